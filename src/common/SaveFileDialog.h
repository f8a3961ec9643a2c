// SaveFileDialog: the save-as dialog with an initial folder, a suggested
// name, a title and a file-type filter (no prompt text), as a sheet of
// `parent` when that is given and visible, else application-modal.
// nil when the user cancels. When `extension` is not empty and the chosen
// name has none (no "." among its last five characters), the item of the
// same folder with the extension added is returned instead.
#pragma once

#include "fw/FolderItem.h"
#include "fw/Ref.h"
#include "fw/String.h"

namespace fw {
class Window;
}

fw::Ref<fw::FolderItem> SaveFileDialog(const fw::Ref<fw::FolderItem>& initialFolder,
                                       const fw::String& suggestedName, const fw::String& filter,
                                       const fw::String& title, const fw::String& extension,
                                       fw::Window* parent = nullptr);
