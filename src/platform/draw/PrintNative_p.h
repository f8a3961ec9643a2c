// The printer's side of printing (the system's printers, the print dialog and
// the page setup dialog) lives in a module of its own, zovprint, opened at
// the first printing: a start loads neither it nor Qt's print support.
#pragma once

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <string>

class QPagedPaintDevice;

namespace fw::detail {

struct DefaultPrinterInfo {
  bool found = false;
  QPageSize pageSize;   // its default paper (invalid when it names none)
  int bestDpi = 0;      // its highest resolution (0 when it names none)
  QMarginsF margins;    // its margins in points
};

struct PrintNativeApi {
  int version;
  // The system's default printer.
  bool (*defaultPrinter)(DefaultPrinterInfo* out);
  // Whether the system has a printer at all.
  bool (*havePrinters)();
  // A printer of that name (empty: the default) with the layout, resolution
  // and copies. With `dialog` the print dialog asks first: nullptr when it
  // is cancelled, else *first and *last the pages chosen (0 for all) and
  // *copies the copies. The caller owns the device.
  QPagedPaintDevice* (*openPrinter)(const std::string& name, const QPageLayout& layout, int dpi, int copies,
                                    bool dialog, int* first, int* last, int* copiesOut);
  // The page setup dialog for a printer of that name and layout: true when
  // accepted, with the chosen layout and printer.
  bool (*pageSetup)(std::string* name, QPageLayout* layout);
  // Asks the printing system to abort a job begun on a device openPrinter
  // made; true when it did.
  bool (*abortPrinter)(QPagedPaintDevice* device);
};

inline constexpr int kPrintNativeApiVersion = 2;

// The module's table, opened at the first call (never closed); nullptr when
// the module cannot be loaded, with the reason in *why.
const PrintNativeApi* PrintNative(std::string* why = nullptr);

}  // namespace fw::detail

// The module's one entry.
extern "C" const fw::detail::PrintNativeApi* zov_print_native_api();
