#include "reports/CQVRPDF_ExportFilter.h"

#include "common/FileNames.h"
#include "fw/SpecialFolder.h"
#include "pdf/CQVRPDF_File.h"
#include "reports/ReportObjects.h"
#include "reports/modPrintingGlobals.h"
#include "runtime/infMessageReceiver.h"

namespace pg = modPrintingGlobals;

CQVRPDF_ExportFilter::CQVRPDF_ExportFilter() = default;
CQVRPDF_ExportFilter::CQVRPDF_ExportFilter(const fw::Ref<fw::FolderItem>& target) : target_(target) {}
CQVRPDF_ExportFilter::~CQVRPDF_ExportFilter() { MessageReceiver = nullptr; }

bool CQVRPDF_ExportFilter::onBeginPage(CQVRPage* page) {
  ++offered_;
  eCanAdd = false;
  if (!page) return false;
  if (PDF_UsePageNameAsFileName) {
    if (pdf_ && pageTaken_ && !(page->FileName.Exact(currentName_))) {
      if (!currentName_.IsEmpty() && target_) SaveCurrent(target_->Child(SafePathComponent(currentName_)));
      pdf_.reset();
      pageTaken_ = false;
    }
    currentName_ = page->FileName;
  } else if (PDF_OnlyCurrentPage != 0 && PDF_OnlyCurrentPage != offered_) {
    return false;
  }
  const int w = pg::PageWidth_Pixel(), h = pg::PageHeight_Pixel();
  if (!pdf_) {
    pdf_ = std::make_unique<CQVRPDF_File>(w, h);
    if (!PDF_Title.IsEmpty()) pdf_->PDF_Title(PDF_Title);
  } else if (pageTaken_) {
    pdf_->Page_Add(static_cast<float>(w), static_cast<float>(h));
  }
  pageTaken_ = true;
  ++added_;
  eCanAdd = true;
  if (MessageReceiver) MessageReceiver->Progress_Position(added_);
  return true;
}

void CQVRPDF_ExportFilter::onEndPage() { eCanAdd = false; }

void CQVRPDF_ExportFilter::onText(CQVRPrintElement* element, const fw::String& text, double x, double y,
                                  CQVRFont* font, double angle) {
  CQVRExport_Filter::onText(element, text, x, y, font, angle);
  if (!eCanAdd || !pdf_ || !font || text.IsEmpty()) return;
  CQVRFont own;
  own.Assign(font);
  pdf_->TextFont = own.FontName;
  pdf_->TextSize = static_cast<float>(own.FontSize);
  pdf_->Bold = own.Bold;
  pdf_->Italic = own.Italic;
  pdf_->Underline = own.Underline;
  pdf_->ForeColor = own.FontColor;
  pdf_->FillColor = own.FontColor;
  pdf_->drawString(text, static_cast<float>(x), static_cast<float>(y), angle);
}

void CQVRPDF_ExportFilter::SaveCurrent(const fw::Ref<fw::FolderItem>& file) {
  if (!pdf_ || !pageTaken_) return;
  fw::Ref<fw::FolderItem> seed = file;
  const bool dialog = PDF_ShowSaveDialog && !PDF_UsePageNameAsFileName;
  if (dialog && !seed) {
    fw::Ref<fw::FolderItem> docs = fw::SpecialFolder::Documents();
    if (!docs) docs = fw::SpecialFolder::UserHome();
    const fw::String name = SafePathComponent(PDF_Title.IsEmpty() ? fw::String("Report") : PDF_Title);
    seed = docs ? docs->Child((name.IsEmpty() ? fw::String("Report") : name) + ".pdf") : nullptr;
  }
  if (!seed) {
    error_ = "Keine Datei für das PDF angegeben.";
    return;
  }
  if (pdf_->Save(seed, PDF_Compress, PDF_LaunchFileAfterSaving, dialog)) {
    saved_.push_back(pdf_->SavePath());
  } else if (error_.IsEmpty()) {
    error_ = pdf_->LastErrorText().IsEmpty() ? "Das PDF wurde nicht gespeichert: " + seed->PosixPath()
                                             : pdf_->LastErrorText();
  }
}

void CQVRPDF_ExportFilter::onEndDoc() {
  eCanAdd = false;
  if (PDF_UsePageNameAsFileName) {
    if (pdf_ && pageTaken_ && target_) SaveCurrent(target_->Child(SafePathComponent(currentName_)));
  } else if (pdf_ && pageTaken_) {
    SaveCurrent(target_);
  }
  pdf_.reset();
  pageTaken_ = false;
}

void CQVRPDF_ExportFilter::onData(fw::Object* data, double x, double y) {
  if (!data) return;
  CQVRExport_Filter::onData(data, x, y);
  const fw::String kind = modPrintingGlobals::ElementTypeName(data);
  if (kind == "Checkbox")
    DrawCheckbox(*static_cast<CQVRCheckbox*>(data), x, y);
  else if (kind == "Group")
    DrawGroup(*static_cast<CQVRGroup*>(data), x, y);
  else if (kind == "Image")
    DrawImage(*static_cast<CQVRImage*>(data), x, y);
  else if (kind == "Line")
    DrawLine(*static_cast<CQVRLine*>(data), x, y);
  else if (kind == "Rectangle")
    DrawRectangle(*static_cast<CQVRRectangle*>(data), x, y);
  else if (kind == "Oval")
    DrawOval(*static_cast<CQVROval*>(data), x, y);
  else if (kind == "Chart")
    DrawChart(*static_cast<CQVRChart*>(data), x, y);
  else if (kind == "Triangle")
    DrawTriangle(*static_cast<CQVRTriangle*>(data), x, y);
}

void CQVRPDF_ExportFilter::DrawCheckbox(CQVRCheckbox& e, double x, double y) {
  if (!eCanAdd) return;
  if (e.BorderThickness_Pixel != 0) DrawRectangle(e, x, y);
  e.ExportValueTo(this);
}

void CQVRPDF_ExportFilter::DrawLine(CQVRLine& e, double /*x*/, double /*y*/) {
  if (!eCanAdd) return;
  if (e.LineStyle != 1) e.ExportDottedLineTo(this);
}
