// Sending certified mail: the account read when the window opens, the
// checks before sending, the connection (always TLS from the first byte),
// the message and the socket's events.
//
// Each press sends the one message of the fields on a fresh queue; while a
// sending is under way a further request does nothing, so a message is
// never delivered twice. After any failure "Senden" is enabled again.
#include "common/MailAccounts.h"
#include "fw/MessageDialog.h"
#include "fw/Mime.h"
#include "fw/ProgressBar.h"
#include "fw/PushButton.h"
#include "fw/Smtp.h"
#include "fw/System.h"
#include "fw/Text.h"
#include "fw/TextArea.h"
#include "fw/TextField.h"
#include "mail/MailSending_p.h"
#include "mail/sendmailpec.h"
#include "prefs/plist.h"
#include "prefs/plistDict.h"
#include "runtime/MessageBox.h"
#include "runtime/ZOVShared.h"

fw::SMTPSecureSocket& sendmailpec::smtps() const { return Get<fw::SMTPSecureSocket>("smtps"); }

void sendmailpec::ReadSettings() {
  if (ZOVShared::Prefs && ZOVShared::Prefs->root) {
    plistDict& p = *ZOVShared::Prefs->root;
    server = p.GetString("smtppec", "");
    user1 = p.GetString("userpec", "");
    pass1 = ReadMailPassword("passpec");
    // A password still in the preferences moves to the credential store
    // (kept where it is when the store cannot take it).
    MovePasswordOutOfPreferences("passpec");
    address = p.GetString("adresspec", "");
  }
  fromAddressFld().SetText(address);
  txtBody().SetFocus();
  // Only the server data the settings lack; a password the credential
  // store cannot give is asked for when the mail is sent.
  if (fw::Trim(server).IsEmpty() || user1.IsEmpty())
    fw::MsgBox("Unter Einstellungen bitte die Serverdaten für den SMTP PEC Server eingeben!");
}

void sendmailpec::Sendmailmessagespec() {
  fw::SMTPSecureSocket& socket = smtps();
  if (socket.Busy()) return;  // the message under way is not sent twice
  std::vector<fw::String> recipients;
  if (!mailsending::CheckFields(*this, recipients)) return;
  const int port = ZOVShared::Prefs && ZOVShared::Prefs->root
                       ? mailsending::PortSetting(*ZOVShared::Prefs->root, "smtpportpec", 465)
                       : 465;

  fw::Ref<fw::EmailMessage> message;
  const fw::String problem = mailsending::BuildMessage(*this, recipients, "ZOV SMTP", message);
  if (!problem.IsEmpty()) {
    fw::MsgBox(problem);
    if (problem.Utf8().rfind("Empfänger", 0) == 0) txtan().SetFocus();
    return;
  }

  btclose().SetEnabled(false);
  socket.SetAddress(fw::Trim(server));  // the certificate is checked against it
  socket.SetUsername(user1);
  socket.SetPassword(pass1);
  socket.SetTrustedCAFile(mailsending::TrustedCA());
  socket.SetPort(port);
  socket.SetSecure(true);
  socket.SetConnectionType(1);
  socket.SetSMTPConnectionMode(0);
  socket.Connect();
  socket.Messages().clear();
  socket.AppendMessage(message);
  mailbar().SetVisible(true);
  mailbar().Refresh(false);
  socket.SendMail();
}

void sendmailpec::smtps_MailSent(fw::SMTPSecureSocket&) {
  fw::Beep();
  mailbar().SetVisible(false);
  Close();
}

void sendmailpec::smtps_ServerError(fw::SMTPSecureSocket&, int, const fw::String& text, fw::EmailMessage&) {
  mailbar().SetVisible(false);
  btclose().SetEnabled(true);
  fw::MsgBox("Error: " + text);
}

void sendmailpec::smtps_Error(fw::SMTPSecureSocket& sender, int code) {
  mailbar().SetVisible(false);
  btclose().SetEnabled(true);
  ShowErrorBox("Fehler beim senden des Mail!", mailsending::ErrorReason(sender, code), this);
}

void sendmailpec::smtps_MessageSent(fw::SMTPSecureSocket&, fw::EmailMessage&) {}
bool sendmailpec::smtps_SendProgress(fw::SMTPSecureSocket&, int, int) { return false; }
