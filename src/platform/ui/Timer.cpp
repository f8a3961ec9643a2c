// Timer: a QTimer on the real clock; on the test clock the Clock's hooks fire
// due timers in order.
#include "fw/Timer.h"

#include <QTimer>
#include <algorithm>

#include "fw/Application.h"
#include "fw/Clock.h"
#include "ui/Control_p.h"

namespace fw {

// Arming puts a timer's data on a shared list with a due time; on either clock a due timer ends in
// Fire, which settles its next state before running the Action and the receivers. The setters go
// through OnMain and call Arm or Disarm as needed, which keep the list, the armed flag and the
// QTimer in step. Mode 0 is stopped, mode 1 fires once and falls back to 0, and other values
// repeat. The list holds plain pointers, so a timer has to leave it before it is destroyed.
struct Timer::Data {
  Timer* self = nullptr;
  int mode = 2;
  int period = 1000;
  bool enabled = true;
  bool armed = false;
  std::int64_t dueMs = 0;
  std::uint64_t armSerial = 0;
  QTimer* qt = nullptr;
  std::vector<ActionNotificationReceiver*> receivers;
};

namespace {

std::int64_t NowMs() { return Microseconds() / 1000; }

std::vector<Timer::Data*>& Armed() {
  // Never freed, so a timer destroyed during program exit can still take itself off the list.
  static auto* v = new std::vector<Timer::Data*>();
  return *v;
}
std::uint64_t g_serial = 0;

void Fire(Timer::Data& t);

// Returns -1 when nothing is armed and 0 when a timer is already overdue.
std::int64_t MsUntilNextDue() {
  auto& v = Armed();
  if (v.empty()) return -1;
  std::int64_t now = NowMs(), best = -1;
  for (auto* t : v) {
    std::int64_t ms = std::max<std::int64_t>(0, t->dueMs - now);
    if (best < 0 || ms < best) best = ms;
  }
  return best;
}

void FireDue() {
  std::int64_t now = NowMs();
  std::vector<Timer::Data*> due;
  for (auto* t : Armed())
    if (t->dueMs <= now) due.push_back(t);
  // Timers due in the same millisecond fire in the order they were armed.
  std::sort(due.begin(), due.end(), [](auto* a, auto* b) {
    return a->dueMs != b->dueMs ? a->dueMs < b->dueMs : a->armSerial < b->armSerial;
  });
  for (auto* t : due) {
    // An earlier Action may have stopped or destroyed this one.
    auto& v = Armed();
    // A timer restarted by an earlier Action is listed again, but its due time now lies past
    // `now`, so it waits.
    if (std::find(v.begin(), v.end(), t) == v.end() || t->dueMs > now) continue;
    Fire(*t);
  }
}

void InstallHooks() {
  static bool done = false;
  if (done) return;
  done = true;
  Clock::SetTimerHooks(MsUntilNextDue, FireDue);
}

void Disarm(Timer::Data& t) {
  t.armed = false;
  auto& v = Armed();
  v.erase(std::remove(v.begin(), v.end(), &t), v.end());
  if (t.qt) t.qt->stop();
}

// Disarming first keeps a timer from being listed twice; a restart counts a full period from now.
void Arm(Timer::Data& t) {
  Disarm(t);
  if (t.mode == 0 || !t.enabled) return;
  InstallHooks();
  t.armed = true;
  t.armSerial = ++g_serial;
  int period = std::max(1, t.period);
  t.dueMs = NowMs() + period;
  Armed().push_back(&t);
  if (!Clock::IsOverridden() && detail::EnsureQtApp()) {
    if (!t.qt) {
      t.qt = new QTimer();
      Timer::Data* self = &t;
      QObject::connect(t.qt, &QTimer::timeout, t.qt, [self] {
        // The clock may have been overridden after the QTimer started; the hooks then do the
        // firing.
        if (Clock::IsOverridden() || !self->armed) return;
        detail::Guard([&] { Fire(*self); });
      });
    }
    t.qt->setSingleShot(t.mode == 1);
    t.qt->start(period);
  }
}

void Fire(Timer::Data& t) {
  Timer* timer = t.self;
  Ref<Object> keep = timer->SharedFromThis();
  if (t.mode == 1) {
    // Stopped before the Action runs, so a handler that sets the mode again is not undone
    // afterwards.
    t.mode = 0;
    Disarm(t);
  } else {
    // Stepping from the old due time avoids drift, and missed periods are skipped: with period 100
    // and due 1000, firing at 1050 gives 1100, but firing at 1250 gives 1350.
    t.dueMs += std::max(1, t.period);
    if (t.dueMs <= NowMs()) t.dueMs = NowMs() + std::max(1, t.period);
  }
  timer->Event_Action();
}

// Off the main thread the change is queued to it.
template <class F>
void OnMain(Timer& t, F f) {
  if (IsMainThread()) {
    f();
    return;
  }
  std::weak_ptr<Object> w = t.weak_from_this();
  PostToMain([w, f] {
    if (w.lock()) f();
  });
}

}  // namespace

Timer::Timer() : x_(std::make_unique<Data>()) {
  x_->self = this;
  SetVisible(false);
  SetTabStop(false);
}

Timer::~Timer() {
  Disarm(*x_);
  delete x_->qt;
}

int Timer::Mode() const { return x_->mode; }
void Timer::SetMode(int mode) {
  OnMain(*this, [this, mode] {
    x_->mode = mode;
    if (mode == 0) Disarm(*x_);
    else Arm(*x_);
  });
}
int Timer::Period() const { return x_->period; }
void Timer::SetPeriod(int ms) {
  OnMain(*this, [this, ms] {
    x_->period = ms;
    if (x_->armed) Arm(*x_);
  });
}
bool Timer::Enabled() const { return x_->enabled; }
void Timer::SetEnabled(bool v) {
  OnMain(*this, [this, v] {
    x_->enabled = v;
    if (!v) Disarm(*x_);
    else if (x_->mode != 0 && !x_->armed) Arm(*x_);
  });
}
void Timer::Reset() {
  OnMain(*this, [this] {
    if (x_->mode != 0) Arm(*x_);
  });
}

void Timer::AddActionNotificationReceiver(ActionNotificationReceiver* r) {
  if (r && std::find(x_->receivers.begin(), x_->receivers.end(), r) == x_->receivers.end())
    x_->receivers.push_back(r);
}
void Timer::RemoveActionNotificationReceiver(ActionNotificationReceiver* r) {
  x_->receivers.erase(std::remove(x_->receivers.begin(), x_->receivers.end(), r), x_->receivers.end());
}

void Timer::Event_Action() {
  Action(*this);
  // Looping over a copy lets a receiver add or remove receivers meanwhile; the change counts from
  // the next firing.
  auto receivers = x_->receivers;
  for (auto* r : receivers) r->PerformAction();
}

bool Timer::SetProperty(const String& n, const Variant& v) {
  if (n == "Mode") SetMode(v.IntegerValue());
  else if (n == "Period") SetPeriod(v.IntegerValue());
  else if (n == "Enabled") SetEnabled(v.BooleanValue());
  else return RectControl::SetProperty(n, v);
  return true;
}

}  // namespace fw
