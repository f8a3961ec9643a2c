// The design surface's layout: opening, new, saving, closing with the save
// question, the modified flag, pages and the settings.
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "common/AmountTexts.h"
#include "common/FileDialogs.h"
#include "controls/lstPopup.h"
#include "designer/CBuilder_Property.h"
#include "designer/CQVRElements_Builder.h"
#include "designer/ReportLoader.h"
#include "designer/cntBuilder.h"
#include "designer/dlgBuilder_ElementOrder_Edit.h"
#include "designer/dlgBuilder_Settings_Report.h"
#include "fw/Application.h"
#include "fw/Canvas.h"
#include "fw/Date.h"
#include "fw/Encoding.h"
#include "fw/Text.h"
#include "reports/LayoutFile.h"
#include "reports/LayoutWriter.h"
#include "reports/ReportFileTypes.h"
#include "reports/ReportObjects.h"
#include "reports/modPrintingGlobals.h"
#include "runtime/MessageBox.h"

namespace {

// The wait cursor while a layout is read, ended on every way out.
class WaitCursor {
 public:
  // The initializer reads the old cursor before the body sets the new one; the other way round the
  // destructor would bring back the wait cursor.
  WaitCursor() : before_(fw::App().Cursor()) { fw::App().SetMouseCursor(fw::MouseCursor::Wait); }
  ~WaitCursor() { fw::App().SetMouseCursor(before_); }
  // A copy would put the old cursor back a second time, at the end of its own life.
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;

 private:
  fw::MouseCursor before_;
};

}  // namespace

// The open layout is dealt with before a file is even chosen, and an answer of 0 there stops the
// load with nothing changed. True is returned only once the new layout is in report_.
bool cntBuilder::LoadFile(const fw::String& path) {
  if (Report_Close(true) == 0) return false;
  fw::Ref<fw::FolderItem> file;
  if (!path.IsEmpty()) {
    file = fw::GetFolderItem(path);
  } else {
    // Closing does not reset file_, so the dialog is still handed the path of the layout opened
    // before.
    file = OpenFileDialog(file_ ? file_->NativePath() : fw::String(), ReportFileTypesFilter(), "Formular öffnen",
                          nullptr, Window());
  }
  new_report_ = false;
  std::error_code ec;
  // With the error code passed, exists gives false on a failure instead of throwing, so an
  // unreachable path ends here like a missing file.
  if (!file || !std::filesystem::exists(std::filesystem::path(file->PosixPath()), ec)) return false;

  fw::String text;
  fw::Ref<CQVRReport> report;
  {
    WaitCursor wait;
    ReportEngineLog("Lade Report '" + file->NativePath() + "'");
    ReportEngineLog("DPI '" + IntToText(modPrintingGlobals::Resolution_DPI()) + "'");
    // Only a regular file within the layout limit is read: a folder, device
    // or pipe is no layout (a pipe would block the read), and nothing past
    // the limit is read.
    fw::Bytes bytes;
    // The result is the error text; an empty one means that bytes holds the content.
    const fw::String readError = kdf::ReadLayoutFile(*file, bytes);
    if (!readError.IsEmpty()) {
      ReportEngineLog("Report '" + file->NativePath() + "' kann nicht gelesen werden: " + readError);
      ShowErrorBox("Die Datei kann nicht gelesen werden.", file->NativePath() + ": " + readError, Window());
      return false;
    }
    text = fw::Encodings::WindowsANSI.Decode(bytes);

    {
      // The elements are built at the measuring resolution.
      modPrintingGlobals::ResolutionScope building(288);
      ReportEngineLog("DPI '288'");
      report = LoadReportForDesigner(file, true);
    }
    const std::int32_t zoom = lstZoom().Data_Key(-1).IntegerValue();
    // A key of 0 or less is no usable zoom, and the resolution is left alone.
    if (zoom > 0) modPrintingGlobals::SetResolution_DPI(zoom);
    ReportEngineLog("DPI '" + IntToText(modPrintingGlobals::Resolution_DPI()) + "'");
    if (!report) {
      // Not a layout: the surface stays as it was after the close.
      ReportEngineLog("Report '" + file->NativePath() + "' ist keine Formulardatei");
      ShowErrorBox("Die Datei ist keine Formulardatei.", file->NativePath(), Window());
      return false;
    }
  }
  // Text and layout were held in locals until here, so none of the failures above can leave half
  // of a new layout in the members. Report_Changed comes after they are all set.
  Report_Text = text;
  report_ = report;
  modified_ = false;
  file_ = file;
  loadPages();
  Refresh_Preview(true);
  Report_Changed(*this);
  return true;
}

// Returns 0 when the caller must stop, otherwise a positive answer. A positive answer other than 1
// closes without saving. With closeReport false only the question and the saving take place, and
// the layout stays open.
std::int32_t cntBuilder::Report_Close(bool closeReport) {
  std::int32_t answer = 1;
  if (file_ || new_report_) answer = Report_Save(true);
  if (answer > 0 && closeReport) {
    clearReportField();
    buffer_ = nullptr;
    report_ = nullptr;
    selection_.clear();
    Report_Changed(*this);
    Refresh_Preview(false);
  }
  return answer;
}

// 1 means saved or nothing to save; 0 means that a dialog was cancelled or the writing failed.
// With ask false it goes straight to writing.
std::int32_t cntBuilder::Report_Save(bool ask) {
  if (!report_ || !modified_) return 1;
  if (ask) {
    const int answer = AskYesNoCancel("Formular speichern", "Das Formular wurde verändert.",
                                      "Wollen Sie diese Änderungen speichern?", nullptr);
    // Only 1 leads to writing. Other answers go back unchanged, so that Report_Close can tell a
    // refusal to save from a cancel.
    if (answer != 1) return answer;
  }
  if (!file_) {
    fw::String title = report_->Title;
    fw::Ref<fw::FolderItem> chosen = SaveFileDialog(nullptr, title + modPrintingGlobals::kReportFileTypeExtension,
                                                    ReportFileTypesFilter(), "Formular speichern", "kdf", Window());
    // A cancelled file dialog counts as 0, which keeps Report_Close from dropping the unsaved
    // layout.
    if (!chosen) return 0;
    file_ = chosen;
  }
  // The new time must be set before writing to get into the file, so the old one is kept for
  // putting back if that fails.
  fw::Ref<fw::Date> before = report_->Mod_Timestamp;
  report_->Mod_Timestamp = fw::New<fw::Date>();
  fw::String error;
  if (!SaveReportAsText(file_, report_.get(), 0, true, &error)) {
    // The old file stays as it was; the layout keeps its changes.
    report_->Mod_Timestamp = before;
    ReportEngineLog("Formular '" + file_->NativePath() + "' nicht gespeichert: " + error);
    ShowErrorBox("Das Formular konnte nicht gespeichert werden.", error, Window());
    return 0;
  }
  modified_ = false;
  new_report_ = false;
  const fw::String path = file_->NativePath();
  // A file saved several times is listed once until TakeSavedFiles collects it.
  if (std::find(saved_files_.begin(), saved_files_.end(), path) == saved_files_.end()) saved_files_.push_back(path);
  Report_Changed(*this);
  return 1;
}

// The swap hands over the list and empties it in one step, so each saved path is reported to one
// caller only.
std::vector<fw::String> cntBuilder::TakeSavedFiles() {
  std::vector<fw::String> saved;
  saved.swap(saved_files_);
  return saved;
}

// The layout is prepared in a local with one page and becomes report_ only if the settings dialog
// returns 1. Otherwise the surface stays empty, as the earlier layout is closed by then.
void cntBuilder::Report_New() {
  if (Report_Close(true) == 0) return;
  fw::Ref<CQVRReport> report = fw::New<CQVRReport>();
  report->Page_AddNew();
  report->Designer_App = DesignerAppName();
  report->Designer_Version = DesignerVersion();
  if (dlgBuilder_Settings_Report::Run(report, unit_) != 1) {
    report_ = nullptr;
    clearReportField();
    cnvPreview().Invalidate();
    cnvProperty().Invalidate();
    return;
  }
  report_ = report;
  // A new layout counts as changed from the start, so even an untouched one brings up the save
  // question.
  modified_ = true;
  file_ = nullptr;
  Report_Text = "";
  loadPages();
  Refresh_Preview(true);
  // As file_ is null, this flag alone makes Report_Close call Report_Save.
  new_report_ = true;
  Report_Changed(*this);
}

// The dialog works on report_ itself. On 1 the pages are gone through to bring panel and texts in
// line with the new settings.
void cntBuilder::ReportSettings_Edit() {
  if (!report_) return;
  if (dlgBuilder_Settings_Report::Run(report_, unit_) != 1) return;
  fw::Ref<fw::Object> selected = lstElements().Data_Key(-1).ObjectValue();
  for (int i = 0; i < lstPages().Data_Count(); ++i) {
    fw::Ref<CQVRPage> page = report_->Page_Get(lstPages().Data_Key(i).IntegerValue());
    if (!page) continue;
    // When the page itself is the chosen list entry, its panel is loaded again to show the changed
    // values.
    if (page.get() == selected.get()) Property_Load_Page(fw::Variant(page));
    // Texts are measured again for the new paper and margins.
    modPrintingGlobals::ResolutionScope building(288);
    for (int k = 1; k <= page->Element_Count(); ++k)
      if (auto t = page->Element(k).As<CQVRText_Builder>()) t->Refresh(true);
  }
  Report_Modified();
  Refresh_Preview(true);
}

// The answer starts at 1, which adds an empty page, so a layout without pages skips the question.
// 0 cancels and 2 copies the shown page.
void cntBuilder::Report_PageAdd() {
  if (!report_) return;
  int answer = 1;
  if (report_->Page_Count() >= 1) {
    answer = MessageBox("Seite hinzufügen", 32, "",
                        "Soll der Inhalt der aktuellen Seite mit allen Elementen als Vorlage für die neue Seite "
                        "übernommen werden?",
                        "Nein", "Ja", true, nullptr);
  }
  if (answer == 0) return;
  if (answer == 2) {
    // "Ja": the page shown is the new page's template.
    Element_Paste_Page(lstElements().Data_Key(0).ObjectValue().As<CQVRPage>());
    return;
  }
  report_->Page_AddNew();
  ReportEngineLog("add Page 'pg" + IntToText(report_->Page_Count()) + "'");
  // The list must be rebuilt first, as the new page has no entry to select before that.
  loadPages();
  lstPages().Sel_Last();
  Report_Modified();
}

void cntBuilder::Report_PageDelete(std::int32_t page) {
  if (!report_) return;
  // Marks and selection are dropped before the page goes, so selection_ does not keep references
  // to elements of a deleted page.
  DeSelectLastElements();
  selection_.clear();
  if (page >= 1 && page <= report_->Page_Count()) report_->Page_Delete(page);
  Report_Modified();
  loadPages();
}

namespace {

// The designer elements' selection mark; false for an object of another
// kind.
bool SetElementMark(fw::Object* o, bool selected) { return SetBuilderSelected(o, selected); }

// The element chosen in the element list prints without its selection
// marks: unmarked for the print's time, marked again whatever the print
// gave.
class UnmarkedWhilePrinting {
 public:
  explicit UnmarkedWhilePrinting(const fw::Variant& subject) : element_(subject.ObjectValue()) {
    // An object that takes no mark, such as the page entry, is forgotten here, so the destructor
    // does not try to mark it.
    if (element_ && !SetElementMark(element_.get(), false)) element_ = nullptr;
  }
  ~UnmarkedWhilePrinting() {
    if (element_) SetElementMark(element_.get(), true);
  }
  UnmarkedWhilePrinting(const UnmarkedWhilePrinting&) = delete;
  UnmarkedWhilePrinting& operator=(const UnmarkedWhilePrinting&) = delete;

 private:
  fw::Ref<fw::Object> element_;
};

}  // namespace

void cntBuilder::Report_Print() {
  if (!report_) return;
  // It must be a named variable: a temporary would end with this statement and set the mark again
  // before the printing.
  UnmarkedWhilePrinting unmarked(lstElements().Data_Key(-1));
  report_->Print_AllPages(true);
}

void cntBuilder::Report_PrintCurPage() {
  if (!report_) return;
  UnmarkedWhilePrinting unmarked(lstElements().Data_Key(-1));
  report_->Print_Page(lstPages().Data_Key(-1).IntegerValue(), false);
}

void cntBuilder::ElementOrder_Edit() {
  if (!report_) return;
  const std::int32_t page = lstPages().Data_Key(-1).IntegerValue();
  const fw::Ref<CQVRPrintElement> start = selection_.empty() ? nullptr : selection_.back();
  if (dlgBuilder_ElementOrder_Edit::Run(report_, page, start) != 1) return;
  // loadElements fills the list anew, so the selection is stored before it and restored after it.
  Sel_Store();
  loadElements(page);
  Sel_Restore();
  Report_Modified();
}

// Report_Changed is raised only on the step from unchanged to changed, not for each edit.
void cntBuilder::Report_Modified() {
  if (modified_) return;
  modified_ = true;
  Report_Changed(*this);
}

fw::String cntBuilder::Report_FilePath() const { return file_ ? file_->NativePath() : fw::String(); }

// This also drops the modified flag, so it must run after the save question. The layout itself is
// left to the caller.
void cntBuilder::clearReportField() {
  ClearPopup(&lstPages());
  ClearPopup(&lstElements());
  if (current_panel_ && current_panel_->Visible()) current_panel_->SetVisible(false);
  property_object_ = fw::Variant();
  modified_ = false;
}

// Takes the highest number in use plus one, not the count, so a gap cannot lead to a name in use:
// with Text1, text3 and Logo, the kind Text gives Text4. Case is ignored in the comparison.
// Without a match the result is Text1. A null page means the current one.
fw::String cntBuilder::CreateUniqueName(const fw::String& kind, const fw::Ref<CQVRPage>& given) const {
  fw::Ref<CQVRPage> page = given ? given : Page_Current();
  std::vector<std::int32_t> numbers;
  const int n = fw::Len(kind);
  if (page) {
    for (int i = 1; i <= page->Element_Count(); ++i) {
      fw::Ref<CQVRPrintElement> e = page->Element(i).As<CQVRPrintElement>();
      if (!e) continue;
      if (!fw::Lowercase(fw::Left(e->Name, n)).Exact(fw::Lowercase(kind))) continue;
      numbers.push_back(TextToInt(fw::Mid(e->Name, n + 1)));
    }
  }
  if (numbers.empty()) return kind + "1";
  return kind + IntToText(*std::max_element(numbers.begin(), numbers.end()) + 1);
}
