// The program's PDF writer against the toolkit's PDF engine on the same
// work: a 100-page document with text in three fonts, lines, rectangles,
// ovals and one picture per page, drawn through each one's drawing calls
// and saved. Reports the time per document and the file size.
#include <benchmark/benchmark.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "fw/Application.h"
#include "fw/FolderItem.h"
#include "fw/Graphics.h"
#include "fw/PdfPrinter.h"
#include "fw/Picture.h"
#include "fw/PrinterSetup.h"
#include "pdf/CQVRPDF_File.h"

namespace {

constexpr int kPages = 100;
const char* kFonts[3] = {"Helvetica", "Times", "Courier"};

fw::Ref<fw::Picture> Logo() {
  static fw::Ref<fw::Picture> p = [] {
    auto pic = fw::New<fw::Picture>(160, 80, 32);
    for (int y = 0; y < 80; ++y)
      for (int x = 0; x < 160; ++x) pic->SetPixel(x, y, fw::Color::RGB(x * 255 / 160, y * 3, (x ^ y) & 255));
    return pic;
  }();
  return p;
}

std::string Line(int page, int row) {
  return "Seite " + std::to_string(page) + " Zeile " + std::to_string(row) +
         ": Rechnung 2026/0815 Menge 12,50 Preis 1.234,56 EUR (inkl. MwSt.)";
}

std::string OutPath(const char* name) {
  const char* tmp = std::getenv("TMPDIR");
  return std::string(tmp ? tmp : "/tmp") + "/" + name;
}

long long FileSize(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? static_cast<long long>(st.st_size) : -1;
}

// The same drawing calls for both targets.
template <class Draw>
void DrawDocument(Draw&& d) {
  for (int page = 1; page <= kPages; ++page) {
    if (page > 1) d.newPage();
    for (int row = 0; row < 36; ++row) {
      d.text(kFonts[row % 3], row % 3 == 1, 10, Line(page, row), 60, 200 + row * 16);
    }
    for (int i = 0; i < 10; ++i) d.line(50, 190 + i * 60, 545, 190 + i * 60);
    for (int i = 0; i < 4; ++i) {
      d.rect(50 + i * 125, 60, 110, 40, i % 2 == 0);
      d.oval(50 + i * 125, 110, 110, 40, i % 2 == 1);
    }
    d.picture(Logo(), 400, 760, 160, 80);
  }
}

struct OwnWriter {
  CQVRPDF_File doc{595, 842};
  void newPage() { doc.Page_Add(); }
  void text(const char* font, bool bold, float size, const std::string& s, float x, float y) {
    doc.TextFont = font;
    doc.Bold = bold;
    doc.TextSize = size;
    doc.ForeColor = fw::Color::RGB(0, 0, 0);
    doc.drawString(fw::String(s), x, y, 0.0);
  }
  void line(float x1, float y1, float x2, float y2) {
    doc.PenWidth = 0.5f;
    doc.ForeColor = fw::Color::RGB(120, 120, 120);
    doc.drawLine(x1, y1, x2, y2);
  }
  void rect(float x, float y, float w, float h, bool fill) {
    doc.PenWidth = 1;
    doc.ForeColor = fw::Color::RGB(0, 0, 128);
    doc.FillColor = fw::Color::RGB(220, 230, 255);
    fill ? doc.fillRect(x, y, w, h) : doc.drawRect(x, y, w, h);
  }
  void oval(float x, float y, float w, float h, bool fill) {
    doc.PenWidth = 1;
    doc.ForeColor = fw::Color::RGB(128, 0, 0);
    doc.FillColor = fw::Color::RGB(255, 230, 220);
    fill ? doc.fillOval(x, y, w, h) : doc.drawOval(x, y, w, h);
  }
  void picture(const fw::Ref<fw::Picture>& p, float x, float y, float w, float h) {
    doc.drawPicture(p, x, y, w, h);
  }
};

struct QtWriter {
  fw::Ref<fw::Graphics> g;
  void newPage() { g->NextPage(); }
  void text(const char* font, bool bold, float size, const std::string& s, float x, float y) {
    g->SetTextFont(font);
    g->SetBold(bold);
    g->SetTextSize(size);
    g->SetForeColor(fw::Color::RGB(0, 0, 0));
    g->DrawString(fw::String(s), x, y);
  }
  void line(float x1, float y1, float x2, float y2) {
    g->SetPenWidth(1);
    g->SetForeColor(fw::Color::RGB(120, 120, 120));
    g->DrawLine(x1, y1, x2, y2);
  }
  void rect(float x, float y, float w, float h, bool fill) {
    if (fill) {
      g->SetForeColor(fw::Color::RGB(220, 230, 255));
      g->FillRect(x, y, w, h);
    }
    g->SetForeColor(fw::Color::RGB(0, 0, 128));
    g->DrawRect(x, y, w, h);
  }
  void oval(float x, float y, float w, float h, bool fill) {
    if (fill) {
      g->SetForeColor(fw::Color::RGB(255, 230, 220));
      g->FillOval(x, y, w, h);
    }
    g->SetForeColor(fw::Color::RGB(128, 0, 0));
    g->DrawOval(x, y, w, h);
  }
  void picture(const fw::Ref<fw::Picture>& p, float x, float y, float w, float h) {
    g->DrawPicture(p, x, y, w, h);
  }
};

void BM_OwnWriter100Pages(benchmark::State& state) {
  (void)fw::App();
  const std::string path = OutPath("zov_bench_own.pdf");
  auto file = fw::New<fw::FolderItem>(fw::String(path));
  for (auto _ : state) {
    OwnWriter w;
    DrawDocument(w);
    if (!w.doc.Save(file, true, false, false)) state.SkipWithError("save failed");
  }
  state.counters["file_bytes"] = static_cast<double>(FileSize(path));
  state.counters["pages"] = kPages;
}

void BM_QtPdfWriter100Pages(benchmark::State& state) {
  (void)fw::App();
  const std::string path = OutPath("zov_bench_qt.pdf");
  fw::PrinterSetup setup;
  for (auto _ : state) {
    QtWriter w;
    w.g = fw::OpenPdfPrinter(setup, fw::String(path));
    if (!w.g) {
      state.SkipWithError("no PDF printer");
      break;
    }
    DrawDocument(w);
    w.g = nullptr;  // finishes the file
  }
  state.counters["file_bytes"] = static_cast<double>(FileSize(path));
  state.counters["pages"] = kPages;
}

BENCHMARK(BM_OwnWriter100Pages)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_QtPdfWriter100Pages)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
  // Text measuring needs a GUI application; no display is needed.
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
