/*
 * Reads separators and names from the system locales into a read-only snapshot that the accessors
 * and the formatting code share. The snapshot is taken from the environment on first use; Override
 * and Reset build a new one and swap the pointer under the mutex. Whoever still holds the old
 * pointer keeps a complete, unchanged set. The work uses separate locale objects, so the global C
 * locale of the process is not touched.
 */
#include "fw/Locale.h"

#include <langinfo.h>
#include <locale.h>

#include <cstdlib>
#include <mutex>

#include "core/Locale_p.h"

namespace fw {

namespace internal {
namespace {

// Guards the pointer only; the data behind it is const and can be read without the lock.
std::mutex g_mutex;
std::shared_ptr<const LocaleData> g_current;

// Follows the POSIX order: LC_ALL beats the category, which beats LANG. A variable set to an empty
// string counts as unset.
std::string EnvName(const char* category) {
  for (const char* var : {"LC_ALL", category, "LANG"}) {
    const char* v = std::getenv(var);
    if (v && *v) return v;
  }
  return "C";
}

std::string Text(nl_item item, locale_t loc) {
  // Values come in the locale's own codeset; keep the String valid UTF-8.
  return String::FromBytes(nl_langinfo_l(item, loc)).Utf8();
}

// A conversion of a strftime pattern that stands for several fields, with
// the separator it uses.
char CompositeSeparator(char conv) {
  switch (conv) {
    case 'D': return '/';                       // %m/%d/%y
    case 'F': return '-';                       // %Y-%m-%d
    case 'T': case 'R': case 'r': return ':';   // %H:%M:%S ...
    default: return 0;
  }
}

// The first literal character of a strftime pattern (or the separator of a
// composite conversion met before it); 0 when there is none.
char FirstSeparator(const std::string& fmt) {
  for (std::size_t i = 0; i < fmt.size(); ++i) {
    if (fmt[i] != '%') return fmt[i];
    // Flags and modifiers are passed over, so the '-' in "%-d/%m" is not taken for the separator
    // and the result is '/'.
    ++i;
    while (i < fmt.size() && std::string_view("_-0^#EO").find(fmt[i]) != std::string_view::npos) ++i;
    if (i < fmt.size()) {
      if (fmt[i] == '%') return '%';
      if (char c = CompositeSeparator(fmt[i])) return c;
    }
  }
  return 0;
}

// Cuts off codeset and modifier: "de_DE.UTF-8@euro" becomes "de_DE", "C.UTF-8" becomes "C".
std::string QtName(const std::string& posix) {
  std::string n = posix.substr(0, posix.find_first_of(".@"));
  return (n.empty() || n == "POSIX") ? "C" : n;
}

// Returns null if the locale cannot be loaded; otherwise the caller must free it.
locale_t Open(int mask, const std::string& name) {
  locale_t loc = newlocale(mask, name.c_str(), static_cast<locale_t>(0));
  return loc;
}

// Numbers and dates may come from different locales. A name that cannot be loaded falls back to
// "C", and the snapshot then records "C" rather than the name asked for.
std::shared_ptr<const LocaleData> Load(const std::string& numericName, const std::string& timeName) {
  auto d = std::make_shared<LocaleData>();
  locale_t num = Open(LC_NUMERIC_MASK, numericName);
  d->numericName = num ? numericName : "C";
  if (!num) num = Open(LC_NUMERIC_MASK, "C");
  locale_t tim = Open(LC_TIME_MASK, timeName);
  d->timeName = tim ? timeName : "C";
  if (!tim) tim = Open(LC_TIME_MASK, "C");
  d->qtName = QtName(d->timeName);

  d->decimal = Text(RADIXCHAR, num);
  if (d->decimal.empty()) d->decimal.assign(1, '.');
  d->thousands = Text(THOUSEP, num);

  // Only the three separators that ParseDateFields accepts are kept; a pattern that starts with
  // any other gives an empty one.
  char ds = FirstSeparator(Text(D_FMT, tim));
  d->dateSep = (ds == '.' || ds == '/' || ds == '-') ? std::string(1, ds) : std::string();
  char ts = FirstSeparator(Text(T_FMT, tim));
  d->timeSep = (ts == 0 || ts == ' ') ? std::string(":") : std::string(1, ts);

  // The langinfo constants for months and days are consecutive. DAY_1 is Sunday, so day 1 in
  // DayName is Sunday.
  for (int i = 0; i < 12; ++i) {
    d->months[i] = Text(MON_1 + i, tim);
    d->abMonths[i] = Text(ABMON_1 + i, tim);
  }
  for (int i = 0; i < 7; ++i) {
    d->days[i] = Text(DAY_1 + i, tim);
    d->abDays[i] = Text(ABDAY_1 + i, tim);
  }
  // Only possible now that all texts are copied; the langinfo strings belong to the locale
  // objects.
  freelocale(num);
  freelocale(tim);
  return d;
}

// Load hides a missing locale behind "C", so Override has to ask here first.
bool Installed(const std::string& name) {
  locale_t loc = Open(LC_NUMERIC_MASK | LC_TIME_MASK, name);
  if (!loc) return false;
  freelocale(loc);
  return true;
}

}  // namespace

std::shared_ptr<const LocaleData> CurrentLocale() {
  std::lock_guard<std::mutex> lock(g_mutex);
  // Loading under the lock makes threads that arrive together on first use share one snapshot.
  if (!g_current) g_current = Load(EnvName("LC_NUMERIC"), EnvName("LC_TIME"));
  return g_current;
}

}  // namespace internal

namespace {

// Counts from 1; any other index gives an empty string.
String Pick(const std::string* names, int count, int i) {
  return (i >= 1 && i <= count) ? String(names[i - 1]) : String();
}

}  // namespace

String Locale::DecimalSeparator() { return String(internal::CurrentLocale()->decimal); }
String Locale::ThousandsSeparator() { return String(internal::CurrentLocale()->thousands); }
String Locale::DateSeparator() { return String(internal::CurrentLocale()->dateSep); }
String Locale::TimeSeparator() { return String(internal::CurrentLocale()->timeSep); }
// The temporary pointer lives until the end of the statement, so the array stays valid while Pick
// copies from it.
String Locale::MonthName(int m) { return Pick(internal::CurrentLocale()->months, 12, m); }
String Locale::AbbreviatedMonthName(int m) { return Pick(internal::CurrentLocale()->abMonths, 12, m); }
String Locale::DayName(int d) { return Pick(internal::CurrentLocale()->days, 7, d); }
String Locale::AbbreviatedDayName(int d) { return Pick(internal::CurrentLocale()->abDays, 7, d); }
String Locale::Name() { return String(internal::CurrentLocale()->timeName); }

// An unknown name returns false and leaves the current snapshot in place.
bool Locale::Override(const String& name) {
  if (!internal::Installed(name.Utf8())) return false;
  // Loaded before the lock is taken, so readers wait only for the swap.
  auto data = internal::Load(name.Utf8(), name.Utf8());
  std::lock_guard<std::mutex> lock(internal::g_mutex);
  internal::g_current = std::move(data);
  return true;
}

// Reads the environment again, so changes to the variables since the last load take effect.
void Locale::Reset() {
  auto data = internal::Load(internal::EnvName("LC_NUMERIC"), internal::EnvName("LC_TIME"));
  std::lock_guard<std::mutex> lock(internal::g_mutex);
  internal::g_current = std::move(data);
}

}  // namespace fw
