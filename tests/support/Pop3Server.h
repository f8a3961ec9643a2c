// A loopback POP3 server for tests (tests/support/pop3_server.py run with
// python3): plain without STLS, plain offering STLS, or pop3s; the mailbox is
// <dir>/mail/<n>.eml, deletions happen at QUIT; every command received is
// logged with its connection's number. TestCA (support/MapServer.h) makes
// the certificates.
#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "support/LoopbackPeer.h"

namespace testsupport {

class Pop3Server {
 public:
  enum class Mode { Plain, StartTLS, TLS };

  // `messages` become 1.eml, 2.eml ... before the server starts.
  Pop3Server(const std::filesystem::path& dir, const std::vector<std::string>& messages, Mode mode = Mode::Plain,
             const std::string& cert = "", const std::string& key = "", const std::string& user = "anna",
             const std::string& password = "geheim 1", const std::string& dropAfter = "", const std::string& stallOn = "",
             const std::string& slowOn = "")
      : dir_(dir) {
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_ / "mail");
    for (std::size_t i = 0; i < messages.size(); ++i)
      std::ofstream(dir_ / "mail" / (std::to_string(i + 1) + ".eml"), std::ios::binary) << messages[i];
    std::vector<std::string> argv = {"python3", std::string(ZOV_SOURCE_DIR) + "/tests/support/pop3_server.py",
                                     dir_.string(), user, password};
    if (mode != Mode::Plain) {
      argv.push_back(mode == Mode::TLS ? "--tls" : "--stls");
      argv.push_back(cert);
      argv.push_back(key);
    }
    if (!dropAfter.empty()) {
      argv.push_back("--drop-after");
      argv.push_back(dropAfter);
    }
    if (!stallOn.empty()) {
      argv.push_back("--stall-on");
      argv.push_back(stallOn);
    }
    if (!slowOn.empty()) {
      argv.push_back("--slow-on");
      argv.push_back(slowOn);
    }
    peer_ = std::make_unique<LoopbackPeer>(std::move(argv), dir_);
  }
  Pop3Server(const Pop3Server&) = delete;
  Pop3Server& operator=(const Pop3Server&) = delete;

  bool Started() const { return Port() != 0; }
  int Port() const { return peer_ ? peer_->Port() : 0; }
  // "<connection> <command line>" for every command received so far.
  std::vector<std::string> Commands() const {
    std::vector<std::string> lines;
    std::ifstream in(dir_ / "commands.log");
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
  }
  // Whether message n (as numbered at start) is still in the mailbox.
  bool Holds(int n) const { return std::filesystem::exists(dir_ / "mail" / (std::to_string(n) + ".eml")); }

 private:
  std::filesystem::path dir_;
  std::unique_ptr<LoopbackPeer> peer_;
};

}  // namespace testsupport
