// Dokucontrol: the central business view of the main window (its control
// `Doks`). Its form (Dokucontrol_form.h) builds every control: the frame
// (record list `DokListe` at the left, toolbar `Dokuheader`, view-mode bar
// `SelectAnsicht`, strip `ListBar`, autocomplete box, timers, the receipt
// printer's port `Serial1` and the hidden data carriers of the open
// document) and the nine-page panel `ViewPanel` with the document editor,
// report preview, client, article, calendar, express, delivery notes to
// invoice, charts and tables pages.
// The view lists the chosen section's records for the main window's working
// period (Dokucontrol_records.cpp, rows and painting in Dokucontrol_list.cpp),
// shows the chosen one (Dokucontrol_show.cpp), keeps its bars in step
// (Dokucontrol_bars.cpp), searches (Dokucontrol_search.cpp), creates new
// documents through the new-document dialog and creates, saves and deletes
// records per view (Dokucontrol_lifecycle.cpp), and edits the shown
// document on page 1: its rows (Dokucontrol_rows.cpp), totals and header
// save (Dokucontrol_totals.cpp), the header strip (Dokucontrol_header.cpp),
// bars, number field, dates, paid box, transport fields and bottom pages
// (Dokucontrol_editor.cpp). The other pages' handlers give them their first
// state (lists, captions, columns, sub-page bars, focus moves); the client
// and article pages, the pictures, the user tables and the charts' selectors
// do their own work (see their block below); those whose work belongs to
// later subsystems (the charts' numbers, the article lookup while typing)
// are empty.
//
// The paid box `cpagato` is the shown document's write lock: the rows list,
// the bars, the number and date fields and the transport fields refuse
// changes while it is checked. It stores what it shows: checking it saves
// the header at once; unchecking asks first. The record list's mark of the
// document follows each header saved (ShowStoredMark).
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
#include <initializer_list>
#include <vector>

#include "fw/ContainerControl.h"
#include "fw/Ref.h"
#include "fw/String.h"
#include "data/SearchQuery.h"

class ActionBar;
class Autocompletebox;
class Calendar;
class Chart123Canvas;
class DWSearchField;
class ImageWellex;
class PSButton;
class CQVRReport;
class DocumentHost;
class cntPrintPreview;
struct FilterQuery;

namespace fw {
class BevelButton;
class Canvas;
class CheckBox;
class DragItem;
class Object;
class PopupMenu;
class RadioButton;
class Serial;
class Timer;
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
  std::int32_t SMwst = 0;      // default VAT rate in percent (preference `iva`)
  bool isLoading = true;
  bool Loading = false;
  bool Updating = false;
  SearchQuery Suchfilter;      // query of the last search
  // The view switch: 0 preview ("Vorschaumodus"), 1 editing.
  int SelectAnsicht = 1;
  // The layout file of the report the preview shows; nil: none.
  fw::Ref<fw::FolderItem> myReportfile;

  // ---- the current record, from the chosen row of the record list ----------------
  // Key fields of the row (ReadClientID): the record's ID (trimmed), its kind
  // or document type, its number or code, its name or date.
  fw::String CurrentID;
  fw::String CurrentTyp;
  fw::String CurrentNr;
  fw::String CurrentName;
  fw::String CurrentData;
  // Row and column of the rows-list cell being edited (-1: none).
  std::int32_t lRow = 0;
  std::int32_t lColumn = 0;
  bool WhitIVA = false;         // typed amounts include VAT (preference `MitIVA`)
  bool HasInsertPrice = false;  // an amount of the current row was typed
  bool AutoSave = false;        // typed articles are looked up and stored (preference `AutoSave`)
  fw::String Kundeid;           // client of the express delivery note
  // Totals of the open document per VAT slot (elements 1 to 3 once computed)
  // and its total, as display texts; painted by CanvasSumme.
  std::vector<fw::String> mGrundbetrag;
  std::vector<fw::String> mIVA;
  std::vector<fw::String> mGesamtbetrag;
  fw::String mSume;
  fw::String TagesinkassoJahr;
  fw::String TagesInkassoMonat;

  // ---- controls --------------------------------------------------------------------
  fw::Listbox& DokListe() const;
  fw::Canvas& Invoiceheader() const;
  fw::Canvas& InfoCanvas() const;
  fw::TextArea& txtNome() const;
  fw::TextField& txtKundenID() const;
  fw::TextArea& txtfraechter() const;
  fw::ComboBox& cboTyp() const;
  fw::Label& RechnungsID() const;
  fw::PagePanel& ViewPanel() const;
  fw::Listbox& ListRechnungsdetail() const;
  fw::PagePanel& DokuBotton() const;
  fw::PagePanel& PanelClient() const;
  fw::PagePanel& Panelartikel() const;
  fw::TextField& txtdata() const;
  fw::TextField& txtRID() const;
  fw::TextField& txtRdatum() const;
  fw::TextField& txtAIva() const;
  fw::TextField& txmwstproz() const;
  fw::CheckBox& chkLager() const;
  Chart123Canvas& iChart() const;
  fw::Serial& Serial1() const;
  fw::Timer& Delay() const;
  Autocompletebox& Autolistbox() const;
  fw::CheckBox& cpagato() const;
  fw::TextField& txtscadenza() const;
  fw::TextField& txtpagato() const;
  fw::TextField& txtnummero() const;
  fw::TextField& TextField17() const;
  fw::Canvas& CanvasSumme() const;
  fw::Canvas& cLager() const;
  ActionBar& Dokuheader() const;
  ActionBar& SelectAnsichtBar() const;  // the control `SelectAnsicht`
  ActionBar& SelectBar() const;
  ActionBar& ActionDetail() const;
  ActionBar& HeaderBar() const;
  cntPrintPreview& cntReports() const;

  // ---- operations ---------------------------------------------------------------------
  // Rebuilds the record list for SelTyp (Dokucontrol_records.cpp): runs the
  // main window's SetYear, empties the list unless `keep`, clears the form,
  // the rows list and the totals, keeps a non-empty `query` in Suchfilter,
  // then lists the view's records and brings up its page and mode. Document
  // sections list the query's rows when one is given, else the `Docs` rows of
  // the working year, month (by its number, unless "0") and type (unless
  // "Alle"), newest first; "Suche" lists the query's rows only. The row whose
  // ID is `recordID` is selected (and so shown). A failing query is reported
  // and leaves the list empty; a record list that finds nothing beeps.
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
  // Before the client or article page or a user table's month is left
  // (another record or table, section, period or view mode, a new record,
  // closing or quitting): when its values or cells differ from those shown
  // or last saved, asks "Änderungen speichern?" - "Ja" saves as Save does,
  // "Nein" drops the changes, "Abbrechen" stays. True when the page may be
  // left (unchanged, saved or dropped); false to stay, also when the save
  // was refused or failed. A table's grid stays watched as it then stands
  // (stored, or loaded again without what was typed): "Neue Spalte" (also
  // asked first) stays on it when no name is given. A document shown with
  // a client change ("Kunde ändern") not saved yet is asked about the same
  // way ("Das Dokument wurde verändert."). A row of the document typed
  // into and not committed yet (or whose commit was refused) is committed
  // before the document is left.
  bool LeaveChangedPage();
  // The client or article page's save (the checks, then the form into its
  // row, the new ID kept); false when nothing was stored (refused or failed:
  // the page keeps what was typed).
  bool SaveRecordPage();
  // Printing, saving as PDF and mailing the previewed document
  // (Dokucontrol_printing.cpp): on the charts page the chart is printed;
  // otherwise only a report finished for the record shown is used.
  void PrintButton();
  void PDFButton();
  void PDFMailButton();
  void MailPDFButton();
  // Writes the previewed report as a PDF file: through the save dialog, or
  // with `mail` into the private folder for the composer.
  void CreaPDF(bool mail);
  // True when the preview holds a finished report of the record shown and
  // the form chosen; else says that it is being prepared (titled
  // `command`), starting that build when none runs.
  bool PreviewedReportReady(const fw::String& command);
  void Ansichtreport();
  void Bearbeitereport();

  // True for "Alle" and the entries of cboTyp (the document types).
  bool IsDocumentSection(const fw::String& section) const;
  // The value of ViewPanel (page less one) for SelTyp and SelectAnsicht:
  // clients 2, articles 3, calendar 4, express 5, delivery notes to invoice
  // 6, charts 7, tables 8, reports always the preview 1; every list of
  // documents the editor 0, or the preview 1 in preview mode.
  int SectionPage() const;

  // ---- the record list and the shown record (Dokucontrol_list.cpp) -----------------
  // The record list's row for a record: title, detail lines, "@"-joined key,
  // status; the key's fields are also kept as the row's tag (RecordKey), so
  // that a field holding "@" shifts nothing.
  struct RecordKey {
    fw::String id, kind, number, name;
    fw::String extra;  // a fifth field of the article keys ("X"); "" none
  };
  void AddRecordRow(const fw::String& title, const fw::String& details, const RecordKey& key,
                    const fw::String& status);
  // The key of a record-list row: its tag, else cell 2 split at "@".
  RecordKey RowKey(int row) const;
  void ReadClientID();
  void ShowDoc();
  void Doklistdeselect();
  void Setheader(bool flag);
  std::int32_t SelID() const;

  // ---- rows, totals and saving (Dokucontrol_rows.cpp, Dokucontrol_totals.cpp) ------
  void ReloadList();
  // The list mode ReloadList chooses for a document of `type`.
  std::int32_t ListModeOf(const fw::String& type) const;
  void LoadDetailgrid();
  // A stored row's cells in the list mode's columns (`columns` of them), the
  // texts as stored: the unit price column shows `Preisinkl` in the
  // gross-price and amount-first lists, `Einzelpreis` in the others.
  std::vector<fw::String> StoredCells(fw::RecordSet& rs, int columns) const;
  // Whether a stored row's typed cells (article, delivery-note number and
  // date, quantity, unit price, discount, rate, the amount-first lists'
  // amount) hold what it was stored with; then its cells show the stored
  // texts again, so that committing it changes nothing.
  bool RowAsStored(std::int32_t row);
  void SetTitleofRechnunglist(const fw::String& headings, const fw::String& widths);
  bool TouchLager();
  void CalcRow(std::int32_t row);
  // The unit price of a row's price cell: the article's price as stored
  // while the cell still shows it (the article lookup keeps it in the
  // cell's tag), else the cell's value.
  double CellPrice(std::int32_t row, int column) const;
  bool SaveDetail(std::int32_t row);
  void RecalcList();
  void DeleteRechnungsdetail(bool withoutAsking);
  void CalcIVA();
  void DeleteTotaleCanvas();
  void SaveRechnungsdetail();
  void AddListrow();
  void DeleteListrow();
  void ListboxFocus(std::int32_t row, std::int32_t column);
  bool LIstboxkeyaction(std::int32_t row, std::int32_t column, const fw::String& key);
  bool Listboxkey(std::int32_t row, std::int32_t column, const fw::String& key);
  bool Listboxkeysammel(std::int32_t row, std::int32_t column, const fw::String& key);
  bool Listboxkey3(std::int32_t row, std::int32_t column, const fw::String& key);
  bool Listboxkey9972(std::int32_t row, std::int32_t column, const fw::String& key);
  bool Listboxkey9973(std::int32_t row, std::int32_t column, const fw::String& key);
  struct KeyMode;
  bool FamilyKey(const KeyMode& mode, std::int32_t row, std::int32_t column, const fw::String& key);
  // A row whose typed cells were left without Return (another row or cell
  // clicked, the focus elsewhere, a save): committed as Return through its
  // cells does (an article typed is looked up first), but the editing does
  // not move. A row without article and amounts is left alone.
  void CommitLeftRow(std::int32_t row);
  // The document shown is left: its row still to be committed (an open edit,
  // a row left or refused before) is committed now, once; one that still
  // cannot be stored was told and goes. Nothing while a cell key or a left
  // row is handled (their own moves; Escape discards).
  void CommitRowBeforeLeaving();
  // The question of LeaveChangedPage.
  bool AskLeaveChangedPage();
  const KeyMode* ModeOfList() const;
  // The keys' mode of a list mode (nil for none).
  static const KeyMode* ModeOf(std::int32_t listMode);
  // The autocomplete box's choice into the row's article cell (TakeArticle),
  // and the article named there looked up (LookUpArticle): its ID, price and
  // rate into the row. ChooseClickedArticle: both for a clicked entry.
  void TakeArticle(std::int32_t row, const KeyMode& mode);
  void LookUpArticle(std::int32_t row, const KeyMode& mode);
  void ChooseClickedArticle();
  // The autocomplete box hidden and inactive, no close pending: the rows
  // list's editing, its rows, the page or the section it served are gone.
  void EndAutocomplete();
  fw::String GetDatum();
  // The prices of a committed row for its article: the price as typed (after
  // taking VAT out), the net and gross unit price, the rate and quantity.
  // `grossEntry`: the row's price is the gross one, the article's
  // `Preismit`.
  struct CommitPrice {
    double typedPrice = 0, net = 0, gross = 0, rate = 0, quantity = 0;
    bool historyNote = true;
    bool grossEntry = false;
  };
  bool IsFourthRate(std::int32_t row, double rate);
  void Cellautocomplete(std::int32_t row, std::int32_t column);
  void CellautocompleteEnd(std::int32_t row, std::int32_t column);
  bool StoreRow(std::int32_t row, const KeyMode& mode, const CommitPrice* commit);
  // After a stored (or unchanged) row: on to the first cell of the next row,
  // a new one after the last.
  void MoveToNextRow(std::int32_t row, const KeyMode& mode, bool commit);
  bool MaintainArticle(std::int32_t row, const fw::String& name, const CommitPrice& commit,
                       const fw::String& bookedArticle, double bookedQuantity);
  // What a stored row booked on the stock: its quantity on its article (the
  // row's ArtikelID, else the article of the row's name, as the row of an
  // express note names it). `copied`: a collective invoice took the row
  // over from a delivery note (it names the note, which holds the article),
  // whose stock the note booked. False on a database error.
  bool RowBooking(const fw::String& rowID, fw::String& article, double& quantity, bool& copied);
  // Moves the article's stock by `change` unless it keeps none (or there is
  // no such article). False on a database error.
  bool MoveStock(const fw::String& articleID, double change);
  // Whether the rows of the open document move stock now: its type does and
  // the bookings are on (`cLager`), and the articles are kept (AutoSave,
  // the collective list always).
  bool RowsMoveStock() const;
  // Whether committed rows keep the articles of list mode `m` (its
  // article looked up, maintained and booked): AutoSave, or a list that
  // always keeps them (the collective list).
  bool ArticlesKept(const KeyMode* m) const;
  // Whether the rows of the stored document `id` of `type` move stock: for
  // the document open in the editor RowsMoveStock, for another one its
  // type's `Nr` row (none: no) and the articles kept, as RowsMoveStock
  // reads them for a document shown. False on a database error (shown).
  bool DocumentRowsMoveStock(const fw::String& id, const fw::String& type, bool& stock);
  // Deletes the stored rows; with `stock` (RowsMoveStock for the open
  // document's rows), what each booked goes back to its article first (never
  // for a row copied from a delivery note). All in one transaction, which
  // the caller commits (the rows' totals, the document's deletion); a
  // failure is shown and takes everything back (false).
  bool DeleteStoredRows(const std::vector<fw::String>& ids, bool stock);
  // DeleteStoredRows, then the list reloaded and the totals stored, which
  // commit the deletion (totals that fail take it back).
  void DeleteRowsAndTotal(const std::vector<fw::String>& ids);
  void PaintHeader(fw::Graphics& g);
  // The columns of the list mode: article, quantity, unit price, discount,
  // VAT rate, net and gross amount (-1 where a mode has none).
  struct RowColumns {
    int artikel, menge, preis, rabatt, mwst, grund, gesamt, lnr, ldatum;
  };
  static RowColumns ColumnsOf(std::int32_t mode);

  // Shows a document's ID and date in the hidden carriers: `txtRID` holds
  // the ID and `txtRdatum` the date of `txtdata` (the rows saver stores no
  // date with a row).
  void SetShownDocument(const fw::String& recordID, const fw::String& date);

  // ---- record list, shown record, bars, lifecycle, search, calendar ------------------
  // (Dokucontrol_records.cpp, _show.cpp, _bars.cpp, _header.cpp, _lifecycle.cpp,
  // _search.cpp, _calendar.cpp, _menu.cpp)
  //
  // Preview mode: the view-mode bar's first button is the marked one.
  bool PreviewMode() const;
  // Captions and visibility of the view-mode bar's two buttons for SelTyp.
  void ShowSelectbarText();
  // Dokucontrol_records.cpp: the due-list and document-list marks, kept as
  // functions of the due text and the moment, for the list and the calendar.
  static fw::String DocumentMark(bool paid, const fw::String& type, const fw::String& due, double now);
  static fw::String DueListMark(const fw::String& due, double now);
  // The mark of the record list's row of document `recordID` as its stored
  // header gives it now (after the header was saved: the paid box, the due
  // date), as the list's loading would; other rows and lists stay.
  void ShowStoredMark(const fw::String& recordID);
  // The statement of a document section's list: the working year, the
  // month by its number (unless "0") and the type (unless "Alle").
  static SearchQuery PeriodQuery(std::int32_t year, const fw::String& month, const fw::String& type);
  // Checks of the record list and the rows list.
  bool CheckOK() const;
  // The month calendar of documents (nil: the month last shown, else today's).
  void LoadCalendar(const fw::Ref<fw::Date>& date);
  fw::Ref<fw::Date> Calendardate;
  // Delete of the selected record for the current view.
  void DelDoc();
  // True refuses the value: empty (with `ask`) or already in `column` of
  // `table` (a second time for an existing record).
  bool Checkifexist(const fw::String& value, const fw::String& column, const fw::String& table, bool newRecord,
                    bool ask);
  // The program's own tables, which no user table may be named after or drop.
  static bool IsReservedTableName(const fw::String& name);
  // The view's pop-up menu for the shown record.
  void CopytoTypeMenu(bool withoutNewAndPrint);
  void CopyDoktoNewType(const fw::String& type, const fw::String& recordID);
  void DoContextualClick();
  // The report preview readied for the current record.
  void Preview(bool document);
  // Layout files just saved (in the designer): the preview builds again
  // when the layout it shows (myReportfile) is among them.
  void LayoutFilesSaved(const std::vector<fw::String>& paths);
  // ---- the client's account statement (Dokucontrol_statement.cpp) -------------------
  // The statement's selection of table Docs: the client, the type unless
  // "Alle", the year unless "Alle", the month by its name unless "Alle" (a
  // month stored as "3" or "03" both match "März"), paid "Ja" or "Nein"
  // unless "Alle"; every value bound.
  static SearchQuery StatementQuery(const fw::String& clientID, const fw::String& type, const fw::String& year,
                                    const fw::String& month, const fw::String& paid);
  // Its rows on the database, oldest first (a year's documents lie together
  // for the report's year groups); nil when the database reports an error.
  static fw::Ref<fw::RecordSet> StatementRecords(const SearchQuery& query);
  // The account statement of the client on the client page, from the
  // overview panel's choices, shown in the print preview window. The page
  // setup is asked for once, when none is stored.
  void CreateReport();

  // ---- the forms and reports of the preview (Dokucontrol_reports.cpp) ----------------
  // Fills the preview's chooser for the record shown and selects its default.
  void QVReport_ChoiceLoad();
  // The default invoice form of a document: its client's own, else the
  // preference "StartReportR" ("Doc").
  fw::String ReadTemplate(const fw::String& documentID);
  // A row of the document carries a delivery note's number or date.
  bool isSammelinvoice(const fw::String& documentID);
  // The document's client is a public body.
  bool isKorperschaft(const fw::String& documentID);
  // A new, unbuilt report for the chosen key; nil for none.
  fw::Ref<CQVRReport> QVReport_Build(const fw::String& key);
  // The layout file `name`.kdf of the data folder's "reports"; a missing one
  // is downloaded when the user agrees; nil without one.
  fw::Ref<fw::FolderItem> Load_ReportFile(const fw::String& name);
  // The list of a report entry of the report list ("This Month Invoice" ...)
  // for the given year and month; false for a key that names none.
  static bool ReportRowQuery(const fw::String& rowKey, std::int32_t year, std::int32_t month, FilterQuery& out);
  // The delivery-notes page's list the record list reloads
  // (Dokucontrol_delivery.cpp).
  void LoadDDTList();

  // ---- the view's own events -------------------------------------------------------
  void Event_Open() override;
  void Event_Close() override;
  bool Event_MouseDown(int x, int y) override;

  // ---- handlers ------------------------------------------------------------------------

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
  void ListRechnungsdetail_CellAction(fw::Listbox& sender, int row, int column);
  bool ListRechnungsdetail_CellKeyDown(fw::Listbox& sender, int row, int column, const fw::String& key);
  void ListRechnungsdetail_CellGotFocus(fw::Listbox& sender, int row, int column);
  // The other controls' handlers, in creation order. The due date's
  // DragEnter is not bound yet.
  bool dSearch_KeyDown(DWSearchField& sender, const fw::String& key);
  bool txtDatenew_KeyDown(fw::TextField& sender, const fw::String& key);
  void txtDatenew_LostFocus(fw::TextField& sender);
  bool txtTimenew_KeyDown(fw::TextField& sender, const fw::String& key);
  bool txtNummer_KeyDown(fw::TextField& sender, const fw::String& key);
  void txtNummer_LostFocus(fw::TextField& sender);
  bool cboFahrzeug_KeyDown(fw::ComboBox& sender, const fw::String& key);
  bool txtCodesuche_KeyDown(fw::TextField& sender, const fw::String& key);
  bool cboArtikel_KeyDown(fw::ComboBox& sender, const fw::String& key);
  bool txtGesamt_KeyDown(fw::TextField& sender, const fw::String& key);
  void txtGesamt_GotFocus(fw::TextField& sender);
  bool txtIva_KeyDown(fw::TextField& sender, const fw::String& key);
  void txtIva_GotFocus(fw::TextField& sender);
  bool txtPreisinkl_KeyDown(fw::TextField& sender, const fw::String& key);
  void txtPreisinkl_GotFocus(fw::TextField& sender);
  bool txtM_KeyDown(fw::TextField& sender, const fw::String& key);
  void ListDDT_Open(fw::Listbox& sender);
  void ListDDT_ExpandRow(fw::Listbox& sender, int row);
  bool ListDDT_CellBackgroundPaint(fw::Listbox& sender, fw::Graphics& g, int row, int column);
  void btCreateI_Action(fw::PushButton& sender);
  void btnAlleKunden_Action(fw::PushButton& sender);
  void pSelectall_Open(PSButton& sender);
  void pSelectall_Action(PSButton& sender);
  void pSelectnone_Open(PSButton& sender);
  void pSelectnone_Action(PSButton& sender);
  void pTyp_Change(fw::PopupMenu& sender);
  void pTyp_Open(fw::PopupMenu& sender);
  void pArt_Change(fw::PopupMenu& sender);
  void cMonat_Change(fw::PopupMenu& sender);
  void cMonat_Open(fw::PopupMenu& sender);
  void pJahr_Change(fw::PopupMenu& sender);
  void pJahr_Open(fw::PopupMenu& sender);
  bool ssChartData_CompareRows(fw::Listbox& sender, int row1, int row2, int column, int& result);
  bool imgCharts_MouseDown(fw::Canvas& sender, int x, int y);
  void cboMonat_Open(fw::PopupMenu& sender);
  void cboMonat_Change(fw::PopupMenu& sender);
  bool txtCodeArtikel_KeyDown(fw::TextField& sender, const fw::String& key);
  bool txtArtikel_KeyDown(fw::TextField& sender, const fw::String& key);
  bool txtArtikel1_KeyDown(fw::TextField& sender, const fw::String& key);
  bool TextField16_KeyDown(fw::TextField& sender, const fw::String& key);
  bool txtAbeschreibung_KeyDown(fw::TextField& sender, const fw::String& key);
  void txtAPreis_LostFocus(fw::TextField& sender);
  bool txtAPreis_KeyDown(fw::TextField& sender, const fw::String& key);
  bool txtAIva_KeyDown(fw::TextField& sender, const fw::String& key);
  void txtAIva_TextChange(fw::TextField& sender);
  void txtAPreisinkl_LostFocus(fw::TextField& sender);
  bool txtAPreisinkl_KeyDown(fw::TextField& sender, const fw::String& key);
  bool txtCodeKunde_KeyDown(fw::TextField& sender, const fw::String& key);
  void txtCodeKunde_Open(fw::TextField& sender);
  bool txtName_KeyDown(fw::TextField& sender, const fw::String& key);
  bool txtAdresse1_KeyDown(fw::TextField& sender, const fw::String& key);
  bool txtAdresse2_KeyDown(fw::TextField& sender, const fw::String& key);
  bool txtOrt_KeyDown(fw::TextField& sender, const fw::String& key);
  void btsearch_Action(fw::BevelButton& sender);
  bool txtHandy_KeyDown(fw::TextField& sender, const fw::String& key);
  bool txtTelefon_KeyDown(fw::TextField& sender, const fw::String& key);
  bool txtFax_KeyDown(fw::TextField& sender, const fw::String& key);
  bool txtMailadress_KeyDown(fw::TextField& sender, const fw::String& key);
  void PSButton5_Action(PSButton& sender);
  void cboJahr_Open(fw::PopupMenu& sender);
  void cboJahr_Change(fw::PopupMenu& sender);
  void chkonlyinvoice_Action(fw::CheckBox& sender);
  void chkonlyinvoice_Open(fw::CheckBox& sender);
  void ComboBox3_Change(fw::ComboBox& sender);
  bool txtMwSt_KeyDown(fw::TextField& sender, const fw::String& key);
  void btfiscale_Action(fw::BevelButton& sender);
  bool txtSteuernummer_KeyDown(fw::TextField& sender, const fw::String& key);
  void txtSteuernummer_LostFocus(fw::TextField& sender);
  bool TextField27_KeyDown(fw::TextField& sender, const fw::String& key);
  bool TextField26_KeyDown(fw::TextField& sender, const fw::String& key);
  bool TextField8_KeyDown(fw::TextField& sender, const fw::String& key);
  bool TextField7_KeyDown(fw::TextField& sender, const fw::String& key);
  void Pics1_DropObject(ImageWellex& sender, fw::DragItem& item, int action);
  bool Pics1_DragOver(ImageWellex& sender, int x, int y, fw::DragItem& item, int action);
  void Pics1_Open(ImageWellex& sender);
  bool Pics1_MouseDown(ImageWellex& sender, int x, int y);
  bool Pics1_KeyDown(ImageWellex& sender, const fw::String& key);
  bool txtDate_KeyDown(fw::TextField& sender, const fw::String& key);
  void psAuswahl_Open(PSButton& sender);
  void psBezahlt_Open(PSButton& sender);
  void psMonat_Open(PSButton& sender);
  void psJahr_Open(PSButton& sender);
  void pstyp_Open(PSButton& sender);
  void PushButton1_Action(fw::PushButton& sender);
  void VorlagePOP_Open(fw::PopupMenu& sender);
  bool txtStrich_KeyDown(fw::TextField& sender, const fw::String& key);
  void vk3b_LostFocus(fw::TextField& sender);
  bool vk3b_KeyDown(fw::TextField& sender, const fw::String& key);
  void vk3_LostFocus(fw::TextField& sender);
  bool vk3_KeyDown(fw::TextField& sender, const fw::String& key);
  void vk2_LostFocus(fw::TextField& sender);
  bool vk2_KeyDown(fw::TextField& sender, const fw::String& key);
  void vk2b_LostFocus(fw::TextField& sender);
  bool vk2b_KeyDown(fw::TextField& sender, const fw::String& key);
  void vk1b_LostFocus(fw::TextField& sender);
  bool vk1b_KeyDown(fw::TextField& sender, const fw::String& key);
  void vk1_LostFocus(fw::TextField& sender);
  bool vk1_KeyDown(fw::TextField& sender, const fw::String& key);
  void txbrutto_LostFocus(fw::TextField& sender);
  bool txbrutto_KeyDown(fw::TextField& sender, const fw::String& key);
  bool txmwstproz_KeyDown(fw::TextField& sender, const fw::String& key);
  void txmwstproz_TextChange(fw::TextField& sender);
  void txmwst_LostFocus(fw::TextField& sender);
  bool txmwst_KeyDown(fw::TextField& sender, const fw::String& key);
  void txnetto_LostFocus(fw::TextField& sender);
  bool txnetto_KeyDown(fw::TextField& sender, const fw::String& key);
  bool txmargeproz_KeyDown(fw::TextField& sender, const fw::String& key);
  void txmargeproz_TextChange(fw::TextField& sender);
  void txmarge_LostFocus(fw::TextField& sender);
  bool txmarge_KeyDown(fw::TextField& sender, const fw::String& key);
  void txaufwand_LostFocus(fw::TextField& sender);
  void txaufschlag_LostFocus(fw::TextField& sender);
  bool txaufschlag_KeyDown(fw::TextField& sender, const fw::String& key);
  void txek_LostFocus(fw::TextField& sender);
  bool txek_KeyDown(fw::TextField& sender, const fw::String& key);
  void PSButton1_Action(PSButton& sender);
  void PSButton2_Action(PSButton& sender);
  void PSButton3_Action(PSButton& sender);
  bool txtArtikel11_KeyDown(fw::TextField& sender, const fw::String& key);
  bool txtArtikel111_KeyDown(fw::TextField& sender, const fw::String& key);
  bool txtArtikel112_KeyDown(fw::TextField& sender, const fw::String& key);
  bool txtArtikel1111_KeyDown(fw::TextField& sender, const fw::String& key);
  void Pics_DropObject(ImageWellex& sender, fw::DragItem& item, int action);
  void Pics_Open(ImageWellex& sender);
  bool Pics_DragOver(ImageWellex& sender, int x, int y, fw::DragItem& item, int action);
  bool Pics_MouseDown(ImageWellex& sender, int x, int y);
  bool Pics_KeyDown(ImageWellex& sender, const fw::String& key);
  void rnetto_Action(fw::RadioButton& sender);
  void rbrutto_Action(fw::RadioButton& sender);
  bool txtDateArtikel_KeyDown(fw::TextField& sender, const fw::String& key);
  void tagesMenu_Open(ActionBar& sender);
  void tagesMenu_PressButton(ActionBar& sender, const fw::String& text, const fw::String& tag, int index);
  bool lbInkasso_CellBackgroundPaint(fw::Listbox& sender, fw::Graphics& g, int row, int column);
  bool lbInkasso_CellClick(fw::Listbox& sender, int row, int column, int x, int y);
  bool lbInkasso_CellTextPaint(fw::Listbox& sender, fw::Graphics& g, int row, int column, int x, int y);
  bool lbInkasso_HeaderPressed(fw::Listbox& sender, int column);
  bool lbInkasso_SortColumn(fw::Listbox& sender, int column);
  bool lbInkasso_CellKeyDown(fw::Listbox& sender, int row, int column, const fw::String& key);
  void TabelleBar_Open(ActionBar& sender);
  void TabelleBar_PressButton(ActionBar& sender, const fw::String& text, const fw::String& tag, int index);
  bool txM3_KeyDown(fw::TextField& sender, const fw::String& key);
  void txM3_LostFocus(fw::TextField& sender);
  bool txM2_ContextualMenuAction(fw::TextField& sender, fw::MenuItem& item);
  void txM2_LostFocus(fw::TextField& sender);
  bool txM1_ContextualMenuAction(fw::TextField& sender, fw::MenuItem& item);
  void txM1_LostFocus(fw::TextField& sender);
  // The reminder dates' contextual click opens the date picker.
  bool txM_MouseDown(fw::TextField& sender, int x, int y);
  bool txtpagato_KeyDown(fw::TextField& sender, const fw::String& key);
  void txtpagato_LostFocus(fw::TextField& sender);
  bool txtpagato_MouseDown(fw::TextField& sender, int x, int y);
  void txtpagato_MouseEnter(fw::TextField& sender);
  bool txtscadenza_KeyDown(fw::TextField& sender, const fw::String& key);
  bool txtscadenza_MouseDown(fw::TextField& sender, int x, int y);
  void txtscadenza_TextChange(fw::TextField& sender);
  bool txtscadenza_DragEnter(fw::TextField& sender, fw::Object& item, int action);
  void txtscadenza_LostFocus(fw::TextField& sender);
  bool cboDurch_KeyDown(fw::ComboBox& sender, const fw::String& key);
  bool cboDurch_MouseDown(fw::ComboBox& sender, int x, int y);
  void cboDurch_TextChanged(fw::ComboBox& sender);
  bool txtiniziotrasporto_KeyDown(fw::TextField& sender, const fw::String& key);
  bool txtiniziotrasporto_ConstructContextualMenu(fw::TextField& sender, fw::MenuItem& base, int x, int y);
  bool txtiniziotrasporto_ContextualMenuAction(fw::TextField& sender, fw::MenuItem& item);
  bool cboGrund_KeyDown(fw::ComboBox& sender, const fw::String& key);
  bool cboGrund_MouseDown(fw::ComboBox& sender, int x, int y);
  bool txtfraechter_KeyDown(fw::TextArea& sender, const fw::String& key);
  void txtfraechter_TextChange(fw::TextArea& sender);
  bool txtfraechter_ConstructContextualMenu(fw::TextArea& sender, fw::MenuItem& base, int x, int y);
  bool txtfraechter_ContextualMenuAction(fw::TextArea& sender, fw::MenuItem& item);
  bool txtnote_KeyDown(fw::TextArea& sender, const fw::String& key);
  void CanvasSumme_Paint(fw::Canvas& sender, fw::Graphics& g);
  void CanvasSumme_Open(fw::Canvas& sender);
  void InfoCanvas_Paint(fw::Canvas& sender, fw::Graphics& g);
  void InfoCanvas_Open(fw::Canvas& sender);
  void cpagato_Action(fw::CheckBox& sender);
  bool cpagato_MouseDown(fw::CheckBox& sender, int x, int y);
  void SelectBar_Open(ActionBar& sender);
  void SelectBar_PressButton(ActionBar& sender, const fw::String& text, const fw::String& tag, int index);
  void ActionBar1_Open(ActionBar& sender);
  void ActionBar1_PressButton(ActionBar& sender, const fw::String& text, const fw::String& tag, int index);
  void ActionBar6_Open(ActionBar& sender);
  void ActionBar6_PressButton(ActionBar& sender, const fw::String& text, const fw::String& tag, int index);
  void Invoiceheader_Paint(fw::Canvas& sender, fw::Graphics& g);
  void Invoiceheader_Open(fw::Canvas& sender);
  bool txtnummero_KeyDown(fw::TextField& sender, const fw::String& key);
  void txtnummero_LostFocus(fw::TextField& sender);
  void sText_TextChange(fw::TextField& sender);
  void Delay_Action(fw::Timer& sender);
  void Listtimer_Action(fw::Timer& sender);
  bool DokListe_CellTextPaint(fw::Listbox& sender, fw::Graphics& g, int row, int column, int x, int y);
  void DokListe_Change(fw::Listbox& sender);
  void DokListe_Open(fw::Listbox& sender);
  bool DokListe_MouseDown(fw::Listbox& sender, int x, int y);
  bool DokListe_CellBackgroundPaint(fw::Listbox& sender, fw::Graphics& g, int row, int column);
  void Dokuheader_Open(ActionBar& sender);
  void Dokuheader_PressButton(ActionBar& sender, const fw::String& text, const fw::String& tag, int index);
  void Autolistbox_Open(Autocompletebox& sender);
  void Autolistbox_Clicked(Autocompletebox& sender);
  void ListBar_PressButton(ActionBar& sender, const fw::String& text, const fw::String& tag, int index);
  void ListBar_Open(ActionBar& sender);
  void SelectAnsicht_Open(ActionBar& sender);
  void SelectAnsicht_PressButton(ActionBar& sender, const fw::String& text, const fw::String& tag, int index);
  void findtimer_Action(fw::Timer& sender);
  bool txtdata_KeyDown(fw::TextField& sender, const fw::String& key);
  void txtdata_LostFocus(fw::TextField& sender);
  bool txtNome_KeyDown(fw::TextArea& sender, const fw::String& key);
  bool txtNome_ContextualMenuAction(fw::TextArea& sender, fw::MenuItem& item);
  bool cLager_MouseDown(fw::Canvas& sender, int x, int y);

  // ---- client and article pages, pictures, user tables and charts --------------------
  // (Dokucontrol_clients.cpp, Dokucontrol_articles.cpp, Dokucontrol_pictures.cpp,
  // Dokucontrol_tables.cpp, Dokucontrol_charts.cpp)
  // Hooks run when a client or an article is shown: the client's does
  // nothing; the article's empties the supplier list and reloads it while its
  // sub-page shows.
  void ChangeKunde();
  void ChangeArtikel();
  // Rebuilds the supplier list from the article's comma list of client IDs:
  // the clients whose IsManufactur is 0, in database order, once each.
  void LoadManufactur();
  // In the view "Kunden Grafiken": the document filter window over the
  // columns ID, Nummer, Datum, Gesamtbetrag and Totale of `Docs`, and the
  // query it built (empty when cancelled or without a criterion); in any
  // other view an empty query and no window.
  FilterQuery Get_SQLStatement();
  // The margin calculator of the article page (see Dokucontrol_articles.cpp);
  // keepNet keeps a typed net price in net entry.
  void Margecalc(bool keepNet);
  // Fills an empty price of the article head from the other and the rate.
  void CalcArtikel();
  // Keeps the article head's pair of prices consistent with its rate: the
  // gross price follows the net price (an empty net price is computed from
  // the gross one). A gross price within half a cent is left as typed.
  void ArticleGrossFollows();
  // The address the map shows: town line, second and first address line.
  fw::String ClientAddress() const;
  // The pictures' context menu: insert a picture file or remove the picture.
  void DelPic(ImageWellex& well);
  // The user tables page: the grid of the table `name` for the year and
  // month shown (empty without a current record or for a name that is no
  // listed user table), its sums, writing it back, and the bar's commands
  // ("addspalte", "deletespalte", "print", "excel"). Saving writes every
  // user cell of a stored month (an emptied one as the empty text), or
  // inserts every day of a new month and loads it again; either is one
  // transaction, and a failure is shown once and leaves the grid as typed.
  void LoadTabellen(const fw::String& name);
  void CalcTabelle();
  // True when the month is stored (or there is nothing to store).
  bool SaveTabelle();
  void Tabellefunction(const fw::String& key);
  // True for a user table that may be changed (UserTableColumns).
  bool IsUserTable(const fw::String& name) const;
  // Makes a new user table `name` (columns ID, Jahr, Monat, Datum and one
  // named like the table) and its `Tabellen` row in one transaction, the
  // table first. Refused with a message: a name IsAcceptableTableName
  // refuses ("Name nicht erlaubt!": also the program's own tables, case
  // ignored) and a name listed or taken by a table ("Bereits vorhanden!").
  // False when nothing was made.
  bool CreateUserTable(const fw::String& name);
  // The stored years the year menu offers after the current one.
  std::vector<fw::String> TableYears() const;
  fw::Listbox& lbInkasso() const;
  // The header's captions for the year and month shown.
  void CaptionTableBar(ActionBar& bar);
  // The charts page: rebuilds the chart of the record shown from its data
  // (only while the page shows), its type and look chosen by the kind.
  void LoadGraph();
  // The figures of the chart kind `pArt` of the client or article shown
  // (SelTyp, CurrentID, CurrentName; year pJahr, type pTyp, month cMonat)
  // into the grid ssChartData, and the chart's title; false when there is
  // nothing to draw. Reads the database only.
  bool LoadChartData();
  // The grid ssChartData into the chart's value table.
  void LoadGridData();

  // The chart type of a cell of the chart-type picture: 50 by 50 points,
  // row + 1 in the left column, row + 10 in the right one.
  static int ChartTypeAt(int x, int y);

  // ---- express delivery notes and the receipt printer (Dokucontrol_express.cpp) ---
  // Prints the note the express page shows, `copies` times, on the receipt
  // printer at the port of the preference `Serialport` (an index into the
  // system's serial ports), with a full cut when `Cut` is "65", else a
  // partial one. The receipt's unit price and amount are the net values the
  // note is stored with. The port is closed and opened anew each time and
  // left open afterwards. Shows its own
  // messages (the port, a missing client or firm, a failed write) and tells
  // the caller nothing.
  void PrintonPOS(std::int32_t copies);
  // Return or Enter in the client search field: the selected client of the
  // record list becomes the note's client; date, time and the next number of
  // "Lieferschein" are filled, the entry fields enabled, the vehicle and
  // article lists filled (AutofillData) and the vehicle field focused. An
  // unknown client is refused with a message and changes nothing.
  void TakeOverExpressClient();
  // The vehicle list: the client's earlier delivery-note vehicles; the
  // article list: the three fuels, then the stored article names.
  void AutofillData();
  // Return in the article name or code field: the stored article of that
  // name (exact) or code fills rate, gross unit price and article ID and
  // empties the quantity; by name also the fuel labels, and the preference
  // `iva` stands in for a missing rate. An unknown name empties the article
  // ID (the save creates the article); an unknown code empties the code.
  void ExpressArticleByName();
  void ExpressArticleByCode();
  // Of amount, unit price and quantity (all with VAT) fills the one that is
  // missing from the two others; with all three, or two missing, nothing.
  void CalcExpress();
  // The express save: checks the page, asks Saveform, then saves and/or
  // prints as chosen and resets the page. "Zurück", a refused check and a
  // failed save leave the page with its values and enabled.
  void Savenewexpress();
  // Writes the note in one transaction: the number as the last of
  // "Lieferschein", the `Docs` header, its one `Docentries` row and the
  // article (created or updated, its stock moved once). Refuses an empty
  // article name before anything is stored. On any failure everything is
  // rolled back, the failure shown, the page's article ID restored, and
  // false returned. Then rebuilds the record list without touching the page.
  bool SavenewDataexpress(bool forInvoice);
  // The checks of the save before the output window: every amount field a
  // number, the number neither used by a delivery note nor below the
  // counter (the counter never goes back), amount, price and quantity
  // agreeing within a cent. A refusal is shown with its reason, the field
  // to correct focused, and false returned.
  bool ExpressNoteFits();
  // Empties the express page's entry fields and the four name and date
  // fields of the client and article pages.
  void Felderdelete();
  // The article named `name` (the article combo box's text when empty):
  // created with the note's prices, rate and date, or updated with prices
  // and rate. Moves no stock. Returns the ID of a created article, else ""
  // (also after a failure, which is shown; `failed` tells it apart).
  fw::String SavenewArtikel(double net, double gross, const fw::String& name, bool* failed = nullptr);
  // The article's prices and rate from the texts given, and its stock moved
  // by the quantity: for a stored article unless it keeps no stock; for one
  // created by this save (`created`) or by this call only when the type
  // "Lieferschein" moves stock (its `Nr` row is only read). False after a
  // failure, which is shown.
  bool SavenewArtikelExpress(const fw::String& name, const fw::String& quantity, const fw::String& net,
                             const fw::String& rate, const fw::String& gross, const fw::String& date,
                             bool created = false);
  // Any key but Return in the client search field: Up and Down move the
  // record list's selection (wrapping round; Down from the last row beeps),
  // every other key selects the first client whose name begins with the
  // search text, case ignored (none when no name does).
  void ExpressSearchKey(const fw::String& key);

  // ---- delivery notes to invoice (Dokucontrol_delivery.cpp) ---------------------------
  // LoadDDTList (above) lists the client's (CurrentID) delivery notes of the
  // page's month and year, found by the month's number whether stored as
  // "3" or "03", only those for invoicing while `chkonlyinvoice` is ticked;
  // all selected, their sum in `lbSumme`. Nothing chosen lists nothing.
  //
  // A note already in an invoice is listed as "fakturiert" with the
  // invoice's number and not selected.
  //
  // One invoice for CurrentID from the notes selected in `ListDDT`: the
  // client is read first, then the number of "Rechnung", the header, the
  // copies of the notes' rows (text rows left out) and the totals the
  // editor would store for them are written in one transaction. Any
  // failure is shown and rolls all of it back: no number is used up without
  // its invoice. Progress goes to `pBar` and `txtLog`. Selected notes
  // already invoiced are asked about first (no makes nothing); the page
  // then lists the notes again.
  void CreateInvoice();
  // An invoice for every client of the record list in turn (each chosen,
  // so the page lists its notes); stops at the first failed invoice.
  // Invoiced notes are left out unless the user, asked once, agrees. The
  // number of invoices made.
  int Createinvoices();
  // Why the page's buttons made no invoice (the month, year and box chosen).
  fw::String NothingToInvoice(bool everyClient);
  // The page's choices as it opens (the form's clearing empties them): the
  // box ticked, the current month, the years of the stored documents read
  // again (notes made since the window opened count) and the current year
  // when listed.
  void ResetDeliveryPage();
  // The client page's language and label boxes show their first row, as
  // when they were made: after every clearing of the whole form or a client.
  void ShowFirstChoices();
  // The chart page's choices after the form was cleared: the current year
  // (else the newest listed), the first document type, the current month.
  void ResetChartPage();

 private:
  // The client ("03") or article ("02") page whose changes are watched ("":
  // none) and its values as shown or last saved (FormValues).
  fw::String watchedGroup_;
  fw::String watchedValues_;
  bool restoringRecord_ = false;  // the record list's selection is put back
  void WatchPage(const char* group);
  void StopWatchingPage() { watchedGroup_ = ""; }
  bool WatchedPageChanged();
  // The user table whose month the grid shows ("": none) and its user cells
  // as loaded or last saved (TableCells).
  fw::String watchedTable_;
  std::vector<fw::String> watchedCells_;
  std::vector<fw::String> TableCells() const;
  void WatchTable();
  void StopWatchingTable() { watchedTable_ = ""; }
  // The grid's cells differ from those loaded or saved (a cell still open
  // is committed first: what was typed counts).
  bool WatchedTableChanged();
  // One invoice from the chosen notes: 1 made, 0 nothing to make, -1 failed
  // (shown, rolled back).
  int InvoiceSelectedNotes();
  // A row of `ListDDT` whose note already stands in an invoice (the row's
  // tag holds the invoice's number).
  bool IsInvoicedNote(int row);
  // The invoiced notes among the chosen rows (every row with `all`), with
  // their invoices; "" for none.
  fw::String InvoicedNotesText(bool all);
  // While Createinvoices walks the clients: where the invoices' log lines
  // gather (else each invoice appends its own to `txtLog`).
  fw::String* logBatch_ = nullptr;
  // The invoiced notes the last walk over every client left out.
  int invoicedLeftOut_ = 0;
  // While the walk clears the record list's selection before choosing the
  // next client: nothing is shown for the empty selection.
  bool deselectingClient_ = false;
  bool ExpressFieldKey(fw::RectControl& sender, const fw::String& key, const char* next, bool upMoves);
  bool MoveFocusByKey(fw::RectControl& sender, const fw::String& key, const char* target);
  // Keys of the margin fields: Return empties `cleared`, runs Margecalc
  // (keepNet 1 true, 0 false, -1 not at all) and moves on; the arrows move.
  bool MarginKey(fw::TextField& sender, const fw::String& key, std::initializer_list<const char*> cleared,
                 int keepNet);
  bool SalePriceKey(fw::TextField& sender, const fw::String& key, const char* other, bool toGross);
  bool PictureMouseDown(ImageWellex& well, bool carryPicture);
  void DropTableColumn();
  void AddTableColumn();
  // Net entry (true) enables the net sale prices 2 and 3, gross entry the
  // gross ones.
  void ChooseSalePriceEntry(bool net);
  void CopyRate(fw::TextField& from, fw::TextField& to);
  void SelectAllDeliveryNotes(bool selected);
  static fw::String MonthName(int month);
  // The invoice layouts offered besides "Standard": the template list's
  // invoice names.
  std::vector<fw::String> InvoiceTemplateNames() const;
  bool syncingRate_ = false;
  bool valueListsFilled_ = false;  // by a listing (the first fills them once the window is up)
  // The host window the view sits in, else the registered one.
  DocumentHost* Host() const;
  void ComputeTotals(bool store);
  static void SwapListboxColumns(fw::Listbox& list, int a, int b);
  bool FocusTo(const char* name);
  bool PickDateInto(fw::TextField& field);
  bool DateKeys(fw::TextField& sender, const fw::String& key, const char* next, const char* previous);
  void CheckDateField(fw::TextField& field);
  void DateHelpTag(fw::TextField& field, const char* emptyTag);
  bool AskUnlock();
  // Saves the header without the lock question (the paid box's own change).
  void SaveHeader();
  bool unlockConfirmed_ = false;
  bool headerSaved_ = false;
  // The client "Kunde ändern" made the shown document out to (empty ID:
  // none) with its VAT number and tax code, which the document prints: they
  // are stored with the header's next save. `document`: the ID of the
  // document whose header holds the change unsaved (empty: none).
  struct ChangedClient {
    fw::String id, vatNumber, taxNumber, document;
  } changedClient_;
  // Whether the document shown holds a client change not saved yet.
  bool ClientChangeUnsaved() const;
  void StoreChangedClientNumbers(const fw::String& recordID);
  bool totalsFailed_ = false;  // the last CalcIVA could not store the totals
  // Row editing: the row with typed changes not committed yet (-1 none),
  // the row whose article cell was typed into (not taken over yet), the row
  // whose price cell was typed into, whether a cell key is being
  // handled (its own moves are no leaving) and whether a left row is being
  // committed (the editing stays where the user went).
  std::int32_t editedRow_ = -1;
  std::int32_t articleTypedRow_ = -1;
  std::int32_t priceTypedRow_ = -1;
  bool inCellKey_ = false;
  bool leavingRow_ = false;
  // The end of a row's editing could not commit it (told; still
  // editedRow_): the cell that leaving opens does not try it a second time.
  bool leftRowRefused_ = false;
  bool styling_ = false;        // txtfraechter_TextChange is styling the carrier text
  bool openingDocument_ = false;  // ShowDoc is loading the header
  fw::String shownNumber_;      // txtnummero's text when the document was shown
  bool numberConfirmed_ = false;
  void FillList(fw::RecordSet* rows);
  mutable fw::Listbox* dokListe_ = nullptr;  // the record list, once found
  // Selects the record-list row of that record ID (nothing for "").
  void SelectRecord(const fw::String& recordID);
  // The view-mode bar's buttons marked for SelectAnsicht.
  void MarkViewMode();
};
