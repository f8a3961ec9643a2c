// The colour picker and the font popup. The picker: a colour set from code
// raises nothing; a press on the swatch and the button's action open the
// system picker, a confirmed colour (the same one too) raises DataChanged
// once, a cancelled one nothing; a press left of the button drags out a
// picture of the colour; a dropped picture gives its middle pixel; drops it
// does not take go on to the owner. The font popup lists the installed
// fonts sorted, appends them again on a second init, and chooses by name
// with Helvetica as its default.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "controls/CQGGrid_PictButton.h"
#include "controls/FontPopupMenu.h"
#include "controls/cntColorPicker.h"
#include "controls/cnvRectangleFilled.h"
#include "fw/DragItem.h"
#include "fw/FolderItem.h"
#include "fw/Fonts.h"
#include "fw/FormBuilder.h"
#include "fw/Picture.h"
#include "fw/Window.h"
#include "fw/testing.h"
#include "fw/testing_color.h"
#include "fw/testing_dragdrop.h"

namespace {

namespace Expect = fw::testing::Expect;
namespace Recorded = fw::testing::Recorded;
namespace Sim = fw::testing::Sim;
using fw::Color;

class PickerWindow : public fw::Window {
 public:
  PickerWindow() {
    static const fw::ControlSpec kControls[] = {
        {"cAlt", -1, "cntColorPicker", nullptr, 0, 10, 10, 82, 20, "LT", 0, nullptr,
         {{"ColorValue", Color::RGB(1, 2, 3)}}},
        {"cOther", -1, "cntColorPicker", nullptr, 0, 10, 40, 82, 20, "LT", 1, nullptr, {}},
        {"fonts", -1, "FontPopupMenu", nullptr, 0, 10, 70, 200, 20, "LT", 2, nullptr, {}},
    };
    fw::BuildForm(*this, kControls);
  }
  cntColorPicker& Picker() const { return Get<cntColorPicker>("cAlt"); }
  cntColorPicker& Other() const { return Get<cntColorPicker>("cOther"); }
  FontPopupMenu& Fonts() const { return Get<FontPopupMenu>("fonts"); }
};

// A picture of `w` x `h` in `rest` with the middle pixel in `middle`.
fw::Ref<fw::Picture> MiddlePicture(int w, int h, Color rest, Color middle) {
  auto pic = fw::New<fw::Picture>(w, h, 32);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) pic->SetPixel(x, y, rest);
  pic->SetPixel(w / 2, h / 2, middle);
  return pic;
}

TEST(ColorPicker, SwatchAndButtonOpenThePickerAndOnlyAConfirmedChoiceRaisesDataChanged) {
  fw::testing::Enable();
  auto w = fw::New<PickerWindow>();
  w->Show();
  cntColorPicker& p = w->Picker();
  EXPECT_EQ(p.Width(), 82);
  EXPECT_EQ(p.ColorValue(), Color::RGB(1, 2, 3));
  // The swatch shows the colour in a light grey frame two pixels wide.
  EXPECT_EQ(p.Rectangle1().FillColor(), Color::RGB(1, 2, 3));
  EXPECT_EQ(p.Rectangle1().BorderColor(), Color::RGB(0xC0, 0xC0, 0xC0));
  EXPECT_EQ(p.Rectangle1().BorderWidth(), 2);
  EXPECT_TRUE(p.CQGGrid_PictButton1().normalPict);
  int changed = 0;
  p.DataChanged = [&](cntColorPicker&) { ++changed; };
  p.SetColorValue(Color::RGB(9, 9, 9));
  EXPECT_EQ(p.Rectangle1().FillColor(), Color::RGB(9, 9, 9));
  EXPECT_EQ(changed, 0);

  struct Case {
    int x;         // where the press goes: the swatch or the button
    bool confirm;  // the user confirms (else cancels)
    Color answer;
    Color after;
    int changes;
  };
  const Case cases[] = {
      {10, true, Color::RGB(0x10, 0x20, 0x30), Color::RGB(0x10, 0x20, 0x30), 1},
      {72, false, Color::RGB(0, 0, 0), Color::RGB(0x10, 0x20, 0x30), 1},
      {72, true, Color::RGB(0x40, 0x50, 0x60), Color::RGB(0x40, 0x50, 0x60), 2},
      // Confirming the same colour still counts as a choice.
      {10, true, Color::RGB(0x40, 0x50, 0x60), Color::RGB(0x40, 0x50, 0x60), 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    const Color before = p.ColorValue();
    if (c.confirm) Expect::Color(c.answer);
    else Expect::Color(nullptr);
    // Where a user's press lands: the swatch's widget or the button's.
    if (c.x < 62) Sim::Click(p.Rectangle1(), c.x, 10);
    else Sim::Click(p.CQGGrid_PictButton1(), c.x - 62, 10);
    EXPECT_EQ(Expect::PendingColors(), 0);
    EXPECT_EQ(Recorded::ColorDialogs().back().initial, before);
    EXPECT_EQ(p.ColorValue(), c.after);
    EXPECT_EQ(p.Rectangle1().FillColor(), c.after);
    EXPECT_EQ(changed, c.changes);
  }
  EXPECT_EQ(fw::testing::Expect::PendingDrags(), 0);
  // The help tag goes to the button only.
  p.setHelpTag("Füllfarbe auswählen");
  EXPECT_EQ(p.CQGGrid_PictButton1().HelpTag().Utf8(), "Füllfarbe auswählen");
  EXPECT_EQ(p.Rectangle1().HelpTag().Utf8(), "");
  Expect::ClearColors();
  w->Close();
}

TEST(ColorPicker, DragsTheColourOutAndTakesTheMiddlePixelOfADrop) {
  fw::testing::Enable();
  auto w = fw::New<PickerWindow>();
  w->Show();
  cntColorPicker& p = w->Picker();
  cntColorPicker& other = w->Other();
  p.AcceptPictureDrop();
  other.AcceptPictureDrop();
  int changed = 0, passed = 0;
  p.DataChanged = [&](cntColorPicker&) { ++changed; };
  p.DropObject = [&](fw::RectControl&, fw::DragItem&, int) { ++passed; };
  p.SetColorValue(Color::RGB(200, 100, 50));

  // A press on the container left of the button's strip drags a picture of
  // the colour, as wide as the swatch; in the strip nothing starts.
  const size_t drags = Recorded::Drags().size();
  EXPECT_FALSE(p.Event_MouseDown(70, 5));
  EXPECT_EQ(Recorded::Drags().size(), drags);
  Expect::DragTo(other, 10, 10);
  EXPECT_FALSE(p.Event_MouseDown(5, 5));
  ASSERT_EQ(Recorded::Drags().size(), drags + 1);
  const fw::testing::RecordedDrag& out = Recorded::Drags().back();
  EXPECT_EQ(out.left, p.Left());
  EXPECT_EQ(out.top, p.Top());
  EXPECT_EQ(out.width, 10);
  EXPECT_EQ(out.height, 10);
  ASSERT_TRUE(out.item && out.item->PictureAvailable());
  EXPECT_EQ(out.item->Picture()->Width(), 62);
  EXPECT_EQ(out.item->Picture()->Height(), 20);
  // ... and the picker it was dropped on took the colour.
  EXPECT_EQ(other.ColorValue(), Color::RGB(200, 100, 50));

  // A dropped picture: only its middle pixel counts.
  fw::DragItem item;
  item.SetPicture(MiddlePicture(5, 5, Color::RGB(0, 0, 255), Color::RGB(255, 0, 0)));
  EXPECT_NE(Sim::Drop(p, 10, 10, item), fw::DragItem::ActionNone);
  EXPECT_EQ(p.ColorValue(), Color::RGB(255, 0, 0));
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(passed, 0);
  // A drop without a picture goes on to the owner; so does every drop on a
  // disabled picker, whose colour stays.
  fw::DragItem text;
  text.SetText("rot");
  p.Event_DropObject(text, fw::DragItem::ActionCopy);
  EXPECT_EQ(passed, 1);
  p.SetEnabled(false);
  item.SetPicture(MiddlePicture(4, 4, Color::RGB(0, 0, 0), Color::RGB(0, 255, 0)));
  p.Event_DropObject(item, fw::DragItem::ActionCopy);
  EXPECT_EQ(passed, 2);
  EXPECT_EQ(p.ColorValue(), Color::RGB(255, 0, 0));
  EXPECT_EQ(changed, 1);
  // Disabled, a press starts no drag.
  EXPECT_FALSE(p.Event_MouseDown(5, 5));
  EXPECT_EQ(Recorded::Drags().size(), drags + 1);
  w->Close();
}

std::vector<fw::String> Rows(const FontPopupMenu& f) {
  std::vector<fw::String> rows;
  for (int i = 0; i < f.ListCount(); ++i) rows.push_back(f.List(i));
  return rows;
}

TEST(FontPopupMenu, ListsTheInstalledFontsSortedAppendsThemAgainAndChoosesByNameOrHelvetica) {
  fw::testing::Enable();
  auto w = fw::New<PickerWindow>();
  FontPopupMenu& f = w->Fonts();
  EXPECT_EQ(f.ListCount(), 0);
  f.SetFont("Helvetica");  // nothing to choose yet
  EXPECT_EQ(f.ListIndex(), -1);
  f.init();
  const std::vector<fw::String> once = Rows(f);
  ASSERT_EQ(static_cast<int>(once.size()), fw::Fonts::Count());
  EXPECT_TRUE(std::is_sorted(once.begin(), once.end()));
  // The fonts the build installs, in this order among the others.
  std::vector<std::string> known;
  for (const fw::String& r : once)
    for (const char* n : {"DejaVu Sans", "DejaVu Sans Mono", "DejaVu Serif", "Helvetica", "Liberation Mono",
                          "Liberation Sans", "Liberation Serif"})
      if (r.Exact(n)) known.push_back(n);
  EXPECT_EQ(known, (std::vector<std::string>{"DejaVu Sans", "DejaVu Sans Mono", "DejaVu Serif", "Helvetica",
                                             "Liberation Mono", "Liberation Sans", "Liberation Serif"}));
  for (int i = 0; i < f.ListCount(); ++i) EXPECT_TRUE(f.RowTag(i).IsNull()) << i;
  EXPECT_EQ(f.Text().Utf8(), "Helvetica");  // the default

  struct Case {
    const char* asked;
    const char* chosen;
  };
  const Case cases[] = {
      {"DejaVu Sans", "DejaVu Sans"},     {"Liberation Serif", "Liberation Serif"},
      {"dejavu sans", "DejaVu Sans"},     {"HELVETICA", "Helvetica"},
      {"No Such Font", "Helvetica"},      {"", "Helvetica"},
  };
  for (const Case& c : cases) {
    f.SetFont(c.asked);
    EXPECT_EQ(f.Text().Utf8(), c.chosen) << c.asked;
  }

  // A second init appends every font again: each is listed twice, and a
  // name chooses its first row.
  f.SetFont("DejaVu Serif");
  f.init();
  const std::vector<fw::String> twice = Rows(f);
  ASSERT_EQ(twice.size(), 2 * once.size());
  EXPECT_TRUE(std::equal(once.begin(), once.end(), twice.begin()));
  EXPECT_TRUE(std::equal(once.begin(), once.end(), twice.begin() + static_cast<long>(once.size())));
  const int helvetica = static_cast<int>(std::find(once.begin(), once.end(), fw::String("Helvetica")) - once.begin());
  EXPECT_EQ(f.ListIndex(), helvetica);
  f.SetFont("Liberation Sans");
  EXPECT_LT(f.ListIndex(), static_cast<int>(once.size()));
  w->Close();
}

TEST(FontPopupMenu, FallsBackToTheFirstRowWithoutHelvetica) {
  fw::testing::Enable();
  auto w = fw::New<PickerWindow>();
  FontPopupMenu& f = w->Fonts();
  f.Data_AddStrings({"Beta", "Alpha"}, true);
  f.SetFont("Gamma");
  EXPECT_EQ(f.ListIndex(), 0);
  f.SetFont("alpha");
  EXPECT_EQ(f.ListIndex(), 1);
  w->Close();
}

}  // namespace
