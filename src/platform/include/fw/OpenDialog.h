// OpenDialog: chooses an existing file. See FolderItemDialog.
#pragma once

#include "fw/FolderItemDialog.h"

namespace fw {

class OpenDialog : public FolderItemDialog {
 public:
  OpenDialog() : FolderItemDialog(Kind::Open) {}
};

}  // namespace fw
