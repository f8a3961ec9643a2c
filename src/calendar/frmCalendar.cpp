#include "calendar/frmCalendar.h"

#include "common/DateTexts.h"
#include "fw/Date.h"
#include "fw/FormBuilder.h"
#include "fw/PushButton.h"
#include "fw/TextField.h"

namespace {

const fw::ControlSpec kControls[] = {
    {"txtDatum", -1, "TextField", nullptr, 0, 10, 10, 160, 22, "LT", 0, "", {}},
    {"btnCancel", -1, "PushButton", nullptr, 0, 10, 44, 75, 22, "LB", 1, "Abbrechen", {{"Cancel", true}}},
    {"btnOK", -1, "PushButton", nullptr, 0, 95, 44, 75, 22, "LB", 2, "OK", {{"Default", true}}},
};

const fw::HandlerSpec kHandlers[] = {
    FW_ON(btnOK, Action, &frmCalendar::btnOK_Action),
    FW_ON(btnCancel, Action, &frmCalendar::btnCancel_Action),
};

}  // namespace

frmCalendar::frmCalendar() {
  SetTitle("Datum");
  SetFrame(1);
  SetWidth(180);
  SetHeight(76);
  SetVisible(false);
  fw::BuildForm(*this, kControls, kHandlers);
  txtDatum().SetText(DateToText(fw::New<fw::Date>()));
}

fw::TextField& frmCalendar::txtDatum() const { return Get<fw::TextField>("txtDatum"); }

void frmCalendar::btnOK_Action(fw::PushButton&) {
  fw::Ref<fw::Date> d = ParseDateText(txtDatum().Text());
  PickedDate = txtDatum().Text().IsEmpty() || !d ? fw::String() : DateToText(d);
  Close();
}

void frmCalendar::btnCancel_Action(fw::PushButton&) {
  PickedDate = "";
  Close();
}
