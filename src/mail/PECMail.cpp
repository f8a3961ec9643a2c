#include "mail/PECMail.h"

#include "fw/FormBuilder.h"
#include "fw/PushButton.h"
#include "mail/Obenmenu.h"

namespace {

const fw::ControlSpec kControls[] = {
    {"Label1", -1, "Label", nullptr, 0, 20, 20, 380, 60, "", -1,
     "Der PEC-Mail-Empfang ist in dieser Version noch nicht verfügbar.", {{"Multiline", true}}},
    {"PushButton1", -1, "PushButton", nullptr, 0, 300, 96, 100, 24, "", 0, "OK", {{"Default", true}, {"Cancel", true}}},
};

const fw::HandlerSpec kHandlers[] = {
    FW_ON(PushButton1, Action, &PECMail::PushButton1_Action),
};

}  // namespace

const char* const PECMail::kMenuItems[] = {"MailMailnachunten", "MailMailnachoben", "MailMailzurückschreiben", "MailPDFAnhangzeigen", "MailMailsenden", nullptr};

PECMail::PECMail() {
  SetTitle("PEC Mail");
  SetWidth(420);
  SetHeight(136);
  SetResizeable(false);
  AttachObenmenu(*this, kMenuItems, menuLog);
  fw::BuildForm(*this, kControls, kHandlers);
}

void PECMail::PushButton1_Action(fw::PushButton&) { Close(); }
