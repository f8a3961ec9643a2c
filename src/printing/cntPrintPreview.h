// cntPrintPreview: the report preview container the central view shows on
// its report page.
//
// This is the preview's first stage: it keeps the settings a form gives it,
// declares the events through which its owner builds the report, and runs a
// build on its build thread (StartBuild: CQVRThread runs the report's
// Execute, polling the cancel flag; the report comes back through
// ReceiveMessage on the build thread and is handed to the main thread,
// where ReportReady is raised). The page switcher, zoom and context menu
// come with the preview's own work; until then OnReportBuild and
// OnChoiceLoad are never raised.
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

#include <atomic>
#include <memory>
#include <mutex>

#include "fw/ContainerControl.h"
#include "fw/Event.h"
#include "fw/Ref.h"
#include "fw/String.h"
#include "fw/Thread.h"
#include "reports/ReportObjects.h"

class CQVRReport;
namespace fw {
class PopupMenu;
}

// The preview's build thread: runs the report's Execute unless cancelled,
// then hands the report to its receiver (on this thread). Terminate marks
// it cancelled (and sets the engine's cancel flag, which the build polls)
// and tells the receiver at once.
class CQVRThread {
 public:
  CQVRThread(const fw::Ref<CQVRReport>& report, CQVRMessageReceiver* receiver);
  ~CQVRThread();
  void Run();
  void Terminate();
  void Join();
  bool Running() const;

 private:
  fw::Ref<CQVRReport> report_;
  CQVRMessageReceiver* receiver_;
  std::atomic<bool> told_{false};
  std::unique_ptr<fw::Thread> thread_;
  void Tell();
};

class cntPrintPreview : public fw::ContainerControl, public CQVRReportHost, public CQVRMessageReceiver {
 public:
  cntPrintPreview();
  ~cntPrintPreview() override;

  // Builds the report on the build thread (clears the cancel flag first).
  void StartBuild(const fw::Ref<CQVRReport>& report);
  // Asks the running build to stop.
  void CancelBuild();
  // Waits for the build thread to end.
  void WaitForBuild();
  // The report handed over at the end of the last build (nil before).
  fw::Ref<CQVRReport> Report() const;
  // Pages built so far by the running build (from ReportCreate_addPage).
  std::int32_t PagesBuilt() const { return pagesBuilt_.load(); }

  void ReportCreate_addPage(std::int32_t pageCount) override;
  void ReceiveMessage(const fw::Ref<CQVRReport>& report) override;
  // Raised on the main thread when a built report has come back.
  fw::Event<void(cntPrintPreview&, const fw::Ref<CQVRReport>&)> ReportReady;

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

  // Asks the owner for the report choices (raises OnChoiceLoad).
  void Choice_Load();
  // Rebuilds the chosen report: raises OnReportBuild with the chosen key
  // when a rebuild is pending or `force`, and clears the pending mark.
  // Counted in RefreshCount (the pages come with the preview's own work).
  void Report_Refresh(bool force);
  // The key of the chosen report ("" none) and the rebuilds asked for.
  fw::String ChosenKey;
  std::int32_t RefreshCount = 0;

  bool SetDesignProperty(const fw::String& name, const fw::Variant& value) override;

 private:
  fw::Ref<fw::PopupMenu> zoom_;
  std::unique_ptr<CQVRThread> thread_;
  std::atomic<std::int32_t> pagesBuilt_{0};
  mutable std::mutex lock_;
  fw::Ref<CQVRReport> received_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
