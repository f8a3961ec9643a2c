// Listbox contracts: selection and Change rules, cell storage, column widths,
// stable sorting with a comparator that answers -1 for equal values, paint
// events reaching the empty rows below the last one, click order, headings
// too wide for their columns.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "fw/FormBuilder.h"
#include "fw/Graphics.h"
#include "fw/Listbox.h"
#include "fw/Window.h"
#include "fw/testing.h"
#include "ui/Listbox_p.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QImage>
#include <QPointer>
#include <QTableView>

using fw::Listbox;
using fw::String;

namespace {

class ListboxTest : public ::testing::Test {
 protected:
  void SetUp() override { fw::testing::Enable(); }
  void TearDown() override {
    if (win_) win_->Close();
    fw::testing::ProcessEvents();
  }
  // A list shown in a window (shown = true) or a bare one used as a table.
  Listbox& MakeList(bool shown, int rows = 0) {
    Listbox* lb;
    if (shown) {
      win_ = fw::New<fw::Window>();
      win_->SetWidth(300);
      win_->SetHeight(240);
      auto list = fw::New<Listbox>();
      list->SetBounds(0, 0, 300, 200);
      lb = &static_cast<Listbox&>(win_->AddControl(list));
      win_->Show();
      fw::testing::ProcessEvents();
    } else {
      bare_ = fw::New<Listbox>();
      lb = bare_.get();
    }
    for (int i = 0; i < rows; ++i) lb->AddRow("row" + std::to_string(i));
    lb->Change = [this](Listbox&) { ++changes_; };
    return *lb;
  }
  fw::Ref<fw::Window> win_;
  fw::Ref<Listbox> bare_;
  int changes_ = 0;
};

struct SelectionCase {
  const char* name;
  std::function<void(Listbox&)> act;  // on 5 rows with row 2 selected
  int listIndex;
  int changes;
};

const SelectionCase kSelectionCases[] = {
    {"SameIndexAgainRaisesNothing", [](Listbox& l) { l.SetListIndex(2); }, 2, 0},
    {"OtherIndexRaisesOnce", [](Listbox& l) { l.SetListIndex(4); }, 4, 1},
    {"NoneRaisesOnce", [](Listbox& l) { l.SetListIndex(-1); }, -1, 1},
    {"RemoveSelectedRowIsSilent", [](Listbox& l) { l.RemoveRow(2); }, -1, 0},
    {"RemoveRowAboveMovesSelection", [](Listbox& l) { l.RemoveRow(0); }, 1, 0},
    {"RemoveRowBelowKeepsSelection", [](Listbox& l) { l.RemoveRow(4); }, 2, 0},
    {"InsertAboveKeepsSelectedRow", [](Listbox& l) { l.InsertRow(0, "new"); }, 3, 0},
    {"InsertAtEndKeepsSelection", [](Listbox& l) { l.InsertRow(5, "new"); }, 2, 0},
    {"AddRowKeepsSelection", [](Listbox& l) { l.AddRow({"a", "b"}); }, 2, 0},
    {"DeleteAllRowsIsSilent", [](Listbox& l) { l.DeleteAllRows(); }, -1, 0},
    {"SelectedTrueOnOtherRowRaisesOnce", [](Listbox& l) { l.SetSelected(3, true); }, 3, 1},
    {"SelectedFalseOnSelectedRowRaisesOnce", [](Listbox& l) { l.SetSelected(2, false); }, -1, 1},
    {"SelectedFalseOnOtherRowRaisesNothing", [](Listbox& l) { l.SetSelected(0, false); }, 2, 0},
    {"SortKeepsTheSelectedRowSelected",
     [](Listbox& l) {
       l.SetCell(2, 0, "a");  // sorts last when descending
       l.SetSortedColumn(0);
       l.SetColumnSortDirection(0, Listbox::SortDescending);
       l.Sort();
     },
     4, 0},
};

void PrintTo(const SelectionCase& c, std::ostream* os) { *os << c.name; }

class ListboxSelection : public ListboxTest,
                         public ::testing::WithParamInterface<std::tuple<SelectionCase, bool>> {};

TEST_P(ListboxSelection, ListIndexAndChange) {
  const auto& [c, shown] = GetParam();
  Listbox& lb = MakeList(shown, 5);
  lb.SetListIndex(2);
  ASSERT_EQ(changes_, 1);
  changes_ = 0;
  c.act(lb);
  EXPECT_EQ(lb.ListIndex(), c.listIndex);
  EXPECT_EQ(changes_, c.changes);
  EXPECT_EQ(lb.SelCount(), c.listIndex < 0 ? 0 : 1);
  if (c.listIndex >= 0) {
    EXPECT_TRUE(lb.Selected(c.listIndex));
  }
  fw::testing::ProcessEvents();  // the view must not report a change of its own later
  EXPECT_EQ(changes_, c.changes);
}

INSTANTIATE_TEST_SUITE_P(Cases, ListboxSelection,
                         ::testing::Combine(::testing::ValuesIn(kSelectionCases), ::testing::Bool()),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) +
                                  (std::get<1>(info.param) ? "_Shown" : "_Table");
                         });

TEST_F(ListboxTest, ListIndexOutOfRangeThrowsAndKeepsSelection) {
  Listbox& lb = MakeList(false, 3);
  lb.SetListIndex(1);
  changes_ = 0;
  EXPECT_THROW(lb.SetListIndex(3), fw::OutOfBoundsException);
  EXPECT_THROW(lb.SetListIndex(-2), fw::OutOfBoundsException);
  EXPECT_EQ(lb.ListIndex(), 1);
  EXPECT_EQ(changes_, 0);
}

TEST_F(ListboxTest, ChangeHandlerMaySelectAnotherRow) {
  // A handler that skips a separator row by selecting the next one.
  Listbox& lb = MakeList(true, 0);
  lb.AddRow("a");
  lb.AddRow("-");
  lb.AddRow("b");
  std::vector<int> seen;
  lb.Change = [&](Listbox& l) {
    seen.push_back(l.ListIndex());
    if (l.ListIndex() >= 0 && l.Text() == "-") l.SetListIndex(l.ListIndex() + 1);
  };
  lb.SetListIndex(1);
  EXPECT_EQ(lb.ListIndex(), 2);
  EXPECT_EQ(seen, (std::vector<int>{1, 2}));
}

TEST_F(ListboxTest, MultipleSelection) {
  Listbox& lb = MakeList(true, 5);
  lb.SetSelectionType(Listbox::SelectionMultiple);
  lb.SetSelected(3, true);
  lb.SetSelected(1, true);
  EXPECT_EQ(lb.SelCount(), 2);
  EXPECT_EQ(lb.ListIndex(), 1);  // the first selected row
  EXPECT_EQ(changes_, 2);
  lb.SetListIndex(4);  // selects exactly that row
  EXPECT_EQ(lb.SelCount(), 1);
  EXPECT_TRUE(lb.Selected(4));
}

TEST_F(ListboxTest, CellsBeyondColumnCountAreStoredAndBoundsAreChecked) {
  Listbox& lb = MakeList(false);
  lb.SetColumnCount(2);
  lb.AddRow({"a", "b", "c"});
  EXPECT_EQ(lb.LastIndex(), 0);
  lb.SetCell(0, 3, "beyond");
  lb.SetCellTag(0, 5, 42);
  EXPECT_EQ(lb.Cell(0, 2), "c");
  EXPECT_EQ(lb.Cell(0, 3), "beyond");
  EXPECT_EQ(lb.Cell(0, 4), "");  // never set: empty
  EXPECT_EQ(lb.CellTag(0, 5).IntegerValue(), 42);
  EXPECT_EQ(lb.List(0), "a");
  EXPECT_EQ(lb.Text(), "");  // nothing selected
  lb.SetListIndex(0);
  EXPECT_EQ(lb.Text(), "a");
  EXPECT_THROW(lb.Cell(1, 0), fw::OutOfBoundsException);
  EXPECT_THROW(lb.Cell(-1, 0), fw::OutOfBoundsException);
  EXPECT_THROW(lb.Cell(0, -1), fw::OutOfBoundsException);
  EXPECT_THROW(lb.SetCell(1, 0, "x"), fw::OutOfBoundsException);
  EXPECT_THROW(lb.RowTag(1), fw::OutOfBoundsException);
  EXPECT_THROW(lb.List(1), fw::OutOfBoundsException);
  EXPECT_THROW(lb.RemoveRow(1), fw::OutOfBoundsException);
  EXPECT_THROW(lb.InsertRow(2, "x"), fw::OutOfBoundsException);
  lb.InsertRow(0, "first");
  EXPECT_EQ(lb.LastIndex(), 0);
  EXPECT_EQ(lb.Cell(1, 3), "beyond");  // cells travel with their row
  lb.SetInitialValue("Name\tWert");
  EXPECT_EQ(lb.Heading(1), "Wert");
  EXPECT_EQ(lb.Heading(7), "");
}

struct WidthCase {
  const char* widths;
  int columns;
  int total;
  std::vector<int> expected;
};

TEST(ListboxColumnWidths, ParsingTable) {
  const WidthCase cases[] = {
      {"0,70,0,90,,90", 6, 400, {0, 70, 0, 90, 150, 90}},  // hidden, fixed, one share
      {"100%,0", 2, 300, {300, 0}},
      {"10%,60%,30%", 3, 200, {20, 120, 60}},
      {"", 3, 100, {34, 33, 33}},       // equal shares, remainder from the left
      {"50", 3, 250, {50, 100, 100}},   // missing entries share the rest
      {"10,20,30", 2, 100, {10, 20}},   // surplus entries ignored
      {"80,80,", 3, 100, {80, 80, 0}},  // nothing left to share
      {" 25 , 50% ,", 3, 200, {25, 100, 75}},
      {"x", 1, 90, {90}},  // unreadable entry shares
      {"", 0, 100, {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Listbox::ComputeColumnWidths(c.widths, c.columns, c.total), c.expected)
        << '"' << c.widths << "\" x" << c.columns << " in " << c.total;
  }
}

TEST_F(ListboxTest, WidthActualFollowsTheViewAndHidesZeroColumns) {
  Listbox& lb = MakeList(true, 2);
  lb.SetColumnCount(3);
  lb.SetColumnWidths("50%,0,");
  const int total = lb.Column(0).WidthActual() + lb.Column(1).WidthActual() + lb.Column(2).WidthActual();
  EXPECT_GT(total, 250);  // the viewport, not less a lot than the control
  EXPECT_LE(total, 300);
  EXPECT_EQ(lb.Column(1).WidthActual(), 0);
  EXPECT_NEAR(lb.Column(0).WidthActual(), total / 2, 1);
  EXPECT_EQ(lb.Column(2).WidthExpression(), "");
  EXPECT_EQ(lb.Column(0).WidthExpression(), "50%");
  EXPECT_THROW(lb.Column(3).WidthActual(), fw::OutOfBoundsException);
}

// Rows: value in column 0, original position in column 1.
std::vector<int> SortedIds(Listbox& lb) {
  std::vector<int> ids;
  for (int r = 0; r < lb.ListCount(); ++r) ids.push_back(std::stoi(lb.Cell(r, 1).Utf8()));
  return ids;
}

TEST_F(ListboxTest, SortIsStableWithAComparatorAnsweringMinusOneForEqualValues) {
  for (bool descending : {false, true}) {
    Listbox& lb = MakeList(false);
    lb.SetColumnCount(2);
    std::mt19937 rng(7);
    std::vector<std::pair<int, int>> expected;
    for (int i = 0; i < 300; ++i) {
      const int v = static_cast<int>(rng() % 7);
      lb.AddRow({std::to_string(v), std::to_string(i)});
      expected.push_back({v, i});
    }
    int calls = 0;
    lb.CompareRows = [&](Listbox& l, int r1, int r2, int column, int& result) {
      ++calls;
      const int a = std::stoi(l.Cell(r1, column).Utf8()), b = std::stoi(l.Cell(r2, column).Utf8());
      result = a <= b ? -1 : 1;  // equal values answer -1, as the program's comparators do
      return true;
    };
    lb.SetSortedColumn(0);
    lb.SetColumnSortDirection(0, descending ? Listbox::SortDescending : Listbox::SortAscending);
    lb.Sort();
    std::stable_sort(expected.begin(), expected.end(), [&](const auto& x, const auto& y) {
      return descending ? x.first > y.first : x.first < y.first;
    });
    std::vector<int> ids;
    for (const auto& e : expected) ids.push_back(e.second);
    EXPECT_EQ(SortedIds(lb), ids) << (descending ? "descending" : "ascending");
    EXPECT_GT(calls, 0);
  }
}

TEST_F(ListboxTest, DefaultSortComparesTextIgnoringCaseAndStably) {
  Listbox& lb = MakeList(true);
  lb.SetColumnCount(2);
  const char* values[] = {"b", "A", "a", "B", "c", "ä"};
  for (int i = 0; i < 6; ++i) lb.AddRow({values[i], std::to_string(i)});
  lb.SetListIndex(1);  // "A"
  changes_ = 0;
  lb.SetSortedColumn(0);
  lb.Sort();
  EXPECT_EQ(SortedIds(lb), (std::vector<int>{1, 2, 0, 3, 4, 5}));
  EXPECT_EQ(lb.ListIndex(), 0);
  EXPECT_EQ(lb.Text(), "A");
  lb.SetSortedColumn(-1);  // no sort column: Sort does nothing
  lb.SetCell(0, 0, "zzz");
  lb.Sort();
  EXPECT_EQ(lb.Cell(0, 0), "zzz");
}

TEST_F(ListboxTest, PaintEventsReachEmptyRowsBelowTheLastRow) {
  Listbox& lb = MakeList(true, 2);
  lb.SetDefaultRowHeight(20);
  lb.SetColumnCount(2);
  lb.SetColumnWidths("100,");
  fw::testing::ProcessEvents();
  int maxBackgroundRow = -1, maxTextRow = -1, cellW = 0, cellH = 0;
  bool bothColumns = false;
  lb.CellBackgroundPaint = [&](Listbox&, fw::Graphics& g, int row, int column) {
    maxBackgroundRow = std::max(maxBackgroundRow, row);
    if (row == 5 && column == 1) bothColumns = true;
    if (row == 0 && column == 0) {
      cellW = g.Width();
      cellH = g.Height();
    }
    return false;
  };
  int textX = -1, textY = -1;
  lb.CellTextPaint = [&](Listbox&, fw::Graphics& g, int row, int column, int x, int y) {
    maxTextRow = std::max(maxTextRow, row);
    if (row == 0 && column == 0) {
      textX = x;
      textY = y;
      EXPECT_GT(y, 0);
      EXPECT_LE(y, g.Height());
    }
    return false;
  };
  lb.Refresh();
  fw::testing::ProcessEvents();
  EXPECT_GE(maxBackgroundRow, 8);  // ~190 px of view / 20 px rows
  EXPECT_TRUE(bothColumns);
  EXPECT_EQ(maxTextRow, 1);  // text only for rows that exist
  EXPECT_EQ(cellW, 100);
  EXPECT_EQ(cellH, 20);
  EXPECT_GE(textX, 0);
  EXPECT_LT(textX, 10);
}

TEST_F(ListboxTest, ClickOrderMouseDownThenCellClickThenSelection) {
  Listbox& lb = MakeList(true, 5);
  lb.SetDefaultRowHeight(20);
  fw::testing::ProcessEvents();
  std::vector<std::string> log;
  lb.MouseDown = [&](fw::RectControl&, int, int) {
    log.push_back("down:" + std::to_string(lb.ListIndex()));
    return false;
  };
  bool swallow = true;
  lb.CellClick = [&](Listbox&, int row, int column, int x, int y) {
    log.push_back("cell:" + std::to_string(row) + "," + std::to_string(column));
    EXPECT_GE(x, 0);
    EXPECT_GE(y, 0);
    EXPECT_LT(y, 20);
    return swallow;
  };
  lb.Change = [&](Listbox&) { log.push_back("change:" + std::to_string(lb.ListIndex())); };
  fw::testing::Sim::Click(lb, 40, 2 + 20 * 3 + 8);  // row 3 (plus the frame)
  EXPECT_EQ(log, (std::vector<std::string>{"down:-1", "cell:3,0"}));
  EXPECT_EQ(lb.ListIndex(), -1);
  log.clear();
  swallow = false;
  fw::testing::Sim::Click(lb, 40, 2 + 20 * 3 + 8);
  EXPECT_EQ(log, (std::vector<std::string>{"down:-1", "cell:3,0", "change:3"}));
  EXPECT_EQ(lb.ListIndex(), 3);
  log.clear();
  lb.MouseDown = [&](fw::RectControl&, int, int) { return true; };  // captured: no selection
  fw::testing::Sim::Click(lb, 40, 2 + 20 * 1 + 8);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(lb.ListIndex(), 3);
}

// A CellClick handler may refill the list (a completion list filtered
// anew by the click): the rest of the click takes what is there, and a row
// gone is no error.
TEST_F(ListboxTest, ACellClickHandlerMayRefillTheList) {
  Listbox& lb = MakeList(true, 5);
  lb.SetDefaultRowHeight(20);
  lb.SetColumnType(0, Listbox::TypeEditable);
  fw::testing::ProcessEvents();
  lb.CellClick = [&](Listbox&, int, int, int, int) {
    lb.DeleteAllRows();
    lb.AddRow("only");
    return false;
  };
  EXPECT_NO_THROW(fw::testing::Sim::Click(lb, 40, 2 + 20 * 3 + 8));  // row 3
  fw::testing::ProcessEvents();
  EXPECT_EQ(lb.ListCount(), 1);
  EXPECT_FALSE(lb.IsEditing());
}

TEST_F(ListboxTest, HeaderClickRunsHeaderPressedThenSortColumnThenSorts) {
  Listbox& lb = MakeList(true);
  lb.SetColumnCount(2);
  lb.SetHasHeading(true);
  lb.SetHeaderHeight(20);
  lb.SetColumnWidths("150,150");
  for (const char* v : {"b", "c", "a"}) lb.AddRow({v, v});
  fw::testing::ProcessEvents();
  std::vector<std::string> log;
  bool stopAtHeader = true, stopAtSort = true;
  lb.HeaderPressed = [&](Listbox&, int c) { log.push_back("header:" + std::to_string(c)); return stopAtHeader; };
  lb.SortColumn = [&](Listbox&, int c) { log.push_back("sort:" + std::to_string(c)); return stopAtSort; };
  auto firstColumn = [&] { return lb.Cell(0, 0) + lb.Cell(1, 0) + lb.Cell(2, 0); };
  const int headerY = 2 + 10, secondColumnX = 2 + 150 + 40;
  fw::testing::Sim::Click(lb, secondColumnX, headerY);
  EXPECT_EQ(log, (std::vector<std::string>{"header:1"}));
  EXPECT_EQ(firstColumn(), "bca");
  stopAtHeader = false;
  fw::testing::Sim::Click(lb, secondColumnX, headerY);
  EXPECT_EQ(firstColumn(), "bca");
  EXPECT_EQ(lb.SortedColumn(), -1);
  stopAtSort = false;
  fw::testing::Sim::Click(lb, secondColumnX, headerY);
  EXPECT_EQ(firstColumn(), "abc");
  EXPECT_EQ(lb.SortedColumn(), 1);
  fw::testing::Sim::Click(lb, secondColumnX, headerY);  // again: the other direction
  EXPECT_EQ(firstColumn(), "cba");
  EXPECT_EQ(lb.ColumnSortDirection(1), Listbox::SortDescending);
  EXPECT_EQ(log.size(), 1u + 2 * 3);  // the first click stopped at the header
}

TEST_F(ListboxTest, DoubleClickFollowsItsMouseDown) {
  Listbox& lb = MakeList(true, 3);
  fw::testing::ProcessEvents();
  std::vector<std::string> log;
  lb.MouseDown = [&](fw::RectControl&, int, int) { log.push_back("down"); return false; };
  lb.DoubleClick = [&](Listbox&) { log.push_back("double:" + std::to_string(lb.ListIndex())); };
  fw::testing::Sim::DoubleClick(lb, 40, 2 + 20 + 8);
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.back(), "double:1");
  EXPECT_EQ(std::count(log.begin(), log.end(), "down"), 2);
}

TEST_F(ListboxTest, FormBuilderMakesListsFromTables) {
  static const fw::ControlSpec kControls[] = {
      {"lstDocs", -1, "Listbox", nullptr, 0, 10, 10, 280, 150, "LTRB", 0, "Nr\tName\tBetrag",
       {{"ColumnCount", 3}, {"ColumnWidths", "0,70,"}, {"HasHeading", true}, {"HeadingIndex", 1},
        {"DefaultRowHeight", 18}, {"SelectionType", 1}, {"GridLinesHorizontal", 3}}},
  };
  auto w = fw::New<fw::Window>();
  fw::BuildForm(*w, kControls);
  auto& lb = w->Get<Listbox>("LSTDOCS");
  EXPECT_EQ(lb.ColumnCount(), 3);
  EXPECT_EQ(lb.ColumnWidths(), "0,70,");
  EXPECT_TRUE(lb.HasHeading());
  EXPECT_EQ(lb.Heading(2), "Betrag");
  EXPECT_EQ(lb.SortedColumn(), 1);
  EXPECT_EQ(lb.DefaultRowHeight(), 18);
  EXPECT_EQ(lb.HeaderHeight(), 18);
  EXPECT_EQ(lb.SelectionType(), Listbox::SelectionMultiple);
  EXPECT_EQ(lb.GridLinesHorizontal(), Listbox::GridThinSolid);
  w->Close();
}

TEST_F(ListboxTest, AViewOutlivingItsListNeverReachesIt) {
  Listbox& lb = MakeList(true, 40);
  lb.SetColumnCount(2);
  lb.SetHasHeading(true);
  fw::testing::ProcessEvents();
  QPointer<QTableView> view = lb.ListData().view.data();
  ASSERT_TRUE(view);
  lb.AddRow("late");  // the view lays new rows out at a later turn
  lb.SetDefaultRowHeight(18);

  // The window and its list go; Qt still holds the view for a while.
  std::weak_ptr<fw::Window> gone = win_.Shared();
  win_->Close();
  win_ = nullptr;
  // The layer lets the window go from the event loop; only that call is
  // delivered here, not Qt's deferred deletes of its widgets.
  QCoreApplication::sendPostedEvents(QCoreApplication::instance(), QEvent::MetaCall);
  ASSERT_TRUE(gone.expired());
  ASSERT_TRUE(view);
  const QAbstractItemModel* model = view->model();  // none, or one without rows
  EXPECT_EQ(model ? model->rowCount() + model->columnCount() : 0, 0);
  EXPECT_EQ(view->horizontalHeader()->count(), 0);
  view->doItemsLayout();
  view->resize(120, 90);
  (void)view->grab();  // paints the view and its cells
  fw::testing::ProcessEvents();
  EXPECT_FALSE(view);
}

// The header's section `column` as painted, without its bottom and right
// edges.
QImage HeadingPicture(Listbox& lb, int column) {
  QHeaderView* header = lb.ListData().view->horizontalHeader();
  const QImage img = header->grab().toImage();
  return img.copy(header->sectionViewportPosition(column), 0, header->sectionSize(column) - 1, img.height() - 1);
}

// The first and last columns with dark pixels, -1 -1 for none.
std::pair<int, int> Ink(const QImage& img) {
  int first = -1, last = -1;
  for (int x = 0; x < img.width(); ++x)
    for (int y = 0; y < img.height(); ++y)
      if (qGray(img.pixel(x, y)) < 110) {
        if (first < 0) first = x;
        last = x;
        break;
      }
  return {first, last};
}

// How far the columns from `from` on of two pictures differ, as the mean grey
// difference per pixel, the best of the second shifted by up to two pixels
// (text may be placed on another pixel).
int LeastDifference(const QImage& a, const QImage& b, int from, int columns) {
  int best = 255;
  for (int shift = -2; shift <= 2; ++shift) {
    long sum = 0, n = 0;
    for (int x = from; x < from + columns; ++x)
      for (int y = 0; y < std::min(a.height(), b.height()); ++y, ++n)
        sum += std::abs(qGray(a.pixel(x, y)) - qGray(b.pixel(std::clamp(x + shift, 0, b.width() - 1), y)));
    best = std::min(best, static_cast<int>(n ? sum / n : 255));
  }
  return best;
}

TEST_F(ListboxTest, AHeadingTooWideForItsColumnKeepsItsStartAndHeadingWidthShowsItWhole) {
  Listbox& lb = MakeList(true, 2);
  lb.SetColumnCount(3);
  lb.SetHasHeading(true);
  lb.SetHeaderHeight(22);
  lb.SetInitialValue("Gemeinde\tProvinz Cod\t");
  const int needed = lb.HeadingWidth(1);
  EXPECT_GT(needed, lb.HeadingWidth(2));  // an empty heading needs its margins only
  lb.SetColumnWidths("60," + std::to_string(needed) + ",");
  fw::testing::ProcessEvents();
  ASSERT_EQ(lb.Column(1).WidthActual(), needed);
  const QImage whole = HeadingPicture(lb, 1);
  const auto ink = Ink(whole);
  ASSERT_GE(ink.first, 1);  // inside the section on both sides
  EXPECT_LE(ink.second, needed - 3);

  // Narrower: the heading begins as it did and ends in an ellipsis inside
  // the column (it was centred and cut off at both ends: "rovinz C").
  const int narrow = needed - 20;
  lb.SetColumnWidths("60," + std::to_string(narrow) + ",");
  fw::testing::ProcessEvents();
  const QImage cut = HeadingPicture(lb, 1);
  EXPECT_LT(LeastDifference(cut, whole, ink.first, 16), 16);
  EXPECT_LE(Ink(cut).second, narrow - 3);
}

}  // namespace
