// The designer's edit fields: edtField_RD (one line), edtArea_RD (several
// lines) and edtNumber_RD (a number). Beside their library bases they
// - show their whole text as the tooltip while the pointer is over a field
//   whose text is wider than the field (ShowHelptag, on from construction);
//   leaving puts back the help tag the field had when the pointer came in;
// - answer the designer's Edit menu items "mniEdit_Copy", "mniEdit_Cut" and
//   "mniEdit_Paste" through the clipboard while they have the focus (each
//   field registers its three handlers for itself when it is made, so they
//   come before the window's handlers for the same items): a text field
//   acts on its selection, a number field on its whole text;
// - edtNumber_RD is never left empty: it switches EmptyAllowed off when it
//   opens, before raising its own OnOpen, where an owner may switch it on
//   again.
#pragma once

#include "controls/edtField.h"
#include "controls/edtMemoBox.h"
#include "controls/edtNumber.h"
#include "fw/Event.h"
#include "fw/String.h"

namespace fw {
class TextEdit;
}

// The part the three fields share, working on the field it is given.
class RD_FieldSupport {
 public:
  // Whether the field shows its whole text as tooltip while hovered.
  bool ShowHelptag = true;

 protected:
  // The help tag the field had when the pointer last came in.
  fw::String OldHelpTag;

  void HoverEnter(fw::TextEdit& field);
  void HoverExit(fw::TextEdit& field);
  // True when the field's text (its widest line) is wider than the field.
  static bool TextTooLong(fw::TextEdit& field);
  // Registers the three Edit menu handlers on the field.
  static void AddEditHandlers(fw::TextEdit& field, bool wholeText);
  // The clipboard commands; `wholeText` acts on the whole text.
  static void ClipCopy(fw::TextEdit& field, bool wholeText);
  static void ClipCut(fw::TextEdit& field, bool wholeText);
  static void ClipPaste(fw::TextEdit& field, bool wholeText);
};

class edtField_RD : public edtField, public RD_FieldSupport {
 public:
  edtField_RD();
  ~edtField_RD() override;

  void Event_MouseEnter() override;
  void Event_MouseExit() override;
  virtual bool _mniEdit_Copy_Action();
  virtual bool _mniEdit_Cut_Action();
  virtual bool _mniEdit_Paste_Action();
  const fw::String& OldHelpTagValue() const { return OldHelpTag; }

  bool SetProperty(const fw::String& name, const fw::Variant& value) override;

 protected:
  virtual bool TextToLong();
};

class edtArea_RD : public edtMemoBox, public RD_FieldSupport {
 public:
  edtArea_RD();
  ~edtArea_RD() override;

  void Event_MouseEnter() override;
  void Event_MouseExit() override;
  virtual bool _mniEdit_Copy_Action();
  virtual bool _mniEdit_Cut_Action();
  virtual bool _mniEdit_Paste_Action();

  bool SetProperty(const fw::String& name, const fw::Variant& value) override;

 protected:
  virtual bool TextToLong();
};

class edtNumber_RD : public edtNumber, public RD_FieldSupport {
 public:
  edtNumber_RD();
  ~edtNumber_RD() override;

  // Raised at the end of the field's opening, after EmptyAllowed went off
  // and before the text is formatted.
  fw::Event<void(edtNumber_RD&)> OnOpen;

  void Event_MouseEnter() override;
  void Event_MouseExit() override;
  virtual bool _mniEdit_Copy_Action();
  virtual bool _mniEdit_Cut_Action();
  virtual bool _mniEdit_Paste_Action();

  bool SetProperty(const fw::String& name, const fw::Variant& value) override;

 protected:
  // Handler of the base's OnOpen.
  virtual void Event_OnOpen();
  virtual bool TextToLong();
};
