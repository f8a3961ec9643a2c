// edtNumber: the library's number field. The value lives only in the text;
// reading it (Data_AsFloat, Data_AsInteger, Data_Compare_Double) rewrites
// the text in the field's format, as does leaving the field. Up/Down arrows
// add/subtract StepValue (not in a ReadOnly field). Keys are not filtered.
//
// Digits is the decimals code of FormatNumber: n > 0 exactly n decimals,
// 0 whole numbers (no thousands separators), -n at most n decimals.
// Texts are read with ParseGradeText: "1-2" .. "5-6" are half grades, "(12)"
// is 12, a grouped number such as "1.234.567" is a number, a date is 0.
//
// Key order: OnKeyDown -> Return/Enter: OnKeyEndOfLine -> arrows ->
// HandleEnterTab. OnDataChanged is raised when the value at the shown
// decimals changes, not for every keystroke.
#pragma once

#include <cstdint>

#include "controls/FocusStop.h"
#include "fw/Event.h"
#include "fw/TextField.h"

class edtNumber : public fw::TextField, public FocusStop, public AsksNextFocus<edtNumber> {
 public:
  edtNumber();
  ~edtNumber() override;

  int32_t Digits() const { return digits_; }
  void SetDigits(int32_t v) { digits_ = v; }
  // An empty field stays empty when opened, left or read (default True).
  bool EmptyAllowed() const { return emptyAllowed_; }
  void SetEmptyAllowed(bool v) { emptyAllowed_ = v; }
  float StepValue() const { return stepValue_; }
  void SetStepValue(float v) { stepValue_ = v; }

  fw::Event<void(edtNumber&)> OnDataChanged;
  fw::Event<void(edtNumber&)> OnEnableMenuItems;
  fw::Event<bool(edtNumber&, const fw::String& key)> OnKeyDown;
  fw::Event<bool(edtNumber&, const fw::String& key)> OnKeyEndOfLine;
  fw::Event<void(edtNumber&)> OnLostFocus;
  fw::Event<void(edtNumber&)> OnOpen;

  void Event_EnableMenuItems() override;
  bool Event_KeyDown(const fw::String& key) override;
  void Event_LostFocus() override;
  bool Event_MouseDown(int x, int y) override;
  void Event_Open() override;
  void Event_TextChange() override;

  // The value of the text, rounded to the shown decimals; rewrites the text.
  virtual double Data_AsFloat();
  virtual void SetData_AsFloat(double value);
  // The whole-number part of the (rewritten) text.
  virtual int32_t Data_AsInteger();
  virtual void SetData_AsInteger(int32_t value);
  // True when both values agree at the shown decimals (rewrites the text).
  virtual bool Data_Compare_Double(double value);
  // True when the value equals the text read as a whole number (no rewrite).
  virtual bool Data_Compare_Integer(int32_t value);
  // Sets the text to the value in the field's format.
  virtual void Data_Format(double value);
  virtual void Text_Focus(const fw::String& text);
  void FocusFromWalk(bool selectText) override;

  // Table properties: Digits, EmptyAllowed, EnterStop, StepValue.
  bool SetProperty(const fw::String& name, const fw::Variant& value) override;

 private:
  fw::String Data_Format_Trim(double value) const;
  // The normalised text of the value the text reads as.
  fw::String NormalisedText() const;

  int32_t digits_ = -2;
  bool emptyAllowed_ = true;
  float stepValue_ = 1.0f;
  fw::String esLastVal_;
};
