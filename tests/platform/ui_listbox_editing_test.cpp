// Listbox in-place editing contracts: CellKeyDown sees every key of the
// editor first (Tab, Return, Enter, Escape and the arrows included, never
// taken by the window's focus traversal or default button) and True swallows
// it; Return/Tab/Escape defaults; Cell of the edited cell is the live text;
// EditCell commits an open editor at once; CellGotFocus with each opening,
// CellAction at the end; clicks and the focus leaving commit; a list never
// shown edits the same way.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fw/Listbox.h"
#include "fw/MenuItem.h"
#include "fw/PushButton.h"
#include "fw/Text.h"
#include "fw/TextField.h"
#include "fw/Window.h"
#include "fw/testing.h"
#include "ui/Listbox_p.h"

using fw::Listbox;
using fw::String;
namespace Sim = fw::testing::Sim;

namespace {

class ListboxEditing : public ::testing::Test {
 protected:
  void SetUp() override {
    fw::testing::Enable();
    win_ = fw::New<fw::Window>();
    win_->SetWidth(400);
    win_->SetHeight(300);
    auto list = fw::New<Listbox>();
    list->SetBounds(0, 0, 400, 200);
    list_ = &static_cast<Listbox&>(win_->AddControl(list));
    auto field = fw::New<fw::TextField>();
    field->SetBounds(10, 220, 100, 22);
    field_ = &static_cast<fw::TextField&>(win_->AddControl(field));
    auto button = fw::New<fw::PushButton>();
    button->SetBounds(200, 220, 100, 22);
    button->SetDefault(true);
    button_ = &static_cast<fw::PushButton&>(win_->AddControl(button));
    button_->Action = [this](fw::PushButton&) { ++pushes_; };
    Prepare(*list_);
    win_->Show();
    fw::testing::ProcessEvents();
  }
  void TearDown() override {
    win_->Close();
    fw::testing::ProcessEvents();
  }
  // Four columns of 100 points; 1 and 2 editable; three rows "rRcC".
  void Prepare(Listbox& lb) {
    lb.SetColumnCount(4);
    lb.SetColumnWidths("100,100,100,100");
    lb.SetColumnType(1, Listbox::TypeEditable);
    lb.SetColumnType(2, Listbox::TypeEditable);
    for (int r = 0; r < 3; ++r) {
      std::vector<String> cells;
      for (int c = 0; c < 4; ++c) cells.push_back("r" + fw::Str(r) + "c" + fw::Str(c));
      lb.AddRow(cells);
    }
    lb.CellGotFocus = [this](Listbox&, int r, int c) { log_.push_back("focus " + Pos(r, c)); };
    lb.CellAction = [this](Listbox& l, int r, int c) {
      log_.push_back("action " + Pos(r, c) + " " + l.Cell(r, c).Utf8());
    };
  }
  static std::string Pos(int r, int c) { return std::to_string(r) + "," + std::to_string(c); }

  fw::Ref<fw::Window> win_;
  Listbox* list_ = nullptr;
  fw::TextField* field_ = nullptr;
  fw::PushButton* button_ = nullptr;
  int pushes_ = 0;
  std::vector<std::string> log_;
};

TEST_F(ListboxEditing, OpeningRaisesCellGotFocusAndCellIsTheLiveText) {
  list_->EditCell(1, 2);
  EXPECT_TRUE(list_->IsEditing());
  EXPECT_EQ(list_->EditRow(), 1);
  EXPECT_EQ(list_->EditColumn(), 2);
  EXPECT_EQ(log_, std::vector<std::string>{"focus 1,2"});
  EXPECT_EQ(list_->EditSelLength(), 4);  // the text is selected: typing replaces it
  Sim::Type(*list_, "xy");
  EXPECT_EQ(list_->Cell(1, 2), "xy");
  EXPECT_EQ(list_->Cell(1, 1), "r1c1");
  list_->SetCell(1, 2, "set");  // program writes into the open editor
  Sim::Type(*list_, "!");
  EXPECT_EQ(list_->Cell(1, 2), "set!");
  EXPECT_TRUE(list_->IsEditing());
}

struct KeyCase {
  const char* name;
  String key;
  int modifiers;
};

class SwallowedKeys : public ListboxEditing, public ::testing::WithParamInterface<KeyCase> {};

// A handler answering True keeps every key from the editor, the window's
// focus traversal and its default button.
TEST_P(SwallowedKeys, CellKeyDownSeesTheKeyFirstAndTrueSwallowsIt) {
  std::vector<std::string> seen;
  list_->CellKeyDown = [&](Listbox&, int r, int c, const String& key) {
    seen.push_back(Pos(r, c) + ":" + std::to_string(fw::Asc(key)));
    return true;
  };
  list_->EditCell(0, 1);
  Sim::Key(*list_, GetParam().key, GetParam().modifiers);
  fw::testing::ProcessEvents();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0], "0,1:" + std::to_string(fw::Asc(GetParam().key)));
  EXPECT_TRUE(list_->IsEditing());
  EXPECT_EQ(list_->Cell(0, 1), "r0c1");
  EXPECT_TRUE(list_->HasFocus());
  EXPECT_EQ(pushes_, 0);
  EXPECT_EQ(log_, std::vector<std::string>{"focus 0,1"});  // no CellAction
}

const KeyCase kKeys[] = {
    {"Letter", "a", 0},
    {"Tab", "\t", 0},
    {"ShiftTab", "\t", Sim::Shift},
    {"Return", "\r", 0},
    {"Enter", fw::Chr(3), 0},
    {"Escape", fw::Chr(27), 0},
    {"Left", fw::Chr(28), 0},
    {"Right", fw::Chr(29), 0},
    {"Up", fw::Chr(30), 0},
    {"Down", fw::Chr(31), 0},
    {"Backspace", fw::Chr(8), 0},
};

INSTANTIATE_TEST_SUITE_P(Keys, SwallowedKeys, ::testing::ValuesIn(kKeys),
                         [](const auto& info) { return std::string(info.param.name); });

struct DefaultCase {
  const char* name;
  String key;
  int modifiers;
  std::vector<std::string> log;  // after "focus 0,1" and typing "z"
  int editColumn;                // -1: no edit open afterwards
  const char* stored;            // cell (0, 1) afterwards
};

class DefaultKeys : public ListboxEditing, public ::testing::WithParamInterface<DefaultCase> {};

TEST_P(DefaultKeys, KeysNotSwallowedEndOrMoveTheEdit) {
  const DefaultCase& c = GetParam();
  int keys = 0;
  list_->CellKeyDown = [&](Listbox&, int, int, const String&) {
    ++keys;
    return false;
  };
  list_->EditCell(0, 1);
  Sim::Type(*list_, "z");
  Sim::Key(*list_, c.key, c.modifiers);
  fw::testing::ProcessEvents();
  std::vector<std::string> want{"focus 0,1"};
  want.insert(want.end(), c.log.begin(), c.log.end());
  EXPECT_EQ(log_, want);
  EXPECT_EQ(keys, 2);
  EXPECT_EQ(list_->EditColumn(), c.editColumn);
  EXPECT_EQ(list_->Cell(0, 1), c.stored);
  EXPECT_EQ(pushes_, 0);        // Return never reaches the default button
  EXPECT_FALSE(field_->HasFocus());  // Tab never moves to the next control
}

const DefaultCase kDefaults[] = {
    {"ReturnCommits", "\r", 0, {"action 0,1 z"}, -1, "z"},
    {"EnterCommits", fw::Chr(3), 0, {"action 0,1 z"}, -1, "z"},
    {"TabCommitsAndOpensTheNextEditableCell", "\t", 0, {"action 0,1 z", "focus 0,2"}, 2, "z"},
    {"ShiftTabWithNoEditableCellBeforeOnlyCommits", "\t", Sim::Shift, {"action 0,1 z"}, -1, "z"},
    {"EscapeKeepsTheOldTextWithoutCellAction", fw::Chr(27), 0, {}, -1, "r0c1"},
};

INSTANTIATE_TEST_SUITE_P(Keys, DefaultKeys, ::testing::ValuesIn(kDefaults),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ListboxEditing, EditCellCommitsTheOpenEditorAtOnce) {
  list_->EditCell(0, 1);
  Sim::Type(*list_, "a");
  list_->EditCell(2, 2);  // no event loop turn between
  EXPECT_EQ((std::vector<std::string>{"focus 0,1", "action 0,1 a", "focus 2,2"}), log_);
  EXPECT_EQ(list_->Cell(0, 1), "a");
  list_->CommitEdit();
  list_->CommitEdit();  // nothing open: nothing raised
  EXPECT_EQ(log_.back(), "action 2,2 r2c2");
  EXPECT_EQ(log_.size(), 4u);
}

TEST_F(ListboxEditing, ClicksOpenEditableCellsAndCommit) {
  // Column 1 is editable: a click opens it; column 3 is not.
  Sim::Click(*list_, 150, 25);
  fw::testing::ProcessEvents();
  EXPECT_EQ(list_->EditRow(), 1);
  EXPECT_EQ(list_->EditColumn(), 1);
  EXPECT_EQ(list_->ListIndex(), 1);
  Sim::Type(*list_, "q");
  Sim::Click(*list_, 350, 45);  // another cell of the list: commit, nothing opens
  fw::testing::ProcessEvents();
  EXPECT_FALSE(list_->IsEditing());
  EXPECT_EQ(list_->Cell(1, 1), "q");
  // A CellClick answering True keeps the click from opening the cell.
  list_->CellClick = [](Listbox&, int, int, int, int) { return true; };
  Sim::Click(*list_, 150, 5);
  fw::testing::ProcessEvents();
  EXPECT_FALSE(list_->IsEditing());
}

TEST_F(ListboxEditing, AContextualClickOpensNoCellAndItsReleaseKeepsTheSelection) {
  list_->ConstructContextualMenu = [this](fw::RectControl&, fw::MenuItem&, int, int) {
    list_->SetListIndex(2);  // as a menu action choosing another row would
    return false;
  };
  Sim::Click(*list_, 150, 25, true);
  fw::testing::ProcessEvents();
  EXPECT_FALSE(list_->IsEditing());
  EXPECT_EQ(list_->ListIndex(), 2);
}

TEST_F(ListboxEditing, TheEditorTakesTheFocusBackFromItsListWithItsSelection) {
  // A press in the list gives the focus to the list's view first.
  list_->EditCell(0, 1);
  list_->ListData().view->setFocus();
  fw::testing::ProcessEvents();
  EXPECT_TRUE(list_->IsEditing());
  Sim::Type(*list_, "n");
  EXPECT_EQ(list_->Cell(0, 1), "n");  // the selected text was replaced
}

TEST_F(ListboxEditing, FocusGoingToAnotherControlCommits) {
  list_->EditCell(2, 1);
  Sim::Type(*list_, "w");
  field_->SetFocus();
  fw::testing::ProcessEvents();
  EXPECT_FALSE(list_->IsEditing());
  EXPECT_EQ(log_.back(), "action 2,1 w");
}

TEST_F(ListboxEditing, RowEditsDropTheOpenEdit) {
  list_->EditCell(0, 1);
  Sim::Type(*list_, "lost");
  list_->RemoveRow(2);
  EXPECT_FALSE(list_->IsEditing());
  EXPECT_EQ(list_->Cell(0, 1), "r0c1");
  list_->EditCell(0, 2);
  list_->DeleteAllRows();
  EXPECT_FALSE(list_->IsEditing());
  EXPECT_EQ((std::vector<std::string>{"focus 0,1", "focus 0,2"}), log_);
}

TEST_F(ListboxEditing, EditorLookAndSelection) {
  list_->EditCell(1, 1);
  list_->SetEditorLook(false, fw::Color::RGB(0xFF, 0xFF, 0xFF), fw::Color::RGB(0xCC, 0, 0));
  EXPECT_FALSE(list_->EditorBorder());
  EXPECT_EQ(list_->EditorTextColor(), fw::Color::RGB(0xCC, 0, 0));
  list_->SetCell(1, 1, "22");
  list_->SelectEditText(0, 99);
  EXPECT_EQ(list_->EditSelStart(), 0);
  EXPECT_EQ(list_->EditSelLength(), 2);
  list_->EditCell(1, 2);  // each opening starts with the standard look
  EXPECT_TRUE(list_->EditorBorder());
  EXPECT_EQ(list_->EditorTextColor(), fw::Color::RGB(0, 0, 0));
}

TEST_F(ListboxEditing, AListNeverShownEditsTheSameWay) {
  auto bare = fw::New<Listbox>();
  Prepare(*bare);
  bare->EditCell(1, 1);
  EXPECT_EQ(bare->EditSelLength(), 4);
  bare->SetCell(1, 1, "new");
  EXPECT_EQ(bare->Cell(1, 1), "new");
  bool swallowed = bare->Event_KeyDown("\t");  // as the key pipeline calls it
  EXPECT_TRUE(swallowed);
  EXPECT_EQ((std::vector<std::string>{"focus 1,1", "action 1,1 new", "focus 1,2"}), log_);
  bare->CancelEdit();
  EXPECT_EQ(bare->Cell(1, 2), "r1c2");
}

}  // namespace
