// The client page's own work: the municipality picker that fills the town
// and the dialling prefix, the map of the client's address and the
// tax-code calculator. The pickers hand their results back through the
// shared properties of runtime/PickedID.h, read right after they close.
#include "documents/Dokucontrol.h"
#include "fw/Slider.h"
#include "fw/TextField.h"
#include "fw/Window.h"
#include "online/MapWindow.h"
#include "registry/Comuneform.h"
#include "registry/Fiscaleform.h"
#include "runtime/PickedID.h"

namespace {

// Shows a shared picker modally within the view's window.
template <class W>
W& ShowPicker(fw::RectControl& view) {
  W& picker = fw::Shared<W>();
  if (fw::Window* w = view.Window()) picker.ShowModalWithin(*w);
  else picker.ShowModal();
  return picker;
}

}  // namespace

void Dokucontrol::btsearch_Action(fw::BevelButton&) {
  ShowPicker<Comuneform>(*this);
  if (ZOVShared::ComuneName.IsEmpty()) return;
  Get<fw::TextField>("txtOrt").SetText(ZOVShared::ComunePostcode + " " + ZOVShared::ComuneName + " (" +
                                       ZOVShared::ComuneProvince + ")");
  fw::TextField& phone = Get<fw::TextField>("txtTelefon");
  if (phone.Text().IsEmpty()) phone.SetText(ZOVShared::ComunePhonePrefix);
}

fw::String Dokucontrol::ClientAddress() const {
  return Get<fw::TextField>("txtOrt").Text() + " " + Get<fw::TextField>("txtAdresse2").Text() + " " +
         Get<fw::TextField>("txtAdresse1").Text();
}

void Dokucontrol::PSButton5_Action(PSButton&) {
  MapWindow& map = fw::Shared<MapWindow>();
  map.txtDest().SetText(ClientAddress());
  map.Show();
  map.ShowMap();
}

void Dokucontrol::btfiscale_Action(fw::BevelButton&) {
  ShowPicker<Fiscaleform>(*this);
  if (ZOVShared::CodiceFiscaleResult.IsEmpty()) return;
  Get<fw::TextField>("txtSteuernummer").SetText(ZOVShared::CodiceFiscaleResult);
  ZOVShared::CodiceFiscaleResult = "";
}
