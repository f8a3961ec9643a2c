/*
 * Gives a chart one of three looks by writing row styles into its theme and then setting the
 * fields of its grid, background, title, legend and style. Each look first passes through Checked,
 * so a chart with a missing part is refused before anything is changed. NewTheme then starts the
 * theme and returns the "rowdata" node, under which Row adds the styles "row1", "row2" and so on.
 * The chart's own fields follow last, so a failure while the theme is built leaves them untouched.
 */
#include "charts/ChartThemes.h"

#include <cmath>
#include <cstdint>

#include "fw/Exceptions.h"
#include "fw/Random.h"
#include "fw/System.h"
#include "fw/Text.h"

namespace {

constexpr fw::Color RGB(int r, int g, int b) { return fw::Color::RGB(r, g, b); }

// Tests each part the looks dereference, so they can do so without checks of their own; a look
// that uses a further part needs it added here. The reference returned does not keep the chart
// alive, the caller's Ref does.
Chart123& Checked(const fw::Ref<Chart123>& chart) {
  if (!chart || !chart->ChartTheme || !chart->ChartGrid || !chart->ChartGrid->Style || !chart->BackGround ||
      !chart->ChartTitle || !chart->ChartLegend || !chart->Style)
    throw fw::NilObjectException("the charts page has no chart");
  return *chart;
}

fw::XmlNode NewTheme(Chart123Theme& theme, const fw::String& name) {
  theme.CreateTheme(name);
  const fw::XmlNode rowdata = theme.CreateStyle("rowdata", fw::XmlNode());
  // Set on the parent node rather than on the rows; Row writes only the two colours.
  theme.SetProperty(rowdata, 5, 100);
  return rowdata;
}

void Row(Chart123Theme& theme, const fw::XmlNode& rowdata, const fw::String& name, fw::Color fill, fw::Color gradient) {
  const fw::XmlNode row = theme.CreateStyle(name, rowdata);
  theme.SetProperty(row, 4, fill);
  theme.SetProperty(row, 13, gradient);
}

}  // namespace

void ApplyChartThemeDefault(const fw::Ref<Chart123>& chart) {
  Chart123& c = Checked(chart);
  Chart123Theme& theme = *c.ChartTheme;
  const fw::XmlNode rowdata = NewTheme(theme, "default");
  // One pair per row: the fill first, the gradient colour second. The loop bound below has to
  // match the number of pairs.
  static const std::uint32_t kColours[12][2] = {
      {0xD1E8F9, 0x718CA1}, {0xFADB7B, 0xA58111}, {0xBDD771, 0x5A7800}, {0xFFC199, 0xA55C2D},
      {0x73C1C1, 0x005C5C}, {0xE89999, 0x8B2D2D}, {0xC098C0, 0x5D2E5D}, {0xA3BC88, 0x395618},
      {0xD4CF72, 0x756F02}, {0x73C1E8, 0x005C8B}, {0xC9777A, 0x660508}, {0xCBBCDB, 0x68577B}};
  for (int i = 0; i < 12; ++i)
    Row(theme, rowdata, "row" + fw::Str(i + 1), fw::Color(kColours[i][0]), fw::Color(kColours[i][1]));
  c.ChartGrid->Intervals = 18;
  c.ChartGrid->Style->FillColor = RGB(0xFF, 0xFF, 0xFF);
  c.ChartGrid->Style->BorderWidth = 2;
  c.ChartGrid->AltColor = RGB(0x87, 0x87, 0x87);
  // Opacity in percent: 100 shows the bands in full, while the other two looks hide them with 0.
  c.ChartGrid->AltColorTransparent = 100;
  c.BackGround->FillStyle = 0;
  c.ChartTitle->Visible = true;
  c.ChartLegend->Visible = true;
  c.ChartLegend->Align = 2;
  c.ChartLegend->Gradient = false;
  c.ChartLegend->FillTransparent = 0;
  c.ChartLegend->BorderTransparent = 0;
  c.Style->Gradient = true;
  c.Style->Shadow = false;
}

void ApplyChartThemeBlue(const fw::Ref<Chart123>& chart) {
  // Checked is inside the try, so an incomplete chart also ends in the beep and not in an
  // exception to the caller.
  try {
    Chart123& c = Checked(chart);
    Chart123Theme& theme = *c.ChartTheme;
    const fw::XmlNode rowdata = NewTheme(theme, "Blue");
    const fw::Color fill = RGB(0x4C, 0x93, 0xCB);
    // The gradient colour is derived from the fill, so a change of the fill carries over to both.
    Row(theme, rowdata, "row1", fill, LightenColor(fill, -60));
    c.ChartGrid->Intervals = 6;
    c.ChartGrid->Style->FillColor = RGB(0xFF, 0xFF, 0xFF);
    c.ChartGrid->Style->BorderWidth = 2;
    c.ChartGrid->AltColor = RGB(0x24, 0x44, 0x6C);
    c.ChartGrid->AltColorTransparent = 0;
    c.BackGround->Visible = true;
    c.BackGround->FillTransparent = 100;
    c.BackGround->Gradient = true;
    c.BackGround->GradientColor = RGB(0xE6, 0xE6, 0xE6);
    c.BackGround->FillColor = RGB(0x96, 0x9E, 0xA6);
    // It is this value that selects the strips in DrawThemedBox, which does not read Gradient;
    // they blend from FillColor at the top to GradientColor at the bottom.
    c.BackGround->FillStyle = 2;
    c.ChartTitle->Visible = true;
    // The legend's other fields are not reset here; they keep what an earlier look gave them.
    c.ChartLegend->Visible = false;
    c.Style->Gradient = true;
    c.Style->Shadow = false;
  } catch (const std::exception&) {
    fw::Beep();
  }
}

void ApplyChartThemeSouthWest(const fw::Ref<Chart123>& chart, fw::Random* random) {
  try {
    Chart123& c = Checked(chart);
    Chart123Theme& theme = *c.ChartTheme;
    const fw::XmlNode rowdata = NewTheme(theme, "SouthWest");
    // The generator is borrowed for the duration of the call and is asked again for each channel,
    // three numbers per row and 150 in all.
    auto next = [random]() { return random ? random->Number() : fw::Rnd(); };
    for (int i = 1; i <= 50; ++i) {
      // Separate statements fix the order red, green, blue; as arguments of one call the draws
      // could happen in any order and a seeded run could differ. Rounding up turns 0.5 into 128.
      const int red = static_cast<int>(std::ceil(next() * 255.0));
      const int green = static_cast<int>(std::ceil(next() * 255.0));
      const int blue = static_cast<int>(std::ceil(next() * 255.0));
      const fw::Color colour = RGB(red, green, blue);
      Row(theme, rowdata, "row" + fw::Str(i), colour, LightenColor(colour, 10));
    }
    c.ChartGrid->Intervals = 6;
    c.ChartGrid->Style->BorderWidth = 2;
    // With the bands invisible AltColor does not matter and is left alone, as is the grid's
    // FillColor.
    c.ChartGrid->AltColorTransparent = 0;
    c.BackGround->FillStyle = 0;
    c.ChartTitle->Visible = true;
    c.ChartLegend->Visible = true;
    c.ChartLegend->Align = 2;
    c.ChartLegend->Gradient = false;
    c.ChartLegend->FillTransparent = 0;
    c.ChartLegend->BorderTransparent = 0;
    c.Style->Gradient = false;
    c.Style->Shadow = false;
  } catch (const std::exception&) {
  }
}
