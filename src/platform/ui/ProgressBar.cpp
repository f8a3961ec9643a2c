#include "fw/ProgressBar.h"

#include <QProgressBar>
#include <algorithm>

#include "ui/Control_p.h"

namespace fw {

ProgressBar::ProgressBar() = default;
ProgressBar::~ProgressBar() = default;

int ProgressBar::Value() const { return value_; }
void ProgressBar::SetValue(int v) {
  value_ = std::clamp(v, 0, std::max(0, maximum_));
  Mirror();
}
int ProgressBar::Maximum() const { return maximum_; }
void ProgressBar::SetMaximum(int v) {
  maximum_ = std::max(0, v);
  value_ = std::min(value_, maximum_);
  Mirror();
}

void ProgressBar::Mirror(QWidget* target) {
  auto* w = static_cast<QProgressBar*>(target ? target : NativeWidget());
  if (!w) return;
  w->setRange(0, maximum_);  // 0..0 = busy
  w->setValue(value_);
}

QWidget* ProgressBar::CreateWidget(QWidget* parent) {
  auto* w = new QProgressBar(parent);
  w->setTextVisible(false);
  Mirror(w);
  return w;
}

bool ProgressBar::SetProperty(const String& n, const Variant& v) {
  if (n == "Maximum") SetMaximum(v.IntegerValue());
  else if (n == "Value") SetValue(v.IntegerValue());
  else return RectControl::SetProperty(n, v);
  return true;
}

}  // namespace fw
