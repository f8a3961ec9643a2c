// ProgressBar: Value of Maximum; Maximum 0 shows an endless busy bar.
// Value is clamped to 0..Maximum. A shown bar that changes while a long step
// keeps the event loop waiting paints itself at once, but at most every
// 50 ms: a change within that time is painted at the next event processing.
#pragma once

#include <cstdint>

#include "fw/RectControl.h"

namespace fw {

class ProgressBar : public RectControl {
 public:
  ProgressBar();
  ~ProgressBar() override;

  int Value() const;
  void SetValue(int v);
  int Maximum() const;  // default 100
  void SetMaximum(int v);

  bool SetProperty(const String& name, const Variant& value) override;

 protected:
  QWidget* CreateWidget(QWidget* parent) override;
  bool Focusable() const override { return false; }

 private:
  int value_ = 0;
  int maximum_ = 100;
  std::int64_t paintedAt_ = 0;  // milliseconds of the steady clock
  void Mirror(QWidget* target = nullptr);
};

}  // namespace fw
