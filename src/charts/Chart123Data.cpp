/*
 * Keeps the value matrix and its parallel title, style and marker vectors at matching lengths, and
 * tracks the extremes a chart is scaled by. AddRow grows the table through SetRows and SetColumns,
 * then fills the new last row and widens MaxValue and MinValue; the sample loaders build on Clear
 * and AddRow. The stacked extremes change only in CalculateStackedMinMax, which has to run again
 * after cells change.
 */
#include "charts/Chart123Data.h"

#include <cmath>

#include "fw/Exceptions.h"
#include "fw/Xml.h"

void Chart123Data::SetRows(int v) {
  if (v < -1) v = -1;
  mRows = v;
  ChartData.resize(Count(v));
  // Rows added by the resize above have no cells yet and get the current column count here.
  for (auto& row : ChartData) row.resize(Count(mColumns), 0.0);
  RowTitle.resize(Count(v));
  RowStyle.resize(Count(v));
  RowStyleName.resize(Count(v));
  RowDataPointer.resize(Count(v), 0);
}

void Chart123Data::SetColumns(int v) {
  if (v < -1) v = -1;
  mColumns = v;
  for (auto& row : ChartData) row.resize(Count(v), 0.0);
  ColumnTitle.resize(Count(v));
}

double Chart123Data::Value(int row, int column) const {
  if (row < 0 || column < 0 || row >= static_cast<int>(ChartData.size())) return 0.0;
  const auto& r = ChartData[static_cast<std::size_t>(row)];
  return column < static_cast<int>(r.size()) ? r[static_cast<std::size_t>(column)] : 0.0;
}

int Chart123Data::AddRow(const fw::String& title, const fw::String& styleName, const std::vector<double>& values) {
  SetRows(Rows() + 1);
  const auto r = static_cast<std::size_t>(Rows());
  RowTitle[r] = title;
  RowStyleName[r] = styleName;
  RowStyle[r] = fw::New<ThemeStyle>();
  const int n = static_cast<int>(values.size());
  // The new row's length becomes the width of the whole table: a 2-value row added to 4 columns
  // cuts earlier rows to slots 0 to 2.
  SetColumns(n);
  for (int i = 0; i < n; ++i) {
    const double v = values[static_cast<std::size_t>(i)];
    // A cell that is no finite number is not drawn, so it widens nothing.
    if (std::isfinite(v)) {
      if (MaxValue < v) MaxValue = v;
      if (v < MinValue) MinValue = v;
    }
    ChartData[r][static_cast<std::size_t>(i)] = v;
  }
  return Rows();
}

void Chart123Data::Clear() {
  SetRows(-1);
  SetColumns(-1);
  // Starting from 0, a table refilled with only negative values keeps MaxValue at 0.
  MaxValue = 0.0;
  MinValue = 0.0;
}

void Chart123Data::LoadXML(const fw::Ref<fw::XmlDocument>&) { Clear(); }

void Chart123Data::CalculateStackedMinMax() {
  StackedMaxValue = 0.0;
  StackedMinValue = 0.0;
  // Positive values stack up from 0 and negative ones down from 0; cells
  // that are no finite number are not drawn and count for nothing.
  for (int c = 0; c <= Columns(); ++c) {
    // In the LoadSampleGroup table, column 1 gives 100 + 115 + 40 + 140 = 395, the largest sum, so
    // StackedMaxValue ends at 395.
    double up = 0.0, down = 0.0;
    for (int r = 0; r <= Rows(); ++r) {
      const double v = Value(r, c);
      if (!std::isfinite(v)) continue;
      (v < 0 ? down : up) += v;
    }
    if (StackedMaxValue < up) StackedMaxValue = up;
    if (down < StackedMinValue) StackedMinValue = down;
  }
}

void Chart123Data::LoadSampleGroup() {
  Clear();
  struct Row {
    const char* title;
    double v[4];
    int marker;
  };
  static const Row kRows[] = {{"Home Loan", {42, 100, 60, 30}, 0},
                              {"Business Loan", {120, 115, 80, 70}, 1},
                              {"Personal Loan", {110, 40, 130, 80}, 1},
                              {"Credit Card", {50, 140, 80, 40}, 0}};
  std::vector<double> values(5, 0.0);
  for (const Row& row : kRows) {
    for (int i = 0; i < 4; ++i) values[static_cast<std::size_t>(i)] = row.v[i];
    const int r = AddRow(row.title, "", values);
    RowDataPointer[static_cast<std::size_t>(r)] = row.marker;
  }
  ColumnTitle[0] = "Chase";
  ColumnTitle[1] = "CITI";
  ColumnTitle[2] = "BOA";
  ColumnTitle[3] = "WaMu";
  SetRows(3);
  // AddRow took 5 columns from the 5-element vector; narrowing to 4 leaves the zero at index 4 as
  // the spare slot.
  SetColumns(4);
}

void Chart123Data::LoadSampleSimple() {
  Clear();
  static const char* const kTitles[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  static const double kValues[] = {42, 120, 110, 60, 87, 140, 116, 120, 91, 136, 152, 59};
  std::vector<double> values(1, 0.0);
  for (int i = 0; i < 12; ++i) {
    values[0] = kValues[i];
    AddRow(kTitles[i], "", values);
  }
}
