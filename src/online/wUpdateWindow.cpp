/*
 * Compares the running version with a list fetched from a server and, when the user agrees,
 * downloads an installer, verifies it and opens it. CheckForUpdate fills the addresses and version
 * texts first, because UpdateAvailable and the button handler read them from the members. The list
 * and the signature are fetched with calls that wait for the answer; the installer comes through
 * UpdateSocket, whose callbacks carry the work on. PartialFile is set as long as a temporary file
 * may exist: the failure path, the close event and the destructor delete the file it names, and a
 * successful rename clears it.
 */
#include "online/wUpdateWindow.h"

#include <cmath>
#include <cstdio>

#include "common/WindowStyle.h"
#include "fw/Application.h"
#include "fw/Color.h"
#include "fw/FolderItem.h"
#include "fw/FormBuilder.h"
#include "fw/Http.h"
#include "fw/Label.h"
#include "fw/Log.h"
#include "fw/ProgressBar.h"
#include "fw/PushButton.h"
#include "fw/SpecialFolder.h"
#include "fw/System.h"
#include "fw/Text.h"
#include "online/InstallerSignature.h"
#include "online/ServerAddress.h"
#include "runtime/MessageBox.h"
#include "runtime/ZOVShared.h"

namespace {

// CheckForUpdate fills the labels that read "Untitled". The bar and the waiting text start hidden
// and change places with the two buttons when a download starts.
const fw::ControlSpec kControls[] = {
    {"Label1", -1, "Label", nullptr, 0, 33, 25, 319, 24, "LT", -1, "Ein Programmupdate ist verfügbar!",
     {{"TextFont", "Gill Sans"}, {"TextSize", 16}, {"TextColor", fw::Color(0x0000FF)}}},
    {"Label2", -1, "Label", nullptr, 0, 26, 72, 116, 20, "LT", -1, "Software:",
     {{"TextFont", "Gill Sans"}, {"TextSize", 14}, {"TextColor", fw::Color(0x000000)}}},
    {"lblSoftwareName", -1, "Label", nullptr, 0, 169, 70, 191, 24, "LT", -1, "Untitled",
     {{"TextFont", "Gill Sans"}, {"TextSize", 16}, {"TextColor", fw::Color(0x800040)}}},
    {"lblCurrentVersion", -1, "Label", nullptr, 0, 169, 102, 191, 24, "LT", -1, "Untitled",
     {{"TextFont", "Gill Sans"}, {"TextSize", 16}, {"TextColor", fw::Color(0x0080FF)}}},
    {"Label3", -1, "Label", nullptr, 0, 26, 104, 131, 20, "LT", -1, "Ausgeführte Version:",
     {{"TextFont", "Gill Sans"}, {"TextSize", 14}, {"TextColor", fw::Color(0x000000)}}},
    {"Label4", -1, "Label", nullptr, 0, 26, 136, 131, 20, "LT", -1, "Letzte Update Version:",
     {{"TextFont", "Gill Sans"}, {"TextSize", 14}, {"TextColor", fw::Color(0x000000)}}},
    {"lblLatestVersion", -1, "Label", nullptr, 0, 169, 134, 191, 24, "LT", -1, "Untitled",
     {{"TextFont", "Gill Sans"}, {"TextSize", 16}, {"TextColor", fw::Color(0x0080FF)}}},
    {"btnInstall", -1, "PushButton", nullptr, 0, 26, 222, 183, 20, "LT", 0, "Update laden und starten",
     {{"Default", true}, {"TextFont", "System"}}},
    {"btnClose", -1, "PushButton", nullptr, 0, 272, 222, 80, 20, "LT", 1, "Schließen", {{"TextFont", "System"}}},
    {"ProgBar", -1, "ProgressBar", nullptr, 0, 26, 191, 326, 19, "LT", -1, nullptr,
     {{"Maximum", 260}, {"Value", 0}, {"Visible", false}}},
    {"lblPleaseWait", -1, "Label", nullptr, 0, 26, 169, 326, 20, "LT", -1,
     "Bitte warten, das Update wir heruntergeladen und installiert...",
     {{"TextColor", fw::Color(0x000000)}, {"Visible", false}}},
};

// Only the buttons are wired here; the socket's callbacks are set in the constructor.
const fw::HandlerSpec kHandlers[] = {
    FW_ON(btnInstall, Action, &wUpdateWindow::btnInstall_Action),
    FW_ON(btnClose, Action, &wUpdateWindow::btnClose_Action),
};

// Major, minor and bug number, the most significant first, which is the order Newer relies on.
struct Version {
  std::int64_t part[3] = {0, 0, 0};
};

// Each field counts as the number its leading digits form, 0 without any.
Version ParseVersion(const fw::String& line) {
  // Letters after the digits of a field are ignored and a missing field counts as 0: "7.2b" reads
  // as 7, 2, 0.
  Version v;
  for (int i = 0; i < 3; ++i) {
    const std::string field = fw::NthField(line, ".", i + 1).Utf8();
    std::int64_t n = 0;
    for (char c : field) {
      if (c < '0' || c > '9') break;
      // Once n has reached 1000000000, further digits are dropped, so a long run of digits cannot
      // overflow; the largest possible result is 9999999999.
      if (n < 1000000000) n = n * 10 + (c - '0');
    }
    v.part[i] = n;
  }
  return v;
}

// The first field that differs decides, compared as a number: 2.10.0 is newer than 2.9.5 because
// 10 > 9. Equal versions are not newer.
bool Newer(const Version& a, const Version& b) {
  for (int i = 0; i < 3; ++i)
    if (a.part[i] != b.part[i]) return a.part[i] > b.part[i];
  return false;
}

// Null without a home folder. TargetFile then stays empty, and btnInstall_Action reports the
// missing folder.
fw::Ref<fw::FolderItem> DownloadsFolder() {
  fw::Ref<fw::FolderItem> home = fw::SpecialFolder::UserHome();
  return home ? home->Child("Downloads") : nullptr;
}

}  // namespace

wUpdateWindow::wUpdateWindow() {
  SetTitle("ZOV - Software Update");
  SetWidth(380);
  SetHeight(262);
  SetMinWidth(64);
  SetMinHeight(64);
  SetMaxWidth(32000);
  SetMaxHeight(32000);
  SetResizeable(false);
  SetFrame(1);
  SetPlacement(2);
  SetMinimizeButton(true);
  SetMaximizeButton(false);
  SetVisible(false);  // shown by CheckForUpdate or its caller
  // The callbacks capture this window. The socket is its member and the destructor cancels the
  // transfer first, so they are not meant to run on a window that is gone.
  UpdateSocket.ReceiveProgress = [this](fw::HttpSocket& s, std::int64_t r, std::int64_t t) {
    UpdateSocket_ReceiveProgress(s, r, t);
  };
  UpdateSocket.DownloadComplete = [this](fw::HttpSocket& s, const fw::String& u, int status, const fw::String& p) {
    UpdateSocket_DownloadComplete(s, u, status, p);
  };
  UpdateSocket.Error = [this](fw::HttpSocket& s, int code, const fw::String& m) { UpdateSocket_Error(s, code, m); };
  fw::BuildForm(*this, kControls, kHandlers);
}

wUpdateWindow::~wUpdateWindow() {
  // Covers a window destroyed without Event_Close. After a normal close PartialFile is already
  // empty and nothing is removed here. The transfer is cancelled before the removal, so that it
  // does not go on writing to the file.
  UpdateSocket.Cancel();
  if (!PartialFile.IsEmpty()) std::remove(PartialFile.Utf8().c_str());
}

fw::Label& wUpdateWindow::Label1() const { return Get<fw::Label>("Label1"); }
fw::Label& wUpdateWindow::Label2() const { return Get<fw::Label>("Label2"); }
fw::Label& wUpdateWindow::lblSoftwareName() const { return Get<fw::Label>("lblSoftwareName"); }
fw::Label& wUpdateWindow::lblCurrentVersion() const { return Get<fw::Label>("lblCurrentVersion"); }
fw::Label& wUpdateWindow::Label3() const { return Get<fw::Label>("Label3"); }
fw::Label& wUpdateWindow::Label4() const { return Get<fw::Label>("Label4"); }
fw::Label& wUpdateWindow::lblLatestVersion() const { return Get<fw::Label>("lblLatestVersion"); }
fw::PushButton& wUpdateWindow::btnInstall() const { return Get<fw::PushButton>("btnInstall"); }
fw::PushButton& wUpdateWindow::btnClose() const { return Get<fw::PushButton>("btnClose"); }
fw::ProgressBar& wUpdateWindow::ProgBar() const { return Get<fw::ProgressBar>("ProgBar"); }
fw::Label& wUpdateWindow::lblPleaseWait() const { return Get<fw::Label>("lblPleaseWait"); }

void wUpdateWindow::Event_Open() {
  if (ZOVShared::Prefs) ApplyWindowStyle(*this);
}

void wUpdateWindow::Event_Close() {
  // A download under way ends with the window and leaves nothing behind.
  UpdateSocket.Cancel();
  if (!PartialFile.IsEmpty()) std::remove(PartialFile.Utf8().c_str());
  // Cleared so that the destructor does not delete the same path again.
  PartialFile = fw::String();
  fw::Window::Event_Close();
}

// An update opens the window modally even for a silent check. Without one, a silent check closes
// the window, while an open check leaves it with the result in the headline and the install button
// disabled.
void wUpdateWindow::CheckForUpdate(bool silent) {
  const fw::String base = online::ServerBase(online::kUpdateServerKey, online::kDefaultUpdateServer);
  DownloadPath = "ZOV.dmg";
  DownloadURL = base + "/updates/ZOV/ZOV.dmg";
  SoftwareName = "ZOV";
  VersionURL = base + "/updates/ZOV/version.txt";
  fw::Application& app = fw::App();
  // Has to be set before UpdateAvailable runs, which copies it into LatestVersion when nothing
  // newer is found.
  CurrentVersion = fw::Str(static_cast<std::int32_t>(app.MajorVersion())) + "." +
                   fw::Str(static_cast<std::int32_t>(app.MinorVersion())) + "." +
                   fw::Str(static_cast<std::int32_t>(app.BugVersion()));
  if (UpdateAvailable()) {
    fw::Ref<fw::FolderItem> downloads = DownloadsFolder();
    if (downloads && !downloads->Exists()) {
      // A failure to create the folder is swallowed, so the update is still offered.
      try {
        downloads->CreateAsFolder();
      } catch (const std::exception&) {
      }
    }
    lblSoftwareName().SetText(SoftwareName);
    lblCurrentVersion().SetText(CurrentVersion);
    lblLatestVersion().SetText(LatestVersion);
    fw::Ref<fw::FolderItem> target = downloads ? downloads->Child(DownloadPath) : nullptr;
    TargetFile = target ? target->NativePath() : fw::String();
    // The button handlers run while this call is active, so the labels and TargetFile must be set
    // before it.
    ShowModal();
    return;
  }
  lblSoftwareName().SetText(SoftwareName);
  lblCurrentVersion().SetText(CurrentVersion);
  lblLatestVersion().SetText(LatestVersion);
  if (silent) {
    // An empty CheckOutcome means the list was read and nothing newer was found; that is not
    // logged.
    if (!CheckOutcome.IsEmpty()) fw::Log("Update check: " + CheckOutcome, 1);
    Close();
    return;
  }
  lblLatestVersion().SetText(LatestVersion);
  // There is nothing to install, whether the running version is the newest or the check failed.
  btnInstall().SetEnabled(false);
  // Only a version list that was read tells that this one is the newest.
  if (CheckOutcome.IsEmpty()) {
    Label1().SetText("Sie besitzen die neueste Version!");
    return;
  }
  Label1().SetText(CheckOutcome);
  ShowErrorBox(CheckOutcome, "Ob es eine neuere Version gibt, konnte nicht geprüft werden (" + VersionURL + ").", this);
}

bool wUpdateWindow::UpdateAvailable() {
  fw::HttpClient client;
  client.TimeoutMs = VersionTimeoutMs;
  client.MaxBytes = 64 * 1024;
  const fw::HttpResponse answer = client.Get(VersionURL);
  // Only a whole answer with status 200 is read; anything else is no list.
  fw::String text;
  if (answer.Status == 200 && answer.Complete()) text = fw::String::FromBytes(answer.Body);
  text = fw::Trim(text);
  // Status 0 has to be tested first, because it leaves the text empty too and would otherwise be
  // reported as a missing list. An error status or a cut-off answer falls to the second case.
  if (answer.Status == 0) CheckOutcome = kNoServer;
  else if (text.IsEmpty()) CheckOutcome = kNoVersionList;
  else CheckOutcome = fw::String();
  // The three replacements bring LF, CR and CR LF to a single "|". CR LF first turns into "||",
  // which the last one folds, so it does not produce an extra empty line that would shift the
  // index below.
  text = fw::ReplaceAllExact(text, "\n", "|");
  text = fw::ReplaceAllExact(text, "\r", "|");
  text = fw::ReplaceAllExact(text, "||", "|");
  const fw::Array<fw::String> lines = fw::Split(text, "|");
  const int count = static_cast<int>(lines.Count());
  if (count == 0) return false;
  fw::Application& app = fw::App();
  Version running;
  running.part[0] = app.MajorVersion();
  running.part[1] = app.MinorVersion();
  running.part[2] = app.BugVersion();
  // The list is counted from 0, so major version 2 looks at lines[1]. Major version 0 gives -1,
  // which the range test below excludes.
  const int index = app.MajorVersion() - 1;
  // No line for the running major version reads as "not newer".
  const bool lineNewer = index >= 0 && index < count && Newer(ParseVersion(lines[index]), running);
  // More lines than the running major number means that a higher major version is listed: three
  // lines with version 2 running.
  const bool newerMajorListed = count > app.MajorVersion();
  // What is offered is the newest version, the last line - and only when it
  // is greater than the running one (an empty line reads as 0.0.0).
  const fw::String last = lines[count - 1];
  if ((lineNewer || (newerMajorListed && MajorChangeUpgrade())) && Newer(ParseVersion(last), running)) {
    LatestVersion = last;
    return true;
  }
  LatestVersion = CurrentVersion;
  return false;
}

// Consent to a change of major version, given without asking. With false here, only a newer line
// for the running major version would lead to an offer.
bool wUpdateWindow::MajorChangeUpgrade() { return true; }

void wUpdateWindow::btnInstall_Action(fw::PushButton&) {
  // Both buttons go before anything else happens, so a second click cannot start another transfer.
  // DownloadFailed brings back only "Schließen".
  btnInstall().SetVisible(false);
  btnClose().SetVisible(false);
  lblPleaseWait().SetVisible(true);
  ProgBar().SetVisible(true);
  ProgBar().SetMaximum(260);
  ProgBar().SetValue(0);
  if (TargetFile.IsEmpty()) {
    DownloadFailed("Das Update konnte nicht heruntergeladen werden.", "Kein Ordner \"Downloads\".");
    return;
  }
  fw::Ref<fw::FolderItem> target = fw::GetFolderItem(TargetFile, fw::FolderItem::PathTypeAbsolute);
  fw::Ref<fw::FolderItem> folder = target ? target->Parent() : nullptr;
  // The temporary file, ".ZOV.dmg.part", lies in the target's own folder, so the later rename does
  // not have to cross file systems, where std::rename can fail.
  fw::Ref<fw::FolderItem> partial = folder ? folder->Child("." + DownloadPath + ".part") : nullptr;
  if (!partial) {
    DownloadFailed("Das Update konnte nicht heruntergeladen werden.", "Kein Ordner \"Downloads\".");
    return;
  }
  // Stored before the transfer starts, so that each way of ending it finds the file to delete.
  PartialFile = partial->NativePath();
  UpdateSocket.Get(DownloadURL, PartialFile);
}

void wUpdateWindow::btnClose_Action(fw::PushButton&) { Close(); }

void wUpdateWindow::UpdateSocket_ReceiveProgress(fw::HttpSocket&, std::int64_t received, std::int64_t total) {
  if (total <= 0) {
    // No size known: a busy bar.
    ProgBar().SetMaximum(0);
    return;
  }
  // Set again on each call, because an earlier call without a known size may have left the maximum
  // at 0. Half of the bytes received gives 130 of 260.
  ProgBar().SetMaximum(260);
  ProgBar().SetValue(static_cast<int>(std::lround(static_cast<double>(received) / static_cast<double>(total) * 260.0)));
}

void wUpdateWindow::DownloadFailed(const fw::String& message, const fw::String& explanation) {
  // Stops the transfer before its file is removed. The path is cleared before the box opens, so
  // closing the window meanwhile does not delete it again.
  UpdateSocket.Cancel();
  if (!PartialFile.IsEmpty()) std::remove(PartialFile.Utf8().c_str());
  PartialFile = fw::String();
  ShowErrorBox(message, explanation, this);
  // The window may have been closed while the box was open; its controls are then left alone.
  if (IsClosed()) return;
  lblPleaseWait().SetVisible(false);
  ProgBar().SetVisible(false);
  btnClose().SetVisible(true);
}

void wUpdateWindow::UpdateSocket_Error(fw::HttpSocket&, int code, const fw::String& message) {
  DownloadFailed("Das Update konnte nicht heruntergeladen werden.",
                 "Fehler " + fw::Str(static_cast<std::int32_t>(code)) + ": " + message);
}

// The order is fixed: status, signature, verification, rename, launch, quit. Each step that fails
// before the launch goes through DownloadFailed, which deletes the temporary file, and returns, so
// the later steps do not run.
void wUpdateWindow::UpdateSocket_DownloadComplete(fw::HttpSocket&, const fw::String&, int status, const fw::String&) {
  if (status != 200) {
    DownloadFailed("Das Update konnte nicht heruntergeladen werden.",
                   "Der Server antwortet mit " + fw::Str(static_cast<std::int32_t>(status)) + ".");
    return;
  }
  // The signature, then the check; nothing of the file is used before.
  fw::HttpClient client;
  client.TimeoutMs = 15000;
  client.MaxBytes = 64 * 1024;
  // The signature lies beside the installer, under the same address with ".sig" added. This call
  // waits for the answer, with a limit of 15 seconds.
  const fw::HttpResponse sig = client.Get(DownloadURL + ".sig");
  if (sig.Status != 200 || !sig.Complete()) {
    DownloadFailed("Das Update hat die Prüfung der Signatur nicht bestanden und wurde gelöscht.",
                   "Die Signatur fehlt.");
    return;
  }
  fw::String why;
  // The check reads the file under its temporary name, so a download that fails it does not reach
  // the final name.
  if (!online::VerifyInstaller(PartialFile, sig.Body, &why)) {
    DownloadFailed("Das Update hat die Prüfung der Signatur nicht bestanden und wurde gelöscht.", why);
    return;
  }
  // Verified: into place, replacing an older one.
  const std::string from = PartialFile.Utf8(), to = TargetFile.Utf8();
  if (std::rename(from.c_str(), to.c_str()) != 0) {
    DownloadFailed("Das Update konnte nicht gespeichert werden.", TargetFile);
    return;
  }
  // The temporary name no longer exists after the rename; clearing it keeps the clean-up in
  // Event_Close and the destructor from acting on it.
  PartialFile = fw::String();
  ShowInfoBox("Update wurde heruntergeladen!", "Programm wird beendet und das DMG geöffnet",
              "Achtung!\nZiehen sie das ZOV Symbol im Finder vom DMG Ordner in den Programmordner!", this);
  fw::Ref<fw::FolderItem> file = fw::GetFolderItem(TargetFile, fw::FolderItem::PathTypeAbsolute);
  if (file) fw::LaunchFile(*file);
  // The program quits even when no file item was found to open.
  fw::App().Quit();
}
