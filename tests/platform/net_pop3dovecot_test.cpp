// Pop3Client against a real POP3 server: a private dovecot on loopback
// (tests/support/Dovecot.h) with a CA made for the test. STLS and pop3s,
// list, headers, retrieval, deletion at QUIT and a refused password.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "fw/Pop3.h"
#include "support/Dovecot.h"
#include "support/MapServer.h"
#include "support/RunTool.h"

namespace {

namespace fs = std::filesystem;
using fw::Pop3Client;
using fw::Pop3Error;

// Gives a path in the temporary directory with the process id at its end, so parallel runs keep
// apart.
fs::path Dir(const char* name) { return fs::temp_directory_path() / (std::string(name) + std::to_string(::getpid())); }

// Two messages, the first with a line that starts with a dot, so dot-stuffing is also tried
// against a real server.
const std::vector<std::string> kMessages = {
    "From: a@example.org\r\nSubject: Eins\r\n\r\nerste\r\n.punkt\r\n",
    "From: b@example.org\r\nSubject: Zwei\r\n\r\nzweite\r\n",
};

TEST(Pop3Dovecot, StartTlsAndPop3sListRetrieveAndDeleteAtQuit) {
  // Checks that the dovecot binary can be executed before a CA is made or a server started.
  if (::access(testsupport::Dovecot::kBinary, X_OK) != 0) GTEST_SKIP() << "dovecot missing";
  if (!testsupport::HaveTool("openssl")) GTEST_SKIP() << "openssl missing";
  testsupport::TestCA ca(Dir("dovecot_ca"));
  ASSERT_TRUE(ca.ok);
  testsupport::Dovecot server(Dir("dovecot_pop3"), ca.cert, ca.key, kMessages);
  ASSERT_TRUE(server.Started()) << server.Log();
  // Takes the port to match the mode, since the server listens on one port for STLS and on another
  // for pop3s. The server must have started before this is called.
  const auto account = [&](Pop3Client& c, bool secure) {
    c.Host = "127.0.0.1";
    c.Port = secure ? server.TlsPort() : server.PlainPort();
    c.User = "anna";
    c.Password = "geheim 1";
    c.Secure = secure;
    c.TrustedCAFile = ca.ca.c_str();
    c.TimeoutMs = 10000;
  };
  {
    Pop3Client c;
    account(c, false);
    ASSERT_TRUE(c.Connect()) << c.ErrorMessage().Utf8() << server.Log();
    std::vector<fw::Pop3Entry> list;
    ASSERT_TRUE(c.List(list)) << c.ErrorMessage().Utf8();
    ASSERT_EQ(list.size(), 2u);
    std::string head, whole;
    ASSERT_TRUE(c.Top(1, 0, head)) << c.ErrorMessage().Utf8();
    // The order in which dovecot numbers the two messages is not relied on. The headers of message
    // 1 tell which one it is: if it is not "Eins", that message has number 2.
    const bool firstIsEins = head.find("Subject: Eins") != std::string::npos;
    const int eins = firstIsEins ? 1 : 2;
    ASSERT_TRUE(c.Retrieve(eins, whole)) << c.ErrorMessage().Utf8();
    EXPECT_EQ(whole, kMessages[0]);
    ASSERT_TRUE(c.Delete(eins));
    // The deletion is only marked so far. The count falls to 1 after Disconnect has sent QUIT.
    EXPECT_EQ(server.Stored(), 2);
    EXPECT_TRUE(c.Disconnect()) << c.ErrorMessage().Utf8();
  }
  EXPECT_EQ(server.Stored(), 1);
  {
    Pop3Client c;
    account(c, true);
    ASSERT_TRUE(c.Connect()) << c.ErrorMessage().Utf8();
    std::string whole;
    // In the new session the remaining message has number 1, whatever its number was before.
    ASSERT_TRUE(c.Retrieve(1, whole)) << c.ErrorMessage().Utf8();
    EXPECT_EQ(whole, kMessages[1]);
    EXPECT_TRUE(c.Disconnect());
  }
  {
    Pop3Client c;
    account(c, true);
    c.Password = "falsch";
    EXPECT_FALSE(c.Connect());
    EXPECT_EQ(c.LastError(), Pop3Error::Login);
    // Looks for a part of the answer only, so other words around it in the server's text do no
    // harm.
    EXPECT_NE(c.ErrorMessage().Utf8().find("Authentication failed"), std::string::npos) << c.ErrorMessage().Utf8();
  }
  // The refused password must not turn up in the server's log.
  EXPECT_EQ(server.Log().find("falsch"), std::string::npos);
}

}  // namespace
