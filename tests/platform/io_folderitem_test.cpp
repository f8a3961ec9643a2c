/*
 * Checks folder items against the real file system: listing, creating, copying, moving, deleting
 * and converting paths, then the lookup of special folders. The fixture tests put files below
 * root, act through an item and compare the disk with what the item reports. Failures are read
 * from LastErrorCode as errno values, so each check has to follow its call directly. The special
 * folder tests depend on the process environment and change it as well as files below HOME.
 */
#include <gtest/gtest.h>

#include "support/TempFolderTest.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

#include "fw/BinaryStream.h"
#include "fw/Date.h"
#include "fw/FolderItem.h"
#include "fw/Shell.h"
#include "fw/SpecialFolder.h"
#include "fw/TextInputStream.h"
#include "fw/TextOutputStream.h"

namespace fs = std::filesystem;
using fw::FolderItem;
using fw::Ref;
using fw::String;

namespace {

class FolderItemTest : public support::TempFolderTest {
 protected:
  // Searches the whole tree below root, because a writer may leave its temporary file in a
  // subfolder. An empty result means that streams, copies and refused calls have all tidied up.
  std::vector<std::string> Leftovers() const {  // temporary files of the writers
    std::vector<std::string> out;
    for (auto& e : fs::recursive_directory_iterator(root))
      if (e.path().filename().string().find(".tmp-") != std::string::npos)
        out.push_back(e.path().string());
    return out;
  }

};

TEST_F(FolderItemTest, ChildrenAreSortedIgnoringCaseAndItemFollowsSymlinks) {
  for (const char* n : {"b.txt", "A.txt", "c", ".hidden", "a2"}) Put(n, n);
  fs::create_directory(root / "Zeta");
  fs::create_symlink(root / "Zeta", root / "link");
  fs::create_symlink(root / "missing", root / "broken");
  auto dir = At("");
  // Five files, the folder and two links make 8: hidden entries and broken links count too.
  ASSERT_EQ(dir->Count(), 8);
  std::vector<std::string> names;
  // Numbers run from 1 to Count. With case ignored, "A.txt" comes before "a2" because "." sorts
  // before "2", and "link" comes before "Zeta", which a plain byte order would put ahead of it.
  for (int i = 1; i <= dir->Count(); ++i) names.push_back(dir->TrueItem(i)->Name().Utf8());
  EXPECT_EQ(names, (std::vector<std::string>{".hidden", "A.txt", "a2", "b.txt", "broken", "c",
                                              "link", "Zeta"}));
  EXPECT_FALSE(dir->TrueItem(1)->Visible());
  EXPECT_TRUE(dir->TrueItem(2)->Visible());
  EXPECT_EQ(dir->Item(0), nullptr);
  EXPECT_EQ(dir->Item(9), nullptr);
  // Item follows the link to the folder, TrueItem keeps the link.
  EXPECT_EQ(dir->Item(7)->AbsolutePath().Utf8(), fs::canonical(root / "Zeta").string());
  EXPECT_EQ(dir->TrueItem(7)->Name().Utf8(), "link");
  EXPECT_TRUE(dir->Item(7)->Directory());
  // A broken link stays itself and exists (so it can be deleted).
  EXPECT_EQ(dir->Item(5)->Name().Utf8(), "broken");
  EXPECT_TRUE(dir->Item(5)->Exists());
  // The listing follows changes of the folder.
  Put("0first", "x");
  // The same item is asked again, so Count cannot be a value kept from the first listing. "0first"
  // becomes number 2 because "." sorts before "0".
  EXPECT_EQ(dir->Count(), 9);
  EXPECT_EQ(dir->TrueItem(2)->Name().Utf8(), "0first");
  EXPECT_EQ(At("b.txt")->Count(), 0);
}

TEST_F(FolderItemTest, BasicProperties) {
  Put("data.bin", std::string(1234, 'x'));
  auto f = At("data.bin");
  EXPECT_TRUE(f->Exists());
  EXPECT_FALSE(f->Directory());
  EXPECT_EQ(f->Length(), 1234);
  EXPECT_EQ(f->Name().Utf8(), "data.bin");
  EXPECT_EQ(f->Parent()->AbsolutePath().Utf8(), root.string());
  ASSERT_TRUE(f->ModificationDate());
  EXPECT_GT(f->ModificationDate()->Year(), 2000);
  EXPECT_EQ(At("nope")->ModificationDate(), nullptr);
  EXPECT_EQ(At("nope")->CreationDate(), nullptr);
  // The birth time is nil where the file system keeps none.
  if (auto born = f->CreationDate()) {
    EXPECT_LE(*born, *f->ModificationDate());
  }
  EXPECT_EQ(At("nope")->Length(), 0);
  EXPECT_EQ(At("")->Length(), 0);
  f->SetPermissions(0640);
  EXPECT_EQ(f->Permissions(), 0640);
  EXPECT_EQ(fw::GetFolderItem("/")->Parent(), nullptr);
  EXPECT_EQ(fw::GetFolderItem("/")->Name().Utf8(), "");
  // The path is normalised as text: "tmp/.." cancels out, the double slash shrinks to one and the
  // trailing slash goes.
  EXPECT_EQ(fw::GetFolderItem("/tmp/../tmp//x/")->AbsolutePath().Utf8(), "/tmp/x");
  // Child takes a single name, so a step upwards or a name with a slash gives nil instead of an
  // item elsewhere.
  EXPECT_EQ(f->Child(".."), nullptr);
  EXPECT_EQ(f->Child("a/b"), nullptr);
  EXPECT_EQ(fw::GetFolderItem(""), nullptr);
}

TEST_F(FolderItemTest, CreateDeleteAndFolderRules) {
  auto d = At("sub");
  d->CreateAsFolder();
  EXPECT_EQ(d->LastErrorCode(), 0);
  EXPECT_TRUE(d->Directory());
  // The mask keeps all mode bits, so the comparison demands exactly 0700. A folder that group or
  // others could read, such as 0755, would fail.
  EXPECT_EQ(fs::status(root / "sub").permissions() & fs::perms::all, fs::perms::owner_all);
  d->CreateAsFolder();
  // A folder that is already there is an error, not a silent success.
  EXPECT_EQ(d->LastErrorCode(), EEXIST);

  Put("sub/f", "1");
  d->Delete();  // only an empty folder goes
  EXPECT_EQ(d->LastErrorCode(), ENOTEMPTY);
  EXPECT_TRUE(d->Exists());
  d->Child("f")->Delete();
  d->Delete();
  // A success sets the code back to 0, so the earlier ENOTEMPTY does not linger.
  EXPECT_EQ(d->LastErrorCode(), 0);
  EXPECT_FALSE(d->Exists());
  d->Delete();
  EXPECT_EQ(d->LastErrorCode(), ENOENT);

  // Deleting a link to a folder removes the link, never the target.
  fs::create_directory(root / "keep");
  Put("keep/x", "x");
  fs::create_directory_symlink(root / "keep", root / "ln");
  At("ln")->Delete();
  EXPECT_EQ(At("ln")->LastErrorCode(), 0);
  // symlink_status looks at the link itself, where a plain status would follow it to the target.
  EXPECT_FALSE(fs::exists(fs::symlink_status(root / "ln")));
  EXPECT_TRUE(fs::exists(root / "keep/x"));
}

// Every create call on an item whose folder is missing or is a file fails
// with nil and the errno, and leaves nothing behind.
TEST_F(FolderItemTest, CreateCallsFailOnMissingParentOrParentThatIsAFile) {
  Put("plain", "content");
  struct Case {
    const char* path;
    int error;
  } cases[] = {{"missing/x", ENOENT}, {"plain/x", ENOTDIR}};
  using Maker = std::function<bool(FolderItem&)>;
  // Each entry reduces one call to true for success. CreateAsFolder returns nothing, so its error
  // code decides.
  std::vector<std::pair<const char*, Maker>> makers = {
      {"CreateTextFile", [](FolderItem& f) { return !f.CreateTextFile().IsNil(); }},
      {"AppendToTextFile", [](FolderItem& f) { return !f.AppendToTextFile().IsNil(); }},
      {"CreateBinaryFile", [](FolderItem& f) { return !f.CreateBinaryFile("pdf").IsNil(); }},
      {"OpenAsTextFile", [](FolderItem& f) { return !f.OpenAsTextFile().IsNil(); }},
      {"OpenAsBinaryFile", [](FolderItem& f) { return !f.OpenAsBinaryFile(true).IsNil(); }},
      {"CreateAsFolder", [](FolderItem& f) { f.CreateAsFolder(); return f.LastErrorCode() == 0; }},
  };
  for (const auto& c : cases) {
    for (const auto& [name, make] : makers) {
      SCOPED_TRACE(std::string(c.path) + " " + name);
      // A new item for every call, so that an error code left by the previous maker cannot satisfy
      // the check below.
      auto f = At(c.path);
      EXPECT_FALSE(make(*f));
      EXPECT_EQ(f->LastErrorCode(), c.error);
      EXPECT_FALSE(f->Exists());
    }
  }
  // The file that stood in as a parent must keep its content.
  EXPECT_EQ(Get("plain"), "content");
  // A folder where a file should be created is refused too.
  fs::create_directory(root / "dir");
  auto dir = At("dir");
  EXPECT_TRUE(dir->CreateTextFile().IsNil());
  EXPECT_EQ(dir->LastErrorCode(), EISDIR);
  EXPECT_TRUE(dir->CreateBinaryFile().IsNil());
  EXPECT_TRUE(dir->Directory());
  EXPECT_TRUE(Leftovers().empty());
}

TEST_F(FolderItemTest, CreateReplacesAnExistingFileAndNewFilesAre0600) {
  Put("f.txt", "old content that is longer");
  auto f = At("f.txt");
  {
    // The stream lives only in this block. Closing it puts the new content in place of the old;
    // until then a reader of f.txt sees the complete old text.
    auto s = f->CreateTextFile();
    ASSERT_TRUE(s);
    EXPECT_EQ(f->LastErrorCode(), 0);
    s->WriteLine("neu");
    // Nothing changes until the stream is closed.
    EXPECT_EQ(Get("f.txt"), "old content that is longer");
    EXPECT_TRUE(s->Close());
  }
  // The old text was longer than the new one, so writing over it in place without truncating would
  // leave a tail here.
  EXPECT_EQ(Get("f.txt"), "neu\n");
  auto g = At("g.bin");
  // The returned stream is dropped at the end of this statement, and that alone must make the file
  // appear, although nothing was written to it.
  ASSERT_TRUE(g->CreateBinaryFile());  // closed by its destructor
  EXPECT_TRUE(g->Exists());
  EXPECT_EQ(g->Permissions(), 0600);
  EXPECT_TRUE(Leftovers().empty());
}

TEST_F(FolderItemTest, CopyFileTo) {
  Put("a.txt", "alpha");
  Put("b.txt", "old");
  fs::create_directory(root / "dest");
  auto a = At("a.txt");
  // The target decides what happens: an existing file is replaced, an existing folder receives the
  // copy under the source's name, and any other path is taken as the new file's own name.
  a->CopyFileTo(*At("b.txt"));  // replaces
  EXPECT_EQ(a->LastErrorCode(), 0);
  EXPECT_EQ(Get("b.txt"), "alpha");
  a->CopyFileTo(*At("dest"));  // into the folder
  EXPECT_EQ(Get("dest/a.txt"), "alpha");
  a->CopyFileTo(*At("nofolder/x"));
  EXPECT_EQ(a->LastErrorCode(), ENOENT);
  auto m = At("missing");
  m->CopyFileTo(*At("dest"));
  EXPECT_EQ(m->LastErrorCode(), ENOENT);

  // A folder is copied with its tree; links inside stay links.
  fs::create_directories(root / "tree/sub");
  Put("tree/sub/deep.txt", "deep");
  // The link leads out of the tree on purpose: a copy that followed it would pull in all of /etc.
  fs::create_symlink("/etc", root / "tree/etclink");
  auto tree = At("tree");
  tree->CopyFileTo(*At("dest"));
  EXPECT_EQ(tree->LastErrorCode(), 0);
  EXPECT_EQ(Get("dest/tree/sub/deep.txt"), "deep");
  EXPECT_TRUE(fs::is_symlink(root / "dest/tree/etclink"));
  // Into itself would never end.
  tree->CopyFileTo(*At("tree/sub"));
  EXPECT_EQ(tree->LastErrorCode(), EINVAL);
  EXPECT_TRUE(Leftovers().empty());
}

TEST_F(FolderItemTest, MoveFileToAndRename) {
  Put("a.txt", "alpha");
  Put("b.txt", "beta");
  fs::create_directory(root / "dest");
  auto a = At("a.txt");
  a->MoveFileTo(*At("dest"));
  EXPECT_EQ(a->LastErrorCode(), 0);
  EXPECT_FALSE(fs::exists(root / "a.txt"));
  EXPECT_EQ(Get("dest/a.txt"), "alpha");
  // After a move the item stands for the file at its new place, which is why the next call can
  // move it on from dest/a.txt without a new item.
  EXPECT_EQ(a->AbsolutePath().Utf8(), (root / "dest/a.txt").string());
  a->MoveFileTo(*At("b.txt"));  // replaces
  EXPECT_EQ(Get("b.txt"), "alpha");
  a->MoveFileTo(*At("no/where"));
  // A failed move leaves the file where it was, here still b.txt from the move before.
  EXPECT_EQ(a->LastErrorCode(), ENOENT);
  EXPECT_EQ(Get("b.txt"), "alpha");

  Put("c.txt", "c");
  // Renaming is stricter than moving: MoveFileTo replaces an existing file, while SetName refuses
  // a name that is taken and leaves the item usable for the next try.
  a->SetName("c.txt");
  EXPECT_EQ(a->LastErrorCode(), EEXIST);
  a->SetName("d.txt");
  EXPECT_EQ(a->LastErrorCode(), 0);
  EXPECT_EQ(Get("d.txt"), "alpha");
  EXPECT_EQ(a->Name().Utf8(), "d.txt");
}

TEST_F(FolderItemTest, TemporaryItemIsANewPrivateFile) {
  // The call itself creates the file, so two calls in a row cannot be given the same path. The
  // test therefore has to delete both.
  auto t1 = fw::GetTemporaryFolderItem();
  auto t2 = fw::GetTemporaryFolderItem();
  ASSERT_TRUE(t1 && t2);
  EXPECT_NE(t1->AbsolutePath().Utf8(), t2->AbsolutePath().Utf8());
  EXPECT_TRUE(t1->Exists());
  EXPECT_EQ(t1->Length(), 0);
  EXPECT_EQ(t1->Permissions(), 0600);
  t1->Delete();
  t2->Delete();
}

// The colon rule, both ways.
TEST(ColonPath, RuleBothWays) {
  // A leading colon starts at the POSIX root; without one the first part names a volume below
  // /media. A trailing colon marks a folder, as a trailing slash does. So "Stick:Ordner:" becomes
  // "/media/Stick/Ordner/" and back.
  struct Row {
    const char* colon;
    const char* posix;
  } rows[] = {
      {":home:u:x", "/home/u/x"},
      {":home:u:", "/home/u/"},
      {":", "/"},
      {":media", "/media"},
      {":media:", "/media/"},
      {"Stick:a", "/media/Stick/a"},
      {"Stick:", "/media/Stick/"},
      {"Stick:Ordner:", "/media/Stick/Ordner/"},
      {":tmp:a/b", "/tmp/a:b"},               // "/" in a name is ":" in POSIX
      {"My/Stick:x", "/media/My:Stick/x"},
      {":home:Jürgen:Rechnung 1.pdf", "/home/Jürgen/Rechnung 1.pdf"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.colon);
    EXPECT_EQ(fw::ColonPathToPosix(r.colon).Utf8(), r.posix);
    EXPECT_EQ(fw::PosixToColonPath(r.posix).Utf8(), r.colon);
  }
  // One way only: a volume's root is a folder; POSIX paths are normalised.
  EXPECT_EQ(fw::PosixToColonPath("/media/Stick").Utf8(), "Stick:");
  EXPECT_EQ(fw::PosixToColonPath("/home//u/./v/../x").Utf8(), ":home:u:x");
  // Not paths of the form: empty result.
  for (const char* bad : {"", "plain", ":a::b", ":a:.:b", ":..:x", "..:x"})
    EXPECT_EQ(fw::ColonPathToPosix(bad).Utf8(), "") << bad;
  // A relative path has no root or volume to start from, so it gives the empty result.
  EXPECT_EQ(fw::PosixToColonPath("relative/x").Utf8(), "");
}

TEST_F(FolderItemTest, GetFolderItemReadsEveryPathType) {
  fs::create_directory(root / "a b");
  // The space, the colon and the dollar sign are each treated differently by the path forms: the
  // shell form puts a backslash before space and dollar, the URL form uses percent codes, and the
  // colon form turns ":" into "/".
  Put("a b/x:y$.txt", "1");
  auto f = At("a b/x:y$.txt");
  // Each path form reads back to the same item.
  for (int type : {FolderItem::PathTypeNative, FolderItem::PathTypeShell, FolderItem::PathTypeURL}) {
    auto back = fw::GetFolderItem(f->Path(type), type);
    ASSERT_TRUE(back) << type;
    EXPECT_EQ(back->AbsolutePath().Utf8(), f->AbsolutePath().Utf8()) << f->Path(type).Utf8();
  }
  auto viaColon = fw::GetFolderItem(f->ColonPath());
  ASSERT_TRUE(viaColon);
  EXPECT_EQ(viaColon->AbsolutePath().Utf8(), f->AbsolutePath().Utf8());
  EXPECT_EQ(f->ColonPath().Utf8(), fw::PosixToColonPath(f->AbsolutePath()).Utf8());
  // "x/y$.txt" has 8 characters, so a find at size - 8 means that the path ends with it.
  EXPECT_EQ(f->ColonPath().Utf8().find("x/y$.txt"), f->ColonPath().Utf8().size() - 8);
  EXPECT_EQ(At("a b")->ColonPath().Utf8().back(), ':');
  EXPECT_EQ(At("a b")->URLPath().Utf8().back(), '/');
  EXPECT_NE(f->URLPath().Utf8().find("a%20b/x%3Ay%24.txt"), std::string::npos);
  EXPECT_NE(f->ShellPath().Utf8().find("a\\ b/x:y\\$.txt"), std::string::npos);
  EXPECT_EQ(fw::GetFolderItem("http://host/x", FolderItem::PathTypeURL), nullptr);
  EXPECT_EQ(fw::GetFolderItem(":a::b"), nullptr);
}

// HOME and XDG_CONFIG_HOME must be set, and HOME must be a throwaway folder: the test removes its
// Dokumente folder with everything in it and rewrites user-dirs.dirs.
TEST(SpecialFolder, FollowsTheEnvironment) {
  std::string home = std::getenv("HOME");
  EXPECT_EQ(fw::SpecialFolder::UserHome()->AbsolutePath().Utf8(), home);
  EXPECT_EQ(fw::SpecialFolder::Preferences()->AbsolutePath().Utf8(),
            std::string(std::getenv("XDG_CONFIG_HOME")));
  EXPECT_EQ(fw::SpecialFolder::Home()->AbsolutePath().Utf8(), "/home");

  // XDG user folders: from user-dirs.dirs, nil while the folder is missing.
  fs::remove(home + "/.config/user-dirs.dirs");
  fs::remove_all(home + "/Dokumente");
  EXPECT_EQ(fw::SpecialFolder::Documents(), nullptr);
  fs::create_directories(home + "/Documents");
  EXPECT_EQ(fw::SpecialFolder::Documents()->AbsolutePath().Utf8(), home + "/Documents");
  // The unnamed stream is closed at the end of the statement, so the text is on disk before
  // Documents is asked again.
  std::ofstream(home + "/.config/user-dirs.dirs")
      << "# written by xdg-user-dirs-update\nXDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n";
  // Once the file names a folder, ~/Documents no longer serves as a fallback, even though it
  // exists.
  EXPECT_EQ(fw::SpecialFolder::Documents(), nullptr);
  fs::create_directories(home + "/Dokumente");
  // The answer changes within one process, so neither the file nor the folder's absence may be
  // cached.
  EXPECT_EQ(fw::SpecialFolder::Documents()->AbsolutePath().Utf8(), home + "/Dokumente");
  fs::remove(home + "/.config/user-dirs.dirs");
}

TEST(SpecialFolder, ApplicationBundleRule) {
  const char* saved = std::getenv("ZOV_SHARE_DIR");
  // Copied because setenv may invalidate the text getenv points to.
  std::string keep = saved ? saved : "";
  setenv("ZOV_SHARE_DIR", "/opt/zov-share", 1);
  EXPECT_EQ(fw::SpecialFolder::ApplicationBundle()->AbsolutePath().Utf8(), "/opt/zov-share");
  unsetenv("ZOV_SHARE_DIR");
  // A test binary is not <prefix>/bin/<exe>: the source tree's share/.
  EXPECT_EQ(fw::SpecialFolder::ApplicationBundle()->AbsolutePath().Utf8(),
            std::string(ZOV_SOURCE_DIR) + "/share");
  if (saved) setenv("ZOV_SHARE_DIR", keep.c_str(), 1);
}

// Run by the test below from an installed-looking copy of this program.
TEST(SpecialFolder, PrintBundle) {
  // In an ordinary run the variable is unset and there is nothing to check, so the test skips
  // itself.
  if (!std::getenv("ZOV_PRINT_BUNDLE")) GTEST_SKIP();
  std::printf("BUNDLE=%s\n", fw::SpecialFolder::ApplicationBundle()->AbsolutePath().c_str());
}

TEST(SpecialFolder, InstalledProgramFindsPrefixShare) {
  fs::path prefix = fs::path(std::getenv("HOME")) / "prefix";
  fs::create_directories(prefix / "bin");
  // /proc/self/exe is the running test program. The copy at prefix/bin/zovtest has the
  // <prefix>/bin/<exe> layout that the bundle rule looks for.
  fs::copy_file("/proc/self/exe", prefix / "bin/zovtest", fs::copy_options::overwrite_existing);
  fs::permissions(prefix / "bin/zovtest", fs::perms::owner_all);
  auto run = [&] {
    fw::Shell sh;
    // env -u drops ZOV_SHARE_DIR from the child, since that variable would otherwise decide the
    // answer, and the filter limits the child to the printing test.
    sh.Execute("env", {"-u", "ZOV_SHARE_DIR", "ZOV_PRINT_BUNDLE=1", (prefix / "bin/zovtest").string(),
                       "--gtest_filter=SpecialFolder.PrintBundle"});
    std::string out = sh.Result().Utf8();
    auto at = out.find("BUNDLE=");
    // Cuts out the text between "BUNDLE=", 7 characters long, and the end of its line. Without the
    // marker the whole output is returned, so that a failed comparison shows what the child said.
    return at == std::string::npos ? out : out.substr(at + 7, out.find('\n', at) - at - 7);
  };
  // Without <prefix>/share/zov the source tree's share/ is used.
  EXPECT_EQ(run(), std::string(ZOV_SOURCE_DIR) + "/share");
  fs::create_directories(prefix / "share/zov");
  // The same copy now answers differently just because the folder exists, so the lookup tests for
  // it on each start.
  EXPECT_EQ(run(), (prefix / "share/zov").string());
  fs::remove_all(prefix);
}

}  // namespace
