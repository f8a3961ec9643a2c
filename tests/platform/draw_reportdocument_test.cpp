// A report document hands out its pages by number from 1, nil outside.
#include <gtest/gtest.h>

#include "fw/ReportDocument.h"

TEST(ReportDocument, PagesCountFromOneAndAreNilOutside) {
  auto doc = fw::New<fw::ReportDocument>();
  EXPECT_EQ(doc->PageCount(), 0);
  EXPECT_TRUE(doc->Page(1).IsNil());

  auto first = fw::New<fw::Picture>(60, 80);
  auto second = fw::New<fw::Picture>(80, 60);
  doc->AppendPage(first);
  doc->AppendPage(nullptr);  // no page
  doc->AppendPage(second);

  EXPECT_EQ(doc->PageCount(), 2);
  EXPECT_EQ(doc->Page(1), first);
  EXPECT_EQ(doc->Page(2), second);
  for (std::int32_t outside : {0, -1, 3, INT32_MIN, INT32_MAX}) {
    EXPECT_TRUE(doc->Page(outside).IsNil()) << outside;
  }
}
