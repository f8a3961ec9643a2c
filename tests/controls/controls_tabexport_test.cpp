// The tab-separated export of a list: bytes written, columns left out,
// separators inside cells, and failures shown to the user.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "controls/ListboxToTabText.h"
#include "fw/FolderItem.h"
#include "fw/Listbox.h"
#include "fw/testing.h"

namespace {

namespace Expect = fw::testing::Expect;
namespace Recorded = fw::testing::Recorded;

// Builds a list of six columns. The headings are filled in even when heading is false, so the case
// without a heading row proves that the export goes by that setting and not by the presence of
// heading texts.
fw::Ref<fw::Listbox> MakeList(bool heading, std::vector<std::vector<fw::String>> rows) {
  auto l = fw::New<fw::Listbox>();
  l->SetColumnCount(6);
  l->SetHasHeading(heading);
  const char* headings[] = {"ID", "Tab", "Sort", "Datum", "Betrag", "Text"};
  for (int c = 0; c < 6; ++c) l->SetHeading(c, headings[c]);
  for (const auto& r : rows) l->AddRow(r);
  return l;
}

// Gives each test a folder of its own process, removed again at the end, so runs side by side do
// not meet. Expected dialogs are queued before the call that raises them; one still pending in
// TearDown fails the test.
class TabExportTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { fw::testing::Enable(); }
  void SetUp() override {
    Expect::ClearDialogs();
    dir = std::filesystem::temp_directory_path() / ("tabexport_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
  }
  void TearDown() override {
    EXPECT_EQ(Expect::PendingDialogs(), 0);
    std::filesystem::remove_all(dir);
  }
  fw::Ref<fw::FolderItem> Item(const std::string& name) { return fw::GetFolderItem((dir / name).string()); }
  // Opened as binary so that carriage returns and UTF-8 bytes are compared exactly as written. A
  // file that cannot be opened reads as empty.
  std::string Read(const std::string& name) {
    std::ifstream in(dir / name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::filesystem::path dir;
};

// Each exported cell is followed by a tab, the last one too, and each line ends in a single
// carriage return. With first at 9 no column is left, but the heading and both rows still give one
// carriage return each. Inside a cell every tab, CR or LF turns into its own blank, so "\r\n"
// becomes two. A leading apostrophe is put before "-2+3", a lone "-" and "-12,50 EUR", but not
// before the plain number "-12,50" nor before " =x", which starts with a blank.
TEST_F(TabExportTest, LinesOfCellsEachFollowedByATab) {
  const std::vector<std::vector<fw::String>> oneRow = {{"1", "2", "3", "01.02.2026", "12,50", "Miete"}};
  struct Case {
    const char* name;
    bool heading;
    std::vector<std::vector<fw::String>> rows;
    int first;
    std::string expected;
  } cases[] = {
      {"from column 3 with headings", true, oneRow, 3,
       "Datum\tBetrag\tText\t\r01.02.2026\t12,50\tMiete\t\r"},
      {"no heading row", false, oneRow, 3, "01.02.2026\t12,50\tMiete\t\r"},
      {"headings only", true, {}, 4, "Betrag\tText\t\r"},
      {"first beyond the last column", true, {oneRow[0], oneRow[0]}, 9, "\r\r\r"},
      {"negative first is column 0", false, {{"a", "b", "c", "d", "e", "f"}}, -1, "a\tb\tc\td\te\tf\t\r"},
      {"empty cells keep their tabs", false, {{"", "", "", "", "x", ""}}, 3, "\tx\t\t\r"},
      {"separators inside cells become blanks", false,
       {{"", "", "", "a\tb", "zwei\r\nZeilen", "end\n"}}, 3, "a b\tzwei  Zeilen\tend \t\r"},
      {"UTF-8 as is", false, {{"", "", "", "Größe", "€ 5", "Città"}}, 3,
       "Gr\xC3\xB6\xC3\x9F" "e\t\xE2\x82\xAC 5\tCitt\xC3\xA0\t\r"},
      // Fault: a cell beginning with "=", "+", "-" or "@" ran as a formula
      // in a spreadsheet; numbers stay numbers.
      {"formula starts kept as text", false,
       {{"", "", "", "=HYPERLINK(\"http://x\")", "+1+2", "@SUM(A1)"}, {"", "", "", "-2+3", "-", "=1"}}, 3,
       "'=HYPERLINK(\"http://x\")\t'+1+2\t'@SUM(A1)\t\r'-2+3\t'-\t'=1\t\r"},
      {"signed numbers as they are", false,
       {{"", "", "", "-12,50", "+1.234,5", "-1e5"}, {"", "", "", " =x", "a=b", "-12,50 EUR"}}, 3,
       "-12,50\t+1.234,5\t-1e5\t\r =x\ta=b\t'-12,50 EUR\t\r"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto list = MakeList(c.heading, c.rows);
    // All cases write the same file, so bytes left over from a longer earlier result would show in
    // the comparison.
    EXPECT_TRUE(ListboxToTabText(*list, Item("Tabelle.xls"), c.first));
    EXPECT_EQ(Read("Tabelle.xls"), c.expected);  // an existing file is replaced
  }
  EXPECT_TRUE(Recorded::Messages().empty());
}

// A null file counts as success: the answer is true and the user sees no message.
TEST_F(TabExportTest, NoFileDoesNothing) {
  auto list = MakeList(true, {});
  EXPECT_TRUE(ListboxToTabText(*list, nullptr, 3));
  EXPECT_TRUE(Recorded::Messages().empty());
}

// The first target fails because "plain" is a file and cannot serve as a folder, the second
// because a folder already has that name. Both must return false with one message each, name the
// file in the explanation, and leave what was there before unchanged.
TEST_F(TabExportTest, FailureIsShownAndLeavesNoFile) {
  // A folder cannot be written over, and a file cannot hold a folder.
  std::ofstream(dir / "plain") << "x";
  std::filesystem::create_directories(dir / "Tabelle.xls");
  auto list = MakeList(true, {{"1", "2", "3", "d", "b", "t"}});
  for (const char* target : {"plain/Tabelle.xls", "Tabelle.xls"}) {
    SCOPED_TRACE(target);
    // Has to come before the export, which shows its message during the call.
    Expect::Message({.title = "Fehler"}).Answer(1);
    EXPECT_FALSE(ListboxToTabText(*list, Item(target), 3));
  }
  ASSERT_EQ(Recorded::Messages().size(), 2u);
  EXPECT_NE(Recorded::Messages()[0].explanation.Utf8().find("Tabelle.xls"), std::string::npos);
  // The folder is empty, so it would be easy to delete while replacing the target; it must still
  // be there.
  EXPECT_TRUE(std::filesystem::is_directory(dir / "Tabelle.xls"));
  EXPECT_EQ(Read("plain"), "x");
}

}  // namespace
