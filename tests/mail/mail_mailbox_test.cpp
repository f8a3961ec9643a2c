// The mailbox against a real POP3 server on loopback (tests/support/
// pop3_server.py, STLS with a CA made for the test): headers asked for one
// by one and listed by date, the first row's message fetched and shown; a
// missing account, a cancelled or given password, an empty mailbox; a
// "-ERR" answer shown and the session taken up again (also after a
// deletion that the ended session applied); deletion at QUIT.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "common/DateTexts.h"
#include "controls/PSButton.h"
#include "fw/Label.h"
#include "fw/Listbox.h"
#include "fw/ProgressBar.h"
#include "fw/PushButton.h"
#include "fw/Text.h"
#include "fw/TextArea.h"
#include "fw/TextField.h"
#include "fw/Window.h"
#include "fw/testing.h"
#include "mail/MailWindows.h"
#include "mail/PopMailcontrol.h"
#include "mail/Pop3Socket.h"
#include "support/Dovecot.h"
#include "support/MapServer.h"
#include "support/Pop3Server.h"
#include "support/RunTool.h"

namespace {

namespace fs = std::filesystem;
using fw::String;
using testsupport::Pop3Server;
namespace Expect = fw::testing::Expect;

// Only builds the path and creates nothing. The process id at the end keeps test programs running
// side by side out of each other's directories.
fs::path Dir(const std::string& name) { return fs::temp_directory_path() / (name + std::to_string(::getpid())); }

// The subject goes in as given, so an encoded word reaches the Subject line still encoded and
// turns up undecoded in the body too. The blank line after the headers is what separates them from
// the text.
std::string Message(const char* subject, const char* date, const char* from = "Anna Berg <anna@example.org>") {
  return std::string("From: ") + from + "\r\nSubject: " + subject + "\r\nDate: " + date +
         "\r\nContent-Type: text/plain; charset=utf-8\r\n\r\nText von " + subject + "\r\n";
}

// The position here is the message number on the server, and the dates run against it: by date the
// order is 3, 2, 1. A test can therefore tell a row from a message number.
const std::vector<std::string> kThree = {
    Message("Eins", "Thu, 5 Mar 2015 10:00:00 +0100"),
    Message("=?ISO-8859-1?Q?Zw=F6lf_Uhr?=", "Sun, 1 Mar 2015 12:00:00 +0100",
            "=?ISO-8859-1?Q?J=FCrgen?= <j@example.org>"),
    Message("Drei", "20 Feb 2015 08:00:00 +0100"),
};

// Runs the event loop on the test's own thread until the condition holds or the time is up. The
// condition is looked at after each round of events, so it sees what their handlers have just
// changed. With a time of zero or less it is not looked at and the result is false.
bool WaitFor(const std::function<bool()>& done, int ms = 15000) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (std::chrono::steady_clock::now() < end) {
    fw::testing::ProcessEvents();
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

// Log lines have the form "1 TOP 1 0": the session's number, a blank, then the command. The filter
// looks at the command alone but keeps the whole line, so tests can also see which session sent
// it. Login and other commands are dropped.
std::vector<std::string> Verbs(const Pop3Server& server) {
  std::vector<std::string> out;
  for (const auto& l : server.Commands()) {
    // Without a blank, find gives npos, and npos + 1 wraps to 0, so the whole line is taken as the
    // command.
    const std::string cmd = l.substr(l.find(' ') + 1);
    if (cmd.rfind("TOP", 0) == 0 || cmd.rfind("RETR", 0) == 0 || cmd.rfind("DELE", 0) == 0 || cmd == "QUIT")
      out.push_back(l);
  }
  return out;
}

// The CA is made once for the suite; window, mailbox control and directory are new for each test.
// Start puts a server's account into the control, and the tests then drive the control through its
// own methods and wait with WaitFor for the server's answers to come in.
class Mailbox : public ::testing::Test {
 protected:
  // Without openssl the CA stays null, which SetUp takes as the sign to skip.
  static void SetUpTestSuite() {
    fw::testing::Enable();
    if (testsupport::HaveTool("openssl")) ca = new testsupport::TestCA(Dir("mailbox_ca"));
  }
  // Sessions of sockets already destroyed may still be ending on their own threads, so they get up
  // to 30 seconds before the CA they were checked against is deleted.
  static void TearDownTestSuite() {
    EXPECT_TRUE(Pop3Socket::FinishEndedSessions(30000));
    delete ca;
    ca = nullptr;
  }
  void SetUp() override {
    // A skip here leaves the window null and the root path empty; TearDown still runs and has to
    // cope with both.
    if (!ca || !ca->ok) GTEST_SKIP() << "openssl missing";
    root = Dir("mailbox");
    // The directory's name is the same for each test in this process, so whatever an earlier one
    // left has to go first.
    fs::remove_all(root);
    fs::create_directories(root / "run");
    // The XDG rules want the runtime directory to be accessible to its owner alone.
    fs::permissions(root / "run", fs::perms::owner_all);
    ::setenv("XDG_RUNTIME_DIR", (root / "run").c_str(), 1);
    window = fw::New<fw::Window>();
    window->SetWidth(960);
    window->SetHeight(657);
    box = fw::New<PopMailcontrol>();
    box->EmbedWithin(*window, 0, 0);
    window->Show();
    // Lets the events of opening the window run before the test body changes the control's
    // account.
    fw::testing::ProcessEvents();
  }
  // The window is closed and its events are handled before the directory goes, so handlers that
  // run on closing still find their files.
  void TearDown() override {
    if (window) window->Close();
    fw::testing::ProcessEvents();
    fs::remove_all(root);
  }
  // The account is filled in only when the server runs, so callers have to assert Started() before
  // going on. The caller owns the server and must keep it for as long as the mailbox is to talk to
  // it.
  std::unique_ptr<Pop3Server> Start(const std::vector<std::string>& messages) {
    auto server = std::make_unique<Pop3Server>(root / "srv", messages, Pop3Server::Mode::StartTLS, ca->cert, ca->key);
    if (server->Started()) {
      box->server = "127.0.0.1";
      box->user = "anna";
      // The password holds a blank, so the login passes only if everything after PASS is sent
      // whole.
      box->pass = "geheim 1";
      box->pop = server->Port();
      // The server's certificate comes from the test's own CA, which no system store knows, so the
      // control has to be told to trust it.
      box->TrustedCAFile = ca->ca.c_str();
    }
    return server;
  }
  std::vector<std::string> Subjects() const {
    std::vector<std::string> out;
    for (int i = 0; i < box->maillist().ListCount(); ++i) out.push_back(box->maillist().Cell(i, 0).Utf8());
    return out;
  }
  // True as well before a connection is begun and after it has ended, so a wait for the end of
  // some work mostly needs a second condition beside it.
  bool Idle() const { return box->popSocket().Pending() == 0; }
  // A socket of its own logged in as anna on `server`; nil (and a failure)
  // when the login did not come.
  std::unique_ptr<Pop3Socket> LoggedInSocket(const Pop3Server& server) const {
    auto socket = std::make_unique<Pop3Socket>();
    socket->Address = "127.0.0.1";
    socket->Port = server.Port();
    socket->username = "anna";
    socket->password = "geheim 1";
    socket->TrustedCAFile = ca->ca.c_str();
    bool in = false;
    socket->LoginSuccessful = [&](Pop3Socket&) { in = true; };
    socket->Connect();
    const bool loggedIn = WaitFor([&] { return in; });
    // The first handler writes to the local variable "in". The socket outlives this function, so
    // the handler is replaced before returning; a late login would otherwise write to a variable
    // that is gone.
    socket->LoginSuccessful = [](Pop3Socket&) {};
    if (!loggedIn) {
      ADD_FAILURE() << "no login on the server of port " << server.Port();
      return nullptr;
    }
    return socket;
  }

  static testsupport::TestCA* ca;
  fs::path root;
  fw::Ref<fw::Window> window;
  fw::Ref<PopMailcontrol> box;
};
testsupport::TestCA* Mailbox::ca = nullptr;

// Follows one whole session: connect, one TOP for each message, sorting, RETR for the first row,
// then QUIT. The subject label is filled by the last step of the loading, so waiting for "Drei"
// covers all the steps before it.
TEST_F(Mailbox, ListsTheHeadersOneByOneByDateAndShowsTheFirstRow) {
  auto server = Start(kThree);
  ASSERT_TRUE(server->Started());
  std::vector<int> progress;
  box->POPmailmessages(false);
  EXPECT_EQ(box->ProgressBar1().Maximum(), 0);  // busy while connecting
  ASSERT_TRUE(WaitFor([&] { return box->lblSubject().Text() == "Drei"; }));
  EXPECT_EQ(box->lblstat().Text().Utf8(), "Verbunden");
  EXPECT_EQ(box->MessageTotal(), 3);
  EXPECT_EQ(Subjects(), (std::vector<std::string>{"Drei", "Zw\xc3\xb6lf Uhr", "Eins"}));
  fw::Listbox& list = box->maillist();
  const std::string sep = DisplayDateSeparator().Utf8();
  EXPECT_EQ(list.Cell(0, 1).Utf8(), "20" + sep + "02" + sep + "2015");
  EXPECT_EQ(list.Cell(1, 2).Utf8(), "J\xc3\xbcrgen <j@example.org>");
  // Column 3 keeps the message number, which the row's position does not give: row 0 is message 3,
  // and that is the number sent with RETR.
  EXPECT_EQ(list.Cell(0, 3).Utf8(), "3");
  // Year first, so comparing these texts puts them in date order; the day-first text of column 1
  // would not do for that.
  EXPECT_EQ(list.Cell(2, 4).Utf8(), "2015-03-05");
  EXPECT_EQ(list.ListIndex(), 0);
  EXPECT_EQ(box->currentindex, 0);
  EXPECT_FALSE(box->ProgressBar1().Visible());
  // The body's CR LF arrives in the text area as a single "\n".
  EXPECT_EQ(box->txtedit().Text().Utf8(), "Text von Drei\n");
  const auto verbs = Verbs(*server);
  // "TOP n 0" asks for the headers with no body lines, so a whole message is loaded only for the
  // row shown.
  EXPECT_EQ(verbs, (std::vector<std::string>{"1 TOP 1 0", "1 TOP 2 0", "1 TOP 3 0", "1 RETR 3"}));
  // A click on a heading keeps the order; choosing a row fetches it.
  EXPECT_TRUE(box->maillist_HeaderPressed(list, 0));
  list.SetListIndex(2);
  ASSERT_TRUE(WaitFor([&] { return box->lblSubject().Text() == "Eins"; }));
  // Ending the connection: "-", the rows stay, a choice fetches nothing more.
  box->Disconnectserver();
  ASSERT_TRUE(WaitFor([&] { return !box->popSocket().IsConnected(); }));
  EXPECT_EQ(box->lblstat().Text().Utf8(), "-");
  EXPECT_EQ(box->ProgressBar1().Maximum(), 100);
  list.SetListIndex(1);
  EXPECT_EQ(box->currentindex, 1);
  EXPECT_EQ(Subjects().size(), 3u);
  // QUIT being the last entry shows that choosing row 1 after the end sent no RETR.
  EXPECT_EQ(Verbs(*server).back(), "1 QUIT");
}

// Each case leaves out just one value: the port, the user, then the server. The progress bar's
// maximum has to be 100 afterwards, since 0 would leave it showing busy with nothing going on.
TEST_F(Mailbox, AMissingAccountValueShowsTheBoxAndConnectsNothing) {
  const struct {
    const char* user;
    const char* server;
    int port;
  } cases[] = {{"anna", "127.0.0.1", 0}, {"", "127.0.0.1", 110}, {"anna", "", 110}};
  for (const auto& c : cases) {
    box->user = c.user;
    box->server = c.server;
    box->pop = c.port;
    Expect::Message({.message = "Maileinstellungen fehlen! Unter Einstellungen eingeben!"}).Answer(1);
    box->POPmailmessages(false);
    EXPECT_EQ(box->popSocket().Pending(), 0);
    EXPECT_EQ(box->ProgressBar1().Maximum(), 100);
  }
}

// The prompt is modal and runs inside POPmailmessages, so what to do with it has to be registered
// before the call. An empty command log after the cancel shows that the server was sent nothing.
TEST_F(Mailbox, ThePasswordPromptFillsThePasswordOrStopsWhenCancelled) {
  auto server = Start(kThree);
  ASSERT_TRUE(server->Started());
  box->pass = "";
  Expect::Modal<Passform>([](Passform& p) { p.btCancel().Push(); });
  box->POPmailmessages(false);
  EXPECT_EQ(box->popSocket().Pending(), 0);
  EXPECT_TRUE(server->Commands().empty());
  Expect::Modal<Passform>([](Passform& p) {
    p.TextField1().SetText("geheim 1");
    p.btok().Push();
  });
  box->POPmailmessages(false);
  // The password typed in is kept in the control.
  EXPECT_EQ(box->pass.Utf8(), "geheim 1");
  ASSERT_TRUE(WaitFor([&] { return box->maillist().ListCount() == 3 && Idle(); }));
}

TEST_F(Mailbox, AnEmptyMailboxEndsTheConnectionAtOnce) {
  auto server = Start({});
  ASSERT_TRUE(server->Started());
  box->POPmailmessages(false);
  // Nothing pending and not connected are both true before the connection has begun, so only the
  // three conditions together mark its end.
  ASSERT_TRUE(WaitFor([&] { return Idle() && !box->popSocket().IsConnected() && box->lblstat().Text() == "-"; }));
  EXPECT_EQ(box->maillist().ListCount(), 0);
  // With no messages there is nothing to ask for with TOP or RETR, so QUIT is the only command of
  // those Verbs keeps.
  EXPECT_TRUE(Verbs(*server) == (std::vector<std::string>{"1 QUIT"}));
}

TEST_F(Mailbox, AWrongPasswordIsShownAndTheMailboxStaysUnconnected) {
  auto server = Start(kThree);
  ASSERT_TRUE(server->Started());
  box->pass = "falsch";
  Expect::Message().Answer(1);
  box->POPmailmessages(false);
  ASSERT_TRUE(WaitFor([&] { return Idle() && Expect::PendingDialogs() == 0; }));
  fw::testing::ProcessEvents();
  const auto& shown = fw::testing::Recorded::Messages();
  ASSERT_FALSE(shown.empty());
  // rfind from position 0 compares only the start: the text behind "Error: " is the server's and
  // is left open here.
  EXPECT_EQ(shown.back().message.Utf8().rfind("Error: ", 0), 0u) << shown.back().message.Utf8();
  EXPECT_FALSE(box->popSocket().IsConnected());
  EXPECT_EQ(box->lblstat().Text().Utf8(), "-");
  EXPECT_EQ(box->maillist().ListCount(), 0);
}

// Goes through two sessions. In the first, message 2 is deleted and a request for a message that
// does not exist ends the session, which makes the deletion final. The second has only two
// messages, so the numbers kept in the rows no longer fit, and the control has to count the
// deletion out before it asks.
TEST_F(Mailbox, AnErrAnswerIsShownAndTheNextChoiceRunsOnANewSessionCountingADeletionOut) {
  auto server = Start(kThree);
  ASSERT_TRUE(server->Started());
  box->POPmailmessages(false);
  ASSERT_TRUE(WaitFor([&] { return box->lblSubject().Text() == "Drei" && Idle(); }));
  fw::Listbox& list = box->maillist();
  // Delete message 2 (row 1): the row goes at once, the server confirms.
  list.SetListIndex(1);
  ASSERT_TRUE(WaitFor([&] { return Idle(); }));
  // Two boxes in this order: the question comes up inside DeleteMail, the confirmation only once
  // the server has answered.
  Expect::Message({.message = "Wollen Sie das ausgewählte Email wirklich löschen?"}).Answer(1);
  Expect::Message({.message = "Email wurde gelöscht!"}).Answer(1);
  // DeleteMail takes the message being shown, so the test first makes sure that row 1 has really
  // been loaded.
  ASSERT_EQ(box->lblSubject().Text().Utf8(), "Zw\xc3\xb6lf Uhr");
  box->DeleteMail();
  // Checked without waiting: the row is gone when DeleteMail returns, before the server's answer
  // has been handled.
  EXPECT_EQ(Subjects(), (std::vector<std::string>{"Drei", "Eins"}));
  // Nothing of the deleted mail stays in view, and no row is chosen.
  EXPECT_EQ(list.ListIndex(), -1);
  EXPECT_EQ(box->Mail(), nullptr);
  EXPECT_EQ(box->lblSubject().Text().Utf8(), "-");
  EXPECT_EQ(box->lblVon().Text().Utf8(), "-");
  EXPECT_EQ(box->txtedit().Text().Utf8(), "");
  EXPECT_EQ(box->RawText().Utf8(), "");
  EXPECT_FALSE(box->btSaveAtt().Enabled());
  ASSERT_TRUE(WaitFor([&] { return Idle() && Expect::PendingDialogs() == 0; }));
  // A row whose message the server does not have: "-ERR", shown as the
  // server says it; that session ends (and applies the deletion).
  list.AddRow({"Phantom", "", "", "9", "2016-01-01"});
  Expect::Message({.message = "Error: no such message"}).Answer(1);
  // After the deletion the list holds "Drei" and "Eins", so the added row has index 2. It asks for
  // message 9 on a server that had three.
  list.SetListIndex(2);
  ASSERT_TRUE(WaitFor([&] { return Idle() && Expect::PendingDialogs() == 0; }));
  EXPECT_EQ(box->lblstat().Text().Utf8(), "-");
  // Holds goes by the numbers of the list the server was started with, also after a deletion:
  // message 3 is still 3 here although the new session calls it 2.
  EXPECT_FALSE(server->Holds(2));
  // Message 3 is number 2 on the new session: the mailbox still gets it.
  box->lblSubject().SetText("");
  list.SetListIndex(0);
  ASSERT_TRUE(WaitFor([&] { return box->lblSubject().Text() == "Drei"; }));
  // Message 3 with one lower number deleted is 3 - 1 = 2, and the new session is the server's
  // second, hence "2 RETR 2".
  bool secondSession = false;
  for (const auto& l : server->Commands())
    if (l == "2 RETR 2") secondSession = true;
  EXPECT_TRUE(secondSession);
  EXPECT_TRUE(server->Holds(1));
  EXPECT_TRUE(server->Holds(3));
}

// A socket that goes with its deletion still on the way says QUIT on its own
// thread after the answer; the program's end waits for that (up to its
// bound), so the message is gone from the server once the end is through.
TEST_F(Mailbox, TheEndWaitsForAGoneSocketsQuitSoItsDeletionCountsButNotPastItsBound) {
  // The stalled round comes last because its session is still open when the bound runs out; the
  // next test begins by waiting for such leftovers.
  for (const bool stalled : {false, true}) {
    SCOPED_TRACE(stalled ? "the server never answers DELE" : "the server answers DELE a second late");
    // The last two arguments name the command that is never answered and the one that is answered
    // late; an empty string means none.
    Pop3Server server(root / (stalled ? "stalled" : "slow"), kThree, Pop3Server::Mode::StartTLS, ca->cert, ca->key,
                      "anna", "geheim 1", "", stalled ? "DELE" : "", stalled ? "" : "DELE");
    ASSERT_TRUE(server.Started());
    auto socket = LoggedInSocket(server);
    ASSERT_TRUE(socket);
    socket->DeleteMessage(2);
    // The socket may go only once the server has received DELE, or the test would not be about a
    // deletion already on its way.
    ASSERT_TRUE(WaitFor([&] { return !Verbs(server).empty() && Verbs(server).back() == "1 DELE 2"; }));
    socket.reset();
    const auto from = std::chrono::steady_clock::now();
    const bool ended = Pop3Socket::FinishEndedSessions(stalled ? 300 : 15000);
    const auto waited = std::chrono::steady_clock::now() - from;
    if (stalled) {
      EXPECT_FALSE(ended);
      // Far more than the bound of 300 ms, to leave room for a slow machine, yet short enough to
      // show that the wait was given up.
      EXPECT_LT(waited, std::chrono::seconds(5));
      // The session never got as far as QUIT, and POP3 removes marked messages only then.
      EXPECT_TRUE(server.Holds(2));
    } else {
      EXPECT_TRUE(ended);
      EXPECT_EQ(Verbs(server).back(), "1 QUIT");
      EXPECT_FALSE(server.Holds(2));
      EXPECT_TRUE(server.Holds(1));
      EXPECT_TRUE(server.Holds(3));
    }
  }
}

// Two sockets going together, the first one's server a second late with its
// answer to QUIT: the end waits for both sessions, so both deletions count.
// With no session left the end does not wait at all.
TEST_F(Mailbox, TheEndWaitsForEverySessionEndingTogetherAndForNoneWhenNoneIsLeft) {
  ASSERT_TRUE(Pop3Socket::FinishEndedSessions(30000));  // those of the tests before
  auto from = std::chrono::steady_clock::now();
  EXPECT_TRUE(Pop3Socket::FinishEndedSessions(10000));
  // The call may take up to 10 seconds, so returning in under 2 shows that it did not sit out its
  // bound.
  EXPECT_LT(std::chrono::steady_clock::now() - from, std::chrono::seconds(2));

  Pop3Server slow(root / "slow", kThree, Pop3Server::Mode::StartTLS, ca->cert, ca->key, "anna", "geheim 1", "", "",
                  "QUIT");
  Pop3Server quick(root / "quick", kThree, Pop3Server::Mode::StartTLS, ca->cert, ca->key);
  ASSERT_TRUE(slow.Started());
  ASSERT_TRUE(quick.Started());
  std::vector<std::unique_ptr<Pop3Socket>> sockets;
  for (const Pop3Server* server : {&slow, &quick}) {
    auto socket = LoggedInSocket(*server);
    ASSERT_TRUE(socket);
    socket->DeleteMessage(2);
    sockets.push_back(std::move(socket));
  }
  // Both DELE answers are in before the sockets go, so QUIT is all that is left and the slow
  // server's delay falls on that alone.
  ASSERT_TRUE(WaitFor([&] { return sockets[0]->Pending() == 0 && sockets[1]->Pending() == 0; }));
  sockets.clear();  // the slow one's first
  from = std::chrono::steady_clock::now();
  EXPECT_TRUE(Pop3Socket::FinishEndedSessions(15000));
  EXPECT_LT(std::chrono::steady_clock::now() - from, std::chrono::seconds(10));
  // The slow server is the one that matters: a wait that stopped after the quick session could
  // return before the slow one had applied its deletion.
  for (const Pop3Server* server : {&slow, &quick}) {
    EXPECT_EQ(Verbs(*server).back(), "1 QUIT");
    EXPECT_FALSE(server->Holds(2));
    EXPECT_TRUE(server->Holds(1));
    EXPECT_TRUE(server->Holds(3));
  }
}

// The server offers no STLS, so the connection cannot be encrypted before the login. The control
// has to stop there and show a reason, and the server's log must hold neither USER nor PASS.
TEST_F(Mailbox, APlainServerWithoutStlsNeverGetsTheAccountAndTheUserIsToldWhy) {
  Pop3Server server(root / "plain", kThree, Pop3Server::Mode::Plain);
  ASSERT_TRUE(server.Started());
  box->server = "127.0.0.1";
  box->user = "anna";
  box->pass = "geheim 1";
  box->pop = server.Port();
  Expect::Message().Answer(1);
  box->POPmailmessages(false);
  ASSERT_TRUE(WaitFor([&] { return Idle() && Expect::PendingDialogs() == 0; }));
  const auto& shown = fw::testing::Recorded::Messages();
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.back().message.Utf8().rfind("Error: ", 0), 0u);
  // "Error: " is 7 characters long.
  EXPECT_GT(shown.back().message.Length(), 7);  // the reason, not "Error: " alone
  for (const auto& l : server.Commands()) {
    EXPECT_EQ(l.find("USER"), std::string::npos) << l;
    EXPECT_EQ(l.find("PASS"), std::string::npos) << l;
  }
  EXPECT_FALSE(box->popSocket().IsConnected());
}

// Here TLS starts with the connection itself, on the server's own TLS port, which is what the
// argument true asks for. "Eins" is message 1 and "Drei" message 2; by date "Drei" comes first, is
// shown, and is therefore the one deleted.
TEST_F(Mailbox, APrivateDovecotOverPop3sListsShowsAndDeletesAtQuit) {
  if (::access(testsupport::Dovecot::kBinary, X_OK) != 0) GTEST_SKIP() << "dovecot missing";
  testsupport::Dovecot server(root / "dovecot", ca->cert, ca->key, {kThree[0], kThree[2]});
  ASSERT_TRUE(server.Started()) << server.Log();
  box->server = "127.0.0.1";
  box->user = "anna";
  box->pass = "geheim 1";
  box->pop = server.TlsPort();
  box->TrustedCAFile = ca->ca.c_str();
  box->POPmailmessages(true);
  ASSERT_TRUE(WaitFor([&] { return box->lblSubject().Text() == "Drei" && Idle(); })) << server.Log();
  EXPECT_EQ(Subjects(), (std::vector<std::string>{"Drei", "Eins"}));
  Expect::Message({.message = "Wollen Sie das ausgewählte Email wirklich löschen?"}).Answer(1);
  Expect::Message({.message = "Email wurde gelöscht!"}).Answer(1);
  box->DeleteMail();
  ASSERT_TRUE(WaitFor([&] { return Idle() && Expect::PendingDialogs() == 0; }));
  EXPECT_EQ(server.Stored(), 2);  // only marked until QUIT
  box->Disconnectserver();
  ASSERT_TRUE(WaitFor([&] { return Idle() && !box->popSocket().IsConnected(); }));
  EXPECT_EQ(server.Stored(), 1);
}

}  // namespace
