// Chart123Canvas: the control that shows one chart (Chart123). It makes its
// chart with the charts page's look when it opens ("Keine Daten", legend
// along the bottom, blue gradient background, 18 grid intervals).
//
// Redraw renders the chart into the cached picture pblp at the control's
// size and paints it; with AntiAlisis it renders at twice the width and
// height and halves the picture (each pixel the average of a 2 x 2 block).
// A paint reuses pblp while the size is unchanged and renders anew
// otherwise.
//
// Mouse: with the hit map on (iChart123->ChartInteractive->InteractiveMode
// 1 select, 2 hover) moves and presses are looked up in the map - at the
// doubled point with AntiAlisis, where the map is drawn at twice the size -
// and the highlight is shown at the control's scale. AreaMove and AreaClick
// name the point; the area found is iChart123->ChartInteractive->ActiveArea.
// A mouse event that arrives while the previous handler still runs is
// dropped.
#pragma once

#include "charts/Chart123.h"
#include "fw/Canvas.h"
#include "fw/Event.h"
#include "fw/Ref.h"

namespace fw {
class Graphics;
class Picture;
}  // namespace fw

class Chart123Canvas : public fw::Canvas {
 public:
  Chart123Canvas();
  ~Chart123Canvas() override;

  // The chart shown; nil until the canvas opens.
  fw::Ref<Chart123> iChart123;
  bool AntiAlisis = false;
  // The last rendered picture, at the control's size.
  fw::Ref<fw::Picture> pblp;

  // Renders the chart afresh at the control's size and paints it.
  void Redraw();
  // What a paint shows, w x h (at twice the size and halved with AntiAlisis),
  // without touching pblp.
  fw::Ref<fw::Picture> Render(int w, int h) const;

  // Raised for a move over an area in hover mode (2), and for a press on an
  // area in modes 1 and 2, with the control point.
  fw::Event<void(Chart123Canvas&, int x, int y)> AreaClick;
  fw::Event<void(Chart123Canvas&, int x, int y)> AreaMove;

  void Event_Open() override;
  // Table properties: AntiAlisis and the canvas's own.
  bool SetProperty(const fw::String& name, const fw::Variant& value) override;
  void Event_Paint(fw::Graphics& g) override;
  void Event_MouseMove(int x, int y) override;
  bool Event_MouseDown(int x, int y) override;

  // The point of the hit map for a control point.
  int MapCoordinate(int v) const { return AntiAlisis ? v * 2 : v; }

 private:
  void RenderCache();
  int Mode() const;

  bool busy_ = false;
  bool renderedAntiAlias_ = false;
  bool showHighlight_ = false;
};
