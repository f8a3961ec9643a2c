// The report engine's font record, export filter and the base of every
// print element.
//
// Geometry is kept in pixels of 1/72 inch, measured from the page margins;
// drawing works with page positions (margins included) multiplied by the
// drawing factor Resolution_DPI / 72. An element is a shape group: Refresh
// empties it and runs the drawing chain (Event_drawSelf of each class, each
// class handing on to the next through its own drawSelf hook). ExportTo runs
// the same drawing with the export state set, so the element hands itself
// and its texts to the filter instead of adding shapes.
//
// Every temporary change of an export (the export state, the filter, the
// measuring resolution) is undone on every way out, also when a filter
// throws. Drawing failures are written to the program's log (fw/Log.h) as
// "Fehler in <class>.<operation>" and go no further; nothing is shown.
#pragma once

#include <cstdint>

#include "fw/Color.h"
#include "fw/Object.h"
#include "fw/Ref.h"
#include "fw/Shapes.h"
#include "fw/String.h"
#include "fw/Variant.h"

namespace fw {
class StyleRun;
}
class CQVRPage;
class CQVRPrintElement;
class infMessageReceiver;

// The font of an element or a text.
class CQVRFont : public fw::Object {
 public:
  fw::String FontName = "Helvetica";
  std::int32_t FontSize = 10;  // points
  bool Bold = false;
  bool Underline = false;
  bool Italic = false;
  fw::Color FontColor = fw::Color::RGB(0, 0, 0);

  // Copies the six values of `other` (nil: nothing).
  void Assign(const CQVRFont* other);
  // Takes a run's flags, whole size, font name and colour (nil: nothing).
  void AssignStyle(const fw::StyleRun* run);
};

// An export filter: print elements hand themselves (onData) and their laid
// out texts (onText) to it. Positions are page pixels, margins included.
class CQVRExport_Filter : public fw::Object {
 public:
  virtual void onData(fw::Object* /*data*/, double /*x*/, double /*y*/) {}
  virtual void onText(CQVRPrintElement* /*element*/, const fw::String& /*text*/, double /*x*/, double /*y*/,
                      CQVRFont* /*font*/, double /*angle*/) {}
  virtual void onBeginDoc() {}
  virtual void onEndDoc() {}
  // True lets the page's contents through; the base takes no page.
  virtual bool onBeginPage(CQVRPage* /*page*/) { return false; }
  virtual void onEndPage() {}

  bool ShowMessageAfterExport = false;
  // Receives the filter's progress (not owned; dropped with the filter).
  infMessageReceiver* MessageReceiver = nullptr;
};

class CQVRPrintElement : public fw::Object, public fw::Group2D {
 public:
  std::int32_t BrightNess = 100;  // percent each colour is drawn with
  double Left_Pixel = 0;
  fw::String Name;
  fw::Variant Tag;
  double Top_Pixel = 0;
  fw::String VisibleByPreviewAsString = "1";
  fw::String VisibleByPrintingAsString = "1";

  // Empties the element and draws it for the preview (true) or printing.
  virtual void Refresh(bool forPreview);
  // The export pass through `filter` at 72 dpi, then a preview redraw.
  virtual void ExportTo(CQVRExport_Filter* filter);
  // The export pass alone, for a caller that draws the element for the
  // preview itself right afterwards (a group's export redraws its members).
  void ExportPass(CQVRExport_Filter* filter);
  virtual bool InCoordinates(double /*x*/, double /*y*/) { return false; }
  virtual bool InResizeCoordinates(double /*x*/, double /*y*/, std::int32_t& /*handle*/) { return false; }

  virtual double Left_Inch() const;
  virtual void SetLeft_Inch(double v);
  virtual double Left_MM() const;
  virtual void SetLeft_MM(double v);
  virtual double Top_Inch() const;
  virtual void SetTop_Inch(double v);
  virtual double Top_MM() const;
  virtual void SetTop_MM(double v);

  bool VisibleByPreview() const;
  void SetVisibleByPreview(bool v);
  bool VisibleByPrinting() const;
  void SetVisibleByPrinting(bool v);

  bool IsExporting() const { return ebExporting; }
  bool IsPrinting() const { return ebIsPrinting; }
  CQVRExport_Filter* CurrentFilter() const { return eoCurFilter; }
  double PageLeft() const { return edLeft; }
  double PageTop() const { return edTop; }

  // Removes every shape, last first.
  void RemoveAllShapes();

 protected:
  // The handler of the base's drawSelf; each element class overrides it.
  virtual void Event_drawSelf() {}

  // Reports a failure of `what` ("CQVRLine.drawSelf") to the application.
  static void ReportFailure(const char* what);
  // The drawing factor Resolution_DPI / 72.
  static double Factor();

  bool ebExporting = false;
  bool ebIsPrinting = true;
  double edLeft = 0;
  double edTop = 0;
  CQVRExport_Filter* eoCurFilter = nullptr;

  // Sets the export state for its lifetime and puts the old one back.
  class ExportState {
   public:
    ExportState(CQVRPrintElement& e, CQVRExport_Filter* filter, bool exporting);
    ~ExportState();
    ExportState(const ExportState&) = delete;
    ExportState& operator=(const ExportState&) = delete;

   private:
    CQVRPrintElement& e_;
    CQVRExport_Filter* filter_;
    bool exporting_;
  };
};

// Colour at the element's brightness.
fw::Color ElementColor(fw::Color c, std::int32_t brightness);
