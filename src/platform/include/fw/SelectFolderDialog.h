// SelectFolderDialog: chooses a folder. See FolderItemDialog.
#pragma once

#include "fw/FolderItemDialog.h"

namespace fw {

class SelectFolderDialog : public FolderItemDialog {
 public:
  SelectFolderDialog() : FolderItemDialog(Kind::Folder) {}
};

}  // namespace fw
