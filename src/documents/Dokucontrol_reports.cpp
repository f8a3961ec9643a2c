// The forms and reports the preview offers for the record shown, and the
// report object made for the chosen one.
//
// The choice: an invoice (or "FatturaPA") gets the invoice layouts of the
// template catalogue that suit it (collective or not, to a public body or
// not), its client's own form or the preference "StartReportR" chosen (by
// key or caption; the first entry when the chooser has neither); an
// offer and a delivery note their three forms; the client and article
// sections, the client charts and the report list their one report; every
// other document "Dokument". A missing document or client row, and a failed
// query, count as no template, not collective and not a public body.
//
// The report: a copy of the record's key (PickedID) and of the list query
// (ListReportSQL) goes with every report object, which also opens its own read
// connection; the lists of the report entries are queries with bound values
// (the month matches stored as "3" or "03"). A layout missing from the data
// folder's "reports" is fetched only through the download window, after the
// user agreed.
#include <filesystem>
#include <system_error>

#include "controls/lstPopup.h"
#include "data/FilterQuery.h"
#include "data/SearchQuery.h"
#include "documents/Dokucontrol.h"
#include "documents/Dokucontrol_routines_p.h"
#include "fw/Date.h"
#include "fw/FolderItem.h"
#include "fw/Log.h"
#include "fw/RecordSet.h"
#include "fw/SQLiteDatabase.h"
#include "fw/Text.h"
#include "fw/Window.h"
#include "online/Downloadform.h"
#include "prefs/plist.h"
#include "prefs/plistDict.h"
#include "printing/CReport_Invoice.h"
#include "printing/CReport_List.h"
#include "printing/CReport_Sheet.h"
#include "printing/cntPrintPreview.h"
#include "reports/TemplatesList.h"
#include "runtime/MessageBox.h"
#include "runtime/PickedID.h"
#include "runtime/ZOVShared.h"

namespace {

using dokucontrol::Column;
using dokucontrol::FirstRow;

bool Is(const fw::String& a, const char* b) { return a.Exact(b); }

plistDict* PrefsRoot() {
  return ZOVShared::Prefs && ZOVShared::Prefs->root ? ZOVShared::Prefs->root.get() : nullptr;
}

fw::String PrefString(const char* key, const char* def) {
  plistDict* p = PrefsRoot();
  return p ? p->GetString(key, def) : fw::String(def);
}

// The key of the chooser entry a stored form name stands for: the entry of
// that key, else the entry of that caption (the settings and the client
// page store the caption, "Rechnung blau"), else the first entry.
fw::String ChosenKey(const lstPopup& list, const fw::String& name) {
  for (int i = 0; i < list.Data_Count(); ++i)
    if (list.Data_Key(i).StringValue() == name) return name;
  for (int i = 0; i < list.Data_Count(); ++i)
    if (list.Data_Caption(i) == name) return list.Data_Key(i).StringValue();
  return list.Data_Count() > 0 ? list.Data_Key(0).StringValue() : fw::String();
}

// The client of a document ("" when the document or its row is missing).
fw::String DocumentClient(const fw::String& documentID) {
  return Column(FirstRow("SELECT ID, KundeID FROM Docs WHERE ID = ?", documentID), "KundeID");
}

}  // namespace

// ---- the choice -------------------------------------------------------------------------------

void Dokucontrol::cntReports_OnChoiceLoad(cntPrintPreview&) { QVReport_ChoiceLoad(); }

void Dokucontrol::QVReport_ChoiceLoad() {
  if (CurrentID.IsEmpty()) return;
  cntPrintPreview& preview = cntReports();
  preview.Choice_ClearReports();
  if (Is(CurrentTyp, "Rechnung") || Is(CurrentTyp, "FatturaPA")) {
    const fw::String def = ReadTemplate(CurrentID);
    TemplatesList catalogue;
    catalogue.LoadList();
    for (const fw::String& entry : catalogue.ChoiseList("Rechnung", isSammelinvoice(CurrentID),
                                                        isKorperschaft(CurrentID))) {
      const std::int32_t hash = fw::InStr(entry, "#");
      if (hash <= 0) continue;
      preview.Choice_Append(fw::Left(entry, hash - 1), fw::Mid(entry, hash + 1));
    }
    preview.Choice_Sel(ChosenKey(preview.lstReportChoice(), def), true);
    return;
  }
  if (Is(CurrentTyp, "Angebot")) {
    preview.Choice_Append("Angebot", "Angebot3");
    preview.Choice_Append("Angebot blau", "Angebot");
    preview.Choice_Append("Angebot rot", "Angebot2");
    preview.Choice_Sel("Angebot", true);
    return;
  }
  if (Is(CurrentTyp, "Lieferschein")) {
    preview.Choice_Append("Lieferschein", "Invoice1");
    preview.Choice_Append("Lieferschein ohne Preise", "DDTnoPrice");
    preview.Choice_Append("Lieferschein modern", "Invoicemodern");
    const fw::String def = PrefString("StartReportL", "Invoice1");
    preview.Choice_Sel(ChosenKey(preview.lstReportChoice(), def), true);
    return;
  }
  struct Single {
    const char* typ;
    const char* caption;
    const char* key;
  };
  static const Single kSingles[] = {
      {"Kunden - Personen", "Kunden - Personen", "Kunden - Personen"},
      {"Artikel und Leistungen", "Artikel und Leistungen", "Artikel und Leistungen"},
      {"Kunden Grafiken", "Dokument und Summenaufstellung", "ClientSumme"},
      {"Bericht", "Dokument und Summenaufstellung aller Kunden", "AllClientSumme"},
  };
  const Single* single = nullptr;
  for (const Single& s : kSingles)
    if (Is(CurrentTyp, s.typ)) single = &s;
  const fw::String caption = single ? single->caption : "Dokument";
  const fw::String key = single ? single->key : "Doc";
  preview.Choice_Append(caption, key);
  preview.Choice_Sel(key, true);
}

fw::String Dokucontrol::ReadTemplate(const fw::String& documentID) {
  const fw::String client = DocumentClient(documentID);
  fw::String tmpl;
  if (!client.IsEmpty()) tmpl = Column(FirstRow("SELECT Template FROM Clients WHERE ID = ?", client), "Template");
  if (tmpl.IsEmpty() || tmpl.Exact("Standard")) return PrefString("StartReportR", "Doc");
  return tmpl;
}

bool Dokucontrol::isKorperschaft(const fw::String& documentID) {
  const fw::String client = DocumentClient(documentID);
  if (client.IsEmpty()) return false;
  fw::Ref<fw::RecordSet> rs = FirstRow("SELECT FatturaPA FROM Clients WHERE ID = ?", client);
  if (!rs) return false;
  fw::Ref<fw::DatabaseField> f = rs->Field("FatturaPA");
  return f && f->BooleanValue();
}

bool Dokucontrol::isSammelinvoice(const fw::String& documentID) {
  if (!ZOVShared::DataDB) return false;
  fw::Ref<fw::RecordSet> rs = ZOVShared::DataDB->SQLSelect("SELECT * FROM Docentries WHERE RefID = ?", documentID);
  if (ZOVShared::DataDB->Error() || !rs) return false;
  for (; !rs->EOF(); rs->MoveNext())
    if (!Column(rs, "DDT").IsEmpty() || !Column(rs, "DDTDatum").IsEmpty()) return true;
  return false;
}

// ---- the report -------------------------------------------------------------------------------

fw::Ref<CQVRReport> Dokucontrol::cntReports_OnReportBuild(cntPrintPreview&, const fw::String& key) {
  return QVReport_Build(key);
}

bool Dokucontrol::ReportRowQuery(const fw::String& rowKey, std::int32_t year, std::int32_t month, FilterQuery& out) {
  using C = SearchQuery::Column;
  using O = FilterQuery::Order;
  FilterQuery q;
  auto invoicesOf = [&](std::int32_t y) {
    q.where.Add(C::Doctyp, "Rechnung");
    q.where.AddNumber(C::Jahr, y);
  };
  auto twoDigits = [](std::int32_t m) { return fw::String(m < 10 ? "0" : "") + fw::Str(m); };
  if (Is(rowKey, "This Month Invoice")) {
    invoicesOf(year);
    q.where.AddMonth(twoDigits(month));
    q.order = O::Number;
  } else if (Is(rowKey, "Previous Month Invoice")) {
    const bool january = month <= 1;
    invoicesOf(january ? year - 1 : year);
    q.where.AddMonth(twoDigits(january ? 12 : month - 1));
    q.order = O::Number;
  } else if (Is(rowKey, "This Year Invoice")) {
    invoicesOf(year);
    q.order = O::Number;
  } else if (Is(rowKey, "This Year Invoice nopay")) {
    invoicesOf(year);
    q.where.AddFilled(C::Faellig);
    q.where.AddBlank(C::Bezahltam);
    q.order = O::Number;
  } else if (Is(rowKey, "This Year Invoice client")) {
    invoicesOf(year);
    q.order = O::ClientThenNumber;
  } else if (Is(rowKey, "This Year Invoice pay")) {
    invoicesOf(year);
    q.where.AddFilled(C::Faellig);
    q.where.Add(C::Bezahlt, "1");
    q.order = O::Number;
  } else if (Is(rowKey, "This Year Invoice ok")) {
    invoicesOf(year);
    q.where.Add(C::Bezahlt, "1");
    q.order = O::Number;
  } else if (Is(rowKey, "Alldocsyear")) {
    q.where.AddNumber(C::Jahr, year);
  } else if (Is(rowKey, "This Year Docs")) {
    q.where.AddNumber(C::Jahr, year);
    q.order = O::TypeThenNumber;
  } else if (Is(rowKey, "This Year Docsname")) {
    q.where.AddNumber(C::Jahr, year);
    q.order = O::ClientThenNumber;
  } else {
    return false;
  }
  out = q;
  return true;
}

fw::Ref<CQVRReport> Dokucontrol::QVReport_Build(const fw::String& key) {
  if (CurrentID.IsEmpty()) return nullptr;
  ZOVShared::PickedID = CurrentID;
  fw::Ref<CQVRReport> report;
  if (Is(key, "Kunden - Personen")) {
    myReportfile = nullptr;
    report = fw::New<CReport_Customer>(nullptr);
  } else if (Is(key, "Artikel und Leistungen")) {
    myReportfile = nullptr;
    report = fw::New<CReport_Article>(nullptr);
  } else if (Is(key, "ClientSumme") || Is(key, "AllClientSumme")) {
    if (Is(key, "ClientSumme") || Is(CurrentID, "Filter")) {
      ListReportSQL.Clear();
      ListReportSQL.where = SearchSQL;
      if (ListReportSQL.IsEmpty()) return nullptr;
    } else {
      const fw::Date today;
      FilterQuery q;
      if (ReportRowQuery(CurrentID, today.Year(), today.Month(), q)) ListReportSQL = q;
    }
    myReportfile = Load_ReportFile("ReportList");
    report = fw::New<CReport_List>(myReportfile, nullptr);
  } else {
    if (Is(CurrentTyp, "Lieferschein"))
      if (plistDict* p = PrefsRoot()) p->SetString("StartReportL", key);
    myReportfile = Load_ReportFile(key);
    report = fw::New<CReport_Invoice>(myReportfile, nullptr);
  }
  if (!report) {
    ShowErrorBox("Fehler beim Erstellen des Dokumentes!", fw::String("Fehler!") + fw::EndOfLine + "NIL EXCEPTION!");
    return nullptr;
  }
  return report;
}

fw::Ref<fw::FolderItem> Dokucontrol::Load_ReportFile(const fw::String& name) {
  // A form key names one file in the folder: no path, no link out of it.
  const fw::String fileName = name + ".kdf";
  if (name.IsEmpty() || fw::InStr(name, "/") > 0 || fw::InStr(name, "\\") > 0 || name.Exact(".") ||
      name.Exact(".."))
    return nullptr;
  for (;;) {
    // Without a data folder there is nowhere to look or download to.
    if (!ZOVShared::DataFolder) return nullptr;
    fw::Ref<fw::FolderItem> folder = ZOVShared::DataFolder->Child("reports");
    fw::Ref<fw::FolderItem> file = folder ? folder->Child(fileName) : nullptr;
    if (file && file->Exists()) {
      if (folder->Exists() && folder->Directory()) {
        // Only a regular file is a layout (a link is followed): a pipe or a
        // device in its place would block or flood the build. The report
        // then has no layout and shows no page.
        std::error_code ec;
        if (std::filesystem::is_regular_file(std::filesystem::path(file->PosixPath()), ec)) return file;
        fw::Log("Formular " + file->NativePath() + " ist keine reguläre Datei: nicht gelesen", 1);
        return nullptr;
      }
      ShowErrorBox("Designer Datei Ordner (kdf) wurde nicht gefunden! Vorgang abgebrochen!",
                   fw::String("Fehler!") + fw::EndOfLine + file->NativePath());
      return nullptr;
    }
    if (!AskYesNo("Achtung!", "Wollen sie die fehlenden Dateien automatisch aus dem Internet herunterladen?",
                  "Designer Dateien fehlen!", Window()))
      return nullptr;
    fw::Shared<Downloadform>().ShowModal();
  }
}
