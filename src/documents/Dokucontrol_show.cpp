// Showing the chosen record: the row's key becomes the current record, the
// editing controls and bars follow the selection, and the record goes to its
// page - a document into the editor (header, rows, totals stored), a client
// or an article into its page - or to the page of its view (user tables,
// charts, delivery notes, express form, report preview).
#include <initializer_list>

#include "common/AmountTexts.h"
#include "controls/ActionBar.h"
#include "data/FormBinding.h"
#include "documents/Autocompletebox.h"
#include "documents/DocumentHost.h"
#include "documents/Dokucontrol.h"
#include "fw/Canvas.h"
#include "fw/ComboBox.h"
#include "fw/FolderItem.h"
#include "fw/Label.h"
#include "fw/Listbox.h"
#include "fw/PagePanel.h"
#include "fw/Text.h"
#include "fw/TextArea.h"
#include "fw/TextField.h"
#include "printing/cntPrintPreview.h"
#include "runtime/PickedID.h"
#include "runtime/ZOVShared.h"

namespace {

bool Is(const fw::String& a, const char* b) { return a == fw::String(b); }

}  // namespace

std::int32_t Dokucontrol::SelID() const {
  fw::Listbox& list = DokListe();
  for (int i = 0; i < list.ListCount(); ++i)
    if (list.Selected(i)) return i;
  return -1;
}

bool Dokucontrol::CheckOK() const {
  if (DokListe().SelCount() == 0) return false;
  return ListRechnungsdetail().ListCount() != 0;
}

void Dokucontrol::Doklistdeselect() {
  fw::Listbox& list = DokListe();
  for (int i = 0; i < list.ListCount(); ++i) list.SetSelected(i, false);
}

void Dokucontrol::ReadClientID() {
  if (DokListe().SelCount() < 1) {
    if (!Is(SelTyp, "Expresslieferschein")) {
      CurrentID = "";
      ZOVShared::PickedID = "";
      cntReports().Report_Refresh(true);
    }
    return;
  }
  const RecordKey k = RowKey(SelID());
  if (k.id.IsEmpty() && k.kind.IsEmpty() && k.number.IsEmpty() && k.name.IsEmpty()) {
    CurrentID = CurrentTyp = CurrentNr = CurrentName = CurrentData = "";
    return;
  }
  CurrentID = fw::Trim(k.id);
  CurrentTyp = k.kind;
  CurrentNr = k.number;
  CurrentName = k.name;
}

void Dokucontrol::ShowDoc() {
  bool preview = PreviewMode();
  const bool express = Is(SelTyp, "Expresslieferschein");
  if (Updating && express) return;
  // A row typed into and not committed yet is stored with the document it
  // belongs to before another one is shown (Escape in a cell discards it).
  CommitRowBeforeLeaving();
  ReadClientID();
  if (DokListe().SelCount() == 0 && !express) {
    for (fw::RectControl* c :
         std::initializer_list<fw::RectControl*>{&ViewPanel(), &ActionDetail(), &HeaderBar(), &SelectBar()})
      c->SetEnabled(false);
  } else {
    for (fw::RectControl* c :
         std::initializer_list<fw::RectControl*>{&HeaderBar(), &ViewPanel(), &ActionDetail(), &SelectBar()})
      c->SetEnabled(true);
  }
  Setheader(false);
  ShowSelectbarText();

  if (Is(SelTyp, "Tabellen")) return LoadTabellen(CurrentName);
  if (Is(SelTyp, "Kalender")) {
    if (preview && DokListe().SelCount() == 0) return;
  } else if (Is(SelTyp, "--> Rechnung")) {
    if (preview) Bearbeitereport();
    return LoadDDTList();
  } else if (express) {
    if (preview) Bearbeitereport();
    return Felderdelete();
  } else if (Is(SelTyp, "Bericht")) {
    if (!preview) Ansichtreport();
    CurrentTyp = "Bericht";
    return Preview(false);
  } else if (Is(SelTyp, "Kunden Grafiken")) {
    if (!preview) return LoadGraph();
    CurrentTyp = "Kunden Grafiken";
    return Preview(false);
  } else if (Is(SelTyp, "Artikel Grafiken")) {
    if (preview) Bearbeitereport();
    return LoadGraph();
  }

  // The record path.
  EndAutocomplete();
  ListRechnungsdetail().CancelEdit();
  StopWatchingPage();
  ClearForm("", *this);
  changedClient_ = {};  // a client change not saved is dropped with the fields
  ShowFirstChoices();
  ListRechnungsdetail().DeleteAllRows();
  bool document = false;
  if (!CurrentTyp.IsEmpty()) {
    fw::ComboBox& types = cboTyp();
    for (int i = 0; i < types.ListCount() && !document; ++i) document = types.List(i) == CurrentTyp;
  }
  if (document && ViewPanel().Value() == 4) {
    preview = false;
    Bearbeitereport();
  }
  if (document) {
    RechnungsID().SetText("");
    txtRID().SetText(CurrentID);
    if (preview) return Preview(true);
    if (CurrentID.IsEmpty()) {
      DeleteTotaleCanvas();
      Invoiceheader().Invalidate(true);
      InfoCanvas().Invalidate(true);
      return;
    }
    openingDocument_ = true;
    const bool loaded = AutoLoadForm("01", "Docs", CurrentID, *this);
    openingDocument_ = false;
    if (!loaded) return;
    // Texts that did not change raised nothing: the dependent controls follow
    // the loaded values all the same.
    txtscadenza_TextChange(txtscadenza());
    cboDurch_TextChanged(Get<fw::ComboBox>("cboDurch"));
    RechnungsID().SetText(CurrentID);
    txtRID().SetText(CurrentID);
    if (!TextField17().Text().IsEmpty()) CurrentTyp = TextField17().Text();
    txtnummero().SetVisible(false);
    shownNumber_ = txtnummero().Text();
    Invoiceheader().Invalidate(true);
    InfoCanvas().Invalidate(true);
    ReloadList();
    CalcIVA();
    return;
  }
  if (Is(CurrentTyp, "Kunden - Personen")) {
    if (preview) {
      Preview(false);
    } else if (!CurrentID.IsEmpty()) {
      const bool loaded = AutoLoadForm("03", "Clients", CurrentID, *this);
      Get<fw::Label>("KundenID").SetText(loaded ? CurrentID : fw::String());
      if (loaded) WatchPage("03");
    }
    return ChangeKunde();
  }
  if (Is(CurrentTyp, "Artikel und Leistungen")) {
    if (preview) {
      Preview(false);
    } else if (!CurrentID.IsEmpty()) {
      const bool loaded = AutoLoadForm("02", "Artikel", CurrentID, *this);
      Get<fw::Label>("ArtikelID").SetText(loaded ? CurrentID : fw::String());
      // A stock stored as a binary fraction ("20.340000000000003") is shown
      // in the quantity's places, as the stock is stored now.
      fw::TextField& stock = Get<fw::TextField>("txtStrich");
      if (loaded && AmountPlaces(stock.Text()) > 3 && IsAmountText(stock.Text()))
        stock.SetText(MovedStock(stock.Text(), 0));
    }
    ChangeArtikel();
    if (!preview && !CurrentID.IsEmpty() && !Get<fw::Label>("ArtikelID").Text().IsEmpty()) WatchPage("02");
    return;
  }
  Preview(false);
}

// The preview of the current record: a document's report, or the list the
// report entry or chart client names.
void Dokucontrol::Preview(bool document) {
  cntPrintPreview& preview = cntReports();
  if (document) {
    ZOVShared::PickedID = CurrentID;
    if (!CurrentID.IsEmpty()) preview.Choice_Load();
    preview.Report_Refresh(true);
    return;
  }
  if (CurrentID.IsEmpty() && CurrentTyp.IsEmpty()) {
    preview.Choice_ClearReports();
    return;
  }
  // The client charts ask for the client's documents first, with the client
  // chosen in the search; the report list's filter entry for its documents.
  if (CurrentTyp == fw::String("Kunden Grafiken")) {
    if (CurrentID.IsEmpty()) return;
    Invalidate(true);
    if (DocumentHost* host = Host()) host->ShowSearchDialogFor(CurrentID);
  } else if (CurrentID == fw::String("Filter")) {
    if (DocumentHost* host = Host()) host->ShowSearchDialog();
  }
  ZOVShared::PickedID = CurrentID;
  preview.Choice_Load();
  preview.Report_Refresh(true);
}

void Dokucontrol::LayoutFilesSaved(const std::vector<fw::String>& paths) {
  if (!myReportfile) return;
  const fw::String shown = myReportfile->NativePath();
  for (const fw::String& path : paths) {
    if (path != shown) continue;
    ZOVShared::PickedID = CurrentID;  // as the preview was asked for
    cntReports().Report_Refresh(true);
    return;
  }
}
