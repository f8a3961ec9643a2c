// Every layout the report engine reads opens in the designer with the same
// content: the shipped layouts and the layouts of the engine's own tests,
// built by the engine's layout report and loaded by the designer, compared
// field by field as far as the engine reads them (header, paper, margins,
// the pages it builds and every property of their elements).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/TextConversions.h"
#include "designer/ReportLoader.h"
#include "fw/Text.h"
#include "fw/testing.h"
#include "reports/CQVRReport_Form.h"
#include "reports/modPrintingGlobals.h"
#include "support/TempFolderTest.h"

namespace fs = std::filesystem;

namespace {

// The layouts of the engine's tests (reports_formreport_test,
// reports_pdf_elements_test, reports_printing_test, printing_reports_test).
const char* const kEngineLayouts[][2] = {
    {"Rechnung.kdf",
     "[REPORT]\r\nname=Rechnung\r\ntitle=Rechnung f\xFCr [kunde]\r\npagecount=3\r\nversion=\r\n"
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
     "[pg3.1]\r\nelement=Oval\r\nwidth_mm=5\r\n"},
    {"Invoice.kdf",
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
     "[pg1.8]\r\nelement=Checkbox\r\nleft_mm=20\r\ntop_mm=80\r\nwidth_mm=5\r\nheight_mm=5\r\nvalue=1\r\n"},
    {"TwoPages.kdf",
     "[report]\r\npagecount=2\r\n\r\n[pg1]\r\npageformat=4\r\n\r\n[pg1.elements]\r\ncount=1\r\n\r\n"
     "[pg1.1]\r\nelement=Text\r\ntext=\"Kunde [kunde]\"\r\n\r\n[pg2]\r\npageformat=4\r\n\r\n[pg2.elements]\r\n"
     "count=1\r\n\r\n[pg2.1]\r\nelement=Text\r\ntop_mm=50\r\ntext=\"Seite 2\"\r\n"},
    {"Kopf.kdf",
     "[report]\nname=T\ntitle=T\npagecount=1\ndatasource=none\n\n[pg1]\npageorientation=2\npageformat=4\n"
     "leftborder_mm=10\n\n[pg1.elements]\ncount=2\n\n[pg1.1]\nelement=Text\nname=Header_A\ntop_mm=1\nheight_mm=5\n"
     "text=\"Kopf [report.nummer]\"\n\n[pg1.2]\nelement=Image\nname=Bild\nfilepath=bild.png\nscalefactor=40\n"},
};

// How the engine judges a condition when no data answers it.
bool Truth(const fw::String& condition) {
  // The callback hands its argument back unchanged, so no placeholder gets a value from data.
  // Trimming and lowering the case come first because Exact compares the result literally; a
  // result other than 1, true or ja, an empty one included, counts as false.
  const fw::String v = fw::Trim(fw::Lowercase(EvaluateLayoutCondition(condition, [](const fw::String& t) { return t; })));
  return v.Exact("1") || v.Exact("true") || v.Exact("ja");
}

// e is the engine's font and d the designer's. Texts compare the size as well; rectangles pass
// false for withSize, so a different size there does not fail.
void SameFont(const CQVRFont& e, const CQVRFont& d, bool withSize) {
  EXPECT_EQ(d.FontName, e.FontName);
  EXPECT_EQ(d.FontColor, e.FontColor);
  EXPECT_EQ(d.Bold, e.Bold);
  EXPECT_EQ(d.Italic, e.Italic);
  EXPECT_EQ(d.Underline, e.Underline);
  if (withSize) EXPECT_EQ(d.FontSize, e.FontSize);
}

// Compares one pair: the engine's element first, the designer's second. The common fields come
// first, then the engine's type picks the branch, and each branch asserts that the designer's
// element is of the same kind before reading it.
void SameElement(const fw::Ref<fw::Object>& eo, const fw::Ref<fw::Object>& dobj) {
  auto e = eo.As<CQVRPrintElement>();
  auto d = dobj.As<CQVRPrintElement>();
  // Both casts must succeed before the name is read for the trace; a failure ends this pair only,
  // and Compare goes on with the next element.
  ASSERT_TRUE(e && d);
  SCOPED_TRACE(e->Name.Utf8());
  // The engine names an element without a stored name after its section.
  if (!fw::Left(e->Name, 2).Exact("pg")) EXPECT_EQ(d->Name, e->Name);
  EXPECT_DOUBLE_EQ(d->Left_Pixel, e->Left_Pixel);
  EXPECT_DOUBLE_EQ(d->Top_Pixel, e->Top_Pixel);
  // The designer keeps the condition as text while the engine answers with its verdict, so the
  // text is judged by Truth before the two are compared.
  EXPECT_EQ(Truth(d->VisibleByPreviewAsString), e->VisibleByPreview());
  EXPECT_EQ(Truth(d->VisibleByPrintingAsString), e->VisibleByPrinting());
  if (auto et = eo.As<CQVRText>()) {
    auto dt = dobj.As<CQVRText>();
    ASSERT_TRUE(dt);
    EXPECT_DOUBLE_EQ(dt->Width_Pixel, et->Width_Pixel);
    EXPECT_DOUBLE_EQ(dt->Height_Pixel(), et->Height_Pixel());
    // Comparing the UTF-8 forms lets a difference in case or in line breaks fail the test.
    EXPECT_EQ(dt->Text.Utf8(), et->Text.Utf8());
    EXPECT_EQ(dt->Align, et->Align);
    EXPECT_EQ(dt->VerticalAlign, et->VerticalAlign);
    EXPECT_EQ(dt->WrapLines, et->WrapLines);
    EXPECT_EQ(dt->LineSpace, et->LineSpace);
    EXPECT_EQ(dt->RotateAngel(), et->RotateAngel());
    SameFont(*et->Font, *dt->Font, true);
  } else if (auto ec = eo.As<CQVRCheckbox>()) {
    // The checkbox is asked for before the rectangle: one that also passes as a rectangle would
    // otherwise land in that branch, and its check colour, check line and value would go
    // uncompared.
    auto dc = dobj.As<CQVRCheckbox>();
    ASSERT_TRUE(dc);
    EXPECT_DOUBLE_EQ(dc->Width_Pixel, ec->Width_Pixel);
    EXPECT_DOUBLE_EQ(dc->Height_Pixel, ec->Height_Pixel);
    EXPECT_EQ(dc->BorderColor, ec->BorderColor);
    EXPECT_EQ(dc->BorderThickness_Pixel, ec->BorderThickness_Pixel);
    EXPECT_EQ(dc->CheckColor, ec->CheckColor);
    EXPECT_EQ(dc->CheckLineThickness_Pixel, ec->CheckLineThickness_Pixel);
    // As with visibility, the designer holds the expression, such as [n]>10, and the engine the
    // result.
    EXPECT_EQ(Truth(dc->ValueAsString), ec->Value());
  } else if (auto er = eo.As<CQVRRectangle>()) {
    auto dr = dobj.As<CQVRRectangle>();
    ASSERT_TRUE(dr);
    EXPECT_DOUBLE_EQ(dr->Width_Pixel, er->Width_Pixel);
    EXPECT_DOUBLE_EQ(dr->Height_Pixel, er->Height_Pixel);
    EXPECT_DOUBLE_EQ(dr->RoundCornerRadius_Pixel, er->RoundCornerRadius_Pixel);
    EXPECT_EQ(dr->BorderColor, er->BorderColor);
    EXPECT_EQ(dr->BorderThickness_Pixel, er->BorderThickness_Pixel);
    EXPECT_EQ(dr->FillColor, er->FillColor);
    EXPECT_EQ(dr->FillRectangle, er->FillRectangle);
    EXPECT_EQ(dr->Text, er->Text);
    if (!er->Text.IsEmpty()) {  // the engine reads align and font with a text only
      EXPECT_EQ(dr->TextAlign, er->TextAlign);
      SameFont(*er->Font, *dr->Font, false);
    }
  } else if (auto el = eo.As<CQVRLine>()) {
    auto dl = dobj.As<CQVRLine>();
    ASSERT_TRUE(dl);
    // Length and end point are both compared, whatever the line mode, so a value the mode does not
    // use must still be read alike.
    EXPECT_DOUBLE_EQ(dl->Length_Pixel, el->Length_Pixel);
    EXPECT_DOUBLE_EQ(dl->LeftEnd_Pixel, el->LeftEnd_Pixel);
    EXPECT_DOUBLE_EQ(dl->TopEnd_Pixel, el->TopEnd_Pixel);
    EXPECT_EQ(dl->LineColor, el->LineColor);
    EXPECT_EQ(dl->Thickness_Pixel, el->Thickness_Pixel);
    EXPECT_EQ(dl->Straight, el->Straight);
    EXPECT_EQ(dl->LineStyle, el->LineStyle);
    EXPECT_DOUBLE_EQ(dl->DotSpace_Pixel, el->DotSpace_Pixel);
  } else if (auto eov = eo.As<CQVROval>()) {
    auto dov = dobj.As<CQVROval>();
    ASSERT_TRUE(dov);
    EXPECT_DOUBLE_EQ(dov->Width_Pixel, eov->Width_Pixel);
    EXPECT_DOUBLE_EQ(dov->Height_Pixel, eov->Height_Pixel);
    EXPECT_EQ(dov->BorderColor, eov->BorderColor);
    EXPECT_EQ(dov->BorderThickness_Pixel, eov->BorderThickness_Pixel);
    EXPECT_EQ(dov->FillColor, eov->FillColor);
    EXPECT_EQ(dov->FillOval, eov->FillOval);
  } else if (auto ei = eo.As<CQVRImage>()) {
    auto di = dobj.As<CQVRImage>();
    ASSERT_TRUE(di);
    // The scale is compared for each image. The path is left out when the engine has none and the
    // designer's does not begin with a bracket.
    EXPECT_EQ(di->ScaleFactor, ei->ScaleFactor);
    // A picture file the engine finds (a name in the picture folder) is the
    // designer's too; a data field ("[Logo]") names the picture only while
    // the report is built, and the designer keeps it as it stands.
    if (fw::Left(di->PictureFilePath(), 1) == "[")
      EXPECT_TRUE(fw::EndsWith(ei->PictureFilePath(), "/" + di->PictureFilePath())) << ei->PictureFilePath().Utf8();
    else if (!ei->PictureFilePath().IsEmpty())
      EXPECT_EQ(di->PictureFilePath().Utf8(), ei->PictureFilePath().Utf8());
  } else {
    // Keeps an element kind without a branch above from passing with its common fields alone; a
    // new kind needs its own branch here.
    ADD_FAILURE() << "an element of no kind the layouts hold";
  }
}

// Gives each test its own temporary folder and the comparison that both tests share; they differ
// only in where the layout files come from.
class EngineParity : public support::TempFolderTest {
 protected:
  void SetUp() override {
    // The base goes first, as it prepares the folder in which the tests create their files.
    support::TempFolderTest::SetUp();
    fw::testing::Enable();
  }

  // The engine's report and the designer's of one layout file.
  void Compare(const fw::Ref<fw::FolderItem>& file) {
    // The engine gets a null second argument, and Truth likewise supplies no values, so both sides
    // judge conditions without data. The order matters: loading is checked before Execute, and the
    // build result before any page is read.
    CQVRReport_FormKDF engine(file, nullptr);
    ASSERT_TRUE(engine.Loaded());
    engine.Execute();
    // An ASSERT here leaves Compare only, so the tests go on with their next layout; the message
    // carries the engine's own reason.
    ASSERT_FALSE(engine.BuildFailed()) << engine.BuildFailure().Utf8();
    // Loaded from the same file after the engine has run, so both readers see the same layout and
    // the same picture folder.
    fw::Ref<CQVRReport> designer = LoadReportForDesigner(file, true);
    ASSERT_TRUE(designer);
    const CQVRReport& d = *designer;
    EXPECT_EQ(d.Name, engine.Name);
    EXPECT_EQ(d.Title, engine.Title);
    EXPECT_EQ(d.Topic, engine.Topic);
    EXPECT_EQ(d.Description, engine.Description);
    EXPECT_EQ(d.Hint, engine.Hint);
    EXPECT_EQ(d.Author, engine.Author);
    EXPECT_EQ(d.Copyright, engine.Copyright);
    EXPECT_EQ(d.Edition, engine.Edition);
    EXPECT_EQ(d.Datasource, engine.Datasource);
    EXPECT_EQ(d.Dataselection, engine.Dataselection);
    EXPECT_EQ(d.PWD, engine.PWD);
    // All four dates must exist, as the next lines dereference them.
    ASSERT_TRUE(d.Expirydate && engine.Expirydate && d.Mod_Timestamp && engine.Mod_Timestamp);
    // The two readers run one after the other, so a time that either takes from the clock can
    // differ slightly; two seconds leave room for that.
    EXPECT_NEAR(d.Expirydate->TotalSeconds(), engine.Expirydate->TotalSeconds(), 2);
    EXPECT_NEAR(d.Mod_Timestamp->TotalSeconds(), engine.Mod_Timestamp->TotalSeconds(), 2);
    // A layout without a version of its own takes each reader's.
    if (!(engine.Designer_Version == "2010.1")) EXPECT_EQ(d.Designer_Version, engine.Designer_Version);
    EXPECT_EQ(d.Designer_App, engine.Designer_App);
    EXPECT_EQ(d.Appversion, engine.Appversion);
    EXPECT_EQ(d.BrightNess(), engine.BrightNess());
    EXPECT_EQ(d.PictureInFolder, engine.PictureInFolder);
    EXPECT_EQ(d.PictureFolder_Extension, engine.PictureFolder_Extension);
    EXPECT_EQ(d.Get_PaperFormat(), engine.Get_PaperFormat());
    EXPECT_EQ(d.Get_PageOrientation(), engine.Get_PageOrientation());
    // Paper sizes must match exactly, whereas the margins below are doubles and may differ by
    // rounding in the last places.
    EXPECT_EQ(d.PageWidth_Pixel(), engine.PageWidth_Pixel());
    EXPECT_EQ(d.PageHeight_Pixel(), engine.PageHeight_Pixel());
    EXPECT_DOUBLE_EQ(d.BorderLeft_Pixel(), engine.BorderLeft_Pixel());
    EXPECT_DOUBLE_EQ(d.BorderRight_Pixel(), engine.BorderRight_Pixel());
    EXPECT_DOUBLE_EQ(d.BorderTop_Pixel(), engine.BorderTop_Pixel());
    EXPECT_DOUBLE_EQ(d.BorderBottom_Pixel(), engine.BorderBottom_Pixel());
    // The engine builds the pages whose condition holds.
    std::vector<fw::Ref<CQVRPage>> shown;
    // The designer also holds pages whose condition fails, so these are dropped in page order. If
    // the second of three pages fails, the designer's page 3 is compared with the engine's page 2.
    for (int n = 1; n <= d.Page_Count(); ++n)
      if (Truth(d.Page_Get(n)->VisibleAsString)) shown.push_back(d.Page_Get(n));
    // Has to stop on a mismatch, because the loop below indexes shown by the engine's page number.
    ASSERT_EQ(static_cast<int>(shown.size()), engine.Page_Count());
    for (int n = 1; n <= engine.Page_Count(); ++n) {
      SCOPED_TRACE("page " + std::to_string(n));
      const fw::Ref<CQVRPage> ep = engine.Page_Get(n);
      // Pages count from 1 and the vector from 0, hence n - 1.
      const fw::Ref<CQVRPage>& dp = shown[static_cast<std::size_t>(n - 1)];
      // Elements are paired by position, so one lost or added on either side would shift all later
      // pairs; the count is therefore asserted first.
      ASSERT_EQ(dp->Element_Count(), ep->Element_Count());
      for (int j = 1; j <= ep->Element_Count(); ++j) SameElement(ep->Element(j), dp->Element(j));
    }
  }
};

TEST_F(EngineParity, TheShippedLayoutsOpenWithTheContentTheEnginePrints) {
  // ZOV_SOURCE_DIR comes from the build, so the layouts are read from the source tree and not from
  // the temporary folder.
  const fs::path shipped = fs::path(ZOV_SOURCE_DIR) / "share" / "reports";
  int layouts = 0;
  for (const auto& entry : fs::directory_iterator(shipped)) {
    if (entry.path().extension() != ".kdf") continue;
    // Directory order is not fixed, so the file name in the trace is what identifies a failing
    // layout.
    SCOPED_TRACE(entry.path().filename().string());
    ++layouts;
    Compare(fw::GetFolderItem(fw::String(entry.path().string())));
  }
  // Without a lower bound an empty folder, or one whose files have another extension, would pass
  // with nothing compared.
  EXPECT_GE(layouts, 7);
}

TEST_F(EngineParity, TheEnginesTestLayoutsOpenWithTheContentTheEnginePrints) {
  // Pictures where a save puts them, so both readers find them.
  fs::create_directory(root / "Invoice Bilder");
  // The folder carries the layout's name without its extension, Invoice.kdf giving Invoice Bilder,
  // and the file matches the layout's filepath entry. The content is a placeholder: only paths and
  // scale are compared, not the picture.
  Put("Invoice Bilder/logo", "x");
  fs::create_directory(root / "Kopf Bilder");
  Put("Kopf Bilder/bild.png", "x");
  // Each entry is a pair of file name and file content. The picture folders already exist at this
  // point, because Compare lets both readers look for the pictures at once.
  for (const auto& layout : kEngineLayouts) {
    SCOPED_TRACE(layout[0]);
    // Written next to the picture folders under the same root, which is how layout and pictures
    // belong together.
    Put(layout[0], layout[1]);
    Compare(At(layout[0]));
  }
}

}  // namespace
