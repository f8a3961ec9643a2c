#include "controls/edtMemoBox.h"

#include "common/ControlRoutines.h"
#include "controls/FocusNavigation.h"
#include "fw/Keyboard.h"

edtMemoBox::edtMemoBox() : FocusStop(false) {}
edtMemoBox::~edtMemoBox() = default;

// The layer's text areas paste plain text; the clipboard is not rewritten.
void edtMemoBox::Event_EnableMenuItems() { OnEnableMenuItems(*this); }

bool edtMemoBox::Event_KeyDown(const fw::String& key) {
  fw::String k = key;
  if (HandleEnterTab(this, k)) return true;
  return OnKeyDown(*this, key);
}

bool edtMemoBox::Event_MouseDown(int, int) {
  if (OnMouseDown(*this)) return true;
  if (fw::IsContextualClick()) return BuildEditContextMenu(this);
  return false;
}

void edtMemoBox::Event_Open() {
  SetMultiLine(true);
  ApplySystemFont(this);
}

void edtMemoBox::Add(const fw::String& text) {
  // The layer's areas use "\n" as their line end.
  if (Text().IsEmpty()) AppendText(text);
  else AppendText("\n" + text);
}

void edtMemoBox::Clear() { SetText(""); }

fw::RectControl* edtMemoBox::GetNextFocusControl() { return OnGetNextFocusControl(*this); }

void edtMemoBox::Text_Focus(const fw::String& text) { FocusTextAtEnd(*this, text); }

// The memo's text is never selected by the walk.
void edtMemoBox::FocusFromWalk(bool) { Text_Focus(""); }

bool edtMemoBox::SetProperty(const fw::String& name, const fw::Variant& value) {
  if (TakeEnterStopProperty(name, value)) return true;
  return fw::TextArea::SetProperty(name, value);
}
