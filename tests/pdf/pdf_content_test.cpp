// The page content stream and the drawing interface: operator text, colour
// memory, y flip, ovals, rounded rectangles, polygons, text and pictures.
#include <gtest/gtest.h>

#include "fw/Graphics.h"
#include "fw/Zlib.h"
#include "pdf/CQVRPDF_Contents.h"
#include "pdf/CQVRPDF_Image.h"
#include "pdf/CQVRPDF_Page.h"
#include "pdf/CQVRPDF_Resources.h"
#include "pdf_test_util.h"

namespace {

const fw::Color kBlack = fw::Color::RGB(0, 0, 0);
const fw::Color kRed = fw::Color::RGB(255, 0, 0);
const fw::Color kBlue = fw::Color::RGB(0, 0, 255);

// c() looks up the current page on each call, so after Page_Add it reaches the new page's
// contents, and text() compiles the whole stream of that page from its start. Expected strings
// therefore build up within a test. The 842 high page is what the y flips further down are worked
// out from.
class Content : public ::testing::Test {
 protected:
  void SetUp() override { pdftest::EnsureApp(); }
  CQVRPDF_File doc{595, 842};
  CQVRPDF_Contents& c() { return *doc.CurrentPage()->contents; }
  std::string text() { return c().compileContentsStream(); }
};

TEST_F(Content, RectangleTwiceWritesColourOnce) {
  c().addRect(10, 20, 100, 50, 1, kBlack);
  // The pen colour line "0 0 0 RG\r\n" is 10 bytes long. The second rectangle has the same pen, so
  // its text is this string without those bytes, which is what substr(10) cuts off.
  const std::string one = "0 0 0 RG\r\n1 w 0 j \r\n10 20 m \r\n110 20 l \r\n110 70 l \r\n10 70 l \r\n10 20 l\r\ns\r\n";
  EXPECT_EQ(text(), one);
  c().addRect(10, 20, 100, 50, 1, kBlack);
  EXPECT_EQ(text(), one + one.substr(10));
  c().addLine(0, 0, 100, 0, 0.5f, kBlack);
  // Two rectangles take 2 * size - 10 bytes, since only the first carries the colour line. Cutting
  // there leaves just the line's own text, which again starts at the width because the pen is
  // still black.
  EXPECT_EQ(text().substr(2 * one.size() - 10), "0.5 w 0 j \r\n0 0 m \r\n100 0 l\r\ns\r\n");
}

TEST_F(Content, FillColourMemorySharedWithText) {
  c().addText("Hi", 72, 700, "F1", 10, kRed, 0);
  // Text paints with the fill colour, so addText has already written "1 0 0 rg". The filled
  // rectangle finds red remembered and adds only its pen colour.
  c().addFilledRect(0, 0, 1, 1, 1, kBlack, kRed);  // pen new, fill as the text: no rg
  std::string t = text();
  EXPECT_EQ(pdftest::Count(t, " rg\r\n"), 1u);
  c().addFilledOval(0, 0, 10, 10, 1, kBlack, kBlue);  // pen as before: only rg
  t = text();
  EXPECT_EQ(pdftest::Count(t, " RG\r\n"), 1u);
  EXPECT_NE(t.find("0 0 1 rg\r\n1 w 0 j \r\n"), std::string::npos);
  // A new page starts with empty memories.
  doc.Page_Add();
  c().addFilledRoundRect(0, 0, 10, 10, 2, 2, 1, kBlack, kBlue);
  // Black and blue were also the last colours of the page before. If the memory outlived the page,
  // these 20 bytes, two colour lines of 10 each, would be missing and the new page would be
  // painted in whatever colours a reader starts with.
  EXPECT_EQ(text().substr(0, 20), "0 0 0 RG\r\n0 0 1 rg\r\n");
}

TEST_F(Content, TextBlockAndEscaping) {
  c().addText("Hi", 72, 700, "F1", 10, kBlack, 0);
  EXPECT_EQ(text(), "BT\r\n/F1 10 Tf\r\n1 0 0 1 72 700 Tm\r\n0 0 0 rg\r\n(Hi)Tj\r\nET\r\n");
  // The sum is 4 for BT, 11 for the font, 19 for the matrix, 10 for the colour, 8 for the text and
  // 4 for ET, each with its CR LF. A changed blank or line end shows here even if the string above
  // was adjusted with it.
  EXPECT_EQ(text().size(), 56u);
  c().addText("a\\b(c)", 0, 0, "F1", 10, kBlack, 0);
  // Without the C++ escapes this reads (a\\b\(c\))Tj: backslash and both brackets get a backslash
  // in front, because a bare bracket or backslash would alter where the PDF string ends or what it
  // holds.
  EXPECT_NE(text().find("(a\\\\b\\(c\\))Tj"), std::string::npos);
  c().addText("", 0, 0, "F1", 10, kBlack, 0);
  EXPECT_NE(text().find("()Tj"), std::string::npos);
  c().addText("\xC3\xBC\xE2\x82\xAC", 0, 0, "F1", 10, kBlack, 0);  // ü €
  // Two UTF-8 bytes become the single byte FC and three become 80, the places of these characters
  // in the Windows Latin encoding. Passing the UTF-8 through would show several wrong characters
  // instead.
  EXPECT_NE(text().find("(\xFC\x80)Tj"), std::string::npos);
}

TEST_F(Content, TextAngles) {
  // Angles are in radians and matched against fixed values, not computed: 3.14 turns the text
  // upside down while 3.1416 and -3.14 leave it level. In PDF's matrix order "0 1 -1 0" turns
  // counterclockwise, so -1.57 makes the text run upwards and 1.57 downwards.
  struct Case {
    double angle;
    const char* matrix;
  } cases[] = {{0, "1 0 0 1 "},     {0.5, "1 0 0 1 "},      {4.71, "1 0 0 1 "},  {3.1416, "1 0 0 1 "},
               {-3.14, "1 0 0 1 "}, {3.14, "-1 0 0 -1 "}, {-1.57, "0 1 -1 0 "}, {1.57, "0 -1 1 0 "}};
  for (const Case& k : cases) {
    CQVRPDF_File d(100, 100);
    d.CurrentPage()->contents->addText("x", 1, 2, "F1", 10, kBlack, k.angle);
    std::string t = d.CurrentPage()->contents->compileContentsStream();
    // The line break in front ties the match to the start of the matrix line, so the tail of a
    // longer matrix cannot satisfy it. The position comes out as 1 2, unflipped: contents take PDF
    // coordinates, and only the drawing methods of the document turn y round.
    EXPECT_NE(t.find(std::string("\r\n") + k.matrix + "1 2 Tm\r\n"), std::string::npos) << k.angle;
  }
}

TEST_F(Content, OvalGoldenPath) {
  c().addOval(100, 200, 80, 40, 1, kBlack);
  // The centre is 140, 220 with radii 40 and 20, and control points lie 0.55 of a radius from the
  // axis: 140 - 22 = 118 and 220 - 11 = 209. The path starts at the left end and runs through the
  // smallest y first, as four curves.
  EXPECT_EQ(text(),
            "0 0 0 RG\r\n1 w 0 j \r\n100 220 m \r\n100 209 118 200 140 200 c \r\n162 200 180 209 180 220 c \r\n"
            "180 231 162 240 140 240 c \r\n118 240 100 231 100 220 c \r\ns\r\n");
}

TEST_F(Content, RoundRectGoldenPath) {
  c().addFilledRoundRect(100, 200, 80, 40, 20, 10, 2, kBlack, kRed);
  // Corner width 20 and height 10 are full ellipse sizes, so the radii are 10 and 5 and the path
  // starts at 240 - 5 = 235. Control points sit half a radius along, giving 237.5 and 105, unlike
  // the 0.55 of ovals. The operator b closes, fills and strokes.
  EXPECT_EQ(text(),
            "0 0 0 RG\r\n1 0 0 rg\r\n2 w 0 j \r\n100 235 m \r\n100 237.5 105 240 110 240 c \r\n170 240 l \r\n"
            "175 240 180 237.5 180 235 c \r\n180 205 l \r\n180 202.5 175 200 170 200 c \r\n110 200 l \r\n"
            "105 200 100 202.5 100 205 c \r\n100 235 l\r\nb\r\n");
}

TEST_F(Content, OvalEdgeSizes) {
  c().addOval(10, 10, 0, 20, 1, kBlack);   // collapses onto a segment, still written
  c().addOval(10, 10, -20, 20, 1, kBlack); // to the left of x
  std::string t = text();
  EXPECT_NE(t.find("10 20 m \r\n10 14.5 10 10 10 10 c"), std::string::npos) << t;
  // With width -20 the centre is x = 0 and the radius -10, so the start 0 - (-10) is again x = 10
  // and the control point 5.5. The sign simply carries through the arithmetic and the oval spans
  // -10 to 10.
  EXPECT_NE(t.find("10 20 m \r\n10 14.5 5.5 10 0 10 c"), std::string::npos) << t;
}

TEST_F(Content, PolygonsCompletePairsOnly) {
  // Element 0 is not a coordinate; points start at index 1 as x, y pairs. Five entries, two bare
  // points, write nothing, while six write the line between the two points, so the length of the
  // array decides and not the number of pairs.
  struct Case {
    std::vector<float> pts;
    const char* want;  // "" = nothing written
  } cases[] = {
      {{0, 10, 20, 30, 40}, ""},
      {{0, 10, 20, 30, 40, 50, 60}, "0 0 0 RG\r\n1 w 0 j \r\n10 20 m \r\n30 40 l \r\n50 60 l \r\ns\r\n"},
      // A lone trailing x is ignored; nothing reads past the array.
      {{0, 10, 20, 30, 40, 50}, "0 0 0 RG\r\n1 w 0 j \r\n10 20 m \r\n30 40 l \r\ns\r\n"},
      {{0, 10, 20, 30, 40, 50, 60, 70}, "0 0 0 RG\r\n1 w 0 j \r\n10 20 m \r\n30 40 l \r\n50 60 l \r\ns\r\n"},
      {{}, ""},
  };
  for (const Case& k : cases) {
    CQVRPDF_File d(100, 100);
    d.CurrentPage()->contents->addPolygon(k.pts, 1, kBlack);
    EXPECT_EQ(d.CurrentPage()->contents->compileContentsStream(), k.want);
  }
}

TEST_F(Content, RawDataAndStreamForms) {
  c().addLine(0, 0, 1, 1, 1, kBlack);
  c().addRawData("1 0 0 RG\r\n");
  c().addLine(0, 0, 1, 1, 1, kBlack);  // no RG: the raw colour stays in force
  // Raw data goes past the colour memory. Black is still remembered after the raw red, so the
  // second line writes no RG and is painted red; the two counted are the first line's and the raw
  // one.
  EXPECT_EQ(pdftest::Count(text(), "RG"), 2u);
  // This switch is global and outlives the test. It is set back to true a few lines on, and the
  // fallback and empty page checks below depend on that.
  PDF_CompressContents = false;
  PdfOutput plain;
  c().dataStream(&plain);
  EXPECT_EQ(plain.Data().find("0 0 obj << /Length " + std::to_string(text().size()) + "  >> stream\r\n"), 0u);
  PDF_CompressContents = true;
  PdfOutput z;
  c().dataStream(&z);
  // The 8 is the length of "stream\r\n". The first match is the header's, as it stands before the
  // data, but the end is searched from the back because compressed bytes could happen to contain
  // the same sequence.
  std::size_t s = z.Data().find("stream\r\n") + 8, e = z.Data().rfind("\r\nendstream\r\n");
  EXPECT_NE(z.Data().find("/Filter /FlateDecode  >> stream"), std::string::npos);
  EXPECT_EQ(fw::Zlib::Decompress(z.Data().substr(s, e - s)), text());
  // A failing deflate gives the plain form.
  PDF_SetDeflateFailsForTesting(true);
  PdfOutput fallback;
  c().dataStream(&fallback);
  PDF_SetDeflateFailsForTesting(false);
  EXPECT_EQ(fallback.Data(), plain.Data());
  // An empty page is always plain.
  CQVRPDF_File d(10, 10);
  PdfOutput empty;
  d.CurrentPage()->contents->dataStream(&empty);
  EXPECT_EQ(empty.Data(), "0 0 obj << /Length 0  >> stream\r\n\r\nendstream\r\n endobj\r\n");
}

// ---- the drawing interface ----------------------------------------------------

TEST_F(Content, FlipsAgainstCurrentPageHeight) {
  doc.PenWidth = 0;
  doc.drawRect(10, 0, 100, 50);
  doc.drawLine(0, 0, 100, 0);
  // A rectangle's corner is its lower edge in PDF terms: 842 - 0 - 50 = 792. A line has no height
  // to take off, so y = 0 becomes 842.
  std::string t = text();
  EXPECT_NE(t.find("10 792 m \r\n"), std::string::npos);
  EXPECT_NE(t.find("0 w 0 j \r\n0 842 m \r\n100 842 l\r\n"), std::string::npos);
  doc.drawLine(0, 100.3f, 1, 100.3f);
  // The flipped value is held as a float, and the float nearest to 741.7 prints as 741.70001.
  // Doing the subtraction in double would change this text.
  EXPECT_NE(text().find("0 741.70001 m"), std::string::npos);
  doc.Page_Add(400, 600);
  doc.drawRect(0, 0, 10, 50);
  EXPECT_NE(text().find("0 550 m \r\n"), std::string::npos);
}

TEST_F(Content, PolygonFlipInPlace) {
  std::vector<float> p = {0, 10, 20, 30, 40, 50, 60};
  doc.drawPolygon(p);
  // The caller's own vector is flipped: 842 - 20 = 822, 842 - 40 = 802, 842 - 60 = 782, with
  // element 0 and the x values left alone. A second drawing with the same vector turns it back, so
  // callers who reuse points must refill them.
  EXPECT_EQ(p, (std::vector<float>{0, 10, 822, 30, 802, 50, 782}));
  doc.fillPolygon(p);
  EXPECT_EQ(p, (std::vector<float>{0, 10, 20, 30, 40, 50, 60}));
  std::vector<float> odd = {0, 1, 2, 3, 4, 5};
  doc.drawPolygon(odd);
  // The last 5 stands at an x place without a y and stays as it is, while the complete pairs flip
  // to 840 and 838.
  EXPECT_EQ(odd, (std::vector<float>{0, 1, 840, 3, 838, 5}));
  std::vector<float> none = {7};
  doc.drawPolygon(none);
  EXPECT_EQ(none, std::vector<float>{7});
}

TEST_F(Content, PicturesBoxesAndImages) {
  auto pic = fw::New<fw::Picture>(200, 100, 32);
  doc.drawPicture(pic, 50, 142);
  // The matrix scales the unit square to 200 by 100 and moves it to 50, 600, where 600 = 842 - 142
  // - 100. The q and Q around it keep that scaling from reaching whatever is drawn next.
  EXPECT_NE(text().find("q\r\n200 0 0 100 50 600 cm\r\n/Im1 Do\r\nQ\r\n"), std::string::npos);
  doc.drawPicture(pic, 0, 0, 20, 10);
  EXPECT_NE(text().find("/Im2 Do"), std::string::npos);
  EXPECT_EQ(doc.Resources()->ImageCount(), 2);
  // Empty parts draw nothing at all: no name, no object, no Do.
  std::size_t objects = doc.BodyObjects.size();
  std::string before = text();
  doc.drawPicture(pic, 0, 0, 20, 10, 0, 0, 0, 10);
  doc.drawPicture(pic, 0, 0, 20, 10, 0, 0, 10, -1);
  doc.drawPicture(nullptr, 0, 0);
  EXPECT_EQ(text(), before);
  EXPECT_EQ(doc.BodyObjects.size(), objects);
  EXPECT_EQ(doc.Resources()->ImageCount(), 2);
  doc.drawPicture(pic, 0, 0, 20, 10, 0, 0, 1, 1);
  // The refused drawings used up no number, so the name after Im2 is Im3.
  EXPECT_NE(text().find("/Im3 Do"), std::string::npos);
}

TEST_F(Content, ImageSamplesAreTopRowFirstRgb) {
  auto pic = fw::New<fw::Picture>(4, 4, 32);
  pic->SetPixel(0, 0, kRed);
  pic->SetPixel(1, 0, fw::Color::RGB(0, 255, 0));
  pic->SetPixel(0, 1, kBlue);
  pic->SetPixel(1, 1, fw::Color::RGB(255, 255, 255));
  pic->SetPixel(2, 2, fw::Color::RGB(10, 20, 30, 255));  // fully transparent: white
  auto* img = new CQVRPDF_Image(pic, 0, 0, 2, 2, "Im1", doc);
  fw::Bytes s = img->imageBitmap();
  // Two by two pixels at three bytes make 12. The length has to be given, since the zero bytes
  // would otherwise end the literal after the first FF.
  EXPECT_EQ(s, std::string("\xFF\x00\x00\x00\xFF\x00\x00\x00\xFF\xFF\xFF\xFF", 12));
  auto* cut = new CQVRPDF_Image(pic, 2, 2, 1, 1, "Im2", doc);
  EXPECT_EQ(cut->imageBitmap(), "\xFF\xFF\xFF");
  pic->SetPixel(0, 0, kBlue);  // later changes do not reach the image
  EXPECT_EQ(img->imageBitmap().substr(0, 3), std::string("\xFF\x00\x00", 3));
  PdfOutput out;
  img->dataStream(&out);
  EXPECT_NE(out.Data().find("/Filter /FlateDecode /Width 2/Height 2/BitsPerComponent 8/ColorSpace /DeviceRGB "
                            "/Type /XObject /Subtype /Image  >> stream\r\n"),
            std::string::npos);
  PDF_SetDeflateFailsForTesting(true);
  PdfOutput plain;
  img->dataStream(&plain);
  PDF_SetDeflateFailsForTesting(false);
  // No Filter entry follows Length here: with deflate failing at writing time the 12 samples go
  // out raw, and the dictionary says so.
  EXPECT_NE(plain.Data().find("<< /Length 12/Width 2/Height 2/"), std::string::npos);
}

fw::Ref<fw::Picture> Pattern(int w, int h, int seed) {
  auto p = fw::New<fw::Picture>(w, h, 32);
  // A pixel depends on x, y and the seed but not on w or h. That is why the upper left 6 by 4 of
  // Pattern(8, 6, 7) equals Pattern(6, 4, 7) byte for byte, which the sharing test needs.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) p->SetPixel(x, y, fw::Color::RGB((x * 40 + seed) & 255, y * 30, seed));
  return p;
}

TEST_F(Content, SharedPicturesMatchByContent) {
  doc.ShareRepeatedPictures = true;
  auto logo = Pattern(6, 4, 7);
  doc.drawPicture(logo, 0, 0);
  auto* first = static_cast<CQVRPDF_Image*>(doc.BodyObjects.back().get());
  doc.Page_Add();
  // Counted after Page_Add, so that objects belonging to the new page do not blur the check that
  // the three drawings below add none.
  const std::size_t objects = doc.BodyObjects.size();
  doc.drawPicture(logo, 10, 10, 60, 40);     // the same picture again
  doc.drawPicture(Pattern(6, 4, 7), 0, 0);   // the same pixels loaded afresh
  doc.drawPicture(Pattern(8, 6, 7), 0, 0, 60, 40, 0, 0, 6, 4);  // the same pixels cut out
  EXPECT_EQ(doc.BodyObjects.size(), objects);
  EXPECT_EQ(doc.Resources()->ImageCount(), 1);
  EXPECT_EQ(pdftest::Count(text(), "/Im1 Do"), 3u);
  // Another size, other pixels, and the picture changed after drawing: new images.
  doc.drawPicture(Pattern(4, 6, 7), 0, 0);
  doc.drawPicture(Pattern(6, 4, 8), 0, 0);
  logo->SetPixel(5, 3, kRed);
  doc.drawPicture(logo, 0, 0);
  // Im1 is the logo, Im2 the 4 by 6 picture, Im3 the one with seed 8 and Im4 the logo with one
  // pixel changed. A match goes by size and pixels, not by the picture object.
  EXPECT_EQ(doc.Resources()->ImageCount(), 4);
  EXPECT_NE(text().find("/Im4 Do"), std::string::npos);
  ASSERT_EQ(first->name, "Im1");
  EXPECT_EQ(first->imageBitmap(), CQVRPDF_Image::CutOut(Pattern(6, 4, 7), 0, 0, 6, 4));
  // Drawn again now, the changed picture finds its own image, and the first
  // pixels theirs, though other images were made in between.
  doc.drawPicture(logo, 0, 0);
  doc.drawPicture(Pattern(6, 4, 7), 0, 0);
  doc.drawPicture(Pattern(6, 4, 8), 0, 0);
  EXPECT_EQ(doc.Resources()->ImageCount(), 4);
  EXPECT_EQ(pdftest::Count(text(), "/Im4 Do"), 2u);
  // Three from the first round on this page and one just now; the drawing on page one is in
  // another stream and not counted.
  EXPECT_EQ(pdftest::Count(text(), "/Im1 Do"), 4u);
  EXPECT_EQ(pdftest::Count(text(), "/Im3 Do"), 2u);
  // Off again: every drawing makes its own image.
  doc.ShareRepeatedPictures = false;
  doc.drawPicture(logo, 0, 0);
  EXPECT_EQ(doc.Resources()->ImageCount(), 5);
}

TEST_F(Content, ImageKeepsOnlyItsSamples) {
  auto pic = Pattern(30, 20, 3);
  auto* img = new CQVRPDF_Image(pic, 5, 5, 20, 10, "Im1", doc);
  const fw::Bytes samples = CQVRPDF_Image::CutOut(pic, 5, 5, 20, 10);
  ASSERT_EQ(samples.size(), 20u * 10u * 3u);
  EXPECT_EQ(img->imageBitmap(), samples);
  EXPECT_TRUE(img->HasSamples(samples));
  EXPECT_FALSE(img->HasSamples(samples.substr(1)));
  // A part reaching past the picture, and no picture at all, are white there.
  EXPECT_EQ(CQVRPDF_Image::CutOut(pic, 29, 19, 2, 1), CQVRPDF_Image::CutOut(pic, 29, 19, 1, 1) + "\xFF\xFF\xFF");
  EXPECT_EQ(CQVRPDF_Image::CutOut(nullptr, 0, 0, 2, 2), std::string(12, '\xFF'));
  // Samples that could not be compressed when drawn are kept plain and
  // compressed when written.
  PDF_SetDeflateFailsForTesting(true);
  auto* plain = new CQVRPDF_Image(pic, 5, 5, 20, 10, "Im2", doc);
  PDF_SetDeflateFailsForTesting(false);
  EXPECT_TRUE(plain->HasSamples(samples));
  PdfOutput a, b;
  img->dataStream(&a);
  plain->dataStream(&b);
  // Equal although the names differ, so the name is not part of the written image, and the moment
  // of compression leaves no trace in it.
  EXPECT_EQ(a.Data(), b.Data());
}

TEST_F(Content, DrawStringLinesAndFonts) {
  doc.TextFont = "Helvetica";
  doc.TextSize = 10;
  const float lh = doc.textHeight();
  ASSERT_GT(lh, 0);
  doc.drawString("A\rB\nC", 10, 100, 0.0);
  std::string t = text();
  // The first line stands at 842 - 100 = 742 and the next one text height lower. Only CR starts a
  // new line; LF stays inside the string that is shown.
  EXPECT_NE(t.find("1 0 0 1 10 742 Tm"), std::string::npos);
  EXPECT_NE(t.find("1 0 0 1 10 " + PDF_FormatNumber(742 - lh) + " Tm"), std::string::npos);
  EXPECT_NE(t.find("(B\nC)Tj"), std::string::npos);
  doc.Underline = true;
  doc.drawString("", 0, 0, 0.0);
  EXPECT_EQ(doc.Resources()->FontCount(), 1);  // same key, empty text still registers
  doc.Bold = true;
  doc.drawString("x", 0, 0, 0.0);
  // Underline left the count at 1, while Bold makes a second font: a font is told apart by its
  // bold style but not by underlining.
  EXPECT_EQ(doc.Resources()->FontCount(), 2);
  EXPECT_NE(text().find("/F2 10 Tf"), std::string::npos);
}

TEST_F(Content, WrappingRules) {
  doc.TextFont = "Helvetica";
  doc.TextSize = 12;
  const float lh = doc.textHeight();
  const float fits = doc.stringWidth(" aaa bbb");
  // Starting from -1 shows that drawString sets the height instead of adding to it. The height is
  // the distance from first to last line, so two lines give one text height and three give two.
  float h = -1;
  doc.drawString("aaa bbb ccc", 0, 100, fits + 1, h, 0.0);
  std::string t = text();
  EXPECT_NE(t.find("(aaa bbb)Tj"), std::string::npos) << t;
  EXPECT_NE(t.find("(ccc)Tj"), std::string::npos);
  EXPECT_EQ(h, lh);
  // Exactly as wide as the width does not fit.
  doc.Page_Add();
  doc.drawString("aaa bbb", 0, 100, doc.stringWidth("aaa bbb"), h, 0.0);
  EXPECT_NE(text().find("(aaa)Tj"), std::string::npos);
  // Width 0: one word per line; a long word stays whole; three lines = 2 lh.
  doc.Page_Add();
  doc.drawString("one two three", 0, 100, 0, h, 0.0);
  EXPECT_EQ(pdftest::Count(text(), "Tj"), 3u);
  EXPECT_EQ(h, 2 * lh);
  // Leading blanks dropped; an empty paragraph keeps its line.
  doc.Page_Add();
  // The two CRs make three paragraphs, x, an empty one and y, hence two text heights.
  doc.drawString("  x\r\ry", 0, 100, 1000, h, 0.0);
  t = text();
  EXPECT_NE(t.find("(x)Tj"), std::string::npos);
  EXPECT_NE(t.find("()Tj"), std::string::npos);
  EXPECT_EQ(h, 2 * lh);
}

TEST_F(Content, MeasuringReadsFamilyStyle) {
  doc.TextSize = 20;
  doc.TextFont = "Arial";
  const float plain = doc.stringWidth("Hello World");
  doc.TextFont = "Arial-Bold";
  const float bold = doc.stringWidth("Hello World");
  doc.TextFont = "Arial";
  doc.Bold = true;
  // Exact equality holds because the name suffix and the Bold flag lead to the same measuring
  // font, not to two similar ones.
  EXPECT_EQ(doc.stringWidth("Hello World"), bold);
  EXPECT_GT(bold, plain);
  EXPECT_GT(doc.textAscent(), 0);
}

}  // namespace
