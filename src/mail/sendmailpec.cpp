#include "mail/sendmailpec.h"

#include "fw/FormBuilder.h"
#include "fw/PushButton.h"
#include "fw/TextArea.h"
#include "fw/TextField.h"
#include "mail/Obenmenu.h"

namespace {

const fw::ControlSpec kControls[] = {
    {"Label2", -1, "Label", nullptr, 0, 20, 16, 70, 20, "", -1, "An:", {}},
    {"txtan", -1, "TextField", nullptr, 0, 96, 14, 404, 22, "LTR", 0, "", {}},
    {"Label3", -1, "Label", nullptr, 0, 20, 46, 70, 20, "", -1, "Betreff:", {}},
    {"subjectFld", -1, "TextField", nullptr, 0, 96, 44, 404, 22, "LTR", 1, "", {}},
    {"Label4", -1, "Label", nullptr, 0, 20, 76, 70, 20, "", -1, "Anhang:", {}},
    {"fileFld", -1, "TextField", nullptr, 0, 96, 74, 404, 22, "LTR", 2, "", {}},
    {"txtBody", -1, "TextArea", nullptr, 0, 20, 106, 480, 150, "LTRB", 3, "", {{"MultiLine", true}}},
    {"Label1", -1, "Label", nullptr, 0, 20, 264, 380, 36, "LB", -1,
     "Das Senden von PEC-Mails ist in dieser Version noch nicht verfügbar.", {{"Multiline", true}}},
    {"PushButton1", -1, "PushButton", nullptr, 0, 410, 270, 90, 24, "RB", 4, "OK", {{"Default", true}, {"Cancel", true}}},
};

const fw::HandlerSpec kHandlers[] = {
    FW_ON(PushButton1, Action, &sendmailpec::PushButton1_Action),
};

}  // namespace

const char* const sendmailpec::kMenuItems[] = {"AblageSichern", "MailMailsenden", "AblageBeenden", "MailAnhangeinfügen", nullptr};

sendmailpec::sendmailpec() {
  SetTitle("Neu PEC Mail");
  SetWidth(520);
  SetHeight(306);
  AttachObenmenu(*this, kMenuItems, menuLog);
  fw::BuildForm(*this, kControls, kHandlers);
}

fw::TextField& sendmailpec::txtan() const { return Get<fw::TextField>("txtan"); }
fw::TextField& sendmailpec::subjectFld() const { return Get<fw::TextField>("subjectFld"); }
fw::TextField& sendmailpec::fileFld() const { return Get<fw::TextField>("fileFld"); }
fw::TextArea& sendmailpec::txtBody() const { return Get<fw::TextArea>("txtBody"); }

void sendmailpec::PushButton1_Action(fw::PushButton&) { Close(); }
