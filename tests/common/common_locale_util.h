// Switching the locale in the common tests: the layer's locale and the
// separators the program keeps for the run.
#pragma once

#include <gtest/gtest.h>

#include "common/DateNumberFormat.h"
#include "fw/Locale.h"

namespace common_test {

inline void UseLocale(const char* name) {
  ASSERT_TRUE(fw::Locale::Override(name)) << name << " is not installed";
  ResetSeparatorCaches();
}

inline void ResetLocale() {
  fw::Locale::Reset();
  ResetSeparatorCaches();
}

}  // namespace common_test
