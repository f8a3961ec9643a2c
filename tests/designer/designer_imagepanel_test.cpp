// The image's property panel: its twenty-seven controls as laid out, each
// picture fixture (PNG, JPEG, TIFF, BMP of known size and resolution, and a
// PNG stating none) shown with its size, resolution and scale in the three
// units, a typed width or height scaling it, the fields in both number
// locales written only when they differ at the shown precision, the typed
// path (read as a picture only from a regular file within the read limit),
// the picture chosen in the open dialog, the name, the conditions and the
// Tab chain; and the edits surviving a save and an opening and building in
// the report engine. The pictures are made with ImageMagick at test time.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/FileTypes.h"
#include "common/common_locale_util.h"
#include "controls/CQGGrid_PictButton.h"
#include "controls/labLabel.h"
#include "controls/labSubtitle.h"
#include "designer/CQVRElements_Builder.h"
#include "designer/ReportLoader.h"
#include "designer/cntBool_Value.h"
#include "designer/cntBuilder.h"
#include "designer/cntBuilder_Properties.h"
#include "designer/edtField_RD.h"
#include "fw/FolderItem.h"
#include "fw/Picture.h"
#include "fw/Text.h"
#include "fw/testing.h"
#include "fw/testing_dialogs.h"
#include "PanelFixture.h"
#include "reports/CQVRReport_Form.h"
#include "reports/ReportObjects.h"

using fw::String;
namespace Expect = fw::testing::Expect;
namespace Recorded = fw::testing::Recorded;
namespace Sim = fw::testing::Sim;
namespace fs = std::filesystem;

namespace {

const String kTab = fw::Chr(9);

struct Fixture {
  const char* file;
  const char* format;  // ImageMagick's coder
  int width, height;   // pixels
  int dpi;             // 0: the file states no resolution
};
const Fixture kPng = {"bild.png", "PNG", 600, 300, 300};
const Fixture kJpeg = {"foto.jpg", "JPEG", 360, 180, 120};
const Fixture kTiff = {"scan.tif", "TIFF", 250, 100, 50};
const Fixture kBmp = {"icon.bmp", "BMP3", 144, 72, 96};
const Fixture kNone = {"ohne.png", "PNG", 100, 50, 0};
// Differs from bild.png only in the letter case of its name.
const Fixture kUpper = {"BILD.png", "PNG", 300, 300, 150};

std::string Shell(const std::string& command) {
  std::string out;
  if (FILE* p = ::popen(command.c_str(), "r")) {
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, p)) out += buffer;
    if (::pclose(p) != 0) out = "failed: " + out;
  }
  return out;
}

// The fixtures, made once per run in a folder of their own.
const std::string& FixtureFolder() {
  static const std::string folder = [] {
    const fs::path dir = fs::temp_directory_path() / ("imagepanel_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    for (const Fixture& f : {kPng, kJpeg, kTiff, kBmp, kNone, kUpper}) {
      const std::string density =
          f.dpi ? " -units PixelsPerInch -density " + std::to_string(f.dpi) : std::string();
      const std::string file = (dir / f.file).string();
      Shell("convert -size " + std::to_string(f.width) + "x" + std::to_string(f.height) +
          " gradient:'#3366cc-#ffcc00'" + density + " " + f.format + ":'" + file + "' 2>&1");
    }
    return dir.string();
  }();
  return folder;
}

std::string FixturePath(const Fixture& f) { return FixtureFolder() + "/" + f.file; }

// The fixtures' folder goes when the run ends.
class RemoveFixtures : public ::testing::Environment {
 public:
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(fs::temp_directory_path() / ("imagepanel_" + std::to_string(::getpid())), ec);
  }
};
[[maybe_unused]] ::testing::Environment* const kRemoveFixtures =
    ::testing::AddGlobalTestEnvironment(new RemoveFixtures);

// The designer's image with its resampled picture in reach.
class ProbedImage : public CQVRImage_Builder {
 public:
  using CQVRImage::scalePicture;
};

class ImagePanel : public designer_test::PanelFixture {
 protected:
  ImagePanel() : PanelFixture("imagepanel") {}
  void SetUp() override {
    PanelFixture::SetUp();
    // The layout beside its pictures: saving copies none.
    path = FixtureFolder() + "/layout_" + ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".kdf";
    image = fw::New<CQVRImage_Builder>();
    image->Name = "Logo";
    image->Left_Pixel = 10, image->Top_Pixel = 36;
    image->SetPictureFilePath(String(FixturePath(kPng)));
    other = fw::New<CQVRImage_Builder>();
    other->Name = "Bild2";
    other->Top_Pixel = 400;
  }
  void TearDown() override {
    PanelFixture::TearDown();
    fw::Picture::SetReadLimit(0);
    common_test::ResetLocale();
  }
  cntBuilder_Property_Image& Panel() const {
    auto* p = dynamic_cast<cntBuilder_Property_Image*>(S().getEmbededControl("cntBuilder_Property_Image"));
    EXPECT_NE(p, nullptr);
    return *p;
  }
  cntBuilder_Property_Image& Show(std::int32_t unit = 1) {
    return ShowPanel<cntBuilder_Property_Image>(image, "cntBuilder_Property_Image", unit);
  }
  // Shows the picture at `file` in the panel (drawn, so read).
  cntBuilder_Property_Image& ShowPicture(const std::string& file, std::int32_t unit) {
    image->SetPictureFilePath(String(file));
    image->ScaleFactor = 100;
    image->Refresh(true);
    return Show(unit);
  }

  fw::Ref<CQVRImage_Builder> image, other;
};

TEST(ImagePanelFixtures, ImageMagickMadeThemWithTheirSizeAndResolution) {
  for (const Fixture& f : {kPng, kJpeg, kTiff, kBmp, kNone, kUpper}) {
    SCOPED_TRACE(f.file);
    // A stated resolution in dots per inch, whatever unit the file keeps it in.
    const std::string out = Shell(std::string("identify ") + (f.dpi ? "-units PixelsPerInch " : "") +
                                  "-format '%m %w %h %x %U' '" + FixturePath(f) + "' 2>&1");
    char coder[16] = {}, units[32] = {};
    int w = 0, h = 0;
    double x = 0;
    ASSERT_EQ(std::sscanf(out.c_str(), "%15s %d %d %lf %31s", coder, &w, &h, &x, units), 5) << out;
    EXPECT_EQ(std::string(coder), f.format);
    EXPECT_EQ(w, f.width);
    EXPECT_EQ(h, f.height);
    if (f.dpi) EXPECT_EQ(std::lround(x), f.dpi);
    // ImageMagick reports a file without a resolution as 72 "Undefined".
    if (!f.dpi) EXPECT_EQ(std::string(units), "Undefined");
  }
}

TEST_F(ImagePanel, TwentySevenControlsLaidOutAndThePlaceholdersUntilAnImageIsShown) {
  NewLayout({image, other});
  // Made in advance when the surface opened, never shown an image yet.
  cntBuilder_Property_Image& p = Panel();
  EXPECT_EQ(p.Height(), 381);
  int count = 0;
  for (int i = 0; i < p.ControlCount(); ++i)
    if (p.Control(i).Parent() == &p) ++count;
  EXPECT_EQ(count, 27);
  for (labLabel* l : {&p.lblOriginalWidth(), &p.lblOriginalHeight(), &p.lblResolution()})
    EXPECT_EQ(T(l->Text()), "Untitled");
  EXPECT_EQ(T(p.edtName().Text()), "");
  EXPECT_EQ(T(p.edtPict_Path().Text()), "");
  EXPECT_EQ(T(p.edtScaling().Text()), "0");

  const int grow = p.Width() - 300;
  struct Place {
    fw::RectControl* c;
    int left, top, width, tab;
  };
  for (const Place& w : std::vector<Place>{{&p.edtPict_Path(), 3, 175, 273 + grow, 12},
                                           {&p.btnPict_Open(), 280 + grow, 175, 20, 13},
                                           {&p.lblBez(5), 0, 200, 95, 14},
                                           {&p.lblResolution(), 107, 250, 193 + grow, 19},
                                           {&p.edtScaling(), 107, 275, 193 + grow, 21},
                                           {&p.lblGroup(2), 0, 300, 300 + grow, 22},
                                           {&p.lblBez(9), 0, 325, 95, 23},
                                           {&p.btnVisible_Print(), 107, 325, 193 + grow, 24},
                                           {&p.lblBez(10), 0, 350, 95, 25},
                                           {&p.btnVisible_Preview(), 107, 350, 193 + grow, 26}}) {
    SCOPED_TRACE(T(w.c->Name()) + " " + std::to_string(w.c->Index()));
    EXPECT_EQ(w.c->Left(), w.left);
    EXPECT_EQ(w.c->Top(), w.top);
    EXPECT_EQ(w.c->Width(), w.width);
    EXPECT_EQ(w.c->TabIndex(), w.tab);
  }
  EXPECT_EQ(T(p.lblBez(5).Text()), " Breite (Orig.):");
  EXPECT_EQ(T(p.lblBez(7).Text()), " Auflösung:");
  EXPECT_EQ(T(p.lblBez(9).Text()), " Ausdruck:");
  EXPECT_EQ(T(p.lblBez(10).Text()), " Vorschau:");
  EXPECT_EQ(T(p.lblGroup(1).Text()), " Bild");
  EXPECT_EQ(p.FirstControl(), &p.edtName());
  ASSERT_TRUE(p.btnPict_Open().normalPict);
  EXPECT_EQ(p.btnPict_Open().normalPict->Width(), 20);
  EXPECT_EQ(T(p.btnPict_Open().HelpTag()), "Bild suchen");

  // The first image shown fills it; a second one reloads the same panel.
  Show();
  EXPECT_EQ(T(p.edtName().Text()), "Logo");
  EXPECT_EQ(&ShowPanel<cntBuilder_Property_Image>(other, "cntBuilder_Property_Image", 1), &p);
  EXPECT_EQ(T(p.edtName().Text()), "Bild2");
  EXPECT_EQ(T(p.lblResolution().Text()), "---");
}

TEST_F(ImagePanel, EachPictureShowsItsSizeAndResolutionAndATypedSideScalesItKeepingItsProportions) {
  NewLayout({image, other});
  struct Case {
    Fixture f;
    const char *width_mm, *height_mm, *original_mm_w, *original_mm_h, *dpi;
    std::int32_t unit;           // where a side is typed
    bool width;                  // which side
    const char *typed, *scale, *other_side;
  };
  const Case cases[] = {
      {kPng, "50.8", "25.4", "211.67", "105.83", "300 DPI", 1, true, "25.4", "50", "12.7"},
      {kJpeg, "76.2", "38.1", "127", "63.5", "120 DPI", 3, false, "0.75", "50", "1.5"},
      {kTiff, "127", "50.8", "88.19", "35.28", "50 DPI", 2, true, "720", "200", "288"},
      {kBmp, "38.1", "19.05", "50.8", "25.4", "96 DPI", 1, false, "38.1", "200", "76.2"},
      {kNone, "35.28", "17.64", "35.28", "17.64", "72 DPI", 2, false, "25", "50", "50"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.f.file);
    cntBuilder_Property_Image& p = ShowPicture(FixturePath(c.f), 1);
    EXPECT_EQ(T(p.edtWidth().Text()), c.width_mm);
    EXPECT_EQ(T(p.edtHeight().Text()), c.height_mm);
    EXPECT_EQ(T(p.lblOriginalWidth().Text()), c.original_mm_w);
    EXPECT_EQ(T(p.lblOriginalHeight().Text()), c.original_mm_h);
    EXPECT_EQ(T(p.lblResolution().Text()), c.dpi);
    EXPECT_EQ(T(p.edtScaling().Text()), "100");
    EXPECT_TRUE(p.edtScaling().Enabled());
    // The picture's pixels are taken as points in the other units.
    Show(2);
    EXPECT_EQ(T(p.lblOriginalWidth().Text()), std::to_string(c.f.width));
    EXPECT_EQ(T(p.lblOriginalHeight().Text()), std::to_string(c.f.height));

    Show(c.unit);
    Enter(c.width ? p.edtWidth() : p.edtHeight(), c.typed);
    EXPECT_EQ(T(p.edtScaling().Text()), c.scale);
    EXPECT_EQ(T((c.width ? p.edtHeight() : p.edtWidth()).Text()), c.other_side);
    EXPECT_NEAR(image->ScaleFactor, std::stod(c.scale), 1e-9);
    EXPECT_TRUE(S().Report_IsModified());
    // Return leaves the focus in the field, its whole text selected.
    edtNumber_RD& typed = c.width ? p.edtWidth() : p.edtHeight();
    EXPECT_TRUE(typed.HasFocus());
    EXPECT_EQ(T(typed.SelText()), T(typed.Text()));
  }
}

TEST_F(ImagePanel, FieldsInEachUnitAndNumberLocaleAreWrittenOnlyWhenTheShownValueDiffers) {
  NewLayout({image, other});
  enum Field { kTop, kLeft, kWidth, kScale };
  struct Case {
    const char* locale;
    std::int32_t unit;
    const char* shown_width;
    Field field;
    const char* typed;
    bool changes;
    double top, left, scale;  // after the entry
  };
  const Case cases[] = {
      {"C", 1, "50.8", kTop, "25.4", true, 72, 10, 100},
      {"C", 1, "50.8", kTop, "12.704", false, 36, 10, 100},  // 12.7 at two decimals
      {"C", 2, "144", kLeft, "36.5", true, 36, 36.5, 100},
      {"C", 2, "144", kWidth, "144", false, 36, 10, 100},
      {"C", 3, "2", kWidth, "1", true, 36, 10, 50},
      {"C", 3, "2", kLeft, "", true, 36, 0, 100},  // empty reads as 0
      {"C", 5, "50.8", kTop, "25.4", true, 72, 10, 100},  // any other unit: millimetres
      {"de_DE.UTF-8", 1, "50,8", kLeft, "12,7", true, 36, 36, 100},
      {"de_DE.UTF-8", 2, "144", kScale, "150", true, 36, 10, 150},
      {"de_DE.UTF-8", 2, "144", kTop, "36,001", false, 36, 10, 100},
      {"de_DE.UTF-8", 3, "2", kTop, "1,5", true, 108, 10, 100},
      {"de_DE.UTF-8", 3, "2", kScale, "12,5", true, 36, 10, 12.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.locale) + " unit " + std::to_string(c.unit) + " typed " + c.typed);
    common_test::UseLocale(c.locale);
    image->Top_Pixel = 36, image->Left_Pixel = 10;
    cntBuilder_Property_Image& p = ShowPicture(FixturePath(kPng), c.unit);
    EXPECT_EQ(T(p.edtWidth().Text()), c.shown_width);
    edtNumber_RD* const fields[] = {&p.edtTop(), &p.edtLeft(), &p.edtWidth(), &p.edtScaling()};
    edtNumber_RD& field = *fields[c.field];
    if (*c.typed) {
      Enter(field, c.typed);
    } else {
      field.SetFocus();
      field.SetText("");
      Sim::Key(field, "\r");
    }
    EXPECT_EQ(S().Report_IsModified(), c.changes);
    EXPECT_NEAR(image->Top_Pixel, c.top, 1e-6);
    EXPECT_NEAR(image->Left_Pixel, c.left, 1e-6);
    EXPECT_NEAR(image->ScaleFactor, c.scale, 1e-9);
  }
  // A scale typed in the scale field: width and height follow.
  common_test::UseLocale("C");
  cntBuilder_Property_Image& p = ShowPicture(FixturePath(kPng), 2);
  Enter(p.edtScaling(), "150");
  EXPECT_EQ(T(p.edtWidth().Text()), "216");
  EXPECT_EQ(T(p.edtHeight().Text()), "108");
}

TEST_F(ImagePanel, ATypedPathIsStoredAndReadOnlyFromARegularFileWithinTheReadLimit) {
  NewLayout({image, other});
  const std::string fifo = FixtureFolder() + "/pipe.png";
  fs::remove(fifo);
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string folder = FixtureFolder() + "/ordner.png";
  fs::create_directories(folder);
  struct Case {
    std::string typed;
    std::int64_t limit;  // 0: the default
  };
  const Case none[] = {
      {FixtureFolder() + "/fehlt.png", 0},
      {folder, 0},
      {fifo, 0},
      {"/dev/zero", 0},
      {FixturePath(kPng), 1000},  // the file is larger than that
  };
  for (const Case& c : none) {
    SCOPED_TRACE(c.typed);
    fw::Picture::SetReadLimit(c.limit);
    cntBuilder_Property_Image& p = ShowPicture(FixturePath(kJpeg), 1);
    Enter(p.edtPict_Path(), c.typed.c_str());
    EXPECT_EQ(T(image->PictureFilePath()), c.typed);
    EXPECT_TRUE(S().Report_IsModified());
    EXPECT_EQ(image->Picture, CQVRImage::Placeholder());
    for (labLabel* l : {&p.lblOriginalWidth(), &p.lblOriginalHeight(), &p.lblResolution()})
      EXPECT_EQ(T(l->Text()), "---");
    EXPECT_FALSE(p.edtScaling().Enabled());
    EXPECT_EQ(T(p.edtPict_Path().Text()), c.typed);
    EXPECT_TRUE(p.edtPict_Path().HasFocus());
    // Tab passes the disabled scale for the print condition.
    Sim::Key(p.edtPict_Path(), kTab);
    EXPECT_TRUE(p.btnVisible_Print().edtValue().HasFocus());
  }
  fw::Picture::SetReadLimit(0);

  // Without a picture a typed width sizes only the box.
  cntBuilder_Property_Image& p = ShowPicture(FixtureFolder() + "/fehlt.png", 1);
  const double height = image->Height_Pixel_Scaled();
  Enter(p.edtWidth(), "50");
  EXPECT_NEAR(image->Width_MM_Scaled(), 50, 1e-9);
  EXPECT_EQ(image->Height_Pixel_Scaled(), height);
  EXPECT_EQ(image->ScaleFactor, 100);

  // A path naming another file only by letter case is another picture.
  ShowPicture(FixturePath(kPng), 2);
  Enter(p.edtPict_Path(), FixturePath(kUpper).c_str());
  EXPECT_EQ(T(image->PictureFilePath()), FixturePath(kUpper));
  EXPECT_EQ(T(p.lblResolution().Text()), "150 DPI");
  EXPECT_EQ(T(p.lblOriginalWidth().Text()), "300");
  EXPECT_TRUE(S().Report_IsModified());
  // A real picture: Tab goes on to the scale, the scale to the print condition.
  Sim::Key(p.edtPict_Path(), kTab);
  EXPECT_TRUE(p.edtScaling().HasFocus());
  Sim::Key(p.edtScaling(), kTab);
  EXPECT_TRUE(p.btnVisible_Print().edtValue().HasFocus());
  fs::remove(fifo);
}

TEST_F(ImagePanel, AFileThatCannotBeReadAsAPictureLeavesTheScaleAsItIs) {
  NewLayout({image, other});
  const std::string damaged = FixtureFolder() + "/kaputt.png";
  // Damaged after its first bytes: it begins as a picture, none is read.
  std::ofstream(damaged) << "\x89PNG\r\n\x1a\nno picture at all";
  for (const bool width : {true, false}) {
    SCOPED_TRACE(width ? "width" : "height");
    cntBuilder_Property_Image& p = ShowPicture(FixturePath(kPng), 1);
    Enter(p.edtPict_Path(), damaged.c_str());
    EXPECT_EQ(T(p.lblResolution().Text()), "---");
    // A regular file within the limit that begins as a picture: the scale
    // may be typed.
    ASSERT_TRUE(p.edtScaling().Enabled());
    Enter(width ? p.edtWidth() : p.edtHeight(), "50");
    EXPECT_EQ(image->ScaleFactor, 100);
    EXPECT_EQ(T(p.edtScaling().Text()), "100");
  }
  ASSERT_EQ(S().Report_Save(false), 1);
  fw::Ref<CQVRReport> again = LoadReportForDesigner(fw::GetFolderItem(String(path)), true);
  ASSERT_TRUE(again);
  auto i = again->Element_Find("Logo").As<CQVRImage>();
  ASSERT_TRUE(i);
  EXPECT_EQ(i->ScaleFactor, 100);
}

TEST_F(ImagePanel, AnyScaleTypedDrawsThePictureOnlyWithinTheReadLimit) {
  auto probed = fw::New<ProbedImage>();
  probed->Name = "Logo";
  image = probed;
  NewLayout({image, other});
  // 600 x 300 pixels at 300 dpi: 144 x 72 points at 100 %.
  struct Case {
    const char* scale;
    std::int64_t limit;
    bool drawn;
  };
  const Case cases[] = {
      {"100", 0, true},
      {"1000", 0, true},
      {"1000", 4 << 20, false},  // 1440 x 720 points: more than 4 MiB at any zoom
      {"100000000000000", 0, false},
      {"1000000000000000000000", 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scale);
    fw::Picture::SetReadLimit(c.limit);
    cntBuilder_Property_Image& p = ShowPicture(FixturePath(kPng), 2);
    Enter(p.edtScaling(), c.scale);
    EXPECT_EQ(bool(probed->scalePicture()), c.drawn);
    // The page is drawn again with it.
    S().Refresh_Preview(false);
  }
}

TEST_F(ImagePanel, ThePictureChosenInTheOpenDialogBecomesThePathAndCancellingChangesNothing) {
  NewLayout({image, other});
  cntBuilder_Property_Image& p = ShowPicture(FixturePath(kPng), 1);
  Expect::ClearDialogs();
  Expect::OpenFile(String(FixturePath(kTiff)));
  Sim::Click(p.btnPict_Open(), 10, 10);
  ASSERT_EQ(Recorded::FileDialogs().size(), 1u);
  const fw::testing::RecordedFileDialog& d = Recorded::FileDialogs()[0];
  EXPECT_EQ(T(d.title), "Bild auswählen");
  // It starts at the current picture.
  EXPECT_EQ(T(d.suggestedName), "bild.png");
  EXPECT_EQ(fs::path(T(d.folder)), fs::path(FixtureFolder()));
  EXPECT_EQ(T(d.filter), T(PictureFileTypesFilter()));
  EXPECT_EQ(T(image->PictureFilePath()), FixturePath(kTiff));
  EXPECT_EQ(T(p.edtPict_Path().Text()), FixturePath(kTiff));
  EXPECT_EQ(T(p.lblResolution().Text()), "50 DPI");
  EXPECT_EQ(T(p.edtWidth().Text()), "127");
  EXPECT_TRUE(S().Report_IsModified());

  // The same file again is a change; cancelling is none.
  Unmodify();
  Expect::OpenFile(String(FixturePath(kTiff)));
  Sim::Click(p.btnPict_Open(), 10, 10);
  EXPECT_TRUE(S().Report_IsModified());
  Unmodify();
  Expect::OpenFile(nullptr);
  Sim::Click(p.btnPict_Open(), 10, 10);
  EXPECT_FALSE(S().Report_IsModified());
  EXPECT_EQ(T(image->PictureFilePath()), FixturePath(kTiff));

  // An item that does not exist leaves no path.
  Expect::OpenFile(String(FixtureFolder() + "/fehlt.png"));
  Sim::Click(p.btnPict_Open(), 10, 10);
  EXPECT_EQ(T(image->PictureFilePath()), "");
  EXPECT_EQ(T(p.lblResolution().Text()), "---");
  EXPECT_TRUE(S().Report_IsModified());
}

TEST_F(ImagePanel, NameAndConditionsWithTheirKeys) {
  NewLayout({image, other});
  cntBuilder_Property_Image& p = Show();
  // Letter case alone is no new name.
  Enter(p.edtName(), "logo");
  EXPECT_EQ(T(image->Name), "Logo");
  EXPECT_FALSE(S().Report_IsModified());
  Expect::Message({.title = String("Fehler"),
                   .message = String("Der interne Name wird bereits durch ein anderes Element verwendet. Verwenden "
                                     "Sie bitte einen anderen Namen.")})
      .Answer(1);
  Enter(p.edtName(), "Bild2");
  EXPECT_EQ(T(image->Name), "Logo");
  EXPECT_EQ(T(p.edtName().Text()), "Logo");
  EXPECT_TRUE(p.edtName().HasFocus());
  Expect::Message({.message = String("Der interne Name eines Elementes muss angegeben werden. Verwenden Sie bitte "
                                     "einen eindeutigen Namen.")})
      .Answer(1);
  p.edtName().SetText("");
  Sim::Key(p.edtName(), kTab);
  EXPECT_TRUE(p.edtName().HasFocus());
  EXPECT_EQ(T(image->Name), "Logo");
  Enter(p.edtName(), "Firmenlogo");
  EXPECT_EQ(T(image->Name), "Firmenlogo");
  EXPECT_EQ(T(S().lstElements().Data_Caption(-1)), "Firmenlogo");
  EXPECT_TRUE(S().Report_IsModified());

  // Tab in a condition moves the focus first and applies the condition after.
  Unmodify();
  edtField_RD& print = p.btnVisible_Print().edtValue();
  print.SetFocus();
  print.SetText("[seite]>1");
  Sim::Key(print, kTab);
  EXPECT_TRUE(p.btnVisible_Preview().edtValue().HasFocus());
  EXPECT_EQ(T(image->VisibleByPrintingAsString), "[seite]>1");
  EXPECT_EQ(T(image->VisibleByPreviewAsString), "1");
  edtField_RD& preview = p.btnVisible_Preview().edtValue();
  preview.SetText("0");
  Sim::Key(preview, kTab);
  EXPECT_TRUE(S().lstPages().HasFocus());
  EXPECT_EQ(T(image->VisibleByPreviewAsString), "0");
  EXPECT_TRUE(S().Report_IsModified());
}

TEST_F(ImagePanel, EditsInEachUnitSurviveSavingAndOpeningAndTheEngineBuildsThem) {
  struct Case {
    std::int32_t unit;
    const char *top, *width, *box;  // 72, 36 points in the unit; 144 points
  };
  const Case cases[] = {{1, "25.4", "12.7", "50.8"}, {2, "72", "36", "144"}, {3, "1", "0.5", "2"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.unit);
    image = fw::New<CQVRImage_Builder>();
    image->Name = "Logo";
    image->SetPictureFilePath(String(FixturePath(kPng)));
    // A picture named by a data field when the report is built.
    other = fw::New<CQVRImage_Builder>();
    other->Name = "Foto";
    other->SetPictureFilePath("[foto]");
    other->Top_Pixel = 400;
    NewLayout({image, other});
    {
      cntBuilder_Property_Image& p = Show(c.unit);
      Expect::OpenFile(String(FixturePath(kJpeg)));  // 216 x 108 points
      Sim::Click(p.btnPict_Open(), 10, 10);
      Enter(p.edtTop(), c.top);
      Enter(p.edtWidth(), c.width);  // a sixth
      Enter(p.edtName(), "Kopf");
      edtField_RD& print = p.btnVisible_Print().edtValue();
      print.SetFocus();
      print.SetText("[seite]=1");
      Sim::Key(print, "\r");
    }
    {
      cntBuilder_Property_Image& p = ShowPanel<cntBuilder_Property_Image>(other, "cntBuilder_Property_Image", c.unit);
      Enter(p.edtWidth(), c.box);
      Enter(p.edtHeight(), c.box);
    }
    ASSERT_TRUE(S().Report_IsModified());
    ASSERT_EQ(S().Report_Save(false), 1);

    const fw::Ref<fw::FolderItem> file = fw::GetFolderItem(String(path));
    fw::Ref<CQVRReport> again = LoadReportForDesigner(file, true);
    ASSERT_TRUE(again);
    auto i = again->Element_Find("Kopf").As<CQVRImage>();
    ASSERT_TRUE(i);
    // The picture was copied into the layout's picture folder.
    EXPECT_EQ(fs::path(T(i->PictureFilePath())).filename(), "foto.jpg");
    EXPECT_TRUE(i->IsRealPicture());
    EXPECT_NEAR(i->Top_Pixel, 72, 0.01);
    EXPECT_NEAR(i->ScaleFactor, 100.0 / 6, 0.01);
    EXPECT_EQ(T(i->VisibleByPrintingAsString), "[seite]=1");
    auto box = again->Element_Find("Foto").As<CQVRImage>();
    ASSERT_TRUE(box);
    EXPECT_NEAR(box->Width_Pixel_Scaled(), 144, 0.01);
    EXPECT_NEAR(box->Height_Pixel_Scaled(), 144, 0.01);

    CQVRReport_FormKDF engine(file, nullptr);
    ASSERT_TRUE(engine.Loaded());
    engine.Execute();
    EXPECT_FALSE(engine.BuildFailed()) << engine.BuildFailure().Utf8();
    ASSERT_GE(engine.Page_Count(), 1);
    auto ei = engine.Page_Get(1)->Element_Find("Kopf").As<CQVRImage>();
    ASSERT_TRUE(ei);
    EXPECT_NEAR(ei->Top_Pixel, 72, 0.01);
    EXPECT_NEAR(ei->ScaleFactor, 100.0 / 6, 0.01);
    EXPECT_TRUE(ei->IsRealPicture());
    // Drawn, it reads the picture at a sixth of its size.
    ei->Refresh(true);
    EXPECT_NEAR(ei->Width_Pixel_Scaled(), 36, 0.01);
    S().Report_Close(true);
  }
}

}  // namespace
