// The mailbox's message display and its actions on the shown message,
// without a server: a message handed in as received is shown as HTML
// (script-free, only its own parts resolve) or as plain text decoded by its
// charset; attachments are listed, saved decoded (every transfer encoding)
// or shown as PDF through the desktop opener; a long plain text prints over
// as many pages as it needs; the choice moves round the list; a reply
// takes the sender's address.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "controls/PSButton.h"
#include "fw/Clipboard.h"
#include "fw/ComboBox.h"
#include "fw/HTMLViewer.h"
#include "fw/Label.h"
#include "fw/Listbox.h"
#include "fw/Mime.h"
#include "fw/PagePanel.h"
#include "fw/PrintCommand.h"
#include "fw/ProgressBar.h"
#include "fw/ProgressWheel.h"
#include "fw/Rectangle.h"
#include "fw/System.h"
#include "fw/TextArea.h"
#include "fw/Text.h"
#include "fw/TextArea.h"
#include "fw/TextField.h"
#include "fw/Window.h"
#include "fw/testing.h"
#include "fw/testing_print.h"
#include "mail/MailFolder.h"
#include "mail/MailWindows.h"
#include "mail/PopMailcontrol.h"
#include "mail/sendmail.h"
#include "support/RunTool.h"

namespace {

namespace fs = std::filesystem;
using fw::String;
namespace Expect = fw::testing::Expect;

// The file is read in binary mode, so the CRLF line ends and 8-bit bytes of a mail arrive
// unchanged. A file that cannot be opened gives an empty string rather than an error, so a missing
// fixture shows up only in the checks that follow.
std::string Fixture(const char* name) {
  std::ifstream in(std::string(ZOV_SOURCE_DIR) + "/tests/support/mail/" + name, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A missing file also reads as "", so a comparison with non-empty content fails when nothing was
// written.
std::string Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A message with one attachment per transfer encoding, all holding "Grüße\r\n".
std::string EncodingsMessage() {
  // The base64 and quoted-printable text parts carry their line end inside the encoded data. In
  // the 7bit and 8bit parts the CRLF before "--B" belongs to the boundary, so their content ends
  // without one. The literal is split after \x9f because the following "e" would otherwise be read
  // as another hex digit.
  return "From: Anna Berg <anna@example.org>\r\n"
         "Subject: Anh\xc3\xa4nge\r\n"
         "Date: Thu, 5 Mar 2015 10:00:00 +0100\r\n"
         "MIME-Version: 1.0\r\n"
         "Content-Type: multipart/mixed; boundary=\"B\"\r\n\r\n"
         "--B\r\nContent-Type: text/plain; charset=utf-8\r\n\r\nsiehe Anhang\r\n"
         "--B\r\nContent-Type: text/plain; name=\"b64.txt\"\r\nContent-Transfer-Encoding: base64\r\n"
         "Content-Disposition: attachment; filename=\"b64.txt\"\r\n\r\nR3LDvMOfZQ0K\r\n"
         "--B\r\nContent-Type: text/plain; name=\"qp.txt\"\r\nContent-Transfer-Encoding: quoted-printable\r\n"
         "Content-Disposition: attachment; filename=\"qp.txt\"\r\n\r\nGr=C3=BC=C3=9Fe=0D=0A\r\n"
         "--B\r\nContent-Type: text/plain; name=\"seven.txt\"\r\nContent-Transfer-Encoding: 7bit\r\n"
         "Content-Disposition: attachment; filename=\"seven.txt\"\r\n\r\nGruesse\r\n"
         "--B\r\nContent-Type: text/plain; name=\"eight.txt\"\r\nContent-Transfer-Encoding: 8bit\r\n"
         "Content-Disposition: attachment; filename=\"eight.txt\"\r\n\r\nGr\xc3\xbc\xc3\x9f" "e\r\n"
         "--B\r\nContent-Type: application/pdf; name=\"../../a.PDF\"\r\nContent-Transfer-Encoding: base64\r\n"
         "Content-Disposition: attachment; filename=\"../../a.PDF\"\r\n\r\nJVBERi0xLjQKJSB0ZXN0Cg==\r\n"
         "--B\r\nContent-Type: image/gif; name=\"logo.GIF\"\r\nContent-Transfer-Encoding: base64\r\n\r\nR0lGODlh\r\n"
         "--B\r\nContent-Type: image/jpeg; name=\"photo.jpeg\"\r\nContent-Transfer-Encoding: base64\r\n\r\n/9j/\r\n"
         "--B--\r\n";
}

// An HTML body in ISO-8859-1, quoted-printable, with an inline picture and a
// PDF whose name comes in RFC 2231 pieces.
std::string InlineMessage() {
  // The page refers to "CID:IMG1.PART" while the part calls itself <img1.part>, so the match has
  // to ignore case. The PDF name is cut in the middle of a word: "Rechnung%20M%C3%A4" and "rz.pdf"
  // join to "Rechnung März.pdf".
  return "From: shop@example.org\r\nSubject: Rechnung\r\nDate: Thu, 5 Mar 2015 10:00:00 +0100\r\n"
         "Content-Type: multipart/mixed; boundary=\"MIX\"\r\n\r\n"
         "--MIX\r\nContent-Type: multipart/related; boundary=\"REL\"\r\n\r\n"
         "--REL\r\nContent-Type: text/html; charset=ISO-8859-1\r\nContent-Transfer-Encoding: quoted-printable\r\n\r\n"
         "<p>Rechnung f=FCr M=E4rz <img src=3D\"CID:IMG1.PART\"></p>\r\n"
         "--REL\r\nContent-Type: image/png; name=\"logo.png\"\r\nContent-ID: <img1.part>\r\n"
         "Content-Disposition: inline; filename=\"logo.png\"\r\nContent-Transfer-Encoding: base64\r\n\r\n"
         "iVBORw0KGgoAAQIDBAUGBwgJCgsMDQ4PEBESExQVFhcYGRobHB0eHyAhIiMkJSYn\r\n"
         "--REL--\r\n"
         "--MIX\r\nContent-Type: application/pdf; name=\"=?UTF-8?Q?Rechnung_M=C3=A4rz.pdf?=\"\r\n"
         "Content-Disposition: attachment;\r\n filename*0*=UTF-8''Rechnung%20M%C3%A4;\r\n filename*1*=rz.pdf\r\n"
         "Content-Transfer-Encoding: base64\r\n\r\nJVBERi0xLjQKJSB0ZXN0Cg==\r\n"
         "--MIX--\r\n";
}

// Each test gets its own window, control, empty folder tree and list of opened addresses. The
// opener is process-wide state that points back into the fixture, so SetUp and TearDown have to
// stay paired.
class Display : public ::testing::Test {
 protected:
  // The framework's test mode is switched on once, before the first window or control is made.
  static void SetUpTestSuite() { fw::testing::Enable(); }
  void SetUp() override {
    // The process id in the name keeps test programs that run at the same time out of each other's
    // folders.
    root = fs::temp_directory_path() / ("maildisplay" + std::to_string(::getpid()));
    // An earlier process with the same id may have left files here; they would make the checks for
    // existing files pass wrongly.
    fs::remove_all(root);
    fs::create_directories(root / "run");
    // The XDG rules want the runtime folder open to its owner alone, so the permissions are set
    // before the variable points to it.
    fs::permissions(root / "run", fs::perms::owner_all);
    ::setenv("XDG_RUNTIME_DIR", (root / "run").c_str(), 1);
    window = fw::New<fw::Window>();
    window->SetWidth(960);
    window->SetHeight(657);
    box = fw::New<PopMailcontrol>();
    box->EmbedWithin(*window, 0, 0);
    window->Show();
    fw::testing::ProcessEvents();
    // Addresses are recorded instead of opened, and true reports success to the caller. No browser
    // or PDF program starts during the tests.
    fw::SetUrlOpener([this](const String& url) {
      opened.push_back(url);
      return true;
    });
  }
  void TearDown() override {
    // The opener holds a pointer to this fixture, so it is taken out before the fixture goes away.
    fw::SetUrlOpener(nullptr);
    window->Close();
    // The close is worked off before the folder is deleted and the next test builds its window.
    fw::testing::ProcessEvents();
    fs::remove_all(root);
  }
  // Calls the socket's event handler directly with a parsed message, which puts the test at the
  // point where a download has just finished. Without a second argument the message counts as
  // number 1.
  void Receive(const std::string& source, int number = 1) {
    box->popSocket_MessageReceived(box->popSocket(), number, fw::MimeMessage::Parse(source));
  }
  // The folder under XDG_RUNTIME_DIR where the parts of a received message are written.
  fs::path Zazoroz() const { return root / "run" / "zov-mail" / "Zazoroz"; }

  fs::path root;
  fw::Ref<fw::Window> window;
  fw::Ref<PopMailcontrol> box;
  // Addresses handed to the opener, in the order of the calls; a refused link leaves no entry.
  std::vector<String> opened;
};

// Receives a nested message and checks the page, the files written for it, what the viewer
// resolves, the chooser and the clipboard in turn.
TEST_F(Display, HtmlShowsScriptFreeWithOnlyTheMessagesOwnPartsResolved) {
  Receive(InlineMessage());
  // Page 0 of the panel holds the HTML viewer; the text area on page 1 must stay empty for such a
  // mail.
  EXPECT_EQ(box->panelshow().Value(), 0);
  EXPECT_EQ(box->txtedit().Text().Utf8(), "");
  EXPECT_EQ(box->lblSubject().Text().Utf8(), "Rechnung");
  EXPECT_EQ(box->lblVon().Text().Utf8(), "Von: shop@example.org");
  fw::HTMLViewer& v = box->hviewer();
  ASSERT_TRUE(v.ShowsPage());
  // The cid reference in the source has been replaced by the name of the saved picture file.
  EXPECT_NE(v.PageHTML().Utf8().find("src=\"logo.png\""), std::string::npos) << v.PageHTML().Utf8();
  // rfind with position 0 can match only at the start, so 0 means the text begins with these
  // words. The source has "f=FCr": quoted-printable gives byte FC, ISO-8859-1 makes it "ü", and
  // that is C3 BC in UTF-8.
  EXPECT_EQ(v.PageText().Utf8().rfind("Rechnung f\xc3\xbcr M\xc3\xa4rz ", 0), 0u);
  EXPECT_EQ(box->lblcod().Text().Utf8(), "Codierung: ISO-8859-1");
  // The picture and the attachment are saved in the private folder; the page
  // resolves the picture there and nothing outside it.
  EXPECT_TRUE(fs::exists(Zazoroz() / "logo.png"));
  EXPECT_TRUE(fs::exists(Zazoroz() / "Rechnung M\xc3\xa4rz.pdf"));
  EXPECT_EQ(v.ResolveResource("logo.png").Utf8(), (Zazoroz() / "logo.png").string());
  EXPECT_EQ(v.ResolveResource(String("file://" + (Zazoroz() / "logo.png").string())).Utf8(),
            (Zazoroz() / "logo.png").string());
  // An empty result means refused. The list covers web addresses, a step out of the folder, an
  // absolute path, data and cid addresses, and a plain name for which no file exists.
  for (const char* refused : {"http://127.0.0.1:9/x.png", "https://example.org/x.png", "../logo.png", "/etc/passwd",
                              "cid:img1.part", "data:image/png;base64,iVBORw0KGgo=", "missing.png"})
    EXPECT_EQ(v.ResolveResource(refused).Utf8(), "") << refused;
  // The chooser lists the PDF, not the picture.
  ASSERT_EQ(box->cboAnhang().ListCount(), 1);
  EXPECT_EQ(box->cboAnhang().Text().Utf8(), "Rechnung M\xc3\xa4rz.pdf");
  // The raw view keeps the headers of the inner parts, which the page itself does not show.
  EXPECT_NE(box->RawText().Utf8().find("Content-ID: <img1.part>"), std::string::npos);
  // The edit menu reaches the viewer: select all, copy.
  EXPECT_TRUE(v.InvokeMenuHandler("EditSelectAll"));
  EXPECT_TRUE(v.InvokeMenuHandler("EditCopy"));
  EXPECT_EQ(fw::Clipboard().Text().Utf8().rfind("Rechnung f\xc3\xbcr M\xc3\xa4rz", 0), 0u);
}

TEST_F(Display, PlainTextIsDecodedByItsCharsetAndShownOnPageOne) {
  Receive(Fixture("cp1252_8bit.eml"));
  EXPECT_EQ(box->panelshow().Value(), 1);
  const std::string text = box->txtedit().Text().Utf8();
  // In windows-1252 the euro is byte 80, which ISO-8859-1 leaves to a control character, so
  // decoding with the wrong one of the two fails here.
  EXPECT_NE(text.find("\xe2\x82\xac"), std::string::npos) << text;  // the euro sign of windows-1252
  EXPECT_FALSE(box->cboAnhang().Enabled());
  EXPECT_FALSE(box->btSaveAtt().Enabled());
  EXPECT_FALSE(box->btOpenpdf().Enabled());
  // A message without bodies: page 1, empty, UTF-8.
  Receive("From: a@example.org\r\nSubject: leer\r\nDate: 1 Mar 2015\r\nContent-Type: image/png\r\n\r\n");
  EXPECT_EQ(box->panelshow().Value(), 1);
  // This is the second message in the same control, so an empty text area also shows that the text
  // of the first one was cleared.
  EXPECT_EQ(box->txtedit().Text().Utf8(), "");
  EXPECT_EQ(box->lblcod().Text().Utf8(), "Codierung: UTF-8");
}

TEST_F(Display, TheChooserListsNonPicturesAndEveryEncodingIsSavedDecoded) {
  Receive(EncodingsMessage());
  std::vector<std::string> listed;
  // The entries follow the order of the parts in the message. logo.GIF is absent while photo.jpeg
  // is present, so an image type alone does not keep a part out of the list.
  for (int i = 0; i < box->cboAnhang().ListCount(); ++i) listed.push_back(box->cboAnhang().List(i).Utf8());
  // Each under the name its file gets: "../../a.PDF" is "a.PDF".
  EXPECT_EQ(listed, (std::vector<std::string>{"b64.txt", "qp.txt", "seven.txt", "eight.txt", "a.PDF",
                                              "photo.jpeg"}));
  EXPECT_TRUE(box->btSaveAtt().Enabled());
  EXPECT_TRUE(box->btOpenpdf().Enabled());

  // The expected bytes differ by encoding: the first two end in CRLF because it was encoded with
  // the text, the last two have no line end because theirs belonged to the boundary.
  const struct {
    const char* name;
    std::string content;
  } cases[] = {{"b64.txt", "Gr\xc3\xbc\xc3\x9f" "e\r\n"}, {"qp.txt", "Gr\xc3\xbc\xc3\x9f" "e\r\n"},
               {"seven.txt", "Gruesse"}, {"eight.txt", "Gr\xc3\xbc\xc3\x9f" "e"}};
  for (const auto& c : cases) {
    // The attachment is chosen by the text in the box, so setting the text is enough to select it.
    box->cboAnhang().SetText(c.name);
    const fs::path target = root / (std::string("saved-") + c.name);
    // The answer to the file dialog is queued first, since SaveAttachment asks for it while it
    // runs.
    Expect::SaveFile(String(target.string()));
    box->SaveAttachment();
    EXPECT_EQ(Read(target), c.content) << c.name;
  }
  // The dialog suggests the base name only.
  box->cboAnhang().SetText("a.PDF");
  // A null answer stands for a cancelled dialog; the request is still recorded, so the suggested
  // name can be checked.
  Expect::SaveFile(nullptr);
  box->SaveAttachment();
  // Stops the test here if no dialog was recorded, because back() on an empty list is undefined.
  ASSERT_FALSE(fw::testing::Recorded::FileDialogs().empty());
  const auto& last = fw::testing::Recorded::FileDialogs().back();
  EXPECT_EQ(last.suggestedName.Utf8(), "a.PDF");
  EXPECT_EQ(last.title.Utf8(), "Anhang speichern unter");
  EXPECT_FALSE(fs::exists(root / "a.PDF"));
}

// A mail without attachments shows none of the mail before and offers no
// saving; a greyed button says so.
TEST_F(Display, AMailWithoutAttachmentsShowsNoneOfTheMailBefore) {
  Receive(EncodingsMessage());
  // Makes sure there is something to clear; without it the checks on the second mail could pass
  // for no reason.
  ASSERT_EQ(box->cboAnhang().Text().Utf8(), "b64.txt");
  Receive(Fixture("cp1252_8bit.eml"));
  EXPECT_EQ(box->cboAnhang().ListCount(), 0);
  EXPECT_EQ(box->cboAnhang().Text().Utf8(), "");
  EXPECT_FALSE(box->cboAnhang().Enabled());
  EXPECT_FALSE(box->btSaveAtt().Enabled());
  EXPECT_FALSE(box->btOpenpdf().Enabled());
  // Enter in the box and the button save nothing, ask nothing.
  const std::size_t dialogs = fw::testing::Recorded::FileDialogs().size();
  // The handler is called although its button is disabled, so it has to check for itself that
  // there is nothing to save.
  box->SaveAttachment();
  box->cboAnhang_KeyDown(box->cboAnhang(), "\r");
  // The record still holds whatever came earlier in the test, so the count is compared with the
  // one taken before and not with zero.
  EXPECT_EQ(fw::testing::Recorded::FileDialogs().size(), dialogs);
  EXPECT_EQ(Expect::PendingDialogs(), 0);
}

// A name in RFC 2231 form (with or beside a plain fallback name) or in
// encoded words is listed, suggested and written under one name, umlaut
// and all.
TEST_F(Display, AnAttachmentIsListedAndSuggestedUnderTheNameItsFileGets) {
  const std::string oil = "Bestellung-\xc3\x96l.pdf";
  // The encoded filename* wins over the plain filename whether it stands after it (second case) or
  // before it (third case). In the last case the disposition has no name, and the name of the
  // content type is used.
  const struct {
    const char *type, *disposition;
  } cases[] = {
      {"application/pdf", "attachment; filename*=utf-8''Bestellung-%C3%96l.pdf"},
      {"application/pdf", "attachment; filename=\"Bestellung-Ol.pdf\"; filename*=utf-8''Bestellung-%C3%96l.pdf"},
      {"application/pdf", "attachment;\r\n filename*=utf-8''Bestellung-%C3%96l.pdf;\r\n filename=\"Bestellung-Ol.pdf\""},
      {"application/pdf; name=\"=?UTF-8?Q?Bestellung-=C3=96l.pdf?=\"", "attachment"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " / " + c.disposition);
    // Every case writes the same file name, so a file left by the case before would satisfy the
    // check for existence.
    fs::remove_all(Zazoroz());
    Receive(std::string("From: a@example.org\r\nSubject: Bestellung\r\nDate: 1 Mar 2015\r\n"
                        "Content-Type: multipart/mixed; boundary=\"B\"\r\n\r\n"
                        "--B\r\nContent-Type: text/html; charset=utf-8\r\n\r\n<p>Bestellung</p>\r\n"
                        "--B\r\nContent-Type: ") +
            c.type + "\r\nContent-Transfer-Encoding: base64\r\nContent-Disposition: " + c.disposition +
            "\r\n\r\nJVBERi0xLjQKJSB0ZXN0Cg==\r\n--B--\r\n");
    // The HTML body has no place in the chooser, so the PDF is the single entry.
    ASSERT_EQ(box->cboAnhang().ListCount(), 1);
    EXPECT_EQ(box->cboAnhang().Text().Utf8(), oil);
    EXPECT_TRUE(fs::exists(Zazoroz() / oil));
    Expect::SaveFile(nullptr);
    box->SaveAttachment();
    ASSERT_FALSE(fw::testing::Recorded::FileDialogs().empty());
    EXPECT_EQ(fw::testing::Recorded::FileDialogs().back().suggestedName.Utf8(), oil);
  }
}

TEST_F(Display, AFailedSaveShowsTheErrorBoxAndLeavesNothing) {
  Receive(EncodingsMessage());
  box->cboAnhang().SetText("b64.txt");
  // The parent folder does not exist, so the target cannot be created.
  const fs::path target = root / "no-such-folder" / "b64.txt";
  Expect::SaveFile(String(target.string()));
  // The message is expected before the call and answered by the script, as nobody is there to
  // press a button.
  Expect::Message({.message = "Fehler bei Mailanhang speichern!"}).Answer(1);
  box->SaveAttachment();
  EXPECT_FALSE(fs::exists(target));
  // Zero pending entries means that both the file dialog and the error message were really used.
  EXPECT_EQ(Expect::PendingDialogs(), 0);
}

// Runs three requests in one control: a PDF, a text file and an unknown name. The list of opened
// addresses has to stay at one entry after the first.
TEST_F(Display, ShowPdfHandsOnlyAPdfToTheDesktopAndReplacesTheFileBefore) {
  Receive(EncodingsMessage());
  const fs::path pdf = root / "run" / "zov-mail" / "ZOV" / "Mail.pdf";
  // A link left where "Mail.pdf" goes is removed, never written through.
  ASSERT_TRUE(MailFolder("ZOV"));
  // The temporary stream closes at the end of the statement, so "keep" is on disk before the link
  // is made.
  std::ofstream(root / "victim") << "keep";
  // The link needs its folder to exist, which is why MailFolder is called first.
  fs::create_symlink(root / "victim", pdf);
  box->cboAnhang().SetText("a.PDF");
  box->ShowPDF();
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_NE(opened[0].Utf8().find("Mail.pdf"), std::string::npos);
  // The path must now be a file of its own; the next checks show that the PDF landed there and
  // that the link's target kept its content.
  EXPECT_FALSE(fs::is_symlink(pdf));
  EXPECT_EQ(Read(pdf).substr(0, 5), "%PDF-");
  EXPECT_EQ(Read(root / "victim"), "keep");
  // Not a PDF: nothing goes to the desktop, and the PDF of before is gone.
  box->cboAnhang().SetText("b64.txt");
  Expect::Message({.message = "Fehler bei Mailanhang zeigen"}).Answer(1);
  box->ShowPDF();
  // The count is unchanged, so the second request added no address.
  EXPECT_EQ(opened.size(), 1u);
  EXPECT_FALSE(fs::exists(pdf));
  // A name that matches nothing does nothing.
  box->cboAnhang().SetText("nichts.pdf");
  box->ShowPDF();
  EXPECT_EQ(opened.size(), 1u);
}

TEST_F(Display, ALinkOpensInTheBrowserOnlyOnAClick) {
  Receive("From: a@example.org\r\nSubject: Link\r\nDate: 1 Mar 2015\r\n"
          "Content-Type: text/html; charset=utf-8\r\n\r\n"
          "<p><a href=\"https://example.org/x\">hier</a> <img src=\"http://127.0.0.1:9/track.png\">"
          "<script>document.write('geladen')</script></p>\r\n");
  fw::HTMLViewer& v = box->hviewer();
  ASSERT_TRUE(v.ShowsPage());
  EXPECT_TRUE(opened.empty());  // showing opens nothing
  // The script would write "geladen" into the page; its absence from the text shows that it
  // neither ran nor was shown as text.
  EXPECT_EQ(v.PageText().Utf8().find("geladen"), std::string::npos);
  // FollowLink stands for the click. It returns false for the script and file addresses and true
  // for https, so three calls leave exactly one recorded address.
  EXPECT_FALSE(v.FollowLink("javascript:alert(1)"));
  EXPECT_FALSE(v.FollowLink("file:///etc/passwd"));
  EXPECT_TRUE(v.FollowLink("https://example.org/x"));
  EXPECT_EQ(opened, (std::vector<String>{"https://example.org/x"}));
}

TEST_F(Display, PrintingALongPlainTextUsesAsManyPagesAsItNeeds) {
  std::string body;
  // Numbered lines make it possible to find the beginning and the end of the text again in the
  // printed file.
  for (int i = 1; i <= 150; ++i) body += "Zeile " + std::to_string(i) + " des langen Briefes\r\n";
  body += "Ende des Briefes\r\n";
  Receive("From: a@example.org\r\nSubject: lang\r\nDate: 1 Mar 2015\r\n"
          "Content-Type: text/plain; charset=utf-8\r\n\r\n" + body);
  ASSERT_EQ(box->panelshow().Value(), 1);
  // The checks on the PDF need the poppler tools; without them the test is skipped, though the
  // display of the long mail has been checked by then.
  if (!testsupport::HaveTool("pdfinfo") || !testsupport::HaveTool("pdftotext")) GTEST_SKIP() << "poppler-utils missing";
  const fs::path pdf = root / "brief.pdf";
  // The queued answer sends the print to a PDF file that can be inspected.
  Expect::Print(String(pdf.string()));
  box->Drucken();
  fw::testing::ProcessEvents();
  const auto info = testsupport::RunTool({"pdfinfo", pdf.string()});
  ASSERT_TRUE(info.has_value());
  const auto pages = info->find("Pages:");
  ASSERT_NE(pages, std::string::npos);
  // "Pages:" has six characters, so the number begins after them; stoi skips the blanks in front
  // and stops at the line end.
  EXPECT_GE(std::stoi(info->substr(pages + 6)), 2) << *info;
  // The "-" makes pdftotext write to standard output, where RunTool picks it up.
  const auto text = testsupport::RunTool({"pdftotext", "-layout", pdf.string(), "-"});
  ASSERT_TRUE(text.has_value());
  EXPECT_NE(text->find("Zeile 1 des langen"), std::string::npos);
  // The last lines must be there as well, so output that breaks off after the first page fails.
  EXPECT_NE(text->find("Zeile 150 des langen"), std::string::npos);
  EXPECT_NE(text->find("Ende des Briefes"), std::string::npos);
  // A cancelled print dialog prints nothing.
  Expect::Print(nullptr);
  box->Drucken();
}

// "Drucken" of a plain and of an HTML mail where no printer is set up: the
// print dialog (it offers a file); where none can be shown, the message
// that there is no printer.
TEST_F(Display, PrintingWithoutAPrinterShowsTheDialogOrSaysThereIsNone) {
  namespace Recorded = fw::testing::Recorded;
  for (const char* type : {"text/plain", "text/html"}) {
    SCOPED_TRACE(type);
    Receive(std::string("From: a@example.org\r\nSubject: kurz\r\nDate: 1 Mar 2015\r\nContent-Type: ") + type +
            "; charset=utf-8\r\n\r\nGrüße aus Bozen\r\n");
    // Index 5 is the letter after the slash: "p" in text/plain gives page 1, "h" in text/html
    // gives page 0.
    ASSERT_EQ(box->panelshow().Value(), *type == 't' && type[5] == 'p' ? 1 : 0);
    Expect::ClearDialogs();
    // With true the print dialog can still be shown without a printer; the call without an
    // argument further down takes the dialog away too.
    Expect::NoPrinter(true);
    Expect::Print(String((root / "file.pdf").string()));
    box->Drucken();
    ASSERT_EQ(Recorded::Prints().size(), 1u);
    EXPECT_TRUE(Recorded::Prints()[0].withDialog);
    // Clearing also empties the records, so the checks below count only what the second call to
    // Drucken did.
    Expect::ClearDialogs();
    Expect::NoPrinter();
    Expect::Message({.message = String(fw::kNoPrinterMessage)}).Answer(1);
    box->Drucken();
    EXPECT_EQ(Expect::PendingDialogs(), 0);
    EXPECT_EQ(Recorded::Messages().size(), 1u);
    EXPECT_TRUE(Recorded::Prints().empty());
    Expect::ClearDialogs();
  }
}

TEST_F(Display, TodownAndToupGoRoundTheList) {
  fw::Listbox& list = box->maillist();
  // A chosen value of -1 means no row is selected. Down from row 4 of 5 goes to 0 with a beep,
  // while up from row 0 goes to 4 without one. With nothing selected, down starts at 0 and up at
  // 4. A single row stays selected silently, and an empty list stays at -1.
  const struct {
    int rows, chosen;
    bool down;
    int expected;
    bool beep;
  } cases[] = {{5, 4, true, 0, true},  {5, 2, true, 3, false},  {5, -1, true, 0, false}, {1, 0, true, 0, false},
               {0, -1, true, -1, false}, {5, 0, false, 4, false}, {5, 3, false, 2, false}, {5, -1, false, 4, false},
               {1, 0, false, 0, false}, {0, -1, false, -1, false}};
  for (const auto& c : cases) {
    list.DeleteAllRows();
    for (int i = 0; i < c.rows; ++i) list.AddRow({"s", "d", "v", fw::Str(i + 1), "2015-03-01"});
    list.SetListIndex(c.chosen);
    int beeps = 0;
    // The handler refers to the local counter, so it is removed again before the counter goes out
    // of scope.
    fw::SetBeepHandler([&] { ++beeps; });
    if (c.down) box->Todown();
    else box->Toup();
    fw::SetBeepHandler(nullptr);
    EXPECT_EQ(list.ListIndex(), c.expected) << c.rows << " " << c.chosen << " " << c.down;
    EXPECT_EQ(beeps, c.beep ? 1 : 0);
    // For an empty list the test makes no demand on currentindex; otherwise it must follow the
    // selected row.
    if (c.rows > 0) EXPECT_EQ(box->currentindex, c.expected);
  }
}

TEST_F(Display, AReplyTakesTheAddressBetweenTheAngleBrackets) {
  const struct {
    const char* from;
    const char* recipient;
  } cases[] = {{"Von: Anna Berg <anna@example.org>", "anna@example.org"}, {"Von: anna@example.org", ""}};
  Expect::Message({.message = "Unter Einstellungen bitte die Serverdaten für den SMTP Server eingeben!"}).Answer(1);  // once: the second reply reuses the composer
  for (const auto& c : cases) {
    // The reply reads the sender from this label, so setting its text is enough and no message has
    // to be received.
    box->lblVon().SetText(c.from);
    box->RespondMail(window.get());
    sendmail& composer = fw::Shared<sendmail>();
    EXPECT_TRUE(composer.IsOpen());
    EXPECT_TRUE(ComposerOpen);
    // The second sender has no angle brackets, so the field must be empty. As the composer is
    // reused, this also shows that the address of the first reply does not stay behind.
    EXPECT_EQ(composer.txtan().Text().Utf8(), c.recipient);
  }
  fw::Shared<sendmail>().Close();
  // The flag is checked only after the close has been worked off.
  fw::testing::ProcessEvents();
  EXPECT_FALSE(ComposerOpen);
}

TEST_F(Display, BigviewShowsTheMessageInTheLargeViewerToo) {
  // The switch has to be set before the message arrives, because the large viewer is opened while
  // it is received.
  box->Bigview = true;
  Receive(Fixture("latin1_qp.eml"));
  MailViewer& big = fw::Shared<MailViewer>();
  EXPECT_TRUE(big.IsOpen());
  EXPECT_EQ(big.ViewPanel().Value(), 0);
  EXPECT_NE(big.HTMLViewer1().PageText().Utf8().find("Sch\xc3\xb6ne Gr\xc3\xbc\xc3\x9f" "e"), std::string::npos);
  EXPECT_EQ(box->lblcod().Text().Utf8(), "Codierung: ISO-8859-1");
  // The viewer is a shared instance that outlives this test, so it is closed here.
  big.Close();
}

// Stands outside the Display fixture because the defaults are read from a control that has no
// window and has received nothing. It is embedded only afterwards, to test how it follows a change
// of size.
TEST(MailboxControl, AFreshControlHoldsItsDefaultsAndFollowsItsParentsSize) {
  fw::testing::Enable();
  auto box = fw::New<PopMailcontrol>();
  EXPECT_EQ(box->currentindex, 99999);
  EXPECT_FALSE(box->Bigview);
  EXPECT_FALSE(box->PEC);
  EXPECT_EQ(box->pop, 0);
  EXPECT_EQ(box->smtp, 0);
  EXPECT_EQ(box->MessageTotal(), 0);
  EXPECT_TRUE(box->user.IsEmpty() && box->pass.IsEmpty() && box->server.IsEmpty());
  EXPECT_EQ(box->lblstat().Text().Utf8(), "-");
  EXPECT_EQ(box->lblcod().Text().Utf8(), "Codierung");
  EXPECT_EQ(box->lblDatum().Text().Utf8(), "- ");
  EXPECT_EQ(box->maillist().ListCount(), 0);
  EXPECT_EQ(box->maillist().Heading(4).Utf8(), "sql");
  EXPECT_EQ(box->ProgressBar1().Maximum(), 100);
  EXPECT_FALSE(box->wheel().Visible());
  EXPECT_EQ(box->psdel().Caption().Utf8(), "Löschen");

  auto window = fw::New<fw::Window>();
  window->SetWidth(960);
  window->SetHeight(657);
  box->EmbedWithin(*window, 0, 0);
  window->Show();
  fw::testing::ProcessEvents();
  // One control with its position and size before the window grows.
  struct Place {
    fw::RectControl* c;
    int left, top, width, height;
  };
  std::vector<Place> before;
  // The places are taken after the window is shown and its events are handled, so the later
  // differences come from the resize alone.
  for (fw::RectControl* c : box->AllControls()) before.push_back({c, c->Left(), c->Top(), c->Width(), c->Height()});
  // The window grows from 960 by 657 to 1060 by 707, which is 100 wider and 50 higher.
  window->SetWidth(1060);
  window->SetHeight(707);
  fw::testing::ProcessEvents();
  // Returns the change in left, top, width and height. A control that is not in AllControls gives
  // an empty list, which equals none of the expected ones, so the check fails instead of passing
  // unnoticed.
  const auto moved = [&](fw::RectControl& c) {
    for (const Place& p : before)
      if (p.c == &c) return std::vector<int>{c.Left() - p.left, c.Top() - p.top, c.Width() - p.width, c.Height() - p.height};
    return std::vector<int>{};
  };
  using V = std::vector<int>;
  // A change of 100 in the third place means the control stretches with the width; in the first
  // place, that it keeps its distance to the right edge. The 50 works the same way for height and
  // bottom edge. The parentheses around V{...} keep the macro from splitting at the commas.
  EXPECT_EQ(moved(box->maillist()), (V{0, 0, 100, 0}));
  EXPECT_EQ(moved(box->panelshow()), (V{0, 0, 100, 50}));
  EXPECT_EQ(moved(box->hviewer()), (V{0, 0, 100, 50}));
  EXPECT_EQ(moved(box->txtedit()), (V{0, 0, 100, 50}));
  EXPECT_EQ(moved(box->Rectangle1()), (V{0, 0, 100, 0}));
  EXPECT_EQ(moved(box->cboAnhang()), (V{0, 50, 0, 0}));
  EXPECT_EQ(moved(box->Label3()), (V{0, 50, 0, 0}));
  // This label follows the lower right corner: it moves by both amounts and keeps its size.
  EXPECT_EQ(moved(box->lblstat()), (V{100, 50, 0, 0}));
  EXPECT_EQ(moved(box->sField()), (V{100, 0, 0, 0}));
  EXPECT_EQ(moved(box->lblVon()), (V{100, 0, 0, 0}));
  EXPECT_EQ(moved(box->PSButton1()), (V{100, 0, 0, 0}));
  // Controls tied to the upper left corner do not change at all.
  EXPECT_EQ(moved(box->psadd()), (V{0, 0, 0, 0}));
  EXPECT_EQ(moved(box->lblSubject()), (V{0, 0, 0, 0}));
  // Page 1 shows the text area, page 0 the viewer.
  box->panelshow().SetValue(1);
  EXPECT_EQ(box->panelshow().Value(), 1);
  // Return in the search field is taken and changes nothing.
  box->sField().SetText("Rechnung März");
  // The key goes through the simulated input and not straight to a handler, so a Return that was
  // not taken would show up in the text.
  fw::testing::Sim::Key(box->sField(), "\r");
  EXPECT_EQ(box->sField().Text().Utf8(), "Rechnung März");
  window->Close();
  fw::testing::ProcessEvents();
}

}  // namespace
