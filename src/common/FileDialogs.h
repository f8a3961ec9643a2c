// File dialogs and small routines on folder items and record sets.
#pragma once

#include "fw/BinaryStream.h"
#include "fw/FolderItem.h"
#include "fw/Ref.h"
#include "fw/String.h"

namespace fw {
class RecordSet;
class Window;
}  // namespace fw

// The save dialog (no prompt text), as a sheet of a visible parent, else
// application-modal; nil when cancelled. With a defaultExtension ("pdf") the
// dialog itself puts it on a typed name without extension, so its question
// before replacing a file is about the final name; a name that comes back
// without one still gets it here ("Rechnung" -> "Rechnung.pdf").
fw::Ref<fw::FolderItem> SaveFileDialog(const fw::Ref<fw::FolderItem>& initialFolder,
                                       const fw::String& suggestedName, const fw::String& filter,
                                       const fw::String& title, const fw::String& defaultExtension,
                                       fw::Window* parent = nullptr);
// The open dialog. It starts in initialFolder, else in the folder pathText
// names (or the folder of the file it names, whose name is suggested), else
// in Documents. nil when cancelled.
fw::Ref<fw::FolderItem> OpenFileDialog(const fw::String& pathText, const fw::String& filter,
                                       const fw::String& title, const fw::Ref<fw::FolderItem>& initialFolder,
                                       fw::Window* parent = nullptr);

// The colon form of the item's path (a folder's ends with ":"); "" for nil.
fw::String FolderItemPathText(const fw::Ref<fw::FolderItem>& item);
// The item's name; "" for nil.
fw::String FolderItemName(const fw::Ref<fw::FolderItem>& item);
// The name of a file; "" for nil and for folders.
fw::String FolderItemFileName(const fw::Ref<fw::FolderItem>& item);
// An existing folder (the root counts); false for nil and files.
bool IsExistingFolder(const fw::Ref<fw::FolderItem>& item);

// Creates `file` as a new, empty binary file, trying up to five times. After
// a failed attempt it waits 200 ms times the attempt number and, when a
// plain file (or link) stands at the place, deletes it before the next
// attempt; a folder standing there is never deleted. nil for a missing item
// or when every attempt fails. `type` is informational.
fw::Ref<fw::BinaryStream> CreateFileRetry(const fw::Ref<fw::FolderItem>& file, const fw::String& type);
// Deletes the item (a file, a link or an empty folder), trying up to five
// times with the same waits; the last error stays in its LastErrorCode.
void DeleteFileRetry(const fw::Ref<fw::FolderItem>& item);
// The wait unit between attempts in ms (200); tests shorten it.
void SetCreateFileRetryDelayForTesting(int ms);

// True for nil and for a result without rows.
bool RecordSetIsEmpty(const fw::Ref<fw::RecordSet>& rs);
