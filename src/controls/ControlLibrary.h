// The control library's form-builder kinds ("edtField", "edtNumber",
// "lstPopup" ...). Call RegisterControlLibrary() once at start (tests call it
// first); calling it again does no harm.
#pragma once

void RegisterControlLibrary();
