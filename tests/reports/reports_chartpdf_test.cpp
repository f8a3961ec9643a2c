// Charts in the report's PDF: a page with a bar chart and a line chart
// passes qpdf's check, its captions and titles are text, the bars and the
// lines show in the rendered page where the chart group puts them, and no
// number in the page's drawing is "nan" or "inf"; a chart at another scale
// is one picture that shows too.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "fw/Dictionary.h"
#include "fw/testing.h"
#include "reports/CQVRChart_Bars.h"
#include "reports/CQVRChart_Lines.h"
#include "reports/ReportObjects.h"
#include "reports/modPrintingGlobals.h"
#include "support/PdfFileParts.h"
#include "support/RunTool.h"
#include "support/TempFolderTest.h"

namespace fs = std::filesystem;
using fw::Color;

namespace {

template <class Kind>
struct Open : Kind {
  using Kind::Kind;
  using CQVRChart::ChartGroup;
};

// A page rendered by pdftoppm: RGB pixels, one per point at 72 dpi.
struct Raster {
  int width = 0, height = 0;
  std::string rgb;
  // The pixel's colour distance from `c` (largest channel difference);
  // 999 outside the page.
  int Off(double x, double y, Color c) const {
    const int px = static_cast<int>(x), py = static_cast<int>(y);
    if (px < 0 || py < 0 || px >= width || py >= height) return 999;
    const std::size_t at = (static_cast<std::size_t>(py) * width + px) * 3;
    const int d[3] = {static_cast<unsigned char>(rgb[at]) - c.Red(), static_cast<unsigned char>(rgb[at + 1]) - c.Green(),
                      static_cast<unsigned char>(rgb[at + 2]) - c.Blue()};
    return std::max({std::abs(d[0]), std::abs(d[1]), std::abs(d[2])});
  }
  // Pixels within `c` by 12 inside the box.
  int Count(double left, double top, double w, double h, Color c) const {
    int n = 0;
    for (int y = static_cast<int>(top); y < static_cast<int>(top + h); ++y)
      for (int x = static_cast<int>(left); x < static_cast<int>(left + w); ++x) n += Off(x, y, c) <= 12;
    return n;
  }
};

class ChartPdf : public support::TempFolderTest {
 protected:
  void SetUp() override {
    support::TempFolderTest::SetUp();
    for (const char* tool : {"qpdf", "pdftotext", "pdftoppm"})
      if (!testsupport::HaveTool(tool)) GTEST_SKIP() << tool << " missing";
    fw::testing::Enable();
  }
  Raster Render(const std::string& pdf) {
    const std::string base = (root / "page").string();
    EXPECT_TRUE(testsupport::RunTool({"pdftoppm", "-r", "72", "-f", "1", "-singlefile", pdf, base}).has_value());
    const std::string bytes = Get("page.ppm");
    Raster r;
    // "P6\n<w> <h>\n255\n" and the pixels.
    std::size_t at = 0;
    auto token = [&] {
      while (at < bytes.size() && std::isspace(static_cast<unsigned char>(bytes[at]))) ++at;
      std::size_t start = at;
      while (at < bytes.size() && !std::isspace(static_cast<unsigned char>(bytes[at]))) ++at;
      return bytes.substr(start, at - start);
    };
    if (token() != "P6") return r;
    r.width = std::stoi(token());
    r.height = std::stoi(token());
    token();
    r.rgb = bytes.substr(at + 1);
    EXPECT_EQ(r.rgb.size(), static_cast<std::size_t>(r.width) * r.height * 3);
    return r;
  }
  // The page content streams of qpdf's QDF form of the file.
  std::string QdfContents(const std::string& pdf) {
    const std::string qdf = (root / "qdf.pdf").string();
    testsupport::RunTool({"qpdf", "--qdf", "--object-streams=disable", pdf, qdf});
    const std::string bytes = Get("qdf.pdf");
    std::string out;
    for (std::size_t at = bytes.find("%% Contents for page"); at != std::string::npos;
         at = bytes.find("%% Contents for page", at + 1)) {
      const std::size_t start = bytes.find("stream\n", at);
      const std::size_t end = bytes.find("endstream", start);
      if (start != std::string::npos && end != std::string::npos) out += bytes.substr(start + 7, end - start - 7);
    }
    return out;
  }
};

const Color kRed = Color::RGB(200, 0, 0);
const Color kBlue = Color::RGB(0, 0, 200);
const Color kGreen = Color::RGB(0, 150, 0);

fw::Ref<Open<CQVRChart_Bars>> BarChart() {
  auto c = fw::New<Open<CQVRChart_Bars>>(0.0, 0.0, 120.0, 70.0);
  c->SetCaption("Umsatz 2026");
  c->SetAxisX_Title("Monat");
  c->SetAxisY_Title("Euro");
  c->AxisX_Points_Append(1, "Jan");
  c->AxisX_Points_Append(2, "Feb");
  c->AxisX_Points_Append(3, "Mär");
  for (double y : {100.0, 200.0, 300.0}) c->AxisY_Points_Append(y, fw::Str(y));
  c->AddBar(1, 150, kRed);
  c->AddBar(2, 300, kBlue);
  c->AddBar(3, 75, Color::RGB(254, 254, 254));
  return c;
}

fw::Ref<Open<CQVRChart_Lines>> LineChart() {
  auto c = fw::New<Open<CQVRChart_Lines>>(0.0, 90.0, 120.0, 70.0);
  c->Caption_Align = "left";
  c->SetCaption("Verlauf");
  c->SetAxisX_Title("Tag");
  c->AxisX_Title_Center = true;
  for (const char* d : {"Mo", "Di", "Mi", "Do"}) c->AxisX_Points_Append(c->AxisX_Points_Count() + 1, d);
  for (double y : {10.0, 20.0, 30.0}) c->AxisY_Points_Append(y, fw::Str(y));
  c->AddLine(3, kGreen, true);
  for (auto [x, y] : std::vector<std::pair<double, double>>{{1, 10}, {2, 30}, {3, 20}, {4, 25}})
    c->AddLinePoint(1, x, y, "", kRed, x == 4 ? 2 : 1);
  return c;
}

TEST_F(ChartPdf, BarsAndLinesShowWhereTheGroupPutsThem) {
  auto bars = BarChart();
  auto lines = LineChart();
  CQVRReport r;
  auto page = r.Page_Add();
  page->Element_Add(bars);
  page->Element_Add(lines);
  const std::string file = (root / "charts.pdf").string();
  ReportOutput out = r.PDF_Save_AllPages(At("charts.pdf"), false, false, false);
  ASSERT_TRUE(out.ok) << out.error.Utf8();
  EXPECT_TRUE(support::QpdfCheckPasses(file));
  EXPECT_EQ(modPrintingGlobals::Resolution_DPI(), 288);

  auto text = testsupport::RunTool({"pdftotext", "-layout", file, "-"});
  ASSERT_TRUE(text);
  for (const char* s : {"Umsatz 2026", "Monat", "Jan", "Feb", "Mär", "300", "Verlauf", "Tag", "Mo", "Do", "20"})
    EXPECT_NE(text->find(s), std::string::npos) << s << " in\n" << *text;

  const std::string contents = QdfContents(file);
  ASSERT_FALSE(contents.empty());
  EXPECT_EQ(contents.find("nan"), std::string::npos);
  EXPECT_EQ(contents.find("inf"), std::string::npos);

  const Raster page1 = Render(file);
  ASSERT_EQ(page1.width, 595);
  const double bl = r.BorderLeft_Pixel(), bt = r.BorderTop_Pixel();
  // Each bar: its rectangle in the chart group, filled with its colour, and
  // white just left of it.
  int barsSeen = 0;
  for (int k = 1; k <= bars->ChartGroup->Element_Count(); ++k) {
    auto rect = bars->ChartGroup->Element(k).As<CQVRRectangle>();
    if (!rect || !rect->FillRectangle) continue;
    ++barsSeen;
    SCOPED_TRACE(barsSeen);
    const double x = rect->Left_Pixel + bl, y = rect->Top_Pixel + bt;
    EXPECT_LE(page1.Off(x + rect->Width_Pixel / 2, y + rect->Height_Pixel / 2, rect->FillColor), 12);
    EXPECT_GT(page1.Count(x + 2, y + 2, rect->Width_Pixel - 4, rect->Height_Pixel - 4, rect->FillColor),
              0.95 * (rect->Width_Pixel - 4) * (rect->Height_Pixel - 4));
    EXPECT_LE(page1.Off(x - 3, y + 2, Color::RGB(255, 255, 255)), 12);
  }
  EXPECT_EQ(barsSeen, 3);
  // Each segment: the line's colour halfway along it; each marker: drawn
  // (not white) at its point.
  int segments = 0, markers = 0;
  for (int k = 1; k <= lines->ChartGroup->Element_Count(); ++k) {
    fw::Ref<fw::Object> e = lines->ChartGroup->Element(k);
    if (auto l = e.As<CQVRLine>(); l && l->Straight == "none") {
      ++segments;
      EXPECT_LE(page1.Off((l->Left_Pixel + l->LeftEnd_Pixel) / 2 + bl, (l->Top_Pixel + l->TopEnd_Pixel) / 2 + bt, kGreen),
                12)
          << segments;
    } else if (auto o = e.As<CQVROval>()) {
      ++markers;
      EXPECT_GT(page1.Off(o->Left_Pixel + 1.5 + bl, o->Top_Pixel + 1.5 + bt, Color::RGB(255, 255, 255)), 40);
    } else if (auto t = e.As<CQVRTriangle>()) {
      ++markers;
      EXPECT_GT(page1.Off(t->Left_Pixel + 1.5 + bl, t->Top_Pixel + 2 + bt, Color::RGB(255, 255, 255)), 40);
    }
  }
  EXPECT_EQ(segments, 3);
  EXPECT_EQ(markers, 4);
  // The two charts, nothing else: the page is white beside them.
  EXPECT_EQ(page1.Count(bl + 360, bt, 100, 400, Color::RGB(255, 255, 255)), 100 * 400);
}

TEST_F(ChartPdf, AScaledChartIsOnePictureThatShows) {
  auto bars = BarChart();
  bars->Scale = 50;
  bars->Left_Pixel = 100;
  bars->Top_Pixel = 50;
  CQVRReport r;
  r.Page_Add()->Element_Add(bars);
  const std::string file = (root / "scaled.pdf").string();
  ASSERT_TRUE(r.PDF_Save_AllPages(At("scaled.pdf"), false, false, false).ok);
  EXPECT_TRUE(support::QpdfCheckPasses(file));
  auto images = testsupport::RunTool({"pdfimages", "-list", file});
  if (images) {
    EXPECT_NE(images->find("image"), std::string::npos);
  }
  EXPECT_EQ(bars->Left_Pixel, 100);
  EXPECT_EQ(bars->Top_Pixel, 50);
  const std::string contents = QdfContents(file);
  EXPECT_EQ(contents.find("nan"), std::string::npos);
  EXPECT_EQ(contents.find("inf"), std::string::npos);
  const Raster page1 = Render(file);
  // Half the size at the chart's place: both coloured bars show inside
  // that box and nowhere beyond it.
  const double x = 100 + r.BorderLeft_Pixel(), y = 50 + r.BorderTop_Pixel();
  const double w = bars->Width_Pixel_Scaled(), h = bars->Height_Pixel_Scaled();
  for (Color c : {kRed, kBlue}) {
    EXPECT_GT(page1.Count(x - 2, y - 2, w + 4, h + 4, c), 20);
    EXPECT_EQ(page1.Count(x + w + 4, y, 200, h, c), 0);
    EXPECT_EQ(page1.Count(x, y + h + 4, w, 200, c), 0);
  }
}

}  // namespace
