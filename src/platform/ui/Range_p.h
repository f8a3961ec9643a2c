// Value range shared by Slider and ScrollBar: the clamping rules and the
// mirroring onto a QAbstractSlider.
#pragma once

#include <QAbstractSlider>
#include <QSignalBlocker>
#include <algorithm>

namespace fw::detail {

struct RangeState {
  int minimum = 0, maximum = 100, value = 0;
  int lineStep = 1, pageStep = 20;
  bool liveScroll = true;

  // The new maximum after the minimum moved (and the reverse): a Maximum
  // below Minimum becomes Minimum.
  void SetMinimum(int v) {
    minimum = v;
    maximum = std::max(maximum, minimum);
  }
  void SetMaximum(int v) { maximum = std::max(v, minimum); }
  int Clamp(int v) const { return std::clamp(v, minimum, maximum); }

  void Apply(QAbstractSlider* w) const {
    QSignalBlocker block(w);
    w->setRange(minimum, maximum);
    w->setSingleStep(lineStep);
    w->setPageStep(pageStep);
    w->setTracking(liveScroll);
    w->setValue(value);
  }
};

}  // namespace fw::detail
