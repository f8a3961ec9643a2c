/*
 * A popup calendar is built from a table of control rows, and its scroll bar's value is the one
 * record of which month is shown. Scroll bar and arrows both lead to ShowMonth, which moves the
 * shared ::PickedDate to the first of that month and fills the day labels from it, so a press on a
 * day only has to set the day. A pick or a cancel sets done_, after which the other ways out do
 * nothing. Inside the members, plain PickedDate is the window's text and ::PickedDate the shared
 * date.
 */
#include "calendar/frmCalendar.h"

#include <vector>

#include "calendar/ShowDatePicker.h"
#include "common/DateTexts.h"
#include "fw/Date.h"
#include "fw/FormBuilder.h"
#include "fw/Label.h"
#include "fw/PushButton.h"
#include "fw/RectControl.h"
#include "fw/ScrollBar.h"
#include "fw/System.h"
#include "fw/Text.h"
#include "fw/TextField.h"
#include "fw/UpDownArrows.h"

namespace {

constexpr fw::Color kSundayDay = fw::Color::RGB(0x91, 0x00, 0x00);
constexpr fw::Color kSundayHead = fw::Color::RGB(0x99, 0x00, 0x00);
constexpr fw::Color kBlack = fw::Color::RGB(0, 0, 0);
constexpr fw::Color kHover = fw::Color::RGB(0xFF, 0x66, 0x66);

// Entry 0 is empty so that a month number from 1 to 12 is the index itself: 5 gives Mai.
const char* const kMonthNames[13] = {"",     "Januar",    "Februar", "März",     "April",    "Mai",      "Juni",
                                     "Juli", "August",    "September", "Oktober", "November", "Dezember"};
const char* const kDayHeads[7] = {"S", "M", "D", "M", "D", "F", "S"};

std::vector<fw::ControlSpec> Controls() {
  std::vector<fw::ControlSpec> rows;
  rows.push_back({"lb", -1, "Label", nullptr, 0, 7, 0, 125, 20, "LT", -1, "", {}});
  rows.push_back({"UpDownArrows1", -1, "UpDownArrows", nullptr, 0, 144, 0, 13, 23, "LT", -1, nullptr, {}});
  for (int c = 0; c < 7; ++c)
    rows.push_back({"Label2", c, "Label", nullptr, 0, 7 + 20 * c, 25, 20, 20, "LT", -1, kDayHeads[c], {}});
  // Label 36 sits in column 1 of row 5, at left 27 and top 145, so the grid ends at 165, above the
  // scroll bar at 171. A month of 31 days that begins on a Saturday fills labels 6 to 36, so 37
  // labels are enough.
  for (int i = 0; i < frmCalendar::kDayLabels; ++i)
    rows.push_back({"Label1", i, "Label", nullptr, 0, 7 + 20 * (i % 7), 45 + 20 * (i / 7), 20, 20, "LT", -1, "00", {}});
  rows.push_back({"ScrollBar1", -1, "ScrollBar", nullptr, 0, -2, 171, 159, 15, "LT", 0, nullptr, {}});
  // The typed way in: hidden, never in the tab order.
  rows.push_back({"txtDatum", -1, "TextField", nullptr, 0, 0, 0, 10, 10, "LT", -1, "", {}});
  rows.push_back({"btnOK", -1, "PushButton", nullptr, 0, 0, 0, 10, 10, "LT", -1, "OK", {}});
  rows.push_back({"btnCancel", -1, "PushButton", nullptr, 0, 0, 0, 10, 10, "LT", -1, "Abbrechen", {}});
  return rows;
}

const fw::HandlerSpec kHandlers[] = {
    FW_ON(Label1, MouseDown, &frmCalendar::Label1_MouseDown),
    FW_ON(Label1, MouseEnter, &frmCalendar::Label1_MouseEnter),
    FW_ON(Label1, MouseExit, &frmCalendar::Label1_MouseExit),
    FW_ON(ScrollBar1, ValueChanged, &frmCalendar::ScrollBar1_ValueChanged),
    FW_ON(UpDownArrows1, Up, &frmCalendar::UpDownArrows1_Up),
    FW_ON(UpDownArrows1, Down, &frmCalendar::UpDownArrows1_Down),
    FW_ON(btnOK, Action, &frmCalendar::btnOK_Action),
    FW_ON(btnCancel, Action, &frmCalendar::btnCancel_Action),
};

}  // namespace

frmCalendar::frmCalendar() {
  SetTitle("Datum");
  SetFrame(4);  // plain box
  SetWidth(157);
  SetHeight(186);
  SetMinWidth(64);
  SetMinHeight(64);
  SetResizeable(false);
  SetHasBackColor(true);
  SetBackColor(fw::Color::RGB(0xFF, 0xFF, 0xFF));
  SetVisible(false);
  const std::vector<fw::ControlSpec> rows = Controls();
  // The labels' looks before Open shows the first month.
  fw::BuildForm(*this, rows, kHandlers, false);
  for (const char* hidden : {"txtDatum", "btnOK", "btnCancel"}) Get<fw::RectControl>(hidden).SetVisible(false);
  lb().SetTextColor(kBlack);
  lb().SetTextAlign(0);
  for (int c = 0; c < 7; ++c) {
    fw::Label& l = Label2(c);
    l.SetTextSize(11);
    l.SetBold(true);
    l.SetTextAlign(1);
    l.SetTextColor(c == 0 ? kSundayHead : kBlack);
  }
  // A label stays in column i % 7 whatever the month, so Sunday's colour is set once here and
  // ShowMonth changes only the texts.
  for (int i = 0; i < kDayLabels; ++i) {
    fw::Label& l = Label1(i);
    l.SetTextSize(11);
    l.SetBold(false);
    l.SetTextAlign(1);
    l.SetTextColor(i % 7 == 0 ? kSundayDay : kBlack);
  }
  // The range has to stand before Finish, whose Open sets the scroll value. The last index, 2000,
  // is September 2146 (2000 / 12 = 166, remainder 8).
  fw::ScrollBar& sb = ScrollBar1();
  sb.SetMinimum(0);
  sb.SetMaximum(kMaxIndex);
  sb.SetLineStep(1);
  sb.SetPageStep(20);
  sb.SetLiveScroll(true);
  Finish();  // the controls' Open, then the window's: the current month
}

fw::TextField& frmCalendar::txtDatum() const { return Get<fw::TextField>("txtDatum"); }
fw::Label& frmCalendar::Label1(int index) const { return Get<fw::Label>("Label1", index); }
fw::Label& frmCalendar::Label2(int index) const { return Get<fw::Label>("Label2", index); }
fw::ScrollBar& frmCalendar::ScrollBar1() const { return Get<fw::ScrollBar>("ScrollBar1"); }
fw::UpDownArrows& frmCalendar::UpDownArrows1() const { return Get<fw::UpDownArrows>("UpDownArrows1"); }
fw::Label& frmCalendar::lb() const { return Get<fw::Label>("lb"); }

int frmCalendar::MonthIndex() const { return ScrollBar1().Value(); }

// The month names and the shared date must be in place before the scroll value is set, because
// that change leads to ShowMonth, which uses both. For a day in May 2024 the index is 44 * 12 + 5
// - 1 = 532.
void frmCalendar::Event_Open() {
  for (int i = 0; i < 13; ++i) months_[i] = kMonthNames[i];
  ::PickedDate = fw::New<fw::Date>();
  fw::ScrollBar& sb = ScrollBar1();
  const int index = MonthIndexOf(::PickedDate->Year(), ::PickedDate->Month());
  if (sb.Value() == index) ShowMonth();  // no change, no event: show it anyway
  else sb.SetValue(index);
  fw::Window::Event_Open();
}

// Works from the scroll value alone, so running twice for one change gives the same view. Index
// 532 gives month 532 % 12 + 1 = 5 and year 532 / 12 + 1980 = 2024.
void frmCalendar::ShowMonth() {
  if (!::PickedDate) ::PickedDate = fw::New<fw::Date>();
  fw::Date& d = *::PickedDate;
  const int index = ScrollBar1().Value();
  for (int i = 0; i < kDayLabels; ++i) Label1(i).SetText("");
  // Day first, so that setting the month cannot roll the date over.
  d.SetDay(1);
  d.SetMonth(index % 12 + 1);
  d.SetYear(index / 12 + 1980);
  lb().SetText(months_[d.Month()] + " " + fw::Str(d.Year()));
  lb().Refresh();
  const int month = d.Month();
  // DayOfWeek counts from 1 for Sunday: 1 May 2024, a Wednesday, gives 4 and so goes into label 3.
  int pos = d.DayOfWeek() - 1;
  for (int day = 1; pos < kDayLabels; ++day) {
    // A day past the month's end rolls over into the next month, which ends the loop without a
    // table of month lengths: 32 May becomes 1 June.
    fw::Date probe(d.Year(), month, day);
    if (probe.Month() != month) break;
    Label1(pos++).SetText(fw::Str(day));
  }
}

void frmCalendar::ScrollBar1_ValueChanged(fw::ScrollBar&) { ShowMonth(); }

void frmCalendar::UpDownArrows1_Up(fw::UpDownArrows&) {
  fw::ScrollBar& sb = ScrollBar1();
  // At kMaxIndex the value stays put and the same month is drawn again.
  if (sb.Value() < kMaxIndex) sb.SetValue(sb.Value() + 1);
  ShowMonth();
}

void frmCalendar::UpDownArrows1_Down(fw::UpDownArrows&) {
  fw::ScrollBar& sb = ScrollBar1();
  if (sb.Value() > 0) sb.SetValue(sb.Value() - 1);
  ShowMonth();
}

void frmCalendar::Label1_MouseEnter(fw::RectControl& sender) {
  auto& l = static_cast<fw::Label&>(sender);
  // One field keeps the colour for whichever label is under the pointer, so a label's exit has to
  // come before the next label's enter.
  OldColor = l.TextColor();
  l.SetBold(true);
  l.SetTextColor(kHover);
  l.Refresh();
}

void frmCalendar::Label1_MouseExit(fw::RectControl& sender) {
  auto& l = static_cast<fw::Label&>(sender);
  l.SetBold(false);
  l.SetTextColor(OldColor);
  l.Refresh();
}

bool frmCalendar::Label1_MouseDown(fw::RectControl& sender, int, int) {
  fw::Beep();
  if (done_) return false;
  auto& l = static_cast<fw::Label&>(sender);
  // The labels before the first and after the last day are empty; a press there picks nothing and
  // leaves the picker open.
  if (l.Text().IsEmpty()) return false;
  if (!::PickedDate) ::PickedDate = fw::New<fw::Date>();
  ::PickedDate->SetDay(static_cast<int>(fw::Val(l.Text())));
  done_ = picked_ = true;
  PickedDate = DateToText(::PickedDate);
  Close();
  return false;
}

// Overwrites only the year of the shared date; its month and day stay as they were. With hideOnly,
// as for Escape, the window is hidden instead of closed.
void frmCalendar::Cancel(bool hideOnly) {
  if (done_) return;
  done_ = true;
  picked_ = false;
  if (!::PickedDate) ::PickedDate = fw::New<fw::Date>();
  ::PickedDate->SetYear(kPickCancelledYear);
  PickedDate = "";
  if (hideOnly) Hide();
  else Close();
}

bool frmCalendar::Event_KeyDown(const fw::String& key) {
  if (key == fw::Chr(27)) {
    Cancel(true);
    return true;
  }
  return false;
}

// The Visible() test keeps a deactivation that comes before the picker is on the screen from
// cancelling it.
void frmCalendar::Event_Deactivate() {
  // Only while choosing: the deactivation that follows a pick or a cancel
  // (the picker's own closing) changes nothing.
  if (!done_ && Visible()) Cancel(false);
  fw::Window::Event_Deactivate();
}

void frmCalendar::btnOK_Action(fw::PushButton&) {
  if (done_) return;
  fw::Ref<fw::Date> d = ParseDateText(txtDatum().Text());
  // An empty field or a text that gives no date counts as a cancel. A typed date replaces the
  // shared object whole, so it need not lie in the month shown.
  if (txtDatum().Text().IsEmpty() || !d) {
    Cancel(false);
    return;
  }
  ::PickedDate = d;
  done_ = picked_ = true;
  PickedDate = DateToText(d);
  Close();
}

void frmCalendar::btnCancel_Action(fw::PushButton&) { Cancel(false); }
