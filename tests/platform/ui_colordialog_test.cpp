// The system colour picker through the test seam: answers in order, a
// cancel that leaves the colour, alpha ignored, the records, and the
// unexpected picker.
#include <gtest/gtest.h>

#include "fw/ColorDialog.h"
#include "fw/testing.h"
#include "fw/testing_color.h"

namespace {

namespace Expect = fw::testing::Expect;
namespace Recorded = fw::testing::Recorded;
using fw::Color;

TEST(ColorDialog, TheSeamAnswersInOrderAndRecordsWhatThePickerWasOpenedOn) {
  fw::testing::Enable();
  Expect::ClearColors();
  Expect::Color(Color::RGB(1, 2, 3, 200));  // the picker gives opaque colours
  Expect::Color(nullptr);
  EXPECT_EQ(Expect::PendingColors(), 2);
  Color c = Color::RGB(10, 20, 30, 40);
  EXPECT_TRUE(fw::SelectColor(c, "Farbe"));
  EXPECT_EQ(c, Color::RGB(1, 2, 3));
  EXPECT_FALSE(fw::SelectColor(c, "Nochmal"));
  EXPECT_EQ(c, Color::RGB(1, 2, 3));  // cancelled: unchanged
  ASSERT_EQ(Recorded::ColorDialogs().size(), 2u);
  EXPECT_EQ(Recorded::ColorDialogs()[0].initial, Color::RGB(10, 20, 30));
  EXPECT_EQ(Recorded::ColorDialogs()[0].prompt.Utf8(), "Farbe");
  EXPECT_TRUE(Recorded::ColorDialogs()[0].accepted);
  EXPECT_FALSE(Recorded::ColorDialogs()[1].accepted);
  // Nobody expected it: the test learns of it.
  EXPECT_THROW(fw::SelectColor(c, "Unerwartet"), fw::testing::UnexpectedModal);
  EXPECT_EQ(c, Color::RGB(1, 2, 3));
  Expect::ClearColors();
  EXPECT_TRUE(Recorded::ColorDialogs().empty());
}

}  // namespace
