// The designer window: its opening, toolbar and command buttons, file label,
// View menu marks, menu commands, keys, dropped files and closing.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "controls/CNamedValues.h"
#include "controls/DialogRoutines.h"
#include "controls/labLabel.h"
#include "designer/cntBuilder.h"
#include "designer/dlgMemo.h"
#include "controls/edtMemoBox.h"
#include "designer/wndQVReportDesigner.h"
#include "fw/Clock.h"
#include "fw/DragItem.h"
#include "fw/MenuItem.h"
#include "fw/Timer.h"
#include "fw/testing.h"
#include "fw/testing_dialogs.h"
#include "fw/testing_dragdrop.h"
#include "reports/ReportObjects.h"
#include "reports/modPrintingGlobals.h"
#include "support/TempFolderTest.h"
#include "NewLayoutAnswer.h"

namespace fs = std::filesystem;
namespace Expect = fw::testing::Expect;
namespace Recorded = fw::testing::Recorded;
using fw::String;

namespace {

// Each test starts with a newly opened designer window in w and a temporary folder in root.
// Dialogs are scripted: a test queues the expected question and its answer first, then runs the
// command that raises it.
class DesignerWindow : public support::TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    fw::testing::Enable();
    // Both statics are set before Open(), because the window reads the flag while it is being
    // made. The toolbar test shows this with the caption of the last button.
    wndQVReportDesigner::QVReportDesignerAsWindow = true;
    wndQVReportDesigner::QVReportDesignerAsWindow_OpenFile = "";
    w = Open();
  }
  void TearDown() override {
    // An expected dialog that never came fails the test here. The leftovers are then dropped, so
    // they cannot answer a question in the next test.
    EXPECT_EQ(Expect::PendingDialogs(), 0);
    Expect::ClearDialogs();
    // Some tests close the window themselves. Otherwise the layout goes first, since closing a
    // window over a changed layout asks whether to save, and by now no answer is queued.
    if (!w->IsClosed()) {
      w->cntBuilderReport().Report_Close(true);
      w->Close();
    }
    fw::testing::ProcessEvents();
    wndQVReportDesigner::QVReportDesignerAsWindow = false;
    TempFolderTest::TearDown();
  }
  // Returns a counted reference, so the window object outlives its closing and IsClosed() can
  // still be asked. Called again after a Close(), it yields a window made anew.
  fw::Ref<wndQVReportDesigner> Open() {
    auto* made = &fw::Shared<wndQVReportDesigner>();
    fw::Ref<wndQVReportDesigner> held(std::dynamic_pointer_cast<wndQVReportDesigner>(made->SharedFromThis().Shared()));
    held->Show();
    fw::testing::ProcessEvents();
    return held;
  }
  std::string PathOf(const std::string& rel) const { return (root / rel).string(); }
  std::string Label() const { return w->labForm().Text().Utf8(); }
  // A new layout saved into `rel`.
  void NewSaved(const std::string& rel) {
    // The answer must be queued before the command, because the dialog runs inside
    // InvokeMenuHandler. Afterwards the layout has a path and no changes, so a test that wants the
    // save question calls Report_Modified() first.
    support::AnswerNewLayout();
    EXPECT_TRUE(w->InvokeMenuHandler("mniFileNew"));
    Expect::SaveFile(String(PathOf(rel)));
    EXPECT_TRUE(w->InvokeMenuHandler("mniFileSave"));
  }
  // Reads the check marks of an indexed menu group through its accessor, from item 0 to count - 1.
  // A group of four with only its third item marked gives {false, false, true, false}.
  std::vector<bool> Checks(fw::Ref<fw::MenuItem> (wndQVReportDesigner::*member)(int) const, int count) const {
    std::vector<bool> marks;
    for (int k = 0; k < count; ++k) marks.push_back(((*w).*member)(k)->Checked());
    return marks;
  }

  // Tests may put a newly opened window here. TearDown closes whichever one it holds last, so it
  // must never be left empty.
  fw::Ref<wndQVReportDesigner> w;
};

TEST_F(DesignerWindow, OpensEmptyWithItsTitleVersionAndMarks) {
  EXPECT_EQ(w->Title().Utf8(), "ZOV - Formulardesigner");
  EXPECT_EQ(w->lblVersion().Text().Utf8(), "Version: 2010.2.5");
  EXPECT_EQ(Label(), "Kein Formular geladen");
  EXPECT_TRUE(DialogValues);
  EXPECT_EQ(w->ExtrasMenu()->Count(), 0);
  // This timer closes the window after a click on the toolbar's close button, so it has to be idle
  // in a window just opened.
  EXPECT_FALSE(w->tmClose().Enabled());
  // The surface's starting unit, raster and zoom are marked in the View menu.
  EXPECT_EQ(Checks(&wndQVReportDesigner::mniView_MeasuringUnit_Value, 3), (std::vector<bool>{true, false, false}));
  EXPECT_EQ(Checks(&wndQVReportDesigner::mniRaster_Data, 4), (std::vector<bool>{false, false, true, false}));
  EXPECT_EQ(Checks(&wndQVReportDesigner::mniRaster_Zoom_Value, 6),
            (std::vector<bool>{false, true, false, false, false, false}));
  // The raster captions depend on the measuring unit. Here they are in millimetres; the View menu
  // test sees the same items change to inches and pixels.
  EXPECT_EQ(w->mniRaster_Data(1)->Text().Utf8(), "1 mm");
  // Nothing to save, no element order without a layout.
  w->Event_EnableMenuItems();
  EXPECT_FALSE(w->mniFileSave()->Enabled());
  EXPECT_FALSE(w->mniEdit_ElementOrder()->Enabled());
  EXPECT_EQ(w->mniFileQuit()->Text().Utf8(), "Designer schliessen");
  EXPECT_FALSE(w->Toolbar_GetButton(103)->Enabled());
}

TEST_F(DesignerWindow, TheToolbarHoldsItsButtonsInOrder) {
  // The command does not identify a row: the separators and the closing button all carry 0.
  struct Row {
    const char* name;
    std::int32_t command;
    const char* caption;
    const char* help;
  };
  const Row rows[] = {
      {"tbn100", 100, "Neues Formular", "Neues Formular erstellen...  Cmd+N"},
      {"tbn101", 101, "Formular öffnen", "Formular öffnen...  Cmd+O"},
      {"tbn103", 103, "Speichern", "Formular speichern...  Cmd+S"},
      {"tbnSep1", 0, "", ""},
      {"tbn201", 201, "Formular-Einstellungen", "Einstellungen des Formulars bearbeiten...  Cmd+E"},
      {"tbn200", 200, "Neue Seite", "Neue Seite hinzufügen...  Ctrl+B"},
      {"tbnSep2", 0, "", ""},
      {"tbn401", 401, "Kopieren", "Aktuelle(s) Seite/Element kopieren...  Ctrl+C"},
      {"tbn402", 402, "Einfügen", "Kopierte(s) Seite/Element einfügen...  Ctrl+V"},
      {"tbnSep3", 0, "", ""},
      {"tbn301", 301, "Drucken", "Formular drucken...  Cmd+P"},
      {"tbn302", 302, "Aktuelle Seite drucken", "Aktuelle Seite drucken  Cmd+Shift+P"},
      {"tbnSep4", 0, "", ""},
      {"tbn0", 0, "Designer schliessen", "Das QVReport Designer Fenster schliessen"},
  };
  tbrToolbar& bar = w->tbrReportDesigner();
  // A fatal check, because the loop below reads exactly fourteen items and rows, and a shorter bar
  // would be read past its end.
  ASSERT_EQ(bar.Count(), 14);
  for (int i = 0; i < 14; ++i) {
    SCOPED_TRACE(rows[i].name);
    auto b = std::dynamic_pointer_cast<tbnToolbutton>(bar.Item(i).Shared());
    ASSERT_TRUE(b);
    EXPECT_EQ(b->Name().Utf8(), rows[i].name);
    EXPECT_EQ(b->Command, rows[i].command);
    EXPECT_EQ(b->Caption().Utf8(), rows[i].caption);
    EXPECT_EQ(b->HelpTag().Utf8(), rows[i].help);
    // The fourth character of the name tells the kinds apart: "tbnSep1" has an S there, "tbn100" a
    // digit.
    const bool separator = rows[i].name[3] == 'S';
    EXPECT_EQ(b->Style(), separator ? fw::ToolButton::StyleSeparator : fw::ToolButton::StylePush);
    EXPECT_EQ(!b->Icon(), separator);  // every button shows its picture
  }
  // Separators carry 0: the first of them answers for 0.
  EXPECT_EQ(w->Toolbar_GetButton(0)->Name().Utf8(), "tbnSep1");
  // A command that no button carries gives an empty reference, so a caller has to test the result
  // before using it.
  EXPECT_FALSE(w->Toolbar_GetButton(999));

  // A designer made before the program runs it as a window reads "Beenden".
  w->Close();
  fw::testing::ProcessEvents();
  // The flag changes only between the closing and the reopening, as the captions are settled when
  // the window is made. Changing it under an open window would not show what is tested here.
  wndQVReportDesigner::QVReportDesignerAsWindow = false;
  w = Open();
  auto last = std::dynamic_pointer_cast<tbnToolbutton>(w->tbrReportDesigner().Item(13).Shared());
  EXPECT_EQ(last->Caption().Utf8(), "Beenden");
  EXPECT_EQ(last->HelpTag().Utf8(), "Programm beenden");
  // Puts back the value from SetUp, so TearDown closes this window under the same setting as in
  // the other tests.
  wndQVReportDesigner::QVReportDesignerAsWindow = true;
}

TEST_F(DesignerWindow, AButtonTakesCommandTextsAsTheToolbarShowsThem) {
  struct Case {
    const char* given;
    const char* shown;
  };
  // A single ampersand is dropped and a double one becomes one. Exactly three trailing dots are
  // cut: "Vier...." has four, so one stays.
  const Case cases[] = {{"&Neues Formular...", "Neues Formular"},
                        {"Vier....", "Vier."},
                        {"A&&B", "A&B"},
                        {"Ohne", "Ohne"}};
  for (const Case& c : cases) {
    tbnToolbutton b;
    b.Cmd_Caption(c.given);
    EXPECT_EQ(b.Cmd_Caption().Utf8(), c.shown) << c.given;
  }
  tbnToolbutton b;
  b.Cmd_HelpTag("Hilfe");
  b.Cmd_KeyboardShortcut("Cmd+X");
  EXPECT_EQ(b.HelpTag().Utf8(), "Hilfe");  // the shortcut shows from the next help tag on
  b.Cmd_HelpTag("Hilfe");
  // The shortcut is joined to the help text with two spaces, the same form as in the toolbar's
  // table above.
  EXPECT_EQ(b.HelpTag().Utf8(), "Hilfe  Cmd+X");
  // An empty help text stays empty even though a shortcut is still set, so no tag appears that
  // holds only the shortcut.
  b.Cmd_HelpTag("");
  EXPECT_EQ(b.HelpTag().Utf8(), "");
  b.Cmd_Name("tbn5");
  // An empty name is ignored and the former one stays.
  b.Cmd_Name("");
  EXPECT_EQ(b.Cmd_Name().Utf8(), "tbn5");
  b.Cmd_Visible(false);
  EXPECT_FALSE(b.Enabled());

  // A negative command or a place that holds no button changes nothing.
  const int count = w->tbrReportDesigner().Count();
  // The second argument is the command and the last one the place, counted from 0.
  w->Toolbar_AddItem("X", -1, nullptr, nullptr, "", "", -1);
  w->Toolbar_AddItem("Neu", 7, nullptr, nullptr, "", "", 0);  // re-describes the first button
  EXPECT_EQ(w->tbrReportDesigner().Count(), count);
  EXPECT_EQ(w->tbrReportDesigner().Item(0)->Caption().Utf8(), "Neu");
  // The name is built from the command, so giving the first button command 7 also renames it from
  // "tbn100" to "tbn7".
  EXPECT_EQ(w->Toolbar_GetButton(7)->Name().Utf8(), "tbn7");
}

TEST_F(DesignerWindow, TheFileLabelAndSaveButtonFollowTheLayout) {
  support::AnswerNewLayout();
  EXPECT_TRUE(w->InvokeMenuHandler("mniFileNew"));
  // The star marks unsaved changes and the path follows it. A new layout has no path yet, so the
  // label ends after the star; once saved, a space takes the star's place, hence the two spaces
  // below.
  EXPECT_EQ(Label(), "Datei: * ");
  EXPECT_TRUE(w->Toolbar_GetButton(103)->Enabled());
  EXPECT_TRUE(w->mniFileSave()->Enabled());
  // A layout without a path makes the save command ask for a file, so that answer is queued as
  // well.
  Expect::SaveFile(String(PathOf("Neu.kdf")));
  EXPECT_TRUE(w->InvokeMenuHandler("mniFileSave"));
  EXPECT_EQ(Label(), "Datei:  " + PathOf("Neu.kdf"));
  EXPECT_FALSE(w->Toolbar_GetButton(103)->Enabled());
  w->cntBuilderReport().Report_Modified();
  // The label follows the change at once, with no event run in between.
  EXPECT_EQ(Label(), "Datei: * " + PathOf("Neu.kdf"));
  w->Event_EnableMenuItems();
  EXPECT_TRUE(w->mniFileSave()->Enabled());
  EXPECT_TRUE(w->mniEdit_ElementOrder()->Enabled());
  // "Nein" discards the changes and lets the closing go on, so DataSource_Close returns true.
  Expect::Message({.title = String("Formular speichern")}).Answer("Nein");
  EXPECT_TRUE(w->DataSource_Close(true));
  EXPECT_EQ(Label(), "Kein Formular geladen");
  // The window and its surface must agree on the layout file, also when no layout is loaded.
  EXPECT_EQ(w->DataSource(), w->cntBuilderReport().Report_File());
}

TEST_F(DesignerWindow, TheViewMenuSetsTheSurfaceAndMarksTheChoice) {
  cntBuilder& s = w->cntBuilderReport();
  // Unit items count from 0 but units from 1, so item 2 sets unit 3, inches.
  EXPECT_TRUE(w->mniView_MeasuringUnit_Value(2)->Event_Action());
  EXPECT_EQ(s.MeasuringUnit(), 3);
  EXPECT_EQ(Checks(&wndQVReportDesigner::mniView_MeasuringUnit_Value, 3), (std::vector<bool>{false, false, true}));
  std::vector<std::string> captions;
  for (int k = 0; k < 4; ++k) captions.push_back(w->mniRaster_Data(k)->Text().Utf8());
  EXPECT_EQ(captions, (std::vector<std::string>{"Ohne", "0.1 \"", "0.2 \"", "0.5 \""}));
  EXPECT_TRUE(w->mniView_MeasuringUnit_Value(1)->Event_Action());
  EXPECT_EQ(w->mniRaster_Data(3)->Text().Utf8(), "20 px");

  // Raster and zoom, unlike the unit, take the item's index as their value: item 3 sets 3.
  EXPECT_TRUE(w->mniRaster_Data(3)->Event_Action());
  EXPECT_EQ(s.Raster(), 3);
  EXPECT_EQ(Checks(&wndQVReportDesigner::mniRaster_Data, 4), (std::vector<bool>{false, false, false, true}));
  EXPECT_TRUE(w->mniRaster_Zoom_Value(3)->Event_Action());
  EXPECT_EQ(s.Zoom(), 3);
  EXPECT_EQ(Checks(&wndQVReportDesigner::mniRaster_Zoom_Value, 6),
            (std::vector<bool>{false, false, false, true, false, false}));
  // The command toggles: the first call hides the raster and clears the mark, the second brings
  // both back.
  EXPECT_TRUE(w->InvokeMenuHandler("mniRaster_Show"));
  EXPECT_FALSE(s.Raster_Visible());
  EXPECT_FALSE(w->mniRaster_Show()->Checked());
  EXPECT_TRUE(w->InvokeMenuHandler("mniRaster_Show"));
  EXPECT_TRUE(w->mniRaster_Show()->Checked());
  // Units outside 1 to 3 leave the raster captions.
  w->cntBuilderReport_MeasuringUnit_Changed(s, 4);
  EXPECT_EQ(w->mniRaster_Data(3)->Text().Utf8(), "20 px");
  // Item k stands for unit k + 1, so unit 4 matches none of the three and every mark goes.
  EXPECT_EQ(Checks(&wndQVReportDesigner::mniView_MeasuringUnit_Value, 3), (std::vector<bool>{false, false, false}));
}

TEST_F(DesignerWindow, EditCommandsAndKeysGoToTheSurface) {
  NewSaved("Neu.kdf");
  EXPECT_FALSE(w->InvokeMenuHandler("mniEdit_Delete"));  // page view not active
  EXPECT_FALSE(w->onCommand(102));
  EXPECT_FALSE(w->Event_KeyDown(String::FromCodePoint(127)));
  // The click makes the page view active. Without it the delete command and key are refused, as
  // the three checks above show.
  fw::testing::Sim::Click(w->cntBuilderReport().cnvPreview(), 40, 40);
  EXPECT_TRUE(w->Event_KeyDown(String::FromCodePoint(31)));
  EXPECT_FALSE(w->Event_KeyDown("x"));
  // Delete on the page view asks about the page chosen in the element list.
  Expect::Message({.title = String("Seite löschen")}).Answer("&Nein");
  fw::testing::Sim::Key(w->cntBuilderReport().cnvPreview(), String::FromCodePoint(127));
  EXPECT_EQ(Recorded::Messages().back().title.Utf8(), "Seite löschen");
  // An expectation serves one dialog, so the second question needs its own, though it is the same
  // as the first.
  Expect::Message({.title = String("Seite löschen")}).Answer("&Nein");
  EXPECT_TRUE(w->InvokeMenuHandler("mniEdit_Delete"));
}

TEST_F(DesignerWindow, ADroppedLayoutOpensOnlyWhenItIsARegularLayoutFile) {
  NewSaved("Neu.kdf");
  Put("Other.kdf", "[report]\r\nname=Other\r\n");
  Put("Other.txt", "[report]\r\n");
  // The folder and the pipe carry the right extension, so a check of the name alone would let them
  // through.
  fs::create_directory(root / "Folder.kdf");
  // Opening a pipe for reading waits until someone writes to it, so the designer must look at the
  // kind of file before opening it. The check is fatal because without the pipe this case would
  // only repeat the missing file.
  ASSERT_EQ(mkfifo((root / "Pipe.kdf").c_str(), 0600), 0);
  auto drop = [&](const std::string& rel) {
    fw::DragItem item;
    item.SetFolderItem(fw::GetFolderItem(String(PathOf(rel))));
    fw::testing::Sim::Drop(w->cntBuilderReport(), 300, 200, item);
    // Lets anything the drop put off run before the layout is checked.
    fw::testing::ProcessEvents();
  };
  // Refused drops do not even close the changed layout (no save question).
  w->cntBuilderReport().Report_Modified();
  // No save question is queued for these drops, and the path must stay that of the loaded layout.
  for (const char* refused : {"Other.txt", "Folder.kdf", "Pipe.kdf", "Missing.kdf"}) {
    drop(refused);
    EXPECT_EQ(w->cntBuilderReport().Report_FilePath().Utf8(), PathOf("Neu.kdf")) << refused;
    EXPECT_TRUE(w->cntBuilderReport().Report_Current()) << refused;
  }
  // A layout file: the save question comes first; cancel keeps the changes.
  Expect::Message({.title = String("Formular speichern")}).Answer(0);
  drop("Other.kdf");
  EXPECT_EQ(w->cntBuilderReport().Report_FilePath().Utf8(), PathOf("Neu.kdf"));
  EXPECT_TRUE(w->cntBuilderReport().Report_IsModified());
  // Only the first item of a drag is looked at.
  fw::DragItem two;
  two.SetFolderItem(fw::GetFolderItem(String(PathOf("Pipe.kdf"))));
  // Starts a second item in the drag, so the next call fills that one and leaves the pipe as the
  // first.
  two.AddItem();
  two.SetFolderItem(fw::GetFolderItem(String(PathOf("Other.kdf"))));
  // Had the second item been opened, the changed layout would have raised the save question, for
  // which nothing is queued here.
  fw::testing::Sim::Drop(w->cntBuilderReport(), 300, 200, two);
  EXPECT_EQ(w->cntBuilderReport().Report_FilePath().Utf8(), PathOf("Neu.kdf"));
  Expect::Message({.title = String("Formular speichern")}).Answer("Nein");
  EXPECT_TRUE(w->DataSource_Close(true));
}

TEST_F(DesignerWindow, ClosingAsksAboutUnsavedChangesAndResetsTheResolution) {
  NewSaved("Neu.kdf");
  w->cntBuilderReport().Report_Modified();
  // Differs from the 288 expected at the end, so the check shows that closing really set the
  // resolution back.
  modPrintingGlobals::SetResolution_DPI(144);
  // Answer 0 cancels, and the cancelled question keeps the window open.
  Expect::Message({.title = String("Formular speichern")}).Answer(0);
  w->Close();
  EXPECT_FALSE(w->IsClosed());
  // The toolbar's close button closes later, through the timer.
  fw::Clock::SetOverride(3.0e9);
  // The layout already has a path, so "Ja" saves without a file dialog and only one answer is
  // needed.
  Expect::Message({.title = String("Formular speichern")}).Answer("Ja");
  w->tbrReportDesigner_Action(w->tbrReportDesigner(), *w->tbrReportDesigner().Item(13));
  EXPECT_TRUE(w->tmClose().Enabled());
  EXPECT_FALSE(w->IsClosed());
  // Moves the overridden clock on far enough for the closing timer to fire, with no real waiting.
  fw::Clock::AdvanceMs(500);
  // The override holds beyond this window, so it is lifted before the test ends.
  fw::Clock::ClearOverride();
  EXPECT_TRUE(w->IsClosed());
  EXPECT_FALSE(w->cntBuilderReport().Report_IsModified());  // "Ja" saved it
  EXPECT_EQ(modPrintingGlobals::Resolution_DPI(), 288);
}

// As it closes the window tells which layout files were saved while it was
// open, each once (also one saved by the close's question); a window that
// saved nothing tells nothing.
std::vector<std::vector<String>> toldSaved;

TEST_F(DesignerWindow, ClosingTellsTheLayoutsSavedWhileItWasOpen) {
  // The list lives outside the fixture and would keep entries from an earlier run of this test.
  toldSaved.clear();
  wndQVReportDesigner::LayoutsSaved = [](const std::vector<String>& paths) { toldSaved.push_back(paths); };
  NewSaved("Neu.kdf");
  // Saves the same file a second time, which must not list it twice.
  w->cntBuilderReport().Report_Modified();
  EXPECT_TRUE(w->InvokeMenuHandler("mniFileSave"));
  support::AnswerNewLayout();
  EXPECT_TRUE(w->InvokeMenuHandler("mniFileNew"));
  // Two dialogs follow each other in this close: the save question, then the file choice, because
  // the second layout has no path yet.
  Expect::Message({.title = String("Formular speichern")}).Answer("Ja");
  Expect::SaveFile(String(PathOf("Zwei.kdf")));
  w->Close();
  ASSERT_TRUE(w->IsClosed());
  // One call carries both paths, in the order in which they were first saved.
  EXPECT_EQ(toldSaved, (std::vector<std::vector<String>>{{String(PathOf("Neu.kdf")), String(PathOf("Zwei.kdf"))}}));
  w = Open();
  w->Close();
  // The count stays at 1: without a saved layout the callback is not called at all, not even with
  // an empty list.
  EXPECT_EQ(toldSaved.size(), 1u);
  // The callback is static and would otherwise go on reporting windows closed by later tests.
  wndQVReportDesigner::LayoutsSaved = nullptr;
}

TEST_F(DesignerWindow, TheLayoutsTextShowsForReadingOnlyWhenThereIsOne) {
  EXPECT_TRUE(w->_mniRepText_Action());  // no text: no dialog
  w->cntBuilderReport().Report_Text = "[report]\nname=X";
  bool shown = false;
  // The function runs while the dialog is open, inside the menu command below, and must close it
  // so that the command can return. The flag proves that it ran, since its checks would otherwise
  // be skipped unnoticed.
  Expect::Modal<dlgMemo>([&](dlgMemo& d) {
    shown = true;
    EXPECT_EQ(d.Title().Utf8(), "Formular als Text");
    EXPECT_EQ(d.edtText().Text().Utf8(), "[report]\nname=X");
    EXPECT_TRUE(d.edtText().ReadOnly());
    d.Close();
  });
  EXPECT_TRUE(w->InvokeMenuHandler("mniRepText"));
  EXPECT_TRUE(shown);
}

TEST_F(DesignerWindow, TheAboutBoxNamesTheWindowAndVersion) {
  Expect::Message().Answer(1);
  EXPECT_TRUE(w->InvokeMenuHandler("mnuHelp_About"));
  const std::string text = Recorded::Messages().back().message.Utf8();
  // rfind with position 0 can match only at the start, so this tests the beginning of the text and
  // leaves the rest of the box open.
  EXPECT_EQ(text.rfind("ZOV - Formulardesigner\nVersion: 2010.2.5\n\n", 0), 0u) << text;
  // This window has neither a current module nor a progress display, so callers must expect null
  // from both.
  EXPECT_EQ(w->Module_Current(), nullptr);
  EXPECT_EQ(w->Progress(), nullptr);
}

}  // namespace
