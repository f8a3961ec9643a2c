/*
 * Edits a single oval by adding its own fill, colour and border rows to the rows shared by the
 * element panels. Opening runs init, which prepares the lists and permits loading;
 * Element_DataLoad then takes the oval from eoElement_Print into eoElement and fills the controls.
 * The Change_ overrides pass eoElement and the current control value to the shared Apply_ helpers.
 */
#include "designer/cntBuilder_Property_Oval.h"

#include "controls/cntColorPicker.h"
#include "controls/labLabel.h"
#include "controls/labSubtitle.h"
#include "controls/lstPopup.h"
#include "designer/CQVRElements_Builder.h"
#include "designer/cntBool_Value.h"
#include "fw/FormBuilder.h"
#include "reports/ReportObjects.h"

namespace {

// These two names tie the rows below to the classes registered in the constructor and to the form
// description, so all three places must use the same constants.
constexpr char kLabel[] = "cntBuilder_Property_Oval.lblBez";
constexpr char kGroup[] = "cntBuilder_Property_Oval.lblGroup";

// The oval's own rows, between the size and the conditions.
const fw::ControlSpec kControls[] = {
    {"lblGroup", 1, kGroup, nullptr, 0, 0, 150, 300, 20, "LTR", 11, " Sonstiges", {{"Bold", true}}},
    {"lblBez", 5, kLabel, nullptr, 0, 0, 175, 95, 20, "LT", 12, " Hintergrund:", {}},
    {"lstBackground", -1, "lstPopup", nullptr, 0, 107, 175, 193, 20, "LTR", 13, nullptr,
     {{"DoChangeEvent", true}, {"EnterStop", true}, {"HelpTagWithValue", true}, {"FixWidthWin32", true}}},
    {"lblBez", 6, kLabel, nullptr, 0, 0, 200, 105, 20, "LT", 14, " Hintergrundfarbe:", {}},
    {"btnFillColor", -1, "cntColorPicker", nullptr, 0, 107, 200, 193, 20, "LTR", 15, nullptr, {{"Transparent", true}}},
    {"lblBez", 7, kLabel, nullptr, 0, 0, 225, 95, 20, "LT", 16, " Randfarbe:", {}},
    {"btnBorderColor", -1, "cntColorPicker", nullptr, 0, 107, 225, 193, 20, "LTR", 17, nullptr,
     {{"Transparent", true}}},
    {"lblBez", 8, kLabel, nullptr, 0, 0, 250, 95, 20, "LT", 18, " Randstärke:", {}},
    {"edtBorderWidth", -1, "edtNumber_RD", nullptr, 0, 107, 250, 193, 20, "LTR", 19, nullptr,
     {{"EnterStop", true}, {"AutomaticallyCheckSpelling", false}, {"Digits", -2}, {"EmptyAllowed", true},
      {"StepValue", 1.0}}},
};

using P = cntBuilder_Property_Oval;
// The Change_ methods have no entry here: they override virtual methods and are reached through
// the base class.
const fw::HandlerSpec kHandlers[] = {
    FW_ON(edtBorderWidth, OnGetNextFocusControl, &P::edtBorderWidth_OnGetNextFocusControl),
    FW_ON_SELF(Open, static_cast<void (P::*)(CBuilder_Property&)>(&P::Event_Open)),
};

}  // namespace

const CBuilder_PropertyForm& P::Form() {
  // Built once, on the first call. The numbers continue after the panel's own rows: the last one
  // lies at 250 with tab 19, label 8 and group 1, so the shared rows go on at 275, 20, 9 and 2. A
  // further row here means raising them.
  static const CBuilder_PropertyForm form =
      ElementForm({{kLabel, kGroup}, kControls, kHandlers, {.top = 275, .tab = 20, .label = 9, .group = 2}});
  return form;
}

cntBuilder_Property_Oval::cntBuilder_Property_Oval() {
  // Registered before BuildPanel, which creates rows of these kinds. The word class is needed
  // because a method of the same name hides the nested class.
  RegisterSetKind<class P::lblBez>(kLabel);
  RegisterSetKind<class P::lblGroup>(kGroup);
  BuildPanel(Form(), 300, 354);
}

cntBuilder_Property_Oval::~cntBuilder_Property_Oval() { eoElement = nullptr; }

fw::Ref<CQVRPrintElement> P::Edited() const { return eoElement; }

// ---- loading ------------------------------------------------------------------------

void P::Event_Open(CBuilder_Property&) { init(); }

void P::init() {
  if (ebInit) return;
  // The guard above keeps a second Open from preparing the list again. Label 10 follows from Form:
  // the condition rows start at label 9, so the preview row has the next one and moves with that
  // number.
  Init_lstYesNo(&lstBackground());
  Init_PreviewRow(lblBez(10), btnVisible_Preview());
  ebInit = true;
}

void P::Element_DataLoad() {
  // Set before the test for ebInit, so Element and Edited follow the selected element even while
  // the panel is not yet open.
  eoElement = eoElement_Print.As<CQVROval_Builder>();
  if (!ebInit || !eoElement) return;
  const Loading loading = LoadingScope();
  CQVROval_Builder& e = *eoElement;
  edtTop().SetData_AsFloat(TopOf(&e).get());
  edtLeft().SetData_AsFloat(LeftOf(&e).get());
  edtWidth().SetData_AsFloat(WidthOf(&e).get());
  edtHeight().SetData_AsFloat(HeightOf(&e).get());
  edtBorderWidth().SetData_AsFloat(BorderWidthOf(&e).get());
  edtName().SetText(e.Name);
  // The list is keyed by text: a filled oval selects "1", an unfilled one "0".
  lstBackground().Sel_Key(fw::Variant(fw::String(e.FillOval ? "1" : "0")), 0);
  btnFillColor().SetEnabled(e.FillOval);
  btnBorderColor().SetColorValue(e.BorderColor);
  btnFillColor().SetColorValue(e.FillColor);
  Load_Conditions(e, btnVisible_Print(), btnVisible_Preview(), DataSource());
}

// ---- applying -------------------------------------------------------------------------

void P::Change_Width() { Apply_Width(eoElement, edtWidth()); }
void P::Change_Height() { Apply_Height(eoElement, edtHeight()); }
void P::Change_BorderWidth() { Apply_BorderWidth(eoElement, edtBorderWidth()); }
// Apply_Value takes a pointer to the model member, so one helper serves the yes/no value and both
// colours.
void P::Change_Background() { Apply_Value(eoElement, &CQVROval::FillOval, IsYes(lstBackground())); }
void P::Change_BackgroundColor() { Apply_Value(eoElement, &CQVROval::FillColor, btnFillColor().ColorValue()); }
void P::Change_BorderColor() { Apply_Value(eoElement, &CQVROval::BorderColor, btnBorderColor().ColorValue()); }

// ---- handlers -------------------------------------------------------------------------

fw::RectControl* P::edtBorderWidth_OnGetNextFocusControl(edtNumber&) { return &btnVisible_Print().edtValue(); }

