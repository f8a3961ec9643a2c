// Path placeholders and the creation of a path's folders.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "common/EnvironmentUtilities.h"
#include "common/FileDialogs.h"
#include "common/PathPlaceholders.h"
#include "fw/SpecialFolder.h"
#include "fw/System.h"
#include "fw/Text.h"

namespace {

namespace fs = std::filesystem;

// Checks the path placeholder and folder helpers against throwaway trees under /tmp, comparing the
// resulting paths, modes and file contents. The helpers are steered through the environment: one
// fixture redirects TMPDIR and the user name, the other HOME, XDG_CONFIG_HOME and the bundle's
// place, and TearDown puts back what was saved before it removes the tree. The environment belongs
// to the whole process, so the tests must run one after another. The cached main folder also
// outlives a test, which is why the last test clears it at both ends.
class Paths : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/zovpathsXXXXXX";
    // mkdtemp writes the final name over the X characters, so tmpl has to be a writable array and
    // root_ may only be taken from it afterwards.
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    root_ = tmpl;
    const char* tmp = std::getenv("TMPDIR");
    savedTmp_ = tmp ? tmp : "";
    fw::System::SetEnvironmentVariable("TMPDIR", root_.string());
    // With USERNAME empty, USER decides the name. PlaceholdersExpand relies on this to see "anna",
    // and then the fallback "Benutzer" once USER is empty too.
    fw::System::SetEnvironmentVariable("USERNAME", "");
    fw::System::SetEnvironmentVariable("USER", "anna");
    temp_ = NormalizePathTextForTest(FolderItemPathText(fw::New<fw::FolderItem>(root_.string())));
  }
  void TearDown() override {
    fw::System::SetEnvironmentVariable("TMPDIR", savedTmp_);  // "" unsets it
    fs::remove_all(root_);
  }
  // Drops one closing colon so that the tests can append ":x" themselves. Texts of up to three
  // characters stay whole: "abc:" becomes "abc", while "ab:" is kept.
  static std::string NormalizePathTextForTest(const fw::String& t) {
    std::string s = t.Utf8();
    if (s.size() > 3 && s.back() == ':') s.pop_back();
    return s;
  }
  fs::path root_;
  std::string temp_;
  std::string savedTmp_;
};

TEST_F(Paths, PlaceholdersExpand) {
  EXPECT_EQ(ExpandPathPlaceholders("a:b").Utf8(), "a:b");
  EXPECT_EQ(ExpandPathPlaceholders("%TEMP%:x").Utf8(), temp_ + ":x");
  EXPECT_EQ(ExpandPathPlaceholders("%temp%:%temp%").Utf8(), temp_ + ":" + temp_);
  // An unknown placeholder stays as written and must not stop the search, so the known one behind
  // it still expands.
  EXPECT_EQ(ExpandPathPlaceholders("%foo%:%temp%").Utf8(), "%foo%:" + temp_);
  EXPECT_EQ(ExpandPathPlaceholders("%user%").Utf8(), "anna");
  fw::System::SetEnvironmentVariable("USER", "");
  EXPECT_EQ(ExpandPathPlaceholders("%username%").Utf8(), "Benutzer");
  std::string many;
  // One call replaces at most 25 placeholders. Of the 26 here the last survives as text, which
  // also shows that the expansion ends.
  for (int i = 0; i < 26; ++i) many += "%user%";
  std::string want;
  for (int i = 0; i < 25; ++i) want += "Benutzer";
  EXPECT_EQ(ExpandPathPlaceholders(many).Utf8(), want + "%user%");
}

TEST_F(Paths, NamesCannotLeaveTheirFolder) {
  fw::System::SetEnvironmentVariable("USERNAME", "../../etc/x");
  fw::String t = ExpandPath("%temp%:%user%:a.ini");
  EXPECT_EQ(fw::InStr(t, ".."), 0) << t.Utf8();
  fw::Ref<fw::FolderItem> item = fw::GetFolderItem(t);
  ASSERT_TRUE(item);
  // Two steps up from a.ini reach root_ only if the whole user name became a single folder. Had
  // its slashes counted as separators, the path would have more levels or leave the tree.
  EXPECT_EQ(item->Parent()->Parent()->PosixPath(), root_.string());
  fw::System::SetEnvironmentVariable("USERNAME", "");
}

TEST_F(Paths, CreatePathFoldersMakesPrivateFolders) {
  // The closing colon adds no further level: the result is the folder b, with a made on the way.
  fw::Ref<fw::FolderItem> made = CreatePathFolders("%temp%:a:b:");
  ASSERT_TRUE(made);
  EXPECT_TRUE(made->Directory());
  EXPECT_EQ(made->PosixPath(), (root_ / "a/b").string());
  EXPECT_EQ(made->Permissions() & 0777, 0700);
  // Existing folders are returned as they are.
  chmod((root_ / "a").c_str(), 0750);
  // A slash after the placeholder separates just as the colon does, so this names the folder a
  // made above.
  fw::Ref<fw::FolderItem> again = CreatePathFolders("%temp%/a");
  ASSERT_TRUE(again);
  EXPECT_EQ(again->Permissions() & 0777, 0750);
  SetFolderPermissions(again);
  EXPECT_EQ(again->Permissions() & 0777, 0750);  // never loosened
  // A null folder must be accepted; the check is simply that the call returns.
  SetFolderPermissions(nullptr);
}


// A user or computer name is one harmless path component: it neither climbs
// out of its folder, nor splits into folders, nor becomes a placeholder.
TEST_F(Paths, NameValuesStayOneComponent) {
  // The entries with percent signs make sure that an inserted name is not expanded in turn:
  // "%temp%" as a user name must not turn into the temporary folder. The dots, slashes and the
  // colon would otherwise act as path syntax.
  const char* names[] = {"../../etc/x", "..", ".", "...", "a/b", "a\\b", "x:y", "%temp%", "%desktop%", "a%"};
  for (const char* name : names) {
    SCOPED_TRACE(name);
    fw::System::SetEnvironmentVariable("USERNAME", name);
    fw::String t = ExpandPath("%temp%:%user%:a.ini");
    EXPECT_EQ(fw::InStr(t, "%"), 0) << t.Utf8();
    fw::Ref<fw::FolderItem> item = fw::GetFolderItem(t);
    ASSERT_TRUE(item) << t.Utf8();
    EXPECT_EQ(item->Name().Utf8(), "a.ini");
    EXPECT_EQ(item->Parent()->Parent()->PosixPath(), root_.string());
  }
  fw::System::SetEnvironmentVariable("USERNAME", "");
  // Steps up written in the text itself name no item at all.
  EXPECT_FALSE(fw::GetFolderItem(ExpandPath("%temp%:..:..:etc:passwd")));
  EXPECT_FALSE(fw::GetFolderItem(ExpandPath("%temp%/../etc/passwd")));
}

// The settings folder and the application bundle, each test in a private
// HOME with the bundle at $ZOV_SHARE_DIR.
class SettingsFolders : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/zovsettingsXXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    root_ = tmpl;
    chmod(root_.c_str(), 0755);  // another user must reach inside (writability test)
    // The old values are read before anything is overwritten, because TearDown can restore only
    // what is listed here. A test that changes a further variable should add its name.
    for (const char* name : {"HOME", "XDG_CONFIG_HOME", "ZOV_SHARE_DIR", "XDG_CONFIG_DIRS"})
      saved_.emplace_back(name, fw::System::EnvironmentVariable(name).Utf8());
    Mk("home/.config");
    chmod((root_ / "home").c_str(), 0755);
    Setenv("HOME", Path("home"));
    Setenv("XDG_CONFIG_HOME", Path("home/.config"));
    SetBundle("Programs/zov");
    // Docs() builds the application's folder under Documents from this title. An empty title would
    // make it the Documents folder itself, and the tests would check the wrong place.
    title_ = ApplicationTitle().Utf8();
    ASSERT_FALSE(title_.empty());
  }
  void TearDown() override {
    for (const auto& [name, value] : saved_) Setenv(name, value);
    fs::remove_all(root_);
  }
  static void Setenv(const std::string& name, const std::string& value) {
    fw::System::SetEnvironmentVariable(name, value);
  }
  std::string Path(const std::string& rel) const { return (root_ / rel).string(); }
  void Mk(const std::string& rel) const { fs::create_directories(root_ / rel); }
  // An output stream does not create folders, so the parents are made first. An existing file is
  // replaced.
  void Write(const std::string& rel, const std::string& content) const {
    fs::create_directories((root_ / rel).parent_path());
    std::ofstream(root_ / rel) << content;
  }
  // A missing file reads as empty text, so comparing with non-empty content also proves that the
  // file is there.
  std::string Read(const std::string& rel) const {
    std::ifstream in(root_ / rel);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  bool Has(const std::string& rel) const { return fs::exists(root_ / rel); }
  // A missing path gives -1, which equals no mode, so a mode check fails cleanly instead of
  // reading an unset structure. The mask keeps the special bits as well as the nine permission
  // bits.
  int Mode(const std::string& rel) const {
    struct stat st {};
    return ::stat(Path(rel).c_str(), &st) == 0 ? static_cast<int>(st.st_mode & 07777) : -1;
  }
  // The bundle's folder is created, the bundle itself need not exist.
  void SetBundle(const std::string& rel) const {
    Mk(fs::path(rel).parent_path().string());
    Setenv("ZOV_SHARE_DIR", Path(rel));
  }
  std::string Docs() const { return "home/Documents/" + title_; }
  // Turns a null item into the text "nil", so that a failed lookup shows up as a readable
  // difference and is never dereferenced.
  std::string PathOf(const fw::Ref<fw::FolderItem>& item) const { return item ? item->PosixPath() : "nil"; }

  fs::path root_;
  std::string title_;
  std::vector<std::pair<std::string, std::string>> saved_;
};

// The product is looked for beside the version folder, or one level higher when that folder lies
// in "Anwendung". In the third row the product sits inside "Anwendung" and is therefore not taken.
// The version folder's name matches in any case, the product must be a folder, and without a match
// the bundle itself is the answer.
TEST_F(SettingsFolders, MainAppBundleFindsTheSchoolProduct) {
  struct Case {
    const char* bundle;
    const char* product;  // made beside, nullptr for none
    bool productIsFolder;
    const char* want;
  };
  const Case cases[] = {
      {"Programs/zov", nullptr, true, "Programs/zov"},
      {"S/programmversion_b/zov", "S/Skolvia.app", true, "S/Skolvia.app"},
      {"S/Anwendung/programmversion_b/zov", "S/Skolvia.app", true, "S/Skolvia.app"},
      {"S/Anwendung/programmversion_b/zov", "S/Anwendung/Skolvia.app", true, "S/Anwendung/programmversion_b/zov"},
      {"S/PROGRAMMVERSION_MAC/zov", "S/Skolvia Mivo.app", true, "S/Skolvia Mivo.app"},
      {"S/programmversion_a/zov", "S/Skolvia_Mivo.app", true, "S/Skolvia_Mivo.app"},
      {"S/programmversion_c/zov", "S/Skolvia.app", false, "S/programmversion_c/zov"},
      {"S/programmversion_x/zov", "S/Skolvia.app", true, "S/programmversion_x/zov"},
      {"S/programmversion_b/zov", nullptr, true, "S/programmversion_b/zov"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bundle);
    // Each row gets a folder of its own, since a product left by an earlier row would be found by
    // a later one with the same paths.
    std::string base = "case" + std::to_string(++n) + "/";
    SetBundle(base + c.bundle);
    if (c.product && c.productIsFolder) Mk(base + c.product);
    if (c.product && !c.productIsFolder) Write(base + c.product, "x");
    EXPECT_EQ(PathOf(MainAppBundle()), Path(base + c.want));
  }
  // "%program%" names the folder holding the product, "%exe%" the program's own.
  SetBundle("case2/S/programmversion_b/zov");
  EXPECT_EQ(PathOf(fw::GetFolderItem(ExpandPath("%PROGRAM%:a.ini"))), Path("case2/S/a.ini"));
  EXPECT_EQ(PathOf(fw::GetFolderItem(ExpandPath("%anwendung%:a.ini"))), Path("case2/S/a.ini"));
  EXPECT_EQ(PathOf(fw::GetFolderItem(ExpandPath("%exe%:a.ini"))), Path("case2/S/programmversion_b/a.ini"));
}

TEST_F(SettingsFolders, LookupAsksTheCandidatesInOrderWithoutCreating) {
  // No Documents: the application's folder is the first existing candidate.
  EXPECT_EQ(PathOf(SettingsFolder("", false)), Path("Programs"));
  EXPECT_EQ(PathOf(fw::GetFolderItem(ExpandPath("%ini%:a.ini"))), Path("Programs/a.ini"));
  // With a name only a folder holding it counts, and nothing is made.
  EXPECT_EQ(PathOf(SettingsFolder("zov.ini", false)), "nil");
  EXPECT_FALSE(Has("home/.config/zov"));
  Write("Programs/Anwendung/zov.ini", "a");
  EXPECT_EQ(PathOf(SettingsFolder("zov.ini", false)), Path("Programs/Anwendung"));
  // The copy beside the application has to go, so that only the preferences folder can answer the
  // next lookup.
  fs::remove(root_ / "Programs/Anwendung/zov.ini");
  Write("home/.config/zov/zov.ini", "a");
  // 0500 takes the owner's write access away. The lookup must find the item all the same and add
  // the missing bit, giving 0700.
  chmod(Path("home/.config/zov").c_str(), 0500);
  EXPECT_EQ(PathOf(SettingsFolder("zov.ini", false)), Path("home/.config/zov"));
  EXPECT_EQ(Mode("home/.config/zov"), 0700);  // owner access made sure
  chmod(Path("home/.config/zov").c_str(), 0750);
  EXPECT_EQ(PathOf(SettingsFolder("zov.ini", false)), Path("home/.config/zov"));
  EXPECT_EQ(Mode("home/.config/zov"), 0750);  // never loosened nor narrowed

  // Documents without the application's folder: nothing is made there.
  Mk("home/Documents");
  // The preferences folder zov exists by now, yet the application's folder still answers: without
  // a name it comes earlier in the order.
  EXPECT_EQ(PathOf(SettingsFolder("", false)), Path("Programs"));
  EXPECT_FALSE(Has(Docs()));
  // An existing application folder under Documents gets "Einstellungen" made
  // by the lookup, and comes first whenever it yields a folder.
  Mk(Docs());
  EXPECT_EQ(PathOf(SettingsFolder("", false)), Path(Docs() + "/Einstellungen"));
  EXPECT_EQ(Mode(Docs() + "/Einstellungen"), 0700);
  // "Einstellungen" exists but does not hold zov.ini, so the lookup goes on to the next candidate.
  EXPECT_EQ(PathOf(SettingsFolder("zov.ini", false)), Path("home/.config/zov"));
  Write(Docs() + "/Einstellungen/zov.ini", "b");
  EXPECT_EQ(PathOf(SettingsFolder("zov.ini", false)), Path(Docs() + "/Einstellungen"));

  // No candidate holds the item: nil.
  SetBundle("Elsewhere/zov");
  EXPECT_EQ(PathOf(SettingsFolder("other.ini", true)), "nil");
}

TEST_F(SettingsFolders, ItemBesideTheApplicationOnTheDesktopMovesToDocuments) {
  SetBundle("home/Desktop/zov");
  Write("home/Desktop/zov.ini", "a");
  // Nowhere to move it: it is used where it is rather than passed over.
  EXPECT_EQ(PathOf(SettingsFolder("zov.ini", false)), Path("home/Desktop"));
  EXPECT_EQ(Read("home/Desktop/zov.ini"), "a");

  Mk(Docs());
  EXPECT_EQ(PathOf(SettingsFolder("zov.ini", false)), Path(Docs() + "/Einstellungen"));
  EXPECT_FALSE(Has("home/Desktop/zov.ini"));
  EXPECT_EQ(Read(Docs() + "/Einstellungen/zov.ini"), "a");

  // A second copy on the Desktop never replaces the moved one.
  Write("home/Desktop/zov.ini", "b");
  // Asks the application's folder directly, because the full lookup would be answered by Documents
  // first and never reach the second copy.
  EXPECT_EQ(PathOf(AppFolderCandidate(false, "zov.ini", false)), Path("home/Desktop"));
  EXPECT_EQ(Read(Docs() + "/Einstellungen/zov.ini"), "a");
  EXPECT_EQ(Read("home/Desktop/zov.ini"), "b");
  // Without a name the Desktop is an ordinary candidate and nothing moves.
  fs::remove(root_ / (Docs() + "/Einstellungen/zov.ini"));
  // The copy in Documents was just removed, so a move would be possible here. That it still does
  // not happen comes from the missing name alone.
  EXPECT_EQ(PathOf(AppFolderCandidate(false, "", false)), Path("home/Desktop"));
  EXPECT_TRUE(Has("home/Desktop/zov.ini"));
}

// For new settings the preferences folder comes before Documents, the reverse of the lookup above:
// the third row has both and gets home/.config/zov. Documents serve only when the preferences
// folder cannot be made.
TEST_F(SettingsFolders, CandidatesForNewSettingsAvoidDesktopAndApplications) {
  enum AppAt { kPrograms, kDesktop, kApplications, kApplicationsShare };
  enum Config { kMissing, kFile, kExisting };
  struct Case {
    const char* name;
    AppAt app;
    Config config;
    bool documents;
    const char* want;  // relative to the test root, "" for nil
  };
  const Case cases[] = {
      {"own folder", kPrograms, kExisting, false, "Programs"},
      {"own folder, no preferences", kPrograms, kMissing, false, "Programs"},
      {"desktop", kDesktop, kExisting, true, "home/.config/zov"},
      {"desktop, preferences folder made", kDesktop, kMissing, false, "home/.config/zov"},
      {"applications", kApplications, kExisting, false, "home/.config/zov"},
      {"applications share", kApplicationsShare, kExisting, false, "home/.config/zov"},
      {"desktop, preferences unusable", kDesktop, kFile, true, "DOCS/Einstellungen"},
      {"desktop, nothing usable", kDesktop, kFile, false, ""},
  };
  fw::Ref<fw::FolderItem> apps = fw::SpecialFolder::Applications();
  ASSERT_TRUE(apps);
  // The install prefix's "share" folder must exist to be a real candidate.
  fs::path share = fs::path(apps->PosixPath()) / "share";
  // create_directory returns true only when it made the folder, so the end of the test removes the
  // share folder only if this run created it.
  bool madeShare = fs::create_directory(share);
  int n = 0;
  for (const Case& c : cases) {
    for (bool preferApp : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (preferApp ? ", app folder first" : ""));
      // Every run gets a fresh home, because a call may create folders that would change the
      // outcome of the next. The eight rows with two orders each use h1 to h16.
      std::string home = "h" + std::to_string(++n);
      Mk(home);
      Setenv("HOME", Path(home));
      Setenv("XDG_CONFIG_HOME", Path(home + "/.config"));
      if (c.config == kExisting) Mk(home + "/.config");
      // A plain file where the preferences folder should be keeps anything from being created
      // below it.
      if (c.config == kFile) Write(home + "/.config", "not a folder");
      if (c.documents) Mk(home + "/Documents/" + title_);
      Mk(home + "/Desktop");
      switch (c.app) {
        case kPrograms: SetBundle("Programs/zov"); break;
        case kDesktop: SetBundle(home + "/Desktop/zov"); break;
        // Set directly, since SetBundle works only below root_ and would create folders. No bundle
        // is made at this place.
        case kApplications: Setenv("ZOV_SHARE_DIR", apps->PosixPath() + "/zov-test-bundle"); break;
        case kApplicationsShare: Setenv("ZOV_SHARE_DIR", apps->PosixPath() + "/share/zov"); break;
      }
      std::string want = c.want;
      // substr(4) keeps the slash: in run h5 "home/.config/zov" becomes "h5/.config/zov". "DOCS/"
      // is four letters and a slash too, so the next line cuts the same way.
      if (want.rfind("home/", 0) == 0) want = home + want.substr(4);
      if (want.rfind("DOCS/", 0) == 0) want = home + "/Documents/" + title_ + want.substr(4);
      fw::Ref<fw::FolderItem> got = SettingsFolderCandidates(true, "", preferApp);
      EXPECT_EQ(PathOf(got), want.empty() ? "nil" : Path(want));
      // "Programs" was made by the fixture with ordinary permissions; the other results were made
      // by the call and must be private.
      if (got && want != "Programs") {
        EXPECT_EQ(Mode(want), 0700);
      }
      if (c.app == kPrograms) {
        EXPECT_FALSE(Has(home + "/.config/zov"));  // the own folder wins, nothing else is made
      }
    }
  }
  if (madeShare) fs::remove(share);
}

TEST_F(SettingsFolders, CheckCandidateFolderAndItem) {
  Mk("dir/sub");
  Write("dir/zov.ini", "a");
  Write("file", "a");
  auto item = [&](const char* rel) -> fw::Ref<fw::FolderItem> {
    return rel ? fw::New<fw::FolderItem>(Path(rel)) : nullptr;
  };
  for (bool writable : {false, true}) {
    EXPECT_FALSE(CheckCandidateFolder(nullptr, writable));
    EXPECT_FALSE(CheckCandidateFolder(item("missing"), writable));
    EXPECT_FALSE(CheckCandidateFolder(item("file"), writable));
    EXPECT_EQ(PathOf(CheckCandidateFolder(item("dir"), writable)), Path("dir"));
  }
  struct Case {
    const char* folder;
    const char* name;
    bool create;
    bool kept;
  };
  const Case cases[] = {
      {"dir", "zov.ini", false, true}, {"dir", "sub", false, true},
      {"dir", "new.ini", false, false}, {"dir", "new.ini", true, true}, {"dir", "", true, false},
      {"dir", "../file", false, false}, {"file", "x", true, false},     {"missing", "x", true, false},
      {nullptr, "x", true, false},
  };
  // An item is kept when the folder exists, the name is a single non-empty component, and the item
  // is either present or may be created. "../file" is refused although root_/file exists.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.folder ? c.folder : "nil") + " / " + c.name + (c.create ? " create" : ""));
    EXPECT_EQ(static_cast<bool>(CheckCandidateItem(item(c.folder), c.name, c.create)), c.kept);
  }
  EXPECT_FALSE(Has("dir/new.ini"));  // never made here
}

// Run as an unprivileged user: folders without write access are dropped,
// except the Desktop.
TEST_F(SettingsFolders, WritabilityIsAskedExceptForTheDesktop) {
  Mk("ro");
  Mk("rw");
  Mk("home/Desktop");
  chmod(Path("ro").c_str(), 0555);
  chmod(Path("home/Desktop").c_str(), 0555);
  chmod(Path("rw").c_str(), 0777);
  // The rights are given up in a child process, as they could not be regained and the parent still
  // has to remove the tree.
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    // The group goes first, because after setuid the process may no longer change it. Root has to
    // be left at all since permission bits do not stop it from writing. Exit code 100 lies above
    // 63, the sum of all the check bits, so it cannot be mistaken for them.
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(100);
    // Failed expectations in the child would not reach the parent's results, so each check sets a
    // bit in the exit code: 20 means that the checks for 4 and 16 failed.
    int fails = 0;
    auto at = [&](const char* rel) { return fw::New<fw::FolderItem>(Path(rel)); };
    if (CheckCandidateFolder(at("ro"), true)) fails |= 1;
    if (!CheckCandidateFolder(at("ro"), false)) fails |= 2;
    if (!CheckCandidateFolder(at("home/Desktop"), true)) fails |= 4;
    if (!CheckCandidateFolder(at("rw"), true)) fails |= 8;
    // The application's folder is read-only: a writable lookup passes it over.
    SetBundle("ro/zov");
    if (SettingsFolder("", true)) fails |= 16;
    if (!SettingsFolder("", false)) fails |= 32;
    // _exit leaves without running TearDown or destructors; otherwise the child could remove the
    // tree and carry on with the remaining tests.
    _exit(fails);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "failed checks (bits)";
}

TEST_F(SettingsFolders, MainIsFixedForTheRun) {
  // An earlier test in the same process may have filled the cache with a folder that no longer
  // exists.
  SetMainFolderCache(nullptr);
  EXPECT_EQ(ExpandPathPlaceholders("%main%:x").Utf8(), "%main%:x");  // no Documents yet
  Mk("home/Documents");
  std::string first = PathOf(fw::GetFolderItem(ExpandPath("%Main%:x")));
  EXPECT_EQ(first, Path(Docs() + "/x"));
  EXPECT_FALSE(Has(Docs()));  // named, not made
  Mk("other/Documents");
  Setenv("HOME", Path("other"));
  // The new HOME has a Documents folder of its own, so an uncached answer would differ from the
  // first one.
  EXPECT_EQ(PathOf(fw::GetFolderItem(ExpandPath("%main%:x"))), first);
  SetMainFolderCache(nullptr);
}

}  // namespace
