// Amounts, quantities and number texts.
//
// Amount texts are what the database holds: written with the system's
// decimal separator and no thousands separator ("1234,50" on a German
// system), rounded half away from zero. They are read with AmountValue,
// whatever the locale they were written under: a database written under
// C.UTF-8 ("12.50") reads the same under de_DE or it_IT ("12,50"). The
// decimals come from the shared settings Kommas ("configured") and Menge3
// (quantities with three decimals).
//
// Neutral texts (IntToText, DoubleToText, TextToInt, TextToDouble) always
// use "." and ignore the system's settings: the settings stores keep numbers
// this way.
//
// Nothing here fails: a text that is no number reads as 0.
#pragma once

#include <cstdint>

#include "fw/String.h"

// A stored or typed amount, whatever the locale: since no thousands
// separator is ever written, a single "," or "." is the decimal separator
// ("12,50" and "12.50" are 12.5 everywhere); several of one kind group
// thousands ("1.234.567"); with both, the last one is the decimal separator
// ("1.234,50", "1,234.50"). Blanks around and a sign are allowed. The
// leading amount of the text counts; 0 when there is none.
double AmountValue(const fw::String& text);
// An amount as the user types it into a field the program fills only in
// the system's format: a number grouped by the system's thousands separator
// ("1.000" under de_DE) is read so; anything else as AmountValue reads it
// ("12,50" typed where the system writes "." is 12.5).
double TypedAmountValue(const fw::String& text);
// True when the whole text (blanks around allowed) is one amount as
// AmountValue reads it, or empty. Typed amounts that are not are refused,
// never truncated ("12abc", "1.2.3", "1,5,0").
bool IsAmountText(const fw::String& text);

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
// The decimals an amount text is written with ("24,61": 2, "3": 0), as
// AmountValue reads it; 0 for a text that is no amount.
int AmountPlaces(const fw::String& text);
// The unit price of a printed row written so that the row adds up as
// printed: quantity x price, less `discount` per cent, rounds to `amount`
// at `amountPlaces`. `shown` (the price as stored or shown) when it does;
// else the price the amount came from (`exact`, unrounded) with as many
// more places as make it add up, at most six, where that price still rounds
// to what `shown` says; `shown` when none does.
fw::String CheckablePrice(const fw::String& shown, double exact, double quantity, double discount, double amount,
                          int amountPlaces);
// Whether quantity x price, less `discount` per cent, rounds to `amount` at
// `amountPlaces` (within half a unit of its last place, and a little for
// the binary fractions): the amount was rounded from that product.
bool PriceGivesAmount(double quantity, double price, double discount, double amount, int amountPlaces);
// Three decimals while Menge3 is set, else two.
double RoundQuantity(double value);
fw::String FormatQuantity(double value);
// An article's stock as stored after it moved by `change` (a quantity, +
// back to the stock, - off it) from `stock` as stored ("" is 0): computed
// in the quantity's places (three when the stored stock has three) and
// written as the amounts are, with the system's decimal separator and no
// thousands separator: "7" and "-2" whole, else with the quantity's places
// ("20,34"), a third place only where it is not 0. The binary leftovers
// earlier versions stored ("20.340000000000003") read as the value they
// stand for; MovedStock(stock, 0) writes such a text in this form.
fw::String MovedStock(const fw::String& stock, double change);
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
