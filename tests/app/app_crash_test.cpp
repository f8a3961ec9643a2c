// The crash report: its text, its place (also when the data folder moved),
// the crash window with its mail link, and the whole path from an exception
// in the event loop to the end of the program.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "windows/ErrorWindow.h"
#include "app/ZOV.h"
#include "fw/Application.h"
#include "fw/Exceptions.h"
#include "fw/PushButton.h"
#include "fw/System.h"
#include "fw/TextArea.h"
#include "fw/Window.h"
#include "fw/testing.h"
#include "prefs/plist.h"
#include "prefs/plistDict.h"

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened yields an empty string, so the comparison in the test fails instead
// of an exception ending it.
std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Gives a test an empty home folder of its own and points HOME and XDG_CONFIG_HOME at it. Call it
// before anything in the test looks up a folder.
fs::path FreshHome(const std::string& name) {
  // Static, so that HOME is read once, before the first setenv below replaces it. Read anew each
  // time, the second test's home would lie inside the first one's.
  static const std::string base = std::getenv("HOME");
  fs::path home = fs::path(base) / name;
  fs::remove_all(home);
  fs::create_directories(home);
  setenv("HOME", home.c_str(), 1);
  setenv("XDG_CONFIG_HOME", (home / ".config").c_str(), 1);
  return home;
}

char kName[] = "zov";
// Laid out like the argv of main, with a closing null pointer. kName is a writable array because a
// string literal does not convert to char*.
char* kArgv[] = {kName, nullptr};

// Turns on the framework's test mode for each test and clears what a test may leave behind, so
// that an unused dialog or modal expectation cannot answer for the next one.
struct Crash : ::testing::Test {
  void SetUp() override { fw::testing::Enable(); }
  void TearDown() override {
    fw::testing::Expect::ClearDialogs();
    fw::testing::Expect::ClearModals();
    fw::SetUrlOpener(nullptr);
    // The tests set the static ZOV::DataFolder and ZOV::Prefs; without the reset the next test
    // would start with them.
    ZOV::ResetSharedState();
  }
};

// The stack lines the layer captured for `e`.
std::vector<std::string> StackLines(const fw::RuntimeException& e) {
  std::vector<std::string> lines;
  std::stringstream in(e.Stack().Utf8());
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) lines.push_back(line);
  return lines;
}

TEST_F(Crash, ReportRecordsFollowTheFixedLayout) {
  struct Case {
    int number;
    const char* message;
    const char* head;
  };
  // The report joins number and message without a separator: 5 and "Datei fehlt" give "5Datei
  // fehlt", and an empty message leaves the bare number.
  const Case cases[] = {
      {0, "", "0"},
      {5, "Datei fehlt", "5Datei fehlt"},
  };
  // Live objects for the object list.
  auto a = fw::New<fw::FolderItem>("/tmp");
  auto b = fw::New<fw::FolderItem>("/tmp");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    fw::RuntimeException e(c.message, c.number);
    std::string file, window, entries, joined;
    // Builds the two forms of the stack. For lines A and B, entries is "A\nB\n" and joined is
    // "A\nB", so only the file text has an empty line before "Memory Used: ".
    for (const std::string& line : StackLines(e)) {
      entries += line + "\n";
      joined += (joined.empty() ? "" : "\n") + line;
    }
    ZOV::CrashReport r = ZOV::MakeCrashReport(e);
    file = r.fileText.Utf8();
    window = r.windowText.Utf8();
    std::string fileHead = "UnhandledException: " + std::string(c.head) + "\n\nStack: \n" + entries + "\nMemory Used: ";
    std::string windowHead = std::string(c.head) + "\nStack: \n" + joined + "\nMemory Used: ";
    // rfind with position 0 can match only at the start, which makes it a prefix test.
    ASSERT_EQ(file.rfind(fileHead, 0), 0u) << file.substr(0, 200);
    ASSERT_EQ(window.rfind(windowHead, 0), 0u) << window.substr(0, 200);
    // The stack names the functions, with their files and lines.
    EXPECT_NE(file.find("ReportRecordsFollowTheFixedLayout_Test::TestBody() (app_crash_test.cpp:"), std::string::npos)
        << file.substr(0, 400);
    // Memory, object count and one line per object; the window repeats them.
    EXPECT_EQ(file.substr(fileHead.size()), window.substr(windowHead.size()));
    size_t memEnd = file.find(" used in heap1\n", fileHead.size());
    ASSERT_NE(memEnd, std::string::npos);
    size_t countEnd = file.find(" objects\n", memEnd);
    ASSERT_NE(countEnd, std::string::npos);
    // The offset 15 is the length of " used in heap1\n" and the 9 below that of " objects\n"; both
    // have to follow a change of these texts.
    int count = std::stoi(file.substr(memEnd + 15, countEnd - memEnd - 15));
    // The two FolderItem objects made above are alive, so the count cannot be lower; other live
    // objects may raise it.
    EXPECT_GE(count, 2);
    std::string objects = file.substr(countEnd + 9);
    int lines = 0;
    for (char ch : objects) lines += ch == '\n';
    // Holds only if each object takes exactly one line and the last line ends with a newline too.
    EXPECT_EQ(lines, count);
    std::string id = std::to_string(a->ObjectID());
    EXPECT_NE(objects.find(id + " FolderItem "), std::string::npos) << objects;
  }
}

TEST_F(Crash, ReportGoesToTheDataFolderInUseAndHoldsNoPreferenceValues) {
  fs::path home = FreshHome("moved");
  fs::path elsewhere = home / "anderswo" / "daten";
  // The folder does not exist yet; writing the report has to create it along with its parent
  // "anderswo".
  ZOV::DataFolder = fw::New<fw::FolderItem>(fw::String(elsewhere.string()));
  fs::create_directories(home / ".config" / "zov");
  ZOV::Prefs = fw::New<plist>(ZOV::PreferencesFile());
  ZOV::Prefs->root->SetString("SMTPPasswort", "geheim-4711");
  ZOV::Prefs->root->SetString("MailAccount", "konto@example.org");

  int argc = 1;
  ZOV app(argc, kArgv);
  std::string shown;
  // Two rounds with the numbers 3 and 4 show that the second report replaces the first: the checks
  // below expect the 4 at the start and a single heading.
  for (int round = 0; round < 2; ++round) {
    fw::testing::Expect::Modal<ErrorWindow>([&](ErrorWindow& w) {
      shown = w.Get<fw::TextArea>("txtinfo").Text().Utf8();
      w.Close();
    });
    fw::KeyNotFoundException e("Schlüssel fehlt", 3 + round);
    EXPECT_FALSE(app.Event_UnhandledException(e));
  }
  EXPECT_EQ(fw::testing::Expect::PendingModals(), 0);
  // No folder "ZOV" in the home folder: the data folder in use was made.
  EXPECT_FALSE(fs::exists(home / "ZOV"));
  fs::path report = elsewhere / "RuntimeReport.txt";
  ASSERT_TRUE(fs::is_regular_file(report));
  struct stat st {};
  ASSERT_EQ(stat(report.c_str(), &st), 0);
  // Only the owner may read or write the report; the mask removes the file type bits from st_mode.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  std::string text = Slurp(report);
  // Replaced, not extended.
  EXPECT_EQ(text.rfind("UnhandledException: 4Schlüssel fehlt\n\n", 0), 0u);
  // The search starts at position 1 to pass over the heading at position 0, so a second report
  // appended to the first would be found.
  EXPECT_EQ(text.find("UnhandledException", 1), std::string::npos);
  EXPECT_EQ(shown.rfind("4Schlüssel fehlt\n", 0), 0u);
  // Looks for the key as well as the values, in both the file and the window text.
  for (const std::string& secret : {"geheim-4711", "konto@example.org", "SMTPPasswort"}) {
    EXPECT_EQ(text.find(secret), std::string::npos) << secret;
    EXPECT_EQ(shown.find(secret), std::string::npos) << secret;
  }
}

// DataFolder is not set here, so the report has to fall back to "ZOV" in the home folder and
// create that folder with access for the owner only.
TEST_F(Crash, WithoutDataFolderTheDefaultFolderIsMade) {
  fs::path home = FreshHome("nofolder");
  int argc = 1;
  ZOV app(argc, kArgv);
  fw::testing::Expect::Modal<ErrorWindow>([](ErrorWindow& w) { w.Close(); });
  fw::NilObjectException e("nil", 0);
  EXPECT_FALSE(app.Event_UnhandledException(e));
  EXPECT_TRUE(fs::is_regular_file(home / "ZOV" / "RuntimeReport.txt"));
  struct stat st {};
  ASSERT_EQ(stat((home / "ZOV").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST_F(Crash, NoPlaceForTheReportShowsNoWindow) {
  fs::path home = FreshHome("blocked");
  // Both candidate folders are files.
  std::ofstream(home / "ZOV") << "x";
  std::ofstream(home / "datei") << "x";
  // Makes the configured folder unusable; the file named "ZOV" above does the same to the
  // fallback, so no place is left to write to.
  ZOV::DataFolder = fw::New<fw::FolderItem>(fw::String((home / "datei").string()));
  int argc = 1;
  ZOV app(argc, kArgv);
  fw::RuntimeException e("x", 1);
  EXPECT_FALSE(app.Event_UnhandledException(e));  // an unexpected window would throw
}

// The application without its start-up: only the event loop.
struct BareZOV : ZOV {
  using ZOV::ZOV;
  void Event_Open() override {}
};

TEST_F(Crash, AnExceptionInTheRunningProgramEndsItAfterTheCrashWindow) {
  fs::path home = FreshHome("running");
  int argc = 1;
  BareZOV app(argc, kArgv);
  fw::String link;
  // Stands in for the desktop's mail handler: it records the link and returns true to report
  // success. It refers to the local variable link, and TearDown removes it again.
  fw::SetUrlOpener([&](const fw::String& url) {
    link = url;
    return true;
  });
  fw::testing::Expect::Modal<ErrorWindow>([](ErrorWindow& w) {
    EXPECT_EQ(w.Title(), fw::String("Schwerwiegender Fenler aufgetreten"));
    w.Get<fw::PushButton>("btnMail").Push();
    EXPECT_TRUE(w.IsOpen());  // the mail button leaves the window open
    w.Get<fw::PushButton>("PushButton1").Push();
  });
  // Queued before Run, so the exception is thrown inside the event loop and takes the path of a
  // real failure.
  fw::PostToMain([] { throw fw::OutOfBoundsException("Index 9", 9); });
  app.Run();
  EXPECT_TRUE(fw::testing::TakeUnhandled());
  EXPECT_EQ(fw::testing::Expect::PendingModals(), 0);
  // Both the crash window and the application's other windows have to be gone once Run has
  // returned.
  EXPECT_EQ(fw::WindowCount(), 0);
  fs::path report = home / "ZOV" / "RuntimeReport.txt";
  ASSERT_TRUE(fs::is_regular_file(report));
  EXPECT_EQ(Slurp(report).rfind("UnhandledException: 9Index 9", 0), 0u);
  // Checks the link's fixed start only, because the stack and memory figures that follow in the
  // body vary. The encoded "%0A" after the message is the newline that ends the report's first
  // line.
  EXPECT_EQ(link.Utf8().rfind("mailto:support%40zov%2Einvalid?subject=ZOV%200%2E1%2E0%20bug%20report&body=9Index%209%0A", 0),
            0u)
      << link.Utf8();
}

// Encoding works on bytes, not characters: "ä" gives two groups and the euro sign three. The tab
// case shows that values below 16 keep their leading zero.
TEST(CrashWindow, EncodeURLKeepsOnlyLettersAndDigits) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"", ""},
      {"Ab9", "Ab9"},
      {"a b-c", "a%20b%2Dc"},
      {"\xE2\x82\xAC", "%E2%82%AC"},
      {"\t", "%09"},
      {"ä", "%C3%A4"},
      {"x@y.z_~", "x%40y%2Ez%5F%7E"},
      {"\r\n", "%0D%0A"},
  };
  for (const Case& c : cases) EXPECT_EQ(ErrorWindow::encodeURL(c.in), fw::String(c.out)) << c.in;
}

// A subclass gets the name of the listed class it derives from, as Sub shows. Plain
// RuntimeException and XmlException match no entry and give an empty string.
TEST(CrashWindow, TypeOfExceptionNamesTheFirstMatchingFrameworkClass) {
  struct Sub : fw::NilObjectException {};
  EXPECT_EQ(ErrorWindow::typeOfException(Sub()), fw::String("NilObjectException"));
  EXPECT_EQ(ErrorWindow::typeOfException(fw::RuntimeException("x")), fw::String());
  EXPECT_EQ(ErrorWindow::typeOfException(fw::XmlException("x")), fw::String());
  EXPECT_EQ(ErrorWindow::typeOfException(fw::OutOfBoundsException()), fw::String("OutOfBoundsException"));
  EXPECT_EQ(ErrorWindow::typeOfException(fw::IllegalCastException()), fw::String("IllegalCastException"));
  EXPECT_EQ(ErrorWindow::typeOfException(fw::EndException()), fw::String("EndException"));
}

}  // namespace
