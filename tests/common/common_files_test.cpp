// File types, folder copy and delete, file names and path texts, file
// dialogs and folder items.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "common/FileDialogs.h"
#include "common/FileNames.h"
#include "common/FileTypes.h"
#include "common/FolderOperations.h"
#include "fw/SpecialFolder.h"
#include "fw/Text.h"
#include "fw/Window.h"
#include "fw/testing.h"

namespace {

namespace fs = std::filesystem;

// Runs the file and folder functions on real files below a temporary folder that is created for
// each test and removed after it. Write puts files there, Item wraps a path for the functions
// under test, and the outcome is mostly checked with std::filesystem, independently of those
// functions. Symbolic links lead to folders outside the tree being copied or deleted, so that
// following one would show. File dialogs are scripted: the answer is queued before the call, and
// what the dialog was given is read from the recordings afterwards.
class Files : public ::testing::Test {
 protected:
  void SetUp() override {
    fw::testing::Enable();
    // Shortens the pause between attempts, so that the tests in which creating or deleting fails
    // do not hold up the run.
    SetCreateFileRetryDelayForTesting(1);
    char tmpl[] = "/tmp/zovfilesXXXXXX";
    // mkdtemp writes the final name into its argument, hence the writable array instead of a
    // string literal.
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    root_ = tmpl;
  }
  void TearDown() override {
    fw::testing::Expect::ClearDialogs();
    // With an error code remove_all does not throw, so a failed clean-up cannot hide the test's
    // own result.
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  // Missing parent folders are created first. The stream is a temporary that closes at the end of
  // its statement, so the content is written before the path is returned.
  fs::path Write(const fs::path& rel, const std::string& text = "x") {
    fs::path p = root_ / rel;
    fs::create_directories(p.parent_path());
    std::ofstream(p) << text;
    return p;
  }
  // Wraps the path without creating anything; tests use it for missing files too.
  fw::Ref<fw::FolderItem> Item(const fs::path& rel) { return fw::New<fw::FolderItem>((root_ / rel).string()); }

  fs::path root_;
};

TEST_F(Files, FileTypesAndFilters) {
  EXPECT_EQ(DatabaseFileTypes()->Text().Utf8(), "Database;");
  EXPECT_EQ(DatabaseFileTypes()->Extensions().Utf8(), "rsd");
  EXPECT_EQ(PDFFileTypes()->MacType().Utf8(), "PDF");
  // Extensions match regardless of case.
  EXPECT_TRUE(PDFFileTypes()->Matches(fw::String("a.PDF")));
  EXPECT_EQ(ImageFileTypes().Utf8(), "image/jpeg;image/png;image/x-tiff;");
  EXPECT_EQ(PictureFileTypesFilter().Utf8(), "Bilder;JPG;TIFF;GIF;Bitmap;PNG;alle Dateien;");
}

TEST_F(Files, CopyFolderCopiesWholeThroughATemporaryName) {
  Write("src/reports/a.kdf", "A");
  Write("src/reports/sub/b.kdf", "B");
  // An empty folder would be lost by a copy that creates folders only for the files in them.
  fs::create_directories(root_ / "src/reports/empty");
  fs::create_directories(root_ / "outside/secret");
  Write("outside/secret/s.txt");
  fs::create_symlink(root_ / "outside", root_ / "src/reports/link");
  fs::create_directories(root_ / "data");
  // The source lands inside the destination under its own name: src/reports becomes data/reports.
  ASSERT_TRUE(CopyFolder(Item("src/reports"), Item("data")));
  EXPECT_TRUE(fs::exists(root_ / "data/reports/a.kdf"));
  EXPECT_TRUE(fs::exists(root_ / "data/reports/sub/b.kdf"));
  EXPECT_TRUE(fs::is_directory(root_ / "data/reports/empty"));
  // The link is copied as a link, never as the folder it points to.
  EXPECT_TRUE(fs::is_symlink(root_ / "data/reports/link"));
  int entries = 0;
  // Counts every entry other than the finished copy. The iterator lists names with a leading point
  // too, so a temporary folder left behind would be found.
  for (const auto& e : fs::directory_iterator(root_ / "data")) entries += e.path().filename() != "reports";
  EXPECT_EQ(entries, 0) << "no temporary copy left";
  // A single file goes into the destination.
  ASSERT_TRUE(CopyFolder(Item("src/reports/a.kdf"), Item("outside")));
  EXPECT_TRUE(fs::exists(root_ / "outside/a.kdf"));
  // A link to a folder given directly is not followed.
  EXPECT_FALSE(CopyFolder(Item("src/reports/link"), Item("outside")));
}

TEST_F(Files, CopyFolderMergesAndReportsFailure) {
  Write("src/reports/new.kdf", "N");
  Write("src/reports/sub/b.kdf", "B");
  // The destination already has a folder of that name; its own file must survive next to the
  // copied ones.
  Write("data/reports/own.kdf", "O");
  ASSERT_TRUE(CopyFolder(Item("src/reports"), Item("data")));
  EXPECT_TRUE(fs::exists(root_ / "data/reports/own.kdf"));
  EXPECT_TRUE(fs::exists(root_ / "data/reports/new.kdf"));
  EXPECT_TRUE(fs::exists(root_ / "data/reports/sub/b.kdf"));
  // The destination is a file: nothing can be copied.
  Write("plainfile");
  EXPECT_FALSE(CopyFolder(Item("src/reports"), Item("plainfile")));
  // A missing or nil source is reported as false, without an exception.
  EXPECT_FALSE(CopyFolder(Item("missing"), Item("data")));
  EXPECT_FALSE(CopyFolder(nullptr, Item("data")));
}

// What interrupted copies of "reports" left goes; anything else stays.
TEST_F(Files, InterruptedCopiesOfAFolderAreRemoved) {
  // A leftover is recognised by its whole name: a point, the folder's name, ".copy-" and exactly
  // eight hexadecimal digits in either case. It must also be a real folder. The entries below each
  // break one of these conditions.
  Write("data/.reports.copy-0a1b2c3d/Doc.kdf");
  Write("data/.reports.copy-FFFFFFFF/sub/x.kdf");
  Write("data/reports/own.kdf");
  Write("data/.reports.copy-12345678");                // a file, no copy of a folder
  Write("data/.reports.copy-0a1b2c3d9/a.kdf");         // not the temporary name
  Write("data/.reports.copy-xyzxyzxy/a.kdf");
  Write("data/.db.copy-0a1b2c3d/a.csv");               // another folder's copy
  Write("keep/precious.txt");
  // The name fits, but this is a link: it stays, and so does the folder it points to.
  fs::create_symlink(root_ / "keep", root_ / "data/.reports.copy-aaaaaaaa");
  EXPECT_TRUE(RemoveInterruptedCopies(Item("data"), "reports"));
  std::vector<std::string> left;
  for (const auto& e : fs::directory_iterator(root_ / "data")) left.push_back(e.path().filename().string());
  // Directory iteration has no defined order, so the names are sorted before they are compared
  // with the list.
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{".db.copy-0a1b2c3d", ".reports.copy-0a1b2c3d9", ".reports.copy-12345678",
                                            ".reports.copy-aaaaaaaa", ".reports.copy-xyzxyzxy", "reports"}));
  EXPECT_TRUE(fs::exists(root_ / "keep/precious.txt"));
  EXPECT_TRUE(fs::exists(root_ / "data/reports/own.kdf"));
  // With nothing to clean up the call succeeds, even without a folder.
  EXPECT_TRUE(RemoveInterruptedCopies(Item("missing"), "reports"));
  EXPECT_TRUE(RemoveInterruptedCopies(nullptr, "reports"));
}

TEST_F(Files, DeleteFolderDeletesTheTreeButNoLinkTarget) {
  // The result is an error code, and a folder that is nil or already gone counts as deleted.
  // DeleteFolderTree answers false in both cases.
  EXPECT_EQ(DeleteFolder(nullptr, true), 0);
  EXPECT_EQ(DeleteFolder(Item("missing"), true), 0);
  Write("keep/precious.txt");
  Write("tree/a.txt");
  Write("tree/sub/b.txt");
  fs::create_directories(root_ / "tree/empty");
  fs::create_symlink(root_ / "keep", root_ / "tree/link");
  // The folder itself goes together with its contents, with false here as with true for the empty
  // folder below.
  EXPECT_EQ(DeleteFolder(Item("tree"), false), 0);
  EXPECT_FALSE(fs::exists(root_ / "tree"));
  EXPECT_TRUE(fs::exists(root_ / "keep/precious.txt"));
  fs::create_directories(root_ / "e");
  EXPECT_EQ(DeleteFolder(Item("e"), true), 0);
  EXPECT_FALSE(fs::exists(root_ / "e"));
}

TEST_F(Files, BackupReportsFolderMovesItAside) {
  Write("data/reports/own.kdf", "O");
  fw::Ref<fw::FolderItem> moved = BackupReportsFolder(Item("data"));
  ASSERT_TRUE(moved);
  EXPECT_TRUE(fw::StartsWith(moved->Name(), "reports.bak-"));
  // The prefix "reports.bak-" has 12 characters, so 15 more follow it.
  EXPECT_EQ(moved->Name().Length(), 27);
  EXPECT_TRUE(fs::exists(fs::path(moved->PosixPath()) / "own.kdf"));
  EXPECT_FALSE(fs::exists(root_ / "data/reports"));
  // The first call moved the folder away, so there is nothing left to move and the result is nil.
  EXPECT_FALSE(BackupReportsFolder(Item("data")));
}

TEST_F(Files, FileNames) {
  EXPECT_EQ(FileExtension("Rechnung.PDF").Utf8(), "pdf");
  EXPECT_EQ(FileExtension("a.b.kdf").Utf8(), "kdf");
  // Text after the last point is not enough: an ending like "jpeg2" is not taken as an extension.
  EXPECT_EQ(FileExtension("a.jpeg2").Utf8(), "");
  EXPECT_EQ(FileExtension("Rechnung").Utf8(), "");
  // Only the part after the last point is replaced, so "x.tar.gz" keeps its "tar". An empty
  // extension removes the old one along with its point, a point given with the new one is not
  // doubled, and an empty name stays empty.
  struct Case {
    const char *name, *ext, *want;
  } cases[] = {{"a.kdf", "pdf", "a.pdf"}, {"a", "pdf", "a.pdf"},  {"a.", "pdf", "a.pdf"},
               {"a.kdf", "", "a"},        {"a", "", "a"},         {"", "pdf", ""},
               {"a.kdf", ".pdf", "a.pdf"}, {"x.tar.gz", "ini", "x.tar.ini"}};
  for (const Case& c : cases) EXPECT_EQ(ReplaceExtension(c.name, c.ext).Utf8(), c.want) << c.name;
  // Outer blanks go, umlauts are spelled out, "/" and ":" become "-" and "?" becomes "_"; the
  // blank inside stays.
  EXPECT_EQ(SafeFileName("  Müller/Söhne: Angebot? ").Utf8(), "Mueller-Soehne- Angebot_");
}

TEST_F(Files, OnePathComponent) {
  struct Case {
    const char* name;
    // The input is a std::string because one case contains a NUL, at which a C string would end.
    // That case also splits its literal after "\x01", since the "c" would otherwise be read as
    // part of the hexadecimal escape.
    std::string in, want;
  } cases[] = {
      {"plain", "Rechnung", "Rechnung"},
      {"umlauts kept", "Bilder Größe", "Bilder Größe"},
      {"separators", "../a/b\\c:d", "..-a-b-c-d"},
      {"control characters and NUL", std::string("a\tb\x01" "c", 5) + std::string(1, '\0') + "d", "a_b_c_d"},
      {"blanks around go", "  x  ", "x"},
      {"dot refused", ".", ""},
      {"dot dot refused", " .. ", ""},
      {"empty", "", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(SafePathComponent(fw::String(c.in)).Utf8(), c.want) << c.name;
  const fw::String longName = SafePathComponent(fw::String(std::string(300, 'a') + "ü"));
  EXPECT_EQ(longName.ByteLength(), static_cast<std::size_t>(kMaxPathComponentBytes));
  // Each "ü" takes two bytes in UTF-8, so the first one would end at byte 201. It is dropped
  // whole, because half a character would be invalid text.
  const fw::String cutInUmlauts = SafePathComponent(fw::String(std::string(199, 'a') + "üü"));
  EXPECT_EQ(cutInUmlauts.Utf8(), std::string(199, 'a'));  // whole characters only
}

TEST_F(Files, PathTexts) {
  EXPECT_FALSE(PathsDiffer("HD:Docs:", "hd:docs"));
  // The comparison ignores case and a final ":", but it does not treat "/" as ":".
  EXPECT_TRUE(PathsDiffer("HD:Docs", "HD/Docs"));
  EXPECT_EQ(NormalizePathText("HD:Docs:", false).Utf8(), "HD:Docs");
  // The colon of a bare volume name is kept, although a final colon is otherwise removed.
  EXPECT_EQ(NormalizePathText("HD:", false).Utf8(), "HD:");
  EXPECT_EQ(NormalizePathText("/a/b/", true).Utf8(), ":a:b");
  EXPECT_EQ(NormalizePathText("  ", true).Utf8(), "");
  EXPECT_EQ(PathParent("HD:Docs:a.pdf").Utf8(), "HD:Docs");
  // A final ":" marks the folder itself, so the parent text is that folder and not "HD".
  EXPECT_EQ(PathParent("HD:Docs:").Utf8(), "HD:Docs");
  EXPECT_EQ(PathParent("a.pdf").Utf8(), "");
  fw::String folder, name;
  SplitPath("a.pdf", folder, name);
  EXPECT_EQ(folder.Utf8(), "");
  EXPECT_EQ(name.Utf8(), "a.pdf");
  // The same two variables are used again on purpose: the earlier "a.pdf" must be overwritten with
  // an empty name.
  SplitPath("HD:Docs:", folder, name);
  EXPECT_EQ(folder.Utf8(), "HD:Docs:");
  EXPECT_EQ(name.Utf8(), "");
  // Slashes are turned into colons, and the folder comes back without the final ":" that a pure
  // folder path keeps.
  SplitPath("HD/Docs/a.pdf", folder, name);
  EXPECT_EQ(folder.Utf8(), "HD:Docs");
  EXPECT_EQ(name.Utf8(), "a.pdf");
}

TEST_F(Files, PathTextsAndItemsRoundTrip) {
  Write("Docs/a.pdf");
  fw::Ref<fw::FolderItem> docs = Item("Docs");
  fw::String text = FolderItemPathText(docs);
  // The final colon tells a folder from a file and lets a name be appended directly, as the next
  // check does.
  EXPECT_TRUE(fw::EndsWith(text, ":"));
  EXPECT_EQ(FolderItemPathText(Item("Docs/a.pdf")).Utf8(), text.Utf8() + "a.pdf");
  EXPECT_EQ(FolderItemPathText(fw::New<fw::FolderItem>("/")).Utf8(), ":");
  EXPECT_EQ(FolderItemPathText(nullptr).Utf8(), "");
  fw::Ref<fw::FolderItem> back = PathToFolderItem(text + "a.pdf");
  ASSERT_TRUE(back);
  EXPECT_EQ(back->PosixPath(), (root_ / "Docs/a.pdf").string());
  // The file does not exist yet, but a path to it still gives an item, so it can serve as the
  // target of a save. Paths with slashes are accepted as well.
  ASSERT_TRUE(PathToFolderItem((root_ / "Docs/new.pdf").string()));
  EXPECT_FALSE(PathToFolderItem(""));
  // The placeholder is found regardless of case. The folder's text ends with ":" and another
  // follows the placeholder, yet the result has only one.
  EXPECT_EQ(ReplacePathPlaceholder("%DOCS%:a.pdf", "%docs%", docs).Utf8(), text.Utf8() + "a.pdf");
  EXPECT_EQ(ReplacePathPlaceholder("%x%:a", "%docs%", docs).Utf8(), "%x%:a");
  // A folder has no file name, so the result is empty and not "Docs".
  EXPECT_EQ(FolderItemFileName(docs).Utf8(), "");
  EXPECT_EQ(FolderItemFileName(Item("Docs/a.pdf")).Utf8(), "a.pdf");
  EXPECT_TRUE(IsExistingFolder(docs));
  EXPECT_TRUE(IsExistingFolder(fw::New<fw::FolderItem>("/")));
  EXPECT_FALSE(IsExistingFolder(Item("Docs/a.pdf")));
  EXPECT_FALSE(IsExistingFolder(Item("nope")));
  EXPECT_FALSE(IsExistingFolder(nullptr));
}

TEST_F(Files, DeleteFolderTree) {
  // Here nil and a missing folder are failures, unlike with DeleteFolder.
  EXPECT_FALSE(DeleteFolderTree(nullptr));
  EXPECT_FALSE(DeleteFolderTree(Item("missing")));
  Write("keep/k.txt");
  Write("t/a/b.txt");
  Write("t/c.txt");
  fs::create_symlink(root_ / "keep", root_ / "t/link");
  EXPECT_TRUE(DeleteFolderTree(Item("t")));
  EXPECT_FALSE(fs::exists(root_ / "t"));
  EXPECT_TRUE(fs::exists(root_ / "keep/k.txt"));
}

TEST_F(Files, SaveDialogGivesItsDefaultSuffix) {
  fs::create_directories(root_ / "out");
  fw::testing::Expect::SaveFile((root_ / "out/Rechnung").string());
  fw::Ref<fw::FolderItem> got =
      SaveFileDialog(Item("out"), "Rechnung", "PDF;", "Speichern als PDF", "pdf", nullptr);
  ASSERT_TRUE(got);
  EXPECT_EQ(got->Name().Utf8(), "Rechnung.pdf");
  const auto& rec = fw::testing::Recorded::FileDialogs().back();
  EXPECT_EQ(rec.defaultSuffix.Utf8(), "pdf");
  EXPECT_EQ(rec.title.Utf8(), "Speichern als PDF");
  fw::testing::Expect::SaveFile((root_ / "out/Rechnung.txt").string());
  // The suffix is only a default: a name that already has an extension keeps it. The suggested "R"
  // plays no part, since the queued answer decides the name.
  EXPECT_EQ(SaveFileDialog(Item("out"), "R", "PDF;", "T", "pdf")->Name().Utf8(), "Rechnung.txt");
  fw::testing::Expect::SaveFile((root_ / "out/Rechnung").string());
  EXPECT_EQ(SaveFileDialog(Item("out"), "R", "PDF;", "T", "")->Name().Utf8(), "Rechnung");
  // A nil answer stands for a cancelled dialog, and the caller gets nil.
  fw::testing::Expect::SaveFile(nullptr);
  EXPECT_FALSE(SaveFileDialog(Item("out"), "R", "PDF;", "T", "pdf"));
}

TEST_F(Files, OpenDialogStartsWhereThePathPoints) {
  Write("Docs/a.kdf");
  fw::Ref<fw::FolderItem> docs = Item("Docs");
  fw::testing::Expect::OpenFile(nullptr);
  // The dialog is cancelled but still recorded. As the path ends with ":", all of it is the
  // starting folder and no name is suggested.
  OpenFileDialog(FolderItemPathText(docs), "", "Formular öffnen", nullptr);
  EXPECT_EQ(fw::testing::Recorded::FileDialogs().back().folder.Utf8(), docs->PosixPath());
  EXPECT_EQ(fw::testing::Recorded::FileDialogs().back().suggestedName.Utf8(), "");
  fw::testing::Expect::OpenFile((root_ / "Docs/a.kdf").string());
  // With a file at the end, the path is split into the starting folder and the suggested name.
  fw::Ref<fw::FolderItem> got = OpenFileDialog(FolderItemPathText(docs) + "a.kdf", "", "T", nullptr);
  ASSERT_TRUE(got);
  EXPECT_EQ(fw::testing::Recorded::FileDialogs().back().folder.Utf8(), docs->PosixPath());
  EXPECT_EQ(fw::testing::Recorded::FileDialogs().back().suggestedName.Utf8(), "a.kdf");
}

TEST_F(Files, CreateAndDeleteWithRetries) {
  EXPECT_FALSE(CreateFileRetry(nullptr, ""));
  // Without its parent folder the file cannot be created, and once the attempts are used up the
  // result is nil.
  EXPECT_FALSE(CreateFileRetry(Item("no/such/folder/x.bin"), ""));
  fw::Ref<fw::BinaryStream> s = CreateFileRetry(Item("x.bin"), "");
  ASSERT_TRUE(s);
  s->Close();
  EXPECT_TRUE(fs::exists(root_ / "x.bin"));
  fw::Ref<fw::FolderItem> x = Item("x.bin");
  // The outcome is read from the item's last error code, so the same object must be kept; another
  // call of Item would give a new one.
  DeleteFileRetry(x);
  EXPECT_EQ(x->LastErrorCode(), 0);
  Write("full/f.txt");
  fw::Ref<fw::FolderItem> full = Item("full");
  // A folder that still has contents is not removed by this function, which leaves an error code
  // on the item.
  DeleteFileRetry(full);
  EXPECT_NE(full->LastErrorCode(), 0);
  // A nil record set counts as empty, so callers need no check of their own.
  EXPECT_TRUE(RecordSetIsEmpty(nullptr));
}

}  // namespace
