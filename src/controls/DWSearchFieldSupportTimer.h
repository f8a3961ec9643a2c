// DWSearchFieldSupportTimer: the blink timer of a search field's caret.
//
// Made (with New<>) by the field when it opens, with the field as caller; it
// starts off with a period of 800 ms. Start makes it fire every 800 ms until
// Stop; each tick calls caller->ToggleChariot(). The field owns the timer and
// calls Detach() before it dies, so no tick reaches a field that is gone.
#pragma once

#include "fw/Timer.h"

class DWSearchFieldSupportInterface;

class DWSearchFieldSupportTimer : public fw::Timer {
 public:
  static constexpr int kPeriodMs = 800;

  explicit DWSearchFieldSupportTimer(DWSearchFieldSupportInterface* caller);

  // Fires every 800 ms from now on; a running timer keeps its phase.
  void Start();
  // Stops firing; a stopped timer stays stopped.
  void Stop();
  // Forgets the caller (and stops): later ticks do nothing.
  void Detach();

  void Event_Action() override;

 private:
  DWSearchFieldSupportInterface* caller;
};
