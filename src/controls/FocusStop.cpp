/*
 * Small helpers for controls that take part in the focus walk: reading the EnterStop property,
 * moving on at Tab, and focusing a text field.
 */
#include "controls/FocusStop.h"

#include "controls/FocusNavigation.h"
#include "fw/RectControl.h"
#include "fw/Text.h"
#include "fw/TextEdit.h"
#include "fw/Variant.h"

bool FocusStop::TakeEnterStopProperty(const fw::String& name, const fw::Variant& value) {
  if (name != "EnterStop") return false;
  SetEnterStop(value.BooleanValue());
  return true;
}

bool TabToNextControl(fw::RectControl* control, const fw::String& key) {
  if (fw::Asc(key) != 9) return false;
  FocusNextControl(control, false, false, false);
  return true;
}

void FocusTextAtEnd(fw::TextEdit& field, const fw::String& text) {
  field.SetFocus();
  if (!text.IsEmpty()) field.SetText(text);
  // Comes after SetText, so the caret lands behind the new text.
  field.SetSelStart(field.Text().Length());
}
