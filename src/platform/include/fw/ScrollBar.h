// ScrollBar: a value between Minimum and Maximum.
//
// Value is clamped to the range; ValueChanged is raised whenever Value
// really changes: by the user, and synchronously by code (SetValue, or a
// range change that moves the value). A Maximum below Minimum becomes
// Minimum; a Minimum above Maximum raises Maximum with it. LiveScroll off:
// while the user drags, one ValueChanged on release.
#pragma once

#include <memory>

#include "fw/Event.h"
#include "fw/RectControl.h"

namespace fw {

class ScrollBar : public RectControl {
 public:
  ScrollBar();
  ~ScrollBar() override;

  int Minimum() const;
  void SetMinimum(int v);
  int Maximum() const;
  void SetMaximum(int v);
  int Value() const;
  void SetValue(int v);
  int LineStep() const;
  void SetLineStep(int v);
  int PageStep() const;
  void SetPageStep(int v);
  bool LiveScroll() const;
  void SetLiveScroll(bool v);

  Event<void(ScrollBar&)> ValueChanged;
  virtual void Event_ValueChanged();

  bool SetProperty(const String& name, const Variant& value) override;

 protected:
  QWidget* CreateWidget(QWidget* parent) override;

 private:
  struct Data;
  std::unique_ptr<Data> x_;
  void Store(int value, bool byUser);
};

}  // namespace fw
