/*
 * Builds gradients, shadows and series markers out of simple shapes appended to the caller's
 * group. For the two gradient fills, a loop over whole pixels takes each colour from GradientStep
 * and each line from GradientStrip. Both fills check their numbers before looping, because float
 * positions drive int counters. A nil group throws in every routine that takes one, even where
 * nothing would be drawn.
 */
#include "charts/ChartShapes.h"

#include <algorithm>
#include <cmath>

#include "charts/ChartStyle.h"
#include "fw/Exceptions.h"
#include "fw/Shapes.h"

namespace {

bool Finite(double a) { return std::isfinite(a); }

// Peels off one value per call until the one-argument overload ends the recursion; a single NaN or
// infinity makes the answer false.
template <class... T>
bool Finite(double a, T... rest) {
  return std::isfinite(a) && Finite(rest...);
}

// A loop over whole pixels from `first` to `last` stays inside the Int32 range.
bool Countable(double first, double last) { return first > -2.0e9 && last < 2.0e9; }

// The weights t and u add up to 1, but a step beyond the extent makes one of them negative. With t
// 1.1, end 255 and start 0 the sum is 280.5, which the clamp brings back to 255.
int Channel(double t, double u, int end, int start) { return std::clamp(ChartInt(t * end + u * start), 0, 255); }

void Need(const fw::Ref<fw::Group2D>& group, const char* who) {
  if (!group) throw fw::NilObjectException(who);
}

}  // namespace

fw::Color GradientStep(fw::Color start, fw::Color end, double i, double e) {
  // Tested before the division below. Otherwise step 0 gives the start colour and step e the end
  // colour: from 188 to 88 over 10, step 5 gives 138.
  if (e == 0 || !Finite(i, e)) return fw::Color::RGB(start.Red(), start.Green(), start.Blue());
  const double t = i / e, u = (e - i) / e;
  return fw::Color::RGB(Channel(t, u, end.Red(), start.Red()), Channel(t, u, end.Green(), start.Green()),
                        Channel(t, u, end.Blue(), start.Blue()));
}

fw::Ref<fw::FigureShape> GradientStrip(fw::Color colour, float x1, float y1, float x2, float y2) {
  auto f = fw::New<fw::FigureShape>();
  f->SetBorderColor(colour);
  f->SetFillColor(colour);
  f->SetFill(100);
  f->SetBorder(100);
  f->AddLine(x1, y1, x2, y2);
  return f;
}

void FillRectGradient(const fw::Ref<fw::Group2D>& group, fw::Color start, fw::Color end, float x, float y, float w,
                      float h, int direction) {
  Need(group, "FillRectGradient: nil group");
  // For a box centred on (50, 50), 20 by 20, this gives left 41, top 42, inner width 18 and inner
  // height 17. The strips then cover x 41 to 59 and rows 42 to 59.
  const float left = static_cast<float>(x - w / 2.0 + 1);
  const float top = static_cast<float>(y - h / 2.0 + 2);
  const float iw = static_cast<float>(w - 2.0);
  const float ih = static_cast<float>(h - 3.0);
  if (!Finite(left, top, iw, ih)) return;
  // An inner size of exactly 0 passes; GradientStep then answers with the start colour instead of
  // dividing by it.
  if (ih < 0 || iw < 0) return;
  if (left < 0 || top < 0) return;
  // The int counter must be able to step past the last pixel without overflowing.
  if (!Countable(left, left + iw) || !Countable(top, top + ih)) return;
  int i = 0;
  if (direction == 0) {
    const float last = top + ih;
    for (int r = ChartInt(top); r <= last; ++r, ++i)
      group->Append(GradientStrip(GradientStep(start, end, i, ih), left, static_cast<float>(r), left + iw,
                                  static_cast<float>(r)));
  } else if (direction == 1) {
    const float last = left + iw;
    for (int c = ChartInt(left); c <= last; ++c, ++i)
      group->Append(GradientStrip(GradientStep(start, end, i, iw), static_cast<float>(c), top, static_cast<float>(c),
                                  top + ih));
  }
}

void FillGradientBar(const fw::Ref<fw::Group2D>& group, int depthY, fw::Color start, fw::Color end, int edgeX,
                     float edgeY, float depthX, float extent, int direction) {
  Need(group, "FillGradientBar: nil group");
  // Both values are adjusted in place, so everything below uses the shifted ones. With edgeX 100,
  // edgeY 50, depthX 8 and depthY 12, the first strip runs from (100, 49) to (108, 39) in
  // direction 0, and from (102, 49) to (110, 39) in direction 1.
  edgeY = static_cast<float>(edgeY - 1.0);
  depthY -= 2;
  if (!Finite(edgeY, depthX, extent)) return;
  if (extent < 0 || depthX < 0) return;
  if (!Countable(edgeY, edgeY + extent) || !Countable(edgeX, edgeX + 2.0 + extent)) return;
  int i = 0;
  if (direction == 0) {
    const float last = edgeY + extent;
    const float x1 = static_cast<float>(edgeX), x2 = static_cast<float>(edgeX + static_cast<double>(depthX));
    for (int r = ChartInt(edgeY); r <= last; ++r, ++i)
      group->Append(GradientStrip(GradientStep(start, end, i, extent), x1, static_cast<float>(r), x2,
                                  static_cast<float>(r - depthY)));
  } else if (direction == 1) {
    // The 2.0 makes this sum a double, so it cannot overflow as an int sum could.
    const double last = edgeX + 2.0 + extent;
    const float y2 = static_cast<float>(edgeY - static_cast<double>(depthY));
    for (int c = edgeX + 2; c <= last; ++c, ++i)
      group->Append(GradientStrip(GradientStep(start, end, i, extent), static_cast<float>(c), edgeY,
                                  static_cast<float>(c + static_cast<double>(depthX)), y2));
  }
}

void DrawShadow(const fw::Ref<fw::Group2D>& group, int x, int y, int w, int h) {
  Need(group, "DrawShadow: nil group");
  const fw::Color light = fw::Color::RGB(188, 188, 188), dark = fw::Color::RGB(88, 88, 88);
  // All outlines share one centre, so each lies half a pixel further in on every side than the one
  // before. The shadow thus darkens inwards, and step 10 is exactly the dark colour.
  for (int i = 1; i <= 10; ++i) {
    auto r = fw::New<fw::RoundRectShape>();
    r->SetBorderColor(GradientStep(light, dark, i, 10));
    r->SetBorder(30);
    r->SetCornerHeight(5);
    r->SetCornerWidth(5);
    r->SetFill(0);
    r->SetX(x + 4.0);
    r->SetY(y + 4.0);
    r->SetWidth(w + 3.0 - i);
    r->SetHeight(h + 3.0 - i);
    group->Append(r);
  }
}

fw::Color LightenColor(fw::Color c, int shift) {
  // One shift for all channels keeps the differences between them. For (200, 100, 50) the limits
  // are -50 and 55, so a shift of 80 gives (255, 155, 105) and one of -60 gives (150, 50, 0).
  const int lower = -std::min({c.Red(), c.Green(), c.Blue()});
  const int upper = 255 - std::max({c.Red(), c.Green(), c.Blue()});
  if (shift < lower) shift = lower;
  if (shift > upper) shift = upper;
  return fw::Color::RGB(c.Red() + shift, c.Green() + shift, c.Blue() + shift);
}

void DrawLegendMarker(const fw::Ref<fw::Group2D>& group, int type, fw::Color mark, fw::Color fill, int x, int y,
                      int width, int height, const fw::String&) {
  Need(group, "DrawLegendMarker: nil group");
  if (type == 0 || type == 1) {
    // Both shapes are handled through their common base, so the settings below apply to either
    // type.
    fw::Ref<fw::RectShape> r;
    if (type == 1) r = fw::New<fw::RoundRectShape>();
    else r = fw::New<fw::OvalShape>();
    r->SetHeight(height);
    r->SetWidth(width);
    r->SetX(x);
    r->SetY(y);
    r->SetBorderWidth(4);
    r->SetBorder(100);
    r->SetBorderColor(mark);
    r->SetFillColor(fill);
    group->Append(r);
  } else if (type == 3) {
    auto t = fw::New<fw::StringShape>();
    t->SetText("$");
    // Dividing by 3.0 keeps the fraction: height 10 gives a text size of about 13.3. The width
    // plays no part for this marker.
    t->SetTextSize(height + height / 3.0);
    t->SetBold(true);
    t->SetFillColor(mark);
    t->SetX(x);
    t->SetY(y + height / 2.0);
    group->Append(t);
  }
}
