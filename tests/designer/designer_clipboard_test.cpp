// Copy, paste, delete and the element order on the design surface: a copy
// is its source in every stored property but name and place (compared in
// the saved layout), the clipboard, delete and the order take the elements
// themselves whatever their names, a page paste that fails leaves no page
// behind, a layout without pages gets page 1, and the clipboard outlives
// the layout. The commands, keys and context-menu entries go through the
// test seam and the designer window.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "controls/lstPopup.h"
#include "designer/CQVRElements_Builder.h"
#include "designer/cntBuilder.h"
#include "designer/wndQVReportDesigner.h"
#include "fw/Canvas.h"
#include "fw/Clock.h"
#include "fw/FormBuilder.h"
#include "fw/MenuItem.h"
#include "fw/Window.h"
#include "fw/testing.h"
#include "fw/testing_dialogs.h"
#include "reports/ReportFileTypes.h"
#include "reports/ReportObjects.h"
#include "reports/modPrintingGlobals.h"
#include "support/TempFolderTest.h"
#include "NewLayoutAnswer.h"

using fw::String;
namespace Expect = fw::testing::Expect;
namespace Recorded = fw::testing::Recorded;
namespace Sim = fw::testing::Sim;
namespace pg = modPrintingGlobals;

namespace {

// A bare window around one surface named "surface", so the Clipboard tests drive cntBuilder
// directly, without the menus and key handling of the designer window.
class Host : public fw::Window {
 public:
  Host() {
    SetWidth(900);
    SetHeight(700);
    static const fw::ControlSpec kControls[] = {
        {"surface", -1, "cntBuilder", nullptr, 0, 0, 0, 900, 700, "LTRB", -1, nullptr, {}},
    };
    fw::BuildForm(*this, kControls);
  }
  cntBuilder& S() const { return Get<cntBuilder>("surface"); }
};

using Sections = std::map<std::string, std::map<std::string, std::string>>;

// The sections of a saved layout and their keys.
Sections Parse(const std::string& text) {
  // Lines before the first section header are dropped, and a key that comes twice in a section
  // keeps its last value.
  Sections out;
  std::istringstream in(text);
  std::string line, section;
  while (std::getline(in, line)) {
    // std::getline leaves the '\r' of a CRLF line end in place. With it a header would not end in
    // ']' and each value would carry an extra character.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() > 1 && line.front() == '[' && line.back() == ']') {
      section = line.substr(1, line.size() - 2);
      // Creates the section even if no key follows, so that a lookup with at() finds an empty
      // section instead of throwing.
      out[section];
    } else if (auto eq = line.find('='); eq != std::string::npos && !section.empty()) {
      // The split is at the first '=', so a value may hold more of them: "v=[kunde.aktiv]=1" gives
      // the key "v" and the value "[kunde.aktiv]=1".
      out[section][line.substr(0, eq)] = line.substr(eq + 1);
    }
  }
  return out;
}

// The keys in which two saved elements differ, "key" or "key:a|b".
std::vector<std::string> Differences(std::map<std::string, std::string> a, std::map<std::string, std::string> b) {
  // Keys of a come first, then those found in b alone; "-" stands for a missing side. {x=1, y=2}
  // against {x=1, y=3, z=4} gives "y:2|3" and "z:-|4". Callers cut an entry at its first ':' to
  // get the key back.
  std::vector<std::string> out;
  // The maps are taken by value because b[k] needs a map that is not const. The count before it
  // keeps b[k] from inserting an empty entry.
  for (const auto& [k, v] : a)
    if (!b.count(k) || b[k] != v) out.push_back(k + ":" + v + "|" + (b.count(k) ? b[k] : "-"));
  for (const auto& [k, v] : b)
    if (!a.count(k)) out.push_back(k + ":-|" + v);
  return out;
}

// std::stod throws when the text does not start with a number, so a malformed measure fails the
// test instead of counting as 0.
double Num(const std::string& v) { return std::stod(v); }

// Each test starts with a new layout that is already saved to Probe.kdf and therefore unmodified.
// Tests that check Report_IsModified build on this or save again first.
class Clipboard : public support::TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    fw::testing::Enable();
    InitReportFileTypes();
    host = fw::New<Host>();
    host->Show();
    fw::testing::ProcessEvents();
    // The answer is set up before Report_New because the call asks its question while it runs. The
    // Expect calls below keep to the same order: first the answer, then the action.
    support::AnswerNewLayout();
    S().Report_New();
    report = S().Report_Current();
    // A file, so that later saves ask nothing.
    Expect::SaveFile(String(Path("Probe.kdf")));
    ASSERT_EQ(S().Report_Save(false), 1);
  }
  // A modified layout asks on closing whether to save, so "Nein" is queued just for that case.
  // Queued without need, it would stay pending and fail the check for 0 open dialogs. A test may
  // have closed its layout itself, hence the test for a current one.
  void TearDown() override {
    if (!host->IsClosed()) {
      if (S().Report_Current() && S().Report_IsModified()) Expect::Message({}).Answer("Nein");
      S().Report_Close(true);
      host->Close();
    }
    fw::testing::ProcessEvents();
    EXPECT_EQ(Expect::PendingDialogs(), 0);
    Expect::ClearDialogs();
    TempFolderTest::TearDown();
  }
  cntBuilder& S() const { return host->S(); }
  std::string Path(const std::string& rel) const { return (root / rel).string(); }
  // Adds the element to the page behind the surface's back. The caller has to run loadElements or
  // loadPages afterwards, or the element list does not know the new element and Select cannot find
  // it.
  fw::Ref<CQVRRectangle_Builder> Rect(const char* name, double l, double t, double w, double h, int page = 1) {
    auto r = fw::New<CQVRRectangle_Builder>();
    r->Name = name;
    r->Left_Pixel = l, r->Top_Pixel = t, r->Width_Pixel = w, r->Height_Pixel = h;
    report->Page_Get(page)->AddElement(r);
    return r;
  }
  // Selects the elements through the element list in this order, as clicks
  // with Shift do.
  void Select(std::initializer_list<fw::Ref<CQVRPrintElement>> elements) {
    // The first element is chosen with multiselect off and so replaces the old selection; the
    // others are added to it. Multiselect is off again at the end, so that a later single choice
    // replaces the selection too.
    bool first = true;
    for (const auto& e : elements) {
      S().SetMultiselect(!first);
      S().lstElements().Sel_Key(fw::Variant(e), 0);
      first = false;
    }
    S().SetMultiselect(false);
  }
  // The page's elements from back to front, as plain pointers: tests compare identity, since names
  // may be equal, empty or differ in case alone. Elements count from 1. The pointers own nothing
  // and hold only while something else keeps the elements.
  std::vector<fw::Object*> Order(int page = 1) const {
    std::vector<fw::Object*> v;
    fw::Ref<CQVRPage> p = report->Page_Get(page);
    for (int i = 1; i <= p->Element_Count(); ++i) v.push_back(p->Element(i).get());
    return v;
  }
  // The selection in the order it was made, which need not be the order on the page.
  std::vector<fw::Object*> Sel() const {
    std::vector<fw::Object*> v;
    for (const auto& e : S().Selection()) v.push_back(e.get());
    return v;
  }
  // Rows count from 0, unlike pages and elements. Row 0 is the page itself, "Seite", so element i
  // of the page stands in row i.
  std::vector<std::string> ListCaptions() const {
    std::vector<std::string> v;
    for (int i = 0; i < S().lstElements().Data_Count(); ++i) v.push_back(S().lstElements().Data_Caption(i).Utf8());
    return v;
  }
  // Saves and reads the layout's sections back.
  Sections Saved() {
    // EXPECT and not ASSERT, because a GoogleTest ASSERT can be used only in functions that return
    // void. Saving also clears the modified mark.
    EXPECT_EQ(S().Report_Save(false), 1);
    return Parse(Get("Probe.kdf"));
  }

  fw::Ref<Host> host;
  // The layout made in SetUp. It keeps pointing there when a test closes that layout and opens
  // another, so such a test has to fetch the new one from Report_Current.
  fw::Ref<CQVRReport> report;
};

// One element of each kind, every property away from its default.
std::vector<fw::Ref<CQVRPrintElement>> EveryKind() {
  // The order counts: the first test ties its expected names to it and treats element 3, the free
  // line, as a special case. A new kind belongs at the end, together with its expected name.
  std::vector<fw::Ref<CQVRPrintElement>> v;
  // Gives each element its own tag and an expression with brackets, angle brackets and quotes, so
  // that the comparison of saved keys also covers text that is awkward to store. The test relies
  // on the tags starting with "Kennung ".
  auto visible = [](CQVRPrintElement& e, const char* tag) {
    e.Tag = String(tag);
    e.VisibleByPreviewAsString = "[kunde.name]<>\"\"";
    e.VisibleByPrintingAsString = "0";
  };
  auto font = [](CQVRFont& f) {
    f.FontName = "Times";
    f.FontSize = 14;
    f.Bold = f.Italic = f.Underline = true;
    f.FontColor = fw::Color::RGB(10, 20, 30);
  };
  auto r = fw::New<CQVRRectangle_Builder>();
  r->Name = "Kasten";
  r->Left_Pixel = 20, r->Top_Pixel = 30, r->Width_Pixel = 80, r->Height_Pixel = 40;
  r->BorderColor = fw::Color::RGB(200, 0, 0);
  r->BorderThickness_Pixel = 2.5;
  r->FillColor = fw::Color::RGB(0, 200, 0);
  r->FillRectangle = true;
  r->RoundCornerRadius_Pixel = 6;
  r->Text = "Hallo";
  r->TextAlign = "right";
  r->TextMargin_Pixel = 3;
  r->TextMarginTop_Pixel = 4;
  font(*r->Font);
  visible(*r, "Kennung R");
  v.push_back(r);

  auto t = fw::New<CQVRText_Builder>();
  t->Name = "Titel";
  t->Left_Pixel = 10, t->Top_Pixel = 100, t->Width_Pixel = 60;
  t->Text = "Ein langer Text, der nicht in die Breite passt";
  t->SetHeight_Pixel(30);
  t->Align = "center";
  t->VerticalAlign = "top";
  t->CuttingTextWithPoints = false;
  t->LineSpace = 1.5;
  t->SetRotateAngel(3.14);
  t->SetFont_AutoSize(7);
  font(*t->Font);
  visible(*t, "Kennung T");
  v.push_back(t);

  // A free line is described by two end points, so a paste has to move both; the straight line
  // below has a start and a length.
  auto free = fw::New<CQVRLine_Builder>();
  free->Name = "Schräg";
  free->Straight = "none";
  free->Left_Pixel = 10, free->Top_Pixel = 200, free->LeftEnd_Pixel = 100, free->TopEnd_Pixel = 260;
  free->Thickness_Pixel = 3;
  free->LineColor = fw::Color::RGB(0, 0, 200);
  free->LineStyle = 2;
  free->DotSpace_Pixel = 4;
  visible(*free, "Kennung L");
  v.push_back(free);

  auto straight = fw::New<CQVRLine_Builder>();
  straight->Name = "Strich";
  straight->Straight = "horizontal";
  // The end at 77 does not fit the top at 300. The paste test allows a changed topend_mm for the
  // free line alone, so a paste that shifts this value along with the top fails there.
  straight->Left_Pixel = 10, straight->Top_Pixel = 300, straight->Length_Pixel = 120, straight->TopEnd_Pixel = 77;
  visible(*straight, "Kennung H");
  v.push_back(straight);

  auto o = fw::New<CQVROval_Builder>();
  o->Name = "Kreis";
  o->Left_Pixel = 200, o->Top_Pixel = 30, o->Width_Pixel = 50, o->Height_Pixel = 30;
  o->BorderColor = fw::Color::RGB(1, 2, 3);
  o->BorderThickness_Pixel = 2;
  o->FillColor = fw::Color::RGB(4, 5, 6);
  o->FillOval = false;
  visible(*o, "Kennung O");
  v.push_back(o);

  auto c = fw::New<CQVRCheckbox_Builder>();
  c->Name = "Haken";
  c->Left_Pixel = 200, c->Top_Pixel = 100, c->Width_Pixel = 12, c->Height_Pixel = 12;
  c->BorderColor = fw::Color::RGB(7, 8, 9);
  c->BorderThickness_Pixel = 1.5;
  c->CheckColor = fw::Color::RGB(9, 8, 7);
  c->CheckLineThickness_Pixel = 3;
  c->ValueAsString = "[kunde.aktiv]=1";
  visible(*c, "Kennung C");
  v.push_back(c);

  auto picture = fw::New<CQVRImage_Builder>();
  picture->Name = "Logo";
  picture->Left_Pixel = 300, picture->Top_Pixel = 30;
  // The macro has to expand to a string literal, since it is joined to the path at compile time.
  // This picture comes from a file of the source tree, the next one from a field in brackets.
  picture->SetPictureFilePath(String(ZOV_SOURCE_DIR "/share/images/button.png"));
  picture->ScaleFactor = 50;
  visible(*picture, "Kennung B");
  v.push_back(picture);

  auto field = fw::New<CQVRImage_Builder>();
  field->Name = "Feldbild";
  field->Left_Pixel = 300, field->Top_Pixel = 200;
  field->SetPictureFilePath("[kunde.logo]");
  field->ScaleTo(30, 20);
  visible(*field, "Kennung F");
  v.push_back(field);
  return v;
}

TEST_F(Clipboard, APasteAndAPageTemplateAreTheirSourcesInEverySavedKeyButNameAndPlace) {
  cntBuilder& s = S();
  const auto sources = EveryKind();
  for (const auto& e : sources) report->Page_Get(1)->Element_Add(e);
  s.loadElements(1);
  // The commands run only while the page view or the element list is active; without this call
  // onCommand would answer false and copy nothing.
  s.SetPreviewActive(true);
  for (std::size_t i = 0; i < sources.size(); ++i) {
    // The same steps as Select, which takes an initializer list and so cannot be given this
    // vector.
    s.SetMultiselect(i > 0);
    s.lstElements().Sel_Key(fw::Variant(sources[i]), 0);
  }
  s.SetMultiselect(false);
  ASSERT_EQ(s.Selection().size(), sources.size());
  // 401 copies, 402 pastes and, in later tests, 405 deletes.
  EXPECT_TRUE(s.onCommand(401));
  EXPECT_TRUE(s.onCommand(402));
  const int n = static_cast<int>(sources.size());
  ASSERT_EQ(report->Page_Get(1)->Element_Count(), 2 * n);
  // Exactly the copies are selected.
  ASSERT_EQ(s.Selection().size(), sources.size());
  for (int i = 0; i < n; ++i) {
    // Copies go behind all the sources, in the order selected. With n = 8 the copy of sources[0]
    // is Element(9) and that of sources[7] is Element(16).
    EXPECT_EQ(s.Selection()[i].get(), report->Page_Get(1)->Element(n + i + 1).get()) << i;
    EXPECT_FALSE(BuilderSelected(sources[i].get())) << i;
  }
  // The page shown as the template of a new page.
  Expect::Message({.title = String("Seite hinzufügen")}).Answer("Ja");
  // The answer "Ja" takes the page on display as the template, so the new page gets all 16
  // elements, sources and copies alike.
  s.Report_PageAdd();
  ASSERT_EQ(report->Page_Count(), 2);
  EXPECT_EQ(s.lstPages().Data_Caption(-1).Utf8(), "Seite 2");
  EXPECT_TRUE(s.Selection().empty());
  ASSERT_EQ(report->Page_Get(2)->Element_Count(), 2 * n);

  const Sections saved = Saved();
  // Names are counted per kind, so both lines share one count and both images another. The counts
  // start at 1 because no source has a name of this form.
  const std::vector<std::string> expectedNames = {"Rectangle1", "Text1",     "Line1",  "Line2",
                                                  "Oval1",      "Checkbox1", "Image1", "Image2"};
  for (int i = 1; i <= n; ++i) {
    // Sections are named by page and element, both from 1. For i = 3 and n = 8 the free line in
    // "pg1.3" is compared with its copy in "pg1.11".
    const auto& source = saved.at("pg1." + std::to_string(i));
    const auto& copy = saved.at("pg1." + std::to_string(n + i));
    // What the comparison rests on is written.
    EXPECT_EQ(source.at("tag").rfind("\"Kennung ", 0), 0u) << i;
    EXPECT_EQ(source.at("visible_preview"), "[kunde.name]<>\"\"") << i;
    EXPECT_EQ(copy.at("name"), expectedNames[static_cast<std::size_t>(i - 1)]);
    // A paste moves the copy down by 5 mm. It does not move sideways: a changed left edge is not
    // among the allowed keys and would be reported below.
    EXPECT_NEAR(Num(copy.at("top_mm")) - Num(source.at("top_mm")), 5, 1e-6) << i;
    std::vector<std::string> allowed = {"name", "top_mm"};
    if (i == 3) {  // the free line: its end point moves along
      EXPECT_NEAR(Num(copy.at("topend_mm")) - Num(source.at("topend_mm")), 5, 1e-6);
      allowed.push_back("topend_mm");
    }
    for (const auto& d : Differences(source, copy)) {
      // "top_mm:10|15" is cut to "top_mm" before it is looked up among the allowed keys.
      const std::string key = d.substr(0, d.find(':'));
      EXPECT_NE(std::find(allowed.begin(), allowed.end(), key), allowed.end()) << "pg1." << i << " " << d;
    }
  }
  // The new page: the same elements at the same places, named anew per kind.
  for (int i = 1; i <= 2 * n; ++i) {
    // Element i of page 2 stands for element i of page 1, and the name alone may differ. Unlike a
    // paste of elements, a page copy does not shift anything.
    const auto& source = saved.at("pg1." + std::to_string(i));
    const auto& copy = saved.at("pg2." + std::to_string(i));
    for (const auto& d : Differences(source, copy)) EXPECT_EQ(d.rfind("name:", 0), 0u) << "pg2." << i << " " << d;
  }
  EXPECT_EQ(saved.at("pg2.1").at("name"), "Rectangle1");
  // Page 1 holds eight sources and then their eight copies in the same order of kinds. Element 9
  // is thus the second rectangle, and the lines stand at 3, 4, 11 and 12, which makes element 12
  // "Line4".
  EXPECT_EQ(saved.at("pg2.9").at("name"), "Rectangle2");
  EXPECT_EQ(saved.at("pg2.12").at("name"), "Line4");
  // The sources are as they were.
  EXPECT_EQ(sources[0]->Name.Utf8(), "Kasten");
  EXPECT_EQ(sources[0]->Top_Pixel, 30);
}

TEST_F(Clipboard, CopyPasteOrderAndDeleteTakeTheElementsThemselvesWhateverTheirNames) {
  cntBuilder& s = S();
  // Names compare without case; empty; with the list separators.
  auto a = Rect("Box", 0, 0, 10, 10), b = Rect("box", 0, 0, 20, 10), c = Rect("", 0, 0, 30, 10),
       d = Rect("a;b=c", 0, 0, 40, 10), e = Rect("x", 0, 0, 50, 10);
  s.loadElements(1);
  // Saving clears the modified mark, so that the check after the paste shows the paste itself set
  // it.
  ASSERT_EQ(s.Report_Save(false), 1);
  s.SetPreviewActive(true);
  // The order differs from that on the page, where a comes first. The checks below can thus tell
  // the order of selection from the order of the page.
  Select({b, c, d, a});
  s.Element_Copy();
  ASSERT_EQ(s.CopiedElements().size(), 4u);
  EXPECT_EQ(s.CopiedElements()[0].get(), b.get());
  EXPECT_EQ(s.CopiedElements()[3].get(), a.get());
  EXPECT_FALSE(s.CopiedPage());

  s.Element_Paste();
  ASSERT_EQ(report->Page_Get(1)->Element_Count(), 9);
  const auto copies = Sel();
  ASSERT_EQ(copies.size(), 4u);
  // The widths tell the sources apart where names cannot: b, c, d and a are 20, 30, 40 and 10
  // wide, in the order selected.
  const double widths[] = {20, 30, 40, 10};
  for (int i = 0; i < 4; ++i) {
    auto* r = dynamic_cast<CQVRRectangle*>(copies[static_cast<std::size_t>(i)]);
    ASSERT_TRUE(r);
    // Five sources come first, so the first copy is Element(6).
    EXPECT_EQ(r, report->Page_Get(1)->Element(6 + i).get());
    EXPECT_EQ(r->Width_Pixel, widths[i]);
    EXPECT_NEAR(r->Top_Pixel, pg::MMToPixel(5), 1e-9);
    EXPECT_EQ(r->Name.Utf8(), "Rectangle" + std::to_string(i + 1));
  }
  EXPECT_TRUE(s.Report_IsModified());

  // To the back, then to the front: the copies move together, in the order
  // selected; the sources keep theirs.
  Expect::PopUp("Element in den Hintergrund");
  // Layout measures count 72 to the inch and the view uses the screen's resolution: at 96 DPI a
  // distance of 72 becomes 96 view pixels.
  const double k = pg::Resolution_DPI() / 72.0;
  // The point is (5, 20) in the printable area. The sources reach from 0 to 10 in height, the
  // copies from about 14.2 (5 mm) to 24.2, so the click meets the four copies and no source. The
  // view's scroll offset is taken off last.
  const int cx = static_cast<int>((report->BorderLeft_Pixel() + 5) * k) - s.OffsetX();
  const int cy = static_cast<int>((report->BorderTop_Pixel() + 20) * k) - s.OffsetY();
  Sim::ContextClick(s.cnvPreview(), cx, cy);
  fw::testing::ProcessEvents();
  // The back is the start of the page's order, so the copies now come before all the sources.
  std::vector<fw::Object*> expected = copies;
  for (const auto& x : {a, b, c, d, e}) expected.push_back(x.get());
  EXPECT_EQ(Order(), expected);
  EXPECT_EQ(Sel(), copies);
  Expect::PopUp("Element in den Vordergrund");
  Sim::ContextClick(s.cnvPreview(), cx, cy);
  fw::testing::ProcessEvents();
  expected = {a.get(), b.get(), c.get(), d.get(), e.get()};
  expected.insert(expected.end(), copies.begin(), copies.end());
  EXPECT_EQ(Order(), expected);
  EXPECT_EQ(Sel(), copies);
  EXPECT_EQ(ListCaptions(), (std::vector<std::string>{"Seite", "Box", "box", "", "a;b=c", "x", "Rectangle1",
                                                      "Rectangle2", "Rectangle3", "Rectangle4"}));

  // Delete takes the copies, and only them.
  EXPECT_TRUE(s.onCommand(405));
  EXPECT_EQ(Order(), (std::vector<fw::Object*>{a.get(), b.get(), c.get(), d.get(), e.get()}));
  EXPECT_TRUE(s.Selection().empty());
  // "box" alone goes; "Box" stays.
  Select({b});
  EXPECT_TRUE(s.onCommand(405));
  EXPECT_EQ(Order(), (std::vector<fw::Object*>{a.get(), c.get(), d.get(), e.get()}));
  EXPECT_EQ(a->Name.Utf8(), "Box");
  EXPECT_EQ(d->Name.Utf8(), "a;b=c");
}

// One letter stands for one box, and the strings run from back to front.
struct OrderCase {
  std::string selected;  // in the order selected
  const char* item;
  std::string order;
};

TEST_F(Clipboard, FrontAndBackPutTheSelectionAtTheEndOrStartInTheOrderSelected) {
  cntBuilder& s = S();
  // Five boxes overlapping at (5, 5), A back-most.
  std::map<char, fw::Ref<CQVRRectangle_Builder>> box;
  // The boxes share their top left corner and are 20, 25, 30, 35 and 40 wide. All five lie under
  // (5, 5), but E alone under (38, 5), which the last part of the test uses.
  for (char ch : std::string("ABCDE")) box[ch] = Rect(std::string(1, ch).c_str(), 0, 0, 20 + 5 * (ch - 'A'), 20);
  const double k = pg::Resolution_DPI() / 72.0;
  const OrderCase cases[] = {
      {"C", "Element in den Vordergrund", "ABDEC"}, {"C", "Element in den Hintergrund", "CABDE"},
      {"DB", "Element in den Vordergrund", "ACEDB"}, {"DB", "Element in den Hintergrund", "DBACE"},
      {"E", "Element in den Vordergrund", "ABCDE"},  // already in front: the same order, still marked modified
  };
  for (const auto& c : cases) {
    // The boxes are used again in each case, so the order the previous case left behind is first
    // put back to A to E.
    std::vector<fw::Ref<fw::Object>> start;
    for (char ch : std::string("ABCDE")) start.push_back(box[ch]);
    report->Page_Get(1)->Elements_Reorder(start);
    s.loadElements(1);
    // Clears the modified mark, so that the check at the end of the loop speaks for this case
    // alone.
    ASSERT_EQ(s.Report_Save(false), 1);
    std::vector<fw::Ref<CQVRPrintElement>> chosen;
    for (char ch : c.selected) chosen.push_back(box[ch]);
    bool first = true;
    for (const auto& e : chosen) {
      s.SetMultiselect(!first);
      s.lstElements().Sel_Key(fw::Variant(e), 0);
      first = false;
    }
    s.SetMultiselect(false);
    Expect::PopUp(String(c.item));
    Sim::ContextClick(s.cnvPreview(), static_cast<int>((report->BorderLeft_Pixel() + 5) * k) - s.OffsetX(),
                      static_cast<int>((report->BorderTop_Pixel() + 5) * k) - s.OffsetY());
    fw::testing::ProcessEvents();
    std::string order, listed;
    // For "DB" the others keep their order as "ACE". To the front gives "ACE" + "DB", to the back
    // "DB" + "ACE".
    for (fw::Object* o : Order()) order += dynamic_cast<CQVRPrintElement*>(o)->Name.Utf8();
    // Starts at row 1, since row 0 is the page. The list has to show the same order as the page.
    for (int i = 1; i < s.lstElements().Data_Count(); ++i) listed += s.lstElements().Data_Caption(i).Utf8();
    EXPECT_EQ(order, c.order) << c.selected << " " << c.item;
    EXPECT_EQ(listed, c.order);
    EXPECT_EQ(s.lstElements().Data_Caption(0).Utf8(), "Seite");
    std::string sel;
    for (const auto& e : s.Selection()) sel += e->Name.Utf8();
    EXPECT_EQ(sel, c.selected);
    EXPECT_TRUE(s.Report_IsModified());
  }
  // One element under the point: no front and back items.
  Expect::PopUp("Kopieren");
  // At 38 the click is past D, which ends at 35, and still inside E, which ends at 40.
  Sim::ContextClick(s.cnvPreview(), static_cast<int>((report->BorderLeft_Pixel() + 38) * k) - s.OffsetX(),
                    static_cast<int>((report->BorderTop_Pixel() + 5) * k) - s.OffsetY());
  fw::testing::ProcessEvents();
  std::vector<std::string> offered;
  for (const auto& item : Recorded::PopUps().back()) offered.push_back(item.path.Utf8());
  EXPECT_EQ(offered.back(), "Elementreihenfolge bearbeiten...");
}

TEST_F(Clipboard, PastesThatFailSayWhyAndAPageOneLeavesNoPageBehind) {
  cntBuilder& s = S();
  Rect("Gut", 0, 0, 10, 10);
  // A damaged element: a rectangle without font cannot be copied.
  Rect("Kaputt", 20, 0, 10, 10)->Font = nullptr;
  s.loadPages();
  // Saved, so that the later check for an unmodified layout shows that the failed paste left no
  // trace.
  ASSERT_EQ(s.Report_Save(false), 1);
  s.SetPreviewActive(true);
  EXPECT_TRUE(s.onCommand(401));  // nothing selected: the page
  // The clipboard holds the page itself and not a duplicate. Copying the damaged page therefore
  // works, and the error comes with the paste.
  ASSERT_EQ(s.CopiedPage().get(), report->Page_Get(1).get());
  Expect::Message({.title = String("Fehler"), .message = String("Die Seite konnte nicht eingefügt werden.")})
      .Answer(1);
  // The command answers true even though the paste fails: the answer says that the command ran,
  // while the error is told by the message.
  EXPECT_TRUE(s.onCommand(402));
  EXPECT_EQ(report->Page_Count(), 1);
  EXPECT_EQ(s.lstPages().Data_Count(), 1);
  EXPECT_EQ(report->Page_Get(1)->Element_Count(), 2);
  EXPECT_EQ(ListCaptions(), (std::vector<std::string>{"Seite", "Gut", "Kaputt"}));
  EXPECT_FALSE(s.Report_IsModified());
  // The same through "Seite hinzufügen" answered "Ja".
  Expect::Message({.title = String("Seite hinzufügen")}).Answer("Ja");
  Expect::Message({.title = String("Fehler")}).Answer(1);
  // Two dialogs were queued in the order they appear: first the question about the template, then
  // the error.
  s.Report_PageAdd();
  EXPECT_EQ(report->Page_Count(), 1);
  EXPECT_EQ(s.lstPages().Data_Count(), 1);
  // Elements: the copies made before the damaged one stay, selected, and
  // the paste ends with the error.
  auto good = report->Page_Get(1)->Element(1).As<CQVRPrintElement>();
  auto bad = report->Page_Get(1)->Element(2).As<CQVRPrintElement>();
  // The sound element has to come first, so that one copy exists when the damaged one stops the
  // paste.
  Select({good, bad});
  s.Element_Copy();
  Expect::Message({.title = String("Fehler"), .message = String("Die Elemente konnten nicht eingefügt werden.")})
      .Answer(1);
  EXPECT_TRUE(s.onCommand(402));
  EXPECT_EQ(ListCaptions(), (std::vector<std::string>{"Seite", "Gut", "Kaputt", "Rectangle1"}));
  ASSERT_EQ(s.Selection().size(), 1u);
  EXPECT_EQ(s.Selection()[0].get(), report->Page_Get(1)->Element(3).get());
  // An error in the middle must not leave the surface in multiselect or with updates held back, or
  // it would not react properly afterwards.
  EXPECT_FALSE(s.Multiselect());
  EXPECT_FALSE(s.Updating());
  EXPECT_TRUE(s.Report_IsModified());
  // A sound page pastes.
  report->Page_Get(1)->Element_Delete(report->Page_Get(1)->Element(3));
  report->Page_Get(1)->Element_Delete(bad);
  // The elements were deleted on the page directly, so the list is loaded again. With nothing
  // selected, the next copy takes the page.
  s.loadElements(1);
  EXPECT_TRUE(s.onCommand(401));
  EXPECT_TRUE(s.onCommand(402));
  EXPECT_EQ(report->Page_Count(), 2);
  EXPECT_EQ(s.lstPages().Data_Caption(-1).Utf8(), "Seite 2");
  EXPECT_EQ(ListCaptions(), (std::vector<std::string>{"Seite", "Rectangle1"}));
  EXPECT_TRUE(s.Report_IsModified());
}

TEST_F(Clipboard, TheClipboardOutlivesItsLayoutAndALayoutWithoutPagesGetsPageOne) {
  cntBuilder& s = S();
  auto a = Rect("A", 10, 10, 10, 10);
  s.loadElements(1);
  s.SetPreviewActive(true);
  // Nothing copied yet: "Einfügen" is offered disabled, a paste changes nothing.
  auto menu = [&] {
    // Builds the context menu without showing it, so that its entries can be looked at; Item(1) is
    // "Einfügen".
    auto base = fw::New<fw::MenuItem>();
    s.cnvPreview_ConstructContextualMenu(s.cnvPreview(), *base, 5, 5);
    return base;
  };
  EXPECT_FALSE(menu()->Item(1)->Enabled());
  EXPECT_TRUE(s.onCommand(402));
  EXPECT_EQ(report->Page_Get(1)->Element_Count(), 1);
  Select({a});
  Expect::PopUp("Kopieren");
  Sim::ContextClick(s.cnvPreview(), 5, 5);
  fw::testing::ProcessEvents();
  ASSERT_EQ(s.CopiedElements().size(), 1u);
  EXPECT_TRUE(menu()->Item(1)->Enabled());

  // Another layout whose only page was deleted.
  s.Report_Close(true);
  support::AnswerNewLayout();
  s.Report_New();
  // From here on the test works with this layout; the fixture's report still points to the closed
  // one.
  fw::Ref<CQVRReport> other = s.Report_Current();
  ASSERT_NE(other.get(), report.get());
  // Called directly, the delete asks nothing; through the context menu it asks first, as the last
  // test shows.
  s.Report_PageDelete(1);
  ASSERT_EQ(other->Page_Count(), 0);
  s.SetPreviewActive(true);
  EXPECT_TRUE(s.onCommand(402));
  ASSERT_EQ(other->Page_Count(), 1);
  EXPECT_EQ(s.lstPages().Data_Caption(-1).Utf8(), "Seite 1");
  ASSERT_EQ(other->Page_Get(1)->Element_Count(), 1);
  auto copy = other->Page_Get(1)->Element(1).As<CQVRRectangle_Builder>();
  // As gives null for an element of another kind, so this has to hold before copy is used.
  ASSERT_TRUE(copy);
  EXPECT_NE(copy.get(), a.get());
  EXPECT_EQ(copy->Name.Utf8(), "Rectangle1");
  // The shift counts from the source: 10 plus 5 mm, which is about 24.2.
  EXPECT_NEAR(copy->Top_Pixel, 10 + pg::MMToPixel(5), 1e-9);
  EXPECT_EQ(Sel(), (std::vector<fw::Object*>{copy.get()}));
  EXPECT_TRUE(copy->Selected());
  // Pasting again: one more copy at the same place.
  Expect::PopUp("Einfügen");
  Sim::ContextClick(s.cnvPreview(), 5, 5);
  fw::testing::ProcessEvents();
  ASSERT_EQ(other->Page_Get(1)->Element_Count(), 2);
  EXPECT_EQ(other->Page_Get(1)->Element(2).As<CQVRPrintElement>()->Name.Utf8(), "Rectangle2");
  // The source in the clipboard has not moved, so the second copy lands at about 24.2 again and
  // not 5 mm below the first.
  EXPECT_NEAR(other->Page_Get(1)->Element(2).As<CQVRPrintElement>()->Top_Pixel, 10 + pg::MMToPixel(5), 1e-9);
  // The pastes changed this layout, so closing it asks whether to save.
  Expect::Message({}).Answer("Nein");
  s.Report_Close(true);
}

TEST_F(Clipboard, CommandsAnswerAsTheirTableSays) {
  cntBuilder& s = S();
  auto a = Rect("A", 10, 10, 10, 10);
  s.loadElements(1);
  struct Row {
    std::int32_t command;
    bool active, answer;
  };
  const Row rows[] = {
      // Neither the page view nor the element list active: nothing runs.
      {401, false, false}, {402, false, false}, {405, false, false}, {5003, false, false},
      // Active, with A selected: copy answers whether anything was copied;
      // paste answers true; numbers of no command answer false.
      {401, true, true}, {402, true, true}, {5003, true, true},
      {0, true, false}, {400, true, false}, {403, true, false}, {404, true, false}, {406, true, false},
      {5000, true, false}, {5005, true, false},
  };
  for (const auto& r : rows) {
    // The paste row leaves its copy selected, so A is selected afresh for each row.
    Select({a});
    s.SetPreviewActive(r.active);
    const int before = report->Page_Get(1)->Element_Count();
    EXPECT_EQ(s.onCommand(r.command), r.answer) << r.command << " " << r.active;
    // A command that answers false must not have added or removed an element.
    if (!r.answer) EXPECT_EQ(report->Page_Get(1)->Element_Count(), before) << r.command;
  }
  EXPECT_EQ(report->Page_Get(1)->Element_Count(), 2);  // the one paste
  // With no page the clipboard stays empty: copy answers false.
  s.Report_PageDelete(1);
  s.SetPreviewActive(true);
  EXPECT_FALSE(s.onCommand(401));
  // The table's first active row had copied A. After a copy that finds no page, that element is no
  // longer in the clipboard either.
  EXPECT_TRUE(s.Clipboard_IsEmpty());
}

// The designer window: keys after a press on the page, the Edit menu's
// commands and the context menu's delete entries.
class ClipboardWindow : public support::TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    fw::testing::Enable();
    // Static switches, set before the window is first asked for. TearDown takes the first one
    // back, because it would otherwise carry over into later tests in the same process.
    wndQVReportDesigner::QVReportDesignerAsWindow = true;
    wndQVReportDesigner::QVReportDesignerAsWindow_OpenFile = "";
    // Shared hands out a plain reference. The test turns it into an owning one, so that the window
    // can still be asked IsClosed in TearDown.
    auto* made = &fw::Shared<wndQVReportDesigner>();
    w = fw::Ref<wndQVReportDesigner>(std::dynamic_pointer_cast<wndQVReportDesigner>(made->SharedFromThis().Shared()));
    w->Show();
    fw::testing::ProcessEvents();
    support::AnswerNewLayout();
    ASSERT_TRUE(w->InvokeMenuHandler("mniFileNew"));
    Expect::SaveFile(String((root / "Neu.kdf").string()));
    ASSERT_TRUE(w->InvokeMenuHandler("mniFileSave"));
    report = S().Report_Current();
    // The clock stands still from here and moves only when Press advances it, so the speed of the
    // test machine cannot turn two presses into a double click.
    fw::Clock::SetOverride(3.0e9);
  }
  void TearDown() override {
    fw::Clock::ClearOverride();
    // Checked before the possible "Nein" is queued for closing, so it speaks for the test body
    // alone.
    EXPECT_EQ(Expect::PendingDialogs(), 0);
    Expect::ClearDialogs();
    if (!w->IsClosed()) {
      if (S().Report_Current() && S().Report_IsModified()) Expect::Message({}).Answer("Nein");
      S().Report_Close(true);
      w->Close();
    }
    fw::testing::ProcessEvents();
    wndQVReportDesigner::QVReportDesignerAsWindow = false;
    TempFolderTest::TearDown();
  }
  cntBuilder& S() const { return w->cntBuilderReport(); }
  // A press on the page view at a point of the printable area, well after
  // the last one (no double click).
  void Press(double x, double y) {
    // Without this step the presses would all fall on the same moment of the stopped clock.
    fw::Clock::AdvanceMs(2000);
    const double k = pg::Resolution_DPI() / 72.0;
    Sim::Click(S().cnvPreview(), static_cast<int>((report->BorderLeft_Pixel() + x) * k) - S().OffsetX(),
               static_cast<int>((report->BorderTop_Pixel() + y) * k) - S().OffsetY());
    fw::testing::ProcessEvents();
  }
  fw::Ref<wndQVReportDesigner> w;
  fw::Ref<CQVRReport> report;
};

// Here used is what the window's key handler returns, and dx and dy are in points, with y growing
// downwards.
struct KeyCase {
  int code;
  bool used;
  double dx, dy;  // the selected element's move
  int count;      // elements left
};

TEST_F(ClipboardWindow, KeysAfterAPressOnThePageReachTheSurface) {
  cntBuilder& s = S();
  s.Raster_Set(0);  // steps of one point
  const KeyCase cases[] = {
      {28, true, -1, 0, 1}, {29, true, 1, 0, 1},   {30, true, 0, -1, 1}, {31, true, 0, 1, 1},
      {8, false, 0, 0, 1},  {'d', false, 0, 0, 1}, {127, true, 0, 0, 0},
  };
  fw::Ref<CQVRPage> page = report->Page_Get(1);
  // One element at (100, 100), selected by a press on it.
  auto fresh = [&] {
    while (page->Element_Count() > 0) page->Element_Delete(page->Element(1));
    auto e = fw::New<CQVRRectangle_Builder>();
    e->Name = "R";
    e->Left_Pixel = 100, e->Top_Pixel = 100, e->Width_Pixel = 40, e->Height_Pixel = 40;
    page->Element_Add(e);
    s.loadElements(1);
    // The middle of the element, which reaches from 100 to 140 both ways. The press selects it and
    // also makes the page view active, which the keys need.
    Press(120, 120);
    EXPECT_EQ(s.Selection().size(), 1u);
    return e;
  };
  for (const auto& c : cases) {
    const String key = String::FromCodePoint(static_cast<char32_t>(c.code));
    // Each key runs twice, on a fresh element each time: once straight into the handler, which
    // shows its return value, and once as a key on the page view, which shows that it gets there.
    for (bool real : {false, true}) {
      auto e = fresh();
      if (real) {
        // A real key on the page view goes through the window's key handler.
        Sim::Key(s.cnvPreview(), key);
        fw::testing::ProcessEvents();
      } else {
        EXPECT_EQ(w->Event_KeyDown(key), c.used) << c.code;
      }
      // After key 127 the element is off the page, but the reference in e keeps it alive, so its
      // place can still be read.
      EXPECT_NEAR(e->Left_Pixel, 100 + c.dx, 1e-9) << c.code << " " << real;
      EXPECT_NEAR(e->Top_Pixel, 100 + c.dy, 1e-9) << c.code << " " << real;
      EXPECT_EQ(page->Element_Count(), c.count) << c.code << " " << real;
    }
  }
}

TEST_F(ClipboardWindow, TheEditMenuCopiesPastesAndDeletesAndTheContextMenuDeletes) {
  cntBuilder& s = S();
  // Not active yet: nothing runs.
  EXPECT_FALSE(w->InvokeMenuHandler("mniEdit_Copy"));
  auto e = fw::New<CQVRRectangle_Builder>();
  e->Name = "R";
  e->Left_Pixel = 100, e->Top_Pixel = 100, e->Width_Pixel = 40, e->Height_Pixel = 40;
  report->Page_Get(1)->Element_Add(e);
  s.loadElements(1);
  Press(120, 120);
  EXPECT_TRUE(w->InvokeMenuHandler("mniEdit_Copy"));
  EXPECT_TRUE(w->InvokeMenuHandler("mniEdit_Paste"));
  EXPECT_TRUE(w->InvokeMenuHandler("mniEdit_Paste"));
  fw::Ref<CQVRPage> page = report->Page_Get(1);
  // One source and two pastes. Each paste selects just its own copy, so the delete below takes the
  // third element and leaves two.
  ASSERT_EQ(page->Element_Count(), 3);
  EXPECT_EQ(s.Selection().size(), 1u);
  EXPECT_EQ(s.Selection()[0].get(), page->Element(3).get());
  EXPECT_TRUE(w->InvokeMenuHandler("mniEdit_Delete"));
  EXPECT_EQ(page->Element_Count(), 2);
  // The context menu's entries by the selection: two selected, then none.
  s.lstElements().Sel_Key(fw::Variant(page->Element(1)), 0);
  s.SetMultiselect(true);
  s.lstElements().Sel_Key(fw::Variant(page->Element(2)), 0);
  s.SetMultiselect(false);
  Expect::PopUp("Elemente Löschen");
  Sim::ContextClick(s.cnvPreview(), 5, 5);
  fw::testing::ProcessEvents();
  EXPECT_EQ(page->Element_Count(), 0);
  Expect::PopUp("Seite Löschen");
  Expect::Message({.title = String("Seite löschen"),
                   .message = String("Wollen Sie wirklich die Seite 1 mit allen Elementen löschen?")})
      .Answer("&Ja");
  Sim::ContextClick(s.cnvPreview(), 5, 5);
  fw::testing::ProcessEvents();
  EXPECT_EQ(report->Page_Count(), 0);
  // No page: no menu.
  auto base = fw::New<fw::MenuItem>();
  // The answer false means that no menu is to be shown, and no entry may have been added to it.
  EXPECT_FALSE(s.cnvPreview_ConstructContextualMenu(s.cnvPreview(), *base, 5, 5));
  EXPECT_EQ(base->Count(), 0);
}

}  // namespace
