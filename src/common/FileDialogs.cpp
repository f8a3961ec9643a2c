/*
 * Shows the save and open dialogs and wraps folder items and record sets in calls that accept nil.
 * Both dialog routines fill a dialog object first and hand it to Show last, which picks sheet or
 * application-modal display. The two retry routines share Wait and through it one process-wide
 * delay. The name helpers build on each other, and SaveFileDialog uses them to see whether the
 * chosen name still lacks an extension.
 */
#include "common/FileDialogs.h"

#include <atomic>
#include <chrono>
#include <thread>

#include "common/FileNames.h"
#include "fw/OpenDialog.h"
#include "fw/RecordSet.h"
#include "fw/SaveAsDialog.h"
#include "fw/SpecialFolder.h"
#include "fw/Text.h"
#include "fw/Window.h"

namespace {

std::atomic<int> gDelayMs{200};

// The pause grows with the attempt number: at 200 ms five failures wait 200, 400, 600, 800 and
// 1000 ms, 3 s in all, on the calling thread.
void Wait(int attempt) { std::this_thread::sleep_for(std::chrono::milliseconds(gDelayMs.load() * attempt)); }

fw::Ref<fw::FolderItem> Show(fw::FolderItemDialog& dlg, fw::Window* parent) {
  return (parent && parent->Visible()) ? dlg.ShowModalWithin(*parent) : dlg.ShowModal();
}

}  // namespace

void SetCreateFileRetryDelayForTesting(int ms) { gDelayMs = ms < 0 ? 0 : ms; }

fw::Ref<fw::FolderItem> SaveFileDialog(const fw::Ref<fw::FolderItem>& initialFolder,
                                       const fw::String& suggestedName, const fw::String& filter,
                                       const fw::String& title, const fw::String& defaultExtension,
                                       fw::Window* parent) {
  // The dialog's suffix and ReplaceExtension both get the bare form: ".pdf" and "pdf" alike become
  // "pdf".
  fw::String ext =
      fw::StartsWith(defaultExtension, ".") ? fw::Mid(defaultExtension, 2) : defaultExtension;
  fw::SaveAsDialog dlg;
  dlg.SetInitialDirectory(initialFolder);
  dlg.SetPromptText(fw::String());
  dlg.SetSuggestedFileName(suggestedName);
  dlg.SetTitle(title);
  dlg.SetFilter(filter);
  dlg.SetDefaultSuffix(ext);
  fw::Ref<fw::FolderItem> chosen = Show(dlg, parent);
  if (!chosen || ext.IsEmpty()) return chosen;
  fw::String name = FolderItemFileName(chosen);
  // An extension the user typed wins: "a.txt" is returned as it is even when ext is "pdf".
  if (name.IsEmpty() || !FileExtension(name).IsEmpty()) return chosen;
  fw::Ref<fw::FolderItem> folder = chosen->Parent();
  fw::Ref<fw::FolderItem> withExt = folder ? folder->Child(ReplaceExtension(name, ext)) : nullptr;
  return withExt ? withExt : chosen;
}

fw::Ref<fw::FolderItem> OpenFileDialog(const fw::String& pathText, const fw::String& filter,
                                       const fw::String& title, const fw::Ref<fw::FolderItem>& initialFolder,
                                       fw::Window* parent) {
  fw::OpenDialog dlg;
  fw::Ref<fw::FolderItem> item = pathText.IsEmpty() ? nullptr : PathToFolderItem(pathText);
  if (initialFolder) dlg.SetInitialDirectory(initialFolder);
  else if (item) dlg.SetInitialDirectory(IsExistingFolder(item) ? item : item->Parent());
  else dlg.SetInitialDirectory(fw::SpecialFolder::Documents());
  dlg.SetPromptText(fw::String());
  if (item && !item->Directory()) dlg.SetSuggestedFileName(FolderItemFileName(item));
  dlg.SetTitle(title);
  dlg.SetFilter(filter);
  return Show(dlg, parent);
}

fw::String FolderItemPathText(const fw::Ref<fw::FolderItem>& item) {
  if (!item) return {};
  // An item without a parent is the root; its path text is the bare separator.
  if (!item->Parent()) return ":";
  return item->ColonPath();
}

fw::String FolderItemName(const fw::Ref<fw::FolderItem>& item) { return item ? item->Name() : fw::String(); }

fw::String FolderItemFileName(const fw::Ref<fw::FolderItem>& item) {
  if (!item || item->Directory()) return {};
  return FolderItemName(item);
}

bool IsExistingFolder(const fw::Ref<fw::FolderItem>& item) {
  if (!item) return false;
  if (item->Directory() && item->Exists()) return true;
  if (item->Parent()) return false;
  // What is left is a root, which passes when it can form a child item; "test" need not exist.
  return static_cast<bool>(item->Child("test"));
}

fw::Ref<fw::BinaryStream> CreateFileRetry(const fw::Ref<fw::FolderItem>& file, const fw::String& type) {
  if (!file) return nullptr;
  // A hidden item (a dot name) stays hidden: visibility is its name here.
  for (int attempt = 1; attempt <= 5; ++attempt) {
    if (fw::Ref<fw::BinaryStream> s = file->CreateBinaryFile(type)) return s;
    Wait(attempt);
    // Only a file may be cleared away: a folder in its place is someone's
    // data and stays, so the attempts fail.
    if (file->Exists() && !file->Directory()) file->Delete();
  }
  return nullptr;
}

void DeleteFileRetry(const fw::Ref<fw::FolderItem>& item) {
  if (!item) return;
  for (int attempt = 1; attempt <= 5; ++attempt) {
    item->Delete();
    // Error code 0 ends the attempts. After a fifth failure the routine returns without a sign, so
    // callers look at the item itself, as DeleteFolderTree does with Exists.
    if (item->LastErrorCode() == 0) return;
    Wait(attempt);
  }
}

bool RecordSetIsEmpty(const fw::Ref<fw::RecordSet>& rs) { return !rs || (rs->BOF() && rs->EOF()); }
