#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include "fw/BinaryStream.h"
#include "fw/FolderItem.h"
#include "fw/SafeFile.h"
#include "fw/TextOutputStream.h"
#include "support/BoundSocket.h"
#include "support/FifoWatch.h"
#include "support/FolderEntries.h"

namespace fs = std::filesystem;
using fw::String;

namespace {

class SafeFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = std::string(std::getenv("HOME")) + "/sf-XXXXXX";
    ASSERT_TRUE(mkdtemp(tmpl.data()));
    root = tmpl;
  }
  void TearDown() override { fs::remove_all(root); }
  std::string P(const std::string& rel) const { return (root / rel).string(); }
  std::string Get(const std::string& rel) const {
    std::ifstream in(root / rel, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  std::vector<std::string> Entries(const fs::path& dir) const { return support::FolderEntries(dir); }
  fs::path root;
};

// Makes writes beyond `bytes` fail with EFBIG (works as root, unlike modes).
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    old_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit lim = saved_;
    lim.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &lim);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, old_);
  }

 private:
  rlimit saved_{};
  void (*old_)(int) = nullptr;
};

TEST_F(SafeFileTest, ReplacesContentWithAPrivateFile) {
  String error = "stale";
  ASSERT_TRUE(fw::WriteFileAtomically(String(P("a.txt")), "first", &error));
  EXPECT_EQ(error.Utf8(), "");
  ASSERT_TRUE(fw::WriteFileAtomically(fw::FolderItem(P("a.txt")), std::string("x\0y", 3), &error));
  EXPECT_EQ(Get("a.txt"), std::string("x\0y", 3));
  EXPECT_EQ(fs::status(P("a.txt")).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(Entries(root), std::vector<std::string>{"a.txt"});

  // Written through a symlink: the link stays, its target changes.
  fs::create_symlink("a.txt", root / "link");
  ASSERT_TRUE(fw::WriteFileAtomically(String(P("link")), "via link", &error));
  EXPECT_TRUE(fs::is_symlink(root / "link"));
  EXPECT_EQ(Get("a.txt"), "via link");
}

TEST_F(SafeFileTest, FailureLeavesTheOldStateAndNoTemporaryFile) {
  fs::create_directories(root / "folder/inner");
  std::ofstream(root / "folder/inner/keep") << "k";
  std::ofstream(root / "notafolder") << "file in the way";
  struct Row {
    const char* name;
    std::string target;
    std::string messagePart;
  } rows[] = {
      {"folder replaced by a file", P("notafolder/x.txt"), "Im Ordner " + P("notafolder") + " kann keine temporäre Datei angelegt werden: "},
      {"missing folder", P("gone/x.txt"), "Im Ordner " + P("gone") + " kann keine temporäre Datei angelegt werden: "},
      {"target is a folder", P("folder"), P("folder") + " ist keine reguläre Datei: nicht gespeichert"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    String error;
    EXPECT_FALSE(fw::WriteFileAtomically(String(r.target), "new", &error));
    EXPECT_NE(error.Utf8().find(r.messagePart), std::string::npos) << error.Utf8();
  }
  EXPECT_EQ(Get("notafolder"), "file in the way");
  EXPECT_EQ(Get("folder/inner/keep"), "k");
  EXPECT_EQ(Entries(root), (std::vector<std::string>{"folder", "notafolder"}));
  EXPECT_EQ(Entries(root / "folder"), std::vector<std::string>{"inner"});

  // A folder appearing at the target while a stream writes: the final rename
  // fails, the folder stays as it is and the temporary file goes.
  auto late = fw::GetFolderItem(String(P("late")));
  auto s = late->CreateBinaryFile();
  ASSERT_TRUE(s);
  s->Write("data");
  fs::create_directories(root / "late/sub");
  EXPECT_FALSE(s->Close());
  EXPECT_TRUE(s->LastErrorCode() == EISDIR || s->LastErrorCode() == ENOTEMPTY) << s->LastErrorCode();
  EXPECT_EQ(Entries(root / "late"), std::vector<std::string>{"sub"});
  EXPECT_EQ(Entries(root), (std::vector<std::string>{"folder", "late", "notafolder"}));
}

// A write that fails half-way (disk full, quota) must not touch the target,
// whichever writer is used.
TEST_F(SafeFileTest, WriteFailingHalfWayKeepsTheOldFile) {
  const std::string old(100, 'o');
  ASSERT_TRUE(fw::WriteFileAtomically(String(P("doc")), old));
  const std::string big(8192, 'n');
  auto f = fw::GetFolderItem(String(P("doc")));
  {
    FileSizeLimit limit(4096);
    String error;
    EXPECT_FALSE(fw::WriteFileAtomically(*f, big, &error));
    // Said in German, as the program shows it: the file, the step, the reason.
    EXPECT_NE(error.Utf8().find(P("doc")), std::string::npos) << error.Utf8();
    EXPECT_NE(error.Utf8().find(" kann nicht geschrieben werden: "), std::string::npos) << error.Utf8();

    auto text = f->CreateTextFile();
    ASSERT_TRUE(text);
    for (int i = 0; i < 100; ++i) text->WriteLine(String(big));
    EXPECT_FALSE(text->Close());
    EXPECT_EQ(text->LastErrorCode(), EFBIG);

    auto bin = f->CreateBinaryFile();
    ASSERT_TRUE(bin);
    bin->Write(big);
    bin->Write(big);
    EXPECT_FALSE(bin->Close());
  }
  EXPECT_EQ(Get("doc"), old);
  EXPECT_EQ(Entries(root), std::vector<std::string>{"doc"});
}

}  // namespace

namespace {

// Temporary files carry their writer's process id; one whose writer is gone
// is stale and goes with the next write (or open) of its file.
TEST_F(SafeFileTest, StaleTemporariesOfTheFileAreRemovedLiveOnesStay) {
  const fw::FolderItem f(String(P("f.plist")));
  {
    auto out = fw::BinaryStream::Create(f);
    ASSERT_TRUE(out);
    std::vector<std::string> during = Entries(root);
    ASSERT_EQ(during.size(), 1u);
    EXPECT_EQ(during[0].rfind(".f.plist.tmp-" + std::to_string(getpid()) + "-", 0), 0u) << during[0];
    out->Close();
  }
  pid_t gone = fork();
  if (gone == 0) _exit(0);
  ASSERT_GT(gone, 0);
  waitpid(gone, nullptr, 0);
  const std::string dead = ".f.plist.tmp-" + std::to_string(gone) + "-aB3dE9";
  const std::string live = ".f.plist.tmp-" + std::to_string(getpid()) + "-aB3dE9";
  const std::string otherFile = ".g.plist.tmp-" + std::to_string(gone) + "-aB3dE9";
  const std::string oldForm = ".f.plist.tmp-Q1w2E3";     // older writers: no id
  const std::string oldFresh = ".f.plist.tmp-R4t5Y6";
  const std::string oldOpen = ".f.plist.tmp-U7i8O9";
  for (const std::string& n : {dead, live, otherFile, oldForm, oldFresh, oldOpen}) {
    std::ofstream(root / n) << "partial";
  }
  const auto past = fs::file_time_type::clock::now() - std::chrono::minutes(5);
  for (const std::string& n : {oldForm, oldOpen}) fs::last_write_time(root / n, past);
  std::ifstream held(root / oldOpen);  // someone still has it open
  ASSERT_TRUE(held.is_open());

  // No writer holds `live` (its id is only that of a live process).
  EXPECT_EQ(fw::RemoveStaleTemporaries(f), 3);
  EXPECT_EQ(Entries(root), (std::vector<std::string>{oldFresh, oldOpen, otherFile, "f.plist"}));

  std::ofstream(root / dead) << "partial";
  ASSERT_TRUE(fw::WriteFileAtomically(f, "new"));
  EXPECT_FALSE(fs::exists(root / dead));
  EXPECT_EQ(Get("f.plist"), "new");
}

}  // namespace


namespace {

TEST_F(SafeFileTest, CopiesARegularFileByteForByteAndReplacesALinkAtTheTarget) {
  const std::string bytes("a\0b\r\n\xff", 6);
  std::ofstream(P("src.bin"), std::ios::binary) << bytes;
  std::ofstream(P("elsewhere.bin"), std::ios::binary) << "keep";
  fs::create_symlink(P("elsewhere.bin"), P("dst.bin"));
  String error;
  ASSERT_TRUE(fw::CopyRegularFileAtomically(fw::FolderItem(P("src.bin")), fw::FolderItem(P("dst.bin")), &error))
      << error.Utf8();
  EXPECT_EQ(Get("dst.bin"), bytes);
  EXPECT_FALSE(fs::is_symlink(P("dst.bin")));
  EXPECT_EQ(Get("elsewhere.bin"), "keep");  // never written through the link
  EXPECT_EQ(Entries(root), (std::vector<std::string>{"dst.bin", "elsewhere.bin", "src.bin"}));
}

TEST_F(SafeFileTest, RefusesToCopyALinkAFolderOrIntoAFolder) {
  std::ofstream(P("real.bin"), std::ios::binary) << "data";
  fs::create_symlink(P("real.bin"), P("link.bin"));
  fs::create_directory(P("dir"));
  struct Case {
    const char* name;
    std::string source, target;
  } cases[] = {
      {"a link as source", P("link.bin"), P("out1")},
      {"a folder as source", P("dir"), P("out2")},
      {"a missing source", P("missing"), P("out3")},
      {"a folder at the target", P("real.bin"), P("dir")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    String error;
    EXPECT_FALSE(fw::CopyRegularFileAtomically(fw::FolderItem(c.source), fw::FolderItem(c.target), &error));
    EXPECT_FALSE(error.IsEmpty());
  }
  EXPECT_EQ(Entries(root), (std::vector<std::string>{"dir", "link.bin", "real.bin"}));
  EXPECT_TRUE(fs::is_empty(P("dir")));
}

}  // namespace

namespace {

TEST_F(SafeFileTest, ReplacingAFileReplacesALinkAtTheTargetInsteadOfWritingThroughIt) {
  std::ofstream(P("elsewhere.txt")) << "keep";
  fs::create_symlink(P("elsewhere.txt"), P("layout.kdf"));
  String error;
  ASSERT_TRUE(fw::ReplaceFileAtomically(fw::FolderItem(P("layout.kdf")), "new", &error)) << error.Utf8();
  EXPECT_FALSE(fs::is_symlink(P("layout.kdf")));
  EXPECT_EQ(Get("layout.kdf"), "new");
  EXPECT_EQ(Get("elsewhere.txt"), "keep");
  EXPECT_EQ(fs::status(P("layout.kdf")).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
  fs::create_directory(P("dir"));
  EXPECT_FALSE(fw::ReplaceFileAtomically(fw::FolderItem(P("dir")), "x", &error));
  EXPECT_FALSE(error.IsEmpty());
  EXPECT_EQ(Entries(root), (std::vector<std::string>{"dir", "elsewhere.txt", "layout.kdf"}));
}

// Only a regular file is read, within its limit: a pipe is never opened (an
// open would wait for a writer), a device or a folder is refused, a file over
// the limit is not read at all - a sparse one of 3 GiB as fast as a small one.
TEST_F(SafeFileTest, OnlyARegularFileWithinTheLimitIsRead) {
  std::ofstream(P("small.txt"), std::ios::binary) << "0123456789";
  fs::create_symlink(P("small.txt"), P("link.txt"));
  fs::create_symlink("/dev/zero", P("zero.txt"));
  fs::create_directory(P("folder.txt"));
  {
    std::ofstream big(P("big.txt"), std::ios::binary);
    big << "[report]\r\n";
  }
  fs::resize_file(P("big.txt"), std::uintmax_t(3) << 30);
  support::FifoWatch pipe(P("pipe.txt"));
  ASSERT_TRUE(pipe.Made());
  struct Case {
    std::string path;
    std::int64_t limit, count;
    int error;
    std::string bytes;
  } cases[] = {
      {P("small.txt"), 10, -1, 0, "0123456789"},   {P("small.txt"), 10, 4, 0, "0123"},
      {P("link.txt"), 100, -1, 0, "0123456789"},   {P("small.txt"), 9, -1, EFBIG, ""},
      {P("small.txt"), 9, 2, EFBIG, ""},           {P("big.txt"), 32 << 20, -1, EFBIG, ""},
      {P("zero.txt"), 32 << 20, -1, ENODEV, ""},   {"/dev/zero", 32 << 20, 7, ENODEV, ""},
      {P("pipe.txt"), 32 << 20, -1, ENODEV, ""},   {P("folder.txt"), 32 << 20, -1, EISDIR, ""},
      {P("missing.txt"), 32 << 20, -1, ENOENT, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path + " " + std::to_string(c.limit) + " " + std::to_string(c.count));
    std::string bytes = "stale";
    EXPECT_EQ(fw::ReadRegularFile(fw::FolderItem(String(c.path)), c.limit, bytes, c.count), c.error);
    EXPECT_EQ(bytes, c.bytes);
  }
  EXPECT_FALSE(pipe.Stop()) << "the pipe was opened";
}

}  // namespace

namespace {

std::vector<std::string> Sorted(std::vector<std::string> names) {
  std::sort(names.begin(), names.end());
  return names;
}

// A save writes only to a missing path, a file or a link ending at one: a
// pipe or a socket, also at the end of a link, is refused by every writer
// with a message naming it, before any temporary file is made, and stays
// what it was.
TEST_F(SafeFileTest, WhatIsNoRegularFileIsNeverReplaced) {
  support::FifoWatch pipe(P("pipe"));
  ASSERT_TRUE(pipe.Made());
  support::BoundSocket sock(P("sock"));
  ASSERT_TRUE(sock.Made());
  fs::create_symlink(P("pipe"), P("to-pipe"));
  fs::create_symlink(P("sock"), P("to-sock"));
  std::ofstream(P("src.bin"), std::ios::binary) << "data";
  const std::vector<std::string> before = Entries(root);

  struct Writer {
    const char* name;
    std::function<std::string(const fw::FolderItem&)> write;  // the error's message, or its errno
  } writers[] = {
      {"WriteFileAtomically",
       [](const fw::FolderItem& f) {
         String e;
         return fw::WriteFileAtomically(f, "new", &e) ? std::string("written") : e.Utf8();
       }},
      {"ReplaceFileAtomically",
       [](const fw::FolderItem& f) {
         String e;
         return fw::ReplaceFileAtomically(f, "new", &e) ? std::string("written") : e.Utf8();
       }},
      {"CopyRegularFileAtomically",
       [this](const fw::FolderItem& f) {
         String e;
         return fw::CopyRegularFileAtomically(fw::FolderItem(P("src.bin")), f, &e) ? std::string("written")
                                                                                    : e.Utf8();
       }},
      {"BinaryStream::Create",
       [](const fw::FolderItem& f) {
         auto out = fw::BinaryStream::Create(f, true);
         return out ? std::string("opened") : std::to_string(f.LastErrorCode());
       }},
      {"BinaryStream::Open for writing",
       [](const fw::FolderItem& f) {
         auto out = fw::BinaryStream::Open(f, true);
         return out ? std::string("opened") : std::to_string(f.LastErrorCode());
       }},
      {"TextOutputStream::Create",
       [](const fw::FolderItem& f) {
         auto out = fw::TextOutputStream::Create(f);
         return out ? std::string("opened") : std::to_string(f.LastErrorCode());
       }},
      {"TextOutputStream::Append",
       [](const fw::FolderItem& f) {
         auto out = fw::TextOutputStream::Append(f);
         return out ? std::string("opened") : std::to_string(f.LastErrorCode());
       }},
      {"FolderItem::CopyFileTo",
       [this](const fw::FolderItem& f) {
         fw::FolderItem src(P("src.bin"));
         src.CopyFileTo(f);
         return std::to_string(src.LastErrorCode());
       }},
  };
  for (const char* target : {"pipe", "sock", "to-pipe", "to-sock"}) {
    const std::string ends = fs::is_symlink(P(target)) ? fs::read_symlink(P(target)).string() : P(target);
    for (const Writer& w : writers) {
      SCOPED_TRACE(std::string(w.name) + " to " + target);
      const std::string got = w.write(fw::FolderItem(String(P(target))));
      if (std::isdigit(static_cast<unsigned char>(got[0])))
        EXPECT_EQ(got, std::to_string(ENODEV));
      else if (std::string(w.name) == "ReplaceFileAtomically" || std::string(w.name) == "CopyRegularFileAtomically")
        EXPECT_EQ(got, P(target) + " ist keine reguläre Datei: nicht gespeichert");  // the link itself
      else
        EXPECT_EQ(got, ends + " ist keine reguläre Datei: nicht gespeichert");
      EXPECT_EQ(Entries(root), before);
    }
  }
  EXPECT_EQ(fs::status(P("pipe")).type(), fs::file_type::fifo);
  EXPECT_EQ(fs::status(P("sock")).type(), fs::file_type::socket);
  EXPECT_TRUE(fs::is_symlink(P("to-pipe")));
  EXPECT_TRUE(fs::is_symlink(P("to-sock")));
  EXPECT_FALSE(pipe.Stop()) << "the pipe was opened";
  // A link ending at a file is still written through, one ending at nothing
  // is replaced.
  std::ofstream(P("real")) << "old";
  fs::create_symlink(P("real"), P("to-real"));
  fs::create_symlink(P("gone"), P("to-gone"));
  EXPECT_TRUE(fw::WriteFileAtomically(fw::FolderItem(String(P("to-real"))), "new"));
  EXPECT_EQ(Get("real"), "new");
  EXPECT_TRUE(fw::ReplaceFileAtomically(fw::FolderItem(String(P("to-gone"))), "new"));
  EXPECT_EQ(Get("to-gone"), "new");
}

// A live writer is told by the lock it holds on its temporary file, not by
// the process id in its name (ids are used again): a temporary whose name
// carries a live process's id but that nobody holds goes with the next
// write; one a writer holds, in this process or another, stays.
TEST_F(SafeFileTest, OnlyTemporariesAWriterHoldsSurviveTheCleanUp) {
  const fw::FolderItem f(String(P("f.plist")));
  auto open = fw::BinaryStream::Create(f);  // a writer of this process
  ASSERT_TRUE(open);
  ASSERT_EQ(Entries(root).size(), 1u);
  const std::string mine = Entries(root)[0];
  const std::string parent = ".f.plist.tmp-" + std::to_string(getppid()) + "-aB3dE9";  // alive, not a writer
  std::ofstream(root / parent) << "partial";
  // A writer in another process: a child holding the lock on its temporary.
  const std::string other = ".f.plist.tmp-" + std::to_string(getppid()) + "-zY9xW8";
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  pid_t child = fork();
  if (child == 0) {
    int fd = ::open((root / other).c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0600);
    if (fd < 0 || flock(fd, LOCK_EX) != 0) _exit(1);
    (void)!write(ready[1], "x", 1);
    pause();
    _exit(0);
  }
  ASSERT_GT(child, 0);
  char c = 0;
  ASSERT_EQ(read(ready[0], &c, 1), 1);

  EXPECT_EQ(fw::RemoveStaleTemporaries(f), 1);
  EXPECT_EQ(Entries(root), Sorted({other, mine}));
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  close(ready[0]);
  close(ready[1]);
  // Its writer gone, the other one goes with the next save; this process's
  // open writer is still kept.
  ASSERT_TRUE(fw::WriteFileAtomically(f, "new"));
  EXPECT_EQ(Entries(root), Sorted({mine, "f.plist"}));
  open->Write("x");
  open->Close();
  EXPECT_EQ(Entries(root), (std::vector<std::string>{"f.plist"}));
  EXPECT_EQ(Get("f.plist"), "x");
}

// The clean-up of a whole folder takes every file's temporaries that no
// writer holds, whatever the file's name (one written under a new name each
// time, a temporary's temporary); it keeps one a writer holds and every name
// of another shape, the older form too (a user's own file could be named
// so). The clean-up of one file takes its own and its temporaries' ones, the
// older form included, and no other file's.
TEST_F(SafeFileTest, TheFolderCleanUpTakesEveryFilesFreeTemporariesAndNothingElse) {
  pid_t gone = fork();
  if (gone == 0) _exit(0);
  ASSERT_GT(gone, 0);
  waitpid(gone, nullptr, 0);
  const std::string dead = std::to_string(gone), live = std::to_string(getpid());
  struct Case {
    std::string name;
    bool byFolder;  // removed by the folder's clean-up
    bool byFile;    // removed by the clean-up of "f.rsd"
  };
  const std::string held = ".g.rsd.tmp-" + dead + "-hE1dXx";
  const std::string oldForm = ".f.rsd.tmp-Q1w2E3";
  const Case cases[] = {
      {".f.rsd.tmp-" + dead + "-aB3dE9", true, true},
      {".f.rsd.tmp-" + live + "-zY9xW8", true, true},  // a live process's id, but nobody holds it
      {"..f.rsd.tmp-" + dead + "-aB3dE9.tmp-" + dead + "-cD4eF5", true, true},
      {"...f.rsd.tmp-" + dead + "-aB3dE9.tmp-" + dead + "-cD4eF5.tmp-1-gH6iJ7", true, true},
      {".ZOVDB-2024-05-01_15-30-11.rsd.tmp-" + dead + "-aB3dE9", true, false},
      {".x.tmp-1-abcdef", true, false},
      {"..g.rsd.tmp-" + dead + "-aB3dE9.tmp-" + dead + "-cD4eF5", true, false},
      {held, false, false},
      {oldForm, false, true},  // over a minute old, open nowhere
      {".f.rsd.tmp-" + dead + "-aB3dE", false, false},
      {".f.rsd.tmp-" + dead + "-aB3dE9~", false, false},
      {".f.rsd.tmp--aB3dE9", false, false},
      {".f.rsd.tmp" + dead + "-aB3dE9", false, false},
      {".tmp-" + dead + "-aB3dE9", false, false},  // no name
      {"..tmp-" + dead + "-aB3dE9", false, false},
      {"...tmp-" + dead + "-aB3dE9", false, false},  // of "." or "..": no file's
      {"....tmp-" + dead + "-aB3dE9", false, false},
      {"f.rsd.tmp-" + dead + "-aB3dE9", false, false},
      {".notes", false, false},
      {"f.rsd", false, false},
  };
  const auto past = fs::file_time_type::clock::now() - std::chrono::minutes(5);
  for (bool folder : {false, true}) {
    SCOPED_TRACE(folder ? "the folder" : "the file f.rsd");
    std::vector<std::string> kept;
    int removed = 0;
    for (const Case& c : cases) {
      std::ofstream(root / c.name) << "partial";
      if (folder ? c.byFolder : c.byFile) ++removed;
      else kept.push_back(c.name);
    }
    fs::last_write_time(root / oldForm, past);
    const int fd = ::open((root / held).c_str(), O_RDONLY | O_CLOEXEC);  // its writer's lock
    ASSERT_GE(fd, 0);
    ASSERT_EQ(flock(fd, LOCK_EX), 0);
    EXPECT_EQ(folder ? fw::RemoveStaleTemporariesIn(fw::FolderItem(String(root.string())))
                     : fw::RemoveStaleTemporaries(fw::FolderItem(String(P("f.rsd")))),
              removed);
    ::close(fd);
    EXPECT_EQ(Entries(root), Sorted(kept));
  }
  // A folder that is missing, or no folder: nothing.
  EXPECT_EQ(fw::RemoveStaleTemporariesIn(fw::FolderItem(String(P("missing")))), 0);
  EXPECT_EQ(fw::RemoveStaleTemporariesIn(fw::FolderItem(String(P("f.rsd")))), 0);
}

}  // namespace
