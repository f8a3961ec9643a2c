/*
 * Builds a modal dialog from texts and an icon code, shows it, and turns the pressed button into a
 * number or a bool. SetUpMessageBox decides captions, visibility and the Return and Escape roles;
 * ShowSetUpBox then displays the result under the arrow pointer. MessageBox joins the two and
 * needs the set-up's return value to number the pressed button. The fixed-caption wrappers go
 * through MessageBox, except AskYesNoDefaultNo, which changes the default button between set-up
 * and display.
 */
#include "runtime/MessageBox.h"

#include "fw/Application.h"
#include "fw/MessageDialog.h"
#include "fw/Text.h"
#include "fw/Window.h"
#include "runtime/infApp.h"

namespace {

// Shows the arrow while the box is open and gives the caller's cursor back
// however the box ends.
class ArrowWhileOpen {
 public:
  // The initialiser reads the caller's cursor before the body replaces it; the other way round,
  // the arrow itself would be saved.
  ArrowWhileOpen() : saved_(fw::App().Cursor()) { fw::App().SetMouseCursor(fw::MouseCursor::StandardPointer); }
  ~ArrowWhileOpen() { fw::App().SetMouseCursor(saved_); }
  ArrowWhileOpen(const ArrowWhileOpen&) = delete;
  ArrowWhileOpen& operator=(const ArrowWhileOpen&) = delete;

 private:
  fw::MouseCursor saved_;
};

}  // namespace

fw::String PlatformCaption(const fw::String& text) {
  // The position counts from 1 and is 0 without a bar: "Ja|Yes" gives 3, so two characters stay.
  // Messages and explanations pass through here too, so a bar in them cuts off the rest.
  int p = fw::InStr(text, "|");
  return p > 0 ? fw::Left(text, p - 1) : text;
}

// Later steps read and override what earlier ones set on the buttons, so their order matters.
bool SetUpMessageBox(fw::MessageDialog& dialog, const fw::String& title, int iconCode,
                     const fw::String& message, const fw::String& explanation,
                     const fw::String& firstCaption, const fw::String& secondCaption,
                     bool showCancel) {
  dialog.SetIcon(fw::MessageDialog::IconForCode(iconCode));
  auto first = dialog.ActionButton();
  auto second = dialog.AlternateActionButton();
  auto cancel = dialog.CancelButton();

  // A lone second caption takes the first place; the result still says 2.
  fw::String firstText = firstCaption;
  fw::String secondText = secondCaption;
  bool moved = false;
  if (firstText.IsEmpty() && !secondText.IsEmpty()) {
    firstText = secondText;
    secondText = fw::String();
    moved = true;
  }

  first->SetVisible(!firstText.IsEmpty());
  first->SetCaption(PlatformCaption(firstText));
  if (first->Caption() == "OK") first->SetCaption("&OK");
  first->SetDefault(first->Visible());
  first->SetCancel(false);

  second->SetVisible(!secondText.IsEmpty());
  second->SetDefault(false);
  second->SetCancel(false);
  // The marker is cut off before the caption is set, and the default moves here from the first
  // button.
  if (!secondText.IsEmpty() && secondText.Utf8()[0] == ':') {
    secondText = fw::String(secondText.Utf8().substr(1));
    second->SetDefault(true);
    first->SetDefault(false);
  }
  second->SetCaption(PlatformCaption(secondText));

  cancel->SetVisible(showCancel);
  cancel->SetDefault(false);
  cancel->SetCancel(false);
  if (showCancel) {
    if (first->Caption() == "Ja") first->SetCaption("&Ja");
    // Reads the captions as already set above, so the second button's must be in place by now.
    // "Ja" alone gives "&Nein"; "Ja" with "Nein" gives "Abbre&chen".
    if (first->Caption() == "&Ja" && second->Caption().IsEmpty()) {
      cancel->SetCaption("&Nein");
    } else {
      cancel->SetCaption("Abbre&chen");
    }
    cancel->SetCancel(true);
    // Compares the texts before the cut at the bar but after the ":" is gone. With ":Ignorieren"
    // the second button was the default until here; cancel now takes that over.
    if (firstText == "Wiederholen" && secondText == "Ignorieren") {
      cancel->SetDefault(true);
      first->SetDefault(false);
      second->SetDefault(false);
    }
  }

  // No caption at all: one button, captioned as the cancel button is now.
  if (firstText.IsEmpty() && secondText.IsEmpty()) {
    // With showCancel this is "Abbre&chen", since an empty first caption never matches "&Ja".
    first->SetCaption(cancel->Caption());
    first->SetVisible(true);
    first->SetDefault(true);
    first->SetCancel(true);
    cancel->SetVisible(false);
    cancel->SetCancel(false);
    cancel->SetDefault(false);
  }

  // A notice of one button: Return and Escape both press it.
  if (first->Visible() && !second->Visible() && !cancel->Visible()) {
    first->SetDefault(true);
    first->SetCancel(true);
  }

  dialog.SetMessage(PlatformCaption(message));
  dialog.SetExplanation(PlatformCaption(explanation));
  fw::String shownTitle = PlatformCaption(title);
  if (shownTitle.IsEmpty()) {
    if (auto* app = dynamic_cast<infApp*>(&fw::App())) shownTitle = app->App_Name();
  }
  dialog.SetTitle(shownTitle);
  return moved;
}

namespace {

// Shows the set-up box, within a shown parent, and gives the pressed button.
fw::Ref<fw::MessageDialogButton> ShowSetUpBox(fw::MessageDialog& dialog, fw::Window* parent) {
  // Must be a named local: it lives until the modal call has returned, while a temporary would
  // restore the cursor before the box opened.
  ArrowWhileOpen arrow;
  if (parent != nullptr && parent->Visible()) return dialog.ShowModalWithin(*parent);
  return dialog.ShowModal();
}

}  // namespace

int MessageBox(const fw::String& title, int iconCode, const fw::String& message,
               const fw::String& explanation, const fw::String& firstCaption,
               const fw::String& secondCaption, bool showCancel, fw::Window* parent) {
  fw::MessageDialog dialog;
  bool moved = SetUpMessageBox(dialog, title, iconCode, message, explanation, firstCaption,
                               secondCaption, showCancel);
  bool noCaptions = firstCaption.IsEmpty() && secondCaption.IsEmpty();

  const fw::Ref<fw::MessageDialogButton> pressed = ShowSetUpBox(dialog, parent);

  // The only button here is the action button, which would otherwise count as 1.
  if (noCaptions) return 0;
  if (pressed == dialog.ActionButton()) return moved ? 2 : 1;
  if (pressed == dialog.AlternateActionButton()) return 2;
  return 0;
}

void ShowErrorBox(const fw::String& message, const fw::String& explanation, fw::Window* parent) {
  MessageBox("Fehler", 16, message, explanation, "OK", "", false, parent);
}

void ShowWarningBox(const fw::String& title, const fw::String& message, const fw::String& explanation,
                    fw::Window* parent) {
  MessageBox(title, 48, message, explanation, "OK", "", false, parent);
}

void ShowInfoBox(const fw::String& title, const fw::String& message, const fw::String& explanation,
                 fw::Window* parent) {
  MessageBox(title, 64, message, explanation, "OK", "", false, parent);
}

bool AskYesNo(const fw::String& title, const fw::String& message, const fw::String& explanation,
              fw::Window* parent) {
  return MessageBox(title, 32, message, explanation, "Ja", "", true, parent) == 1;
}

bool AskOkCancel(const fw::String& title, const fw::String& message, const fw::String& explanation,
                 fw::Window* parent) {
  return MessageBox(title, 64, message, explanation, "OK", "", true, parent) == 1;
}

bool AskYesNoDefaultNo(const fw::String& title, const fw::String& message,
                       const fw::String& explanation, fw::Window* parent) {
  // MessageBox offers no way to make cancel the default for this pair, so the dialog is set up and
  // adjusted here. Escape stays on the cancel button.
  fw::MessageDialog dialog;
  SetUpMessageBox(dialog, title, 32, message, explanation, "Ja", "", true);
  dialog.ActionButton()->SetDefault(false);
  dialog.CancelButton()->SetDefault(true);
  return ShowSetUpBox(dialog, parent) == dialog.ActionButton();
}

int AskYesNoCancel(const fw::String& title, const fw::String& message, const fw::String& explanation,
                   fw::Window* parent) {
  return MessageBox(title, 32, message, explanation, "Ja", "Nein", true, parent);
}
