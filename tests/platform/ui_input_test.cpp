// Input details: characters beyond ASCII, the modifier state after simulated
// keys, pointer moves (MouseEnter/MouseMove/MouseExit) and mouse cursors.
#include <gtest/gtest.h>

#include <QCursor>
#include <QImage>
#include <QPixmap>

#include <algorithm>
#include <string>
#include <vector>

#include "fw/Application.h"
#include "ui/Control_p.h"
#include "fw/Canvas.h"
#include "fw/ContainerControl.h"
#include "fw/Cursors.h"
#include "fw/FormBuilder.h"
#include "fw/Keyboard.h"
#include "fw/Picture.h"
#include "fw/TextArea.h"
#include "fw/TextField.h"
#include "fw/Window.h"
#include "fw/testing.h"
#include "support/Keys.h"
#include "support/ShownWindowTest.h"

namespace {

namespace Sim = fw::testing::Sim;
using fw::MouseCursor;

// Controls are placed in window coordinates even inside a container: inner at 160,110 in box at
// 150,100 has its corner at 10,10 of box. The pointer tests calculate with these numbers.
class InWindow : public fw::Window {
 public:
  InWindow() {
    SetWidth(400);
    SetHeight(300);
    static const fw::ControlSpec kControls[] = {
        {"fld", -1, "TextField", nullptr, 0, 10, 10, 100, 22, "", 0, "", {}},
        {"area", -1, "TextArea", nullptr, 0, 10, 40, 100, 80, "", 1, "", {}},
        {"cnv", -1, "Canvas", nullptr, 0, 150, 10, 60, 60, "", 2, nullptr, {}},
        {"box", -1, "ContainerControl", nullptr, 0, 150, 100, 200, 150, "", -1, nullptr, {}},
        {"inner", -1, "Canvas", "box", 0, 160, 110, 50, 50, "", 3, nullptr, {}},
        {"off", -1, "Canvas", nullptr, 0, 10, 200, 50, 50, "", 4, nullptr, {{"Enabled", false}}},
    };
    fw::BuildForm(*this, kControls);
  }
  // The result of FindControl is dereferenced unchecked, so name has to be one of the table above.
  fw::RectControl& C(const char* name) { return *FindControl(name); }
};

class InputTest : public support::ShownWindowTest<InWindow> {
 protected:
  // The application's cursor outlives the window of a test, so it is reset here, where a test that
  // stopped early comes by as well.
  void TearDown() override {
    fw::App().SetMouseCursor(MouseCursor::Nil);
    ShownWindowTest::TearDown();
  }
};

// ---- keys ------------------------------------------------------------------------

TEST_F(InputTest, CharactersBeyondAsciiReachKeyDownAndTheField) {
  auto& fld = w->Get<fw::TextField>("fld");
  auto& area = w->Get<fw::TextArea>("area");
  std::vector<std::string> seen;
  // Answering false lets the key go on into the field, so one keystroke is checked both as an
  // event and as text.
  auto log = [&](fw::RectControl&, const fw::String& k) {
    seen.push_back(k.Utf8());
    return false;
  };
  fld.KeyDown = log;
  area.KeyDown = log;
  // The last one lies beyond the 16-bit range and takes two UTF-16 units in a QString, yet it has
  // to arrive as one key, not as two halves.
  const char* keys[] = {"ä", "Ä", "ß", "é", "€", "ñ", "😀"};
  std::string all;
  for (const char* k : keys) {
    seen.clear();
    Sim::Key(fld, k);
    EXPECT_EQ(seen, (std::vector<std::string>{k}));
    all += k;
  }
  EXPECT_EQ(fld.Text().Utf8(), all);
  Sim::Type(area, "Grüße €");
  EXPECT_EQ(area.Text().Utf8(), "Grüße €");
  // Consumed by KeyDown: never inserted.
  fld.KeyDown = [](fw::RectControl&, const fw::String& k) { return k.Exact("ö"); };
  // The handler answers true for the first letter only, so the text grows by "x" alone.
  Sim::Type(fld, "öx");
  EXPECT_EQ(fld.Text().Utf8(), all + "x");
}

TEST_F(InputTest, NoModifierStaysHeldAfterASimulatedKey) {
  auto& fld = w->C("fld");
  // The consumed case matters because the release must not depend on Qt having handled the key.
  struct Case {
    int mods;
    bool consumed;  // KeyDown answers true: Qt never sees the key
  } cases[] = {
      {Sim::Control, false}, {Sim::Control, true},        {Sim::Shift, false},
      {Sim::Alt, false},     {Sim::Shift | Sim::Control, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mods);
    bool during = false;
    fld.KeyDown = [&](fw::RectControl&, const fw::String&) {
      // Shows that the modifier really was held while the handler ran; without it the three checks
      // after the key would also pass if it had never been pressed.
      during = fw::Keyboard::AsyncControlKey() || fw::Keyboard::AsyncShiftKey() || fw::Keyboard::AsyncOptionKey();
      return c.consumed;
    };
    Sim::Key(fld, "a", c.mods);
    EXPECT_TRUE(during);
    EXPECT_FALSE(fw::Keyboard::AsyncControlKey());
    EXPECT_FALSE(fw::Keyboard::AsyncShiftKey());
    EXPECT_FALSE(fw::Keyboard::AsyncOptionKey());
  }
  fld.KeyDown.Clear();  // its handler names the loop's variables
  // A click after a Control key is a plain click, not a contextual one.
  std::vector<bool> contextual;
  // Control with the left button is a contextual click here, so a Control key left held by the key
  // before would turn this entry to true.
  w->C("cnv").MouseDown = [&](fw::RectControl&, int, int) {
    contextual.push_back(fw::IsContextualClick());
    return false;
  };
  Sim::Key(fld, "c", Sim::Control);
  Sim::Click(w->C("cnv"), 5, 5);
  EXPECT_EQ(contextual, (std::vector<bool>{false}));
}

TEST_F(InputTest, ModifiersAreReleasedEvenWhenTheKeyClosesTheWindow) {
  auto& fld = w->C("fld");
  // The window closes while Sim::Key is still at work with Control held, so the release has to
  // come after the target of the key is gone.
  fld.KeyDown = [&](fw::RectControl&, const fw::String&) {
    w->Close();
    return true;
  };
  Sim::Key(fld, "w", Sim::Control);
  EXPECT_TRUE(w->IsClosed());
  EXPECT_FALSE(fw::Keyboard::AsyncControlKey());
}

// ---- pointer moves ---------------------------------------------------------------

TEST_F(InputTest, MovesRaiseEnterMoveAndExitThroughTheWidgets) {
  std::vector<std::string> log;
  // The disabled control gets handlers as well, so an event wrongly raised for it would show in
  // the log.
  for (const char* name : {"cnv", "box", "inner", "off"}) {
    auto& c = w->C(name);
    // Copied into each handler, because the handlers outlive this round of the loop.
    std::string n = name;
    c.MouseEnter = [&log, n](fw::RectControl&) { log.push_back("enter " + n); };
    c.MouseExit = [&log, n](fw::RectControl&) { log.push_back("exit " + n); };
    c.MouseMove = [&log, n](fw::RectControl&, int x, int y) {
      log.push_back("move " + n + " " + std::to_string(x) + "," + std::to_string(y));
    };
  }
  auto& cnv = w->C("cnv");
  auto& inner = w->C("inner");
  // The steps build on each other: each starts where the one before left the pointer. With inner
  // at 160,110, its point 60,60 is 220,170 in the window, outside the 50 wide canvas but at 70,70
  // of box. With cnv at 150,10, its point -135,195 is 15,205, inside the disabled control at
  // 10,200. Leaving that one for the outside then logs nothing, as box was already left on the way
  // in.
  struct Step {
    fw::RectControl* from;  // coordinates are local to this control
    int x, y;
    std::vector<std::string> expected;
  } steps[] = {
      {&cnv, 5, 5, {"enter cnv", "move cnv 5,5"}},
      {&cnv, 6, 7, {"move cnv 6,7"}},
      // Into a canvas inside a container: the container is entered first.
      {&inner, 3, 4, {"exit cnv", "enter box", "enter inner", "move inner 3,4"}},
      // Out of the canvas into its container: only the canvas is left.
      {&inner, 60, 60, {"exit inner", "move box 70,70"}},
      // Over a disabled control: no events of its own.
      {&cnv, -135, 195, {"exit box"}},
      // Out of the window.
      {&cnv, -500, -500, {}},
      {&inner, 1, 1, {"enter box", "enter inner", "move inner 1,1"}},
      {&inner, 1000, 1000, {"exit inner", "exit box"}},
  };
  int i = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE(i++);
    log.clear();
    Sim::Move(*s.from, s.x, s.y);
    // The whole list is compared, so both the order and the absence of further events count: the
    // inner control is left before its container.
    EXPECT_EQ(log, s.expected);
  }
}

// ---- cursors ------------------------------------------------------------------------

TEST_F(InputTest, CursorFollowsControlThenKindThenWindowAndTheAppOverridesAll) {
  auto& fld = w->C("fld");
  auto& area = w->C("area");
  auto& cnv = w->C("cnv");
  auto at = [](fw::RectControl& c) { return fw::testing::CursorAt(c, 5, 5); };
  // Defaults: text shows the I-beam (a text area's through its viewport),
  // elsewhere the arrow.
  EXPECT_EQ(at(fld), MouseCursor::IBeam);
  EXPECT_EQ(at(area), MouseCursor::IBeam);
  EXPECT_EQ(at(cnv), MouseCursor::StandardPointer);

  // The first four columns are what is set, the last three what shows. A control's own cursor
  // comes first, then the one of its kind, then the window's, then the arrow. In the second row
  // the window has Wait and the controls have Nil: both text controls keep their I-beam, and only
  // the canvas, whose kind has no cursor, shows Wait.
  struct Case {
    MouseCursor window, field, area, canvas;
    MouseCursor seenField, seenArea, seenCanvas;
  } cases[] = {
      {MouseCursor::Nil, MouseCursor::FingerPointer, MouseCursor::Cross, MouseCursor::HandOpen,
       MouseCursor::FingerPointer, MouseCursor::Cross, MouseCursor::HandOpen},
      // The window's cursor shows where no control has one of its own.
      {MouseCursor::Wait, MouseCursor::Nil, MouseCursor::Nil, MouseCursor::Nil,  //
       MouseCursor::IBeam, MouseCursor::IBeam, MouseCursor::Wait},
      {MouseCursor::Wait, MouseCursor::ArrowEastWest, MouseCursor::Nil, MouseCursor::Forbidden,
       MouseCursor::ArrowEastWest, MouseCursor::IBeam, MouseCursor::Forbidden},
      {MouseCursor::Nil, MouseCursor::Nil, MouseCursor::Nil, MouseCursor::Nil,  //
       MouseCursor::IBeam, MouseCursor::IBeam, MouseCursor::StandardPointer},
  };
  int i = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(i++);
    w->SetMouseCursor(c.window);
    fld.SetMouseCursor(c.field);
    area.SetMouseCursor(c.area);
    cnv.SetMouseCursor(c.canvas);
    // The getter answers what was set, Nil included, and not the cursor that shows in the end.
    EXPECT_EQ(fld.MouseCursor(), c.field);
    EXPECT_EQ(w->MouseCursor(), c.window);
    EXPECT_EQ(at(fld), c.seenField);
    EXPECT_EQ(at(area), c.seenArea);
    EXPECT_EQ(at(cnv), c.seenCanvas);
    // The application's cursor wins while set, and gives way again.
    fw::App().SetMouseCursor(MouseCursor::Wait);
    EXPECT_EQ(at(fld), MouseCursor::Wait);
    EXPECT_EQ(at(cnv), MouseCursor::Wait);
    fw::App().SetMouseCursor(MouseCursor::Nil);
    // The control's cursor is back without being set again, so the application's covers it and
    // does not replace it.
    EXPECT_EQ(at(fld), c.seenField);
  }
}

TEST_F(InputTest, ACursorSetBeforeTheWidgetExistsApplies) {
  auto f = fw::New<fw::TextField>();
  f->SetBounds(10, 130, 80, 22);
  // The field is not in a window yet, so the choice has to be kept and applied when AddControl
  // brings it in.
  f->SetMouseCursor(MouseCursor::FingerPointer);
  auto& added = w->AddControl(f);
  EXPECT_EQ(fw::testing::CursorAt(added, 3, 3), MouseCursor::FingerPointer);
  // Nil takes the field's own cursor away, and the I-beam of its kind shows again.
  added.SetMouseCursor(MouseCursor::Nil);
  EXPECT_EQ(fw::testing::CursorAt(added, 3, 3), MouseCursor::IBeam);
}

TEST_F(InputTest, TheDiagonalResizeCursorAndCursorsMadeFromPicturesShowWhereSet) {
  auto& cnv = w->C("cnv");
  auto& fld = w->C("fld");
  auto at = [](fw::RectControl& c) { return fw::testing::CursorAt(c, 5, 5); };
  cnv.SetMouseCursor(fw::Cursors::ArrowNorthwestSoutheast);
  EXPECT_EQ(at(cnv), fw::Cursors::ArrowNorthwestSoutheast);
  // CursorAt answers in the framework's own values, so the Qt shape is checked separately:
  // SizeFDiag is the one running from top left to bottom right.
  EXPECT_EQ(fw::detail::CursorOf(fw::Cursors::ArrowNorthwestSoutheast).shape(), Qt::SizeFDiagCursor);

  // A 16 x 16 picture, red on the left half, its right half hidden by the
  // mask; and a second cursor of the very same picture.
  auto pic = fw::New<fw::Picture>(16, 16, 32);
  pic->Graphics()->SetForeColor(fw::Color::RGB(255, 0, 0));
  pic->Graphics()->FillRect(0, 0, 8, 16);
  // White in the mask hides and the untouched rest shows: columns 8 to 15 become transparent,
  // columns 0 to 7 stay red.
  auto mask = pic->Mask(true);
  mask->Graphics()->SetForeColor(fw::Color::RGB(255, 255, 255));
  mask->Graphics()->FillRect(8, 0, 8, 16);
  const MouseCursor a = fw::Cursors::FromPicture(pic, 3, 4);
  // A hot spot outside the picture moves to the nearest pixel: 100 becomes 15, the last of 16
  // columns, and -5 becomes 0.
  const MouseCursor b = fw::Cursors::FromPicture(pic, 100, -5);
  // Each call makes a value of its own, even from the same picture, and it must not collide with
  // the built-in kinds either.
  EXPECT_NE(a, b);
  for (MouseCursor standard : {MouseCursor::Nil, MouseCursor::StandardPointer, MouseCursor::Cross,
                               fw::Cursors::ArrowNorthwestSoutheast}) {
    EXPECT_NE(a, standard);
    EXPECT_NE(b, standard);
  }
  // As made: the picture as it shows, the hot spot kept inside it.
  const QCursor qa = fw::detail::CursorOf(a);
  EXPECT_EQ(qa.hotSpot(), QPoint(3, 4));
  EXPECT_EQ(fw::detail::CursorOf(b).hotSpot(), QPoint(15, 0));
  const QImage img = qa.pixmap().toImage();
  ASSERT_EQ(img.size(), QSize(16, 16));
  // Column 2 lies in the red half, column 12 in the masked one, where only the alpha counts.
  EXPECT_EQ(QColor(img.pixel(2, 2)), QColor(255, 0, 0));
  EXPECT_EQ(qAlpha(img.pixel(12, 2)), 0);

  // Wherever a cursor kind goes: a control, the window, the application.
  cnv.SetMouseCursor(a);
  fld.SetMouseCursor(b);
  EXPECT_EQ(cnv.MouseCursor(), a);
  EXPECT_EQ(at(cnv), a);
  EXPECT_EQ(at(fld), b);
  // The canvas has to give up its own cursor first, or the window's would stay hidden behind it.
  cnv.SetMouseCursor(MouseCursor::Nil);
  w->SetMouseCursor(b);
  EXPECT_EQ(at(cnv), b);
  fw::App().SetMouseCursor(a);
  // The field still has b of its own, so seeing a proves that the application's cursor wins for
  // picture cursors too.
  EXPECT_EQ(at(fld), a);
  fw::App().SetMouseCursor(MouseCursor::Nil);
  w->SetMouseCursor(MouseCursor::Nil);
  fld.SetMouseCursor(MouseCursor::Nil);
  EXPECT_EQ(at(cnv), MouseCursor::StandardPointer);

  // Nothing to make a cursor of.
  EXPECT_EQ(fw::Cursors::FromPicture(nullptr, 0, 0), MouseCursor::StandardPointer);
}

// ---- modifiers of simulated mouse input ----------------------------------------------

TEST_F(InputTest, DragsDoubleClicksAndWheelsCarryTheirModifiersToEveryHandler) {
  auto& cnv = w->C("cnv");
  std::vector<std::string> log;
  // Spells the held keys in the fixed order S, C, A, with "-" for none, so Shift with Alt reads
  // "SA" whichever was pressed first.
  auto keys = [] {
    std::string k;
    if (fw::Keyboard::AsyncShiftKey()) k += "S";
    if (fw::Keyboard::AsyncControlKey()) k += "C";
    if (fw::Keyboard::AsyncOptionKey()) k += "A";
    return k.empty() ? std::string("-") : k;
  };
  cnv.MouseDown = [&](fw::RectControl&, int, int) {
    log.push_back("down " + keys());
    // Only a press answered with true is followed by MouseDrag and MouseUp, and the expected lists
    // below need both.
    return true;
  };
  cnv.MouseDrag = [&](fw::RectControl&, int, int) { log.push_back("drag " + keys()); };
  cnv.MouseUp = [&](fw::RectControl&, int, int) { log.push_back("up " + keys()); };
  cnv.MouseWheel = [&](fw::RectControl&, int, int, int, int) {
    log.push_back("wheel " + keys());
    return true;
  };
  w->Get<fw::Canvas>("cnv").DoubleClick = [&](fw::Canvas&, int, int) { log.push_back("double " + keys()); };
  // Control is missing from the table because with the left button it makes a contextual click; it
  // has its own check at the end.
  struct Case {
    int modifiers;
    std::string k;
  } cases[] = {{Sim::None, "-"}, {Sim::Shift, "S"}, {Sim::Alt, "A"}, {Sim::Shift | Sim::Alt, "SA"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.k);
    log.clear();
    Sim::Drag(cnv, 5, 5, 25, 15, c.modifiers);
    // A simulated drag moves in two steps, halfway and to the end, hence two drag entries between
    // the press and the release.
    EXPECT_EQ(log, (std::vector<std::string>{"down " + c.k, "drag " + c.k, "drag " + c.k, "up " + c.k}));
    log.clear();
    Sim::Wheel(cnv, 5, 5, 0, 1, c.modifiers);
    EXPECT_EQ(log, (std::vector<std::string>{"wheel " + c.k}));
    log.clear();
    Sim::DoubleClick(cnv, 5, 5, c.modifiers);
    ASSERT_FALSE(log.empty());
    // A double click also logs its presses and releases, so only the first entry and the presence
    // of the double click are checked, not the full list.
    EXPECT_EQ(log.front(), "down " + c.k);
    EXPECT_NE(std::find(log.begin(), log.end(), "double " + c.k), log.end());
    // Held for the input only.
    EXPECT_EQ(keys(), "-");
  }
  // Control with the left button is the contextual click of this platform.
  log.clear();
  // Only the press is looked at; what follows a contextual press is left open here.
  Sim::Drag(cnv, 5, 5, 25, 15, Sim::Control);
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.front(), "down C");
}

}  // namespace

namespace {

// A key pressed with Control arrives from X11 with its control character as
// text; KeyDown must still see the letter, never Home or End.
TEST(KeyText, ControlLettersReadAsTheirKey) {
  // The text is what arrives with the key, want is what KeyDown has to see. Control characters
  // count through the alphabet: A is 1, D is 4 and M is 13, which is also the "\r" that Return
  // sends. The M and Return rows therefore carry the same text, and only the key code tells them
  // apart.
  struct Case { int key; const char* text; const char* want; };
  const Case cases[] = {
      {Qt::Key_A, "\x01", "a"},
      {Qt::Key_D, "\x04", "d"},
      {Qt::Key_M, "\r", "m"},
      {Qt::Key_Home, "", Keys::Home},
      {Qt::Key_Return, "\r", Keys::Return},
      {Qt::Key_A, "a", "a"},
  };
  // All rows are asked with the Control modifier set, so Home, Return and a plain "a" must come
  // through it unchanged.
  for (const Case& c : cases)
    EXPECT_EQ(fw::detail::KeyString(c.key, Qt::ControlModifier, QString::fromLatin1(c.text)).Utf8(), c.want)
        << "key " << c.key;
}

}  // namespace
