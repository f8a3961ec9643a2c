/*
 * Moves the input focus from one control of a window to the next in tab order, and can push the OK
 * button when the walk reaches a button. FocusNextControl asks the control for its own choice
 * first, then sorts the window's controls by TabOrderKey and offers them one after another to
 * TryFocusControl. That one turns down what should not take the focus, brings the right tab page
 * forward and leaves the focusing to FocusControl. Its false means go on with the next candidate;
 * true ends the walk.
 */
#include "common/FocusNavigation.h"

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

#include "common/ControlRoutines.h"
#include "controls/btnPushButton.h"
#include "controls/chkCheckBox.h"
#include "controls/edtDate.h"
#include "controls/edtField.h"
#include "controls/edtList.h"
#include "controls/edtMemoBox.h"
#include "controls/edtNumber.h"
#include "controls/infNextFocusControl.h"
#include "controls/lstPopup.h"
#include "controls/radRadioButton.h"
#include "fw/BevelButton.h"
#include "fw/CheckBox.h"
#include "fw/ComboBox.h"
#include "fw/Exceptions.h"
#include "fw/Keyboard.h"
#include "fw/Label.h"
#include "fw/PopupMenu.h"
#include "fw/PushButton.h"
#include "fw/RadioButton.h"
#include "fw/Separator.h"
#include "fw/TabPanel.h"
#include "fw/Window.h"

namespace {

// EnterStop of the library controls that carry it and are asked for it.
bool EnterStopOff(const fw::RectControl& c) {
  // Kinds missing from this list, edtNumber and edtDate among them, fall through to false and
  // count as stops.
  if (auto* x = dynamic_cast<const edtField*>(&c)) return !x->EnterStop();
  if (auto* x = dynamic_cast<const edtMemoBox*>(&c)) return !x->EnterStop();
  if (auto* x = dynamic_cast<const edtList*>(&c)) return !x->EnterStop();
  if (auto* x = dynamic_cast<const lstPopup*>(&c)) return !x->EnterStop();
  if (auto* x = dynamic_cast<const chkCheckBox*>(&c)) return !x->EnterStop();
  if (auto* x = dynamic_cast<const radRadioButton*>(&c)) return !x->EnterStop();
  if (auto* x = dynamic_cast<const btnPushButton*>(&c)) return !x->EnterStop();
  return false;
}

// Kinds the walk never stops at.
bool NeverFocused(const fw::RectControl& c) {
  if (c.IsA<fw::RadioButton>() || c.IsA<fw::CheckBox>() || c.IsA<lstPopup>() || c.IsA<fw::Label>() ||
      c.IsA<fw::BevelButton>() || c.IsA<fw::Separator>())
    return true;
  // A combo box is let through even where it counts as a popup menu.
  return c.IsA<fw::PopupMenu>() && !c.IsA<fw::ComboBox>();
}

}  // namespace

fw::String TabOrderKey(const fw::RectControl& control) {
  int parentPage = control.Parent() ? control.Parent()->TabPanelIndex() : 0;
  // Clamping keeps each part at its fixed width, so comparing the keys as text orders them as
  // numbers: parent page 1, own page 2 and tab index 7 give "01020007", and an index of -1 counts
  // as 0.
  int tab = std::clamp(control.TabIndex(), 0, 9999);
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d%02d%04d", std::clamp(parentPage, 0, 99),
                std::clamp(control.TabPanelIndex(), 0, 99), tab);
  return fw::String(buf);
}

void FocusControl(fw::RectControl* control, bool selectText) {
  if (!control) throw fw::NilObjectException("control");
  if (auto* f = dynamic_cast<edtField*>(control)) {
    f->Text_Focus("");
    if (selectText) f->SelectAll();
  } else if (auto* l = dynamic_cast<edtList*>(control)) {
    l->Text_Focus("", false);
    if (selectText) l->SelectAll();
  } else if (auto* n = dynamic_cast<edtNumber*>(control)) {
    n->Text_Focus("");
    if (selectText) n->SelectAll();
  } else if (auto* m = dynamic_cast<edtMemoBox*>(control)) {
    m->Text_Focus("");
  } else if (auto* d = dynamic_cast<edtDate*>(control)) {
    d->Text_Focus("");
    if (selectText) d->SelectAll();
  }
  control->SetFocus();
}

bool TryFocusControl(fw::RectControl* current, fw::RectControl* candidate, bool pressDefault,
                     bool selectText, bool checkEnterStop) {
  if (!current || !candidate) return false;
  if (!candidate->Enabled() || !candidate->Visible()) return false;
  if (checkEnterStop && EnterStopOff(*candidate)) return false;
  if (NeverFocused(*candidate)) return false;
  if (auto* button = dynamic_cast<fw::PushButton*>(candidate)) {
    if (!pressDefault) return false;
    fw::String name = button->Name();
    fw::PushButton* ok = nullptr;
    // Reaching Cancel pushes OK instead; buttons with other names leave ok nil and are passed
    // over.
    if (name == "btncancel") {
      ok = dynamic_cast<fw::PushButton*>(FindControlByName(candidate->Window(), "btnok"));
      // A hidden or disabled OK button is never pushed.
      if (ok && (!ok->Visible() || !ok->IsEnabledInTree())) ok = nullptr;
    } else if (name == "btnok") {
      ok = button->IsEnabledInTree() ? button : nullptr;
    }
    if (!ok) return false;
    ok->SetFocus();
    ok->Push();
    return true;
  }
  // The page is turned before the focusing below. Control pages count from 1 and panel values from
  // 0, so a candidate on page 3 sets value 2.
  if (candidate->TabPanelIndex() != current->TabPanelIndex()) {
    if (auto* panel = dynamic_cast<fw::TabPanel*>(candidate->Parent()))
      panel->SetValue(candidate->TabPanelIndex() - 1);
  }
  FocusControl(candidate, selectText);
  return true;
}

void FocusNextControl(fw::RectControl* control, bool pressDefault, bool selectText, bool checkEnterStop) {
  try {
    if (auto* asks = dynamic_cast<infNextFocusControl*>(control)) {
      if (fw::RectControl* next = asks->GetNextFocusControl())
        if (TryFocusControl(control, next, pressDefault, selectText, checkEnterStop)) return;
    }
    if (!control || !control->Window()) return;
    fw::Window* window = control->Window();
    // Each key carries its control's window index, because sorting loses the original position.
    std::vector<std::pair<fw::String, int>> order;
    for (int i = 0; i < window->ControlCount(); ++i)
      order.emplace_back(TabOrderKey(window->Control(i)), i);
    if (order.empty()) return;
    // Stable, so controls with equal keys keep their order in the window.
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& a, const auto& b) { return fw::StrComp(a.first, b.first, 0) < 0; });
    if (fw::Keyboard::AsyncShiftKey()) std::reverse(order.begin(), order.end());

    int own = -1;
    for (int p = 0; p < static_cast<int>(order.size()); ++p)
      if (&window->Control(order[p].second) == control) own = p;
    if (own < 0) return;
    auto tryAt = [&](int p) {
      return TryFocusControl(control, &window->Control(order[p].second), pressDefault, selectText,
                             checkEnterStop);
    };
    // The walk wraps round: with five entries and own = 2 it tries 3 and 4, then 0, 1 and 2, the
    // starting control last. With own = 0 this first loop has already tried all the others.
    for (int p = own + 1; p < static_cast<int>(order.size()); ++p)
      if (tryAt(p)) return;
    if (own == 0) return;
    for (int p = 0; p <= own; ++p)
      if (tryAt(p)) return;
  } catch (const fw::RuntimeException&) {
    // The focus stays where it was or where the walk had put it.
  }
}

// Counts the window's controls that share the name, less one: three of them give 2. The result is
// -1 for nil and 0 for a control without a window.
std::int32_t ControlSetLastIndex(fw::RectControl* control) {
  if (!control) return -1;
  fw::Window* window = control->Window();
  if (!window) return 0;
  int n = -1;
  for (int i = 0; i < window->ControlCount(); ++i)
    if (window->Control(i).Name() == control->Name()) ++n;
  return n;
}
