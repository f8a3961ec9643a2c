// The client's account statement: the overview panel of the client page
// selects the client's documents, the yearly overview report lays them out
// by year, and the print preview window shows the pages.
#include <vector>

#include "controls/PSButton.h"
#include "documents/Dokucontrol.h"
#include "fw/Label.h"
#include "fw/MessageDialog.h"
#include "fw/PrinterSetup.h"
#include "fw/PushButton.h"
#include "fw/RecordSet.h"
#include "fw/Report.h"
#include "fw/ReportDocument.h"
#include "fw/SQLiteDatabase.h"
#include "fw/System.h"
#include "fw/Text.h"
#include "fw/Window.h"
#include "printing/PrintSettings.h"
#include "printing/Previewform.h"
#include "printing/ReportRechnungenJahr.h"
#include "printing/ReportViewer.h"
#include "runtime/ZOVShared.h"
#include "windows/Waitform.h"

namespace {

const char* const kMonths[] = {"Januar", "Februar", "März",     "April",   "Mai",      "Juni",
                               "Juli",   "August",  "September", "Oktober", "November", "Dezember"};

// "1" to "12" for a month's name, "0" for anything else ("Alle").
fw::String MonthNumber(const fw::String& name) {
  for (int i = 0; i < 12; ++i)
    if (name.Exact(kMonths[i])) return fw::Str(i + 1);
  return "0";
}

// The wait window, when one is open; none is made for this.
void CloseWaitform() {
  for (int i = fw::WindowCount() - 1; i >= 0; --i)
    if (auto* wait = dynamic_cast<Waitform*>(fw::WindowAt(i))) wait->Close();
}

// A printer setup with the stored page setup; without one the page setup
// dialog is shown, and a confirmed setup is stored for every later print.
void PreparePrinterSetup(fw::PrinterSetup& setup) {
  PrintSettings::LoadPrintSettings();
  setup.SetMaxHorizontalResolution(-1);
  setup.SetMaxVerticalResolution(-1);
  if (!PrintSettings::PrinterSetupString.IsEmpty()) {
    setup.SetSetupString(PrintSettings::PrinterSetupString);
  } else if (setup.PageSetupDialog()) {
    PrintSettings::PrinterSetupString = setup.SetupString();
    PrintSettings::SavePrintSettings();
  }
}

// The yearly overview over the rows with the page of `setup`; nil when the
// run fails or leaves no document.
fw::Ref<fw::ReportDocument> RunStatementReport(const fw::Ref<fw::RecordSet>& rows, const fw::PrinterSetup& setup) {
  auto report = fw::New<ReportRechnungenJahr>();
  if (!report->Run(fw::New<fw::RecordSetQuery>(rows), setup)) return nullptr;
  return report->Document();
}

}  // namespace

SearchQuery Dokucontrol::StatementQuery(const fw::String& clientID, const fw::String& type, const fw::String& year,
                                        const fw::String& month, const fw::String& paid) {
  SearchQuery q;
  q.Add(SearchQuery::Column::KundeID, clientID);
  if (!type.Exact("Alle")) q.Add(SearchQuery::Column::Doctyp, type);
  if (!year.Exact("Alle")) q.Add(SearchQuery::Column::Jahr, year);
  if (paid.Exact("Ja")) q.AddNumber(SearchQuery::Column::Bezahlt, 1);
  if (paid.Exact("Nein")) q.AddNumber(SearchQuery::Column::Bezahlt, 0);
  q.AddMonth(MonthNumber(month));
  return q;
}

fw::Ref<fw::RecordSet> Dokucontrol::StatementRecords(const SearchQuery& query) {
  if (!ZOVShared::DataDB || query.IsEmpty()) return nullptr;
  fw::SQLiteDatabase& db = *ZOVShared::DataDB;
  fw::Ref<fw::RecordSet> rs = db.SQLSelect("SELECT * FROM Docs WHERE " + query.ConditionText() + " ORDER BY ID",
                                           query.Values());
  if (db.Error()) return nullptr;
  return rs;
}

void Dokucontrol::PushButton1_Action(fw::PushButton&) { CreateReport(); }

void Dokucontrol::CreateReport() {
  const fw::String type = Get<PSButton>("pstyp").Caption();
  const fw::String selection = Get<PSButton>("psAuswahl").Caption();
  const fw::String year = Get<PSButton>("psJahr").Caption();
  const fw::String month = Get<PSButton>("psMonat").Caption();
  const fw::String clientID = fw::Trim(Get<fw::Label>("KundenID").Text());
  const fw::String paid = Get<PSButton>("psBezahlt").Caption();

  fw::PrinterSetup setup;
  PreparePrinterSetup(setup);

  if (selection.Exact("Dokumente - Auswahl")) {
    if (clientID.IsEmpty()) return;
    fw::Ref<fw::RecordSet> rs = StatementRecords(StatementQuery(clientID, type, year, month, paid));
    if (!rs) {
      fw::Beep();
      fw::MsgBox("Fehler beim Erstellen des Kontoauszugs!");
      return;
    }
    fw::Ref<fw::ReportDocument> document = RunStatementReport(rs, setup);
    if (document) {
      Previewform& preview = fw::Shared<Previewform>();
      preview.ReportViewer1().SetDocument(document);
      preview.ShowModal();
    }
  }
  CloseWaitform();
}
