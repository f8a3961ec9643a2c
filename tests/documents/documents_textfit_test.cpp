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
      // The lines the details take in the details' font at the width they get.
      fw::Graphics& g = *pic->Graphics();
      g.SetTextFont(ZOVShared::DocListFont);
      g.SetTextSize(ZOVShared::Listfontsize + 1);
      g.SetBold(false);
      int lines = 0;
      for (int i = 1; i <= static_cast<int>(fw::CountFields(details, "\n")); ++i) {
        const int n = static_cast<int>(g.StringHeight(fw::NthField(details, "\n", i), width - 4 - 5) / g.TextHeight());
        lines += n;
        if (n > 1) ++wrapped;
      }
      // Below the title (its baseline 14, descent included): one band of
      // ink per line, each apart from the next, all inside the row.
      EXPECT_EQ(InkBands(*pic, 18, 8, width - 1), lines)
          << width << " " << list.Cell(row, 0).Utf8() << ": " << details.Utf8();
    }
  }
  EXPECT_GT(wrapped, 0);  // the fault needs a line that wraps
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
