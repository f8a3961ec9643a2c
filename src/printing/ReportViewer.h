// ReportViewer: shows a finished report document (fw::ReportDocument) one
// page at a time: the page on a canvas, fitted to the canvas height and
// enlarged by the zoom slider (0 to 10 is 1.0 to 2.0 times), a vertical
// scroll bar over the page picture's rows, a page popup "Seite: i von n",
// and buttons that print every page and export every page as a JPEG file.
//
// The slider's value is the preference "Zoom", which the workspace's report
// preview keeps as its zoom step under the same key: each reader takes it
// into its own range, this one 0 to 10. It is read when the slider opens and
// stored (and the preferences saved) when the viewer closes.
//
// Printing uses the stored printer setup (PrintSettings): without one the
// page setup dialog is shown once and its answer stored. Each page is fitted
// into the printable area, keeping its proportions.
//
// Until SetDocument, back, Forward, Printme and SavePic do nothing.
// Form kind "ReportViewer" (registered by RegisterProgramKinds).
#pragma once

#include <cstdint>

#include "fw/ContainerControl.h"
#include "fw/Event.h"
#include "fw/Ref.h"
#include "fw/ReportDocument.h"

class PSButton;
class cnvVerlauf;
namespace fw {
class Canvas;
class Graphics;
class Picture;
class PopupMenu;
class Rectangle;
class ScrollBar;
class Slider;
}  // namespace fw

class ReportViewer : public fw::ContainerControl {
 public:
  ReportViewer();
  ~ReportViewer() override;

  fw::Rectangle& Rectangle1() const;
  fw::Canvas& Canvas1() const;
  fw::ScrollBar& ScrollBar1() const;
  fw::Slider& slZoom() const;
  PSButton& PSButton1() const;
  PSButton& PSButton2() const;
  cnvVerlauf& cnvVerlauf1() const;
  fw::PopupMenu& pPage() const;

  void Canvas1_Paint(fw::Canvas& sender, fw::Graphics& g);
  void ScrollBar1_ValueChanged(fw::ScrollBar& sender);
  void slZoom_ValueChanged(fw::Slider& sender);
  void slZoom_Open(fw::RectControl& sender);
  void PSButton1_Action(PSButton& sender);
  void PSButton2_Action(PSButton& sender);
  void pPage_Change(fw::PopupMenu& sender);
  void Event_Close() override;

  // Shows `doc` from its first page (a document without pages: none).
  void SetDocument(const fw::Ref<fw::ReportDocument>& doc);
  // Prints every page with the stored printer setup.
  void Printme();
  // The previous and the next page; nothing at either end.
  void back();
  void Forward();
  // Every page as "<n>doc.jpg" into a folder the user chooses.
  void SavePic();

  // The page count of the document shown (0 before SetDocument).
  std::int32_t Seiten = 0;
  // The page shown, from 1 (0: none).
  std::int32_t CurrentPage() const { return mCurrentPage; }
  const fw::Ref<fw::ReportDocument>& Document() const { return mDocument; }

  // Declared for the host window, which closes on it; printing leaves the
  // viewer and its window open, so nothing raises it.
  fw::Event<void(ReportViewer&)> HasPrintet;

  // Where a page picture of width x height is drawn on a canvas `canvasHeight`
  // high at zoom step `zoom` (0 to 10): fitted to the canvas height, keeping
  // its proportions, then enlarged by zoom / 10 + 1.
  struct DrawnRect {
    int left, top, width, height;
  };
  static DrawnRect PageRect(int width, int height, int canvasHeight, int zoom);
  // The stored zoom taken into the slider's range.
  static int ClampZoom(std::int32_t stored);

 protected:
  fw::Ref<fw::ReportDocument> mDocument;

 private:
  void SetCurrentPage(std::int32_t page, bool fromPopup);

  std::int32_t mCurrentPage = 0;
  fw::Ref<fw::Picture> mCurrentPicture;
  bool selectingPage_ = false;  // pPage is set by SetCurrentPage itself
};
