// fw::HttpClient: the least HTTP client - one blocking GET.
//
// Only http and https are spoken (also on redirects, at most five). Over
// https the server's certificate and host name are always checked, against
// the system's trusted certificates or, when set, a CA file of our own
// (tests trust a CA they made). A request gives up after TimeoutMs for the
// whole exchange (connecting included); a body beyond MaxBytes is refused.
// Any thread; a client is used by one thread at a time.
#pragma once

#include <string>

#include "fw/String.h"

namespace fw {

struct HttpResponse {
  int Status = 0;          // the HTTP status; 0 when no answer came
  std::string Body;        // raw bytes
  String ContentType;      // as the server sent it, "" for none
  String ErrorMessage;     // why no answer came, "" when one did
  bool OK() const { return ErrorMessage.IsEmpty() && Status >= 200 && Status < 300; }
};

class HttpClient {
 public:
  static constexpr int kDefaultTimeoutMs = 15000;
  static constexpr std::size_t kDefaultMaxBytes = 16u << 20;

  int TimeoutMs = kDefaultTimeoutMs;
  std::size_t MaxBytes = kDefaultMaxBytes;
  // A PEM file of trusted CAs for this client; "" = DefaultTrustedCA().
  String TrustedCAFile;

  HttpResponse Get(const String& url) const;

  // The CA file every client without its own uses; "" = the system's.
  static String DefaultTrustedCA();
  static void SetDefaultTrustedCA(const String& pemFile);
};

}  // namespace fw
