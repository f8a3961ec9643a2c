// The credential store: the contract of the in-memory fake and of a machine
// without a Secret Service, and the same contract on a real, unlocked GNOME
// Keyring on a private D-Bus session bus that the test starts (skipped when
// dbus-daemon or gnome-keyring-daemon is missing or does not come up), read
// back with secret-tool.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "fw/CredentialStore.h"
#include "support/RunTool.h"
#include "support/TiedProcess.h"

namespace {

namespace fs = std::filesystem;
using fw::CredentialLookup;
using fw::CredentialStore;
namespace Credentials = fw::testing::Credentials;

// The contract every backend that works keeps.
void CheckWorkingStore(const char* service) {
  EXPECT_EQ(CredentialStore::Get(service, "pass").status, CredentialLookup::Missing);
  ASSERT_TRUE(CredentialStore::Set(service, "pass", "geheim ä €")) << CredentialStore::LastError().Utf8();
  ASSERT_TRUE(CredentialStore::Set(service, "pass1", ""));
  CredentialLookup found = CredentialStore::Get(service, "pass");
  EXPECT_EQ(found.status, CredentialLookup::Found);
  EXPECT_EQ(found.secret.Utf8(), "geheim ä €");
  found = CredentialStore::Get(service, "pass1");
  EXPECT_EQ(found.status, CredentialLookup::Found);  // an empty secret is an item too
  EXPECT_EQ(found.secret.Utf8(), "");
  // One item per account: storing again replaces it.
  ASSERT_TRUE(CredentialStore::Set(service, "pass", "neu"));
  EXPECT_EQ(CredentialStore::Get(service, "pass").secret.Utf8(), "neu");
  // Accounts and services are told apart exactly.
  EXPECT_EQ(CredentialStore::Get(service, "PASS").status, CredentialLookup::Missing);
  EXPECT_EQ(CredentialStore::Get("Other", "pass").status, CredentialLookup::Missing);
  EXPECT_TRUE(CredentialStore::Remove(service, "pass"));
  EXPECT_TRUE(CredentialStore::Remove(service, "pass"));  // nothing left: still true
  EXPECT_EQ(CredentialStore::Get(service, "pass").status, CredentialLookup::Missing);
  EXPECT_EQ(CredentialStore::LastError().Utf8(), "");
}

TEST(CredentialStoreFake, KeepsTheContractInMemory) {
  Credentials::UseMemory();
  CheckWorkingStore("ZOV");
  EXPECT_EQ(Credentials::MemoryItems().size(), 1u);  // "pass1" is left
  Credentials::UseSystem();
}

TEST(CredentialStoreUnavailable, FailsEveryCallWithAMessageAndStoresNothing) {
  Credentials::UseUnavailable();
  const CredentialLookup found = CredentialStore::Get("ZOV", "pass");
  EXPECT_EQ(found.status, CredentialLookup::Failed);
  EXPECT_FALSE(found.message.IsEmpty());
  EXPECT_FALSE(CredentialStore::Set("ZOV", "pass", "x"));
  EXPECT_FALSE(CredentialStore::LastError().IsEmpty());
  EXPECT_FALSE(CredentialStore::Remove("ZOV", "pass"));
  Credentials::UseSystem();
}

TEST(CredentialStoreSystem, WithoutASessionBusEveryCallFailsAtOnce) {
  const char* old = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  const std::string saved = old ? old : "";
  const char* oldRuntime = std::getenv("XDG_RUNTIME_DIR");
  const std::string savedRuntime = oldRuntime ? oldRuntime : "";
  unsetenv("DBUS_SESSION_BUS_ADDRESS");
  setenv("XDG_RUNTIME_DIR", (fs::path(std::getenv("HOME")) / "no-runtime").c_str(), 1);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(CredentialStore::Get("ZOV", "pass").status, CredentialLookup::Failed);
  EXPECT_FALSE(CredentialStore::Set("ZOV", "pass", "x"));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  if (old) setenv("DBUS_SESSION_BUS_ADDRESS", saved.c_str(), 1);
  if (oldRuntime)
    setenv("XDG_RUNTIME_DIR", savedRuntime.c_str(), 1);
  else
    unsetenv("XDG_RUNTIME_DIR");
}

// A private session bus with an unlocked keyring on it, for one test.
class PrivateKeyring : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!testsupport::HaveTool("dbus-daemon") || !testsupport::HaveTool("gnome-keyring-daemon") ||
        !testsupport::HaveTool("secret-tool"))
      GTEST_SKIP() << "dbus-daemon, gnome-keyring-daemon or secret-tool missing";
    const fs::path home = std::getenv("HOME");
    runtime_ = home / "run";
    fs::create_directories(runtime_);
    ::chmod(runtime_.c_str(), 0700);
    setenv("XDG_RUNTIME_DIR", runtime_.c_str(), 1);
    // The bus and the keyring are children of the test (not forked off), so
    // they end with it however it ends. The bus's address on a pipe.
    int bus[2];
    ASSERT_EQ(::pipe2(bus, O_CLOEXEC), 0);
    busPid_ = testsupport::SpawnTied({"dbus-daemon", "--session", "--nofork", "--print-address=1"},
                                     testsupport::kNull, bus[1], testsupport::kNull);
    ::close(bus[1]);
    std::string address;
    char c = 0;
    while (::read(bus[0], &c, 1) == 1 && c != '\n') address += c;
    ::close(bus[0]);
    if (busPid_ == 0 || address.empty()) GTEST_SKIP() << "no private session bus";
    address_ = address;
    setenv("DBUS_SESSION_BUS_ADDRESS", address_.c_str(), 1);
    // The keyring, unlocked with a password on its standard input.
    int in[2];
    ASSERT_EQ(::pipe2(in, O_CLOEXEC), 0);
    keyringPid_ = testsupport::SpawnTied({"gnome-keyring-daemon", "--foreground", "--unlock", "--components=secrets"},
                                         in[0], testsupport::kNull, testsupport::kNull);
    ::close(in[0]);
    if (keyringPid_ == 0) {
      ::close(in[1]);
      GTEST_SKIP() << "gnome-keyring-daemon does not start";
    }
    ASSERT_EQ(::write(in[1], "test", 4), 4);
    ::close(in[1]);
    // Up when it stores an item: answering a search is not enough, the
    // default ("login") collection is made a moment after the daemon
    // answers on the bus, and under load a store before that fails.
    for (int i = 0; i < 100; ++i) {
      if (testsupport::RunTool(
              {"sh", "-c", "printf x | secret-tool store --label=probe service ZOV-probe account probe"})) {
        testsupport::RunTool({"secret-tool", "clear", "service", "ZOV-probe"});
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    GTEST_SKIP() << "the keyring does not answer on the private bus";
  }
  void TearDown() override {
    if (keyringPid_ > 0) {
      ::kill(keyringPid_, SIGTERM);
      ::waitpid(keyringPid_, nullptr, 0);
    }
    if (busPid_ > 0) {
      ::kill(busPid_, SIGTERM);
      ::waitpid(busPid_, nullptr, 0);
    }
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
  }
  fs::path runtime_;
  std::string address_;
  pid_t busPid_ = 0;
  pid_t keyringPid_ = 0;
};

TEST_F(PrivateKeyring, KeepsTheContractAndSecretToolReadsTheItemsBack) {
  CheckWorkingStore("ZOV-test");
  ASSERT_TRUE(CredentialStore::Set("ZOV-test", "passpec", "pec geheim"));
  const std::optional<std::string> back =
      testsupport::RunTool({"secret-tool", "lookup", "service", "ZOV-test", "account", "passpec"});
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(*back, "pec geheim");
  // Stored by another program: read as well.
  ASSERT_TRUE(
      testsupport::RunTool({"sh", "-c", "printf other | secret-tool store --label=x service ZOV-test account pass"}));
  EXPECT_EQ(CredentialStore::Get("ZOV-test", "pass").secret.Utf8(), "other");
}

}  // namespace
