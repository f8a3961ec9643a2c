// The client and article sheets: one page laid out in code (every element
// at its place and in its look), the heading alone when the record is
// missing or cannot be read, the picture at its own size, the PDF without
// the preview-only heading; the right-aligned texts cut from the front.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "fw/Picture.h"
#include "fw/Text.h"
#include "printing/CReport_Sheet.h"
#include "printing_reportfixture.h"
#include "support/PdfFileParts.h"

namespace {

using namespace reportfixture;
namespace pg = modPrintingGlobals;

// An element of the page as a line: kind, left and top (mm, to 0.1) and its
// text or its look.
std::string Describe(const fw::Ref<fw::Object>& o) {
  char pos[64];
  auto e = o.As<CQVRPrintElement>();
  std::snprintf(pos, sizeof pos, "%.1f/%.1f", e->Left_MM(), e->Top_MM());
  if (auto t = o.As<CQVRText>()) {
    std::string look = t->Font->FontName.Utf8() + " " + std::to_string(t->Font->FontSize);
    if (t->Font->Bold) look += " bold";
    if (t->Font->Italic) look += " italic";
    if (t->Font->FontColor != fw::Color::RGB(0, 0, 0)) look += " red";
    if (t->Width_Pixel != 0) look += " w" + std::to_string(static_cast<int>(t->Width_Pixel));
    if (!t->VisibleByPrinting()) look += " preview-only";
    return "text " + std::string(pos) + " " + t->Text.Utf8() + " (" + look + ")";
  }
  if (auto l = o.As<CQVRLine>()) {
    char look[64];
    std::snprintf(look, sizeof look, "%s %.0f mm %.2f pt", l->Straight.Utf8().c_str(), l->Length_MM(),
                  l->Thickness_Pixel);
    return "line " + std::string(pos) + " " + look;
  }
  if (o.As<CQVRImage>()) return "image " + std::string(pos);
  return "other";
}

std::vector<std::string> Elements(const CQVRReport& r) {
  std::vector<std::string> out;
  fw::Ref<CQVRPage> p = r.Page_Get(1);
  if (!p) return out;
  for (int j = 1; j <= p->Element_Count(); ++j) out.push_back(Describe(p->Element(j)));
  return out;
}

// The sheet's helpers, reachable.
class Sheet : public CReport_Customer {
 public:
  using CReport_Customer::CReport_Customer;
  using CReport_Sheet::MyRightAlignText;
  using CReport_Sheet::MyRightAlignText1;
};

class Sheets : public ReportDatabase {};

TEST_F(Sheets, EachSheetPlacesItsElementsInOrder) {
  ZOVShared::PickedID = "1";
  auto client = fw::New<CReport_Customer>(nullptr);
  auto article = fw::New<CReport_Article>(nullptr);
  ZOVShared::PickedID = "";
  client->Execute();
  article->Execute();
  ASSERT_EQ(client->Page_Count(), 1);
  const std::vector<std::string> c = {
      "text 20.0/15.0 ZOV - Kunden - Personen (Arial 14 bold italic w300 preview-only)",
      "text 20.0/27.0 Anna Berger     /ID: 1 (Arial 9 bold red)",
      "line 20.0/25.0 horizontal 70 mm 0.50 pt",
      "line 20.0/33.0 horizontal 70 mm 0.50 pt",
      "text 20.0/40.0 Anna Berger (Arial 10)",
      "text 20.0/45.0 Lauben 5 (Arial 9)",
      "text 20.0/49.0 39012 Meran (Arial 9)",
      "text 20.0/53.0  (Arial 9)",
      "text 20.0/60.0 Telefon: 0473 555 (Arial 9)",
      "text 20.0/65.0 Handy:  (Arial 9)",
      "text 20.0/70.0 E-Mail: anna@example.com (Arial 9)",
      "text 20.0/77.0 Steuernummer: BRGNNA80A41F132X (Arial 9 italic)",
      "text 20.0/81.0 MwSt. Nr.: IT09876543210 (Arial 9 italic)",
      "line 20.0/110.0 horizontal 170 mm 0.25 pt",
  };
  EXPECT_EQ(Elements(*client), c);
  ASSERT_EQ(article->Page_Count(), 1);
  const std::vector<std::string> a = {
      "text 20.0/15.0 ZOV - Artikel und Leistungen (Arial 14 bold italic w300 preview-only)",
      "text 20.0/27.0 Ziegel     /ID: 1 (Arial 9 bold red)",
      "line 20.0/25.0 horizontal 70 mm 0.50 pt",
      "line 20.0/33.0 horizontal 70 mm 0.50 pt",
      "text 20.0/40.0 Ziegel (Arial 10)",
      "text 20.0/45.0 Mattone (Arial 10)",
      "text 20.0/60.0 Preis ohne MwSt.: 2,50 (Arial 9)",
      "text 20.0/65.0 MwSt. Satz: 22 (Arial 9)",
      "text 20.0/70.0 Preis mit MwSt: 3,05 (Arial 9)",
      "line 20.0/110.0 horizontal 170 mm 0.25 pt",
  };
  EXPECT_EQ(Elements(*article), a);
  // Portrait A4 without margins.
  EXPECT_EQ(client->PageHeight_Pixel(), 842);
  EXPECT_EQ(client->BorderTop_Pixel() + client->BorderLeft_Pixel() + client->BorderBottom_Pixel(), 0);
}

// A record that is missing, or a table that cannot be read, gives the page
// with the heading alone (never no page at all).
TEST_F(Sheets, AMissingRecordOrAFailedSelectGivesTheHeadingAlone) {
  struct Case {
    const char* what;
    const char* key;
    const char* sql;
  };
  const Case cases[] = {
      {"no such record", "99", nullptr},
      {"the tables cannot be read", "1", "ALTER TABLE Clients RENAME TO C2; ALTER TABLE Artikel RENAME TO A2;"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.sql) Sql(c.sql);
    ZOVShared::PickedID = c.key;
    auto client = fw::New<CReport_Customer>(nullptr);
    auto article = fw::New<CReport_Article>(nullptr);
    client->Execute();
    article->Execute();
    EXPECT_FALSE(client->BuildFailed());
    ASSERT_EQ(client->Page_Count(), 1);
    ASSERT_EQ(article->Page_Count(), 1);
    EXPECT_EQ(Elements(*client),
              std::vector<std::string>{
                  "text 20.0/15.0 ZOV - Kunden - Personen (Arial 14 bold italic w300 preview-only)"});
    EXPECT_EQ(Elements(*article),
              std::vector<std::string>{
                  "text 20.0/15.0 ZOV - Artikel und Leistungen (Arial 14 bold italic w300 preview-only)"});
  }
}

// The picture at 95/15 mm at its own size, even wider than the page; a
// column that holds no picture adds nothing and moves nothing.
TEST_F(Sheets, ThePictureShowsAtItsOwnSize) {
  auto picture = fw::New<fw::Picture>(900, 300, 32);
  for (int y = 0; y < 300; ++y)
    for (int x = 0; x < 900; ++x) picture->SetPixel(x, y, fw::Color::RGB(x % 256, y % 256, 90));
  const std::string jpeg = picture->ToJPEG();
  ASSERT_FALSE(jpeg.empty());
  std::string hex;
  for (unsigned char ch : jpeg) {
    char b[3];
    std::snprintf(b, sizeof b, "%02X", ch);
    hex += b;
  }
  Sql("UPDATE Clients SET Pic = X'" + hex + "' WHERE ID = 1; UPDATE Clients SET Pic = X'00112233' WHERE ID = 2;");
  ZOVShared::PickedID = "1";
  auto with = fw::New<CReport_Customer>(nullptr);
  ZOVShared::PickedID = "2";
  auto broken = fw::New<CReport_Customer>(nullptr);
  with->Execute();
  broken->Execute();
  const auto elements = Elements(*with);
  ASSERT_EQ(elements.size(), 15u);
  EXPECT_EQ(elements[1], "image 95.0/15.0");
  auto image = with->Page_Get(1)->Element(2).As<CQVRImage>();
  ASSERT_TRUE(image && image->Picture);
  EXPECT_EQ(image->Picture->Width(), 900);
  EXPECT_NEAR(image->Width_Pixel_Scaled(), image->Width_Pixel(), 1e-9);
  EXPECT_EQ(elements[2], "text 20.0/27.0 Anna Berger     /ID: 1 (Arial 9 bold red)");
  const auto other = Elements(*broken);
  ASSERT_EQ(other.size(), 14u);
  EXPECT_EQ(other[1], "text 20.0/27.0 Gemeinde Lana     /ID: 2 (Arial 9 bold red)");
}

// Saved as PDF the sheet is a sound file with the record's texts and
// without the heading, which shows in the preview only.
TEST_F(Sheets, ThePdfLeavesTheHeadingOut) {
  for (const char* tool : {"qpdf", "pdftotext"})
    if (!testsupport::HaveTool(tool)) GTEST_SKIP() << tool << " missing";
  ZOVShared::PickedID = "1";
  auto client = fw::New<CReport_Customer>(nullptr);
  client->Execute();
  const std::string pdf = (root_ / "Kunde.pdf").string();
  ReportOutput out = client->PDF_Save_AllPages(fw::GetFolderItem(fw::String(pdf)), false, false, true);
  ASSERT_TRUE(out.ok) << out.error.Utf8();
  EXPECT_TRUE(support::QpdfCheckPasses(pdf));
  const auto text = testsupport::RunTool({"pdftotext", pdf, "-"});
  ASSERT_TRUE(text);
  EXPECT_EQ(text->find("ZOV - Kunden"), std::string::npos) << *text;
  for (const char* t : {"Anna Berger", "/ID: 1", "Telefon: 0473 555", "MwSt. Nr.: IT09876543210"})
    EXPECT_NE(text->find(t), std::string::npos) << t << " in " << *text;
}

// A right-aligned text of a width: never cut below a width of 1 or when it
// fits; otherwise cut from the front behind "..." until it fits, and "..."
// alone when even one character is too wide (the cutting ends).
TEST_F(Sheets, RightAlignedTextsAreCutFromTheFront) {
  auto s = fw::New<Sheet>(nullptr);
  const std::string text = "Bahnhofstrasse 12, 39100 Bozen";
  struct Case {
    int width;
    bool cut;
  };
  for (const Case& c : {Case{0, false}, Case{200, false}, Case{20, true}, Case{1, true}}) {
    SCOPED_TRACE(c.width);
    fw::Ref<CQVRText> t = s->MyRightAlignText(fw::String(text), c.width);
    ASSERT_TRUE(t);
    EXPECT_NEAR(t->Width_MM(), c.width, 1e-9);
    EXPECT_EQ(t->Align.Utf8(), "right");
    EXPECT_EQ(t->Font->FontName.Utf8(), "Helvetica");
    if (!c.cut) {
      EXPECT_EQ(t->Text.Utf8(), text);
      continue;
    }
    const std::string got = t->Text.Utf8();
    ASSERT_EQ(got.rfind("...", 0), 0u) << got;
    // What is left is the end of the text, four characters fewer per pass.
    const std::string rest = got.substr(3);
    EXPECT_EQ(text.compare(text.size() - rest.size(), rest.size(), rest), 0) << got;
    if (rest.empty()) continue;
    EXPECT_EQ((text.size() + 3 - rest.size()) % 4, 0u) << got;
    auto measure = fw::New<CQVRText>();
    measure->Text = fw::String(got);
    measure->calculateHeight();
    EXPECT_LE(measure->TextWidth_MM(), c.width) << got;
    // One pass less would not have fitted.
    auto longer = fw::New<CQVRText>();
    longer->Text = fw::String("..." + text.substr(text.size() - rest.size() - 4));
    longer->calculateHeight();
    EXPECT_GT(longer->TextWidth_MM(), c.width) << got;
  }
  EXPECT_EQ(s->MyRightAlignText(fw::String(text), 1)->Text.Utf8(), "...");

  fw::Ref<CQVRText> t1 = s->MyRightAlignText1("Summe", 30);
  EXPECT_EQ(t1->Align.Utf8(), "right");
  EXPECT_TRUE(t1->WrapLines);
  EXPECT_TRUE(t1->Font->Bold);
  EXPECT_EQ(t1->Font->FontName.Utf8(), "Arial");
  EXPECT_NEAR(t1->Top_MM(), 25, 1e-9);
  EXPECT_NEAR(t1->Width_MM(), 30, 1e-9);
  // Wrapped to its width, the text is laid out as wide as that width.
  EXPECT_NEAR(t1->Left_MM(), 12, 1e-6);
}

}  // namespace
