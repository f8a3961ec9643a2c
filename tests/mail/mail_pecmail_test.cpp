// The certified-mail window "ZOV PEC Mail": first opening with the defaults
// (the provider's POP3 host on 995), place and size kept over a close, the
// port stored as text, the password prompt attached to this window giving
// only this mailbox its password (written nowhere), "Mail senden" acting
// only on an open certified composer, "Mail antworten" and "Einstellungen".
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include "common/MailAccounts.h"
#include "controls/ActionBar.h"
#include "fw/Application.h"
#include "fw/CredentialStore.h"
#include "fw/FolderItem.h"
#include "fw/TextArea.h"
#include "fw/TextField.h"
#include "fw/Window.h"
#include "fw/testing.h"
#include "mail/MailWindows.h"
#include "mail/Obenmenu.h"
#include "mail/PECMail.h"
#include "mail/POPMail.h"
#include "mail/PopMailcontrol.h"
#include "mail/Pop3Socket.h"
#include "mail/sendmail.h"
#include "mail/sendmailpec.h"
#include "prefs/plist.h"
#include "prefs/plistDict.h"
#include "runtime/ZOVShared.h"
#include "support/CloseAllWindows.h"
#include "support/MapServer.h"
#include "support/Pop3Server.h"
#include "support/RunTool.h"

namespace {

namespace fs = std::filesystem;
using fw::String;
using testsupport::Pop3Server;
namespace Expect = fw::testing::Expect;

const char* const kMissing = "Maileinstellungen fehlen! Unter Einstellungen eingeben!";

bool WaitFor(const std::function<bool()>& done, int ms = 15000) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (std::chrono::steady_clock::now() < end) {
    fw::testing::ProcessEvents();
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

int OpenWindowsOf(const char* title) {
  int n = 0;
  for (int i = 0; i < fw::WindowCount(); ++i)
    if (fw::WindowAt(i)->Title() == title && fw::WindowAt(i)->IsOpen()) ++n;
  return n;
}

std::string FileText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class CertifiedMailbox : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { fw::testing::Enable(); }
  // The mail windows' sockets end their sessions on their own threads: the
  // suite ends once they have (as the program's end waits for them).
  static void TearDownTestSuite() { EXPECT_TRUE(Pop3Socket::FinishEndedSessions(30000)); }
  void SetUp() override {
    root = fs::temp_directory_path() / ("pecmail" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "run");
    fs::permissions(root / "run", fs::perms::owner_all);
    ::setenv("XDG_RUNTIME_DIR", (root / "run").c_str(), 1);
    fw::testing::Credentials::UseMemory();
    prefsFile = root / "prefs.plist";
    ZOVShared::Prefs = fw::New<plist>(fw::New<fw::FolderItem>(String(prefsFile.string())));
    ComposerOpen = false;
  }
  void TearDown() override {
    // Also the windows never shown, which the shared slot would hand out again.
    for (auto& w : made)
      if (!w->IsClosed()) w->Close();
    support::CloseAllWindowsAndCheckSeam();
    made.clear();
    ZOVShared::Prefs = nullptr;
    fw::testing::Credentials::UseSystem();
    ::unsetenv("ZOV_TRUSTED_CA");
    fs::remove_all(root);
  }
  plistDict& P() { return *ZOVShared::Prefs->root; }
  PECMail& Open() {
    PECMail& w = fw::Shared<PECMail>();
    made.push_back(w.SharedFromThis().As<fw::Window>());
    return w;
  }
  std::vector<fw::Ref<fw::Window>> made;
  fs::path root, prefsFile;
};

TEST_F(CertifiedMailbox, FirstOpeningTakesTheProvidersHostAndClosingKeepsPlaceAndSize) {
  Expect::Message({.message = String(kMissing)}).Answer(1);  // no user name yet
  PECMail& w = Open();
  EXPECT_EQ(w.Title().Utf8(), "ZOV PEC Mail");
  EXPECT_EQ(w.Width(), 1018);
  EXPECT_EQ(w.Height(), 628);
  EXPECT_EQ(w.MenuBar(), fw::Ref<fw::MenuBar>(SharedObenmenu()));
  PopMailcontrol& box = w.Mailbox();
  EXPECT_EQ(box.server, CertifiedPopPresetHosts().front());
  EXPECT_EQ(box.pop, 995);
  EXPECT_FALSE(box.Bigview);
  EXPECT_EQ(w.ActionBar1().Width(), 1018 + 6);
  EXPECT_EQ(&Open(), &w);
  w.SetLeft(130);
  w.SetTop(80);
  w.SetWidth(1100);
  w.SetHeight(700);
  const int top = w.Top(), left = w.Left();
  w.Close();
  fw::testing::ProcessEvents();
  auto again = fw::New<plist>(fw::New<fw::FolderItem>(String(prefsFile.string())));
  EXPECT_EQ(again->root->GetInteger("topmp", -1), top);
  EXPECT_EQ(again->root->GetInteger("leftmp", -1), left);
  EXPECT_EQ(again->root->GetInteger("widthmp", -1), 1100);
  EXPECT_EQ(again->root->GetInteger("Heightmp", -1), 700);  // written as "heightmp": one key
  EXPECT_EQ(again->root->GetInteger("popportpec", -1), 995);
  EXPECT_EQ(again->root->GetType("popportpec").Utf8(), "string");  // as the settings dialog keeps it
  Expect::Message({.message = String(kMissing)}).Answer(1);
  PECMail& w2 = Open();
  EXPECT_EQ(w2.Width(), 1100);
  EXPECT_EQ(w2.Height(), 700);
  EXPECT_EQ(w2.Top(), top);
}

TEST_F(CertifiedMailbox, ThePortStoredAsTextIsItsNumberAndAnEmptyOneIsMissing) {
  P().SetString("userpec", "anna");
  P().SetString("poppec", "127.0.0.1");
  ASSERT_TRUE(StoreMailPassword("passpec", "x"));
  const struct {
    const char* stored;
    int port;
  } rows[] = {{"995", 995}, {"", 0}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.stored);
    P().SetString("popportpec", r.stored);
    if (r.port == 0) Expect::Message({.message = String(kMissing)}).Answer(1);
    PECMail& w = Open();
    EXPECT_EQ(w.Mailbox().pop, r.port);
    w.Close();
    fw::testing::ProcessEvents();
  }
}

TEST_F(CertifiedMailbox, MailSendenSendsThroughAnOpenCertifiedComposerOnlyAndNeverMakesOne) {
  Expect::Message({.message = String(kMissing)}).Answer(1);
  PECMail& w = Open();
  // Flag set, no composer at all: nothing is made.
  ComposerOpen = true;
  EXPECT_TRUE(w._MailMailsenden_Action());
  EXPECT_EQ(OpenWindowsOf("PEC MAIL"), 0);
  // A reply in the ordinary composer is not this window's to send.
  w.Mailbox().lblVon().SetText("Von: Anna <anna@example.org>");
  Expect::Message({.message = "Unter Einstellungen bitte die Serverdaten für den SMTP Server eingeben!"}).Answer(1);
  EXPECT_TRUE(w._MailMailzurückschreiben_Action());
  EXPECT_TRUE(ComposerOpen);
  sendmail* reply = sendmail::OpenComposer();
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->txtan().Text().Utf8(), "anna@example.org");
  const std::size_t shown = fw::testing::Recorded::Messages().size();
  EXPECT_TRUE(w._MailMailsenden_Action());
  EXPECT_EQ(fw::testing::Recorded::Messages().size(), shown);  // no check spoke
  EXPECT_EQ(OpenWindowsOf("PEC MAIL"), 0);
  // An open certified composer sends (its first check speaks).
  Expect::Message({.message = "Unter Einstellungen bitte die Serverdaten für den SMTP PEC Server eingeben!"})
      .Answer(1);
  sendmailpec& pec = fw::Shared<sendmailpec>();
  pec.Show();
  Expect::Message({.message = "Es fehlt der Empfänger!"}).Answer(1);
  EXPECT_TRUE(w.InvokeMenuHandler("MailMailsenden"));
  // The reply closes; the flag stays while the certified composer is open.
  reply->Close();
  fw::testing::ProcessEvents();
  EXPECT_TRUE(ComposerOpen);
  Expect::Message({.message = "Es fehlt der Empfänger!"}).Answer(1);
  EXPECT_TRUE(w._MailMailsenden_Action());
  pec.Close();
  fw::testing::ProcessEvents();
  EXPECT_FALSE(ComposerOpen);
  EXPECT_EQ(w.menuLog, (std::vector<std::string>{"MailMailsenden"}));
}

// Escape, and the item "Abbrechen - Zurück" it is the key of, close the
// certified mailbox (the application's handler of that item took the key
// and did nothing here).
TEST_F(CertifiedMailbox, EscapeClosesTheMailbox) {
  for (bool byKey : {true, false}) {
    SCOPED_TRACE(byKey ? "Escape" : "Abbrechen - Zurück");
    Expect::Message({.message = String(kMissing)}).Answer(1);
    PECMail& w = Open();
    w.Show();
    fw::testing::ProcessEvents();
    if (byKey) fw::testing::Sim::Key(w, fw::Chr(27));
    else EXPECT_TRUE(w.InvokeMenuHandler("AblageEingabeabbrechen"));
    fw::testing::ProcessEvents();
    EXPECT_FALSE(w.IsOpen());
  }
}

TEST_F(CertifiedMailbox, EinstellungenGoesToTheApplicationsHandler) {
  int shown = 0;
  fw::App().AddMenuHandler("ExtrasEinstellungen", [&] {
    ++shown;
    return true;
  });
  Expect::Message({.message = String(kMissing)}).Answer(1);
  PECMail& w = Open();
  EXPECT_TRUE(w.InvokeMenuHandler("ExtrasEinstellungen"));
  EXPECT_EQ(shown, 1);
  fw::App().AddMenuHandler("ExtrasEinstellungen", nullptr);
}

TEST_F(CertifiedMailbox, ThePromptedPasswordGoesToThisMailboxOnlyAndIsWrittenNowhere) {
  if (!testsupport::HaveTool("openssl")) GTEST_SKIP() << "openssl missing";
  testsupport::TestCA ca(root / "ca");
  ASSERT_TRUE(ca.ok);
  Pop3Server server(root / "srv", {"From: a@example.org\r\nSubject: Zertifiziert\r\nDate: 2 Mar 2015\r\n\r\nText\r\n"},
                    Pop3Server::Mode::TLS, ca.cert, ca.key);
  ASSERT_TRUE(server.Started());
  ::setenv("ZOV_TRUSTED_CA", ca.ca.c_str(), 1);
  P().SetString("userpec", "anna");
  P().SetString("poppec", "127.0.0.1");
  P().SetInteger("popportpec", server.Port());
  // No Secret Service: asked at each opening, the typed text kept by the
  // mailbox alone.
  fw::testing::Credentials::UseUnavailable();
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    Expect::Modal<Passform>([&](Passform& p) {
      EXPECT_EQ(p.Title().Utf8(), "Passwort für Mail eingeben");
      EXPECT_EQ(p.TextField1().Text().Utf8(), "");
      EXPECT_TRUE(p.TextField1().Password());
      fw::testing::Sim::Type(p.TextField1(), "geheim 1");
      fw::testing::Sim::Key(p.TextField1(), "\r");  // Return presses "OK"
    });
    PECMail& w = Open();
    EXPECT_EQ(w.Mailbox().pass.Utf8(), "geheim 1");
    ASSERT_TRUE(WaitFor([&] { return w.Mailbox().lblSubject().Text() == "Zertifiziert"; }))
        << w.Mailbox().lblstat().Text().Utf8();
    w.Close();
    fw::testing::ProcessEvents();
    EXPECT_EQ(FileText(prefsFile).find("geheim"), std::string::npos);
  }
  EXPECT_TRUE(fw::testing::Credentials::MemoryItems().empty());
}

TEST_F(CertifiedMailbox, CancellingOrAnEmptyPasswordLeavesTheMailboxUnconnected) {
  P().SetString("userpec", "anna");
  P().SetString("poppec", "127.0.0.1");
  P().SetInteger("popportpec", 9);
  for (bool cancel : {true, false}) {
    SCOPED_TRACE(cancel);
    Expect::Modal<Passform>([&](Passform& p) {
      if (cancel) fw::testing::Sim::Key(p.TextField1(), fw::Chr(27));  // Escape: "Abbrechen"
      else p.btok().Push();
    });
    PECMail& w = Open();
    EXPECT_EQ(w.Mailbox().pass.Utf8(), "");
    EXPECT_EQ(w.Mailbox().popSocket().Pending(), 0);
    w.Close();
    fw::testing::ProcessEvents();
  }
}

}  // namespace
