// Part of the test seam (see testing.h): where a window really is on the
// screen, with what the window system and the layer put around its content.
#pragma once

namespace fw {
class Window;
}

namespace fw::testing {

struct ScreenRect {
  int left, top, width, height;
};

// The window's outer frame in screen coordinates: the content area, the
// menu bar above it and the window system's frame around both (Qt's
// offscreen platform draws a thin one); for a window not shown yet, the
// frame the layer placed it for. All zero for a closed window.
ScreenRect OuterFrame(const Window& w);

}  // namespace fw::testing
