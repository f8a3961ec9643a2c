#include "online/Downloadform.h"

#include "fw/FormBuilder.h"
#include "fw/PushButton.h"

namespace {

const fw::ControlSpec kControls[] = {
    {"Label1", -1, "Label", nullptr, 0, 20, 20, 380, 60, "", -1,
     "Das Herunterladen der Vorlagen und Dateien ist in dieser Version noch nicht verfügbar.", {{"Multiline", true}}},
    {"PushButton1", -1, "PushButton", nullptr, 0, 300, 96, 100, 24, "", 0, "OK", {{"Default", true}, {"Cancel", true}}},
};

const fw::HandlerSpec kHandlers[] = {
    FW_ON(PushButton1, Action, &Downloadform::PushButton1_Action),
};

}  // namespace

Downloadform::Downloadform() {
  SetTitle("Download Dateien");
  SetWidth(420);
  SetHeight(136);
  SetResizeable(false);
  fw::BuildForm(*this, kControls, kHandlers);
}

void Downloadform::PushButton1_Action(fw::PushButton&) { Close(); }
