// The real modal run (no test seam): ShowModal blocks in a nested event loop
// until the window closes, and a window closed in it stays with its caller
// until control is back in the event loop.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <memory>

#include "fw/Application.h"
#include "fw/Window.h"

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

}  // namespace
