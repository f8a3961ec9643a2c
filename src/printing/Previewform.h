// Previewform: the window "ZOV Druckvorschau" that shows a report document
// in its ReportViewer (the client's account statement). One shared
// instance (fw::Shared<Previewform>()); the caller gives the viewer its
// document and shows the window modally.
//
// Keys: Return prints every page (the window stays open), Escape closes,
// left and right turn the page, up and down scroll the page by 5 rows of
// its picture. No key is marked handled. The window opens no higher than
// the main screen's available height.
#pragma once

#include "fw/Window.h"

class ReportViewer;
class btnPushButton;
namespace fw {
class PushButton;
}

class Previewform : public fw::Window {
 public:
  Previewform();
  ~Previewform() override;

  ReportViewer& ReportViewer1() const;
  btnPushButton& btnPushButton1() const;

  void btnPushButton1_Action(fw::PushButton& sender);
  void ReportViewer1_HasPrintet(ReportViewer& sender);
  bool Event_KeyDown(const fw::String& key) override;
  void Event_Open() override;
};
