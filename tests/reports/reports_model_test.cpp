// The report object model: font and filter, groups, pages, the report with
// its build sequence, the export walk, PDF and layout saves, with a
// recording filter and a recording progress receiver; the log lines read
// back.
#include <gtest/gtest.h>

#include <algorithm>

#include <filesystem>
#include <cmath>
#include <stdexcept>

#include "fw/Application.h"
#include "fw/Log.h"
#include "fw/Picture.h"
#include "fw/StyledText.h"
#include "fw/testing.h"
#include "fw/testing_dialogs.h"
#include "reports/ReportObjects.h"
#include "reports/modPrintingGlobals.h"
#include "support/RecordingFilter.h"
#include "support/RunTool.h"
#include "support/TempFolderTest.h"

namespace pg = modPrintingGlobals;
namespace fs = std::filesystem;
using support::RecordingFilter;
using support::RecordingReceiver;

namespace {

// A report whose build runs the test's function.
class TestReport : public CQVRReport {
 public:
  using CQVRReport::CQVRReport;
  // Runs inside Execute in place of a real report body; when left empty, the build adds no pages.
  std::function<void(TestReport&)> build;
  // The answer Print_Check gives; a test can set it to false to refuse printing.
  bool allowPrint = true;
  using CQVRReport::Cancelled;

 protected:
  void Build() override {
    if (build) build(*this);
  }
  bool Print_Check() override { return allowPrint; }
};

// Name and text are the same, so an element can be recognised both in a search by name and in the
// text a filter receives.
fw::Ref<CQVRText> NamedText(const char* name, double left = 0, double top = 0) {
  auto t = fw::New<CQVRText>();
  t->Name = name;
  t->Text = name;
  t->Left_Pixel = left;
  t->Top_Pixel = top;
  return t;
}

fw::Ref<CQVRRectangle> Box(const char* name, double l, double t, double w, double h) {
  auto r = fw::New<CQVRRectangle>();
  r->Name = name;
  r->Left_Pixel = l;
  r->Top_Pixel = t;
  r->Width_Pixel = w;
  r->Height_Pixel = h;
  return r;
}

class Model : public support::TempFolderTest {
 protected:
  void SetUp() override {
    support::TempFolderTest::SetUp();
    fw::testing::Enable();
    // The sink captures this fixture and collects each log line for the tests to read back.
    fw::SetLogSink([this](const fw::String& line) { log.push_back(line.Utf8()); });
  }
  void TearDown() override {
    // The sink must go before the fixture does, or a later log line would be written into a
    // destroyed vector.
    fw::SetLogSink({});
    support::TempFolderTest::TearDown();
  }
  std::vector<std::string> log;
};

std::vector<std::string> Names(const CQVRPage& p) {
  std::vector<std::string> out;
  for (int j = 1; j <= p.Element_Count(); ++j) {
    // Not every member is a CQVRPrintElement. A group fails the cast and is listed by its type
    // name, "Group".
    auto e = p.Element(j).As<CQVRPrintElement>();
    out.push_back(e ? e->Name.Utf8() : pg::ElementTypeName(p.Element(j).get()).Utf8());
  }
  return out;
}

// ---- font and filter -----------------------------------------------------------------

TEST_F(Model, FontDefaultsAssignAndStyle) {
  CQVRFont f;
  EXPECT_EQ(f.FontName.Utf8(), "Helvetica");
  EXPECT_EQ(f.FontSize, 10);
  EXPECT_FALSE(f.Bold || f.Italic || f.Underline);
  EXPECT_EQ(f.FontColor, fw::Color::RGB(0, 0, 0));
  CQVRFont g;
  g.FontName = "Arial";
  g.FontSize = 14;
  g.Bold = g.Italic = g.Underline = true;
  g.FontColor = fw::Color::RGB(1, 2, 3);
  f.Assign(&g);
  EXPECT_EQ(f.FontName.Utf8(), "Arial");
  EXPECT_EQ(f.FontSize, 14);
  EXPECT_TRUE(f.Bold && f.Italic && f.Underline);
  EXPECT_EQ(f.FontColor, fw::Color::RGB(1, 2, 3));
  // A null source changes nothing: the size stays at the 14 taken over above.
  f.AssignStyle(nullptr);
  EXPECT_EQ(f.FontSize, 14);
}

TEST_F(Model, TheExportWalkOffersEveryPageAndTakesOnlyWhatTheFilterWants) {
  TestReport r;
  for (const char* n : {"A", "B", "C"}) r.Page_Add()->Element_Add(NamedText(n));
  // The base filter takes no page: document calls only.
  struct Base : CQVRExport_Filter {
    std::vector<std::string> calls;
    void onBeginDoc() override { calls.push_back("doc"); }
    void onEndDoc() override { calls.push_back("end"); }
    bool onBeginPage(CQVRPage* p) override {
      calls.push_back("page");
      // Notes the call first and then gives the base class's own answer, which refuses the page.
      return CQVRExport_Filter::onBeginPage(p);
    }
    void onData(fw::Object*, double, double) override { calls.push_back("data"); }
    void onEndPage() override { calls.push_back("endPage"); }
  } base;
  EXPECT_TRUE(r.ExportTo(&base));
  // A refused page gets neither data nor endPage, yet the walk goes on to the next one and closes
  // the document.
  EXPECT_EQ(base.calls, (std::vector<std::string>{"doc", "page", "page", "page", "end"}));

  RecordingFilter second;
  second.acceptPage = [](int n) { return n == 2; };
  r.ExportTo(&second);
  // Pages 1 and 3 leave only their beginPage. On page 2 the text is offered twice through onData
  // before its line of text follows.
  EXPECT_EQ(second.Sequence(), (std::vector<std::string>{"beginDoc", "beginPage:1", "beginPage:2", "data:Text",
                                                          "data:Text", "text:Text:B", "endPage", "beginPage:3",
                                                          "endDoc"}));
  for (const auto& c : second.calls)
    if (c.what == "data") {
      // The filter gets its data at 72 dpi, whatever resolution is in force outside the walk.
      EXPECT_EQ(c.dpi, 72);
    }

  // The wait cursor while the walk runs, the old one afterwards.
  fw::App().SetMouseCursor(fw::MouseCursor::Cross);
  RecordingFilter cursor;
  fw::MouseCursor during = fw::MouseCursor::Nil;
  cursor.acceptPage = [&](int) {
    // The hook runs in the middle of the walk, the only moment at which the wait cursor can be
    // seen.
    during = fw::App().Cursor();
    return false;
  };
  r.ExportTo(&cursor);
  EXPECT_EQ(during, fw::MouseCursor::Wait);
  EXPECT_EQ(fw::App().Cursor(), fw::MouseCursor::Cross);
  // The application object is shared by the tests, so its cursor is put back to Nil.
  fw::App().SetMouseCursor(fw::MouseCursor::Nil);

  TestReport empty;
  RecordingFilter none;
  empty.ExportTo(&none);
  EXPECT_EQ(none.Sequence(), (std::vector<std::string>{"beginDoc", "endDoc"}));
  // Without a filter there is nothing to do, and that counts as success.
  EXPECT_TRUE(empty.ExportTo(nullptr));
}

TEST_F(Model, AFailingFilterEndsTheWalkWithoutEndDocAndIsLogged) {
  TestReport r;
  r.Page_Add()->Element_Add(Box("R", 0, 0, 10, 10));
  r.Page_Add();
  RecordingFilter f;
  // Page 1 is refused in the normal way and page 2 throws, so the error comes after the walk has
  // begun.
  f.acceptPage = [](int n) -> bool {
    if (n == 2) throw std::runtime_error("voll");
    return false;
  };
  // ExportTo catches the exception itself: the caller gets false and the log gets the message.
  EXPECT_FALSE(r.ExportTo(&f));
  EXPECT_EQ(f.Sequence(), (std::vector<std::string>{"beginDoc", "beginPage:1", "beginPage:2"}));
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.back(), "0 Fehler in CQVRReport.ExportTo: voll");
  // The walk works at 72 dpi; the usual value must be back even though it was left through an
  // exception.
  EXPECT_EQ(pg::Resolution_DPI(), 288);
}

// ---- page ----------------------------------------------------------------------------

TEST_F(Model, PageStoreNumbersFindsDeletesAndIgnoresUnknownKinds) {
  CQVRPage p;
  EXPECT_EQ(p.Element_Count(), 0);
  EXPECT_TRUE(p.Visible());
  EXPECT_FALSE(p.Locked);
  p.Element_Add(fw::New<CQVRChart>());  // a plain chart is no member
  p.Element_Add(nullptr);
  EXPECT_EQ(p.Element_Count(), 0);
  auto a = NamedText("A"), b = NamedText("B"), c = NamedText("C");
  for (auto& e : {a, b, c}) p.Element_Add(e);
  EXPECT_GT(a->TextHeight_MM(), 0);  // measured when added
  // Elements are numbered from 1, so with three of them both 0 and 4 are out of range and give
  // null.
  EXPECT_FALSE(p.Element(0));
  EXPECT_FALSE(p.Element(4));
  EXPECT_EQ(p.Element_Type(0).Utf8(), "");
  EXPECT_EQ(p.Element_Type(1).Utf8(), "Text");
  // The search ignores case: "b" finds "B".
  EXPECT_EQ(p.Element_Find("b").get(), b.get());
  EXPECT_FALSE(p.Element_Find(""));
  EXPECT_TRUE(p.Element_Delete(b));
  EXPECT_EQ(Names(p), (std::vector<std::string>{"A", "C"}));
  // Deleting an element that is not on the page still returns true and removes nothing; only a
  // null element or an empty name gives false.
  EXPECT_TRUE(p.Element_Delete(NamedText("X")));
  EXPECT_EQ(p.Element_Count(), 2);
  EXPECT_FALSE(p.Element_Delete(nullptr));
  EXPECT_FALSE(p.Element_DeleteByName(""));
  // Setting the brightness reaches the elements already on the page and is remembered for later
  // ones: a changes now, d when it is added.
  p.SetBrightNess(50);
  auto d = NamedText("D");
  p.Element_Add(d);
  EXPECT_EQ(d->BrightNess, 50);
  EXPECT_EQ(a->BrightNess, 50);
  EXPECT_FALSE(p.Element_Find_Pos(50, 50));
}

TEST_F(Model, ReorderPlacesEachElementOnceKeepsTheUnnamedAndLeavesGroupsWhole) {
  struct Case {
    const char* names;
    std::vector<std::string> order;
  } cases[] = {
      {"C;A;B;", {"C", "A", "B", "Group", "A"}},
      {"C;A", {"C", "A", "B", "Group", "A"}},
      {"C;nobody;A", {"C", "A", "B", "Group", "A"}},
      {"A;A;C", {"A", "A", "C", "B", "Group"}},
      {"M;C", {"C", "A", "B", "Group", "A"}},  // a group member is never taken out
  };
  // Named elements move to the front in list order, and the rest follow in their old order. From
  // A, B, Group, C, A the list "C;A;B;" takes C, the first A and B, which leaves Group and the
  // second A. Unknown names are skipped, and naming A twice takes both.
  for (const Case& c : cases) {
    CQVRPage p;
    auto g = fw::New<CQVRGroup>();
    g->Element_Add(NamedText("M"));
    p.Element_Add(NamedText("A"));
    p.Element_Add(NamedText("B"));
    p.Element_Add(g);
    p.Element_Add(NamedText("C"));
    p.Element_Add(NamedText("A"));
    p.Elements_Reorder(c.names, ";");
    EXPECT_EQ(Names(p), c.order) << c.names;
    // The member M must still be in its group, even where the list names it.
    EXPECT_EQ(g->Element_Count(), 1) << c.names;
  }
  CQVRPage p;
  p.Element_Add(NamedText("A"));
  // An empty list leaves the page as it is; it does not empty it.
  p.Elements_Reorder("", ";");
  EXPECT_EQ(p.Element_Count(), 1);
}

TEST_F(Model, ReorderByIdentityTakesTheseVeryElementsWhateverTheirNames) {
  // Two elements of one name, one without a name and names holding the
  // separators of the name list: the order names the objects themselves.
  CQVRPage p;
  auto a1 = NamedText("A");
  auto a2 = NamedText("A");
  auto blank = NamedText("");
  auto odd = NamedText("x;y=z");
  auto g = fw::New<CQVRGroup>();
  g->Element_Add(NamedText("M"));
  for (const fw::Ref<fw::Object>& o : std::vector<fw::Ref<fw::Object>>{a1, a2, blank, g, odd}) p.Element_Add(o);
  auto stranger = NamedText("A");
  // From a1, a2, blank, g, odd this takes odd, a2 and blank; a1 and g follow in their old order.
  // The stranger shares a name but is not on the page, and the repeated a2 and the null are
  // skipped too.
  p.Elements_Reorder(std::vector<fw::Ref<fw::Object>>{odd, a2, stranger, a2, nullptr, blank});
  // Compared by pointer, because a1 and a2 have the same name and could not be told apart by it.
  std::vector<fw::Object*> got;
  for (int j = 1; j <= p.Element_Count(); ++j) got.push_back(p.Element(j).get());
  EXPECT_EQ(got, (std::vector<fw::Object*>{odd.get(), a2.get(), blank.get(), a1.get(), g.get()}));
  EXPECT_EQ(g->Element_Count(), 1);
  p.Elements_Reorder(std::vector<fw::Ref<fw::Object>>{});
  EXPECT_EQ(p.Element_Count(), 5);
}

TEST_F(Model, RotatedTextsLieBeneathAndHiddenElementsAreNotExported) {
  CQVRPage p;
  auto rect = Box("R", 0, 0, 20, 20);
  auto turned = NamedText("T");
  turned->SetRotateAngel(1.57);
  turned->SetHeight_MM(20);
  auto upright = NamedText("U");
  auto hidden = Box("H", 0, 0, 5, 5);
  hidden->SetVisibleByPrinting(false);
  for (fw::Ref<fw::Object> o : std::vector<fw::Ref<fw::Object>>{rect, turned, upright, hidden}) p.Element_Add(o);
  auto drawing = p.GetDrawPageObject(false);
  // The hidden element still has its place in the drawing, so the count is four; it merely has no
  // shapes.
  ASSERT_EQ(drawing->Count(), 4);
  // The turned text was added second but comes first, so the others are painted over it. Those
  // others keep their order.
  EXPECT_EQ(drawing->Item(0).get(), static_cast<fw::Object2D*>(turned.get()));
  EXPECT_EQ(drawing->Item(1).get(), static_cast<fw::Object2D*>(rect.get()));
  EXPECT_EQ(drawing->Item(2).get(), static_cast<fw::Object2D*>(upright.get()));
  EXPECT_EQ(hidden->Count(), 0);  // hidden for printing: no shapes
  // With true the page is drawn for the preview, where an element hidden for printing does show.
  p.GetDrawPageObject(true);
  EXPECT_GT(hidden->Count(), 0);
  RecordingFilter f;
  p.ExportTo(&f);
  for (const auto& c : f.calls) EXPECT_NE(c.element, static_cast<fw::Object*>(hidden.get()));
}

// ---- group ---------------------------------------------------------------------------

TEST_F(Model, GroupPlacesMembersAndGrowsItsExtents) {
  // The constructor takes millimetres: 10 * 72 / 25.4 = 28.35 pixels.
  CQVRGroup g(10, 20);
  EXPECT_NEAR(g.Left_Pixel(), 28.346456692913, 1e-9);
  EXPECT_NEAR(g.Top_Pixel(), 56.692913385826, 1e-9);
  EXPECT_EQ(g.Height_MM(), 0);
  g.SetLeft_Pixel(30);
  g.SetTop_Pixel(40);
  auto r = Box("R", 10, 20, 100, 50);
  g.Element_Add(r);
  // The group's offset is added to the member itself when it joins: 10 + 30 = 40 and 20 + 40 = 60.
  EXPECT_EQ(r->Left_Pixel, 40);
  EXPECT_EQ(r->Top_Pixel, 60);
  // The extent reaches from the group's origin to the member's far edge, without the group's own
  // position: 10 + 100 = 110 pixels are 38.81 mm, 20 + 50 = 70 pixels are 24.69 mm, both rounded
  // to two places.
  EXPECT_EQ(g.Width_MM(), 38.81);
  EXPECT_EQ(g.Height_MM(), 24.69);
  g.Scale = 150;
  // 24.69 * 150 / 100 = 37.035; the unscaled height stays as it was.
  EXPECT_NEAR(g.Height_MM_Scaled(), 37.035, 1e-9);
  g.Element_Add(Box("small", -5, -5, 10, 10));  // never lowers the extents
  EXPECT_EQ(g.Width_MM(), 38.81);
  auto line = fw::New<CQVRLine>();
  line->Straight = "vertical";
  line->Length_Pixel = 100;
  line->Thickness_Pixel = 2;
  line->Left_Pixel = line->Top_Pixel = 5;
  CQVRGroup lines;
  lines.Element_Add(line);
  // A vertical line reaches to the right by its thickness, 5 + 2 = 7 pixels, and down by its
  // length, 5 + 100 = 105.
  EXPECT_EQ(lines.Width_MM(), std::round(7 / 2.8346456692913 * 100) / 100);
  EXPECT_EQ(lines.Height_MM(), std::round(105 / 2.8346456692913 * 100) / 100);
  // A font can be passed as an object but is no element, so it is ignored and the count stays at
  // two.
  g.Element_Add(fw::New<CQVRFont>());  // no member kind
  EXPECT_EQ(g.Element_Count(), 2);
  EXPECT_FALSE(g.Element(0));
  EXPECT_EQ(g.Element_Type(3).Utf8(), "");
}

TEST_F(Model, AnImageWithoutAPictureCountsWithItsBox) {
  CQVRGroup g;
  auto none = fw::New<CQVRImage>();
  none->Picture = nullptr;
  none->Top_Pixel = 10;
  g.Element_Add(none);  // no box: height 0, the build goes on
  EXPECT_EQ(g.Element_Count(), 1);
  // With no picture and no box only the top offset of 10 pixels counts, about 3.53 mm.
  EXPECT_EQ(g.Height_MM(), std::round(10 / 2.8346456692913 * 100) / 100);
  auto boxed = fw::New<CQVRImage>();
  boxed->Picture = nullptr;
  // A box given in millimetres counts as the image's size even without a picture.
  boxed->ScaleTo(20, 30);
  g.Element_Add(boxed);
  EXPECT_NEAR(g.Height_MM(), 30, 0.01);
  auto pic = fw::New<CQVRImage>();
  pic->Picture = fw::New<fw::Picture>(30, 300, 32);
  // 300 pixels at 300 dpi are one inch, 25.4 mm.
  pic->Picture->SetVerticalResolution(300);
  pic->ScaleFactor = 400;
  CQVRGroup h;
  h.Element_Add(pic);
  EXPECT_NEAR(h.Height_MM(), 25.4, 0.01);  // natural size, whatever the scale
}

TEST_F(Model, NestedGroupsAreCopiedMoveTogetherAndAreFoundDepthFirst) {
  auto inner = fw::New<CQVRGroup>();
  inner->SetTop_Pixel(10);
  auto deep = NamedText("X", 0, 5);
  inner->Element_Add(deep);
  inner->Scale = 50;
  CQVRGroup outer;
  outer.SetTop_Pixel(100);
  outer.Element_Add(inner);
  auto direct = NamedText("x", 0, 20);
  outer.Element_Add(direct);
  auto copy = outer.Element(1).As<CQVRGroup>();
  ASSERT_TRUE(copy);
  EXPECT_NE(copy.get(), inner.get());
  // The scale of the added group is not taken over: 50 becomes 100 in the copy.
  EXPECT_EQ(copy->Scale, 100);
  // Only the group itself is copied; its members are the same objects, so moving the copy moves
  // deep.
  EXPECT_EQ(copy->Element(1).get(), static_cast<fw::Object*>(deep.get()));
  EXPECT_EQ(copy->Top_Pixel(), 110);
  // The offsets add up: 5 in the inner group, 10 for that group and 100 for the outer one.
  EXPECT_EQ(deep->Top_Pixel, 115);
  // Both names match when case is ignored. The nested group was added first and is searched
  // through before the text after it.
  EXPECT_EQ(outer.Element_Find("X").get(), deep.get());
  // The move is passed on as a difference of 30: 120 becomes 150, 110 becomes 140 and 115 becomes
  // 145.
  outer.SetTop_Pixel(130);
  EXPECT_EQ(direct->Top_Pixel, 150);
  EXPECT_EQ(copy->Top_Pixel(), 140);
  EXPECT_EQ(deep->Top_Pixel, 145);
  // The brightness goes down through the nested group to its members.
  outer.SetBrightNess(40);
  EXPECT_EQ(deep->BrightNess, 40);
}

TEST_F(Model, LinesMoveWithTheirGroupAFreeLineWithItsEndPoint) {
  CQVRGroup g;
  g.SetLeft_Pixel(10);
  auto straight = fw::New<CQVRLine>();
  straight->Straight = "horizontal";
  straight->Length_Pixel = 50;
  auto free = fw::New<CQVRLine>();
  free->Straight = "none";
  free->LeftEnd_Pixel = 30;
  free->TopEnd_Pixel = 40;
  g.Element_Add(straight);
  g.Element_Add(free);
  EXPECT_EQ(free->Left_Pixel, 10);
  EXPECT_EQ(free->LeftEnd_Pixel, 40);  // both points placed
  g.SetTop_Pixel(5);
  EXPECT_EQ(free->Top_Pixel, 5);
  // The move from 0 to 5 shifts the end point as well, 40 + 5 = 45, so the line keeps its slope
  // and length.
  EXPECT_EQ(free->TopEnd_Pixel, 45);
  EXPECT_EQ(straight->Top_Pixel, 5);
  EXPECT_EQ(straight->TopEnd_Pixel, 0);  // a straight line is drawn from its start
  auto nested = fw::New<CQVRGroup>();
  auto inner = fw::New<CQVRLine>();
  inner->Straight = "none";
  inner->LeftEnd_Pixel = 30;
  nested->Element_Add(inner);
  CQVRGroup outer;
  outer.SetLeft_Pixel(100);
  outer.Element_Add(nested);
  EXPECT_EQ(inner->Left_Pixel, 100);
  // A free line inside a nested group is moved at both ends too: 0 + 100 and 30 + 100.
  EXPECT_EQ(inner->LeftEnd_Pixel, 130);
}

TEST_F(Model, GroupDrawingAndExportRestoreTheirStateOnEveryWayOut) {
  CQVRGroup g;
  auto rect = Box("R", 0, 0, 20, 20);
  auto turned = NamedText("T");
  turned->SetRotateAngel(-1.57);
  auto hidden = Box("H", 0, 0, 5, 5);
  hidden->SetVisibleByPrinting(false);
  auto nested = fw::New<CQVRGroup>();
  auto nestedHidden = Box("NH", 0, 0, 5, 5);
  nestedHidden->SetVisibleByPrinting(false);
  nested->Element_Add(nestedHidden);
  for (fw::Ref<fw::Object> o : std::vector<fw::Ref<fw::Object>>{rect, turned, hidden, nested}) g.Element_Add(o);
  g.Scale = 50;
  auto d = g.GetDrawGroupObject(true);
  // The scale is a percentage in the group and a factor in its drawing: 50 becomes 0.5.
  EXPECT_EQ(d->Scale(), 0.5);
  EXPECT_EQ(d->Item(0).get(), static_cast<fw::Object2D*>(turned.get()));
  RecordingFilter f;
  g.ExportElementsTo(&f);
  std::vector<std::string> kinds;
  for (const auto& c : f.calls)
    if (c.what == "data") kinds.push_back(c.kind);
  // The turned text first, the rectangle, one call for the nested group.
  ASSERT_GE(kinds.size(), 3u);
  EXPECT_EQ(kinds.front(), "Text");
  EXPECT_EQ(kinds.back(), "Group");
  for (const auto& c : f.calls) EXPECT_NE(c.element, static_cast<fw::Object*>(hidden.get()));
  // The export has to put the resolution back, as measuring and drawing elsewhere depend on it.
  EXPECT_EQ(pg::Resolution_DPI(), 288);
  EXPECT_GT(hidden->Count(), 0);  // drawn again for the preview
  RecordingFilter failing;
  // Throws from within a data call, while the group is in the middle of its export.
  failing.onDataHook = [](fw::Object*) { throw std::runtime_error("x"); };
  CQVRGroup one;
  // An empty nested group is enough here, since it is passed to the filter as one data call.
  one.Element_Add(fw::New<CQVRGroup>());
  // Unlike the report's ExportTo, the group lets the exception through to the caller, but it must
  // restore its state first.
  EXPECT_THROW(one.ExportElementsTo(&failing), std::runtime_error);
  EXPECT_EQ(pg::Resolution_DPI(), 288);
  RecordingFilter after;
  one.ExportTo(&after);  // no longer in export mode
  EXPECT_EQ(after.Sequence(), (std::vector<std::string>{"data:Group"}));
  // A null filter must be accepted without an exception.
  one.ExportElementsTo(nullptr);
}

// A text that counts its drawings (preview, printing and export passes).
class CountingText : public CQVRText {
 public:
  int drawings = 0;

 protected:
  // Replaces the drawing of the text by a count, so each pass over the element can be seen.
  void drawSelf_Text() override { ++drawings; }
};

TEST_F(Model, AGroupExportDrawsEachMemberOnceForTheFilterAndOnceForThePreview) {
  CQVRGroup g;
  auto t = fw::New<CountingText>();
  t->Text = "Artikel 17 aus dem Lager";
  t->Width_Pixel = 100;
  auto wrapped = fw::New<CountingText>();
  wrapped->Text = "Artikel 18 aus dem Lager, zweizeilig";
  wrapped->Width_Pixel = 60;
  wrapped->WrapLines = true;
  g.Element_Add(t);
  g.Element_Add(wrapped);
  // Building the group may have drawn the texts already; from here on only the export counts.
  t->drawings = wrapped->drawings = 0;
  RecordingFilter f;
  g.ExportElementsTo(&f);
  // The export pass, then the group's preview drawing: no drawing for
  // printing before the pass, no preview drawing of its own after it.
  EXPECT_EQ(t->drawings, 2);
  EXPECT_EQ(wrapped->drawings, 2);
  const std::vector<std::string> seq = f.Sequence();
  // Two texts with two data calls each.
  EXPECT_EQ(std::count(seq.begin(), seq.end(), "data:Text"), 4);  // twice each, as in one pass
  // rfind with position 0 tests whether the call starts with this prefix, as the rest of the line
  // depends on where the text was cut.
  EXPECT_EQ(std::count_if(seq.begin(), seq.end(),
                          [](const std::string& c) { return c.rfind("text:Text:Artikel 17", 0) == 0; }),
            1);  // one line, cut to the box
  EXPECT_EQ(t->Count(), 1);  // the preview drawing is there
  // The element must leave printing mode, or later drawings would still be made for print.
  EXPECT_FALSE(t->IsPrinting());
  // On its own an element still redraws itself for the preview after its pass.
  t->drawings = 0;
  t->ExportTo(&f);
  // The same two drawings, but here the element makes the preview one itself instead of leaving it
  // to a group.
  EXPECT_EQ(t->drawings, 2);
}

// ---- report --------------------------------------------------------------------------

TEST_F(Model, ANewReportItsPaperAndMargins) {
  TestReport r;
  EXPECT_EQ(r.Page_Count(), 0);
  EXPECT_EQ(r.Get_PaperFormat(), 4);
  EXPECT_EQ(r.Get_PageOrientation(), 2);
  EXPECT_EQ(pg::PageWidth_Pixel(), 595);
  EXPECT_EQ(pg::PageHeight_Pixel(), 842);
  // The default border is 15 mm: 15 * 72 / 25.4 = 42.52 pixels.
  EXPECT_NEAR(pg::BorderLeft_Pixel(), 42.5196850393695, 1e-9);
  EXPECT_TRUE(r.Expirydate && r.Mod_Timestamp);
  EXPECT_EQ(r.Datasource.Utf8(), "none");
  struct Case {
    int orientation, format, storedFormat, w, h;
  } cases[] = {{1, 5, 5, 595, 420}, {2, 7, 4, 595, 842}, {3, 10, 10, 612, 792}, {1, 4, 4, 842, 595}};
  // Orientation 1 gives the wide page and 2 the tall one: format 4 is 842 by 595 or 595 by 842.
  // Format 7 is not kept; the report falls back to 4 and its measures.
  for (const Case& c : cases) {
    r.Page_Setup(c.orientation, c.format);
    EXPECT_EQ(r.Get_PaperFormat(), c.storedFormat);
    EXPECT_EQ(r.Get_PageOrientation(), c.orientation);
    EXPECT_EQ(pg::PageWidth_Pixel(), c.w);
    EXPECT_EQ(pg::PageHeight_Pixel(), c.h);
  }
  r.Set_BorderWidth_MM(10, 20, 30, 40);
  // The arguments run left, right, top, bottom: the second gives 20 mm = 56.69 pixels and the
  // fourth 40 mm = 113.39.
  EXPECT_NEAR(pg::BorderRight_Pixel(), 56.692913385826, 1e-9);
  EXPECT_NEAR(pg::BorderBottom_Pixel(), 113.385826771652, 1e-9);
  r.Set_BorderWidth_Inch(1, 1, 1, 1);
  EXPECT_NEAR(pg::BorderTop_Pixel(), 71.999999999999, 1e-9);
  r.Set_BorderWidth_Pixel(1, 2, 3, 4);
  EXPECT_EQ(pg::BorderLeft_Pixel(), 1);
  EXPECT_EQ(pg::BorderBottom_Pixel(), 4);
}

TEST_F(Model, PagesAreAddedTakenAndDeleted) {
  struct Host : CQVRReportHost {
    std::vector<int> told;
    void ReportCreate_addPage(std::int32_t n) override { told.push_back(n); }
  } host;
  TestReport r(&host);
  for (const char* n : {"A", "B", "C"}) r.Page_Add()->Tag = fw::String(n);
  // The host hears of each new page with its number, counted from 1.
  EXPECT_EQ(host.told, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(r.Page_Last().get(), r.Page_Get(3).get());
  EXPECT_FALSE(r.Page_Get(0));
  EXPECT_FALSE(r.Page_Get(4));
  // A number past the end is ignored.
  r.Page_Delete(9);
  EXPECT_EQ(r.Page_Count(), 3);
  r.Page_Delete(2);
  EXPECT_EQ(r.Page_Count(), 2);
  // The pages after the deleted one move up, so C is now page 2.
  EXPECT_EQ(r.Page_Get(2)->Tag.StringValue().Utf8(), "C");
  EXPECT_EQ(r.Page_Last().get(), r.Page_Get(2).get());
  // Unlike 9, -1 is accepted and does remove a page.
  r.Page_Delete(-1);
  EXPECT_EQ(r.Page_Count(), 1);
  r.SetBrightNess(60);
  EXPECT_EQ(r.Page_Get(1)->BrightNess(), 60);
  // A page added later takes over the brightness set on the report.
  EXPECT_EQ(r.Page_Add()->BrightNess(), 60);
  auto e = NamedText("E");
  r.Page_Get(2)->Element_Add(e);
  r.Page_Get(1)->Element_Add(NamedText("F"));
  r.Page_Add()->Element_Add(NamedText("E"));
  // Pages are searched in order and case is ignored: the E on page 2 wins over the one on page 3.
  EXPECT_EQ(r.Element_Find("e").get(), e.get());
  EXPECT_FALSE(r.Element_Find(""));
  EXPECT_FALSE(r.Element_Find_Pos(1, 1, 9));
  EXPECT_FALSE(r.Report_HasRealPicture());
}

TEST_F(Model, ExecuteSendsProgressAndAFailedBuildKeepsItsPagesAndSaysWhy) {
  RecordingReceiver rec;
  TestReport r;
  r.MessageReceiver = &rec;
  r.build = [](TestReport& self) {
    self.Page_AddNew();
    self.Page_AddNew();
  };
  r.Execute();
  // One value message follows each new page, between start and end. The start carries -1 here,
  // while a save of one page to PDF starts with 1.
  EXPECT_EQ(rec.messages, (std::vector<std::string>{"start:Report erstellen:-1", "value:1", "value:2", "end"}));
  EXPECT_FALSE(r.BuildFailed());
  // After Execute there is no last page any more, although the pages themselves remain.
  EXPECT_FALSE(r.Page_Last());

  TestReport bad;
  // Two pages are complete when the build throws, so the test can tell whether they are kept.
  bad.build = [](TestReport& self) {
    self.Page_AddNew();
    self.Page_AddNew();
    pg::SetResolution_DPI(72);  // whatever the build sets stays with it
    throw std::runtime_error("Datenbank weg");
  };
  bad.Execute();
  EXPECT_TRUE(bad.BuildFailed());
  EXPECT_EQ(bad.BuildFailure().Utf8(), "Datenbank weg");
  EXPECT_EQ(bad.Page_Count(), 2);
  EXPECT_FALSE(bad.Page_Last());
  // Execute restores the resolution even after a build that changed it and then failed.
  EXPECT_EQ(pg::Resolution_DPI(), 288);
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.back(), "0 Exception in CQVRReport.Execute: Datenbank weg");
  // Printing, PDF and layout saves of a failed report write nothing.
  fw::testing::Expect::Print((root / "never.pdf").string());
  ReportOutput printed = bad.Print_AllPages(false);
  EXPECT_FALSE(printed.ok);
  // The refusal carries the message of the build, so the user learns the original cause.
  EXPECT_NE(printed.error.Utf8().find("Datenbank weg"), std::string::npos);
  ReportOutput pdf = bad.PDF_Save_AllPages(At("bad.pdf"), false, false, false);
  EXPECT_FALSE(pdf.ok);
  EXPECT_TRUE(pdf.files.empty());
  EXPECT_FALSE(fs::exists(root / "bad.pdf"));
  EXPECT_FALSE(bad.saveAsText(At("bad.kdf"), 0, false).ok);
  EXPECT_FALSE(fs::exists(root / "bad.kdf"));
  // The expected print never took place, so its entry is still waiting and would be met by a later
  // test.
  fw::testing::Expect::ClearDialogs();
}

TEST_F(Model, CancelledIsTheEnginesFlag) {
  TestReport r;
  pg::SetBuildCancelled(true);
  EXPECT_TRUE(r.Cancelled());
  // The flag belongs to the engine and not to this report, so leaving it set would make later
  // reports look cancelled.
  pg::SetBuildCancelled(false);
  EXPECT_FALSE(r.Cancelled());
}

// ---- PDF and layout saves ----------------------------------------------------------------

TEST_F(Model, PdfSavesTellWhatTheyWroteAndAlwaysEndTheirProgress) {
  // The files are checked with outside programs; without them the test is skipped and does not
  // fail.
  if (!testsupport::HaveTool("pdfinfo")) GTEST_SKIP() << "pdfinfo missing";
  RecordingReceiver rec;
  TestReport r;
  r.Title = "Liste";
  r.MessageReceiver = &rec;
  for (const char* n : {"Eins", "Zwei", "Drei", "Vier", "Fuenf"}) r.Page_Add()->Element_Add(NamedText(n, 10, 10));
  r.Page_Get(1)->FileName = "A";
  r.Page_Get(2)->FileName = "A";
  // Two pages share the name A and three the name B, which the save by file name below turns into
  // two files.
  for (int n = 3; n <= 5; ++n) r.Page_Get(n)->FileName = "B";
  // Drops what adding the pages may have sent, so that front() is the first message of the save.
  rec.messages.clear();

  ReportOutput one = r.PDF_Save_Page(At("two.pdf"), false, false, 2, false);
  ASSERT_TRUE(one.ok) << one.error.Utf8();
  ASSERT_EQ(one.files.size(), 1u);
  EXPECT_EQ(one.files[0].Utf8(), (root / "two.pdf").string());
  EXPECT_EQ(rec.messages.front(), "start:PDF erstellen...:1");
  EXPECT_EQ(rec.messages.back(), "end");
  // The dash makes pdftotext write to standard output, where the tool runner picks the text up.
  auto text = testsupport::RunTool({"pdftotext", (root / "two.pdf").string(), "-"});
  ASSERT_TRUE(text);
  // Page 2 holds "Zwei" and nothing from page 1, which proves that the right page was written.
  EXPECT_NE(text->find("Zwei"), std::string::npos);
  EXPECT_EQ(text->find("Eins"), std::string::npos);

  ReportOutput all = r.PDF_Save_AllPages(At("all.pdf"), true, false, false);
  ASSERT_TRUE(all.ok);
  auto info = testsupport::RunTool({"pdfinfo", (root / "all.pdf").string()});
  ASSERT_TRUE(info);
  // The run of blanks is pdfinfo's own column padding and has to match exactly.
  EXPECT_NE(info->find("Pages:           5"), std::string::npos) << *info;

  fs::create_directory(root / "out");
  ReportOutput byName = r.PDF_Save_ByPageFileName(At("out"), false, false);
  ASSERT_TRUE(byName.ok) << byName.error.Utf8();
  ASSERT_EQ(byName.files.size(), 2u);
  // The page's FileName is used as it stands, with no ending added: the file is out/A.
  EXPECT_NE(testsupport::RunTool({"pdfinfo", (root / "out/A").string()})->find("Pages:           2"),
            std::string::npos);
  EXPECT_NE(testsupport::RunTool({"pdfinfo", (root / "out/B").string()})->find("Pages:           3"),
            std::string::npos);

  // A page that is not there: nothing written, a failure, the progress ended.
  rec.messages.clear();
  ReportOutput none = r.PDF_Save_Page(At("none.pdf"), false, false, 9, false);
  EXPECT_TRUE(none.files.empty());
  // The end message must come on failures too, or a progress display would stay open.
  EXPECT_EQ(rec.messages.back(), "end");
  // An unwritable place: the failure is told.
  ReportOutput blocked = r.PDF_Save_AllPages(At("missing/x.pdf"), false, false, false);
  EXPECT_FALSE(blocked.ok);
  EXPECT_FALSE(blocked.error.IsEmpty());
  EXPECT_EQ(rec.messages.back(), "end");
  EXPECT_FALSE(r.PDF_Save_ByPageFileName(nullptr, false, false).ok);
}

TEST_F(Model, LayoutSavesTellTheirFile) {
  TestReport r;
  r.Page_Add()->Element_Add(NamedText("A"));
  ReportOutput out = r.saveAsText(At("a.kdf"), 0, false);
  ASSERT_TRUE(out.ok) << out.error.Utf8();
  ASSERT_EQ(out.files.size(), 1u);
  EXPECT_EQ(out.files[0].Utf8(), (root / "a.kdf").string());
  EXPECT_FALSE(r.saveAsText(nullptr, 0, false).ok);
  // 7 is not accepted as second argument, and the refusal comes without leaving a file behind.
  EXPECT_FALSE(r.saveAsText(At("b.kdf"), 7, false).ok);
  EXPECT_FALSE(fs::exists(root / "b.kdf"));
}

// ---- triangle --------------------------------------------------------------------------

TEST_F(Model, TriangleSizePointsAndDrawing) {
  CQVRTriangle t;
  EXPECT_TRUE(t.FillTriangle);
  EXPECT_FALSE(t.showRectangle);
  t.setPoints_MM(0, 0, 10, 0, 5, 10);
  // The size follows from the points: x runs from 0 to 10 and y from 0 to 10.
  EXPECT_NEAR(t.Width_MM(), 10, 1e-9);
  EXPECT_NEAR(t.Height_MM(), 10, 1e-9);
  t.SetWidth_MM(20);
  EXPECT_NEAR(t.Width_MM(), 20, 1e-9);
  CQVRTriangle negative;
  negative.setPoints_Pixel(-1, 0, -2, 0, -3, 0);
  // Points left of the origin do not count: -1, -2 and -3 give width 0, not their span of 2.
  EXPECT_EQ(negative.Width_MM(), 0);
  t.SetPointX2_Inch(1);
  EXPECT_NEAR(t.PointX2_Inch(), 1, 1e-12);
  EXPECT_NEAR(t.PointX2_Pixel, 71.999999999999, 1e-9);
  t.SetPoint2_MM(0, 0);
  EXPECT_EQ(t.PointX2_Pixel, 0);
  EXPECT_EQ(t.PointY2_Pixel, 0);

  // With both borders at 0 the drawn positions depend on the triangle alone.
  pg::SetBorderLeft_Pixel(0);
  pg::SetBorderTop_Pixel(0);
  CQVRTriangle m;
  m.Width_Pixel = 20;
  m.Height_Pixel = 10;
  // The points touch all four sides of the 20 by 10 box.
  m.setPoints_Pixel(10, 0, 0, 10, 20, 10);
  {
    pg::ResolutionScope at72(72);
    m.Refresh(true);
  }
  ASSERT_EQ(m.Count(), 1);  // the figure alone
  auto fig = m.Item(0).As<fw::FigureShape>();
  ASSERT_TRUE(fig);
  EXPECT_EQ(fig->Count(), 2);
  EXPECT_EQ(fig->Fill(), 100);
  // Taken after a drawing at 72 dpi and compared below with one at 288, so DrawnPointX must not
  // depend on the resolution.
  const double before = m.DrawnPointX(1);
  m.Left_Pixel += 10;
  m.Refresh(true);  // 288 dpi
  EXPECT_EQ(m.DrawnPointX(1), before + 10);
  // The figure itself is in device units: 288 / 72 = 4 for each pixel.
  EXPECT_EQ(m.Item(0).As<fw::FigureShape>()->Segments()[0].x1, static_cast<float>((before + 10) * 4));
  // The points are relative to the element, so moving it leaves them unchanged.
  EXPECT_EQ(m.PointX1_Pixel, 10);
  m.showRectangle = true;
  m.FillTriangle = false;
  m.BrightNess = 50;
  m.FillColor = fw::Color::RGB(200, 0, 0);
  m.Refresh(true);
  ASSERT_EQ(m.Count(), 2);
  // The rectangle is now item 0 and the triangle has moved to item 1.
  auto outline = m.Item(1).As<fw::FigureShape>();
  EXPECT_EQ(outline->Fill(), 0);
  // The brightness of 50 changes the colour that is drawn; FillColor is only its starting value.
  EXPECT_NE(outline->FillColor(), fw::Color::RGB(200, 0, 0));
  // The borders are global, so they go back to about their default of 15 mm for the tests that
  // follow.
  pg::SetBorderLeft_Pixel(42.52);
  pg::SetBorderTop_Pixel(42.52);
}

}  // namespace
