#include "fw/PrintCommand.h"

#include "fw/Graphics.h"
#include "fw/MessageDialog.h"
#include "fw/PrinterSetup.h"

namespace fw {

const char* const kNoPrinterMessage = "Es ist kein Drucker eingerichtet.";
const char* const kNoPrinterExplanation =
    "Der Druckdialog, der auch in eine PDF-Datei druckt, kann nicht gezeigt werden. Bitte richten Sie einen "
    "Drucker ein.";

namespace {

void SayNoPrinter() {
  MessageDialog box;
  box.SetIcon(MessageDialog::GraphicCaution);
  box.SetTitle("Kein Drucker");
  box.SetMessage(kNoPrinterMessage);
  box.SetExplanation(kNoPrinterExplanation);
  box.ShowModal();
}

}  // namespace

Ref<Graphics> OpenPrintCommandJob(PrinterSetup& setup, bool withDialog, bool pageSetupFirst, bool* pageSetUp) {
  if (pageSetUp) *pageSetUp = false;
  if (pageSetupFirst) {
    // The page setup serves a printer or the print dialog: without either
    // the user is told so now, not after setting up a page.
    if (!CanPrint(false) && !CanPrint(true)) {
      SayNoPrinter();
      return nullptr;
    }
    if (!setup.PageSetupDialog()) return nullptr;
    if (pageSetUp) *pageSetUp = true;
  }
  bool noPrinter = false;
  Ref<Graphics> g = OpenPrintJob(setup, withDialog, noPrinter);
  if (noPrinter) SayNoPrinter();
  return g;
}

}  // namespace fw
