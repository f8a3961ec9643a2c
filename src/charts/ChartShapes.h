// The shape routines of the chart library: gradient strips over a box or a
// slanted 3-D face, the drop shadow of a bar, colour shading and the series
// markers. Each appends new shapes to the group it is given, in the order it
// makes them (later shapes paint over earlier ones), and keeps nothing.
//
// Colours: only red, green and blue are read; every colour made is opaque.
// A gradient strip is a FigureShape left at (0, 0) with one straight segment
// in group coordinates, stroked and filled in its colour at 100 %. The strip
// number i over an extent e gives each channel
//   ChartInt((i / e) * end + ((e - i) / e) * start)
// (ChartStyle.h has the one rule for whole numbers), limited to 0..255; an
// extent of 0 gives the start colour. A routine given a position or size
// that is not a finite number appends nothing.
#pragma once

#include "fw/Color.h"
#include "fw/Ref.h"
#include "fw/String.h"

namespace fw {
class Group2D;
class FigureShape;
}  // namespace fw

// The strip colour of step i over the extent e.
fw::Color GradientStep(fw::Color start, fw::Color end, double i, double e);

// A one-segment strip from (x1, y1) to (x2, y2) in the colour.
fw::Ref<fw::FigureShape> GradientStrip(fw::Color colour, float x1, float y1, float x2, float y2);

// Strips over the inside of the box centred on (x, y), leaving 1 pixel at
// the left and right, 2 at the top and 1 at the bottom: one per pixel row
// (direction 0, start colour at the top) or per pixel column (direction 1,
// start colour at the left). Nothing for an inner size below 0, an inner
// left or top below 0, or another direction.
void FillRectGradient(const fw::Ref<fw::Group2D>& group, fw::Color start, fw::Color end, float x, float y, float width,
                      float height, int direction);

// Slanted strips over a 3-D face, each rising to the right by depthX across
// and depthY - 2 up. Direction 1 (the top face of a column): one per pixel
// column from edgeX + 2 over `extent` pixels, starting at edgeY - 1.
// Direction 0 (the end face of a horizontal bar): one per pixel row from
// edgeY - 1 over `extent` rows, starting at edgeX. Nothing for a negative
// extent or depthX, or another direction.
void FillGradientBar(const fw::Ref<fw::Group2D>& group, int depthY, fw::Color start, fw::Color end, int edgeX,
                     float edgeY, float depthX, float extent, int direction);

// Ten rounded outlines (corners 5, border 30 %, no fill) centred on
// (x + 4, y + 4), from width + 2 x height + 2 in grey 178 down to
// width - 7 x height - 7 in grey 88.
void DrawShadow(const fw::Ref<fw::Group2D>& group, int x, int y, int width, int height);

// All three channels shifted by one amount, limited so that none leaves
// 0..255 (so a colour with a channel at 0 and one at 255 stays as it is).
fw::Color LightenColor(fw::Color c, int shift);

// One series marker centred on (x, y): type 0 an oval, 1 a rounded
// rectangle (border 4 wide in `mark` at 100 %, filled in `fill`), 3 a bold
// "$" in `mark` of text size height * 4 / 3 with its baseline at
// y + height / 2; any other type appends nothing. `text` is not used.
void DrawLegendMarker(const fw::Ref<fw::Group2D>& group, int type, fw::Color mark, fw::Color fill, int x, int y,
                      int width, int height, const fw::String& text = {});
