// dlgBuilder_ConditionEdit: a condition text in a one-line field with a
// syntax hint (collapsed). The text goes in and out through the shared
// Text. Execute shows the one shared dialog modally through ShowDialog and
// tells whether the user confirmed a text that differs, letter case aside,
// from the one handed in.
//
// For now the dialog is the plain form of it: the field, OK and Cancel; its
// field-insert button stays hidden.
#pragma once

#include <cstdint>

#include "controls/infDialog.h"
#include "fw/String.h"
#include "fw/Window.h"

class btnPushButton;
class edtField;
class labLabel;
namespace fw {
class PushButton;
}

class dlgBuilder_ConditionEdit : public fw::Window, public infDialog {
 public:
  dlgBuilder_ConditionEdit();
  ~dlgBuilder_ConditionEdit() override;

  static inline fw::String Text;
  static inline fw::String Domain;

  static dlgBuilder_ConditionEdit& Instance();
  static bool Execute(const fw::String& title, fw::Window* parent);

  edtField& edtCondition() const;
  labLabel& labHint() const;
  btnPushButton& btnFieldInsert() const;
  btnPushButton& btnOK() const;
  btnPushButton& btnCancel() const;

  std::int32_t Load() override;
  void btnOK_Action(fw::PushButton& sender);
  void btnCancel_Action(fw::PushButton& sender);
  void btnFieldInsert_Action(fw::PushButton& sender);
};
