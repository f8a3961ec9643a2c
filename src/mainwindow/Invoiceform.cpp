#include "mainwindow/Invoiceform.h"

#include "fw/FormBuilder.h"

namespace {

const fw::ControlSpec kControls[] = {
    {"lblTitle", -1, "Label", nullptr, 0, 20, 20, 860, 40, "LTR", -1, "ZOV", {{"TextSize", 24}, {"Bold", true}}},
};

}  // namespace

Invoiceform::Invoiceform() {
  SetTitle("ZOV");
  SetWidth(900);
  SetHeight(600);
  SetMinWidth(600);
  SetMinHeight(400);
  SetResizeable(true);
  fw::BuildForm(*this, kControls);
}
