#include "designer/dlgBuilder_ConditionEdit.h"

#include "controls/DialogRoutines.h"
#include "controls/btnPushButton.h"
#include "controls/edtField.h"
#include "controls/labLabel.h"
#include "designer/dlgChoice_Felder.h"
#include "fw/FormBuilder.h"
#include "fw/Ref.h"

namespace {

const fw::ControlSpec kControls[] = {
    {"edtCondition", -1, "edtField", nullptr, 0, 20, 20, 460, 22, "LTR", 0, nullptr, {}},
    {"labHint", -1, "labLabel", nullptr, 0, 20, 50, 460, 60, "LTR", -1,
     "Ja oder Nein (1 oder 0), oder ein Vergleich mit Datenfeldern, z.B. [adresse.ort] = \"Bozen\"",
     {{"Visible", false}, {"Multiline", true}}},
    {"btnFieldInsert", -1, "btnPushButton", nullptr, 0, 20, 83, 120, 24, "LB", 3, "Feld einfügen...",
     {{"Visible", false}}},
    {"btnOK", -1, "btnPushButton", nullptr, 0, 400, 83, 80, 24, "RB", 1, "btnOK", {{"Default", true}}},
    {"btnCancel", -1, "btnPushButton", nullptr, 0, 314, 83, 80, 24, "RB", 2, "btnCancel", {}},
};

const fw::HandlerSpec kHandlers[] = {
    FW_ON(btnOK, Action, &dlgBuilder_ConditionEdit::btnOK_Action),
    FW_ON(btnCancel, Action, &dlgBuilder_ConditionEdit::btnCancel_Action),
    FW_ON(btnFieldInsert, Action, &dlgBuilder_ConditionEdit::btnFieldInsert_Action),
};

}  // namespace

dlgBuilder_ConditionEdit::dlgBuilder_ConditionEdit() {
  SetWidth(500);
  SetHeight(120);
  SetFrame(1);
  SetResizeable(false);
  SetMinimizeButton(false);
  SetMaximizeButton(false);
  SetVisible(false);
  fw::BuildForm(*this, kControls, kHandlers, false);
}

dlgBuilder_ConditionEdit::~dlgBuilder_ConditionEdit() = default;

edtField& dlgBuilder_ConditionEdit::edtCondition() const { return Get<edtField>("edtCondition"); }
labLabel& dlgBuilder_ConditionEdit::labHint() const { return Get<labLabel>("labHint"); }
btnPushButton& dlgBuilder_ConditionEdit::btnFieldInsert() const { return Get<btnPushButton>("btnFieldInsert"); }
btnPushButton& dlgBuilder_ConditionEdit::btnOK() const { return Get<btnPushButton>("btnOK"); }
btnPushButton& dlgBuilder_ConditionEdit::btnCancel() const { return Get<btnPushButton>("btnCancel"); }

dlgBuilder_ConditionEdit& dlgBuilder_ConditionEdit::Instance() { return fw::Shared<dlgBuilder_ConditionEdit>(); }

bool dlgBuilder_ConditionEdit::Execute(const fw::String& title, fw::Window* parent) {
  dlgBuilder_ConditionEdit& dlg = Instance();
  fw::Ref<fw::Object> keep = dlg.SharedFromThis();
  const fw::String before = Text;
  dlg.SetTitle(title);
  dlg.btnFieldInsert().SetEnabled(!Domain.IsEmpty() && !(Domain == "none"));
  ShowDialog(&dlg, 0, parent);
  // Letter case alone is no change (String's comparison ignores it).
  return DialogResult > 0 && !(Text == before);
}

std::int32_t dlgBuilder_ConditionEdit::Load() {
  edtCondition().SetText(Text);
  labHint().SetVisible(false);
  btnFieldInsert().SetVisible(false);
  edtCondition().SetFocus();
  return 0;
}

void dlgBuilder_ConditionEdit::btnOK_Action(fw::PushButton&) {
  Text = edtCondition().Text();
  DialogResult = 1;
  Close();
}

void dlgBuilder_ConditionEdit::btnCancel_Action(fw::PushButton&) { Close(); }

void dlgBuilder_ConditionEdit::btnFieldInsert_Action(fw::PushButton&) {
  const fw::String field = ChooseDomainField(Domain, this);
  if (!field.IsEmpty()) edtCondition().SetSelText(field);
  edtCondition().SetFocus();
}
