/*
 * Draws one month as a grid of days and turns mouse positions back into arrows, entries and dates.
 * Opening sets the colours, the font size and the header height, which drawing needs. Drawing
 * moves the current date to the first of its month and stores the cell sizes; the arrow zones, the
 * date lookup and the strip repaint all rely on these. It also stores a hit box in each entry it
 * draws, which the mouse handler reads to choose the cursor. The month steps and the date setter
 * all end in one place that repaints and raises the change event.
 */
#include "calendar/Calendar.h"

#include <cmath>

#include "fw/Graphics.h"
#include "fw/Picture.h"
#include "fw/SystemColors.h"
#include "fw/Text.h"
#include "fw/Variant.h"

namespace {

// Split at "-" by NthField, counting from 1 as Month() and DayOfWeek() do, so no name may contain
// a hyphen and the order must stay.
const char* const kMonths = "Januar-Februar-März-April-Mai-Juni-Juli-August-September-Oktober-November-Dezember";
const char* const kDayNames = "Sonntag-Montag-Dienstag-Mittwoch-Donnerstag-Freitag-Samstag";
const char* const kShortDayNames = "So-Mo-Di-MI-Do-Fr-Sa";
const char* const kFont = "Trebuchet MS";

constexpr fw::Color RGB(int r, int g, int b) { return fw::Color::RGB(r, g, b); }

// ceiling(a / b) for a >= 0, b > 0, in whole numbers: a point on a boundary
// belongs to the cell before it.
int CeilDiv(int a, int b) { return a / b + (a % b != 0 ? 1 : 0); }

// Relies on fw::Date carrying parts that are out of range: day 0 of the next month is the last day
// of this one, and for December month 13 is January of the next year.
int DaysInMonth(int year, int month) { return fw::Date(year, month + 1, 0).Day(); }

bool SameDay(const fw::Date& a, const fw::Date& b) {
  return a.Year() == b.Year() && a.Month() == b.Month() && a.Day() == b.Day();
}

// The arrows, loaded on first use and kept for the run.
const fw::Ref<fw::Picture>& Arrow(bool left) {
  static fw::Ref<fw::Picture> l = fw::Picture::FromResource("left_32.png");
  static fw::Ref<fw::Picture> r = fw::Picture::FromResource("right_32.png");
  return left ? l : r;
}

}  // namespace

Calendar::Calendar() = default;
Calendar::~Calendar() = default;

void Calendar::OnOpen() {
  version = "1.0b1";
  FontName = kFont;
  FontSize = 13;
  SelectionType = 1;
  DrawGraphics = true;
  daysNotInMonthColor = RGB(0xEC, 0xEC, 0xEC);
  dayNumbersNotInMonthColor = RGB(0xCC, 0xCC, 0xCC);
  dayNumberBoxesNotInMonthColor = RGB(0x99, 0x99, 0x99);
  WeekendCellColor = RGB(0xF5, 0xF6, 0xEB);
  WeekendNumberColor = RGB(0x66, 0x66, 0x33);
  WeekendNumberBoxColor = RGB(0xCC, 0xCC, 0xCC);
  WeekdayCellColor = RGB(0xFF, 0xFF, 0xFF);
  WeekdayNumberColor = RGB(0x99, 0x99, 0x66);
  WeekdayNumberBoxColor = RGB(0xCC, 0xCC, 0x99);
  TodayCellColor = RGB(0xFE, 0xF1, 0xF2);
  current_ = fw::Date();
  // 39 with the font size above. It is set only here, so a later change of FontSize alters the
  // number strip at the next drawing but not the header.
  headerSize_ = 3 * FontSize;
}

bool Calendar::SetProperty(const fw::String& name, const fw::Variant& value) {
  if (name == "DayNameStyle") DayNameStyle = value.IntegerValue();
  else return SimpleDoubleBufferCanvas::SetProperty(name, value);
  return true;
}

void Calendar::OnPaint(fw::Graphics& g) {
  // A disabled calendar skips the drawing, so cell sizes and hit boxes keep the values of the last
  // one.
  if (Enabled()) DrawCalendarInto(g);
}

// ---- navigation --------------------------------------------------------------------------

void Calendar::Changed() {
  Refresh(true);
  ChangeKalender(*this, current_);
}

void Calendar::NextMonth() {
  // From December this sets month 13 and leaves the carry into the next year to fw::Date. After a
  // drawing the day is 1, which exists in every month.
  current_.SetMonth(current_.Month() + 1);
  Changed();
}

void Calendar::PreviousMonth() {
  current_.SetMonth(current_.Month() - 1);
  Changed();
}

void Calendar::SetCalendarDate(const fw::Date& date) {
  const int month = date.Month(), year = date.Year();
  // The day goes to 1 before the month changes: with the 31st still set, a switch to February
  // would name a day that month lacks.
  current_.SetDay(1);
  current_.SetMonth(month);
  current_.SetYear(year);
  Changed();
}

// ---- zones, hover and clicks ---------------------------------------------------------------

bool Calendar::InPreviousZone(int x, int y) const { return x < 32 && y < 32; }

bool Calendar::InNextZone(int x, int y) const {
  // The right edge of the grid, not of the control. With cells 100 wide it is 700, and the zone
  // covers x from 669 to 699. Before the first drawing it is 0, and no point of the control lies
  // in the zone.
  const int right = 7 * cellWidth_;
  return y < 32 && right - 32 < x && x < right;
}

bool Calendar::InTitleZone(int x, int y) const {
  const double mid = 7.0 * cellWidth_ / 2.0;
  return y < 35 && mid - 100 < x && x < mid + 100;
}

void Calendar::Event_MouseMove(int x, int y) {
  // A repeated report of the same position is dropped, so the cursor is chosen anew only when the
  // mouse really moves.
  if (x == curX && y == curY) return;
  curX = x;
  curY = y;
  // The cursor is the control's own: it ends where the control ends.
  if (InPreviousZone(x, y) || InNextZone(x, y) || InTitleZone(x, y)) {
    SetMouseCursor(fw::MouseCursor::FingerPointer);
    return;
  }
  SetMouseCursor(fw::MouseCursor::StandardPointer);
  for (const fw::Ref<CalendarEvent>& e : Events) {
    if (!e) throw fw::NilObjectException("calendar entry is nil");
    if (!e->LocationOnCalendar) return;
    if (e->LocationOnCalendar->InRect(x, y)) {
      SetMouseCursor(fw::MouseCursor::FingerPointer);
      return;
    }
  }
}

// A press reaches only the control under the mouse, so the calendar takes
// its own arrow clicks; any other press is not handled.
bool Calendar::Event_MouseDown(int x, int y) {
  // The title shows the pointing hand too, but a press on it is left unhandled.
  if (!InPreviousZone(x, y) && !InNextZone(x, y)) return false;
  MouseSET(x, y);
  return true;
}

void Calendar::MouseSET(int x, int y) {
  if (InPreviousZone(x, y)) PreviousMonth();
  else if (InNextZone(x, y)) NextMonth();
}

// ---- dates under points ------------------------------------------------------------------

fw::Ref<fw::Date> Calendar::DateClicked(int x, int y) const {
  // Not drawn yet: no cells to find.
  if (cellWidth_ <= 0 || cellHeight_ <= 0) return nullptr;
  if (y <= headerSize_ || x < 0) return nullptr;
  const int column = CeilDiv(x, cellWidth_);
  const int row = CeilDiv(y - headerSize_, cellHeight_);
  // Needs current_ on the first of the month, as drawing leaves it. If the first is a Wednesday
  // (4), row 1 column 4 gives 0 + 4 - 4 + 1 = 1, and row 2 column 1 gives 7 + 1 - 4 + 1 = 5. Cells
  // outside the month give numbers below 1 or past its end, which fw::Date carries into the
  // neighbouring month.
  const int n = 7 * (row - 1) + column - current_.DayOfWeek() + 1;
  // Only the time of day is taken from now; the result is the clicked day at the present time.
  fw::Date now;
  return fw::New<fw::Date>(current_.Year(), current_.Month(), n, now.Hour(), now.Minute(), now.Second());
}

bool Calendar::DateIsSelected(const fw::Date& d) const {
  for (std::size_t i = 1; i < datesSelected.size(); ++i) {
    const fw::Ref<fw::Date>& s = datesSelected[i];
    // Only the calendar day counts, so selected dates may carry any time; nil entries are skipped.
    if (s && SameDay(*s, d)) return true;
  }
  return false;
}

void Calendar::RefreshDate(const fw::Date& d) {
  const fw::Date first(current_.Year(), current_.Month(), 1);
  // The Sunday that opens the grid: for a first on a Wednesday this is day 1 - 3 = -2, three days
  // earlier.
  const fw::Date start(first.Year(), first.Month(), 1 - (first.DayOfWeek() - 1));
  const fw::Date day(d.Year(), d.Month(), d.Day());
  const double days = (day.TotalSeconds() - start.TotalSeconds()) / 86400.0;
  // Six weeks of seven days is the largest grid, so offsets 0 to 41 can have a cell.
  if (days < 0 || days > 41) return;
  // Rounded because a daylight saving change can make the span an hour more or less than whole
  // days. With a Wednesday first, the 5th is 7 days on, so n is 8: row 2, column 1.
  const int n = static_cast<int>(std::lround(days)) + 1;
  const int row = CeilDiv(n, 7);
  const int column = d.DayOfWeek();
  RefreshRect((column - 1) * cellWidth_ + 1, (row - 1) * cellHeight_ + headerSize_ + 3, cellWidth_ - 1,
              DayNumberBoxHeight - 1, true);
}

// ---- entries ------------------------------------------------------------------------------

void Calendar::AddEvent(const fw::Ref<CalendarEvent>& e) {
  if (!e) throw fw::NilObjectException("calendar entry is nil");
  if (e->AllDayEvent) {
    if (!e->FromDate || !e->ToDate) throw fw::NilObjectException("calendar entry without dates");
    // Changes the entry's own date objects, so whoever shares them sees midnight as well. An
    // all-day entry thereby sorts before the timed entries of its day.
    for (fw::Date* d : {e->FromDate.get(), e->ToDate.get()}) {
      d->SetHour(0);
      d->SetMinute(0);
      d->SetSecond(0);
    }
  }
  if (Events.empty()) {
    Events.push_back(e);
    return;
  }
  if (!e->FromDate) throw fw::NilObjectException("calendar entry without a date");
  for (std::size_t i = 0; i < Events.size(); ++i) {
    const fw::Ref<CalendarEvent>& o = Events[i];
    if (!o || !o->FromDate) throw fw::NilObjectException("calendar entry without a date");
    // Stops at the first entry that does not start earlier, which keeps Events sorted. Adding
    // 10:00 to 9:00 and 11:00 puts it at index 1.
    if (!(*o->FromDate < *e->FromDate)) {
      Events.insert(Events.begin() + static_cast<std::ptrdiff_t>(i), e);
      return;
    }
  }
  Events.push_back(e);
}

void Calendar::Deleteevents() { Events.clear(); }

// ---- drawing -------------------------------------------------------------------------------

fw::String Calendar::ShortenString(const fw::String& s, fw::Graphics& g, int width) const {
  if (g.StringWidth(s) <= width) return s;
  fw::String t = s;
  while (!t.IsEmpty()) {
    // Drops one character at a time until the text with its dots is narrower than the width.
    if (g.StringWidth(t + "...") < width) break;
    t = fw::Left(t, fw::Len(t) - 1);
  }
  // Even "..." alone may be too wide: the text cannot get shorter than that.
  return t + "...";
}

void Calendar::DrawEvents(const fw::Date& d, fw::Graphics& g, int x, int y) {
  g.SetTextSize(10);
  const bool bold = g.Bold();
  g.SetBold(false);
  // Offset of the first baseline from the top of the cell: one text line below the day number
  // strip.
  int line = g.TextHeight() + DayNumberBoxHeight;
  for (const fw::Ref<CalendarEvent>& e : Events) {
    if (!e || !e->FromDate) throw fw::NilObjectException("calendar entry without a date");
    // Only the start day is compared, so an entry lasting several days is listed once, on its
    // first.
    if (!SameDay(*e->FromDate, d)) continue;
    g.SetBold(false);
    if (e->Typ.Exact("OutPay")) {
      g.SetBold(true);
      g.SetForeColor(RGB(0xB5, 0x34, 0x00));
    } else if (e->Typ.Exact("Pay")) {
      g.SetForeColor(RGB(0x33, 0x66, 0x33));
    } else {
      g.SetForeColor(RGB(0, 0, 0));
    }
    g.DrawString(e->Summary, x + 10, y + line);
    const int h = g.TextHeight();
    e->LocationOnCalendar = fw::New<Rect>(x, y + line - h, cellWidth_, h);
    line += g.TextHeight();
  }
  // Bold is put back, but the text size stays at 10; the caller sets its own size again for each
  // day number.
  g.SetBold(bold);
}

void Calendar::DrawCalendarInto(fw::Graphics& g) {
  DayNumberBoxHeight = FontSize + 4;
  const int nb = DayNumberBoxHeight;
  const fw::Date now;
  // The first of the month, the time of day kept (whatever a daylight
  // saving change lies between).
  current_.SetDay(1);
  // The number of cells before the first: 0 for a Sunday, 6 for a Saturday.
  const int offset = current_.DayOfWeek() - 1;
  const int length = DaysInMonth(current_.Year(), current_.Month());
  // Between 4 and 6 rows: 28 days from a Sunday need 4, 31 days from a Wednesday (34 cells) need
  // 5, 31 days from a Saturday (37 cells) need 6.
  const int rows = CeilDiv(length + offset, 7);
  // Whole pixels, less one to leave room for the frame: a width of 707 gives cells of 100.
  const int cw = Width() / 7 - 1;
  const int ch = (Height() - headerSize_) / rows - 1;
  cellWidth_ = cw;
  cellHeight_ = ch;
  const int hs = headerSize_;

  // Title.
  g.SetTextFont(kFont);
  g.SetTextSize(15);
  g.SetForeColor(RGB(0x66, 0x00, 0x33));
  g.SetBold(true);
  const fw::String title = fw::NthField(kMonths, "-", current_.Month()) + " " + fw::Str(current_.Year());
  g.DrawString(title, std::floor(g.Width() / 2.0 - g.StringWidth(title) / 2.0), g.TextHeight() + 1);

  // Arrows (nothing where a picture is missing).
  if (const fw::Ref<fw::Picture>& l = Arrow(true)) g.DrawPicture(l, 0, 0);
  if (const fw::Ref<fw::Picture>& r = Arrow(false)) g.DrawPicture(r, 7 * cw - r->Width(), 0);

  // Weekday names.
  g.SetBold(false);
  fw::String names[7];
  auto pick = [&](int style) {
    for (int k = 0; k < 7; ++k) {
      const fw::String shortName = fw::NthField(kShortDayNames, "-", k + 1);
      names[k] = style == 2 ? fw::Left(shortName, 1) : style == 1 ? shortName : fw::NthField(kDayNames, "-", k + 1);
    }
  };
  if (DayNameStyle == 1 || DayNameStyle == 2) {
    pick(DayNameStyle);
  } else {
    // One name wider than a cell decides for the whole row, so the seven names share one style.
    // The widths are measured at size 15, still set from the title, with bold already off.
    bool shortTooWide = false, fullTooWide = false;
    for (int k = 1; k <= 7; ++k) {
      shortTooWide = shortTooWide || g.StringWidth(fw::NthField(kShortDayNames, "-", k)) > cw;
      fullTooWide = fullTooWide || g.StringWidth(fw::NthField(kDayNames, "-", k)) > cw;
    }
    pick(shortTooWide ? 2 : fullTooWide ? 1 : 0);
  }
  for (int k = 0; k < 7; ++k) {
    const double w = g.StringWidth(names[k]);
    g.SetForeColor(RGB(0xFF, 0xFF, 0xFF));
    // The white copy, one pixel right and down, must come first: it is the shadow under the
    // coloured name.
    g.DrawString(names[k], std::floor(k * cw + 4 + cw / 2.0 - w / 2.0), hs - 1);
    g.SetForeColor(k == 0 ? RGB(0x66, 0x00, 0x00) : RGB(0x99, 0x33, 0x33));
    g.DrawString(names[k], std::floor(k * cw + 3 + cw / 2.0 - w / 2.0), hs - 2);
  }

  // Cells, each complete before the next.
  for (int n = 1; n <= rows * 7; ++n) {
    // With an offset of 3, n = 1 is day -2 and n = 4 is the first. In January, day -2 means 29
    // December.
    const fw::Date d(current_.Year(), current_.Month(), n - offset, current_.Hour(), current_.Minute(),
                     current_.Second());
    const int r = CeilDiv(n, 7);
    const int c = d.DayOfWeek();
    const int x0 = (c - 1) * cw + 1;
    const int y0 = (r - 1) * ch + hs + 2;
    fw::Color cell, number;
    if (d.Month() != current_.Month() || d.Year() != current_.Year()) {
      cell = daysNotInMonthColor;
      number = dayNumbersNotInMonthColor;
    } else if (c == 1 || c == 7) {
      cell = WeekendCellColor;
      number = WeekendNumberColor;
    } else {
      cell = WeekdayCellColor;
      number = WeekdayNumberColor;
    }
    // Today's colour replaces the weekday or weekend one, while its number keeps the colour chosen
    // above. In the grid of a neighbouring month today stays grey.
    if (d.Month() == current_.Month() && SameDay(d, now)) cell = TodayCellColor;
    if (DrawGraphics) {
      g.SetForeColor(cell);
      // The fill precedes the number and the entries, which it would otherwise cover. It also
      // paints over a long summary that ran in from the cell on the left.
      g.FillRect(x0, y0, cw - 1, ch);
    }
    if (DateIsSelected(d)) {
      g.SetForeColor(fw::HighlightColor());
      // Marks only the number strip at the top of the cell, the part RefreshDate repaints.
      g.FillRect(x0, y0, cw - 1, nb);
    }
    g.SetTextSize(16);
    g.SetBold(false);
    const fw::String t = fw::Str(d.Day());
    const double w = g.StringWidth(t);
    const int base = hs + nb + (r - 1) * ch;
    g.SetForeColor(RGB(0x33, 0x00, 0x00));
    // Right-aligned against the cell's edge, again with a shadow one pixel right and down drawn
    // first.
    g.DrawString(t, std::floor(c * cw - w - 2), base + 4);
    g.SetForeColor(number);
    g.DrawString(t, std::floor(c * cw - w - 3), base + 3);
    DrawEvents(d, g, x0, y0);
  }

  // The lines come after all cells so that no fill covers them: rows - 1 horizontal and six
  // vertical ones inside, then the frame. Without DrawGraphics the numbers and entries stand
  // alone.
  if (DrawGraphics) {
    g.SetForeColor(RGB(0xFF, 0xCC, 0xCC));
    for (int k = 1; k <= rows - 1; ++k) g.DrawLine(0, hs + k * ch + 1, 7 * cw, hs + k * ch + 1);
    g.SetForeColor(RGB(0xE3, 0xE3, 0xE3));
    for (int k = 1; k <= 6; ++k) g.DrawLine(k * cw, hs + 1, k * cw, rows * ch + hs);
    g.SetForeColor(RGB(0xFF, 0xCC, 0xCC));
    g.DrawRect(0, hs + 1, 7 * cw + 1, rows * ch);
  }
}
