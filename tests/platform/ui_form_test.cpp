// Form builder: creation order and events, anchors, errors, control sets, speed.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <type_traits>
#include <vector>

#include "draw/Picture_p.h"
#include "fw/Canvas.h"
#include "fw/ComboBox.h"
#include "fw/ContainerControl.h"
#include "fw/FormBuilder.h"
#include "fw/Label.h"
#include "fw/MenuBar.h"
#include "fw/PagePanel.h"
#include "fw/PushButton.h"
#include "fw/TabPanel.h"
#include "fw/TextField.h"
#include "fw/Window.h"
#include "fw/testing.h"
#include "ui/Control_p.h"

#include <QCoreApplication>
#include <QAbstractButton>
#include <QAbstractSlider>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTabWidget>

namespace {

std::vector<std::string> g_log;

// A program container with its own table, registered as a kind.
class InfoPanel : public fw::ContainerControl {
 public:
  InfoPanel() {
    SetDesignSize(200, 100);
    static const fw::ControlSpec kControls[] = {
        {"lblInner", -1, "Label", nullptr, 0, 10, 10, 180, 20, "LR", -1, "inner", {}},
    };
    static const fw::HandlerSpec kHandlers[] = {
        FW_ON(lblInner, Open, &InfoPanel::Opened),
    };
    fw::BuildForm(*this, kControls, kHandlers);
  }
  void Opened(fw::RectControl& c) { g_log.push_back(c.Name().Utf8()); }
};

class OrderWindow : public fw::Window {
 public:
  OrderWindow() {
    SetWidth(400);
    SetHeight(300);
    static const fw::ControlSpec kControls[] = {
        {"lblA", -1, "Label", nullptr, 0, 10, 10, 100, 20, "LT", -1, "A", {}},
        {"pnl", -1, "InfoPanel", nullptr, 0, 10, 40, 200, 100, "LT", 1, nullptr, {}},
        {"tabs", -1, "TabPanel", nullptr, 0, 220, 40, 170, 200, "LT", 2, "One\tTwo", {{"Value", 1}}},
        {"btnOnPage", -1, "PushButton", "tabs", 2, 230, 80, 80, 22, "LT", 0, "Go", {}},
    };
    static const fw::HandlerSpec kHandlers[] = {
        FW_ON(lblA, Open, &OrderWindow::Opened),
        FW_ON(pnl, Open, &OrderWindow::Opened),
        FW_ON(tabs, Open, &OrderWindow::Opened),
        FW_ON(tabs, Change, &OrderWindow::TabsChange),
        FW_ON(btnOnPage, Open, &OrderWindow::Opened),
        FW_ON_SELF(Open, &OrderWindow::WindowOpen),
    };
    fw::BuildForm(*this, kControls, kHandlers);
  }
  void Opened(fw::RectControl& c) { g_log.push_back(c.Name().Utf8()); }
  void TabsChange(fw::TabPanel&) { g_log.push_back("tabs.Change"); }
  void WindowOpen(OrderWindow& w) {
    g_log.push_back("window");
    seenControls = w.ControlCount();
  }
  int seenControls = -1;
};

class FormTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    fw::testing::Enable();
    fw::RegisterKind<InfoPanel>("InfoPanel");
  }
  void SetUp() override { g_log.clear(); }
};

// A table is data the program is built with: its values are constants, so
// nothing of it is made when the program starts or freed when it ends, and
// each gives the value of its kind.
TEST(FormTable, PropertyValuesAreConstantsOfTheirKind) {
  static constexpr fw::Prop kProps[] = {
      {"Visible", false}, {"RowHeight", 35}, {"TextSize", 11.5}, {"TextFont", "System"},
      {"BackColor", fw::Color::RGB(1, 2, 3)}, {"HelpTag", nullptr},
  };
  static_assert(std::is_trivially_destructible_v<fw::Prop>);
  struct Want {
    fw::Variant::Kind kind;
    const char* text;
  };
  const Want wants[] = {{fw::Variant::Kind::Boolean, "False"}, {fw::Variant::Kind::Int32, "35"},
                        {fw::Variant::Kind::Double, "11.5"},   {fw::Variant::Kind::String, "System"},
                        {fw::Variant::Kind::Color, nullptr},   {fw::Variant::Kind::String, ""}};
  for (std::size_t i = 0; i < std::size(kProps); ++i) {
    const fw::Variant v = kProps[i].value;
    EXPECT_EQ(v.Type(), wants[i].kind) << kProps[i].name;
    if (wants[i].text) {
      EXPECT_EQ(v.StringValue(), fw::String(wants[i].text)) << kProps[i].name;
    }
  }
  EXPECT_EQ(fw::Variant(kProps[4].value).ColorValue(), fw::Color::RGB(1, 2, 3));
}

TEST_F(FormTest, OpenEventsChildrenFirstThenWindowAndNoEventsFromInitialValues) {
  auto w = fw::New<OrderWindow>();
  // Creation order, children before their container, then the window.
  EXPECT_EQ(g_log, (std::vector<std::string>{"lblA", "lblInner", "pnl", "btnOnPage", "tabs", "window"}));
  EXPECT_EQ(w->seenControls, 5);  // all controls exist when the window opens
  // Flat list in creation order, nested ones included.
  std::vector<std::string> names;
  for (int i = 0; i < w->ControlCount(); ++i) names.push_back(w->Control(i).Name().Utf8());
  EXPECT_EQ(names, (std::vector<std::string>{"lblA", "pnl", "lblInner", "tabs", "btnOnPage"}));
  // Form coordinates became parent-relative; the page sets TabPanelIndex.
  auto& btn = w->Get<fw::PushButton>("btnOnPage");
  EXPECT_EQ(btn.Left(), 10);
  EXPECT_EQ(btn.Top(), 40);
  EXPECT_EQ(btn.TabPanelIndex(), 2);
  EXPECT_EQ(w->Get<fw::TabPanel>("tabs").Value(), 1);
  // A change by code raises Change synchronously, once, only on a real change.
  g_log.clear();
  w->Get<fw::TabPanel>("tabs").SetValue(1);
  EXPECT_TRUE(g_log.empty());
  w->Get<fw::TabPanel>("tabs").SetValue(0);
  EXPECT_EQ(g_log, std::vector<std::string>{"tabs.Change"});
  // Re-entrant: a handler changing the value again raises a nested Change.
  auto& tabs = w->Get<fw::TabPanel>("tabs");
  std::vector<int> seen;
  tabs.Change = [&](fw::TabPanel& t) {
    seen.push_back(t.Value());
    if (t.Value() == 1) t.SetValue(0);
  };
  tabs.SetValue(1);
  EXPECT_EQ(seen, (std::vector<int>{1, 0}));
  EXPECT_EQ(tabs.Value(), 0);
  EXPECT_FALSE(btn.IsShown());  // its page is not the current one
  EXPECT_THROW(w->Get<fw::Label>("btnOnPage"), fw::IllegalCastException);
  EXPECT_THROW(w->Get<fw::Label>("nothing"), fw::KeyNotFoundException);
  w->Close();
}

TEST_F(FormTest, CloseOrderCancelCloseThenWindowThenControls) {
  auto w = fw::New<OrderWindow>();
  bool refuse = true;
  w->CancelClose = [&](fw::Window&, bool quitting) {
    g_log.push_back(quitting ? "cancel(quit)" : "cancel");
    return refuse;
  };
  w->Close = [&](fw::Window&) { g_log.push_back("window.Close"); };
  w->Get<fw::Label>("lblA").Close = [&](fw::RectControl& c) { g_log.push_back(c.Name().Utf8() + ".Close"); };
  g_log.clear();
  w->Close();
  EXPECT_FALSE(w->IsClosed());
  refuse = false;
  w->Close();
  EXPECT_TRUE(w->IsClosed());
  EXPECT_EQ(g_log, (std::vector<std::string>{"cancel", "cancel", "window.Close", "lblA.Close"}));
  // A closed window's controls keep their state; visual calls do nothing.
  auto& lbl = w->Get<fw::Label>("lblA");
  lbl.SetText("still here");
  lbl.SetFocus();
  EXPECT_EQ(lbl.Text().Utf8(), "still here");
  w->Show();
  EXPECT_FALSE(w->IsOpen());
}

// ---- anchors ----------------------------------------------------------------------------

struct AnchorCase {
  const char* name;
  int left, top, width, height;  // after the window grows by 100 x 50
};

class AnchorWindow : public fw::Window {
 public:
  AnchorWindow() {
    SetWidth(400);
    SetHeight(300);
    static const fw::ControlSpec kControls[] = {
        {"stretch", -1, "Label", nullptr, 0, 10, 10, 380, 20, "LR", -1, "", {}},
        {"right", -1, "PushButton", nullptr, 0, 300, 40, 80, 20, "R", 0, "", {}},
        {"none", -1, "Label", nullptr, 0, 50, 70, 60, 20, "", -1, "", {}},
        {"leftTop", -1, "Label", nullptr, 0, 50, 95, 60, 20, "LT", -1, "", {}},
        {"bottom", -1, "Label", nullptr, 0, 10, 270, 60, 20, "LB", -1, "", {}},
        {"tall", -1, "Label", nullptr, 0, 120, 70, 60, 200, "TB", -1, "", {}},
        {"pnl", -1, "ContainerControl", nullptr, 0, 10, 100, 100, 150, "LTRB", -1, nullptr, {}},
        {"inner", -1, "Label", "pnl", 0, 20, 110, 80, 20, "LR", -1, "", {}},
        {"innerRight", -1, "Label", "pnl", 0, 60, 140, 40, 20, "RB", -1, "", {}},
    };
    fw::BuildForm(*this, kControls);
  }
};

TEST_F(FormTest, AnchorsFollowParentResizeAndCascade) {
  auto w = fw::New<AnchorWindow>();
  w->SetWidth(500);
  w->SetHeight(350);
  const AnchorCase cases[] = {
      {"stretch", 10, 10, 480, 20},    // L+R stretches
      {"right", 400, 40, 80, 20},      // R alone moves
      {"none", 50, 70, 60, 20},        // neither edge: stays
      {"leftTop", 50, 95, 60, 20},
      {"bottom", 10, 320, 60, 20},     // B alone moves down
      {"tall", 120, 70, 60, 250},      // T+B stretches
      {"pnl", 10, 100, 200, 200},
      {"inner", 10, 10, 180, 20},      // parent-relative, stretched with pnl
      {"innerRight", 150, 90, 40, 20}, // moves with pnl's right and bottom edges
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fw::RectControl* r = w->FindControl(c.name);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->Left(), c.left);
    EXPECT_EQ(r->Top(), c.top);
    EXPECT_EQ(r->Width(), c.width);
    EXPECT_EQ(r->Height(), c.height);
  }
  // Code resizing a parent cascades too; moving a child by code re-measures.
  auto& pnl = *w->FindControl("pnl");
  pnl.SetWidth(120);
  EXPECT_EQ(w->FindControl("inner")->Width(), 100);
  EXPECT_EQ(w->FindControl("innerRight")->Left(), 70);
  w->FindControl("inner")->SetWidth(50);  // now 60 from the right edge
  pnl.SetWidth(220);
  EXPECT_EQ(w->FindControl("inner")->Width(), 150);
  // Native geometry follows the state.
  w->Show();
  fw::testing::ProcessEvents();
  EXPECT_EQ(w->FindControl("right")->Left(), 400);
  w->Close();
}

TEST_F(FormTest, EmbeddedContainerStretchesToItsPlace) {
  auto w = fw::New<fw::Window>();
  w->SetWidth(400);
  w->SetHeight(300);
  fw::BuildForm(*w, {});
  auto panel = fw::New<InfoPanel>();
  g_log.clear();
  panel->EmbedWithin(*w, 5, 5, 300, -1);
  EXPECT_EQ(g_log, std::vector<std::string>{"lblInner"});
  EXPECT_EQ(panel->Height(), 100);  // design height
  EXPECT_EQ(panel->Get<fw::Label>("lblInner").Width(), 280);
  EXPECT_EQ(w->ControlCount(), 2);
  // The container's own list: Control(i) one by one, or all at once.
  const std::vector<fw::RectControl*> all = panel->AllControls();
  ASSERT_EQ(static_cast<int>(all.size()), panel->ControlCount());
  for (int i = 0; i < panel->ControlCount(); ++i) EXPECT_EQ(all[static_cast<size_t>(i)], &panel->Control(i));
  w->Close();
}

// A container finds its controls (at any depth) by name in any case, the
// first in creation order unless an index is given, under the name they have
// now.
TEST_F(FormTest, AContainerFindsItsControlsByNameInAnyCase) {
  auto box = fw::New<fw::ContainerControl>();
  static const fw::ControlSpec kControls[] = {
      {"grpÄußeres", -1, "ContainerControl", nullptr, 0, 0, 0, 200, 100, "", -1, nullptr, {}},
      {"txtÖl", 0, "TextField", "grpÄußeres", 0, 10, 10, 80, 22, "", -1, nullptr, {}},
      {"txtÖl", 1, "TextField", "grpÄußeres", 0, 10, 40, 80, 22, "", -1, nullptr, {}},
      {"txtOl", -1, "TextField", nullptr, 0, 10, 70, 80, 22, "", -1, nullptr, {}},
  };
  fw::BuildForm(*box, kControls);
  fw::RectControl* inner = box->FindControl("GRPÄUSSERES");
  EXPECT_EQ(inner, nullptr);  // simple folding: ß is not "ss"
  inner = box->FindControl("GRPÄUßERES");
  ASSERT_NE(inner, nullptr);
  EXPECT_EQ(box->FindControl("TXTöL")->Top(), 10);
  EXPECT_EQ(box->FindControl("TXTöL")->Parent(), inner);
  EXPECT_EQ(box->FindControl("txtöl", 1)->Top(), 40);
  EXPECT_EQ(box->FindControl("txtöl", 2), nullptr);
  EXPECT_EQ(box->FindControl("TXTOL")->Top(), 70);
  fw::RectControl* renamed = box->FindControl("txtOl");
  renamed->SetName("txtBetrag");
  EXPECT_EQ(box->FindControl("txtOl"), nullptr);
  EXPECT_EQ(box->FindControl("TxtBetrag"), renamed);
}

// ---- errors -------------------------------------------------------------------------------

class ErrWindow : public fw::Window {
 public:
  void Clicked(fw::PushButton&) {}
  void LabelDown(fw::Label&, const fw::String&) {}
};

TEST_F(FormTest, TableErrorsAreBuildErrors) {
  struct Case {
    const char* what;
    std::vector<fw::ControlSpec> rows;
    std::vector<fw::HandlerSpec> handlers;
    const char* mention;
  };
  // A row's property list lives as long as the table the row is written in,
  // not as the vector copies below: the row with a property is a table.
  static const fw::ControlSpec kColour[] = {
      {"lbl", -1, "Label", nullptr, 0, 0, 0, 10, 10, "", -1, "", {{"Colour", 1}}}};
  const std::vector<Case> cases = {
      {"unknown property", {kColour[0]}, {}, "Colour"},
      {"unknown kind", {{"x", -1, "Gizmo", nullptr, 0, 0, 0, 10, 10, "", -1, nullptr, {}}}, {}, "Gizmo"},
      {"unknown parent", {{"lbl", -1, "Label", "pnlNone", 0, 0, 0, 10, 10, "", -1, "", {}}}, {}, "pnlNone"},
      {"text on a textless kind", {{"c", -1, "ContainerControl", nullptr, 0, 0, 0, 10, 10, "", -1, "x", {}}}, {}, "\"c\""},
      {"handler for an unknown control",
       {{"btn", -1, "PushButton", nullptr, 0, 0, 0, 10, 10, "", 0, "", {}}},
       {FW_ON(btnGone, Action, &ErrWindow::Clicked)},
       "btnGone"},
      {"handler sender of another kind",
       {{"btn", -1, "Label", nullptr, 0, 0, 0, 10, 10, "", 0, "", {}}},
       {FW_ON(btn, Action, &ErrWindow::Clicked)},
       "btn.Action"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto w = fw::New<ErrWindow>();
    try {
      fw::BuildForm(*w, c.rows, c.handlers);
      ADD_FAILURE() << "no build error";
    } catch (const fw::FormBuildError& e) {
      EXPECT_NE(std::string(e.what()).find(c.mention), std::string::npos) << e.what();
    }
    w->Close();
  }
}

// Kind and property names in a table ignore case, whichever letters differ,
// for the base's properties and a kind's own; so do the lock letters.
TEST_F(FormTest, KindAndPropertyNamesInAnyCaseSetTheirProperty) {
  static const fw::ControlSpec kControls[] = {
      {"txt", -1, "textfield", nullptr, 0, 10, 10, 100, 22, "rB", 0, "",
       {{"visible", false}, {"HELPTAG", "Hilfe"}, {"dataField", "Nummer"}, {"tEXTsIZE", 13.0}, {"limittext", 8},
        {"READONLY", true}, {"bOrDeR", false}}},
      {"lbl", -1, "LABEL", nullptr, 0, 10, 40, 100, 22, "", -1, "x", {{"ENABLED", false}, {"bold", true}, {"mULTILINE", true}}},
  };
  auto w = fw::New<fw::Window>();
  fw::BuildForm(*w, kControls, {}, false);
  auto& t = w->Get<fw::TextField>("txt");
  EXPECT_FALSE(t.Visible());
  EXPECT_EQ(t.HelpTag().Utf8(), "Hilfe");
  EXPECT_EQ(t.DataField().Utf8(), "Nummer");
  EXPECT_EQ(t.TextSize(), 13.0);
  EXPECT_EQ(t.LimitText(), 8);
  EXPECT_TRUE(t.ReadOnly());
  EXPECT_FALSE(t.HasBorder());
  EXPECT_EQ(std::vector<bool>({t.LockLeft(), t.LockTop(), t.LockRight(), t.LockBottom()}),
            std::vector<bool>({false, false, true, true}));
  t.SetLocks("tl?");
  EXPECT_EQ(std::vector<bool>({t.LockLeft(), t.LockTop(), t.LockRight(), t.LockBottom()}),
            std::vector<bool>({true, true, false, false}));
  auto& l = w->Get<fw::Label>("lbl");
  EXPECT_FALSE(l.Enabled());
  EXPECT_TRUE(l.Bold());
  EXPECT_TRUE(l.Multiline());
  EXPECT_EQ(l.Text().Utf8(), "x");
  w->Close();
}

// ---- control sets ------------------------------------------------------------------------------

class SetWindow : public fw::Window {
 public:
  SetWindow() {
    static const fw::ControlSpec kControls[] = {
        {"btnDelete", 0, "PushButton", nullptr, 0, 0, 0, 50, 20, "", 0, "x", {}},
        {"btnDelete", 1, "PushButton", nullptr, 0, 0, 30, 50, 20, "", 1, "x", {}},
        {"btnDelete", 2, "PushButton", nullptr, 0, 0, 60, 50, 20, "", 2, "x", {}},
    };
    static const fw::HandlerSpec kHandlers[] = {FW_ON(btnDelete, Action, &SetWindow::Delete)};
    fw::BuildForm(*this, kControls, kHandlers);
  }
  fw::PushButton& btnDelete(int i) { return Get<fw::PushButton>("btnDelete", i); }
  void Delete(fw::PushButton& b) { pushed.push_back(b.Index()); }
  std::vector<int> pushed;
};

TEST_F(FormTest, ControlSetSharesOneHandlerAndListsEveryMember) {
  auto w = fw::New<SetWindow>();
  EXPECT_EQ(w->ControlCount(), 3);
  EXPECT_EQ(w->ControlIndexInWindow("BTNDELETE"), 3);
  EXPECT_EQ(w->FindControl("btndelete", 2)->Top(), 60);
  EXPECT_EQ(w->FindControl("btnDelete", 7), nullptr);
  w->btnDelete(2).Push();
  w->btnDelete(0).Push();
  EXPECT_EQ(w->pushed, (std::vector<int>{2, 0}));
  w->Close();
}

// A container that builds its table in steps and binds its handlers last,
// in a table of their own: each handler reaches every control of that name
// in any case, at any depth and from any step; a name no control has is an
// error.
class StepPanel : public fw::ContainerControl {
 public:
  void Build(std::span<const fw::HandlerSpec> handlers) {
    static const fw::ControlSpec kFirst[] = {
        {"grpBox", -1, "GroupBox", nullptr, 0, 0, 0, 200, 100, "", 0, "Box", {}},
        {"btnPick", 0, "PushButton", "grpBox", 0, 10, 10, 50, 20, "", 1, "a", {}},
        {"lblNote", -1, "Label", nullptr, 0, 0, 110, 50, 20, "", -1, "n", {}},
    };
    static const fw::ControlSpec kSecond[] = {
        {"btnPick", 1, "PushButton", nullptr, 0, 60, 110, 50, 20, "", 2, "b", {}},
        {"BTNPICK", 2, "PushButton", "GRPBOX", 0, 70, 10, 50, 20, "", 3, "c", {}},
    };
    fw::BuildForm(*this, kFirst);
    fw::BuildForm(*this, kSecond);
    fw::BuildForm(*this, std::span<const fw::ControlSpec>(), handlers);
  }
  void Pick(fw::PushButton& b) { picked.push_back(b.Index()); }
  std::vector<int> picked;
};

TEST_F(FormTest, HandlersOfAContainerReachEveryControlOfTheirNameFromEveryStep) {
  static const fw::HandlerSpec kHandlers[] = {FW_ON(btnpick, Action, &StepPanel::Pick)};
  auto p = fw::New<StepPanel>();
  p->Build(kHandlers);
  for (int i : {2, 0, 1}) p->Get<fw::PushButton>("btnPick", i).Push();
  EXPECT_EQ(p->picked, (std::vector<int>{2, 0, 1}));

  static const fw::HandlerSpec kUnknown[] = {FW_ON(btnPick, Action, &StepPanel::Pick),
                                             FW_ON(btnGone, Action, &StepPanel::Pick)};
  auto q = fw::New<StepPanel>();
  try {
    q->Build(kUnknown);
    ADD_FAILURE() << "no build error";
  } catch (const fw::FormBuildError& e) {
    EXPECT_NE(std::string(e.what()).find("btnGone"), std::string::npos) << e.what();
  }
}

TEST_F(FormTest, FourHundredControlsBuildQuickly) {
  auto t0 = std::chrono::steady_clock::now();
  fw::Ref<fw::Window> w = fw::testing::BuildSampleWindow(400);
  double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  EXPECT_EQ(w->ControlCount(), 402);
  RecordProperty("build_ms", std::to_string(ms));
  EXPECT_LT(ms, 2000.0);
  w->Close();
}

// ---- widgets Qt still holds ---------------------------------------------------------------------

TEST_F(FormTest, WidgetsLeftAfterTheirWindowNeverReachTheirControls) {
  static const fw::ControlSpec kControls[] = {
      {"btn", -1, "PushButton", nullptr, 0, 10, 10, 80, 22, "", 0, "Go", {}},
      {"chk", -1, "CheckBox", nullptr, 0, 10, 40, 80, 22, "", 1, "Check", {}},
      {"rad", -1, "RadioButton", nullptr, 0, 10, 70, 80, 22, "", 2, "Radio", {}},
      {"bev", -1, "BevelButton", nullptr, 0, 10, 100, 80, 22, "", 3, "Bevel", {}},
      {"pop", -1, "PopupMenu", nullptr, 0, 100, 10, 100, 22, "", 4, nullptr, {{"InitialValue", "A\nB"}}},
      {"cbo", -1, "ComboBox", nullptr, 0, 100, 40, 100, 22, "", 5, nullptr, {{"InitialValue", "Bonn\nBremen"}}},
      {"fld", -1, "TextField", nullptr, 0, 100, 70, 100, 22, "", 6, "", {}},
      {"area", -1, "TextArea", nullptr, 0, 100, 100, 100, 60, "", 7, "", {}},
      {"sld", -1, "Slider", nullptr, 0, 210, 10, 100, 22, "", 8, nullptr, {{"Maximum", 10}}},
      {"arr", -1, "UpDownArrows", nullptr, 0, 210, 40, 13, 23, "", 9, nullptr, {}},
      {"tabs", -1, "TabPanel", nullptr, 0, 210, 70, 150, 100, "", 10, "One\tTwo", {}},
  };
  auto w = fw::New<fw::Window>();
  fw::BuildForm(*w, kControls);
  int raised = 0;
  w->Get<fw::PushButton>("btn").Action = [&](fw::PushButton&) { ++raised; };
  w->Get<fw::TabPanel>("tabs").Change = [&](fw::TabPanel&) { ++raised; };
  w->Show();
  fw::testing::ProcessEvents();
  std::vector<QPointer<QWidget>> natives;
  for (QWidget* q : fw::detail::NativeWindow(*w)->findChildren<QWidget*>()) natives.emplace_back(q);

  // The window closes and goes with its controls; Qt deletes the widgets at
  // the next event pass. Until then their signals reach nothing.
  std::weak_ptr<fw::Window> gone = w.Shared();
  w->Close();
  w = nullptr;
  // The layer lets the window go from the event loop; only that call is
  // delivered here, not Qt's deferred deletes of its widgets.
  QCoreApplication::sendPostedEvents(QCoreApplication::instance(), QEvent::MetaCall);
  ASSERT_TRUE(gone.expired());
  for (const QPointer<QWidget>& q : natives) {
    if (!q) continue;
    if (auto* b = qobject_cast<QAbstractButton*>(q)) b->click();
    if (auto* c = qobject_cast<QComboBox*>(q)) c->setCurrentIndex(c->count() - 1);
    if (auto* e = qobject_cast<QLineEdit*>(q)) {
      e->setText("typed");
      emit e->textEdited("typed");
      e->setSelection(0, 2);
    }
    if (auto* a = qobject_cast<QPlainTextEdit*>(q)) a->setPlainText("typed");
    if (auto* s = qobject_cast<QAbstractSlider*>(q)) s->setValue(s->maximum());
    if (auto* t = qobject_cast<QTabWidget*>(q)) t->setCurrentIndex(1);
  }
  EXPECT_EQ(raised, 0);
  fw::testing::ProcessEvents();
  for (const QPointer<QWidget>& q : natives) EXPECT_FALSE(q);
}

// A page's widgets are made when the page first shows: its controls exist,
// are opened and keep what is set meanwhile; a late widget stands in the
// stacking order its control's creation gives it.
TEST_F(FormTest, APageGetsItsWidgetsWhenItFirstShows) {
  static const fw::ControlSpec kControls[] = {
      {"pages", -1, "PagePanel", nullptr, 0, 10, 10, 300, 200, "", -1, nullptr, {{"PanelCount", 2}}},
      {"onSecond", -1, "PushButton", "pages", 2, 20, 20, 100, 22, "", 0, "Go", {}},
      {"onAll", -1, "Label", "pages", 0, 20, 20, 100, 22, "", -1, "over", {}},
  };
  auto w = fw::New<fw::Window>();
  fw::BuildForm(*w, kControls);
  auto& pages = w->Get<fw::PagePanel>("pages");
  auto& btn = w->Get<fw::PushButton>("onSecond");
  auto& label = w->Get<fw::Label>("onAll");
  w->Show();
  fw::testing::ProcessEvents();
  EXPECT_EQ(btn.Internals().widget.data(), nullptr);
  ASSERT_NE(label.Internals().widget.data(), nullptr);
  btn.SetCaption("Los");
  pages.SetValue(1);
  QWidget* q = btn.Internals().widget.data();
  ASSERT_NE(q, nullptr);
  EXPECT_TRUE(q->isVisible());
  EXPECT_TRUE(btn.IsShown());
  EXPECT_EQ(static_cast<QAbstractButton*>(q)->text(), QString("Los"));
  EXPECT_EQ(q->geometry(), QRect(10, 10, 100, 22));
  const QObjectList& stack = q->parentWidget()->children();
  EXPECT_LT(stack.indexOf(q), stack.indexOf(label.Internals().widget.data()));
  pages.SetValue(0);
  EXPECT_FALSE(q->isVisible());
  EXPECT_EQ(btn.Internals().widget.data(), q);
  w->Close();
}

// A hidden control, and every control inside a hidden one, gets its widget
// when it first shows, with what was set meanwhile and in its place in the
// stacking order; hidden again, it keeps its widget.
TEST_F(FormTest, AHiddenControlGetsItsWidgetWhenItFirstShows) {
  static const fw::ControlSpec kControls[] = {
      {"box", -1, "ContainerControl", nullptr, 0, 10, 10, 300, 200, "", -1, nullptr, {{"Visible", false}}},
      {"inBox", -1, "TextField", "box", 0, 20, 20, 100, 22, "", 0, "", {}},
      {"cbo", -1, "ComboBox", nullptr, 0, 10, 220, 100, 22, "", 1, nullptr,
       {{"InitialValue", "Bonn\nBremen"}, {"Visible", false}}},
      {"over", -1, "Label", nullptr, 0, 10, 220, 100, 22, "", -1, "over", {}},
  };
  auto w = fw::New<fw::Window>();
  fw::BuildForm(*w, kControls);
  auto& box = w->Get<fw::ContainerControl>("box");
  auto& field = w->Get<fw::TextField>("inBox");
  auto& cbo = w->Get<fw::ComboBox>("cbo");
  w->Show();
  fw::testing::ProcessEvents();
  EXPECT_EQ(box.Internals().widget.data(), nullptr);
  EXPECT_EQ(field.Internals().widget.data(), nullptr);
  EXPECT_EQ(cbo.Internals().widget.data(), nullptr);
  field.SetText("Meran");
  field.SetEnabled(false);
  cbo.SetListIndex(1);
  EXPECT_EQ(cbo.Text(), fw::String("Bremen"));

  box.SetVisible(true);
  auto* edit = qobject_cast<QLineEdit*>(field.Internals().widget.data());
  ASSERT_NE(edit, nullptr);
  EXPECT_TRUE(edit->isVisible());
  EXPECT_EQ(edit->text(), QString("Meran"));
  EXPECT_FALSE(edit->isEnabled());
  EXPECT_TRUE(field.IsShown());

  cbo.SetVisible(true);
  auto* combo = qobject_cast<QComboBox*>(cbo.Internals().widget.data());
  ASSERT_NE(combo, nullptr);
  EXPECT_EQ(combo->count(), 2);
  EXPECT_EQ(combo->currentIndex(), 1);
  const QObjectList& stack = combo->parentWidget()->children();
  EXPECT_LT(stack.indexOf(combo), stack.indexOf(w->Get<fw::Label>("over").Internals().widget.data()));
  cbo.SetVisible(false);
  EXPECT_FALSE(combo->isVisible());
  EXPECT_EQ(cbo.Internals().widget.data(), combo);
  w->Close();
}

// A window's controls and its menu bar get their widgets when the window
// first shows: before, everything set is kept (and Open has run); after, a
// control added gets its widget at once. Whoever takes the native window
// (a dialog's owner, the test seam) gets it complete.
TEST_F(FormTest, AWindowsWidgetsAreMadeWhenItFirstShows) {
  static const fw::ControlSpec kControls[] = {
      {"field", -1, "TextField", nullptr, 0, 10, 10, 100, 22, "", 0, "", {}},
      {"pages", -1, "PagePanel", nullptr, 0, 10, 40, 300, 200, "", -1, nullptr, {{"PanelCount", 2}}},
      {"onFirst", -1, "PushButton", "pages", 1, 20, 60, 100, 22, "", 1, "Go", {}},
  };
  for (bool byShow : {true, false}) {
    SCOPED_TRACE(byShow);
    auto w = fw::New<fw::Window>();
    w->SetWidth(400);
    w->SetHeight(300);
    auto bar = fw::New<fw::MenuBar>();
    bar->Append(fw::New<fw::MenuItem>("&Ablage"));
    w->SetMenuBar(bar);
    fw::BuildForm(*w, kControls);
    auto& field = w->Get<fw::TextField>("field");
    auto& btn = w->Get<fw::PushButton>("onFirst");
    field.SetText("Meran");
    btn.SetEnabled(false);
    EXPECT_TRUE(w->IsOpen());
    EXPECT_EQ(field.Internals().widget.data(), nullptr);
    EXPECT_EQ(btn.Internals().widget.data(), nullptr);
    EXPECT_EQ(fw::detail::ContentWidget(*w)->findChild<QWidget*>(), nullptr);
    EXPECT_EQ(field.Text(), fw::String("Meran"));

    QMainWindow* native = nullptr;
    if (byShow) {
      w->Show();
      fw::testing::ProcessEvents();
      native = fw::detail::NativeWindow(*w);
    } else {
      native = fw::detail::NativeWindow(*w);
      EXPECT_FALSE(native->isVisible());
    }
    auto* edit = qobject_cast<QLineEdit*>(field.Internals().widget.data());
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->text(), QString("Meran"));
    EXPECT_EQ(edit->geometry(), QRect(10, 10, 100, 22));
    QWidget* q = btn.Internals().widget.data();
    ASSERT_NE(q, nullptr);
    EXPECT_FALSE(q->isEnabled());
    ASSERT_NE(native->menuWidget(), nullptr);
    // The content area keeps its size: the frame holds the bar as well.
    EXPECT_EQ(native->height(), 300 + native->menuWidget()->sizeHint().height());

    static const fw::ControlSpec kLate[] = {
        {"late", -1, "Label", nullptr, 0, 10, 250, 100, 22, "", -1, "late", {}},
    };
    fw::BuildForm(*w, kLate);
    EXPECT_NE(w->Get<fw::Label>("late").Internals().widget.data(), nullptr);
    w->Close();
  }
}

// WhenPageShown runs at once for a control on the current page or on no
// page, and for one on a hidden page once, when that page first shows.
TEST_F(FormTest, WorkForAPageRunsWhenThePageFirstShows) {
  static const fw::ControlSpec kControls[] = {
      {"pages", -1, "PagePanel", nullptr, 0, 10, 10, 300, 200, "", -1, nullptr, {{"PanelCount", 2}}},
      {"onFirst", -1, "Label", "pages", 1, 20, 20, 100, 22, "", -1, "a", {}},
      {"onSecond", -1, "Label", "pages", 2, 20, 20, 100, 22, "", -1, "b", {}},
      {"onNone", -1, "Label", nullptr, 0, 20, 240, 100, 22, "", -1, "c", {}},
  };
  auto w = fw::New<fw::Window>();
  fw::BuildForm(*w, kControls);
  auto& pages = w->Get<fw::PagePanel>("pages");
  int first = 0, second = 0, none = 0;
  fw::WhenPageShown(w->Get<fw::Label>("onFirst"), [&] { ++first; });
  fw::WhenPageShown(w->Get<fw::Label>("onSecond"), [&] { ++second; });
  fw::WhenPageShown(w->Get<fw::Label>("onNone"), [&] { ++none; });
  EXPECT_EQ(first, 1);
  EXPECT_EQ(none, 1);
  EXPECT_EQ(second, 0);
  w->Show();
  fw::testing::ProcessEvents();
  EXPECT_EQ(second, 0);
  pages.SetValue(1);
  EXPECT_EQ(second, 1);
  pages.SetValue(0);
  pages.SetValue(1);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(first, 1);
  w->Close();
}

// Work for a control inside a group, or on a page of a panel that itself
// stands on a page, waits until every page around it is shown.
TEST_F(FormTest, WorkInsideAHiddenPageWaitsForEveryPageAroundIt) {
  static const fw::ControlSpec kControls[] = {
      {"pages", -1, "PagePanel", nullptr, 0, 10, 10, 300, 200, "", -1, nullptr, {{"PanelCount", 2}}},
      {"group", -1, "ContainerControl", "pages", 2, 20, 20, 200, 100, "", -1, nullptr, {}},
      {"inGroup", -1, "Label", "group", 0, 30, 30, 100, 22, "", -1, "a", {}},
      {"inner", -1, "PagePanel", "pages", 2, 20, 130, 200, 60, "", -1, nullptr, {{"PanelCount", 2}}},
      {"innerSecond", -1, "Label", "inner", 2, 30, 140, 100, 22, "", -1, "b", {}},
  };
  auto w = fw::New<fw::Window>();
  fw::BuildForm(*w, kControls);
  auto& pages = w->Get<fw::PagePanel>("pages");
  auto& inner = w->Get<fw::PagePanel>("inner");
  int inGroup = 0, innerSecond = 0;
  fw::WhenPageShown(w->Get<fw::Label>("inGroup"), [&] { ++inGroup; });
  fw::WhenPageShown(w->Get<fw::Label>("innerSecond"), [&] { ++innerSecond; });
  w->Show();
  fw::testing::ProcessEvents();
  inner.SetValue(1);
  EXPECT_EQ(inGroup, 0);
  EXPECT_EQ(innerSecond, 0);
  pages.SetValue(1);
  EXPECT_EQ(inGroup, 1);
  EXPECT_EQ(innerSecond, 1);
  pages.SetValue(0);
  inner.SetValue(0);
  pages.SetValue(1);
  inner.SetValue(1);
  EXPECT_EQ(inGroup, 1);
  EXPECT_EQ(innerSecond, 1);
  // Asked for when everything around is shown: at once.
  int late = 0;
  fw::WhenPageShown(w->Get<fw::Label>("inGroup"), [&] { ++late; });
  EXPECT_EQ(late, 1);
  w->Close();
}

// A backdrop the table names is read when first asked for or drawn; one set
// afterwards replaces it for good.
TEST_F(FormTest, ATableBackdropIsReadWhenFirstNeeded) {
  std::filesystem::path dir = std::filesystem::path(std::getenv("HOME")) / "backdrops";
  std::filesystem::create_directories(dir);
  fw::detail::SetResourceFolder(dir.string());
  static const fw::ControlSpec kControls[] = {
      {"first", -1, "Canvas", nullptr, 0, 10, 10, 50, 40, "", -1, nullptr, {{"Backdrop", "late"}}},
      {"second", -1, "Canvas", nullptr, 0, 70, 10, 50, 40, "", -1, nullptr, {{"Backdrop", "late"}}},
  };
  auto w = fw::New<fw::Window>();
  fw::BuildForm(*w, kControls);
  // The file appears only after the form is built.
  QImage image(6, 4, QImage::Format_RGB32);
  image.fill(Qt::blue);
  ASSERT_TRUE(image.save(QString::fromStdString((dir / "late.png").string())));
  auto& first = w->Get<fw::Canvas>("first");
  ASSERT_TRUE(first.Backdrop());
  EXPECT_EQ(first.Backdrop()->Width(), 6);
  auto& second = w->Get<fw::Canvas>("second");
  second.SetBackdrop(nullptr);
  EXPECT_FALSE(second.Backdrop());
  w->Show();
  fw::testing::ProcessEvents();
  EXPECT_FALSE(second.Backdrop());
  w->Close();
  fw::detail::SetResourceFolder("");
}

TEST_F(FormTest, AControlHeldElsewhereOutlivesItsWindow) {
  auto w = fw::New<fw::Window>();
  auto label = fw::New<fw::Label>();
  w->AddControl(label);
  w->Show();
  fw::testing::ProcessEvents();
  w->Close();
  w = nullptr;
  fw::testing::ProcessEvents();  // the layer lets the closed window go
  EXPECT_EQ(label->Window(), nullptr);
  label = nullptr;  // its end reads nothing of the window
  fw::testing::ProcessEvents();
}

}  // namespace
