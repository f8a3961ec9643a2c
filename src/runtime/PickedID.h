// The shared hand-back texts of the pickers. Callers read them right after
// the modal call returns. Main thread only.
#pragma once

#include "fw/String.h"

namespace ZOVShared {
// The key of the record last picked in a list (the search windows and the
// document search), or the cleaned text typed into the input window. ""
// means nothing was chosen (cancelled).
inline fw::String PickedID;
// The client chooser's pick: the chosen client's ID, "" for none.
inline fw::String PickedClientID;
// The municipality picker's pick; an empty ComuneName means nothing chosen.
inline fw::String ComuneName;
inline fw::String ComunePostcode;
inline fw::String ComunePhonePrefix;
inline fw::String ComuneProvince;
inline fw::String ComuneCode;  // cadastral code, the tax code's place code
// The tax code last computed in the calculator window.
inline fw::String CodiceFiscaleResult;
}  // namespace ZOVShared
