// Chart123Data: the value table of a chart - one row per data series, one
// column per category, with row titles, style names, style records and
// marker kinds, column titles and the running and stacked extremes.
//
// Rows() is the index of the last row (-1 for none), Columns() the number of
// value columns (-1 after creation and Clear). The matrix keeps one spare
// column slot at index Columns(): readers take columns 0 .. Columns() - 1.
// Resizing keeps every cell inside the new bounds by its (row, column)
// place; new cells are 0, new texts empty, new style records nil and new
// marker kinds 0.
//
// MaxValue and MinValue only widen (AddRow, by finite values only: a cell
// that is no finite number is drawn as nothing and widens nothing): -100000
// and 0 on a new table, 0 and 0 after Clear. StackedMaxValue /
// StackedMinValue are a cache that CalculateStackedMinMax refreshes: the
// largest sum of a column's positive values and the smallest sum of its
// negative ones (positives stack up from 0, negatives down from 0).
#pragma once

#include <vector>

#include "charts/ChartStyle.h"
#include "fw/Object.h"
#include "fw/Ref.h"
#include "fw/String.h"

namespace fw {
class XmlDocument;
}

class Chart123Data : public fw::Object {
 public:
  int Rows() const { return mRows; }
  void SetRows(int v);
  int Columns() const { return mColumns; }
  void SetColumns(int v);

  // Appends a row (the table takes its column count) and returns its index.
  virtual int AddRow(const fw::String& title, const fw::String& styleName, const std::vector<double>& values);
  virtual void Clear();
  // The table has no file or XML form: the file forms do nothing, the
  // document form empties the table.
  virtual void LoadXML(const fw::String& file) { (void)file; }
  virtual void LoadXML(const fw::Ref<fw::XmlDocument>& document);
  virtual void SaveXML(const fw::String& file) { (void)file; }
  virtual void LoadSampleGroup();
  virtual void LoadSampleSimple();
  virtual void CalculateStackedMinMax();

  double Value(int row, int column) const;

  // ChartData[row][column], rows 0..Rows(), columns 0..Columns().
  std::vector<std::vector<double>> ChartData;
  std::vector<fw::String> RowTitle;
  std::vector<fw::String> ColumnTitle;
  double MaxValue = -100000.0;
  double MinValue = 0.0;
  std::vector<int> RowDataPointer;
  std::vector<fw::String> RowStyleName;
  std::vector<fw::Ref<ThemeStyle>> RowStyle;
  fw::Ref<ThemeStyle> ColumnThemeStyle;
  double StackedMaxValue = 0.0;
  double StackedMinValue = 0.0;

 private:
  static std::size_t Count(int bound) { return bound < 0 ? 0 : static_cast<std::size_t>(bound) + 1; }
  int mRows = -1;
  int mColumns = -1;
};
