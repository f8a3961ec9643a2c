// The PDF export filter: the report engine walks a laid-out report through
// it (CQVRReport::ExportTo) and it writes the pages as a PDF document.
//
// Pages: a page is taken when PDF_OnlyCurrentPage is 0 or the number of
// pages offered so far; the first taken page creates the document at the
// engine's page size, each further one adds a page of that size. With
// PDF_UsePageNameAsFileName every page is taken and each run of pages with
// the same FileName (case ignored) becomes a file of that name inside the
// target folder; a run without a name is saved under the report's title, or
// "Dokument", with ".pdf" added. Names become one path component
// (SafePathComponent), so nothing is written outside the folder; two page
// names that become the same file name get " (2)" ... rather than sharing it.
//
// Elements: onData dispatches by kind to the Draw operations (vector shapes;
// groups and charts at 100 % element by element, scaled ones as a picture
// rendered at 288 dpi). Text: onText sets the line in one of the standard
// fonts, in Century Gothic, Arial Black or Arial Narrow with built-in
// metrics (PdfFontMetrics.h; font files embedded on request, each once per
// document), or else in Arial. The document stores a repeated picture once.
//
// Saving: onEndDoc saves the document (to the file given, or one chosen in
// the save dialog, which starts in the documents folder with the title and
// ".pdf" when no file was given). What was written and why a save failed
// are kept (SavedFiles, LastError); an export that takes no page fails too.
// The confirmation (ShowMessageAfterExport) shows only after every document
// was written, and only on the main thread.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "fw/FolderItem.h"
#include "reports/CQVRPrintElement.h"

class CQVRCheckbox;
class CQVRGroup;
class CQVRImage;
class CQVRLine;
class CQVROval;
class CQVRRectangle;
class CQVRTriangle;
class CQVRChart;
class CQVRPDF_File;
class infMessageReceiver;

class CQVRPDF_ExportFilter : public CQVRExport_Filter {
 public:
  CQVRPDF_ExportFilter();
  // The PDF file, or with PDF_UsePageNameAsFileName the target folder.
  explicit CQVRPDF_ExportFilter(const fw::Ref<fw::FolderItem>& target);
  ~CQVRPDF_ExportFilter() override;

  bool PDF_UsePageNameAsFileName = false;
  fw::String PDF_Creator;   // "" = the program's name and long version
  fw::String PDF_Producer;  // "" = the same
  fw::String PDF_Title;
  fw::String PDF_Subject;
  fw::String PDF_Keywords;
  std::int32_t PDF_OnlyCurrentPage = 0;
  bool PDF_LaunchFileAfterSaving = false;
  bool PDF_ShowSaveDialog = true;
  bool PDF_IncludeFontFile = false;
  bool PDF_Compress = false;

  // The drawing operations act only while set (a page is being written).
  bool eCanAdd = true;

  void onBeginDoc() override;
  bool onBeginPage(CQVRPage* page) override;
  void onData(fw::Object* data, double x, double y) override;
  void onText(CQVRPrintElement* element, const fw::String& text, double x, double y, CQVRFont* font,
              double angle) override;
  void onEndPage() override;
  void onEndDoc() override;

  // The files saved so far (POSIX paths) and the first failure (a save that
  // failed or was cancelled, or no page taken at all).
  const std::vector<fw::String>& SavedFiles() const { return saved_; }
  const fw::String& LastError() const { return error_; }
  // PDF pages added so far (over all files).
  int PagesAdded() const { return added_; }
  // The target: after a successful single save, the file actually written.
  fw::Ref<fw::FolderItem> Target() const { return target_; }

  // One of the standard names Times, Helvetica, Arial, Courier, Symbol,
  // Zapf Dingbats (case ignored).
  static bool checkFontIsIn14(const fw::String& fontName);
  // The installed font file of that name (user's fonts first, then the
  // system's); nil for "" or none.
  static fw::Ref<fw::FolderItem> getFontFile(const fw::String& fileName);

  virtual void DrawCheckbox(CQVRCheckbox& e, double x, double y);
  virtual void DrawGroup(CQVRGroup& e, double x, double y);
  virtual void DrawImage(CQVRImage& e, double x, double y);
  virtual void DrawLine(CQVRLine& e, double x, double y);
  virtual void DrawRectangle(CQVRRectangle& e, double x, double y);
  virtual void DrawOval(CQVROval& e, double x, double y);
  virtual void DrawChart(CQVRChart& e, double x, double y);
  virtual void DrawTriangle(CQVRTriangle& e, double x, double y);

 protected:
  // The open document (nil before the first taken page and after a save).
  CQVRPDF_File* Document() const { return pdf_.get(); }

 private:
  void AddPage();
  void createPDF(int width, int height);
  void savePDF();
  void setPDFInfo();
  fw::String getAuthorName() const;
  fw::String getCreator() const;
  fw::String getProducer() const;
  fw::String DocumentName();
  fw::Ref<fw::FolderItem> DialogSeed() const;
  void SetFontFileOnce(const char* fileName);

  fw::Ref<fw::FolderItem> target_;
  std::unique_ptr<CQVRPDF_File> pdf_;
  int offered_ = 0;
  int added_ = 0;
  bool named_ = false;  // a by-name document is being collected
  fw::String currentName_;
  std::vector<fw::String> saved_;
  fw::String error_;
  // By name: the file names used so far, with the page name each stands for.
  std::map<std::string, fw::String> names_;
  // Font programs embedded in the open document (family, style).
  std::set<std::string> embedded_;
  // Font files looked up in this export, by file name.
  std::map<std::string, fw::String> fontFiles_;
};
