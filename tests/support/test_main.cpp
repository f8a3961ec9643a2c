// Shared main of every test program: a private HOME and XDG_CONFIG_HOME per
// run and no session bus, so tests never read or write the real user's data,
// preferences or keyring.
// The program's tests have every control kind registered, as the running
// program has.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#ifdef ZOV_TEST_PROGRAM_KINDS
#include "kinds/ProgramKinds.h"
#endif

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  const char* base = std::getenv("ZOV_TEST_TMP");
  fs::path root = base ? fs::path(base) : fs::temp_directory_path();
  fs::create_directories(root);
  std::string tmpl = (root / "zovtest-XXXXXX").string();
  if (!mkdtemp(tmpl.data())) return 2;
  fs::path home = tmpl;
  fs::create_directories(home / ".config");
  setenv("HOME", home.c_str(), 1);
  setenv("XDG_CONFIG_HOME", (home / ".config").c_str(), 1);
  setenv("XDG_DATA_HOME", (home / ".local/share").c_str(), 1);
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
