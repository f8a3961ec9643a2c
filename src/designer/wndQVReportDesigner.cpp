/*
 * Runs the report designer's main window around the editing surface cntBuilderReport. The surface
 * holds the report; the window adds toolbar, menu marks, status bar, file dropping and the opening
 * and closing of layout files. Changes come back as surface events, which refresh the file label,
 * the save button and the checked menu items. Opening a file and closing the window both go
 * through DataSource_Close, which can refuse and so stop them. QVReportDesignerAsWindow decides
 * whether closing ends only this window or the whole application.
 */
#include "designer/wndQVReportDesigner.h"

#include <filesystem>
#include <system_error>

#include "common/FileDialogs.h"
#include "common/PathPlaceholders.h"
#include "controls/CNamedValues.h"
#include "controls/DialogRoutines.h"
#include "controls/cnvVerlauf.h"
#include "controls/labLabel.h"
#include "designer/ReportLoader.h"
#include "designer/cntBuilder.h"
#include "fw/Application.h"
#include "fw/Canvas.h"
#include "fw/DragItem.h"
#include "fw/FolderItem.h"
#include "fw/FormBuilder.h"
#include "fw/Graphics.h"
#include "fw/Screen.h"
#include "fw/Separator.h"
#include "fw/SystemColors.h"
#include "fw/Text.h"
#include "fw/Timer.h"
#include "reports/ReportFileTypes.h"
#include "reports/ReportObjects.h"
#include "reports/modPrintingGlobals.h"

namespace {

// The toolbar takes the top of the content area; everything of the frame
// stands below it.
constexpr int kToolbarHeight = 58;
// Added to each vertical position below the toolbar. The status bar starts at 58 + 538 = 596 and
// is 20 high, so it ends at 616, which is the window height set in the constructor (58 + 558).
// Change these numbers together.
constexpr int kTop = kToolbarHeight;

// Controls placed inside CanvasBottom still use window coordinates: they have the same top, kTop +
// 538, as the canvas itself. tmMaximize stays in mode 0 until Event_Open starts it.
const fw::ControlSpec kControls[] = {
    {"cntBuilderReport", -1, "cntBuilder", nullptr, 0, 0, kTop + 17, 740, 515, "", -1, nullptr, {}},
    {"tbrReportDesigner", -1, "tbrToolbar", nullptr, 0, 0, 0, 740, kToolbarHeight, "LTR", -1, nullptr,
     {{"TextSize", 10}}},
    {"sepTop", -1, "Separator", nullptr, 0, 0, kTop, 740, 3, "LT", -1, nullptr, {}},
    {"CanvasTop", -1, "cnvVerlauf", nullptr, 0, 0, kTop + 2, 740, 15, "LT", -1, "",
     {{"LightToDark", true}, {"Textfont", "System"}, {"Textsize", 0}, {"Textalignment", 1}, {"Textspace", 10}}},
    {"sepBottom", -1, "Separator", nullptr, 0, 0, kTop + 535, 740, 3, "LB", -1, nullptr, {}},
    {"CanvasBottom", -1, "Canvas", nullptr, 0, 0, kTop + 538, 740, 20, "LRB", -1, nullptr, {}},
    {"labForm", -1, "labLabel", "CanvasBottom", 0, 172, kTop + 538, 558, 20, "LRB", -1, "Kein Formular geladen", {}},
    {"sepVersionForm", -1, "Separator", "CanvasBottom", 0, 161, kTop + 538, 2, 20, "B", -1, nullptr, {}},
    {"lblVersion", -1, "labLabel", "CanvasBottom", 0, 10, kTop + 538, 150, 20, "LB", -1, "Version:", {}},
    {"tmClose", -1, "Timer", nullptr, 0, 0, 0, 0, 0, "", -1, nullptr, {{"Period", 500}, {"Mode", 2}}},
    {"tmMaximize", -1, "Timer", nullptr, 0, 0, 0, 0, 0, "", -1, nullptr, {{"Period", 1}, {"Mode", 0}}},
};

const fw::HandlerSpec kHandlers[] = {
    FW_ON(cntBuilderReport, Report_Changed, &wndQVReportDesigner::cntBuilderReport_Report_Changed),
    FW_ON(cntBuilderReport, MeasuringUnit_Changed, &wndQVReportDesigner::cntBuilderReport_MeasuringUnit_Changed),
    FW_ON(cntBuilderReport, Raster_Changed, &wndQVReportDesigner::cntBuilderReport_Raster_Changed),
    FW_ON(cntBuilderReport, RasterVisibility_Changed,
          &wndQVReportDesigner::cntBuilderReport_RasterVisibility_Changed),
    FW_ON(cntBuilderReport, Zoom_Changed, &wndQVReportDesigner::cntBuilderReport_Zoom_Changed),
    FW_ON(cntBuilderReport, Preferences_Save, &wndQVReportDesigner::cntBuilderReport_Preferences_Save),
    FW_ON(cntBuilderReport, Preferences_Load, &wndQVReportDesigner::cntBuilderReport_Preferences_Load),
    FW_ON(cntBuilderReport, DropObject, &wndQVReportDesigner::cntBuilderReport_DropObject),
    FW_ON(tbrReportDesigner, Action, &wndQVReportDesigner::tbrReportDesigner_Action),
    FW_ON(CanvasBottom, Paint, &wndQVReportDesigner::CanvasBottom_Paint),
    FW_ON(tmClose, Action, &wndQVReportDesigner::tmClose_Action),
    FW_ON(tmMaximize, Action, &wndQVReportDesigner::tmMaximize_Action),
};

}  // namespace

wndQVReportDesigner::wndQVReportDesigner() {
  SetTitle("Designer");
  SetWidth(740);
  SetHeight(kTop + 558);
  SetMinWidth(740);
  SetMinHeight(kTop + 380);
  SetResizeable(true);
  SetMaximizeButton(true);
  SetMinimizeButton(true);
  SetVisible(false);
  // The menu bar is in place before the controls open: the surface reports
  // its first unit, raster and zoom while it opens.
  SetMenuBar(mniReportDesigner::Shared());
  SetMenuBarVisible(true);
  AddMenuHandlers();
  fw::BuildForm(*this, kControls, kHandlers);
}

wndQVReportDesigner::~wndQVReportDesigner() = default;

cntBuilder& wndQVReportDesigner::cntBuilderReport() const { return Get<cntBuilder>("cntBuilderReport"); }
tbrToolbar& wndQVReportDesigner::tbrReportDesigner() const { return Get<tbrToolbar>("tbrReportDesigner"); }
fw::Separator& wndQVReportDesigner::sepTop() const { return Get<fw::Separator>("sepTop"); }
cnvVerlauf& wndQVReportDesigner::CanvasTop() const { return Get<cnvVerlauf>("CanvasTop"); }
fw::Separator& wndQVReportDesigner::sepBottom() const { return Get<fw::Separator>("sepBottom"); }
fw::Canvas& wndQVReportDesigner::CanvasBottom() const { return Get<fw::Canvas>("CanvasBottom"); }
labLabel& wndQVReportDesigner::labForm() const { return Get<labLabel>("labForm"); }
fw::Separator& wndQVReportDesigner::sepVersionForm() const { return Get<fw::Separator>("sepVersionForm"); }
labLabel& wndQVReportDesigner::lblVersion() const { return Get<labLabel>("lblVersion"); }
fw::Timer& wndQVReportDesigner::tmClose() const { return Get<fw::Timer>("tmClose"); }

// ---- opening -------------------------------------------------------------------------

void wndQVReportDesigner::Event_Open() {
  if (fw::Ref<fw::MenuItem> save = mniFileSave()) save->SetAutoEnable(false);
  // Made here so that code running in the designer finds the shared named values in place.
  if (!DialogValues) DialogValues = fw::New<CNamedValues>();
  DataSource_Close(false);
  // The timer's action closes the window or quits the application, so it must not run while the
  // window opens.
  tmClose().SetEnabled(false);
  // Controls_Init stacks the strip and the surface below the toolbar by reading its height, so the
  // height has to be set before that call.
  tbrReportDesigner().SetHeight(kToolbarHeight);
  Toolbar_Init(true);
  // The lines are made as wide as the screen from the start: with a screen of 1920 and a window of
  // 740 they get 1920. Controls_Resize also takes this width for the strip at the top.
  sepTop().SetWidth(std::max(fw::Screen(0).Width(), Width()));
  sepBottom().SetWidth(sepTop().Width());
  Controls_Init();
  SetTitle("ZOV - Formulardesigner");

  // The log and text entries of the Extras menu are not offered.
  if (fw::Ref<fw::MenuItem> extras = ExtrasMenu()) {
    if (extras->Child("mniLog")) {
      // Looks for the index by name and leaves the loop right after the removal, because Remove
      // shifts the entries behind it.
      for (int i = extras->Count() - 1; i >= 0; --i) {
        if (extras->Item(i)->Name() == "mniLog") {
          extras->Remove(i);
          break;
        }
      }
    }
    if (fw::Ref<fw::MenuItem> repText = extras->Child("mniRepText")) extras->Remove(repText);
  }

  // The layout file type must exist before the surface is told to accept it, and DroppedLayoutFile
  // needs it later. An existing type is kept.
  if (!ReportFileType()) InitReportFileTypes();
  cntBuilderReport().AcceptFileDrop(ReportFileType());

  // Done after the menus, controls and file types are set up, since loading raises surface events
  // that use them. An empty path opens the window without a file.
  if (!QVReportDesignerAsWindow_OpenFile.IsEmpty()) DataSource_Open(ExpandPath(QVReportDesignerAsWindow_OpenFile));
  fw::Window::Event_Open();
  // The window opens maximised, unless its host places it before it shows.
  openBounds_[0] = Left();
  // The bounds are noted after the base class has opened the window; tmMaximize_Action compares
  // with them to see whether the window was moved since.
  openBounds_[1] = Top();
  openBounds_[2] = Width();
  openBounds_[3] = Height();
  // Maximising waits for a timer tick, which gives the host time to place the window after this
  // method has returned.
  Get<fw::Timer>("tmMaximize").SetMode(1);
}

void wndQVReportDesigner::tmMaximize_Action(fw::Timer&) {
  // All four values must be unchanged. If the host only widens the window from 740 to 900, the
  // comparison fails and its placement stays.
  if (Left() == openBounds_[0] && Top() == openBounds_[1] && Width() == openBounds_[2] && Height() == openBounds_[3])
    Maximize();
}

// Stacks the parts from top to bottom, each placed by the position and height of the one above it,
// so the order of the calls matters.
void wndQVReportDesigner::Controls_Init() {
  sepTop().SetVisible(false);
  CanvasTop().SetTop(tbrReportDesigner().Top() + tbrReportDesigner().Height());
  CanvasTop().PaintColor = fw::Color::RGB(0, 0, 0);
  CanvasTop().Textcolor = fw::Color::RGB(0, 0, 0);
  cntBuilderReport().SetTop(CanvasTop().Top() + CanvasTop().Height());
  // The surface fills the space down to the lower line, less 2. At the design size that is 593 -
  // 73 - 2 = 518. Controls_Resize uses the same formula, and the two must agree.
  cntBuilderReport().SetHeight(sepBottom().Top() - cntBuilderReport().Top() - 2);
  SetTitle("ZOV - Formulardesigner");
  lblVersion().SetText("Version: " + DesignerVersion());
}

void wndQVReportDesigner::Event_Resized() {
  Controls_Resize();
  fw::Window::Event_Resized();
}

void wndQVReportDesigner::Controls_Resize() {
  // The strip only grows: when the window gets narrower it keeps its width, and the part outside
  // is not seen.
  if (CanvasTop().Width() < sepTop().Width()) CanvasTop().SetWidth(sepTop().Width());
  // Both size changes stand between Resize_Start and Resize_Stop; a further change to the
  // surface's size belongs inside this pair too.
  cntBuilderReport().Resize_Start();
  cntBuilderReport().SetWidth(Width());
  cntBuilderReport().SetHeight(sepBottom().Top() - cntBuilderReport().Top() - 2);
  cntBuilderReport().Resize_Stop();
}

void wndQVReportDesigner::Event_Activate() {
  // The surface measures at its zoom's resolution while the window is active.
  cntBuilderReport().Event_Activate();
  Toolbutton_Save_Active();
  // If a dialog is still open above the designer, it gets the focus back, so that the user does
  // not end up in the window behind it.
  if (fw::Window* dialog = TopDialog(); dialog && dialog->Visible()) dialog->SetFocus();
  fw::Window::Event_Activate();
}

void wndQVReportDesigner::Event_Deactivate() {
  // Counterpart of the call in Event_Activate; the two keep the surface informed whether its
  // window is the active one.
  cntBuilderReport().Event_Deactivate();
  fw::Window::Event_Deactivate();
}

// ---- file label and status bar -------------------------------------------------------------

void wndQVReportDesigner::Refresh_FileLable() {
  cntBuilder& surface = cntBuilderReport();
  const fw::String mark = surface.Report_IsModified() ? "*" : "";
  // The mark is filled in before the path, so a "^1" that happens to be in a file name is not
  // replaced. A modified report reads "Datei: * " followed by its path.
  fw::String text = fw::ReplaceAll(fw::ReplaceAll("Datei: ^1 ^2", "^1", mark), "^2", surface.Report_FilePath());
  // A report without a file still counts as loaded if it is a new one; with neither, or with no
  // report at all, the fixed text replaces the label.
  if (!surface.Report_Current() || (!surface.Report_File() && !surface.newReport())) text = "Kein Formular geladen";
  labForm().SetText(text);
}

void wndQVReportDesigner::CanvasBottom_Paint(fw::Canvas& sender, fw::Graphics& g) {
  g.SetForeColor(fw::SystemFillColor());
  g.FillRect(0, 0, sender.Width(), sender.Height());
}

// ---- the surface's events -------------------------------------------------------------------

void wndQVReportDesigner::cntBuilderReport_Report_Changed(cntBuilder&) {
  // Raised for changes to the report, so the star in the label and the save button are brought up
  // to date together.
  Refresh_FileLable();
  Toolbutton_Save_Active();
}

void wndQVReportDesigner::cntBuilderReport_MeasuringUnit_Changed(cntBuilder&, std::int32_t unit) {
  SetRasterMenuCaption(unit);
  // Units count from 1 and menu items from 0: unit 2 checks item 1 and unchecks items 0 and 2.
  // Missing items are skipped.
  for (int k = 0; k <= 2; ++k)
    if (fw::Ref<fw::MenuItem> item = mniView_MeasuringUnit_Value(k)) item->SetChecked(unit == k + 1);
}

void wndQVReportDesigner::cntBuilderReport_Raster_Changed(cntBuilder&, std::int32_t key) {
  // Here key and item index both start at 0, so no shift is needed; a key outside 0 to 3 leaves
  // all items unchecked.
  for (int k = 0; k <= 3; ++k)
    if (fw::Ref<fw::MenuItem> item = mniRaster_Data(k)) item->SetChecked(key == k);
}

void wndQVReportDesigner::cntBuilderReport_RasterVisibility_Changed(cntBuilder&, bool shown) {
  if (fw::Ref<fw::MenuItem> item = mniRaster_Show()) item->SetChecked(shown);
}

void wndQVReportDesigner::cntBuilderReport_Zoom_Changed(cntBuilder&, std::int32_t index) {
  // The zoom index matches the menu index directly. Setting every item each time keeps at most one
  // of the six checked.
  for (int k = 0; k <= 5; ++k)
    if (fw::Ref<fw::MenuItem> item = mniRaster_Zoom_Value(k)) item->SetChecked(index == k);
}

// The designer keeps no zoom, unit or raster between openings.
void wndQVReportDesigner::cntBuilderReport_Preferences_Save(cntBuilder&, const fw::Ref<CNamedValues>&) {}
fw::Ref<CNamedValues> wndQVReportDesigner::cntBuilderReport_Preferences_Load(cntBuilder&) { return nullptr; }

// ---- layout files ------------------------------------------------------------------------------

fw::Ref<fw::FolderItem> wndQVReportDesigner::DataSource() const { return cntBuilderReport().Report_File(); }

// The surface answers with a number, and 0 means that the report was not closed. DataSource_Open
// then loads nothing, and Event_CancelClose holds the window open.
bool wndQVReportDesigner::DataSource_Close(bool closeReport) { return cntBuilderReport().Report_Close(closeReport) != 0; }

bool wndQVReportDesigner::DataSource_Open(const fw::String& path) {
  // The present report has to be closed first; if that is refused, it stays loaded and the new
  // path is not touched.
  if (!DataSource_Close(true)) return false;
  return cntBuilderReport().LoadFile(path);
}

void wndQVReportDesigner::Preview_Hint(const fw::String& text) { cntBuilderReport().SetPreview_Hint(text); }

// Returns the dropped file only if it exists as a regular file and its name fits the layout file
// type; otherwise null, which makes the caller ignore the drop.
fw::Ref<fw::FolderItem> wndQVReportDesigner::DroppedLayoutFile(fw::DragItem& item) {
  // The item may have been read already on its way here, so reading starts again from its
  // beginning.
  item.Rewind();
  if (!item.FolderItemAvailable()) return nullptr;
  fw::Ref<fw::FolderItem> file = item.FolderItem();
  if (!file) return nullptr;
  std::error_code ec;
  // With the error code passed in, a missing or unreadable path gives false instead of throwing.
  // Folders are turned away here as well, even if their name fits.
  if (!std::filesystem::is_regular_file(std::filesystem::path(file->PosixPath()), ec)) return nullptr;
  fw::Ref<fw::FileType> type = ReportFileType();
  if (!type || !type->Matches(file->Name())) return nullptr;
  return file;
}

void wndQVReportDesigner::cntBuilderReport_DropObject(cntBuilder&, fw::DragItem& item, int action) {
  // A drop on the surface is handled like one on the window itself, so both follow the same
  // checks.
  Event_DropObject(item, action);
}

void wndQVReportDesigner::Event_DropObject(fw::DragItem& item, int) {
  fw::Ref<fw::FolderItem> file = DroppedLayoutFile(item);
  if (!file) return;
  // The label is refreshed only after a successful load; a refused close or a failed load leaves
  // it as it was.
  if (DataSource_Open(file->NativePath())) Refresh_FileLable();
}

// ---- closing ------------------------------------------------------------------------------------

bool wndQVReportDesigner::Event_CancelClose(bool) { return !DataSource_Close(false); }

void wndQVReportDesigner::Event_Close() {
  // The resolution is global to the printing module, so closing sets a fixed value and does not
  // leave behind the one the surface used for its zoom.
  modPrintingGlobals::SetResolution_DPI(288);
  // Saved also by the question of the close itself.
  const std::vector<fw::String> saved = cntBuilderReport().TakeSavedFiles();
  // The saved paths are collected before the base class closes the window, and the listener is
  // told after it, so it runs when the close has been carried out.
  fw::Window::Event_Close();
  if (!saved.empty() && LayoutsSaved) LayoutsSaved(saved);
  // Without a host the designer is the whole program, so closing its window ends the application.
  if (!QVReportDesignerAsWindow) fw::App().Quit();
}

void wndQVReportDesigner::tmClose_Action(fw::Timer& sender) {
  // Switched off first: closing can take longer than the period of 500, and a second tick would
  // start it again.
  sender.SetEnabled(false);
  if (QVReportDesignerAsWindow) Close();
  else fw::App().Quit();
}

// ---- keys -------------------------------------------------------------------------------------------

bool wndQVReportDesigner::Event_KeyDown(const fw::String& key) {
  // Delete and the arrows go to the surface, which carries them out while
  // its page view or element list is active.
  if (!key.IsEmpty()) {
    // Asc fails to make sense of an empty key, hence the check above. Only the first character
    // counts: 127 is Delete, 28 to 31 are the arrows.
    const std::uint32_t code = fw::Asc(key);
    if (code == 127 || (code >= 28 && code <= 31)) {
      // A key the surface does not use goes on to the window's normal handling, so the arrows
      // still work in other controls.
      if (cntBuilderReport().Event_KeyDown(key)) return true;
    }
  }
  return fw::Window::Event_KeyDown(key);
}

// The window carries out no commands itself; the surface's answer tells the sender whether the
// command was handled.
bool wndQVReportDesigner::onCommand(std::int32_t command) { return cntBuilderReport().onCommand(command); }
