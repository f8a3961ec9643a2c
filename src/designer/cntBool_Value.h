// cntBool_Value: a condition (visibility in preview or print, a check box's
// value, a page's visibility) edited in a one-line field (edtValue) with a
// button (btnChange) that opens the condition dialog. The text is kept as
// typed; nothing checks it.
//
// BooleanAsText is the last committed text, not the field's live content:
// setting it (the owner loading an element) fills the field and raises
// nothing. A commit - Return or Enter in the field, the field losing the
// focus, the dialog returning a changed text - raises onChanged when the
// text differs, letter case aside, from the committed one. Every key that
// reaches the field raises onKeyDown first; the field still takes it,
// except a Tab after which the owner has moved the focus elsewhere.
//
// Form kind "cntBool_Value" (registered by RegisterProgramKinds).
#pragma once

#include "fw/ContainerControl.h"
#include "fw/Event.h"
#include "fw/String.h"

class CQGGrid_PictButton;
class edtField;
class edtField_RD;

class cntBool_Value : public fw::ContainerControl {
 public:
  cntBool_Value();
  ~cntBool_Value() override;

  const fw::String& BooleanAsText() const { return esBooleanAsText; }
  void SetBooleanAsText(const fw::String& text);
  // The data domain handed to the condition dialog.
  fw::String Field_Domain;

  fw::Event<void(cntBool_Value&)> onChanged;
  fw::Event<void(cntBool_Value&)> onGotFocus;
  fw::Event<void(cntBool_Value&, const fw::String& key)> onKeyDown;

  CQGGrid_PictButton& btnChange() const;
  edtField_RD& edtValue() const;

  void btnChange_Open(CQGGrid_PictButton& sender);
  void btnChange_Action(CQGGrid_PictButton& sender);
  bool edtValue_OnKeyEndOfLine(edtField& sender, const fw::String& key);
  void edtValue_OnLostFocus(edtField& sender);
  bool edtValue_OnKeyDown(edtField& sender, const fw::String& key);
  void edtValue_GotFocus(fw::RectControl& sender);
  virtual void btnChange_Helptag(const fw::String& text);
  // Gives the field the focus and selects its text.
  virtual void SetFocusOnText();

 protected:
  // The commit.
  virtual void edtValue_TextChange();

 private:
  fw::String esBooleanAsText;
  bool ebDialogRunning = false;
};
