/*
 * Keeps a value and a maximum and copies them to a QProgressBar once one exists. Every setter
 * first brings the pair into 0 <= value <= maximum and then calls Mirror, which also limits how
 * often the bar paints at once.
 */
#include "fw/ProgressBar.h"

#include <QProgressBar>
#include <algorithm>
#include <chrono>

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
// Lowering the maximum pulls the value down with it: 80 becomes 50 at a maximum of 50, and raising
// it again does not bring 80 back.
void ProgressBar::SetMaximum(int v) {
  maximum_ = std::max(0, v);
  value_ = std::min(value_, maximum_);
  Mirror();
}

namespace {
constexpr std::int64_t kPaintEveryMs = 50;

// A steady clock, so setting the system time cannot upset the interval.
std::int64_t NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}
}  // namespace

// CreateWidget passes its new widget as target; the setters use NativeWidget().
void ProgressBar::Mirror(QWidget* target) {
  auto* w = static_cast<QProgressBar*>(target ? target : NativeWidget());
  if (!w) return;
  // Qt paints a progress bar at once when its value moves (and its parts
  // beneath it with it): while a long step runs, at most every 50 ms.
  const std::int64_t now = NowMs();
  const bool paintNow = !w->isVisible() || now - paintedAt_ >= kPaintEveryMs;
  // With updates off, setValue cannot paint at once; the update() below queues a paint, so the
  // latest value still appears. After a paint at 1000 ms, a call at 1030 is deferred and one at
  // 1050 paints.
  if (!paintNow) w->setUpdatesEnabled(false);
  w->setRange(0, maximum_);  // 0..0 = busy
  w->setValue(value_);
  if (paintNow) {
    paintedAt_ = now;
  } else {
    w->setUpdatesEnabled(true);
    w->update();
  }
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
