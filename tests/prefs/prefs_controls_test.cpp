// Colours, window bounds and control contents kept in the preferences.
#include "fw/CheckBox.h"
#include "fw/Label.h"
#include "fw/Listbox.h"
#include "fw/PopupMenu.h"
#include "fw/RadioButton.h"
#include "fw/Text.h"
#include "fw/TextField.h"
#include "fw/Window.h"
#include "fw/testing.h"
#include "prefs/prefs_test_util.h"

using fw::Color;
using fw::String;
using prefs_test::Files;

namespace {

class PrefsControlsTest : public Files {
 protected:
  void SetUp() override {
    Files::SetUp();
    fw::testing::Enable();
    // Files::SetUp has to run first, as Item comes from that base class. The error flag is cleared
    // last, so Error() starts empty whatever opening the file left there.
    p = std::make_unique<plist>(Item("c.plist"));
    r = p->root;
    p->error = false;
  }
  // The message counts only while the flag is set; otherwise the result is empty.
  std::string Error() const { return p->error ? p->errorMessage.Utf8() : std::string(); }
  template <class T>
  fw::Ref<T> Control(const char* name, int index = -1) {
    // Name and index together make the key of list and popup records, such as "lst.0" and "pop.2".
    // Text fields, labels, check boxes and radio buttons are stored under the name alone.
    fw::Ref<T> c = fw::New<T>();
    c->SetName(name);
    c->SetIndex(index);
    return c;
  }
  fw::Ref<fw::Listbox> List(int columns, std::vector<std::vector<String>> rows, const char* name = "lst") {
    // Index 0 is fixed here, so every list made with the default name shares the record "lst.0".
    fw::Ref<fw::Listbox> l = Control<fw::Listbox>(name, 0);
    l->SetColumnCount(columns);
    for (const auto& row : rows) l->AddRow(row);
    return l;
  }
  // Puts the cells into one string, commas between columns and bars between rows. An empty second
  // cell still shows, as in "a,|b,".
  static std::string Rows(fw::Listbox& l) {
    std::string out;
    for (int i = 0; i < l.ListCount(); ++i) {
      out += i ? "|" : "";
      for (int j = 0; j < l.ColumnCount(); ++j) out += (j ? "," : "") + l.Cell(i, j).Utf8();
    }
    return out;
  }

  std::unique_ptr<plist> p;
  // The root dictionary of p, through which the tests read and write.
  fw::Ref<plistDict> r;
};

TEST_F(PrefsControlsTest, ColoursAreSixHexDigits) {
  struct Case {
    const char* name;
    Color set;
    const char* text;
    Color read;
  } cases[] = {
      {"light", Color::RGB(250, 251, 244), "FAFBF4", Color::RGB(250, 251, 244)},
      {"leading zeros", Color::RGB(0, 10, 255), "000AFF", Color::RGB(0, 10, 255)},
      {"alpha dropped", Color::RGB(1, 2, 3, 128), "010203", Color::RGB(1, 2, 3)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    r->SetColor("AlternateColor", c.set);
    EXPECT_EQ(r->GetValue("AlternateColor").Utf8(), c.text);
    // The default is a colour that no case uses, so a read that fell back to it would show.
    EXPECT_EQ(r->GetColor("AlternateColor", Color::RGB(9, 9, 9)), c.read);
  }
  // A text that is no RRGGBB gives the caller's default and says why.
  for (const char* text : {"FF", "AABBCCDD", "", "GG0000", "abcdef "}) {
    // Only exactly six hex digits make a colour. The texts here are too short, too long, empty,
    // not hex, and six digits followed by a space.
    r->SetString("Selectioncolor", text);
    EXPECT_EQ(r->GetColor("Selectioncolor", Color::RGB(9, 8, 7)), Color::RGB(9, 8, 7)) << text;
    EXPECT_EQ(Error(), "Type Mismatch: Selectioncolor is a string") << text;
  }
  r->SetString("Selectioncolor", "abcdef");
  // Lower-case digits are read as well, though colours are written in upper case.
  EXPECT_EQ(r->GetColor("Selectioncolor", Color::RGB(9, 8, 7)), Color::RGB(0xAB, 0xCD, 0xEF));
  EXPECT_EQ(r->GetColor("Missing", Color::RGB(1, 2, 3)), Color::RGB(1, 2, 3));
  // Reading the missing key also stored the caller's default under it.
  EXPECT_EQ(r->GetValue("Missing").Utf8(), "010203");

  r->SetInteger("n", 5);
  EXPECT_EQ(r->GetColor("n", Color::RGB(1, 1, 1)), Color::RGB(1, 1, 1));
  EXPECT_EQ(Error(), "Type Mismatch: n is a integer");
  r->SetColor("n", Color::RGB(1, 1, 1));
  EXPECT_EQ(Error(), "Type Mismatch: n is a integer");

  // The root is a dictionary, and appending needs an array. Inside an array an element is reached
  // by its position written as text, "0" for the first.
  r->AppendColor(Color::RGB(1, 1, 1));
  EXPECT_EQ(Error(), "root is not an array");
  r->AddArray("Colors");
  r->child("Colors")->AppendColor(Color::RGB(0x12, 0x34, 0x56));
  EXPECT_EQ(r->child("Colors")->GetValue("0").Utf8(), "123456");
}

TEST_F(PrefsControlsTest, WindowBoundsGoAndComeBack) {
  fw::Ref<fw::Window> first = fw::New<fw::Window>();
  first->SetTitle("ZOV");
  first->SetBounds(40, 60, 800, 600);
  fw::Ref<fw::Window> second = fw::New<fw::Window>();
  second->SetTitle("other");
  second->SetBounds(1, 2, 300, 200);

  r->GetWindow("Main", *first);  // a first call stores and changes nothing
  EXPECT_EQ(first->Width(), 800);
  EXPECT_EQ(r->child("Main")->GetString("windowName").Utf8(), "ZOV");
  // The record now exists, so this call works the other way and gives the second window the stored
  // title and bounds.
  r->GetWindow("Main", *second);
  EXPECT_EQ(second->Title().Utf8(), "ZOV");
  EXPECT_EQ(second->Left(), 40);
  EXPECT_EQ(second->Top(), 60);
  EXPECT_EQ(second->Width(), 800);
  EXPECT_EQ(second->Height(), 600);

  second->SetBounds(5, 6, 700, 500);
  r->child("Main")->SetString("extra", "kept");
  // An existing record is updated in place: WindowPos gets the new numbers, and keys that
  // SetWindow does not write stay.
  r->SetWindow("Main", *second);
  EXPECT_EQ(r->child("Main")->child("WindowPos")->GetInteger("width"), 700);
  EXPECT_EQ(r->child("Main")->GetString("extra").Utf8(), "kept");

  // A record that does not fit leaves the window as it is.
  r->SetString("Scalar", "x");
  r->GetWindow("Scalar", *first);
  EXPECT_EQ(Error(), "Type Mismatch: Scalar is a string");
  r->child("Odd")->SetString("WindowPos", "x");
  // WindowPos is a string here instead of a dictionary of numbers, so the window keeps its width
  // of 800.
  r->GetWindow("Odd", *first);
  EXPECT_EQ(first->Width(), 800);

  r->AddArray("Windows");
  r->child("Windows")->AppendWindow(*second);
  EXPECT_EQ(r->child("Windows")->index(0)->child("WindowPos")->GetInteger("left"), 5);
  r->AppendWindow(*second);
  EXPECT_EQ(Error(), "root is not an array");
}

TEST_F(PrefsControlsTest, ListRecordsRestoreRowsAndSelection) {
  struct Case {
    const char* name;
    int storedColumns;
    std::vector<std::vector<String>> rows;
    // Row selected in the list that is stored, or -1 for none.
    int selected;
    int readColumns;
    std::vector<std::vector<String>> before;  // rows the control holds already
    std::string result;
    // Row expected to be selected after reading, counted over the whole control. With one row
    // there before, stored row 1 becomes row 2.
    int listIndex;
  } cases[] = {
      {"two columns", 2, {{"a", "1"}, {"b", "2"}, {"c", "3"}}, 1, 2, {}, "a,1|b,2|c,3", 1},
      {"one column", 1, {{"x"}, {"y"}}, 0, 1, {}, "x|y", 0},
      {"fewer columns on reading", 3, {{"a", "1", "i"}, {"b", "2", "ii"}}, 1, 2, {}, "a,1|b,2", 1},
      {"several columns into one", 2, {{"a", "1"}, {"b", "2"}}, 1, 1, {}, "a|b", 1},
      {"plain rows into several columns", 1, {{"a"}, {"b"}}, 1, 2, {}, "a,|b,", 1},
      {"appended after existing rows", 2, {{"a", "1"}, {"b", "2"}}, 1, 2, {{"old", "0"}}, "old,0|a,1|b,2", 2},
      {"nothing selected, no empty row", 1, {{"a"}, {"b"}}, -1, 1, {}, "a|b", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases use the same key, so the record of the case before must go first.
    r->Remove(String("lst.0"));
    fw::Ref<fw::Listbox> source = List(c.storedColumns, c.rows);
    if (c.selected >= 0) source->SetListIndex(c.selected);
    r->SetListbox(*source);

    fw::Ref<fw::Listbox> target = List(c.readColumns, c.before);
    // The stored rows go behind those the control already has. Surplus stored cells are dropped
    // and lacking ones stay empty: "a,1" read into one column gives "a", and "a" read into two
    // gives "a,".
    r->GetListbox(*target, true);
    EXPECT_EQ(Rows(*target), c.result);
    EXPECT_EQ(target->ListIndex(), c.listIndex);
  }
  // The record in the file: "default" and one array of cells per row.
  r->Remove(String("lst.0"));
  fw::Ref<fw::Listbox> l = List(2, {{"a", "1"}, {"b", "2"}});
  l->SetListIndex(1);
  r->SetListbox(*l);
  // The check reads the file from disk, so the changes in memory must be saved first. The
  // selection is kept as the first cell's text, 'b', not as a row number.
  ASSERT_TRUE(p->Save());
  EXPECT_EQ(PythonCheck(dir / "c.plist", "{'lst.0': {'default': 'b', 'elements': [['a', '1'], ['b', '2']]}}"),
            "SAME\n");
}

TEST_F(PrefsControlsTest, PopupRecordsAndAppends) {
  fw::Ref<fw::PopupMenu> popup = Control<fw::PopupMenu>("pop", 2);
  for (const char* s : {"Rechnung", "Angebot", "Auftrag"}) popup->AddRow(s);
  popup->SetListIndex(1);
  r->SetPopup(*popup);
  EXPECT_EQ(r->child("pop.2")->GetString("default").Utf8(), "Angebot");

  // The same name and index lead this new popup to the record just stored.
  fw::Ref<fw::PopupMenu> back = Control<fw::PopupMenu>("pop", 2);
  r->GetPopup(*back, true);
  ASSERT_EQ(back->ListCount(), 3);
  EXPECT_EQ(back->List(2).Utf8(), "Auftrag");
  EXPECT_EQ(back->ListIndex(), 1);

  // A missing record is made from the control first.
  fw::Ref<fw::PopupMenu> fresh = Control<fw::PopupMenu>("new", 0);
  fresh->AddRow("only");
  r->GetPopup(*fresh, false);
  // The record is made from the control's one row, and reading it then appends that row again,
  // which makes two.
  EXPECT_EQ(fresh->ListCount(), 2);
  EXPECT_TRUE(r->Exists("new.0"));

  r->AppendPopup(*popup);
  EXPECT_EQ(Error(), "root is not an array");
  r->AddArray("A");
  r->child("A")->AppendPopup(*popup);
  // Even inside an array the popup's record can be found by the control's own key.
  EXPECT_TRUE(r->child("A")->Exists("pop.2"));
}

TEST_F(PrefsControlsTest, TextListsKeepTheirPart) {
  const std::vector<String> four = {"a", "b", "c", "d"};
  struct Case {
    // Both ends are inclusive and are fitted to the list. With four texts, 1..10 stops at the last
    // one, -3..1 starts at 0, and 7..10, which begins past the end, stores the whole list.
    int first, last;
    std::vector<String> texts;
    const char* stored;
  } cases[] = {
      {1, 10, four, "b c d"}, {7, 10, four, "a b c d"}, {0, 0, four, "a"}, {-3, 1, four, "a b"}, {0, 5, {}, ""},
  };
  for (const Case& c : cases) {
    r->SetList("Recent", c.texts, c.first, c.last);
    // The junk entry shows that GetList replaces what the vector held and does not add to it.
    std::vector<String> got = {"junk"};
    r->GetList("Recent", got, 0);
    std::vector<std::string> parts;
    for (const String& s : got) parts.push_back(s.Utf8());
    std::string joined;
    for (const auto& s : parts) joined += (joined.empty() ? "" : " ") + s;
    EXPECT_EQ(joined, c.stored) << c.first << ".." << c.last;
  }
  r->SetList("Recent", four, 0, 1);
  std::vector<String> based;
  // The last argument is the index the first text gets. With 1, the texts a and b land at 1 and 2
  // and slot 0 is an empty string, so the size is 3.
  r->GetList("Recent", based, 1);
  ASSERT_EQ(based.size(), 3u);
  EXPECT_EQ(based[0].Utf8(), "");
  EXPECT_EQ(based[2].Utf8(), "b");

  std::vector<String> none = {"x"};
  // A missing key empties the vector and also leaves a new, empty-handed entry of type dict
  // behind.
  r->GetList("Missing", none, 0);
  EXPECT_TRUE(none.empty());
  EXPECT_EQ(r->GetType("Missing").Utf8(), "dict");

  r->SetString("2020", "old");  // a numeric key is replaced like any other
  r->SetList("2020", four, 0, 0);
  EXPECT_EQ(r->GetType("2020").Utf8(), "array");

  r->AppendList(four, 0, 1);
  EXPECT_EQ(Error(), "root is not an array");
  r->AddArray("Lists");
  r->child("Lists")->AppendList(four, 2, 3);
  // Texts 2 to 3 are c and d. The stored part is numbered from 0 again, so "1" is d.
  EXPECT_EQ(r->child("Lists")->index(0)->GetString("1").Utf8(), "d");
}

TEST_F(PrefsControlsTest, SingleControlsUseTheirName) {
  fw::Ref<fw::TextField> a = Control<fw::TextField>("txtName", 0);
  fw::Ref<fw::TextField> b = Control<fw::TextField>("txtName", 1);
  a->SetText("first");
  b->SetText("second");
  r->SetEditField(*a);
  // Both fields have the name txtName and their index plays no part, so the second write replaces
  // the first and reading into either field gives "second".
  r->SetEditField(*b);  // one key for the control set
  EXPECT_EQ(r->GetString("txtName").Utf8(), "second");
  a->SetText("");
  r->GetEditField(*a);
  EXPECT_EQ(a->Text().Utf8(), "second");

  fw::Ref<fw::Label> label = Control<fw::Label>("labX");
  label->SetText("Caption");
  r->GetLabel(*label);  // missing: stored from the control
  EXPECT_EQ(r->GetString("labX").Utf8(), "Caption");
  r->SetString("labX", "Neu");
  r->GetLabel(*label);
  EXPECT_EQ(label->Text().Utf8(), "Neu");

  fw::Ref<fw::CheckBox> box = Control<fw::CheckBox>("chkPass");
  box->SetValue(true);
  // Nothing is stored yet, so the box keeps its value and that value is written to the
  // preferences.
  r->GetCheckbox(*box);
  EXPECT_TRUE(box->Value());
  EXPECT_EQ(r->GetValue("chkPass").Utf8(), "true");
  box->SetValue(false);
  r->SetCheckbox(*box);
  // Set to the opposite of what was stored, so that the read has something to change.
  box->SetValue(true);
  r->GetCheckbox(*box);
  EXPECT_FALSE(box->Value());

  r->SetString("radA", "true");  // another type: reported, the control keeps its value
  fw::Ref<fw::RadioButton> radio = Control<fw::RadioButton>("radA");
  radio->SetValue(true);
  // The text "true" is not taken for a boolean: the type of the stored entry decides, not how it
  // reads.
  r->GetRadio(*radio);
  EXPECT_TRUE(radio->Value());
  EXPECT_EQ(Error(), "Type Mismatch: radA is a string");
  r->SetRadio(*radio);
  EXPECT_EQ(Error(), "Type Mismatch: radA is a string");
}

}  // namespace
