// The standard list's cell keys on a shown invoice (a type that moves
// stock): the article taken over with Return, text rows, and the commit from
// the VAT cell, which stores the row, keeps the article (price, rate, price
// note, stock) and the totals in one transaction; under de_DE.
#include "documents_view_fixture.h"

#include <functional>

#include "common/AmountTexts.h"
#include "documents/Autocompletebox.h"
#include "fw/Canvas.h"
#include "fw/Locale.h"
#include "fw/SQLiteDatabase.h"

namespace {

using namespace doctest;

class Keys : public ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    ASSERT_TRUE(fw::Locale::Override("de_DE.UTF-8"));
    ASSERT_EQ(Shell("INSERT INTO Artikel (Artikel, Preis, Preismit, Mwst, Lager, NoLager, Bemerkung) "
                    "VALUES ('Schraube', '2,50', '3,05', '22', '10', 0, 'alt')"),
              "");
    id_ = FirstOfType("Rechnung");
    ShowDocument("Rechnung", id_);
    ASSERT_EQ(View().Typ, 1);
    ASSERT_TRUE(View().cLager().Visible());
    ASSERT_TRUE(View().AutoSave);
  }
  void TearDown() override {
    fw::Locale::Reset();
    ViewTest::TearDown();
  }
  // A new last row with these cells, committed with Return in its VAT cell.
  int NewRow(const char* article, const char* quantity, const char* price, const char* rate) {
    View().AddListrow();
    const int row = Rows().LastIndex();
    Rows().CommitEdit();
    Rows().SetCell(row, 3, article);
    Rows().SetCell(row, 4, quantity);
    Rows().SetCell(row, 5, price);
    Rows().SetCell(row, 7, rate);
    return row;
  }
  // A click on a cell of the rows list.
  void ClickCell(int row, int column) {
    fw::Listbox& list = Rows();
    int x = 0;
    for (int c = 0; c < column; ++c) x += list.Column(c).WidthActual();
    Sim::Click(list, x + 5, list.HeaderHeight() + row * list.DefaultRowHeight() + list.DefaultRowHeight() / 2);
    fw::testing::ProcessEvents();
  }
  void Commit(int row) {
    Rows().EditCell(row, 7);
    Sim::Key(Rows(), "\r");
    fw::testing::ProcessEvents();
  }
  // A stored row of 20 "Schraube" (stock 330 before it, 310 after), its ID
  // in `rowID`; the database then waits at most 100 ms for a lock.
  void StoredScrewRow(int& row, String& rowID) {
    ASSERT_EQ(Shell("UPDATE Artikel SET Lager = '330' WHERE Artikel = 'Schraube'"), "");
    row = NewRow("Schraube", "20", "2,5", "22");
    Commit(row);
    ASSERT_EQ(Article("Schraube", "Lager"), "310");
    ASSERT_GT(row, 0);
    rowID = Rows().Cell(row, 0);
    ASSERT_FALSE(rowID.IsEmpty());
    ZOVShared::DataDB->SetBusyTimeout(100);
  }
  // `quantity` typed over the row's quantity, Return through to its VAT cell.
  void TypeQuantityUpToTheVatCell(int row, const char* quantity) {
    Rows().EditCell(row, 4);
    Rows().SelectEditText(0, 99);
    Sim::Type(Rows(), quantity);
    for (int cell = 4; cell < 7; ++cell) Sim::Key(Rows(), "\r");
    ASSERT_EQ(Rows().EditColumn(), 7);
  }
  std::string Article(const char* name, const char* columns) {
    return Shell(std::string("SELECT ") + columns + " FROM Artikel WHERE Artikel = '" + name + "'");
  }
  std::string Count(const char* table) { return Shell(std::string("SELECT count(*) FROM ") + table); }
  std::string DocRows() { return Shell("SELECT count(*) FROM Docentries WHERE RefID = '" + id_.Utf8() + "'"); }
  std::string DocTotals() {
    return Shell("SELECT grundbetrag1 || '|' || ivasatz1 || '|' || ivasatz2 || '|' || totale FROM Docs WHERE ID = " +
                 id_.Utf8());
  }
  String id_;
};

TEST_F(Keys, ACommitStoresTheRowMakesTheArticleMovesStockAndTotals) {
  const int row = NewRow("Dübel", "2", "1,5", "22");
  Commit(row);
  const String rowID = Rows().Cell(row, 0);
  ASSERT_FALSE(rowID.IsEmpty());
  EXPECT_EQ(Article("Dübel", "Lager || '|' || Preis || '|' || Mwst || '|' || Preismit || '|' || NoLager || '|' || "
                             "IsTreibstoff || '|' || Data"),
            "-2|1,50|22|1,83|0|0|" + View().GetDatum().Utf8());
  // The row names its article; the list cell too.
  EXPECT_EQ(Shell("SELECT ArtikelID || '|' || Menge || '|' || Gesamt || '|' || Gesamtinkl FROM Docentries WHERE ID = " +
                  rowID.Utf8()),
            Article("Dübel", "ID") + "|2,00|3,00|3,66");
  EXPECT_EQ(Rows().Cell(row, 2).Utf8(), Article("Dübel", "ID"));
  // The row carries no date of its own.
  EXPECT_EQ(Shell("SELECT ifnull(Datum, '-') FROM Docentries WHERE ID = " + rowID.Utf8()), "");
  // Three stored rows of 25,00 at 22 % and this one.
  EXPECT_EQ(DocTotals(), "78,00|22||95,16");
  // On to the article cell of one new row.
  EXPECT_EQ(Rows().ListCount(), row + 2);
  EXPECT_EQ(Rows().EditRow(), row + 1);
  EXPECT_EQ(Rows().EditColumn(), 3);
}

TEST_F(Keys, CommittingAgainBooksOnlyTheChangeOfQuantityAndArticle) {
  const int row = NewRow("Schraube", "3", "2,5", "22");
  Commit(row);
  EXPECT_EQ(Article("Schraube", "Lager"), "7");
  Commit(row);  // unchanged: no second booking
  EXPECT_EQ(Article("Schraube", "Lager"), "7");
  Rows().SetCell(row, 4, "5");
  Commit(row);
  EXPECT_EQ(Article("Schraube", "Lager"), "5");
  // Another article: the stored quantity goes back to the old one.
  Rows().SetCell(row, 3, "Mutter");
  Commit(row);
  EXPECT_EQ(Article("Schraube", "Lager"), "10");
  EXPECT_EQ(Article("Mutter", "Lager"), "-5");
  EXPECT_EQ(Shell("SELECT ArtikelID FROM Docentries WHERE ID = " + Rows().Cell(row, 0).Utf8()),
            Article("Mutter", "ID"));
  EXPECT_EQ(Shell("SELECT count(*) FROM Docentries WHERE RefID = '" + id_.Utf8() + "'"), "4");
}

// Stock follows the rows: a deleted row gives its quantity back, so the
// same row typed again leaves 350 of 450, not 250; with the bookings off
// nothing goes back.
TEST_F(Keys, DeletingACommittedRowGivesItsStockBack) {
  ASSERT_EQ(Shell("UPDATE Artikel SET Lager = '450' WHERE Artikel = 'Schraube'"), "");
  const std::string rows = DocRows();
  for (int round = 0; round < 2; ++round) {
    const int row = NewRow("Schraube", "100", "2,5", "22");
    Commit(row);
    EXPECT_EQ(Article("Schraube", "Lager"), "350") << round;
    Rows().CommitEdit();
    Rows().SetListIndex(row);
    View().DeleteRechnungsdetail(true);
    EXPECT_EQ(Article("Schraube", "Lager"), "450") << round;
    EXPECT_EQ(DocRows(), rows);
  }
  const int row = NewRow("Schraube", "100", "2,5", "22");
  Commit(row);
  Rows().CommitEdit();
  View().cLager().SetVisible(false);
  Rows().SetListIndex(row);
  View().DeleteRechnungsdetail(true);
  EXPECT_EQ(Article("Schraube", "Lager"), "350");
  EXPECT_EQ(DocRows(), rows);
}

// A stock that cannot be given back keeps the row: nothing is deleted.
TEST_F(Keys, ARefusedStockWriteKeepsTheRow) {
  const int row = NewRow("Schraube", "3", "2,5", "22");
  Commit(row);
  ASSERT_EQ(Article("Schraube", "Lager"), "7");
  const std::string rows = DocRows(), totals = DocTotals();
  ASSERT_EQ(Shell("CREATE TRIGGER refuse BEFORE UPDATE ON Artikel BEGIN SELECT RAISE(ABORT, 'refused'); END;"), "");
  Rows().CommitEdit();
  Rows().SetListIndex(row);
  Expect::Message({.title = String("Fehler")}).Answer(1);
  View().DeleteRechnungsdetail(true);
  EXPECT_EQ(Expect::PendingDialogs(), 0);
  EXPECT_EQ(DocRows(), rows);
  EXPECT_EQ(DocTotals(), totals);
  EXPECT_EQ(Article("Schraube", "Lager"), "7");
  EXPECT_EQ(Rows().Cell(row, 3), "Schraube");
}

// A row of an express note names its article by name only: a changed
// quantity books the change on that article and deleting the row gives it
// back. A row a collective invoice took over from a delivery note gives
// nothing back (the note booked it); a delivery-note number typed into a
// row is no such note. Fractions stay in the quantity's places.
TEST_F(Keys, StoredRowsGiveBackWhatTheyBooked) {
  const std::string schraube = Article("Schraube", "ID");
  const std::string note = Shell("SELECT max(ID) FROM Docs WHERE Doctyp = 'Lieferschein'");
  ASSERT_NE(note, "");
  ASSERT_EQ(Shell("UPDATE Artikel SET Lager = '26,67' WHERE Artikel = 'Schraube';"
                  "INSERT INTO Docentries (RefID, Artikel, Menge, ArtikelID) VALUES (" + note + ", 'Schraube', '4,00', " +
                  schraube + ");"
                  "INSERT INTO Docentries (RefID, ArtikelID, Artikel, Menge, Einzelpreis, Iva, Gesamt, Gesamtinkl, "
                  "Preisinkl, DDT) VALUES "
                  "('" + id_.Utf8() + "', '', 'Schraube', '3,33', '2,50', '22', '8,33', '10,16', '3,05', ''),"
                  "('" + id_.Utf8() + "', " + schraube + ", 'Schraube', '4,00', '2,50', '22', '10,00', '12,20', '3,05', '" +
                  note + "'),"
                  "('" + id_.Utf8() + "', " + schraube + ", 'Schraube', '1,50', '2,50', '22', '3,75', '4,58', '3,05', 'L7')"),
            "");
  ShowDocument("Rechnung", id_);
  auto rowOf = [&](const char* quantity) {
    for (int r = 0; r < Rows().ListCount(); ++r)
      if (Rows().Cell(r, 4) == String(quantity)) return r;
    return -1;
  };
  const auto remove = [&](int row) {
    ASSERT_GE(row, 0);
    Rows().CommitEdit();
    Rows().SetListIndex(row);
    View().DeleteRechnungsdetail(true);
  };
  const int express = rowOf("3,33");
  ASSERT_GE(express, 0);
  Rows().SetCell(express, 4, "5");
  Commit(express);
  EXPECT_EQ(Article("Schraube", "Lager"), "25");  // 26,67 + 3,33 - 5
  remove(rowOf("5,00"));
  EXPECT_EQ(Article("Schraube", "Lager"), "30");
  remove(rowOf("4,00"));
  EXPECT_EQ(Article("Schraube", "Lager"), "30");
  remove(rowOf("1,50"));
  EXPECT_EQ(Article("Schraube", "Lager"), "31,50");
  for (int k = 0; k < 2; ++k) Commit(NewRow("Schraube", "3,33", "2,5", "22"));
  EXPECT_EQ(Article("Schraube", "Lager"), "24,84");
}

TEST_F(Keys, ReturnInTheArticleCellTakesTheArticleOverAndStoresNothing) {
  View().AddListrow();
  const int row = Rows().LastIndex();
  Sim::Type(Rows(), "Schraube ");
  Sim::Key(Rows(), "\r");
  fw::testing::ProcessEvents();
  EXPECT_EQ(Rows().Cell(row, 3), "Schraube ");  // as typed
  EXPECT_EQ(Rows().Cell(row, 5), "2,50");
  EXPECT_EQ(Rows().Cell(row, 7), "22");
  EXPECT_EQ(Rows().Cell(row, 2).Utf8(), Article("Schraube", "ID"));
  EXPECT_EQ(Rows().EditColumn(), 4);
  EXPECT_EQ(Rows().Cell(row, 0), "");
  // Return in quantity, price and discount computes and moves right, storing nothing.
  Sim::Type(Rows(), "4");
  Sim::Key(Rows(), "\r");
  EXPECT_EQ(Rows().EditColumn(), 5);
  EXPECT_EQ(Rows().Cell(row, 8), "10,00");
  EXPECT_EQ(Rows().Cell(row, 0), "");
}

TEST_F(Keys, TextRowsAndBlankArticlesNeverReachTheArticles) {
  const std::string articles = Count("Artikel");
  View().AddListrow();
  const int row = Rows().LastIndex();
  Sim::Type(Rows(), "*** Hinweis");
  Sim::Key(Rows(), "\r");
  fw::testing::ProcessEvents();
  EXPECT_EQ(Shell("SELECT Artikel || '|' || ifnull(ArtikelID, '') || '|' || Preisinkl FROM Docentries WHERE ID = " +
                  Rows().Cell(row, 0).Utf8()),
            "*** Hinweis ***||");
  EXPECT_EQ(Rows().EditRow(), row + 1);
  EXPECT_EQ(Count("Artikel"), articles);
  // A blank article is refused: no row, no article, the totals as they were.
  const std::string totals = DocTotals(), rows = Count("Docentries");
  const int blank = NewRow("  ", "1", "5", "22");
  Expect::Message({.message = String("Unter Artikel bzw. Beschreibung muß was eingegeben werden!")}).Answer(1);
  Commit(blank);
  EXPECT_EQ(Expect::PendingDialogs(), 0);
  EXPECT_EQ(Count("Artikel"), articles);
  EXPECT_EQ(Count("Docentries"), rows);
  EXPECT_EQ(DocTotals(), totals);
  EXPECT_EQ(Rows().EditRow(), blank);
  EXPECT_EQ(Rows().EditColumn(), 3);
  EXPECT_EQ(Rows().ListCount(), blank + 1);
}

// A changed row committed while another program holds the database: after
// "Datenbank belegt" nothing is stored and the row stays as typed, edited in
// its VAT cell; once the other program lets go, the next Return commits it,
// and the stock moves by the change once. The same for a text row, from its
// article cell.
TEST_F(Keys, AfterDatenbankBelegtTheNextReturnCommitsTheRowOnce) {
  int row = -1;
  String rowID;
  ASSERT_NO_FATAL_FAILURE(StoredScrewRow(row, rowID));
  const std::string totals = DocTotals();

  fw::SQLiteDatabase other{String(dbPath_)};
  ASSERT_TRUE(other.Connect());
  ASSERT_TRUE(other.BeginTransaction());
  ASSERT_TRUE(other.SQLExecute("UPDATE Firma SET Firma = Firma"));
  // 20 -> 25 typed into the quantity, Return through to the VAT cell.
  ASSERT_NO_FATAL_FAILURE(TypeQuantityUpToTheVatCell(row, "25"));
  Expect::Message({.title = String("Datenbank belegt")}).Answer(1);
  Sim::Key(Rows(), "\r");
  fw::testing::ProcessEvents();
  EXPECT_EQ(Expect::PendingDialogs(), 0);
  EXPECT_EQ(Shell("SELECT Menge FROM Docentries WHERE ID = " + rowID.Utf8()), "20,00");
  EXPECT_EQ(Article("Schraube", "Lager"), "310");
  EXPECT_EQ(DocTotals(), totals);
  EXPECT_FALSE(ZOVShared::DataDB->InTransaction());
  EXPECT_EQ(Rows().Cell(row, 0), rowID);
  EXPECT_EQ(Rows().Cell(row, 4), "25,00");
  EXPECT_EQ(Rows().EditRow(), row);
  EXPECT_EQ(Rows().EditColumn(), 7);

  ASSERT_TRUE(other.Rollback());
  Sim::Key(Rows(), "\r");
  fw::testing::ProcessEvents();
  EXPECT_EQ(Shell("SELECT Menge FROM Docentries WHERE ID = " + rowID.Utf8()), "25,00");
  EXPECT_EQ(Article("Schraube", "Lager"), "305");
  EXPECT_EQ(Rows().EditRow(), row + 1);
  EXPECT_EQ(Rows().EditColumn(), 3);
  // Committed again unchanged: booked no second time.
  Commit(row);
  EXPECT_EQ(Article("Schraube", "Lager"), "305");

  // A text row, committed from its article cell.
  const std::string rows = DocRows();
  View().AddListrow();
  const int text = Rows().LastIndex();
  ASSERT_TRUE(other.BeginTransaction());
  ASSERT_TRUE(other.SQLExecute("UPDATE Firma SET Firma = Firma"));
  Rows().EditCell(text, 3);
  Sim::Type(Rows(), "*** Hinweis");
  Expect::Message({.title = String("Datenbank belegt")}).Answer(1);
  Sim::Key(Rows(), "\r");
  fw::testing::ProcessEvents();
  EXPECT_EQ(Expect::PendingDialogs(), 0);
  EXPECT_EQ(DocRows(), rows);
  EXPECT_EQ(Rows().EditRow(), text);
  EXPECT_EQ(Rows().EditColumn(), 3);
  ASSERT_TRUE(other.Rollback());
  Sim::Key(Rows(), "\r");
  fw::testing::ProcessEvents();
  EXPECT_EQ(Shell("SELECT count(*) FROM Docentries WHERE Artikel = '*** Hinweis ***'"), "1");
  EXPECT_EQ(Rows().EditRow(), text + 1);
  for (const auto& m : fw::testing::Recorded::Messages())
    EXPECT_EQ(m.message.Utf8().find("Database Error"), std::string::npos) << m.message.Utf8();
}

// A row's commit whose transaction cannot begin writes nothing, even when
// the other program lets go at once after: it holds the database through
// the wait of our BEGIN, which gives up, and lets go the moment our
// connection waits for it again (so a write after the failed BEGIN would
// get through). One "Datenbank belegt", nothing stored, the row still
// edited in its VAT cell; the next Return stores it, its stock booked once.
TEST_F(Keys, ARowWhoseTransactionCannotBeginIsStoredOnlyByTheNextReturn) {
  int row = -1;
  String rowID;
  ASSERT_NO_FATAL_FAILURE(StoredScrewRow(row, rowID));
  const std::string totals = DocTotals(), rows = DocRows();

  fw::SQLiteDatabase other{String(dbPath_)};
  ASSERT_TRUE(other.Connect());
  int waits = 0;
  ZOVShared::DataDB->SetBusyWaitObserver([&] {
    if (++waits > 1 && other.InTransaction()) other.Rollback();
  });
  ASSERT_TRUE(other.BeginTransaction());
  ASSERT_TRUE(other.SQLExecute("UPDATE Firma SET Firma = Firma"));
  ASSERT_NO_FATAL_FAILURE(TypeQuantityUpToTheVatCell(row, "25"));
  ASSERT_EQ(waits, 0);
  Expect::Message({.title = String("Datenbank belegt")}).Answer(1);
  Sim::Key(Rows(), "\r");
  fw::testing::ProcessEvents();
  EXPECT_EQ(Expect::PendingDialogs(), 0);
  EXPECT_EQ(waits, 1);  // our BEGIN's, and no write after it
  int busy = 0;
  for (const auto& m : fw::testing::Recorded::Messages()) busy += m.title == String("Datenbank belegt");
  EXPECT_EQ(busy, 1);
  EXPECT_EQ(Shell("SELECT Menge FROM Docentries WHERE ID = " + rowID.Utf8()), "20,00");
  EXPECT_EQ(Article("Schraube", "Lager"), "310");
  EXPECT_EQ(DocTotals(), totals);
  EXPECT_EQ(DocRows(), rows);
  EXPECT_FALSE(ZOVShared::DataDB->InTransaction());
  EXPECT_EQ(Rows().Cell(row, 0), rowID);
  EXPECT_EQ(Rows().Cell(row, 4), "25,00");
  EXPECT_EQ(Rows().EditRow(), row);
  EXPECT_EQ(Rows().EditColumn(), 7);

  if (other.InTransaction()) {
    ASSERT_TRUE(other.Rollback());
  }
  Sim::Key(Rows(), "\r");
  fw::testing::ProcessEvents();
  EXPECT_EQ(Shell("SELECT Menge FROM Docentries WHERE ID = " + rowID.Utf8()), "25,00");
  EXPECT_EQ(Article("Schraube", "Lager"), "305");
  EXPECT_EQ(DocRows(), rows);
  EXPECT_EQ(Rows().EditRow(), row + 1);
  // Committed again unchanged: booked no second time.
  Commit(row);
  EXPECT_EQ(Article("Schraube", "Lager"), "305");
  ZOVShared::DataDB->SetBusyWaitObserver(nullptr);
}

// A changed row left while another program holds the database (a click on
// another row, the focus gone to another control): one "Datenbank belegt"
// per leaving, nothing stored, and the row stays as typed and still to be
// stored, so that its next commit once the database is free (the row the
// click opened left for another, the document left for another one or a
// section, a key typed into another row) stores it, its stock booked once.
TEST_F(Keys, ARowLeftWhileTheDatabaseIsHeldIsStoredByItsNextCommit) {
  int row = -1;
  String rowID;
  ASSERT_NO_FATAL_FAILURE(StoredScrewRow(row, rowID));
  fw::SQLiteDatabase other{String(dbPath_)};
  ASSERT_TRUE(other.Connect());
  struct Case {
    const char* name;
    const char* typed;
    std::function<void()> leave, next;
    const char *stored, *stock;
  };
  const Case cases[] = {
      {"a click on another row, then a click on a third", "25", [&] { ClickCell(0, 4); },
       [&] { ClickCell(1, 4); }, "25,00", "305"},
      {"the focus elsewhere, then the document left", "30", [&] { Rows().CommitEdit(); },
       [&] { View().ShowDoc(); }, "30,00", "300"},
      {"a click on another row, then a key typed there", "35", [&] { ClickCell(0, 4); },
       [&] { Sim::Type(Rows(), "7"); }, "35,00", "295"},
      {"the focus elsewhere, then another section chosen", "40", [&] { Rows().CommitEdit(); },
       [&] { EXPECT_TRUE(View().LeaveChangedPage()); }, "40,00", "290"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    const std::string stored = Shell("SELECT Menge FROM Docentries WHERE ID = " + rowID.Utf8());
    const std::string stock = Article("Schraube", "Lager"), totals = DocTotals();
    ASSERT_TRUE(other.BeginTransaction());
    ASSERT_TRUE(other.SQLExecute("UPDATE Firma SET Firma = Firma"));
    Rows().EditCell(row, 4);
    Rows().SelectEditText(0, 99);
    Sim::Type(Rows(), k.typed);
    Expect::Message({.title = String("Datenbank belegt")}).Answer(1);
    k.leave();
    fw::testing::ProcessEvents();
    EXPECT_EQ(Expect::PendingDialogs(), 0);
    EXPECT_EQ(Shell("SELECT Menge FROM Docentries WHERE ID = " + rowID.Utf8()), stored);
    EXPECT_EQ(Article("Schraube", "Lager"), stock);
    EXPECT_EQ(DocTotals(), totals);
    EXPECT_FALSE(ZOVShared::DataDB->InTransaction());
    EXPECT_EQ(Rows().Cell(row, 4).Utf8(), std::string(k.typed) + ",00");

    ASSERT_TRUE(other.Rollback());
    k.next();
    fw::testing::ProcessEvents();
    EXPECT_EQ(Shell("SELECT Menge FROM Docentries WHERE ID = " + rowID.Utf8()), k.stored);
    EXPECT_EQ(Article("Schraube", "Lager"), k.stock);
    EXPECT_NE(DocTotals(), totals);
    Rows().CancelEdit();
    View().ShowDoc();
    EXPECT_EQ(Rows().Cell(row, 4).Utf8(), k.stored);
  }
  // Committed again unchanged: booked no second time.
  Commit(row);
  EXPECT_EQ(Article("Schraube", "Lager"), "290");
  for (const auto& m : fw::testing::Recorded::Messages())
    EXPECT_EQ(m.message.Utf8().find("Database Error"), std::string::npos) << m.message.Utf8();
}

TEST_F(Keys, AFailedArticleWriteTakesTheRowBackToo) {
  ASSERT_EQ(Shell("CREATE TRIGGER refuse BEFORE INSERT ON Artikel BEGIN SELECT RAISE(ABORT, 'refused'); END;"), "");
  const std::string totals = DocTotals(), rows = Count("Docentries");
  const int row = NewRow("Neu", "1", "5", "22");
  Expect::Message({.title = String("Fehler")}).Answer(1);
  Commit(row);
  EXPECT_EQ(Expect::PendingDialogs(), 0);
  EXPECT_EQ(Count("Docentries"), rows);
  EXPECT_EQ(DocTotals(), totals);
  EXPECT_EQ(Rows().Cell(row, 0), "");
  EXPECT_EQ(Rows().Cell(row, 2), "");
}

TEST_F(Keys, AFailedTotalsWriteTakesRowAndArticleBack) {
  ASSERT_EQ(Shell("CREATE TRIGGER refuse BEFORE UPDATE ON Docs BEGIN SELECT RAISE(ABORT, 'refused'); END;"), "");
  const std::string rows = Count("Docentries"), articles = Count("Artikel");
  const int row = NewRow("Neu", "1", "5", "22");
  Expect::Message({.title = String("Fehler")}).Answer(1);
  Commit(row);
  EXPECT_EQ(Expect::PendingDialogs(), 0);
  EXPECT_EQ(Count("Docentries"), rows);
  EXPECT_EQ(Count("Artikel"), articles);
  EXPECT_EQ(Rows().Cell(row, 0), "");
  EXPECT_EQ(Rows().ListCount(), row + 1);
}

TEST_F(Keys, APriceNoteOnlyForAChangedPrice) {
  for (int kommas : {2, 3}) {
    ZOVShared::Kommas = kommas;
    ASSERT_EQ(Shell("UPDATE Artikel SET Preis = '2,50', Bemerkung = 'alt' WHERE Artikel = 'Schraube'"), "");
    const int row = NewRow("Schraube", "1", "2,5", "22");
    Commit(row);
    EXPECT_EQ(Article("Schraube", "Bemerkung"), "alt") << kommas;
    Rows().SetCell(row, 5, "3");
    Commit(row);
    EXPECT_EQ(Article("Schraube", "Bemerkung"), "alt\n" + View().GetDatum().Utf8() + " - 3,000 Preisänderung");
    EXPECT_EQ(Article("Schraube", "Preis"), kommas == 2 ? "3,00" : "3,000");
  }
}

// An article is used at the price it is stored with, whatever decimals the
// row shows, and that stored price changes only when the user changes the
// row's price: 3,333 in a row of two decimals bills 7 pieces with 23,33 and
// stays 3,333, also when a stored row of it is committed again.
TEST_F(Keys, UsingAnArticleKeepsItsStoredPrice) {
  ZOVShared::Kommas = 2;
  ASSERT_EQ(Shell("INSERT INTO Artikel (Artikel, Preis, Preismit, Mwst, Lager, NoLager, Bemerkung) "
                  "VALUES ('Feder', '3,333', '4,066', '22', '50', 0, 'alt')"),
            "");
  const std::string kept = "3,333|4,066|22|alt";
  const char* const stored = "Preis || '|' || Preismit || '|' || Mwst || '|' || Bemerkung";
  View().AddListrow();
  const int row = Rows().LastIndex();
  Sim::Type(Rows(), "Feder");
  Sim::Key(Rows(), "\r");  // the article taken over: on to the quantity
  EXPECT_EQ(Rows().Cell(row, 5), "3,33");
  Sim::Type(Rows(), "7");
  for (int cell = 4; cell <= 7; ++cell) Sim::Key(Rows(), "\r");  // quantity, price, discount, VAT: the commit
  fw::testing::ProcessEvents();
  const String rowID = Rows().Cell(row, 0);
  ASSERT_FALSE(rowID.IsEmpty());
  EXPECT_EQ(Rows().Cell(row, 8), "23,33");
  EXPECT_EQ(Shell("SELECT Gesamt FROM Docentries WHERE ID = " + rowID.Utf8()), "23,33");
  EXPECT_EQ(Article("Feder", stored), kept);
  EXPECT_EQ(Article("Feder", "Lager"), "43");

  // The stored row shown again and committed again: the article keeps its price.
  ShowDocument("Rechnung", id_);
  int again = -1;
  for (int r = 0; r < Rows().ListCount(); ++r)
    if (Rows().Cell(r, 0) == rowID) again = r;
  ASSERT_GE(again, 0);
  Commit(again);
  EXPECT_EQ(Article("Feder", stored), kept);

  // Another rate at the same price: the net price stays, the gross follows.
  Rows().SetCell(again, 7, "10");
  Commit(again);
  EXPECT_EQ(Article("Feder", stored), "3,333|3,67|10|alt");
  // A price the user typed is the article's new price, with its note.
  Rows().SetCell(again, 5, "3,5");
  Rows().SetCell(again, 7, "22");
  Commit(again);
  EXPECT_EQ(Article("Feder", "Preis || '|' || Preismit || '|' || Mwst"), "3,50|4,27|22");
  EXPECT_EQ(Article("Feder", "Bemerkung"), "alt\n" + View().GetDatum().Utf8() + " - 3,500 Preisänderung");
}

// The article list of a row shows prices as amounts: an article a commit
// made and articles whose stored prices carry more decimals.
TEST_F(Keys, TheArticleListShowsPricesAsAmounts) {
  Autocompletebox& box = View().Autolistbox();
  fw::Listbox& options = box.optionList();
  auto shown = [&](const char* name) {
    box.Filter(name);
    if (options.ListCount() != 1) return std::string("<") + std::to_string(options.ListCount()) + " rows>";
    return (options.Cell(0, 1) + "|" + options.Cell(0, 2) + "|" + options.Cell(0, 3)).Utf8();
  };
  Commit(NewRow("Gitter", "1", "12,2", "22"));
  EXPECT_EQ(shown("Gitter"), "12,20|14,88|22");
  ASSERT_EQ(Shell("INSERT INTO Artikel (Artikel, Preis, Preismit, Mwst) VALUES "
                  "('Rohr', '99,99', '121,9878', '22'), ('Niete', '0,125', '0,1525', '22')"),
            "");
  box.LoadAutocomplete();
  EXPECT_EQ(shown("Rohr"), "99,99|121,99|22");
  EXPECT_EQ(shown("Niete"), "0,13|0,15|22");
}

TEST_F(Keys, AFourthRateStoresNothingAndStaysInTheRow) {
  Commit(NewRow("A", "1", "10", "10"));
  Commit(NewRow("B", "1", "10", "4"));
  const std::string totals = DocTotals(), rows = Count("Docentries"), articles = Count("Artikel");
  const int row = NewRow("C", "1", "10", "5");
  Expect::Message({.message = String("Achtung!! Zuviele MwSt Sätze! Berechnung wird abgebrochen!")}).Answer(1);
  Commit(row);
  EXPECT_EQ(Expect::PendingDialogs(), 0);
  EXPECT_EQ(Count("Docentries"), rows);
  EXPECT_EQ(Count("Artikel"), articles);
  EXPECT_EQ(DocTotals(), totals);
  EXPECT_EQ(Rows().EditRow(), row);
  EXPECT_EQ(Rows().EditColumn(), 7);
  // One of the three rates goes.
  Rows().CommitEdit();
  Rows().SetCell(row, 7, "22");
  Commit(row);
  EXPECT_FALSE(Rows().Cell(row, 0).IsEmpty());
}

struct MinusCase {
  const char* name;
  bool withVat;
  const char* price;
  const char* answer;  // the VAT question's answer, nullptr: not asked
  const char* cells;   // price|rate after the commit
};

const MinusCase kMinus[] = {
    {"MinusTakesVatOut", false, "12,2", nullptr, "10,00|22"},
    {"QuestionYes", true, "12,2", "Ja", "10,00|22"},
    {"QuestionNoStillNoMinus", true, "12,2", "Nein", "12,20|22"},
    {"PriceZero", false, "", nullptr, "0,00|22"},
};

class Minus : public Keys, public ::testing::WithParamInterface<MinusCase> {};

TEST_P(Minus, TheRateIsNeverNegative) {
  const MinusCase& k = GetParam();
  View().WhitIVA = k.withVat;
  View().HasInsertPrice = true;
  const int row = NewRow("Mutter", "1", k.price, "-22");
  if (k.answer) Expect::Message({.title = String("Berechnung der MwSt.")}).Answer(String(k.answer));
  Commit(row);
  EXPECT_EQ(Expect::PendingDialogs(), 0);
  EXPECT_EQ((Rows().Cell(row, 5) + "|" + Rows().Cell(row, 7)).Utf8(), k.cells);
  EXPECT_EQ(Shell("SELECT Iva FROM Docentries WHERE ID = " + Rows().Cell(row, 0).Utf8()), "22");
  EXPECT_EQ(Article("Mutter", "Mwst"), "22");
  EXPECT_EQ(View().HasInsertPrice, !(k.answer && std::string(k.answer) == "Ja"));
}

INSTANTIATE_TEST_SUITE_P(Rates, Minus, ::testing::ValuesIn(kMinus), [](const auto& info) { return info.param.name; });

TEST_F(Keys, ArrowsTabAndEscape) {
  const int last = Rows().LastIndex();
  Rows().EditCell(last, 4);
  Sim::Key(Rows(), "\t");
  EXPECT_EQ(Rows().EditColumn(), 4);
  Sim::Key(Rows(), fw::Chr(31));  // Down from the last row: one new row, not stored
  EXPECT_EQ(Rows().ListCount(), last + 2);
  EXPECT_EQ(Rows().EditRow(), last + 1);
  EXPECT_EQ(Rows().EditColumn(), 4);
  Sim::Key(Rows(), fw::Chr(30));
  EXPECT_EQ(Rows().EditRow(), last);
  Rows().EditCell(0, 3);
  Sim::Key(Rows(), fw::Chr(28));  // Left in the article cell
  Sim::Key(Rows(), fw::Chr(30));  // Up in row 0
  EXPECT_EQ(Rows().EditRow(), 0);
  EXPECT_EQ(Rows().EditColumn(), 3);
  // In the article cell the autocompletion is on: Escape ends it, keeping
  // the rows; a second Escape shows the stored rows again.
  Autocompletebox& box = View().Autolistbox();
  EXPECT_TRUE(box.Listautocomplete);
  EXPECT_TRUE(box.Visible());
  Sim::Key(Rows(), fw::Chr(27));
  EXPECT_FALSE(box.Listautocomplete);
  EXPECT_FALSE(box.Visible());
  EXPECT_EQ(Rows().ListCount(), last + 2);
  Rows().EditCell(0, 3);
  Sim::Key(Rows(), fw::Chr(27));
  EXPECT_EQ(Rows().ListCount(), last + 1);
}

}  // namespace
