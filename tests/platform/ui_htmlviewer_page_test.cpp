// HTMLViewer pages: HTML text shown as the page at a file runs no script,
// loads only regular files directly inside that file's folder (no link, no
// path out of it, nothing remote - a loopback server sees no request), and
// a link opens in the browser (through fw::SetUrlOpener) only when clicked.
// A long page prints over several pages.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fw/FolderItem.h"
#include "fw/HTMLViewer.h"
#include "fw/System.h"
#include "fw/Window.h"
#include "fw/testing.h"
#include "support/MapServer.h"
#include "support/PngFixture.h"
#include "support/RunTool.h"
#include "ui/Control_p.h"

namespace {

namespace fs = std::filesystem;
using fw::String;

// Each test gets its own window, viewer and scratch folder. SetUp also installs a URL opener that
// only records into `opened`, so the tests can see what would have gone to the browser without
// starting one.
class Page : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { fw::testing::Enable(); }
  void SetUp() override {
    // The process id keeps parallel runs apart. Tests of one process share the name, so leftovers
    // are removed first. The page belongs in "mail", which makes `dir` itself a place outside the
    // page's folder.
    dir = fs::temp_directory_path() / ("htmlpage_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "mail");
    window = fw::New<fw::Window>();
    window->SetWidth(400);
    window->SetHeight(300);
    viewer = &static_cast<fw::HTMLViewer&>(window->AddControl(fw::New<fw::HTMLViewer>()));
    viewer->SetWidth(400);
    viewer->SetHeight(300);
    window->Show();
    fw::testing::ProcessEvents();
    fw::SetUrlOpener([this](const String& url) {
      opened.push_back(url.Utf8());
      return true;
    });
  }
  void TearDown() override {
    // The opener captures the fixture, so it has to be gone before the fixture is destroyed.
    fw::SetUrlOpener(nullptr);
    window->Close();
    fw::testing::ProcessEvents();
    fs::remove_all(dir);
  }
  // No test writes temp.html. The HTML is passed as text, and this path only tells the viewer
  // which folder the page belongs to.
  fw::Ref<fw::FolderItem> PageFile() { return fw::GetFolderItem(String((dir / "mail" / "temp.html").string())); }
  QWidget* Host() { return viewer->Internals().widget.data(); }
  QTextBrowser* Browser() { return Host() ? Host()->findChild<QTextBrowser*>() : nullptr; }

  fs::path dir;
  fw::Ref<fw::Window> window;
  fw::HTMLViewer* viewer = nullptr;
  std::vector<std::string> opened;
};

TEST_F(Page, LoadsOnlyFilesOfItsOwnFolderAndNothingRemote) {
  testsupport::MapServer server(dir / "srv");
  ASSERT_TRUE(server.Started());
  // Both pictures are real PNG files, so a refusal of outside.png comes from its place and not
  // from a missing or broken file.
  std::ofstream(dir / "mail" / "logo.png", std::ios::binary) << support::MakePng(8, 6, 72);
  std::ofstream(dir / "outside.png", std::ios::binary) << support::MakePng(8, 6, 72);
  // The link lies in the allowed folder but leads out of it, so a check of the name alone would
  // let it through.
  fs::create_symlink(dir / "outside.png", dir / "mail" / "link.png");
  std::vector<String> events;
  viewer->DocumentBegin = [&](fw::HTMLViewer&, const String&) { events.push_back("begin"); };
  viewer->DocumentComplete = [&](fw::HTMLViewer&, const String&) { events.push_back("complete"); };
  const std::string remote = server.Base() + "/track.png";
  viewer->LoadPage(String("<p>Hallo <img src=\"logo.png\"> <img src=\"" + remote +
                          "\"> <img src=\"../outside.png\"> <img src=\"link.png\">"
                          "<script>document.write('Skript')</script></p>"),
                   PageFile());
  fw::testing::ProcessEvents();
  // Comparing the whole list checks the order and also that each event came exactly once.
  EXPECT_EQ(events, (std::vector<String>{"begin", "complete"}));
  EXPECT_TRUE(viewer->ShowsPage());
  EXPECT_EQ(viewer->PageText().Utf8().find("Skript"), std::string::npos);
  EXPECT_EQ(viewer->ResolveResource("logo.png").Utf8(), (dir / "mail" / "logo.png").string());
  // The absolute path names an existing file, so it must be refused for its location.
  // "mail/logo.png" has a folder part: seen from the page's folder it would mean
  // mail/mail/logo.png.
  for (const std::string& refused : {remote, std::string("../outside.png"), std::string("link.png"),
                                     (dir / "outside.png").string(), std::string("mail/logo.png")})
    EXPECT_EQ(viewer->ResolveResource(String(refused)).Utf8(), "") << refused;
  QTextBrowser* b = Browser();
  ASSERT_NE(b, nullptr);
  // This asks the document the way Qt does when it draws the image, so the allowed picture is
  // checked beyond ResolveResource.
  EXPECT_FALSE(b->document()->resource(QTextDocument::ImageResource, QUrl("logo.png")).isNull());
  EXPECT_TRUE(server.Requests().empty());
  // Without a file nothing resolves.
  viewer->LoadPage("<img src=\"logo.png\">", nullptr);
  // The same name resolved a moment ago, so the folder of the previous page must not be
  // remembered.
  EXPECT_EQ(viewer->ResolveResource("logo.png").Utf8(), "");
  EXPECT_TRUE(opened.empty());
}

TEST_F(Page, ALinkOpensInTheBrowserOnlyOnAClick) {
  viewer->LoadPage("<p style='font-size:20px'><a href=\"https://example.org/info\">Mehr</a> und "
                   "<a href=\"javascript:alert(1)\">Skript</a></p>",
                   PageFile());
  fw::testing::ProcessEvents();
  EXPECT_TRUE(opened.empty());
  QTextBrowser* b = Browser();
  ASSERT_NE(b, nullptr);
  // find() selects the word, and moving one character in puts the cursor rectangle inside the link
  // instead of at its edge. The point is then mapped from the scrolled viewport to the host
  // widget, whose coordinates the simulated click uses. A failed ASSERT leaves only this lambda,
  // not the test.
  const auto clickOn = [&](const char* word) {
    QTextCursor c = b->document()->find(word);
    ASSERT_FALSE(c.isNull());
    c.setPosition(c.selectionStart() + 1);
    const QPoint at = b->viewport()->mapTo(Host(), b->cursorRect(c).center());
    fw::testing::Sim::Click(*viewer, at.x(), at.y());
    fw::testing::ProcessEvents();
  };
  clickOn("Skript");
  EXPECT_TRUE(opened.empty());
  clickOn("Mehr");
  // The exact list also shows that the earlier click on the script link added nothing late.
  EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/info"}));
  EXPECT_TRUE(viewer->ShowsPage());  // the viewer itself went nowhere
}

TEST_F(Page, ALongPagePrintsOverSeveralPages) {
  std::string html;
  for (int i = 1; i <= 120; ++i) html += "<p>Absatz " + std::to_string(i) + "</p>";
  viewer->LoadPage(String(html), PageFile());
  if (!testsupport::HaveTool("pdfinfo") || !testsupport::HaveTool("pdftotext")) GTEST_SKIP() << "poppler-utils missing";
  const std::string pdf = (dir / "page.pdf").string();
  // The expectation names the PDF that is read back below, and it must be set before Print() runs.
  fw::testing::Expect::Print(String(pdf));
  ASSERT_TRUE(viewer->Print());
  fw::testing::ProcessEvents();
  const auto info = testsupport::RunTool({"pdfinfo", pdf});
  ASSERT_TRUE(info.has_value());
  // The number starts after the six characters of "Pages:", and stoi skips the blanks before it.
  EXPECT_GE(std::stoi(info->substr(info->find("Pages:") + 6)), 2) << *info;
  const auto text = testsupport::RunTool({"pdftotext", pdf, "-"});
  ASSERT_TRUE(text.has_value());
  // The line break matters: without it "Absatz 10" or "Absatz 100" would also match. The last
  // paragraph, 120, shows that the text was not cut off.
  EXPECT_NE(text->find("Absatz 1\n"), std::string::npos);
  EXPECT_NE(text->find("Absatz 120"), std::string::npos);
}

}  // namespace
