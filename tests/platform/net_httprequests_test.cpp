// HttpClient's POST and its GET into a file against the loopback file server:
// every kind of answer (200, 403, 404, 500, 301, chunked, no length, short,
// stalled), the no-data time-out, and https with a CA made for the test.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "fw/Http.h"
#include "support/HttpsServer.h"

namespace {

namespace fs = std::filesystem;
using fw::HttpClient;
using fw::HttpError;
using fw::HttpResponse;

// Gives a path in the temporary directory that ends in the process id, so parallel runs do not
// share files. Nothing is created here.
fs::path Dir(const char* name) { return fs::temp_directory_path() / (std::string(name) + std::to_string(::getpid())); }

// Reads the file in binary mode, byte for byte. A file that cannot be opened gives an empty
// string, which compares unequal to kFile.
std::string Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// 5000 bytes of the repeated alphabet. 5000 is 192 * 26 + 8, so the text ends with 'h', and half
// of it is 2500 bytes.
const std::string kFile = [] {
  std::string s;
  for (int i = 0; i < 5000; ++i) s += static_cast<char>('a' + i % 26);
  return s;
}();

// Runs a table of answers through one client and one target file, then tries the ways a transfer
// can be cancelled or its file refused.
TEST(HttpRequests, GetToFileWritesEveryAnswerAndTellsWhetherItCameWhole) {
  const fs::path dir = Dir("httpfile");
  testsupport::HttpsServer server(dir / "srv");
  ASSERT_TRUE(server.Started());
  for (const char* p : {"/ok", "/forbidden", "/gone", "/broken", "/moved", "/chunked", "/nolength", "/short", "/stall"})
    server.Put(p, kFile);
  // A rule changes how a path that already has content is answered. /ok has no rule and is served
  // as it is; /missing was never put, so its 404 is the server's own.
  server.Rule("/forbidden status 403");
  server.Rule("/gone status 404");
  server.Rule("/broken status 500");
  server.Rule("/moved redirect " + server.Base() + "/ok");
  server.Rule("/chunked chunked");
  server.Rule("/nolength nolength");
  server.Rule("/short short");
  server.Rule("/stall stall");
  // whole is what Complete() must say. It follows the transfer and not the status: a 403 that
  // arrives in full is whole, a 200 that breaks off is not.
  struct Case {
    const char* path;
    int status;
    HttpError error;
    bool whole;
    const char* body;  // nullptr: the file
  };
  const Case cases[] = {
      {"/ok", 200, HttpError::None, true, nullptr},
      {"/forbidden", 403, HttpError::None, true, "status 403"},
      {"/gone", 404, HttpError::None, true, "status 404"},
      {"/missing", 404, HttpError::None, true, "not found"},
      {"/broken", 500, HttpError::None, true, "status 500"},
      {"/moved", 301, HttpError::None, true, ""},  // not followed
      {"/chunked", 200, HttpError::None, true, nullptr},
      {"/nolength", 200, HttpError::None, true, nullptr},
      {"/short", 200, HttpError::Transfer, false, nullptr},
      {"/stall", 200, HttpError::Stalled, false, nullptr},
  };
  HttpClient client;
  client.FollowRedirects = false;
  // With TimeoutMs at 0 the transfers are not cut short by a total time, so it is StallMs that
  // ends the /stall case, well within the 5 seconds allowed below.
  client.TimeoutMs = 0;
  client.StallMs = 700;
  for (const Case& c : cases) {
    // The same target serves each case, so an answer must replace the former content. After the
    // 5000 bytes of /ok, the 10 bytes of "status 403" must not keep an old tail, and /moved must
    // leave an empty file.
    const fs::path target = dir / "target";
    // The start values match no expected result for a full file (received 5000, total 5000 or 0),
    // so a progress function that was never called fails the checks.
    std::int64_t lastReceived = 0, lastTotal = -1;
    const auto start = std::chrono::steady_clock::now();
    const HttpResponse r = client.GetToFile(fw::String((server.Base() + c.path).c_str()), fw::String(target.c_str()),
                                            [&](std::int64_t received, std::int64_t total) {
                                              lastReceived = received;
                                              lastTotal = total;
                                              return true;
                                            });
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5)) << c.path;
    EXPECT_EQ(r.Status, c.status) << c.path;
    EXPECT_EQ(r.Error, c.error) << c.path << " " << r.ErrorMessage.Utf8();
    EXPECT_EQ(r.Complete(), c.whole) << c.path;
    // The answer goes to the file, also for error statuses, and is not held in memory as well.
    EXPECT_TRUE(r.Body.empty());
    // Readable and writable by the owner alone (0600). This is checked for broken transfers too.
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    if (c.whole) {
      EXPECT_EQ(Read(target), c.body ? std::string(c.body) : kFile) << c.path;
    }
    if (c.whole && !c.body) {
      EXPECT_EQ(lastReceived, static_cast<std::int64_t>(kFile.size())) << c.path;
      // Chunked and unannounced answers have no total.
      const bool sized = std::string(c.path) == "/ok";
      // An unknown length has two forms: the progress function gets 0, while ExpectedBytes is -1.
      // /ok gives 5000 in both, /chunked gives 0 and -1.
      EXPECT_EQ(lastTotal, sized ? static_cast<std::int64_t>(kFile.size()) : 0) << c.path;
      EXPECT_EQ(r.ExpectedBytes, sized ? static_cast<std::int64_t>(kFile.size()) : -1) << c.path;
    }
    if (std::string(c.path) == "/stall") {
      // The server sends 2500 of the 5000 bytes and then goes quiet. ReceivedBytes still counts
      // what came.
      EXPECT_EQ(r.ReceivedBytes, static_cast<std::int64_t>(kFile.size() / 2));
    }
  }
  // A progress function that says stop cancels, and so does the flag.
  std::atomic<bool> cancel{true};
  // The flag is already set when the call starts, and the empty progress function shows that the
  // flag works without one.
  EXPECT_EQ(client.GetToFile(fw::String((server.Base() + "/ok").c_str()), fw::String((dir / "t2").c_str()), {}, &cancel)
                .Error,
            HttpError::Cancelled);
  EXPECT_EQ(client.GetToFile(fw::String((server.Base() + "/ok").c_str()), fw::String((dir / "t3").c_str()),
                             [](std::int64_t, std::int64_t) { return false; })
                .Error,
            HttpError::Cancelled);
  // A target that cannot be made.
  EXPECT_EQ(client.GetToFile(fw::String((server.Base() + "/ok").c_str()), fw::String((dir / "no/such/t").c_str())).Error,
            HttpError::File);
  fs::remove_all(dir);
}

// Sends three POSTs one after another: a plain one, one whose answer starts late and one whose
// answer stops midway.
TEST(HttpRequests, PostSendsTheWholeQueryInTheAddressAndWaitsOnlyWhileDataComes) {
  const fs::path dir = Dir("httppost");
  testsupport::HttpsServer server(dir / "srv");
  ASSERT_TRUE(server.Started());
  server.Put("/maps/api/directions/xml", "<DirectionsResponse/>");
  server.Put("/late", kFile);
  server.Put("/stall", kFile);
  server.Rule("/late delay 0.4");
  server.Rule("/stall stall");
  HttpClient client;
  client.TimeoutMs = 0;
  // Must lie above the 0.4 seconds of /late, or that answer would count as stalled, and low enough
  // for /stall to end within the 5 seconds below.
  client.StallMs = 1500;
  // The query ends in an ampersand, which must reach the server too: the client sends the address
  // as given and does not tidy it.
  HttpResponse r = client.Post(fw::String((server.Base() + "/maps/api/directions/xml?origin=A+B&mode=driving&").c_str()));
  EXPECT_EQ(r.Status, 200);
  EXPECT_EQ(r.Body, "<DirectionsResponse/>");
  r = client.Post(fw::String((server.Base() + "/late").c_str()));
  EXPECT_EQ(r.Body, kFile);  // a pause shorter than the stall time is waited out
  const auto start = std::chrono::steady_clock::now();
  r = client.Post(fw::String((server.Base() + "/stall").c_str()));
  EXPECT_EQ(r.Error, HttpError::Stalled);
  // Post hands over no partial text after a stall, although half of the file may have arrived.
  // GetToFile, in contrast, reports the bytes received.
  EXPECT_TRUE(r.Body.empty());
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  const auto lines = server.Requests();
  // Later requests add lines of their own, so only a lower bound is asked for before the first two
  // are read.
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[0], "POST /maps/api/directions/xml?origin=A+B&mode=driving& HTTP/1.1");
  // The server logs the body on a line after the request. Nothing follows the word, because the
  // query travels in the address and the POST has an empty body.
  EXPECT_EQ(lines[1], "BODY ");
  fs::remove_all(dir);
}

// One client makes three attempts on the same server: without the CA, with the CA but another host
// name, and with both right. Only the last gets an HTTP answer.
TEST(HttpRequests, FileOverHttpsNeedsTheTrustedCAAndTheRightHost) {
  if (!testsupport::HaveTool("openssl")) GTEST_SKIP() << "openssl missing";
  const fs::path dir = Dir("httpfiletls");
  testsupport::TestCA ca(dir / "ca");
  ASSERT_TRUE(ca.ok);
  testsupport::HttpsServer server(dir / "srv", ca.cert, ca.key);
  ASSERT_TRUE(server.Started());
  server.Put("/f", kFile);
  HttpClient client;
  client.StallMs = 2000;
  const fw::String target((dir / "t").c_str());
  HttpResponse r = client.GetToFile(fw::String((server.Base() + "/f").c_str()), target);
  EXPECT_EQ(r.Error, HttpError::Connect);  // the system does not know the test CA
  // The handshake fails before any HTTP is spoken, so there is no status to report.
  EXPECT_EQ(r.Status, 0);
  client.TrustedCAFile = fw::String(ca.ca.c_str());
  r = client.GetToFile(fw::String(("https://localhost:" + std::to_string(server.Port()) + "/f").c_str()), target);
  EXPECT_EQ(r.Error, HttpError::Connect);  // the certificate names 127.0.0.1 only
  r = client.GetToFile(fw::String((server.Base() + "/f").c_str()), target);
  EXPECT_EQ(r.Status, 200);
  EXPECT_TRUE(r.Complete());
  // The first two attempts used the same target, and the file must hold exactly the served bytes
  // all the same.
  EXPECT_EQ(Read(dir / "t"), kFile);
  fs::remove_all(dir);
}

}  // namespace
