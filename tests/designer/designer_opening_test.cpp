// The designer opens layout files through the loader: the shipped templates
// with their pages, the file named for the designer at its opening, and a
// layout saved by the designer reads back as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "controls/lstPopup.h"
#include "controls/labLabel.h"
#include "designer/cntBuilder.h"
#include "designer/wndQVReportDesigner.h"
#include "fw/testing.h"
#include "fw/testing_dialogs.h"
#include "fw/testing_dragdrop.h"
#include "fw/DragItem.h"
#include "reports/ReportObjects.h"
#include "support/TempFolderTest.h"
#include "NewLayoutAnswer.h"

namespace fs = std::filesystem;
namespace Expect = fw::testing::Expect;
using fw::String;

namespace {

// Drives one designer window through its ways of getting a layout: DataSource_Open, the static
// file name used at opening, LoadFile on the builder and a dropped file. SetUp puts the static
// switches in a known state, a test then calls OpenDesigner, and TearDown closes the window and
// resets them. Results are read largely from the labForm caption, where a star after "Datei:"
// marks a modified layout. The statics outlive a test, so a file name has to be set before
// OpenDesigner and cleared afterwards.
class Opening : public support::TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    fw::testing::Enable();
    wndQVReportDesigner::QVReportDesignerAsWindow = true;
    wndQVReportDesigner::QVReportDesignerAsWindow_OpenFile = "";
  }
  void TearDown() override {
    // Checked before ClearDialogs, so a dialog that was expected but never appeared fails the test
    // instead of vanishing with the clearing.
    EXPECT_EQ(Expect::PendingDialogs(), 0);
    Expect::ClearDialogs();
    if (w && !w->IsClosed()) {
      w->cntBuilderReport().Report_Close(true);
      w->Close();
    }
    fw::testing::ProcessEvents();
    wndQVReportDesigner::QVReportDesignerAsWindow = false;
    wndQVReportDesigner::QVReportDesignerAsWindow_OpenFile = "";
    TempFolderTest::TearDown();
  }
  void OpenDesigner() {
    auto* made = &fw::Shared<wndQVReportDesigner>();
    w = fw::Ref<wndQVReportDesigner>(std::dynamic_pointer_cast<wndQVReportDesigner>(made->SharedFromThis().Shared()));
    w->Show();
    fw::testing::ProcessEvents();
  }
  std::string PathOf(const std::string& rel) const { return (root / rel).string(); }

  fw::Ref<wndQVReportDesigner> w;
};

TEST_F(Opening, EveryShippedTemplateOpensWithItsPages) {
  OpenDesigner();
  cntBuilder& s = w->cntBuilderReport();
  int opened = 0;
  for (const auto& entry : fs::directory_iterator(fs::path(ZOV_SOURCE_DIR) / "share" / "reports")) {
    if (entry.path().extension() != ".kdf") continue;
    SCOPED_TRACE(entry.path().filename().string());
    ASSERT_TRUE(w->DataSource_Open(String(entry.path().string())));
    ASSERT_TRUE(s.Report_Current());
    EXPECT_GE(s.Report_Current()->Page_Count(), 1);
    EXPECT_EQ(s.lstPages().Data_Count(), s.Report_Current()->Page_Count());
    EXPECT_FALSE(s.Report_IsModified());
    EXPECT_EQ(w->labForm().Text().Utf8(), "Datei:  " + entry.path().string());
    ++opened;
  }
  // A folder without .kdf files would skip the loop body and pass unnoticed; the count rules that
  // out.
  EXPECT_GE(opened, 5);
}

TEST_F(Opening, TheFileNamedForTheDesignerOpensWithIt) {
  // Works on a copy in the temporary folder, since the test saves over the file it opens.
  fs::copy_file(fs::path(ZOV_SOURCE_DIR) / "share" / "reports" / "Invoice1.kdf", root / "Invoice1.kdf");
  wndQVReportDesigner::QVReportDesignerAsWindow_OpenFile = String(PathOf("Invoice1.kdf"));
  OpenDesigner();
  EXPECT_EQ(w->labForm().Text().Utf8(), "Datei:  " + PathOf("Invoice1.kdf"));
  EXPECT_EQ(w->DataSource()->NativePath().Utf8(), PathOf("Invoice1.kdf"));
  // A change, saved through the toolbar, reads back.
  cntBuilder& s = w->cntBuilderReport();
  // The answer is queued first because the question comes up while the button's action runs; after
  // "Nein" the layout still counts as modified.
  Expect::Message({.title = String("Seite hinzufügen")}).Answer("Nein");
  w->tbrReportDesigner_Action(w->tbrReportDesigner(), *w->Toolbar_GetButton(200));
  EXPECT_EQ(w->labForm().Text().Utf8(), "Datei: * " + PathOf("Invoice1.kdf"));
  w->tbrReportDesigner_Action(w->tbrReportDesigner(), *w->Toolbar_GetButton(103));
  EXPECT_EQ(w->labForm().Text().Utf8(), "Datei:  " + PathOf("Invoice1.kdf"));
  // Taken from the layout in memory after saving, so the comparison below sets what was saved
  // against what the file yields when read again.
  const int pages = s.Report_Current()->Page_Count();
  ASSERT_TRUE(w->DataSource_Open(String(PathOf("Invoice1.kdf"))));
  EXPECT_EQ(s.Report_Current()->Page_Count(), pages);
  EXPECT_TRUE(s.Report_Current()->Mod_Timestamp);
}

TEST_F(Opening, AFileGoneSinceItWasNamedOpensNothing) {
  // The test puts no file of this name in the temporary folder, so the designer must start without
  // a layout.
  wndQVReportDesigner::QVReportDesignerAsWindow_OpenFile = String(PathOf("Gone.kdf"));
  OpenDesigner();
  EXPECT_EQ(w->labForm().Text().Utf8(), "Kein Formular geladen");
  EXPECT_FALSE(w->cntBuilderReport().Report_Current());
}

TEST_F(Opening, ALoadedFileKeepsItsTextAndReportsOneChange) {
  // The umlaut is written as the single byte E4; once loaded, Report_Text must hold it as the
  // UTF-8 pair C3 A4.
  Put("Probe.kdf", "[report]\r\nname=Probe\r\npagecount=1\r\ndescription=Gr\xE4tsch\r\n\r\n[pg1]\r\n");
  OpenDesigner();
  cntBuilder& s = w->cntBuilderReport();
  ASSERT_TRUE(s.LoadFile(String(PathOf("Probe.kdf"))));
  ASSERT_TRUE(s.Report_Current());
  EXPECT_NE(s.Report_Text.Utf8().find("description=Gr\xC3\xA4tsch"), std::string::npos);  // Windows-1252
  EXPECT_FALSE(s.Report_IsModified());
  EXPECT_FALSE(s.newReport());
  s.Report_Modified();
  EXPECT_EQ(w->labForm().Text().Utf8(), "Datei: * " + PathOf("Probe.kdf"));
  // Closing a modified layout asks first; "Nein" drops the change and the close still returns
  // true.
  Expect::Message({.title = String("Formular speichern")}).Answer("Nein");
  EXPECT_TRUE(w->DataSource_Close(true));
}

TEST_F(Opening, ADroppedLayoutOpensAfterTheSaveQuestion) {
  fs::copy_file(fs::path(ZOV_SOURCE_DIR) / "share" / "reports" / "Invoice1.kdf", root / "Invoice1.kdf");
  OpenDesigner();
  cntBuilder& s = w->cntBuilderReport();
  // The new layout is there to be unsaved: its loss is what the drop has to ask about.
  support::AnswerNewLayout();
  s.Report_New();
  fw::DragItem item;
  item.SetFolderItem(fw::GetFolderItem(String(PathOf("Invoice1.kdf"))));
  Expect::Message({.title = String("Formular speichern")}).Answer("Nein");
  fw::testing::Sim::Drop(s, 300, 200, item);
  fw::testing::ProcessEvents();
  ASSERT_TRUE(s.Report_Current());
  EXPECT_EQ(w->labForm().Text().Utf8(), "Datei:  " + PathOf("Invoice1.kdf"));
}

}  // namespace
