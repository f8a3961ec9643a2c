// The scatter chart (type 9): one marker per row at the pixel of its first
// two values, as they stand.
#include <gtest/gtest.h>

#include <vector>

#include "support/ChartGraphBench.h"

namespace {

using support::ChartGraphBench;
using support::Kinds;

// Runs a table of single-row cases through type 9, comparing shape kinds first and then the
// marker's position, size and colours. A second test covers several rows, two of them on the same
// point, and a table with columns but no rows.
constexpr fw::Color RGB(int r, int g, int b) { return fw::Color::RGB(r, g, b); }

TEST(ScatterChart, EachRowIsAMarkerAtItsTwoValuesWhateverThePlot) {
  const struct {
    const char* name;
    std::vector<double> values;
    int kind;
    const char* kinds;
    double x, y;
  } cases[] = {
      {"circle", {30, 40}, 0, "O", 30, 40},
      {"square", {30, 40}, 1, "R", 30, 40},
      {"dollar", {30, 40}, 3, "S", 30, 46},  // the "$" stands half its height lower
      {"none", {30, 40}, 2, "", 0, 0},
      {"whole pixels", {30.9, -2.7}, 0, "O", 30, -2},
      {"outside", {-500, 9000}, 0, "O", -500, 9000},
      {"further columns ignored", {5, 6, 7}, 0, "O", 5, 6},
      {"one value: no point", {5}, 0, "", 0, 0},
      {"no value", {}, 0, "", 0, 0},
  };
  for (const auto& c : cases) {
    // The plot spans 100 to 150 both ways, so a marker expected at 30, 40 lies outside it; adding
    // the plot's origin would give 130, 140 and fail.
    ChartGraphBench b(100, 100, 50, 50);
    b.Row(c.values, RGB(10, 120, 200));
    b.data->RowDataPointer[0] = c.kind;
    b.data->MaxValue = 1;  // neither the extremes ...
    b.data->MinValue = -1;
    b.Titles();            // ... nor the titles play a part
    auto g = b.Draw(9);
    ASSERT_EQ(Kinds(*g), c.kinds) << c.name;
    // Cases without a marker end here, so their x and y of 0 are never compared.
    if (g->Count() == 0) continue;
    EXPECT_EQ(g->Item(0)->X(), c.x) << c.name;
    EXPECT_EQ(g->Item(0)->Y(), c.y) << c.name;
    // A marker that is no RectShape skips these checks without failing.
    if (auto m = g->Item(0).As<fw::RectShape>()) {
      EXPECT_EQ(m->Width(), 12);
      EXPECT_EQ(m->Height(), 12);
      EXPECT_EQ(m->BorderColor(), RGB(10, 120, 200));
      EXPECT_EQ(m->FillColor(), RGB(255, 255, 255));
    }
  }
}

TEST(ScatterChart, RowsGiveTheirMarkersInRowOrderAndNothingElse) {
  ChartGraphBench b(0, 0, 300, 200);
  b.Row({10, 20}, RGB(200, 0, 0));
  b.Row({10, 20}, RGB(0, 200, 0));
  b.Row({50, 60}, RGB(0, 0, 200));
  b.data->RowDataPointer[1] = 1;
  auto g = b.Draw(9);
  ASSERT_EQ(Kinds(*g), "ORO");
  // Rows 0 and 1 share the point 10, 20, yet each keeps its own marker.
  EXPECT_EQ(g->Item(1)->BorderColor(), RGB(0, 200, 0));  // over row 0's marker
  EXPECT_EQ(g->Item(2)->X(), 50);

  ChartGraphBench none(0, 0, 300, 200);
  none.data->SetColumns(2);
  EXPECT_EQ(none.Draw(9)->Count(), 0);
}

}  // namespace
