/*
 * Turns the INI sections of a layout into plain structs and carries the header and page setup over
 * into a report. SectionIndex first finds out which page and element sections really exist, so
 * that a caller can walk through those instead of counting up to a number the file claims. The
 * page and element readers then take a section name and look up each key with a default, so a
 * missing key does not stop the reading. They pass values on without checking ranges; that is left
 * to whoever applies them. The readers share no state beyond the settings object they are given.
 */
#include "reports/LayoutReading.h"

#include <algorithm>
#include <climits>
#include <string>
#include <string_view>

#include "common/AmountTexts.h"
#include "common/DateTexts.h"
#include "common/FileNames.h"
#include "common/TextConversions.h"
#include "common/TextUtilities.h"
#include "controls/CSettings.h"
#include "fw/Text.h"
#include "reports/LayoutFormat.h"
#include "reports/ReportObjects.h"

namespace kdf {

// ---- element kinds ---------------------------------------------------------------

Kind KindOf(const fw::String& word) {
  // Searches by comparing with KindWord, so each word is spelled in one place only. A new kind
  // must be added to this list as well as to KindWord, or its word gives Kind::None here.
  static const Kind kKinds[] = {Kind::Checkbox, Kind::Image, Kind::Line, Kind::Oval, Kind::Rectangle, Kind::Text};
  for (const Kind k : kKinds)
    if (word == KindWord(k)) return k;
  return Kind::None;
}

// The reverse of KindOf. The switch has no default label, so a compiler can warn when a kind is
// added without a word; None ends in the empty string.
const char* KindWord(Kind kind) {
  switch (kind) {
    case Kind::Checkbox: return "Checkbox";
    case Kind::Image: return "Image";
    case Kind::Line: return "Line";
    case Kind::Oval: return "Oval";
    case Kind::Rectangle: return "Rectangle";
    case Kind::Text: return "Text";
    case Kind::None: break;
  }
  return "";
}

// For element 3 of page 1 this asks for key "3" in "pg1.elements" and, if that is empty, for key
// "element" in "pg1.3". The result is empty when neither names a kind. The first path is put
// together by hand because Path takes its key as a C string.
fw::String ElementKindWord(CSettings& s, const fw::String& pageSection, const fw::String& index) {
  fw::String kind = s.AsString(ElementListSection(pageSection) + "=" + index + "=");
  if (kind.IsEmpty()) kind = s.AsString(Path(ElementSection(pageSection, index), element, ""));
  return kind;
}

fw::String Unquoted(const fw::String& value) { return StripQuotes(value, "\""); }

// ---- numbered sections -------------------------------------------------------------

namespace {
// The number a section name's tail writes as the layout writer writes
// numbers; 0 for any other tail.
std::int32_t SectionNumber(std::string_view digits) {
  // A leading zero is refused so that "pg01" cannot stand for the same page as "pg1". Ten digits
  // are enough for the largest 32-bit number, 2147483647, and keep v far inside 64 bits.
  if (digits.empty() || digits.size() > 10 || digits[0] == '0') return 0;
  std::int64_t v = 0;
  for (const char c : digits) {
    // One other character spoils the whole tail, so "elements" and a group member's "3.1" both
    // give 0.
    if (c < '0' || c > '9') return 0;
    v = v * 10 + (c - '0');
  }
  // "2147483648" has ten digits and passes the loop, but does not fit the result and gives 0.
  return v <= INT32_MAX ? static_cast<std::int32_t>(v) : 0;
}

// The order matters twice: std::unique drops only neighbouring duplicates, and the lookups below
// search with upper_bound, which needs ascending numbers.
void Tidy(std::vector<std::int32_t>& v) {
  std::sort(v.begin(), v.end());
  v.erase(std::unique(v.begin(), v.end()), v.end());
}
}  // namespace

// Goes through the section names once and notes the numbers. "PG2.3" becomes "pg2.3", its rest
// "2.3" splits at the dot, and element 3 is noted for page 2. The index is a snapshot: sections
// added to the settings later are not in it.
SectionIndex::SectionIndex(CSettings& s) {
  const int n = s.Section_Count();
  for (int i = 0; i < n; ++i) {
    const std::string sectionName = fw::Lowercase(s.Section_Name(i)).Utf8();
    if (sectionName.size() < 3 || sectionName.compare(0, 2, "pg") != 0) continue;
    const std::string_view rest = std::string_view(sectionName).substr(2);
    const std::size_t dot = rest.find('.');
    // Without a dot, find returns npos and substr takes the whole rest, so "pg2" and "pg2.3" share
    // this line.
    const std::int32_t page = SectionNumber(rest.substr(0, dot));
    if (page == 0) continue;
    if (dot == std::string_view::npos) {
      // Only a section "pg<n>" itself makes a page. Elements of a page without such a section are
      // noted, but Pages and NextPage do not report that page.
      pages_.push_back(page);
    } else if (const std::int32_t element = SectionNumber(rest.substr(dot + 1))) {
      elements_[page].push_back(element);
    }
  }
  // Names that differ only in letter case give the same number twice; tidying leaves it once.
  Tidy(pages_);
  for (auto& [page, numbers] : elements_) Tidy(numbers);
}

// Gives the existing pages up to and including count, in ascending order. With sections for pages
// 1, 2 and 5, a count of 3 gives 1 and 2; a count of 0 or less gives none. A huge count costs
// nothing extra, because only existing sections are listed.
std::vector<std::int32_t> SectionIndex::Pages(std::int32_t count) const {
  return std::vector<std::int32_t>(pages_.begin(), std::upper_bound(pages_.begin(), pages_.end(), count));
}

// Skips gaps: with pages 1, 2 and 5, the page after 2 is 5 when count is 5, and 0 (no further
// page) when count is 4. Starting from 0 gives the first page.
std::int32_t SectionIndex::NextPage(std::int32_t page, std::int32_t count) const {
  const auto next = std::upper_bound(pages_.begin(), pages_.end(), page);
  return next != pages_.end() && *next <= count ? *next : 0;
}

std::vector<std::int32_t> SectionIndex::Elements(std::int32_t page, std::int32_t count) const {
  // Uses find because the method is const and operator[] would add an entry for an unknown page.
  const auto found = elements_.find(page);
  if (found == elements_.end()) return {};
  const std::vector<std::int32_t>& all = found->second;
  return std::vector<std::int32_t>(all.begin(), std::upper_bound(all.begin(), all.end(), count));
}

// ---- report header and pages ---------------------------------------------------------

Header ReadHeader(CSettings& s, const fw::String& defaultVersion) {
  auto str = [&](const char* key, const fw::String& def) { return s.AsString(Path(kReport, key, def)); };
  Header h;
  h.name = str(name, "");
  h.title = str(title, "");
  h.topic = str(topic, "");
  // Description and hint are read with AsText, the other header texts with AsString.
  h.description = s.AsText(Path(kReport, description, ""));
  h.hint = s.AsText(Path(kReport, hint, ""));
  h.author = str(author, "");
  h.copyright = str(copyright, "");
  h.edition = str(edition, "");
  h.datasource = str(datasource, "");
  h.dataselection = s.AsInteger(Path(kReport, dataselection, "0"));
  // The default has to be text to fit into the path, so the present moment is written in compact
  // form and read back by AsDateTime. Both dates use the same moment.
  const fw::String now = DateToCompactText(fw::New<fw::Date>());
  h.expirydate = s.AsDateTime(Path(kReport, expirydate, now));
  h.pwd = HexToText(str(apptype, ""));
  h.mod_timestamp = s.AsDateTime(Path(kReport, mod_timestamp, now));
  h.version = str(version, defaultVersion);
  // An entry that is there but empty also gets the default, here and for app below. The default
  // version is the caller's choice, not a fixed constant.
  if (h.version.IsEmpty()) h.version = defaultVersion;
  h.app = str(app, kDefaultApp);
  if (h.app.IsEmpty()) h.app = kDefaultApp;
  h.appversion = str(appversion, "");
  h.brightness = s.AsInteger(Path(kReport, brightness, fw::Str(kDefaultBrightness)));
  h.pictureInFolder = s.AsBoolean(Path(kReport, pict2folder, kDefaultTrue));
  h.pictureFolderExtension = str(pictfolderext, kDefaultPictureFolderExtension);
  return h;
}

// Copies each header value into the report. A value added to ReadHeader needs its own line here,
// or it is read and never reaches the report.
void ApplyHeader(const Header& h, CQVRReport& r) {
  r.Name = h.name;
  r.Title = h.title;
  r.Topic = h.topic;
  r.Description = h.description;
  r.Hint = h.hint;
  r.Author = h.author;
  r.Copyright = h.copyright;
  r.Edition = h.edition;
  r.Datasource = h.datasource;
  r.Dataselection = h.dataselection;
  r.Expirydate = h.expirydate;
  r.PWD = h.pwd;
  r.Mod_Timestamp = h.mod_timestamp;
  r.Designer_Version = h.version;
  r.Designer_App = h.app;
  r.Appversion = h.appversion;
  r.SetBrightNess(h.brightness);
  r.PictureInFolder = h.pictureInFolder;
  r.PictureFolder_Extension = h.pictureFolderExtension;
}

fw::Ref<fw::FolderItem> PictureFolderOf(const fw::Ref<fw::FolderItem>& layoutFile, bool pictureInFolder,
                                        const fw::String& extension) {
  // Without a layout file there is no place to start from, so the result is null. It is also null
  // when the file has no parent folder.
  if (!layoutFile) return nullptr;
  fw::Ref<fw::FolderItem> parent = layoutFile->Parent();
  if (!parent || !pictureInFolder) return parent;
  // The extension comes from the layout itself, so both it and the finished name go through
  // SafePathComponent before they become a folder name.
  const fw::String ext = SafePathComponent(extension);
  const fw::String folderName = SafePathComponent(ReplaceExtension(layoutFile->Name(), "") + " " + ext);
  // The extension is tested on its own because the joined name would still hold the layout's name
  // when the extension is empty.
  if (ext.IsEmpty() || folderName.IsEmpty()) return parent;
  // The folder is neither created nor checked for existence here; only a null Child falls back to
  // the layout's own folder.
  fw::Ref<fw::FolderItem> folder = parent->Child(folderName);
  return folder ? folder : parent;
}

PageSetup ReadPageSetup(CSettings& s, const fw::String& section) {
  PageSetup p;
  p.orientation = s.AsInteger(Path(section, pageorientation, fw::Str(kDefaultOrientation)));
  p.format = s.AsInteger(Path(section, pageformat, fw::Str(kDefaultPaperFormat)));
  p.left = s.AsDouble(Path(section, leftborder_mm, "0"));
  p.right = s.AsDouble(Path(section, rightborder_mm, "0"));
  p.top = s.AsDouble(Path(section, topborder_mm, "0"));
  p.bottom = s.AsDouble(Path(section, bottomborder_mm, "0"));
  return p;
}

void ApplyPageSetup(const PageSetup& p, CQVRReport& report) {
  report.Page_Setup(p.orientation, p.format);
  // The borders are handed over in the order left, right, top, bottom.
  report.Set_BorderWidth_MM(p.left, p.right, p.top, p.bottom);
}

PageKeys ReadPage(CSettings& s, const fw::String& section) {
  PageKeys p;
  p.visible = s.AsString(Path(section, visible, kDefaultTrue));
  p.locked = s.AsBoolean(Path(section, locked, kDefaultFalse));
  return p;
}

std::int32_t ReadElementCount(CSettings& s, const fw::String& pageSection) {
  const fw::String list = ElementListSection(pageSection);
  // Without the list section the page counts as empty, even if element sections exist for it.
  if (!s.Section_Exists(list)) return 0;
  // The number is returned as the file gives it, negative or far too large. SectionIndex::Elements
  // accepts either, since it lists only sections that exist.
  return s.AsInteger(Path(list, count, "0"));
}

// ---- elements ------------------------------------------------------------------

ElementHead ReadElementHead(CSettings& s, const fw::String& section, const fw::String& nameDefault) {
  ElementHead h;
  h.section = section;
  h.left = s.AsDouble(Path(section, left_mm, "0"));
  h.top = s.AsDouble(Path(section, top_mm, "0"));
  h.tag = Unquoted(s.AsString(Path(section, tag, "")));
  h.visiblePreview = s.AsString(Path(section, visible_preview, kDefaultTrue));
  h.visiblePrinting = s.AsString(Path(section, visible_printing, kDefaultTrue));
  // The caller supplies the name for an element that has none in the file.
  h.name = s.AsString(Path(section, name, nameDefault));
  return h;
}

void ReadFont(CSettings& s, const fw::String& section, CQVRFont& f, bool withSize) {
  const fw::String face = s.AsString(Path(section, font, ""));
  // A missing font name leaves the font's current one. Colour and the three style flags are set in
  // any case, so missing keys turn them to black and off whatever f held before.
  if (!face.IsEmpty()) f.FontName = face;
  f.FontColor = s.AsColor(Path(section, fontcolor, kDefaultColor));
  f.Bold = s.AsBoolean(Path(section, fontbold, kDefaultFalse));
  f.Italic = s.AsBoolean(Path(section, fontitalic, kDefaultFalse));
  f.Underline = s.AsBoolean(Path(section, fontunderline, kDefaultFalse));
  if (withSize) f.FontSize = s.AsInteger(Path(section, fontsize, fw::Str(kDefaultFontSize)));
}

CheckboxKeys ReadCheckbox(CSettings& s, const fw::String& S) {
  CheckboxKeys k;
  k.width = s.AsDouble(Path(S, width_mm, "0"));
  k.height = s.AsDouble(Path(S, height_mm, "0"));
  k.borderColor = s.AsColor(Path(S, bordercolor, kDefaultColor));
  k.borderThickness = s.AsDouble(Path(S, borderthickness_px, "1"));
  k.checkColor = s.AsColor(Path(S, checklinecolor, kDefaultColor));
  k.checkThickness = s.AsDouble(Path(S, checklinethickness_px, "1"));
  // Stays text, so a condition can stand here as well as "1" or "0".
  k.value = s.AsString(Path(S, value, kDefaultTrue));
  return k;
}

ImageKeys ReadImage(CSettings& s, const fw::String& S) {
  ImageKeys k;
  k.scale = s.AsDouble(Path(S, scalefactor, "100"));
  k.filePath = s.AsString(Path(S, filepath, ""));
  // The scaled sizes are independent of scale; nothing is worked out from it here.
  k.widthScaled = s.AsDouble(Path(S, width_mm_scaled, "-1"));
  k.heightScaled = s.AsDouble(Path(S, height_mm_scaled, "-1"));
  return k;
}

LineKeys ReadLine(CSettings& s, const fw::String& S) {
  LineKeys k;
  k.leftEnd = s.AsDouble(Path(S, leftend_mm, "0"));
  k.topEnd = s.AsDouble(Path(S, topend_mm, "0"));
  // End point and length are read separately and not compared, so they may disagree when the file
  // does.
  k.length = s.AsDouble(Path(S, lenght_mm, "0"));
  k.color = s.AsColor(Path(S, color, kDefaultColor));
  k.thickness = s.AsDouble(Path(S, thickness_px, "1"));
  k.straight = s.AsString(Path(S, straight, kDefaultStraight));
  k.style = s.AsInteger(Path(S, style, "1"));
  k.dotSpace = s.AsDouble(Path(S, dotspace_mm, "0"));
  return k;
}

OvalKeys ReadOval(CSettings& s, const fw::String& S) {
  OvalKeys k;
  k.width = s.AsDouble(Path(S, width_mm, "0"));
  k.height = s.AsDouble(Path(S, height_mm, "0"));
  k.borderColor = s.AsColor(Path(S, bordercolor, kDefaultColor));
  k.borderThickness = s.AsDouble(Path(S, borderthickness_px, "1"));
  k.fillColor = s.AsColor(Path(S, fillcolor, kDefaultColor));
  // With the black default colour, an oval that has neither fill key is read as filled black.
  k.fill = s.AsBoolean(Path(S, fill, kDefaultTrue));
  return k;
}

RectangleKeys ReadRectangle(CSettings& s, const fw::String& S) {
  RectangleKeys k;
  k.width = s.AsDouble(Path(S, width_mm, "0"));
  k.height = s.AsDouble(Path(S, height_mm, "0"));
  k.borderColor = s.AsColor(Path(S, bordercolor, kDefaultColor));
  k.borderThickness = s.AsDouble(Path(S, borderthickness_px, "1"));
  k.fillColor = s.AsColor(Path(S, fillcolor, kDefaultColor));
  k.fill = s.AsBoolean(Path(S, fill, kDefaultFalse));
  k.cornerRadius = s.AsDouble(Path(S, cornerradius_mm, "0"));
  k.text = Unquoted(s.AsString(Path(S, text, "")));
  k.textMargin = s.AsDouble(Path(S, textmargin_mm, "0"));
  k.textMarginTop = s.AsDouble(Path(S, textmargintop_mm, "0"));
  k.textAlign = s.AsString(Path(S, textalign, kDefaultTextAlign));
  return k;
}

TextKeys ReadText(CSettings& s, const fw::String& S) {
  TextKeys k;
  k.width = s.AsDouble(Path(S, width_mm, "0"));
  k.height = s.AsDouble(Path(S, height_mm, "0"));
  k.text = Unquoted(s.AsText(Path(S, text, "")));
  k.align = s.AsString(Path(S, align, kDefaultAlign));
  k.verticalAlign = s.AsString(Path(S, verticalalign, kDefaultVerticalAlign));
  k.wrapLines = s.AsBoolean(Path(S, wraplines, kDefaultFalse));
  k.cuttingTextWithPoints = s.AsBoolean(Path(S, cuttingtextwithpoints, kDefaultTrue));
  k.lineSpace = s.AsDouble(Path(S, linespace, "1.15"));
  // Passed on as it stands. CQVRText::SetRotateAngel keeps only 0, 3.14, 1.57 and -1.57, so a
  // value such as 1.5 becomes 0 once it is set there.
  k.rotateAngle = s.AsDouble(Path(S, rotateangle, "0"));
  return k;
}

}  // namespace kdf
