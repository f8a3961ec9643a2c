/*
 * Formats a date zero-padded: 5 March 2024, 07:08:09 gives 20240305-070809.
 */
#include "prefs/BackupStamp.h"

#include <cstdio>

#include "fw/Date.h"

fw::String BackupStamp(const fw::Date& when) {
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", when.Year(), when.Month(), when.Day(),
                when.Hour(), when.Minute(), when.Second());
  return stamp;
}
