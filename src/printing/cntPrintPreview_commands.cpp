// cntPrintPreview: the commands on the report shown: printing, PDF and
// layout-text saves, the tool buttons, the page area's context menu and the
// keys.
//
// Every print and save acts on the report held, never while a build runs
// (the report held before it is not printed or saved then either), and
// returns what the report did; nothing done is "not ok" without an error
// text. The commands the user gives here (tool buttons, context menu) show a
// failure in the error box; a print dialog the user cancelled is no failure.
//
// Default targets: "<title, blanks as _>.pdf" and "<title, first ':' as
// _>.kdf" (through SafeFileName) in the Documents folder, the home folder
// when there is none; the title is made one path component first, so the
// file always lies in that folder. The PDFs by page name go into the set
// PDF_File, else into that folder.
#include "common/FileNames.h"
#include "fw/BevelButton.h"
#include "fw/FolderItem.h"
#include "fw/MenuItem.h"
#include "fw/SpecialFolder.h"
#include "fw/Text.h"
#include "printing/cntPrintPreview.h"
#include "reports/modPrintingGlobals.h"
#include "runtime/MessageBox.h"

namespace {

// The zoom captions of the context menu's "Ansicht", as the zoom list has them.
const char* const kZoomCaptions[] = {"ganze Seite", "Seitenbreite", "50 %", "75 %", "100 %"};

// The folder default targets lie in.
fw::Ref<fw::FolderItem> DefaultFolder() {
  fw::Ref<fw::FolderItem> documents = fw::SpecialFolder::Documents();
  if (documents && documents->Exists() && documents->Directory()) return documents;
  return fw::SpecialFolder::UserHome();
}

fw::Ref<fw::MenuItem> Item(const fw::String& caption) { return fw::New<fw::MenuItem>(caption); }

}  // namespace

// ---- printing --------------------------------------------------------------------------------

ReportOutput cntPrintPreview::Print_AllPages(bool showDialog) {
  if (ebFillReport || Report_IsBuilding || !eoReport || eoReport->Page_Count() <= 0) return {};
  return eoReport->Print_AllPages(showDialog);
}

ReportOutput cntPrintPreview::Print_Page(std::int32_t page, bool showDialog) {
  if (ebFillReport || Report_IsBuilding || !eoReport || eoReport->Page_Count() < page) return {};
  return eoReport->Print_Page(page, showDialog);
}

ReportOutput cntPrintPreview::Print_CurrentPage(bool showDialog) {
  // No page shown (a report without pages): nothing to print.
  if (CurrentPage < 1) return {};
  return Print_Page(CurrentPage, showDialog);
}

// ---- targets -----------------------------------------------------------------------------------

fw::Ref<fw::FolderItem> cntPrintPreview::PDF_File() const {
  if (efPDF_File) return efPDF_File;
  fw::Ref<fw::FolderItem> folder = DefaultFolder();
  if (!folder) return nullptr;
  return folder->Child(SafePathComponent(fw::ReplaceAll(Report_Title(), " ", "_")) + ".pdf");
}

void cntPrintPreview::SetPDF_File(const fw::Ref<fw::FolderItem>& file) { efPDF_File = file; }

fw::Ref<fw::FolderItem> cntPrintPreview::Text_File() const {
  if (efText_File) return efText_File;
  fw::Ref<fw::FolderItem> folder = DefaultFolder();
  if (!folder) return nullptr;
  const fw::String stem = SafePathComponent(SafeFileName(fw::Replace(Report_Title(), ":", "_")));
  return folder->Child(stem + "." + modPrintingGlobals::ReportFileExtension());
}

void cntPrintPreview::SetText_File(const fw::Ref<fw::FolderItem>& file) { efText_File = file; }

// ---- PDF and text saves ---------------------------------------------------------------------------

ReportOutput cntPrintPreview::PDF_Save_AllPages() {
  if (ebFillReport || Report_IsBuilding || !eoReport) return {};
  return eoReport->PDF_Save_AllPages(PDF_File(), PDF_Compress, PDF_LaunchFileAfterSaving, PDF_EmbededFont);
}

ReportOutput cntPrintPreview::PDF_Save_CurrentPage() {
  // Page 0 would save every page: without a page shown there is nothing.
  if (CurrentPage < 1) return {};
  return PDF_Save_Page(CurrentPage);
}

ReportOutput cntPrintPreview::PDF_Save_Page(std::int32_t page) {
  if (ebFillReport || Report_IsBuilding || !eoReport || page < 1 || page > eoReport->Page_Count()) return {};
  return eoReport->PDF_Save_Page(PDF_File(), PDF_Compress, PDF_LaunchFileAfterSaving, page, PDF_EmbededFont);
}

ReportOutput cntPrintPreview::PDF_Save_ByPageFileName() {
  if (ebFillReport || Report_IsBuilding || !eoReport) return {};
  // The default PDF_File names a file; the documents by page name go beside it.
  fw::Ref<fw::FolderItem> folder = efPDF_File ? efPDF_File : DefaultFolder();
  return eoReport->PDF_Save_ByPageFileName(folder, PDF_Compress, PDF_EmbededFont);
}

ReportOutput cntPrintPreview::SaveAsText_CurrentPage() {
  // Page 0 would write every page: without a page shown there is nothing.
  if (ebFillReport || Report_IsBuilding || !eoReport || CurrentPage < 1) return {};
  return eoReport->saveAsText(Text_File(), CurrentPage, false);
}

ReportOutput cntPrintPreview::SaveAsText_All() {
  if (ebFillReport || Report_IsBuilding || !eoReport) return {};
  return eoReport->saveAsText(Text_File(), 0, false);
}

void cntPrintPreview::ShowCommandFailure(const ReportOutput& out) {
  if (out.ok || out.cancelled || out.error.IsEmpty()) return;
  ShowErrorBox(out.error, "", Window());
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

void cntPrintPreview::btnPrint_Action(fw::BevelButton&) { ShowCommandFailure(Print_AllPages(true)); }
void cntPrintPreview::btnPrintCurrentPage_Action(fw::BevelButton&) { ShowCommandFailure(Print_CurrentPage(false)); }
// "Anpassen" on the tool bar writes the layout text; the menu entry of that
// name asks the host instead.
void cntPrintPreview::btnModify_Action(fw::BevelButton&) { ShowCommandFailure(SaveAsText_All()); }

// ---- context menu --------------------------------------------------------------------------------------

bool cntPrintPreview::cnvPreview_ConstructContextualMenu(fw::RectControl&, fw::MenuItem& base, int, int) {
  if (!eoReport || ebFillReport || Report_IsBuilding || ebPageChange) return false;
  auto add = [&base](const fw::String& caption, bool enabled = true) {
    auto item = Item(caption);
    base.Append(item);
    if (!enabled) item->SetEnabled(false);
  };
  add("Aktuelle Seite drucken");
  add("Alle Seiten drucken...");
  add("-");
  if (showSaveMenu) {
    add("Aktuelle Seite speichern");
    add("Dokument speichern...");
    add("-");
  }
  add("Anpassen");
  add("Aktualisieren");
  auto zoom = Item("Ansicht");
  for (const char* caption : kZoomCaptions) zoom->Append(Item(caption));
  base.Append(zoom);
  add("-");
  const std::int32_t pages = eoReport->Page_Count();
  add("Erste Seite", CurrentPage > 1);
  add("Vorherige Seite", CurrentPage > 1);
  add("Nächste Seite", CurrentPage < pages);
  add("Letzte Seite", CurrentPage < pages);
  return false;
}

bool cntPrintPreview::cnvPreview_ContextualMenuAction(fw::RectControl&, fw::MenuItem& hitItem) {
  const fw::String caption = hitItem.Text();
  for (const char* zoom : kZoomCaptions) {
    if (fw::StrComp(caption, zoom, 0) == 0) {
      Zoom_Preview(zoom, true);
      return false;
    }
  }
  auto is = [&caption](const char* text) { return fw::StrComp(caption, text, 0) == 0; };
  if (is("Aktuelle Seite drucken")) ShowCommandFailure(Print_CurrentPage(false));
  else if (is("Alle Seiten drucken...")) ShowCommandFailure(Print_AllPages(true));
  else if (is("Aktuelle Seite speichern")) ShowCommandFailure(PDF_Save_CurrentPage());
  else if (is("Dokument speichern...")) ShowCommandFailure(PDF_Save_AllPages());
  else if (is("Anpassen")) Report_Modify();
  else if (is("Aktualisieren")) Report_Refresh(true);
  else if (is("Erste Seite")) GoTo_FirstPage();
  else if (is("Vorherige Seite")) GoTo_PreviousPage(true);
  else if (is("Nächste Seite")) GoTo_NextPage(true);
  else if (is("Letzte Seite")) GoTo_LastPage();
  return false;
}

// ---- keys ---------------------------------------------------------------------------------------------------

bool cntPrintPreview::Event_KeyDown(const fw::String& key) { return Command_KeyDown(key); }

bool cntPrintPreview::Command_KeyDown(const fw::String& key) {
  if (!Active || key.IsEmpty()) return false;
  const std::uint32_t code = fw::Asc(key);
  // The page keys and Return wait while the page switcher does (a build or
  // a page change); they are taken all the same.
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
      if (!busy) Report_Modify();
      return true;
    case 27:
      Report_Cancel();
      return true;
    default:
      return false;
  }
}
