// Environment, clipboard and cursor utilities: version text, user and
// computer names from the environment, the clipboard's plain text, the
// cursor pair, and which web addresses reach the desktop's URL handler.
#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <vector>

#include "common/EnvironmentUtilities.h"
#include "common/FileNames.h"
#include "fw/SpecialFolder.h"
#include "fw/FolderItem.h"
#include "fw/Application.h"
#include "fw/Clipboard.h"
#include "fw/Picture.h"
#include "fw/System.h"
#include "fw/testing.h"
#include "fw/testing_dialogs.h"

namespace {

using fw::System;

class EnvironmentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fw::testing::Enable();
    fw::testing::Expect::ClearDialogs();
    for (const char* v : {"USERNAME", "USER", "COMPUTERNAME", "HOSTNAME"}) {
      saved_.push_back(System::EnvironmentVariable(v));
    }
  }
  void TearDown() override {
    int i = 0;
    for (const char* v : {"USERNAME", "USER", "COMPUTERNAME", "HOSTNAME"}) {
      System::SetEnvironmentVariable(v, saved_[i++]);
    }
    fw::SetUrlOpener(nullptr);
    EXPECT_EQ(fw::testing::Expect::PendingDialogs(), 0);
  }
  std::vector<fw::String> saved_;
};

TEST_F(EnvironmentTest, VersionText) {
  fw::App().SetVersion(2, 1, 5, 3, 12);
  fw::App().SetShortVersion("2");
  EXPECT_EQ(AppVersionText(false, false).Utf8(), "2.1");
  EXPECT_EQ(AppVersionText(true, false).Utf8(), "2.1.5");
  EXPECT_EQ(AppVersionText(false, true).Utf8(), "2.1.5.12");
  EXPECT_EQ(AppVersionText(true, true).Utf8(), "2.1.5.12");
  // Without a short version of the program's own, the framework's default
  // ("2.1.5") gives each part once as well.
  fw::App().SetShortVersion("");
  EXPECT_EQ(AppVersionText(false, false).Utf8(), "2.1");
  EXPECT_EQ(AppVersionText(true, false).Utf8(), "2.1.5");
  EXPECT_EQ(AppVersionText(true, true).Utf8(), "2.1.5.12");
}

TEST_F(EnvironmentTest, UserName) {
  System::SetEnvironmentVariable("USERNAME", "");
  System::SetEnvironmentVariable("USER", "anna");
  EXPECT_EQ(CurrentUserName().Utf8(), "anna");
  System::SetEnvironmentVariable("USERNAME", "Jürgen");
  EXPECT_EQ(CurrentUserName().Utf8(), "Jürgen");
  System::SetEnvironmentVariable("USERNAME", "");
  System::SetEnvironmentVariable("USER", "");
  EXPECT_EQ(CurrentUserName().Utf8(), "");
}

TEST_F(EnvironmentTest, ComputerName) {
  System::SetEnvironmentVariable("COMPUTERNAME", "  buero-pc ");
  System::SetEnvironmentVariable("HOSTNAME", "other.example.com");
  EXPECT_EQ(ComputerName().Utf8(), "buero-pc");
  System::SetEnvironmentVariable("COMPUTERNAME", "");
  EXPECT_EQ(ComputerName().Utf8(), "other");
  System::SetEnvironmentVariable("HOSTNAME", "plain");
  EXPECT_EQ(ComputerName().Utf8(), "plain");
  // Neither set: the system's host name, before its first point.
  System::SetEnvironmentVariable("HOSTNAME", "");
  char host[256] = {};
  ASSERT_EQ(gethostname(host, sizeof host - 1), 0);
  std::string want(host);
  want = want.substr(0, want.find('.'));
  EXPECT_EQ(ComputerName().Utf8(), want);
}

TEST_F(EnvironmentTest, CursorPair) {
  ShowWaitCursor();
  EXPECT_EQ(fw::App().Cursor(), fw::MouseCursor::Wait);
  ShowArrowCursor();
  EXPECT_EQ(fw::App().Cursor(), fw::MouseCursor::Nil);
}

TEST_F(EnvironmentTest, ClipboardText) {
  ClipboardCopySelection("Zeile 1\rZeile 2");
  EXPECT_EQ(ClipboardPasteSelection().Utf8(), "Zeile 1\rZeile 2");
  ClipboardCopySelection("");
  EXPECT_EQ(ClipboardPasteSelection().Utf8(), "");

  // A picture is no text.
  fw::Clipboard clipboard;
  clipboard.SetPicture(fw::New<fw::Picture>(4, 4));
  EXPECT_EQ(ClipboardPasteSelection().Utf8(), "");
  EXPECT_TRUE(fw::Clipboard().PictureAvailable());
  // Copying text replaces the picture.
  ClipboardCopySelection("x");
  EXPECT_FALSE(fw::Clipboard().PictureAvailable());
  EXPECT_EQ(ClipboardPasteSelection().Utf8(), "x");
}

TEST_F(EnvironmentTest, WebAddresses) {
  std::vector<std::string> opened;
  fw::SetUrlOpener([&](const fw::String& url) {
    opened.push_back(url.Utf8());
    return true;
  });
  struct Row {
    const char* address;
    const char* opens;  // nullptr: refused with an error box
  } rows[] = {
      {"www.example.com", "http://www.example.com"},
      {"WWW.Example.com/a?b=c", "http://WWW.Example.com/a?b=c"},
      {"https://example.com/x", "https://example.com/x"},
      {"HTTP://example.com", "HTTP://example.com"},
      {"mailto:info@example.com?subject=Rechnung", "mailto:info@example.com?subject=Rechnung"},
      {"file:///etc/passwd", nullptr},
      {"javascript:alert(1)", nullptr},
      {"ftp://example.com", nullptr},
      {"/usr/bin/xterm", nullptr},
      {"example.com", nullptr},
      {"", nullptr},
      {"http://example.com/\nX-Header: 1", nullptr},
  };
  for (const auto& r : rows) {
    opened.clear();
    fw::testing::Expect::ClearDialogs();
    if (r.opens == nullptr) fw::testing::Expect::Message({.title = "Fehler"}).Answer(1);
    bool ok = OpenWebAddress(r.address);
    EXPECT_EQ(ok, r.opens != nullptr) << r.address;
    if (r.opens != nullptr) {
      EXPECT_EQ(opened, std::vector<std::string>{r.opens}) << r.address;
      EXPECT_TRUE(fw::testing::Recorded::Messages().empty()) << r.address;
    } else {
      EXPECT_TRUE(opened.empty()) << r.address;
      EXPECT_EQ(fw::testing::Recorded::Messages().size(), 1u) << r.address;
    }
  }

  // A handler that does not take the address: an error box, not a crash.
  fw::SetUrlOpener([](const fw::String&) { return false; });
  fw::testing::Expect::ClearDialogs();
  fw::testing::Expect::Message({.title = "Fehler"}).Answer(1);
  EXPECT_FALSE(OpenWebAddress("https://example.com"));
  ASSERT_EQ(fw::testing::Recorded::Messages().size(), 1u);
  EXPECT_EQ(fw::testing::Recorded::Messages()[0].explanation.Utf8(), "https://example.com");
}

TEST_F(EnvironmentTest, ApplicationTitleIsTheProgramsName) {
  // The program object offers no name of its own, so the executable's name
  // names the application; the bundle is the folder of shipped files.
  EXPECT_EQ(ApplicationTitle().Utf8(), "COMMON_ENVIRONMENT_TEST");
  fw::Ref<fw::FolderItem> bundle = AppBundle();
  ASSERT_FALSE(bundle.IsNil());
  EXPECT_EQ(bundle->NativePath(), fw::SpecialFolder::ApplicationBundle()->NativePath());
}

}  // namespace
