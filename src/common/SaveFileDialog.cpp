/*
 * Fills and runs a save-as dialog, then completes a chosen name that lacks an extension by asking
 * its folder for the item of the longer name.
 */
#include "common/SaveFileDialog.h"

#include "common/ReplaceExtension.h"
#include "fw/SaveAsDialog.h"
#include "fw/Text.h"
#include "fw/Window.h"

fw::Ref<fw::FolderItem> SaveFileDialog(const fw::Ref<fw::FolderItem>& initialFolder,
                                       const fw::String& suggestedName, const fw::String& filter,
                                       const fw::String& title, const fw::String& extension,
                                       fw::Window* parent) {
  fw::SaveAsDialog dlg;
  dlg.SetInitialDirectory(initialFolder);
  dlg.SetSuggestedFileName(suggestedName);
  dlg.SetTitle(title);
  dlg.SetFilter(filter);
  dlg.SetPromptText(fw::String());
  fw::Ref<fw::FolderItem> chosen =
      (parent && parent->Visible()) ? dlg.ShowModalWithin(*parent) : dlg.ShowModal();
  if (!chosen || extension.IsEmpty()) return chosen;
  // The dot may stand at most four characters before the end: "a.json" is returned as chosen,
  // while "notes" goes on to get the extension.
  if (fw::InStr(fw::Right(chosen->Name(), 5), ".") > 0) return chosen;
  fw::Ref<fw::FolderItem> folder = chosen->Parent();
  if (!folder) return chosen;
  fw::Ref<fw::FolderItem> withExt = folder->Child(ReplaceExtension(chosen->Name(), extension));
  return withExt ? withExt : chosen;
}
