// A private dovecot for tests: POP3 only, on two free loopback ports (plain
// with STLS, and pop3s), with its own configuration, passwd-file and maildir
// under `dir`; never the system's service. Started with `dovecot -F` and
// ended with SIGTERM, also when the test program ends otherwise (see
// TiedProcess.h). Started() is false when dovecot is not installed or
// did not come up.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <pwd.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "support/TiedProcess.h"

namespace testsupport {

// Runs a throwaway POP3 server as a child process for as long as the object lives. The constructor
// does all the work in a fixed order: it lays out the mailbox and password file, picks two ports,
// writes a configuration naming them, spawns the server and polls until both ports answer. It
// reports failure by leaving early with started_ still false, so callers check Started() before
// using the ports. The destructor ends the child and waits for it.
class Dovecot {
 public:
  static constexpr const char* kBinary = "/usr/sbin/dovecot";

  // `messages` go into the user's maildir ("new"), in this order.
  Dovecot(const std::filesystem::path& dir, const std::string& cert, const std::string& key,
          const std::vector<std::string>& messages, const std::string& user = "anna",
          const std::string& password = "geheim 1")
      : dir_(dir) {
    namespace fs = std::filesystem;
    if (::access(kBinary, X_OK) != 0) return;
    // Everything under dir is wiped, so it must hold nothing worth keeping; a cert or key stored
    // there would be deleted before dovecot reads it.
    fs::remove_all(dir_);
    const fs::path maildir = dir_ / "home" / user / "Maildir";
    for (const char* sub : {"cur", "new", "tmp"}) fs::create_directories(maildir / sub);
    // The leading number rises with the index, giving 1700000000.M0P1.zov, then
    // 1700000001.M1P1.zov, so names are unique and sort in the order given.
    for (std::size_t i = 0; i < messages.size(); ++i)
      std::ofstream(maildir / "new" / (std::to_string(1700000000 + i) + ".M" + std::to_string(i) + "P1.zov"),
                    std::ios::binary)
          << messages[i];
    std::ofstream(dir_ / "passwd") << user << ":{PLAIN}" << password << "\n";
    plainPort_ = FreePort();
    tlsPort_ = FreePort();
    // Mail processes never run as root: as root the mailbox belongs to nobody.
    const bool root = ::geteuid() == 0;
    const unsigned uid = root ? 65534u : ::getuid();
    const unsigned gid = root ? 65534u : ::getgid();
    const std::string d = dir_.string();
    std::ofstream conf(dir_ / "dovecot.conf");
    // With ssl required, a login on the plain port is refused until STLS has been done. The "<"
    // before the cert and key paths makes dovecot read those files, and %u becomes the login name.
    conf << "base_dir = " << d << "/run\n"
         << "state_dir = " << d << "/state\n"
         << "log_path = " << d << "/dovecot.log\n"
         << "protocols = pop3\nlisten = 127.0.0.1\n"
         << "ssl = required\nssl_min_protocol = TLSv1.2\n"
         << "ssl_cert = <" << cert << "\nssl_key = <" << key << "\n"
         << "disable_plaintext_auth = yes\nauth_mechanisms = plain\n"
         << "first_valid_uid = 1\nfirst_valid_gid = 1\n"
         << "mail_location = maildir:" << d << "/home/%u/Maildir\n"
         << "passdb {\n  driver = passwd-file\n  args = scheme=PLAIN " << d << "/passwd\n}\n"
         << "userdb {\n  driver = static\n  args = uid=" << uid << " gid=" << gid << " home=" << d
         << "/home/%u\n}\n"
         << "service pop3-login {\n  inet_listener pop3 {\n    port = " << plainPort_
         << "\n  }\n  inet_listener pop3s {\n    port = " << tlsPort_ << "\n    ssl = yes\n  }\n}\n";
    // Without root dovecot cannot switch to its usual service accounts, so both are set to the
    // current user.
    if (!root) {
      const passwd* pw = ::getpwuid(::getuid());
      if (pw) conf << "default_internal_user = " << pw->pw_name << "\ndefault_login_user = " << pw->pw_name << "\n";
    }
    // Closing flushes the text to disk; the child reads this file while conf is still in scope.
    conf.close();
    ::chmod(d.c_str(), 0755);
    if (root) {
      // The iterator yields what lies below home but not home itself, hence the separate chown
      // after the loop.
      for (const auto& e : fs::recursive_directory_iterator(dir_ / "home")) (void)::chown(e.path().c_str(), uid, gid);
      (void)::chown((dir_ / "home").c_str(), uid, gid);
    }
    std::vector<std::string> argv = {kBinary, "-F", "-c", d + "/dovecot.conf"};
    pid_ = SpawnTied(argv);
    if (pid_ == 0) return;
    // Up to 100 tries with 50 ms pauses, about five seconds, and both ports must accept in the
    // same try.
    for (int i = 0; i < 100 && !started_; ++i) {
      started_ = Listening(plainPort_) && Listening(tlsPort_);
      if (!started_) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  }
  ~Dovecot() {
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      // Waiting reaps the child, so no zombie remains and its main process has exited before the
      // caller goes on.
      int status = 0;
      ::waitpid(pid_, &status, 0);
    }
  }
  Dovecot(const Dovecot&) = delete;
  Dovecot& operator=(const Dovecot&) = delete;

  bool Started() const { return started_; }
  int PlainPort() const { return plainPort_; }  // STLS offered
  int TlsPort() const { return tlsPort_; }      // pop3s
  // Messages left in the maildir (new and cur).
  int Stored() const {
    int n = 0;
    for (const char* sub : {"new", "cur"})
      for (const auto& e : std::filesystem::directory_iterator(maildir() / sub)) n += e.is_regular_file() ? 1 : 0;
    return n;
  }
  std::string Log() const {
    // A log that does not exist yet reads as an empty string.
    std::ifstream in(dir_ / "dovecot.log");
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

 private:
  std::filesystem::path maildir() const { return dir_ / "home" / "anna" / "Maildir"; }
  static int FreePort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    int port = 0;
    // Port 0 in the bind lets the kernel choose a free port, which getsockname reads back; 0 is
    // returned if either call fails.
    if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) == 0)
      port = ntohs(a.sin_port);
    ::close(fd);
    return port;
  }
  static bool Listening(int port) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    ::close(fd);
    return ok;
  }

  std::filesystem::path dir_;
  pid_t pid_ = 0;
  int plainPort_ = 0, tlsPort_ = 0;
  bool started_ = false;
};

}  // namespace testsupport
