// The design surface: its controls, opening and closing, activation, the
// designer preferences and the tool column.
#include "designer/cntBuilder.h"

#include "common/TextConversions.h"
#include "controls/CNamedValues.h"
#include "controls/CQGGrid_PictButton.h"
#include "controls/chkCheckBox.h"
#include "controls/cnvVerlauf.h"
#include "controls/labLabel.h"
#include "controls/lstPopup.h"
#include "designer/cntBuilder_Toolbar.h"
#include "fw/Canvas.h"
#include "fw/FormBuilder.h"
#include "fw/Label.h"
#include "fw/Screen.h"
#include "fw/ScrollBar.h"
#include "fw/Separator.h"
#include "fw/SystemColors.h"
#include "reports/ReportObjects.h"
#include "reports/modPrintingGlobals.h"

namespace {

// The preview scroll bars and the property bar: 0 to 100, steps of 1, the
// value reported when the thumb is released.
#define BAR_PROPS \
  {"Minimum", 0}, {"Maximum", 100}, {"Value", 0}, {"LineStep", 1}, {"PageStep", 1}, { "LiveScroll", false }

// One row per child: name, array index (-1 for a single control), kind, the name of its parent
// (nullptr for the surface itself), then left, top, width and height, the edges it is locked to,
// and its caption and properties. Positions count from the surface's corner, also for nested
// controls: cnvSelection starts at 613 and its label labLabel1 at 617, so the label sits 4 pixels
// inside its parent. Moving a parent here therefore means changing its children's rows too.
const fw::ControlSpec kControls[] = {
    {"cntBuilder_Toolbar1", -1, "cntBuilder_Toolbar", nullptr, 0, 0, 0, 43, 300, "LTB", 0, nullptr, {}},
    {"cnvPreview_Container", -1, "Canvas", nullptr, 0, 46, 0, 564, 300, "LTRB", 1, nullptr, {{"Transparent", true}}},
    {"cnvPreview",
     -1,
     "Canvas",
     "cnvPreview_Container",
     0,
     51,
     5,
     542,
     249,
     "LTRB",
     0,
     nullptr,
     {{"AcceptFocus", true}}},
    {"lstMeasuring", -1, "lstPopup", "cnvPreview_Container", 0, 505, 275, 103, 20, "RB", 6, "", {}},
    {"Separator1", -1, "Separator", "cnvPreview_Container", 0, 47, 270, 562, 4, "LRB", 3, nullptr, {}},
    {"scbPreview_Vertical",
     -1,
     "ScrollBar",
     "cnvPreview_Container",
     0,
     593,
     5,
     16,
     249,
     "TRB",
     1,
     nullptr,
     {BAR_PROPS, {"AcceptFocus", false}}},
    {"scbPreview_Horizontal",
     -1,
     "ScrollBar",
     "cnvPreview_Container",
     0,
     51,
     256,
     542,
     16,
     "LRB",
     2,
     nullptr,
     {BAR_PROPS, {"AcceptFocus", false}}},
    {"lblPosInfo", -1, "labLabel", "cnvPreview_Container", 0, 71, 277, 87, 20, "LB", 4, "0;0", {}},
    {"lstZoom", -1, "lstPopup", "cnvPreview_Container", 0, 420, 275, 80, 20, "RB", 5, "", {}},
    {"sepZoom", -1, "Separator", "cnvPreview_Container", 0, 413, 272, 5, 28, "RB", 7, nullptr, {}},
    {"lstRaster", -1, "lstPopup", "cnvPreview_Container", 0, 251, 275, 80, 20, "RB", 8, "", {}},
    {"chkShowRaster", -1, "chkCheckBox", "cnvPreview_Container", 0, 337, 277, 72, 20, "RB", 9, "anzeigen", {}},
    {"sepRaster", -1, "Separator", "cnvPreview_Container", 0, 159, 272, 5, 28, "LB", 10, nullptr, {}},
    {"lblRaster", -1, "labLabel", "cnvPreview_Container", 0, 183, 277, 64, 20, "RB", 11, "Raster:", {{"TextAlign", 3}}},
    {"ImageWell1", -1, "Canvas", nullptr, 0, 51, 277, 18, 18, "LB", 4, nullptr, {{"Transparent", true}}},
    {"cnvSelection", -1, "Canvas", nullptr, 0, 613, 0, 186, 106, "TR", 2, nullptr, {{"Transparent", true}}},
    {"labLabel1", -1, "labLabel", "cnvSelection", 0, 617, 28, 61, 20, "LT", 1, " Seite:", {}},
    {"lstPages", -1, "lstPopup", "cnvSelection", 0, 683, 28, 87, 20, "LTR", 2, "", {}},
    {"lstElements", -1, "lstPopup", "cnvSelection", 0, 683, 58, 87, 20, "LTR", 5, "", {}},
    {"labLabel5", -1, "labLabel", "cnvSelection", 0, 617, 58, 61, 20, "LT", 4, " Element:", {}},
    {"cnvVerlauf2",
     -1,
     "cnvVerlauf",
     "cnvSelection",
     0,
     614,
     1,
     184,
     20,
     "LTR",
     0,
     " Auswahl",
     {{"Bold", true}, {"Textspace", 5}}},
    {"btnDelete",
     0,
     "CQGGrid_PictButton",
     "cnvSelection",
     0,
     774,
     28,
     20,
     21,
     "TR",
     3,
     nullptr,
     {{"AcceptFocus", false}, {"Transparent", true}}},
    {"btnDelete",
     1,
     "CQGGrid_PictButton",
     "cnvSelection",
     0,
     774,
     58,
     20,
     21,
     "TR",
     6,
     nullptr,
     {{"AcceptFocus", false}, {"Transparent", true}}},
    {"cnvVerlauf1",
     -1,
     "cnvVerlauf",
     "cnvSelection",
     0,
     614,
     86,
     184,
     20,
     "LTR",
     7,
     " Eigenschaften",
     {{"Bold", true}, {"Textspace", 5}}},
    {"cnvProperty", -1, "Canvas", nullptr, 0, 613, 106, 186, 194, "TRB", 3, nullptr, {{"Transparent", true}}},
    {"scbPropertyBar", -1, "ScrollBar", "cnvProperty", 0, 783, 107, 16, 192, "TRB", 1, nullptr, {BAR_PROPS}},
    {"cnvProperty_Embed",
     -1,
     "Canvas",
     "cnvProperty",
     0,
     615,
     108,
     167,
     189,
     "LTRB",
     0,
     nullptr,
     {{"Transparent", true}}},
};
#undef BAR_PROPS

// Events are bound by control name. The two btnDelete buttons share one pair of rows, so their
// handlers must tell the page's button from the element's by the sender. Four popups likewise
// share lstList_OnGotFocus.
const fw::HandlerSpec kHandlers[] = {
    FW_ON_SELF(Resized, &cntBuilder::Surface_Resized),
    FW_ON(cntBuilder_Toolbar1, onBtnClicked, &cntBuilder::cntBuilder_Toolbar1_onBtnClicked),
    FW_ON(cnvPreview_Container, Paint, &cntBuilder::cnvPreview_Container_Paint),
    FW_ON(cnvPreview, Paint, &cntBuilder::cnvPreview_Paint),
    FW_ON(cnvPreview, MouseDown, &cntBuilder::cnvPreview_MouseDown),
    FW_ON(cnvPreview, MouseDrag, &cntBuilder::cnvPreview_MouseDrag),
    FW_ON(cnvPreview, MouseUp, &cntBuilder::cnvPreview_MouseUp),
    FW_ON(cnvPreview, MouseMove, &cntBuilder::cnvPreview_MouseMove),
    FW_ON(cnvPreview, MouseEnter, &cntBuilder::cnvPreview_MouseEnter),
    FW_ON(cnvPreview, MouseExit, &cntBuilder::cnvPreview_MouseExit),
    FW_ON(cnvPreview, MouseWheel, &cntBuilder::cnvPreview_MouseWheel),
    FW_ON(cnvPreview, ConstructContextualMenu, &cntBuilder::cnvPreview_ConstructContextualMenu),
    FW_ON(cnvPreview, ContextualMenuAction, &cntBuilder::cnvPreview_ContextualMenuAction),
    FW_ON(lstMeasuring, OnKeyChanged, &cntBuilder::lstMeasuring_OnKeyChanged),
    FW_ON(lstMeasuring, OnGetNextFocusControl, &cntBuilder::lstMeasuring_OnGetNextFocusControl),
    FW_ON(lstMeasuring, OnGotFocus, &cntBuilder::lstList_OnGotFocus),
    FW_ON(scbPreview_Vertical, ValueChanged, &cntBuilder::scbPreview_Vertical_ValueChanged),
    FW_ON(scbPreview_Horizontal, ValueChanged, &cntBuilder::scbPreview_Horizontal_ValueChanged),
    FW_ON(lstZoom, OnKeyChanged, &cntBuilder::lstZoom_OnKeyChanged),
    FW_ON(lstZoom, OnGetNextFocusControl, &cntBuilder::lstZoom_OnGetNextFocusControl),
    FW_ON(lstZoom, OnGotFocus, &cntBuilder::lstList_OnGotFocus),
    FW_ON(lstRaster, OnKeyChanged, &cntBuilder::lstRaster_OnKeyChanged),
    FW_ON(chkShowRaster, OnChange, &cntBuilder::chkShowRaster_OnChange),
    FW_ON(cnvSelection, Paint, &cntBuilder::cnvSelection_Paint),
    FW_ON(lstPages, OnKeyChanged, &cntBuilder::lstPages_OnKeyChanged),
    FW_ON(lstPages, OnGetNextFocusControl, &cntBuilder::lstPages_OnGetNextFocusControl),
    FW_ON(lstPages, OnGotFocus, &cntBuilder::lstList_OnGotFocus),
    FW_ON(lstElements, OnCanChange, &cntBuilder::lstElements_OnCanChange),
    FW_ON(lstElements, OnKeyChanged, &cntBuilder::lstElements_OnKeyChanged),
    FW_ON(lstElements, OnGetNextFocusControl, &cntBuilder::lstElements_OnGetNextFocusControl),
    FW_ON(lstElements, OnGotFocus, &cntBuilder::lstList_OnGotFocus),
    FW_ON(cnvVerlauf2, Open, &cntBuilder::cnvVerlauf_Open),
    FW_ON(cnvVerlauf1, Open, &cntBuilder::cnvVerlauf_Open),
    FW_ON(btnDelete, Open, &cntBuilder::btnDelete_Open),
    FW_ON(btnDelete, Action, &cntBuilder::btnDelete_Action),
    FW_ON(cnvProperty, Paint, &cntBuilder::cnvProperty_Paint),
    FW_ON(scbPropertyBar, ValueChanged, &cntBuilder::scbPropertyBar_ValueChanged),
};

// Zoom entries: caption and drawing resolution (the list's key).
struct ZoomEntry {
  const char *caption;
  // Used as the list key, and the value that reaches the measuring resolution. It cannot be worked
  // out from the caption: the steps are 36 dpi except from 180 to 204 and from 204 to 240, where
  // they are 24 and 36.
  int dpi;
};
// The order matters beyond display: the position in this table is what Designer_Preferences stores
// and Zoom_Set takes, so inserting or moving an entry gives stored preferences another meaning.
// Init selects the key 108, which has to stay in the table.
constexpr ZoomEntry kZoom[] = {{"75%", 72}, {"100%", 108}, {"125%", 144}, {"150%", 180}, {"175%", 204}, {"200%", 240}};

// The tool column is the surface's own control kind.
void RegisterToolbarKind() {
  // The static's initializer runs at the first call only, so further surfaces pass through here
  // without registering again.
  static const bool once = [] {
    // The check leaves a registration made elsewhere under the same name in place.
    if (!fw::IsKindRegistered("cntBuilder_Toolbar")) fw::RegisterKind<cntBuilder_Toolbar>("cntBuilder_Toolbar");
    return true;
  }();
  (void)once;
}

}  // namespace

cntBuilder::cntBuilder() {
  // Has to come before BuildForm, because the first row of kControls asks for the kind
  // "cntBuilder_Toolbar" by name.
  RegisterToolbarKind();
  SetDesignSize(800, 300);
  SetTransparent(true);
  fw::BuildForm(*this, kControls, kHandlers);
  // The unit list's rows as made; Init gives them their keys.
  lstPopup &units = lstMeasuring();
  // Change events stay off while the rows are made, so that lstMeasuring_OnKeyChanged does not run
  // on a surface that Init has not yet set up.
  units.SetDoChangeEvent(false);
  // The keys are empty variants here, so until Init has run the chosen row gives no usable unit
  // number.
  for (const char *unit : {"Millimeter", "Pixel", "Inch"}) units.Data_Add(unit, fw::Variant());
  units.SetListIndex(0);
  units.SetDoChangeEvent(true);
}

cntBuilder::~cntBuilder() = default;

// ---- controls
// ---------------------------------------------------------------------

cntBuilder_Toolbar &cntBuilder::cntBuilder_Toolbar1() const { return Get<cntBuilder_Toolbar>("cntBuilder_Toolbar1"); }
// The accessors here look their control up by its name in kControls. The names are plain strings,
// so the compiler does not notice when a control is renamed in the table but not here.
fw::Canvas &cntBuilder::cnvPreview_Container() const { return Get<fw::Canvas>("cnvPreview_Container"); }
fw::Canvas &cntBuilder::cnvPreview() const { return Get<fw::Canvas>("cnvPreview"); }
lstPopup &cntBuilder::lstMeasuring() const { return Get<lstPopup>("lstMeasuring"); }
fw::Separator &cntBuilder::Separator1() const { return Get<fw::Separator>("Separator1"); }
fw::ScrollBar &cntBuilder::scbPreview_Vertical() const { return Get<fw::ScrollBar>("scbPreview_Vertical"); }
fw::ScrollBar &cntBuilder::scbPreview_Horizontal() const { return Get<fw::ScrollBar>("scbPreview_Horizontal"); }
// Handed out as the framework's base type although the table makes a labLabel; chkShowRaster is
// treated the same way with chkCheckBox.
fw::Label &cntBuilder::lblPosInfo() const { return Get<fw::Label>("lblPosInfo"); }
lstPopup &cntBuilder::lstZoom() const { return Get<lstPopup>("lstZoom"); }
fw::Separator &cntBuilder::sepZoom() const { return Get<fw::Separator>("sepZoom"); }
lstPopup &cntBuilder::lstRaster() const { return Get<lstPopup>("lstRaster"); }
fw::CheckBox &cntBuilder::chkShowRaster() const { return Get<fw::CheckBox>("chkShowRaster"); }
fw::Separator &cntBuilder::sepRaster() const { return Get<fw::Separator>("sepRaster"); }
fw::Label &cntBuilder::lblRaster() const { return Get<fw::Label>("lblRaster"); }
fw::Canvas &cntBuilder::ImageWell1() const { return Get<fw::Canvas>("ImageWell1"); }
fw::Canvas &cntBuilder::cnvSelection() const { return Get<fw::Canvas>("cnvSelection"); }
fw::Label &cntBuilder::labLabel1() const { return Get<fw::Label>("labLabel1"); }
lstPopup &cntBuilder::lstPages() const { return Get<lstPopup>("lstPages"); }
lstPopup &cntBuilder::lstElements() const { return Get<lstPopup>("lstElements"); }
fw::Label &cntBuilder::labLabel5() const { return Get<fw::Label>("labLabel5"); }
cnvVerlauf &cntBuilder::cnvVerlauf2() const { return Get<cnvVerlauf>("cnvVerlauf2"); }
CQGGrid_PictButton *cntBuilder::btnDelete(int index) const {
  if (index < 0 || index > 1) return nullptr;
  // The cast also gives nullptr when the control found is of another type, so callers test the
  // pointer even for the indexes 0 and 1.
  return dynamic_cast<CQGGrid_PictButton *>(FindControl("btnDelete", index));
}
cnvVerlauf &cntBuilder::cnvVerlauf1() const { return Get<cnvVerlauf>("cnvVerlauf1"); }
fw::Canvas &cntBuilder::cnvProperty() const { return Get<fw::Canvas>("cnvProperty"); }
fw::ScrollBar &cntBuilder::scbPropertyBar() const { return Get<fw::ScrollBar>("scbPropertyBar"); }
fw::Canvas &cntBuilder::cnvProperty_Embed() const { return Get<fw::Canvas>("cnvProperty_Embed"); }

// ---- opening and closing
// ---------------------------------------------------------

void cntBuilder::Init() {
  double_click_time_ = fw::DoubleClickTime();
  selection_.clear();
  stored_selection_.clear();

  // The unit list: its first selection sets the unit and fills the raster
  // list for it.
  lstMeasuring().SetDoChangeEvent(false);
  // Drops the rows made by the constructor, which have the same captions but no keys; without this
  // each unit would be listed twice.
  lstMeasuring().Data_Clear(false);
  lstMeasuring().Data_Add("Millimeter", 1);
  lstMeasuring().Data_Add("Pixel", 2);
  lstMeasuring().Data_Add("Inch", 3);
  // Leaves nothing chosen, so that the selection made below, with events on again, counts as a
  // change and is reported.
  lstMeasuring().SetListIndex(-1);
  lstMeasuring().SetDoChangeEvent(true);
  lstMeasuring().Sel_First();
  // Key 2 is the middle of the unit's three raster steps. The line relies on the unit selection
  // just above having filled the raster list.
  lstRaster().Sel_Key(2, 0);
  lstZoom().SetDoChangeEvent(false);
  lstZoom().Data_Clear(false);
  for (const ZoomEntry &z : kZoom) lstZoom().Data_Add(z.caption, z.dpi);
  // As with the units: no entry is chosen until events are back on, so the first zoom selection is
  // reported and the zoom takes effect.
  lstZoom().SetListIndex(-1);
  lstZoom().SetDoChangeEvent(true);
  // Selects the 100% entry, which stands at position 1, the same value zoom_index_ starts with.
  lstZoom().Sel_Key(108, 1);

  // The areas once: the preview 20 narrower, the selection area 20 wider
  // to the left, the property area under it.
  cnvPreview_Container().SetWidth(cnvPreview_Container().Width() - 20);
  // Left and width change by the same 20, so the right edge stays put: with the table's numbers
  // 613 and 186 become 593 and 206, both ending at 799. The shifts are relative, so running Init
  // twice would move the areas twice.
  cnvSelection().SetLeft(cnvSelection().Left() - 20);
  cnvSelection().SetWidth(cnvSelection().Width() + 20);
  // Copies the values just changed, so this must follow the two lines above to keep both areas
  // flush.
  cnvProperty().SetLeft(cnvSelection().Left());
  cnvProperty().SetWidth(cnvSelection().Width());

  loadAllPropertyPanel();
  // Only the starting state: a stored "rastershow" is applied after Init and can untick the box
  // again.
  chkShowRaster().SetValue(true);
  Refresh_PosInfo(0, 0);
}

void cntBuilder::Event_Open() {
  // Runs before Open is raised, so the host's handler already finds filled lists and panels.
  // Stored preferences come last and replace the defaults chosen here.
  Init();
  fw::ContainerControl::Event_Open();  // raises Open
  fw::Ref<CNamedValues> prefs = Preferences_Load(*this);
  // A nil answer keeps the defaults that Init selected.
  if (prefs) SetDesigner_Preferences(prefs);
}

void cntBuilder::Event_Close() {
  selection_.clear();
  // The preferences are read from the popups, so this happens before the base class closes the
  // surface. They are gathered only when a host has attached a handler.
  if (Preferences_Save) Preferences_Save(*this, Designer_Preferences());
  fw::ContainerControl::Event_Close();
}

void cntBuilder::Event_Activate() {
  // The resolution is shared beyond this surface, so the old value is kept before it is replaced.
  // Calls must alternate with Event_Deactivate: a second activation in a row would keep the zoom's
  // own value as the one to restore.
  old_dpi_ = modPrintingGlobals::Resolution_DPI();
  const std::int32_t dpi = lstZoom().Data_Key(-1).IntegerValue();
  // A zoom list without a usable key gives 0, which must not become the resolution; the current
  // one then stays.
  if (dpi > 0) modPrintingGlobals::SetResolution_DPI(dpi);
  // The resolution is switched at every activation, but the layout changes below are relative and
  // would add up if repeated.
  if (activated_once_) return;
  // The status bar takes the small font once.
  activated_once_ = true;
  // The list's type is spelled out because the pointers are of different control classes and no
  // common type could be deduced.
  for (fw::RectControl *c : std::initializer_list<fw::RectControl *>{&lblPosInfo(), &lblRaster(), &lstRaster(),
                                                                     &chkShowRaster(), &lstMeasuring(), &lstZoom()})
    c->SetTextFont("SmallSystem");
  for (lstPopup *l : {&lstZoom(), &lstMeasuring(), &lstRaster()}) l->SetTop(l->Top() + 2);
  lstMeasuring().SetWidth(lstMeasuring().Width() - 2);
  sepRaster().SetTop(sepRaster().Top() + 2);
  sepRaster().SetHeight(sepRaster().Height() - 4);
  // Taken from the raster separator after its own change, so both lines match: with the table's
  // numbers, top 274 and height 24.
  sepZoom().SetTop(sepRaster().Top());
  sepZoom().SetHeight(sepRaster().Height());
}

void cntBuilder::Event_Deactivate() {
  // 0 means nothing was kept, so a deactivation without an activation before it leaves the
  // resolution alone.
  if (old_dpi_ > 0) modPrintingGlobals::SetResolution_DPI(old_dpi_);
  // Marks the kept value as used, so a repeated call restores nothing.
  old_dpi_ = 0;
}

void cntBuilder::Surface_Resized(fw::ContainerControl &) { Event_Resized(); }

void cntBuilder::Event_Resized() {
  // The scroll bars are fitted to the new view size first, so that the part drawn next matches
  // them.
  Scrollbar_Adjust_Preview();
  drawBuffer();
  cnvProperty().Invalidate();
  // The separator is locked to the left edge and the caption to the right, so they approach each
  // other as the surface narrows. In the table the separator ends at 159 + 5 = 164 and the caption
  // starts at 183, leaving 19 pixels; the caption still shows when they just touch and is hidden
  // once they would overlap.
  lblRaster().SetVisible(sepRaster().Left() + sepRaster().Width() <= lblRaster().Left());
}

void cntBuilder::cnvVerlauf_Open(cnvVerlauf &sender) { sender.PaintColor = fw::DarkBevelColor(); }

// Only notes the tool; the handlers of the page view read it when the mouse is used there.
void cntBuilder::cntBuilder_Toolbar1_onBtnClicked(cntBuilder_Toolbar &, std::int32_t tool) { eiBuilder_State = tool; }

// ---- designer preferences
// ---------------------------------------------------------

fw::Ref<CNamedValues> cntBuilder::Designer_Preferences() const {
  fw::Ref<CNamedValues> prefs = fw::New<CNamedValues>();
  // The zoom is stored as a position, not as its key: with 125% chosen the key is 144 and 2 is
  // stored. The unit and the raster are stored as keys.
  prefs->Append("zoom", lstZoom().Data_PosOfKey(lstZoom().Data_Key(-1)), false);
  prefs->Append("measuringunit", lstMeasuring().Data_Key(-1), false);
  // Written as text, which SetDesigner_Preferences turns back with TextToBoolean; the two have to
  // change together.
  prefs->Append("rastershow", BooleanToText(raster_visible_), false);
  prefs->Append("rasterwidth", lstRaster().Data_Key(-1), false);
  return prefs;
}

void cntBuilder::SetDesigner_Preferences(const fw::Ref<CNamedValues> &prefs) {
  if (!prefs) return;
  // The unit goes first because choosing one refills the raster list; a raster step applied
  // earlier would refer to the list of the previous unit. A name that is absent leaves its current
  // setting untouched.
  if (prefs->PosOfName("measuringunit") >= 0) MeasuringUnit_Set(prefs->ValueOfName("measuringunit").IntegerValue());
  if (prefs->PosOfName("rastershow") >= 0)
    SetRaster_Visible(TextToBoolean(prefs->ValueOfName("rastershow").StringValue()));
  if (prefs->PosOfName("rasterwidth") >= 0) Raster_Set(prefs->ValueOfName("rasterwidth").IntegerValue());
  // Expects the position written by Designer_Preferences, so a stored 2 selects 125% and with it
  // 144 dpi.
  if (prefs->PosOfName("zoom") >= 0) Zoom_Set(prefs->ValueOfName("zoom").IntegerValue());
}
