// The mail windows' private folder: under $XDG_RUNTIME_DIR or a mkdtemp
// folder, 0700; refused when a link or a folder open to others stands there;
// clearing removes links, never what they point to.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fw/Mime.h"
#include "mail/MailFolder.h"

namespace {

namespace fs = std::filesystem;

int Mode(const fs::path& p) {
  struct stat st {};
  ::lstat(p.c_str(), &st);
  return st.st_mode & 0777;
}

struct MailFolderTest : ::testing::Test {
  fs::path root = fs::temp_directory_path() / ("mailfolder" + std::to_string(::getpid()));
  std::string savedRun = std::getenv("XDG_RUNTIME_DIR") ? std::getenv("XDG_RUNTIME_DIR") : "";
  void SetUp() override {
    fs::remove_all(root);
    fs::create_directories(root / "run");
    fs::permissions(root / "run", fs::perms::owner_all);
    ::setenv("XDG_RUNTIME_DIR", (root / "run").c_str(), 1);
  }
  void TearDown() override {
    if (savedRun.empty())
      ::unsetenv("XDG_RUNTIME_DIR");
    else
      ::setenv("XDG_RUNTIME_DIR", savedRun.c_str(), 1);
    fs::remove_all(root);
  }
};

TEST_F(MailFolderTest, PrivateFolderUnderTheRuntimeFolderAndClearingSparesLinkTargets) {
  const auto folder = MailFolder("Zazoroz");
  ASSERT_TRUE(folder);
  const fs::path p = folder->NativePath().Utf8();
  EXPECT_EQ(p, root / "run" / "zov-mail" / "Zazoroz");
  EXPECT_EQ(Mode(p), 0700);
  EXPECT_EQ(Mode(p.parent_path()), 0700);
  EXPECT_EQ(MailFolder("../../Zazoroz")->NativePath().Utf8(), p.string());  // base name only
  EXPECT_FALSE(MailFolder(".."));

  fs::create_directories(root / "outside" / "dir");
  std::ofstream(root / "outside" / "keep.txt") << "keep";
  std::ofstream(root / "outside" / "dir" / "inner.txt") << "keep";
  std::ofstream(p / "logo.png") << "png";
  fs::create_directories(p / "sub" / "deeper");
  std::ofstream(p / "sub" / "deeper" / "x") << "x";
  fs::create_symlink(root / "outside" / "keep.txt", p / "link.txt");
  fs::create_directory_symlink(root / "outside" / "dir", p / "linkdir");
  EXPECT_TRUE(ClearMailFolder(folder));
  EXPECT_TRUE(fs::is_empty(p));
  EXPECT_TRUE(fs::exists(root / "outside" / "keep.txt"));
  EXPECT_TRUE(fs::exists(root / "outside" / "dir" / "inner.txt"));
}

TEST_F(MailFolderTest, LinksAndOpenFoldersAreRefusedAndAnOpenRuntimeFolderIsPassedOver) {
  fs::create_directories(root / "run" / "zov-mail");
  fs::permissions(root / "run" / "zov-mail", fs::perms::owner_all);
  fs::create_directories(root / "elsewhere");
  fs::create_directory_symlink(root / "elsewhere", root / "run" / "zov-mail" / "ZOV");
  EXPECT_FALSE(MailFolder("ZOV"));  // a planted link
  fs::create_directories(root / "run" / "zov-mail" / "open");
  fs::permissions(root / "run" / "zov-mail" / "open", fs::perms::all);
  EXPECT_FALSE(MailFolder("open"));
  EXPECT_FALSE(ClearMailFolder(fw::GetFolderItem((root / "run" / "zov-mail" / "ZOV").c_str())));

  fs::permissions(root / "run", fs::perms::all);  // not private: a mkdtemp folder instead
  const auto folder = MailFolder("ZOV");
  ASSERT_TRUE(folder);
  const fs::path p = folder->NativePath().Utf8();
  EXPECT_EQ(p.parent_path().filename().string().substr(0, 9), "zov-mail-");
  EXPECT_EQ(Mode(p), 0700);
  EXPECT_EQ(Mode(p.parent_path()), 0700);
  ::unsetenv("XDG_RUNTIME_DIR");
  ASSERT_TRUE(MailFolder("ZOV"));
  EXPECT_EQ(MailFolder("ZOV")->NativePath().Utf8(), p.string());  // the same one for the run
}

// At the program's end the run's folder in the temporary folder goes with
// everything in it: files, folders and empty folders within folders (an
// empty "ZOV" stayed once its PDF was gone); a link in it goes, what it
// points to stays.
TEST_F(MailFolderTest, TheRunsFolderInTheTemporaryFolderGoesWithWhatIsInIt) {
  RemoveRunsMailFolder();  // the one an earlier test of this run made
  fs::create_directories(root / "tmp");
  // The temporary folder the test program was given comes back afterwards.
  struct Restore {
    const bool had = std::getenv("TMPDIR") != nullptr;
    const std::string saved = had ? std::getenv("TMPDIR") : "";
    ~Restore() {
      if (had)
        ::setenv("TMPDIR", saved.c_str(), 1);
      else
        ::unsetenv("TMPDIR");
    }
  } restore;
  ::setenv("TMPDIR", (root / "tmp").c_str(), 1);
  ::unsetenv("XDG_RUNTIME_DIR");
  const auto zov = MailFolder("ZOV");
  const auto report = MailFolder("report");
  ASSERT_TRUE(zov && report);
  const fs::path base = fs::path(zov->NativePath().Utf8()).parent_path();
  ASSERT_EQ(base.parent_path(), root / "tmp");
  std::ofstream(fs::path(report->NativePath().Utf8()) / "Mail.pdf") << "%PDF";
  fs::create_directories(fs::path(zov->NativePath().Utf8()) / "inner" / "empty");
  fs::create_directories(root / "outside");
  std::ofstream(root / "outside" / "kept.txt") << "x";
  fs::create_directory_symlink(root / "outside", base / "link");
  RemoveRunsMailFolder();
  EXPECT_FALSE(fs::exists(base));
  EXPECT_TRUE(fs::is_empty(root / "tmp"));
  EXPECT_TRUE(fs::exists(root / "outside" / "kept.txt"));
  RemoveRunsMailFolder();  // nothing left to remove
  // A later use makes a folder anew.
  const auto again = MailFolder("ZOV");
  ASSERT_TRUE(again);
  EXPECT_NE(fs::path(again->NativePath().Utf8()).parent_path(), base);
  RemoveRunsMailFolder();
  EXPECT_TRUE(fs::is_empty(root / "tmp"));
}

TEST_F(MailFolderTest, AttachmentsOfEveryTransferEncodingAreSavedDecoded) {
  const auto folder = MailFolder("Zazoroz");
  ASSERT_TRUE(folder);
  struct Case {
    const char* encoding;
    std::string body;
    std::string content;
  };
  const std::vector<Case> cases = {
      {"base64", "JVBERi0xLjQK\r\nJSB0ZXN0\r\n", "%PDF-1.4\n% test"},
      {"quoted-printable", "Gr=C3=BC=C3=9Fe=\r\n und mehr", "Grüße und mehr"},
      {"7bit", "plain text\r\n", "plain text\r\n"},
      {"8bit", "Gr\xfc\xdf" "e\r\n", "Gr\xfc\xdf" "e\r\n"},
      {"", std::string("bin\0ary", 7), std::string("bin\0ary", 7)},
  };
  for (const auto& c : cases) {
    fw::MimePart part;
    part.TransferEncoding = c.encoding;
    part.Body = c.body;
    part.FileName = std::string("../x-") + c.encoding + ".dat";
    const auto saved = SaveMailAttachment(part, folder);
    ASSERT_TRUE(saved) << c.encoding;
    const fs::path p = saved->NativePath().Utf8();
    EXPECT_EQ(p.parent_path(), fs::path(folder->NativePath().Utf8())) << c.encoding;
    std::ifstream in(p, std::ios::binary);
    const std::string got((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(got, c.content) << c.encoding;
  }
  fw::MimePart unnamed;
  unnamed.FileName = "..";
  fw::String why;
  EXPECT_FALSE(SaveMailAttachment(unnamed, folder, &why));
  EXPECT_FALSE(why.IsEmpty());
  EXPECT_TRUE(LooksLikePDF("%PDF-1.7 ..."));
  EXPECT_FALSE(LooksLikePDF("<html>%PDF-"));
  EXPECT_FALSE(LooksLikePDF(""));
}

}  // namespace
