/*
 * These tests run real child processes through Shell and check exit status, merged output and time
 * limit, then drive the System calls for environment, user, host, URLs, beeps and desktop lookup.
 * Environment variables and the injected URL opener and beep handler are shared by the whole
 * process, so a test that replaces them puts them back before it ends. The desktop lookup is
 * steered purely by variables pointing into a folder tree that is rebuilt for each case. HOME must
 * be set, since two tests build their paths under it.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <unistd.h>
#include <vector>

#include "fw/FolderItem.h"
#include "fw/Shell.h"
#include "fw/System.h"

namespace fs = std::filesystem;
using fw::Shell;
using fw::String;

namespace {

// Measured on the steady clock, so a change of the system time during a run cannot upset the
// limits checked below.
double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Every argument reaches the program as it is: nothing is expanded, split,
// redirected or run.
TEST(Shell, ArgumentsAreNeverInterpreted) {
  // No argument may create this file; it would appear if a shell ran one of the touch commands or
  // followed the redirection.
  fs::path marker = fs::path(std::getenv("HOME")) / "marker";
  std::vector<String> args = {"$HOME", "a;b", "`touch " + marker.string() + "`",
                              "$(touch " + marker.string() + ")", "*", "x | y",
                              "> " + marker.string(), "'single'", "\"double\"", "back\\slash",
                              "", "  spaces  ", "Grüße", "line\nbreak", "&&", "~"};
  // printf applies its format again until the arguments are used up, so one format serves them
  // all. The bracket marks where each argument ends: "a;b" followed by "" prints "a;b]" and then
  // "]", which makes empty arguments and trailing spaces visible.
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
  // 127 is the status shells give for a command not found; here the whole string, semicolon
  // included, was looked up as one name.
  EXPECT_EQ(sh.ErrorCode(), 127);
  EXPECT_FALSE(fs::exists(marker));
}

TEST(Shell, ExitCodesOutputAndTimeOut) {
  // One Shell serves all the runs, so each Execute has to replace the code, the output and the
  // time-out flag of the run before.
  Shell sh;
  struct Row {
    const char* script;
    // A death by signal is reported as 128 plus the signal number, so SIGTERM (15) gives 143.
    int code;
    // Standard error is expected in the same text as standard output, in the order written.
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
  // The sleep lasts 20 seconds and the run must end within 5, so only the time limit can end it.
  sh.SetTimeOut(300);
  EXPECT_FALSE(sh.Execute("sh", {"-c", "echo started; sleep 20"}));
  EXPECT_TRUE(sh.TimedOut());
  EXPECT_EQ(sh.ErrorCode(), -1);
  // What the program printed before it was stopped is kept.
  EXPECT_EQ(sh.Result().Utf8(), "started\n");
  EXPECT_LT(Seconds(start), 5.0);

  // A background child keeping the output open does not hold up the result.
  sh.SetTimeOut(0);
  start = std::chrono::steady_clock::now();
  EXPECT_TRUE(sh.Execute("sh", {"-c", "sleep 4 & echo done"}));
  EXPECT_EQ(sh.Result().Utf8(), "done\n");
  // The sleeping child inherits the output pipe for 4 seconds. Reading until end of file would
  // take that long, so staying under 3 shows that the end of the shell itself is what counts.
  EXPECT_LT(Seconds(start), 3.0);
}

TEST(System, EnvironmentUserAndHost) {
  fw::System::SetEnvironmentVariable("ZOV_IO_TEST", "Wert ä");
  EXPECT_EQ(fw::System::EnvironmentVariable("ZOV_IO_TEST").Utf8(), "Wert ä");
  fw::System::SetEnvironmentVariable("ZOV_IO_TEST", "");
  // Setting an empty value removes the variable; it does not leave an empty one behind.
  EXPECT_EQ(std::getenv("ZOV_IO_TEST"), nullptr);

  const char* user = std::getenv("USER");
  // Copied at once, because the setenv below may invalidate the pointer getenv returned.
  std::string keep = user ? user : "";
  setenv("USER", "anna", 1);
  EXPECT_EQ(fw::System::UserName().Utf8(), "anna");
  unsetenv("USER");
  EXPECT_FALSE(fw::System::UserName().IsEmpty());  // from the passwd entry
  // If USER was not set at the start, the unsetenv above has already restored that state.
  if (user) setenv("USER", keep.c_str(), 1);

  std::string host;
  std::getline(std::ifstream("/proc/sys/kernel/hostname"), host);
  EXPECT_EQ(fw::System::ComputerName().Utf8(), host);
}

TEST(System, UrlOpenerAndBeepAreInjectable) {
  std::vector<std::string> opened;
  // The opener's return value becomes the result of ShowURL. It holds a reference to the local
  // list, so it must be taken out again before the test returns.
  fw::SetUrlOpener([&](const String& url) {
    opened.push_back(url.Utf8());
    return url.Utf8() != "mailto:nobody";
  });
  EXPECT_TRUE(fw::ShowURL("https://example.org/?q=a b"));
  EXPECT_FALSE(fw::ShowURL("mailto:nobody"));
  // A file is turned into a file URL with its space escaped as %20, while ShowURL passes its text
  // on unchanged, space included.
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
  // Two, not three: the last beep came after the counting handler was removed.
  EXPECT_EQ(beeps, 2);
}

// Whether the desktop can show a PDF is found out from the opener on the
// PATH and the desktop entries and associations of the XDG folders, each
// case in a tree of its own.
TEST(System, DesktopHandlerForAType) {
  using fw::DesktopHandler;
  const fs::path root = fs::path(std::getenv("HOME")) / "xdg";
  const char* vars[] = {"PATH", "XDG_DATA_HOME", "XDG_DATA_DIRS", "XDG_CONFIG_HOME", "XDG_CONFIG_DIRS",
                        "XDG_CURRENT_DESKTOP"};
  // An empty optional stands for a variable that was not set, which is restored differently from
  // one set to an empty string.
  std::vector<std::pair<std::string, std::optional<std::string>>> kept;
  for (const char* v : vars) {
    const char* value = std::getenv(v);
    kept.emplace_back(v, value ? std::optional<std::string>(value) : std::nullopt);
  }
  auto write = [&](const std::string& relative, const std::string& text, bool executable = false) {
    const fs::path p = root / relative;
    fs::create_directories(p.parent_path());
    std::ofstream(p) << text;
    if (executable) fs::permissions(p, fs::perms::owner_all);
  };
  // This entry names no type, so it counts for PDF only through an association list. Text appended
  // to it falls into the [Desktop Entry] group unless it opens a group of its own.
  const std::string viewer = "[Desktop Entry]\nType=Application\nName=Viewer\nExec=viewer %U\n";
  const std::string pdf = viewer + "MimeType=image/png;application/pdf;\n";
  struct Case {
    const char* what;
    // The first folder of each path picks the variable that leads to it: data and sys for the
    // user's and the system's data, config and etc for their configuration.
    std::vector<std::pair<std::string, std::string>> files;  // besides bin/viewer
    bool opener;
    DesktopHandler want;
  };
  const Case cases[] = {
      {"no xdg-open", {{"sys/applications/viewer.desktop", pdf}}, false, DesktopHandler::NoOpener},
      {"no entry at all", {}, true, DesktopHandler::NoApplication},
      {"an entry of the system's for PDF", {{"sys/applications/viewer.desktop", pdf}}, true, DesktopHandler::Found},
      {"an entry of the user's for PDF", {{"data/applications/viewer.desktop", pdf}}, true, DesktopHandler::Found},
      {"an entry for pictures only",
       {{"sys/applications/viewer.desktop", viewer + "MimeType=image/png;\n"}}, true, DesktopHandler::NoApplication},
      {"a hidden entry", {{"sys/applications/viewer.desktop", pdf + "Hidden=true\n"}}, true,
       DesktopHandler::NoApplication},
      {"the user's entry hides the system's",
       {{"sys/applications/viewer.desktop", pdf}, {"data/applications/viewer.desktop", pdf + "Hidden=true\n"}},
       true, DesktopHandler::NoApplication},
      {"an entry whose program is gone",
       {{"sys/applications/gone.desktop", "[Desktop Entry]\nType=Application\nExec=gone %f\n"
                                          "MimeType=application/pdf;\n"}},
       true, DesktopHandler::NoApplication},
      {"an entry whose TryExec is gone", {{"sys/applications/viewer.desktop", pdf + "TryExec=gone\n"}}, true,
       DesktopHandler::NoApplication},
      {"an entry in another group only",
       {{"sys/applications/viewer.desktop", viewer + "[Desktop Action x]\nMimeType=application/pdf;\n"}}, true,
       DesktopHandler::NoApplication},
      {"a default of the user's",
       {{"sys/applications/viewer.desktop", viewer},
        {"config/mimeapps.list", "[Default Applications]\napplication/pdf=viewer.desktop;\n"}},
       true, DesktopHandler::Found},
      {"an added association of the system's",
       {{"sys/applications/viewer.desktop", viewer},
        {"sys/applications/mimeapps.list", "[Added Associations]\napplication/pdf=viewer.desktop\n"}},
       true, DesktopHandler::Found},
      {"a default of this desktop's",
       {{"sys/applications/viewer.desktop", viewer},
        {"etc/x-test-mimeapps.list", "[Default Applications]\napplication/pdf=viewer.desktop;\n"}},
       true, DesktopHandler::Found},
      {"a default naming no installed entry",
       {{"sys/applications/viewer.desktop", viewer},
        {"config/mimeapps.list", "[Default Applications]\napplication/pdf=evince.desktop;\n"}},
       true, DesktopHandler::NoApplication},
      {"a removed association",
       {{"sys/applications/viewer.desktop", pdf},
        {"config/mimeapps.list", "[Removed Associations]\napplication/pdf=viewer.desktop;\n"}},
       true, DesktopHandler::NoApplication},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Without this, an entry or list from the case before could decide the next one.
    fs::remove_all(root);
    write("bin/viewer", "#!/bin/sh\n", true);
    if (c.opener) write("bin/xdg-open", "#!/bin/sh\n", true);
    for (const auto& [file, text] : c.files) write(file, text);
    // With only this folder on the PATH, an xdg-open or viewer installed on the machine cannot
    // influence the result.
    setenv("PATH", (root / "bin").c_str(), 1);
    setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
    // The relative folder comes first, so the cases found under sys also show that it does not end
    // the search.
    setenv("XDG_DATA_DIRS", ("relative:" + (root / "sys").string()).c_str(), 1);
    setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
    setenv("XDG_CONFIG_DIRS", (root / "etc").c_str(), 1);
    // The list for this desktop is named in lower case, x-test-mimeapps.list, though the variable
    // says X-Test.
    setenv("XDG_CURRENT_DESKTOP", "X-Test", 1);
    EXPECT_EQ(fw::FindDesktopHandler("application/pdf"), c.want);
  }
  // A replaced opener stands for the desktop.
  fw::SetUrlOpener([](const String&) { return true; });
  // With the tree gone, and PATH still pointing into it, nothing but the replaced opener can give
  // Found.
  fs::remove_all(root);
  EXPECT_EQ(fw::FindDesktopHandler("application/pdf"), DesktopHandler::Found);
  fw::SetUrlOpener(nullptr);
  for (const auto& [name, value] : kept) {
    if (value) setenv(name.c_str(), value->c_str(), 1);
    else unsetenv(name.c_str());
  }
}

}  // namespace
