// The depth faces that give a column or a horizontal bar its 3-D look: two
// slanted figures in group coordinates, closed back to their first point,
// appended after the bar so they paint over it.
#include <cmath>

#include "charts/Chart123Graph.h"
#include "fw/Exceptions.h"
#include "fw/Shapes.h"

namespace {

// A closed face through four points, bordered like the bar.
fw::Ref<fw::FigureShape> Face(const fw::RoundRectShape& bar, float x1, float y1, float x2, float y2, float x3,
                              float y3, float x4, float y4) {
  // Three edges are added and the fourth is left to the closing of the figure, so the points must
  // follow one another around the face.
  auto f = fw::New<fw::FigureShape>();
  f->AddLine(x1, y1, x2, y2);
  f->AddLine(x2, y2, x3, y3);
  f->AddLine(x3, y3, x4, y4);
  f->SetBorder(bar.Border());
  f->SetBorderColor(bar.BorderColor());
  return f;
}

}  // namespace

// X and Y are the bar's centre, so the corner is found by stepping back half the size. The top
// face runs up and to the right from the upper edge, and the side face joins it at the upper right
// corner. `continued` leaves out only the top face, for a segment that has another one on top of
// it.
void Chart123Graph::MakeRect3D(const fw::Ref<fw::RoundRectShape>& barRef, float slot, bool continued) {
  const fw::RoundRectShape& bar = *barRef;
  const float w = static_cast<float>(bar.Width());
  // The height may come in negative, and the faces need a true extent: Y 100 with Height -40 gives
  // h 40 and top 80.
  const float h = static_cast<float>(std::fabs(bar.Height()));
  const float left = static_cast<float>(bar.X() - w / 2.0);
  const float top = static_cast<float>(bar.Y() - h / 2.0);
  // A bar that fills its slot gets the deeper 15 by 18 faces, others 10 by 12.
  const bool own = static_cast<double>(slot) / bar.Width() == 1.0;
  const float dx = own ? 15.0f : 10.0f;
  const float dy = own ? 18.0f : 12.0f;
  if (!continued) {
    auto topFace = Face(bar, left, top, left + dx, top - dy, left + dx + w, top - dy, left + w, top);
    topFace->SetFillColor(LightenColor(bar.FillColor(), 10));
    topFace->SetFill(bar.Fill());
    ChartObjs->Append(topFace);
    if (Style->Gradient) {
      // The gradient starts from the face's already lightened colour, not the bar's own.
      const fw::Color start = topFace->FillColor();
      FillGradientBar(ChartObjs, static_cast<int>(dy), start, LightenColor(start, -60), ChartInt(left), top, dx, w, 1);
    }
  }
  auto side = Face(bar, left + w, top, left + w + dx, top - dy, left + w + dx, top + h - dy, left + w, top + h);
  side->SetFillColor(LightenColor(bar.FillColor(), -60));
  ChartObjs->Append(side);
}

void Chart123Graph::MakeRect3DHorz(const fw::Ref<fw::RoundRectShape>& barRef, float slot, bool continued) {
  const fw::RoundRectShape& bar = *barRef;
  const float w = static_cast<float>(std::fabs(bar.Width()));
  const float h = static_cast<float>(std::fabs(bar.Height()));
  const float left = static_cast<float>(bar.X() - w / 2.0);
  const float top = static_cast<float>(bar.Y() - h / 2.0);
  const bool own = static_cast<double>(slot) / bar.Height() == 1.0;
  const float dx = 15.0f;
  // The rise follows the thickness: a bar 40 high gives 10 when it fills its slot, else 13.
  const int dy = ChartInt(static_cast<float>(bar.Height()) / (own ? 4.0 : 3.0));
  if (!continued) {
    auto end = Face(bar, left + w, top, left + w + dx, top - dy, left + w + dx, top + h - dy, left + w, top + h);
    end->SetFillColor(LightenColor(bar.FillColor(), -30));
    ChartObjs->Append(end);
  }
  // Unlike the end face, the top face is needed on every segment, since a neighbour in the same
  // bar never covers it.
  auto topFace = Face(bar, left, top, left + dx, top - dy, left + dx + w, top - dy, left + w, top);
  topFace->SetFillColor(LightenColor(bar.FillColor(), 10));
  topFace->SetFill(bar.Fill());
  ChartObjs->Append(topFace);
  if (Style->Gradient)
    FillGradientBar(ChartObjs, dy, bar.FillColor(), LightenColor(bar.FillColor(), -50), ChartInt(left + w), top, dx, h,
                    0);
}
