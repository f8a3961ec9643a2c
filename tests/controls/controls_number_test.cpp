// edtNumber: reading, rewriting and stepping its value under de_DE, it_IT
// and en_US, the grouped-number rule, keys and its focus successor.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/controls_library_util.h"
#include "controls/edtField.h"
#include "controls/edtNumber.h"
#include "controls/infNextFocusControl.h"
#include "fw/FormBuilder.h"
#include "fw/Window.h"
#include "support/Keys.h"

namespace {

using fw::String;
namespace Sim = fw::testing::Sim;

// Puts edtNumber into a window with three further fields and checks its text, value and focus
// under three locales. A text set in the field is rewritten in the field's format when the focus
// leaves it or when Data_AsFloat reads it. The window's handlers record changes, can take keys
// away from the field and can name the field that follows it. The locale has to be set before the
// text is read, since the same characters can mean another number under another one, and TearDown
// resets it.
class NumberWindow : public fw::Window {
 public:
  NumberWindow() {
    SetTitle("Zahlen");
    SetWidth(400);
    SetHeight(200);
    static const fw::ControlSpec kControls[] = {
        {"num", -1, "edtNumber", nullptr, 0, 10, 10, 100, 22, "", 0, "", {}},
        {"numStrict", -1, "edtNumber", nullptr, 0, 10, 40, 100, 22, "", 1, "", {{"EmptyAllowed", false}}},
        {"fldA", -1, "edtField", nullptr, 0, 10, 70, 100, 22, "", 2, "", {}},
        {"fldB", -1, "edtField", nullptr, 0, 10, 100, 100, 22, "", 3, "", {}},
    };
    static const fw::HandlerSpec kHandlers[] = {
        FW_ON(num, OnDataChanged, &NumberWindow::DataChanged),
        FW_ON(num, OnKeyDown, &NumberWindow::KeyDown),
        FW_ON(num, OnKeyEndOfLine, &NumberWindow::EndOfLine),
        FW_ON(num, OnGetNextFocusControl, &NumberWindow::NextFocus),
    };
    fw::BuildForm(*this, kControls, kHandlers);
  }
  edtNumber& num() { return Get<edtNumber>("num"); }

  void DataChanged(edtNumber& n) { changes.push_back(n.Text().Utf8()); }
  // True means that the window has dealt with the key, and the field then does not act on it.
  bool KeyDown(edtNumber&, const String& key) { return key == consumeKey; }
  bool EndOfLine(edtNumber&, const String&) { return consumeEndOfLine; }
  // nullptr names no field, and the walk follows the tab order.
  fw::RectControl* NextFocus(edtNumber&) { return next; }

  // Leaves the field so that its LostFocus runs.
  void Leave() { SetFocus(); }

  std::vector<std::string> changes;
  String consumeKey;
  bool consumeEndOfLine = false;
  fw::RectControl* next = nullptr;
};

class NumberTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { controls_test::SetUpLibrary(); }
  void SetUp() override {
    controls_test::UseLocale("de_DE.UTF-8");
    w = fw::New<NumberWindow>();
    w->Show();
    fw::testing::ProcessEvents();
  }
  void TearDown() override {
    w->Close();
    controls_test::ResetLocale();
  }
  // The text the field shows after `typed` was entered and the field left.
  std::string AfterLeaving(const String& typed) {
    edtNumber& n = w->num();
    // The field needs the focus first, or Leave would take nothing from it and the text would stay
    // as typed.
    n.SetFocus();
    n.SetText(typed);
    w->Leave();
    return n.Text().Utf8();
  }
  fw::Ref<NumberWindow> w;
};

// value is what Data_AsFloat returns, and it agrees with the shown text, not the typed one: 3,456
// is shown as 3,46 and reads as 3.46.
struct RewriteCase {
  const char* locale;
  const char* typed;
  const char* shown;
  double value;
};

TEST_F(NumberTest, FocusLossRewritesInTheFieldsFormat) {
  // Under de_DE a dot is the decimal sign in 2.5 but a grouping sign in 1.234.567, where the
  // groups after the first have three digits. 1.23.456 breaks that rule and reads as 0. At most
  // two decimals remain and closing zeros go, so 2,50 becomes 2,5.
  const RewriteCase cases[] = {
      {"de_DE.UTF-8", "3,456", "3,46", 3.46},
      {"de_DE.UTF-8", "2,50", "2,5", 2.5},
      {"de_DE.UTF-8", "2", "2", 2},
      {"de_DE.UTF-8", "1234,5", "1.234,5", 1234.5},
      {"de_DE.UTF-8", "2.5", "2,5", 2.5},
      {"de_DE.UTF-8", "1-2", "1,5", 1.5},
      {"de_DE.UTF-8", "(12)", "12", 12},
      {"de_DE.UTF-8", "abc", "0", 0},
      // Grouped numbers of a million or more are numbers, not dates.
      {"de_DE.UTF-8", "1.234.567", "1.234.567", 1234567},
      {"de_DE.UTF-8", "1.234.567,891", "1.234.567,89", 1234567.89},
      {"de_DE.UTF-8", "1234567", "1.234.567", 1234567},
      {"de_DE.UTF-8", "12.345.678.901", "12.345.678.901", 12345678901.0},
      // ... while a date (groups that are not three digits) still reads 0.
      {"de_DE.UTF-8", "12.05.2015", "0", 0},
      {"de_DE.UTF-8", "1.23.456", "0", 0},
      {"it_IT.UTF-8", "1.234.567", "1.234.567", 1234567},
      {"it_IT.UTF-8", "2,75", "2,75", 2.75},
      {"it_IT.UTF-8", "1234567,5", "1.234.567,5", 1234567.5},
      {"en_US.UTF-8", "1,234,567", "1,234,567", 1234567},
      {"en_US.UTF-8", "1234.5", "1,234.5", 1234.5},
      {"en_US.UTF-8", "2.5", "2.5", 2.5},
  };
  for (const RewriteCase& c : cases) {
    controls_test::UseLocale(c.locale);
    EXPECT_EQ(AfterLeaving(c.typed), c.shown) << c.locale << " " << c.typed;
    // Leaving the field has already rewritten the text, so the typed form is put back. The field
    // has no focus now, which shows that reading the value rewrites the text by itself.
    w->num().SetText(c.typed);
    EXPECT_DOUBLE_EQ(w->num().Data_AsFloat(), c.value) << c.locale << " " << c.typed;
    EXPECT_EQ(w->num().Text().Utf8(), c.shown) << c.locale << " " << c.typed;
  }
}

TEST_F(NumberTest, GroupedMillionReadsAsIntegerAndComparesEqual) {
  for (const char* loc : {"de_DE.UTF-8", "it_IT.UTF-8"}) {
    controls_test::UseLocale(loc);
    edtNumber& n = w->num();
    n.SetText("1.234.567");
    EXPECT_EQ(n.Data_AsInteger(), 1234567) << loc;
    EXPECT_TRUE(n.Data_Compare_Integer(1234567)) << loc;
    EXPECT_TRUE(n.Data_Compare_Double(1234567.0)) << loc;
    // A value written by the field reads back unchanged.
    n.SetData_AsFloat(-2345678.5);
    EXPECT_DOUBLE_EQ(n.Data_AsFloat(), -2345678.5) << loc;
    n.SetData_AsFloat(9876543.0);
    EXPECT_EQ(n.Text().Utf8(), "9.876.543") << loc;
    EXPECT_DOUBLE_EQ(n.Data_AsFloat(), 9876543.0) << loc;
  }
}

TEST_F(NumberTest, EmptyFieldStaysEmptyUnlessEmptyIsNotAllowed) {
  edtNumber& n = w->num();
  EXPECT_EQ(n.Text().Utf8(), "");
  EXPECT_EQ(AfterLeaving(""), "");
  EXPECT_DOUBLE_EQ(n.Data_AsFloat(), 0);
  EXPECT_EQ(n.Text().Utf8(), "");
  // numStrict was built with EmptyAllowed false and shows 0 although no text was ever set in it.
  EXPECT_EQ(w->Get<edtNumber>("numStrict").Text().Utf8(), "0");
}

TEST_F(NumberTest, DigitsFixTheDecimals) {
  edtNumber& n = w->num();
  n.SetDigits(2);
  n.SetData_AsFloat(2);
  EXPECT_EQ(n.Text().Utf8(), "2,00");
  // With 0 digits the decimals are cut off: 2,7 becomes 2, where rounding would give 3.
  n.SetDigits(0);
  EXPECT_EQ(AfterLeaving("2,7"), "2");
  EXPECT_EQ(n.Data_AsInteger(), 2);
  n.SetDigits(-2);
  n.SetText("2,5");
  // The comparison allows for the decimals of the field: 2.499 rounded to two of them is 2.50, the
  // same as 2,5.
  EXPECT_TRUE(n.Data_Compare_Double(2.499));
  n.SetText("2,75");
  // Here the whole part counts: 2,75 is compared as 2 and not rounded to 3.
  EXPECT_TRUE(n.Data_Compare_Integer(2));
}

TEST_F(NumberTest, ArrowsStepTheValueExceptWhenReadOnly) {
  edtNumber& n = w->num();
  n.SetText("2,5");
  Sim::Key(n, Keys::Up);
  EXPECT_EQ(n.Text().Utf8(), "3,5");
  // The cursor stands behind the three characters of 3,5.
  EXPECT_EQ(n.SelStart(), 3);
  n.SetText("0");
  // Zero is no lower limit for the step.
  Sim::Key(n, Keys::Down);
  EXPECT_EQ(n.Text().Utf8(), "-1");
  n.SetText("1.234.567");
  Sim::Key(n, Keys::Up);
  EXPECT_EQ(n.Text().Utf8(), "1.234.568");

  n.SetReadOnly(true);
  // A read-only field still takes a text from code; the arrow keys are what it ignores.
  n.SetText("2,5");
  Sim::Key(n, Keys::Up);
  Sim::Key(n, Keys::Down);
  EXPECT_EQ(n.Text().Utf8(), "2,5");
}

TEST_F(NumberTest, DataChangedOnlyWhenTheShownValueChanges) {
  edtNumber& n = w->num();
  // Three characters give two events, because "1," still has the value 1.
  Sim::Type(n, "1,5");
  EXPECT_EQ(w->changes, (std::vector<std::string>{"1", "1,5"}));
  w->changes.clear();
  Sim::Type(n, "0");  // 1,50 is still 1,5
  EXPECT_TRUE(w->changes.empty());
}

TEST_F(NumberTest, WindowEventsComeFirst) {
  edtNumber& n = w->num();
  n.SetText("2");
  w->consumeKey = String(Keys::Up);
  Sim::Key(n, Keys::Up);
  EXPECT_EQ(n.Text().Utf8(), "2");  // consumed before the step

  w->consumeKey = "";
  w->consumeEndOfLine = true;
  n.SetFocus();
  Sim::Key(n, Keys::Return);
  EXPECT_EQ(w->Focus(), &n);  // Return taken by OnKeyEndOfLine: no move
}

TEST_F(NumberTest, DeclaresNextFocusControlAndTheWalkAsksIt) {
  edtNumber& n = w->num();
  ASSERT_NE(dynamic_cast<infNextFocusControl*>(&n), nullptr);
  auto& fldB = w->Get<edtField>("fldB");
  w->next = &fldB;
  EXPECT_EQ(n.GetNextFocusControl(), &fldB);
  n.SetFocus();
  Sim::Key(n, Keys::Return);
  // The tab order alone would lead to numStrict, so reaching fldB proves that the answer was used.
  EXPECT_EQ(w->Focus(), &fldB);

  // Without an answer (or a hidden one) the walk goes on in tab order.
  fldB.SetVisible(false);
  // next still points to fldB, which is hidden now, so the walk passes over it and takes the next
  // tab index, numStrict.
  n.SetFocus();
  Sim::Key(n, Keys::Return);
  EXPECT_EQ(w->Focus(), &w->Get<edtNumber>("numStrict"));
}

}  // namespace
