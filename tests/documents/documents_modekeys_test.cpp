// The key handlers of the collective-invoice, gross-price and amount-first
// lists: a row typed with real keys from its first cell to the commit, the
// stored row and its article checked digit by digit under de_DE.
#include "documents_view_fixture.h"

#include "common/AmountTexts.h"
#include "fw/Locale.h"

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
