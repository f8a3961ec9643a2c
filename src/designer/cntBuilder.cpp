#include "designer/cntBuilder.h"

#include <cmath>
#include <filesystem>
#include <system_error>

#include "common/FileDialogs.h"
#include "common/AmountTexts.h"
#include "controls/CNamedValues.h"
#include "controls/lstPopup.h"
#include "designer/ReportLoader.h"
#include "fw/Canvas.h"
#include "fw/CheckBox.h"
#include "fw/Date.h"
#include "fw/Encoding.h"
#include "fw/FormBuilder.h"
#include "fw/Graphics.h"
#include "fw/Text.h"
#include "fw/TextInputStream.h"
#include "reports/LayoutWriter.h"
#include "reports/ReportFileTypes.h"
#include "reports/ReportObjects.h"
#include "reports/modPrintingGlobals.h"
#include "runtime/MessageBox.h"

namespace {

const fw::ControlSpec kControls[] = {
    {"cnvPreview", -1, "Canvas", nullptr, 0, 0, 0, 520, 489, "LTRB", -1, nullptr, {{"AcceptFocus", true}}},
    {"lstPages", -1, "lstPopup", nullptr, 0, 528, 4, 208, 20, "TR", 0, "", {}},
    {"lstElements", -1, "lstPopup", nullptr, 0, 528, 30, 208, 20, "TR", 1, "", {}},
    {"cnvProperty_Embed", -1, "Canvas", nullptr, 0, 528, 56, 208, 433, "TRB", -1, nullptr, {}},
    {"lstMeasuring", -1, "lstPopup", nullptr, 0, 4, 493, 110, 20, "LB", 2, "", {}},
    {"lstRaster", -1, "lstPopup", nullptr, 0, 120, 493, 90, 20, "LB", 3, "", {}},
    {"chkShowRaster", -1, "CheckBox", nullptr, 0, 216, 493, 130, 20, "LB", 4, "Raster anzeigen", {{"Value", true}}},
    {"lstZoom", -1, "lstPopup", nullptr, 0, 352, 493, 90, 20, "LB", 5, "", {}},
};

const fw::HandlerSpec kHandlers[] = {
    FW_ON(lstMeasuring, OnKeyChanged, &cntBuilder::lstMeasuring_OnKeyChanged),
    FW_ON(lstRaster, OnKeyChanged, &cntBuilder::lstRaster_OnKeyChanged),
    FW_ON(lstZoom, OnKeyChanged, &cntBuilder::lstZoom_OnKeyChanged),
    FW_ON(chkShowRaster, Action, &cntBuilder::chkShowRaster_Action),
    FW_ON(cnvPreview, MouseDown, &cntBuilder::cnvPreview_MouseDown),
    FW_ON(cnvPreview, Paint, &cntBuilder::cnvPreview_Paint),
};

// Zoom entries: caption and drawing resolution (the popup's key).
struct ZoomEntry {
  const char* caption;
  int dpi;
};
constexpr ZoomEntry kZoom[] = {{"75%", 72}, {"100%", 108}, {"125%", 144}, {"150%", 180}, {"175%", 204}, {"200%", 240}};

// Raster steps per unit (rows: key 1 to 3).
constexpr double kRasterMM[3] = {1, 5, 10};
constexpr double kRasterPx[3] = {5, 10, 20};
constexpr double kRasterInch[3] = {0.1, 0.2, 0.5};

fw::String StepCaption(double value, const char* suffix) { return DoubleToText(value) + suffix; }

}  // namespace

cntBuilder::cntBuilder() {
  SetDesignSize(740, 515);
  fw::BuildForm(*this, kControls, kHandlers);
}

cntBuilder::~cntBuilder() = default;

lstPopup& cntBuilder::lstElements() const { return Get<lstPopup>("lstElements"); }
lstPopup& cntBuilder::lstPages() const { return Get<lstPopup>("lstPages"); }
lstPopup& cntBuilder::lstMeasuring() const { return Get<lstPopup>("lstMeasuring"); }
lstPopup& cntBuilder::lstRaster() const { return Get<lstPopup>("lstRaster"); }
lstPopup& cntBuilder::lstZoom() const { return Get<lstPopup>("lstZoom"); }
fw::CheckBox& cntBuilder::chkShowRaster() const { return Get<fw::CheckBox>("chkShowRaster"); }
fw::Canvas& cntBuilder::cnvPreview() const { return Get<fw::Canvas>("cnvPreview"); }
fw::Canvas& cntBuilder::cnvProperty_Embed() const { return Get<fw::Canvas>("cnvProperty_Embed"); }

// ---- opening and closing ---------------------------------------------------------

void cntBuilder::Init() {
  // The lists are filled quietly; the first selections then go through
  // their change handling.
  lstMeasuring().SetDoChangeEvent(false);
  lstMeasuring().Data_Clear(false);
  lstMeasuring().Data_Add("Millimeter", 1);
  lstMeasuring().Data_Add("Pixel", 2);
  lstMeasuring().Data_Add("Inch", 3);
  lstMeasuring().SetListIndex(-1);
  lstMeasuring().SetDoChangeEvent(true);
  lstMeasuring().Sel_First();
  lstRaster().Sel_Key(2, 0);
  lstZoom().SetDoChangeEvent(false);
  lstZoom().Data_Clear(false);
  for (const ZoomEntry& z : kZoom) lstZoom().Data_Add(z.caption, z.dpi);
  lstZoom().SetListIndex(-1);
  lstZoom().SetDoChangeEvent(true);
  lstZoom().Sel_Key(108, 1);
  SetRaster_Visible(true);
}

void cntBuilder::Event_Open() {
  Init();
  fw::ContainerControl::Event_Open();  // raises Open
  fw::Ref<CNamedValues> prefs = Preferences_Load(*this);
  if (prefs) SetDesigner_Preferences(prefs);
}

void cntBuilder::Event_Close() {
  Preferences_Save(*this, Designer_Preferences());
  fw::ContainerControl::Event_Close();
}

// ---- layout file -----------------------------------------------------------------

bool cntBuilder::LoadFile(const fw::String& path) {
  if (Report_Close(true) == 0) return false;
  fw::Ref<fw::FolderItem> file;
  if (!path.IsEmpty()) {
    file = fw::GetFolderItem(path);
  } else {
    file = OpenFileDialog(file_ ? file_->NativePath() : fw::String(), ReportFileTypesFilter(), "Formular öffnen",
                          nullptr, Window());
  }
  new_report_ = false;
  // Only a regular file is read: a folder, device or pipe is no layout (a
  // pipe would block the read).
  std::error_code ec;
  if (!file || !std::filesystem::is_regular_file(std::filesystem::path(file->PosixPath()), ec)) return false;

  ReportEngineLog("Lade Report '" + file->NativePath() + "'");
  fw::Ref<fw::TextInputStream> in = file->OpenAsTextFile();
  if (!in) {
    ReportEngineLog("Report '" + file->NativePath() + "' kann nicht gelesen werden");
    return false;
  }
  in->SetEncoding(fw::Encodings::WindowsANSI);
  Report_Text = in->ReadAll();
  in->Close();

  const std::int32_t dpi = modPrintingGlobals::Resolution_DPI();
  modPrintingGlobals::SetResolution_DPI(288);
  report_ = LoadReportForDesigner(file, true);
  modPrintingGlobals::SetResolution_DPI(dpi);

  modified_ = false;
  file_ = file;
  Pages_Load();
  Refresh_Preview(true);
  Report_Changed(*this);
  return true;
}

std::int32_t cntBuilder::Report_Close(bool closeReport) {
  std::int32_t answer = 1;
  if (file_ || new_report_) answer = Report_Save(true);
  if (answer > 0 && closeReport) {
    Empty();
    report_ = nullptr;
    Report_Changed(*this);
    Refresh_Preview(false);
  }
  return answer;
}

std::int32_t cntBuilder::Report_Save(bool ask) {
  if (!report_ || !modified_) return 1;
  if (ask) {
    const int answer = AskYesNoCancel("Formular speichern", "Das Formular wurde verändert.",
                                      "Wollen Sie diese Änderungen speichern?", nullptr);
    if (answer != 1) return answer;
  }
  if (!file_) {
    fw::String title = report_->Title;
    fw::Ref<fw::FolderItem> chosen =
        SaveFileDialog(nullptr, title + modPrintingGlobals::kReportFileTypeExtension, ReportFileTypesFilter(),
                       "Formular speichern", "kdf", Window());
    if (!chosen) return 0;
    file_ = chosen;
  }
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
  Report_Changed(*this);
  return 1;
}

void cntBuilder::Report_New() {
  if (Report_Close(true) == 0) return;
  fw::Ref<CQVRReport> report = fw::New<CQVRReport>();
  report->Page_AddNew();
  report->Designer_App = DesignerAppName();
  report->Designer_Version = DesignerVersion();
  // The settings dialog comes with the element editing; until then a new
  // layout is taken with its defaults.
  report_ = report;
  modified_ = true;
  file_ = nullptr;
  Report_Text = "";
  Pages_Load();
  Refresh_Preview(true);
  new_report_ = true;
  Report_Changed(*this);
}

void cntBuilder::ReportSettings_Edit() {
  // The settings dialog comes with the element editing.
}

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
  // A copy of the shown page's elements comes with the element editing;
  // both answers add an empty page until then.
  report_->Page_AddNew();
  ReportEngineLog("add Page 'pg" + IntToText(report_->Page_Count()) + "'");
  Pages_Load();
  lstPages().Sel_Last();
  Report_Modified();
}

void cntBuilder::Report_Print() {
  if (!report_) return;
  report_->Print_AllPages(true);
}

void cntBuilder::Report_PrintCurPage() {
  if (!report_) return;
  const std::int32_t page = lstPages().Data_Key(-1).IntegerValue();
  report_->Print_Page(page > 0 ? page : 1, false);
}

void cntBuilder::ElementOrder_Edit() {
  // The element-order dialog comes with the element editing.
}

void cntBuilder::Report_Modified() {
  if (modified_) return;
  modified_ = true;
  Report_Changed(*this);
}

fw::String cntBuilder::Report_FilePath() const { return file_ ? file_->NativePath() : fw::String(); }

void cntBuilder::Pages_Load() {
  lstPages().Data_Clear(false);
  lstElements().Data_Clear(false);
  if (!report_) return;
  for (std::int32_t n = 1; n <= report_->Page_Count(); ++n) lstPages().Data_Add("Seite " + IntToText(n), n);
  lstPages().Sel_First();
  fw::Ref<CQVRPage> page = report_->Page_Get(1);
  if (page) {
    lstElements().Data_Add("Seite", fw::Variant(page));
    lstElements().Sel_First();
  }
}

void cntBuilder::Empty() {
  lstPages().Data_Clear(false);
  lstElements().Data_Clear(false);
  property_object_ = fw::Variant();
  modified_ = false;
}

// ---- commands ------------------------------------------------------------------------

bool cntBuilder::onCommand(std::int32_t command) {
  if (!report_) return false;
  if (!preview_active_ && !lstElements().HasFocus()) return false;
  switch (command) {
    case 405: {
      fw::Ref<fw::Object> key = lstElements().Data_Key(-1).ObjectValue();
      if (key && dynamic_cast<CQVRPage*>(key.get()) != nullptr) {
        const fw::String pageText = lstPages().Data_Caption(-1);
        if (AskYesNo("Seite löschen", "Wollen Sie wirklich die " + pageText + " " + "mit allen Elementen löschen?",
                     "", nullptr)) {
          report_->Page_Delete(lstPages().Data_Key(-1).IntegerValue());
          Report_Modified();
          Pages_Load();
        }
      }
      // Elements are selected through the element editing; with none
      // selected there is nothing else to delete.
      return true;
    }
    case 5001:
    case 5002:
    case 5003:
    case 5004:
      // Without a selection the keys scroll the page view.
      return true;
    default:
      return false;
  }
}

bool cntBuilder::Event_KeyDown(const fw::String& key) {
  if (!key.IsEmpty()) {
    switch (fw::Asc(key)) {
      case 28: return onCommand(5002);
      case 29: return onCommand(5003);
      case 30: return onCommand(5004);
      case 31: return onCommand(5001);
      case 127: return onCommand(405);
      default: break;
    }
  }
  return fw::ContainerControl::Event_KeyDown(key);
}

// ---- view --------------------------------------------------------------------------------

void cntBuilder::SetPreview_Hint(const fw::String& text) {
  preview_hint_ = text;
  Refresh_Preview(false);
}

void cntBuilder::Zoom_Set(std::int32_t index) {
  if (index < 0 || index > 5) index = 0;
  lstZoom().SetSel_Index(index);
}

void cntBuilder::MeasuringUnit_Set(std::int32_t unit) { lstMeasuring().Sel_Key(unit, 0); }

void cntBuilder::SetMeasuringUnit(std::int32_t unit) {
  unit_ = unit;
  MeasuringUnit_Changed(*this, unit);
  // The raster list keeps its key across a unit change, quietly: the step
  // of the same row in the new unit.
  lstPopup& raster = lstRaster();
  const fw::Variant kept = raster.Data_Key(-1);
  raster.SetDoChangeEvent(false);
  raster.Data_Clear(false);
  raster.Data_Add("Ohne", 0);
  for (int k = 0; k < 3; ++k) {
    fw::String caption = unit == 2   ? StepCaption(kRasterPx[k], " px")
                         : unit == 3 ? StepCaption(kRasterInch[k], " \"")
                                     : StepCaption(kRasterMM[k], " mm");
    raster.Data_Add(caption, k + 1);
  }
  raster.Sel_Key(kept.IsNull() ? fw::Variant(0) : kept, 0);
  raster.SetDoChangeEvent(true);
  if (!property_object_.IsNull()) Property_Load_Element(property_object_);
}

void cntBuilder::Raster_Set(std::int32_t index) {
  raster_ = index;
  lstRaster().Sel_Key(index, 0);
}

double cntBuilder::Raster_Step_Pixel() const {
  const std::int32_t key = lstRaster().Data_Key(-1).IntegerValue();
  if (key < 1 || key > 3) return 0;
  double mm = unit_ == 2   ? modPrintingGlobals::PixelToMM(kRasterPx[key - 1])
              : unit_ == 3 ? modPrintingGlobals::InchToMM(kRasterInch[key - 1])
                           : kRasterMM[key - 1];
  return modPrintingGlobals::MMToPixel(mm);
}

bool cntBuilder::Raster_Visible() const { return raster_visible_; }

void cntBuilder::SetRaster_Visible(bool shown) {
  if (chkShowRaster().Value() == shown && raster_visible_ == shown) return;
  chkShowRaster().SetValue(shown);
  chkShowRaster_Action(chkShowRaster());
}

fw::Ref<CNamedValues> cntBuilder::Designer_Preferences() const {
  fw::Ref<CNamedValues> prefs = fw::New<CNamedValues>();
  prefs->Append("measuringunit", unit_, true);
  prefs->Append("rastershow", raster_visible_, true);
  prefs->Append("rasterwidth", raster_, true);
  prefs->Append("zoom", zoom_index_, true);
  return prefs;
}

void cntBuilder::SetDesigner_Preferences(const fw::Ref<CNamedValues>& prefs) {
  if (!prefs) return;
  if (prefs->PosOfName("measuringunit") >= 0) MeasuringUnit_Set(prefs->ValueOfName("measuringunit").IntegerValue());
  if (prefs->PosOfName("rasterwidth") >= 0) Raster_Set(prefs->ValueOfName("rasterwidth").IntegerValue());
  if (prefs->PosOfName("rastershow") >= 0) SetRaster_Visible(prefs->ValueOfName("rastershow").BooleanValue());
  if (prefs->PosOfName("zoom") >= 0) Zoom_Set(prefs->ValueOfName("zoom").IntegerValue());
}

void cntBuilder::Refresh_Preview(bool) { cnvPreview().Invalidate(); }

void cntBuilder::lstMeasuring_OnKeyChanged(lstPopup& sender) {
  const std::int32_t unit = sender.Data_Key(-1).IntegerValue();
  if (unit >= 1 && unit <= 3) SetMeasuringUnit(unit);
}

void cntBuilder::lstRaster_OnKeyChanged(lstPopup& sender) {
  const std::int32_t key = sender.Data_Key(-1).IntegerValue();
  Raster_Changed(*this, key);
  raster_ = key;
  if (raster_visible_) Refresh_Preview(false);
}

void cntBuilder::lstZoom_OnKeyChanged(lstPopup& sender) {
  zoom_index_ = sender.ListIndex();
  Zoom_Changed(*this, zoom_index_);
  Refresh_Preview(true);
}

void cntBuilder::chkShowRaster_Action(fw::CheckBox& sender) {
  raster_visible_ = sender.Value();
  RasterVisibility_Changed(*this, raster_visible_);
  Refresh_Preview(false);
}

bool cntBuilder::cnvPreview_MouseDown(fw::RectControl&, int, int) {
  preview_active_ = true;
  cnvPreview().SetFocus();
  return false;
}

void cntBuilder::cnvPreview_Paint(fw::Canvas& sender, fw::Graphics& g) {
  g.SetForeColor(fw::Color::RGB(160, 160, 160));
  g.FillRect(0, 0, sender.Width(), sender.Height());
  if (!report_ && !preview_hint_.IsEmpty()) {
    g.SetForeColor(fw::Color::RGB(60, 60, 60));
    g.DrawString(preview_hint_, 20, 30);
  } else if (report_) {
    g.SetForeColor(fw::Color::RGB(255, 255, 255));
    g.FillRect(20, 20, std::max(0, sender.Width() - 40), std::max(0, sender.Height() - 40));
  }
}

// ---- property panels ---------------------------------------------------------------------

void cntBuilder::Property_Load_Element(const fw::Variant& element) { property_object_ = element; }
void cntBuilder::Property_Load_Checkbox(const fw::Variant& element) { property_object_ = element; }
void cntBuilder::Property_Load_Image(const fw::Variant& element) { property_object_ = element; }
void cntBuilder::Property_Load_Line(const fw::Variant& element) { property_object_ = element; }
void cntBuilder::Property_Load_Multi(const fw::Variant& elements) { property_object_ = elements; }
void cntBuilder::Property_Load_Oval(const fw::Variant& element) { property_object_ = element; }
void cntBuilder::Property_Load_Page(const fw::Variant& page) { property_object_ = page; }
void cntBuilder::Property_Load_Rectangle(const fw::Variant& element) { property_object_ = element; }
void cntBuilder::Property_Load_Text(const fw::Variant& element) { property_object_ = element; }
