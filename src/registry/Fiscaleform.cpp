#include "registry/Fiscaleform.h"

#include "fw/FormBuilder.h"
#include "fw/PushButton.h"

namespace {

const fw::ControlSpec kControls[] = {
    {"Label1", -1, "Label", nullptr, 0, 20, 20, 380, 60, "", -1,
     "Die Berechnung der Steuernummer ist in dieser Version noch nicht verfügbar.", {{"Multiline", true}}},
    {"PushButton1", -1, "PushButton", nullptr, 0, 300, 96, 100, 24, "", 0, "OK", {{"Default", true}, {"Cancel", true}}},
};

const fw::HandlerSpec kHandlers[] = {
    FW_ON(PushButton1, Action, &Fiscaleform::PushButton1_Action),
};

}  // namespace

Fiscaleform::Fiscaleform() {
  SetTitle("Steuernummer berechnen");
  SetWidth(420);
  SetHeight(136);
  SetResizeable(false);
  fw::BuildForm(*this, kControls, kHandlers);
}

void Fiscaleform::PushButton1_Action(fw::PushButton&) { Close(); }
