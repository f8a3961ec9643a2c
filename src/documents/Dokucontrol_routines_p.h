// Small routines several of the central view's source files share (private
// to src/documents).
#pragma once

#include "fw/Color.h"
#include "fw/Graphics.h"
#include "fw/RectControl.h"
#include "fw/Window.h"
#include "runtime/ZOVShared.h"

namespace dokucontrol {

// The window's next or previous control in its focus order; true (the key
// is handled).
inline bool FocusNext(fw::RectControl& from) {
  if (fw::Window* w = from.Window()) w->FocusNext();
  return true;
}
inline bool FocusPrevious(fw::RectControl& from) {
  if (fw::Window* w = from.Window()) w->FocusPrevious();
  return true;
}

// The background of an unselected list row `w` x `h`: without alternating
// colours a light cell with a pink bottom and an olive left line, with them
// every even row in the alternate colour.
inline void PaintPlainRowBackground(fw::Graphics& g, int w, int h, int row) {
  if (!ZOVShared::ListboxalternateColor) {
    g.SetForeColor(fw::Color::RGB(0xF8, 0xF8, 0xF7));
    g.FillRect(0, 0, w, h);
    g.SetForeColor(fw::Color::RGB(0xFE, 0xE5, 0xE9));
    g.DrawLine(1, h - 1, w - 2, h - 1);
    g.SetForeColor(fw::Color::RGB(0xCC, 0xCC, 0x99));
    g.DrawLine(1, 1, 1, h);
  } else if (row % 2 == 0) {
    g.SetForeColor(ZOVShared::AlternateColor);
    g.FillRect(0, 0, w, h);
  }
}

}  // namespace dokucontrol
