#include "controls/FocusNavigation.h"

#include <algorithm>
#include <cstdio>
#include <unordered_map>
#include <utility>
#include <vector>

#include "common/ControlRoutines.h"
#include "controls/FocusStop.h"
#include "controls/infNextFocusControl.h"
#include "controls/lstPopup.h"
#include "fw/BevelButton.h"
#include "fw/CheckBox.h"
#include "fw/ComboBox.h"
#include "fw/ContainerControl.h"
#include "fw/Exceptions.h"
#include "fw/Keyboard.h"
#include "fw/Label.h"
#include "fw/PopupMenu.h"
#include "fw/PushButton.h"
#include "fw/RadioButton.h"
#include "fw/Separator.h"
#include "fw/TabPanel.h"
#include "fw/TextArea.h"
#include "fw/TextEdit.h"
#include "fw/Text.h"
#include "fw/Window.h"

namespace {

// EnterStop of the library controls that carry it.
bool EnterStopOff(const fw::RectControl& c) {
  auto* stop = dynamic_cast<const FocusStop*>(&c);
  return stop && !stop->EnterStop();
}

// Kinds the walk never stops at.
bool NeverFocused(const fw::RectControl& c) {
  if (c.IsA<fw::RadioButton>() || c.IsA<fw::CheckBox>() || c.IsA<lstPopup>() || c.IsA<fw::Label>() ||
      c.IsA<fw::BevelButton>() || c.IsA<fw::Separator>())
    return true;
  // A container is walked through its controls, never focused itself.
  if (c.IsA<fw::ContainerControl>()) return true;
  return c.IsA<fw::PopupMenu>() && !c.IsA<fw::ComboBox>();
}

// A control inside a hidden or disabled container cannot take the focus
// (the pages of a tab panel aside: the walk brings a page to the front).
bool ContainersShown(const fw::RectControl& c) {
  for (const fw::RectControl* p = c.Parent(); p; p = p->Parent())
    if (!p->Visible() || !p->Enabled()) return false;
  return true;
}

// A control's place in the walk: its container's place, then its own tab
// order key and creation rank, so the controls of one container (a panel
// embedded in a window) follow each other in their own tab order instead of
// mixing with other containers' controls of the same tab index. The
// controls of a tab panel keep their place beside the tab panel (their page
// is part of their key).
fw::String WalkKey(const fw::RectControl& c, const std::unordered_map<const fw::RectControl*, int>& rank) {
  fw::String key;
  for (const fw::RectControl* p = c.Parent(); p; p = p->Parent()) {
    if (p->IsA<fw::TabPanel>()) continue;
    key = WalkKey(*p, rank);
    break;
  }
  const auto at = rank.find(&c);
  char buf[8];
  std::snprintf(buf, sizeof buf, "%05d", at == rank.end() ? 0 : std::clamp(at->second, 0, 99999));
  return key + TabOrderKey(c) + fw::String(buf);
}

}  // namespace

fw::String TabOrderKey(const fw::RectControl& control) {
  int parentPage = control.Parent() ? control.Parent()->TabPanelIndex() : 0;
  int tab = std::clamp(control.TabIndex(), 0, 9999);
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d%02d%04d", std::clamp(parentPage, 0, 99),
                std::clamp(control.TabPanelIndex(), 0, 99), tab);
  return fw::String(buf);
}

void FocusControl(fw::RectControl* control, bool selectText) {
  if (!control) throw fw::NilObjectException("control");
  if (auto* stop = dynamic_cast<FocusStop*>(control)) stop->FocusFromWalk(selectText);
  control->SetFocus();
}

bool TryFocusControl(fw::RectControl* current, fw::RectControl* candidate, bool pressDefault,
                     bool selectText, bool checkEnterStop) {
  if (!current || !candidate) return false;
  if (!candidate->Enabled() || !candidate->Visible() || !candidate->AcceptFocus()) return false;
  if (!ContainersShown(*candidate)) return false;
  if (checkEnterStop && EnterStopOff(*candidate)) return false;
  if (NeverFocused(*candidate)) return false;
  if (auto* button = dynamic_cast<fw::PushButton*>(candidate)) {
    if (!pressDefault) return false;
    fw::String name = button->Name();
    fw::PushButton* ok = nullptr;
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
  if (candidate->TabPanelIndex() != current->TabPanelIndex()) {
    if (auto* panel = dynamic_cast<fw::TabPanel*>(candidate->Parent()))
      panel->SetValue(candidate->TabPanelIndex() - 1);
  }
  FocusControl(candidate, selectText);
  return true;
}

void FocusNextControl(fw::RectControl* control, bool pressDefault, bool selectText, bool checkEnterStop) {
  try {
    // The control names the next control, never the previous one: Shift
    // walks back by the order (else Shift-Tab from such a field would jump
    // forward to the control it names, and back again from there).
    const bool back = fw::Keyboard::AsyncShiftKey();
    if (auto* asks = back ? nullptr : dynamic_cast<infNextFocusControl*>(control)) {
      if (fw::RectControl* next = asks->GetNextFocusControl())
        if (TryFocusControl(control, next, pressDefault, selectText, checkEnterStop)) return;
    }
    if (!control || !control->Window()) return;
    fw::Window* window = control->Window();
    std::unordered_map<const fw::RectControl*, int> rank;
    for (int i = 0; i < window->ControlCount(); ++i) rank.emplace(&window->Control(i), i);
    std::vector<std::pair<fw::String, int>> order;
    for (int i = 0; i < window->ControlCount(); ++i)
      order.emplace_back(WalkKey(window->Control(i), rank), i);
    if (order.empty()) return;
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& a, const auto& b) { return fw::StrComp(a.first, b.first, 0) < 0; });
    if (back) std::reverse(order.begin(), order.end());

    int own = -1;
    for (int p = 0; p < static_cast<int>(order.size()); ++p)
      if (&window->Control(order[p].second) == control) own = p;
    if (own < 0) return;
    auto tryAt = [&](int p) {
      return TryFocusControl(control, &window->Control(order[p].second), pressDefault, selectText,
                             checkEnterStop);
    };
    for (int p = own + 1; p < static_cast<int>(order.size()); ++p)
      if (tryAt(p)) return;
    if (own == 0) return;
    for (int p = 0; p <= own; ++p)
      if (tryAt(p)) return;
  } catch (const fw::RuntimeException&) {
    // The focus stays where it was or where the walk had put it.
  }
}

std::int32_t ControlSetLastIndex(fw::RectControl* control) {
  if (!control) return -1;
  fw::Window* window = control->Window();
  if (!window) return 0;
  int n = -1;
  for (int i = 0; i < window->ControlCount(); ++i)
    if (window->Control(i).Name() == control->Name()) ++n;
  return n;
}

bool IsEnterKey(fw::RectControl* /*control*/, const fw::String& key) {
  if (key.IsEmpty()) return false;
  std::uint32_t c = fw::Asc(key);
  return c == 13 || c == 3;
}

namespace {

// A push button that Return may press: a hidden or disabled one is never
// pushed.
fw::PushButton* PushableButton(fw::Window* window, const fw::String& name) {
  auto* b = dynamic_cast<fw::PushButton*>(FindControlByName(window, name));
  if (!b || !b->Visible() || !b->IsEnabledInTree()) return nullptr;
  return b;
}

}  // namespace

bool HandleEnterTab(fw::RectControl* control, fw::String& key) {
  if (!control) return false;
  if (IsEnterKey(control, key)) {
    if (fw::Keyboard::AsyncControlKey() && control->Window()) {
      for (const char* name : {"btnOK", "btnNext"}) {
        if (fw::PushButton* b = PushableButton(control->Window(), name)) {
          b->Push();
          return true;
        }
      }
    }
    if (auto* area = dynamic_cast<fw::TextArea*>(control); area && area->MultiLine()) return false;
    FocusNextControl(control, true, false, true);
    key = fw::Chr(0);
    return true;
  }
  if (!key.IsEmpty() && fw::Asc(key) == 9) {
    if (auto* edit = dynamic_cast<fw::TextEdit*>(control); edit && edit->AcceptTabs()) return false;
    FocusNextControl(control, false, true, false);
    key = fw::Chr(0);
    return true;
  }
  return false;
}
