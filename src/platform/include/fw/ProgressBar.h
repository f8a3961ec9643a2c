// ProgressBar: Value of Maximum; Maximum 0 shows an endless busy bar.
// Value is clamped to 0..Maximum.
#pragma once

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
  void Mirror(QWidget* target = nullptr);
};

}  // namespace fw
