// The private folder for what the program writes for a while and hands to
// another window or program: received attachments, inline pictures,
// "temp.html", "Mail.pdf", the PDF a document mail attaches. Never a shared
// folder: the base is $XDG_RUNTIME_DIR/zov-mail when XDG_RUNTIME_DIR names a
// folder of this user's with mode 0700, else a folder made by mkdtemp in the
// temporary folder once per run ("zov-mail-XXXXXX"). Folders are made 0700.
#pragma once

#include "fw/FolderItem.h"
#include "fw/Ref.h"
#include "fw/String.h"

// <base>/<name> (name cut to its base name), made when missing; nil when it
// cannot be made or when what stands there is a link, no folder, not this
// user's or open to others.
fw::Ref<fw::FolderItem> MailFolder(const fw::String& name);

// Removes everything inside `folder`, never following a link (a link is
// removed itself, never what it points to); the folder stays. False when
// something could not be removed or the folder is refused as above.
bool ClearMailFolder(const fw::Ref<fw::FolderItem>& folder);

// At the program's end: the folder this run made in the temporary folder
// goes with everything the program put in it (a link in it is removed
// itself, never followed). The folder under XDG_RUNTIME_DIR, which later
// runs share, stays. Safe to call more than once; a later MailFolder makes a
// new folder.
void RemoveRunsMailFolder();
