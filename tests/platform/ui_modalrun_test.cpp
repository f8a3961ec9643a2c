// The real modal run (no test seam): ShowModal blocks in a nested event loop
// until the window closes, and a window closed in it stays with its caller
// until control is back in the event loop; the window that was active before
// is active again afterwards, its focused control with the focus and its
// focus changes raising their events.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMainWindow>
#include <memory>
#include <string>
#include <vector>

#include "fw/Application.h"
#include "fw/FormBuilder.h"
#include "fw/TextField.h"
#include "fw/Window.h"
#include "ui/Control_p.h"

namespace {

class Prompt : public fw::Window {
 public:
  Prompt() {
    SetTitle("Kennwort");
    SetFrame(1);
    SetWidth(200);
    SetHeight(80);
  }
  int answer = 0;
};

TEST(ModalRun, AWindowClosedInItsRunOutlivesTheCallersStatement) {
  for (const bool withinParent : {false, true}) {
    SCOPED_TRACE(withinParent ? "ShowModalWithin" : "ShowModal");
    auto host = fw::New<fw::Window>();
    host->Show();
    QCoreApplication::processEvents();
    Prompt& shown = fw::Shared<Prompt>();
    std::weak_ptr<fw::Object> gone = shown.weak_from_this();
    // Answered and closed from inside the nested loop, as a user's OK does.
    fw::PostToMain([&shown] {
      shown.answer = 1;
      shown.Close();
    });
    if (withinParent) shown.ShowModalWithin(*host);
    else shown.ShowModal();
    ASSERT_FALSE(gone.expired());
    EXPECT_TRUE(shown.IsClosed());
    EXPECT_FALSE(shown.IsModal());
    EXPECT_EQ(shown.answer, 1);
    EXPECT_EQ(shown.Title().Utf8(), "Kennwort");
    QCoreApplication::processEvents();
    EXPECT_TRUE(gone.expired());
    host->Close();
  }
}

bool Active(const fw::Window& w) {
  QWidget* n = fw::detail::NativeWindow(w);
  return n && n->isActiveWindow();
}

// A window with two text fields that writes down their focus events.
class Host : public fw::Window {
 public:
  Host() {
    SetWidth(300);
    SetHeight(120);
    static const fw::ControlSpec kControls[] = {
        {"first", -1, "TextField", nullptr, 0, 10, 10, 200, 22, "", 0, nullptr, {}},
        {"second", -1, "TextField", nullptr, 0, 10, 40, 200, 22, "", 1, nullptr, {}},
    };
    static const fw::HandlerSpec kHandlers[] = {
        FW_ON(first, LostFocus, &Host::first_LostFocus),
        FW_ON(second, GotFocus, &Host::second_GotFocus),
    };
    fw::BuildForm(*this, kControls, kHandlers);
  }
  fw::TextField& First() const { return Get<fw::TextField>("first"); }
  fw::TextField& Second() const { return Get<fw::TextField>("second"); }
  void first_LostFocus(fw::RectControl&) { events.push_back("first lost"); }
  void second_GotFocus(fw::RectControl&) { events.push_back("second got"); }
  std::vector<std::string> events;
};

TEST(ModalRun, TheWindowActiveBeforeIsActiveAgainWithItsFocus) {
  for (const bool withinParent : {false, true}) {
    SCOPED_TRACE(withinParent ? "ShowModalWithin" : "ShowModal");
    auto host = fw::New<Host>();
    host->Show();
    QCoreApplication::processEvents();
    host->First().SetFocus();
    QCoreApplication::processEvents();
    ASSERT_TRUE(Active(*host));
    Prompt& shown = fw::Shared<Prompt>();
    fw::Ref<fw::Object> keep = shown.SharedFromThis();
    fw::PostToMain([&shown] { shown.Close(); });
    if (withinParent) shown.ShowModalWithin(*host);
    else shown.ShowModal();
    QCoreApplication::processEvents();
    EXPECT_TRUE(Active(*host));
    EXPECT_TRUE(host->First().HasFocus());
    // Focus moves of the active window raise their events.
    host->events.clear();
    host->Second().SetFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(host->events, (std::vector<std::string>{"first lost", "second got"}));
    host->Close();
    QCoreApplication::processEvents();
  }
}

}  // namespace
