// CReport_Invoice: one business document printed through a layout file.
//
// The layout gives the look as groups of elements on its first page, named
// by prefix (case ignored): "Header_" and "RowHeader_" go on every page when
// it is opened, at their layout position; "Row_" once per document row,
// stacked downward from the group's own top, a new page opened when the
// next row would reach below the top of "Footer_" (the printable area's
// bottom when the layout has no footer); "Footer_" and "PageInfo_" on every
// page once all rows are placed. Elements outside these groups are not
// printed.
//
// Texts name fields in square brackets: "report.<key>" (typ, nummer, date,
// pay, client, stnr, iva, firma, firma1, titel, bank, now, page,
// anschreiben, Transportdurch, Transportgrund, Beginntransport, Fraechter;
// the amounts g1-g3, i1-i3, gi1-gi3, grundbetrag, ivagesamt and totale show
// in the groups of the last page only) or a column of the current row of
// `Docentries`. The VAT of each slot is recomputed from its stored net
// amount and rate; a document whose total comes to 0 is not printed.
//
// Made on the main thread: it copies the key of the document (PickedID) and
// today's date and opens its own read connection (ReportSource); the build
// on the preview's worker reads nothing else that is shared. It tests the
// cancel flag before every row, so before every page.
#pragma once

#include <cstdint>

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

  // The values read for the document (set by the build).
  fw::String Totale, Client, Myfirma, Bank, g1, g2, g3, i1, i2, i3, gi1, gi2, gi3, Totaleiva, Grundbetrag, Datum,
      Nummer, Faellig, Stnr, Typ, Fraechter, Transportgrund, Beginntransport, Transportdurch, Titel, Iva, Fustext,
      Anschreiben, Myfirma1;
  std::int32_t Seite = 0;
  fw::Ref<fw::Picture> Pic;

 protected:
  void Build() override;
  fw::String OnGetValue(const fw::String& text) override;
  fw::Ref<fw::Picture> OnGetPicture(const fw::String& key, double& scale, double& offsetLeft,
                                    double& offsetTop) override;
  virtual fw::String Solve(const fw::String& text);
  virtual fw::String Current_Text(const fw::String& name);

 private:
  bool LoadData();
  void Build_AddPage();
  void Build_PageCounters();

  ReportSource source_;
  fw::Ref<fw::RecordSet> eoRS;
  double edMaxTop = 0;
  double edTop = -1000;
  bool rowsOnPage_ = false;
  bool lastPage_ = false;
  fw::String esReport_Date;
  fw::String esReport_Page_Counter;
};
