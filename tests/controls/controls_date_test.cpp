// edtDate: one-key entry (also in a read-only field, where it must do
// nothing), stepping by days in 64-bit seconds, and the rewrite on leaving.
#include <gtest/gtest.h>

#include <string>

#include "common/DateNumberFormat.h"
#include "controls/controls_library_util.h"
#include "controls/edtDate.h"
#include "fw/Clock.h"
#include "fw/Date.h"
#include "fw/FormBuilder.h"
#include "fw/Window.h"
#include "support/Keys.h"

namespace {

using fw::String;
namespace Sim = fw::testing::Sim;

// Two-control form. `dat` is the field under test, and AfterLostFocus counts how often it reports
// being left, so a test can tell one event from none or from two.
class DateWindow : public fw::Window {
 public:
  DateWindow() {
    SetTitle("Datum");
    SetWidth(300);
    SetHeight(120);
    static const fw::ControlSpec kControls[] = {
        {"dat", -1, "edtDate", nullptr, 0, 10, 10, 100, 22, "", 0, "", {}},
        {"fld", -1, "edtField", nullptr, 0, 10, 40, 100, 22, "", 1, "", {}},
    };
    static const fw::HandlerSpec kHandlers[] = {
        FW_ON(dat, OnAfterLostFocus, &DateWindow::AfterLostFocus),
    };
    fw::BuildForm(*this, kControls, kHandlers);
  }
  edtDate& dat() { return Get<edtDate>("dat"); }
  void AfterLostFocus(edtDate&) { ++afterLostFocus; }
  int afterLostFocus = 0;
};

// The short date the field writes for a day.
std::string Shown(int y, int m, int d) { return FormatDate(fw::New<fw::Date>(y, m, d), "", 0).Utf8(); }

class DateTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { controls_test::SetUpLibrary(); }
  void SetUp() override {
    controls_test::UseLocale("de_DE.UTF-8");
    // Pins "now" to 15 March 2024, which the expected days in the tests rest on: `h` gives the
    // 15th, `g` the 14th and `n` the 16th. TearDown has to clear it again, because the override
    // outlives the fixture.
    fw::Clock::SetOverride(fw::Date(2024, 3, 15, 10, 30, 0));
    w = fw::New<DateWindow>();
    w->Show();
    fw::testing::ProcessEvents();
  }
  void TearDown() override {
    w->Close();
    fw::Clock::ClearOverride();
    controls_test::ResetLocale();
  }
  fw::Ref<DateWindow> w;
};

struct KeyCase {
  const char* before;
  String key;
  int y, m, d;  // 0: the text stays `before`
};

// Letters work in either case and replace whatever stood there. The arrows step from the day in
// the field, across year and leap-day borders (01.03.2024 down gives 29.02.2024). With no readable
// date in the field, an arrow enters today instead of stepping.
TEST_F(DateTest, OneKeyEntry) {
  const String up = String(Keys::Up), down = String(Keys::Down);
  const KeyCase cases[] = {
      {"", "h", 2024, 3, 15},
      {"1.1.2020", "H", 2024, 3, 15},
      {"", "g", 2024, 3, 14},
      {"", "n", 2024, 3, 16},
      {"", "M", 2024, 3, 16},
      {"31.12.2024", up, 2025, 1, 1},
      {"01.03.2024", down, 2024, 2, 29},
      {"", up, 2024, 3, 15},
      {"Unsinn", down, 2024, 3, 15},
  };
  for (const KeyCase& c : cases) {
    edtDate& f = w->dat();
    f.SetText(c.before);
    Sim::Key(f, c.key);
    EXPECT_EQ(f.Text().Utf8(), Shown(c.y, c.m, c.d)) << c.before << " + " << c.key.Utf8();
    EXPECT_EQ(f.SelStart(), f.Text().Length());
  }
  edtDate& f = w->dat();
  // A blank strips the leading spaces but doesn't reformat: the month stays `3`, not the padded
  // form the field writes itself.
  f.SetText("  12.3.2024");
  Sim::Key(f, " ");
  EXPECT_EQ(f.Text().Utf8(), "12.3.2024");
}

TEST_F(DateTest, ReadOnlyFieldIgnoresItsKeys) {
  edtDate& f = w->dat();
  f.SetReadOnly(true);
  for (const String& key : {String(" "), String("h"), String("g"), String("n"), String("m"),
                            String(Keys::Up), String(Keys::Down)}) {
    // Both starting texts are needed: the empty one would reveal a key that enters a date, the one
    // with a leading blank a space key that still trims.
    for (const char* before : {"", " 01.03.2024"}) {
      f.SetText(before);
      Sim::Key(f, key);
      EXPECT_EQ(f.Text().Utf8(), before) << "key " << key.Utf8();
    }
  }
}

TEST_F(DateTest, DataIncCountsSecondsIn64Bits) {
  edtDate& f = w->dat();
  struct Case {
    // 24855 and 24856 straddle the 32-bit limit of 2,147,483,647 seconds: 24855 * 86400 =
    // 2,147,472,000 still fits, while 24856 * 86400 = 2,147,558,400 doesn't.
    int days;
  } cases[] = {{1}, {-1}, {24855}, {24856}, {30000}, {-30000}, {100000}};
  for (const Case& c : cases) {
    f.SetData_AsDate(fw::New<fw::Date>(2000, 1, 1));
    f.Data_Inc(c.days);
    fw::Date expected(2000, 1, 1);
    expected.SetTotalSeconds(expected.TotalSeconds() + double(c.days) * 86400.0);
    EXPECT_EQ(f.Text().Utf8(), Shown(expected.Year(), expected.Month(), expected.Day())) << c.days;
  }
}

// Missing parts come from the pinned clock, so `12` becomes 12 March 2024. Two-digit years split
// between 49 (2049) and 50 (1950). Text that is no date is emptied.
TEST_F(DateTest, LeavingRewritesOrEmpties) {
  struct Case {
    const char* typed;
    std::string shown;
  } cases[] = {
      {"12", Shown(2024, 3, 12)},
      {"12.5", Shown(2024, 5, 12)},
      {"1.1.99", Shown(1999, 1, 1)},
      {"1.1.49", Shown(2049, 1, 1)},
      {"1.1.50", Shown(1950, 1, 1)},
      {"5. Mai 2024", Shown(2024, 5, 5)},
      {"kein Datum", ""},
      {"", ""},
  };
  int raised = 0;
  for (const Case& c : cases) {
    edtDate& f = w->dat();
    f.SetFocus();
    f.SetText(c.typed);
    // Giving the focus to the window takes it from the field, which triggers the rewrite.
    w->SetFocus();
    EXPECT_EQ(f.Text().Utf8(), c.shown) << c.typed;
    EXPECT_EQ(w->afterLostFocus, ++raised) << c.typed;
  }
}

// An empty field yields a date object with 0 total seconds rather than null, while setting null
// empties the text.
TEST_F(DateTest, ValueNeverNil) {
  edtDate& f = w->dat();
  fw::Ref<fw::Date> d = f.Data_AsDate();
  ASSERT_TRUE(d);
  EXPECT_EQ(d->TotalSeconds(), 0);
  f.SetText("12.3.2024");
  d = f.Data_AsDate();
  EXPECT_EQ(d->Year(), 2024);
  EXPECT_EQ(d->Hour(), 0);
  EXPECT_EQ(f.Text().Utf8(), "12.3.2024");  // reading does not rewrite
  f.SetData_AsDate(nullptr);
  EXPECT_EQ(f.Text().Utf8(), "");
}

}  // namespace
