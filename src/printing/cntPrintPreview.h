// cntPrintPreview: the report preview container the central view shows on
// its report page.
//
// This is the preview's first stage: it keeps the settings a form gives it
// and declares the events through which its owner builds the report, but it
// neither builds, shows nor saves a report yet; the build thread, page
// switcher, zoom and context menu come with the preview's own work. Until
// then OnReportBuild and OnChoiceLoad are never raised.
//
// Settings (form names): CurrentPage (the shown page, 0-based),
// Report_RefreshNeeded (a rebuild is pending), Active (answers its keyboard
// commands), showDebugInfo (shows the build time), showSaveMenu (save items
// in its context menu), PDF_LaunchFileAfterSaving, PDF_Compress and
// PDF_EmbededFont (handed to the PDF export), and the container's
// EraseBackground and UseFocusRing. Values of a new preview: page 0, no
// refresh pending, Active on, no debug info, save menu on, the PDF settings
// off, erasing on, focus ring on.
//
// The zoom popup `lstZoom` offers the zoom steps "25 %" to "400 %"; its
// entry index is the step (3 is "100 %", the one chosen at the start).
//
// Form kind "cntPrintPreview" (registered by RegisterProgramKinds).
#pragma once

#include "fw/ContainerControl.h"
#include "fw/Event.h"
#include "fw/Ref.h"
#include "fw/String.h"

class CQVRReport;
namespace fw {
class PopupMenu;
}

class cntPrintPreview : public fw::ContainerControl {
 public:
  cntPrintPreview();
  ~cntPrintPreview() override;

  // Makes the kind known to the form builder; harmless when repeated.

  int CurrentPage = 0;
  bool Report_RefreshNeeded = false;
  bool Active = true;
  bool showDebugInfo = false;
  bool showSaveMenu = true;
  bool PDF_LaunchFileAfterSaving = false;
  bool PDF_Compress = false;
  bool PDF_EmbededFont = false;
  bool EraseBackground = true;
  bool UseFocusRing = true;

  // The report to build and show for the chosen key (nil: none).
  fw::Event<fw::Ref<CQVRReport>(cntPrintPreview&, const fw::String& key)> OnReportBuild;
  // The preview needs its list of report choices.
  fw::Event<void(cntPrintPreview&)> OnChoiceLoad;

  // The zoom steps' popup (not shown by this stage).
  fw::PopupMenu& lstZoom() const;

  bool SetDesignProperty(const fw::String& name, const fw::Variant& value) override;

 private:
  fw::Ref<fw::PopupMenu> zoom_;
};
