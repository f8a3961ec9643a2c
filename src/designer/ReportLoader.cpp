/*
 * Turns the sections of a layout store into a report object in nested steps: the file entry points
 * check the file and open the store, the definition step applies the header and walks the pages,
 * and each page walks its elements, which go by kind to a builder. A builder creates the element,
 * fills it from its own section and appends it to the report's last page, so a page has to be
 * added before its elements. The steps share one process-wide state without locking, which also
 * carries the choice between designer and plain classes and the folder for pictures. That state is
 * set at the start of a load and partly outlives it.
 */
#include "designer/ReportLoader.h"

#include <chrono>
#include <climits>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "controls/CSettingsIni.h"
#include "designer/CQVRElements_Builder.h"
#include "fw/Text.h"
#include "fw/Variant.h"
#include "reports/LayoutFile.h"
#include "reports/LayoutFormat.h"
#include "reports/LayoutReading.h"
#include "reports/ReportObjects.h"

namespace {

// The loader's state: the file being loaded (only during a load), the start
// of the phase being timed, the elements met per kind word in this load,
// which element classes the builders make, the picture folder of the last
// load with a file, and the numbered sections of the store being read.
struct LoaderState {
  // Nil when a store is loaded directly rather than through a file; relative picture paths then
  // stay as stored and the picture folder is left as it was.
  fw::Ref<fw::FolderItem> eoLoadFile;
  std::chrono::steady_clock::time_point eoLoadStart;
  std::map<std::string, std::int32_t> eoElementCounts;  // keyed by the lower-case kind word
  // Not reset after a load: a builder called on its own makes the kind of element the last load
  // asked for.
  bool ebBuilderElements = false;
  fw::Ref<fw::FolderItem> eoPictureFolder;
  bool loading = false;  // within LoadReportDefinition
  // The store that `sections` was gathered from, compared by address only. It is cleared at both
  // ends of a load because a later store may be created at the same address.
  const CSettings* indexed = nullptr;
  kdf::SectionIndex sections;
};

// Created on first use and kept for the life of the process, so every caller changes the same
// object.
LoaderState& State() {
  static LoaderState state;
  return state;
}

fw::String SecondsSince(std::chrono::steady_clock::time_point start) {
  const std::chrono::duration<double> d = std::chrono::steady_clock::now() - start;
  return fw::Str(d.count());
}

// The numbered sections of the store (gathered once per load, and afresh
// for each call from outside a load).
const kdf::SectionIndex& Sections(CSettings& settings) {
  LoaderState& st = State();
  // Within one load the page loop and the element loops share a single index. Outside a load the
  // index is rebuilt on each call, since the store may have changed in between. The reference
  // returned is to the shared state, so a later rebuild replaces its contents.
  if (!st.loading || st.indexed != &settings) {
    st.sections = kdf::SectionIndex(settings);
    st.indexed = &settings;
  }
  return st.sections;
}

// n of a page section "pg<n>" as the layout writes it; 0 for any other name.
std::int32_t PageNumber(const fw::String& section) {
  const std::string s = fw::Lowercase(section).Utf8();
  // "pg12" gives 12, while "pg", "pg0" and "pg07" give 0, so each number has just one digit form.
  // The limit of 12 characters leaves at most ten digits, which cannot overflow the 64-bit sum.
  if (s.size() < 3 || s.compare(0, 2, "pg") != 0 || s[2] == '0' || s.size() > 12) return 0;
  std::int64_t v = 0;
  for (std::size_t i = 2; i < s.size(); ++i) {
    if (s[i] < '0' || s[i] > '9') return 0;
    v = v * 10 + (s[i] - '0');
  }
  // Ten digits can still exceed 32 bits: "pg2147483647" is accepted, "pg2147483648" gives 0.
  return v <= INT32_MAX ? static_cast<std::int32_t>(v) : 0;
}

bool IsSeparator(char c) { return c == ':' || c == '/' || c == '\\'; }

// The path an image element's stored path names for the designer.
fw::String DesignerPicturePath(const fw::String& stored) {
  const std::string p = stored.Utf8();
  std::size_t last = std::string::npos;
  // The last separator of any of the three forms splits the path, so "C:\pics\a.png" becomes the
  // folder part "C:\pics" and the name "a.png".
  for (std::size_t i = 0; i < p.size(); ++i)
    if (IsSeparator(p[i])) last = i;
  const std::string folderPart = last == std::string::npos ? std::string() : p.substr(0, last);
  const std::string name = last == std::string::npos ? p : p.substr(last + 1);
  LoaderState& st = State();
  // The folder part is also empty when the only separator is the first character: "/logo.png" is
  // looked up as "logo.png" in the picture folder. Past this block the path cannot be empty, which
  // the test of its first character below relies on.
  if (folderPart.empty()) {
    // A name inside the picture folder.
    if (!st.eoPictureFolder) return stored;
    return fw::String(st.eoPictureFolder->PosixPath() + "/" + name);
  }
  // A path with a folder part is kept as stored; only a relative one (no
  // colon form, no root) is taken from the layout's own folder.
  const bool relative = p.find(':') == std::string::npos && p[0] != '/' && p[0] != '\\';
  fw::Ref<fw::FolderItem> layoutFolder = st.eoLoadFile ? st.eoLoadFile->Parent() : nullptr;
  if (!relative || !layoutFolder) return stored;
  std::string rel = p;
  // The layout's folder is a POSIX path, so backslashes must become slashes before joining:
  // "pics\a.png" beside a layout in "/r" gives "/r/pics/a.png".
  for (char& c : rel)
    if (c == '\\') c = '/';
  return fw::String(fw::FolderItem(layoutFolder->PosixPath() + "/" + rel).PosixPath());
}

// Steps 1 to 8 of every builder: the section, the count, the element of the
// chosen class and the keys every element has. Nil when nothing is built.
template <class Designer, class Plain>
fw::Ref<Plain> StartElement(CSettings* settings, const fw::Ref<CQVRReport>& report, const fw::String& pageSection,
                            const fw::String& number, kdf::Kind kind, const char* nameWord,
                            fw::String& section) {
  // Checked before anything is counted, so a refused call does not use up a number for the default
  // names.
  if (!settings || !report || pageSection.IsEmpty() || number.IsEmpty()) return nullptr;
  section = kdf::ElementSection(pageSection, number);
  const char* kindWord = kdf::KindWord(kind);
  // Counting comes before the count is read below, so the first element of a kind gets 1. Elements
  // with a stored name count too: a third text without a name is "Text3" even if the first two
  // have names of their own.
  CountElementName(kindWord);
  fw::Ref<Plain> e;
  // Both classes are held as the plain type, so the builders set either one through the same code.
  if (State().ebBuilderElements)
    e = fw::New<Designer>();
  else
    e = fw::New<Plain>();
  const std::int32_t n = State().eoElementCounts[fw::Lowercase(kindWord).Utf8()];
  // The default name uses nameWord, which may differ from the kind word being counted: images are
  // counted under their kind but called "Picture1", "Picture2".
  const kdf::ElementHead h = kdf::ReadElementHead(*settings, section, fw::String(nameWord) + fw::Str(n));
  e->SetLeft_MM(h.left);
  e->SetTop_MM(h.top);
  e->Tag = fw::Variant(h.tag);
  e->VisibleByPreviewAsString = h.visiblePreview;
  e->VisibleByPrintingAsString = h.visiblePrinting;
  e->Name = h.name;
  return e;
}

void AddToLastPage(const fw::Ref<CQVRReport>& report, const fw::Ref<fw::Object>& element) {
  // Without a page the element is dropped silently.
  if (fw::Ref<CQVRPage> page = report->Page_Last()) page->Element_Add(element);
}

}  // namespace

// ---- loading ---------------------------------------------------------------------

fw::Ref<CQVRReport> LoadReportForDesigner(const fw::Ref<fw::FolderItem>& file, bool forDesigner) {
  if (!file) return nullptr;
  fw::Ref<CQVRReport> report = fw::New<CQVRReport>(nullptr);
  // The report is passed by reference, so a file that fails the check turns it into nil, and that
  // nil is what the caller gets.
  LoadReportFileIntoReport(file, report, forDesigner);
  return report;
}

void LoadReportFileIntoReport(const fw::Ref<fw::FolderItem>& file, fw::Ref<CQVRReport>& report, bool forDesigner) {
  if (!file || !report) return;
  if (!KdfFileCheck(file)) {
    // Clears the caller's own reference; the report object is not emptied and lives on if others
    // hold it.
    report = nullptr;
    return;
  }
  auto settings = std::make_shared<CSettingsIni>();
  // Set before the file is handed over, so the encoding is in force however early the store reads.
  settings->SetWindowsANSI(true);
  settings->SetFile(file);
  LoaderState& st = State();
  st.eoLoadFile = file;
  // Forgets the file on every way out, exceptions included. The picture folder is left in place
  // for ReportLoaderPictureFolder.
  struct Done {
    ~Done() { State().eoLoadFile = nullptr; }
  } done;
  LoadReportDefinition(settings.get(), report, forDesigner);
}

bool KdfFileCheck(const fw::Ref<fw::FolderItem>& file) {
  // Only a regular file within the layout limit is read: a pipe or device
  // would block the reading or never end it.
  return file && kdf::IsLayoutFile(*file);
}

void LoadReportDefinition(CSettings* settings, const fw::Ref<CQVRReport>& report, bool forDesigner) {
  if (!settings || !report) return;
  LoaderState& st = State();
  st.eoLoadStart = std::chrono::steady_clock::now();
  // Default names start again at 1 with each load.
  st.eoElementCounts.clear();
  st.indexed = nullptr;
  st.loading = true;
  // Ends the load state on the early return below as well; otherwise later direct calls would
  // reuse an outdated section index.
  struct Done {
    ~Done() {
      State().loading = false;
      State().indexed = nullptr;
    }
  } done;
  ReportEngineLog("Begin - Load Report Data to CSettingsIni");
  // Without a report section the report stays exactly as it was passed in.
  if (!settings->Section_Exists(kdf::kReport)) return;
  ReportEngineLog("Finished - Load Report Data to CSettingsIni in " + SecondsSince(st.eoLoadStart) + " Seconds");
  st.eoLoadStart = std::chrono::steady_clock::now();
  const kdf::Header header = kdf::ReadHeader(*settings, DesignerVersion());
  ReportEngineLog("Begin - Create Report: " + header.name);
  st.ebBuilderElements = forDesigner;
  // Must come before the picture folder is worked out, which reads two properties of the report
  // that the header has just set.
  kdf::ApplyHeader(header, *report);
  if (st.eoLoadFile)
    st.eoPictureFolder = kdf::PictureFolderOf(st.eoLoadFile, report->PictureInFolder, report->PictureFolder_Extension);
  const std::int32_t pages = settings->AsInteger(kdf::Path(kdf::kReport, kdf::pagecount, "0"));
  // The section index decides which page numbers are visited, given the stored count, instead of a
  // plain loop up to that count.
  for (const std::int32_t i : Sections(*settings).Pages(pages)) LoadReportPage(settings, report, kdf::PageSection(i));
  ReportEngineLog("Finished - Create Report in " + SecondsSince(st.eoLoadStart) + " Seconds");
}

void LoadReportPage(CSettings* settings, const fw::Ref<CQVRReport>& report, const fw::String& section) {
  if (!settings || !report || section.IsEmpty()) return;
  // A missing section adds no page, so a page's position in the report can differ from its section
  // number: with "pg2" absent, "pg3" becomes the second page.
  if (!settings->Section_Exists(section)) return;
  // Page setup belongs to the whole report and is taken from the first page's section only, before
  // that page is added.
  if (section == "pg1") kdf::ApplyPageSetup(kdf::ReadPageSetup(*settings, section), *report);
  report->Page_AddNew();
  ReportEngineLog("Add Page " + fw::Str(report->Page_Count()) + " to Report");
  const kdf::PageKeys keys = kdf::ReadPage(*settings, section);
  if (fw::Ref<CQVRPage> page = report->Page_Last()) {
    page->VisibleAsString = keys.visible;
    page->Locked = keys.locked;
  }
  // The page has been added by now, so one without an element list stays in the report as an empty
  // page.
  if (!settings->Section_Exists(kdf::ElementListSection(section))) return;
  const std::int32_t count = kdf::ReadElementCount(*settings, section);
  for (const std::int32_t i : Sections(*settings).Elements(PageNumber(section), count))
    LoadReportElement(settings, report, section, fw::Str(i));
  ReportEngineLog("Added " + fw::Str(count) + " Elements to Page");
}

void LoadReportElement(CSettings* settings, const fw::Ref<CQVRReport>& report, const fw::String& pageSection,
                       const fw::String& number) {
  if (!settings || !report || pageSection.IsEmpty() || number.IsEmpty()) return;
  // A missing element reads nothing (a read would enter its default).
  if (!settings->Section_Exists(kdf::ElementSection(pageSection, number))) return;
  // A word that maps to no known kind adds nothing and is not counted.
  switch (kdf::KindOf(kdf::ElementKindWord(*settings, pageSection, number))) {
    case kdf::Kind::Checkbox: LoadCheckboxBuilder(settings, report, pageSection, number); break;
    case kdf::Kind::Image: LoadImageBuilder(settings, report, pageSection, number); break;
    case kdf::Kind::Line: LoadLineBuilder(settings, report, pageSection, number); break;
    case kdf::Kind::Rectangle: LoadRectangleBuilder(settings, report, pageSection, number); break;
    case kdf::Kind::Text: LoadTextBuilder(settings, report, pageSection, number); break;
    case kdf::Kind::Oval: LoadOvalBuilder(settings, report, pageSection, number); break;
    case kdf::Kind::None: break;
  }
}

void CountElementName(const fw::String& kind) {
  if (kind.IsEmpty()) return;
  // The lower-case key makes "TEXT" and "Text" share one count; StartElement looks it up in the
  // same form.
  ++State().eoElementCounts[fw::Lowercase(kind).Utf8()];
}

fw::Ref<fw::FolderItem> ReportLoaderPictureFolder() { return State().eoPictureFolder; }

// ---- the builders ------------------------------------------------------------------

void LoadCheckboxBuilder(CSettings* settings, const fw::Ref<CQVRReport>& report, const fw::String& pageSection,
                         const fw::String& number) {
  // Filled in by StartElement and then used to read the keys of this kind; the other builders work
  // the same way.
  fw::String section;
  auto e = StartElement<CQVRCheckbox_Builder, CQVRCheckbox>(settings, report, pageSection, number,
                                                            kdf::Kind::Checkbox, "Checkbox", section);
  if (!e) return;
  const kdf::CheckboxKeys k = kdf::ReadCheckbox(*settings, section);
  e->SetWidth_MM(k.width);
  e->SetHeight_MM(k.height);
  e->BorderColor = k.borderColor;
  e->BorderThickness_Pixel = k.borderThickness;
  e->CheckColor = k.checkColor;
  e->CheckLineThickness_Pixel = k.checkThickness;
  e->ValueAsString = k.value;
  // Added only after all its properties are set, so the page never holds a half-filled element.
  AddToLastPage(report, e);
}

void LoadImageBuilder(CSettings* settings, const fw::Ref<CQVRReport>& report, const fw::String& pageSection,
                      const fw::String& number) {
  fw::String section;
  auto e = StartElement<CQVRImage_Builder, CQVRImage>(settings, report, pageSection, number, kdf::Kind::Image,
                                                      "Picture", section);
  if (!e) return;
  const kdf::ImageKeys k = kdf::ReadImage(*settings, section);
  e->ScaleFactor = k.scale;
  // An empty path takes this branch too. Neither case names a picture file whose size could be
  // used, so the stored scaled width and height give the element its extent; for a real path they
  // are not applied here.
  if (k.filePath.IsEmpty() || fw::Left(k.filePath, 1) == "[") {
    // A data field names the picture when the report is built.
    e->SetPictureFilePath(k.filePath);
    e->ScaleTo(k.widthScaled, k.heightScaled);
  } else {
    e->SetPictureFilePath(DesignerPicturePath(k.filePath));
  }
  AddToLastPage(report, e);
}

void LoadLineBuilder(CSettings* settings, const fw::Ref<CQVRReport>& report, const fw::String& pageSection,
                     const fw::String& number) {
  fw::String section;
  auto e = StartElement<CQVRLine_Builder, CQVRLine>(settings, report, pageSection, number, kdf::Kind::Line, "Line",
                                                    section);
  if (!e) return;
  const kdf::LineKeys k = kdf::ReadLine(*settings, section);
  // A line has an end point and a length in place of the width and height of the box-shaped
  // elements.
  e->SetLeftEnd_MM(k.leftEnd);
  e->SetTopEnd_MM(k.topEnd);
  e->SetLength_MM(k.length);
  e->LineColor = k.color;
  e->Thickness_Pixel = k.thickness;
  e->Straight = k.straight;
  e->LineStyle = k.style;
  e->SetDotSpace_MM(k.dotSpace);
  AddToLastPage(report, e);
}

void LoadOvalBuilder(CSettings* settings, const fw::Ref<CQVRReport>& report, const fw::String& pageSection,
                     const fw::String& number) {
  fw::String section;
  auto e = StartElement<CQVROval_Builder, CQVROval>(settings, report, pageSection, number, kdf::Kind::Oval, "Oval",
                                                    section);
  if (!e) return;
  const kdf::OvalKeys k = kdf::ReadOval(*settings, section);
  e->SetWidth_MM(k.width);
  e->SetHeight_MM(k.height);
  e->BorderColor = k.borderColor;
  e->BorderThickness_Pixel = k.borderThickness;
  // Set even when filling is off, so the stored colour is not lost.
  e->FillColor = k.fillColor;
  e->FillOval = k.fill;
  AddToLastPage(report, e);
}

void LoadRectangleBuilder(CSettings* settings, const fw::Ref<CQVRReport>& report, const fw::String& pageSection,
                          const fw::String& number) {
  fw::String section;
  auto e = StartElement<CQVRRectangle_Builder, CQVRRectangle>(settings, report, pageSection, number,
                                                              kdf::Kind::Rectangle, "Rectangle", section);
  if (!e) return;
  const kdf::RectangleKeys k = kdf::ReadRectangle(*settings, section);
  e->SetWidth_MM(k.width);
  e->SetHeight_MM(k.height);
  e->BorderColor = k.borderColor;
  e->BorderThickness_Pixel = k.borderThickness;
  e->FillColor = k.fillColor;
  e->FillRectangle = k.fill;
  e->SetRoundCornerRadius_MM(k.cornerRadius);
  e->Text = k.text;
  e->SetTextMargin_MM(k.textMargin);
  e->SetTextMarginTop_MM(k.textMarginTop);
  e->TextAlign = k.textAlign;
  // Reads into the Font object the element already owns. The last argument is false here but true
  // for text elements, so the two calls are not interchangeable.
  kdf::ReadFont(*settings, section, *e->Font, false);
  AddToLastPage(report, e);
}

void LoadTextBuilder(CSettings* settings, const fw::Ref<CQVRReport>& report, const fw::String& pageSection,
                     const fw::String& number) {
  fw::String section;
  auto e = StartElement<CQVRText_Builder, CQVRText>(settings, report, pageSection, number, kdf::Kind::Text, "Text",
                                                    section);
  if (!e) return;
  const kdf::TextKeys k = kdf::ReadText(*settings, section);
  e->SetWidth_MM(k.width);
  e->SetHeight_MM(k.height);
  e->Text = k.text;
  e->Align = k.align;
  e->VerticalAlign = k.verticalAlign;
  e->WrapLines = k.wrapLines;
  e->CuttingTextWithPoints = k.cuttingTextWithPoints;
  e->LineSpace = k.lineSpace;
  e->SetRotateAngel(k.rotateAngle);
  kdf::ReadFont(*settings, section, *e->Font, true);
  AddToLastPage(report, e);
}

// ---- small functions of the designer ---------------------------------------------------

fw::String DesignerAppName() { return "QVReportDesigner"; }
// Not just for display: LoadReportDefinition passes it to the reading of the header.
fw::String DesignerVersion() { return "2010.2.5"; }

bool StringsEqual(const fw::String& a, const fw::String& b, std::int32_t mode) { return fw::StrComp(a, b, mode) == 0; }
