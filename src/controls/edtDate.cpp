/*
 * Turns free-form text into dates and back, with the text itself as the only store: no date is
 * kept beside it. Reading goes through Data_AsDate, writing through SetData_AsDate, and the
 * one-key entries and the arrows are built on these two. Each entry that acts is consumed and
 * leaves the caret at the end.
 */
#include "controls/edtDate.h"

#include <cstdint>

#include "common/ControlRoutines.h"
#include "controls/FocusNavigation.h"
#include "common/DateNumberFormat.h"
#include "common/DateTexts.h"
#include "fw/Keyboard.h"
#include "fw/Text.h"

namespace {
constexpr int64_t kSecondsPerDay = 86400;
}

edtDate::edtDate() = default;
edtDate::~edtDate() = default;

fw::Ref<fw::Date> edtDate::Data_AsDate() {
  fw::Ref<fw::Date> d = ParseDateFreeForm(Text());
  ClearTimeOfDay(d);
  return d;
}

void edtDate::SetData_AsDate(const fw::Ref<fw::Date>& date) { SetText(FormatDate(date, "", 0)); }

// Without a date in the field the result is today itself; the days are not added to it.
void edtDate::Data_Inc(int32_t days) {
  fw::Ref<fw::Date> d = Data_AsDate();
  if (IsNoDate(d)) {
    Data_Today();
    return;
  }
  // 64-bit seconds: any Int32 number of days moves the date correctly.
  d->SetTotalSeconds(d->TotalSeconds() + static_cast<double>(int64_t{days} * kSecondsPerDay));
  SetData_AsDate(d);
}

// Counts from the current day, not from the date in the field; Data_Yesterday does the same.
void edtDate::Data_Next() {
  fw::Ref<fw::Date> d = fw::New<fw::Date>();
  d->SetTotalSeconds(d->TotalSeconds() + kSecondsPerDay);
  SetData_AsDate(d);
}

void edtDate::Data_Today() { SetData_AsDate(fw::New<fw::Date>()); }

void edtDate::Data_Yesterday() {
  fw::Ref<fw::Date> d = fw::New<fw::Date>();
  d->SetTotalSeconds(d->TotalSeconds() - kSecondsPerDay);
  SetData_AsDate(d);
}

// The arrows arrive as codes 30 (up, one day later) and 31 (down, one day earlier). Returning True
// keeps a letter such as "h" from also being typed into the new date.
bool edtDate::Event_KeyDown(const fw::String& key) {
  // A read-only field ignores the one-key entries, as the number field
  // ignores its arrows; the keys go on to the framework, which types nothing.
  if (!ReadOnly()) {
    bool acted = true;
    const uint32_t code = fw::Asc(key);
    if (key.Exact(" ")) SetText(fw::Trim(Text()));
    else if (key == "h") Data_Today();
    else if (key == "g") Data_Yesterday();
    else if (key == "n" || key == "m") Data_Next();
    else if (code == 30 && key.Length() == 1) Data_Inc(1);
    else if (code == 31 && key.Length() == 1) Data_Inc(-1);
    else acted = false;
    if (acted) {
      Text_Focus("");
      return true;
    }
  }
  fw::String k = key;
  return HandleEnterTab(this, k);
}

// The text is rewritten before the event is raised, so a handler already sees the short date. An
// empty field is left alone.
void edtDate::Event_LostFocus() {
  if (!Text().IsEmpty()) SetText(FormatDate(Data_AsDate(), "", 0));
  OnAfterLostFocus(*this);
}

bool edtDate::Event_MouseDown(int, int) {
  if (fw::IsContextualClick()) return BuildEditContextMenu(this);
  return false;
}

void edtDate::Event_Open() { ApplySystemFont(this); }

fw::RectControl* edtDate::GetNextFocusControl() { return OnGetNextFocusControl(*this); }

void edtDate::Text_Focus(const fw::String& text) { FocusTextAtEnd(*this, text); }

// The selection has to come second, because Text_Focus places the caret at the end.
void edtDate::FocusFromWalk(bool selectText) {
  Text_Focus("");
  if (selectText) SelectAll();
}

bool edtDate::SetProperty(const fw::String& name, const fw::Variant& value) {
  if (TakeEnterStopProperty(name, value)) return true;
  return fw::TextField::SetProperty(name, value);
}
