// Return, Enter and Tab in the library's fields: the focus walk in tab
// order, the default button and the control routines behind it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/ControlRoutines.h"
#include "controls/FocusNavigation.h"
#include "controls/edtField.h"
#include "controls/edtMemoBox.h"
#include "fw/Canvas.h"
#include "fw/ContainerControl.h"
#include "fw/PushButton.h"
#include "fw/TabPanel.h"
#include "fw/Window.h"
#include "fw/testing.h"
#include "support/Keys.h"

namespace {

using fw::testing::Sim::Key;

class Focus : public ::testing::Test {
 protected:
  void SetUp() override {
    fw::testing::Enable();
    w_ = fw::New<fw::Window>();
    w_->SetTitle("Fokus");
    w_->SetBounds(100, 100, 500, 400);
  }
  void TearDown() override {
    w_->Close();
    fw::testing::ProcessEvents();
  }
  template <class T>
  T& Add(const char* name, int tabIndex, fw::RectControl* parent = nullptr, int page = 0) {
    auto c = fw::New<T>();
    c->SetName(name);
    c->SetTabIndex(tabIndex);
    c->SetBounds(10, 10 + 30 * tabIndex, 100, 22);
    if (page) c->SetTabPanelIndex(page);
    return static_cast<T&>(w_->AddControl(c, parent));
  }
  fw::PushButton& Button(const char* name, int tabIndex) {
    auto& b = Add<fw::PushButton>(name, tabIndex);
    b.Action = [this](fw::PushButton& pb) { pushed_.push_back(pb.Name().Utf8()); };
    return b;
  }
  void Open() {
    w_->Show();
    fw::testing::ProcessEvents();
  }
  fw::Ref<fw::Window> w_;
  std::vector<std::string> pushed_;
};

TEST_F(Focus, ReturnSkipsDisabledHiddenAndEnterStopOff) {
  auto& a = Add<edtField>("a", 0);
  auto& off = Add<edtField>("off", 1);
  auto& hidden = Add<edtField>("hidden", 2);
  auto& nostop = Add<edtField>("nostop", 3);
  auto& d = Add<edtField>("d", 4);
  off.SetEnabled(false);
  hidden.SetVisible(false);
  nostop.SetEnterStop(false);
  Open();
  a.SetFocus();
  Key(a, Keys::Return);
  EXPECT_EQ(w_->Focus(), &d);
  // Tab stops at a field whose EnterStop is off, and selects its text.
  nostop.SetText("Text");
  a.SetFocus();
  Key(a, Keys::Tab);
  EXPECT_EQ(w_->Focus(), &nostop);
  EXPECT_EQ(nostop.SelLength(), 4);
  // Shift-Tab goes back; from the first control it wraps to the last.
  Key(nostop, Keys::Tab, fw::testing::Sim::Shift);
  EXPECT_EQ(w_->Focus(), &a);
  Key(a, Keys::Tab, fw::testing::Sim::Shift);
  EXPECT_EQ(w_->Focus(), &d);
  // Tab in the last field wraps to the first.
  Key(d, Keys::Tab);
  EXPECT_EQ(w_->Focus(), &a);
}

TEST_F(Focus, ReturnReachingCancelPushesOk) {
  auto& a = Add<edtField>("a", 0);
  Button("btnOther", 1);
  Button("btnCancel", 2);
  Button("btnOK", 3);
  Open();
  a.SetFocus();
  Key(a, Keys::Return);
  EXPECT_EQ(pushed_, std::vector<std::string>{"btnOK"});
}

// A disabled or hidden OK button is never pushed by Return or Control-Return.
TEST_F(Focus, DisabledOrHiddenOkIsNeverPushed) {
  for (int variant = 0; variant < 2; ++variant) {
    SetUp();
    pushed_.clear();
    auto& a = Add<edtField>("a", 0);
    auto& b = Add<edtField>("b", 1);
    Button("btnCancel", 2);
    auto& ok = Button("btnOK", 3);
    auto& next = Button("btnNext", 4);
    if (variant == 0) ok.SetEnabled(false);
    else ok.SetVisible(false);
    next.SetEnabled(false);
    Open();
    b.SetFocus();
    Key(b, Keys::Return);
    EXPECT_TRUE(pushed_.empty()) << variant;
    EXPECT_EQ(w_->Focus(), &a) << variant;  // wrapped around instead
    Key(a, Keys::Return, fw::testing::Sim::Control);
    EXPECT_TRUE(pushed_.empty()) << variant;
    next.SetEnabled(true);
    Key(a, Keys::Return, fw::testing::Sim::Control);
    EXPECT_EQ(pushed_, std::vector<std::string>{"btnNext"}) << variant;
    TearDown();
  }
}

TEST_F(Focus, MemoBoxTakesReturnButControlReturnPushesOk) {
  auto& memo = Add<edtMemoBox>("memo", 0);
  Button("btnOK", 1);
  Open();
  fw::String key = Keys::Return;
  EXPECT_FALSE(HandleEnterTab(&memo, key));
  memo.SetFocus();
  Key(memo, Keys::Return, fw::testing::Sim::Control);
  EXPECT_EQ(pushed_, std::vector<std::string>{"btnOK"});
}

TEST_F(Focus, ReturnBringsTheNextFieldsPageToTheFront) {
  auto& a = Add<edtField>("a", 0);
  auto& tabs = Add<fw::TabPanel>("tabs", 1);
  tabs.SetBounds(10, 60, 400, 200);
  tabs.SetProperty("PanelCount", 3);
  auto& p1 = Add<edtField>("p1", 0, &tabs, 1);
  auto& p3 = Add<edtField>("p3", 0, &tabs, 3);
  Open();
  tabs.SetValue(0);
  p1.SetFocus();
  Key(p1, Keys::Return);
  EXPECT_EQ(tabs.Value(), 2);
  EXPECT_EQ(w_->Focus(), &p3);
  (void)a;
}

// The controls of a container (a panel embedded in a window) follow each
// other at the container's place, whatever tab indexes other containers'
// controls have; the controls of a hidden container, and a container
// itself, are passed over.
TEST_F(Focus, TabWalksAContainersControlsTogetherAndPassesHiddenOnes) {
  auto& a = Add<edtField>("a", 0);
  auto& hiddenBox = Add<fw::ContainerControl>("hiddenBox", 1);
  Add<edtField>("h1", 1, &hiddenBox);
  Add<edtField>("h2", 3, &hiddenBox);
  auto& box = Add<fw::ContainerControl>("box", 2);
  auto& x = Add<edtField>("x", 1, &box);
  auto& y = Add<edtField>("y", 3, &box);
  auto& b = Add<edtField>("b", 3);
  hiddenBox.SetVisible(false);
  Open();
  std::vector<std::string> walked;
  a.SetFocus();
  for (int i = 0; i < 4; ++i) {
    Key(*w_->Focus(), Keys::Tab);
    walked.push_back(w_->Focus()->Name().Utf8());
  }
  EXPECT_EQ(walked, (std::vector<std::string>{"x", "y", "b", "a"}));
  Key(b, Keys::Tab, fw::testing::Sim::Shift);
  EXPECT_EQ(w_->Focus(), &y);
  (void)x;
}

// A field naming its next control is left backwards by the order: Shift-Tab
// never jumps forward to the control it names.
TEST_F(Focus, ShiftTabIgnoresTheNamedNextControl) {
  auto& a = Add<edtField>("a", 0);
  auto& b = Add<edtField>("b", 1);
  auto& c = Add<edtField>("c", 2);
  auto& d = Add<edtField>("d", 3);
  b.OnGetNextFocusControl = [&d](edtField&) -> fw::RectControl* { return &d; };
  Open();
  b.SetFocus();
  Key(b, Keys::Tab);
  EXPECT_EQ(w_->Focus(), &d);
  b.SetFocus();
  Key(b, Keys::Tab, fw::testing::Sim::Shift);
  EXPECT_EQ(w_->Focus(), &a);
  (void)c;
}

// The fields of a group (a canvas holding controls, as a panel's end-point
// fields) follow each other at the group's own place in the order,
// whatever their tab indexes within it; a hidden group's fields and a
// canvas that refuses the focus are passed over, also where a field names
// one of them as its next.
TEST_F(Focus, AGroupsFieldsComeAtTheGroupsPlace) {
  Add<edtField>("a", 0);
  auto& b = Add<edtField>("b", 1);
  auto& group = Add<fw::Canvas>("group", 2);
  auto& g1 = Add<edtField>("g1", 0, &group);
  auto& g2 = Add<edtField>("g2", 1, &group);
  Add<fw::Canvas>("picture", 3);
  auto& gone = Add<fw::Canvas>("gone", 4);
  auto& h1 = Add<edtField>("h1", 0, &gone);
  auto& c = Add<edtField>("c", 5);
  group.SetBounds(150, 10, 300, 100);
  gone.SetVisible(false);
  g2.OnGetNextFocusControl = [&h1](edtField&) -> fw::RectControl* { return &h1; };
  Open();
  struct Walk {
    edtField* from;
    int modifiers;
    const char* to;
  };
  const Walk walks[] = {
      {&b, fw::testing::Sim::None, "g1"}, {&g1, fw::testing::Sim::None, "g2"}, {&g2, fw::testing::Sim::None, "c"},
      {&c, fw::testing::Sim::Shift, "g2"}, {&g1, fw::testing::Sim::Shift, "b"},
  };
  for (const Walk& w : walks) {
    SCOPED_TRACE(w.from->Name().Utf8() + (w.modifiers ? " Shift-Tab" : " Tab"));
    w.from->SetFocus();
    Key(*w.from, Keys::Tab, w.modifiers);
    ASSERT_NE(w_->Focus(), nullptr);
    EXPECT_EQ(w_->Focus()->Name().Utf8(), w.to);
  }
  EXPECT_EQ(TabOrderKey(g2).Utf8(), "00000001");
}

TEST_F(Focus, RoutinesOfTheControls) {
  auto& a = Add<edtField>("btnOK", 0);
  auto& b = Add<edtField>("btnok", 1);
  Add<edtField>("set", 2);
  Add<edtField>("set", 3);
  Add<edtField>("set", 4);
  EXPECT_EQ(FindControlByName(w_.get(), "BTNOK"), &a);
  EXPECT_EQ(FindControlByName(w_.get(), "none"), nullptr);
  EXPECT_EQ(FindControlByName(nullptr, "btnOK"), nullptr);
  EXPECT_EQ(ControlSetLastIndex(nullptr), -1);
  EXPECT_EQ(ControlSetLastIndex(&a), 1);
  EXPECT_EQ(ControlSetLastIndex(FindControlByName(w_.get(), "set")), 2);
  (void)b;
  EXPECT_EQ(DefaultTextSize(), 0);
  EXPECT_EQ(DefaultTextSize(), 0);
  EXPECT_TRUE(IsEnterKey(nullptr, Keys::Return));
  EXPECT_TRUE(IsEnterKey(nullptr, Keys::Enter));
  EXPECT_FALSE(IsEnterKey(nullptr, "\n"));
  EXPECT_FALSE(IsEnterKey(nullptr, ""));
  EXPECT_EQ(ColorGrayPercent(-5), fw::Color::RGB(96, 96, 96));
  EXPECT_EQ(ColorGrayPercent(0), fw::Color::RGB(255, 255, 255));
  EXPECT_EQ(ColorGrayPercent(100), fw::Color::RGB(0, 0, 0));
  EXPECT_EQ(TabOrderKey(a).Utf8(), "00000000");
}

TEST_F(Focus, EditMenuEnablesByState) {
  auto& f = Add<edtField>("f", 0);
  Open();
  f.SetText("Hallo");
  f.SetReadOnly(true);
  f.SetSelStart(0);
  f.SetSelLength(2);
  fw::testing::Expect::DismissPopUp();
  EXPECT_FALSE(BuildEditContextMenu(&f));
  const auto& items = fw::testing::Recorded::PopUps().back();
  std::vector<std::string> enabled;
  for (const auto& it : items)
    if (it.enabled && !it.path.Exact("-")) enabled.push_back(it.path.Utf8());
  EXPECT_EQ(enabled, (std::vector<std::string>{"Kopieren", "Alles markieren"}));
  f.SetReadOnly(false);
  f.SetSelStart(0);
  f.SetSelLength(2);
  fw::testing::Expect::PopUp("&Löschen");
  BuildEditContextMenu(&f);
  EXPECT_EQ(f.Text().Utf8(), "llo");
  EXPECT_FALSE(BuildEditContextMenu(nullptr));
}

}  // namespace
