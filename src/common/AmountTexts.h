// Amounts, quantities and number texts.
//
// Amount texts are what the database holds: written with the system's
// decimal separator and no thousands separator ("1234,50" on a German
// system), rounded half away from zero, and read back with the locale-aware
// conversion (fw::CDbl). The decimals come from the shared settings Kommas
// ("configured") and Menge3 (quantities with three decimals).
//
// Neutral texts (IntToText, DoubleToText, TextToInt, TextToDouble) always
// use "." and ignore the system's settings: the settings stores keep numbers
// this way.
//
// Nothing here fails: a text that is no number reads as 0.
#pragma once

#include <cstdint>

#include "fw/String.h"

// Round(value * 10^d) / 10^d as an amount text with exactly d decimals:
// d = Kommas when useConfigured, else 2. blankForZero gives "" for 0.
fw::String FormatAmount(double value, bool useConfigured, bool blankForZero);
// The value FormatAmount's text reads back as.
double RoundAmount(double value, bool useConfigured);
// "" for 0, else FormatAmount(value, false, false).
fw::String FormatAmountOrBlank(double value);
// "" for ""; otherwise the text read locale-aware and formatted again
// (a text that is no number gives the zero amount).
fw::String FormatAmountText(const fw::String& text, bool useConfigured);
// The value with two decimals as the formatter rounds it.
double RoundTo2Decimals(double value);
// Three decimals while Menge3 is set, else two.
double RoundQuantity(double value);
fw::String FormatQuantity(double value);
// Always three decimals.
fw::String FormatThreeDecimals(double value);
// Two decimals; with dropTrailingZeros at most two ("1,5", "2").
fw::String FormatTwoDecimals(double value, bool dropTrailingZeros);

// "-2", "0", "2017": no grouping, no leading zeros.
fw::String IntToText(std::int32_t n);
// The leading number of the text, "." as point, "&h" hexadecimal, truncated
// toward zero (and clamped) to 32 bits; 0 for "" or a text without number.
std::int32_t TextToInt(const fw::String& text);
// The same without truncation.
double TextToDouble(const fw::String& text);
// Whole values as IntToText ("3"), others the shortest neutral text that
// reads back exactly ("0.5", "3.25").
fw::String DoubleToText(double value);
// A typed whole number with thousands separators ("1.234" on a German
// system is 1234); blank or empty gives defaultValue. Decimals are dropped.
std::int32_t ParseNumberText(const fw::String& text, std::int32_t defaultValue);
// A number as the user types it: either decimal separator, "(4.5)", the
// half steps "1-2" ... "5-6" (1.5 ... 5.5); a text that looks like a date
// gives 0, but a well-formed grouped number ("1.234.567") is that number.
double ParseGradeText(const fw::String& text);
