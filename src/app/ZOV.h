// ZOV: the application object. It prepares the data and preferences folders
// and opens the start window; it quits when the last window closes.
#pragma once

#include "fw/Application.h"
#include "fw/FolderItem.h"
#include "fw/Ref.h"

class ZOV : public fw::Application {
 public:
  ZOV(int& argc, char** argv);

  // The data folder: "ZOV" in the user's home folder.
  static fw::Ref<fw::FolderItem> DefaultDataFolder();
  // The program's folder under the system's preferences folder.
  static fw::Ref<fw::FolderItem> PreferencesFolder();

  void Event_Open() override;

 private:
  bool quitWhenShown_ = false;
};
