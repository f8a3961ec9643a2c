// ReplaceExtension: the file name with the text after its last "." replaced
// by `newExtension` (given with or without its dot). A name without a dot
// gets the extension added; an empty new extension removes the extension
// and its dot. An empty name gives "".
#pragma once

#include "fw/String.h"

fw::String ReplaceExtension(const fw::String& fileName, const fw::String& newExtension);
