// CSettingsIni and CSettingsStream: the line grammar, byte-exact files in
// Windows-1252 / Mac OS Roman, a configparser read of what the writer makes,
// and the safe rewrite (load before save, temporary file, refusals).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "controls/CSettingsIni.h"
#include "controls/CSettingsStream.h"
#include "fw/FolderItem.h"
#include "fw/Shell.h"
#include "support/FifoWatch.h"
#include "support/ProcessReads.h"
#include "support/TempFolderTest.h"

using fw::New;
using fw::Ref;
using fw::String;
namespace fs = std::filesystem;

namespace {

class IniFile : public support::TempFolderTest {
 protected:
  fs::path Path(const std::string& name) const { return root / name; }
  Ref<fw::FolderItem> Item(const std::string& name) const { return New<fw::FolderItem>(Path(name).string()); }
  // A store on `name`, in Windows-ANSI mode unless told otherwise.
  Ref<CSettingsIni> Store(const std::string& name, bool ansi = true) const {
    auto s = New<CSettingsIni>();
    s->SetWindowsANSI(ansi);
    s->SetFile(Item(name));
    return s;
  }
};

// The layout the writer gives, as the reader's documentation shows it.
TEST_F(IniFile, WrittenByteLayout) {
  auto s = Store("layout.kdf");
  s->SetAsString("report=name", "");
  s->SetAsString("report=topic", "0");
  s->Item_Add("", "-", "", true);
  EXPECT_EQ(s->Save(), 3);
  EXPECT_EQ(Get(Path("layout.kdf")), "[report]\r\nname=\r\ntopic=0\r\n\r\n[]\r\n-=\r\n");
  EXPECT_FALSE(s->IsModified());
  EXPECT_EQ(s->Save(), -8);
  EXPECT_EQ((fs::status(Path("layout.kdf")).permissions() & fs::perms::all), fs::perms(0600));
}

// A normalised file read and written back is byte for byte the same.
TEST_F(IniFile, RoundTripIsByteExact) {
  struct Row {
    const char* name;
    bool ansi;
    std::string bytes;
  } rows[] = {
      {"cp1252", true,
       "[Report]\r\nName=Rechnung \x80 \xE4\xF6\xFC\xDF \x81\x8D\xFF  \r\nEmpty=\r\n"
       "Memo=Zeile 1%0D%0AZeile 2%0D%0A\r\n-=\r\n-=\r\nk = v =x\r\n\r\n[Feld 1]\r\nX=1\r\n"},
      {"macroman", false, "[Report]\nName=\x8A\x9A\x9F\xA7 \xDB\nk=v\n\n[b]\n-=\n"},
  };
  for (const Row& r : rows) {
    const std::string file = std::string(r.name) + ".kdf";
    Put(Path(file), r.bytes);
    auto s = Store(file, r.ansi);
    EXPECT_EQ(s->Section_Count(), 2) << r.name;
    EXPECT_FALSE(s->IsModified()) << r.name;
    s->SetIsModified(true);  // force a rewrite of unchanged content
    ASSERT_GT(s->Save(), 0) << r.name;
    EXPECT_EQ(Get(Path(file)), r.bytes) << r.name;
  }
  auto s = Store("cp1252.kdf");
  EXPECT_EQ(s->AsString("report=name").Utf8(), "Rechnung \xE2\x82\xAC \xC3\xA4\xC3\xB6\xC3\xBC\xC3\x9F \xC2\x81\xC2\x8D\xC3\xBF  ");
  EXPECT_EQ(s->AsText("report=memo").Utf8(), "Zeile 1\nZeile 2\n");
  EXPECT_EQ(s->AsString_ByNames("Report", "k ", "").Utf8(), " v =x");
  EXPECT_FALSE(s->Exists("report=k"));
}

TEST_F(IniFile, EncodingAndLineEndsFollowWindowsANSI) {
  for (bool ansi : {true, false}) {
    auto s = Store(ansi ? "a.ini" : "m.ini", ansi);
    s->SetAsString_ByNames("s", "k", "\xC3\xA4");  // ä
    ASSERT_EQ(s->Save(), 1);
    EXPECT_EQ(Get(Path(ansi ? "a.ini" : "m.ini")), ansi ? "[s]\r\nk=\xE4\r\n" : "[s]\nk=\x8A\n");
  }
}

// The bytes written agree with iconv's reading of the two encodings.
TEST_F(IniFile, BytesAgreeWithIconv) {
  const std::string text = "Gr\xC3\xBC\xC3\x9F\xC3\xA9 \xE2\x80\x9Ex\xE2\x80\x9C \xE2\x80\x93 \xE2\x80\xA6 \xC3\x84\xC3\x96\xC3\x9C";
  struct {
    bool ansi;
    const char* charset;
    const char* eol;
  } modes[] = {{true, "WINDOWS-1252", "\r\n"}, {false, "MACINTOSH", "\n"}};
  for (auto& m : modes) {
    const std::string file = std::string(m.charset) + ".ini";
    auto s = Store(file, m.ansi);
    s->SetAsString_ByNames("Sekti\xC3\xB6n", "Schl\xC3\xBC" "ssel", String(text));
    ASSERT_EQ(s->Save(), 1);
    fw::Shell sh;
    ASSERT_TRUE(sh.Execute("iconv", {"-f", m.charset, "-t", "UTF-8", Path(file).string()})) << sh.Result().Utf8();
    const std::string eol = m.eol;
    EXPECT_EQ(sh.Result().Utf8(), "[Sekti\xC3\xB6n]" + eol + "Schl\xC3\xBCssel=" + text + eol) << m.charset;
  }
}

TEST_F(IniFile, GrammarEdgeCases) {
  Put(Path("g.ini"),
      "top=1\r\n"                     // above any header
      "  \t indented=2\n"             // LF line end, indentation
      "   ; comment\r"                // CR line end, indented comment
      "[Sec]   \r\n"                  // header with trailing blanks
      "a = b \r\n"                    // blanks belong to key and value
      "bare\r\n"                      // no "=": all key
      "-\r\n"                         // separator
      "dup=1\r\n"
      "x=1=2\r\n"
      "dup=2\r\n"
      "[NotHeader] ;c\r\n"            // text after a header: an item
      "[Lonely]\r\n"                  // no items: disappears
      "[sec]\r\n"                     // the same section again
      "more=m\r\n");
  auto s = Store("g.ini");
  ASSERT_EQ(s->Section_Count(), 2);
  EXPECT_TRUE(s->Section_Name(0).Exact(""));
  EXPECT_TRUE(s->Section_Name(1).Exact("Sec"));
  EXPECT_EQ(s->AsString("=indented").Utf8(), "2");
  EXPECT_EQ(s->AsString_ByNames("sec", "a ", "?").Utf8(), " b ");
  EXPECT_EQ(s->AsString("sec=x").Utf8(), "1=2");
  EXPECT_EQ(s->AsString("sec=dup").Utf8(), "2");
  EXPECT_EQ(s->AsString_ByNames("sec", "[NotHeader] ;c", "?").Utf8(), "");
  EXPECT_FALSE(s->Section_Exists("lonely"));
  auto sec = s->Section_Find("SEC");
  EXPECT_EQ(sec->PosOfName("dup"), 3);
  EXPECT_EQ(sec->Tag(3), CSettings::TagChanged);
  EXPECT_EQ(sec->Name(sec->Last()).Utf8(), "more");
  // The item that looks like a header is written so that it reads back as
  // the same item; the comment stays before the line it stood before.
  s->SetIsModified(true);
  EXPECT_EQ(s->Save(), 9);
  EXPECT_EQ(Get(Path("g.ini")),
            "[]\r\ntop=1\r\nindented=2\r\n\r\n   ; comment\r\n[Sec]\r\na = b \r\nbare=\r\n-=\r\ndup=2\r\n"
            "x=1=2\r\n[NotHeader] ;c=\r\nmore=m\r\n");
  sec->DeleteByName("[NotHeader] ;c");
  s->SetIsModified(true);
  EXPECT_EQ(s->Save(), 8);
  EXPECT_EQ(Get(Path("g.ini")),
            "[]\r\ntop=1\r\nindented=2\r\n\r\n   ; comment\r\n[Sec]\r\na = b \r\nbare=\r\n-=\r\ndup=2\r\n"
            "x=1=2\r\nmore=m\r\n");
}

TEST_F(IniFile, EmptyAndMissingFiles) {
  Put(Path("empty.ini"), "");
  auto e = Store("empty.ini");
  e->Load(nullptr);
  EXPECT_EQ(e->Section_Count(), 0);
  EXPECT_FALSE(e->IsModified());
  auto m = Store("missing.ini");
  EXPECT_EQ(m->AsInteger("a=b=7"), 7);
  EXPECT_FALSE(fs::exists(Path("missing.ini")));
  EXPECT_EQ(m->Save(), 0);  // the default is not written, its section is
  EXPECT_EQ(Get(Path("missing.ini")), "[a]\r\n");
  auto none = New<CSettingsIni>();
  EXPECT_FALSE(none->IsWritable());
  EXPECT_EQ(none->Save(), -9);
  none->SetFilename(fw::PosixToColonPath(Path("empty.ini").string()));
  ASSERT_NE(none->File(), nullptr);
  EXPECT_EQ(none->File()->NativePath().Utf8(), Path("empty.ini").string());
  none->SetFilename("");
  EXPECT_EQ(none->File(), nullptr);
}

TEST_F(IniFile, MissingNameFoundInLowerThenTitleCase) {
  Put(Path("report one.kdf"), "[r]\r\nk=lower\r\n");
  auto s = New<CSettingsIni>();
  s->SetFile(Item("Report ONE.kdf"));
  EXPECT_EQ(s->File()->Name().Utf8(), "report one.kdf");
  fs::remove(Path("report one.kdf"));
  Put(Path("Report One.kdf"), "[r]\r\nk=title\r\n");
  s->SetFile(Item("REPORT ONE.kdf"));
  EXPECT_EQ(s->File()->Name().Utf8(), "Report One.kdf");
  EXPECT_EQ(s->AsString("r=k").Utf8(), "title");
  s->SetFile(Item("Other.kdf"));
  EXPECT_EQ(s->File()->Name().Utf8(), "Other.kdf");
}

TEST_F(IniFile, WritabilityIsRememberedPerAssignedFile) {
  auto s = Store("w.ini");
  EXPECT_TRUE(s->IsWritable());
  fs::remove_all(root);
  Put(root, "now a file");  // the folder is a file now
  EXPECT_TRUE(s->IsWritable());  // remembered
  s->SetFile(s->File());
  EXPECT_FALSE(s->IsWritable());
}

TEST_F(IniFile, ApplicationSettingsFile) {
  // The application's shipped files lie in <app>/share: <app> is the folder
  // that holds the application, where its settings file belongs.
  fs::create_directories(Path("app/share"));
  setenv("ZOV_SHARE_DIR", Path("app/share").c_str(), 1);
  auto s = New<CSettingsIni>();
  s->SetWindowsANSI(true);
  s->Filename_App(false, "", false);
  ASSERT_NE(s->File(), nullptr);
  EXPECT_EQ(s->File()->NativePath().Utf8(), Path("app/share.ini").string());
  EXPECT_FALSE(fs::exists(Path("app/share.ini")));  // made by the first Save
  s->SetAsString("a=b", "1");
  EXPECT_EQ(s->Save(), 1);
  EXPECT_EQ((fs::status(Path("app/share.ini")).permissions() & fs::perms::all), fs::perms(0600));

  Put(Path("app/Other.ini"), "[x]\r\ny=found\r\n");
  auto o = New<CSettingsIni>();
  o->SetWindowsANSI(true);
  o->Filename_App(true, "Other.ini", true);
  ASSERT_NE(o->File(), nullptr);
  EXPECT_EQ(o->AsString("x=y").Utf8(), "found");
  unsetenv("ZOV_SHARE_DIR");
}

// --- faults: load before save, no emptying, failures reported ------------------

TEST_F(IniFile, SavingUnloadedStoreKeepsTheFile) {
  const std::string before = "[old]\r\nk=v\r\n";
  Put(Path("keep.ini"), before);
  auto marked = Store("keep.ini");
  marked->SetIsModified(true);  // no access before the save
  EXPECT_EQ(marked->Save(), 1);
  EXPECT_EQ(Get(Path("keep.ini")), before);

  auto added = Store("keep.ini");
  added->Section_Add("new");
  EXPECT_EQ(added->Save(), 1);
  EXPECT_EQ(Get(Path("keep.ini")), "[new]\r\n\r\n[old]\r\nk=v\r\n");

  CSettingsStream st;
  st.SetWindowsANSI(true);
  st.SetStream("[old]\r\nk=v");
  st.SetIsModified(true);
  EXPECT_EQ(st.Save(), 1);
  EXPECT_EQ(st.Stream(), "[old]\r\nk=v");
}

TEST_F(IniFile, FailedWriteIsReportedAndKeepsState) {
  auto s = Store("sub/f.ini");
  fs::create_directories(Path("sub"));
  EXPECT_TRUE(s->IsWritable());
  s->SetAsString("a=b", "1");
  fs::remove_all(Path("sub"));
  Put(Path("sub"), "a file where the folder should be");
  EXPECT_EQ(s->Save(), -1);
  EXPECT_FALSE(s->LastError().IsEmpty());
  EXPECT_TRUE(s->IsModified());
  EXPECT_EQ(Get(Path("sub")), "a file where the folder should be");
  // The folder comes back: the same store saves now.
  fs::remove(Path("sub"));
  fs::create_directories(Path("sub"));
  EXPECT_EQ(s->Save(), 1);
  EXPECT_TRUE(s->LastError().IsEmpty());
  EXPECT_EQ(Get(Path("sub/f.ini")), "[a]\r\nb=1\r\n");
}

TEST_F(IniFile, UnreadableFileIsNotOverwritten) {
  // A link to a file on a volume that is not there: it exists, cannot be read,
  // and writing through it would put a lone new file in its place.
  fs::create_symlink(Path("gone/real.ini"), Path("link.ini"));
  auto s = Store("link.ini");
  s->SetAsString("a=b", "1");
  EXPECT_EQ(s->Save(), -1);
  const std::string unread = "Die Einstellungsdatei konnte nicht gelesen werden und wird nicht überschrieben: ";
  EXPECT_EQ(s->LastError().Utf8(), unread + Path("link.ini").string());
  EXPECT_TRUE(fs::is_symlink(Path("link.ini")));
  EXPECT_FALSE(fs::exists(Path("gone")));
  // A folder standing at the file's place is no writable file.
  fs::create_directories(Path("dir.ini"));
  auto d = Store("dir.ini");
  d->SetAsString("a=b", "1");
  EXPECT_EQ(d->Save(), -9);
  EXPECT_EQ(d->LastError().Utf8(), Path("dir.ini").string() + " ist keine reguläre Datei: nicht gespeichert");
  EXPECT_TRUE(fs::is_directory(Path("dir.ini")));
}

// Only a regular file within the limit is read: a pipe is never opened (the
// read would wait for ever), a device or a file over 32 MiB (a sparse one
// of 3 GiB here) is not read; none is overwritten by a save.
TEST_F(IniFile, OnlyARegularFileWithinTheLimitIsReadAndNoOtherIsOverwritten) {
  fs::create_symlink("/dev/zero", Path("zero.ini"));
  support::MakeSparseFile(Path("huge.ini"), "[s]\r\na=1\r\n", std::uintmax_t(3) << 30);
  support::FifoWatch pipe(Path("pipe.ini").string());
  ASSERT_TRUE(pipe.Made());
  const std::int64_t before = support::BytesReadByThisProcess();
  for (const char* name : {"zero.ini", "huge.ini", "pipe.ini"}) {
    SCOPED_TRACE(name);
    auto s = Store(name);
    EXPECT_FALSE(s->Exists_ByNames("s", "a"));
    s->SetAsString("s=a", "2");
    EXPECT_EQ(s->Save(), -1);
    EXPECT_EQ(s->LastError().Utf8(), "Die Einstellungsdatei konnte nicht gelesen werden und wird nicht "
                                     "überschrieben: " + Path(name).string());
  }
  EXPECT_LT(support::BytesReadByThisProcess() - before, std::int64_t(1) << 20);
  EXPECT_FALSE(pipe.Stop()) << "the pipe was opened";
  EXPECT_TRUE(fs::is_symlink(Path("zero.ini")));
  EXPECT_EQ(fs::file_size(Path("huge.ini")), std::uintmax_t(3) << 30);
  // Within the limit: read.
  fs::resize_file(Path("huge.ini"), 10);
  EXPECT_EQ(Store("huge.ini")->AsString_ByNames("s", "a", "").Utf8(), "1");
}

// What a line could not carry as it is goes out as an "&#x...;" escape, so
// every section name, key and value reads back as it was stored, in every
// mode of both stores; text of the encoding's own characters stays as it is.
struct StoredItem {
  std::string section, key, value;
};

const StoredItem kHardItems[] = {
    {"s", "a=b", "v]"},
    {"s", "a\nb", "line\nbreak"},
    {"s", "a\r", "cr\r"},
    {"s", "[x", "v]"},
    {"s", "[x]", ""},
    {"s", ";x", "semicolon"},
    {"s", " \t;x", "blank tab"},
    {"s", " lead", "leading blank"},
    {"s", "\tlead", "leading tab"},
    {"s", "&#x3D;", "&#x3D; &#x41; &amp; &#xZZ;"},
    {"s", "plain", "  blanks both ends  "},
    {"s", "crlf", "one\r\ntwo\nthree\rfour"},
    {"s", "lf", "a\nb"},
    {"s", "\xC5\x81\xC3\xB3" "d\xC5\xBA", "\xC5\x81\xC3\xB3" "d\xC5\xBA \xE2\x82\xAC \xE6\x97\xA5"},  // Łódź € 日
    {"bad\nsection", "k", "v"},
    {"sec]tion", "k", "v"},
    {" ", "k", "v"},
    {"s", "last", "ends in blanks  \t"},
};

void ExpectHardItems(CSettings& back, const char* mode) {
  for (const StoredItem& it : kHardItems) {
    EXPECT_TRUE(back.Exists_ByNames(String(it.section), String(it.key))) << mode << " " << it.key;
    EXPECT_EQ(back.AsString_ByNames(String(it.section), String(it.key), "missing").Utf8(), it.value)
        << mode << " " << it.key;
  }
}

TEST_F(IniFile, EveryItemReadsBackAsItWasStored) {
  for (bool ansi : {true, false}) {
    const char* mode = ansi ? "ansi" : "mac";
    const std::string before = ansi ? "[s]\r\nok=1\r\n" : "[s]\nok=1\n";
    Put(Path("k.ini"), before);
    auto s = Store("k.ini", ansi);
    for (const StoredItem& it : kHardItems) s->SetAsString_ByNames(String(it.section), String(it.key), String(it.value));
    ASSERT_EQ(s->Save(), static_cast<int>(std::size(kHardItems)) + 1) << mode;
    EXPECT_EQ(Get(Path("k.ini")).rfind(before, 0), 0u) << mode;  // the old lines as they were
    auto back = Store("k.ini", ansi);
    ExpectHardItems(*back, mode);
    EXPECT_EQ(back->AsString("s=ok").Utf8(), "1");
  }
}

TEST(CSettingsStream, EveryItemReadsBackAsItWasStored) {
  for (bool ansi : {true, false}) {
    const char* mode = ansi ? "ansi" : "mac";
    CSettingsStream s;
    s.SetWindowsANSI(ansi);
    s.SetStream(ansi ? "[s]\r\nok=1" : "[s]\nok=1\n");
    for (const StoredItem& it : kHardItems) s.SetAsString_ByNames(String(it.section), String(it.key), String(it.value));
    ASSERT_EQ(s.Save(), static_cast<int>(std::size(kHardItems)) + 1) << mode;
    CSettingsStream back;
    back.SetWindowsANSI(ansi);
    back.SetStream(s.Stream());
    ExpectHardItems(back, mode);
  }
}

// Only what would break a line in the mode is escaped: a lone LF in the
// Windows-ANSI stream stays as it is, a CR LF does not.
TEST(CSettingsStream, OnlyWhatBreaksALineInTheModeIsEscaped) {
  CSettingsStream s;
  s.SetWindowsANSI(true);
  s.SetStream("[a]\r\nk=1");
  s.SetAsString_ByNames("a", "lf", "x\ny");
  s.SetAsString_ByNames("a", "crlf", "x\r\ny");
  s.SetAsString_ByNames("a", "last", "t  ");
  ASSERT_EQ(s.Save(), 4);
  EXPECT_EQ(s.Stream(), "[a]\r\nk=1\r\nlf=x\ny\r\ncrlf=x&#xD;\ny\r\nlast=t &#x20;");
  CSettingsStream back;
  back.SetWindowsANSI(true);
  back.SetStream(s.Stream());
  EXPECT_EQ(back.AsString("a=lf").Utf8(), "x\ny");
  EXPECT_EQ(back.AsString("a=crlf").Utf8(), "x\r\ny");
  EXPECT_EQ(back.AsString("a=last").Utf8(), "t  ");

  CSettingsStream mac;
  mac.SetStream("[a]\nk=1\n");
  mac.SetAsString_ByNames("a", "cr", "x\ry\r");
  mac.SetAsString_ByNames("a", "lf", "x\ny");
  ASSERT_EQ(mac.Save(), 3);
  EXPECT_EQ(mac.Stream(), "[a]\nk=1\ncr=x\ry&#xD;\nlf=x&#xA;y\n");

  CSettingsStream none;  // nothing to write: the empty text
  none.SetWindowsANSI(true);
  none.SetIsModified(true);
  EXPECT_EQ(none.Save(), 0);
  EXPECT_EQ(none.Stream(), "");
}

// A damaged line is read by the grammar's own rules and written back so that
// it reads the same; it never keeps the rest from being saved.
TEST_F(IniFile, DamagedLinesNeverBlockSaving) {
  struct Case {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"unclosed header", "[a]\r\nk=1\r\n[broken\r\nm=2\r\n"},
      {"text after a header", "[a]\r\nk=1\r\n[x] trailing text\r\nm=2\r\n"},
      {"cut inside a section name", "[a]\r\nk=1\r\n[sec"},
      {"header with a value after it", "[a]\r\nk=1\r\n[x]=y]z\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Put(Path("d.ini"), c.bytes);
    auto s = Store("d.ini");
    const int sections = s->Section_Count();
    std::vector<std::pair<std::string, std::string>> items;
    for (int i = 0; i < sections; ++i) {
      auto list = s->Section_Find(s->Section_Name(i));
      for (int k = 0; k < list->Count(); ++k)
        items.emplace_back(list->Name(k).Utf8(), list->Value(k).StringValue().Utf8());
    }
    s->SetAsString("a=new", "3");
    ASSERT_GT(s->Save(), 0) << s->LastError().Utf8();
    auto back = Store("d.ini");
    ASSERT_EQ(back->Section_Count(), sections);
    std::size_t n = 0;
    for (int i = 0; i < sections; ++i) {
      auto list = back->Section_Find(back->Section_Name(i));
      for (int k = 0; k < list->Count(); ++k) {
        if (list->Name(k).Exact("new")) continue;
        ASSERT_LT(n, items.size());
        EXPECT_EQ(list->Name(k).Utf8(), items[n].first);
        EXPECT_EQ(list->Value(k).StringValue().Utf8(), items[n].second);
        ++n;
      }
    }
    EXPECT_EQ(n, items.size());
    EXPECT_EQ(back->AsString("a=new").Utf8(), "3");
  }
}

// A stream without Windows-ANSI splits at LF; the CR of a CR LF line end is
// dropped, so a header stays a header.
TEST(CSettingsStream, CrOfACrLfLineEndIsDroppedWithoutWindowsAnsi) {
  CSettingsStream s;
  s.SetStream("[s]\r\nk=v\r\n");
  ASSERT_EQ(s.Section_Count(), 1);
  EXPECT_TRUE(s.Section_Name(0).Exact("s"));
  EXPECT_EQ(s.AsString("s=k").Utf8(), "v");
  s.SetAsString("s=n", "1");
  EXPECT_EQ(s.Save(), 2);
  EXPECT_EQ(s.Stream(), "[s]\nk=v\nn=1\n");
}

TEST_F(IniFile, LineBreaksInValuesAreEscapedAndReadBack) {
  auto s = Store("v.ini");
  s->SetAsString_ByNames("s", "k", "one\r\ntwo\nthree\rfour");
  s->SetAsString_ByNames("s", "y [x]", "no");  // "[" not first: as it is
  s->SetAsText("s=t", "a\nb");                 // the typed form keeps its own "%0D%0A"
  ASSERT_EQ(s->Save(), 3);
  EXPECT_EQ(Get(Path("v.ini")), "[s]\r\nk=one&#xD;&#xA;two&#xA;three&#xD;four\r\ny [x]=no\r\nt=a%0D%0Ab\r\n");
  auto back = Store("v.ini");
  EXPECT_EQ(back->AsString("s=k").Utf8(), "one\r\ntwo\nthree\rfour");
  EXPECT_EQ(back->AsText("s=t").Utf8(), "a\nb");
}

// Comments are kept where they stood.
TEST_F(IniFile, CommentsAreKept) {
  const std::string text = "; head\r\n[a]\r\n; about k\r\nk=1\r\n  ;indented\r\nm=2\r\n; at the end\r\n";
  Put(Path("c.ini"), text);
  auto s = Store("c.ini");
  s->SetAsString("a=k", "5");
  ASSERT_EQ(s->Save(), 2);
  EXPECT_EQ(Get(Path("c.ini")),
            "; head\r\n[a]\r\n; about k\r\nk=5\r\n  ;indented\r\nm=2\r\n; at the end\r\n");
}

// What the writer makes is plain INI for other readers too.
TEST_F(IniFile, PythonConfigparserReadsTheFile) {
  auto s = Store("py.ini");
  s->SetAsString_ByNames("Report", "Name", "Rechnung \xE2\x82\xAC \xC3\xA4");
  s->SetAsString_ByNames("Report", "Topic", "0");
  s->SetAsText("report=memo", "a\r\nb");
  s->SetAsString_ByNames("Feld 2", "Formel", "x=1 % 2");
  s->SetAsString_ByNames("Feld 2", "Leer", "");
  ASSERT_EQ(s->Save(), 5);
  const char* script =
      "import configparser, sys\n"
      "sys.stdout.reconfigure(encoding='utf-8')\n"
      "p = configparser.ConfigParser(interpolation=None, strict=False, delimiters=('=',),\n"
      "                              comment_prefixes=(';',), empty_lines_in_values=False)\n"
      "p.optionxform = str\n"
      "p.read(sys.argv[1], encoding='cp1252')\n"
      "for sec in p.sections():\n"
      "    for k, v in p.items(sec):\n"
      "        print(sec + '|' + k + '|' + v)\n";
  fw::Shell sh;
  ASSERT_TRUE(sh.Execute("python3", {"-c", script, Path("py.ini").string()})) << sh.Result().Utf8();
  EXPECT_EQ(sh.Result().Utf8(),
            "Report|Name|Rechnung \xE2\x82\xAC \xC3\xA4\n"
            "Report|Topic|0\n"
            "Report|memo|a%0D%0Ab\n"
            "Feld 2|Formel|x=1 % 2\n"
            "Feld 2|Leer|\n");
}

// --- the text-stream store -------------------------------------------------------

TEST(CSettingsStream, ReadsAndWritesBothModes) {
  CSettingsStream blank;
  blank.SetWindowsANSI(true);
  blank.SetStream(" \r\n\t\n ");
  EXPECT_EQ(blank.Section_Count(), 0);
  EXPECT_EQ(blank.Save(), -8);

  CSettingsStream lf;  // LF alone does not split in Windows-ANSI mode
  lf.SetWindowsANSI(true);
  lf.SetStream("[report]\nname=x");
  ASSERT_EQ(lf.Section_Count(), 1);
  EXPECT_TRUE(lf.Section_Name(0).Exact(""));
  EXPECT_EQ(lf.Section_Find("")->Name(0).Utf8(), "[report]\nname");

  CSettingsStream ansi;
  ansi.SetWindowsANSI(true);
  ansi.SetStream("; c\r\n[a]\r\n  k=v  \r\n\r\n\r\nk2=\xE4\r\n[b]\r\nlast=t   \r\n\r\n");
  EXPECT_EQ(ansi.AsString("a=k").Utf8(), "v  ");
  EXPECT_EQ(ansi.AsString("b=last").Utf8(), "t");
  EXPECT_EQ(ansi.AsString("b=dflt=9").Utf8(), "9");  // defaults are written here
  EXPECT_EQ(ansi.Save(), -8);
  ansi.SetIsModified(true);
  EXPECT_EQ(ansi.Save(), 4);
  EXPECT_EQ(ansi.Stream(), "; c\r\n[a]\r\nk=v  \r\nk2=\xE4\r\n\r\n[b]\r\nlast=t\r\ndflt=9");

  CSettingsStream mac;
  mac.SetStream("[a]\nk=\x8A\n");
  EXPECT_EQ(mac.AsString("a=k").Utf8(), "\xC3\xA4");
  mac.SetAsString("a=n", "1");
  EXPECT_EQ(mac.Save(), 2);
  EXPECT_EQ(mac.Stream(), "[a]\nk=\x8A\nn=1\n");

  CSettingsStream empty;
  empty.SetIsModified(true);
  EXPECT_EQ(empty.Save(), 0);
  EXPECT_EQ(empty.Stream(), "");
  EXPECT_TRUE(empty.IsWritable());
}

TEST(CSettingsStream, LaterStreamIsReadOnlyAfterClear) {
  CSettingsStream s;
  s.SetStream("[a]\nk=1\n");
  EXPECT_EQ(s.AsString("a=k").Utf8(), "1");
  s.SetStream("[a]\nk=2\n");
  EXPECT_EQ(s.AsString("a=k").Utf8(), "1");
  s.Clear();
  EXPECT_EQ(s.AsString("a=k").Utf8(), "2");
}

}  // namespace
