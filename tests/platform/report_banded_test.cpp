// The banded report: groups, events, page breaks, page bands, date labels,
// an empty source and shapes, checked through the texts each page printed
// and, for shapes, its pixels.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "fw/Clock.h"
#include "fw/Date.h"
#include "fw/Format.h"
#include "fw/Locale.h"
#include "fw/Picture.h"
#include "fw/PrinterSetup.h"
#include "fw/RecordSet.h"
#include "fw/Report.h"
#include "fw/ReportDocument.h"
#include "fw/SQLiteDatabase.h"
#include "fw/Text.h"

namespace {

namespace fs = std::filesystem;
using fw::New;
using fw::Ref;
using fw::Report;
using fw::ReportField;
using fw::ReportLabel;
using fw::ReportSection;
using fw::String;

// Creates the one QGuiApplication that fonts and text drawing in Qt need. Later calls find the
// static already set and do nothing. argc and argv are static because Qt keeps referring to them,
// and the application is not deleted before the process ends.
void App() {
  static int argc = 1;
  static char name[] = "report_banded_test";
  static char* argv[] = {name, nullptr};
  static auto* app = new QGuiApplication(argc, argv);
  (void)app;
}

// Docs(ID, Jahr, Nr, Betrag REAL, Text) in a database of the test's own.
struct Db {
  fw::SQLiteDatabase db;
  // The counter gives each instance a directory of its own below HOME, which must be set. EXPECT
  // is used because gtest's ASSERT macros return from the function and cannot stand in a
  // constructor.
  explicit Db(const std::string& rows) {
    static int n = 0;
    fs::path dir = fs::path(std::getenv("HOME")) / ("report" + std::to_string(++n));
    fs::create_directories(dir);
    db.SetDatabaseFile(String((dir / "r.rsd").string()));
    EXPECT_TRUE(db.CreateDatabaseFile());
    std::string sql = "CREATE TABLE Docs(ID INTEGER PRIMARY KEY, Jahr Text, Nr Text, Betrag Double, Text Text);";
    // Without rows the INSERT is left out, since VALUES with nothing after it is not valid SQL.
    // This is how a test gets an empty table.
    if (!rows.empty()) sql += "INSERT INTO Docs(Jahr, Nr, Betrag, Text) VALUES " + rows + ";";
    EXPECT_TRUE(db.SQLExecute(String(sql))) << db.ErrorMessage().Utf8();
  }
  // Makes a fresh record set on each call, so a second Run starts at the first record again. ORDER
  // BY ID keeps the records in the order they were inserted, which the group tests depend on.
  Ref<fw::ReportDataSource> Source() {
    Ref<fw::RecordSet> rs = db.SQLSelect("SELECT * FROM Docs ORDER BY ID");
    EXPECT_TRUE(rs) << db.ErrorMessage().Utf8();
    return New<fw::RecordSetQuery>(rs);
  }
};

// A sequence of rows "('2024','1',1.5,'x'),..." with Nr 1..n in one year.
std::string Rows(int n, const char* year = "2024") {
  std::string s;
  // Betrag gets the same number as Nr. Rows(2) gives ('2024','1',1,'t'),('2024','2',2,'t'), and
  // Rows(0) gives an empty string.
  for (int i = 1; i <= n; ++i) {
    if (i > 1) s += ",";
    s += "('" + std::string(year) + "','" + std::to_string(i) + "'," + std::to_string(i) + ",'t')";
  }
  return s;
}

// An upright A4 sheet with the same margin, in points, on all four sides. At the default 72 dpi
// one pixel is one point, so a page has 595 x 842 pixels.
fw::PrinterSetup A4(int dpi = 72, double marginPt = 0) {
  fw::PrinterSetup s;
  s.SetPaper("A4");
  s.SetLandscape(false);
  s.SetMargins(marginPt, marginPt, marginPt, marginPt);
  s.SetMaxHorizontalResolution(dpi);
  s.SetMaxVerticalResolution(dpi);
  return s;
}

Ref<ReportLabel> Label(const char* name, const char* text, double top = 0, double h = 5) {
  return New<ReportLabel>(name, 0, top, 40, h, text);
}
// Starts at 50 mm by default, to the right of a Label, which covers 0 to 40 mm.
Ref<ReportField> Field(const char* name, const char* column, double left = 50, double h = 5) {
  return New<ReportField>(name, left, 0, 30, h, column);
}
// The section shares the elements with the caller, so a test can still attach a BeforePrinting
// handler to an element after the section has been built.
Ref<ReportSection> Section(const char* name, double h, std::vector<Ref<fw::ReportElement>> els) {
  auto s = New<ReportSection>(name, h);
  for (auto& e : els) s->Append(e);
  return s;
}

// "element=text" for every text of the page, in the order printed.
std::vector<std::string> Texts(const Ref<fw::ReportDocument>& doc, int page) {
  std::vector<std::string> out;
  for (const auto& t : doc->PageTexts(page)) out.push_back(t.element.Utf8() + "=" + t.text.Utf8());
  return out;
}
// Joins the pages in order. Page numbers start at 1.
std::vector<std::string> AllTexts(const Ref<fw::ReportDocument>& doc) {
  std::vector<std::string> out;
  for (int p = 1; p <= doc->PageCount(); ++p)
    for (auto& t : Texts(doc, p)) out.push_back(t);
  return out;
}

// An outer group on Jahr (header shows the year, footer the year of the
// group's last record) and inside it a group without a column.
Ref<Report> GroupedReport() {
  auto r = New<Report>();
  auto outer = New<fw::ReportGroup>("Jahre", "Jahr");
  outer->SetHeader(Section("H2", 5, {Field("Jahr", "Jahr")}));
  // The footer names the column in lower case and the header in capitals; both must find Jahr.
  outer->SetFooter(Section("F2", 5, {Label("F2", "Ende Jahr"), Field("FJahr", "jahr")}));
  // Having no column, this group never breaks by itself. It opens and closes with the outer group.
  auto inner = New<fw::ReportGroup>("Innen");
  inner->SetHeader(Section("H1", 5, {Label("H1", "Kopf")}));
  inner->SetFooter(Section("F1", 5, {Label("F1", "Summe")}));
  // Groups are added from the outside in, so Group(0) is the year group and Group(1) the inner
  // one.
  r->AddGroup(outer);
  r->AddGroup(inner);
  r->SetDetail(Section("Body", 5, {Field("Nr", "Nr")}));
  return r;
}

TEST(Report, GroupsBreakOnTheirColumnAndTheInnerGroupFollowsTheOuter) {
  App();
  // The third year group repeats 2024: records are taken in their order.
  Db db("('2024','1',1,''),('2024','2',2,''),('2025','3',3,''),('2024','4',4,'')");
  auto r = GroupedReport();
  ASSERT_TRUE(r->Run(db.Source(), A4())) << r->LastError().Utf8();
  ASSERT_EQ(r->Document()->PageCount(), 1);
  // Footers close from the inside out, F1 before F2. FJahr shows 2024 although the record that
  // ended the group is already from 2025: a footer reads the last record of its own group.
  std::vector<std::string> want = {
      "Jahr=2024", "H1=Kopf", "Nr=1", "Nr=2", "F1=Summe", "F2=Ende Jahr", "FJahr=2024",
      "Jahr=2025", "H1=Kopf", "Nr=3", "F1=Summe", "F2=Ende Jahr", "FJahr=2025",
      "Jahr=2024", "H1=Kopf", "Nr=4", "F1=Summe", "F2=Ende Jahr", "FJahr=2024"};
  EXPECT_EQ(AllTexts(r->Document()), want);
  // Bands follow each other down the page, 5 mm each.
  const auto& t = r->Document()->PageTexts(1);
  // Positions are in millimetres from the edge of the sheet, and the margin here is 0.
  EXPECT_DOUBLE_EQ(t[0].top, 0);
  EXPECT_DOUBLE_EQ(t[1].top, 5);
  EXPECT_DOUBLE_EQ(t[2].top, 10);
  EXPECT_DOUBLE_EQ(t[2].left, 50);
}

TEST(Report, AGroupMayEndItsPage) {
  App();
  Db db("('2024','1',1,''),('2024','2',2,''),('2025','3',3,''),('2026','4',4,'')");
  auto r = GroupedReport();
  r->SetPageHeader(Section("PH", 10, {Field("Ab", "Nr")}));
  r->Group(0)->SetNewPageAfter(true);
  ASSERT_TRUE(r->Run(db.Source(), A4()));
  auto doc = r->Document();
  ASSERT_EQ(doc->PageCount(), 3);  // none after the last group
  // Page 2 starts with the record Nr 3, and the page header's field reads that record, not the
  // last one of page 1.
  EXPECT_EQ(Texts(doc, 2), (std::vector<std::string>{"Ab=3", "Jahr=2025", "H1=Kopf", "Nr=3", "F1=Summe",
                                                     "F2=Ende Jahr", "FJahr=2025"}));
  EXPECT_EQ(Texts(doc, 3).front(), "Ab=4");
  EXPECT_EQ(Texts(doc, 3).back(), "FJahr=2026");
  // Two breaks in a row (the outer group has no footer) leave no page with
  // nothing but its header.
  r->Group(0)->SetFooter(nullptr);
  r->Group(1)->SetNewPageAfter(true);
  ASSERT_TRUE(r->Run(db.Source(), A4()));
  EXPECT_EQ(r->Document()->PageCount(), 3);
}

TEST(Report, BeforePrintingSeesTheColumnTextAndMayChangeIt) {
  App();
  // The rows bring in a negative amount, an empty text and a NULL, with two records in the first
  // group and one in the second.
  Db db("('2024','1',1.5,'a'),('2024','2',-2.25,''),('2025','3',NULL,'c')");
  auto r = New<Report>();
  auto group = New<fw::ReportGroup>("Jahre", "Jahr");
  auto sum = New<ReportField>("Summe", 0, 0, 30, 5);  // no column: text from its handler
  group->SetFooter(Section("F", 5, {sum}));
  r->AddGroup(group);
  auto text = Field("Text", "Text", 0);
  auto amount = Field("Betrag", "Betrag", 40);
  auto formatted = Field("Formatted", "Betrag", 80);
  formatted->SetFormat("-#.00");
  // A column that the source does not have prints as empty text and does not fail the run.
  auto missing = Field("Missing", "NoSuchColumn", 120);
  r->SetDetail(Section("Body", 5, {text, amount, formatted, missing}));

  double total = 0;
  std::vector<std::string> seen;
  // Records the text as the column gave it, then replaces an empty one. The change holds for that
  // record only: the next one prints "c" from its own column.
  text->BeforePrinting = [&](ReportField& f) {
    seen.push_back(f.Text().Utf8());
    if (f.Text().IsEmpty()) f.SetText("(leer)");
  };
  // The unformatted text has a decimal point even under the German locale, so Val can read it. The
  // first group adds up 1.5 - 2.25 = -0.75, and the NULL arrives as empty text and adds 0.
  amount->BeforePrinting = [&](ReportField& f) { total += fw::Val(f.Text()); };
  // The footer is printed after the details of its group, so total is complete by then. Setting it
  // back to 0 here starts the next group's sum, which comes out as 0,00.
  sum->BeforePrinting = [&](ReportField& f) {
    f.SetText(fw::Format(total, "-0.00"));
    total = 0;
  };
  ASSERT_TRUE(fw::Locale::Override("de_DE.UTF-8"));
  const bool ran = r->Run(db.Source(), A4());
  // The override would carry over into other tests, so it is taken back before the ASSERT, which
  // could leave the function early.
  fw::Locale::Reset();
  ASSERT_TRUE(ran);
  EXPECT_EQ(seen, (std::vector<std::string>{"a", "", "c"}));
  std::vector<std::string> want = {
      "Text=a", "Betrag=1.5", "Formatted=1,50", "Missing=",
      "Text=(leer)", "Betrag=-2.25", "Formatted=-2,25", "Missing=",
      "Summe=-0,75",
      "Text=c", "Betrag=", "Formatted=", "Missing=",
      "Summe=0,00"};
  EXPECT_EQ(AllTexts(r->Document()), want);
}

TEST(Report, DetailOverflowBreaksPagesWithHeaderAndFooterOnEach) {
  App();
  Db db(Rows(60));
  auto r = New<Report>();
  // The page header's field reads the record at which its page starts.
  r->SetPageHeader(Section("PH", 20, {Label("Kopf", "Kopf"), Field("Ab", "Nr")}));
  r->SetPageFooter(Section("PF", 10, {Label("Fuss", "Fuss")}));
  r->SetDetail(Section("Body", 10, {Field("Nr", "Nr")}));
  // Margins of 10 pt (3.53 mm) shift everything and shorten the page (A4 is
  // 842 pt high).
  const double m = 10 * 25.4 / 72, sheet = 842 * 25.4 / 72;
  // With m = 3.53 and the sheet 297.04 high, 259.98 mm are left for rows of 10 mm. That is just
  // short of 26 rows, so the 60 records fall into 25 + 25 + 10.
  ASSERT_TRUE(r->Run(db.Source(), A4(72, 10)));
  auto doc = r->Document();
  // (297.04 - 2m - 20 - 10) / 10 = 26.0: 25 rows a page.
  ASSERT_EQ(doc->PageCount(), 3);
  std::vector<std::string> numbers;
  for (int p = 1; p <= 3; ++p) {
    auto t = doc->PageTexts(p);
    ASSERT_GE(t.size(), 3u);
    EXPECT_EQ(t.front().element.Utf8() + "=" + t.front().text.Utf8(), "Kopf=Kopf") << p;
    EXPECT_NEAR(t.front().top, m, 1e-9);
    EXPECT_NEAR(t.front().left, m, 1e-9);
    // The first records of the three pages are 1, 26 and 51.
    EXPECT_EQ(t[1].text.Utf8(), std::to_string((p - 1) * 25 + 1)) << p;
    EXPECT_EQ(t.back().element.Utf8(), "Fuss") << p;
    // The page footer stands at the bottom of the sheet, also on the last page, where the 10 rows
    // end far above it.
    EXPECT_NEAR(t.back().top, sheet - m - 10, 1e-9) << p;
    for (auto& x : t)
      if (x.element == "Nr") {
        numbers.push_back(x.text.Utf8());
        // The lower edge of a row may touch the footer but not run into it; 1e-9 allows for
        // rounding.
        EXPECT_LE(x.top + 10, sheet - m - 10 + 1e-9);
      }
  }
  // Together with the loop below this shows that no record is lost or printed twice at a page
  // break.
  ASSERT_EQ(numbers.size(), 60u);
  for (int i = 0; i < 60; ++i) EXPECT_EQ(numbers[i], std::to_string(i + 1));
}

TEST(Report, PagesAreDrawnWhenAskedForAndOnlyTheLastFewAreKept) {
  App();
  auto doc = New<fw::ReportDocument>();
  std::vector<int> draws(8, 0);
  // Each page counts its own drawing and has a width that tells it apart: index i gives 10 + i, so
  // page n is 9 + n wide.
  for (int i = 0; i < 8; ++i)
    doc->AppendPageToDraw(
        [&draws, i] {
          ++draws[static_cast<std::size_t>(i)];
          return New<fw::Picture>(10 + i, 10);
        },
        {fw::ReportPageText{"Nr", String(std::to_string(i + 1)), 0, 0, 1, 1}});
  doc->AppendPageToDraw(nullptr, {});  // no page
  ASSERT_EQ(doc->PageCount(), 8);
  EXPECT_EQ(draws, std::vector<int>(8, 0));  // nothing drawn before it is asked for
  // The texts are stored with the page and can be read without drawing it; the draws are counted
  // again further down.
  EXPECT_EQ(doc->PageTexts(3).at(0).text, "3");

  Ref<fw::Picture> first = doc->Page(1);
  EXPECT_EQ(first->Width(), 10);
  // While a page is kept, asking again returns the same picture object and does not draw it anew.
  EXPECT_EQ(doc->Page(1), first);
  // After pages 2 to 5 the four kept places are full with them, and page 1 is out.
  for (int n = 2; n <= 5; ++n) EXPECT_EQ(doc->Page(n)->Width(), 9 + n);
  EXPECT_EQ(draws, (std::vector<int>{1, 1, 1, 1, 1, 0, 0, 0}));
  // Page 1 was dropped from the four kept: drawn again; page 5 still kept.
  EXPECT_NE(doc->Page(1), first);
  EXPECT_EQ(first->Width(), 10);  // the caller's picture lives on
  // Page 5 is the latest but one to be used and still kept, so its count stays at 1 while that of
  // page 1 has risen to 2.
  doc->Page(5);
  EXPECT_EQ(draws, (std::vector<int>{2, 1, 1, 1, 1, 0, 0, 0}));
  EXPECT_TRUE(doc->Page(9).IsNil());

  // A report's page drawn again is the same picture.
  Db db(Rows(150));
  auto r = New<Report>();
  r->SetPageHeader(Section("PH", 20, {Label("Kopf", "Kopf"), Field("Ab", "Nr")}));
  r->SetDetail(Section("Body", 10, {Field("Nr", "Nr")}));
  ASSERT_TRUE(r->Run(db.Source(), A4()));
  auto pages = r->Document();
  // The header takes 20 of the 297.04 mm, which leaves room for 27 rows a page. 150 records need
  // five full pages and a sixth with 15.
  ASSERT_EQ(pages->PageCount(), 6);
  Ref<fw::Picture> once = pages->Page(1);
  // Asking for five other pages pushes page 1 out, so the next call has to draw it again from what
  // the report recorded.
  for (int n = 2; n <= 6; ++n) pages->Page(n);
  Ref<fw::Picture> again = pages->Page(1);
  EXPECT_NE(again, once);
  // Compares the whole sheet, 595 x 842 pixels at 72 dpi.
  EXPECT_EQ(again->FlattenedRGB(0, 0, 595, 842), once->FlattenedRGB(0, 0, 595, 842));
}

TEST(Report, ABandTallerThanThePageTakesAPageOfItsOwn) {
  App();
  Db db(Rows(2));
  auto r = New<Report>();
  // 400 mm is more than the 297 mm of the sheet, so the band would not fit on a fresh page either.
  // It is printed there all the same, and no empty page comes before it.
  r->SetDetail(Section("Body", 400, {Field("Nr", "Nr")}));
  ASSERT_TRUE(r->Run(db.Source(), A4()));
  EXPECT_EQ(AllTexts(r->Document()), (std::vector<std::string>{"Nr=1", "Nr=2"}));
  EXPECT_EQ(r->Document()->PageCount(), 2);
}

TEST(Report, DateLabelPrintsTheDateOfTheRun) {
  App();
  // A fixed clock and locale make the printed date predictable. Both are taken back before the
  // ASSERT, so a failed run does not leave them to later tests.
  fw::Clock::SetOverride(fw::Date(2026, 3, 5, 9, 30, 0));
  fw::Locale::Override("de_DE.UTF-8");
  Db db(Rows(1));
  auto r = New<Report>();
  auto date = New<fw::ReportDateLabel>("Datum", 0, 0, 30, 5);
  auto iso = New<fw::ReportDateLabel>("ISO", 40, 0, 30, 5);
  // The SQL style gives year, month and day whatever the locale, while the default style follows
  // it.
  iso->SetDateStyle(fw::ReportDateLabel::Style::SQL);
  r->SetPageHeader(Section("PH", 10, {date, iso}));
  const bool ran = r->Run(db.Source(), A4());
  fw::Locale::Reset();
  fw::Clock::ClearOverride();
  ASSERT_TRUE(ran);
  EXPECT_EQ(Texts(r->Document(), 1), (std::vector<std::string>{"Datum=05.03.2026", "ISO=2026-03-05"}));
}

TEST(Report, EmptySourceGivesOnePageWithTheGroupFootersOnly) {
  App();
  Db db("");
  auto r = GroupedReport();
  r->SetPageHeader(Section("PH", 20, {Label("Kopf", "Kopf"), Field("Ab", "Nr")}));
  r->SetPageFooter(Section("PF", 6, {Label("Fuss", "Fuss")}));
  ASSERT_TRUE(r->Run(db.Source(), A4())) << r->LastError().Utf8();
  ASSERT_EQ(r->Document()->PageCount(), 1);
  // No group was ever opened, so there are no group headers and no detail, yet both group footers
  // are printed. Fields have no record to read and come out empty.
  EXPECT_EQ(Texts(r->Document(), 1),
            (std::vector<std::string>{"Kopf=Kopf", "Ab=", "F1=Summe", "F2=Ende Jahr", "FJahr=",
                                      "Fuss=Fuss"}));
  // A record set whose select failed gives no source at all.
  EXPECT_FALSE(r->Run(nullptr, A4()));
  // The document of the successful run above is gone too: a failed run leaves none behind.
  EXPECT_FALSE(r->Document());
  EXPECT_FALSE(r->LastError().IsEmpty());
}

TEST(Report, AHandlerThatThrowsFailsTheRunWithoutDocument) {
  App();
  Db db(Rows(3));
  auto r = New<Report>();
  auto f = Field("Nr", "Nr");
  // Throws at the second of three records, when part of the page has already been laid out. Run
  // turns the exception into false and an error text, and no half-finished document remains.
  f->BeforePrinting = [](ReportField& x) {
    if (x.Text() == "2") throw fw::NilObjectException();
  };
  r->SetDetail(Section("Body", 5, {f}));
  EXPECT_FALSE(r->Run(db.Source(), A4()));
  EXPECT_FALSE(r->Document());
  EXPECT_FALSE(r->LastError().IsEmpty());
}

TEST(Report, PagesHaveTheSheetsSizeAndShowShapesAndLabels) {
  App();
  Db db(Rows(1));
  auto r = New<Report>();
  auto rect = New<fw::ReportRectangleShape>("Band", 10, 10, 50, 20);
  rect->SetFillColor(fw::Color::RGB(0xF7, 0xF5, 0xE7));
  // Without a border the fill has to reach the edge, which the pixel 0.3 mm inside the left side
  // checks below.
  rect->SetBorderWidth(0);
  auto framed = New<fw::ReportRectangleShape>("Frame", 100, 10, 40, 20);
  framed->SetBorderColor(fw::Color::RGB(0, 0, 255));
  framed->SetBorderWidth(2);
  auto line = New<fw::ReportLineShape>("Line", 10, 50, 150, 50);
  line->SetLineColor(fw::Color::RGB(255, 0, 0));
  line->SetLineWidth(2);
  auto label = New<ReportLabel>("Titel", 10, 60, 60, 10, "ZOV - Übersicht");
  label->SetTextSize(16);
  label->SetBold(true);
  label->SetTextColor(fw::Color::RGB(0, 0, 0));
  label->SetBackColor(fw::Color::RGB(0, 255, 0));
  // Two marks far apart, in a box too narrow for them: narrowed, both show;
  // without ShrinkToFit the second is cut off.
  const std::string gap(60, ' ');
  auto narrowed = New<ReportLabel>("Narrowed", 10, 72, 30, 6, String("X" + gap + "X"));
  auto clipped = New<ReportLabel>("Clipped", 100, 72, 30, 6, String("X" + gap + "X"));
  clipped->SetShrinkToFit(false);
  r->SetPageHeader(Section("PH", 80, {rect, framed, line, label, narrowed, clipped}));

  fw::PrinterSetup setup = A4(-1);  // the device's highest: capped
  ASSERT_TRUE(r->Run(db.Source(), setup));
  Ref<fw::Picture> page = r->Document()->Page(1);
  ASSERT_TRUE(page);
  EXPECT_EQ(page->Width(), 1240);   // 210 mm at 150 dpi
  EXPECT_EQ(page->Height(), 1754);  // 297 mm
  // Pixels per millimetre, about 5.9. at() cuts the result down to whole pixels, so 35 mm becomes
  // 206.
  const double px = 150 / 25.4;
  auto at = [&](double xmm, double ymm) { return page->Pixel(int(xmm * px), int(ymm * px)); };
  EXPECT_EQ(at(35, 20), fw::Color::RGB(0xF7, 0xF5, 0xE7));  // filled, no border
  EXPECT_EQ(at(10.3, 20), fw::Color::RGB(0xF7, 0xF5, 0xE7));
  EXPECT_EQ(at(120, 20), fw::Color::RGB(255, 255, 255));    // only framed
  EXPECT_EQ(at(100, 20), fw::Color::RGB(0, 0, 255));
  EXPECT_EQ(at(80, 50), fw::Color::RGB(255, 0, 0));
  // 2 mm above the red line the paper must still be white, so the line is not drawn too thick.
  EXPECT_EQ(at(80, 48), fw::Color::RGB(255, 255, 255));
  EXPECT_EQ(at(69, 61), fw::Color::RGB(0, 255, 0));  // the label's background
  // The background has green 255 and the black text has 0. Counting pixels below 100 finds the
  // strokes without depending on the exact shapes of the font.
  int dark = 0;                                      // and its text on it
  for (int x = int(10 * px); x < int(70 * px); ++x)
    for (int y = int(60 * px); y < int(70 * px); ++y)
      if (page->Pixel(x, y).Green() < 100) ++dark;
  EXPECT_GT(dark, 200);
  EXPECT_EQ(at(5, 100), fw::Color::RGB(255, 255, 255));
  // Counts dark pixels between two x positions over the 72 to 78 mm height that both narrow labels
  // share.
  auto darkIn = [&](double x0, double x1) {
    int n = 0;
    for (int x = int(x0 * px); x < int(x1 * px); ++x)
      for (int y = int(72 * px); y < int(78 * px); ++y)
        if (page->Pixel(x, y).Red() < 128) ++n;
    return n;
  };
  EXPECT_GT(darkIn(10, 13), 0);
  // The second X of the narrowed label stands at the right end of its box, which covers 10 to 40
  // mm; past 40 mm nothing may show. The clipped label starts at 100 mm and has only its first X,
  // so from 106 mm on the strip is empty.
  EXPECT_GT(darkIn(36, 40), 0);
  EXPECT_EQ(darkIn(40, 100), 0);
  EXPECT_GT(darkIn(100, 103), 0);
  EXPECT_EQ(darkIn(106, 180), 0);

  // The setup's own resolution below the cap is kept.
  ASSERT_TRUE(r->Run(db.Source(), A4(72)));
  // At 72 dpi a pixel is a point, which gives the size of A4 in points.
  EXPECT_EQ(r->Document()->Page(1)->Width(), 595);
  EXPECT_EQ(r->Document()->Page(1)->Height(), 842);
}

}  // namespace
