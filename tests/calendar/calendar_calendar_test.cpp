// The month calendar: month changes and the event they raise, the drawn
// month, its entries and hit boxes, the mouse.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "calendar/Calendar.h"
#include "fw/Clock.h"
#include "fw/ContainerControl.h"
#include "fw/FormBuilder.h"
#include "fw/Graphics.h"
#include "fw/Picture.h"
#include "fw/Ref.h"
#include "fw/Window.h"
#include "fw/testing.h"
#include "support/CloseAllWindows.h"
#include "support/ScopedTZ.h"

namespace {

std::string Ymd(const fw::Date& d) {
  return std::to_string(d.Year()) + "-" + std::to_string(d.Month()) + "-" + std::to_string(d.Day());
}

constexpr fw::Color RGB(int r, int g, int b) { return fw::Color::RGB(r, g, b); }

fw::Ref<CalendarEvent> Entry(const fw::Date& d, const char* summary, const char* typ = "") {
  auto e = fw::New<CalendarEvent>();
  e->FromDate = fw::New<fw::Date>(d);
  e->ToDate = fw::New<fw::Date>(d);
  e->Summary = summary;
  e->Typ = typ;
  return e;
}

// A calendar of the program's size in a window, opened, at March 2015.
class CalendarView : public ::testing::Test {
 protected:
  void SetUp() override {
    fw::testing::Enable();
    fw::Clock::SetOverride(fw::Date(2015, 3, 10, 9, 0, 0));
    window = fw::New<fw::Window>();
    window->SetWidth(900);
    window->SetHeight(640);
    static const fw::ControlSpec kRows[] = {
        {"cal", -1, "Calendar", nullptr, 0, 0, 0, 873, 603, "LT", 0, nullptr, {{"DoubleBuffer", true}}},
    };
    fw::BuildForm(*window, kRows);
    cal = &window->Get<Calendar>("cal");
  }
  void TearDown() override {
    fw::Clock::ClearOverride();
    support::CloseAllWindowsAndCheckSeam();
  }
  // The month drawn into a picture of the control's size.
  fw::Ref<fw::Picture> Draw(const fw::Date& month) {
    cal->SetCalendarDate(month);
    auto pic = fw::New<fw::Picture>(873, 603, 24);
    cal->DrawCalendarInto(*pic->Graphics());
    return pic;
  }
  fw::Ref<fw::Window> window;
  Calendar* cal = nullptr;
};

TEST(CalendarTest, EveryMonthChangeRaisesChangeKalenderWithTheShownDate) {
  fw::testing::Enable();
  Calendar cal;
  std::vector<std::string> seen;
  cal.ChangeKalender = [&](Calendar& c, const fw::Date& d) {
    EXPECT_EQ(&c, &cal);
    EXPECT_EQ(&d, &cal.CalendarDate());  // the calendar's own date, not a copy
    seen.push_back(Ymd(d));
  };
  cal.SetCalendarDate(fw::Date(2024, 1, 31));  // the first of the month
  cal.NextMonth();
  cal.PreviousMonth();
  cal.PreviousMonth();                         // over the year's edge
  cal.SetCalendarDate(fw::Date(2023, 12, 5));  // same month: still raised
  cal.NextMonth();                             // December -> January
  EXPECT_EQ(seen, (std::vector<std::string>{"2024-1-1", "2024-2-1", "2024-1-1", "2023-12-1", "2023-12-1",
                                            "2024-1-1"}));
}

TEST(CalendarTest, OpeningRaisesNothingAndTheKindIsKnown) {
  fw::testing::Enable();
  auto view = fw::New<fw::ContainerControl>();
  view->SetDesignSize(200, 200);
  static const fw::ControlSpec kRows[] = {
      {"cal", -1, "Calendar", nullptr, 0, 0, 0, 100, 100, "LT", 0, nullptr, {{"DoubleBuffer", true}}},
  };
  fw::BuildForm(*view, kRows);
  auto& cal = view->Get<Calendar>("cal");
  int raised = 0;
  cal.OpenKalender = [&](Calendar&) { ++raised; };
  cal.ChangeKalender = [&](Calendar&, const fw::Date&) { ++raised; };
  cal.Open = [&](SimpleDoubleBufferCanvas&) { ++raised; };
  cal.Event_Open();
  cal.MouseSET(50, 50);
  EXPECT_EQ(raised, 0);
  EXPECT_FALSE(cal.AcceptFocus());
  // The defaults of the opening.
  EXPECT_EQ(cal.FontSize, 13);
  EXPECT_EQ(cal.headerSize(), 39);
  EXPECT_EQ(cal.FontName, "Trebuchet MS");
  EXPECT_TRUE(cal.DrawGraphics);
  EXPECT_EQ(cal.TodayCellColor, RGB(0xFE, 0xF1, 0xF2));
}

TEST_F(CalendarView, LayoutFollowsTheRowsOfTheMonth) {
  struct Case {
    int year, month, rows, cellHeight;
  };
  const Case cases[] = {{2015, 2, 4, 140}, {2015, 3, 5, 111}, {2015, 8, 6, 93}};
  for (const Case& c : cases) {
    fw::Ref<fw::Picture> pic = Draw(fw::Date(c.year, c.month, 17, 14, 30));
    EXPECT_EQ(cal->cellWidth(), 123);
    EXPECT_EQ(cal->cellHeight(), c.cellHeight) << c.month;
    EXPECT_EQ(cal->DayNumberBoxHeight, 17);
    EXPECT_EQ(Ymd(cal->CalendarDate()), std::to_string(c.year) + "-" + std::to_string(c.month) + "-1");
    EXPECT_EQ(cal->CalendarDate().Hour(), 9);  // the calendar's own time of day
    // The border's bottom line closes the last row; the grid is 861 wide.
    const int bottom = 39 + 1 + c.rows * c.cellHeight - 1;
    EXPECT_EQ(pic->Pixel(400, bottom), RGB(0xFF, 0xCC, 0xCC)) << c.month;
    EXPECT_EQ(pic->Pixel(861, 200), RGB(0xFF, 0xCC, 0xCC)) << c.month;
  }
}

TEST_F(CalendarView, CellsTakeTheColoursOfTheirDays) {
  // March 2015: five rows, 1 March a Sunday; today is 10 March.
  fw::Ref<fw::Picture> pic = Draw(fw::Date(2015, 3, 1));
  const int cw = 123, ch = 111, hs = 39;
  auto inner = [&](int row, int column) {  // a point inside the cell, away from text
    return pic->Pixel((column - 1) * cw + 1 + 4, (row - 1) * ch + hs + 2 + ch - 6);
  };
  EXPECT_EQ(inner(1, 1), RGB(0xF5, 0xF6, 0xEB));  // Sunday 1 March
  EXPECT_EQ(inner(1, 2), RGB(0xFF, 0xFF, 0xFF));  // Monday 2 March
  EXPECT_EQ(inner(2, 3), RGB(0xFE, 0xF1, 0xF2));  // Tuesday 10 March: today
  EXPECT_EQ(inner(5, 4), RGB(0xEC, 0xEC, 0xEC));  // Wednesday 1 April: outside
  EXPECT_EQ(inner(5, 7), RGB(0xEC, 0xEC, 0xEC));  // Saturday 4 April: outside, not weekend
  // Lines between rows and columns.
  EXPECT_EQ(pic->Pixel(60, hs + ch + 1), RGB(0xFF, 0xCC, 0xCC));
  EXPECT_EQ(pic->Pixel(cw, 100), RGB(0xE3, 0xE3, 0xE3));
  // Without graphics: no fills and no lines.
  cal->DrawGraphics = false;
  auto plain = fw::New<fw::Picture>(873, 603, 24);
  cal->DrawCalendarInto(*plain->Graphics());
  EXPECT_EQ(plain->Pixel(8, hs + 2 + ch - 6), RGB(0xFF, 0xFF, 0xFF));
  EXPECT_EQ(plain->Pixel(60, hs + ch + 1), RGB(0xFF, 0xFF, 0xFF));
}

TEST_F(CalendarView, EntriesAreWrittenInTheirCellsWithHitBoxesBelowEachOther) {
  cal->AddEvent(Entry(fw::Date(2015, 3, 3, 10, 0), "R-100 Rechnung", "OutPay"));
  cal->AddEvent(Entry(fw::Date(2015, 3, 3, 11, 0), "R-101 Rechnung", "Pay"));
  cal->AddEvent(Entry(fw::Date(2015, 4, 20), "later"));  // not drawn in March
  fw::Ref<fw::Picture> pic = Draw(fw::Date(2015, 3, 1));
  ASSERT_EQ(cal->Events.size(), 3u);
  const auto& a = cal->Events[0]->LocationOnCalendar;
  const auto& b = cal->Events[1]->LocationOnCalendar;
  ASSERT_TRUE(a && b);
  EXPECT_FALSE(cal->Events[2]->LocationOnCalendar);
  const int x0 = 2 * 123 + 1, y0 = 39 + 2;
  EXPECT_EQ(a->Left(), x0);
  EXPECT_EQ(a->Width(), 123);
  EXPECT_EQ(b->Top(), a->Top() + a->Height());
  EXPECT_GE(a->Top(), y0 + 17);
  // The lines' colours: bold brown for "OutPay", green for "Pay".
  auto has = [&](const Rect& r, fw::Color c) {
    for (int y = r.Top(); y <= r.Top() + r.Height(); ++y)
      for (int x = r.Left() + 10; x < r.Left() + 120; ++x)
        if (pic->Pixel(x, y) == c) return true;
    return false;
  };
  EXPECT_TRUE(has(*a, RGB(0xB5, 0x34, 0x00)));
  // The plain line's glyphs are smoothed: look for its green tint.
  auto green = [&](const Rect& r) {
    for (int y = r.Top(); y <= r.Top() + r.Height(); ++y)
      for (int x = r.Left() + 10; x < r.Left() + 120; ++x) {
        const fw::Color c = pic->Pixel(x, y);
        if (c.Green() > c.Red() + 20 && c.Green() > c.Blue() + 20) return true;
      }
    return false;
  };
  EXPECT_TRUE(green(*b));
  EXPECT_FALSE(green(*a));
  EXPECT_FALSE(has(*b, RGB(0xB5, 0x34, 0x00)));
  // The bold state of the Graphics is what it was before DrawEvents.
  auto g = pic->Graphics();
  g->SetBold(true);
  cal->DrawEvents(fw::Date(2015, 3, 3), *g, x0, y0);
  EXPECT_TRUE(g->Bold());
}

TEST(CalendarTest, EntriesKeepDateOrderTheLatestAddedFirstAmongEquals) {
  fw::testing::Enable();
  Calendar cal;
  const fw::Date d(2015, 3, 3, 10, 0);
  cal.AddEvent(Entry(d, "A"));
  cal.AddEvent(Entry(d, "B"));
  cal.AddEvent(Entry(d, "C"));
  cal.AddEvent(Entry(fw::Date(2015, 3, 1), "early"));
  cal.AddEvent(Entry(fw::Date(2015, 3, 9), "late"));
  auto allDay = Entry(fw::Date(2015, 3, 2, 17, 45, 12), "all day");
  allDay->AllDayEvent = true;
  cal.AddEvent(allDay);
  std::vector<std::string> order;
  for (const auto& e : cal.Events) order.push_back(e->Summary.Utf8());
  EXPECT_EQ(order, (std::vector<std::string>{"early", "all day", "C", "B", "A", "late"}));
  EXPECT_EQ(allDay->FromDate->Hour() + allDay->FromDate->Minute() + allDay->FromDate->Second(), 0);
  EXPECT_EQ(allDay->ToDate->Hour(), 0);
  cal.Deleteevents();
  EXPECT_TRUE(cal.Events.empty());
  // Hit boxes include all four edges.
  Rect r(10, 20, 30, 40);
  for (auto [x, y, in] : std::vector<std::tuple<int, int, bool>>{
           {10, 20, true}, {40, 60, true}, {10, 60, true}, {40, 20, true}, {9, 30, false}, {41, 30, false},
           {20, 19, false}, {20, 61, false}})
    EXPECT_EQ(r.InRect(x, y), in) << x << "," << y;
}

// Fault: DateClicked before the first drawing divided by the zero cell size.
TEST_F(CalendarView, DateClickedFindsTheCellOrNothing) {
  cal->SetCalendarDate(fw::Date(2015, 3, 1));
  EXPECT_FALSE(cal->DateClicked(130, 160));  // not drawn yet
  Draw(fw::Date(2015, 3, 1));
  struct Case {
    int x, y;
    const char* date;  // "" = nil
  };
  const Case cases[] = {{130, 160, "2015-3-9"}, {123, 160, "2015-3-8"}, {50, 39, ""},
                        {50, 40, "2015-3-1"},   {860, 590, "2015-4-4"}, {860, 600, "2015-4-11"}, {0, 40, "2015-2-28"}};
  for (const Case& c : cases) {
    fw::Ref<fw::Date> d = cal->DateClicked(c.x, c.y);
    EXPECT_EQ(d ? Ymd(*d) : "", c.date) << c.x << "," << c.y;
  }
  // Selected dates: index 0 is never examined.
  cal->datesSelected = {fw::New<fw::Date>(2015, 3, 9), nullptr, fw::New<fw::Date>(2015, 3, 12, 8, 0)};
  EXPECT_FALSE(cal->DateIsSelected(fw::Date(2015, 3, 9)));
  EXPECT_TRUE(cal->DateIsSelected(fw::Date(2015, 3, 12)));
}

// Fault: moving to the first of the month by subtracting days of 86,400
// seconds lost an hour (and with it the month) across a daylight saving
// change.
TEST_F(CalendarView, TheFirstOfTheMonthKeepsMonthAndTimeAcrossDaylightSaving) {
  support::ScopedTZ tz("Europe/Berlin");
  struct Case {
    fw::Date shown;
    const char* first;
    int hour, minute;
  };
  const Case cases[] = {{fw::Date(2015, 3, 31, 0, 30), "2015-3-1", 0, 30},   // DST began 29 March
                        {fw::Date(2015, 10, 31, 23, 59), "2015-10-1", 23, 59},  // and ended 25 October
                        {fw::Date(2015, 3, 29, 2, 30), "2015-3-1", 2, 30}};
  for (const Case& c : cases) {
    cal->CalendarDate() = c.shown;
    auto pic = fw::New<fw::Picture>(873, 603, 24);
    cal->DrawCalendarInto(*pic->Graphics());
    EXPECT_EQ(Ymd(cal->CalendarDate()), c.first);
    EXPECT_EQ(cal->CalendarDate().Hour(), c.hour);
    EXPECT_EQ(cal->CalendarDate().Minute(), c.minute);
    // A change of month from there keeps the time as well.
    cal->NextMonth();
    cal->PreviousMonth();
    EXPECT_EQ(Ymd(cal->CalendarDate()), c.first);
    EXPECT_EQ(cal->CalendarDate().Hour(), c.hour);
  }
}

TEST_F(CalendarView, ArrowCornersStepTheMonthOtherClicksDoNothing) {
  Draw(fw::Date(2015, 3, 1));
  int changes = 0;
  cal->ChangeKalender = [&](Calendar&, const fw::Date&) { ++changes; };
  cal->MouseSET(436, 20);  // title
  cal->MouseSET(300, 300);  // a day cell
  EXPECT_EQ(changes, 0);
  cal->MouseSET(10, 10);
  EXPECT_EQ(Ymd(cal->CalendarDate()), "2015-2-1");
  cal->MouseSET(7 * 123 - 5, 10);
  EXPECT_EQ(Ymd(cal->CalendarDate()), "2015-3-1");
  EXPECT_EQ(changes, 2);
}

// Fault: a press reaches only the control under the mouse, and the calendar
// left its own presses unhandled, so its arrows did nothing in the program.
TEST_F(CalendarView, APressOnAnArrowStepsTheMonth) {
  window->Show();
  fw::testing::ProcessEvents();
  cal->SetEnabled(true);
  Draw(fw::Date(2015, 3, 1));
  std::vector<std::string> seen;
  cal->ChangeKalender = [&](Calendar&, const fw::Date& d) { seen.push_back(Ymd(d)); };
  namespace Sim = fw::testing::Sim;
  Sim::Click(*cal, 10, 10);  // the left arrow
  Sim::Click(*cal, 10, 10);
  Sim::Click(*cal, 7 * cal->cellWidth() - 10, 10);  // the right arrow
  Sim::Click(*cal, 436, 20);  // the title
  Sim::Click(*cal, 300, 300);  // a day cell
  EXPECT_EQ(seen, (std::vector<std::string>{"2015-2-1", "2015-1-1", "2015-2-1"}));
  EXPECT_EQ(Ymd(cal->CalendarDate()), "2015-2-1");
}

// Fault: the pointing hand was the application's cursor and stayed after the
// mouse left the calendar.
TEST_F(CalendarView, ThePointingHandBelongsToTheCalendar) {
  window->Show();
  fw::testing::ProcessEvents();
  cal->SetEnabled(true);
  cal->AddEvent(Entry(fw::Date(2015, 3, 3, 10, 0), "R-100"));
  Draw(fw::Date(2015, 3, 1));
  namespace Sim = fw::testing::Sim;
  Sim::Move(*cal, 10, 10);  // the left arrow
  EXPECT_EQ(fw::testing::CursorAt(*cal, 10, 10), fw::MouseCursor::FingerPointer);
  // Outside the calendar the hand is gone.
  EXPECT_NE(fw::testing::CursorAt(*cal, 885, 630), fw::MouseCursor::FingerPointer);
  Sim::Move(*cal, 885, 630);
  EXPECT_NE(fw::testing::CursorAt(*cal, 885, 630), fw::MouseCursor::FingerPointer);
  // Over an entry's line the hand, over an empty cell the arrow.
  const Rect& box = *cal->Events[0]->LocationOnCalendar;
  Sim::Move(*cal, box.Left() + 5, box.Top() + 2);
  EXPECT_EQ(fw::testing::CursorAt(*cal, box.Left() + 5, box.Top() + 2), fw::MouseCursor::FingerPointer);
  Sim::Move(*cal, 300, 500);
  EXPECT_EQ(fw::testing::CursorAt(*cal, 300, 500), fw::MouseCursor::StandardPointer);
}

TEST_F(CalendarView, TextsAreShortenedToFitTheWidth) {
  auto pic = fw::New<fw::Picture>(200, 50, 24);
  auto g = pic->Graphics();
  g->SetTextFont("Trebuchet MS");
  g->SetTextSize(10);
  const fw::String s = "Rechnung 2015-0001 Kunde Müller";
  const int full = static_cast<int>(std::ceil(g->StringWidth(s)));
  EXPECT_EQ(cal->ShortenString(s, *g, full), s);  // exactly as wide: unchanged
  const fw::String cut = cal->ShortenString(s, *g, 80);
  EXPECT_TRUE(cut.Utf8().size() > 3 && cut.Utf8().substr(cut.Utf8().size() - 3) == "...");
  EXPECT_LT(g->StringWidth(cut), 80);
  EXPECT_EQ(cal->ShortenString(s, *g, 1), "...");  // cannot get shorter
}

TEST_F(CalendarView, WeekdayNamesShrinkToTheCellWidthOrFollowTheStyle) {
  // The header band (weekday names) of a drawing at a given width.
  auto header = [&](int width, int style) {
    cal->SetWidth(width);
    cal->DayNameStyle = style;
    auto pic = fw::New<fw::Picture>(width, 603, 24);
    cal->DrawCalendarInto(*pic->Graphics());
    return pic->FlattenedRGB(0, 20, width, 19);
  };
  cal->SetCalendarDate(fw::Date(2015, 3, 1));
  // 300 wide: cells of 41, too narrow for "Donnerstag", wide enough for "Do".
  EXPECT_EQ(header(300, 0), header(300, 1));
  EXPECT_NE(header(300, 0), header(300, 2));
  // The program's width: the full names.
  EXPECT_NE(header(873, 0), header(873, 1));
  // 120 wide: cells of 16, the initials.
  EXPECT_EQ(header(120, 0), header(120, 2));
}

}  // namespace
