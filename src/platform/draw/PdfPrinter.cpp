/*
 * Passes the public call on to detail::OpenPdfPrinter with its arguments unchanged.
 */
#include "fw/PdfPrinter.h"

#include "draw/Printer_p.h"

namespace fw {

Ref<Graphics> OpenPdfPrinter(const PrinterSetup& setup, const String& path) {
  return detail::OpenPdfPrinter(setup, path);
}

}  // namespace fw
