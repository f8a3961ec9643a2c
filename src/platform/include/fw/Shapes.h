// Vector shapes drawn with Graphics::DrawObject (and collected in Group2D).
//
// Plain value holders: charts make thousands of them, so they carry no Qt
// state. The rules of placement, opacity, borders, corners, angles, figures,
// text anchors and smoothing are the layer's README's ("Shapes").
#pragma once

#include <vector>

#include "fw/Color.h"
#include "fw/Ref.h"
#include "fw/String.h"

namespace fw {

class Picture;

class Object2D {
 public:
  virtual ~Object2D() = default;

  double X() const { return x_; }
  void SetX(double v) { x_ = v; }
  double Y() const { return y_; }
  void SetY(double v) { y_ = v; }
  double Rotation() const { return rotation_; }
  void SetRotation(double radians) { rotation_ = radians; }
  double Scale() const { return scale_; }
  void SetScale(double s) { scale_ = s; }
  double Fill() const { return fill_; }
  void SetFill(double percent) { fill_ = percent; }
  double Border() const { return border_; }
  void SetBorder(double percent) { border_ = percent; }
  Color FillColor() const { return fillColor_; }
  void SetFillColor(Color c) { fillColor_ = c; }
  Color BorderColor() const { return borderColor_; }
  void SetBorderColor(Color c) { borderColor_ = c; }
  double BorderWidth() const { return borderWidth_; }
  void SetBorderWidth(double w) { borderWidth_ = w; }

 protected:
  double border_ = 0;

 private:
  double x_ = 0, y_ = 0, rotation_ = 0, scale_ = 1;
  double fill_ = 100;
  Color fillColor_ = Color::RGB(0, 0, 0);
  Color borderColor_ = Color::RGB(0, 0, 0);
  double borderWidth_ = 1;
};

// A box of Width x Height centred on (X, Y).
class RectShape : public Object2D {
 public:
  double Width() const { return w_; }
  void SetWidth(double v) { w_ = v; }
  double Height() const { return h_; }
  void SetHeight(double v) { h_ = v; }

 private:
  double w_ = 0, h_ = 0;
};

class RoundRectShape : public RectShape {
 public:
  // Corner diameters.
  double CornerWidth() const { return cw_; }
  void SetCornerWidth(double v) { cw_ = v; }
  double CornerHeight() const { return ch_; }
  void SetCornerHeight(double v) { ch_ = v; }

 private:
  double cw_ = 10, ch_ = 10;
};

class OvalShape : public RectShape {};

// A pie slice of the ellipse Width x Height centred on (X, Y): from
// StartAngle (0 = 3 o'clock) through ArcAngle (negative = anticlockwise).
class ArcShape : public RectShape {
 public:
  double StartAngle() const { return start_; }
  void SetStartAngle(double radians) { start_ = radians; }
  double ArcAngle() const { return arc_; }
  void SetArcAngle(double radians) { arc_ = radians; }

 private:
  double start_ = 0, arc_ = 0;
};

// A straight segment from (X, Y) to (X2, Y2), stroked with the border
// (Border defaults to 100 here). Order 0 is the only order drawn.
class CurveShape : public Object2D {
 public:
  CurveShape() { border_ = 100; }
  double X2() const { return x2_; }
  void SetX2(double v) { x2_ = v; }
  double Y2() const { return y2_; }
  void SetY2(double v) { y2_ = v; }
  int Order() const { return order_; }
  void SetOrder(int o) { order_ = o; }

 private:
  double x2_ = 0, y2_ = 0;
  int order_ = 0;
};

// Segments relative to (X, Y). One segment is stroked; several form a
// closed outline (last point back to the first), filled and bordered.
class FigureShape : public Object2D {
 public:
  struct Segment {
    float x1, y1, x2, y2;
  };
  void AddLine(float x1, float y1, float x2, float y2) { segs_.push_back({x1, y1, x2, y2}); }
  int Count() const { return static_cast<int>(segs_.size()); }
  const std::vector<Segment>& Segments() const { return segs_; }

 private:
  std::vector<Segment> segs_;
};

// Text whose anchor (X, Y) is the horizontal centre of the text on its
// baseline; Rotation turns it about the anchor. Drawn in FillColor.
// TextSize 0 = the default size; TextFont as Graphics::TextFont.
class StringShape : public Object2D {
 public:
  const String& Text() const { return text_; }
  void SetText(const String& t) { text_ = t; }
  const String& TextFont() const { return font_; }
  void SetTextFont(const String& f) { font_ = f; }
  double TextSize() const { return size_; }
  void SetTextSize(double s) { size_ = s; }
  bool Bold() const { return bold_; }
  void SetBold(bool b) { bold_ = b; }
  bool Italic() const { return italic_; }
  void SetItalic(bool b) { italic_ = b; }
  bool Underline() const { return underline_; }
  void SetUnderline(bool b) { underline_ = b; }

 private:
  String text_;
  String font_ = "System";
  double size_ = 0;
  bool bold_ = false, italic_ = false, underline_ = false;
};

// A picture centred on (X, Y), Width x Height (default: the picture's size),
// showing the source part (default: the whole picture).
class PixmapShape : public Object2D {
 public:
  PixmapShape() = default;
  explicit PixmapShape(const Ref<Picture>& image);
  const Ref<Picture>& Image() const { return image_; }
  void SetImage(const Ref<Picture>& p);
  double Width() const { return w_; }
  void SetWidth(double v) { w_ = v; }
  double Height() const { return h_; }
  void SetHeight(double v) { h_ = v; }
  double SourceLeft() const { return sl_; }
  void SetSourceLeft(double v) { sl_ = v; }
  double SourceTop() const { return st_; }
  void SetSourceTop(double v) { st_ = v; }
  double SourceWidth() const { return sw_; }
  void SetSourceWidth(double v) { sw_ = v; }
  double SourceHeight() const { return sh_; }
  void SetSourceHeight(double v) { sh_ = v; }

 private:
  Ref<Picture> image_;
  double w_ = 0, h_ = 0, sl_ = 0, st_ = 0, sw_ = 0, sh_ = 0;
};

// A drawing made of shapes (and groups). Children keep their absolute
// positions: the group's X and Y do not move them, but Scale and Rotation
// act about (X, Y). Later items are drawn on top. Indexes are 0-based.
class Group2D : public Object2D {
 public:
  int Count() const { return static_cast<int>(items_.size()); }
  // Throws OutOfBoundsException outside 0..Count-1.
  Ref<Object2D> Item(int i) const;
  void Append(const Ref<Object2D>& shape);
  // Before item i; i <= 0 inserts first, i >= Count appends.
  void Insert(int i, const Ref<Object2D>& shape);
  // Throws OutOfBoundsException outside 0..Count-1.
  void Remove(int i);
  // The first occurrence; nothing when absent.
  void Remove(const Ref<Object2D>& shape);
  const std::vector<Ref<Object2D>>& Items() const { return items_; }

 private:
  std::vector<Ref<Object2D>> items_;
};

}  // namespace fw
