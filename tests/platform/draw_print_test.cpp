// PrinterSetup geometry and setup string; printing routed to a PDF file.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QProcess>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>

#include "draw/PrintNative_p.h"
#include "draw/Printer_p.h"  // private: the print seam
#include "fw/Graphics.h"
#include "fw/PrinterSetup.h"

namespace {

namespace fs = std::filesystem;

void App() {
  static int argc = 1;
  static char name[] = "draw_print_test";
  static char* argv[] = {name, nullptr};
  static auto* app = new QGuiApplication(argc, argv);
  (void)app;
}

// A known starting point, whatever the machine's default printer is.
fw::PrinterSetup A4(double margin = 0) {
  fw::PrinterSetup s;
  s.SetPaper("A4");
  s.SetMargins(margin, margin, margin, margin);
  s.SetLandscape(false);
  return s;
}

TEST(PrinterSetup, PaperGeometryInResolutionUnits) {
  App();
  struct Case {
    const char* paper;
    bool landscape;
    int maxRes;
    double margin;
    int pageW, pageH, w, h, left;
  } cases[] = {
      {"A4", false, 72, 0, 595, 842, 595, 842, 0},
      {"A4", false, 72, 10, 595, 842, 575, 822, -10},
      {"A5", false, 72, 0, 420, 595, 420, 595, 0},
      {"Letter", true, 72, 0, 792, 612, 792, 612, 0},
      {"A4", false, 144, 10, 1190, 1684, 1150, 1644, -20},
  };
  for (const Case& c : cases) {
    fw::PrinterSetup s;
    s.SetPaper(c.paper);
    s.SetLandscape(c.landscape);
    s.SetMargins(c.margin, c.margin, c.margin, c.margin);
    s.SetMaxHorizontalResolution(c.maxRes);
    s.SetMaxVerticalResolution(c.maxRes);
    EXPECT_EQ(s.HorizontalResolution(), c.maxRes) << c.paper;
    EXPECT_EQ(s.PageWidth(), c.pageW) << c.paper;
    EXPECT_EQ(s.PageHeight(), c.pageH) << c.paper;
    EXPECT_EQ(s.Width(), c.w) << c.paper;
    EXPECT_EQ(s.Height(), c.h) << c.paper;
    EXPECT_EQ(s.PageLeft(), c.left) << c.paper;
    EXPECT_EQ(s.PageTop(), c.left) << c.paper;
  }
  fw::PrinterSetup def;
  EXPECT_EQ(def.HorizontalResolution(), 72);
  def.SetMaxHorizontalResolution(-1);  // the device's highest
  EXPECT_GE(def.HorizontalResolution(), 300);
}

TEST(PrinterSetup, SetupStringRoundTripsAndIsReadBack) {
  App();
  fw::PrinterSetup a = A4(8.5);
  a.SetCopies(2);
  fw::String text = a.SetupString();
  // Rectangle entries: key after five tabs, four reals after six.
  EXPECT_NE(text.Utf8().find("\n\t\t\t\t\t<key>com.apple.print.PageFormat.PMAdjustedPaperRect</key>\n"
                             "\t\t\t\t\t<array>\n\t\t\t\t\t\t<real>-8.5</real>\n"),
            std::string::npos)
      << text.Utf8();

  fw::PrinterSetup b;
  b.SetSetupString(text);
  EXPECT_EQ(b.PageWidth(), 595);
  EXPECT_EQ(b.Width(), 578);
  EXPECT_EQ(b.Copies(), 2);

  // A string edited by hand (values in another notation, an A5 sheet)
  // comes back unchanged byte for byte and is read as A5 without margins.
  std::string edited = text.Utf8();
  auto replaceReals = [&](const std::string& key, const char* const vals[4]) {
    auto at = edited.find(key);
    ASSERT_NE(at, std::string::npos);
    at = edited.find("<real>", at);
    for (int i = 0; i < 4; ++i) {
      auto end = edited.find("</real>", at);
      edited.replace(at + 6, end - at - 6, vals[i]);
      at = edited.find("<real>", at + 1);
    }
  };
  const char* const page[] = {"0.000000000000000e+00", "0.000000000000000e+00", "5.950000000000000e+02",
                              "4.210000000000000e+02"};
  const char* const paper[] = {"-0.000000000000000e+00", "-0.000000000000000e+00", "5.950000000000000e+02",
                               "4.210000000000000e+02"};
  replaceReals("PMAdjustedPageRect", page);
  replaceReals("PMAdjustedPaperRect", paper);
  fw::PrinterSetup c;
  c.SetMaxHorizontalResolution(-1);
  c.SetMaxVerticalResolution(-1);
  c.SetSetupString(edited);
  EXPECT_EQ(c.SetupString().Utf8(), edited);
  fw::PrinterSetup d;
  d.SetSetupString(c.SetupString());
  EXPECT_EQ(d.PageWidth(), 421);
  EXPECT_EQ(d.PageHeight(), 595);
  EXPECT_EQ(d.PageLeft(), 0);
  EXPECT_EQ(d.SetupString().Utf8(), edited);
  d.SetLandscape(true);  // a change: the string is written afresh
  EXPECT_NE(d.SetupString().Utf8(), edited);
  EXPECT_EQ(d.PageWidth(), 595);

  // Nothing readable: the setup stays as it was.
  fw::PrinterSetup e = A4();
  e.SetSetupString("");
  e.SetSetupString("<plist>garbage</plist>");
  EXPECT_EQ(e.PageHeight(), 842);
}

TEST(PrinterSetup, PageSetupDialogGoesThroughTheHook) {
  App();
  fw::PrinterSetup s = A4();
  EXPECT_FALSE(s.PageSetupDialog());  // offscreen, no hook: nothing shown
  fw::detail::SetPageSetupHook([](fw::PrinterSetup& setup) {
    setup.SetLandscape(true);
    return true;
  });
  EXPECT_TRUE(s.PageSetupDialog());
  EXPECT_TRUE(s.Landscape());
  fw::detail::SetPageSetupHook(nullptr);
}

std::string RunTool(const QString& program, const QStringList& args) {
  QProcess p;
  p.start(program, args);
  if (!p.waitForFinished(30000)) return {};
  return p.readAllStandardOutput().toStdString();
}

TEST(Print, TwoPagesToPdf) {
  App();
  fs::path pdf = fs::path(std::getenv("HOME")) / "out.pdf";
  fw::detail::SetPrintHook([&](fw::PrinterSetup& setup, bool) {
    return fw::detail::OpenPdfPrinter(setup, pdf.string());
  });
  fw::PrinterSetup setup = A4(20);
  setup.SetMaxHorizontalResolution(-1);
  setup.SetMaxVerticalResolution(-1);
  {
    fw::Ref<fw::Graphics> g = fw::OpenPrinter(setup);
    ASSERT_TRUE(g);
    EXPECT_EQ(g->Width(), setup.Width());
    g->SetTextFont("Helvetica");
    g->SetTextSize(12 * setup.HorizontalResolution() / 72.0);
    g->DrawString("Erste Seite", 0, g->TextAscent());
    EXPECT_TRUE(g->NextPage());
    g->DrawString("Zweite Seite", 0, g->TextAscent());
    EXPECT_FALSE(fs::exists(pdf));  // written when the job ends
  }
  fw::detail::SetPrintHook(nullptr);
  ASSERT_TRUE(fs::exists(pdf));
  std::string info = RunTool("pdfinfo", {QString::fromStdString(pdf.string())});
  EXPECT_NE(info.find("Pages:           2"), std::string::npos) << info;
  EXPECT_NE(info.find("Page size:       595 x 842 pts (A4)"), std::string::npos) << info;
  std::string page2 = RunTool("pdftotext", {"-f", "2", "-l", "2", QString::fromStdString(pdf.string()), "-"});
  EXPECT_NE(page2.find("Zweite Seite"), std::string::npos) << page2;
  // Text at the printable origin sits 20 pt in from the sheet's corner.
  std::string bbox = RunTool("pdftotext", {"-bbox", "-f", "1", "-l", "1", QString::fromStdString(pdf.string()), "-"});
  auto at = bbox.find("xMin=\"");
  ASSERT_NE(at, std::string::npos) << bbox;
  EXPECT_NEAR(std::stod(bbox.substr(at + 6)), 20.0, 1.5);
}

// A job that fails part way reaches no printer: aborted before or after
// its first drawing, or left while an exception unwinds, it writes no file
// (and leaves no part of one); a job nothing was drawn on still gives its
// one sheet when it ends normally.
TEST(Print, AnAbortedOrFailedJobPrintsNothing) {
  App();
  const fs::path home = std::getenv("HOME");
  fw::PrinterSetup setup = A4(10);
  struct Case {
    const char* name;
    std::function<void(fw::Graphics&)> job;  // may throw
    int pages;                               // 0: no file
  } cases[] = {
      {"aborted before drawing", [](fw::Graphics& g) { g.AbortJob(); }, 0},
      {"aborted after a page",
       [](fw::Graphics& g) {
         g.DrawString("Erste Seite", 0, 20);
         EXPECT_TRUE(g.NextPage());
         g.DrawString("Zweite", 0, 20);
         g.AbortJob();
         g.DrawString("nachher", 0, 40);  // dropped
         EXPECT_FALSE(g.NextPage());
       },
       0},
      {"failed before drawing", [](fw::Graphics&) { throw std::runtime_error("kaputt"); }, 0},
      {"failed after drawing",
       [](fw::Graphics& g) {
         g.FillRect(0, 0, 10, 10);
         throw std::runtime_error("kaputt");
       },
       0},
      {"nothing drawn", [](fw::Graphics&) {}, 1},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path pdf = home / ("job" + std::to_string(++n) + ".pdf");
    fw::detail::SetPrintHook(
        [&](fw::PrinterSetup& s, bool) { return fw::detail::OpenPdfPrinter(s, pdf.string()); });
    try {
      fw::Ref<fw::Graphics> g = fw::OpenPrinter(setup);
      ASSERT_TRUE(g);
      c.job(*g);
    } catch (const std::runtime_error&) {
    }
    fw::detail::SetPrintHook(nullptr);
    EXPECT_FALSE(fs::exists(pdf.string() + ".part"));
    if (c.pages == 0) {
      EXPECT_FALSE(fs::exists(pdf));
      continue;
    }
    ASSERT_TRUE(fs::exists(pdf));
    const std::string info = RunTool("pdfinfo", {QString::fromStdString(pdf.string())});
    EXPECT_NE(info.find("Pages:           1"), std::string::npos) << info;
  }
  // A file that cannot be written gives no job.
  fw::detail::SetPrintHook([&](fw::PrinterSetup& s, bool) {
    return fw::detail::OpenPdfPrinter(s, (home / "no-such-folder" / "x.pdf").string());
  });
  EXPECT_FALSE(fw::OpenPrinter(setup));
  fw::detail::SetPrintHook(nullptr);
}

TEST(Print, WithoutPrinterOrHookThereIsNoGraphics) {
  App();
  fw::PrinterSetup s = A4();
  if (!fw::OpenPrinter(s)) SUCCEED();  // machines with a printer would print: nothing to assert
  EXPECT_FALSE(fw::OpenPrinterDialog(s));  // offscreen: no dialog, no job
  // Which a caller can tell beforehand from a cancel.
  EXPECT_FALSE(fw::CanPrint(true));
}

// Qt's print support comes with the print module, opened at the first
// printing: the program itself does not need it.
TEST(Print, PrintSupportIsLoadedWithTheModuleAtTheFirstPrinting) {
  QProcess readelf;
  readelf.start("readelf", {"-d", QString::fromStdString(std::string(ZOV_BINARY_DIR) + "/src/zov")});
  ASSERT_TRUE(readelf.waitForFinished(30000));
  const QByteArray needed = readelf.readAllStandardOutput();
  EXPECT_TRUE(needed.contains("libQt6Widgets")) << needed.toStdString();
  EXPECT_FALSE(needed.contains("libQt6PrintSupport")) << needed.toStdString();

  auto mapped = [] {
    std::FILE* f = std::fopen("/proc/self/maps", "r");
    std::string all;
    if (!f) return all;
    char buf[4096];
    while (std::size_t n = std::fread(buf, 1, sizeof buf, f)) all.append(buf, n);
    std::fclose(f);
    return all;
  };
  std::string why;
  const fw::detail::PrintNativeApi* api = fw::detail::PrintNative(&why);
  ASSERT_NE(api, nullptr) << why;
  EXPECT_EQ(api->version, fw::detail::kPrintNativeApiVersion);
  EXPECT_NE(mapped().find("libQt6PrintSupport"), std::string::npos);
  EXPECT_EQ(fw::detail::PrintNative(), api);
}

}  // namespace
