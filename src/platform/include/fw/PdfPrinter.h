// fw::OpenPdfPrinter: a print job that writes a PDF file through the
// toolkit's own PDF engine instead of a printer, with the setup's paper,
// orientation, margins and resolution. Drawing and NextPage work as on a
// printer's Graphics; the file is complete when the Graphics is released.
// nil when the file cannot be opened.
#pragma once

#include "fw/Graphics.h"
#include "fw/PrinterSetup.h"
#include "fw/Ref.h"
#include "fw/String.h"

namespace fw {

Ref<Graphics> OpenPdfPrinter(const PrinterSetup& setup, const String& path);

}  // namespace fw
