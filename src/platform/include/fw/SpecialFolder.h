// fw::SpecialFolder: the well-known folders, redirectable through HOME and
// the XDG_* variables (tests give each run a private HOME).
//
// Every call reads the environment afresh. The XDG user folders (Documents,
// Desktop, Pictures, Downloads) come from $XDG_CONFIG_HOME/user-dirs.dirs,
// else $HOME/<English name>, and are nil when that folder does not exist.
// The others are returned whether they exist or not.
#pragma once

#include "fw/FolderItem.h"
#include "fw/Ref.h"

namespace fw {

class SpecialFolder {
 public:
  static Ref<FolderItem> Preferences();      // $XDG_CONFIG_HOME, else ~/.config
  static Ref<FolderItem> UserHome();         // $HOME (else the passwd entry)
  static Ref<FolderItem> Home();             // /home
  static Ref<FolderItem> Documents();
  static Ref<FolderItem> Desktop();
  static Ref<FolderItem> Pictures();
  static Ref<FolderItem> Downloads();
  static Ref<FolderItem> ApplicationData();  // $XDG_DATA_HOME, else ~/.local/share
  static Ref<FolderItem> Temporary();        // $TMPDIR, else /tmp
  static Ref<FolderItem> Fonts();            // ~/.local/share/fonts
  // The install prefix of the running program (<prefix> of <prefix>/bin/exe),
  // else the folder holding the executable.
  static Ref<FolderItem> Applications();

  // The program's shipped files (fonts, forms, templates). In this order:
  //  1. $ZOV_SHARE_DIR when set and not empty;
  //  2. <prefix>/share/zov when the executable is <prefix>/bin/<exe> and that
  //     folder exists (an installed program);
  //  3. the share/ folder of the source tree the layer was built from.
  // Never searched for elsewhere.
  static Ref<FolderItem> ApplicationBundle();
  static Ref<FolderItem> Resources() { return ApplicationBundle(); }
};

}  // namespace fw
