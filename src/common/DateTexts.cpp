#include "common/DateTexts.h"

#include <cstdio>

#include "common/AmountTexts.h"
#include "common/DateNumberFormat.h"
#include "runtime/MessageBox.h"
#include "common/TextUtilities.h"
#include "fw/Exceptions.h"
#include "fw/Format.h"
#include "fw/MessageDialog.h"
#include "fw/Text.h"

namespace {

const char* const kDateWarningTitle = "Datum Fehler!";
const char* const kDateWarning =
    "Beim Umwandeln des Datums ist ein Fehler aufgetreten! Achten Sie auf ein gültiges Datum!!";

// Reads a display text: day, month, year in this order. The layer's reader
// keeps that order whatever the locale and takes ".", "/" or "-". A day the
// program cannot show or store (the zero date 1.1.1904 and anything before
// it, see IsNoDate) is no date either.
fw::Ref<fw::Date> ParseDisplayText(const fw::String& text) {
  fw::Ref<fw::Date> out;
  if (!fw::ParseDate(text, out)) return nullptr;
  if (IsNoDate(out)) return nullptr;
  return out;
}

// The separators a stored or typed date may have, whatever the system's.
constexpr const char* kDateSeparators[] = {".", "/", "-"};

// `text` with every date separator but the first of kDateSeparators turned
// into it.
fw::String OneSeparator(const fw::String& text) {
  fw::String out = text;
  for (const char* sep : kDateSeparators) out = fw::ReplaceAllExact(out, sep, kDateSeparators[0]);
  return out;
}

}  // namespace

fw::String DisplayDateSeparator() {
  fw::String sep = DateSeparator();
  return sep.IsEmpty() ? fw::String(".") : sep;
}

fw::String DateToText(const fw::Ref<fw::Date>& date) {
  if (!date || IsNoDate(date)) return {};
  fw::String sep = DisplayDateSeparator();
  char day[8], month[8];
  std::snprintf(day, sizeof day, "%02d", date->Day());
  std::snprintf(month, sizeof month, "%02d", date->Month());
  fw::String year = IntToText(date->Year());
  if (year.Length() == 1 || year.Length() == 3) year = "0" + year;
  return fw::String(day) + sep + fw::String(month) + sep + year;
}

fw::String AddDays(const fw::Ref<fw::Date>& date, std::int32_t days) {
  try {
    fw::Ref<fw::Date> moved = fw::New<fw::Date>(fw::Date::FromTotalSeconds(date->TotalSeconds()));
    moved->SetDay(moved->Day() + days);
    return DateToText(moved);
  } catch (const fw::RuntimeException&) {
    fw::MsgBox("Fehler beim Addieren der Tage");
    return {};
  }
}

fw::String NormalizeDateText(const fw::String& text) {
  try {
    if (text.IsEmpty()) return DateToText(fw::New<fw::Date>());
    fw::Ref<fw::Date> d = ParseDisplayText(text);
    return d ? DateToText(d) : text;
  } catch (const fw::RuntimeException&) {
    ShowWarningBox(kDateWarningTitle, kDateWarning, text, nullptr);
    return {};
  }
}

fw::Ref<fw::Date> ParseDateText(const fw::String& text) {
  try {
    if (text.IsEmpty()) return fw::New<fw::Date>();
    return ParseDisplayText(text);
  } catch (const fw::RuntimeException&) {
    ShowWarningBox(kDateWarningTitle, kDateWarning, text, nullptr);
    return nullptr;
  }
}

bool CheckDateText(const fw::String& text, bool showMessage) {
  if (ParseDisplayText(text)) return true;
  if (showMessage) ShowErrorBox("Das eigegebene Datum ist nicht gültig!", "Eingabefehler!", nullptr);
  return false;
}

fw::Ref<fw::Date> StoredDate(const fw::String& text) {
  const fw::String t = fw::Trim(text);
  if (t.IsEmpty()) return nullptr;
  return ParseDisplayText(t);
}

fw::String ShownDate(const fw::String& text) {
  fw::Ref<fw::Date> d = StoredDate(text);
  if (d) return DateToText(d);
  // A date with the time of day after it ("28/12/2026 00:21:42", as a
  // document's creation is stored): the date shown so, the rest kept.
  const fw::String t = fw::Trim(text);
  const int blank = fw::InStr(t, " ");
  if (blank <= 1) return text;
  d = StoredDate(fw::Left(t, blank - 1));
  return d ? DateToText(d) + fw::Mid(t, blank) : text;
}

std::vector<fw::String> StoredDateForms(const fw::String& text) {
  if (!StoredDate(text)) return {};
  const fw::String one = OneSeparator(text);
  std::vector<fw::String> forms;
  for (const char* sep : kDateSeparators) forms.push_back(fw::ReplaceAllExact(one, kDateSeparators[0], sep));
  return forms;
}

fw::String MonthAbbreviation(std::int32_t month) {
  static const fw::Array<fw::String> names =
      fw::Split("Jan,Feb,Mär,Apr,Mai,Jun,Jul,Aug,Sep,Okt,Nov,Dez", ",");
  if (month < 1 || month > 12) return {};
  return names[month - 1];
}

fw::String DateToCompactText(const fw::Ref<fw::Date>& date) {
  if (!date || date->TotalSeconds() <= 0) return {};
  fw::String text = PadText(IntToText(date->Year()), "0", 4, false) +
                    PadText(IntToText(date->Month()), "0", 2, false) +
                    PadText(IntToText(date->Day()), "0", 2, false);
  if (!HasNoTimeOfDay(date)) {
    text += " " + PadText(IntToText(date->Hour()), "0", 2, false) +
            PadText(IntToText(date->Minute()), "0", 2, false) +
            PadText(IntToText(date->Second()), "0", 2, false);
  }
  return text;
}

fw::Ref<fw::Date> CompactTextToDate(const fw::String& text) {
  fw::Ref<fw::Date> d = fw::New<fw::Date>();
  SetZeroDate(d);
  if (text.Length() > 7) {
    d->SetYear(TextToInt(fw::Mid(text, 1, 4)));
    d->SetMonth(TextToInt(fw::Mid(text, 5, 2)));
    d->SetDay(TextToInt(fw::Mid(text, 7, 2)));
  }
  if (text.Length() > 8) {
    d->SetHour(TextToInt(fw::Mid(text, 10, 2)));
    d->SetMinute(TextToInt(fw::Mid(text, 12, 2)));
    d->SetSecond(TextToInt(fw::Mid(text, 14, 2)));
  }
  return d;
}

fw::Ref<fw::Date> ParseDateFreeForm(const fw::String& input) {
  // Day, month and year may be parted by any date separator, whatever the
  // system's ("5/3" under de_DE, "12. März 2015" under it_IT): they are all
  // read as "." here, which the display text reader takes everywhere.
  const fw::String sep = kDateSeparators[0];
  fw::Ref<fw::Date> d = fw::New<fw::Date>();
  fw::String text = OneSeparator(fw::Trim(input));
  if (text.IsEmpty()) {
    SetZeroDate(d);
    return d;
  }
  // A month written as a word: "12. März 2015" -> "12.3.2015".
  if (fw::InStr(text, " ") > 0) {
    fw::String w = fw::Lowercase(fw::ReplaceAllExact(fw::Trim(fw::NthField(text, " ", 2)), sep, ""));
    if (TextToInt(w) == 0) {
      static const char* const kMonths[] = {"jan", "feb", "mär", "apr", "mai", "jun",
                                            "jul", "aug", "sep", "okt", "nov", "dez"};
      for (int m = 0; m < 12; ++m) {
        if (fw::InStr(w, kMonths[m]) > 0) {
          w = IntToText(m + 1);
          break;
        }
      }
      text = fw::ReplaceAllExact(ReplaceField(text, w + sep, 2, " "), " ", "");
    }
  }
  // Short texts: the missing month and year are today's.
  if (text.Length() <= 8) {
    fw::Array<fw::String> parts = fw::Split(text, sep);
    std::vector<fw::String> f;
    for (int i = 0; i < static_cast<int>(parts.Count()); ++i) f.push_back(parts[i]);
    for (int i = 0; i < 3; ++i) f.push_back(fw::String());
    if (f[1].IsEmpty()) f[1] = IntToText(d->Month());
    if (f[2].IsEmpty()) {
      f[2] = IntToText(d->Year());
    } else {
      std::int32_t y = ParseNumberText(f[2], 0);
      if (y >= 50 && y <= 99) f[2] = IntToText(1900 + y);
      else if (y >= 1 && y <= 999) f[2] = IntToText(2000 + y);
    }
    text = f[0] + sep + f[1] + sep + f[2];
  }
  fw::Ref<fw::Date> parsed = ParseDisplayText(text);
  if (!parsed) {
    SetZeroDate(d);
    return d;
  }
  return parsed;
}

bool HasNoTimeOfDay(const fw::Ref<fw::Date>& date) {
  if (!date || date->TotalSeconds() == 0) return true;
  return date->Hour() == 0 && date->Minute() == 0 && date->Second() == 0;
}

void SetZeroDate(const fw::Ref<fw::Date>& date) { date->SetTotalSeconds(0); }

void ClearTimeOfDay(const fw::Ref<fw::Date>& date) {
  date->SetHour(0);
  date->SetMinute(0);
  date->SetSecond(0);
}
