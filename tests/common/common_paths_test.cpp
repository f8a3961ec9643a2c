// Path placeholders and the creation of a path's folders.
#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "common/FileDialogs.h"
#include "common/PathPlaceholders.h"
#include "fw/System.h"
#include "fw/Text.h"

namespace {

namespace fs = std::filesystem;

class Paths : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/zovpathsXXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    root_ = tmpl;
    fw::System::SetEnvironmentVariable("TMPDIR", root_.string());
    fw::System::SetEnvironmentVariable("USERNAME", "");
    fw::System::SetEnvironmentVariable("USER", "anna");
    temp_ = NormalizePathTextForTest(FolderItemPathText(fw::New<fw::FolderItem>(root_.string())));
  }
  void TearDown() override {
    fw::System::SetEnvironmentVariable("TMPDIR", "");
    fs::remove_all(root_);
  }
  static std::string NormalizePathTextForTest(const fw::String& t) {
    std::string s = t.Utf8();
    if (s.size() > 3 && s.back() == ':') s.pop_back();
    return s;
  }
  fs::path root_;
  std::string temp_;
};

TEST_F(Paths, PlaceholdersExpand) {
  EXPECT_EQ(ExpandPathPlaceholders("a:b").Utf8(), "a:b");
  EXPECT_EQ(ExpandPathPlaceholders("%TEMP%:x").Utf8(), temp_ + ":x");
  EXPECT_EQ(ExpandPathPlaceholders("%temp%:%temp%").Utf8(), temp_ + ":" + temp_);
  EXPECT_EQ(ExpandPathPlaceholders("%foo%:%temp%").Utf8(), "%foo%:" + temp_);
  EXPECT_EQ(ExpandPathPlaceholders("%user%").Utf8(), "anna");
  fw::System::SetEnvironmentVariable("USER", "");
  EXPECT_EQ(ExpandPathPlaceholders("%username%").Utf8(), "Benutzer");
  std::string many;
  for (int i = 0; i < 26; ++i) many += "%user%";
  std::string want;
  for (int i = 0; i < 25; ++i) want += "Benutzer";
  EXPECT_EQ(ExpandPathPlaceholders(many).Utf8(), want + "%user%");
}

TEST_F(Paths, NamesCannotLeaveTheirFolder) {
  fw::System::SetEnvironmentVariable("USERNAME", "../../etc/x");
  fw::String t = ExpandPath("%temp%:%user%:a.ini");
  EXPECT_EQ(fw::InStr(t, ".."), 0) << t.Utf8();
  fw::Ref<fw::FolderItem> item = fw::GetFolderItem(t);
  ASSERT_TRUE(item);
  EXPECT_EQ(item->Parent()->Parent()->PosixPath(), root_.string());
  fw::System::SetEnvironmentVariable("USERNAME", "");
}

TEST_F(Paths, CreatePathFoldersMakesPrivateFolders) {
  fw::Ref<fw::FolderItem> made = CreatePathFolders("%temp%:a:b:");
  ASSERT_TRUE(made);
  EXPECT_TRUE(made->Directory());
  EXPECT_EQ(made->PosixPath(), (root_ / "a/b").string());
  EXPECT_EQ(made->Permissions() & 0777, 0700);
  // Existing folders are returned as they are.
  chmod((root_ / "a").c_str(), 0750);
  fw::Ref<fw::FolderItem> again = CreatePathFolders("%temp%/a");
  ASSERT_TRUE(again);
  EXPECT_EQ(again->Permissions() & 0777, 0750);
  SetFolderPermissions(again);
  EXPECT_EQ(again->Permissions() & 0777, 0750);  // never loosened
  SetFolderPermissions(nullptr);
}

}  // namespace
