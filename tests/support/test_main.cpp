// Shared main of every test program: a private HOME and XDG_CONFIG_HOME per
// run and no session bus, so tests never read or write the real user's data,
// preferences or keyring. The temporary folder is one inside that home too
// (TMPDIR), so the folders the tests and the programs they start make there
// (servers' folders, sqlite's and Qt's files, the mail windows' mkdtemp
// folder) go with the home: removed when every test passed, kept with it on
// a failure (or with ZOV_KEEP_TEST_TMP) for a look.
// The program's tests have every control kind registered, as the running
// program has.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#ifdef ZOV_TEST_PROGRAM_KINDS
#include "kinds/ProgramKinds.h"
#endif

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  const char* base = std::getenv("ZOV_TEST_TMP");
  fs::path root = base && *base ? fs::path(base) : fs::temp_directory_path();
  // Servers the tests start make Unix sockets in their folders in the
  // temporary folder, and a socket's path has 107 bytes at most (sun_path
  // with its closing zero). The deepest lies 50 bytes below the temporary
  // folder: "/mailbox<pid>/dovecot/run/token-login/tokenlogin", a pid of up
  // to 7 digits. A $ZOV_TEST_TMP too deep for that (with a few bytes to
  // spare) gives way to the system's temporary folder where that one is
  // short enough.
  constexpr std::size_t kLongestTemporaryFolder = 107 - 50 - 5;
  const std::string name = "zovtest-XXXXXX";
  const auto tooDeep = [&](const fs::path& r) {
    return (r / name / "tmp").string().size() > kLongestTemporaryFolder;
  };
  if (tooDeep(root)) {
    const fs::path system = fs::temp_directory_path();
    if (!tooDeep(system)) {
      std::fprintf(stderr, "%s is too deep for the tests' sockets: the test home goes to %s\n", root.c_str(),
                   system.c_str());
      root = system;
    }
  }
  fs::create_directories(root);
  std::string tmpl = (root / name).string();
  if (!mkdtemp(tmpl.data())) return 2;
  fs::path home = tmpl;
  // Others may pass through (not list it) to the temporary folder, which is
  // open to every user as /tmp is: the servers' processes that run as
  // another user (dovecot's, as nobody under root) reach their folders there,
  // and a test run as another user makes its own there.
  ::chmod(home.c_str(), 0711);
  fs::create_directories(home / ".config");
  setenv("HOME", home.c_str(), 1);
  setenv("XDG_CONFIG_HOME", (home / ".config").c_str(), 1);
  setenv("XDG_DATA_HOME", (home / ".local/share").c_str(), 1);
  fs::create_directories(home / "tmp");
  ::chmod((home / "tmp").c_str(), 01777);
  setenv("TMPDIR", (home / "tmp").c_str(), 1);
  // Nor the user's session bus, where the keyring lives: a test that needs
  // one starts its own.
  setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + (home / "no-session-bus").string()).c_str(), 1);
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  ::testing::InitGoogleTest(&argc, argv);
#ifdef ZOV_TEST_PROGRAM_KINDS
  RegisterProgramKinds();
#endif
  int rc = RUN_ALL_TESTS();
  if (rc == 0 && !std::getenv("ZOV_KEEP_TEST_TMP")) {
    std::error_code ec;
    fs::remove_all(home, ec);
  }
  return rc;
}
