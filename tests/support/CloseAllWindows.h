// Tear-down of the tests that open the program's windows: every window
// closed, the events it leaves processed, no answered dialog or modal left
// unused, and the test seam's expectations cleared for the next test.
#pragma once

#include <gtest/gtest.h>

#include "fw/Window.h"
#include "fw/testing.h"

namespace support {

inline void CloseAllWindowsAndCheckSeam() {
  for (int i = fw::WindowCount() - 1; i >= 0; --i)
    if (fw::Window* w = fw::WindowAt(i)) w->Close();
  fw::testing::ProcessEvents();
  EXPECT_EQ(fw::testing::Expect::PendingDialogs(), 0);
  EXPECT_EQ(fw::testing::Expect::PendingModals(), 0);
  fw::testing::Expect::ClearDialogs();
  fw::testing::Expect::ClearModals();
}

}  // namespace support
