// The design surface in its least form: opening and saving layout files,
// the save question and its answers, the modified flag and Report_Changed,
// the view settings and their events, and the gate of its commands.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "controls/lstPopup.h"
#include "designer/CBuilder_Property.h"
#include "designer/CQVRElements_Builder.h"
#include "designer/cntBuilder.h"
#include "fw/Application.h"
#include "fw/Canvas.h"
#include "fw/FormBuilder.h"
#include "fw/MessageDialog.h"
#include "fw/Picture.h"
#include "fw/testing.h"
#include "fw/testing_dialogs.h"
#include "reports/ReportFileTypes.h"
#include "reports/ReportObjects.h"
#include "reports/modPrintingGlobals.h"
#include "support/RunTool.h"
#include "support/ProcessReads.h"
#include "support/TempFolderTest.h"
#include "NewLayoutAnswer.h"

namespace fs = std::filesystem;
using fw::String;
namespace Expect = fw::testing::Expect;
namespace Recorded = fw::testing::Recorded;

namespace {

// A window holding one surface that writes down what the surface raises.
class SurfaceHost : public fw::Window {
 public:
  SurfaceHost();
  cntBuilder &S() const { return Get<cntBuilder>("surface"); }
  // Filled by the handlers below in the order the surface raises its events, so a test compares
  // the whole list and catches a missing, extra or swapped event.
  std::vector<std::string> events;

  void surface_Report_Changed(cntBuilder &) { events.push_back("changed"); }
  void surface_MeasuringUnit_Changed(cntBuilder &, std::int32_t u) { events.push_back("unit " + std::to_string(u)); }
  void surface_Raster_Changed(cntBuilder &, std::int32_t k) { events.push_back("raster " + std::to_string(k)); }
  void surface_RasterVisibility_Changed(cntBuilder &, bool b) { events.push_back(b ? "shown" : "hidden"); }
  void surface_Zoom_Changed(cntBuilder &, std::int32_t i) { events.push_back("zoom " + std::to_string(i)); }
};

// The name "surface" ties three places together: Get in S(), the FW_ON entries and this row.
// Renaming one means renaming the others.
const fw::ControlSpec kHostControls[] = {
    {"surface", -1, "cntBuilder", nullptr, 0, 0, 0, 740, 515, "LTRB", -1, nullptr, {}},
};
// Handed to BuildForm together with the controls, so the events the surface raises while the
// window is being built are already written down. The first test depends on this: it reads them
// before the window is shown.
const fw::HandlerSpec kHostHandlers[] = {
    FW_ON(surface, Report_Changed, &SurfaceHost::surface_Report_Changed),
    FW_ON(surface, MeasuringUnit_Changed, &SurfaceHost::surface_MeasuringUnit_Changed),
    FW_ON(surface, Raster_Changed, &SurfaceHost::surface_Raster_Changed),
    FW_ON(surface, RasterVisibility_Changed, &SurfaceHost::surface_RasterVisibility_Changed),
    FW_ON(surface, Zoom_Changed, &SurfaceHost::surface_Zoom_Changed),
};

SurfaceHost::SurfaceHost() {
  SetWidth(740);
  SetHeight(515);
  fw::BuildForm(*this, kHostControls, kHostHandlers);
}

// Two pages, the first with one text element, the second with none. The umlaut is the single
// Windows-1252 byte E4 and the lines end in CR LF, so loading this text also exercises the
// decoding. The positions are round millimetres, which the round-trip test looks for.
const std::string kLayout =
    "[report]\r\nname=Probe\r\ntitle=Probe\r\npagecount=2\r\n\r\n[pg1]"
    "\r\npageorientation=2\r\npageformat=4\r\n"
    "\r\n[pg1.elements]\r\ncount=1\r\n1=text\r\n\r\n[pg1.1]\r\nelement="
    "text\r\nname=Text1\r\ntext=Gr\xE4tsch\r\n"
    "left_mm=10\r\ntop_mm=10\r\nwidth_mm=50\r\nheight_mm=8\r\n\r\n[pg2]"
    "\r\npageorientation=1\r\n";

class Surface : public support::TempFolderTest {
 protected:
  // The base class goes first because Put writes into its folder. The events are cleared last:
  // building the window has already raised the starting ones, and the tests count from an empty
  // list.
  void SetUp() override {
    TempFolderTest::SetUp();
    fw::testing::Enable();
    InitReportFileTypes();
    host = fw::New<SurfaceHost>();
    host->Show();
    fw::testing::ProcessEvents();
    Put("Probe.kdf", kLayout);
    host->events.clear();
  }
  // An answer still pending means that a dialog a test expected never came up. The check stands
  // before the closing below, so it covers the test's own dialogs. The rest is cleared so that it
  // cannot answer a dialog of the next test.
  void TearDown() override {
    EXPECT_EQ(Expect::PendingDialogs(), 0);
    Expect::ClearDialogs();
    // Nothing is left unsaved: closing asks nothing.
    if (!host->IsClosed()) {
      // The argument true lets the surface ask about unsaved changes, and no answer is prepared
      // here. A test that changes a layout must therefore save it or close it itself before it
      // ends.
      host->S().Report_Close(true);
      host->Close();
    }
    fw::testing::ProcessEvents();
    TempFolderTest::TearDown();
  }
  std::string PathOf(const std::string &rel) const { return (root / rel).string(); }
  // A new layout saved into `rel` through the save dialog, then changed.
  cntBuilder &SavedAndChanged(const std::string &rel) {
    cntBuilder &s = host->S();
    // Answers are queued before the call that opens the dialog: this one for the settings dialog
    // of Report_New, the next one for the save dialog.
    support::AnswerNewLayout();
    s.Report_New();
    Expect::SaveFile(String(PathOf(rel)));
    EXPECT_EQ(s.Report_Save(false), 1);
    // Sets the modified flag again after the save cleared it, so that the next Report_Close(true)
    // has something to ask about. The events raised so far are dropped, and the caller sees only
    // its own.
    s.Report_Modified();
    host->events.clear();
    return s;
  }

  fw::Ref<SurfaceHost> host;
};

TEST_F(Surface, OpensWithItsStartingUnitRasterAndZoomAndTheirEvents) {
  // A window of its own, because SetUp has already cleared the starting events of the shared one.
  fw::Ref<SurfaceHost> fresh = fw::New<SurfaceHost>();
  EXPECT_EQ(fresh->events, (std::vector<std::string>{"unit 1", "raster 2", "zoom 1", "shown"}));
  cntBuilder &s = fresh->S();
  EXPECT_EQ(s.MeasuringUnit(), 1);
  EXPECT_EQ(s.Raster(), 2);
  EXPECT_TRUE(s.Raster_Visible());
  // Entries of the zoom list carry a resolution as their value: 72 dpi is 100 %, so key 1 with 108
  // dpi is 150 %. The raster caption depends on both the key and the unit: key 2 reads "5 mm" in
  // unit 1.
  EXPECT_EQ(s.lstZoom().Data_Key(-1).IntegerValue(), 108);
  EXPECT_EQ(s.lstRaster().Data_Caption(-1).Utf8(), "5 mm");
  EXPECT_FALSE(s.Report_Current());
  // No layout open: the property area shows no panel, though all are made.
  fresh->Show();
  fw::testing::ProcessEvents();
  ASSERT_TRUE(s.curEmbededControl());
  EXPECT_FALSE(s.curEmbededControl()->Visible());
  // TearDown knows only the shared host, so this window is closed here.
  fresh->Close();
}

TEST_F(Surface, ViewSettingsRaiseTheirEventsAndKeepTheRasterKeyAcrossUnits) {
  cntBuilder &s = host->S();
  // The raster key stays 2 while its meaning follows the unit: "0.2 \"" in unit 3, "10 px" in unit
  // 2. The step is counted in pixels of 72 to the inch, so 0.2 * 72 = 14.4.
  s.MeasuringUnit_Set(3);
  EXPECT_EQ(s.lstRaster().Data_Caption(-1).Utf8(), "0.2 \"");
  EXPECT_NEAR(s.Raster_Step_Pixel(), 14.4, 1e-9);
  s.MeasuringUnit_Set(2);
  EXPECT_EQ(s.lstRaster().Data_Caption(-1).Utf8(), "10 px");
  s.Raster_Set(0);
  s.SetRaster_Visible(false);
  s.SetRaster_Visible(false);  // unchanged: no event
  s.Zoom_Set(9);               // out of range: the first entry
  s.Zoom_Set(3);
  // Changing the unit renames the raster entries but raises no raster event, since the key is the
  // same. Zoom_Set(9) reports the key it fell back to, 0, and not the 9 it was given. Raster key 0
  // means a step of 0 pixels.
  EXPECT_EQ(host->events, (std::vector<std::string>{"unit 3", "unit 2", "raster 0", "hidden", "zoom 0", "zoom 3"}));
  EXPECT_EQ(s.Raster_Step_Pixel(), 0);
}

TEST_F(Surface, FilesThatAreNoLayoutOrCannotBeReadOpenNothingAndSaySo) {
  cntBuilder &s = SavedAndChanged("Probe.kdf");
  // Saved again so that LoadFile can close this layout without a question. The text set next is a
  // marker: a failed load that touched Report_Text would replace it.
  ASSERT_EQ(s.Report_Save(false), 1);
  s.Report_Text = "[report]\r\nname=Probe\r\n";
  // Readable, but without a [report] section, so it is refused for its content. The folder, pipe,
  // device link and oversized file below are refused before their content counts.
  Put("Other.kdf", "name=none\r\n");
  fs::create_directory(root / "Folder.kdf");
  ASSERT_EQ(mkfifo((root / "Pipe.kdf").c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", root / "Zero.kdf");
  // Over the layout limit (sparse: 3 GiB that take no room).
  support::MakeSparseFile(root / "Huge.kdf", "[report]\r\nname=Huge\r\n", std::uintmax_t(3) << 30);
  struct Case {
    const char *name;
    const char *message;  // nullptr: no box
    const char *why;      // in the box's explanation
  };
  const Case cases[] = {
      {"Other.kdf", "Die Datei ist keine Formulardatei.", ""},
      {"Folder.kdf", "Die Datei kann nicht gelesen werden.", "Die Datei ist keine reguläre Datei."},
      // a pipe would block the read, /dev/zero never end it
      {"Pipe.kdf", "Die Datei kann nicht gelesen werden.", "Die Datei ist keine reguläre Datei."},
      {"Zero.kdf", "Die Datei kann nicht gelesen werden.", "Die Datei ist keine reguläre Datei."},
      {"Huge.kdf", "Die Datei kann nicht gelesen werden.", "Die Datei ist größer als 32 MiB."},
      {"Missing.kdf", nullptr, ""},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    // An answer is queued only where a box is due. For the missing file none is queued, as
    // LoadFile just returns false.
    if (c.message) Expect::Message({.title = String("Fehler"), .message = String(c.message)}).Answer(1);
    // Counts what the process reads during the load. The bound of 1 MiB lies far below the 32 MiB
    // limit, so a load that read up to the limit before refusing the large file would fail here
    // too.
    const std::int64_t before = support::BytesReadByThisProcess();
    EXPECT_FALSE(s.LoadFile(String(PathOf(c.name))));
    EXPECT_LT(support::BytesReadByThisProcess() - before, std::int64_t(1) << 20);
    if (c.message) {
      // An empty `why` is found at position 0 of any text, so for Other.kdf this passes whatever
      // the explanation says.
      EXPECT_NE(Recorded::Messages().back().explanation.Utf8().find(c.why), std::string::npos)
          << Recorded::Messages().back().explanation.Utf8();
    }
    // The load closes the open layout before it looks at the new file, so after the first case
    // none is open, although its path and text are still kept.
    EXPECT_FALSE(s.Report_Current());
    // The file and text of the layout before stay.
    EXPECT_EQ(s.Report_FilePath().Utf8(), PathOf("Probe.kdf"));
    EXPECT_EQ(s.Report_Text.Utf8(), "[report]\r\nname=Probe\r\n");
    EXPECT_EQ(s.lstPages().Data_Count(), 0);
    EXPECT_EQ(fw::App().Cursor(), fw::MouseCursor::Nil);
  }
}

TEST_F(Surface, AnEmptyPathAsksInTheOpenDialog) {
  cntBuilder &s = host->S();
  // A null path stands for a dialog the user cancels.
  Expect::OpenFile(nullptr);
  EXPECT_FALSE(s.LoadFile(""));
  const auto &dialog = Recorded::FileDialogs().back();
  EXPECT_EQ(dialog.title.Utf8(), "Formular öffnen");
  EXPECT_EQ(dialog.filter.Utf8(), ReportFileTypesFilter().Utf8());
  // A cancelled dialog: the layout closed first stays closed, and the next
  // dialog opens at its file.
  SavedAndChanged("Probe.kdf");
  // Without this save, LoadFile would raise the save question before it reaches the open dialog.
  ASSERT_EQ(s.Report_Save(false), 1);
  Expect::OpenFile(nullptr);
  EXPECT_FALSE(s.LoadFile(""));
  EXPECT_FALSE(s.Report_Current());
  EXPECT_EQ(Recorded::FileDialogs().back().suggestedName.Utf8(), "Probe.kdf");
}

TEST_F(Surface, TheSaveQuestionAnswersAsTheUserChose) {
  // `answer` is what Report_Close returns: 1 after saving, 2 after discarding, 0 when the user
  // cancels and the layout stays open.
  struct Case {
    const char *button;
    std::int32_t answer;
    bool closed, saved;
  };
  const Case cases[] = {{"Ja", 1, true, true}, {"Nein", 2, true, false}, {"Abbre&chen", 0, false, false}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.button);
    cntBuilder &s = SavedAndChanged("Probe.kdf");
    // Overwrites the saved file behind the surface's back. If the text is still "unchanged" after
    // the close, nothing was written, which tells "Ja" from "Nein".
    Put("Probe.kdf", "unchanged");
    Expect::Message({.title = String("Formular speichern"), .message = String("Das Formular wurde verändert.")})
        .Answer(c.button);
    EXPECT_EQ(s.Report_Close(true), c.answer);
    const auto &box = Recorded::Messages().back();
    EXPECT_EQ(box.explanation.Utf8(), "Wollen Sie diese Änderungen speichern?");
    EXPECT_EQ(box.icon, fw::MessageDialog::GraphicQuestion);
    EXPECT_EQ(!s.Report_Current(), c.closed);
    EXPECT_EQ(Get("Probe.kdf") != "unchanged", c.saved);
    EXPECT_EQ(s.Report_IsModified(), !c.closed);
    // Saving raises one event and closing another: "Ja" gives 2, "Nein" only the closing one,
    // cancelling none.
    const std::size_t raised = c.answer == 0 ? 0 : c.saved ? 2 : 1;  // saved, closed
    EXPECT_EQ(host->events.size(), raised);
    // After cancelling, the layout is still open and modified. It is saved and closed here so that
    // TearDown meets no question.
    if (!c.closed) {
      EXPECT_EQ(s.Report_Save(false), 1);
      EXPECT_EQ(s.Report_Save(true), 1);  // nothing to save: no question
      s.Report_Close(true);
    }
  }
}

TEST_F(Surface, ASaveThatCannotWriteKeepsTheChangesAndSaysSo) {
  fs::create_directory(root / "sub");
  cntBuilder &s = SavedAndChanged("sub/Probe.kdf");
  fs::remove_all(root / "sub");  // the folder went (a stick pulled out)
  Expect::Message({.title = String("Fehler")}).Answer(1);
  // A failed save returns 0, raises no event and leaves the modified flag set, so the changes can
  // still be saved elsewhere. The lost folder is not created anew either.
  EXPECT_EQ(s.Report_Save(false), 0);
  EXPECT_TRUE(s.Report_IsModified());
  EXPECT_TRUE(host->events.empty());
  EXPECT_FALSE(fs::exists(root / "sub"));
  // Closing asks again; "Nein" lets the layout go.
  Expect::Message({.title = String("Formular speichern")}).Answer("Nein");
  EXPECT_EQ(s.Report_Close(true), 2);
}

TEST_F(Surface, ANewLayoutIsModifiedAndGetsItsFileFromTheSaveDialog) {
  cntBuilder &s = host->S();
  support::AnswerNewLayout();
  s.Report_New();
  ASSERT_TRUE(s.Report_Current());
  // A new layout counts as modified from the start, before any edit, and it has no file until a
  // save succeeds. Cancelling the save dialog makes Report_Save return 0 and leaves the layout as
  // it was.
  EXPECT_TRUE(s.Report_IsModified());
  EXPECT_TRUE(s.newReport());
  EXPECT_FALSE(s.Report_File());
  EXPECT_EQ(s.Report_Current()->Designer_App.Utf8(), "QVReportDesigner");
  EXPECT_EQ(s.Report_Current()->Designer_Version.Utf8(), "2010.2.5");
  Expect::SaveFile(nullptr);
  EXPECT_EQ(s.Report_Save(false), 0);
  // The save dialog suggests the title given in the settings dialog.
  EXPECT_EQ(Recorded::FileDialogs().back().suggestedName.Utf8(), "Neu.kdf");
  Expect::SaveFile(String(PathOf("Neu.kdf")));
  EXPECT_EQ(s.Report_Save(false), 1);
  EXPECT_FALSE(s.newReport());
  // rfind with position 0 can match only at the very start, so this is a test for a prefix.
  EXPECT_EQ(Get("Neu.kdf").rfind("[report", 0), 0u);
}

TEST_F(Surface, CommandsRunOnlyWhileThePageViewIsActive) {
  cntBuilder &s = host->S();
  EXPECT_FALSE(s.onCommand(405));  // no layout
  SavedAndChanged("Probe.kdf");
  EXPECT_FALSE(s.onCommand(5001));  // page view not active
  EXPECT_FALSE(s.Event_KeyDown(String::FromCodePoint(127)));
  // The click is what makes the page view active. Before it, the same commands and the Delete key
  // are turned down although a layout is open.
  fw::testing::Sim::Click(s.cnvPreview(), 50, 50);
  EXPECT_TRUE(s.PreviewActive());
  for (std::int32_t command : {5001, 5002, 5003, 5004}) EXPECT_TRUE(s.onCommand(command)) << command;
  for (std::int32_t command : {102, 0, 999}) EXPECT_FALSE(s.onCommand(command)) << command;
  EXPECT_TRUE(s.Event_KeyDown(String::FromCodePoint(28)));
  EXPECT_FALSE(s.Event_KeyDown("a"));
  // Delete with the page chosen in the element list asks before the page goes.
  Expect::Message({.title = String("Seite löschen"),
                   .message = String("Wollen Sie wirklich die Seite 1 mit allen Elementen löschen?")})
      .Answer("&Nein");
  // True means the key was taken, not that the page was deleted: after "&Nein" the page is still
  // there. Command 405 asks the same question, and with "&Ja" the page goes.
  EXPECT_TRUE(s.Event_KeyDown(String::FromCodePoint(127)));
  EXPECT_EQ(s.Report_Current()->Page_Count(), 1);
  Expect::Message({.title = String("Seite löschen")}).Answer("&Ja");
  EXPECT_TRUE(s.onCommand(405));
  EXPECT_EQ(s.Report_Current()->Page_Count(), 0);
  EXPECT_EQ(s.lstPages().Data_Count(), 0);
  // A layout without pages can still be saved, and this leaves nothing for TearDown to be asked
  // about.
  EXPECT_EQ(s.Report_Save(false), 1);
}

TEST_F(Surface, AddingAPageAsksWhetherTheShownPageIsItsTemplate) {
  cntBuilder &s = host->S();
  s.Report_PageAdd();  // no layout: nothing
  SavedAndChanged("Probe.kdf");
  EXPECT_EQ(s.Report_Save(false), 1);
  // The number 0 is no index into the captions: "Nein" stands at index 0 and does add a page, only
  // without the template. Answer 0 leaves the page count at 1 and the layout unmodified.
  Expect::Message({.title = String("Seite hinzufügen")}).Answer(0);
  s.Report_PageAdd();
  EXPECT_EQ(s.Report_Current()->Page_Count(), 1);
  EXPECT_FALSE(s.Report_IsModified());
  EXPECT_EQ(Recorded::Messages().back().explanation.Utf8(),
            "Soll der Inhalt der aktuellen Seite mit allen Elementen als "
            "Vorlage für die neue Seite übernommen "
            "werden?");
  EXPECT_EQ(Recorded::Messages().back().captions.at(0).Utf8(), "Nein");
  Expect::Message({.title = String("Seite hinzufügen")}).Answer("Nein");
  s.Report_PageAdd();
  EXPECT_EQ(s.Report_Current()->Page_Count(), 2);
  EXPECT_EQ(s.lstPages().Data_Caption(-1).Utf8(), "Seite 2");
  EXPECT_TRUE(s.Report_IsModified());
  s.Report_Save(false);
}

TEST_F(Surface, SavingNamesThePictureFoldersWithOneFolderNameEach) {
  fs::create_directory(root / "sub");
  // This is where the title below would lead when "_Picture" is added and it is followed from sub:
  // sub/../victim_Picture. The file inside shows at the end whether the folder was touched.
  fs::create_directory(root / "victim_Picture");
  Put("victim_Picture/keep.txt", "x");
  ASSERT_TRUE(fw::Picture(4, 4).Save(String(PathOf("sub/logo.png")), fw::Picture::Format::PNG));
  cntBuilder &s = host->S();
  support::AnswerNewLayout();
  s.Report_New();
  fw::Ref<CQVRReport> r = s.Report_Current();
  // Both values hold path separators on purpose. The picture folder is named after the layout's
  // file, a space and the extension, with each slash turned into a hyphen: "Probe" and "../../out"
  // give "Probe ..-..-out". Followed as a path from sub, the extension would end at "out" beside
  // the test's root.
  r->Title = "../victim";
  r->PictureFolder_Extension = "../../out";
  auto logo = fw::New<CQVRImage_Builder>();
  logo->Name = "Logo";
  logo->SetPictureFilePath(String(PathOf("sub/logo.png")));
  r->Page_Get(1)->AddElement(logo);
  Expect::SaveFile(String(PathOf("sub/Probe.kdf")));
  ASSERT_EQ(s.Report_Save(false), 1);
  // The picture folder lies beside the layout, one name.
  EXPECT_TRUE(fs::exists(root / "sub" / "Probe ..-..-out" / "logo.png"));
  EXPECT_FALSE(fs::exists(root / "out"));
  EXPECT_FALSE(fs::exists(root.parent_path() / "out"));
  // Pictures beside the layout: the old "<Title>_Picture" goes only beside
  // it, never a folder the title would reach elsewhere.
  r->PictureInFolder = false;
  s.Report_Modified();
  ASSERT_EQ(s.Report_Save(false), 1);
  EXPECT_TRUE(fs::exists(root / "victim_Picture" / "keep.txt"));
}

TEST_F(Surface, ASavedLayoutIsWindowsTextWithCrLfThatEveryReaderTakes) {
  cntBuilder &s = host->S();
  support::AnswerNewLayout();
  s.Report_New();
  fw::Ref<CQVRReport> r = s.Report_Current();
  r->Title = "Gr\u00e4tsch";
  auto text = fw::New<CQVRText_Builder>();
  // The equals sign and the semicolon have meanings of their own in INI files, so a name with both
  // checks that the written file can still be parsed.
  text->Name = "a=b;c";
  text->Text = "Stra\u00dfe";
  r->Page_Get(1)->AddElement(text);
  Expect::SaveFile(String(PathOf("Saved.kdf")));
  ASSERT_EQ(s.Report_Save(false), 1);
  const std::string bytes = Get("Saved.kdf");
  // Must hold before the loop: with the first line feed at index 9, bytes[i - 1] cannot reach
  // before the start of the string.
  ASSERT_EQ(bytes.rfind("[report]\r\n", 0), 0u);
  for (std::size_t i = bytes.find('\n'); i != std::string::npos; i = bytes.find('\n', i + 1))
    ASSERT_EQ(bytes[i - 1], '\r') << i;
  EXPECT_NE(bytes.find("Gr\xE4tsch"), std::string::npos);
  // The literal is split because a hex escape takes every hex digit that follows: "\xDFe" would be
  // read as the one escape DFE. "Gr\xE4tsch" needs no split, since t is no hex digit.
  EXPECT_NE(bytes.find("Stra\xDF"
                       "e"),
            std::string::npos);
  ASSERT_TRUE(testsupport::RunTool({"iconv", "-f", "WINDOWS-1252", "-t", "UTF-8", PathOf("Saved.kdf")}).has_value());
  // An independent INI parser reads the file back. strict=False admits repeated sections and keys,
  // and interpolation=None leaves percent signs alone. For the time stamp only its presence is
  // printed, because its value differs from run to run.
  const std::string script =
      "import configparser,sys\n"
      "c=configparser.RawConfigParser(strict=False,interpolation=None)\n"
      "c.read(sys.argv[1],encoding='cp1252')\n"
      "print(c.get('report','app'),c.get('report','version'),c.has_option('"
      "report','mod_timestamp'),"
      "c.get('report','title'),sep='|')\n";
  auto out = testsupport::RunTool({"/usr/bin/python3", "-c", script, PathOf("Saved.kdf")});
  ASSERT_TRUE(out.has_value());
  EXPECT_EQ(*out, "QVReportDesigner|2010.2.5|True|Gr\u00e4tsch\n");
}

TEST_F(Surface, ALayoutFileOpensAtItsFirstPageAtTheZoomsResolution) {
  cntBuilder &s = host->S();
  // Set to a value other than the zoom's, so that the 108 found below must come from opening the
  // layout.
  modPrintingGlobals::SetResolution_DPI(96);
  ASSERT_TRUE(s.LoadFile(String(PathOf("Probe.kdf"))));
  EXPECT_EQ(host->events, (std::vector<std::string>{"changed", "changed"}));  // closed, then opened
  ASSERT_TRUE(s.Report_Current());
  EXPECT_FALSE(s.Report_IsModified());
  EXPECT_FALSE(s.newReport());
  EXPECT_EQ(s.Report_FilePath().Utf8(), PathOf("Probe.kdf"));
  // The file holds the byte E4, while Report_Text gives the same letter as UTF-8, so the text was
  // decoded on loading.
  EXPECT_NE(s.Report_Text.Utf8().find("text=Gr\u00e4tsch"), std::string::npos);
  EXPECT_EQ(modPrintingGlobals::Resolution_DPI(), 108);
  ASSERT_EQ(s.lstPages().Data_Count(), 2);
  EXPECT_EQ(s.lstPages().Data_Caption(-1).Utf8(), "Seite 1");
  // Two entries for one element: the page itself comes first, so Text1 stands at index 1.
  ASSERT_EQ(s.lstElements().Data_Count(), 2);
  EXPECT_EQ(s.lstElements().Data_Caption(1).Utf8(), "Text1");
  // The resolution is global and outlives the test, so it is set again for the tests that follow.
  modPrintingGlobals::SetResolution_DPI(288);
}

TEST_F(Surface, ALayoutOpenedSavedAndOpenedAgainIsTheSame) {
  cntBuilder &s = host->S();
  ASSERT_TRUE(s.LoadFile(String(PathOf("Probe.kdf"))));
  // Boils the layout down to one string, so that both states compare in a single check. Measures
  // are rounded to hundredths, which hides floating-point noise from the conversion: 10 mm becomes
  // 1000. If the first element is no text, its part is left out and the check on `before` fails.
  auto describe = [&] {
    fw::Ref<CQVRReport> r = s.Report_Current();
    std::string d = std::to_string(r->Page_Count()) + "|" + std::to_string(r->Get_PageOrientation());
    fw::Ref<CQVRText> t = r->Page_Get(1)->Element(1).As<CQVRText>();
    if (t) {
      d += "|" + t->Name.Utf8() + "|" + t->Text.Utf8();
      for (double v : {t->Left_MM(), t->Top_MM(), t->Width_Pixel}) d += "|" + std::to_string(std::lround(v * 100));
    }
    return d;
  };
  const std::string before = describe();
  EXPECT_NE(before.find("Text1|Gr\u00e4tsch|1000|1000"), std::string::npos) << before;
  s.Report_Modified();
  ASSERT_EQ(s.Report_Save(false), 1);
  ASSERT_TRUE(s.LoadFile(String(PathOf("Probe.kdf"))));
  EXPECT_EQ(describe(), before);
}

}  // namespace
