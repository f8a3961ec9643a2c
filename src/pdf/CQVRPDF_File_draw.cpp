// The drawing interface of CQVRPDF_File: shapes, pictures, text and fonts.
#include <string>
#include <vector>

#include "fw/Graphics.h"
#include "fw/Text.h"
#include "pdf/CQVRPDF_Catalog.h"
#include "pdf/CQVRPDF_File.h"
#include "pdf/CQVRPDF_Page.h"

// ---- shapes ------------------------------------------------------------------

void CQVRPDF_File::drawLine(float x1, float y1, float x2, float y2) {
  // Callers count y down from the top edge while PDF counts it up from the bottom, so each y is
  // turned over: with a height of 800, y 100 becomes 700.
  const float H = eiHeight;
  Page().addLine(x1, H - y1, x2, H - y2, PenWidth, ForeColor);
}

namespace {
// Lower-left y of a top-left box, in single precision step by step.
float BoxY(float H, float y, float height) {
  // With H 800, y 100 and height 50, t is 700, the box's top edge on the page, and the result 650
  // is its lower edge.
  float t = H - y;
  return t - height;
}
}  // namespace

void CQVRPDF_File::drawRect(float x, float y, float w, float h) {
  Page().addRect(x, BoxY(eiHeight, y, h), w, h, PenWidth, ForeColor);
}

void CQVRPDF_File::fillRect(float x, float y, float w, float h) {
  Page().addFilledRect(x, BoxY(eiHeight, y, h), w, h, PenWidth, ForeColor, FillColor);
}

void CQVRPDF_File::drawOval(float x, float y, float w, float h) {
  Page().addOval(x, BoxY(eiHeight, y, h), w, h, PenWidth, ForeColor);
}

void CQVRPDF_File::fillOval(float x, float y, float w, float h) {
  Page().addFilledOval(x, BoxY(eiHeight, y, h), w, h, PenWidth, ForeColor, FillColor);
}

void CQVRPDF_File::drawRoundRect(float x, float y, float w, float h, float aw, float ah) {
  Page().addRoundRect(x, BoxY(eiHeight, y, h), w, h, aw, ah, PenWidth, ForeColor);
}

void CQVRPDF_File::fillRoundRect(float x, float y, float w, float h, float aw, float ah) {
  Page().addFilledRoundRect(x, BoxY(eiHeight, y, h), w, h, aw, ah, PenWidth, ForeColor, FillColor);
}

// Works on a list counted from 1: element 0 is unused, x values sit at odd places and y values at
// even ones, so {0, 10, 20, 30, 40} has only 20 and 40 turned over. The change is made in the
// caller's own vector, and a second pass over the same points would turn them back.
void CQVRPDF_File::convertCoordinates(std::vector<float>& points) {
  try {
    // An empty vector gets 0 because size() - 1 would wrap round to a huge unsigned number and the
    // loop would index past the end.
    const std::size_t ubound = points.empty() ? 0 : points.size() - 1;
    for (std::size_t i = 2; i <= ubound; i += 2) points[i] = eiHeight - points[i];
  } catch (const std::exception&) {
    Report("convertCoordinates");
  }
}

void CQVRPDF_File::drawPolygon(std::vector<float>& points) {
  convertCoordinates(points);
  Page().addPolygon(points, PenWidth, ForeColor);
}

void CQVRPDF_File::fillPolygon(std::vector<float>& points) {
  convertCoordinates(points);
  Page().addFilledPolygon(points, PenWidth, ForeColor, FillColor);
}

// ---- pictures ----------------------------------------------------------------

void CQVRPDF_File::drawPicture(const fw::Ref<fw::Picture>& picture, float x, float y) {
  // A null picture counts as 0 by 0, so it reaches the full overload as an empty part instead of
  // being dereferenced here.
  const int w = picture ? picture->Width() : 0, h = picture ? picture->Height() : 0;
  drawPicture(picture, x, y, static_cast<float>(w), static_cast<float>(h), 0, 0, w, h);
}

void CQVRPDF_File::drawPicture(const fw::Ref<fw::Picture>& picture, float x, float y, float width,
                               float height) {
  const int w = picture ? picture->Width() : 0, h = picture ? picture->Height() : 0;
  drawPicture(picture, x, y, width, height, 0, 0, w, h);
}

void CQVRPDF_File::drawPicture(const fw::Ref<fw::Picture>& picture, float x, float y, float width,
                               float height, int sourceLeft, int sourceTop, int sourceWidth,
                               int sourceHeight) {
  CQVRPDF_Page_Object& page = Page();
  std::string name = Catalog().getImageReferenceName(picture, sourceLeft, sourceTop, sourceWidth,
                                                     sourceHeight, *this, page.parent);
  // An empty part has no image: nothing is painted.
  if (name.empty()) return;
  float t = eiHeight - y;
  page.addImage(name, x, t - height, width, height);
}

// Nothing is converted here: coordinates inside the text must already count y from the bottom of
// the page.
void CQVRPDF_File::drawRawPDFData(const fw::String& text) { Page().addRawData(text.Utf8()); }

// ---- text --------------------------------------------------------------------

std::string CQVRPDF_File::FontReference() {
  CQVRPDF_Page_Object& page = Page();
  // Family, bold and italic pick the font; size and colour do not, and go along with each addText
  // call.
  return Catalog().getFontReferenceName(TextFont, Bold, Italic, *this, page.parent);
}

// With familyStyle a name such as "Foo-bold" is split at the dash, and the style words add to
// Bold, Italic and Underline but cannot turn them off. Without it TextFont is used whole. The same
// surface comes back each time, so a reference from an earlier call sees the newer settings.
fw::Graphics& CQVRPDF_File::Measuring(bool familyStyle) {
  // One scratch surface per document; its whole text state is set anew on
  // every use, so measuring never depends on a call before.
  if (!measure_) measure_ = fw::New<fw::Picture>(10, 10, 32);
  fw::Graphics& g = *measure_->Graphics();
  if (familyStyle) {
    fw::String family = fw::NthField(TextFont, "-", 1);
    if (fw::CountFields(TextFont, "-") < 2) family = TextFont;
    fw::String style = fw::CountFields(TextFont, "-") >= 2 ? fw::NthField(TextFont, "-", 2) : fw::String();
    g.SetTextFont(family);
    g.SetTextSize(TextSize);
    g.SetBold(Bold || fw::InStr(style, "bold") > 0);
    g.SetItalic(Italic || fw::InStr(style, "italic") > 0);
    g.SetUnderline(Underline || fw::InStr(style, "underline") > 0);
  } else {
    g.SetTextFont(TextFont);
    g.SetTextSize(TextSize);
    g.SetBold(Bold);
    g.SetItalic(Italic);
    g.SetUnderline(Underline);
  }
  return g;
}

float CQVRPDF_File::stringWidth(const fw::String& text) {
  return static_cast<float>(Measuring(true).StringWidth(text));
}

float CQVRPDF_File::textAscent() { return static_cast<float>(Measuring(true).TextAscent()); }

float CQVRPDF_File::textHeight() { return static_cast<float>(Measuring(true).TextHeight()); }

namespace {
// Fields of text at `sep`; an empty text has none, empty fields stay.
std::vector<std::string> Fields(const std::string& text, char sep) {
  // Splitting "a  b" at a blank gives "a", "" and "b", and a separator at the end gives a last
  // empty field.
  std::vector<std::string> out;
  if (text.empty()) return out;
  std::size_t start = 0;
  for (;;) {
    std::size_t p = text.find(sep, start);
    out.push_back(text.substr(start, p == std::string::npos ? std::string::npos : p - start));
    if (p == std::string::npos) break;
    start = p + 1;
  }
  return out;
}
}  // namespace

void CQVRPDF_File::drawString(const fw::String& text, float x, float y, double angle) {
  const std::string font = FontReference();
  // The given y is the baseline of the first line. With a height of 800, y 100 and a line height
  // of 12, the lines stand at 700, 688 and 676.
  float baseline = eiHeight - y;
  const std::vector<std::string> lines = Fields(text.Utf8(), '\r');
  for (std::size_t i = 0; i < lines.size(); ++i) {
    Page().addText(fw::String::FromBytes(lines[i]), x, baseline, font, TextSize, ForeColor, angle);
    // The line height only places a next line.
    if (i + 1 < lines.size()) baseline = baseline - textHeight();
  }
}

void CQVRPDF_File::drawString(const fw::String& text, float x, float y, float width, double angle) {
  float height = 0;
  drawString(text, x, y, width, height, angle);
}

void CQVRPDF_File::drawString(const fw::String& text, float x, float y, float width, float& height,
                              double angle) {
  const std::string font = FontReference();
  const float top = eiHeight - y;
  float baseline = top;
  // Hides the member drawLine inside this function. It captures baseline by reference and leaves
  // it one line lower, ready for the next line.
  auto drawLine = [&](const std::string& line) {
    Page().addText(fw::String::FromBytes(line), x, baseline, font, TextSize, ForeColor, angle);
    float lh = textHeight();
    baseline = baseline - lh;
  };
  for (const std::string& paragraph : Fields(text.Utf8(), '\r')) {
    std::vector<std::string> words = Fields(paragraph, ' ');
    std::size_t next = 0;
    bool drewAny = false;
    while (next < words.size()) {
      std::string line;
      // Fetched anew for every line because drawLine calls textHeight, which puts the same surface
      // into its familyStyle state; a reference kept from before the loop would measure the next
      // line with those settings.
      fw::Graphics& g = Measuring(false);
      while (next < words.size()) {
        const std::string& w = words[next];
        // The fit test counts the blank before the word and is strict.
        if (g.StringWidth(fw::String::FromBytes(line + " " + w)) >= width) break;
        // An empty field at the start leaves line empty, which drops leading blanks; between words
        // it keeps the doubled blank.
        line = line.empty() ? w : line + " " + w;
        ++next;
      }
      // A first word that does not fit is taken anyway and may run past width. Without this step
      // next would not move and the outer loop would never end.
      if (line.empty() && next < words.size()) line = words[next++];
      // Blanks left over after a break make no line of their own.
      if (line.empty()) continue;
      drawLine(line);
      drewAny = true;
    }
    // A paragraph without any word keeps its place as an empty line.
    if (!drewAny) drawLine(std::string());
  }
  // drawLine has stepped once beyond the last line, so that step is taken back. Three lines of 12
  // starting at 700 leave baseline at 664, last at 676 and height at 24; a single line gives 0.
  float last = baseline + textHeight();
  height = top - last;
}

// ---- font setters ------------------------------------------------------------

void CQVRPDF_File::setFontDescriptor(const fw::String& fontName, const fw::String& text) {
  // The file's Bold and Italic choose which variant of the family gets the text, so they must be
  // set before this call. The same holds for the other font setters, and for TextFont in the forms
  // without a font name.
  Catalog().setFontDescriptor(fontName, text, Bold, Italic, *this, Page().parent);
}
void CQVRPDF_File::setFontWidths(const fw::String& fontName, const fw::String& text) {
  Catalog().setFontWidths(fontName, text, Bold, Italic, *this, Page().parent);
}
void CQVRPDF_File::setFontData(const fw::String& fontName, const fw::String& text) {
  Catalog().setFontData(fontName, text, Bold, Italic, *this, Page().parent);
}
void CQVRPDF_File::setFontData(const fw::String& text) { setFontData(TextFont, text); }
void CQVRPDF_File::setFontDescriptor(const fw::String& text) { setFontDescriptor(TextFont, text); }
void CQVRPDF_File::setFontWidths(const fw::String& text) { setFontWidths(TextFont, text); }
void CQVRPDF_File::setFontFile(const fw::String& path) { setFontFile(TextFont, path); }
void CQVRPDF_File::setFontFile(const fw::String& fontName, const fw::String& path) {
  Catalog().setFontFile(fontName, path, Bold, Italic, *this, Page().parent);
}
