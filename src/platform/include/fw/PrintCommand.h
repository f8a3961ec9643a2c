// The print job of a window's print command (a menu item, a button): what
// every command that prints without the report engine opens, so that each
// behaves alike where no printer is set up.
#pragma once

#include "fw/Ref.h"

namespace fw {

class Graphics;
class PrinterSetup;

// The message and its explanation where no printer is set up and no print
// dialog can be shown.
extern const char* const kNoPrinterMessage;
extern const char* const kNoPrinterExplanation;

// OpenPrintJob for a command: the print dialog where `withDialog`, else
// setup's printer at once, and the print dialog where no printer is set up
// (it offers printing to a PDF file). With `pageSetupFirst` the page setup
// dialog comes first (its cancel gives nil); `pageSetUp`, where given,
// tells whether it was confirmed. Where no printer is set up and no print
// dialog can be shown either, a message box says so (kNoPrinterMessage,
// before any page setup) and the job is nil, as it is when the user
// cancels. Main thread.
Ref<Graphics> OpenPrintCommandJob(PrinterSetup& setup, bool withDialog, bool pageSetupFirst = false,
                                  bool* pageSetUp = nullptr);

}  // namespace fw
