// Sending ordinary mail: the account read when the window opens, the checks
// before sending, the connection set-up, the message and the socket's
// events.
#include "common/MailAccounts.h"
#include "fw/MessageDialog.h"
#include "fw/TextArea.h"
#include "fw/TextField.h"
#include "mail/sendmail.h"
#include "prefs/plist.h"
#include "prefs/plistDict.h"
#include "runtime/ZOVShared.h"

void sendmail::ReadSettings() {
  if (ZOVShared::Prefs && ZOVShared::Prefs->root) {
    plistDict& p = *ZOVShared::Prefs->root;
    server = p.GetString("smtpserver", "");
    user1 = p.GetString("user1", "");
    pass1 = ReadMailPassword("pass1");
    address = p.GetString("address", "");
    pop = p.GetInteger("popport", 110);
    smtp = p.GetInteger("smtpport", 25);
  }
  fromAddressFld().SetText(address);
  txtBody().SetFocus();
  if (server.IsEmpty() || user1.IsEmpty() || pass1.IsEmpty())
    fw::MsgBox("Unter Einstellungen bitte die Serverdaten für den SMTP Server eingeben!");
}

void sendmail::Sendmailmessages() {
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

void sendmail::Mailsocket_ConnectionEstablished(fw::SMTPSecureSocket&, const fw::String&) {}
void sendmail::Mailsocket_MailSent(fw::SMTPSecureSocket&) {}
void sendmail::Mailsocket_ServerError(fw::SMTPSecureSocket&, int, const fw::String&, fw::EmailMessage&) {}
void sendmail::Mailsocket_Error(fw::SMTPSecureSocket&, int) {}
void sendmail::Mailsocket_MessageSent(fw::SMTPSecureSocket&, fw::EmailMessage&) {}
bool sendmail::Mailsocket_SendProgress(fw::SMTPSecureSocket&, int, int) { return false; }
