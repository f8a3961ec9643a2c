/*
 * Builds a fixed-width date text, largest unit first: 5 March 2024 gives "20240305", at 14:30
 * "20240305 143000"; midnight counts as no time.
 */
#include "common/DateToCompactText.h"

#include <cstdio>

fw::String DateToCompactText(const fw::Ref<fw::Date>& date) {
  if (!date || date->TotalSeconds() <= 0) return {};
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d%02d%02d", date->Year(), date->Month(), date->Day());
  std::string text = buf;
  if (date->Hour() != 0 || date->Minute() != 0 || date->Second() != 0) {
    std::snprintf(buf, sizeof buf, " %02d%02d%02d", date->Hour(), date->Minute(), date->Second());
    text += buf;
  }
  return fw::String(text);
}
