/*
 * Shows one text in a modal window and reports whether the user confirmed a change to it. A caller
 * sets the static Text, Writable and WindowWidth and calls Execute, which runs the shared
 * instance. Load copies Text into the memo box, OK copies the box back into Text, and Cancel only
 * closes. Since these inputs are static, they must be set before the run they are meant for.
 */
#include "designer/dlgBuilder_TextEdit.h"

#include "controls/CNamedValues.h"
#include "controls/DialogRoutines.h"
#include "controls/FocusNavigation.h"
#include "controls/btnPushButton.h"
#include "controls/edtMemoBox.h"
#include "designer/ReportLoader.h"
#include "designer/dlgChoice_Felder.h"
#include "fw/FormBuilder.h"
#include "fw/Ref.h"

namespace {

const fw::ControlSpec kControls[] = {
    {"btnOK", -1, "btnPushButton", nullptr, 0, 440, 345, 80, 24, "", 0, "Untitled", {{"Default", true}}},
    {"btnCancel", -1, "btnPushButton", nullptr, 0, 348, 345, 80, 24, "", 1, "Untitled", {}},
    {"edtText", -1, "edtMemoBox", nullptr, 0, 20, 20, 500, 306, "LTRB", 2, nullptr,
     {{"ScrollbarVertical", true}}},
    {"btnAction", -1, "btnPushButton", nullptr, 0, 20, 345, 115, 24, "B", 3, "&Feld einfügen", {}},
};

using D = dlgBuilder_TextEdit;
const fw::HandlerSpec kHandlers[] = {
    FW_ON(btnOK, Action, &D::btnOK_Action),
    FW_ON(btnCancel, Action, &D::btnCancel_Action),
    FW_ON(btnAction, Action, &D::btnAction_Action),
};

}  // namespace

D::dlgBuilder_TextEdit() {
  SetTitle("Untitled");
  SetWidth(540);
  SetHeight(389);
  SetFrame(1);
  SetResizeable(false);
  SetMinimizeButton(false);
  SetMaximizeButton(false);
  SetVisible(false);
  fw::BuildForm(*this, kControls, kHandlers, false);
}

D::~dlgBuilder_TextEdit() = default;

btnPushButton& D::btnOK() const { return Get<btnPushButton>("btnOK"); }
btnPushButton& D::btnCancel() const { return Get<btnPushButton>("btnCancel"); }
edtMemoBox& D::edtText() const { return Get<edtMemoBox>("edtText"); }
btnPushButton& D::btnAction() const { return Get<btnPushButton>("btnAction"); }

D& D::Instance() { return fw::Shared<dlgBuilder_TextEdit>(); }

void D::SetDomain(const fw::String& domain) {
  btnAction().SetEnabled(!domain.IsEmpty() && !(domain == "none"));
  esDomain = domain;
}

bool D::Execute(const fw::String& title, fw::Window* parent) {
  D& dlg = Instance();
  // Holds a reference for the whole run, because restore still uses dlg after ShowDialog has
  // returned.
  fw::Ref<fw::Object> keep = dlg.SharedFromThis();
  const int width = dlg.Width();
  const std::int32_t callersResult = DialogResult;
  if (WindowWidth > 0) dlg.SetWidth(WindowWidth);
  const fw::String before = Text;
  // The result depends on the mode the run started with, whatever happens to the static flag while
  // the dialog is open.
  const bool writable = Writable;
  dlg.SetTitle(title);
  // After the run: the closed dialog is left alone (nothing made or shown
  // again for it); one still open gets its width back.
  auto restore = [&] {
    // Lets the next run of the same instance place the caret again on its first activation.
    dlg.ebFirstActivate = true;
    Writable = false;
    if (!dlg.IsClosed()) dlg.SetWidth(width);
    DialogResult = callersResult;
  };
  try {
    ShowDialog(&dlg, 0, parent);
  } catch (...) {
    // An exception passes through the same clean-up, so the next run does not inherit Writable or
    // the widened dialog.
    restore();
    throw;
  }
  // Must be worked out before restore, which overwrites DialogResult. Turning "abc" into "Abc"
  // counts as a change.
  const bool changed = DialogResult > 0 && writable && !StringsEqual(Text, before, 0);
  restore();
  return changed;
}

std::int32_t D::Load() {
  edtText().SetText(Text);
  edtText().SetReadOnly(!Writable);
  if (!Writable) LayoutCloseButtons(*this);
  return 0;
}

void D::Event_Open() {
  btnAction().SetVisible(false);
  fw::Window::Event_Open();
}

void D::Event_Activate() {
  // Coming back from another window activates the dialog again; only the first activation may move
  // the caret, or the user's selection would be lost.
  if (ebFirstActivate) {
    ebFirstActivate = false;
    // The caret at the end of the text, nothing selected.
    FocusControl(&edtText(), true);
  }
  fw::Window::Event_Activate();
}

void D::btnOK_Action(fw::PushButton&) {
  DialogResult = 1;
  Text = edtText().Text();
  // The named values are optional here: they are filled if a caller made them, but not created.
  if (DialogValues) DialogValues->Change("text", fw::Variant(Text), true);
  Close();
}

void D::btnCancel_Action(fw::PushButton&) { Close(); }

void D::btnAction_Action(fw::PushButton&) {
  const fw::String field = ChooseDomainField(esDomain, this);
  if (!field.IsEmpty()) {
    // A box holding just "Textblock" is emptied first, so the chosen field replaces that word.
    // Other text stays, and the field goes in at the selection.
    if (edtText().Text() == "Textblock") edtText().SetText("");
    edtText().SetSelText(field);
  }
  edtText().SetFocus();
}
