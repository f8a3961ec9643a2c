/*
 * Turns a font's key texts into a PDF font dictionary, and can make such texts from a TrueType
 * file. The constructor settles whether the family is a standard font and otherwise makes a
 * descriptor; the setters then parse or store what they are given without judging it. That
 * judgement falls when the font is written: IsComplete decides between the family itself and
 * Arial, and the result reaches the descriptor and font file through their unused flags. Both must
 * therefore be written after the font.
 */
#include "pdf/CQVRPDF_Font.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

#include "fw/FontTables.h"
#include "fw/Text.h"
#include "pdf/CQVRPDF_File.h"
#include "pdf/CQVRPDF_FontDescriptor.h"

namespace {

// Folds case through unsigned char because tolower is undefined for negative values other than
// EOF. An empty key finds nothing instead of matching everywhere, and a start past the end gives
// npos.
std::size_t IFind(const std::string& text, const std::string& key, std::size_t from = 0) {
  if (key.empty() || text.size() < key.size()) return std::string::npos;
  for (std::size_t i = from; i + key.size() <= text.size(); ++i) {
    bool eq = true;
    for (std::size_t k = 0; k < key.size() && eq; ++k)
      eq = std::tolower(static_cast<unsigned char>(text[i + k])) ==
           std::tolower(static_cast<unsigned char>(key[k]));
    if (eq) return i;
  }
  return std::string::npos;
}

std::string Trimmed(const fw::String& s) { return fw::Trim(s).Utf8(); }

// The text after key up to `until` (not included); "" when either is missing.
std::string ValueUpTo(const std::string& text, const std::string& key, const std::string& until) {
  std::size_t p = IFind(text, key);
  if (p == std::string::npos) return {};
  std::size_t start = p + key.size();
  // The match for until is exact in case. If none follows, the value runs to the end of the text.
  std::size_t end = text.find(until, start);
  return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

}  // namespace

std::string PDF_KeyValueText(const std::string& text, const std::string& key) {
  std::size_t p = IFind(text, key);
  if (p == std::string::npos) return {};
  std::size_t start = p + key.size();
  // npos is the largest size_t, so min takes whichever end exists. For "/Ascent 905 /Descent -212"
  // and the key "/Ascent " the value is "905"; the key brings its own blank, and a second blank
  // after it would give an empty value.
  std::size_t end = std::min(text.find(' ', start), IFind(text, key, start));
  return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

double PDF_KeyNumber(const std::string& text, const std::string& key) {
  std::string v = PDF_KeyValueText(text, key);
  // The leading decimal number only ("&h" and exponents are not PDF numbers).
  std::size_t n = 0;
  if (n < v.size() && (v[n] == '-' || v[n] == '+')) ++n;
  while (n < v.size() && (std::isdigit(static_cast<unsigned char>(v[n])) || v[n] == '.')) ++n;
  return fw::Val(fw::String(v.substr(0, n)));
}

CQVRPDF_Font::CQVRPDF_Font(const fw::String& familyName, bool isBold, bool isItalic,
                           const std::string& resourceName, CQVRPDF_File& file) {
  // Registers the font before the descriptor made below registers itself, which puts the font
  // ahead of it.
  file.AppendBody(this);
  type = "/Font ";
  baseFont = familyName;
  name = resourceName;
  bold = isBold;
  italic = isItalic;
  struct Std {
    const char* family;
    const char* subType;
    int first, last;
  };
  // A range of 0, 0 makes Event_getData leave out /FirstChar and /LastChar.
  static const Std kStandard[] = {
      {"Times", "Type1 ", 32, 255},   {"Arial", "TrueType ", 32, 255}, {"Helvetica", "TrueType ", 32, 255},
      {"Courier", "Type1 ", 32, 255}, {"Symbol", "Type1 ", 0, 0},      {"Zapf Dingbats", "Type1 ", 0, 0},
  };
  for (const Std& s : kStandard)
    if (familyName == s.family) {
      isInStandard14 = true;
      subType = s.subType;
      firstChar = s.first;
      lastChar = s.last;
      return;
    }
  isInStandard14 = false;
  // With no subtype and a first code of 0, the font counts as incomplete until setData supplies
  // both.
  firstChar = 0;
  lastChar = 255;
  fontDescriptor = new CQVRPDF_FontDescriptor(file);
}

CQVRPDF_Font::~CQVRPDF_Font() {
  // Only the pointers are cleared; the descriptor was registered with the file by its own
  // constructor and is not deleted here.
  fontDescriptor = nullptr;
  fontWidths = nullptr;
}

std::string CQVRPDF_Font::StyleSuffix() const {
  if (bold && italic) return ",BoldItalic";
  if (bold) return ",Bold";
  if (italic) return ",Italic";
  return {};
}

void CQVRPDF_Font::setDescriptor(const fw::String& text) {
  if (!fontDescriptor) return;
  const std::string t = Trimmed(text);
  CQVRPDF_FontDescriptor& d = *fontDescriptor;
  d.isItalic = italic;
  d.fontName = baseFont;
  auto num = [&](const char* key) { return static_cast<float>(PDF_KeyNumber(t, key)); };
  d.ascent = num("/Ascent ");
  d.descent = num("/Descent ");
  d.leading = num("/Leading ");
  d.maxWidth = num("/MaxWidth ");
  d.stemH = num("/StemH ");
  d.stemV = num("/StemV ");
  d.capHeight = num("/CapHeight ");
  d.italicAngle = num("/ItalicAngle ");
  d.missingWidths = num("/MissingWidth ");
  d.avgWidth = num("/AvgWidth ");
  d.xHeight = num("/XHeight ");
  d.fontFamily = fw::String::FromBytes(ValueUpTo(t, "/FontFamily (", ")"));
  d.fontWeight = num("/FontWeight ");
  // The value keeps its slash, as in "/Normal", because the descriptor writes it unchanged.
  d.fontStretch = PDF_KeyValueText(t, "/FontStretch ");
  // The box ends at a blank followed by a bracket, the form DescriptorTextFromFile writes. Doubled
  // blanks are skipped, missing numbers stay 0 and whatever follows the fourth is ignored.
  std::string box = ValueUpTo(t, "/FontBBox [", " ]");
  float v[4] = {0, 0, 0, 0};
  int n = 0;
  std::size_t pos = 0;
  while (n < 4 && pos < box.size()) {
    std::size_t end = box.find(' ', pos);
    std::string field = box.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
    if (!field.empty()) v[n++] = static_cast<float>(fw::Val(fw::String::FromBytes(field)));
    if (end == std::string::npos) break;
    pos = end + 1;
  }
  // Made even when the text has no box, so one call of this method satisfies the descriptor part
  // of IsComplete.
  d.fontBBox = std::make_unique<CQVRPDF_Rectangle>(v[0], v[1], v[2], v[3]);
}

void CQVRPDF_Font::setWidths(const fw::String& text) { Widths = text.Utf8(); }

void CQVRPDF_Font::setData(const fw::String& text) {
  const std::string t = Trimmed(text);
  // The key ends in the slash, so subType holds the bare name; with case ignored it also finds the
  // "/Subtype /" of DataTextForFile.
  subType = PDF_KeyValueText(t, "/SubType /");
  firstChar = static_cast<int>(PDF_KeyNumber(t, "/FirstChar "));
  lastChar = static_cast<int>(PDF_KeyNumber(t, "/LastChar "));
}

void CQVRPDF_Font::setFontFile(const fw::String& path, CQVRPDF_File& file) {
  if (!fontDescriptor) return;
  auto* ff = new CQVRPDF_FontFile(file);
  ff->FilePath = path;
  fontDescriptor->FontFile = ff;
}

namespace {

// The subtype goes into the dictionary unescaped, so blanks, PDF delimiters, '#' and bytes outside
// printable ASCII are refused.
bool IsNameChar(char c) {
  const unsigned char u = static_cast<unsigned char>(c);
  return u > 0x20 && u < 0x7F && std::string_view("()<>[]{}/%#").find(c) == std::string_view::npos;
}

// The count of numbers in a PDF array text "[n n ... ]"; -1 when the
// text is not such an array.
int ArrayNumberCount(std::string_view t) {
  while (!t.empty() && std::isspace(static_cast<unsigned char>(t.front()))) t.remove_prefix(1);
  while (!t.empty() && std::isspace(static_cast<unsigned char>(t.back()))) t.remove_suffix(1);
  if (t.size() < 2 || t.front() != '[' || t.back() != ']') return -1;
  t = t.substr(1, t.size() - 2);
  int count = 0;
  std::size_t i = 0;
  while (i < t.size()) {
    if (std::isspace(static_cast<unsigned char>(t[i]))) {
      ++i;
      continue;
    }
    if (t[i] == '-' || t[i] == '+') ++i;
    bool digits = false;
    while (i < t.size() && (std::isdigit(static_cast<unsigned char>(t[i])) || t[i] == '.')) {
      digits = digits || t[i] != '.';
      ++i;
    }
    // A lone "-" or "." and a run such as "12a" make the whole text invalid; "[ 500 -20.5 ]"
    // counts 2.
    if (!digits || (i < t.size() && !std::isspace(static_cast<unsigned char>(t[i])))) return -1;
    ++count;
  }
  return count;
}

}  // namespace

bool CQVRPDF_Font::IsComplete() const {
  // Has to come first: the standard subtypes end in a blank, which IsNameChar would refuse.
  if (isInStandard14) return true;
  if (subType.empty() || !std::all_of(subType.begin(), subType.end(), IsNameChar)) return false;
  // A first code of 0 is refused because Event_getData leaves out the range when either end is 0.
  if (firstChar < 1 || lastChar < firstChar || lastChar > 255) return false;
  // Codes 30 to 255 need 226 numbers. The text is later written as it stands, so this test also
  // keeps anything but an array of numbers out of the dictionary.
  if (ArrayNumberCount(Widths) != lastChar - firstChar + 1) return false;
  return fontDescriptor && fontDescriptor->fontBBox;
}

void CQVRPDF_Font::Event_getData(PdfOutput& stream) {
  // An incomplete family is written as Arial; its descriptor and font file,
  // which come after the font in the document, follow that choice.
  const bool complete = IsComplete();
  if (fontDescriptor) {
    // Set both ways, so a font completed after one write gets its descriptor and program back in
    // the next.
    fontDescriptor->unused = !complete;
    if (fontDescriptor->FontFile) fontDescriptor->FontFile->unused = !complete;
  }
  std::string baseName = complete ? baseFont.Utf8() : std::string("Arial");
  // "Courier New" in bold is written as /CourierNew,Bold.
  baseName.erase(std::remove(baseName.begin(), baseName.end(), ' '), baseName.end());
  std::string t = "<< \r\n/Type " + type + "\r\n/Name /" + name + "\r\n/BaseFont /" + PDF_EscapeName(baseName) +
                  StyleSuffix() + "\r\n/Subtype /" + (complete ? subType : std::string("TrueType ")) +
                  "\r\n/Encoding /WinAnsiEncoding";
  const int first = complete ? firstChar : 32, last = complete ? lastChar : 255;
  if (first != 0 && last != 0) t += "\r\n/FirstChar " + PDF_Int(first) + "\r\n/LastChar " + PDF_Int(last);
  if (complete && !isInStandard14) {
    if (!fontDescriptor) throw fw::NilObjectException("font without descriptor");
    // Unlike /BaseFont, this name keeps its blanks. The descriptor writes and compares it, so it
    // must be set before the descriptor's turn comes.
    fontDescriptor->fontName = baseFont + fw::String(StyleSuffix());
    t += " \r\n/FontDescriptor " + fontDescriptor->indirectReference() + "\r\n/Widths " + Widths;
  }
  t += "\r\n >>";
  stream.Write(PDF_Encode(t));
}

fw::Bytes CQVRPDF_Font::getFontTable(const fw::String& fontFile, const fw::String& tag) {
  return fw::FontTables::Table(fontFile, tag);
}

// The range must match the loop in WidthsTextFromFile, otherwise the count in IsComplete fails and
// the font is written as Arial.
fw::String CQVRPDF_Font::DataTextForFile() { return "/Subtype /TrueType /FirstChar 30 /LastChar 255"; }

fw::String CQVRPDF_Font::WidthsTextFromFile(const fw::String& fontFile) {
  // The empty text returned here is no array, so a font given it stays incomplete.
  if (getFontTable(fontFile, "head").empty()) return {};
  std::array<int, 256> w = fw::FontTables::Widths(fontFile);
  std::string t = "[";
  for (int code = 30; code <= 255; ++code) {
    if (code > 30) t += ' ';
    t += PDF_Int(w[static_cast<std::size_t>(code)]);
  }
  t += " ]";
  return fw::String(t);
}

fw::String CQVRPDF_Font::DescriptorTextFromFile(const fw::String& fontFile) {
  fw::FontTables::Metrics m = fw::FontTables::FontMetrics(fontFile);
  if (!m.ok && m.unitsPerEm == 0) return {};
  // A cap height of 0 is replaced by the ascent, and the average width also serves as
  // /MissingWidth. The blank after each value is what PDF_KeyValueText stops at.
  std::string t = "/FontStretch /Normal /Ascent " + PDF_Int(m.ascent) + " /CapHeight " +
                  PDF_Int(m.capHeight ? m.capHeight : m.ascent) + " /Descent " + PDF_Int(m.descent) +
                  " /ItalicAngle " + PDF_FormatNumber(m.italicAngle) + " /StemV " + PDF_Int(m.stemV) +
                  " /MissingWidth " + PDF_Int(m.avgWidth) + " /FontWeight " + PDF_Int(m.weight) +
                  " /XHeight " + PDF_Int(m.xHeight) + " /FontBBox [" + PDF_Int(m.bbox[0]) + " " +
                  PDF_Int(m.bbox[1]) + " " + PDF_Int(m.bbox[2]) + " " + PDF_Int(m.bbox[3]) +
                  " ] /AvgWidth " + PDF_Int(m.avgWidth) + " /MaxWidth " + PDF_Int(m.maxWidth) + " /Leading " +
                  PDF_Int(m.lineGap) + " /FontFamily (" + PDF_EscapeString(m.familyName.Utf8()) + ")";
  return fw::String::FromBytes(t);
}
