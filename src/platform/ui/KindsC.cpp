/*
 * Registers Listbox with the form builder, then installs the menu hooks.
 */
#include "ui/KindsC_p.h"

#include "fw/FormBuilder.h"
#include "fw/Listbox.h"

namespace fw::detail {

void RegisterKindsC() {
  RegisterKind<Listbox>("Listbox");
  InstallMenuHooks();
}

}  // namespace fw::detail
