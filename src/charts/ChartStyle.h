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
// Every conversion of a chart coordinate, size or colour channel to a whole
// number uses it.
#pragma once

#include "charts/ChartShapes.h"
#include "fw/Color.h"
#include "fw/Object.h"
#include "fw/Ref.h"
#include "fw/String.h"

namespace fw {
class Group2D;
class Picture;
class RoundRectShape;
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
  // How DrawThemedBox draws the box: 0 not at all, 1 filled, 2 filled and
  // covered by strips blending from FillColor at the top to GradientColor at
  // the bottom, 3 the picture, 4 the picture under the box at a fill of 30
  // (3 and 4 without a picture: nothing); any other value nothing.
  int FillStyle = 0;
  int ImageDrawStyle = 0;  // 1 the picture's own size, else stretched
};

// Appends the shapes that paint the style's box (by FillStyle): the box is
// a RoundRectShape centred on the box with the style's fill, border and
// corners (RoundCornerEdges); the picture a PixmapShape of the box's size
// (ImageDrawStyle 1: the picture's own size and whole source) at
// ImageTransparent. Nil group or style: NilObjectException.
void DrawThemedBox(const fw::Ref<fw::Group2D>& group, const fw::Ref<ThemeStyle>& style);
// Strips over the inside of the shape, one per pixel row (direction 0, the
// first colour at the top) or column (direction 1, the first colour at the
// left): from left = X - Width / 2 and top = Y - Height / 2 + BorderWidth / 2,
// over Width - BorderWidth by Height - BorderWidth - 1. Strips as
// ChartShapes.h describes; any other direction appends nothing.
void FillShapeGradient(const fw::Ref<fw::Group2D>& group, fw::Color first, fw::Color second,
                       const fw::Ref<fw::RoundRectShape>& shape, int direction);
// Takes BorderSpaceHorz / BorderSpaceVert percent off the box, half each
// side, so it keeps its centre; a value of 0 or below leaves that direction.
void ApplyBorderSpacing(ThemeStyle& style);
// Half the size (remainders dropped), each pixel the mean of its 2 x 2
// block, channel by channel with the remainder dropped; only red, green and
// blue are read and every pixel made is opaque. Nil for a nil source or one
// less than 2 pixels wide or high.
fw::Ref<fw::Picture> DownsamplePicture2x(const fw::Ref<fw::Picture>& picture);
