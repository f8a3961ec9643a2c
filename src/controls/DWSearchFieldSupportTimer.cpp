#include "controls/DWSearchFieldSupportTimer.h"

#include "controls/DWSearchFieldSupportInterface.h"

DWSearchFieldSupportTimer::DWSearchFieldSupportTimer(DWSearchFieldSupportInterface* c) : caller(c) {
  SetMode(0);
  SetPeriod(kPeriodMs);
}

void DWSearchFieldSupportTimer::Start() {
  // Setting the mode again would restart the count and skip a blink.
  if (Mode() != 2) SetMode(2);
}

void DWSearchFieldSupportTimer::Stop() {
  if (Mode() != 0) SetMode(0);
}

void DWSearchFieldSupportTimer::Detach() {
  Stop();
  caller = nullptr;
}

void DWSearchFieldSupportTimer::Event_Action() {
  if (caller) caller->ToggleChariot();
  fw::Timer::Event_Action();
}
