#include "common/AmountTexts.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "runtime/ZOVShared.h"
#include "common/DateNumberFormat.h"
#include "common/TextUtilities.h"
#include "fw/Format.h"
#include "fw/Text.h"

namespace {

// Decimals outside 0..9 would overflow the scaling factor.
int ConfiguredDecimals() {
  int d = ZOVShared::Kommas;
  return d < 0 ? 0 : (d > 9 ? 9 : d);
}

// Mask with exactly `decimals` decimals. A "0" before the point writes the
// leading zero of values below 1 ("0,50"), which reads back the same.
fw::String FixedMask(int decimals) {
  std::string mask = "-0.";
  mask.append(static_cast<std::size_t>(decimals), '0');
  return fw::String(mask);
}

double Scale(int decimals) {
  double f = 1;
  for (int i = 0; i < decimals; ++i) f *= 10;
  return f;
}

// Round half away from zero to `decimals` places, then format.
fw::String RoundedText(double value, int decimals, const fw::String& mask) {
  double f = Scale(decimals);
  return fw::Format(std::round(value * f) / f, mask);
}

fw::String FixedText(double value, int decimals) {
  return RoundedText(value, decimals, FixedMask(decimals));
}

bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }

// "1.234.567" or "-12.345,5": optional "-", 1 to 3 digits, groups of the
// thousands separator and three digits, optionally the decimal separator and
// digits. Where "." separates both thousands and dates, such a text is a
// number and never a date.
bool IsGroupedNumber(const std::string& t, const std::string& thousands, const std::string& decimal) {
  if (thousands.empty() || thousands == decimal) return false;
  std::size_t i = 0;
  if (i < t.size() && t[i] == '-') ++i;
  std::size_t lead = 0;
  while (i < t.size() && IsAsciiDigit(t[i])) ++i, ++lead;
  if (lead < 1 || lead > 3) return false;
  int groups = 0;
  while (t.compare(i, thousands.size(), thousands) == 0) {
    i += thousands.size();
    std::size_t n = 0;
    while (i < t.size() && IsAsciiDigit(t[i])) ++i, ++n;
    if (n != 3) return false;
    ++groups;
  }
  if (groups == 0) return false;
  if (i == t.size()) return true;
  if (decimal.empty() || t.compare(i, decimal.size(), decimal) != 0) return false;
  i += decimal.size();
  while (i < t.size() && IsAsciiDigit(t[i])) ++i;
  return i == t.size();
}

// The number part of an amount text as digits with "." as the decimal point
// (and a leading "-"); `whole` tells whether nothing but blanks surrounds
// it. Which separator is the decimal one: a single "," or "." is; several
// of one kind group thousands (then in groups of three); with both kinds
// the last one is, the other groups. False when no digit is found or the
// separators fit none of these forms.
bool AmountDigits(const std::string& t, std::string* plain, bool* whole) {
  std::size_t i = 0, end = t.size();
  while (i < end && (t[i] == ' ' || t[i] == '\t')) ++i;
  while (end > i && (t[end - 1] == ' ' || t[end - 1] == '\t')) --end;
  plain->clear();
  if (i < end && (t[i] == '-' || t[i] == '+')) {
    if (t[i] == '-') *plain = "-";
    ++i;
  }
  std::size_t stop = i;
  int commas = 0, points = 0, digits = 0;
  char last = 0;
  for (; stop < end; ++stop) {
    const char c = t[stop];
    if (IsAsciiDigit(c)) ++digits;
    else if (c == ',') ++commas, last = c;
    else if (c == '.') ++points, last = c;
    else break;
  }
  *whole = stop == end;
  if (digits == 0) return false;
  char decimal = 0, group = 0;
  if (commas && points) {
    decimal = last;
    group = last == ',' ? '.' : ',';
    if ((decimal == ',' ? commas : points) != 1) return false;
  } else if (commas + points == 1) {
    decimal = commas ? ',' : '.';
  } else if (commas + points > 1) {
    group = commas ? ',' : '.';
  }
  std::size_t run = 0;  // digits since the last group separator (or the start)
  bool grouped = false, afterDecimal = false;
  for (std::size_t k = i; k < stop; ++k) {
    const char c = t[k];
    if (IsAsciiDigit(c)) {
      plain->push_back(c);
      ++run;
    } else if (c == group) {
      if (afterDecimal || (grouped ? run != 3 : (run < 1 || run > 3))) return false;
      grouped = true;
      run = 0;
    } else {  // the decimal separator
      if (grouped && run != 3) return false;
      plain->push_back('.');
      afterDecimal = true;
      grouped = false;
    }
  }
  if (grouped && run != 3) return false;
  return true;
}

}  // namespace

double AmountValue(const fw::String& text) {
  std::string plain;
  bool whole = false;
  if (!AmountDigits(text.Utf8(), &plain, &whole)) return 0;
  return fw::Val(fw::String(plain));
}

double TypedAmountValue(const fw::String& text) {
  const fw::String t = fw::Trim(text);
  if (IsGroupedNumber(t.Utf8(), ThousandsSeparator().Utf8(), DecimalSeparator().Utf8())) return fw::CDbl(t);
  return AmountValue(t);
}

bool IsAmountText(const fw::String& text) {
  std::string plain;
  bool whole = false;
  if (fw::Trim(text).IsEmpty()) return true;
  return AmountDigits(text.Utf8(), &plain, &whole) && whole;
}

fw::String FormatAmount(double value, bool useConfigured, bool blankForZero) {
  if (blankForZero && value == 0) return {};
  return FixedText(value, useConfigured ? ConfiguredDecimals() : 2);
}

double RoundAmount(double value, bool useConfigured) {
  return AmountValue(FormatAmount(value, useConfigured, false));
}

fw::String FormatAmountOrBlank(double value) {
  if (value == 0) return {};
  try {
    return FormatAmount(value, false, false);
  } catch (const std::exception&) {
    return {};
  }
}

fw::String FormatAmountText(const fw::String& text, bool useConfigured) {
  if (text.IsEmpty()) return {};
  return FormatAmount(AmountValue(text), useConfigured, false);
}

int AmountPlaces(const fw::String& text) {
  std::string plain;
  bool whole = false;
  if (!AmountDigits(text.Utf8(), &plain, &whole)) return 0;
  const std::size_t point = plain.find('.');
  return point == std::string::npos ? 0 : static_cast<int>(plain.size() - point - 1);
}

bool PriceGivesAmount(double quantity, double price, double discount, double amount, int amountPlaces) {
  const double factor = discount > 0 && discount < 100 ? (100 - discount) / 100 : 1;
  return std::fabs(quantity * price * factor - amount) <= 0.5 / Scale(amountPlaces) + 1e-9;
}

fw::String CheckablePrice(const fw::String& shown, double exact, double quantity, double discount, double amount,
                          int amountPlaces) {
  auto addsUp = [&](double price) { return PriceGivesAmount(quantity, price, discount, amount, amountPlaces); };
  const double value = AmountValue(shown);
  if (quantity == 0 || !IsAmountText(shown) || fw::Trim(shown).IsEmpty() || addsUp(value)) return shown;
  const int places = AmountPlaces(shown);
  for (int d = places + 1; d <= 6; ++d) {
    const double price = std::round(exact * Scale(d)) / Scale(d);
    if (std::fabs(price - value) > 0.5 / Scale(places) + 1e-9) break;  // not the price shown
    if (addsUp(price)) return FixedText(price, d);
  }
  return shown;
}

double RoundTo2Decimals(double value) { return AmountValue(fw::Format(value, FixedMask(2))); }

fw::String FormatQuantity(double value) { return FixedText(value, ZOVShared::Menge3 ? 3 : 2); }

double RoundQuantity(double value) { return AmountValue(FormatQuantity(value)); }

fw::String MovedStock(const fw::String& stock, double change) {
  const int quantityPlaces = ZOVShared::Menge3 ? 3 : 2;
  const int places = std::max(quantityPlaces, std::min(3, AmountPlaces(stock)));
  const double f = Scale(places);
  // In whole units of the last place, so that no binary fraction is added up.
  const double units = std::round(AmountValue(stock) * f) + std::round(change * f);
  const double value = units / f;
  if (std::fmod(units, f) == 0) return DoubleToText(value == 0 ? 0.0 : value);
  const bool third = places > quantityPlaces && std::fmod(std::fabs(units), 10) != 0;
  return FixedText(value, third ? places : quantityPlaces);
}

fw::String FormatThreeDecimals(double value) { return FixedText(value, 3); }

fw::String FormatTwoDecimals(double value, bool dropTrailingZeros) {
  return dropTrailingZeros ? RoundedText(value, 2, "-0.##") : FixedText(value, 2);
}

fw::String IntToText(std::int32_t n) { return fw::Str(n); }

std::int32_t TextToInt(const fw::String& text) {
  if (text.IsEmpty()) return 0;
  double v = std::trunc(fw::Val(text));
  if (std::isnan(v)) return 0;
  if (v >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
    return std::numeric_limits<std::int32_t>::max();
  if (v <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
    return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(v);
}

double TextToDouble(const fw::String& text) {
  if (text.IsEmpty()) return 0;
  return fw::Val(text);
}

fw::String DoubleToText(double value) {
  if (std::isfinite(value) && value == std::floor(value)) {
    if (std::fabs(value) < 2147483648.0) return IntToText(static_cast<std::int32_t>(value));
    if (std::fabs(value) < 9.2e18) return fw::Str(static_cast<std::int64_t>(value));
  }
  return fw::Str(value);
}

std::int32_t ParseNumberText(const fw::String& text, std::int32_t defaultValue) {
  fw::String t = fw::Trim(text);
  if (t.IsEmpty()) return defaultValue;
  fw::String sep = ThousandsSeparator();
  if (!sep.IsEmpty()) t = fw::ReplaceAllExact(t, sep, "");
  return TextToInt(t);
}

double ParseGradeText(const fw::String& input) {
  fw::String text = input;
  const fw::String dec = DecimalSeparator();
  const fw::String thousands = ThousandsSeparator();
  // Half steps as teachers write them.
  if (fw::InStr(text, "-") == 2) {
    static const char* const kSteps[][2] = {
        {"1-2", "1.5"}, {"2-3", "2.5"}, {"3-4", "3.5"}, {"4-5", "4.5"}, {"5-6", "5.5"}};
    for (const auto& step : kSteps)
      if (text.Exact(step[0])) text = step[1];
  }
  if (dec != "," && thousands != "," && fw::InStr(text, ",") > 0) text = fw::Replace(text, ",", dec);
  if (fw::StartsWith(text, "(") && fw::EndsWith(text, ")")) text = fw::Mid(text, 2, text.Length() - 2);
  if (dec != "." && fw::InStr(text, ".") > 0 && (dec.IsEmpty() || fw::InStr(text, dec) == 0)) {
    // With "." as thousands separator a longer text keeps it as such.
    if (!(thousands == "." && text.Length() >= 5)) text = fw::Replace(text, ".", dec);
  }
  if (IsGroupedNumber(text.Utf8(), thousands.Utf8(), dec.Utf8()))
    text = fw::ReplaceAllExact(text, thousands, "");
  const fw::String dateSep = DateSeparator();
  if (text.Length() >= 6 && !dateSep.IsEmpty() && CountOccurrences(text, dateSep) > 1) return 0;
  return fw::CDbl(text);
}
