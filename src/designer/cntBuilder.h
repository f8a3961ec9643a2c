// cntBuilder: the design surface of the report designer, the container that
// shows the pages of a layout and edits them. The designer window holds one
// as cntBuilderReport; the property panels keep the surface that embedded
// them as their ParentContainer.
//
// This is the surface's least form: it opens a layout file through the
// designer's loader (LoadReportForDesigner), saves it through the layout
// writer, asks the save question, keeps the modified and new flags, holds the
// unit, raster and zoom choices and raises their events; it does not draw
// or edit elements yet. onCommand answers False for every command it does
// not carry out.
//
// Measuring units: 1 millimetres, 2 pixels (points), 3 inches.
// Raster keys: 0 none, 1 to 3 the unit's three raster steps.
// Zoom positions: 0 to 5 for 75, 100, 125, 150, 175 and 200 %.
//
// Answers of Report_Save and Report_Close: 0 cancelled (or the save failed,
// the old file kept), 1 saved or nothing to save, 2 not saved by choice.
//
// Opening order: the children open, then the surface runs Init (its popups'
// first selections raise MeasuringUnit_Changed, Raster_Changed and
// Zoom_Changed), raises Open and then Preferences_Load, whose non-nil answer
// goes through Designer_Preferences. Closing raises Preferences_Save.
//
// It takes dropped files of the types its host accepts (AcceptFileDrop) and
// hands them on through DropObject.
//
// Form kind "cntBuilder" (registered by RegisterProgramKinds).
#pragma once

#include <cstdint>
#include <vector>

#include "fw/ContainerControl.h"
#include "fw/DragItem.h"
#include "fw/Event.h"
#include "fw/FolderItem.h"
#include "fw/Ref.h"
#include "fw/String.h"
#include "fw/Variant.h"

namespace fw {
class Canvas;
class CheckBox;
class Graphics;
class RectControl;
}  // namespace fw
class CNamedValues;
class CQVRReport;
class CQVRPage;
class lstPopup;

class cntBuilder : public fw::ContainerControl, public fw::DropTarget {
 public:
  cntBuilder();
  ~cntBuilder() override;

  // ---- properties ------------------------------------------------------------
  // The whole text of the layout file last read by LoadFile; emptied by an
  // accepted Report_New; saving leaves it.
  fw::String Report_Text;
  // State of the surface's editing (0 idle); kept for forms.
  std::int32_t eiBuilder_State = 0;

  // A hint drawn over the page view.
  fw::String Preview_Hint() const { return preview_hint_; }
  void SetPreview_Hint(const fw::String& text);

  // ---- events to the host --------------------------------------------------------
  // (Open is the control's own event, raised after Init.)
  // The stored designer preferences to apply; nil applies nothing.
  fw::Event<fw::Ref<CNamedValues>(cntBuilder&)> Preferences_Load;
  fw::Event<void(cntBuilder&, const fw::Ref<CNamedValues>& prefs)> Preferences_Save;
  // Loaded, closed (emptied), first modified, new accepted, saved.
  fw::Event<void(cntBuilder&)> Report_Changed;
  fw::Event<void(cntBuilder&, std::int32_t unit)> MeasuringUnit_Changed;
  fw::Event<void(cntBuilder&, std::int32_t key)> Raster_Changed;
  fw::Event<void(cntBuilder&, bool shown)> RasterVisibility_Changed;
  fw::Event<void(cntBuilder&, std::int32_t index)> Zoom_Changed;

  // ---- layout file -----------------------------------------------------------------
  // Closes the current layout (Report_Close(true)); false when that was
  // cancelled. An empty path asks in the open dialog "Formular öffnen".
  // False when no file was chosen; true once the file was read (a file
  // that is not a layout leaves no report open).
  bool LoadFile(const fw::String& path);
  // Report_Save(true) when a layout is open (1 without one); above 0 and
  // closeReport: the surface is emptied and Report_Changed raised.
  std::int32_t Report_Close(bool closeReport);
  // 1: nothing to save, or saved; 2: "Nein"; 0: "Abbre&chen", no file
  // chosen, or the file could not be written (error box, old file kept,
  // still modified).
  std::int32_t Report_Save(bool ask);
  void Report_New();
  void ReportSettings_Edit();
  void Report_PageAdd();
  void Report_Print();
  void Report_PrintCurPage();
  void ElementOrder_Edit();

  // ---- state -------------------------------------------------------------------------
  bool Report_IsModified() const { return modified_; }
  // Marks the layout modified; raises Report_Changed on the first change.
  void Report_Modified();
  fw::Ref<CQVRReport> Report_Current() const { return report_; }
  fw::Ref<fw::FolderItem> Report_File() const { return file_; }
  fw::String Report_FilePath() const;
  bool newReport() const { return new_report_; }

  // ---- commands ------------------------------------------------------------------------
  // 401 copy, 402 paste, 405 delete, 5001-5004 move down, left, right, up.
  // False when no layout is open or the page view is not active, and for
  // any other number.
  bool onCommand(std::int32_t command);

  // ---- view --------------------------------------------------------------------------------
  // Zoom position 0 to 5 (others: 0).
  void Zoom_Set(std::int32_t index);
  std::int32_t Zoom() const { return zoom_index_; }
  // Unit 1 millimetres, 2 pixels, 3 inches (others are ignored).
  void MeasuringUnit_Set(std::int32_t unit);
  std::int32_t MeasuringUnit() const { return unit_; }
  void SetMeasuringUnit(std::int32_t unit);
  // Raster key 0 to 3.
  void Raster_Set(std::int32_t index);
  std::int32_t Raster() const { return raster_; }
  // The raster step in the current unit's points (0 without raster).
  double Raster_Step_Pixel() const;
  bool Raster_Visible() const;
  void SetRaster_Visible(bool shown);
  // The current choices under the keys "measuringunit", "rastershow",
  // "rasterwidth" and "zoom"; setting applies the keys present.
  fw::Ref<CNamedValues> Designer_Preferences() const;
  void SetDesigner_Preferences(const fw::Ref<CNamedValues>& prefs);

  // The page view is active (a click into it or an element change, until it
  // loses the focus); onCommand runs only then or while lstElements has
  // the focus.
  bool PreviewActive() const { return preview_active_; }
  void SetPreviewActive(bool active) { preview_active_ = active; }

  // Hooks the host calls around resizing the surface; both do nothing.
  void Resize_Start() {}
  void Resize_Stop() {}
  // Redraws the page view (true: drops the page buffer first).
  void Refresh_Preview(bool dropBuffer);

  // ---- controls ------------------------------------------------------------------------------
  lstPopup& lstElements() const;
  lstPopup& lstPages() const;
  lstPopup& lstMeasuring() const;
  lstPopup& lstRaster() const;
  lstPopup& lstZoom() const;
  fw::CheckBox& chkShowRaster() const;
  fw::Canvas& cnvPreview() const;
  fw::Canvas& cnvProperty_Embed() const;

  // ---- property panels ---------------------------------------------------------------------
  // Show the property panel of the object's kind for it; the panels come
  // with the element editing, until then these only remember the object.
  void Property_Load_Element(const fw::Variant& element);
  void Property_Load_Checkbox(const fw::Variant& element);
  void Property_Load_Image(const fw::Variant& element);
  void Property_Load_Line(const fw::Variant& element);
  void Property_Load_Multi(const fw::Variant& elements);
  void Property_Load_Oval(const fw::Variant& element);
  void Property_Load_Page(const fw::Variant& page);
  void Property_Load_Rectangle(const fw::Variant& element);
  void Property_Load_Text(const fw::Variant& element);
  // The object whose panel is shown (nil: none).
  fw::Variant Property_Object() const { return property_object_; }

  // ---- framework events --------------------------------------------------------------------
  void Event_Open() override;
  void Event_Close() override;
  // Delete (127) runs 405, the arrows (28 left, 29 right, 30 up, 31 down)
  // run 5002, 5003, 5004 and 5001, each through onCommand's gate; other keys
  // are not consumed.
  bool Event_KeyDown(const fw::String& key) override;

  // Handlers of the surface's own controls.
  void lstMeasuring_OnKeyChanged(lstPopup& sender);
  void lstRaster_OnKeyChanged(lstPopup& sender);
  void lstZoom_OnKeyChanged(lstPopup& sender);
  void chkShowRaster_Action(fw::CheckBox& sender);
  bool cnvPreview_MouseDown(fw::RectControl& sender, int x, int y);
  void cnvPreview_Paint(fw::Canvas& sender, fw::Graphics& g);

 protected:
  // Set-up of the popups and the show-raster box before Open.
  virtual void Init();

 private:
  void Pages_Load();
  void Empty();

  fw::Ref<CQVRReport> report_;
  fw::Ref<fw::FolderItem> file_;
  bool modified_ = false;
  bool new_report_ = false;
  bool preview_active_ = false;
  std::int32_t unit_ = 1;
  std::int32_t raster_ = 2;
  bool raster_visible_ = true;
  std::int32_t zoom_index_ = 1;
  fw::String preview_hint_;
  fw::Variant property_object_;
};
