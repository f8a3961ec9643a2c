// The update check and the installer download against a loopback https
// server (a CA made by openssl for the test): which versions are offered,
// the silent start-up check, and the download: only a complete answer with
// status 200 whose signature (made by the test with openssl, with the test's
// key put in place of the maker's) is valid is put in place, opened and
// followed by the quit; every failure removes the file and gives "Schließen"
// back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fw/Application.h"
#include "fw/Http.h"
#include "fw/HttpSocket.h"
#include "fw/Label.h"
#include "fw/ProgressBar.h"
#include "fw/PushButton.h"
#include "fw/System.h"
#include "online/ServerAddress.h"
#include "online/testing_installer.h"
#include "online/wUpdateWindow.h"
#include "online_fixture.h"
#include "support/HttpsServer.h"
#include "support/RunTool.h"

namespace {

namespace fs = std::filesystem;
namespace Expect = fw::testing::Expect;
using testsupport::RunTool;

std::string Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class Update : public onlinetest::OnlineTest {
 protected:
  void SetUp() override {
    OnlineTest::SetUp();
    if (!testsupport::HaveTool("openssl")) GTEST_SKIP() << "openssl missing";
    ca = std::make_unique<testsupport::TestCA>(dir / "ca");
    ASSERT_TRUE(ca->ok);
    server = std::make_unique<testsupport::HttpsServer>(dir / "srv", ca->cert, ca->key);
    ASSERT_TRUE(server->Started());
    fw::HttpClient::SetDefaultTrustedCA(fw::String(ca->ca.c_str()));
    SetPref(online::kUpdateServerKey, server->Base());
    fw::App().SetVersion(2, 0, 3);
    fs::remove_all(home / "Downloads");
    fw::SetUrlOpener([this](const fw::String& url) {
      opened.push_back(url.Utf8());
      return true;
    });
  }
  void TearDown() override {
    fw::SetUrlOpener(nullptr);
    fw::HttpClient::SetDefaultTrustedCA("");
    online::testing::SetInstallerKey("");
    fs::remove_all(home / "Downloads");
    server.reset();
    OnlineTest::TearDown();
  }

  // A key of the test's own, in place of the maker's; an installer signed with it.
  void MakeKey() {
    key = (dir / "test.key").string();
    ASSERT_TRUE(RunTool({"openssl", "ecparam", "-name", "prime256v1", "-genkey", "-noout", "-out", key}));
    const auto pub = RunTool({"openssl", "ec", "-in", key, "-pubout"});
    ASSERT_TRUE(pub);
    online::testing::SetInstallerKey(*pub);
  }
  std::string Sign(const std::string& bytes) {
    const fs::path f = dir / "tosign";
    std::ofstream(f, std::ios::binary) << bytes;
    const fs::path sig = dir / "tosign.sig";
    EXPECT_TRUE(RunTool({"openssl", "dgst", "-sha256", "-sign", key, "-out", sig.string(), f.string()}));
    return Read(sig);
  }

  std::unique_ptr<testsupport::TestCA> ca;
  std::unique_ptr<testsupport::HttpsServer> server;
  std::vector<std::string> opened;
  std::string key;
};

struct Offer {
  bool offered = false;
  std::string software, current, latest, headline;
};

// CheckForUpdate on demand as the help menu runs it; what the window shows.
// `box`: the error box the check is expected to show (none when nullptr).
Offer Check(const std::string& running, const char* box = nullptr) {
  int major = 0, minor = 0, bug = 0;
  std::sscanf(running.c_str(), "%d.%d.%d", &major, &minor, &bug);
  fw::App().SetVersion(major, minor, bug);
  Offer o;
  Expect::Modal<wUpdateWindow>([&o](wUpdateWindow& w) {
    o.offered = true;
    o.software = w.lblSoftwareName().Text().Utf8();
    o.current = w.lblCurrentVersion().Text().Utf8();
    o.latest = w.lblLatestVersion().Text().Utf8();
    EXPECT_TRUE(w.btnInstall().Enabled());
    EXPECT_EQ(w.Label1().Text().Utf8(), "Ein Programmupdate ist verfügbar!");
    w.Close();
  });
  wUpdateWindow& w = fw::Shared<wUpdateWindow>();
  w.VersionTimeoutMs = 1500;
  w.Show();
  const std::size_t shown = fw::testing::Recorded::Messages().size();
  if (box) Expect::Message({.title = "Fehler", .message = box}).Answer(1);
  w.CheckForUpdate(false);
  EXPECT_EQ(fw::testing::Recorded::Messages().size(), shown + (box ? 1 : 0));
  EXPECT_EQ(Expect::PendingDialogs(), 0);
  if (!o.offered) {
    Expect::ClearModals();
    o.software = w.lblSoftwareName().Text().Utf8();
    o.current = w.lblCurrentVersion().Text().Utf8();
    o.latest = w.lblLatestVersion().Text().Utf8();
    o.headline = w.Label1().Text().Utf8();
    EXPECT_FALSE(w.btnInstall().Enabled());
    EXPECT_TRUE(w.Visible());
    w.Close();
  }
  return o;
}

TEST_F(Update, OnlyAGreaterVersionIsOfferedAndAMissingLineIsNotNewer) {
  struct Case {
    const char* file;
    const char* running;
    bool offered;
    const char* latest;
  } cases[] = {
      {"1.4.2\n2.0.9", "2.0.3", true, "2.0.9"},
      {"1.4.2\n2.0.9", "2.0.9", false, "2.0.9"},
      {"1.4.2\n2.0.9", "1.4.2", true, "2.0.9"},
      {"1.4.2\n2.0.9", "1.5.0", true, "2.0.9"},
      {"1.4.2\n2.3.7", "2.5.0", false, "2.5.0"},
      {"1.4.2\n2.3.7", "2.3.6", true, "2.3.7"},
      {"1.4.2\n2.3.7", "2.2.9", true, "2.3.7"},
      {"1.4.2\r\n2.1\r\n", "2.0.9", true, "2.1"},
      {"1.4.2\r2.1.x\r", "2.1.0", false, "2.1.0"},
      {"  1.4.2|2.0.9\n\n", "2.0.3", true, "2.0.9"},
      {"1.4.2\n\n2.0.9", "2.0.3", true, "2.0.9"},  // LF: the empty line vanishes
      // The faults: an empty line (CR LF) never offers the running version,
      // no line for the running major is not newer.
      {"1.4.2\r\n\r\n2.0.3", "2.0.3", false, "2.0.3"},
      {"1.4.2\r\n\r\n2.0.9", "2.0.3", true, "2.0.9"},
      {"2.0.9", "3.0.0", false, "3.0.0"},
      {"1.0.0|2.0.0", "3.1.0", false, "3.1.0"},
      {"1.9.9", "0.5.0", true, "1.9.9"},  // a newer major version listed
  };
  for (const Case& c : cases) {
    server->Put("/updates/ZOV/version.txt", c.file);
    const Offer o = Check(c.running);
    EXPECT_EQ(o.offered, c.offered) << c.file << " / " << c.running;
    EXPECT_EQ(o.software, "ZOV");
    EXPECT_EQ(o.current, c.running);
    EXPECT_EQ(o.latest, c.latest) << c.file << " / " << c.running;
    if (!o.offered) EXPECT_EQ(o.headline, "Sie besitzen die neueste Version!") << c.file << " / " << c.running;
  }
  // Nothing usable: no list, no update, and the latest version as it was
  // (empty in a new window) - also for an error page or a late answer.
  // Nor does it call the running version the newest: it says that no
  // server answered, or that the answer held no list.
  server->Put("/updates/ZOV/version.txt", "9.9.9");
  const std::pair<const char*, const char*> unusable[] = {{"status 404", "Keine Versionsliste erhalten!"},
                                                          {"status 500", "Keine Versionsliste erhalten!"},
                                                          {"delay 3", "Update-Server nicht erreichbar!"},
                                                          {"short", "Keine Versionsliste erhalten!"}};
  for (const auto& [rule, headline] : unusable) {
    server->ClearRules();
    server->Rule(std::string("/updates/ZOV/version.txt ") + rule);
    const Offer o = Check("2.0.3", headline);
    EXPECT_FALSE(o.offered) << rule;
    EXPECT_EQ(o.latest, "") << rule;
    EXPECT_EQ(o.headline, headline) << rule;
  }
  server->ClearRules();
  server->Put("/updates/ZOV/version.txt", "");
  const Offer empty = Check("2.0.3", "Keine Versionsliste erhalten!");
  EXPECT_FALSE(empty.offered);
  EXPECT_EQ(empty.headline, "Keine Versionsliste erhalten!");
  // The requests went where the preference says, and nowhere else.
  for (const std::string& line : server->Requests()) EXPECT_EQ(line, "GET /updates/ZOV/version.txt HTTP/1.1");
  // No server at all at the address.
  SetPref(online::kUpdateServerKey, "https://127.0.0.1:9");
  const Offer none = Check("2.0.3", "Update-Server nicht erreichbar!");
  EXPECT_FALSE(none.offered);
  EXPECT_EQ(none.headline, "Update-Server nicht erreichbar!");
}

TEST_F(Update, TheStartUpCheckShowsNothingWithoutAnUpdate) {
  server->Put("/updates/ZOV/version.txt", "1.4.2\n2.0.3");
  wUpdateWindow& w = fw::Shared<wUpdateWindow>();
  w.CheckForUpdate(true);
  EXPECT_TRUE(w.IsClosed());
  EXPECT_FALSE(fs::exists(home / "Downloads"));
  // With an update the Downloads folder is made before the window shows.
  server->Put("/updates/ZOV/version.txt", "1.4.2\n2.0.4");
  bool shown = false;
  Expect::Modal<wUpdateWindow>([&](wUpdateWindow& u) {
    shown = true;
    EXPECT_TRUE(fs::is_directory(home / "Downloads"));
    EXPECT_EQ(u.lblLatestVersion().Text().Utf8(), "2.0.4");
    u.Close();
  });
  fw::Shared<wUpdateWindow>().CheckForUpdate(true);
  EXPECT_TRUE(shown);
}

TEST_F(Update, ProgressIsAShareOf260AndBusyWithoutATotal) {
  wUpdateWindow& w = fw::Shared<wUpdateWindow>();
  w.UpdateSocket_ReceiveProgress(w.UpdateSocket, 50, 100);
  EXPECT_EQ(w.ProgBar().Maximum(), 260);
  EXPECT_EQ(w.ProgBar().Value(), 130);
  w.UpdateSocket_ReceiveProgress(w.UpdateSocket, 1, 3);
  EXPECT_EQ(w.ProgBar().Value(), 87);
  w.UpdateSocket_ReceiveProgress(w.UpdateSocket, 5000, 0);
  EXPECT_EQ(w.ProgBar().Maximum(), 0);
  w.Close();
}

TEST_F(Update, OnlyAVerifiedInstallerIsOpenedAndEveryFailureGivesCloseBack) {
  MakeKey();
  std::string installer(300000, '\0');
  for (std::size_t i = 0; i < installer.size(); ++i) installer[i] = static_cast<char>(i * 7);
  const std::string good = Sign(installer);
  std::string tampered = installer;
  tampered[1234] ^= 1;
  server->Put("/updates/ZOV/version.txt", "1.4.2\n2.1.0");
  const fs::path target = home / "Downloads" / "ZOV.dmg";
  const fs::path partial = home / "Downloads" / ".ZOV.dmg.part";

  struct Case {
    const char* name;
    std::string dmg;
    const char* dmgRule;  // "" none
    const char* sigRule;
    bool verified;
    const char* message;
    std::string sig = {};  // "" the good one
  };
  const char* refused = "Das Update hat die Prüfung der Signatur nicht bestanden und wurde gelöscht.";
  const Case cases[] = {
      {"tampered", tampered, "", "", false, "Das Update hat die Prüfung der Signatur nicht bestanden und wurde gelöscht."},
      // Signatures the verification cannot even read (its error result, not
      // a well-formed mismatch) are refused the same way.
      {"malformed signature", installer, "", "", false, refused, "das ist keine Signatur"},
      {"truncated signature", installer, "", "", false, refused, good.substr(0, good.size() / 2)},
      {"signature of another file", installer, "", "", false, refused, Sign("anderes")},
      {"unsigned", installer, "", "status 404", false,
       "Das Update hat die Prüfung der Signatur nicht bestanden und wurde gelöscht."},
      {"404", installer, "status 404", "", false, "Das Update konnte nicht heruntergeladen werden."},
      {"403", installer, "status 403", "", false, "Das Update konnte nicht heruntergeladen werden."},
      {"short", installer, "short", "", false, "Das Update konnte nicht heruntergeladen werden."},
      {"moved", installer, "redirect http://127.0.0.1:1/x", "", false, "Das Update konnte nicht heruntergeladen werden."},
      {"chunked", installer, "chunked", "", true, nullptr},
      {"signed", installer, "", "", true, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::create_directories(home / "Downloads");
    std::ofstream(target, std::ios::binary) << "an older one";
    server->ClearRules();
    server->Put("/updates/ZOV/ZOV.dmg", c.dmg);
    server->Put("/updates/ZOV/ZOV.dmg.sig", c.sig.empty() ? good : c.sig);
    if (*c.dmgRule) server->Rule(std::string("/updates/ZOV/ZOV.dmg ") + c.dmgRule);
    if (*c.sigRule) server->Rule(std::string("/updates/ZOV/ZOV.dmg.sig ") + c.sigRule);
    opened.clear();
    bool quitAsked = false;
    if (c.verified) {
      Expect::Message({.title = "Update wurde heruntergeladen!", .message = "Programm wird beendet und das DMG geöffnet"})
          .Answer(1);
    } else {
      Expect::Message({.title = "Fehler", .message = fw::String(c.message)}).Answer(1);
    }
    const std::size_t shownBefore = fw::testing::Recorded::Messages().size();
    Expect::Modal<wUpdateWindow>([&](wUpdateWindow& w) {
      w.btnInstall().Push();
      EXPECT_FALSE(w.btnInstall().Visible());
      EXPECT_FALSE(w.btnClose().Visible());
      EXPECT_TRUE(w.ProgBar().Visible());
      EXPECT_TRUE(w.lblPleaseWait().Visible());
      fw::Ref<fw::Object> keep = w.SharedFromThis();  // a quit closes it in WaitFor's event loop
      ASSERT_TRUE(WaitFor([&] { return w.IsClosed() || w.btnClose().Visible(); }));
      if (w.IsClosed()) {
        quitAsked = true;  // the quit closed every window
        return;
      }
      EXPECT_FALSE(w.ProgBar().Visible());
      EXPECT_FALSE(w.lblPleaseWait().Visible());
      w.btnClose().Push();
    });
    fw::App().SetVersion(2, 0, 3);
    fw::Shared<wUpdateWindow>().CheckForUpdate(false);
    EXPECT_FALSE(fs::exists(partial));
    if (c.verified) {
      EXPECT_TRUE(quitAsked);
      EXPECT_EQ(Read(target), installer);
      ASSERT_EQ(opened.size(), 1u);
      EXPECT_EQ(opened[0], "file://" + target.string());
    } else {
      EXPECT_FALSE(quitAsked);
      EXPECT_TRUE(opened.empty());
      EXPECT_EQ(Read(target), "an older one");  // nothing unverified takes its place
      if (!c.sig.empty()) {
        ASSERT_EQ(fw::testing::Recorded::Messages().size(), shownBefore + 1);
        EXPECT_EQ(fw::testing::Recorded::Messages().back().explanation.Utf8(), "Die Signatur passt nicht zur Datei.");
      }
    }
  }
}

TEST_F(Update, ClosingTheWindowDuringTheDownloadLeavesNothing) {
  MakeKey();
  server->Put("/updates/ZOV/version.txt", "1.4.2\n2.1.0");
  server->Put("/updates/ZOV/ZOV.dmg", std::string(100000, 'x'));
  server->Rule("/updates/ZOV/ZOV.dmg stall");
  const fs::path partial = home / "Downloads" / ".ZOV.dmg.part";
  Expect::Modal<wUpdateWindow>([&](wUpdateWindow& w) {
    w.btnInstall().Push();
    ASSERT_TRUE(WaitFor([&] { return fs::exists(partial) && fs::file_size(partial) > 0; }));
    w.Close();
  });
  fw::Shared<wUpdateWindow>().CheckForUpdate(false);
  EXPECT_FALSE(fs::exists(partial));
  EXPECT_FALSE(fs::exists(home / "Downloads" / "ZOV.dmg"));
  EXPECT_TRUE(opened.empty());
}

}  // namespace
