/*
 * Turns RTF into styled text, breaks it into lines of segments that keep their style runs, and
 * draws those lines. Text_Wrap fills esWrappedText and eiAlignments in step, CalculateLineHeights
 * derives edLineHeight from the lines, and Event_drawSelf runs whichever of the two is lacking
 * before it draws. The height getters start the same chain on demand unless a fixed height is set.
 * The working position and width are copied from the public properties before each wrap or draw.
 * For the PDF filter the lines are painted into a picture instead of being appended as shapes.
 */
#include "reports/CQVRRtf.h"

#include <algorithm>
#include <optional>

#include "fw/Graphics.h"
#include "fw/Picture.h"
#include "fw/StyledText.h"
#include "fw/Text.h"
#include "reports/CQVRImage.h"
#include "reports/CQVRPDF_ExportFilter.h"
#include "reports/StyledTextRtf.h"
#include "reports/modPrintingGlobals.h"

namespace pg = modPrintingGlobals;

namespace {

// Splits at every occurrence of `sep`; n separators give n + 1 parts.
std::vector<fw::String> SplitAll(const fw::String& text, const fw::String& sep) {
  // `sep` must not be empty: the search would match at `start` without ever moving on. An empty
  // text gives one empty part.
  std::vector<fw::String> out;
  const std::string t = text.Utf8(), s = sep.Utf8();
  std::size_t start = 0;
  for (;;) {
    const std::size_t at = t.find(s, start);
    if (at == std::string::npos) {
      out.emplace_back(t.substr(start));
      return out;
    }
    out.emplace_back(t.substr(start, at - start));
    start = at + s.size();
  }
}

bool IsBlank(const fw::String& s) { return fw::Trim(s).IsEmpty(); }

// 1-based position of `find` in `s` at or after `start` (from the start when
// below 1); 0 when absent or empty.
int Find(const fw::String& s, const fw::String& find, int start) {
  if (find.IsEmpty()) return 0;
  return fw::InStr(std::max(start, 1), s, find);
}

void Shift(fw::Group2D& group, double x, double y) {
  group.SetX(x);
  group.SetY(y);
  for (const auto& item : group.Items()) {
    item->SetX(item->X() + x);
    item->SetY(item->Y() + y);
  }
}

fw::String DoubleParagraphs(const fw::String& rtf) { return fw::ReplaceAllExact(rtf, "\\par\\par", "\\par  \\par"); }

}  // namespace

CQVRRtf::CQVRRtf(const fw::String& rtf) : esText(std::make_shared<fw::StyledText>()) {
  StyledTextFromRtf(*esText, DoubleParagraphs(rtf));
}

CQVRRtf::CQVRRtf() : esText(std::make_shared<fw::StyledText>()) {}

CQVRRtf::CQVRRtf(double left_mm, double top_mm, const fw::String& rtf) : CQVRRtf(rtf) {
  SetLeft_MM(left_mm);
  SetTop_MM(top_mm);
}

CQVRRtf::~CQVRRtf() = default;

fw::String CQVRRtf::Text() const { return esText->Text(); }
fw::String CQVRRtf::RTFData() const { return RtfFromStyledText(*esText); }

double CQVRRtf::Width_MM() const { return pg::PixelToMM(Width_Pixel); }
void CQVRRtf::SetWidth_MM(double v) { Width_Pixel = pg::MMToPixel(v); }
double CQVRRtf::Width_Inch() const { return pg::PixelToInch(Width_Pixel); }
void CQVRRtf::SetWidth_Inch(double v) { Width_Pixel = pg::InchToPixel(v); }

double CQVRRtf::edHeight() const {
  // A fixed height wins over the measured one. Otherwise two lines of 12 give 26, and the 2 spare
  // pixels leave the last line room in the cut-off test of Event_drawSelf. Zero means not measured
  // yet, or no lines.
  if (edHeightRequirement > 0) return edHeightRequirement;
  double sum = 0;
  for (double h : edLineHeight) sum += h;
  return sum > 0 ? sum + 2 : 0;
}

double CQVRRtf::Height_Pixel() {
  if (edHeight() == 0) CalculateLineHeights();
  return edHeight();
}
void CQVRRtf::SetHeight_Pixel(double v) { edHeightRequirement = v; }
double CQVRRtf::Height_MM() { return pg::PixelToMM(Height_Pixel()); }
void CQVRRtf::SetHeight_MM(double v) { SetHeight_Pixel(pg::MMToPixel(v)); }
double CQVRRtf::Height_Inch() { return pg::PixelToInch(Height_Pixel()); }
void CQVRRtf::SetHeight_Inch(double v) { SetHeight_Pixel(pg::InchToPixel(v)); }

double CQVRRtf::Text_WidthPixel() {
  if (edWidth == 0) Text_Wrap();
  return edWidth;
}

void CQVRRtf::rtf_translate_Property_To_PropertyPx() {
  edLeft = Left_Pixel + pg::BorderLeft_Pixel();
  edTop = Top_Pixel + pg::BorderTop_Pixel();
  edWidth = Width_Pixel;
}

void CQVRRtf::Text_Wrap() {
  rtf_translate_Property_To_PropertyPx();
  if (edWidth == 0) edWidth = pg::PageWidth_Pixel() - pg::BorderRight_Pixel() - edLeft;
  esWrappedText.clear();
  eiAlignments.clear();
  // Set before the early return, so an empty text counts as wrapped and CalculateLineHeights does
  // not wrap it again.
  wrapped_ = true;
  const fw::String F = esText->Text();
  const int runCount = esText->StyleRunCount();
  if (F.IsEmpty() || runCount == 0) return;
  const fw::Ref<fw::StyleRun> lastRun = esText->StyleRun(runCount - 1);
  const std::vector<fw::String> paragraphs = SplitAll(F, fw::EndOfLine);

  // Which pieces of which runs make each paragraph.
  std::vector<Line> pieces;
  // p is the 0-based position reached in the whole text, c the 1-based position reached in the
  // current paragraph. Find counts from 1, hence the - 1 below.
  int p = 0;
  fw::String q;
  for (const fw::String& P : paragraphs) {
    Line map;
    if (!P.IsEmpty()) p = Find(F, P, p) - 1;
    int c = 1;
    if (IsBlank(P)) {
      map.push_back({" ", lastRun});
      pieces.push_back(std::move(map));
      continue;
    }
    bool whole = false;
    for (int r = 0; r < runCount && !whole; ++r) {
      const fw::Ref<fw::StyleRun> run = esText->StyleRun(r);
      const fw::TextRange range = esText->StyleRunRange(r);
      const int s = range.StartPos, e = range.EndPos();
      for (const fw::String& Q : SplitAll(run->Text(), fw::EndOfLine)) {
        q = Q;
        const int lenQ = fw::Len(Q);
        if (!IsBlank(Q)) {
          const int y = Find(P, Q, 1);
          // A part belongs to this paragraph when it is found no later than the next unfilled
          // position and ends within its run. For "ab cd" at p = 0 with the runs "ab " (end 3) and
          // "cd" (end 5), the first is found at 1 and moves p to 3 and c to 4; the second is found
          // at 4 and ends at 5.
          if (y >= 1 && p + lenQ <= e && y <= c) {
            map.push_back({Q, run});
            p += lenQ;
            c += lenQ;
            if (Q == P) {
              whole = true;
              break;
            }
          }
        } else {
          const int x = Find(F, P, 1);
          if (x <= s && e <= x + fw::Len(P) && p == s) {
            map.push_back({Q, run});
            p = e;
            c += lenQ;
          }
        }
      }
    }
    // If no run part matched, the paragraph keeps its text in the last run's style instead of
    // vanishing.
    if (map.empty()) map.push_back({P, lastRun});
    pieces.push_back(std::move(map));
    p = Find(F, q, 1) + fw::Len(q);
  }

  // Lines.
  auto font = fw::New<CQVRFont>();
  auto width = [&](const fw::String& s) { return pg::f_getStringWidth(s, font.get(), false, true); };
  for (std::size_t k = 0; k < pieces.size(); ++k) {
    const int a = static_cast<int>(k) < esText->ParagraphCount() ? esText->ParagraphAlignment(static_cast<int>(k)) : 1;
    font = fw::New<CQVRFont>();
    Line L;
    double u = 0;
    fw::String g;
    // Stores a line together with its alignment, so both tables keep the same length. L has been
    // moved from and must be reset before the next segment goes in.
    auto close = [&] {
      esWrappedText.push_back(std::move(L));
      eiAlignments.push_back(a);
      L = Line();
    };
    for (const Segment& piece : pieces[k]) {
      font->AssignStyle(piece.run.get());
      const double w = width(piece.text);
      if (u + w <= edWidth) {
        L.push_back(piece);
        u += w;
        continue;
      }
      g = fw::String();
      const std::vector<fw::String> fields = SplitAll(piece.text, " ");
      for (std::size_t m = 0; m < fields.size(); ++m) {
        const fw::String sep = m == 0 ? "" : " ";
        // Takes words while they fit beside what the line already holds. With edWidth 100, u = 60
        // and "ab cd" measuring 30 for "ab" and 65 in full, "ab" ends this line at 90 and "cd"
        // starts the next. A word is not split, even when it is wider than edWidth.
        if (u + width(g + sep + fields[m]) <= edWidth) {
          g = g + sep + fields[m];
        } else {
          L.push_back({g, piece.run});
          close();
          u = 0;
          g = fields[m];
        }
      }
      if (!g.IsEmpty()) {
        L.push_back({g, piece.run});
        u += width(g);
      }
    }
    close();
  }
}

void CQVRRtf::CalculateLineHeights() {
  if (!wrapped_) Text_Wrap();
  for (const Line& line : esWrappedText) {
    double h = 0;
    for (const Segment& s : line) h = std::max(h, pg::TextHeight(s.run.get()));
    edLineHeight.push_back(h);
  }
}

void CQVRRtf::Event_drawSelf() {
  auto font = fw::New<CQVRFont>();
  rtf_translate_Property_To_PropertyPx();
  if (edWidth == 0) edWidth = pg::PageWidth_Pixel() - pg::BorderRight_Pixel() - edLeft;
  if (!wrapped_ || esWrappedText.empty()) {
    CalculateLineHeights();
    Text_Wrap();
  }
  if (esWrappedText.size() != edLineHeight.size()) CalculateLineHeights();
  // Declared outside the branch so that 288 dpi stays in force until the picture has been handed
  // to the filter at the end.
  std::optional<pg::ResolutionScope> at288;
  fw::Ref<fw::Picture> pic;
  if (ebExporting) {
    eoCurFilter->onData(this, edLeft, edTop);
    if (dynamic_cast<CQVRPDF_ExportFilter*>(eoCurFilter)) {
      at288.emplace(288);
      const double k = Factor();
      pic = fw::New<fw::Picture>(std::max(1, static_cast<int>((edWidth + 3) * k)),
                                 std::max(1, static_cast<int>((edHeight() + 3) * k)), 32);
    }
  }
  const double k = Factor();
  double y = edTop * k;
  for (std::size_t i = 0; i < esWrappedText.size(); ++i) {
    const double h = (i < edLineHeight.size() ? edLineHeight[i] : 0) * k;
    // Stops at the first line that would end below the element's height. With a fixed height of
    // 30, lines of 12 and k = 1, the third would end at 36, so two are drawn.
    if (edHeight() * k < y + h - edTop * k) break;
    auto group = fw::New<fw::Group2D>();
    double x = 0;
    for (const Segment& seg : esWrappedText[i]) {
      font->AssignStyle(seg.run.get());
      auto s = fw::New<fw::StringShape>();
      s->SetText(seg.text);
      s->SetBold(font->Bold);
      s->SetItalic(font->Italic);
      s->SetUnderline(font->Underline);
      s->SetTextFont(font->FontName);
      s->SetTextSize(font->FontSize * k);
      s->SetFillColor(pg::AdjustBrightness(font->FontColor, BrightNess, true));
      s->SetY(h);
      const double w = pg::f_getStringWidth(seg.text, font.get(), ebIsPrinting, false);
      s->SetX(x + w / 2);
      group->Append(s);
      x += w;
    }
    const int a = i < eiAlignments.size() ? eiAlignments[i] : 1;
    const double left = pic ? 0 : edLeft * k;
    double gx = 0;
    if (a == 0 || a == 1)
      gx = left;
    else if (a == 2)
      gx = left + edWidth / 2 * k - x / 2;
    else if (a == 3)
      gx = left + edWidth * k - x;
    // The picture begins at the element's own corner, so left and top are taken out here and come
    // back through the image's position below.
    Shift(*group, gx, pic ? y - edTop * k : y);
    if (pic)
      pic->Graphics()->DrawObject(group, 0, 0);
    else
      Append(group);
    y += h;
  }
  if (pic) {
    auto image = fw::New<CQVRImage>();
    image->Picture = pic;
    image->Left_Pixel = Left_Pixel;
    image->Top_Pixel = Top_Pixel;
    // A percentage that undoes the finer rendering: at 288 dpi it is 7200 / 288 = 25.
    image->ScaleFactor = 7200.0 / pg::Resolution_DPI();
    image->ExportTo(eoCurFilter);
  }
}
