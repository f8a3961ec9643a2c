// The snapshot behind fw::Locale, for the formatting code of the core module.
#pragma once

#include <memory>
#include <string>

namespace fw::internal {

struct LocaleData {
  std::string numericName, timeName;
  std::string qtName;  // "de_DE" form of timeName for QLocale
  std::string decimal, thousands, dateSep, timeSep;
  std::string months[12], abMonths[12], days[7], abDays[7];
};

// The current snapshot (taken on first use). Hold the pointer for the whole
// operation so a concurrent Override cannot change separators half-way.
std::shared_ptr<const LocaleData> CurrentLocale();

}  // namespace fw::internal
