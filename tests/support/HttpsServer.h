// A loopback HTTP(S) file server for tests (tests/support/https_server.py run
// with python3): serves <dir>/files, with rules per path for 403, 404, 500,
// 301, chunked, short and stalled answers; every request line is logged.
// The test CA comes from support/MapServer.h (TestCA).
#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "support/LoopbackPeer.h"
#include "support/MapServer.h"

namespace testsupport {

class HttpsServer {
 public:
  // Serves TLS when cert and key are given. Started() tells whether it listens.
  explicit HttpsServer(const std::filesystem::path& dir, const std::string& cert = "", const std::string& key = "")
      : dir_(dir) {
    std::filesystem::create_directories(dir_ / "files");
    std::filesystem::remove(dir_ / "port");
    std::filesystem::remove(dir_ / "requests.log");
    std::filesystem::remove(dir_ / "rules");
    std::vector<std::string> argv = {"python3", std::string(ZOV_SOURCE_DIR) + "/tests/support/https_server.py",
                                     dir_.string()};
    if (!cert.empty()) {
      argv.push_back(cert);
      argv.push_back(key);
    }
    tls_ = !cert.empty();
    peer_ = std::make_unique<LoopbackPeer>(std::move(argv), dir_);
  }
  HttpsServer(const HttpsServer&) = delete;
  HttpsServer& operator=(const HttpsServer&) = delete;

  bool Started() const { return Port() != 0; }
  int Port() const { return peer_ ? peer_->Port() : 0; }
  // "http(s)://127.0.0.1:<port>".
  std::string Base() const { return std::string(tls_ ? "https" : "http") + "://127.0.0.1:" + std::to_string(Port()); }

  // Puts a file to serve at `path` ("/updates/ZOV/version.txt").
  void Put(const std::string& path, const std::string& bytes) const {
    const std::filesystem::path p = dir_ / "files" / path.substr(path.find_first_not_of('/'));
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
  }
  // Adds a rule ("/x status 403", "/x stall", "/x redirect http://...").
  void Rule(const std::string& line) const { std::ofstream(dir_ / "rules", std::ios::app) << line << "\n"; }
  void ClearRules() const { std::filesystem::remove(dir_ / "rules"); }

  // The request lines received so far (a POST's body as "BODY ...").
  std::vector<std::string> Requests() const {
    std::vector<std::string> lines;
    std::ifstream in(dir_ / "requests.log");
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
  }

 private:
  std::filesystem::path dir_;
  bool tls_ = false;
  std::unique_ptr<LoopbackPeer> peer_;
};

}  // namespace testsupport
