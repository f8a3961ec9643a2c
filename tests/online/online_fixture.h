// The online windows' tests: the test seam on, preferences of their own (the
// servers' addresses point at the loopback server the test starts), and a
// wait that lets the asynchronous transfers report.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "fw/FolderItem.h"
#include "fw/testing.h"
#include "fw/testing_dialogs.h"
#include "prefs/plist.h"
#include "prefs/plistDict.h"
#include "runtime/ZOVShared.h"

namespace onlinetest {

namespace fs = std::filesystem;

class OnlineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fw::testing::Enable();
    home = fs::path(std::getenv("HOME"));
    dir = home / ("online-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir);
    ZOVShared::Prefs = fw::New<plist>(fw::New<fw::FolderItem>(fw::String((dir / "prefs.plist").string())));
  }
  void TearDown() override {
    EXPECT_EQ(fw::testing::Expect::PendingModals(), 0);
    EXPECT_EQ(fw::testing::Expect::PendingDialogs(), 0);
    fw::testing::Expect::ClearModals();
    fw::testing::Expect::ClearDialogs();
    ZOVShared::Prefs = nullptr;
    fs::remove_all(dir);
  }
  void SetPref(const char* key, const std::string& value) {
    ZOVShared::Prefs->root->SetString(key, fw::String(value.c_str()));
  }

  // Processes events until cond holds (at most ms of real time).
  static bool WaitFor(const std::function<bool()>& cond, int ms = 10000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!cond() && std::chrono::steady_clock::now() < end) {
      fw::testing::ProcessEvents();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return cond();
  }

  fs::path home, dir;
};

}  // namespace onlinetest
