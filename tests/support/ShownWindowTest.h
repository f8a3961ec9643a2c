// A test fixture with a window of kind W shown: the test seam on, the window
// made, shown and its events processed before each test, and closed (its
// widgets gone) after it. A fixture that needs more set-up calls the base's
// SetUp/TearDown around its own.
#pragma once

#include <gtest/gtest.h>

#include "fw/Window.h"
#include "fw/testing.h"

namespace support {

template <class W = fw::Window>
class ShownWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fw::testing::Enable();
    w = fw::New<W>();
    w->Show();
    fw::testing::ProcessEvents();
  }
  void TearDown() override {
    if (w && !w->IsClosed()) w->Close();
    fw::testing::ProcessEvents();
  }

  fw::Ref<W> w;
};

}  // namespace support
