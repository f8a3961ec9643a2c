#include "reports/CQVRPDF_ExportFilter.h"

#include "reports/ReportObjects.h"
#include "reports/modPrintingGlobals.h"

void CQVRPDF_ExportFilter::onData(fw::Object* data, double x, double y) {
  if (!data) return;
  CQVRExport_Filter::onData(data, x, y);
  const fw::String kind = modPrintingGlobals::ElementTypeName(data);
  if (kind == "Checkbox")
    DrawCheckbox(*static_cast<CQVRCheckbox*>(data), x, y);
  else if (kind == "Group")
    DrawGroup(*static_cast<CQVRGroup*>(data), x, y);
  else if (kind == "Image")
    DrawImage(*static_cast<CQVRImage*>(data), x, y);
  else if (kind == "Line")
    DrawLine(*static_cast<CQVRLine*>(data), x, y);
  else if (kind == "Rectangle")
    DrawRectangle(*static_cast<CQVRRectangle*>(data), x, y);
  else if (kind == "Oval")
    DrawOval(*static_cast<CQVROval*>(data), x, y);
  else if (kind == "Chart")
    DrawChart(*static_cast<CQVRChart*>(data), x, y);
  else if (kind == "Triangle")
    DrawTriangle(*static_cast<CQVRTriangle*>(data), x, y);
}

void CQVRPDF_ExportFilter::DrawCheckbox(CQVRCheckbox& e, double x, double y) {
  if (!eCanAdd) return;
  if (e.BorderThickness_Pixel != 0) DrawRectangle(e, x, y);
  e.ExportValueTo(this);
}

void CQVRPDF_ExportFilter::DrawLine(CQVRLine& e, double /*x*/, double /*y*/) {
  if (!eCanAdd) return;
  if (e.LineStyle != 1) e.ExportDottedLineTo(this);
}
