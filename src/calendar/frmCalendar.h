// frmCalendar: the popup date picker. A plain box of 157 x 186 showing one
// month as a grid of day numbers (Sunday first) under the month's German
// name and year; the scroll bar along the bottom and the small arrows at the
// top right move month by month (the scroll value is the month index,
// (year - 1980) * 12 + month - 1, 0 to 2000). A press on a day picks it and
// closes the picker; Escape or the picker losing the activation (a click
// outside it) cancels.
//
// The result goes to the shared `PickedDate` (ShowDatePicker.h): the picked
// day, or year 1900 after a cancel. `PickedDate` (the member) holds the same
// as the text ShowDatePicker returns ("" for a cancel).
//
// Each picker is used once: ShowDatePicker makes a fresh one for every call,
// and once a day is picked (or the pick cancelled) the picker is done, so
// the deactivation that comes with its own closing changes nothing.
//
// The hidden field txtDatum with OK and Abbrechen is a typed way in (tests
// and keyboard-only callers): OK takes the field's date as the pick.
#pragma once

#include "fw/Color.h"
#include "fw/String.h"
#include "fw/Window.h"

namespace fw {
class Label;
class PushButton;
class RectControl;
class ScrollBar;
class TextField;
class UpDownArrows;
}  // namespace fw

class frmCalendar : public fw::Window {
 public:
  static constexpr int kDayLabels = 37;
  static constexpr int kMaxIndex = 2000;

  frmCalendar();

  // The picked date as DateToText writes it, "" for a cancel.
  fw::String PickedDate;

  fw::TextField& txtDatum() const;
  void btnOK_Action(fw::PushButton& sender);
  void btnCancel_Action(fw::PushButton& sender);

  fw::Label& Label1(int index) const;
  fw::Label& Label2(int index) const;
  fw::ScrollBar& ScrollBar1() const;
  fw::UpDownArrows& UpDownArrows1() const;
  fw::Label& lb() const;

  // The month index shown.
  int MonthIndex() const;
  static int MonthIndexOf(int year, int month) { return (year - 1980) * 12 + month - 1; }
  // True once a day was picked or the pick cancelled.
  bool Done() const { return done_; }
  // True once a day was picked (and not cancelled).
  bool Picked() const { return picked_; }

  bool Label1_MouseDown(fw::RectControl& sender, int x, int y);
  void Label1_MouseEnter(fw::RectControl& sender);
  void Label1_MouseExit(fw::RectControl& sender);
  void ScrollBar1_ValueChanged(fw::ScrollBar& sender);
  void UpDownArrows1_Up(fw::UpDownArrows& sender);
  void UpDownArrows1_Down(fw::UpDownArrows& sender);
  void ShowMonth();

  void Event_Open() override;
  bool Event_KeyDown(const fw::String& key) override;
  void Event_Deactivate() override;

 private:
  void Cancel(bool hideOnly);

  fw::String months_[13];
  fw::Color OldColor;
  bool done_ = false;
  bool picked_ = false;
};
