// Pop3Socket: the mailbox's POP3 connection, driven by requests and answered
// by events, as the mailbox wants it.
//
// The requests (Connect, CountMessages, RetrieveLines, RetrieveMessage,
// DeleteMessage, DisconnectFromServer) go into one queue and are worked off
// one after another on a worker thread through fw::Pop3Client; each answer
// comes back as an event on the main thread, in the order of the requests,
// so the windows stay responsive while a large message travels. Messages are
// parsed (fw::MimeMessage) on the worker.
//
// A failed request (also a "-ERR" answer) is reported by ServerError; the
// client's session ends with it (libcurl says QUIT), so the socket logs in
// again at once, unseen by the mailbox, and the following requests run on
// the new session. Message numbers stay those of the first session: a
// deletion that took effect at such an ended session is counted out when a
// number is sent to the server. When the new login fails as well, the
// connection is over: ServerError, then Disconnected.
//
// IsConnected is the main thread's view: true from ConnectionEstablished up
// to Disconnected. Events of a socket that has gone are dropped. The
// destructor ends the session with QUIT (deleting what was marked) after the
// request under way; the program's end waits for that (FinishEndedSessions).
// Main thread only, except where said.
#pragma once

#include <memory>
#include <string>

#include "fw/Event.h"
#include "fw/Mime.h"
#include "fw/String.h"

class Pop3Socket {
 public:
  Pop3Socket();
  ~Pop3Socket();
  Pop3Socket(const Pop3Socket&) = delete;
  Pop3Socket& operator=(const Pop3Socket&) = delete;

  // The account, read by Connect.
  fw::String Address;
  int Port = 0;
  fw::String username;
  fw::String password;
  bool Secure = false;       // pop3s; else plain with the STLS upgrade
  int ConnectionType = 3;    // kept for the windows; Secure decides
  fw::String TrustedCAFile;  // "" = the layer's default
  int TimeoutMs = 30000;

  bool IsConnected() const { return connected_; }
  // Requests waiting or under way.
  int Pending() const;

  void Connect();
  void CountMessages();
  void RetrieveLines(int number, int lines);
  void RetrieveMessage(int number);
  void DeleteMessage(int number);
  void DisconnectFromServer();

  // Waits up to `timeoutMs` for the sessions of sockets that have gone to
  // end (their QUIT said, so what they deleted is gone from the server):
  // the program's end. True when none is left; one still under way then
  // ends with the process.
  static bool FinishEndedSessions(int timeoutMs);

  fw::Event<void(Pop3Socket&)> ConnectionEstablished;
  fw::Event<void(Pop3Socket&)> LoginSuccessful;
  fw::Event<void(Pop3Socket&, int count)> MessageCount;
  fw::Event<void(Pop3Socket&, int number, const fw::MimeMessage& message)> TopLinesRetrieved;
  fw::Event<void(Pop3Socket&, int number, const fw::MimeMessage& message)> MessageReceived;
  fw::Event<void(Pop3Socket&, int number)> MessageDeleted;
  fw::Event<void(Pop3Socket&, int code, const fw::String& text, int)> ServerError;
  fw::Event<void(Pop3Socket&)> Disconnected;
  fw::Event<void(Pop3Socket&, bool)> SendComplete;

  struct State;

 private:
  std::shared_ptr<State> s_;
  bool connected_ = false;
  void Post(std::function<void(State&)> work);
};
