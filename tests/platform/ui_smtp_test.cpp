// SMTPSecureSocket against a real SMTP server on loopback (aiosmtpd): each
// connection set-up delivers the message as the MIME writer built it (read
// back by Python's email package) with the greeting, MessageSent and
// MailSent in order on the main thread; the account travels only over TLS
// (a plain set-up upgrades when STARTTLS is offered and otherwise sends
// without logging in); a refusal is a ServerError with the server's words;
// connection, certificate and missing-STARTTLS failures are Errors with
// nothing sent; SendMail takes the queue, so a retry sends a message once.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "fw/Application.h"
#include "fw/Http.h"
#include "fw/Smtp.h"
#include "fw/Window.h"
#include "fw/testing.h"
#include "support/MapServer.h"
#include "support/SmtpServer.h"

namespace {

namespace fs = std::filesystem;
using fw::EmailMessage;
using fw::Ref;
using fw::SMTPSecureSocket;
using fw::String;
using testsupport::SmtpServer;

// The process id keeps test runs side by side out of each other's folders. Within one run the same
// name gives the same path again, which the suite's clean-up relies on to find its folder.
fs::path Dir(const std::string& name) {
  return fs::temp_directory_path() / ("zov_smtp_" + name + std::to_string(::getpid()));
}

// Pumps the event loop between checks, because the socket's handlers run on this thread and would
// not be called if it only slept. A condition that already holds returns at once without handling
// any event.
bool WaitFor(const std::function<bool()>& cond, int ms = 20000) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (!cond() && std::chrono::steady_clock::now() < end) {
    fw::testing::ProcessEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // Asked once more after the deadline, so a condition met by the last round of events still
  // counts.
  return cond();
}

// What the handlers of one run wrote down. The start values tell "not raised" from a real zero:
// serverCode is -1 because a ServerError can carry 0, and lastLeft is -1 because 0 means that
// nothing was left to send.
struct Outcome {
  std::vector<std::string> events;  // in the order raised
  std::string greeting, serverText;
  int serverCode = -1, error = 0, progressCalls = 0;
  std::int64_t lastSent = 0, lastLeft = -1;
  bool cancelAtProgress = false;
  // Does not own the message. It is only compared with the pointer the test still holds, to show
  // that the event names the very object that was queued.
  EmailMessage* refused = nullptr;
  bool done = false;
};

// The handlers keep a reference to the outcome, so it has to stay in place while an event can
// still arrive. MailSent, ServerError and Error each set done, so a wait on it ends however the
// run ends.
void Watch(SMTPSecureSocket& s, Outcome& o) {
  s.ConnectionEstablished = [&o](SMTPSecureSocket&, const String& g) {
    EXPECT_TRUE(fw::IsMainThread());
    o.events.push_back("greeting");
    o.greeting = g.Utf8();
  };
  s.MessageSent = [&o](SMTPSecureSocket&, EmailMessage& m) {
    o.events.push_back("sent " + m.Subject.Utf8());
  };
  // The run's last event: the socket is free to send again in it.
  s.MailSent = [&o](SMTPSecureSocket& sk) {
    EXPECT_FALSE(sk.Busy());
    o.events.push_back("done");
    o.done = true;
  };
  s.ServerError = [&o](SMTPSecureSocket& sk, int code, const String& text, EmailMessage& m) {
    EXPECT_FALSE(sk.Busy());
    o.events.push_back("refused");
    o.serverCode = code;
    o.serverText = text.Utf8();
    o.refused = &m;
    o.done = true;
  };
  s.Error = [&o](SMTPSecureSocket& sk, int code) {
    EXPECT_FALSE(sk.Busy());
    o.events.push_back("error");
    o.error = code;
    o.done = true;
  };
  // Counted apart from events, because the number of calls depends on how the bytes go out and
  // would upset the exact event lists. The sent count may stand still but not fall within a run;
  // returning true asks the socket to stop.
  s.SendProgress = [&o](SMTPSecureSocket&, std::int64_t sent, std::int64_t left) {
    ++o.progressCalls;
    EXPECT_GE(sent, o.lastSent);
    o.lastSent = sent;
    o.lastLeft = left;
    return o.cancelAtProgress;
  };
}

// A small attachment with a NUL and a byte above 127 among its bytes.
const char kPdfBytes[] = "%PDF-1.4 \0\xff\x01 zov";

// The default attachment is built with its length, since a plain C string would end at the NUL;
// sizeof counts 17 bytes with the terminator, so 16 remain. An empty attachment string means none
// at all. The recipient is passed on unchecked, so a test can hand in a broken one.
Ref<EmailMessage> Mail(const std::string& subject, const std::string& to = "anna@example.it",
                       const std::string& attachment = std::string(kPdfBytes, sizeof kPdfBytes - 1)) {
  auto m = std::make_shared<EmailMessage>();
  m->FromAddress = "Büro Müller <buero@example.it>";
  m->Subject = String(subject);
  m->BodyPlainText = "Guten Tag,\nanbei die Rechnung.\n";
  m->Headers.AppendHeader("X-Mailer", "ZOV Mailer");
  m->AddRecipient(String(to));
  if (!attachment.empty()) {
    fw::EmailAttachment a;
    a.Name = "Doc.pdf";
    a.MIMEType = fw::EmailAttachment::TypeForName(a.Name);
    a.Data = attachment;
    m->Attachments.push_back(a);
  }
  return Ref<EmailMessage>(m);
}

std::string Sha256(const std::string& data) {
  return QCryptographicHash::hash(QByteArray(data.data(), static_cast<int>(data.size())), QCryptographicHash::Sha256)
      .toHex()
      .toStdString();
}

// The blanks on both sides keep a verb from matching inside an address or a longer word. A refused
// command counts too, as the log shows what was asked and not what was granted.
int CountVerb(const SmtpServer& srv, const std::string& verb) {
  int n = 0;
  for (const std::string& l : srv.Commands())
    if (l.find(" " + verb + " ") != std::string::npos) ++n;
  return n;
}

// The test CA is made once for the suite and shared by its tests, while each test starts its own
// server and socket. If the CA could not be made, the fatal check in SetUp keeps the test body
// from running.
class SmtpSocketTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    fw::testing::Enable();
    ca_ = new testsupport::TestCA(Dir("ca"));
  }
  static void TearDownTestSuite() {
    fs::remove_all(Dir("ca"));
    delete ca_;
    ca_ = nullptr;
  }
  void SetUp() override { ASSERT_TRUE(ca_->ok); }

  // A socket with the test CA trusted, set up as the composers do.
  static void Configure(SMTPSecureSocket& s, int port, bool secure, int type, int mode, const std::string& user = "",
                        const std::string& pass = "") {
    s.SetAddress("127.0.0.1");
    s.SetPort(port);
    s.SetSecure(secure);
    s.SetConnectionType(type);
    s.SetSMTPConnectionMode(mode);
    s.SetUsername(String(user));
    s.SetPassword(String(pass));
    s.SetTrustedCAFile(String(ca_->ca));
    // Half of the 20 seconds WaitFor allows by default, which leaves a stalled connection time to
    // end in an event of its own before the test gives up.
    s.SetTimeoutMs(10000);
  }

  static testsupport::TestCA* ca_;
};
testsupport::TestCA* SmtpSocketTest::ca_ = nullptr;

TEST_F(SmtpSocketTest, EachSetUpDeliversTheBuiltMessageAndLogsInOnlyOverTLS) {
  struct Case {
    const char* what;
    SmtpServer::Mode server;
    bool login;  // the server wants a login (offered after TLS only)
    bool secure;
    int type, mode;
    const char* user;
    const char* tls;   // what the server saw
    const char* auth;
  };
  // The type and mode mean something only together with the secure flag: 2 and 1 is a plain
  // connection with secure off and implicit TLS with it on. With secure off it is the account that
  // makes the socket ask for STARTTLS.
  const Case cases[] = {
      {"plain, no account, server without STARTTLS", SmtpServer::Mode::Plain, false, false, 2, 1, "", "0", ""},
      {"plain with an account upgrades by STARTTLS", SmtpServer::Mode::StartTLS, true, false, 2, 1, "anna", "1", "anna"},
      {"plain with an account, no STARTTLS: sent without login", SmtpServer::Mode::Plain, false, false, 2, 1, "anna",
       "0", ""},
      {"STARTTLS required (type 5, mode 0), login after TLS", SmtpServer::Mode::StartTLS, true, true, 5, 0, "anna", "1",
       "anna"},
      {"implicit TLS (type 2, mode 1)", SmtpServer::Mode::TLS, true, true, 2, 1, "anna", "1", "anna"},
      {"certified: type 1, mode 0 is implicit TLS", SmtpServer::Mode::TLS, true, true, 1, 0, "anna", "1", "anna"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SmtpServer::Options o;
    o.mode = c.server;
    o.cert = ca_->cert;
    o.key = ca_->key;
    // Only the server's side depends on this flag. The socket gets the account from the case, so
    // the third case has a user although the server wants no login.
    if (c.login) {
      o.user = "anna";
      o.password = "geheim 1";
    }
    SmtpServer srv(Dir("set" + std::to_string(++n)), o);
    ASSERT_TRUE(srv.Started());
    auto sock = std::make_shared<SMTPSecureSocket>();
    Outcome out;
    Watch(*sock, out);
    Configure(*sock, srv.Port(), c.secure, c.type, c.mode, c.user, "geheim 1");
    // The umlauts and the dash force the subject to be encoded, "?=" and "_" have a meaning of
    // their own inside an encoded word, and the blank at the end is easily lost. All must come
    // back unchanged.
    const Ref<EmailMessage> msg = Mail("Rechnung 5 – Grüße ?=_ ");
    sock->AppendMessage(msg);
    sock->SendMail();
    // Checked before any event is handled: SendMail itself empties the queue and marks the socket
    // busy, it does not wait for the connection.
    EXPECT_TRUE(sock->Messages().empty());
    EXPECT_TRUE(sock->Busy());
    ASSERT_TRUE(WaitFor([&] { return out.done; }));
    ASSERT_EQ(out.events, (std::vector<std::string>{"greeting", "sent Rechnung 5 – Grüße ?=_ ", "done"}))
        << sock->LastErrorMessage().Utf8() << " " << out.serverText;
    EXPECT_NE(out.greeting.find("zov-test-smtp"), std::string::npos) << out.greeting;
    const auto mails = srv.Mails();
    ASSERT_EQ(mails.size(), 1u);
    const auto& m = mails[0];
    EXPECT_EQ(m.Get("tls"), c.tls);
    EXPECT_EQ(m.Get("auth"), c.auth);
    // The envelope carries the bare address, while the From header below keeps the display name.
    EXPECT_EQ(m.Get("envelope-from"), "buero@example.it");
    EXPECT_EQ(m.Get("envelope-to"), "anna@example.it");
    EXPECT_EQ(m.Get("from"), "Büro Müller <buero@example.it>");
    EXPECT_EQ(m.Get("subject"), "Rechnung 5 – Grüße ?=_ ");
    EXPECT_EQ(m.Get("x-mailer"), "ZOV Mailer");
    EXPECT_EQ(m.Get("mime-version"), "1.0");
    EXPECT_EQ(m.Get("content-type"), "multipart/mixed");
    EXPECT_FALSE(m.Get("date").empty());
    EXPECT_FALSE(m.Get("message-id").empty());
    // The message was written with bare line feeds; mail lines end in CR LF, so each of the two
    // comes back as a pair.
    EXPECT_EQ(m.Get("body"), "Guten Tag,\r\nanbei die Rechnung.\r\n");
    EXPECT_EQ(m.Get("defects"), "0");
    // Name, type, size and hash of the decoded attachment. The 16 bytes are 9 of "%PDF-1.4 ", the
    // NUL, two more binary bytes and 4 of " zov"; the hash would show a changed byte that the size
    // does not.
    EXPECT_EQ(m.All("attachment"),
              (std::vector<std::string>{"Doc.pdf|application/pdf|16|" + Sha256(msg->Attachments[0].Data)}));
    // Nothing about the account before TLS: AUTH only on a TLS connection.
    for (const std::string& l : srv.Commands())
      if (l.find(" AUTH ") != std::string::npos) EXPECT_EQ(l.substr(l.find(' ') + 1, 1), "1") << l;
  }
}

TEST_F(SmtpSocketTest, RefusalsAreServerErrorsWithTheServersWordsAndFailuresAreErrorsWithNothingSent) {
  struct Case {
    const char* what;
    SmtpServer::Mode server;
    bool login;
    const char* reject;
    bool secure;
    int type, mode;
    const char* host;
    bool trustCA;
    bool closedPort;
    int serverCode;  // -1: an Error instead
    const char* serverText;
    int error;
    bool mailReached;  // MAIL FROM reached the server
  };
  const Case cases[] = {
      {"550 on RCPT", SmtpServer::Mode::Plain, false, "eve@example.org", false, 2, 1, "127.0.0.1", true, false, 550,
       "5.1.1 No such user here", 0, true},
      {"login demanded on a plain connection", SmtpServer::Mode::Plain, true, "", false, 2, 1, "127.0.0.1", true, false,
       530, "Authentication required", 0, false},
      {"closed port", SmtpServer::Mode::Plain, false, "", false, 2, 1, "127.0.0.1", true, true, -1, "",
       SMTPSecureSocket::kConnectFailed, false},
      {"certificate for another host (implicit TLS)", SmtpServer::Mode::TLS, true, "", true, 2, 1, "localhost", true,
       false, -1, "", SMTPSecureSocket::kTLSFailed, false},
      {"certificate for another host (STARTTLS)", SmtpServer::Mode::StartTLS, true, "", true, 5, 0, "localhost", true,
       false, -1, "", SMTPSecureSocket::kTLSFailed, false},
      {"certificate of an unknown CA", SmtpServer::Mode::TLS, true, "", true, 2, 1, "127.0.0.1", false, false, -1, "",
       SMTPSecureSocket::kTLSFailed, false},
      {"server hiding STARTTLS", SmtpServer::Mode::Plain, false, "", true, 5, 0, "127.0.0.1", true, false, -1, "",
       SMTPSecureSocket::kNoStartTLS, false},
      {"host under .invalid", SmtpServer::Mode::Plain, false, "", false, 2, 1, "mail.example.invalid", true, false, -1,
       "", SMTPSecureSocket::kNameResolution, false},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SmtpServer::Options o;
    o.mode = c.server;
    o.cert = ca_->cert;
    o.key = ca_->key;
    if (c.login) {
      o.user = "anna";
      o.password = "geheim 1";
    }
    // The same address is used as the recipient below, so the server refuses exactly this message.
    if (*c.reject) o.rejectRcpt = c.reject;
    SmtpServer srv(Dir("err" + std::to_string(++n)), o);
    ASSERT_TRUE(srv.Started());
    int port = srv.Port();
    // This second server lives only for the block; its port number is kept after it has gone. The
    // first server goes on running and must see nothing.
    if (c.closedPort) {
      SmtpServer gone(Dir("gone"), SmtpServer::Options{});
      port = gone.Port();
    }
    auto sock = std::make_shared<SMTPSecureSocket>();
    Outcome out;
    Watch(*sock, out);
    Configure(*sock, port, c.secure, c.type, c.mode, c.login ? "anna" : "", "geheim 1");
    // Replaces the address Configure has set, so it has to come after that call.
    sock->SetAddress(c.host);
    if (!c.trustCA) sock->SetTrustedCAFile("");  // the system's CAs
    const Ref<EmailMessage> msg = Mail("Angebot", *c.reject ? c.reject : "anna@example.it");
    sock->AppendMessage(msg);
    sock->SendMail();
    ASSERT_TRUE(WaitFor([&] { return out.done; }));
    // One more round of events, so that a second closing event would be noticed by the checks
    // below.
    fw::testing::ProcessEvents();
    // A run ends in a ServerError or in an Error, not in both, so each branch also checks that the
    // other one left its start value.
    if (c.serverCode >= 0) {
      EXPECT_EQ(out.serverCode, c.serverCode);
      EXPECT_NE(out.serverText.find(c.serverText), std::string::npos) << out.serverText;
      EXPECT_EQ(out.refused, msg.get());
      EXPECT_EQ(out.error, 0);
    } else {
      EXPECT_EQ(out.error, c.error) << sock->LastErrorMessage().Utf8();
      EXPECT_EQ(out.serverCode, -1);
      EXPECT_FALSE(sock->LastErrorMessage().IsEmpty());
    }
    EXPECT_EQ(std::count(out.events.begin(), out.events.end(), "done"), 0);
    EXPECT_TRUE(srv.Mails().empty());
    EXPECT_EQ(CountVerb(srv, "MAIL") > 0, c.mailReached);
    // Holds in every case, also in the four that have an account: they end on a plain connection
    // or before TLS is established, so the login is not even tried.
    EXPECT_EQ(CountVerb(srv, "AUTH"), 0);
    // The first word of the password must not show up in a message meant for the user.
    EXPECT_EQ(sock->LastErrorMessage().Utf8().find("geheim"), std::string::npos);
  }
}

TEST_F(SmtpSocketTest, SendMailTakesTheQueueSoARetrySendsEachMessageOnce) {
  SmtpServer::Options o;
  o.rejectRcpt = "eve@example.org";
  SmtpServer srv(Dir("queue"), o);
  ASSERT_TRUE(srv.Started());
  auto sock = std::make_shared<SMTPSecureSocket>();
  Outcome out;
  Watch(*sock, out);
  Configure(*sock, srv.Port(), false, 2, 1);
  // Two messages in one run: one connection, both sent, then MailSent.
  sock->AppendMessage(Mail("Eins"));
  // Without an attachment the message has a single part, hence the text/plain expected below
  // instead of multipart/mixed.
  sock->AppendMessage(Mail("Zwei", "bruno@example.it", ""));
  sock->SendMail();
  ASSERT_TRUE(WaitFor([&] { return out.done; }));
  EXPECT_EQ(out.events, (std::vector<std::string>{"greeting", "sent Eins", "sent Zwei", "done"}));
  ASSERT_EQ(srv.Mails().size(), 2u);
  EXPECT_EQ(srv.Mails()[1].Get("content-type"), "text/plain");
  const auto cmds = srv.Commands();
  ASSERT_FALSE(cmds.empty());
  // A log line starts with the connection's number, so equal first characters mean the same
  // connection.
  for (const std::string& l : cmds) EXPECT_EQ(l[0], cmds[0][0]) << "one connection for the run";

  // A refused message, then the retry with a new message: the refused one
  // is not sent again, the new one is sent once.
  out = Outcome{};
  sock->AppendMessage(Mail("Drei", "eve@example.org"));
  sock->SendMail();
  ASSERT_TRUE(WaitFor([&] { return out.done; }));
  EXPECT_EQ(out.serverCode, 550);
  // Assigned in place, because the handlers still refer to this object; a new variable would stay
  // empty.
  out = Outcome{};
  sock->AppendMessage(Mail("Vier"));
  sock->SendMail();
  ASSERT_TRUE(WaitFor([&] { return out.done; }));
  EXPECT_EQ(out.events.back(), "done");
  const auto mails = srv.Mails();
  // "Eins", "Zwei" and "Vier"; "Drei" was refused.
  ASSERT_EQ(mails.size(), 3u);
  EXPECT_EQ(mails[2].Get("subject"), "Vier");
  // One for each of the four messages so far, the refused one included. Had the retry sent "Drei"
  // again, there would be five.
  EXPECT_EQ(CountVerb(srv, "RCPT"), 4);

  // A message the writer refuses never reaches the server.
  out = Outcome{};
  // Passed on as it stands, the line break would end the recipient's command and start a second
  // one.
  sock->AppendMessage(Mail("Fünf", "anna@example.it\r\nRCPT TO:<eve@example.org>"));
  sock->SendMail();
  ASSERT_TRUE(WaitFor([&] { return out.done; }));
  // Code 0 marks a refusal that came from this side and not from the server; -1 would mean that no
  // ServerError was raised.
  EXPECT_EQ(out.serverCode, 0);
  EXPECT_NE(out.serverText.find("Ungültige Adresse"), std::string::npos) << out.serverText;
  EXPECT_EQ(CountVerb(srv, "RCPT"), 4);
  EXPECT_EQ(srv.Mails().size(), 3u);
}

TEST_F(SmtpSocketTest, ProgressCountsTheRunsBytesAndTrueStopsTheSending) {
  // Read slowly: a message whose socket goes or whose window closes is still
  // on its way then, whatever the load of the machine.
  SmtpServer srv(Dir("progress"), SmtpServer::Options{.slowRead = true});
  ASSERT_TRUE(srv.Started());
  std::string big(3 << 20, 'x');
  // Puts the low byte of the index at every 97th place: 0, 97, 194, then 35 for index 291. The
  // data thus holds NULs and bytes above 127 and does not repeat in short steps.
  for (std::size_t i = 0; i < big.size(); i += 97) big[i] = static_cast<char>(i);
  {
    auto sock = std::make_shared<SMTPSecureSocket>();
    Outcome out;
    Watch(*sock, out);
    Configure(*sock, srv.Port(), false, 2, 1);
    sock->AppendMessage(Mail("Groß", "anna@example.it", big));
    sock->SendMail();
    ASSERT_TRUE(WaitFor([&] { return out.done; }));
    EXPECT_EQ(out.events.back(), "done");
    EXPECT_GT(out.progressCalls, 0);
    // The count covers the whole message, headers and encoding included, so it ends above the
    // 3,145,728 bytes of the attachment.
    EXPECT_GT(out.lastSent, static_cast<std::int64_t>(big.size()));
    EXPECT_EQ(out.lastLeft, 0);
    ASSERT_EQ(srv.Mails().size(), 1u);
    EXPECT_EQ(srv.Mails()[0].All("attachment")[0], "Doc.pdf|application/pdf|" + std::to_string(big.size()) + "|" + Sha256(big));
  }
  {
    auto sock = std::make_shared<SMTPSecureSocket>();
    Outcome out;
    // Set before the sending starts, so the first progress call already answers true.
    out.cancelAtProgress = true;
    Watch(*sock, out);
    Configure(*sock, srv.Port(), false, 2, 1);
    sock->AppendMessage(Mail("Abbruch", "anna@example.it", big));
    sock->SendMail();
    ASSERT_TRUE(WaitFor([&] { return out.done; }));
    EXPECT_EQ(out.error, SMTPSecureSocket::kCancelled);
    // The server is shared by all blocks of this test, so this is still the one mail of the first
    // block.
    EXPECT_EQ(srv.Mails().size(), 1u);
  }
  {
    // A socket destroyed while it sends raises nothing afterwards.
    Outcome out;
    {
      auto sock = std::make_shared<SMTPSecureSocket>();
      Watch(*sock, out);
      Configure(*sock, srv.Port(), false, 2, 1);
      sock->AppendMessage(Mail("Weg", "anna@example.it", big));
      sock->SendMail();
      // Waits only until bytes are on their way, so that the socket is destroyed in the middle of
      // the message. The outcome lies outside this block and outlives the socket, so a late event
      // would be counted.
      WaitFor([&] { return out.progressCalls > 0 || out.done; }, 5000);
    }
    const auto before = out.events.size();
    // At least 250 ms of event handling in which a late event could show itself.
    for (int i = 0; i < 50; ++i) {
      fw::testing::ProcessEvents();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(out.events.size(), before);
  }
  {
    // Its window closing stops the sending: no handler runs, nothing arrives.
    Outcome out;
    auto window = fw::New<fw::Window>();
    auto sock = fw::New<SMTPSecureSocket>();
    window->AddControl(sock);
    window->Show();
    Watch(*sock, out);
    Configure(*sock, srv.Port(), false, 2, 1);
    sock->AppendMessage(Mail("Fenster zu", "anna@example.it", big));
    sock->SendMail();
    WaitFor([&] { return out.progressCalls > 0 || out.done; }, 5000);
    // If the run had already ended, closing the window would prove nothing.
    ASSERT_FALSE(out.done);
    window->Close();
    const auto before = out.events.size();
    for (int i = 0; i < 100; ++i) {
      fw::testing::ProcessEvents();
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(out.events.size(), before);
    // Closing the window ends the run without an event, so Busy is the one sign of it here.
    EXPECT_FALSE(sock->Busy());
    sock->AppendMessage(Mail("Danach"));
    sock->SendMail();  // a closed window's socket sends nothing more
    for (int i = 0; i < 50; ++i) {
      fw::testing::ProcessEvents();
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(out.events.size(), before);
    // Neither the message cut off by the closing nor the one queued after it arrived; the count is
    // still that of the first block.
    EXPECT_EQ(srv.Mails().size(), 1u);
  }
}

}  // namespace
