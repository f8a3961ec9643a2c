// Event slots.
//
// An Event<R(Args...)> holds at most one handler. `if (ev)` tells whether a
// handler is bound; raising an unbound event does nothing and returns R's
// default (false, 0, nil), leaving by-reference arguments unchanged. The
// sender is always the first argument of a control's events.
#pragma once

#include <functional>
#include <utility>

namespace fw {

template <class Sig>
class Event;

template <class R, class... Args>
class Event<R(Args...)> {
 public:
  using Handler = std::function<R(Args...)>;

  Event() = default;
  Event& operator=(Handler h) {
    handler_ = std::move(h);
    return *this;
  }
  void Bind(Handler h) { handler_ = std::move(h); }
  void Clear() { handler_ = nullptr; }
  explicit operator bool() const { return static_cast<bool>(handler_); }

  R operator()(Args... args) const {
    if (!handler_) {
      if constexpr (std::is_void_v<R>) return;
      else return R{};
    }
    // Copy first: a handler may rebind or clear this very event.
    Handler h = handler_;
    return h(std::forward<Args>(args)...);
  }

 private:
  Handler handler_;
};

}  // namespace fw
