#include "mail/sendmail.h"

#include "fw/FormBuilder.h"
#include "fw/PushButton.h"
#include "mail/Obenmenu.h"

namespace {

const fw::ControlSpec kControls[] = {
    {"Label1", -1, "Label", nullptr, 0, 20, 20, 380, 60, "", -1,
     "Das Schreiben und Senden von Mails ist in dieser Version noch nicht verfügbar.", {{"Multiline", true}}},
    {"PushButton1", -1, "PushButton", nullptr, 0, 300, 96, 100, 24, "", 0, "OK", {{"Default", true}, {"Cancel", true}}},
};

const fw::HandlerSpec kHandlers[] = {
    FW_ON(PushButton1, Action, &sendmail::PushButton1_Action),
};

}  // namespace

const char* const sendmail::kMenuItems[] = {"AblageSichern", "MailMailsenden", "AblageBeenden", "MailAnhangeinfügen", nullptr};

sendmail::sendmail() {
  SetTitle("Neues Mail");
  SetWidth(420);
  SetHeight(136);
  SetResizeable(false);
  AttachObenmenu(*this, kMenuItems, menuLog);
  fw::BuildForm(*this, kControls, kHandlers);
}

void sendmail::PushButton1_Action(fw::PushButton&) { Close(); }
