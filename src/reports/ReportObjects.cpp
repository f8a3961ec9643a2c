#include "reports/ReportObjects.h"

#include "fw/PrinterSetup.h"
#include "reports/modPrintingGlobals.h"

CQVRReport::CQVRReport() { Set_BorderWidth_MM(15, 15, 15, 15); }

std::shared_ptr<fw::PrinterSetup> CQVRReport::Printersetup_Get() {
  std::shared_ptr<fw::PrinterSetup> setup = modPrintingGlobals::f_getRealPrinterSetup(PrinterSetup_Auto, eiPaperFormat);
  if (setup) setup->SetLandscape(eiPageOrientation == 1);
  return setup;
}

void CQVRReport::Set_BorderWidth_MM(double left, double right, double top, double bottom) {
  modPrintingGlobals::SetBorderLeft_MM(left);
  modPrintingGlobals::SetBorderRight_MM(right);
  modPrintingGlobals::SetBorderTop_MM(top);
  modPrintingGlobals::SetBorderBottom_MM(bottom);
}
