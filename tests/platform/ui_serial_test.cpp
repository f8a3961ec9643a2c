// The serial port on a socat pty pair: only enumerated ports open, the
// settings reach the device (seen with stty), and bytes written just before
// Close all arrive at the far end.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "fw/Serial.h"
#include "fw/Variant.h"
#include "support/TiedProcess.h"

namespace {

namespace fs = std::filesystem;

// socat linking two ptys, their links in a temporary folder.
class PtyPair {
 public:
  PtyPair() {
    dir_ = fs::temp_directory_path() / ("serial" + std::to_string(getpid()));
    fs::create_directories(dir_);
    a_ = (dir_ / "a").string();
    b_ = (dir_ / "b").string();
    pid_ = testsupport::SpawnTied({"socat", "pty,raw,echo=0,link=" + a_, "pty,raw,echo=0,link=" + b_});
    for (int i = 0; i < 200 && !(fs::exists(a_) && fs::exists(b_)); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ~PtyPair() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  bool Ready() const { return fs::exists(a_) && fs::exists(b_); }
  std::string A() const { return fs::canonical(a_).string(); }
  std::string B() const { return fs::canonical(b_).string(); }

 private:
  fs::path dir_;
  std::string a_, b_;
  pid_t pid_ = -1;
};

std::string RunCommand(const std::string& cmd) {
  std::string out;
  if (FILE* p = popen(cmd.c_str(), "r")) {
    char buf[512];
    while (fgets(buf, sizeof buf, p)) out += buf;
    pclose(p);
  }
  return out;
}

// Whether stty's listing has the flag as a word ("cs8", "-parenb").
bool HasFlag(const std::string& listing, const std::string& flag) {
  std::string padded = " " + listing + " ";
  for (char& c : padded)
    if (c == '\n' || c == ';') c = ' ';
  return padded.find(" " + flag + " ") != std::string::npos;
}

class SerialTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(pair.Ready()) << "socat did not start";
    fw::testing::SerialPorts::Set({{"ttyB", fw::String("/nonexistent/ttyB")}, {"ttyA", fw::String(pair.A())}});
  }
  void TearDown() override { fw::testing::SerialPorts::Clear(); }
  PtyPair pair;
};

TEST_F(SerialTest, PortsAreListedSortedAndOnlyTheyOpen) {
  auto ports = fw::SerialPortList();
  ASSERT_EQ(ports.size(), 2u);
  EXPECT_EQ(ports[0].name.Utf8(), "ttyA");
  EXPECT_EQ(ports[1].name.Utf8(), "ttyB");

  auto port = fw::New<fw::Serial>();
  // Nothing chosen: refused.
  EXPECT_FALSE(port->Open());
  EXPECT_FALSE(port->LastErrorMessage().IsEmpty());
  struct Refused {
    const char* what;
    std::function<bool(fw::Serial&)> choose;
  } refused[] = {
      {"index past the list", [](fw::Serial& s) { return s.SelectPort(2); }},
      {"negative index", [](fw::Serial& s) { return s.SelectPort(-1); }},
      {"a path that is no listed port", [this](fw::Serial& s) { return s.SelectPort(fw::String(pair.B())); }},
      {"a file path", [](fw::Serial& s) { return s.SelectPort(fw::String("/etc/passwd")); }},
      {"an index naming another device", [](fw::Serial& s) { return s.SelectPort(0, "/dev/ttyS9"); }},
  };
  for (const Refused& r : refused) {
    SCOPED_TRACE(r.what);
    EXPECT_FALSE(r.choose(*port));
    EXPECT_FALSE(port->LastErrorMessage().IsEmpty());
    EXPECT_TRUE(port->PortPath().IsEmpty());
  }
  EXPECT_TRUE(port->SelectPort(0, fw::String(pair.A())));
  EXPECT_TRUE(port->SelectPort(fw::String("ttyA")));
  EXPECT_TRUE(port->Open()) << port->LastErrorMessage().Utf8();
  port->Close();
  // A port that left the list is not opened from its old choice.
  fw::testing::SerialPorts::Set({});
  EXPECT_FALSE(port->Open());
  // A listed device that is gone reports the system's error.
  fw::testing::SerialPorts::Set({{"ttyB", fw::String("/nonexistent/ttyB")}});
  EXPECT_TRUE(port->SelectPort(0));
  EXPECT_FALSE(port->Open());
  EXPECT_FALSE(port->IsOpen());
}

// The environment's pseudo-terminals join the system's list (the seam
// off); a path that is no pty under /dev/pts is not listed.
TEST_F(SerialTest, PtysNamedInTheEnvironmentAreListed) {
  fw::testing::SerialPorts::Clear();
  const std::string number = pair.A().substr(std::string("/dev/pts/").size());
  const std::string listed = "/etc/passwd:/nonexistent:" + pair.A() + "::/dev/null:/dev/pts/ptmx";
  ASSERT_EQ(setenv("ZOV_PTY_PORTS", listed.c_str(), 1), 0);
  std::vector<std::string> ptys;
  for (const fw::SerialPortInfo& p : fw::SerialPortList())
    if (p.name.Utf8().rfind("pts", 0) == 0 || p.path.Utf8().rfind("/dev/pts/", 0) == 0 ||
        p.path.Utf8() == "/etc/passwd" || p.path.Utf8() == "/dev/null")
      ptys.push_back(p.name.Utf8() + "=" + p.path.Utf8());
  EXPECT_EQ(ptys, std::vector<std::string>{"pts" + number + "=" + pair.A()});
  auto port = fw::New<fw::Serial>();
  EXPECT_TRUE(port->SelectPort(fw::String("pts" + number)));
  EXPECT_TRUE(port->Open()) << port->LastErrorMessage().Utf8();
  port->Close();
  unsetenv("ZOV_PTY_PORTS");
  for (const fw::SerialPortInfo& p : fw::SerialPortList()) EXPECT_NE(p.path.Utf8(), pair.A());
}

TEST_F(SerialTest, SettingsReachTheDevice) {
  auto port = fw::New<fw::Serial>();
  // The receipt printer's settings: 9600 baud, 8 data bits, no parity, one
  // stop bit, no flow control.
  for (auto [name, value] : {std::pair{"Baud", 8}, {"Bits", 3}, {"Parity", 0}, {"Stop", 0}})
    EXPECT_TRUE(port->SetProperty(name, fw::Variant(value))) << name;
  EXPECT_TRUE(port->SetProperty("XON", fw::Variant(false)));
  EXPECT_TRUE(port->SetProperty("CTS", fw::Variant(false)));
  EXPECT_FALSE(port->SetBaud(16));
  EXPECT_EQ(port->Baud(), 8);
  ASSERT_TRUE(port->SelectPort(0));
  ASSERT_TRUE(port->Open()) << port->LastErrorMessage().Utf8();
  std::string s = RunCommand("stty -a -F " + pair.A());
  EXPECT_NE(s.find("speed 9600 baud"), std::string::npos) << s;
  EXPECT_TRUE(HasFlag(s, "cs8")) << s;
  EXPECT_TRUE(HasFlag(s, "-parenb")) << s;
  EXPECT_TRUE(HasFlag(s, "-cstopb")) << s;
  EXPECT_TRUE(HasFlag(s, "-crtscts")) << s;
  EXPECT_TRUE(HasFlag(s, "-ixon")) << s;
  // Changed while open: applied at once.
  EXPECT_TRUE(port->SetBaud(14));
  EXPECT_TRUE(port->SetParity(2));
  EXPECT_TRUE(port->SetStop(2));
  port->SetXON(true);
  s = RunCommand("stty -a -F " + pair.A());
  EXPECT_NE(s.find("speed 115200 baud"), std::string::npos) << s;
  // A pty always reads 8 data bits without parity; the port keeps the choice.
  EXPECT_EQ(port->Parity(), 2);
  EXPECT_TRUE(HasFlag(s, "cstopb")) << s;
  EXPECT_TRUE(HasFlag(s, "ixon")) << s;
  port->Close();
}

TEST_F(SerialTest, BytesWrittenBeforeCloseAllArrive) {
  int far = ::open(pair.B().c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK);
  ASSERT_GE(far, 0);
  auto port = fw::New<fw::Serial>();
  ASSERT_TRUE(port->SelectPort(fw::String(pair.A())));
  ASSERT_TRUE(port->Open());
  fw::Bytes receipt;
  for (int i = 0; i < 4000; ++i) receipt += char('A' + i % 26);
  receipt += std::string("\x1b\x64\x03\x00\x1dV", 6);  // binary bytes, NUL among them
  EXPECT_TRUE(port->Write(receipt));
  port->Close();
  EXPECT_FALSE(port->IsOpen());
  EXPECT_FALSE(port->Write("x"));  // closed: refused with a message
  EXPECT_FALSE(port->LastErrorMessage().IsEmpty());
  std::string got;
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (got.size() < receipt.size() && std::chrono::steady_clock::now() < until) {
    pollfd p{far, POLLIN, 0};
    if (poll(&p, 1, 100) <= 0) continue;
    char buf[1024];
    ssize_t n = ::read(far, buf, sizeof buf);
    if (n > 0) got.append(buf, std::size_t(n));
  }
  ::close(far);
  EXPECT_EQ(got, receipt);
}

}  // namespace
