#include "charts/Chart123.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "fw/Exceptions.h"
#include "fw/FolderItem.h"
#include "fw/Graphics.h"
#include "fw/Picture.h"
#include "fw/PrintCommand.h"
#include "fw/PrinterSetup.h"
#include "fw/SaveAsDialog.h"
#include "fw/Shapes.h"
#include "fw/Text.h"

namespace {

// The largest text size up to `size` at which `width(size)`, a width that
// grows about in proportion to the size, is at most `limit` (a few rounds
// settle the rounding of the font's metrics); at least 1.
template <class Width>
double FittingSize(double size, double limit, Width width) {
  for (int round = 0; round < 6 && size > 1; ++round) {
    const double w = width(size);
    if (w <= limit) break;
    size = limit <= 0 ? 1.0 : std::max(1.0, std::floor(size * limit / w * 10) / 10 - (round > 0 ? 0.5 : 0));
  }
  return size;
}

// The graphics' text settings, put back when this ends.
class KeptText {
 public:
  explicit KeptText(fw::Graphics& g) : g_(g), size_(g.TextSize()), bold_(g.Bold()), font_(g.TextFont()) {}
  ~KeptText() {
    g_.SetTextSize(size_);
    g_.SetBold(bold_);
    g_.SetTextFont(font_);
  }
  KeptText(const KeptText&) = delete;
  KeptText& operator=(const KeptText&) = delete;

 private:
  fw::Graphics& g_;
  double size_;
  bool bold_;
  fw::String font_;
};

// The widest of the texts in g's font at the size.
double WidestText(fw::Graphics& g, const std::vector<fw::String>& texts, double size) {
  g.SetTextSize(size);
  double w = 0;
  for (const fw::String& t : texts) w = std::max(w, g.StringWidth(t));
  return w;
}

// The texts' widths in g's font at the size, added up.
double TextWidths(fw::Graphics& g, const std::vector<fw::String>& texts, double size) {
  g.SetTextSize(size);
  double sum = 0;
  for (const fw::String& t : texts) sum += g.StringWidth(t);
  return sum;
}

}  // namespace

Chart123::Chart123() {
  ChartData = fw::New<Chart123Data>();
  ChartGrid = fw::New<Chart123Grid>();
  ChartGraph = fw::New<Chart123Graph>();
  ChartTheme = fw::New<Chart123Theme>();
  ChartInteractive = fw::New<Chart123Interactive>();
  ChartTheme->ChartObject = this;
  ChartGrid->ChartInteractive = ChartInteractive;
  ChartGraph->ChartInteractive = ChartInteractive;
  MultiChartData = fw::New<Chart123Data>();
  Style = fw::New<ThemeStyle>();
  BackGround = fw::New<ThemeStyle>();
  ChartLegend = fw::New<ThemeStyle>();
  ChartTitle = fw::New<ThemeStyle>();
  ChartType = 1;
  ChartTheme->SetDefaultTheme();
}

void Chart123::DrawInto(const fw::Ref<fw::Picture>& picture) {
  if (!picture) throw fw::NilObjectException("no picture to draw the chart into");
  Draw(*picture->Graphics(), 0, 0, picture->Width(), picture->Height());
  if (ChartInteractive->InteractiveMode != 0) ChartInteractive->ChartGraphics = picture;
}

void Chart123::Draw(fw::Graphics& g, int x, int y, int w, int h) {
  if (!ChartInteractive || !Style || !ChartGrid || !ChartData || !ChartGraph)
    throw fw::NilObjectException("chart without its parts");
  g.ClearRect(0, 0, w * 2.0, h * 2.0);
  ChartInteractive->Clear();
  ChartInteractive->ChartGraphics = nullptr;
  if (ChartInteractive->InteractiveMode != 0) ChartInteractive->CreateMap(static_cast<float>(w), static_cast<float>(h));
  Style->x = static_cast<float>(x);
  Style->y = static_cast<float>(y);
  Style->width = static_cast<float>(w);
  Style->height = static_cast<float>(h);
  if (!Title.IsEmpty() && ChartTitle) ChartTitle->Text = Title;
  ChartGrid->Setup(ChartType);
  ChartGrid->CaptionSize = ChartGraph->CaptionSize = kCaptionSize * TextScale;
  SetChartTheme();
  CalculateSizes();
  if (BackGround->Visible) {
    auto group = fw::New<fw::Group2D>();
    DrawThemedBox(group, BackGround);
    g.DrawObject(group, 0, 0);
  }
  if (ChartTitle->Visible) g.DrawObject(DrawChartTitle(g), 0, 0);
  if (ChartLegend->Visible) DrawLegend(g);
  if (ChartGrid->StackedValue) ChartData->CalculateStackedMinMax();
  if (ChartGrid->Style->Visible && !ChartGrid->HideGrid) g.DrawObject(ChartGrid->Draw(), 0, 0);
  ChartGraph->ChartData = ChartData;
  ChartGraph->Style->Gradient = Style->Gradient;
  ChartGraph->Style->Shadow = Style->Shadow;
  ChartGraph->Style->FillTransparent = Style->FillTransparent;
  g.DrawObject(ChartGraph->Draw(g, ChartType), 0, 0);
  if (MultiChartType > 0) {
    MultiChartData->CalculateStackedMinMax();
    ChartGraph->ChartData = MultiChartData;
    g.DrawObject(ChartGraph->Draw(g, MultiChartType), 0, 0);
  }
}

void Chart123::CalculateSizes() {
  BackGround->x = Style->x;
  BackGround->y = Style->y;
  BackGround->width = Style->width;
  BackGround->height = Style->height;
  float left = 2, top = 2, width = Style->width - 4, height = Style->height - 4;
  if (!ChartTitle->Text.IsEmpty() && ChartTitle->Visible) {
    ChartTitle->x = 2;
    ChartTitle->y = 2;
    ChartTitle->width = Style->width;
    ChartTitle->height = 60;
    ChartTitle->fontsize = 20;
    height -= 60;
    top += 60;
  }
  if (ChartLegend->Visible) {
    ThemeStyle& l = *ChartLegend;
    l.x = left;
    l.y = top;
    l.width = width;
    l.height = height;
    l.BorderSpaceHorz = 10;
    l.BorderSpaceVert = 10;
    if (l.Align == 2 || l.Align == 3) {
      l.height = Style->height * 0.1f;
      ApplyBorderSpacing(l);
      if (l.Align == 3) {
        l.y = top + height - l.height;
      } else {
        l.y = top;
        top += l.height;
      }
      l.fontsize = ChartInt(l.height * 0.2);
      height -= l.height;
    } else if (l.Align == 0 || l.Align == 1) {
      l.width = Style->width * 0.15f;
      ApplyBorderSpacing(l);
      if (l.Align == 1) {
        l.x = left + width - l.width;
      } else {
        l.x = left;
        left += l.width;
      }
      width -= l.width;
    }
  }
  if (ChartGrid->Style->Visible) ChartGrid->CalculateSize(left, top, width, height, *ChartGraph);
}

fw::Ref<fw::Group2D> Chart123::DrawChartTitle(fw::Graphics& g) {
  auto group = fw::New<fw::Group2D>();
  auto text = fw::New<fw::StringShape>();
  text->SetX(ChartTitle->width / 2.0);
  text->SetY(ChartTitle->height / 2.0);
  text->SetText(ChartTitle->Text);
  text->SetBold(true);
  // Centred on the chart: a title wider than the chart less a margin on
  // each side is drawn smaller, so that it shows whole.
  const double margin = std::max(4.0, ChartTitle->width * 0.02);
  const KeptText kept(g);
  g.SetTextFont(text->TextFont());
  g.SetBold(true);
  text->SetTextSize(FittingSize(ChartTitle->fontsize, ChartTitle->width - 2 * margin,
                                [&](double size) { return WidestText(g, {ChartTitle->Text}, size); }));
  group->Append(text);
  if (ChartInteractive->InteractiveMode != 0) ChartInteractive->AddArea(ChartTitle, "Title", fw::Variant());
  return group;
}

void Chart123::SetChartTheme() {
  if (!ChartTheme) throw fw::NilObjectException("chart without a theme");
  for (int i = 0; i <= ChartData->Rows(); ++i) {
    const auto r = static_cast<std::size_t>(i);
    const fw::String name = ChartData->RowStyleName[r].IsEmpty() ? "row" + fw::Str(i + 1) : ChartData->RowStyleName[r];
    if (!ChartData->RowStyle[r]) ChartData->RowStyle[r] = fw::New<ThemeStyle>();
    ChartTheme->SetThemeStyle(name, ChartData->RowStyle[r]);
  }
  if (!MultiChartData) return;
  for (int j = 0; j <= MultiChartData->Rows(); ++j) {
    const auto r = static_cast<std::size_t>(j);
    const fw::String name =
        MultiChartData->RowStyleName[r].IsEmpty() ? "row" + fw::Str(j + 6) : MultiChartData->RowStyleName[r];
    if (!MultiChartData->RowStyle[r]) MultiChartData->RowStyle[r] = fw::New<ThemeStyle>();
    ChartTheme->SetThemeStyle(name, MultiChartData->RowStyle[r]);
  }
}

fw::Ref<fw::Group2D> Chart123::DrawLegend(fw::Graphics& g) {
  const ThemeStyle& l = *ChartLegend;
  const int n = ChartData->Rows() + 1;
  float m = 0, hstep = 0, vstep = 0;
  const bool across = l.Align == 2 || l.Align == 3, down = l.Align == 0 || l.Align == 1;
  if (across) {
    m = l.width * 0.05f;
    hstep = n > 0 ? (l.width - m) / static_cast<float>(n) : 0.0f;
  } else if (down) {
    m = l.height * 0.05f;
    vstep = n > 0 ? (l.height - m) / static_cast<float>(n) : 0.0f;
  }
  auto box = fw::New<fw::Group2D>();
  DrawThemedBox(box, ChartLegend);
  g.DrawObject(box, 0, 0);
  if (ChartInteractive->InteractiveMode != 0) ChartInteractive->AddArea(ChartLegend, "Legend", fw::Variant());
  auto markers = fw::New<fw::Group2D>();
  const fw::Color black = fw::Color::RGB(0, 0, 0);
  // Each entry is its marker and, 15 right of the marker's centre, its
  // title; all titles at one size, the caption size or smaller, so that no
  // title runs under the next marker or out of the box.
  std::vector<fw::String> titles;
  for (int i = 0; i < n; ++i) titles.push_back(ChartData->RowTitle[static_cast<std::size_t>(i)]);
  constexpr float kMarkerLeft = 9.5f;  // from a marker's centre to its border's left edge
  constexpr float kSpace = 6.5f;       // after a title
  const double captions = kCaptionSize * TextScale;
  g.SetTextSize(captions);
  auto entry = [&](int i, float px, float py, int wrap) {
    const auto r = static_cast<std::size_t>(i);
    const fw::Color fill = ChartData->RowStyle[r] ? ChartData->RowStyle[r]->FillColor : black;
    DrawLegendMarker(markers, ChartData->RowDataPointer[r], black, fill, ChartInt(px), ChartInt(py), 15, 15, "");
    g.DrawString(ChartData->RowTitle[r], ChartInt(px + 15), ChartInt(py + 5), wrap);
  };
  if (across && WidestText(g, titles, captions) <= hstep - (kMarkerLeft + 15 + kSpace)) {
    // Side by side in one line in equal steps, where every title fits its
    // step at the caption size.
    float px = l.x + m / 2.0f;
    const float py = l.y + l.height / 2.0f;
    for (int i = 0; i < n; ++i, px += hstep) entry(i, px, py, ChartInt(hstep));
  } else if (across) {
    // Else each entry as wide as its title needs, the titles smaller where
    // they must be, and the room left over shared out evenly.
    const float room = l.width - m;
    const float fixed = static_cast<float>(n) * (kMarkerLeft + 15 + kSpace);
    const double size =
        FittingSize(captions, room - fixed, [&](double at) { return TextWidths(g, titles, at); });
    const double sum = TextWidths(g, titles, size);
    const float extra = n > 0 ? std::max(0.0f, (room - fixed - static_cast<float>(sum)) / static_cast<float>(n)) : 0.0f;
    float px = l.x + m / 2.0f + kMarkerLeft + extra / 2.0f;
    const float py = l.y + l.height / 2.0f;
    for (int i = 0; i < n; ++i) {
      entry(i, px, py, 0);
      px += kMarkerLeft + 15 + static_cast<float>(g.StringWidth(titles[static_cast<std::size_t>(i)])) + kSpace + extra;
    }
  } else if (down) {
    // One under the other: titles too long for the box even at half the
    // caption size wrap at its edge.
    const float room = l.width - 30 - kSpace;
    const double size = FittingSize(captions, room, [&](double at) { return WidestText(g, titles, at); });
    g.SetTextSize(std::max(captions * 0.5, size));
    const float px = l.x + 15;
    float py = l.y + m / 2.0f + vstep / 2.0f;
    for (int i = 0; i < n; ++i, py += vstep) entry(i, px, py, ChartInt(room));
  }
  g.DrawObject(markers, 0, 0);
  return markers;
}

fw::Ref<fw::Picture> Chart123::Picture(float width, float height) {
  const int w = ChartInt(width), h = ChartInt(height);
  if (w <= 0 || h <= 0) return nullptr;
  auto pic = fw::New<fw::Picture>(w, h, 24);
  DrawInto(pic);
  return pic;
}

bool Chart123::ExportChart(float width, float height, const fw::FolderItem& file) {
  const fw::Ref<fw::Picture> pic = Picture(width, height);
  return pic && pic->Save(file, fw::Picture::Format::PNG);
}

bool Chart123::ExportChart(float width, float height) {
  fw::SaveAsDialog dlg;
  dlg.SetTitle("Diagramm exportieren");
  dlg.SetSuggestedFileName("Diagramm.png");
  const fw::Ref<fw::FolderItem> file = dlg.ShowModal();
  if (!file) return false;
  return ExportChart(width, height, *file);
}

bool Chart123::Print(fw::PrinterSetup& setup) {
  const fw::Ref<fw::Graphics> g = fw::OpenPrintCommandJob(setup, true);
  if (!g) return false;
  // Drawn as the smoothing canvas draws for the screen: at twice the page's
  // size with captions twice as large, then put on the page at its size, so
  // the printed chart has the screen's proportions (the title and captions
  // the same share of the chart) and twice the page's resolution.
  const int w = g->Width(), h = g->Height();
  const float keptScale = TextScale;
  TextScale = kPrintScale;
  const fw::Ref<fw::Picture> pic = Picture(static_cast<float>(w * kPrintScale), static_cast<float>(h * kPrintScale));
  TextScale = keptScale;
  if (!pic) return false;  // nothing to put on the page
  const int copies = std::max(1, g->Copies());
  for (int c = 0; c < copies; ++c) {
    // Each copy on a page of its own.
    if (c > 0) g->NextPage();
    g->DrawPicture(pic, 0, 0, w, h, 0, 0, pic->Width(), pic->Height());
  }
  return true;
}
