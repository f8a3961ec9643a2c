// MenuBar: the root of a bar's menu tree. Its children are the menu titles,
// their children the items.
//
// One model serves any number of windows: each window showing the bar builds
// its own native bar from it. Keyboard shortcuts are matched by the layer,
// not by the native bar, so they work while the bar is hidden and the same
// shortcut may appear twice: among the items that are enabled after the
// enabling step, the first in bar order (depth first) wins, and a warning is
// logged once per bar and shortcut.
#pragma once

#include "fw/MenuItem.h"

namespace fw {

class MenuBar : public MenuItem {
 public:
  MenuBar();
  ~MenuBar() override;

  // The enabled, visible item whose shortcut is `keys` (portable form as
  // MenuItem::ShortcutKeys gives it, e.g. "Ctrl+P"); nil when none.
  // Does not run the enabling step.
  Ref<MenuItem> MatchShortcut(const String& keys) const;
};

}  // namespace fw
