// A loopback SMTP server for tests (tests/support/smtp_server.py on
// aiosmtpd, run with /usr/bin/python3): plain without STARTTLS, plain
// offering STARTTLS, or implicit TLS; optionally requiring a login (offered
// only over TLS) and refusing one recipient with 550. Every accepted message
// is kept raw and read back with Python's `email` package; MAIL, RCPT, AUTH
// and DATA reaching the server are logged. TestCA (support/MapServer.h)
// makes the certificates.
#pragma once

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "support/LoopbackPeer.h"

namespace testsupport {

// One accepted message as Python's `email` read it.
struct ReceivedMail {
  std::multimap<std::string, std::string> facts;  // key -> value (see smtp_server.py)
  std::string raw;
  std::string Get(const std::string& key) const {
    auto it = facts.find(key);
    return it == facts.end() ? std::string() : it->second;
  }
  std::vector<std::string> All(const std::string& key) const {
    std::vector<std::string> out;
    for (auto [a, b] = facts.equal_range(key); a != b; ++a) out.push_back(a->second);
    return out;
  }
};

class SmtpServer {
 public:
  enum class Mode { Plain, StartTLS, TLS };
  struct Options {
    Mode mode = Mode::Plain;
    std::string cert, key;
    std::string user, password;  // "" = no login required
    std::string rejectRcpt;      // "" = none
    bool rawOnly = false;        // keep raw messages only (Mails() sees none)
    bool slowRead = false;       // read a piece every 20 ms (a large message stays on its way)
  };

  SmtpServer(const std::filesystem::path& dir, const Options& o) : dir_(dir) {
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    std::vector<std::string> argv = {"/usr/bin/python3", std::string(ZOV_SOURCE_DIR) + "/tests/support/smtp_server.py",
                                     dir_.string()};
    if (o.mode != Mode::Plain) {
      argv.push_back(o.mode == Mode::TLS ? "--tls" : "--starttls");
      argv.push_back(o.cert);
      argv.push_back(o.key);
    }
    if (!o.user.empty()) {
      argv.push_back("--login");
      argv.push_back(o.user);
      argv.push_back(o.password);
    }
    if (!o.rejectRcpt.empty()) {
      argv.push_back("--reject-rcpt");
      argv.push_back(o.rejectRcpt);
    }
    if (o.rawOnly) argv.push_back("--raw-only");
    if (o.slowRead) argv.push_back("--slow-read");
    peer_ = std::make_unique<LoopbackPeer>(std::move(argv), dir_);
  }
  // Stops the server and removes its folder.
  ~SmtpServer() {
    peer_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  SmtpServer(const SmtpServer&) = delete;
  SmtpServer& operator=(const SmtpServer&) = delete;

  bool Started() const { return Port() != 0; }
  int Port() const { return peer_ ? peer_->Port() : 0; }

  // "<connection> <tls 0/1> <VERB> <argument>" for MAIL, RCPT, AUTH, DATA.
  std::vector<std::string> Commands() const {
    std::vector<std::string> lines;
    std::ifstream in(dir_ / "commands.log");
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
  }

  // The raw message n (1-based) as received, "" when none.
  std::string Raw(int n) const {
    std::ifstream raw(dir_ / "mail" / (std::to_string(n) + ".eml"), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(raw), std::istreambuf_iterator<char>());
  }
  // How many messages were accepted.
  int Count() const {
    int n = 0;
    for (const char* verb = " DATA "; const std::string& l : Commands())
      if (l.find(verb) != std::string::npos) ++n;
    return n;
  }

  // The messages accepted so far, in order.
  std::vector<ReceivedMail> Mails() const {
    std::vector<ReceivedMail> out;
    for (int n = 1;; ++n) {
      const auto txt = dir_ / "mail" / (std::to_string(n) + ".txt");
      if (!std::filesystem::exists(txt)) break;
      ReceivedMail m;
      std::ifstream in(txt);
      for (std::string l; std::getline(in, l);) {
        const auto tab = l.find('\t');
        if (tab == std::string::npos) continue;
        m.facts.emplace(l.substr(0, tab), Unescape(l.substr(tab + 1)));
      }
      std::ifstream raw(dir_ / "mail" / (std::to_string(n) + ".eml"), std::ios::binary);
      m.raw.assign(std::istreambuf_iterator<char>(raw), std::istreambuf_iterator<char>());
      out.push_back(std::move(m));
    }
    return out;
  }

 private:
  static std::string Unescape(const std::string& v) {
    std::string out;
    for (std::size_t i = 0; i < v.size(); ++i) {
      if (v[i] != '\\' || i + 1 == v.size()) {
        out += v[i];
        continue;
      }
      const char c = v[++i];
      out += c == 'n' ? '\n' : c == 'r' ? '\r' : c == 't' ? '\t' : c;
    }
    return out;
  }

  std::filesystem::path dir_;
  std::unique_ptr<LoopbackPeer> peer_;
};

}  // namespace testsupport
