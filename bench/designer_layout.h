// A layout file for the loading benchmarks: `pages` pages of `perPage`
// elements, the six kinds the designer edits in turn (text, rectangle with a
// text, line, oval, check box, image by name or by data field), each with
// the keys a save with all values writes, in the layout's own form
// (Windows-1252, CR LF).
#pragma once

#include <fstream>
#include <string>

namespace bench {

// Builds the whole layout text in memory, and WriteDesignerLayout puts that text on disk
// unchanged. The header section comes first, then for each page its settings, an element count and
// one numbered section per element. An element's kind, position and variants follow from its
// number alone, so the same two arguments give the same bytes on every run. With zero pages only
// the header remains.
inline std::string DesignerLayout(int pages, int perPage) {
  std::string s;
  auto line = [&s](const std::string& text) { s += text + "\r\n"; };
  line("[report]");
  line("name=Bench");
  // The literal is split after \xDF because a hex escape takes in every hex digit that follows,
  // and the "e" is one. \xFC and \xE4 are followed by "r", so they need no split.
  line("title=Gro\xDF" "e Rechnung f\xFCr M\xE4rz");
  // The line break inside the value is written as %0D%0A, since a real one would end the key's
  // line.
  line("description=Zeile 1%0D%0AZeile 2");
  line("datasource=none");
  line("expirydate=20261231");
  line("mod_timestamp=20260101 120000");
  line("version=2010.2.5");
  line("app=QVReportDesigner");
  line("pict2folder=1");
  line("pictfolderext=Bilder");
  // Must equal the number of [pgN] sections written by the loop below.
  line("pagecount=" + std::to_string(pages));
  for (int p = 1; p <= pages; ++p) {
    const std::string pg = "pg" + std::to_string(p);
    line("");
    line("[" + pg + "]");
    line("pageformat=4");
    line("pageorientation=2");
    line("leftborder_mm=15");
    line("rightborder_mm=15");
    line("topborder_mm=15");
    line("bottomborder_mm=15");
    line("visible=1");
    line("");
    line("[" + pg + ".elements]");
    line("count=" + std::to_string(perPage));
    for (int i = 1; i <= perPage; ++i) {
      // Number running through all pages: with 200 per page, element 1 of page 2 gets 201. Section
      // names use i instead, which starts again at 1 on each page.
      const std::string n = std::to_string((p - 1) * perPage + i);
      const std::string left = std::to_string((i % 4) * 45) + ".5";
      // Four elements share a row and rows are 4 mm apart, starting over after 60: i = 200 gives
      // 200, i = 240 gives 0 again.
      const std::string top = std::to_string((i / 4) % 60 * 4);
      line("");
      line("[" + pg + "." + std::to_string(i) + "]");
      // With 200 elements a page, remainders 1 and 2 occur 34 times and the others 33 times.
      switch (i % 6) {
        case 0:
          line("element=Text");
          line("name=Text_" + n);
          line("left_mm=" + left);
          line("top_mm=" + top);
          line("width_mm=40");
          line("height_mm=4");
          line("text=\"Position " + n + " f\xFCr [kunde.name]%0D%0Azweite Zeile\"");
          line("align=left");
          line("verticalalign=bottom");
          line("wraplines=" + std::to_string(i % 2));
          line("linespace=1.15");
          line("font=Helvetica");
          line("fontsize=10");
          line("fontbold=" + std::to_string(i % 2));
          line("fontcolor=000000");
          // The value has an equals sign of its own, so the key ends at the first one.
          line("visible_printing=[typ]=Rechnung;Angebot");
          break;
        case 1:
          line("element=Rectangle");
          line("name=Kasten_" + n);
          line("left_mm=" + left);
          line("top_mm=" + top);
          line("width_mm=40");
          line("height_mm=8");
          line("bordercolor=333333");
          line("borderthickness_px=0.5");
          line("fillcolor=EEEEEE");
          line("fill=1");
          line("cornerradius_mm=1");
          line("text=\"Summe " + n + "\"");
          line("textalign=center");
          line("font=Helvetica");
          break;
        case 2:
          line("element=Line");
          line("left_mm=" + left);
          line("top_mm=" + top);
          line("lenght_mm=40");
          line("color=000000");
          line("thickness_px=0.5");
          line("straight=horizontal");
          line("style=" + std::to_string(1 + i % 2));
          line("dotspace_mm=1");
          break;
        case 3:
          line("element=Oval");
          line("left_mm=" + left);
          line("top_mm=" + top);
          line("width_mm=5");
          line("height_mm=5");
          line("fillcolor=FF0000");
          line("fill=0");
          break;
        case 4:
          line("element=Checkbox");
          line("left_mm=" + left);
          line("top_mm=" + top);
          line("width_mm=4");
          line("height_mm=4");
          line("value=[bezahlt]=1");
          break;
        default:
          line("element=Image");
          line("left_mm=" + left);
          line("top_mm=" + top);
          line("scalefactor=50");
          // Only remainder 5 of 6 gets here, so i % 12 is 5 or 11: element 5 names a file, element
          // 11 the data field.
          line(i % 12 == 5 ? "filepath=logo" + n + ".png" : "filepath=[Logo]");
          line("width_mm_scaled=30");
          line("height_mm_scaled=15");
          break;
      }
    }
  }
  return s;
}

inline void WriteDesignerLayout(const std::string& path, int pages, int perPage) {
  // Binary mode keeps each CR LF as written. The temporary stream closes at the end of the
  // statement, so callers can open the file straight away.
  std::ofstream(path, std::ios::binary) << DesignerLayout(pages, perPage);
}

}  // namespace bench
