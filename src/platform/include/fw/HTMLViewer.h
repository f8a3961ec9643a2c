// HTMLViewer: shows what an address gives - for now pictures only. LoadURL
// fetches the address with the layer's HttpClient (blocking, on the main
// thread; a redirect is not followed: only the address given is loaded) and
// shows a picture answer scaled to fit, centred. Nothing in an
// answer is ever run: a page or any other answer that is not a picture is
// not shown (the viewer is emptied and ErrorMessage tells why). Print
// prints the shown picture through the print dialog, fitted to the page.
#pragma once

#include "fw/Event.h"
#include "fw/Picture.h"
#include "fw/RectControl.h"
#include "fw/Ref.h"
#include "fw/String.h"

namespace fw {

class HTMLViewer : public RectControl {
 public:
  HTMLViewer();
  ~HTMLViewer() override;

  // Loads and shows `url`; true when a picture is shown.
  bool LoadURL(const String& url);
  // The address last asked for.
  String URL() const;
  // The picture shown, nil when none.
  Ref<Picture> ShownPicture() const;
  // Why the last LoadURL shows nothing, "" when it shows a picture.
  String ErrorMessage() const;
  // Prints the shown picture; false when nothing is shown or the print was
  // cancelled.
  bool Print();
  // Milliseconds a LoadURL may take.
  int TimeoutMs() const;
  void SetTimeoutMs(int ms);

  // Raised after a LoadURL that shows a picture.
  Event<void(HTMLViewer&, const String& url)> DocumentComplete;
  virtual void Event_DocumentComplete(const String& url);

 protected:
  QWidget* CreateWidget(QWidget* parent) override;
  bool Focusable() const override { return false; }

 private:
  String url_;
  String error_;
  Ref<Picture> picture_;
  int timeoutMs_;
  void Mirror(QWidget* target = nullptr);
};

}  // namespace fw
