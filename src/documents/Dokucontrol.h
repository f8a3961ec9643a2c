// Dokucontrol: the central business view of the main window (its control
// `Doks`). Its form (Dokucontrol_form.h) builds the nine-page panel
// `ViewPanel` with the report preview, the calendar and the document editor's
// bars and rows list; the view adds its frame around it: the record list
// `DokListe` at the left, the header strip with its commands and hint, the
// document header canvases on the editor page and the hidden data carriers.
// The view lists the chosen section's records for the main window's working
// period, searches, and creates new documents through the new-document
// dialog. The other sections' pages and the document editor's behaviour come
// with their own work; their commands say that the function is not available
// yet, and their handlers are empty.
//
// `ViewPanel` shows the page of the current section and mode (SectionPage);
// loading a section's list disables it until a record is started or edit mode
// is chosen.
//
// `SelTyp` is the current section (a caption of the main window's section
// list); `Suchfilter` the query of the last search, listed again under
// "Suche". All database work goes through ZOVShared::DataDB with bound
// values; without a connection the lists stay empty. Main thread only.
#pragma once

#include <cstdint>

#include "fw/ContainerControl.h"
#include "fw/Ref.h"
#include "fw/String.h"
#include "data/SearchQuery.h"

class ActionBar;
class Calendar;
class CQVRReport;
class cntPrintPreview;

namespace fw {
class Canvas;
class Graphics;
class MenuItem;
class PagePanel;
class ComboBox;
class Date;
class FolderItem;
class RecordSet;
class Label;
class Listbox;
class PushButton;
class TextArea;
class TextField;
}  // namespace fw

class Dokucontrol : public fw::ContainerControl {
 public:
  Dokucontrol();
  ~Dokucontrol() override;

  // ---- state the main window sets and reads -------------------------------------
  std::int32_t Typ = 0;        // list mode of the document rows
  fw::String SelTyp;           // the current section
  bool Sammelrechnung = false;
  double SMwst = 0;
  bool isLoading = true;
  bool Loading = false;
  bool Updating = false;
  SearchQuery Suchfilter;      // query of the last search
  // The view switch: 0 preview ("Vorschaumodus"), 1 editing.
  int SelectAnsicht = 1;
  // The layout file of the report the preview shows; nil: none.
  fw::Ref<fw::FolderItem> myReportfile;

  // ---- controls --------------------------------------------------------------------
  fw::Listbox& DokListe() const;
  fw::Canvas& Invoiceheader() const;
  fw::Canvas& InfoCanvas() const;
  fw::TextArea& txtNome() const;
  fw::TextField& txtKundenID() const;
  fw::TextArea& txtfraechter() const;
  fw::ComboBox& cboTyp() const;
  fw::Label& RechnungsID() const;
  fw::Label& lblHinweis() const;
  fw::PagePanel& ViewPanel() const;
  fw::Listbox& ListRechnungsdetail() const;

  // ---- operations ---------------------------------------------------------------------
  // Rebuilds the record list for SelTyp (see the class comment): runs the
  // main window's SetYear first, empties the list unless `keep`, keeps a
  // non-empty `query` in Suchfilter. Document sections list the query's rows
  // when one is given, else the `Docs` rows of the working year, month (unless
  // "0") and type (unless "Alle"), newest first. "Suche" lists the query's
  // rows only. The row whose ID is `recordID` is selected.
  void LoadDoks(const fw::String& recordID, bool keep, const SearchQuery& query);
  // Starts a new document through the new-document dialog (type: the
  // section, "Rechnung" for "Alle").
  void CreateDocument();
  // Hands a client chosen in the new-document dialog on (see NewClient):
  // with `newDoc` numbers and inserts a new document of `type` for the
  // client in one transaction (number 0: the type's next one) and shows it;
  // with `carrier` only fills the carrier field; else the client fields.
  // `date` nil means today.
  void NewDocument(const fw::String& clientID, const fw::String& clientText, bool carrier, bool newDoc,
                   std::int32_t number, const fw::Ref<fw::Date>& date, const fw::String& type);
  // The search command: the dialog, then the section "Suche" with its query.
  void SearchButton();
  // Menu commands of the main window.
  void NewButton();
  void SaveButton();
  void DelButton();
  void PrintButton();
  void PDFButton();
  void PDFMailButton();
  void Ansichtreport();
  void Bearbeitereport();

  // True for "Alle" and the entries of cboTyp (the document types).
  bool IsDocumentSection(const fw::String& section) const;
  // The value of ViewPanel (page less one) for SelTyp and SelectAnsicht:
  // clients 2, articles 3, calendar 4, express 5, delivery notes to invoice
  // 6, charts 7, tables 8, reports always the preview 1; every list of
  // documents the editor 0, or the preview 1 in preview mode.
  int SectionPage() const;

  // ---- handlers ------------------------------------------------------------------------
  void btnNeu_Action(fw::PushButton& sender);
  void btnSuche_Action(fw::PushButton& sender);

  void ViewPanel_Change(fw::PagePanel& sender);
  fw::Ref<CQVRReport> cntReports_OnReportBuild(cntPrintPreview& sender, const fw::String& key);
  void cntReports_OnChoiceLoad(cntPrintPreview& sender);
  void cntReports_Open(cntPrintPreview& sender);
  void cKalender_OpenKalender(Calendar& sender);
  void cKalender_ChangeKalender(Calendar& sender, const fw::Date& date);
  void ActionDetail_Open(ActionBar& sender);
  void ActionDetail_PressButton(ActionBar& sender, const fw::String& text, const fw::String& tag, int index);
  void HeaderBar_Open(ActionBar& sender);
  void HeaderBar_PressButton(ActionBar& sender, const fw::String& text, const fw::String& tag, int index);
  void dokoben_PressButton(ActionBar& sender, const fw::String& text, const fw::String& tag, int index);
  void ListRechnungsdetail_Open(fw::Listbox& sender);
  bool ListRechnungsdetail_SortColumn(fw::Listbox& sender, int column);
  bool ListRechnungsdetail_CellClick(fw::Listbox& sender, int row, int column, int x, int y);
  bool ListRechnungsdetail_CellTextPaint(fw::Listbox& sender, fw::Graphics& g, int row, int column, int x, int y);
  bool ListRechnungsdetail_CellBackgroundPaint(fw::Listbox& sender, fw::Graphics& g, int row, int column);
  bool ListRechnungsdetail_HeaderPressed(fw::Listbox& sender, int column);
  bool ListRechnungsdetail_ConstructContextualMenu(fw::Listbox& sender, fw::MenuItem& base, int x, int y);
  bool ListRechnungsdetail_ContextualMenuAction(fw::Listbox& sender, fw::MenuItem& item);
  // Not bound yet: the layer's Listbox does not raise these cell events.
  void ListRechnungsdetail_CellAction(fw::Listbox& sender, int row, int column);
  bool ListRechnungsdetail_CellKeyDown(fw::Listbox& sender, int row, int column, const fw::String& key);
  void ListRechnungsdetail_CellGotFocus(fw::Listbox& sender, int row, int column);

 private:
  void FillList(fw::RecordSet* rows);
  // The record list's row for a `Docs` record.
  void AddDocumentRow(fw::RecordSet& rs);
};
