// Date texts.
//
// Display text: "05.03.2024" - day, month, four-digit year with leading
// zeros, joined by the system's date separator ("." when the system shows
// none of ".", "/", "-"); "" stands for no date. Display texts are always
// read back in the same day-month-year order, whatever the locale, and
// whichever of ".", "/" or "-" joins them: a database holds the texts of
// every locale it was written under ("19.12.2026" beside "19/12/2026"), and
// both name the same day everywhere.
//
// Compact text: "yyyyMMdd", or "yyyyMMdd HHmmss" when the time of day is not
// 00:00:00; "" for no date. The zero date is TotalSeconds 0 (1904-01-01).
//
// A text names a date only when the program can show and store that day:
// 2.1.1904 and later (the year 2738 aside, which stands for no date).
// "1.1.1900" or "3.5.0224" are no dates for the readers and the check below.
#pragma once

#include <cstdint>
#include <vector>

#include "fw/Date.h"
#include "fw/Ref.h"
#include "fw/String.h"

// The separator display texts use: the system's, else ".".
fw::String DisplayDateSeparator();

// "" for nil and for no date (TotalSeconds <= 0, year < 1 or 2738).
fw::String DateToText(const fw::Ref<fw::Date>& date);
// The display text of `date` moved by `days` (time of day kept). A nil date
// shows "Fehler beim Addieren der Tage" and gives "".
fw::String AddDays(const fw::Ref<fw::Date>& date, std::int32_t days);
// "" gives today's display text; a date text gives its display text
// ("5.3.2024" -> "05.03.2024"); any other text comes back unchanged.
fw::String NormalizeDateText(const fw::String& text);
// "" gives now (date and time); a date text its day at midnight; nil for a
// text that is no date (no message).
fw::Ref<fw::Date> ParseDateText(const fw::String& text);
// True for a date text; otherwise false, after the error box "Das eigegebene
// Datum ist nicht gültig!" when showMessage is set.
bool CheckDateText(const fw::String& text, bool showMessage);
// A date as the database holds it, at midnight; nil for "" and for a text
// that is no date (no message).
fw::Ref<fw::Date> StoredDate(const fw::String& text);
// A stored date as a list or report shows it: this system's display text
// ("19/12/2026" is "19.12.2026" under de_DE); a date with more after a
// blank (a time of day: "19/12/2026 10:15") shows its date so and keeps the
// rest; "" stays "", a text that is no date comes back as it is.
fw::String ShownDate(const fw::String& text);
// The texts a database may hold for the date text `text`, written under
// any locale: `text` as it stands with its separators turned into ".", "/"
// and "-" in turn ("05/03/2024" gives "05.03.2024", "05/03/2024",
// "05-03-2024"); none for a text that is no date. For comparing stored
// dates in SQL.
std::vector<fw::String> StoredDateForms(const fw::String& text);
// "Jan" ... "Dez" for 1 ... 12; "" otherwise.
fw::String MonthAbbreviation(std::int32_t month);

fw::String DateToCompactText(const fw::Ref<fw::Date>& date);
// Never nil: the zero date for a text of 7 characters or fewer; fields that
// are no digits read as 0 (and carry).
fw::Ref<fw::Date> CompactTextToDate(const fw::String& text);
// A date as the user types it: "5" (this month), "5.3" (this year), "5.3.15",
// "5.3.75" (1975), "12. März 2015", day, month and year parted by ".", "/"
// or "-" whatever the system's separator ("5/3" is 5 March). Never nil: the zero date for "" and for a
// text that is no date.
fw::Ref<fw::Date> ParseDateFreeForm(const fw::String& text);

// True for nil, for the zero date and for 00:00:00.
bool HasNoTimeOfDay(const fw::Ref<fw::Date>& date);
// A nil date throws NilObjectException.
void SetZeroDate(const fw::Ref<fw::Date>& date);
void ClearTimeOfDay(const fw::Ref<fw::Date>& date);
