// ListboxPrinter: prints a Listbox as a table over as many pages as needed:
// the heading row with a rule under it, the rows with every even row
// (0, 2, ...) shaded, and a thin vertical rule at the left edge of every
// column. Columns before Beginncolumn are left out; the first printed column
// starts at x 0. Columns keep their on-screen widths, or (fit) are scaled
// together to the printable width. Hidden columns (width 0) print nothing.
//
// A row that does not fit on the rest of the page starts the next page (only
// a row taller than a whole page is cut). Every page repeats the heading row,
// drawn in its own style (TextColor, plain) whatever the last cell used.
//
// print asks for the page setup (landscape) and the printer; a cancelled
// dialog prints nothing and says nothing.
#pragma once

#include <vector>

#include "fw/Color.h"
#include "fw/Event.h"
#include "fw/Ref.h"

namespace fw {
class Graphics;
class Listbox;
}  // namespace fw

class ListboxPrinter {
 public:
  explicit ListboxPrinter(int first);
  virtual ~ListboxPrinter();

  void print(fw::Listbox& list, bool fit);

  // Index of the first printed column.
  int Beginncolumn = 0;

  // May draw a title above the table; returns the y where the heading row
  // starts (0 when not handled).
  fw::Event<int(ListboxPrinter&, fw::Graphics& g)> DrawHeader;

 protected:
  // Prints `list` into g, a printer's Graphics whose pages are
  // `pageHeight` high. `print` calls it after the dialogs.
  void PrintTo(fw::Listbox& list, fw::Graphics& g, int pageWidth, int pageHeight, bool fit);
  // Draws cell (row, column) at (x, y) with `width`; `height` returns the
  // height it took (at least one text line; 0 for a hidden column).
  void printCell(int row, int column, fw::Graphics& g, int x, int y, int width, int& height);
  // The height printCell will take, without drawing.
  int CellHeight(int row, int column, fw::Graphics& g, int width);
  // Draws the heading row from firstColumn on and refills `positions` with
  // the left edges of the printed columns; returns the y of the rule under
  // it. Without a heading row nothing is drawn and 0 is returned (the
  // positions still come from the column widths).
  int printHeaders(int firstColumn, fw::Graphics& g, float scale, std::vector<int>& positions);
  // Printed width of a column: on-screen width times scale, fraction dropped.
  int PrintedWidth(int column, float scale) const;
  // The vertical rule at every column's left edge, from headerHeight down.
  void DrawColumnRules(fw::Graphics& g, const std::vector<int>& positions);

  fw::Listbox* source = nullptr;
  fw::Color lineColor = fw::Color::RGB(0xDD, 0xDD, 0xDD);
  fw::Color TextColor = fw::Color::RGB(0, 0, 0);
  fw::Color backColor = fw::Color::RGB(0xF5, 0xF5, 0xF5);
  int headerHeight = 0;
};
