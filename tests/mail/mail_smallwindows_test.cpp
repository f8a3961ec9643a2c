// The mailbox's small windows: the raw source ("ZOV Mail Rohdaten") as
// read-only plain text, the large viewer ("ZOV Viewer") - centred, refilled,
// loading nothing remote (a local listener gets no request) - and the
// password prompt ("Passwort für Mail eingeben") with Return and Escape.
#include <gtest/gtest.h>
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "fw/HTMLViewer.h"
#include "fw/Label.h"
#include "fw/PagePanel.h"
#include "fw/PushButton.h"
#include "fw/TextArea.h"
#include "fw/TextField.h"
#include "fw/Window.h"
#include "fw/testing.h"
#include "mail/MailWindows.h"
#include "mail/PopMailcontrol.h"
#include "support/CloseAllWindows.h"

namespace {

namespace fs = std::filesystem;
using fw::String;
namespace Expect = fw::testing::Expect;
namespace Sim = fw::testing::Sim;

// A TCP listener on the loopback that counts the connections made to it.
class Listener {
 public:
  // The address is zeroed, so port 0 is asked for and the system picks a free one, which
  // getsockname then reads back. The socket is made non-blocking so that Accepted() can look
  // without waiting.
  Listener() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::listen(fd_, 8);
    socklen_t len = sizeof a;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
    ::fcntl(fd_, F_SETFL, O_NONBLOCK);
  }
  ~Listener() { ::close(fd_); }
  int Port() const { return port_; }
  // Takes every waiting connection from the queue until accept has none left, so a second call
  // counts only those that came since. The system queues connections by itself, so nobody has to
  // accept while the viewer runs.
  int Accepted() {
    int n = 0;
    for (int c; (c = ::accept(fd_, nullptr, nullptr)) >= 0; ++n) ::close(c);
    return n;
  }

 private:
  int fd_ = -1;
  int port_ = 0;
};

// Puts a PopMailcontrol into a plain window and hands it messages directly, with no mail server
// involved.
class SmallWindows : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { fw::testing::Enable(); }
  void SetUp() override {
    root = fs::temp_directory_path() / ("mailsmall" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "run");
    // A runtime directory must be accessible to its owner only, as the XDG rules demand.
    fs::permissions(root / "run", fs::perms::owner_all);
    ::setenv("XDG_RUNTIME_DIR", (root / "run").c_str(), 1);
    window = fw::New<fw::Window>();
    window->SetWidth(960);
    window->SetHeight(657);
    box = fw::New<PopMailcontrol>();
    box->EmbedWithin(*window, 0, 0);
    window->Show();
    fw::testing::ProcessEvents();
  }
  void TearDown() override {
    support::CloseAllWindowsAndCheckSeam();
    fs::remove_all(root);
  }
  // Calls the handler the socket would call on arrival, always as message 1, with the source
  // already parsed.
  void Receive(const std::string& source) {
    box->popSocket_MessageReceived(box->popSocket(), 1, fw::MimeMessage::Parse(source));
  }
  fs::path root;
  fw::Ref<fw::Window> window;
  fw::Ref<PopMailcontrol> box;
};

// Holds four remote references (stylesheet, background, image, frame) and a script. PORT is a
// placeholder that WithPort fills with the listener's port, so any attempt to load would be
// counted.
const char* const kHtmlMail =
    "From: a@example.org\r\nSubject: Bild\r\nDate: 2 Mar 2015\r\nMIME-Version: 1.0\r\n"
    "Content-Type: text/html; charset=utf-8\r\n\r\n"
    "<html><head><link rel=\"stylesheet\" href=\"http://127.0.0.1:PORT/s.css\"></head>"
    "<body style=\"background:url(http://127.0.0.1:PORT/b.png)\"><p>Hallo <b>Welt</b></p>"
    "<img src=\"http://127.0.0.1:PORT/x.png\"><iframe src=\"http://127.0.0.1:PORT/f\"></iframe>"
    "<script>document.write('skript')</script></body></html>\r\n";

// Replaces until no PORT is left; digits cannot form a new one, so the loop ends.
std::string WithPort(std::string s, int port) {
  for (std::size_t at; (at = s.find("PORT")) != std::string::npos;) s.replace(at, 4, std::to_string(port));
  return s;
}

TEST_F(SmallWindows, TheRawSourceShowsAsReadOnlyPlainTextAndEscapeCloses) {
  // Takes the values out of the modal window, which is gone when the checks run. The flags start
  // at the opposite of what is expected, so a handler that never ran would show.
  struct Seen {
    std::string title, text;
    bool readOnly = false, styled = true;
    int width = 0, height = 0, left = 0, top = 0;
  };
  // Must be called before the button that opens the window, as that call returns only when the
  // window closes. The handler fills seen by reference, so seen has to live until then.
  const auto look = [](Seen& seen) {
    Expect::Modal<Detailwindow>([&seen](Detailwindow& d) {
      seen.title = d.Title().Utf8();
      seen.text = d.txtDaten().Text().Utf8();
      seen.readOnly = d.txtDaten().ReadOnly();
      seen.styled = d.txtDaten().Styled();
      seen.width = d.Width();
      seen.height = d.Height();
      EXPECT_EQ(d.Label1().Text().Utf8(), "Detaillierte Mailinformationen:");
      EXPECT_EQ(d.CancelButton(), &d.btEnd());
      EXPECT_EQ(d.DefaultButton(), nullptr);
      // Typing changes nothing; a larger window leaves the text area as it is.
      Sim::Type(d.txtDaten(), "x");
      d.SetWidth(1000);
      d.SetHeight(700);
      fw::testing::ProcessEvents();
      seen.left = d.txtDaten().Left();
      // top receives the width of the text area after the window was enlarged; it is the value
      // compared with 765 below.
      seen.top = d.txtDaten().Width();
      // Escape ends the modal window and lets the button's action return.
      Sim::Key(d, fw::Chr(27));
    });
  };
  Seen empty;
  look(empty);
  box->PSButton1_Action(box->PSButton1());  // nothing displayed yet
  EXPECT_EQ(empty.title, "ZOV Mail Rohdaten");
  EXPECT_EQ(empty.text, "");
  EXPECT_TRUE(empty.readOnly);
  EXPECT_EQ(empty.width, 831);
  EXPECT_EQ(empty.height, 584);
  EXPECT_EQ(empty.left, 29);
  EXPECT_EQ(empty.top, 765);  // the width, unchanged

  Receive(WithPort(kHtmlMail, 9));
  Seen raw;
  look(raw);
  box->PSButton1_Action(box->PSButton1());
  EXPECT_FALSE(raw.styled);
  std::string source = box->RawText().Utf8();  // the text area keeps line ends as LF
  // Erases just the CR of each pair, so "a\r\nb" becomes "a\nb".
  for (std::size_t at; (at = source.find("\r\n")) != std::string::npos;) source.erase(at, 1);
  EXPECT_EQ(raw.text, source);
  EXPECT_NE(raw.text.find("<script>document.write('skript')</script>"), std::string::npos);  // as text
}

TEST_F(SmallWindows, TheViewerIsCentredAcrossTheMainScreen) {
  const struct {
    int available, left;
  } rows[] = {{1440, 254}, {1920, 494}, {800, -66}, {931, 0}};
  for (const auto& r : rows) EXPECT_EQ(MailViewer::CentredLeft(r.available, 931), r.left) << r.available;
}

TEST_F(SmallWindows, TheViewerShowsTheBodyAndLoadsNothingRemote) {
  Listener listener;
  // With this set, receiving a message opens the large viewer or refills it.
  box->Bigview = true;
  Receive(WithPort(kHtmlMail, listener.Port()));
  MailViewer& big = fw::Shared<MailViewer>();
  const fw::Ref<fw::Object> held = big.SharedFromThis();
  ASSERT_TRUE(big.IsOpen());
  EXPECT_EQ(big.Title().Utf8(), "ZOV Viewer");
  // Page 0 is the HTML view and page 1 the plain text; the mail's type decides, as the text mail
  // further down shows.
  EXPECT_EQ(big.ViewPanel().Value(), 0);
  EXPECT_EQ(big.txtnormal().Text().Utf8(), "");
  EXPECT_NE(big.HTMLViewer1().PageText().Utf8().find("Hallo Welt"), std::string::npos);
  // The word would appear only if the script had run or its source were shown as text.
  EXPECT_EQ(big.HTMLViewer1().PageText().Utf8().find("skript"), std::string::npos);
  for (const char* ref : {"s.css", "b.png", "x.png", "f"})
    EXPECT_EQ(big.HTMLViewer1().ResolveResource(WithPort(std::string("http://127.0.0.1:PORT/") + ref,
                                                         listener.Port())).Utf8(), "");
  // 40 turns of 25 ms give a request at least a second to arrive before the listener is asked.
  for (int i = 0; i < 40; ++i) {
    fw::testing::ProcessEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  }
  EXPECT_EQ(listener.Accepted(), 0);
  // The edit items reach its page.
  EXPECT_TRUE(big.HTMLViewer1().InvokeMenuHandler("EditSelectAll"));
  EXPECT_NE(big.HTMLViewer1().SelectedText().Utf8().find("Hallo Welt"), std::string::npos);
  // The next message refills the open viewer where it stands.
  big.SetLeft(big.Left() + 40);
  // Read back after the move, so the comparison uses the place the window really has.
  const int left = big.Left();
  Receive("From: a@example.org\r\nSubject: Text\r\nDate: 2 Mar 2015\r\n\r\nNur Text\r\n");
  EXPECT_EQ(&fw::Shared<MailViewer>(), &big);
  EXPECT_EQ(big.Left(), left);
  EXPECT_EQ(big.ViewPanel().Value(), 1);
  EXPECT_EQ(big.txtnormal().Text().Utf8().rfind("Nur Text", 0), 0u);
  EXPECT_TRUE(big.txtnormal().ReadOnly());
  EXPECT_TRUE(big.InvokeMenuHandler("Beenden"));
  EXPECT_FALSE(big.IsOpen());
}

TEST_F(SmallWindows, ThePromptHandsOverWhatWasTypedOnReturnAndNothingOnEscape) {
  // An empty password confirmed with Return is a result, the empty string; Escape gives no result
  // at all, even after typing.
  const struct {
    const char* typed;
    String key;
    std::optional<std::string> result;
  } rows[] = {{"geheim 1", "\r", "geheim 1"}, {"", "\r", ""}, {"geheim 2", fw::Chr(27), std::nullopt}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.typed);
    Expect::Modal<Passform>([&](Passform& p) {
      EXPECT_EQ(p.Title().Utf8(), "Passwort für Mail eingeben");
      EXPECT_EQ(p.Width(), 414);
      EXPECT_EQ(p.Height(), 175);
      EXPECT_FALSE(p.Resizeable());
      EXPECT_EQ(p.Label1().Text().Utf8(), "Mailpasswort eingeben");
      EXPECT_EQ(p.TextField1().Text().Utf8(), "");  // a fresh prompt each time
      EXPECT_TRUE(p.TextField1().Password());
      EXPECT_EQ(p.DefaultButton(), &p.btok());
      EXPECT_EQ(p.CancelButton(), &p.btCancel());
      Sim::Type(p.TextField1(), r.typed);
      Sim::Key(p.TextField1(), r.key);
    });
    const std::optional<String> got = AskMailPassword(window.get());
    EXPECT_EQ(got.has_value(), r.result.has_value());
    // Compares only when both hold a value; a difference in that respect was already reported by
    // the line above.
    if (got && r.result) EXPECT_EQ(got->Utf8(), *r.result);
  }
}

}  // namespace
