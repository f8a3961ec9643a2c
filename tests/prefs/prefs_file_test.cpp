// The preferences file: loading, fallback, headers, unreadable files, saving
// (atomic, reported), binary lists, and Python's plistlib as the peer.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "fw/Date.h"
#include "fw/MessageDialog.h"
#include "fw/Text.h"
#include "fw/testing.h"
#include "fw/testing_dialogs.h"
#include "prefs/prefs_test_util.h"
#include "support/FifoWatch.h"

using fw::String;
using prefs_test::Files;
namespace fs = std::filesystem;

namespace {

// Runs plist objects against real files in a folder of their own per test. A case puts bytes on
// disk, builds a plist on them, checks its error, backup, headers and tree, then changes the tree,
// saves, and compares the bytes or lets Python or xmllint judge the result. Dialogs work the other
// way round: a test queues the message it expects before the step that shows it, and tear-down
// fails if one was never shown. The constant here is the exact head of a newly made file, up to
// and including the opening dict line, so tests add only entries and closing tags.
const std::string kStandardHead =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!DOCTYPE plist PUBLIC \"-//Apple Computer//DTD PLIST 1.0//EN\" "
    "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
    "<plist version=\"1.0\">\n<dict>\n";

// A tree with every type and the texts that are hard to carry.
void FillSample(plistDict& r) {
  r.SetString("Name", "Müller & Söhne <GmbH> \"x\" 'y'");
  // A literal carriage return would reach an XML reader as a line feed, so this value only
  // survives a round trip if the writer escapes it.
  r.SetString("Lines", "first\n\tsecond\r\nthird\r");
  // Text of blanks only must come back as it is; a reader that trims element text would make it
  // equal to the empty value below.
  r.SetString("Blank", "  ");
  r.SetString("Empty", "");
  r.SetInteger("Kommas", 2);
  r.SetInteger("Neg", -15);
  r.SetDouble("Zoom", 1.25);
  r.SetBoolean("Menge3", true);
  r.SetBoolean("Off", false);
  r.SetDate("When", fw::Date(2024, 3, 5, 9, 7, 3));
  // Data is handed over as base64 text; the Python side decodes the same text, so the comparison
  // there is on the bytes.
  r.SetData("Blob", "AAEC/w==");
  r.AddArray("List");
  fw::Ref<plistDict> list = r.child("List");
  list->AppendString("a");
  list->AppendInteger(7);
  list->AppendDict();
  // Index 2 is the dict just appended: "a" has index 0 and 7 has index 1.
  list->index(2)->SetString("k", "v");
  list->AppendArray();
  // Neither dict exists yet: child() makes a missing one, so a chain of calls builds the path.
  r.child("Nested")->child("Deeper")->SetString("x", "<y>");
  r.AddChild("EmptyDict");
}

// The tree of FillSample as a Python expression; the two must be changed together. The binary test
// edits this text by searching for the Kommas entry and the escaped line ends, and puts a new
// entry before the last brace, so the spelling of those places matters as well.
const char* kSampleExpr =
    "{'Name': 'Müller & Söhne <GmbH> \"x\" \\'y\\'', 'Lines': 'first\\n\\tsecond\\r\\nthird\\r',"
    " 'Blank': '  ', 'Empty': '', 'Kommas': 2, 'Neg': -15, 'Zoom': 1.25, 'Menge3': True,"
    " 'Off': False, 'When': datetime(2024, 3, 5, 9, 7, 3), 'Blob': b64('AAEC/w=='),"
    " 'List': ['a', 7, {'k': 'v'}, []], 'Nested': {'Deeper': {'x': '<y>'}}, 'EmptyDict': {}}";

// Adds the dialog bookkeeping to the folder fixture: messages are recorded and answered by the
// test instead of waiting for a user.
class PrefsFileTest : public Files {
 protected:
  void SetUp() override {
    Files::SetUp();
    fw::testing::Enable();
  }
  void TearDown() override {
    // Counted before the list is cleared: what is still pending here is a message the test
    // expected and the code never showed.
    EXPECT_EQ(fw::testing::Expect::PendingDialogs(), 0);
    fw::testing::Expect::ClearDialogs();
    Files::TearDown();
  }
};

// A missing file sets the error but leaves a working store: an empty root tied to its plist, which
// can be filled and saved at once.
TEST_F(PrefsFileTest, MissingFileGivesEmptyStoreAndSaveWritesStandardFile) {
  fw::Ref<fw::FolderItem> f = Item("it.zov.ZOV.plist");
  plist p(f);
  EXPECT_TRUE(p.error);
  EXPECT_EQ(p.errorMessage.Utf8(), f->NativePath().Utf8() + " does not exist");
  EXPECT_EQ(p.root->count(), 0);
  EXPECT_EQ(p.root->name.Utf8(), "root");
  EXPECT_EQ(p.root->rootClass(), &p);

  p.root->SetInteger("Kommas", 2);
  ASSERT_TRUE(p.Save());
  EXPECT_EQ(Read(dir / "it.zov.ZOV.plist"),
            kStandardHead + "\t<key>Kommas</key>\n\t<integer>2</integer>\n</dict>\n</plist>\n");
  // Preferences may hold passwords, so a new file is readable and writable by its owner alone.
  EXPECT_EQ(f->Permissions() & 0777, 0600);
}

// Three readers check one written file: plistlib for the values and types, xmllint for well-formed
// XML, and the program's own reader for the way back.
TEST_F(PrefsFileTest, EveryWrittenFileReadsInPlistlibAndXmllintAndBackExactly) {
  plist p(Item("a.plist"));
  FillSample(*p.root);
  ASSERT_TRUE(p.Save());
  EXPECT_EQ(PythonCheck(dir / "a.plist", kSampleExpr), "SAME\n");
  EXPECT_EQ(Xmllint(dir / "a.plist"), "");

  plist again(Item("a.plist"));
  EXPECT_FALSE(again.error) << again.errorMessage.Utf8();
  // Comparing the whole XML also catches a changed type or order, which single getters would not
  // show.
  EXPECT_EQ(again.ToXml(), p.ToXml());
  EXPECT_EQ(again.root->GetString("Lines").Utf8(), "first\n\tsecond\r\nthird\r");
}

TEST_F(PrefsFileTest, FilesWrittenByPlistlibLoadInBothForms) {
  for (const char* format : {"xml", "binary"}) {
    SCOPED_TRACE(format);
    const std::string name = std::string("py.") + format;
    // Here Python is the writer, so the reader is tested on files that the program's own writer
    // had no part in.
    Python({"write", format, (dir / name).string(), kSampleExpr});
    plist p(Item(name));
    ASSERT_FALSE(p.error) << p.errorMessage.Utf8();
    EXPECT_EQ(p.isBinary, std::string(format) == "binary");
    plistDict& r = *p.root;
    EXPECT_EQ(r.GetString("Name").Utf8(), "Müller & Söhne <GmbH> \"x\" 'y'");
    // XML turns a raw CR into LF; the binary form keeps it.
    EXPECT_EQ(r.GetString("Lines").Utf8(),
              p.isBinary ? "first\n\tsecond\r\nthird\r" : "first\n\tsecond\nthird\n");
    // The default of 9 differs from the stored 2, so a key that was not found could not pass for a
    // right answer.
    EXPECT_EQ(r.GetInteger("Kommas", 9), 2);
    EXPECT_EQ(r.GetInteger("Neg"), -15);
    EXPECT_DOUBLE_EQ(r.GetDouble("Zoom"), 1.25);
    EXPECT_TRUE(r.GetBoolean("Menge3", false));
    EXPECT_EQ(PlistDateText(*r.GetDate("When")).Utf8(), "2024-03-05T09:07:03Z");
    EXPECT_EQ(r.GetData("Blob").Utf8(), "AAEC/w==");
    EXPECT_EQ(r.child("List")->count(), 4);
    EXPECT_EQ(r.child("List")->index(2)->GetString("k").Utf8(), "v");
    EXPECT_EQ(r.child("Nested")->child("Deeper")->GetString("x").Utf8(), "<y>");
    // Fourteen entries at the top of the sample; the nested ones are not counted. An entry added
    // to FillSample and kSampleExpr changes this number.
    EXPECT_EQ(r.count(), 14);
  }
}

// Two makers give binary files of different origin. Each is loaded, changed in one entry and
// extended by another, and must come back binary with the rest untouched.
TEST_F(PrefsFileTest, BinaryFileChangesAndSavesBackBinaryWithoutCopies) {
  struct Maker {
    const char* name;
    bool plistutil;
  };
  for (Maker m : {Maker{"python", false}, Maker{"plistutil", true}}) {
    SCOPED_TRACE(m.name);
    const std::string name = std::string("bin-") + m.name + ".plist";
    if (m.plistutil) {
      Python({"write", "xml", (dir / "src.xml").string(), kSampleExpr});
      fw::Shell sh;
      sh.Execute("plistutil", {"-i", (dir / "src.xml").string(), "-o", (dir / name).string(), "-f", "bin"});
      if (sh.ErrorCode() != 0) {
        // Older plistutil has no -f: it converts XML to binary by itself.
        sh.Execute("plistutil", {"-i", (dir / "src.xml").string(), "-o", (dir / name).string()});
      }
      // 127 is the shell's code for a command that was not found. The skip ends the whole test,
      // which is why the Python maker comes first in the list.
      if (sh.ErrorCode() == 127) GTEST_SKIP() << "plistutil is not installed";
      // The source must go, or the check for an empty folder at the end would fail.
      fs::remove(dir / "src.xml");
    } else {
      Python({"write", "binary", (dir / name).string(), kSampleExpr});
    }
    // rfind with position 0 can match only at the very start, so this asks whether the file begins
    // with the magic word.
    ASSERT_EQ(Read(dir / name).rfind("bplist", 0), 0u);

    plist p(Item(name));
    ASSERT_TRUE(p.isBinary);
    p.root->SetInteger("Kommas", 3);
    p.root->SetString("Added", "neu & <mehr>");
    ASSERT_TRUE(p.Save(true));
    EXPECT_EQ(Read(dir / name).rfind("bplist", 0), 0u);
    // The expected value is the sample with the same edits applied as text. Python compares dicts
    // without regard to order, so it does not matter where the new entry stands.
    std::string expr = kSampleExpr;
    // plistutil read the XML source, where CR is a line end like LF.
    const std::string crText = "second\\r\\nthird\\r";
    if (m.plistutil) expr.replace(expr.find(crText), crText.size(), "second\\nthird\\n");
    // 11 is the length of the searched text, quotes, colon, blank and digit included; the
    // replacement is just as long.
    expr.replace(expr.find("'Kommas': 2"), 11, "'Kommas': 3");
    // Inserted before the last character, the closing brace of the outer dict.
    expr.insert(expr.size() - 1, ", 'Added': 'neu & <mehr>'");
    EXPECT_EQ(PythonCheck(dir / name, expr), "SAME\n");
    // No temporary copy lies beside it, before or after Cleanup.
    int files = 0;
    for (const auto& e : fs::directory_iterator(dir)) files += e.path().filename() == name ? 1 : 0;
    EXPECT_EQ(files, 1);
    fs::remove(dir / name);
  }
  // Each round removed its own files, so anything still here was left behind by a load or a save.
  EXPECT_TRUE(fs::is_empty(dir));
}

// The second constructor argument is read only when the first file is missing. Values come from
// it, but savePath stays on the user's file, so a shipped default is never written to.
TEST_F(PrefsFileTest, FallbackIsReadButSaveWritesTheUsersOwnFile) {
  for (const char* format : {"xml", "binary"}) {
    SCOPED_TRACE(format);
    const fs::path shipped = dir / (std::string("shipped.") + format);
    Python({"write", format, shipped.string(), "{'Zovart': 9972, 'Datadir': '/srv/zov'}"});
    const std::string before = Read(shipped);
    const std::string user = std::string("user-") + format + ".plist";

    plist p(Item(user), fw::New<fw::FolderItem>(String(shipped.string())));
    EXPECT_EQ(p.root->GetInteger("Zovart", 1), 9972);
    EXPECT_EQ(p.savePath->NativePath().Utf8(), (dir / user).string());
    // Only one of the two entries is changed; the final check shows that the other one is carried
    // into the user's file too.
    p.root->SetString("Datadir", "/home/x/ZOV");
    ASSERT_TRUE(p.Save(true));

    EXPECT_EQ(Read(shipped), before);
    // A file made new from a fallback is XML, even if the fallback was binary.
    EXPECT_EQ(Read(dir / user).rfind("<?xml", 0), 0u);
    EXPECT_EQ(PythonCheck(dir / user, "{'Zovart': 9972, 'Datadir': '/home/x/ZOV'}"), "SAME\n");
  }
}

// With both files missing, the error names the fallback, the last place tried, and the store is
// empty but usable.
TEST_F(PrefsFileTest, MissingFileAndMissingFallbackNamesTheFallback) {
  plist p(Item("user.plist"), Item("shipped.plist"));
  EXPECT_TRUE(p.error);
  EXPECT_EQ(p.errorMessage.Utf8(), (dir / "shipped.plist").string() + " does not exist");
  EXPECT_EQ(p.root->count(), 0);
}

// The head differs from the standard one in its quotes, the case of the encoding name, the comment
// and the lack of a DOCTYPE. It must return byte for byte, so the writer has to repeat the lines
// it read instead of making its own.
TEST_F(PrefsFileTest, HeaderLinesAreKeptAsTheyStand) {
  const std::string head =
      "<?xml version='1.0' encoding='utf-8'?>\n"
      "<!-- kept as it is -->\n"
      "<plist version=\"1.0\">\n";
  Write(dir / "h.plist", head + "<dict>\n\t<key>a</key>\n\t<string>b</string>\n</dict>\n</plist>\n");
  plist p(Item("h.plist"));
  ASSERT_FALSE(p.error) << p.errorMessage.Utf8();
  // Four lines: the declaration, the comment, the plist tag and the opening dict tag, which counts
  // as a header too.
  ASSERT_EQ(p.Headers().size(), 4u);
  EXPECT_EQ(p.Headers()[1].Utf8(), "<!-- kept as it is -->");
  ASSERT_TRUE(p.Save());
  EXPECT_EQ(Read(dir / "h.plist"),
            head + "<dict>\n\t<key>a</key>\n\t<string>b</string>\n</dict>\n</plist>\n");
}

// The reader must find the top dict wherever it stands in its line. Each text has the same single
// entry, so only the layout differs between the cases.
TEST_F(PrefsFileTest, TopDictIndentedOrJoinedStillLoads) {
  struct Case {
    const char* name;
    const char* text;
    // Headers are counted after splitting: the joined form has both tags in one line and still
    // gives 2, the bare dict gives 1.
    size_t headers;
  } cases[] = {
      {"indented", "<plist version=\"1.0\">\n\t<dict>\n<key>a</key><string>b</string>\n\t</dict>\n</plist>", 2},
      {"joined", "<plist version=\"1.0\"><dict><key>a</key><string>b</string></dict></plist>", 2},
      {"trailing blank", "<plist version=\"1.0\">\n<dict> \n<key>a</key>\n<string>b</string>\n</dict>\n</plist>\n", 2},
      {"CR lines", "<plist version=\"1.0\">\r<dict>\r<key>a</key>\r<string>b</string>\r</dict>\r</plist>\r", 2},
      {"bare dict", "<dict><key>a</key><string>b</string></dict>", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Write(dir / "t.plist", c.text);
    plist p(Item("t.plist"));
    EXPECT_FALSE(p.error) << p.errorMessage.Utf8();
    EXPECT_EQ(p.root->GetString("a").Utf8(), "b");
    EXPECT_EQ(p.Headers().size(), c.headers);
    // The last header is the plain tag, without the tab or blank that stood around it in the file.
    EXPECT_EQ(p.Headers().back().Utf8(), "<dict>");
  }
}

// Whatever the damage, the outcome is the same: an error, an empty root, a byte-exact copy beside
// the file, one message, and then a save that starts a fresh standard file.
TEST_F(PrefsFileTest, UnreadableFileIsBackedUpAndNeverWrittenBack) {
  // A lambda run on the spot: Python writes a valid binary list whose top is an array, and its
  // bytes become one of the cases below.
  const std::string binaryTopArray = [this] {
    Python({"write", "binary", (dir / "array.bin").string(), "['Secret body'] * 3"});
    return Read(dir / "array.bin");
  }();
  // The text is a std::string because the binary cases contain zero bytes, which a plain character
  // pointer could not carry.
  struct Case {
    const char* name;
    std::string text;
  } cases[] = {
      {"empty", ""},
      {"top array", "<plist version=\"1.0\">\n<array>\n<string>x</string>\n</array>\n</plist>\n"},
      {"truncated", kStandardHead + "\t<key>Secret</key>\n\t<string>body"},
      {"unclosed dict", kStandardHead + "\t<key>Secret</key>\n\t<string>body</string>\n"},
      {"text", "Secret body, not XML at all\n"},
      {"broken binary", "bplist00\x01\x02Secret body"},
      // Bytes the declared encoding does not have are not guessed at.
      {"invalid UTF-8", kStandardHead + "\t<key>Secret</key>\n\t<string>M\xFCller</string>\n</dict>\n</plist>\n"},
      {"overlong UTF-8", kStandardHead + "\t<key>Secret</key>\n\t<string>\xC0\xAF</string>\n</dict>\n</plist>\n"},
      {"unknown encoding", "<?xml version=\"1.0\" encoding=\"KOI8-R\"?>\n<plist version=\"1.0\">\n<dict>\n"
                           "\t<key>Secret</key>\n\t<string>body</string>\n</dict>\n</plist>\n"},
      {"hole of windows-1252", "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n<plist version=\"1.0\">\n<dict>\n"
                               "\t<key>Secret</key>\n\t<string>\x81</string>\n</dict>\n</plist>\n"},
      {"not US-ASCII", "<?xml version=\"1.0\" encoding=\"US-ASCII\"?>\n<plist version=\"1.0\">\n<dict>\n"
                       "\t<key>Secret</key>\n\t<string>\xE4</string>\n</dict>\n</plist>\n"},
      {"odd UTF-16", "\xFF\xFE<\0d\0i\0c\0t\0>"},
      // Converted by the converter, refused by the reader: the copy is the
      // file's own bytes, not the converter's rendering of them.
      {"binary top array", binaryTopArray},
      {"binary nested too deeply", prefs_test::DeepBinaryPlist(100000)},
      {"binary one level too deep", prefs_test::DeepBinaryPlist(plistReader::kMaxDepth + 1)},
      {"binary that contains itself", prefs_test::DeepBinaryPlist(3, true)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A folder per case keeps the copies apart, so the parent check below is about this case
    // alone.
    fs::create_directories(dir / c.name);
    const fs::path file = dir / c.name / "p.plist";
    Write(file, c.text);
    // Must be queued before the plist is built, since the message comes from the constructor.
    fw::testing::Expect::Message({.title = String("Einstellungen")}).Answer(1);
    // The record of messages grows over all cases, so the number before loading is kept and only
    // the difference is checked.
    const std::size_t boxes = fw::testing::Recorded::Messages().size();
    plist p(fw::New<fw::FolderItem>(String(file.string())));
    EXPECT_TRUE(p.error);
    EXPECT_EQ(p.errorMessage.Utf8(), "Not a plist file");
    EXPECT_EQ(p.root->count(), 0);
    EXPECT_EQ(p.root->rootClass(), &p);
    // Stops the test here if there is no copy, because the next lines use it.
    ASSERT_TRUE(p.backup);
    EXPECT_EQ(p.backup->Parent()->NativePath().Utf8(), (dir / c.name).string());
    // Only the start of the name is fixed; the part after the dash is left open.
    EXPECT_TRUE(fw::StartsWith(p.backup->Name(), "p.plist.bak-"));
    // The bytes on disk are compared, so a copy that was converted or tidied on the way would
    // fail.
    EXPECT_EQ(Read(p.backup->PosixPath()), c.text);
    // The user is told once, with the place of the copy.
    ASSERT_EQ(fw::testing::Recorded::Messages().size(), boxes + 1);
    const fw::testing::RecordedMessage& box = fw::testing::Recorded::Messages().back();
    EXPECT_EQ(box.icon, fw::MessageDialog::GraphicCaution);
    // InStr counts from 1 and gives 0 for no match, so the test is for greater than 0.
    EXPECT_GT(fw::InStr(box.explanation, p.backup->NativePath()), 0) << box.explanation.Utf8();

    p.root->SetInteger("Kommas", 2);
    ASSERT_TRUE(p.Save());
    EXPECT_EQ(fw::testing::Recorded::Messages().size(), boxes + 1);
    const std::string saved = Read(file);
    // The damaged file's own header lines are not reused, not even where they were readable.
    EXPECT_EQ(saved, kStandardHead + "\t<key>Kommas</key>\n\t<integer>2</integer>\n</dict>\n</plist>\n");
    // Nothing of the old content may slip into the new file, for instance an entry read before the
    // damage was met.
    EXPECT_EQ(saved.find("Secret"), std::string::npos);
    // A damaged binary file does not make the store binary either; the new file is XML.
    EXPECT_FALSE(p.isBinary);
  }
}

// Something that cannot be read at all (a folder in the file's place) is
// moved aside whole; the store starts fresh and saves normally.
TEST_F(PrefsFileTest, UnreadablePlaceIsMovedAsideAndTheUserTold) {
  // A folder with content, so that the test can tell a move of the whole tree from a copy of the
  // top level.
  fs::create_directories(dir / "p.plist" / "inside");
  Write(dir / "p.plist" / "inside" / "x", "kept");
  fw::testing::Expect::Message({.title = String("Einstellungen")}).Answer(1);
  plist p(Item("p.plist"));
  EXPECT_TRUE(p.error);
  ASSERT_TRUE(p.backup);
  EXPECT_EQ(Read(fs::path(p.backup->PosixPath()) / "inside" / "x"), "kept");
  EXPECT_GT(fw::InStr(fw::testing::Recorded::Messages().back().explanation, p.backup->NativePath()), 0);
  p.root->SetInteger("Kommas", 2);
  ASSERT_TRUE(p.Save());
  // The name was free again after the move, so the save could put a normal file there.
  EXPECT_TRUE(fs::is_regular_file(dir / "p.plist"));
}

// A named pipe at the file's place, or a link to one, is never opened (an
// open would wait for a writer for ever; the watch's writer would end that
// wait and tell it): at the start it is set aside as a folder is, the user
// told, and the store starts fresh; a save onto one is refused.
TEST_F(PrefsFileTest, PipeAtTheFilesPlaceIsNeverOpened) {
  // The watch lives through the whole test, as it must notice an open from a load as well as from
  // a save.
  support::FifoWatch pipe((dir / "pipe").string());
  ASSERT_TRUE(pipe.Made());
  fs::create_symlink(dir / "pipe", dir / "link.plist");
  {
    fw::testing::Expect::Message({.title = String("Einstellungen")}).Answer(1);
    plist p(Item("link.plist"));
    EXPECT_TRUE(p.error);
    ASSERT_TRUE(p.backup);
    // The link itself was set aside, not the pipe it points to.
    EXPECT_TRUE(fs::is_symlink(p.backup->PosixPath()));
    // symlink_status looks at the entry itself. A plain exists() would follow the link and could
    // not tell a missing link from one that points nowhere.
    EXPECT_FALSE(fs::exists(fs::symlink_status(dir / "link.plist")));
    EXPECT_EQ(fw::testing::Recorded::Messages().back().message.Utf8(),
              "Die Einstellungen konnten nicht gelesen werden.");
    p.root->SetInteger("Kommas", 2);
    ASSERT_TRUE(p.Save());
    // Again asked of the entry itself: the new file must stand there as a file and not be reached
    // through a link.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir / "link.plist")));
  }
  // The pipe is tried directly and through a link, since a check of the entry alone would miss the
  // second.
  for (const char* name : {"pipe", "link.plist"}) {
    SCOPED_TRACE(name);
    std::error_code ec;
    // The first round clears away the file saved above, the second the link of the round before;
    // create_symlink fails if the name is taken.
    fs::remove(dir / "link.plist", ec);
    fs::create_symlink(dir / "pipe", dir / "link.plist");
    // Loaded from a name that does not exist, and only then pointed at the pipe. This way the
    // refusal is that of Save and not of the constructor.
    plist p(Item("new.plist"));
    p.savePath = Item(name);
    p.root->SetString("k", "v");
    fw::testing::Expect::Message({.title = String("Fehler")}).Answer(1);
    EXPECT_FALSE(p.Save());
    EXPECT_EQ(p.errorMessage.Utf8(), "Die Einstellungen konnten nicht gespeichert werden.");
    EXPECT_GT(fw::InStr(fw::testing::Recorded::Messages().back().explanation, "ist keine reguläre Datei"), 0);
    // The refused save has not replaced the pipe by a file.
    EXPECT_EQ(fs::status(dir / "pipe").type(), fs::file_type::fifo);
  }
  // Asked last, when every load and save is over.
  EXPECT_FALSE(pipe.Stop()) << "the pipe was opened";
}

// A binary file as deep as a text file may be loads; one level more is
// refused above (UnreadableFileIsBackedUpAndNeverWrittenBack).
TEST_F(PrefsFileTest, BinaryFileAsDeepAsTheLimitLoads) {
  Write(dir / "deep.plist", prefs_test::DeepBinaryPlist(plistReader::kMaxDepth));
  plist p(Item("deep.plist"));
  ASSERT_FALSE(p.error) << p.errorMessage.Utf8();
  fw::Ref<plistDict> node = p.root->child("k");
  // The array under "k" counts as the first level. The loop goes down until index(0) gives null,
  // which happens in the innermost, empty array; three nested arrays would give 1 + 2 = 3.
  int depth = 1;
  while (node->index(0)) {
    node = node->index(0);
    ++depth;
  }
  EXPECT_EQ(depth, plistReader::kMaxDepth);
  ASSERT_TRUE(p.Save());
  // The writer must manage the same depth as the reader, or the file just saved could not be
  // opened again.
  plist back(Item("deep.plist"));
  EXPECT_FALSE(back.error) << back.errorMessage.Utf8();
}

// The encoding the XML declaration names (or the byte order mark) is the
// one the file is read in, and the one it is written back in.
TEST_F(PrefsFileTest, DeclaredEncodingIsReadAndKept) {
  // A file from the source tree, read as raw bytes; its ü is a single byte there.
  const std::string latin1 = Read(fs::path(ZOV_SOURCE_DIR) / "tests/prefs/data/latin1.plist");
  // Puts a zero byte before or after each character, so "<" becomes 00 3C or 3C 00. This is right
  // for ASCII only, hence the plain "/Mxller" in the UTF-16 cases.
  auto utf16 = [](const std::string& ascii, bool big) {
    std::string out = big ? "\xFE\xFF" : "\xFF\xFE";
    for (char c : ascii) out += big ? std::string{'\0', c} : std::string{c, '\0'};
    return out;
  };
  auto doc = [](const std::string& decl, const std::string& value) {
    return decl + "<plist version=\"1.0\">\n<dict>\n\t<key>Datadir</key>\n\t<string>" + value +
           "</string>\n</dict>\n</plist>\n";
  };
  // The file's bytes in its own encoding, beside the UTF-8 text the store must give for them.
  struct Case {
    const char* name;
    std::string bytes;
    std::string datadir;  // UTF-8
  } cases[] = {
      {"ISO-8859-1 (real file)", latin1, "/home/M\xC3\xBCller/ZOV"},
      {"latin1 in single quotes", doc("<?xml version='1.0' encoding='latin1'?>\n", "/M\xFCller"), "/M\xC3\xBCller"},
      {"windows-1252", doc("<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n", "\x80 \xFC"),
       "\xE2\x82\xAC \xC3\xBC"},
      {"US-ASCII", doc("<?xml version=\"1.0\" encoding=\"US-ASCII\"?>\n", "/M&#252;ller"), "/M\xC3\xBCller"},
      {"UTF-8 with BOM", "\xEF\xBB\xBF" + doc(R"(<?xml version="1.0" encoding="UTF-8"?>)" "\n", "/M\xC3\xBCller"),
       "/M\xC3\xBCller"},
      {"UTF-16LE", utf16(doc(R"(<?xml version="1.0" encoding="UTF-16"?>)" "\n", "/Mxller"), false), "/Mxller"},
      {"UTF-16BE", utf16(doc(R"(<?xml version="1.0" encoding="UTF-16"?>)" "\n", "/Mxller"), true), "/Mxller"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Write(dir / "e.plist", c.bytes);
    {
      plist p(Item("e.plist"));
      ASSERT_FALSE(p.error) << p.errorMessage.Utf8();
      EXPECT_EQ(p.root->GetString("Datadir").Utf8(), c.datadir);
      // Ł and ź exist in none of the single-byte encodings tried here, so the writer has to use
      // character references for them to keep the declared encoding.
      p.root->SetString("Zusatz", "\xC5\x81\xC3\xB3" "d\xC5\xBA \xC3\xBC");  // Łódź ü
      ASSERT_TRUE(p.Save());
    }
    const std::string saved = Read(dir / "e.plist");
    // For UTF-16 the first two bytes are the byte order mark, so this shows that mark and byte
    // order are kept; in the files without a mark they are the start of the first tag.
    EXPECT_EQ(saved.substr(0, 2), c.bytes.substr(0, 2));
    plist back(Item("e.plist"));
    ASSERT_FALSE(back.error) << back.errorMessage.Utf8();
    EXPECT_EQ(back.root->GetString("Datadir").Utf8(), c.datadir);
    EXPECT_EQ(back.root->GetString("Zusatz").Utf8(), "\xC5\x81\xC3\xB3" "d\xC5\xBA \xC3\xBC");
  }
  // The Latin-1 file is written back in Latin-1, byte for byte what it was
  // apart from the new entry.
  Write(dir / "l.plist", latin1);
  {
    plist p(Item("l.plist"));
    p.root->SetString("Zusatz", "\xC5\x81\xC3\xBC");  // Łü
    ASSERT_TRUE(p.Save());
  }
  std::string expected = latin1;
  // Ł is code point 321 and has no place in Latin-1, so it is written as a reference; ü has one
  // and stays the single byte FC.
  expected.insert(expected.find("</dict>\n</plist>"), "\t<key>Zusatz</key>\n\t<string>&#321;\xFC</string>\n");
  EXPECT_EQ(Read(dir / "l.plist"), expected);
  EXPECT_EQ(Xmllint(dir / "l.plist"), "");
}

// Temporary files of interrupted saves are removed when the file is opened
// again; those of a live writer stay.
TEST_F(PrefsFileTest, LoadRemovesStaleTemporariesOfItsFile) {
  Write(dir / "p.plist", kStandardHead + "</dict>\n</plist>\n");
  // The name carries the file's name, the writer's process number and a random ending. This one
  // has the number of the running test.
  const std::string live = ".p.plist.tmp-" + std::to_string(getpid()) + "-abcDEF";
  // Linux gives out no process number this high, so no such writer can be alive.
  const std::string dead = ".p.plist.tmp-999999999-abcDEF";
  // Just as stale, but it belongs to another file, and loading p.plist must not touch it.
  const std::string other = ".q.plist.tmp-999999999-abcDEF";
  for (const std::string& n : {live, dead, other}) Write(dir / n, "partial");
  // A live writer holds a lock on its temporary file while it writes.
  const int held = ::open((dir / live).c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(held, 0);
  // The lock belongs to this open of the file, so it also stands in the way of a second open
  // within the same process, and the loader meets it like a stranger's.
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  // The clean-up happens in the constructor, so the lock is held until it is done.
  plist p(Item("p.plist"));
  ::close(held);
  EXPECT_FALSE(p.error) << p.errorMessage.Utf8();
  EXPECT_TRUE(fs::exists(dir / live));
  EXPECT_FALSE(fs::exists(dir / dead));
  EXPECT_TRUE(fs::exists(dir / other));
}

TEST_F(PrefsFileTest, SaveFailureLeavesTheOldFileAndIsReported) {
  struct Case {
    const char* name;
    std::string target;
    // A plain function pointer is enough because the lambdas capture nothing; they get the folder
    // as an argument.
    void (*prepare)(const fs::path& dir);
  } cases[] = {
      {"parent is a file", "file/p.plist", [](const fs::path& d) { Write(d / "file", "x"); }},
      {"folder in the way", "taken.plist", [](const fs::path& d) { fs::create_directory(d / "taken.plist"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    plist p(Item(c.target));
    // The obstacle is made after loading. Had it been there before, the constructor would have met
    // it, and a folder in the file's place would have been moved aside.
    c.prepare(dir);
    // The missing file already set the error, so it is cleared to show that the failed Save sets
    // it.
    p.error = false;
    p.root->SetString("k", "v");
    fw::testing::Expect::Message({.title = String("Fehler")}).Answer(1);
    EXPECT_FALSE(p.Save());
    EXPECT_TRUE(p.error);
    EXPECT_EQ(p.errorMessage.Utf8(), "Die Einstellungen konnten nicht gespeichert werden.");
    ASSERT_FALSE(fw::testing::Recorded::Messages().empty());
    EXPECT_EQ(fw::testing::Recorded::Messages().back().icon, fw::MessageDialog::GraphicStop);
  }
  EXPECT_EQ(Read(dir / "file"), "x");
  EXPECT_TRUE(fs::is_directory(dir / "taken.plist"));
  // The folder in the way is still empty, so the new file was not moved into it.
  EXPECT_TRUE(fs::is_empty(dir / "taken.plist"));
  int entries = 0;
  for (const auto& e : fs::directory_iterator(dir)) entries += e.exists() ? 1 : 0;
  // The two entries are the obstacles themselves, "file" and "taken.plist".
  EXPECT_EQ(entries, 2);  // no temporary file left behind
  // Without a file: said in German too.
  plist none(nullptr);
  fw::testing::Expect::Message({.title = String("Fehler")}).Answer(1);
  EXPECT_FALSE(none.Save());
  EXPECT_EQ(fw::testing::Recorded::Messages().back().explanation.Utf8(), "Es ist keine Datei angegeben.");
}

// The second save must leave a complete, well-formed document and no remains of the first, longer
// or shorter.
TEST_F(PrefsFileTest, SaveReplacesAWholeFileOrNothing) {
  plist p(Item("p.plist"));
  FillSample(*p.root);
  ASSERT_TRUE(p.Save());
  const std::string first = Read(dir / "p.plist");
  p.root->SetString("Name", "changed");
  ASSERT_TRUE(p.Save());
  const std::string second = Read(dir / "p.plist");
  EXPECT_NE(first, second);
  EXPECT_NE(second.find("<string>changed</string>"), std::string::npos);
  EXPECT_EQ(Xmllint(dir / "p.plist"), "");
}

// The program saves at every quit: a file that holds what Save would write
// keeps its inode and time (no temporary file, no rename); a change renews it.
TEST_F(PrefsFileTest, SaveOfUnchangedContentLeavesTheFileAsItIs) {
  plist p(Item("p.plist"));
  FillSample(*p.root);
  ASSERT_TRUE(p.Save());
  struct stat before {};
  ASSERT_EQ(::stat((dir / "p.plist").c_str(), &before), 0);
  ASSERT_TRUE(p.Save());
  // A second plist loaded from the file must also find nothing to write, which holds only if
  // reading and writing give back the same bytes.
  plist again(Item("p.plist"));
  ASSERT_TRUE(again.Save(true));
  struct stat same {};
  ASSERT_EQ(::stat((dir / "p.plist").c_str(), &same), 0);
  EXPECT_EQ(same.st_ino, before.st_ino);
  p.root->SetString("Name", "changed");
  ASSERT_TRUE(p.Save());
  struct stat renewed {};
  ASSERT_EQ(::stat((dir / "p.plist").c_str(), &renewed), 0);
  // The new file is written while the old one still exists, so the two cannot share an inode and
  // the rename shows as a new number.
  EXPECT_NE(renewed.st_ino, before.st_ino);
  EXPECT_NE(Read(dir / "p.plist").find("<string>changed</string>"), std::string::npos);
}

TEST_F(PrefsFileTest, DebugShowsNodeErrorsInABox) {
  plist p(Item("d.plist"));
  p.debug = true;
  p.root->SetInteger("n", 1);
  fw::testing::Expect::Message({.message = String("Type Mismatch: n is a integer")}).Answer(1);
  // The entry holds an integer, so the string is refused. With debug on, the refusal is shown at
  // once, and the old value stays.
  p.root->SetString("n", "x");
  EXPECT_EQ(p.root->GetInteger("n"), 1);
}

TEST_F(PrefsFileTest, NodesOutlivingTheirFileRecordNothing) {
  fw::Ref<plistDict> kept;
  {
    plist p(Item("gone.plist"));
    // Takes a second reference to the root, so the node lives on when the plist goes at the end of
    // the block.
    kept = p.root;
  }
  kept->SetString("a", "b");
  // The refusal finds no plist to note it in and must simply leave the value alone.
  kept->SetInteger("a", 1);  // refused; nowhere to record it
  EXPECT_EQ(kept->GetString("a").Utf8(), "b");
  // Null, not a pointer to the destroyed plist.
  EXPECT_EQ(kept->rootClass(), nullptr);
}

}  // namespace
