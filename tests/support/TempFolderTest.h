// A test fixture with a fresh folder under the test's private HOME, removed
// afterwards, and small helpers to put and read files in it.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "fw/FolderItem.h"

namespace support {

class TempFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = std::string(std::getenv("HOME")) + "/t-XXXXXX";
    ASSERT_TRUE(mkdtemp(tmpl.data()));
    root = tmpl;
  }
  void TearDown() override { std::filesystem::remove_all(root); }

  fw::Ref<fw::FolderItem> At(const std::string& rel) const {
    return fw::GetFolderItem(fw::String((root / rel).string()));
  }
  void Put(const std::string& rel, const std::string& bytes) const {
    std::ofstream(root / rel, std::ios::binary) << bytes;
  }
  std::string Get(const std::string& rel) const {
    std::ifstream in(root / rel, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }

  std::filesystem::path root;
};

}  // namespace support
