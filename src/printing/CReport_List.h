// CReport_List: the rows of the list query printed through the layout
// "ReportList".
//
// The query is the list report's one shared value (ListReportSQL: checked
// columns and bound conditions, never SQL text from elsewhere), copied when
// the report is made, together with today's date and a read connection of
// its own (ReportSource). An empty query, a failed one or one without rows
// builds no page.
//
// Groups of the layout's first page, by name prefix (case ignored):
// "Header_", "Footer_" (its top is the lowest a row may reach; the
// printable area's bottom without one) and "RowHeader_" on every page when
// it is opened; "RowOdd_" and "RowEven_" for the odd and even records,
// stacked from the row start (the first odd row's layout top; a record
// whose group is empty falls back on "RowOdd_"); "RowSum_" once after the
// last record; "PageInfo_" on every page at the end. A row is as tall as
// its texts need, wrapped (each text's distance from the row's top repeated
// below it); its rectangles and vertical lines take that height. A row or
// sum that fits no page stays on the fresh page it starts.
//
// Fields: "report.now", "report.page_counter" ("Seite n/count", in
// "PageInfo_" only), "total_Totale" and "total_gesamt" (the running sums of
// the columns "Totale" and "Gesamtbetrag" in the amount mask),
// "total_bavailable" (records read so far), "status" (an invoice's due or
// paid date) and every column of the current record: floating-point
// columns in the amount mask, the header's amount columns (totale,
// Gesamtbetrag and the like, stored as text) read in either form and
// written as the system writes amounts, booleans as "true"/"false", dates
// in the short date form, the rest as stored. The build tests the cancel flag
// before every record, so before every page.
#pragma once

#include <cstdint>
#include <vector>

#include "fw/RecordSet.h"
#include "printing/ReportSource.h"
#include "reports/CQVRReport_Form.h"

class CReport_List : public CQVRReport_FormKDF_CodeExtension {
 public:
  CReport_List(const fw::Ref<fw::FolderItem>& file, CQVRReportHost* preview);
  ~CReport_List() override;

  // The record shown when the report was made (the report entry's key).
  const fw::String& PickedID() const { return source_.pickedID; }
  // The query this report runs.
  const FilterQuery& Query() const { return source_.query; }
  // The sums and the count after the build.
  double TotalPrice() const { return edTotalPrice; }
  double GesamtPrice() const { return egesamtPrice; }
  std::int32_t TotalRows() const { return eiTotalRows; }

  // The amount mask of the sums and of floating-point columns.
  static fw::String FormatListAmount(double value);

 protected:
  void Build() override;
  fw::String OnGetValue(const fw::String& text) override;
  void OnAddElement(CQVRPrintElement* element) override;
  virtual fw::String Solve_Data(const fw::String& text);
  virtual fw::String Load_Text(const fw::String& name);

 private:
  void Build_AddPage();
  void Column_Types();
  void Build_PageCounters();
  void CurrentRow_Init();
  double CurrentRow_Adjust(const fw::Ref<CQVRGroup>& group);
  // Places a group of `height` at edTop, opening a page when it does not
  // fit below the rows already on the page (then at `restart`).
  void Place(const fw::Ref<CQVRGroup>& group, double height, double restart);

  ReportSource source_;
  fw::Ref<fw::RecordSet> eoRS;
  std::vector<fw::String> esColsBoolean, esColsDate, esColsDouble;
  double edMaxTop = 0;
  fw::String esReport_Date;
  fw::String esReport_Page_Counter;
  double edTop = -1000;
  bool rowsOnPage_ = false;
  double edRefHeight = 0;
  std::vector<fw::String> esRowElementNames;
  double edTotalPrice = 0;
  std::int32_t eiTotalRows = 0;
  double egesamtPrice = 0;
};
