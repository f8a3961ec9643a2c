// Qt Charts drawing the benchmark's value table (see charts_types_qt_peer.h).
// Animations are off and the chart is rendered through its scene, as a
// QChartView would paint it, into a QImage.
#include "charts_types_qt_peer.h"

#include <QAreaSeries>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QGraphicsScene>
#include <QHorizontalBarSeries>
#include <QHorizontalStackedBarSeries>
#include <QImage>
#include <QLineSeries>
#include <QPainter>
#include <QPieSeries>
#include <QScatterSeries>
#include <QStackedBarSeries>
#include <QValueAxis>

namespace charts_qt_peer {

const char* Name(Series kind) {
  switch (kind) {
    case Series::Bar: return "QBarSeries";
    case Series::StackedBar: return "QStackedBarSeries";
    case Series::HorizontalBar: return "QHorizontalBarSeries";
    case Series::HorizontalStackedBar: return "QHorizontalStackedBarSeries";
    case Series::Line: return "QLineSeries";
    case Series::Area: return "QAreaSeries";
    case Series::StackedArea: return "QAreaSeries stacked";
    case Series::Scatter: return "QScatterSeries";
    case Series::Pie: return "QPieSeries";
  }
  return "";
}

namespace {

QString Text(const std::string& s) { return QString::fromStdString(s); }

// Each row becomes one bar set with one value per column. The sets pass to the series, and the
// series and both axes pass to the chart, so nothing is deleted here.
void AddBars(QChart& chart, QAbstractBarSeries* series, const std::vector<std::vector<double>>& rows,
             const std::vector<std::string>& rowTitles, const std::vector<std::string>& columnTitles, bool horizontal) {
  for (std::size_t r = 0; r < rows.size(); ++r) {
    auto* set = new QBarSet(Text(rowTitles[r]));
    QList<qreal> values;
    values.reserve(static_cast<qsizetype>(rows[r].size()));
    for (double v : rows[r]) values.append(v);
    set->append(values);
    series->append(set);
  }
  // The series has to be in the chart before attachAxis is called below, because Qt Charts rejects
  // an axis for a series that has no chart.
  chart.addSeries(series);
  auto* categories = new QBarCategoryAxis;
  QStringList titles;
  for (const auto& t : columnTitles) titles.append(Text(t));
  categories->append(titles);
  auto* values = new QValueAxis;
  // Horizontal bars swap the edges: categories run up the left side and values along the bottom.
  chart.addAxis(categories, horizontal ? Qt::AlignLeft : Qt::AlignBottom);
  chart.addAxis(values, horizontal ? Qt::AlignBottom : Qt::AlignLeft);
  series->attachAxis(categories);
  series->attachAxis(values);
}

// Draws the line, area and stacked area kinds, one series per row, with the column index as x. All
// series share one pair of axes, whose ranges are set last, once the highest point is known.
void AddXY(QChart& chart, Series kind, const std::vector<std::vector<double>>& rows,
           const std::vector<std::string>& rowTitles) {
  auto* x = new QValueAxis;
  auto* y = new QValueAxis;
  chart.addAxis(x, Qt::AlignBottom);
  chart.addAxis(y, Qt::AlignLeft);
  // Running sum per column, used only for stacked areas. It grows with zeros when a later row is
  // longer than those before it.
  std::vector<double> base;
  double top = 0;
  QLineSeries* lower = nullptr;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const auto& row = rows[r];
    if (base.size() < row.size()) base.resize(row.size(), 0.0);
    QList<QPointF> points;
    points.reserve(static_cast<qsizetype>(row.size()));
    for (std::size_t c = 0; c < row.size(); ++c) {
      double v = row[c];
      // The sum is stored and plotted in one step. First-column values of 50, 141 and 232 give top
      // edges at 50, 191 and 423.
      if (kind == Series::StackedArea) v = base[c] += row[c];
      if (v > top) top = v;
      points.append(QPointF(static_cast<qreal>(c), v));
    }
    QAbstractSeries* series = nullptr;
    if (kind == Series::Line) {
      auto* line = new QLineSeries;
      line->append(points);
      series = line;
    } else {
      auto* upper = new QLineSeries;
      upper->append(points);
      // Without a lower series Qt fills the area down to the x axis. That holds for every plain
      // area and for the first stacked one, where lower is still null.
      auto* area = new QAreaSeries(upper, kind == Series::StackedArea ? lower : nullptr);
      if (kind == Series::StackedArea) {
        // The next area starts on this one's top edge.
        lower = new QLineSeries(area);
        // The edge is copied into a line of its own, a child of this area, because upper already
        // serves as this area's top.
        lower->append(points);
      }
      series = area;
    }
    series->setName(Text(rowTitles[r]));
    chart.addSeries(series);
    series->attachAxis(x);
    series->attachAxis(y);
  }
  // Columns count from 0, so 250 of them span 0 to 249. The first row's length decides the range
  // for all rows, and an empty table gets 0 to 1.
  x->setRange(0, rows.empty() ? 1 : static_cast<double>(rows[0].size() - 1));
  y->setRange(0, top);
}

// Every row needs at least two values, since the first two are read as x and y without a check.
// Both axes start at 0 and end at the largest value found, so a negative point would lie outside
// the plot.
void AddPoints(QChart& chart, const std::vector<std::vector<double>>& rows) {
  auto* x = new QValueAxis;
  auto* y = new QValueAxis;
  chart.addAxis(x, Qt::AlignBottom);
  chart.addAxis(y, Qt::AlignLeft);
  auto* series = new QScatterSeries;
  QList<QPointF> points;
  points.reserve(static_cast<qsizetype>(rows.size()));
  for (const auto& row : rows) points.append(QPointF(row[0], row[1]));
  series->append(points);
  series->setName(QStringLiteral("Punkte"));
  chart.addSeries(series);
  series->attachAxis(x);
  series->attachAxis(y);
  double right = 0, bottom = 0;
  for (const auto& row : rows) {
    if (row[0] > right) right = row[0];
    if (row[1] > bottom) bottom = row[1];
  }
  x->setRange(0, right);
  y->setRange(0, bottom);
}

// Turns the table around: a column is a pie and a row supplies one slice to each pie. The first
// row sets the number of pies, so no later row may be shorter.
void AddPies(QChart& chart, const std::vector<std::vector<double>>& rows, const std::vector<std::string>& rowTitles,
             const std::vector<std::string>& columnTitles) {
  const int columns = rows.empty() ? 0 : static_cast<int>(rows[0].size());
  // Rounded up so that two rows of cells hold an odd count too: 10 pies need 5 cells per row, 7
  // need 4. With no columns this is 0, but the loop that divides by it does not run.
  const int gridColumns = (columns + 1) / 2;
  for (int c = 0; c < columns; ++c) {
    auto* pie = new QPieSeries;
    pie->setName(Text(columnTitles[static_cast<std::size_t>(c)]));
    for (std::size_t r = 0; r < rows.size(); ++r) pie->append(Text(rowTitles[r]), rows[r][static_cast<std::size_t>(c)]);
    // The pies in two rows of equal cells, as the program lays them out.
    pie->setHorizontalPosition((c % gridColumns + 0.5) / gridColumns);
    // Positions are fractions of the plot area and name the pie's centre. With 10 pies, c = 7
    // falls in cell 2 of the second row: (2 + 0.5) / 5 = 0.5 across and 0.75 down.
    pie->setVerticalPosition(c / gridColumns == 0 ? 0.25 : 0.75);
    // Staying below 0.5 keeps the two rows apart, as their centres are half the height from each
    // other.
    pie->setPieSize(0.45);
    chart.addSeries(pie);
  }
}

}  // namespace

std::uint32_t Draw(Series kind, const std::vector<std::vector<double>>& rows, const std::vector<std::string>& rowTitles,
                   const std::vector<std::string>& columnTitles, int width, int height, bool antialias) {
  QGraphicsScene scene;
  auto* chart = new QChart;  // the scene owns it
  chart->setAnimationOptions(QChart::NoAnimation);
  chart->setTitle(QStringLiteral("Umsatz"));
  switch (kind) {
    case Series::Bar: AddBars(*chart, new QBarSeries, rows, rowTitles, columnTitles, false); break;
    case Series::StackedBar: AddBars(*chart, new QStackedBarSeries, rows, rowTitles, columnTitles, false); break;
    case Series::HorizontalBar: AddBars(*chart, new QHorizontalBarSeries, rows, rowTitles, columnTitles, true); break;
    case Series::HorizontalStackedBar:
      AddBars(*chart, new QHorizontalStackedBarSeries, rows, rowTitles, columnTitles, true);
      break;
    case Series::Line:
    case Series::Area:
    case Series::StackedArea: AddXY(*chart, kind, rows, rowTitles); break;
    case Series::Scatter: AddPoints(*chart, rows); break;
    case Series::Pie: AddPies(*chart, rows, rowTitles, columnTitles); break;
  }
  scene.addItem(chart);
  // The chart fills exactly the rectangle that is rendered, so scene units map one to one onto
  // image pixels.
  chart->setGeometry(0, 0, width, height);
  QImage image(width, height, QImage::Format_RGB32);
  // A new QImage has undefined pixels until it is filled.
  image.fill(Qt::white);
  {
    // The inner block ends the painter before the image is read.
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, antialias);
    // Set explicitly because QPainter smooths text by default, which would otherwise remain on in
    // the flat run.
    painter.setRenderHint(QPainter::TextAntialiasing, antialias);
    scene.render(&painter, QRectF(0, 0, width, height), QRectF(0, 0, width, height));
  }
  return image.pixel(width / 2, height / 2);
}

struct Scaler::Impl {
  QImage image;
};

Scaler::Scaler(const std::string& rgb, int width, int height) : d_(std::make_unique<Impl>()) {
  // The stride is given because the bytes are packed, while QImage would assume rows padded to 4
  // bytes. The conversion also makes a copy of the pixels, so rgb need not outlive the
  // constructor.
  d_->image = QImage(reinterpret_cast<const uchar*>(rgb.data()), width, height, width * 3, QImage::Format_RGB888)
                  .convertToFormat(QImage::Format_RGB32);
}

// Defined here, where Impl is complete, as unique_ptr needs the full type to delete it.
Scaler::~Scaler() = default;

// The stored image is left unchanged, so each call does the same work. Odd sides round down, and
// the source must be at least 4 x 4 for pixel (1, 1) to exist in the result.
std::uint32_t Scaler::Halve() {
  QImage half = d_->image.scaled(d_->image.width() / 2, d_->image.height() / 2, Qt::IgnoreAspectRatio,
                                 Qt::SmoothTransformation);
  return half.pixel(1, 1);
}

}  // namespace charts_qt_peer
