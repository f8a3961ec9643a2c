/*
 * Keeps a number as formatted text and converts it on each access. Writing goes through
 * Data_Format and Data_Format_Trim; Data_AsFloat and Data_AsInteger first rewrite the text in that
 * format and then read it back, so reading the value also changes what the field shows. esLastVal_
 * holds the formatted value last known, against which Event_TextChange decides whether to report a
 * change. Opening must set it before later edits are compared.
 */
#include "controls/edtNumber.h"

#include <cmath>
#include <limits>
#include <string>

#include "common/AmountTexts.h"
#include "common/ControlRoutines.h"
#include "controls/FocusNavigation.h"
#include "common/DateNumberFormat.h"
#include "fw/Keyboard.h"
#include "fw/Text.h"

namespace {

// The field reads its text as ParseGradeText does; that reader takes a
// grouped number ("1.234.567") as the number it is, never as a date.
double ReadNumberText(const fw::String& text) { return ParseGradeText(text); }

// Cuts towards zero and clamps before the cast, which is undefined for values outside the int32
// range: 3e9 gives 2147483647 and NaN gives 0.
int32_t TruncToInt32(double v) {
  if (std::isnan(v)) return 0;
  v = std::trunc(v);
  if (v >= double(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
  if (v <= double(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(v);
}

}  // namespace

edtNumber::edtNumber() = default;
edtNumber::~edtNumber() = default;

// With digits_ 0 the fraction is cut, not rounded: 2.9 gives "2" and -2.9 gives "-2".
fw::String edtNumber::Data_Format_Trim(double value) const {
  if (digits_ != 0) return FormatNumber(value, digits_);
  return IntToText(TruncToInt32(value));
}

fw::String edtNumber::NormalisedText() const { return Data_Format_Trim(ReadNumberText(Text())); }

void edtNumber::Data_Format(double value) { SetText(Data_Format_Trim(value)); }

// The result is read from the rewritten text, so it equals the number shown: a 2.9 in a field with
// digits_ 0 returns 2. An empty text is put back afterwards when emptyAllowed_ is set. The
// selection is saved first because SetText may move it, and its start is restored only if it lies
// within the new text.
double edtNumber::Data_AsFloat() {
  const int selStart = SelStart();
  const int selLength = SelLength();
  const bool keepEmpty = Text().IsEmpty() && emptyAllowed_;
  Data_Format(ReadNumberText(Text()));
  const double result = ReadNumberText(Text());
  if (keepEmpty) SetText("");
  if (selStart <= Text().Length()) SetSelStart(selStart);
  if (Text().Length() <= selStart + selLength) SetSelLength(selLength);
  return result;
}

void edtNumber::SetData_AsFloat(double value) { Data_Format(value); }

int32_t edtNumber::Data_AsInteger() {
  const int selStart = SelStart();
  const int selLength = SelLength();
  const bool keepEmpty = Text().IsEmpty() && emptyAllowed_;
  Data_Format(ReadNumberText(Text()));
  const int32_t result = ParseNumberText(Text(), 0);
  if (keepEmpty) SetText("");
  if (selStart <= Text().Length()) SetSelStart(selStart);
  if (Text().Length() <= selStart + selLength) SetSelLength(selLength);
  return result;
}

void edtNumber::SetData_AsInteger(int32_t value) { Data_Format(static_cast<double>(value)); }

// Compares the formatted texts, so differences beyond digits_ decimals do not count. Data_AsFloat
// rewrites the field's text on the way; Data_Compare_Integer only reads it.
bool edtNumber::Data_Compare_Double(double value) {
  return FormatNumber(value, digits_).Exact(FormatNumber(Data_AsFloat(), digits_));
}

bool edtNumber::Data_Compare_Integer(int32_t value) { return value == ParseNumberText(Text(), 0); }

void edtNumber::Event_EnableMenuItems() { OnEnableMenuItems(*this); }

bool edtNumber::Event_KeyDown(const fw::String& key) {
  if (OnKeyDown(*this, key)) return true;
  if (IsEnterKey(this, key) && OnKeyEndOfLine(*this, key)) return true;
  const uint32_t code = fw::Asc(key);
  if ((code == 30 || code == 31) && !ReadOnly()) {
    const double step = stepValue_;
    // The sum is formatted again, so a step finer than digits_ can vanish: with digits_ 0, 2 + 0.5
    // is shown as 2.
    SetData_AsFloat(Data_AsFloat() + (code == 30 ? step : -step));
    Text_Focus("");
    return true;
  }
  fw::String k = key;
  return HandleEnterTab(this, k);
}

void edtNumber::Event_LostFocus() {
  if (!emptyAllowed_ || !Text().IsEmpty()) Data_Format(Data_AsFloat());
  OnLostFocus(*this);
}

bool edtNumber::Event_MouseDown(int, int) {
  if (fw::IsContextualClick()) return BuildEditContextMenu(this);
  return false;
}

// OnOpen runs before the formatting, so a text or digit count set by the handler is taken into
// account. The comparison value is taken last, from the finished text.
void edtNumber::Event_Open() {
  ApplySystemFont(this);
  OnOpen(*this);
  if (!emptyAllowed_ || !Text().IsEmpty()) Data_Format(Data_AsFloat());
  esLastVal_ = NormalisedText();
}

void edtNumber::Event_TextChange() {
  if (NormalisedText().Exact(esLastVal_)) return;
  OnDataChanged(*this);
  // Computed again after the event, because the handler may have changed the text.
  esLastVal_ = NormalisedText();
}

void edtNumber::Text_Focus(const fw::String& text) { FocusTextAtEnd(*this, text); }

void edtNumber::FocusFromWalk(bool selectText) {
  Text_Focus("");
  if (selectText) SelectAll();
}

// TakeEnterStopProperty does its work inside the condition, which is why its branch is empty.
bool edtNumber::SetProperty(const fw::String& name, const fw::Variant& value) {
  if (name == "Digits") {
    SetDigits(value.IntegerValue());
  } else if (name == "EmptyAllowed") {
    SetEmptyAllowed(value.BooleanValue());
  } else if (TakeEnterStopProperty(name, value)) {
  } else if (name == "StepValue") {
    SetStepValue(static_cast<float>(value.DoubleValue()));
  } else {
    return fw::TextField::SetProperty(name, value);
  }
  return true;
}
