// The mail window "ZOV Mail": first opening with the defaults, place and
// size kept over a close, the account from the preferences and the
// password from the credential store; closing while connected says QUIT;
// "Mail senden" sends through an open composer only and never makes an
// empty one; "Mail antworten" marks the composer open before the reply;
// Ctrl+Q quits, asking once for a typed reply.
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
#include "fw/CredentialStore.h"
#include "fw/FolderItem.h"
#include "fw/Label.h"
#include "fw/Listbox.h"
#include "fw/TextArea.h"
#include "fw/TextField.h"
#include "fw/Window.h"
#include "fw/testing.h"
#include "mail/MailWindows.h"
#include "mail/POPMail.h"
#include "mail/PopMailcontrol.h"
#include "mail/Pop3Socket.h"
#include "mail/sendmail.h"
#include "prefs/plist.h"
#include "prefs/plistDict.h"
#include "runtime/ZOVShared.h"
#include "support/MapServer.h"
#include "support/Pop3Server.h"
#include "support/RunTool.h"

namespace {

namespace fs = std::filesystem;
using fw::String;
using testsupport::Pop3Server;
namespace Expect = fw::testing::Expect;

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

class MailWindow : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { fw::testing::Enable(); }
  // The mail windows' sockets end their sessions on their own threads: the
  // suite ends once they have (as the program's end waits for them).
  static void TearDownTestSuite() { EXPECT_TRUE(Pop3Socket::FinishEndedSessions(30000)); }
  void SetUp() override {
    root = fs::temp_directory_path() / ("popmail" + std::to_string(::getpid()));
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
    for (auto& w : made)
      if (w->IsOpen()) w->Close();
    if (sendmail* c = sendmail::OpenComposer()) c->Close();
    for (int i = fw::WindowCount() - 1; i >= 0; --i) fw::WindowAt(i)->Close();
    fw::testing::ProcessEvents();
    ZOVShared::Prefs = nullptr;
    fw::testing::Credentials::UseSystem();
    ::unsetenv("ZOV_TRUSTED_CA");
    fs::remove_all(root);
  }
  plistDict& P() { return *ZOVShared::Prefs->root; }
  // The shared mail window, closed again after the test.
  POPMail& Open() {
    POPMail& w = fw::Shared<POPMail>();
    made.push_back(w.SharedFromThis().As<fw::Window>());
    return w;
  }
  std::vector<fw::Ref<fw::Window>> made;
  fs::path root, prefsFile;
};

TEST_F(MailWindow, FirstOpeningUsesTheDefaultsAndAClosedWindowComesBackWhereItWas) {
  Expect::Message({.message = "Maileinstellungen fehlen! Unter Einstellungen eingeben!"}).Answer(1);
  POPMail& w = Open();
  EXPECT_EQ(w.Title().Utf8(), "ZOV Mail");
  EXPECT_EQ(w.Width(), 1018);
  EXPECT_EQ(w.Height(), 628);
  PopMailcontrol& box = w.Mailbox();
  EXPECT_EQ(box.pop, 995);
  EXPECT_EQ(box.smtp, 465);
  EXPECT_EQ(box.server.Utf8(), "");
  EXPECT_EQ(box.currentindex, 0);
  EXPECT_EQ(box.Left(), 8);
  EXPECT_EQ(box.Top(), 51);
  EXPECT_EQ(box.Width(), 1010);
  EXPECT_EQ(box.Height(), 575);
  EXPECT_EQ(w.ActionBar1().Width(), 1024);
  EXPECT_EQ(&Open(), &w);  // asked again: the same window, no new connection
  w.SetLeft(120);
  w.SetTop(90);
  w.SetWidth(1100);
  w.SetHeight(700);
  const int top = w.Top();
  w.Close();
  fw::testing::ProcessEvents();
  // The file holds the four keys and "OnlyMail" as False.
  auto again = fw::New<plist>(fw::New<fw::FolderItem>(String(prefsFile.string())));
  EXPECT_EQ(again->root->GetInteger("topm", 0), top);
  EXPECT_EQ(again->root->GetInteger("heightm", 0), 700);
  EXPECT_EQ(again->root->GetInteger("widthm", 0), 1100);
  EXPECT_FALSE(again->root->GetBoolean("OnlyMail", true));
  // The ports' defaults are stored as the settings dialog keeps the ports,
  // as text, so that the ports typed there replace them.
  for (const char* key : {"popport", "smtpport"}) EXPECT_EQ(again->root->GetType(key).Utf8(), "string") << key;
  EXPECT_EQ(again->root->GetValue("popport").Utf8(), "995");
  Expect::Message({.message = "Maileinstellungen fehlen! Unter Einstellungen eingeben!"}).Answer(1);
  POPMail& w2 = Open();
  EXPECT_EQ(w2.Width(), 1100);
  EXPECT_EQ(w2.Height(), 700);
  EXPECT_EQ(w2.Top(), top);
}

TEST_F(MailWindow, MailSendenSendsThroughAnOpenComposerOnlyAndNeverMakesOne) {
  Expect::Message().Answer(1);  // no account
  POPMail& w = Open();
  // A composer said to be open that is not: nothing is made, nothing sent.
  ComposerOpen = true;
  EXPECT_TRUE(w._MailMailsenden_Action());
  EXPECT_EQ(OpenWindowsOf("Mail"), 0);
  // Neither flag: nothing.
  ComposerOpen = false;
  EXPECT_TRUE(w._MailMailsenden_Action());
  EXPECT_EQ(OpenWindowsOf("Mail"), 0);
  // An open composer sends (its checks speak).
  Expect::Message({.message = "Unter Einstellungen bitte die Serverdaten für den SMTP Server eingeben!"}).Answer(1);
  sendmail& composer = fw::Shared<sendmail>();
  composer.Show();
  EXPECT_TRUE(ComposerOpen);
  Expect::Message({.message = "Es fehlt der Empfänger!"}).Answer(1);
  EXPECT_TRUE(w._MailMailsenden_Action());
  composer.txtan().SetText("a@example.org");
  Expect::Message({.message = "Was soll gesendet werden? Kein Text !?!"}).Answer(1);
  w._MailMailsenden_Action();
  composer.Close();
  fw::testing::ProcessEvents();
  // "OnlyMail": the composer as a sheet of the mail window.
  P().SetBoolean("OnlyMail", true);
  Expect::Message({.message = "Unter Einstellungen bitte die Serverdaten für den SMTP Server eingeben!"}).Answer(1);
  w._MailMailsenden_Action();
  EXPECT_EQ(OpenWindowsOf("Mail"), 1);
}

TEST_F(MailWindow, MailAntwortenMarksTheComposerBeforeTheReply) {
  Expect::Message().Answer(1);
  POPMail& w = Open();
  w.Mailbox().lblVon().SetText("Von: Anna <anna@example.org>");
  Expect::Message({.message = "Unter Einstellungen bitte die Serverdaten für den SMTP Server eingeben!"}).Answer(1);
  EXPECT_TRUE(w._MailMailzurückschreiben_Action());
  EXPECT_TRUE(ComposerOpen);
  EXPECT_EQ(fw::Shared<sendmail>().txtan().Text().Utf8(), "anna@example.org");
  EXPECT_EQ(w.menuLog.size(), 0u);  // handlers called directly are not menu choices
}

// A reply is shown within the mailbox opened from the main window (its
// sheet): closing the mailbox closes it too, so the next mail starts with
// its own fields and no attachment of the reply.
TEST_F(MailWindow, AReplyShownWithinTheMailboxClosesWithItAndTheNextMailStartsEmpty) {
  fs::create_directories(root / "files");
  const std::string attachment = (root / "files" / "Rechnung 7.pdf").string();
  { std::ofstream(attachment) << "%PDF-1.4"; }
  Expect::Message().Answer(1);  // no account
  Expect::Message({.message = "Unter Einstellungen bitte die Serverdaten für den SMTP Server eingeben!"}).Answer(1);
  Expect::Modal<POPMail>([&](POPMail& box) {
    box.Mailbox().lblVon().SetText("Von: Anna <anna@example.org>");
    box._MailMailzurückschreiben_Action();
    sendmail* reply = sendmail::OpenComposer();
    ASSERT_TRUE(reply);
    reply->fileFld().SetText(String(attachment));
    box.Close();
  });
  fw::Shared<POPMail>().ShowModal();
  fw::testing::ProcessEvents();
  EXPECT_EQ(sendmail::OpenComposer(), nullptr);
  EXPECT_FALSE(ComposerOpen);
  Expect::Message({.message = "Unter Einstellungen bitte die Serverdaten für den SMTP Server eingeben!"}).Answer(1);
  sendmail& next = fw::Shared<sendmail>();
  EXPECT_EQ(next.fileFld().Text().Utf8(), "");
  EXPECT_EQ(next.txtan().Text().Utf8(), "");
  next.Close();
  EXPECT_EQ(Expect::PendingDialogs(), 0);
}

// Ctrl+Q ("Beenden") in the mailbox quits the program: a reply shown within
// it and typed into asks once ("Nein" keeps the reply, the mailbox and the
// window behind them); the next Ctrl+Q and "Ja" close them all.
TEST_F(MailWindow, CtrlQInTheMailboxQuitsAndATypedReplyAsksOnce) {
  const String question("Soll das Mail verworfen werden?");
  auto behind = fw::New<fw::Window>();
  behind->Show();
  Expect::Message().Answer(1);  // no account
  Expect::Message({.message = "Unter Einstellungen bitte die Serverdaten für den SMTP Server eingeben!"}).Answer(1);
  Expect::Modal<POPMail>([&](POPMail& box) {
    box.Mailbox().lblVon().SetText("Von: Anna <anna@example.org>");
    box._MailMailzurückschreiben_Action();
    sendmail* reply = sendmail::OpenComposer();
    ASSERT_TRUE(reply);
    fw::testing::Sim::Type(reply->txtBody(), "Danke");
    Expect::Message({.message = question}).Answer("&Nein");
    fw::testing::Sim::Key(box, "q", fw::testing::Sim::Control);
    EXPECT_TRUE(reply->IsOpen());
    EXPECT_TRUE(box.IsOpen());
    EXPECT_TRUE(behind->IsOpen());
    EXPECT_EQ(reply->txtBody().Text().Utf8(), "Danke");
    Expect::Message({.message = question}).Answer("&Ja");
    const std::size_t before = fw::testing::Recorded::Messages().size();
    fw::testing::Sim::Key(box, "q", fw::testing::Sim::Control);
    EXPECT_EQ(fw::testing::Recorded::Messages().size(), before + 1);  // the reply asked once
    EXPECT_FALSE(box.IsOpen());
  });
  fw::Shared<POPMail>().ShowModal();
  fw::testing::ProcessEvents();
  EXPECT_EQ(sendmail::OpenComposer(), nullptr);
  EXPECT_FALSE(behind->IsOpen());
  EXPECT_EQ(fw::WindowCount(), 0);
  EXPECT_EQ(Expect::PendingDialogs(), 0);
}

// Escape (its item "Abbrechen - Zurück") closes the mailbox, except where
// the mailbox is the program's only window ("OnlyMail").
TEST_F(MailWindow, EscapeClosesTheMailboxUnlessItIsTheProgramsWindow) {
  for (bool onlyMail : {false, true}) {
    SCOPED_TRACE(onlyMail ? "OnlyMail" : "opened from the main window");
    P().SetBoolean("OnlyMail", onlyMail);
    Expect::Message().Answer(1);  // no account
    POPMail& w = Open();
    w.Show();
    fw::testing::ProcessEvents();
    fw::testing::Sim::Key(w, fw::Chr(27));
    fw::testing::ProcessEvents();
    EXPECT_EQ(w.IsOpen(), onlyMail);
    EXPECT_EQ(w.InvokeMenuHandler("AblageEingabeabbrechen"), !onlyMail);
    if (w.IsOpen()) w.Close();
    fw::testing::ProcessEvents();
  }
}

TEST_F(MailWindow, OpensTheAccountFromThePreferencesAndSaysQuitOnClosing) {
  if (!testsupport::HaveTool("openssl")) GTEST_SKIP() << "openssl missing";
  testsupport::TestCA ca(root / "ca");
  ASSERT_TRUE(ca.ok);
  Pop3Server server(root / "srv",
                    {"From: a@example.org\r\nSubject: Hallo\r\nDate: 2 Mar 2015\r\n\r\nText\r\n"},
                    Pop3Server::Mode::StartTLS, ca.cert, ca.key);
  ASSERT_TRUE(server.Started());
  P().SetString("user", "anna");
  P().SetString("popserver", "127.0.0.1");
  P().SetInteger("popport", server.Port());
  P().SetBoolean("SSLpop", false);
  ASSERT_TRUE(StoreMailPassword("pass", "geheim 1"));
  ::setenv("ZOV_TRUSTED_CA", ca.ca.c_str(), 1);
  POPMail& w = Open();
  ASSERT_TRUE(WaitFor([&] { return w.Mailbox().lblSubject().Text() == "Hallo"; }))
      << w.Mailbox().lblstat().Text().Utf8() << " " << w.Mailbox().maillist().ListCount() << " "
      << w.Mailbox().server.Utf8() << ":" << w.Mailbox().pop << " " << w.Mailbox().pass.Utf8() << " "
      << server.Commands().size();
  EXPECT_TRUE(w.Mailbox().popSocket().IsConnected());
  w.Close();
  ASSERT_TRUE(WaitFor([&] {
    for (const auto& l : server.Commands())
      if (l == "1 QUIT") return true;
    return false;
  }));
}

}  // namespace
