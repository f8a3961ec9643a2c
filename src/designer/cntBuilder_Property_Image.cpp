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

const fw::ControlSpec kControls[] = {
    {"lblBez", 0, "labLabel", nullptr, 0, 0, 0, 95, 20, "LT", 0, " Interner Name:", {}},
    {"edtName", -1, "edtField_RD", nullptr, 0, 107, 0, 193, 20, "LTR", 1, nullptr, {TEXT_FIELD}},
    {"lblGroup", 0, "labSubtitle", nullptr, 0, 0, 25, 300, 20, "LTR", 2, " Ausrichtung", {{"Bold", true}}},
    {"lblBez", 1, "labLabel", nullptr, 0, 0, 50, 95, 20, "LT", 3, " Oben:", {}},
    {"edtTop", -1, "edtNumber_RD", nullptr, 0, 107, 50, 193, 20, "LTR", 4, nullptr, {NUMBER_FIELD}},
    {"lblBez", 2, "labLabel", nullptr, 0, 0, 75, 95, 20, "LT", 5, " Links:", {}},
    {"edtLeft", -1, "edtNumber_RD", nullptr, 0, 107, 75, 193, 20, "LTR", 6, nullptr, {NUMBER_FIELD}},
    {"lblBez", 3, "labLabel", nullptr, 0, 0, 100, 95, 20, "LT", 7, " Breite:", {}},
    {"edtWidth", -1, "edtNumber_RD", nullptr, 0, 107, 100, 193, 20, "LTR", 8, nullptr, {NUMBER_FIELD}},
    {"lblBez", 4, "labLabel", nullptr, 0, 0, 125, 95, 20, "LT", 9, " Höhe:", {}},
    {"edtHeight", -1, "edtNumber_RD", nullptr, 0, 107, 125, 193, 20, "LTR", 10, nullptr, {NUMBER_FIELD}},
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
    {"lblGroup", 2, "labSubtitle", nullptr, 0, 0, 300, 300, 20, "LTR", 22, " Sichtbarkeit", {{"Bold", true}}},
    {"lblBez", 9, "labLabel", nullptr, 0, 0, 325, 95, 20, "LT", 23, " Ausdruck:", {}},
    {"btnVisible_Print", -1, "cntBool_Value", nullptr, 0, 107, 325, 193, 20, "LTR", 24, nullptr,
     {{"Transparent", true}}},
    {"lblBez", 10, "labLabel", nullptr, 0, 0, 350, 95, 20, "LT", 25, " Vorschau:", {}},
    {"btnVisible_Preview", -1, "cntBool_Value", nullptr, 0, 107, 350, 193, 20, "LTR", 26, nullptr,
     {{"Transparent", true}}},
};
#undef NUMBER_FIELD
#undef TEXT_FIELD

using P = cntBuilder_Property_Image;
const fw::HandlerSpec kHandlers[] = {
    FW_ON(edtName, OnKeyEndOfLine, &P::edtName_OnKeyEndOfLine),
    FW_ON(edtName, GotFocus, &P::edtName_GotFocus),
    FW_ON(edtName, OnLostFocus, &P::edtName_OnLostFocus),
    FW_ON(edtName, OnKeyDown, &P::edtName_OnKeyDown),
    FW_ON(edtTop, OnKeyEndOfLine, &P::edtTop_OnKeyEndOfLine),
    FW_ON(edtTop, GotFocus, &P::edtTop_GotFocus),
    FW_ON(edtTop, OnLostFocus, &P::edtTop_OnLostFocus),
    FW_ON(edtLeft, OnKeyEndOfLine, &P::edtLeft_OnKeyEndOfLine),
    FW_ON(edtLeft, GotFocus, &P::edtLeft_GotFocus),
    FW_ON(edtLeft, OnLostFocus, &P::edtLeft_OnLostFocus),
    FW_ON(edtWidth, OnKeyEndOfLine, &P::edtWidth_OnKeyEndOfLine),
    FW_ON(edtWidth, GotFocus, &P::edtWidth_GotFocus),
    FW_ON(edtWidth, OnLostFocus, &P::edtWidth_OnLostFocus),
    FW_ON(edtHeight, OnKeyEndOfLine, &P::edtHeight_OnKeyEndOfLine),
    FW_ON(edtHeight, GotFocus, &P::edtHeight_GotFocus),
    FW_ON(edtHeight, OnLostFocus, &P::edtHeight_OnLostFocus),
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
    FW_ON(btnVisible_Preview, Open, &P::btnVisible_Preview_Open),
    FW_ON(btnVisible_Preview, KeyDown, &P::btnVisible_Preview_KeyDown),
    FW_ON(btnVisible_Preview, onKeyDown, &P::btnVisible_Preview_onKeyDown),
    FW_ON(btnVisible_Preview, onGotFocus, &P::btnVisible_Preview_onGotFocus),
    FW_ON(btnVisible_Preview, onChanged, &P::btnVisible_Preview_onChanged),
    FW_ON(btnVisible_Print, Open, &P::btnVisible_Print_Open),
    FW_ON(btnVisible_Print, onGotFocus, &P::btnVisible_Print_onGotFocus),
    FW_ON(btnVisible_Print, onKeyDown, &P::btnVisible_Print_onKeyDown),
    FW_ON(btnVisible_Print, KeyDown, &P::btnVisible_Print_KeyDown),
    FW_ON(btnVisible_Print, onChanged, &P::btnVisible_Print_onChanged),
    FW_ON_SELF(Open, static_cast<void (P::*)(CBuilder_Property&)>(&P::Event_Open)),
};

}  // namespace

cntBuilder_Property_Image::cntBuilder_Property_Image() {
  SetDesignSize(300, 381);
  SetTransparent(true);
  SetVisible(false);
  fw::BuildForm(*this, kControls, kHandlers);
}

cntBuilder_Property_Image::~cntBuilder_Property_Image() { eoElement = nullptr; }

labLabel& P::lblBez(int index) const { return Get<labLabel>("lblBez", index); }
edtField_RD& P::edtName() const { return Get<edtField_RD>("edtName"); }
labSubtitle& P::lblGroup(int index) const { return Get<labSubtitle>("lblGroup", index); }
edtNumber_RD& P::edtTop() const { return Get<edtNumber_RD>("edtTop"); }
edtNumber_RD& P::edtLeft() const { return Get<edtNumber_RD>("edtLeft"); }
edtNumber_RD& P::edtWidth() const { return Get<edtNumber_RD>("edtWidth"); }
edtNumber_RD& P::edtHeight() const { return Get<edtNumber_RD>("edtHeight"); }
edtField_RD& P::edtPict_Path() const { return Get<edtField_RD>("edtPict_Path"); }
CQGGrid_PictButton& P::btnPict_Open() const { return Get<CQGGrid_PictButton>("btnPict_Open"); }
labLabel& P::lblOriginalWidth() const { return Get<labLabel>("lblOriginalWidth"); }
labLabel& P::lblResolution() const { return Get<labLabel>("lblResolution"); }
edtNumber_RD& P::edtScaling() const { return Get<edtNumber_RD>("edtScaling"); }
labLabel& P::lblOriginalHeight() const { return Get<labLabel>("lblOriginalHeight"); }
cntBool_Value& P::btnVisible_Preview() const { return Get<cntBool_Value>("btnVisible_Preview"); }
cntBool_Value& P::btnVisible_Print() const { return Get<cntBool_Value>("btnVisible_Print"); }

// ---- loading ------------------------------------------------------------------------

void P::Event_Open(CBuilder_Property&) { init(); }

void P::init() {
  if (ebInit) return;
  Init_PreviewRow(lblBez(10), btnVisible_Preview());
  ebInit = true;
}

double P::ToMM(double value) const {
  if (eiMeasuringUnit == 3) return pg::InchToMM(value);
  if (eiMeasuringUnit == 2) return pg::PixelToMM(value);
  return value;
}

UnitValue P::WidthValue() {
  CQVRImage* e = eoElement.get();
  const UnitValue shown =
      InUnit({[e] { return e->Width_Inch_Scaled(); }, {}}, {[e] { return e->Width_Pixel_Scaled(); }, {}},
             {[e] { return e->Width_MM_Scaled(); }, {}});
  return {shown.get, [this](double v) { ScaleTo(ToMM(v), -1); }};
}

UnitValue P::HeightValue() {
  CQVRImage* e = eoElement.get();
  const UnitValue shown =
      InUnit({[e] { return e->Height_Inch_Scaled(); }, {}}, {[e] { return e->Height_Pixel_Scaled(); }, {}},
             {[e] { return e->Height_MM_Scaled(); }, {}});
  return {shown.get, [this](double v) { ScaleTo(-1, ToMM(v)); }};
}

void P::Element_DataLoad() {
  eoElement = eoElement_Print.As<CQVRImage_Builder>();
  if (!ebInit || !eoElement) return;
  const Loading loading = LoadingScope();
  CQVRImage_Builder& e = *eoElement;
  edtTop().SetData_AsFloat(TopOf(&e).get());
  edtLeft().SetData_AsFloat(LeftOf(&e).get());
  edtWidth().SetData_AsFloat(WidthValue().get());
  edtHeight().SetData_AsFloat(HeightValue().get());
  edtName().SetText(e.Name);

  // The picture read from the file: its pixels taken as points, in the unit.
  if (e.Picture && e.Picture != CQVRImage::Placeholder()) {
    auto text = [this](double points) {
      if (eiMeasuringUnit == 3) return FormatNumber(pg::PixelToInch(points), -2);
      if (eiMeasuringUnit == 2) return FormatNumber(points, -2);
      return FormatNumber(pg::PixelToMM(points), -2);
    };
    lblResolution().SetText(IntToText(static_cast<std::int32_t>(std::lround(e.Picture->HorizontalResolution()))) +
                            " DPI");
    lblOriginalHeight().SetText(text(e.Picture->Height()));
    lblOriginalWidth().SetText(text(e.Picture->Width()));
  } else {
    for (labLabel* l : {&lblResolution(), &lblOriginalHeight(), &lblOriginalWidth()}) l->SetText("---");
  }

  edtScaling().SetData_AsFloat(e.ScaleFactor);
  edtPict_Path().SetText(e.PictureFilePath());
  edtScaling().SetEnabled(e.IsRealPicture());
  Load_Conditions(e, btnVisible_Print(), btnVisible_Preview(), DataSource());
}

fw::RectControl* P::FirstControl() { return &edtName(); }

// ---- applying -------------------------------------------------------------------------

void P::Change_Top() { Apply_Top(eoElement, edtTop()); }
void P::Change_Left() { Apply_Left(eoElement, edtLeft()); }
// The shown size: a typed side scales the picture (ScaleTo reloads the fields).
void P::Change_Width() { Apply_Field(eoElement, edtWidth(), [this] { return WidthValue(); }); }
void P::Change_Height() { Apply_Field(eoElement, edtHeight(), [this] { return HeightValue(); }); }
bool P::Change_Name() { return Apply_Name(eoElement.get(), edtName()); }
void P::Change_VisiblePrint() { Apply_VisiblePrint(eoElement.get(), btnVisible_Print()); }
void P::Change_VisiblePreview() { Apply_VisiblePreview(eoElement.get(), btnVisible_Preview()); }

void P::ScaleTo(double width_mm, double height_mm) {
  if (!eoElement) return;
  eoElement->ScaleTo(width_mm, height_mm);
  Element_DataLoad();
}

void P::Change_ScaleFactor() {
  if (Busy() || !eoElement) return;
  if (!ApplyNumber(edtScaling(), Stored(eoElement->ScaleFactor))) return;
  Element_DataLoad();
  Element_Applied();
}

void P::PictureChanged() {
  eoElement->Refresh(true);
  Element_DataLoad();
  Element_Applied();
}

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
  const fw::Ref<CQVRImage_Builder> element = eoElement;
  fw::Ref<fw::FolderItem> chosen =
      OpenFileDialog(edtPict_Path().Text(), PictureFileTypesFilter(), "Bild auswählen", nullptr, nullptr);
  if (!chosen || eoElement != element) return;
  element->SetPictureFilePath(chosen->Exists() ? chosen->NativePath() : fw::String());
  PictureChanged();
}

// ---- handlers -------------------------------------------------------------------------

bool P::edtName_OnKeyEndOfLine(edtField&, const fw::String&) { return Field_KeyEndOfLine(edtName(), &P::Change_Name); }
void P::edtName_GotFocus(fw::RectControl&) { FieldGotFocus(); }
void P::edtName_OnLostFocus(edtField&) { Change_Name(); }
bool P::edtName_OnKeyDown(edtField&, const fw::String& key) { return Name_KeyDown(key); }

#define FIELD_HANDLERS(field, Sender, change)                 \
  bool P::field##_OnKeyEndOfLine(Sender&, const fw::String&) { \
    return Field_KeyEndOfLine(field(), &P::change);            \
  }                                                            \
  void P::field##_OnLostFocus(Sender&) { change(); }           \
  void P::field##_GotFocus(fw::RectControl&) { FieldGotFocus(); }

FIELD_HANDLERS(edtTop, edtNumber, Change_Top)
FIELD_HANDLERS(edtLeft, edtNumber, Change_Left)
FIELD_HANDLERS(edtWidth, edtNumber, Change_Width)
FIELD_HANDLERS(edtHeight, edtNumber, Change_Height)
FIELD_HANDLERS(edtPict_Path, edtField, Change_Picture_FileName)
FIELD_HANDLERS(edtScaling, edtNumber, Change_ScaleFactor)
#undef FIELD_HANDLERS

fw::RectControl* P::edtPict_Path_OnGetNextFocusControl(edtField&) {
  if (edtScaling().Enabled()) return &edtScaling();
  return &btnVisible_Print().edtValue();
}
fw::RectControl* P::edtScaling_OnGetNextFocusControl(edtNumber&) { return &btnVisible_Print().edtValue(); }

void P::btnPict_Open_Open(CQGGrid_PictButton& sender) {
  sender.normalPict = fw::Picture::FromResource("picCmdFolderOpen_16.bmp");
  sender.SetHelpTag("Bild suchen");
}
void P::btnPict_Open_Action(CQGGrid_PictButton&) { Change_Picture(); }

void P::btnVisible_Preview_Open(fw::ContainerControl&) { Condition_Open(btnVisible_Preview()); }
bool P::btnVisible_Preview_KeyDown(fw::RectControl&, const fw::String& key) { return VisiblePreview_KeyDown(key); }
void P::btnVisible_Preview_onKeyDown(cntBool_Value&, const fw::String& key) { VisiblePreview_KeyDown(key); }
void P::btnVisible_Preview_onGotFocus(cntBool_Value&) { FieldGotFocus(); }
void P::btnVisible_Preview_onChanged(cntBool_Value&) { Change_VisiblePreview(); }

void P::btnVisible_Print_Open(fw::ContainerControl&) { Condition_Open(btnVisible_Print()); }
void P::btnVisible_Print_onGotFocus(cntBool_Value&) { FieldGotFocus(); }
void P::btnVisible_Print_onKeyDown(cntBool_Value&, const fw::String& key) {
  VisiblePrint_KeyDown(btnVisible_Preview(), key);
}
bool P::btnVisible_Print_KeyDown(fw::RectControl&, const fw::String& key) {
  return VisiblePrint_KeyDown(btnVisible_Preview(), key);
}
void P::btnVisible_Print_onChanged(cntBool_Value&) { Change_VisiblePrint(); }
