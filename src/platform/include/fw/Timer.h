// Timer: a non-visual control that raises Action after Period ms.
//
// Mode 0 off, 1 single (fires once, then turns itself off), 2 multiple.
// Setting Mode to 1 or 2, Period while running, or calling Reset (re)starts
// the count. A timer runs while Mode != 0 and Enabled; it dies with its owner.
// Setters called off the main thread are queued to it. While the test clock
// is overridden (Clock::SetOverride) timers run on that clock only:
// Clock::AdvanceMs fires them in due order.
#pragma once

#include "fw/RectControl.h"

namespace fw {

// Receives PerformAction when a timer fires (AddActionNotificationReceiver).
class ActionNotificationReceiver {
 public:
  virtual ~ActionNotificationReceiver() = default;
  virtual void PerformAction() = 0;
};

class Timer : public RectControl {
 public:
  Timer();
  ~Timer() override;

  int Mode() const;
  void SetMode(int mode);
  int Period() const;  // ms
  void SetPeriod(int ms);
  bool Enabled() const;
  void SetEnabled(bool v);
  // Starts the count afresh.
  void Reset();
  // The receiver is not owned; remove it before it dies.
  void AddActionNotificationReceiver(ActionNotificationReceiver* r);
  void RemoveActionNotificationReceiver(ActionNotificationReceiver* r);

  Event<void(Timer&)> Action;
  virtual void Event_Action();

  // Table properties: Mode, Period, Enabled.
  bool SetProperty(const String& name, const Variant& value) override;
  bool SetDesignText(const String&) override { return true; }

  struct Data;

 protected:
  bool Focusable() const override { return false; }

 private:
  std::unique_ptr<Data> x_;
};

}  // namespace fw
