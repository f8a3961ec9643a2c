#include "online/MapWindow.h"

#include "fw/FormBuilder.h"
#include "fw/HTMLViewer.h"
#include "fw/PushButton.h"
#include "fw/Slider.h"
#include "fw/Text.h"
#include "fw/TextField.h"

namespace {

const fw::ControlSpec kControls[] = {
    {"txtDest", -1, "TextField", nullptr, 0, 20, 14, 470, 22, "LTR", 0, nullptr, {}},
    {"sZoom", -1, "Slider", nullptr, 0, 500, 18, 120, 14, "TR", 1, nullptr,
     {{"Minimum", 1}, {"Maximum", 20}, {"Value", 14}}},
    {"ViewIt", -1, "HTMLViewer", nullptr, 0, 20, 46, 600, 600, "LTRB", -1, nullptr, {}},
    {"PushButton1", -1, "PushButton", nullptr, 0, 520, 656, 100, 24, "RB", 2, "OK",
     {{"Default", true}, {"Cancel", true}}},
};

const fw::HandlerSpec kHandlers[] = {
    FW_ON(PushButton1, Action, &MapWindow::PushButton1_Action),
    FW_ON(sZoom, ValueChanged, &MapWindow::sZoom_ValueChanged),
};

}  // namespace

MapWindow::MapWindow() {
  SetTitle("Google Maps");
  SetWidth(640);
  SetHeight(690);
  SetResizeable(false);
  fw::BuildForm(*this, kControls, kHandlers);
}

fw::TextField& MapWindow::txtDest() const { return Get<fw::TextField>("txtDest"); }
fw::Slider& MapWindow::sZoom() const { return Get<fw::Slider>("sZoom"); }
fw::HTMLViewer& MapWindow::ViewIt() const { return Get<fw::HTMLViewer>("ViewIt"); }

void MapWindow::ShowMap() {
  const fw::String place = fw::ReplaceAllExact(txtDest().Text(), "ß", "ss");
  mapurl = gDirections.GetMapByAddress(place, sZoom().Value(), 600, 600, "roadmap", false);
  ViewIt().LoadURL(mapurl);
}

void MapWindow::PushButton1_Action(fw::PushButton&) { Close(); }
void MapWindow::sZoom_ValueChanged(fw::Slider&) {
  if (!txtDest().Text().IsEmpty()) ShowMap();
}
