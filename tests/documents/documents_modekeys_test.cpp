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
};

const ModeCase kModes[] = {
    {"Collective", 1, true, "Rechnung", 9999, {"L7", "01.02.2015", "Schraube", "4", "", "", ""}, 3,
     "L7|4,00|2,50|3,05|22|10,00|12,20", "2,50|3,05|22|6"},
    {"Gross", 3, false, "Rechnung", 3, {"Rohr", "2", "12,2", "", "22"}, 3,
     "|2,00|10,00|12,20|22|20,00|24,40", "10,00|12,20|22|-2"},
    {"AmountFirst", 9972, false, "Rechnung", 9972, {"L8", "", "Benzin", "50", "1,789", "22"}, 3,
     "L8|27,95|1,47|1,789|22|40,98|50,00", "1,47|1,79|22|-27.95"},
    {"AmountFirstNoStock", 9972, false, "Angebot", 9973, {"Schraube", "10", "", ""}, 5,
     "|3,28|2,50|3,050|22|8,20|10,00", "2,50|3,05|22|10"},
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
  for (const char* text : k.typed) {
    const int column = Rows().EditColumn();
    if (*text) {
      Rows().SelectEditText(0, 99);
      Sim::Type(Rows(), text);
    }
    Sim::Key(Rows(), "\r");
    fw::testing::ProcessEvents();
    if (Rows().EditRow() != row) break;
    ASSERT_GT(Rows().EditColumn(), column) << text;
  }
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
}

INSTANTIATE_TEST_SUITE_P(Modes, ModeKeys, ::testing::ValuesIn(kModes), [](const auto& info) { return info.param.name; });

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
