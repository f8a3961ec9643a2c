#include "online/wUpdateWindow.h"

#include "fw/FormBuilder.h"
#include "fw/PushButton.h"

namespace {

const fw::ControlSpec kControls[] = {
    {"Label1", -1, "Label", nullptr, 0, 20, 20, 380, 60, "", -1,
     "Die Suche nach einer neuen Version ist in dieser Version noch nicht verfügbar.", {{"Multiline", true}}},
    {"PushButton1", -1, "PushButton", nullptr, 0, 300, 96, 100, 24, "", 0, "OK", {{"Default", true}, {"Cancel", true}}},
};

const fw::HandlerSpec kHandlers[] = {
    FW_ON(PushButton1, Action, &wUpdateWindow::PushButton1_Action),
};

}  // namespace

wUpdateWindow::wUpdateWindow() {
  SetTitle("ZOV - Software Update");
  SetWidth(420);
  SetHeight(136);
  SetResizeable(false);
  SetVisible(false);  // shown by CheckForUpdate or its caller
  fw::BuildForm(*this, kControls, kHandlers);
}

void wUpdateWindow::CheckForUpdate(bool quiet) {
  if (quiet) {
    Close();
    return;
  }
  Show();
}

void wUpdateWindow::PushButton1_Action(fw::PushButton&) { Close(); }
