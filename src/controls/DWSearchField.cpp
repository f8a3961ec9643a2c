// DWSearchField: state, properties, lifecycle, search and history.
#include "controls/DWSearchField.h"

#include <algorithm>
#include <cmath>

#include "controls/ComposeSearchFieldPictures.h"
#include "controls/DWSearchFieldSupportTimer.h"
#include "controls/DWSearchField_p.h"
#include "fw/Clipboard.h"
#include "fw/Graphics.h"
#include "fw/PagePanel.h"
#include "fw/Picture.h"
#include "fw/Text.h"
#include "fw/Variant.h"
#include "fw/Window.h"

using fw::String;

namespace searchfield {

// The first p characters; a zero or negative p gives an empty string, so callers may pass a
// position left of the text.
String Prefix(const String& s, int p) { return p <= 0 ? String() : fw::Left(s, p); }

// Everything from zero-based position p on. Mid counts from 1, hence p + 1: Suffix("abcd", 1) is
// "bcd".
String Suffix(const String& s, int p) { return p <= 0 ? s : fw::Mid(s, p + 1); }

// Takes count characters from a zero-based position. The part of the range before the text is cut
// off, not shifted: from -1 with count 3 becomes from 0 with count 2, so "abcd" gives "ab".
String Chars(const String& s, int from, int count) {
  if (count <= 0) return String();
  if (from < 0) {
    count += from;
    from = 0;
    if (count <= 0) return String();
  }
  return fw::Mid(s, from + 1, count);
}

}  // namespace searchfield

DWSearchField::DWSearchField() {
  // The edit commands of the menu bar reach the focused field first.
  AddMenuHandler("EditCopy", [this] { return _EditCopy_Action(); });
  AddMenuHandler("EditCut", [this] { return _EditCut_Action(); });
  AddMenuHandler("EditClear", [this] { return _EditClear_Action(); });
  AddMenuHandler("EditPaste", [this] { return _EditPaste_Action(); });
}

DWSearchField::~DWSearchField() {
  if (editTimer) editTimer->Detach();
}

// ---- properties ----------------------------------------------------------

String DWSearchField::Text() const { return pText; }

// There is no equality test, so assigning the same text still redraws and raises TextChanged. The
// event comes last, when the owner's handler already sees the new text and scroll position.
void DWSearchField::SetText(const String& text) {
  pText = text;
  ClampScroll();
  Update();
  TextChanged(*this, pText);
}

String DWSearchField::PlaceHolder() const { return placeHolderText; }

void DWSearchField::SetPlaceHolder(const String& text) {
  placeHolderText = text;
  Update();
}

String DWSearchField::SelText() const {
  if (pSelLen <= 0) return String();
  return searchfield::Chars(pText, pSelStart, pSelLen);
}

// Joins the text before the selection, the new text and the text after it. With "abcdef", start 2
// and length 3, inserting "X" gives "abXf". A negative length counts as 0, which makes this a
// plain insert.
void DWSearchField::SetSelText(const String& text) {
  pText = searchfield::Prefix(pText, pSelStart) + text +
          searchfield::Suffix(pText, pSelStart + std::max(0, pSelLen));
  pSelLen = 0;
  ClampScroll();
  TextChanged(*this, pText);
  Update();
}

int DWSearchField::SelStart() const { return pSelStart; }

void DWSearchField::SetSelStart(int v) {
  // Without this test a SelChanged handler that writes the same value back would call itself
  // endlessly.
  if (v == pSelStart) return;
  pSelStart = v;
  SelChanged(*this);
}

int DWSearchField::SelLen() const { return pSelLen; }

void DWSearchField::SetSelLen(int v) {
  if (v == pSelLen) return;
  pSelLen = v;
  SelChanged(*this);
}

bool DWSearchField::Enabled() const { return fw::Canvas::Enabled(); }

void DWSearchField::SetEnabled(bool v) {
  if (!v) {
    // Only a field that holds the focus gives it up; another control's
    // focus stays where it is.
    if (hasFocus || HasFocus()) {
      if (fw::Window* w = Window()) w->SetFocus();
    }
    // Cleared here as well, because a field without a window gets no focus change from the branch
    // above.
    hasFocus = false;
  }
  fw::Canvas::SetEnabled(v);
  Update();
}

// Writes the members directly: unlike SetText and SetPlaceHolder, a table value causes no redraw
// and no TextChanged. Names not listed here go to the base class.
bool DWSearchField::SetProperty(const String& n, const fw::Variant& v) {
  if (n == "HasCancelButton") HasCancelButton = v.BooleanValue();
  else if (n == "HasMenu") HasMenu = v.BooleanValue();
  else if (n == "DrawFocusRing") DrawFocusRing = v.BooleanValue();
  else if (n == "LiveSearch") LiveSearch = v.BooleanValue();
  else if (n == "Suppress") Suppress = v.BooleanValue();
  else if (n == "PlaceHolder") placeHolderText = v.StringValue();
  else if (n == "Text") pText = v.StringValue();
  else return fw::Canvas::SetProperty(n, v);
  return true;
}

// ---- lifecycle -------------------------------------------------------------

void DWSearchField::Update() { Refresh(true); }

void DWSearchField::ToggleChariot() {
  privateShowCariot = !privateShowCariot;
  Update();
}

void DWSearchField::Event_Open() {
  SetHeight(kHeight);
  // If the field opens again, the old timer must lose its caller before it is replaced, or two
  // timers could toggle the same caret.
  if (editTimer) editTimer->Detach();
  editTimer = fw::New<DWSearchFieldSupportTimer>(this);
  SetAcceptFocus(true);
  useInternalStandardMenu = false;
  DrawFocusRing = true;
  LiveSearch = false;
  cancelVisible = false;
  pSelLen = 0;
  pSelStart = 0;
  // The pictures and the text measure are made when the field first shows:
  // a field on a hidden page costs nothing at start.
  fw::WhenPageShown(*this, [this] {
    ComposeSearchFieldPictures();
    // Until this has run once, the text width is 0 and MaxVisibleChars() returns 0.
    UpdateTextRectData();
  });
  fw::Canvas::Event_Open();
}

void DWSearchField::Event_GotFocus() {
  hasFocus = true;
  if (editTimer) editTimer->Start();
  Update();
  fw::Canvas::Event_GotFocus();
}

void DWSearchField::Event_LostFocus() {
  hasFocus = false;
  if (editTimer) editTimer->Stop();
  // Cleared after the timer stops, so no caret stays drawn in an unfocused field.
  privateShowCariot = false;
  Update();
  fw::Canvas::Event_LostFocus();
}

// ---- geometry --------------------------------------------------------------

void DWSearchField::ApplyFont(fw::Graphics& g) const {
  // An empty font name or a size of 0 leaves the surface's current setting in place.
  if (!TextFont().IsEmpty()) g.SetTextFont(TextFont());
  if (TextSize() > 0) g.SetTextSize(TextSize());
  g.SetBold(Bold());
  g.SetItalic(Italic());
}

// Recomputes the text area from the control's width and its optional buttons. At width 200 with
// both buttons, the text starts at 30 and is 200 - 30 - 22 = 148 wide. The width of "_" then
// serves as the size of one character cell.
void DWSearchField::UpdateTextRectData() {
  pTextRect_Height = 16;
  pTextRect_Y = 8;
  pTextRect_X = HasMenu ? 30 : 20;
  pTextRect_Width = Width() - pTextRect_X - (HasCancelButton ? 22 : 16);
  // One measuring surface for the whole run; the control's font is applied
  // before each measurement.
  static fw::Ref<fw::Picture> probe = fw::New<fw::Picture>(1, 1, 32);
  fw::Ref<fw::Graphics> g = probe->Graphics();
  ApplyFont(*g);
  // A zero cell width would divide by zero in every mapping.
  pTextRect_TextWidth = std::max(1, static_cast<int>(g->StringWidth("_")));
}

// Rounds up, so a partly visible cell counts: 148 / 8 = 18.5 gives 19. The visible cancel button
// takes three cells, leaving 16.
int DWSearchField::MaxVisibleChars() const {
  const int cell = std::max(1, pTextRect_TextWidth);
  int n = static_cast<int>(std::ceil(static_cast<double>(pTextRect_Width) / cell));
  if (cancelVisible) n -= 3;
  return std::max(0, n);
}

void DWSearchField::ClampScroll() {
  if (pText.IsEmpty()) {
    basePos = 0;
    return;
  }
  // The furthest scroll that still fills the area: 30 characters with 19 visible allow 11, so a
  // basePos of 25 drops to 11.
  const int limit = std::max(0, fw::Len(pText) - MaxVisibleChars());
  basePos = std::clamp(basePos, 0, limit);
}

// ---- search and history ----------------------------------------------------

void DWSearchField::NewSearch(const String& text) {
  // Holds a reference to the field until the method returns, as an owner's handler may release it
  // while members are still used below.
  fw::Ref<fw::Object> keep = SharedFromThis();
  // The test looks at the field's own text, while the owner receives the argument. Text made only
  // of blanks counts as empty and starts no search.
  if (!fw::Trim(pText).IsEmpty()) {
    const bool handled = BeginSearch(*this, text);
    if (!handled) {
      // Live search runs on every edit, so storing its texts would fill the history with
      // half-typed words.
      if (!LiveSearch) AddToHistory(text);
      cancelVisible = true;
      Update();
    }
    return;
  }
  if (LiveSearch) {
    SearchAborted(*this);
    cancelVisible = false;
    Update();
  }
}

// Removes an earlier entry before inserting at the front, so adding "c" to a, b, c gives c, a, b.
// Ubound is the highest index, so the loop trims the list to indexes 0 to 10, which is 11 entries.
void DWSearchField::AddToHistory(const String& text) {
  if (!text.IsEmpty()) {
    const int at = Searches.IndexOf(text);
    if (at >= 0) Searches.Remove(at);
    Searches.Insert(0, text);
  }
  while (Searches.Ubound() > 10) Searches.Remove(Searches.Ubound());
}

// ---- drop and edit commands -------------------------------------------------

void DWSearchField::DropText(const String& text) { SetText(text); }

bool DWSearchField::_EditCopy_Action() {
  fw::Clipboard().SetText(SelText());
  return false;
}

bool DWSearchField::_EditCut_Action() {
  // The copy must come first, since SetSelText removes the selection and resets its length.
  fw::Clipboard().SetText(SelText());
  SetSelText(String());
  return false;
}

bool DWSearchField::_EditClear_Action() {
  SetSelText(String());
  return false;
}

// Uses SetSelText, so without a selection the clipboard text is inserted at the caret, and
// TextChanged is raised either way.
bool DWSearchField::_EditPaste_Action() {
  SetSelText(fw::Clipboard().Text());
  return false;
}
