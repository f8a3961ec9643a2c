// The pull-down button: set-up from a captions text, the popup menu of the
// menu styles, the push button's click and the art it paints.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "controls/PSButton.h"
#include "fw/Graphics.h"
#include "fw/Picture.h"
#include "fw/Window.h"
#include "fw/testing.h"

namespace {

using fw::String;
namespace Expect = fw::testing::Expect;
namespace Sim = fw::testing::Sim;

class PSButtonTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { fw::testing::Enable(); }
  void SetUp() override {
    Expect::ClearDialogs();
    w = fw::New<fw::Window>();
    w->SetBounds(100, 100, 400, 300);
    w->Show();
    fw::testing::ProcessEvents();
  }
  void TearDown() override {
    EXPECT_EQ(Expect::PendingDialogs(), 0);
    w->Close();
  }
  PSButton& Add(int style, int left, int top, int width, int height) {
    auto b = fw::New<PSButton>();
    b->SetButtonStyle(style);
    b->SetBounds(left, top, width, height);
    w->AddControl(b);
    b->Action = [this](PSButton&) { ++actions; };
    b->Change = [this](PSButton& s) { changes.push_back(s.Caption().Utf8()); };
    return *b;
  }
  static std::string Menu(size_t i) {
    std::string out;
    for (const auto& item : fw::testing::Recorded::PopUps().at(i))
      out += (out.empty() ? "" : "|") + item.path.Utf8() + (item.checked ? "*" : "");
    return out;
  }

  fw::Ref<fw::Window> w;
  int actions = 0;
  std::vector<std::string> changes;
};

TEST_F(PSButtonTest, InitializeSplitsCaptionsAndKeepsTheBottomEdge) {
  PSButton& b = Add(1, 10, 165, 120, 28);
  b.Initialize("Alle,-,Ja,Nein", ",");
  ASSERT_EQ(b.Captions().size(), 4u);
  EXPECT_EQ(b.Captions()[1].Utf8(), "-");
  EXPECT_EQ(b.Caption().Utf8(), "Alle");
  EXPECT_EQ(b.Top(), 177);
  EXPECT_EQ(b.Height(), 16);
  EXPECT_EQ(b.Width(), 120);

  PSButton& kept = Add(1, 10, 10, 120, 16);
  kept.SetCaption("Ja");
  kept.Initialize("Alle,-,Ja,Nein", ",");
  EXPECT_EQ(kept.Caption().Utf8(), "Ja");

  PSButton& settings = Add(2, 10, 40, 80, 20);
  settings.Initialize("Eins;Zwei", ";");
  EXPECT_EQ(settings.Width(), 34);
  EXPECT_EQ(settings.Top(), 44);

  // An empty captions text takes the current caption; with neither there is
  // no entry and no caption, and the menu is simply empty.
  PSButton& own = Add(1, 10, 70, 80, 16);
  own.SetCaption("A|B");
  own.Initialize("", "|");
  EXPECT_EQ(own.Captions().size(), 2u);
  PSButton& none = Add(1, 10, 100, 80, 16);
  none.Initialize("", ",");
  EXPECT_TRUE(none.Captions().empty());
  EXPECT_TRUE(none.Caption().IsEmpty());
  Expect::DismissPopUp();
  Sim::Click(none, 20, 8);
  EXPECT_TRUE(changes.empty());
}

TEST_F(PSButtonTest, PullDownChangesOnlyOnAnotherChoice) {
  PSButton& b = Add(1, 10, 10, 120, 16);
  b.Initialize("Alle,-,Ja,Nein", ",");
  struct Step {
    const char* choose;  // nullptr = dismiss
    const char* caption;
    size_t changes;
  } steps[] = {
      {"Alle", "Alle", 0},  // the current caption: no Change
      {"Ja", "Ja", 1},
      {nullptr, "Ja", 1},
      {"ja", "Ja", 1},  // compared ignoring case
      {"Nein", "Nein", 2},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.choose ? s.choose : "(dismissed)");
    if (s.choose) Expect::PopUp(s.choose);
    else Expect::DismissPopUp();
    Sim::Click(b, 30, 8);
    EXPECT_EQ(b.Caption().Utf8(), s.caption);
    EXPECT_EQ(changes.size(), s.changes);
    EXPECT_FALSE(b.IsMouseDown());
  }
  // The separator stays where the captions put it.
  EXPECT_EQ(Menu(0), "Alle*|-|Ja|Nein");
  EXPECT_EQ(Menu(2), "Alle|-|Ja*|Nein");
  EXPECT_EQ(actions, 0);
}

TEST_F(PSButtonTest, AmpersandCaptionsCompareAsWritten) {
  PSButton& b = Add(1, 10, 10, 120, 16);
  b.Initialize("Soll & Haben,Rest", ",");
  EXPECT_EQ(b.Caption().Utf8(), "Soll & Haben");
  // The item shows the "&" literally (doubled in the item text).
  Expect::PopUp("Soll && Haben");
  Sim::Click(b, 30, 8);
  EXPECT_EQ(Menu(0), "Soll & Haben*|Rest");
  EXPECT_TRUE(changes.empty());  // the current caption again
  Expect::PopUp("Rest");
  Sim::Click(b, 30, 8);
  Expect::PopUp("Soll && Haben");
  Sim::Click(b, 30, 8);
  EXPECT_EQ(changes, (std::vector<std::string>{"Rest", "Soll & Haben"}));
}

TEST_F(PSButtonTest, SettingsMenuNeverChecksAndEmptiesItsCaption) {
  PSButton& b = Add(2, 10, 10, 34, 16);
  b.Initialize("Eins,Zwei", ",");
  EXPECT_EQ(b.Caption().Utf8(), "Eins");
  Expect::PopUp("Eins");
  Sim::Click(b, 10, 8);
  EXPECT_EQ(Menu(0), "Eins|Zwei");  // nothing checked
  EXPECT_EQ(changes, std::vector<std::string>{"Eins"});
  Expect::PopUp("Eins");
  Sim::Click(b, 10, 8);
  EXPECT_EQ(changes.size(), 2u);  // every choice is a change
  Expect::DismissPopUp();
  Sim::Click(b, 10, 8);
  EXPECT_TRUE(b.Caption().IsEmpty());
  EXPECT_EQ(changes.size(), 2u);
}

TEST_F(PSButtonTest, PushButtonActsOnAReleaseInside) {
  PSButton& b = Add(0, 10, 10, 100, 22);
  b.SetCaption("Aktualisieren");
  b.SetMenuDX(40);  // no menu for a push button
  struct Case {
    const char* name;
    int x0, y0, x1, y1;
    int actions;
  } cases[] = {
      {"middle", 50, 10, 50, 10, 1},
      {"first pixel column and row", 0, 0, 0, 0, 1},
      {"last pixel column and row", 99, 21, 99, 21, 1},
      {"released right of it", 50, 10, 100, 10, 0},
      {"released below it", 50, 10, 50, 22, 0},
      {"released left of it", 50, 10, -1, 10, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    actions = 0;
    Sim::Drag(b, c.x0, c.y0, c.x1, c.y1);
    EXPECT_EQ(actions, c.actions);
    EXPECT_FALSE(b.IsMouseDown());
  }
  EXPECT_TRUE(fw::testing::Recorded::PopUps().empty());
}

// A disabled push button shows its caption greyed (no dark ink is left)
// and a click on it acts not.
TEST_F(PSButtonTest, ADisabledButtonIsGreyedAndActsNot) {
  PSButton& b = Add(0, 10, 10, 120, 16);
  b.SetCaption("Anhang speichern");
  auto darkest = [&b] {
    auto pic = fw::New<fw::Picture>(b.Width(), b.Height(), 32);
    b.Event_Paint(*pic->Graphics());
    int least = 255;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < b.Width(); ++x)
        if (pic->Pixel(x, y).Alpha() == 0) least = std::min(least, pic->Pixel(x, y).Red());
    return least;
  };
  EXPECT_LT(darkest(), 80);
  b.SetEnabled(false);
  EXPECT_GT(darkest(), 120);
  b.Event_MouseDown(50, 8);
  b.Event_MouseUp(50, 8);
  EXPECT_EQ(actions, 0);
  b.SetEnabled(true);
  EXPECT_LT(darkest(), 80);
  Sim::Click(b, 50, 8);
  EXPECT_EQ(actions, 1);
}

TEST_F(PSButtonTest, ArtShowsStylesAndThePressedState) {
  auto paint = [](PSButton& b) {
    auto pic = fw::New<fw::Picture>(b.Width(), b.Height(), 32);
    b.Event_Paint(*pic->Graphics());
    return pic;
  };
  auto art = PSButton::RoundedRectGraphic();
  ASSERT_GE(art->Width(), 29);
  ASSERT_GE(art->Height(), 32);
  PSButton& push = Add(0, 10, 10, 80, 16);
  PSButton& pull = Add(1, 10, 40, 80, 16);
  auto a = paint(push), b = paint(pull);
  // The pull-down end carries a dark arrow where the push button is plain.
  const fw::Color arrow = b->Pixel(80 - 12 + 5, 8);
  EXPECT_LT(arrow.Red(), 100);
  EXPECT_GT(a->Pixel(80 - 12 + 5, 8).Red(), 150);
  // Pressed art is darker than normal art in the middle of the body.
  const int normal = a->Pixel(40, 3).Red();
  push.Event_MouseDown(40, 8);
  const int pressed = paint(push)->Pixel(40, 3).Red();
  EXPECT_LT(pressed, normal - 20);
  push.Event_MouseUp(200, 200);
  EXPECT_EQ(paint(push)->Pixel(40, 3).Red(), normal);
  // The settings button shows the normal state of its art, at 34 x 16.
  PSButton& settings = Add(2, 10, 100, 34, 16);
  auto gear = PSButton::SettingsGraphic();
  auto shown = paint(settings);
  int same = 0, opaque = 0;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 34; ++x)
      if (gear->Pixel(x, y).Alpha() == 0) {
        ++opaque;
        same += shown->Pixel(x, y) == gear->Pixel(x, y);
      }
  EXPECT_GT(opaque, 200);
  EXPECT_EQ(same, opaque);
  // A control narrower than its caps paints without trouble.
  PSButton& tiny = Add(0, 10, 70, 4, 16);
  paint(tiny);
}

}  // namespace
