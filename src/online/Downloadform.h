// Downloadform: the window "Download Dateien". Lists the files of the
// download catalogue (TemplatesList) missing from the data folder and, on
// one press of "Download", fetches them one after another from the download
// server (the preference "DownloadServerURL", else the catalogue's own
// address) into their sub-folders; after the last one it closes itself.
//
// A file is received under a temporary name beside its target (".<name>.part")
// and renamed into place only after a status of 200 and the complete length;
// a failed, cancelled or abandoned transfer leaves nothing behind. A layout
// (".kdf") is received only up to the layout limit (kdf::kFileLimit) and
// kept only when it is one the program reads (its first line the report
// section); else the box of a failed download says why and nothing stays. A
// transfer that receives nothing for 30 seconds ends as a socket error.
// One shared instance (fw::Shared<Downloadform>()).
#pragma once

#include <cstdint>

#include "fw/HttpSocket.h"
#include "fw/String.h"
#include "fw/Window.h"

namespace fw {
class Label;
class Listbox;
class ProgressBar;
class ProgressWheel;
class PushButton;
class RectControl;
}  // namespace fw

class Downloadform : public fw::Window {
 public:
  Downloadform();
  ~Downloadform() override;

  fw::PushButton& btnDownload() const;
  fw::Listbox& FileList() const;
  fw::ProgressBar& ProgressBar1() const;
  fw::Label& Label1() const;
  fw::PushButton& btnCancel() const;
  fw::Label& Status() const;
  fw::ProgressWheel& weehl() const;

  fw::HttpSocket httpSock;

  void httpSock_ReceiveProgress(fw::HttpSocket& sender, std::int64_t received, std::int64_t total);
  void httpSock_Error(fw::HttpSocket& sender, int code, const fw::String& message);
  void httpSock_DownloadComplete(fw::HttpSocket& sender, const fw::String& url, int status, const fw::String& path);
  void btnDownload_Action(fw::PushButton& sender);
  void FileList_Open(fw::RectControl& sender);
  void btnCancel_Action(fw::PushButton& sender);
  void Event_Open() override;
  void Event_Close() override;

  void Beginndownload();
  void LoadList();
  void Addrowandcheck(const fw::String& filename, const fw::String& weblocation, const fw::String& folder);

  // The status text of a failed download's box ("" for 200).
  static fw::String StatusText(int status);

 private:
  // The transfer under way: its address, its temporary file, where it goes
  // and the most it may bring (0: no limit).
  fw::String url_;
  fw::String partial_;
  fw::String target_;
  std::int64_t limit_ = 0;
  void RemovePartial();
  // The next file of the list, or the window closes after the last.
  void NextDownload();
};
