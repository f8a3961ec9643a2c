// cntPrintPreview: the report preview container (the central view's report
// page `cntReports`).
//
// It shows a chooser of reports ("Was:"), the chosen report's page in a page
// area with two scroll bars, a zoom list ("Ansicht:"), a page switcher, the
// cancel button of a running build and three tool buttons. It does not make
// reports: a selection in the chooser (or Report_Refresh) asks the host
// through OnReportBuild for an unbuilt report, which a CQVRThread builds on a
// worker; the built report comes back through ReceiveMessage, is adopted on
// the main thread by the one-shot timer's PerformAction and shown from page 1.
//
// Threads. The worker runs the report's Execute in its own render context
// (measuring resolution, page size, margins: see modPrintingGlobals.h) and
// checks the build's own cancel token (CQVRReport::Cancelled); the program's
// BuildCancelled mirrors the running build's token. The worker reaches the
// container only through a guarded handle that the container cuts when it
// closes or goes: ReceiveMessage and ReportCreate_addPage post to the main
// thread, where the container is looked up again. A report is adopted only
// after its worker has left Execute, also for a cancelled build, whose pages
// built so far are then shown. Closing the container (its window, the
// program) during a build cancels it and waits for the worker; a new build
// starts only after a cancelled one has ended; a build asked for while one
// runs (Report_Refresh, Choice_Sel with a key of the chooser) is made after
// it. While a build runs the
// page moves and the zoom leave the report held before it alone.
//
// Every nested event loop the container runs (the host's OnReportBuild may
// ask a question or download a layout; drawRefresh) is followed by a check
// that the container still exists.
//
// Form kind "cntPrintPreview" (registered by RegisterProgramKinds).
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>

#include "fw/ContainerControl.h"
#include "fw/Event.h"
#include "fw/FolderItem.h"
#include "fw/Ref.h"
#include "fw/String.h"
#include "fw/Thread.h"
#include "fw/Timer.h"
#include "fw/Variant.h"
#include "reports/ReportObjects.h"

namespace fw {
class BevelButton;
class Canvas;
class Graphics;
class MenuItem;
class Picture;
class PushButton;
class ScrollBar;
}  // namespace fw
class lstPopup;
class labLabel;
class CQVRPageSwitch;
class CQVRDoubleClickCanvas;

// The preview's build thread: runs one report's Execute on a worker (in the
// worker's own render context, priority 10) and tells its receiver once,
// after Execute has returned. Terminate marks the build cancelled and sets
// the report's cancel token; when the worker is no longer inside Execute
// (or never entered it) the receiver is told at once, else by the worker as
// it leaves. A build is reported exactly once.
class CQVRThread {
 public:
  explicit CQVRThread(std::shared_ptr<CQVRMessageReceiver> receiver);
  ~CQVRThread();
  CQVRThread(const CQVRThread&) = delete;
  CQVRThread& operator=(const CQVRThread&) = delete;

  // The report to build; set before Run.
  fw::Ref<CQVRReport> eoReport;

  // Starts the worker (once).
  void Run();
  void Terminate();
  // Waits for the worker to end (harmless when it never started).
  void Join();
  // The worker has started and not yet returned.
  bool Running() const;
  bool Cancelled() const { return ebCancelled.load(); }
  // The worker is inside Execute.
  bool Active() const { return ebActive.load(); }

 protected:
  void Event_Run();

  std::atomic<bool> ebCancelled{false};
  std::atomic<bool> ebActive{false};
  std::shared_ptr<CQVRMessageReceiver> eoMessageReceiver;

 private:
  void Tell();
  std::atomic<bool> told_{false};
  std::atomic<bool> started_{false};
  std::unique_ptr<fw::Thread> thread_;
};

class cntPrintPreview : public fw::ContainerControl,
                        public CQVRReportHost,
                        public CQVRMessageReceiver,
                        public fw::ActionNotificationReceiver {
 public:
  cntPrintPreview();
  ~cntPrintPreview() override;

  // ---- properties ------------------------------------------------------------
  // The page shown (nil when none).
  fw::Ref<CQVRPage> Page;
  // Number of the page shown, from 1; 0 when none.
  std::int32_t CurrentPage = 0;
  // A chooser entry was selected without building it; the next
  // Report_Refresh builds it.
  bool Report_RefreshNeeded = false;
  // The container answers its keyboard commands.
  bool Active = true;
  // Build and page-change times in the help tags of "Was:" and "Ansicht:".
  bool showDebugInfo = true;
  // The two PDF entries in the page area's context menu.
  bool showSaveMenu = false;
  // PDF saves: open the written file, compress, embed the fonts.
  bool PDF_LaunchFileAfterSaving = false;
  bool PDF_Compress = false;
  bool PDF_EmbededFont = false;
  // Kept for forms.
  bool EraseBackground = true;
  bool UseFocusRing = true;
  // Report_Refresh calls that asked for a build or cleared the preview.
  std::int32_t RefreshCount = 0;

  // ---- events to the host ------------------------------------------------------
  // A build starts: the unbuilt report for the key, or nil (none).
  fw::Event<fw::Ref<CQVRReport>(cntPrintPreview& sender, const fw::String& name)> OnReportBuild;
  // (Open is the control's own event, raised while the container opens.)
  // The host fills the chooser (Choice_Load).
  fw::Event<void(cntPrintPreview& sender)> OnChoiceLoad;
  // Report_Modify: the host may open the report for changes.
  fw::Event<void(cntPrintPreview& sender)> OnReportModify;
  // A build's result is shown, or a selection without report cleared the
  // preview.
  fw::Event<void(cntPrintPreview& sender)> OnReportFinish;

  // ---- controls ------------------------------------------------------------------
  fw::ScrollBar& scbVertical() const;
  fw::ScrollBar& scbHorizontal() const;
  labLabel& labReportChoice() const;
  lstPopup& lstReportChoice() const;
  labLabel& labZoom() const;
  lstPopup& lstZoom() const;
  fw::PushButton& btnCancelReportCreate() const;
  fw::BevelButton& btnPrint() const;
  fw::BevelButton& btnPrintCurrentPage() const;
  fw::BevelButton& btnModify() const;
  CQVRPageSwitch& oPageSwitch() const;
  CQVRDoubleClickCanvas& cnvPreview() const;

  // ---- control handlers --------------------------------------------------------------
  void scbVertical_ValueChanged(fw::ScrollBar& sender);
  bool scbVertical_MouseDown(fw::RectControl& sender, int x, int y);
  bool scbVertical_MouseWheel(fw::RectControl& sender, int x, int y, int deltaX, int deltaY);
  void scbHorizontal_ValueChanged(fw::ScrollBar& sender);
  bool lstReportChoice_MouseWheel(fw::RectControl& sender, int x, int y, int deltaX, int deltaY);
  void lstReportChoice_OnKeyChanged(lstPopup& sender);
  void lstReportChoice_OnCanChange(lstPopup& sender, const fw::Variant& oldKey, const fw::Variant& newKey,
                                   bool& allow);
  void lstZoom_OnKeyChanged(lstPopup& sender);
  void btnCancelReportCreate_Action(fw::PushButton& sender);
  void btnCancelReportCreate_MouseEnter(fw::RectControl& sender);
  void btnCancelReportCreate_MouseExit(fw::RectControl& sender);
  void btnPrint_Action(fw::BevelButton& sender);
  void btnPrintCurrentPage_Action(fw::BevelButton& sender);
  void btnModify_Action(fw::BevelButton& sender);
  void oPageSwitch_ItemChanged(CQVRPageSwitch& sender, std::int32_t page);
  void oPageSwitch_Open(CQVRPageSwitch& sender);
  void Rectangle1_Open(fw::RectControl& sender);
  bool cnvPreview_MouseWheel(fw::RectControl& sender, int x, int y, int deltaX, int deltaY);
  bool cnvPreview_ConstructContextualMenu(fw::RectControl& sender, fw::MenuItem& base, int x, int y);
  bool cnvPreview_ContextualMenuAction(fw::RectControl& sender, fw::MenuItem& hitItem);
  void cnvPreview_MouseEnter(fw::RectControl& sender);
  void cnvPreview_Paint(fw::Canvas& sender, fw::Graphics& g);
  void cnvPreview_onDoubleClick(CQVRDoubleClickCanvas& sender);

  // ---- the container's own events ----------------------------------------------------
  void Event_Open() override;
  bool Event_KeyDown(const fw::String& key) override;
  void Event_Paint(fw::ContainerControl& sender, fw::Graphics& g);
  bool Event_MouseWheel(int x, int y, int deltaX, int deltaY) override;
  void Event_Close() override;

  // ---- operations --------------------------------------------------------------------
  // Printing through the report (nothing, and not ok, without a report or
  // while a build runs).
  ReportOutput Print_AllPages(bool showDialog);
  ReportOutput Print_Page(std::int32_t page, bool showDialog);
  void Choice_ClearReports();
  void Choice_Append(const fw::String& caption, const fw::String& key);
  void Choice_AppendSeparator();
  void Choice_DeleteReport(const fw::String& key);
  // The key of the report held or selected for the next build ("" for "-").
  fw::String Report_Name() const;
  ReportOutput Print_CurrentPage(bool showDialog);
  void GoTo_FirstPage();
  void GoTo_LastPage();
  void GoTo_NextPage(bool toTop);
  void GoTo_PreviousPage(bool toTop);
  // With select: selects the zoom entry of that caption; else applies the
  // caption's zoom.
  void Zoom_Preview(const fw::String& caption, bool select);
  // The running build opened page `pageCount` (build thread).
  void ReportCreate_addPage(std::int32_t pageCount) override;
  // Raises OnChoiceLoad.
  void Choice_Load();
  // Rebuilds the selected report when `force` or a selection is pending;
  // during a build it is made after that build.
  void Report_Refresh(bool force);
  // Selects the entry of the key; with `build` the selection starts a
  // build, else it waits for Report_Refresh. A key no entry has changes
  // nothing (the host picks the entry it falls back to).
  void Choice_Sel(const fw::String& key, bool build);
  std::int32_t Choice_Count() const;
  // The report held, or nil.
  fw::Ref<CQVRReport> Report() const;
  // The selected entry's caption while a report is held, else "".
  fw::String Report_Title() const;
  // A build ended (build thread or, for a cancel, the main thread).
  void ReceiveMessage(const fw::Ref<CQVRReport>& report) override;
  // Cancels the running build (the cancel button, Escape, closing).
  void Report_Cancel();
  void GoTo_Page(std::int32_t page, bool toTop);
  std::int32_t Choice_PosOfName(const fw::String& name) const;
  void Report_Modify();
  void ButtonVisible_Print(bool visible);
  void ButtonVisible_PrintCurrentPage(bool visible);
  void ButtonVisible_Modify(bool visible);
  ReportOutput PDF_Save_AllPages();
  ReportOutput PDF_Save_CurrentPage();
  // Target of the PDF saves: the set file, else "<title, blanks as _>.pdf"
  // in the Documents folder.
  fw::Ref<fw::FolderItem> PDF_File() const;
  void SetPDF_File(const fw::Ref<fw::FolderItem>& file);
  ReportOutput SaveAsText_CurrentPage();
  ReportOutput SaveAsText_All();
  // Target of the text saves: the set file, else "<title>.kdf" in the
  // Documents folder.
  fw::Ref<fw::FolderItem> Text_File() const;
  void SetText_File(const fw::Ref<fw::FolderItem>& file);
  ReportOutput PDF_Save_ByPageFileName();
  ReportOutput PDF_Save_Page(std::int32_t page);
  // The one-shot timer fired: shows the adopted build result.
  void PerformAction() override;

  // ---- for hosts and tests ---------------------------------------------------------
  // A build was started and its result is not shown yet.
  bool Building() const { return Report_IsBuilding; }
  // Builds `report` as a build started from the chooser would, without
  // asking the host (benchmarks, tests, hosts that make their report
  // themselves). Nothing while a build runs.
  void StartBuild(const fw::Ref<CQVRReport>& report);
  // The cancel button.
  void CancelBuild() { Report_Cancel(); }
  // Waits until the running build's worker has ended (its result is then
  // on its way to the main thread).
  void WaitForBuild();
  // Pages the running build has made so far (from ReportCreate_addPage).
  std::int32_t PagesBuilt() const { return pagesBuilt_.load(); }
  // The page switcher's page count, current page and busy mark.
  std::int32_t PageSwitchCount() const;
  std::int32_t PageSwitchIndex() const;
  bool PageSwitchBusy() const;
  // The zoom factor and the two pictures of the page shown.
  double ScaleFactor() const { return edScaleFactor; }
  fw::Ref<fw::Picture> PageBuffer() const { return eoBuffer; }
  fw::Ref<fw::Picture> PreviewPicture() const { return eoPreviewPicture; }
  // The state text the page area shows now ("" for none), and the page
  // area as last composed.
  fw::String StateText() const;
  fw::Ref<fw::Picture> ComposedPicture() const { return eoComposed; }
  // The application cursor's nesting count.
  std::int32_t WaitCount() const { return eiCounter_Wait; }

  bool SetDesignProperty(const fw::String& name, const fw::Variant& value) override;

 protected:
  // The key table of the container (see the keys in the commands).
  bool Command_KeyDown(const fw::String& key);

  // A build was started and has not ended.
  bool Report_IsBuilding = false;

 private:
  // The guarded handle the worker holds (cut when the container closes).
  class Link;

  fw::Ref<fw::Picture> eoBuffer;
  fw::Ref<CQVRReport> eoReport;
  double edScaleFactor = 1.0;
  fw::Ref<fw::Picture> eoPreviewPicture;
  bool ebWindowIsOpen = false;
  fw::String esCurrentReportName;
  bool ebFillReport = false;
  bool ebBuildReport = true;
  double eiTimeStamp = 0;
  std::unique_ptr<CQVRThread> eoCreateThread;
  bool ebPageChange = false;
  bool ebBtnPrintVisible = false;
  bool ebBtnPrintCurrentPageVisible = false;
  bool ebBtnModifyVisible = false;
  std::int32_t eiScrollbarVertical_LastValue = -1;
  bool ebMouseWheel_PageChange = false;
  std::int32_t eiMouseWheel_EndCount = 0;
  fw::Ref<fw::FolderItem> efPDF_File;
  fw::Ref<fw::FolderItem> efText_File;
  bool ebDoSelection = true;
  std::int32_t eiCounter_Wait = 0;
  bool ebIsClosing = false;
  fw::Ref<fw::Timer> eoMessageTimer;

  // Build hand-over: the report the worker delivered (adopted by
  // PerformAction), the build's cancel token, a build asked for during a
  // build, and the guard nested loops check.
  fw::Ref<CQVRReport> eoReceived;
  bool ebReceived = false;
  std::shared_ptr<std::atomic<bool>> eoCancelToken;
  bool ebBuildAfter = false;
  // The build was started in the event-loop turn still running: a refresh
  // or the same choice now belongs to the request that started it.
  bool ebBuildJustStarted = false;
  bool ebBuildAfterSel = false;
  bool ebBuildAfterBuild = false;
  fw::String esBuildAfterKey;
  fw::String esBuildingName, esBuildingTitle;
  std::uint64_t eiBuild = 0;
  bool ebShowingResult = false;
  fw::Ref<fw::Picture> eoComposed;
  std::shared_ptr<Link> link_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  std::atomic<std::int32_t> pagesBuilt_{0};

  void Buffer_Fill();
  void lstZoom_Fill();
  void Scrollbar_SetMaximum();
  void Set_PageItemInfo();
  void drawIntoPreview();
  void getReport(const fw::String& name);
  void set_ButtonEnable();
  void Scrollbar_SetPosition_PageChange(bool toTop);
  // Runs the event loop once; false when the container went meanwhile.
  bool drawRefresh();
  void CursorWait_Start();
  void CursorWait_Stop();
  void RefreshTimer(bool on);
  // Commands the user gave (tool buttons, context menu): a failure shows in
  // the error box, a cancelled print dialog does not.
  void ShowCommandFailure(const ReportOutput& out);
  // Composes the page area into eoComposed.
  void Compose();
  // The page moves and the zoom leave the report alone while a build runs.
  bool PagesLocked() const { return Report_IsBuilding && !ebShowingResult; }
  // A build's result delivered on the main thread (build `build`).
  void Delivered(const fw::Ref<CQVRReport>& report, std::uint64_t build);
  void PageAdded(std::int32_t pageCount, std::uint64_t build);
  // Makes the build asked for during the one just shown.
  void BuildAfter();
  // Marks the build started in this event-loop turn (cleared by the loop).
  void MarkJustStarted();

  // Starts the worker on the report (after any cancelled one has ended).
  void RunBuild(const fw::Ref<CQVRReport>& report);
  // Puts the container into the state of a new build (its cancel token,
  // the controls of a running build, its number and names, its thread not
  // yet running); the build's number.
  std::uint64_t EnterBuilding(const fw::String& name);
  void ShowIdleControls();
  // Clears the preview for the names "" and "-".
  void ClearPreview(const fw::String& name);
  // Ends a cancelled or finished worker and releases it.
  void ReleaseThread();
  // The page switcher's setters.
  void SetSwitchCount(std::int32_t n);
  void SetSwitchIndex(std::int32_t i);
  void SetSwitchBusy(bool busy);
  // A weak view of the container's life, for the checks after nested loops.
  std::weak_ptr<bool> Alive() const { return alive_; }
};
