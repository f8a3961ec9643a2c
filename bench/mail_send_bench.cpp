// Mail sending: a message with a 10 MB attachment sent to the tests'
// loopback SMTP server (aiosmtpd, STARTTLS with a login, a CA made by
// openssl) - the attachment read from its file, the message built by the
// MIME writer and sent by SMTPSecureSocket until MailSent - beside the curl
// command-line tool sending the same message (built once, from a file) to
// the same server, timed in the same run, separately and in pairs (ours,
// then curl's; the median of the nine ratios).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "fw/Mime.h"
#include "fw/Smtp.h"
#include "fw/testing.h"
#include "support/MapServer.h"
#include "support/RunTool.h"
#include "support/SmtpServer.h"

namespace {

namespace fs = std::filesystem;
using testsupport::SmtpServer;

fs::path Root() { return fs::path(ZOV_BINARY_DIR) / "mail_send_bench"; }

struct Setup {
  std::unique_ptr<testsupport::TestCA> ca;
  std::unique_ptr<SmtpServer> server;
  std::string attachment, source;  // paths
  bool ok = false;
};

fw::Ref<fw::EmailMessage> Message(const std::string& attachment) {
  auto m = std::make_shared<fw::EmailMessage>();
  m->FromAddress = "Büro Müller <buero@example.it>";
  m->Subject = fw::String(fw::EncodeHeaderWords("Rechnung Nr. 5 – Grüße"));
  m->BodyPlainText = "Sehr geehrte Frau Berger,\nanbei die Rechnung.\n\nMit freundlichen Grüßen";
  m->Headers.AppendHeader("X-Mailer", "ZOV Mailer");
  m->AddRecipient("anna@example.it");
  fw::EmailAttachment a;
  if (!a.LoadFromFile(fw::String(attachment))) return nullptr;
  m->Attachments.push_back(std::move(a));
  return fw::Ref<fw::EmailMessage>(m);
}

Setup& Shared() {
  static Setup s = [] {
    Setup s;
    fs::create_directories(Root());
    s.ca = std::make_unique<testsupport::TestCA>(Root() / "ca");
    if (!s.ca->ok) return s;
    SmtpServer::Options o;
    o.mode = SmtpServer::Mode::StartTLS;
    o.cert = s.ca->cert;
    o.key = s.ca->key;
    o.user = "anna";
    o.password = "geheim 1";
    o.rawOnly = true;
    s.server = std::make_unique<SmtpServer>(Root() / "server", o);
    // 10 MB of a PDF-like file: text lines and binary runs.
    s.attachment = (Root() / "Rechnung.pdf").string();
    {
      std::string data = "%PDF-1.4\n";
      std::uint32_t x = 12345;
      while (data.size() < 10'000'000) {
        data += "4 0 obj << /Length 512 >> stream\n";
        for (int i = 0; i < 512; ++i) {
          x = x * 1103515245u + 12345u;
          data += static_cast<char>(x >> 24);
        }
        data += "\nendstream endobj\n";
      }
      data.resize(10'000'000);
      std::ofstream(s.attachment, std::ios::binary) << data;
    }
    s.source = (Root() / "message.eml").string();
    const fw::Ref<fw::EmailMessage> m = Message(s.attachment);
    if (!m) return s;
    std::ofstream(s.source, std::ios::binary) << m->RawSource();
    s.ok = s.server->Started();
    return s;
  }();
  return s;
}

// One sending through the socket, until MailSent; false on any failure.
bool SendOnce(Setup& s) {
  auto socket = std::make_shared<fw::SMTPSecureSocket>();
  bool done = false, failed = false;
  socket->MailSent = [&](fw::SMTPSecureSocket&) { done = true; };
  socket->Error = [&](fw::SMTPSecureSocket&, int) { failed = done = true; };
  socket->ServerError = [&](fw::SMTPSecureSocket&, int, const fw::String&, fw::EmailMessage&) {
    failed = done = true;
  };
  socket->SetAddress("127.0.0.1");
  socket->SetPort(s.server->Port());
  socket->SetSecure(true);
  socket->SetConnectionType(5);
  socket->SetSMTPConnectionMode(0);
  socket->SetUsername("anna");
  socket->SetPassword("geheim 1");
  socket->SetTrustedCAFile(fw::String(s.ca->ca));
  const fw::Ref<fw::EmailMessage> m = Message(s.attachment);
  if (!m) return false;
  socket->AppendMessage(m);
  socket->SendMail();
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  while (!done && std::chrono::steady_clock::now() < end) {
    fw::testing::ProcessEvents();
    std::this_thread::sleep_for(std::chrono::microseconds(50));
  }
  return done && !failed;
}

// The curl tool sending the built message once; false on failure.
bool CurlOnce(Setup& s) {
  return testsupport::RunTool({"curl", "-s", "-S", "--url", "smtp://127.0.0.1:" + std::to_string(s.server->Port()),
                               "--ssl-reqd", "--tlsv1.2", "--cacert", s.ca->ca, "--user", "anna:geheim 1",
                               "--mail-from", "buero@example.it", "--mail-rcpt", "anna@example.it", "-T", s.source})
      .has_value();
}

void BM_SendTenMegabyteAttachment(benchmark::State& state) {
  Setup& s = Shared();
  if (!s.ok) return state.SkipWithError("no SMTP server (python3-aiosmtpd, openssl)");
  for (auto _ : state)
    if (!SendOnce(s)) return state.SkipWithError("the message was not sent");
  state.counters["MB"] = static_cast<double>(fs::file_size(s.source)) / 1e6;
}
BENCHMARK(BM_SendTenMegabyteAttachment)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(9)->UseRealTime();

// The part of the sending spent before the connection: the attachment
// read from its file and the message built.
void BM_BuildTenMegabyteMessage(benchmark::State& state) {
  Setup& s = Shared();
  if (!s.ok) return state.SkipWithError("no SMTP server (python3-aiosmtpd, openssl)");
  for (auto _ : state) {
    const fw::Ref<fw::EmailMessage> m = Message(s.attachment);
    std::string source;
    if (!m || !m->BuildSource(source)) return state.SkipWithError("the message was not built");
    benchmark::DoNotOptimize(source.data());
  }
}
BENCHMARK(BM_BuildTenMegabyteMessage)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(9)->UseRealTime();

// The curl tool sending the same message, already built, over the same
// STARTTLS connection with the same login.
void BM_CurlToolSendsSameMessage(benchmark::State& state) {
  Setup& s = Shared();
  if (!s.ok) return state.SkipWithError("no SMTP server (python3-aiosmtpd, openssl)");
  if (!testsupport::HaveTool("curl")) return state.SkipWithError("no curl");
  for (auto _ : state)
    if (!CurlOnce(s)) return state.SkipWithError("curl failed");
  state.counters["MB"] = static_cast<double>(fs::file_size(s.source)) / 1e6;
}
BENCHMARK(BM_CurlToolSendsSameMessage)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(9)->UseRealTime();

// Paired runs, ours then curl's, nine times: the median of the ratios
// (ours / curl) and the medians of both, in milliseconds.
void BM_PairedSendVsCurl(benchmark::State& state) {
  Setup& s = Shared();
  if (!s.ok) return state.SkipWithError("no SMTP server (python3-aiosmtpd, openssl)");
  if (!testsupport::HaveTool("curl")) return state.SkipWithError("no curl");
  std::vector<double> ours, theirs, ratio;
  for (auto _ : state) {
    for (int i = 0; i < 9; ++i) {
      const auto t0 = std::chrono::steady_clock::now();
      if (!SendOnce(s)) return state.SkipWithError("the message was not sent");
      const auto t1 = std::chrono::steady_clock::now();
      if (!CurlOnce(s)) return state.SkipWithError("curl failed");
      const auto t2 = std::chrono::steady_clock::now();
      ours.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
      theirs.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
      ratio.push_back(ours.back() / theirs.back());
    }
  }
  const auto median = [](std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
  };
  state.counters["ours_ms"] = median(ours);
  state.counters["curl_ms"] = median(theirs);
  state.counters["ratio"] = median(ratio);
}
BENCHMARK(BM_PairedSendVsCurl)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  fw::testing::Enable();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  Shared().server.reset();
  benchmark::Shutdown();
  return 0;
}
