// The central view's form: the built controls against the view's control
// tables (kind, parent, page, place, anchors, tab order, settings), resizing,
// pages, and the handler names against the built controls' events.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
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

struct RowCase {
  const char* name;
  std::function<bool(const RectControl&)> isKind;
  const char* parent;  // nullptr: the view itself
  int page;
  int left, top, width, height;  // view coordinates
  const char* locks;
  int tabIndex;
};

template <class T>
std::function<bool(const RectControl&)> Is() {
  return [](const RectControl& c) { return c.IsA<T>(); };
}

std::string Locks(const RectControl& c) {
  std::string s;
  if (c.LockLeft()) s += 'L';
  if (c.LockTop()) s += 'T';
  if (c.LockRight()) s += 'R';
  if (c.LockBottom()) s += 'B';
  return s;
}

const RowCase kRows[] = {
    {"ViewPanel", Is<fw::PagePanel>(), nullptr, 0, 239, 72, 925, 626, "LTRB", 6},
    {"cntReports", Is<cntPrintPreview>(), "ViewPanel", 2, 257, 100, 886, 578, "LTRB", 0},
    {"cKalender", Is<Calendar>(), "ViewPanel", 5, 264, 95, 873, 603, "LTRB", 0},
    {"ActionDetail", Is<ActionBar>(), "ViewPanel", 1, 246, 455, 906, 24, "LRB", 41},
    {"HeaderBar", Is<ActionBar>(), "ViewPanel", 1, 239, 228, 924, 23, "LTR", 46},
    {"dokoben", Is<ActionBar>(), "ViewPanel", 1, 239, 72, 923, 36, "LTR", 47},
    {"ListRechnungsdetail", Is<fw::Listbox>(), "ViewPanel", 1, 246, 255, 906, 200, "LTRB", 54},
};

TEST_F(DokucontrolFormTest, RowsAreBuiltAsTheTablesGiveThem) {
  for (const RowCase& r : kRows) {
    SCOPED_TRACE(r.name);
    RectControl& c = Ctl(r.name);
    EXPECT_TRUE(r.isKind(c));
    if (r.parent) {
      ASSERT_NE(c.Parent(), nullptr);
      EXPECT_EQ(c.Parent()->Name(), fw::String(r.parent));
    } else {
      EXPECT_EQ(c.Parent(), view.get());
    }
    EXPECT_EQ(c.TabPanelIndex(), r.page);
    int x = 0, y = 0;
    ViewPosition(c, &x, &y);
    EXPECT_EQ(x, r.left);
    EXPECT_EQ(y, r.top);
    EXPECT_EQ(c.Width(), r.width);
    EXPECT_EQ(c.Height(), r.height);
    EXPECT_EQ(Locks(c), std::string(r.locks));
    EXPECT_EQ(c.TabIndex(), r.tabIndex);
    EXPECT_TRUE(c.Visible());
    EXPECT_EQ(c.Index(), -1);          // no control sets on these pages
    EXPECT_TRUE(c.HelpTag().IsEmpty());  // none of these rows has a help tag
  }
}

TEST_F(DokucontrolFormTest, ControlsAreMadeInFormOrderWithParentsFirst) {
  const char* const order[] = {"ViewPanel",  "cntReports", "cKalender",          "ActionDetail",
                               "HeaderBar",  "dokoben",    "ListRechnungsdetail"};
  std::set<std::string> seen;
  std::vector<std::string> made;
  for (int i = 0; i < view->ControlCount(); ++i) {
    RectControl& c = view->Control(i);
    EXPECT_TRUE(seen.insert(c.Name().Utf8()).second) << "name used twice: " << c.Name().Utf8();
    if (c.Parent() != view.get()) EXPECT_TRUE(seen.count(c.Parent()->Name().Utf8()));
    for (const char* n : order)
      if (c.Name() == fw::String(n)) made.push_back(n);
  }
  EXPECT_EQ(view->Control(0).Name(), fw::String("ViewPanel"));
  EXPECT_EQ(made, std::vector<std::string>(std::begin(order), std::end(order)));
  // No row is a member of a control set: none is found under index 0.
  for (const RowCase& r : kRows) EXPECT_EQ(view->FindControl(r.name, 0), nullptr) << r.name;
}

TEST_F(DokucontrolFormTest, ViewHasItsOwnSettings) {
  EXPECT_EQ(view->DesignWidth(), 1162);
  EXPECT_EQ(view->DesignHeight(), 710);
  EXPECT_EQ(view->Width(), 1162);
  EXPECT_EQ(view->Height(), 710);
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

// How each control follows a change of the view's size by dx, dy.
struct Follow {
  const char* name;
  bool widthGrows, heightGrows, topMoves;
};

const Follow kFollow[] = {
    {"ViewPanel", true, true, false},    {"cntReports", true, true, false},
    {"cKalender", true, true, false},    {"ActionDetail", true, false, true},
    {"HeaderBar", true, false, false},   {"dokoben", true, false, false},
    {"ListRechnungsdetail", true, true, false},
};

using Geometry = std::vector<std::array<int, 4>>;

Geometry Measure(const std::function<RectControl&(const char*)>& ctl) {
  Geometry g;
  for (const Follow& f : kFollow) {
    RectControl& c = ctl(f.name);
    g.push_back({c.Left(), c.Top(), c.Width(), c.Height()});
  }
  return g;
}

// Parent-relative geometry after the view grew by dx, dy.
void ExpectFollows(const std::function<RectControl&(const char*)>& ctl, int dx, int dy, const Geometry& before) {
  for (size_t i = 0; i < std::size(kFollow); ++i) {
    const Follow& f = kFollow[i];
    SCOPED_TRACE(std::string(f.name) + " after " + std::to_string(dx) + "x" + std::to_string(dy));
    RectControl& c = ctl(f.name);
    EXPECT_EQ(c.Left(), before[i][0]);  // nothing moves sideways
    EXPECT_EQ(c.Top(), before[i][1] + (f.topMoves ? dy : 0));
    EXPECT_EQ(c.Width(), before[i][2] + (f.widthGrows ? dx : 0));
    EXPECT_EQ(c.Height(), before[i][3] + (f.heightGrows ? dy : 0));
  }
}

TEST_F(DokucontrolFormTest, ControlsFollowTheViewsSizeByTheirAnchors) {
  auto ctl = [this](const char* n) -> RectControl& { return Ctl(n); };
  // Growing, shrinking, one axis at a time; each step from the last.
  const int steps[][2] = {{140, 90}, {-60, -40}, {0, 25}, {300, 0}};
  for (const auto& s : steps) {
    const Geometry before = Measure(ctl);
    view->SetBounds(view->Left(), view->Top(), view->Width() + s[0], view->Height() + s[1]);
    ExpectFollows(ctl, s[0], s[1], before);
  }
}

TEST_F(DokucontrolFormTest, ViewPlacedInAWindowFollowsTheWindow) {
  auto w = fw::New<fw::Window>();
  w->SetWidth(1400);
  w->SetHeight(900);
  fw::BuildForm(*w, {});
  view->EmbedWithin(*w, 0, 0, 1400 - 238, 900 - 190);  // the view's design size
  ASSERT_EQ(view->Width(), 1162);
  auto ctl = [this](const char* n) -> RectControl& { return Ctl(n); };
  const Geometry before = Measure(ctl);
  w->SetWidth(1500);
  w->SetHeight(950);
  EXPECT_EQ(view->Width(), 1262);
  EXPECT_EQ(view->Height(), 760);
  ExpectFollows(ctl, 100, 50, before);
  // The row bar's place in the view after the resize, by its anchors.
  int x = 0, y = 0;
  ViewPosition(Ctl("ActionDetail"), &x, &y);
  EXPECT_EQ(x, 246);
  EXPECT_EQ(y, 505);
  EXPECT_EQ(Ctl("ActionDetail").Width(), 1006);
  CloseWindow(*w);
}

// ---- pages and tab order ----------------------------------------------------------------

TEST_F(DokucontrolFormTest, PanelShowsOnePageAtATime) {
  auto w = fw::New<fw::Window>();
  w->SetWidth(1162);
  w->SetHeight(710);
  fw::BuildForm(*w, {});
  view->EmbedWithin(*w, 0, 0);
  w->Show();
  fw::testing::ProcessEvents();
  auto& panel = view->Get<fw::PagePanel>("ViewPanel");
  struct PageCase {
    int value;
    const char* shown;
  } pages[] = {{0, "ListRechnungsdetail"}, {4, "cKalender"}, {1, "cntReports"}, {8, nullptr}, {0, "dokoben"}};
  for (const PageCase& p : pages) {
    SCOPED_TRACE(p.value);
    panel.SetValue(p.value);
    EXPECT_EQ(panel.Value(), p.value);
    for (const RowCase& r : kRows) {
      if (!r.parent) continue;
      const bool onPage = r.page == p.value + 1;
      EXPECT_EQ(Ctl(r.name).IsShown(), onPage) << r.name;
    }
    if (p.shown) EXPECT_TRUE(Ctl(p.shown).IsShown());
  }
  CloseWindow(*w);
}

TEST_F(DokucontrolFormTest, TabOrderOfTheEditorPage) {
  // The controls sharing ViewPanel's page 1, by tab index.
  std::vector<std::pair<int, std::string>> page1;
  for (int i = 0; i < view->ControlCount(); ++i) {
    RectControl& c = view->Control(i);
    if (c.Parent() && c.Parent()->Name() == "ViewPanel" && c.TabPanelIndex() == 1)
      page1.emplace_back(c.TabIndex(), c.Name().Utf8());
  }
  std::sort(page1.begin(), page1.end());
  const std::vector<std::pair<int, std::string>> expected = {
      {41, "ActionDetail"}, {46, "HeaderBar"},  {47, "dokoben"},      {54, "ListRechnungsdetail"},
      {56, "DokuBotton"},   {57, "SelectBar"}, {58, "Invoiceheader"}};
  EXPECT_EQ(page1, expected);

  // The bars carry numbers but are passed over: Tab from the record list
  // lands in the rows list.
  auto w = fw::New<fw::Window>();
  w->SetWidth(1162);
  w->SetHeight(710);
  fw::BuildForm(*w, {});
  view->EmbedWithin(*w, 0, 0);
  w->Show();
  fw::testing::ProcessEvents();
  Ctl("DokListe").SetFocus();
  fw::testing::ProcessEvents();
  fw::testing::Sim::Key(*w, "\t");
  fw::testing::ProcessEvents();
  EXPECT_TRUE(Ctl("ListRechnungsdetail").HasFocus()) << (w->Focus() ? w->Focus()->Name().Utf8() : "none");
  for (const char* bar : {"ActionDetail", "HeaderBar", "dokoben"}) {
    Ctl(bar).SetFocus();
    EXPECT_FALSE(Ctl(bar).HasFocus()) << bar;
  }
  CloseWindow(*w);
}

// ---- handler names ---------------------------------------------------------------------

TEST_F(DokucontrolFormTest, EveryHandlerNamesAnEventOfItsControl) {
  // Cell-editing and drag events the layer does not offer yet; their rows
  // are kept so that the view can bind them once it does.
  const std::set<std::string> layerPending = {"ListRechnungsdetail.CellAction", "ListRechnungsdetail.CellKeyDown",
                                              "ListRechnungsdetail.CellGotFocus", "lbInkasso.CellKeyDown",
                                              "Pics1.DropObject", "Pics.DropObject", "Pics.DragOver",
                                              "txtscadenza.DragEnter"};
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
  // The view's handlers, all of them.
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
  EXPECT_EQ(DokucontrolFormStep(13).size(), 0u);
  EXPECT_EQ(DokucontrolFormStep(0).size(), 25u);
  EXPECT_EQ(DokucontrolFormStep(4).size(), 28u);
  for (int step = 0; step < 13; ++step) EXPECT_GT(DokucontrolFormStep(step).size(), 0u) << step;
}

}  // namespace
