// A loopback HTTP(S) server for tests (tests/support/map_server.py run with
// python3): every GET gets a 40 x 30 PNG, "/slow..." after three seconds,
// "/page..." an HTML page, "/missing..." a 404. Request lines are logged.
// TestCA makes a certificate authority and a server certificate for
// 127.0.0.1 with openssl at test time.
#pragma once

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/RunTool.h"

namespace testsupport {

class MapServer {
 public:
  // Serves TLS when cert and key are given. Started() tells whether it listens.
  explicit MapServer(const std::filesystem::path& dir, const std::string& cert = "", const std::string& key = "")
      : dir_(dir) {
    std::filesystem::create_directories(dir_);
    std::filesystem::remove(dir_ / "port");
    std::filesystem::remove(dir_ / "requests.log");
    std::vector<std::string> argv = {"python3", std::string(ZOV_SOURCE_DIR) + "/tests/support/map_server.py",
                                     dir_.string()};
    if (!cert.empty()) {
      argv.push_back(cert);
      argv.push_back(key);
    }
    std::vector<char*> args;
    for (auto& a : argv) args.push_back(a.data());
    args.push_back(nullptr);
    if (::posix_spawnp(&pid_, "python3", nullptr, nullptr, args.data(), environ) != 0) pid_ = 0;
    for (int i = 0; pid_ && i < 200 && port_ == 0; ++i) {
      std::ifstream in(dir_ / "port");
      if (!(in >> port_)) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  }
  ~MapServer() {
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      int status = 0;
      ::waitpid(pid_, &status, 0);
    }
  }
  MapServer(const MapServer&) = delete;
  MapServer& operator=(const MapServer&) = delete;

  bool Started() const { return port_ != 0; }
  int Port() const { return port_; }
  // "http://127.0.0.1:<port>" (https with TLS).
  std::string Base(bool tls = false) const {
    return std::string(tls ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_);
  }
  // The request lines received so far.
  std::vector<std::string> Requests() const {
    std::vector<std::string> lines;
    std::ifstream in(dir_ / "requests.log");
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
  }

 private:
  std::filesystem::path dir_;
  pid_t pid_ = 0;
  int port_ = 0;
};

// A certificate authority (ca.pem) and a server certificate signed by it for
// the address 127.0.0.1 only (server.pem, server.key), made in `dir`.
struct TestCA {
  std::string ca, cert, key;
  bool ok = false;
  explicit TestCA(const std::filesystem::path& dir) {
    std::filesystem::create_directories(dir);
    const std::string d = dir.string();
    ca = d + "/ca.pem";
    cert = d + "/server.pem";
    key = d + "/server.key";
    std::ofstream(dir / "ext.cnf") << "subjectAltName=IP:127.0.0.1\n";
    ok = RunTool({"openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", d + "/ca.key", "-out", ca,
                  "-days", "2", "-subj", "/CN=ZOV Test CA"})
             .has_value() &&
         RunTool({"openssl", "req", "-newkey", "rsa:2048", "-nodes", "-keyout", key, "-out", d + "/server.csr", "-subj",
                  "/CN=127.0.0.1"})
             .has_value() &&
         RunTool({"openssl", "x509", "-req", "-in", d + "/server.csr", "-CA", ca, "-CAkey", d + "/ca.key",
                  "-CAcreateserial", "-out", cert, "-days", "2", "-extfile", d + "/ext.cnf"})
             .has_value();
  }
};

}  // namespace testsupport
