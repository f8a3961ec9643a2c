// A chart graph on its own, for the series renderers' tests: a value table,
// a plot box and axis bands set by hand (as the chart frame would), and
// readers for the shapes a drawing makes.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "charts/Chart123Data.h"
#include "charts/Chart123Graph.h"
#include "fw/Graphics.h"
#include "fw/Picture.h"
#include "fw/Shapes.h"
#include "fw/testing.h"

namespace support {

struct Pt {
  double x, y;
};

class ChartGraphBench {
 public:
  ChartGraphBench(float x, float y, float width, float height) {
    fw::testing::Enable();
    data->Clear();
    graph->ChartData = data;
    graph->Style->x = x;
    graph->Style->y = y;
    graph->Style->width = width;
    graph->Style->height = height;
    graph->xAxis = fw::New<ThemeStyle>();
    graph->yAxis = fw::New<ThemeStyle>();
  }
  // A series with its colour; the table's extremes widen as AddRow does it.
  int Row(const std::vector<double>& values, fw::Color colour = fw::Color::RGB(200, 40, 40)) {
    const int r = data->AddRow("row" + fw::String(std::to_string(data->Rows() + 2)), "", values);
    data->RowStyle[static_cast<std::size_t>(r)]->FillColor = colour;
    return r;
  }
  void Titles() {
    for (int c = 0; c < data->Columns(); ++c)
      data->ColumnTitle[static_cast<std::size_t>(c)] = "c" + fw::String(std::to_string(c));
  }
  fw::Ref<fw::Group2D> Draw(int type) {
    last = graph->Draw(*surface->Graphics(), type);
    return last;
  }
  template <class T>
  fw::Ref<T> At(int i) const {
    return last->Item(i).As<T>();
  }

  fw::Ref<Chart123Data> data = fw::New<Chart123Data>();
  fw::Ref<Chart123Graph> graph = fw::New<Chart123Graph>();
  fw::Ref<fw::Picture> surface = fw::New<fw::Picture>(8, 8, 24);
  fw::Ref<fw::Group2D> last;
};

// One letter per shape in group order: R rounded rectangle, O oval, A arc,
// F figure, S text, G group, ? other.
inline std::string Kinds(const fw::Group2D& g) {
  std::string s;
  for (const auto& item : g.Items()) {
    if (item.IsA<fw::RoundRectShape>()) s += 'R';
    else if (item.IsA<fw::OvalShape>()) s += 'O';
    else if (item.IsA<fw::ArcShape>()) s += 'A';
    else if (item.IsA<fw::FigureShape>()) s += 'F';
    else if (item.IsA<fw::StringShape>()) s += 'S';
    else if (item.IsA<fw::Group2D>()) s += 'G';
    else s += '?';
  }
  return s;
}

inline std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// The corners of a figure: the start of every segment (its outline's
// points in order), then the end of the last segment.
inline std::vector<Pt> Corners(const fw::FigureShape& f) {
  std::vector<Pt> p;
  for (const auto& s : f.Segments()) p.push_back({s.x1, s.y1});
  if (!f.Segments().empty()) p.push_back({f.Segments().back().x2, f.Segments().back().y2});
  return p;
}

// A figure's corners, each within 1e-3 of the one wanted.
inline void ExpectCorners(const fw::FigureShape& f, const std::vector<Pt>& want, const std::string& what) {
  const auto p = Corners(f);
  ASSERT_EQ(p.size(), want.size()) << what;
  for (std::size_t k = 0; k < want.size(); ++k) {
    EXPECT_NEAR(p[k].x, want[k].x, 1e-3) << what << " corner " << k;
    EXPECT_NEAR(p[k].y, want[k].y, 1e-3) << what << " corner " << k;
  }
}

// Every number a shape carries (position, size, angles, segments).
inline bool AllFinite(const fw::Group2D& g) {
  auto ok = [](double v) { return std::isfinite(v); };
  for (const auto& item : g.Items()) {
    if (!ok(item->X()) || !ok(item->Y()) || !ok(item->Rotation())) return false;
    if (auto r = item.As<fw::RectShape>()) {
      if (!ok(r->Width()) || !ok(r->Height())) return false;
      if (auto a = item.As<fw::ArcShape>())
        if (!ok(a->StartAngle()) || !ok(a->ArcAngle())) return false;
    }
    if (auto f = item.As<fw::FigureShape>())
      for (const auto& s : f->Segments())
        if (!ok(s.x1) || !ok(s.y1) || !ok(s.x2) || !ok(s.y2)) return false;
    if (auto sub = item.As<fw::Group2D>())
      if (!AllFinite(*sub)) return false;
  }
  return true;
}

// The whole drawing as text, to compare two drawings.
inline std::string Dump(const fw::Group2D& g) {
  std::string out;
  char buf[160];
  for (const auto& item : g.Items()) {
    std::snprintf(buf, sizeof buf, "%g,%g f%g/%06x b%g/%06x w%g r%g", item->X(), item->Y(), item->Fill(),
                  static_cast<unsigned>(item->FillColor().ToUInt32() & 0xFFFFFF), item->Border(),
                  static_cast<unsigned>(item->BorderColor().ToUInt32() & 0xFFFFFF), item->BorderWidth(),
                  item->Rotation());
    out += buf;
    if (auto r = item.As<fw::RectShape>()) {
      std::snprintf(buf, sizeof buf, " %gx%g", r->Width(), r->Height());
      out += buf;
    }
    if (auto a = item.As<fw::ArcShape>()) {
      std::snprintf(buf, sizeof buf, " a%.9g+%.9g", a->StartAngle(), a->ArcAngle());
      out += buf;
    }
    if (auto f = item.As<fw::FigureShape>())
      for (const auto& s : f->Segments()) {
        std::snprintf(buf, sizeof buf, " (%g,%g-%g,%g)", s.x1, s.y1, s.x2, s.y2);
        out += buf;
      }
    if (auto t = item.As<fw::StringShape>()) out += " '" + t->Text().Utf8() + "'";
    out += "\n";
  }
  return out;
}

}  // namespace support
