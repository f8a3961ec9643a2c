// Shared set-up of the control-library tests: the registered kinds, the
// test seam and the locale switch (layer locale and the kept separators).
#pragma once

#include <gtest/gtest.h>

#include "common/AmountTexts.h"
#include "common/DateNumberFormat.h"
#include "controls/ControlLibrary.h"
#include "fw/Locale.h"
#include "fw/testing.h"

namespace controls_test {


inline void SetUpLibrary() {
  // The number texts live in a library that needs the application's shared
  // settings, which link after it; calling one here pulls it in early enough.
  (void)IntToText(0);
  fw::testing::Enable();
  RegisterControlLibrary();
}

inline void UseLocale(const char* name) {
  ASSERT_TRUE(fw::Locale::Override(name)) << name << " is not installed";
  ResetSeparatorCaches();
}

inline void ResetLocale() {
  fw::Locale::Reset();
  ResetSeparatorCaches();
}

}  // namespace controls_test
