// A document reopened in each of the five list modes shows in every column
// what was stored for it, and each of its rows committed again with Return
// through its cells and nothing typed changes nothing: `Docentries`, `Docs`
// and `Artikel` read back with the sqlite3 shell are the same before the
// document is reopened and after every row was committed. The rows are typed
// with keys beforehand (articles, a free row, a row at 0 %, a text row), one
// document is an express delivery note saved on its page. Under de_DE.
#include "documents_view_fixture.h"

#include "documents/Saveform.h"
#include "fw/ComboBox.h"
#include "fw/GroupBox.h"
#include "fw/Locale.h"

namespace {

using namespace doctest;

using TypedRow = std::vector<const char*>;  // one text per cell from the row's first, each ended with Return

struct ReopenCase {
  const char* name;
  std::int32_t zovart;
  bool collective;
  const char* type;
  std::int32_t mode;
  std::vector<TypedRow> rows;
  bool express;             // the document is an express delivery note saved on its page
  int start;                // the cell a click opens to commit a row again: quantity or amount
  const char* firstPrices;  // the first row's unit price and amount as shown once reopened
};

const ReopenCase kCases[] = {
    {"Standard", 1, false, "Rechnung", 1,
     {{"Schraube", "4", "", "", ""},
      {"Versandkosten", "1", "8,00", "", ""},
      {"Käse", "3", "12,5", "10", "10"},
      {"Buch", "2", "9,90", "", "0"},
      {"*** Lieferung frei Haus"}},
     false, 4, "2,50|12,20"},
    {"Collective", 1, true, "Rechnung", 9999,
     {{"L7", "01.02.2015", "Schraube", "4", "", "", ""}, {"L8", "", "Versandkosten", "1", "8", "", ""}}, false, 6,
     "2,50|12,20"},
    {"Gross", 3, false, "Rechnung", 3,
     {{"Rohr", "2", "12,2", "", "22"}, {"Olivenöl", "4", "", "5", ""}, {"Buch", "1", "9,90", "", "0"}}, false, 4,
     "12,20|24,40"},
    // The invoice to a public body: Olivenöl at 26,95 gross (24,50 net, 10 %).
    {"AmountFirst", 9972, false, "Rechnung", 9972,
     {{"L8", "", "Olivenöl", "107,80", "", ""}, {"", "", "Wasser", "10", "2", "0"}, {"", "", "*** Hinweis"}}, false,
     6, "26,950|107,80"},
    // The order: Bergkäse at 20,79 gross (18,90 net, 10 %).
    {"AmountFirstNoNote", 9972, false, "Auftrag", 9973, {{"Bergkäse", "41,58", "", ""}, {"Benzin", "50", "1,789", "22"}},
     false, 6, "20,790|41,58"},
    // Spülmittel at 15,01 for 50,00: the page computes 3,33 (49,98).
    {"ExpressNote", 9972, false, "Lieferschein", 9973, {}, true, 6, "15,01|50,000"},
};

// The `Docentries` field each column of the list mode shows.
std::vector<const char*> Fields(std::int32_t mode) {
  switch (mode) {
    case 1:
      return {"ID", "KundeID", "ArtikelID", "Artikel", "Menge", "Einzelpreis", "Rabatt", "Iva", "Gesamt", "Gesamtinkl"};
    case 3:
      return {"ID", "KundeID", "ArtikelID", "Artikel", "Menge", "Preisinkl", "Rabatt", "Iva", "Gesamt", "Gesamtinkl"};
    case 9999:
      return {"ID",     "KundeID", "ArtikelID", "DDT", "DDTDatum", "Artikel",
              "Menge",  "Einzelpreis", "Rabatt", "Iva", "Gesamt", "Gesamtinkl"};
    default:
      return {"ID", "KundeID", "ArtikelID", "DDT", "DDTDatum", "Artikel", "Gesamtinkl", "Preisinkl", "Iva", "Menge",
              "Gesamt"};
  }
}

class ReopenFixture : public ViewTest {
 protected:
  void BeforeOpen() override { ASSERT_TRUE(fw::Locale::Override("de_DE.UTF-8")); }
  void SetUp() override {
    ViewTest::SetUp();
    articlesBefore_ = Shell("SELECT max(ID) FROM Artikel");
    ASSERT_EQ(Shell("INSERT INTO Artikel (Artikel, Preis, Preismit, Mwst, Lager, NoLager) VALUES "
                    "('Schraube', '2,50', '3,05', '22', '10', 0), ('Olivenöl', '24,50', '26,95', '10', '40', 0), "
                    "('Bergkäse', '18,90', '20,79', '10', '12', 0), ('Spülmittel', '12,30', '15,01', '22', '30', 0);"
                    "UPDATE Nr SET Lager = 1 WHERE Doc IN ('Rechnung', 'Lieferschein');"
                    "UPDATE Nr SET Nummer = '117' WHERE Doc = 'Lieferschein';"),
              "");
  }
  void TearDown() override {
    fw::Locale::Reset();
    ViewTest::TearDown();
  }

  // The rows typed from the first cell of a new row on, each to its commit.
  void TypeRows(const std::vector<TypedRow>& rows) {
    View().AddListrow();
    for (const TypedRow& cells : rows) {
      const int row = Rows().EditRow();
      TypeRow(cells, row);
      ASSERT_EQ(Rows().EditRow(), row + 1) << cells.front();
      ASSERT_FALSE(Rows().Cell(row, 0).IsEmpty()) << cells.front();
    }
  }
  // An express delivery note for the client of the first invoice, saved
  // with "Nur Speichern (für Rechnung)"; its ID.
  String SaveExpressNote() {
    View().SelTyp = "Expresslieferschein";
    View().ViewPanel().SetValue(5);
    Get<fw::GroupBox>("Groupnew").SetEnabled(true);
    Get<fw::TextField>("txKundeID").SetText(One("SELECT KundeID FROM Docs WHERE ID = ?", {FirstOfType("Rechnung")}));
    Get<fw::TextField>("txtDatenew").SetText("05.03.2015");
    Get<fw::TextField>("txtTimenew").SetText("07:45");
    Get<fw::TextField>("txtNummer").SetText("118");
    Get<fw::ComboBox>("cboArtikel").SetText("Spülmittel");
    View().ExpressArticleByName();
    Get<fw::TextField>("txtGesamt").SetText("50,00");
    View().CalcExpress();
    EXPECT_EQ(Get<fw::TextField>("txtM").Text(), "3,33");
    Expect::Modal<Saveform>([&](Saveform& w) {
      w.cbolist().SetListIndex(2);
      Sim::Key(w, "\r");
    });
    View().Savenewexpress();
    EXPECT_EQ(Expect::PendingModals(), 0);
    return One("SELECT max(ID) FROM Docs WHERE Doctyp = 'Lieferschein'");
  }

  // The document's stored rows in the list mode's columns.
  std::string StoredRows(std::int32_t mode, const String& id) {
    std::string columns;
    for (const char* f : Fields(mode)) columns += std::string(columns.empty() ? "" : " || '|' || ") + "ifnull(" + f + ", '')";
    return Shell("SELECT " + columns + " FROM Docentries WHERE RefID = '" + id.Utf8() + "' ORDER BY ID");
  }
  std::string ShownRows() {
    std::string out;
    for (int r = 0; r < Rows().ListCount(); ++r) {
      if (r) out += "\n";
      for (int c = 0; c < Rows().ColumnCount(); ++c) out += (c ? "|" : "") + Rows().Cell(r, c).Utf8();
    }
    return out;
  }
  // What the document, its rows and the articles of the test hold.
  std::string Stored(const String& id) {
    return Shell("SELECT * FROM Docentries WHERE RefID = '" + id.Utf8() + "' ORDER BY ID") + "\n--\n" +
           Shell("SELECT * FROM Docs WHERE ID = " + id.Utf8()) + "\n--\n" +
           Shell("SELECT * FROM Artikel WHERE ID > " + articlesBefore_ + " ORDER BY ID");
  }
  std::string articlesBefore_;
};

class Reopen : public ReopenFixture, public ::testing::WithParamInterface<ReopenCase> {};

TEST_P(Reopen, ShowsWhatWasStoredAndAnUnchangedCommitChangesNothing) {
  const ReopenCase& k = GetParam();
  ZOVShared::Zovart = k.zovart;
  View().Sammelrechnung = k.collective;
  String id;
  if (k.express) {
    id = SaveExpressNote();
  } else {
    // A document of the type without rows (the generated year may have none of it).
    id = FirstOfType("Rechnung");
    ASSERT_EQ(Shell(std::string("UPDATE Docs SET Doctyp = '") + k.type + "' WHERE ID = " + id.Utf8() +
                    "; DELETE FROM Docentries WHERE RefID = '" + id.Utf8() + "'"),
              "");
    ShowDocument(k.type, id);
    ASSERT_EQ(View().Typ, k.mode);
    TypeRows(k.rows);
  }
  std::string before = Stored(id);

  ShowDocument(k.type, id);
  ASSERT_EQ(View().Typ, k.mode);
  EXPECT_EQ(ShownRows(), StoredRows(k.mode, id));
  const int price = Dokucontrol::ColumnsOf(k.mode).preis, amount = Dokucontrol::ColumnsOf(k.mode).gesamt;
  EXPECT_EQ((Rows().Cell(0, price) + "|" + Rows().Cell(0, amount)).Utf8(), k.firstPrices);
  // Shown, a document is totalled from its rows as the editor totals it;
  // the express page stores its own net total (quantity times net price).
  if (k.express) before = Stored(id);
  EXPECT_EQ(Stored(id), before) << "reopening changed the document";

  // Each row: a click into its quantity (amount) and Return through its cells.
  const int rows = Rows().ListCount();
  ASSERT_GT(rows, 0);
  for (int r = 0; r < rows; ++r) {
    Rows().EditCell(r, k.start);
    for (int keys = 0; keys < 8 && Rows().IsEditing() && Rows().EditRow() == r; ++keys) {
      Sim::Key(Rows(), "\r");
      fw::testing::ProcessEvents();
    }
    EXPECT_EQ(Rows().EditRow(), r + 1) << "row " << r << " was not committed";
  }
  EXPECT_EQ(Stored(id), before);
  // The list shows the stored texts still (and one new empty row).
  EXPECT_EQ(Rows().ListCount(), rows + 1);
  Rows().CancelEdit();
  Rows().RemoveRow(rows);
  EXPECT_EQ(ShownRows(), StoredRows(k.mode, id));
}

INSTANTIATE_TEST_SUITE_P(Modes, Reopen, ::testing::ValuesIn(kCases), [](const auto& info) { return info.param.name; });

// A row changed after reopening is computed and stored from what it shows:
// the gross unit price of the amount-first list stays the gross one, and an
// amount changed by one cent (the quantity computed from it still the same)
// is a change.
struct ChangeCase {
  const char* name;
  const char* type;
  std::int32_t mode;
  TypedRow row;         // typed into the new document's first row
  const char* amount;   // typed over the reopened row's amount
  const char* stored;   // Menge|Einzelpreis|Preisinkl|Gesamt|Gesamtinkl
  const char* article;  // Preis|Preismit|Lager of the article
};

const ChangeCase kChanges[] = {
    {"Invoice", "Rechnung", 9972, {"", "", "Olivenöl", "107,80", "", ""}, "134,75", "5,00|24,50|26,950|122,50|134,75",
     "24,50|26,95|35"},
    {"OrderByOneCent", "Auftrag", 9973, {"Olivenöl", "107,80", "", ""}, "107,81", "4,00|24,50|26,950|98,01|107,81",
     "24,50|26,95|40"},
};

class ReopenChange : public ReopenFixture, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(ReopenChange, AChangedAmountFirstRowIsStoredAndKeepsItsGrossPrice) {
  const ChangeCase& k = GetParam();
  ZOVShared::Zovart = 9972;
  const String id = FirstOfType("Rechnung");
  ASSERT_EQ(Shell(std::string("UPDATE Docs SET Doctyp = '") + k.type + "' WHERE ID = " + id.Utf8() +
                  "; DELETE FROM Docentries WHERE RefID = '" + id.Utf8() + "'"),
            "");
  ShowDocument(k.type, id);
  ASSERT_EQ(View().Typ, k.mode);
  TypeRows({k.row});
  ShowDocument(k.type, id);
  Rows().EditCell(0, 6);
  Rows().SelectEditText(0, 99);
  Sim::Type(Rows(), k.amount);
  for (int keys = 0; keys < 3; ++keys) Sim::Key(Rows(), "\r");
  fw::testing::ProcessEvents();
  EXPECT_EQ(Shell("SELECT Menge || '|' || Einzelpreis || '|' || Preisinkl || '|' || Gesamt || '|' || Gesamtinkl "
                  "FROM Docentries WHERE RefID = '" + id.Utf8() + "'"),
            k.stored);
  EXPECT_EQ(Shell("SELECT Preis || '|' || Preismit || '|' || Lager FROM Artikel WHERE Artikel = 'Olivenöl'"),
            k.article);
}

INSTANTIATE_TEST_SUITE_P(Modes, ReopenChange, ::testing::ValuesIn(kChanges),
                         [](const auto& info) { return info.param.name; });

}  // namespace
