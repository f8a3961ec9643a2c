// Pop3Client against a POP3 server on loopback (tests/support/pop3_server.py):
// list, headers, retrieval and deletion at QUIT on one connection, over STLS
// and pop3s with a CA made for the test; a refused connection, a wrong
// password, an untrusted certificate, a server without STLS (which never
// sees the account), a "-ERR" answer and a connection lost midway.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "fw/Pop3.h"
#include "support/MapServer.h"
#include "support/Pop3Server.h"
#include "support/RunTool.h"

namespace {

namespace fs = std::filesystem;
using fw::Pop3Client;
using fw::Pop3Error;
using testsupport::Pop3Server;

// Gives a path in the temporary directory with the process id at its end. Each test passes a name
// of its own, so their servers do not share a directory.
fs::path Dir(const char* name) { return fs::temp_directory_path() / (std::string(name) + std::to_string(::getpid())); }

// Message n of a session is kMessages[n - 1] until something is deleted. The first message has a
// line that starts with a dot, which POP3 doubles on the wire and the client must undo. Lines end
// in CRLF, as retrieved text is compared byte for byte.
const std::vector<std::string> kMessages = {
    "From: a@example.org\r\nSubject: Eins\r\nDate: Thu, 5 Mar 2015 10:00:00 +0100\r\n\r\nerste Zeile\r\n.punkt\r\n",
    "From: b@example.org\r\nSubject: Zwei\r\n\r\nzweite\r\nNachricht\r\n",
    "From: c@example.org\r\nSubject: Drei\r\n\r\ndritte\r\n",
};

// Looks for the word anywhere in the logged command lines, with case respected. It therefore also
// finds a password inside a longer command.
bool Logged(const Pop3Server& server, const std::string& word) {
  for (const auto& l : server.Commands())
    if (l.find(word) != std::string::npos) return true;
  return false;
}

// The CA is made once and shared by the suite's tests through a static pointer. It stays null when
// openssl is missing, and SetUp then skips the test before its body can use it.
struct Pop3Test : ::testing::Test {
  static void SetUpTestSuite() {
    if (!testsupport::HaveTool("openssl")) return;
    ca = new testsupport::TestCA(Dir("pop3_ca"));
  }
  static void TearDownTestSuite() {
    delete ca;
    ca = nullptr;
  }
  void SetUp() override {
    // The null test must come first, since ca is null when openssl was not found. A skip in SetUp
    // keeps the test body from running.
    if (!ca || !ca->ok) GTEST_SKIP() << "openssl missing";
  }
  // Fills in the account the test servers know. secure chooses TLS from the first byte; without it
  // the client has to switch with STLS. The server must be up, because its port is read here, and
  // the host is the address that the certificate names.
  static void Account(Pop3Client& c, const Pop3Server& server, bool secure) {
    c.Host = "127.0.0.1";
    c.Port = server.Port();
    c.User = "anna";
    c.Password = "geheim 1";
    c.Secure = secure;
    c.TrustedCAFile = ca->ca.c_str();
    c.TimeoutMs = 10000;
  }
  static testsupport::TestCA* ca;
};
testsupport::TestCA* Pop3Test::ca = nullptr;

TEST_F(Pop3Test, StartTlsListsRetrievesAndDeletesAtQuitOnOneConnection) {
  // The server starts in clear text and offers STLS, so it goes with secure = false in Account.
  Pop3Server server(Dir("pop3_stls"), kMessages, Pop3Server::Mode::StartTLS, ca->cert, ca->key);
  ASSERT_TRUE(server.Started());
  {
    Pop3Client c;
    Account(c, server, false);
    ASSERT_TRUE(c.Connect()) << c.ErrorMessage().Utf8();
    EXPECT_TRUE(c.IsConnected());
    std::vector<fw::Pop3Entry> list;
    ASSERT_TRUE(c.List(list)) << c.ErrorMessage().Utf8();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].Number, 1);
    EXPECT_EQ(list[2].Number, 3);
    // The size is the full length of the message in bytes, line ends included.
    EXPECT_EQ(list[1].Size, static_cast<std::int64_t>(kMessages[1].size()));

    std::string head;
    // Zero body lines asks for the headers only. "zweite" is the first word of the body and must
    // be missing.
    ASSERT_TRUE(c.Top(2, 0, head)) << c.ErrorMessage().Utf8();
    EXPECT_NE(head.find("Subject: Zwei"), std::string::npos);
    EXPECT_EQ(head.find("zweite"), std::string::npos);

    std::string whole;
    ASSERT_TRUE(c.Retrieve(1, whole)) << c.ErrorMessage().Utf8();
    EXPECT_EQ(whole, kMessages[0]);  // the dot-stuffed line comes back as sent

    ASSERT_TRUE(c.Delete(2)) << c.ErrorMessage().Utf8();
    EXPECT_TRUE(server.Holds(2));  // not before QUIT
    // The same vector is passed again and must be refilled, not added to. Message 2 is marked as
    // deleted and no longer listed, so two entries remain.
    ASSERT_TRUE(c.List(list));
    EXPECT_EQ(list.size(), 2u);
    // Disconnect sends QUIT, and only then does the server carry out the deletion, as the checks
    // after this block show.
    EXPECT_TRUE(c.Disconnect()) << c.ErrorMessage().Utf8();
    EXPECT_FALSE(c.IsConnected());
  }
  EXPECT_FALSE(server.Holds(2));
  EXPECT_TRUE(server.Holds(1));
  EXPECT_TRUE(server.Holds(3));
  const auto cmds = server.Commands();
  // The log puts the number of the connection and a space before each command.
  for (const auto& l : cmds) EXPECT_EQ(l.substr(0, 2), "1 ") << l;  // one connection
  // Gives the index of the first logged line that contains the word, or cmds.size() when there is
  // none.
  const auto at = [&](const std::string& w) {
    return std::find_if(cmds.begin(), cmds.end(), [&](const std::string& l) { return l.find(w) != std::string::npos; }) -
           cmds.begin();
  };
  // The user name may go out only after the connection has been encrypted.
  EXPECT_LT(at("STLS"), at("USER"));
  EXPECT_LT(at("DELE 2"), at("QUIT"));
}

TEST_F(Pop3Test, Pop3sRetrievesAndAnErrAnswerEndsTheSessionWithQuit) {
  Pop3Server server(Dir("pop3_tls"), kMessages, Pop3Server::Mode::TLS, ca->cert, ca->key);
  ASSERT_TRUE(server.Started());
  Pop3Client c;
  Account(c, server, true);
  ASSERT_TRUE(c.Connect()) << c.ErrorMessage().Utf8();
  // Deleted before the failing command on purpose: whether message 1 is gone afterwards tells if
  // the session was ended with QUIT or just dropped.
  ASSERT_TRUE(c.Delete(1));
  std::string text;
  // There are three messages, so number 7 draws a -ERR. The client keeps the server's words
  // without that prefix and closes the session.
  EXPECT_FALSE(c.Retrieve(7, text));
  EXPECT_EQ(c.LastError(), Pop3Error::Server);
  EXPECT_EQ(c.ErrorMessage().Utf8(), "no such message");
  EXPECT_FALSE(c.IsConnected());
  EXPECT_FALSE(server.Holds(1));  // the session ended with QUIT
  EXPECT_EQ(server.Commands().back(), "1 QUIT");
  // The same client object can connect again after an error, and the successful calls clear the
  // old error message.
  ASSERT_TRUE(c.Connect()) << c.ErrorMessage().Utf8();
  ASSERT_TRUE(c.Retrieve(2, text)) << c.ErrorMessage().Utf8();
  EXPECT_EQ(text, kMessages[2]);  // the third message is the second now
  EXPECT_TRUE(c.ErrorMessage().IsEmpty());
  EXPECT_TRUE(c.Disconnect());
}

TEST_F(Pop3Test, RefusedConnectionIsReported) {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof a;
  // Port 0 in the zeroed address lets the system pick a free port. getsockname then reads it back,
  // and after the close a connection to it is refused.
  ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
  const int port = ntohs(a.sin_port);
  ::close(fd);  // nobody listens there now
  Pop3Client c;
  c.Host = "127.0.0.1";
  c.Port = port;
  c.User = "anna";
  c.Password = "x";
  EXPECT_FALSE(c.Connect());
  EXPECT_EQ(c.LastError(), Pop3Error::Connect);
  EXPECT_FALSE(c.ErrorMessage().IsEmpty());
  EXPECT_FALSE(c.IsConnected());
  std::vector<fw::Pop3Entry> list;
  // Without a session a command fails at once with NotConnected, which replaces the earlier
  // Connect error.
  EXPECT_FALSE(c.List(list));
  EXPECT_EQ(c.LastError(), Pop3Error::NotConnected);

  c.Host = "pop.zov.invalid";  // the settings' placeholder never leaves the machine
  EXPECT_FALSE(c.Connect());
  EXPECT_EQ(c.LastError(), Pop3Error::Connect);
}

TEST_F(Pop3Test, WrongPasswordGivesTheServersWordsAndNoSession) {
  Pop3Server server(Dir("pop3_wrong"), kMessages, Pop3Server::Mode::TLS, ca->cert, ca->key);
  ASSERT_TRUE(server.Started());
  Pop3Client c;
  Account(c, server, true);
  c.Password = "falsch";
  EXPECT_FALSE(c.Connect());
  EXPECT_EQ(c.LastError(), Pop3Error::Login);
  // The server's text is passed on with its bracketed response code; only the -ERR is taken off.
  EXPECT_EQ(c.ErrorMessage().Utf8(), "[AUTH] Authentication failed.");
  EXPECT_FALSE(c.IsConnected());
}

TEST_F(Pop3Test, ServerWithoutStlsNeverSeesTheAccount) {
  Pop3Server server(Dir("pop3_plain"), kMessages, Pop3Server::Mode::Plain);
  ASSERT_TRUE(server.Started());
  Pop3Client c;
  Account(c, server, false);
  EXPECT_FALSE(c.Connect());
  // With Secure off the client insists on STLS. It asks for the capabilities, finds no STLS and
  // gives up before sending the name or the password.
  EXPECT_EQ(c.LastError(), Pop3Error::NoStartTLS);
  EXPECT_NE(c.ErrorMessage().Utf8().find("password was not sent"), std::string::npos);
  EXPECT_TRUE(Logged(server, "CAPA"));
  EXPECT_FALSE(Logged(server, "USER"));
  EXPECT_FALSE(Logged(server, "PASS"));
  EXPECT_FALSE(Logged(server, "AUTH"));
  // Searches for the password's own text, whatever command might have carried it.
  EXPECT_FALSE(Logged(server, "geheim"));
}

TEST_F(Pop3Test, UntrustedCertificateOrWrongHostSendsNothing) {
  testsupport::TestCA other(Dir("pop3_other_ca"));
  ASSERT_TRUE(other.ok);
  Pop3Server server(Dir("pop3_untrusted"), kMessages, Pop3Server::Mode::StartTLS, other.cert, other.key);
  ASSERT_TRUE(server.Started());
  Pop3Client c;
  Account(c, server, false);  // trusts only the suite's CA
  EXPECT_FALSE(c.Connect());
  EXPECT_EQ(c.LastError(), Pop3Error::TLS);
  // The second attempt trusts the right CA, so the host name is the only thing left to refuse. The
  // log checks below cover both attempts.
  c.TrustedCAFile = other.ca.c_str();
  c.Host = "localhost";  // the certificate names 127.0.0.1 only
  EXPECT_FALSE(c.Connect());
  EXPECT_EQ(c.LastError(), Pop3Error::TLS);
  EXPECT_FALSE(Logged(server, "USER"));
  EXPECT_FALSE(Logged(server, "PASS"));
}

TEST_F(Pop3Test, LostConnectionDeletesNothingAndIsReported) {
  // The last argument makes the server hang up after it has answered DELE.
  Pop3Server server(Dir("pop3_drop"), kMessages, Pop3Server::Mode::TLS, ca->cert, ca->key, "anna", "geheim 1",
                    "DELE");
  ASSERT_TRUE(server.Started());
  Pop3Client c;
  Account(c, server, true);
  ASSERT_TRUE(c.Connect()) << c.ErrorMessage().Utf8();
  ASSERT_TRUE(c.Delete(1)) << c.ErrorMessage().Utf8();  // answered, then the server hangs up
  std::string text;
  EXPECT_FALSE(c.Retrieve(2, text));
  EXPECT_EQ(c.LastError(), Pop3Error::ConnectionLost);
  EXPECT_TRUE(text.empty());
  EXPECT_FALSE(c.IsConnected());
  // A deletion takes effect only at QUIT, which the lost connection never carried.
  EXPECT_TRUE(server.Holds(1));
}

TEST_F(Pop3Test, EmptyMailboxStalledServerAndOversizedMessage) {
  {
    Pop3Server server(Dir("pop3_empty"), {}, Pop3Server::Mode::TLS, ca->cert, ca->key);
    ASSERT_TRUE(server.Started());
    Pop3Client c;
    Account(c, server, true);
    ASSERT_TRUE(c.Connect()) << c.ErrorMessage().Utf8();
    // The list starts with a made-up entry, so it is empty afterwards only if List clears what the
    // caller passed in.
    std::vector<fw::Pop3Entry> list = {{1, 1}};
    ASSERT_TRUE(c.List(list)) << c.ErrorMessage().Utf8();
    EXPECT_TRUE(list.empty());
  }
  {
    // The last argument makes the server fall silent at RETR, while the login before it is still
    // answered.
    Pop3Server server(Dir("pop3_stall"), kMessages, Pop3Server::Mode::TLS, ca->cert, ca->key, "anna", "geheim 1", "",
                      "RETR");
    ASSERT_TRUE(server.Started());
    Pop3Client c;
    Account(c, server, true);
    ASSERT_TRUE(c.Connect()) << c.ErrorMessage().Utf8();
    // Lowered after Connect, so the new limit has to apply to the session that is already open.
    c.TimeoutMs = 700;
    std::string text;
    EXPECT_FALSE(c.Retrieve(1, text));
    EXPECT_EQ(c.LastError(), Pop3Error::Timeout);
    EXPECT_FALSE(c.IsConnected());
  }
  {
    Pop3Server server(Dir("pop3_large"), kMessages, Pop3Server::Mode::TLS, ca->cert, ca->key);
    ASSERT_TRUE(server.Started());
    Pop3Client c;
    Account(c, server, true);
    c.MaxBytes = 20;
    ASSERT_TRUE(c.Connect()) << c.ErrorMessage().Utf8();
    std::string text;
    EXPECT_FALSE(c.Retrieve(1, text));
    EXPECT_EQ(c.LastError(), Pop3Error::TooLarge);
    EXPECT_TRUE(text.empty());
  }
}

}  // namespace
