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

// Copies the regular file `source` byte for byte to `target` the same way:
// through a temporary file renamed over the target. A source that is a
// symlink, a folder or anything but a regular file is refused (it is opened
// without following a link); a symlink standing at the target is replaced by
// the copy, never written through; a folder there is refused.
bool CopyRegularFileAtomically(const FolderItem& source, const FolderItem& target, String* error = nullptr);

// Temporary files are named ".<name>.tmp-<pid>-XXXXXX" after the writing
// process. This removes those of `file` that a writer left behind when it was
// interrupted: the ones whose process is no longer alive (and the older
// ".<name>.tmp-XXXXXX" form when it is over a minute old and open nowhere).
// Every atomic write of a file does it first; readers of a file that is
// saved often call it when they open the file. Returns how many it removed.
int RemoveStaleTemporaries(const FolderItem& file);

}  // namespace fw
