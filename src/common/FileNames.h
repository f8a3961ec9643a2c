// File names and path texts.
//
// A path text is the colon form of a path (see fw/FolderItem.h): the volume
// name, each folder, the item's name, joined by ":" (":home:u:x" is
// /home/u/x); a folder's text ends with ":". "/" and "\" are taken as ":"
// wherever a path text is taken apart. An extension is the part after the
// last "." among a name's last five characters, lower case, without ".".
#pragma once

#include "fw/FolderItem.h"
#include "fw/Ref.h"
#include "fw/String.h"

fw::String FileExtension(const fw::String& fileName);
// The name with its extension replaced by `newExtension` ("pdf"; a leading
// "." is ignored); "" removes the extension and its ".". "" for "".
fw::String ReplaceExtension(const fw::String& fileName, const fw::String& newExtension);
// Trimmed, umlauts and accents written plainly, and "/ \ : > <" turned into
// "-", "; # ? * |" into "_".
fw::String SafeFileName(const fw::String& text);
// The text as one path component, for a name that becomes part of a folder
// or file name: "/", "\\" and ":" become "-", NUL and every other control
// character "_", outer blanks go and the name is cut to kMaxPathComponentBytes
// bytes of UTF-8 (whole characters). "" for a text that is empty, "." or
// ".." afterwards: such a name makes or removes nothing.
inline constexpr int kMaxPathComponentBytes = 200;
fw::String SafePathComponent(const fw::String& text);
// Every "\" and "/" becomes ":".
fw::String NormalizePathSeparators(const fw::String& path);
// "" for a blank text; with toColons the separators become ":"; one
// trailing separator is removed from a text longer than three characters.
fw::String NormalizePathText(const fw::String& path, bool toColons);
// Compared without a trailing separator and without regard to case.
bool PathsDiffer(const fw::String& a, const fw::String& b);
// The text before the last ":"; "" for a bare name.
fw::String PathParent(const fw::String& path);
// folder: up to the last ":" (a folder text ending in ":" is all folder);
// name: the rest. A bare name is all name.
void SplitPath(const fw::String& path, fw::String& folder, fw::String& name);
// The first `placeholder` (case ignored) replaced by the folder's path text
// without its trailing ":"; the text unchanged for a nil folder or when the
// placeholder is not there.
fw::String ReplacePathPlaceholder(const fw::String& text, const fw::String& placeholder,
                                  const fw::Ref<fw::FolderItem>& folder);
// The item a path text names (it need not exist); nil for "" or a text that
// is no path.
fw::Ref<fw::FolderItem> PathToFolderItem(const fw::String& path);
// Deletes an item with everything below it (links are removed, not
// followed), each deletion tried up to five times. True when it is gone;
// false for nil, a missing item, or when something could not be deleted
// (its error code stays in that item's LastErrorCode).
bool DeleteFolderTree(const fw::Ref<fw::FolderItem>& item);
// The folder the program is installed in (<prefix> of <prefix>/bin/zov, else
// the folder of the executable).
fw::Ref<fw::FolderItem> AppBundle();
