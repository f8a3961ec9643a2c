/*
 * Builds the panel of an image from one table of controls and one of handlers, shows the element's
 * values in the fields and takes edits back. Element_DataLoad picks up the element from
 * eoElement_Print and fills the fields once init has set ebInit. An edit runs from a handler to a
 * Change_ method, which changes the element and reloads the fields, because a new path, scale or
 * side moves other shown values too. A typed width or height is not stored as such: it is turned
 * into millimetres and ends in ScaleTo.
 */
#include "designer/cntBuilder_Property_Image.h"

#include <cmath>

#include "common/AmountTexts.h"
#include "common/DateNumberFormat.h"
#include "common/FileDialogs.h"
#include "common/FileTypes.h"
#include "controls/CQGGrid_PictButton.h"
#include "controls/labLabel.h"
#include "controls/labSubtitle.h"
#include "designer/CQVRElements_Builder.h"
#include "designer/cntBool_Value.h"
#include "fw/FolderItem.h"
#include "fw/FormBuilder.h"
#include "fw/Picture.h"
#include "reports/ReportObjects.h"
#include "reports/modPrintingGlobals.h"

namespace pg = modPrintingGlobals;

namespace {

#define NUMBER_FIELD {"EnterStop", true}, {"AutomaticallyCheckSpelling", false}, {"Digits", -2}, \
                     {"EmptyAllowed", true}, {"StepValue", 1.0}
#define TEXT_FIELD {"EnterStop", true}, {"AutomaticallyCheckSpelling", false}

// The image's own rows, between the size and the conditions.
const fw::ControlSpec kControls[] = {
    {"lblGroup", 1, "labSubtitle", nullptr, 0, 0, 150, 300, 20, "LTR", 11, " Bild", {{"Bold", true}}},
    {"edtPict_Path", -1, "edtField_RD", nullptr, 0, 3, 175, 273, 20, "LTR", 12, nullptr, {TEXT_FIELD}},
    {"btnPict_Open", -1, "CQGGrid_PictButton", nullptr, 0, 280, 175, 20, 20, "TR", 13, nullptr,
     {{"ButtonType", 0}, {"AcceptFocus", false}, {"Transparent", true}}},
    {"lblBez", 5, "labLabel", nullptr, 0, 0, 200, 95, 20, "LT", 14, " Breite (Orig.):", {}},
    {"lblOriginalWidth", -1, "labLabel", nullptr, 0, 107, 200, 193, 20, "LTR", 15, "Untitled", {}},
    {"lblBez", 6, "labLabel", nullptr, 0, 0, 225, 95, 20, "LT", 16, " Höhe (Orig.):", {}},
    {"lblOriginalHeight", -1, "labLabel", nullptr, 0, 107, 225, 193, 20, "LTR", 17, "Untitled", {}},
    {"lblBez", 7, "labLabel", nullptr, 0, 0, 250, 95, 20, "LT", 18, " Auflösung:", {}},
    {"lblResolution", -1, "labLabel", nullptr, 0, 107, 250, 193, 20, "LTR", 19, "Untitled", {}},
    {"lblBez", 8, "labLabel", nullptr, 0, 0, 275, 95, 20, "LT", 20, " Skalierung:", {}},
    {"edtScaling", -1, "edtNumber_RD", nullptr, 0, 107, 275, 193, 20, "LTR", 21, nullptr, {NUMBER_FIELD}},
};
#undef NUMBER_FIELD
#undef TEXT_FIELD

using P = cntBuilder_Property_Image;
// The cast on the last row picks one Event_Open: the using declaration in the class brings in the
// base's overloads, so the bare name would be ambiguous.
const fw::HandlerSpec kHandlers[] = {
    FW_ON(edtPict_Path, OnGetNextFocusControl, &P::edtPict_Path_OnGetNextFocusControl),
    FW_ON(edtPict_Path, GotFocus, &P::edtPict_Path_GotFocus),
    FW_ON(edtPict_Path, OnKeyEndOfLine, &P::edtPict_Path_OnKeyEndOfLine),
    FW_ON(edtPict_Path, OnLostFocus, &P::edtPict_Path_OnLostFocus),
    FW_ON(btnPict_Open, Open, &P::btnPict_Open_Open),
    FW_ON(btnPict_Open, Action, &P::btnPict_Open_Action),
    FW_ON(edtScaling, OnKeyEndOfLine, &P::edtScaling_OnKeyEndOfLine),
    FW_ON(edtScaling, GotFocus, &P::edtScaling_GotFocus),
    FW_ON(edtScaling, OnLostFocus, &P::edtScaling_OnLostFocus),
    FW_ON(edtScaling, OnGetNextFocusControl, &P::edtScaling_OnGetNextFocusControl),
    FW_ON_SELF(Open, static_cast<void (P::*)(CBuilder_Property&)>(&P::Event_Open)),
};

}  // namespace

const CBuilder_PropertyForm& P::Form() {
  // The start values continue the table above: its last row lies at 275 and rows are 25 apart, so
  // the conditions begin at 300; the last tab index is 21, the last label 8 and the last group
  // title 1, hence 22, 9 and 2. A row added to the table moves these numbers along. The form is
  // built on the first call and shared by the panels after it.
  static const CBuilder_PropertyForm form =
      ElementForm({{}, kControls, kHandlers, {.top = 300, .tab = 22, .label = 9, .group = 2}});
  return form;
}

cntBuilder_Property_Image::cntBuilder_Property_Image() {
  BuildPanel(Form(), 300, 381);
}

cntBuilder_Property_Image::~cntBuilder_Property_Image() { eoElement = nullptr; }

fw::Ref<CQVRPrintElement> P::Edited() const { return eoElement; }

// The string is the control's name in kControls, and the type must fit the class named in that
// row; renaming a row means changing its getter as well.
edtField_RD& P::edtPict_Path() const { return Get<edtField_RD>("edtPict_Path"); }
CQGGrid_PictButton& P::btnPict_Open() const { return Get<CQGGrid_PictButton>("btnPict_Open"); }
labLabel& P::lblOriginalWidth() const { return Get<labLabel>("lblOriginalWidth"); }
labLabel& P::lblResolution() const { return Get<labLabel>("lblResolution"); }
edtNumber_RD& P::edtScaling() const { return Get<edtNumber_RD>("edtScaling"); }
labLabel& P::lblOriginalHeight() const { return Get<labLabel>("lblOriginalHeight"); }

// ---- loading ------------------------------------------------------------------------

void P::Event_Open(CBuilder_Property&) { init(); }

void P::init() {
  // Event_Open may come again; the preview row is set up a single time.
  if (ebInit) return;
  // The condition labels start at 9 (see Form), so 10 is the second of them, the one beside the
  // preview condition.
  Init_PreviewRow(lblBez(10), btnVisible_Preview());
  ebInit = true;
}

// Unit 3 is inches, 2 is pixels, and the rest counts as millimetres and passes unchanged. One inch
// typed under unit 3 comes back as 25.4.
double P::ToMM(double value) const {
  if (eiMeasuringUnit == 3) return pg::InchToMM(value);
  if (eiMeasuringUnit == 2) return pg::PixelToMM(value);
  return value;
}

// Needs a loaded element: the getters keep its bare pointer and read through it when called, so
// the result must not outlive eoElement.
UnitValue P::WidthValue() {
  CQVRImage* e = eoElement.get();
  // The setters are left empty because this value is used for its getter alone; the one that
  // writes is supplied in the return below.
  const UnitValue shown =
      InUnit({[e] { return e->Width_Inch_Scaled(); }, {}}, {[e] { return e->Width_Pixel_Scaled(); }, {}},
             {[e] { return e->Width_MM_Scaled(); }, {}});
  // The -1 leaves the height open, so the element works it out from the width.
  return {shown.get, [this](double v) { ScaleTo(ToMM(v), -1); }};
}

// The mirror of WidthValue: here the width is the side left open.
UnitValue P::HeightValue() {
  CQVRImage* e = eoElement.get();
  const UnitValue shown =
      InUnit({[e] { return e->Height_Inch_Scaled(); }, {}}, {[e] { return e->Height_Pixel_Scaled(); }, {}},
             {[e] { return e->Height_MM_Scaled(); }, {}});
  return {shown.get, [this](double v) { ScaleTo(-1, ToMM(v)); }};
}

void P::Element_DataLoad() {
  // Taken over before the check, so eoElement follows the current element even while the panel is
  // not yet set up.
  eoElement = eoElement_Print.As<CQVRImage_Builder>();
  if (!ebInit || !eoElement) return;
  // Held until the method returns, so that filling the fields does not count as editing; the
  // Change_ methods ask Busy() for this.
  const Loading loading = LoadingScope();
  CQVRImage_Builder& e = *eoElement;
  edtTop().SetData_AsFloat(TopOf(&e).get());
  edtLeft().SetData_AsFloat(LeftOf(&e).get());
  edtWidth().SetData_AsFloat(WidthValue().get());
  edtHeight().SetData_AsFloat(HeightValue().get());
  edtName().SetText(e.Name);

  // The picture read from the file: its pixels taken as points, in the unit.
  if (e.Picture && e.Picture != CQVRImage::Placeholder()) {
    // Under the pixel unit a picture 640 points wide shows 640 as it is; the other two units
    // convert first.
    auto text = [this](double points) {
      if (eiMeasuringUnit == 3) return FormatNumber(pg::PixelToInch(points), -2);
      if (eiMeasuringUnit == 2) return FormatNumber(points, -2);
      return FormatNumber(pg::PixelToMM(points), -2);
    };
    // Rounded to a whole number, since files often hold a converted resolution: 71.98 shows as "72
    // DPI".
    lblResolution().SetText(IntToText(static_cast<std::int32_t>(std::lround(e.Picture->HorizontalResolution()))) +
                            " DPI");
    lblOriginalHeight().SetText(text(e.Picture->Height()));
    lblOriginalWidth().SetText(text(e.Picture->Width()));
  } else {
    // The placeholder has a size too, but it says nothing about a file, so dashes stand in for it.
    for (labLabel* l : {&lblResolution(), &lblOriginalHeight(), &lblOriginalWidth()}) l->SetText("---");
  }

  edtScaling().SetData_AsFloat(e.ScaleFactor);
  edtPict_Path().SetText(e.PictureFilePath());
  // The path field's next-focus handler reads this state to decide whether to step over the scale.
  edtScaling().SetEnabled(e.IsRealPicture());
  Load_Conditions(e, btnVisible_Print(), btnVisible_Preview(), DataSource());
}

// ---- applying -------------------------------------------------------------------------

// The shown size: a typed side scales the picture (ScaleTo reloads the fields).
void P::Change_Width() { Apply_Field(eoElement, edtWidth(), [this] { return WidthValue(); }); }
void P::Change_Height() { Apply_Field(eoElement, edtHeight(), [this] { return HeightValue(); }); }

void P::ScaleTo(double width_mm, double height_mm) {
  if (!eoElement) return;
  eoElement->ScaleTo(width_mm, height_mm);
  // Shows the other side and the scale that follow from the typed one.
  Element_DataLoad();
}

void P::Change_ScaleFactor() {
  if (Busy() || !eoElement) return;
  // Without a change to store there is nothing to reload or tell.
  if (!ApplyNumber(edtScaling(), Stored(eoElement->ScaleFactor))) return;
  // The shown width and height depend on the scale, so they are read again before the change is
  // told.
  Element_DataLoad();
  Element_Applied();
}

void P::PictureChanged() {
  // Must come first: drawing reads the picture, and the reload after it shows that picture's size
  // and resolution. The callers have checked eoElement.
  eoElement->Refresh(true);
  Element_DataLoad();
  Element_Applied();
}

// Also runs when the field merely loses the focus; the comparison below then ends it without a
// redraw.
void P::Change_Picture_FileName() {
  if (Busy() || !eoElement) return;
  const fw::String typed = edtPict_Path().Text();
  // File names differ by letter case here: a path is compared exactly.
  if (typed.Exact(eoElement->PictureFilePath())) return;
  eoElement->SetPictureFilePath(typed);
  PictureChanged();
}

void P::Change_Picture() {
  if (!eoElement) return;
  // The panel and the element it was asked for outlive the dialog's loop.
  const fw::Ref<fw::Object> keep = SharedFromThis();
  // Remembered for the comparison after the dialog, during which the panel may be given another
  // element.
  const fw::Ref<CQVRImage_Builder> element = eoElement;
  fw::Ref<fw::FolderItem> chosen =
      OpenFileDialog(edtPict_Path().Text(), PictureFileTypesFilter(), "Bild auswählen", nullptr, nullptr);
  // A cancelled dialog gives no item. If the panel shows another element by now, the choice is
  // dropped instead of landing on the wrong image.
  if (!chosen || eoElement != element) return;
  // A chosen item that does not exist on disk clears the path.
  element->SetPictureFilePath(chosen->Exists() ? chosen->NativePath() : fw::String());
  PictureChanged();
}

// ---- handlers -------------------------------------------------------------------------

#define FIELD_HANDLERS(field, Sender, change)                 \
  bool P::field##_OnKeyEndOfLine(Sender&, const fw::String&) { \
    return Field_KeyEndOfLine(field(), &P::change);            \
  }                                                            \
  void P::field##_OnLostFocus(Sender&) { change(); }           \
  void P::field##_GotFocus(fw::RectControl&) { FieldGotFocus(); }

// The field name is pasted into the three method names, so it must match the declarations in the
// header. The end-of-line key goes through Field_KeyEndOfLine, while losing the focus applies the
// field directly.
FIELD_HANDLERS(edtPict_Path, edtField, Change_Picture_FileName)
FIELD_HANDLERS(edtScaling, edtNumber, Change_ScaleFactor)
#undef FIELD_HANDLERS

fw::RectControl* P::edtPict_Path_OnGetNextFocusControl(edtField&) {
  // Without a real picture the scale is disabled, and the focus goes straight on to the print
  // condition.
  if (edtScaling().Enabled()) return &edtScaling();
  return &btnVisible_Print().edtValue();
}
fw::RectControl* P::edtScaling_OnGetNextFocusControl(edtNumber&) { return &btnVisible_Print().edtValue(); }

void P::btnPict_Open_Open(CQGGrid_PictButton& sender) {
  sender.normalPict = fw::Picture::FromResource("picCmdFolderOpen_16.bmp");
  sender.SetHelpTag("Bild suchen");
}
void P::btnPict_Open_Action(CQGGrid_PictButton&) { Change_Picture(); }

