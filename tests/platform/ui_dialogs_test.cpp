// Message boxes and file dialogs under the test seam: answers, records,
// and unexpected requests.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "fw/FolderItem.h"
#include "fw/Graphics.h"
#include "fw/MessageDialog.h"
#include "fw/OpenDialog.h"
#include "fw/PrintCommand.h"
#include "fw/PrinterSetup.h"
#include "fw/SaveAsDialog.h"
#include "fw/SelectFolderDialog.h"
#include "fw/testing.h"
#include "fw/testing_dialogs.h"
#include "fw/testing_print.h"
#include "support/RunTool.h"
#include "ui/DialogSeam_p.h"

#include <QComboBox>
#include <QFileDialog>
#include <QLabel>

using fw::MessageDialog;
namespace Expect = fw::testing::Expect;
namespace Recorded = fw::testing::Recorded;

namespace {

class Dialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    fw::testing::Enable();
    Expect::ClearDialogs();
  }
  void TearDown() override { EXPECT_EQ(Expect::PendingDialogs(), 0); }

  // A yes/no/cancel box as the program's message routine builds it.
  static void YesNoCancel(MessageDialog& m) {
    m.SetIcon(MessageDialog::IconForCode(32));
    m.SetTitle("Frage");
    m.SetMessage("Speichern?");
    m.SetExplanation("Die Änderungen gehen sonst verloren.");
    m.ActionButton()->SetCaption("&Ja");
    m.AlternateActionButton()->SetCaption("Nein");
    m.AlternateActionButton()->SetVisible(true);
    m.CancelButton()->SetCaption("Abbre&chen");
    m.CancelButton()->SetVisible(true);
  }
};

TEST_F(Dialogs, MessageAnswersReturnTheirButton) {
  const struct {
    int answer;
    const char* caption;  // answer by caption when set
    int slot;             // 0 action, 1 alternate, 2 cancel
  } cases[] = {{1, nullptr, 0}, {2, nullptr, 1}, {0, nullptr, 2},
               {-1, "ja", 0},   {-1, "Nein", 1}, {-1, "Abbrechen", 2}};
  for (const auto& c : cases) {
    MessageDialog m;
    YesNoCancel(m);
    if (c.caption) Expect::Message({.title = "frage"}).Answer(c.caption);
    else Expect::Message({.title = "Frage", .message = "Speichern?"}).Answer(c.answer);
    const fw::Ref<fw::MessageDialogButton> expected[] = {m.ActionButton(), m.AlternateActionButton(),
                                                          m.CancelButton()};
    EXPECT_EQ(m.ShowModal(), expected[c.slot]) << (c.caption ? c.caption : "") << c.answer;
  }
  const auto& rec = Recorded::Messages().back();
  EXPECT_EQ(rec.icon, MessageDialog::GraphicQuestion);
  EXPECT_EQ(rec.title, "Frage");
  EXPECT_EQ(rec.explanation, "Die Änderungen gehen sonst verloren.");
  ASSERT_EQ(rec.captions.size(), 3u);
  EXPECT_TRUE(rec.captions[0].Exact("&Ja"));
  EXPECT_TRUE(rec.captions[2].Exact("Abbre&chen"));
  EXPECT_EQ(rec.answer, 0);
}

TEST_F(Dialogs, UnexpectedOrMismatchedBoxesThrow) {
  MessageDialog m;
  m.SetTitle("Fehler");
  m.SetMessage("Datei fehlt");
  try {
    m.ShowModal();
    ADD_FAILURE() << "no exception";
  } catch (const fw::testing::UnexpectedModal& e) {
    EXPECT_EQ(e.Title(), "Fehler");
  }
  Expect::Message({.message = "anderer Text"}).Answer(1);
  EXPECT_THROW(m.ShowModal(), fw::testing::UnexpectedModal);
  Expect::Message().Answer(2);  // the second button is hidden by default
  EXPECT_THROW(m.ShowModal(), fw::testing::UnexpectedModal);
  Expect::Message().Answer("Cancel");  // hidden as well
  EXPECT_THROW(m.ShowModal(), fw::testing::UnexpectedModal);
  // Defaults: one visible "OK" button that Return presses.
  EXPECT_TRUE(m.ActionButton()->Default());
  EXPECT_TRUE(m.CancelButton()->Cancel());
  EXPECT_THROW(fw::MsgBox("Hallo"), fw::testing::UnexpectedModal);  // nothing expected
}

TEST_F(Dialogs, MsgBoxIsAPlainBoxWithOk) {
  Expect::Message({.message = "Hallo"}).Answer("ok");
  fw::MsgBox("Hallo");
  const auto& rec = Recorded::Messages().back();
  EXPECT_EQ(rec.captions, (std::vector<fw::String>{"OK"}));
  EXPECT_EQ(rec.icon, MessageDialog::GraphicNone);
  // Its one button is what Return and Escape press.
  EXPECT_EQ(rec.defaultAnswer, 1);
  EXPECT_EQ(rec.escapeAnswer, 1);
}

// The seam records the buttons Return and Escape would press: only visible
// ones count.
TEST_F(Dialogs, TheSeamRecordsTheButtonsReturnAndEscapePress) {
  MessageDialog m;
  Expect::Message().Answer(1);
  m.ShowModal();  // "OK" the default, the cancel button hidden
  EXPECT_EQ(Recorded::Messages().back().defaultAnswer, 1);
  EXPECT_EQ(Recorded::Messages().back().escapeAnswer, -1);
  m.CancelButton()->SetVisible(true);
  m.AlternateActionButton()->SetVisible(true);
  m.ActionButton()->SetDefault(false);
  m.AlternateActionButton()->SetDefault(true);
  Expect::Message().Answer(0);
  m.ShowModal();
  EXPECT_EQ(Recorded::Messages().back().defaultAnswer, 2);
  EXPECT_EQ(Recorded::Messages().back().escapeAnswer, 0);
}

TEST(MessageDialogIcons, ProgramCodes) {
  const struct { int code, icon; } cases[] = {
      {16, MessageDialog::GraphicStop}, {32, MessageDialog::GraphicQuestion},
      {48, MessageDialog::GraphicCaution}, {64, MessageDialog::GraphicNote},
      {0, MessageDialog::GraphicNone}, {3, MessageDialog::GraphicNone}};
  for (const auto& c : cases) EXPECT_EQ(MessageDialog::IconForCode(c.code), c.icon) << c.code;
}

TEST_F(Dialogs, FileDialogsAnsweredAndRecorded) {
  Expect::OpenFile("/tmp/rechnung.kdf");
  fw::OpenDialog open;
  open.SetTitle("Datenbank öffnen");
  open.SetFilter("Database;");
  open.SetInitialDirectory(fw::New<fw::FolderItem>("/tmp"));
  fw::Ref<fw::FolderItem> f = open.ShowModal();
  ASSERT_TRUE(f);
  EXPECT_EQ(f->NativePath(), "/tmp/rechnung.kdf");
  const auto& rec = Recorded::FileDialogs().back();
  EXPECT_EQ(rec.kind, 0);
  EXPECT_EQ(rec.title, "Datenbank öffnen");
  EXPECT_EQ(rec.filter, "Database;");
  EXPECT_EQ(rec.folder, "/tmp");

  Expect::SaveFile(nullptr);  // the user cancels
  fw::SaveAsDialog save;
  save.SetSuggestedFileName("Rechnung.pdf");
  EXPECT_FALSE(save.ShowModal());
  EXPECT_EQ(Recorded::FileDialogs().back().suggestedName, "Rechnung.pdf");

  Expect::SelectFolder("/var");
  EXPECT_EQ(fw::SelectFolderDialog().ShowModal()->NativePath(), "/var");

  Expect::OpenFile("/tmp/x");  // a save dialog does not take an open answer
  EXPECT_THROW(save.ShowModal(), fw::testing::UnexpectedModal);
  EXPECT_THROW(open.ShowModal(), fw::testing::UnexpectedModal);  // nothing left
}

TEST_F(Dialogs, PageSetupAndPrintAnsweredAndRecorded) {
  const std::string pdf = std::string(std::getenv("HOME")) + "/seam.pdf";
  fw::PrinterSetup setup;
  setup.SetPaper("A4");
  setup.SetLandscape(false);
  Expect::PageSetup(true, [](fw::PrinterSetup& s) { s.SetLandscape(true); });  // what the user chose
  EXPECT_TRUE(setup.PageSetupDialog());
  EXPECT_TRUE(setup.Landscape());
  ASSERT_EQ(Recorded::PageSetups().size(), 1u);
  EXPECT_FALSE(Recorded::PageSetups().back().Landscape());  // as shown
  Expect::PageSetup(false, [](fw::PrinterSetup& s) { s.SetLandscape(false); });
  EXPECT_FALSE(setup.PageSetupDialog());
  EXPECT_TRUE(setup.Landscape());  // a cancelled dialog changes nothing

  Expect::Print(fw::String(pdf));
  {
    fw::Ref<fw::Graphics> g = fw::OpenPrinterDialog(setup);
    ASSERT_TRUE(g);
    g->DrawString("Seite eins", 10, 20);
    EXPECT_TRUE(g->NextPage());
    g->DrawString("Seite zwei", 10, 20);
  }
  ASSERT_EQ(Recorded::Prints().size(), 1u);
  EXPECT_TRUE(Recorded::Prints().back().withDialog);
  EXPECT_TRUE(Recorded::Prints().back().setup.Landscape());
  EXPECT_EQ(Recorded::Prints().back().pdfPath.Utf8(), pdf);
  if (testsupport::HaveTool("pdfinfo")) {
    const auto info = testsupport::RunTool({"pdfinfo", pdf});
    ASSERT_TRUE(info);
    EXPECT_NE(info->find("Pages:           2"), std::string::npos) << *info;
    EXPECT_NE(info->find("842 x 595 pts"), std::string::npos) << *info;  // A4 across
  }

  std::filesystem::remove(pdf);
  Expect::Print(nullptr);  // the user cancels the print dialog
  EXPECT_FALSE(fw::OpenPrinter(setup));
  EXPECT_FALSE(Recorded::Prints().back().withDialog);
  EXPECT_TRUE(Recorded::Prints().back().pdfPath.IsEmpty());
  EXPECT_FALSE(std::filesystem::exists(pdf));

  // Nothing expected: no dialog, no printer.
  EXPECT_THROW(setup.PageSetupDialog(), fw::testing::UnexpectedModal);
  EXPECT_THROW(fw::OpenPrinterDialog(setup), fw::testing::UnexpectedModal);
  Expect::Print(fw::String(pdf));
  EXPECT_EQ(Expect::PendingDialogs(), 1);
  Expect::ClearDialogs();
  EXPECT_TRUE(Recorded::Prints().empty());

  // A machine without a printer, with and without the print dialog; until
  // the seam is cleared.
  EXPECT_TRUE(fw::CanPrint(false));
  EXPECT_TRUE(fw::CanPrint(true));
  Expect::NoPrinter(true);
  EXPECT_FALSE(fw::CanPrint(false));
  EXPECT_TRUE(fw::CanPrint(true));
  Expect::NoPrinter();
  EXPECT_FALSE(fw::CanPrint(false));
  EXPECT_FALSE(fw::CanPrint(true));
  EXPECT_EQ(Expect::PendingDialogs(), 0);
  Expect::ClearDialogs();
  EXPECT_TRUE(fw::CanPrint(false));
}

// A print command's job: the printer at once or the print dialog as asked,
// after the page setup where asked; where no printer is set up the dialog
// all the same; where no dialog can be shown either, the message says so
// (before any page setup) and nothing is printed. As each window's print
// command opens it.
TEST_F(Dialogs, APrintCommandShowsThePrintDialogOrSaysThereIsNoPrinter) {
  const std::string pdf = std::string(std::getenv("HOME")) + "/command.pdf";
  struct Case {
    const char* name;
    int machine;  // 0 a printer, 1 no printer but the dialog, 2 neither
    bool withDialog, pageSetupFirst;
    int dialogs;  // the print job asked for: -1 none, 0 without the dialog, 1 with it
    bool said;    // the message that there is no printer
  } cases[] = {
      {"printer, no dialog", 0, false, false, 0, false},
      {"printer, dialog", 0, true, false, 1, false},
      {"printer, page setup and dialog", 0, true, true, 1, false},
      {"no printer: the dialog", 1, false, false, 1, false},
      {"no printer: the page setup, then the dialog", 1, false, true, 1, false},
      {"no printer, no dialog", 2, false, false, -1, true},
      {"no printer, no dialog, with page setup", 2, true, true, -1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Expect::ClearDialogs();
    if (c.machine) Expect::NoPrinter(c.machine == 1);
    const bool pageSetup = c.pageSetupFirst && !c.said;
    if (pageSetup) Expect::PageSetup(true);
    if (c.dialogs >= 0) Expect::Print(fw::String(pdf));
    if (c.said) Expect::Message({.message = fw::String(fw::kNoPrinterMessage)}).Answer(1);
    fw::PrinterSetup setup;
    bool setUp = !pageSetup;
    const bool got = static_cast<bool>(fw::OpenPrintCommandJob(setup, c.withDialog, c.pageSetupFirst, &setUp));
    EXPECT_EQ(setUp, pageSetup);
    EXPECT_EQ(got, c.dialogs >= 0);
    EXPECT_EQ(Expect::PendingDialogs(), 0);
    ASSERT_EQ(Recorded::Prints().size(), c.dialogs >= 0 ? 1u : 0u);
    if (c.dialogs >= 0) EXPECT_EQ(Recorded::Prints()[0].withDialog, c.dialogs == 1);
    EXPECT_EQ(Recorded::PageSetups().size(), pageSetup ? 1u : 0u);
    ASSERT_EQ(Recorded::Messages().size(), c.said ? 1u : 0u);
    if (c.said) EXPECT_EQ(Recorded::Messages()[0].explanation.Utf8(), fw::kNoPrinterExplanation);
  }
  // A cancelled page setup: no print job, nothing said.
  Expect::ClearDialogs();
  Expect::PageSetup(false);
  fw::PrinterSetup setup;
  EXPECT_FALSE(fw::OpenPrintCommandJob(setup, true, true));
  EXPECT_EQ(Recorded::PageSetups().size(), 1u);
  EXPECT_TRUE(Recorded::Prints().empty());
  EXPECT_TRUE(Recorded::Messages().empty());
  // The job as such tells where it went, for callers that say it themselves.
  Expect::NoPrinter();
  bool dialog = false, noPrinter = false;
  EXPECT_FALSE(fw::OpenPrintJob(setup, dialog, noPrinter));
  EXPECT_TRUE(dialog);
  EXPECT_TRUE(noPrinter);
  EXPECT_TRUE(Recorded::Messages().empty());
  Expect::ClearDialogs();
  std::filesystem::remove(pdf);
}

// The database export's folder dialog: its long prompt stands on a line of
// its own above the dialog, and the folder box keeps the room for the path
// (as the name box's label the prompt left it a few pixels: "...").
TEST(FileDialogPrompt, ALongPromptStandsAboveAndLeavesTheFolderBoxItsRoom) {
  fw::testing::Enable();
  QFileDialog dialog(nullptr, QStringLiteral("Datenbank nach ... exportieren"));
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  dialog.setFileMode(QFileDialog::Directory);
  dialog.setOption(QFileDialog::ShowDirsOnly, true);
  dialog.setDirectory(QString::fromStdString(std::getenv("HOME")));
  const fw::String prompt = "Geben Sie den Ort an, wo die Datenbank gespeichert werden soll!";
  fw::detail::PutPromptAbove(dialog, prompt);
  dialog.show();
  fw::testing::ProcessEvents();
  auto* folders = dialog.findChild<QComboBox*>(QStringLiteral("lookInCombo"));
  auto* label = dialog.findChild<QLabel*>(QStringLiteral("promptLabel"));
  ASSERT_TRUE(folders);
  ASSERT_TRUE(label);
  EXPECT_EQ(label->text().toStdString(), prompt.Utf8());
  EXPECT_LT(label->geometry().bottom(), folders->geometry().top());
  EXPECT_GE(folders->width(), dialog.width() / 3);
  EXPECT_GE(folders->width(), folders->fontMetrics().horizontalAdvance(dialog.directory().absolutePath()));
  dialog.hide();
}

}  // namespace
