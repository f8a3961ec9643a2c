// The central view's form: the built controls against the view's control
// tables (kind, parent, page, place, anchors, tab order), as read through the
// tables' functions, so a layout edit is made in the tables alone; what holds
// for any layout (anchors after a resize, pages, increasing tab order); the
// controls' settings; the handler names against the built controls' events.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <map>
#include <typeinfo>
#include <set>
#include <string>
#include <vector>

#include "calendar/Calendar.h"
#include "controls/ActionBar.h"
#include "documents/Dokucontrol_form.h"
#include "fw/ContainerControl.h"
#include "fw/FormBuilder.h"
#include "fw/Listbox.h"
#include "fw/PagePanel.h"
#include "fw/Window.h"
#include "fw/testing.h"
#include "printing/cntPrintPreview.h"
#include "support/Keys.h"

namespace {

using fw::RectControl;

// The closed window's widgets go with the next event pass; run it while the
// view's controls still exist, so no widget outlives its control.
void CloseWindow(fw::Window& w) {
  w.Close();
  fw::testing::ProcessEvents();
}

class DokucontrolFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fw::testing::Enable();
    view = fw::New<fw::ContainerControl>();
    BuildDokucontrolForm(*view);
  }

  RectControl& Ctl(const char* name) const {
    RectControl* c = view->FindControl(name);
    if (!c) throw std::runtime_error(std::string("no control ") + name);
    return *c;
  }
  // Left and top in the view's coordinates, whatever the parent.
  void ViewPosition(const RectControl& c, int* x, int* y) const {
    *x = c.Left();
    *y = c.Top();
    for (RectControl* p = c.Parent(); p && p != view.get(); p = p->Parent()) {
      *x += p->Left();
      *y += p->Top();
    }
  }

  fw::Ref<fw::ContainerControl> view;
};

// ---- the rows of the tables ---------------------------------------------------------

// Every row of steps 0 to 12, in creation order.
std::vector<const fw::ControlSpec*> AllRows() {
  std::vector<const fw::ControlSpec*> rows;
  for (int step = 0; step < kDokucontrolSteps; ++step)
    for (const fw::ControlSpec& r : DokucontrolFormStep(step)) rows.push_back(&r);
  return rows;
}

std::string Locks(const RectControl& c) {
  std::string s;
  if (c.LockLeft()) s += 'L';
  if (c.LockTop()) s += 'T';
  if (c.LockRight()) s += 'R';
  if (c.LockBottom()) s += 'B';
  return s;
}

// A row's anchors in the order Locks() spells them.
std::string RowLocks(const fw::ControlSpec& r) {
  const std::string given = r.locks ? r.locks : "";
  std::string s;
  for (char k : std::string("LTRB"))
    if (given.find(k) != std::string::npos) s += k;
  return s;
}

TEST_F(DokucontrolFormTest, RowsAreBuiltAsTheTablesGiveThem) {
  const auto rows = AllRows();
  ASSERT_FALSE(rows.empty());
  for (const fw::ControlSpec* r : rows) {
    SCOPED_TRACE(r->name);
    RectControl& c = Ctl(r->name);
    fw::Ref<RectControl> sample = fw::CreateControl(r->kind);
    EXPECT_EQ(typeid(c), typeid(*sample)) << r->kind;
    if (r->parent) {
      ASSERT_NE(c.Parent(), nullptr);
      EXPECT_EQ(c.Parent()->Name(), fw::String(r->parent));
    } else {
      EXPECT_EQ(c.Parent(), view.get());
    }
    EXPECT_EQ(c.TabPanelIndex(), r->page);
    int x = 0, y = 0;
    ViewPosition(c, &x, &y);
    EXPECT_EQ(x, r->left);
    EXPECT_EQ(y, r->top);
    EXPECT_EQ(c.Width(), r->width);
    EXPECT_EQ(c.Height(), r->height);
    EXPECT_EQ(Locks(c), RowLocks(*r));
    EXPECT_EQ(c.TabIndex(), r->tabIndex);
    // Visible and without a help tag unless the row says otherwise.
    bool visible = true;
    fw::String helpTag;
    for (const fw::Prop& p : r->props) {
      if (std::string(p.name) == "Visible") visible = p.value.ToVariant().BooleanValue();
      if (std::string(p.name) == "HelpTag") helpTag = p.value.ToVariant().StringValue();
    }
    if (!visible) EXPECT_FALSE(c.Visible());  // Open handlers may hide more
    EXPECT_EQ(c.Index(), r->index);
    EXPECT_EQ(c.HelpTag(), helpTag);
  }
}

TEST_F(DokucontrolFormTest, ControlsAreMadeInFormOrderWithParentsFirst) {
  const auto rows = AllRows();
  // Besides the rows, the controls a container of the table builds itself
  // (the autocomplete box's frame, list and link).
  int inside = 0;
  for (const fw::ControlSpec* r : rows)
    if (auto* box = dynamic_cast<fw::ContainerControl*>(view->FindControl(r->name, r->index))) inside += box->ControlCount();
  EXPECT_GT(inside, 0);
  ASSERT_EQ(view->ControlCount(), int(rows.size()) + inside);
  // Names are unique within the container whose table made them (a
  // nested container's controls are its own: the preview's frame and the
  // autocomplete box's frame are both "Rectangle1").
  auto key = [&](const RectControl& c) {
    for (const RectControl* p = c.Parent(); p && p != view.get(); p = p->Parent())
      if (dynamic_cast<const fw::ContainerControl*>(p)) return p->Name().Utf8() + "/" + c.Name().Utf8();
    return c.Name().Utf8();
  };
  std::set<std::string> seen;
  for (int i = 0; i < view->ControlCount(); ++i) {
    RectControl& c = view->Control(i);
    EXPECT_TRUE(seen.insert(key(c)).second) << "name used twice: " << key(c);
    if (c.Parent() != view.get()) EXPECT_TRUE(seen.count(key(*c.Parent()))) << key(c);
  }
  // A row outside a control set is not found under index 0.
  for (const fw::ControlSpec* r : rows)
    if (r->index < 0) EXPECT_EQ(view->FindControl(r->name, 0), nullptr) << r->name;
}

TEST_F(DokucontrolFormTest, ViewHasItsOwnSettings) {
  EXPECT_EQ(view->DesignWidth(), kDokucontrolDesignWidth);
  EXPECT_EQ(view->DesignHeight(), kDokucontrolDesignHeight);
  EXPECT_EQ(view->Width(), kDokucontrolDesignWidth);
  EXPECT_EQ(view->Height(), kDokucontrolDesignHeight);
  EXPECT_EQ(Locks(*view), "LTRB");
  EXPECT_TRUE(view->HasBackColor());
  EXPECT_EQ(view->BackColor(), fw::Color::RGB(0xFF, 0xFF, 0xFF));
  EXPECT_TRUE(view->Transparent());
  EXPECT_FALSE(view->AcceptFocus());
  EXPECT_TRUE(view->AcceptTabs());
  EXPECT_TRUE(view->Visible());
  EXPECT_TRUE(view->Enabled());
  EXPECT_TRUE(view->HelpTag().IsEmpty());
}

// ---- settings -----------------------------------------------------------------------------

TEST_F(DokucontrolFormTest, PanelPreviewAndCalendarSettings) {
  auto& panel = view->Get<fw::PagePanel>("ViewPanel");
  EXPECT_EQ(panel.PanelCount(), 9);
  EXPECT_EQ(panel.Value(), 0);

  auto& preview = view->Get<cntPrintPreview>("cntReports");
  EXPECT_TRUE(preview.Transparent());
  EXPECT_FALSE(preview.HasBackColor());
  EXPECT_FALSE(preview.EraseBackground);
  EXPECT_FALSE(preview.AcceptFocus());
  EXPECT_FALSE(preview.UseFocusRing);
  EXPECT_TRUE(preview.AcceptTabs());
  EXPECT_EQ(preview.CurrentPage, 0);
  EXPECT_FALSE(preview.Report_RefreshNeeded);
  EXPECT_TRUE(preview.Active);
  EXPECT_TRUE(preview.showDebugInfo);
  EXPECT_FALSE(preview.showSaveMenu);
  EXPECT_FALSE(preview.PDF_LaunchFileAfterSaving);
  EXPECT_FALSE(preview.PDF_Compress);
  EXPECT_FALSE(preview.PDF_EmbededFont);

  auto& cal = view->Get<Calendar>("cKalender");
  EXPECT_FALSE(cal.Enabled());  // takes no clicks itself
  EXPECT_TRUE(cal.DoubleBuffer());
  EXPECT_TRUE(cal.Transparent());
  EXPECT_FALSE(cal.AcceptFocus());
  EXPECT_FALSE(cal.AcceptTabs());
}

struct BarCase {
  const char* name;
  bool flat, border;
};

TEST_F(DokucontrolFormTest, BarsAreLightBarsWithoutHeaderOrGrip) {
  const BarCase bars[] = {{"ActionDetail", true, true}, {"HeaderBar", true, false}, {"dokoben", false, false}};
  for (const BarCase& b : bars) {
    SCOPED_TRACE(b.name);
    auto& bar = view->Get<ActionBar>(b.name);
    EXPECT_TRUE(bar.LightLook);
    EXPECT_EQ(bar.Flat, b.flat);
    EXPECT_EQ(bar.Border(), b.border);
    EXPECT_TRUE(bar.HeaderText().IsEmpty());
    EXPECT_FALSE(bar.HeaderCenter());
    EXPECT_EQ(bar.HeaderTextHeight, 12);
    EXPECT_EQ(bar.RowTextHeight, 0);
    EXPECT_FALSE(bar.Resizeable());
    EXPECT_TRUE(bar.DoubleBuffer());
    EXPECT_FALSE(bar.EraseBackground());
    EXPECT_TRUE(bar.Transparent());
    EXPECT_FALSE(bar.AcceptFocus());
    EXPECT_TRUE(bar.BarObject.empty());  // buttons come with the view's Open handlers
  }
}

TEST_F(DokucontrolFormTest, RowsListStartsAsAnEmptyOneColumnList) {
  auto& list = view->Get<fw::Listbox>("ListRechnungsdetail");
  EXPECT_EQ(list.ColumnCount(), 1);
  EXPECT_TRUE(list.HasHeading());
  EXPECT_EQ(list.Heading(0), fw::String("ID"));
  EXPECT_EQ(list.ListCount(), 0);
  EXPECT_TRUE(list.ColumnWidths().IsEmpty());
  EXPECT_EQ(list.DefaultRowHeight(), 20);
  EXPECT_EQ(list.TextSize(), 12.0);
  EXPECT_EQ(list.GridLinesHorizontal(), fw::Listbox::GridDefault);
  EXPECT_EQ(list.GridLinesVertical(), fw::Listbox::GridThinDotted);
  EXPECT_EQ(list.SelectionType(), fw::Listbox::SelectionSingle);
  EXPECT_EQ(list.SortedColumn(), -1);
  EXPECT_FALSE(list.ColumnsResizable());
  EXPECT_TRUE(list.AcceptFocus());
}

// ---- resizing -------------------------------------------------------------------------------

// Each control's place in its parent, and the parent's size.
struct Placed {
  const RectControl* c;
  int left, top, width, height, parentWidth, parentHeight;
};

std::vector<Placed> Measure(const fw::ContainerControl& view, const std::function<RectControl&(const char*)>& ctl) {
  std::vector<Placed> out;
  for (const fw::ControlSpec* r : AllRows()) {
    RectControl& c = ctl(r->name);
    const RectControl* p = c.Parent() ? c.Parent() : &view;
    out.push_back({&c, c.Left(), c.Top(), c.Width(), c.Height(), p->Width(), p->Height()});
  }
  return out;
}

// After a resize: a side anchored to its parent's edge keeps its distance to
// that edge; a control anchored to both edges of an axis grows with its
// parent, one anchored to one edge keeps its size (and with none it stays).
void ExpectAnchorsHeld(const std::vector<Placed>& before, const std::vector<Placed>& after, const std::string& step) {
  ASSERT_EQ(before.size(), after.size());
  for (size_t i = 0; i < before.size(); ++i) {
    const Placed& b = before[i];
    const Placed& a = after[i];
    const RectControl& c = *a.c;
    SCOPED_TRACE(c.Name().Utf8() + " after " + step);
    if (c.LockLeft() || !c.LockRight()) EXPECT_EQ(a.left, b.left);
    if (c.LockRight()) EXPECT_EQ(a.parentWidth - a.left - a.width, b.parentWidth - b.left - b.width);
    if (!(c.LockLeft() && c.LockRight())) EXPECT_EQ(a.width, b.width);
    if (c.LockTop() || !c.LockBottom()) EXPECT_EQ(a.top, b.top);
    if (c.LockBottom()) EXPECT_EQ(a.parentHeight - a.top - a.height, b.parentHeight - b.top - b.height);
    if (!(c.LockTop() && c.LockBottom())) EXPECT_EQ(a.height, b.height);
  }
}

TEST_F(DokucontrolFormTest, ControlsFollowTheViewsSizeByTheirAnchors) {
  auto ctl = [this](const char* n) -> RectControl& { return Ctl(n); };
  // Growing, shrinking, one axis at a time; each step from the last.
  const int steps[][2] = {{140, 90}, {-60, -40}, {0, 25}, {300, 0}};
  for (const auto& s : steps) {
    const auto before = Measure(*view, ctl);
    view->SetBounds(view->Left(), view->Top(), view->Width() + s[0], view->Height() + s[1]);
    ExpectAnchorsHeld(before, Measure(*view, ctl), std::to_string(s[0]) + "x" + std::to_string(s[1]));
  }
}

TEST_F(DokucontrolFormTest, ViewPlacedInAWindowFollowsTheWindow) {
  // The view at its design size, with the window's other parts left and above.
  const int aside = 238, above = 190;
  auto w = fw::New<fw::Window>();
  w->SetWidth(aside + kDokucontrolDesignWidth);
  w->SetHeight(above + kDokucontrolDesignHeight);
  fw::BuildForm(*w, {});
  view->EmbedWithin(*w, 0, 0, kDokucontrolDesignWidth, kDokucontrolDesignHeight);
  ASSERT_EQ(view->Width(), kDokucontrolDesignWidth);
  auto ctl = [this](const char* n) -> RectControl& { return Ctl(n); };
  const auto before = Measure(*view, ctl);
  w->SetWidth(w->Width() + 100);
  w->SetHeight(w->Height() + 50);
  EXPECT_EQ(view->Width(), kDokucontrolDesignWidth + 100);  // anchored LTRB
  EXPECT_EQ(view->Height(), kDokucontrolDesignHeight + 50);
  ExpectAnchorsHeld(before, Measure(*view, ctl), "the window grew");
  CloseWindow(*w);
}

// ---- pages and tab order ----------------------------------------------------------------

// A window showing the view at its design size.
fw::Ref<fw::Window> ShowIn(fw::ContainerControl& view) {
  auto w = fw::New<fw::Window>();
  w->SetWidth(kDokucontrolDesignWidth);
  w->SetHeight(kDokucontrolDesignHeight);
  fw::BuildForm(*w, {});
  view.EmbedWithin(*w, 0, 0);
  w->Show();
  fw::testing::ProcessEvents();
  return w;
}

TEST_F(DokucontrolFormTest, PanelShowsOnePageAtATime) {
  auto w = ShowIn(*view);
  auto& panel = view->Get<fw::PagePanel>("ViewPanel");
  std::vector<int> values;
  for (int v = 0; v < panel.PanelCount(); ++v) values.push_back(v);
  values.push_back(0);  // and back to the first
  int placed = 0;
  for (int value : values) {
    SCOPED_TRACE(value);
    panel.SetValue(value);
    EXPECT_EQ(panel.Value(), value);
    for (const fw::ControlSpec* r : AllRows()) {
      if (!r->parent || std::string(r->parent) != "ViewPanel") continue;
      ++placed;
      EXPECT_GE(r->page, 1) << r->name;  // every control of the panel is on one of its pages
      EXPECT_LE(r->page, panel.PanelCount()) << r->name;
      // Off its page a control is never shown; on it, shown when visible.
      RectControl& c = Ctl(r->name);
      if (r->page != value + 1) EXPECT_FALSE(c.IsShown()) << r->name;
      else if (c.Visible()) EXPECT_TRUE(c.IsShown()) << r->name;
    }
  }
  EXPECT_GT(placed, 0);
  CloseWindow(*w);
}

TEST_F(DokucontrolFormTest, TabLandsOnTheFirstFocusableControlOfTheShownPage) {
  auto w = ShowIn(*view);
  auto& panel = view->Get<fw::PagePanel>("ViewPanel");
  // The controls of the shown page, by tab index.
  std::vector<std::pair<int, std::string>> page;
  for (const fw::ControlSpec* r : AllRows())
    if (r->parent && std::string(r->parent) == "ViewPanel" && r->page == panel.Value() + 1)
      page.emplace_back(r->tabIndex, r->name);
  std::sort(page.begin(), page.end());
  std::string first;
  for (const auto& [tab, name] : page)
    if (first.empty() && Ctl(name.c_str()).AcceptFocus()) first = name;
  ASSERT_FALSE(first.empty());

  // Controls that take no focus carry numbers but are passed over.
  fw::testing::Sim::Key(*w, Keys::Tab);
  fw::testing::ProcessEvents();
  EXPECT_TRUE(Ctl(first.c_str()).HasFocus()) << first;
  for (const auto& [tab, name] : page) {
    RectControl& c = Ctl(name.c_str());
    if (c.AcceptFocus()) continue;
    c.SetFocus();
    EXPECT_FALSE(c.HasFocus()) << name;
  }
  CloseWindow(*w);
}

// ---- handler names ---------------------------------------------------------------------

TEST_F(DokucontrolFormTest, EveryHandlerNamesAnEventOfItsControl) {
  // Drag events the layer does not offer on that control yet (a text field
  // takes no drops); their rows are kept so that the view can bind them once
  // it does. (The cell-editing and the picture wells' drop events are the
  // layer's now.)
  const std::set<std::string> layerPending = {"txtscadenza.DragEnter"};
  std::set<std::string> pendingSeen;
  std::set<std::string> handlers;
  for (const DokucontrolHandlerName& h : DokucontrolHandlers()) {
    SCOPED_TRACE(std::string(h.control) + "." + h.event);
    RectControl* c = view->FindControl(h.control);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(std::string(h.handler), std::string(h.control) + "_" + h.event);
    EXPECT_TRUE(handlers.insert(h.handler).second) << "handler listed twice";
    ASSERT_NE(h.declared, nullptr);
    if (h.declared(*c)) continue;
    if (layerPending.count(std::string(h.control) + "." + h.event)) {
      pendingSeen.insert(std::string(h.control) + "." + h.event);
      continue;
    }
    ADD_FAILURE() << "the control has no event " << h.event;
  }
  if (!pendingSeen.empty()) {
    std::string names;
    for (const auto& n : pendingSeen) names += " " + n;
    std::printf("[ note ] Listbox events not offered by the layer yet:%s\n", names.c_str());
  }
  // Every row names a control of the form; the handlers the view relies on
  // are among them.
  EXPECT_EQ(handlers.size(), DokucontrolHandlers().size());
  EXPECT_GT(handlers.size(), 200u);
  for (const char* n : {"ViewPanel_Change", "cntReports_OnReportBuild", "cntReports_OnChoiceLoad", "cntReports_Open",
                        "cKalender_OpenKalender", "cKalender_ChangeKalender", "ActionDetail_Open",
                        "ActionDetail_PressButton", "HeaderBar_Open", "HeaderBar_PressButton", "dokoben_PressButton",
                        "ListRechnungsdetail_Open", "ListRechnungsdetail_CellClick",
                        "ListRechnungsdetail_ContextualMenuAction"})
    EXPECT_TRUE(handlers.count(n)) << n;
}

TEST(DokucontrolFormHandlers, RowsListEventsAreHookedUpInTheirOrder) {
  std::vector<std::string> events;
  for (const auto& h : DokucontrolHandlers())
    if (std::string(h.control) == "ListRechnungsdetail") events.push_back(h.event);
  const std::vector<std::string> expected = {"Open",          "SortColumn",          "CellAction",
                                             "CellClick",     "CellKeyDown",         "CellTextPaint",
                                             "CellGotFocus",  "CellBackgroundPaint", "HeaderPressed",
                                             "ConstructContextualMenu", "ContextualMenuAction"};
  EXPECT_EQ(events, expected);
}

TEST_F(DokucontrolFormTest, HandlerCheckTellsKindsApart) {
  // A row's check is about its control's class: another kind does not pass.
  const DokucontrolHandlerName* change = nullptr;
  const DokucontrolHandlerName* press = nullptr;
  for (const auto& h : DokucontrolHandlers()) {
    if (std::string(h.handler) == "ViewPanel_Change") change = &h;
    if (std::string(h.handler) == "dokoben_PressButton") press = &h;
  }
  ASSERT_TRUE(change && press);
  EXPECT_TRUE(change->declared(Ctl("ViewPanel")));
  EXPECT_FALSE(change->declared(Ctl("ListRechnungsdetail")));
  EXPECT_TRUE(press->declared(Ctl("HeaderBar")));
  EXPECT_FALSE(press->declared(Ctl("cKalender")));
}

// The view's handlers can be bound to the built controls by name, and the
// controls then reach them.
class BoundView : public fw::ContainerControl {
 public:
  std::vector<std::string> log;
  void ViewPanel_Change(fw::PagePanel& p) { log.push_back("page " + std::to_string(p.Value())); }
  void cKalender_ChangeKalender(Calendar&, const fw::Date& d) { log.push_back("month " + std::to_string(d.Month())); }
  void dokoben_PressButton(ActionBar&, const fw::String&, const fw::String& tag, int) {
    log.push_back("press " + tag.Utf8());
  }
};

TEST(DokucontrolFormBinding, HandlersBindToTheBuiltControls) {
  fw::testing::Enable();
  auto v = fw::New<BoundView>();
  BuildDokucontrolForm(*v);
  static const fw::HandlerSpec kHandlers[] = {
      FW_ON(ViewPanel, Change, &BoundView::ViewPanel_Change),
      FW_ON(cKalender, ChangeKalender, &BoundView::cKalender_ChangeKalender),
      FW_ON(dokoben, PressButton, &BoundView::dokoben_PressButton),
  };
  fw::BuildForm(*v, std::span<const fw::ControlSpec>(), kHandlers);
  v->Get<fw::PagePanel>("ViewPanel").SetValue(4);
  v->Get<Calendar>("cKalender").SetCalendarDate(fw::Date(2024, 3, 15));
  auto& bar = v->Get<ActionBar>("dokoben");
  bar.addRow("A", 0, "a", 1);
  bar.SelectButton(0);
  EXPECT_EQ(v->log, (std::vector<std::string>{"page 4", "month 3", "press a"}));
}

TEST(DokucontrolFormSteps, StepsOutsideTheRangeAreEmpty) {
  EXPECT_EQ(DokucontrolFormStep(-1).size(), 0u);
  EXPECT_EQ(DokucontrolFormStep(kDokucontrolSteps).size(), 0u);
  EXPECT_FALSE(DokucontrolFormStep(0).empty());  // the panel comes first
  EXPECT_EQ(std::string(DokucontrolFormStep(0)[0].name), "ViewPanel");
}

}  // namespace
