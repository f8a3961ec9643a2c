// Printing, saving and mailing the previewed document: only a report
// finished for the record shown is used (else the command says it is being
// prepared and builds it); the PDF through the save dialog; the mail's PDF
// in the private folder, complete before the composer opens and removed
// when it closes; certified mail for a client with a PEC address; a report
// without pages refused.
#include "documents_view_fixture.h"

#include <sys/stat.h>

#include <chrono>
#include <thread>

#include "controls/ActionBar.h"
#include "controls/Actionbutton.h"
#include "fw/TextArea.h"
#include "fw/TextField.h"
#include "fw/testing_dialogs.h"
#include "fw/testing_print.h"
#include "mail/sendmail.h"
#include "mail/sendmailpec.h"
#include "printing/cntPrintPreview.h"
#include "runtime/PickedID.h"
#include "support/RunTool.h"

namespace doctest {
namespace {

class Printing : public ViewTest {
 protected:
  void BeforeOpen() override {
    const fs::path reports = folder_ / "data" / "reports";
    fs::create_directories(reports);
    for (const auto& e : fs::directory_iterator(fs::path(ZOV_SOURCE_DIR) / "share/reports"))
      fs::copy_file(e.path(), reports / e.path().filename());
    ZOVShared::DataFolder = fw::GetFolderItem(String((folder_ / "data").string()));
  }
  // The invoice shown in preview mode (after `sql` on it, when given); its
  // build not waited for. Shown in edit mode first, it stores its totals.
  String ShowInvoice(const char* sql = nullptr) {
    const String id = FirstOfType("Rechnung");
    ShowDocument("Rechnung", id);
    if (sql) EXPECT_TRUE(ZOVShared::DataDB->SQLExecute(String(sql), id));
    View().SelectAnsichtBar().SelectButton(0);  // "Vorschaumodus"
    EXPECT_EQ(View().CurrentID.Utf8(), id.Utf8());
    return id;
  }
  void WaitBuilt() {
    cntPrintPreview& p = View().cntReports();
    for (int i = 0; i < 3000 && p.Building(); ++i) {
      fw::testing::ProcessEvents();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_FALSE(p.Building());
    ASSERT_TRUE(p.Report());
  }
  static int Mode(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? static_cast<int>(st.st_mode & 0777) : -1;
  }
};

TEST_F(Printing, ACommandBeforeTheReportIsBuiltSaysSoThenSavesThePdf) {
  const String id = ShowInvoice();
  ASSERT_TRUE(View().cntReports().Building());
  Expect::Message({.message = String("Der Bericht wird vorbereitet.")}).Answer(1);
  View().PDFButton();  // no save dialog: none is expected
  EXPECT_EQ(Expect::PendingDialogs(), 0);
  WaitBuilt();
  const std::string pdf = (folder_ / "rechnung.pdf").string();
  Expect::SaveFile(String(pdf));
  View().PDFButton();
  ASSERT_TRUE(fs::exists(pdf));
  if (testsupport::HaveTool("pdfinfo")) {
    const auto info = testsupport::RunTool({"pdfinfo", pdf});
    ASSERT_TRUE(info);
    const std::size_t at = info->find("Pages:");
    ASSERT_NE(at, std::string::npos) << *info;
    EXPECT_EQ(std::stoi(info->substr(at + 6)), View().cntReports().Report()->Page_Count()) << *info;
    const auto text = testsupport::RunTool({"pdftotext", pdf, "-"});
    ASSERT_TRUE(text);
    const String number = One("SELECT Nummer FROM Docs WHERE ID = ?", {id});
    EXPECT_NE(text->find("Nr. - N. " + number.Utf8()), std::string::npos) << *text;
  }
  // The print goes to the printer after its dialog.
  const std::string printed = (folder_ / "printed.pdf").string();
  Expect::Print(String(printed));
  View().PrintButton();
  EXPECT_TRUE(fs::exists(printed));
  // A report held for another record is not used: it is built anew first.
  View().CurrentID = One("SELECT max(ID) FROM Docs WHERE Doctyp = 'Rechnung' AND jahr = '2015'");
  ASSERT_NE(View().CurrentID, id);
  Expect::Message({.message = String("Der Bericht wird vorbereitet.")}).Answer(1);
  View().PDFButton();
  EXPECT_TRUE(View().cntReports().Building());
  EXPECT_EQ(ZOVShared::PickedID, View().CurrentID);
  WaitBuilt();
}

TEST_F(Printing, TheMailTakesACompleteFileFromThePrivateFolderAndRemovesItAfterwards) {
  const String id = ShowInvoice();
  const String client = One("SELECT KundeID FROM Docs WHERE ID = ?", {id});
  ASSERT_TRUE(ZOVShared::DataDB->SQLExecute("UPDATE Clients SET Mail = 'anna@example.org', PEC = '  ' WHERE ID = ?",
                                            client));
  WaitBuilt();
  std::string attached;
  Expect::Message({.message = "Unter Einstellungen bitte die Serverdaten für den SMTP Server eingeben!"}).Answer(1);
  Expect::Modal<sendmail>([&](sendmail& m) {
    attached = m.AttachmentPath().Utf8();
    // The field names the attachment, not the private folder it is in.
    EXPECT_EQ(m.fileFld().Text().Utf8(), "Doc.pdf");
    EXPECT_EQ(m.txtan().Text().Utf8(), "anna@example.org");
    EXPECT_EQ(m.subjectFld().Text().Utf8(), "Rechnung");
    EXPECT_EQ(m.txtBody().Text().Utf8().rfind("Rechnung als PDF Datei beigelegt!\nMfG\n", 0), 0u)
        << m.txtBody().Text().Utf8();
    EXPECT_EQ(fs::path(attached).filename(), "Doc.pdf");
    EXPECT_EQ(Mode(attached), 0600);
    EXPECT_EQ(Mode(fs::path(attached).parent_path().string()), 0700);
    EXPECT_EQ(attached.find((folder_ / "data").string()), std::string::npos);
    std::string head(5, '\0');
    FILE* f = std::fopen(attached.c_str(), "rb");
    ASSERT_TRUE(f);
    ASSERT_EQ(std::fread(head.data(), 1, 5, f), 5u);
    std::fclose(f);
    EXPECT_EQ(head, "%PDF-");
    m.Close();
  });
  View().PDFMailButton();
  ASSERT_FALSE(attached.empty());
  EXPECT_FALSE(fs::exists(attached));  // gone with the composer

  // A PEC address, blanks and all, gets certified mail.
  ASSERT_TRUE(ZOVShared::DataDB->SQLExecute("UPDATE Clients SET PEC = ' pec@example.it ' WHERE ID = ?", client));
  Expect::Message({.message = "Unter Einstellungen bitte die Serverdaten für den SMTP PEC Server eingeben!"}).Answer(1);
  Expect::Modal<sendmailpec>([&](sendmailpec& m) {
    EXPECT_EQ(m.txtan().Text().Utf8(), " pec@example.it ");
    EXPECT_TRUE(fs::exists(m.AttachmentPath().Utf8()));
    EXPECT_EQ(m.fileFld().Text().Utf8(), "Doc.pdf");
    m.Close();
  });
  View().PDFMailButton();
}

TEST_F(Printing, AReportWithoutPagesIsNeitherSavedNorMailed) {
  ShowInvoice("UPDATE Docs SET grundbetrag1 = '', grundbetrag2 = '', grundbetrag3 = '' WHERE ID = ?");
  WaitBuilt();
  ASSERT_EQ(View().cntReports().Report()->Page_Count(), 0);
  Expect::Message({.title = String("Fehler")}).Answer(1);
  View().PDFMailButton();  // no composer: none is expected
  Expect::Message({.title = String("Fehler")}).Answer(1);
  View().PDFButton();  // no save dialog
  EXPECT_EQ(Expect::PendingDialogs(), 0);
}

// The save dialog opens on the desktop, or in the home folder when there is
// no desktop folder (not in the folder the program was started from), with
// the form's caption as the name; cancelled, it writes nothing.
TEST_F(Printing, TheSaveDialogOpensOnTheDesktopOrAtHome) {
  ShowInvoice();
  WaitBuilt();
  const fs::path home = std::getenv("HOME");
  const fs::path desktop = home / "Desktop";
  for (const bool withDesktop : {false, true}) {
    SCOPED_TRACE(withDesktop ? "with a desktop folder" : "without one");
    if (withDesktop) fs::create_directories(desktop);
    else fs::remove_all(desktop);
    Expect::SaveFile(nullptr);
    View().PDFButton();
    ASSERT_FALSE(fw::testing::Recorded::FileDialogs().empty());
    const fw::testing::RecordedFileDialog& asked = fw::testing::Recorded::FileDialogs().back();
    EXPECT_EQ(fs::path(asked.folder.Utf8()), withDesktop ? desktop : home);
    EXPECT_EQ(asked.title.Utf8(), "PDF");
    EXPECT_EQ(asked.prompt.Utf8(), "PDF erzeugen");
    EXPECT_EQ(asked.suggestedName.Utf8(), View().cntReports().Report_Title().Utf8() + ".pdf");
  }
  EXPECT_EQ(Expect::PendingDialogs(), 0);
  fs::remove_all(desktop);
}

}  // namespace
}  // namespace doctest
