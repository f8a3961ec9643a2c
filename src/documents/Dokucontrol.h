// Dokucontrol: the central business view of the main window (its control
// `Doks`). This is the view's first stage: the record list `DokListe` of the
// chosen section for the main window's working period, the search section,
// and the creation of new documents through the new-document dialog. The
// pages of the other sections (clients, articles, reports, calendar ...) and
// the document editor come with their own work; their commands say that the
// function is not available yet.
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
#include "mainwindow/SearchQuery.h"

namespace fw {
class Canvas;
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

  // ---- handlers ------------------------------------------------------------------------
  void btnNeu_Action(fw::PushButton& sender);
  void btnSuche_Action(fw::PushButton& sender);

 private:
  void FillList(fw::RecordSet* rows);
  // The record list's row for a `Docs` record.
  void AddDocumentRow(fw::RecordSet& rs);
};
