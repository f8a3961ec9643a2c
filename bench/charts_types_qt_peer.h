// The Qt Charts peer of the chart-types benchmark: the same value table drawn
// by Qt Charts in the matching series type into an image of the same size,
// and QImage's smooth halving of a picture. Plain C++ here; only
// charts_types_qt_peer.cpp includes Qt.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace charts_qt_peer {

enum class Series { Bar, StackedBar, HorizontalBar, HorizontalStackedBar, Line, Area, StackedArea, Scatter, Pie };

const char* Name(Series kind);

// rows[r][c]: one series per row, one category per column (for the pies:
// one pie per column, one slice per row, as the program's pies draw them;
// for the scatter series: one point per row at its first two values, all in
// one series).
// Builds the series, axes and chart from the table, lays it out at
// width x height and renders it into an RGB32 image; returns one pixel so
// the work is not dropped.
std::uint32_t Draw(Series kind, const std::vector<std::vector<double>>& rows, const std::vector<std::string>& rowTitles,
                   const std::vector<std::string>& columnTitles, int width, int height, bool antialias);

// An image made once from RGB bytes (3 per pixel, rows top to bottom);
// Halve scales it to half its size with Qt::SmoothTransformation.
class Scaler {
 public:
  Scaler(const std::string& rgb, int width, int height);
  ~Scaler();
  Scaler(const Scaler&) = delete;
  Scaler& operator=(const Scaler&) = delete;
  std::uint32_t Halve();

 private:
  struct Impl;
  std::unique_ptr<Impl> d_;
};

}  // namespace charts_qt_peer
