#include "mail/sendmail.h"

#include "fw/FormBuilder.h"
#include "fw/MessageDialog.h"
#include "fw/PushButton.h"
#include "fw/Text.h"
#include "fw/TextArea.h"
#include "fw/TextField.h"
#include "mail/MailWindows.h"
#include "mail/Obenmenu.h"
#include "prefs/plist.h"
#include "prefs/plistDict.h"
#include "runtime/ZOVShared.h"

namespace {

const fw::ControlSpec kControls[] = {
    {"Label1", -1, "Label", nullptr, 0, 20, 16, 70, 20, "", -1, "An:", {}},
    {"txtan", -1, "TextField", nullptr, 0, 96, 14, 404, 22, "LTR", 0, "", {}},
    {"Label2", -1, "Label", nullptr, 0, 20, 46, 70, 20, "", -1, "Betreff:", {}},
    {"subjectFld", -1, "TextField", nullptr, 0, 96, 44, 404, 22, "LTR", 1, "", {}},
    {"Label4", -1, "Label", nullptr, 0, 20, 76, 70, 20, "", -1, "Anhang:", {}},
    {"fileFld", -1, "TextField", nullptr, 0, 96, 74, 404, 22, "LTR", 2, "", {}},
    {"txtBody", -1, "TextArea", nullptr, 0, 20, 106, 480, 150, "LTRB", 3, "", {{"MultiLine", true}}},
    {"Label3", -1, "Label", nullptr, 0, 20, 264, 300, 36, "LB", -1,
     "Das Senden von Mails ist in dieser Version noch nicht verfügbar.", {{"Multiline", true}}},
    {"btSend", -1, "PushButton", nullptr, 0, 310, 270, 90, 24, "RB", 4, "Senden", {}},
    {"PushButton1", -1, "PushButton", nullptr, 0, 410, 270, 90, 24, "RB", 5, "Schließen", {{"Cancel", true}}},
};

const fw::HandlerSpec kHandlers[] = {
    FW_ON_SELF(Open, &sendmail::Window_Open),
    FW_ON_SELF(Close, &sendmail::Window_Close),
    FW_ON(btSend, Action, &sendmail::btSend_Action),
    FW_ON(PushButton1, Action, &sendmail::PushButton1_Action),
};

sendmail* openComposer = nullptr;

}  // namespace

const char* const sendmail::kMenuItems[] = {"AblageSichern", "MailMailsenden", "AblageBeenden", "MailAnhangeinfügen", nullptr};

sendmail::sendmail() {
  SetTitle("Neues Mail");
  SetWidth(520);
  SetHeight(306);
  AttachObenmenu(*this, kMenuItems, menuLog);
  fw::BuildForm(*this, kControls, kHandlers);
}

fw::TextField& sendmail::txtan() const { return Get<fw::TextField>("txtan"); }
fw::TextField& sendmail::subjectFld() const { return Get<fw::TextField>("subjectFld"); }
fw::TextArea& sendmail::txtBody() const { return Get<fw::TextArea>("txtBody"); }
fw::TextField& sendmail::fileFld() const { return Get<fw::TextField>("fileFld"); }

sendmail* sendmail::OpenComposer() { return openComposer && openComposer->IsOpen() ? openComposer : nullptr; }

void sendmail::Window_Open(fw::Window&) {
  openComposer = this;
  ComposerOpen = true;
  ApplyMailWindowStyle(*this);
}

void sendmail::Window_Close(fw::Window&) {
  if (openComposer == this) openComposer = nullptr;
  ComposerOpen = false;
}

void sendmail::Sendmailmessages() {
  if (fw::Trim(txtan().Text()).IsEmpty()) {
    fw::MsgBox("Es fehlt der Empfänger!");
    return;
  }
  if (fw::Trim(txtBody().Text()).IsEmpty()) {
    fw::MsgBox("Was soll gesendet werden? Kein Text !?!");
    return;
  }
  fw::String sender;
  if (ZOVShared::Prefs && ZOVShared::Prefs->root) sender = ZOVShared::Prefs->root->GetString("user1", "");
  if (fw::Trim(sender).IsEmpty()) {
    fw::MsgBox("Ihre Absenderadresse fehlt!");
    return;
  }
  ++sendRequests;
  fw::MsgBox("Das Senden von Mails ist in dieser Version noch nicht verfügbar.");
}

void sendmail::btSend_Action(fw::PushButton&) { Sendmailmessages(); }
void sendmail::PushButton1_Action(fw::PushButton&) { Close(); }
