/*
 * Prepares and runs modal dialogs, and arranges their buttons by control name. ShowDialog resets
 * the shared result, publishes the parameter, lays out the buttons and calls the dialog's Load
 * before the modal loop starts. Results and parameters are globals, so a nested dialog overwrites
 * those of the outer one. The button layout passes a running x position from one placement to the
 * next, so the order of the calls is the order on screen.
 */
#include "controls/DialogRoutines.h"

#include <cmath>
#include <map>

#include "common/ControlRoutines.h"
#include "common/EnvironmentUtilities.h"
#include "controls/CNamedValues.h"
#include "controls/btnPushButton.h"
#include "runtime/infApp.h"
#include "controls/infDialog.h"
#include "fw/Application.h"
#include "fw/MessageDialog.h"
#include "fw/PushButton.h"
#include "fw/Text.h"
#include "fw/Window.h"

std::int32_t DialogResult = 0;
std::int32_t DialogParam = 0;
fw::Ref<CNamedValues> DialogValues;
std::vector<fw::Window*> OpenDialogs;

namespace {

// Null when the application object does not implement infApp; ShowDialog then skips the log and
// the default parent.
infApp* AppInterface() { return dynamic_cast<infApp*>(&fw::App()); }

// Restores the arrow cursor when preparation ends, also by an error.
struct CursorGuard {
  ~CursorGuard() { ShowArrowCursor(); }
};

struct StackEntry {
  explicit StackEntry(fw::Window* w) { OpenDialogs.push_back(w); }
  ~StackEntry() {
    if (!OpenDialogs.empty()) OpenDialogs.pop_back();
  }
};

}  // namespace

void ShowDialog(fw::Window* window, std::int32_t param, fw::Window* parent) {
  // Reset even for a null window, so that the caller never reads the result of an earlier dialog.
  DialogResult = 0;
  if (!window) return;
  // Stays 0 for a window that is not an infDialog, which is therefore shown without a Load.
  int code = 0;
  {
    ShowWaitCursor();
    CursorGuard cursor;
    infApp* app = AppInterface();
    if (app) app->App_Log("Dialog: " + window->Title(), 0);
    // Must be set before Load, which can read it.
    DialogParam = param;
    window->SetVisible(false);
    if (!parent && app) parent = app->App_MainWindow();
    if (window->Placement() == 0 && parent) {
      // A parent at 100 with width 800 and a dialog of width 401 give 100 + 199.5, rounded to 300.
      // Negative positions are moved to 0.
      int left = static_cast<int>(std::lround(parent->Left() + (parent->Width() - window->Width()) / 2.0));
      int top = static_cast<int>(std::lround(parent->Top() + (parent->Height() - window->Height()) / 2.0));
      window->SetLeft(left < 0 ? 0 : left);
      window->SetTop(top < 0 ? 0 : top);
    }
    if (window->Frame() == 0) window->SetFrame(1);
    window->SetMinimizeButton(false);
    // Runs before Load, so changes that Load makes to the buttons are kept.
    LayoutDialogButtons(*window);
    if (auto* dialog = dynamic_cast<infDialog*>(window)) code = dialog->Load();
  }
  if (code < 0) {
    window->Close();
    return;
  }
  {
    StackEntry entry(window);
    if (parent) window->ShowModalWithin(*parent);
    else window->ShowModal();
  }
  if (parent) parent->Refresh();
}

fw::Window* TopDialog() { return OpenDialogs.empty() ? nullptr : OpenDialogs.back(); }

// x is the edge reached so far. From the right, x 480 and a width of 100 put the button at 370,
// and the next one ends at 360. A null button leaves x alone, so it leaves no gap.
void PlaceDialogButton(fw::PushButton* button, bool rightToLeft, int& x, int bottom, const fw::String& caption) {
  if (!button) return;
  if (!dynamic_cast<btnPushButton*>(button) && button->Height() == 24) button->SetHeight(20);
  if (button->Width() == 80) button->SetWidth(100);
  x += rightToLeft ? -10 : 10;
  if (!caption.IsEmpty()) button->SetCaption(caption);
  button->SetTop(bottom - button->Height());
  if (rightToLeft) {
    x -= button->Width();
    button->SetLeft(x);
  } else {
    button->SetLeft(x);
    x += button->Width();
  }
}

void LayoutDialogButtons(fw::Window& window) {
  static const char* const kNames[] = {"btnnext", "btnprevious", "btnok", "btncancel",
                                       "btnapply", "btnaction", "btnuser", "btnpermissions"};
  std::map<std::string, fw::PushButton*> b;
  // The null entries serve as the list of accepted names for the count test below.
  for (const char* n : kNames) b[n] = nullptr;
  for (int i = 0; i < window.ControlCount(); ++i) {
    auto* button = dynamic_cast<fw::PushButton*>(&window.Control(i));
    if (!button) continue;
    std::string name = fw::Lowercase(button->Name()).Utf8();
    if (b.count(name)) b[name] = button;  // the highest index counts
  }
  int x = window.Width() - 20;
  const int bottom = window.Height() - 13;
  PlaceDialogButton(b["btnnext"], true, x, bottom, "&Fortfahren");
  PlaceDialogButton(b["btnprevious"], true, x, bottom, "&Zurück");
  PlaceDialogButton(b["btnok"], true, x, bottom, "&OK");
  // With btnprevious present, btncancel moves to the left group instead.
  if (!b["btnprevious"]) PlaceDialogButton(b["btncancel"], true, x, bottom, "Abbre&chen");
  PlaceDialogButton(b["btnapply"], true, x, bottom, "Ü&bernehmen");
  x = 5;
  PlaceDialogButton(b["btnaction"], false, x, bottom, "");
  PlaceDialogButton(b["btnuser"], false, x, bottom, "");
  if (b["btnprevious"]) PlaceDialogButton(b["btncancel"], false, x, bottom, "Abbre&chen");
  PlaceDialogButton(b["btnpermissions"], false, x, bottom, "Einsicht...");
  if (fw::PushButton* cancel = b["btncancel"]) {
    // Must follow the placements, which set the caption "Abbre&chen".
    if (!b["btnok"] && !b["btnnext"]) cancel->SetCaption("&Fertig");
    cancel->SetCancel(true);
  }
}

void LayoutCloseButtons(fw::Window& window) {
  if (FindControlByName(&window, "btnnext")) return;
  auto* cancel = dynamic_cast<fw::PushButton*>(FindControlByName(&window, "btncancel"));
  if (!cancel) return;
  cancel->SetCaption("S&chliessen");
  cancel->SetLeft(window.Width() - cancel->Width() - 30);
  for (const char* name : {"btnok", "btnapply"})
    if (auto* b = dynamic_cast<fw::PushButton*>(FindControlByName(&window, name))) b->SetVisible(false);
}

bool ConfirmYesNo(const fw::String& message) {
  fw::MessageDialog dlg;
  dlg.ActionButton()->SetCaption("Ja");
  dlg.ActionButton()->SetVisible(true);
  dlg.CancelButton()->SetCaption("Nein");
  dlg.CancelButton()->SetVisible(true);
  dlg.AlternateActionButton()->SetVisible(false);
  dlg.SetIcon(fw::MessageDialog::GraphicQuestion);
  dlg.SetMessage(message);
  // Any other way of ending the box counts as no.
  return dlg.ShowModal() == dlg.ActionButton();
}
