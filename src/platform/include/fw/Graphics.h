// Graphics: a drawing surface - a Picture, a Canvas being painted, a page of a
// print job.
//
// Units are pixels (printer: the setup's resolution, 72 dpi by default).
// Coordinates are doubles; whole values hit whole pixels. Pixel rules:
//   FillRect(x, y, w, h)  fills exactly the w x h pixels from (x, y);
//   DrawRect              outlines the same box (PenWidth/PenHeight thick,
//                         inside the box);
//   DrawLine              colours both end points; a 1-pixel line colours
//                         exactly its own pixel row/column, also with AntiAlias.
// Text: TextSize n is a font pixel size (= points at 72 dpi), 0 = the
// default size; TextFont "System" is the application font, "SmallSystem" the
// same 2 pixels smaller. DrawString's y is the baseline. Wrapping breaks at
// blanks (and always at line ends); a wrap width of 0 means none; condense
// draws one line in the wrap width: a line too wide is narrowed (down to
// kMinCondensing of its width) and only what still does not fit is
// shortened with an ellipsis. Measuring (StringWidth,
// StringHeight, TextAscent, TextHeight) uses the same metrics as drawing.
// The text and pen state persists for the life of one Graphics object.
//
// A Graphics is not shared between threads; one made from a Picture may be
// used on any thread (text needs the QGuiApplication to exist).
#pragma once

#include <memory>
#include <vector>

#include "fw/Color.h"
#include "fw/Ref.h"
#include "fw/String.h"

namespace fw {

class Picture;
class Object2D;

class Graphics {
 public:
  // The narrowest a condensed line is drawn before it is shortened.
  static constexpr double kMinCondensing = 0.75;

  struct Impl;
  // Made by the layer (Picture::Graphics, OpenPrinter, Canvas paint).
  explicit Graphics(std::unique_ptr<Impl> d);
  ~Graphics();
  Graphics(const Graphics&) = delete;
  Graphics& operator=(const Graphics&) = delete;

  int Width() const;
  int Height() const;

  Color ForeColor() const;
  void SetForeColor(Color c);
  int PenWidth() const;
  void SetPenWidth(int w);
  int PenHeight() const;
  void SetPenHeight(int h);
  bool AntiAlias() const;  // default false
  void SetAntiAlias(bool on);
  bool UseOldRenderer() const { return false; }
  void SetUseOldRenderer(bool) {}  // no-op

  // Text state.
  enum Unit { UnitDefault = 0, UnitPixel = 1, UnitPoint = 2, UnitInch = 3, UnitMillimeter = 4 };
  String TextFont() const;
  void SetTextFont(const String& family);
  double TextSize() const;
  void SetTextSize(double size);
  int TextUnit() const;  // Unit; pixel and point are the same size
  void SetTextUnit(int unit);
  bool Bold() const;
  void SetBold(bool on);
  bool Italic() const;
  void SetItalic(bool on);
  bool Underline() const;
  void SetUnderline(bool on);

  // Shapes in ForeColor. Round-rect arc sizes are diameters.
  void FillRect(double x, double y, double w, double h);
  void DrawRect(double x, double y, double w, double h);
  void ClearRect(double x, double y, double w, double h);  // white
  void DrawLine(double x1, double y1, double x2, double y2);
  void FillRoundRect(double x, double y, double w, double h, double arcW, double arcH);
  void DrawRoundRect(double x, double y, double w, double h, double arcW, double arcH);
  void FillOval(double x, double y, double w, double h);
  void DrawOval(double x, double y, double w, double h);
  // Points as the framework passes them: element 0 is not used, then
  // x1, y1, x2, y2, ... (fewer than two points draw nothing).
  void FillPolygon(const std::vector<double>& points);
  void DrawPolygon(const std::vector<double>& points);

  // Text. y is the baseline of the first line; later lines follow TextHeight
  // apart.
  void DrawString(const String& text, double x, double y, double wrapWidth = 0,
                  bool condense = false);
  double StringWidth(const String& text) const;
  // Height of the text wrapped at wrapWidth (0 = no wrapping): lines x TextHeight.
  double StringHeight(const String& text, double wrapWidth) const;
  int TextAscent() const;  // whole pixels
  int TextHeight() const;  // whole pixels: ascent + descent

  // At natural size, scaled to dw x dh, or the source part (sx, sy, sw, sh)
  // scaled into dw x dh. A source part reaching past the picture draws only
  // the part inside it, at the place it would have had. A nil picture draws
  // nothing. The picture's mask applies.
  void DrawPicture(const Ref<Picture>& p, double x, double y);
  void DrawPicture(const Ref<Picture>& p, double x, double y, double dw, double dh);
  void DrawPicture(const Ref<Picture>& p, double x, double y, double dw, double dh,
                   double sx, double sy, double sw, double sh);
  // A shape (or Group2D) moved by (dx, dy).
  void DrawObject(const Ref<Object2D>& shape, double dx = 0, double dy = 0);

  // The colour at (x, y); black outside or when the surface cannot be read.
  Color Pixel(int x, int y) const;
  void SetPixel(int x, int y, Color c);

  // A Graphics drawing into the given part of this one: its (0, 0) is (x, y)
  // here and nothing lands outside the part. Starts with this one's state.
  Ref<Graphics> Clip(double x, double y, double w, double h);
  Ref<Graphics> ClipRect(double x, double y, double w, double h) { return Clip(x, y, w, h); }

  // Printer: starts a new page (false elsewhere).
  bool NextPage();
  // Printer: ends the job without printing it: a job that had nothing drawn
  // yet prints nothing, one that had is aborted as far as the printing
  // system allows (a PDF job writes no file); later drawing is dropped. A
  // job's Graphics that goes while an exception unwinds aborts it the same
  // way. Nothing elsewhere.
  void AbortJob();
  int FirstPage() const;  // 1-based, from the print dialog
  int LastPage() const;
  int Copies() const;

  Impl& Internal() { return *d; }

 private:
  std::unique_ptr<Impl> d;
};

}  // namespace fw
