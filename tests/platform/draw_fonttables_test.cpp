// Font files, tables and metrics of installed free fonts.
#include <gtest/gtest.h>

#include <filesystem>

#include "fw/FolderItem.h"
#include "fw/FontTables.h"
#include "fw/SpecialFolder.h"

TEST(FontTables, MatchTablesMetricsWidths) {
  fw::Ref<fw::FolderItem> regular = fw::FontTables::FontFile("DejaVu Sans", false, false);
  fw::Ref<fw::FolderItem> bold = fw::FontTables::FontFile("DejaVu Sans", true, false);
  ASSERT_TRUE(regular);
  ASSERT_TRUE(bold);
  EXPECT_EQ(regular->Name(), "DejaVuSans.ttf");
  EXPECT_EQ(bold->Name(), "DejaVuSans-Bold.ttf");
  const fw::String path = regular->AbsolutePath();
  fw::Bytes head = fw::FontTables::Table(path, "head");
  // The TrueType format fixes the length of this table at 54 bytes; the magic number starts at
  // offset 12.
  ASSERT_EQ(head.size(), 54u);
  EXPECT_EQ(head.substr(12, 4), std::string("\x5F\x0F\x3C\xF5", 4));  // magic number
  EXPECT_FALSE(fw::FontTables::Table("DejaVu Sans", false, false, "OS/2").empty());
  // An unknown tag, a tag that is not four characters long and a missing file all give empty
  // bytes, not an error.
  EXPECT_TRUE(fw::FontTables::Table(path, "zzzz").empty());
  EXPECT_TRUE(fw::FontTables::Table(path, "toolong").empty());
  EXPECT_TRUE(fw::FontTables::Table("/nonexistent.ttf", "head").empty());

  fw::FontTables::Metrics m = fw::FontTables::FontMetrics(path);
  ASSERT_TRUE(m.ok);
  EXPECT_EQ(m.unitsPerEm, 2048);
  EXPECT_GT(m.ascent, 700);
  // Descent counts downward from the baseline and is therefore negative.
  EXPECT_LT(m.descent, 0);
  EXPECT_LT(m.bbox[0], 0);
  EXPECT_EQ(m.familyName, "DejaVu Sans");
  EXPECT_FALSE(m.fixedPitch);
  EXPECT_TRUE(fw::FontTables::FontMetrics(fw::FontTables::FontFile("DejaVu Sans Mono", false, false)->AbsolutePath()).fixedPitch);
  EXPECT_FALSE(fw::FontTables::FontMetrics("/nonexistent.ttf").ok);

  auto w = fw::FontTables::Widths(path);
  // Widths are scaled to 1000 units per em: 651 * 1000 / 2048 = 317.9, rounded to 318. Cutting off
  // the fraction would give 317.
  EXPECT_EQ(w[' '], 318);  // 651 units of 2048
  EXPECT_GT(w['W'], w['i']);
  EXPECT_GT(w[0x80], 0);   // the euro sign in Windows-1252
  EXPECT_EQ(fw::FontTables::Widths("/nonexistent.ttf")[65], 0);
}

TEST(FontTables, InstalledFontFileByNameUserFoldersFirst) {
  namespace fs = std::filesystem;
  // A system font by its file name, found in a subfolder.
  fw::Ref<fw::FolderItem> system = fw::FontTables::InstalledFontFile("DejaVuSans.ttf");
  ASSERT_TRUE(system);
  // rfind with position 0 can match only at the very start, so this tests that the path begins
  // with /usr/.
  EXPECT_EQ(system->PosixPath().rfind("/usr/", 0), 0u) << system->PosixPath();
  EXPECT_TRUE(system->Exists());
  // Letter case is not needed to match.
  fw::Ref<fw::FolderItem> folded = fw::FontTables::InstalledFontFile("dejavusans.TTF");
  ASSERT_TRUE(folded);
  // The result carries the file's name as it is on disk, not as it was asked for.
  EXPECT_EQ(folded->Name(), "DejaVuSans.ttf");
  // The user's copy (the tests' private HOME) wins over the system's.
  const fs::path user = fs::path(fw::SpecialFolder::Fonts()->PosixPath()) / "sub";
  // The copies go into a subfolder, so the user's fonts must be searched in depth too.
  fs::create_directories(user);
  fs::copy_file(system->PosixPath(), user / "DejaVuSans.ttf", fs::copy_options::overwrite_existing);
  // The same font under another file name: the lookup goes by the name of the file, not by the
  // family stored inside it.
  fs::copy_file(system->PosixPath(), user / "Arial Narrow.ttf", fs::copy_options::overwrite_existing);
  EXPECT_EQ(fw::FontTables::InstalledFontFile("DejaVuSans.ttf")->PosixPath(), (user / "DejaVuSans.ttf").string());
  EXPECT_EQ(fw::FontTables::InstalledFontFile("Arial Narrow.ttf")->PosixPath(), (user / "Arial Narrow.ttf").string());
  // No name, a path or a name nobody has: nil.
  for (const char* bad : {"", ".", "..", "../fonts/DejaVuSans.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                          "Keine Schrift.ttf"})
    EXPECT_FALSE(fw::FontTables::InstalledFontFile(bad)) << bad;
  // A copy left behind would win over the system's font in later lookups, including the first one
  // of this test when run again with the same HOME.
  fs::remove_all(user);
}
