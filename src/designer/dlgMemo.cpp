/*
 * Shows a multi-line text in a modal window, for reading or for editing. Callers set the static
 * Text, Writable and WindowWidth and then call Execute; Load moves Text into the memo box and OK
 * moves it back. ShowLayoutText is a ready-made read-only run. The statics and the single dialog
 * are shared by all callers, so Execute puts the width, the mode and DialogResult back after each
 * run.
 */
#include "designer/dlgMemo.h"

#include "controls/CNamedValues.h"
#include "controls/DialogRoutines.h"
#include "controls/btnPushButton.h"
#include "controls/edtMemoBox.h"
#include "fw/FormBuilder.h"
#include "fw/Ref.h"
#include "fw/Text.h"

namespace {

const fw::ControlSpec kControls[] = {
    {"btnOK", -1, "btnPushButton", nullptr, 0, 440, 345, 80, 24, "", 0, "btnOK", {{"Default", true}}},
    {"btnCancel", -1, "btnPushButton", nullptr, 0, 354, 345, 80, 24, "", 1, "btnCancel", {}},
    {"edtText", -1, "edtMemoBox", nullptr, 0, 20, 20, 500, 306, "LTRB", 2, nullptr,
     {{"ScrollbarVertical", true},
      {"ScrollbarHorizontal", true},
      {"AcceptTabs", false},
      {"SpellCheck", true}}},
};

const fw::HandlerSpec kHandlers[] = {
    FW_ON(btnOK, Action, &dlgMemo::btnOK_Action),
    FW_ON(btnCancel, Action, &dlgMemo::btnCancel_Action),
};

}  // namespace

dlgMemo::dlgMemo() {
  SetWidth(540);
  SetHeight(385);
  SetFrame(1);
  SetResizeable(false);
  SetMinimizeButton(false);
  SetMaximizeButton(false);
  SetVisible(false);
  fw::BuildForm(*this, kControls, kHandlers, false);
}

dlgMemo::~dlgMemo() = default;

btnPushButton& dlgMemo::btnOK() const { return Get<btnPushButton>("btnOK"); }
btnPushButton& dlgMemo::btnCancel() const { return Get<btnPushButton>("btnCancel"); }
edtMemoBox& dlgMemo::edtText() const { return Get<edtMemoBox>("edtText"); }

dlgMemo& dlgMemo::Instance() { return fw::Shared<dlgMemo>(); }

bool dlgMemo::Execute(const fw::String& title) {
  dlgMemo& dlg = Instance();
  // Keeps the dialog alive until Restore has set its width, even if closing gives up other
  // references.
  fw::Ref<fw::Object> keep = dlg.SharedFromThis();
  const int width = dlg.Width();
  const std::int32_t result = DialogResult;
  if (WindowWidth > 0) dlg.SetWidth(WindowWidth);
  const fw::String before = Text;
  dlg.SetTitle(title);
  // Does its work in the destructor, so the state is put back on a normal return as well as when
  // ShowDialog throws.
  struct Restore {
    dlgMemo& dlg;
    int width;
    std::int32_t result;
    ~Restore() {
      Writable = false;
      dlg.SetWidth(width);
      DialogResult = result;
    }
  };
  bool changed = false;
  {
    Restore restore{dlg, width, result};
    ShowDialog(&dlg, 0, nullptr);
    // Has to stand inside the block: once Restore is destroyed, Writable is false and DialogResult
    // is the caller's again, and the answer would be wrong.
    changed = DialogResult > 0 && Writable && !(Text == before);
  }
  return changed;
}

void dlgMemo::ShowLayoutText(const fw::String& layoutText) {
  if (layoutText.IsEmpty()) return;
  Writable = false;
  Text = layoutText;
  // The menu caption serves as title without its shortcut mark: "F&ormular als Text" becomes
  // "Formular als Text". The result is not needed, since a read-only run never reports a change.
  Execute(fw::ReplaceAll("F&ormular als Text", "&", ""));
}

std::int32_t dlgMemo::Load() {
  edtText().SetText(Text);
  edtText().SetReadOnly(!Writable);
  // Reading needs no choice between OK and Cancel, so the buttons are laid out for closing only.
  if (!Writable) LayoutCloseButtons(*this);
  return 0;
}

void dlgMemo::btnOK_Action(fw::PushButton&) {
  DialogResult = 1;
  Text = edtText().Text();
  // Created on demand, so the text is stored even if no caller prepared the named values.
  if (!DialogValues) DialogValues = fw::New<CNamedValues>();
  DialogValues->Change("text", Text, true);
  Close();
}

void dlgMemo::btnCancel_Action(fw::PushButton&) { Close(); }
