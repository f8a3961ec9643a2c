// PickedID: the shared hand-back text of the pickers and the text input
// window - the key of the record last picked in a list, or the cleaned text
// typed into the input window. "" means nothing was chosen (cancelled).
// Callers read it right after the modal call returns. Main thread only.
#pragma once

#include "fw/String.h"

namespace ZOVShared {
inline fw::String PickedID;
}  // namespace ZOVShared
