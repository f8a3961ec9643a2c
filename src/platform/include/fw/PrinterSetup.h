// PrinterSetup: paper, orientation, margins and resolution of a print job.
//
// Sizes are reported in the setup's resolution units (72 dpi = points by
// default): PageWidth/PageHeight the sheet, Width/Height the printable part,
// PageLeft/PageTop the sheet's corner seen from the printable origin (<= 0).
// Landscape swaps the sheet's sides.
//
// Resolution: MaxHorizontalResolution/MaxVerticalResolution limit it (72 by
// default); -1 means the device's highest. HorizontalResolution is
// min(max, device) - so 72 unless the maximum is raised.
//
// SetupString is an XML property list of our own holding paper name, the
// paper and page rectangles (top, left, bottom, right in points, upright
// sheet), orientation, printer name, device resolution and copies. A
// string assigned and not changed since comes back byte for byte; an
// edited one is read back into paper size and margins. An empty or
// unreadable string leaves the setup as it was.
#pragma once

#include <functional>
#include <memory>

#include "fw/Ref.h"
#include "fw/String.h"

namespace fw {

class Graphics;

class PrinterSetup {
 public:
  // The default printer's defaults; without a printer A4, no margins.
  PrinterSetup();
  ~PrinterSetup();
  PrinterSetup(const PrinterSetup& other);
  PrinterSetup& operator=(const PrinterSetup& other);

  String SetupString() const;
  void SetSetupString(const String& s);

  // Shows the page setup dialog (through the installed hook; without one,
  // Qt's dialog when a widget application runs on a real display, else
  // false). True when the user confirmed.
  bool PageSetupDialog();

  int MaxHorizontalResolution() const;
  void SetMaxHorizontalResolution(int dpi);
  int MaxVerticalResolution() const;
  void SetMaxVerticalResolution(int dpi);
  int HorizontalResolution() const;
  int VerticalResolution() const;

  bool Landscape() const;
  void SetLandscape(bool on);

  // "A4", "A5", "Letter" (sizes set accordingly) or another name.
  String PaperName() const;
  void SetPaper(const String& name);
  // A custom sheet in points (upright) with margins in points.
  void SetPaperSize(double widthPt, double heightPt);
  void SetMargins(double leftPt, double topPt, double rightPt, double bottomPt);

  String PrinterName() const;  // "" = the default printer
  void SetPrinterName(const String& name);
  int Copies() const;
  void SetCopies(int n);

  int PageWidth() const;
  int PageHeight() const;
  int Width() const;
  int Height() const;
  int PageLeft() const;
  int PageTop() const;

  // In points, after orientation (for the print back ends).
  double PaperWidthPoints() const;
  double PaperHeightPoints() const;
  double LeftMarginPoints() const;
  double TopMarginPoints() const;
  double RightMarginPoints() const;
  double BottomMarginPoints() const;

  struct Impl;

 private:
  std::unique_ptr<Impl> d;
};

// A Graphics printing with `setup` on its printer, nil without a printer.
// The job ends when the last reference to the Graphics goes.
Ref<Graphics> OpenPrinter(PrinterSetup& setup);
// The same after the print dialog (nil when cancelled, or when no dialog
// can be shown). The dialog shows also where no printer is set up: it then
// offers printing to a PDF file.
Ref<Graphics> OpenPrinterDialog(PrinterSetup& setup);
// Whether OpenPrinter can reach a printer (withDialog false), or
// OpenPrinterDialog can show the print dialog (withDialog true: a widget
// application on a screen with the print module). False tells a caller to
// say that there is no printer rather than to take nil for a cancel.
bool CanPrint(bool withDialog);
// The print job of a print command: after the print dialog where
// `withDialog`, else on setup's printer at once - and after the print
// dialog all the same where no printer is set up (it offers printing to a
// PDF file); `withDialog` then tells whether the dialog came. Nil when the
// user cancels; nil with `noPrinter` set where no printer is set up and no
// print dialog can be shown either (no print support, no screen), which
// the command tells the user (a window's command: OpenPrintCommandJob,
// fw/PrintCommand.h).
Ref<Graphics> OpenPrintJob(PrinterSetup& setup, bool& withDialog, bool& noPrinter);

}  // namespace fw
