/*
 * Converts between units, holds the page size, margins and resolution of the running thread,
 * measures text and rewrites the paper entries of printer setups. A measurement turns the font
 * into a FontSpec at the current resolution, then goes through the shared caches, which call a
 * PictureMeasurer when they have no value. Page size, margins and resolution are thread-local, so
 * a new thread begins with the defaults, and the two scope classes put the earlier values back.
 * The measuring and setup functions catch exceptions, log them and return 0, an empty text or
 * null.
 */
#include "reports/modPrintingGlobals.h"

#include <atomic>
#include <cmath>
#include <mutex>
#include <vector>

#include "fw/Application.h"
#include "fw/Fonts.h"
#include "fw/Log.h"
#include "fw/Graphics.h"
#include "fw/Picture.h"
#include "fw/PrinterSetup.h"
#include "fw/Random.h"
#include "fw/StyledText.h"
#include "fw/Text.h"
#include "reports/ReportObjects.h"
#include "reports/TextMeasureCache.h"

namespace modPrintingGlobals {

namespace {

// A pixel is 1/72 inch and an inch 25.4 mm, so this is 72 / 25.4. The next constant is 1/72, which
// makes a point and a pixel the same length.
constexpr double kMMToPixel = 2.8346456692913;
constexpr double kPointToInch = 0.013888888888888888;

// Each thread starts at 288, four times the 72 of the page coordinates; setting it on one thread
// leaves the others as they are.
thread_local std::int32_t tResolution = 288;

// 15 mm times 2.8346 gives 42.52 pixels, the starting margin on each thread.
thread_local double leftPx = 42.52, rightPx = 42.52, topPx = 42.52, bottomPx = 42.52;

// Called from catch blocks that still have to return their fallback value, so an exception from
// the log itself is swallowed here.
void Report(const char* function) {
  try {
    fw::Log(fw::String("Fehler in modPrintingGlobals.") + function, 0);
  } catch (...) {
  }
}

// Measures on an offscreen picture, one per call, as the layer allows on any
// thread. Text metrics depend on the font alone, so the picture is a single
// pixel.
class PictureMeasurer : public textmeasure::TextMeasurer {
 public:
  double Width(const textmeasure::FontSpec& f, bool printing, const std::string& text) override {
    return Surface(f, printing)->StringWidth(fw::String(text));
  }
  double WrappedHeight(const textmeasure::FontSpec& f, bool printing, const std::string& text, int wrap) override {
    return Surface(f, printing)->StringHeight(fw::String(text), wrap);
  }
  double Ascent(const textmeasure::FontSpec& f) override { return Surface(f, false)->TextAscent(); }

 private:
  // The picture is kept in the member so that it outlives this call while the caller measures on
  // its graphics. The next call replaces it, so use each surface before asking for another.
  fw::Ref<fw::Graphics> Surface(const textmeasure::FontSpec& f, bool printing) {
    picture_ = fw::New<fw::Picture>(1, 1, 32);
    fw::Ref<fw::Graphics> g = picture_->Graphics();
    g->SetUseOldRenderer(printing);
    g->SetTextFont(fw::String(f.name));
    g->SetTextSize(f.size);
    g->SetUnderline(f.underline);
    g->SetBold(f.bold);
    g->SetItalic(f.italic);
    return g;
  }
  fw::Ref<fw::Picture> picture_;
};

textmeasure::FontSpec FontSpecOf(const CQVRFont& font, bool sizeAsIs) {
  textmeasure::FontSpec s;
  s.name = font.FontName.Utf8();
  // The size is scaled before it reaches the cache key, so a change of resolution leads to other
  // keys and the caches need no clearing: a 10 point font is stored under 40 at 288 dpi and under
  // 10 at 72.
  s.size = MeasuringSize(font, sizeAsIs);
  s.bold = font.Bold;
  s.italic = font.Italic;
  s.underline = font.Underline;
  return s;
}

}  // namespace

// ---- units -------------------------------------------------------------------

double MMToPixel(double mm) { return mm == 0 ? 0 : mm * kMMToPixel; }
double PointToInch(double points) { return points == 0 ? 0 : points * kPointToInch; }
double InchToPoint(double inches) { return inches == 0 ? 0 : inches / kPointToInch; }
double InchToMM(double inches) { return inches == 0 ? 0 : inches * 25.4; }
// Conversions go through millimetres: 1 inch becomes 25.4 mm and then 72 pixels. PointToPixel adds
// one step in front, so 12 points become 1/6 inch and again 12 pixels, apart from rounding in the
// last digits.
double InchToPixel(double inches) { return inches == 0 ? 0 : MMToPixel(InchToMM(inches)); }
double PointToPixel(double points) { return points == 0 ? 0 : InchToPixel(PointToInch(points)); }
double MMToInch(double mm) { return mm == 0 ? 0 : mm / 25.4; }
double PixelToMM(double px) { return px == 0 ? 0 : px / kMMToPixel; }
double PixelToInch(double px) { return px == 0 ? 0 : MMToInch(PixelToMM(px)); }
double PixelToPoint(double px) { return px == 0 ? 0 : InchToPoint(PixelToInch(px)); }

// ---- page and build state ------------------------------------------------------

namespace {
// A thread starts with a landscape page; code that needs another size must set it on the same
// thread, for instance through a PageScope.
thread_local std::int32_t pageWidth = 842, pageHeight = 595;
// One flag for the whole program, unlike the thread-local values around it, so that one thread can
// cancel a build running on another.
std::atomic<bool> buildCancelled{false};
// Shared by all threads and guarded by the lock of the measuring caches.
fw::String lastLandscape, lastPortrait;
}  // namespace

std::int32_t PageWidth_Pixel() { return pageWidth; }
std::int32_t PageHeight_Pixel() { return pageHeight; }
void SetPageWidth_Pixel(std::int32_t px) { pageWidth = px; }
void SetPageHeight_Pixel(std::int32_t px) { pageHeight = px; }

// The old values are saved in the initialisers, before the body overwrites them. Create and
// destroy a scope on the same thread, and end nested scopes in reverse order, or stale values come
// back.
PageScope::PageScope(std::int32_t width, std::int32_t height, double left, double right, double top, double bottom)
    : width_(pageWidth),
      height_(pageHeight),
      left_(leftPx),
      right_(rightPx),
      top_(topPx),
      bottom_(bottomPx) {
  pageWidth = width;
  pageHeight = height;
  leftPx = left;
  rightPx = right;
  topPx = top;
  bottomPx = bottom;
}

// Runs when an exception leaves the block too, and also discards whatever the setters changed
// during the scope.
PageScope::~PageScope() {
  pageWidth = width_;
  pageHeight = height_;
  leftPx = left_;
  rightPx = right_;
  topPx = top_;
  bottomPx = bottom_;
}
bool BuildCancelled() { return buildCancelled.load(); }
void SetBuildCancelled(bool v) { buildCancelled.store(v); }
// The returned text is copied before the guard lets go. The lock is not recursive, so a caller
// that already holds it would block itself here; the same goes for the three functions below.
fw::String LastPrinterSetup_Landscape() {
  std::lock_guard<std::mutex> g(MeasureCaches().Lock());
  return lastLandscape;
}
fw::String LastPrinterSetup_Portrait() {
  std::lock_guard<std::mutex> g(MeasureCaches().Lock());
  return lastPortrait;
}
void SetLastPrinterSetup_Landscape(const fw::String& s) {
  std::lock_guard<std::mutex> g(MeasureCaches().Lock());
  lastLandscape = s;
}
void SetLastPrinterSetup_Portrait(const fw::String& s) {
  std::lock_guard<std::mutex> g(MeasureCaches().Lock());
  lastPortrait = s;
}

// Separate statements fix the order of the draws; as arguments of one call their order would be
// left to the compiler.
fw::Color RandomColor() {
  const int red = static_cast<int>(fw::Rnd() * 255);
  const int green = static_cast<int>(fw::Rnd() * 255);
  const int blue = static_cast<int>(fw::Rnd() * 255);
  return fw::Color::RGB(red, green, blue);
}

// Measures at the run's own size, without scaling to the resolution and without the caches. A null
// run takes the same way out as a failure: a log line and 0.
double TextHeight(const fw::StyleRun* run) {
  try {
    if (!run) throw std::invalid_argument("no run");
    auto p = fw::New<fw::Picture>(100, 100, 32);
    fw::Ref<fw::Graphics> g = p->Graphics();
    g->SetTextFont(run->Font());
    g->SetTextSize(run->Size());
    g->SetUnderline(run->Underline());
    g->SetBold(run->Bold());
    g->SetItalic(run->Italic());
    return static_cast<double>(g->TextHeight());
  } catch (...) {
    Report("TextHeight(Extends poStyleRun As StyleRun)");
    return 0;
  }
}

// ---- kinds and files ---------------------------------------------------------

fw::String ElementTypeName(const fw::Object* o) {
  if (!o) return {};
  // dynamic_cast also matches derived classes and the first hit wins, so a class must be tested
  // ahead of any class it derives from. An object of no listed kind gives an empty text.
  if (dynamic_cast<const CQVRCheckbox*>(o)) return "Checkbox";
  if (dynamic_cast<const CQVRRtf*>(o)) return "Rtf";
  if (dynamic_cast<const CQVRTriangle*>(o)) return "Triangle";
  if (dynamic_cast<const CQVRGroup*>(o)) return "Group";
  if (dynamic_cast<const CQVRImage*>(o)) return "Image";
  if (dynamic_cast<const CQVRLine*>(o)) return "Line";
  if (dynamic_cast<const CQVRRectangle*>(o)) return "Rectangle";
  if (dynamic_cast<const CQVRText*>(o)) return "Text";
  if (dynamic_cast<const CQVROval*>(o)) return "Oval";
  if (dynamic_cast<const CQVRChart*>(o)) return "Chart";
  return {};
}

// Takes the first extension of a list: ".KDF;XYZ" loses its dot, is cut at the semicolon and comes
// out as "kdf". Commas separate in the same way.
fw::String ReportFileExtensionOf(const fw::String& extensionText) {
  fw::String s = extensionText;
  if (fw::Left(s, 1).Exact(".")) s = fw::Mid(s, 2);
  if (fw::CountFields(s, ";") > 1) s = fw::NthField(s, ";", 1);
  if (fw::CountFields(s, ",") > 1) s = fw::NthField(s, ",", 1);
  return fw::Lowercase(s);
}

fw::String ReportFileExtension() { return ReportFileExtensionOf(kReportFileTypeExtension); }

// ---- resolution --------------------------------------------------------------

std::int32_t Resolution_DPI() { return tResolution; }
void SetResolution_DPI(std::int32_t dpi) { tResolution = dpi; }
// The initialiser reads the old resolution before the body replaces it; the destructor restores it
// on every way out of the block.
ResolutionScope::ResolutionScope(std::int32_t dpi) : previous_(tResolution) { tResolution = dpi; }
ResolutionScope::~ResolutionScope() { tResolution = previous_; }

// ---- measurement -------------------------------------------------------------

textmeasure::Caches& MeasureCaches() {
  // Built on first use and shared by all threads, which is why its accesses go through the lock.
  static textmeasure::Caches caches;
  return caches;
}

std::int32_t MeasuringSize(const CQVRFont& font, bool sizeAsIs) {
  if (sizeAsIs) return font.FontSize;
  // Rounded to the nearest whole size: 10 points at 100 dpi are 13.89 and become 14. With sizeAsIs
  // the resolution plays no part.
  return static_cast<std::int32_t>(std::lround(font.FontSize * (Resolution_DPI() / 72.0)));
}

// An empty text returns before the font is looked at, so a null font is logged only when there is
// something to measure. f_getStringHeight keeps the same order.
double f_getStringWidth(const fw::String& text, const CQVRFont* font, bool forPrinting, bool sizeAsIs) {
  if (text.IsEmpty()) return 0;
  try {
    if (!font) throw std::invalid_argument("no font");
    PictureMeasurer m;
    return MeasureCaches().Width(m, FontSpecOf(*font, sizeAsIs), forPrinting, text.Utf8());
  } catch (...) {
    Report("f_getStringWidth");
    return 0;
  }
}

double f_getStringHeight(const fw::String& text, const CQVRFont* font, bool forPrinting, bool sizeAsIs) {
  if (text.IsEmpty()) return 0;
  try {
    if (!font) throw std::invalid_argument("no font");
    PictureMeasurer m;
    return MeasureCaches().Height(m, FontSpecOf(*font, sizeAsIs), forPrinting, text.Utf8());
  } catch (...) {
    Report("f_getStringHeight");
    return 0;
  }
}

double f_getTextAscent(const CQVRFont* font, bool sizeAsIs) {
  try {
    if (!font) throw std::invalid_argument("no font");
    PictureMeasurer m;
    return MeasureCaches().Ascent(m, FontSpecOf(*font, sizeAsIs));
  } catch (...) {
    Report("f_getTextAscent");
    return 0;
  }
}

// The width must be in the pixels of the current measuring resolution, because the text is
// measured at the scaled font size. A text exactly as wide as allowed stays whole, while a
// shortened one has to be narrower.
fw::String f_getCuttingText(const fw::String& text, double width, const CQVRFont* font, bool withPoints) {
  try {
    if (!font) throw std::invalid_argument("no font");
    const fw::String suffix = withPoints ? "..." : "";
    if (f_getStringWidth(text, font, false, false) <= width) return text;
    // The longest beginning, at most two characters short of the text, that
    // with the suffix is narrower than the width. Longer beginnings are
    // never narrower, so the search halves the range and then only confirms
    // that the next longer one does not fit (a kerned pair that narrows a
    // longer beginning is followed up one character at a time).
    const int length = fw::Len(text);
    auto fits = [&](int n) { return f_getStringWidth(fw::Left(text, n) + suffix, font, false, false) < width; };
    // A text of 10 characters keeps at most 8; one of two characters or fewer keeps none, and only
    // the suffix is left.
    int lo = 0, hi = std::max(length - 2, 0);
    // When not even the suffix fits it is returned all the same, so the result can be wider than
    // asked. Past this line the beginning of length lo is known to fit, which the search relies
    // on.
    if (!fits(0)) return suffix;
    while (lo < hi) {
      // Rounding up makes lo advance when only two lengths are left; rounding down would loop
      // forever. With 8 as the upper end and 5 the longest that fits, the search tries 4, 6 and 5.
      const int mid = lo + (hi - lo + 1) / 2;
      if (fits(mid))
        lo = mid;
      else
        hi = mid - 1;
    }
    while (lo + 1 <= std::max(length - 2, 0) && fits(lo + 1)) ++lo;
    return fw::Left(text, lo) + suffix;
  } catch (...) {
    Report("f_getCuttingText");
    return {};
  }
}

// ---- printer setup -----------------------------------------------------------

namespace {

// Keys in the setup text stand behind five tabs and the values of a rectangle behind six. FindKey
// compares whole lines, so these counts must match the text exactly.
const char* const kT5 = "\t\t\t\t\t";
const char* const kT6 = "\t\t\t\t\t\t";

struct RectKey {
  const char* key;
  bool paper;  // the paper rectangle's values, else the page's
};
const RectKey kRectKeys[] = {
    {"<key>com.apple.print.PageFormat.PMAdjustedPageRect</key>", false},
    {"<key>com.apple.print.PageFormat.PMAdjustedPaperRect</key>", true},
    {"<key>com.apple.print.PaperInfo.PMUnadjustedPageRect</key>", false},
    {"<key>com.apple.print.PaperInfo.PMUnadjustedPaperRect</key>", true},
};
// The first and third values span the long side, the second and fourth the short one. The paper
// reaches 8.504 beyond the page on each side: 833.496 + 8.504 is 842, and 586.496 + 8.504 is 595.
// For A5 below, page and paper coincide.
const char* const kA4Page[] = {"0.0", "0.0", "824.99212455749512", "577.99212455749512"};
const char* const kA4Paper[] = {"-8.5039377212524414", "-8.5039377212524414", "833.49606227874756",
                                "586.49606227874756"};
const char* const kA5Page[] = {"0.000000000000000e+00", "0.000000000000000e+00", "5.950000000000000e+02",
                               "4.210000000000000e+02"};
const char* const kA5Paper[] = {"-0.000000000000000e+00", "-0.000000000000000e+00", "5.950000000000000e+02",
                                "4.210000000000000e+02"};

// Index of the first line that is exactly five tabs and `key`; -1 for none.
long FindKey(const std::vector<std::string>& lines, const std::string& key) {
  const std::string wanted = std::string(kT5) + key;
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (lines[i] == wanted) return static_cast<long>(i);
  return -1;
}

}  // namespace

// Formats other than 4 and 5 return the setup unchanged. A failure returns an empty text, not the
// original, so a half-rewritten setup never gets out.
fw::String f_SetPaperBorder(const fw::String& setup, std::int32_t paperFormat) {
  if (setup.IsEmpty()) return {};
  if (paperFormat < 4 || paperFormat > 5) return setup;
  try {
    std::vector<std::string> lines;
    const std::string text = setup.Utf8();
    std::size_t start = 0;
    for (;;) {
      const std::size_t end = text.find('\n', start);
      lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
      if (end == std::string::npos) break;
      start = end + 1;
    }
    const bool a5 = paperFormat == 5;
    for (const RectKey& rk : kRectKeys) {
      const long k = FindKey(lines, rk.key);
      // A missing key is passed over, but a key with fewer than five lines after it abandons the
      // whole rewrite.
      if (k < 0) continue;
      if (static_cast<std::size_t>(k + 5) >= lines.size()) throw std::out_of_range("rectangle past the end");
      const char* const* values = rk.paper ? (a5 ? kA5Paper : kA4Paper) : (a5 ? kA5Page : kA4Page);
      // The line after the key is left alone; the four values stand on the lines k + 2 to k + 5
      // and are replaced whole, tabs included.
      for (int i = 0; i < 4; ++i)
        lines[static_cast<std::size_t>(k + 2 + i)] = std::string(kT6) + "<real>" + values[i] + "</real>";
    }
    // Only A5 also renames the paper; for A4 the names stay as they were found. The name stands on
    // the line directly after its key.
    if (a5) {
      const std::pair<const char*, const char*> names[] = {
          {"<key>com.apple.print.PaperInfo.ppd.PMPaperName</key>", "A5"},
          {"<key>com.apple.print.PaperInfo.PMPaperName</key>", "iso-a5"},
      };
      for (const auto& [key, name] : names) {
        const long k = FindKey(lines, key);
        if (k < 0) continue;
        if (static_cast<std::size_t>(k + 1) >= lines.size()) throw std::out_of_range("paper name past the end");
        lines[static_cast<std::size_t>(k + 1)] = std::string(kT5) + "<string>" + name + "</string>";
      }
    }
    std::string out;
    for (const std::string& line : lines) {
      if (!out.empty()) out += '\n';
      out += line;
    }
    if (!out.empty()) out += '\n';
    return fw::String(out);
  } catch (...) {
    Report("f_SetPaperBorder");
    return {};
  }
}

// Returns null on failure. With rewrite set, only formats 4 and 5 alter the setup.
std::shared_ptr<fw::PrinterSetup> f_getRealPrinterSetup(bool rewrite, std::int32_t paperFormat) {
  try {
    auto fresh = [] {
      auto s = std::make_shared<fw::PrinterSetup>();
      s->SetMaxHorizontalResolution(-1);
      s->SetMaxVerticalResolution(-1);
      return s;
    };
    auto first = fresh();
    // The next object receives the text as this one gives it back after taking the rewritten
    // setup, not the rewritten text itself. The same hand-over is made once more before the third
    // object is returned.
    if (rewrite) first->SetSetupString(f_SetPaperBorder(first->SetupString(), paperFormat));
    auto second = fresh();
    second->SetSetupString(first->SetupString());
    auto third = fresh();
    third->SetSetupString(second->SetupString());
    return third;
  } catch (...) {
    Report("f_getRealPrinterSetup");
    return nullptr;
  }
}

// ---- margins -----------------------------------------------------------------

namespace {
// Plain access without a lock: the margins are thread-local, so only the calling thread's own
// values are touched.
void SetUnderLock(double& slot, double value) { slot = value; }
double GetUnderLock(const double& slot) { return slot; }
}  // namespace

// Millimetre and pixel setters write the same slot, which holds pixels: 15 mm is kept as about
// 42.52.
void SetBorderLeft_MM(double mm) { SetUnderLock(leftPx, MMToPixel(mm)); }
void SetBorderRight_MM(double mm) { SetUnderLock(rightPx, MMToPixel(mm)); }
void SetBorderTop_MM(double mm) { SetUnderLock(topPx, MMToPixel(mm)); }
void SetBorderBottom_MM(double mm) { SetUnderLock(bottomPx, MMToPixel(mm)); }
double BorderLeft_Pixel() { return GetUnderLock(leftPx); }
double BorderRight_Pixel() { return GetUnderLock(rightPx); }
double BorderTop_Pixel() { return GetUnderLock(topPx); }
double BorderBottom_Pixel() { return GetUnderLock(bottomPx); }
void SetBorderLeft_Pixel(double px) { SetUnderLock(leftPx, px); }
void SetBorderRight_Pixel(double px) { SetUnderLock(rightPx, px); }
void SetBorderTop_Pixel(double px) { SetUnderLock(topPx, px); }
void SetBorderBottom_Pixel(double px) { SetUnderLock(bottomPx, px); }

}  // namespace modPrintingGlobals
