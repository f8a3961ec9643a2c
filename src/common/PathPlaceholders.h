// Path placeholders of the report kit's path texts ("%temp%:x.ini"), the
// creation of a path's folders, and the settings folder that holds the
// report kit's INI files. Main thread only.
//
// Placeholders (case ignored): "%apptitle%", "%user%", "%username%",
// "%computername%", "%logonserver%" (texts) and "%main%", "%eigene dateien%",
// "%dokumente%", "%personal%", "%desktop%", "%program%", "%programm%",
// "%anwendung%", "%exe%", "%ini%", "%anwendungsdaten%", "%bilder%", "%temp%"
// (folders). Text values have "/", "\", ":", "%" and ".." made harmless, so a
// user or computer name can never lead out of the folder it is put in nor
// turn into another placeholder. Unknown placeholders and any other "%"
// stay; at most 25 passes.
//
// The application's files on Linux:
//   application bundle    fw::SpecialFolder::ApplicationBundle() (the shipped
//                         files, <prefix>/share/zov or $ZOV_SHARE_DIR)
//   application's folder  the folder holding that bundle
//   Applications          the install prefix and its "share" folder: system
//                         places where settings are never put
//   settings candidates, in the order SettingsFolder asks them:
//     1. Documents/<application title>/Einstellungen
//     2. the application's folder
//     3. the application's folder/Anwendung
//     4. $XDG_CONFIG_HOME/zov, the program's own preferences folder
// Folders made here get 0700; existing permissions are never loosened.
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

// The folder "%main%" names: Documents/<application title>, fixed on first
// use for the rest of the run (it need not exist). nil until then.
fw::Ref<fw::FolderItem> MainFolderCache();
void SetMainFolderCache(const fw::Ref<fw::FolderItem>& folder);

// The application bundle. When the program lies in a folder
// "programmversion_a", "_b", "_c" or "_mac" (case ignored), possibly inside a
// folder "Anwendung", beside the school product's bundle ("Skolvia.app",
// "Skolvia Mivo.app" or "Skolvia_Mivo.app", an existing folder), that bundle
// stands for the application. nil when there is none.
fw::Ref<fw::FolderItem> MainAppBundle();

// Looks for an existing settings folder: asks the four candidates in order
// without create and takes the first that yields one. With an itemName only
// a folder already holding that item counts. Lookups still do what the
// candidates do without create: "Einstellungen" is made inside an existing
// Documents/<title>, and a settings item left on the Desktop or in the
// Applications folder is moved to the Documents candidate. nil for none.
fw::Ref<fw::FolderItem> SettingsFolder(const fw::String& itemName, bool needWritable);
// The folder to keep new settings in, creating what is missing: the
// application's folder (unless Desktop or Applications) or the preferences
// folder, in the order preferAppFolder asks, and last the Documents
// candidate. nil when every candidate failed.
fw::Ref<fw::FolderItem> SettingsFolderCandidates(bool needWritable, const fw::String& itemName,
                                                 bool preferAppFolder);

// The candidates. Each gives an existing folder or nil. needWritable: the
// folder must be writable (the Desktop counts as writable); itemName: the
// folder must hold that item, unless create is set; create: missing folders
// of the candidate are made.
fw::Ref<fw::FolderItem> DocumentsCandidate(bool needWritable, const fw::String& itemName, bool create);
// Without create, a settings item found beside the application on the
// Desktop or in Applications is moved to the Documents candidate, which then
// stands in; when it cannot be moved it is used where it is.
fw::Ref<fw::FolderItem> AppFolderCandidate(bool needWritable, const fw::String& itemName, bool create);
// Never created.
fw::Ref<fw::FolderItem> AppSubfolderCandidate(bool needWritable, const fw::String& itemName, bool create);
// With create the application's folder is tried first (unless Desktop or
// Applications). The preferences folder's permissions are made sure each
// time it is found.
fw::Ref<fw::FolderItem> SharedDataCandidate(bool needWritable, const fw::String& itemName, bool create);

// The candidate when it is an existing folder (and writable, or the Desktop,
// when asked); else nil.
fw::Ref<fw::FolderItem> CheckCandidateFolder(const fw::Ref<fw::FolderItem>& candidate, bool needWritable);
// The candidate when it is an existing folder, itemName is not empty, and it
// holds that item or create is set; else nil.
fw::Ref<fw::FolderItem> CheckCandidateItem(const fw::Ref<fw::FolderItem>& candidate,
                                           const fw::String& itemName, bool create);
// Moves the item into the Documents candidate when that exists and holds no
// item of the same name (nothing is replaced). Failures are not reported.
void MoveToDocumentsCandidate(const fw::Ref<fw::FolderItem>& item);
