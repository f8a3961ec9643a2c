// The input event being handled now: its modifiers and whether it is a
// contextual click. The application's notify opens one scope per event.
#pragma once

class QEvent;

namespace fw::detail {

class InputEventScope {
 public:
  // Records the state only for key and mouse events; other events leave the
  // current state as it is.
  explicit InputEventScope(const QEvent* e);
  ~InputEventScope();
  InputEventScope(const InputEventScope&) = delete;
  InputEventScope& operator=(const InputEventScope&) = delete;

 private:
  bool active_ = false;
  int savedMods_ = -1;
  bool savedContextual_ = false;
};

}  // namespace fw::detail
