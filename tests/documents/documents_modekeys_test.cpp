// The key handlers of the collective-invoice, gross-price and amount-first
// lists: a row typed with real keys from its first cell to the commit, the
// stored row and its article checked digit by digit under de_DE.
#include "documents_view_fixture.h"

#include "common/AmountTexts.h"
#include "documents/Autocompletebox.h"
#include "fw/Locale.h"
#include "fw/Timer.h"

namespace {

using namespace doctest;

struct ModeCase {
  const char* name;
  std::int32_t zovart;
  bool collective;
  const char* type;
  std::int32_t mode;
  std::vector<const char*> typed;  // one text per cell from the first, each ended with Return
  int nextColumn;                  // the first cell of the next row
  const char* stored;              // DDT|Menge|Einzelpreis|Preisinkl|Iva|Gesamt|Gesamtinkl
  const char* article;             // Preis|Preismit|Mwst|Lager of the typed article
  const char* deleted;             // its Lager once the row is deleted again
};

const ModeCase kModes[] = {
    {"Collective", 1, true, "Rechnung", 9999, {"L7", "01.02.2015", "Schraube", "4", "", "", ""}, 3,
     "L7|4,00|2,50|3,05|22|10,00|12,20", "2,50|3,05|22|6", "10"},
    {"Gross", 3, false, "Rechnung", 3, {"Rohr", "2", "12,2", "", "22"}, 3,
     "|2,00|10,00|12,20|22|20,00|24,40", "10,00|12,20|22|-2", "0"},
    {"AmountFirst", 9972, false, "Rechnung", 9972, {"L8", "", "Benzin", "50", "1,789", "22"}, 3,
     "L8|27,95|1,47|1,789|22|40,98|50,00", "1,47|1,79|22|-27,95", "0"},
    {"AmountFirstNoStock", 9972, false, "Angebot", 9973, {"Schraube", "10", "", ""}, 5,
     "|3,28|2,50|3,050|22|8,20|10,00", "2,50|3,05|22|10", "10"},
};

class ModeKeys : public ViewTest, public ::testing::WithParamInterface<ModeCase> {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    ASSERT_TRUE(fw::Locale::Override("de_DE.UTF-8"));
    ASSERT_EQ(Shell("INSERT INTO Artikel (Artikel, Preis, Preismit, Mwst, Lager, NoLager) "
                    "VALUES ('Schraube', '2,50', '3,05', '22', '10', 0)"),
              "");
  }
  void TearDown() override {
    fw::Locale::Reset();
    ViewTest::TearDown();
  }
};

TEST_P(ModeKeys, ARowTypedFromItsFirstCellIsStoredWithItsArticle) {
  const ModeCase& k = GetParam();
  ZOVShared::Zovart = k.zovart;
  View().Sammelrechnung = k.collective;
  View().AutoSave = k.mode != 9999;  // the collective list keeps its articles all the same
  // An offer made of an invoice of the year (the generated year may have none).
  if (std::string(k.type) != "Rechnung")
    ASSERT_EQ(Shell(std::string("UPDATE Docs SET Doctyp = '") + k.type +
                    "' WHERE ID = (SELECT max(ID) FROM Docs WHERE Doctyp = 'Rechnung' AND jahr = '2015')"),
              "");
  const String id = FirstOfType(k.type);
  ShowDocument(k.type, id);
  ASSERT_EQ(View().Typ, k.mode);
  View().AddListrow();
  const int row = Rows().LastIndex();
  ASSERT_NO_FATAL_FAILURE(TypeRow(k.typed, row, true));
  EXPECT_EQ(Rows().EditRow(), row + 1);
  EXPECT_EQ(Rows().EditColumn(), k.nextColumn);
  const String rowID = Rows().Cell(row, 0);
  ASSERT_FALSE(rowID.IsEmpty());
  EXPECT_EQ(Shell("SELECT ifnull(DDT, '') || '|' || Menge || '|' || Einzelpreis || '|' || Preisinkl || '|' || Iva || "
                  "'|' || Gesamt || '|' || Gesamtinkl FROM Docentries WHERE ID = " + rowID.Utf8()),
            k.stored);
  const std::string name = Rows().Cell(row, View().Typ == 1 || View().Typ == 3 ? 3 : 5).Utf8();
  EXPECT_EQ(Shell("SELECT Preis || '|' || Preismit || '|' || Mwst || '|' || ifnull(Lager, '') FROM Artikel WHERE "
                  "Artikel = '" + name + "'"),
            k.article);
  EXPECT_EQ(Shell("SELECT ArtikelID FROM Docentries WHERE ID = " + rowID.Utf8()),
            Shell("SELECT ID FROM Artikel WHERE Artikel = '" + name + "'"));
  EXPECT_EQ(Shell("SELECT totale FROM Docs WHERE ID = " + id.Utf8()), View().mSume.Utf8());
  // A typed row carries no date of its own.
  EXPECT_EQ(Shell("SELECT ifnull(Datum, '-') FROM Docentries WHERE ID = " + rowID.Utf8()), "");
  // Deleted again, the row gives back what it booked (a typed delivery-note
  // number names no note that booked it).
  Rows().CommitEdit();
  Rows().SetListIndex(row);
  View().DeleteRechnungsdetail(true);
  EXPECT_EQ(Shell("SELECT count(*) FROM Docentries WHERE ID = " + rowID.Utf8()), "0");
  EXPECT_EQ(Shell("SELECT Lager FROM Artikel WHERE Artikel = '" + name + "'"), k.deleted);
}

INSTANTIATE_TEST_SUITE_P(Modes, ModeKeys, ::testing::ValuesIn(kModes), [](const auto& info) { return info.param.name; });

// The gross-price list keeps its articles from the typed gross price: the
// net derived by the rate and rounded to the amount places, a price note
// with that net when it changed as a number, the stock moved.
struct GrossNoteCase {
  const char* name;
  int kommas;
  const char* storedPrice;  // the article's `Preis` before
  const char* gross;
  const char* rate;
  const char* note;     // the new line's price ("" for no note)
  const char* article;  // Preis|Preismit|Mwst|Lager
  const char* row;      // Einzelpreis|Preisinkl|Gesamt|Gesamtinkl of the stored row
};

const GrossNoteCase kGrossNotes[] = {
    {"Changed", 2, "8,00", "12,2", "22", "10,000", "10,00|12,20|22|7", "10,00|12,20|30,00|36,60"},
    {"ThreePlaces", 3, "8,00", "10", "22", "8,197", "8,197|10,000|22|7", "8,197|10,000|24,59|30,00"},
    {"SameValueOtherText", 2, "8,2", "10", "22", "", "8,20|10,00|22|7", "8,20|10,00|24,59|30,00"},
    {"RateZeroNetIsGross", 2, "8,00", "12,5", "0", "12,500", "12,50|12,50|0|7", "12,50|12,50|37,50|37,50"},
};

class GrossNotes : public ViewTest, public ::testing::WithParamInterface<GrossNoteCase> {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    ASSERT_TRUE(fw::Locale::Override("de_DE.UTF-8"));
    ZOVShared::Zovart = 3;
    id_ = FirstOfType("Rechnung");
    ShowDocument("Rechnung", id_);
    ASSERT_EQ(View().Typ, 3);
    ASSERT_TRUE(View().cLager().Visible());
  }
  void TearDown() override {
    fw::Locale::Reset();
    ViewTest::TearDown();
  }
  // A new last row with these cells, committed with Return in its VAT cell.
  int Commit(const char* article, const char* quantity, const char* gross, const char* rate) {
    View().AddListrow();
    const int row = Rows().LastIndex();
    Rows().CommitEdit();
    Rows().SetCell(row, 3, article);
    Rows().SetCell(row, 4, quantity);
    Rows().SetCell(row, 5, gross);
    Rows().SetCell(row, 7, rate);
    Rows().EditCell(row, 7);
    Sim::Key(Rows(), "\r");
    fw::testing::ProcessEvents();
    return row;
  }
  String id_;
};

TEST_P(GrossNotes, TheArticleGetsTheNetPriceAndItsNote) {
  const GrossNoteCase& k = GetParam();
  ZOVShared::Kommas = k.kommas;
  ASSERT_EQ(Shell(std::string("INSERT INTO Artikel (Artikel, Preis, Preismit, Mwst, Lager, NoLager, Bemerkung) "
                              "VALUES ('Rohr', '") + k.storedPrice + "', '', '22', '10', 0, 'alt')"),
            "");
  const int row = Commit("Rohr", "3", k.gross, k.rate);
  const String rowID = Rows().Cell(row, 0);
  ASSERT_FALSE(rowID.IsEmpty());
  const std::string note = *k.note ? "alt\n" + View().GetDatum().Utf8() + " - " + k.note + " Preisänderung" : "alt";
  EXPECT_EQ(Shell("SELECT Bemerkung FROM Artikel WHERE Artikel = 'Rohr'"), note);
  EXPECT_EQ(Shell("SELECT Preis || '|' || Preismit || '|' || Mwst || '|' || Lager FROM Artikel WHERE Artikel = 'Rohr'"),
            k.article);
  EXPECT_EQ(Shell("SELECT Einzelpreis || '|' || Preisinkl || '|' || Gesamt || '|' || Gesamtinkl FROM Docentries "
                  "WHERE ID = " + rowID.Utf8()),
            k.row);
  // Committed again unchanged: no second note, no second booking.
  Rows().EditCell(row, 7);
  Sim::Key(Rows(), "\r");
  fw::testing::ProcessEvents();
  EXPECT_EQ(Shell("SELECT Bemerkung || '|' || Lager FROM Artikel WHERE Artikel = 'Rohr'"), note + "|7");
}

INSTANTIATE_TEST_SUITE_P(Cases, GrossNotes, ::testing::ValuesIn(kGrossNotes),
                         [](const auto& info) { return info.param.name; });

// A new article of the gross-price list starts with the row's stock and is
// offered by the autocompletion with its net price as stored, both prices
// as amounts.
TEST_F(GrossNotes, ANewArticleIsOfferedWithItsNetPrice) {
  const int row = Commit("Flansch", "2", "10", "22");
  ASSERT_FALSE(Rows().Cell(row, 0).IsEmpty());
  EXPECT_EQ(Shell("SELECT Preis || '|' || Preismit || '|' || Mwst || '|' || Lager || '|' || (Bemerkung IS NULL) "
                  "FROM Artikel WHERE Artikel = 'Flansch'"),
            "8,20|10,00|22|-2|1");
  Autocompletebox& box = View().Autolistbox();
  box.Filter("Flan");
  ASSERT_EQ(box.optionList().ListCount(), 1);
  EXPECT_EQ((box.optionList().Cell(0, 0) + "|" + box.optionList().Cell(0, 1) + "|" + box.optionList().Cell(0, 2) +
             "|" + box.optionList().Cell(0, 3))
                .Utf8(),
            "Flansch|8,20|10,00|22");
  // A new article of a quantity 0 still gets its stock written.
  Commit("Muffe", "", "5", "22");
  EXPECT_EQ(Shell("SELECT Lager FROM Artikel WHERE Artikel = 'Muffe'"), "0");
}

// The arrows stop at each list's first and last typed column: the
// delivery-note number where it shows, the article where it is hidden.
struct ArrowCase {
  const char* name;
  std::int32_t zovart;
  bool collective;
  const char* type;
  int first, last;
};

const ArrowCase kArrows[] = {
    {"Standard", 1, false, "Rechnung", 3, 7},
    {"Collective", 1, true, "Rechnung", 3, 9},
    {"Gross", 3, false, "Rechnung", 3, 7},
    {"AmountFirst", 9972, false, "Rechnung", 3, 9},
    {"AmountFirstNoNote", 9972, false, "Angebot", 5, 9},
};

class Arrows : public ViewTest, public ::testing::WithParamInterface<ArrowCase> {};

TEST_P(Arrows, StopAtTheTypedColumns) {
  const ArrowCase& k = GetParam();
  ZOVShared::Zovart = k.zovart;
  View().Sammelrechnung = k.collective;
  if (std::string(k.type) != "Rechnung")
    ASSERT_EQ(Shell(std::string("UPDATE Docs SET Doctyp = '") + k.type +
                    "' WHERE ID = (SELECT max(ID) FROM Docs WHERE Doctyp = 'Rechnung' AND jahr = '2015')"),
              "");
  ShowDocument(k.type, FirstOfType(k.type));
  Rows().EditCell(0, k.last);
  for (int c = k.last; c > k.first; --c) {
    Sim::Key(Rows(), fw::Chr(28));
    ASSERT_EQ(Rows().EditColumn(), c - 1);
  }
  View().Autolistbox().Listautocomplete = false;
  Sim::Key(Rows(), fw::Chr(28));  // Left in the first typed column
  EXPECT_EQ(Rows().EditColumn(), k.first);
  Rows().EditCell(0, k.last);
  Sim::Key(Rows(), fw::Chr(29));  // Right in the last one
  EXPECT_EQ(Rows().EditColumn(), k.last);
}

INSTANTIATE_TEST_SUITE_P(Modes, Arrows, ::testing::ValuesIn(kArrows), [](const auto& info) { return info.param.name; });

class DeliveryDate : public ViewTest {};

TEST_F(DeliveryDate, ANoDateIsRefusedAndABlankOneMovesOn) {
  ASSERT_TRUE(fw::Locale::Override("de_DE.UTF-8"));
  View().Sammelrechnung = true;
  ShowDocument("Rechnung", FirstOfType("Rechnung"));
  ASSERT_EQ(View().Typ, 9999);
  Rows().EditCell(0, 4);
  Rows().SelectEditText(0, 99);
  Sim::Type(Rows(), "35.13.2015");
  Expect::Message({.message = String("Das eigegebene Datum ist nicht gültig!")}).Answer(1);
  Sim::Key(Rows(), "\r");
  EXPECT_EQ(Expect::PendingDialogs(), 0);
  EXPECT_EQ(Rows().Cell(0, 4), "");
  EXPECT_EQ(Rows().EditColumn(), 4);
  Sim::Key(Rows(), "\r");  // blank: on without a word
  EXPECT_EQ(Rows().EditColumn(), 5);
  fw::Locale::Reset();
}

}  // namespace

namespace {

using namespace doctest;

// Which cell a focus fills with the default rate, per list mode.
struct FocusCase {
  const char* name;
  std::int32_t zovart;
  bool collective;
  int rateColumn, otherColumn;  // the mode's VAT column; a column that is not
};

const FocusCase kFocus[] = {
    {"Standard", 1, false, 7, 6},
    {"Collective", 1, true, 9, 7},
    {"AmountFirst", 9972, false, 8, 7},
};

class CellFocus : public ViewTest, public ::testing::WithParamInterface<FocusCase> {};

TEST_P(CellFocus, AnEmptyRateGetsTheDefaultSelected) {
  const FocusCase& k = GetParam();
  ZOVShared::Zovart = k.zovart;
  View().Sammelrechnung = k.collective;
  ShowDocument("Rechnung", FirstOfType("Rechnung"));
  Rows().SetCell(0, k.rateColumn, "  ");
  Rows().SetCell(0, k.otherColumn, "");
  Rows().EditCell(0, k.otherColumn);
  EXPECT_EQ(Rows().Cell(0, k.otherColumn), "");
  Rows().EditCell(0, k.rateColumn);
  EXPECT_EQ(Rows().Cell(0, k.rateColumn), "22");
  EXPECT_EQ(Rows().EditSelLength(), 2);
  Rows().CancelEdit();
  Rows().SetCell(1, k.rateColumn, "10");
  Rows().EditCell(1, k.rateColumn);
  EXPECT_EQ(Rows().Cell(1, k.rateColumn), "10");
}

INSTANTIATE_TEST_SUITE_P(Modes, CellFocus, ::testing::ValuesIn(kFocus), [](const auto& info) { return info.param.name; });

class Focus : public ViewTest {};

TEST_F(Focus, TheAutocompletionStartsOncePerCellAndNotForTextRowsOrWithTheHelpOff) {
  ShowDocument("Rechnung", FirstOfType("Rechnung"));
  Autocompletebox& box = View().Autolistbox();
  View().ListboxFocus(0, 3);
  EXPECT_TRUE(box.Listautocomplete);
  box.Listautocomplete = false;
  View().ListboxFocus(0, 3);  // the same cell again: nothing new
  EXPECT_FALSE(box.Listautocomplete);
  Rows().SetCell(1, 3, "*** Hinweis");
  View().ListboxFocus(1, 3);
  EXPECT_FALSE(box.Listautocomplete);
  EXPECT_EQ(View().Delay().Mode(), 1);
  ZOVShared::InputHelpOff = true;
  View().Delay().SetMode(0);
  View().ListboxFocus(2, 3);
  EXPECT_FALSE(box.Listautocomplete);
  EXPECT_EQ(View().Delay().Mode(), 1);
}

TEST_F(Focus, ANewRowOpensTheModesFirstCell) {
  ZOVShared::Zovart = 9972;
  ShowDocument("Rechnung", FirstOfType("Rechnung"));
  View().AddListrow();
  EXPECT_EQ(Rows().EditColumn(), 3);
  View().Typ = 9973;
  View().LoadDetailgrid();
  View().AddListrow();
  EXPECT_EQ(Rows().EditColumn(), 5);
  // Deleting in an empty list asks nothing.
  Rows().DeleteAllRows();
  View().DeleteListrow();
  EXPECT_EQ(Expect::PendingModals(), 0);
}

}  // namespace
