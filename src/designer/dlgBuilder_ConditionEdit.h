// dlgBuilder_ConditionEdit: the modal window in which the user writes a
// condition (whether an element shows, a check box's value): a one-line
// field and a help button that unfolds a hint on the condition syntax. The
// condition goes in and out through the shared Text. Execute runs the one
// shared dialog through ShowDialog and tells whether the user confirmed a
// condition that differs, letter case aside, from the one handed in; the
// caller's DialogResult is the same afterwards. The condition is stored as
// typed; nothing is checked. The field-insert button is never shown.
#pragma once

#include <cstdint>

#include "controls/infDialog.h"
#include "fw/String.h"
#include "fw/Window.h"

class CQGGrid_PictButton;
class btnPushButton;
class edtField;
class labDescription;
namespace fw {
class PushButton;
class RectControl;
}  // namespace fw

class dlgBuilder_ConditionEdit : public fw::Window, public infDialog {
 public:
  dlgBuilder_ConditionEdit();
  ~dlgBuilder_ConditionEdit() override;

  // The condition edited.
  static inline fw::String Text;
  // The data domain of the field-insert button.
  static inline fw::String Domain;

  static dlgBuilder_ConditionEdit& Instance();
  static bool Execute(const fw::String& title, fw::Window* parent);

  btnPushButton& btnCancel() const;
  btnPushButton& btnOK() const;
  btnPushButton& btnAction() const;
  edtField& edtField1() const;
  CQGGrid_PictButton& CQGGrid_PictButton1() const;
  labDescription& labHint() const;

  void btnCancel_Action(fw::PushButton& sender);
  void btnOK_Action(fw::PushButton& sender);
  void btnAction_Action(fw::PushButton& sender);
  fw::RectControl* edtField1_OnGetNextFocusControl(edtField& sender);
  void CQGGrid_PictButton1_Open(CQGGrid_PictButton& sender);
  void CQGGrid_PictButton1_Action(CQGGrid_PictButton& sender);

  // Always 0: the dialog shows.
  std::int32_t Load() override;

  // Whether the hint is unfolded (the window 248 high, else 92).
  bool HintShown() const { return ebHintShow; }

 private:
  void initWindow();
  void ShowHint();

  fw::String esDomain;
  bool ebHintShow = false;
};
