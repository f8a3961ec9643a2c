#include "reports/ReportObjects.h"

#include "fw/PrinterSetup.h"
#include "reports/LayoutWriter.h"
#include "reports/modPrintingGlobals.h"

namespace pg = modPrintingGlobals;

// ---- group -----------------------------------------------------------------

fw::Ref<fw::Object> CQVRGroup::Element(int k) const {
  if (k < 1 || k > Element_Count()) return nullptr;
  return members_[static_cast<std::size_t>(k - 1)];
}

fw::String CQVRGroup::Element_Type(int k) const { return pg::ElementTypeName(Element(k).get()); }

void CQVRGroup::AddRtf(const fw::Ref<CQVRRtf>& e) {
  if (!e) return;
  Height_Pixel = std::max(Height_Pixel, e->Top_Pixel + e->Height_Pixel());
  Width_Pixel = std::max(Width_Pixel, e->Left_Pixel + e->Text_WidthPixel());
  members_.push_back(e);
}

double CQVRGroup::Height_MM() const { return pg::PixelToMM(Height_Pixel); }
double CQVRGroup::Height_MM_Scaled() const { return pg::PixelToMM(Height_Pixel * Scale / 100); }

void CQVRGroup::DrawInto(fw::Group2D& into, bool forPreview) {
  for (const auto& m : members_) {
    if (auto e = m.As<CQVRPrintElement>()) {
      e->Refresh(forPreview);
      into.Append(e);
    } else if (auto g = m.As<CQVRGroup>()) {
      g->DrawInto(into, forPreview);
    }
  }
}

void CQVRGroup::ExportElementsTo(CQVRExport_Filter* filter) {
  if (!filter) return;
  pg::ResolutionScope at72(72);
  for (const auto& m : members_) {
    if (auto e = m.As<CQVRPrintElement>()) {
      if (e->VisibleByPrinting()) e->ExportTo(filter);
    } else if (auto g = m.As<CQVRGroup>()) {
      g->ExportElementsTo(filter);
    }
  }
}

// ---- page ------------------------------------------------------------------

fw::Ref<fw::Object> CQVRPage::Element(int j) const {
  if (j < 1 || j > Element_Count()) return nullptr;
  return elements_[static_cast<std::size_t>(j - 1)];
}

fw::Ref<fw::Group2D> CQVRPage::GetDrawPageObject(bool forPreview) {
  drawing_ = fw::New<fw::Group2D>();
  for (const auto& o : elements_) {
    if (auto e = o.As<CQVRPrintElement>()) {
      e->Refresh(forPreview);
      drawing_->Append(e);
    } else if (auto g = o.As<CQVRGroup>()) {
      g->DrawInto(*drawing_, forPreview);
    }
  }
  return drawing_;
}

void CQVRPage::ExportTo(CQVRExport_Filter* filter) {
  if (!filter) return;
  for (const auto& o : elements_) {
    if (auto e = o.As<CQVRPrintElement>()) {
      if (e->VisibleByPrinting()) e->ExportTo(filter);
    } else if (auto g = o.As<CQVRGroup>()) {
      g->ExportElementsTo(filter);
    }
  }
}

void CQVRPage::SetBrightNess(std::int32_t percent) {
  for (const auto& o : elements_)
    if (auto e = o.As<CQVRPrintElement>()) e->BrightNess = percent;
}

// ---- report ----------------------------------------------------------------

CQVRReport::CQVRReport() {
  Set_BorderWidth_MM(15, 15, 15, 15);
  Page_Setup(eiPageOrientation, eiPaperFormat);
}

std::shared_ptr<fw::PrinterSetup> CQVRReport::Printersetup_Get() {
  std::shared_ptr<fw::PrinterSetup> setup = pg::f_getRealPrinterSetup(PrinterSetup_Auto, eiPaperFormat);
  if (setup) setup->SetLandscape(eiPageOrientation == 1);
  return setup;
}

void CQVRReport::Set_BorderWidth_MM(double left, double right, double top, double bottom) {
  pg::SetBorderLeft_MM(left);
  pg::SetBorderRight_MM(right);
  pg::SetBorderTop_MM(top);
  pg::SetBorderBottom_MM(bottom);
}

void CQVRReport::Page_Setup(std::int32_t orientation, std::int32_t paperFormat) {
  eiPageOrientation = orientation;
  eiPaperFormat = paperFormat;
  int w = 595, h = 842;
  if (paperFormat == 5) {
    w = 420;
    h = 595;
  } else if (paperFormat == 10) {
    w = 612;
    h = 792;
  }
  if (orientation == 1) std::swap(w, h);
  pg::SetPageWidth_Pixel(w);
  pg::SetPageHeight_Pixel(h);
}

fw::Ref<CQVRPage> CQVRReport::Page_Get(std::int32_t n) const {
  if (n < 1 || n > Page_Count()) return nullptr;
  return pages_[static_cast<std::size_t>(n - 1)];
}

fw::Ref<CQVRPage> CQVRReport::Page_Add() {
  auto p = fw::New<CQVRPage>();
  pages_.push_back(p);
  return p;
}

void CQVRReport::SetBrightNess(std::int32_t percent) {
  brightness_ = percent;
  for (const auto& p : pages_) p->SetBrightNess(percent);
}

namespace {
bool HoldsRealPicture(const fw::Ref<fw::Object>& o) {
  if (auto i = o.As<CQVRImage>()) return i->IsRealPicture();
  if (auto g = o.As<CQVRGroup>())
    for (int k = 1; k <= g->Element_Count(); ++k)
      if (HoldsRealPicture(g->Element(k))) return true;
  return false;
}
}  // namespace

bool CQVRReport::Report_HasRealPicture() const {
  for (const auto& p : pages_)
    for (int j = 1; j <= p->Element_Count(); ++j)
      if (HoldsRealPicture(p->Element(j))) return true;
  return false;
}

bool CQVRReport::saveAsText(const fw::Ref<fw::FolderItem>& file, std::int32_t page, bool allValues,
                            fw::String* error) {
  if (!file) return false;
  return SaveReportAsText(file, this, page, allValues, error);
}

// ---- charts ----------------------------------------------------------------

double CQVRChart_Points_Axis::Offset_MM() const { return pg::PixelToMM(Offset); }

fw::Ref<CQVRFont> CQVRChart::BuildCaptionFont() {
  auto f = fw::New<CQVRFont>();
  f->FontName = "Arial";
  f->FontSize = 7;
  f->FontColor = fw::Color::RGB(128, 128, 128);
  return f;
}

CQVRChart::CQVRChart()
    : Caption_Font(BuildCaptionFont()), AxisX_Title_Font(fw::New<CQVRFont>()), AxisY_Title_Font(fw::New<CQVRFont>()) {}

CQVRChart::CQVRChart(double left, double top, double width, double height) : CQVRChart() {
  Left_Pixel = left;
  Top_Pixel = top;
  Width_Pixel = width;
  Height_Pixel = height;
}

CQVRChart::CQVRChart(const fw::String& titleX, const fw::Ref<CQVRFont>& fontX, const fw::String& titleY,
                     const fw::Ref<CQVRFont>& fontY)
    : Caption_Font(BuildCaptionFont()), AxisX_Title_Font(fontX), AxisY_Title_Font(fontY) {
  AxisX_Title = titleX;
  AxisY_Title = titleY;
}

double CQVRChart::Left_MM() const { return pg::PixelToMM(Left_Pixel); }
double CQVRChart::Top_MM() const { return pg::PixelToMM(Top_Pixel); }
double CQVRChart::Width_MM() const { return pg::PixelToMM(Width_Pixel); }
double CQVRChart::Height_MM() const { return pg::PixelToMM(Height_Pixel); }

fw::Ref<CQVRChart_Points_Axis> CQVRChart::AxisX_Points(int i) const {
  if (i < 0 || i >= AxisX_Points_Count()) return nullptr;
  return AxisX_List[static_cast<std::size_t>(i)];
}
fw::Ref<CQVRChart_Points_Axis> CQVRChart::AxisY_Points(int i) const {
  if (i < 0 || i >= AxisY_Points_Count()) return nullptr;
  return AxisY_List[static_cast<std::size_t>(i)];
}

fw::Ref<CQVRChart_Points_Bars> CQVRChart_Bars::ChartBars(int i) const {
  if (i < 0 || i >= ChartBars_Count()) return nullptr;
  return Bars[static_cast<std::size_t>(i)];
}

void CQVRChart_Bars::SetBarColors() {
  for (const auto& b : Bars)
    if (b && b->BarColor == fw::Color::RGB(254, 254, 254)) b->BarColor = pg::RandomColor();
}

double CQVRChart_Lines::ChartLine_Thickness(int i) const {
  if (i < 0 || i >= ChartLine_Count()) return 0;
  return LinesData[static_cast<std::size_t>(i)].thickness;
}
fw::Color CQVRChart_Lines::ChartLine_Color(int i) const {
  if (i < 0 || i >= ChartLine_Count()) return fw::Color::RGB(0, 0, 0);
  return LinesData[static_cast<std::size_t>(i)].color;
}
const std::map<int, fw::Ref<fw::Object>>* CQVRChart_Lines::ChartLine(int i) const {
  if (i < 0 || i >= ChartLine_Count()) return nullptr;
  return &LinesData[static_cast<std::size_t>(i)].points;
}
int CQVRChart_Lines::AddLine(double thickness, fw::Color color, bool showPoints) {
  LinesData.push_back({thickness, color, showPoints, {}});
  return ChartLine_Count();
}
void CQVRChart_Lines::AddLinePoint(int line, const fw::Ref<fw::Object>& point) {
  if (line < 1 || line > ChartLine_Count()) return;
  auto& pts = LinesData[static_cast<std::size_t>(line - 1)].points;
  pts[static_cast<int>(pts.size())] = point;
}
