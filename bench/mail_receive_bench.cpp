// Mail reception: the mailbox listing the headers of a 1,000-message mailbox
// (from the login to the last row added and sorted) and showing a 10 MB
// message with attachments (login, its header, the whole message fetched,
// parsed, decoded, its attachments saved and its HTML shown), against the
// loopback POP3 server of the tests (STLS, a CA made by openssl). Beside
// them Python's poplib and email do the same on the same server and message
// (bench/mail_receive_peer.py), timed in the same run.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "fw/HTMLViewer.h"
#include "fw/Label.h"
#include "fw/Listbox.h"
#include "fw/Window.h"
#include "fw/testing.h"
#include "kinds/ProgramKinds.h"
#include "mail/PopMailcontrol.h"
#include "support/MapServer.h"
#include "support/PngFixture.h"
#include "support/Pop3Server.h"
#include "support/RunTool.h"

namespace {

namespace fs = std::filesystem;
using testsupport::Pop3Server;

// Holds the runtime folder, the CA, the data of both servers and the folder handed to the Python
// script.
fs::path Root() { return fs::path(ZOV_BINARY_DIR) / "mail_receive_bench"; }

// Encodes with a line break after every 76 characters, that is 57 input bytes. The result ends
// with a line break in every case, which lets Large() append a boundary directly, as a boundary
// must start its own line.
std::string Base64(const std::string& in) {
  static const char* k = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  int col = 0;
  for (std::size_t i = 0; i < in.size(); i += 3) {
    // Missing bytes of the last group count as zero and their places become '='. "M" gives v =
    // 0x4D0000, the indexes 19 and 16, and so "TQ==". The casts keep bytes above 127 from being
    // sign-extended where char is signed.
    const unsigned v = (static_cast<unsigned char>(in[i]) << 16) |
                       (i + 1 < in.size() ? static_cast<unsigned char>(in[i + 1]) << 8 : 0) |
                       (i + 2 < in.size() ? static_cast<unsigned char>(in[i + 2]) : 0);
    out += k[(v >> 18) & 63];
    out += k[(v >> 12) & 63];
    out += i + 1 < in.size() ? k[(v >> 6) & 63] : '=';
    out += i + 2 < in.size() ? k[v & 63] : '=';
    if ((col += 4) == 76) {
      out += "\r\n";
      col = 0;
    }
  }
  return out + "\r\n";
}

// Builds short messages whose sender is encoded in ISO-8859-1 and whose subject is in UTF-8, so a
// reader has both to decode in each header.
std::vector<std::string> Thousand() {
  static const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  std::vector<std::string> out;
  for (int i = 0; i < 1000; ++i) {
    // The steps scatter the dates, so the messages do not arrive in date order: i = 0 is 1 Jan
    // 2010, i = 1 is 8 Jun 2013, i = 2 is 15 Nov 2016.
    const int day = 1 + (i * 7) % 28, month = (i * 5) % 12, year = 2010 + (i * 3) % 12;
    out.push_back("From: =?ISO-8859-1?Q?J=FCrgen_" + std::to_string(i) + "?= <j" + std::to_string(i) +
                  "@example.org>\r\nTo: anna@example.org\r\nSubject: =?UTF-8?Q?Gr=C3=BC=C3=9Fe_Nummer_" +
                  std::to_string(i) + "?=\r\nDate: Mon, " + std::to_string(day) + " " + months[month] + " " +
                  std::to_string(year) + " 10:00:00 +0100\r\nMessage-ID: <" + std::to_string(i) +
                  "@example.org>\r\nContent-Type: text/plain; charset=utf-8\r\n\r\nText " + std::to_string(i) +
                  "\r\n");
  }
  return out;
}

// About 10 MB on the wire: an HTML body with an inline picture and three
// attachments (two PDFs and a text), base64.
std::string Large() {
  // The raw sizes decide the size on the wire: two PDFs of 3.0 million bytes, 1.2 million of text
  // and 0.2 million of HTML make 7.4 million. Base64 turns 57 bytes into 78 with the line break,
  // which gives about 10.1 million.
  std::string pdf = "%PDF-1.4\n";
  while (pdf.size() < 3'000'000) pdf += "% Zeile mit Inhalt " + std::to_string(pdf.size()) + "\n";
  std::string text;
  while (text.size() < 1'200'000) text += "Posten " + std::to_string(text.size()) + ";Menge;Preis\n";
  // The cid address must match the Content-ID of the picture part below, which is logo.part.
  std::string html = "<html><body><h1>Rechnung</h1><img src=\"cid:logo.part\">";
  while (html.size() < 200'000) html += "<p>Zeile f&uuml;r Zeile, Betrag " + std::to_string(html.size()) + "</p>";
  html += "</body></html>";
  const std::string png = support::MakePng(320, 200, 72);
  // The REL part, holding the HTML and its picture, is nested in the MIX part and has to be closed
  // with --REL-- before the next --MIX. The attachments are direct children of MIX.
  return "From: Shop <shop@example.org>\r\nTo: anna@example.org\r\nSubject: Rechnung mit Anh\xc3\xa4ngen\r\n"
         "Date: Thu, 5 Mar 2015 10:00:00 +0100\r\nMIME-Version: 1.0\r\n"
         "Content-Type: multipart/mixed; boundary=\"MIX\"\r\n\r\n"
         "--MIX\r\nContent-Type: multipart/related; boundary=\"REL\"\r\n\r\n"
         "--REL\r\nContent-Type: text/html; charset=utf-8\r\nContent-Transfer-Encoding: base64\r\n\r\n" +
         Base64(html) +
         "--REL\r\nContent-Type: image/png; name=\"logo.png\"\r\nContent-ID: <logo.part>\r\n"
         "Content-Disposition: inline; filename=\"logo.png\"\r\nContent-Transfer-Encoding: base64\r\n\r\n" +
         Base64(png) + "--REL--\r\n" +
         "--MIX\r\nContent-Type: application/pdf; name=\"Rechnung.pdf\"\r\n"
         "Content-Disposition: attachment; filename=\"Rechnung.pdf\"\r\nContent-Transfer-Encoding: base64\r\n\r\n" +
         Base64(pdf) +
         "--MIX\r\nContent-Type: application/pdf; name=\"Lieferschein.pdf\"\r\n"
         "Content-Disposition: attachment; filename=\"Lieferschein.pdf\"\r\nContent-Transfer-Encoding: base64\r\n\r\n" +
         Base64(pdf) +
         "--MIX\r\nContent-Type: text/csv; name=\"Posten.csv\"\r\n"
         "Content-Disposition: attachment; filename=\"Posten.csv\"\r\nContent-Transfer-Encoding: base64\r\n\r\n" +
         Base64(text) + "--MIX--\r\n";
}

// The servers are declared after the CA and so are destroyed before it. While ok is false, many
// and large may be null.
struct Servers {
  std::unique_ptr<testsupport::TestCA> ca;
  std::unique_ptr<Pop3Server> many, large;
  std::size_t largeBytes = 0;
  bool ok = false;
};

// The first call makes the CA and starts both servers; later calls return the same object. The
// benchmarks call it before their loops, so this start is not timed. If the CA fails, it returns
// early without servers, hence the check of ok in every benchmark.
Servers& Shared() {
  static Servers s = [] {
    Servers s;
    fs::create_directories(Root() / "run");
    // The XDG rules want the runtime folder open to its owner alone, so the permissions are
    // replaced, not added to.
    fs::permissions(Root() / "run", fs::perms::owner_all);
    ::setenv("XDG_RUNTIME_DIR", (Root() / "run").c_str(), 1);
    s.ca = std::make_unique<testsupport::TestCA>(Root() / "ca");
    if (!s.ca->ok) return s;
    s.many = std::make_unique<Pop3Server>(Root() / "many", Thousand(), Pop3Server::Mode::StartTLS, s.ca->cert,
                                          s.ca->key);
    const std::string large = Large();
    s.largeBytes = large.size();
    s.large = std::make_unique<Pop3Server>(Root() / "large", std::vector<std::string>{large},
                                           Pop3Server::Mode::StartTLS, s.ca->cert, s.ca->key);
    s.ok = s.many->Started() && s.large->Started();
    return s;
  }();
  return s;
}

// One mailbox in a shown window, set up for the given server. It is made anew in each iteration,
// so no list or connection carries over, and making it counts in the time.
struct Box {
  fw::Ref<fw::Window> window = fw::New<fw::Window>();
  fw::Ref<PopMailcontrol> box = fw::New<PopMailcontrol>();
  explicit Box(const Pop3Server& server) {
    window->SetWidth(960);
    window->SetHeight(657);
    box->EmbedWithin(*window, 0, 0);
    window->Show();
    box->server = "127.0.0.1";
    box->user = "anna";
    box->pass = "geheim 1";
    box->pop = server.Port();
    // The server's certificate comes from the test CA, which no system store knows, so the mailbox
    // is pointed to that CA.
    box->TrustedCAFile = Shared().ca->ca.c_str();
  }
  ~Box() {
    window->Close();
    fw::testing::ProcessEvents();
  }
  // Handles events on this thread until done() holds, as the mailbox gets on with its work only
  // while events are processed. Returns false after 120 seconds. The short sleep keeps the loop
  // from spinning and adds little to the measured time.
  bool Until(const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (std::chrono::steady_clock::now() < end) {
      fw::testing::ProcessEvents();
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::microseconds(20));
    }
    return false;
  }
};

void BM_ListThousandHeaders(benchmark::State& state) {
  Servers& s = Shared();
  if (!s.ok) return state.SkipWithError("no POP3 server (python3, openssl)");
  for (auto _ : state) {
    Box b(*s.many);
    b.box->POPmailmessages(false);
    // Both conditions are needed: the row count alone does not show that the first row has been
    // selected as well.
    if (!b.Until([&] { return b.box->maillist().ListCount() == 1000 && b.box->maillist().ListIndex() == 0; }))
      return state.SkipWithError("the list did not fill");
    // Taking down the connection is not part of the measurement; the wait lets the socket's
    // pending work run out before the Box is destroyed.
    state.PauseTiming();
    b.box->popSocket().DisconnectFromServer();
    b.Until([&] { return b.box->popSocket().Pending() == 0; });
    state.ResumeTiming();
  }
}
// Real time is used because waiting for the server costs this process hardly any CPU time.
BENCHMARK(BM_ListThousandHeaders)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_ShowTenMegabyteMessage(benchmark::State& state) {
  Servers& s = Shared();
  if (!s.ok) return state.SkipWithError("no POP3 server (python3, openssl)");
  for (auto _ : state) {
    Box b(*s.large);
    b.box->POPmailmessages(false);
    // Nothing is selected here: the one call above leads to the message being shown. The wait ends
    // when the viewer has its page and the mail object exists.
    if (!b.Until([&] { return b.box->hviewer().ShowsPage() && b.box->Mail(); }))
      return state.SkipWithError("the message was not shown");
    state.PauseTiming();
    b.box->popSocket().DisconnectFromServer();
    b.Until([&] { return b.box->popSocket().Pending() == 0; });
    state.ResumeTiming();
  }
  // Counts the message as sent, base64 included, in units of 1,000,000 bytes.
  state.counters["MB"] = double(s.largeBytes) / 1e6;
}
BENCHMARK(BM_ShowTenMegabyteMessage)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// Python's poplib and email on the same server: the script's own time.
void Peer(benchmark::State& state, const char* what, const Pop3Server& server) {
  const std::string script = std::string(ZOV_SOURCE_DIR) + "/bench/mail_receive_peer.py";
  double total = 0;
  int runs = 0;
  for (auto _ : state) {
    // The benchmark's own time includes starting Python; the script prints the time it took
    // itself, and that figure is the one to compare.
    const auto out = testsupport::RunTool({"python3", script, what, "127.0.0.1", std::to_string(server.Port()),
                                           "anna", "geheim 1", Shared().ca->ca, (Root() / "peer").string()});
    // Empty output counts as a failure too, since std::stod throws when there is no number to
    // read.
    if (!out || out->empty()) return state.SkipWithError("bench/mail_receive_peer.py did not run");
    total += std::stod(*out);
    ++runs;
  }
  // The mean over the runs; the check avoids dividing by zero when the loop did not run.
  state.counters["python_ms"] = runs ? total / runs : 0;
}

void BM_PythonListThousandHeaders(benchmark::State& state) {
  Servers& s = Shared();
  if (!s.ok) return state.SkipWithError("no POP3 server (python3, openssl)");
  Peer(state, "list", *s.many);
}
BENCHMARK(BM_PythonListThousandHeaders)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_PythonShowTenMegabyteMessage(benchmark::State& state) {
  Servers& s = Shared();
  if (!s.ok) return state.SkipWithError("no POP3 server (python3, openssl)");
  Peer(state, "show", *s.large);
}
BENCHMARK(BM_PythonShowTenMegabyteMessage)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  fw::testing::Enable();
  RegisterProgramKinds();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  // The servers sit in a static object, so they are ended here explicitly instead of during static
  // destruction after main.
  Shared().many.reset();
  Shared().large.reset();
  benchmark::Shutdown();
  return 0;
}
