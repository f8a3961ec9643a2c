/*
 * Builds the preview window from two tables, one of controls and one of event handlers, and passes
 * keys on to the report viewer. The close button and the viewer's HasPrintet event both end in
 * Close. Opening first applies the window style and then fits the height to the main screen.
 */
#include "printing/Previewform.h"

#include <algorithm>

#include "common/WindowStyle.h"
#include "controls/btnPushButton.h"
#include "fw/Canvas.h"
#include "fw/FormBuilder.h"
#include "fw/Screen.h"
#include "fw/ScrollBar.h"
#include "fw/Text.h"
#include "printing/ReportViewer.h"
#include "runtime/ZOVShared.h"

namespace {

// The names in the first column are the ones the getters below look up with Get, so a control
// renamed here must be renamed there too.
const fw::ControlSpec kControls[] = {
    {"ReportViewer1", -1, "ReportViewer", nullptr, 0, 8, 4, 902, 649, "LTRB", 0, nullptr, {{"Transparent", true}}},
    {"btnPushButton1", -1, "btnPushButton", nullptr, 0, 764, 665, 134, 20, "RB", 1, "Schliesen",
     {{"Cancel", true}, {"Default", false}, {"TextFont", "System"}, {"EnterStop", true}}},
};

const fw::HandlerSpec kHandlers[] = {
    FW_ON(btnPushButton1, Action, &Previewform::btnPushButton1_Action),
    FW_ON(ReportViewer1, HasPrintet, &Previewform::ReportViewer1_HasPrintet),
};

}  // namespace

Previewform::Previewform() {
  SetTitle("ZOV Druckvorschau");
  SetWidth(918);
  SetHeight(705);
  SetMinWidth(500);
  SetMinHeight(700);
  SetMaxWidth(32000);
  SetMaxHeight(32000);
  SetPlacement(2);
  SetFrame(8);
  SetMinimizeButton(true);
  SetMaximizeButton(false);
  SetResizeable(true);
  SetVisible(false);
  fw::BuildForm(*this, kControls, kHandlers);
}

Previewform::~Previewform() = default;

ReportViewer& Previewform::ReportViewer1() const { return Get<ReportViewer>("ReportViewer1"); }
btnPushButton& Previewform::btnPushButton1() const { return Get<btnPushButton>("btnPushButton1"); }

void Previewform::btnPushButton1_Action(fw::PushButton&) { Close(); }
void Previewform::ReportViewer1_HasPrintet(ReportViewer&) { Close(); }

void Previewform::Event_Open() {
  if (ZOVShared::Prefs) ApplyWindowStyle(*this);
  // A main screen lower than the window: the window takes its height (and
  // may then be lower than its usual minimum).
  const int available = fw::Screen(0).AvailableHeight();
  // With 680 available, the minimum drops from 700 to 680 before the height is set, so the height
  // is never set below the minimum; with 702 the minimum stays 700 and only the height changes. An
  // available height of 0 changes nothing.
  if (available > 0 && available < Height()) {
    SetMinHeight(std::min(MinHeight(), available));
    SetHeight(available);
  }
  fw::Window::Event_Open();
}

bool Previewform::Event_KeyDown(const fw::String& key) {
  ReportViewer& viewer = ReportViewer1();
  fw::ScrollBar& bar = viewer.ScrollBar1();
  // Codes 28 to 31 are the left, right, up and down arrows.
  switch (fw::Asc(key)) {
    case 13: viewer.Printme(); break;
    case 27: Close(); break;
    case 28: viewer.back(); break;
    case 29: viewer.Forward(); break;
    case 30:
      // Held at the bar's limits: with a minimum of 0, a value of 3 goes to 0 and not to -2. The
      // canvas is then invalidated so that it is drawn at the new position.
      bar.SetValue(std::max(bar.Value() - 5, bar.Minimum()));
      viewer.Canvas1().Invalidate(false);
      break;
    case 31:
      bar.SetValue(std::min(bar.Value() + 5, bar.Maximum()));
      viewer.Canvas1().Invalidate(false);
      break;
    default: break;
  }
  return false;
}
