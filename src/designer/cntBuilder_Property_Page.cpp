/*
 * Shows the page setup of a layout as text and lets the page's print condition and lock be edited.
 * Opening runs init, which permits loading; Element_DataLoad then takes paper, margins and size
 * from the surface's current report, and condition and lock from eoElement_Page. Events of the two
 * editable controls lead to Change_Visible and Change_Locked, which write to the page and call
 * Data_Changed only if the value differed. Both return while the panel is busy, so filling the
 * controls does not write back.
 */
#include "designer/cntBuilder_Property_Page.h"

#include "common/DateNumberFormat.h"
#include "common/TextConversions.h"
#include "controls/labLabel.h"
#include "controls/labLink.h"
#include "controls/labSubtitle.h"
#include "controls/lstPopup.h"
#include "designer/cntBool_Value.h"
#include "fw/FormBuilder.h"
#include "reports/ReportObjects.h"
#include "reports/modPrintingGlobals.h"

namespace {

#define CAPTION {"TextFont", "System"}, {"Selectable", false}
// CAPTION is expanded where GROUP is used, not here, so it has to stay defined until the end of
// the table.
#define GROUP CAPTION, {"Bold", true}

// The lblBez indices run from 0 to 5 and go on with 8 and 9, so a loop over the labels must not
// assume 6 and 7. The "Untitled" texts stay visible until a load finds a report.
const fw::ControlSpec kControls[] = {
    {"lblBez", 0, "labLabel", nullptr, 0, 0, 0, 95, 20, "LT", 0, " Papierformat:", {CAPTION}},
    {"lblBez", 1, "labLabel", nullptr, 0, 0, 25, 95, 20, "LT", 1, " Ausrichtung:", {CAPTION}},
    {"lblGroup", 0, "labSubtitle", nullptr, 0, 0, 100, 167, 20, "LTR", 2, " Seitenränder", {GROUP}},
    {"lblBez", 2, "labLabel", nullptr, 0, 0, 125, 95, 20, "LT", 3, " Oben:", {CAPTION}},
    {"lblBez", 3, "labLabel", nullptr, 0, 0, 150, 95, 20, "LT", 4, " Links:", {CAPTION}},
    {"lblBez", 4, "labLabel", nullptr, 0, 0, 175, 95, 20, "LT", 5, " Unten:", {CAPTION}},
    {"lblBez", 5, "labLabel", nullptr, 0, 0, 200, 95, 20, "LT", 6, " Rechts:", {CAPTION}},
    {"lblPaper", -1, "labLink", nullptr, 0, 105, 0, 62, 20, "LTR", 7, "Untitled", {CAPTION, {"URL", ""}}},
    {"lblOrientation", -1, "labLink", nullptr, 0, 105, 25, 62, 20, "LTR", 8, "Untitled", {CAPTION, {"URL", ""}}},
    {"lblBorderTop", -1, "labLabel", nullptr, 0, 105, 125, 62, 20, "LTR", 9, "Untitled", {CAPTION}},
    {"lblBorderLeft", -1, "labLabel", nullptr, 0, 105, 150, 62, 20, "LTR", 10, "Untitled", {CAPTION}},
    {"lblBorderBottom", -1, "labLabel", nullptr, 0, 105, 175, 62, 20, "LTR", 11, "Untitled", {CAPTION}},
    {"lblBorderRight", -1, "labLabel", nullptr, 0, 105, 200, 62, 20, "LTR", 12, "Untitled", {CAPTION}},
    {"labLabel1", -1, "labLabel", nullptr, 0, 0, 50, 100, 20, "", 13, " Breite:", {CAPTION}},
    {"labLabel2", -1, "labLabel", nullptr, 0, 0, 75, 100, 20, "", 14, " Höhe:", {CAPTION}},
    {"lblWidth", -1, "labLabel", nullptr, 0, 105, 50, 100, 20, "", 15, "Untitled", {CAPTION}},
    {"lblHeight", -1, "labLabel", nullptr, 0, 105, 75, 100, 20, "", 16, "Untitled", {CAPTION}},
    {"lblGroup", 1, "labSubtitle", nullptr, 0, 0, 225, 167, 20, "LTR", 17, " Sichtbarkeit", {GROUP}},
    {"btnVisible", -1, "cntBool_Value", nullptr, 0, 107, 250, 60, 20, "LTR", 18, nullptr, {{"Transparent", true}}},
    {"lblBez", 8, "labLabel", nullptr, 0, 0, 250, 95, 20, "LT", 19, " Ausdruck:", {CAPTION}},
    {"lblGroup", 2, "labSubtitle", nullptr, 0, 0, 275, 167, 20, "LTR", 20, " Schutz", {GROUP}},
    {"lblBez", 9, "labLabel", nullptr, 0, 0, 355, 95, 20, "LB", 23, " Sperren:", {CAPTION}},
    {"labLabel3", -1, "labLabel", nullptr, 0, 4, 300, 163, 50, "LTRB", 22,
     "Elemente der Seite vor unbeabsichtigten Verschieben mit der Maus sperren.", {CAPTION, {"Multiline", true}}},
    {"lstLocked", -1, "lstPopup", nullptr, 0, 105, 355, 62, 20, "LRB", 24, nullptr,
     {{"DoChangeEvent", true}, {"HelpTagWithValue", true}}},
};
#undef GROUP
#undef CAPTION

using P = cntBuilder_Property_Page;
// Condition_Opened and Condition_GotFocus are inherited from the base class. The condition control
// is bound to two key events, onKeyDown and KeyDown, and both end in btnVisible_onKeyDown.
const fw::HandlerSpec kHandlers[] = {
    FW_ON(lblPaper, OnClick, &P::lblPaper_OnClick),
    FW_ON(lblOrientation, OnClick, &P::lblOrientation_OnClick),
    FW_ON(btnVisible, Open, &P::Condition_Opened),
    FW_ON(btnVisible, onGotFocus, &P::Condition_GotFocus),
    FW_ON(btnVisible, onKeyDown, &P::btnVisible_onKeyDown),
    FW_ON(btnVisible, KeyDown, &P::btnVisible_KeyDown),
    FW_ON(btnVisible, onChanged, &P::btnVisible_onChanged),
    FW_ON(lstLocked, OnKeyChanged, &P::lstLocked_OnKeyChanged),
    FW_ON_SELF(Open, static_cast<void (P::*)(CBuilder_Property&)>(&P::Event_Open)),
};

// A length in points as the panel shows it in `unit`: inches (3), points
// (2), millimetres (anything else), at most two decimals.
fw::String ShownIn(double points, std::int32_t unit) {
  // With unit 2 a length of 12.5 passes through unconverted; a unit of 0 or 7 would fall to the
  // last branch and be shown in millimetres.
  const double value = unit == 3   ? modPrintingGlobals::PixelToInch(points)
                       : unit == 2 ? points
                                   : modPrintingGlobals::PixelToMM(points);
  return FormatNumber(value, -2);
}

}  // namespace

cntBuilder_Property_Page::cntBuilder_Property_Page() {
  SetDesignSize(167, 389);
  SetTransparent(true);
  // The panel starts hidden and nothing in this class shows it, so that is up to its owner.
  SetVisible(false);
  fw::BuildForm(*this, kControls, kHandlers);
}

cntBuilder_Property_Page::~cntBuilder_Property_Page() = default;

// Both sets are looked up by name and index, and the index must be one that kControls lists for
// that name.
labLabel& P::lblBez(int index) const { return Get<labLabel>("lblBez", index); }
labSubtitle& P::lblGroup(int index) const { return Get<labSubtitle>("lblGroup", index); }
labLink& P::lblPaper() const { return Get<labLink>("lblPaper"); }
labLink& P::lblOrientation() const { return Get<labLink>("lblOrientation"); }
labLabel& P::lblBorderTop() const { return Get<labLabel>("lblBorderTop"); }
labLabel& P::lblBorderLeft() const { return Get<labLabel>("lblBorderLeft"); }
labLabel& P::lblBorderBottom() const { return Get<labLabel>("lblBorderBottom"); }
labLabel& P::lblBorderRight() const { return Get<labLabel>("lblBorderRight"); }
labLabel& P::labLabel1() const { return Get<labLabel>("labLabel1"); }
labLabel& P::labLabel2() const { return Get<labLabel>("labLabel2"); }
labLabel& P::lblWidth() const { return Get<labLabel>("lblWidth"); }
labLabel& P::lblHeight() const { return Get<labLabel>("lblHeight"); }
cntBool_Value& P::btnVisible() const { return Get<cntBool_Value>("btnVisible"); }
labLabel& P::labLabel3() const { return Get<labLabel>("labLabel3"); }
lstPopup& P::lstLocked() const { return Get<lstPopup>("lstLocked"); }

// ---- loading ------------------------------------------------------------------------

void P::Event_Open(CBuilder_Property&) { init(); }

void P::init() {
  // The guard matters because the height grows relative to its present value: a second run would
  // add another 20. Starting from the design height of 389 the panel becomes 409 high, the lock
  // row moves from 355 to 375 and the explanation grows from 50 to 70.
  if (ebInit) return;
  // The locks let the lock row move down and the explanation grow.
  SetHeight(Height() + 20);
  Init_lstYesNo(&lstLocked());
  ebInit = true;
}

// Fills the panel in two independent parts: the labels need a report, the condition and the lock
// only the page.
void P::Element_DataLoad() {
  if (!ebInit || !eoElement_Page) return;
  // Held in a named variable so that the loading state lasts to the end of the method, covering
  // the change events that filling the condition and the list can raise.
  const auto loading = LoadingScope();
  cntBuilder* surface = ParentContainer();
  // Null without a surface or without a current report. The setup labels then keep what they
  // showed last, while the page's own two values are still loaded.
  const fw::Ref<CQVRReport> report = surface ? surface->Report_Current() : nullptr;
  if (report) {
    // The layout's own setup, not the engine's current one: another layout
    // (a second designer, a document printed meanwhile) may have set that.
    lblBorderTop().SetText(ShownIn(report->BorderTop_Pixel(), eiMeasuringUnit));
    lblBorderBottom().SetText(ShownIn(report->BorderBottom_Pixel(), eiMeasuringUnit));
    lblBorderLeft().SetText(ShownIn(report->BorderLeft_Pixel(), eiMeasuringUnit));
    lblBorderRight().SetText(ShownIn(report->BorderRight_Pixel(), eiMeasuringUnit));
    lblWidth().SetText(ShownIn(report->PageWidth_Pixel(), eiMeasuringUnit));
    lblHeight().SetText(ShownIn(report->PageHeight_Pixel(), eiMeasuringUnit));
    // A code the layout does not know leaves the label as it was.
    switch (report->Get_PaperFormat()) {
      case 4:
        lblPaper().SetText("A4");
        break;
      case 5:
        lblPaper().SetText("A5");
        break;
      case 10:
        lblPaper().SetText("Letter");
        break;
      default:
        break;
    }
    switch (report->Get_PageOrientation()) {
      case 1:
        lblOrientation().SetText("Querformat");
        break;
      case 2:
        lblOrientation().SetText("Hochformat");
        break;
      default:
        break;
    }
    btnVisible().Field_Domain = report->Datasource;
  }
  // Taken over as text, since the visibility is a condition and not just a yes or no.
  btnVisible().SetBooleanAsText(eoElement_Page->VisibleAsString);
  // The list is keyed by the text form of the flag. BooleanToText here and TextToBoolean in
  // Change_Locked have to remain a pair, or the lock would be read back wrongly.
  lstLocked().Sel_Key(fw::Variant(BooleanToText(eoElement_Page->Locked)), 0);
}

fw::RectControl* P::FirstControl() { return &btnVisible().edtValue(); }

// ---- applying -------------------------------------------------------------------------

void P::Change_Visible() {
  // Busy covers the loading phase, when the text set by Element_DataLoad would otherwise come back
  // as an edit; the second test covers a panel without a page.
  if (Busy() || !eoElement_Page) return;
  // ApplyFolded reports whether it wrote anything, so a condition retyped in other letter case
  // leaves the layout unmodified.
  if (ApplyFolded(eoElement_Page->VisibleAsString, btnVisible().BooleanAsText())) Data_Changed(true);
}

void P::Change_Locked() {
  if (Busy() || !eoElement_Page) return;
  const bool locked = TextToBoolean(lstLocked().Data_Key(-1).StringValue());
  // Choosing the entry that is already stored makes ApplyValue return false, and the layout is not
  // marked as changed.
  if (ApplyValue(eoElement_Page->Locked, locked)) Data_Changed(true);
}

// ---- handlers -------------------------------------------------------------------------

bool P::lblPaper_OnClick(labLink&) {
  // Nothing is edited here: paper and orientation belong to the report, so without a surface the
  // click has no effect beyond being consumed.
  if (cntBuilder* surface = ParentContainer()) surface->ReportSettings_Edit();
  return true;
}
bool P::lblOrientation_OnClick(labLink&) {
  if (cntBuilder* surface = ParentContainer()) surface->ReportSettings_Edit();
  return true;
}

void P::btnVisible_onKeyDown(cntBool_Value&, const fw::String& key) {
  // Shift is not looked at, so Tab leads to the page list in both directions.
  if (!IsTabKey(key)) return;
  FocusPageList();
  // Applies the text even if moving the focus raised no change event. If onChanged has already
  // stored it, the comparison in Change_Visible ends the call without a second Data_Changed.
  Change_Visible();
}
bool P::btnVisible_KeyDown(fw::RectControl& sender, const fw::String& key) {
  // False leaves other keys to the control; true after a Tab reports the key as handled, which
  // btnVisible_onKeyDown cannot do because it returns nothing.
  if (!IsTabKey(key)) return false;
  // The cast holds because kHandlers binds this method to btnVisible alone, which is a
  // cntBool_Value. Binding it to another kind of control would break that.
  btnVisible_onKeyDown(static_cast<cntBool_Value&>(sender), key);
  return true;
}
void P::btnVisible_onChanged(cntBool_Value&) { Change_Visible(); }
// The lock is applied as soon as another entry is chosen, without waiting for the focus to leave
// the list.
void P::lstLocked_OnKeyChanged(lstPopup&) { Change_Locked(); }
