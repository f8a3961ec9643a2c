// The output choice window: its texts, the preselection from the
// preferences (an out-of-range `Latestpref` counts as 1), the keys while the
// OK button has the focus (Escape is "Zurück"), the buttons, and the
// selected index written to `Latestpref` however the window closes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "documents/Saveform.h"
#include "fw/FolderItem.h"
#include "fw/Label.h"
#include "fw/PopupMenu.h"
#include "fw/PushButton.h"
#include "fw/testing.h"
#include "prefs/plist.h"
#include "prefs/plistDict.h"
#include "runtime/ZOVShared.h"

namespace {

namespace fs = std::filesystem;
using fw::String;
namespace Expect = fw::testing::Expect;
namespace Sim = fw::testing::Sim;

// Gives a test its own preference file and puts the global `SaveformChoice` back to 9, so neither
// a stored `Latestpref` nor an earlier answer reaches the next test.
class SaveformTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fw::testing::Enable();
    // Static because gtest builds a new fixture object per test; a plain member would restart at 0
    // and give the tests the same file name.
    static int counter = 0;
    // `HOME` must be set: `getenv` returns null otherwise, and a path cannot be built from that.
    fs::path file = fs::path(std::getenv("HOME")) / ("saveform" + std::to_string(++counter) + ".plist");
    ZOVShared::Prefs = fw::New<plist>(fw::New<fw::FolderItem>(String(file.string())));
    SaveformChoice = 9;
  }
  void TearDown() override {
    // Events still queued run while the shared state exists; the reset comes after them.
    fw::testing::ProcessEvents();
    ZOVShared::ResetSharedState();
  }
  plistDict& Prefs() { return *ZOVShared::Prefs->root; }

  // Shows the window as the express save does; `fn` acts while it is shown
  // and must close it. Returns the index selected when it had opened.
  int Run(std::function<void(Saveform&)> fn, int rechnung = -1) {
    // -2 is neither a list index nor the -1 of "no selection", so a handler that never ran shows
    // up as a wrong result.
    int opened = -2;
    // Registered before `ShowModal`, which returns only once the window is closed. The lambda
    // holds `opened` and `fn` by reference; both outlive that call.
    Expect::Modal<Saveform>([&](Saveform& w) {
      // Read before `fn`, which may move the selection.
      opened = w.cbolist().ListIndex();
      fn(w);
    });
    SaveformChoice = 9;
    Saveform& w = Saveform::Instance();
    // -1 skips the call and leaves the preselection to the preferences; 1 opens at index 0 and 0
    // at index 1.
    if (rechnung >= 0) w.SetRechnung(rechnung == 1);
    w.ShowModal();
    EXPECT_TRUE(w.IsClosed());
    // An expectation left over would mean the window was never shown.
    EXPECT_EQ(Expect::PendingModals(), 0);
    return opened;
  }
};

TEST_F(SaveformTest, TextsAsWritten) {
  Run([](Saveform& w) {
    EXPECT_EQ(w.Title(), String("Speichern - Drucken"));
    EXPECT_EQ(w.Width(), 482);
    EXPECT_EQ(w.Height(), 198);
    EXPECT_FALSE(w.Resizeable());
    EXPECT_EQ(w.Frame(), 2);  // no title-bar buttons to close it by
    EXPECT_EQ(w.Label1().Text(), String("Druckauswahl"));
    EXPECT_EQ(w.btCancel().Caption(), String("Abbrechen"));
    EXPECT_EQ(w.btBack().Caption(), String("Zurück"));
    EXPECT_EQ(w.btOK().Caption(), String("OK"));
    EXPECT_EQ(w.DefaultButton(), &w.btOK());
    const char* entries[] = {"Speichern + Drucken (Für Rechnung)", "Speichern + Drucken (Ohne Rechnung)",
                             "Nur Speichern (für Rechnung)",        "Nur Speichern (Ohne Rechnung)",
                             "Nur Drucken",                          "Speichern + Normaler A5 Druck"};
    // Stops here on a wrong count, before the loop reads entries by index.
    ASSERT_EQ(w.cbolist().ListCount(), 6);
    // The order matters, not just the texts: the index is what OK puts into `SaveformChoice` and
    // what is stored, so moving an entry changes the meaning of saved preferences.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(w.cbolist().List(i).Utf8(), entries[i]) << i;
    w.btCancel().Push();
  });
}

struct OpenCase {
  const char* name;
  const char* printout;  // nullptr: unset
  // -100 marks "unset" because -1 is itself a stored value under test.
  int latest;            // -100: unset
  int selected;
};

class SaveformOpening : public SaveformTest, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(SaveformOpening, PreselectsFromThePreferences) {
  const OpenCase& c = GetParam();
  if (c.printout) Prefs().SetString("Printout", c.printout);
  if (c.latest != -100) Prefs().SetInteger("Latestpref", c.latest);
  EXPECT_EQ(Run([](Saveform& w) { w.btBack().Push(); }), c.selected);
  EXPECT_EQ(SaveformChoice, 10);
  // The index actually selected is written back, so a stored 99 is replaced by 1. A missing key
  // would read as -1, which no case expects.
  EXPECT_EQ(Prefs().GetInteger("Latestpref", -1), c.selected);
}

// "Normal" in `Printout` wins over a valid `Latestpref` (2 stored, 4 selected), while "Serial"
// leaves it in force. 5 is the last index accepted; 6 already falls back to 1.
INSTANTIATE_TEST_SUITE_P(Prefs, SaveformOpening,
                         ::testing::Values(OpenCase{"nothing_stored", nullptr, -100, 1},
                                           OpenCase{"printout_normal", "Normal", 2, 4},
                                           OpenCase{"printout_serial", "Serial", 3, 3},
                                           OpenCase{"latest_zero", nullptr, 0, 0},
                                           OpenCase{"latest_last", nullptr, 5, 5},
                                           OpenCase{"latest_too_big", nullptr, 6, 1},
                                           OpenCase{"latest_far_too_big", "Serial", 99, 1},
                                           OpenCase{"latest_negative", nullptr, -1, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

struct KeysCase {
  const char* name;
  bool forInvoice;
  std::vector<const char*> keys;  // the last one closes the window
  // Kept apart from `latest` because going back answers 10 while the stored value is still the
  // list index.
  int choice;
  int latest;
};

class SaveformKeys : public SaveformTest, public ::testing::WithParamInterface<KeysCase> {};

// The keys go to the window while the OK button has the focus, as for the
// clerk after the window has opened.
TEST_P(SaveformKeys, KeysMoveConfirmAndGoBack) {
  const KeysCase& c = GetParam();
  // 4 matches neither expected opening index, so opening at 0 or 1 shows that `SetRechnung`
  // overrides the preference.
  Prefs().SetInteger("Latestpref", 4);
  int opened = Run(
      [&](Saveform& w) {
        EXPECT_EQ(w.Focus(), &w.btOK());
        for (const char* k : c.keys) {
          // Catches a key that closes the window too early and names the next one, which is then
          // not sent.
          ASSERT_FALSE(w.IsClosed()) << "closed before " << k;
          Sim::Key(w, k);
        }
        // If the last key did not close the window, the failure is recorded and Cancel ends the
        // modal loop, so the test can finish.
        if (!w.IsClosed()) {
          ADD_FAILURE() << "still open";
          w.btCancel().Push();
        }
      },
      c.forInvoice ? 1 : 0);
  EXPECT_EQ(opened, c.forInvoice ? 0 : 1);
  EXPECT_EQ(SaveformChoice, c.choice);
  EXPECT_EQ(Prefs().GetInteger("Latestpref", -1), c.latest);
}

// Return is `\r`, up `\x1e`, down `\x1f`, Escape `\x1b`. Without invoice the list opens at 1, so
// two downs and Return give 3; one down and Escape give choice 10 with 2 stored. Seven downs from
// 0 stop at 5.
INSTANTIATE_TEST_SUITE_P(
    Keys, SaveformKeys,
    ::testing::Values(KeysCase{"return_for_invoice", true, {"\r"}, 0, 0},
                      KeysCase{"return_account_only", false, {"\r"}, 1, 1},
                      KeysCase{"up_at_the_top_stays", true, {"\x1e", "\x1e", "\r"}, 0, 0},
                      KeysCase{"down_twice", false, {"\x1f", "\x1f", "\r"}, 3, 3},
                      KeysCase{"down_at_the_bottom_stays", true, {"\x1f", "\x1f", "\x1f", "\x1f", "\x1f", "\x1f", "\x1f", "\r"}, 5, 5},
                      KeysCase{"down_then_up", true, {"\x1f", "\x1f", "\x1e", "\r"}, 1, 1},
                      KeysCase{"letters_change_nothing", true, {"a", "N", " ", "\x1f", "x", "\r"}, 1, 1},
                      KeysCase{"escape_goes_back", false, {"\x1f", "\x1b"}, 10, 2},
                      KeysCase{"escape_at_once", true, {"\x1b"}, 10, 0}),
    [](const auto& info) { return std::string(info.param.name); });

struct ButtonCase {
  const char* name;
  // A function rather than a reference, since the cases are built before a window exists. The
  // lambdas spell out the reference return type; otherwise they would return a button by value.
  std::function<fw::PushButton&(Saveform&)> button;
  int choice;
};

class SaveformButtons : public SaveformTest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(SaveformButtons, ButtonsAnswerAndTheSelectionIsRemembered) {
  Run(
      [&](Saveform& w) {
        // Differs from the opening index 0, so the 3 stored afterwards must be the current
        // selection, also after Cancel and Back.
        w.cbolist().SetListIndex(3);
        fw::PushButton& b = GetParam().button(w);
        Sim::Click(b, 10, 10);
      },
      1);
  EXPECT_EQ(SaveformChoice, GetParam().choice);
  EXPECT_EQ(Prefs().GetInteger("Latestpref", -1), 3);
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, SaveformButtons,
    ::testing::Values(ButtonCase{"ok", [](Saveform& w) -> fw::PushButton& { return w.btOK(); }, 3},
                      ButtonCase{"cancel", [](Saveform& w) -> fw::PushButton& { return w.btCancel(); }, 9},
                      ButtonCase{"back", [](Saveform& w) -> fw::PushButton& { return w.btBack(); }, 10}),
    [](const auto& info) { return std::string(info.param.name); });

// Closed some other way: the caller's 9 stays.
TEST_F(SaveformTest, ClosedOtherwiseLeavesNine) {
  // Opened for an invoice, hence index 0; finding 0 instead of the default -1 proves that a plain
  // `Close` stores the selection too.
  Run([](Saveform& w) { w.Close(); }, 1);
  EXPECT_EQ(SaveformChoice, 9);
  EXPECT_EQ(Prefs().GetInteger("Latestpref", -1), 0);
}

}  // namespace
