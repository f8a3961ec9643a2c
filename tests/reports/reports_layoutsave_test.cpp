// A layout save changes the layout file and its pictures together or not at
// all: a save that fails part way keeps the old file and the old pictures'
// bytes; a replaced picture goes in under a new name and the old one goes
// only once the new file is in place; a save killed at any moment (a loop of
// SIGKILLs against a program of its own that saves without end) leaves the
// old layout with its old pictures or the new one with its new; one
// temporary file per save, and what a killed save left goes with the next
// save. Only pictures are copied: another file an image names is not read
// past its first bytes and stays where it is.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "fw/testing.h"
#include "reports/LayoutWriter.h"
#include "reports/ReportObjects.h"
#include "support/PngFixture.h"
#include "support/TempFolderTest.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

// The "key=value" of a layout file's section, "" when missing.
std::string KeyOf(const std::string& bytes, const std::string& section, const std::string& key) {
  const std::size_t at = bytes.find("[" + section + "]\r\n");
  if (at == std::string::npos) return "";
  const std::size_t end = bytes.find("\r\n[", at + 1);
  const std::string body = bytes.substr(at, end == std::string::npos ? std::string::npos : end - at);
  const std::size_t k = body.find("\r\n" + key + "=");
  if (k == std::string::npos) return "";
  const std::size_t from = k + key.size() + 3;
  return body.substr(from, body.find("\r\n", from) - from);
}

std::vector<std::string> Listing(const fs::path& dir) {
  std::vector<std::string> out;
  std::error_code ec;
  for (auto& e : fs::directory_iterator(dir, ec)) out.push_back(e.path().filename().string());
  std::sort(out.begin(), out.end());
  return out;
}

std::vector<std::string> Hidden(const fs::path& dir) {
  std::vector<std::string> out;
  for (const std::string& n : Listing(dir))
    if (n[0] == '.') out.push_back(n);
  return out;
}

class LayoutSave : public support::TempFolderTest {
 protected:
  void SetUp() override {
    support::TempFolderTest::SetUp();
    fw::testing::Enable();
  }
  // Two pictures per version: "logo.png" and "sig.png" in src/<version>,
  // each version's of their own colour.
  void MakeSources(const fs::path& at, const std::string& version, unsigned char shade) const {
    fs::create_directories(at / "src" / version);
    std::ofstream(at / "src" / version / "logo.png", std::ios::binary) << support::MakePng(40, 20, 72, shade, 10, 10);
    std::ofstream(at / "src" / version / "sig.png", std::ios::binary) << support::MakePng(30, 10, 72, 10, shade, 10);
  }
  // A layout named after its version with an image of each of the two
  // picture files.
  static fw::Ref<CQVRReport> Layout(const fs::path& at, const std::string& version,
                                    const std::string& second = "sig.png") {
    auto r = fw::New<CQVRReport>();
    r->Name = fw::String(version);
    r->Title = "R";
    r->Page_Add();
    for (const std::string& name : {std::string("logo.png"), second}) {
      auto img = fw::New<CQVRImage>();
      img->SetPictureFilePath(fw::String((at / "src" / version / name).string()));
      r->Page_Get(1)->AddElement(img);
    }
    return r;
  }
  static std::string Bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // The layout on disk is whole and its pictures are those of its version:
  // "" when so, else what is wrong.
  static std::string Consistent(const fs::path& at) {
    const std::string kdf = Bytes(at / "R.kdf");
    const std::string version = KeyOf(kdf, "report", "name");
    if (version != "A" && version != "B") return "no whole layout: " + kdf.substr(0, 60);
    const char* sources[] = {"logo.png", "sig.png"};
    for (int i = 1; i <= 2; ++i) {
      const std::string name = KeyOf(kdf, "pg1." + std::to_string(i), "filepath");
      if (name.empty()) return "layout " + version + " without picture " + std::to_string(i);
      if (Bytes(at / "R Bilder" / name) != Bytes(at / "src" / version / sources[i - 1]))
        return "layout " + version + " with another picture " + name;
    }
    return "";
  }
};

TEST_F(LayoutSave, ASaveWhoseSecondPictureCannotBeCopiedKeepsTheOldPictures) {
  MakeSources(root, "A", 200);
  MakeSources(root, "B", 90);
  fw::String error;
  ASSERT_TRUE(SaveReportAsText(At("R.kdf"), Layout(root, "A").get(), 0, true, &error)) << error.Utf8();
  const std::string oldKdf = Get("R.kdf");
  ASSERT_EQ(Listing(root / "R Bilder"), (std::vector<std::string>{"logo.png", "sig.png"}));
  // The second picture of the new layout is a link: it is not copied.
  fs::create_symlink(root / "src/B/sig.png", root / "src/B/linked.png");
  EXPECT_FALSE(SaveReportAsText(At("R.kdf"), Layout(root, "B", "linked.png").get(), 0, true, &error));
  EXPECT_NE(error.Utf8().find("linked.png"), std::string::npos) << error.Utf8();
  EXPECT_EQ(Get("R.kdf"), oldKdf);
  EXPECT_EQ(Get("R Bilder/logo.png"), Get("src/A/logo.png"));
  EXPECT_EQ(Get("R Bilder/sig.png"), Get("src/A/sig.png"));
  EXPECT_EQ(Listing(root / "R Bilder"), (std::vector<std::string>{"logo.png", "sig.png"}));
  EXPECT_EQ(Listing(root), (std::vector<std::string>{"R Bilder", "R.kdf", "src"}));
  EXPECT_EQ(Consistent(root), "");
}

// New pictures of the same names go in under new names; the old ones go
// once the new file names the new ones. Saved again, the same pictures are
// taken as they lie; the next change takes the names that became free.
TEST_F(LayoutSave, ReplacedPicturesTakeNewNamesAndTheOldOnesGoAfterTheFile) {
  MakeSources(root, "A", 200);
  MakeSources(root, "B", 90);
  fw::String error;
  ASSERT_TRUE(SaveReportAsText(At("R.kdf"), Layout(root, "A").get(), 0, true, &error)) << error.Utf8();
  EXPECT_EQ(KeyOf(Get("R.kdf"), "pg1.1", "filepath"), "logo.png");
  ASSERT_TRUE(SaveReportAsText(At("R.kdf"), Layout(root, "B").get(), 0, true, &error)) << error.Utf8();
  EXPECT_EQ(KeyOf(Get("R.kdf"), "pg1.1", "filepath"), "logo-2.png");
  EXPECT_EQ(KeyOf(Get("R.kdf"), "pg1.2", "filepath"), "sig-2.png");
  EXPECT_EQ(Listing(root / "R Bilder"), (std::vector<std::string>{"logo-2.png", "sig-2.png"}));
  EXPECT_EQ(Consistent(root), "");
  const std::string once = Get("R.kdf");
  ASSERT_TRUE(SaveReportAsText(At("R.kdf"), Layout(root, "B").get(), 0, true, &error)) << error.Utf8();
  EXPECT_EQ(KeyOf(Get("R.kdf"), "pg1.1", "filepath"), "logo-2.png");
  EXPECT_EQ(Listing(root / "R Bilder"), (std::vector<std::string>{"logo-2.png", "sig-2.png"}));
  ASSERT_TRUE(SaveReportAsText(At("R.kdf"), Layout(root, "A").get(), 0, true, &error)) << error.Utf8();
  EXPECT_EQ(Listing(root / "R Bilder"), (std::vector<std::string>{"logo.png", "sig.png"}));
  EXPECT_EQ(Consistent(root), "");
  // A file of the folder the layout never named stays.
  std::ofstream(root / "R Bilder" / "notes.txt") << "mine";
  ASSERT_TRUE(SaveReportAsText(At("R.kdf"), Layout(root, "B").get(), 0, true, &error)) << error.Utf8();
  EXPECT_EQ(Listing(root / "R Bilder"), (std::vector<std::string>{"logo-2.png", "notes.txt", "sig-2.png"}));
}

// An image may name any file (a layout from elsewhere names the user's key
// by its absolute path): only a picture is copied. The other file is not
// read past its first bytes, the save goes through, "filepath" has its name
// alone and the element keeps its path, a missing picture.
TEST_F(LayoutSave, OnlyAPictureIsCopiedIntoThePictureFolder) {
  MakeSources(root, "A", 200);
  fs::create_directories(root / "home/.ssh");
  const std::string key = "-----BEGIN OPENSSH PRIVATE KEY-----\nb3BlbnNzaC1rZXktdjEAAAAA\n";
  std::ofstream(root / "home/.ssh/id_rsa") << key;
  auto r = Layout(root, "A");
  auto img = fw::New<CQVRImage>();
  img->SetPictureFilePath(fw::String((root / "home/.ssh/id_rsa").string()));
  r->Page_Get(1)->AddElement(img);
  EXPECT_FALSE(img->IsRealPicture());
  fw::String error;
  ASSERT_TRUE(SaveReportAsText(At("R.kdf"), r.get(), 0, true, &error)) << error.Utf8();
  EXPECT_EQ(Listing(root / "R Bilder"), (std::vector<std::string>{"logo.png", "sig.png"}));
  EXPECT_EQ(KeyOf(Get("R.kdf"), "pg1.3", "filepath"), "id_rsa");
  EXPECT_EQ(Get("R.kdf").find("BEGIN"), std::string::npos);
  EXPECT_EQ(img->PictureFilePath().Utf8(), (root / "home/.ssh/id_rsa").string());
  EXPECT_EQ(Get("home/.ssh/id_rsa"), key);
}

// What killed saves of the layout left (their temporary files, also those of
// temporaries that earlier builds wrote through another temporary, and the
// pictures' temporary files) goes with the next save; a live writer's and
// other files' stay. A save writes one temporary file of the layout.
TEST_F(LayoutSave, TheNextSaveRemovesWhatKilledSavesLeft) {
  MakeSources(root, "A", 200);
  fw::String error;
  ASSERT_TRUE(SaveReportAsText(At("R.kdf"), Layout(root, "A").get(), 0, true, &error)) << error.Utf8();
  const pid_t gone = fork();
  if (gone == 0) _exit(0);
  ASSERT_GT(gone, 0);
  waitpid(gone, nullptr, 0);
  const std::string dead = std::to_string(gone), live = std::to_string(getpid());
  const std::vector<std::string> stale = {".R.kdf.tmp-" + dead + "-abc123",
                                          "..R.kdf.tmp-" + dead + "-abc123.tmp-" + dead + "-def456"};
  const std::vector<std::string> kept = {".R.kdf.tmp-" + live + "-abc123", ".S.kdf.tmp-" + dead + "-abc123"};
  for (const std::string& n : stale) std::ofstream(root / n) << "[report]\r\nname=half";
  for (const std::string& n : kept) std::ofstream(root / n) << "[report]\r\nname=other";
  // The live writer holds a lock on its temporary file while it writes.
  const int held = ::open((root / kept[0]).c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  std::ofstream(root / "R Bilder" / (".logo-2.png.tmp-" + dead + "-ghi789")) << "\x89PNG";
  ASSERT_TRUE(SaveReportAsText(At("R.kdf"), Layout(root, "A").get(), 0, true, &error)) << error.Utf8();
  ::close(held);
  EXPECT_EQ(Hidden(root), kept);
  EXPECT_EQ(Hidden(root / "R Bilder"), std::vector<std::string>{});
}

// The program of the loop below: saves the layouts B and A in turn into the
// folder it is given (which holds A), without end, after telling the test it
// began.
TEST_F(LayoutSave, DISABLED_SavesUntilKilled) {
  const char* folder = std::getenv("ZOV_KILL_FOLDER");
  const char* ready = std::getenv("ZOV_KILL_READY_FD");
  ASSERT_TRUE(folder && ready);
  const fs::path at = folder;
  auto a = Layout(at, "A"), b = Layout(at, "B");
  const int fd = std::atoi(ready);
  ASSERT_EQ(::write(fd, "r", 1), 1);
  ::close(fd);
  for (unsigned i = 0;; ++i) {
    fw::String error;
    ASSERT_TRUE(SaveReportAsText(fw::GetFolderItem(fw::String((at / "R.kdf").string())),
                                 (i % 2 ? a : b).get(), 0, true, &error))
        << error.Utf8();
  }
}

TEST_F(LayoutSave, ASaveKilledAtAnyMomentLeavesTheOldLayoutWithItsPicturesOrTheNewWithItsOwn) {
  MakeSources(root, "A", 200);
  MakeSources(root, "B", 90);
  fw::String error;
  ASSERT_TRUE(SaveReportAsText(At("R.kdf"), Layout(root, "A").get(), 0, true, &error)) << error.Utf8();
  const std::string self = fs::read_symlink("/proc/self/exe").string();
  const std::string tmp = (root / "homes").string();
  fs::create_directories(tmp);
  std::mt19937 random(20240611);
  std::uniform_int_distribution<int> delayUs(0, 40000);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(55);
  int kills = 0;
  std::set<std::string> versions;
  std::string leftBefore;  // the temporary file the last killed save left
  while (kills < 60 && std::chrono::steady_clock::now() < deadline) {
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    ::fcntl(ready[0], F_SETFD, FD_CLOEXEC);
    const std::string fdVar = "ZOV_KILL_READY_FD=" + std::to_string(ready[1]);
    const std::string folderVar = "ZOV_KILL_FOLDER=" + root.string();
    const std::string tmpVar = "ZOV_TEST_TMP=" + tmp;
    std::vector<std::string> env = {fdVar, folderVar, tmpVar, "QT_QPA_PLATFORM=offscreen"};
    for (char** e = environ; *e; ++e)
      if (std::string(*e).rfind("ZOV_", 0) != 0 && std::string(*e).rfind("QT_QPA_PLATFORM=", 0) != 0)
        env.emplace_back(*e);
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string a0 = self, a1 = "--gtest_also_run_disabled_tests",
                a2 = "--gtest_filter=LayoutSave.DISABLED_SavesUntilKilled";
    char* argv[] = {a0.data(), a1.data(), a2.data(), nullptr};
    pid_t child = 0;
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    const int spawned = posix_spawn(&child, self.c_str(), &quiet, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&quiet);
    ASSERT_EQ(spawned, 0);
    ::close(ready[1]);
    pollfd p{ready[0], POLLIN, 0};
    char byte = 0;
    const bool began = ::poll(&p, 1, 60000) == 1 && ::read(ready[0], &byte, 1) == 1;
    ::close(ready[0]);
    if (!began) {
      ::kill(child, SIGKILL);
      ::waitpid(child, nullptr, 0);
      FAIL() << "the saving program did not begin";
    }
    ::usleep(static_cast<useconds_t>(delayUs(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the saving program ended by itself: " << status;
    ++kills;
    SCOPED_TRACE("kill " + std::to_string(kills));
    ASSERT_EQ(Consistent(root), "");
    versions.insert(KeyOf(Get("R.kdf"), "report", "name"));
    // One temporary file at most: the killed save's, or the one left before
    // it when this save was killed before it cleared what earlier ones left
    // (its first step); never an older one.
    std::vector<std::string> left;
    for (const std::string& n : Hidden(root))
      if (n.find("R.kdf") != std::string::npos) left.push_back(n);
    EXPECT_LE(left.size(), 1u) << left.front();
    for (const std::string& n : left) {
      const bool own = n.rfind(".R.kdf.tmp-" + std::to_string(child) + "-", 0) == 0;
      EXPECT_TRUE(own || (!leftBefore.empty() && n == leftBefore)) << n << " (left before: " << leftBefore << ")";
    }
    leftBefore = left.empty() ? std::string() : left.front();
    EXPECT_LE(Hidden(root / "R Bilder").size(), 1u);
    EXPECT_LE(Listing(root / "R Bilder").size(), 5u);
    fs::remove_all(tmp);
    fs::create_directories(tmp);
  }
  EXPECT_GE(kills, 50);
  std::printf("%d saves killed\n", kills);
  EXPECT_EQ(versions, (std::set<std::string>{"A", "B"}));  // killed before and after the new file
  ASSERT_TRUE(SaveReportAsText(At("R.kdf"), Layout(root, "B").get(), 0, true, &error)) << error.Utf8();
  EXPECT_EQ(Consistent(root), "");
  EXPECT_EQ(Hidden(root), std::vector<std::string>{});
  EXPECT_EQ(Hidden(root / "R Bilder"), std::vector<std::string>{});
}

}  // namespace
