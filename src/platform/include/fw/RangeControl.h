// RangeControl: the value range shared by Slider and ScrollBar.
//
// Value is clamped to the range; Event_ValueChanged runs whenever Value
// really changes: by the user, and synchronously by code (SetValue, or a
// range change that moves the value). A Maximum below Minimum becomes
// Minimum; a Minimum above Maximum raises Maximum with it. LiveScroll off:
// while the user drags, one change on release.
#pragma once

#include <memory>

#include "fw/RectControl.h"

class QAbstractSlider;

namespace fw {

class RangeControl : public RectControl {
 public:
  ~RangeControl() override;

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

  // Raises the subclass's ValueChanged slot.
  virtual void Event_ValueChanged() = 0;

  bool SetProperty(const String& name, const Variant& value) override;

 protected:
  RangeControl();
  // Called by the subclass's CreateWidget with its new native slider: applies
  // the range and routes the user's changes; returns the widget.
  QWidget* AdoptSlider(QAbstractSlider* slider);
  QAbstractSlider* NativeSlider() const;
  void WidgetDestroyed() override;

 private:
  struct Range;
  std::unique_ptr<Range> r_;
  void Store(int value, bool byUser);
};

}  // namespace fw
