/*
 * Stores passwords by service and account, either in the desktop's Secret Service through
 * libsecret or in a map in memory. Get, Set and Remove branch first on the backend held in one
 * shared State. The system path goes on when a session bus is found and the library was bound, and
 * makes its blocking call through Guarded, where a second thread cancels it at the time limit. Set
 * and Remove return false on failure and leave the text in lastError; Get puts status and text in
 * its result and does not touch lastError.
 */
#include "fw/CredentialStore.h"

#include <libsecret/secret.h>
#include <sys/stat.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "core/LateLibrary_p.h"

namespace fw {
namespace {

enum class Backend { System, Memory, Unavailable };

struct State {
  Backend backend = Backend::System;
  // Keyed by service, then account, both as UTF-8.
  std::map<std::pair<std::string, std::string>, String> memory;
  String lastError;
  int timeoutMs = 15000;
};

State& St() {
  static State s;
  return s;
}

const char* const kUnavailable = "Kein Schlüsselbund erreichbar (Secret Service)";

// libsecret (with GIO and GObject below it) is opened at the first use of the
// system store, so a start that never asks for a password loads none of it.
struct SecretApi {
  // decltype takes the signatures from the libsecret headers without referring to the functions
  // themselves, so the pointer types follow the headers and the linker needs no libsecret.
  decltype(&::secret_password_lookup_sync) lookup = nullptr;
  decltype(&::secret_password_store_sync) store = nullptr;
  decltype(&::secret_password_clear_sync) clear = nullptr;
  decltype(&::secret_password_free) free = nullptr;
  decltype(&::g_cancellable_new) cancellable_new = nullptr;
  decltype(&::g_cancellable_cancel) cancellable_cancel = nullptr;
  decltype(&::g_cancellable_is_cancelled) cancellable_is_cancelled = nullptr;
  decltype(&::g_object_unref) object_unref = nullptr;
  decltype(&::g_error_free) error_free = nullptr;
  bool ok = false;
};

// The binding is tried once per process: a failed attempt stays in the static with ok false, so
// installing the library later has no effect until a restart. Test ok before calling through the
// pointers.
const SecretApi& Api() {
  static const SecretApi api = [] {
    SecretApi api;
    detail::LateLibrary lib("libsecret-1.so.0");
    lib.Bind(api.lookup, "secret_password_lookup_sync");
    lib.Bind(api.store, "secret_password_store_sync");
    lib.Bind(api.clear, "secret_password_clear_sync");
    lib.Bind(api.free, "secret_password_free");
    lib.Bind(api.cancellable_new, "g_cancellable_new");
    lib.Bind(api.cancellable_cancel, "g_cancellable_cancel");
    lib.Bind(api.cancellable_is_cancelled, "g_cancellable_is_cancelled");
    lib.Bind(api.object_unref, "g_object_unref");
    lib.Bind(api.error_free, "g_error_free");
    api.ok = lib.Complete();
    return api;
  }();
  return api;
}

const SecretSchema* Schema() {
  static const SecretSchema schema = [] {
    // Zero-filling leaves the name after the last attribute null, which is how libsecret finds the
    // end of the list.
    SecretSchema s{};
    s.name = "org.zov.Password";
    // Items are matched by their attributes only, whoever stored them.
    s.flags = SECRET_SCHEMA_DONT_MATCH_NAME;
    s.attributes[0] = {"service", SECRET_SCHEMA_ATTRIBUTE_STRING};
    s.attributes[1] = {"account", SECRET_SCHEMA_ATTRIBUTE_STRING};
    return s;
  }();
  return &schema;
}

// A session bus to talk to: the address in the environment, or the
// per-user socket. Without one libsecret would try to start a bus of its
// own (and so a keyring that asks for a password nobody types).
bool SessionBusReachable() {
  const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  // A non-empty address is taken at its word; nothing connects here, so a dead bus shows up later
  // as an error or a timeout of the call itself.
  if (address && *address) return true;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (!runtime || !*runtime) return false;
  struct stat st {};
  const std::string socket = std::string(runtime) + "/bus";
  return ::stat(socket.c_str(), &st) == 0 && S_ISSOCK(st.st_mode);
}

// Cancels `cancellable` when the call has not ended within the time limit.
class Watchdog {
 public:
  explicit Watchdog(GCancellable* cancellable, int ms)
      : thread_([this, cancellable, ms] {
          std::unique_lock<std::mutex> lock(mutex_);
          // wait_for returns done_, so false means the time ran out while the call was still
          // running. Finishing early wakes the thread and skips the cancel.
          if (!cv_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return done_; }))
            Api().cancellable_cancel(cancellable);
        }) {}
  // Setting done_ under the mutex keeps the change from falling between the thread's test and its
  // sleep, where the wake-up would be lost. The join means the cancellable is no longer used once
  // the destructor returns.
  ~Watchdog() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      done_ = true;
    }
    cv_.notify_all();
    thread_.join();
  }

 private:
  std::mutex mutex_;
  std::condition_variable cv_;
  bool done_ = false;
  // Must stay the last member: members are built in declaration order, and the thread uses the
  // mutex, the condition and done_ as soon as it starts.
  std::thread thread_;
};

String Message(GError* error, bool cancelled) {
  // Tested first because a cancelled call usually leaves a GError too, whose text would speak of a
  // cancelled operation and not of the timeout.
  if (cancelled) return "Der Schlüsselbund hat nicht rechtzeitig geantwortet";
  return error && error->message ? String(error->message) : String(kUnavailable);
}

// Runs `call` with a cancellable that the time limit cancels; the GError it
// left (or nullptr) and whether it was cancelled come back.
template <class F>
auto Guarded(F call, GError** error, bool* cancelled) {
  GCancellable* cancellable = Api().cancellable_new();
  // The inner scope ends the watchdog before the cancelled flag is read and the cancellable
  // released. A limit that expires just as the call returns can still set the flag, so a result
  // and cancelled may come back together.
  auto result = [&] {
    Watchdog dog(cancellable, St().timeoutMs);
    return call(cancellable, error);
  }();
  *cancelled = Api().cancellable_is_cancelled(cancellable);
  Api().object_unref(cancellable);
  return result;
}

}  // namespace

// An account without an entry is no failure: status keeps its initial value and message stays
// empty, with either backend.
CredentialLookup CredentialStore::Get(const String& service, const String& account) {
  CredentialLookup out;
  State& s = St();
  if (s.backend == Backend::Memory) {
    auto it = s.memory.find({service.Utf8(), account.Utf8()});
    if (it != s.memory.end()) {
      out.status = CredentialLookup::Found;
      out.secret = it->second;
    }
    return out;
  }
  // The order keeps libsecret unloaded when there is no bus, since Api() is reached last.
  if (s.backend == Backend::Unavailable || !SessionBusReachable() || !Api().ok) {
    out.status = CredentialLookup::Failed;
    out.message = kUnavailable;
    return out;
  }
  GError* error = nullptr;
  bool cancelled = false;
  gchar* secret = Guarded(
      [&](GCancellable* c, GError** e) {
        // The variadic tail is name and value pairs closed by nullptr; the names must match those
        // in Schema().
        return Api().lookup(Schema(), c, e, "service", service.Utf8().c_str(), "account", account.Utf8().c_str(),
                            nullptr);
      },
      &error, &cancelled);
  if (error || cancelled) {
    out.status = CredentialLookup::Failed;
    out.message = Message(error, cancelled);
  } else if (secret) {
    out.status = CredentialLookup::Found;
    out.secret = String(std::string(secret));
  }
  // Freed on the failure path too, as a late cancel can accompany a password. secret_password_free
  // also wipes the memory, which a plain free would not.
  if (secret) Api().free(secret);
  if (error) Api().error_free(error);
  return out;
}

bool CredentialStore::Set(const String& service, const String& account, const String& secret) {
  State& s = St();
  // Cleared up front because the return value of the system path is simply whether lastError is
  // still empty.
  s.lastError = String();
  if (s.backend == Backend::Memory) {
    s.memory[{service.Utf8(), account.Utf8()}] = secret;
    return true;
  }
  if (s.backend == Backend::Unavailable || !SessionBusReachable() || !Api().ok) {
    s.lastError = kUnavailable;
    return false;
  }
  const std::string label = service.Utf8() + ": " + account.Utf8();
  GError* error = nullptr;
  bool cancelled = false;
  gboolean ok = Guarded(
      [&](GCancellable* c, GError** e) {
        return Api().store(Schema(), SECRET_COLLECTION_DEFAULT, label.c_str(), secret.Utf8().c_str(), c, e,
                           "service", service.Utf8().c_str(), "account", account.Utf8().c_str(), nullptr);
      },
      &error, &cancelled);
  // A false result without a GError counts as failure too and gets the general text from Message.
  if (!ok || error || cancelled) s.lastError = Message(error, cancelled);
  if (error) Api().error_free(error);
  return s.lastError.IsEmpty();
}

bool CredentialStore::Remove(const String& service, const String& account) {
  State& s = St();
  s.lastError = String();
  if (s.backend == Backend::Memory) {
    s.memory.erase({service.Utf8(), account.Utf8()});
    return true;
  }
  if (s.backend == Backend::Unavailable || !SessionBusReachable() || !Api().ok) {
    s.lastError = kUnavailable;
    return false;
  }
  GError* error = nullptr;
  bool cancelled = false;
  // The boolean result is dropped on purpose: libsecret returns false without an error when
  // nothing matched, and removing a missing entry counts as success, as it does in the memory
  // branch.
  Guarded(
      [&](GCancellable* c, GError** e) {
        return Api().clear(Schema(), c, e, "service", service.Utf8().c_str(), "account", account.Utf8().c_str(),
                           nullptr);
      },
      &error, &cancelled);
  if (error || cancelled) s.lastError = Message(error, cancelled);
  if (error) Api().error_free(error);
  return s.lastError.IsEmpty();
}

String CredentialStore::LastError() { return St().lastError; }
int CredentialStore::TimeoutMs() { return St().timeoutMs; }
// Zero and negative limits become 1 ms, so the wait is always bounded.
void CredentialStore::SetTimeoutMs(int ms) { St().timeoutMs = ms > 0 ? ms : 1; }

namespace testing::Credentials {
// Starts with an empty map each time; the other two switches leave the stored items in place.
void UseMemory() {
  St().backend = Backend::Memory;
  St().memory.clear();
}
void UseUnavailable() { St().backend = Backend::Unavailable; }
void UseSystem() { St().backend = Backend::System; }
// A reference to the live map, so later Set and Remove calls show through it.
const std::map<std::pair<std::string, std::string>, String>& MemoryItems() { return St().memory; }
}  // namespace testing::Credentials

}  // namespace fw
