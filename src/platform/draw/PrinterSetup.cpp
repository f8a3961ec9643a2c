/*
 * Keeps a print setup and opens drawing surfaces for it, on a printer or into a PDF file. The
 * setup stores the sheet upright, and its accessors swap sides when it is landscape, so layouts
 * and pixel sizes are derived from the swapped values. It can be written as property list text and
 * read back, with the text it was read from returned as long as nothing changed. Opening a job
 * asks an installed hook first, and otherwise the print module, which is loaded once and gives a
 * paged device. That device is wrapped in a surface whose destructor finishes or discards the job,
 * so the returned Graphics must go before the output is complete.
 */
#include "fw/PrinterSetup.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <dlfcn.h>
#include <exception>
#include <fcntl.h>
#include <mutex>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "draw/Graphics_p.h"
#include "draw/PrintNative_p.h"
#include "draw/Printer_p.h"
#include "fw/Graphics.h"

namespace fw {
namespace {

// Stands in as the device resolution until a default printer or a setup text names one.
constexpr int kUnknownDeviceDpi = 600;

// A known sheet can be looked up by either of its two names, and the Qt id lets a layout use the
// standard size instead of a custom one.
struct Paper {
  const char* name;     // ppd-style name
  const char* ippName;  // the second name entry
  double w, h;          // upright, points
  QPageSize::PageSizeId id;
};
const Paper kPapers[] = {
    {"A4", "iso-a4", 595, 842, QPageSize::A4},
    {"A5", "iso-a5", 420, 595, QPageSize::A5},
    {"Letter", "na-letter", 612, 792, QPageSize::Letter},
};

// Gives nullptr for a name outside the table; callers then treat the paper as custom and rely on
// the stored size.
const Paper* FindPaper(const String& name) {
  for (const Paper& p : kPapers)
    if (name == p.name || name == p.ippName) return &p;
  return nullptr;
}

// Sizes and margins describe the upright sheet even when landscape is set; turning the page
// changes only the flag, and the PrinterSetup accessors do the swapping.
struct State {
  String paper = "A4";
  double paperW = 595, paperH = 842;  // upright sheet, points
  double ml = 0, mt = 0, mr = 0, mb = 0;
  bool landscape = false;
  String printer;
  int deviceDpi = kUnknownDeviceDpi;
  int copies = 1;

  // SetupString relies on this to tell whether the state still matches the text it was read from,
  // so a new field must be compared here too or its changes would be lost on saving.
  bool operator==(const State& o) const {
    return paper.Exact(o.paper) && paperW == o.paperW && paperH == o.paperH && ml == o.ml &&
           mt == o.mt && mr == o.mr && mb == o.mb && landscape == o.landscape &&
           printer.Exact(o.printer) && deviceDpi == o.deviceDpi && copies == o.copies;
  }
};

bool HaveGui() { return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr; }

// The class is tested by name, which needs no widgets header here. The offscreen and minimal
// platforms are ruled out because nobody could answer a dialog there.
bool HaveWidgetsOnScreen() {
  QCoreApplication* app = QCoreApplication::instance();
  return app && app->inherits("QApplication") && QGuiApplication::platformName() != "offscreen" &&
         QGuiApplication::platformName() != "minimal";
}

// The default printer's paper, margins and top resolution, read once.
State DefaultState() {
  // The first call settles the result for the process: without a GUI application, module or
  // default printer at that moment, the built-in A4 state stays.
  static std::once_flag once;
  static State def;
  std::call_once(once, [] {
    if (!HaveGui()) return;
    const detail::PrintNativeApi* api = detail::PrintNative();
    detail::DefaultPrinterInfo info;
    if (!api || !api->defaultPrinter(&info) || !info.found) return;
    const QPageSize& ps = info.pageSize;
    if (ps.isValid()) {
      QSizeF pt = ps.size(QPageSize::Point);
      def.paperW = pt.width();
      def.paperH = pt.height();
      def.paper = String(ps.name().toStdString());
      // Qt's own name for the paper gives way to the table's, so that FindPaper recognises it
      // later.
      for (const Paper& p : kPapers)
        if (ps.id() == p.id) def.paper = p.name;
    }
    if (info.bestDpi > 0) def.deviceDpi = info.bestDpi;
    const QMarginsF& m = info.margins;
    def.ml = m.left();
    def.mt = m.top();
    def.mr = m.right();
    def.mb = m.bottom();
  });
  return def;
}

// The shortest form that reads back to the same double, with a decimal point added when it has
// neither point nor exponent: 595 becomes "595.0".
std::string Real(double v) {
  // Generate negates margins, so a zero margin arrives as -0.0; it compares equal to 0 and is
  // replaced by a positive zero.
  if (v == 0) v = 0;  // no "-0.0"
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  std::string s(buf, end);
  if (s.find_first_of(".e") == std::string::npos) s += ".0";
  return s;
}

// Works character by character, so the ampersands it writes are not escaped again. Quotes are left
// as they are, since the values go into element text and not into attributes.
std::string Escape(const std::string& s) {
  std::string o;
  for (char c : s) {
    switch (c) {
      case '&': o += "&amp;"; break;
      case '<': o += "&lt;"; break;
      case '>': o += "&gt;"; break;
      default: o += c;
    }
  }
  return o;
}

std::string Unescape(std::string s) {
  // The ampersand must come last: "&amp;lt;" has to become "&lt;", but if it were decoded first,
  // the later pass would turn that into "<".
  const std::pair<const char*, const char*> map[] = {{"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""},
                                                     {"&apos;", "'"}, {"&amp;", "&"}};
  for (auto [from, to] : map)
    for (std::size_t at = 0; (at = s.find(from, at)) != std::string::npos; at += std::string(to).size())
      s.replace(at, std::string(from).size(), to);
  return s;
}

// These keys are shared by Generate and Parse and are matched exactly; changing one makes texts
// saved earlier lose that entry when read.
const char* kPageRect = "com.apple.print.PageFormat.PMAdjustedPageRect";
const char* kPaperRect = "com.apple.print.PageFormat.PMAdjustedPaperRect";
const char* kUnPageRect = "com.apple.print.PaperInfo.PMUnadjustedPageRect";
const char* kUnPaperRect = "com.apple.print.PaperInfo.PMUnadjustedPaperRect";
const char* kPpdName = "com.apple.print.PaperInfo.ppd.PMPaperName";
const char* kPaperName = "com.apple.print.PaperInfo.PMPaperName";
const char* kOrientation = "zov.print.Orientation";
const char* kPrinter = "zov.print.PrinterName";
const char* kResolution = "zov.print.Resolution";
const char* kCopies = "zov.print.Copies";

// Writes each key and each value on a line of its own, which Parse depends on because it works by
// line and not as an XML reader. The rectangles are for the upright sheet, with the orientation as
// a separate entry.
std::string Generate(const State& s) {
  const std::string t5 = "\t\t\t\t\t", t6 = "\t\t\t\t\t\t";
  std::ostringstream o;
  auto rect = [&](const char* key, double top, double left, double bottom, double right) {
    o << t5 << "<key>" << key << "</key>\n" << t5 << "<array>\n";
    for (double v : {top, left, bottom, right}) o << t6 << "<real>" << Real(v) << "</real>\n";
    o << t5 << "</array>\n";
  };
  auto entry = [&](const char* key, const std::string& type, const std::string& value) {
    o << t5 << "<key>" << key << "</key>\n" << t5 << "<" << type << ">" << value << "</" << type << ">\n";
  };
  const Paper* known = FindPaper(s.paper);
  o << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
       "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
       "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
       "<plist version=\"1.0\">\n<dict>\n"
       "\t<key>zov.print.Ticket</key>\n\t<dict>\n"
       "\t\t<key>zov.print.ticket.version</key>\n\t\t<integer>1</integer>\n"
       "\t\t<key>zov.print.ticket.itemArray</key>\n\t\t<array>\n"
       "\t\t\t<dict>\n\t\t\t\t<key>zov.print.PageFormat</key>\n\t\t\t\t<dict>\n";
  // The origin is the printable corner, so the sheet starts at negative coordinates. A4 with 18
  // point margins gives a page of 0, 0, 806, 559 and a sheet of -18, -18, 824, 577 (top, left,
  // bottom, right).
  const double pageB = s.paperH - s.mt - s.mb, pageR = s.paperW - s.ml - s.mr;
  rect(kPageRect, 0, 0, pageB, pageR);
  rect(kPaperRect, -s.mt, -s.ml, s.paperH - s.mt, s.paperW - s.ml);
  rect(kUnPageRect, 0, 0, pageB, pageR);
  rect(kUnPaperRect, -s.mt, -s.ml, s.paperH - s.mt, s.paperW - s.ml);
  entry(kPpdName, "string", Escape(s.paper.Utf8()));
  // A known paper's second name comes from the table and needs no escaping; a custom paper repeats
  // its own name.
  entry(kPaperName, "string", known ? known->ippName : Escape(s.paper.Utf8()));
  entry(kOrientation, "string", s.landscape ? "landscape" : "portrait");
  entry(kPrinter, "string", Escape(s.printer.Utf8()));
  entry(kResolution, "integer", std::to_string(s.deviceDpi));
  entry(kCopies, "integer", std::to_string(s.copies));
  o << "\t\t\t\t</dict>\n\t\t\t</dict>\n\t\t</array>\n\t</dict>\n</dict>\n</plist>\n";
  return o.str();
}

// Removes the indentation and also a carriage return, so text with CRLF line ends reads the same.
std::string Trim(const std::string& s) {
  auto b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return {};
  auto e = s.find_last_not_of(" \t\r");
  return s.substr(b, e - b + 1);
}

// The text between <tag> and </tag> on a line, or nothing.
bool Element(const std::string& line, std::string& tag, std::string& value) {
  // For "<real>595.0</real>" the tag is "real" and the value "595.0". An empty element gives an
  // empty value and still succeeds, while a self-closing one fails because no end tag follows.
  std::string t = Trim(line);
  if (t.size() < 5 || t[0] != '<') return false;
  auto close = t.find('>');
  if (close == std::string::npos) return false;
  tag = t.substr(1, close - 1);
  std::string end = "</" + tag + ">";
  if (t.size() < close + 1 + end.size() || t.compare(t.size() - end.size(), end.size(), end) != 0)
    return false;
  value = t.substr(close + 1, t.size() - end.size() - close - 1);
  return true;
}

// The whole text has to be the number: trailing characters such as in "12pt" make it fail.
bool ParseReal(const std::string& s, double& v) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  return ec == std::errc() && p == s.data() + s.size();
}

// Reads the setup text into `s`; false when it holds no paper rectangle.
bool Parse(const std::string& text, State& s) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  // The first line holding the key wins, at whatever depth it stands; -1 when there is none.
  auto find = [&](const char* key) -> int {
    std::string want = std::string("<key>") + key + "</key>";
    for (std::size_t i = 0; i < lines.size(); ++i)
      if (Trim(lines[i]) == want) return static_cast<int>(i);
    return -1;
  };
  auto rect = [&](const char* key, double r[4]) {
    int k = find(key);
    // The key is followed by the array tag and four numbers, so the values sit at k + 2 to k + 5
    // and the last of them must still be inside the text.
    if (k < 0 || k + 5 >= static_cast<int>(lines.size())) return false;
    for (int i = 0; i < 4; ++i) {
      std::string tag, value;
      if (!Element(lines[k + 2 + i], tag, value) || tag != "real" || !ParseReal(value, r[i])) return false;
    }
    return true;
  };
  auto value = [&](const char* key, std::string& out) {
    int k = find(key);
    std::string tag;
    return k >= 0 && k + 1 < static_cast<int>(lines.size()) && Element(lines[k + 1], tag, out);
  };
  double page[4], paper[4];
  // The unadjusted rectangle is the fallback. A first attempt that failed half way may have filled
  // part of the array, but the second then overwrites all four values or the parse fails.
  if (!rect(kPaperRect, paper) && !rect(kUnPaperRect, paper)) return false;
  if (!rect(kPageRect, page) && !rect(kUnPageRect, page)) {
    // Without a page rectangle the page is taken to be the whole sheet, which makes all margins
    // zero.
    page[0] = paper[0];
    page[1] = paper[1];
    page[2] = paper[2];
    page[3] = paper[3];
  }
  // Starts from the caller's state so that entries absent from the text keep their values, and
  // works on a copy so that a failure leaves the caller's state untouched.
  State n = s;
  n.paperH = paper[2] - paper[0];
  n.paperW = paper[3] - paper[1];
  if (n.paperW <= 0 || n.paperH <= 0) return false;
  // Margins are the gaps between the two rectangles: a page top of 0 and a paper top of -18 give
  // 18. A page reaching beyond the sheet gives 0 and not a negative margin.
  n.mt = std::max(0.0, page[0] - paper[0]);
  n.ml = std::max(0.0, page[1] - paper[1]);
  n.mb = std::max(0.0, paper[2] - page[2]);
  n.mr = std::max(0.0, paper[3] - page[3]);
  std::string v;
  // The second name serves only when the first is missing; FindPaper accepts both, so a known
  // paper is still recognised.
  if (value(kPpdName, v)) n.paper = String(Unescape(v));
  else if (value(kPaperName, v)) n.paper = String(Unescape(v));
  if (value(kOrientation, v)) n.landscape = v == "landscape";
  if (value(kPrinter, v)) n.printer = String(Unescape(v));
  // Zero, negative or non-numeric text is ignored and the earlier resolution stays; the copies
  // below follow the same rule.
  if (value(kResolution, v) && std::atoi(v.c_str()) > 0) n.deviceDpi = std::atoi(v.c_str());
  if (value(kCopies, v) && std::atoi(v.c_str()) > 0) n.copies = std::atoi(v.c_str());
  s = n;
  return true;
}

// Guards the three hooks. Callers copy a hook under the lock and run it after releasing it, so a
// hook may itself set hooks or open a job without deadlock.
std::mutex gHookMutex;
detail::PrintHook gPrintHook;
detail::PageSetupHook gPageSetupHook;
detail::PrintAvailableHook gPrintAvailableHook;

QPageLayout LayoutOf(const PrinterSetup& setup) {
  const Paper* known = FindPaper(setup.PaperName());
  // The accessors have already swapped the sides for landscape; this swaps them back, because
  // QPageLayout wants the upright size and applies the orientation itself.
  double w = setup.Landscape() ? setup.PaperHeightPoints() : setup.PaperWidthPoints();
  double h = setup.Landscape() ? setup.PaperWidthPoints() : setup.PaperHeightPoints();
  // The name alone does not decide: a paper called A4 whose stored size is 500 by 842 differs by
  // more than half a point and goes out as a custom size.
  QPageSize size = known && std::abs(known->w - w) < 0.5 && std::abs(known->h - h) < 0.5
                       ? QPageSize(known->id)
                       : QPageSize(QSizeF(w, h), QPageSize::Point,
                                   QString::fromStdString(setup.PaperName().Utf8()), QPageSize::ExactMatch);
  QPageLayout layout(size, setup.Landscape() ? QPageLayout::Landscape : QPageLayout::Portrait,
                     QMarginsF(setup.LeftMarginPoints(), setup.TopMarginPoints(),
                               setup.RightMarginPoints(), setup.BottomMarginPoints()),
                     QPageLayout::Point);
  layout.setMode(QPageLayout::FullPageMode);  // margins are ours, not clamped
  return layout;
}

// A print job on a paged device. The job begins (the painter on the device)
// at the first drawing or new page, and ends - for a PDF file, moving the
// file into place - when the Graphics goes; a job nothing was drawn on still
// gives its one sheet then. An aborted job (AbortJob, or its Graphics going
// while an exception unwinds: a print that failed part way) prints nothing
// when it had not begun, and asks the printer to abort it when it had (a
// PDF file is removed either way); drawing after the abort is dropped.
class PrintSurface : public detail::Surface {
 public:
  PrintSurface(std::unique_ptr<QPagedPaintDevice> dev, QPointF origin, int first, int last, int copies,
               bool native, std::string tmp = {}, std::string target = {})
      : dev_(std::move(dev)), origin_(origin), tmp_(std::move(tmp)), target_(std::move(target)), first_(first),
        last_(last), copies_(copies), native_(native), unwinding_(std::uncaught_exceptions()) {}
  ~PrintSurface() override {
    // Compares with the count taken at construction, not with zero: a job made and finished
    // normally inside a destructor that runs during another unwinding is not aborted.
    if (std::uncaught_exceptions() > unwinding_) Abort();
    if (!aborted_) Start();
    // The painter has to end before its device is destroyed, and the device has to be gone before
    // the file is renamed, so this order matters.
    if (painter_.isActive()) painter_.end();
    if (scratchPainter_.isActive()) scratchPainter_.end();
    dev_.reset();
    // Only PDF jobs have a temporary file. A successful rename returns early; a failed start, an
    // abort or a failed rename all reach the unlink, so no partial file is left.
    if (!tmp_.empty()) {
      if (ok_ && !aborted_) {
        ::chmod(tmp_.c_str(), 0600);
        if (std::rename(tmp_.c_str(), target_.c_str()) == 0) return;
      }
      ::unlink(tmp_.c_str());
    }
  }
  QPainter* Begin() override { return Painter(); }
  QPainter* Persistent() override { return Painter(); }
  bool NextPage() override {
    // Beginning here means that a new page asked for before any drawing still leaves the first
    // sheet, blank, in the job.
    Start();
    return ok_ && !aborted_ && dev_->newPage();
  }
  void Abort() override {
    if (aborted_) return;
    // Set before the printer is asked, and also when the job never began: Start then refuses to
    // begin it, and Painter hands out the scratch painter.
    aborted_ = true;
    if (started_ && ok_ && native_)
      if (const detail::PrintNativeApi* api = detail::PrintNative()) api->abortPrinter(dev_.get());
  }
  int FirstPage() const override { return first_; }
  int LastPage() const override { return last_; }
  int Copies() const override { return copies_; }

 private:
  void Start() {
    if (started_ || aborted_) return;
    // Marked before the attempt, so a device that refuses the painter is not tried again; ok_
    // stays false and drawing goes to the scratch picture.
    started_ = true;
    ok_ = painter_.begin(dev_.get());
    if (ok_) painter_.translate(origin_);
  }
  QPainter* Painter() {
    Start();
    if (ok_ && !aborted_) return &painter_;
    // Nothing more reaches the job: what is drawn goes to a scratch picture.
    if (!scratchPainter_.isActive()) {
      // One pixel is enough, since the picture is never read; it just gives drawing code a working
      // painter instead of a null pointer.
      scratch_ = QImage(1, 1, QImage::Format_ARGB32_Premultiplied);
      scratchPainter_.begin(&scratch_);
    }
    return &scratchPainter_;
  }

  // Declared before painter_, as scratch_ is before scratchPainter_, so each painter is destroyed
  // ahead of what it paints on.
  std::unique_ptr<QPagedPaintDevice> dev_;
  QPainter painter_;
  QImage scratch_;
  QPainter scratchPainter_;
  QPointF origin_;
  std::string tmp_, target_;
  int first_, last_, copies_;
  bool native_;
  int unwinding_;
  bool started_ = false, ok_ = false, aborted_ = false;
};

// Full-page layouts put the painter's origin on the sheet's corner; the
// Graphics origin is the printable corner.
QPointF PrintableOrigin(const PrinterSetup& setup) {
  // Points to device units, with the horizontal resolution for both axes because the device is
  // opened with that one: at 300 dpi an 18 point margin becomes 75 units.
  double f = setup.HorizontalResolution() / 72.0;
  return QPointF(setup.LeftMarginPoints() * f, setup.TopMarginPoints() * f);
}

Ref<Graphics> OnDevice(std::unique_ptr<QPagedPaintDevice> dev, const PrinterSetup& setup, int first,
                       int last, int copies, bool native, std::string tmp = {}, std::string target = {}) {
  auto surface = std::make_shared<PrintSurface>(std::move(dev), PrintableOrigin(setup), first, last, copies,
                                                native, std::move(tmp), std::move(target));
  return detail::MakeGraphics(surface, setup.Width(), setup.Height());
}

bool RealPrintAvailable(bool withDialog) {
  if (!HaveGui()) return false;
  const detail::PrintNativeApi* api = detail::PrintNative();
  if (!api) return false;
  // The dialog shows without a printer too: it offers printing to a file.
  return withDialog ? HaveWidgetsOnScreen() : api->havePrinters();
}

Ref<Graphics> RealPrinter(PrinterSetup& setup, bool withDialog) {
  if (!RealPrintAvailable(withDialog)) return nullptr;
  const detail::PrintNativeApi* api = detail::PrintNative();
  int first = 0, last = 0, copies = setup.Copies();
  // The device belongs to the caller, so it goes straight into a unique_ptr; null covers a
  // cancelled dialog too.
  std::unique_ptr<QPagedPaintDevice> printer(api->openPrinter(setup.PrinterName().Utf8(), LayoutOf(setup),
                                                              setup.HorizontalResolution(), setup.Copies(),
                                                              withDialog, &first, &last, &copies));
  if (!printer) return nullptr;
  // A first page of 0 means all pages, expressed here as the range 1 to 9999.
  if (first <= 0) {
    first = 1;
    last = 9999;
  }
  // The number chosen in the dialog is kept in the setup, so the caller and the next job see it.
  if (withDialog) setup.SetCopies(copies);
  return OnDevice(std::move(printer), setup, first, last, copies, true);
}

}  // namespace

// The resolution limits stand outside State, so they are not part of the setup text and reading
// one leaves them alone.
struct PrinterSetup::Impl {
  State s;
  int maxH = 72, maxV = 72;
  bool haveLast = false;
  String lastString;
  State lastState;
};

PrinterSetup::PrinterSetup() : d(std::make_unique<Impl>()) { d->s = DefaultState(); }
PrinterSetup::~PrinterSetup() = default;
PrinterSetup::PrinterSetup(const PrinterSetup& o) : d(std::make_unique<Impl>(*o.d)) {}
PrinterSetup& PrinterSetup::operator=(const PrinterSetup& o) {
  *d = *o.d;
  return *this;
}

String PrinterSetup::SetupString() const {
  // Returning the text as it was read keeps entries that Generate does not write. The comparison
  // is by value, so a setting changed and then changed back gives the original text again.
  if (d->haveLast && d->s == d->lastState) return d->lastString;
  return String(Generate(d->s));
}

void PrinterSetup::SetSetupString(const String& s) {
  State n = d->s;
  // Text that cannot be read, the empty string included, is ignored without notice and the setup
  // stays as it was.
  if (!Parse(s.Utf8(), n)) return;
  d->s = n;
  d->haveLast = true;
  d->lastString = s;
  d->lastState = n;
}

bool PrinterSetup::PageSetupDialog() {
  detail::PageSetupHook hook;
  {
    std::lock_guard lock(gHookMutex);
    hook = gPageSetupHook;
  }
  if (hook) return hook(*this);
  if (!HaveWidgetsOnScreen()) return false;
  const detail::PrintNativeApi* api = detail::PrintNative();
  if (!api) return false;
  std::string printerName = PrinterName().Utf8();
  QPageLayout l = LayoutOf(*this);
  if (!api->pageSetup(&printerName, &l)) return false;
  QSizeF pt = l.pageSize().size(QPageSize::Point);
  d->s.paperW = pt.width();
  d->s.paperH = pt.height();
  d->s.paper = String(l.pageSize().name().toStdString());
  for (const Paper& p : kPapers)
    if (l.pageSize().id() == p.id) d->s.paper = p.name;
  // The orientation must be set before the margins: SetMargins uses it to decide which upright
  // side each value belongs to.
  SetLandscape(l.orientation() == QPageLayout::Landscape);
  QMarginsF m = l.margins(QPageLayout::Point);
  SetMargins(m.left(), m.top(), m.right(), m.bottom());
  d->s.printer = String(printerName);
  return true;
}

int PrinterSetup::MaxHorizontalResolution() const { return d->maxH; }
void PrinterSetup::SetMaxHorizontalResolution(int dpi) { d->maxH = dpi; }
int PrinterSetup::MaxVerticalResolution() const { return d->maxV; }
void PrinterSetup::SetMaxVerticalResolution(int dpi) { d->maxV = dpi; }

// A negative limit means the device's full resolution and zero means 72. Otherwise the smaller one
// counts: for a 600 dpi device, 300 gives 300 and 1200 gives 600.
static int Effective(int max, int device) {
  if (max < 0) return device;
  if (max == 0) return 72;
  return std::min(max, device);
}
int PrinterSetup::HorizontalResolution() const { return Effective(d->maxH, d->s.deviceDpi); }
int PrinterSetup::VerticalResolution() const { return Effective(d->maxV, d->s.deviceDpi); }

bool PrinterSetup::Landscape() const { return d->s.landscape; }
void PrinterSetup::SetLandscape(bool on) { d->s.landscape = on; }

String PrinterSetup::PaperName() const { return d->s.paper; }
void PrinterSetup::SetPaper(const String& name) {
  // An unknown name is stored but the size stays as it was, so SetPaperSize has to supply it. A
  // known one is stored under its first name: "iso-a4" becomes "A4" at 595 by 842.
  d->s.paper = name;
  if (const Paper* p = FindPaper(name)) {
    d->s.paper = p->name;
    d->s.paperW = p->w;
    d->s.paperH = p->h;
  }
}
void PrinterSetup::SetPaperSize(double w, double h) {
  // The shorter side becomes the width whichever way round the arguments come, which keeps the
  // stored sheet upright: 842 by 595 is stored as 595 by 842.
  d->s.paperW = std::min(w, h);
  d->s.paperH = std::max(w, h);
}
void PrinterSetup::SetMargins(double l, double t, double r, double b) {
  // Stored for the upright sheet.
  if (d->s.landscape) {
    // Arguments are for the page as it shows. Landscape 10, 20, 30, 40 (left, top, right, bottom)
    // is stored as left 20, top 10, right 40, bottom 30, and the margin accessors undo exactly
    // this exchange; change both together.
    d->s.ml = t; d->s.mt = l; d->s.mr = b; d->s.mb = r;
  } else {
    d->s.ml = l; d->s.mt = t; d->s.mr = r; d->s.mb = b;
  }
}

String PrinterSetup::PrinterName() const { return d->s.printer; }
void PrinterSetup::SetPrinterName(const String& name) { d->s.printer = name; }
int PrinterSetup::Copies() const { return d->s.copies; }
void PrinterSetup::SetCopies(int n) { d->s.copies = std::max(1, n); }

double PrinterSetup::PaperWidthPoints() const { return d->s.landscape ? d->s.paperH : d->s.paperW; }
double PrinterSetup::PaperHeightPoints() const { return d->s.landscape ? d->s.paperW : d->s.paperH; }
double PrinterSetup::LeftMarginPoints() const { return d->s.landscape ? d->s.mt : d->s.ml; }
double PrinterSetup::TopMarginPoints() const { return d->s.landscape ? d->s.ml : d->s.mt; }
double PrinterSetup::RightMarginPoints() const { return d->s.landscape ? d->s.mb : d->s.mr; }
double PrinterSetup::BottomMarginPoints() const { return d->s.landscape ? d->s.mr : d->s.mb; }

static int Units(double points, int dpi) { return static_cast<int>(std::lround(points * dpi / 72.0)); }
int PrinterSetup::PageWidth() const { return Units(PaperWidthPoints(), HorizontalResolution()); }
int PrinterSetup::PageHeight() const { return Units(PaperHeightPoints(), VerticalResolution()); }
int PrinterSetup::Width() const {
  // Margins are subtracted in points and rounded once, so the result can differ by a unit from
  // PageWidth less rounded margins: A4 at 100 dpi with 2 point margins gives 821, not 826 - 3 - 3
  // = 820.
  return Units(PaperWidthPoints() - LeftMarginPoints() - RightMarginPoints(), HorizontalResolution());
}
int PrinterSetup::Height() const {
  return Units(PaperHeightPoints() - TopMarginPoints() - BottomMarginPoints(), VerticalResolution());
}
// Negative because the drawing origin is the printable corner and the sheet's edge lies to its
// left.
int PrinterSetup::PageLeft() const { return -Units(LeftMarginPoints(), HorizontalResolution()); }
int PrinterSetup::PageTop() const { return -Units(TopMarginPoints(), VerticalResolution()); }

Ref<Graphics> OpenPrinter(PrinterSetup& setup) {
  detail::PrintHook hook;
  {
    std::lock_guard lock(gHookMutex);
    hook = gPrintHook;
  }
  return hook ? hook(setup, false) : RealPrinter(setup, false);
}

bool CanPrint(bool withDialog) {
  detail::PrintAvailableHook hook;
  {
    std::lock_guard lock(gHookMutex);
    hook = gPrintAvailableHook;
  }
  return hook ? hook(withDialog) : RealPrintAvailable(withDialog);
}

Ref<Graphics> OpenPrinterDialog(PrinterSetup& setup) {
  detail::PrintHook hook;
  {
    std::lock_guard lock(gHookMutex);
    hook = gPrintHook;
  }
  return hook ? hook(setup, true) : RealPrinter(setup, true);
}

Ref<Graphics> OpenPrintJob(PrinterSetup& setup, bool& withDialog, bool& noPrinter) {
  noPrinter = false;
  // With no printer to print to directly, the job turns to the dialog, and the caller's flag is
  // changed to say so.
  if (!withDialog && !CanPrint(false)) withDialog = true;
  if (withDialog && !CanPrint(true)) {
    // Set only when the dialog is not possible either; a null result with this still false means
    // that opening failed or the user cancelled.
    noPrinter = true;
    return nullptr;
  }
  return withDialog ? OpenPrinterDialog(setup) : OpenPrinter(setup);
}

namespace detail {

namespace {

std::string ExecutableFolder() {
  char buf[4096];
  // readlink adds no terminating zero, so the path is built from the returned length. On failure
  // the folder is empty and ModulePaths leaves out the places relative to the program.
  const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return std::string();
  std::string path(buf, static_cast<std::size_t>(n));
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// Where the module is looked for: beside the program, in its library folder
// when installed, and (for a program run from the build tree, as the tests
// are) where the build puts it.
std::vector<std::string> ModulePaths() {
  const std::string name = "libzovprint.so";
  std::vector<std::string> paths;
  const std::string exe = ExecutableFolder();
  if (!exe.empty()) {
    paths.push_back(exe + "/" + name);
    paths.push_back(exe + "/../lib/zov/modules/" + name);
  }
#ifdef ZOV_BUILD_ROOT
  const std::string root = ZOV_BUILD_ROOT;
  // The character after the root must be a slash or the end, so that a program in "/src/build2" is
  // not taken to be inside "/src/build".
  if (!exe.empty() && exe.compare(0, root.size(), root) == 0 && (exe.size() == root.size() || exe[root.size()] == '/'))
    paths.push_back(std::string(ZOV_PRINT_MODULE_DIR) + "/" + name);
#endif
  return paths;
}

}  // namespace

const PrintNativeApi* PrintNative(std::string* why) {
  static std::string error;
  // Runs once, on the first call, even with several threads; a failure is remembered as well, so a
  // module installed later is not found until the program restarts.
  static const PrintNativeApi* api = []() -> const PrintNativeApi* {
    error = "libzovprint.so not found";
    for (const std::string& path : ModulePaths()) {
      struct stat st {};
      // A path with no regular file is passed over without touching the error, so the reason
      // reported is from a module that was found but could not be used.
      if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
      // RTLD_NOW makes missing symbols fail here, where the next path can still be tried, and not
      // in the middle of a print; RTLD_NODELETE keeps the returned table valid.
      void* lib = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
      if (!lib) {
        const char* e = ::dlerror();
        error = e ? e : path;
        continue;
      }
      auto entry = reinterpret_cast<const PrintNativeApi* (*)()>(::dlsym(lib, "zov_print_native_api"));
      const PrintNativeApi* a = entry ? entry() : nullptr;
      // The version is checked before any function pointer is used, since a table with another
      // layout would call the wrong functions.
      if (a && a->version == kPrintNativeApiVersion) return a;
      error = path + ": not this program's print module";
    }
    return nullptr;
  }();
  if (!api && why) *why = error;
  return api;
}

void SetPrintHook(PrintHook hook) {
  std::lock_guard lock(gHookMutex);
  gPrintHook = std::move(hook);
}

void SetPrintAvailableHook(PrintAvailableHook hook) {
  std::lock_guard lock(gHookMutex);
  gPrintAvailableHook = std::move(hook);
}

void SetPageSetupHook(PageSetupHook hook) {
  std::lock_guard lock(gHookMutex);
  gPageSetupHook = std::move(hook);
}

Ref<Graphics> OpenPdfPrinter(const PrinterSetup& setup, const String& path, int firstPage, int lastPage,
                             int copies) {
  std::string target = path.Utf8();
  // The pages are written beside the target, so the final rename stays in one folder and an
  // existing target remains until the new file is complete.
  std::string tmp = target + ".part";
  // The job begins with its first drawing: whether the file can be written
  // is known now.
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return nullptr;
  ::close(fd);
  auto pdf = std::make_unique<QPdfWriter>(QString::fromStdString(tmp));
  pdf->setPageLayout(LayoutOf(setup));
  pdf->setResolution(setup.HorizontalResolution());
  pdf->setCreator(QStringLiteral("ZOV"));
  // Passing native as false keeps an abort away from the print module; the surface just deletes
  // the temporary file.
  return OnDevice(std::move(pdf), setup, firstPage, lastPage, copies, false, tmp, target);
}

}  // namespace detail
}  // namespace fw
