// SaveAsDialog: chooses a file name to save under; the dialog asks before
// an existing file is replaced. See FolderItemDialog.
#pragma once

#include "fw/FolderItemDialog.h"

namespace fw {

class SaveAsDialog : public FolderItemDialog {
 public:
  SaveAsDialog() : FolderItemDialog(Kind::Save) {}
};

}  // namespace fw
