// The print, PDF and mail commands of the central view, each alike: they act
// only on the finished report of the record as shown (not one held from
// before a change in edit mode, of another record, or of a cancelled
// build: that build is started and the command says so), a print without
// pages says so, a failed export says so and opens no composer; the save
// dialog starts on the desktop (the home folder without one) with the
// form's caption made one safe file name; the mail hands a complete
// "Doc.pdf" from the private folder to the ordinary or the certified
// composer as the client's addresses say, removes it when the composer
// closes and leaves the preview's own saves to their default place. Every
// PDF is checked with qpdf, pdfinfo (the report's pages) and pdftotext.
#include "documents_view_fixture.h"

#include <sys/stat.h>

#include <chrono>
#include <functional>
#include <thread>

#include "common/MailFolder.h"
#include "controls/lstPopup.h"
#include "fw/TextArea.h"
#include "fw/testing_print.h"
#include "mail/sendmail.h"
#include "mail/sendmailpec.h"
#include "printing/CReport_Invoice.h"
#include "printing/cntPrintPreview.h"

namespace doctest {
namespace {

class PrintCommands : public ViewTest {
 protected:
  int Documents() const override { return 16; }
  void BeforeOpen() override {
    fw::Clock::SetOverride(fw::Date(2015, 3, 12, 10, 0, 0));
    fs::create_directories(folder_ / "data" / "reports");
    for (const auto& e : fs::directory_iterator(fs::path(ZOV_SOURCE_DIR) / "share/reports"))
      fs::copy_file(e.path(), folder_ / "data/reports" / e.path().filename());
    ZOVShared::DataFolder = fw::GetFolderItem(String((folder_ / "data").string()));
    home_ = std::getenv("HOME");
    fs::create_directories(home_ / "Desktop");
    ClearRecords();
  }
  void TearDown() override {
    ViewTest::TearDown();
    ZOVShared::DataFolder = nullptr;
  }
  void ClearRecords() { Expect::ClearDialogs(); }

  cntPrintPreview& Preview() const { return View().cntReports(); }
  // Until the builds asked for have all been shown (a build asked for
  // during one starts after it).
  void WaitBuilt() {
    int quiet = 0;
    for (int i = 0; i < 4000 && quiet < 10; ++i) {
      quiet = Preview().Building() ? 0 : quiet + 1;
      Preview().WaitForBuild();
      fw::testing::ProcessEvents();
      fw::Clock::AdvanceMs(10);  // the clock stands still: the hand-over timer
      std::this_thread::sleep_for(std::chrono::milliseconds(3));
    }
    ASSERT_FALSE(Preview().Building());
  }
  // Lists the invoices and shows `id` in preview mode, its report built.
  void Previewed(const String& id) {
    ShowDocument("Rechnung", id);
    View().SelectAnsichtBar().SelectButton(0);
    ASSERT_TRUE(View().PreviewMode());
    WaitBuilt();
    ASSERT_TRUE(Preview().Report());
  }
  String Number(const String& id) const { return One("SELECT Nummer FROM Docs WHERE ID = ?", {id}); }
  String Invoice(int n) const {
    return One("SELECT ID FROM Docs WHERE Doctyp = 'Rechnung' AND ID IN (SELECT RefID FROM "
               "Docentries) ORDER BY ID LIMIT 1 OFFSET ?",
               {n});
  }

  // Checks a written PDF: sound, the report's page count, the number.
  void CheckPdf(const std::string& path, const String& number) {
    ASSERT_TRUE(fs::exists(path)) << path;
    EXPECT_TRUE(testsupport::RunTool({"qpdf", "--check", path})) << path;
    std::optional<std::string> info = testsupport::RunTool({"pdfinfo", path});
    ASSERT_TRUE(info);
    EXPECT_NE(info->find("Pages:           " + std::to_string(Preview().Report()->Page_Count()) + "\n"),
              std::string::npos)
        << *info;
    std::optional<std::string> text = testsupport::RunTool({"pdftotext", path, "-"});
    ASSERT_TRUE(text);
    EXPECT_NE(text->find(number.Utf8()), std::string::npos) << *text;
  }
  static String Text(const std::string& s) { return String(s); }

  fs::path home_;
};

// ---- the report of the record shown -------------------------------------------------------------

enum class Command { Print, Pdf, Mail };
struct CommandCase {
  Command command;
  const char* name;
};

class Waiting : public PrintCommands, public ::testing::WithParamInterface<CommandCase> {
 protected:
  void Run() {
    switch (GetParam().command) {
      case Command::Print: return View().PrintButton();
      case Command::Pdf: return View().PDFButton();
      case Command::Mail: return View().PDFMailButton();
    }
  }
  // Expects the command to act once on the report of `id`.
  void ExpectActs(const String& id, const std::string& text = "") {
    const std::string out = (home_ / ("acts" + id.Utf8() + ".pdf")).string();
    bool composed = false;
    switch (GetParam().command) {
      case Command::Print: Expect::Print(Text(out)); break;
      case Command::Pdf: Expect::SaveFile(Text(out)); break;
      case Command::Mail:
        Expect::Message({.message = "Unter Einstellungen bitte die Serverdaten für den SMTP Server eingeben!"}).Answer(1);
        Expect::Modal<sendmail>([&](sendmail& w) {
          fs::copy_file(w.AttachmentPath().Utf8(), out, fs::copy_options::overwrite_existing);
          composed = true;
          w.Close();
        });
        break;
    }
    Run();
    EXPECT_EQ(Expect::PendingDialogs(), 0);
    EXPECT_EQ(fw::testing::Expect::PendingModals(), 0);
    if (GetParam().command == Command::Mail) {
      EXPECT_TRUE(composed);
    }
    CheckPdf(out, Number(id));
    if (!text.empty()) CheckPdf(out, Text(text));
  }
  // Expects the "being prepared" message and no print, dialog or composer.
  void ExpectPrepared() {
    const size_t prints = fw::testing::Recorded::Prints().size();
    const size_t dialogs = fw::testing::Recorded::FileDialogs().size();
    Expect::Message({.message = String("Der Bericht wird vorbereitet.")}).Answer(1);
    Run();
    EXPECT_EQ(Expect::PendingDialogs(), 0);
    EXPECT_EQ(fw::testing::Recorded::Prints().size(), prints);
    EXPECT_EQ(fw::testing::Recorded::FileDialogs().size(), dialogs);
    EXPECT_TRUE(Preview().Building());
  }
};

TEST_P(Waiting, ACommandActsOnlyOnTheFinishedReportOfTheRecordShown) {
  const String a = Invoice(0), b = Invoice(1);
  ASSERT_NE(b, "<none>");
  ASSERT_NE(Number(a), Number(b));
  // b is never shown in the editor, which stores the totals the form prints.
  Shell("UPDATE Docs SET grundbetrag1 = '100,00', ivasatz1 = '22' WHERE ID = " + b.Utf8());

  // Edit mode: the preview is built first (the report held is not the
  // document as edited), then the command acts on the next press.
  ShowDocument("Rechnung", a);
  ASSERT_FALSE(View().PreviewMode());
  SCOPED_TRACE("edit mode");
  ExpectPrepared();
  EXPECT_TRUE(View().PreviewMode());
  EXPECT_EQ(View().ViewPanel().Value(), 1);
  // During the build the command waits too.
  ExpectPrepared();
  WaitBuilt();
  ExpectActs(a);

  // Changed in edit mode: the report held from before is not the document.
  View().Bearbeitereport();
  ASSERT_FALSE(View().PreviewMode());
  Shell("UPDATE Docentries SET Artikel = 'Neuartikel 987' WHERE RefID = '" + a.Utf8() + "'");
  ExpectPrepared();
  EXPECT_TRUE(View().PreviewMode());
  WaitBuilt();
  ExpectActs(a, "Neuartikel 987");

  // The record shown changed, the report held is still the other one's:
  // never printed or saved as this one.
  View().CurrentID = b;
  SCOPED_TRACE("other record");
  ExpectPrepared();
  WaitBuilt();
  ExpectActs(b);

  // A cancelled build's pages are not the document either.
  Preview().Report_Refresh(true);
  ASSERT_TRUE(Preview().Building());
  Preview().CancelBuild();
  WaitBuilt();
  ASSERT_TRUE(Preview().Report());
  SCOPED_TRACE("cancelled");
  ExpectPrepared();
  WaitBuilt();
  ExpectActs(b);
}

INSTANTIATE_TEST_SUITE_P(Commands, Waiting,
                         ::testing::Values(CommandCase{Command::Print, "Print"}, CommandCase{Command::Pdf, "Pdf"},
                                           CommandCase{Command::Mail, "Mail"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrintCommands, AFailedExportSaysSoAndTheComposerDoesNotOpen) {
  Previewed(Invoice(0));
  // A target in a folder that is not there.
  Expect::SaveFile(Text((home_ / "missing" / "x.pdf").string()));
  Expect::Message({.message = String("Die PDF-Datei konnte nicht geschrieben werden.")}).Answer(1);
  View().PDFButton();
  EXPECT_EQ(Expect::PendingDialogs(), 0);

  // "Doc.pdf" cannot be written (a folder that is not empty stands there):
  // no composer (it would throw).
  fw::Ref<fw::FolderItem> folder = MailFolder("ZOV");
  ASSERT_TRUE(folder);
  const std::string dir = folder->NativePath().Utf8();
  fs::create_directories(dir + "/Doc.pdf/keep");
  Expect::Message({.message = String("Die PDF-Datei konnte nicht geschrieben werden.")}).Answer(1);
  View().PDFMailButton();
  EXPECT_EQ(Expect::PendingDialogs(), 0);
  EXPECT_TRUE(fs::is_directory(dir + "/Doc.pdf/keep"));
  fs::remove_all(dir + "/Doc.pdf");
}

// ---- the save dialog ------------------------------------------------------------------------------

TEST_F(PrintCommands, ThePdfDialogStartsOnTheDesktopWithTheFormsCaptionMadeSafe) {
  const String id = Invoice(0);
  Previewed(id);
  const String key = Preview().Report_Name();
  struct Case {
    const char* caption;
    const char* suggested;
    bool desktop;
  } cases[] = {
      {"", "Rechnung.pdf", true},  // the form's own caption
      {"Rechnung blau", "Rechnung blau.pdf", true},
      {"Rechnung 1/2: März", "Rechnung 1-2- Maerz.pdf", false},
      {"../../etc/passwd", "..-..-etc-passwd.pdf", true},
      {"Angebot.ok", "Angebot.pdf", true},
  };
  int n = 0;
  for (const Case& c : cases) {
    if (*c.caption) Preview().lstReportChoice().Data_Add(c.caption, key, -1, true);
    if (!c.desktop) fs::remove_all(home_ / "Desktop");
    const std::string out = (home_ / ("saved" + std::to_string(++n) + ".pdf")).string();
    Expect::SaveFile(Text(out));
    View().PDFButton();
    const fw::testing::RecordedFileDialog& d = fw::testing::Recorded::FileDialogs().back();
    EXPECT_EQ(d.suggestedName, c.suggested) << c.caption;
    EXPECT_EQ(d.folder, Text((c.desktop ? home_ / "Desktop" : home_).string())) << c.caption;
    EXPECT_EQ(d.title, "PDF");
    EXPECT_EQ(d.prompt, "PDF erzeugen");
    EXPECT_EQ(d.kind, 1);
    CheckPdf(out, Number(id));
    if (!c.desktop) fs::create_directories(home_ / "Desktop");
  }
  // Cancelled: nothing written, nothing said.
  Expect::SaveFile(nullptr);
  View().PDFButton();
  EXPECT_EQ(Expect::PendingDialogs(), 0);
  // No row selected in the record list: nothing at all.
  View().Doklistdeselect();
  View().PDFButton();
  View().PDFMailButton();
}

// ---- printing -------------------------------------------------------------------------------------

TEST_F(PrintCommands, APrintWithoutPagesSaysSoACancelledOneNothingAndTheChartsPagePrintsTheChart) {
  const String id = Invoice(0);
  Previewed(id);
  // A cancelled print dialog says nothing.
  Expect::Print(nullptr);
  View().PrintButton();
  EXPECT_EQ(Expect::PendingDialogs(), 0);

  // Without pages: no print dialog (it would throw), a message.
  Shell("DELETE FROM Docentries WHERE RefID = '" + id.Utf8() + "'");
  Preview().Report_Refresh(true);
  WaitBuilt();
  ASSERT_EQ(Preview().Report()->Page_Count(), 0);
  Expect::Message({.message = String("Das Dokument hat keine Seiten.")}).Answer(1);
  View().PrintButton();
  EXPECT_EQ(Expect::PendingDialogs(), 0);

  // The charts page: the chart, never the report.
  View().ViewPanel().SetValue(7);
  const size_t prints = fw::testing::Recorded::Prints().size();
  Expect::Print(nullptr);
  View().PrintButton();
  EXPECT_EQ(Expect::PendingDialogs(), 0);
  EXPECT_EQ(fw::testing::Recorded::Prints().size(), prints + 1);
}

// "Drucken" where no printer is set up: the print dialog shows (it offers a
// file); where none can be shown, the message says that there is no printer
// and that "PDF" saves the document.
TEST_F(PrintCommands, DruckenWithoutAPrinterShowsThePrintDialogOrSaysThereIsNone) {
  const String id = Invoice(0);
  Previewed(id);
  Expect::NoPrinter(true);
  const std::string out = (home_ / "file.pdf").string();
  Expect::Print(Text(out));
  View().PrintButton();
  EXPECT_EQ(Expect::PendingDialogs(), 0);
  ASSERT_EQ(fw::testing::Recorded::Prints().size(), 1u);
  EXPECT_TRUE(fw::testing::Recorded::Prints().back().withDialog);
  CheckPdf(out, Number(id));

  ClearRecords();
  Expect::NoPrinter();
  Expect::Message({.message = String("Das Dokument konnte nicht gedruckt werden.")}).Answer(1);
  View().PrintButton();
  EXPECT_EQ(Expect::PendingDialogs(), 0);
  ASSERT_EQ(fw::testing::Recorded::Messages().size(), 1u);
  EXPECT_EQ(fw::testing::Recorded::Messages()[0].explanation.Utf8(), kNoPrinterText);
  EXPECT_TRUE(fw::testing::Recorded::Prints().empty());
}

// With no record shown nothing can be built: the command does not claim
// that a report is being prepared.
TEST_F(PrintCommands, WithNoRecordShownPrintSaysThereIsNoDocument) {
  Previewed(Invoice(0));
  View().CurrentID = "";
  Expect::Message({.message = String("Kein Dokument in der Vorschau.")}).Answer(1);
  View().PrintButton();
  EXPECT_EQ(Expect::PendingDialogs(), 0);
  EXPECT_FALSE(Preview().Building());
}

// ---- the mail route ---------------------------------------------------------------------------------

struct MailCase {
  const char* mail;
  const char* pec;
  bool certified;
  const char* to;
};

TEST_F(PrintCommands, TheMailGoesToTheClientsCertifiedAddressWhenItHasOneWithDocPdfFromThePrivateFolder) {
  const String id = Invoice(0);
  const std::string client = One("SELECT KundeID FROM Docs WHERE ID = ?", {id}).Utf8();
  Previewed(id);
  const MailCase cases[] = {
      {"anna@example.com", "anna@pec.example", true, "anna@pec.example"},
      {"anna@example.com", "   ", false, "anna@example.com"},
      {"", "anna@pec.example", true, "anna@pec.example"},
      {"anna@example.com", " anna@pec.example ", true, " anna@pec.example "},
      {"anna@example.com", "", false, "anna@example.com"},
  };
  fw::Ref<fw::FolderItem> folder = MailFolder("ZOV");
  ASSERT_TRUE(folder);
  const std::string dir = folder->NativePath().Utf8();
  const std::string data = ZOVShared::DataFolder->NativePath().Utf8();
  ASSERT_NE(dir.rfind(data, 0), 0u);
  for (const MailCase& c : cases) {
    Shell("UPDATE Clients SET Mail = '" + std::string(c.mail) + "', PEC = '" + c.pec + "' WHERE ID = " + client);
    std::string to, file, subject, body;
    int mode = 0, folderMode = 0;
    auto take = [&](auto& w) {
      to = w.txtan().Text().Utf8();
      file = w.AttachmentPath().Utf8();
      subject = w.subjectFld().Text().Utf8();
      body = w.txtBody().Text().Utf8();
      struct stat st {};
      if (stat(file.c_str(), &st) == 0) mode = st.st_mode & 0777;
      if (stat(dir.c_str(), &st) == 0) folderMode = st.st_mode & 0777;
      CheckPdf(file, Number(id));
      w.Close();
    };
    if (c.certified) {
      Expect::Message({.message = "Unter Einstellungen bitte die Serverdaten für den SMTP PEC Server eingeben!"}).Answer(1);
      Expect::Modal<sendmailpec>([&](sendmailpec& w) { take(w); });
    } else {
      Expect::Message({.message = "Unter Einstellungen bitte die Serverdaten für den SMTP Server eingeben!"}).Answer(1);
      Expect::Modal<sendmail>([&](sendmail& w) { take(w); });
    }
    View().PDFMailButton();
    EXPECT_EQ(fw::testing::Expect::PendingModals(), 0) << c.pec;
    EXPECT_EQ(to, c.to);
    EXPECT_EQ(file, dir + "/Doc.pdf");
    EXPECT_EQ(subject, "Rechnung");
    EXPECT_EQ(body.rfind("Rechnung als PDF Datei beigelegt!", 0), 0u) << body;
    EXPECT_NE(body.find("MfG"), std::string::npos);
    EXPECT_EQ(mode, 0600);
    EXPECT_EQ(folderMode, 0700);
    // Removed when the composer closed; nothing in the data folder.
    EXPECT_FALSE(fs::exists(file));
    EXPECT_FALSE(fs::exists(data + "/Doc.pdf"));
  }
  // The preview's own saves go to their default place again.
  fw::Ref<fw::FolderItem> own = Preview().PDF_File();
  EXPECT_TRUE(!own || own->NativePath().Utf8() != dir + "/Doc.pdf");
}

TEST_F(PrintCommands, WithoutItsClientTheMailHasNoRecipientButTheDocumentsType) {
  const String id = Invoice(0);
  Previewed(id);
  Shell("DELETE FROM Clients WHERE ID = (SELECT KundeID FROM Docs WHERE ID = " + id.Utf8() + ")");
  std::string to = "?", subject;
  Expect::Message({.message = "Unter Einstellungen bitte die Serverdaten für den SMTP Server eingeben!"}).Answer(1);
  Expect::Modal<sendmail>([&](sendmail& w) {
    to = w.txtan().Text().Utf8();
    subject = w.subjectFld().Text().Utf8();
    w.Close();
  });
  View().PDFMailButton();
  EXPECT_EQ(to, "");
  EXPECT_EQ(subject, "Rechnung");
}

}  // namespace
}  // namespace doctest
