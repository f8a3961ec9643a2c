// sendmail: the composer of ordinary mail, the window "Mail" (resizable).
// The fields, keys, completion, attachment and menu items are MailComposer's;
// this class adds its account (smtp and pop besides the shared ones), the
// status label lbtext, which shows the server's greeting while sending, and
// the send operation Sendmailmessages through its socket control Mailsocket
// (sendmail_send.cpp: the settings read when the window opens, the checks,
// the connection set-up, the message and the socket's events).
// One shared instance (fw::Shared<sendmail>()); OpenComposer() tells whether
// one is open without making one.
#pragma once

#include "fw/String.h"
#include "mail/MailComposer.h"

namespace fw {
class EmailMessage;
class Label;
class SMTPSecureSocket;
}  // namespace fw

class sendmail : public MailComposer {
 public:
  sendmail();
  ~sendmail() override;

  // ---- the account besides MailComposer's ----
  int smtp = 25;  // "smtpport"
  int pop = 110;  // "popport" (kept; nothing here uses it)

  fw::Label& lbtext() const;
  ActionBar& cnvVerlauf1() const;
  fw::SMTPSecureSocket& Mailsocket() const;

  // The open composer of ordinary mail, nullptr when none (never makes one).
  static sendmail* OpenComposer();

  // ---- sending (sendmail_send.cpp) ----
  void Sendmailmessages();
  void SendOperation() override { Sendmailmessages(); }

  void Mailsocket_ConnectionEstablished(fw::SMTPSecureSocket& sender, const fw::String& greeting);
  void Mailsocket_MailSent(fw::SMTPSecureSocket& sender);
  void Mailsocket_ServerError(fw::SMTPSecureSocket& sender, int code, const fw::String& text,
                              fw::EmailMessage& message);
  void Mailsocket_Error(fw::SMTPSecureSocket& sender, int code);
  void Mailsocket_MessageSent(fw::SMTPSecureSocket& sender, fw::EmailMessage& message);
  bool Mailsocket_SendProgress(fw::SMTPSecureSocket& sender, int bytesSent, int bytesLeft);

 protected:
  void ReadSettings() override;
  const char* PasswordKey() const override { return "pass1"; }
  const char* HeaderBarName() const override { return "cnvVerlauf1"; }
};
