// HTMLViewer: shows what an address gives - a picture - or a page of HTML
// text handed over by the program.
//
// LoadURL fetches the address with the layer's HttpClient (blocking, on the
// main thread; a redirect is not followed: only the address given is loaded)
// and shows a picture answer scaled to fit, centred. Nothing in
// an answer is ever run: a page or any other answer that is not a picture is
// not shown (the viewer is emptied and ErrorMessage tells why).
//
// LoadPage shows an HTML text as the document located at a file: the page
// runs no scripts (there is no script engine), loads nothing remote, and
// resolves only relative references (and file: addresses) naming a regular
// file directly inside that file's folder - a mail's own parts saved there.
// Everything else (http:, https:, data:, a path out of the folder, a link)
// stays unloaded. A link is never followed by the viewer: a click on one
// hands http:, https: and mailto: addresses to the desktop through
// fw::ShowURL (so fw::SetUrlOpener) and does nothing else.
//
// Print prints what is shown through the print dialog: the picture fitted to
// the page, a page of HTML over as many pages as it needs.
#pragma once

#include "fw/Event.h"
#include "fw/FolderItem.h"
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
  // Prints what is shown; false when nothing is shown or the print was
  // cancelled.
  bool Print();
  // Milliseconds a LoadURL may take.
  int TimeoutMs() const;
  void SetTimeoutMs(int ms);

  // Shows `html` as the page at `file` (nil: no file, so nothing but the
  // text itself resolves). Raises DocumentBegin, then DocumentComplete.
  void LoadPage(const String& html, const Ref<FolderItem>& file);
  // True while a page (not a picture) is shown.
  bool ShowsPage() const;
  // The HTML text of the page shown, "" when none.
  String PageHTML() const;
  // The page's text as read (tags gone, entities read), "" when none.
  String PageText() const;
  // The local file a reference of the shown page resolves to ("" when the
  // page may not load it): what the page really loads.
  String ResolveResource(const String& reference) const;
  // A click on a link of the page: http:, https: and mailto: go to
  // fw::ShowURL; true when handed over.
  bool FollowLink(const String& url);
  // The page's selection: select everything, read it, copy it to the
  // clipboard (a page is read-only: nothing is ever cut or pasted).
  void SelectAll();
  String SelectedText() const;
  void Copy();

  // Raised when LoadPage starts showing a page.
  Event<void(HTMLViewer&, const String& url)> DocumentBegin;
  virtual void Event_DocumentBegin(const String& url);
  // Raised after a LoadURL that shows a picture and after a LoadPage.
  Event<void(HTMLViewer&, const String& url)> DocumentComplete;
  virtual void Event_DocumentComplete(const String& url);

 protected:
  QWidget* CreateWidget(QWidget* parent) override;
  bool Focusable() const override { return true; }

 private:
  String url_;
  String error_;
  Ref<Picture> picture_;
  int timeoutMs_;
  bool page_ = false;
  String html_;
  String baseFolder_;  // the page's folder, "" when none
  void Mirror(QWidget* target = nullptr);
};

}  // namespace fw
