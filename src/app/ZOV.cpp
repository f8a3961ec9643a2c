#include "app/ZOV.h"

#include <cstring>

#include "fw/MessageDialog.h"
#include "fw/SpecialFolder.h"
#include "mainwindow/Invoiceform.h"

namespace {

// Creates `folder` and any missing parents (0700 each). False on failure.
bool EnsureFolder(const fw::Ref<fw::FolderItem>& folder) {
  if (!folder) return false;
  if (folder->Exists()) return folder->Directory();
  fw::Ref<fw::FolderItem> parent = folder->Parent();
  if (parent && !parent->Exists() && !EnsureFolder(parent)) return false;
  folder->CreateAsFolder();
  return folder->Exists() && folder->Directory();
}

}  // namespace

ZOV::ZOV(int& argc, char** argv) : fw::Application(argc, argv) {
  SetVersion(0, 1, 0);
  // "--quit-when-shown" closes the program as soon as its first window is on
  // screen: a start-up check for scripts and the start-up benchmark.
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "--quit-when-shown") == 0) quitWhenShown_ = true;
}

fw::Ref<fw::FolderItem> ZOV::DefaultDataFolder() {
  fw::Ref<fw::FolderItem> home = fw::SpecialFolder::UserHome();
  return home ? home->Child("ZOV") : nullptr;
}

fw::Ref<fw::FolderItem> ZOV::PreferencesFolder() {
  fw::Ref<fw::FolderItem> prefs = fw::SpecialFolder::Preferences();
  return prefs ? prefs->Child("zov") : nullptr;
}

void ZOV::Event_Open() {
  for (const auto& folder : {DefaultDataFolder(), PreferencesFolder()}) {
    if (!EnsureFolder(folder)) {
      fw::MsgBox(fw::String("Der Ordner kann nicht angelegt werden: ") +
                 (folder ? folder->NativePath() : fw::String("?")));
      Quit();
      return;
    }
  }
  SetAutoQuit(true);
  fw::Ref<Invoiceform> main = fw::New<Invoiceform>();
  main->Show();
  if (quitWhenShown_) fw::PostToMain([this] { Quit(); });
}
