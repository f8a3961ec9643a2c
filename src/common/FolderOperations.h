// Copying and deleting folder trees, and putting the data folder's report
// templates aside.
//
// Links are never followed: a link to a folder is not copied into or
// descended into, and deleting a link removes only the link.
#pragma once

#include <cstdint>

#include "fw/Date.h"
#include "fw/FolderItem.h"
#include "fw/Ref.h"

// Copies `source` into the folder `destination`. A folder that is not there
// yet is copied under a temporary name and renamed into place when complete,
// so an interrupted copy never looks like a finished one; into a folder of
// that name that exists already, the items are merged. A file is copied into
// the destination. False when anything could not be copied (a partial
// temporary copy is removed); links to folders are passed over.
bool CopyFolder(const fw::Ref<fw::FolderItem>& source, const fw::Ref<fw::FolderItem>& destination);

// Removes what copies of a folder named `name` into `destination` left
// when they were interrupted (the temporary ".<name>.copy-XXXXXXXX" folders
// CopyFolder renames into place when complete). False when one could not be
// removed.
bool RemoveInterruptedCopies(const fw::Ref<fw::FolderItem>& destination, const fw::String& name);

// Deletes a folder with everything in it: files first, then subfolders, then
// the folder. Returns 0 or the file error code (errno) of the first failure;
// without continueOnError the first failure ends the walk, with it the rest
// is still deleted and only the folder itself (and what failed) remains. nil
// or a missing folder gives 0.
std::int32_t DeleteFolder(const fw::Ref<fw::FolderItem>& folder, bool continueOnError);

// Moves the "reports" folder of the data folder to
// "reports.bak-YYYYMMDD-HHMMSS" beside it, so that fresh templates can be
// fetched without losing the user's own. The moved folder, or nil when there
// was none or the move failed (then nothing changed).
fw::Ref<fw::FolderItem> BackupReportsFolder(const fw::Ref<fw::FolderItem>& dataFolder);

