// The system's credential store (the Secret Service: GNOME Keyring, KWallet
// ...), one item per account under a service name.
//
//   fw::CredentialStore::Set("ZOV", "pass", password);
//   fw::CredentialLookup found = fw::CredentialStore::Get("ZOV", "pass");
//
// Items carry the attributes "service" and "account" (so `secret-tool lookup
// service ZOV account pass` reads one back) and the label "<service>:
// <account>"; they go to the default collection. Calls are synchronous and
// end after at most TimeoutMs (a locked keyring whose unlock prompt nobody
// answers, a service that does not answer): then they fail. Without a
// session bus or a Secret Service every call fails at once with a message;
// nothing is ever written anywhere else. No call logs a secret.
//
// Test seam: testing::Credentials::UseMemory() puts an in-memory store in
// place of the system's, UseUnavailable() one that fails every call as a
// machine without a Secret Service does; UseSystem() returns to the real one.
// Main thread or any one thread at a time.
#pragma once

#include <map>
#include <string>
#include <utility>

#include "fw/String.h"

namespace fw {

struct CredentialLookup {
  enum Status { Found, Missing, Failed };
  Status status = Missing;
  String secret;   // the item's secret when Found
  String message;  // why it failed when Failed
};

class CredentialStore {
 public:
  static CredentialLookup Get(const String& service, const String& account);
  // True when the item now holds `secret` (an empty secret included).
  static bool Set(const String& service, const String& account, const String& secret);
  // True when no item is left (also when there was none).
  static bool Remove(const String& service, const String& account);
  // Why the last Set or Remove failed ("" after a success).
  static String LastError();
  // How long a call may wait for the service (default 15000 ms).
  static int TimeoutMs();
  static void SetTimeoutMs(int ms);
};

namespace testing::Credentials {
void UseMemory();
void UseUnavailable();
void UseSystem();
// The in-memory store's items: (service, account) -> secret.
// Keys compare exactly, as the Secret Service compares attributes.
const std::map<std::pair<std::string, std::string>, String>& MemoryItems();
}  // namespace testing::Credentials

}  // namespace fw
