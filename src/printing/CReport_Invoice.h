// CReport_Invoice: one business document printed through a layout file.
//
// The layout gives the look as groups of elements on its first page, named
// by prefix (case ignored): "Header_", "Footer_" and "RowHeader_" go on
// every page when it is opened, at their layout position, resolved against
// the row that opens the page; "Row_" once per document row, stacked
// downward from the group's own top, a new page opened when the next row
// would reach below the top of "Footer_" (below the printable area when the
// layout has no footer); "PageInfo_" on every page once all rows are
// placed, with its page counter ("2 - 3"). Elements outside these groups
// are not printed.
//
// The rows are measured before the first page opens: `Pages` is the number
// of pages they really take, so the amounts (g1-g3, i1-i3, gi1-gi3,
// grundbetrag, ivagesamt, totale), shown in the groups of the last page
// only, stand on the real last page. A row too tall for any page gets a
// page of its own; no page is left without rows.
//
// Texts name fields in square brackets: "report.<key>" (typ, nummer, date,
// pay, client, stnr, iva, firma, firma1, titel, bank, now, page,
// anschreiben, Transportdurch, Transportgrund, Beginntransport, Fraechter
// and the amounts) or a column of the current row of `Docentries`; a row
// copied from a delivery note prints the note's own number and date for
// `DDT` and `DDTDatum` (the row stores the note's record ID). The VAT
// of each slot is recomputed from its stored net amount and rate; a
// document whose total comes to 0 is not printed.
//
// Made on the main thread: it copies the key of the document (PickedID) and
// opens its own read connection (ReportSource). The build runs on the
// preview's worker and reads nothing else that is shared; its beeps (one:
// no rows; two: cancelled; three: no document or a total of 0) are posted
// to the main thread.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "fw/Bytes.h"
#include "fw/Picture.h"
#include "fw/RecordSet.h"
#include "printing/ReportSource.h"
#include "reports/CQVRReport_Form.h"

class CReport_Invoice : public CQVRReport_FormKDF_CodeExtension {
 public:
  CReport_Invoice(const fw::Ref<fw::FolderItem>& file, CQVRReportHost* preview);
  ~CReport_Invoice() override;

  // The key of the document this report prints.
  const fw::String& PickedID() const { return source_.pickedID; }

  // The text with every bracketed field name replaced.
  virtual fw::String Solve(const fw::String& text);
  // The value of one field name: a report field or a column of the current
  // row.
  virtual fw::String Current_Text(const fw::String& name);
  // A new file holding `data`, made exclusively (mode 0600) in the
  // program's private folder; nil when it cannot be made. The caller
  // removes it after use.
  virtual fw::Ref<fw::FolderItem> WriteTempBinary(const fw::Bytes& data);

  // The values of the build, readable once it has ended.
  double edMaxTop = 0;  // top of the footer on the current page (points)
  fw::String esReport_Date;
  fw::String esReport_Page_Counter;  // "n - N" while the page-info groups are placed
  double edTop = -1000;              // top of the next row; -1000 before the page's first row
  fw::String Totale, Client, Myfirma, Bank, g1, g2, g3, i1, i2, i3, gi1, gi2, gi3, Totaleiva, Grundbetrag, Datum,
      Nummer, Faellig;
  std::int32_t Seite = 0;  // pages opened so far
  std::int32_t Pages = 0;  // pages the rows take, known before the first page opens
  fw::String Stnr, Typ, Fraechter, Transportgrund, Beginntransport;
  fw::Ref<fw::Picture> Pic;
  fw::String Transportdurch, Titel, Iva, Fustext, Anschreiben, Myfirma1;

 protected:
  void Build() override;
  fw::String OnGetValue(const fw::String& text) override;
  fw::String OnGetValueAsBoolean(const fw::String& text) override;
  fw::Ref<fw::Picture> OnGetPicture(const fw::String& path, double& scale, double& offsetLeft,
                                    double& offsetTop) override;
  void OnAddElement(CQVRPrintElement* element) override;

 private:
  // Where one document row goes: its group (nil when the layout has no row
  // elements), page and top.
  struct RowPlace {
    fw::Ref<CQVRGroup> group;
    std::int32_t page = 0;
    double top = 0;
  };

  bool LoadData();
  void Build_AddPage();
  void Build_PageCounters();
  // Loads every row's group and decides its page and top; sets Pages. False
  // when the build was cancelled meanwhile.
  bool Build_PlanRows(std::vector<RowPlace>& rows);
  // The bottom of the printable area: where rows end without a footer.
  double PrintableBottom() const;

  // The delivery notes the rows of a collective invoice cite by record ID
  // (`DDT`): each note's own number and date, printed for the row's `DDT`
  // and `DDTDatum` where the row's note date is that note's.
  struct CitedNote {
    fw::String number, date;
  };
  void LoadCitedNotes(fw::SQLiteDatabase& db);
  // A row's `DDT` or `DDTDatum` as printed; false when the row cites no
  // known note.
  bool CitedNoteText(bool number, fw::String& out) const;
  // The current row's `DDT` and `DDTDatum`, the key of citedNotes_.
  std::string CitedNoteKey() const;

  ReportSource source_;
  fw::Ref<fw::RecordSet> eoRS;
  bool lastPageFieldAsked_ = false;  // a last-page amount was resolved
  fw::String clientID_;              // the document's `KundeID`
  std::map<std::string, CitedNote> citedNotes_;
};
