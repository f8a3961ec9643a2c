// Path placeholders of the report kit's path texts ("%temp%:x.ini") and the
// creation of a path's folders. Main thread only.
//
// Placeholders (case ignored): "%apptitle%", "%user%", "%username%",
// "%computername%", "%logonserver%" (texts) and "%main%", "%eigene dateien%",
// "%dokumente%", "%personal%", "%desktop%", "%program%", "%programm%",
// "%anwendung%", "%exe%", "%anwendungsdaten%", "%bilder%", "%temp%"
// (folders). Text values have "/", "\", ":" and ".." made harmless, so a
// user or computer name can never lead out of the folder it is put in.
// Unknown placeholders and any other "%" stay; at most 25 passes.
#pragma once

#include "fw/FolderItem.h"
#include "fw/Ref.h"
#include "fw/String.h"

fw::String ExpandPathPlaceholders(const fw::String& text);
// Expanded (when the text holds a "%") and normalised to the colon form.
fw::String ExpandPath(const fw::String& path);
// Creates every missing folder of the expanded path (new folders 0700) and
// returns the last one; callers test Exists. nil when it cannot be resolved.
fw::Ref<fw::FolderItem> CreatePathFolders(const fw::String& path);
// Owner read, write and search are made sure; permissions of others are
// never widened (the program's folders stay private). Errors are ignored.
void SetFolderPermissions(const fw::Ref<fw::FolderItem>& item);

fw::Ref<fw::FolderItem> DesktopFolder();
fw::Ref<fw::FolderItem> DocumentsFolder();
fw::Ref<fw::FolderItem> TemporaryFolder();
