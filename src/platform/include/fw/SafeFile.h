// Atomic file replacement: the way every writer of the program stores a file.
//
// The whole content goes to a temporary file (mode 0600) in the target's
// folder, is fsynced and renamed over the target, and the folder is fsynced.
// A reader therefore sees the old file or the new one, never a mix. On any
// failure the old file is untouched, the temporary file is removed, false is
// returned and *error (when given) says which step failed on which path.
// A target that is a symlink is written through; the link stays.
#pragma once

#include <string_view>

#include "fw/String.h"

namespace fw {

class FolderItem;

bool WriteFileAtomically(const FolderItem& file, std::string_view bytes, String* error = nullptr);
bool WriteFileAtomically(const String& posixPath, std::string_view bytes, String* error = nullptr);

}  // namespace fw
