// The article autocomplete box: the words read from `Artikel`, filtering by
// the typed beginning, moving with the arrow keys, a click taking the name
// into the rows list; and the box hung under the article cell of the rows
// list while an article is typed.
#include "documents_view_fixture.h"

#include "common/AmountTexts.h"
#include "documents/Autocompletebox.h"
#include "fw/Locale.h"
#include "fw/Timer.h"

namespace {

using namespace doctest;

class Autocomplete : public ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    ASSERT_TRUE(fw::Locale::Override("de_DE.UTF-8"));
    ASSERT_EQ(Shell("DELETE FROM Artikel; INSERT INTO Artikel (Artikel, Preis, Preismit, Mwst) VALUES "
                    "('Kabel', '1,00', '1,22', '22'), ('Abdeckung', '2,00', '2,44', '22'), ('  ', '', '', ''), "
                    "('ABS', '3,00', '3,30', '10'), ('Schraube', '2,50', '3,05', '22'), ('Schrank', '90', '', '')"),
              "");
    Box().LoadAutocomplete();
  }
  void TearDown() override {
    fw::Locale::Reset();
    ViewTest::TearDown();
  }
  Autocompletebox& Box() const { return View().Autolistbox(); }
  std::string Listed() const {
    std::string out;
    for (int r = 0; r < Box().ListCount(); ++r) out += (r ? "," : "") + Box().Cell(r, 0).Utf8();
    return out;
  }
};

TEST_F(Autocomplete, FiltersByTheBeginningAnyCaseSortedByName) {
  EXPECT_EQ(Box().WordCount(), 5u);  // the blank name is not offered
  EXPECT_EQ(Box().ListCount(), 0);   // empty until the first filter
  Box().Cancelfilter();
  EXPECT_EQ(Listed(), "Abdeckung,ABS,Kabel,Schrank,Schraube");  // the platform's text order
  EXPECT_EQ((Box().Cell(1, 1) + "|" + Box().Cell(1, 2) + "|" + Box().Cell(1, 3)).Utf8(), "3,00|3,30|10");
  Box().Autocompletevalue = "x";
  Box().Filter("ab");
  EXPECT_EQ(Listed(), "Abdeckung,ABS");
  EXPECT_EQ(Box().ListIndex(), -1);
  EXPECT_EQ(Box().Autocompletevalue, "x");
  Box().Filter("Schraubenzieher");
  EXPECT_EQ(Listed(), "");
  // A new word shows at the next filter, in its place.
  Box().AddNewWord("Schnur", "1", "1.22", "22");
  Box().Filter("sch");
  EXPECT_EQ(Listed(), "Schnur,Schrank,Schraube");
  // With the input help off the words are not read again.
  ASSERT_EQ(Shell("DELETE FROM Artikel WHERE Artikel = 'Kabel'"), "");
  ZOVShared::InputHelpOff = true;
  Box().LoadAutocomplete();
  EXPECT_EQ(Box().WordCount(), 6u);
  ZOVShared::InputHelpOff = false;
  Box().LoadAutocomplete();
  EXPECT_EQ(Box().WordCount(), 4u);
  // An empty table keeps the words held.
  ASSERT_EQ(Shell("DELETE FROM Artikel"), "");
  Box().LoadAutocomplete();
  EXPECT_EQ(Box().WordCount(), 4u);
}

TEST_F(Autocomplete, TheArrowsMoveWithoutWrapping) {
  Box().Filter("sch");
  Box().Navigate(false);  // nothing selected: nothing happens
  EXPECT_EQ(Box().ListIndex(), -1);
  EXPECT_EQ(Box().Autocompletevalue, "");
  Box().Navigate(true);
  EXPECT_EQ(Box().Autocompletevalue, "Schrank");
  Box().Navigate(true);
  Box().Navigate(true);
  EXPECT_EQ(Box().Autocompletevalue, "Schraube");
  EXPECT_EQ(Box().ListIndex(), 1);
  Box().Navigate(false);
  Box().Navigate(false);
  EXPECT_EQ(Box().ListIndex(), 0);
  EXPECT_EQ(Box().Autocompletevalue, "Schrank");
  Box().Filter("zzz");
  Box().Navigate(true);
  EXPECT_EQ(Box().Autocompletevalue, "");
}

TEST_F(Autocomplete, IsHungUnderTheArticleCellAndSteeredByTheKeys) {
  ShowDocument("Rechnung", FirstOfType("Rechnung"));
  fw::Listbox& list = Rows();
  View().AddListrow();
  const int row = list.LastIndex();
  ASSERT_TRUE(Box().Listautocomplete);
  ASSERT_TRUE(Box().Visible());
  const int h = list.DefaultRowHeight();
  EXPECT_EQ(Box().Left(), list.Left());
  EXPECT_EQ(Box().Top(), list.Top() + (row - list.ScrollPosition() + 2) * h);
  EXPECT_EQ(Box().ListCount(), 5);  // an empty cell lists every article
  Sim::Type(Rows(), "Sch");
  EXPECT_EQ(Listed(), "Schrank,Schraube");
  Sim::Type(Rows(), "rau");
  EXPECT_EQ(Listed(), "Schraube");
  Sim::Key(Rows(), fw::Chr(31));  // Down chooses, the editing stays
  EXPECT_EQ(Box().Autocompletevalue, "Schraube");
  EXPECT_EQ(Rows().EditRow(), row);
  Sim::Key(Rows(), "\r");
  fw::testing::ProcessEvents();
  EXPECT_EQ(list.Cell(row, 3), "Schraube");
  EXPECT_EQ(list.Cell(row, 5), "2,50");
  EXPECT_EQ(list.Cell(row, 7), "22");
  EXPECT_EQ(Box().Autocompletevalue, "");
  EXPECT_EQ(list.EditColumn(), 4);
  // The end of the cell's editing closes the box when the timer fires.
  fw::Clock::AdvanceMs(150);
  EXPECT_FALSE(Box().Visible());
  EXPECT_FALSE(Box().Listautocomplete);
}

TEST_F(Autocomplete, StandsRightOfTheDeliveryNoteColumnsAndNotWithTheHelpOff) {
  ZOVShared::Zovart = 9972;
  ShowDocument("Rechnung", FirstOfType("Rechnung"));
  ASSERT_EQ(View().Typ, 9972);
  View().Cellautocomplete(1, 5);
  EXPECT_EQ(Box().Left(), Rows().Left() + 135);
  EXPECT_EQ(Box().Top(), Rows().Top() + 3 * Rows().DefaultRowHeight());
  Box().Listautocomplete = false;
  Box().SetVisible(false);
  ZOVShared::InputHelpOff = true;
  View().Cellautocomplete(0, 5);
  EXPECT_FALSE(Box().Visible());
}

TEST_F(Autocomplete, AClickTakesTheNameIntoTheSelectedRow) {
  ShowDocument("Rechnung", FirstOfType("Rechnung"));
  Rows().SetListIndex(1);
  Box().Listautocomplete = true;
  Box().SetVisible(true);
  Box().Filter("ab");
  Box().Event_CellClick(0, 2, 5, 5);  // the gross price column of "Abdeckung"
  EXPECT_EQ(Rows().Cell(1, 3), "Abdeckung");
  EXPECT_EQ(Box().Autocompletevalue, "Abdeckung");
  EXPECT_FALSE(Box().Visible());  // the view hides it on Clicked
  EXPECT_FALSE(Box().Listautocomplete);
  EXPECT_TRUE(Rows().IsEditing());
  EXPECT_EQ(Rows().EditColumn(), 3);
}

}  // namespace
