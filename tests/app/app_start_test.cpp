// The program's start: folders made on first start, the main window shown,
// and the run ending with status 0 when the last window closes.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include "app/ZOV.h"
#include "fw/Application.h"
#include "fw/SpecialFolder.h"
#include "fw/Window.h"
#include "fw/testing.h"

namespace {

int Mode(const fw::Ref<fw::FolderItem>& f) {
  struct stat st {};
  if (stat(f->NativePath().c_str(), &st) != 0) return -1;
  return static_cast<int>(st.st_mode & 07777);
}

TEST(ZOVStart, FirstStartMakesFoldersShowsMainWindowAndEndsWithLastWindow) {
  fw::testing::Enable();
  // The preferences folder's parent does not exist yet either.
  const std::string config = std::string(std::getenv("HOME")) + "/fresh/config";
  setenv("XDG_CONFIG_HOME", config.c_str(), 1);

  static char name[] = "zov";
  static char* argv[] = {name, nullptr};
  int argc = 1;
  ZOV app(argc, argv);

  std::string shownTitle;
  bool wasVisible = false;
  fw::PostToMain([&] {
    ASSERT_EQ(fw::WindowCount(), 1);
    fw::Window* main = fw::WindowAt(0);
    shownTitle = main->Title().Utf8();
    wasVisible = main->Visible();
    main->Close();
  });
  EXPECT_EQ(app.Run(), 0);
  EXPECT_EQ(shownTitle, "ZOV");
  EXPECT_TRUE(wasVisible);
  EXPECT_EQ(fw::WindowCount(), 0);

  auto data = ZOV::DefaultDataFolder();
  auto prefs = ZOV::PreferencesFolder();
  ASSERT_TRUE(data->Exists() && data->Directory());
  ASSERT_TRUE(prefs->Exists() && prefs->Directory());
  EXPECT_EQ(Mode(data), 0700);
  EXPECT_EQ(Mode(prefs), 0700);
}

}  // namespace
