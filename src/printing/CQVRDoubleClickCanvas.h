// CQVRDoubleClickCanvas: a canvas that tells double clicks itself from
// single mouse-downs: a press within the system's double-click interval
// (read once, when the canvas opens, in ticks of 1/60 s) of the last single
// press and within 5 pixels of the last press in x and in y (bounds
// included) raises onDoubleClick instead of MouseDown. The double click's
// own time is not kept, so a third quick press near the second is a double
// click again while the interval since the first has not passed. The very
// first press is never a double click.
//
// Contextual clicks (right button, Control-click) are left alone: they raise
// nothing and change nothing, so the presses around one still pair. Every
// other press raises MouseDown (its result is not used). The canvas never
// claims the mouse: no MouseDrag or MouseUp follow through it.
//
// Open is raised once when the canvas opens, after the interval was read.
//
// Form kind "CQVRDoubleClickCanvas".
#pragma once

#include <cstdint>

#include "fw/Canvas.h"
#include "fw/Event.h"

class CQVRDoubleClickCanvas : public fw::Canvas {
 public:
  CQVRDoubleClickCanvas();
  ~CQVRDoubleClickCanvas() override;

  fw::Event<void(CQVRDoubleClickCanvas&)> onDoubleClick;

  void Event_Open() override;
  bool Event_MouseDown(int x, int y) override;
  // The layer's own double click is not used: this canvas counts them itself.
  void Event_DoubleClick(int, int) override {}

  // The interval read at the opening, in ticks.
  std::int32_t DoubleClickTime() const { return eiDoubleClickTime; }

 private:
  std::int32_t getTimeForDoubleClick() const;
  bool MouseDown_InDoubleClickRange(int x, int y) const;

  std::int32_t eiDoubleClickTime = 0;
  std::int64_t eiLastClickTime = 0;
  std::int32_t eiLastClick_X = 0;
  std::int32_t eiLastClick_Y = 0;
  bool hasLastClick_ = false;
};
