// HttpSocket: the asynchronous GET into a file raises its events on the main
// thread - progress, then completion with the status, or an error code; a
// transfer without data for 30 seconds (on the test clock) ends as a lost
// connection; a cancelled transfer raises nothing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>

#include "fw/Clock.h"
#include "fw/HttpSocket.h"
#include "fw/testing.h"
#include "support/HttpsServer.h"

namespace {

namespace fs = std::filesystem;
using fw::HttpSocket;

// The process id in the name keeps test programs running at the same time out of each other's
// directories. The path is only composed here, nothing is created.
fs::path Dir(const char* name) { return fs::temp_directory_path() / (std::string(name) + std::to_string(::getpid())); }

const std::string kFile(100000, 'z');

// The starting values lie outside what the handlers report: status -1 means DownloadComplete did
// not run, error 0 that Error did not. Both endings set done, so a wait on done covers success and
// failure alike.
struct Outcome {
  int status = -1, error = 0, progressCalls = 0;
  std::int64_t received = 0, total = -1;
  bool done = false;
};

// The handlers keep a reference to o, so assigning a fresh Outcome to it resets the record without
// attaching them again.
void Watch(HttpSocket& s, Outcome& o) {
  s.ReceiveProgress = [&o](HttpSocket&, std::int64_t r, std::int64_t t) {
    // Progress after either ending would fail here, in whichever test it happens.
    EXPECT_FALSE(o.done);
    ++o.progressCalls;
    o.received = r;
    o.total = t;
  };
  s.DownloadComplete = [&o](HttpSocket&, const fw::String&, int status, const fw::String&) {
    o.status = status;
    o.done = true;
  };
  s.Error = [&o](HttpSocket&, int code, const fw::String&) {
    o.error = code;
    o.done = true;
  };
}

// Pumps events while it waits, because the socket's events arrive through the main thread's event
// processing. The limit runs on steady_clock, so a test clock standing still does not stop it.
bool WaitFor(const std::function<bool()>& cond, int ms = 8000) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (!cond() && std::chrono::steady_clock::now() < end) {
    fw::testing::ProcessEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return cond();
}

class HttpSocketTest : public ::testing::Test {
 protected:
  void SetUp() override { fw::testing::Enable(); }
  // Runs after a failed ASSERT too, so a frozen clock does not leak into the next test.
  void TearDown() override { fw::Clock::ClearOverride(); }
};

TEST_F(HttpSocketTest, EventsComeOnTheMainThreadWithTheStatusOrAnErrorCode) {
  const fs::path dir = Dir("socket");
  testsupport::HttpsServer server(dir / "srv");
  ASSERT_TRUE(server.Started());
  for (const char* p : {"/ok", "/chunked", "/short", "/forbidden"}) server.Put(p, kFile);
  server.Rule("/chunked chunked");
  server.Rule("/short short");
  server.Rule("/forbidden status 403");
  struct Case {
    const char* path;
    int status, error;
    std::int64_t total;
  };
  // An HTTP error status still ends in DownloadComplete, with error 0 and a total of 10 or 9
  // instead of the 100000 of kFile. Only the broken transfer raises Error and leaves status at -1;
  // its total of -2 switches the progress checks off.
  const Case cases[] = {
      {"/ok", 200, 0, static_cast<std::int64_t>(kFile.size())},
      {"/chunked", 200, 0, 0},  // no length: total 0
      {"/forbidden", 403, 0, 10},
      {"/missing", 404, 0, 9},
      {"/short", -1, HttpSocket::kLostConnection, -2},
  };
  for (const Case& c : cases) {
    HttpSocket s;
    Outcome o;
    Watch(s, o);
    const fs::path target = dir / "t";
    s.Get(fw::String((server.Base() + c.path).c_str()), fw::String(target.c_str()));
    EXPECT_FALSE(o.done);  // nothing is raised inside Get
    ASSERT_TRUE(WaitFor([&] { return o.done; })) << c.path;
    EXPECT_EQ(o.status, c.status) << c.path;
    EXPECT_EQ(o.error, c.error) << c.path;
    if (c.total >= 0) {
      EXPECT_GE(o.progressCalls, 1) << c.path;
      EXPECT_EQ(o.total, c.total) << c.path;
    }
    if (c.status == 200) {
      EXPECT_EQ(o.received, static_cast<std::int64_t>(kFile.size()));
      std::ifstream in(target, std::ios::binary);
      EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), kFile);
    }
    EXPECT_FALSE(s.Busy());
  }
  // Unknown names and refused certificates are errors of their own.
  HttpSocket s;
  Outcome o;
  Watch(s, o);
  // Names under .invalid are reserved and do not resolve.
  s.Get("https://download.zov.invalid/x", fw::String((dir / "t").c_str()));
  ASSERT_TRUE(WaitFor([&] { return o.done; }));
  EXPECT_EQ(o.error, HttpSocket::kNameResolution);
  fs::remove_all(dir);
}

TEST_F(HttpSocketTest, ThirtySecondsWithoutDataEndAsALostConnection) {
  const fs::path dir = Dir("socketstall");
  testsupport::HttpsServer server(dir / "srv");
  ASSERT_TRUE(server.Started());
  server.Put("/stall", kFile);
  server.Rule("/stall stall");
  // From here only AdvanceMs moves the test clock. If it ran on by itself, 29000 ms plus the 2500
  // ms wait below would pass the limit too early.
  fw::Clock::SetOverride(3.0e9);
  HttpSocket s;
  Outcome o;
  Watch(s, o);
  s.Get(fw::String((server.Base() + "/stall").c_str()), fw::String((dir / "t").c_str()));
  // Waiting for the first half, 50000 bytes, makes sure the silence counted below follows real
  // data.
  ASSERT_TRUE(WaitFor([&] { return o.received > 0; }));
  EXPECT_EQ(o.received, static_cast<std::int64_t>(kFile.size() / 2));
  fw::Clock::AdvanceMs(29000);
  EXPECT_FALSE(WaitFor([&] { return o.done; }, 2500));  // the check runs about once a second
  // The silence is now exactly 30000 ms, which already counts as lost.
  fw::Clock::AdvanceMs(1000);
  ASSERT_TRUE(WaitFor([&] { return o.done; }));
  EXPECT_EQ(o.error, HttpSocket::kLostConnection);
  EXPECT_EQ(o.status, -1);
  fs::remove_all(dir);
}

TEST_F(HttpSocketTest, ACancelledOrDestroyedTransferRaisesNothing) {
  const fs::path dir = Dir("socketcancel");
  testsupport::HttpsServer server(dir / "srv");
  ASSERT_TRUE(server.Started());
  server.Put("/stall", kFile);
  server.Put("/ok", kFile);
  server.Rule("/stall stall");
  // Declared outside the block so that it outlives the socket and would still record a late event.
  Outcome o;
  {
    HttpSocket s;
    Watch(s, o);
    s.Get(fw::String((server.Base() + "/stall").c_str()), fw::String((dir / "t").c_str()));
    ASSERT_TRUE(WaitFor([&] { return o.received > 0; }));
    s.Cancel();
    // Checked before any event is processed: Cancel frees the socket at once.
    EXPECT_FALSE(s.Busy());
    o = Outcome();
    // A new request on the same socket is reported alone.
    s.Get(fw::String((server.Base() + "/ok").c_str()), fw::String((dir / "t").c_str()));
    ASSERT_TRUE(WaitFor([&] { return o.done; }));
    EXPECT_EQ(o.status, 200);
    o = Outcome();
    s.Get(fw::String((server.Base() + "/stall").c_str()), fw::String((dir / "t").c_str()));
  }  // destroyed while it runs
  // Only an ending sets done, so this wait has to run its full 1500 ms.
  EXPECT_FALSE(WaitFor([&] { return o.done; }, 1500));
  fs::remove_all(dir);
}

}  // namespace
