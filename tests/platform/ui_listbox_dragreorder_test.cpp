// Listbox drag reorder: a row dragged with the mouse lands in the gap nearest
// the pointer with everything it holds (cells, tags, check marks, styles,
// selection), RowsReordered tells from where to where, and drags that start
// nowhere (no reorder, a press the list's events take, a short move) move
// nothing. MoveRow does the same from code, silently.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "fw/FormBuilder.h"
#include "fw/Listbox.h"
#include "fw/Window.h"
#include "fw/testing.h"

using fw::Listbox;
using fw::String;
namespace Sim = fw::testing::Sim;

namespace {

constexpr int kRowHeight = 20;

class ListboxDrag : public ::testing::Test {
 protected:
  void SetUp() override { fw::testing::Enable(); }
  void TearDown() override {
    if (win_) win_->Close();
    fw::testing::ProcessEvents();
  }
  // A shown list of n rows "r0".."r<n-1>", each carrying its number in its
  // row tag, its cell tag and a second column, row 1 checked and bold.
  Listbox& MakeList(int n, bool reorder = true) {
    win_ = fw::New<fw::Window>();
    win_->SetWidth(300);
    win_->SetHeight(240);
    auto list = fw::New<Listbox>();
    list->SetBounds(0, 0, 300, 200);
    list->SetColumnCount(2);
    list->SetColumnType(0, Listbox::TypeCheckbox);
    Listbox& lb = static_cast<Listbox&>(win_->AddControl(list));
    win_->Show();
    fw::testing::ProcessEvents();
    for (int i = 0; i < n; ++i) {
      const std::string t = "r" + std::to_string(i);
      lb.AddRow({String(t), String("c" + std::to_string(i))});
      lb.SetRowTag(i, fw::Variant(i));
      lb.SetCellTag(i, 1, fw::Variant(String("tag" + std::to_string(i))));
    }
    lb.SetCellCheck(1, 0, true);
    lb.SetCellBold(1, 1, true);
    lb.SetEnableDragReorder(reorder);
    lb.Change = [this](Listbox&) { ++changes_; };
    lb.RowsReordered = [this](Listbox&, int from, int to) { moves_.emplace_back(from, to); };
    return lb;
  }
  // The row numbers in their order, read from each row's tag, checked that
  // every cell of the row moved with it.
  static std::vector<int> Order(const Listbox& lb) {
    std::vector<int> order;
    for (int r = 0; r < lb.ListCount(); ++r) {
      const int n = lb.RowTag(r).IntegerValue();
      const std::string s = std::to_string(n);
      EXPECT_EQ(lb.Cell(r, 0).Utf8(), "r" + s);
      EXPECT_EQ(lb.Cell(r, 1).Utf8(), "c" + s);
      EXPECT_EQ(lb.CellTag(r, 1).StringValue().Utf8(), "tag" + s);
      EXPECT_EQ(lb.CellCheck(r, 0), n == 1) << "row " << r;
      EXPECT_EQ(lb.CellBold(r, 1), n == 1) << "row " << r;
      order.push_back(n);
    }
    return order;
  }
  static int Mid(int row) { return row * kRowHeight + kRowHeight / 2; }

  fw::Ref<fw::Window> win_;
  int changes_ = 0;
  std::vector<std::pair<int, int>> moves_;
};

struct DragCase {
  const char* name;
  int row;           // pressed in its middle
  int dropY;         // released there (list coordinates)
  std::vector<int> order;
  int movedTo;       // -1: nothing moved
};

// Five rows 20 high from the list's top: row 3's upper half is y 60..70.
const DragCase kDragCases[] = {
    {"DownIntoTheGapAboveTheRowPointedAt", 1, 64, {0, 2, 1, 3, 4}, 2},
    {"DownIntoTheGapBelowTheRowPointedAt", 1, 76, {0, 2, 3, 1, 4}, 3},
    {"UpToTheTop", 3, 4, {3, 0, 1, 2, 4}, 0},
    {"BelowTheLastRowGoesLast", 0, 150, {1, 2, 3, 4, 0}, 4},
    {"PastTheTopEdgeGoesFirst", 4, -40, {4, 0, 1, 2, 3}, 0},
    {"OntoItsOwnGapMovesNothing", 2, 44, {0, 1, 2, 3, 4}, -1},
    {"OntoTheGapBelowItselfMovesNothing", 2, 64, {0, 1, 2, 3, 4}, -1},
};

class ListboxDragCases : public ListboxDrag, public ::testing::WithParamInterface<DragCase> {};

TEST_P(ListboxDragCases, TheRowLandsInTheGapWithAllItHolds) {
  const DragCase& c = GetParam();
  Listbox& lb = MakeList(5);
  lb.SetListIndex(c.row);
  changes_ = 0;
  Sim::Drag(lb, 40, Mid(c.row), 40, c.dropY);
  EXPECT_EQ(Order(lb), c.order);
  // The dragged row stays the selected one, wherever it went.
  EXPECT_EQ(lb.ListIndex(), c.movedTo < 0 ? c.row : c.movedTo);
  EXPECT_EQ(lb.SelCount(), 1);
  EXPECT_EQ(changes_, 0);
  if (c.movedTo < 0) {
    EXPECT_TRUE(moves_.empty());
  } else {
    EXPECT_EQ(moves_, (std::vector<std::pair<int, int>>{{c.row, c.movedTo}}));
  }
}

INSTANTIATE_TEST_SUITE_P(Drags, ListboxDragCases, ::testing::ValuesIn(kDragCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ListboxDrag, DragsThatStartNoReorderMoveNothing) {
  const std::vector<int> same{0, 1, 2, 3, 4};
  {
    SCOPED_TRACE("reorder off");
    Listbox& lb = MakeList(5, false);
    Sim::Drag(lb, 40, Mid(0), 40, Mid(3));
    EXPECT_EQ(Order(lb), same);
    EXPECT_TRUE(moves_.empty());
  }
  {
    SCOPED_TRACE("a press the list's CellClick takes");
    Listbox& lb = MakeList(5);
    lb.CellClick = [](Listbox&, int, int, int, int) { return true; };
    Sim::Drag(lb, 40, Mid(0), 40, Mid(3));
    EXPECT_EQ(Order(lb), same);
    EXPECT_TRUE(moves_.empty());
  }
  {
    SCOPED_TRACE("a move shorter than the drag distance");
    Listbox& lb = MakeList(5);
    Sim::Drag(lb, 40, Mid(1) - 6, 40, Mid(1) + 4);  // into row 1's lower half
    EXPECT_EQ(Order(lb), same);
    EXPECT_TRUE(moves_.empty());
    EXPECT_EQ(lb.ListIndex(), 1);
  }
}

TEST_F(ListboxDrag, PastTheBottomEdgeTheListScrollsAndTheRowGoesToThatEdge) {
  Listbox& lb = MakeList(30);
  ASSERT_EQ(lb.ScrollPosition(), 0);
  // The second of the drag's two moves lies past the bottom: one row scrolled.
  Sim::Drag(lb, 40, Mid(0), 40, 300);
  EXPECT_EQ(lb.ScrollPosition(), 1);
  ASSERT_EQ(moves_.size(), 1u);
  EXPECT_EQ(moves_[0].first, 0);
  // The gap at the bottom edge: after the last row seen, rows 1 .. 9 or 10.
  const int to = moves_[0].second;
  EXPECT_TRUE(to == 9 || to == 10) << to;
  EXPECT_EQ(lb.RowTag(to).IntegerValue(), 0);
  EXPECT_EQ(lb.ListIndex(), to);
  EXPECT_EQ(lb.ListCount(), 30);
}

TEST_F(ListboxDrag, MoveRowFromCodeCarriesTheRowSilently) {
  Listbox& lb = MakeList(5);
  lb.SetListIndex(1);
  changes_ = 0;
  lb.MoveRow(1, 4);
  EXPECT_EQ(Order(lb), (std::vector<int>{0, 2, 3, 4, 1}));
  EXPECT_EQ(lb.ListIndex(), 4);
  lb.MoveRow(4, 0);
  EXPECT_EQ(Order(lb), (std::vector<int>{1, 0, 2, 3, 4}));
  EXPECT_EQ(lb.ListIndex(), 0);
  lb.MoveRow(2, 2);
  EXPECT_EQ(Order(lb), (std::vector<int>{1, 0, 2, 3, 4}));
  EXPECT_EQ(changes_, 0);
  EXPECT_TRUE(moves_.empty());
  EXPECT_THROW(lb.MoveRow(0, 5), fw::OutOfBoundsException);
  EXPECT_THROW(lb.MoveRow(-1, 0), fw::OutOfBoundsException);
  // An open edit ends.
  lb.SetColumnType(1, Listbox::TypeEditable);
  lb.EditCell(3, 1);
  lb.MoveRow(3, 0);
  EXPECT_FALSE(lb.IsEditing());
  EXPECT_EQ(lb.RowTag(0).IntegerValue(), 3);
  // A list never shown moves its rows the same way.
  auto bare = fw::New<Listbox>();
  for (const char* t : {"a", "b", "c"}) bare->AddRow(t);
  bare->SetRowTag(0, fw::Variant(7));
  bare->MoveRow(0, 2);
  EXPECT_EQ(bare->Cell(2, 0).Utf8(), "a");
  EXPECT_EQ(bare->RowTag(2).IntegerValue(), 7);
  EXPECT_EQ(bare->Cell(0, 0).Utf8(), "b");
}

TEST_F(ListboxDrag, TheFormTableSwitchesDragReorderOn) {
  auto lb = fw::New<Listbox>();
  EXPECT_FALSE(lb->EnableDragReorder());
  EXPECT_TRUE(lb->SetProperty("EnableDragReorder", fw::Variant(true)));
  EXPECT_TRUE(lb->EnableDragReorder());
}

}  // namespace
