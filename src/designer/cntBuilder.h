// cntBuilder: the design surface of the report designer, the container that
// shows the pages of a layout and edits them. The designer window holds one
// as cntBuilderReport; the property panels keep the surface that embedded
// them as their ParentContainer.
//
// The surface is made of four areas (design size 800 x 300): the tool
// column (cntBuilder_Toolbar1) at the left; the preview area with the page
// view cnvPreview, its two scroll bars and the status bar (position label,
// raster list and show-raster box, zoom list, unit list); the selection area
// at the top right (page list lstPages and element list lstElements, each
// with a delete button); and the property area below it, whose canvas
// cnvProperty_Embed holds the property panel of the page, of the selected
// element or of the whole selection.
//
// The page view shows one page of the layout rendered into a page buffer at
// the zoom resolution (white paper, the raster, the elements as the report
// engine draws them, the blue margin frame); the scroll bars move a window
// over that buffer in steps of 10 buffer pixels, the offsets always kept
// inside the buffer. Without a page the buffer is the view's size and shows
// the hint text.
//
// The host window calls Event_Activate and Event_Deactivate when it becomes
// active and inactive: while active, the main thread's measuring resolution
// (modPrintingGlobals::Resolution_DPI) is the zoom's; a zoom change sets it.
// onCommand answers False for every command it does not carry out.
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
#include <string>
#include <vector>

#include "fw/ContainerControl.h"
#include "fw/DragItem.h"
#include "fw/Event.h"
#include "fw/FolderItem.h"
#include "fw/MouseCursor.h"
#include "fw/Ref.h"
#include "fw/String.h"
#include "fw/Variant.h"

namespace fw {
class Canvas;
class CheckBox;
class Graphics;
class Group2D;
class Label;
class MenuItem;
class Picture;
class RectControl;
class ScrollBar;
class Separator;
}  // namespace fw
class CBuilder_Property;
class CNamedValues;
class CQGGrid_PictButton;
class CQVRPrintElement;
class CQVRReport;
class CQVRPage;
class chkCheckBox;
class cntBuilder_Toolbar;
class cnvVerlauf;
class lstPopup;

class cntBuilder : public fw::ContainerControl, public fw::DropTarget {
 public:
  cntBuilder();
  ~cntBuilder() override;

  // ---- properties ------------------------------------------------------------
  // The whole text of the layout file last read by LoadFile; emptied by an
  // accepted Report_New; saving leaves it.
  fw::String Report_Text;
  // The active tool (0 select, 1 text, 2 rectangle, 3 line, 4 oval, 5 check
  // box, 6 image); set by the tool column.
  std::int32_t eiBuilder_State = 0;

  // A hint drawn centred over the page view while no page is shown.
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
  // False when no file was chosen. A file that cannot be read or is no
  // layout gives an error box and false, and leaves the file and text of
  // the layout before as they were. True once the layout was opened.
  bool LoadFile(const fw::String& path);
  // Report_Save(true) when a layout is open (1 without one); above 0 and
  // closeReport: the surface is emptied and Report_Changed raised.
  std::int32_t Report_Close(bool closeReport);
  // 1: nothing to save, or saved; 2: "Nein"; 0: "Abbre&chen", no file
  // chosen, or the file could not be written (error box, old file kept,
  // still modified).
  std::int32_t Report_Save(bool ask);
  // The layout files written by Report_Save since the last call (native
  // paths, each once, in the order first written); the list is emptied.
  std::vector<fw::String> TakeSavedFiles();
  void Report_New();
  void ReportSettings_Edit();
  void Report_PageAdd();
  // Deletes page `page` (no question), marks the layout modified and shows
  // page 1; a number outside the pages deletes nothing.
  void Report_PageDelete(std::int32_t page);
  void Report_Print();
  void Report_PrintCurPage();
  void ElementOrder_Edit();
  // A new element name for the kind on `page` (nil: the shown page): the
  // kind followed by one more than the largest number after it (letter
  // case aside), kind + "1" when none.
  fw::String CreateUniqueName(const fw::String& kind, const fw::Ref<CQVRPage>& page) const;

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
  // Unit 1 millimetres, 2 pixels, 3 inches (others select millimetres).
  void MeasuringUnit_Set(std::int32_t unit);
  std::int32_t MeasuringUnit() const { return unit_; }
  void SetMeasuringUnit(std::int32_t unit);
  // The smallest width and height resizing leaves an element, in points.
  double MinRasterWidth_Pixel() const { return min_raster_width_; }
  // Raster key 0 to 3 (a key the list lacks: 0).
  void Raster_Set(std::int32_t index);
  std::int32_t Raster() const { return raster_; }
  // The step of the raster list's chosen entry in millimetres, points and
  // inches (0 without raster).
  double Raster_MM() const;
  double Raster_Pixel() const;
  double Raster_Inch() const;
  double Raster_Step_Pixel() const { return Raster_Pixel(); }
  // Snaps a point in millimetres to the raster (a step above 0 only).
  void GetNearstRasterPoints(double x, double y, double& rx, double& ry) const;
  bool Raster_Visible() const;
  void SetRaster_Visible(bool shown);
  // The current choices under the keys "zoom", "measuringunit",
  // "rastershow" ("1"/"0") and "rasterwidth"; setting applies the keys
  // present (names in any letter case): unit first, zoom last.
  fw::Ref<CNamedValues> Designer_Preferences() const;
  void SetDesigner_Preferences(const fw::Ref<CNamedValues>& prefs);

  // The page view is active (a click into it or an element change, until it
  // loses the focus); onCommand runs only then or while lstElements has
  // the focus.
  bool PreviewActive() const { return preview_active_; }
  void SetPreviewActive(bool active) { preview_active_ = active; }
  void Preview_LostFocus() { preview_active_ = false; }

  // Hooks the host calls around resizing the surface; both do nothing.
  void Resize_Start() {}
  void Resize_Stop() {}
  // True: drops the page buffer and repaints the view, which renders it
  // again; false: renders the buffer at once.
  void Refresh_Preview(bool dropBuffer);
  // Renders the shown page (or the hint view) into the page buffer, fits
  // the scroll bars and shows the visible part.
  void fillBuffer();
  // Shows the visible part of the page buffer (rendered first when there is
  // none; when it cannot be made, the hint view).
  void drawBuffer();
  // One line step of the page view: 5001 down, 5002 left, 5003 right,
  // 5004 up; other numbers do nothing.
  void Page_Move(std::int32_t command);
  // The page buffer (nil: to be rendered) and the buffer pixel shown at the
  // view's top-left corner.
  const fw::Ref<fw::Picture>& PageBuffer() const { return buffer_; }
  std::int32_t OffsetX() const { return offset_x_; }
  std::int32_t OffsetY() const { return offset_y_; }

  // The host's window became active / inactive: the measuring resolution
  // becomes the zoom's / goes back to what it was.
  void Event_Activate();
  void Event_Deactivate();

  // ---- lists and selection -----------------------------------------------------------------
  // Fills the page list ("Seite n", key n) and shows page 1.
  void loadPages();
  // Fills the element list for page p: "Seite" (key the page), then the
  // page's elements by name (key the element); selects the page entry.
  void loadElements(std::int32_t page);
  // Empties a list so that its next selection is always reported.
  void ClearPopup(lstPopup* list);
  // The shown page (nil: none).
  fw::Ref<CQVRPage> Page_Current() const;
  // The selected elements in the order they were selected; elements are
  // held by identity, whatever their names.
  const std::vector<fw::Ref<CQVRPrintElement>>& Selection() const { return selection_; }
  bool Selected(const CQVRPrintElement* element) const;
  // Keeps the selection for a later Sel_Restore, which selects again those
  // of the kept elements the element list still holds (one rendering).
  void Sel_Store();
  void Sel_Restore();
  // A selection change: a page shows its panel; an element joins the
  // selection (marked) and, with `loadPanel`, its panel is shown; the page
  // is rendered again unless a bulk change is under way.
  void Event_Change_Element(const fw::Variant& target, bool openHand, bool loadPanel);
  // Clears the selection marks of the selected elements.
  void DeSelectLastElements();
  // Hit tests on the shown page at a page point (points from the paper's
  // top-left corner). They walk the element list from its last entry down
  // to its first element (never the page entry), designer elements only, so
  // of overlapping elements the one standing last in the page's order comes
  // first. Element_OnPos: the first element on the point (nil: none); with
  // `handles` the first selected one whose resize handle is on the point.
  // Elements_OnPos: every element on the point, first found first.
  virtual fw::Ref<CQVRPrintElement> Element_OnPos(std::int32_t x, std::int32_t y, bool handles);
  virtual std::vector<fw::Ref<CQVRPrintElement>> Elements_OnPos(std::int32_t x, std::int32_t y);
  // A press at a page point with the selection tool: an unselected element
  // on it becomes the selection (is added to it while several are being
  // selected); a selected one stays selected so that it can be dragged (is
  // removed while several are being selected); an empty spot clears the
  // selection and shows the page.
  virtual void Element_SelOnPos(std::int32_t x, std::int32_t y);
  // Removes the first element on the point from the selection; the element
  // selected last of those left becomes the list's entry (the page when
  // none is left).
  virtual void Element_DeSelOnPos(std::int32_t x, std::int32_t y);
  // Marks a designer element selected (nothing else changes).
  virtual void Element_SetSelected(CQVRPrintElement* element);
  // The first element on the point is selected and dragging is allowed on
  // the page (`checkPage`: asked only then), under the selection tool.
  bool MouseOverDragArea(std::int32_t x, std::int32_t y, bool checkPage);
  // The point is on the resize handle of a selected element, which becomes
  // ResizeElement (nil otherwise), under the selection tool.
  bool MouseOverResizeArea(std::int32_t x, std::int32_t y);
  fw::Ref<CQVRPrintElement> ResizeElement() const { return resize_element_; }
  // Puts the element into the selection and shows the open hand over the
  // page view (no cursor of its own on a locked page); nil clears the
  // selection's marks, empties it and resets the cursor.
  void SetDragObject(const fw::Ref<CQVRPrintElement>& element);
  // True while a press with Shift (or Command) held selects several
  // elements, and while pasting or restoring selects several in a row.
  bool Multiselect() const { return multiselect_; }
  void SetMultiselect(bool v) { multiselect_ = v; }
  // While true, a selection change does not render the page again.
  bool Updating() const { return update_; }
  void SetUpdating(bool v) { update_ = v; }
  // A layout with pages is open, the page list has entries and the chosen
  // page is not locked.
  bool Drag_Active() const;
  // Removes the selected elements (these very objects) from page `page`;
  // when any went, marks the layout modified and reloads the element list.
  void Element_Delete(std::int32_t page);
  // Moves the selected elements one raster step (one point without raster)
  // for 5001 down, 5002 left, 5003 right, 5004 up.
  void Element_Move(std::int32_t command);

  // ---- copy, paste, order -------------------------------------------------------------------
  // The designer's own clipboard holds the selected elements themselves (by
  // identity, whatever their names) or, with nothing selected, the page
  // shown. It is made empty once and changed only by Element_Copy: closing,
  // new and opening keep it, so copies go into the next layout too.
  void Element_Copy();
  // Pastes the clipboard: a page goes through Element_Paste_Page; elements
  // become copies on the page shown, 5 mm lower, and exactly the copies are
  // selected (one rendering). A layout without pages gets page 1 first. An
  // empty clipboard changes nothing. A copy that cannot be made ends the
  // paste with an error box; the copies made so far stay.
  void Element_Paste();
  // Copies every element of `page` onto a new last page at the same places
  // (names counted anew per kind) and shows that page, nothing selected.
  // When a copy fails the new page is removed again and the error shown.
  void Element_Paste_Page(const fw::Ref<CQVRPage>& page);
  // One copy of `source` onto `page` (nil: the page shown): every stored
  // property of the source, visibility conditions and Tag included; only the
  // name (kind word and the next number on that page) and the position
  // (`offsetMM` lower; a free line's end point too) differ. `select`: the
  // copy joins the selection, else it is only listed (on the page shown).
  // A source of another kind, or nil, gives nil. Throws when the source is
  // broken (a text or rectangle without font).
  fw::Ref<CQVRPrintElement> Element_Paste_Checkbox(const fw::Ref<CQVRPrintElement>& source,
                                                   const fw::Ref<CQVRPage>& page, std::int32_t offsetMM, bool select);
  fw::Ref<CQVRPrintElement> Element_Paste_Image(const fw::Ref<CQVRPrintElement>& source,
                                                const fw::Ref<CQVRPage>& page, std::int32_t offsetMM, bool select);
  fw::Ref<CQVRPrintElement> Element_Paste_Line(const fw::Ref<CQVRPrintElement>& source,
                                               const fw::Ref<CQVRPage>& page, std::int32_t offsetMM, bool select);
  fw::Ref<CQVRPrintElement> Element_Paste_Oval(const fw::Ref<CQVRPrintElement>& source,
                                               const fw::Ref<CQVRPage>& page, std::int32_t offsetMM, bool select);
  fw::Ref<CQVRPrintElement> Element_Paste_Rectangle(const fw::Ref<CQVRPrintElement>& source,
                                                    const fw::Ref<CQVRPage>& page, std::int32_t offsetMM, bool select);
  fw::Ref<CQVRPrintElement> Element_Paste_Text(const fw::Ref<CQVRPrintElement>& source,
                                               const fw::Ref<CQVRPage>& page, std::int32_t offsetMM, bool select);
  // The one of the six above that fits the source's kind (nil for others).
  fw::Ref<CQVRPrintElement> Element_Paste_Kind(const fw::Ref<CQVRPrintElement>& source,
                                               const fw::Ref<CQVRPage>& page, std::int32_t offsetMM, bool select);
  // The clipboard: the copied elements in the order they were selected, or
  // the copied page (never both).
  const std::vector<fw::Ref<CQVRPrintElement>>& CopiedElements() const { return copied_elements_; }
  const fw::Ref<CQVRPage>& CopiedPage() const { return copied_page_; }
  bool Clipboard_IsEmpty() const { return copied_elements_.empty() && !copied_page_; }
  // The selected elements go to the end (front) or start (back) of the shown
  // page's order, among themselves in the order selected, the others keeping
  // theirs; the element list follows, the selection stays, the layout is
  // marked modified. Elements are taken by identity, whatever their names.
  void Element2Front();
  void Element2Background();

  // ---- controls ------------------------------------------------------------------------------
  cntBuilder_Toolbar& cntBuilder_Toolbar1() const;
  fw::Canvas& cnvPreview_Container() const;
  fw::Canvas& cnvPreview() const;
  lstPopup& lstMeasuring() const;
  fw::Separator& Separator1() const;
  fw::ScrollBar& scbPreview_Vertical() const;
  fw::ScrollBar& scbPreview_Horizontal() const;
  fw::Label& lblPosInfo() const;
  lstPopup& lstZoom() const;
  fw::Separator& sepZoom() const;
  lstPopup& lstRaster() const;
  fw::CheckBox& chkShowRaster() const;
  fw::Separator& sepRaster() const;
  fw::Label& lblRaster() const;
  fw::Canvas& ImageWell1() const;
  fw::Canvas& cnvSelection() const;
  fw::Label& labLabel1() const;
  lstPopup& lstPages() const;
  lstPopup& lstElements() const;
  fw::Label& labLabel5() const;
  cnvVerlauf& cnvVerlauf2() const;
  // 0 the page's, 1 the element's delete button; nullptr for others.
  CQGGrid_PictButton* btnDelete(int index) const;
  cnvVerlauf& cnvVerlauf1() const;
  fw::Canvas& cnvProperty() const;
  fw::ScrollBar& scbPropertyBar() const;
  fw::Canvas& cnvProperty_Embed() const;

  // ---- property panels ---------------------------------------------------------------------
  // Show the property panel of the object's kind for it (Property_Load_Multi:
  // the whole selection), each panel class made once and kept.
  void Property_Load_Element(const fw::Variant& element);
  void Property_Load_Checkbox(const fw::Variant& element);
  void Property_Load_Image(const fw::Variant& element);
  void Property_Load_Line(const fw::Variant& element);
  void Property_Load_Multi(const fw::Variant& elements);
  void Property_Load_Oval(const fw::Variant& element);
  void Property_Load_Page(const fw::Variant& page);
  void Property_Load_Rectangle(const fw::Variant& element);
  void Property_Load_Text(const fw::Variant& element);
  // The object whose panel was last loaded (nil: none).
  fw::Variant Property_Object() const { return property_object_; }
  // The panel shown in the property area (nil before Init).
  CBuilder_Property* curEmbededControl() const { return current_panel_.get(); }
  // Every panel made so far, in the order made (one per class).
  const std::vector<fw::Ref<CBuilder_Property>>& EmbededControls() const { return panels_; }
  // The panel of that class name ("cntBuilder_Property_Page", ...); nil
  // when none was made or the name is no panel class.
  CBuilder_Property* getEmbededControl(const fw::String& className) const;
  // Fits the property bar and the embed area to the shown panel.
  void Scrollbar_Adjust_Property();
  void scbPropertyBar_ValueChanged(fw::ScrollBar& sender);

  // ---- framework events --------------------------------------------------------------------
  void Event_Open() override;
  void Event_Close() override;
  // Delete (127) runs 405, the arrows (28 left, 29 right, 30 up, 31 down)
  // run 5002, 5003, 5004 and 5001, each through onCommand's gate; other keys
  // are not consumed.
  bool Event_KeyDown(const fw::String& key) override;
  // After the surface was resized: the scroll bars follow, and the raster
  // caption shows only where it has room.
  void Event_Resized();

  // Handlers of the surface's own controls.
  void Surface_Resized(fw::ContainerControl& sender);
  void cntBuilder_Toolbar1_onBtnClicked(cntBuilder_Toolbar& sender, std::int32_t tool);
  void lstMeasuring_OnKeyChanged(lstPopup& sender);
  void lstRaster_OnKeyChanged(lstPopup& sender);
  void lstZoom_OnKeyChanged(lstPopup& sender);
  void lstPages_OnKeyChanged(lstPopup& sender);
  void lstElements_OnCanChange(lstPopup& sender, const fw::Variant& lastKey, const fw::Variant& newKey, bool& allow);
  void lstElements_OnKeyChanged(lstPopup& sender);
  fw::RectControl* lstZoom_OnGetNextFocusControl(lstPopup& sender);
  fw::RectControl* lstMeasuring_OnGetNextFocusControl(lstPopup& sender);
  fw::RectControl* lstPages_OnGetNextFocusControl(lstPopup& sender);
  fw::RectControl* lstElements_OnGetNextFocusControl(lstPopup& sender);
  void lstList_OnGotFocus(lstPopup& sender);
  void chkShowRaster_OnChange(chkCheckBox& sender);
  void scbPreview_Vertical_ValueChanged(fw::ScrollBar& sender);
  void scbPreview_Horizontal_ValueChanged(fw::ScrollBar& sender);
  // A press on the page view (layout with pages only, not a contextual
  // click): the view becomes active; a second press within the double-click
  // time and 5 pixels of the last one is a double click (the shown panel
  // gets preview command 1) and nothing more; otherwise a press on the
  // resize handle of a selected element arms a resize and keeps the
  // selection, and under the selection tool any other press selects
  // (Element_SelOnPos, several with Shift or Command held).
  bool cnvPreview_MouseDown(fw::RectControl& sender, int x, int y);
  // The double-click test of a press at canvas (x, y); runs DoubleClick.
  bool MouseDown_DblClick(int x, int y);
  void DoubleClick(int x, int y);
  // The last press began on a resize handle.
  bool ModeResize() const { return mode_resize_; }
  bool cnvPreview_MouseWheel(fw::RectControl& sender, int x, int y, int dx, int dy);
  void cnvPreview_Paint(fw::Canvas& sender, fw::Graphics& g);
  void cnvPreview_Container_Paint(fw::Canvas& sender, fw::Graphics& g);
  void cnvSelection_Paint(fw::Canvas& sender, fw::Graphics& g);
  void cnvProperty_Paint(fw::Canvas& sender, fw::Graphics& g);
  void cnvVerlauf_Open(cnvVerlauf& sender);
  bool cnvPreview_ConstructContextualMenu(fw::RectControl& sender, fw::MenuItem& base, int x, int y);
  bool cnvPreview_ContextualMenuAction(fw::RectControl& sender, fw::MenuItem& item);
  void btnDelete_Open(CQGGrid_PictButton& sender);
  // 0: deletes the page chosen in the page list after the question
  // "Seite löschen"; 1: the selected elements (with the element editing).
  void btnDelete_Action(CQGGrid_PictButton& sender);

  // ---- mouse ---------------------------------------------------------------------------------
  // Canvas positions are pixels of the page view; a page point is
  // (canvas + scroll offset) / (Resolution_DPI / 72), in points from the
  // paper's top-left corner.
  //
  // Moving the mouse over the page view writes its position, in the unit,
  // from the printable area's corner into the position label ("0,00 ; 0,00"
  // past the page's right or lower edge) and chooses the cursor: the resize
  // cursor over the resize handle of a selected element (also on a locked
  // page), the open hand over a selected element where dragging is
  // allowed, no cursor of its own elsewhere under the selection tool, the
  // tool's cursor (set on entering) under a drawing tool. Leaving resets the
  // cursor and the label.
  void cnvPreview_MouseMove(fw::RectControl& sender, int x, int y);
  void cnvPreview_MouseEnter(fw::RectControl& sender);
  void cnvPreview_MouseExit(fw::RectControl& sender);
  // With a selection on a page where dragging is allowed, every position of
  // the pressed mouse that differs from the last one moves the selection
  // by the difference (or resizes the element whose handle was pressed).
  void cnvPreview_MouseDrag(fw::RectControl& sender, int x, int y);
  // After a move: each selected element's left and top snap to the raster
  // (not without raster or with Alt held), the panel and the page are
  // refreshed once and the layout is marked modified. After a resize: the
  // far corner snaps the same way. Otherwise only the cursor follows.
  void cnvPreview_MouseUp(fw::RectControl& sender, int x, int y);

  // A press with a drawing tool adds one element of its kind at a page point
  // in whole points (its left and top from the printable area's corner,
  // snapped to the raster when one is chosen, else whole millimetres, whole
  // points or exact inches by the unit), named CreateUniqueName(kind) on
  // the shown page, last in the page's order and the only selection; the
  // layout is marked modified and the selection tool is active again.
  void Element_AddText(std::int32_t x, std::int32_t y);
  void Element_AddRectangle(std::int32_t x, std::int32_t y);
  void Element_AddLine(std::int32_t x, std::int32_t y);
  void Element_AddOval(std::int32_t x, std::int32_t y);
  void Element_AddCheckbox(std::int32_t x, std::int32_t y);
  void Element_AddImage(std::int32_t x, std::int32_t y);

  // One step of a drag to canvas (x, y): every selected element moves by
  // the difference to the last position (no snapping, no limit) and is
  // drawn over the page buffer; the page is rendered again at the release.
  void Elements_Drag(int x, int y);
  // One step of a resize to canvas (x, y): the far corner of ResizeElement
  // (the end of a line) follows the mouse by the rules of its kind, never
  // below MinRasterWidth_Pixel.
  void Elements_Resize(int x, int y);
  // After a resize released at canvas (x, y): the size snaps so that the
  // far corner lies on the raster point nearest to (x, y), unless there is
  // no raster or Alt is held.
  void Element_Resize_SetWidthOnRasterSize(int x, int y);
  // The selection has been moved / an element resized since the press.
  bool ElementDragged() const { return element_dragged_; }
  bool ElementResized() const { return element_resized_; }
  // What a drag or resize step has drawn over the page buffer since the
  // buffer was last rendered (nil: nothing); the page view draws it over
  // the buffer.
  const fw::Ref<fw::Group2D>& DragOverlay() const { return overlay_; }

  // The page view's cursor: Cursor_Set shows `c` (the open hand only where
  // dragging is allowed; Nil resets the view to no cursor of its own);
  // Cursor_SetReturn resets it.
  void Cursor_Set(fw::MouseCursor c);
  void Cursor_SetReturn();
  fw::MouseCursor Cursor_Current() const;
  // East-west arrows for a horizontal line, north-south for a vertical one,
  // Nil for a line of another direction, the north-west/south-east arrows
  // for every other element.
  fw::MouseCursor Cursor_ResizeForElement(const CQVRPrintElement* element) const;
  // The cursor of a drawing tool 1 to 6 (Nil for 0 and other numbers).
  static fw::MouseCursor ToolCursor(std::int32_t tool);
  // The position label: x and y (points from the printable area's corner)
  // in the unit, two decimals each in the system's number format, joined
  // by " ; "; both 0 while no layout is open.
  void Refresh_PosInfo(double x, double y);

 protected:
  // Set-up of the lists, the areas and the show-raster box before Open.
  virtual void Init();

 private:
  void loadAllPropertyPanel();
  // Shows the panel of class `className` (made by `make` the first time)
  // for `object`; `showHidden`: a hidden current panel of that class shows.
  template <class Panel>
  void Property_Load(const fw::Variant& object, bool showHidden);
  void clearReportField();
  void loadRasterPopup();
  void Zoom_Preview(std::int32_t dpi);
  void SetRaster_Show(bool shown);
  void Scrollbar_Adjust_Preview();
  void SetOffsets(std::int32_t x, std::int32_t y);
  bool FillPageBuffer();
  void FillHintBuffer();
  // The hit test of one step run over the element list (see Element_OnPos);
  // stops at the first element `test` answers true for unless `all`.
  template <class Test>
  void ScanElements(Test test);
  bool Element_Selected_OnPos(std::int32_t x, std::int32_t y);

  // ---- copy, paste, order
  void Element_Reorder(bool toFront);
  // Names, moves and adds a made copy (see Element_Paste_Checkbox).
  fw::Ref<CQVRPrintElement> Element_Paste_Place(const fw::Ref<CQVRPrintElement>& copy, const char* kind,
                                                const fw::Ref<CQVRPage>& page, std::int32_t offsetMM, bool select);
  // While a page is pasted its copies do not mark the layout modified.
  bool pasting_page_ = false;
  std::vector<fw::Ref<CQVRPrintElement>> copied_elements_;
  fw::Ref<CQVRPage> copied_page_;

  fw::Ref<CQVRReport> report_;
  fw::Ref<fw::FolderItem> file_;
  std::vector<fw::String> saved_files_;
  bool modified_ = false;
  bool new_report_ = false;
  bool preview_active_ = false;
  bool multiselect_ = false;
  bool update_ = false;
  std::int32_t unit_ = 1;
  double min_raster_width_ = 0;
  std::int32_t raster_ = 0;
  bool raster_visible_ = false;
  std::int32_t zoom_index_ = 1;
  std::int32_t old_dpi_ = 0;
  bool activated_once_ = false;
  std::int32_t double_click_time_ = 0;
  fw::String preview_hint_;
  fw::Variant property_object_;
  fw::Ref<fw::Picture> buffer_;
  std::int32_t offset_x_ = 0;
  std::int32_t offset_y_ = 0;
  bool filling_ = false;
  std::vector<fw::Ref<CQVRPrintElement>> selection_;
  std::vector<fw::Ref<CQVRPrintElement>> stored_selection_;
  fw::Ref<CQVRPrintElement> resize_element_;
  bool mode_resize_ = false;
  std::int32_t click_last_x_ = 0;
  std::int32_t click_last_y_ = 0;
  std::int64_t last_click_time_ = -1000000;
  fw::Ref<CBuilder_Property> current_panel_;
  std::vector<fw::Ref<CBuilder_Property>> panels_;

  // ---- mouse ------------------------------------------------------------------------
  // Adds `element` of kind word `kind` at page point (x, y) (see Element_AddText).
  void Element_AddNew(const fw::Ref<CQVRPrintElement>& element, const char* kind, std::int32_t x, std::int32_t y);
  // Moves every selected element by (dx, dy) points: the drag steps and the
  // arrow keys.
  void Selection_MoveBy(double dx, double dy);
  // Draws the element over the page buffer until the next rendering.
  void Overlay_Add(const fw::Ref<CQVRPrintElement>& element);
  void Overlay_Clear();
  // The resolution the page buffer is rendered at.
  std::int32_t Zoom_DPI() const;
  // The page point of a canvas position, in points (not truncated).
  double PagePointX(int x) const;
  double PagePointY(int y) const;
  bool element_dragged_ = false;
  bool element_resized_ = false;
  fw::Ref<fw::Group2D> overlay_;
};
