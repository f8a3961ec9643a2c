#include "designer/cntBool_Value.h"

#include "controls/CQGGrid_PictButton.h"
#include "designer/dlgBuilder_ConditionEdit.h"
#include "designer/edtField_RD.h"
#include "fw/FormBuilder.h"
#include "fw/Picture.h"
#include "fw/Text.h"

namespace {

const fw::ControlSpec kControls[] = {
    {"edtValue", -1, "edtField_RD", nullptr, 0, 0, 0, 80, 20, "LTRB", 1, nullptr,
     {{"TextFont", "System"}, {"EnterStop", true}, {"AutomaticallyCheckSpelling", false}}},
    {"btnChange", -1, "CQGGrid_PictButton", nullptr, 0, 80, 0, 20, 20, "TRB", 0, nullptr,
     {{"AcceptFocus", false}, {"Transparent", true}}},
};

const fw::HandlerSpec kHandlers[] = {
    FW_ON(btnChange, Open, &cntBool_Value::btnChange_Open),
    FW_ON(btnChange, Action, &cntBool_Value::btnChange_Action),
    FW_ON(edtValue, OnKeyEndOfLine, &cntBool_Value::edtValue_OnKeyEndOfLine),
    FW_ON(edtValue, OnLostFocus, &cntBool_Value::edtValue_OnLostFocus),
    FW_ON(edtValue, OnKeyDown, &cntBool_Value::edtValue_OnKeyDown),
    FW_ON(edtValue, GotFocus, &cntBool_Value::edtValue_GotFocus),
};

}  // namespace

cntBool_Value::cntBool_Value() {
  SetDesignSize(100, 20);
  SetTransparent(true);
  fw::BuildForm(*this, kControls, kHandlers);
}

cntBool_Value::~cntBool_Value() = default;

CQGGrid_PictButton& cntBool_Value::btnChange() const { return Get<CQGGrid_PictButton>("btnChange"); }
edtField_RD& cntBool_Value::edtValue() const { return Get<edtField_RD>("edtValue"); }

void cntBool_Value::SetBooleanAsText(const fw::String& text) {
  esBooleanAsText = text;
  edtValue().SetText(text);
}

void cntBool_Value::edtValue_TextChange() {
  const fw::String now = edtValue().Text();
  if (esBooleanAsText == now) return;
  esBooleanAsText = now;
  onChanged(*this);
}

// Tab reported to the panel, which moved the focus on (the last condition
// of a panel hands it to the design surface): the field's own Tab walk
// would take it away again, so the key ends here.
bool cntBool_Value::edtValue_OnKeyDown(edtField&, const fw::String& key) {
  onKeyDown(*this, key);
  return key.Exact(fw::Chr(9)) && !edtValue().HasFocus();
}

bool cntBool_Value::edtValue_OnKeyEndOfLine(edtField&, const fw::String&) {
  edtValue_TextChange();
  return false;
}

// While the condition dialog runs, the field loses the focus to it and gets
// it back afterwards: that is no commit point.
void cntBool_Value::edtValue_OnLostFocus(edtField&) {
  if (!ebDialogRunning) edtValue_TextChange();
}

void cntBool_Value::edtValue_GotFocus(fw::RectControl&) { onGotFocus(*this); }

void cntBool_Value::btnChange_Open(CQGGrid_PictButton& sender) {
  sender.normalPict = fw::Picture::FromResource("picBtnCondition.bmp");
  sender.normalPictMask = fw::Picture::FromResource("picBtnCondition_mask.bmp");
  sender.ButtonType = 0;
}

void cntBool_Value::btnChange_Action(CQGGrid_PictButton&) {
  // The dialog runs an event loop of its own: the editor stays until it ends.
  fw::Ref<fw::Object> keep = SharedFromThis();
  dlgBuilder_ConditionEdit::Domain = Field_Domain;
  dlgBuilder_ConditionEdit::Text = esBooleanAsText;
  bool changed = false;
  {
    const bool before = ebDialogRunning;
    ebDialogRunning = true;
    struct Reset {
      bool& flag;
      bool value;
      ~Reset() { flag = value; }
    } reset{ebDialogRunning, before};
    changed = dlgBuilder_ConditionEdit::Execute("Bedingung definieren...", Window());
  }
  if (!changed) return;
  SetBooleanAsText(dlgBuilder_ConditionEdit::Text);
  onChanged(*this);
}

void cntBool_Value::btnChange_Helptag(const fw::String& text) { btnChange().SetHelpTag(text); }

void cntBool_Value::SetFocusOnText() {
  edtValue().SetFocus();
  edtValue().SelectAll();
}
