// Calendar: the month calendar of the central view's calendar page.
//
// Shows one month as a grid of day cells, Sunday first, under a title line
// with the month's German name and year, the two arrow pictures
// (share/images/left_32.png, right_32.png) that step a month back or
// forward, and a row of weekday names. Each day cell lists its entries
// (CalendarEvent) one line each, coloured by the entry's kind.
//
// NextMonth, PreviousMonth and SetCalendarDate (also for a date in the month
// shown) raise ChangeKalender with the calendar's own CalendarDate. A press
// on an arrow corner steps the month (the calendar's own MouseDown hands it
// to MouseSET, as a host may do in control coordinates); nothing else
// reacts.
// OpenKalender and DoubleClickKalender are declared for the forms but never
// raised; Open raises nothing.
//
// Every drawing moves CalendarDate to the first of its month (its time of
// day kept) and recomputes the cell sizes; nothing is cached but the two
// arrow pictures. The pointing hand over the arrows, the title and an
// entry's line is the control's own cursor, so it ends where the control
// ends. DateClicked before the first drawing gives nil.
//
// Form kind "Calendar" (registered by RegisterProgramKinds).
// It is a canvas: it takes no focus and accepts no Tab.
#pragma once

#include <vector>

#include "controls/SimpleDoubleBufferCanvas.h"
#include "fw/Color.h"
#include "fw/Date.h"
#include "fw/Event.h"
#include "fw/Object.h"
#include "fw/Ref.h"
#include "fw/String.h"

// The hit box of a drawn entry line; all four edges belong to it.
class Rect : public fw::Object {
 public:
  Rect(int x, int y, int width, int height) : x(x), y(y), width(width), height(height) {}
  bool InRect(int px, int py) const { return x <= px && px <= x + width && y <= py && py <= y + height; }
  int Left() const { return x; }
  int Top() const { return y; }
  int Width() const { return width; }
  int Height() const { return height; }

 protected:
  int x, y, width, height;
};

// One entry of the month calendar.
class CalendarEvent : public fw::Object {
 public:
  fw::Ref<fw::Date> FromDate;
  fw::Ref<fw::Date> ToDate;
  fw::String Summary;
  fw::Ref<Rect> LocationOnCalendar;  // nil until first drawn
  bool AllDayEvent = false;
  // "OutPay" bold in B53400, "Pay" in 336633, anything else black.
  fw::String Typ;
  fw::String Kunde;
  fw::String Faellig;
  fw::String Info;
};

class Calendar : public SimpleDoubleBufferCanvas {
 public:
  Calendar();
  ~Calendar() override;

  // The month shown (its day is the first after a drawing).
  const fw::Date& CalendarDate() const { return current_; }
  fw::Date& CalendarDate() { return current_; }
  // Shows the month of `date` (from its first day) and raises ChangeKalender.
  void SetCalendarDate(const fw::Date& date);
  // One month on / back; raise ChangeKalender.
  void NextMonth();
  void PreviousMonth();
  // A click at x, y relative to the calendar's top-left corner.
  void MouseSET(int x, int y);

  // The date of the cell under a point; nil in the header and before the
  // first drawing.
  fw::Ref<fw::Date> DateClicked(int x, int y) const;
  bool DateIsSelected(const fw::Date& d) const;
  // Repaints the number strip of d's cell.
  void RefreshDate(const fw::Date& d);
  void DrawCalendarInto(fw::Graphics& g);
  void DrawEvents(const fw::Date& d, fw::Graphics& g, int x, int y);
  fw::String ShortenString(const fw::String& s, fw::Graphics& g, int width) const;
  // Inserts in FromDate order (the latest added first among equal dates).
  void AddEvent(const fw::Ref<CalendarEvent>& e);
  void Deleteevents();

  fw::Event<void(Calendar&)> OpenKalender;
  fw::Event<void(Calendar&, const fw::Date& date)> ChangeKalender;
  fw::Event<void(Calendar&, const fw::Date& date)> DoubleClickKalender;

  int cellWidth() const { return cellWidth_; }
  int cellHeight() const { return cellHeight_; }
  int headerSize() const { return headerSize_; }

  std::vector<fw::Ref<fw::Date>> datesSelected{nullptr};  // index 0 is never examined
  fw::String FontName;
  int FontSize = 0;
  int DayNumberBoxHeight = 0;
  fw::Color daysNotInMonthColor, dayNumbersNotInMonthColor, dayNumberBoxesNotInMonthColor;
  fw::Color WeekendCellColor, WeekendNumberColor, WeekendNumberBoxColor;
  fw::Color WeekdayCellColor, WeekdayNumberColor, WeekdayNumberBoxColor;
  fw::Color TodayCellColor;
  int SelectionType = 0;
  fw::String version;
  bool DrawGraphics = false;
  int DayNameStyle = 0;  // 0 automatic, 1 short names, 2 initials
  std::vector<fw::Ref<CalendarEvent>> Events;

  // Table properties: DayNameStyle and the canvas's own.
  bool SetProperty(const fw::String& name, const fw::Variant& value) override;

  // Zones of the header, in control coordinates.
  bool InPreviousZone(int x, int y) const;
  bool InNextZone(int x, int y) const;
  bool InTitleZone(int x, int y) const;

 protected:
  void OnOpen() override;
  void OnPaint(fw::Graphics& g) override;
  void Event_MouseMove(int x, int y) override;
  bool Event_MouseDown(int x, int y) override;

 private:
  void Changed();

  fw::Date current_;
  int cellWidth_ = 0, cellHeight_ = 0, headerSize_ = 0;
  int curX = 0, curY = 0;
};
