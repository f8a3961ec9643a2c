// A loopback HTTP(S) server for tests (tests/support/map_server.py run with
// python3): every GET gets a 40 x 30 PNG, "/slow..." after three seconds,
// "/page..." an HTML page, "/missing..." a 404. Request lines are logged.
// TestCA makes a certificate authority and a server certificate for
// 127.0.0.1 with openssl at test time.
#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "support/LoopbackPeer.h"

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
    peer_ = std::make_unique<LoopbackPeer>(std::move(argv), dir_);
  }
  MapServer(const MapServer&) = delete;
  MapServer& operator=(const MapServer&) = delete;

  bool Started() const { return Port() != 0; }
  int Port() const { return peer_ ? peer_->Port() : 0; }
  // "http://127.0.0.1:<port>" (https with TLS).
  std::string Base(bool tls = false) const {
    return std::string(tls ? "https" : "http") + "://127.0.0.1:" + std::to_string(Port());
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
  std::unique_ptr<LoopbackPeer> peer_;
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
