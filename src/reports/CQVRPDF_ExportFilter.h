// The PDF export filter as far as the print elements rely on it: onData
// tells the element's kind and hands it to the drawing operation of that
// kind; a dotted line is asked for its dots, a check box draws its frame and
// then hands over its two check lines. The operations that put each kind on
// the PDF page join with the report's PDF export.
#pragma once

#include "reports/CQVRPrintElement.h"

class CQVRCheckbox;
class CQVRGroup;
class CQVRImage;
class CQVRLine;
class CQVROval;
class CQVRRectangle;
class CQVRTriangle;
class CQVRChart;

class CQVRPDF_ExportFilter : public CQVRExport_Filter {
 public:
  // The drawing operations act only while set (a page is being written).
  bool eCanAdd = true;

  void onData(fw::Object* data, double x, double y) override;

  virtual void DrawCheckbox(CQVRCheckbox& e, double x, double y);
  virtual void DrawGroup(CQVRGroup& /*e*/, double /*x*/, double /*y*/) {}
  virtual void DrawImage(CQVRImage& /*e*/, double /*x*/, double /*y*/) {}
  virtual void DrawLine(CQVRLine& e, double x, double y);
  virtual void DrawRectangle(CQVRRectangle& /*e*/, double /*x*/, double /*y*/) {}
  virtual void DrawOval(CQVROval& /*e*/, double /*x*/, double /*y*/) {}
  virtual void DrawChart(CQVRChart& /*e*/, double /*x*/, double /*y*/) {}
  virtual void DrawTriangle(CQVRTriangle& /*e*/, double /*x*/, double /*y*/) {}
};
