// Shared set-up of the delivery-notes-to-invoice tests: the view in the
// section "--> Rechnung" on a real database with three clients only (terms
// of 30, 0 and none) and delivery notes typed in with the sqlite3 shell;
// the page's month and year chosen. Under de_DE.
#pragma once

#include <string>

#include "documents_view_fixture.h"
#include "fw/Locale.h"
#include "fw/PopupMenu.h"

namespace doctest {

class DeliveryTest : public ViewTest {
 protected:
  void BeforeOpen() override { ASSERT_TRUE(fw::Locale::Override("de_DE.UTF-8")); }
  void SetUp() override {
    ViewTest::SetUp();
    ASSERT_EQ(Shell("DELETE FROM Clients;"
                    "INSERT INTO Clients (ID, Name, Firma, Adresse, MwStNummer, Steuernummer, Zahlungsbedingungen) "
                    "VALUES (9101, 'Alpen Bau', 'Alpen Bau KG', 'Weg 1', 'IT01', 'ST01', '30'),"
                    "(9102, 'Berg Holz', '', 'Weg 2', 'IT02', '', '0'), (9103, 'Conti Max', '', 'Weg 3', '', '', '');"
                    "UPDATE Nr SET Nummer = '41' WHERE Doc = 'Rechnung';"),
              "");
    Recount();
    View().SelTyp = "--> Rechnung";
  }
  void TearDown() override {
    fw::Locale::Reset();
    ViewTest::TearDown();
  }

  // The page's month (1 to 12, 0 none) and year ("" none).
  void ChooseMonth(int month, const char* year) {
    Get<fw::PopupMenu>("cboMonat").SetListIndex(month - 1);
    fw::PopupMenu& years = Get<fw::PopupMenu>("cboJahr");
    int at = -1;
    for (int i = 0; i < years.ListCount(); ++i)
      if (years.List(i) == String(year)) at = i;
    if (at < 0 && *year) {
      years.AddRow(year);
      at = years.ListCount() - 1;
    }
    years.SetListIndex(at);
  }
  // A delivery note of 2026 and its rows (article, quantity; the other
  // values follow from them).
  void Note(int id, int client, const char* month, const char* forInvoice, const char* total,
            std::initializer_list<const char*> articles = {}, const char* year = "2026",
            const char* type = "Lieferschein") {
    const std::string i = std::to_string(id), c = std::to_string(client);
    std::string sql = "INSERT INTO Docs (ID, Nummer, KundeID, Datum, Doctyp, jahr, monat, forinvoice, totale) VALUES (" +
                      i + ", '" + std::to_string(id - 5000) + "', '" + c + "', '0" + std::to_string(id % 9 + 1) +
                      ".03." + year + "', '" + type + "', '" + year + "', '" + month + "', '" + forInvoice + "', '" +
                      total + "');";
    int n = 0;
    for (const char* a : articles) {
      ++n;
      sql += "INSERT INTO Docentries (RefID, KundeID, ArtikelID, Artikel, Menge, Einzelpreis, Iva, Gesamt, "
             "Gesamtinkl, Preisinkl, Datum, DDTFahrzeug) VALUES ('" +
             i + "', '" + c + "', '" + std::to_string(100 + n) + "', '" + a + "', '" + std::to_string(n) +
             ",00', '1,00', '22', '" + std::to_string(n) + ",00', '" + std::to_string(n) + ",220', '1,22', '" +
             "01.03.2026', 'BZ 1');";
    }
    ASSERT_EQ(Shell(sql), "");
  }
  // Lists the clients with `client` chosen, then March 2026 on the page
  // (each choice lists the client's notes again).
  void Choose(int client) {
    View().LoadDoks(String(std::to_string(client)), false, {});
    ChooseMonth(3, "2026");
  }
  fw::Listbox& Notes() const { return Get<fw::Listbox>("ListDDT"); }
  std::string Listed() const {
    std::string out;
    for (int i = 0; i < Notes().ListCount(); ++i) out += (i ? "," : "") + Notes().Cell(i, 0).Utf8();
    return out;
  }
  // What NewDocs and NewRows count from.
  void Recount() {
    docs_ = Shell("SELECT count(*) FROM Docs");
    rows_ = Shell("SELECT count(*) FROM Docentries");
  }
  std::string NewDocs() const { return Shell("SELECT count(*) - " + docs_ + " FROM Docs"); }
  std::string NewRows() const { return Shell("SELECT count(*) - " + rows_ + " FROM Docentries"); }
  std::string Number() const { return Shell("SELECT Nummer FROM Nr WHERE Doc = 'Rechnung'"); }

  std::string docs_, rows_;
};

}  // namespace doctest
