// The delivery-notes-to-invoice page: the client's notes of a month and
// year, and the collective invoices made from them (see the delivery-notes
// block of Dokucontrol.h).
#include "documents/Dokucontrol.h"
#include "common/ControlRoutines.h"
#include "documents/DocumentTotals.h"
#include "documents/Dokucontrol_routines_p.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <exception>
#include <optional>
#include <vector>

#include "common/AmountTexts.h"
#include "common/DateTexts.h"
#include "common/ListFillers.h"
#include "data/DatabaseRoutines.h"
#include "data/DocumentTexts.h"
#include "data/SearchQuery.h"
#include "fw/CheckBox.h"
#include "fw/Color.h"
#include "fw/DatabaseField.h"
#include "fw/DatabaseRecord.h"
#include "fw/Date.h"
#include "fw/Format.h"
#include "fw/Graphics.h"
#include "fw/Label.h"
#include "fw/Listbox.h"
#include "fw/MessageDialog.h"
#include "fw/PopupMenu.h"
#include "fw/ProgressBar.h"
#include "fw/PushButton.h"
#include "fw/RecordSet.h"
#include "fw/SQLiteDatabase.h"
#include "fw/Text.h"
#include "fw/TextArea.h"
#include "fw/Transaction.h"
#include "fw/Variant.h"
#include "runtime/MessageBox.h"
#include "runtime/ZOVShared.h"

namespace {

fw::String Column(const fw::RecordSet& rs, const char* name) {
  fw::Ref<fw::DatabaseField> f = rs.Field(name);
  return f ? f->StringValue() : fw::String();
}

// The numbers of the invoices of `client` ("42" or "42, 57") whose rows
// came from each of the delivery notes `ids` (a collective invoice's row
// keeps its note's ID in `DDT`), in the order of `ids`; "" for a note in
// no invoice.
std::vector<fw::String> InvoicesOfNotes(fw::SQLiteDatabase& db, const fw::String& client,
                                        const std::vector<fw::String>& ids) {
  std::vector<fw::String> out(ids.size());
  constexpr std::size_t kChunk = 400;  // bound values of one statement
  for (std::size_t from = 0; from < ids.size(); from += kChunk) {
    const std::size_t to = std::min(ids.size(), from + kChunk);
    std::string marks;
    std::vector<fw::Variant> values;
    for (std::size_t i = from; i < to; ++i) {
      marks += i == from ? "?" : ", ?";
      values.emplace_back(ids[i]);
    }
    values.emplace_back(client);
    fw::Ref<fw::RecordSet> rs = db.SQLSelect(
        "SELECT e.DDT, i.Nummer FROM Docentries e JOIN Docs i ON i.ID = e.RefID WHERE e.DDT IN (" + marks +
            ") AND i.KundeID = ? AND lower(i.Doctyp) IN ('rechnung', 'fatturapa') GROUP BY e.DDT, i.ID "
            "ORDER BY i.ID",
        values);
    if (!rs || db.Error()) continue;
    for (; !rs->EOF(); rs->MoveNext()) {
      const fw::String note = rs->IdxField(1)->StringValue(), number = rs->IdxField(2)->StringValue();
      for (std::size_t i = from; i < to; ++i) {
        if (!ids[i].Exact(note)) continue;
        out[i] += (out[i].IsEmpty() ? "" : ", ") + number;
      }
    }
    rs->Close();
  }
  return out;
}

}  // namespace

// ---- the page's list ---------------------------------------------------------------

void Dokucontrol::ListDDT_Open(fw::Listbox& sender) {
  sender.DeleteAllRows();
  sender.SetColumnCount(6);
  sender.SetHasHeading(true);
  sender.SetInitialValue("ID\tNummer\tKundeID\tDatum\tDokument\tGesamtbetrag");
  sender.SetColumnWidths("0,70,0,90,,90");
  sender.SetColumnAlignment(5, fw::Listbox::AlignRight);
}

void Dokucontrol::ListDDT_ExpandRow(fw::Listbox&, int) {}

bool Dokucontrol::ListDDT_CellBackgroundPaint(fw::Listbox& sender, fw::Graphics& g, int row, int) {
  const int w = g.Width(), h = g.Height();
  if (row < sender.ListCount() && sender.Selected(row)) {
    g.SetForeColor(ZOVShared::Selectioncolor);
    g.FillRect(0, 0, w, h);
  } else {
    PaintPlainRowBackground(g, w, h, row);
  }
  return true;
}

void Dokucontrol::ResetDeliveryPage() {
  Get<fw::CheckBox>("chkonlyinvoice").SetValue(true);
  fw::Date today;
  fw::PopupMenu& months = Get<fw::PopupMenu>("cboMonat");
  if (months.ListCount() != 12) cboMonat_Open(months);
  months.SetListIndex(today.Month() - 1);
  // The years as they are now: the popup's own open ran with the window,
  // before any document of a new database was made. The current year when
  // listed, else none.
  fw::PopupMenu& years = Get<fw::PopupMenu>("cboJahr");
  const std::int32_t before = years.ListIndex();
  cboJahr_Open(years);
  if (years.ListIndex() < 0 && before >= 0) LoadDDTList();
}

void Dokucontrol::LoadDDTList() {
  fw::Listbox& list = Get<fw::Listbox>("ListDDT");
  fw::Label& sum = Get<fw::Label>("lbSumme");
  const int month = Get<fw::PopupMenu>("cboMonat").ListIndex() + 1;
  const fw::String year = Get<fw::PopupMenu>("cboJahr").Text();
  const bool forInvoiceOnly = Get<fw::CheckBox>("chkonlyinvoice").Value();
  // Before a client is chosen the sum reads "0", as the page opens; a
  // listing that finds no note leaves it empty.
  sum.SetText(CurrentID.IsEmpty() ? "0" : "");
  list.DeleteAllRows();
  fw::SQLiteDatabase* db = ZOVShared::DataDB.get();
  // Without a client, a month or a year nothing matches (an empty value
  // would otherwise be no condition at all).
  if (!db || CurrentID.IsEmpty() || month < 1 || year.IsEmpty()) {
    list.SetEnabled(false);
    return;
  }
  // The month by its number: the express page stores "3", the editor "03".
  SearchQuery query;
  query.Add(SearchQuery::Column::KundeID, CurrentID);
  query.AddMonth(fw::Str(month));
  query.Add(SearchQuery::Column::Jahr, year);
  query.Add(SearchQuery::Column::Doctyp, fw::String("Lieferschein"));
  fw::String sql = query.Statement();
  std::vector<fw::Variant> values = query.Values();
  if (forInvoiceOnly) {
    sql += " AND forinvoice = ?";
    values.emplace_back(fw::String("1"));
  }
  try {
    fw::Ref<fw::RecordSet> rs = db->SQLSelect(sql, values);
    if (!rs || db->Error() || rs->EOF()) {
      list.SetEnabled(false);
      return;
    }
    double total = 0;
    std::vector<fw::String> ids;
    for (; !rs->EOF(); rs->MoveNext()) {
      const fw::String amount = Column(*rs, "totale");
      ids.push_back(Column(*rs, "ID"));
      list.AddRow({ids.back(), Column(*rs, "Nummer"), Column(*rs, "KundeID"), ShownDate(Column(*rs, "Datum")),
                   Column(*rs, "Doctyp"), amount});
      total += AmountValue(amount);
    }
    rs->Close();
    // A note already invoiced says so and waits to be chosen; every other
    // one is chosen.
    const std::vector<fw::String> invoices = InvoicesOfNotes(*db, CurrentID, ids);
    for (int i = 0; i < list.ListCount(); ++i) {
      const fw::String& numbers = invoices[static_cast<std::size_t>(i)];
      if (numbers.IsEmpty()) {
        list.SetSelected(i, true);
        continue;
      }
      list.SetRowTag(i, fw::Variant(numbers));
      list.SetCell(i, 4, list.Cell(i, 4) + " - fakturiert: Rechnung " + numbers);
      list.SetCellItalic(i, 4, true);
    }
    sum.SetText(FormatAmount(total, false, false));
    list.SetEnabled(true);
  } catch (const std::exception&) {
    ZOVShared::ShowError("Error", "Error on listbox data load!");
  }
}

// ---- collective invoices ----------------------------------------------------------------

// The buttons say why when they have nothing to do.
void Dokucontrol::btCreateI_Action(fw::PushButton&) {
  if (fw::Trim(CurrentID).IsEmpty()) {
    fw::MsgBox("Bitte wählen Sie links zuerst einen Kunden.");
    return;
  }
  if (Get<fw::Listbox>("ListDDT").SelCount() == 0) {
    fw::MsgBox(NothingToInvoice(false));
    return;
  }
  CreateInvoice();
}

void Dokucontrol::btnAlleKunden_Action(fw::PushButton&) {
  if (DokListe().ListCount() == 0) {
    fw::MsgBox("Es sind keine Kunden vorhanden.");
    return;
  }
  if (Createinvoices() == 0) fw::MsgBox(NothingToInvoice(true));
}

bool Dokucontrol::IsInvoicedNote(int row) {
  return !Get<fw::Listbox>("ListDDT").RowTag(row).StringValue().IsEmpty();
}

// "Lieferschein 3 (Rechnung 42), Lieferschein 4 (Rechnung 42)": the notes
// already invoiced among the rows chosen (all rows with `all`).
fw::String Dokucontrol::InvoicedNotesText(bool all) {
  fw::Listbox& notes = Get<fw::Listbox>("ListDDT");
  fw::String text;
  for (int i = 0; i < notes.ListCount(); ++i) {
    if (!(all || notes.Selected(i)) || !IsInvoicedNote(i)) continue;
    text += (text.IsEmpty() ? "Lieferschein " : ", Lieferschein ") + notes.Cell(i, 1) + " (Rechnung " +
            notes.RowTag(i).StringValue() + ")";
  }
  return text;
}

fw::String Dokucontrol::NothingToInvoice(bool everyClient) {
  const fw::String year = Get<fw::PopupMenu>("cboJahr").Text();
  const fw::String month = Get<fw::PopupMenu>("cboMonat").Text();
  fw::String text = everyClient ? fw::String("Keine Rechnung erstellt: kein Kunde hat Lieferscheine")
                                : fw::String("Keine Rechnung erstellt: es ist kein Lieferschein ausgewählt");
  if (year.IsEmpty()) return text + " (kein Jahr gewählt).";
  text += " im " + month + " " + year;
  if (Get<fw::CheckBox>("chkonlyinvoice").Value())
    text += fw::String(", die für Rechnung markiert sind (\"Lieferscheine für Rechnung\")");
  if (everyClient && invoicedLeftOut_ > 0) text += fw::String(" (bereits fakturierte Lieferscheine ausgelassen)");
  if (!everyClient && !InvoicedNotesText(true).IsEmpty())
    text += fw::String(" (bereits fakturierte Lieferscheine sind nicht ausgewählt)");
  return text + ".";
}

// A note already in an invoice is invoiced again only when the user says
// so; the answer offered is no.
void Dokucontrol::CreateInvoice() {
  fw::Listbox& notes = Get<fw::Listbox>("ListDDT");
  if (notes.SelCount() == 0) return;
  const fw::String invoiced = InvoicedNotesText(false);
  if (!invoiced.IsEmpty() &&
      MessageBox("Achtung!", 48, "Bereits fakturiert: " + invoiced + ".",
                 "Soll trotzdem eine weitere Rechnung daraus erstellt werden? Die Lieferscheine würden doppelt "
                 "verrechnet.",
                 "&Ja", ":&Nein", false, Window()) != 1)
    return;
  // The page then shows the notes as invoiced.
  if (InvoiceSelectedNotes() > 0) LoadDDTList();
}

int Dokucontrol::InvoiceSelectedNotes() {
  fw::Listbox& notes = Get<fw::Listbox>("ListDDT");
  if (notes.SelCount() == 0) return 0;
  fw::ProgressBar& bar = Get<fw::ProgressBar>("pBar");
  const fw::String eol = fw::EndOfLine;
  // The log's lines of this invoice, shown at its end (nothing is drawn
  // before then) or gathered by the walk over every client.
  fw::String out;
  struct Flush {
    Dokucontrol& view;
    fw::String& text;
    ~Flush() {
      if (text.IsEmpty()) return;
      if (view.logBatch_) *view.logBatch_ += text;
      else view.Get<fw::TextArea>("txtLog").AppendText(text);
    }
  } flush{*this, out};
  bar.SetMaximum(100);
  bar.SetValue(1);
  fw::SQLiteDatabase* db = ZOVShared::DataDB.get();
  if (!db) return -1;

  // The client first: a client that cannot be read takes no number.
  fw::String vatNumber, taxNumber, terms;
  try {
    fw::Ref<fw::RecordSet> rs =
        db->SQLSelect("SELECT MwStNummer, Steuernummer, Zahlungsbedingungen FROM Clients WHERE ID = ?", CurrentID);
    if (!rs || db->Error()) {
      fw::MsgBox("Fehler bei lesen der Kundendaten!");
      return -1;
    }
    if (rs->EOF()) return 0;
    vatNumber = rs->IdxField(1)->StringValue();
    taxNumber = rs->IdxField(2)->StringValue();
    terms = rs->IdxField(3)->StringValue();
    rs->Close();
  } catch (const std::exception&) {
    fw::MsgBox("Fehler bei lesen der Kundendaten!");
    return -1;
  }
  const fw::String clientText = ClientAddressLines(static_cast<std::int32_t>(fw::Val(CurrentID)));
  bar.SetValue(15);

  fw::Ref<fw::Date> today = fw::New<fw::Date>();
  const fw::String dateText = DateToText(today);
  const std::int32_t days = static_cast<std::int32_t>(fw::Val(terms));

  // Everything the invoice is made of, or nothing.
  std::int32_t number = 0;
  bool made = false;
  bool numbered = false;  // past the number: a failure is the invoice's own
  // Within the walk over every client (its transaction open) the invoice
  // is a savepoint of it: a failure takes back this invoice alone, and the
  // walk's invoices are written to disk once.
  const bool nested = db->InTransaction();
  std::optional<fw::Transaction> own;
  if (nested) {
    if (!db->SQLExecute("SAVEPOINT invoice")) {
      ZOVShared::DisplaydatabaseError(false);
      return -1;
    }
  } else {
    own.emplace(*db);
  }
  const bool rollbackOnError = !nested;  // else back to the savepoint below
  auto write = [&]() -> bool {
    if (own && !own->Active()) {
      ZOVShared::DisplaydatabaseError(false);
      return false;
    }
    number = NextNumber("Rechnung");  // shows its own failure
    if (number == 0) return false;
    out += "Erstelle neue Rechnung";
    bar.SetValue(5);
    out += "mit Nummer: " + fw::Str(number) + eol;
    out += clientText + eol;
    if (!SaveDocNumber(fw::Str(number), "Rechnung", "", "", false, false)) {
      fw::MsgBox("Fehler beim Speichern der Nummer!! Vorgang wird abgebrochen!");
      return false;
    }
    numbered = true;
    fw::String due;
    if (days != 0) {
      due = AddDays(today, days);
      out += "mit Fälligkeit " + due + eol;
    }
    fw::DatabaseRecord head;
    head.SetColumn("Nummer", fw::Str(number));
    head.SetColumn("Doctyp", "Rechnung");
    head.SetColumn("KundeID", CurrentID);
    head.SetColumn("Kunde", clientText);
    head.SetColumn("Datum", dateText);
    head.SetColumn("PIVA", vatNumber);
    head.SetColumn("STRNummer", taxNumber);
    if (!due.IsEmpty()) head.SetColumn("Faellig", due);
    head.SetColumn("jahr", fw::Format(today->Year(), "0000"));
    head.SetColumn("monat", fw::Format(today->Month(), "00"));
    head.SetBooleanColumn("Bezahlt", false);
    bar.SetValue(25);
    if (!db->InsertRecord("Docs", head)) {
      ZOVShared::DisplaydatabaseError(rollbackOnError);
      return false;
    }
    const fw::String invoiceID = fw::Str(db->LastRowID());
    out += "Dokument Code: " + invoiceID + eol;

    const int count = notes.ListCount();
    bar.SetValue(50);
    bar.SetMaximum(count + 50);
    out += "Posten: " + fw::Str(count) + eol;
    std::vector<TotalsRow> copied;
    for (int i = 0; i < count; ++i) {
      out += "Posten " + fw::Str(i + 1) + " importieren...." + eol;
      bar.SetValue(i + 50);
      if (!notes.Selected(i)) continue;
      const fw::String noteID = notes.Cell(i, 0);
      const fw::String noteDate = notes.Cell(i, 3);
      if (noteID.IsEmpty()) {
        ShowErrorBox("Fehler!", fw::String("Konnte Document ID nicht finden!") + eol + "Erstellte Rechnung ist fehlerhaft!!!",
                     Window());
        continue;
      }
      fw::Ref<fw::RecordSet> rows = db->SQLSelect(
          "SELECT ArtikelID, Artikel, Menge, Einzelpreis, Iva, Gesamt, Gesamtinkl, Preisinkl, Rabatt FROM Docentries "
          "WHERE RefID = ?",
          noteID);
      if (!rows || db->Error()) {
        ZOVShared::DisplaydatabaseError(rollbackOnError);
        return false;
      }
      for (; !rows->EOF(); rows->MoveNext()) {
        const fw::String article = rows->IdxField(2)->StringValue();
        if (fw::Left(article, 3) == fw::String("***")) continue;  // a text row
        fw::DatabaseRecord row;
        row.SetColumn("RefID", invoiceID);
        row.SetColumn("KundeID", CurrentID);
        row.SetColumn("ArtikelID", rows->IdxField(1)->StringValue());
        row.SetColumn("DDT", noteID);
        row.SetColumn("DDTDatum", noteDate);
        row.SetColumn("Artikel", article);
        row.SetColumn("Menge", rows->IdxField(3)->StringValue());
        row.SetColumn("Einzelpreis", rows->IdxField(4)->StringValue());
        row.SetColumn("Iva", rows->IdxField(5)->StringValue());
        row.SetColumn("Gesamt", rows->IdxField(6)->StringValue());
        row.SetColumn("Gesamtinkl", rows->IdxField(7)->StringValue());
        row.SetColumn("Datum", dateText);
        row.SetColumn("Preisinkl", rows->IdxField(8)->StringValue());
        // The row's discount goes with it: its amounts are the discounted
        // ones, and the invoice prints the discount beside them.
        const fw::String discount = rows->IdxField(9)->StringValue();
        if (!fw::Trim(discount).IsEmpty()) row.SetColumn("Rabatt", discount);
        if (!db->InsertRecord("Docentries", row)) {
          ZOVShared::DisplaydatabaseError(rollbackOnError);
          return false;
        }
        copied.push_back({article, rows->IdxField(6)->StringValue(), rows->IdxField(7)->StringValue(),
                          rows->IdxField(5)->StringValue()});
      }
      rows->Close();
    }
    // The totals and VAT split as the editor computes and stores them for
    // these rows, so that every list and report has them at once.
    const DocumentTotals totals = ComputeDocumentTotals(copied, ListModeOf("Rechnung"));
    if (totals.tooManyRates) {
      fw::MsgBox("Achtung!! Zuviele MwSt Sätze! Berechnung wird abgebrochen!");
      out += "Keine Summen: mehr als drei MwSt Sätze" + eol;
    }
    if (!StoreDocumentTotals(*db, invoiceID, totals)) {
      ZOVShared::DisplaydatabaseError(rollbackOnError);
      return false;
    }
    if (nested ? !db->SQLExecute("RELEASE invoice") : !own->Commit()) {
      ZOVShared::DisplaydatabaseError(rollbackOnError);
      return false;
    }
    return true;
  };
  try {
    made = write();
  } catch (const std::exception&) {
    made = false;
    fw::MsgBox(numbered ? "Fehler beim Eintragen der Rechnung!" : "Fehler bei Nummerierung der Rechnung");
  }
  if (!made) {
    if (!nested) {
      own->Rollback();
    } else if (db->InTransaction()) {
      db->SQLExecute("ROLLBACK TO invoice");
      db->SQLExecute("RELEASE invoice");
    }
    out += "Rechnung nicht erstellt, nichts gespeichert!" + eol + eol;
    return -1;
  }
  out += "Erstellung des Dokumentes abgeschlossen" + eol + "Das Dokument Nummer " + fw::Str(number) +
         " wurde erstellt!" + eol + eol;
  bar.SetValue(0);
  return 1;
}

int Dokucontrol::Createinvoices() {
  fw::Listbox& clients = DokListe();
  if (clients.ListCount() == 0) return 0;
  int made = 0;
  fw::ProgressBar& bar = Get<fw::ProgressBar>("pBar1");
  const fw::String eol = fw::EndOfLine;
  // The walk's log is gathered and shown once at its end: the log would
  // otherwise be laid out anew for every line, and nothing is drawn before
  // the walk ends.
  fw::String out = "Beginne mit dem Umwandeln der Lieferscheine in Rechnungen!" + eol;
  struct Batch {
    Dokucontrol& view;
    fw::String& text;
    ~Batch() {
      view.logBatch_ = nullptr;
      view.Get<fw::TextArea>("txtLog").AppendText(text);
    }
  } batch{*this, out};
  logBatch_ = &out;
  invoicedLeftOut_ = 0;
  // The walk's invoices are stored together at its end (each one still
  // whole or not at all).
  fw::SQLiteDatabase* db = ZOVShared::DataDB.get();
  const bool own = db && !db->InTransaction() && db->BeginTransaction();
  int again = -1;  // invoiced notes again: not asked yet (-1), no (0), yes (1)
  fw::Listbox& notes = Get<fw::Listbox>("ListDDT");
  bar.SetValue(0);
  bar.SetMaximum(clients.ListCount());
  for (int i = 0; i <= clients.ListCount() - 1; ++i) {
    bar.SetValue(i);
    // Choosing the client lists its notes of the month, all selected but
    // those already invoiced (the cleared selection in between shows
    // nothing).
    deselectingClient_ = true;
    Doklistdeselect();
    deselectingClient_ = false;
    clients.SetSelected(i, true);
    out += "Suche... " + eol;
    if (notes.ListCount() == 0) continue;
    const fw::String invoiced = InvoicedNotesText(true);
    if (!invoiced.IsEmpty()) {
      if (again < 0) {
        again = MessageBox("Achtung!", 48, CurrentName + ": bereits fakturiert: " + invoiced + ".",
                           "Sollen bereits fakturierte Lieferscheine bei allen Kunden noch einmal in Rechnung "
                           "gestellt werden? Mit Nein werden sie ausgelassen.",
                           "&Ja", ":&Nein", false, Window()) == 1
                    ? 1
                    : 0;
      }
      for (int n = 0; n < notes.ListCount(); ++n) {
        if (!IsInvoicedNote(n)) continue;
        if (again == 1) notes.SetSelected(n, true);
        else ++invoicedLeftOut_;
      }
      if (again == 0) out += CurrentName + ": ausgelassen, bereits fakturiert: " + invoiced + eol;
    }
    if (notes.SelCount() == 0) continue;
    out += CurrentName + eol + "Neue Rechnung .... " + eol;
    const int result = InvoiceSelectedNotes();
    if (result < 0) break;  // shown and rolled back: the rest waits
    made += result;
  }
  if (own) {
    // A failure that took the whole transaction back (told already), or
    // one of the commit: none of the walk's invoices is stored.
    const bool kept = db->InTransaction() && db->Commit();
    if (!kept) {
      if (db->InTransaction()) ZOVShared::DisplaydatabaseError(true);
      if (made > 0) out += "Die Rechnungen wurden nicht gespeichert!" + eol;
      made = 0;
    }
  }
  if (made == 0) out += "Keine Lieferscheine gefunden, keine Rechnung erstellt." + eol;
  // The last client's notes as they stand now.
  if (made > 0) LoadDDTList();
  bar.SetValue(0);
  return made;
}
