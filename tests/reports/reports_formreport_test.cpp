// The data-driven reports: the form report's build loops and adders, the
// layout conditions, the layout-file report read from exact bytes (files and
// LoadStream), its element builders and picture folder, template groups,
// and a layout written, read back and written again.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "common/DateTexts.h"
#include "common/TextConversions.h"
#include "controls/CSettings.h"
#include "fw/Text.h"
#include "fw/Encoding.h"
#include "fw/Picture.h"
#include "fw/testing.h"
#include "reports/CQVRReport_Form.h"
#include "reports/LayoutWriter.h"
#include "reports/modPrintingGlobals.h"
#include "support/FifoWatch.h"
#include "support/PngFixture.h"
#include "support/ProcessReads.h"
#include "support/TempFolderTest.h"

namespace pg = modPrintingGlobals;
namespace fs = std::filesystem;

namespace {

// Field values by "[name]", pictures by key, and the record keys it was
// asked about.
template <class Base>
class Answering : public Base {
 public:
  using Base::Base;
  // Keys carry their brackets, as in "[kunde]", since the hook swaps plain text. A name that is
  // not in the map stays in the text as it stands.
  std::map<std::string, std::string> fields;
  std::map<std::string, fw::Ref<fw::Picture>> pictures;
  // One scale and offset serve whichever picture is found. The defaults mean full size and no
  // shift, so a test sets only what it checks.
  double pictureScale = 100, pictureLeft = 0, pictureTop = 0;
  std::vector<std::string> selected;
  // Left unset, this keeps each selected key. A test sets it to turn some of them away.
  std::function<bool(const fw::Variant&)> keep;
  std::vector<int> pagesBuilt;
  std::vector<std::string> added;

  using Base::eoTemplateGroup;
  using Base::ebSK_Report;
  using Base::eiAdd_To;
  using Base::OnGetValueAsBoolean;

 protected:
  // Replaces the fields one after another in the map's key order, so a value that itself holds a
  // later key's text is replaced again. Test values should therefore hold no bracketed names.
  fw::String OnGetValue(const fw::String& text) override {
    fw::String out = text;
    for (const auto& [k, v] : fields) out = fw::ReplaceAllExact(out, fw::String(k), fw::String(v));
    return out;
  }
  // An unknown key returns before scale, left and top are touched, so the caller's own values stay
  // in force. Only a found picture brings the offsets with it.
  fw::Ref<fw::Picture> OnGetPicture(const fw::String& key, double& scale, double& left, double& top) override {
    auto it = pictures.find(key.Utf8());
    if (it == pictures.end()) return nullptr;
    scale = pictureScale;
    left = pictureLeft;
    top = pictureTop;
    return it->second;
  }
  // The key is recorded before the verdict, so `selected` also lists the keys that `keep` refuses.
  bool OnNewSelection(const fw::Variant& key) override {
    selected.push_back(key.StringValue().Utf8());
    return keep ? keep(key) : true;
  }
  // The name is noted before the base places the element, so `added` also holds elements that
  // reach no page.
  void OnAddElement(CQVRPrintElement* e) override {
    added.push_back(e->Name.Utf8());
    Base::OnAddElement(e);
  }
};

// A form report that answers its definition from a map and records pages.
class MapForm : public Answering<CQVRReport_Form> {
 public:
  // The lookup is exact and minds case. A key left out and a key with an empty value are two
  // different cases: only the first gives the caller's default.
  std::map<std::string, std::string> props;
  bool inited = false;
  using CQVRReport_Form::AddPicture;
  using CQVRReport_Form::AddRectangle;
  using CQVRReport_Form::AddText;
  using CQVRReport_Form::AddTextToRectangle;
  fw::String PropertyOfReport(const fw::String& key, const fw::String& def) override {
    auto it = props.find(key.Utf8());
    return it == props.end() ? def : fw::String(it->second);
  }

 protected:
  // Stands in for the base's step and does not call it; the flag only shows that Execute got this
  // far.
  void Build_Init() override { inited = true; }
  // Notes the number first and then lets the base build the page, so the record holds the order in
  // which the loop asked for pages, across all selected keys.
  void Build_Page(std::int32_t page) override {
    pagesBuilt.push_back(page);
    CQVRReport_Form::Build_Page(page);
  }
};

using KdfReport = Answering<CQVRReport_FormKDF>;

// Opens the protected template calls to the tests. AddText is opened too, because after a template
// load it adds to the working group and not to a page.
class TemplateReport : public Answering<CQVRReport_FormKDF_CodeExtension> {
 public:
  using Answering::Answering;
  using CQVRReport_FormKDF_CodeExtension::TemplateGroup_Load;
  using CQVRReport_FormKDF_CodeExtension::TemplateGroup_ToPage;
  using CQVRReport_Form::AddText;
};

// Windows-1252, CR LF, upper-case section names, a decimal comma.
std::string Layout(const std::string& body) {
  // The literals here are UTF-8, while layout files are single-byte text: the "ü" of "für" is two
  // bytes in this source and one in the result. Writing the literal to disk unconverted would test
  // another encoding than the reader expects.
  return fw::Encodings::WindowsANSI.Encode(fw::String(body));
}

// Each section sets up one rule checked below. The page count says 3 but there is no pg2, so a gap
// must be skipped. The list entry "2=Chart" outranks "element=Text" in pg1.2, so the text "nie"
// must not appear. The "%0D%0A" sequences are line breaks that would otherwise split a value over
// two lines. Changing a value here shifts the expectations of several tests.
const char* const kLayout =
    "[REPORT]\r\nname=Rechnung\r\ntitle=Rechnung für [kunde]\r\npagecount=3\r\nversion=\r\n"
    "description=Zeile 1%0D%0AZeile 2\r\napptype=67 65 68\r\nbrightness=80\r\npict2folder=1\r\n"
    "expirydate=20261231\r\n\r\n"
    "[PG1]\r\npageorientation=1\r\npageformat=5\r\nleftborder_mm=10\r\nrightborder_mm=12,5\r\n"
    "topborder_mm=15\r\nbottomborder_mm=20\r\n\r\n"
    "[PG1.ELEMENTS]\r\ncount=6\r\n2=Chart\r\n\r\n"
    "[pg1.1]\r\nelement=Text\r\nleft_mm=10\r\ntop_mm=20\r\nwidth_mm=80\r\ntext=\"Kunde: [kunde]%0D%0Aweiter\"\r\n"
    "fontsize=12\r\nfontbold=1\r\nfont=\r\nvisible_printing=[typ]=Rechnung;Angebot\r\n\r\n"
    "[pg1.2]\r\nelement=Text\r\ntext=\"nie\"\r\n\r\n"
    "[pg1.3]\r\nelement=Rectangle\r\nwidth_mm=30\r\nheight_mm=10\r\ntext=\"[leer]\"\r\n\r\n"
    "[pg1.4]\r\nelement=Rectangle\r\nname=Kasten\r\nwidth_mm=30\r\nheight_mm=10\r\n"
    "text=\"a%0D%0Ab\"\r\nfontitalic=1\r\nfontsize=30\r\n\r\n"
    "[pg1.5]\r\nelement=Line\r\nleft_mm=1\r\ntop_mm=2\r\nlenght_mm=50\r\n\r\n"
    "[pg1.6]\r\nelement=Checkbox\r\nvalue=[n]>10\r\nvisible_preview=0\r\n\r\n"
    "[pg3]\r\nvisible=[zeigen]=1\r\n\r\n"
    "[pg3.elements]\r\ncount=1\r\n\r\n"
    "[pg3.1]\r\nelement=Oval\r\nwidth_mm=5\r\n";

class FormReports : public support::TempFolderTest {
 protected:
  // The base runs first because it prepares the temporary folder behind `root`, `Put` and `At`,
  // which the tests use from their first line.
  void SetUp() override {
    support::TempFolderTest::SetUp();
    fw::testing::Enable();
  }
};

// ---- the form report -------------------------------------------------------------------

TEST_F(FormReports, BuildLoopsOnceOrPerSelectedKey) {
  // The pages run once when the datasource is missing, empty or "none" in whatever case, and then
  // a selected key changes nothing. With a real datasource they run once per kept key, so no key
  // means no page: keys a and b with two pages give 1, 2, 1, 2. Turning a away leaves only b's
  // pass, 1, 2. A report that is not visible, or whose condition is an unfilled field, builds
  // nothing even with a key.
  struct Case {
    std::map<std::string, std::string> props;
    std::vector<std::string> keys;
    bool keepFirst;
    std::vector<int> pages;
  } cases[] = {
      {{}, {}, true, {}},
      {{{"pagecount", "2"}}, {}, true, {1, 2}},
      {{{"pagecount", "2"}, {"datasource", "NONE"}}, {"a"}, true, {1, 2}},
      {{{"pagecount", "2"}, {"datasource", ""}}, {}, true, {1, 2}},
      {{{"pagecount", "2"}, {"datasource", "kunden"}}, {}, true, {}},
      {{{"pagecount", "2"}, {"datasource", "kunden"}}, {"a", "b"}, true, {1, 2, 1, 2}},
      {{{"pagecount", "2"}, {"datasource", "kunden"}}, {"a", "b"}, false, {1, 2}},
      {{{"pagecount", "2"}, {"visible", "0"}}, {}, true, {}},
      {{{"pagecount", "2"}, {"visible", "[x]"}, {"datasource", "k"}}, {"a"}, true, {}},
  };
  for (const Case& c : cases) {
    MapForm r;
    r.props = c.props;
    // The keys have to be in place before Execute, which walks them while building.
    for (const auto& k : c.keys) r.Selection_Add(fw::String(k));
    // Refuses only "a". The answer comes through OnNewSelection, which is asked per key before
    // that key's pages are built.
    if (!c.keepFirst) r.keep = [](const fw::Variant& v) { return !(v.StringValue() == "a"); };
    // Gives the calling thread a known resolution, so the last check of the pass can tell whether
    // the build left a different one behind.
    pg::ResolutionScope at(72);
    r.Execute();
    // Holds for the cases without pages too: the init step runs even when the visible condition or
    // the missing keys leave nothing to build.
    EXPECT_TRUE(r.inited);
    EXPECT_EQ(r.pagesBuilt, c.pages);
    EXPECT_EQ(r.Page_Count(), static_cast<int>(c.pages.size()));
    EXPECT_EQ(pg::Resolution_DPI(), 72);  // the build's own resolution went with it
  }
  MapForm cancelled;
  cancelled.props = {{"pagecount", "3"}};
  // The flag lives outside the report, so it is set before Execute and cleared straight after.
  // Left set, it would stop the builds of later tests in the same process.
  pg::SetBuildCancelled(true);
  cancelled.Execute();
  pg::SetBuildCancelled(false);
  EXPECT_TRUE(cancelled.pagesBuilt.empty());
}

TEST_F(FormReports, ConvertersAndAdders) {
  MapForm r;
  // Blanks around the word and its case do not matter. Only "1", "true" and "ja" count as yes in
  // this table; "yes" does not, and a field that nobody filled in is no.
  struct B {
    const char* text;
    bool value;
  } truths[] = {{"1", true}, {" TRUE ", true}, {"Ja", true}, {"0", false}, {"", false}, {"yes", false},
                {"[x]", false}};
  for (const B& b : truths) EXPECT_EQ(r.ValueAsBoolean(b.text), b.value) << b.text;
  EXPECT_EQ(r.ValueAsInteger(""), 0);
  // The number is read up to the first character that does not fit, so the "x" is dropped and does
  // not turn the result into 0.
  EXPECT_EQ(r.ValueAsDouble("12.5x"), 12.5);
  EXPECT_EQ(r.ValueAsColor("FF0000"), fw::Color::RGB(255, 0, 0));
  // Seven digits are no colour, and the result is black rather than the first six digits.
  EXPECT_EQ(r.ValueAsColor("FF00000"), fw::Color::RGB(0, 0, 0));
  // The adders need a page to put their elements on; the checks below read them back through
  // Page_Last.
  r.Page_AddNew();
  CQVRFont font;
  font.FontSize = 14;
  // Visible in print and hidden in the preview. The 1.5 given as rotation is none of the four
  // allowed angles, so the text must come out unrotated instead of slightly tilted.
  r.AddText("T", true, false, 10, 20, 30, 0, "Hallo", &font, "right", 1.5, true, 1.5, "top");
  auto t = r.Page_Last()->Element_Find("T").As<CQVRText>();
  ASSERT_TRUE(t);
  EXPECT_NEAR(t->Left_MM(), 10, 1e-9);
  EXPECT_EQ(t->Font->FontSize, 14);
  // The element has a font object of its own with the same size. The caller's font is a local
  // variable here, so keeping its address would leave the element pointing at a dead object once
  // the test ends.
  EXPECT_NE(t->Font.get(), &font);
  EXPECT_EQ(t->RotateAngel(), 0);  // no rotation of its four
  EXPECT_FALSE(t->VisibleByPreview());
  r.AddRectangle("R", true, true, 0, 0, 10, 10, 1, fw::Color::RGB(1, 1, 1), 2, fw::Color::RGB(2, 2, 2), true);
  // "T" names a text, and only rectangles take text this way. The call passes without an error and
  // the old text stays.
  r.AddTextToRectangle("T", "nicht", &font, "left");  // not a rectangle
  EXPECT_TRUE(t->Text.Exact("Hallo"));
  // The rectangle was added as "R" and is found as "r": element names are looked up without regard
  // to case.
  r.AddTextToRectangle("r", "drin", &font, "left");
  auto rect = r.Page_Last()->Element_Find("R").As<CQVRRectangle>();
  EXPECT_TRUE(rect->Text.Exact("drin"));
  EXPECT_EQ(rect->Font->FontSize, 14);
  // With neither a path nor a picture the element is still added and keeps its scale, so a missing
  // picture does not change the number of elements on a page.
  r.AddPicture("P", true, true, 0, 0, "", nullptr, 50, 0, 40);
  EXPECT_EQ(r.Page_Last()->Element_Find("P").As<CQVRImage>()->ScaleFactor, 50);
  // Sends the following elements somewhere other than the page. The hook still hears of them,
  // which is why the name is in `added` although the page does not have it.
  r.eiAdd_To = 2;
  r.AddText("nowhere", true, true, 0, 0, 0, 0, "x", &font, "left", 1, false, 0, "bottom");
  EXPECT_FALSE(r.Page_Last()->Element_Find("nowhere"));
  EXPECT_EQ(r.added.back(), "nowhere");
}

// ---- conditions ------------------------------------------------------------------------

TEST_F(FormReports, ConditionsAsOneTable) {
  // Alternatives are parted by semicolons on either side, and one match is enough: "5;10<[n]" with
  // 7 is true because 5 < 7. "<>" holds only when no alternative matches. Text is compared without
  // case, but blanks count, so "[a] = x" fails for "x". Text that is no number fails ">". A bare
  // field is not a yes even when its value is "1". Against an empty right side "=" is false and
  // "<>" true, also for an empty field.
  struct Case {
    const char* condition;
    std::map<std::string, std::string> fields;
    bool result;
  } cases[] = {
      {"", {}, false},
      {"   ", {}, false},
      {" True ", {}, true},
      {"JA", {}, true},
      {"1", {}, true},
      {"2", {}, false},
      {"nein", {}, false},
      {"[bezahlt]", {{"[bezahlt]", "1"}}, false},
      {"[typ]=Rechnung;Angebot", {{"[typ]", "angebot"}}, true},
      {"Rechnung;Angebot=[typ]", {{"[typ]", "Angebot"}}, true},
      {"[typ]<>Rechnung;Angebot", {{"[typ]", "Lieferschein"}}, true},
      {"[typ]<>Rechnung;Angebot", {{"[typ]", "Rechnung"}}, false},
      {"[typ]!=Rechnung", {{"[typ]", "RECHNUNG"}}, false},
      {"[a]==B", {{"[a]", "b"}}, true},
      {"[n]>10", {{"[n]", "12,5"}}, true},
      {"[n]>10", {{"[n]", "abc"}}, false},
      // The strict comparisons at equality, and just past it.
      {"[n]>10", {{"[n]", "10"}}, false},
      {"[n]<10", {{"[n]", "10"}}, false},
      {"[n]<10", {{"[n]", "9"}}, true},
      {"[n]>10", {{"[n]", "11"}}, true},
      {"[n]>=10", {{"[n]", "10"}}, true},
      {"[n]>=10", {{"[n]", "9"}}, false},
      {"[n]<=10", {{"[n]", "10"}}, true},
      {"[n]>10;20", {{"[n]", "15"}}, true},
      {"5;10<[n]", {{"[n]", "7"}}, true},
      {"[a]=x=y", {{"[a]", "x"}}, true},
      {"[a]=x;y", {{"[a]", "x;y"}}, false},
      {"[a] = x", {{"[a]", "x"}}, false},
      {"[a]<>b==x<>b", {{"[a]", "x"}}, true},
      {"[a]=", {{"[a]", ""}}, false},
      {"[a]<>", {{"[a]", ""}}, true},
  };
  for (const Case& c : cases) {
    // The conditions need no layout, so the report is made with an empty path and only its field
    // values are set.
    KdfReport r(fw::String(), nullptr);
    r.fields = c.fields;
    EXPECT_EQ(r.ValueAsBoolean(c.condition), c.result) << c.condition;
  }
}

// ---- the layout-file report ----------------------------------------------------------------

TEST_F(FormReports, LayoutFilesAreRecognisedByTheirFirstLine) {
  Put("ok.kdf", Layout(kLayout));
  // Differs from the good file only by a blank line in front. The report section has to open on
  // the very first line, so nothing of the rest is read.
  Put("empty-first.kdf", Layout(std::string("\r\n") + kLayout));
  // The name begins like the expected one but goes on, so a check of the first letters alone would
  // let this through.
  Put("no-report.kdf", Layout("[reporting]\r\nname=x\r\n"));
  // A folder with a layout's name exists on disk, so testing for existence is not enough before
  // reading.
  fs::create_directory(root / "folder.kdf");
  KdfReport ok(At("ok.kdf"), nullptr);
  EXPECT_TRUE(ok.Loaded());
  for (const char* name : {"empty-first.kdf", "missing.kdf", "folder.kdf"}) {
    KdfReport r(At(name), nullptr);
    EXPECT_FALSE(r.Loaded()) << name;
    // Execute may be called on a report that loaded nothing. It builds no page, so callers need
    // not ask Loaded first.
    r.Execute();
    EXPECT_EQ(r.Page_Count(), 0) << name;
  }
  KdfReport none(fw::Ref<fw::FolderItem>(), nullptr);
  EXPECT_FALSE(none.Loaded());
  KdfReport noReport(At("no-report.kdf"), nullptr);
  EXPECT_FALSE(noReport.Load((root / "no-report.kdf").string()));
  noReport.Execute();
  EXPECT_EQ(noReport.Page_Count(), 0);
  KdfReport stream(fw::String(), nullptr);
  EXPECT_FALSE(stream.LoadStream(""));
  // Text from a stream follows the same first-line rule as a file.
  EXPECT_FALSE(stream.LoadStream("\r\n[report]"));
  // Takes the raw Windows-1252 bytes, while the next call takes text that is already decoded.
  // Handing the encoded bytes to the text form would spoil the umlauts.
  EXPECT_TRUE(stream.LoadStreamBytes(Layout(kLayout)));
  EXPECT_TRUE(stream.LoadStream(fw::String(std::string(kLayout))));
  // A stream has no place on disk, so there is no folder beside it in which to look for pictures.
  EXPECT_FALSE(stream.PictureFolder());
}

// Only a regular file within the layout limit is read: a pipe in place of
// the layout is never opened (the build would wait for ever), a link to
// /dev/zero is not read (it would fill the memory), a file over 32 MiB - a
// sparse one of 3 GiB here - is not read at all; each builds no page.
TEST_F(FormReports, OnlyARegularLayoutFileWithinTheLimitIsRead) {
  fs::create_symlink("/dev/zero", root / "zero.kdf");
  // Both files begin with a valid layout, so only their size can be the reason for refusing them.
  // Being sparse, they claim the length without filling the disk. The second is one byte over: 32
  // * 1,048,576 + 1 = 33,554,433.
  support::MakeSparseFile(root / "huge.kdf", Layout(kLayout), std::uintmax_t(3) << 30);
  support::MakeSparseFile(root / "over.kdf", Layout(kLayout), (std::uintmax_t(32) << 20) + 1);
  support::FifoWatch pipe((root / "pipe.kdf").string());
  // Without a real pipe the check that it stayed closed would pass for nothing, so the test ends
  // here.
  ASSERT_TRUE(pipe.Made());
  // Taken after the files are made, so that only what the loads below read is counted.
  const std::int64_t before = support::BytesReadByThisProcess();
  for (const char* name : {"pipe.kdf", "zero.kdf", "huge.kdf", "over.kdf"}) {
    SCOPED_TRACE(name);
    KdfReport r(At(name), nullptr);
    EXPECT_FALSE(r.Loaded());
    // The constructor has already tried this file. Loading by path must refuse it as well, not
    // only the first way in.
    EXPECT_FALSE(r.Load((root / name).string()));
    r.Execute();
    EXPECT_EQ(r.Page_Count(), 0);
  }
  // All the attempts on the four files together stay under 1 MiB. Reading even one of them up to
  // the 32 MiB limit before giving up would break this.
  EXPECT_LT(support::BytesReadByThisProcess() - before, std::int64_t(1) << 20);
  EXPECT_FALSE(pipe.Stop()) << "the pipe was opened";
  // At the limit it is read.
  fs::resize_file(root / "over.kdf", std::uintmax_t(32) << 20);
  // Cutting the file by its one extra byte makes it exactly 32 MiB, and now the same content
  // loads: the limit itself is still allowed.
  KdfReport at(At("over.kdf"), nullptr);
  EXPECT_TRUE(at.Loaded());
}

TEST_F(FormReports, ALayoutBuildsItsPagesWithFieldValuesAndConditions) {
  Put("Rechnung.kdf", Layout(kLayout));
  KdfReport r(At("Rechnung.kdf"), nullptr);
  // Set after the layout is loaded and before Execute, because fields are filled in while the
  // pages are built, not while the file is read.
  r.fields = {{"[kunde]", "Müller"}, {"[typ]", "Angebot"}, {"[n]", "12"}, {"[zeigen]", "0"}, {"[leer]", ""}};
  r.Execute();
  ASSERT_FALSE(r.BuildFailed()) << r.BuildFailure().Utf8();
  // pg2 is missing, pg3 is not visible.
  ASSERT_EQ(r.Page_Count(), 1);
  EXPECT_EQ(r.Name.Utf8(), "Rechnung");
  // The title keeps its placeholder although [kunde] has a value; only the element texts are
  // filled in here.
  EXPECT_EQ(r.Title.Utf8(), "Rechnung für [kunde]");
  // The layout has "version=" with nothing behind it, and an empty value gives the default just as
  // a missing key does for the application name below.
  EXPECT_EQ(r.Designer_Version.Utf8(), "2010.1");
  EXPECT_EQ(r.Designer_App.Utf8(), "QVReportDesigner");
  // The coded CR LF comes back as a single line feed.
  EXPECT_EQ(r.Description.Utf8(), "Zeile 1\nZeile 2");
  EXPECT_EQ(r.PWD.Utf8(), "geh");
  EXPECT_EQ(r.BrightNess(), 80);
  EXPECT_EQ(r.PropertyOfReport("description", "").Utf8(), "Zeile 1\nZeile 2");
  EXPECT_EQ(r.Get_PageOrientation(), 1);
  EXPECT_EQ(r.Get_PaperFormat(), 5);
  EXPECT_EQ(r.PageWidth_Pixel(), 595);
  EXPECT_NEAR(r.BorderRight_Pixel(), pg::MMToPixel(12), 1e-9);  // "12,5" reads as 12
  EXPECT_NEAR(pg::BorderRight_Pixel(), pg::MMToPixel(15), 1e-9);  // the build's own, not this thread's
  ASSERT_TRUE(r.PictureFolder());
  // The folder is named after the layout file without its ending, then a blank and "Bilder", the
  // extension used when the layout gives none.
  EXPECT_EQ(r.PictureFolder()->PosixPath(), (root / "Rechnung Bilder").string());

  auto page = r.Page_Get(1);
  ASSERT_EQ(page->Element_Count(), 5);  // the chart is skipped, the rest built
  auto text = page->Element(1).As<CQVRText>();
  ASSERT_TRUE(text);
  // The element has no name key, so it is called after its section.
  EXPECT_EQ(text->Name.Utf8(), "pg1.1");
  // The outer quotes are gone, the field is filled in and the coded break is a real one.
  EXPECT_EQ(text->Text.Utf8(), "Kunde: Müller\nweiter");
  EXPECT_EQ(text->Font->FontName.Utf8(), "Helvetica");
  EXPECT_EQ(text->Font->FontSize, 12);
  EXPECT_TRUE(text->Font->Bold);
  // "[typ]=Rechnung;Angebot" with the value "Angebot" matches the second alternative.
  EXPECT_TRUE(text->VisibleByPrinting());
  auto empty = page->Element(2).As<CQVRRectangle>();
  // The field is known and its value is empty, so the placeholder disappears and does not stay as
  // "[leer]".
  EXPECT_TRUE(empty->Text.IsEmpty());
  auto kasten = page->Element_Find("kasten").As<CQVRRectangle>();
  ASSERT_TRUE(kasten);
  // Unlike a text element, a rectangle leaves the coded line break in its text as it is.
  EXPECT_EQ(kasten->Text.Utf8(), "a%0D%0Ab");
  EXPECT_TRUE(kasten->Font->Italic);
  EXPECT_EQ(kasten->Font->FontSize, 10);  // the rectangle's text keeps size 10
  auto line = page->Element(4).As<CQVRLine>();
  // The layout gives this line only a position and a length; direction, style and thickness are
  // defaults.
  EXPECT_EQ(line->Straight.Utf8(), "horizontal");
  EXPECT_EQ(line->LineStyle, 1);
  EXPECT_EQ(line->Thickness_Pixel, 1);
  // The length is read from the key "lenght_mm", spelled just so. A layout with another spelling
  // would not bring its 50 mm here.
  EXPECT_NEAR(line->Length_MM(), 50, 1e-9);
  auto box = page->Element(5).As<CQVRCheckbox>();
  // The value is itself a condition: "[n]>10" with 12 ticks the box.
  EXPECT_TRUE(box->Value());
  EXPECT_FALSE(box->VisibleByPreview());

  // The same layout through a stream: no picture folder, the same page.
  KdfReport s(fw::String(), nullptr);
  ASSERT_TRUE(s.LoadStreamBytes(Layout(kLayout)));
  s.fields = r.fields;
  // Matches neither alternative, so the first text is not to be printed. It is still built and
  // keeps its place as element 1, only hidden.
  s.fields["[typ]"] = "Gutschrift";
  s.fields["[zeigen]"] = "1";
  s.ebSK_Report = true;
  s.Execute();
  // Page 3 is visible now and becomes the report's second page: pages are counted as built, not by
  // their number in the layout.
  ASSERT_EQ(s.Page_Count(), 2);
  auto hidden = s.Page_Get(1)->Element(1).As<CQVRText>();
  EXPECT_FALSE(hidden->VisibleByPrinting());
  EXPECT_FALSE(hidden->VisibleByPreview());  // the preview follows printing
  EXPECT_EQ(s.Page_Get(2)->Element_Type(1).Utf8(), "Oval");
  EXPECT_TRUE(s.Page_Get(2)->Element(1).As<CQVROval>()->FillOval);
}

TEST_F(FormReports, APageThatIsNotShownStillSetsThePaper) {
  KdfReport r(fw::String(), nullptr);
  // The first page is hidden and the second asks for other paper, so the result shows which page
  // decides.
  ASSERT_TRUE(r.LoadStream(
      "[report]\r\npagecount=2\r\n\r\n[pg1]\r\nvisible=0\r\npageformat=7\r\n\r\n[pg2]\r\npageorientation=1\r\n"
      "pageformat=10\r\n\r\n[pg2.elements]\r\n\r\n[pg2.1]\r\nelement=Text\r\ntext=\"x\""));
  r.Execute();
  EXPECT_EQ(r.Page_Count(), 1);
  EXPECT_EQ(r.Get_PaperFormat(), 4);
  // The first page decides although it is not built. It names no orientation and so gets 2; the
  // second page's 1 does not replace it. Of the formats 7 and 10 neither arrives, and the report
  // ends with 4.
  EXPECT_EQ(r.Get_PageOrientation(), 2);
  EXPECT_EQ(r.Page_Get(1)->Element_Count(), 0);  // no count
}

// The picture folder is where a save puts the pictures: the layout's name,
// a blank and its "pictfolderext" as one path component, beside the layout;
// an extension that is no name leaves the layout's own folder.
TEST_F(FormReports, ThePictureFolderFollowsTheLayoutsExtension) {
  struct Case {
    const char* keys;
    // Empty stands for the layout's own folder. In "../../x" the slashes turn into "-", giving the
    // single name "..-..-x", which stays beside the layout. ".." alone is no usable name, and
    // "pict2folder=0" switches the extra folder off even when an extension is given.
    const char* folder;
  } cases[] = {{"pictfolderext=Fotos\r\n", "Rechnung Fotos"},
               {"", "Rechnung Bilder"},
               {"pictfolderext=../../x\r\n", "Rechnung ..-..-x"},
               {"pictfolderext=..\r\n", ""},
               {"pict2folder=0\r\npictfolderext=Fotos\r\n", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    // The same file is written anew in each pass, so only the keys differ between the cases.
    Put("Rechnung.kdf", Layout(std::string("[report]\r\npagecount=1\r\n") + c.keys +
                               "\r\n[pg1]\r\nvisible=1\r\n\r\n[pg1.elements]\r\ncount=1\r\n"
                               "\r\n[pg1.1]\r\nelement=Image\r\nfilepath=logo.png\r\n"));
    const fs::path folder = c.folder[0] ? root / c.folder : root;
    fs::create_directories(folder);
    // Put takes a path below `root`, hence the relative form. The content is no picture; only the
    // resolved path is checked here.
    Put((folder / "logo.png").lexically_relative(root).string(), "x");
    KdfReport r(At("Rechnung.kdf"), nullptr);
    r.Execute();
    ASSERT_TRUE(r.PictureFolder());
    EXPECT_EQ(r.PictureFolder()->PosixPath(), folder.string());
    auto image = r.Page_Get(1)->Element(1).As<CQVRImage>();
    ASSERT_TRUE(image);
    EXPECT_EQ(image->PictureFilePath().Utf8(), (folder / "logo.png").string());
    // Two cases end in the layout's own folder. Removing the file means a pass finds only the
    // picture it placed itself.
    fs::remove(folder / "logo.png");
  }
}

TEST_F(FormReports, PicturesComeFromTheHookOrByPlainNameFromThePictureFolder) {
  fs::create_directory(root / "Liste Bilder");
  Put("Liste Bilder/logo.png", support::MakePng(4, 4, 72));
  Put("secret.png", "x");
  // The link lies in the picture folder under a plain name, but its target is outside, so a check
  // of the name alone would accept it.
  fs::create_symlink(root / "secret.png", root / "Liste Bilder/link.png");
  std::string body = "[report]\r\npagecount=1\r\n\r\n[pg1]\r\npageformat=4\r\n\r\n[pg1.elements]\r\ncount=8\r\n\r\n";
  // In order: a key for the hook, a good file name, a climb to the parent, an absolute path, a
  // colon path, the parent itself, a name with no file behind it, and the link. The expectations
  // below go by this position.
  const char* paths[] = {"[Logo]", "logo.png", "../secret.png", "/etc/passwd", "sub:logo.png", "..", "Logo",
                         "link.png"};
  // The 8 has to agree with the "count=8" above and with the number of paths. Elements beyond the
  // count would not be built.
  for (int i = 0; i < 8; ++i)
    body += "[pg1." + std::to_string(i + 1) + "]\r\nelement=Image\r\nname=I" + std::to_string(i + 1) +
            "\r\nleft_mm=10\r\ntop_mm=10\r\nfilepath=" + paths[i] + "\r\nscalefactor=50\r\nwidth_mm_scaled=20\r\n"
            "height_mm_scaled=30\r\n\r\n";
  Put("Liste.kdf", Layout(body));
  KdfReport r(At("Liste.kdf"), nullptr);
  // The hook gets the file path as the layout has it, brackets included, so the key is "[Logo]"
  // and the plain "Logo" of element 7 does not match it.
  r.pictures["[Logo]"] = fw::New<fw::Picture>(10, 10, 32);
  r.pictureLeft = 5;
  r.pictureTop = 10;
  r.Execute();
  ASSERT_FALSE(r.BuildFailed()) << r.BuildFailure().Utf8();
  ASSERT_EQ(r.Page_Count(), 1);
  auto page = r.Page_Get(1);
  ASSERT_EQ(page->Element_Count(), 8);
  auto hooked = page->Element(1).As<CQVRImage>();
  EXPECT_TRUE(hooked->PictureFilePath().IsEmpty());
  // The hook's offsets are added to the layout's place: 10 + 5 = 15 from the left, and 10 + 10 =
  // 20 from the top.
  EXPECT_NEAR(hooked->Left_MM(), 15, 1e-9);
  EXPECT_NEAR(hooked->Top_MM(), 20, 1e-9);
  EXPECT_NEAR(hooked->Width_MM_Scaled(), 20, 1e-9);  // scaled to the layout's box
  auto fromFolder = page->Element(2).As<CQVRImage>();
  EXPECT_EQ(fromFolder->PictureFilePath().Utf8(), (root / "Liste Bilder/logo.png").string());
  EXPECT_TRUE(fromFolder->IsRealPicture());
  EXPECT_EQ(fromFolder->ScaleFactor, 50);
  // Anything but a plain name in the folder gives no picture.
  for (int i = 3; i <= 6; ++i) {
    // Elements count from 1 and the paths from 0, hence paths[i - 1] in the messages. The element
    // is there in each case, only without a picture.
    auto img = page->Element(i).As<CQVRImage>();
    EXPECT_TRUE(img->PictureFilePath().IsEmpty()) << paths[i - 1];
    EXPECT_FALSE(img->IsRealPicture()) << paths[i - 1];
  }
  // A plain name the hook does not answer names a file in the folder.
  auto missing = page->Element(7).As<CQVRImage>();
  // The path is set although no such file exists. Whether there is a picture behind it is told by
  // IsRealPicture, not by a filled path.
  EXPECT_EQ(missing->PictureFilePath().Utf8(), (root / "Liste Bilder/Logo").string());
  EXPECT_FALSE(missing->IsRealPicture());
  // A link in the folder that leads out of it gives no picture.
  EXPECT_TRUE(page->Element(8).As<CQVRImage>()->PictureFilePath().IsEmpty());
}

// ---- template groups ------------------------------------------------------------------

const char* const kTemplates =
    "[report]\r\npagecount=2\r\n\r\n"
    "[pg1]\r\npageorientation=1\r\npageformat=5\r\nleftborder_mm=10\r\nrightborder_mm=10\r\ntopborder_mm=15\r\n"
    "bottomborder_mm=20\r\n\r\n"
    "[pg1.elements]\r\ncount=5\r\n\r\n"
    "[pg1.1]\r\nelement=Text\r\nname=Row_Name\r\nleft_mm=10.583333333333\r\ntop_mm=35.277777777778\r\n"
    "text=\"[name]\"\r\n\r\n"
    "[pg1.2]\r\nelement=Text\r\nname=Row_Price\r\nleft_mm=141.111111111111\r\ntop_mm=34.572222222222\r\n"
    "text=\"[preis]\"\r\n\r\n"
    "[pg1.3]\r\nelement=Rectangle\r\nname=Header_Logo\r\nwidth_mm=20\r\nheight_mm=10\r\n\r\n"
    "[pg1.4]\r\nelement=Rectangle\r\nname=Row_Box\r\nleft_mm=10.583333333333\r\ntop_mm=35.277777777778\r\n"
    "width_mm=10\r\nheight_mm=25.4\r\n\r\n"
    "[pg1.5]\r\nelement=Line\r\nleft_mm=0\r\ntop_mm=0\r\nlenght_mm=10\r\n\r\n"
    "[pg2]\r\nvisible=0\r\n\r\n[pg2.elements]\r\ncount=1\r\n\r\n[pg2.1]\r\nelement=Text\r\nname=Row_X\r\n";

// A layout report that shows its settings store.
class StoreReport : public KdfReport {
 public:
  using KdfReport::KdfReport;
  using CQVRReport_FormKDF::eoSettings;
};

// TemplateReport does not descend from StoreReport, so it needs its own opening to the settings
// store.
class StoreTemplateReport : public TemplateReport {
 public:
  using TemplateReport::TemplateReport;
  using CQVRReport_FormKDF::eoSettings;
};

// Fault: a layout is untrusted input, and a page or element count far beyond
// the file's sections made the build walk every missing page (two billion
// for a 32-byte file) and enter an item for every missing element.
TEST_F(FormReports, CountsAreBoundedByTheSectionsTheLayoutHolds) {
  struct Case {
    const char* what;
    const char* text;
    std::vector<std::vector<std::string>> pages;  // the element names built, page by page
  };
  // The build goes by the sections that exist and uses the counts only as upper bounds. In the
  // third case the count is 3: pg1.4 is beyond it, "01" and "+1" are no element numbers, and 3 and
  // 2 remain, built in number order and not in file order. pg3 lies beyond the page count of 2. In
  // the second case pg2000000000 is within its count and becomes the second page, without the
  // numbers between being walked.
  const Case cases[] = {
      {"a page count and nothing else", "[report]\r\npagecount=2000000000\r\n", {}},
      // (A section without items is no section.)
      {"two billion pages and elements claimed",
       "[report]\r\npagecount=2000000000\r\n\r\n[pg1]\r\nvisible=1\r\n\r\n[pg1.elements]\r\ncount=2000000000\r\n\r\n"
       "[pg1.1]\r\nelement=Text\r\ntext=\"a\"\r\n\r\n[pg1.7]\r\nelement=Oval\r\n\r\n"
       "[pg2000000000]\r\nvisible=1\r\n\r\n[pg2000000000.elements]\r\ncount=2147483647\r\n\r\n"
       "[pg2000000000.2147483647]\r\nelement=Line\r\n",
       {{"pg1.1", "pg1.7"}, {"pg2000000000.2147483647"}}},
      {"the counts still bound what is there",
       "[report]\r\npagecount=2\r\n\r\n[pg1]\r\nvisible=1\r\n\r\n[pg1.elements]\r\ncount=3\r\n\r\n"
       "[pg1.4]\r\nelement=Oval\r\n\r\n[pg1.3]\r\nelement=Oval\r\n\r\n[pg1.2]\r\nelement=Oval\r\n\r\n"
       "[pg1.01]\r\nelement=Oval\r\n\r\n[pg1.+1]\r\nelement=Oval\r\n\r\n[pg3]\r\nvisible=1\r\n",
       {{"pg1.2", "pg1.3"}}},
      {"numbers beyond 32 bits and signs are no pages",
       "[report]\r\npagecount=-1\r\n\r\n[pg1]\r\nvisible=1\r\n\r\n[pg-1]\r\nvisible=1\r\n\r\n"
       "[pg99999999999]\r\nvisible=1\r\n",
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StoreReport r(fw::String(), nullptr);
    ASSERT_TRUE(r.LoadStream(c.text));
    r.Execute();
    ASSERT_FALSE(r.BuildFailed()) << r.BuildFailure().Utf8();
    std::vector<std::vector<std::string>> built;
    // Walks the pages as built, so the second entry belongs to pg2000000000 in the case with the
    // large counts.
    for (int p = 1; p <= r.Page_Count(); ++p) {
      std::vector<std::string> names;
      for (int e = 1; e <= r.Page_Get(p)->Element_Count(); ++e)
        names.push_back(r.Page_Get(p)->Element(e).As<CQVRPrintElement>()->Name.Utf8());
      built.push_back(names);
    }
    EXPECT_EQ(built, c.pages);
    // Nothing was entered for the elements the file does not hold: the
    // list holds its count and what was looked up for the elements built.
    if (auto list = r.eoSettings->Section_Find("pg1.elements"))
      EXPECT_LE(list->Count(), 1 + static_cast<int>(built.empty() ? 0 : built[0].size()));
  }
  // A template page claiming two billion elements loads those it holds.
  StoreTemplateReport t(fw::String(), nullptr);
  ASSERT_TRUE(t.LoadStream("[report]\r\nname=t\r\n\r\n[pg1]\r\nvisible=1\r\n\r\n[pg1.elements]\r\ncount=2000000000\r\n\r\n"
                           "[pg1.5]\r\nelement=Text\r\nname=row_a\r\ntext=\"a\"\r\n\r\n"
                           "[pg1.9]\r\nelement=Text\r\nname=row_b\r\ntext=\"b\"\r\n"));
  // Builds no page here, but has to come before the templates are loaded from the layout.
  t.Execute();
  auto g = t.TemplateGroup_Load(1, "row_");
  ASSERT_EQ(g->Element_Count(), 2);
  // pg1.9 is the second element that exists and so becomes element 2 of the group; the gaps in the
  // numbering leave no empty places.
  EXPECT_EQ(g->Element(2).As<CQVRText>()->Text.Utf8(), "b");
  // One item for the count and at most one for each of the two elements loaded.
  EXPECT_LE(t.eoSettings->Section_Find("pg1.elements")->Count(), 3);
}

TEST_F(FormReports, TemplateGroupsCarryWhatTheLoadBuiltAtTheirTemplatePlace) {
  TemplateReport r(fw::String(), nullptr);
  ASSERT_TRUE(r.LoadStream(kTemplates));
  r.fields = {{"[name]", "Schraube"}, {"[preis]", "1,20"}};
  r.Execute();
  EXPECT_EQ(r.Page_Count(), 0);  // pages come from the code
  // Paper and borders come from the layout's first page even though no page is built from it.
  EXPECT_EQ(r.Get_PageOrientation(), 1);
  EXPECT_EQ(r.Get_PaperFormat(), 5);
  EXPECT_NEAR(r.BorderBottom_Pixel(), pg::MMToPixel(20), 1e-9);

  auto g = r.TemplateGroup_Load(1, "row_");
  // The name prefix is compared without case: "row_" takes Row_Name, Row_Price and Row_Box and
  // leaves the logo and the line without a name.
  ASSERT_EQ(g->Element_Count(), 3);
  // The group begins at its topmost and leftmost members. Row_Price gives the top, 34.5722 mm /
  // 25.4 * 72 = 98 pixels, and Row_Name and Row_Box the left, 10.5833 mm / 25.4 * 72 = 30.
  EXPECT_NEAR(g->Top_Pixel(), 98, 1e-6);
  EXPECT_NEAR(g->Left_Pixel(), 30, 1e-6);
  auto name = g->Element(1).As<CQVRText>();
  EXPECT_EQ(name->Text.Utf8(), "Schraube");
  // Members keep their place on the template page: 100 is counted from the page's top, not 2 from
  // the group's.
  EXPECT_NEAR(name->Top_Pixel, 100, 1e-6);
  EXPECT_NEAR(g->Element(2).As<CQVRText>()->Left_Pixel, 400, 1e-6);
  EXPECT_FALSE(g->Element_Find("Header_Logo"));
  // From the group's top at 98 to the bottom of Row_Box, which starts at 100 and is 25.4 mm high:
  // 2 pixels and 25.4 mm, about 26.1 mm.
  EXPECT_NEAR(g->Height_MM(), pg::PixelToMM(100 - 98) + 25.4, 0.011);

  // Fault mended: the group holds exactly the elements this load built, in
  // build order, also when two have the same name or none.
  auto all = r.TemplateGroup_Load(1, "");
  // An empty prefix takes all elements, the line without a name included.
  ASSERT_EQ(all->Element_Count(), 5);
  EXPECT_EQ(all->Element_Type(5).Utf8(), "Line");
  EXPECT_EQ(all->Element(3).As<CQVRPrintElement>()->Name.Utf8(), "Header_Logo");
  auto again = r.TemplateGroup_Load(1, "Row_");
  EXPECT_NE(again.get(), g.get());
  // Moving a group moves its members. Each load builds its own elements, so one template row can
  // be placed many times at different heights.
  again->SetTop_Pixel(again->Top_Pixel() + 50);
  EXPECT_NEAR(name->Top_Pixel, 100, 1e-6);  // the first group stays

  // Row_X has a fitting name, but its page is hidden and gives an empty group. A page that does
  // not exist does the same, so the caller gets a group to ask and not null.
  auto hidden = r.TemplateGroup_Load(2, "Row_");
  EXPECT_EQ(hidden->Element_Count(), 0);
  EXPECT_EQ(hidden->Top_Pixel(), 0);
  EXPECT_EQ(r.TemplateGroup_Load(9, "")->Element_Count(), 0);

  // Added with AddText after a load: into the working group, not a page.
  r.Page_AddNew();
  CQVRFont font;
  r.AddText("Late", true, true, 0, 0, 0, 0, "x", &font, "left", 1, false, 0, "bottom");
  EXPECT_FALSE(r.Page_Last()->Element_Find("Late"));
  EXPECT_TRUE(r.eoTemplateGroup->Element_Find("Late"));

  // Values that no result below has, so an output that was left unwritten would show.
  double top = -1, left = -1, height = -1;
  r.TemplateGroup_ToPage(r.Page_Last(), 1, "Row_", top, left, height);
  EXPECT_NEAR(top, 98, 1e-6);
  EXPECT_NEAR(left, 30, 1e-6);
  EXPECT_NEAR(height, pg::MMToPixel(g->Height_MM()), 1e-9);
  // The row goes onto the page as one group element, not as three single ones.
  EXPECT_EQ(r.Page_Last()->Element_Type(1).Utf8(), "Group");
  height = 7;
  // Without a page the top and left are set to 0 but the height is not touched. A caller who adds
  // up heights must not take the old value for a new one.
  r.TemplateGroup_ToPage(nullptr, 1, "Row_", top, left, height);
  EXPECT_EQ(top, 0);
  EXPECT_EQ(left, 0);
  EXPECT_EQ(height, 7);
}

// ---- round trip -------------------------------------------------------------------------

TEST_F(FormReports, ALayoutWrittenReadAndWrittenAgainIsTheSame) {
  // A layout with every value the readers take, written with all keys.
  CQVRReport source;
  source.Name = "Liste";
  source.Title = "Liste";
  source.Topic = "Thema";
  source.Description = "eins\nzwei";
  source.Hint = "Hinweis";
  source.Author = "A";
  source.Copyright = "C";
  source.Edition = "E";
  source.Datasource = "none";
  source.Designer_Version = "2026.1";
  source.Designer_App = "ZOV";
  source.Appversion = "9";
  source.PWD = "pw";
  source.Expirydate = CompactTextToDate("20261231");
  source.Mod_Timestamp = CompactTextToDate("20261130 101112");
  source.Page_Setup(1, 5);
  source.Set_BorderWidth_MM(10, 11, 12, 13);
  auto page = source.Page_Add();
  // The line break has to survive a format that keeps each value on one line.
  auto t = fw::New<CQVRText>(10, 20, "Hallo\nWelt", 12, "Arial");
  t->Name = "T";
  t->SetWidth_MM(50);
  t->SetHeight_MM(30);
  t->Align = "right";
  t->VerticalAlign = "top";
  t->WrapLines = true;
  t->LineSpace = 1.5;
  t->Font->Bold = true;
  t->Font->FontColor = fw::Color::RGB(10, 20, 30);
  page->AddElement(t);
  auto rect = fw::New<CQVRRectangle>(1, 2, 30, 40);
  rect->Name = "R";
  rect->FillRectangle = true;
  rect->FillColor = fw::Color::RGB(255, 0, 0);
  rect->BorderThickness_Pixel = 2;
  rect->SetRoundCornerRadius_MM(3);
  rect->Text = "Box";
  rect->TextAlign = "left";
  // Hidden in the preview only, so the two visibility flags must be written and read apart from
  // each other.
  rect->SetVisibleByPreview(false);
  page->AddElement(rect);
  auto line = fw::New<CQVRLine>(5, 6, 70, 0.5);
  line->Name = "L";
  line->Straight = "vertical";
  line->LineStyle = 2;
  line->SetDotSpace_MM(1);
  line->LineColor = fw::Color::RGB(0, 0, 255);
  page->AddElement(line);
  auto oval = fw::New<CQVROval>();
  oval->Name = "O";
  oval->Width_Pixel = 30;
  oval->Height_Pixel = 20;
  // The opposite of what an oval gets when its key is missing, so a lost key would change the
  // second file.
  oval->FillOval = false;
  page->AddElement(oval);
  auto box = fw::New<CQVRCheckbox>();
  box->Name = "C";
  box->Width_Pixel = 10;
  box->Height_Pixel = 10;
  box->SetValue(false);
  box->CheckColor = fw::Color::RGB(0, 128, 0);
  page->AddElement(box);

  Put("logo.png", support::MakePng(20, 10, 72));
  auto img = fw::New<CQVRImage>();
  img->Name = "I";
  img->SetLeft_MM(30);
  img->SetTop_MM(40);
  // The source picture lies directly in `root`, outside the folder the save creates, so the copy
  // can be told from the original.
  img->SetPictureFilePath(fw::String((root / "logo.png").string()));
  img->ScaleFactor = 50;
  page->AddElement(img);

  ASSERT_TRUE(source.saveAsText(At("first.kdf"), 0, true).ok);
  EXPECT_TRUE(fs::exists(root / "first Bilder/logo.png"));  // the picture beside the layout
  CQVRReport_FormKDF read(At("first.kdf"), nullptr);
  ASSERT_TRUE(read.Loaded());
  // Loading only reads the file; the pages and elements to be written again exist after the build.
  read.Execute();
  ASSERT_FALSE(read.BuildFailed());
  ASSERT_EQ(read.Page_Count(), 1);
  ASSERT_EQ(read.Page_Get(1)->Element_Count(), 6);
  auto image = read.Page_Get(1)->Element(6).As<CQVRImage>();
  // The picture was added last and is element 6. Its path now leads to the copy beside the layout,
  // not to the original in `root`.
  EXPECT_EQ(image->PictureFilePath().Utf8(), (root / "first Bilder/logo.png").string());
  EXPECT_TRUE(image->IsRealPicture());
  EXPECT_EQ(image->ScaleFactor, 50);
  ASSERT_TRUE(read.saveAsText(At("second.kdf"), 0, true).ok);
  // Compares the whole files, so a key that was lost, given a default or formatted differently on
  // the way shows up here even if no single check names it.
  EXPECT_EQ(Get("first.kdf"), Get("second.kdf"));
}

}  // namespace
