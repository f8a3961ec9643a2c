// HTMLViewer: a picture fetched from a loopback server is shown and printed
// (through the printer seam, checked with pdfinfo); a page, a 404, a refused
// connection and a time-out show nothing; nothing of a page is run.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

#include "draw/Printer_p.h"
#include "fw/HTMLViewer.h"
#include "fw/Window.h"
#include "fw/testing.h"
#include "support/MapServer.h"

namespace {

namespace fs = std::filesystem;
using fw::String;

// Each test gets a fresh window, viewer and folder. The window is never shown, since loading and
// printing are checked through the viewer's results and the PDF.
class Viewer : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { fw::testing::Enable(); }
  void SetUp() override {
    dir = fs::temp_directory_path() / ("htmlviewer_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    window = fw::New<fw::Window>();
    viewer = &static_cast<fw::HTMLViewer&>(window->AddControl(fw::New<fw::HTMLViewer>()));
    viewer->SetWidth(200);
    viewer->SetHeight(150);
  }
  void TearDown() override {
    // A test's print hook may refer to its local variables, which are gone by now, even if a
    // failed ASSERT ended the test early.
    fw::detail::SetPrintHook({});
    window->Close();
    fs::remove_all(dir);
  }
  fs::path dir;
  fw::Ref<fw::Window> window;
  fw::HTMLViewer* viewer = nullptr;
};

TEST_F(Viewer, ShowsAFetchedPictureAndPrintsIt) {
  testsupport::MapServer server(dir / "srv");
  ASSERT_TRUE(server.Started());
  String completed;
  viewer->DocumentComplete = [&](fw::HTMLViewer&, const String& url) { completed = url; };
  EXPECT_FALSE(viewer->Print());  // nothing shown yet
  const String url((server.Base() + "/maps/api/staticmap?center=Bolzano&zoom=13").c_str());
  ASSERT_TRUE(viewer->LoadURL(url)) << viewer->ErrorMessage().Utf8();
  // No events are processed in between: LoadURL has to have finished the download when it returns.
  ASSERT_TRUE(viewer->ShownPicture());
  EXPECT_EQ(viewer->ShownPicture()->Width(), 40);
  EXPECT_EQ(viewer->ShownPicture()->Height(), 30);
  EXPECT_EQ(completed.Utf8(), url.Utf8());
  EXPECT_EQ(viewer->URL().Utf8(), url.Utf8());
  // The size is asserted first so that index 0 exists, and it shows that one load makes one
  // request. The query must arrive unchanged, with its "&" and "=".
  ASSERT_EQ(server.Requests().size(), 1u);
  EXPECT_EQ(server.Requests()[0], "GET /maps/api/staticmap?center=Bolzano&zoom=13 HTTP/1.1");

  if (!testsupport::HaveTool("pdfinfo")) GTEST_SKIP() << "pdfinfo missing";
  const std::string pdf = (dir / "map.pdf").string();
  bool askedWithDialog = false;
  // The hook takes the place of the print dialog: it notes whether a dialog was asked for and
  // hands back a Graphics that draws into the PDF.
  fw::detail::SetPrintHook([&](fw::PrinterSetup& s, bool withDialog) -> fw::Ref<fw::Graphics> {
    askedWithDialog = withDialog;
    return fw::detail::OpenPdfPrinter(s, String(pdf.c_str()));
  });
  EXPECT_TRUE(viewer->Print());
  EXPECT_TRUE(askedWithDialog);
  const auto info = testsupport::RunTool({"pdfinfo", pdf});
  ASSERT_TRUE(info.has_value());
  // The line breaks on both sides pin the whole line, so "Pages: 10" does not pass as 1.
  EXPECT_TRUE(std::regex_search(*info, std::regex("\nPages: +1\n"))) << *info;
  const auto images = testsupport::RunTool({"pdfimages", "-list", pdf});
  ASSERT_TRUE(images.has_value());
  // The listed width and height are those of the fetched picture, 40 by 30, so it was embedded
  // without being resampled.
  EXPECT_NE(images->find("   40    30 "), std::string::npos) << *images;

  // A cancelled print dialog prints nothing.
  fw::detail::SetPrintHook([](fw::PrinterSetup&, bool) -> fw::Ref<fw::Graphics> { return nullptr; });
  // The hook's null Graphics stands for the cancelled dialog, and Print() must report false.
  EXPECT_FALSE(viewer->Print());
}

TEST_F(Viewer, AnythingButAPictureShowsNothing) {
  testsupport::MapServer server(dir / "srv");
  ASSERT_TRUE(server.Started());
  ASSERT_TRUE(viewer->LoadURL(String((server.Base() + "/map").c_str())));
  bool completed = false;
  // The handler is set after the successful load above, so only a failing load could set the flag.
  viewer->DocumentComplete = [&](fw::HTMLViewer&, const String&) { completed = true; };
  // Names under .invalid are reserved and never resolve, so the last case fails without reaching a
  // host. Where the text comes from the network layer, only its presence is checked.
  struct Case {
    std::string url;
    const char* error;  // "" = any message
  } cases[] = {
      {server.Base() + "/page", "Not a picture"},      // a page with a script: neither shown nor run
      {server.Base() + "/missing", "HTTP status 404"},
      {"http://127.0.0.1:9/", ""},                     // nobody listens
      {"https://maps.zov.invalid/x", ""},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(viewer->LoadURL(String(c.url.c_str()))) << c.url;
    EXPECT_FALSE(viewer->ShownPicture()) << c.url;  // the earlier picture is gone too
    if (*c.error) EXPECT_EQ(viewer->ErrorMessage().Utf8(), c.error);
    else EXPECT_FALSE(viewer->ErrorMessage().IsEmpty()) << c.url;
    // With the earlier picture dropped, there is nothing left to print.
    EXPECT_FALSE(viewer->Print());
  }
  EXPECT_FALSE(completed);
  // The short limit is set only now, so the cases above ran with the default one. The slow answer
  // must end in an error message too.
  viewer->SetTimeoutMs(300);
  EXPECT_FALSE(viewer->LoadURL(String((server.Base() + "/slow").c_str())));
  EXPECT_FALSE(viewer->ErrorMessage().IsEmpty());
}

}  // namespace
