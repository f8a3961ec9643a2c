// lstPopup and lstListBox: keyed rows, separators, vetoes, copying (also
// onto itself), storing and restoring the selection.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/CNamedValues.h"
#include "controls/controls_library_util.h"
#include "controls/lstListBox.h"
#include "controls/lstPopup.h"
#include "fw/FormBuilder.h"
#include "fw/Text.h"
#include "fw/Window.h"
#include "fw/testing.h"

namespace {

using fw::String;
using fw::Variant;

// Rows as "caption=key" ("-" alone for a separator, "x=" for no key).
std::vector<std::string> Rows(const lstPopup& p) {
  std::vector<std::string> rows;
  for (int i = 0; i < p.Data_Count(); ++i) {
    // Separators are tested first and give a bare "-". An ordinary row captioned "-" with key 1
    // would read "-=1", so the two cannot be confused.
    if (p.IsSeparatorRow(i)) rows.push_back("-");
    else rows.push_back(p.Data_Caption(i).Utf8() + "=" + p.Data_Key(i).StringValue().Utf8());
  }
  return rows;
}

class PopupTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { controls_test::SetUpLibrary(); }
  void SetUp() override {
    p = fw::New<lstPopup>();
    // Hooked up before any row exists, so the announcement made by the first added row is counted
    // too. Tests that fill the list first therefore set keyChanged back to 0 before the step they
    // measure.
    p->OnKeyChanged = [this](lstPopup&) { ++keyChanged; };
  }
  fw::Ref<lstPopup> p;
  int keyChanged = 0;
};

TEST_F(PopupTest, FirstAddSelectsAndAnnouncesOnce) {
  p->Data_Add("Ja", "1");
  EXPECT_EQ(p->Sel_Index(), 0);
  EXPECT_EQ(keyChanged, 1);
  EXPECT_EQ(p->Last_Key().StringValue().Utf8(), "1");
  p->Data_Add("Nein", "0");
  // The third argument is the row to insert at. Going in at 0 pushes the selected "Ja" from row 0
  // to row 1; index -1 below means the selected row, so it still reads "Ja".
  p->Data_Add("Vielleicht", 5, 0);
  EXPECT_EQ(p->Data_Caption(-1).Utf8(), "Ja");  // follows its row
  EXPECT_EQ(keyChanged, 1);
  EXPECT_EQ(p->HelpTag().Utf8(), "Ja");
  // Keys compare as Variants: the number 5 is found by the text "5".
  EXPECT_EQ(p->Data_PosOfKey("5"), 0);
  EXPECT_EQ(p->Data_PosOfKey(Variant()), -1);
}

TEST_F(PopupTest, DataCopyOntoItselfChangesNothing) {
  p->Data_AddItems("a=Alpha;b=Beta;c=Gamma", ";", "=");
  p->Data_AddSeparator(1, false);
  p->Sel_Key("c", -1);
  const auto before = Rows(*p);
  const int selected = p->Sel_Index();
  const int announced = keyChanged;
  // Source and target are one object here, so emptying the target before reading the source would
  // lose all rows. Selection and announcement count are compared as well, because a refill would
  // normally disturb both.
  p->Data_Copy(p.get());
  EXPECT_EQ(Rows(*p), before);
  EXPECT_EQ(p->Sel_Index(), selected);
  EXPECT_EQ(keyChanged, announced);

  auto other = fw::New<lstPopup>();
  other->Data_Copy(p.get());
  EXPECT_EQ(Rows(*other), before);
  // A null source counts as an empty one: the target loses its rows and its named values.
  other->Data_Copy(nullptr);
  EXPECT_EQ(other->Data_Count(), 0);
  EXPECT_EQ(other->Data_GetNamedValues()->Count(), 0);
}

TEST_F(PopupTest, SeparatorIsSteppedOverInTheDirectionOfTravel) {
  p->Data_AddItems("a=A;b=B", ";", "=");
  p->Data_AddSeparator(1, true);  // A, -, B
  ASSERT_EQ(Rows(*p), (std::vector<std::string>{"A=a", "-", "B=b"}));
  keyChanged = 0;
  // Row 1 is the separator. Coming from row 0 the travel is downwards, so the selection goes on to
  // row 2, with one announcement for the whole move and none for the separator.
  p->SetSel_Index(1);
  EXPECT_EQ(p->Sel_Index(), 2);
  EXPECT_EQ(p->Last_Key().StringValue().Utf8(), "b");
  EXPECT_EQ(keyChanged, 1);
  // A trailing separator with nothing beyond returns to the last key's row.
  p->Data_AddSeparator(-1, false);
  keyChanged = 0;
  p->SetSel_Index(3);
  EXPECT_EQ(p->Sel_Index(), 2);
  EXPECT_EQ(keyChanged, 1);
  // avoidDouble: no separator after a separator, none on an empty list.
  const int n = p->Data_Count();
  p->Data_AddSeparator(-1, true);
  EXPECT_EQ(p->Data_Count(), n);
  // Trimming takes the separator at the end away but leaves the one between two rows.
  p->Data_TrimSeparators();
  EXPECT_EQ(Rows(*p), (std::vector<std::string>{"A=a", "-", "B=b"}));
  auto empty = fw::New<lstPopup>();
  empty->Data_AddSeparator(-1, true);
  EXPECT_EQ(empty->Data_Count(), 0);
}

TEST_F(PopupTest, RefusedChangePutsThePreviousRowBack) {
  p->Data_AddItems("a=A;b=B;c=C", ";", "=");
  ASSERT_EQ(p->Sel_Index(), 0);
  std::vector<std::string> asked;
  p->OnCanChange = [&](lstPopup&, const Variant& last, const Variant& next, bool& allow) {
    // Logs every question as "last>next". The single entry expected below also shows that putting
    // the old row back does not ask again.
    asked.push_back(last.StringValue().Utf8() + ">" + next.StringValue().Utf8());
    allow = false;
  };
  keyChanged = 0;
  p->SetSel_Index(2);
  EXPECT_EQ(p->Sel_Index(), 0);
  EXPECT_EQ(p->Last_Key().StringValue().Utf8(), "a");
  EXPECT_EQ(keyChanged, 0);
  EXPECT_EQ(asked, (std::vector<std::string>{"a>c"}));
  // With no last key the picked row stays.
  p->OnCanChange.Clear();
  auto q = fw::New<lstPopup>();
  // With change events off during the fill, no last key is recorded, so the refusal below has no
  // row to return to.
  q->SetDoChangeEvent(false);
  q->Data_AddItems("x;y", ";", "=");
  q->SetDoChangeEvent(true);
  q->OnCanChange = [](lstPopup&, const Variant&, const Variant&, bool& allow) { allow = false; };
  q->SetSel_Index(1);
  EXPECT_EQ(q->Sel_Index(), 1);
}

TEST_F(PopupTest, AddItemsAndKeyAdding) {
  // An item without "=" uses its text as both key and caption, an empty caption falls back to the
  // key, and a blank item adds no row.
  p->Data_AddItems("a=Alpha;b;c=;  ", ";", "=");
  EXPECT_EQ(Rows(*p), (std::vector<std::string>{"Alpha=a", "b=b", "c=c"}));
  struct Case {
    Variant key;
    const char* caption;
  } cases[] = {{5, "Unbekannt (5)"}, {0, "Unbekannt"}, {"", "Unbekannt"}, {"abc", "Unbekannt"}};
  for (const Case& c : cases) {
    auto q = fw::New<lstPopup>();
    // The key is missing from the empty list, so a row is added for it and selected. A number
    // other than 0 is shown in the caption; 0, empty and non-numeric keys get the plain text.
    q->Sel_KeyAdding(c.key, "", false);
    EXPECT_EQ(q->Data_Caption(-1).Utf8(), c.caption) << c.key.StringValue().Utf8();
  }
  // True asks for a separator ahead of the added row: with three rows present it lands at row 3
  // and the new row at 4, hence Count - 2 below.
  p->Sel_KeyAdding(7, "", true);
  EXPECT_EQ(Rows(*p).back(), "Unbekannt (7)=7");
  EXPECT_TRUE(p->IsSeparatorRow(p->Data_Count() - 2));
  EXPECT_EQ(p->Data_Caption(-1).Utf8(), "Unbekannt (7)");
}

TEST_F(PopupTest, StoreAndRestoreAroundARefill) {
  p->Data_AddItems("a=A;b=B;c=C", ";", "=");
  p->Sel_Key("b", -1);
  // True makes the clear remember the selected key. The last key is then wiped, so "b" can come
  // back only from that memory.
  p->Data_Clear(true);
  p->SetLast_Key(Variant());
  p->Data_AddItems("c=C;b=B", ";", "=");
  // The remembered key wins over the argument when it is in the new list. In the second round "b"
  // is gone, so the argument "c" is taken; in the third neither "c" nor "q" exists and the first
  // row stays selected.
  p->Sel_Restore("c");
  EXPECT_EQ(p->Data_Key(-1).StringValue().Utf8(), "b");
  p->Data_Clear(true);
  p->SetLast_Key(Variant());
  p->Data_AddItems("x=X;c=C", ";", "=");
  p->Sel_Restore("c");
  EXPECT_EQ(p->Data_Key(-1).StringValue().Utf8(), "c");
  p->Sel_Store();
  p->Data_Clear(false);
  p->SetLast_Key(Variant());
  p->Data_AddItems("y=Y;z=Z", ";", "=");
  p->Sel_Restore("q");
  EXPECT_EQ(p->Sel_Index(), 0);
}

TEST_F(PopupTest, SortKeepsTheSelectedKey) {
  p->Data_AddItems("3=Cäsar;1=anton;2=Berta", ";", "=");
  p->Sel_Key("2", -1);
  p->Data_Sort();
  // Case is ignored: by character code "Berta" would come before "anton". The selected key 2 moves
  // from row 2 to row 1 and the selection goes with it.
  EXPECT_EQ(Rows(*p), (std::vector<std::string>{"anton=1", "Berta=2", "Cäsar=3"}));
  EXPECT_EQ(p->Data_Key(-1).StringValue().Utf8(), "2");
}

TEST(PopupKeys, ArrowKeysMeetTheSeparatorRulesToo) {
  controls_test::SetUpLibrary();
  auto w = fw::New<fw::Window>();
  w->SetWidth(300);
  w->SetHeight(100);
  auto& p = static_cast<lstPopup&>(w->AddControl(fw::New<lstPopup>()));
  p.SetBounds(10, 10, 200, 22);
  w->Show();
  fw::testing::ProcessEvents();
  int keyChanged = 0;
  p.OnKeyChanged = [&](lstPopup&) { ++keyChanged; };
  p.Data_AddItems("a=A;%x%=Neu;b=B", ";", "=");
  p.Data_AddSeparator(1, false);
  p.Data_AddSeparator(-1, false);
  ASSERT_EQ(Rows(p), (std::vector<std::string>{"A=a", "-", "Neu=%x%", "B=b", "-"}));
  p.Sel_Key("a", -1);
  p.SetFocus();
  keyChanged = 0;
  const String down = fw::Chr(31), up = fw::Chr(30);
  // Down onto the separator: the row beyond is a %...% entry, so the
  // selection goes back to the last key's row, and that is announced.
  fw::testing::Sim::Key(p, down);
  EXPECT_EQ(p.Sel_Index(), 0);
  EXPECT_EQ(keyChanged, 1);
  // Down onto a trailing separator: back to the last key's row, announced.
  p.Sel_Key("b", -1);
  keyChanged = 0;
  fw::testing::Sim::Key(p, down);
  EXPECT_EQ(p.Sel_Index(), 3);
  EXPECT_EQ(keyChanged, 1);
  // Up steps one row at a time, as code does.
  fw::testing::Sim::Key(p, up);
  // Row 2 is the %x% entry. Reached directly it is selected like any other row and becomes the
  // last key; it is refused above only as the row beyond a separator.
  EXPECT_EQ(p.Sel_Index(), 2);
  EXPECT_EQ(p.Last_Key().StringValue().Utf8(), "%x%");
  w->Close();
}

// ---- lstListBox --------------------------------------------------------------

class ListWindow : public fw::Window {
 public:
  ListWindow() {
    SetWidth(300);
    SetHeight(300);
    static const fw::ControlSpec kControls[] = {
        {"lst", -1, "lstListBox", nullptr, 0, 10, 10, 200, 200, "", 0, nullptr, {}},
    };
    static const fw::HandlerSpec kHandlers[] = {
        FW_ON(lst, OnKeyChanged, &ListWindow::KeyChanged),
    };
    // The handler table refers to the control by the name given in the control table, and the test
    // fetches it by that name too, so all three must agree.
    fw::BuildForm(*this, kControls, kHandlers);
  }
  void KeyChanged(lstListBox&) { ++changes; }
  int changes = 0;
};

TEST(ListBoxTest, KeysAreTextSeparatorsSkippedLettersJump) {
  controls_test::SetUpLibrary();
  auto w = fw::New<ListWindow>();
  w->Show();
  fw::testing::ProcessEvents();
  auto& l = w->Get<lstListBox>("lst");
  l.Data_Add("apple", 5);
  l.Data_Add("-", Variant());
  l.Data_Add("Banana", "b");
  l.Data_Add("berry", "c");
  EXPECT_EQ(l.Data_Key(0).Type(), Variant::Kind::String);
  EXPECT_EQ(l.Data_PosOfKey("5"), 0);
  // The separator's own key is Null, yet a search for Null does not find it.
  EXPECT_EQ(l.Data_PosOfKey(Variant()), -1);
  EXPECT_TRUE(l.Data_Key(1).IsNull());
  EXPECT_EQ(l.ListIndex(), -1);  // adding selects nothing

  l.SetListIndex(1);  // the separator: the row after it, announced once
  EXPECT_EQ(l.ListIndex(), 2);
  EXPECT_EQ(w->changes, 1);
  l.SetListIndex(0);
  // Choosing the row that is already current announces nothing, so the two calls add one change
  // and not two.
  l.SetListIndex(0);
  EXPECT_EQ(w->changes, 2);

  l.SetFocus();
  fw::testing::Sim::Key(l, "b");
  EXPECT_EQ(l.ListIndex(), 2);
  fw::testing::Sim::Key(l, "b");
  EXPECT_EQ(l.ListIndex(), 2);  // the first match, every time

  // Index -1 is the current row, here Banana at row 2. The row below moves up into its place and
  // is then the current one.
  l.Data_Delete(-1);
  EXPECT_EQ(l.Data_Caption(-1).Utf8(), "berry");
  l.Data_AddItems("a=Alpha;b;c=;", ";", "=");
  EXPECT_EQ(l.Data_Caption(l.Data_Count() - 1).Utf8(), "c");
  w->Close();
}

}  // namespace
