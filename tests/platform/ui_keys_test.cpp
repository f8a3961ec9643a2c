// Key pipeline, tab order, default and cancel buttons, focus and mouse routing,
// driven through the real Qt event path.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fw/Canvas.h"
#include "fw/ContainerControl.h"
#include "fw/FormBuilder.h"
#include "fw/Graphics.h"
#include "fw/Label.h"
#include "fw/PushButton.h"
#include "fw/TabPanel.h"
#include "fw/TextField.h"
#include "fw/Window.h"
#include "fw/testing.h"
#include "support/Keys.h"

namespace {

using fw::String;

// Tab indexes differ from the order of creation: btnB with index 1 precedes btnA with 2, so btnB
// has the focus when the window shows. The log collects button actions and key events in one
// sequence, which lets the tests check how far a key travelled and what it set off.
class KeyWindow : public fw::Window {
 public:
  KeyWindow() {
    SetTitle("Keys");
    SetWidth(500);
    SetHeight(400);
    // The number after the parent's name is the page of a tab panel, counted from 1, while the
    // panel's SetValue counts from 0. The one after the size and the empty text is the tab index,
    // with -1 for out of the tab order.
    static const fw::ControlSpec kControls[] = {
        {"btnA", -1, "PushButton", nullptr, 0, 10, 10, 80, 22, "", 2, "A", {}},
        {"btnB", -1, "PushButton", nullptr, 0, 100, 10, 80, 22, "", 1, "B", {}},
        {"btnHidden", -1, "PushButton", nullptr, 0, 190, 10, 80, 22, "", 3, "H", {{"Visible", false}}},
        {"btnDisabled", -1, "PushButton", nullptr, 0, 280, 10, 80, 22, "", 4, "D", {{"Enabled", false}}},
        {"btnNoTab", -1, "PushButton", nullptr, 0, 370, 10, 80, 22, "", -1, "N", {}},
        {"tabs", -1, "TabPanel", nullptr, 0, 10, 50, 300, 150, "", 5, "One\tTwo", {}},
        {"btnP1", -1, "PushButton", "tabs", 1, 20, 90, 80, 22, "", 0, "P1", {}},
        {"btnP2", -1, "PushButton", "tabs", 2, 20, 90, 80, 22, "", 0, "P2", {}},
        {"btnOK", -1, "PushButton", nullptr, 0, 320, 360, 80, 22, "", 6, "OK", {{"Default", true}}},
        {"btnCancel", -1, "PushButton", nullptr, 0, 410, 360, 80, 22, "", 7, "Cancel", {{"Cancel", true}}},
        {"cnv", -1, "Canvas", nullptr, 0, 320, 50, 150, 150, "", -1, nullptr, {}},
        {"box", -1, "ContainerControl", nullptr, 0, 10, 250, 200, 80, "", -1, nullptr, {}},
        {"lblOff", -1, "Label", "box", 0, 20, 260, 100, 20, "", -1, "off", {{"Enabled", false}}},
        {"cnvIn", -1, "Canvas", "box", 0, 130, 260, 60, 60, "", 8, nullptr, {{"AcceptFocus", true}}},
    };
    // Three controls share ControlKey, which tells them apart by name. The box is among them so
    // that a key passing from a child to its container leaves a trace.
    static const fw::HandlerSpec kHandlers[] = {
        FW_ON(btnOK, Action, &KeyWindow::Pushed),
        FW_ON(btnCancel, Action, &KeyWindow::Pushed),
        FW_ON(btnA, Action, &KeyWindow::Pushed),
        FW_ON(btnA, KeyDown, &KeyWindow::ControlKey),
        FW_ON(cnvIn, KeyDown, &KeyWindow::ControlKey),
        FW_ON(box, KeyDown, &KeyWindow::ControlKey),
        FW_ON_SELF(KeyDown, &KeyWindow::WindowKey),
    };
    fw::BuildForm(*this, kControls, kHandlers);
  }
  fw::PushButton& btn(const char* name) { return Get<fw::PushButton>(name); }

  void Pushed(fw::PushButton& b) { log.push_back(b.Name().Utf8() + ".Action"); }
  // Logs before it answers, so a consumed key still shows at the place that consumed it. True
  // stops the key on its way from the control over its containers to the window.
  bool ControlKey(fw::RectControl& c, const String& key) {
    log.push_back(c.Name().Utf8() + ".KeyDown");
    return key == consumeAtControl;
  }
  // The last stop before the default and cancel buttons: true here keeps them from being pushed.
  bool WindowKey(fw::Window&, const String& key) {
    log.push_back("window.KeyDown");
    return key == consumeAtWindow;
  }

  std::vector<std::string> log;
  String consumeAtControl, consumeAtWindow;
};

class KeysTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { fw::testing::Enable(); }
  void SetUp() override {
    // A new window for each test starts with an empty log, nothing consumed and the focus on the
    // first control.
    w = fw::New<KeyWindow>();
    w->Show();
    fw::testing::ProcessEvents();
  }
  void TearDown() override { w->Close(); }
  std::string FocusName() { return w->Focus() ? w->Focus()->Name().Utf8() : "(none)"; }
  fw::Ref<KeyWindow> w;
};

TEST_F(KeysTest, PushRaisesActionSynchronously) {
  // No events are processed between the push and the check, so the handler has to run inside Push.
  w->btn("btnA").Push();
  EXPECT_EQ(w->log, std::vector<std::string>{"btnA.Action"});
}

// Tab order: siblings rank by tab index (and page, under a tab panel), not
// by creation; a container is walked at its own place - itself when it takes
// the focus, then its children in their own order - and the walk goes on
// after it. Hidden, disabled (also by a disabled container), non-tab-stop
// controls and those out of the tab order are passed over, so are the
// controls of a page not shown; a container out of the tab order has its
// children walked after its ranked siblings.
class TabOrderWindow : public fw::Window {
 public:
  TabOrderWindow() {
    SetTitle("Tab order");
    SetWidth(600);
    SetHeight(500);
    // Ranked by tab index the top level reads btnFirst 0, tabs 2, grp 3, btnMid 4, hid 5, off 6,
    // btnNoStop 7, btnLast 10, txtTabs 11; loose has -1 and follows at the end. Of these, hid, off
    // and btnNoStop yield no stop. Inside grp the order is g1, g2, inner with i1, then g3; on page
    // 1 it is p1b, p1a, then pg1 within its group box.
    static const fw::ControlSpec kControls[] = {
        {"btnMid", -1, "PushButton", nullptr, 0, 10, 10, 80, 22, "", 4, "Mid", {}},
        {"grp", -1, "GroupBox", nullptr, 0, 10, 40, 280, 200, "", 3, "Group", {}},
        {"g2", -1, "PushButton", "grp", 0, 20, 60, 60, 22, "", 2, "g2", {}},
        {"g3", -1, "PushButton", "grp", 0, 90, 60, 60, 22, "", 9, "g3", {}},
        {"inner", -1, "Canvas", "grp", 0, 20, 100, 200, 120, "", 5, nullptr, {{"AcceptFocus", true}}},
        {"i1", -1, "PushButton", "inner", 0, 30, 110, 60, 22, "", 1, "i1", {}},
        {"iOff", -1, "PushButton", "inner", 0, 100, 110, 60, 22, "", 0, "iOff", {{"Enabled", false}}},
        {"iNoStop", -1, "PushButton", "inner", 0, 30, 140, 60, 22, "", 2, "iNoStop", {{"TabStop", false}}},
        {"g1", -1, "PushButton", "grp", 0, 160, 60, 60, 22, "", 1, "g1", {}},
        {"btnFirst", -1, "PushButton", nullptr, 0, 100, 10, 80, 22, "", 0, "First", {}},
        {"tabs", -1, "TabPanel", nullptr, 0, 300, 40, 280, 200, "", 2, "One\tTwo", {}},
        {"p1a", -1, "PushButton", "tabs", 1, 310, 80, 60, 22, "", 1, "p1a", {}},
        {"p2a", -1, "PushButton", "tabs", 2, 310, 80, 60, 22, "", 0, "p2a", {}},
        {"p1b", -1, "PushButton", "tabs", 1, 380, 80, 60, 22, "", 0, "p1b", {}},
        {"pgrp", -1, "GroupBox", "tabs", 1, 310, 120, 200, 80, "", 2, "Paged", {}},
        {"pg1", -1, "PushButton", "pgrp", 0, 320, 140, 60, 22, "", 0, "pg1", {}},
        {"hid", -1, "GroupBox", nullptr, 0, 10, 250, 120, 60, "", 5, "Hidden", {{"Visible", false}}},
        {"hidIn", -1, "PushButton", "hid", 0, 20, 270, 60, 22, "", 0, "hidIn", {}},
        {"off", -1, "ContainerControl", nullptr, 0, 140, 250, 120, 60, "", 6, nullptr, {{"Enabled", false}}},
        {"offIn", -1, "PushButton", "off", 0, 150, 270, 60, 22, "", 0, "offIn", {}},
        {"btnNoStop", -1, "PushButton", nullptr, 0, 270, 250, 80, 22, "", 7, "NoStop", {{"TabStop", false}}},
        {"btnNoTab", -1, "PushButton", nullptr, 0, 360, 250, 80, 22, "", -1, "NoTab", {}},
        {"loose", -1, "ContainerControl", nullptr, 0, 10, 320, 200, 60, "", -1, nullptr, {}},
        {"u1", -1, "PushButton", "loose", 0, 20, 330, 60, 22, "", 0, "u1", {}},
        {"btnLast", -1, "PushButton", nullptr, 0, 450, 250, 80, 22, "", 10, "Last", {}},
        {"txtTabs", -1, "TextField", nullptr, 0, 450, 300, 80, 22, "", 11, "", {}},
    };
    // These two buttons get a handler so that a Tab taken as a push would show in the log, which
    // has to be empty at the end.
    static const fw::HandlerSpec kHandlers[] = {
        FW_ON(btnFirst, Action, &TabOrderWindow::Pushed),
        FW_ON(p1b, Action, &TabOrderWindow::Pushed),
    };
    fw::BuildForm(*this, kControls, kHandlers);
  }
  void Pushed(fw::PushButton& b) { log.push_back(b.Name().Utf8() + ".Action"); }
  std::vector<std::string> log;
};

TEST(TabOrder, TabAndShiftTabWalkSiblingsByTabIndexAndContainersAtTheirPlace) {
  fw::testing::Enable();
  auto w = fw::New<TabOrderWindow>();
  w->Show();
  fw::testing::ProcessEvents();
  auto focused = [&] { return w->Focus() ? w->Focus()->Name().Utf8() : std::string("(none)"); };
  using V = std::vector<std::string>;
  // Leaves out txtTabs, which is put in below.
  const V page1 = {"btnFirst", "p1b", "p1a", "pg1", "g1", "g2", "inner", "i1", "g3", "btnMid", "btnLast", "u1"};
  struct Case {
    const char* what;
    int page;       // of the tab panel, 0-based
    bool shift;     // Shift+Tab
    bool acceptTabs;  // of txtTabs
    V walk;         // from the first name on, one name per key press
  };
  V cycle = page1;
  // Position 11 is that of u1, the last of twelve names, so txtTabs comes right after btnLast.
  // With btnFirst added again the cycle has 14 names and takes 13 key presses to close.
  cycle.insert(cycle.begin() + 11, "txtTabs");
  cycle.push_back("btnFirst");
  // The backward walk is the same cycle reversed, so its first step goes from btnFirst to u1. In
  // the last two cases the final name repeats: the field keeps the second key press and the focus
  // stays.
  const Case cases[] = {
      {"page 1, round the window", 0, false, false, cycle},
      {"page 1, backwards", 0, true, false, V(cycle.rbegin(), cycle.rend())},
      {"page 2: its control at the panel's place", 1, false, false, {"btnFirst", "p2a", "g1"}},
      {"page 2, backwards", 1, true, false, {"g1", "p2a", "btnFirst"}},
      {"a field accepting Tab keeps it", 0, false, true, {"btnLast", "txtTabs", "txtTabs"}},
      {"a field accepting Tab keeps Shift+Tab", 0, true, true, {"u1", "txtTabs", "txtTabs"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Page and field are set for every case, so none depends on what the one before left behind.
    w->Get<fw::TabPanel>("tabs").SetValue(c.page);
    w->Get<fw::TextField>("txtTabs").SetAcceptTabs(c.acceptTabs);
    w->Get<fw::RectControl>(c.walk.front().c_str()).SetFocus();
    fw::testing::ProcessEvents();
    // The list begins with the focus really found, so a SetFocus that failed shows up as a wrong
    // first name.
    V seen = {focused()};
    // Starts at 1 because the first name is the starting point: a walk of n names takes n - 1 key
    // presses.
    for (size_t i = 1; i < c.walk.size(); ++i) {
      // Sent to the window, not to a named control, so the key acts on whatever has the focus at
      // that moment.
      fw::testing::Sim::Key(*w, Keys::Tab, c.shift ? fw::testing::Sim::Shift : fw::testing::Sim::None);
      fw::testing::ProcessEvents();
      seen.push_back(focused());
    }
    EXPECT_EQ(seen, c.walk);
  }
  // FocusNext and FocusPrevious take the same walk.
  w->Get<fw::TabPanel>("tabs").SetValue(0);
  w->Get<fw::RectControl>("g3").SetFocus();
  // In the walk above the neighbours are i1, g3, btnMid: one step forward from g3 gives btnMid,
  // two steps back give i1.
  w->FocusNext();
  EXPECT_EQ(focused(), "btnMid");
  w->FocusPrevious();
  w->FocusPrevious();
  EXPECT_EQ(focused(), "i1");
  // A container that takes no focus is walked into; a disabled container's
  // children are passed over until it is enabled.
  w->Get<fw::RectControl>("off").SetEnabled(true);
  w->Get<fw::RectControl>("btnMid").SetFocus();
  fw::testing::Sim::Key(*w, Keys::Tab);
  EXPECT_EQ(focused(), "offIn");
  // Tab never reached the buttons' own handlers as a click.
  EXPECT_EQ(w->log, V{});
  w->Close();
}

TEST_F(KeysTest, ReturnAndEscapeReachKeyDownFirstThenPushDefaultAndCancel) {
  // atControl and atWindow name the key that is consumed at each of the two places; the log lists
  // everything that ran, in order.
  struct Case {
    const char* key;
    const char* atControl;
    const char* atWindow;
    std::vector<std::string> log;
  };
  // Return and Enter both push the default button, Escape the cancel button, but only after both
  // KeyDown handlers have declined. A key consumed at the control does not reach the window, and
  // one consumed at the window pushes no button.
  const Case cases[] = {
      {Keys::Return, "", "", {"btnA.KeyDown", "window.KeyDown", "btnOK.Action"}},
      {Keys::Enter, "", "", {"btnA.KeyDown", "window.KeyDown", "btnOK.Action"}},
      {Keys::Return, Keys::Return, "", {"btnA.KeyDown"}},
      {Keys::Return, "", Keys::Return, {"btnA.KeyDown", "window.KeyDown"}},
      {Keys::Escape, "", "", {"btnA.KeyDown", "window.KeyDown", "btnCancel.Action"}},
      {Keys::Escape, Keys::Escape, "", {"btnA.KeyDown"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::string(c.key)) + " consumed at '" + c.atControl + "' / '" +
                 c.atWindow + "'");
    w->log.clear();
    w->consumeAtControl = c.atControl;
    w->consumeAtWindow = c.atWindow;
    // The key goes to btnA, which is a button itself, yet the action expected is that of the
    // default or cancel button and not its own.
    fw::testing::Sim::Key(w->btn("btnA"), c.key);
    EXPECT_EQ(w->log, c.log);
  }
  // A hidden default button is not pushed.
  w->consumeAtControl = w->consumeAtWindow = "";
  // Return still passes both KeyDown handlers, but a hidden button does not answer it, although it
  // keeps its role as default.
  w->btn("btnOK").SetVisible(false);
  w->log.clear();
  fw::testing::Sim::Key(w->btn("btnA"), Keys::Return);
  EXPECT_EQ(w->log, (std::vector<std::string>{"btnA.KeyDown", "window.KeyDown"}));
}

TEST_F(KeysTest, FocusEventsAndWindowSetFocus) {
  std::vector<std::string> log;
  // Attached after the window has shown, so the first focus btnB received is not in the log and
  // the list begins with btnB losing it.
  for (const char* n : {"btnA", "btnB"}) {
    w->btn(n).GotFocus = [&log](fw::RectControl& c) { log.push_back(c.Name().Utf8() + ".Got"); };
    w->btn(n).LostFocus = [&log](fw::RectControl& c) { log.push_back(c.Name().Utf8() + ".Lost"); };
  }
  // The window showed with the focus on the first control of the tab order.
  EXPECT_EQ(FocusName(), "btnB");
  w->btn("btnA").SetFocus();
  w->btn("btnB").SetFocus();
  w->SetFocus();  // synchronous: LostFocus has run when it returns
  // The control losing the focus hears of it before the next one gains it. The last entry comes
  // from the window taking the focus, which leaves no control with it.
  EXPECT_EQ(log, (std::vector<std::string>{"btnB.Lost", "btnA.Got", "btnA.Lost", "btnB.Got", "btnB.Lost"}));
  EXPECT_EQ(w->Focus(), nullptr);
  // Hidden controls never take the focus.
  w->btn("btnHidden").SetFocus();
  // The request is dropped: the focus is still with no control and has not moved on to a
  // neighbour.
  EXPECT_EQ(w->Focus(), nullptr);
}

TEST_F(KeysTest, MouseDownTrueCapturesDragAndUp) {
  auto& cnv = w->Get<fw::Canvas>("cnv");
  std::vector<std::string> log;
  // Read by the handler through a reference, so changing it switches the answer without attaching
  // the handler again.
  bool capture = false;
  cnv.MouseDown = [&](fw::RectControl&, int x, int y) {
    log.push_back("down " + std::to_string(x) + "," + std::to_string(y));
    return capture;
  };
  cnv.MouseDrag = [&](fw::RectControl&, int x, int y) {
    log.push_back("drag " + std::to_string(x) + "," + std::to_string(y));
  };
  cnv.MouseUp = [&](fw::RectControl&, int x, int y) {
    log.push_back("up " + std::to_string(x) + "," + std::to_string(y));
  };
  fw::testing::Sim::Drag(cnv, 10, 10, 30, 50);
  // The press was answered with false, so the moves and the release that follow are not reported
  // to the canvas.
  EXPECT_EQ(log, std::vector<std::string>{"down 10,10"});
  log.clear();
  capture = true;
  fw::testing::Sim::Drag(cnv, 10, 10, 30, 50);
  // The first move is the halfway point, (10 + 30) / 2 = 20 and (10 + 50) / 2 = 30, the second the
  // end, where the release follows. Coordinates stay local to the canvas.
  EXPECT_EQ(log, (std::vector<std::string>{"down 10,10", "drag 20,30", "drag 30,50", "up 30,50"}));
  // A double click is a second MouseDown, then DoubleClick.
  log.clear();
  // Without capture the two releases stay out of the log, so only the presses and the double click
  // remain.
  capture = false;
  cnv.DoubleClick = [&](fw::Canvas&, int x, int y) {
    log.push_back("double " + std::to_string(x) + "," + std::to_string(y));
  };
  fw::testing::Sim::DoubleClick(cnv, 5, 6);
  EXPECT_EQ(log, (std::vector<std::string>{"down 5,6", "down 5,6", "double 5,6"}));
}

TEST_F(KeysTest, PressOnDisabledChildGoesToEnabledContainer) {
  auto& box = w->Get<fw::ContainerControl>("box");
  auto& off = w->Get<fw::Label>("lblOff");
  std::vector<std::string> log;
  box.MouseDown = [&](fw::RectControl& c, int x, int y) {
    log.push_back(c.Name().Utf8() + " " + std::to_string(x) + "," + std::to_string(y));
    return false;
  };
  // Attached although the label is disabled, so a press wrongly given to it would show as "label".
  off.MouseDown = [&](fw::RectControl&, int, int) {
    log.push_back("label");
    return false;
  };
  fw::testing::Sim::Click(off, 5, 5);
  // The position is converted to the container: the label at 20,260 lies 10,10 inside the box at
  // 10,250, so its point 5,5 is 15,15 there.
  EXPECT_EQ(log, std::vector<std::string>{"box 15,15"});
  // Enabling the container's child again gives it its own presses.
  log.clear();
  off.SetEnabled(true);
  fw::testing::Sim::Click(off, 5, 5);
  EXPECT_EQ(log, std::vector<std::string>{"label"});
  // A disabled container disables its children without changing their flag.
  box.SetEnabled(false);
  // Enabled is the control's own flag, IsEnabledInTree also takes its containers into account.
  // Keeping them apart lets the child return to its own state when the container is enabled again.
  EXPECT_TRUE(off.Enabled());
  EXPECT_FALSE(off.IsEnabledInTree());
}

TEST_F(KeysTest, KeysOfAContainersChildReachTheContainerBeforeTheWindow) {
  auto& in = w->Get<fw::Canvas>("cnvIn");
  fw::testing::Sim::Key(in, "x");
  // Nothing consumes "x", so it climbs one container at a time before it reaches the window.
  EXPECT_EQ(w->log, (std::vector<std::string>{"cnvIn.KeyDown", "box.KeyDown", "window.KeyDown"}));
  w->log.clear();
  w->consumeAtControl = "y";
  fw::testing::Sim::Key(in, "y");
  // The box has the same handler and would consume "y" too, but the canvas is asked first and ends
  // the key there.
  EXPECT_EQ(w->log, std::vector<std::string>{"cnvIn.KeyDown"});
}

TEST_F(KeysTest, WheelInRowsPositiveDown) {
  auto& cnv = w->Get<fw::Canvas>("cnv");
  std::vector<int> got;
  // The first pair is the pointer position in the canvas, the second the distance in rows,
  // horizontal before vertical.
  cnv.MouseWheel = [&](fw::RectControl&, int x, int y, int dx, int dy) {
    got = {x, y, dx, dy};
    return true;
  };
  fw::testing::Sim::Wheel(cnv, 7, 8, 0, 3);
  EXPECT_EQ(got, (std::vector<int>{7, 8, 0, 3}));
  // Negative distances keep their sign on both axes, so a negative last value means up.
  fw::testing::Sim::Wheel(cnv, 7, 8, -1, -2);
  EXPECT_EQ(got, (std::vector<int>{7, 8, -1, -2}));
}

TEST_F(KeysTest, CanvasPaintGetsAGraphicsOfItsSize) {
  auto& cnv = w->Get<fw::Canvas>("cnv");
  std::vector<int> sizes;
  // Attached after the window has shown, so the sizes can only come from a later paint. No events
  // are processed before the check, so Refresh has to paint before it returns.
  cnv.Paint = [&](fw::Canvas&, fw::Graphics& g) { sizes = {g.Width(), g.Height()}; };
  cnv.Refresh();
  EXPECT_EQ(sizes, (std::vector<int>{150, 150}));
}

TEST_F(KeysTest, TypedKeysReachAFocusableCanvas) {
  auto& cnv = w->Get<fw::Canvas>("cnv");
  // Unlike cnvIn, this canvas is built without AcceptFocus, so it has to be made focusable before
  // keys are typed into it.
  cnv.SetAcceptFocus(true);
  std::string typed;
  cnv.KeyDown = [&](fw::RectControl&, const String& k) {
    typed += k.Utf8();
    // Each key is consumed, so it goes no further than the canvas.
    return true;
  };
  fw::testing::Sim::Type(cnv, "aB1 ");
  fw::testing::Sim::Key(cnv, Keys::Left);
  fw::testing::Sim::Key(cnv, Keys::Delete);
  // Letters keep their case, the space counts as a key, and the arrow and Delete arrive as the
  // strings in Keys, all through the same handler and in the order typed.
  EXPECT_EQ(typed, std::string("aB1 ") + Keys::Left + Keys::Delete);
}

}  // namespace
