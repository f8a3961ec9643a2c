// Registration of the list, menu and dialog parts of the ui module: the
// form-builder kinds and the menu hooks of the key pipeline and windows.
#pragma once

namespace fw::detail {

void RegisterKindsC();
// Installs the shortcut dispatcher and the menu-bar attacher (idempotent).
void InstallMenuHooks();

}  // namespace fw::detail
