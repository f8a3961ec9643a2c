// Contextual menus: ConstructContextualMenu -> popup -> ContextualMenuAction,
// and when the widget's own (Qt's Cut/Copy/Paste) menu shows instead.
#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <string>
#include <vector>

#include "fw/Canvas.h"
#include "fw/ContainerControl.h"
#include "fw/FormBuilder.h"
#include "fw/Keyboard.h"
#include "fw/Listbox.h"
#include "fw/MenuItem.h"
#include "fw/TextArea.h"
#include "fw/TextField.h"
#include "fw/Window.h"
#include "fw/testing.h"
#include "ui/Control_p.h"
#include "support/ShownWindowTest.h"

namespace {

namespace Sim = fw::testing::Sim;
namespace Expect = fw::testing::Expect;

// A text field subclass that takes the contextual hook, as library controls do.
class OwnMenuField : public fw::TextField {
 public:
  bool Event_ConstructContextualMenu(fw::MenuItem&, int, int) override {
    ++built;
    return false;  // offers nothing, and no slot of its own is bound
  }
  int built = 0;
};

class CtxWindow : public fw::Window {
 public:
  CtxWindow() {
    SetWidth(500);
    SetHeight(400);
    static const fw::ControlSpec kControls[] = {
        {"fld", -1, "TextField", nullptr, 0, 10, 10, 120, 22, "", 0, "Text", {}},
        {"area", -1, "TextArea", nullptr, 0, 10, 40, 120, 80, "", 1, "Area", {}},
        {"cnv", -1, "Canvas", nullptr, 0, 150, 10, 100, 100, "", 2, nullptr, {}},
        {"lst", -1, "Listbox", nullptr, 0, 150, 130, 150, 100, "", 3, nullptr, {}},
        {"box", -1, "ContainerControl", nullptr, 0, 320, 10, 150, 150, "", -1, nullptr, {}},
        {"inner", -1, "TextField", "box", 0, 330, 20, 100, 22, "", 4, "", {{"Enabled", false}}},
        {"plain", -1, "TextField", nullptr, 0, 10, 250, 120, 22, "", 5, "Plain", {}},
        {"plainArea", -1, "TextArea", nullptr, 0, 10, 280, 120, 80, "", 6, "", {}},
    };
    fw::BuildForm(*this, kControls);
    own = fw::New<OwnMenuField>();
    own->SetBounds(150, 250, 100, 22);
    AddControl(own);
  }
  fw::Ref<OwnMenuField> own;
};

// What a bound control saw.
struct Log {
  std::vector<std::string> events;
  int x = -1, y = -1;
  bool contextual = false;
  std::string chosenTag;
};

void Bind(fw::RectControl& c, Log& log, bool result = true) {
  c.ConstructContextualMenu = [&log, result](fw::RectControl& s, fw::MenuItem& base, int x, int y) {
    log.events.push_back("construct " + s.Name().Utf8());
    log.x = x;
    log.y = y;
    log.contextual = fw::IsContextualClick();
    auto add = [&](const char* text, const char* tag) { base.Append(fw::New<fw::MenuItem>(text, tag)); };
    add("Neu", "New");
    add("-", "");
    add("Löschen", "Del");
    return result;
  };
  c.ContextualMenuAction = [&log](fw::RectControl&, fw::MenuItem& item) {
    log.events.push_back("action");
    log.chosenTag = item.Tag().StringValue().Utf8();
    return true;
  };
}

// Closes Qt's own context menu when one popped up; true if there was one.
bool CloseQtMenu() {
  QWidget* p = QApplication::activePopupWidget();
  if (!p) return false;
  bool isMenu = qobject_cast<QMenu*>(p) != nullptr;
  p->close();
  fw::testing::ProcessEvents();
  return isMenu;
}

class ContextMenuTest : public support::ShownWindowTest<CtxWindow> {
 protected:
  void SetUp() override {
    ShownWindowTest::SetUp();
    Expect::ClearDialogs();
  }
  void TearDown() override {
    CloseQtMenu();
    EXPECT_EQ(Expect::PendingDialogs(), 0);
    Expect::ClearDialogs();
    ShownWindowTest::TearDown();
  }
  fw::RectControl& C(const char* name) { return *w->FindControl(name); }
};

TEST_F(ContextMenuTest, RightClickBuildsPopsUpAndActsOnEveryKind) {
  for (const char* name : {"fld", "area", "cnv", "lst", "box"}) {
    SCOPED_TRACE(name);
    Log log;
    fw::RectControl& c = C(name);
    Bind(c, log);
    const size_t before = fw::testing::Recorded::PopUps().size();
    Expect::PopUp("Löschen");
    Sim::ContextClick(c, 7, 9);
    EXPECT_EQ(log.events, (std::vector<std::string>{std::string("construct ") + name, "action"}));
    EXPECT_EQ(log.x, 7);
    EXPECT_EQ(log.y, 9);
    EXPECT_TRUE(log.contextual);
    EXPECT_EQ(log.chosenTag, "Del");
    // Our menu, with the items the handler added, and not Qt's next to it.
    ASSERT_EQ(fw::testing::Recorded::PopUps().size(), before + 1);
    const auto& items = fw::testing::Recorded::PopUps().back();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].path.Utf8(), "Neu");
    EXPECT_FALSE(items[0].separator);
    EXPECT_EQ(items[1].path.Utf8(), "-");  // the separator, recorded in its place
    EXPECT_TRUE(items[1].separator);
    EXPECT_FALSE(items[1].enabled);
    EXPECT_EQ(items[2].path.Utf8(), "Löschen");
    EXPECT_FALSE(CloseQtMenu());
    EXPECT_FALSE(fw::IsContextualClick());
  }
}

TEST_F(ContextMenuTest, TextControlsWithoutAHandlerKeepQtsStandardMenu) {
  for (const char* name : {"plain", "plainArea"}) {
    SCOPED_TRACE(name);
    Sim::ContextClick(C(name), 5, 5);
    EXPECT_TRUE(CloseQtMenu());
  }
  EXPECT_TRUE(fw::testing::Recorded::PopUps().empty());
  // A canvas has no menu of its own: nothing at all.
  Sim::ContextClick(C("cnv"), 5, 5);
  EXPECT_FALSE(CloseQtMenu());
}

TEST_F(ContextMenuTest, ABoundHandlerThatOffersNothingShowsNoMenuAtAll) {
  // Bound, adds nothing, answers false (a locked field offers no menu): not
  // even Qt's. A subclass that takes the hook counts as bound.
  int calls = 0;
  C("fld").ConstructContextualMenu = [&](fw::RectControl&, fw::MenuItem&, int, int) {
    ++calls;
    return false;
  };
  Sim::ContextClick(C("fld"), 5, 5);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(CloseQtMenu());
  Sim::ContextClick(*w->own, 5, 5);
  EXPECT_EQ(w->own->built, 1);
  EXPECT_FALSE(CloseQtMenu());
  EXPECT_TRUE(fw::testing::Recorded::PopUps().empty());  // no expectation was needed
}

TEST_F(ContextMenuTest, ItemsAddedShowTheMenuWhateverTheAnswer) {
  // A handler that fills the menu but answers false still gets its menu.
  Log log;
  Bind(C("cnv"), log, /*result=*/false);
  Expect::PopUp("Neu");
  Sim::ContextClick(C("cnv"), 1, 1);
  EXPECT_EQ(log.chosenTag, "New");
}

TEST_F(ContextMenuTest, DismissedMenuRaisesNoActionAndUnhandledActionRunsTheItem) {
  Log log;
  Bind(C("cnv"), log);
  Expect::DismissPopUp();
  Sim::ContextClick(C("cnv"), 1, 1);
  EXPECT_EQ(log.events, (std::vector<std::string>{"construct cnv"}));

  // ContextualMenuAction false: the chosen item's own Action runs.
  int itemActions = 0;
  C("cnv").ConstructContextualMenu = [&](fw::RectControl&, fw::MenuItem& base, int, int) {
    auto item = fw::New<fw::MenuItem>("Kopieren");
    item->Action = [&](fw::MenuItem&) {
      ++itemActions;
      return true;
    };
    base.Append(item);
    return true;
  };
  for (bool handled : {true, false}) {
    C("cnv").ContextualMenuAction = [handled](fw::RectControl&, fw::MenuItem&) { return handled; };
    Expect::PopUp("Kopieren");
    Sim::ContextClick(C("cnv"), 1, 1);
  }
  EXPECT_EQ(itemActions, 1);
}

TEST_F(ContextMenuTest, ControlClickIsContextualToo) {
  Log log;
  Bind(C("fld"), log);
  std::vector<bool> downs;
  C("fld").MouseDown = [&](fw::RectControl&, int, int) {
    downs.push_back(fw::IsContextualClick());
    return false;
  };
  Expect::PopUp("Neu");
  Sim::Click(C("fld"), 4, 6, false, Sim::Control);
  EXPECT_EQ(downs, (std::vector<bool>{true}));  // MouseDown first
  EXPECT_EQ(log.events, (std::vector<std::string>{"construct fld", "action"}));
  EXPECT_EQ(log.x, 4);
  // A plain left click is not.
  Sim::Click(C("fld"), 4, 6);
  EXPECT_EQ(log.events.size(), 2u);
  // Ctrl-click on a field without a handler: no menu, the press goes on to
  // the widget (the caret moves to the click).
  auto& plain = static_cast<fw::TextField&>(C("plain"));
  plain.SetSelStart(0);
  Sim::Click(plain, 100, 6, false, Sim::Control);
  EXPECT_FALSE(CloseQtMenu());
  EXPECT_EQ(plain.SelStart(), 5);
  EXPECT_EQ(fw::testing::Recorded::PopUps().size(), 1u);
}

TEST_F(ContextMenuTest, MouseDownThatTakesTheContextualPressStopsBothMenus) {
  // A library field shows its own menu from MouseDown and answers true.
  Log log;
  Bind(C("cnv"), log);
  int downs = 0, drags = 0;
  C("cnv").MouseDown = [&](fw::RectControl&, int, int) {
    ++downs;
    return fw::IsContextualClick();
  };
  C("cnv").MouseDrag = [&](fw::RectControl&, int, int) { ++drags; };
  Sim::ContextClick(C("cnv"), 3, 3);
  EXPECT_EQ(downs, 1);
  EXPECT_TRUE(log.events.empty());
  EXPECT_FALSE(CloseQtMenu());
  // The same for a text field: Qt's menu must not follow ours.
  C("plain").MouseDown = [](fw::RectControl&, int, int) { return fw::IsContextualClick(); };
  Sim::ContextClick(C("plain"), 3, 3);
  EXPECT_FALSE(CloseQtMenu());
}

TEST_F(ContextMenuTest, ACaptureWhoseReleaseAPopupAteEndsWithTheNextPlainMove) {
  // A press captured by MouseDown that opens a popup loses its release to the
  // popup; the next move with no button held must not be a drag.
  int drags = 0, moves = 0, ups = 0;
  auto& cnv = C("cnv");
  cnv.MouseDown = [](fw::RectControl&, int, int) { return true; };
  cnv.MouseDrag = [&](fw::RectControl&, int, int) { ++drags; };
  cnv.MouseMove = [&](fw::RectControl&, int, int) { ++moves; };
  cnv.MouseUp = [&](fw::RectControl&, int, int) { ++ups; };
  QWidget* wid = cnv.Internals().widget.data();
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), wid->mapToGlobal(QPointF(5, 5)),
                    Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(wid, &press);  // no release follows
  Sim::Move(cnv, 10, 10);
  EXPECT_EQ(drags, 0);
  EXPECT_EQ(moves, 1);
  Sim::Drag(cnv, 5, 5, 20, 20);  // a real drag still drags
  EXPECT_EQ(drags, 2);
  EXPECT_EQ(ups, 1);
}

TEST_F(ContextMenuTest, ADisabledControlsClickGoesToItsEnabledContainer) {
  Log box, inner;
  Bind(C("box"), box);
  Bind(C("inner"), inner);
  Expect::PopUp("Neu");
  Sim::ContextClick(C("inner"), 2, 3);
  EXPECT_TRUE(inner.events.empty());
  EXPECT_EQ(box.events, (std::vector<std::string>{"construct box", "action"}));
  EXPECT_EQ(box.x, 12);  // container-local
  EXPECT_EQ(box.y, 13);
}

TEST_F(ContextMenuTest, TheMenuKeyOpensTheFocusedControlsMenu) {
  // Qt makes a keyboard context menu event of the menu key (or Shift+F10).
  Log log;
  Bind(C("fld"), log);
  C("fld").SetFocus();
  QWidget* wid = C("fld").Internals().widget.data();
  QContextMenuEvent ev(QContextMenuEvent::Keyboard, QPoint(11, 12), wid->mapToGlobal(QPoint(11, 12)));
  Expect::PopUp("Neu");
  QApplication::sendEvent(wid, &ev);
  fw::testing::RethrowUnhandled();
  EXPECT_EQ(log.events, (std::vector<std::string>{"construct fld", "action"}));
  EXPECT_EQ(log.x, 11);
  EXPECT_EQ(log.y, 12);
  EXPECT_TRUE(log.contextual);
  EXPECT_FALSE(CloseQtMenu());
}

TEST_F(ContextMenuTest, AnUnexpectedMenuFailsTheSimulation) {
  Log log;
  Bind(C("cnv"), log);
  EXPECT_THROW(Sim::ContextClick(C("cnv"), 1, 1), fw::testing::UnexpectedModal);
  EXPECT_EQ(log.events, (std::vector<std::string>{"construct cnv"}));
}

}  // namespace
