// The report engine's object classes: the print elements (their own
// headers), the group, the page, the report with its build sequence,
// printing and export. The charts have their own headers (CQVRChart*.h),
// included here for the pages and groups that hold them.
//
// Coordinates are pixels of 1/72 inch from the top left corner of the
// page's printable area; adding the left and top margins gives the paper
// position that export filters receive. A build runs on one thread (the
// preview's worker) at its own measuring resolution; builds, exports and
// prints hold the engine lock for their whole run. The engine's operations
// report their own failures to the program's log as "Fehler in ..." lines
// and show nothing; the printing and saving operations also tell their
// caller (ReportOutput).
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "fw/Date.h"
#include "fw/Object.h"
#include "fw/Ref.h"
#include "fw/String.h"
#include "fw/Variant.h"
#include "reports/CQVRChart_Bars.h"
#include "reports/CQVRChart_Lines.h"
#include "reports/CQVRImage.h"
#include "reports/CQVRLine.h"
#include "reports/CQVRPrintElement.h"
#include "reports/CQVRRectangle.h"
#include "reports/CQVRRtf.h"
#include "reports/CQVRText.h"

namespace fw {
class FolderItem;
class PrinterSetup;
}  // namespace fw
class infMessageReceiver;
class CQVRReport;
namespace modPrintingGlobals {
class PageScope;
}

// The engine lock: a build, an export and a print of any report hold it for
// their whole run, so two of them never overlap (they share the page size,
// the margins and the measuring caches). Recursive: an export inside a PDF
// save takes it again.
std::recursive_mutex& ReportEngineLock();

// Told of every page a running build opens (the print preview; called on
// the build thread).
class CQVRReportHost {
 public:
  virtual ~CQVRReportHost() = default;
  virtual void ReportCreate_addPage(std::int32_t pageCount) = 0;
};

// Told when a build run has ended, with the report it built (none when the
// run had no report). Called on the build thread: keep the report and hand
// it to the main thread, touch no window there.
class CQVRMessageReceiver {
 public:
  virtual ~CQVRMessageReceiver() = default;
  virtual void ReceiveMessage(const fw::Ref<CQVRReport>& report) = 0;
};

// What a print, a PDF save or a layout save did: whether it succeeded, why
// not, and the files it wrote (POSIX paths, in the order written).
// `cancelled` tells a print the user cancelled in the print dialog (not ok,
// and nothing to report) from one that failed.
// What a print says where there is no printer and no print dialog.
extern const char* const kNoPrinterText;

struct ReportOutput {
  bool ok = false;
  bool cancelled = false;
  fw::String error;
  std::vector<fw::String> files;
};

// Reports a failure line "Fehler in <what>" to the program's log (never to
// the user).
void ReportEngineLog(const fw::String& line);

// A positioned, nestable group of members: print elements, charts, groups.
// Members are placed in the page's printable area: Element_Add reads a
// member's Left_Pixel/Top_Pixel as its offset in the group and moves it to
// the group's position plus that offset; moving the group moves them all.
// The extents (Width_MM, Height_MM) are the members' right and bottom edges
// from the group's corner as they were added; they only grow.
class CQVRGroup : public fw::Object {
 public:
  CQVRGroup();
  CQVRGroup(double left_mm, double top_mm);
  ~CQVRGroup() override;

  double Scale = 100;  // percent; the drawing's scale
  fw::Variant Tag;

  // Adds a member by its kind (any other object, and nil, add nothing).
  void Element_Add(const fw::Ref<fw::Object>& member);
  // Stores a member as it stands: no placement, no extents (a layout loader
  // that already holds page positions).
  void AddElement(const fw::Ref<fw::Object>& member);
  int Element_Count() const { return static_cast<int>(members_.size()); }
  // Member k counted from 1; nil (or "") outside.
  fw::Ref<fw::Object> Element(int k) const;
  fw::String Element_Type(int k) const;
  // The first print element of that name (case ignored) at any depth, in
  // the order of adding; nil for "".
  fw::Ref<CQVRPrintElement> Element_Find(const fw::String& name) const;

  double Left_Pixel() const { return edLeft_Pixel; }
  void SetLeft_Pixel(double v);
  double Top_Pixel() const { return edTop_Pixel; }
  void SetTop_Pixel(double v);
  double Left_MM() const;
  void SetLeft_MM(double v);
  double Top_MM() const;
  void SetTop_MM(double v);
  // The position from the paper's edge (margins included).
  double PaperLeft() const { return edLeft; }
  double PaperTop() const { return edTop; }

  double Height_MM() const;
  double Width_MM() const;
  double Height_MM_Scaled() const;
  double Width_MM_Scaled() const;

  // The group's drawing for the preview or for printing (rotated texts
  // first, then the members in order); a new drawing each time.
  fw::Ref<fw::Group2D> GetDrawGroupObject(bool forPreview);
  // One onData with the group at its paper position.
  void ExportTo(CQVRExport_Filter* filter);
  // Each member to the filter at 72 dpi; the export state and the
  // resolution are restored on every way out, then the preview drawing.
  void ExportElementsTo(CQVRExport_Filter* filter);
  void SetBrightNess(std::int32_t percent);
  bool HasRealPicture() const;

 protected:
  double edSummaryHeight = 0;
  double edSummaryWidth = 0;

 private:
  void AddPlaced(const fw::Ref<fw::Object>& member, const fw::String& kind);
  void AddGroup(const fw::Ref<CQVRGroup>& nested);
  void Translate_Property_To_PropertyPX();
  void MoveMembers(double dx, double dy);
  void Group_ScaleAll(bool forPreview);

  double edLeft_Pixel = 0, edTop_Pixel = 0;
  double edLeft = 0, edTop = 0;
  bool ebPropertyTranslated = false;
  bool ebExporting = false;
  CQVRExport_Filter* eoCurFilter = nullptr;
  fw::Ref<fw::Group2D> eoGroup;
  std::vector<fw::Ref<fw::Object>> members_;
};

// A report page: its members in the order of adding (numbered from 1).
class CQVRPage : public fw::Object {
 public:
  fw::Variant Tag;
  fw::String FileName;
  fw::String VisibleAsString = "1";
  bool Locked = false;

  bool Visible() const;
  void SetVisible(bool v);

  // Adds an element, group or line/bar chart (others ignored); a text is
  // measured once, the page's brightness is handed on.
  void Element_Add(const fw::Ref<fw::Object>& element);
  // Stores any object as it stands (no kind test, no measuring): a layout
  // loader's raw store, which the writer takes as it is.
  void AddElement(const fw::Ref<fw::Object>& element) {
    if (element) elements_.push_back(element);
  }
  int Element_Count() const { return static_cast<int>(elements_.size()); }
  fw::Ref<fw::Object> Element(int j) const;
  fw::String Element_Type(int j) const;
  fw::Ref<CQVRPrintElement> Element_Find(const fw::String& name) const;
  // Pages offer no hit test of their own: always nil.
  fw::Ref<CQVRPrintElement> Element_Find_Pos(double x, double y) const;
  // Removes every occurrence; true whenever an element was given.
  bool Element_Delete(const fw::Ref<fw::Object>& element);
  bool Element_DeleteByName(const fw::String& name);
  // Places each element at most once, in the order of the names (a name
  // takes the first element of that name not yet placed); the elements not
  // named follow in their old order; members of groups stay in their groups.
  void Elements_Reorder(const fw::String& names, const fw::String& separator);
  // The same by identity: each element of `order` that lies on the page takes
  // the next place, once; the page's other elements follow in their old
  // order; objects not on the page are passed over. No element is lost or
  // doubled, whatever the names.
  void Elements_Reorder(const std::vector<fw::Ref<fw::Object>>& order);
  // The page's drawing (rotated texts first).
  fw::Ref<fw::Group2D> GetDrawPageObject(bool forPreview);
  void ExportTo(CQVRExport_Filter* filter);
  void SetBrightNess(std::int32_t percent);
  std::int32_t BrightNess() const { return eiBrightNess; }
  bool HasRealPicture() const;

 private:
  std::vector<fw::Ref<fw::Object>> elements_;
  fw::Ref<fw::Group2D> drawing_;
  std::int32_t eiBrightNess = 100;
};

// The report: its header values, numbered pages, paper and margins, the
// build sequence, printing and export.
class CQVRReport : public fw::Object {
 public:
  // A report without preview; A4 portrait, 15 mm margins.
  CQVRReport();
  explicit CQVRReport(CQVRReportHost* preview);
  ~CQVRReport() override;

  std::int32_t eiPaperFormat = 4;      // 4 A4, 5 A5, 10 Letter
  std::int32_t eiPageOrientation = 2;  // 1 landscape, any other portrait
  bool PrinterSetup_Auto = true;

  fw::String Name, Title, Topic, Description, Hint, Author, Copyright, Edition;
  fw::String Datasource = "none";
  std::int32_t Dataselection = 0;
  fw::Ref<fw::Date> Expirydate, Mod_Timestamp;
  fw::String Designer_Version, Designer_App, Appversion;
  // The report's password text, kept opaque: never shown or logged.
  fw::String PWD;
  std::int32_t MeasuringUnit = 1;
  bool PictureInFolder = true;
  fw::String PictureFolder_Extension = "Bilder";
  infMessageReceiver* MessageReceiver = nullptr;

  // ---- pages ---------------------------------------------------------------
  std::int32_t Page_Count() const { return static_cast<std::int32_t>(pages_.size()); }
  // The page being built; nil after the build.
  fw::Ref<CQVRPage> Page_Last() const { return page_last_; }
  void Page_AddNew();
  // Page_AddNew, giving the new page.
  fw::Ref<CQVRPage> Page_Add();
  fw::Ref<CQVRPage> Page_Get(std::int32_t n) const;
  // -1 deletes the last page.
  void Page_Delete(std::int32_t n);
  void Page_Setup(std::int32_t orientation, std::int32_t paperFormat);
  std::int32_t Get_PaperFormat() const { return eiPaperFormat; }
  std::int32_t Get_PageOrientation() const { return eiPageOrientation; }
  // The report's own paper size and margins in pixels (what its build,
  // prints and exports run with).
  std::int32_t PageWidth_Pixel() const { return page_width_; }
  std::int32_t PageHeight_Pixel() const { return page_height_; }
  double BorderLeft_Pixel() const { return border_[0]; }
  double BorderRight_Pixel() const { return border_[1]; }
  double BorderTop_Pixel() const { return border_[2]; }
  double BorderBottom_Pixel() const { return border_[3]; }
  // Margins in the order left, right, top, bottom.
  void Set_BorderWidth_MM(double left, double right, double top, double bottom);
  void Set_BorderWidth_Pixel(double left, double right, double top, double bottom);
  void Set_BorderWidth_Inch(double left, double right, double top, double bottom);
  fw::Ref<CQVRPrintElement> Element_Find(const fw::String& name) const;
  fw::Ref<CQVRPrintElement> Element_Find_Pos(double x, double y, std::int32_t page) const;
  std::int32_t BrightNess() const { return eiBrightNess; }
  void SetBrightNess(std::int32_t percent);
  bool Page_HasRealPicture(std::int32_t n) const;
  bool Report_HasRealPicture() const;

  // ---- build ---------------------------------------------------------------
  // Runs the build: progress start, Build, EndCreate. A failing build keeps
  // its pages; BuildFailed then tells, BuildFailure says why.
  void Execute();
  bool BuildFailed() const { return build_failed_; }
  fw::String BuildFailure() const { return build_failure_; }
  // The build's own cancel token (the preview gives each build a fresh
  // one and sets it to cancel that build only). Cancelled() reads it; a
  // report without one reads the program's BuildCancelled.
  void SetCancelToken(std::shared_ptr<std::atomic<bool>> token) { cancel_token_ = std::move(token); }
  const std::shared_ptr<std::atomic<bool>>& CancelToken() const { return cancel_token_; }
  // The preview told of each new page (nil: none); the preview may hand
  // its build a guarded stand-in for itself.
  CQVRReportHost* Preview() const { return eoPrintpreview; }
  void SetPreview(CQVRReportHost* preview) { eoPrintpreview = preview; }

  // ---- printing ------------------------------------------------------------
  // The setup the report prints with (rewritten for A4/A5 while
  // PrinterSetup_Auto), its orientation set; nil after a failure.
  std::shared_ptr<fw::PrinterSetup> Printersetup_Get();
  // Without a printer the print dialog is shown all the same (it offers
  // printing to a file); where none can be shown the result says that no
  // printer is set up (kNoPrinterText), not cancelled.
  ReportOutput Print_AllPages(bool showDialog);
  ReportOutput Print_Page(std::int32_t page, bool showDialog);

  // ---- export --------------------------------------------------------------
  // Walks document, pages and elements through the filter; false when the
  // walk ended early by an exception (nothing passed on).
  bool ExportTo(CQVRExport_Filter* filter);
  ReportOutput PDF_Save_Page(const fw::Ref<fw::FolderItem>& file, bool compress, bool launch, std::int32_t page,
                             bool includeFonts);
  ReportOutput PDF_Save_AllPages(const fw::Ref<fw::FolderItem>& file, bool compress, bool launch,
                                 bool includeFonts);
  ReportOutput PDF_Save_ByPageFileName(const fw::Ref<fw::FolderItem>& folder, bool compress, bool includeFonts);
  // Saves the report as a layout file (see LayoutWriter.h).
  ReportOutput saveAsText(const fw::Ref<fw::FolderItem>& file, std::int32_t page, bool complete);

 protected:
  virtual void Build() {}
  virtual bool Print_Check() { return true; }
  bool Cancelled() const;
  void EndCreate();

 private:
  ReportOutput PdfSave(const char* what, const fw::Ref<fw::FolderItem>& file, bool compress, bool launch,
                       std::int32_t onlyPage, bool byName, bool includeFonts, std::int32_t maximum);
  ReportOutput Print(const char* what, std::int32_t first, std::int32_t last, bool wholeRange, bool showDialog);

  // This thread's page size and margins set to the report's for a run.
  std::unique_ptr<modPrintingGlobals::PageScope> PageContext() const;

  std::vector<fw::Ref<CQVRPage>> pages_;
  fw::Ref<CQVRPage> page_last_;
  std::int32_t page_width_ = 595, page_height_ = 842;
  double border_[4] = {0, 0, 0, 0};  // left, right, top, bottom
  std::int32_t eiLastPage = 0;
  std::int32_t eiBrightNess = 100;
  CQVRReportHost* eoPrintpreview = nullptr;
  bool build_failed_ = false;
  fw::String build_failure_;
  std::shared_ptr<std::atomic<bool>> cancel_token_;
};
