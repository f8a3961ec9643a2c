// The report engine's object classes, as far as the printing globals and
// their callers need them today: the font, the print elements with their
// kinds, the group, the charts and the report's paper and margin settings.
// Drawing, properties and the build sequence join these classes later.
#pragma once

#include <cstdint>

#include "fw/Object.h"
#include "fw/Ref.h"
#include "fw/String.h"

namespace fw {
class PrinterSetup;
}

// The font of an element or a text.
class CQVRFont : public fw::Object {
 public:
  fw::String FontName = "Helvetica";
  std::int32_t FontSize = 10;  // points
  bool Bold = false;
  bool Underline = false;
  bool Italic = false;
};

// Base of the print elements.
class CQVRPrintElement : public fw::Object {
 public:
  std::int32_t BrightNess = 100;  // percent each colour is drawn with
  bool ebIsPrinting = true;       // passed to text measurement as "for printing"
};

class CQVRRectangle : public CQVRPrintElement {};
class CQVRCheckbox : public CQVRRectangle {};
class CQVRTriangle : public CQVRRectangle {};
class CQVRImage : public CQVRPrintElement {};
class CQVRLine : public CQVRPrintElement {};
class CQVROval : public CQVRPrintElement {};
class CQVRRtf : public CQVRPrintElement {};

class CQVRText : public CQVRPrintElement {
 public:
  fw::Ref<CQVRFont> Font = fw::New<CQVRFont>();
  bool CuttingTextWithPoints = false;
};

// A group of print elements (no print element itself).
class CQVRGroup : public fw::Object {};

// Report charts.
class CQVRChart : public fw::Object {};
class CQVRChart_Bars : public CQVRChart {};
class CQVRChart_Lines : public CQVRChart {};

// The report's paper and margins.
class CQVRReport : public fw::Object {
 public:
  CQVRReport();
  std::int32_t eiPaperFormat = 4;      // 4 A4, 5 A5, 10 Letter
  std::int32_t eiPageOrientation = 0;  // 0 portrait, 1 landscape
  bool PrinterSetup_Auto = true;
  // The setup the report prints with (rewritten for A4/A5 while
  // PrinterSetup_Auto), its orientation set; nil after a failure.
  std::shared_ptr<fw::PrinterSetup> Printersetup_Get();
  // Margins in millimetres, in the order left, right, top, bottom.
  void Set_BorderWidth_MM(double left, double right, double top, double bottom);
};
