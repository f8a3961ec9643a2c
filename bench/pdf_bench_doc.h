// The documents of the PDF benchmarks, drawn through the program's PDF
// writer (picture sharing off or on) or through the toolkit's PDF engine
// with the same drawing calls, and saved to a file.
//
// "report": pages of text in three fonts, lines, rectangles, ovals and one
// 160x80 picture each. "logo": the same pages with a 1200x600 logo in place
// of the picture. "empty": one empty page (what the process costs anyway).
#pragma once

#include <sys/stat.h>

#include <string>

#include "fw/Application.h"
#include "fw/FolderItem.h"
#include "fw/Graphics.h"
#include "fw/PdfPrinter.h"
#include "fw/Picture.h"
#include "fw/PrinterSetup.h"
#include "pdf/CQVRPDF_File.h"

namespace pdfbench {

// OwnOff and OwnOn both draw through OwnWriter and differ only in ShareRepeatedPictures; Qt draws
// through QtWriter.
enum class Writer { OwnOff, OwnOn, Qt };

// DrawDocument compares `document` as text: "empty" returns before drawing, "logo" picks the logo,
// and other text gives the report pages.
struct Case {
  const char* name;  // as pdf_bench_case takes it
  const char* document;
  int pages;
  Writer writer;
};

// Entries follow the field order of Case. Names must stay unique, because FindCase returns the
// first match.
inline const Case kCases[] = {
    {"report100-own-off", "report", 100, Writer::OwnOff}, {"report100-own-on", "report", 100, Writer::OwnOn},
    {"report100-qt", "report", 100, Writer::Qt},          {"logo100-own-off", "logo", 100, Writer::OwnOff},
    {"logo100-own-on", "logo", 100, Writer::OwnOn},       {"logo100-qt", "logo", 100, Writer::Qt},
    {"logo1-own-off", "logo", 1, Writer::OwnOff},         {"logo1-own-on", "logo", 1, Writer::OwnOn},
    {"logo1-qt", "logo", 1, Writer::Qt},                  {"empty-own", "empty", 1, Writer::OwnOff},
};

// Exact, case-sensitive match. The pointer leads into kCases, so it stays valid and must not be
// freed; an unknown name gives nullptr.
inline const Case* FindCase(const std::string& name) {
  for (const Case& c : kCases)
    if (name == c.name) return &c;
  return nullptr;
}

// Indexed by row % 3 in DrawDocument, so rows 1, 4, 7 and so on are Times, which are also the bold
// ones.
inline const char* kFonts[3] = {"Helvetica", "Times", "Courier"};

// Built on the first call and kept, so every page passes the same picture object to the writer. In
// pdf_bench_case that first call falls inside the timed Write, so building it counts towards the
// seconds.
inline fw::Ref<fw::Picture> SmallPicture() {
  static fw::Ref<fw::Picture> p = [] {
    auto pic = fw::New<fw::Picture>(160, 80, 32);
    // The channels stay within 0 to 255: at x = 159, y = 79 red is 159 * 255 / 160 = 253 and green
    // is 237.
    for (int y = 0; y < 80; ++y)
      for (int x = 0; x < 160; ++x) pic->SetPixel(x, y, fw::Color::RGB(x * 255 / 160, y * 3, (x ^ y) & 255));
    return pic;
  }();
  return p;
}

// Kept after the first call like SmallPicture, but with 1200 * 600 = 720,000 pixels against
// 12,800.
inline fw::Ref<fw::Picture> Logo() {
  static fw::Ref<fw::Picture> p = [] {
    auto pic = fw::New<fw::Picture>(1200, 600, 32);
    fw::Graphics& g = *pic->Graphics();
    // 60 bands of 10 rows cover the full height of 600. The last one, band 59, has the colour
    // (197, 178, 62), so no channel leaves its range.
    for (int band = 0; band < 60; ++band) {
      g.SetForeColor(fw::Color::RGB(20 + band * 3, 60 + band * 2, 180 - band * 2));
      g.FillRect(0, band * 10, 1200, 10);
    }
    g.SetForeColor(fw::Color::RGB(255, 200, 0));
    g.FillOval(60, 60, 480, 480);
    g.SetForeColor(fw::Color::RGB(255, 255, 255));
    g.SetTextFont("Helvetica");
    g.SetTextSize(220);
    g.SetBold(true);
    g.DrawString("ZOV", 600, 400);
    // Done last so the dots lie over bands, oval and text: 200 rows of 172 dots, 34,400 in all,
    // which break up the even areas.
    for (int y = 0; y < 600; y += 3)
      for (int x = 0; x < 1200; x += 7) pic->SetPixel(x, y, fw::Color::RGB((x * y) & 255, x & 255, y & 255));
    return pic;
  }();
  return p;
}

// Page and row number make each line of a document a different string.
inline std::string Line(int page, int row) {
  return "Seite " + std::to_string(page) + " Zeile " + std::to_string(row) +
         ": Rechnung 2026/0815 Menge 12,50 Preis 1.234,56 EUR (inkl. MwSt.)";
}

// The same drawing calls for every target.
template <class Draw>
void DrawDocument(Draw& d, const Case& c) {
  if (std::string(c.document) == "empty") return;
  const bool logo = std::string(c.document) == "logo";
  for (int page = 1; page <= c.pages; ++page) {
    // The first page is never asked for, so a target must start with one open: 100 pages make 99
    // newPage calls.
    if (page > 1) d.newPage();
    // Rows run from y = 200 to 200 + 35 * 16 = 760.
    for (int row = 0; row < 36; ++row) d.text(kFonts[row % 3], row % 3 == 1, 10, Line(page, row), 60, 200 + row * 16);
    for (int i = 0; i < 10; ++i) d.line(50, 190 + i * 60, 545, 190 + i * 60);
    for (int i = 0; i < 4; ++i) {
      // Rectangles 0 and 2 are filled, and ovals 1 and 3, so each column has one filled shape and
      // one outline.
      d.rect(50 + i * 125, 60, 110, 40, i % 2 == 0);
      d.oval(50 + i * 125, 110, 110, 40, i % 2 == 1);
    }
    // The 1200x600 logo and the 160x80 picture are both 2:1, so the 160x80 target distorts
    // neither.
    if (logo) d.picture(Logo(), 395, 740, 160, 80);
    else d.picture(SmallPicture(), 400, 760, 160, 80);
  }
}

// Target for DrawDocument, which as a template needs just these six methods with matching
// parameters. The page is 595 x 842 points, A4.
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
    // Set again here because line() sets the pen to 0.5.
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

// The same six methods over a Graphics. `g` must be set before drawing, since no method checks it.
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
    // Filled first, so the outline drawn afterwards stays on top. Fill and outline share the one
    // foreground colour, which is therefore switched in between.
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

// Draws and saves the case's document to `path`; false when it failed.
inline bool Write(const Case& c, const std::string& path) {
  (void)fw::App();
  if (c.writer == Writer::Qt) {
    fw::PrinterSetup setup;
    QtWriter w;
    w.g = fw::OpenPdfPrinter(setup, fw::String(path));
    // Must come before DrawDocument, whose calls use `g` unchecked.
    if (!w.g) return false;
    DrawDocument(w, c);
    w.g = nullptr;  // finishes the file
    return true;
  }
  OwnWriter w;
  // Set before any drawing, so the choice covers every picture of the document.
  w.doc.ShareRepeatedPictures = c.writer == Writer::OwnOn;
  DrawDocument(w, c);
  return w.doc.Save(fw::New<fw::FolderItem>(fw::String(path)), true, false, false);
}

// Size in bytes, or -1 when stat fails, for example because no file was written.
inline long long FileSize(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? static_cast<long long>(st.st_size) : -1;
}

}  // namespace pdfbench
