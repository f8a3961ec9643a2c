// Adding elements with the drawing tools: one press adds one element of the
// tool's kind at the pressed point, and the selection tool is active again.
#include <cmath>

#include "controls/lstPopup.h"
#include "designer/CQVRElements_Builder.h"
#include "designer/cntBuilder.h"
#include "designer/cntBuilder_Toolbar.h"
#include "reports/ReportObjects.h"
#include "reports/modPrintingGlobals.h"

void cntBuilder::Element_AddNew(const fw::Ref<CQVRPrintElement>& element, const char* kind, std::int32_t x,
                                std::int32_t y) {
  fw::Ref<CQVRPage> page = Page_Current();
  if (!report_ || !page || !element) return;
  // The position from the printable area's corner; nothing is clamped, so a
  // press on a margin gives a negative left or top.
  const double dx = x - report_->BorderLeft_Pixel();
  const double dy = y - report_->BorderTop_Pixel();
  if (raster_ != 0) {
    double l = 0, t = 0;
    GetNearstRasterPoints(modPrintingGlobals::PixelToMM(dx), modPrintingGlobals::PixelToMM(dy), l, t);
    element->SetLeft_MM(l);
    element->SetTop_MM(t);
  } else {
    switch (unit_) {
      case 1:
        element->SetLeft_MM(std::round(modPrintingGlobals::PixelToMM(dx)));
        element->SetTop_MM(std::round(modPrintingGlobals::PixelToMM(dy)));
        break;
      case 2:
        element->Left_Pixel = std::round(dx);
        element->Top_Pixel = std::round(dy);
        break;
      case 3:
        element->Left_Pixel = dx;
        element->Top_Pixel = dy;
        break;
      default: break;  // stays on the margin corner
    }
  }
  element->Name = CreateUniqueName(kind, nullptr);
  ReportEngineLog(fw::String("add ") + kind + " '" + element->Name + "' to pg" + lstPages().Data_Key(-1).StringValue());
  page->Element_Add(element);
  // Its list entry, made current, replaces the selection by it and shows
  // its panel.
  lstElements().Sel_KeyAdding(fw::Variant(element), element->Name, false);
  Report_Modified();
  // Every tool places a single element.
  cntBuilder_Toolbar1().setButtonState(0);
  eiBuilder_State = 0;
  Cursor_SetReturn();
  // The mouse still down drags the new element.
  SetDragObject(element);
}

void cntBuilder::Element_AddText(std::int32_t x, std::int32_t y) {
  auto e = fw::New<CQVRText_Builder>();
  e->Text = "Textblock";  // width and height stay 0
  Element_AddNew(e, "Text", x, y);
}

void cntBuilder::Element_AddRectangle(std::int32_t x, std::int32_t y) {
  auto e = fw::New<CQVRRectangle_Builder>();
  e->SetWidth_MM(20);
  e->SetHeight_MM(10);
  e->BorderColor = fw::Color::RGB(0, 0, 0);
  e->BorderThickness_Pixel = 0.5;
  e->FillColor = fw::Color::RGB(255, 255, 255);
  e->FillRectangle = false;
  Element_AddNew(e, "Rectangle", x, y);
}

void cntBuilder::Element_AddLine(std::int32_t x, std::int32_t y) {
  auto e = fw::New<CQVRLine_Builder>();
  e->SetLength_MM(20);
  e->Straight = "horizontal";
  e->Thickness_Pixel = 0.5;
  Element_AddNew(e, "Line", x, y);
}

void cntBuilder::Element_AddOval(std::int32_t x, std::int32_t y) {
  auto e = fw::New<CQVROval_Builder>();
  e->SetWidth_MM(10);
  e->SetHeight_MM(10);
  e->BorderThickness_Pixel = 1;
  e->FillOval = false;
  Element_AddNew(e, "Oval", x, y);
}

void cntBuilder::Element_AddCheckbox(std::int32_t x, std::int32_t y) {
  auto e = fw::New<CQVRCheckbox_Builder>();
  e->SetWidth_MM(3);
  e->SetHeight_MM(3);
  e->BorderColor = fw::Color::RGB(0, 0, 0);
  e->BorderThickness_Pixel = 0.5;
  e->CheckColor = fw::Color::RGB(0, 0, 0);
  e->CheckLineThickness_Pixel = 1;
  Element_AddNew(e, "Checkbox", x, y);
}

void cntBuilder::Element_AddImage(std::int32_t x, std::int32_t y) {
  // The placeholder picture at 100 %, as made.
  Element_AddNew(fw::New<CQVRImage_Builder>(), "Image", x, y);
}
