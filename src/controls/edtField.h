// edtField: the library's one-line text field. System font, Return/Enter/Tab
// move the focus (HandleEnterTab), Control+Return pushes the window's
// "btnOK" (or "btnNext"), an edit menu on a contextual click, and events of
// its own for the window (an unbound event counts as False / nullptr).
//
// Key order: OnKeyDown (True consumes) -> Return/Enter: OnKeyEndOfLine
// (True consumes) -> HandleEnterTab.
#pragma once

#include "controls/FocusStop.h"
#include "fw/Event.h"
#include "fw/TextField.h"

class edtField : public fw::TextField, public FocusStop, public AsksNextFocus<edtField> {
 public:
  edtField();
  ~edtField() override;

  // Whether a walk started by Return stops here (True at construction).

  fw::Event<void(edtField&)> OnEnableMenuItems;
  fw::Event<bool(edtField&, const fw::String& key)> OnKeyDown;
  fw::Event<bool(edtField&, const fw::String& key)> OnKeyEndOfLine;
  fw::Event<void(edtField&)> OnLostFocus;

  void Event_EnableMenuItems() override;
  bool Event_KeyDown(const fw::String& key) override;
  void Event_LostFocus() override;
  bool Event_MouseDown(int x, int y) override;
  void Event_Open() override;
  // Takes the focus; a non-empty text replaces the field's text; the caret
  // goes after the last character.
  virtual void Text_Focus(const fw::String& text);
  void FocusFromWalk(bool selectText) override;

  // Table property: EnterStop.
  bool SetProperty(const fw::String& name, const fw::Variant& value) override;

 private:
};
