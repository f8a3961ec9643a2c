/*
 * Builds the child controls of the document view from constant tables and lists the event handlers
 * that belong to them. BuildDokucontrolForm first sets up the view itself, then walks the steps in
 * ascending order and passes the rows of each non-empty step to the form builder. Rows refer to
 * their parent by name, so step 0, which declares ViewPanel, has to come before step 4, whose rows
 * sit on it. The handler table is separate from this path: it pairs names with checks that a
 * caller can run against a control. Both tables are constant, so the spans handed out stay valid
 * for the whole run.
 */
#include "documents/Dokucontrol_form.h"

#include "controls/ImageWellex.h"
#include "calendar/Calendar.h"
#include "controls/ActionBar.h"
#include "fw/Color.h"
#include "fw/ContainerControl.h"
#include "fw/FormBuilder.h"
#include "fw/Listbox.h"
#include "fw/PagePanel.h"
#include "printing/cntPrintPreview.h"

namespace {

// ---- step 0: the view panel, the report preview (page 2), the calendar (page 5)

const fw::ControlSpec kStep0[] = {
    {"ViewPanel", -1, "PagePanel", nullptr, 0, 239, 72, 925, 626, "LTRB", 6, nullptr,
     {{"PanelCount", 9}, {"Value", 0}}},
    {"cntReports", -1, "cntPrintPreview", "ViewPanel", 2, 257, 100, 886, 578, "LTRB", 0, nullptr,
     {{"Transparent", true},
      {"HasBackColor", false},
      {"EraseBackground", false},
      {"AcceptFocus", false},
      {"UseFocusRing", false},
      {"AcceptTabs", true},
      {"CurrentPage", 0},
      {"Report_RefreshNeeded", false},
      {"Active", true},
      {"showDebugInfo", true},
      {"showSaveMenu", false},
      {"PDF_LaunchFileAfterSaving", false},
      {"PDF_Compress", false},
      {"PDF_EmbededFont", false}}},
    // Disabled so that it takes no clicks itself: the view hands them on.
    {"cKalender", -1, "Calendar", "ViewPanel", 5, 264, 95, 873, 603, "LTRB", 0, nullptr,
     {{"Enabled", false}, {"DoubleBuffer", true}, {"Transparent", true}}},
};

// ---- step 4: page 1, the document editor's bars and rows list

const fw::ControlSpec kStep4[] = {
    {"ActionDetail", -1, "ActionBar", "ViewPanel", 1, 246, 455, 906, 24, "LRB", 41, nullptr,
     {{"Transparent", true},
      {"DoubleBuffer", true},
      {"EraseBackground", false},
      {"ActionBar", true},
      {"Flat", true},
      {"Border", true},
      {"HeaderText", ""},
      {"HeaderCenter", false},
      {"HeaderTextHeight", 12},
      {"RowTextHeight", 0},
      {"Resizeable", false}}},
    {"HeaderBar", -1, "ActionBar", "ViewPanel", 1, 239, 228, 924, 23, "LTR", 46, nullptr,
     {{"Transparent", true},
      {"DoubleBuffer", true},
      {"EraseBackground", false},
      {"ActionBar", true},
      {"Flat", true},
      {"Border", false},
      {"HeaderText", ""},
      {"HeaderCenter", false},
      {"HeaderTextHeight", 12},
      {"RowTextHeight", 0},
      {"Resizeable", false}}},
    {"dokoben", -1, "ActionBar", "ViewPanel", 1, 239, 72, 923, 36, "LTR", 47, nullptr,
     {{"Transparent", true},
      {"DoubleBuffer", true},
      {"EraseBackground", false},
      {"ActionBar", true},
      {"Flat", false},
      {"Border", false},
      {"HeaderText", ""},
      {"HeaderCenter", false},
      {"HeaderTextHeight", 12},
      {"RowTextHeight", 0},
      {"Resizeable", false}}},
    // An empty one-column list: the view sets columns and rows per document.
    {"ListRechnungsdetail", -1, "Listbox", "ViewPanel", 1, 246, 255, 906, 200, "LTRB", 54, nullptr,
     {{"TextSize", 12},
      {"ColumnCount", 1},
      {"HasHeading", true},
      {"InitialValue", "ID"},
      {"ColumnWidths", ""},
      {"RowHeight", 20},
      {"GridLinesHorizontal", fw::Listbox::GridDefault},
      {"GridLinesVertical", fw::Listbox::GridThinDotted},
      {"UseFocusRing", false}}},
};

// The position in this array is the step number, so kStep4 must stay behind exactly four entries.
// An empty entry holds the place of a step that adds no controls; removing one would shift the
// later steps down.
const std::span<const fw::ControlSpec> kSteps[kDokucontrolSteps] = {
    kStep0, {}, {}, {}, kStep4, {}, {}, {}, {}, {}, {}, {}, {},
};

// ---- handler names --------------------------------------------------------------

// Whether class C has a member `event`, decided at compile time, so that a row
// may name an event that its class does not offer yet (the row then reports
// false instead of breaking the build).
template <class C, class Probe>
constexpr bool Declares(Probe probe) {
  // The null pointer is never dereferenced: the probe only uses its type inside a requires
  // expression, which is not evaluated.
  return probe(static_cast<C*>(nullptr));
}

// One row holds the control name, the event name, both joined by an underscore, and a check.
// ViewPanel with Change gives "ViewPanel_Change". The probe takes auto* because a missing member
// yields false only in a template context; with a concrete type it would be a compile error. The
// pointer form of dynamic_cast gives null for a control of another class, so the check returns
// false instead of throwing. The cast also needs the full class definition, hence the control
// headers above.
#define DOKU_HANDLER(ctrl, Cls, ev)                                                              \
  DokucontrolHandlerName {                                                                       \
    #ctrl, #ev, #ctrl "_" #ev, [](const fw::RectControl& c) {                                    \
      constexpr bool has = Declares<Cls>([](auto* p) { return requires { p->ev; }; });           \
      return has && dynamic_cast<const Cls*>(&c) != nullptr;                                     \
    }                                                                                            \
  }

// Control names here are plain text to the compiler, so renaming a control in the step tables
// means changing its rows here by hand. A misspelt event compiles too and shows up only as a check
// that returns false.
const DokucontrolHandlerName kDokucontrolHandlers[] = {
    DOKU_HANDLER(ViewPanel, fw::PagePanel, Change),
    DOKU_HANDLER(cntReports, cntPrintPreview, OnReportBuild),
    DOKU_HANDLER(cntReports, cntPrintPreview, OnChoiceLoad),
    DOKU_HANDLER(cntReports, cntPrintPreview, Open),
    DOKU_HANDLER(cKalender, Calendar, OpenKalender),
    DOKU_HANDLER(cKalender, Calendar, ChangeKalender),
    DOKU_HANDLER(ActionDetail, ActionBar, Open),
    DOKU_HANDLER(ActionDetail, ActionBar, PressButton),
    DOKU_HANDLER(HeaderBar, ActionBar, Open),
    DOKU_HANDLER(HeaderBar, ActionBar, PressButton),
    DOKU_HANDLER(dokoben, ActionBar, PressButton),
    DOKU_HANDLER(ListRechnungsdetail, fw::Listbox, Open),
    DOKU_HANDLER(ListRechnungsdetail, fw::Listbox, SortColumn),
    DOKU_HANDLER(ListRechnungsdetail, fw::Listbox, CellAction),
    DOKU_HANDLER(ListRechnungsdetail, fw::Listbox, CellClick),
    DOKU_HANDLER(ListRechnungsdetail, fw::Listbox, CellKeyDown),
    DOKU_HANDLER(ListRechnungsdetail, fw::Listbox, CellTextPaint),
    DOKU_HANDLER(ListRechnungsdetail, fw::Listbox, CellGotFocus),
    DOKU_HANDLER(ListRechnungsdetail, fw::Listbox, CellBackgroundPaint),
    DOKU_HANDLER(ListRechnungsdetail, fw::Listbox, HeaderPressed),
    DOKU_HANDLER(ListRechnungsdetail, fw::Listbox, ConstructContextualMenu),
    DOKU_HANDLER(ListRechnungsdetail, fw::Listbox, ContextualMenuAction),
};

#undef DOKU_HANDLER

}  // namespace

// A step out of range, such as -1, gives the same empty span as a step without controls, so
// callers can't tell the two apart. Step 4 gives four rows.
std::span<const fw::ControlSpec> DokucontrolFormStep(int step) {
  if (step < 0 || step >= kDokucontrolSteps) return {};
  return kSteps[step];
}

std::span<const DokucontrolHandlerName> DokucontrolHandlers() { return kDokucontrolHandlers; }

void ApplyDokucontrolLayout(fw::ContainerControl& view) {
  view.SetDesignSize(kDokucontrolDesignWidth, kDokucontrolDesignHeight);
  view.SetLocks("LTRB");
  view.SetBackColor(fw::Color::RGB(0xFF, 0xFF, 0xFF));
  view.SetHasBackColor(true);
  view.SetTransparent(true);
  view.SetAcceptFocus(false);
  view.SetAcceptTabs(true);
  view.SetVisible(true);
  view.SetEnabled(true);
  view.SetHelpTag("");
}

// Row positions are in the view's coordinates, not relative to ViewPanel: dokoben starts at 239,
// 72, the panel's own corner. On page 1 the list runs from 255 down to 455, exactly where
// ActionDetail begins, so a change to one height or top needs a matching change to the other.
void BuildDokucontrolForm(fw::ContainerControl& view) {
  ApplyDokucontrolLayout(view);
  for (int step = 0; step < kDokucontrolSteps; ++step) {
    std::span<const fw::ControlSpec> rows = DokucontrolFormStep(step);
    // With the present tables only steps 0 and 4 get this far.
    if (!rows.empty()) fw::BuildForm(view, rows);
  }
}
