// sendmailpec: the composer of Italian certified mail (PEC), the window
// "PEC MAIL" (fixed size). The fields, keys, completion, attachment and menu
// items are MailComposer's; this class adds the note Label8 on the supported
// provider and the send operation Sendmailmessagespec through its socket
// control smtps, always encrypted (sendmailpec_send.cpp: the settings read
// when the window opens, the checks, the connection, the message and the
// socket's events).
// One shared instance (fw::Shared<sendmailpec>()); OpenComposer() tells
// whether one is open without making one.
#pragma once

#include "fw/String.h"
#include "mail/MailComposer.h"

namespace fw {
class EmailMessage;
class Label;
class SMTPSecureSocket;
}  // namespace fw

class sendmailpec : public MailComposer {
 public:
  sendmailpec();
  ~sendmailpec() override;

  fw::Label& Label8() const;
  ActionBar& cnvVerlauf() const;
  fw::SMTPSecureSocket& smtps() const;

  // The open composer of certified mail, nullptr when none (never makes one).
  static sendmailpec* OpenComposer();

  // ---- sending (sendmailpec_send.cpp) ----
  void Sendmailmessagespec();
  void SendOperation() override { Sendmailmessagespec(); }

  void smtps_MailSent(fw::SMTPSecureSocket& sender);
  void smtps_ServerError(fw::SMTPSecureSocket& sender, int code, const fw::String& text, fw::EmailMessage& message);
  void smtps_Error(fw::SMTPSecureSocket& sender, int code);
  void smtps_MessageSent(fw::SMTPSecureSocket& sender, fw::EmailMessage& message);
  bool smtps_SendProgress(fw::SMTPSecureSocket& sender, int bytesSent, int bytesLeft);

 protected:
  void ReadSettings() override;
  const char* PasswordKey() const override { return "passpec"; }
  const char* HeaderBarName() const override { return "cnvVerlauf"; }
};
