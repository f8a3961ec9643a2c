// Texts of the central view at the default sizes, under de_DE and it_IT,
// measured in the fonts they are drawn in: the "Bericht" list's detail lines
// stand below each other also where one wraps, a document title with a long
// type keeps its date, the express page's article label and a user table's
// column headings show their whole text.
#include "common/DateNumberFormat.h"
#include "common/DateTexts.h"
#include "documents_usertables_fixture.h"
#include "fw/Graphics.h"
#include "fw/Label.h"
#include "fw/Locale.h"
#include "fw/Picture.h"

namespace {

using namespace doctest;

constexpr fw::Color kWhite = fw::Color::RGB(0xFF, 0xFF, 0xFF);

class TextFit : public UserTablesView, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fw::Locale::Override(GetParam())) << GetParam();
    ResetSeparatorCaches();
    UserTablesView::SetUp();
  }
  void TearDown() override {
    UserTablesView::TearDown();
    fw::Locale::Reset();
    ResetSeparatorCaches();
  }
  // Record-list row `row` painted as the list paints it: background, then
  // text, in a cell of the list's width and row height.
  // `width` is the cell's (0: the column's; less where a scroll bar shows).
  fw::Ref<fw::Picture> PaintRow(int row, int width = 0) {
    fw::Listbox& list = View().DokListe();
    auto pic = fw::New<fw::Picture>(width ? width : list.Column(0).WidthActual(), list.DefaultRowHeight(), 32);
    fw::Graphics& g = *pic->Graphics();
    View().DokListe_CellBackgroundPaint(list, g, row, 0);
    g.SetTextFont("System");
    View().DokListe_CellTextPaint(list, g, row, 0, 4, 0);
    return pic;
  }
};

// Ink of a picture: the rows (from `top` on) holding pixels neither white
// nor the background strips' colours, counted as bands of touching rows.
int InkBands(fw::Picture& p, int top, int left, int right) {
  int bands = 0;
  bool inBand = false;
  for (int y = top; y < p.Height() - 1; ++y) {
    bool ink = false;
    for (int x = left; x < right && !ink; ++x) ink = p.Pixel(x, y) != kWhite;
    if (ink && !inBand) ++bands;
    inBand = ink;
  }
  return bands;
}

TEST_P(TextFit, ReportListDetailLinesStandBelowEachOtherWhereOneWraps) {
  View().SelTyp = "Bericht";
  View().LoadDoks("", false, {});
  fw::Listbox& list = View().DokListe();
  ASSERT_GT(list.ListCount(), 5);

  int wrapped = 0;
  // At the column's width and at the narrower ones a scroll bar leaves.
  for (int width = list.Column(0).WidthActual(); width >= 206; width -= 10) {
    for (int row = 0; row < list.ListCount(); ++row) {
      const fw::String details = list.Cell(row, 1);
      fw::Ref<fw::Picture> pic = PaintRow(row, width);
      // The lines the details take in the details' font at the width they
      // get, at the list's size or, where they would not fit the row there,
      // at the largest size at which they do.
      fw::Graphics& g = *pic->Graphics();
      g.SetTextFont(ZOVShared::DocListFont);
      g.SetBold(false);
      int lines = 0;
      for (int size = ZOVShared::Listfontsize + 1; size >= 8; --size) {
        g.SetTextSize(size);
        lines = 0;
        int wraps = 0;
        for (int i = 1; i <= static_cast<int>(fw::CountFields(details, "\n")); ++i) {
          const int n =
              static_cast<int>(g.StringHeight(fw::NthField(details, "\n", i), width - 4 - 5) / g.TextHeight());
          lines += n;
          if (n > 1) ++wraps;
        }
        if (25 + (lines - 1) * g.TextHeight() + (g.TextHeight() - g.TextAscent()) <= pic->Height() - 1) {
          wrapped += wraps;
          break;
        }
      }
      // Below the title (its baseline 14, descent included): one band of
      // ink per line, each apart from the next, all inside the row.
      EXPECT_EQ(InkBands(*pic, 18, 8, width - 1), lines)
          << width << " " << list.Cell(row, 0).Utf8() << ": " << details.Utf8();
    }
  }
  EXPECT_GT(wrapped, 0);  // the fault needs a line that wraps
}

// The bands of touching rows with ink (anything but white) between the
// columns left and right, as [top, bottom] pairs.
std::vector<std::pair<int, int>> Bands(fw::Picture& p, int top, int bottom, int left, int right) {
  std::vector<std::pair<int, int>> bands;
  bool inBand = false;
  for (int y = top; y < bottom; ++y) {
    bool ink = false;
    for (int x = left; x < right && !ink; ++x) ink = p.Pixel(x, y) != kWhite;
    if (ink && !inBand) bands.push_back({y, y});
    if (ink) bands.back().second = y;
    inBand = ink;
  }
  return bands;
}

// A document entry shows each line whole inside the row at the default
// sizes, also for a client of four address lines as the new-document dialog
// writes them (the last was cut off at the row's bottom): one band of ink per
// line, none shorter than the line drawn alone at the smallest size, the last
// ending above the row's separator line. Its title, and the due list's
// "fällig am ...", end a few pixels before the row's right edge.
TEST_P(TextFit, EveryLineOfADocumentEntryShowsWholeInTheRow) {
  const std::vector<std::string> lines = {"Anna Berger", "Hauptstr. 1", "Postfach 12", "39100 Bozen"};
  for (const char* view : {"Alle", "Fälligkeiten"}) {
    SCOPED_TRACE(view);
    View().SelTyp = view;
    View().DokListe().DeleteAllRows();
    const fw::String title = fw::String("2026/123 - Einkaufsrechnung - ") +
                             (fw::String(view) == "Alle" ? "" : "fällig am ") + ShownDate("28.12.2026");
    View().AddRecordRow(title, fw::String(lines[0] + "\r" + lines[1] + "\r" + lines[2] + "\r" + lines[3] + "\r"),
                        {"9901", "Einkaufsrechnung", "2026/123", "28.12.2026", ""}, "");
    fw::Listbox& list = View().DokListe();
    ASSERT_EQ(list.ListCount(), 1);
    fw::Ref<fw::Picture> row = PaintRow(0);
    const int height = row->Height();
    // Below the title (its baseline 14, descent included).
    const auto bands = Bands(*row, 18, height - 1, 8, row->Width() - 2);
    ASSERT_EQ(bands.size(), lines.size());
    EXPECT_LT(bands.back().second, height - 2) << "the last line reaches the row's end";
    for (std::size_t i = 0; i < lines.size(); ++i) {
      auto alone = fw::New<fw::Picture>(row->Width(), 80, 32);
      fw::Graphics& g = *alone->Graphics();
      g.SetForeColor(kWhite);
      g.FillRect(0, 0, alone->Width(), alone->Height());
      g.SetForeColor(fw::Color::RGB(0x66, 0x66, 0x66));
      g.SetTextFont(ZOVShared::DocListFont);
      g.SetTextSize(8);
      g.DrawString(fw::String(lines[i]), 9, 40, 0, false);
      const auto whole = Bands(*alone, 0, alone->Height(), 0, alone->Width());
      ASSERT_EQ(whole.size(), 1u) << lines[i];
      EXPECT_GE(bands[i].second - bands[i].first, whole[0].second - whole[0].first) << lines[i] << " is cut";
    }
    // The title's ink: the rows above the details.
    int right = -1;
    for (int y = 0; y < 17; ++y)
      for (int x = 8; x < row->Width() - 1; ++x)
        if (row->Pixel(x, y) != kWhite) right = std::max(right, x);
    EXPECT_LE(right, row->Width() - 6) << "the title runs to the edge";
  }
}

TEST_P(TextFit, ADocumentTitleWithALongTypeKeepsItsDate) {
  // A row as the document views list it.
  View().SelTyp = "Alle";
  View().AddRecordRow("2015/16 - Einkaufsrechnung - " + ShownDate("19.12.2015"), "Anna Berger\n",
                      {"9901", "Einkaufsrechnung", "2015/16", "19.12.2015", ""}, "Pay");
  fw::Listbox& list = View().DokListe();
  ASSERT_EQ(list.ListCount(), 1);
  const fw::String title = list.Cell(0, 0);
  EXPECT_EQ(title, "2015/16 - Einkaufsrechnung - " + fw::ReplaceAll("19.12.2015", ".", DisplayDateSeparator()));
  fw::Ref<fw::Picture> pic = PaintRow(0, list.Column(0).WidthActual() - 14);
  // The title's ink (its colour, above the details) ends inside the cell,
  // and its last letter is the year's last digit: ink above the baseline
  // where an ellipsis has its dots on the baseline only.
  const fw::Color colour = fw::Color::RGB(0x00, 0x33, 0x00);
  int right = -1;
  for (int y = 0; y < 17; ++y)
    for (int x = 0; x < pic->Width(); ++x)
      if (pic->Pixel(x, y) == colour || (pic->Pixel(x, y) != kWhite && pic->Pixel(x, y).Green() < 0x60))
        right = std::max(right, x);
  ASSERT_GT(right, 0);
  EXPECT_LT(right, pic->Width() - 1);
  int above = 0;
  for (int y = 2; y < 10; ++y)
    for (int x = right - 3; x <= right; ++x)
      if (pic->Pixel(x, y) != kWhite) ++above;
  EXPECT_GT(above, 2) << "the title ends in an ellipsis";
}

TEST_P(TextFit, TheExpressPagesArticleLabelShowsItsWholeText) {
  fw::Label& label = Get<fw::Label>("lbArtikel");
  for (const char* text : {"Treibstoffart", "Artikel und Leistungen"})
    EXPECT_LE(label.TextWidth(text), label.Width()) << text;
  EXPECT_LE(Get<fw::Label>("lbisArtikel").TextWidth("oder Artikel"), Get<fw::Label>("lbisArtikel").Width());
}

TEST_P(TextFit, AUserTablesColumnHeadingsShowTheirWholeNames) {
  ASSERT_TRUE(ZOVShared::DataDB->SQLExecute("ALTER TABLE Kassa ADD COLUMN Leergut_Rueckgabe VarChar"));
  View().LoadTabellen("Kassa");
  fw::Listbox& grid = Grid();
  ASSERT_GT(grid.ColumnCount(), 5);
  for (int c = 3; c < grid.ColumnCount(); ++c) {
    EXPECT_LE(grid.HeadingWidth(c), grid.Column(c).WidthActual()) << grid.Heading(c).Utf8();
    EXPECT_GE(grid.Column(c).WidthActual(), 100);
  }
}

INSTANTIATE_TEST_SUITE_P(Locales, TextFit, ::testing::Values("de_DE.UTF-8", "it_IT.UTF-8"),
                         [](const auto& info) { return std::string(info.param).substr(0, 5); });

}  // namespace
