// The layer's own control kinds and the menu hooks of the key pipeline and
// windows, registered with the form builder on its first use.
#pragma once

namespace fw::detail {

// Every standard control kind (labels, buttons, panels, text, popups,
// ranges, shapes, lists) and the menu hooks.
void RegisterStandardKinds();
// Installs the shortcut dispatcher and the menu-bar attacher (idempotent).
void InstallMenuHooks();

}  // namespace fw::detail
