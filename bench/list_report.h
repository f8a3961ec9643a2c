// The list report of the report benchmarks, built from the layout of
// list_report_layout.h: header (with the firm's logo when the layout has
// one, loaded afresh for every page as a picture hook does), column
// headings and footer on every page, one row group per record until the
// last page is full, then "Seite n" on each page. As its own preview it
// notes when its first page opened.
#pragma once

#include <chrono>
#include <cstdint>

#include "fw/FolderItem.h"
#include "fw/Picture.h"
#include "fw/Text.h"
#include "reports/CQVRReport_Form.h"
#include "reports/modPrintingGlobals.h"

namespace bench {

class ListReport : public CQVRReport_FormKDF_CodeExtension, public CQVRReportHost {
 public:
  using Clock = std::chrono::steady_clock;

  // `ownPreview` false: the report has no preview (as the central view
  // makes it for the print preview).
  ListReport(const fw::Ref<fw::FolderItem>& file, int pages, bool ownPreview = true)
      : CQVRReport_FormKDF_CodeExtension(file, ownPreview ? static_cast<CQVRReportHost*>(this) : nullptr),
        pages_(pages) {}

  Clock::time_point started, firstPage, built;
  int record = 0;
  int currentPage = 0;

  void ReportCreate_addPage(std::int32_t n) override {
    if (n == 1) firstPage = Clock::now();
  }

 protected:
  fw::String OnGetValue(const fw::String& text) override {
    if (fw::InStr(text, "[") == 0) return text;
    fw::String t = text;
    t = fw::ReplaceAll(t, "[pos]", fw::Str(record));
    t = fw::ReplaceAll(t, "[name]", "Artikel " + fw::Str(record) + " aus dem Lager");
    t = fw::ReplaceAll(t, "[menge]", fw::Str(record % 17 + 1));
    t = fw::ReplaceAll(t, "[preis]", fw::Str(record % 97) + ",50");
    t = fw::ReplaceAll(t, "[datum]", "17.12.2026");
    t = fw::ReplaceAll(t, "[seite]", fw::Str(currentPage));
    return t;
  }

  fw::Ref<fw::Picture> OnGetPicture(const fw::String& key, double&, double&, double&) override {
    if (key != "logo") return nullptr;
    auto p = fw::New<fw::Picture>(300, 100, 32);
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 300; ++x) p->SetPixel(x, y, fw::Color::RGB(x * 255 / 300, 40 + y, (x ^ y) & 255));
    return p;
  }

  void Build() override {
    namespace pg = modPrintingGlobals;
    started = Clock::now();
    CQVRReport_FormKDF_CodeExtension::Build();
    double top = 0, left = 0, height = 0, footerTop = 0, rowTop = 0, rowHeight = 0;
    bool firstRow = true;
    auto newPage = [&] {
      Page_AddNew();
      ++currentPage;
      TemplateGroup_ToPage(Page_Last(), 1, "Header_", top, left, height);
      TemplateGroup_ToPage(Page_Last(), 1, "RowHeader_", top, left, height);
      TemplateGroup_ToPage(Page_Last(), 1, "Footer_", footerTop, left, height);
      firstRow = true;
    };
    newPage();
    for (;;) {
      if (Cancelled()) break;
      ++record;
      fw::Ref<CQVRGroup> row = TemplateGroup_Load(1, "Row_");
      double at = firstRow ? row->Top_Pixel() : rowTop + rowHeight;
      if (at + pg::MMToPixel(row->Height_MM()) > footerTop) {
        if (Page_Count() == pages_) break;
        newPage();
        at = row->Top_Pixel();
      }
      row->SetTop_Pixel(at);
      Page_Last()->Element_Add(row);
      rowTop = at;
      rowHeight = pg::MMToPixel(row->Height_MM());
      firstRow = false;
    }
    for (int p = 1; p <= Page_Count(); ++p) {
      currentPage = p;
      TemplateGroup_ToPage(Page_Get(p), 1, "PageInfo_", top, left, height);
    }
  }

 private:
  int pages_;
};

}  // namespace bench
