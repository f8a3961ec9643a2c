// The colour swatch with its picker and the font popup: values set from
// code raise nothing; a click opens the system picker and an accepted
// colour raises DataChanged; a drop takes the centre pixel; a drag from the
// swatch hands out a picture of the colour; the font popup lists the
// installed fonts sorted and chooses by name with Helvetica as its default.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "controls/FontPopupMenu.h"
#include "controls/cntColorPicker.h"
#include "fw/Fonts.h"
#include "fw/FormBuilder.h"
#include "fw/Picture.h"
#include "fw/Window.h"
#include "fw/testing.h"
#include "fw/testing_color.h"
#include "fw/testing_dragdrop.h"
#include "fw/DragItem.h"

namespace {

namespace Expect = fw::testing::Expect;
namespace Sim = fw::testing::Sim;
using fw::Color;

class PickerWindow : public fw::Window {
 public:
  PickerWindow() {
    static const fw::ControlSpec kControls[] = {
        {"cAlt",
         -1,
         "cntColorPicker",
         nullptr,
         0,
         10,
         10,
         80,
         24,
         "LT",
         0,
         nullptr,
         {{"ColorValue", Color::RGB(1, 2, 3)}}},
        {"fonts", -1, "FontPopupMenu", nullptr, 0, 10, 50, 200, 20, "LT", 1, nullptr, {}},
    };
    fw::BuildForm(*this, kControls);
  }
  cntColorPicker& Picker() const { return Get<cntColorPicker>("cAlt"); }
  FontPopupMenu& Fonts() const { return Get<FontPopupMenu>("fonts"); }
};

TEST(ColorPicker, ClicksOpenThePickerDropsTakeTheCentreAndDragsCarryTheColour) {
  fw::testing::Enable();
  auto w = fw::New<PickerWindow>();
  w->Show();
  cntColorPicker& p = w->Picker();
  EXPECT_EQ(p.ColorValue(), Color::RGB(1, 2, 3));
  int changed = 0;
  p.DataChanged = [&](cntColorPicker&) { ++changed; };
  std::vector<Color> dragged;
  p.DragStarted = [&](cntColorPicker&, const fw::Ref<fw::Picture>& pic) { dragged.push_back(pic->Pixel(16, 16)); };
  p.SetColorValue(Color::RGB(9, 9, 9));
  EXPECT_EQ(changed, 0);
  // The swatch and the button both open the picker on the current colour.
  Expect::Color(Color::RGB(0x10, 0x20, 0x30));
  Sim::Click(p, 10, 10);
  EXPECT_EQ(p.ColorValue(), Color::RGB(0x10, 0x20, 0x30));
  EXPECT_EQ(fw::testing::Recorded::ColorDialogs().back().initial, Color::RGB(9, 9, 9));
  EXPECT_EQ(changed, 1);
  Expect::Color(nullptr);
  Sim::Click(p, 75, 10);
  EXPECT_EQ(p.ColorValue(), Color::RGB(0x10, 0x20, 0x30));
  EXPECT_EQ(changed, 1);
  // A dropped picture: its centre pixel.
  auto pic = fw::New<fw::Picture>(3, 3, 32);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 3; ++x) pic->SetPixel(x, y, Color::RGB(0, 0, 0));
  pic->SetPixel(1, 1, Color::RGB(200, 100, 50));
  EXPECT_TRUE(p.DropPicture(pic));
  EXPECT_EQ(p.ColorValue(), Color::RGB(200, 100, 50));
  EXPECT_EQ(changed, 2);
  EXPECT_FALSE(p.DropPicture(nullptr));
  // Picture data dropped through the platform, likewise.
  pic->SetPixel(1, 1, Color::RGB(20, 40, 60));
  fw::DragItem item;
  item.SetPicture(pic);
  EXPECT_NE(Sim::Drop(p, 10, 10, item), fw::DragItem::ActionNone);
  EXPECT_EQ(p.ColorValue(), Color::RGB(20, 40, 60));
  EXPECT_EQ(changed, 3);
  p.SetColorValue(Color::RGB(200, 100, 50));
  // A drag from the swatch carries the colour out, no picker.
  fw::testing::Expect::DragCancelled();
  Sim::Drag(p, 10, 10, 40, 12);
  ASSERT_EQ(dragged.size(), 1u);
  EXPECT_EQ(dragged[0], Color::RGB(200, 100, 50));
  ASSERT_FALSE(fw::testing::Recorded::Drags().empty());
  const fw::testing::RecordedDrag& out = fw::testing::Recorded::Drags().back();
  ASSERT_TRUE(out.item && out.item->PictureAvailable());
  EXPECT_EQ(out.item->Picture()->Pixel(16, 16), Color::RGB(200, 100, 50));
  EXPECT_EQ(fw::testing::Expect::PendingDrags(), 0);
  // From the button it stays a click.
  Expect::Color(nullptr);
  Sim::Drag(p, 70, 10, 20, 10);
  EXPECT_EQ(dragged.size(), 1u);
  // Disabled: no picker, no drop.
  p.SetEnabled(false);
  Sim::Click(p, 10, 10);
  EXPECT_FALSE(p.DropPicture(pic));
  EXPECT_EQ(Expect::PendingColors(), 0);
  Expect::ClearColors();
  w->Close();
}

TEST(FontPopupMenu, ListsTheInstalledFontsSortedAndChoosesByNameOrTheDefault) {
  fw::testing::Enable();
  auto w = fw::New<PickerWindow>();
  FontPopupMenu& f = w->Fonts();
  EXPECT_EQ(f.ListCount(), 0);
  EXPECT_EQ(f.Text().Utf8(), "");
  f.init();
  ASSERT_GT(f.ListCount(), 3);
  std::vector<fw::String> rows;
  for (int i = 0; i < f.ListCount(); ++i) rows.push_back(f.List(i));
  EXPECT_TRUE(std::is_sorted(rows.begin(), rows.end()));
  EXPECT_EQ(f.Text().Utf8(), "Helvetica");  // the default
  for (const char* name : {"DejaVu Sans", "Liberation Serif"}) {
    f.SetFont(name);
    EXPECT_EQ(f.Text().Utf8(), name);
  }
  f.SetFont("dejavu sans");  // any letter case
  EXPECT_EQ(f.Text().Utf8(), "DejaVu Sans");
  f.SetFont("No Such Font");
  EXPECT_EQ(f.Text().Utf8(), "Helvetica");
  // Refusing a change in OnCanChange keeps the row chosen before.
  f.SetFont("DejaVu Sans");
  f.OnCanChange = [](lstPopup&, const fw::Variant&, const fw::Variant&, bool& allow) { allow = false; };
  f.SetFont("Liberation Serif");
  EXPECT_EQ(f.Text().Utf8(), "DejaVu Sans");
  w->Close();
}

}  // namespace
