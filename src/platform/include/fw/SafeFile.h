// Atomic file replacement: the way every writer of the program stores a file;
// and the bounded reading of a regular file for readers of untrusted files.
//
// The whole content goes to a temporary file (mode 0600) in the target's
// folder, is fsynced and renamed over the target, and the folder is fsynced.
// A reader therefore sees the old file or the new one, never a mix. On any
// failure the old file is untouched, the temporary file is removed, false is
// returned and *error (when given) says which step failed on which path.
// A target that is a symlink is written through; the link stays.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "fw/String.h"

namespace fw {

class FolderItem;

bool WriteFileAtomically(const FolderItem& file, std::string_view bytes, String* error = nullptr);
bool WriteFileAtomically(const String& posixPath, std::string_view bytes, String* error = nullptr);

// As WriteFileAtomically, but a symlink standing at the target is replaced
// by the new file, never written through; a folder there is refused.
bool ReplaceFileAtomically(const FolderItem& file, std::string_view bytes, String* error = nullptr);

// Copies the regular file `source` byte for byte to `target` the same way:
// through a temporary file renamed over the target. A source that is a
// symlink, a folder or anything but a regular file is refused (it is opened
// without following a link); a symlink standing at the target is replaced by
// the copy, never written through; a folder there is refused.
bool CopyRegularFileAtomically(const FolderItem& source, const FolderItem& target, String* error = nullptr);

// Temporary files are named ".<name>.tmp-<pid>-XXXXXX" after the writing
// process, which holds a lock (flock) on its file while it writes. This
// removes those of `file` that a writer left behind when it was interrupted:
// the ones no writer holds (where the file system has no locks: whose
// process is no longer alive), also the temporaries of such a temporary
// file, and the older ".<name>.tmp-XXXXXX" form when it is over a minute old
// and open nowhere. One a live writer holds is never touched. Every atomic
// write of a file does it first; readers of a file that is saved often call
// it when they open the file. Returns how many it removed.
int RemoveStaleTemporaries(const FolderItem& file);

// The same for every file in `folder`: each ".<name>.tmp-<pid>-XXXXXX" there
// that no writer holds (whatever its name, temporaries of temporaries too),
// by the rule above. For a folder whose files get new names each time
// (time-stamped copies), where no later write of the same name would clear
// a killed one's temporary. The older form is left alone here (its pattern
// could be a user's own file's name): RemoveStaleTemporaries of the file
// removes it. One reading of the folder; nothing when it is missing or no
// folder. Returns how many it removed.
int RemoveStaleTemporariesIn(const FolderItem& folder);

// Reads the start of the regular file `file` (a link is followed): all of
// it, or its first `count` bytes when count >= 0, into `bytes`. Only a
// regular file is read: a folder gives EISDIR, a pipe, device or socket
// ENODEV, without being opened when that is told before (and never
// waiting: a pipe would block an open). A file larger than `limit` bytes
// gives EFBIG and is not read at all; one that grows past the limit while
// it is read gives EFBIG too. Returns 0 or the errno; `bytes` is empty on
// failure.
int ReadRegularFile(const FolderItem& file, std::int64_t limit, std::string& bytes, std::int64_t count = -1);

}  // namespace fw
