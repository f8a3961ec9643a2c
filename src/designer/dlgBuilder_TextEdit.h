// dlgBuilder_TextEdit: an element's text in a window of its own. The text
// goes in and out through the shared Text; Writable (False after every run)
// makes it editable, else the text is shown read-only with one closing
// button. Execute shows the one shared dialog modally through ShowDialog
// (WindowWidth above 0 widens it for the run) and tells whether the user
// confirmed an editable text that now differs (exactly, letter case counts)
// from the one handed in; the caller's DialogResult is the same afterwards.
// Nothing is done to the dialog after it has closed. The field-insert
// button is never shown.
#pragma once

#include <cstdint>

#include "controls/infDialog.h"
#include "fw/String.h"
#include "fw/Window.h"

class btnPushButton;
class edtMemoBox;
namespace fw {
class PushButton;
}

class dlgBuilder_TextEdit : public fw::Window, public infDialog {
 public:
  dlgBuilder_TextEdit();
  ~dlgBuilder_TextEdit() override;

  static inline fw::String Text;
  static inline bool Writable = false;
  // Above 0: the dialog's width while Execute runs.
  static inline std::int32_t WindowWidth = 0;

  // The dialog's one shared instance.
  static dlgBuilder_TextEdit& Instance();
  static bool Execute(const fw::String& title, fw::Window* parent);

  // The data domain for the field-insert button: enabled for any value but
  // "" and "none".
  const fw::String& Domain() const { return esDomain; }
  void SetDomain(const fw::String& domain);

  btnPushButton& btnOK() const;
  btnPushButton& btnCancel() const;
  edtMemoBox& edtText() const;
  btnPushButton& btnAction() const;

  // Always 0: the dialog shows.
  std::int32_t Load() override;
  void Event_Activate() override;
  void Event_Open() override;
  void btnOK_Action(fw::PushButton& sender);
  void btnCancel_Action(fw::PushButton& sender);
  void btnAction_Action(fw::PushButton& sender);

 private:
  fw::String esDomain;
  bool ebFirstActivate = true;
};
