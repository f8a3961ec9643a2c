// The layout file of the list-report benchmarks: template page 1 holds
// every part, named by its prefix ("Header_", "RowHeader_", "Row_",
// "Footer_", "PageInfo_"); with a logo, "Header_Logo" asks the picture hook
// for "logo".
#pragma once

#include <string>

namespace bench {

// Writes one numbered section, such as [pg1.3], with the keys common to every kind. The lines in
// extra must bring their own line ends; the one added after them leaves a blank line before the
// next section.
inline std::string Element(int i, const std::string& kind, const std::string& name, double left, double top,
                    const std::string& extra) {
  return "[pg1." + std::to_string(i) + "]\r\nelement=" + kind + "\r\nname=" + name + "\r\nleft_mm=" +
         std::to_string(left) + "\r\ntop_mm=" + std::to_string(top) + "\r\n" + extra + "\r\n";
}

// The lines in more follow the fixed ones, so the title carries two fontsize lines, 9 first and
// then 16.
inline std::string Text(const std::string& text, double width, const std::string& more = "") {
  return "width_mm=" + std::to_string(width) + "\r\ntext=\"" + text + "\"\r\nfontsize=9\r\n" + more;
}

// The layout: template page 1 holds every part, named by its prefix.
inline std::string ListLayout(bool withLogo = false) {
  std::string e;
  int i = 0;
  e += Element(++i, "Text", "Header_Title", 0, 0, Text("Artikelliste [datum]", 120, "fontsize=16\r\nfontbold=1\r\n"));
  e += Element(++i, "Rectangle", "Header_Frame", 0, 10, "width_mm=180\r\nheight_mm=0.5\r\nfill=1\r\n");
  // Without the logo ++i is not reached, so the numbers have no gap: 13 elements, or 14 with it.
  if (withLogo) e += Element(++i, "Image", "Header_Logo", 140, 0, "filepath=logo\r\n");
  // The columns start at 0, 15, 105 and 130 and end at 180, the width of the frame. The row texts
  // below repeat these positions and widths and must change with them.
  e += Element(++i, "Text", "RowHeader_Pos", 0, 14, Text("Pos.", 15));
  e += Element(++i, "Text", "RowHeader_Name", 15, 14, Text("Bezeichnung", 90));
  e += Element(++i, "Text", "RowHeader_Menge", 105, 14, Text("Menge", 25, "align=right\r\n"));
  e += Element(++i, "Text", "RowHeader_Preis", 130, 14, Text("Preis", 50, "align=right\r\n"));
  e += Element(++i, "Text", "Row_Pos", 0, 20, Text("[pos]", 15));
  e += Element(++i, "Text", "Row_Name", 15, 20, Text("[name]", 90, "wraplines=1\r\n"));
  e += Element(++i, "Text", "Row_Menge", 105, 20, Text("[menge]", 25, "align=right\r\n"));
  e += Element(++i, "Text", "Row_Preis", 130, 20, Text("[preis] EUR", 50, "align=right\r\n"));
  e += Element(++i, "Line", "Row_Line", 0, 25, "lenght_mm=180\r\nthickness_px=0.3\r\nvisible_printing=[pos]>0\r\n");
  // ListReport starts a new page when a row would reach below the top of this group.
  e += Element(++i, "Text", "Footer_Text", 0, 255, Text("Firma Beispiel - Musterstrasse 1 - 12345 Musterstadt", 180));
  e += Element(++i, "Text", "PageInfo_Counter", 150, 262, Text("Seite [seite]", 30, "align=right\r\n"));
  // The count stands before the elements in the text, so e is collected first and i is final here.
  return "[report]\r\nname=Liste\r\ntitle=Artikelliste\r\npagecount=1\r\n\r\n[pg1]\r\npageformat=4\r\n"
         "pageorientation=2\r\nleftborder_mm=15\r\nrightborder_mm=15\r\ntopborder_mm=15\r\nbottomborder_mm=15\r\n\r\n"
         "[pg1.elements]\r\ncount=" +
         std::to_string(i) + "\r\n\r\n" + e;
}

}  // namespace bench
