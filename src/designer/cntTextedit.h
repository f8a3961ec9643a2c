// cntTextedit: the text of a text element, edited in a multi-line field
// (edtField1) with a button (btnTextEdit) that opens the text in the larger
// text dialog; a field-insert button (btnFieldInsert) stays hidden.
//
// Text is the last committed text, not the field's live content: setting it
// (the owner loading an element) fills the field and raises nothing. A
// commit - the field losing the focus, Return or Enter in it (before the
// line break goes in), the dialog returning a changed text, a field
// placeholder inserted - raises TextChanged when the field's text differs
// exactly (letter case counts) from the committed one. Tab in the field
// types nothing and raises onKeyDown with the key, so the owner can move on.
//
// Form kind "cntTextedit" (registered by RegisterProgramKinds).
#pragma once

#include "fw/ContainerControl.h"
#include "fw/Event.h"
#include "fw/String.h"

class CQGGrid_PictButton;
class edtArea_RD;
class edtMemoBox;
namespace fw {
class TextEdit;
}

class cntTextedit : public fw::ContainerControl {
 public:
  cntTextedit();
  ~cntTextedit() override;

  const fw::String& Domain() const { return esDomain; }
  void SetDomain(const fw::String& domain);
  const fw::String& Text() const { return esText; }
  void SetText(const fw::String& text);

  // The owner's events (they take the place of the container's own GotFocus
  // and Open slots).
  fw::Event<void(cntTextedit&)> GotFocus;
  fw::Event<void(cntTextedit&, const fw::String& key)> onKeyDown;
  fw::Event<void(cntTextedit&)> Open;
  fw::Event<void(cntTextedit&)> TextChanged;

  CQGGrid_PictButton& btnTextEdit() const;
  CQGGrid_PictButton& btnFieldInsert() const;
  edtArea_RD& edtField1() const;

  void btnTextEdit_Open(CQGGrid_PictButton& sender);
  void btnTextEdit_Action(CQGGrid_PictButton& sender);
  void btnFieldInsert_Open(CQGGrid_PictButton& sender);
  void btnFieldInsert_Action(CQGGrid_PictButton& sender);
  void edtField1_GotFocus(fw::RectControl& sender);
  void edtField1_LostFocus(fw::RectControl& sender);
  bool edtField1_OnKeyDown(edtMemoBox& sender, const fw::String& key);
  void edtField1_TextChange(fw::TextEdit& sender);
  void Event_Activate(fw::ContainerControl& sender);
  void Event_Resized(fw::ContainerControl& sender);
  void Event_GotFocus() override;
  void Event_Open() override;

  virtual void btnFieldInsert_HelpTag(const fw::String& text);
  virtual void btnTextEdit_HelpTag(const fw::String& text);
  // Opens the text dialog as a click on btnTextEdit does.
  virtual void btnTextEdit_Push();

 private:
  // Takes the field's text as committed when it differs exactly.
  void Commit();

  fw::String esDomain;
  fw::String esText;
  bool ebDialogRunning = false;
};
