// fw::SMTPSecureSocket: a non-visual control that sends mail over SMTP
// (RFC 5321) on libcurl, for a form table ("SMTPSecureSocket").
//
// Queue messages in Messages(), then SendMail: it takes the whole queue
// (Messages() is empty afterwards, so a message is never sent twice) and
// returns at once. The sending runs on the socket's one worker thread, one
// connection per SendMail, the messages in order; further SendMail calls
// wait behind it. Events come on the main thread in the order things
// happened:
//   ConnectionEstablished(greeting)  the server's greeting text, once per
//                                    run
//   SendProgress(sent, left)         bytes of the run's messages so far and
//                                    still to go (coalesced); answering true
//                                    stops the sending (Error kCancelled)
//   MessageSent(msg)                 the server accepted msg
//   MailSent                         every message of the run was accepted
//   ServerError(code, text, msg)     the server refused (4xx/5xx reply: its
//                                    code and its own words); the run ends
//   Error(code)                      no connection, TLS failed, the link
//                                    broke; LastErrorMessage says why; the
//                                    run ends
// A message that cannot be built (EmailMessage::Problem) ends the run with
// ServerError code 0 and the problem as text, before anything reaches the
// server for it.
//
// Connection set-ups (Secure, SMTPConnectionMode, ConnectionType):
//   Secure, mode 0 (STARTTLS), type 3-5: plain connect to Port, then
//     STARTTLS, required: a server not offering it gets nothing (Error
//     kNoStartTLS);
//   Secure otherwise: TLS from the first byte (smtps);
//   not Secure: plain connect; upgraded by STARTTLS when the server offers
//     it; otherwise the mail goes without logging in (the user name and
//     password never travel in clear; a server that wants a login refuses
//     and that refusal is a ServerError).
// TLS is 1.2 or newer with the certificate and host name (Address) checked
// against the system's CAs or TrustedCAFile / HttpClient::DefaultTrustedCA.
// Port 0 means 25. The password is never logged: only the server's replies
// are read from the protocol trace.
//
// Closing the socket's window, or destroying the socket, stops a running
// sending and drops what is queued; no event is raised afterwards. Main
// thread only.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>

#include "fw/Event.h"
#include "fw/Mime.h"
#include "fw/RectControl.h"
#include "fw/Ref.h"
#include "fw/String.h"

namespace fw {

class SMTPSecureSocket : public RectControl {
 public:
  // Error codes.
  static constexpr int kOpenDriverError = 100;  // libcurl missing, unusable address
  static constexpr int kLostConnection = 102;   // the link broke off, no answer in time
  static constexpr int kNameResolution = 103;   // unknown host (also names under .invalid)
  static constexpr int kConnectFailed = 105;    // refused or unreachable
  static constexpr int kTLSFailed = 110;        // handshake, certificate or host name check
  static constexpr int kNoStartTLS = 111;       // STARTTLS required but not offered
  static constexpr int kCancelled = 112;        // SendProgress answered true

  SMTPSecureSocket();
  ~SMTPSecureSocket() override;

  const String& Address() const;
  void SetAddress(const String& host);
  int Port() const;  // 0 = 25
  void SetPort(int port);
  const String& Username() const;
  void SetUsername(const String& user);
  const String& Password() const;
  void SetPassword(const String& password);
  bool Secure() const;
  void SetSecure(bool v);
  int ConnectionType() const;
  void SetConnectionType(int type);
  // 0 STARTTLS, 1 SSL/TLS.
  int SMTPConnectionMode() const;
  void SetSMTPConnectionMode(int mode);
  // A PEM file of trusted CAs; "" = HttpClient::DefaultTrustedCA(), "" there
  // = the system's.
  const String& TrustedCAFile() const;
  void SetTrustedCAFile(const String& pemFile);
  // Per step (connecting, each reply, each stall of the upload); 0 = 60 s.
  int TimeoutMs() const;
  void SetTimeoutMs(int ms);

  // The queue SendMail takes.
  std::deque<Ref<EmailMessage>>& Messages();
  void AppendMessage(const Ref<EmailMessage>& msg);

  // Accepted for the set-ups that connect before building the message; the
  // connection itself is opened by SendMail (one per sending run).
  void Connect();
  // Starts sending the queue (see above); returns at once. An empty queue
  // does nothing.
  void SendMail();
  // True while a run is queued or under way.
  bool Busy() const;
  // Why the last Error came, in words; "" after a success.
  const String& LastErrorMessage() const;

  Event<void(SMTPSecureSocket&, const String& greeting)> ConnectionEstablished;
  Event<void(SMTPSecureSocket&, EmailMessage& msg)> MessageSent;
  Event<void(SMTPSecureSocket&)> MailSent;
  Event<void(SMTPSecureSocket&, int code, const String& text, EmailMessage& msg)> ServerError;
  Event<void(SMTPSecureSocket&, int code)> Error;
  Event<bool(SMTPSecureSocket&, std::int64_t sent, std::int64_t left)> SendProgress;

  // Table properties: Address, Port, Username, Secure, ConnectionType,
  // SMTPConnectionMode, TimeoutMs.
  bool SetProperty(const String& name, const Variant& value) override;
  bool SetDesignText(const String&) override { return true; }
  // The window closes: the sending stops, its events are dropped.
  void Event_Close() override;

  struct State;

 protected:
  bool Focusable() const override { return false; }

 private:
  std::shared_ptr<State> s_;
};

}  // namespace fw
