// fw::Pop3Client: receiving mail from a POP3 server (RFC 1939), on libcurl.
//
// One client is one connection: Connect greets, secures and logs in; List,
// Top, Retrieve and Delete then run on that same connection, one request at
// a time, and Disconnect ends it with QUIT, which is when the server really
// deletes what Delete marked (a connection that ends otherwise deletes
// nothing). Any failed request ends the session: libcurl closes the
// connection after a failure, saying QUIT when it still can (so deletions
// marked before a "-ERR" answer do take effect). Should the connection be
// lost in between, the next request fails with `Pop3Error::ConnectionLost`,
// nothing done on the way counts; the client never reconnects behind the
// caller's back - Connect again for a new session.
//
// Security: the password is only ever sent over TLS 1.2 or newer, with the
// server's certificate and host name checked (against the system's CAs or
// TrustedCAFile / HttpClient::DefaultTrustedCA()). `Secure` = pop3s (TLS
// from the first byte, port 995 by default); otherwise the client connects
// in plain (port 110) and upgrades with STLS when the server offers it; a
// server that does not gets neither the user name nor the password and
// Connect fails with `Pop3Error::NoStartTLS`. Nothing of the account goes
// to the log.
//
// Every call blocks until its answer, an error or TimeoutMs (per request,
// connecting included); a message beyond MaxBytes is refused. Run it on a
// worker (fw::Thread) to keep windows responsive; a client is used by one
// thread at a time.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "fw/String.h"

namespace fw {

enum class Pop3Error {
  None,
  Unavailable,     // libcurl cannot be loaded
  Connect,         // no connection (refused, unreachable, host unknown)
  NoStartTLS,      // a plain server that offers no STLS: nothing was sent
  TLS,             // handshake, certificate or host name check failed
  Login,           // user name or password refused
  Server,          // the server answered -ERR to a request
  ConnectionLost,  // the connection ended before the request was done
  Timeout,
  TooLarge,        // a message beyond MaxBytes
  NotConnected,    // a request without a connection
};

struct Pop3Entry {
  int Number = 0;          // the message's number in this session
  std::int64_t Size = 0;   // in octets, as the server counts them
};

class Pop3Client {
 public:
  static constexpr int kDefaultTimeoutMs = 30000;
  static constexpr std::size_t kDefaultMaxBytes = 64u << 20;

  Pop3Client();
  ~Pop3Client();  // Disconnect
  Pop3Client(const Pop3Client&) = delete;
  Pop3Client& operator=(const Pop3Client&) = delete;

  // The account; read by Connect.
  String Host;
  int Port = 0;          // 0: 995 with Secure, else 110
  String User;
  String Password;
  bool Secure = false;   // pop3s; else plain with a required STLS upgrade
  String TrustedCAFile;  // "" = HttpClient::DefaultTrustedCA(), "" there = the system's
  int TimeoutMs = kDefaultTimeoutMs;
  std::size_t MaxBytes = kDefaultMaxBytes;

  // Greets, secures and logs in. False with LastError on failure.
  bool Connect();
  bool IsConnected() const;
  // The messages not marked deleted, in the server's order (LIST).
  bool List(std::vector<Pop3Entry>& out);
  // The header block and the first `lines` body lines of message n (TOP),
  // raw, line ends as sent.
  bool Top(int n, int lines, std::string& out);
  // The whole message n (RETR), raw.
  bool Retrieve(int n, std::string& out);
  // Marks message n deleted; it goes at Disconnect.
  bool Delete(int n);
  // QUIT: the server applies the deletions and the connection ends. True
  // when the server confirmed (also true when never connected).
  bool Disconnect();

  Pop3Error LastError() const;
  // Why the last call failed, in words for the user; "" after a success.
  String ErrorMessage() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> d;
};

}  // namespace fw
