// Shared by the preview's source files only.
#pragma once

#include <memory>

#include "fw/Application.h"
#include "fw/Color.h"
#include "fw/Object.h"
#include "fw/SystemColors.h"


// True when the container watched through `alive` has gone (checked after
// every nested event loop).
inline bool Gone(const std::weak_ptr<bool>& alive) {
  const auto a = alive.lock();
  return !a || !*a;
}

// Keeps a shared-owned object alive across a nested event loop and lets it
// go later from the event loop, so that a window closed meanwhile never
// frees it under the frames still running in it.
class HoldAcrossLoop {
 public:
  explicit HoldAcrossLoop(fw::Object& o) : held_(o.weak_from_this().lock()) {}
  ~HoldAcrossLoop() {
    if (held_) fw::PostToMain([held = std::move(held_)] {});
  }
  HoldAcrossLoop(const HoldAcrossLoop&) = delete;
  HoldAcrossLoop& operator=(const HoldAcrossLoop&) = delete;

 private:
  std::shared_ptr<fw::Object> held_;
};
