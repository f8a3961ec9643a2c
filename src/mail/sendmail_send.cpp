// Sending ordinary mail: the account read when the window opens, the checks
// before sending, the connection set-up, the message and the socket's
// events.
//
// Each press sends the one message of the fields on a fresh queue; while a
// sending is under way a further request does nothing, so a message is
// never delivered twice. After any failure "Senden" is enabled again.
#include "common/MailAccounts.h"
#include "fw/Label.h"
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
#include "mail/sendmail.h"
#include "prefs/plist.h"
#include "prefs/plistDict.h"
#include "runtime/MessageBox.h"
#include "runtime/ZOVShared.h"

fw::SMTPSecureSocket& sendmail::Mailsocket() const { return Get<fw::SMTPSecureSocket>("Mailsocket"); }

void sendmail::ReadSettings() {
  if (ZOVShared::Prefs && ZOVShared::Prefs->root) {
    plistDict& p = *ZOVShared::Prefs->root;
    server = p.GetString("smtpserver", "");
    user1 = p.GetString("user1", "");
    pass1 = ReadMailPassword("pass1");
    // A password still in the preferences moves to the credential store
    // (kept where it is when the store cannot take it).
    MovePasswordOutOfPreferences("pass1");
    address = p.GetString("address", "");
    pop = mailsending::PortSetting(p, "popport", 110);
    smtp = mailsending::PortSetting(p, "smtpport", 25);
  }
  fromAddressFld().SetText(address);
  txtBody().SetFocus();
  // Only the server data the settings lack; a password the credential
  // store cannot give is asked for when the mail is sent.
  if (fw::Trim(server).IsEmpty() || user1.IsEmpty())
    fw::MsgBox("Unter Einstellungen bitte die Serverdaten für den SMTP Server eingeben!");
}

void sendmail::Sendmailmessages() {
  fw::SMTPSecureSocket& socket = Mailsocket();
  if (socket.Busy()) return;  // the message under way is not sent twice
  std::vector<fw::String> recipients;
  if (!mailsending::CheckFields(*this, recipients)) return;

  // The set-up: the preset provider, else SSL, else plain. SSLsmtp is read
  // at each sending.
  bool ssl = false;
  if (ZOVShared::Prefs && ZOVShared::Prefs->root) ssl = ZOVShared::Prefs->root->GetBoolean("SSLsmtp", false);
  const char* mailer = mailsending::SetUpOrdinarySocket(socket, server, user1, pass1, smtp, ssl);

  fw::Ref<fw::EmailMessage> message;
  const fw::String problem = mailsending::BuildMessage(*this, recipients, mailer, message);
  if (!problem.IsEmpty()) {
    fw::MsgBox(problem);
    if (problem.Utf8().rfind("Empfänger", 0) == 0) txtan().SetFocus();
    return;
  }

  btclose().SetEnabled(false);
  socket.Messages().clear();
  socket.AppendMessage(message);
  lbtext().SetText("");
  mailbar().SetVisible(true);
  socket.SendMail();
}

void sendmail::Mailsocket_ConnectionEstablished(fw::SMTPSecureSocket&, const fw::String& greeting) {
  lbtext().SetText(greeting);
}

void sendmail::Mailsocket_MailSent(fw::SMTPSecureSocket&) {
  fw::Beep();
  mailbar().SetVisible(false);
  Close();
}

void sendmail::Mailsocket_ServerError(fw::SMTPSecureSocket&, int, const fw::String& text, fw::EmailMessage&) {
  mailbar().SetVisible(false);
  btclose().SetEnabled(true);
  fw::MsgBox("Error: " + text);
}

void sendmail::Mailsocket_Error(fw::SMTPSecureSocket& sender, int code) {
  mailbar().SetVisible(false);
  btclose().SetEnabled(true);
  ShowErrorBox("Fehler beim senden des Mail!", mailsending::ErrorReason(sender, code), this);
}

void sendmail::Mailsocket_MessageSent(fw::SMTPSecureSocket&, fw::EmailMessage&) {}
bool sendmail::Mailsocket_SendProgress(fw::SMTPSecureSocket&, int, int) { return false; }
