#include "documents/Dokucontrol.h"

#include "documents/DocumentHost.h"

#include "data/DatabaseRoutines.h"
#include "data/DocumentTexts.h"
#include "runtime/ZOVShared.h"
#include "calendar/Calendar.h"
#include "controls/ActionBar.h"
#include "common/DateTexts.h"
#include "runtime/MessageBox.h"
#include "controls/LibraryListbox.h"
#include "documents/Dokucontrol_form.h"
#include "fw/Canvas.h"
#include "fw/ComboBox.h"
#include "fw/DatabaseRecord.h"
#include "fw/Date.h"
#include "fw/FormBuilder.h"
#include "fw/Label.h"
#include "fw/Listbox.h"
#include "fw/PagePanel.h"
#include "fw/PushButton.h"
#include "fw/RecordSet.h"
#include "fw/SQLiteDatabase.h"
#include "fw/Text.h"
#include "fw/TextArea.h"
#include "fw/TextField.h"
#include "fw/Window.h"
#include "windows/ShowNotAvailable.h"
#include "printing/cntPrintPreview.h"

namespace {

// The view's frame around ViewPanel and the controls the view uses on the
// editor page, at their places in the finished form; the data carriers are
// hidden outside the visible area. The panel itself comes from the form.
const fw::ControlSpec kFrame[] = {
    {"btnNeu", -1, "PushButton", nullptr, 0, 10, 8, 90, 24, "LT", 0, "Neu", {}},
    {"btnSuche", -1, "PushButton", nullptr, 0, 110, 8, 90, 24, "LT", 1, "Suchen", {}},
    {"lblHinweis", -1, "Label", nullptr, 0, 210, 10, 940, 20, "LTR", -1, "", {}},
    {"DokListe", -1, "Listbox", nullptr, 0, 0, 40, 238, 659, "LTB", 4, nullptr,
     {{"ColumnCount", 6}, {"HasHeading", true}, {"ColumnWidths", "50,80,90,,110,80"},
      {"InitialValue", "ID\tNummer\tDatum\tKunde\tTyp\tBetrag"}}},
    {"Invoiceheader", -1, "Canvas", "ViewPanel", 1, 239, 108, 923, 120, "LTR", 58, nullptr, {}},
    {"InfoCanvas", -1, "Canvas", "ViewPanel", 1, 246, 501, 630, 153, "LT", 5, nullptr, {}},
    {"txtfraechter", -1, "TextArea", "ViewPanel", 1, 888, 518, 244, 114, "LTR", 7, "", {}},
    {"cboTyp", -1, "ComboBox", nullptr, 0, 1193, 108, 22, 20, "LT", 17, "", {{"Visible", false}}},
    {"txtKundenID", -1, "TextField", nullptr, 0, 434, -34, 25, 22, "LT", 19, "", {{"Visible", false}}},
    {"txtNome", -1, "TextArea", nullptr, 0, 1078, -33, 21, 21, "LT", 21, "", {{"Visible", false}}},
    {"RechnungsID", -1, "Label", nullptr, 0, 1176, 72, 16, 16, "TR", 24, "", {{"Visible", false}}},
};

// Every handler of the form whose event the control's class raises; the rows
// list's CellAction, CellKeyDown and CellGotFocus wait for the layer.
const fw::HandlerSpec kHandlers[] = {
    FW_ON(btnNeu, Action, &Dokucontrol::btnNeu_Action),
    FW_ON(btnSuche, Action, &Dokucontrol::btnSuche_Action),
    FW_ON(ViewPanel, Change, &Dokucontrol::ViewPanel_Change),
    FW_ON(cntReports, OnReportBuild, &Dokucontrol::cntReports_OnReportBuild),
    FW_ON(cntReports, OnChoiceLoad, &Dokucontrol::cntReports_OnChoiceLoad),
    FW_ON(cntReports, Open, &Dokucontrol::cntReports_Open),
    FW_ON(cKalender, OpenKalender, &Dokucontrol::cKalender_OpenKalender),
    FW_ON(cKalender, ChangeKalender, &Dokucontrol::cKalender_ChangeKalender),
    FW_ON(ActionDetail, Open, &Dokucontrol::ActionDetail_Open),
    FW_ON(ActionDetail, PressButton, &Dokucontrol::ActionDetail_PressButton),
    FW_ON(HeaderBar, Open, &Dokucontrol::HeaderBar_Open),
    FW_ON(HeaderBar, PressButton, &Dokucontrol::HeaderBar_PressButton),
    FW_ON(dokoben, PressButton, &Dokucontrol::dokoben_PressButton),
    FW_ON(ListRechnungsdetail, Open, &Dokucontrol::ListRechnungsdetail_Open),
    FW_ON(ListRechnungsdetail, SortColumn, &Dokucontrol::ListRechnungsdetail_SortColumn),
    FW_ON(ListRechnungsdetail, CellClick, &Dokucontrol::ListRechnungsdetail_CellClick),
    FW_ON(ListRechnungsdetail, CellTextPaint, &Dokucontrol::ListRechnungsdetail_CellTextPaint),
    FW_ON(ListRechnungsdetail, CellBackgroundPaint, &Dokucontrol::ListRechnungsdetail_CellBackgroundPaint),
    FW_ON(ListRechnungsdetail, HeaderPressed, &Dokucontrol::ListRechnungsdetail_HeaderPressed),
    FW_ON(ListRechnungsdetail, ConstructContextualMenu, &Dokucontrol::ListRechnungsdetail_ConstructContextualMenu),
    FW_ON(ListRechnungsdetail, ContextualMenuAction, &Dokucontrol::ListRechnungsdetail_ContextualMenuAction),
};

// Sections that have pages of their own, not document lists.
const char* const kNamedSections[] = {"Bericht", "Kunden Grafiken", "Artikel Grafiken", "Expresslieferschein",
                                      "--> Rechnung", "Kalender", "Tabellen", "Kunden - Personen",
                                      "Artikel und Leistungen", "Fälligkeiten"};

bool IsNamedSection(const fw::String& section) {
  for (const char* s : kNamedSections)
    if (section == fw::String(s)) return true;
  return false;
}

fw::String TwoDigits(int n) { return n < 10 ? "0" + fw::Str(n) : fw::Str(n); }

fw::String FourDigits(int n) {
  fw::String s = fw::Str(n);
  while (fw::Len(s) < 4) s = "0" + s;
  return s;
}

// The window the view sits in when it hosts views, else the registered
// host; nullptr outside any.
DocumentHost* HostOf(const fw::RectControl& control) {
  if (auto* w = dynamic_cast<DocumentHost*>(control.Window())) return w;
  return DocumentHost::Registered();
}

}  // namespace

Dokucontrol::Dokucontrol() {
  BuildDokucontrolForm(*this);
  fw::BuildForm(*this, kFrame, kHandlers);
  if (ZOVShared::DataDB) LoadDocTypePopup(cboTyp());
}

Dokucontrol::~Dokucontrol() = default;

fw::Listbox& Dokucontrol::DokListe() const { return Get<fw::Listbox>("DokListe"); }
fw::Canvas& Dokucontrol::Invoiceheader() const { return Get<fw::Canvas>("Invoiceheader"); }
fw::Canvas& Dokucontrol::InfoCanvas() const { return Get<fw::Canvas>("InfoCanvas"); }
fw::TextArea& Dokucontrol::txtNome() const { return Get<fw::TextArea>("txtNome"); }
fw::TextField& Dokucontrol::txtKundenID() const { return Get<fw::TextField>("txtKundenID"); }
fw::TextArea& Dokucontrol::txtfraechter() const { return Get<fw::TextArea>("txtfraechter"); }
fw::ComboBox& Dokucontrol::cboTyp() const { return Get<fw::ComboBox>("cboTyp"); }
fw::Label& Dokucontrol::RechnungsID() const { return Get<fw::Label>("RechnungsID"); }
fw::Label& Dokucontrol::lblHinweis() const { return Get<fw::Label>("lblHinweis"); }
fw::PagePanel& Dokucontrol::ViewPanel() const { return Get<fw::PagePanel>("ViewPanel"); }
fw::Listbox& Dokucontrol::ListRechnungsdetail() const { return Get<fw::Listbox>("ListRechnungsdetail"); }

bool Dokucontrol::IsDocumentSection(const fw::String& section) const {
  if (section == fw::String("Alle")) return true;
  fw::ComboBox& types = cboTyp();
  for (int i = 0; i < types.ListCount(); ++i)
    if (types.List(i) == section) return true;
  return false;
}

int Dokucontrol::SectionPage() const {
  struct SectionPanel {
    const char* section;
    int value;
  };
  static const SectionPanel kPages[] = {
      {"Kunden - Personen", 2}, {"Artikel und Leistungen", 3}, {"Kalender", 4},  {"Expresslieferschein", 5},
      {"--> Rechnung", 6},      {"Kunden Grafiken", 7},        {"Artikel Grafiken", 7}, {"Tabellen", 8},
      {"Bericht", 1},
  };
  for (const SectionPanel& p : kPages)
    if (SelTyp == fw::String(p.section)) return p.value;
  return SelectAnsicht == 0 ? 1 : 0;
}

void Dokucontrol::LoadDoks(const fw::String& recordID, bool keep, const SearchQuery& query) {
  DocumentHost* host = HostOf(*this);
  if (host) host->SetYear();
  if (!keep) DokListe().DeleteAllRows();
  if (!query.IsEmpty()) Suchfilter = query;
  // No record is shown while the list loads.
  ViewPanel().SetValue(SectionPage());
  ViewPanel().SetEnabled(false);
  lblHinweis().SetText("");
  if (IsNamedSection(SelTyp)) {
    lblHinweis().SetText(SelTyp + ": Diese Funktion ist noch nicht verfügbar.");
    return;
  }
  if (!ZOVShared::DataDB) return;
  fw::SQLiteDatabase& db = *ZOVShared::DataDB;
  fw::Ref<fw::RecordSet> rows;
  if (SelTyp == fw::String("Suche")) {
    rows = query.Run(db);
  } else if (!query.IsEmpty()) {
    rows = query.Run(db);
  } else if (IsDocumentSection(SelTyp)) {
    SearchQuery period;
    const std::int32_t year = host ? host->Jahr() : fw::Date().Year();
    const fw::String month = host ? host->Monat() : fw::String("0");
    period.Add(SearchQuery::Column::Jahr, fw::Str(year));
    if (month != fw::String("0")) period.Add(SearchQuery::Column::Monat, month);
    if (SelTyp != fw::String("Alle")) period.Add(SearchQuery::Column::Doctyp, SelTyp);
    period.SetNewestFirst(true);
    rows = period.Run(db);
  }
  if (db.Error()) {
    ZOVShared::DisplaydatabaseError(false);
    return;
  }
  FillList(rows.get());
  if (!recordID.IsEmpty()) {
    fw::Listbox& list = DokListe();
    for (int i = 0; i < list.ListCount(); ++i) {
      if (list.Cell(i, 0).Exact(recordID)) {
        list.SetListIndex(i);
        ViewPanel().SetEnabled(true);  // the record is current again
        break;
      }
    }
  }
}

void Dokucontrol::FillList(fw::RecordSet* rows) {
  if (!rows) return;
  for (rows->MoveFirst(); !rows->EOF(); rows->MoveNext()) AddDocumentRow(*rows);
}

void Dokucontrol::AddDocumentRow(fw::RecordSet& rs) {
  auto text = [&](const char* column) {
    fw::Ref<fw::DatabaseField> f = rs.Field(column);
    return f ? f->StringValue() : fw::String();
  };
  fw::String client = fw::NthField(fw::ReplaceLineEndings(text("Kunde"), "\n"), "\n", 1);
  DokListe().AddRow({text("ID"), text("Nummer"), text("Datum"), client, text("Doctyp"), text("totale")});
}

void Dokucontrol::CreateDocument() {
  DocumentHost* host = HostOf(*this);
  if (host && host->Jahr() != fw::Date().Year()) {
    ShowWarningBox("Achtung!", "Arbeitsjahr nicht aktuell!",
                   "Sie verwenden nicht das aktuelle Arbeitsjahr, ein erstellltes aktuelles Dokument ist so nicht "
                   "sofort nach dem Erstellen sichtbar, sie müssen zuvor das Arbeitsjahr umstellen!",
                   nullptr);
  }
  fw::String type = SelTyp == fw::String("Alle") ? fw::String("Rechnung") : SelTyp;
  if (!IsDocumentSection(type) || type == fw::String("Alle")) {
    ShowWarningBox("Achtung!", "Bitte einen Dokumenttyp wählen! (Rechnung, Lieferschein usw.", "", nullptr);
    return;
  }
  if (host) host->ShowNewDocumentDialog(type);
}

void Dokucontrol::NewDocument(const fw::String& clientID, const fw::String& clientText, bool carrier, bool newDoc,
                              std::int32_t number, const fw::Ref<fw::Date>& date, const fw::String& type) {
  if (!newDoc) {
    if (carrier) {
      txtfraechter().SetText(clientText);
    } else {
      txtNome().SetText(clientText);
      txtKundenID().SetText(clientID);
    }
    return;
  }
  RechnungsID().SetText("");
  txtfraechter().SetText("");
  txtNome().SetText(clientText);
  txtKundenID().SetText(clientID);
  Bearbeitereport();
  if (!ZOVShared::DataDB) return;

  fw::Ref<fw::Date> day = date ? date : fw::New<fw::Date>();
  const fw::String docType = fw::Trim(type).IsEmpty() ? SelTyp : fw::Trim(type);
  // Reads the client and completes the row; a missing client creates nothing.
  auto fill = [&](const NumberedDocument& doc, fw::DatabaseRecord& row) -> bool {
    fw::SQLiteDatabase& db = *ZOVShared::DataDB;
    fw::Ref<fw::RecordSet> client = db.SQLSelect("SELECT * FROM Clients WHERE ID = ?", clientID);
    if (!client || db.Error()) {
      ShowErrorBox("Fehler bei lesen der Kundendaten!", "", nullptr);
      return false;
    }
    if (client->EOF()) return false;
    if (docType == fw::String("Angebot"))
      row.SetColumn("Nummer", FourDigits(day->Year()) + "/" + fw::Str(doc.number));
    row.SetColumn("Doctyp", docType);
    row.SetColumn("KundeID", clientID);
    row.SetColumn("Kunde", clientText);
    row.SetColumn("Datum", DateToText(day));
    row.SetColumn("jahr", FourDigits(day->Year()));
    row.SetColumn("monat", TwoDigits(day->Month()));
    row.SetColumn("PIVA", client->Field("MwStNummer")->StringValue());
    row.SetColumn("STRNummer", client->Field("Steuernummer")->StringValue());
    if (docType != fw::String("Lieferschein")) {
      auto days = static_cast<std::int32_t>(fw::Val(client->Field("Zahlungsbedingungen")->StringValue()));
      row.SetColumn("Faellig", days != 0 ? AddDays(day, days) : fw::String());
    }
    row.SetBooleanColumn("Bezahlt", false);
    fw::Date now;
    row.SetColumn("Erfasst", now.ShortDate() + " " + fw::Mid(now.SQLDateTime(), 12));
    row.SetColumn("Anschreiben", doc.opening);
    fw::String closing = doc.closing;
    if (closing.IsEmpty()) {
      fw::String firm, letterhead, bank;
      CompanyLetterheadForDocument(firm, letterhead, bank);
      closing = bank;
    }
    row.SetColumn("Fustext", closing);
    return true;
  };

  std::int64_t recordID = 0;
  if (!fw::Trim(type).IsEmpty()) {
    NumberedDocument doc = InsertNumberedDocument(docType, number, fill);
    if (doc.number == 0) return;
    recordID = doc.recordID;
    RechnungsID().SetText(fw::Str(doc.number));
  } else {
    // No type: filed under the current section, not numbered.
    fw::SQLiteDatabase& db = *ZOVShared::DataDB;
    NumberedDocument unnumbered;
    unnumbered.number = number;
    fw::DatabaseRecord row;
    row.SetColumn("Nummer", number != 0 ? fw::Str(number) : fw::String());
    if (!fill(unnumbered, row)) return;
    if (!db.InsertRecord("Docs", row)) {
      ShowErrorBox("Fehler beim Eintragen der Rechnung!", db.ErrorMessage(), nullptr);
      return;
    }
    recordID = db.LastRowID();
  }

  DocumentHost* host = HostOf(*this);
  if (host) host->LoadSource(docType);
  cboTyp().DeleteAllRows();
  LoadDocTypePopup(cboTyp());
  if (host) host->SelectSection(docType);
  SelTyp = docType;
  LoadDoks(fw::Str(recordID), false, {});
  cboTyp().SetText(docType);
}

void Dokucontrol::SearchButton() {
  if (SelTyp == fw::String("Kunden - Personen") || SelTyp == fw::String("Kunden Grafiken") ||
      SelTyp == fw::String("Artikel und Leistungen")) {
    ShowNotAvailable("Suche");
    return;
  }
  DocumentHost* host = HostOf(*this);
  if (host) {
    host->SelectSection("Suche");
    host->ShowSearchDialog();
  }
  SelTyp = "Suche";
  LoadDoks("", false, SearchSQL);
}

void Dokucontrol::NewButton() {
  if (IsDocumentSection(SelTyp)) {
    ViewPanel().SetEnabled(true);
    CreateDocument();
    return;
  }
  ShowNotAvailable("Neu");
}

void Dokucontrol::SaveButton() { ShowNotAvailable("Sichern"); }
void Dokucontrol::DelButton() { ShowNotAvailable("Löschen"); }
void Dokucontrol::PrintButton() { ShowNotAvailable("Drucken"); }
void Dokucontrol::PDFButton() { ShowNotAvailable("Sichern als PDF"); }
void Dokucontrol::PDFMailButton() { ShowNotAvailable("PDF in Mail versenden"); }
void Dokucontrol::Ansichtreport() {
  SelectAnsicht = 0;
  ViewPanel().SetValue(SectionPage());
}

void Dokucontrol::Bearbeitereport() {
  SelectAnsicht = 1;
  ViewPanel().SetValue(SectionPage());
  ViewPanel().SetEnabled(true);
}

void Dokucontrol::btnNeu_Action(fw::PushButton&) { NewButton(); }
void Dokucontrol::btnSuche_Action(fw::PushButton&) { SearchButton(); }

// ---- handlers of the panel and the editor page ------------------------------------------
// The empty ones get their behaviour with the subsystem named beside them.

void Dokucontrol::ViewPanel_Change(fw::PagePanel&) {}  // only reads the page; nothing to do
// The report comes with the report preview.
fw::Ref<CQVRReport> Dokucontrol::cntReports_OnReportBuild(cntPrintPreview&, const fw::String&) { return nullptr; }
void Dokucontrol::cntReports_OnChoiceLoad(cntPrintPreview&) {}  // the choices come with the report preview
void Dokucontrol::cntReports_Open(cntPrintPreview&) {}
void Dokucontrol::cKalender_OpenKalender(Calendar&) {}
// The month's documents come with the calendar page.
void Dokucontrol::cKalender_ChangeKalender(Calendar&, const fw::Date&) {}
void Dokucontrol::ActionDetail_Open(ActionBar&) {}  // the row bar's buttons come with the document editor
void Dokucontrol::ActionDetail_PressButton(ActionBar&, const fw::String&, const fw::String&, int) {}  // document editor
void Dokucontrol::HeaderBar_Open(ActionBar&) {}  // the header bar's buttons come with the document editor
void Dokucontrol::HeaderBar_PressButton(ActionBar&, const fw::String&, const fw::String&, int) {}  // document editor
void Dokucontrol::dokoben_PressButton(ActionBar&, const fw::String&, const fw::String&, int) {}
// The grid lines from the preferences come with the document editor.
void Dokucontrol::ListRechnungsdetail_Open(fw::Listbox&) {}

// The rows stay in document order: the list never sorts.
bool Dokucontrol::ListRechnungsdetail_SortColumn(fw::Listbox&, int) { return true; }
bool Dokucontrol::ListRechnungsdetail_HeaderPressed(fw::Listbox&, int) { return true; }

// Cell editing, painting and the rows' menu come with the document editor.
bool Dokucontrol::ListRechnungsdetail_CellClick(fw::Listbox&, int, int, int, int) { return false; }
bool Dokucontrol::ListRechnungsdetail_CellTextPaint(fw::Listbox&, fw::Graphics&, int, int, int, int) { return false; }
bool Dokucontrol::ListRechnungsdetail_CellBackgroundPaint(fw::Listbox&, fw::Graphics&, int, int) { return false; }
bool Dokucontrol::ListRechnungsdetail_ConstructContextualMenu(fw::Listbox&, fw::MenuItem&, int, int) { return false; }
bool Dokucontrol::ListRechnungsdetail_ContextualMenuAction(fw::Listbox&, fw::MenuItem&) { return false; }
void Dokucontrol::ListRechnungsdetail_CellAction(fw::Listbox&, int, int) {}
bool Dokucontrol::ListRechnungsdetail_CellKeyDown(fw::Listbox&, int, int, const fw::String&) { return false; }
void Dokucontrol::ListRechnungsdetail_CellGotFocus(fw::Listbox&, int, int) {}
