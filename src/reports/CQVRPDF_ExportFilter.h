// The PDF export filter: every page the filter takes becomes a PDF page;
// the texts of the page's elements are written on it (onText), and the
// element kinds are dispatched to their drawing operations (onData), which
// the report PDF export fills in: a dotted line is asked for its dots, a
// check box draws its frame and then hands over its two check lines.
//
// Pages: with PDF_UsePageNameAsFileName every page is taken and each run of
// pages with the same FileName becomes a PDF of that name in the folder
// given; otherwise a page is taken when PDF_OnlyCurrentPage is 0 or the
// number of pages offered so far. onEndDoc saves the PDF (to the file given,
// or to one chosen in a save dialog with PDF_ShowSaveDialog). What was
// written and why a save failed are kept (SavedFiles, LastError).
#pragma once

#include <memory>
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

  std::int32_t PDF_OnlyCurrentPage = 0;
  bool PDF_UsePageNameAsFileName = false;
  bool PDF_ShowSaveDialog = true;
  bool PDF_LaunchFileAfterSaving = false;
  bool PDF_Compress = false;
  bool PDF_IncludeFontFile = false;
  fw::String PDF_Title;

  // The drawing operations act only while set (a page is being written).
  bool eCanAdd = true;

  void onData(fw::Object* data, double x, double y) override;
  void onText(CQVRPrintElement* element, const fw::String& text, double x, double y, CQVRFont* font,
              double angle) override;
  bool onBeginPage(CQVRPage* page) override;
  void onEndPage() override;
  void onEndDoc() override;

  // The files saved so far (POSIX paths) and the last save's failure.
  const std::vector<fw::String>& SavedFiles() const { return saved_; }
  const fw::String& LastError() const { return error_; }
  // PDF pages added so far (over all files).
  int PagesAdded() const { return added_; }

  virtual void DrawCheckbox(CQVRCheckbox& e, double x, double y);
  virtual void DrawGroup(CQVRGroup& /*e*/, double /*x*/, double /*y*/) {}
  virtual void DrawImage(CQVRImage& /*e*/, double /*x*/, double /*y*/) {}
  virtual void DrawLine(CQVRLine& e, double x, double y);
  virtual void DrawRectangle(CQVRRectangle& /*e*/, double /*x*/, double /*y*/) {}
  virtual void DrawOval(CQVROval& /*e*/, double /*x*/, double /*y*/) {}
  virtual void DrawChart(CQVRChart& /*e*/, double /*x*/, double /*y*/) {}
  virtual void DrawTriangle(CQVRTriangle& /*e*/, double /*x*/, double /*y*/) {}

 private:
  void SaveCurrent(const fw::Ref<fw::FolderItem>& file);

  fw::Ref<fw::FolderItem> target_;
  std::unique_ptr<CQVRPDF_File> pdf_;
  bool pageTaken_ = false;  // the current PDF holds a page already
  int offered_ = 0;
  int added_ = 0;
  fw::String currentName_;
  std::vector<fw::String> saved_;
  fw::String error_;
};
