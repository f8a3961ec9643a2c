// The layout-file writer: golden files as exact bytes (Windows-1252, CR LF),
// read by iconv and Python's configparser; which keys are written with and
// without all values (checked against the readers' defaults); the safe save
// (temporary file, old file untouched on failure, one-page saves as pg1);
// pictures and picture folders on disk, links included; charts; file types.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

#include "controls/CSettingsIni.h"
#include "fw/Dictionary.h"
#include "fw/StyledText.h"
#include "fw/Text.h"
#include "fw/testing.h"
#include "reports/LayoutWriter.h"
#include "reports/ReportFileTypes.h"
#include "reports/ReportObjects.h"
#include "reports/StyledTextRtf.h"
#include "reports/modPrintingGlobals.h"
#include "support/BoundSocket.h"
#include "support/FifoWatch.h"
#include "support/PngFixture.h"
#include "support/RunTool.h"
#include "support/TempFolderTest.h"

namespace pg = modPrintingGlobals;
namespace fs = std::filesystem;
using fw::Color;

namespace {

// Sections in file order, each with its keys in order.
struct Ini {
  // Section names as their headers turn up. A header that occurs twice is listed twice here, while
  // its keys end up together in the one entry of the map below.
  std::vector<std::string> order;
  // Pairs are held in a vector rather than a map so that the key order of the file can be tested
  // and a key written twice stays visible.
  std::map<std::string, std::vector<std::pair<std::string, std::string>>> sections;
  // Answers false for a missing section as well as a missing key, so it can be asked about
  // sections that may not have been written.
  bool Has(const std::string& s, const std::string& k) const {
    auto it = sections.find(s);
    if (it == sections.end()) return false;
    for (const auto& kv : it->second)
      if (kv.first == k) return true;
    return false;
  }
  // The section must exist: at() throws std::out_of_range otherwise. An absent key gives
  // "<missing>", which differs from a key written with an empty value, so a test for "" also
  // proves that the key is there.
  std::string Get(const std::string& s, const std::string& k) const {
    for (const auto& kv : sections.at(s))
      if (kv.first == k) return kv.second;
    return "<missing>";
  }
  // Returns the keys in file order, duplicates included, and throws for an unknown section as Get
  // does.
  std::vector<std::string> Keys(const std::string& s) const {
    std::vector<std::string> out;
    for (const auto& kv : sections.at(s)) out.push_back(kv.first);
    return out;
  }
};

// Splits strictly at CR LF. A lone LF does not end a line here, so it would end up inside a value
// and make the comparison fail instead of passing unnoticed.
Ini Parse(const std::string& bytes) {
  Ini ini;
  std::string section;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find("\r\n", start);
    // The last line may lack its CR LF. It then runs to the end of the bytes, and the step of two
    // below moves start past the size, which ends the loop.
    if (end == std::string::npos) end = bytes.size();
    const std::string line = bytes.substr(start, end - start);
    start = end + 2;
    if (line.empty()) continue;
    if (line.front() == '[') {
      // Drops the first and last character, so the header has to end right at its bracket:
      // "[pg1.1]" of 7 characters gives the 5 of "pg1.1".
      section = line.substr(1, line.size() - 2);
      ini.order.push_back(section);
      // Indexing creates the entry even when no key follows, so at() finds an empty section too.
      ini.sections[section];
      continue;
    }
    // Splits at the first equals sign, so a value may hold more of them. A line without one
    // becomes both key and value, since npos + 1 wraps to 0.
    const std::size_t eq = line.find('=');
    ini.sections[section].emplace_back(line.substr(0, eq), line.substr(eq + 1));
  }
  return ini;
}

// The tests build a report in memory, save it into the temporary folder under root, and look at
// the bytes through Parse for exact order or through ConfigParser for an independent reading.
class LayoutWriter : public support::TempFolderTest {
 protected:
  // The override hides the base version, so that has to be called by hand for the temporary folder
  // to be set up.
  void SetUp() override {
    support::TempFolderTest::SetUp();
    fw::testing::Enable();
  }
  // A new report with one page and the start margins of the globals.
  static fw::Ref<CQVRReport> NewReport() {
    auto r = fw::New<CQVRReport>();
    // The margins are globals and outlive a single test, so they are set anew for each report,
    // before Page_Add makes the page. The golden file shows 42.52 pixels as 15 mm.
    for (auto set : {pg::SetBorderLeft_Pixel, pg::SetBorderTop_Pixel, pg::SetBorderRight_Pixel,
                     pg::SetBorderBottom_Pixel})
      set(42.52);
    // The golden file contains both values, and the title also gives the folder name
    // "Rechnung_Picture" that the test on removing that folder relies on.
    r->Name = "Rechnung";
    r->Title = "Rechnung";
    // A new report carries the time of its making; the golden files carry
    // no dates.
    r->Expirydate = nullptr;
    r->Mod_Timestamp = nullptr;
    r->Page_Add();
    return r;
  }
  // For saves that must succeed; tests of a refused save call SaveReportAsText themselves. Page 0
  // writes the whole report, another number just that page. EXPECT is used because ASSERT cannot
  // stand in a function that returns a value, so after a failure the bytes are still fetched.
  std::string Save(CQVRReport& r, bool all, const std::string& name = "a.kdf", std::int32_t page = 0) {
    fw::String error;
    EXPECT_TRUE(SaveReportAsText(At(name), &r, page, all, &error)) << error.Utf8();
    return Get(name);
  }
  // What configparser reads of the file: "section|key=value" lines.
  std::vector<std::string> ConfigParser(const std::string& name) {
    // Interpolation is off so that the percent signs of "%0D%0A" come through unchanged, and
    // optionxform is replaced because configparser lowercases keys by default. With strict=False a
    // repeated key does not raise but collapses into one entry, which makes the number of lines a
    // check for duplicates.
    const std::string script =
        "import configparser,sys\n"
        "c=configparser.RawConfigParser(strict=False,interpolation=None)\n"
        "c.optionxform=str\n"
        "c.read(sys.argv[1],encoding='cp1252')\n"
        "[print(s+'|'+k+'='+v) for s in c.sections() for k,v in c.items(s)]\n";
    auto out = testsupport::RunTool({"python3", "-c", script, (root / name).string()});
    EXPECT_TRUE(out.has_value());
    std::vector<std::string> lines;
    std::size_t start = 0;
    // The first test covers a tool run that gave no output object. Each print ends in a newline,
    // so find succeeds for every line and the last one moves start to the size. Line breaks inside
    // values are written as %0D%0A, so one entry stays one line.
    while (out && start < out->size()) {
      std::size_t end = out->find('\n', start);
      lines.push_back(out->substr(start, end - start));
      start = end + 1;
    }
    return lines;
  }
  // Sorted because directory_iterator gives no fixed order. It lists names of the one folder
  // without descending, links and temporary files included.
  std::vector<std::string> Listing(const fs::path& dir) const {
    std::vector<std::string> out;
    for (auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
  }
};

// ---- golden files ---------------------------------------------------------------

// Page 1: a text, a line, and a group of a text and a group holding a line.
void FillGoldenPage(CQVRReport& r) {
  // Pages count from 1, and so do the elements in the section names: this page yields pg1.1, pg1.2
  // and pg1.3, with the group's members as pg1.3.1 and pg1.3.2 and the innermost line as
  // pg1.3.2.1.
  auto page = r.Page_Get(1);
  auto text = fw::New<CQVRText>();
  text->Text = "Hallo";
  page->AddElement(text);
  // The numbers are millimetres: left, top, length and thickness. The thickness is written in
  // pixels, 0.5 * 72 / 25.4 = 1.417.
  page->AddElement(fw::New<CQVRLine>(10, 20, 50, 0.5));
  auto group = fw::New<CQVRGroup>();
  auto member = fw::New<CQVRText>();
  // A bare LF in memory is written as the pair %0D%0A in the text key, and as a blank in
  // text_cutted.
  member->Text = "A\nB";
  member->Tag = "x";
  group->AddElement(member);
  auto inner = fw::New<CQVRGroup>();
  inner->AddElement(fw::New<CQVRLine>());
  group->AddElement(inner);
  group->Tag = "Gruppe";
  page->AddElement(group);
}

// Compares the whole file byte for byte, so a change in key order, blank lines or number
// formatting shows up here first. Keys equal to the readers' defaults are absent, such as
// left_mm=0 of the first text, while linespace=1.2 is written because the readers take 1.15.
TEST_F(LayoutWriter, GoldenFileWithoutAllValues) {
  auto r = NewReport();
  FillGoldenPage(*r);
  const std::string bytes = Save(*r, false);
  // The tag of a text stands in quotes, the tag of a group does not. The line of length 50 has no
  // straight key, as it matches the readers' horizontal; the line made without arguments writes
  // straight=none. The length keeps its last floating-point digit and is compared with it.
  const std::string want =
      "[report]\r\nname=Rechnung\r\ntitle=Rechnung\r\npagecount=1\r\ndatasource=none\r\npictfolderext=Bilder\r\n"
      "\r\n[pg1]\r\npageformat=4\r\npageorientation=2\r\nleftborder_mm=15\r\n"
      "topborder_mm=15\r\nrightborder_mm=15\r\nbottomborder_mm=15\r\n"
      "\r\n[pg1.elements]\r\ncount=3\r\n"
      "\r\n[pg1.1]\r\nelement=Text\r\ntext=\"Hallo\"\r\nlinespace=1.2\r\n"
      "\r\n[pg1.2]\r\nelement=Line\r\nleft_mm=10\r\ntop_mm=20\r\nlenght_mm=50.00000000000001\r\n"
      "thickness_px=1.41732283464565\r\n"
      "\r\n[pg1.3]\r\nelement=Group\r\nelementcount=2\r\ntag=Gruppe\r\n"
      "\r\n[pg1.3.1]\r\nelement=Text\r\ntag=\"x\"\r\ntext=\"A%0D%0AB\"\r\ntext_cutted=A B\r\nlinespace=1.2\r\n"
      "\r\n[pg1.3.2]\r\nelement=Group\r\nelementcount=1\r\n"
      "\r\n[pg1.3.2.1]\r\nelement=Line\r\nstraight=none\r\n";
  EXPECT_EQ(bytes, want);
  // Every reader takes it: iconv and configparser.
  auto utf8 = testsupport::RunTool({"iconv", "-f", "WINDOWS-1252", "-t", "UTF-8", (root / "a.kdf").string()});
  ASSERT_TRUE(utf8.has_value());
  // The expected text is pure ASCII, so converting it from Windows-1252 to UTF-8 must not change a
  // byte.
  EXPECT_EQ(*utf8, want);
  const auto parsed = ConfigParser("a.kdf");
  EXPECT_EQ(parsed.size(), 32u);
  EXPECT_NE(std::find(parsed.begin(), parsed.end(), "pg1.3.2.1|straight=none"), parsed.end());
}

TEST_F(LayoutWriter, AllValuesWriteTheDefaultsAndTheGroupMembersKinds) {
  auto r = NewReport();
  FillGoldenPage(*r);
  const Ini ini = Parse(Save(*r, true));
  // Beside the count, the kinds of group members are listed under their path within the page. The
  // three elements directly on the page get no entry here.
  EXPECT_EQ(ini.Keys("pg1.elements"), (std::vector<std::string>{"count", "3.1", "3.2", "3.2.1"}));
  EXPECT_EQ(ini.Get("pg1.elements", "3.2.1"), "Line");
  const std::vector<std::string> keys = ini.Keys("pg1.1");
  EXPECT_EQ(keys[0], "element");
  // Takes the six keys after "element", which have to come in exactly this order; the slice needs
  // a section of at least seven keys.
  EXPECT_EQ(std::vector<std::string>(keys.begin() + 1, keys.begin() + 7),
            (std::vector<std::string>{"left_mm", "top_mm", "tag", "name", "visible_preview", "visible_printing"}));
  EXPECT_EQ(ini.Get("pg1.1", "left_mm"), "0");
  // An empty tag is written as two quotes, an empty name as nothing at all.
  EXPECT_EQ(ini.Get("pg1.1", "tag"), "\"\"");
  EXPECT_EQ(ini.Get("pg1.1", "name"), "");
  EXPECT_EQ(ini.Get("pg1.1", "font"), "Helvetica");
  EXPECT_EQ(ini.Get("pg1.1", "fontcolor"), "000000");
  EXPECT_EQ(ini.Get("pg1.1", "fontbold"), "0");
  // Without a password the key is still written when all values are asked for, but empty.
  EXPECT_EQ(ini.Get("report", "apptype"), "");
  EXPECT_EQ(ini.Get("report", "pict2folder"), "1");
  EXPECT_EQ(ini.Get("pg1", "locked"), "0");
  EXPECT_EQ(ini.order.front(), "report");
  // Parse counts each line with a key, configparser merges repeated ones. Equal totals therefore
  // show that no section holds the same key twice and that both read the same number of entries.
  EXPECT_EQ(ConfigParser("a.kdf").size(), [&] {
    std::size_t n = 0;
    for (const auto& s : ini.order) n += ini.sections.at(s).size();
    return n;
  }());
}

// ---- keys against the readers' defaults -------------------------------------------

// What the readers take for a missing key of the kinds they read.
std::string ReaderDefault(const std::string& kind, const std::string& key) {
  // One table serves the element kinds together, since apart from "fill" the tests need no default
  // that differs by kind. Values are the text as it stands in the file, so an empty tag or text is
  // a pair of quotes here.
  static const std::map<std::string, std::string> common = {
      {"left_mm", "0"}, {"top_mm", "0"}, {"tag", "\"\""}, {"visible_preview", "1"}, {"visible_printing", "1"},
      {"width_mm", "0"}, {"height_mm", "0"}, {"bordercolor", "000000"}, {"borderthickness_px", "1"},
      {"fillcolor", "000000"}, {"cornerradius_mm", "0"}, {"text", "\"\""}, {"textmargin_mm", "0"},
      {"textmargintop_mm", "0"}, {"textalign", "center"}, {"font", "Helvetica"}, {"fontcolor", "000000"},
      {"fontbold", "0"}, {"fontitalic", "0"}, {"fontunderline", "0"}, {"align", "left"},
      {"verticalalign", "bottom"}, {"fontsize", "10"}, {"fontsize_min", "6"}, {"wraplines", "0"},
      {"cuttingtextwithpoints", "1"}, {"linespace", "1.15"}, {"rotateangle", "0"}, {"leftend_mm", "0"},
      {"topend_mm", "0"}, {"lenght_mm", "0"}, {"color", "000000"}, {"thickness_px", "1"},
      {"straight", "horizontal"}, {"style", "1"}, {"dotspace_mm", "0"}, {"checklinecolor", "000000"},
      {"checklinethickness_px", "1"}, {"value", "1"}, {"scalefactor", "100"}, {"filepath", ""}};
  // The one default that depends on the kind: an oval without the key is filled, other shapes are
  // not.
  if (key == "fill") return kind == "Oval" ? "1" : "0";
  auto it = common.find(key);
  // The marker stands for keys without an entry in the table. The caller skips those, as there is
  // no default to compare with.
  return it == common.end() ? "<written only>" : it->second;
}

TEST_F(LayoutWriter, AKeyLeftOutReadsBackAsItsValue) {
  auto r = NewReport();
  auto page = r->Page_Get(1);
  // Elements with values at and beside the readers' defaults.
  auto plain = fw::New<CQVRText>();
  // A new text has 1.2, so the readers' own 1.15 has to be set for the key to be left out.
  plain->LineSpace = 1.15;
  page->AddElement(plain);
  // Moves font, size, colour, alignment, width and cutting away from the defaults, so these keys
  // have to appear in the short file.
  auto styled = fw::New<CQVRText>(5, 5, "Rot", 12, "Arial");
  styled->Font->Bold = true;
  styled->Font->FontColor = Color::RGB(255, 0, 0);
  styled->Align = "right";
  styled->Width_Pixel = 100;
  styled->CuttingTextWithPoints = false;
  page->AddElement(styled);
  auto unfilled = fw::New<CQVRRectangle>(1, 2, 3, 4);
  unfilled->FillColor = Color::RGB(255, 0, 0);  // kept although not filled
  page->AddElement(unfilled);
  auto filled = fw::New<CQVRRectangle>(1, 2, 3, 4);
  filled->FillRectangle = true;
  filled->Text = "T";
  filled->TextAlign = "left";
  page->AddElement(filled);
  auto oval = fw::New<CQVROval>(1, 1, 5, 5, Color::RGB(0, 0, 255));
  // The counterpart to the filled oval below: "fill" must be written as 0 here, because leaving it
  // out would read back as filled.
  oval->FillOval = false;
  page->AddElement(oval);
  page->AddElement(fw::New<CQVROval>());
  auto box = fw::New<CQVRCheckbox>();
  box->SetValue(false);
  page->AddElement(box);
  page->AddElement(fw::New<CQVRCheckbox>());
  auto dotted = fw::New<CQVRLine>(0, 0, 20, 1);
  dotted->LineStyle = 2;
  dotted->SetDotSpace_MM(2);
  page->AddElement(dotted);
  // 25.4 / 72 = 0.35277... mm is one pixel, the readers' default thickness, so this line tests a
  // value that meets the default after conversion.
  page->AddElement(fw::New<CQVRLine>(0, 0, 20, 0.3527777777777778));
  auto img = fw::New<CQVRImage>();
  // The file does not exist. The save with all values below must still succeed, so a picture that
  // is not there is no reason to fail.
  img->SetPictureFilePath(fw::String((root / "missing.png").string()));
  page->AddElement(img);

  // The same report is written twice: the long file supplies the full set of keys and the true
  // values, the short one shows which of them were left out.
  const Ini without = Parse(Save(*r, false, "without.kdf"));
  const Ini with = Parse(Save(*r, true, "with.kdf"));
  int compared = 0;
  for (int j = 1; j <= page->Element_Count(); ++j) {
    const std::string section = "pg1." + std::to_string(j);
    const std::string kind = with.Get(section, "element");
    // Walks the keys of the long file, because a key wrongly left out of the short one could not
    // be found by walking that.
    for (const auto& [key, value] : with.sections.at(section)) {
      if (key == "name" || key == "element") continue;
      const std::string def = ReaderDefault(kind, key);
      if (def == "<written only>") continue;
      SCOPED_TRACE(section + " " + kind + " " + key);
      // A key present in both files must carry the same value, whether or not that value is the
      // default.
      if (without.Has(section, key)) {
        EXPECT_EQ(without.Get(section, key), value);
      } else {
        EXPECT_EQ(value, def);  // left out only where the reader's default is the value
        ++compared;
      }
    }
  }
  // Guards against a loop that passes because it compared next to nothing, for instance if the
  // short file stopped leaving keys out.
  EXPECT_GT(compared, 50);
  // The cases the issue names.
  EXPECT_FALSE(without.Has("pg1.1", "linespace"));
  EXPECT_EQ(without.Get("pg1.2", "font"), "Arial");
  // The colour is kept even though the rectangle is not filled; the "fill" key itself is left out,
  // since 0 is what the readers assume for a rectangle.
  EXPECT_EQ(without.Get("pg1.3", "fillcolor"), "FF0000");
  EXPECT_FALSE(without.Has("pg1.3", "fill"));
  EXPECT_EQ(without.Get("pg1.4", "fill"), "1");
  EXPECT_EQ(without.Get("pg1.5", "fill"), "0");
  EXPECT_FALSE(without.Has("pg1.6", "fill"));
  EXPECT_EQ(without.Get("pg1.7", "value"), "0");
  // A new checkbox has a line thickness of 2 while the readers take 1 for a missing key, so even
  // an untouched checkbox has to write it.
  EXPECT_EQ(without.Get("pg1.8", "checklinethickness_px"), "2");
}

TEST_F(LayoutWriter, TextResultsOfTheLastLayoutAreWritten) {
  auto r = NewReport();
  auto cut = fw::New<CQVRText>(0, 0, "Eine Zeile, die nicht in den Kasten passt", 10, "Helvetica");
  // The sentence is far wider than the 40 pixels set below and does not wrap, so it has to be cut
  // and end in three points.
  cut->Width_Pixel = 40;
  r->Page_Get(1)->AddElement(cut);
  auto wrapped = fw::New<CQVRText>(0, 0, "eins zwei drei vier fuenf sechs sieben acht", 10, "Helvetica");
  wrapped->WrapLines = true;
  wrapped->Width_Pixel = 40;
  // At font size 10 the eight words wrapped to 40 pixels need more lines than 15 pixels of height
  // hold; the remainder must turn up in text_missed.
  wrapped->SetHeight_Pixel(15);
  r->Page_Get(1)->AddElement(wrapped);
  const Ini ini = Parse(Save(*r, false));
  const std::string cutLine = ini.Get("pg1.1", "text_cutted");
  // The size is tested first because substr throws when its start lies past the end, as size() - 3
  // would for a shorter string.
  EXPECT_TRUE(cutLine.size() > 3 && cutLine.substr(cutLine.size() - 3) == "...") << cutLine;
  // Unlike the text key, text_cutted is written without quotes.
  EXPECT_NE(cutLine.front(), '"');
  EXPECT_FALSE(ini.Has("pg1.1", "text_missed"));
  EXPECT_TRUE(ini.Has("pg1.2", "textheight_mm"));
  EXPECT_FALSE(ini.Get("pg1.2", "text_missed").empty());
  EXPECT_EQ(ini.Get("pg1.2", "wraplines"), "1");
}

// ---- the save itself ------------------------------------------------------------

TEST_F(LayoutWriter, ASaveOverALayoutLeavesNothingOfItAndAFailedSaveLeavesItWhole) {
  // Holds an extra key in a known section, a page the new report lacks and a foreign section, so a
  // save that merged into the old file would show in one of the three. The last line has no CR LF
  // on purpose of the exact comparison further down.
  const std::string old = "[report]\r\nname=Alt\r\nextra=1\r\n\r\n[pg7]\r\nfoo=bar\r\n\r\n[fremd]\r\nx=y";
  Put("a.kdf", old);
  auto r = NewReport();
  const Ini ini = Parse(Save(*r, false));
  // Names the complete set of sections: neither pg7 nor the foreign section may survive.
  EXPECT_EQ(ini.order, (std::vector<std::string>{"report", "pg1", "pg1.elements"}));
  EXPECT_FALSE(ini.Has("report", "extra"));

  // The successful save above replaced the file, so the old content is put back before the failing
  // one.
  Put("a.kdf", old);
  auto chart = fw::New<CQVRChart_Bars>();
  chart->AxisY_Title_Font = nullptr;  // a writer fails at that font
  r->Page_Get(1)->AddElement(chart);
  fw::String error;
  EXPECT_FALSE(SaveReportAsText(At("a.kdf"), r.get(), 0, false, &error));
  EXPECT_FALSE(error.IsEmpty());
  // The failure comes in the middle of writing, yet the old file must match byte for byte, its
  // missing final line end included.
  EXPECT_EQ(Get("a.kdf"), old);
  EXPECT_EQ(Listing(root), (std::vector<std::string>{"a.kdf"}));  // no temporary file stays

  // A null file or a null report gives false instead of a crash, and the listing below shows that
  // b.kdf was not begun.
  EXPECT_FALSE(SaveReportAsText(nullptr, r.get(), 0, false, &error));
  EXPECT_FALSE(SaveReportAsText(At("b.kdf"), nullptr, 0, false, &error));
  EXPECT_EQ(Listing(root), (std::vector<std::string>{"a.kdf"}));
}

TEST_F(LayoutWriter, OnePageIsWrittenAsPageOne) {
  auto r = NewReport();
  r->Page_Add();
  auto third = r->Page_Add();
  third->AddElement(fw::New<CQVROval>(1, 1, 2, 2, Color::RGB(1, 2, 3)));
  // Page 3 is saved alone and has to come out numbered pg1 with a page count of 1, so that the
  // file is a complete one-page layout. The oval identifies it, as the other two pages are empty.
  const Ini ini = Parse(Save(*r, false, "a.kdf", 3));
  EXPECT_EQ(ini.Get("report", "pagecount"), "1");
  EXPECT_EQ(ini.order, (std::vector<std::string>{"report", "pg1", "pg1.elements", "pg1.1"}));
  EXPECT_EQ(ini.Get("pg1.1", "element"), "Oval");
  // With page 0 the same report keeps its numbering, and the oval stands under pg3.1.
  const Ini all = Parse(Save(*r, false, "b.kdf", 0));
  EXPECT_EQ(all.Get("report", "pagecount"), "3");
  EXPECT_TRUE(all.Has("pg3.1", "element"));
}

TEST_F(LayoutWriter, NoPagesAndElementsOfNoKnownKind) {
  // Made directly, because NewReport adds a page. The result is the report section alone, without
  // a pg1.
  auto empty = fw::New<CQVRReport>();
  const Ini none = Parse(Save(*empty, false));
  EXPECT_EQ(none.order, (std::vector<std::string>{"report"}));
  EXPECT_EQ(none.Get("report", "pagecount"), "0");
  auto r = NewReport();
  // A font object is not a kind of element the writer knows. It still takes up its section, so
  // numbering stays in step with the page, but with an empty "element" key and nothing else even
  // when all values are asked for.
  r->Page_Get(1)->AddElement(fw::New<CQVRFont>());
  const Ini ini = Parse(Save(*r, true));
  EXPECT_EQ(ini.Keys("pg1.1"), (std::vector<std::string>{"element"}));
  EXPECT_EQ(ini.Get("pg1.1", "element"), "");
}

TEST_F(LayoutWriter, ThePasswordStaysItsHexadecimalText) {
  auto r = NewReport();
  EXPECT_FALSE(Parse(Save(*r, false)).Has("report", "apptype"));
  r->PWD = "geheim";
  // Each character becomes its code in two hexadecimal digits, separated by blanks: "g" is 67, "e"
  // is 65, "m" is 6D.
  EXPECT_EQ(Parse(Save(*r, false)).Get("report", "apptype"), "67 65 68 65 69 6D");
  // Looks through the file of the save just before, so the plain word must not appear under
  // another key either.
  EXPECT_EQ(Get("a.kdf").find("geheim"), std::string::npos);
}

// ---- pictures and folders -----------------------------------------------------------

TEST_F(LayoutWriter, PicturesAreCopiedIntoTheirFolderOnlyWithAllValues) {
  fs::create_directory(root / "src");
  Put("src/logo.png", support::MakePng(8, 4, 300));
  auto r = NewReport();
  auto img = fw::New<CQVRImage>();
  img->SetPictureFilePath(fw::String((root / "src/logo.png").string()));
  r->Page_Get(1)->AddElement(img);

  // Without all values only the layout is written; no picture is copied and no folder is made.
  Save(*r, false, "Rechnung.kdf");
  EXPECT_FALSE(fs::exists(root / "Rechnung Bilder"));
  // The folder is named after the layout file, not the title: the file's base name, a blank and
  // the extension "Bilder". The key holds just the picture's name within it.
  const Ini ini = Parse(Save(*r, true, "Rechnung.kdf"));
  EXPECT_EQ(ini.Get("pg1.1", "filepath"), "logo.png");
  ASSERT_TRUE(fs::is_directory(root / "Rechnung Bilder"));
  EXPECT_EQ(Get("Rechnung Bilder/logo.png"), Get("src/logo.png"));
  EXPECT_TRUE(testsupport::RunTool({"cmp", (root / "src/logo.png").string(), (root / "Rechnung Bilder/logo.png").string()}));
  EXPECT_EQ(ini.Get("pg1.1", "picture.width"), "8");

  // Pictures kept beside the file: no folder of their own.
  r->PictureInFolder = false;
  // With PictureInFolder off the copy lands in the folder of the layout file itself.
  Save(*r, true, "Beside.kdf");
  EXPECT_EQ(Get("logo.png"), Get("src/logo.png"));
  EXPECT_FALSE(fs::exists(root / "Beside Bilder"));
}

// A save refused at its target (a pipe, a socket, a link to either or to a
// folder) leaves nothing behind: no picture folder, no picture, and what
// stands there stays as it was, never opened.
TEST_F(LayoutWriter, ASaveRefusedAtItsTargetLeavesNothing) {
  // The picture lies outside "at", so the listing of "at" shows nothing but the targets and
  // whatever a save might leave there.
  fs::create_directory(root / "src");
  Put("src/logo.png", support::MakePng(8, 4, 300));
  fs::create_directories(root / "at/folder");
  support::FifoWatch pipe((root / "at/Pipe.kdf").string());
  ASSERT_TRUE(pipe.Made());
  support::BoundSocket sock((root / "at/Sock.kdf").string());
  ASSERT_TRUE(sock.Made());
  fs::create_symlink(root / "at/Pipe.kdf", root / "at/PipeLink.kdf");
  fs::create_symlink(root / "at/Sock.kdf", root / "at/SockLink.kdf");
  // Links to a pipe, a socket and a folder have to be refused like the things they point to.
  fs::create_symlink(root / "at/folder", root / "at/FolderLink.kdf");
  auto r = NewReport();
  auto img = fw::New<CQVRImage>();
  img->SetPictureFilePath(fw::String((root / "src/logo.png").string()));
  r->Page_Get(1)->AddElement(img);
  const std::vector<std::string> before = Listing(root / "at");
  for (const char* name : {"Pipe.kdf", "Sock.kdf", "PipeLink.kdf", "SockLink.kdf", "FolderLink.kdf"}) {
    SCOPED_TRACE(name);
    fw::String error;
    // All values are asked for, so a picture would be due for copying; the target has to be
    // refused before that starts.
    EXPECT_FALSE(SaveReportAsText(At(std::string("at/") + name), r.get(), 0, true, &error));
    EXPECT_NE(error.Utf8().find("keine reguläre Datei"), std::string::npos) << error.Utf8();
    EXPECT_EQ(Listing(root / "at"), before);
  }
  // The save through FolderLink.kdf must not have put anything into the folder behind the link.
  EXPECT_TRUE(fs::is_empty(root / "at/folder"));
  // Stop is asked after the last save, since its answer covers the whole time the pipe was
  // watched.
  EXPECT_FALSE(pipe.Stop()) << "the pipe was opened";
}

TEST_F(LayoutWriter, TheFilePathKeyHoldsTheNameAlone) {
  struct Case {
    const char* path;
    // Colon, slash and backslash all count as separators, whatever the platform uses. A path that
    // ends in a separator has no name left and gives an empty value.
    const char* want;
  } cases[] = {{"Disk:Pictures:logo.png", "logo.png"}, {"Disk/Pictures/logo.png", "logo.png"},
               {"Disk\\Pictures\\logo.png", "logo.png"}, {"logo.png", "logo.png"}, {"Disk:Pictures:", ""}};
  auto r = NewReport();
  for (const Case& c : cases) {
    auto img = fw::New<CQVRImage>();
    img->SetPictureFilePath(c.path);
    r->Page_Get(1)->AddElement(img);
  }
  // Saved without all values, so none of these paths needs a file behind it.
  const Ini ini = Parse(Save(*r, false));
  for (std::size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(ini.Get("pg1." + std::to_string(i + 1), "filepath"), cases[i].want) << cases[i].path;
}

TEST_F(LayoutWriter, APictureThatCannotBeCopiedFailsTheSaveByName) {
  Put("real.png", support::MakePng(4, 4, 72));
  fs::create_directory(root / "src");
  // The picture exists and is readable, but the path given to the report is a symbolic link, and
  // that is what the copy must refuse.
  fs::create_symlink(root / "real.png", root / "src/linked.png");
  Put("a.kdf", "[report]\r\nname=Alt");
  auto r = NewReport();
  auto img = fw::New<CQVRImage>();
  img->SetPictureFilePath(fw::String((root / "src/linked.png").string()));
  r->Page_Get(1)->AddElement(img);
  fw::String error;
  EXPECT_FALSE(SaveReportAsText(At("a.kdf"), r.get(), 0, true, &error));
  // The message has to name the picture, so that the user can tell which one stopped the save.
  EXPECT_NE(error.Utf8().find("linked.png"), std::string::npos) << error.Utf8();
  EXPECT_EQ(Get("a.kdf"), "[report]\r\nname=Alt");
}

TEST_F(LayoutWriter, LinksWhereFoldersOrPicturesGoAreNeverWrittenThrough) {
  Put("logo.src", support::MakePng(4, 4, 72));
  fs::create_directory(root / "src");
  fs::rename(root / "logo.src", root / "src/logo.png");
  fs::create_directory(root / "elsewhere");
  // The word serves as a marker: if a copy were written through one of the links, it would be
  // replaced by picture bytes.
  Put("elsewhere/logo.png", "keep");
  auto r = NewReport();
  auto img = fw::New<CQVRImage>();
  img->SetPictureFilePath(fw::String((root / "src/logo.png").string()));
  r->Page_Get(1)->AddElement(img);

  // A link standing where the picture goes: left as it is (a file of the
  // folder is never replaced), the copy goes in beside it under a name of
  // its own, which the layout names.
  fs::create_directory(root / "R Bilder");
  fs::create_symlink(root / "elsewhere/logo.png", root / "R Bilder/logo.png");
  const Ini ini = Parse(Save(*r, true, "R.kdf"));
  // The name is taken by the link, so the copy becomes "logo-2.png", and the layout has to refer
  // to that name rather than to the picture's own.
  EXPECT_EQ(ini.Get("pg1.1", "filepath"), "logo-2.png");
  EXPECT_FALSE(fs::is_symlink(root / "R Bilder/logo-2.png"));
  EXPECT_EQ(Get("R Bilder/logo-2.png"), Get("src/logo.png"));
  EXPECT_EQ(Get("elsewhere/logo.png"), "keep");

  // A link standing where the picture folder goes: the save fails, nothing
  // reaches the link's target.
  fs::create_directory_symlink(root / "elsewhere", root / "S Bilder");
  fw::String error;
  EXPECT_FALSE(SaveReportAsText(At("S.kdf"), r.get(), 0, true, &error));
  EXPECT_FALSE(fs::exists(root / "S.kdf"));
  // The folder behind the link still holds just its one file, so no copy was made through the link
  // before the save failed.
  EXPECT_EQ(Listing(root / "elsewhere"), (std::vector<std::string>{"logo.png"}));
}

TEST_F(LayoutWriter, TheTitlesPictureFolderIsRemovedOnlyWhenItIsARealFolderOfNoPicture) {
  fs::create_directory(root / "outside");
  Put("outside/keep.txt", "keep");
  auto r = NewReport();
  // The removal tested here is that of the title's folder when pictures are not kept in a folder
  // of their own.
  r->PictureInFolder = false;

  fs::create_directory(root / "Rechnung_Picture");
  Put("Rechnung_Picture/old.png", "x");
  // Deleting the folder's content must remove this link as an entry; following it would delete
  // keep.txt outside.
  fs::create_directory_symlink(root / "outside", root / "Rechnung_Picture/link");
  Save(*r, false);
  EXPECT_FALSE(fs::exists(root / "Rechnung_Picture"));
  EXPECT_EQ(Get("outside/keep.txt"), "keep");  // the link inside removed, not followed

  fs::create_directory_symlink(root / "outside", root / "Rechnung_Picture");
  Save(*r, false);
  // Here the folder's own name is a link, so it is left standing altogether, in contrast to the
  // real folder above.
  EXPECT_TRUE(fs::is_symlink(root / "Rechnung_Picture"));
  EXPECT_EQ(Get("outside/keep.txt"), "keep");
  // Removes the link itself, not its target, and frees the name for a real folder.
  fs::remove(root / "Rechnung_Picture");

  fs::create_directory(root / "Rechnung_Picture");
  Put("Rechnung_Picture/used.png", support::MakePng(2, 2, 72));
  auto img = fw::New<CQVRImage>();
  img->SetPictureFilePath(fw::String((root / "Rechnung_Picture/used.png").string()));
  r->Page_Get(1)->AddElement(img);
  Save(*r, false);
  EXPECT_TRUE(fs::exists(root / "Rechnung_Picture/used.png"));  // holds a picture of the report

  // Titles that would lead to the parent, a neighbour, the file system root or the folder itself
  // if pasted into a path. Nothing may be removed for them.
  for (const char* title : {"..", "../outside", "/", "."}) {
    SCOPED_TRACE(title);
    r->Title = title;
    Save(*r, false);
    EXPECT_EQ(Get("outside/keep.txt"), "keep");
    EXPECT_TRUE(fs::exists(root / "Rechnung_Picture"));
  }
  r->Title = "a/../../x";  // one component: nothing of another folder
  r->PictureInFolder = true;
  // Separators in the extension are replaced by dashes, so "../../escape" becomes "..-..-escape"
  // and stays one folder name beside the file, after "P" and a blank.
  r->PictureFolder_Extension = "../../escape";
  Put("z.png", support::MakePng(2, 2, 72));
  // Points the image at a picture that exists, so the save with all values has something to copy
  // and must make the folder.
  img->SetPictureFilePath(fw::String((root / "z.png").string()));
  Save(*r, true, "P.kdf");
  EXPECT_TRUE(fs::is_directory(root / "P ..-..-escape"));
  EXPECT_FALSE(fs::exists(root.parent_path() / "escape"));
}

// ---- rich text, charts, file types ---------------------------------------------------------

TEST_F(LayoutWriter, RichTextIsWrittenAsItsRtfBetweenQuotes) {
  auto r = NewReport();
  // \'fc and \'df are ü and ß by their Windows-1252 codes, and \par is the line break expected in
  // the plain text further down.
  auto rtf = fw::New<CQVRRtf>(fw::String("{\\rtf1\\ansi{\\fonttbl{\\f0 Helvetica;}}\\f0\\fs20 Gr\\'fc\\'dfe\\par {\\b Welt}}"));
  r->Page_Get(1)->AddElement(rtf);
  Save(*r, false);
  CSettingsIni back;
  // Set before Load, so that the bytes FC and DF are read as Windows-1252.
  back.SetWindowsANSI(true);
  back.Load(At("a.kdf"));
  // A value is addressed as section, equals sign, key.
  fw::String value = back.AsText("pg1.1=rtfdata");
  ASSERT_TRUE(fw::StartsWith(value, "\"") && fw::EndsWith(value, "\""));
  fw::StyledText text;
  // Mid counts from 1, so starting at 2 with two characters less drops exactly the opening and
  // closing quote.
  StyledTextFromRtf(text, fw::Mid(value, 2, fw::Len(value) - 2));
  EXPECT_EQ(text.Text().Utf8(), "Grüße\nWelt");
  // Beside the RTF, the plain text is written under its own key, and the reader turns %0D%0A back
  // into a line break.
  EXPECT_EQ(back.AsText("pg1.1=text").Utf8(), "\"Grüße\nWelt\"");
  // The literal is split after \xDF because a hexadecimal escape takes in as many hex digits as
  // follow; the "e" would otherwise become part of it.
  EXPECT_NE(Get("a.kdf").find("text=\"Gr\xFC\xDF" "e%0D%0AWelt\""), std::string::npos);  // Windows-1252
}

TEST_F(LayoutWriter, Charts) {
  auto r = NewReport();
  auto page = r->Page_Get(1);
  // A chart of the base kind: its type is written empty and it has no bars or lines.
  page->AddElement(fw::New<CQVRChart>());
  auto bars = fw::New<CQVRChart_Bars>(10.0, 20.0, 100.0, 50.0);
  bars->SetCaption("Umsatz\n2026");
  bars->AddBar(1, 2.5, fw::Color::RGB(254, 254, 254));
  bars->AddBar(2, 1, Color::RGB(0, 0, 255));
  bars->AxisX_Points_Append(0, "Jan");
  page->AddElement(bars);
  auto lines = fw::New<CQVRChart_Lines>();
  // AddLine returns the index under which the points are added. The second line below gets none,
  // to see that it is written without point keys.
  const int l = lines->AddLine(2, Color::RGB(0, 0, 255), true);
  for (double x : {1.0, 2.0}) lines->AddLinePoint(l, x, 0, "", Color::RGB(255, 0, 0), 1);
  lines->AddLine(1, Color::RGB(0, 0, 0), false);
  page->AddElement(lines);

  const Ini without = Parse(Save(*r, false));
  EXPECT_EQ(without.Get("pg1.1", "type"), "");
  EXPECT_FALSE(without.Has("pg1.1", "bar_count"));
  EXPECT_FALSE(without.Has("pg1.1", "width_mm"));
  EXPECT_FALSE(without.Has("pg1.1", "scale"));
  // Charts write their position even when it is 0, unlike the texts in the golden file.
  EXPECT_EQ(without.Get("pg1.1", "left_mm"), "0");
  EXPECT_EQ(without.Get("pg1.1", "caption_font"), "Arial");
  EXPECT_EQ(without.Get("pg1.1", "caption_fontsize"), "7");
  EXPECT_EQ(without.Get("pg1.1", "caption_fontcolor"), "808080");
  EXPECT_EQ(without.Get("pg1.1", "axisx_caption_font"), "Helvetica");
  EXPECT_EQ(without.Get("pg1.1", "caption_align"), "right");
  EXPECT_EQ(without.Get("pg1.1", "gridlines_vertical"), "1");
  EXPECT_EQ(without.Get("pg1.1", "axisx_points_count"), "0");
  EXPECT_EQ(without.Get("pg1.2", "type"), "CQVRChart_Bars");
  // The line break is encoded as in a text, but a chart's caption stands without quotes.
  EXPECT_EQ(without.Get("pg1.2", "caption"), "Umsatz%0D%0A2026");
  EXPECT_EQ(without.Get("pg1.2", "axisx_points_1_caption"), "Jan");
  EXPECT_EQ(without.Get("pg1.2", "bar_count"), "2");
  EXPECT_EQ(without.Get("pg1.2", "bar_bordercolor"), "FEFEFE");
  EXPECT_EQ(without.Get("pg1.2", "bar_borderthickness_px"), "0.1");
  // The chart has not been drawn here, so the first bar keeps the colour it was given; the next
  // test draws first and sees another one.
  EXPECT_EQ(without.Get("pg1.2", "bar1_color"), "FEFEFE");
  EXPECT_EQ(without.Get("pg1.2", "bar1_pointy"), "2.5");
  EXPECT_EQ(without.Get("pg1.2", "bar2_color"), "0000FF");
  EXPECT_EQ(without.Get("pg1.3", "lines_count"), "2");
  // Lines are numbered from 1 in the keys, their points from 0, whereas axis points start at 1.
  EXPECT_EQ(without.Get("pg1.3", "line1_point0_pointx"), "1");
  EXPECT_EQ(without.Get("pg1.3", "line1_point1_pointx"), "2");
  EXPECT_TRUE(without.Has("pg1.3", "line2_color"));
  EXPECT_FALSE(without.Has("pg1.3", "line2_point0_pointx"));

  const Ini with = Parse(Save(*r, true));
  EXPECT_EQ(with.Get("pg1.1", "width_mm"), "0");
  EXPECT_EQ(with.Get("pg1.1", "scale"), "100");
  // The bars were given a width and height, so those keys are in both files and just the scale is
  // added.
  EXPECT_EQ(with.Keys("pg1.2").size(), without.Keys("pg1.2").size() + 1);  // the scale
  EXPECT_EQ(with.Keys("pg1.3").size(), without.Keys("pg1.3").size() + 3);  // width, height, scale
}

TEST_F(LayoutWriter, ABuiltChartReadsBackThroughConfigParser) {
  auto r = NewReport();
  auto bars = fw::New<CQVRChart_Bars>(10.0, 20.0, 120.0, 70.0);
  bars->Caption_Font->Bold = true;
  bars->SetCaption("Umsatz März\n2026");
  bars->SetAxisX_Title("Monat");
  bars->AxisX_Title_Center = true;
  bars->SetAxisY_Title("Euro");
  bars->Scale = 80;
  bars->GridLinesVertical_Visible = false;
  const std::vector<std::pair<double, const char*>> months = {{1, "Jän"}, {2, "Feb"}, {3, ""}};
  for (auto [x, caption] : months) bars->AxisX_Points_Append(x, caption);
  for (double y : {100.0, 200.0}) bars->AxisY_Points_Append(y, fw::Str(y));
  bars->AddBar(1, 150, Color::RGB(200, 0, 0));
  bars->AddBar(2, 50, Color::RGB(254, 254, 254));
  // Adds to the bar already at x = 2: 50 + 25 = 75, and the count stays at 2.
  bars->AddBar(2, 25, Color::RGB(0, 0, 200));  // summed into the second bar
  bars->BarBorder_Color = Color::RGB(0, 0, 0);
  // Has to run before the save, because the offsets and widths compared below are worked out while
  // drawing.
  bars->getDrawChartObjekt(true);  // offsets, widths and the random colour
  auto lines = fw::New<CQVRChart_Lines>(0.0, 100.0, 100.0, 60.0);
  for (double x : {1.0, 2.0}) lines->AxisX_Points_Append(x, "");
  lines->AxisY_Points_Append(10, "10");
  const int l = lines->AddLine(1.5, Color::RGB(0, 128, 0), true);
  // The points are added in falling order of x, so the sort below has work to do: "eins" at x = 1
  // must come out as point 0.
  lines->AddLinePoint(l, 2, 5, "zwei", Color::RGB(1, 2, 3), 2);
  lines->AddLinePoint(l, 1, 10, "eins", Color::RGB(255, 0, 0), 1);
  lines->LinePointSortByX();
  lines->getDrawChartObjekt(true);
  r->Page_Get(1)->Element_Add(bars);
  r->Page_Get(1)->Element_Add(lines);
  fw::String error;
  ASSERT_TRUE(SaveReportAsText(At("c.kdf"), r.get(), 0, false, &error)) << error.Utf8();
  std::map<std::string, std::string> keys;
  for (const auto& line : ConfigParser("c.kdf")) {
    const std::size_t eq = line.find('=');
    // ConfigParser gives "section|key=value", so the map is keyed by section and key together and
    // the first equals sign ends the key.
    keys[line.substr(0, eq)] = line.substr(eq + 1);
  }
  // A missing key gives -1e9, far from any expected length, so the comparison fails instead of
  // std::stod throwing on an empty string.
  auto num = [&](const std::string& key) { return keys.count(key) ? std::stod(keys[key]) : -1e9; };
  auto hex = [](Color c) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02X%02X%02X", c.Red(), c.Green(), c.Blue());
    return std::string(buf);
  };
  EXPECT_EQ(keys["pg1.1|type"], "CQVRChart_Bars");
  EXPECT_NEAR(num("pg1.1|left_mm"), 10, 1e-9);
  EXPECT_NEAR(num("pg1.1|width_mm"), 120, 1e-9);
  EXPECT_EQ(keys["pg1.1|scale"], "80");
  EXPECT_EQ(keys["pg1.1|gridlines_vertical"], "0");
  EXPECT_EQ(keys["pg1.1|gridlines_horizontal"], "1");
  // configparser decoded the file from Windows-1252 and the tool's output is UTF-8, so the one
  // byte of "ä" in the file is compared as two here.
  EXPECT_EQ(keys["pg1.1|caption"], "Umsatz M\xc3\xa4rz%0D%0A2026");
  EXPECT_EQ(keys["pg1.1|caption_fontbold"], "1");
  EXPECT_EQ(keys["pg1.1|axisx_caption"], "Monat");
  EXPECT_EQ(keys["pg1.1|axisx_caption_center"], "1");
  EXPECT_EQ(keys["pg1.1|axisy_caption"], "Euro");
  EXPECT_EQ(keys["pg1.1|axisx_points_count"], "3");
  EXPECT_EQ(keys["pg1.1|axisx_points_1_caption"], "J\xc3\xa4n");
  EXPECT_EQ(keys["pg1.1|axisx_points_3_caption"], "");
  // The expected offsets come from the chart object after drawing, not from fixed numbers, so the
  // test checks the writing and not the drawing.
  for (int i = 0; i < 3; ++i)
    EXPECT_NEAR(num("pg1.1|axisx_points_" + std::to_string(i + 1) + "_offset_mm"), bars->AxisX_Points(i)->Offset_MM(),
                1e-9);
  EXPECT_EQ(keys["pg1.1|axisy_points_2_point"], "200");
  EXPECT_EQ(keys["pg1.1|bar_count"], "2");
  EXPECT_EQ(keys["pg1.1|bar_bordercolor"], "000000");
  EXPECT_EQ(keys["pg1.1|bar1_color"], "C80000");
  // Drawing replaced the 254, 254, 254 of this bar with a random colour. The file must hold the
  // colour the object has now, and the next check proves that it did change.
  EXPECT_EQ(keys["pg1.1|bar2_color"], hex(bars->ChartBars(1)->BarColor));
  EXPECT_NE(keys["pg1.1|bar2_color"], "FEFEFE");
  EXPECT_EQ(keys["pg1.1|bar2_pointy"], "75");
  for (int i = 0; i < 2; ++i) {
    const std::string pre = "pg1.1|bar" + std::to_string(i + 1) + "_";
    auto b = bars->ChartBars(i);
    EXPECT_NEAR(num(pre + "width_mm"), pg::PixelToMM(b->BarWidth), 1e-9);
    // Without this, a chart that was not laid out would pass by comparing 0 with 0.
    EXPECT_GT(b->BarWidth, 0);
    EXPECT_NEAR(num(pre + "pointx_offset_mm"), pg::PixelToMM(b->PointXOffset), 1e-9);
    EXPECT_NEAR(num(pre + "pointy_offset_mm"), pg::PixelToMM(b->PointYOffset), 1e-9);
  }
  EXPECT_EQ(keys["pg1.2|type"], "CQVRChart_Lines");
  EXPECT_EQ(keys["pg1.2|lines_count"], "1");
  EXPECT_EQ(keys["pg1.2|line1_thickness_px"], "1.5");
  EXPECT_EQ(keys["pg1.2|line1_color"], "008000");
  EXPECT_EQ(keys["pg1.2|line1_point0_caption"], "eins");
  EXPECT_EQ(keys["pg1.2|line1_point1_caption"], "zwei");
  EXPECT_EQ(keys["pg1.2|line1_point1_fillcolor"], "010203");
  EXPECT_EQ(keys["pg1.2|line1_point1_type"], "2");
  auto second = lines->ChartLine(0)->Value(1).ObjectValue().As<CQVRChart_Points_Line>();
  EXPECT_NEAR(num("pg1.2|line1_point1_pointy_offset_mm"), pg::PixelToMM(second->PointYOffset), 1e-9);
  EXPECT_NEAR(num("pg1.2|line1_point1_pointx_offset_mm"), pg::PixelToMM(second->PointXOffset), 1e-9);
  EXPECT_GT(second->PointXOffset, 0);
  // Two points were added, numbered 0 and 1, so a third must not appear.
  EXPECT_FALSE(keys.count("pg1.2|line1_point2_caption"));
}

TEST_F(LayoutWriter, ReportFileTypes) {
  // The types do not exist until InitReportFileTypes has run, so this holds only while nothing
  // earlier in the same process has called it.
  EXPECT_FALSE(ReportFileType());
  InitReportFileTypes();
  ASSERT_TRUE(ReportFileType());
  EXPECT_EQ(ReportFileType()->Name().Utf8(), "Formulardatei");
  EXPECT_EQ(ReportFileType()->Extensions().Utf8(), ".kdf");
  EXPECT_EQ(ReportFileType()->MacType().Utf8(), "KDF");
  EXPECT_EQ(ReportFileType()->MacCreator().Utf8(), "KDQV");
  EXPECT_EQ(ReportAllFilesType()->Name().Utf8(), "Alle Dateien");
  EXPECT_EQ(ReportAllFilesType()->Extensions().Utf8(), "*.*");
  // The names of both types in order, each followed by a semicolon, the last one included.
  EXPECT_EQ(ReportFileTypesFilter().Utf8(), "Formulardatei;Alle Dateien;");
  // The bare extension is taken from ".kdf" by dropping its point.
  EXPECT_EQ(pg::ReportFileExtensionOf(ReportFileType()->Extensions()).Utf8(), "kdf");
}

}  // namespace
