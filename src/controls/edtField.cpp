#include "controls/edtField.h"

#include "common/ControlRoutines.h"
#include "controls/FocusNavigation.h"
#include "fw/Keyboard.h"

edtField::edtField() = default;
edtField::~edtField() = default;

// The paste that follows Command+V already inserts plain text (the layer's
// text fields hold plain text only), so the clipboard is left as it is: a
// picture or styled text on it survives.
void edtField::Event_EnableMenuItems() { OnEnableMenuItems(*this); }

bool edtField::Event_KeyDown(const fw::String& key) {
  if (OnKeyDown(*this, key)) return true;
  if (IsEnterKey(this, key) && OnKeyEndOfLine(*this, key)) return true;
  fw::String k = key;
  return HandleEnterTab(this, k);
}

void edtField::Event_LostFocus() { OnLostFocus(*this); }

bool edtField::Event_MouseDown(int, int) {
  if (fw::IsContextualClick()) return BuildEditContextMenu(this);
  return false;
}

void edtField::Event_Open() { ApplySystemFont(this); }

void edtField::Text_Focus(const fw::String& text) { FocusTextAtEnd(*this, text); }

void edtField::FocusFromWalk(bool selectText) {
  Text_Focus("");
  if (selectText) SelectAll();
}

bool edtField::SetProperty(const fw::String& name, const fw::Variant& value) {
  if (TakeEnterStopProperty(name, value)) return true;
  return fw::TextField::SetProperty(name, value);
}
