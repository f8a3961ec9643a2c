/*
 * Turns a report into one PDF, or into one PDF per run of equally named pages. onBeginPage decides
 * through eCanAdd whether a page is taken, and the drawing methods and onText keep silent when it
 * is not. Elements arrive at onData, which sends each to its drawing method; composite ones pass
 * their parts back through the same filter. savePDF writes and drops the current document, and the
 * next accepted page starts a new one. The first failure stays in error_ and holds back the
 * closing message of onEndDoc.
 */
#include "reports/CQVRPDF_ExportFilter.h"

#include <algorithm>
#include <cmath>

#include "common/FileNames.h"
#include "fw/Application.h"
#include "fw/FontTables.h"
#include "fw/Graphics.h"
#include "fw/MessageDialog.h"
#include "fw/Picture.h"
#include "fw/SpecialFolder.h"
#include "fw/System.h"
#include "fw/Text.h"
#include "pdf/CQVRPDF_File.h"
#include "reports/PdfFontMetrics.h"
#include "reports/ReportObjects.h"
#include "reports/modPrintingGlobals.h"
#include "runtime/infApp.h"
#include "runtime/infMessageReceiver.h"

namespace pg = modPrintingGlobals;

namespace {

fw::Color Adjusted(fw::Color c, std::int32_t brightness) { return pg::AdjustBrightness(c, brightness); }

float F(double v) { return static_cast<float>(v); }

// The name a document is saved under when the program makes it up.
const char* const kDefaultName = "Dokument";

}  // namespace

CQVRPDF_ExportFilter::CQVRPDF_ExportFilter() = default;
CQVRPDF_ExportFilter::CQVRPDF_ExportFilter(const fw::Ref<fw::FolderItem>& target) : target_(target) {}
CQVRPDF_ExportFilter::~CQVRPDF_ExportFilter() { MessageReceiver = nullptr; }

// ---- document and pages ------------------------------------------------------------------

void CQVRPDF_ExportFilter::onBeginDoc() { CQVRExport_Filter::onBeginDoc(); }

void CQVRPDF_ExportFilter::onEndPage() { CQVRExport_Filter::onEndPage(); }

bool CQVRPDF_ExportFilter::onBeginPage(CQVRPage* page) {
  CQVRExport_Filter::onBeginPage(page);
  // Counts the pages offered, taken or not, because PDF_OnlyCurrentPage refers to the page's place
  // in the report. added_ counts the ones taken.
  ++offered_;
  if (PDF_UsePageNameAsFileName) {
    eCanAdd = true;
    const fw::String name = page ? page->FileName : fw::String();
    // Every run of pages ends in a file of its own, a run without a name too.
    if (!named_ || !(name == currentName_)) {
      // The save has to come before currentName_ changes, since DocumentName reads it: for pages
      // named A, A, B the third page first writes the two A pages under A.
      if (pdf_) savePDF();
      currentName_ = name;
      named_ = true;
    }
  } else {
    // 0 takes each page; 3 takes the third page offered and no other.
    eCanAdd = PDF_OnlyCurrentPage == 0 || PDF_OnlyCurrentPage == offered_;
  }
  if (eCanAdd) AddPage();
  return eCanAdd;
}

// The first page comes with the new document itself, which is why Page_Add is called only from the
// second page on. added_ runs on over several files, so the progress does not start again with
// each one.
void CQVRPDF_ExportFilter::AddPage() {
  if (!pdf_)
    createPDF(pg::PageWidth_Pixel(), pg::PageHeight_Pixel());
  else
    pdf_->Page_Add();
  ++added_;
  if (MessageReceiver) MessageReceiver->Progress_Position(added_);
}

void CQVRPDF_ExportFilter::createPDF(int width, int height) {
  pdf_ = std::make_unique<CQVRPDF_File>(width, height);
  // A logo on every page is stored once.
  pdf_->ShareRepeatedPictures = true;
  // Which fonts are embedded is a matter of one document. Entries left from the previous file
  // would keep a font program out of this one.
  embedded_.clear();
}

fw::String CQVRPDF_ExportFilter::DocumentName() {
  fw::String name = SafePathComponent(currentName_);
  fw::String extension;
  // A page without a usable name falls back to the title, and then to the default name.
  if (name.IsEmpty()) {
    name = SafePathComponent(PDF_Title);
    if (name.IsEmpty()) name = kDefaultName;
    extension = ".pdf";
  }
  // Two page names that became the same file name ("a/b", "a:b") must not
  // overwrite each other; the same page name again takes its file again.
  for (int n = 1;; ++n) {
    const fw::String candidate = n == 1 ? name + extension : name + " (" + fw::Str(n) + ")" + extension;
    // emplace leaves an existing entry alone, so at->second tells which page name holds the
    // candidate. If two different page names both become "x", the first gets "x"; the second finds
    // it held by the other and takes "x (2)".
    auto [at, fresh] = names_.emplace(candidate.Utf8(), currentName_);
    if (fresh || at->second == currentName_) return candidate;
  }
}

fw::Ref<fw::FolderItem> CQVRPDF_ExportFilter::DialogSeed() const {
  fw::Ref<fw::FolderItem> folder = fw::SpecialFolder::Documents();
  // Tries the documents folder, then the home folder. With neither there is no seed, and savePDF
  // reports that no file was given.
  if (!folder) folder = fw::SpecialFolder::UserHome();
  if (!folder) return nullptr;
  fw::String name = SafePathComponent(PDF_Title);
  if (name.IsEmpty()) name = kDefaultName;
  return folder->Child(name + ".pdf");
}

void CQVRPDF_ExportFilter::savePDF() {
  if (!pdf_) return;
  // The information is filled in just before writing, so a title or keywords set while pages were
  // being added still count.
  setPDFInfo();
  fw::Ref<fw::FolderItem> file;
  if (PDF_UsePageNameAsFileName) {
    // In this mode target_ is the folder for the files; in the other it is the file itself.
    if (target_) file = target_->Child(DocumentName());
  } else {
    file = target_;
    if (!file && PDF_ShowSaveDialog) file = DialogSeed();
  }
  if (!file) {
    // An earlier error is kept, so after several files the caller sees the first cause.
    if (error_.IsEmpty())
      error_ = PDF_UsePageNameAsFileName ? "Kein Ordner für die PDF-Dateien angegeben."
                                         : "Keine Datei für das PDF angegeben.";
  } else if (pdf_->Save(file, PDF_Compress, PDF_LaunchFileAfterSaving, PDF_ShowSaveDialog)) {
    saved_.push_back(pdf_->SavePath());
    // Remembers where the file really went, which the closing message shows. In page name mode
    // target_ must stay the folder, because the next run asks it for another child.
    if (!PDF_UsePageNameAsFileName) target_ = fw::New<fw::FolderItem>(pdf_->SavePath());
  } else if (error_.IsEmpty()) {
    error_ = pdf_->LastErrorText().IsEmpty() ? "Das PDF wurde nicht gespeichert: " + file->PosixPath()
                                             : pdf_->LastErrorText();
  }
  // The document is dropped after a failed save too, so the next page begins a fresh one and does
  // not add to the old.
  pdf_.reset();
  embedded_.clear();
}

void CQVRPDF_ExportFilter::onEndDoc() {
  CQVRExport_Filter::onEndDoc();
  // Writes the only document, or the last run of pages, which no change of name has saved yet.
  savePDF();
  eCanAdd = false;
  // Nothing to save is no success either: the caller learns that no file came of it.
  if (added_ == 0 && error_.IsEmpty()) error_ = "Der Bericht hat keine Seite für das PDF.";
  // The confirmation tells of a complete success only, and only a window
  // thread can show it.
  if (!ShowMessageAfterExport || saved_.empty() || !error_.IsEmpty() || !fw::IsMainThread()) return;
  fw::String text = PDF_UsePageNameAsFileName ? "Die Dokumente wurde erfolgreich unter ^1 \"^2\" ^1 gespeichert."
                                              : "Das Dokument wurde erfolgreich unter ^1 \"^2\" ^1 gespeichert.";
  // The line breaks go in before the path, so a "^1" that happens to be in the path stays as it
  // is.
  text = fw::ReplaceAll(text, "^1", "\n");
  text = fw::ReplaceAll(text, "^2", target_ ? target_->PosixPath() : fw::String());
  fw::MsgBox(text);
}

// ---- document information -----------------------------------------------------------------

void CQVRPDF_ExportFilter::setPDFInfo() {
  pdf_->PDF_Author(getAuthorName());
  pdf_->PDF_Creator(getCreator());
  pdf_->PDF_Keywords(PDF_Keywords);
  pdf_->PDF_Producer(getProducer());
  pdf_->PDF_Subject(PDF_Subject);
  pdf_->PDF_Title(PDF_Title);
}

fw::String CQVRPDF_ExportFilter::getAuthorName() const {
  fw::String name;
  // The pointer cast gives null when the application is of another type; the name then stays empty
  // and the USER variable is asked, as it is for an empty user name.
  if (auto* app = dynamic_cast<infApp*>(&fw::App())) name = app->App_UserName();
  if (name.IsEmpty()) name = fw::System::EnvironmentVariable("USER");
  return name;
}

namespace {
fw::String ProgramNameAndVersion() {
  const fw::String path = fw::App().ExecutablePath();
  // The last field is the file name: "/opt/app/tool" has the four fields "", "opt", "app" and
  // "tool". The name without its extension is then joined to the version by a space.
  const int n = fw::CountFields(path, "/");
  const fw::String exe = n > 0 ? fw::NthField(path, "/", n) : path;
  return ReplaceExtension(exe, "") + " " + fw::App().LongVersion();
}
}  // namespace

fw::String CQVRPDF_ExportFilter::getCreator() const {
  return PDF_Creator.IsEmpty() ? ProgramNameAndVersion() : PDF_Creator;
}

fw::String CQVRPDF_ExportFilter::getProducer() const {
  return PDF_Producer.IsEmpty() ? ProgramNameAndVersion() : PDF_Producer;
}

// ---- elements -----------------------------------------------------------------------------

void CQVRPDF_ExportFilter::onData(fw::Object* data, double x, double y) {
  if (!data) return;
  CQVRExport_Filter::onData(data, x, y);
  // The type name picks the method, and a kind not listed leaves nothing on the page. The casts
  // are to references, so a name that does not fit the object throws std::bad_cast instead of
  // giving a null. Text does not come this way but through onText.
  const fw::String kind = pg::ElementTypeName(data);
  if (kind == "Checkbox")
    DrawCheckbox(dynamic_cast<CQVRCheckbox&>(*data), x, y);
  else if (kind == "Group")
    DrawGroup(dynamic_cast<CQVRGroup&>(*data), x, y);
  else if (kind == "Image")
    DrawImage(dynamic_cast<CQVRImage&>(*data), x, y);
  else if (kind == "Line")
    DrawLine(dynamic_cast<CQVRLine&>(*data), x, y);
  else if (kind == "Rectangle")
    DrawRectangle(dynamic_cast<CQVRRectangle&>(*data), x, y);
  else if (kind == "Oval")
    DrawOval(dynamic_cast<CQVROval&>(*data), x, y);
  else if (kind == "Chart")
    DrawChart(dynamic_cast<CQVRChart&>(*data), x, y);
  else if (kind == "Triangle")
    DrawTriangle(dynamic_cast<CQVRTriangle&>(*data), x, y);
}

void CQVRPDF_ExportFilter::DrawRectangle(CQVRRectangle& e, double x, double y) {
  if (!eCanAdd || !pdf_) return;
  // The pen colour is set even without a border: it then matches the fill, or is white when there
  // is no fill either. Checkbox and triangle frames come through here too.
  if (e.BorderThickness_Pixel != 0)
    pdf_->ForeColor = Adjusted(e.BorderColor, e.BrightNess);
  else if (e.FillRectangle)
    pdf_->ForeColor = Adjusted(e.FillColor, e.BrightNess);
  else
    pdf_->ForeColor = fw::Color::RGB(255, 255, 255);
  pdf_->PenWidth = F(e.BorderThickness_Pixel);
  // The corner arc is 0.8 of the stated radius, the same in both directions: a radius of 10 gives
  // 8.
  const float arc = F(e.RoundCornerRadius_Pixel * 0.8);
  const float w = F(e.Width_Pixel), h = F(e.Height_Pixel);
  if (e.FillRectangle) {
    pdf_->FillColor = Adjusted(e.FillColor, e.BrightNess);
    if (e.RoundCornerRadius_Pixel == 0)
      pdf_->fillRect(F(x), F(y), w, h);
    else
      pdf_->fillRoundRect(F(x), F(y), w, h, arc, arc);
  } else if (e.RoundCornerRadius_Pixel == 0) {
    pdf_->drawRect(F(x), F(y), w, h);
  } else {
    pdf_->drawRoundRect(F(x), F(y), w, h, arc, arc);
  }
}

void CQVRPDF_ExportFilter::DrawCheckbox(CQVRCheckbox& e, double x, double y) {
  if (!eCanAdd) return;
  // Only the frame depends on the border thickness; the value is exported in either case.
  if (e.BorderThickness_Pixel != 0) DrawRectangle(e, x, y);
  e.ExportValueTo(this);
}

void CQVRPDF_ExportFilter::DrawLine(CQVRLine& e, double x, double y) {
  if (!eCanAdd) return;
  if (e.LineStyle != 1) {
    // The line hands its dots back to this filter as ovals, which arrive at onData one by one and
    // end in DrawOval.
    e.ExportDottedLineTo(this);
    return;
  }
  if (!pdf_) return;
  pdf_->ForeColor = Adjusted(e.LineColor, e.BrightNess);
  pdf_->PenWidth = F(e.Thickness_Pixel);
  // The end fields are used without adding a border because CQVRLine has put the finished page
  // position into them for the length of this call. Outside an export they are measured from the
  // borders.
  pdf_->drawLine(F(x), F(y), F(e.LeftEnd_Pixel), F(e.TopEnd_Pixel));
}

void CQVRPDF_ExportFilter::DrawImage(CQVRImage& e, double x, double y) {
  if (!eCanAdd || !pdf_ || !e.Picture) return;
  // The picture goes in with its own pixels and only the target box is scaled, so nothing is
  // resampled here: 600 pixels at 300 dpi and 50 percent fill a width of 72 points.
  pdf_->drawPicture(e.Picture, F(x), F(y), F(e.Width_Pixel_Scaled()), F(e.Height_Pixel_Scaled()));
}

void CQVRPDF_ExportFilter::DrawOval(CQVROval& e, double x, double y) {
  if (!eCanAdd || !pdf_) return;
  pdf_->ForeColor = Adjusted(e.BorderColor, e.BrightNess);
  // The dots of a dotted line arrive with a border thickness of 0 and are drawn by their fill.
  pdf_->PenWidth = F(e.BorderThickness_Pixel);
  if (e.FillOval) {
    pdf_->FillColor = Adjusted(e.FillColor, e.BrightNess);
    pdf_->fillOval(F(x), F(y), F(e.Width_Pixel), F(e.Height_Pixel));
  } else {
    pdf_->drawOval(F(x), F(y), F(e.Width_Pixel), F(e.Height_Pixel));
  }
}

void CQVRPDF_ExportFilter::DrawTriangle(CQVRTriangle& e, double x, double y) {
  if (!eCanAdd) return;
  if (e.showRectangle) DrawRectangle(e, x, y);
  if (!pdf_) return;
  // The coordinates begin at index 1, with element 0 as a filler; the x and y pairs sit at 1-2,
  // 3-4 and 5-6. The corners are stored relative to the element, so its position is added.
  std::vector<float> points = {0.f,
                               F(x + e.PointX1_Pixel), F(y + e.PointY1_Pixel),
                               F(x + e.PointX2_Pixel), F(y + e.PointY2_Pixel),
                               F(x + e.PointX3_Pixel), F(y + e.PointY3_Pixel)};
  pdf_->ForeColor = Adjusted(e.BorderColor, e.BrightNess);
  pdf_->PenWidth = F(e.BorderThickness_Pixel);
  if (e.FillTriangle) {
    pdf_->FillColor = Adjusted(e.FillColor, e.BrightNess);
    pdf_->fillPolygon(points);
  } else {
    pdf_->drawPolygon(points);
  }
}

namespace {

// Puts an element's position back on every way out of a rendering.
template <class Set>
struct PositionBack {
  Set set;
  ~PositionBack() { set(); }
};
// Lets the compiler take Set from the lambda in the braces, whose type cannot be written out.
template <class Set>
PositionBack(Set) -> PositionBack<Set>;

// A scaled group or chart is rendered at 288 dpi, or lower where that
// picture would pass this many pixels: a huge one would get no picture at
// all and vanish from the file.
constexpr double kMaxRenderPixels = 16e6;

// The rendering resolution for a box of width x height points; 0 for a box
// without a size.
int RenderDpi(double width, double height) {
  if (!(width > 0 && height > 0) || !std::isfinite(width * height)) return 0;
  double dpi = 288;
  const double area = (width + 2) * (height + 2);
  // Pixels grow with the square of the resolution, hence the root. A box of 2000 x 2000 points
  // would need about 64 million pixels at 288 dpi; 72 * sqrt(16e6 / 4008004) lowers it to 143. A
  // page of 595 x 842 needs about 8 million and keeps 288.
  if (area * (dpi / 72) * (dpi / 72) > kMaxRenderPixels) dpi = 72 * std::sqrt(kMaxRenderPixels / area);
  // Never below 1, since 0 tells the callers that the box has no size.
  return std::max(1, static_cast<int>(dpi));
}

fw::Ref<fw::Picture> RenderPicture(double width, double height) {
  // The negated test also refuses a size that is not a number. The callers draw nothing when they
  // get nil.
  if (!(width >= 1 && height >= 1)) return nullptr;
  return fw::New<fw::Picture>(static_cast<int>(width), static_cast<int>(height), 32);
}

}  // namespace

void CQVRPDF_ExportFilter::DrawGroup(CQVRGroup& g, double x, double y) {
  if (!eCanAdd) return;
  // At full size the parts are exported one by one and go through the drawing methods above. Any
  // other scale goes in as one rendered picture.
  if (g.Scale == 100) {
    g.ExportElementsTo(this);
    return;
  }
  if (!pdf_) return;
  const double width = pg::MMToPixel(g.Width_MM_Scaled()), height = pg::MMToPixel(g.Height_MM_Scaled());
  const int dpi = RenderDpi(width, height);
  if (dpi == 0) return;
  const double f = dpi / 72.0;
  // The resolution and the group's place come back however the rendering ends.
  pg::ResolutionScope rendering(dpi);
  fw::Ref<fw::Picture> picture = RenderPicture((width + 2) * f, (height + 2) * f);
  if (!picture) return;
  const double left = g.Left_Pixel(), top = g.Top_Pixel();
  PositionBack back{[&g, left, top] {
    g.SetLeft_Pixel(left);
    g.SetTop_Pixel(top);
  }};
  // Drawing adds the page borders to the position, so the negative borders bring the group to the
  // picture's corner at 0, 0. PositionBack is set up before this change, so a failure in the
  // rendering cannot leave the group moved.
  g.SetLeft_Pixel(-pg::BorderLeft_Pixel());
  g.SetTop_Pixel(-pg::BorderTop_Pixel());
  picture->Graphics()->DrawObject(g.GetDrawGroupObject(false), 0, 0);
  pdf_->drawPicture(picture, F(x), F(y), F(width), F(height));
}

void CQVRPDF_ExportFilter::DrawChart(CQVRChart& c, double x, double y) {
  if (!eCanAdd) return;
  if (c.Scale == 100) {
    c.ExportElementsTo(this);
    return;
  }
  if (!pdf_) return;
  const double width = pg::MMToPixel(c.Width_MM_Scaled()), height = pg::MMToPixel(c.Height_MM_Scaled());
  const int dpi = RenderDpi(width, height);
  if (dpi == 0) return;
  const double f = dpi / 72.0;
  pg::ResolutionScope rendering(dpi);
  // The two spare units are device pixels here, added after rounding down, whereas DrawGroup adds
  // two points before scaling.
  fw::Ref<fw::Picture> picture = RenderPicture(std::floor(width * f) + 2, std::floor(height * f) + 2);
  if (!picture) return;
  const double left = c.Left_Pixel, top = c.Top_Pixel;
  PositionBack back{[&c, left, top] {
    c.Left_Pixel = left;
    c.Top_Pixel = top;
  }};
  // As with the group, the borders are cancelled so that the drawing falls into the picture and
  // not at its place on the page.
  c.Left_Pixel = -pg::BorderLeft_Pixel();
  c.Top_Pixel = -pg::BorderTop_Pixel() + 2;
  // The drawing is built inside the resolution scope and after the move, as it depends on both.
  // The chart may return nil, which is not passed on.
  if (fw::Ref<fw::Group2D> drawing = c.getDrawChartObjekt(true)) picture->Graphics()->DrawObject(drawing, 0, 0);
  pdf_->drawPicture(picture, F(x - 2), F(y - 2), F(width), F(height));
}

// ---- text and fonts -----------------------------------------------------------------------

namespace {
const char* const kStandardNames[] = {"Times", "Helvetica", "Arial", "Courier", "Symbol", "Zapf Dingbats"};
}  // namespace

// The list holds family names; bold and italic are passed to the document separately. Arial is
// accepted beside the standard families and so takes the same way without widths or a font file.
bool CQVRPDF_ExportFilter::checkFontIsIn14(const fw::String& fontName) {
  for (const char* n : kStandardNames)
    if (fontName == fw::String(n)) return true;
  return false;
}

fw::Ref<fw::FolderItem> CQVRPDF_ExportFilter::getFontFile(const fw::String& fileName) {
  if (fileName.IsEmpty()) return nullptr;
  return fw::FontTables::InstalledFontFile(fileName);
}

// Needs an open document whose TextFont, Bold and Italic are already set, because they form the
// key: bold italic of a family gives "family|bi", the plain style "family|".
void CQVRPDF_ExportFilter::SetFontFileOnce(const char* fileName) {
  if (!fileName || !*fileName) return;
  // The font program goes into the document once per font, however many
  // lines use it.
  const std::string key = pdf_->TextFont.Utf8() + (pdf_->Bold ? "|b" : "|") + (pdf_->Italic ? "i" : "");
  // The key is entered before the file is looked for, so a font without a file is not tried again
  // in this document.
  if (!embedded_.insert(key).second) return;
  auto found = fontFiles_.find(fileName);
  if (found == fontFiles_.end()) {
    fw::Ref<fw::FolderItem> item = getFontFile(fileName);
    // A file that is not found is remembered as an empty path. Unlike embedded_, this table
    // outlives a document, so further PDFs of the same export need no second search.
    found = fontFiles_.emplace(fileName, item && item->Exists() ? item->AbsolutePath() : fw::String()).first;
  }
  if (!found->second.IsEmpty()) pdf_->setFontFile(found->second);
}

void CQVRPDF_ExportFilter::onText(CQVRPrintElement* element, const fw::String& text, double x, double y,
                                  CQVRFont* font, double angle) {
  if (text.IsEmpty()) return;
  CQVRExport_Filter::onText(element, text, x, y, font, angle);
  CQVRFont own;
  if (!eCanAdd || !pdf_) return;
  // Works on a copy, and without a font from the caller the defaults of CQVRFont apply.
  if (font) own.Assign(font);
  const fw::String line = fw::RTrim(text);
  pdf_->TextFont = own.FontName;
  pdf_->TextSize = static_cast<float>(own.FontSize);
  pdf_->Bold = own.Bold;
  pdf_->Italic = own.Italic;
  pdf_->Underline = own.Underline;
  // Text without an element has no BrightNess to read, so 100 is used.
  pdf_->ForeColor = Adjusted(own.FontColor, element ? element->BrightNess : 100);
  // Three ways from here: a standard name needs nothing more, a family with known metrics gets
  // widths and a descriptor, and anything else is written in Arial.
  if (checkFontIsIn14(pdf_->TextFont)) {
    // The standard name in its own spelling, whatever the report wrote.
    for (const char* n : kStandardNames)
      if (pdf_->TextFont == fw::String(n)) pdf_->TextFont = n;
  } else {
    const fw::String family = PdfFontMetrics::Family(pdf_->TextFont);
    if (!family.IsEmpty()) {
      // The family in its own spelling, whatever the report wrote.
      pdf_->TextFont = family;
      pdf_->setFontData(PdfFontMetrics::kFontData);
      const PdfFontMetrics::Style style = PdfFontMetrics::StyleOf(family, pdf_->Bold, pdf_->Italic);
      pdf_->setFontWidths(style.widths);
      pdf_->setFontDescriptor(style.descriptor);
      // Comes after TextFont has been set to the family's own spelling, so that different
      // spellings in a report share one key and one font program.
      if (PDF_IncludeFontFile) SetFontFileOnce(style.fileName);
    } else {
      // Arial is one of the names checkFontIsIn14 accepts, so the replacement needs no metrics of
      // its own.
      pdf_->TextFont = "Arial";
    }
  }
  pdf_->drawString(line, F(x), F(y), angle);
}
