// Clipboard: the system clipboard (main thread only).
//
// Needs the QGuiApplication; without one the clipboard reads as empty and
// writes are dropped. Under the offscreen platform (tests) it works within
// the process. Text is kept exactly as given (CR line ends stay CR).
#pragma once

#include "fw/Ref.h"
#include "fw/String.h"

namespace fw {

class Picture;

class Clipboard {
 public:
  Clipboard() = default;

  String Text() const;                 // "" when there is no text
  void SetText(const String& text);    // replaces everything, also with ""
  bool TextAvailable() const;          // never throws

  Ref<fw::Picture> Picture() const;    // nil when there is no picture
  void SetPicture(const Ref<fw::Picture>& p);  // as it shows (mask applied)
  bool PictureAvailable() const;

  void Close() {}
};

}  // namespace fw
