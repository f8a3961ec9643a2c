// The record list per view: LoadDoks prepares the view (form cleared, rows
// list and totals emptied, page disabled), then lists the view's records -
// the report catalogue, clients, articles, user tables, the due list, the
// search result, the calendar month or the documents of a type for the
// working year and month - and brings up the view's page and mode.
//
// Every row has four cells (title, detail lines, "@"-joined key, mark) and
// keeps its key's fields as its tag. A query that fails is reported
// (DisplaydatabaseError with rollback) and leaves the list empty; a list of
// records that finds none beeps, one of documents stays silent. Values are
// bound; the working month is compared by its number.
#include <vector>

#include "calendar/Calendar.h"
#include "common/DateTexts.h"
#include "controls/ActionBar.h"
#include "controls/DWSearchField.h"
#include "data/FormBinding.h"
#include "data/SearchQuery.h"
#include "documents/DocumentHost.h"
#include "documents/Dokucontrol.h"
#include "fw/Canvas.h"
#include "fw/CheckBox.h"
#include "fw/ComboBox.h"
#include "fw/DatabaseField.h"
#include "fw/Date.h"
#include "fw/Label.h"
#include "fw/Listbox.h"
#include "fw/PagePanel.h"
#include "fw/PopupMenu.h"
#include "fw/PostAfterPending.h"
#include "fw/RecordSet.h"
#include "fw/SQLiteDatabase.h"
#include "fw/System.h"
#include "fw/Text.h"
#include "fw/Window.h"
#include "printing/cntPrintPreview.h"
#include "runtime/PickedID.h"
#include "runtime/ZOVShared.h"

namespace {

bool Is(const fw::String& a, const char* b) { return a == fw::String(b); }

// The three-day limit of the due list and the calendar.
constexpr double kDueAhead = 259200;

// Runs a list's statement. A failure is reported with rollback and gives nil.
fw::Ref<fw::RecordSet> Select(const fw::String& sql) {
  if (!ZOVShared::DataDB) return nullptr;
  fw::SQLiteDatabase& db = *ZOVShared::DataDB;
  fw::Ref<fw::RecordSet> rs = db.SQLSelect(sql);
  if (!rs || db.Error()) {
    ZOVShared::DisplaydatabaseError(true);
    return nullptr;
  }
  return rs;
}

fw::Ref<fw::RecordSet> Run(const SearchQuery& query) {
  if (!ZOVShared::DataDB || query.IsEmpty()) return nullptr;
  fw::SQLiteDatabase& db = *ZOVShared::DataDB;
  fw::Ref<fw::RecordSet> rs = query.Run(db);
  if (!rs || db.Error()) {
    ZOVShared::DisplaydatabaseError(true);
    return nullptr;
  }
  return rs;
}

// Column texts of a record set by name, the columns looked up once.
class Columns {
 public:
  Columns(fw::RecordSet& rs, std::initializer_list<const char*> names) : rs_(rs) {
    for (const char* n : names) {
      int found = 0;
      for (int i = 1; i <= rs.FieldCount() && !found; ++i)
        if (rs.IdxField(i)->Name() == fw::String(n)) found = i;
      index_.push_back(found);
    }
  }
  fw::String operator[](int k) const {
    const int i = index_[static_cast<size_t>(k)];
    return i ? rs_.IdxField(i)->StringValue() : fw::String();
  }
  bool Flag(int k) const {
    const int i = index_[static_cast<size_t>(k)];
    return i && rs_.IdxField(i)->BooleanValue();
  }

 private:
  fw::RecordSet& rs_;
  std::vector<int> index_;
};

struct ReportEntry {
  const char* title;
  const char* details;
  const char* key;
};
const ReportEntry kReports[] = {
    {"Liste durch Auswahlkriterien erstellen", "Individuell erstellte Listen\nAuswahl durch Filterformular", "Filter "},
    {"Alle Rechnungen dieses Monats", "Alle Rechnungen - dieses Monat\nsortiert nach Nummer", "This Month Invoice "},
    {"Alle Rechnungen vorigen Monats", "Alle Rechnungen letztes Monat\nsortiert nach Nummer", "Previous Month Invoice "},
    {"Alle Rechnungen dieses Jahres", "Alle Rechnungen dieses Jahres\nsortiert nach Nummer", "This Year Invoice "},
    {"Alle Rechnungen dieses Jahres", "Kundenrechnungsliste\nsortiert nach Kunde", "This Year Invoice client "},
    {"Alle nicht bezahlten Rechnungen dieses Jahres", "Alle noch offenen Rechnungen dieses Jahres\nsortiert nach Nummer",
     "This Year Invoice nopay "},
    {"Alle bezahlten Rechnungen dieses Jahres",
     "Aller bezahlten Rechnungen dieses Jahres\nmit einer Fälligkeit - sortiert nach Nummer", "This Year Invoice pay "},
    {"Alle abgeschlossenen Rechnungen dieses Jahres",
     "Gesperrte Rechnungen dieses Jahres\nAls Abgeschlossen markiert\nsortiert nach Nummer", "This Year Invoice ok "},
    {"Alle Dokumente dieses Jahres", "Alle Dokumente\nOhne Sortierung (nur nach Eingabe...)", "Alldocsyear "},
    {"Alle Dokumente dieses Jahres", "Alle Dokumente\nsortiert nach Typ", "This Year Docs "},
    {"Alle Dokumente dieses Jahres", "Alle Dokumente\nsortiert nach Name", "This Year Docsname "},
};

// The due date at midnight, nil for an empty text or one that is no date.
fw::Ref<fw::Date> DueDate(const fw::String& due) {
  return StoredDate(due);
}

}  // namespace

// ---- marks -----------------------------------------------------------------------------

fw::String Dokucontrol::DocumentMark(bool paid, const fw::String& type, const fw::String& due, double now) {
  if (!(Is(type, "Rechnung") || Is(type, "Fattura") || Is(type, "Invoice") || Is(type, "Einkaufsrechnung")))
    return "";
  if (paid) return "Pay";
  fw::Ref<fw::Date> d = DueDate(due);
  if (!d) return "";
  return d->TotalSeconds() < now ? "OutPay" : "NoPay";
}

fw::String Dokucontrol::DueListMark(const fw::String& due, double now) {
  fw::Ref<fw::Date> d = DueDate(due);
  if (!d) return "";
  return d->TotalSeconds() < now + kDueAhead ? "OutPay" : "NoPay";
}

SearchQuery Dokucontrol::PeriodQuery(std::int32_t year, const fw::String& month, const fw::String& type) {
  SearchQuery q;
  q.Add(SearchQuery::Column::Jahr, fw::Str(year));
  if (!Is(month, "0")) q.AddMonth(month);
  if (!Is(type, "Alle")) q.Add(SearchQuery::Column::Doctyp, type);
  q.SetNewestFirst(true);
  return q;
}

// ---- loading ---------------------------------------------------------------------------

void Dokucontrol::LoadDoks(const fw::String& recordToSelect, bool keep, const SearchQuery& query) {
  // A copy: the caller may pass CurrentID, which the emptied list forgets.
  const fw::String recordID = recordToSelect;
  DocumentHost* host = Host();
  if (host) host->SetYear();
  cLager().SetVisible(false);
  fw::Listbox& list = DokListe();
  StopWatchingPage();  // the form is cleared below: whoever lists asked first
  if (!keep) {
    list.DeleteAllRows();
    // No row is chosen in the new list: no record of the old one stays the
    // current one (a chart, the delivery notes or a table page would go on
    // showing it under the new section).
    CurrentID = CurrentTyp = CurrentNr = CurrentName = CurrentData = "";
  }
  const bool preview = PreviewMode();
  const fw::Ref<Dokucontrol> self = SharedFromThis().As<Dokucontrol>();
  if (valueListsFilled_ || !self) {
    ClearForm("", *this);
    ShowFirstChoices();
  } else {
    // The first listing clears a form built a moment ago: its value lists (a
    // query each) are filled once the window is up, before anything the user
    // does reaches it; a list filled meanwhile is left as it is.
    valueListsFilled_ = true;
    ClearFormLeavingValueLists("", *this);
    ShowFirstChoices();
    fw::WeakRef<Dokucontrol> view(self);
    fw::PostToMainAfterPending([view] {
      fw::Ref<Dokucontrol> v = view.Value();
      if (v && v->Window() && !v->Window()->IsClosed()) FillEmptyValueLists(*v);
    });
  }
  EndAutocomplete();  // another section: the rows it served go
  ListRechnungsdetail().DeleteAllRows();
  ViewPanel().SetEnabled(false);
  RechnungsID().SetText("");
  DeleteTotaleCanvas();
  // The header strip's hint follows the list (painted once the load is done).
  Invoiceheader().Invalidate(false);
  const bool given = !query.IsEmpty();
  if (given) Suchfilter = query;
  ShowSelectbarText();

  if (Is(SelTyp, "Bericht")) {
    list.SetVisible(false);
    list.DeleteAllRows();
    ViewPanel().SetValue(1);
    Ansichtreport();
    for (const ReportEntry& e : kReports) AddRecordRow(e.title, e.details, {e.key, "Report", "  ", " ", ""}, "");
    list.SetVisible(true);
    return;
  }
  if (Is(SelTyp, "Kalender")) {
    ViewPanel().SetValue(4);
    Ansichtreport();
    LoadCalendar(nullptr);
    return;
  }

  // Clients, articles and user tables: one statement, a beep when empty.
  struct RecordView {
    const char* view;
    int page;  // set before the mode switch; -1 none
    const char* sql;
    const char* kind;  // the key's kind of a client row; "" article or table rows
  };
  static const RecordView kViews[] = {
      {"Kunden Grafiken", 7, "SELECT * FROM Clients ORDER BY Name", "Kunde"},
      {"Artikel Grafiken", 7, "SELECT * FROM Artikel ORDER BY Artikel", ""},
      {"Expresslieferschein", 5, "SELECT * FROM Clients ORDER BY Name", "Ddt"},
      {"--> Rechnung", 6, "SELECT * FROM Clients ORDER BY Name", "DdttoR"},
      {"Tabellen", 8, "SELECT * FROM Tabellen ORDER BY Name", ""},
      {"Kunden - Personen", -1, "SELECT * FROM Clients ORDER BY Name", "Kunden - Personen"},
      {"Artikel und Leistungen", -1, "SELECT * FROM Artikel ORDER BY Artikel", ""},
  };
  for (const RecordView& v : kViews) {
    if (!Is(SelTyp, v.view)) continue;
    if (v.page >= 0) ViewPanel().SetValue(v.page);
    DWSearchField& search = Get<DWSearchField>("dSearch");
    if (Is(SelTyp, "Expresslieferschein")) search.SetText("");
    if (Is(SelTyp, "--> Rechnung")) ResetDeliveryPage();
    Bearbeitereport();
    if (Is(SelTyp, "Tabellen")) LoadTabellen("");
    fw::Ref<fw::RecordSet> rs = Select(v.sql);
    if (!rs) return;
    if (rs->EOF()) {
      fw::Beep();
      return;
    }
    list.SetVisible(false);
    const bool articles = Is(SelTyp, "Artikel Grafiken") || Is(SelTyp, "Artikel und Leistungen");
    const bool tables = Is(SelTyp, "Tabellen");
    if (articles) {
      const bool charts = Is(SelTyp, "Artikel Grafiken");
      Columns f(*rs, {"ID", "Artikel", "Code", "Preismit", "Mwst"});
      for (; !rs->EOF(); rs->MoveNext()) {
        const RecordKey key = charts ? RecordKey{f[0] + " ", "Artikel", " " + f[2], f[1], "X"}
                                     : RecordKey{f[0] + " ", "Artikel und Leistungen", " " + f[2], "X", "X"};
        AddRecordRow(f[0] + " - " + f[1], "Preis: " + f[3] + " inkl. MwSt: " + f[4] + "%", key, "");
      }
    } else if (tables) {
      Columns f(*rs, {"ID", "Name"});
      for (; !rs->EOF(); rs->MoveNext()) AddRecordRow(f[1], "Tabellen", {f[0] + " ", "Tabellen", "-", f[1], ""}, f[1]);
    } else {
      Columns f(*rs, {"ID", "Name", "Code", "Adresse", "Adresse2", "Telefon", "Handy"});
      const bool express = Is(SelTyp, "Expresslieferschein");
      for (; !rs->EOF(); rs->MoveNext()) {
        const fw::String name = f[1];
        AddRecordRow(name, f[3] + "\n" + f[4] + "\n" + "Telefon: " + f[5] + " /Cell. " + f[6],
                     {f[0] + " ", v.kind, " " + f[2] + " ", name, ""}, name);
        if (express) search.Words.Append(name);
      }
    }
    list.SetVisible(true);
    if (Is(SelTyp, "Kunden Grafiken") || Is(SelTyp, "Artikel Grafiken")) {
      fw::PopupMenu& kinds = Get<fw::PopupMenu>("pArt");
      kinds.DeleteAllRows();
      if (Is(SelTyp, "Kunden Grafiken")) {
        kinds.AddRow("Kunde - Monatsummen der letzten 3 Jahre");
        kinds.AddRow("Kunde - Tagessummen des gewählten Monats");
        kinds.AddRow("Kunde - Artikel Top 30 - Menge nach Jahr und Typ");
        kinds.AddRow("Kunde - Artikel Top 30 - Betrag nach Jahr und Typ");
      } else {
        kinds.AddRow("Artikel - Monatsummen der letzten 3 Jahre");
        kinds.AddRow("Artikel - Tagessummen des gewählten Monats");
      }
      kinds.SetListIndex(0);
      ResetChartPage();
    }
    if (Is(SelTyp, "Expresslieferschein")) search.SetFocus();
    SelectRecord(recordID);
    return;
  }

  if (Is(SelTyp, "Fälligkeiten")) {
    Bearbeitereport();
    fw::Ref<fw::RecordSet> rs = Select("SELECT * FROM Docs WHERE Faellig <> '' ORDER BY ID DESC");
    if (!rs || rs->EOF()) return;
    list.SetVisible(false);
    const double now = fw::Date().TotalSeconds();
    Columns f(*rs, {"ID", "Doctyp", "Nummer", "Datum", "Kunde", "Faellig", "Bezahlt"});
    for (; !rs->EOF(); rs->MoveNext()) {
      if (f.Flag(6)) continue;
      const fw::String due = f[5];
      AddRecordRow(f[2] + " - " + f[1] + " - " + "fällig am" + " " + ShownDate(due), f[4] + "\n",
                   {f[0], f[1], f[2], f[3], ""}, DueListMark(due, now));
    }
    list.SetVisible(true);
    return;
  }

  if (Is(SelTyp, "Suche")) {
    Bearbeitereport();
    if (!given) return;
    fw::Ref<fw::RecordSet> rs = Run(query);
    if (!rs) return;
    if (rs->EOF()) {
      fw::Beep();
      return;
    }
    FillList(rs.get());
    SelectRecord(recordID);
    return;
  }

  // The document views: a type of cboTyp, "Alle", or a given statement.
  const int page = preview ? 1 : 0;
  if (ViewPanel().Value() != page) ViewPanel().SetValue(page);
  Setheader(false);
  if (!given && !IsDocumentSection(SelTyp)) return;
  fw::Ref<fw::RecordSet> rs;
  if (given) {
    rs = Run(query);
  } else {
    const std::int32_t year = host ? host->Jahr() : fw::Date().Year();
    const fw::String month = host ? host->Monat() : fw::String("0");
    rs = Run(PeriodQuery(year, month, SelTyp));
  }
  if (!rs || rs->EOF()) return;
  FillList(rs.get());
  SelectRecord(recordID);
  if (preview) {
    CurrentID = "";
    ZOVShared::PickedID = "";
    cntReports().Choice_Load();
    cntReports().Report_Refresh(true);
  }
}

// The document rows of a record set, hidden while they are added; search
// results carry no mark.
void Dokucontrol::FillList(fw::RecordSet* rows) {
  if (!rows) return;
  fw::Listbox& list = DokListe();
  list.SetVisible(false);
  const bool marks = !Is(SelTyp, "Suche");
  const double now = fw::Date().TotalSeconds();
  Columns f(*rows, {"ID", "Doctyp", "Nummer", "Datum", "Kunde", "Faellig", "Bezahlt"});
  for (rows->MoveFirst(); !rows->EOF(); rows->MoveNext()) {
    const fw::String type = f[1], number = f[2], date = f[3];
    AddRecordRow(number + " - " + type + " - " + ShownDate(date), f[4] + "\n", {f[0], type, number, date, ""},
                 marks ? DocumentMark(f.Flag(6), type, f[5], now) : fw::String());
  }
  list.SetVisible(true);
}

void Dokucontrol::ShowStoredMark(const fw::String& recordID) {
  const bool due = Is(SelTyp, "Fälligkeiten");
  // Search results carry no mark; other sections list no documents.
  if ((!due && !IsDocumentSection(SelTyp)) || !ZOVShared::DataDB) return;
  const fw::String id = fw::Trim(recordID);
  fw::Listbox& list = DokListe();
  int row = -1;
  for (int i = 0; i < list.ListCount() && row < 0; ++i)
    if (fw::Trim(RowKey(i).id).Exact(id)) row = i;
  if (row < 0) return;
  fw::SQLiteDatabase& db = *ZOVShared::DataDB;
  fw::Ref<fw::RecordSet> rs = db.SQLSelect("SELECT Doctyp, Faellig, Bezahlt FROM Docs WHERE ID = ?", id);
  if (!rs || db.Error() || rs->EOF()) return;
  Columns f(*rs, {"Doctyp", "Faellig", "Bezahlt"});
  const double now = fw::Date().TotalSeconds();
  // The due list shows what is still open; a document paid meanwhile keeps
  // its row, with the paid tick, until the list is loaded again.
  const fw::String mark = due ? (f.Flag(2) ? fw::String("Pay") : DueListMark(f[1], now))
                              : DocumentMark(f.Flag(2), f[0], f[1], now);
  if (list.Cell(row, 3).Exact(mark)) return;
  list.SetCell(row, 3, mark);
  list.Invalidate(false);
}

void Dokucontrol::SelectRecord(const fw::String& recordID) {
  if (recordID.IsEmpty()) return;
  fw::Listbox& list = DokListe();
  for (int i = 0; i < list.ListCount(); ++i) {
    if (fw::Trim(RowKey(i).id).Exact(recordID)) {
      list.SetListIndex(i);
      break;
    }
  }
}

// ---- the calendar of documents -------------------------------------------------------------

void Dokucontrol::LoadCalendar(const fw::Ref<fw::Date>& date) {
  Calendar& calendar = Get<Calendar>("cKalender");
  calendar.SetEnabled(true);
  calendar.Deleteevents();
  fw::Listbox& list = DokListe();
  list.DeleteAllRows();
  fw::Ref<fw::Date> month;
  if (date) {
    month = date;
    Calendardate = date;
  } else if (Calendardate) {
    month = Calendardate;
  } else {
    month = fw::New<fw::Date>();
  }
  SearchQuery q;
  q.Add(SearchQuery::Column::Jahr, fw::Str(static_cast<std::int32_t>(month->Year())));
  q.AddNumber(SearchQuery::Column::Monat, month->Month());
  fw::Ref<fw::RecordSet> rs = Run(q);
  if (!rs || rs->EOF()) {
    calendar.Invalidate(false);
    return;
  }
  const double now = fw::Date().TotalSeconds();
  Columns f(*rs, {"ID", "Doctyp", "Nummer", "Datum", "Kunde", "Faellig", "Bezahlt"});
  for (; !rs->EOF(); rs->MoveNext()) {
    const fw::String type = f[1], number = f[2], day = f[3];
    AddRecordRow(number + " - " + type + " - " + ShownDate(day), f[4] + "\n", {f[0], type, number, day, ""}, "");
    fw::Ref<fw::Date> when = StoredDate(day);
    if (!when) continue;
    fw::Ref<CalendarEvent> e = fw::New<CalendarEvent>();
    e->Typ = f.Flag(6) ? fw::String("Pay") : DueListMark(f[5], now);
    e->FromDate = when;
    e->ToDate = when;
    e->Summary = number + " - " + type;
    calendar.AddEvent(e);
  }
  calendar.Invalidate(false);
}

void Dokucontrol::cKalender_ChangeKalender(Calendar&, const fw::Date& date) {
  LoadCalendar(fw::New<fw::Date>(date));
}
