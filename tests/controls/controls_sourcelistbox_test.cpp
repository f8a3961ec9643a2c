// The source-list container in a window: layout of the scroll bar, clicks,
// keys and wheel through the real event path, in-place editing, the resize
// grip and selection by name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/LibraryListbox.h"
#include "controls/LibraryListboxList.h"
#include "controls/LibraryListboxRowButton.h"
#include "fw/Clock.h"
#include "fw/FormBuilder.h"
#include "fw/Picture.h"
#include "fw/ScrollBar.h"
#include "fw/Text.h"
#include "fw/TextField.h"
#include "fw/Window.h"
#include "fw/testing.h"
#include "support/Keys.h"

namespace {

using fw::String;
namespace Sim = fw::testing::Sim;

// Holds one source list and one text field, and turns each event of the list into a line of text
// in log. Tests compare log as a whole, so an event raised twice, or one too many, shows up as
// well as a missing one.
class SectionWindow : public fw::Window {
 public:
  std::vector<std::string> log;
  SectionWindow() {
    SetWidth(400);
    SetHeight(400);
    // txtOther is there to take the focus away from the list's edit field. The list's height of
    // 337 decides how many rows fit before the scroll bar appears.
    static const fw::ControlSpec kControls[] = {
        {"Auswahl", -1, "LibraryListbox", nullptr, 0, 10, 10, 150, 337, "LTB", 0, nullptr,
         {{"InlineEditable", true}}},
        {"txtOther", -1, "TextField", nullptr, 0, 200, 10, 100, 22, "", 1, "", {}},
    };
    static const fw::HandlerSpec kHandlers[] = {
        FW_ON(Auswahl, Open, &SectionWindow::Auswahl_Open),
        FW_ON(Auswahl, Change, &SectionWindow::Auswahl_Change),
        FW_ON(Auswahl, RowTextChanged, &SectionWindow::Auswahl_RowTextChanged),
        FW_ON(Auswahl, RowButtonAction, &SectionWindow::Auswahl_RowButtonAction),
        FW_ON(Auswahl, HeaderClick, &SectionWindow::Auswahl_HeaderClick),
        FW_ON(Auswahl, Resized, &SectionWindow::Auswahl_Resized),
    };
    fw::BuildForm(*this, kControls, kHandlers);
  }
  LibraryListbox& box() { return Get<LibraryListbox>("Auswahl"); }
  // Records whether the inner list already has its scroll bar when Open is raised, since a handler
  // may use it there.
  void Auswahl_Open(LibraryListbox& b) {
    log.push_back("open scroller=" + std::string(b.LibraryList().scroller ? "1" : "0"));
  }
  void Auswahl_Change(LibraryListbox& b) { log.push_back("change " + std::to_string(b.SelectedIndex())); }
  // Reads the text back from the row instead of receiving it, so the entry also proves that the
  // new text is stored before the event is raised.
  void Auswahl_RowTextChanged(LibraryListbox& b, int row) {
    log.push_back("renamed " + std::to_string(row) + " " + b.List(row).Utf8());
  }
  void Auswahl_RowButtonAction(LibraryListbox&, int row) { log.push_back("button " + std::to_string(row)); }
  void Auswahl_HeaderClick(LibraryListbox&) { log.push_back("header"); }
  // d is the change in width of one step, not the new width.
  void Auswahl_Resized(LibraryListbox&, int d) { log.push_back("resized " + std::to_string(d)); }
};

class SourceListBoxTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    fw::testing::Enable();
  }
  // The events of opening are run and then dropped from log, so each test starts with a shown
  // window and an empty log.
  void SetUp() override {
    fw::Clock::SetOverride(1000.0);  // ticks stand still: quick clicks pair up
    w = fw::New<SectionWindow>();
    w->Show();
    fw::testing::ProcessEvents();
    w->log.clear();
  }
  // The clock override outlives the window, so it has to be cleared here or later tests would run
  // with a stopped clock.
  void TearDown() override {
    w->Close();
    fw::Clock::ClearOverride();
  }
  // Adds to the rows already present: Fill(5) followed by Fill(30) leaves 35. It empties log
  // afterwards, so expectations cover only what the test does next.
  void Fill(int n) {
    for (int i = 0; i < n; ++i) w->box().addRow("Row " + std::to_string(i));
    w->log.clear();
  }
  // y inside the list for row r (header 15, rows 18, first row at 17).
  static int RowY(int r) { return 15 + 4 + r * 18 + 5; }
  fw::Ref<SectionWindow> w;
};

TEST_F(SourceListBoxTest, OpensWithItsDefaultsAndTheScrollBarLinked) {
  // Needs a window of its own, because SetUp has already emptied the log of w and with it the Open
  // entry. This one is never shown; Open is logged all the same.
  auto box = fw::New<SectionWindow>();
  EXPECT_EQ(box->log.front(), "open scroller=1");
  LibraryListbox& b = box->box();
  EXPECT_EQ(b.HeaderHeight(), 15);
  EXPECT_EQ(b.RowHeight(), 18);
  EXPECT_EQ(b.HeaderText(), "\"Source\"");
  EXPECT_EQ(b.SelectedIndex(), -1);  // 0 given to an empty list changes nothing
  EXPECT_EQ(b.ListScrollBar().Top(), 16);
  EXPECT_FALSE(b.ListScrollBar().Visible());
  EXPECT_FALSE(b.rowEditField().Visible());
  box->Close();
}

// With a header of 15 and rows of 18, (337 - 15) / 18 gives 17 whole rows. Up to 17 rows the bar
// stays hidden; beyond that Maximum is the number of rows that do not fit, so 18 rows give 1 and
// 25 give 8.
TEST_F(SourceListBoxTest, ScrollBarFollowsTheRows) {
  LibraryListbox& b = w->box();
  struct Case {
    int rows;
    bool visible;
    int maximum;
  } cases[] = {{17, false, 0}, {18, true, 1}, {25, true, 8}};
  for (const Case& c : cases) {
    b.deleteAllRows();
    for (int i = 0; i < c.rows; ++i) b.addRow("R");
    EXPECT_EQ(b.ListScrollBar().Visible(), c.visible) << c.rows;
    EXPECT_EQ(b.ListScrollBar().Maximum(), c.maximum) << c.rows;
  }
  // A scrolled position must not outlive its rows, or a refilled list would start in the middle.
  b.ListScrollBar().SetValue(5);
  b.deleteAllRows();
  EXPECT_FALSE(b.ListScrollBar().Visible());
  EXPECT_EQ(b.ListScrollBar().Value(), 0);
}

// Row 0 is a heading and row 2 a separator, so clicks there leave log empty. "A#B" is an ordinary
// row because the hash counts only as the first character.
TEST_F(SourceListBoxTest, ClicksSelectRowsButNotHeadingsOrSeparators) {
  LibraryListbox& b = w->box();
  b.addRow("#Dokumente");
  b.addRow("Rechnung");
  b.addRow("-");
  b.addRow("A#B");
  w->log.clear();
  LibraryListboxList& list = b.LibraryList();
  Sim::Click(list, 40, RowY(0));
  Sim::Click(list, 40, RowY(2));
  EXPECT_TRUE(w->log.empty());
  Sim::Click(list, 40, RowY(1));
  Sim::Click(list, 40, RowY(3));
  EXPECT_EQ(w->log, (std::vector<std::string>{"change 1", "change 3"}));
  // The header raises HeaderClick and leaves the selection alone.
  w->log.clear();
  Sim::Click(list, 40, 5);
  EXPECT_EQ(w->log, std::vector<std::string>{"header"});
  EXPECT_EQ(b.SelectedIndex(), 3);
  // Keys move the selection, clamped.
  w->log.clear();
  // Row 3 is the last, so Down changes nothing and logs nothing. Up then lands on row 2, the
  // separator: unlike a click, a key may select it.
  Sim::Key(list, Keys::Down);
  Sim::Key(list, Keys::Up);
  EXPECT_EQ(w->log, (std::vector<std::string>{"change 2"}));
  EXPECT_EQ(b.SelectedIndex(), 2);
}

TEST_F(SourceListBoxTest, WheelScrollsOnlyAVisibleBar) {
  LibraryListbox& b = w->box();
  Fill(5);
  Sim::Wheel(b.LibraryList(), 40, 60, 0, 3);
  EXPECT_EQ(b.ListScrollBar().Value(), 0);
  // These rows join the five from before, so 35 rows stand against 17 that fit and the bar can
  // move. The wheel's steps add directly to Value: 0 + 3, then 3 - 1.
  Fill(30);
  Sim::Wheel(b.LibraryList(), 40, 60, 0, 3);
  EXPECT_EQ(b.ListScrollBar().Value(), 3);
  Sim::Wheel(b.LibraryList(), 40, 60, 0, -1);
  EXPECT_EQ(b.ListScrollBar().Value(), 2);
}

// The row's button takes part in clicks only while it shows. Three cases follow: hidden, pressed
// and released on it, and released elsewhere.
TEST_F(SourceListBoxTest, RowButtonActsOnlyWhenReleasedOverIt) {
  LibraryListbox& b = w->box();
  Fill(3);
  auto btn = fw::New<LibraryListboxRowButton>(fw::New<fw::Picture>(16, 16, 32), nullptr, nullptr, nullptr);
  b.rowButton(1, btn);
  LibraryListboxList& list = b.LibraryList();
  // Not selected and not shown when unselected: the click selects the row.
  Sim::Click(list, 140 - 20 + 2, RowY(1));
  EXPECT_EQ(w->log, std::vector<std::string>{"change 1"});
  // Paint once so the button has its place, then press it.
  auto pic = fw::New<fw::Picture>(150, 337, 32);
  // The button gets its x and y while its row is painted, so the positions below may be read only
  // after this call.
  list.PaintList(*pic->Graphics());
  const int bx = btn->x + 3;
  // The button's y counts from the top of its row. Row 1 starts at 15 + 2 + 18 = 35 in the list,
  // and 3 more reaches inside the image.
  const int by = 15 + 2 + 18 + btn->y + 3;
  w->log.clear();
  list.Event_MouseMove(bx, by);  // the pointer comes in first
  Sim::Click(list, bx, by);
  EXPECT_EQ(w->log, std::vector<std::string>{"button 1"});
  w->log.clear();
  list.Event_MouseMove(bx, by);
  // Released at x 20, far from the button: no action, and no change entry either, as row 1 is
  // already selected.
  Sim::Drag(list, bx, by, 20, by);
  EXPECT_TRUE(w->log.empty());
}

// Follows one edit from the double click to the commit, including what the row and the field hold
// in between.
TEST_F(SourceListBoxTest, DoubleClickEditsAndReturnCommitsOnce) {
  LibraryListbox& b = w->box();
  Fill(4);
  LibraryListboxList& list = b.LibraryList();
  Sim::Click(list, 40, RowY(2));
  // Two pixels beside the first click still counts as the second half of a double click.
  Sim::Click(list, 42, RowY(2));
  fw::TextField& field = b.rowEditField();
  ASSERT_TRUE(field.Visible());
  EXPECT_TRUE(b.IsEditing());
  // Rows 0 to 2 take 3 * 18 = 54 pixels.
  EXPECT_EQ(field.Top(), 54);  // bottom of row 2 from the first row shown
  EXPECT_EQ(field.Left(), 6);
  EXPECT_EQ(field.Text(), "Row 2");
  EXPECT_EQ(b.List(2), "");  // nothing shows under the field
  // All five characters of "Row 2" are selected, so typing replaces the old text instead of adding
  // to it.
  EXPECT_EQ(field.SelLength(), 5);
  w->log.clear();
  Sim::Type(field, "Neu");
  Sim::Key(field, Keys::Return);
  EXPECT_FALSE(field.Visible());
  EXPECT_EQ(b.List(2), "Neu");
  // The field's focus loss after hiding commits nothing more.
  w->Get<fw::TextField>("txtOther").SetFocus();
  fw::testing::ProcessEvents();
  EXPECT_EQ(w->log, std::vector<std::string>{"renamed 2 Neu"});
}

// Double-clicks a row, which opens the edit field if InlineEditable is on. It works out the same y
// as RowY, which is a protected member of the fixture and out of reach for a free function; row 1
// gives 15 + 4 + 18 + 5 = 42. The two clicks pair up only while the fixture's clock stands still.
void StartEditOf(LibraryListbox& b, int row) {
  Sim::Click(b.LibraryList(), 40, 15 + 4 + row * 18 + 5);
  Sim::Click(b.LibraryList(), 40, 15 + 4 + row * 18 + 5);
}

// Every case edits row 1 and starts from the text the previous one left, so their order matters.
// "Zwei" to "zwei" counts as a change, the same "zwei" again does not, and Escape returns to
// "Drei" from the case before it.
TEST_F(SourceListBoxTest, EditEndings) {
  LibraryListbox& b = w->box();
  Fill(3);
  fw::TextField& field = b.rowEditField();
  auto& other = w->Get<fw::TextField>("txtOther");
  struct Case {
    const char* name;
    const char* typed;  // replaces the whole text
    const char* end;    // Return, Enter, Escape or "" (focus moves away)
    const char* text;   // row text afterwards
    std::vector<std::string> log;
  } cases[] = {
      {"return", "Eins", Keys::Return, "Eins", {"renamed 1 Eins"}},
      {"enter", "Zwei", Keys::Enter, "Zwei", {"renamed 1 Zwei"}},
      {"letter case only", "zwei", Keys::Return, "zwei", {"renamed 1 zwei"}},
      {"unchanged", "zwei", Keys::Return, "zwei", {}},
      {"focus loss commits", "Drei", "", "Drei", {"renamed 1 Drei"}},
      {"escape restores", "Vier", Keys::Escape, "Drei", {}},
  };
  for (const Case& c : cases) {
    StartEditOf(b, 1);
    ASSERT_TRUE(field.Visible()) << c.name;
    // Cleared after the double click, since the first click may have logged a selection change.
    w->log.clear();
    field.SelectAll();
    Sim::Type(field, c.typed);
    if (*c.end) Sim::Key(field, c.end);
    else other.SetFocus();
    // Whatever focus change follows must not commit again.
    other.SetFocus();
    fw::testing::ProcessEvents();
    EXPECT_FALSE(field.Visible()) << c.name;
    EXPECT_EQ(b.List(1).Utf8(), c.text) << c.name;
    EXPECT_EQ(w->log, c.log) << c.name;
  }
}

TEST_F(SourceListBoxTest, EditFieldGeometryAndInlineEditableOff) {
  LibraryListbox& b = w->box();
  // 20 rows against the 17 that fit.
  Fill(20);  // the scroll bar shows
  b.rowPicture(0, fw::New<fw::Picture>(16, 16, 32));
  b.List(0, "A very long caption that cannot fit into the field at all, not even nearly");
  b.LibraryList().SetSelectedIndex(0);
  w->log.clear();
  b.LibraryList_StartEdit(b.LibraryList(), 0, 18);
  fw::TextField& field = b.rowEditField();
  // The row's picture moves the field from 6 to 24, that is 18 further right, as much as the row
  // is high.
  EXPECT_EQ(field.Left(), 24);
  // The caption is too long, so the room left sets the width: 106 pixels.
  EXPECT_EQ(field.Width(), 150 - 24 - 4 - 16);
  // The last argument of LibraryList_StartEdit is taken as the field's top.
  EXPECT_EQ(field.Top(), 18);
  Sim::Key(field, Keys::Escape);
  // The row is blank during an edit, so this shows that Escape put the long caption back.
  EXPECT_EQ(fw::Left(b.List(0), 1), "A");
  // A text without width still gives the field a width.
  EXPECT_GE(b.stringWidth(""), 1);
  // Switched off: the text stays and nothing opens.
  b.InlineEditable = false;
  StartEditOf(b, 1);
  EXPECT_FALSE(field.Visible());
  EXPECT_EQ(b.List(1), "Row 1");
  // No selection: a request to edit is ignored.
  b.InlineEditable = true;
  b.LibraryList_StartEdit(b.LibraryList(), -1, 0);
  EXPECT_FALSE(field.Visible());
}

// The search ignores outer blanks and letter case and takes the first of equal names, here row 1.
// Choosing the selected row again still raises Change, while an unknown name leaves the selection
// and log alone.
TEST_F(SourceListBoxTest, SelectRowByName) {
  LibraryListbox& b = w->box();
  b.addRow("Rechnung");
  b.addRow("Angebot");
  b.addRow("Angebot");
  w->log.clear();
  b.Selectrowbyname("  angebot ");
  EXPECT_EQ(w->log, std::vector<std::string>{"change 1"});
  b.Selectrowbyname("Angebot");
  EXPECT_EQ(w->log, (std::vector<std::string>{"change 1", "change 1"}));
  b.Selectrowbyname("Lieferschein");
  EXPECT_EQ(w->log.size(), 2u);
}

// Ten pixels to the right inside the header widen the box from 150 to 160. The drag may arrive in
// several steps, so the test adds up the reported changes and expects a closing event with 0.
TEST_F(SourceListBoxTest, GripInTheHeaderResizesTheContainer) {
  LibraryListbox& b = w->box();
  Fill(3);
  Sim::Drag(b.LibraryList(), 145, 8, 155, 8);
  EXPECT_EQ(b.Width(), 160);
  ASSERT_FALSE(w->log.empty());
  EXPECT_EQ(w->log.back(), "resized 0");
  int sum = 0;
  // The prefix "resized " has eight characters, so substr(8) leaves the number.
  for (auto& s : w->log)
    if (s.rfind("resized ", 0) == 0) sum += std::stoi(s.substr(8));
  EXPECT_EQ(sum, 10);
  // Below the header only the last 3 pixels start a resize.
  EXPECT_TRUE(b.GripMouseDown(157, 100));
  EXPECT_FALSE(b.GripMouseDown(156, 100));
  b.SetResizeable(false);
  EXPECT_FALSE(b.GripMouseDown(159, 100));
}

// The pointer rests on the button of row 4, then the list shrinks to two rows. The remembered row
// no longer exists, so the next move and the exit must not reach for it. After that, a row height
// of 0 must not break the step from a mouse position to a row.
TEST_F(SourceListBoxTest, StaleHoverRowAndZeroRowHeightDoNotFail) {
  LibraryListbox& b = w->box();
  Fill(6);
  auto btn = LibraryListboxRowButton::Standard();
  // Row 4 is not selected; without this the paint would not place the button and the move below
  // would miss it.
  btn->visibleWhenNotSelected = true;
  b.rowButton(4, btn);
  auto pic = fw::New<fw::Picture>(150, 337, 32);
  b.LibraryList().PaintList(*pic->Graphics());
  b.LibraryList().Event_MouseMove(btn->x + 2, 15 + 2 + 4 * 18 + btn->y + 4);
  b.deleteAllRows();
  b.addRow("a");
  b.addRow("b");
  b.LibraryList().Event_MouseMove(40, RowY(0));
  b.LibraryList().Event_MouseExit();
  b.SetRowHeight(0);
  Sim::Click(b.LibraryList(), 40, 40);
  Sim::Key(b.LibraryList(), Keys::Down);
  b.LibraryList().PaintList(*pic->Graphics());
  // There is nothing to compare: the test passes if none of the calls above throws or crashes.
  SUCCEED();
}

}  // namespace
