/*
 * The control keeps its chart as a finished picture and copies it on each paint, drawing the chart
 * anew only when the size has changed or Redraw is called. Drawing also rebuilds the chart's hit
 * map, in the pixels of the picture drawn, which the mouse handlers then search. Mouse events that
 * arrive while one is still being handled are dropped.
 */
#include "charts/Chart123Canvas.h"

#include "fw/Color.h"
#include "fw/Graphics.h"
#include "fw/Picture.h"
#include "fw/Variant.h"

namespace {

constexpr fw::Color RGB(int r, int g, int b) { return fw::Color::RGB(r, g, b); }

// Clears the busy flag however the handler ends.
struct Busy {
  // The end sets the flag to false, not to its earlier value, so a handler must test the flag
  // before making a Busy.
  explicit Busy(bool& f) : flag(f) { flag = true; }
  ~Busy() { flag = false; }
  bool& flag;
};

}  // namespace

Chart123Canvas::Chart123Canvas() = default;
Chart123Canvas::~Chart123Canvas() = default;

void Chart123Canvas::Event_Open() {
  iChart123 = fw::New<Chart123>();
  Chart123& c = *iChart123;
  c.ChartTheme->SetDefaultTheme();
  c.ChartType = 1;
  // Chart123::Draw hands the graph its table at each drawing but not the grid, so the grid is
  // given it here.
  c.ChartGrid->ChartData = c.ChartData;
  c.ChartGrid->Intervals = 18;
  c.ChartGrid->Style->FillColor = RGB(0xFF, 0xFF, 0xFF);
  c.ChartGrid->Style->BorderWidth = 1;
  c.ChartGrid->AltColor = RGB(0xEA, 0xEA, 0xEA);
  c.ChartGrid->AltColorTransparent = 70;
  c.BackGround->Visible = true;
  c.BackGround->FillTransparent = 100;
  c.BackGround->Gradient = true;
  c.BackGround->GradientColor = RGB(0xBA, 0xCC, 0xE1);
  c.BackGround->FillColor = RGB(0x30, 0x61, 0xA3);
  // Stays as the title until Text is changed or the chart's Title is set, which replaces it at the
  // next drawing.
  c.ChartTitle->Text = "Keine Daten";
  c.ChartTitle->Visible = true;
  c.ChartLegend->Align = 3;
  c.ChartLegend->Gradient = true;
  c.ChartLegend->FillColor = RGB(0x30, 0x61, 0xA3);
  c.ChartLegend->BorderWidth = 2;
  c.ChartLegend->GradientColor = RGB(0xBA, 0xCC, 0xE1);
  c.ChartLegend->BorderTransparent = 100;
  c.ChartLegend->Visible = true;
  c.Style->Gradient = false;
  c.Style->Shadow = false;
  fw::Canvas::Event_Open();
}

// Being 0 without a chart, any other mode tells the callers that iChart123 can be used.
int Chart123Canvas::Mode() const { return iChart123 ? iChart123->ChartInteractive->InteractiveMode : 0; }

fw::Ref<fw::Picture> Chart123Canvas::Render(int w, int h) const {
  if (w <= 0 || h <= 0 || !iChart123) return nullptr;
  // With smoothing, a 300 x 200 control is drawn at 600 x 400 with captions of 22, so that halving
  // brings them back to 11.
  const int scale = AntiAlisis ? 2 : 1;
  iChart123->TextScale = static_cast<float>(scale);
  fw::Ref<fw::Picture> big = iChart123->Picture(static_cast<float>(w * scale), static_cast<float>(h * scale));
  if (scale == 1 || !big) return big;
  // Without pixel access to the doubled picture: show it scaled, the
  // control stays usable.
  if (fw::Ref<fw::Picture> half = DownsamplePicture2x(big)) return half;
  auto pic = fw::New<fw::Picture>(w, h, 24);
  pic->Graphics()->DrawPicture(big, 0, 0, w, h, 0, 0, w * scale, h * scale);
  return pic;
}

void Chart123Canvas::RenderCache() {
  showHighlight_ = false;
  // Remembers the scale the hit map was built at, since AntiAlisis may change before the next
  // drawing.
  renderedAntiAlias_ = AntiAlisis;
  pblp = Render(Width(), Height());
}

void Chart123Canvas::Redraw() {
  RenderCache();
  Invalidate(false);
}

void Chart123Canvas::Event_Paint(fw::Graphics& g) {
  // No picture yet, or one of another size: the highlight is left out of this pass.
  if (!pblp || pblp->Width() != g.Width() || pblp->Height() != g.Height()) {
    RenderCache();
    if (pblp) g.DrawPicture(pblp, 0, 0);
  } else {
    g.DrawPicture(pblp, 0, 0);
    // The highlight of the active area, at the control's scale.
    if (Mode() == 1 || showHighlight_)
      iChart123->ChartInteractive->ShowEditObject(g, renderedAntiAlias_ ? 0.5 : 1.0);
  }
  fw::Canvas::Event_Paint(g);
}

void Chart123Canvas::Event_MouseMove(int x, int y) {
  if (busy_) return;
  Busy busy(busy_);
  if (Mode() == 2) {
    if (iChart123->ChartInteractive->CheckXY(MapCoordinate(x), MapCoordinate(y))) AreaMove(*this, x, y);
  }
  fw::Canvas::Event_MouseMove(x, y);
}

bool Chart123Canvas::Event_MouseDown(int x, int y) {
  if (busy_) return false;
  Busy busy(busy_);
  if (Mode() != 0) {
    Chart123Interactive& hits = *iChart123->ChartInteractive;
    if (hits.CheckXY(MapCoordinate(x), MapCoordinate(y))) {
      Redraw();  // a fresh picture and a fresh map
      // The redraw emptied and rebuilt the hit map, so the point is looked up again. The flag is
      // set only now because RenderCache clears it.
      const bool found = static_cast<bool>(hits.CheckXY(MapCoordinate(x), MapCoordinate(y)));
      showHighlight_ = found;
      Invalidate(false);
      AreaClick(*this, x, y);
    } else {
      // A press beside the areas draws afresh, which takes a shown highlight away in mode 2.
      Redraw();
    }
  }
  fw::Canvas::Event_MouseDown(x, y);
  return false;
}

bool Chart123Canvas::SetProperty(const fw::String& name, const fw::Variant& value) {
  // Takes effect at the next drawing; the picture already kept is not touched.
  if (name == "AntiAlisis") AntiAlisis = value.BooleanValue();
  else return fw::Canvas::SetProperty(name, value);
  return true;
}
