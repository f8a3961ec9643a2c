// PopupMenu / ComboBox: Change contract, bounds, divider rule, row edits,
// ComboBox text and inline completion.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <string>
#include <vector>

#include "fw/ComboBox.h"
#include "fw/Exceptions.h"
#include "fw/FormBuilder.h"
#include "fw/Listbox.h"
#include "fw/PopupMenu.h"
#include "fw/Window.h"
#include "fw/testing.h"
#include "support/Keys.h"
#include "support/ShownWindowTest.h"

namespace {

// Drives PopupMenu, ComboBox and Listbox through setters, row edits and simulated input, and
// checks the rows, the chosen index, the text and the events raised. Handlers bound by a test
// append to a shared log, so the order of its entries is the order of the events. Several tests
// also fetch the Qt combo box behind a control through NativeCombo, to compare what is shown with
// what the control reports. The InitialValue and Listbox tests make their controls on their own,
// without using the window's.
class ListWindow : public fw::Window {
 public:
  ListWindow() {
    SetWidth(400);
    SetHeight(300);
    // The tests count on these indexes: popKind has the empty row 0, then A, B and C as 1 to 3;
    // cboCity has Berlin 0, Bonn 1 and Bremen 2.
    static const fw::ControlSpec kControls[] = {
        {"popKind", -1, "PopupMenu", nullptr, 0, 10, 10, 150, 24, "LT", 0, nullptr,
         {{"InitialValue", "\nA\nB\nC\n"}}},
        {"cboCity", -1, "ComboBox", nullptr, 0, 10, 50, 150, 24, "LT", 1, nullptr,
         {{"InitialValue", "Berlin\nBonn\nBremen"}}},
    };
    fw::BuildForm(*this, kControls);
  }
  fw::PopupMenu& popKind() { return Get<fw::PopupMenu>("popKind"); }
  fw::ComboBox& cboCity() { return Get<fw::ComboBox>("cboCity"); }
};

// The native combo box of a control (found by its geometry).
QComboBox* NativeCombo(const fw::RectControl& c) {
  // Qt gives geometry relative to the parent widget, so this fits controls placed directly in the
  // window. The first combo box with exactly the control's bounds is taken; null means that there
  // is none.
  for (QWidget* w : QApplication::allWidgets()) {
    auto* cb = qobject_cast<QComboBox*>(w);
    if (cb && cb->geometry() == QRect(c.Left(), c.Top(), c.Width(), c.Height())) return cb;
  }
  return nullptr;
}

class ListTest : public support::ShownWindowTest<ListWindow> {
 protected:
  std::vector<std::string> log;
};

TEST_F(ListTest, InitialValueRowsAndNoSelection) {
  auto& p = w->popKind();
  ASSERT_EQ(p.ListCount(), 4);  // empty first row kept, final line end adds none
  EXPECT_EQ(p.List(0).Utf8(), "");
  EXPECT_EQ(p.List(3).Utf8(), "C");
  // -1 tells "nothing chosen" from a choice of row 0, whose text is empty too.
  EXPECT_EQ(p.ListIndex(), -1);
  EXPECT_EQ(p.Text().Utf8(), "");
  // QComboBox chooses its first item by itself when an empty one is filled, so the control has to
  // undo that.
  EXPECT_EQ(NativeCombo(p)->currentIndex(), -1);
}

// InitialValue gives one row per line whichever line ends it has; a last
// empty line is none, a byte order mark at the very start no part of a row.
TEST(PopupMenuRows, InitialValueCutsRowsAtEveryKindOfLineEnd) {
  struct Case {
    const char* text;
    std::vector<std::string> rows;
  };
  // In the fourth case the lone CR ends "a", the CR LF ends an empty row, the LF ends "b" and the
  // last LF ends another empty row, which makes four. The literal before "Eins" is split because E
  // is a hex digit and would be read as part of the escape.
  const Case kCases[] = {
      {"", {}},
      {"\n", {""}},
      {"a\r\nb\rc\nd", {"a", "b", "c", "d"}},
      {"a\r\r\nb\n\n", {"a", "", "b", ""}},
      {"Deutsch\nFranz\xC3\xB6sisch\r\n", {"Deutsch", "Franz\xC3\xB6sisch"}},
      {"\xEF\xBB\xBF" "Eins\n\xEF\xBB\xBF" "Zwei", {"Eins", "\xEF\xBB\xBF" "Zwei"}},
      {"\xEF\xBB\xBF", {}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    auto p = fw::New<fw::PopupMenu>();
    // A row that is there beforehand shows that SetInitialValue replaces the rows and does not
    // append to them.
    p->AddRow("alt");
    p->SetInitialValue(c.text);
    std::vector<std::string> rows;
    for (int i = 0; i < p->ListCount(); ++i) rows.push_back(p->List(i).Utf8());
    EXPECT_EQ(rows, c.rows);
    // The property reads back as it was set, line ends and byte order mark included; only the rows
    // are cut from it.
    EXPECT_EQ(p->InitialValue().Utf8(), c.text);
    EXPECT_EQ(p->ListIndex(), -1);
  }
}

TEST_F(ListTest, ListIndexFromCodeRaisesChangeOnlyOnRealChangeAndChecksBounds) {
  auto& p = w->popKind();
  p.Change = [&](fw::PopupMenu& s) { log.push_back("Change " + std::to_string(s.ListIndex())); };
  p.SetListIndex(2);
  EXPECT_EQ(log, (std::vector<std::string>{"Change 2"}));  // raised before the setter returned
  EXPECT_EQ(p.Text().Utf8(), "B");
  EXPECT_EQ(NativeCombo(p)->currentIndex(), 2);
  p.SetListIndex(2);
  EXPECT_EQ(log.size(), 1u);
  // With four rows, 4 is the first index past the end; -2 lies below -1, which is allowed as "no
  // row".
  for (int bad : {4, -2, 100}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(p.SetListIndex(bad), fw::OutOfBoundsException);
    // A refused index leaves the earlier choice standing.
    EXPECT_EQ(p.ListIndex(), 2);
  }
  EXPECT_THROW(p.List(4), fw::OutOfBoundsException);
  // Reading a tag needs a real row, so the -1 that SetListIndex accepts is out of bounds here.
  EXPECT_THROW(p.RowTag(-1), fw::OutOfBoundsException);
  EXPECT_THROW(p.RemoveRow(4), fw::OutOfBoundsException);
  p.SetListIndex(-1);
  EXPECT_EQ(log.back(), "Change -1");
  // Two entries in all: neither the repeated index nor the refused ones raised Change.
  EXPECT_EQ(log.size(), 2u);
}

TEST_F(ListTest, ReentrantListIndexInsideChange) {
  auto& p = w->popKind();
  p.Change = [&](fw::PopupMenu& s) {
    log.push_back(std::to_string(s.ListIndex()));
    // The inner call raises Change again before the outer one has returned. The test for 0 ends
    // the recursion, as the second round sees 1.
    if (s.ListIndex() == 0) s.SetListIndex(1);  // the empty row is not a choice
  };
  p.SetListIndex(0);
  EXPECT_EQ(log, (std::vector<std::string>{"0", "1"}));
  // The outer setter must not put its 0 back after the handler has chosen 1.
  EXPECT_EQ(p.ListIndex(), 1);
  EXPECT_EQ(NativeCombo(p)->currentIndex(), 1);
}

TEST_F(ListTest, RowEditsNeverRaiseChangeAndKeepTheChosenRow) {
  auto& p = w->popKind();
  p.SetListIndex(2);  // "B"
  p.Change = [&](fw::PopupMenu&) { log.push_back("Change"); };
  p.InsertRow(0, "Z");
  // The choice follows its row: a row inserted above "B" moves the index from 2 to 3, and removing
  // it again moves it back.
  EXPECT_EQ(p.ListIndex(), 3);
  EXPECT_EQ(p.Text().Utf8(), "B");
  p.AddRow("D");
  p.RemoveRow(0);
  EXPECT_EQ(p.ListIndex(), 2);
  EXPECT_EQ(p.Text().Utf8(), "B");
  p.RemoveRow(2);  // the chosen row: -1, silently
  EXPECT_EQ(p.ListIndex(), -1);
  p.SetListIndex(0);
  // Choosing row 0 was a real change and logged one, so the log starts anew for the calls that
  // follow.
  log.clear();
  p.DeleteAllRows();
  EXPECT_EQ(p.ListIndex(), -1);
  EXPECT_EQ(p.ListCount(), 0);
  p.AddRows({"x", "y"});  // adding selects nothing
  EXPECT_EQ(p.ListIndex(), -1);
  EXPECT_EQ(NativeCombo(p)->currentIndex(), -1);
  EXPECT_TRUE(log.empty());
}

TEST_F(ListTest, DashRowWithoutTagIsADividerThatCounts) {
  auto& p = w->popKind();
  p.DeleteAllRows();
  p.AddRow("A");
  p.AddSeparator();
  p.AddRow("-", "dash");  // with a tag: an ordinary row
  p.AddRow("B");
  QComboBox* cb = NativeCombo(p);
  // Qt marks a separator item with this text in the accessible description role, and its own
  // drawing code goes by the same mark.
  auto isDivider = [&](int i) {
    return cb->itemData(i, Qt::AccessibleDescriptionRole).toString() == QLatin1String("separator");
  };
  // A divider takes up an index like any other row, which is why "B" is row 3 below.
  ASSERT_EQ(p.ListCount(), 4);
  ASSERT_EQ(cb->count(), 4);
  EXPECT_TRUE(isDivider(1));
  EXPECT_FALSE(isDivider(2));
  EXPECT_EQ(p.RowTag(2).StringValue().Utf8(), "dash");
  EXPECT_TRUE(p.RowTag(1).IsNull());
  EXPECT_EQ(p.List(3).Utf8(), "B");
  p.SetRowTag(1, 7);  // tagged now: no longer a divider
  EXPECT_FALSE(isDivider(1));
  EXPECT_EQ(cb->itemText(1).toStdString(), "-");
}

TEST_F(ListTest, UserChoiceRaisesChangeWheelDoesNot) {
  auto& p = w->popKind();
  // Chosen before Change is bound, so it is not logged. Row 1 has neighbours on both sides, so a
  // wheel step either way could have moved it.
  p.SetListIndex(1);
  p.Change = [&](fw::PopupMenu& s) { log.push_back("Change " + std::to_string(s.ListIndex())); };
  fw::testing::Sim::Wheel(p, 5, 5, 0, 1);
  fw::testing::Sim::Wheel(p, 5, 5, 0, -1);
  EXPECT_EQ(p.ListIndex(), 1);
  EXPECT_TRUE(log.empty());
  fw::testing::Sim::Key(p, "\x1F");  // Down
  EXPECT_EQ(p.ListIndex(), 2);
  EXPECT_EQ(log, (std::vector<std::string>{"Change 2"}));
}

TEST_F(ListTest, ComboBoxTextSelectsNoRowAndRowChoiceSetsText) {
  auto& c = w->cboCity();
  // Change is inherited from PopupMenu and passes that type, while TextChanged passes the
  // ComboBox.
  c.Change = [&](fw::PopupMenu& s) { log.push_back("Change " + s.Text().Utf8()); };
  c.TextChanged = [&](fw::ComboBox& s) { log.push_back("TextChanged " + s.Text().Utf8()); };
  c.SetText("Bonn");
  // "Bonn" is also the text of row 1, but setting the text does not look for a row.
  EXPECT_EQ(c.ListIndex(), -1);
  EXPECT_EQ(log, (std::vector<std::string>{"TextChanged Bonn"}));
  c.SetText("Bonn");
  EXPECT_EQ(log.size(), 1u);
  log.clear();
  c.SetListIndex(2);
  // Change comes first and already sees the new text.
  EXPECT_EQ(log, (std::vector<std::string>{"Change Bremen", "TextChanged Bremen"}));
  log.clear();
  c.AddRow("Bochum");  // rebuilding rows keeps the edit text
  EXPECT_EQ(c.Text().Utf8(), "Bremen");
  EXPECT_EQ(NativeCombo(c)->currentText().toStdString(), "Bremen");
  EXPECT_TRUE(log.empty());
  c.SetText("");
  fw::testing::Sim::Type(c, "Xy");
  EXPECT_EQ(c.Text().Utf8(), "Xy");
  EXPECT_EQ(c.ListCount(), 4);  // typed text never becomes a row
}

TEST_F(ListTest, ComboBoxAutoCompleteInlinePrefixIgnoringCase) {
  auto& c = w->cboCity();
  fw::testing::Sim::Type(c, "bo");
  EXPECT_EQ(c.Text().Utf8(), "bo");  // off by default
  c.SetText("");
  c.SetAutoComplete(true);
  fw::testing::Sim::Type(c, "br");
  // "br" fits Bremen but not Berlin. The typed letters keep their case and only the rest is added:
  // "br" + "emen".
  EXPECT_EQ(c.Text().Utf8(), "bremen");
  // The added tail, four characters from position 2, is selected, so the next key replaces it.
  EXPECT_EQ(c.SelStart(), 2);
  EXPECT_EQ(c.SelLength(), 4);
  EXPECT_EQ(c.ListIndex(), -1);
  fw::testing::Sim::Key(c, Keys::Backspace);  // deleting the tail completes nothing
  EXPECT_EQ(c.Text().Utf8(), "br");
  // No row starts with "brx", so the text stays as typed.
  fw::testing::Sim::Type(c, "x");
  EXPECT_EQ(c.Text().Utf8(), "brx");
}

TEST_F(ListTest, ExpandingARowRaisesExpandRowOnceCollapsingNothing) {
  auto list = fw::New<fw::Listbox>();
  list->AddRow("a");
  list->AddRow("b");
  std::vector<int> expanded;
  list->ExpandRow = [&](fw::Listbox&, int row) { expanded.push_back(row); };
  EXPECT_FALSE(list->Expanded(1));
  list->SetExpanded(1, true);
  list->SetExpanded(1, true);  // no change: nothing raised
  EXPECT_TRUE(list->Expanded(1));
  list->SetExpanded(1, false);
  list->SetExpanded(0, true);
  // Of the four calls only the two that opened a closed row are reported, in the order of the
  // calls.
  EXPECT_EQ(expanded, (std::vector<int>{1, 0}));
  EXPECT_THROW(list->SetExpanded(2, true), fw::OutOfBoundsException);
}

}  // namespace
