// The designer's layout loader: the file check, the header, the pages and
// every element kind with every key it reads (layouts as the designer meets
// them: Windows-1252, CR LF, sections in any letter case), names and their
// counts, picture paths of each form, the bounds on page and element counts,
// the log lines, and the designer's small functions.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "designer/CQVRElements_Builder.h"
#include "designer/ReportLoader.h"
#include "fw/Date.h"
#include "fw/Log.h"
#include "fw/testing.h"
#include "reports/LayoutWriter.h"
#include "reports/ReportObjects.h"
#include "reports/modPrintingGlobals.h"
#include "support/FifoWatch.h"
#include "support/PngFixture.h"
#include "support/ProcessReads.h"
#include "support/TempFolderTest.h"

namespace pg = modPrintingGlobals;
namespace fs = std::filesystem;

namespace {

constexpr double kPt = 72 / 25.4;  // points per millimetre

// The sections of a layout in the designer's own byte form: Windows-1252
// ("\xE4" is "ä"), CR LF; given with "\n" for readability.
std::string Kdf(const std::string& text) {
  std::string out;
  for (const char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

const char* const kFull =
    "[REPORT]\n"
    "name=Rechnung\ntitle=Best\xE4tigung\ntopic=Thema\ndescription=Zeile 1%0D%0AZeile 2\nhint=H1%0D%0AH2\n"
    "author=Autor\ncopyright=(c) Firma\nedition=3\ndatasource=none\ndataselection=2\nexpirydate=20261231\n"
    "apptype=67 65 68\nmod_timestamp=20250102 030405\nversion=2010.2.1\napp=ZOV\nappversion=7\nbrightness=80\n"
    "pict2folder=1\npictfolderext=Bilder\npagecount=3\n"
    "\n[Pg1]\npageorientation=1\npageformat=5\nleftborder_mm=10\nrightborder_mm=12.5\ntopborder_mm=15\n"
    "bottomborder_mm=20\nvisible=[zeigen]=1\nlocked=1\n"
    "\n[pg1.elements]\ncount=15\n1=Text\n2=text\n3=\n4=Group\n5=Chart\n6=Rectangle\n7=Rectangle\n8=Line\n9=Line\n"
    "10=Oval\n11=Checkbox\n12=Image\n13=Image\n14=Image\n15=Oval\n"
    "\n[pg1.1]\nelement=Text\nname=Kopf\nleft_mm=10\ntop_mm=20\ntag=\"Gruppe A\"\nvisible_preview=0\n"
    "visible_printing=[typ]=Rechnung\nwidth_mm=80\nheight_mm=12\ntext=\"Zeile%0D%0Azwei\"\nalign=right\n"
    "verticalalign=top\nwraplines=1\ncuttingtextwithpoints=0\nlinespace=1.5\nrotateangle=1.57\nfont=Times\n"
    "fontcolor=FF0000\nfontbold=1\nfontitalic=1\nfontunderline=1\nfontsize=14\ntextheight_mm=99\nfontsize_used=3\n"
    "\n[pg1.2]\nelement=Text\nname=Kopf\nrotateangle=0.5\n"
    "\n[PG1.3]\nelement=Text\ntext=ohne Anf\xFChrung\n"
    "\n[pg1.4]\nelement=Group\nelementcount=1\n"
    "\n[pg1.4.1]\nelement=Text\nname=Mitglied\n"
    "\n[pg1.5]\nelement=Chart\nname=Diagramm\n"
    "\n[pg1.6]\nelement=Rectangle\nname=Kasten\nwidth_mm=30\nheight_mm=10\nbordercolor=00FF00\n"
    "borderthickness_px=2.5\nfillcolor=0000FF\nfill=1\ncornerradius_mm=2\ntext=\"Summe%0D%0A[summe]\"\n"
    "textmargin_mm=1.5\ntextmargintop_mm=0.5\ntextalign=left\nfont=Verdana\nfontcolor=123456\nfontbold=1\n"
    "fontitalic=0\nfontunderline=1\nfontsize=30\n"
    "\n[pg1.7]\nelement=Rectangle\ntext=\"offen\n"
    "\n[pg1.8]\nelement=Line\nleft_mm=1\ntop_mm=2\nleftend_mm=3\ntopend_mm=4\nlenght_mm=50\ncolor=FF00FF\n"
    "thickness_px=0.5\nstraight=vertical\nstyle=2\ndotspace_mm=1.5\n"
    "\n[pg1.9]\nelement=Line\nlength_mm=40\n"
    "\n[pg1.10]\nelement=Oval\nwidth_mm=5\nheight_mm=6\nbordercolor=111111\nborderthickness_px=3\n"
    "fillcolor=222222\nfill=0\n"
    "\n[pg1.11]\nelement=Checkbox\nleft_mm=7\nwidth_mm=4\nheight_mm=4.5\nbordercolor=333333\n"
    "borderthickness_px=0.75\nchecklinecolor=444444\nchecklinethickness_px=1.25\nvalue=[n]>10\n"
    "\n[pg1.12]\nelement=Image\nscalefactor=50\nfilepath=logo.png\nwidth_mm_scaled=99\n"
    "\n[pg1.13]\nelement=Image\nfilepath=[kunde.logo]\nwidth_mm_scaled=30\nheight_mm_scaled=20\n"
    "\n[pg1.14]\nelement=Image\n"
    "\n[pg1.15]\nelement=Oval\n"
    "\n[pg3]\npageorientation=2\npageformat=4\nleftborder_mm=40\n"
    "\n[pg3.elements]\ncount=2\n1=Text\n"
    "\n[pg3.1]\nelement=Text\n";

class ReportLoader : public support::TempFolderTest {
 protected:
  void SetUp() override {
    support::TempFolderTest::SetUp();
    fw::testing::Enable();
  }
  fw::Ref<CQVRReport> Load(const std::string& name, const std::string& text, bool forDesigner = true) {
    Put(name, Kdf(text));
    return LoadReportForDesigner(At(name), forDesigner);
  }
  template <class T>
  static fw::Ref<T> ElementOf(const fw::Ref<CQVRReport>& r, int page, int j) {
    return r->Page_Get(page)->Element(j).As<T>();
  }
};

// ---- the file check ------------------------------------------------------------------

TEST_F(ReportLoader, OnlyAFileWhoseFirstLineBeginsWithTheReportSectionLoads) {
  struct Case {
    const char* name;
    std::string bytes;
    bool loads;
  } cases[] = {
      {"lower", "[report]\r\nname=a\r\n", true},
      {"upper", "[REPORT]\r\nname=a\r\n", true},
      {"mixed and no line end", "[RePort]", true},
      {"byte-order mark", "\xEF\xBB\xBF[report]\r\nname=a\r\n", false},
      {"blank", " [report]\r\nname=a\r\n", false},
      {"empty first line", "\r\n[report]\r\nname=a\r\n", false},
      {"other section", "[pg1]\r\n[report]\r\n", false},
      {"empty file", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Put("a.kdf", c.bytes);
    EXPECT_EQ(KdfFileCheck(At("a.kdf")), c.loads);
    EXPECT_EQ(static_cast<bool>(LoadReportForDesigner(At("a.kdf"), true)), c.loads);
  }
  fs::create_directory(root / "folder.kdf");
  EXPECT_FALSE(KdfFileCheck(nullptr));
  EXPECT_FALSE(LoadReportForDesigner(nullptr, true));
  EXPECT_FALSE(KdfFileCheck(At("missing.kdf")));
  EXPECT_FALSE(LoadReportForDesigner(At("folder.kdf"), true));
  // A pipe is no layout, and it is never opened (that would wait for ever).
  support::FifoWatch pipe((root / "pipe.kdf").string());
  ASSERT_TRUE(pipe.Made());
  EXPECT_FALSE(LoadReportForDesigner(At("pipe.kdf"), true));
  EXPECT_FALSE(pipe.Stop()) << "the pipe was opened";
  // The report a caller handed in is dropped when the file fails; nothing
  // happens without file or report.
  fw::Ref<CQVRReport> r = fw::New<CQVRReport>(nullptr);
  LoadReportFileIntoReport(At("folder.kdf"), r, true);
  EXPECT_FALSE(r);
  r = fw::New<CQVRReport>(nullptr);
  LoadReportFileIntoReport(nullptr, r, true);
  EXPECT_TRUE(r);
  fw::Ref<CQVRReport> none;
  LoadReportFileIntoReport(At("a.kdf"), none, true);
  EXPECT_FALSE(none);
}

// The loader reads a layout only within the limit: a file over 32 MiB (a
// sparse one of 3 GiB) or a link to /dev/zero gives no report, unread.
TEST_F(ReportLoader, AFileOverTheLimitOrADeviceIsNoLayoutAndIsNotRead) {
  support::MakeSparseFile(root / "huge.kdf", "[report]\r\nname=a\r\n", std::uintmax_t(3) << 30);
  fs::create_symlink("/dev/zero", root / "zero.kdf");
  const std::int64_t before = support::BytesReadByThisProcess();
  for (const char* name : {"huge.kdf", "zero.kdf"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(KdfFileCheck(At(name)));
    EXPECT_FALSE(LoadReportForDesigner(At(name), true));
  }
  EXPECT_LT(support::BytesReadByThisProcess() - before, std::int64_t(1) << 20);
  fs::resize_file(root / "huge.kdf", 32 << 20);
  EXPECT_TRUE(KdfFileCheck(At("huge.kdf")));
}

TEST_F(ReportLoader, AFileWithoutReportSectionGivesAnEmptyReport) {
  auto r = Load("a.kdf", "[reporting]\nname=x\npagecount=1\n\n[pg1]\n");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->Page_Count(), 0);
  EXPECT_EQ(r->Name.Utf8(), "");
}

// ---- header and pages ---------------------------------------------------------------

TEST_F(ReportLoader, TheHeaderAndThePagesComeFromTheFile) {
  auto r = Load("Rechnung.kdf", kFull);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->Name.Utf8(), "Rechnung");
  EXPECT_EQ(r->Title.Utf8(), "Bestätigung");  // the byte E4
  EXPECT_EQ(r->Topic.Utf8(), "Thema");
  EXPECT_EQ(r->Description, "Zeile 1" + fw::String(fw::EndOfLine) + "Zeile 2");
  EXPECT_EQ(r->Hint, "H1" + fw::String(fw::EndOfLine) + "H2");
  EXPECT_EQ(r->Author.Utf8(), "Autor");
  EXPECT_EQ(r->Copyright.Utf8(), "(c) Firma");
  EXPECT_EQ(r->Edition.Utf8(), "3");
  EXPECT_EQ(r->Datasource.Utf8(), "none");
  EXPECT_EQ(r->Dataselection, 2);
  ASSERT_TRUE(r->Expirydate);
  EXPECT_EQ(r->Expirydate->SQLDateTime().Utf8(), "2026-12-31 00:00:00");
  EXPECT_EQ(r->PWD.Utf8(), "geh");
  ASSERT_TRUE(r->Mod_Timestamp);
  EXPECT_EQ(r->Mod_Timestamp->SQLDateTime().Utf8(), "2025-01-02 03:04:05");
  EXPECT_EQ(r->Designer_Version.Utf8(), "2010.2.1");
  EXPECT_EQ(r->Designer_App.Utf8(), "ZOV");
  EXPECT_EQ(r->Appversion.Utf8(), "7");
  EXPECT_EQ(r->BrightNess(), 80);
  EXPECT_TRUE(r->PictureInFolder);
  EXPECT_EQ(r->PictureFolder_Extension.Utf8(), "Bilder");
  // Pages 1 and 3 of three: two pages; the paper and margins of "pg1" alone.
  ASSERT_EQ(r->Page_Count(), 2);
  EXPECT_EQ(r->Get_PageOrientation(), 1);
  EXPECT_EQ(r->Get_PaperFormat(), 5);
  EXPECT_EQ(r->PageWidth_Pixel(), 595);  // A5 landscape
  EXPECT_EQ(r->PageHeight_Pixel(), 420);
  EXPECT_NEAR(r->BorderLeft_Pixel(), 10 * kPt, 1e-9);
  EXPECT_NEAR(r->BorderRight_Pixel(), 12.5 * kPt, 1e-9);
  EXPECT_NEAR(r->BorderTop_Pixel(), 15 * kPt, 1e-9);
  EXPECT_NEAR(r->BorderBottom_Pixel(), 20 * kPt, 1e-9);
  auto p1 = r->Page_Get(1), p3 = r->Page_Get(2);
  EXPECT_EQ(p1->VisibleAsString.Utf8(), "[zeigen]=1");
  EXPECT_TRUE(p1->Locked);
  EXPECT_EQ(p3->VisibleAsString.Utf8(), "1");
  EXPECT_FALSE(p3->Locked);
  EXPECT_EQ(p1->BrightNess(), 80);
  EXPECT_EQ(p3->BrightNess(), 80);
  // Group and chart are left out; the element list's missing entry 2 of pg3 too.
  EXPECT_EQ(p1->Element_Count(), 13);
  EXPECT_EQ(p3->Element_Count(), 1);
}

TEST_F(ReportLoader, MissingHeaderKeysAndPageSetupTakeTheirDefaults) {
  const double before = fw::Date().TotalSeconds();
  auto r = Load("a.kdf", "[report]\nversion=\npagecount=1\n\n[pg1]\nlocked=0\n");
  const double after = fw::Date().TotalSeconds();
  ASSERT_TRUE(r);
  EXPECT_EQ(r->Designer_Version.Utf8(), "2010.2.5");
  EXPECT_EQ(r->Designer_App.Utf8(), "QVReportDesigner");
  EXPECT_EQ(r->Dataselection, 0);
  EXPECT_EQ(r->BrightNess(), 100);
  EXPECT_TRUE(r->PictureInFolder);
  EXPECT_EQ(r->PictureFolder_Extension.Utf8(), "Bilder");
  EXPECT_EQ(r->Datasource.Utf8(), "");
  for (const auto& d : {r->Expirydate, r->Mod_Timestamp}) {
    ASSERT_TRUE(d);
    EXPECT_GE(d->TotalSeconds(), std::floor(before));
    EXPECT_LE(d->TotalSeconds(), after);
  }
  // "pg1" without orientation and format opens as A4 portrait, no margins.
  ASSERT_EQ(r->Page_Count(), 1);
  EXPECT_EQ(r->Get_PageOrientation(), 2);
  EXPECT_EQ(r->Get_PaperFormat(), 4);
  EXPECT_EQ(r->PageWidth_Pixel(), 595);
  EXPECT_EQ(r->PageHeight_Pixel(), 842);
  EXPECT_EQ(r->BorderLeft_Pixel(), 0);
  EXPECT_EQ(r->Page_Get(1)->VisibleAsString.Utf8(), "1");
  // Without "pg1" the report keeps the page setup it was made with.
  auto made = fw::New<CQVRReport>(nullptr);
  auto noFirst = Load("b.kdf", "[report]\npagecount=2\n\n[pg2]\npageorientation=1\npageformat=10\n");
  ASSERT_EQ(noFirst->Page_Count(), 1);
  EXPECT_EQ(noFirst->Get_PageOrientation(), made->Get_PageOrientation());
  EXPECT_EQ(noFirst->PageWidth_Pixel(), made->PageWidth_Pixel());
  EXPECT_EQ(noFirst->BorderLeft_Pixel(), made->BorderLeft_Pixel());
}

// A file claiming more pages and elements than it holds is read as far as
// it goes, at once.
TEST_F(ReportLoader, PageAndElementCountsOnlyBoundTheSectionsTheFileHolds) {
  auto r = Load("a.kdf",
                "[report]\npagecount=2000000000\n\n[pg1]\nvisible=1\n\n[pg1.elements]\ncount=2000000000\n1=Text\n"
                "\n[pg1.1]\nelement=Text\n\n[pg1.1999999999]\nelement=Oval\n\n[pg1.01]\nelement=Line\n"
                "\n[pg1999999999]\nvisible=1\n\n[pg-1]\nvisible=1\n\n[pg1x]\nvisible=1\n");
  ASSERT_TRUE(r);
  ASSERT_EQ(r->Page_Count(), 2);
  ASSERT_EQ(r->Page_Get(1)->Element_Count(), 2);
  EXPECT_TRUE(ElementOf<CQVRText>(r, 1, 1));
  EXPECT_TRUE(ElementOf<CQVROval>(r, 1, 2));
  auto negative = Load("b.kdf", "[report]\npagecount=-1\n\n[pg1]\nvisible=1\n\n[pg1.elements]\ncount=-5\n\n[pg1.1]\nelement=Text\n");
  EXPECT_EQ(negative->Page_Count(), 0);
  auto noList = Load("c.kdf", "[report]\npagecount=1\n\n[pg1]\nvisible=1\n\n[pg1.1]\nelement=Text\n");
  ASSERT_EQ(noList->Page_Count(), 1);
  EXPECT_EQ(noList->Page_Get(1)->Element_Count(), 0);
}

// ---- elements ----------------------------------------------------------------------

TEST_F(ReportLoader, EveryKindTakesEveryKeyItReads) {
  auto r = Load("Rechnung.kdf", kFull);
  ASSERT_TRUE(r);

  auto t1 = ElementOf<CQVRText>(r, 1, 1);
  ASSERT_TRUE(t1);
  EXPECT_EQ(t1->Name.Utf8(), "Kopf");
  EXPECT_NEAR(t1->Left_Pixel, 10 * kPt, 1e-9);
  EXPECT_NEAR(t1->Top_Pixel, 20 * kPt, 1e-9);
  EXPECT_EQ(t1->Tag.StringValue().Utf8(), "Gruppe A");
  EXPECT_EQ(t1->VisibleByPreviewAsString.Utf8(), "0");
  EXPECT_EQ(t1->VisibleByPrintingAsString.Utf8(), "[typ]=Rechnung");
  EXPECT_NEAR(t1->Width_MM(), 80, 1e-9);
  EXPECT_NEAR(t1->Height_MM(), 12, 1e-9);
  EXPECT_EQ(t1->Text, "Zeile" + fw::String(fw::EndOfLine) + "zwei");
  EXPECT_EQ(t1->Align.Utf8(), "right");
  EXPECT_EQ(t1->VerticalAlign.Utf8(), "top");
  EXPECT_TRUE(t1->WrapLines);
  EXPECT_FALSE(t1->CuttingTextWithPoints);
  EXPECT_EQ(t1->LineSpace, 1.5);
  EXPECT_EQ(t1->RotateAngel(), 1.57);
  EXPECT_EQ(t1->Font->FontName.Utf8(), "Times");
  EXPECT_EQ(t1->Font->FontColor, fw::Color::RGB(255, 0, 0));
  EXPECT_TRUE(t1->Font->Bold && t1->Font->Italic && t1->Font->Underline);
  EXPECT_EQ(t1->Font->FontSize, 14);
  EXPECT_FALSE(t1->Font_AutoSize());

  // A second element of the same stored name keeps it; an unsupported
  // rotation is 0; a text without "linespace" has 1.15, not the 1.2 of a new
  // text element; the list's empty entry takes the section's kind, and the
  // third text is "Text3" (the two named ones are counted).
  auto t2 = ElementOf<CQVRText>(r, 1, 2);
  auto t3 = ElementOf<CQVRText>(r, 1, 3);
  ASSERT_TRUE(t2 && t3);
  EXPECT_EQ(t2->Name.Utf8(), "Kopf");
  EXPECT_EQ(t2->RotateAngel(), 0);
  EXPECT_EQ(t2->LineSpace, 1.15);
  EXPECT_EQ(CQVRText().LineSpace, 1.2);
  EXPECT_EQ(t3->Name.Utf8(), "Text3");
  EXPECT_EQ(t3->Text.Utf8(), "ohne Anführung");
  EXPECT_EQ(t3->Tag.StringValue().Utf8(), "");
  EXPECT_FALSE(r->Element_Find("Mitglied"));  // a group's members are not read
  EXPECT_FALSE(r->Element_Find("Diagramm"));

  auto k = ElementOf<CQVRRectangle>(r, 1, 4);
  ASSERT_TRUE(k);
  EXPECT_EQ(k->Name.Utf8(), "Kasten");
  EXPECT_NEAR(k->Width_MM(), 30, 1e-9);
  EXPECT_NEAR(k->Height_MM(), 10, 1e-9);
  EXPECT_EQ(k->BorderColor, fw::Color::RGB(0, 255, 0));
  EXPECT_EQ(k->BorderThickness_Pixel, 2.5);
  EXPECT_EQ(k->FillColor, fw::Color::RGB(0, 0, 255));
  EXPECT_TRUE(k->FillRectangle);
  EXPECT_NEAR(k->RoundCornerRadius_MM(), 2, 1e-9);
  EXPECT_EQ(k->Text.Utf8(), "Summe%0D%0A[summe]");  // as stored, quotes removed
  EXPECT_NEAR(k->TextMargin_MM(), 1.5, 1e-9);
  EXPECT_NEAR(k->TextMarginTop_MM(), 0.5, 1e-9);
  EXPECT_EQ(k->TextAlign.Utf8(), "left");
  EXPECT_EQ(k->Font->FontName.Utf8(), "Verdana");
  EXPECT_EQ(k->Font->FontColor, fw::Color::RGB(0x12, 0x34, 0x56));
  EXPECT_TRUE(k->Font->Bold);
  EXPECT_FALSE(k->Font->Italic);
  EXPECT_TRUE(k->Font->Underline);
  EXPECT_EQ(k->Font->FontSize, 10);  // a rectangle reads no size
  auto open = ElementOf<CQVRRectangle>(r, 1, 5);
  ASSERT_TRUE(open);
  EXPECT_EQ(open->Name.Utf8(), "Rectangle2");
  EXPECT_EQ(open->Text.Utf8(), "\"offen");  // only a leading quote: kept
  EXPECT_EQ(open->Font->FontName.Utf8(), "Helvetica");

  auto l = ElementOf<CQVRLine>(r, 1, 6);
  ASSERT_TRUE(l);
  EXPECT_EQ(l->Name.Utf8(), "Line1");
  EXPECT_NEAR(l->Left_MM(), 1, 1e-9);
  EXPECT_NEAR(l->Top_MM(), 2, 1e-9);
  EXPECT_NEAR(l->LeftEnd_MM(), 3, 1e-9);
  EXPECT_NEAR(l->TopEnd_MM(), 4, 1e-9);
  EXPECT_NEAR(l->Length_MM(), 50, 1e-9);
  EXPECT_EQ(l->LineColor, fw::Color::RGB(255, 0, 255));
  EXPECT_EQ(l->Thickness_Pixel, 0.5);
  EXPECT_EQ(l->Straight.Utf8(), "vertical");
  EXPECT_EQ(l->LineStyle, 2);
  EXPECT_NEAR(l->DotSpace_MM(), 1.5, 1e-9);
  auto english = ElementOf<CQVRLine>(r, 1, 7);
  ASSERT_TRUE(english);
  EXPECT_EQ(english->Length_Pixel, 0);  // the key is spelled "lenght_mm"
  EXPECT_EQ(english->Straight.Utf8(), "horizontal");
  EXPECT_EQ(english->LineStyle, 1);

  auto o = ElementOf<CQVROval>(r, 1, 8);
  ASSERT_TRUE(o);
  EXPECT_NEAR(o->Width_MM(), 5, 1e-9);
  EXPECT_NEAR(o->Height_MM(), 6, 1e-9);
  EXPECT_EQ(o->BorderColor, fw::Color::RGB(0x11, 0x11, 0x11));
  EXPECT_EQ(o->BorderThickness_Pixel, 3);
  EXPECT_EQ(o->FillColor, fw::Color::RGB(0x22, 0x22, 0x22));
  EXPECT_FALSE(o->FillOval);

  auto c = ElementOf<CQVRCheckbox>(r, 1, 9);
  ASSERT_TRUE(c);
  EXPECT_EQ(c->Name.Utf8(), "Checkbox1");
  EXPECT_NEAR(c->Left_MM(), 7, 1e-9);
  EXPECT_NEAR(c->Width_MM(), 4, 1e-9);
  EXPECT_NEAR(c->Height_MM(), 4.5, 1e-9);
  EXPECT_EQ(c->BorderColor, fw::Color::RGB(0x33, 0x33, 0x33));
  EXPECT_EQ(c->BorderThickness_Pixel, 0.75);
  EXPECT_EQ(c->CheckColor, fw::Color::RGB(0x44, 0x44, 0x44));
  EXPECT_EQ(c->CheckLineThickness_Pixel, 1.25);
  EXPECT_EQ(c->ValueAsString.Utf8(), "[n]>10");

  // Images: a bare name in the picture folder beside the layout (its frame
  // keys not read), a data field with its frame, and no path.
  auto i1 = ElementOf<CQVRImage>(r, 1, 10);
  auto i2 = ElementOf<CQVRImage>(r, 1, 11);
  auto i3 = ElementOf<CQVRImage>(r, 1, 12);
  ASSERT_TRUE(i1 && i2 && i3);
  EXPECT_EQ(i1->Name.Utf8(), "Picture1");
  EXPECT_EQ(i1->ScaleFactor, 50);
  EXPECT_EQ(i1->PictureFilePath().Utf8(), (root / "Rechnung Bilder" / "logo.png").string());
  EXPECT_EQ(i2->Name.Utf8(), "Picture2");
  EXPECT_EQ(i2->PictureFilePath().Utf8(), "[kunde.logo]");
  EXPECT_NEAR(i2->Width_MM_Scaled(), 30, 1e-9);
  EXPECT_NEAR(i2->Height_MM_Scaled(), 20, 1e-9);
  EXPECT_EQ(i3->Name.Utf8(), "Picture3");
  EXPECT_EQ(i3->PictureFilePath().Utf8(), "");
  EXPECT_EQ(i3->ScaleFactor, 100);
}

TEST_F(ReportLoader, ASectionWithOnlyItsKindTakesEveryDefault) {
  auto r = Load("a.kdf",
                "[report]\npagecount=1\n\n[pg1]\nvisible=1\n\n[pg1.elements]\ncount=6\n1=Checkbox\n2=Image\n3=Line\n4=Oval\n"
                "5=Rectangle\n6=Text\n\n[pg1.1]\nelement=Checkbox\n\n[pg1.2]\nelement=Image\n\n[pg1.3]\nelement=Line\n"
                "\n[pg1.4]\nelement=Oval\n\n[pg1.5]\nelement=Rectangle\n\n[pg1.6]\nelement=Text\n");
  ASSERT_TRUE(r);
  auto page = r->Page_Get(1);
  ASSERT_EQ(page->Element_Count(), 6);
  const char* const names[] = {"Checkbox1", "Picture1", "Line1", "Oval1", "Rectangle1", "Text1"};
  const fw::Color black = fw::Color::RGB(0, 0, 0);
  for (int j = 1; j <= 6; ++j) {
    auto e = page->Element(j).As<CQVRPrintElement>();
    ASSERT_TRUE(e);
    EXPECT_EQ(e->Name.Utf8(), names[j - 1]);
    EXPECT_EQ(e->Left_Pixel, 0);
    EXPECT_EQ(e->Top_Pixel, 0);
    EXPECT_EQ(e->VisibleByPreviewAsString.Utf8(), "1");
    EXPECT_EQ(e->VisibleByPrintingAsString.Utf8(), "1");
    EXPECT_EQ(e->Tag.StringValue().Utf8(), "");
  }
  auto c = page->Element(1).As<CQVRCheckbox>();
  EXPECT_EQ(c->Width_Pixel, 0);
  EXPECT_EQ(c->BorderColor, black);
  EXPECT_EQ(c->BorderThickness_Pixel, 1);
  EXPECT_EQ(c->CheckColor, black);
  EXPECT_EQ(c->CheckLineThickness_Pixel, 1);  // not the 2 of a new check box
  EXPECT_EQ(c->ValueAsString.Utf8(), "1");
  auto i = page->Element(2).As<CQVRImage>();
  EXPECT_EQ(i->ScaleFactor, 100);
  EXPECT_EQ(i->PictureFilePath().Utf8(), "");
  auto l = page->Element(3).As<CQVRLine>();
  EXPECT_EQ(l->Length_Pixel, 0);
  EXPECT_EQ(l->LineColor, black);
  EXPECT_EQ(l->Thickness_Pixel, 1);
  EXPECT_EQ(l->Straight.Utf8(), "horizontal");
  EXPECT_EQ(l->LineStyle, 1);
  auto o = page->Element(4).As<CQVROval>();
  EXPECT_EQ(o->Width_Pixel, 0);
  EXPECT_EQ(o->FillColor, black);
  EXPECT_TRUE(o->FillOval);
  auto k = page->Element(5).As<CQVRRectangle>();
  EXPECT_FALSE(k->FillRectangle);
  EXPECT_EQ(k->FillColor, black);
  EXPECT_EQ(k->TextAlign.Utf8(), "center");
  EXPECT_EQ(k->Text.Utf8(), "");
  auto t = page->Element(6).As<CQVRText>();
  EXPECT_EQ(t->Align.Utf8(), "left");
  EXPECT_EQ(t->VerticalAlign.Utf8(), "bottom");
  EXPECT_FALSE(t->WrapLines);
  EXPECT_TRUE(t->CuttingTextWithPoints);
  EXPECT_EQ(t->LineSpace, 1.15);
  EXPECT_EQ(t->Font->FontName.Utf8(), "Helvetica");
  EXPECT_EQ(t->Font->FontSize, 10);
  EXPECT_EQ(t->Font->FontColor, black);
}

TEST_F(ReportLoader, TheDesignerGetsItsOwnElementClassesUnselected) {
  for (const bool forDesigner : {true, false}) {
    SCOPED_TRACE(forDesigner);
    auto r = Load("Rechnung.kdf", kFull, forDesigner);
    ASSERT_TRUE(r);
    auto page = r->Page_Get(1);
    int designer = 0;
    for (int j = 1; j <= page->Element_Count(); ++j) {
      const fw::Ref<fw::Object> e = page->Element(j);
      if (auto b = e.As<CQVRText_Builder>()) designer += !b->Selected();
      if (auto b = e.As<CQVRRectangle_Builder>()) designer += !b->Selected();
      if (auto b = e.As<CQVRCheckbox_Builder>()) designer += !b->Selected();
      if (auto b = e.As<CQVRLine_Builder>()) designer += !b->Selected();
      if (auto b = e.As<CQVROval_Builder>()) designer += !b->Selected();
      if (auto b = e.As<CQVRImage_Builder>()) designer += !b->Selected();
    }
    EXPECT_EQ(designer, forDesigner ? page->Element_Count() : 0);
  }
  // Each starts as its print element does, only unselected.
  CQVRText_Builder t;
  CQVRCheckbox_Builder c;
  CQVRImage_Builder i;
  EXPECT_FALSE(t.Selected() || c.Selected() || i.Selected() || CQVRLine_Builder().Selected() ||
               CQVROval_Builder().Selected() || CQVRRectangle_Builder().Selected());
  EXPECT_EQ(t.LineSpace, CQVRText().LineSpace);
  EXPECT_TRUE(t.Font);
  EXPECT_EQ(c.CheckLineThickness_Pixel, CQVRCheckbox().CheckLineThickness_Pixel);
  EXPECT_EQ(i.Picture, CQVRImage::Placeholder());
}

// ---- pictures ----------------------------------------------------------------------

TEST_F(ReportLoader, PicturePathsOfEveryForm) {
  const std::string r = root.string();
  struct Case {
    const char* pict2folder;
    const char* ext;
    std::string stored;
    std::string path;
  } cases[] = {
      // A bare name lies in the picture folder, joined with a separator.
      {"1", "Bilder", "logo.png", r + "/Rechnung Bilder/logo.png"},
      {"0", "Bilder", "logo.png", r + "/logo.png"},
      {"1", "Bilder", ":logo.png", r + "/Rechnung Bilder/logo.png"},
      {"1", "Bilder", "\\logo.png", r + "/Rechnung Bilder/logo.png"},
      {"1", "Fotos", "logo.png", r + "/Rechnung Fotos/logo.png"},
      // The extension names one folder beside the layout, nothing else.
      {"1", "../../etc", "logo.png", r + "/Rechnung ..-..-etc/logo.png"},
      {"1", "a/b", "logo.png", r + "/Rechnung a-b/logo.png"},
      {"1", "..", "logo.png", r + "/logo.png"},
      // A path with a folder part is kept; a relative one lies below the
      // layout's folder, whatever the working folder.
      {"1", "Bilder", "/srv/bilder/logo.png", "/srv/bilder/logo.png"},
      {"1", "Bilder", "Stick:Bilder:logo.png", "Stick:Bilder:logo.png"},
      {"1", "Bilder", "pics/logo.png", r + "/pics/logo.png"},
      {"1", "Bilder", "pics\\sub\\logo.png", r + "/pics/sub/logo.png"},
      // A data field and no path are kept.
      {"1", "Bilder", "[firma.logo]", "[firma.logo]"},
      {"1", "Bilder", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored + " / " + c.ext);
    auto rep = Load("Rechnung.kdf", std::string("[report]\npagecount=1\npict2folder=") + c.pict2folder +
                                        "\npictfolderext=" + c.ext + "\n\n[pg1]\nvisible=1\n\n[pg1.elements]\ncount=1\n"
                                        "\n[pg1.1]\nelement=Image\nfilepath=" + c.stored + "\n");
    ASSERT_TRUE(rep);
    auto img = ElementOf<CQVRImage>(rep, 1, 1);
    ASSERT_TRUE(img);
    EXPECT_EQ(img->PictureFilePath().Utf8(), c.path);
    EXPECT_EQ(rep->PictureFolder_Extension.Utf8(), c.ext);  // kept as stored, for saving
  }
  // The picture found where a save puts it is read.
  fs::create_directory(root / "Rechnung Bilder");
  Put("Rechnung Bilder/logo.png", support::MakePng(40, 20, 72));
  auto rep = Load("Rechnung.kdf", "[report]\npagecount=1\n\n[pg1]\nvisible=1\n\n[pg1.elements]\ncount=1\n"
                                  "\n[pg1.1]\nelement=Image\nfilepath=logo.png\n");
  auto img = ElementOf<CQVRImage>(rep, 1, 1);
  ASSERT_TRUE(img);
  EXPECT_TRUE(img->IsRealPicture());
  EXPECT_EQ(ReportLoaderPictureFolder()->PosixPath(), (root / "Rechnung Bilder").string());
  img->Refresh(true);
  EXPECT_NE(img->Picture, CQVRImage::Placeholder());
  EXPECT_NEAR(img->Width_Pixel(), 40, 1e-9);
}

// A layout from elsewhere may name any file of the user's as a picture, by
// an absolute or a "../" path (here a stand-in for the ssh key): opened in
// the designer and drawn, the file is not read past its first bytes, the
// image keeps its path and shows as a missing picture; saved with all
// values, the file is not copied into "<name> Bilder" and the save goes
// through. A real picture named the same ways is shown and copied.
TEST_F(ReportLoader, AFileThatIsNoPictureIsNeitherReadNorCopied) {
  fs::create_directories(root / "home/.ssh");
  fs::create_directories(root / "in");
  // Far larger than all else the test reads: what it reads of it shows.
  support::MakeSparseFile(root / "home/.ssh/id_rsa", "-----BEGIN OPENSSH PRIVATE KEY-----\n", 64 << 20);
  fs::copy_file(root / "home/.ssh/id_rsa", root / "home/.ssh/id_ed25519");
  Put("home/logo.png", support::MakePng(40, 20, 72));
  const std::string absolute = (root / "home/.ssh/id_rsa").string();
  auto rep = Load("in/Fremd.kdf", "[report]\npagecount=1\n\n[pg1]\nvisible=1\n\n[pg1.elements]\ncount=4\n"
                                  "\n[pg1.1]\nelement=Image\nfilepath=" + absolute +
                                  "\n\n[pg1.2]\nelement=Image\nfilepath=../home/.ssh/id_ed25519"
                                  "\n\n[pg1.3]\nelement=Image\nfilepath=../home/logo.png"
                                  "\n\n[pg1.4]\nelement=Image\nfilepath=" + (root / "home/logo.png").string() + "\n");
  ASSERT_TRUE(rep);
  const std::string paths[] = {absolute, (root / "home/.ssh/id_ed25519").string(), (root / "home/logo.png").string(),
                               (root / "home/logo.png").string()};
  const std::int64_t before = support::BytesReadByThisProcess();
  for (int i = 1; i <= 4; ++i) {
    SCOPED_TRACE(paths[i - 1]);
    auto img = ElementOf<CQVRImage>(rep, 1, i);
    ASSERT_TRUE(img);
    EXPECT_EQ(img->PictureFilePath().Utf8(), paths[i - 1]);
    EXPECT_EQ(img->IsRealPicture(), i > 2);
    img->Refresh(true);
    EXPECT_EQ(img->Picture == CQVRImage::Placeholder(), i <= 2);
  }
  fw::String error;
  ASSERT_TRUE(SaveReportAsText(At("in/Fremd.kdf"), rep.get(), 0, true, &error)) << error.Utf8();
  EXPECT_LT(support::BytesReadByThisProcess() - before, std::int64_t(8) << 20);
  std::vector<std::string> copied;
  for (const auto& e : fs::directory_iterator(root / "in/Fremd Bilder")) copied.push_back(e.path().filename());
  EXPECT_EQ(copied, std::vector<std::string>{"logo.png"});
  EXPECT_EQ(Get("in/Fremd Bilder/logo.png"), Get("home/logo.png"));
  for (int i = 1; i <= 2; ++i) EXPECT_EQ(ElementOf<CQVRImage>(rep, 1, i)->PictureFilePath().Utf8(), paths[i - 1]);
  const std::string saved = Get("in/Fremd.kdf");
  EXPECT_NE(saved.find("filepath=id_rsa\r\n"), std::string::npos);
  EXPECT_NE(saved.find("filepath=id_ed25519\r\n"), std::string::npos);
  EXPECT_EQ(saved.find("BEGIN"), std::string::npos);
}

// ---- log and small functions -------------------------------------------------------------

TEST_F(ReportLoader, TheLoadWritesItsProgressToTheLog) {
  std::vector<std::string> lines;
  fw::SetLogSink([&](const fw::String& line) { lines.push_back(line.Utf8()); });
  auto r = Load("Rechnung.kdf", kFull);
  fw::SetLogSink(nullptr);
  ASSERT_TRUE(r);
  const std::vector<std::string> want = {
      "Begin - Load Report Data to CSettingsIni",
      "Finished - Load Report Data to CSettingsIni in ",
      "Begin - Create Report: Rechnung",
      "Add Page 1 to Report",
      "Added 15 Elements to Page",
      "Add Page 2 to Report",
      "Added 2 Elements to Page",
      "Finished - Create Report in ",
  };
  ASSERT_EQ(lines.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) EXPECT_NE(lines[i].find(want[i]), std::string::npos) << lines[i];
  EXPECT_NE(lines.back().find(" Seconds"), std::string::npos);
}

TEST_F(ReportLoader, StringsEqualComparesExactlyInModeZero) {
  struct Case {
    const char* a;
    const char* b;
    int mode;
    bool equal;
  } cases[] = {{"Text", "text", 0, false}, {"Text", "text", 1, true}, {"", "", 0, true},
               {"Größe", "Größe", 0, true}, {"Größe", "GRÖSSE", 0, false}, {"a", "", 0, false}};
  for (const Case& c : cases) EXPECT_EQ(StringsEqual(c.a, c.b, c.mode), c.equal) << c.a << " " << c.b << c.mode;
  EXPECT_EQ(DesignerAppName().Utf8(), "QVReportDesigner");
  EXPECT_EQ(DesignerVersion().Utf8(), "2010.2.5");
}

}  // namespace
