// Screens and pointer state: System.Screen(i), MouseX/Y, double-click time.
// Tests fix the screens with testing::Screens::Set.
#pragma once

namespace fw {

class DisplayScreen {
 public:
  DisplayScreen() = default;
  DisplayScreen(int l, int t, int w, int h, int al, int at, int aw, int ah)
      : l_(l), t_(t), w_(w), h_(h), al_(al), at_(at), aw_(aw), ah_(ah) {}
  int Left() const { return l_; }
  int Top() const { return t_; }
  int Width() const { return w_; }
  int Height() const { return h_; }
  // The area not taken by panels and docks.
  int AvailableLeft() const { return al_; }
  int AvailableTop() const { return at_; }
  int AvailableWidth() const { return aw_; }
  int AvailableHeight() const { return ah_; }

 private:
  int l_ = 0, t_ = 0, w_ = 0, h_ = 0, al_ = 0, at_ = 0, aw_ = 0, ah_ = 0;
};

// Screen 0 is the main screen. Out of range: an empty screen (all 0).
int ScreenCount();
DisplayScreen Screen(int i);
// Pointer position in screen coordinates.
int MouseX();
int MouseY();
// The double-click interval in ticks (1/60 s).
int DoubleClickTime();

}  // namespace fw
