// Shared set-up of the control-library tests: the test seam and the locale switch (layer locale and the kept separators).
#pragma once

#include <gtest/gtest.h>

#include "common/AmountTexts.h"
#include "common/common_locale_util.h"
#include "common/DateNumberFormat.h"
#include "fw/Locale.h"
#include "fw/testing.h"

namespace controls_test {


inline void SetUpLibrary() {
  fw::testing::Enable();
}

using common_test::ResetLocale;
using common_test::UseLocale;

}  // namespace controls_test
