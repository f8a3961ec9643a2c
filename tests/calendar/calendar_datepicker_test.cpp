// The popup date picker: the month grid, moving between months, picking,
// cancelling, and a fresh picker for every call.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calendar/ShowDatePicker.h"
#include "calendar/frmCalendar.h"
#include "common/DateTexts.h"
#include "fw/Clock.h"
#include "fw/Label.h"
#include "fw/Locale.h"
#include "fw/PushButton.h"
#include "fw/Text.h"
#include "fw/TextField.h"
#include "fw/ScrollBar.h"
#include "fw/System.h"
#include "fw/UpDownArrows.h"
#include "fw/testing.h"
#include "support/CloseAllWindows.h"
#include "support/Keys.h"

namespace {

using fw::testing::Expect::Modal;
namespace Sim = fw::testing::Sim;

class DatePicker : public ::testing::Test {
 protected:
  void SetUp() override {
    fw::testing::Enable();
    fw::Clock::SetOverride(fw::Date(2015, 3, 17, 14, 30, 0));
    fw::SetBeepHandler([this] { ++beeps; });
  }
  void TearDown() override {
    fw::SetBeepHandler(nullptr);
    fw::Clock::ClearOverride();
    support::CloseAllWindowsAndCheckSeam();
  }
  // Filled day labels as "index:text".
  static std::vector<std::string> Filled(const frmCalendar& w) {
    std::vector<std::string> out;
    for (int i = 0; i < frmCalendar::kDayLabels; ++i)
      if (!w.Label1(i).Text().IsEmpty()) out.push_back(std::to_string(i) + ":" + w.Label1(i).Text().Utf8());
    return out;
  }
  static fw::Label& DayLabel(frmCalendar& w, int day) {
    for (int i = 0; i < frmCalendar::kDayLabels; ++i)
      if (w.Label1(i).Text() == fw::Str(day)) return w.Label1(i);
    throw std::runtime_error("day not shown");
  }
  int beeps = 0;
};

TEST_F(DatePicker, OpensOnTheCurrentMonthAndLaysTheMonthsOutSundayFirst) {
  auto w = fw::New<frmCalendar>();
  EXPECT_EQ(w->Width(), 157);
  EXPECT_EQ(w->Height(), 186);
  EXPECT_EQ(w->Frame(), 4);
  EXPECT_EQ(w->MonthIndex(), frmCalendar::MonthIndexOf(2015, 3));
  EXPECT_EQ(w->lb().Text(), "März 2015");
  ASSERT_TRUE(PickedDate);
  EXPECT_EQ(PickedDate->Day(), 1);
  EXPECT_EQ(PickedDate->Hour(), 14);  // the time of the opening stays
  struct Case {
    int year, month;
    int first, last;  // labels filled
    const char* caption;
  };
  const Case cases[] = {
      {2015, 8, 6, 36, "August 2015"},     // 31 days from a Saturday: the last label
      {2015, 2, 0, 27, "Februar 2015"},    // 28 days from a Sunday
      {2014, 11, 6, 35, "November 2014"},  // 30 days from a Saturday
      {2015, 12, 2, 32, "Dezember 2015"},
  };
  for (const Case& c : cases) {
    w->ScrollBar1().SetValue(frmCalendar::MonthIndexOf(c.year, c.month));
    const std::vector<std::string> filled = Filled(*w);
    ASSERT_EQ(static_cast<int>(filled.size()), c.last - c.first + 1) << c.caption;
    EXPECT_EQ(filled.front(), std::to_string(c.first) + ":1") << c.caption;
    EXPECT_EQ(filled.back(), std::to_string(c.last) + ":" + std::to_string(c.last - c.first + 1)) << c.caption;
    EXPECT_EQ(w->lb().Text(), c.caption);
    EXPECT_EQ(PickedDate->Year(), c.year);
    EXPECT_EQ(PickedDate->Month(), c.month);
    EXPECT_EQ(PickedDate->Day(), 1);
  }
  // The looks of the grid.
  EXPECT_EQ(w->Label2(0).TextColor(), fw::Color::RGB(0x99, 0, 0));
  EXPECT_EQ(w->Label2(6).TextColor(), fw::Color::RGB(0, 0, 0));
  EXPECT_EQ(w->Label2(1).Text(), "M");
  EXPECT_EQ(w->Label1(14).TextColor(), fw::Color::RGB(0x91, 0, 0));
  EXPECT_EQ(w->Label1(36).Left(), 7 + 20);
  EXPECT_EQ(w->Label1(36).Top(), 45 + 100);
  w->Close();
}

TEST_F(DatePicker, ArrowsStepAMonthAndStopAtTheEndsOfTheScale) {
  auto w = fw::New<frmCalendar>();
  w->ScrollBar1().SetValue(frmCalendar::MonthIndexOf(2015, 1));
  w->UpDownArrows1_Down(w->UpDownArrows1());
  EXPECT_EQ(w->lb().Text(), "Dezember 2014");
  w->UpDownArrows1_Up(w->UpDownArrows1());
  w->UpDownArrows1_Up(w->UpDownArrows1());
  EXPECT_EQ(w->lb().Text(), "Februar 2015");
  w->ScrollBar1().SetValue(0);
  EXPECT_EQ(w->lb().Text(), "Januar 1980");
  w->UpDownArrows1_Down(w->UpDownArrows1());
  EXPECT_EQ(w->MonthIndex(), 0);
  EXPECT_EQ(w->lb().Text(), "Januar 1980");
  w->ScrollBar1().SetValue(frmCalendar::kMaxIndex);
  EXPECT_EQ(w->lb().Text(), "September 2146");
  w->UpDownArrows1_Up(w->UpDownArrows1());
  EXPECT_EQ(w->lb().Text(), "September 2146");
  w->Close();
}

class DatePickerLocales : public DatePicker, public ::testing::WithParamInterface<const char*> {
 protected:
  void TearDown() override {
    fw::Locale::Reset();
    DatePicker::TearDown();
  }
};

TEST_P(DatePickerLocales, AClickOnADayPicksItBelowTheField) {
  ASSERT_TRUE(fw::Locale::Override(GetParam()));
  int left = 0, top = 0;
  Modal<frmCalendar>([&](frmCalendar& w) {
    left = w.Left();
    top = w.Top();
    Sim::Click(DayLabel(w, 5), 5, 5);
  });
  const fw::String picked = ShowDatePicker(300, 200);
  EXPECT_EQ(left, 300);
  EXPECT_EQ(top, 200);
  EXPECT_EQ(picked, DateToText(fw::New<fw::Date>(2015, 3, 5)));
  EXPECT_EQ(picked, "05" + DisplayDateSeparator() + "03" + DisplayDateSeparator() + "2015");
  ASSERT_TRUE(PickedDate);
  EXPECT_EQ(PickedDate->Month(), 3);
  EXPECT_EQ(PickedDate->Year(), 2015);
  EXPECT_EQ(beeps, 1);
}

INSTANTIATE_TEST_SUITE_P(Locales, DatePickerLocales, ::testing::Values("de_DE.UTF-8", "en_US.UTF-8"),
                         [](const auto& info) { return std::string(info.param).substr(0, 5); });

TEST_F(DatePicker, EscapeAndDeactivationCancelReturnDoesNothing) {
  // Escape hides the picker; Return before it changes nothing.
  Modal<frmCalendar>([&](frmCalendar& w) {
    Sim::Key(w, Keys::Return);
    EXPECT_TRUE(w.Visible());
    EXPECT_FALSE(w.Done());
    Sim::Key(w, Keys::Escape);
  });
  EXPECT_EQ(ShowDatePicker(10, 10), "");
  EXPECT_EQ(PickedDate->Year(), kPickCancelledYear);
  // Losing the activation while choosing cancels.
  Modal<frmCalendar>([&](frmCalendar& w) { w.Event_Deactivate(); });
  EXPECT_EQ(ShowDatePicker(10, 10), "");
  EXPECT_EQ(PickedDate->Year(), kPickCancelledYear);
  // Closed by the window system without a pick: no date either.
  Modal<frmCalendar>([&](frmCalendar& w) { w.Close(); });
  EXPECT_EQ(ShowDatePicker(10, 10), "");
}

// Fault: the deactivation that accompanies the picker's own closing turned a
// pick into a cancel, and a picker hidden by Escape was shown again with
// year 1900 still set.
TEST_F(DatePicker, APickSurvivesTheDeactivationOfItsClosingAndEachCallStartsAfresh) {
  const frmCalendar* first = nullptr;
  Modal<frmCalendar>([&](frmCalendar& w) {
    first = &w;
    Sim::Key(w, Keys::Escape);
  });
  EXPECT_EQ(ShowDatePicker(10, 10), "");
  Modal<frmCalendar>([&](frmCalendar& w) {
    EXPECT_NE(&w, first);
    EXPECT_EQ(w.lb().Text(), "März 2015");  // the current month again
    EXPECT_EQ(PickedDate->Year(), 2015);
    w.ScrollBar1().SetValue(frmCalendar::MonthIndexOf(2016, 7));
    Sim::Click(DayLabel(w, 9), 3, 3);
    w.Event_Deactivate();  // what closing a window may report afterwards
  });
  EXPECT_EQ(ShowDatePicker(10, 10), DateToText(fw::New<fw::Date>(2016, 7, 9)));
  EXPECT_EQ(PickedDate->Year(), 2016);
}

TEST_F(DatePicker, AnEmptyDayBeepsAndStaysOpenHoverHighlights) {
  Modal<frmCalendar>([&](frmCalendar& w) {
    // March 2015 starts on a Sunday: label 31 onwards is empty.
    ASSERT_TRUE(w.Label1(31).Text().IsEmpty());
    Sim::Click(w.Label1(31), 5, 5);
    EXPECT_EQ(beeps, 1);
    EXPECT_FALSE(w.Done());
    EXPECT_EQ(PickedDate->Day(), 1);
    EXPECT_EQ(PickedDate->Month(), 3);
    // Hovering a Sunday label: bold in FF6666, then its own colour again.
    fw::Label& sunday = w.Label1(7);
    Sim::Move(sunday, 5, 5);
    EXPECT_TRUE(sunday.Bold());
    EXPECT_EQ(sunday.TextColor(), fw::Color::RGB(0xFF, 0x66, 0x66));
    Sim::Move(w.Label1(9), 5, 5);
    EXPECT_FALSE(sunday.Bold());
    EXPECT_EQ(sunday.TextColor(), fw::Color::RGB(0x91, 0, 0));
    Sim::Key(w, Keys::Escape);
  });
  EXPECT_EQ(ShowDatePicker(0, 0), "");
}

// The typed way in that the older callers use.
TEST_F(DatePicker, TheTypedFieldPicksToo) {
  Modal<frmCalendar>([&](frmCalendar& w) {
    w.txtDatum().SetText("24.12.2015");
    w.btnOK_Action(w.Get<fw::PushButton>("btnOK"));
  });
  EXPECT_EQ(ShowDatePicker(0, 0), DateToText(fw::New<fw::Date>(2015, 12, 24)));
  Modal<frmCalendar>([&](frmCalendar& w) { w.btnCancel_Action(w.Get<fw::PushButton>("btnCancel")); });
  EXPECT_EQ(ShowDatePicker(0, 0), "");
  EXPECT_EQ(PickedDate->Year(), kPickCancelledYear);
}

}  // namespace
