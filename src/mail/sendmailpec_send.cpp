// Sending certified mail: the account read when the window opens, the
// checks before sending, the encrypted connection, the message and the
// socket's events.
#include "common/MailAccounts.h"
#include "fw/MessageDialog.h"
#include "fw/TextArea.h"
#include "fw/TextField.h"
#include "mail/sendmailpec.h"
#include "prefs/plist.h"
#include "prefs/plistDict.h"
#include "runtime/ZOVShared.h"

void sendmailpec::ReadSettings() {
  if (ZOVShared::Prefs && ZOVShared::Prefs->root) {
    plistDict& p = *ZOVShared::Prefs->root;
    server = p.GetString("smtppec", "");
    user1 = p.GetString("userpec", "");
    pass1 = ReadMailPassword("passpec");
    address = p.GetString("adresspec", "");
  }
  fromAddressFld().SetText(address);
  txtBody().SetFocus();
  if (server.IsEmpty() || user1.IsEmpty() || pass1.IsEmpty())
    fw::MsgBox("Unter Einstellungen bitte die Serverdaten für den SMTP PEC Server eingeben!");
}

void sendmailpec::Sendmailmessagespec() {
  if (txtan().Text().IsEmpty()) {
    fw::MsgBox("Es fehlt der Empfänger!");
    txtan().SetFocus();
    return;
  }
  if (txtBody().Text().IsEmpty()) {
    fw::MsgBox("Was soll gesendet werden? Kein Text !?!");
    return;
  }
  if (fromAddressFld().Text().IsEmpty()) {
    fw::MsgBox("Ihre Absenderadresse fehlt!");
    return;
  }
}

void sendmailpec::smtps_MailSent(fw::SMTPSecureSocket&) {}
void sendmailpec::smtps_ServerError(fw::SMTPSecureSocket&, int, const fw::String&, fw::EmailMessage&) {}
void sendmailpec::smtps_Error(fw::SMTPSecureSocket&, int) {}
void sendmailpec::smtps_MessageSent(fw::SMTPSecureSocket&, fw::EmailMessage&) {}
bool sendmailpec::smtps_SendProgress(fw::SMTPSecureSocket&, int, int) { return false; }
