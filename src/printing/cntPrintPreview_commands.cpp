// cntPrintPreview: the commands on the report shown: printing, PDF and
// layout-text saves, the tool buttons, the page area's context menu and the
// keys.
#include "common/FileNames.h"
#include "fw/BevelButton.h"
#include "fw/MenuItem.h"
#include "fw/SpecialFolder.h"
#include "fw/Text.h"
#include "printing/cntPrintPreview.h"
#include "reports/modPrintingGlobals.h"

// ---- printing --------------------------------------------------------------------------------

ReportOutput cntPrintPreview::Print_AllPages(bool showDialog) {
  if (!eoReport || eoReport->Page_Count() <= 0) return {};
  return eoReport->Print_AllPages(showDialog);
}

ReportOutput cntPrintPreview::Print_Page(std::int32_t page, bool showDialog) {
  if (!eoReport || eoReport->Page_Count() < page) return {};
  return eoReport->Print_Page(page, showDialog);
}

ReportOutput cntPrintPreview::Print_CurrentPage(bool showDialog) {
  if (!eoReport || eoReport->Page_Count() < CurrentPage) return {};
  return eoReport->Print_Page(CurrentPage, showDialog);
}

// ---- targets -----------------------------------------------------------------------------------

fw::Ref<fw::FolderItem> cntPrintPreview::PDF_File() const {
  if (efPDF_File) return efPDF_File;
  auto documents = fw::SpecialFolder::Documents();
  if (!documents) return nullptr;
  return documents->Child(fw::ReplaceAll(Report_Title(), " ", "_") + ".pdf");
}

void cntPrintPreview::SetPDF_File(const fw::Ref<fw::FolderItem>& file) { efPDF_File = file; }

fw::Ref<fw::FolderItem> cntPrintPreview::Text_File() const {
  if (efText_File) return efText_File;
  auto documents = fw::SpecialFolder::Documents();
  if (!documents) return nullptr;
  const fw::String name =
      fw::Replace(Report_Title(), ":", "_") + "." + modPrintingGlobals::ReportFileExtension();
  return documents->Child(SafeFileName(name));
}

void cntPrintPreview::SetText_File(const fw::Ref<fw::FolderItem>& file) { efText_File = file; }

// ---- PDF and text saves ---------------------------------------------------------------------------

ReportOutput cntPrintPreview::PDF_Save_AllPages() {
  if (!eoReport) return {};
  return eoReport->PDF_Save_AllPages(PDF_File(), PDF_Compress, PDF_LaunchFileAfterSaving, PDF_EmbededFont);
}

ReportOutput cntPrintPreview::PDF_Save_CurrentPage() {
  if (!eoReport || eoReport->Page_Count() < CurrentPage) return {};
  return eoReport->PDF_Save_Page(PDF_File(), PDF_Compress, PDF_LaunchFileAfterSaving, CurrentPage, PDF_EmbededFont);
}

ReportOutput cntPrintPreview::PDF_Save_Page(std::int32_t page) {
  if (!eoReport || page < 1 || page > eoReport->Page_Count()) return {};
  return eoReport->PDF_Save_Page(PDF_File(), PDF_Compress, PDF_LaunchFileAfterSaving, page, PDF_EmbededFont);
}

ReportOutput cntPrintPreview::PDF_Save_ByPageFileName() {
  if (!eoReport) return {};
  return eoReport->PDF_Save_ByPageFileName(PDF_File(), PDF_Compress, PDF_EmbededFont);
}

ReportOutput cntPrintPreview::SaveAsText_CurrentPage() {
  if (!eoReport) return {};
  return eoReport->saveAsText(Text_File(), CurrentPage, false);
}

ReportOutput cntPrintPreview::SaveAsText_All() {
  if (!eoReport) return {};
  return eoReport->saveAsText(Text_File(), 0, false);
}

// ---- tool buttons ------------------------------------------------------------------------------------

void cntPrintPreview::ButtonVisible_Print(bool visible) {
  ebBtnPrintVisible = visible;
  btnPrint().SetVisible(visible);
}

void cntPrintPreview::ButtonVisible_PrintCurrentPage(bool visible) {
  ebBtnPrintCurrentPageVisible = visible;
  btnPrintCurrentPage().SetVisible(visible);
}

void cntPrintPreview::ButtonVisible_Modify(bool visible) {
  ebBtnModifyVisible = visible;
  btnModify().SetVisible(visible);
}

void cntPrintPreview::btnPrint_Action(fw::BevelButton&) { Print_AllPages(true); }
void cntPrintPreview::btnPrintCurrentPage_Action(fw::BevelButton&) { Print_CurrentPage(false); }
void cntPrintPreview::btnModify_Action(fw::BevelButton&) { SaveAsText_All(); }

// ---- context menu --------------------------------------------------------------------------------------

bool cntPrintPreview::cnvPreview_ConstructContextualMenu(fw::RectControl&, fw::MenuItem&, int, int) { return false; }

bool cntPrintPreview::cnvPreview_ContextualMenuAction(fw::RectControl&, fw::MenuItem&) { return false; }

// ---- keys ---------------------------------------------------------------------------------------------------

bool cntPrintPreview::Event_KeyDown(const fw::String& key) { return Command_KeyDown(key); }

bool cntPrintPreview::Command_KeyDown(const fw::String& key) {
  if (!Active || key.IsEmpty()) return false;
  const std::uint32_t code = fw::Asc(key);
  const bool busy = PageSwitchBusy();
  switch (code) {
    case 1:
    case 28:
      if (!busy) GoTo_FirstPage();
      return true;
    case 4:
    case 29:
      if (!busy) GoTo_LastPage();
      return true;
    case 11:
    case 30:
      if (!busy) GoTo_PreviousPage(true);
      return true;
    case 12:
    case 31:
    case 32:
      if (!busy) GoTo_NextPage(true);
      return true;
    case 13:
      if (!busy) OnReportModify(*this);
      return true;
    case 27:
      Report_Cancel();
      return true;
    default:
      return false;
  }
}
