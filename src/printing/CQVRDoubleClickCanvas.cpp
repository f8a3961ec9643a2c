/*
 * Sorts presses into single and double clicks by comparing each with the time of the last single
 * press and the place of the last press of either kind. Event_Open has to run first, as the
 * interval is 0 until then.
 */
#include "printing/CQVRDoubleClickCanvas.h"

#include "fw/Clock.h"
#include "fw/Keyboard.h"
#include "fw/Screen.h"

CQVRDoubleClickCanvas::CQVRDoubleClickCanvas() = default;
CQVRDoubleClickCanvas::~CQVRDoubleClickCanvas() = default;

std::int32_t CQVRDoubleClickCanvas::getTimeForDoubleClick() const { return fw::DoubleClickTime(); }

bool CQVRDoubleClickCanvas::MouseDown_InDoubleClickRange(int x, int y) const {
  return eiLastClick_X - 5 <= x && x <= eiLastClick_X + 5 && eiLastClick_Y - 5 <= y && y <= eiLastClick_Y + 5;
}

void CQVRDoubleClickCanvas::Event_Open() {
  eiDoubleClickTime = getTimeForDoubleClick();
  fw::Canvas::Event_Open();  // raises Open
}

bool CQVRDoubleClickCanvas::Event_MouseDown(int x, int y) {
  if (fw::IsContextualClick()) return false;
  const std::int64_t now = fw::Ticks();
  // With an interval of 30 and a single press at tick 100, presses at 120 and 125 in range are
  // both double clicks, while one at 131 is single and starts a new interval.
  if (hasLastClick_ && now - eiLastClickTime <= eiDoubleClickTime && MouseDown_InDoubleClickRange(x, y)) {
    eiLastClick_X = x;
    eiLastClick_Y = y;
    onDoubleClick(*this);
  } else {
    eiLastClickTime = fw::Ticks();
    hasLastClick_ = true;
    eiLastClick_X = x;
    eiLastClick_Y = y;
    MouseDown(*this, x, y);
  }
  return false;
}
