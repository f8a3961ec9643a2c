#include "designer/dlgBuilder_Settings_Report.h"

#include "reports/ReportObjects.h"

fw::String dlgBuilder_Settings_Report::Title() const {
  if (!Report || Report->Name.IsEmpty()) return "Neues Formular";
  return Report->Name;
}

void dlgBuilder_Settings_Report::ShowDialog() { DialogResult = Report ? 1 : 0; }
