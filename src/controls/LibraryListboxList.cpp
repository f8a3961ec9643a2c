/*
 * Holds the rows of a source list, paints them and turns mouse and key input into selection
 * changes, row button actions and edit requests. Clicks, arrow keys and SetSelectedIndex meet in
 * changeIdx, which marks the row, scrolls it into view and raises Change. Painting starts at the
 * scroll bar's value and draws the rows one after another through a shared buffer. A mouse press
 * decides what the following drag and release mean: gripGesture sends them to the owning
 * container, a valid actionRow sends them to that row, and otherwise the release is checked for a
 * double click. Operations that add or remove rows raise Update so that the owner can adjust the
 * scroll bar.
 */
#include "controls/LibraryListboxList.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>

#include "runtime/MessageBox.h"
#include "common/TextConversions.h"
#include "controls/GradientBand.h"
#include "controls/LibraryListbox.h"
#include "controls/LibraryListboxRow.h"
#include "controls/LibraryListboxRowButton.h"
#include "fw/Application.h"
#include "fw/Clock.h"
#include "fw/Exceptions.h"
#include "fw/Graphics.h"
#include "fw/Picture.h"
#include "fw/Screen.h"
#include "fw/ScrollBar.h"
#include "fw/Text.h"

LibraryListboxList::LibraryListboxList() = default;
LibraryListboxList::~LibraryListboxList() = default;

// ---- properties --------------------------------------------------------------------

void LibraryListboxList::SetHeaderHeight(int v) {
  // Row positions and the room left for rows are reckoned from this value, so a negative height is
  // stored as 0.
  HeaderPixHeight = std::max(0, v);
  invalidate();
}
// Without clamping, an index past the last row clears the selection instead of choosing the
// nearest row.
void LibraryListboxList::SetSelectedIndex(int v) { changeIdx(v, false); }
void LibraryListboxList::SetResizeable(bool v) {
  resizeWidget = v;
  invalidate();
}
void LibraryListboxList::SetRowHeight(int v) {
  rowPixHeight = v;
  invalidate();
}
void LibraryListboxList::SetHeaderText(const fw::String& v) {
  HeaderTextStr = v;
  invalidate();
}
void LibraryListboxList::SetHeaderCenter(bool v) {
  HeaderonCenter = v;
  invalidate();
}

bool LibraryListboxList::SetDesignProperty(const fw::String& name, const fw::Variant& value) {
  if (name == "HeaderHeight") SetHeaderHeight(value.IntegerValue());
  else if (name == "HeaderText") SetHeaderText(value.StringValue());
  else if (name == "Resizeable") SetResizeable(value.BooleanValue());
  else if (name == "RowHeight") SetRowHeight(value.IntegerValue());
  else if (name == "SelectedIndex") SetSelectedIndex(value.IntegerValue());
  else if (name == "HeaderCenter") SetHeaderCenter(value.BooleanValue());
  else if (name == "HasHeader") HasHeader = value.BooleanValue();
  else return SimpleDoubleBufferCanvas::SetDesignProperty(name, value);
  return true;
}

// Without a scroll bar the list starts at row 0.
int LibraryListboxList::ScrollValue() const { return scroller ? scroller->Value() : 0; }

// Nil when the parent is some other kind of control, so callers test the result.
LibraryListbox* LibraryListboxList::Owner() const { return dynamic_cast<LibraryListbox*>(Parent()); }

// ---- row operations -----------------------------------------------------------------

void LibraryListboxList::addRow(const fw::String& text) {
  rows.push_back(fw::New<LibraryListboxRow>(text));
  lastAddedRow = ListCount() - 1;
  // Raised once the row is in place, so that the owner computes the scroll range from the new
  // count.
  Update(*this);
  invalidate();
}

void LibraryListboxList::insertRow(int index, const fw::String& text) {
  if (!ValidRow(index)) return;
  rows.insert(rows.begin() + index, fw::New<LibraryListboxRow>(text));
  lastAddedRow = index;
  // The selection and the pointer marks stay with their rows.
  if (selectedIdx >= index) ++selectedIdx;
  if (actionRow >= index) ++actionRow;
  if (overRow >= index) ++overRow;
  Update(*this);
  invalidate();
}

void LibraryListboxList::removeRow(int index) {
  if (!ValidRow(index)) return;
  rows.erase(rows.begin() + index);
  // Keeps the index inside the shortened list; it becomes -1 when the last remaining row goes.
  if (lastAddedRow > ListCount() - 1) lastAddedRow = ListCount() - 1;
  // Moves a row mark along with its row. After removing row 2, a mark on 5 becomes 4, one on 1
  // stays, and one on 2 becomes -1. A selection lost this way raises no Change.
  auto follow = [index](int& mark) {
    if (mark == index) mark = -1;
    else if (mark > index) --mark;
  };
  follow(selectedIdx);
  follow(actionRow);
  follow(overRow);
  Update(*this);
  invalidate();
}

// Resets the marks together with the rows, so none points to a row that is gone. The selection
// ends without a Change.
void LibraryListboxList::deleteAllRows() {
  rows.clear();
  lastAddedRow = -1;
  selectedIdx = -1;
  actionRow = -1;
  overRow = -1;
  Update(*this);
  invalidate();
}

// The row getters share one rule: an index that is no row gives nil or an empty value, and the
// setters then do nothing.
fw::Ref<LibraryListboxRow> LibraryListboxList::Row(int index) const {
  return ValidRow(index) ? rows[index] : nullptr;
}

fw::Ref<fw::Picture> LibraryListboxList::rowPicture(int index) const {
  return ValidRow(index) ? rows[index]->rowPicture : nullptr;
}
void LibraryListboxList::rowPicture(int index, fw::Ref<fw::Picture> p) {
  if (!ValidRow(index)) return;
  rows[index]->rowPicture = std::move(p);
  invalidate();
}
fw::Ref<LibraryListboxRowButton> LibraryListboxList::rowButton(int index) const {
  return ValidRow(index) ? rows[index]->button : nullptr;
}
void LibraryListboxList::rowButton(int index, fw::Ref<LibraryListboxRowButton> b) {
  if (!ValidRow(index)) return;
  rows[index]->button = std::move(b);
  invalidate();
}
fw::Variant LibraryListboxList::rowTag(int index) const {
  return ValidRow(index) ? rows[index]->tag : fw::Variant();
}
void LibraryListboxList::rowTag(int index, const fw::Variant& v) {
  // Unlike the setters for text, picture and button, this one asks for no repaint.
  if (ValidRow(index)) rows[index]->tag = v;
}
fw::String LibraryListboxList::List(int index) const {
  return ValidRow(index) ? rows[index]->text : fw::String();
}
void LibraryListboxList::List(int index, const fw::String& text) {
  if (!ValidRow(index)) return;
  rows[index]->text = text;
  invalidate();
}

// ---- selection ------------------------------------------------------------------------

void LibraryListboxList::changeIdx(int index, bool clamp) {
  if (index == selectedIdx) return;
  const int last = ListCount() - 1;
  if (clamp) {
    // The order of these two tests matters. In an empty list last is -1: the first gives 0 and the
    // second turns it into -1, meaning no selection. The other way round, 0 would remain and index
    // an empty vector.
    if (index < 0) index = 0;
    if (index > last) index = last;
  } else {
    // With last at 4, both 7 and -3 end as -1 here, while clamping gives 4 and 0.
    if (index > last) index = -1;
    if (index < -1) index = -1;
  }
  // Adjusting the index may lead back to the current row, for example on a step down from the last
  // one; that is no change and raises no event.
  if (index == selectedIdx) return;
  // The selected flag on the row repeats selectedIdx for PaintRows, so both are changed together.
  if (ValidRow(selectedIdx)) rows[selectedIdx]->selected = false;
  selectedIdx = index;
  if (selectedIdx >= 0) {
    rows[selectedIdx]->selected = true;
    if (scroller) {
      // Scrolls just far enough to show the row. If 17 rows fit and the value is 0, selecting row
      // 20 sets the value to 20 - 17 + 1 = 4, which shows rows 4 to 20.
      if (selectedIdx < scroller->Value()) scroller->SetValue(selectedIdx);
      int fit = static_cast<int>(std::floor(static_cast<double>(Height() - HeaderPixHeight) / Rh()));
      if (fit + scroller->Value() < selectedIdx + 1) scroller->SetValue(selectedIdx - fit + 1);
    }
  }
  // Raised after the flags and the scroll position are settled, so a handler sees the new
  // selection.
  Change(*this);
  invalidate();
}

// ---- opening and painting ----------------------------------------------------------------

void LibraryListboxList::OnOpen() {
  // The list takes its base's Open: it only completes its own defaults.
  if (HeaderHeight() == 0) SetHeaderHeight(15);
  // A height of 0 counts as not set; a value from the form is kept.
  if (RowHeight() == 0) SetRowHeight(18);
}

void LibraryListboxList::OnPaint(fw::Graphics& g) { PaintList(g); }

// Paints from back to front: background, header, rows, frame and focus mark. Exceptions of the two
// caught kinds end this paint and are reported instead of leaving the paint handler.
void LibraryListboxList::PaintList(fw::Graphics& g) {
  if (!Visible()) return;
  try {
    const int W = g.Width();
    const int H = g.Height();
    const int HH = HeaderPixHeight;
    g.SetForeColor(fw::Color::RGB(38, 38, 38));
    g.FillRect(0, 0, W, H);
    if (HasHeader) {
      GradientBand(g, 1, HH, fw::Color::RGB(229, 229, 229), fw::Color::RGB(140, 140, 140),
                   fw::Color::RGB(233, 233, 233));
      g.SetForeColor(fw::Color::RGB(65, 65, 65));
      g.DrawLine(0, 0, W, 0);
      g.SetForeColor(fw::Color::RGB(102, 102, 102));
      g.DrawLine(0, HH + 1, W, HH + 1);
      g.SetTextFont("Trebuchet MS");
      g.SetTextSize(0);
      const int n = static_cast<int>(g.StringWidth(HeaderTextStr));
      const int y = static_cast<int>((HH + g.TextAscent()) / 2.0);
      int x = 15;
      // In a list 150 wide, a text of 40 starts at 55; a text wider than the list starts at 2.
      if (HeaderonCenter) x = static_cast<int>(std::max((W - n) / 2.0, 2.0));
      const int wrap = std::max(1, W - 14);
      g.SetForeColor(fw::Color::RGB(201, 201, 201));
      // A light copy one pixel lower goes first, so that the real text covers it and only its
      // lower edge shows.
      g.DrawString(HeaderTextStr, x, y + 1, wrap, HeaderonCenter);
      g.SetForeColor(IsEnabledInTree() && Enabled() ? fw::Color::RGB(0, 0, 0)
                                                     : fw::Color::RGB(143, 143, 143));
      g.DrawString(HeaderTextStr, x, y, wrap, HeaderonCenter);
      if (resizeWidget) {
        g.SetForeColor(fw::Color::RGB(85, 85, 85));
        // Three dark lines, each followed by a light one a pixel to the right, mark the grip. They
        // lie in the last 12 pixels, where the container accepts a grip press.
        for (int dx : {11, 8, 5}) g.DrawLine(W - dx, 4, W - dx, HH - 2);
        g.SetForeColor(fw::Color::RGB(220, 220, 220));
        for (int dx : {10, 7, 4}) g.DrawLine(W - dx, 4, W - dx, HH - 2);
      }
    }
    PaintRows(g);
    // The frame comes after the rows, whose buffers start at x 0 and would cover its left side.
    g.SetForeColor(fw::Color::RGB(51, 51, 51));
    g.DrawRect(0, 0, W, H);
    if (HasFocus()) PaintFocus(g);
  } catch (const fw::RuntimeException& e) {
    ReportPaintFailure(e.Message());
  } catch (const std::exception& e) {
    ReportPaintFailure(e.what());
  }
}

void LibraryListboxList::PaintRows(fw::Graphics& g) {
  const int W = g.Width();
  const int H = g.Height();
  const int rh = Rh();
  int bw = W;
  if (scroller && scroller->Visible()) bw = W - scroller->Width();
  // One buffer serves all rows and is filled anew for each. A row paints from the buffer's origin,
  // without knowing its place in the list, and is cut off at the buffer's edges.
  auto buffer = fw::New<fw::Picture>(std::max(1, bw), rh, 32);
  auto bg = buffer->Graphics();
  bg->SetTextFont("Trebuchet MS");
  bg->SetTextSize(0);
  int y = HasHeader ? HeaderPixHeight + 2 : 2;
  const bool enabled = Enabled() && IsEnabledInTree();
  // Hold the rows: a row's Paint must not pull one from under the loop.
  std::vector<fw::Ref<LibraryListboxRow>> shown = rows;
  for (int i = std::max(ScrollValue(), 0); i < static_cast<int>(shown.size()); ++i) {
    bg->SetForeColor(fw::Color::RGB(38, 38, 38));
    bg->FillRect(0, 0, buffer->Width(), buffer->Height());
    if (shown[i]->selected) {
      // In a disabled list the selected row keeps the plain background.
      if (enabled) {
        GradientBand(*bg, 0, buffer->Height(), fw::Color::RGB(157, 77, 77), fw::Color::RGB(50, 13, 20),
                     fw::Color::RGB(51, 51, 51));
      } else {
        bg->SetForeColor(fw::Color::RGB(38, 38, 38));
        bg->FillRect(0, 0, buffer->Width(), buffer->Height());
      }
    }
    shown[i]->Paint(*bg);
    g.DrawPicture(buffer, 0, y);
    y += rh;
    // Tested after drawing, so a row cut by the lower edge is still shown. With a height of 337, a
    // first row at 17 and rows of 18, the 18th row starts at 323 and is the last one drawn.
    if (y > H) break;
  }
}

void LibraryListboxList::PaintFocus(fw::Graphics& g) {
  const int W = g.Width();
  const int H = g.Height();
  int bw = W;
  if (scroller && scroller->Visible()) bw = W - scroller->Width();
  const int top = HasHeader ? HeaderPixHeight + 2 : 2;
  // With a header of 15, row 5 selected, a scroll value of 2 and Rh() at 18, y is 17 + 3 * 18 =
  // 71.
  const int y = top + (selectedIdx - std::max(ScrollValue(), 0)) * Rh();
  g.SetForeColor(fw::Color::RGB(220, 220, 220));
  // The mark surrounds the selected row only if that row is entirely in view; otherwise it
  // surrounds the whole list, so the focus stays visible.
  if (ValidRow(selectedIdx) && selectedIdx >= ScrollValue() && y + Rh() <= H) {
    g.DrawRect(1, y, std::max(1, bw - 2), Rh());
  } else {
    g.DrawRect(1, 1, std::max(1, W - 2), std::max(1, H - 2));
  }
}

void LibraryListboxList::Event_GotFocus() {
  SimpleDoubleBufferCanvas::Event_GotFocus();
  // The focus mark is part of PaintList, so gaining or losing the focus needs a repaint.
  invalidate();
}

void LibraryListboxList::Event_LostFocus() {
  SimpleDoubleBufferCanvas::Event_LostFocus();
  invalidate();
}

void LibraryListboxList::ReportPaintFailure(const fw::String& what) {
  std::fprintf(stderr, "LibraryListbox: paint failed: %s\n", what.c_str());
  // Each failure is logged, but the box appears once per list; a paint that keeps failing would
  // otherwise bring up box after box.
  if (paintFailureShown) return;
  paintFailureShown = true;
  // Never a modal box inside a paint: it is shown once the paint is over.
  fw::PostToMain([] { ShowErrorBox("Error on Paint of LibraryListbox", "Paint Error"); });
}

// ---- mouse and keys -----------------------------------------------------------------------

int LibraryListboxList::RowAtY(int y, int& inRow) const {
  // With a header of 15 and Rh() at 18, y 40 gives rowY 21: one row below the first visible one, 3
  // pixels into it. The result may lie past the last row, so callers check it with ValidRow.
  const int rowY = y - HeaderPixHeight - 4;
  inRow = rowY % Rh();
  return ScrollValue() + rowY / Rh();
}

int LibraryListboxList::YInRow(int y, int row) const {
  // Gives y relative to a fixed row, even when the pointer has left it. With no scrolling and Rh()
  // at 18, rowY 57 seen from row 2 is (3 - 2) * 18 + 3 = 21, which is below that row.
  const int rowY = y - HeaderPixHeight - 4;
  return (rowY / Rh() + ScrollValue() - row) * Rh() + rowY % Rh();
}

// Sorts a press into a button press, a selection or a possible grip. Over the rows the method
// returns before the grip is considered; the header and the rightmost pixels reach the container.
bool LibraryListboxList::Event_MouseDown(int x, int y) {
  SetFocus();
  gripGesture = false;
  const int HH = HeaderPixHeight;
  const int W = Width();
  bool taken = false;
  if (y > HH && x < W - 3) {
    // With no action row, the release is treated as a plain click.
    actionRow = -1;
    int inRow = 0;
    const int row = RowAtY(y, inRow);
    if (!ValidRow(row)) return false;
    fw::Ref<LibraryListboxRow> r = rows[row];
    // Rows with the text "-" or a text starting with "#" do not react to presses, so they cannot
    // be selected by mouse.
    if (r->text.Exact("-") || TextStartsWith(r->text, "#")) return false;
    bool onButton = r->MouseDown(x, inRow);
    // A button counts only where it is visible, either on every row or on the selected one. A
    // press on a hidden button selects the row instead.
    if (onButton && r->button && (r->button->visibleWhenNotSelected || row == selectedIdx)) {
      actionRow = row;
      invalidate();
    } else {
      SetSelectedIndex(row);
    }
    return true;
  }
  if (y < HH && x < W - 3) HeaderClick(*this);
  // Presses the list leaves alone may start the container's resize grip.
  if (LibraryListbox* box = Owner()) {
    // Converts the point from the list's coordinates to the container's.
    taken = box->GripMouseDown(x + Left(), y + Top());
    gripGesture = taken;
  }
  return taken;
}

void LibraryListboxList::Event_MouseDrag(int x, int y) {
  // Once the container has taken the press, the whole gesture belongs to it, even when the pointer
  // moves over rows.
  if (gripGesture) {
    if (LibraryListbox* box = Owner()) box->GripMouseDrag(x + Left(), y + Top());
    return;
  }
  // A drag matters only after a press on a row button; after a plain click actionRow is -1 and
  // nothing happens.
  if (!ValidRow(actionRow)) return;
  const int yy = YInRow(y, actionRow);
  fw::Ref<LibraryListboxRow> r = rows[actionRow];
  if (r->MouseDrag(x, yy)) invalidate();
}

void LibraryListboxList::Event_MouseUp(int x, int y) {
  if (gripGesture) {
    gripGesture = false;
    if (LibraryListbox* box = Owner()) box->GripMouseUp(x + Left(), y + Top());
    return;
  }
  if (actionRow < 0) {
    const int sel = selectedIdx;
    const int value = ScrollValue();
    const int rh = Rh();
    const std::int64_t now = fw::Ticks();
    // A second release within the system's double-click time and at most 5 pixels away in each
    // direction asks for an edit. The selection may be -1 here; the container's handler checks the
    // row.
    if (now - lastClickTicks <= fw::DoubleClickTime() && std::abs(x - lastClickX) <= 5 &&
        std::abs(y - lastClickY) <= 5) {
      // Passes the height at which the edit field is to open: row 5 with a scroll value of 2 and
      // rows of 18 gives 4 * 18 = 72.
      StartEdit(*this, sel, (sel - value + 1) * rh);
    }
    // Also stored after a double click, so a quick third click asks for an edit again.
    lastClickTicks = now;
    lastClickX = x;
    lastClickY = y;
    return;
  }
  if (!ValidRow(actionRow)) return;
  const int yy = YInRow(y, actionRow);
  fw::Ref<LibraryListboxRow> r = rows[actionRow];
  // The row decides whether the release completes the button press; it gets a y outside its own
  // height when the pointer has moved to another row.
  if (r->MouseUp(x, yy)) {
    RowButtonAction(*this, actionRow);
    invalidate();
  }
}

void LibraryListboxList::Event_MouseMove(int x, int y) {
  // Comes before the tests below, so the grip cursor is also updated over the header and the right
  // edge.
  if (LibraryListbox* box = Owner()) box->GripMouseMove(x + Left(), y + Top());
  const int HH = HeaderPixHeight;
  if (!(y > HH && x < Width() - 3)) return;
  int inRow = 0;
  const int row = RowAtY(y, inRow);
  if (!ValidRow(row)) return;
  if (row != overRow && ValidRow(overRow)) {
    // The point (-1, -1) lies outside the row and tells it that the pointer has gone; a repaint
    // follows only if the row reports a change.
    if (rows[overRow]->MouseMove(-1, -1)) invalidate();
  }
  fw::Ref<LibraryListboxRow> r = rows[row];
  if (r->MouseMove(x, inRow) && r->button &&
      (r->button->visibleWhenNotSelected || row == selectedIdx)) {
    // Remembered so that this row can be told when the pointer moves on or leaves the list.
    overRow = row;
    invalidate();
  }
}

void LibraryListboxList::Event_MouseExit() {
  if (ValidRow(overRow) && rows[overRow]->MouseMove(-1, -1)) invalidate();
}

bool LibraryListboxList::Event_MouseWheel(int, int, int, int dy) {
  // Moves by dy rows, as the bar counts in rows, and does nothing while all rows fit.
  if (scroller && scroller->Visible()) scroller->SetValue(scroller->Value() + dy);
  return false;
}

bool LibraryListboxList::Event_KeyDown(const fw::String& key) {
  const std::uint32_t code = fw::Asc(key);
  // Code 30 moves the selection up and 31 down; other keys are left untaken.
  if (code != 30 && code != 31) return false;
  struct ByKey {
    bool& flag;
    // Declared after flag because members are initialised in that order and this one reads through
    // the reference. The destructor puts the old value back on every way out, including an
    // exception from a Change handler.
    const bool was = flag;
    ~ByKey() { flag = was; }
  } byKey{changingByKey};
  changingByKey = true;
  // Clamping keeps the selection at the first or last row. With nothing selected, either key
  // chooses row 0, and in an empty list nothing changes.
  changeIdx(selectedIdx + (code == 30 ? -1 : 1), true);
  return true;
}
