/*
 * Checks how file types match names by extension: one type alone, a type holding a star, and a set
 * whose items keep the order they were added in. Names are only compared as text, since no test
 * here creates the files it asks about.
 */
#include <gtest/gtest.h>

#include "fw/Exceptions.h"
#include "fw/FileType.h"
#include "fw/FolderItem.h"

using fw::FileType;
using fw::FileTypeSet;
using fw::New;

TEST(FileType, ExtensionsWithOrWithoutDotMatchIgnoringCase) {
  auto pdf = New<FileType>("PDF", "pdf; .PDF;*.Pdf", "application/pdf");
  // Three spellings of one extension stay three entries, so duplicates are not folded.
  EXPECT_EQ(pdf->ExtensionList().size(), 3u);
  auto tgz = New<FileType>("Archive", ".tar.gz;;tgz");
  struct Row {
    const char* file;
    bool pdf, tgz;
  } rows[] = {
      {"Rechnung.pdf", true, false}, {"RECHNUNG.PDF", true, false}, {"x.pdfx", false, false},
      {"pdf", false, false},         {".pdf", false, false},        {"a.tar.gz", false, true},
      {"a.TGZ", false, true},        {"a.gz", false, false},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.file);
    EXPECT_EQ(pdf->Matches(r.file), r.pdf);
    // The bare name and the FolderItem form of Matches are both exercised; "a.gz" fails because
    // ".tar.gz" must match as a whole.
    EXPECT_EQ(tgz->Matches(fw::FolderItem(std::string("/tmp/") + r.file)), r.tgz);
  }
  pdf->SetMacType("PDF ");
  pdf->SetMacCreator("prvw");
  EXPECT_EQ(pdf->MacType().Utf8(), "PDF ");
  EXPECT_EQ(pdf->Text().Utf8(), "PDF;");
}

TEST(FileType, AStarAloneMatchesEveryFile) {
  for (const char* ext : {"*", "*.*", " * ", "pdf;*"}) {
    SCOPED_TRACE(ext);
    auto any = New<FileType>("any", ext);
    for (const char* file : {"Rechnung.pdf", "README", ".profile", "a.b.c"})
      EXPECT_TRUE(any->Matches(file)) << file;
    EXPECT_FALSE(any->Matches(""));
  }
  // A star before an extension still names that extension only.
  EXPECT_FALSE(New<FileType>("PDF", "*.pdf")->Matches("a.txt"));
}

TEST(FileTypeSet, TextFormAndMatching) {
  auto db = New<FileType>("Database", "sqlite;db");
  auto pdf = New<FileType>("PDF", "pdf");
  FileTypeSet set;
  EXPECT_EQ(set.Text().Utf8(), "");
  set.Add(db);
  set.Add(pdf);
  EXPECT_EQ(set.Count(), 2);
  EXPECT_EQ(set.Text().Utf8(), "Database;PDF;");
  EXPECT_EQ(set.Item(1), pdf);
  EXPECT_THROW(set.Item(2), fw::OutOfBoundsException);
  // "daten.DB" matches through the second extension, "db", and Match returns the very object that
  // was added.
  EXPECT_EQ(set.Match(fw::FolderItem("/x/daten.DB")), db);
  EXPECT_FALSE(set.Matches(fw::FolderItem("/x/bild.png")));
}
