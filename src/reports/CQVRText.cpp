/*
 * Lays out a text on one line or wrapped at blanks, measures it and draws it upright or turned.
 * Drawing and measuring share one path: RotateText_translate_Property_To_PropertyPx copies the
 * public properties into the ed* working fields, then Layout fits the font, cuts or wraps into
 * eaLines and sets Height. That order matters, since Layout both reads those fields and completes
 * them. Upright lines become shapes or go to the export filter as text, while turned ones are
 * painted into a picture first. Wrapping runs only while ebWraped is false, and text beyond the
 * box height is kept in esMissingText.
 */
#include "reports/CQVRText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "fw/Graphics.h"
#include "fw/Picture.h"
#include "fw/Text.h"
#include "reports/CQVRImage.h"
#include "reports/modPrintingGlobals.h"

namespace pg = modPrintingGlobals;

namespace {
// The largest font size the fitting starts from, so that it always ends.
constexpr std::int32_t kLargestFittedSize = 4096;
}  // namespace

CQVRText::CQVRText() : Font(fw::New<CQVRFont>()) {}

CQVRText::CQVRText(double left_mm, double top_mm, const fw::String& text, std::int32_t fontSize,
                   const fw::String& fontName)
    : Font(fw::New<CQVRFont>()) {
  Font->FontSize = fontSize;
  Font->FontName = fontName;
  SetLeft_MM(left_mm);
  SetTop_MM(top_mm);
  Text = text;
}

void CQVRText::SetRotateAngel(double r) {
  // The drawing code compares the angle with exactly these literals, so another value, 1.5708 for
  // instance, becomes 0 and the text stays upright.
  edRotateAngel = (r == 0 || r == 3.14 || r == -1.57 || r == 1.57) ? r : 0;
}

void CQVRText::SetFont_AutoSize(std::int32_t minSize) {
  ebAutoFontSize = minSize > 0;
  if (minSize > 0) eiMinFontSize = minSize;
  ebFontResized = false;
}

void CQVRText::SetFontSize(std::int32_t size) {
  Font->FontSize = size;
  // Forgets the size remembered from before a fit, so the next layout takes the new size as the
  // original one.
  eiDefaultFontSize = 0;
  ebFontResized = false;
}

void CQVRText::Font_Unfit() {
  if (ebFontResized && eiDefaultFontSize > 0) Font->FontSize = eiDefaultFontSize;
  eiDefaultFontSize = 0;
  ebFontResized = false;
}

double CQVRText::Width_MM() const { return pg::PixelToMM(Width_Pixel); }
void CQVRText::SetWidth_MM(double v) { Width_Pixel = pg::MMToPixel(v); }
double CQVRText::Width_Inch() const { return pg::PixelToInch(Width_Pixel); }
void CQVRText::SetWidth_Inch(double v) { Width_Pixel = pg::InchToPixel(v); }
double CQVRText::Height_MM() const { return pg::PixelToMM(Height_Pixel()); }
void CQVRText::SetHeight_MM(double v) { SetHeight_Pixel(pg::MMToPixel(v)); }
double CQVRText::Height_Inch() const { return pg::PixelToInch(Height_Pixel()); }
void CQVRText::SetHeight_Inch(double v) { SetHeight_Pixel(pg::InchToPixel(v)); }

double CQVRText::Left_DTP() const { return pg::PixelToPoint(Left_Pixel); }
void CQVRText::SetLeft_DTP(double v) { Left_Pixel = pg::PointToPixel(v); }
double CQVRText::Top_DTP() const { return pg::PixelToPoint(Top_Pixel); }
void CQVRText::SetTop_DTP(double v) { Top_Pixel = pg::PointToPixel(v); }

bool CQVRText::Text_IsToLong() const {
  if (Text.IsEmpty()) return false;
  // Once wrapped, the leftover text decides. Before that the text is measured on one line in a
  // copy of the font, at the smallest size fitting may reach or else at the size from before a
  // fit, so a font already shrunk does not change the answer. A width of 0 sets no limit.
  if (ebWraped) return !esMissingText.IsEmpty();
  if (Width_Pixel == 0) return false;
  CQVRFont f;
  f.FontName = Font->FontName;
  f.FontSize = Font->FontSize;
  f.Bold = Font->Bold;
  if (ebAutoFontSize && eiMinFontSize > 0)
    f.FontSize = eiMinFontSize;
  else if (eiDefaultFontSize > 0)
    f.FontSize = eiDefaultFontSize;
  return Width_Pixel * Factor() < pg::f_getStringWidth(Text, &f, false, false);
}

double CQVRText::TextHeight_Inch() { return pg::MMToInch(TextHeight_MM()); }
double CQVRText::TextWidth_MM() { return pg::PixelToMM(TextWidth_Pixel()); }
double CQVRText::TextWidth_Inch() { return pg::PixelToInch(TextWidth_Pixel()); }

fw::String CQVRText::Lines(int n) const {
  if (n < 1 || n > LinesCount()) return {};
  return eaLines[static_cast<std::size_t>(n - 1)];
}

namespace {
constexpr std::size_t kKeptMeasurements = 32;
}  // namespace

// Texts measured under equal keys share cached results, so a font property that changes the
// measured width has to be part of this key. The separator keeps a name ending in a digit apart
// from the size.
std::string CQVRText::MeasureKey() const {
  std::string k = Font->FontName.Utf8();
  k += '\x1f';
  k += std::to_string(pg::MeasuringSize(*Font, false));
  k += Font->Bold ? 'b' : '-';
  k += Font->Italic ? 'i' : '-';
  k += Font->Underline ? 'u' : '-';
  return k;
}

double CQVRText::W(const fw::String& s) const {
  if (s.IsEmpty() || !Font) return pg::f_getStringWidth(s, Font.get(), ebIsPrinting, false);
  std::string key = MeasureKey();
  key += ebIsPrinting ? 'p' : '-';
  key += '\x1f';
  key += s.Utf8();
  if (auto it = widths_.find(key); it != widths_.end()) return it->second;
  const double w = pg::f_getStringWidth(s, Font.get(), ebIsPrinting, false);
  if (widths_.size() >= kKeptMeasurements) widths_.clear();
  widths_.emplace(std::move(key), w);
  return w;
}

fw::String CQVRText::Cut(const fw::String& text, double width) const {
  if (!Font) return pg::f_getCuttingText(text, width, Font.get(), CuttingTextWithPoints);
  std::string key = MeasureKey();
  key += CuttingTextWithPoints ? '.' : '-';
  char w[32];
  // %a writes the double exactly, so widths that differ only in their last bit still get different
  // keys. The longest such text stays under 32 characters.
  std::snprintf(w, sizeof w, "%a", width);
  key += w;
  key += '\x1f';
  key += text.Utf8();
  if (auto it = cuts_.find(key); it != cuts_.end()) return it->second;
  fw::String cut = pg::f_getCuttingText(text, width, Font.get(), CuttingTextWithPoints);
  if (cuts_.size() >= kKeptMeasurements) cuts_.clear();
  cuts_.emplace(std::move(key), cut);
  return cut;
}

void CQVRText::RotateText_translate_Property_To_PropertyPx() {
  edLeft = Left_Pixel + pg::BorderLeft_Pixel();
  edTop = Top_Pixel + pg::BorderTop_Pixel();
  edWidth = Width_Pixel;
  edHeight = edHeight_Pixel;
  // A quarter-turned text runs along the box's height, so that is the length its lines are wrapped
  // or cut to.
  edWrapWidth = (edRotateAngel != 0 && edRotateAngel != 3.14) ? edHeight : Width_Pixel;
}

void CQVRText::getnextItemID(int& index) const {
  if (edRotateAngel == 1.57)
    --index;
  else
    ++index;
}

// Collects words in `pending` until they exceed the limit, then adds the words before the last one
// as a line. With a limit of 50 and 10 per character, "ab cd" (50) still fits and "ab cd ef" (80)
// does not, so "ab cd" is added and "ef" goes on. Lines are appended to eaLines without clearing
// it, which is why Layout calls this only while ebWraped is false.
void CQVRText::Text_WrapLine() {
  const double k = Factor();
  edLineHeight = Font->FontSize * k * LineSpace;
  const double heightLimit = edHeight * k;
  const double widthLimit = edWrapWidth * k;
  const fw::String text = fw::ReplaceLineEndings(Text, fw::EndOfLine);
  if (text.IsEmpty()) return;
  const int paragraphCount = fw::CountFields(text, fw::EndOfLine);
  const bool heightChecked = edRotateAngel == 0 && edHeight > 0;
  const double ascent = heightChecked ? pg::f_getTextAscent(Font.get(), false) : 0;
  auto width = [&](const fw::String& s) { return pg::f_getStringWidth(s, Font.get(), true, false); };
  // Adds a line and tells whether the box is full now.
  auto add = [&](const fw::String& line) {
    eaLines.push_back(line);
    // Full means that the next line's ascent no longer fits. With a limit of 50, lines of 12 and
    // an ascent of 10, three lines give 46 and wrapping goes on; four give 58 and it stops, with
    // the fourth line kept.
    return heightChecked && heightLimit < static_cast<double>(eaLines.size()) * edLineHeight + ascent;
  };
  for (int p = 1; p <= paragraphCount; ++p) {
    const fw::String paragraph = fw::NthField(text, fw::EndOfLine, p);
    const int n = paragraph.IsEmpty() ? 0 : fw::CountFields(paragraph, " ");
    fw::String pending;
    bool stopped = false;
    // The extra round at n + 1 adds an empty field that flushes the last words. For an empty
    // paragraph it is the only round and gives one empty line.
    for (int j = 1; j <= n + 1 && !stopped; ++j) {
      const int L = fw::Len(pending);
      const fw::String field = j <= n ? fw::NthField(paragraph, " ", j) : fw::String();
      pending = j > 1 ? pending + " " + field : field;
      const double w = width(pending);
      if (w > widthLimit && fw::InStr(pending, " ") > 0) {
        const fw::String finished = fw::Left(pending, L);
        pending = fw::ReplaceAll(field, "^", "");
        // A word wider than the limit stays whole on its own line. The branch below may have added
        // it in the round before, so the comparison with the last line keeps it from appearing
        // twice.
        if (eaLines.empty() || !(eaLines.back() == finished)) stopped = add(fw::RTrim(finished));
      } else if (w > widthLimit) {
        pending = fw::Trim(pending);
        if (!eaLines.empty() && !(eaLines.back() == pending)) stopped = add(pending);
      } else if (j == n + 1) {
        const fw::String line = fw::RTrim(pending);
        pending = fw::String();
        stopped = add(line);
      }
    }
    // What did not fit is the rest of this paragraph and the later paragraphs, joined by line ends
    // again. `pending` may not be found in the paragraph once carets were removed from it, and is
    // then kept as it stands.
    if (stopped) {
      if (!pending.IsEmpty()) {
        const int at = fw::InStr(paragraph, pending);
        esMissingText = at > 0 ? fw::Mid(paragraph, at) : pending;
      }
      for (int q = p + 1; q <= paragraphCount; ++q) {
        const fw::String rest = fw::NthField(text, fw::EndOfLine, q);
        esMissingText = esMissingText.IsEmpty() ? rest : esMissingText + fw::EndOfLine + rest;
      }
      return;
    }
  }
}

void CQVRText::getSuitableFontSize(const fw::String& text) {
  if (eiDefaultFontSize == 0) eiDefaultFontSize = Font->FontSize;
  const double limit = edWidth * Factor();
  // Steps down one size at a time and stops at the first that fits; if none does, the font ends at
  // eiMinFontSize. With sizes 14, 13 and 12 measuring 120, 111 and 103 against a limit of 105, it
  // ends at 12.
  for (std::int32_t s = std::min(Font->FontSize, kLargestFittedSize); s >= eiMinFontSize; --s) {
    Font->FontSize = s;
    if (pg::f_getStringWidth(text, Font.get(), false, false) < limit) break;
  }
}

double CQVRText::Layout() {
  const double k = Factor();
  if (eiDefaultFontSize == 0) eiDefaultFontSize = Font->FontSize;
  if (edWidth == 0 && !(Align == "left")) Align = "left";
  if (WrapLines) {
    const double freeWidth = pg::PageWidth_Pixel() - pg::BorderRight_Pixel() - edLeft;
    // Lines wrapped earlier are kept; only the widths, just reset from the properties, are filled
    // in again.
    if (ebWraped) {
      if (edWidth != 0)
        edWrapWidth = edWidth;
      else
        edWrapWidth = edWidth = freeWidth;
    } else {
      if (edWrapWidth != 0) {
        if (edWidth == 0) edWidth = edWrapWidth;
      } else if (edWidth != 0) {
        edWrapWidth = edWidth;
      } else {
        edWrapWidth = edWidth = freeWidth;
      }
      Text_WrapLine();
      ebWraped = true;
    }
  } else {
    eaLines.clear();
    const fw::String t = fw::ReplaceLineEndings(Text, " ");
    if (edWidth == 0) {
      eaLines.push_back(t);
    } else {
      // Fitting is not repeated until ebFontResized is cleared. It has to come before the cut,
      // which depends on the final font size.
      if (ebAutoFontSize && !ebFontResized) {
        getSuitableFontSize(t);
        ebFontResized = true;
      }
      eaLines.push_back(Cut(t, edWrapWidth * k));
    }
  }
  edLineHeight = Font->FontSize * k * LineSpace;
  const double n = std::max<std::size_t>(eaLines.size(), 1);
  double B = 0, heightPx = 0;
  if (!QuarterTurn()) {
    B = edHeight_Pixel != 0 ? edHeight_Pixel * k : edLineHeight * n;
    if (edWidth == 0) edWidth = W(Text) / k;
    heightPx = B / k;
  } else {
    // For a quarter turn the roles swap: the lines stack across the width, and the length of the
    // text gives the height.
    if (edWidth == 0) edWidth = edLineHeight * n;
    heightPx = WrapLines ? edWidth : (edHeight != 0 ? edHeight : (W(Text) + W(" ") / 2) / k);
  }
  // The divisor is 72 / 25.4, the pixels per millimetre at 72 dpi. The result is rounded to
  // hundredths: 100 pixels become 35.28 mm.
  Height = std::round(heightPx / 2.8346456692913 * 100) / 100;
  return B;
}

void CQVRText::calculateHeight() {
  try {
    RotateText_translate_Property_To_PropertyPx();
    const bool wrapped = ebWraped;
    const std::vector<fw::String> keep = eaLines;
    Layout();
    if (wrapped && WrapLines) eaLines = keep;
  } catch (...) {
    ReportFailure("CQVRText.calculateHeight");
  }
}

double CQVRText::TextHeight_MM() {
  if (Height == 0) calculateHeight();
  return Height;
}
double CQVRText::TextHeight_Pixel() { return pg::MMToPixel(TextHeight_MM()); }

fw::String CQVRText::Text_Cutted() {
  if (WrapLines) return {};
  if (eaLines.empty()) calculateHeight();
  // Returns the part that is shown, not the part cut off, and nothing when the line equals Text.
  if (eaLines.empty() || eaLines[0].Exact(Text)) return {};
  return eaLines[0];
}

fw::String CQVRText::Text_Missing() {
  if (!WrapLines) return {};
  if (!ebWraped) calculateHeight();
  return esMissingText;
}

void CQVRText::Event_drawSelf() {
  try {
    RotateText_translate_Property_To_PropertyPx();
    std::optional<pg::ResolutionScope> at288;
    if (ebExporting) {
      eoCurFilter->onData(this, edLeft, edTop);
      // Turned text is exported as a picture, hence the finer resolution. The scope opens before
      // Layout so that measuring and painting use the same scale.
      if (edRotateAngel != 0) at288.emplace(288);
    }
    const double B = Layout();
    if (ebExporting) eoCurFilter->onData(this, edLeft, edTop);
    const double k = Factor();
    const int L = static_cast<int>(eaLines.size()) - 1;
    auto makeShape = [&](const fw::String& line) {
      auto s = fw::New<fw::StringShape>();
      s->SetBold(Font->Bold);
      s->SetItalic(Font->Italic);
      s->SetUnderline(Font->Underline);
      s->SetTextFont(Font->FontName);
      s->SetTextSize(Font->FontSize * k);
      s->SetFillColor(pg::AdjustBrightness(Font->FontColor, BrightNess, true));
      s->SetText(line);
      return s;
    };
    if (edRotateAngel == 0) {
      for (int i = 0; i <= L; ++i) {
        const fw::String& line = eaLines[static_cast<std::size_t>(i)];
        auto s = makeShape(line);
        s->SetY(edTop * k + FontSize_Used() * k + i * edLineHeight);
        const double w = W(line);
        // A shape is placed by its centre, while the filter gets the line's left edge in x. With
        // edLeft 50, edWidth 200, w = 80 and k = 1, centring gives 150 and 110, right alignment
        // 210 and 170.
        double x = 0;
        if (Align == "left") {
          s->SetX(edLeft * k + w / 2);
          x = edLeft * k;
        } else if (Align == "center") {
          s->SetX((edLeft + edWidth / 2) * k);
          x = (edLeft + edWidth / 2) * k - w / 2;
        } else if (Align == "right") {
          s->SetX((edLeft + edWidth) * k - w / 2);
          x = (edLeft + edWidth) * k - w;
        }
        if (ebExporting)
          eoCurFilter->onText(this, line, x, s->Y(), Font.get(), 0);
        else
          Append(s);
      }
    } else {
      const double A = pg::f_getTextAscent(Font.get(), false);
      fw::Ref<fw::Picture> pic;
      if (edRotateAngel == 3.14) {
        pic = fw::New<fw::Picture>(std::max(1, static_cast<int>(W(Text))), std::max(1, static_cast<int>(B)), 32);
        for (int i = 0; i <= L; ++i) {
          const fw::String& line = eaLines[static_cast<std::size_t>(i)];
          auto s = makeShape(line);
          const double w = W(line);
          if (Align == "left")
            s->SetX(w / 2);
          else if (Align == "center")
            s->SetX(pic->Width() / 2.0);
          else if (Align == "right")
            s->SetX(pic->Width() - w / 2);
          s->SetY(A / 3 + std::abs(i - L) * edLineHeight);
          s->SetRotation(3.14);
          pic->Graphics()->DrawObject(s, 0, 0);
        }
      } else {
        const double n = std::max<std::size_t>(eaLines.size(), 1);
        const double ph = edHeight != 0 ? edHeight * k : (WrapLines ? edWidth * k : W(Text) + A);
        pic = fw::New<fw::Picture>(std::max(1, static_cast<int>(edLineHeight * n + 8 * n)),
                                   std::max(1, static_cast<int>(ph)), 32);
        edHeight = pic->Height() / k;
        if (!eaLines.empty()) {
          int i = edRotateAngel == 1.57 ? L : 0;
          // Counting the visits ends the loop in either direction. After the last line i is -1 or
          // one past the end and is not used as an index again.
          for (std::size_t visited = 0; visited < eaLines.size(); ++visited, getnextItemID(i)) {
            const fw::String& line = eaLines[static_cast<std::size_t>(i)];
            auto s = makeShape(line);
            const double w = W(line);
            // At the bottom the centre lies half the text's length above the edge, with room for
            // half a blank: for a height of 200, w = 80 and a blank of 4 that is 200 - 41 = 159.
            if (VerticalAlign == "bottom")
              s->SetY(edHeight * k - (w + W(" ") / 2) / 2);
            else
              s->SetY(w / 2);
            if (edRotateAngel == 1.57)
              s->SetX(std::abs(i - L) * edLineHeight);
            else
              s->SetX(pg::f_getStringHeight(line, Font.get(), false, false) / 2 + A / 3 + i * edLineHeight);
            s->SetRotation(edRotateAngel);
            pic->Graphics()->DrawObject(s, 0, 0);
          }
        }
      }
      auto shape = fw::New<fw::PixmapShape>(pic);
      const double w = pic->Width(), h = pic->Height();
      shape->SetY(edTop * k + h / 2);
      const double y = Top_Pixel;
      // The shape's position is scaled and includes the page borders; x and y for the exported
      // image are neither, so the picture's width is divided by k.
      double x = 0;
      if (Align == "left") {
        shape->SetX(edLeft * k + w / 2);
        x = Left_Pixel;
      } else if (Align == "center") {
        shape->SetX((edLeft + edWidth / 2) * k);
        x = Left_Pixel + edWidth / 2 - (w / k) / 2;
      } else if (Align == "right") {
        shape->SetX((edLeft + edWidth) * k - w / 2);
        x = Left_Pixel + edWidth - w / k;
      }
      if (ebExporting) {
        auto image = fw::New<CQVRImage>();
        image->Left_Pixel = x;
        image->Top_Pixel = y;
        image->Picture = pic;
        image->ScaleFactor = 7200.0 / pg::Resolution_DPI();
        image->ExportTo(eoCurFilter);
      } else {
        Append(shape);
      }
    }
    // Ends the 288 dpi scope first, so drawSelf_Text runs at the resolution that was in force
    // before.
    at288.reset();
    drawSelf_Text();
  } catch (...) {
    ReportFailure("CQVRText.drawSelf");
  }
}

// The hit box of a text: a box height set by the user counts as the text's
// height, else the laid-out height; a text turned by a quarter turn with a
// width lies along its box's height.
bool CQVRText::InCoordinates(double x, double y) {
  const double L = Left_Pixel + pg::BorderLeft_Pixel(), T = Top_Pixel + pg::BorderTop_Pixel();
  auto height = [&] { return edHeight_Pixel != 0 ? edHeight_Pixel : TextHeight_Pixel(); };
  if (QuarterTurn() && Width_Pixel != 0) {
    if (!(x >= L && x <= L + height())) return false;
    return y >= T && y <= T + (edWidth != 0 ? edWidth : Width_Pixel);
  }
  if (Width_Pixel != 0 && edWidth == 0) edWidth = Width_Pixel;
  if (!(x >= L && x <= L + edWidth)) return false;
  return y >= T && y <= T + height();
}

bool CQVRText::InResizeCoordinates(double x, double y, std::int32_t& handle) {
  const double L = Left_Pixel + pg::BorderLeft_Pixel(), T = Top_Pixel + pg::BorderTop_Pixel();
  const double h = edHeight_Pixel != 0 ? edHeight_Pixel : TextHeight_Pixel();
  double cx = 0, cy = 0;
  if (QuarterTurn() && Width_Pixel != 0) {
    cx = L + h;
    cy = T + (edWidth != 0 ? edWidth : Width_Pixel);
  } else {
    if (Width_Pixel != 0 && edWidth == 0) edWidth = Width_Pixel;
    cx = L + edWidth;
    cy = T + h;
  }
  // The grip is the lower right corner with 2 pixels of tolerance: around (100, 50) it takes x
  // from 98 to 102 and y from 48 to 52. Elsewhere `handle` is left as it was.
  if (x >= cx - 2 && x <= cx + 2 && y >= cy - 2 && y <= cy + 2) {
    handle = 4;
    return true;
  }
  return false;
}
