/*
 * Carries a print element through its drawing and export passes and keeps its geometry and
 * visibility. Refresh empties the group and runs the subclass's drawing chain; ExportPass runs
 * that same chain with a filter set at 72 dpi, and ExportTo follows it with a normal preview
 * redraw. The drawing code tells the passes apart by ebExporting and eoCurFilter, which
 * ExportState sets and puts back. Inch and millimetre accessors convert to and from the pixel
 * fields, the sole storage of a position.
 */
#include "reports/CQVRPrintElement.h"

#include "common/TextConversions.h"
#include "fw/Log.h"
#include "fw/StyledText.h"
#include "reports/modPrintingGlobals.h"

namespace pg = modPrintingGlobals;

void CQVRFont::Assign(const CQVRFont* other) {
  if (!other) return;
  FontName = other->FontName;
  FontSize = other->FontSize;
  Bold = other->Bold;
  Underline = other->Underline;
  Italic = other->Italic;
  FontColor = other->FontColor;
}

// The cast drops any fraction of the run's size, so 10.9 would become 10.
void CQVRFont::AssignStyle(const fw::StyleRun* run) {
  if (!run) return;
  Bold = run->Bold();
  Italic = run->Italic();
  Underline = run->Underline();
  FontSize = static_cast<std::int32_t>(run->Size());
  FontName = run->Font();
  FontColor = run->TextColor();
}

fw::Color ElementColor(fw::Color c, std::int32_t brightness) { return pg::AdjustBrightness(c, brightness, true); }

// Called from catch blocks, so a failure while building or writing the log line is swallowed;
// otherwise it would escape the handler.
void CQVRPrintElement::ReportFailure(const char* what) {
  try {
    fw::Log(fw::String("Fehler in ") + what, 0);
  } catch (...) {
  }
}

double CQVRPrintElement::Factor() { return pg::Resolution_DPI() / 72.0; }

// The initialisers save the old values before the body overwrites them, which lets scopes nest.
CQVRPrintElement::ExportState::ExportState(CQVRPrintElement& e, CQVRExport_Filter* filter, bool exporting)
    : e_(e), filter_(e.eoCurFilter), exporting_(e.ebExporting) {
  e.eoCurFilter = filter;
  e.ebExporting = exporting;
}

CQVRPrintElement::ExportState::~ExportState() {
  e_.eoCurFilter = filter_;
  e_.ebExporting = exporting_;
}

// Counting down keeps the remaining indexes valid while shapes are removed.
void CQVRPrintElement::RemoveAllShapes() {
  for (int i = Count() - 1; i >= 0; --i) Remove(i);
}

// Emptying comes before the visibility test, so an element that has become hidden loses its old
// shapes.
void CQVRPrintElement::Refresh(bool forPreview) {
  try {
    RemoveAllShapes();
    ebIsPrinting = !forPreview;
    if (forPreview ? !VisibleByPreview() : !VisibleByPrinting()) return;
    Event_drawSelf();
  } catch (...) {
    ReportFailure("CQVRPrintElement.Refresh");
  }
}

// Refresh(true) means that preview visibility, not printing visibility, decides whether an element
// is exported.
void CQVRPrintElement::ExportPass(CQVRExport_Filter* filter) {
  if (!filter) return;
  ExportState state(*this, filter, true);
  pg::ResolutionScope at72(72);
  Refresh(true);
}

void CQVRPrintElement::ExportTo(CQVRExport_Filter* filter) {
  if (!filter) return;
  ExportPass(filter);
  // The preview drawing at the restored resolution; the filter stays set
  // until it is done, as during the export pass.
  ExportState keepFilter(*this, filter, false);
  Refresh(true);
}

double CQVRPrintElement::Left_Inch() const { return pg::PixelToInch(Left_Pixel); }
void CQVRPrintElement::SetLeft_Inch(double v) { Left_Pixel = pg::InchToPixel(v); }
double CQVRPrintElement::Left_MM() const { return pg::PixelToMM(Left_Pixel); }
void CQVRPrintElement::SetLeft_MM(double v) { Left_Pixel = pg::MMToPixel(v); }
double CQVRPrintElement::Top_Inch() const { return pg::PixelToInch(Top_Pixel); }
void CQVRPrintElement::SetTop_Inch(double v) { Top_Pixel = pg::InchToPixel(v); }
double CQVRPrintElement::Top_MM() const { return pg::PixelToMM(Top_Pixel); }
void CQVRPrintElement::SetTop_MM(double v) { Top_Pixel = pg::MMToPixel(v); }

bool CQVRPrintElement::VisibleByPreview() const { return TextToBoolean(VisibleByPreviewAsString); }
void CQVRPrintElement::SetVisibleByPreview(bool v) { VisibleByPreviewAsString = BooleanToText(v); }
bool CQVRPrintElement::VisibleByPrinting() const { return TextToBoolean(VisibleByPrintingAsString); }
void CQVRPrintElement::SetVisibleByPrinting(bool v) { VisibleByPrintingAsString = BooleanToText(v); }
