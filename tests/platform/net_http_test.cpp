// HttpClient against a loopback server: status, body and the exact request
// line; https with a CA made for the test (trusted, untrusted, wrong host
// name); a time-out; schemes other than http(s) and .invalid names refused.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "fw/Http.h"
#include "support/MapServer.h"

namespace {

namespace fs = std::filesystem;
using fw::HttpClient;
using fw::HttpResponse;

// Wraps the address in the fw::String that HttpClient::Get takes, so the tests can join addresses
// as std::string.
HttpResponse Get(const HttpClient& client, const std::string& url) { return client.Get(fw::String(url.c_str())); }

// Only builds the path. The process id keeps two runs at the same time apart, but the same name
// used twice within one process gives the same directory.
fs::path Dir(const char* name) { return fs::temp_directory_path() / (std::string(name) + std::to_string(::getpid())); }

TEST(Http, GetGivesStatusBodyAndSendsTheRequestLineAsGiven) {
  testsupport::MapServer server(Dir("http_plain"));
  ASSERT_TRUE(server.Started());
  HttpClient client;
  // The address holds percent escapes and plus signs, so a client that decoded or escaped it again
  // would send a request line other than the one compared below.
  const HttpResponse r = Get(client, server.Base() + "/maps/api/staticmap?center=Fi%C3%A8+allo+Sciliar&zoom=13");
  EXPECT_TRUE(r.OK()) << r.ErrorMessage.Utf8();
  EXPECT_EQ(r.Status, 200);
  EXPECT_EQ(r.ContentType.Utf8(), "image/png");
  // The eight bytes of the PNG signature: 0x89, the three letters, CR, LF, 0x1A, LF.
  EXPECT_EQ(r.Body.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
  const HttpResponse missing = Get(client, server.Base() + "/missing");
  // A 404 is still a complete HTTP answer. Status carries it and OK() is false, while ErrorMessage
  // stays empty because the exchange itself did not fail.
  EXPECT_EQ(missing.Status, 404);
  EXPECT_FALSE(missing.OK());
  EXPECT_TRUE(missing.ErrorMessage.IsEmpty());
  ASSERT_EQ(server.Requests().size(), 2u);
  EXPECT_EQ(server.Requests()[0], "GET /maps/api/staticmap?center=Fi%C3%A8+allo+Sciliar&zoom=13 HTTP/1.1");
  EXPECT_EQ(server.Requests()[1], "GET /missing HTTP/1.1");
}

TEST(Http, AnswerBeyondTheLimitIsRefused) {
  testsupport::MapServer server(Dir("http_limit"));
  ASSERT_TRUE(server.Started());
  HttpClient client;
  // The /map answer is longer than 20 bytes. What came before the limit is dropped, so a caller
  // never sees a cut body.
  client.MaxBytes = 20;
  const HttpResponse r = Get(client, server.Base() + "/map");
  EXPECT_FALSE(r.OK());
  EXPECT_EQ(r.ErrorMessage.Utf8(), "Answer too large");
  EXPECT_TRUE(r.Body.empty());
}

TEST(Http, TimeOutEndsTheRequest) {
  testsupport::MapServer server(Dir("http_slow"));
  ASSERT_TRUE(server.Started());
  HttpClient client;
  client.TimeoutMs = 300;
  // The steady clock does not jump when the system time is set, so the measured wait holds.
  const auto start = std::chrono::steady_clock::now();
  const HttpResponse r = Get(client, server.Base() + "/slow");
  const auto waited = std::chrono::steady_clock::now() - start;
  EXPECT_EQ(r.Status, 0);
  EXPECT_FALSE(r.ErrorMessage.IsEmpty());
  EXPECT_LT(waited, std::chrono::milliseconds(2500));  // gave up before the answer came
}

TEST(Http, OtherSchemesAndInvalidNamesAreRefused) {
  HttpClient client;
  client.TimeoutMs = 2000;
  // The last address is the bare reserved name in capitals with a trailing dot. Status 0 means
  // that no HTTP answer was received.
  for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/x", "gopher://127.0.0.1/", "https://maps.zov.invalid/x",
                          "http://INVALID./"}) {
    const HttpResponse r = Get(client, url);
    EXPECT_EQ(r.Status, 0) << url;
    EXPECT_FALSE(r.ErrorMessage.IsEmpty()) << url;
    EXPECT_TRUE(r.Body.empty()) << url;
  }
}

TEST(Http, TlsTrustsOnlyTheGivenCAAndChecksTheHostName) {
  if (!testsupport::HaveTool("openssl")) GTEST_SKIP() << "openssl missing";
  const fs::path dir = Dir("http_tls");
  testsupport::TestCA ca(dir / "ca");
  ASSERT_TRUE(ca.ok);
  testsupport::MapServer server(dir / "srv", ca.cert, ca.key);
  ASSERT_TRUE(server.Started());
  const std::string url = server.Base(true) + "/maps/api/staticmap?center=Bolzano";

  HttpClient system;  // the system's CAs do not know the test CA
  HttpResponse r = Get(system, url);
  EXPECT_EQ(r.Status, 0);
  EXPECT_FALSE(r.ErrorMessage.IsEmpty());

  HttpClient trusting;
  trusting.TrustedCAFile = fw::String(ca.ca.c_str());
  r = Get(trusting, url);
  EXPECT_TRUE(r.OK()) << r.ErrorMessage.Utf8();
  EXPECT_EQ(r.Status, 200);

  // The certificate names 127.0.0.1 only.
  r = Get(trusting, "https://localhost:" + std::to_string(server.Port()) + "/x");
  EXPECT_EQ(r.Status, 0);
  EXPECT_FALSE(r.ErrorMessage.IsEmpty());

  // The default CA reaches every client without its own.
  HttpClient::SetDefaultTrustedCA(fw::String(ca.ca.c_str()));
  r = Get(HttpClient(), url);
  EXPECT_TRUE(r.OK()) << r.ErrorMessage.Utf8();
  // The default CA is static and outlives this test, so it is taken back here. The fresh client on
  // the next line must then fail as the first one did.
  HttpClient::SetDefaultTrustedCA("");
  EXPECT_FALSE(Get(HttpClient(), url).OK());

  const auto lines = server.Requests();
  // Five requests were made. Only the one with the client's own CA and the one with the default CA
  // got through the handshake.
  ASSERT_EQ(lines.size(), 2u);  // the refused handshakes never reached HTTP
  EXPECT_EQ(lines[0], "GET /maps/api/staticmap?center=Bolzano HTTP/1.1");
  fs::remove_all(dir);
}

}  // namespace
