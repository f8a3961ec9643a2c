// cntPrintPreview: the background build: starting it (a chooser selection,
// opening, Report_Refresh), the build thread, the hand-over to the main
// thread, cancelling and closing.
#include <cmath>

#include "controls/btnPushButton.h"
#include "controls/btnToolButton.h"
#include "controls/labLabel.h"
#include "controls/lstPopup.h"
#include "fw/Application.h"
#include "fw/Canvas.h"
#include "fw/Clock.h"
#include "fw/Format.h"
#include "fw/ScrollBar.h"
#include "printing/CQVRDoubleClickCanvas.h"
#include "printing/CQVRPageSwitch.h"
#include "printing/cntPrintPreview.h"
#include "printing/cntPrintPreview_p.h"
#include "reports/modPrintingGlobals.h"

namespace pg = modPrintingGlobals;

// The worker's only way to the container: it posts to the main thread,
// where the container is looked up again (gone, or busy with another
// build: the message is dropped).
class cntPrintPreview::Link : public CQVRMessageReceiver, public CQVRReportHost {
 public:
  Link(cntPrintPreview* preview, std::weak_ptr<bool> alive, std::uint64_t build)
      : preview_(preview), alive_(std::move(alive)), build_(build) {}

  void ReceiveMessage(const fw::Ref<CQVRReport>& report) override {
    cntPrintPreview* preview = preview_;
    std::weak_ptr<bool> alive = alive_;
    const std::uint64_t build = build_;
    auto deliver = [preview, alive, report, build] {
      if (Gone(alive)) return;
      preview->Delivered(report, build);
    };
    if (fw::IsMainThread()) deliver();
    else fw::PostToMain(deliver);
  }

  void ReportCreate_addPage(std::int32_t pageCount) override {
    cntPrintPreview* preview = preview_;
    std::weak_ptr<bool> alive = alive_;
    const std::uint64_t build = build_;
    auto tell = [preview, alive, pageCount, build] {
      if (Gone(alive)) return;
      preview->PageAdded(pageCount, build);
    };
    if (fw::IsMainThread()) tell();
    else fw::PostToMain(tell);
  }

 private:
  cntPrintPreview* const preview_;
  const std::weak_ptr<bool> alive_;
  const std::uint64_t build_;
};

// ---- the build thread ------------------------------------------------------------------

CQVRThread::CQVRThread(std::shared_ptr<CQVRMessageReceiver> receiver) : eoMessageReceiver(std::move(receiver)) {
  thread_ = std::make_unique<fw::Thread>([this](fw::Thread&) { Event_Run(); });
  thread_->Priority = 10;
}

CQVRThread::~CQVRThread() {
  Terminate();
  Join();
  thread_.reset();
  eoReport = nullptr;
  eoMessageReceiver.reset();
}

void CQVRThread::Run() {
  if (started_.exchange(true)) return;
  thread_->Start();
}

void CQVRThread::Event_Run() {
  ebActive = true;
  std::exception_ptr failure;
  if (eoReport && !ebCancelled) {
    try {
      // The worker's own render context: the drawing resolution, whatever
      // the main thread measures at meanwhile (Execute sets the report's
      // page and margins for itself).
      pg::ResolutionScope resolution(288);
      eoReport->Execute();
    } catch (...) {
      failure = std::current_exception();
    }
  }
  ebActive = false;
  Tell();
  if (failure) std::rethrow_exception(failure);
}

void CQVRThread::Tell() {
  if (told_.exchange(true)) return;
  if (eoMessageReceiver) eoMessageReceiver->ReceiveMessage(eoReport);
}

void CQVRThread::Terminate() {
  // A build already reported is over: nothing to cancel.
  if (told_ || ebCancelled.exchange(true)) return;
  if (eoReport && eoReport->CancelToken()) eoReport->CancelToken()->store(true);
  thread_->Cancel();
  // Inside Execute the worker tells as it leaves; otherwise (not started,
  // or already out) the build is told now.
  if (!ebActive) Tell();
}

void CQVRThread::Join() { thread_->Join(); }
bool CQVRThread::Running() const { return thread_->IsRunning(); }

// ---- starting a build ----------------------------------------------------------------------

void cntPrintPreview::lstReportChoice_OnKeyChanged(lstPopup& sender) {
  if (!ebDoSelection) return;
  const fw::Variant key = sender.Data_Key(-1);
  const fw::String name = key.IsNull() ? fw::String() : key.StringValue();
  if (ebBuildReport) {
    getReport(name);
  } else {
    esCurrentReportName = name;
    Report_RefreshNeeded = true;
  }
}

void cntPrintPreview::getReport(const fw::String& name) {
  ebBuildJustStarted = false;
  ebFillReport = true;
  CursorWait_Start();
  if (name.IsEmpty() || name == fw::String("-")) {
    ClearPreview(name);
    return;
  }
  btnPrint().SetVisible(false);
  btnPrintCurrentPage().SetVisible(false);
  btnModify().SetVisible(false);
  const std::uint64_t build = EnterBuilding(name);
  Refresh(false);
  // The host may ask a question or download a layout here: a nested event
  // loop, after which this container may be gone or closing.
  const std::weak_ptr<bool> alive = Alive();
  HoldAcrossLoop hold(*this);
  fw::Ref<CQVRReport> report = OnReportBuild(*this, name);
  if (Gone(alive)) return;
  if (eoCreateThread && build == eiBuild && !ebIsClosing && !eoCreateThread->Cancelled()) {
    RunBuild(report);
    MarkJustStarted();
    return;
  }
  if (eoCreateThread && build == eiBuild && eoCreateThread->Cancelled()) {
    // Cancelled while the host answered: told already (without report).
    return;
  }
  if (!eoCreateThread) ClearPreview(name);
}

void cntPrintPreview::RunBuild(const fw::Ref<CQVRReport>& report) {
  if (report) {
    report->SetCancelToken(eoCancelToken);
    // Pages reach the container through the guarded handle as well.
    if (report->Preview() == static_cast<CQVRReportHost*>(this)) report->SetPreview(link_.get());
  }
  eoCreateThread->eoReport = report;
  eoCreateThread->Run();
}

void cntPrintPreview::StartBuild(const fw::Ref<CQVRReport>& report) {
  if (Report_IsBuilding) return;
  ebFillReport = true;
  CursorWait_Start();
  EnterBuilding(Report_Name());
  RunBuild(report);
  MarkJustStarted();
}

std::uint64_t cntPrintPreview::EnterBuilding(const fw::String& name) {
  // The build's own cancel token, mirrored by the program's flag.
  eoCancelToken = std::make_shared<std::atomic<bool>>(false);
  pg::SetBuildCancelled(false);
  lstReportChoice().SetEnabled(false);
  lstZoom().SetEnabled(false);
  btnCancelReportCreate().SetVisible(true);
  btnCancelReportCreate().SetEnabled(true);
  SetSwitchBusy(true);
  SetSwitchCount(0);
  pagesBuilt_ = 0;
  Report_IsBuilding = true;
  Page = nullptr;
  eoBuffer = nullptr;
  drawIntoPreview();
  eiTimeStamp = static_cast<double>(fw::Microseconds());
  const std::uint64_t build = ++eiBuild;
  esBuildingName = name;
  esBuildingTitle = lstReportChoice().ListIndex() >= 0 ? lstReportChoice().Data_Caption(-1) : fw::String();
  link_ = std::make_shared<Link>(this, Alive(), build);
  eoCreateThread = std::make_unique<CQVRThread>(link_);
  return build;
}

void cntPrintPreview::MarkJustStarted() {
  ebBuildJustStarted = true;
  const std::weak_ptr<bool> alive = Alive();
  const std::uint64_t build = eiBuild;
  fw::PostToMain([this, alive, build] {
    if (Gone(alive) || build != eiBuild) return;
    ebBuildJustStarted = false;
  });
}

void cntPrintPreview::WaitForBuild() {
  if (eoCreateThread) eoCreateThread->Join();
}

void cntPrintPreview::ReleaseThread() {
  if (!eoCreateThread) return;
  eoCreateThread->Terminate();
  eoCreateThread->Join();
  eoCreateThread.reset();
}

// ---- pages and hand-over ---------------------------------------------------------------------

void cntPrintPreview::ReportCreate_addPage(std::int32_t pageCount) {
  // A report made with this container as its preview and built elsewhere
  // than by the container's own worker: post like the worker's handle.
  const std::weak_ptr<bool> alive = Alive();
  const std::uint64_t build = eiBuild;
  pagesBuilt_ = pageCount;
  auto tell = [this, alive, pageCount, build] {
    if (Gone(alive)) return;
    PageAdded(pageCount, build);
  };
  if (fw::IsMainThread()) tell();
  else fw::PostToMain(tell);
}

void cntPrintPreview::PageAdded(std::int32_t pageCount, std::uint64_t build) {
  if (build != eiBuild || !Report_IsBuilding) return;
  pagesBuilt_ = pageCount;
  SetSwitchCount(pageCount);
}

void cntPrintPreview::ReceiveMessage(const fw::Ref<CQVRReport>& report) {
  const std::weak_ptr<bool> alive = Alive();
  const std::uint64_t build = eiBuild;
  auto deliver = [this, alive, report, build] {
    if (Gone(alive)) return;
    Delivered(report, build);
  };
  if (fw::IsMainThread()) deliver();
  else fw::PostToMain(deliver);
}

void cntPrintPreview::Delivered(const fw::Ref<CQVRReport>& report, std::uint64_t build) {
  if (build != eiBuild || !Report_IsBuilding) return;
  eoReceived = report;
  ebReceived = true;
  RefreshTimer(true);
}

void cntPrintPreview::RefreshTimer(bool on) {
  if (!eoMessageTimer) return;
  if (on) {
    eoMessageTimer->SetMode(1);
    eoMessageTimer->SetEnabled(true);
  } else {
    eoMessageTimer->SetEnabled(false);
    eoMessageTimer->SetMode(0);
  }
}

void cntPrintPreview::PerformAction() {
  RefreshTimer(false);
  if (!ebReceived) return;
  ebReceived = false;
  // The worker has left Execute (it told as it left): it ends now.
  ReleaseThread();
  fw::Ref<CQVRReport> report = eoReceived;
  eoReceived = nullptr;
  if (report && link_ && report->Preview() == static_cast<CQVRReportHost*>(link_.get())) report->SetPreview(this);
  link_.reset();
  eiTimeStamp = static_cast<double>(fw::Microseconds()) - eiTimeStamp;
  CursorWait_Stop();
  if (ebIsClosing) {
    Report_IsBuilding = false;
    ebFillReport = false;
    CursorWait_Stop();
    return;
  }
  btnCancelReportCreate().SetVisible(false);
  if (showDebugInfo) {
    const double seconds = eiTimeStamp / 1000000.0;
    labReportChoice().SetHelpTag(fw::Str(seconds) + " s = " + fw::Str(seconds * 1000) + " ms");
  }
  const std::weak_ptr<bool> alive = Alive();
  ebShowingResult = true;
  struct EndShowing {
    cntPrintPreview* self;
    std::weak_ptr<bool> alive;
    ~EndShowing() {
      if (!Gone(alive)) self->ebShowingResult = false;
    }
  } endShowing{this, alive};
  if (report) {
    eoReport = report;
    SetSwitchCount(report->Page_Count());
    eoPreviewPicture = nullptr;
    Page = nullptr;
    if (report->Page_Count() < 1) {
      CurrentPage = 0;
      Buffer_Fill();
    } else {
      CurrentPage = -1;
      GoTo_Page(1, true);
      // Closed meanwhile (the page change runs the event loop): the close
      // has ended the build's state.
      if (Gone(alive) || ebIsClosing) return;
      cnvPreview().SetFocus();
    }
    report->Name = esBuildingName;
    report->Title = esBuildingTitle;
  } else {
    eoReport = fw::New<CQVRReport>(this);
    eoPreviewPicture = nullptr;
    Page = nullptr;
    CurrentPage = 0;
    Buffer_Fill();
  }
  ebFillReport = false;
  ShowIdleControls();
  Zoom_Preview(lstZoom().ListIndex() >= 0 ? lstZoom().Data_Caption(-1) : fw::String(), false);
  if (Gone(alive) || ebIsClosing) return;
  esCurrentReportName = esBuildingName;
  Report_RefreshNeeded = false;
  Report_IsBuilding = false;
  SetSwitchBusy(false);
  CursorWait_Stop();
  OnReportFinish(*this);
  if (Gone(alive)) return;
  if (ebBuildAfter) {
    fw::PostToMain([this, alive] {
      if (Gone(alive)) return;
      BuildAfter();
    });
  }
}

void cntPrintPreview::BuildAfter() {
  if (!ebBuildAfter || Report_IsBuilding || ebIsClosing) return;
  ebBuildAfter = false;
  const bool select = ebBuildAfterSel, build = ebBuildAfterBuild;
  const fw::String key = esBuildAfterKey;
  ebBuildAfterSel = ebBuildAfterBuild = false;
  esBuildAfterKey = fw::String();
  if (select) {
    Choice_Sel(key, false);
    if (Report_IsBuilding) return;
    if (build || Report_RefreshNeeded) Report_Refresh(true);
    return;
  }
  Report_Refresh(true);
}

// The controls of a container that is not building: no cancel button, the
// tool buttons as the host made them visible and enabled with a report, the
// chooser and zoom list enabled, the page info and scroll bars reset.
void cntPrintPreview::ShowIdleControls() {
  btnCancelReportCreate().SetVisible(false);
  btnPrint().SetVisible(ebBtnPrintVisible);
  btnPrintCurrentPage().SetVisible(ebBtnPrintCurrentPageVisible);
  btnModify().SetVisible(ebBtnModifyVisible);
  lstReportChoice().SetEnabled(true);
  lstZoom().SetEnabled(true);
  set_ButtonEnable();
  Set_PageItemInfo();
  scbHorizontal().SetValue(0);
  scbVertical().SetValue(0);
}

void cntPrintPreview::ClearPreview(const fw::String& name) {
  eoReport = nullptr;
  Page = nullptr;
  eoPreviewPicture = nullptr;
  SetSwitchCount(0);
  CurrentPage = 0;
  ShowIdleControls();
  ebFillReport = false;
  Buffer_Fill();
  esCurrentReportName = name;
  Report_RefreshNeeded = false;
  Report_IsBuilding = false;
  SetSwitchBusy(false);
  const std::weak_ptr<bool> alive = Alive();
  if (!ebIsClosing) OnReportFinish(*this);
  if (Gone(alive)) return;
  CursorWait_Stop();
}

// ---- refresh and cancel ---------------------------------------------------------------------------

void cntPrintPreview::Report_Refresh(bool force) {
  if (Report_IsBuilding) {
    // Asked for during a build: made once that build is shown. A refresh
    // in the turn that started the build (the host selects with build and
    // refreshes) is that build.
    if ((force || Report_RefreshNeeded) && !ebBuildJustStarted) ebBuildAfter = true;
    return;
  }
  if (!force && !Report_RefreshNeeded) return;
  ++RefreshCount;
  const lstPopup& list = lstReportChoice();
  if (list.ListCount() == 0) {
    getReport(fw::String());
  } else if (!esCurrentReportName.IsEmpty() && list.Data_PosOfKey(fw::Variant(esCurrentReportName)) >= 0) {
    getReport(esCurrentReportName);
  } else {
    const fw::Variant key = list.ListIndex() >= 0 ? list.Data_Key(-1) : fw::Variant();
    getReport(key.IsNull() ? fw::String() : key.StringValue());
  }
}

void cntPrintPreview::Report_Cancel() {
  pg::SetBuildCancelled(true);
  if (eoCancelToken) eoCancelToken->store(true);
  drawIntoPreview();
  btnCancelReportCreate().SetEnabled(false);
  btnCancelReportCreate().Refresh(false);
  if (!drawRefresh()) return;
  if (eoCreateThread) eoCreateThread->Terminate();
}

void cntPrintPreview::btnCancelReportCreate_Action(fw::PushButton&) { Report_Cancel(); }

void cntPrintPreview::btnCancelReportCreate_MouseEnter(fw::RectControl&) {
  fw::App().SetMouseCursor(fw::MouseCursor::StandardPointer);
}

void cntPrintPreview::btnCancelReportCreate_MouseExit(fw::RectControl&) {
  if (!btnCancelReportCreate().Enabled()) {
    fw::App().SetMouseCursor(fw::MouseCursor::StandardPointer);
  } else if (!pg::BuildCancelled()) {
    fw::App().SetMouseCursor(ebFillReport ? fw::MouseCursor::Wait : fw::MouseCursor::StandardPointer);
  }
}

// ---- closing ---------------------------------------------------------------------------------------

void cntPrintPreview::Event_Close() {
  ebIsClosing = true;
  if (eoCreateThread) {
    // Cancel and wait: the worker is out of the report before anything of
    // the container goes.
    pg::SetBuildCancelled(true);
    if (eoCancelToken) eoCancelToken->store(true);
    ReleaseThread();
    link_.reset();
  }
  // A result already on its way is dropped (closing); the cursor stops,
  // also when the close came while a result was being shown.
  ebReceived = false;
  eoReceived = nullptr;
  RefreshTimer(false);
  if (Report_IsBuilding || ebFillReport) {
    Report_IsBuilding = false;
    ebFillReport = false;
    SetSwitchBusy(false);
  }
  if (eiCounter_Wait > 0) {
    eiCounter_Wait = 1;
    CursorWait_Stop();
  }
  Page = nullptr;
  eoReport = nullptr;
  eoBuffer = nullptr;
  eoPreviewPicture = nullptr;
  eoComposed = nullptr;
  fw::ContainerControl::Event_Close();
}
