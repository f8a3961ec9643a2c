// Saving through the designer, the way back and the way that fails: the
// settings made in the layout settings dialog come back after saving and
// opening again, in each measuring unit and number format, and the engine
// builds the layout with them; a layout the engine reads, opened, changed
// and changed back and saved, builds the same pages as before; a save whose
// target cannot be written shows the error, keeps the old file and the
// changes and answers 0.
#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

#include "NewLayoutAnswer.h"
#include "PanelFixture.h"
#include "common/common_locale_util.h"
#include "controls/chkCheckBox.h"
#include "controls/edtDate.h"
#include "controls/edtField.h"
#include "controls/edtMemoBox.h"
#include "controls/lstPopup.h"
#include "designer/ReportLoader.h"
#include "designer/cntBuilder.h"
#include "designer/dlgBuilder_Settings_Report.h"
#include "designer/edtField_RD.h"
#include "fw/Date.h"
#include "fw/FolderItem.h"
#include "fw/PushButton.h"
#include "fw/Shapes.h"
#include "fw/testing.h"
#include "fw/testing_dialogs.h"
#include "reports/CQVRReport_Form.h"
#include "reports/CQVRText.h"
#include "reports/ReportFileTypes.h"
#include "reports/ReportObjects.h"
#include "reports/modPrintingGlobals.h"
#include "support/TempFolderTest.h"

namespace fs = std::filesystem;
using fw::String;
namespace Expect = fw::testing::Expect;
namespace pg = modPrintingGlobals;
using Settings = dlgBuilder_Settings_Report;

namespace {

// Each test gets its own folder `root` from the base class and a shown window whose designer
// surface it reaches through S(). Dialogs never wait for a person: a test queues an expectation
// before the call that opens the dialog, and the queue must be empty again when the test ends.
class SaveRoundTrip : public support::TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    fw::testing::Enable();
    InitReportFileTypes();
    host = fw::New<designer_test::SurfaceHost>();
    host->Show();
    fw::testing::ProcessEvents();
  }
  // Closes the host if the test has not done so, then lets pending events run before counting
  // leftover expectations. They are cleared after the count, so that one failing test does not
  // hand its answers to the next. The base class goes last, once the window is closed.
  void TearDown() override {
    if (!host->IsClosed()) {
      // Closing a changed layout asks whether to save it. The answer is queued only in that case,
      // because an unused one would still be pending below and fail the test.
      if (S().Report_Current() && S().Report_IsModified()) Expect::Message({}).Answer("Nein");
      S().Report_Close(true);
      host->Close();
    }
    fw::testing::ProcessEvents();
    EXPECT_EQ(Expect::PendingDialogs(), 0);
    Expect::ClearDialogs();
    EXPECT_EQ(Expect::PendingModals(), 0);
    Expect::ClearModals();
    common_test::ResetLocale();
    TempFolderTest::TearDown();
  }
  cntBuilder& S() const { return host->S(); }
  std::string PathOf(const std::string& rel) const { return (root / rel).string(); }

  fw::Ref<designer_test::SurfaceHost> host;
};

// Values nearer to zero than 0.005 become 0.0 first: -0.001 would otherwise print as "-0.00" and
// differ from "0.00" in a text comparison.
std::string Round(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", std::abs(v) < 0.005 ? 0.0 : v);
  return buf;
}

// What the engine built: each page's size and margins, each element's kind,
// name and place, and every shape it drew with its place and text.
std::string BuiltPages(const fw::Ref<fw::FolderItem>& file) {
  // The file is read anew on each call, so two calls before and after a save compare what is on
  // disk. A failure comes back as text instead of a test failure, so the caller has to check that
  // the result starts with "paper".
  CQVRReport_FormKDF engine(file, nullptr);
  if (!engine.Loaded()) return "not loaded";
  engine.Execute();
  if (engine.BuildFailed()) return "failed: " + engine.BuildFailure().Utf8();
  std::ostringstream out;
  out << "paper " << engine.PageWidth_Pixel() << "x" << engine.PageHeight_Pixel() << " margins "
      << Round(engine.BorderLeft_Pixel()) << " " << Round(engine.BorderRight_Pixel()) << " "
      << Round(engine.BorderTop_Pixel()) << " " << Round(engine.BorderBottom_Pixel()) << "\n";
  // Pages and elements are numbered from 1, so both loops include the count itself.
  for (int n = 1; n <= engine.Page_Count(); ++n) {
    fw::Ref<CQVRPage> page = engine.Page_Get(n);
    out << "page " << n << "\n";
    for (int j = 1; j <= page->Element_Count(); ++j) {
      auto e = page->Element(j).As<CQVRPrintElement>();
      // An element that is not a CQVRPrintElement leaves no trace in the text, so a difference in
      // it would go unnoticed here.
      if (!e) continue;
      // The type names depend on the C++ implementation. That is enough here, since both compared
      // texts come from the same program, but they do not belong in a stored expected result.
      out << " " << typeid(*e).name() << " '" << e->Name.Utf8() << "' " << Round(e->Left_Pixel) << " "
          << Round(e->Top_Pixel) << "\n";
      for (const fw::Ref<fw::Object2D>& shape : e->Items()) {
        out << "  " << typeid(*shape).name() << " " << Round(shape->X()) << " " << Round(shape->Y());
        if (auto s = shape.As<fw::StringShape>()) out << " '" << s->Text().Utf8() << "'";
        out << "\n";
      }
    }
  }
  return out.str();
}

// Binary mode keeps "\r\n" as it stands. A file that cannot be opened gives an empty string.
std::string Bytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// ---- the settings dialog's round trip ----------------------------------------------

TEST_F(SaveRoundTrip, TheSettingsMadeInTheDialogComeBackAfterSavingAndTheEngineBuildsThem) {
  struct Case {
    std::int32_t unit;
    const char* margins[4];  // left, right, top, bottom as typed (with '.')
    // The same margins as the layout keeps them: unit 1 is converted from millimetres, unit 3 from
    // inches, and unit 2 is taken over unchanged, so 56.7 typed is 56.7 stored.
    double points[4];
  };
  // The four margins of a row all differ, so two swapped sides show up, and each row has
  // fractions, so the decimal sign matters in each unit.
  const Case cases[] = {
      {1, {"12.5", "20", "7.25", "30"}, {pg::MMToPixel(12.5), pg::MMToPixel(20), pg::MMToPixel(7.25), pg::MMToPixel(30)}},
      {2, {"36", "56.7", "20.5", "72"}, {36, 56.7, 20.5, 72}},
      {3, {"0.5", "1.25", "0.3", "1"}, {pg::InchToPixel(0.5), pg::InchToPixel(1.25), pg::InchToPixel(0.3), pg::InchToPixel(1)}},
  };
  const String description = "Zeile 1\nZeile 2";
  for (const char* locale : {"C", "de_DE.UTF-8"})
    for (const Case& c : cases) {
      // Every locale but "C" is taken to write a decimal comma. That holds for the list above;
      // another locale with a decimal point would need its own rule.
      const bool comma = std::string(locale) != "C";
      SCOPED_TRACE(std::string(locale) + " unit " + std::to_string(c.unit));
      common_test::UseLocale(locale);
      // Turns "12.5" into "12,5" under de_DE and leaves it alone under C. The same text is typed
      // first and later expected back from the reopened dialog.
      auto typed = [&](const char* text) {
        std::string t = text;
        for (char& ch : t)
          if (ch == '.' && comma) ch = ',';
        return String(t);
      };
      // Unit and locale are both in the name, such as "Einstellungen2de.kdf", so the six runs
      // write six files and none reads what another one saved.
      const std::string file = "Einstellungen" + std::to_string(c.unit) + (comma ? "de" : "c") + ".kdf";
      // Set before the dialog opens, because the margins are typed in this unit. It stays set for
      // the reopened dialog further down, which must show the same numbers.
      S().SetMeasuringUnit(c.unit);
      fw::Ref<fw::Date> expiry = fw::New<fw::Date>(2027, 3, 31);
      // Only queued here; it runs when Report_New below opens the dialog. It captures by
      // reference, which works because the dialog opens and closes within this pass of the loop.
      Expect::Modal<Settings>([&](Settings& d) {
        d.edtTitle().SetText("Lieferschein S\u00fcd");
        d.edtName().SetText("ls_sued");
        d.edtAuthor().SetText("Anna M\u00fcller");
        d.edtCopyright().SetText("\u00a9 Muster GmbH");
        d.edtEdition().SetText("2");
        d.edtTopic().SetText("Lieferung");
        d.edtExpiry().SetData_AsDate(expiry);
        d.edtDescription().SetText(description);
        d.edtHint().SetText("Nur f\u00fcr Kunden");
        d.edtDataSource().SetText("lieferscheine");
        d.chkPict2Folder().SetValue(false);
        // The keys are the stored values: 5 and 1 come back from Get_PaperFormat and
        // Get_PageOrientation, and the reopened dialog shows them as "A5" and "Querformat".
        d.lstFormat().Sel_Key(fw::Variant(5), 0);
        d.lstOrientation().Sel_Key(fw::Variant(1), 0);
        d.edtleft().SetText(typed(c.margins[0]));
        d.edtRight().SetText(typed(c.margins[1]));
        d.edtTop().SetText(typed(c.margins[2]));
        d.edtBottom().SetText(typed(c.margins[3]));
        d.btnOk().Push();
      });
      S().Report_New();
      ASSERT_TRUE(S().Report_Current());
      // A new layout has no file yet, so its first save asks for one, and this is the answer.
      // Later saves of the same layout go to that file without asking.
      Expect::SaveFile(String(PathOf(file)));
      ASSERT_EQ(S().Report_Save(false), 1);
      S().Report_Close(true);

      // Opened again in the designer: the dialog shows what was typed.
      ASSERT_TRUE(S().LoadFile(String(PathOf(file))));
      fw::Ref<CQVRReport> r = S().Report_Current();
      EXPECT_EQ(r->Title.Utf8(), "Lieferschein S\u00fcd");
      EXPECT_EQ(r->Name.Utf8(), "ls_sued");
      EXPECT_EQ(r->Copyright.Utf8(), "\u00a9 Muster GmbH");
      EXPECT_EQ(r->Get_PaperFormat(), 5);
      EXPECT_EQ(r->Get_PageOrientation(), 1);
      EXPECT_FALSE(r->PictureInFolder);
      const double stored[] = {r->BorderLeft_Pixel(), r->BorderRight_Pixel(), r->BorderTop_Pixel(),
                               r->BorderBottom_Pixel()};
      // The tolerance allows for floating point noise only; margins rounded to two decimals on the
      // way to the file would generally miss it.
      for (int i = 0; i < 4; ++i) EXPECT_NEAR(stored[i], c.points[i], 1e-6) << i;
      Expect::Modal<Settings>([&](Settings& d) {
        EXPECT_EQ(d.Title().Utf8(), "Einstellungen - Lieferschein S\u00fcd");
        EXPECT_EQ(d.edtAuthor().Text().Utf8(), "Anna M\u00fcller");
        EXPECT_EQ(d.edtEdition().Text().Utf8(), "2");
        EXPECT_EQ(d.edtTopic().Text().Utf8(), "Lieferung");
        EXPECT_EQ(d.edtExpiry().Data_AsDate()->SQLDate().Utf8(), "2027-03-31");
        // Line endings are made equal first: the line break has to survive the file, but not the
        // way it was written.
        EXPECT_EQ(fw::ReplaceLineEndings(d.edtDescription().Text(), "\n"), description);
        EXPECT_EQ(d.edtHint().Text().Utf8(), "Nur f\u00fcr Kunden");
        EXPECT_EQ(d.edtDataSource().Text().Utf8(), "lieferscheine");
        EXPECT_FALSE(d.chkPict2Folder().Value());
        EXPECT_EQ(d.lstFormat().Data_Caption(-1).Utf8(), "A5");
        EXPECT_EQ(d.lstOrientation().Data_Caption(-1).Utf8(), "Querformat");
        EXPECT_EQ(d.edtleft().Text(), typed(c.margins[0]));
        EXPECT_EQ(d.edtRight().Text(), typed(c.margins[1]));
        EXPECT_EQ(d.edtTop().Text(), typed(c.margins[2]));
        EXPECT_EQ(d.edtBottom().Text(), typed(c.margins[3]));
        // Cancelled, so that the check after it shows that merely looking at the settings does not
        // mark the layout as changed.
        d.btnCancel().Push();
      });
      S().ReportSettings_Edit();
      EXPECT_FALSE(S().Report_IsModified());
      S().Report_Close(true);

      // The engine builds it, for one record of its data source, on A5
      // landscape within those margins.
      CQVRReport_FormKDF engine(fw::GetFolderItem(String(PathOf(file))), nullptr);
      ASSERT_TRUE(engine.Loaded());
      // The record has to be selected before Execute; the single page expected below belongs to
      // this one record.
      engine.Selection_Add(fw::Variant(1));
      engine.Execute();
      EXPECT_FALSE(engine.BuildFailed()) << engine.BuildFailure().Utf8();
      EXPECT_EQ(engine.Page_Count(), 1);
      EXPECT_EQ(engine.Title.Utf8(), "Lieferschein S\u00fcd");
      EXPECT_EQ(engine.Datasource.Utf8(), "lieferscheine");
      EXPECT_EQ(engine.Expirydate->SQLDate().Utf8(), "2027-03-31");
      EXPECT_EQ(engine.Get_PaperFormat(), 5);
      EXPECT_EQ(engine.Get_PageOrientation(), 1);
      // Shows that the orientation reached the page's measurements and not just the stored number.
      EXPECT_GT(engine.PageWidth_Pixel(), engine.PageHeight_Pixel());
      const double built[] = {engine.BorderLeft_Pixel(), engine.BorderRight_Pixel(), engine.BorderTop_Pixel(),
                              engine.BorderBottom_Pixel()};
      for (int i = 0; i < 4; ++i) EXPECT_NEAR(built[i], c.points[i], 1e-6) << i;
    }
}

TEST_F(SaveRoundTrip, ALayoutSavesItsOwnMarginsThoughAnotherWasReadMeanwhile) {
  support::AnswerNewLayout("Eigen", "eigen");
  S().Report_New();
  // The order is left, right, top, bottom. The other layout has 1 to 4 where this one has 11 to
  // 14, so a margin taken from the wrong layout is recognised at once.
  S().Report_Current()->Set_BorderWidth_MM(11, 12, 13, 14);
  // Another layout is read (a second designer window, a print run) before
  // this one is saved.
  CQVRReport_FormKDF other(String("[report]\r\nname=a\r\ntitle=a\r\npagecount=1\r\n\r\n[pg1]\r\n"
                                  "leftborder_mm=1\r\nrightborder_mm=2\r\ntopborder_mm=3\r\nbottomborder_mm=4\r\n"),
                           nullptr);
  ASSERT_TRUE(other.Loaded());
  Expect::SaveFile(String(PathOf("Eigen.kdf")));
  ASSERT_EQ(S().Report_Save(false), 1);
  // Read through the loader and not taken from the surface, which still holds the layout in
  // memory, so the margins checked are those in the file.
  fw::Ref<CQVRReport> again = LoadReportForDesigner(At("Eigen.kdf"), true);
  ASSERT_TRUE(again);
  EXPECT_NEAR(again->BorderLeft_Pixel(), pg::MMToPixel(11), 1e-6);
  EXPECT_NEAR(again->BorderRight_Pixel(), pg::MMToPixel(12), 1e-6);
  EXPECT_NEAR(again->BorderTop_Pixel(), pg::MMToPixel(13), 1e-6);
  EXPECT_NEAR(again->BorderBottom_Pixel(), pg::MMToPixel(14), 1e-6);
}

// ---- a layout the engine reads, through the designer and back -------------------------

TEST_F(SaveRoundTrip, AShippedLayoutChangedAndChangedBackBuildsTheSamePages) {
  const fs::path shipped = fs::path(ZOV_SOURCE_DIR) / "share" / "reports";
  int layouts = 0;
  for (const auto& entry : fs::directory_iterator(shipped)) {
    if (entry.path().extension() != ".kdf") continue;
    const std::string name = entry.path().filename().string();
    SCOPED_TRACE(name);
    ++layouts;
    // The designer saves over the file it opened, so it works on a copy and the source tree stays
    // as it was.
    fs::copy_file(entry.path(), root / name, fs::copy_options::overwrite_existing);
    const std::string before = BuiltPages(At(name));
    // Without this check, a layout that fails to load both times would give "not loaded" twice and
    // count as unchanged.
    ASSERT_EQ(before.rfind("paper", 0), 0u) << before;
    ASSERT_TRUE(S().LoadFile(String(PathOf(name))));
    const String title = S().Report_Current()->Title;
    // The title changed in the settings dialog and changed back, in inches
    // (the margins shown rounded to two decimals stay exact).
    S().SetMeasuringUnit(3);
    // The first pass makes a real change, the second restores the title. The layout still counts
    // as modified afterwards, so the save below really goes through the designer's writer.
    for (const String& t : {String("Anders"), title}) {
      Expect::Modal<Settings>([&](Settings& d) {
        d.edtTitle().SetText(t);
        d.btnOk().Push();
      });
      S().ReportSettings_Edit();
    }
    ASSERT_TRUE(S().Report_IsModified());
    ASSERT_EQ(S().Report_Save(false), 1);
    S().Report_Close(true);
    EXPECT_EQ(BuiltPages(At(name)), before);
    // And the designer reads back what it wrote.
    fw::Ref<CQVRReport> again = LoadReportForDesigner(At(name), true);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->Title, title);
  }
  // With an empty or half-filled folder the loop would check little or nothing and still pass.
  EXPECT_GE(layouts, 7);
}

// ---- saves that cannot write ----------------------------------------------------------

// A layout saved at `rel`, then changed.
void SavedAndChanged(cntBuilder& s, const std::string& path) {
  support::AnswerNewLayout("Probe", "probe");
  s.Report_New();
  Expect::SaveFile(String(path));
  // A failing ASSERT leaves only this helper, not the test that called it, so the caller carries
  // on with its next line.
  ASSERT_EQ(s.Report_Save(false), 1);
  s.Report_Current()->Author = "ge\u00e4ndert";
  // Setting the field directly goes past the dialog, so the change has to be reported by hand.
  s.Report_Modified();
}

// The save fails with the error box; the layout stays modified at its file.
void SaveFails(cntBuilder& s) {
  // Kept from before the save, to show that a failed save does not detach the layout from its file
  // or move it to another.
  const fw::Ref<fw::FolderItem> file = s.Report_File();
  Expect::Message({.title = String("Fehler")}).Answer(1);
  EXPECT_EQ(s.Report_Save(false), 0);
  EXPECT_EQ(Expect::PendingDialogs(), 0);
  // The box says which file.
  ASSERT_FALSE(fw::testing::Recorded::Messages().empty());
  // Ties this helper to its callers: the layout has to be saved as "Probe.kdf" and have its author
  // set to the changed value checked below.
  EXPECT_NE(fw::testing::Recorded::Messages().back().explanation.Utf8().find("Probe.kdf"), std::string::npos)
      << fw::testing::Recorded::Messages().back().explanation.Utf8();
  EXPECT_TRUE(s.Report_IsModified());
  EXPECT_EQ(s.Report_File(), file);
  EXPECT_EQ(s.Report_Current()->Author.Utf8(), "ge\u00e4ndert");
}

// A plain file where the folder should be makes the target path impossible for root too, so this
// failure does not depend on who runs the tests.
TEST_F(SaveRoundTrip, ASaveWhoseFolderBecameAFileFailsAndTheNextOneWorks) {
  fs::create_directory(root / "sub");
  SavedAndChanged(S(), PathOf("sub/Probe.kdf"));
  fs::remove_all(root / "sub");
  Put("sub", "kein Ordner");
  SaveFails(S());
  EXPECT_EQ(Get("sub"), "kein Ordner");
  // The folder back: the same layout saves, with its change.
  fs::remove(root / "sub");
  fs::create_directory(root / "sub");
  // No file dialog is queued: the layout still knows its path and saves there once the folder
  // exists again.
  EXPECT_EQ(S().Report_Save(false), 1);
  EXPECT_FALSE(S().Report_IsModified());
  // The umlaut is the single byte E4 in the file, not the two bytes of UTF-8. The "n" after it
  // ends the hex escape; a hex digit in that place would be swallowed by it.
  EXPECT_NE(Get("sub/Probe.kdf").find("author=ge\xE4ndert\r\n"), std::string::npos);
}

TEST_F(SaveRoundTrip, ASaveWhoseFileBecameAFolderLeavesTheFolder) {
  SavedAndChanged(S(), PathOf("Probe.kdf"));
  fs::remove(root / "Probe.kdf");
  fs::create_directory(root / "Probe.kdf");
  // The content makes the folder non-empty, so a save that cleared the way by deleting it would be
  // noticed.
  Put("Probe.kdf/inhalt", "bleibt");
  SaveFails(S());
  EXPECT_TRUE(fs::is_directory(root / "Probe.kdf"));
  EXPECT_EQ(Get("Probe.kdf/inhalt"), "bleibt");
  // Nothing but the folder may be in `root`, so a temporary file forgotten by the failed save
  // fails the test.
  for (const auto& e : fs::directory_iterator(root))
    EXPECT_EQ(e.path().filename(), "Probe.kdf") << "left behind: " << e.path();
}

// Opens the layout at `path` in a folder this user cannot write, changes it
// and saves: the error, and the layout still modified.
void SaveIntoAFolderNotWritable(cntBuilder& s, const std::string& path) {
  ASSERT_TRUE(s.LoadFile(String(path)));
  s.Report_Current()->Author = "ge\u00e4ndert";
  s.Report_Modified();
  SaveFails(s);
  // The failed save left the layout modified, so closing asks. With "Nein" the close answers 2 and
  // the old file is not written, which lets the caller compare its bytes.
  Expect::Message({.title = String("Formular speichern")}).Answer("Nein");
  EXPECT_EQ(s.Report_Close(true), 2);
}

// Used both to write the file and as the expected content afterwards, so even a changed line
// ending shows.
const char kLockedLayout[] =
    "[report]\r\nname=Probe\r\ntitle=Probe\r\npagecount=1\r\n\r\n[pg1]\r\npageorientation=2\r\npageformat=4\r\n";

// Run as another user by the test below (runuser), never on its own.
TEST_F(SaveRoundTrip, DISABLED_AsAnotherUserSaveIntoAFolderNotWritable) {
  // The path comes through the environment because the launching test starts a separate process
  // and cannot pass it directly.
  const char* path = std::getenv("ZOV_LOCKED_LAYOUT");
  ASSERT_TRUE(path);
  // Root passes over folder permissions, so the save would succeed and the test would prove
  // nothing.
  ASSERT_NE(::geteuid(), 0u);
  SaveIntoAFolderNotWritable(S(), path);
}

TEST_F(SaveRoundTrip, ASaveIntoAFolderNotWritableKeepsTheOldFile) {
  if (::geteuid() != 0) {
    // Not root: a folder without write permission is enough.
    fs::create_directory(root / "locked");
    Put("locked/Probe.kdf", kLockedLayout);
    ::chmod((root / "locked").c_str(), 0555);
    // The file is put there before write permission is taken away, and the permission comes back
    // right afterwards so that the folder can be deleted at the end.
    SaveIntoAFolderNotWritable(S(), PathOf("locked/Probe.kdf"));
    ::chmod((root / "locked").c_str(), 0755);
    EXPECT_EQ(Get("locked/Probe.kdf"), kLockedLayout);
    return;
  }
  // Root writes everywhere: the save runs in this test program as the
  // unprivileged user "nobody".
  const passwd* nobody = ::getpwnam("nobody");
  if (!nobody || (::access("/usr/sbin/runuser", X_OK) != 0 && ::access("/sbin/runuser", X_OK) != 0))
    GTEST_SKIP() << "no runuser or no user nobody";
  // On Linux this link names the running program, so the same test binary can be started again as
  // another user.
  const fs::path self = fs::read_symlink("/proc/self/exe");
  // A build folder below a private home directory may be closed to nobody; asking as that user
  // finds out before the real run.
  if (std::system(("runuser -u nobody -- test -x '" + self.string() + "'").c_str()) != 0)
    GTEST_SKIP() << "nobody cannot run " << self;
  std::string tmpl = (fs::temp_directory_path() / "zov-nobody-XXXXXX").string();
  // mkdtemp writes the chosen name over the X characters in place, so it needs the string's own
  // writable buffer.
  ASSERT_TRUE(::mkdtemp(tmpl.data()));
  const fs::path base = tmpl;
  // Nobody owns `base` and can create its own test folder "tmp" in it. `locked` is made afterwards
  // by root and stays root's, so with mode 0755 nobody can enter and read it but not write.
  ASSERT_EQ(::chown(base.c_str(), nobody->pw_uid, nobody->pw_gid), 0);
  const fs::path locked = base / "locked";
  fs::create_directory(locked);
  ::chmod(locked.c_str(), 0755);
  std::ofstream(locked / "Probe.kdf", std::ios::binary) << kLockedLayout;
  ::chmod((locked / "Probe.kdf").c_str(), 0644);
  const std::string log = (base / "run.log").string();
  // The redirection belongs to the shell that root starts, so root writes the log, not nobody. The
  // offscreen platform lets Qt run without a display.
  const std::string command = "runuser -u nobody -- env ZOV_TEST_TMP='" + (base / "tmp").string() +
                              "' ZOV_LOCKED_LAYOUT='" + (locked / "Probe.kdf").string() +
                              "' QT_QPA_PLATFORM=offscreen '" + self.string() +
                              "' --gtest_also_run_disabled_tests"
                              " --gtest_filter=SaveRoundTrip.DISABLED_AsAnotherUserSaveIntoAFolderNotWritable > '" +
                              log + "' 2>&1";
  const int rc = std::system(command.c_str());
  // system() returns a wait status, not the exit code, so it must be a normal exit before the code
  // in it means anything.
  EXPECT_TRUE(WIFEXITED(rc) && WEXITSTATUS(rc) == 0) << Bytes(log);
  // A filter that matches no test also exits with 0. Asking for one passed test catches that, for
  // example after the disabled test is renamed.
  EXPECT_NE(Bytes(log).find("[  PASSED  ] 1 test"), std::string::npos) << Bytes(log);
  EXPECT_EQ(Bytes(locked / "Probe.kdf"), kLockedLayout);
  for (const auto& e : fs::directory_iterator(locked))
    EXPECT_EQ(e.path().filename(), "Probe.kdf") << "left behind: " << e.path();
  // This folder was made by mkdtemp outside `root`, so the fixture's clean-up does not cover it.
  fs::remove_all(base);
}

}  // namespace
