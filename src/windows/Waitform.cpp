/*
 * Shows a small wait window that opens itself: the constructor builds the controls and then calls
 * Show, so creating the object is enough. Opening picks the colours and centres the window on the
 * first screen.
 */
#include "windows/Waitform.h"

#include "runtime/ZOVShared.h"
#include "common/WindowStyle.h"
#include "fw/FormBuilder.h"
#include "fw/RectControl.h"
#include "fw/Screen.h"

namespace {

const fw::ControlSpec kControls[] = {
    {"ProgressWheel1", -1, "ProgressWheel", nullptr, 0, 187, 47, 37, 36, "", -1, nullptr, {}},
    {"Label1", -1, "Label", nullptr, 0, 42, 114, 327, 20, "", -1, "In Bearbeitung",
     {{"TextColor", fw::Color::RGB(0, 0, 0)}, {"TextAlign", 1}}},
};

}  // namespace

Waitform::Waitform() {
  SetTitle("Moment bitte ...");
  SetFrame(2);  // a title bar without a close box
  SetWidth(411);
  SetHeight(184);
  SetResizeable(false);
  fw::BuildForm(*this, kControls);
  Show();
}

void Waitform::Event_Open() {
  Control(0).Refresh();
  // The window can appear before the preferences are loaded; it then gets a fixed light background
  // instead of the common style.
  if (ZOVShared::Prefs) {
    ApplyWindowStyle(*this);
  } else {
    SetHasBackColor(true);
    SetBackColor(fw::Color::RGB(0xEC, 0xEC, 0xE6));
  }
  if (fw::ScreenCount() > 0) {
    fw::DisplayScreen s = fw::Screen(0);
    // With 800 available pixels and a height of 184 the offset is 400 - 92 = 308, added to the top
    // of the available area.
    SetTop(s.AvailableTop() + static_cast<int>(s.AvailableHeight() / 2.0 - Height() / 2.0));
    SetLeft(s.AvailableLeft() + static_cast<int>(s.AvailableWidth() / 2.0 - Width() / 2.0));
  }
  Refresh();
  fw::Window::Event_Open();
}
