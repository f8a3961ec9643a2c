// The test seam's part for printing: the page setup dialog and the print
// job.
//
// With fw::testing::Enable() on, PrinterSetup::PageSetupDialog shows no
// dialog and OpenPrinter / OpenPrinterDialog reach no printer: each takes the
// oldest expectation of its kind (FIFO per kind); one with no expectation
// left throws fw::testing::UnexpectedModal.
//
//   Expect::PageSetup(true);            // confirmed as it stands; false = cancelled
//   Expect::Print(home + "/out.pdf");   // the job writes this PDF file
//   Expect::Print(nullptr);             // the user cancelled the print dialog
//   Expect::Print(path, 2, 3, 2);       // pages 2 to 3, two copies chosen
//   Expect::NoPrinter();                // no printer, no print dialog either
//   Expect::NoPrinter(true);            // no printer, the dialog (to a file)
//
// The PDF has the setup's paper, orientation, margins and resolution and is
// complete when the job's Graphics goes (pdfinfo, pdftotext can read it).
// PendingDialogs / ClearDialogs count and drop these expectations too.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "fw/PrinterSetup.h"
#include "fw/String.h"

namespace fw::testing {

// A print job that was asked for.
struct RecordedPrint {
  bool withDialog = false;  // OpenPrinterDialog (true) or OpenPrinter
  PrinterSetup setup;       // as the job was asked for
  String pdfPath;           // the file written; "" when cancelled
};

namespace Expect {
// Answers the next page setup dialog: confirmed or cancelled. A confirmed
// one first applies `change` to the setup (what the user chose in it).
void PageSetup(bool confirm, std::function<void(PrinterSetup&)> change = {});
// Answers the next OpenPrinter / OpenPrinterDialog with a job that writes a
// PDF file at this POSIX path; nullptr (or "") = the user cancelled (nil
// Graphics).
void Print(const String& pdfPath);
void Print(std::nullptr_t);
// The same, as if the user chose pages firstPage to lastPage (1-based, as the
// dialog returns them) and a copy count in the print dialog; the job's
// Graphics reports them (FirstPage, LastPage, Copies).
void Print(const String& pdfPath, int firstPage, int lastPage, int copies = 1);
// From now until ClearDialogs the machine has no printer: CanPrint(false)
// gives false, CanPrint(true) gives `dialogShown` (the print dialog, which
// then offers a file). With the seam both are true otherwise. As on such a
// machine, OpenPrinter gives nil at once, and without `dialogShown` so do
// OpenPrinterDialog and the page setup dialog (false): nothing is asked of
// the Expect::Print and Expect::PageSetup answers, nothing recorded.
void NoPrinter(bool dialogShown = false);
}  // namespace Expect

namespace Recorded {
// The setups each page setup dialog was shown with, as shown.
const std::vector<PrinterSetup>& PageSetups();
const std::vector<RecordedPrint>& Prints();
}  // namespace Recorded

}  // namespace fw::testing
