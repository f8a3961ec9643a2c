#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "fw/FolderItem.h"
#include "fw/Shell.h"
#include "fw/System.h"

namespace fs = std::filesystem;
using fw::Shell;
using fw::String;

namespace {

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Every argument reaches the program as it is: nothing is expanded, split,
// redirected or run.
TEST(Shell, ArgumentsAreNeverInterpreted) {
  fs::path marker = fs::path(std::getenv("HOME")) / "marker";
  std::vector<String> args = {"$HOME", "a;b", "`touch " + marker.string() + "`",
                              "$(touch " + marker.string() + ")", "*", "x | y",
                              "> " + marker.string(), "'single'", "\"double\"", "back\\slash",
                              "", "  spaces  ", "Grüße", "line\nbreak", "&&", "~"};
  std::vector<String> argv = {"%s]\n"};
  argv.insert(argv.end(), args.begin(), args.end());
  Shell sh;
  ASSERT_TRUE(sh.Execute("printf", argv)) << sh.Result().Utf8();
  std::string want;
  for (const auto& a : args) want += a.Utf8() + "]\n";
  EXPECT_EQ(sh.Result().Utf8(), want);
  EXPECT_FALSE(fs::exists(marker));

  // A command line given as the program name is a (missing) program name.
  EXPECT_FALSE(sh.Execute("true; touch " + marker.string()));
  EXPECT_EQ(sh.ErrorCode(), 127);
  EXPECT_FALSE(fs::exists(marker));
}

TEST(Shell, ExitCodesOutputAndTimeOut) {
  Shell sh;
  struct Row {
    const char* script;
    int code;
    const char* output;
  } rows[] = {
      {"echo out; echo err >&2", 0, "out\nerr\n"},
      {"exit 3", 3, ""},
      {"kill -TERM $$", 128 + 15, ""},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.script);
    sh.Execute("sh", {"-c", r.script});
    EXPECT_EQ(sh.ErrorCode(), r.code);
    EXPECT_EQ(sh.Result().Utf8(), r.output);
    EXPECT_FALSE(sh.TimedOut());
  }
  EXPECT_FALSE(sh.Execute("/no/such/program"));
  EXPECT_EQ(sh.ErrorCode(), 127);

  auto start = std::chrono::steady_clock::now();
  sh.SetTimeOut(300);
  EXPECT_FALSE(sh.Execute("sh", {"-c", "echo started; sleep 20"}));
  EXPECT_TRUE(sh.TimedOut());
  EXPECT_EQ(sh.ErrorCode(), -1);
  EXPECT_EQ(sh.Result().Utf8(), "started\n");
  EXPECT_LT(Seconds(start), 5.0);

  // A background child keeping the output open does not hold up the result.
  sh.SetTimeOut(0);
  start = std::chrono::steady_clock::now();
  EXPECT_TRUE(sh.Execute("sh", {"-c", "sleep 4 & echo done"}));
  EXPECT_EQ(sh.Result().Utf8(), "done\n");
  EXPECT_LT(Seconds(start), 3.0);
}

TEST(System, EnvironmentUserAndHost) {
  fw::System::SetEnvironmentVariable("ZOV_IO_TEST", "Wert ä");
  EXPECT_EQ(fw::System::EnvironmentVariable("ZOV_IO_TEST").Utf8(), "Wert ä");
  fw::System::SetEnvironmentVariable("ZOV_IO_TEST", "");
  EXPECT_EQ(std::getenv("ZOV_IO_TEST"), nullptr);

  const char* user = std::getenv("USER");
  std::string keep = user ? user : "";
  setenv("USER", "anna", 1);
  EXPECT_EQ(fw::System::UserName().Utf8(), "anna");
  unsetenv("USER");
  EXPECT_FALSE(fw::System::UserName().IsEmpty());  // from the passwd entry
  if (user) setenv("USER", keep.c_str(), 1);

  std::string host;
  std::getline(std::ifstream("/proc/sys/kernel/hostname"), host);
  EXPECT_EQ(fw::System::ComputerName().Utf8(), host);
}

TEST(System, UrlOpenerAndBeepAreInjectable) {
  std::vector<std::string> opened;
  fw::SetUrlOpener([&](const String& url) {
    opened.push_back(url.Utf8());
    return url.Utf8() != "mailto:nobody";
  });
  EXPECT_TRUE(fw::ShowURL("https://example.org/?q=a b"));
  EXPECT_FALSE(fw::ShowURL("mailto:nobody"));
  fw::FolderItem doc("/tmp/Rechnung 5.pdf");
  EXPECT_TRUE(fw::LaunchFile(doc));
  EXPECT_TRUE(doc.Launch());
  fw::SetUrlOpener(nullptr);
  EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/?q=a b", "mailto:nobody",
                                               "file:///tmp/Rechnung%205.pdf",
                                               "file:///tmp/Rechnung%205.pdf"}));

  int beeps = 0;
  fw::SetBeepHandler([&] { ++beeps; });
  fw::Beep();
  fw::Beep();
  fw::SetBeepHandler(nullptr);
  fw::Beep();  // the silent default
  EXPECT_EQ(beeps, 2);
}

}  // namespace
