// The style record of a chart element or data row and the drawing routines
// the chart frame shares with the series renderers.
//
// Geometry: pixels of the target Graphics as float, origin top left, y down;
// an element's box is x, y, width, height of its ThemeStyle, and its
// rectangle shapes are placed at the box's centre. Opacities (the fields
// ending in Transparent) are percent: 0 invisible, 100 opaque.
//
// Whole numbers from reals: ChartInt truncates toward zero (7.9 -> 7,
// -7.9 -> -7), NaN gives 0 and values beyond the Int32 range the nearest end.
// Every conversion of a chart coordinate or size to a whole number uses it.
#pragma once

#include "fw/Color.h"
#include "fw/Object.h"
#include "fw/Ref.h"
#include "fw/String.h"

namespace fw {
class Group2D;
class Picture;
}  // namespace fw

int ChartInt(double v);

// A value of the value axis as its label reads: a whole number without
// grouping, rounded half away from zero; "-" in front for a value below 0
// when `negative` (the scale has negative values), never "-0".
fw::String ChartValueLabel(double value, bool negative);

class ThemeStyle : public fw::Object {
 public:
  fw::Color FillColor;
  int FillTransparent = 100;
  fw::String TextFormat;
  int BorderWidth = 0;
  fw::Color BorderColor;
  int BorderTransparent = 0;
  fw::Ref<fw::Picture> Image;
  int ImageTransparent = 0;
  float x = 0, y = 0, height = 0, width = 0;
  bool Visible = true;
  fw::String Text;
  int TextRotation = 0;
  bool Gradient = false;
  bool Shadow = false;
  fw::String StyleName;
  fw::String fontname;
  int fontsize = 10;
  fw::Color fontcolor;
  bool fontbold = false, fontunderline = false, fontitalic = false;
  int Align = 0;  // legend: 0 left, 1 right, 2 top, 3 bottom
  fw::Color GradientColor;
  int RoundCornerEdges = 0;
  bool ThreeD = false;
  int GradientDirection = 0;
  int SizePercent = 0;
  float BorderSpaceHorz = 2.0f, BorderSpaceVert = 2.0f;
  // How DrawThemedBox draws the box: 0 not at all, 1 filled, 2 with a
  // horizontal gradient FillColor -> GradientColor, 3 the picture, 4 the
  // picture under the box at a fill of 30.
  int FillStyle = 0;
  int ImageDrawStyle = 0;  // 1 the picture's own size, else stretched
};

// Appends the shapes that paint the style's box (by FillStyle). Nil group or
// style: NilObjectException.
void DrawThemedBox(const fw::Ref<fw::Group2D>& group, const fw::Ref<ThemeStyle>& style);
// Takes BorderSpaceHorz / BorderSpaceVert percent off the box, half each side.
void ApplyBorderSpacing(ThemeStyle& style);
// One legend marker centred on (x, y): type 0 an oval, 1 a rounded
// rectangle (border 4 in the mark colour, filled), 3 a bold "$"; any other
// type appends nothing.
void DrawLegendMarker(const fw::Ref<fw::Group2D>& group, int type, fw::Color mark, fw::Color fill, int x, int y,
                      int width, int height, const fw::String& text = {});
// Half the size, each pixel the average of a 2 x 2 block (remainders
// dropped); nil for a nil source.
fw::Ref<fw::Picture> DownsamplePicture2x(const fw::Ref<fw::Picture>& picture);
// All three channels shifted by one amount, limited so that none leaves
// 0..255.
fw::Color LightenColor(fw::Color c, int shift);
