// CheckBox, RadioButton, Slider/ScrollBar and the kinds of the form builder.
#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QProgressBar>
#include <chrono>
#include <string>
#include <vector>

#include "fw/BevelButton.h"
#include "fw/CheckBox.h"
#include "fw/FormBuilder.h"
#include "fw/GroupBox.h"
#include "fw/ProgressBar.h"
#include "fw/RadioButton.h"
#include "fw/Rectangle.h"
#include "fw/ScrollBar.h"
#include "fw/Slider.h"
#include "fw/TextField.h"
#include "fw/Window.h"
#include "fw/testing.h"

namespace {

// Builds one window from a control table and checks how its controls answer to changes from code
// and from the user. Each ButtonTest case gets a new window, fetches controls by name through C,
// and then calls setters for the code side or Sim for the user side. For check boxes and radio
// buttons the two sides differ: setters stay silent, while clicks and keys raise Action. Sliders
// and scroll bars raise ValueChanged for a real change of value, whoever made it. The progress bar
// test looks below the control at its Qt widget and counts paints.
class ButtonWindow : public fw::Window {
 public:
  ButtonWindow() {
    SetWidth(500);
    SetHeight(400);
    // A row that names a parent (radC in grpBox, txtIn in rctBack) comes after the row of that
    // parent. Positions are window coordinates even for the children.
    static const fw::ControlSpec kControls[] = {
        {"chkPaid", -1, "CheckBox", nullptr, 0, 10, 10, 150, 20, "LT", 0, "Paid", {{"Value", true}}},
        {"radA", -1, "RadioButton", nullptr, 0, 10, 40, 100, 20, "LT", 1, "A", {{"Value", true}}},
        {"radB", -1, "RadioButton", nullptr, 0, 10, 70, 100, 20, "LT", 2, "B", {}},
        {"grpBox", -1, "GroupBox", nullptr, 0, 200, 10, 200, 120, "LT", -1, "Group", {}},
        {"radC", -1, "RadioButton", "grpBox", 0, 210, 40, 100, 20, "LT", 3, "C", {{"Value", true}}},
        {"sldZoom", -1, "Slider", nullptr, 0, 10, 150, 200, 20, "LT", 4, nullptr,
         {{"Minimum", 10}, {"Maximum", 200}, {"Value", 50}}},
        {"scrV", -1, "ScrollBar", nullptr, 0, 450, 10, 16, 200, "LT", 5, nullptr, {}},
        {"rctBack", -1, "Rectangle", nullptr, 0, 10, 200, 200, 100, "LT", -1, nullptr,
         {{"FillColor", fw::Color::RGB(1, 2, 3)}}},
        {"txtIn", -1, "TextField", "rctBack", 0, 20, 210, 100, 22, "LT", 6, "x",
         {{"Mask", ">"}, {"LimitText", 5}}},
        {"btnTool", -1, "BevelButton", nullptr, 0, 250, 200, 80, 24, "LT", -1, "Tool",
         {{"ButtonType", 1}}},
        {"prgLoad", -1, "ProgressBar", nullptr, 0, 250, 250, 100, 16, "LT", -1, nullptr,
         {{"Maximum", 10}, {"Value", 20}}},
    };
    fw::BuildForm(*this, kControls);
  }
  template <class T>
  T& C(const char* n) { return Get<T>(n); }
};

// gtest makes a new fixture for each test, so both the window and the log start afresh and no
// value set by one test reaches the next.
class ButtonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fw::testing::Enable();
    w = fw::New<ButtonWindow>();
    w->Show();
    // Lets the pending show and paint events run first, so that a test clicks on a window that is
    // up and does not count the first paints.
    fw::testing::ProcessEvents();
  }
  void TearDown() override { w->Close(); }
  fw::Ref<ButtonWindow> w;
  std::vector<std::string> log;
};

TEST_F(ButtonTest, TablePropertiesReachTheControls) {
  EXPECT_TRUE(w->C<fw::CheckBox>("chkPaid").Value());
  EXPECT_EQ(w->C<fw::CheckBox>("chkPaid").Caption().Utf8(), "Paid");
  EXPECT_EQ(w->C<fw::GroupBox>("grpBox").Caption().Utf8(), "Group");
  EXPECT_EQ(w->C<fw::Slider>("sldZoom").Value(), 50);
  EXPECT_EQ(w->C<fw::Rectangle>("rctBack").FillColor(), fw::Color::RGB(1, 2, 3));
  auto& t = w->C<fw::TextField>("txtIn");
  EXPECT_EQ(t.Parent(), &w->C<fw::Rectangle>("rctBack"));  // a Rectangle parents controls
  // Left is relative to the parent: 20 in the table minus the 10 of rctBack.
  EXPECT_EQ(t.Left(), 10);
  EXPECT_EQ(t.Mask().Utf8(), ">");
  EXPECT_EQ(t.LimitText(), 5);
  EXPECT_EQ(t.Text().Utf8(), "x");  // set by code: not upper-cased
  EXPECT_EQ(w->C<fw::BevelButton>("btnTool").ButtonType(), 1);
  // The table asks for 20, but its Maximum of 10 caps the value.
  EXPECT_EQ(w->C<fw::ProgressBar>("prgLoad").Value(), 10);
  // These two kinds have no row in the table, so only their registration is checked.
  EXPECT_TRUE(fw::IsKindRegistered("ComboBox"));
  EXPECT_TRUE(fw::IsKindRegistered("UpDownArrows"));
}

TEST_F(ButtonTest, CheckBoxActionOnlyFromTheUser) {
  auto& c = w->C<fw::CheckBox>("chkPaid");
  c.Action = [&](fw::CheckBox& s) { log.push_back(s.Value() ? "on" : "off"); };
  c.SetValue(false);
  c.SetValue(true);
  c.SetState(fw::CheckBox::Indeterminate);
  // The third state is neither on nor off, and Value reads it as false.
  EXPECT_FALSE(c.Value());
  // Three changes by setter have gone by without an Action.
  EXPECT_TRUE(log.empty());
  fw::testing::Sim::Click(c, 8, 10);  // indeterminate -> checked
  EXPECT_EQ(c.State(), fw::CheckBox::Checked);
  fw::testing::Sim::Click(c, 8, 10);
  EXPECT_EQ(log, (std::vector<std::string>{"on", "off"}));
  // MouseDown comes before the toggle; True swallows the click.
  c.MouseDown = [&](fw::RectControl& s, int, int) {
    // The handler gets a plain RectControl; the cast holds because it is bound to a check box
    // only.
    log.push_back(std::string("down ") + (static_cast<fw::CheckBox&>(s).Value() ? "on" : "off"));
    return true;
  };
  log.clear();
  fw::testing::Sim::Click(c, 8, 10);
  EXPECT_EQ(log, (std::vector<std::string>{"down off"}));
  EXPECT_FALSE(c.Value());
  c.MouseDown.Clear();
  fw::testing::Sim::Key(c, " ");  // the keyboard toggle is the user's too
  EXPECT_TRUE(c.Value());
  EXPECT_EQ(log.back(), "on");
}

// The parent makes the group: radA and radB sit on the window and exclude each other, radC sits in
// grpBox and keeps its value throughout.
TEST_F(ButtonTest, RadioButtonsExclusiveWithinTheirParent) {
  auto& a = w->C<fw::RadioButton>("radA");
  auto& b = w->C<fw::RadioButton>("radB");
  auto& c = w->C<fw::RadioButton>("radC");
  EXPECT_TRUE(a.Value());
  EXPECT_TRUE(c.Value());  // another parent: its own group
  a.Action = [&](fw::RadioButton&) { log.push_back("A"); };
  b.Action = [&](fw::RadioButton&) { log.push_back("B"); };
  b.SetValue(true);
  EXPECT_FALSE(a.Value());
  EXPECT_TRUE(c.Value());
  // Choosing B also switched A off, and neither change raised an Action because both came from
  // code.
  EXPECT_TRUE(log.empty());
  fw::testing::Sim::Click(a, 8, 10);
  EXPECT_TRUE(a.Value());
  EXPECT_FALSE(b.Value());
  fw::testing::Sim::Click(a, 8, 10);  // already chosen: nothing
  EXPECT_EQ(log, (std::vector<std::string>{"A"}));
  a.SetValue(false);  // code may clear the chosen one
  EXPECT_FALSE(a.Value());
}

// Runs one series of setter calls on a control with a range and checks after each call the range,
// the value and whether ValueChanged came. A template, because Slider and ScrollBar each pass
// their own type to the handler.
template <class T>
void CheckRangeRules(T& s, const char* what) {
  SCOPED_TRACE(what);
  std::vector<int> seen;
  s.ValueChanged = [&](T& x) { seen.push_back(x.Value()); };
  s.SetMinimum(0);
  s.SetMaximum(100);
  s.SetValue(40);
  // Reaching the start state can raise events itself (the slider goes from 50 to 40), so they are
  // dropped before the steps count theirs.
  seen.clear();
  // op picks the setter and arg goes to it; min, max and value are the state expected afterwards,
  // and raised says whether ValueChanged came exactly once or not at all.
  struct Step {
    const char* op;
    int arg, min, max, value;
    bool raised;
  };
  // Each row starts from the state the row before left, so the order matters. With the value at
  // 60, Maximum 30 gives 0..30 and value 30; Maximum -5 then shrinks the range to 0..0 and the
  // value to 0; Minimum 10 lifts all three to 10.
  const Step steps[] = {
      {"Value", 150, 0, 100, 100, true},   // clamped
      {"Value", 100, 0, 100, 100, false},  // equal after clamping
      {"Value", -3, 0, 100, 0, true},
      {"Value", 60, 0, 100, 60, true},
      {"Maximum", 30, 0, 30, 30, true},    // the range moves the value
      {"Maximum", -5, 0, 0, 0, true},      // below Minimum: becomes Minimum
      {"Minimum", 10, 10, 10, 10, true},   // Maximum follows up
      {"Maximum", 20, 10, 20, 10, false},
  };
  for (const auto& st : steps) {
    SCOPED_TRACE(std::string(st.op) + " " + std::to_string(st.arg));
    // seen grows over all steps, so only the difference belongs to this one.
    size_t before = seen.size();
    if (std::string(st.op) == "Value") s.SetValue(st.arg);
    else if (std::string(st.op) == "Maximum") s.SetMaximum(st.arg);
    else s.SetMinimum(st.arg);
    EXPECT_EQ(s.Minimum(), st.min);
    EXPECT_EQ(s.Maximum(), st.max);
    EXPECT_EQ(s.Value(), st.value);
    EXPECT_EQ(seen.size() - before, st.raised ? 1u : 0u);
  }
}

TEST_F(ButtonTest, SliderAndScrollBarClampAndRaiseOnRealChange) {
  CheckRangeRules(w->C<fw::Slider>("sldZoom"), "Slider");
  CheckRangeRules(w->C<fw::ScrollBar>("scrV"), "ScrollBar");
}

TEST_F(ButtonTest, SliderFromTheUserRaisesValueChanged) {
  auto& s = w->C<fw::Slider>("sldZoom");
  std::vector<int> seen;
  s.ValueChanged = [&](fw::Slider& x) { seen.push_back(x.Value()); };
  // The line step is what an arrow key adds: 50 from the table plus 5 gives 55, in one event.
  s.SetLineStep(5);
  fw::testing::Sim::Key(s, "\x1D");  // Right: one line step
  EXPECT_EQ(s.Value(), 55);
  EXPECT_EQ(seen, (std::vector<int>{55}));
}

// Counts the paint events a widget receives.
struct PaintCounter : QObject {
  int paints = 0;
  // Answers false for every event, so the watched widget still handles it; true would keep the
  // paint from happening.
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++paints;
    return false;
  }
};

TEST_F(ButtonTest, AProgressBarMovedWithoutTheEventLoopPaintsAtMostEveryFiftyMilliseconds) {
  auto& bar = w->C<fw::ProgressBar>("prgLoad");
  // The control does not hand out its Qt widget here, so it is looked up among all widgets of the
  // application. The visibility test passes over bars whose window is closed or not shown.
  QProgressBar* native = nullptr;
  for (QWidget* q : QApplication::allWidgets())
    if (auto* p = qobject_cast<QProgressBar*>(q); p && p->isVisible()) native = p;
  ASSERT_NE(native, nullptr);
  PaintCounter counter;
  native->installEventFilter(&counter);
  const auto start = std::chrono::steady_clock::now();
  bar.SetMaximum(1000);
  for (int i = 0; i <= 1000; ++i) bar.SetValue(i);  // Qt alone paints at every visible step
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  // The allowance grows with the time the loop took, so a slow machine does not fail the test: 120
  // ms give 120 / 50 = 2.4, cut to 2, plus 2, so at most 4 paints.
  EXPECT_LE(counter.paints, static_cast<int>(ms / 50) + 2);
  // Only the painting is held back; the Qt widget has the last value at once.
  EXPECT_EQ(native->value(), 1000);
  fw::testing::ProcessEvents();  // the last value is painted with the next events
  EXPECT_GE(counter.paints, 1);
  native->removeEventFilter(&counter);
  EXPECT_EQ(bar.Value(), 1000);
}

}  // namespace
