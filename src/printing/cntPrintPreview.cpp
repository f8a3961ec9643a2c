// cntPrintPreview: the container itself: its controls, the report chooser,
// the small queries and the wait cursor. The build is in
// cntPrintPreview_build.cpp, the page display in cntPrintPreview_view.cpp,
// the commands in cntPrintPreview_commands.cpp.
#include "printing/cntPrintPreview.h"

#include "controls/btnPushButton.h"
#include "controls/btnToolButton.h"
#include "controls/labLabel.h"
#include "controls/lstPopup.h"
#include "fw/Application.h"
#include "fw/SystemColors.h"
#include "printing/CQVRDoubleClickCanvas.h"
#include "printing/CQVRPageSwitch.h"
#include "fw/Canvas.h"
#include "fw/FormBuilder.h"
#include "fw/Rectangle.h"
#include "fw/ScrollBar.h"
#include "printing/cntPrintPreview_p.h"

namespace {

// The page area's grey (also the frame's fill in the design).
const fw::Color kAreaGrey = fw::Color::RGB(0x85, 0x80, 0x7A);

// The accessors and kHandlers look the controls up by these names. The three tool buttons and
// cnvPreview start hidden; the canvas is made visible by Event_Paint.
const fw::ControlSpec kControls[] = {
    {"Separator1", -1, "Separator", nullptr, 0, 0, 27, 846, 4, "LTR", -1, nullptr, {}},
    {"Separator2", -1, "Separator", nullptr, 0, 0, 284, 846, 2, "LRB", -1, nullptr, {}},
    {"Separator3", -1, "Separator", nullptr, 0, 711, 286, 5, 19, "RB", -1, nullptr, {}},
    {"Separator4", -1, "Separator", nullptr, 0, 823, 29, 2, 277, "TRB", -1, nullptr, {}},
    {"scbVertical", -1, "ScrollBar", nullptr, 0, 827, 31, 16, 252, "TRB", -1, nullptr,
     {{"Minimum", 0}, {"Maximum", 100}, {"Value", 0}, {"LineStep", 1}, {"PageStep", 10}, {"LiveScroll", true},
      {"AcceptFocus", false}}},
    {"scbHorizontal", -1, "ScrollBar", nullptr, 0, 3, 287, 708, 16, "LRB", -1, nullptr,
     {{"Minimum", 0}, {"Maximum", 100}, {"Value", 0}, {"LineStep", 1}, {"PageStep", 10}, {"LiveScroll", true},
      {"AcceptFocus", false}}},
    {"labReportChoice", -1, "labLabel", nullptr, 0, 3, 2, 50, 20, "LT", -1, "Was:", {{"TextAlign", 3}}},
    {"lstReportChoice", -1, "lstPopup", nullptr, 0, 62, 2, 354, 20, "LT", 0, nullptr,
     {{"DoChangeEvent", true}, {"HelpTagWithValue", true}, {"FixWidthWin32", true}, {"EnterStop", false}}},
    {"labZoom", -1, "labLabel", nullptr, 0, 432, 2, 53, 20, "LT", -1, "Ansicht:", {{"TextAlign", 3}}},
    {"lstZoom", -1, "lstPopup", nullptr, 0, 494, 2, 125, 20, "LT", 1, nullptr,
     {{"DoChangeEvent", true}, {"HelpTagWithValue", true}, {"FixWidthWin32", true}, {"EnterStop", false}}},
    {"btnCancelReportCreate", -1, "btnPushButton", nullptr, 0, 724, 1, 100, 24, "TR", 2, "Abbrechen",
     {{"Default", false}, {"Cancel", false}}},
    {"btnPrint", -1, "btnToolButton", nullptr, 0, 630, 1, 25, 24, "LT", -1, "",
     {{"HelpTag", "Drucken..."}, {"Visible", false}}},
    {"btnPrintCurrentPage", -1, "btnToolButton", nullptr, 0, 660, 1, 25, 24, "LT", -1, "",
     {{"HelpTag", "Aktuelle Seite drucken"}, {"Visible", false}}},
    {"btnModify", -1, "btnToolButton", nullptr, 0, 690, 1, 25, 24, "LT", -1, "",
     {{"HelpTag", "Anpassen"}, {"Visible", false}}},
    {"oPageSwitch", -1, "CQVRPageSwitch", nullptr, 0, 715, 287, 108, 17, "RB", -1, nullptr,
     {{"Transparent", true},
      {"AcceptFocus", false},
      {"bPageChange", false},
      {"ShowPopUp_LeftButtonClick", false},
      {"ShowPageSelectButton", false}}},
    {"Rectangle1", -1, "Rectangle", nullptr, 0, 0, 29, 824, 256, "LTRB", -1, nullptr,
     {{"FillColor", kAreaGrey}, {"BorderWidth", 1}}},
    {"cnvPreview", -1, "CQVRDoubleClickCanvas", nullptr, 0, 3, 33, 818, 249, "LTRB", 3, nullptr,
     {{"Visible", false}, {"AcceptFocus", true}, {"Transparent", true}, {"EraseBackground", false}}},
};

const fw::HandlerSpec kHandlers[] = {
    FW_ON(scbVertical, ValueChanged, &cntPrintPreview::scbVertical_ValueChanged),
    FW_ON(scbVertical, MouseDown, &cntPrintPreview::scbVertical_MouseDown),
    FW_ON(scbVertical, MouseWheel, &cntPrintPreview::scbVertical_MouseWheel),
    FW_ON(scbHorizontal, ValueChanged, &cntPrintPreview::scbHorizontal_ValueChanged),
    FW_ON(lstReportChoice, MouseWheel, &cntPrintPreview::lstReportChoice_MouseWheel),
    FW_ON(lstReportChoice, OnKeyChanged, &cntPrintPreview::lstReportChoice_OnKeyChanged),
    FW_ON(lstReportChoice, OnCanChange, &cntPrintPreview::lstReportChoice_OnCanChange),
    FW_ON(lstZoom, OnKeyChanged, &cntPrintPreview::lstZoom_OnKeyChanged),
    FW_ON(btnCancelReportCreate, Action, &cntPrintPreview::btnCancelReportCreate_Action),
    FW_ON(btnCancelReportCreate, MouseEnter, &cntPrintPreview::btnCancelReportCreate_MouseEnter),
    FW_ON(btnCancelReportCreate, MouseExit, &cntPrintPreview::btnCancelReportCreate_MouseExit),
    FW_ON(btnPrint, Action, &cntPrintPreview::btnPrint_Action),
    FW_ON(btnPrintCurrentPage, Action, &cntPrintPreview::btnPrintCurrentPage_Action),
    FW_ON(btnModify, Action, &cntPrintPreview::btnModify_Action),
    FW_ON(oPageSwitch, ItemChanged, &cntPrintPreview::oPageSwitch_ItemChanged),
    FW_ON(oPageSwitch, Open, &cntPrintPreview::oPageSwitch_Open),
    FW_ON(Rectangle1, Open, &cntPrintPreview::Rectangle1_Open),
    FW_ON(cnvPreview, MouseWheel, &cntPrintPreview::cnvPreview_MouseWheel),
    FW_ON(cnvPreview, ConstructContextualMenu, &cntPrintPreview::cnvPreview_ConstructContextualMenu),
    FW_ON(cnvPreview, ContextualMenuAction, &cntPrintPreview::cnvPreview_ContextualMenuAction),
    FW_ON(cnvPreview, MouseEnter, &cntPrintPreview::cnvPreview_MouseEnter),
    FW_ON(cnvPreview, Paint, &cntPrintPreview::cnvPreview_Paint),
    FW_ON(cnvPreview, onDoubleClick, &cntPrintPreview::cnvPreview_onDoubleClick),
    FW_ON_SELF(Paint, &cntPrintPreview::Event_Paint),
};

}  // namespace

// The timer is prepared here but left disabled. It is what later calls PerformAction, where a
// delivered build is adopted on the main thread. It knows the container through a plain `this`, so
// the destructor has to take the receiver out again.
cntPrintPreview::cntPrintPreview() {
  SetDesignSize(847, 308);
  SetTransparent(true);
  SetHasBackColor(false);
  SetAcceptFocus(false);
  fw::BuildForm(*this, kControls, kHandlers);
  eoMessageTimer = fw::New<fw::Timer>();
  eoMessageTimer->SetEnabled(false);
  eoMessageTimer->SetPeriod(10);
  eoMessageTimer->SetMode(0);
  eoMessageTimer->AddActionNotificationReceiver(this);
}

cntPrintPreview::~cntPrintPreview() {
  // Nothing the worker or a posted hand-over does reaches this container
  // from now on; the worker itself is waited for.
  *alive_ = false;
  // Terminate has to come before Join: it sets the report's cancel token, which the build checks,
  // while Join alone would wait until the report was built to its end. The thread object is
  // released only after the worker has ended.
  if (eoCreateThread) {
    eoCreateThread->Terminate();
    eoCreateThread->Join();
    eoCreateThread.reset();
  }
  // The timer is reference counted and could outlive this reference, so it is disabled and forgets
  // the container before the reference is dropped.
  if (eoMessageTimer) {
    eoMessageTimer->SetEnabled(false);
    eoMessageTimer->RemoveActionNotificationReceiver(this);
    eoMessageTimer = nullptr;
  }
  // The wait cursor belongs to the application and would stay after the container is gone. Setting
  // the count to 1 lets a single stop restore it however deep the nesting was, for example from 3.
  if (eiCounter_Wait > 0) {
    eiCounter_Wait = 1;
    CursorWait_Stop();
  }
}

// ---- controls ---------------------------------------------------------------------

fw::ScrollBar& cntPrintPreview::scbVertical() const { return Get<fw::ScrollBar>("scbVertical"); }
fw::ScrollBar& cntPrintPreview::scbHorizontal() const { return Get<fw::ScrollBar>("scbHorizontal"); }
labLabel& cntPrintPreview::labReportChoice() const { return Get<labLabel>("labReportChoice"); }
lstPopup& cntPrintPreview::lstReportChoice() const { return Get<lstPopup>("lstReportChoice"); }
labLabel& cntPrintPreview::labZoom() const { return Get<labLabel>("labZoom"); }
lstPopup& cntPrintPreview::lstZoom() const { return Get<lstPopup>("lstZoom"); }
fw::PushButton& cntPrintPreview::btnCancelReportCreate() const {
  return Get<fw::PushButton>("btnCancelReportCreate");
}
fw::BevelButton& cntPrintPreview::btnPrint() const { return Get<fw::BevelButton>("btnPrint"); }
fw::BevelButton& cntPrintPreview::btnPrintCurrentPage() const { return Get<fw::BevelButton>("btnPrintCurrentPage"); }
fw::BevelButton& cntPrintPreview::btnModify() const { return Get<fw::BevelButton>("btnModify"); }
CQVRPageSwitch& cntPrintPreview::oPageSwitch() const { return Get<CQVRPageSwitch>("oPageSwitch"); }
CQVRDoubleClickCanvas& cntPrintPreview::cnvPreview() const { return Get<CQVRDoubleClickCanvas>("cnvPreview"); }

// The values only go into the fields: nothing is built, redrawn or turned to another page. Names
// not listed here are passed to the base class, whose result tells whether it knew them.
bool cntPrintPreview::SetDesignProperty(const fw::String& name, const fw::Variant& value) {
  if (name == "CurrentPage") CurrentPage = value.IntegerValue();
  else if (name == "Report_RefreshNeeded") Report_RefreshNeeded = value.BooleanValue();
  else if (name == "Active") Active = value.BooleanValue();
  else if (name == "showDebugInfo") showDebugInfo = value.BooleanValue();
  else if (name == "showSaveMenu") showSaveMenu = value.BooleanValue();
  else if (name == "PDF_LaunchFileAfterSaving") PDF_LaunchFileAfterSaving = value.BooleanValue();
  else if (name == "PDF_Compress") PDF_Compress = value.BooleanValue();
  else if (name == "PDF_EmbededFont") PDF_EmbededFont = value.BooleanValue();
  else if (name == "EraseBackground") EraseBackground = value.BooleanValue();
  else if (name == "UseFocusRing") UseFocusRing = value.BooleanValue();
  else return fw::ContainerControl::SetDesignProperty(name, value);
  return true;
}

// ---- the chooser ----------------------------------------------------------------------

void cntPrintPreview::Choice_ClearReports() { lstReportChoice().Data_Clear(false); }

// Appends to the chooser without acting on a selection, and selects
// nothing: the list's own reselection (it takes the new row when none is
// selected) is put back.
template <typename Add>
static void AppendQuietly(lstPopup& list, bool& doSelection, Add add) {
  // While this is false, lstReportChoice_OnCanChange refuses changes of the selection, so filling
  // the chooser starts no build.
  doSelection = false;
  // The destructor turns the flag on again on every way out, also when `add` throws. It sets true
  // and not the earlier value, so this function must not be used inside another stretch that needs
  // the flag off.
  struct Restore {
    bool& flag;
    ~Restore() { flag = true; }
  } restore{doSelection};
  // With nothing selected this is -1; if the list then takes the new row 0, the index goes back to
  // -1. That happens while the flag is still false, because `restore` ends with the function.
  const int before = list.ListIndex();
  add(list);
  if (list.ListIndex() != before) list.SetListIndex(before);
}

void cntPrintPreview::Choice_Append(const fw::String& caption, const fw::String& key) {
  AppendQuietly(lstReportChoice(), ebDoSelection,
                [&](lstPopup& list) { list.Data_Add(caption, fw::Variant(key), -1, false); });
}

void cntPrintPreview::Choice_AppendSeparator() {
  AppendQuietly(lstReportChoice(), ebDoSelection, [](lstPopup& list) { list.Data_AddSeparator(-1, false); });
}

void cntPrintPreview::Choice_DeleteReport(const fw::String& key) { lstReportChoice().Data_DeleteByKey(fw::Variant(key)); }

void cntPrintPreview::Choice_Load() { OnChoiceLoad(*this); }

void cntPrintPreview::Choice_Sel(const fw::String& key, bool build) {
  // A key no entry has (a caption, a form the chooser does not offer)
  // changes nothing, now or after a running build.
  if (lstReportChoice().Data_PosOfKey(fw::Variant(key)) < 0) return;
  if (Report_IsBuilding) {
    // The chooser refuses changes while a build runs: the choice is made,
    // and built, once this build is shown (the choice of the build just
    // started is that build).
    if (ebBuildJustStarted && key == esBuildingName) return;
    // Only one request is remembered: a later choice replaces the key, but a build once asked for
    // stays asked for. Choosing A with build and then B without it, during the same build, leads
    // to B being built afterwards.
    ebBuildAfter = true;
    esBuildAfterKey = key;
    ebBuildAfterSel = true;
    ebBuildAfterBuild = ebBuildAfterBuild || build;
    return;
  }
  // The flag holds for this one selection. It goes back to true afterwards, even if the selection
  // throws, so that a later choice by the user builds at once again.
  ebBuildReport = build;
  struct Restore {
    bool& flag;
    ~Restore() { flag = true; }
  } restore{ebBuildReport};
  lstReportChoice().Sel_Key(fw::Variant(key), 0);
}

std::int32_t cntPrintPreview::Choice_Count() const { return lstReportChoice().Data_Count(); }

// The name is compared with the keys given to Choice_Append, not with the captions. The result is
// below 0 when no entry has it, which Choice_Sel relies on for its own check.
std::int32_t cntPrintPreview::Choice_PosOfName(const fw::String& name) const {
  return lstReportChoice().Data_PosOfKey(fw::Variant(name));
}

fw::Ref<CQVRReport> cntPrintPreview::Report() const { return eoReport; }

// The caption is that of the row selected now, not one stored with the report. After a selection
// without a build it therefore names the new entry while the earlier report may still be held.
fw::String cntPrintPreview::Report_Title() const {
  if (!eoReport) return fw::String();
  const lstPopup& list = lstReportChoice();
  if (list.ListIndex() < 0) return fw::String();
  return list.Data_Caption(-1);
}

// "-" is a key that stands for no report; callers get an empty name for it and need not know the
// mark.
fw::String cntPrintPreview::Report_Name() const {
  return esCurrentReportName == fw::String("-") ? fw::String() : esCurrentReportName;
}

// The buttons follow eoReport alone, so this has to be called again whenever a report is taken or
// dropped. It does not touch whether they are visible.
void cntPrintPreview::set_ButtonEnable() {
  const bool held = static_cast<bool>(eoReport);
  btnPrint().SetEnabled(held);
  btnPrintCurrentPage().SetEnabled(held);
  btnModify().SetEnabled(held);
}

bool cntPrintPreview::lstReportChoice_MouseWheel(fw::RectControl&, int, int, int, int) { return true; }

// Two flags can refuse a change: ebDoSelection is off while entries are appended, and ebFillReport
// blocks the chooser on its own. Since a selection can be refused like this during a build,
// Choice_Sel notes the wish then and does not try to select.
void cntPrintPreview::lstReportChoice_OnCanChange(lstPopup&, const fw::Variant&, const fw::Variant&, bool& allow) {
  allow = ebDoSelection && !ebFillReport;
}

void cntPrintPreview::Report_Modify() { OnReportModify(*this); }

// ---- wait cursor -------------------------------------------------------------------------

void cntPrintPreview::CursorWait_Start() {
  // Starts nest, and only the outermost one changes the cursor. Each start needs its own stop.
  if (eiCounter_Wait == 0) fw::App().SetMouseCursor(fw::MouseCursor::Wait);
  ++eiCounter_Wait;
}

// The cursor is restored only on the step from 1 to 0, so after two starts the first stop leaves
// it waiting. A stop without a start would bring the count to -1; it is set back to 0, so the next
// start still shows the wait cursor.
void cntPrintPreview::CursorWait_Stop() {
  const std::int32_t before = eiCounter_Wait;
  --eiCounter_Wait;
  if (before == 1) {
    fw::App().SetMouseCursor(fw::MouseCursor::StandardPointer);
    fw::App().SetMouseCursor(fw::MouseCursor::Nil);
  }
  if (eiCounter_Wait < 0) eiCounter_Wait = 0;
}

// ---- opening ----------------------------------------------------------------------------------

void cntPrintPreview::Event_Open() {
  ebIsClosing = false;
  // This replaces a value set as a design property before opening. A host that wants compressed
  // files sets it in its Open handler, which runs after this line, or later.
  PDF_Compress = false;
  lstZoom_Fill();
  // The zoom list is filled by now, so the host's handler can already choose a zoom entry; it can
  // also fill the report chooser, whose first row is selected next.
  Open(*this);
  // Selecting the first row can start a build, and the host's OnReportBuild may run a nested event
  // loop in which the container is closed and destroyed. The weak handle is taken before that,
  // since afterwards not even a member may be read to find out.
  const std::weak_ptr<bool> alive = Alive();
  if (lstReportChoice().ListCount() > 0) lstReportChoice().SetListIndex(0);
  if (Gone(alive)) return;
  // Reached only when the container survived the selection. A build started by it may still be
  // running, so the buttons are set from the report held at this moment.
  ebWindowIsOpen = true;
  set_ButtonEnable();
  // These sizes replace the 16 given in the control table.
  scbHorizontal().SetHeight(15);
  scbVertical().SetWidth(15);
}

// The canvas stays hidden until the container is painted for the first time; later paints find it
// visible and change nothing.
void cntPrintPreview::Event_Paint(fw::ContainerControl&, fw::Graphics&) {
  if (!cnvPreview().Visible()) cnvPreview().SetVisible(true);
}

bool cntPrintPreview::Event_MouseWheel(int, int, int, int) { return false; }

// The system's colours replace the grey from the control table as soon as the frame opens. The
// cast throws if this handler is ever bound to a control that is not a Rectangle.
void cntPrintPreview::Rectangle1_Open(fw::RectControl& sender) {
  auto& frame = dynamic_cast<fw::Rectangle&>(sender);
  frame.SetFillColor(fw::SystemFillColor());
  frame.SetTopLeftColor(fw::DarkBevelColor());
  frame.SetBottomRightColor(fw::DarkBevelColor());
}

void cntPrintPreview::oPageSwitch_Open(CQVRPageSwitch&) {}
