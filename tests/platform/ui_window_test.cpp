// Window geometry on the native window: where the program puts a window is
// where it is (windows of a fixed size too), its menu bar and frame stay
// inside the screen's available area, and showing or hiding the menu bar
// leaves the content area and a maximised state as they were.
#include <gtest/gtest.h>

#include <QMainWindow>
#include <QWidget>

#include "fw/MenuBar.h"
#include "fw/Window.h"
#include "fw/testing.h"
#include "ui/Control_p.h"

namespace {

struct Rect {
  int left, top, width, height;
  bool operator==(const Rect&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Rect& r) {
  return os << r.left << "," << r.top << " " << r.width << "x" << r.height;
}

// Where the content area really is on the screen.
Rect ContentOnScreen(const fw::Window& w) {
  QWidget* c = fw::detail::ContentWidget(w);
  const QPoint p = c->mapToGlobal(QPoint(0, 0));
  return {p.x(), p.y(), c->width(), c->height()};
}
Rect Reported(const fw::Window& w) { return {w.Left(), w.Top(), w.Width(), w.Height()}; }

fw::Ref<fw::MenuBar> Bar() {
  auto bar = fw::New<fw::MenuBar>();
  auto file = fw::New<fw::MenuItem>("&Ablage");
  file->Append(fw::New<fw::MenuItem>("Neu"));
  bar->Append(file);
  return bar;
}

class WindowGeometry : public ::testing::Test {
 protected:
  void SetUp() override {
    fw::testing::Enable();
    fw::testing::Screens::Set({{1440, 900}});
  }
  void TearDown() override {
    if (w_) w_->Close();
    fw::testing::ProcessEvents();
    fw::testing::Screens::Clear();
  }
  fw::Window& Make(bool resizeable, bool withBar) {
    w_ = fw::New<fw::Window>();
    w_->SetWidth(400);
    w_->SetHeight(300);
    w_->SetResizeable(resizeable);
    if (withBar) w_->SetMenuBar(Bar());
    return *w_;
  }
  fw::Ref<fw::Window> w_;
};

TEST_F(WindowGeometry, AWindowOfAFixedSizeIsWhereLeftAndTopSay) {
  for (bool placedBeforeShowing : {true, false}) {
    SCOPED_TRACE(placedBeforeShowing);
    fw::Window& w = Make(false, false);
    if (placedBeforeShowing) w.SetBounds(120, 80, 400, 300);
    w.Show();
    fw::testing::ProcessEvents();
    if (!placedBeforeShowing) {
      // Placed by the layer (centred), then moved by the program.
      EXPECT_EQ(ContentOnScreen(w), Reported(w));
      w.SetBounds(120, 80, 400, 300);
      fw::testing::ProcessEvents();
    }
    EXPECT_EQ(ContentOnScreen(w), (Rect{120, 80, 400, 300}));
    EXPECT_EQ(Reported(w), (Rect{120, 80, 400, 300}));
    w.Close();
  }
}

TEST_F(WindowGeometry, TheMenuBarAndFrameStayInsideTheAvailableArea) {
  fw::Window& w = Make(true, true);
  w.Show();
  fw::testing::ProcessEvents();
  QMainWindow* native = fw::detail::NativeWindow(w);
  const int bar = native->menuWidget()->height();
  ASSERT_GT(bar, 0);
  // The frame the window system draws around the window (Qt's offscreen
  // platform draws one too).
  const QRect outer = native->frameGeometry(), inner = native->geometry();
  const int frameLeft = inner.left() - outer.left(), frameTop = inner.top() - outer.top();
  const int frameRight = outer.right() - inner.right(), frameBottom = outer.bottom() - inner.bottom();
  struct Case {
    const char* what;
    Rect asked, got;
  } cases[] = {
      {"inside", {100, 200, 400, 300}, {100, 200, 400, 300}},
      {"content at the top edge", {100, 0, 400, 300}, {100, frameTop + bar, 400, 300}},
      {"above and left of the screen", {-50, -40, 400, 300}, {frameLeft, frameTop + bar, 400, 300}},
      {"below and right of the screen",
       {1200, 800, 400, 300},
       {1440 - frameRight - 400, 900 - frameBottom - 300, 400, 300}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    w.SetBounds(c.asked.left, c.asked.top, c.asked.width, c.asked.height);
    fw::testing::ProcessEvents();
    EXPECT_EQ(Reported(w), c.got);
    EXPECT_EQ(ContentOnScreen(w), c.got);
    EXPECT_GE(native->frameGeometry().top(), 0);
    EXPECT_GE(native->menuWidget()->mapToGlobal(QPoint(0, 0)).y(), 0);
  }
}

TEST_F(WindowGeometry, ShowingAndHidingTheMenuBarKeepsContentAndState) {
  fw::Window& w = Make(true, true);
  w.SetMinHeight(300);
  w.SetBounds(100, 120, 400, 300);
  w.Show();
  fw::testing::ProcessEvents();
  const Rect placed{100, 120, 400, 300};
  ASSERT_EQ(ContentOnScreen(w), placed);
  for (int i = 0; i < 2; ++i) {
    w.SetMenuBarVisible(false);
    fw::testing::ProcessEvents();
    EXPECT_EQ(ContentOnScreen(w), placed);
    EXPECT_EQ(Reported(w), placed);
    w.SetMenuBarVisible(true);
    fw::testing::ProcessEvents();
    EXPECT_EQ(ContentOnScreen(w), placed);
    EXPECT_EQ(Reported(w), placed);
  }
  // A maximised window stays maximised; its content gives the bar room.
  w.Maximize();
  fw::testing::ProcessEvents();
  QMainWindow* native = fw::detail::NativeWindow(w);
  ASSERT_TRUE(native->isMaximized());
  w.SetMenuBarVisible(false);
  fw::testing::ProcessEvents();
  EXPECT_TRUE(native->isMaximized());
  w.SetMenuBarVisible(true);
  fw::testing::ProcessEvents();
  EXPECT_TRUE(native->isMaximized());
  EXPECT_EQ(Reported(w), ContentOnScreen(w));
}

}  // namespace
