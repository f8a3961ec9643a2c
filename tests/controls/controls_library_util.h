// Shared set-up of the control-library tests: the registered kinds, the
// test seam and the locale switch (layer locale and the kept separators).
#pragma once

#include <gtest/gtest.h>

#include "common/AmountTexts.h"
#include "common/common_locale_util.h"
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

using common_test::ResetLocale;
using common_test::UseLocale;

}  // namespace controls_test
