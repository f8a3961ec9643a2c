// Application level: modal windows through the test seam, the guard around
// handlers, timers on the test clock, posting (now and after what is pending)
// and self-showing windows.
#include <gtest/gtest.h>

#include <QApplication>
#include <QIcon>
#include <QWidget>

#include <fstream>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "fw/Application.h"
#include "fw/Clock.h"
#include "fw/FormBuilder.h"
#include "fw/Label.h"
#include "fw/PostAfterPending.h"
#include "fw/PushButton.h"
#include "fw/Screen.h"
#include "fw/Timer.h"
#include "fw/Window.h"
#include "fw/testing.h"
#include "support/Keys.h"

namespace {

using fw::testing::Expect::Modal;
using fw::testing::Sim::Click;

class Dialog : public fw::Window {
 public:
  Dialog() {
    SetTitle("Frage");
    SetFrame(1);
    SetWidth(200);
    SetHeight(100);
    static const fw::ControlSpec kControls[] = {
        {"lblText", -1, "Label", nullptr, 0, 10, 10, 180, 20, "", -1, "Sicher?", {}},
        {"bOK", -1, "PushButton", nullptr, 0, 110, 70, 80, 22, "", 0, "OK", {{"Default", true}}},
    };
    static const fw::HandlerSpec kHandlers[] = {
        FW_ON(bOK, Action, &Dialog::bOK_Action),
        FW_ON_SELF(Open, &Dialog::Window_Open),
    };
    fw::BuildForm(*this, kControls, kHandlers);
  }
  fw::PushButton& bOK() { return Get<fw::PushButton>("bOK"); }
  void bOK_Action(fw::PushButton&) {
    answer = 1;
    Close();
  }
  void Window_Open(Dialog&) { opened = true; }
  int answer = 0;
  bool opened = false;
};

// A window whose button opens the dialog modally and throws on demand.
class Main : public fw::Window {
 public:
  Main() {
    SetTitle("Main");
    SetWidth(300);
    SetHeight(200);
    static const fw::ControlSpec kControls[] = {
        {"btnAsk", -1, "PushButton", nullptr, 0, 10, 10, 80, 22, "", 0, "Ask", {}},
        {"btnFail", -1, "PushButton", nullptr, 0, 10, 40, 80, 22, "", 1, "Fail", {}},
    };
    static const fw::HandlerSpec kHandlers[] = {
        FW_ON(btnAsk, Action, &Main::Ask),
        FW_ON(btnFail, Action, &Main::Fail),
    };
    fw::BuildForm(*this, kControls, kHandlers);
  }
  void Ask(fw::PushButton&) {
    auto d = fw::New<Dialog>();
    d->ShowModal();
    answers.push_back(d->answer);
  }
  void Fail(fw::PushButton&) { throwIt(); }
  std::function<void()> throwIt;
  std::vector<int> answers;
};

class AppTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { fw::testing::Enable(); }
  void TearDown() override {
    fw::App().UnhandledException.Clear();
    fw::testing::Expect::ClearModals();
    fw::testing::TakeUnhandled();
    fw::Clock::ClearOverride();
  }
};

// The windows of a quit: one that refuses stops it, and the windows closed
// before it go (their native windows too) while the program goes on. The
// native windows of the windows a completed quit closed are not deleted as
// Run's loop ends (the process's end takes them); a program that goes on
// after Run has them deleted by its next events.
TEST_F(AppTest, AQuitLeavesTheNativeWindowsItClosedToTheProcessEndUnlessTheProgramGoesOn) {
  const auto shown = [](const char* title) {
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->windowTitle() == QLatin1String(title)) ++n;
    return n;
  };
  auto stays = fw::New<fw::Window>();
  stays->SetTitle("Bleibt");
  bool refuse = true;
  stays->CancelClose = [&](fw::Window&, bool quitting) { return quitting && refuse; };
  stays->Show();
  auto goes = fw::New<fw::Window>();
  goes->SetTitle("Geht");
  goes->Show();
  ASSERT_EQ(shown("Bleibt"), 1);
  ASSERT_EQ(shown("Geht"), 1);
  int goneWhileRunning = -1;
  fw::PostToMain([&] {
    fw::App().Quit();  // "Geht" (in front) closes, "Bleibt" refuses
    fw::PostToMainAfterPending([&] {
      goneWhileRunning = shown("Geht");
      refuse = false;
      fw::App().Quit();
    });
  });
  fw::App().Run();
  EXPECT_EQ(goneWhileRunning, 0);
  EXPECT_TRUE(stays->IsClosed());
  EXPECT_EQ(shown("Bleibt"), 1);  // hidden, left to the process's end
  fw::testing::ProcessEvents();
  EXPECT_EQ(shown("Bleibt"), 0);
}

TEST_F(AppTest, ShowModalIsAnsweredThroughTheSeam) {
  auto d = fw::New<Dialog>();
  bool answered = false;
  Modal<Dialog>([&](Dialog& w) {
    EXPECT_TRUE(w.opened);  // after the window's Open
    EXPECT_TRUE(w.IsModal());
    fw::testing::Sim::Key(w.bOK(), Keys::Return);  // Return pushes the default button
    answered = true;
  });
  d->ShowModal();
  EXPECT_TRUE(answered);
  EXPECT_EQ(d->answer, 1);
  EXPECT_TRUE(d->IsClosed());
  EXPECT_EQ(fw::testing::Expect::PendingModals(), 0);
}

TEST_F(AppTest, ModalRequestsFromHandlersAndUnansweredOnes) {
  auto m = fw::New<Main>();
  m->Show();
  // Answered: the handler goes on after the modal loop with the result.
  Modal<Dialog>([](Dialog& d) { d.bOK().Push(); });
  Click(m->Get<fw::PushButton>("btnAsk"), 5, 5);
  EXPECT_EQ(m->answers, std::vector<int>{1});
  // Not expected: UnexpectedModal reaches the test, even though the
  // program's UnhandledException takes every error.
  fw::App().UnhandledException = [](fw::Application&, fw::RuntimeException&) { return true; };
  try {
    Click(m->Get<fw::PushButton>("btnAsk"), 5, 5);
    ADD_FAILURE() << "no UnexpectedModal";
  } catch (const fw::testing::UnexpectedModal& e) {
    EXPECT_EQ(e.Title().Utf8(), "Frage");
  }
  // An answer that leaves the window open is an error too.
  Modal<Dialog>([](Dialog&) {});
  EXPECT_THROW(Click(m->Get<fw::PushButton>("btnAsk"), 5, 5), fw::testing::UnexpectedModal);
  EXPECT_EQ(m->answers, std::vector<int>{1});
  m->Close();
}

TEST_F(AppTest, OpeningAModalWindowTakesTheFocusAway) {
  auto m = fw::New<Main>();
  m->Show();
  auto& ask = m->Get<fw::PushButton>("btnAsk");
  ask.SetFocus();
  std::vector<std::string> log;
  ask.LostFocus = [&](fw::RectControl&) { log.push_back("lost"); };
  Modal<Dialog>([&](Dialog& d) {
    log.push_back("answer");
    d.bOK().Push();
  });
  ask.GotFocus = [&](fw::RectControl&) { log.push_back("got"); };
  ask.Push();
  EXPECT_EQ(log, (std::vector<std::string>{"lost", "answer", "got"}));
  EXPECT_EQ(m->Focus(), &ask);
  m->Close();
}

TEST_F(AppTest, SharedInstanceIsRebuiltAfterClose) {
  Dialog& a = fw::Shared<Dialog>();
  EXPECT_EQ(&fw::Shared<Dialog>(), &a);
  std::weak_ptr<fw::Object> gone = a.weak_from_this();
  a.Close();
  // Close dropped the shared reference: the next use makes a new window,
  // while the closed one stays for its caller until the event loop runs.
  Dialog& b = fw::Shared<Dialog>();
  EXPECT_NE(&b, &a);
  EXPECT_FALSE(b.IsClosed());
  EXPECT_TRUE(a.IsClosed());
  EXPECT_EQ(a.Title().Utf8(), "Frage");
  fw::testing::ProcessEvents();
  EXPECT_TRUE(gone.expired());
  b.Close();
}

// The shared instance closed during its modal run: Close dropped the layer's
// references, yet the caller still reads its answer off the window after
// ShowModal returned (as a program's handler does); the window goes only
// when control is back in the event loop.
TEST_F(AppTest, AWindowClosedInItsModalRunOutlivesTheCallersStatement) {
  for (const bool withinParent : {false, true}) {
    SCOPED_TRACE(withinParent ? "ShowModalWithin" : "ShowModal");
    auto host = fw::New<Main>();
    host->Show();
    Modal<Dialog>([](Dialog& d) { d.bOK().Push(); });
    Dialog& shown = fw::Shared<Dialog>();
    std::weak_ptr<fw::Object> gone = shown.weak_from_this();
    if (withinParent) shown.ShowModalWithin(*host);
    else shown.ShowModal();
    ASSERT_FALSE(gone.expired());
    EXPECT_TRUE(shown.IsClosed());
    EXPECT_EQ(shown.answer, 1);
    EXPECT_EQ(shown.Title().Utf8(), "Frage");
    shown.answer = 2;  // written, as a caller clears what it set
    EXPECT_NE(&fw::Shared<Dialog>(), &shown);  // a closed one is not shared again
    fw::Shared<Dialog>().Close();
    fw::testing::ProcessEvents();
    EXPECT_TRUE(gone.expired());
    host->Close();
  }
}

TEST_F(AppTest, HandlerExceptionsReachUnhandledException) {
  auto m = fw::New<Main>();
  m->Show();
  auto& fail = m->Get<fw::PushButton>("btnFail");
  struct Case {
    const char* what;
    std::function<void()> throwIt;
    const char* className;
    const char* message;
  };
  const Case cases[] = {
      {"framework error", [] { throw fw::OutOfBoundsException("index 7"); }, "OutOfBoundsException", "index 7"},
      {"std exception", [] { throw std::runtime_error("plain"); }, "RuntimeException", "plain"},
      {"anything", [] { throw 42; }, "RuntimeException", "unknown exception"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string cls, msg;
    fw::App().UnhandledException = [&](fw::Application&, fw::RuntimeException& e) {
      cls = e.ClassName();
      msg = e.Message().Utf8();
      return true;
    };
    m->throwIt = c.throwIt;
    EXPECT_NO_THROW(Click(fail, 5, 5));  // handled: the program goes on
    EXPECT_EQ(cls, c.className);
    EXPECT_EQ(msg, c.message);
  }
  // Not handled: under the seam the exception is kept and rethrown to the test.
  fw::App().UnhandledException = [](fw::Application&, fw::RuntimeException&) { return false; };
  m->throwIt = [] { throw fw::KeyNotFoundException("k"); };
  EXPECT_THROW(Click(fail, 5, 5), fw::KeyNotFoundException);
  // A call from program code is not guarded: the caller sees the exception.
  EXPECT_THROW(fail.Push(), fw::KeyNotFoundException);
  m->Close();
}

TEST_F(AppTest, TimersFireOnTheTestClockInDueOrder) {
  fw::Clock::SetOverride(3.0e9);
  std::vector<std::string> log;
  auto once = fw::New<fw::Timer>();
  once->SetName("once");
  once->Action = [&](fw::Timer& t) { log.push_back(t.Name().Utf8()); };
  once->SetPeriod(100);
  once->SetMode(1);
  fw::Clock::AdvanceMs(99);
  EXPECT_TRUE(log.empty());
  fw::Clock::AdvanceMs(1);
  EXPECT_EQ(log, std::vector<std::string>{"once"});
  EXPECT_EQ(once->Mode(), 0);  // single mode turns itself off
  fw::Clock::AdvanceMs(1000);
  EXPECT_EQ(log.size(), 1u);

  log.clear();
  auto a = fw::New<fw::Timer>();
  auto b = fw::New<fw::Timer>();
  a->SetName("a");
  b->SetName("b");
  for (auto* t : {a.get(), b.get()})
    t->Action = [&](fw::Timer& s) { log.push_back(s.Name().Utf8()); };
  a->SetPeriod(30);
  a->SetMode(2);
  b->SetPeriod(50);
  b->SetMode(2);
  fw::Clock::AdvanceMs(150);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "a", "a", "b", "a", "a", "b"}));
  // Reset restarts the count; Enabled false stops; a destroyed timer is gone.
  // Now a is due at +180, b at +200. Reset restarts a's count.
  log.clear();
  fw::Clock::AdvanceMs(20);
  a->Reset();  // due at +200, after b (armed earlier)
  fw::Clock::AdvanceMs(29);
  EXPECT_TRUE(log.empty());
  fw::Clock::AdvanceMs(1);
  EXPECT_EQ(log, (std::vector<std::string>{"b", "a"}));
  // Enabled false stops a timer; a destroyed one is gone.
  b->SetEnabled(false);
  a = nullptr;
  fw::Clock::AdvanceMs(500);
  EXPECT_EQ(log.size(), 2u);
}

TEST_F(AppTest, PostedCallsAndSelfShowingWindows) {
  const int windowsBefore = fw::WindowCount();
  std::vector<int> order;
  fw::PostToMain([&] { order.push_back(1); });
  fw::PostToMain([&] { order.push_back(2); });
  EXPECT_TRUE(order.empty());
  fw::testing::ProcessEvents();
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
  // A call after what is pending runs behind calls posted after it too.
  order.clear();
  fw::PostToMainAfterPending([&] { order.push_back(3); });
  fw::PostToMain([&] { order.push_back(1); });
  fw::PostToMainAfterPending([&] { order.push_back(4); });
  fw::PostToMain([&] { order.push_back(2); });
  EXPECT_TRUE(order.empty());
  fw::testing::ProcessEvents();
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4}));

  // A visible window shows itself after construction; Hide first keeps it hidden.
  auto shown = fw::New<Main>();
  auto hidden = fw::New<Main>();
  hidden->Hide();
  auto& b1 = shown->Get<fw::PushButton>("btnAsk");
  auto& b2 = hidden->Get<fw::PushButton>("btnAsk");
  EXPECT_FALSE(b1.IsShown());
  fw::testing::ProcessEvents();
  EXPECT_TRUE(b1.IsShown());
  EXPECT_FALSE(b2.IsShown());
  EXPECT_EQ(fw::WindowAt(0), shown.get());
  shown->Close();
  hidden->Close();
  EXPECT_EQ(fw::WindowCount(), windowsBefore);

  // An exception in a posted call goes through the guard too.
  fw::App().UnhandledException = [](fw::Application&, fw::RuntimeException&) { return false; };
  fw::PostToMain([] { throw fw::NilObjectException(); });
  EXPECT_THROW(fw::testing::ProcessEvents(), fw::NilObjectException);
}

}  // namespace

namespace {

TEST_F(AppTest, InjectedScreensSideBySide) {
  fw::testing::Screens::Set({{1440, 877}, {1024, 768}});
  ASSERT_EQ(fw::ScreenCount(), 2);
  EXPECT_EQ(fw::Screen(0).Width(), 1440);
  EXPECT_EQ(fw::Screen(0).AvailableHeight(), 877);
  EXPECT_EQ(fw::Screen(1).Left(), 1440);
  EXPECT_EQ(fw::Screen(2).Width(), 0);  // out of range: an empty screen
  fw::testing::Screens::Clear();
  EXPECT_GE(fw::ScreenCount(), 1);
}

}  // namespace

namespace {

// The image plugins of Qt's mapped into the process.
std::set<std::string> ImagePluginsLoaded() {
  std::set<std::string> out;
  std::ifstream maps("/proc/self/maps");
  for (std::string line; std::getline(maps, line);)
    if (const std::size_t at = line.find("/imageformats/"); at != std::string::npos) out.insert(line.substr(at));
  return out;
}

// The program's icon at its three sizes on every window, the first one and
// one made later; reading the icons loads no image plugin (a file name
// given to the icon had Qt ask each plugin of the system on the way to the
// first window).
TEST_F(AppTest, TheDesktopEntryGivesEveryWindowTheIconAtItsSizesWithoutLoadingAnImagePlugin) {
  const std::set<std::string> before = ImagePluginsLoaded();
  fw::App().SetDesktopEntry("it.zov.ZOV", "zov", "ZOV");
  EXPECT_EQ(ImagePluginsLoaded(), before);
  const QList<QSize> sizes = {{48, 48}, {128, 128}, {256, 256}};
  EXPECT_EQ(QApplication::windowIcon().availableSizes(), sizes);
  auto first = fw::New<fw::Window>();
  first->SetTitle("Erstes");
  first->Show();
  auto later = fw::New<fw::Window>();
  later->SetTitle("Zweites");
  later->Show();
  int windows = 0;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->windowTitle() != QLatin1String("Erstes") && w->windowTitle() != QLatin1String("Zweites")) continue;
    ++windows;
    SCOPED_TRACE(w->windowTitle().toStdString());
    const QIcon icon = w->windowIcon();
    EXPECT_EQ(icon.availableSizes(), sizes);
    for (const QSize& size : sizes) {
      const QImage image = icon.pixmap(size).toImage();
      EXPECT_EQ(image.size(), size);
      EXPECT_GT(qAlpha(image.pixel(size.width() / 2, size.height() / 2)), 0);  // the picture, not an empty one
    }
  }
  EXPECT_EQ(windows, 2);
  EXPECT_EQ(ImagePluginsLoaded(), before);
  first->Close();
  later->Close();
}

}  // namespace
