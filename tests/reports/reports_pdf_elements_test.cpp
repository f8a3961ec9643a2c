// Report elements in the PDF: each kind's drawing compared with a document
// drawn by hand with the writer's calls the kind stands for; a layout-file
// report with field values, its texts in order, fonts and picture; the
// program's own template end to end; groups and charts as vectors at 100 %
// and as one picture otherwise, with their place and the resolution back
// however the rendering ends.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

#include "common/ColorShades.h"
#include "fw/Encoding.h"
#include "fw/Graphics.h"
#include "fw/Picture.h"
#include "fw/Text.h"
#include "fw/testing.h"
#include "pdf/CQVRPDF_File.h"
#include "reports/CQVRPDF_ExportFilter.h"
#include "reports/CQVRReport_Form.h"
#include "reports/ReportObjects.h"
#include "reports/modPrintingGlobals.h"
#include "support/PdfFileParts.h"
#include "support/RunTool.h"
#include "support/TempFolderTest.h"

namespace fs = std::filesystem;
namespace pg = modPrintingGlobals;

namespace {

const fw::Color kRed = fw::Color::RGB(200, 0, 0);
const fw::Color kBlue = fw::Color::RGB(0, 0, 200);

// Compares content streams as text: Exported sends an element through the report export, Drawn
// makes the same page with direct writer calls, and equal strings mean the same operators in the
// same order with the same numbers.
class PdfElements : public support::TempFolderTest {
 protected:
  void SetUp() override {
    support::TempFolderTest::SetUp();
    // GTEST_SKIP leaves SetUp at once and the test body is not run. The base SetUp comes first
    // because it prepares the folder the tests write to.
    if (!testsupport::HaveTool("qpdf") || !testsupport::HaveTool("pdftotext")) GTEST_SKIP() << "qpdf/poppler missing";
    fw::testing::Enable();
  }
  // The content stream of the only page of a report holding `element`, at
  // no margin.
  std::string Exported(const fw::Ref<fw::Object>& element, const std::string& name, std::int32_t brightness = 100) {
    CQVRReport r;
    // Without borders an element's left and top are page coordinates, so the hand-drawn side can
    // use the same numbers.
    r.Set_BorderWidth_Pixel(0, 0, 0, 0);
    auto page = r.Page_Add();
    page->SetBrightNess(brightness);  // the page hands its brightness on
    page->Element_Add(element);
    ReportOutput out = r.PDF_Save_AllPages(At(name), false, false, false);
    EXPECT_TRUE(out.ok) << out.error.Utf8();
    EXPECT_TRUE(support::QpdfCheckPasses((root / name).string()));
    auto pages = support::PdfPageContents(support::ReadFileBytes((root / name).string()));
    // Any page count other than one yields a marker text instead of an index past the end.
    return pages.size() == 1 ? pages[0] : "<no page>";
  }
  // The same for a document drawn by hand.
  std::string Drawn(const std::function<void(CQVRPDF_File&)>& draw, const std::string& name) {
    // The page must be as large as the report's default page, because the stream counts y from the
    // bottom: a box at top 20 with height 40 has its lower edge at 842 - 20 - 40 = 782.
    CQVRPDF_File f(595, 842);
    draw(f);
    EXPECT_TRUE(f.Save(At(name), false, false, false));
    auto pages = support::PdfPageContents(support::ReadFileBytes((root / name).string()));
    return pages.size() == 1 ? pages[0] : "<no page>";
  }
  static int Count(const std::string& s, const std::string& what) {
    int n = 0;
    // The search resumes behind each hit, so hits do not overlap: "aa" is counted twice in "aaaa".
    // The text looked for must not be empty, or the loop would not end.
    for (std::size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + what.size())) ++n;
    return n;
  }
};

// Place and size are fixed at 10, 20 and 100 x 40, and the hand-drawn cases repeat these numbers.
// A change here has to be made there as well.
fw::Ref<CQVRRectangle> Rect(double border, bool fill, double radius) {
  auto r = fw::New<CQVRRectangle>();
  r->Left_Pixel = 10;
  r->Top_Pixel = 20;
  r->Width_Pixel = 100;
  r->Height_Pixel = 40;
  r->BorderThickness_Pixel = border;
  r->BorderColor = kBlue;
  r->FillRectangle = fill;
  r->FillColor = kRed;
  r->RoundCornerRadius_Pixel = radius;
  return r;
}

// ---- element kinds -----------------------------------------------------------------------

TEST_F(PdfElements, EachKindDrawsWhatItStandsFor) {
  struct Case {
    const char* name;
    fw::Ref<fw::Object> element;
    // The calls must come in the order the export makes them, since the streams are compared as
    // text and not by their look.
    std::function<void(CQVRPDF_File&)> draw;
    std::int32_t brightness = 100;
  };
  auto oval = fw::New<CQVROval>();
  oval->Left_Pixel = 5;
  oval->Top_Pixel = 6;
  oval->Width_Pixel = 30;
  oval->Height_Pixel = 20;
  oval->BorderColor = kBlue;
  oval->BorderThickness_Pixel = 2;
  oval->FillColor = kRed;
  oval->FillOval = true;
  // Border colour and thickness are left at their defaults; the matching hand-drawn case pins
  // these down as black and 1.
  auto openOval = fw::New<CQVROval>();
  openOval->Left_Pixel = 5;
  openOval->Top_Pixel = 6;
  openOval->Width_Pixel = 30;
  openOval->Height_Pixel = 20;
  openOval->FillOval = false;
  auto line = fw::New<CQVRLine>();
  line->Left_Pixel = 10;
  line->Top_Pixel = 20;
  line->Straight = "horizontal";
  // The length runs to the right from the left edge, so the line ends at 10 + 50 = 60 with y
  // unchanged.
  line->Length_Pixel = 50;
  line->Thickness_Pixel = 1.5;
  line->LineColor = kRed;
  auto tri = fw::New<CQVRTriangle>();
  tri->Left_Pixel = 10;
  tri->Top_Pixel = 20;
  tri->Width_Pixel = 40;
  tri->Height_Pixel = 30;
  tri->showRectangle = true;
  tri->BorderColor = kBlue;
  tri->BorderThickness_Pixel = 1;
  tri->FillColor = kRed;
  tri->FillTriangle = true;
  // The corners count from the element's own left and top. With 10, 20 added, (0, 30), (20, 0) and
  // (40, 30) become (10, 50), (30, 20) and (50, 50) on the page.
  tri->PointX1_Pixel = 0;
  tri->PointY1_Pixel = 30;
  tri->PointX2_Pixel = 20;
  tri->PointY2_Pixel = 0;
  tri->PointX3_Pixel = 40;
  tri->PointY3_Pixel = 30;

  const Case cases[] = {
      // No border, no fill: a white outline of the thinnest width.
      {"plain", Rect(0, false, 0),
       [](CQVRPDF_File& f) {
         f.ForeColor = fw::Color::RGB(255, 255, 255);
         f.PenWidth = 0;
         f.drawRect(10, 20, 100, 40);
       }},
      // No border, filled: the outline in the fill colour.
      {"filled", Rect(0, true, 0),
       [](CQVRPDF_File& f) {
         f.ForeColor = kRed;
         f.PenWidth = 0;
         f.FillColor = kRed;
         f.fillRect(10, 20, 100, 40);
       }},
      // Radius 10: arcs of 8.
      {"round", Rect(2, false, 10),
       [](CQVRPDF_File& f) {
         f.ForeColor = kBlue;
         f.PenWidth = 2;
         f.drawRoundRect(10, 20, 100, 40, 8, 8);
       }},
      {"round-filled-dim", Rect(2, true, 10),
       [](CQVRPDF_File& f) {
         // The page's brightness of 50 dims border and fill alike, so both colours go through the
         // same function here.
         f.ForeColor = AdjustBrightness(kBlue, 50);
         f.PenWidth = 2;
         f.FillColor = AdjustBrightness(kRed, 50);
         f.fillRoundRect(10, 20, 100, 40, 8, 8);
       },
       50},
      {"oval", oval,
       [](CQVRPDF_File& f) {
         f.ForeColor = kBlue;
         f.PenWidth = 2;
         f.FillColor = kRed;
         f.fillOval(5, 6, 30, 20);
       }},
      {"open-oval", openOval,
       [](CQVRPDF_File& f) {
         f.ForeColor = fw::Color::RGB(0, 0, 0);
         f.PenWidth = 1;
         f.drawOval(5, 6, 30, 20);
       }},
      {"line", line,
       [](CQVRPDF_File& f) {
         f.ForeColor = kRed;
         f.PenWidth = 1.5;
         f.drawLine(10, 20, 60, 20);
       }},
      // The frame first, then the triangle over it.
      {"triangle", tri,
       [](CQVRPDF_File& f) {
         f.ForeColor = kBlue;
         f.PenWidth = 1;
         f.drawRect(10, 20, 40, 30);
         f.FillColor = kRed;
         // The polygon's coordinates start at index 1; the leading 0 is a filler and no
         // coordinate. Three corners therefore need seven entries.
         std::vector<float> pts = {0, 10, 50, 30, 20, 50, 50};
         f.fillPolygon(pts);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The two files need different names because both are written to the same folder.
    EXPECT_EQ(Exported(c.element, std::string(c.name) + ".pdf", c.brightness), Drawn(c.draw, std::string(c.name) + "-hand.pdf"));
  }
}

TEST_F(PdfElements, DotsCheckMarksAndPictures) {
  // A dotted line: a row of filled circles, no straight line.
  auto dotted = fw::New<CQVRLine>();
  dotted->Straight = "horizontal";
  dotted->LineStyle = 2;
  dotted->Length_Pixel = 10;
  const std::string dots = Exported(dotted, "dots.pdf");
  // Each circle ends with the PDF operator b, which closes, fills and strokes the path. A length
  // of 10 gives five dots here, one for every 2 points.
  EXPECT_EQ(Count(dots, "b\r\n"), 5) << dots;
  // A solid line would end as a line segment followed at once by the stroke operator s.
  EXPECT_EQ(Count(dots, " l\r\ns\r\n"), 0);

  // A check box without border: the two check lines only; with a border the frame too.
  for (double border : {0.0, 1.0}) {
    auto box = fw::New<CQVRCheckbox>(0, 0, 10, 10);
    box->BorderThickness_Pixel = border;
    const std::string s = Exported(box, "box.pdf");
    // The operator m starts a new subpath, so counting it counts the separately drawn strokes: two
    // for the check mark, one more for the frame.
    EXPECT_EQ(Count(s, " m \r\n"), border == 0 ? 2 : 3) << s;
  }

  // A picture at its scaled size.
  auto img = fw::New<CQVRImage>();
  img->Picture = fw::New<fw::Picture>(40, 20, 32);
  img->Left_Pixel = 10;
  img->Top_Pixel = 20;
  img->ScaleFactor = 50;
  const std::string s = Exported(img, "img.pdf");
  // The matrix holds the width, the height and the lower left corner. The corner's y is the page
  // height less the top of 20 and the scaled height, because PDF counts from the bottom.
  EXPECT_EQ(s, "q\r\n" + PDF_FormatNumber(img->Width_Pixel_Scaled()) + " 0 0 " +
                   PDF_FormatNumber(img->Height_Pixel_Scaled()) + " 10 " +
                   PDF_FormatNumber(842 - 20 - img->Height_Pixel_Scaled()) + " cm\r\n/Im1 Do\r\nQ\r\n");
}

TEST_F(PdfElements, RichTextArrivesAsAPictureAtAQuarter) {
  if (!testsupport::HaveTool("pdfimages")) GTEST_SKIP();
  auto rtf = fw::New<CQVRRtf>(10, 20, fw::String("{\\rtf1\\ansi{\\fonttbl{\\f0 Helvetica;}}\\f0\\fs20 Hallo {\\b Welt}}"));
  rtf->Width_Pixel = 100;
  const std::string s = Exported(rtf, "rtf.pdf");
  // One image, 4 pixels a point with 3 points to spare, placed at a quarter of its size.
  const int w = (100 + 3) * 4;
  // The picture is 412 pixels wide, so the matrix must start with 103. The spare points belong to
  // the placed width; using 100 would squeeze the text.
  EXPECT_NE(s.find(PDF_FormatNumber(w / 4.0) + " 0 0 "), std::string::npos) << s;
  EXPECT_NE(s.find("/Im1 Do"), std::string::npos) << s;
  auto images = testsupport::RunTool({"pdfimages", "-list", (root / "rtf.pdf").string()});
  ASSERT_TRUE(images);
  EXPECT_NE(images->find("image     " + std::to_string(w)), std::string::npos) << *images;
}

TEST_F(PdfElements, NothingIsDrawnForAPageNotTaken) {
  CQVRReport r;
  r.Page_Add()->Element_Add(Rect(1, true, 0));
  auto second = r.Page_Add();
  // Round corners are on page 2 alone, so a curve operator in the result would show that the wrong
  // page was drawn.
  second->Element_Add(Rect(1, true, 5));
  ASSERT_TRUE(r.PDF_Save_Page(At("one.pdf"), false, false, 1, false).ok);
  const auto pages = support::PdfPageContents(support::ReadFileBytes((root / "one.pdf").string()));
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(pages[0].find(" c "), std::string::npos);  // no round corners of page 2
}

// ---- a layout-file report ------------------------------------------------------------------

class KdfReport : public CQVRReport_FormKDF {
 public:
  using CQVRReport_FormKDF::CQVRReport_FormKDF;
  // Keys are replaced one after another in the map's sorted order, each on the result of the one
  // before. A value that contains a later key would therefore be replaced again.
  std::map<std::string, std::string> fields;
  fw::Ref<fw::Picture> logo;

 protected:
  fw::String OnGetValue(const fw::String& text) override {
    fw::String out = text;
    for (const auto& [k, v] : fields) out = fw::ReplaceAllExact(out, fw::String(k), fw::String(v));
    return out;
  }
  fw::Ref<fw::Picture> OnGetPicture(const fw::String& key, double&, double&, double&) override {
    // The key is the layout's filepath entry, not a real path. Other keys get no picture, and the
    // three numbers passed by reference stay as they came.
    return key == "logo" ? logo : nullptr;
  }
};

// The sequence %0D%0A inside a text is an encoded line break, so element 3 supplies two of the
// lines the test looks for. The names in square brackets within the texts are the keys of the
// fields map.
const char* const kInvoice =
    "[report]\r\nname=Rechnung\r\ntitle=Rechnung [nr]\r\npagecount=1\r\n\r\n"
    "[pg1]\r\npageorientation=2\r\npageformat=4\r\nleftborder_mm=20\r\nrightborder_mm=15\r\n"
    "topborder_mm=15\r\nbottomborder_mm=15\r\n\r\n"
    "[pg1.elements]\r\ncount=8\r\n\r\n"
    "[pg1.1]\r\nelement=Image\r\nname=Logo\r\nleft_mm=130\r\ntop_mm=0\r\nfilepath=logo\r\n\r\n"
    "[pg1.2]\r\nelement=Text\r\nleft_mm=0\r\ntop_mm=10\r\nwidth_mm=100\r\ntext=\"Firma Muster (Zentrale)\"\r\n"
    "fontsize=14\r\nfontbold=1\r\nfont=Times\r\n\r\n"
    "[pg1.3]\r\nelement=Text\r\nleft_mm=0\r\ntop_mm=30\r\nwidth_mm=100\r\n"
    "text=\"Kunde: [kunde]%0D%0ARechnung [nr]\"\r\nfontsize=10\r\n\r\n"
    "[pg1.4]\r\nelement=Rectangle\r\nleft_mm=0\r\ntop_mm=50\r\nwidth_mm=170\r\nheight_mm=12\r\n"
    "cornerradius_mm=2\r\ntext=\"Summe: [summe] EUR\"\r\nfont=Verdana\r\nfontsize=12\r\n\r\n"
    "[pg1.5]\r\nelement=Line\r\nleft_mm=0\r\ntop_mm=70\r\nlenght_mm=170\r\n\r\n"
    "[pg1.6]\r\nelement=Line\r\nleft_mm=0\r\ntop_mm=72\r\nlenght_mm=50\r\nstyle=2\r\n\r\n"
    "[pg1.7]\r\nelement=Oval\r\nleft_mm=0\r\ntop_mm=80\r\nwidth_mm=10\r\nheight_mm=10\r\n\r\n"
    "[pg1.8]\r\nelement=Checkbox\r\nleft_mm=20\r\ntop_mm=80\r\nwidth_mm=5\r\nheight_mm=5\r\nvalue=1\r\n";

TEST_F(PdfElements, ALayoutFileReportWithFieldValues) {
  if (!testsupport::HaveTool("pdffonts") || !testsupport::HaveTool("pdfimages")) GTEST_SKIP();
  // The layout is stored in the Windows code page. The text itself is plain ASCII; the umlauts
  // arrive later through the field values.
  std::ofstream(root / "Rechnung.kdf", std::ios::binary) << fw::Encodings::WindowsANSI.Encode(fw::String(kInvoice));
  KdfReport r(At("Rechnung.kdf"), nullptr);
  r.fields = {{"[kunde]", "Müller & Söhne"}, {"[nr]", "2026-17"}, {"[summe]", "1.234,50"}};
  // The size of 80 x 40 is looked up again in the image list, which shows that the picture is
  // stored with its own pixels and not resampled.
  r.logo = fw::New<fw::Picture>(80, 40, 32);
  r.logo->Graphics()->SetForeColor(kRed);
  r.logo->Graphics()->FillRect(0, 0, 80, 40);
  // Field values and logo are set before this call, since the pages are built here and the hooks
  // have to find them.
  r.Execute();
  ASSERT_FALSE(r.BuildFailed()) << r.BuildFailure().Utf8();
  ASSERT_EQ(r.Page_Count(), 1);
  ReportOutput out = r.PDF_Save_AllPages(At("rechnung.pdf"), true, false, false);
  ASSERT_TRUE(out.ok) << out.error.Utf8();
  const std::string file = (root / "rechnung.pdf").string();
  EXPECT_TRUE(support::QpdfCheckPasses(file));
  auto text = testsupport::RunTool({"pdftotext", file, "-"});
  ASSERT_TRUE(text);
  // The texts in their order on the page, the field values filled in.
  std::size_t at = 0;
  for (const char* t : {"Firma Muster (Zentrale)", "Kunde: Müller & Söhne", "Rechnung 2026-17", "Summe: 1.234,50 EUR"}) {
    const std::size_t found = text->find(t, at);
    EXPECT_NE(found, std::string::npos) << t << "\n" << *text;
    // Searching from the last hit enforces the order. After a miss the position stays, so one
    // missing text does not make the following ones fail too.
    if (found != std::string::npos) at = found;
  }
  auto fonts = testsupport::RunTool({"pdffonts", file});
  ASSERT_TRUE(fonts);
  EXPECT_NE(fonts->find("Times,Bold"), std::string::npos) << *fonts;
  EXPECT_NE(fonts->find("Arial"), std::string::npos) << *fonts;  // Verdana is written as Arial
  EXPECT_EQ(fonts->find("Verdana"), std::string::npos) << *fonts;
  auto images = testsupport::RunTool({"pdfimages", "-list", file});
  ASSERT_TRUE(images);
  EXPECT_NE(images->find("image      80    40  rgb"), std::string::npos) << *images;
  auto info = testsupport::RunTool({"pdfinfo", file});
  EXPECT_NE(info->find("Title:           " + r.Title.Utf8()), std::string::npos) << *info;
}

TEST_F(PdfElements, TheProgramsTemplateSavesAsPdf) {
  const fs::path doc = fs::path(ZOV_SOURCE_DIR) / "share/reports/Doc.kdf";
  ASSERT_TRUE(fs::exists(doc));
  KdfReport r(fw::New<fw::FolderItem>(fw::String(doc.string())), nullptr);
  // This key has no brackets: the hook replaces plain substrings, so the word is exchanged
  // wherever it occurs in a text. The new value contains the word again, which is harmless as a
  // key is applied once per text.
  r.fields = {{"Dokument", "Dokument Nr. 5"}};
  r.Execute();
  ASSERT_FALSE(r.BuildFailed());
  ReportOutput out = r.PDF_Save_AllPages(At("doc.pdf"), true, false, false);
  ASSERT_TRUE(out.ok) << out.error.Utf8();
  EXPECT_TRUE(support::QpdfCheckPasses((root / "doc.pdf").string()));
  auto text = testsupport::RunTool({"pdftotext", (root / "doc.pdf").string(), "-"});
  ASSERT_TRUE(text);
  EXPECT_NE(text->find("Dokument Nr. 5"), std::string::npos) << *text;
}

// ---- groups and charts ---------------------------------------------------------------------

fw::Ref<CQVRGroup> GroupWithText(double scale) {
  auto g = fw::New<CQVRGroup>();
  auto t = fw::New<CQVRText>();
  t->Text = "Im Block";
  t->Left_Pixel = 0;
  t->Top_Pixel = 0;
  t->Width_Pixel = 100;
  g->Element_Add(t);
  // The helper's box starts at left 10; it is moved to 0 so that it lines up with the text inside
  // the group.
  auto box = Rect(1, false, 0);
  box->Left_Pixel = 0;
  box->Top_Pixel = 20;
  g->Element_Add(box);
  // The tests expect exactly this place again after the export.
  g->SetLeft_Pixel(50);
  g->SetTop_Pixel(60);
  g->Scale = scale;
  return g;
}

// Throws at the moment the drawing is requested, in the middle of a rendering, so a test can check
// what is put back afterwards.
struct BadChart : CQVRChart_Bars {
  using CQVRChart_Bars::CQVRChart_Bars;
  fw::Ref<fw::Group2D> getDrawChartObjekt(bool) override { throw std::runtime_error("kaputt"); }
};

TEST_F(PdfElements, GroupsAndChartsAsVectorsOrAsOnePicture) {
  if (!testsupport::HaveTool("pdfimages")) GTEST_SKIP();
  // 101 shows that even one percent off the natural size takes the way through a picture.
  for (double scale : {100.0, 50.0, 101.0}) {
    SCOPED_TRACE(scale);
    CQVRReport r;
    auto g = GroupWithText(scale);
    r.Page_Add()->Element_Add(g);
    const std::string name = "g" + std::to_string(static_cast<int>(scale)) + ".pdf";
    ASSERT_TRUE(r.PDF_Save_AllPages(At(name), false, false, false).ok);
    const std::string file = (root / name).string();
    EXPECT_TRUE(support::QpdfCheckPasses(file));
    auto text = testsupport::RunTool({"pdftotext", file, "-"});
    auto images = testsupport::RunTool({"pdfimages", "-list", file});
    ASSERT_TRUE(text && images);
    if (scale == 100) {
      EXPECT_NE(text->find("Im Block"), std::string::npos);
      // The headings of the list do not contain the word image, so finding none means that no
      // picture was stored.
      EXPECT_EQ(images->find("image"), std::string::npos);
    } else {
      // The words are now pixels within the picture, which pdftotext cannot read.
      EXPECT_EQ(text->find("Im Block"), std::string::npos);
      // Four pixels a point, two points to spare.
      const int w = static_cast<int>((pg::MMToPixel(g->Width_MM_Scaled()) + 2) * 4);
      const int h = static_cast<int>((pg::MMToPixel(g->Height_MM_Scaled()) + 2) * 4);
      // The list right-aligns the height in five columns, so the search text is padded the same
      // way: a height of 204 gets two extra spaces in front. Width and height are thus checked as
      // a pair in one row.
      EXPECT_NE(images->find(std::to_string(w) + " " + std::string(5 - std::to_string(h).size(), ' ') +
                             std::to_string(h)),
                std::string::npos)
          << *images << w << "x" << h;
    }
    EXPECT_EQ(g->Left_Pixel(), 50);
    EXPECT_EQ(g->Top_Pixel(), 60);
  }
  // A scaled chart: one picture, 2 points left of and above its place.
  CQVRReport r;
  r.Set_BorderWidth_Pixel(0, 0, 0, 0);
  auto chart = fw::New<CQVRChart_Bars>();
  chart->Left_Pixel = 100;
  chart->Top_Pixel = 200;
  chart->Width_Pixel = 80;
  chart->Height_Pixel = 40;
  chart->Scale = 50;
  r.Page_Add()->Element_Add(chart);
  ASSERT_TRUE(r.PDF_Save_AllPages(At("chart.pdf"), false, false, false).ok);
  const auto pages = support::PdfPageContents(support::ReadFileBytes((root / "chart.pdf").string()));
  ASSERT_EQ(pages.size(), 1u);
  const double w = pg::MMToPixel(chart->Width_MM_Scaled()), h = pg::MMToPixel(chart->Height_MM_Scaled());
  // 98 is 100 - 2 and 198 is 200 - 2. The values are narrowed to float before the subtraction,
  // because doing it in double could change the last printed digit.
  EXPECT_EQ(pages[0], "q\r\n" + PDF_FormatNumber(static_cast<float>(w)) + " 0 0 " +
                          PDF_FormatNumber(static_cast<float>(h)) + " 98 " +
                          PDF_FormatNumber(static_cast<float>(842 - 198) - static_cast<float>(h)) +
                          " cm\r\n/Im1 Do\r\nQ\r\n");
  EXPECT_EQ(chart->Left_Pixel, 100);
  EXPECT_EQ(chart->Top_Pixel, 200);
}

TEST_F(PdfElements, AHugeScaledGroupIsRenderedAtALowerResolutionNotLeftOut) {
  if (!testsupport::HaveTool("pdfimages")) GTEST_SKIP();
  // Twenty times the size would need too many pixels at full resolution: a block of 2000 x 1200
  // points takes 8000 x 4800, or 38.4 million.
  auto g = GroupWithText(2000);
  CQVRReport r;
  r.Set_BorderWidth_Pixel(0, 0, 0, 0);
  r.Page_Add()->Element_Add(g);
  ASSERT_TRUE(r.PDF_Save_AllPages(At("huge.pdf"), false, false, false).ok);
  auto images = testsupport::RunTool({"pdfimages", "-list", (root / "huge.pdf").string()});
  ASSERT_TRUE(images);
  std::istringstream in(*images);
  std::string line;
  // The first two lines are the headings and a rule; the third describes the first picture.
  std::getline(in, line);
  std::getline(in, line);
  ASSERT_TRUE(std::getline(in, line)) << *images;
  std::istringstream cols(line);
  std::string page, num, type;
  long width = 0, height = 0;
  cols >> page >> num >> type >> width >> height;
  // Fewer pixels than 288 dpi would take, the same shape, placed at the full size.
  const double w = pg::MMToPixel(g->Width_MM_Scaled()), h = pg::MMToPixel(g->Height_MM_Scaled());
  EXPECT_LE(static_cast<double>(width) * static_cast<double>(height), 16.1e6);
  // Still more than one pixel a point, so the resolution was lowered but not given up.
  EXPECT_GT(width, static_cast<long>(w));
  // The two spare points count in both directions. The tolerance allows for rounding to whole
  // pixels.
  EXPECT_NEAR(static_cast<double>(width) / static_cast<double>(height), (w + 2) / (h + 2), 0.01);
  const auto pages = support::PdfPageContents(support::ReadFileBytes((root / "huge.pdf").string()));
  ASSERT_EQ(pages.size(), 1u);
  // With a start position of 0, rfind tests whether the stream begins with this text. The place 50
  // is the group's own left, and the y value behind it is left open.
  EXPECT_EQ(pages[0].rfind("q\r\n" + PDF_FormatNumber(static_cast<float>(w)) + " 0 0 " +
                               PDF_FormatNumber(static_cast<float>(h)) + " 50 ", 0),
            0u)
      << pages[0];
  // The lowered resolution was for this one picture; afterwards the usual four pixels a point, 4 x
  // 72 = 288, must hold again.
  EXPECT_EQ(pg::Resolution_DPI(), 288);
}

TEST_F(PdfElements, AFailedRenderingPutsPlaceAndResolutionBack) {
  // A scaled group whose chart fails while the group is rendered.
  auto g = GroupWithText(50);
  // The group's scale of 50 sends it through the picture route, so the chart fails after the
  // rendering of the group has begun.
  g->Element_Add(fw::New<BadChart>(0, 0, 20, 20));
  const double left = g->Left_Pixel(), top = g->Top_Pixel();
  CQVRReport r;
  r.Page_Add()->Element_Add(g);
  ReportOutput out = r.PDF_Save_AllPages(At("bad.pdf"), false, false, false);
  // The exception does not leave the export; the caller learns of it from the result, and no
  // partial file remains.
  EXPECT_FALSE(out.ok);
  EXPECT_FALSE(fs::exists(root / "bad.pdf"));
  EXPECT_EQ(g->Left_Pixel(), left);
  EXPECT_EQ(g->Top_Pixel(), top);
  // The resolution is shared by later renderings, so a value left over from the failure would
  // change their pictures too.
  EXPECT_EQ(pg::Resolution_DPI(), 288);
}

}  // namespace
