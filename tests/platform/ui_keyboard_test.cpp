// fw::Keyboard and IsContextualClick: the modifier state a key or mouse
// handler sees is the one of the event it handles.
#include <gtest/gtest.h>

#include <vector>

#include "fw/Canvas.h"
#include "fw/FormBuilder.h"
#include "fw/Keyboard.h"
#include "fw/TextField.h"
#include "fw/Window.h"
#include "fw/testing.h"
#include "support/Keys.h"

namespace {

struct Seen {
  bool shift, control, option, contextual;
};

// Both handlers record the state they see into one list, in the order of the events, and the tests
// read it back by position.
class KbWindow : public fw::Window {
 public:
  KbWindow() {
    SetWidth(300);
    SetHeight(200);
    static const fw::ControlSpec kControls[] = {
        {"fld", -1, "TextField", nullptr, 0, 10, 10, 100, 22, "", 0, "", {}},
        {"cnv", -1, "Canvas", nullptr, 0, 10, 50, 100, 100, "", 1, nullptr, {}},
    };
    static const fw::HandlerSpec kHandlers[] = {
        FW_ON(fld, KeyDown, &KbWindow::Key),
        FW_ON(cnv, MouseDown, &KbWindow::Mouse),
    };
    fw::BuildForm(*this, kControls, kHandlers);
  }
  // The state is read inside the handler because it belongs to the event being handled and is gone
  // afterwards. The answer true ends the key here, so Return goes no further.
  bool Key(fw::RectControl&, const fw::String&) {
    seen.push_back({fw::Keyboard::AsyncShiftKey(), fw::Keyboard::AsyncControlKey(),
                    fw::Keyboard::AsyncOptionKey(), fw::IsContextualClick()});
    return true;
  }
  bool Mouse(fw::RectControl&, int, int) {
    seen.push_back({fw::Keyboard::AsyncShiftKey(), fw::Keyboard::AsyncControlKey(),
                    fw::Keyboard::AsyncOptionKey(), fw::IsContextualClick()});
    // False declines the capture, so the press is the only thing a click leaves in the list.
    return false;
  }
  std::vector<Seen> seen;
};

TEST(UiKeyboard, HandlersSeeTheModifiersOfTheirEvent) {
  fw::testing::Enable();
  auto w = fw::New<KbWindow>();
  w->Show();
  fw::testing::ProcessEvents();
  auto& fld = w->Get<fw::TextField>("fld");
  // The three flags are compared one by one, so a modifier that sets a second flag as well would
  // be noticed.
  struct Case {
    int mods;
    bool shift, control, option;
  } cases[] = {
      {fw::testing::Sim::None, false, false, false},
      {fw::testing::Sim::Shift, true, false, false},
      {fw::testing::Sim::Control, false, true, false},
      {fw::testing::Sim::Alt, false, false, true},
      {fw::testing::Sim::Shift | fw::testing::Sim::Control, true, true, false},
  };
  for (const Case& c : cases) {
    w->seen.clear();
    fw::testing::Sim::Key(fld, Keys::Return, c.mods);
    // Exactly one call per key is expected, and the check also guards the index below.
    ASSERT_EQ(w->seen.size(), 1u);
    EXPECT_EQ(w->seen[0].shift, c.shift) << c.mods;
    EXPECT_EQ(w->seen[0].control, c.control) << c.mods;
    EXPECT_EQ(w->seen[0].option, c.option) << c.mods;
    // A key is not a click: even with Control held it does not count as contextual.
    EXPECT_FALSE(w->seen[0].contextual);
    EXPECT_EQ(fw::Keyboard::AsyncCommandKey(), fw::Keyboard::AsyncControlKey());
  }
  // Outside any event nothing is held and no click is contextual.
  EXPECT_FALSE(fw::Keyboard::AsyncShiftKey());
  EXPECT_FALSE(fw::Keyboard::AsyncControlKey());
  EXPECT_FALSE(fw::IsContextualClick());
  w->Close();
}

TEST(UiKeyboard, RightClickIsContextualLeftClickIsNot) {
  fw::testing::Enable();
  auto w = fw::New<KbWindow>();
  w->Show();
  fw::testing::ProcessEvents();
  auto& cnv = w->Get<fw::Canvas>("cnv");
  fw::testing::Sim::Click(cnv, 5, 5, /*right=*/true);
  fw::testing::Sim::Click(cnv, 5, 5, /*right=*/false);
  // Each click adds one entry, so index 0 is the right button and index 1 the left.
  ASSERT_EQ(w->seen.size(), 2u);
  EXPECT_TRUE(w->seen[0].contextual);
  EXPECT_FALSE(w->seen[1].contextual);
  // Asked after the clicks are over: the answer holds for the running event and does not stick to
  // the last right click.
  EXPECT_FALSE(fw::IsContextualClick());
  w->Close();
}

}  // namespace
