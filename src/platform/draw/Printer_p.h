// Seams of printing: where OpenPrinter/OpenPrinterDialog and the page setup
// dialog go. The test seam routes them to PDF files and scripted answers.
#pragma once

#include <functional>

#include "fw/Graphics.h"
#include "fw/PrinterSetup.h"

namespace fw::detail {

// Replaces the real printer: called with the setup and whether the print
// dialog was asked for. An empty function restores the real printer.
using PrintHook = std::function<Ref<Graphics>(PrinterSetup& setup, bool withDialog)>;
void SetPrintHook(PrintHook hook);

// Replaces the answer of CanPrint. Empty restores the real one.
using PrintAvailableHook = std::function<bool(bool withDialog)>;
void SetPrintAvailableHook(PrintAvailableHook hook);

// Replaces the page setup dialog; returns whether it was confirmed (and may
// change the setup). Empty restores the real dialog.
using PageSetupHook = std::function<bool(PrinterSetup& setup)>;
void SetPageSetupHook(PageSetupHook hook);

// A print job writing a PDF file at `path` with the setup's paper,
// orientation, margins and resolution; FirstPage/LastPage/Copies report the
// given values. nil when the file cannot be opened.
Ref<Graphics> OpenPdfPrinter(const PrinterSetup& setup, const String& path, int firstPage = 1,
                             int lastPage = 9999, int copies = 1);

}  // namespace fw::detail
