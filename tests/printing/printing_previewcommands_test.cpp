// The preview's commands on the report shown, in a host window: printing
// (all pages with the dialog, the page shown without), PDF saves checked
// with qpdf, pdfinfo and pdftotext, layout text read back by the layout
// reader, the default targets (one path component in the Documents folder,
// the home folder without one), nothing printed or saved while a build runs,
// the page area's context menu, the tool buttons and the keys.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include "controls/lstPopup.h"
#include "fw/BevelButton.h"
#include "fw/Canvas.h"
#include "fw/FolderItem.h"
#include "fw/Text.h"
#include "fw/Window.h"
#include "fw/testing.h"
#include "fw/testing_dialogs.h"
#include "fw/testing_print.h"
#include "printing/CQVRDoubleClickCanvas.h"
#include "printing/cntPrintPreview.h"
#include "reports/CQVRReport_Form.h"
#include "reports/modPrintingGlobals.h"
#include "support/RunTool.h"
#include "support/TempFolderTest.h"

namespace fs = std::filesystem;
namespace pg = modPrintingGlobals;
namespace T = fw::testing;
using fw::String;

namespace {

// Pages "Seite-1" ... each with a page name; `pageMs` of work per page.
class PagesReport : public CQVRReport {
 public:
  using CQVRReport::CQVRReport;
  int pages = 3;
  int pageMs = 0;
  std::vector<String> names;

 protected:
  void Build() override {
    for (int p = 0; p < pages && !Cancelled(); ++p) {
      std::this_thread::sleep_for(std::chrono::milliseconds(pageMs));
      auto page = Page_Add();
      if (p < static_cast<int>(names.size())) page->FileName = names[p];
      auto t = fw::New<CQVRText>();
      t->Text = "Seite-" + fw::Str(static_cast<std::int32_t>(p + 1));
      t->Font->FontSize = 12;
      page->Element_Add(t);
    }
  }
};

bool RunUntil(const std::function<bool()>& done, int ms = 10000) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    T::ProcessEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

std::string Output(const std::vector<std::string>& argv) { return testsupport::RunTool(argv).value_or(""); }

class PreviewCommands : public support::TempFolderTest {
 protected:
  void SetUp() override {
    support::TempFolderTest::SetUp();
    for (const char* tool : {"qpdf", "pdfinfo", "pdftotext"})
      if (!testsupport::HaveTool(tool)) GTEST_SKIP() << tool << " missing";
    T::Enable();
    // The user's folders are this test's: no Documents folder yet.
    oldHome = std::getenv("HOME");
    setenv("HOME", root.c_str(), 1);
    pg::SetBuildCancelled(false);
    window = fw::New<fw::Window>();
    window->SetWidth(900);
    window->SetHeight(400);
    preview = fw::New<cntPrintPreview>();
    preview->OnReportBuild = [this](cntPrintPreview&, const String&) -> fw::Ref<CQVRReport> {
      auto r = fw::New<PagesReport>();
      r->pages = pages;
      r->pageMs = pageMs;
      r->names = names;
      return r;
    };
    preview->OnReportModify = [this](cntPrintPreview&) { ++modified; };
    preview->EmbedWithin(*window, 0, 0);
    window->Show();
    T::ProcessEvents();
  }
  void TearDown() override {
    if (window && !window->IsClosed()) window->Close();
    T::ProcessEvents();
    preview = nullptr;
    window = nullptr;
    T::Expect::ClearDialogs();
    if (!oldHome.empty()) setenv("HOME", oldHome.c_str(), 1);
    support::TempFolderTest::TearDown();
  }

  // Shows a report of `n` pages under the chooser caption `title`.
  void Show(int n, const char* title = "Rechnung Nr 5") {
    pages = n;
    preview->Choice_ClearReports();
    preview->Choice_Append(title, "Invoice1");
    preview->Choice_Sel("Invoice1", false);
    preview->Report_Refresh(true);
    ASSERT_TRUE(RunUntil([&] { return !preview->Building(); }));
    ASSERT_TRUE(preview->Report());
    ASSERT_EQ(preview->Report()->Page_Count(), n);
  }
  std::string Pages(const std::string& pdf) {
    const std::string info = Output({"pdfinfo", pdf});
    const auto at = info.find("Pages:");
    return at == std::string::npos ? "" : fw::Trim(String(info.substr(at + 6, info.find('\n', at) - at - 6))).Utf8();
  }
  std::string Text(const std::string& pdf) { return Output({"pdftotext", pdf, "-"}); }
  bool QpdfOk(const std::string& pdf) { return testsupport::RunTool({"qpdf", "--check", pdf}).has_value(); }
  std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  // The page area's context menu as offered (each entry's path, "-" for a
  // separator, "!" before a disabled entry), the chosen one answered.
  std::vector<std::string> Menu(const char* choose = nullptr) {
    const std::size_t before = T::Recorded::PopUps().size();
    if (choose) T::Expect::PopUp(choose);
    else T::Expect::DismissPopUp();
    T::Sim::ContextClick(preview->cnvPreview(), 100, 100);
    std::vector<std::string> out;
    if (T::Recorded::PopUps().size() == before) {
      // No menu: its answer is dropped (with every other expectation and
      // record of the dialogs' seam).
      if (choose) ADD_FAILURE() << "no menu to choose " << choose << " from";
      T::Expect::ClearDialogs();
      return out;
    }
    for (const auto& item : T::Recorded::PopUps().back())
      out.push_back((item.enabled || item.separator ? "" : "!") + item.path.Utf8());
    return out;
  }

  std::string oldHome;
  fw::Ref<fw::Window> window;
  fw::Ref<cntPrintPreview> preview;
  int pages = 3, pageMs = 0, modified = 0;
  std::vector<String> names;
};

TEST_F(PreviewCommands, PrintingAllPagesWithTheDialogAndThePageShownWithout) {
  Show(3);
  preview->ButtonVisible_Print(true);
  preview->ButtonVisible_PrintCurrentPage(true);
  T::Expect::Print((root / "all.pdf").string());
  preview->btnPrint_Action(preview->btnPrint());
  ASSERT_EQ(T::Recorded::Prints().size(), 1u);
  EXPECT_TRUE(T::Recorded::Prints().back().withDialog);
  EXPECT_EQ(Pages((root / "all.pdf").string()), "3");

  preview->GoTo_Page(2, true);
  T::Expect::Print((root / "current.pdf").string());
  preview->btnPrintCurrentPage_Action(preview->btnPrintCurrentPage());
  ASSERT_EQ(T::Recorded::Prints().size(), 2u);
  EXPECT_FALSE(T::Recorded::Prints().back().withDialog);
  EXPECT_EQ(Pages((root / "current.pdf").string()), "1");
  EXPECT_NE(Text((root / "current.pdf").string()).find("Seite-2"), std::string::npos);

  // From the context menu: the page shown without, all pages with the dialog.
  T::Expect::Print((root / "menu.pdf").string());
  Menu("Aktuelle Seite drucken");
  ASSERT_EQ(T::Recorded::Prints().size(), 3u);
  EXPECT_FALSE(T::Recorded::Prints().back().withDialog);
  EXPECT_NE(Text((root / "menu.pdf").string()).find("Seite-2"), std::string::npos);
  // A cancelled print dialog prints nothing and says nothing (a message box
  // would be unexpected here).
  T::Expect::Print(nullptr);
  Menu("Alle Seiten drucken...");
  EXPECT_EQ(T::Recorded::Prints().size(), 4u);

  // Pages the report does not hold print nothing and ask nothing.
  for (std::int32_t page : {0, -1, 4}) EXPECT_FALSE(preview->Print_Page(page, true).ok) << page;
  EXPECT_EQ(T::Recorded::Prints().size(), 4u);
  EXPECT_EQ(T::Expect::PendingDialogs(), 0);
}

// Where no printer is set up every print shows the print dialog, which then
// offers printing to a file (the page shown too, which otherwise prints
// without it); where no dialog can be shown either, the command says that
// there is no printer and that "PDF" saves the document.
TEST_F(PreviewCommands, WithoutAPrinterThePrintDialogOrTheMessageShows) {
  Show(3);
  T::Expect::NoPrinter(true);
  T::Expect::Print((root / "file-all.pdf").string());
  preview->btnPrint_Action(preview->btnPrint());
  T::Expect::Print((root / "file-page.pdf").string());
  preview->btnPrintCurrentPage_Action(preview->btnPrintCurrentPage());
  ASSERT_EQ(T::Recorded::Prints().size(), 2u);
  EXPECT_TRUE(T::Recorded::Prints()[0].withDialog);
  EXPECT_TRUE(T::Recorded::Prints()[1].withDialog);
  EXPECT_EQ(Pages((root / "file-all.pdf").string()), "3");
  EXPECT_EQ(Pages((root / "file-page.pdf").string()), "1");

  T::Expect::ClearDialogs();
  T::Expect::NoPrinter();
  for (const char* entry : {"Aktuelle Seite drucken", "Alle Seiten drucken..."}) {
    SCOPED_TRACE(entry);
    const std::size_t before = T::Recorded::Messages().size();
    T::Expect::Message({.title = String("Fehler")}).Answer(1);
    Menu(entry);
    ASSERT_EQ(T::Recorded::Messages().size(), before + 1);
    EXPECT_EQ(T::Recorded::Messages().back().message.Utf8(), kNoPrinterText);
  }
  const ReportOutput out = preview->Print_AllPages(true);
  EXPECT_FALSE(out.ok);
  EXPECT_FALSE(out.cancelled);
  EXPECT_EQ(out.error.Utf8(), kNoPrinterText);
  EXPECT_TRUE(T::Recorded::Prints().empty());
  EXPECT_EQ(T::Expect::PendingDialogs(), 0);
}

TEST_F(PreviewCommands, PdfSavesInTheHomeFolderWithoutDocumentsThenInDocuments) {
  Show(3);
  // No Documents folder: the home folder takes the default target.
  ASSERT_TRUE(preview->PDF_File());
  EXPECT_EQ(preview->PDF_File()->PosixPath(), (root / "Rechnung_Nr_5.pdf").string());
  ReportOutput all = preview->PDF_Save_AllPages();
  ASSERT_TRUE(all.ok) << all.error.Utf8();
  const std::string home = (root / "Rechnung_Nr_5.pdf").string();
  EXPECT_TRUE(QpdfOk(home));
  EXPECT_EQ(Pages(home), "3");
  const std::string text = Text(home);
  for (const char* p : {"Seite-1", "Seite-2", "Seite-3"}) EXPECT_NE(text.find(p), std::string::npos) << p;

  fs::create_directory(root / "Documents");
  const std::string docs = (root / "Documents" / "Rechnung_Nr_5.pdf").string();
  struct Case {
    std::function<ReportOutput()> save;
    const char* page;  // the one page written; nullptr: nothing written
  } cases[] = {
      {[&] { return preview->PDF_Save_Page(3); }, "Seite-3"},
      {[&] { return preview->PDF_Save_CurrentPage(); }, "Seite-1"},
      {[&] { return preview->PDF_Save_Page(0); }, nullptr},
      {[&] { return preview->PDF_Save_Page(4); }, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page ? c.page : "none");
    fs::remove(docs);
    const ReportOutput out = c.save();
    EXPECT_EQ(out.ok, c.page != nullptr) << out.error.Utf8();
    ASSERT_EQ(fs::exists(docs), c.page != nullptr);
    if (!c.page) continue;
    EXPECT_TRUE(QpdfOk(docs));
    EXPECT_EQ(Pages(docs), "1");
    EXPECT_NE(Text(docs).find(c.page), std::string::npos);
  }
  // From the context menu with the save entries: no dialog, no message.
  preview->showSaveMenu = true;
  fs::remove(docs);
  Menu("Dokument speichern...");
  EXPECT_EQ(Pages(docs), "3");
  EXPECT_TRUE(T::Recorded::FileDialogs().empty());
}

TEST_F(PreviewCommands, DefaultTargetsAreOneNameInTheirFolder) {
  fs::create_directory(root / "Documents");
  struct Case {
    const char* title;
    const char* pdf;
    const char* kdf;
  } cases[] = {
      {"Rechnung Nr 5", "Rechnung_Nr_5.pdf", "Rechnung Nr 5.kdf"},
      {"A:B:C", "A-B-C.pdf", "A_B-C.kdf"},
      {"../../etc/Liste", "..-..-etc-Liste.pdf", "..-..-etc-Liste.kdf"},
      {"..", ".pdf", ".kdf"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    Show(1, c.title);
    const auto pdf = preview->PDF_File(), kdf = preview->Text_File();
    ASSERT_TRUE(pdf && kdf);
    EXPECT_EQ(pdf->PosixPath(), (root / "Documents" / c.pdf).string());
    EXPECT_EQ(kdf->PosixPath(), (root / "Documents" / c.kdf).string());
  }
  // A set target holds until it is set to nil.
  preview->SetPDF_File(At("mine.pdf"));
  preview->SetText_File(At("mine.kdf"));
  EXPECT_EQ(preview->PDF_File()->PosixPath(), (root / "mine.pdf").string());
  EXPECT_EQ(preview->Text_File()->PosixPath(), (root / "mine.kdf").string());
  preview->SetPDF_File(nullptr);
  preview->SetText_File(nullptr);
  EXPECT_EQ(preview->PDF_File()->PosixPath(), (root / "Documents" / ".pdf").string());
  EXPECT_EQ(preview->Text_File()->PosixPath(), (root / "Documents" / ".kdf").string());
}

TEST_F(PreviewCommands, LayoutTextReadsBackAsTheReport) {
  Show(3, "Liste: Mai");
  preview->GoTo_Page(2, true);
  struct Case {
    std::function<ReportOutput()> save;
    std::vector<std::string> pages;
  } cases[] = {
      {[&] { return preview->SaveAsText_All(); }, {"Seite-1", "Seite-2", "Seite-3"}},
      {[&] { return preview->SaveAsText_CurrentPage(); }, {"Seite-2"}},
  };
  const fs::path file = root / "Liste_ Mai.kdf";  // no Documents folder: home
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pages.size());
    const ReportOutput out = c.save();
    ASSERT_TRUE(out.ok) << out.error.Utf8();
    CQVRReport_FormKDF read(String(Read(file)), nullptr);
    ASSERT_TRUE(read.Loaded());
    read.Execute();
    ASSERT_EQ(read.Page_Count(), static_cast<std::int32_t>(c.pages.size()));
    for (std::size_t i = 0; i < c.pages.size(); ++i) {
      auto t = read.Page_Get(static_cast<std::int32_t>(i + 1))->Element(1).As<CQVRText>();
      ASSERT_TRUE(t);
      EXPECT_EQ(t->Text.Utf8(), c.pages[i]);
    }
  }
  // The tool button "Anpassen" writes all pages; the menu entry asks the host.
  fs::remove(file);
  preview->btnModify_Action(preview->btnModify());
  EXPECT_TRUE(fs::exists(file));
  EXPECT_EQ(modified, 0);
  Menu("Anpassen");
  EXPECT_EQ(modified, 1);
}

TEST_F(PreviewCommands, NoPageShownNothingOfThePageShownIsSaved) {
  fs::create_directory(root / "Documents");
  Show(0);
  EXPECT_EQ(preview->CurrentPage, 0);
  EXPECT_FALSE(preview->SaveAsText_CurrentPage().ok);
  EXPECT_FALSE(preview->PDF_Save_CurrentPage().ok);
  EXPECT_FALSE(preview->Print_CurrentPage(false).ok);
  EXPECT_FALSE(preview->Print_AllPages(true).ok);
  EXPECT_TRUE(fs::is_empty(root / "Documents"));
  EXPECT_EQ(T::Expect::PendingDialogs(), 0);
}

TEST_F(PreviewCommands, PdfsByPageNameGoIntoTheFolder) {
  names = {"Rechnung 1", "Rechnung 1", "../Rechnung 2"};
  Show(3);
  // By default beside the default PDF file, in the home folder here.
  ReportOutput out = preview->PDF_Save_ByPageFileName();
  ASSERT_TRUE(out.ok) << out.error.Utf8();
  ASSERT_EQ(out.files.size(), 2u);
  for (const String& f : out.files) EXPECT_EQ(fs::path(f.Utf8()).parent_path(), root) << f.Utf8();
  EXPECT_EQ(Pages(out.files[0].Utf8()), "2");
  EXPECT_EQ(Pages(out.files[1].Utf8()), "1");
  // Into the folder set as PDF_File.
  fs::create_directory(root / "out");
  preview->SetPDF_File(At("out"));
  out = preview->PDF_Save_ByPageFileName();
  ASSERT_TRUE(out.ok) << out.error.Utf8();
  for (const String& f : out.files) EXPECT_EQ(fs::path(f.Utf8()).parent_path(), root / "out");
}

// While a build runs the report held before it is neither printed nor saved,
// its menu is not offered and the page keys wait; Escape cancels.
TEST_F(PreviewCommands, NothingWhileABuildRuns) {
  Show(2);
  fs::create_directory(root / "Documents");
  pageMs = 100;
  pages = 30;
  preview->Report_Refresh(true);
  ASSERT_TRUE(preview->Building());
  // A print would ask for an expectation: none is queued.
  EXPECT_FALSE(preview->Print_AllPages(true).ok);
  EXPECT_FALSE(preview->Print_Page(1, false).ok);
  EXPECT_FALSE(preview->Print_CurrentPage(false).ok);
  EXPECT_FALSE(preview->PDF_Save_AllPages().ok);
  EXPECT_FALSE(preview->PDF_Save_Page(1).ok);
  EXPECT_FALSE(preview->PDF_Save_CurrentPage().ok);
  EXPECT_FALSE(preview->PDF_Save_ByPageFileName().ok);
  EXPECT_FALSE(preview->SaveAsText_All().ok);
  EXPECT_FALSE(preview->SaveAsText_CurrentPage().ok);
  EXPECT_TRUE(fs::is_empty(root / "Documents"));
  EXPECT_TRUE(Menu().empty());
  EXPECT_TRUE(preview->Event_KeyDown(String::FromCodePoint(29)));  // taken, waits
  EXPECT_TRUE(preview->Event_KeyDown(String::FromCodePoint(27)));
  ASSERT_TRUE(RunUntil([&] { return !preview->Building(); }));
  EXPECT_LT(preview->Report()->Page_Count(), 30);
}

TEST_F(PreviewCommands, TheContextMenu) {
  Show(3);
  const std::vector<std::string> tail = {
      "Anpassen", "Aktualisieren", "Ansicht", "Ansicht/ganze Seite", "Ansicht/Seitenbreite", "Ansicht/50 %",
      "Ansicht/75 %", "Ansicht/100 %", "-", "!Erste Seite", "!Vorherige Seite", "Nächste Seite", "Letzte Seite"};
  std::vector<std::string> plain = {"Aktuelle Seite drucken", "Alle Seiten drucken...", "-"};
  plain.insert(plain.end(), tail.begin(), tail.end());
  EXPECT_EQ(Menu(), plain);
  preview->showSaveMenu = true;
  std::vector<std::string> withSave = {"Aktuelle Seite drucken", "Alle Seiten drucken...", "-",
                                       "Aktuelle Seite speichern", "Dokument speichern...", "-"};
  withSave.insert(withSave.end(), tail.begin(), tail.end());
  EXPECT_EQ(Menu(), withSave);

  // The page entries follow the page shown.
  struct Case {
    std::int32_t page;
    bool back, forward;
  } cases[] = {{1, false, true}, {2, true, true}, {3, true, false}};
  for (const Case& c : cases) {
    preview->GoTo_Page(c.page, true);
    const auto m = Menu();
    const auto has = [&m](const std::string& e) { return std::find(m.begin(), m.end(), e) != m.end(); };
    EXPECT_EQ(has("Erste Seite"), c.back) << c.page;
    EXPECT_EQ(has("Vorherige Seite"), c.back) << c.page;
    EXPECT_EQ(has("Nächste Seite"), c.forward) << c.page;
    EXPECT_EQ(has("Letzte Seite"), c.forward) << c.page;
  }
  // The entries act.
  Menu("Erste Seite");
  EXPECT_EQ(preview->CurrentPage, 1);
  Menu("Nächste Seite");
  EXPECT_EQ(preview->CurrentPage, 2);
  Menu("Letzte Seite");
  EXPECT_EQ(preview->CurrentPage, 3);
  Menu("Vorherige Seite");
  EXPECT_EQ(preview->CurrentPage, 2);
  Menu("Ansicht/50 %");
  EXPECT_EQ(preview->lstZoom().Data_Caption(-1).Utf8(), "50 %");
  const std::int32_t refreshes = preview->RefreshCount;
  Menu("Aktualisieren");
  EXPECT_EQ(preview->RefreshCount, refreshes + 1);
  ASSERT_TRUE(RunUntil([&] { return !preview->Building(); }));

  // A one-page report: all four page entries off.
  Show(1);
  const auto one = Menu();
  for (const char* e : {"!Erste Seite", "!Vorherige Seite", "!Nächste Seite", "!Letzte Seite"})
    EXPECT_NE(std::find(one.begin(), one.end(), e), one.end()) << e;
}

TEST_F(PreviewCommands, AFailedSaveFromTheMenuIsShown) {
  Show(2);
  preview->showSaveMenu = true;
  preview->SetPDF_File(At("missing/x.pdf"));
  T::Expect::Message({.title = String("Fehler")}).Answer(1);
  Menu("Dokument speichern...");
  ASSERT_EQ(T::Recorded::Messages().size(), 1u);
  EXPECT_FALSE(T::Recorded::Messages()[0].message.IsEmpty());
  // Called by a host, the result tells it and nothing is shown.
  EXPECT_FALSE(preview->PDF_Save_AllPages().ok);
  EXPECT_EQ(T::Recorded::Messages().size(), 1u);
}

TEST_F(PreviewCommands, Keys) {
  Show(5);
  preview->GoTo_Page(3, true);
  struct Case {
    std::uint32_t code;
    std::int32_t page;  // the page shown afterwards
  } cases[] = {
      {29, 5}, {28, 1}, {32, 2}, {31, 3}, {12, 4}, {30, 3}, {11, 2}, {4, 5}, {1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    T::Sim::Key(preview->cnvPreview(), String::FromCodePoint(c.code));
    EXPECT_EQ(preview->CurrentPage, c.page);
  }
  T::Sim::Key(preview->cnvPreview(), "\r");
  EXPECT_EQ(modified, 1);
  EXPECT_TRUE(preview->Event_KeyDown(String::FromCodePoint(27)));  // no build: still taken
  EXPECT_FALSE(preview->Event_KeyDown("a"));
  EXPECT_FALSE(preview->Event_KeyDown(String::FromCodePoint(3)));  // Enter is not Return
  preview->Active = false;
  for (std::uint32_t code : {1u, 13u, 27u, 29u, 32u})
    EXPECT_FALSE(preview->Event_KeyDown(String::FromCodePoint(code))) << code;
  EXPECT_EQ(preview->CurrentPage, 1);
  EXPECT_EQ(modified, 1);
}

TEST_F(PreviewCommands, ToolButtonsKeepTheirVisibilityAcrossBuilds) {
  preview->ButtonVisible_Modify(true);
  Show(1);
  EXPECT_TRUE(preview->btnModify().Visible());
  EXPECT_FALSE(preview->btnPrint().Visible());
  preview->ButtonVisible_Modify(false);
  Show(2);
  EXPECT_FALSE(preview->btnModify().Visible());
}

}  // namespace
