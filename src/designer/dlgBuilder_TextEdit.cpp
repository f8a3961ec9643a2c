#include "designer/dlgBuilder_TextEdit.h"

#include "controls/DialogRoutines.h"
#include "controls/btnPushButton.h"
#include "controls/edtMemoBox.h"
#include "designer/ReportLoader.h"
#include "designer/dlgChoice_Felder.h"
#include "fw/FormBuilder.h"
#include "fw/Ref.h"

namespace {

const fw::ControlSpec kControls[] = {
    {"edtText", -1, "edtMemoBox", nullptr, 0, 20, 20, 500, 306, "LTRB", 0, nullptr,
     {{"ScrollbarVertical", true}}},
    {"btnFieldInsert", -1, "btnPushButton", nullptr, 0, 20, 345, 120, 24, "LB", 3, "Feld einfügen...",
     {{"Visible", false}}},
    {"btnOK", -1, "btnPushButton", nullptr, 0, 440, 345, 80, 24, "RB", 1, "btnOK", {}},
    {"btnCancel", -1, "btnPushButton", nullptr, 0, 354, 345, 80, 24, "RB", 2, "btnCancel", {}},
};

const fw::HandlerSpec kHandlers[] = {
    FW_ON(btnOK, Action, &dlgBuilder_TextEdit::btnOK_Action),
    FW_ON(btnCancel, Action, &dlgBuilder_TextEdit::btnCancel_Action),
    FW_ON(btnFieldInsert, Action, &dlgBuilder_TextEdit::btnFieldInsert_Action),
};

}  // namespace

dlgBuilder_TextEdit::dlgBuilder_TextEdit() {
  SetWidth(540);
  SetHeight(385);
  SetFrame(1);
  SetResizeable(false);
  SetMinimizeButton(false);
  SetMaximizeButton(false);
  SetVisible(false);
  fw::BuildForm(*this, kControls, kHandlers, false);
}

dlgBuilder_TextEdit::~dlgBuilder_TextEdit() = default;

edtMemoBox& dlgBuilder_TextEdit::edtText() const { return Get<edtMemoBox>("edtText"); }
btnPushButton& dlgBuilder_TextEdit::btnFieldInsert() const { return Get<btnPushButton>("btnFieldInsert"); }
btnPushButton& dlgBuilder_TextEdit::btnOK() const { return Get<btnPushButton>("btnOK"); }
btnPushButton& dlgBuilder_TextEdit::btnCancel() const { return Get<btnPushButton>("btnCancel"); }

dlgBuilder_TextEdit& dlgBuilder_TextEdit::Instance() { return fw::Shared<dlgBuilder_TextEdit>(); }

void dlgBuilder_TextEdit::SetDomain(const fw::String& domain) {
  esDomain = domain;
  btnFieldInsert().SetEnabled(!domain.IsEmpty() && !(domain == "none"));
}

bool dlgBuilder_TextEdit::Execute(const fw::String& title, fw::Window* parent) {
  dlgBuilder_TextEdit& dlg = Instance();
  fw::Ref<fw::Object> keep = dlg.SharedFromThis();
  const fw::String before = Text;
  const bool writable = Writable;
  const int width = dlg.Width();
  dlg.SetTitle(title);
  if (WindowWidth > 0) dlg.SetWidth(WindowWidth);
  dlg.ebFirstActivation = true;
  try {
    ShowDialog(&dlg, 0, parent);
  } catch (...) {
    Writable = false;
    dlg.SetWidth(width);
    throw;
  }
  const bool changed = DialogResult > 0 && writable && !StringsEqual(Text, before, 0);
  Writable = false;
  dlg.SetWidth(width);
  return changed;
}

std::int32_t dlgBuilder_TextEdit::Load() {
  edtText().SetText(Text);
  edtText().SetReadOnly(!Writable);
  btnFieldInsert().SetVisible(false);
  return 0;
}

void dlgBuilder_TextEdit::Event_Activate() {
  if (ebFirstActivation) {
    ebFirstActivation = false;
    edtText().SetFocus();
    edtText().SelectAll();
  }
  fw::Window::Event_Activate();
}

void dlgBuilder_TextEdit::btnOK_Action(fw::PushButton&) {
  Text = edtText().Text();
  DialogResult = 1;
  Close();
}

void dlgBuilder_TextEdit::btnCancel_Action(fw::PushButton&) { Close(); }

void dlgBuilder_TextEdit::btnFieldInsert_Action(fw::PushButton&) {
  const fw::String field = ChooseDomainField(esDomain, this);
  if (!field.IsEmpty()) edtText().SetSelText(field);
  edtText().SetFocus();
}
