// Sending from the composers to a real SMTP server on loopback (aiosmtpd):
// the ordinary composer's plain and SSL set-ups and the certified one's TLS
// deliver the fields and the attachment as Python's email reads them, beep
// and close; a refusal (also a login asked for on a plain connection, which
// never gets the account) shows "Error: " with the server's words and a
// connection failure "Fehler beim senden des Mail!" with the reason, both
// leaving the composer open with "Senden" enabled, and a retry delivers the
// message once. Empty recipient fields are dropped, an unreadable
// attachment or an address with control characters or stray brackets
// stops the sending with a message, and nothing reaches the server.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include "common/MailAccounts.h"
#include "controls/AutoComplete.h"
#include "fw/CredentialStore.h"
#include "fw/FolderItem.h"
#include "fw/Label.h"
#include "fw/ProgressBar.h"
#include "fw/PushButton.h"
#include "fw/Smtp.h"
#include "fw/System.h"
#include "fw/TextArea.h"
#include "fw/TextField.h"
#include "fw/Window.h"
#include "fw/testing.h"
#include "mail/MailSending_p.h"
#include "mail/sendmail.h"
#include "mail/sendmailpec.h"
#include "prefs/plist.h"
#include "prefs/plistDict.h"
#include "runtime/ZOVShared.h"
#include "support/MapServer.h"
#include "support/RunTool.h"
#include "support/SmtpServer.h"

namespace {

namespace fs = std::filesystem;
using fw::String;
using testsupport::SmtpServer;
namespace Expect = fw::testing::Expect;
namespace Recorded = fw::testing::Recorded;

// Drives the event loop by hand: each turn runs the pending events, asks done and rests 5 ms.
// Sending goes on only while events are processed, so a plain sleep in its place would let nothing
// finish. A false result means the time ran out, which callers turn into a failure with
// ASSERT_TRUE.
bool WaitFor(const std::function<bool()>& done, int ms = 20000) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (std::chrono::steady_clock::now() < end) {
    fw::testing::ProcessEvents();
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

// The SHA-256 of a file, by sha256sum.
std::string Sha256(const fs::path& file) {
  // sha256sum prints 64 hex digits and then the file name, hence the cut at 64. The fallback text
  // can equal no digest, so a machine without the tool fails the comparison instead of passing it.
  const auto out = testsupport::RunTool({"sha256sum", file.string()});
  return out ? out->substr(0, 64) : std::string("(no sha256sum)");
}

// Gives each test its own preferences, in-memory credentials, beep counter and attachment under
// root, while one test CA serves the whole suite. The tests fill a composer through OpenComposer,
// start the sending and then compare what the window shows with what the SmtpServer received.
class Sending : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    fw::testing::Enable();
    // The process number keeps test programs that run at the same time out of each other's
    // folders.
    caDir_ = fs::temp_directory_path() / ("sendca" + std::to_string(::getpid()));
    ca_ = new testsupport::TestCA(caDir_);
  }
  static void TearDownTestSuite() {
    delete ca_;
    fs::remove_all(caDir_);
  }
  void SetUp() override {
    // A fatal failure here skips the test body, but TearDown still runs.
    ASSERT_TRUE(ca_->ok);
    root = fs::temp_directory_path() / ("sending" + std::to_string(::getpid()));
    // All tests of one process use the same root path, so each starts by clearing it.
    fs::remove_all(root);
    fs::create_directories(root);
    fw::testing::Credentials::UseMemory();
    // P() dereferences this global, so it has to be set before any helper writes a setting.
    ZOVShared::Prefs = fw::New<plist>(fw::New<fw::FolderItem>(String((root / "prefs.plist").string())));
    ::setenv("ZOV_TRUSTED_CA", ca_->ca.c_str(), 1);
    beeps = 0;
    // The handler holds this, so TearDown has to take it out again before the fixture is
    // destroyed; a later beep would otherwise count into a dead object.
    fw::SetBeepHandler([this] { ++beeps; });
    // Every line carries the offset it starts at: the header is 9 bytes long, so the first is
    // "Zeile 9", and with its 8 bytes the next is "Zeile 17". No two lines are alike, so a lost,
    // doubled or swapped piece changes the digest.
    pdf = "%PDF-1.4\n";
    while (pdf.size() < 300000) pdf += "Zeile " + std::to_string(pdf.size()) + "\n";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before a composer reads it.
    std::ofstream(root / "Doc.pdf", std::ios::binary) << pdf;
  }
  void TearDown() override {
    // Counts down so that a window leaving the list does not shift the ones still to be closed.
    for (int i = fw::WindowCount() - 1; i >= 0; --i) fw::WindowAt(i)->Close();
    fw::testing::ProcessEvents();
    fw::SetBeepHandler(nullptr);
    ZOVShared::Prefs = nullptr;
    fw::testing::Credentials::UseSystem();
    ::unsetenv("ZOV_TRUSTED_CA");
    fs::remove_all(root);
  }
  plistDict& P() { return *ZOVShared::Prefs->root; }

  // With login the server knows the same account that Account() stores, so the two must be changed
  // together. The name becomes a path under root, so servers within one test need different names.
  // A non-empty reject is the recipient address the server refuses.
  std::unique_ptr<SmtpServer> Server(const std::string& name, SmtpServer::Mode mode, bool login,
                                     const std::string& reject = "") {
    SmtpServer::Options o;
    o.mode = mode;
    o.cert = ca_->cert;
    o.key = ca_->key;
    if (login) {
      o.user = "anna";
      o.password = "geheim 1";
    }
    o.rejectRcpt = reject;
    auto s = std::make_unique<SmtpServer>(root / name, o);
    return s;
  }

  // Writes the ordinary composer's settings; the certified one reads keys of its own. An ASSERT
  // here leaves only this helper, not the calling test. Called again, it replaces the port and the
  // SSL choice for the composer opened next.
  void Account(int port, bool ssl) {
    P().SetString("smtpserver", "127.0.0.1");
    P().SetString("user1", "anna");
    ASSERT_TRUE(StoreMailPassword("pass1", "geheim 1"));
    P().SetString("address", "Büro Müller <buero@example.it>");
    P().SetInteger("smtpport", port);
    P().SetBoolean("SSLsmtp", ssl);
  }

  template <class W>
  fw::Ref<W> OpenComposer(const std::string& to, const std::string& subject, bool attach = true) {
    // The composer is a shared window. The returned reference keeps the object alive after it
    // closes, so a test can still ask IsOpen() or read its labels once the mail is sent.
    W& w = fw::Shared<W>();
    fw::Ref<W> held = w.SharedFromThis().template As<W>();
    w.Show();
    // The events of the opening run before the fields are filled, so they cannot come in after the
    // test's values.
    fw::testing::ProcessEvents();
    w.txtan().SetText(String(to));
    w.subjectFld().SetText(String(subject));
    w.txtBody().SetText("Guten Tag,\nanbei die Rechnung.");
    if (attach) w.fileFld().SetText(String((root / "Doc.pdf").string()));
    return held;
  }

  fs::path root;
  std::string pdf;
  int beeps = 0;
  // Static because SetUpTestSuite is static and creates the CA once, before any fixture object
  // exists.
  static fs::path caDir_;
  static testsupport::TestCA* ca_;
};
fs::path Sending::caDir_;
testsupport::TestCA* Sending::ca_ = nullptr;

// Runs one delivery per kind of connection, each against a new server, and checks the window while
// sending, the window afterwards and the mail as received.
TEST_F(Sending, TheOrdinaryComposerDeliversFieldsAndAttachmentBeepsAndCloses) {
  struct Case {
    const char* what;
    SmtpServer::Mode mode;
    bool login, ssl;
    const char *mailer, *tls, *auth;
  };
  const Case cases[] = {
      {"plain, no STARTTLS on offer: sent without login", SmtpServer::Mode::Plain, false, false, "ZOV SMTP", "0", ""},
      {"plain, STARTTLS on offer: upgraded, login after TLS", SmtpServer::Mode::StartTLS, true, false, "ZOV SMTP", "1",
       "anna"},
      {"SSL: TLS from the start", SmtpServer::Mode::TLS, true, true, "ZOV Mailer", "1", "anna"},
  };
  // Numbers the servers' folders: o1, o2, o3.
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto srv = Server("o" + std::to_string(++n), c.mode, c.login);
    ASSERT_TRUE(srv->Started());
    Account(srv->Port(), c.ssl);
    // The counter belongs to the fixture and would add up over the three passes.
    beeps = 0;
    // Outside the quotes the commas make four fields, the last two of them empty or blank, so two
    // recipients remain. The comma inside "Berger, Bruno" must not split. The subject mixes
    // umlauts with "?", "=" and "_", which have a meaning of their own in encoded header words.
    auto w = OpenComposer<sendmail>(" anna@example.it , \"Berger, Bruno\" <bruno@example.it>,, ",
                                    "Rechnung 5 – Grüße ?=_");
    w->Sendmailmessages();
    // Checked without running events in between: the call returns while the sending is still under
    // way, with the button locked and the bar showing.
    EXPECT_FALSE(w->btclose().Enabled());
    EXPECT_TRUE(w->mailbar().Visible());
    ASSERT_TRUE(WaitFor([&] { return !w->IsOpen(); })) << (Recorded::Messages().empty() ? "" : Recorded::Messages().back().message.Utf8());
    EXPECT_EQ(beeps, 1);
    EXPECT_FALSE(w->mailbar().Visible());
    EXPECT_NE(w->lbtext().Text().Utf8().find("zov-test-smtp"), std::string::npos) << "the greeting was shown";
    const auto mails = srv->Mails();
    ASSERT_EQ(mails.size(), 1u);
    const auto& m = mails[0];
    // The envelope carries the bare address, whereas the From header below keeps the display name.
    EXPECT_EQ(m.Get("envelope-from"), "buero@example.it");
    EXPECT_EQ(m.Get("envelope-to"), "anna@example.it,bruno@example.it");
    EXPECT_EQ(m.Get("to"), "anna@example.it, \"Berger, Bruno\" <bruno@example.it>");
    EXPECT_EQ(m.Get("from"), "Büro Müller <buero@example.it>");
    EXPECT_EQ(m.Get("subject"), "Rechnung 5 – Grüße ?=_");
    EXPECT_EQ(m.Get("x-mailer"), c.mailer);
    // The body was typed with a bare LF; it arrives with CR LF, the line end of SMTP.
    EXPECT_EQ(m.Get("body"), "Guten Tag,\r\nanbei die Rechnung.");
    EXPECT_EQ(m.Get("tls"), c.tls);
    EXPECT_EQ(m.Get("auth"), c.auth);
    // Each attachment is reported as name, type, size and SHA-256 joined by "|", so this one
    // string covers the whole content.
    EXPECT_EQ(m.All("attachment"),
              (std::vector<std::string>{"Doc.pdf|application/pdf|" + std::to_string(pdf.size()) + "|" + Sha256(root / "Doc.pdf")}));
    EXPECT_EQ(m.Get("header-names").find("Cc"), std::string::npos);
    EXPECT_EQ(srv->Mails().size(), 1u);
  }
}

// Needs no server: it checks how the socket is set up and how port and recipient texts are read.
// In the table a preset host outranks the stored port and SSL choice, as 25 and 465 both turn into
// 587, and blanks around its name do not matter. Without a preset or SSL, port 25 stays and the
// connection is not secure.
TEST_F(Sending, TheOrdinaryComposerTakesThePresetProviderThenSSLThenPlain) {
  struct Case {
    std::string server;
    int port;
    bool ssl;
    int wantPort;
    bool secure;
    int type, mode;
    const char* mailer;
  };
  const std::string preset = SmtpPresetHosts()[3].Utf8();
  const Case cases[] = {
      {preset, 25, true, 587, true, 5, 0, "ZOV Mailer"},   // 587 and STARTTLS whatever the settings say
      {" " + preset + " ", 465, false, 587, true, 5, 0, "ZOV Mailer"},
      {SmtpPresetHosts()[0].Utf8(), 465, true, 465, true, 2, 1, "ZOV Mailer"},
      {"127.0.0.1", 25, false, 25, false, 2, 1, "ZOV SMTP"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.server);
    // A new socket for each row, so no setting carries over from the row before.
    auto socket = fw::New<fw::SMTPSecureSocket>();
    EXPECT_STREQ(mailsending::SetUpOrdinarySocket(*socket, String(c.server), "anna", "geheim 1", c.port, c.ssl),
                 c.mailer);
    EXPECT_EQ(socket->Port(), c.wantPort);
    EXPECT_EQ(socket->Secure(), c.secure);
    EXPECT_EQ(socket->ConnectionType(), c.type);
    EXPECT_EQ(socket->SMTPConnectionMode(), c.mode);
    EXPECT_EQ(socket->Username().Utf8(), "anna");
    // The path SetUp put into ZOV_TRUSTED_CA has to reach the socket, or the TLS tests could not
    // accept the test server's certificate.
    EXPECT_EQ(socket->TrustedCAFile().Utf8(), ca_->ca);
  }
  // The certified port: the number at the start of its text, else 0.
  for (auto [text, port] : std::vector<std::pair<const char*, int>>{{"465", 465}, {" 587 (TLS)", 587}, {"", 0},
                                                                    {"abc", 0}, {"x465", 0}})
    EXPECT_EQ(mailsending::LeadingPort(text), port) << text;
  // The recipients: "," and CR LF or CR separate, LF and ";" do not, blanks
  // go, empty fields are dropped.
  using V = std::vector<String>;
  EXPECT_EQ(mailsending::SplitRecipients("a@x.it, b@x.it"), (V{"a@x.it", "b@x.it"}));
  EXPECT_EQ(mailsending::SplitRecipients("a@x.it;b@x.it"), (V{"a@x.it;b@x.it"}));
  EXPECT_EQ(mailsending::SplitRecipients("a@x.it\r\nb@x.it\rc@x.it"), (V{"a@x.it", "b@x.it", "c@x.it"}));
  // The LF stays inside the one address, where the address check then refuses it; the last test
  // sends such a recipient.
  EXPECT_EQ(mailsending::SplitRecipients("a@x.it\nb@x.it"), (V{"a@x.it\nb@x.it"}));
  EXPECT_EQ(mailsending::SplitRecipients("a@x.it,, ,"), (V{"a@x.it"}));
  // An empty list is what leads to "Es fehlt der Empfänger!" when sending.
  EXPECT_EQ(mailsending::SplitRecipients("   "), V{});
  EXPECT_EQ(mailsending::SplitRecipients("\"Berger, Anna\" <a@x.it>, b@x.it"), (V{"\"Berger, Anna\" <a@x.it>", "b@x.it"}));
}

TEST_F(Sending, TheCertifiedComposerSendsOverTLSOnThePortOfItsText) {
  auto srv = Server("pec", SmtpServer::Mode::TLS, true);
  ASSERT_TRUE(srv->Started());
  P().SetString("smtppec", "127.0.0.1");
  P().SetString("userpec", "anna");
  ASSERT_TRUE(StoreMailPassword("passpec", "geheim 1"));
  P().SetString("adresspec", "buero@pec.example.it");
  // The port is stored as text: a server on 40123 gives "40123 (TLS)", of which the leading number
  // counts.
  P().SetString("smtpportpec", std::to_string(srv->Port()) + " (TLS)");
  // The document's PDF from the program's private folder: the field names
  // the file, the mail takes the file itself.
  auto w = OpenComposer<sendmailpec>("anna@pec.example.it", "", false);
  // OpenComposer was told to attach nothing, so the attachment can come only from this call.
  w->AttachProgramFile(String((root / "Doc.pdf").string()));
  EXPECT_EQ(w->fileFld().Text().Utf8(), "Doc.pdf");
  EXPECT_EQ(w->AttachmentPath().Utf8(), (root / "Doc.pdf").string());
  w->Sendmailmessagespec();
  ASSERT_TRUE(WaitFor([&] { return !w->IsOpen(); }));
  EXPECT_EQ(beeps, 1);
  const auto mails = srv->Mails();
  ASSERT_EQ(mails.size(), 1u);
  // The certified composer names itself "ZOV SMTP" even over TLS, where the ordinary one with SSL
  // says "ZOV Mailer".
  EXPECT_EQ(mails[0].Get("x-mailer"), "ZOV SMTP");
  EXPECT_EQ(mails[0].Get("tls"), "1");
  EXPECT_EQ(mails[0].Get("auth"), "anna");
  EXPECT_EQ(mails[0].Get("subject"), "<none>") << "an empty subject sends no Subject header";
  EXPECT_EQ(mails[0].All("attachment").size(), 1u);
}

// Goes through a refused recipient with its retry, a refused login, a closed port and a
// certificate for another name. After a failure the window stays open, so the end of an attempt is
// awaited on btclose being enabled again, not on IsOpen().
TEST_F(Sending, FailuresLeaveTheComposerOpenWithSendenEnabledAndARetryDeliversOnce) {
  auto srv = Server("fail", SmtpServer::Mode::Plain, false, "eve@example.org");
  ASSERT_TRUE(srv->Started());
  Account(srv->Port(), false);
  auto w = OpenComposer<sendmail>("eve@example.org", "Angebot");
  // The server refuses the recipient.
  Expect::Message({.message = "Error: 5.1.1 No such user here"}).Answer(1);
  w->Sendmailmessages();
  // No events run between the two calls, so the first attempt is still under way. Only one box is
  // expected above, and the count of one mail further down would show a second sending.
  w->Sendmailmessages();  // pressed again while sending: nothing more
  ASSERT_TRUE(WaitFor([&] { return w->btclose().Enabled(); }));
  EXPECT_FALSE(w->mailbar().Visible());
  EXPECT_TRUE(w->IsOpen());
  EXPECT_EQ(fw::testing::Expect::PendingDialogs(), 0);
  // Corrected and sent again: exactly one message arrives.
  w->txtan().SetText("anna@example.it");
  w->Sendmailmessages();
  ASSERT_TRUE(WaitFor([&] { return !w->IsOpen(); }));
  ASSERT_EQ(srv->Mails().size(), 1u);
  EXPECT_EQ(srv->Mails()[0].Get("envelope-to"), "anna@example.it");

  // A plain server that wants a login but offers no STARTTLS: the account
  // stays home, the server's refusal is shown.
  auto loginSrv = Server("login", SmtpServer::Mode::Plain, true);
  Account(loginSrv->Port(), false);
  auto l = OpenComposer<sendmail>("anna@example.it", "Login");
  Expect::Message({.message = "Error: 5.7.0 Authentication required"}).Answer(1);
  l->Sendmailmessages();
  ASSERT_TRUE(WaitFor([&] { return l->btclose().Enabled(); }));
  EXPECT_TRUE(loginSrv->Mails().empty());
  // An empty mailbox alone would not show that the account was held back; the list of commands
  // does.
  for (const std::string& c : loginSrv->Commands()) EXPECT_EQ(c.find(" AUTH "), std::string::npos) << c;
  l->Close();

  // A connection failure in either composer: the error box with the reason.
  int closedPort = 0;
  {
    // Starting a server yields a port that was free; leaving the block stops it, so nobody listens
    // there any more. The port must be read before that.
    SmtpServer gone(root / "gone", SmtpServer::Options{});
    closedPort = gone.Port();
  }
  Account(closedPort, false);
  auto o = OpenComposer<sendmail>("anna@example.it", "Zwei");
  Expect::Message({.title = "Fehler", .message = "Fehler beim senden des Mail!"}).Answer(1);
  o->Sendmailmessages();
  ASSERT_TRUE(WaitFor([&] { return o->btclose().Enabled(); }));
  EXPECT_FALSE(o->mailbar().Visible());
  EXPECT_TRUE(o->IsOpen());
  ASSERT_FALSE(Recorded::Messages().empty());
  EXPECT_NE(Recorded::Messages().back().explanation.Utf8().find("nicht erreichbar"), std::string::npos);
  o->Close();

  P().SetString("smtppec", "localhost");  // the certificate names 127.0.0.1 only
  P().SetString("userpec", "anna");
  ASSERT_TRUE(StoreMailPassword("passpec", "geheim 1"));
  P().SetString("adresspec", "buero@pec.example.it");
  auto tlsSrv = Server("pec", SmtpServer::Mode::TLS, true);
  P().SetString("smtpportpec", std::to_string(tlsSrv->Port()));
  auto pec = OpenComposer<sendmailpec>("anna@pec.example.it", "Drei");
  Expect::Message({.title = "Fehler", .message = "Fehler beim senden des Mail!"}).Answer(1);
  pec->Sendmailmessagespec();
  ASSERT_TRUE(WaitFor([&] { return pec->btclose().Enabled(); }));
  EXPECT_FALSE(pec->mailbar().Visible());
  EXPECT_NE(Recorded::Messages().back().explanation.Utf8().find("sichere Verbindung"), std::string::npos);
  EXPECT_TRUE(tlsSrv->Mails().empty());
  EXPECT_TRUE(tlsSrv->Commands().empty()) << "nothing reached the server";
}

// One server runs through all rows and is asked only at the end, so a single command from any of
// them fails the test.
TEST_F(Sending, BadFieldsStopTheSendingWithAMessageAndNothingReachesTheServer) {
  auto srv = Server("bad", SmtpServer::Mode::Plain, false);
  ASSERT_TRUE(srv->Started());
  Account(srv->Port(), false);
  struct Case {
    const char* what;
    std::string to, from, file;
    const char* message;  // the start of the box's text
    bool focusTo;
  };
  // In the NUL row the length 16 is given (9 characters, the NUL, 6 more), since a plain literal
  // would end at the NUL. The folder row uses ".", which makes the path root itself: it exists but
  // is no file.
  const Case cases[] = {
      {"only empty fields", " , ,  ", "buero@example.it", "", "Es fehlt der Empfänger!", true},
      {"empty", "", "buero@example.it", "", "Es fehlt der Empfänger!", true},
      {"missing attachment", "anna@example.it", "buero@example.it", "fehlt.pdf",
       "Der Anhang kann nicht gelesen werden: ", false},
      {"attachment is a folder", "anna@example.it", "buero@example.it", ".", "Der Anhang kann nicht gelesen werden: ",
       false},
      {"recipient with a line feed", "anna@example.it\nBcc: eve@example.org", "buero@example.it", "",
       "Empfänger: Ungültige Adresse", true},
      {"recipient with brackets outside", "anna@example.it>", "buero@example.it", "", "Empfänger: Ungültige Adresse",
       true},
      {"reply address with NUL", std::string("anna@exam\0ple.it", 16), "buero@example.it", "",
       "Empfänger: Ungültige Adresse", true},
      {"sender with CR", "anna@example.it", "buero@example.it\rBcc: eve@example.org", "", "Absender: Ungültige Adresse",
       false},
      {"no sender", "anna@example.it", "", "", "Ihre Absenderadresse fehlt!", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto w = OpenComposer<sendmail>(c.to, "Betreff", false);
    // Replaces the sender the composer took from the stored settings.
    w->fromAddressFld().SetText(String(c.from));
    if (!c.file.empty()) w->fileFld().SetText(String((root / c.file).string()));
    // Accepts any box; its text is compared below, because for attachments the path follows the
    // fixed start.
    Expect::Message().Answer(1);
    w->Sendmailmessages();
    // Looked up without waiting: the fields are checked within the call itself, before anything is
    // sent.
    ASSERT_FALSE(Recorded::Messages().empty());
    const std::string shown = Recorded::Messages().back().message.Utf8();
    EXPECT_EQ(shown.rfind(c.message, 0), 0u) << shown;
    if (!c.file.empty()) EXPECT_NE(shown.find((root / c.file).string()), std::string::npos) << shown;
    EXPECT_TRUE(w->btclose().Enabled());
    EXPECT_FALSE(w->mailbar().Visible());
    if (c.focusTo) EXPECT_EQ(w->Focus(), &w->txtan());
    // The condition never holds, so this simply runs events for 50 ms, giving a sending started by
    // mistake the time to reach the server.
    WaitFor([] { return false; }, 50);
    w->Close();
  }
  EXPECT_TRUE(srv->Commands().empty());
  EXPECT_TRUE(srv->Mails().empty());
}

}  // namespace
