#include "designer/ReportLoader.h"

#include "reports/ReportObjects.h"

fw::Ref<CQVRReport> LoadReportForDesigner(const fw::Ref<fw::FolderItem>& file, bool forDesigner) {
  if (!file) return nullptr;
  fw::Ref<CQVRReport> report = fw::New<CQVRReport>(nullptr);
  LoadReportFileIntoReport(file, report, forDesigner);
  return report;
}

void LoadReportFileIntoReport(const fw::Ref<fw::FolderItem>& file, fw::Ref<CQVRReport>& report, bool) {
  if (!file || !report) return;
  if (!KdfFileCheck(file)) report = nullptr;
}

bool KdfFileCheck(const fw::Ref<fw::FolderItem>&) { return false; }

void LoadReportDefinition(CSettings*, const fw::Ref<CQVRReport>&, bool) {}
void LoadReportPage(CSettings*, const fw::Ref<CQVRReport>&, const fw::String&) {}
void LoadReportElement(CSettings*, const fw::Ref<CQVRReport>&, const fw::String&, const fw::String&) {}
void CountElementName(const fw::String&) {}
fw::Ref<fw::FolderItem> ReportLoaderPictureFolder() { return nullptr; }

fw::String DesignerAppName() { return "QVReportDesigner"; }
fw::String DesignerVersion() { return "2010.2.5"; }

bool StringsEqual(const fw::String& a, const fw::String& b, std::int32_t mode) { return fw::StrComp(a, b, mode) == 0; }
