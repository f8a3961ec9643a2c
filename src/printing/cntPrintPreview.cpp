#include "printing/cntPrintPreview.h"

#include "fw/Application.h"
#include "fw/FormBuilder.h"
#include "fw/PopupMenu.h"
#include "reports/modPrintingGlobals.h"

cntPrintPreview::cntPrintPreview() : zoom_(fw::New<fw::PopupMenu>()) {
  for (const char* step : {"25 %", "50 %", "75 %", "100 %", "150 %", "200 %", "400 %"}) zoom_->AddRow(step);
  zoom_->SetListIndex(3);
}

fw::PopupMenu& cntPrintPreview::lstZoom() const { return *zoom_; }

void cntPrintPreview::Choice_Load() { OnChoiceLoad(*this); }

void cntPrintPreview::Report_Refresh(bool force) {
  if (!force && !Report_RefreshNeeded) return;
  Report_RefreshNeeded = false;
  ++RefreshCount;
  OnReportBuild(*this, ChosenKey);
}

CQVRThread::CQVRThread(const fw::Ref<CQVRReport>& report, CQVRMessageReceiver* receiver)
    : report_(report), receiver_(receiver) {
  thread_ = std::make_unique<fw::Thread>([this](fw::Thread& self) {
    if (!self.Cancelled() && report_) report_->Execute();
    Tell();
  });
  thread_->Priority = 10;
}

CQVRThread::~CQVRThread() {
  Terminate();
  Join();
}

void CQVRThread::Tell() {
  if (told_.exchange(true)) return;
  if (receiver_) receiver_->ReceiveMessage(report_);
}

void CQVRThread::Run() { thread_->Start(); }

void CQVRThread::Terminate() {
  if (thread_->Finished() || told_) return;
  thread_->Cancel();
  modPrintingGlobals::SetBuildCancelled(true);
  Tell();
}

void CQVRThread::Join() { thread_->Join(); }
bool CQVRThread::Running() const { return thread_->IsRunning(); }

cntPrintPreview::~cntPrintPreview() {
  *alive_ = false;
  if (thread_) {
    thread_->Terminate();
    thread_->Join();
  }
}

void cntPrintPreview::StartBuild(const fw::Ref<CQVRReport>& report) {
  if (thread_) {
    thread_->Terminate();
    thread_->Join();
  }
  modPrintingGlobals::SetBuildCancelled(false);
  pagesBuilt_ = 0;
  thread_ = std::make_unique<CQVRThread>(report, this);
  thread_->Run();
}

void cntPrintPreview::CancelBuild() {
  if (thread_) thread_->Terminate();
}

void cntPrintPreview::WaitForBuild() {
  if (thread_) thread_->Join();
}

fw::Ref<CQVRReport> cntPrintPreview::Report() const {
  std::lock_guard<std::mutex> g(lock_);
  return received_;
}

void cntPrintPreview::ReportCreate_addPage(std::int32_t pageCount) { pagesBuilt_ = pageCount; }

void cntPrintPreview::ReceiveMessage(const fw::Ref<CQVRReport>& report) {
  {
    std::lock_guard<std::mutex> g(lock_);
    received_ = report;
  }
  std::weak_ptr<bool> alive = alive_;
  fw::PostToMain([this, alive, report] {
    auto a = alive.lock();
    if (!a || !*a) return;
    ReportReady(*this, report);
  });
}


bool cntPrintPreview::SetDesignProperty(const fw::String& name, const fw::Variant& value) {
  if (name == "CurrentPage") CurrentPage = value.IntegerValue();
  else if (name == "Report_RefreshNeeded") Report_RefreshNeeded = value.BooleanValue();
  else if (name == "Active") Active = value.BooleanValue();
  else if (name == "showDebugInfo") showDebugInfo = value.BooleanValue();
  else if (name == "showSaveMenu") showSaveMenu = value.BooleanValue();
  else if (name == "PDF_LaunchFileAfterSaving") PDF_LaunchFileAfterSaving = value.BooleanValue();
  else if (name == "PDF_Compress") PDF_Compress = value.BooleanValue();
  else if (name == "PDF_EmbededFont") PDF_EmbededFont = value.BooleanValue();
  else if (name == "EraseBackground") EraseBackground = value.BooleanValue();
  else if (name == "UseFocusRing") UseFocusRing = value.BooleanValue();
  else return fw::ContainerControl::SetDesignProperty(name, value);
  return true;
}
