// wUpdateWindow: the window "ZOV - Software Update". CheckForUpdate compares
// the running version with the update server's "version.txt" (the preference
// "UpdateServerURL", else a placeholder under .invalid); a newer version is
// offered, and "Update laden und starten" downloads "ZOV.dmg" into the
// Downloads folder. The file is received under a temporary name, and only
// with status 200, its complete length and a valid signature ("ZOV.dmg.sig",
// checked against the maker's key) is it put in place, handed to the
// desktop's handler, and the program quits. A check that read no version
// list says so (the server not reached, or no list in its answer), in its
// headline and in an error box, instead of calling the running version the
// newest; the start-up check only logs it. Any failure removes the file,
// says why and gives "Schließen" back. One shared instance
// (fw::Shared<wUpdateWindow>()), created hidden.
#pragma once

#include <cstdint>

#include "fw/HttpSocket.h"
#include "fw/String.h"
#include "fw/Window.h"

namespace fw {
class Label;
class ProgressBar;
class PushButton;
}  // namespace fw

class wUpdateWindow : public fw::Window {
 public:
  wUpdateWindow();
  ~wUpdateWindow() override;

  // silent: the start-up check (the window shows only with an update).
  void CheckForUpdate(bool silent);

  fw::Label& Label1() const;
  fw::Label& Label2() const;
  fw::Label& lblSoftwareName() const;
  fw::Label& lblCurrentVersion() const;
  fw::Label& Label3() const;
  fw::Label& Label4() const;
  fw::Label& lblLatestVersion() const;
  fw::PushButton& btnInstall() const;
  fw::PushButton& btnClose() const;
  fw::ProgressBar& ProgBar() const;
  fw::Label& lblPleaseWait() const;

  fw::HttpSocket UpdateSocket;

  void btnInstall_Action(fw::PushButton& sender);
  void btnClose_Action(fw::PushButton& sender);
  void UpdateSocket_ReceiveProgress(fw::HttpSocket& sender, std::int64_t received, std::int64_t total);
  void UpdateSocket_DownloadComplete(fw::HttpSocket& sender, const fw::String& url, int status,
                                     const fw::String& path);
  void UpdateSocket_Error(fw::HttpSocket& sender, int code, const fw::String& message);
  void Event_Open() override;
  void Event_Close() override;

  // How long the version file may take.
  int VersionTimeoutMs = 5000;

  const fw::String& LatestVersionText() const { return LatestVersion; }

  // What the last check says in place of "Sie besitzen die neueste
  // Version!" when it read no version list: kNoServer when no server
  // answered, kNoVersionList when the answer held none (an error status, a
  // cut-off or empty file); "" when the list was read.
  static constexpr const char* kNoServer = "Update-Server nicht erreichbar!";
  static constexpr const char* kNoVersionList = "Keine Versionsliste erhalten!";
  fw::String CheckOutcome;
  const fw::String& DownloadAddress() const { return DownloadURL; }

 private:
  bool UpdateAvailable();
  bool MajorChangeUpgrade();
  // Removes the partial file, tells why, and gives "Schließen" back.
  void DownloadFailed(const fw::String& message, const fw::String& explanation);

  fw::String DownloadPath;
  fw::String DownloadURL;
  fw::String VersionURL;
  fw::String CurrentVersion;
  fw::String LatestVersion;
  fw::String SoftwareName;
  fw::String TargetFile;   // Downloads/ZOV.dmg
  fw::String PartialFile;  // the transfer's temporary file beside it
};
