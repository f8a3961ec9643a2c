// The preview's page switcher and its double-click page canvas, driven with
// simulated clicks: page steps and their limits, the page menu (contextual
// click, left click, page-select cell), the count changing from a build
// thread, the deferred repaint, the help tag of a text that does not fit;
// double clicks told by place and interval; both built from a form table.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "fw/Clock.h"
#include "fw/ContainerControl.h"
#include "fw/FormBuilder.h"
#include "fw/PagePanel.h"
#include "fw/Picture.h"
#include "fw/Screen.h"
#include "fw/SystemColors.h"
#include "fw/Window.h"
#include "fw/testing.h"
#include "printing/CQVRDoubleClickCanvas.h"
#include "printing/CQVRPageSwitch.h"

namespace {

namespace T = fw::testing;

// Both arrow pictures are 20 x 20 and drawn from y = -1 on a 17-pixel
// control; these pixels lie inside each arrow's triangle.
constexpr int kW = 108, kH = 17;
bool Dark(fw::Color c) { return c.Red() + c.Green() + c.Blue() < 3 * 110; }
bool PreviousEnabled(const fw::Picture& b) { return Dark(b.Pixel(10, 9)); }
bool NextEnabled(const fw::Picture& b) { return Dark(b.Pixel(b.Width() - 20 + 9, 9)); }

class PageSwitchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    T::Enable();
    w = fw::New<fw::Window>();
    w->SetBounds(100, 100, 300, 100);
    ps = fw::New<CQVRPageSwitch>();
    ps->SetBounds(10, 10, kW, kH);
    ps->Open = [this](fw::RectControl&) { opened++; };
    ps->ItemChanged = [this](CQVRPageSwitch&, std::int32_t page) { changed.push_back(page); };
    w->AddControl(ps);
    w->Show();
    T::ProcessEvents();
  }
  void TearDown() override {
    fw::Clock::ClearOverride();
    T::Expect::ClearDialogs();
    w->Close();
    T::ProcessEvents();
  }
  // Count and index as the host sets them, then the repaint they ask for.
  void Show(std::int32_t count, std::int32_t index) {
    ps->SetCount(count);
    ps->SetIndex(index);
    Repaint();
  }
  // Setters called off the main thread reach the timer through posted calls.
  void Repaint() {
    T::ProcessEvents();
    for (int i = 0; i < 200 && ps->RefreshPending(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      T::ProcessEvents();
    }
    T::ProcessEvents();
  }
  int PopUpsShown() const { return static_cast<int>(T::Recorded::PopUps().size()); }

  fw::Ref<fw::Window> w;
  fw::Ref<CQVRPageSwitch> ps;
  std::vector<std::int32_t> changed;
  int opened = 0;
};

TEST_F(PageSwitchTest, OpensWithNoPagesAndDisabledArrows) {
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(ps->Count(), 0);
  EXPECT_EQ(ps->Index(), 0);
  ASSERT_TRUE(ps->Buffer());
  EXPECT_FALSE(PreviousEnabled(*ps->Buffer()));
  EXPECT_FALSE(NextEnabled(*ps->Buffer()));
  // The frame in the dark bevel colour, the inside in the fill colour.
  EXPECT_EQ(ps->Buffer()->Pixel(50, 0), fw::DarkBevelColor());
  EXPECT_EQ(ps->Buffer()->Pixel(50, 1), fw::SystemFillColor());
  // Around an arrow its picture is see-through (the mask of the enabled one).
  const fw::Color around = ps->Buffer()->Pixel(3, 9), fill = fw::SystemFillColor();
  EXPECT_NEAR(around.Red(), fill.Red(), 8);
  EXPECT_NEAR(around.Blue(), fill.Blue(), 8);
}

// A switch not on screen (on a page not shown, as the main window's
// preview at start) draws nothing and reads no pictures until it first
// shows; then it is drawn as any other.
TEST(PageSwitchNotShown, IsDrawnWhenItsPageFirstShows) {
  T::Enable();
  static const fw::ControlSpec kControls[] = {
      {"pages", -1, "PagePanel", nullptr, 0, 10, 10, 280, 80, "", -1, nullptr, {{"PanelCount", 2}}},
      {"oPageSwitch", -1, "CQVRPageSwitch", "pages", 2, 10, 10, kW, kH, "", -1, nullptr, {}},
  };
  auto w = fw::New<fw::Window>();
  w->SetBounds(100, 100, 300, 100);
  fw::BuildForm(*w, kControls);
  w->Show();
  T::ProcessEvents();
  auto& ps = w->Get<CQVRPageSwitch>("oPageSwitch");
  EXPECT_FALSE(ps.Buffer());
  w->Get<fw::PagePanel>("pages").SetValue(1);
  T::ProcessEvents();
  ASSERT_TRUE(ps.Buffer());
  EXPECT_FALSE(PreviousEnabled(*ps.Buffer()));
  EXPECT_EQ(ps.Buffer()->Pixel(50, 0), fw::DarkBevelColor());
  w->Close();
  T::ProcessEvents();
}

TEST_F(PageSwitchTest, CountAndIndexFromTheHost) {
  struct Case {
    std::int32_t indexBefore, count, wantCount, wantIndex;
  } cases[] = {
      {0, 0, 0, 0}, {2, -4, 0, 0}, {3, 5, 5, 1}, {0, 1, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    ps->SetIndex(c.indexBefore);
    ps->SetCount(c.count);
    EXPECT_EQ(ps->Count(), c.wantCount);
    EXPECT_EQ(ps->Index(), c.wantIndex);
  }
  EXPECT_TRUE(changed.empty());
}

TEST_F(PageSwitchTest, HostChangesArePaintedByTheTimerNotAtOnce) {
  fw::Clock::SetOverride(1000.0);
  T::ProcessEvents();
  const auto before = ps->Buffer();
  ps->SetCount(4);
  ps->SetIndex(2);
  EXPECT_TRUE(ps->RefreshPending());
  T::ProcessEvents();
  EXPECT_EQ(ps->Buffer(), before);  // nothing drawn yet
  fw::Clock::AdvanceMs(9);
  EXPECT_TRUE(ps->RefreshPending());
  fw::Clock::AdvanceMs(1);  // 10 ms: the repaint is asked for, the timer off
  EXPECT_FALSE(ps->RefreshPending());
  T::ProcessEvents();
  ASSERT_NE(ps->Buffer(), before);
  EXPECT_TRUE(PreviousEnabled(*ps->Buffer()));
  EXPECT_TRUE(NextEnabled(*ps->Buffer()));
  EXPECT_TRUE(changed.empty());
}

TEST_F(PageSwitchTest, CountSetFromABuildThreadReachesTheControl) {
  std::thread build([&] {
    for (int n = 1; n <= 3; ++n) ps->SetCount(n);
  });
  build.join();
  Repaint();
  EXPECT_EQ(ps->Count(), 3);
  EXPECT_EQ(ps->Index(), 1);
  EXPECT_FALSE(ps->RefreshPending());
  EXPECT_TRUE(NextEnabled(*ps->Buffer()));
}

TEST_F(PageSwitchTest, ArrowPicturesFollowIndexAndCount) {
  struct Case {
    std::int32_t count, index;
    bool previous, next;
  } cases[] = {
      {0, 0, false, false}, {1, 1, false, false}, {3, 0, false, false}, {3, 7, true, false},
      {4, 1, false, true},  {4, 2, true, true},   {4, 4, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.index << " / " << c.count);
    Show(c.count, c.index);
    ASSERT_TRUE(ps->Buffer());
    EXPECT_EQ(PreviousEnabled(*ps->Buffer()), c.previous);
    EXPECT_EQ(NextEnabled(*ps->Buffer()), c.next);
  }
}

TEST_F(PageSwitchTest, ArrowClicksStepWithinThePages) {
  struct Case {
    std::int32_t count, index;
    int x;
    std::int32_t wantIndex;
    std::vector<std::int32_t> events;
  } cases[] = {
      {4, 1, 20, 1, {}},        // at the first page
      {4, 2, 20, 1, {1}},       // x = 20 is still the previous-page cell
      {4, 2, 0, 1, {1}},
      {4, 1, kW - 20, 2, {2}},  // x = W - 20 is the next-page cell
      {4, 4, kW - 1, 4, {}},    // at the last page
      {3, 0, kW - 5, 1, {1}},   // no page shown yet: the next arrow goes to 1
      {1, 1, 5, 1, {}},
      {1, 1, kW - 5, 1, {}},
      {4, 2, 50, 2, {}},        // the text band without the left-click menu
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.index << " / " << c.count << " at " << c.x);
    Show(c.count, c.index);
    changed.clear();
    T::Sim::Click(*ps, c.x, 8);
    EXPECT_EQ(ps->Index(), c.wantIndex);
    EXPECT_EQ(changed, c.events);
  }
  EXPECT_EQ(PopUpsShown(), 0);
}

TEST_F(PageSwitchTest, AUserPageChangeIsDrawnAtOnce) {
  Show(2, 1);
  EXPECT_FALSE(PreviousEnabled(*ps->Buffer()));
  T::Sim::Click(*ps, kW - 5, 8);
  EXPECT_FALSE(ps->RefreshPending());
  EXPECT_TRUE(PreviousEnabled(*ps->Buffer()));
  EXPECT_FALSE(NextEnabled(*ps->Buffer()));
}

TEST_F(PageSwitchTest, ContextualClickOnTheTextOpensTheMenuOfPages) {
  Show(3, 3);
  T::Expect::PopUp("2");
  T::Sim::ContextClick(*ps, 20, 8);
  ASSERT_EQ(PopUpsShown(), 1);
  std::vector<std::string> items;
  for (const auto& item : T::Recorded::PopUps()[0]) {
    items.push_back(item.path.Utf8());
    EXPECT_TRUE(item.enabled);
    EXPECT_FALSE(item.checked);
  }
  EXPECT_EQ(items, (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_EQ(ps->Index(), 2);
  EXPECT_EQ(changed, std::vector<std::int32_t>{2});
  EXPECT_TRUE(PreviousEnabled(*ps->Buffer()));  // drawn at once

  // Picking the page shown raises it again; dismissing changes nothing.
  T::Expect::PopUp("2");
  T::Sim::ContextClick(*ps, 60, 8);
  EXPECT_EQ(changed, (std::vector<std::int32_t>{2, 2}));
  T::Expect::DismissPopUp();
  T::Sim::ContextClick(*ps, kW - 21, 8);
  EXPECT_EQ(changed, (std::vector<std::int32_t>{2, 2}));
  EXPECT_EQ(PopUpsShown(), 3);

  // On the arrows, or with a single page, a contextual click does nothing.
  T::Sim::ContextClick(*ps, 19, 8);
  T::Sim::ContextClick(*ps, kW - 20, 8);
  Show(1, 1);
  T::Sim::ContextClick(*ps, 50, 8);
  EXPECT_EQ(PopUpsShown(), 3);
  EXPECT_EQ(T::Expect::PendingDialogs(), 0);
}

TEST_F(PageSwitchTest, LeftClickMenuOnlyWhenAskedFor) {
  Show(3, 1);
  ps->ShowPopUp_LeftButtonClick = true;
  T::Expect::PopUp("3");
  T::Sim::Click(*ps, 50, 8);
  EXPECT_EQ(PopUpsShown(), 1);
  EXPECT_EQ(changed, std::vector<std::int32_t>{3});
  // A Control-click is a contextual click, also without the option.
  ps->ShowPopUp_LeftButtonClick = false;
  T::Expect::PopUp("1");
  T::Sim::Click(*ps, 50, 8, false, T::Sim::Control);
  EXPECT_EQ(PopUpsShown(), 2);
  EXPECT_EQ(changed, (std::vector<std::int32_t>{3, 1}));
}

TEST_F(PageSwitchTest, PageSelectButtonTakesTheMenu) {
  ps->ShowPageSelectButton = true;
  Show(4, 1);
  const auto& b = *ps->Buffer();
  // Its picture at x 68, its frame spanning x 68 to 107 with the next cell.
  EXPECT_TRUE(Dark(b.Pixel(78, 9)));
  EXPECT_EQ(b.Pixel(68, 1), fw::DarkBevelColor());
  for (int x : {30, 67}) {
    T::Sim::ContextClick(*ps, x, 8);
    EXPECT_EQ(PopUpsShown(), 0) << x;
  }
  for (int x : {68, 87}) {
    T::Expect::PopUp("4");
    T::Sim::ContextClick(*ps, x, 8);
  }
  EXPECT_EQ(PopUpsShown(), 2);
  // One page: no page-select button is drawn.
  Show(1, 1);
  EXPECT_FALSE(Dark(ps->Buffer()->Pixel(78, 9)));
  EXPECT_NE(ps->Buffer()->Pixel(68, 1), fw::DarkBevelColor());
}

TEST_F(PageSwitchTest, IgnoresTheMouseDuringAPageChangeOrWithoutPages) {
  Show(4, 2);
  ps->bPageChange = true;
  T::Sim::Click(*ps, 5, 8);
  T::Sim::Click(*ps, kW - 5, 8);
  T::Sim::ContextClick(*ps, 50, 8);
  EXPECT_EQ(ps->Index(), 2);
  EXPECT_TRUE(changed.empty());
  EXPECT_EQ(PopUpsShown(), 0);
  // The press is taken only when the switcher acts on it.
  EXPECT_FALSE(ps->Event_MouseDown(5, 8));
  ps->bPageChange = false;
  EXPECT_TRUE(ps->Event_MouseDown(50, 8));
  Show(0, 0);
  EXPECT_FALSE(ps->Event_MouseDown(50, 8));
}

TEST_F(PageSwitchTest, TextThatDoesNotFitGoesToTheHelpTag) {
  ps->SetWidth(60);  // a band of 20 pixels
  Show(12, 3);
  EXPECT_EQ(ps->HelpTag(), "3 / 12");
  ps->SetWidth(300);
  Repaint();
  ps->SetIndex(4);
  Repaint();
  EXPECT_EQ(ps->HelpTag(), "");
}

// ---- the double-click canvas ------------------------------------------------

class DoubleClickCanvasTest : public ::testing::Test {
 protected:
  void SetUp() override {
    T::Enable();
    fw::Clock::SetOverride(5000.0);
    w = fw::New<fw::Window>();
    w->SetBounds(100, 100, 300, 200);
    c = fw::New<CQVRDoubleClickCanvas>();
    c->SetBounds(0, 0, 300, 200);
    c->Open = [this](fw::RectControl&) { log.push_back("Open " + std::to_string(c->DoubleClickTime())); };
    c->onDoubleClick = [this](CQVRDoubleClickCanvas&) { log.push_back("double"); };
    c->MouseDown = [this](fw::RectControl&, int x, int y) {
      log.push_back("down " + std::to_string(x) + "," + std::to_string(y));
      return true;  // not used: the canvas never claims the mouse
    };
    c->MouseUp = [this](fw::RectControl&, int, int) { log.push_back("up"); };
    w->AddControl(c);
    w->Show();
    T::ProcessEvents();
    atOpen = log;
    log.clear();
  }
  void TearDown() override {
    fw::Clock::ClearOverride();
    w->Close();
    T::ProcessEvents();
  }
  // Moves the test clock on by exactly n ticks.
  static void AdvanceTicks(std::int64_t n) {
    const std::int64_t target = fw::Ticks() + n;
    while (fw::Ticks() < target) fw::Clock::AdvanceMs(1);
  }

  fw::Ref<fw::Window> w;
  fw::Ref<CQVRDoubleClickCanvas> c;
  std::vector<std::string> log, atOpen;
};

TEST_F(DoubleClickCanvasTest, ReadsTheIntervalWhenItOpens) {
  EXPECT_EQ(c->DoubleClickTime(), fw::DoubleClickTime());
  EXPECT_GT(c->DoubleClickTime(), 1);
  EXPECT_EQ(atOpen, std::vector<std::string>{"Open " + std::to_string(fw::DoubleClickTime())});
}

TEST_F(DoubleClickCanvasTest, SecondPressNearAndSoonIsADoubleClick) {
  const std::int64_t interval = c->DoubleClickTime();
  struct Case {
    int dx, dy;
    std::int64_t ticks;
    bool doubleClick;
  } cases[] = {
      {3, 3, 0, true},   {5, 5, 0, true},   {-5, -5, 0, true}, {6, 0, 0, false}, {0, -6, 0, false},
      {0, 0, interval, true}, {0, 0, interval + 1, false},
  };
  int x = 50;
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.dx << "," << k.dy << " after " << k.ticks);
    log.clear();
    AdvanceTicks(interval + 10);  // no pairing with the case before
    T::Sim::Click(*c, x, 100);
    AdvanceTicks(k.ticks);
    T::Sim::Click(*c, x + k.dx, 100 + k.dy);
    const std::string second = k.doubleClick ? "double" : "down " + std::to_string(x + k.dx) + "," +
                                                             std::to_string(100 + k.dy);
    EXPECT_EQ(log, (std::vector<std::string>{"down " + std::to_string(x) + ",100", second}));
    x += 20;
  }
}

TEST_F(DoubleClickCanvasTest, QuickSeriesAndContextualClicks) {
  // Three quick presses: a press and two double clicks; the series is
  // counted from its first press.
  T::Sim::Click(*c, 10, 10);
  T::Sim::Click(*c, 12, 10);
  T::Sim::Click(*c, 16, 10);  // 4 from the second, 6 from the first
  EXPECT_EQ(log, (std::vector<std::string>{"down 10,10", "double", "double"}));
  log.clear();
  AdvanceTicks(c->DoubleClickTime() + 1);
  T::Sim::Click(*c, 16, 10);
  EXPECT_EQ(log, std::vector<std::string>{"down 16,10"});

  // A contextual click in between raises nothing and changes nothing.
  log.clear();
  AdvanceTicks(c->DoubleClickTime() + 1);
  T::Sim::Click(*c, 100, 100);
  T::Sim::ContextClick(*c, 200, 150);
  T::Sim::Click(*c, 100, 100, false, T::Sim::Control);
  T::Sim::Click(*c, 101, 101);
  EXPECT_EQ(log, (std::vector<std::string>{"down 100,100", "double"}));

  // The window system's own double click is no extra event.
  log.clear();
  AdvanceTicks(c->DoubleClickTime() + 1);
  T::Sim::DoubleClick(*c, 150, 150);
  EXPECT_EQ(log, (std::vector<std::string>{"down 150,150", "double"}));
}

TEST_F(DoubleClickCanvasTest, TheFirstPressEverIsNoDoubleClick) {
  auto fresh = fw::New<CQVRDoubleClickCanvas>();
  fresh->SetBounds(0, 0, 50, 50);
  int doubles = 0, downs = 0;
  fresh->onDoubleClick = [&](CQVRDoubleClickCanvas&) { doubles++; };
  fresh->MouseDown = [&](fw::RectControl&, int, int) { return ++downs > 0; };
  w->AddControl(fresh);
  T::ProcessEvents();
  T::Sim::Click(*fresh, 0, 0);  // where "no last press" would be
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(doubles, 0);
}

// ---- both as form kinds ---------------------------------------------------------

class Host : public fw::ContainerControl {
 public:
  Host() { SetDesignSize(400, 300); }
};

TEST(PreviewControlKinds, BuiltFromAFormTable) {
  T::Enable();
  auto w = fw::New<fw::Window>();
  w->SetBounds(100, 100, 400, 300);
  auto host = fw::New<Host>();
  static const fw::ControlSpec kControls[] = {
      {"oPageSwitch", -1, "CQVRPageSwitch", nullptr, 0, 280, 270, 108, 17, "RB", -1, nullptr,
       {{"ShowPageSelectButton", true}, {"ShowPopUp_LeftButtonClick", true}, {"bPageChange", true}}},
      {"cnvPreview", -1, "CQVRDoubleClickCanvas", nullptr, 0, 3, 33, 300, 200, "LTRB", 0, nullptr, {}},
  };
  fw::BuildForm(*host, kControls);
  w->Show();
  host->EmbedWithin(*w, 0, 0);
  T::ProcessEvents();
  auto& ps = host->Get<CQVRPageSwitch>("oPageSwitch");
  EXPECT_TRUE(ps.ShowPageSelectButton);
  EXPECT_TRUE(ps.ShowPopUp_LeftButtonClick);
  EXPECT_TRUE(ps.bPageChange);
  EXPECT_GT(host->Get<CQVRDoubleClickCanvas>("cnvPreview").DoubleClickTime(), 0);
  w->Close();
  T::ProcessEvents();
}

}  // namespace
