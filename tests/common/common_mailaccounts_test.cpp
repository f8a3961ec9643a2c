// The mail accounts' passwords: read from the credential store, moved out of
// the preferences into it (the file written without them), stored with the
// preferences' copy removed, and nothing written anywhere when the store
// fails; the preset servers' lists.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/MailAccounts.h"
#include "fw/CredentialStore.h"
#include "fw/FolderItem.h"
#include "prefs/plist.h"
#include "prefs/plistDict.h"
#include "runtime/ZOVShared.h"

namespace {

namespace fs = std::filesystem;
namespace Credentials = fw::testing::Credentials;

class MailPasswords : public ::testing::Test {
 protected:
  void SetUp() override {
    file_ = fs::path(std::getenv("HOME")) / "mailprefs.plist";
    fs::remove(file_);
    ZOVShared::Prefs = fw::New<plist>(fw::GetFolderItem(fw::String(file_.string()), fw::FolderItem::PathTypeAbsolute));
    Credentials::UseMemory();
  }
  void TearDown() override {
    Credentials::UseSystem();
    ZOVShared::Prefs = nullptr;
    fs::remove(file_);
  }
  std::string FileText() const {
    std::ifstream in(file_);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  plistDict& Root() { return *ZOVShared::Prefs->root; }
  fs::path file_;
};

TEST_F(MailPasswords, APasswordInThePreferencesMovesIntoTheStoreAndOutOfTheFile) {
  Root().SetString("pass", "alt geheim");
  Root().SetString("user", "anna");
  ZOVShared::Prefs->Save();
  bool failed = true;
  EXPECT_EQ(ReadMailPassword("pass", &failed).Utf8(), "alt geheim");
  EXPECT_FALSE(failed);
  EXPECT_TRUE(MovePasswordOutOfPreferences("pass"));
  EXPECT_EQ(fw::CredentialStore::Get(kMailPasswordService, "pass").secret.Utf8(), "alt geheim");
  EXPECT_FALSE(Root().Exists("pass"));
  EXPECT_EQ(FileText().find("alt geheim"), std::string::npos);
  EXPECT_NE(FileText().find("anna"), std::string::npos);
  EXPECT_EQ(ReadMailPassword("pass").Utf8(), "alt geheim");
  // Nothing left to move: true, nothing changes.
  EXPECT_TRUE(MovePasswordOutOfPreferences("pass"));
  // An item already in the store wins over a stale copy in the preferences.
  Root().SetString("pass", "stale");
  EXPECT_TRUE(MovePasswordOutOfPreferences("pass"));
  EXPECT_EQ(ReadMailPassword("pass").Utf8(), "alt geheim");
  EXPECT_FALSE(Root().Exists("pass"));
}

TEST_F(MailPasswords, StoringRemovesThePreferencesCopyAndAFailingStoreWritesNothing) {
  Root().SetString("pass1", "alt");
  EXPECT_TRUE(StoreMailPassword("pass1", ""));
  EXPECT_EQ(fw::CredentialStore::Get(kMailPasswordService, "pass1").status, fw::CredentialLookup::Found);
  EXPECT_FALSE(Root().Exists("pass1"));

  Credentials::UseUnavailable();
  Root().SetString("passpec", "alt");
  ZOVShared::Prefs->Save();
  EXPECT_FALSE(StoreMailPassword("passpec", "neu"));
  EXPECT_FALSE(MailPasswordError().IsEmpty());
  EXPECT_FALSE(MovePasswordOutOfPreferences("passpec"));
  EXPECT_EQ(Root().GetString("passpec", "").Utf8(), "alt");  // left where it was
  EXPECT_EQ(FileText().find("neu"), std::string::npos);
  bool failed = false;
  EXPECT_EQ(ReadMailPassword("passpec", &failed).Utf8(), "alt");
  EXPECT_TRUE(failed);
}

TEST(MailPresets, TheServerBoxesListTheirPresetsInOrder) {
  EXPECT_EQ(SmtpPresetHosts().size(), 4u);
  EXPECT_EQ(PopPresetHosts().size(), 4u);
  EXPECT_NE(SmtpPresetHosts()[1].Utf8().find("googlemail"), std::string::npos);
  EXPECT_EQ(CertifiedSmtpPresetHosts().size(), 1u);
  EXPECT_EQ(CertifiedPopPresetHosts().size(), 1u);
}

}  // namespace
