// The list printer: geometry of headings and cells on a picture, and whole
// print jobs written to PDF through the layer's printer seam.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "controls/ListboxPrinter.h"
#include "fw/Graphics.h"
#include "fw/Listbox.h"
#include "fw/Picture.h"
#include "fw/PrintCommand.h"
#include "fw/Shell.h"
#include "fw/Text.h"
#include "fw/testing.h"
#include "fw/testing_dialogs.h"
#include "fw/testing_print.h"

namespace {

using fw::Color;
using fw::String;

// Opens the protected steps for the tests.
class OpenPrinter : public ListboxPrinter {
 public:
  using ListboxPrinter::ListboxPrinter;
  using ListboxPrinter::headerHeight;
  using ListboxPrinter::printCell;
  using ListboxPrinter::printHeaders;
  using ListboxPrinter::PrintTo;
  using ListboxPrinter::source;
  using ListboxPrinter::TextColor;
};

// Checks ListboxPrinter on two levels. The geometry tests call its single steps on a picture of
// 600 by 300 and read positions, heights and pixels back; the PDF tests run print with queued
// dialog answers and examine the finished file with pdfinfo and pdftotext. MakeList builds the
// lists of both groups, with one column for each heading. The geometry fixture sets the printer's
// source before a step runs, while in the PDF tests the dialog answers must be queued before print
// and the job records are read after it.
fw::Ref<fw::Listbox> MakeList(const char* widths, std::vector<const char*> headings) {
  auto l = fw::New<fw::Listbox>();
  l->SetColumnCount(static_cast<int>(headings.size()));
  l->SetWidth(450);
  l->SetColumnWidths(widths);
  l->SetHasHeading(true);
  for (int c = 0; c < static_cast<int>(headings.size()); ++c) l->SetHeading(c, headings[c]);
  return l;
}

class ListPrinterGeometry : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { fw::testing::Enable(); }
  void SetUp() override {
    list = MakeList("100,150,200", {"Datum", "Betrag", "Text"});
    list->AddRow({"01.02.2026", "12,50", "Miete"});
    list->AddRow({"02.02.2026", "7,00", "Porto"});
    pic = fw::New<fw::Picture>(600, 300, 32);
    // g draws into pic, so whatever a step paints can be read back with pic->Pixel.
    g = pic->Graphics();
    // The steps run here without print, so the list they read has to be set by hand.
    printer.source = list.get();
  }
  fw::Ref<fw::Listbox> list;
  fw::Ref<fw::Picture> pic;
  fw::Ref<fw::Graphics> g;
  // The argument is the first column to print; printHeaders and printCell are given their column
  // with the call.
  OpenPrinter printer{0};
};

TEST_F(ListPrinterGeometry, HeadingPositionsFollowWidthScaleAndFirstColumn) {
  // A position is the sum of the widths before the column, times the scale: widths 100, 150 and
  // 200 at scale 2 give 0, 200 and 500. Starting from column 1 the sum begins anew, so column 1
  // lies at 0 and column 2 at 150.
  struct Case {
    const char* name;
    int first;
    float scale;
    bool heading;
    std::vector<int> positions;
  } cases[] = {
      {"on-screen widths", 0, 1, true, {0, 100, 250}},
      {"scaled", 0, 2, true, {0, 200, 500}},
      {"from column 1", 1, 1, true, {0, 150}},
      {"first beyond the last", 5, 1, true, {}},
      {"negative first reads as 0", -2, 1, true, {0, 100, 250}},
      {"no heading row: positions from the widths", 0, 1, false, {0, 100, 250}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    list->SetHasHeading(c.heading);
    // The 99 must be gone afterwards: printHeaders empties the vector before filling it, even when
    // there is no column to print.
    std::vector<int> positions = {99};
    const int bottom = printer.printHeaders(c.first, *g, c.scale, positions);
    EXPECT_EQ(positions, c.positions);
    // No DrawHeader is set here, so the bottom is one line of text; without a heading row or a
    // column it is 0.
    EXPECT_EQ(bottom, c.heading && !c.positions.empty() ? g->TextHeight() : 0);
  }
}

TEST_F(ListPrinterGeometry, HeadingRowDrawnInItsOwnStyleBelowTheTitle) {
  // The returned 40 is the height taken by the title; the headings start below it.
  printer.DrawHeader = [](ListboxPrinter&, fw::Graphics&) { return 40; };
  // What the last cell of a page left behind.
  g->SetBold(true);
  g->SetItalic(true);
  g->SetUnderline(true);
  g->SetForeColor(Color::RGB(255, 0, 0));
  std::vector<int> positions;
  const int bottom = printer.printHeaders(0, *g, 1, positions);
  EXPECT_EQ(printer.headerHeight, 40);
  // TextHeight is asked after printHeaders has reset the style, so it measures the plain font and
  // not the bold italic one set above.
  EXPECT_EQ(bottom, 40 + g->TextHeight());
  EXPECT_FALSE(g->Bold());
  EXPECT_FALSE(g->Italic());
  EXPECT_FALSE(g->Underline());
  EXPECT_EQ(g->ForeColor(), printer.TextColor);
  // The rule under the headings, across the whole width.
  EXPECT_EQ(pic->Pixel(590, bottom), Color::RGB(0xDD, 0xDD, 0xDD));
  // Headings narrower than their column are centred: no ink near the left edge.
  bool inkAtLeft = false, inkInMiddle = false;
  // The first column is 100 wide, so its centred heading leaves x 0 to 19 free and has ink
  // somewhere in 30 to 69. The scan covers the heading line alone: it starts below the title at y
  // 40 and ends before the rule at bottom.
  for (int y = 40; y < bottom; ++y) {
    for (int x = 0; x < 20; ++x) inkAtLeft = inkAtLeft || pic->Pixel(x, y).Red() < 128;
    for (int x = 30; x < 70; ++x) inkInMiddle = inkInMiddle || pic->Pixel(x, y).Red() < 128;
  }
  EXPECT_FALSE(inkAtLeft);
  EXPECT_TRUE(inkInMiddle);
}

TEST_F(ListPrinterGeometry, CellsShadeEvenRowsAndAlign) {
  int h0 = 0, h1 = 0;
  // After the graphics come x, y and width; the height of the cell comes back in the last
  // argument.
  printer.printCell(0, 0, *g, 0, 10, 100, h0);
  printer.printCell(1, 0, *g, 0, 50, 100, h1);
  EXPECT_EQ(h0, g->TextHeight());
  // x 98 is close to the right edge of the 100 wide cell, where the test expects background and
  // not text.
  EXPECT_EQ(pic->Pixel(98, 11), Color::RGB(0xF5, 0xF5, 0xF5));  // row 0 shaded
  EXPECT_EQ(pic->Pixel(98, 51), Color::RGB(255, 255, 255));     // row 1 not
  EXPECT_EQ(pic->Pixel(98, 10 + h0), Color::RGB(255, 255, 255));  // only the cell's height

  // Returns the leftmost and rightmost x with dark ink between y0 and y1, or -1 for both when
  // there is none. x is the outer loop, so the first hit is the leftmost and the last hit the
  // rightmost. The limit of 128 passes over the row shading of 0xF5.
  auto inkSpan = [&](int y0, int y1) {
    int first = -1, last = -1;
    for (int x = 0; x < 600; ++x)
      for (int y = y0; y < y1; ++y)
        if (pic->Pixel(x, y).Red() < 128) {
          if (first < 0) first = x;
          last = x;
        }
    return std::make_pair(first, last);
  };
  // The cell reaches from x 200 to 300, and the ranges leave room for different fonts. Ink aligned
  // left begins 3 to 6 behind the left edge, ink aligned right ends 3 to 15 before the right one.
  // Right-aligned text that is too wide starts at the left edge instead, so its beginning stays
  // visible.
  struct Case {
    const char* name;
    int alignment;
    const char* text;
    int minFirst, maxFirst, minLast, maxLast;
  } cases[] = {
      {"left", fw::Listbox::AlignLeft, "abc", 203, 206, 0, 240},
      {"right", fw::Listbox::AlignRight, "abc", 0, 299, 285, 297},
      {"centred", fw::Listbox::AlignCenter, "abc", 235, 255, 0, 270},
      {"right, too wide", fw::Listbox::AlignRight, "abcdefghijklmnopqrstuvwxyz", 203, 206, 0, 600},
  };
  int y = 100;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    list->SetColumnAlignment(2, c.alignment);
    list->SetCell(1, 2, c.text);
    int h = 0;
    printer.printCell(1, 2, *g, 200, y, 100, h);
    auto [first, last] = inkSpan(y, y + h);
    EXPECT_GE(first, c.minFirst);
    EXPECT_LE(first, c.maxFirst);
    EXPECT_GE(last, c.minLast);
    EXPECT_LE(last, c.maxLast);
    // Moves to a fresh strip, so that the scan of the next case does not meet the ink of this one.
    y += 40;
  }
  // Wrapped text makes the cell taller; a hidden column takes no room.
  list->SetCell(0, 1, "eins zwei drei vier fuenf sechs");
  // hidden starts at 5 so that the 0 checked below must have been written by printCell.
  int tall = 0, hidden = 5;
  printer.printCell(0, 1, *g, 0, 200, 40, tall);
  EXPECT_GT(tall, g->TextHeight());
  printer.printCell(0, 1, *g, 0, 200, 0, hidden);
  EXPECT_EQ(hidden, 0);
}

// ---- whole jobs into PDF files ----------------------------------------------

namespace Expect = fw::testing::Expect;
namespace Recorded = fw::testing::Recorded;

class ListPrinterPdf : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { fw::testing::Enable(); }
  void SetUp() override {
    // Also empties the records of earlier jobs; without it Jobs would count prints of the test
    // before.
    Expect::ClearDialogs();
    // The process id keeps test runs that go on at the same time out of each other's directory.
    dir = std::filesystem::temp_directory_path() / ("listprinter_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    pdf = (dir / "out.pdf").string();
    // A file left by a broken-off run would otherwise be read as the new job's output.
    std::filesystem::remove(pdf);
  }
  void TearDown() override {
    // Has to come before the clearing, which would hide an answer that no dialog used.
    EXPECT_EQ(Expect::PendingDialogs(), 0);
    Expect::ClearDialogs();
    std::filesystem::remove_all(dir);
  }
  // The user confirms the page setup and the print dialog; the job goes to `pdf`.
  void ExpectConfirmed() {
    Expect::PageSetup(true);
    Expect::Print(pdf);
  }
  // Every job was asked for with the print dialog.
  static int Jobs() {
    for (const auto& p : Recorded::Prints()) EXPECT_TRUE(p.withDialog);
    return static_cast<int>(Recorded::Prints().size());
  }
  // A failing program marks the test as failed but does not stop it; the caller still gets
  // whatever text there is. Both pdfinfo and pdftotext must be installed.
  static std::string Run(const char* program, const std::vector<String>& args) {
    fw::Shell sh;
    EXPECT_TRUE(sh.Execute(program, args)) << sh.Result().Utf8();
    return sh.Result().Utf8();
  }
  int Pages() {
    const std::string info = Run("pdfinfo", {pdf});
    const size_t at = info.find("Pages:");
    // The label is 6 characters long; stoi skips the blanks behind it and stops at the end of the
    // number. -1 means that the output had no such label.
    return at == std::string::npos ? -1 : std::stoi(info.substr(at + 6));
  }
  std::string PageText(int page) {
    // The same number as first and last page picks out one page, and the final dash sends the text
    // to standard output, where Run collects it.
    return Run("pdftotext", {"-f", fw::Str(page), "-l", fw::Str(page), "-layout", pdf, "-"});
  }
  static int Count(const std::string& text, const std::string& word) {
    int n = 0;
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) ++n;
    return n;
  }

  std::filesystem::path dir;
  std::string pdf;
};

TEST_F(ListPrinterPdf, RowsBreakWholeOntoPagesWithTheirHeadings) {
  auto list = MakeList("60,80,90,120", {"Nr", "Kunde", "Notiz", "Betrag"});
  // 14 of the 70 rows wrap, so that page breaks have to deal with rows of different heights.
  for (int r = 0; r < 70; ++r) {
    char id[8];
    // Three digits keep one id from being part of another: R1 would also be found in R10, but R001
    // is not found in R010.
    std::snprintf(id, sizeof id, "R%03d", r);
    // Every fifth row wraps into three lines in its 90-wide column.
    const String note = r % 5 == 0 ? String("oben") + id + " mitte" + id + " unten" + id : String("kurz");
    list->AddRow({id, "Kunde", note, "1,00"});
  }
  ListboxPrinter printer(0);
  ExpectConfirmed();
  printer.print(*list, false);
  ASSERT_EQ(Jobs(), 1);
  EXPECT_TRUE(Recorded::Prints().back().setup.Landscape());
  const int pages = Pages();
  ASSERT_GE(pages, 2);
  std::vector<std::string> text;
  for (int p = 1; p <= pages; ++p) text.push_back(PageText(p));
  for (const std::string& t : text) {
    EXPECT_NE(t.find("Betrag"), std::string::npos);  // headings on every page
    EXPECT_NE(t.find("Notiz"), std::string::npos);
  }
  for (int r = 0; r < 70; ++r) {
    char id[8];
    std::snprintf(id, sizeof id, "R%03d", r);
    SCOPED_TRACE(id);
    int onPages = 0;
    for (const std::string& t : text) {
      // A row and all lines of its wrapped cell stay on one page.
      const int n = Count(t, id);
      if (n == 0) continue;
      ++onPages;
      // A wrapped row has its id four times, once in the first column and once in each of the
      // three lines of its note; a short row has it once. A smaller number would mean that a part
      // went to another page.
      EXPECT_EQ(n, r % 5 == 0 ? 4 : 1);
    }
    // One page exactly: the row was neither lost at a page break nor repeated after it.
    EXPECT_EQ(onPages, 1);
  }
  // No page holds headings alone: the last one has rows.
  EXPECT_NE(text.back().find("R069"), std::string::npos);
}

TEST_F(ListPrinterPdf, FirstColumnAndFitting) {
  auto list = MakeList("50,50,50,100,100", {"ID", "Intern", "Sort", "Datum", "Betrag"});
  list->AddRow({"geheim1", "geheim2", "geheim3", "03.03.2026", "99,90"});
  // Columns 0 to 2 are left out, so neither their headings nor the cells with "geheim" may turn up
  // in the text.
  ListboxPrinter printer(3);
  ExpectConfirmed();
  printer.print(*list, true);
  ASSERT_EQ(Pages(), 1);
  const std::string t = PageText(1);
  EXPECT_EQ(t.find("geheim"), std::string::npos);
  EXPECT_EQ(t.find("Intern"), std::string::npos);
  EXPECT_NE(t.find("Datum"), std::string::npos);
  EXPECT_NE(t.find("99,90"), std::string::npos);
}

TEST_F(ListPrinterPdf, EmptyListPrintsTheHeadings) {
  auto list = MakeList("100,100", {"Datum", "Betrag"});
  ListboxPrinter printer(0);
  ExpectConfirmed();
  printer.print(*list, false);
  ASSERT_EQ(Pages(), 1);
  EXPECT_NE(PageText(1).find("Betrag"), std::string::npos);
}

TEST_F(ListPrinterPdf, CancelledDialogsPrintNothing) {
  auto list = MakeList("100,100", {"Datum", "Betrag"});
  list->AddRow({"a", "b"});
  ListboxPrinter printer(0);
  // After a cancelled page setup the print dialog is not asked for, so no job is recorded. In the
  // second run it is asked for and cancelled, which records a job but writes no file.
  Expect::PageSetup(false);
  printer.print(*list, false);
  EXPECT_EQ(Jobs(), 0);
  Expect::PageSetup(true);
  Expect::Print(nullptr);
  printer.print(*list, false);
  EXPECT_EQ(Jobs(), 1);
  EXPECT_FALSE(std::filesystem::exists(pdf));
}

// Where no printer is set up the print dialog follows the page setup (it
// offers printing to a file); where no dialog can be shown either, the
// list print says that there is no printer and asks nothing.
TEST_F(ListPrinterPdf, WithoutAPrinterThePrintDialogOrTheMessageShows) {
  auto list = MakeList("100,100", {"Datum", "Betrag"});
  list->AddRow({"03.03.2026", "99,90"});
  ListboxPrinter printer(0);
  // With true the dialogs can still be shown, so the job reaches the file as usual; the call
  // without it further down stands for a system without dialogs.
  Expect::NoPrinter(true);
  ExpectConfirmed();
  printer.print(*list, false);
  EXPECT_EQ(Jobs(), 1);
  EXPECT_EQ(Pages(), 1);
  // Drops the job recorded above, so that the 0 below speaks for the second print alone.
  Expect::ClearDialogs();
  Expect::NoPrinter();
  Expect::Message({.message = String(fw::kNoPrinterMessage)}).Answer(1);
  printer.print(*list, false);
  EXPECT_EQ(Jobs(), 0);
  EXPECT_TRUE(Recorded::PageSetups().empty());
  EXPECT_EQ(Recorded::Messages().size(), 1u);
}

TEST_F(ListPrinterPdf, ListWithoutVisibleWidthsPrintsWithoutFailing) {
  auto list = MakeList("0,0", {"A", "B"});
  list->AddRow({"x", "y"});
  ListboxPrinter printer(0);
  ExpectConfirmed();
  printer.print(*list, true);  // no width to scale to: scale 1
  EXPECT_EQ(Pages(), 1);
}

}  // namespace
