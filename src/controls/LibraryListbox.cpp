/*
 * Joins a painted list, a scroll bar and a hidden edit field into one control and passes events
 * between them. Calls on the container go down to the list; the list's events come back through
 * the handlers, which raise the container's own events or start an edit. The list and the bar
 * depend on each other: behave sets the bar's range from the row count, and the list reads the
 * bar's value when it paints. An edit runs from LibraryList_StartEdit to CommitEdit or Escape,
 * with the editing flag making sure it ends once. The grip methods serve both the container's own
 * mouse events and those the list hands on.
 */
#include "controls/LibraryListbox.h"

#include <algorithm>
#include <cmath>

#include "controls/LibraryListboxList.h"
#include "fw/Application.h"
#include "fw/FormBuilder.h"
#include "fw/Graphics.h"
#include "fw/Picture.h"
#include "fw/ScrollBar.h"
#include "fw/Text.h"
#include "fw/TextField.h"

LibraryListbox::LibraryListbox() {
  SetDesignSize(150, 337);
  SetTransparent(true);
  SetAcceptFocus(false);
  static const fw::ControlSpec kControls[] = {
      {"LibraryList", -1, "LibraryListboxList", nullptr, 0, 0, -1, 150, 337, "LTRB", 0, nullptr,
       {{"Transparent", true},
        {"AcceptFocus", true},
        {"EraseBackground", true},
        {"DoubleBuffer", false},
        {"HeaderHeight", 15},
        {"HeaderText", "\"Source\""},
        {"Resizeable", true},
        {"RowHeight", 18},
        {"SelectedIndex", 0},
        {"HeaderCenter", false},
        {"HasHeader", true}}},
      {"ListScrollBar", -1, "ScrollBar", "LibraryList", 0, 134, 16, 16, 319, "TRB", 1, nullptr,
       {{"Visible", false},
        {"Minimum", 0},
        {"Maximum", 0},
        {"Value", 0},
        {"LineStep", 1},
        {"PageStep", 20},
        {"LiveScroll", true}}},
      {"rowEditField", -1, "TextField", nullptr, 0, 0, 348, 80, 16, "", 2, "",
       {{"Visible", false}, {"TextFont", "SmallSystem"}, {"UseFocusRing", false}}},
  };
  static const fw::HandlerSpec kHandlers[] = {
      FW_ON(LibraryList, Change, &LibraryListbox::LibraryList_Change),
      FW_ON(LibraryList, RowButtonAction, &LibraryListbox::LibraryList_RowButtonAction),
      FW_ON(LibraryList, Update, &LibraryListbox::LibraryList_Update),
      FW_ON(LibraryList, StartEdit, &LibraryListbox::LibraryList_StartEdit),
      FW_ON(LibraryList, HeaderClick, &LibraryListbox::LibraryList_HeaderClick),
      FW_ON(ListScrollBar, Open, &LibraryListbox::ListScrollBar_Open),
      FW_ON(ListScrollBar, ValueChanged, &LibraryListbox::ListScrollBar_ValueChanged),
      FW_ON(rowEditField, LostFocus, &LibraryListbox::rowEditField_LostFocus),
      FW_ON(rowEditField, GotFocus, &LibraryListbox::rowEditField_GotFocus),
      FW_ON(rowEditField, KeyDown, &LibraryListbox::rowEditField_KeyDown),
      FW_ON(rowEditField, TextChange, &LibraryListbox::rowEditField_TextChange),
      FW_ON(rowEditField, MouseWheel, &LibraryListbox::rowEditField_MouseWheel),
  };
  // The accessors below look the controls up by the names in kControls, so they can be used only
  // after this call.
  fw::BuildForm(*this, kControls, kHandlers);
  // The base's size notices drive the layout; the window sees Resized with
  // the grip's change of width instead.
  fw::ContainerControl::Resizing = [this](fw::ContainerControl&) { behave(); };
  // The qualified name is needed: this class declares its own Resized event, which hides the
  // base's.
  fw::ContainerControl::Resized = [this](fw::ContainerControl&) { behave(); };
}

LibraryListbox::~LibraryListbox() = default;

LibraryListboxList& LibraryListbox::LibraryList() const { return Get<LibraryListboxList>("LibraryList"); }
fw::ScrollBar& LibraryListbox::ListScrollBar() const { return Get<fw::ScrollBar>("ListScrollBar"); }
fw::TextField& LibraryListbox::rowEditField() const { return Get<fw::TextField>("rowEditField"); }

// ---- forwarded properties and operations ----------------------------------------------

int LibraryListbox::SelectedIndex() const { return LibraryList().SelectedIndex(); }
void LibraryListbox::SetSelectedIndex(int v) { LibraryList().SetSelectedIndex(v); }
int LibraryListbox::HeaderHeight() const { return LibraryList().HeaderHeight(); }
void LibraryListbox::SetHeaderHeight(int v) { LibraryList().SetHeaderHeight(v); }
int LibraryListbox::LastIndex() const { return LibraryList().LastIndex(); }
int LibraryListbox::ListCount() const { return LibraryList().ListCount(); }
bool LibraryListbox::Resizeable() const { return LibraryList().Resizeable(); }
void LibraryListbox::SetResizeable(bool v) { LibraryList().SetResizeable(v); }
int LibraryListbox::RowHeight() const { return LibraryList().RowHeight(); }
void LibraryListbox::SetRowHeight(int v) { LibraryList().SetRowHeight(v); }
fw::String LibraryListbox::HeaderText() const { return LibraryList().HeaderText(); }
void LibraryListbox::SetHeaderText(const fw::String& v) { LibraryList().SetHeaderText(v); }
bool LibraryListbox::HasHeader() const { return LibraryList().HasHeader; }
void LibraryListbox::SetHasHeader(bool v) { LibraryList().HasHeader = v; }

// Except for InlineEditable, the names handled here end in the embedded list; an unknown name goes
// to the base, whose result is returned.
bool LibraryListbox::SetDesignProperty(const fw::String& name, const fw::Variant& value) {
  if (name == "SelectedIndex") SetSelectedIndex(value.IntegerValue());
  else if (name == "HeaderHeight") SetHeaderHeight(value.IntegerValue());
  else if (name == "Resizeable") SetResizeable(value.BooleanValue());
  else if (name == "RowHeight") SetRowHeight(value.IntegerValue());
  else if (name == "HeaderText") SetHeaderText(value.StringValue());
  else if (name == "HasHeader") SetHasHeader(value.BooleanValue());
  else if (name == "InlineEditable") InlineEditable = value.BooleanValue();
  else return fw::ContainerControl::SetDesignProperty(name, value);
  return true;
}

void LibraryListbox::addRow(const fw::String& text) { LibraryList().addRow(text); }
void LibraryListbox::insertRow(int index, const fw::String& text) { LibraryList().insertRow(index, text); }
void LibraryListbox::removeRow(int index) { LibraryList().removeRow(index); }
void LibraryListbox::deleteAllRows() { LibraryList().deleteAllRows(); }
fw::String LibraryListbox::List(int index) const { return LibraryList().List(index); }
void LibraryListbox::List(int index, const fw::String& text) { LibraryList().List(index, text); }
fw::Ref<fw::Picture> LibraryListbox::rowPicture(int index) const { return LibraryList().rowPicture(index); }
void LibraryListbox::rowPicture(int index, fw::Ref<fw::Picture> p) { LibraryList().rowPicture(index, std::move(p)); }
fw::Ref<LibraryListboxRowButton> LibraryListbox::rowButton(int index) const {
  return LibraryList().rowButton(index);
}
void LibraryListbox::rowButton(int index, fw::Ref<LibraryListboxRowButton> b) {
  LibraryList().rowButton(index, std::move(b));
}
fw::Variant LibraryListbox::rowTag(int index) const { return LibraryList().rowTag(index); }
void LibraryListbox::rowTag(int index, const fw::Variant& v) { LibraryList().rowTag(index, v); }

void LibraryListbox::Selectrowbyname(const fw::String& name) {
  LibraryListboxList& list = LibraryList();
  const int selected = list.SelectedIndex();
  const int count = list.ListCount();
  const fw::String wanted = fw::Trim(name);
  for (int i = 0; i < count; ++i) {
    // The first match ends the search; without a match the selection stays as it is and no event
    // is raised.
    if (fw::Trim(list.List(i)) == wanted) {
      // The list raises no Change when the selected index is set again, so the event is raised by
      // hand here. For another row it arrives through LibraryList_Change.
      if (i == selected) Change(*this);
      else list.SetSelectedIndex(i);
      return;
    }
  }
}

// ---- handlers ------------------------------------------------------------------------------

void LibraryListbox::LibraryList_Change(LibraryListboxList&) { Change(*this); }
void LibraryListbox::LibraryList_RowButtonAction(LibraryListboxList&, int row) { RowButtonAction(*this, row); }
// The list raises Update after rows are added or removed, so the scroll range follows the row
// count.
void LibraryListbox::LibraryList_Update(LibraryListboxList&) { behave(); }
void LibraryListbox::LibraryList_HeaderClick(LibraryListboxList&) { HeaderClick(*this); }

// Puts the bar directly under the header: with a list height of 337 and a header of 15, the top is
// 16 and the height 321.
void LibraryListbox::ListScrollBar_Open(fw::ScrollBar& bar) {
  LibraryListboxList& list = LibraryList();
  bar.SetTop(list.HeaderHeight() + 1);
  bar.SetHeight(list.Height() - list.HeaderHeight() - 1);
}

// The list takes its first visible row from the bar's value while painting, so a repaint is all
// that scrolling needs.
void LibraryListbox::ListScrollBar_ValueChanged(fw::ScrollBar&) { LibraryList().invalidate(); }

// Recomputes the bar after a change of size or rows. With a list height of 337, a header of 15 and
// rows of 18 pixels, 322 pixels are available and 17 whole rows fit; 25 rows need 450, so the bar
// appears with a maximum of 25 - 17 = 8.
void LibraryListbox::behave() {
  // A grip drag far to the left can ask for a negative width, so both sizes are held at 0 or more.
  if (Width() < 0) SetWidth(0);
  if (Height() < 0) SetHeight(0);
  LibraryListboxList& list = LibraryList();
  fw::ScrollBar& bar = ListScrollBar();
  // A row height of 0 or less counts as 1, which keeps the division below defined.
  const int rh = std::max(1, list.RowHeight());
  const int content = list.ListCount() * rh;
  const int available = list.Height() - list.HeaderHeight();
  const int visibleRows = static_cast<int>(std::floor(static_cast<double>(available) / rh));
  if (available < content) {
    bar.SetVisible(true);
    bar.SetMaximum(list.ListCount() - visibleRows);
    list.invalidate();
  } else {
    bar.SetVisible(false);
    bar.SetMaximum(0);
    // The list uses the bar's value even while the bar is hidden; a value left above 0 would keep
    // the first rows out of view.
    bar.SetValue(0);
  }
}

void LibraryListbox::Event_Open() {
  // Until the list holds the bar it paints from row 0 and does not scroll to a new selection.
  // Handing it over before Open is raised lets an Open handler select a row and have it scrolled
  // into view.
  LibraryList().scroller = ListScrollBar().SharedFromThis().As<fw::ScrollBar>();
  Open(*this);
}

// ---- in-place editing --------------------------------------------------------------------

int LibraryListbox::stringWidth(const fw::String& text) const {
  // A small scratch picture supplies a Graphics, so text can be measured outside a paint. The font
  // is the one the edit field is built with, and the width is rounded up, so 40.2 gives 41.
  auto scratch = fw::New<fw::Picture>(2, 2, 32);
  auto g = scratch->Graphics();
  g->SetTextFont("SmallSystem");
  g->SetTextSize(0);
  g->SetBold(true);
  return std::max(1, static_cast<int>(std::ceil(g->StringWidth(text))));
}

// Opens the edit field over a row. It saves the old text, places and sizes the field, blanks the
// row and only then shows the field and gives it the focus. The size limit and the editing state
// are set before SetText and SetFocus, because the field's handlers rely on them.
void LibraryListbox::LibraryList_StartEdit(LibraryListboxList& list, int row, int y) {
  if (!InlineEditable) return;
  // The list reports its selection; there may be none.
  if (row < 0 || row >= list.ListCount()) return;
  fw::TextField& field = rowEditField();
  lastRowValue = list.List(row);
  const int w = stringWidth(lastRowValue);
  field.SetTop(y);
  if (fw::Ref<fw::Picture> p = list.rowPicture(row)) {
    field.SetLeft(p->Width() + 8);
    // With a list 150 wide and a picture 16 wide, the field starts at 24 and may be 150 - 24 - 4 =
    // 122 wide, or 106 beside a visible scroll bar.
    maxRowValidArea = list.Width() - field.Left() - 4;
  } else {
    field.SetLeft(6);
    // The same 4 pixels stay free on the right: 150 - 6 - 4 is 140.
    maxRowValidArea = list.Width() - 10;
  }
  if (ListScrollBar().Visible()) maxRowValidArea -= 16;
  field.SetWidth(std::max(1, std::min(w + 2, maxRowValidArea)));
  // Keeps the old text from showing around the field. While the edit is open, List returns an
  // empty text for this row; both ways of ending the edit write a text back.
  list.List(row, "");
  editingRow = row;
  editCanceled = false;
  editing = true;
  field.SetVisible(true);
  field.SetText(lastRowValue);
  field.SetFocus();
}

void LibraryListbox::CommitEdit() {
  // Once per edit: whichever of Return, Enter or the focus loss comes first.
  if (!editing) return;
  // Cleared before the field is hidden: if hiding it raises LostFocus, the nested call finds no
  // open edit and returns.
  editing = false;
  fw::TextField& field = rowEditField();
  const fw::String text = field.Text();
  field.SetVisible(false);
  if (editCanceled) return;
  // Needed even when the text is unchanged, since the row was blanked when the edit began.
  LibraryList().List(editingRow, text);
  if (!text.Exact(lastRowValue)) RowTextChanged(*this, editingRow);
}

void LibraryListbox::rowEditField_LostFocus(fw::RectControl&) { CommitEdit(); }

// Selects the whole text, so that typing replaces the old one.
void LibraryListbox::rowEditField_GotFocus(fw::RectControl&) {
  fw::TextField& field = rowEditField();
  field.SetSelStart(0);
  field.SetSelLength(field.Text().Length());
}

// Codes 13 and 3 commit the edit and 27 cancels it; these keys return true and the others false.
bool LibraryListbox::rowEditField_KeyDown(fw::RectControl&, const fw::String& key) {
  const std::uint32_t code = fw::Asc(key);
  if (code == 13 || code == 3) {
    CommitEdit();
    return true;
  }
  if (code == 27) {
    editCanceled = true;
    if (editing) {
      // Cleared before the field is hidden, so that a focus loss caused by hiding it cannot commit
      // the typed text.
      editing = false;
      rowEditField().SetVisible(false);
      LibraryList().List(editingRow, lastRowValue);
    }
    return true;
  }
  return false;
}

// Lets the field grow and shrink with its text up to the limit set when the edit began: a text 60
// wide gives 62, one of 200 stops at a limit of 122.
void LibraryListbox::rowEditField_TextChange(fw::TextEdit& field) {
  field.SetWidth(std::max(1, std::min(stringWidth(field.Text()) + 2, maxRowValidArea)));
}

bool LibraryListbox::rowEditField_MouseWheel(fw::RectControl&, int, int, int, int) { return true; }

// ---- resize grip -----------------------------------------------------------------------------

void LibraryListbox::GripMouseMove(int x, int y) {
  if (!Resizeable()) return;
  const int W = Width();
  const int H = HeaderHeight();
  // With a width of 150 and a header of 15, the zone is x 138 to 150 within y 1 to 15, plus x 148
  // and 149 at any height.
  const bool zone = (1 <= y && y <= H && W - 12 <= x && x <= W) || (W - 3 < x && x < W);
  // The cursor is touched only on entering or leaving the zone, not on each move inside it.
  if (zone == splitterShown) return;
  splitterShown = zone;
  // Nil gives every control its own cursor back.
  fw::App().SetMouseCursor(zone ? fw::MouseCursor::ArrowEastWest : fw::MouseCursor::Nil);
}

bool LibraryListbox::GripMouseDown(int x, int y) {
  if (!Resizeable()) return false;
  const int W = Width();
  const int H = HeaderHeight();
  // The first drag step measures its distance from this point.
  oldX = x;
  return (1 <= y && y <= H && W - 12 <= x && x <= W) || (W - 4 < x && x < W);
}

// Applies the movement since the previous step and then makes x the new starting point. Pressing
// at 148 and dragging to 153 widens by 5; going on to 151 narrows by 2. Without the update of
// oldX, earlier movement would be added again.
void LibraryListbox::GripMouseDrag(int x, int) {
  const int d = x - oldX;
  SetWidth(Width() + d);
  Resized(*this, d);
  oldX = x;
}

// Leaves the width alone and reports the movement since the last drag step, which is 0 when the
// pointer has not moved.
void LibraryListbox::GripMouseUp(int x, int) { Resized(*this, x - oldX); }

// Mouse events of the container itself are already in its coordinates; the list adds its Left and
// Top before it calls the same grip methods.
void LibraryListbox::Event_MouseMove(int x, int y) { GripMouseMove(x, y); }
bool LibraryListbox::Event_MouseDown(int x, int y) { return GripMouseDown(x, y); }
void LibraryListbox::Event_MouseDrag(int x, int y) { GripMouseDrag(x, y); }
void LibraryListbox::Event_MouseUp(int x, int y) { GripMouseUp(x, y); }
