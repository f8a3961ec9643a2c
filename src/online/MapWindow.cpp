/*
 * Builds a fixed-size window from a control table and turns a typed place and a slider value into
 * one map address, which the embedded viewer loads. "Go" and the slider both end in ShowMap, which
 * reads the controls afresh on each call, so the current request lives in the controls themselves.
 * Only the "Go" path refuses a blank place first and looks at the viewer afterwards to report a
 * missing picture.
 */
#include "online/MapWindow.h"

#include "common/WindowStyle.h"
#include "fw/BevelButton.h"
#include "fw/FormBuilder.h"
#include "fw/HTMLViewer.h"
#include "fw/PushButton.h"
#include "fw/Slider.h"
#include "fw/Text.h"
#include "fw/TextField.h"
#include "runtime/MessageBox.h"
#include "runtime/ZOVShared.h"

namespace {

// The names in the first column are the keys for the Get calls of the accessors and for the FW_ON
// entries below, so a rename has to be made in all three places.
const fw::ControlSpec kControls[] = {
    {"sZoom", -1, "Slider", nullptr, 0, 418, 83, 152, 20, "LT", 3, nullptr,
     {{"Minimum", 0}, {"Maximum", 20}, {"Value", 14}, {"LineStep", 1}, {"PageStep", 20}, {"LiveScroll", false}}},
    {"txtDest", -1, "TextField", nullptr, 0, 73, 34, 437, 25, "LT", 4, "", {{"TextFont", "System"}}},
    {"BevelButton1", -1, "BevelButton", nullptr, 0, 522, 34, 48, 25, "LT", 5, "Go", {{"AcceptFocus", false}}},
    {"Label1", -1, "Label", nullptr, 0, 20, 35, 111, 20, "LT", 6, "Ziel", {{"Transparent", true}}},
    {"ViewIt", -1, "HTMLViewer", nullptr, 0, 20, 142, 550, 550, "LT", 0, nullptr, {}},
    {"Label2", -1, "Label", nullptr, 0, 334, 83, 72, 20, "LT", 7, "Zoom", {}},
    {"cnvVerlauf1", -1, "cnvVerlauf", nullptr, 0, 20, 123, 550, 18, "LT", 8, nullptr,
     {{"Text", ""}, {"LightToDark", true}, {"PaintColor", fw::Color(0x000000)}}},
    {"ptprint", -1, "PushButton", nullptr, 0, 20, 81, 122, 22, "LT", 9, "Drucken", {}},
};

const fw::HandlerSpec kHandlers[] = {
    FW_ON(sZoom, ValueChanged, &MapWindow::sZoom_ValueChanged),
    FW_ON(BevelButton1, Action, &MapWindow::BevelButton1_Action),
    FW_ON(ptprint, Action, &MapWindow::ptprint_Action),
};

}  // namespace

MapWindow::MapWindow() {
  SetTitle("ZOV Maps");
  SetWidth(590);
  SetHeight(712);
  SetMinWidth(590);
  SetMinHeight(712);
  SetMaxWidth(590);
  SetMaxHeight(712);
  SetResizeable(false);
  SetFrame(11);
  SetPlacement(4);
  SetMinimizeButton(true);
  SetMaximizeButton(false);
  fw::BuildForm(*this, kControls, kHandlers);
}

fw::Slider& MapWindow::sZoom() const { return Get<fw::Slider>("sZoom"); }
fw::TextField& MapWindow::txtDest() const { return Get<fw::TextField>("txtDest"); }
fw::BevelButton& MapWindow::BevelButton1() const { return Get<fw::BevelButton>("BevelButton1"); }
fw::HTMLViewer& MapWindow::ViewIt() const { return Get<fw::HTMLViewer>("ViewIt"); }
fw::PushButton& MapWindow::ptprint() const { return Get<fw::PushButton>("ptprint"); }

void MapWindow::Event_Open() {
  // The style is applied only when preferences exist; without them the window keeps the look the
  // constructor gave it.
  if (ZOVShared::Prefs) ApplyWindowStyle(*this);
}

void MapWindow::ShowMap() {
  maptype = "roadmap";
  // The changed text goes back into the field, so the user sees exactly what is asked for:
  // "Hauptstraße" becomes "Hauptstrasse".
  const fw::String place = fw::ReplaceAllExact(txtDest().Text(), "ß", "ss");
  txtDest().SetText(place);
  const std::int32_t zoom = sZoom().Value();
  mapurl = gDirections.GetMapByAddress(place, zoom, 600, 600, maptype, false);
  ViewIt().LoadURL(mapurl);
}

void MapWindow::sZoom_ValueChanged(fw::Slider&) { ShowMap(); }
void MapWindow::BevelButton1_Action(fw::BevelButton&) {
  // The trim serves this test alone; ShowMap sends the field's text with its outer blanks.
  if (fw::Trim(txtDest().Text()).IsEmpty()) {
    ShowErrorBox("Kein Ziel eingegeben.", "Geben Sie im Feld \"Ziel\" einen Ort oder eine Adresse ein.", this);
    return;
  }
  // The test below reads the viewer straight after this call, so it counts on the load being
  // finished when ShowMap returns.
  ShowMap();
  // A place the service does not answer for (no connection, an error, no
  // picture) is said, not left as an empty viewer.
  if (!ViewIt().ShownPicture())
    ShowErrorBox("Die Karte konnte nicht geladen werden.",
                 "Der Kartendienst ist nicht erreichbar oder liefert keine Karte (" + ViewIt().ErrorMessage() + ").",
                 this);
}
void MapWindow::ptprint_Action(fw::PushButton&) { ViewIt().Print(); }
