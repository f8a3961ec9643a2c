// Creating documents and the record commands New, Save and Delete per view:
// documents, clients, articles and user tables (and the express page).
//
// A new document is numbered and inserted in one transaction
// (InsertNumberedDocument); its client is read first, so a client that
// cannot be read creates nothing and uses up no number. A saved new client
// or article keeps the ID the save returned, and its row is selected, so the
// next Save updates it. Every delete and a new user table run in one
// transaction: on failure nothing is changed, the error is shown and no
// "gelöscht" message follows. User-table names are checked and quoted.
#include <exception>

#include "common/DateTexts.h"
#include "controls/ActionBar.h"
#include "data/DatabaseRoutines.h"
#include "data/DatabaseSchema.h"
#include "data/DocumentTexts.h"
#include "data/FormBinding.h"
#include "documents/DocumentHost.h"
#include "documents/Dokucontrol.h"
#include "fw/ComboBox.h"
#include "fw/DatabaseField.h"
#include "fw/DatabaseRecord.h"
#include "fw/Date.h"
#include "fw/Label.h"
#include "fw/Listbox.h"
#include "fw/MessageDialog.h"
#include "fw/PagePanel.h"
#include "fw/RecordSet.h"
#include "fw/SQLiteDatabase.h"
#include "fw/System.h"
#include "fw/Text.h"
#include "fw/TextArea.h"
#include "fw/TextField.h"
#include "fw/Transaction.h"
#include "fw/Window.h"
#include "runtime/MessageBox.h"
#include "runtime/ZOVShared.h"
#include "windows/Inputwindow.h"

namespace {

bool Is(const fw::String& a, const char* b) { return a == fw::String(b); }

fw::String Digits(int n, int width) {
  fw::String s = fw::Str(static_cast<std::int32_t>(n));
  while (static_cast<int>(fw::Len(s)) < width) s = "0" + s;
  return s;
}

// A user table's name as a quoted identifier.
fw::String Quoted(const fw::String& name) { return "\"" + fw::ReplaceAllExact(name, "\"", "\"\"") + "\""; }

// Runs the statements in one transaction. False (error shown, rolled back)
// when one fails or the commit does.
bool InOneTransaction(const std::vector<std::pair<fw::String, std::vector<fw::Variant>>>& statements) {
  if (!ZOVShared::DataDB) return false;
  fw::SQLiteDatabase& db = *ZOVShared::DataDB;
  bool ok = true;
  {
    fw::Transaction t(db);
    ok = t.Active();
    for (size_t i = 0; ok && i < statements.size(); ++i)
      ok = db.SQLExecute(statements[i].first, statements[i].second) && !db.Error();
    ok = ok && t.Commit();
  }
  if (!ok) ZOVShared::DisplaydatabaseError(false);
  return ok;
}

// True when a row of the statement exists; a failing query counts as one
// (nothing may be deleted on a doubt), reported.
bool Exists(const fw::String& sql, const fw::String& value) {
  fw::SQLiteDatabase& db = *ZOVShared::DataDB;
  fw::Ref<fw::RecordSet> rs = db.SQLSelect(sql, value);
  if (!rs || db.Error()) {
    ZOVShared::DisplaydatabaseError(true);
    return true;
  }
  return !rs->EOF();
}

}  // namespace

bool Dokucontrol::IsReservedTableName(const fw::String& name) {
  for (const fw::String& t : Inputwindow::ProgramTables())
    if (t == fw::Trim(name)) return true;
  return false;
}

// ---- creating documents ------------------------------------------------------------------

void Dokucontrol::CreateDocument() {
  DocumentHost* host = Host();
  if (host && host->Jahr() != fw::Date().Year()) {
    ShowWarningBox("Arbeitsjahr nicht aktuell!",
                   "Sie verwenden nicht das aktuelle Arbeitsjahr, ein erstellltes aktuelles Dokument ist so nicht "
                   "sofort nach dem Erstellen sichtbar, sie müssen zuvor das Arbeitsjahr umstellen!",
                   "", nullptr);
  }
  if (Is(SelTyp, "Alle")) SelTyp = "Rechnung";
  bool found = false;
  fw::ComboBox& types = cboTyp();
  for (int i = 0; i < types.ListCount() && !found; ++i) found = types.List(i) == SelTyp;
  if (!found) {
    ShowWarningBox("Achtung!", "Bitte einen Dokumenttyp wählen! (Rechnung, Lieferschein usw.", "", nullptr);
    return;
  }
  if (host) host->ShowNewDocumentDialog(SelTyp);
}

void Dokucontrol::NewDocument(const fw::String& clientID, const fw::String& clientText, bool carrier, bool newDoc,
                              std::int32_t number, const fw::Ref<fw::Date>& date, const fw::String& type) {
  if (!newDoc) {
    if (carrier) {
      txtfraechter().SetText(clientText);
    } else {
      // Another client (or the client's text changed since) is a change of
      // the document's, kept until the header is saved, asked about when
      // the document is left without it.
      const fw::String document = fw::Trim(RechnungsID().Text());
      const bool unsaved = (!changedClient_.document.IsEmpty() && changedClient_.document == document) ||
                           !txtNome().Text().Exact(clientText) || fw::Trim(txtKundenID().Text()) != fw::Trim(clientID);
      txtNome().SetText(clientText);
      txtKundenID().SetText(clientID);
      Invoiceheader().Invalidate(true);  // the header shows the client now
      // The document is made out to this client now: it prints the client's
      // numbers, stored with the header.
      changedClient_ = {};
      if (ZOVShared::DataDB) {
        fw::Ref<fw::RecordSet> client =
            ZOVShared::DataDB->SQLSelect("SELECT * FROM Clients WHERE ID = ?", fw::Trim(clientID));
        if (client && !ZOVShared::DataDB->Error() && !client->EOF()) {
          auto text = [&](const char* column) {
            fw::Ref<fw::DatabaseField> f = client->Field(column);
            return f ? f->StringValue() : fw::String();
          };
          changedClient_ = {fw::Trim(clientID), text("MwStNummer"), text("Steuernummer"), {}};
        }
      }
      if (unsaved && !document.IsEmpty() && document != fw::String("0")) changedClient_.document = document;
    }
    return;
  }
  changedClient_ = {};
  CurrentID = "";
  CurrentTyp = "";
  RechnungsID().SetText("");
  ListRechnungsdetail().DeleteAllRows();
  ClearForm("01", *this);
  txtNome().SetText(clientText);
  txtKundenID().SetText(clientID);
  Bearbeitereport();
  if (!ZOVShared::DataDB) return;
  fw::SQLiteDatabase& db = *ZOVShared::DataDB;

  const fw::Ref<fw::Date> day = date ? date : fw::New<fw::Date>();
  const bool typed = !fw::Trim(type).IsEmpty();
  const fw::String docType = typed ? type : SelTyp;

  // The client first: one that cannot be read creates nothing.
  fw::String vatNumber, taxNumber, terms;
  try {
    fw::Ref<fw::RecordSet> client = db.SQLSelect("SELECT * FROM Clients WHERE ID = ?", fw::Trim(clientID));
    if (!client || db.Error() || client->EOF()) {
      if (db.Error()) ZOVShared::DisplaydatabaseError(true);
      fw::MsgBox("Fehler bei lesen der Kundendaten!");
      return;
    }
    auto text = [&](const char* column) {
      fw::Ref<fw::DatabaseField> f = client->Field(column);
      return f ? f->StringValue() : fw::String();
    };
    vatNumber = text("MwStNummer");
    taxNumber = text("Steuernummer");
    terms = text("Zahlungsbedingungen");
    client->Close();
  } catch (const std::exception&) {
    fw::MsgBox("Fehler bei lesen der Kundendaten!");
    return;
  }

  const fw::String dateText = DateToText(day);
  auto fill = [&](const NumberedDocument& doc, fw::DatabaseRecord& row) -> bool {
    row.SetColumn("Nummer", DocumentNumberText(docType, doc.number, day->Year()));
    row.SetColumn("Doctyp", docType);
    row.SetColumn("KundeID", clientID);
    row.SetColumn("Kunde", clientText);
    row.SetColumn("Datum", dateText);
    row.SetColumn("PIVA", vatNumber);
    row.SetColumn("STRNummer", taxNumber);
    if (!Is(docType, "Lieferschein")) {
      const auto days = static_cast<std::int32_t>(fw::Val(terms));
      row.SetColumn("Faellig", days != 0 ? AddDays(day, days) : fw::String());
    }
    row.SetColumn("jahr", Digits(day->Year(), 4));
    row.SetColumn("monat", Digits(day->Month(), 2));
    row.SetBooleanColumn("Bezahlt", false);
    fw::Date now;
    row.SetColumn("Erfasst", now.ShortDate() + " " + now.LongTime());
    fw::String closing = doc.closing;
    if (closing.IsEmpty()) {
      fw::String firm, letterhead, bank;
      CompanyLetterheadForDocument(firm, letterhead, bank);
      closing = bank;
    }
    row.SetColumn("Fustext", closing);
    row.SetColumn("Anschreiben", doc.opening);
    return true;
  };

  std::int64_t recordID = 0;
  try {
    if (typed) {
      // Number, row and the number stored: one transaction.
      const NumberedDocument doc = InsertNumberedDocument(type, number, fill);
      if (doc.number == 0) return;
      recordID = doc.recordID;
      DocumentHost* host = Host();
      if (host) host->LoadSource(type);
      cboTyp().DeleteAllRows();
      LoadDocTypePopup(cboTyp());
      if (host) host->SelectSection(type);
      DokListe().Refresh();
      SelTyp = type;
    } else {
      // No type: filed under the current section with the number as given.
      NumberedDocument doc;
      doc.number = number;
      fw::DatabaseRecord row;
      fill(doc, row);
      db.InsertRecord("Docs", row);
      if (!CheckDBError()) return;
      recordID = db.LastRowID();
    }
    LoadDoks(fw::Str(recordID), false, {});
    cboTyp().SetText(SelTyp);
    AddListrow();
  } catch (const std::exception&) {
    fw::MsgBox("Fehler beim Eintragen der Rechnung!");
  }
}

// ---- New ----------------------------------------------------------------------------------

void Dokucontrol::NewButton() {
  if (!LeaveChangedPage()) return;
  Doklistdeselect();
  if (Is(SelTyp, "Tabellen")) {
    // A refused or failed name ends here, before the toolbar is recomputed.
    const fw::String name = Inputwindow::AskTableName();
    if (name.IsEmpty() || !CreateUserTable(name)) return;
    LoadDoks("", false, {});
  } else if (Is(SelTyp, "Kunden - Personen") || Is(SelTyp, "Artikel und Leistungen")) {
    const bool clients = Is(SelTyp, "Kunden - Personen");
    Bearbeitereport();
    ViewPanel().SetEnabled(true);
    ClearForm(clients ? "03" : "02", *this);
    if (clients) ShowFirstChoices();
    WatchPage(clients ? "03" : "02");  // what is typed into the new record counts as a change
    Get<fw::TextField>(clients ? "txtName" : "txtArtikel").SetFocus();
  } else if (Is(SelTyp, "Expresslieferschein")) {
    FindControl("dSearch")->SetFocus();
  } else {
    Bearbeitereport();
    CreateDocument();
  }
  Setheader(true);
}

// ---- Save ---------------------------------------------------------------------------------

bool Dokucontrol::SaveRecordPage() {
  const bool clients = Is(SelTyp, "Kunden - Personen");
  if (!clients && !Is(SelTyp, "Artikel und Leistungen")) return false;
  fw::Label& idLabel = Get<fw::Label>(clients ? "KundenID" : "ArtikelID");
  if (clients) {
    if (Get<fw::TextField>("txtName").Text().IsEmpty()) {
      ShowErrorBox("Fehler!", fw::String("Ein Name muß eingegeben werden!") + fw::EndOfLine +
                                  "Speichern so nicht möglich!",
                   nullptr);
      return false;
    }
  } else {
    ArticleGrossFollows();  // never a gross price that does not fit net price and rate
    const bool isNew = fw::Trim(idLabel.Text()).IsEmpty();
    if (Checkifexist(Get<fw::TextField>("txtArtikel").Text(), "Artikel", "Artikel", isNew, true)) return false;
  }
  const char* group = clients ? "03" : "02";
  const fw::String id = AutoSaveForm(group, clients ? "Clients" : "Artikel", idLabel.Text(), *this);
  if (id.IsEmpty()) return false;
  idLabel.SetText(id);
  WatchPage(group);  // what is stored now is the page's state
  return true;
}

void Dokucontrol::WatchPage(const char* group) {
  watchedGroup_ = group;
  watchedValues_ = FormValues(group, *this);
}

bool Dokucontrol::WatchedPageChanged() {
  if (watchedGroup_.IsEmpty()) return false;
  // A row of the record list that is no longer the page's (a section listed
  // meanwhile) ends the watch.
  const bool clients = watchedGroup_ == fw::String("03");
  if (!Is(SelTyp, clients ? "Kunden - Personen" : "Artikel und Leistungen")) {
    StopWatchingPage();
    return false;
  }
  return !FormValues(watchedGroup_, *this).Exact(watchedValues_);
}

bool Dokucontrol::ClientChangeUnsaved() const {
  return !changedClient_.document.IsEmpty() && changedClient_.document == fw::Trim(RechnungsID().Text());
}

bool Dokucontrol::LeaveChangedPage() {
  if (!AskLeaveChangedPage()) return false;
  CommitRowBeforeLeaving();
  return true;
}

bool Dokucontrol::AskLeaveChangedPage() {
  const bool table = WatchedTableChanged();
  const bool document = !table && watchedGroup_.IsEmpty() && ClientChangeUnsaved();
  if (!table && !document && !WatchedPageChanged()) return true;
  // With the connection closed (an import replaced the database) there is
  // nothing to store the page into: the question would only lead to an
  // error and keep the program from ending.
  if (!ZOVShared::DataDB || !ZOVShared::DataDB->IsConnected()) return true;
  const bool clients = watchedGroup_ == fw::String("03");
  const char* what = table      ? "Die Tabelle wurde verändert."
                     : document ? "Das Dokument wurde verändert."
                     : clients  ? "Der Kunde wurde verändert."
                                : "Der Artikel wurde verändert.";
  const int answer = AskYesNoCancel("Änderungen speichern?", what, "Wollen Sie diese Änderungen speichern?", Window());
  if (answer == 0) return false;
  if (document) {
    // "Ja" saves the header as "Dokument speichern" does (its rows are
    // stored as they are committed).
    if (answer == 1) {
      SaveRechnungsdetail();
      if (!headerSaved_) return false;
    }
    changedClient_ = {};
    return true;
  }
  if (table) {
    // The grid stays watched as it then stands, stored ("Ja" watches what
    // it stored) or loaded again without what was typed ("Nein"): a way out
    // that stays on the table after all (a new column whose name is not
    // given) still asks about the cells typed next.
    if (answer == 1) return SaveTabelle();
    LoadTabellen(CurrentName);
    return true;
  }
  if (answer == 1 && !SaveRecordPage()) return false;
  StopWatchingPage();
  return true;
}

void Dokucontrol::SaveButton() {
  if (Is(SelTyp, "Kunden - Personen") || Is(SelTyp, "Artikel und Leistungen")) {
    // Refused or failed: the page keeps what was typed (the message said why).
    if (!SaveRecordPage()) return;
    const fw::String id = Get<fw::Label>(Is(SelTyp, "Kunden - Personen") ? "KundenID" : "ArtikelID").Text();
    LoadDoks("", false, {});
    // The saved record is the current one: a second Save updates it.
    SelectRecord(id);
    fw::Beep();
    return;
  }
  if (Is(SelTyp, "Expresslieferschein")) {
    Savenewexpress();
    fw::Beep();
    return;
  }
  if (Is(SelTyp, "Tabellen")) {
    SaveTabelle();
    fw::Beep();
    return;
  }
  if (CurrentID.IsEmpty()) return;
  ListRechnungsdetail().CommitEdit();
  SaveRechnungsdetail();
  if (!headerSaved_) return;
  LoadDoks(CurrentID, false, Is(SelTyp, "Suche") ? Suchfilter : SearchQuery());
}

bool Dokucontrol::Checkifexist(const fw::String& value, const fw::String& column, const fw::String& table,
                               bool newRecord, bool ask) {
  try {
    if (ask && fw::Trim(value).IsEmpty()) {
      ShowErrorBox("Achtung!", "Das Object " + column + " ist leer! Geben Sie eine Bezeichnung ein!", Window());
      return true;
    }
    if (!ZOVShared::DataDB) return false;
    fw::SQLiteDatabase& db = *ZOVShared::DataDB;
    fw::Ref<fw::RecordSet> rs = db.SQLSelect("SELECT " + Quoted(column) + " FROM " + Quoted(table));
    if (!rs || db.Error()) {
      ZOVShared::DisplaydatabaseError(true);
      return false;
    }
    int equal = 0;
    bool refused = false;
    for (; !rs->EOF() && !refused; rs->MoveNext()) {
      if (rs->IdxField(1)->StringValue() == value) ++equal;
      refused = equal >= (newRecord ? 1 : 2);
    }
    rs->Close();
    if (!refused) return false;
    ShowErrorBox("Achtung!", "Das Object " + value + " existiert bereits!, verwenden Sie einen andere Bezeichnung!",
                 nullptr);
    return true;
  } catch (const std::exception&) {
    ZOVShared::ShowError("Error", "Error on cboload!");
    return false;
  }
}

// ---- Delete -------------------------------------------------------------------------------

void Dokucontrol::DelButton() { DelDoc(); }

void Dokucontrol::DelDoc() {
  if (DokListe().SelCount() == 0) {
    fw::Beep();
    return;
  }
  if (!AskOkCancel("Achtung! Löschvorgang", "Wollen Sie wirklich das ausgewählte Dokument löschen?",
                   "Es wird unwiederruflich gelösch!", Window()))
    return;
  const RecordKey key = RowKey(SelID());
  const fw::String id = fw::Trim(key.id);
  if (id.IsEmpty() || !ZOVShared::DataDB) return;
  fw::SQLiteDatabase& db = *ZOVShared::DataDB;

  if (Is(SelTyp, "Tabellen")) {
    // Only a table that Tabellen lists under the row's ID, never a program table.
    fw::Ref<fw::RecordSet> rs = db.SQLSelect("SELECT Name FROM Tabellen WHERE ID = ?", id);
    if (!rs || db.Error()) {
      ZOVShared::DisplaydatabaseError(true);
      return;
    }
    if (rs->EOF()) {
      fw::Beep();
      return;
    }
    const fw::String name = rs->IdxField(1)->StringValue();
    if (IsReservedTableName(name) || IsReservedTableName(CurrentName)) return;
    if (!AskOkCancel("Achtung! Löschvorgang", "Wollen Sie wirklich die ausgewählte Tabelle löschen?",
                     "Es wird unwiederruflich gelösch!", Window()))
      return;
    if (!InOneTransaction({{"DELETE FROM Tabellen WHERE ID = ?", {id}}, {"DROP TABLE " + Quoted(name), {}}})) return;
    LoadDoks("", false, {});
    return;
  }
  if (Is(SelTyp, "Kunden - Personen") || Is(SelTyp, "Artikel und Leistungen")) {
    const bool clients = Is(SelTyp, "Kunden - Personen");
    if (clients ? Exists("SELECT ID FROM Docs WHERE KundeID = ? LIMIT 1", id)
                : Exists("SELECT ID FROM Docentries WHERE ArtikelID = ? LIMIT 1", id)) {
      if (db.Error()) return;
      ShowWarningBox(clients ? "Es sind Dokumente auf diesen Kunden in der Datenbank!!"
                             : "Es sind Dokumente von diesen Artikel in der Datenbank!!",
                     "Löschvorgang wird abgebrochen!", "Zuerst die Dokumente löschen!", Window());
      return;
    }
    if (!InOneTransaction({{clients ? "DELETE FROM Clients WHERE ID = ?" : "DELETE FROM Artikel WHERE ID = ?", {id}}}))
      return;
    fw::MsgBox((clients ? "Kunde " : "Artikel ") + key.id + " wurde gelöscht!");
    LoadDoks("", false, {});
    ShowDoc();
    return;
  }
  if (Is(SelTyp, "Expresslieferschein")) {
    ShowInfoBox("Achtung!", "In diesen Bereich gibt es kein löschen",
                "Um Lieferscheine zu löschen gehe sie unter Lieferscheine!", nullptr);
    return;
  }
  if (Is(SelTyp, "--> Rechnung") || Is(SelTyp, "Bericht") || Is(SelTyp, "Kunden Grafiken") ||
      Is(SelTyp, "Artikel Grafiken")) {
    fw::Beep();  // their rows are no documents
    return;
  }
  // A paid document is locked: it is never deleted while the lock holds.
  fw::Ref<fw::RecordSet> paid = db.SQLSelect("SELECT Bezahlt, Doctyp FROM Docs WHERE ID = ?", id);
  if (!paid || db.Error()) {
    ZOVShared::DisplaydatabaseError(true);
    return;
  }
  if (!paid->EOF() && paid->IdxField(1)->BooleanValue()) {
    ShowWarningBox("Dokument gesperrt!", "Das Dokument ist als Bezahlt markiert und gesperrt: es wird nicht gelöscht.",
                   "Zuerst das Dokument entsperren: das Häkchen bei \"Bezahlt/Dokument sperren\" entfernen.", Window());
    return;
  }
  // A document: its rows and its header, both or neither. The rows give
  // back to the stock what they booked, as deleting them from the list does.
  const fw::String type = paid->EOF() ? fw::String() : paid->IdxField(2)->StringValue();
  paid->Close();
  bool stock = false;
  if (!DocumentRowsMoveStock(id, type, stock)) return;
  std::vector<fw::String> rows;
  fw::Ref<fw::RecordSet> stored = db.SQLSelect("SELECT ID FROM Docentries WHERE RefID = ?", id);
  if (!stored || db.Error()) {
    ZOVShared::DisplaydatabaseError(true);
    return;
  }
  for (; !stored->EOF(); stored->MoveNext()) rows.push_back(stored->IdxField(1)->StringValue());
  stored->Close();
  bool deleted = false;
  {
    fw::Transaction t(db);
    if (t.Active() && !DeleteStoredRows(rows, stock)) return;  // shown and taken back
    deleted = t.Active() && db.SQLExecute("DELETE FROM Docentries WHERE RefID = ?", id) &&
              db.SQLExecute("DELETE FROM Docs WHERE ID = ?", id) && !db.Error() && t.Commit();
  }
  if (!deleted) {
    ZOVShared::DisplaydatabaseError(false);
    return;
  }
  fw::MsgBox("Doc. ID: " + id + " wurde gelöscht!");
  RechnungsID().SetText("");
  LoadDoks("", false, {});
}
