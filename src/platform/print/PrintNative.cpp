// zovprint: the system's printers and the print and page setup dialogs, on
// Qt's print support. The program opens this module when it first prints.
#include "draw/PrintNative_p.h"

#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QString>
#include <memory>

namespace {

using fw::detail::DefaultPrinterInfo;
using fw::detail::PrintNativeApi;

bool DefaultPrinter(DefaultPrinterInfo* out) {
  QPrinterInfo info = QPrinterInfo::defaultPrinter();
  if (info.isNull()) return false;
  out->found = true;
  out->pageSize = info.defaultPageSize();
  int best = 0;
  for (int r : info.supportedResolutions()) best = std::max(best, r);
  out->bestDpi = best;
  QPrinter printer(info, QPrinter::HighResolution);
  out->margins = printer.pageLayout().margins(QPageLayout::Point);
  return true;
}

bool HavePrinters() { return !QPrinterInfo::availablePrinters().isEmpty(); }

QPagedPaintDevice* OpenPrinter(const std::string& name, const QPageLayout& layout, int dpi, int copies, bool dialog,
                               int* first, int* last, int* copiesOut) {
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  if (!name.empty()) printer->setPrinterName(QString::fromStdString(name));
  if (!printer->isValid()) return nullptr;  // its job begins only at the first drawing
  // No printer set up: only a file can be printed to, chosen in the dialog.
  if (printer->outputFormat() != QPrinter::NativeFormat && !dialog) return nullptr;
  printer->setFullPage(true);
  printer->setPageLayout(layout);
  printer->setResolution(dpi);
  printer->setCopyCount(copies);
  *first = *last = 0;
  if (dialog) {
    QPrintDialog dlg(printer.get());
    if (dlg.exec() != QDialog::Accepted) return nullptr;
    if (printer->fromPage() > 0) {
      *first = printer->fromPage();
      *last = printer->toPage();
    }
  }
  *copiesOut = printer->copyCount();
  return printer.release();
}

bool PageSetup(std::string* name, QPageLayout* layout) {
  QPrinter printer(QPrinter::HighResolution);
  if (!name->empty()) printer.setPrinterName(QString::fromStdString(*name));
  printer.setPageLayout(*layout);
  QPageSetupDialog dlg(&printer);
  if (dlg.exec() != QDialog::Accepted) return false;
  *layout = printer.pageLayout();
  *name = printer.printerName().toStdString();
  return true;
}

bool AbortPrinter(QPagedPaintDevice* device) {
  auto* printer = static_cast<QPrinter*>(device);  // made by OpenPrinter
  return printer && printer->abort();
}

const PrintNativeApi kApi = {fw::detail::kPrintNativeApiVersion, DefaultPrinter, HavePrinters, OpenPrinter,
                             PageSetup, AbortPrinter};

}  // namespace

extern "C" __attribute__((visibility("default"))) const fw::detail::PrintNativeApi* zov_print_native_api() {
  return &kApi;
}
