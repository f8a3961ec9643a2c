// modPrintingGlobals: the report engine's printing functions and state.
//
// Units: the engine's pixel is 1/72 inch. Millimetres become pixels by
// 2.8346456692913 (not exactly 72/25.4); inches and DTP points go through
// millimetres, so InchToPixel(1) is 71.999999999999. Every conversion gives
// 0 for 0.
//
// Render context: the measuring resolution (Resolution_DPI, 288 unless a
// ResolutionScope sets another), the page size and the four margins are
// this thread's own, so a report built on a worker thread and the main
// thread never see each other's values. A report applies its own paper and
// margins for each build, print and export (PageScope).
//
// Text measurement is shared by every thread: one lock serialises the three
// measurement caches. The
// measuring functions and the printer setup catch their own failures and
// give a neutral result (0, "", nil); such a failure is written to the
// program's log (fw/Log.h) and shown to nobody.
#pragma once

#include <cstdint>
#include <memory>

#include "common/ColorShades.h"
#include "fw/String.h"

namespace fw {
class Object;
class PrinterSetup;
class StyleRun;
}  // namespace fw
class CQVRFont;
namespace textmeasure {
class Caches;
}

namespace modPrintingGlobals {

// ---- units -----------------------------------------------------------------
double MMToPixel(double mm);
double PointToInch(double points);
double InchToPoint(double inches);
double InchToMM(double inches);
double InchToPixel(double inches);
double PointToPixel(double points);
double MMToInch(double mm);
double PixelToMM(double px);
double PixelToInch(double px);
double PixelToPoint(double px);

// ---- page and build state --------------------------------------------------
// The page's horizontal and vertical extent in pixels (842 x 595 at start,
// until a report sets its paper), this thread's.
std::int32_t PageWidth_Pixel();
std::int32_t PageHeight_Pixel();
void SetPageWidth_Pixel(std::int32_t px);
void SetPageHeight_Pixel(std::int32_t px);
// The running report build is to stop: the preview mirrors its build's own
// cancel token here (a build reads its token, see CQVRReport::Cancelled; a
// report built without one reads this flag).
bool BuildCancelled();
void SetBuildCancelled(bool v);
// The printer setup texts of the last landscape and portrait prints.
fw::String LastPrinterSetup_Landscape();
fw::String LastPrinterSetup_Portrait();
void SetLastPrinterSetup_Landscape(const fw::String& s);
void SetLastPrinterSetup_Portrait(const fw::String& s);

// An opaque colour of three random channels (red, green, blue drawn in that
// order from the layer's uniform generator).
fw::Color RandomColor();
// The text height of a run's style at 72 dpi (its size not scaled); 0 and a
// report for a nil run.
double TextHeight(const fw::StyleRun* run);

// ---- kinds and files -------------------------------------------------------
// "Checkbox", "Rtf", "Triangle", "Group", "Image", "Line", "Rectangle",
// "Text", "Oval" or "Chart" (first match in that order); "" for nil and any
// other object.
fw::String ElementTypeName(const fw::Object* object);
// The extension text of layout files as the file type holds it.
inline constexpr const char* kReportFileTypeExtension = ".kdf";
// "kdf": the file type's extension without ".", the first of several, lower case.
fw::String ReportFileExtension();
fw::String ReportFileExtensionOf(const fw::String& extensionText);

// ---- colours ---------------------------------------------------------------
using ::AdjustBrightness;

// ---- measuring resolution ----------------------------------------------------
std::int32_t Resolution_DPI();
// Sets this thread's measuring resolution; the enclosing ResolutionScope
// (a build's, an export's) puts its own value back when it ends.
void SetResolution_DPI(std::int32_t dpi);
// Sets this thread's measuring resolution for its lifetime.
class ResolutionScope {
 public:
  explicit ResolutionScope(std::int32_t dpi);
  ~ResolutionScope();
  ResolutionScope(const ResolutionScope&) = delete;
  ResolutionScope& operator=(const ResolutionScope&) = delete;

 private:
  std::int32_t previous_;
};

// Sets this thread's page size and margins (pixels) for its lifetime.
class PageScope {
 public:
  PageScope(std::int32_t width, std::int32_t height, double left, double right, double top, double bottom);
  ~PageScope();
  PageScope(const PageScope&) = delete;
  PageScope& operator=(const PageScope&) = delete;

 private:
  std::int32_t width_, height_;
  double left_, right_, top_, bottom_;
};

// ---- text measurement --------------------------------------------------------
// Sizes: with `sizeAsIs` the font's size, else FontSize x Resolution_DPI / 72
// (rounded). Results are pixels at that size.
double f_getStringWidth(const fw::String& text, const CQVRFont* font, bool forPrinting, bool sizeAsIs = true);
double f_getStringHeight(const fw::String& text, const CQVRFont* font, bool forPrinting, bool sizeAsIs = true);
double f_getTextAscent(const CQVRFont* font, bool sizeAsIs = true);
// The text when it is no wider than `width` (measured not for printing, at
// the measuring resolution); else its longest beginning, at least two
// characters shorter, that with the suffix ("..." with `withPoints`, else "")
// is narrower than `width`; the suffix alone when none is.
fw::String f_getCuttingText(const fw::String& text, double width, const CQVRFont* font, bool withPoints);
// The measuring size of `font` (see above).
std::int32_t MeasuringSize(const CQVRFont& font, bool sizeAsIs);
// The caches and their lock (for tests and the benchmark).
textmeasure::Caches& MeasureCaches();

// ---- printer setup and margins ---------------------------------------------
// A new setup at the printer's highest resolution; with `rewrite` its setup
// text is first rewritten for `paperFormat`. Nil after a failure.
std::shared_ptr<fw::PrinterSetup> f_getRealPrinterSetup(bool rewrite, std::int32_t paperFormat);
// The setup text with its page and paper rectangles set for A4 (4) or A5 (5,
// also the paper names); other codes give the text back unchanged, "" gives
// "". Keys are found only on lines of exactly five tabs and the key; a
// replaced line that would lie past the end makes the whole rewrite fail
// ("").
fw::String f_SetPaperBorder(const fw::String& setup, std::int32_t paperFormat);
void SetBorderLeft_MM(double mm);
void SetBorderRight_MM(double mm);
void SetBorderTop_MM(double mm);
void SetBorderBottom_MM(double mm);
// The margins in pixels (42.52 each at start), this thread's.
double BorderLeft_Pixel();
double BorderRight_Pixel();
double BorderTop_Pixel();
double BorderBottom_Pixel();
void SetBorderLeft_Pixel(double px);
void SetBorderRight_Pixel(double px);
void SetBorderTop_Pixel(double px);
void SetBorderBottom_Pixel(double px);

}  // namespace modPrintingGlobals
