// The picture well of the forms: pictures larger than the well are shown
// scaled down whole (proportions kept, nothing cut off), smaller ones as
// they are; the picture it was given stays what it saves.
#include <gtest/gtest.h>

#include "controls/ImageWellex.h"
#include "fw/Graphics.h"
#include "fw/Picture.h"
#include "fw/testing.h"

namespace {

fw::Ref<fw::Picture> Red(int w, int h) {
  auto p = fw::New<fw::Picture>(w, h);
  p->Graphics()->SetForeColor(fw::Color::RGB(220, 0, 0));
  p->Graphics()->FillRect(0, 0, w, h);
  return p;
}

bool IsRed(fw::Color c) { return c.Red() > 180 && c.Green() < 60 && c.Blue() < 60; }

TEST(PictureWell, FitsLargePicturesWholeAndKeepsSmallOnes) {
  fw::testing::Enable();
  struct Case {
    int wellW, wellH, picW, picH;
    int shownW, shownH;
    bool same;  // shown as given, unscaled
  } cases[] = {
      {300, 100, 400, 200, 200, 100, false},
      {300, 100, 200, 400, 50, 100, false},
      {100, 200, 500, 500, 100, 100, false},
      {300, 100, 300, 100, 300, 100, true},  // exactly the well's size
      {300, 100, 50, 20, 50, 20, true},
      {300, 100, 301, 100, 300, 99, false},
      {100, 100, 10000, 1, 100, 1, false},  // never below one pixel
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.picW) + "x" + std::to_string(c.picH) + " in " + std::to_string(c.wellW) + "x" +
                 std::to_string(c.wellH));
    ImageWellex well;
    well.SetBounds(0, 0, c.wellW, c.wellH);
    fw::Ref<fw::Picture> given = Red(c.picW, c.picH);
    well.DrawPicture(given);
    fw::Ref<fw::Picture> shown = well.Image();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->Width(), c.shownW);
    EXPECT_EQ(shown->Height(), c.shownH);
    EXPECT_EQ(shown == given, c.same);
    EXPECT_EQ(well.GivenPicture(), given);
    // Nothing cut off and no empty border inside the shown picture: its
    // corners are the picture's own.
    for (auto [x, y] : {std::pair{0, 0}, {shown->Width() - 1, 0}, {0, shown->Height() - 1},
                        {shown->Width() - 1, shown->Height() - 1}})
      EXPECT_TRUE(IsRed(shown->Pixel(x, y))) << x << "," << y;
  }
}

TEST(PictureWell, NilKeepsDelRemovesAndSetImageCounts) {
  fw::testing::Enable();
  ImageWellex well;
  well.SetBounds(0, 0, 50, 50);
  fw::Ref<fw::Picture> p = Red(200, 100);
  well.DrawPicture(p);
  well.DrawPicture(nullptr);
  EXPECT_EQ(well.GivenPicture(), p);
  EXPECT_FALSE(well.SavedData().empty());
  well.DelPicture();
  EXPECT_TRUE(well.Image().IsNil());
  EXPECT_TRUE(well.GivenPicture().IsNil());
  EXPECT_TRUE(well.SavedData().empty());

  // A picture put in directly (the settings dialog's logo) is what it holds.
  fw::Ref<fw::Picture> direct = Red(20, 20);
  well.DrawPicture(p);
  well.SetImage(direct);
  EXPECT_EQ(well.GivenPicture(), direct);
}

TEST(PictureWell, LoadedBytesAreSavedUnchangedUntilThePictureChanges) {
  fw::testing::Enable();
  ImageWellex well;
  well.SetBounds(0, 0, 40, 40);
  std::string jpeg = Red(120, 80)->ToJPEG(fw::Picture::QualityLow);
  EXPECT_FALSE(well.LoadData(""));
  EXPECT_FALSE(well.LoadData("no picture"));
  EXPECT_TRUE(well.Image().IsNil());
  ASSERT_TRUE(well.LoadData(jpeg));
  EXPECT_EQ(well.Image()->Width(), 40);
  EXPECT_EQ(well.GivenPicture()->Width(), 120);
  EXPECT_EQ(well.SavedData(), jpeg);
  // Undecodable data leaves the shown picture alone.
  EXPECT_FALSE(well.LoadData("junk"));
  EXPECT_EQ(well.SavedData(), jpeg);

  well.DrawPicture(Red(60, 60));
  std::string saved = well.SavedData();
  EXPECT_NE(saved, jpeg);
  fw::Ref<fw::Picture> back = fw::Picture::FromData(saved);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->Width(), 60);
}

}  // namespace
