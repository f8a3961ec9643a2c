// The theme document of a chart and the three looks of the charts page.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "charts/Chart123.h"
#include "charts/Chart123Theme.h"
#include "charts/ChartThemes.h"
#include "fw/Exceptions.h"
#include "fw/Random.h"
#include "fw/Shell.h"
#include "fw/System.h"
#include "fw/Xml.h"
#include "fw/testing.h"

namespace {

constexpr fw::Color RGB(int r, int g, int b) { return fw::Color::RGB(r, g, b); }

std::filesystem::path Dir() {
  const auto d = std::filesystem::temp_directory_path() / ("charts_theme_" + std::to_string(::getpid()));
  std::filesystem::create_directories(d);
  return d;
}

// The fill colour a look-up by name copies into a fresh record.
fw::Color FillOf(Chart123Theme& theme, const char* name) {
  auto r = fw::New<ThemeStyle>();
  theme.SetThemeStyle(name, r);
  return r->FillColor;
}

bool XmllintAccepts(const fw::XmlDocument& doc, const std::string& file) {
  const auto path = Dir() / file;
  EXPECT_TRUE(doc.SaveFile(path.string()));
  fw::Shell sh;
  return sh.Execute("xmllint", {"--noout", fw::String(path.string())}) && sh.ErrorCode() == 0;
}

TEST(ChartTheme, TheDefaultThemeAndItsFallbackInTurn) {
  Chart123Theme theme;
  EXPECT_FALSE(theme.domTheme);
  EXPECT_THROW(theme.CreateStyle("x", fw::XmlNode()), fw::NilObjectException);
  theme.SetDefaultTheme();
  EXPECT_EQ(theme.ThemeName, "default");
  EXPECT_TRUE(XmllintAccepts(*theme.domTheme, "default.xml"));
  auto row3 = fw::New<ThemeStyle>();
  row3->FillTransparent = 7;
  row3->BorderWidth = 3;
  theme.SetThemeStyle("row3", row3);
  EXPECT_EQ(row3->FillTransparent, 100);  // from "rowdata", the outer style
  EXPECT_EQ(row3->FillColor, RGB(0xBD, 0xD7, 0x71));
  EXPECT_EQ(row3->GradientColor, RGB(0x5A, 0x78, 0x00));
  EXPECT_EQ(row3->BorderWidth, 3);  // untouched
  // Names nobody bears take the fallback styles in turn.
  struct Step {
    const char* name;
    std::uint32_t fill;
  };
  const Step steps[] = {{"row13", 0xD1E8F9}, {"row14", 0xFADB7B}, {"row1", 0xD1E8F9}, {"row13", 0xD1E8F9},
                        {"x", 0xFADB7B},     {"ROW2", 0xBDD771}};  // names are exact
  for (const Step& s : steps) EXPECT_EQ(FillOf(theme, s.name), fw::Color(s.fill)) << s.name;
  for (int i = 0; i < 8; ++i) FillOf(theme, "none");
  EXPECT_EQ(FillOf(theme, "none"), RGB(0xCB, 0xBC, 0xDB));  // the 12th: row12 CBBCDB
  EXPECT_EQ(FillOf(theme, "none"), RGB(0xD1, 0xE8, 0xF9));         // then row1 again
  EXPECT_FALSE(theme.GetStyle("row13"));
  EXPECT_TRUE(theme.GetStyle("row12"));
}

TEST(ChartTheme, BlueAndPropertiesWrittenAndReadBack) {
  Chart123Theme theme;
  theme.SetBlueTheme();
  const std::uint32_t fills[] = {0x175A8E, 0x1D6CA7, 0x2F83C3, 0x4C93CB, 0x175A8E, 0x1D6CA7, 0x2F83C3, 0x4C93CB,
                                 0x175A8E};
  for (int i = 0; i < 9; ++i) EXPECT_EQ(FillOf(theme, ("row" + std::to_string(i + 1)).c_str()), fw::Color(fills[i]));
  const fw::String blue = theme.domTheme->ToString();
  theme.SetBlueTheme1();
  EXPECT_EQ(theme.domTheme->ToString(), blue);
  // Every property by index and by name, set on one style and read back.
  theme.CreateTheme("props");
  const fw::XmlNode s = theme.CreateStyle("s", fw::XmlNode());
  theme.SetProperty(s, 0, 2);
  theme.SetProperty(s, 1, RGB(1, 2, 3));
  theme.SetProperty(s, 3, 4);
  theme.SetProperty(s, 6, true);
  theme.SetProperty(s, 9, "DejaVu Sans");
  theme.SetProperty(s, 10, 14);
  theme.SetProperty(s, 12, true);
  theme.SetProperty(s, 14, fw::Variant(fw::Ref<fw::Object>(fw::New<ThemeStyle>())));  // a picture: empty text
  theme.SetProperty(s, 17, "Umsatz");
  theme.SetProperty(s, 20, true);
  theme.SetProperty(s, "Visible", false);
  theme.SetProperty(s, 21, 5);   // no such index: an empty name, passed over
  theme.SetProperty(s, -1, 5);
  theme.SetProperty(s, 3, 6);    // set twice: the later wins
  auto r = fw::New<ThemeStyle>();
  theme.SetThemeStyle(s, r);
  EXPECT_EQ(r->Align, 2);
  EXPECT_EQ(r->BorderColor, RGB(1, 2, 3));
  EXPECT_EQ(r->BorderWidth, 6);
  EXPECT_TRUE(r->fontbold);
  EXPECT_EQ(r->fontname, "DejaVu Sans");
  EXPECT_EQ(r->fontsize, 14);
  EXPECT_TRUE(r->Gradient);
  EXPECT_FALSE(r->Image);
  EXPECT_EQ(r->Text, "Umsatz");
  EXPECT_TRUE(r->Shadow);
  EXPECT_FALSE(r->Visible);
  EXPECT_EQ(theme.domTheme->Query("//property").Length(), 14);
  EXPECT_EQ(Chart123Theme::GetPropertyName(20), "Shadow");
  EXPECT_EQ(Chart123Theme::GetPropertyName(21), "");
  EXPECT_TRUE(XmllintAccepts(*theme.domTheme, "props.xml"));
}

// Fault: a new theme document kept the fallback list (and its count) of the
// document before it.
TEST(ChartTheme, ANewDocumentGathersItsOwnFallback) {
  Chart123Theme theme;
  theme.SetDefaultTheme();
  EXPECT_EQ(FillOf(theme, "row40"), RGB(0xD1, 0xE8, 0xF9));
  EXPECT_EQ(theme.StyleNotFoundCount(), 1);
  theme.SetBlueTheme();
  EXPECT_EQ(theme.StyleNotFoundCount(), 0);
  EXPECT_EQ(FillOf(theme, "row40"), RGB(0x17, 0x5A, 0x8E));  // Blue's row1, not default's row2
  // The same for a document loaded from a file.
  const auto file = Dir() / "one.xml";
  std::ofstream(file) << "<theme name=\"one\"><style name=\"only\"><property name=\"FillColor\">#102030"
                         "</property></style></theme>";
  ASSERT_TRUE(theme.LoadThemeXML(file.string()));
  EXPECT_EQ(theme.ThemeName, "Blue");  // loading leaves the name
  EXPECT_EQ(FillOf(theme, "row2"), RGB(0x10, 0x20, 0x30));
}

TEST(ChartTheme, FilesAreReadSafelyAndABadOneLeavesTheThemeInPlace) {
  Chart123Theme theme;
  theme.SetDefaultTheme();
  const fw::Ref<fw::XmlDocument> before = theme.domTheme;
  struct Case {
    const char* name;
    std::string text;
  };
  const Case cases[] = {
      {"broken.xml", "<theme><style name=\"a\"></theme>"},
      {"dtd.xml", "<!DOCTYPE theme [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><theme><style name=\"row1\">"
                  "<property name=\"Text\">&x;</property></style></theme>"},
      {"huge.xml", "<theme>" + std::string(fw::XmlDocument::kDefaultMaxBytes, ' ') + "</theme>"},
  };
  for (const Case& c : cases) {
    const auto file = Dir() / c.name;
    std::ofstream(file) << c.text;
    EXPECT_FALSE(theme.LoadThemeXML(file.string())) << c.name;
    EXPECT_FALSE(theme.LastError().IsEmpty()) << c.name;
    EXPECT_EQ(theme.domTheme.get(), before.get()) << c.name;
  }
  EXPECT_EQ(FillOf(theme, "row2"), RGB(0xFA, 0xDB, 0x7B));
  // Fault: styles nested 100,000 deep (2.4 MB, under the size limit) ran the
  // style lookup out of stack. Such a file is refused with the reader's
  // message; the theme stays.
  {
    std::string deep = "<theme>";
    for (int i = 0; i < 100000; ++i) deep += "<style name=\"s\">";
    deep += "<style name=\"tief\"><property name=\"FillColor\">&amp;h00FF00</property></style>";
    for (int i = 0; i < 100000; ++i) deep += "</style>";
    deep += "</theme>";
    const auto file = Dir() / "deep.xml";
    std::ofstream(file) << deep;
    EXPECT_FALSE(theme.LoadThemeXML(file.string()));
    EXPECT_EQ(theme.LastError(), "Das XML-Dokument ist zu tief verschachtelt (mehr als 256 Ebenen).");
    EXPECT_EQ(theme.domTheme.get(), before.get());
    auto r = fw::New<ThemeStyle>();
    theme.SetThemeStyle("tief", r);  // not in the theme kept: the first fallback
    EXPECT_EQ(r->FillColor, RGB(0xD1, 0xE8, 0xF9));
  }
  // A theme written by hand: case-blind element and property names, a name
  // with a quote in it found by comparison, values of the wrong type.
  const auto file = Dir() / "hand.xml";
  std::ofstream(file) << "<theme name=\"h\"><STYLE name=\"it's\"><Property name=\"fillcolor\">&amp;hFF0000"
                         "</Property><property name=\"BorderWidth\">breit</property><property name=\"Visible\">"
                         "false</property></STYLE></theme>";
  ASSERT_TRUE(theme.LoadThemeXML(file.string()));
  auto r = fw::New<ThemeStyle>();
  r->BorderWidth = 9;
  theme.SetThemeStyle("it's", r);
  EXPECT_EQ(r->FillColor, RGB(0xFF, 0, 0));
  EXPECT_EQ(r->BorderWidth, 0);
  EXPECT_FALSE(r->Visible);
  std::filesystem::remove_all(Dir());
}

// ---- the looks of the charts page ----------------------------------------------------------

TEST(ChartLooks, DefaultEqualsTheBuiltInThemeAndReplacesTheDocument) {
  auto chart = fw::New<Chart123>();
  Chart123Theme reference;
  reference.SetDefaultTheme();
  ApplyChartThemeDefault(chart);
  ApplyChartThemeDefault(chart);  // twice: still one document
  EXPECT_EQ(chart->ChartTheme->domTheme->ToString(), reference.domTheme->ToString());
  EXPECT_EQ(chart->ChartTheme->domTheme->Query("//style[@name='rowdata']").Length(), 1);
  EXPECT_EQ(chart->ChartGrid->Intervals, 18);
  EXPECT_EQ(chart->ChartGrid->AltColor, RGB(0x87, 0x87, 0x87));
  EXPECT_EQ(chart->ChartGrid->Style->BorderWidth, 2);
  EXPECT_EQ(chart->ChartLegend->Align, 2);
  EXPECT_TRUE(chart->Style->Gradient);
  EXPECT_EQ(chart->BackGround->FillStyle, 0);
  EXPECT_THROW(ApplyChartThemeDefault(nullptr), fw::NilObjectException);
}

TEST(ChartLooks, BlueThenDefaultShowsTheLegendAgainAndKeepsTheBackgroundFields) {
  fw::testing::Enable();
  int beeps = 0;
  fw::SetBeepHandler([&] { ++beeps; });
  auto chart = fw::New<Chart123>();
  ApplyChartThemeBlue(chart);
  EXPECT_FALSE(chart->ChartLegend->Visible);
  EXPECT_EQ(chart->BackGround->FillStyle, 2);
  EXPECT_EQ(chart->ChartGrid->Intervals, 6);
  EXPECT_EQ(FillOf(*chart->ChartTheme, "row1"), RGB(0x4C, 0x93, 0xCB));
  EXPECT_EQ(FillOf(*chart->ChartTheme, "row2"), RGB(0x4C, 0x93, 0xCB));  // the only fallback
  auto r = fw::New<ThemeStyle>();
  chart->ChartTheme->SetThemeStyle("row1", r);
  EXPECT_EQ(r->GradientColor, RGB(0x10, 0x57, 0x8F));
  ApplyChartThemeDefault(chart);
  EXPECT_TRUE(chart->ChartLegend->Visible);
  EXPECT_EQ(chart->ChartLegend->Align, 2);
  EXPECT_EQ(chart->BackGround->FillStyle, 0);
  EXPECT_EQ(chart->BackGround->FillColor, RGB(0x96, 0x9E, 0xA6));
  EXPECT_EQ(chart->BackGround->GradientColor, RGB(0xE6, 0xE6, 0xE6));
  ApplyChartThemeBlue(nullptr);
  EXPECT_EQ(beeps, 1);
  fw::SetBeepHandler(nullptr);
}

TEST(ChartLooks, SouthWestDrawsFiftyColoursEachWithItsLighterGradient) {
  auto chart = fw::New<Chart123>();
  fw::Random seeded(20151224);
  ApplyChartThemeSouthWest(chart, &seeded);
  std::vector<std::uint32_t> first;
  for (int i = 1; i <= 50; ++i) {
    auto r = fw::New<ThemeStyle>();
    chart->ChartTheme->SetThemeStyle("row" + fw::String(std::to_string(i)), r);
    EXPECT_EQ(r->FillTransparent, 100);
    EXPECT_EQ(r->GradientColor, LightenColor(r->FillColor, 10));
    first.push_back(r->FillColor.ToUInt32());
  }
  EXPECT_GT(std::set<std::uint32_t>(first.begin(), first.end()).size(), 45u);
  EXPECT_EQ(chart->ChartTheme->domTheme->Query("//style").Length(), 51);
  // The same seed, the same colours; the next call new ones.
  fw::Random again(20151224);
  ApplyChartThemeSouthWest(chart, &again);
  EXPECT_EQ(FillOf(*chart->ChartTheme, "row7"), fw::Color(first[6]));
  ApplyChartThemeSouthWest(chart, &seeded);
  EXPECT_NE(FillOf(*chart->ChartTheme, "row7"), fw::Color(first[6]));
  EXPECT_EQ(chart->ChartGrid->AltColorTransparent, 0);
  EXPECT_FALSE(chart->Style->Gradient);
  ApplyChartThemeSouthWest(nullptr);  // silently nothing
}

}  // namespace
