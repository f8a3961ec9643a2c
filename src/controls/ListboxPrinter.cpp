/*
 * Lays a list out as a table and breaks it into pages. Each page starts with the headings, which
 * also yield the columns' left edges; the rows follow, and the vertical rules come last. Each row
 * is measured completely before any of its cells is drawn, so the page break can be decided in
 * time. The helpers read the list through source, a plain pointer that must be set before they run
 * and stay valid while they do.
 */
#include "controls/ListboxPrinter.h"

#include <algorithm>

#include "fw/Graphics.h"
#include "fw/Listbox.h"
#include "fw/PrintCommand.h"
#include "fw/PrinterSetup.h"

ListboxPrinter::ListboxPrinter(int first) : Beginncolumn(first) {}
ListboxPrinter::~ListboxPrinter() = default;

void ListboxPrinter::print(fw::Listbox& list, bool fit) {
  source = &list;
  fw::PrinterSetup setup;
  setup.SetLandscape(true);
  fw::Ref<fw::Graphics> g = fw::OpenPrintCommandJob(setup, true, true);
  if (!g) return;
  PrintTo(list, *g, setup.Width(), setup.Height(), fit);
  // The job ends when g goes.
}

// Headings, measuring and drawing all take their widths from here, so text wraps the same way in
// each and the columns line up.
int ListboxPrinter::PrintedWidth(int column, float scale) const {
  return static_cast<int>(source->Column(column).WidthActual() * scale);
}

void ListboxPrinter::PrintTo(fw::Listbox& list, fw::Graphics& g, int pageWidth, int pageHeight, bool fit) {
  source = &list;
  const int first = std::max(0, Beginncolumn);
  const int columns = list.ColumnCount();
  float scale = 1;
  // Fitting can enlarge as well as shrink. Widths 100, 200 and 33 on a page 500 wide give a scale
  // of about 1.5015 and printed widths 150, 300 and 49, together 499. When no column has a width
  // the scale stays 1, which avoids dividing by zero.
  if (fit) {
    long sum = 0;
    for (int c = first; c < columns; ++c) sum += list.Column(c).WidthActual();
    if (sum > 0) scale = static_cast<float>(pageWidth) / static_cast<float>(sum);
  }
  std::vector<int> positions;
  int y = printHeaders(first, g, scale, positions) + 3;
  int pageTop = y;
  for (int row = 0; row < list.ListCount(); ++row) {
    int rowHeight = 0;
    // The tallest cell sets the height of the row. On a page 800 high, a row of 14 at y 790 would
    // end at 804 and so moves to the next page.
    for (int c = first; c < columns; ++c) rowHeight = std::max(rowHeight, CellHeight(row, c, g, PrintedWidth(c, scale)));
    // A row that does not fit goes to the next page whole; a page that
    // starts with it must take it anyway.
    if (y + rowHeight > pageHeight && y > pageTop) {
      // The rules must be drawn before NextPage, while g still draws on the finished page, and
      // after the cells, whose shading would otherwise cover them.
      DrawColumnRules(g, positions);
      g.NextPage();
      y = printHeaders(first, g, scale, positions) + 3;
      pageTop = y;
    }
    for (int c = first; c < columns; ++c) {
      // The edges are counted from the first printed column: with first 2, column 3 uses slot 1.
      const std::size_t slot = static_cast<std::size_t>(c - first);
      if (slot >= positions.size()) break;
      int h = 0;
      printCell(row, c, g, positions[slot], y, PrintedWidth(c, scale), h);
    }
    y += rowHeight + 2;
  }
  DrawColumnRules(g, positions);
}

void ListboxPrinter::DrawColumnRules(fw::Graphics& g, const std::vector<int>& positions) {
  for (int p : positions) {
    g.SetForeColor(lineColor);
    // headerHeight is the top of the heading row, so the rules run through the headings but not
    // through a title above them.
    g.DrawLine(p, headerHeight, p, g.Height());
    g.SetForeColor(TextColor);
  }
}

namespace {
void UseListFont(const fw::Listbox& list, fw::Graphics& g) {
  g.SetTextFont(list.TextFont().IsEmpty() ? fw::String("System") : list.TextFont());
  g.SetTextSize(list.TextSize());
}
}  // namespace

int ListboxPrinter::CellHeight(int row, int column, fw::Graphics& g, int width) {
  if (width <= 0) return 0;
  // Font and style have to be set before measuring, since the wrapped height depends on them.
  // printCell relies on them still being set when it draws.
  UseListFont(*source, g);
  g.SetBold(source->CellBold(row, column));
  g.SetItalic(source->CellItalic(row, column));
  g.SetUnderline(source->CellUnderline(row, column));
  const double h = g.StringHeight(source->Cell(row, column), width);
  // An empty cell still takes one text line.
  return std::max(static_cast<int>(h), g.TextHeight());
}

void ListboxPrinter::printCell(int row, int column, fw::Graphics& g, int x, int y, int width, int& height) {
  height = CellHeight(row, column, g, width);  // also sets the cell's font
  if (width <= 0) return;                       // a hidden column
  const fw::String text = source->Cell(row, column);
  if (row % 2 == 0) {
    g.SetForeColor(backColor);
    g.FillRect(x, y, width, height);
  }
  g.SetForeColor(TextColor);
  // This is the width of the unwrapped text. At x 50 with width 100, a text 60 wide starts at 70
  // centered or 87 right-aligned. One 120 wide would start left of the cell, so it falls back to
  // 53 and wraps from there.
  const int tw = static_cast<int>(g.StringWidth(text));
  int left = x + 3;
  switch (source->ColumnAlignment(column)) {
    case fw::Listbox::AlignCenter:
      left = x + (width - tw) / 2;
      if (left < x) left = x + 3;
      break;
    case fw::Listbox::AlignRight:
      left = x + width - tw - 3;
      if (left < x) left = x + 3;
      break;
    default:
      break;
  }
  g.DrawString(text, left, y + g.TextAscent(), width);
}

int ListboxPrinter::printHeaders(int firstColumn, fw::Graphics& g, float scale, std::vector<int>& positions) {
  positions.clear();
  const int first = std::max(0, firstColumn);
  const int columns = source->ColumnCount();
  if (!source->HasHeading()) {
    // The cells still need their columns' left edges.
    int x = 0;
    for (int c = first; c < columns; ++c) {
      // A hidden column gets an edge too, equal to that of the next column; otherwise the slots of
      // later columns would shift.
      positions.push_back(x);
      x += std::max(0, PrintedWidth(c, scale));
    }
    return 0;
  }
  const int top = DrawHeader ? DrawHeader(*this, g) : 0;
  headerHeight = top;
  // The heading row's own style, on every page.
  UseListFont(*source, g);
  g.SetForeColor(TextColor);
  g.SetBold(false);
  g.SetItalic(false);
  g.SetUnderline(false);
  int x = 0, tallest = 0;
  for (int c = first; c < columns; ++c) {
    const int w = PrintedWidth(c, scale);
    positions.push_back(x);
    if (w > 0) {
      const fw::String text = source->Heading(c);
      const int h = std::max(static_cast<int>(g.StringHeight(text, w)), g.TextHeight());
      const double sw = g.StringWidth(text);
      // A heading narrower than its column is centered: 40 in 100 gets an inset of 30. A wider one
      // wraps from 3 pixels in.
      const int inset = sw < w ? static_cast<int>(w / 2.0 - sw / 2.0) : 3;
      g.DrawString(text, x + inset, top + g.TextAscent(), w);
      tallest = std::max(tallest, h);
      x += w;
    }
  }
  g.SetForeColor(lineColor);
  // The rule lies below the tallest wrapped heading, so it clears the shorter ones as well.
  g.DrawLine(0, top + tallest, g.Width(), top + tallest);
  g.SetForeColor(TextColor);
  return top + tallest;
}
