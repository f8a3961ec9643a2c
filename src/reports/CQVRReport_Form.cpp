/*
 * Builds print reports page by page, either from calls in code or from a layout held as sections
 * and keys. Build reads the report properties, runs Build_Init and repeats the pages once, or once
 * per selected key when a data source is named. In the layout report, Build_Page walks the element
 * numbers of a page section, ElementToReport picks a Build_ method by kind, and that method reads
 * its keys and calls the matching Add method. The Add methods end in AddElement, where eiAdd_To
 * sends the element to the last page or to the template group. The template extension collects
 * such a group, makes its elements relative to the group's corner and can put it on a page. A
 * layout must be loaded before Build, and replacing eoSettings must also drop the cached section
 * index.
 */
#include "reports/CQVRReport_Form.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <filesystem>
#include <functional>
#include <thread>

#include "common/AmountTexts.h"
#include "common/DateTexts.h"
#include "common/FileNames.h"
#include "common/TextConversions.h"
#include "common/TextUtilities.h"
#include "controls/CSettingsIni.h"
#include "controls/CSettingsStream.h"
#include "fw/Encoding.h"
#include "fw/Text.h"
#include "fw/Thread.h"
#include "reports/LayoutFile.h"
#include "reports/LayoutFormat.h"
#include "reports/LayoutReading.h"
#include "reports/modPrintingGlobals.h"

namespace pg = modPrintingGlobals;

namespace {
// Gives up the time slice on a worker thread and does nothing on any other, so the loops below can
// call it once per step.
void Yield() {
  if (fw::Thread::OnWorker()) std::this_thread::yield();
}
}  // namespace

// ---- the form report ---------------------------------------------------------

bool CQVRReport_Form::Load(const fw::String&) { return false; }

void CQVRReport_Form::Selection_Add(const fw::Variant& key) { evKeys.push_back(key); }

// Appends to the keys already there, keeping order and duplicates; with a data source each entry
// gets its own run through the pages.
void CQVRReport_Form::Selection_AddArray(const std::vector<fw::Variant>& keys) {
  for (const auto& k : keys) {
    evKeys.push_back(k);
    Yield();
  }
}

// The base has no layout, so a property is whatever default the caller passes. With the defaults
// used in Build this gives a visible report of 0 pages, until a subclass answers from real
// settings.
fw::String CQVRReport_Form::PropertyOfReport(const fw::String&, const fw::String& def) { return def; }
fw::String CQVRReport_Form::PropertyOfPage(const fw::String&, const fw::String&, const fw::String& def) { return def; }
fw::String CQVRReport_Form::PropertyOfElement(const fw::String&, const fw::String&, const fw::String& def) {
  return def;
}

// Called before the pages of a key are built; returning false skips that key and the build goes on
// with the next one.
bool CQVRReport_Form::OnNewSelection(const fw::Variant&) { return true; }

void CQVRReport_Form::Build_Page(std::int32_t) { Page_AddNew(); }

// Nothing resolves placeholders at this level, so text holding an opening bracket counts as false,
// while other text passes through for ValueAsBoolean to judge.
fw::String CQVRReport_Form::OnGetValueAsBoolean(const fw::String& text) {
  return fw::InStr(text, "[") > 0 ? fw::String("False") : text;
}

fw::Ref<fw::Picture> CQVRReport_Form::OnGetPicture(const fw::String&, double&, double&, double&) { return nullptr; }

// Hook that runs before the element is stored, and also when AddElement then finds no place for
// it.
void CQVRReport_Form::OnAddElement(CQVRPrintElement*) {}

void CQVRReport_Form::TemplateGroup_Clear() { eoTemplateGroup = fw::New<CQVRGroup>(0.0, 0.0); }

// True for 1, true and ja, after trimming and in either case; anything else, the empty text
// included, is false. The text first passes the virtual OnGetValueAsBoolean, which is how a
// condition in a layout becomes 1 or 0 here.
bool CQVRReport_Form::ValueAsBoolean(const fw::String& text) {
  const fw::String v = fw::Trim(fw::Lowercase(OnGetValueAsBoolean(text)));
  return v.Exact("1") || v.Exact("true") || v.Exact("ja");
}

std::int32_t CQVRReport_Form::ValueAsInteger(const fw::String& text) { return TextToInt(text); }
double CQVRReport_Form::ValueAsDouble(const fw::String& text) { return TextToDouble(text); }
fw::Color CQVRReport_Form::ValueAsColor(const fw::String& text) { return HexToColor(text); }

// Page numbers start at 1 and 0 ends the run: with a count of 3 the calls give 1, 2, 3 and then 0,
// and with a count of 0 the first call already gives 0.
std::int32_t CQVRReport_Form::NextPage(std::int32_t page, std::int32_t count) {
  return page < count ? page + 1 : 0;
}

// Asks for cancellation before each page, so a page once begun is completed. The flag is raised
// for the caller because the loop over the keys has to stop as well.
void CQVRReport_Form::Build_Pages(std::int32_t count, bool& cancelled) {
  for (std::int32_t page = NextPage(0, count); page > 0; page = NextPage(page, count)) {
    if (Cancelled()) {
      cancelled = true;
      return;
    }
    Build_Page(page);
    Yield();
  }
}

// Source and page count are read before Build_Init, visibility after it. An invisible report still
// runs Build_Init and still sets the resolution at the end.
void CQVRReport_Form::Build() {
  const fw::String source = PropertyOfReport(kdf::datasource, "none");
  const std::int32_t count = TextToInt(PropertyOfReport(kdf::pagecount, "0"));
  Build_Init();
  bool cancelled = false;
  if (ValueAsBoolean(PropertyOfReport(kdf::visible, "1"))) {
    if (source.IsEmpty() || source == "none") {
      Build_Pages(count, cancelled);
    } else {
      // With a data source the whole page sequence is repeated for each accepted key: 2 keys and 3
      // pages make up to 6 page builds, and no keys make none.
      for (std::size_t i = 0; i < evKeys.size() && !cancelled; ++i) {
        if (Cancelled()) break;
        if (OnNewSelection(evKeys[i])) Build_Pages(count, cancelled);
        Yield();
      }
    }
  }
  pg::SetResolution_DPI(288);
}

void CQVRReport_Form::AddElement(const fw::Ref<CQVRPrintElement>& element) {
  OnAddElement(element.get());
  // 0 targets the last page and drops the element if there is none yet; 1 targets the template
  // group, which is created on demand. With another value the element is stored nowhere.
  if (eiAdd_To == 0) {
    if (Page_Last()) Page_Last()->Element_Add(element);
  } else if (eiAdd_To == 1) {
    if (!eoTemplateGroup) TemplateGroup_Clear();
    eoTemplateGroup->Element_Add(element);
  }
}

namespace {
// Creates an element and fills in the fields shared by the kinds, with the position in
// millimetres. It is not part of the report until the caller passes it to AddElement.
template <class E>
fw::Ref<E> Start(const fw::String& name, bool printing, bool preview, double left, double top) {
  auto e = fw::New<E>();
  e->Name = name;
  e->SetVisibleByPrinting(printing);
  e->SetVisibleByPreview(preview);
  e->SetLeft_MM(left);
  e->SetTop_MM(top);
  return e;
}
}  // namespace

void CQVRReport_Form::AddText(const fw::String& name, bool printing, bool preview, double left, double top,
                              double width, double height, const fw::String& text, const CQVRFont* font,
                              const fw::String& align, double lineSpace, bool wrapLines, double rotateAngle,
                              const fw::String& verticalAlign) {
  auto e = Start<CQVRText>(name, printing, preview, left, top);
  e->SetWidth_MM(width);
  e->SetHeight_MM(height);
  e->Text = text;
  // The check comes before AddElement, so a null font throws without leaving a half-filled text in
  // the report.
  if (!font) throw fw::NilObjectException("font");
  e->Font->Assign(font);
  e->Align = align;
  e->WrapLines = wrapLines;
  e->SetRotateAngel(rotateAngle);
  e->LineSpace = lineSpace;
  e->VerticalAlign = verticalAlign;
  AddElement(e);
}

// Size and corner radius are in millimetres, but the border thickness goes straight into the pixel
// field. The same split holds for ovals, lines and check boxes.
void CQVRReport_Form::AddRectangle(const fw::String& name, bool printing, bool preview, double left, double top,
                                   double width, double height, double cornerRadius, fw::Color borderColor,
                                   double borderThickness, fw::Color fillColor, bool fill) {
  auto e = Start<CQVRRectangle>(name, printing, preview, left, top);
  e->SetWidth_MM(width);
  e->SetHeight_MM(height);
  e->SetRoundCornerRadius_MM(cornerRadius);
  e->BorderColor = borderColor;
  e->FillColor = fillColor;
  e->BorderThickness_Pixel = borderThickness;
  e->FillRectangle = fill;
  AddElement(e);
}

void CQVRReport_Form::AddOval(const fw::String& name, bool printing, bool preview, double left, double top,
                              double width, double height, fw::Color borderColor, double borderThickness,
                              fw::Color fillColor, bool fill) {
  auto e = Start<CQVROval>(name, printing, preview, left, top);
  e->SetWidth_MM(width);
  e->SetHeight_MM(height);
  e->BorderColor = borderColor;
  e->FillColor = fillColor;
  e->BorderThickness_Pixel = borderThickness;
  e->FillOval = fill;
  AddElement(e);
}

void CQVRReport_Form::AddLine(const fw::String& name, bool printing, bool preview, double left, double top,
                              double length, double leftEnd, double topEnd, fw::Color color, double thickness,
                              const fw::String& straight, std::int32_t style, double dotSpace) {
  auto e = Start<CQVRLine>(name, printing, preview, left, top);
  e->SetLength_MM(length);
  e->SetLeftEnd_MM(leftEnd);
  e->SetTopEnd_MM(topEnd);
  e->LineColor = color;
  e->Thickness_Pixel = thickness;
  e->Straight = straight;
  e->LineStyle = style;
  e->SetDotSpace_MM(dotSpace);
  AddElement(e);
}

void CQVRReport_Form::AddPicture(const fw::String& name, bool printing, bool preview, double left, double top,
                                 const fw::String& filePath, const fw::Ref<fw::Picture>& picture, double scale,
                                 double width, double height) {
  auto e = Start<CQVRImage>(name, printing, preview, left, top);
  if (picture) e->Picture = picture;
  if (!filePath.IsEmpty()) e->SetPictureFilePath(filePath);
  // An explicit size wins over the scale, but needs both sides: 40 by 0 falls back to the scale
  // factor.
  if (width != 0 && height != 0)
    e->ScaleTo(width, height);
  else
    e->ScaleFactor = scale;
  AddElement(e);
}

void CQVRReport_Form::AddCheckbox(const fw::String& name, bool printing, bool preview, double left, double top,
                                  double width, double height, fw::Color borderColor, double borderThickness,
                                  fw::Color checkColor, double checkThickness, bool value) {
  auto e = Start<CQVRCheckbox>(name, printing, preview, left, top);
  e->SetWidth_MM(width);
  e->SetHeight_MM(height);
  e->BorderColor = borderColor;
  e->BorderThickness_Pixel = borderThickness;
  e->CheckColor = checkColor;
  e->CheckLineThickness_Pixel = checkThickness;
  e->SetValue(value);
  AddElement(e);
}

// Adds text to a rectangle that was added before, looked up by name in the place where AddElement
// currently puts elements. If eiAdd_To changed in between, or the name belongs to another kind of
// element, the call does nothing. A null font keeps the rectangle's own.
void CQVRReport_Form::AddTextToRectangle(const fw::String& name, const fw::String& text, const CQVRFont* font,
                                         const fw::String& textAlign) {
  fw::Ref<CQVRPrintElement> found;
  if (eiAdd_To == 0 && Page_Last())
    found = Page_Last()->Element_Find(name);
  else if (eiAdd_To == 1 && eoTemplateGroup)
    found = eoTemplateGroup->Element_Find(name);
  if (!found || !(pg::ElementTypeName(found.get()) == "Rectangle")) return;
  auto r = found.As<CQVRRectangle>();
  r->Text = text;
  if (font) r->Font->Assign(font);
  r->TextAlign = textAlign;
}

// ---- conditions ----------------------------------------------------------------

fw::String EvaluateLayoutCondition(const fw::String& c, const std::function<fw::String(const fw::String&)>& value) {
  // The order matters, since the last operator found wins. In a>=5 the entries =, > and >= are all
  // found, and >= stays because it stands after its single characters; moved to the front it would
  // be read as a plain comparison.
  static const char* const kOperators[] = {"=", ">", "<", "<>", ">=", "<=", "!=", "=="};
  const std::string text = c.Utf8();
  std::string op;
  for (const char* o : kOperators)
    if (text.find(o) != std::string::npos) op = o;
  // Text without an operator goes back unchanged and its value is not looked up.
  if (op.empty()) return c;
  const std::size_t at = text.find(op);
  std::string left = text.substr(0, at);
  std::string right = text.substr(at + op.size());
  // Just the part up to a second occurrence of the same operator counts: a=b=c compares a with b.
  const std::size_t second = right.find(op);
  if (second != std::string::npos) right = right.substr(0, second);
  // The list of alternatives has to be on the right, so 1;2=[x] is turned into [x] against 1;2.
  // With semicolons on both sides nothing is swapped and the left side is taken as one value.
  if (left.find(';') != std::string::npos && right.find(';') == std::string::npos) std::swap(left, right);
  const fw::String leftValue = value(fw::String(left));
  std::vector<std::string> alternatives;
  // Splits at semicolons and keeps empty parts, so 1;2; gives 1, 2 and an empty alternative. A
  // wholly empty right side gives no alternatives at all, and nothing can match.
  if (!right.empty()) {
    std::size_t start = 0;
    for (;;) {
      const std::size_t end = right.find(';', start);
      alternatives.push_back(right.substr(start, end == std::string::npos ? std::string::npos : end - start));
      if (end == std::string::npos) break;
      start = end + 1;
    }
  }
  const bool asText = op == "=" || op == "==" || op == "<>" || op == "!=";
  bool matched = false;
  for (const std::string& alt : alternatives) {
    const fw::String v = value(fw::String(alt));
    // Equality compares the resolved texts, the ordering operators compare numbers. One matching
    // alternative is enough, and the values after it are no longer looked up.
    if (asText) {
      matched = leftValue == v;
    } else {
      const double a = TextToDouble(leftValue), b = TextToDouble(v);
      matched = (op == ">" && a > b) || (op == "<" && a < b) || (op == ">=" && a >= b) || (op == "<=" && a <= b);
    }
    if (matched) break;
    Yield();
  }
  // Inequality is tested as equality and turned round after the loop, so it means none of the
  // alternatives: for x<>1;2 a value of 2 gives 0 and a value of 3 gives 1. Negating inside the
  // loop would make 2 differ from 1 and give 1.
  if (op == "<>" || op == "!=") matched = !matched;
  return matched ? "1" : "0";
}

// ---- the layout-file report ------------------------------------------------------

namespace {
bool StartsWithReport(const fw::String& line) { return fw::Left(line, 7) == "[report"; }
}  // namespace

// Builds the index on first use and keeps it for later pages. It describes the settings of that
// moment, so both load methods reset it when they replace eoSettings; without settings it is an
// empty index.
const kdf::SectionIndex& CQVRReport_FormKDF::Sections() {
  if (!sectionIndex_)
    sectionIndex_ = eoSettings ? std::make_shared<kdf::SectionIndex>(*eoSettings) : std::make_shared<kdf::SectionIndex>();
  return *sectionIndex_;
}

// Replaces the plain counting of the base, so the loop in Build_Pages follows the page order of
// the section index.
std::int32_t CQVRReport_FormKDF::NextPage(std::int32_t page, std::int32_t count) {
  return Sections().NextPage(page, count);
}

std::vector<std::int32_t> CQVRReport_FormKDF::ElementNumbers(std::int32_t page, std::int32_t count) {
  return Sections().Elements(page, count);
}

// The result of Load is not passed on, so a caller has to find out in another way whether a layout
// is present. During construction the call reaches this class's Load, even when a subclass
// overrides it.
CQVRReport_FormKDF::CQVRReport_FormKDF(const fw::Ref<fw::FolderItem>& file, CQVRReportHost* preview)
    : CQVRReport_Form(preview) {
  if (file && file->Exists() && !file->Directory()) Load(file->AbsolutePath());
}

CQVRReport_FormKDF::CQVRReport_FormKDF(const fw::String& text, CQVRReportHost* preview) : CQVRReport_Form(preview) {
  if (!text.IsEmpty()) LoadStream(text);
}

CQVRReport_FormKDF::~CQVRReport_FormKDF() = default;

bool CQVRReport_FormKDF::Load(const fw::String& path) {
  if (path.IsEmpty()) return false;
  fw::Ref<fw::FolderItem> item = PathToFolderItem(path);
  // Only a regular file within the layout limit is read: a pipe would block
  // the build, a device or a huge file fill the memory.
  if (!item || !kdf::IsLayoutFile(*item)) return false;
  auto settings = std::make_shared<CSettingsIni>();
  settings->SetWindowsANSI(true);
  settings->SetFile(item);
  eoSettings = settings;
  sectionIndex_ = nullptr;
  if (!eoSettings->Section_Exists(kdf::kReport)) return false;
  // Set only once the report section is found, as Build_Init derives the picture folder from this
  // file.
  eoIniFile = item;
  return true;
}

// The text is turned into Windows ANSI bytes because the stream settings are read in that
// encoding.
bool CQVRReport_FormKDF::LoadStream(const fw::String& text) {
  if (text.IsEmpty()) return false;
  return LoadStreamBytes(fw::Encodings::WindowsANSI.Encode(text));
}

// The data must begin with the report section header at its very first byte; a leading blank line
// or byte order mark is refused before anything is parsed.
bool CQVRReport_FormKDF::LoadStreamBytes(const fw::Bytes& bytes) {
  if (bytes.empty() || !StartsWithReport(fw::Encodings::WindowsANSI.Decode(bytes.substr(0, 7)))) return false;
  auto settings = std::make_shared<CSettingsStream>();
  settings->SetWindowsANSI(true);
  settings->SetStream(bytes);
  eoSettings = settings;
  sectionIndex_ = nullptr;
  if (!eoSettings->Section_Exists(kdf::kReport)) return false;
  // A layout from memory has no file, so Build_Init takes no picture folder from it.
  eoIniFile = nullptr;
  return true;
}

// The report's own properties sit in a section like those of pages and elements, so all three
// lookups end in PropertyOfPage.
fw::String CQVRReport_FormKDF::PropertyOfReport(const fw::String& key, const fw::String& def) {
  return PropertyOfPage(kdf::kReport, key, def);
}

fw::String CQVRReport_FormKDF::PropertyOfPage(const fw::String& section, const fw::String& key, const fw::String& def) {
  if (!eoSettings) return def;
  // A missing key returns the caller's default without a read of the settings.
  if (!eoSettings->Exists_ByNames(section, key)) return def;
  return eoSettings->AsText_ByNames(section, key, def);
}

fw::String CQVRReport_FormKDF::PropertyOfElement(const fw::String& section, const fw::String& key,
                                                 const fw::String& def) {
  return PropertyOfPage(section, key, def);
}

void CQVRReport_FormKDF::Build() {
  if (!eoSettings) return;
  // The base sets the resolution only after the pages are built, so it is set here before the
  // first element is placed.
  pg::SetResolution_DPI(288);
  CQVRReport_Form::Build();
}

// Needs eoSettings, which Build has checked. The header is applied first, and the picture folder
// is worked out from the members as they stand after it.
void CQVRReport_FormKDF::Build_Init() {
  kdf::ApplyHeader(kdf::ReadHeader(*eoSettings, kdf::kDefaultVersion), *this);
  if (eoIniFile) eoPictFolder = kdf::PictureFolderOf(eoIniFile, PictureInFolder, PictureFolder_Extension);
  // Lets page 1 apply its page setup again in a repeated build.
  ebPageInited = false;
}

void CQVRReport_FormKDF::Build_Page(std::int32_t n) {
  if (!eoSettings) return;
  CSettings& s = *eoSettings;
  const fw::String section = kdf::PageSection(n);
  if (!s.Section_Exists(section)) return;
  // The setup of page 1 is applied once per build, not again for each selected key. It stands
  // before the visibility test, so a hidden first page still sets up the report.
  if (n == 1 && !ebPageInited) {
    kdf::ApplyPageSetup(kdf::ReadPageSetup(s, section), *this);
    ebPageInited = true;
  }
  if (!ValueAsBoolean(kdf::ReadPage(s, section).visible)) return;
  CQVRReport_Form::Build_Page(n);
  // The condition of the page has just been evaluated as true, so the new page gets the plain
  // result.
  if (Page_Last()) Page_Last()->VisibleAsString = "1";
  const std::int32_t count = kdf::ReadElementCount(s, section);
  for (const std::int32_t i : ElementNumbers(n, count)) ElementToReport(section, fw::Str(i), true);
}

// Resolves both sides of the condition through OnGetValue; the result is 1 or 0, or the unchanged
// text if there is no operator.
fw::String CQVRReport_FormKDF::OnGetValueAsBoolean(const fw::String& condition) {
  return EvaluateLayoutCondition(condition, [this](const fw::String& t) { return OnGetValue(t); });
}

void CQVRReport_FormKDF::ElementToReport(const fw::String& pageSection, const fw::String& index, bool) {
  if (!eoSettings || pageSection.IsEmpty() || index.IsEmpty()) return;
  CSettings& s = *eoSettings;
  // A missing element reads nothing (a read would enter its default).
  const fw::String section = kdf::ElementSection(pageSection, index);
  if (!s.Section_Exists(section)) return;
  switch (kdf::KindOf(kdf::ElementKindWord(s, pageSection, index))) {
    case kdf::Kind::Checkbox: Build_CheckBox(pageSection, index); break;
    case kdf::Kind::Image: Build_Image(pageSection, index); break;
    case kdf::Kind::Line: Build_Line(pageSection, index); break;
    case kdf::Kind::Rectangle: Build_Rectangle(pageSection, index); break;
    case kdf::Kind::Text: Build_Text(pageSection, index); break;
    case kdf::Kind::Oval: Build_Oval(pageSection, index); break;
    // An element of unknown kind is left out and the rest of the page is still built.
    case kdf::Kind::None: break;
  }
}

// What the Build_ methods need in common: the element's section for reading further keys, and
// name, position and the evaluated visibility for the Add call.
struct CQVRReport_FormKDF::Head {
  fw::String section, name;
  double left = 0, top = 0;
  bool preview = true, printing = true;
};

// Uses eoSettings unchecked, relying on the test in ElementToReport. Both visibilities may be
// conditions and are evaluated here.
bool CQVRReport_FormKDF::ReadHead(const fw::String& pageSection, const fw::String& index, Head& h) {
  if (pageSection.IsEmpty() || index.IsEmpty()) return false;
  const fw::String section = kdf::ElementSection(pageSection, index);
  const kdf::ElementHead read = kdf::ReadElementHead(*eoSettings, section, section);
  h.section = section;
  h.left = read.left;
  h.top = read.top;
  h.preview = ValueAsBoolean(read.visiblePreview);
  h.printing = ValueAsBoolean(read.visiblePrinting);
  // In this mode the preview follows the printing flag, so the layout's own preview condition has
  // no effect.
  if (ebSK_Report) h.preview = h.printing;
  h.name = read.name;
  return true;
}

// The checked state may be a condition too: if [x]=1 holds, it evaluates to 1 and the box is
// ticked.
void CQVRReport_FormKDF::Build_CheckBox(const fw::String& pageSection, const fw::String& index) {
  Head h;
  if (!ReadHead(pageSection, index, h)) return;
  const kdf::CheckboxKeys k = kdf::ReadCheckbox(*eoSettings, h.section);
  AddCheckbox(h.name, h.printing, h.preview, h.left, h.top, k.width, k.height, k.borderColor, k.borderThickness,
              k.checkColor, k.checkThickness, ValueAsBoolean(k.value));
}

void CQVRReport_FormKDF::Build_Line(const fw::String& pageSection, const fw::String& index) {
  Head h;
  if (!ReadHead(pageSection, index, h)) return;
  const kdf::LineKeys k = kdf::ReadLine(*eoSettings, h.section);
  AddLine(h.name, h.printing, h.preview, h.left, h.top, k.length, k.leftEnd, k.topEnd, k.color, k.thickness,
          k.straight, k.style, k.dotSpace);
}

void CQVRReport_FormKDF::Build_Rectangle(const fw::String& pageSection, const fw::String& index) {
  Head h;
  if (!ReadHead(pageSection, index, h)) return;
  const kdf::RectangleKeys k = kdf::ReadRectangle(*eoSettings, h.section);
  const fw::String text = OnGetValue(k.text);
  AddRectangle(h.name, h.printing, h.preview, h.left, h.top, k.width, k.height, k.cornerRadius, k.borderColor,
               k.borderThickness, k.fillColor, k.fill);
  // The rectangle must already be added at this point, because AddTextToRectangle finds it by
  // name. Without text no font is read.
  if (text.IsEmpty()) return;
  CQVRFont font;
  kdf::ReadFont(*eoSettings, h.section, font, false);
  AddTextToRectangle(h.name, text, &font, k.textAlign);
}

void CQVRReport_FormKDF::Build_Text(const fw::String& pageSection, const fw::String& index) {
  auto font = fw::New<CQVRFont>();
  Head h;
  if (!ReadHead(pageSection, index, h)) return;
  const kdf::TextKeys k = kdf::ReadText(*eoSettings, h.section);
  const fw::String text = OnGetValue(k.text);
  kdf::ReadFont(*eoSettings, h.section, *font, true);
  AddText(h.name, h.printing, h.preview, h.left, h.top, k.width, k.height, text, font.get(), k.align, k.lineSpace,
          k.wrapLines, k.rotateAngle, k.verticalAlign);
}

void CQVRReport_FormKDF::Build_Oval(const fw::String& pageSection, const fw::String& index) {
  Head h;
  if (!ReadHead(pageSection, index, h)) return;
  const kdf::OvalKeys k = kdf::ReadOval(*eoSettings, h.section);
  AddOval(h.name, h.printing, h.preview, h.left, h.top, k.width, k.height, k.borderColor, k.borderThickness,
          k.fillColor, k.fill);
}

// A picture from OnGetPicture takes precedence over the file named in the layout. The hook gets
// scale and offsets by reference and may change them; the offsets count only if it returns a
// picture.
void CQVRReport_FormKDF::Build_Image(const fw::String& pageSection, const fw::String& index) {
  double scale = 100, offsetLeft = 0, offsetTop = 0;
  Head h;
  if (!ReadHead(pageSection, index, h)) return;
  const kdf::ImageKeys k = kdf::ReadImage(*eoSettings, h.section);
  fw::String filePath = k.filePath;
  scale = k.scale;
  double w = k.widthScaled;
  double ht = k.heightScaled;
  fw::Ref<fw::Picture> picture = OnGetPicture(filePath, scale, offsetLeft, offsetTop);
  if (picture) {
    filePath = fw::String();
    h.left += offsetLeft;
    h.top += offsetTop;
    // The stored size holds only at a scale of 100. At 50, for instance, a size of 0 makes
    // AddPicture use the scale factor instead.
    if (scale != 100) w = ht = 0;
  } else {
    // Only a plain file name inside the picture folder names a picture.
    const bool plain = !filePath.IsEmpty() && SafePathComponent(filePath).Exact(filePath) &&
                       fw::InStr(filePath, "/") == 0 && fw::InStr(filePath, "\\") == 0 &&
                       fw::InStr(filePath, ":") == 0 && fw::InStr(filePath, "..") == 0;
    fw::Ref<fw::FolderItem> file = plain && eoPictFolder ? eoPictFolder->Child(filePath) : nullptr;
    // The closing slash keeps a folder whose name merely starts the same from matching:
    // pics2/a.png does not begin with pics/.
    const std::string folder = eoPictFolder ? eoPictFolder->PosixPath() + "/" : std::string();
    // The path must start with the folder and have no further slash after it, so the file lies
    // directly in the folder and not in one below it.
    bool inside = file && file->PosixPath().compare(0, folder.size(), folder) == 0 &&
                  file->PosixPath().find('/', folder.size()) == std::string::npos;
    if (inside && file->Exists()) {
      // A link in the folder must not lead out of it.
      std::error_code ec;
      // Both paths are resolved, because the folder itself may be reached through a link and would
      // then not match the resolved file. With an error code the call returns an empty path
      // instead of throwing, and the comparison fails.
      const std::string real = std::filesystem::weakly_canonical(file->PosixPath(), ec).string();
      const std::string realFolder = std::filesystem::weakly_canonical(eoPictFolder->PosixPath(), ec).string() + "/";
      inside = !ec && real.compare(0, realFolder.size(), realFolder) == 0;
    }
    // A refused name leaves the path empty; the element is still added, without a picture.
    // Pictures from files are sized by the scale, never by the stored size.
    filePath = inside ? file->AbsolutePath() : fw::String();
    w = ht = 0;
  }
  AddPicture(h.name, h.printing, h.preview, h.left, h.top, filePath, picture, scale, w, ht);
}

// ---- template groups -------------------------------------------------------------

void CQVRReport_FormKDF_CodeExtension::Build_Init() {
  pg::SetResolution_DPI(288);
  if (!eoSettings) return;
  // Must run before the page setup, since it resets ebPageInited, which the next call sets again.
  CQVRReport_FormKDF::Build_Init();
  Page_Setup_FromCurrentTemplate();
}

// Applies the setup of the first page section ahead of the pages and marks it as done, so
// Build_Page does not repeat it. The mark is set even when there is no such section.
void CQVRReport_FormKDF_CodeExtension::Page_Setup_FromCurrentTemplate() {
  ebPageInited = true;
  if (!eoSettings || !eoSettings->Section_Exists("pg1")) return;
  kdf::ApplyPageSetup(kdf::ReadPageSetup(*eoSettings, "pg1"), *this);
  ebPageInited = true;
}

// Keeps the smallest positive top and left seen so far, with 0 meaning none yet: tops of 0, 40 and
// 25 leave 25. While a group is loading, the element is also recorded for the later shift. It must
// already be owned by a shared reference, as those made by Start are.
void CQVRReport_FormKDF_CodeExtension::OnAddElement(CQVRPrintElement* e) {
  if (e) {
    if (edTemplateGroup_Top == 0 && e->Top_Pixel > 0) edTemplateGroup_Top = e->Top_Pixel;
    if (edTemplateGroup_Left == 0 && e->Left_Pixel > 0) edTemplateGroup_Left = e->Left_Pixel;
    if (e->Top_Pixel > 0) edTemplateGroup_Top = std::min(edTemplateGroup_Top, e->Top_Pixel);
    if (e->Left_Pixel > 0) edTemplateGroup_Left = std::min(edTemplateGroup_Left, e->Left_Pixel);
    if (loading_)
      loading_->push_back(
          fw::Ref<CQVRPrintElement>(std::dynamic_pointer_cast<CQVRPrintElement>(e->shared_from_this())));
  }
  CQVRReport_FormKDF::OnAddElement(e);
}

// The corner belongs to the group's contents, so both are reset together.
void CQVRReport_FormKDF_CodeExtension::TemplateGroup_Clear() {
  CQVRReport_FormKDF::TemplateGroup_Clear();
  edTemplateGroup_Top = 0;
  edTemplateGroup_Left = 0;
}

fw::Ref<CQVRGroup> CQVRReport_FormKDF_CodeExtension::TemplateGroup_Load(std::int32_t n, const fw::String& prefix) {
  // Creates the group before the first element. Otherwise AddElement would create it after
  // OnAddElement had noted the first position, and clearing would wipe that position.
  TemplateGroup_Clear();
  edTemplateGroup_Top = 0;
  edTemplateGroup_Left = 0;
  // Stays at 1 after the call, so later elements also go to the template group until it is
  // changed. The Build_ methods need no other switch to fill a group instead of a page.
  eiAdd_To = 1;
  const fw::String section = kdf::PageSection(n);
  if (!eoSettings || !eoSettings->Section_Exists(section)) return eoTemplateGroup;
  CSettings& s = *eoSettings;
  std::vector<fw::Ref<CQVRPrintElement>> built;
  // Resets loading_ even if building an element throws; otherwise it would keep pointing at the
  // local list after the function has ended.
  struct Loading {
    std::vector<fw::Ref<CQVRPrintElement>>*& slot;
    ~Loading() { slot = nullptr; }
  } loading{loading_};
  loading_ = &built;
  const fw::String list = kdf::ElementListSection(section);
  if (ValueAsBoolean(kdf::ReadPage(s, section).visible) && s.Section_Exists(list)) {
    const std::int32_t count = kdf::ReadElementCount(s, section);
    for (const std::int32_t i : ElementNumbers(n, count)) {
      const fw::String element = kdf::ElementSection(section, fw::Str(i));
      if (!s.Section_Exists(element)) continue;
      const fw::String name = s.AsString(kdf::Path(element, kdf::name, ""));
      // An empty prefix takes every element; otherwise the name stored in the layout must begin
      // with it.
      if (!prefix.IsEmpty() && !(fw::Left(name, fw::Len(prefix)) == prefix)) continue;
      ElementToReport(section, fw::Str(i), true);
    }
  }
  loading_ = nullptr;
  // The group takes over the corner and the elements keep their distance from it: tops of 40 and
  // 25 give a group at 25 with elements at 15 and 0. The corner is kept in pixels and the group
  // expects millimetres.
  auto result = fw::New<CQVRGroup>(pg::PixelToMM(edTemplateGroup_Left), pg::PixelToMM(edTemplateGroup_Top));
  for (const auto& e : built) {
    e->Top_Pixel -= edTemplateGroup_Top;
    e->Left_Pixel -= edTemplateGroup_Left;
    // A line stores its end point as a page position of its own, so it is moved too; otherwise the
    // line would change its length and slope.
    if (auto l = e.As<CQVRLine>()) {
      l->TopEnd_Pixel -= edTemplateGroup_Top;
      l->LeftEnd_Pixel -= edTemplateGroup_Left;
    }
    result->Element_Add(e);
  }
  eoTemplateGroup = result;
  return result;
}

// Loads a group and adds it to the page, returning top, left and height in pixels. Without a page,
// top and left are 0 and height is left as it was.
void CQVRReport_FormKDF_CodeExtension::TemplateGroup_ToPage(const fw::Ref<CQVRPage>& page, std::int32_t n,
                                                            const fw::String& prefix, double& top, double& left,
                                                            double& height) {
  TemplateGroup_Clear();
  top = edTemplateGroup_Top;
  left = edTemplateGroup_Left;
  if (!page) return;
  fw::Ref<CQVRGroup> g = TemplateGroup_Load(n, prefix);
  page->Element_Add(g);
  // Read before the final clear, which sets both back to 0. The page keeps its group, because
  // clearing puts a new one into eoTemplateGroup and does not empty the old one.
  top = edTemplateGroup_Top;
  left = edTemplateGroup_Left;
  height = pg::MMToPixel(g->Height_MM());
  TemplateGroup_Clear();
}
