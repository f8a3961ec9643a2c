// The article autocomplete box: its frame, option list and link; the words
// read from `Artikel`, filtering by the typed beginning (a growing text
// narrowing the last listing), moving with the arrow keys, a click taking
// the name into the rows list, the link reading the words again; and the
// box hung under the article cell of the rows list while an article is
// typed.
#include "documents_view_fixture.h"

#include <functional>

#include "common/AmountTexts.h"
#include "documents/Autocompletebox.h"
#include "controls/labLink.h"
#include "fw/Graphics.h"
#include "fw/Locale.h"
#include "fw/Picture.h"
#include "fw/Rectangle.h"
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
  fw::Listbox& Options() const { return Box().optionList(); }
  // A control's rectangle in the view (its geometry is parent-relative).
  struct Rect {
    int left, top, right, bottom;
  };
  Rect InView(const fw::RectControl& c) const {
    int x = 0, y = 0;
    for (const fw::RectControl* p = &c; p && p != &View(); p = p->Parent()) {
      x += p->Left();
      y += p->Top();
    }
    return {x, y, x + c.Width(), y + c.Height()};
  }
  // The cell (row, column) of the rows list in the view.
  Rect CellInView(int row, int column) const {
    const Rect list = InView(Rows());
    int left = list.left;
    for (int c = 0; c < column; ++c) left += Rows().Column(c).WidthActual();
    const int h = Rows().DefaultRowHeight();
    const int top = list.top + Rows().HeaderHeight() + (row - Rows().ScrollPosition()) * h;
    return {left, top, left + Rows().Column(column).WidthActual(), top + h};
  }
  // The box hangs right under (or, with `above`, right over) the cell,
  // from its left edge, and covers none of it.
  void ExpectHungAt(int row, int column, bool above = false) const {
    const Rect cell = CellInView(row, column), box = InView(Box());
    EXPECT_EQ(box.left, cell.left);
    if (above) EXPECT_EQ(box.bottom, cell.top);
    else EXPECT_EQ(box.top, cell.bottom);
    EXPECT_TRUE(box.bottom <= cell.top || box.top >= cell.bottom) << "the box covers the cell";
  }
  // Row `row` stored as 2 x ABS at its 3,00 and 10 %, and ABS as it was.
  void ExpectTwoABSBilledAndTheArticleKept(int row) const {
    EXPECT_EQ(Shell("SELECT Artikel || '|' || Menge || '|' || Einzelpreis || '|' || Iva || '|' || Gesamt"
                    " FROM Docentries WHERE ID = '" + Rows().Cell(row, 0).Utf8() + "'"),
              "ABS|2,00|3,00|10|6,00");
    EXPECT_EQ(Shell("SELECT Preis || '|' || Mwst || '|' || Preismit || '|' || ifnull(Bemerkung, '') FROM Artikel "
                    "WHERE Artikel = 'ABS'"),
              "3,00|10|3,30|");
  }
  std::string Listed() const {
    std::string out;
    for (int r = 0; r < Options().ListCount(); ++r) out += (r ? "," : "") + Options().Cell(r, 0).Utf8();
    return out;
  }
};

TEST_F(Autocomplete, FiltersByTheBeginningAnyCaseSortedByName) {
  EXPECT_EQ(Box().WordCount(), 5u);  // the blank name is not offered
  EXPECT_EQ(Options().ListCount(), 0);   // empty until the first filter
  Box().Cancelfilter();
  EXPECT_EQ(Listed(), "Abdeckung,ABS,Kabel,Schrank,Schraube");  // the platform's text order
  EXPECT_EQ((Options().Cell(1, 1) + "|" + Options().Cell(1, 2) + "|" + Options().Cell(1, 3)).Utf8(), "3,00|3,30|10");
  Box().Autocompletevalue = "x";
  Box().Filter("ab");
  EXPECT_EQ(Listed(), "Abdeckung,ABS");
  EXPECT_EQ(Options().ListIndex(), -1);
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

// The view asks for the words when it opens, but they are read only when
// first needed: an article stored in between is offered.
TEST_F(Autocomplete, TheWordsAreReadWhenFirstNeeded) {
  Box().LoadAutocompleteWhenNeeded();
  ASSERT_EQ(Shell("INSERT INTO Artikel (Artikel, Preis, Preismit, Mwst) VALUES ('Zange', '4,00', '4,88', '22')"), "");
  Box().Filter("z");
  EXPECT_EQ(Listed(), "Zange");
  EXPECT_EQ(Box().WordCount(), 6u);
  // A word added before the first need joins those read.
  Box().LoadAutocompleteWhenNeeded();
  Box().AddNewWord("Zwinge", "1", "1.22", "22");
  Box().Filter("z");
  EXPECT_EQ(Listed(), "Zange,Zwinge");
}

TEST_F(Autocomplete, IsAFrameHoldingTheOptionListAndTheLink) {
  // The view's box: 406 by 155, the frame and the list keeping their
  // distances to all four sides, the link to the right and bottom.
  ASSERT_EQ(Box().Width(), 406);
  ASSERT_EQ(Box().Height(), 155);
  EXPECT_FALSE(Box().AcceptFocus());
  fw::RectControl& frame = Box().Rectangle1();
  EXPECT_EQ(std::vector<int>({frame.Left(), frame.Top(), frame.Width(), frame.Height()}),
            std::vector<int>({0, -2, 407, 155}));
  EXPECT_EQ(Options().Parent(), &frame);
  EXPECT_EQ(std::vector<int>({Options().Left(), Options().Top(), Options().Width(), Options().Height()}),
            std::vector<int>({1, 2, 403, 137}));
  labLink& link = Box().labLink1();
  EXPECT_EQ(link.Parent(), &frame);
  EXPECT_EQ(std::vector<int>({link.Left(), link.Top(), link.Width(), link.Height()}),
            std::vector<int>({314, 135, 87, 20}));
  EXPECT_EQ(link.Text(), "Aktualisieren");
  EXPECT_EQ(link.TextSize(), 9);
  EXPECT_EQ(link.TextColor(), fw::Color::RGB(0x99, 0x99, 0x99));
  // The option list: four headed columns, prices and rate right-aligned,
  // never a focus, its help tag.
  ASSERT_EQ(Options().ColumnCount(), 4);
  EXPECT_TRUE(Options().HasHeading());
  EXPECT_EQ(Options().Heading(0) + "|" + Options().Heading(1) + "|" + Options().Heading(2) + "|" + Options().Heading(3),
            "Artikel|Ohne MwSt|Mit MwSt|% MwSt.");
  for (int c = 1; c <= 3; ++c) EXPECT_EQ(Options().ColumnAlignment(c), fw::Listbox::AlignRight) << c;
  EXPECT_EQ(Options().ColumnAlignment(0), fw::Listbox::AlignDefault);
  EXPECT_EQ(Options().DefaultRowHeight(), 15);
  EXPECT_FALSE(Options().AcceptFocus());
  EXPECT_FALSE(Options().TabStop());
  EXPECT_EQ(Options().HelpTag(), "Mit AUF - AB den Eintrag wählen und mit EINGABE bestätigen. ");
}

TEST_F(Autocomplete, TheLinkReadsTheWordsAgainAndOpensNothing) {
  Box().Cancelfilter();
  ASSERT_EQ(Options().ListCount(), 5);
  ASSERT_EQ(Shell("INSERT INTO Artikel (Artikel, Preis) VALUES ('Zange', '7,00')"), "");
  Box().SetVisible(true);
  fw::testing::ProcessEvents();
  Sim::Click(Box().labLink1(), 5, 5);
  fw::testing::ProcessEvents();
  EXPECT_EQ(Box().WordCount(), 6u);
  EXPECT_EQ(Options().ListCount(), 0);  // empty until the next filter
  EXPECT_EQ(Expect::PendingModals(), 0);
  Box().Filter("z");
  EXPECT_EQ(Listed(), "Zange");
}

// A growing text narrows the last listing and lists exactly what the whole
// filter lists: every stored name whose beginning equals the text after
// both are lower-cased, sorted by the list itself; in any case, with names
// beyond plain letters, and with a word added between two letters.
TEST_F(Autocomplete, AGrowingTextListsWhatTheWholeFilterLists) {
  ASSERT_EQ(Shell("INSERT INTO Artikel (Artikel, Preis) VALUES ('Öse', '1'), ('öl', '2'), ('Schärpe', '3'), "
                  "('SCHRAUBE', '4'), ('Oese', '5'), ('Schale', '6')"),
            "");
  Box().LoadAutocomplete();
  auto whole = [&](const String& text) {
    fw::Ref<fw::Listbox> list = fw::New<fw::Listbox>();
    fw::Ref<fw::RecordSet> rs = ZOVShared::DataDB->SQLSelect("SELECT Artikel, Code, Preis, Preismit, Mwst FROM Artikel");
    const int n = static_cast<int>(text.Length());
    for (; !rs->EOF(); rs->MoveNext()) {
      const String name = rs->IdxField(1)->StringValue();
      if (!fw::Trim(name).IsEmpty() && static_cast<int>(name.Length()) >= n &&
          fw::Lowercase(fw::Left(name, n)).Exact(fw::Lowercase(text)))
        list->AddRow(name);
    }
    list->SetColumnSortDirection(0, fw::Listbox::SortAscending);
    list->SetSortedColumn(0);
    list->Sort();
    std::string out;
    for (int r = 0; r < list->ListCount(); ++r) out += (r ? "," : "") + list->Cell(r, 0).Utf8();
    return out;
  };
  EXPECT_EQ(whole("sch"), "Schale,Schrank,Schraube,SCHRAUBE,Schärpe");
  const std::vector<std::vector<const char*>> runs = {
      {"s", "Sc", "sCH", "schr", "schra", "schrau", "sch", "schä", "schär", ""},
      {"ö", "Ös", "öse", "o", "oe", "x", "xy", "Ö"},
      {"", "a", "ab", "abs", "absx"},
      // The same listing for "schr" and "schra": "schb" is no narrowing of it.
      {"schr", "schra", "schb", "sch"},
      // Nor is a sibling of the same length that has hits of its own.
      {"schr", "scha", "schal", "schr"},
  };
  for (const auto& run : runs) {
    Box().LoadAutocomplete();
    for (const char* typed : run) {
      if (Options().ListCount() > 0) Box().Navigate(true);  // a choice the next letter drops
      Box().Filter(typed);
      EXPECT_EQ(Listed(), whole(typed)) << typed;
      EXPECT_EQ(Options().ListIndex(), -1);
    }
  }
  EXPECT_EQ(whole("schrau"), "Schraube,SCHRAUBE");
  // Rows sorted by another column meanwhile (a heading clicked) are put in
  // the name order again by the next letter, though it keeps the same words.
  Box().Filter("sc");
  Options().SetColumnSortDirection(1, fw::Listbox::SortDescending);
  Options().SetSortedColumn(1);
  Options().Sort();
  ASSERT_NE(Listed(), whole("sch"));
  Box().Filter("sch");
  EXPECT_EQ(Listed(), whole("sch"));
  // A word added between two letters shows at the next one.
  Box().Filter("s");
  Box().AddNewWord("Schnur", "1", "1.22", "22");
  Box().Filter("sch");
  EXPECT_EQ(Listed(), "Schale,Schnur,Schrank,Schraube,SCHRAUBE,Schärpe");
}

TEST_F(Autocomplete, TheArrowsMoveWithoutWrapping) {
  Box().Filter("sch");
  Box().Navigate(false);  // nothing selected: nothing happens
  EXPECT_EQ(Options().ListIndex(), -1);
  EXPECT_EQ(Box().Autocompletevalue, "");
  Box().Navigate(true);
  EXPECT_EQ(Box().Autocompletevalue, "Schrank");
  Box().Navigate(true);
  Box().Navigate(true);
  EXPECT_EQ(Box().Autocompletevalue, "Schraube");
  EXPECT_EQ(Options().ListIndex(), 1);
  Box().Navigate(false);
  Box().Navigate(false);
  EXPECT_EQ(Options().ListIndex(), 0);
  EXPECT_EQ(Box().Autocompletevalue, "Schrank");
  // The chosen row is filled with the box's own selection colour, the
  // others keep the list's background.
  auto paint = [&](int row) {
    fw::Ref<fw::Picture> pic = fw::New<fw::Picture>(30, 15, 32);
    fw::Graphics& g = *pic->Graphics();
    g.SetForeColor(fw::Color::RGB(0xFF, 0xFF, 0xFF));
    g.FillRect(0, 0, 30, 15);
    const bool painted = Options().CellBackgroundPaint(Options(), g, row, 1);
    return std::make_pair(painted, g.Pixel(15, 7));
  };
  EXPECT_EQ(paint(0), std::make_pair(true, fw::Color::RGB(0xEA, 0xDD, 0xD9)));
  EXPECT_EQ(paint(1), std::make_pair(false, fw::Color::RGB(0xFF, 0xFF, 0xFF)));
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
  ExpectHungAt(row, 3);
  EXPECT_EQ(Options().ListCount(), 5);  // an empty cell lists every article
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
  EXPECT_EQ(CellInView(1, 5).left, InView(Rows()).left + 135);  // right of the note's number and date
  ExpectHungAt(1, 5);
  // Without room below the cell (a box taller than what is left of the
  // view), the box hangs above it.
  while (Rows().ListCount() < 8) Rows().AddRow(std::vector<String>(Rows().ColumnCount()));
  const Rect low = CellInView(6, 5);
  Box().SetHeight(low.top - 5);
  ASSERT_GT(low.bottom + Box().Height(), View().Height());
  View().Cellautocomplete(6, 5);
  ExpectHungAt(6, 5, true);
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
  Options().Event_CellClick(0, 2, 5, 5);  // the gross price column of "Abdeckung"
  EXPECT_EQ(Rows().Cell(1, 3), "Abdeckung");
  EXPECT_EQ(Box().Autocompletevalue, "");  // taken over as Return takes it: no later Return writes it again
  EXPECT_FALSE(Box().Visible());  // the view hides it on Clicked
  EXPECT_FALSE(Box().Listautocomplete);
  EXPECT_TRUE(Rows().IsEditing());
  EXPECT_EQ(Rows().EditColumn(), 3);
  // A real click on the second entry's gross price, while an article cell
  // of the collective list is typed: the name goes into that row's article
  // column and the editing stays in the rows list.
  View().Sammelrechnung = true;
  ShowDocument("Rechnung", FirstOfType("Rechnung"));
  ASSERT_EQ(View().Typ, 9999);
  Rows().SetListIndex(2);
  Rows().EditCell(2, 5);
  ASSERT_TRUE(Box().Listautocomplete);
  Box().Filter("ab");
  fw::testing::ProcessEvents();
  const int h = Options().DefaultRowHeight();
  Sim::Click(Options(), Options().Width() * 77 / 100, Options().HeaderHeight() + h + h / 2);
  fw::testing::ProcessEvents();
  EXPECT_EQ(Rows().Cell(2, 5), "ABS");
  EXPECT_FALSE(Box().Visible());
  EXPECT_TRUE(Rows().IsEditing());
  EXPECT_EQ(Rows().EditRow(), 2);
  EXPECT_EQ(Rows().EditColumn(), 5);
}

// A click on an entry chooses it as Return does: the name, the article's
// price and rate and its ID into the row, the choice used up, the editing
// still in the article cell; the row then committed bills the article's
// price, and the article stays as it is.
TEST_F(Autocomplete, AClickChoosesTheArticleWithItsPriceAndRate) {
  FixToday();
  ShowDocument("Rechnung", FirstOfType("Rechnung"));
  View().AddListrow();
  const int row = Rows().LastIndex();
  ASSERT_TRUE(Box().Visible());
  ASSERT_EQ(Listed(), "Abdeckung,ABS,Kabel,Schrank,Schraube");  // the empty cell lists every article
  const int h = Options().DefaultRowHeight();
  Sim::Click(Options(), Options().Width() / 5, Options().HeaderHeight() + h + h / 2);  // "ABS"
  fw::testing::ProcessEvents();
  EXPECT_FALSE(Box().Visible());
  EXPECT_EQ(Rows().Cell(row, 3), "ABS");
  EXPECT_EQ(Rows().Cell(row, 5), "3,00");
  EXPECT_EQ(Rows().Cell(row, 7), "10");
  EXPECT_EQ(Rows().Cell(row, 2).Utf8(), Shell("SELECT ID FROM Artikel WHERE Artikel = 'ABS'"));
  EXPECT_EQ(Box().Autocompletevalue, "");
  ASSERT_TRUE(Rows().IsEditing());
  EXPECT_EQ(Rows().EditRow(), row);
  EXPECT_EQ(Rows().EditColumn(), 3);
  // Return in the cell goes on as after the keys' choice; 2 pieces committed.
  TypeRow({"", "2", "", "", ""}, row);
  ExpectTwoABSBilledAndTheArticleKept(row);
}

// The click goes into the row being edited, not the row selected: with
// a stored row of "Kabel" selected while a new row's article cell is
// edited, the new row takes the clicked article with its price and rate;
// the stored row keeps its article, also once committed again.
TEST_F(Autocomplete, AClickChoosesIntoTheEditedRowNotTheSelectedOne) {
  FixToday();
  const String invoice = FirstOfType("Rechnung");
  const std::string first = Shell("SELECT min(ID) FROM Docentries WHERE RefID = '" + invoice.Utf8() + "'");
  const std::string kabel = Shell("SELECT ID FROM Artikel WHERE Artikel = 'Kabel'");
  ASSERT_EQ(Shell("UPDATE Docentries SET Artikel = 'Kabel', ArtikelID = '" + kabel + "', Menge = '1,00', "
                  "Einzelpreis = '1,00', Iva = '22', Gesamt = '1,00', Gesamtinkl = '1,22' WHERE ID = " + first),
            "");
  ShowDocument("Rechnung", invoice);
  ASSERT_EQ(Rows().Cell(0, 0).Utf8(), first);
  auto storedFirst = [&] {
    return Shell("SELECT Artikel || '|' || ArtikelID || '|' || Einzelpreis || '|' || Iva FROM Docentries WHERE ID = " +
                 first);
  };
  auto shown = [&](int r) {
    return (Rows().Cell(r, 3) + "|" + Rows().Cell(r, 2) + "|" + Rows().Cell(r, 5) + "|" + Rows().Cell(r, 7)).Utf8();
  };
  ASSERT_EQ(storedFirst(), "Kabel|" + kabel + "|1,00|22");
  ASSERT_EQ(shown(0), "Kabel|" + kabel + "|1,00|22");
  View().AddListrow();
  const int row = Rows().LastIndex();
  ASSERT_GT(row, 0);
  Rows().SetListIndex(0);
  ASSERT_TRUE(Rows().Selected(0));
  ASSERT_FALSE(Rows().Selected(row));
  ASSERT_TRUE(Rows().IsEditing());
  ASSERT_EQ(Rows().EditRow(), row);
  ASSERT_EQ(Rows().EditColumn(), 3);
  ASSERT_TRUE(Box().Visible());
  ASSERT_EQ(Listed(), "Abdeckung,ABS,Kabel,Schrank,Schraube");
  const int h = Options().DefaultRowHeight();
  Sim::Click(Options(), Options().Width() / 5, Options().HeaderHeight() + h + h / 2);  // "ABS"
  fw::testing::ProcessEvents();
  EXPECT_EQ(shown(0), "Kabel|" + kabel + "|1,00|22");
  EXPECT_EQ(shown(row), "ABS|" + Shell("SELECT ID FROM Artikel WHERE Artikel = 'ABS'") + "|3,00|10");
  ASSERT_TRUE(Rows().IsEditing());
  EXPECT_EQ(Rows().EditRow(), row);
  EXPECT_EQ(Rows().EditColumn(), 3);
  // The new row committed with 2 pieces, then the stored row again.
  TypeRow({"", "2", "", "", ""}, row);
  ExpectTwoABSBilledAndTheArticleKept(row);
  Rows().EditCell(0, 7);
  TypeRow({""}, 0);
  ASSERT_NE(Rows().EditRow(), 0);  // committed
  EXPECT_EQ(storedFirst(), "Kabel|" + kabel + "|1,00|22");
  EXPECT_EQ(shown(0), "Kabel|" + kabel + "|1,00|22");
}

// A row committed with its price cell left empty (the article's name put
// into the cell as a paste puts it, no key typed; the quantity clicked and
// typed, Return through the rest) bills the article's price at its rate and
// never writes 0,00 and the default rate into the article.
TEST_F(Autocomplete, ARowCommittedWithoutAPriceTakesTheArticlesPrice) {
  FixToday();
  ShowDocument("Rechnung", FirstOfType("Rechnung"));
  View().AddListrow();
  const int row = Rows().LastIndex();
  Rows().SetCell(row, 3, "ABS");
  Rows().EditCell(row, 4);  // the quantity clicked
  fw::testing::ProcessEvents();
  EXPECT_EQ(Rows().Cell(row, 5), "");
  TypeRow({"2", "", "", ""}, row);
  ASSERT_NE(Rows().EditRow(), row);  // committed
  ExpectTwoABSBilledAndTheArticleKept(row);
  // A stored row at 0,00 naming no article keeps its price when it changes.
  const String id = Rows().Cell(row, 0);
  ASSERT_EQ(Shell("UPDATE Docentries SET Einzelpreis = '0,00', Gesamt = '0,00', ArtikelID = '' WHERE ID = " + id.Utf8()),
            "");
  ShowDocument("Rechnung", FirstOfType("Rechnung"));
  ASSERT_EQ(Rows().Cell(row, 0), id);
  ASSERT_EQ(Rows().Cell(row, 2), "");
  Rows().EditCell(row, 4);
  TypeRow({"5", "", "", ""}, row);
  EXPECT_EQ(Shell("SELECT Menge || '|' || Einzelpreis FROM Docentries WHERE ID = " + id.Utf8()), "5,00|0,00");
}

// The box goes with what it served: another page, another section, the
// rows reloaded after the last row was deleted.
TEST_F(Autocomplete, IsHiddenWhenThePageTheSectionOrItsRowGoes) {
  const String invoice = FirstOfType("Rechnung");
  struct Case {
    const char* what;
    std::function<void(Dokucontrol&)> act;
  };
  const Case cases[] = {
      {"another page", [](Dokucontrol& v) { v.ViewPanel().SetValue(3); }},
      {"another section",
       [](Dokucontrol& v) {
         v.SelTyp = "Artikel und Leistungen";
         v.LoadDoks("", false, {});
       }},
      {"the row deleted",
       [](Dokucontrol& v) {
         fw::Listbox& rows = v.ListRechnungsdetail();
         rows.SetListIndex(rows.LastIndex());
         v.DeleteRechnungsdetail(true);
       }},
  };
  for (const Case& c : cases) {
    ShowDocument("Rechnung", invoice);
    View().lRow = View().lColumn = -1;  // the new row's article cell opens the box afresh
    View().AddListrow();
    ASSERT_TRUE(Box().Visible()) << c.what;
    ASSERT_TRUE(Box().Listautocomplete) << c.what;
    c.act(View());
    fw::testing::ProcessEvents();
    EXPECT_FALSE(Box().Visible()) << c.what;
    EXPECT_FALSE(Box().Listautocomplete) << c.what;
    fw::Clock::AdvanceMs(150);
    EXPECT_FALSE(Box().Visible()) << c.what;
  }
}

}  // namespace
