// The download window against a loopback server: what it lists, the chain of
// downloads with the boxes of failed ones, and the faults mended - a file
// arrives under a temporary name and takes its place only whole and with
// status 200; a failure, a cancel or closing the window leaves nothing; one
// press only; 30 seconds without data end as a socket error; no size gives a
// busy bar.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "fw/Clock.h"
#include "fw/Label.h"
#include "fw/Listbox.h"
#include "fw/ProgressBar.h"
#include "fw/ProgressWheel.h"
#include "fw/PushButton.h"
#include "online/Downloadform.h"
#include "online/ServerAddress.h"
#include "online_fixture.h"
#include "reports/TemplatesList.h"
#include "support/HttpsServer.h"

namespace {

namespace fs = std::filesystem;
namespace Expect = fw::testing::Expect;
namespace Recorded = fw::testing::Recorded;

std::string Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class Downloads : public onlinetest::OnlineTest {
 protected:
  void SetUp() override {
    OnlineTest::SetUp();
    data = dir / "data";
    fs::create_directories(data);
    ZOVShared::DataFolder = fw::GetFolderItem(fw::String(data.string()));
    server = std::make_unique<testsupport::HttpsServer>(dir / "srv");
    ASSERT_TRUE(server->Started());
    SetPref(online::kDownloadServerKey, server->Base());
  }
  void TearDown() override {
    fw::Clock::ClearOverride();
    ZOVShared::DataFolder = nullptr;
    server.reset();
    OnlineTest::TearDown();
  }
  // Every catalogue file present but those named.
  void AllBut(const std::set<std::string>& missing) {
    TemplatesList list;
    list.LoadList();
    for (const Singletemplate& t : list.ReportListClass) {
      fs::create_directories(data / t.Ordner.Utf8());
      if (!missing.count(t.Filename.Utf8())) std::ofstream(data / t.Ordner.Utf8() / t.Filename.Utf8());
    }
  }
  // Leftovers of a transfer anywhere in the data folder.
  bool AnyPartial() const {
    for (const auto& e : fs::recursive_directory_iterator(data))
      if (e.path().filename().string().find(".part") != std::string::npos) return true;
    return false;
  }
  std::string Url(const std::string& path) const { return server->Base() + path; }

  fs::path data;
  std::unique_ptr<testsupport::HttpsServer> server;
};

TEST_F(Downloads, EverythingPresentListsNothingAndDisablesDownload) {
  AllBut({});
  Downloadform& w = fw::Shared<Downloadform>();
  EXPECT_EQ(w.Title().Utf8(), "Download Dateien");
  EXPECT_EQ(w.FileList().ListCount(), 0);
  EXPECT_EQ(w.Status().Text().Utf8(), "Alle Dateien vorhanden!");
  EXPECT_FALSE(w.btnDownload().Enabled());
  EXPECT_FALSE(w.weehl().Visible());
  w.btnCancel().Push();
  EXPECT_TRUE(w.IsClosed());
}

TEST_F(Downloads, MissingFilesAndFoldersAreListedWithTheConfiguredServer) {
  Downloadform& w = fw::Shared<Downloadform>();  // no sub-folder at all
  ASSERT_EQ(w.FileList().ListCount(), 20);
  EXPECT_EQ(w.FileList().Cell(0, 0).Utf8(), "DDTnoPrice.kdf");
  EXPECT_EQ(w.FileList().Cell(0, 1).Utf8(), Url("/updates/ZOV/reports/DDTnoPrice.kdf"));
  EXPECT_EQ(w.FileList().Cell(0, 2).Utf8(), "reports");
  EXPECT_EQ(w.FileList().Cell(16, 1).Utf8(), Url("/updates/ZOV/cities.csv"));
  EXPECT_EQ(w.FileList().Cell(16, 2).Utf8(), "db");
  EXPECT_TRUE(w.btnDownload().Enabled());
  w.Close();
  // Without the preference the catalogue's placeholder server stays.
  ZOVShared::Prefs->root->SetString(online::kDownloadServerKey, "");
  AllBut({"Doc.kdf"});
  Downloadform& again = fw::Shared<Downloadform>();
  ASSERT_EQ(again.FileList().ListCount(), 1);
  EXPECT_EQ(again.FileList().Cell(0, 1).Utf8(), std::string(TemplatesList::kDownloadServer) +
                                                   "/updates/ZOV/reports/Doc.kdf");
  again.Close();
}

TEST_F(Downloads, TheChainFetchesEveryFileAndReportsEachFailedStatus) {
  AllBut({"Doc.kdf", "Invoice1.kdf", "Invoicered.kdf", "Invoicegreen.kdf", "cities.csv", "ZOVAnleitung.pdf"});
  fs::remove_all(data / "db");  // made when its first download starts
  server->Put("/updates/ZOV/reports/Doc.kdf", "doc");
  server->Put("/updates/ZOV/reports/Invoice1.kdf", "inv");
  server->Put("/updates/ZOV/reports/Invoicegreen.kdf", "green");
  server->Put("/updates/ZOV/cities.csv", "Bozen;39100\n");
  server->Put("/updates/ZOV/ZOVAnleitung.pdf", "%PDF-1.4 manual");
  server->Rule("/updates/ZOV/reports/Doc.kdf status 404");
  server->Rule("/updates/ZOV/reports/Invoice1.kdf status 500");
  server->Rule("/updates/ZOV/reports/Invoicegreen.kdf redirect " + Url("/updates/ZOV/cities.csv"));
  server->Rule("/updates/ZOV/reports/Invoicered.kdf status 403");
  server->Rule("/updates/ZOV/cities.csv chunked");
  struct Failed {
    std::string file, text;
  } failed[] = {
      {"Doc.kdf", "Server reports 404: File Not Found! Unable To Download!"},
      {"Invoice1.kdf", "Unexpected HTTP Response: 500. Cannot Continue."},
      {"Invoicegreen.kdf", "Server reports 301: Moved Permanently! Unable To Download!"},
      {"Invoicered.kdf", "Server reports 403: Forbidden! Unable To Download"},
  };
  for (const Failed& f : failed)
    Expect::Message({.title = "Fehler",
                     .message = fw::String(("Fehler aufgetreten beim Download der Datei: " +
                                            Url("/updates/ZOV/reports/" + f.file)).c_str())})
        .Answer(1);
  Downloadform& w = fw::Shared<Downloadform>();
  ASSERT_EQ(w.FileList().ListCount(), 6);
  w.btnDownload().Push();
  EXPECT_FALSE(w.btnDownload().Enabled());  // from the first press on
  EXPECT_TRUE(w.weehl().Visible());
  EXPECT_EQ(w.Status().Text().Utf8(), "Downloade... " + Url("/updates/ZOV/reports/Doc.kdf"));
  EXPECT_EQ(w.FileList().ListCount(), 5);  // the row leaves as its download starts
  fw::Ref<fw::Object> keep = w.SharedFromThis();  // it closes in the event loop WaitFor runs
  ASSERT_TRUE(WaitFor([&] { return w.IsClosed(); }));
  const auto& boxes = Recorded::Messages();
  ASSERT_GE(boxes.size(), 4u);
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(boxes[boxes.size() - 4 + i].explanation.Utf8(), "Downloadfehler!\n" + failed[i].text);
  for (const Failed& f : failed) EXPECT_FALSE(fs::exists(data / "reports" / f.file)) << f.file;
  EXPECT_EQ(Read(data / "db" / "cities.csv"), "Bozen;39100\n");
  EXPECT_EQ(Read(data / "db" / "ZOVAnleitung.pdf"), "%PDF-1.4 manual");
  EXPECT_FALSE(AnyPartial());
  EXPECT_EQ(server->Requests().size(), 6u);  // the redirect was not followed
}

// A downloaded layout goes through the readers' checks before it is kept:
// one whose first line is no report section is not stored, one over the
// layout limit is not received past it; each box says why and the chain goes
// on. A layout, and a data file of any content, are stored.
TEST_F(Downloads, ADownloadedFileThatIsNoLayoutOrOverTheLimitIsNotStored) {
  AllBut({"Doc.kdf", "Invoice1.kdf", "Invoicered.kdf", "cities.csv"});
  server->Put("/updates/ZOV/reports/Doc.kdf", "<html>Not a layout</html>\n");
  server->Put("/updates/ZOV/reports/Invoice1.kdf", "[report]\r\nname=Rechnung\r\n");
  server->Put("/updates/ZOV/reports/Invoicered.kdf",
              "[report]\r\nname=Rot\r\n" + std::string((std::size_t(32) << 20) + 1, 'x'));
  server->Put("/updates/ZOV/cities.csv", "no layout;39100\n");
  for (const char* file : {"Doc.kdf", "Invoicered.kdf"})
    Expect::Message({.title = "Fehler",
                     .message = fw::String("Fehler aufgetreten beim Download der Datei: " +
                                           Url(std::string("/updates/ZOV/reports/") + file))})
        .Answer(1);
  Downloadform& w = fw::Shared<Downloadform>();
  ASSERT_EQ(w.FileList().ListCount(), 4);
  fw::Ref<fw::Object> keep = w.SharedFromThis();
  w.btnDownload().Push();
  ASSERT_TRUE(WaitFor([&] { return w.IsClosed(); }, 60000));
  const auto& boxes = Recorded::Messages();
  ASSERT_GE(boxes.size(), 2u);
  EXPECT_EQ(boxes[boxes.size() - 2].explanation.Utf8(), "Downloadfehler!\nDie Datei ist keine Formulardatei.");
  EXPECT_EQ(boxes[boxes.size() - 1].explanation.Utf8(), "Downloadfehler!\nDie Datei ist größer als 32 MiB.");
  EXPECT_FALSE(fs::exists(data / "reports" / "Doc.kdf"));
  EXPECT_EQ(Read(data / "reports" / "Invoice1.kdf"), "[report]\r\nname=Rechnung\r\n");
  EXPECT_FALSE(fs::exists(data / "reports" / "Invoicered.kdf"));
  EXPECT_EQ(Read(data / "db" / "cities.csv"), "no layout;39100\n");
  EXPECT_FALSE(AnyPartial());
}

TEST_F(Downloads, AShortOrStalledTransferEndsAsASocketErrorAndLeavesNothing) {
  AllBut({"cities.csv", "ZOVAnleitung.pdf"});
  server->Put("/updates/ZOV/cities.csv", std::string(20000, 'c'));
  server->Put("/updates/ZOV/ZOVAnleitung.pdf", std::string(20000, 'p'));
  server->Rule("/updates/ZOV/cities.csv short");
  Expect::Message({.message = "Error code 102 has occurred."}).Answer(1);
  Downloadform& w = fw::Shared<Downloadform>();
  w.btnDownload().Push();
  ASSERT_TRUE(WaitFor([&] { return Expect::PendingDialogs() == 0; }));
  EXPECT_FALSE(w.weehl().Visible());
  EXPECT_FALSE(w.IsClosed());
  EXPECT_EQ(w.FileList().ListCount(), 1);  // the chain stopped
  EXPECT_FALSE(w.btnDownload().Enabled());
  EXPECT_FALSE(fs::exists(data / "db" / "cities.csv"));
  EXPECT_FALSE(AnyPartial());
  w.Close();

  // 30 seconds without data, on the test clock.
  server->ClearRules();
  server->Rule("/updates/ZOV/cities.csv stall");
  fw::Clock::SetOverride(3.0e9);
  Expect::Message({.message = "Error code 102 has occurred."}).Answer(1);
  Downloadform& stalled = fw::Shared<Downloadform>();
  stalled.btnDownload().Push();
  const fs::path partial = data / "db" / ".cities.csv.part";
  ASSERT_TRUE(WaitFor([&] { return fs::exists(partial) && fs::file_size(partial) == 10000; }));
  fw::Clock::AdvanceMs(29000);
  EXPECT_FALSE(WaitFor([&] { return Expect::PendingDialogs() == 0; }, 2000));
  fw::Clock::AdvanceMs(1000);
  ASSERT_TRUE(WaitFor([&] { return Expect::PendingDialogs() == 0; }));
  EXPECT_FALSE(fs::exists(partial));
  EXPECT_FALSE(fs::exists(data / "db" / "cities.csv"));
  stalled.Close();
}

TEST_F(Downloads, ClosingOrCancellingDuringATransferLeavesNothing) {
  AllBut({"cities.csv"});
  server->Put("/updates/ZOV/cities.csv", std::string(20000, 'c'));
  server->Rule("/updates/ZOV/cities.csv stall");
  const fs::path partial = data / "db" / ".cities.csv.part";
  Downloadform& w = fw::Shared<Downloadform>();
  w.btnDownload().Push();
  ASSERT_TRUE(WaitFor([&] { return fs::exists(partial) && fs::file_size(partial) > 0; }));
  w.btnCancel().Push();
  EXPECT_TRUE(w.IsClosed());
  EXPECT_FALSE(fs::exists(partial));
  EXPECT_FALSE(fs::exists(data / "db" / "cities.csv"));
  // Nothing of the abandoned transfer comes afterwards.
  EXPECT_FALSE(WaitFor([] { return Recorded::Messages().size() > 0; }, 500));
}

TEST_F(Downloads, ProgressWithoutASizeIsABusyBar) {
  AllBut({"cities.csv"});
  Downloadform& w = fw::Shared<Downloadform>();
  w.httpSock_ReceiveProgress(w.httpSock, 50, 200);
  EXPECT_EQ(w.ProgressBar1().Maximum(), 100);
  EXPECT_EQ(w.ProgressBar1().Value(), 25);
  w.httpSock_ReceiveProgress(w.httpSock, 5000, 0);
  EXPECT_EQ(w.ProgressBar1().Maximum(), 0);
  w.Close();
}

TEST_F(Downloads, ASubFolderThatCannotBeMadeIsAFileError) {
  AllBut({"cities.csv"});
  fs::remove_all(data / "db");
  std::ofstream(data / "db") << "a file where the folder belongs";
  Expect::Message({.message = "File Error!"}).Answer(1);
  Downloadform& w = fw::Shared<Downloadform>();
  ASSERT_EQ(w.FileList().ListCount(), 2);  // both files of the folder are missing now
  w.btnDownload().Push();
  EXPECT_EQ(w.FileList().ListCount(), 2);  // the first stays at the top
  EXPECT_TRUE(server->Requests().empty());
  w.Close();
}

}  // namespace
