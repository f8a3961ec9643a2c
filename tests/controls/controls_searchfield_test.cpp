// DWSearchField: pictures, caret timer, model and history, keys and
// completion, search menu, painting and mouse.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/ComposeSearchFieldPictures.h"
#include "controls/DWSearchField.h"
#include "controls/DWSearchFieldSupportInterface.h"
#include "controls/DWSearchFieldSupportTimer.h"
#include "fw/Clipboard.h"
#include "fw/Clock.h"
#include "fw/Exceptions.h"
#include "fw/FormBuilder.h"
#include "fw/Keyboard.h"
#include "fw/Graphics.h"
#include "fw/Picture.h"
#include "fw/Text.h"
#include "fw/TextField.h"
#include "fw/Window.h"
#include "fw/testing.h"
#include "support/Keys.h"

using fw::Color;
using fw::String;
namespace Sim = fw::testing::Sim;
namespace Expect = fw::testing::Expect;

namespace {

// Read by dsearch_Open. The handler runs while fw::New<SearchWindow>() is still building the
// window, before a test can reach the field, so the choice has to be passed through a global set
// beforehand and put back to false straight after.
bool g_liveInOpen = false;
// Starts as true so that a handler that never ran cannot satisfy the test that expects false.
bool g_liveSeenInOpen = true;

// The window used by the tests. The plain text field is there so that the focus has somewhere to
// go other than the search field.
class SearchWindow : public fw::Window {
 public:
  SearchWindow() {
    SetWidth(400);
    SetHeight(200);
    // LiveSearch, DrawFocusRing and the height of 22 differ on purpose from what the field holds
    // after opening (false, true and 31). That is how a test can tell that opening overrides the
    // layout.
    static const fw::ControlSpec kControls[] = {
        {"dsearch", -1, "DWSearchField", nullptr, 0, 10, 10, 200, 22, "LT", 0, "",
         {{"HasCancelButton", true}, {"HasMenu", true}, {"LiveSearch", true}, {"DrawFocusRing", false}}},
        {"txtOther", -1, "TextField", nullptr, 0, 10, 80, 200, 22, "LT", 1, "", {}},
    };
    static const fw::HandlerSpec kHandlers[] = {
        FW_ON(dsearch, Open, &SearchWindow::dsearch_Open),
    };
    fw::BuildForm(*this, kControls, kHandlers);
  }
  void dsearch_Open(DWSearchField& f) {
    // Reads the value before it may be changed below, so the global shows what the field itself
    // left behind and not what this handler set.
    g_liveSeenInOpen = f.LiveSearch;
    if (g_liveInOpen) f.LiveSearch = true;
  }
  DWSearchField& dsearch() { return Get<DWSearchField>("dsearch"); }
  fw::TextField& txtOther() { return Get<fw::TextField>("txtOther"); }
};

// Darkest pixel (by the sum of its components) in a rectangle.
Color Darkest(fw::Picture& p, int x0, int y0, int w, int h) {
  Color best = Color::RGB(255, 255, 255);
  // One more than the sum for white (765), so the first pixel is taken even when the whole
  // rectangle is white. After that only a strictly darker pixel replaces it, and on a tie the
  // first one found stays.
  int bestSum = 3 * 255 + 1;
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x) {
      Color c = p.Pixel(x, y);
      int sum = c.Red() + c.Green() + c.Blue();
      if (sum < bestSum) {
        bestSum = sum;
        best = c;
      }
    }
  // Rebuilt from the three components, so that nothing else a pixel may carry, such as alpha,
  // disturbs a comparison with Color::RGB.
  return Color::RGB(best.Red(), best.Green(), best.Blue());
}

// Gives each test its own window and a clock that moves only through AdvanceMs, so blink and
// double click times are exact and do not depend on the speed of the machine.
class SearchFieldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fw::testing::Enable();
    // The override is in place before the window is created, so the field and its timer see only
    // the simulated time from the start.
    fw::Clock::SetOverride(3'000'000'000.0);
    w = fw::New<SearchWindow>();
    w->Show();
    fw::testing::ProcessEvents();
    w->txtOther().SetFocus();  // the field starts unfocused
    // Bold and large: glyph stems cover whole pixels, so text colours can be
    // read back exactly.
    F().SetTextSize(18);
    F().SetBold(true);
  }
  void TearDown() override {
    // The window is closed while the simulated clock still applies; only then is the override
    // removed. Clearing the dialogs keeps an unused expected answer from reaching the next test.
    w->Close();
    fw::Clock::ClearOverride();
    Expect::ClearDialogs();
  }
  DWSearchField& F() { return w->dsearch(); }
  // Puts text and selection in place without going through keys.
  void Prepare(const String& text, int start, int len) {
    // The setters do not clamp, so a start of 7 in a text of two characters stays 7 until a key is
    // handled; the key table relies on this. SetText raises TextChanged, so a test that counts
    // changes must attach its handler after calling this.
    F().SetText(text);
    F().SetSelStart(start);
    F().SetSelLen(len);
  }
  // The field painted into a new picture of its size.
  fw::Ref<fw::Picture> Render() {
    // One test sets the field's width to 0; the picture then still gets a width of 1. Event_Paint
    // is called directly, so the result does not depend on when the window would repaint.
    auto p = fw::New<fw::Picture>(std::max(1, F().Width()), F().Height(), 32);
    F().Event_Paint(*p->Graphics());
    return p;
  }
  void Click(int x, int y) {
    Sim::Click(F(), x, y);
    fw::Clock::AdvanceMs(2000);  // no double click with the next one
  }
  fw::Ref<SearchWindow> w;
};

// ---- pictures and timer -----------------------------------------------------

TEST_F(SearchFieldTest, PicturesAreComposedOnceAndShared) {
  ASSERT_TRUE(SearchPicturesComposed);
  // Taken before the second field exists, so the comparisons at the end show whether opening that
  // field replaced one of the shared pictures.
  fw::Ref<fw::Picture> well = ComposedSearchWell, pull = ComposedSearchPulldown, stop = ComposedStopIcon;
  ASSERT_TRUE(well && pull && stop);
  EXPECT_GE(well->Width(), 30);
  EXPECT_GE(well->Height(), 93);
  EXPECT_EQ(pull->Width(), 19);
  EXPECT_EQ(pull->Height(), 42);
  // Three cells of 13 by 13 pixels side by side, which is why the mask test steps by 13 and 26.
  // The pulldown's 42 rows are likewise three times 14.
  EXPECT_EQ(stop->Width(), 39);
  EXPECT_EQ(stop->Height(), 13);
  // A second field opening composes nothing again.
  auto second = fw::New<DWSearchField>();
  second->SetBounds(10, 120, 150, 22);
  w->AddControl(second);
  EXPECT_EQ(ComposedSearchWell, well);
  EXPECT_EQ(ComposedSearchPulldown, pull);
  EXPECT_EQ(ComposedStopIcon, stop);
  EXPECT_TRUE(well->HasMask() && pull->HasMask() && stop->HasMask());
}

TEST_F(SearchFieldTest, StopIconIsBlackWhereverItsMaskShows) {
  fw::Ref<fw::Picture> stop = ComposedStopIcon;
  fw::Ref<fw::Picture> mask = stop->Mask(false);
  ASSERT_TRUE(mask);
  int visible = 0;
  for (int y = 0; y < stop->Height(); ++y)
    for (int x = 0; x < stop->Width(); ++x) {
      Color c = stop->Pixel(x, y);
      // Checks the masked-out pixels too, so the colour is black over the whole picture and only
      // the mask decides what is seen.
      EXPECT_EQ(Color::RGB(c.Red(), c.Green(), c.Blue()), Color::RGB(0, 0, 0)) << x << "," << y;
      // In a mask 255 hides the pixel completely, and a lower value lets more of the picture
      // through.
      if (mask->Pixel(x, y).Red() < 255) ++visible;
    }
  EXPECT_GT(visible, 50);
  // The three cells let more of the icon show from normal to pressed.
  EXPECT_GT(mask->Pixel(2, 6).Red(), mask->Pixel(13 + 2, 6).Red());
  // Compares the same spot of the icon, column 2 and row 6, in each cell: x is 2, 15 and 28.
  // Falling mask values mean a stronger icon.
  EXPECT_GT(mask->Pixel(13 + 2, 6).Red(), mask->Pixel(26 + 2, 6).Red());
}

// Takes the field's place as the receiver of the timer's ticks, so the timer can be tested without
// focus or painting.
struct ToggleCounter : DWSearchFieldSupportInterface {
  int toggles = 0;
  void MenuAction(const String&) override {}
  void ToggleChariot() override { ++toggles; }
};

TEST_F(SearchFieldTest, TimerBlinksOnlyWhileStarted) {
  ToggleCounter c;
  auto t = fw::New<DWSearchFieldSupportTimer>(&c);
  EXPECT_EQ(t->Mode(), 0);
  EXPECT_EQ(t->Period(), 800);
  fw::Clock::AdvanceMs(5000);
  EXPECT_EQ(c.toggles, 0);  // constructed, never started
  t->Start();
  fw::Clock::AdvanceMs(500);
  // If this call began a new period, the first tick would come at 1300 ms and the count at 800 ms
  // would still be 0.
  t->Start();  // running: keeps its phase
  fw::Clock::AdvanceMs(300);
  EXPECT_EQ(c.toggles, 1);
  // Now 2000 ms after the start. The second tick fell at 1600 and the third is due at 2400, so the
  // count is 2.
  fw::Clock::AdvanceMs(1200);
  EXPECT_EQ(c.toggles, 2);
  t->Stop();
  // A second Stop on a stopped timer must do no harm.
  t->Stop();
  fw::Clock::AdvanceMs(5000);
  EXPECT_EQ(c.toggles, 2);
  t->Start();
  t->Detach();  // the caller is gone: no tick reaches it
  fw::Clock::AdvanceMs(5000);
  EXPECT_EQ(c.toggles, 2);
}

TEST_F(SearchFieldTest, FocusForTwoSecondsBlinksTwiceThenStops) {
  auto& f = F();
  f.SetFocus();
  ASSERT_TRUE(f.FieldHasFocus());
  EXPECT_FALSE(f.CaretShown());
  // One millisecond short of the 800 ms period. Focus alone does not show the caret; the first
  // tick does.
  fw::Clock::AdvanceMs(799);
  EXPECT_FALSE(f.CaretShown());
  fw::Clock::AdvanceMs(1);
  EXPECT_TRUE(f.CaretShown());
  fw::Clock::AdvanceMs(1200);
  EXPECT_FALSE(f.CaretShown());  // second toggle at 1.6 s
  w->txtOther().SetFocus();
  EXPECT_FALSE(f.FieldHasFocus());
  EXPECT_FALSE(f.CaretShown());
  EXPECT_EQ(f.EditTimer()->Mode(), 0);
}

// ---- model, lifecycle, search, history ---------------------------------------

TEST_F(SearchFieldTest, OpenResetsLayoutValuesThatTheOwnerSetsAgainInOpen) {
  auto& f = F();
  // The layout asked for 22. Opening sets the field's own height, and the mouse and painting tests
  // rely on 31 for their coordinates.
  EXPECT_EQ(f.Height(), 31);
  EXPECT_FALSE(f.LiveSearch);  // the layout said True
  EXPECT_FALSE(g_liveSeenInOpen);
  EXPECT_TRUE(f.DrawFocusRing);
  EXPECT_TRUE(f.HasCancelButton);
  EXPECT_TRUE(f.HasMenu);
  EXPECT_FALSE(f.CancelVisible());
  EXPECT_EQ(f.TextAreaX(), 30);
  // 148 pixels: 30 at the left are kept for the search icon and 22 at the right for the cancel
  // button. Clicks at x 15 and at Width() - 15 fall into these two strips.
  EXPECT_EQ(f.TextAreaWidth(), 200 - 30 - 22);
  EXPECT_GE(f.CharCellWidth(), 1);

  // Opening resets LiveSearch before the Open handler runs, so a value set in the handler lasts.
  // The flag is needed only while the window is being built.
  g_liveInOpen = true;
  auto w2 = fw::New<SearchWindow>();
  g_liveInOpen = false;
  EXPECT_TRUE(w2->dsearch().LiveSearch);
  w2->Close();
}

TEST_F(SearchFieldTest, HistoryKeepsElevenMostRecentWithoutDuplicates) {
  auto& f = F();
  // Twelve searches for eleven places: the newest goes to index 0 and the oldest falls off the
  // end.
  for (int i = 1; i <= 12; ++i) f.AddToHistory("s" + fw::Str(i));
  ASSERT_EQ(f.Searches.Count(), 11);
  EXPECT_EQ(f.Searches(0).Utf8(), "s12");
  EXPECT_EQ(f.Searches(10).Utf8(), "s2");  // s1 dropped
  // The list begins s12, s11, s10. The match ignores case, so the old entry is removed and the new
  // spelling goes to the front. The count stays 11 and nothing drops off the end.
  f.AddToHistory("S10");  // the third most recent, other case
  ASSERT_EQ(f.Searches.Count(), 11);
  EXPECT_EQ(f.Searches(0).Utf8(), "S10");
  // Looks from index 1 on, past the new front entry, to show that no old copy is left further
  // down.
  EXPECT_EQ(f.Searches.IndexOf("s10", 1), -1);
  f.AddToHistory("");
  EXPECT_EQ(f.Searches.Count(), 11);
}

TEST_F(SearchFieldTest, NewSearchRecordsUnhandledSearchesOnly) {
  auto& f = F();
  std::vector<std::string> begun;
  int aborted = 0;
  bool handled = false;
  f.BeginSearch = [&](DWSearchField&, const String& t) {
    begun.push_back(t.Utf8());
    return handled;
  };
  f.SearchAborted = [&](DWSearchField&) { ++aborted; };

  Prepare("   ", 0, 0);
  // A blank search in a field that is not live ends here: the owner hears of neither a search nor
  // an abort.
  f.NewSearch("");
  EXPECT_TRUE(begun.empty());
  EXPECT_EQ(aborted, 0);  // not live: nothing at all

  // The field keeps its blanks while the search text is passed in already stripped, and the owner
  // receives the argument, not the field's text.
  Prepare(" Bozen ", 0, 0);
  f.NewSearch("Bozen");
  EXPECT_EQ(begun, std::vector<std::string>{"Bozen"});
  EXPECT_EQ(f.Searches.Count(), 1);
  EXPECT_TRUE(f.CancelVisible());

  // A second window gives a field with an empty history and no cancel button. The checks then show
  // that a search the owner handles, by returning true, changes neither.
  auto g = fw::New<SearchWindow>();
  auto& f2 = g->dsearch();
  f2.BeginSearch = [](DWSearchField&, const String&) { return true; };
  f2.SetText("Meran");
  f2.NewSearch("Meran");
  EXPECT_EQ(f2.Searches.Count(), 0);
  EXPECT_FALSE(f2.CancelVisible());
  g->Close();

  // In live mode an empty search counts as an abort, and it hides the cancel button that the
  // search for "Bozen" brought up.
  f.LiveSearch = true;
  Prepare("", 0, 0);
  f.NewSearch("");
  EXPECT_EQ(aborted, 1);
  EXPECT_FALSE(f.CancelVisible());
}

TEST_F(SearchFieldTest, TextAndSelTextProperties) {
  auto& f = F();
  std::vector<std::string> changed;
  int selChanged = 0;
  f.TextChanged = [&](DWSearchField&, const String& t) { changed.push_back(t.Utf8()); };
  f.SelChanged = [&](DWSearchField&) { ++selChanged; };

  // Accepted although the text is still empty. The move from 0 to 5 raises SelChanged once, and
  // setting the text afterwards neither moves the start nor raises the event again.
  f.SetSelStart(5);
  f.SetText("ab");
  EXPECT_EQ(f.SelStart(), 5);
  EXPECT_EQ(f.SelText().Utf8(), "");
  EXPECT_EQ(selChanged, 1);
  f.SetSelStart(5);
  EXPECT_EQ(selChanged, 1);  // no change, no event

  f.SetText("hello");
  f.SetSelStart(1);
  f.SetSelLen(3);
  EXPECT_EQ(f.SelText().Utf8(), "ell");
  // Replaces "ell" and leaves the caret in front of the new text, at 1. Typing over a selection
  // behaves differently: there the caret ends up behind what was typed.
  f.SetSelText("xy");
  EXPECT_EQ(f.Text().Utf8(), "hxyo");
  EXPECT_EQ(f.SelStart(), 1);
  EXPECT_EQ(f.SelLen(), 0);
  EXPECT_EQ(changed, (std::vector<std::string>{"ab", "hello", "hxyo"}));

  // Characters, not bytes.
  f.SetText("ÄÖÜß");
  // Each of these letters takes two bytes in UTF-8, so counting bytes would cut the text in the
  // middle of a letter.
  f.SetSelStart(1);
  f.SetSelLen(2);
  EXPECT_EQ(f.SelText().Utf8(), "ÖÜ");
}

TEST_F(SearchFieldTest, EditCommandsAndDrop) {
  auto& f = F();
  Prepare("hello world", 6, 5);
  f._EditCopy_Action();
  EXPECT_EQ(fw::Clipboard().Text().Utf8(), "world");
  EXPECT_FALSE(f._EditCut_Action());
  EXPECT_EQ(f.Text().Utf8(), "hello ");
  // An empty clipboard is pasted like any other text: "ell" is replaced by nothing, which leaves
  // "ho" with the caret at 1. The next paste then lands between the two letters.
  fw::Clipboard().SetText("");
  Prepare("hello", 1, 3);
  f._EditPaste_Action();  // empty clipboard deletes the selection
  EXPECT_EQ(f.Text().Utf8(), "ho");
  fw::Clipboard().SetText("XY");
  f._EditPaste_Action();
  EXPECT_EQ(f.Text().Utf8(), "hXYo");
  Prepare("hello", 1, 3);
  f._EditClear_Action();
  EXPECT_EQ(f.Text().Utf8(), "ho");
  Prepare("hello", 1, 3);
  // A drop replaces the whole text and ignores the selection; otherwise the result would be
  // "hdroppedo".
  f.DropText("dropped");
  EXPECT_EQ(f.Text().Utf8(), "dropped");
}

TEST_F(SearchFieldTest, DisablingTakesTheFocusOnlyFromTheField) {
  auto& f = F();
  w->txtOther().SetFocus();
  ASSERT_EQ(w->Focus(), &w->txtOther());
  // The focus is elsewhere at this point, so disabling the field must leave it alone.
  f.SetEnabled(false);
  EXPECT_EQ(w->Focus(), &w->txtOther());
  f.SetEnabled(true);

  f.SetFocus();
  ASSERT_TRUE(f.FieldHasFocus());
  f.SetEnabled(false);
  EXPECT_FALSE(f.FieldHasFocus());
  // The window is left with no focus at all; it does not pass to the next control, and enabling
  // the field again does not bring it back.
  EXPECT_EQ(w->Focus(), nullptr);
  f.SetEnabled(true);
  EXPECT_FALSE(f.FieldHasFocus());
  EXPECT_TRUE(f.Enabled());
}

// ---- keys --------------------------------------------------------------------

struct KeyStep {
  String key;
  int mods = Sim::None;
};
// One row of the key table: the state before the keys, the keys in order, and the state expected
// after them. Positions and lengths count characters.
struct KeyCase {
  const char* name;
  const char* text;
  int start, len;
  std::vector<KeyStep> keys;
  const char* wantText;
  int wantStart, wantLen;
  int wantTextChanged;  // TextChanged raised by the keys
};

class SearchFieldKeys : public SearchFieldTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(SearchFieldKeys, EditsTextCaretAndSelection) {
  const KeyCase& c = GetParam();
  auto& f = F();
  f.SetFocus();
  Prepare(c.text, c.start, c.len);
  int changed = 0;
  // Attached after Prepare, since setting the text raises TextChanged itself and would spoil the
  // count.
  f.TextChanged = [&](DWSearchField&, const String&) { ++changed; };
  for (const KeyStep& k : c.keys) Sim::Key(f, k.key, k.mods);
  EXPECT_EQ(f.Text().Utf8(), c.wantText);
  EXPECT_EQ(f.SelStart(), c.wantStart);
  EXPECT_EQ(f.SelLen(), c.wantLen);
  EXPECT_EQ(changed, c.wantTextChanged);
}

// Some rows fix behaviour that is easy to change by accident. Backspace at the start and Delete at
// the end report a change although the text stays the same, while Escape empties the text without
// reporting one. An arrow without Shift moves one step from the selection's start and drops the
// selection: start 2, length 3 and Right give 3. Shift with Up selects from 0 to the old start. A
// start of 7 in "ab" is brought back to 2 before the "x" goes in, so the caret ends at 3.
const KeyCase kKeyCases[] = {
    {"TypeAtEnd", "ab", 2, 0, {{"c"}, {"d"}}, "abcd", 4, 0, 2},
    {"TypeInMiddle", "ad", 1, 0, {{"b"}, {"c"}}, "abcd", 3, 0, 2},
    {"TypeReplacesSelection", "hello", 1, 3, {{"x"}}, "hxo", 2, 0, 1},
    {"BackspaceAtStartStillReports", "abc", 0, 0, {{Keys::Backspace}}, "abc", 0, 0, 1},
    {"BackspaceInMiddle", "abc", 2, 0, {{Keys::Backspace}}, "ac", 1, 0, 1},
    {"BackspaceSelection", "hello", 1, 3, {{Keys::Backspace}}, "ho", 1, 0, 1},
    {"DeleteAtEndReports", "abc", 3, 0, {{Keys::Delete}}, "abc", 3, 0, 1},
    {"DeleteInMiddle", "abc", 1, 0, {{Keys::Delete}}, "ac", 1, 0, 1},
    {"DeleteSelection", "hello", 1, 3, {{Keys::Delete}}, "ho", 1, 0, 1},
    {"ShiftLeftAtStart", "abc", 0, 0, {{Keys::Left, Sim::Shift}}, "abc", 0, 1, 0},
    {"ShiftRightTwiceThenLeft", "abcdef", 2, 0,
     {{Keys::Right, Sim::Shift}, {Keys::Right, Sim::Shift}, {Keys::Left}}, "abcdef", 1, 0, 0},
    {"ShiftRightTwice", "abcdef", 2, 0, {{Keys::Right, Sim::Shift}, {Keys::Right, Sim::Shift}}, "abcdef", 2, 2, 0},
    {"RightWithSelection", "abcdef", 2, 3, {{Keys::Right}}, "abcdef", 3, 0, 0},
    {"RightAtEnd", "abc", 3, 0, {{Keys::Right}, {Keys::Right, Sim::Shift}}, "abc", 3, 0, 0},
    {"LeftAtStart", "abc", 0, 0, {{Keys::Left}}, "abc", 0, 0, 0},
    {"ShiftUpSelectsToStart", "abcdefg", 3, 3, {{Keys::Up, Sim::Shift}}, "abcdefg", 0, 3, 0},
    {"UpGoesToStart", "abcdefg", 3, 3, {{Keys::Up}}, "abcdefg", 0, 0, 0},
    {"DownGoesToEnd", "abc", 0, 0, {{Keys::Down}}, "abc", 3, 0, 0},
    {"ShiftDownSelectsToEnd", "abcde", 1, 1, {{Keys::Down, Sim::Shift}}, "abcde", 1, 4, 0},
    {"EscapeClears", "abc", 1, 1, {{Keys::Escape}}, "", 0, 0, 0},
    {"ReturnKeepsText", " abc ", 2, 0, {{Keys::Return}}, " abc ", 2, 0, 0},
    {"TabIsNotHandled", "abc", 1, 0, {{Keys::Tab}}, "abc", 1, 0, 0},
    {"CommandKeyIsNotConsumed", "abc", 3, 0, {{"c", Sim::Control}, {"v", Sim::Control}}, "abc", 3, 0, 0},
    {"OutOfRangeCaretIsBroughtBack", "ab", 7, -4, {{"x"}}, "abx", 3, 0, 1},
};

// The row's name becomes part of the test's name, so it must be unique and made of letters and
// digits only.
INSTANTIATE_TEST_SUITE_P(Table, SearchFieldKeys, ::testing::ValuesIn(kKeyCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SearchFieldTest, KeysCountCharactersNotBytes) {
  auto& f = F();
  // The layer's key simulation cannot send non-ASCII keys: call the hook.
  // A plain key first, so no modifier of an earlier simulated key lingers in
  // the offscreen platform's idea of "now".
  Sim::Key(f, Keys::Home);  // Home: not the field's, it reaches the platform
  // A character that arrives with the command key held is not inserted, so a leftover modifier
  // would make the direct calls below fail for the wrong reason.
  ASSERT_FALSE(fw::Keyboard::AsyncCommandKey());
  for (const char* k : {"ä", "ß", "€"}) f.Event_KeyDown(k);
  EXPECT_EQ(f.Text().Utf8(), "äß€");
  // Three characters but seven bytes: two each for the first two and three for the euro sign.
  EXPECT_EQ(f.SelStart(), 3);
  // The caret goes from 3 to 2, so Backspace removes the middle character and leaves the caret at
  // 1, where Delete then removes the euro sign.
  f.Event_KeyDown(Keys::Left);
  f.Event_KeyDown(Keys::Backspace);
  EXPECT_EQ(f.Text().Utf8(), "ä€");
  EXPECT_EQ(f.SelStart(), 1);
  f.Event_KeyDown(Keys::Delete);
  EXPECT_EQ(f.Text().Utf8(), "ä");
  f.Event_KeyDown("ab");  // a key carrying two characters: caret behind both
  EXPECT_EQ(f.Text().Utf8(), "äab");
  EXPECT_EQ(f.SelStart(), 3);
}

TEST_F(SearchFieldTest, OwnerSeesKeysAfterTheFieldButNotCommandKeys) {
  auto& f = F();
  std::vector<std::string> keys;
  std::vector<std::string> order;
  // Records the text as it stands when the owner is told of the key. "key:a" for the first letter
  // shows that the field has already done its edit by then.
  f.KeyDown = [&](fw::RectControl&, const String& k) {
    keys.push_back(k.Utf8());
    order.push_back("key:" + f.Text().Utf8());
    return true;  // ignored
  };
  f.BeginSearch = [&](DWSearchField&, const String& t) {
    order.push_back("search:" + t.Utf8());
    return false;
  };
  Sim::Type(f, "ab");
  Sim::Key(f, "c", Sim::Control);
  Sim::Key(f, Keys::Return);
  Sim::Key(f, Keys::Tab);
  EXPECT_EQ(keys, (std::vector<std::string>{"a", "b", Keys::Return, Keys::Tab}));
  // For Return the search comes before the owner's key handler. The last entry is Tab, which
  // leaves the text alone.
  EXPECT_EQ(order, (std::vector<std::string>{"key:a", "key:ab", "search:ab", "key:ab", "key:ab"}));
  EXPECT_EQ(w->Focus(), &w->txtOther());  // Tab went on to the window
}

TEST_F(SearchFieldTest, ReturnOnBlankTextSearchesNothing) {
  auto& f = F();
  int begun = 0, aborted = 0;
  // Counts the call and then returns false, meaning the owner did not handle the search, so the
  // field goes on to record it.
  f.BeginSearch = [&](DWSearchField&, const String&) { return ++begun, false; };
  f.SearchAborted = [&](DWSearchField&) { ++aborted; };
  Sim::Key(f, Keys::Return);
  Sim::Type(f, "  ");
  Sim::Key(f, Keys::Return);
  EXPECT_EQ(begun, 0);
  EXPECT_EQ(aborted, 0);
  // The text is now two blanks and an "x". It is no longer blank, so Return searches, and the
  // history gets it without the blanks.
  Sim::Type(f, "x");
  Sim::Key(f, Keys::Return);
  EXPECT_EQ(begun, 1);
  ASSERT_EQ(f.Searches.Count(), 1);
  EXPECT_EQ(f.Searches(0).Utf8(), "x");  // stripped
}

TEST_F(SearchFieldTest, EscapeClearsAndAbortsButKeepsTheCancelButton) {
  auto& f = F();
  int aborted = 0, changed = 0;
  f.SearchAborted = [&](DWSearchField&) { ++aborted; };
  Sim::Type(f, "abc");
  Sim::Key(f, Keys::Return);
  ASSERT_TRUE(f.CancelVisible());
  f.TextChanged = [&](DWSearchField&, const String&) { ++changed; };
  // Escape reports an abort but no text change, and leaves the cancel button showing. A click on
  // the cancel button, tested further down, hides it.
  Sim::Key(f, Keys::Escape);
  EXPECT_EQ(f.Text().Utf8(), "");
  EXPECT_EQ(aborted, 1);
  EXPECT_EQ(changed, 0);
  EXPECT_TRUE(f.CancelVisible());
  // With nothing left to clear the key is the window's (its cancel button).
  EXPECT_FALSE(f.Event_KeyDown(Keys::Escape));
  // The abort is reported even though the text was already empty; only the return value differs,
  // so that the window gets the key.
  EXPECT_EQ(aborted, 2);
  f.SetText("x");
  EXPECT_TRUE(f.Event_KeyDown(Keys::Escape));
}

TEST_F(SearchFieldTest, CompletionFromWords) {
  auto& f = F();
  f.Words = {"Bozen", "Brixen"};
  // The typed "b" takes on the capital of the entry, and the added "ozen" is selected, so that the
  // next key replaces it.
  Sim::Key(f, "b");
  EXPECT_EQ(f.Text().Utf8(), "Bozen");
  EXPECT_EQ(f.SelStart(), 1);
  EXPECT_EQ(f.SelLen(), 4);
  // Replaces the selected "ozen", giving "Br". This no longer fits "Bozen", so the completion
  // changes to "Brixen" with "ixen" selected.
  Sim::Key(f, "r");
  EXPECT_EQ(f.Text().Utf8(), "Brixen");
  EXPECT_EQ(f.SelStart(), 2);
  EXPECT_EQ(f.SelLen(), 4);
  Sim::Key(f, Keys::Backspace);
  EXPECT_EQ(f.Text().Utf8(), "Br");  // Suppress: no completion right away
  EXPECT_TRUE(f.Suppress);
  // Suppress holds back completion for one Backspace only. This one leaves "B", which is completed
  // again, and clears the flag.
  Sim::Key(f, Keys::Backspace);
  EXPECT_EQ(f.Text().Utf8(), "Bozen");
  EXPECT_EQ(f.SelStart(), 1);
  EXPECT_EQ(f.SelLen(), 4);
  EXPECT_FALSE(f.Suppress);

  // A text equal to an entry puts the caret back at its end.
  Prepare("bozen", 2, 0);
  // Called by hand because Prepare goes around the keys, which would otherwise start the
  // completion.
  f.TextChanging();
  EXPECT_EQ(f.Text().Utf8(), "Bozen");
  EXPECT_EQ(f.SelStart(), 5);
  EXPECT_EQ(f.SelLen(), 0);
  // Words changed by the owner are seen at once.
  f.Words = {"Meran"};
  Prepare("m", 1, 0);
  f.TextChanging();
  EXPECT_EQ(f.Text().Utf8(), "Meran");
  Prepare("x", 1, 0);
  f.TextChanging();
  EXPECT_EQ(f.Text().Utf8(), "x");

  // An entry equal to the whole text wins over a longer one listed before
  // it; otherwise the first entry that begins with the text.
  f.Words = {"Merana", "Meran", "Merano"};
  f.SetText("");
  // After the fourth key the text is "Mera". No entry equals it, so the first one that begins with
  // it wins, with "na" selected behind the caret.
  for (const char* k : {"m", "e", "r", "a"}) Sim::Key(f, k);
  EXPECT_EQ(f.Text().Utf8(), "Merana");
  EXPECT_EQ(f.SelStart(), 4);
  EXPECT_EQ(f.SelLen(), 2);
  // Typing "n" replaces the selection and gives "Meran". That equals the second entry, which wins
  // over "Merana" although it stands later, and nothing is left to select.
  Sim::Key(f, "n");
  EXPECT_EQ(f.Text().Utf8(), "Meran");
  EXPECT_EQ(f.SelStart(), 5);
  EXPECT_EQ(f.SelLen(), 0);
  Sim::Key(f, "o");
  EXPECT_EQ(f.Text().Utf8(), "Merano");
  // The match with a whole entry ignores case, and the entry's own spelling replaces the text.
  Prepare("MERAN", 5, 0);
  f.TextChanging();
  EXPECT_EQ(f.Text().Utf8(), "Meran");
}

TEST_F(SearchFieldTest, LiveSearchOnEveryEditIncludingDelete) {
  auto& f = F();
  f.LiveSearch = true;
  std::vector<std::string> begun;
  int aborted = 0;
  f.BeginSearch = [&](DWSearchField&, const String& t) {
    begun.push_back(t.Utf8());
    return false;
  };
  f.SearchAborted = [&](DWSearchField&) { ++aborted; };
  Sim::Type(f, "ab");
  EXPECT_EQ(begun, (std::vector<std::string>{"a", "ab"}));
  EXPECT_TRUE(f.CancelVisible());
  EXPECT_TRUE(f.Searches.IsEmpty());  // live searches are not recorded here
  // Moves the caret between "a" and "b", so that Delete has a character to remove.
  Sim::Key(f, Keys::Left);
  Sim::Key(f, Keys::Delete);  // forward Delete searches like Backspace
  EXPECT_EQ(begun, (std::vector<std::string>{"a", "ab", "a"}));
  // Removes the last character. An emptied field reports an abort and hides the cancel button; it
  // does not begin a search for an empty text.
  Sim::Key(f, Keys::Backspace);
  EXPECT_EQ(f.Text().Utf8(), "");
  EXPECT_EQ(aborted, 1);
  EXPECT_FALSE(f.CancelVisible());

  Sim::Type(f, "xy");
  Sim::Key(f, Keys::Up);
  Sim::Key(f, Keys::Delete);
  Sim::Key(f, Keys::Delete);  // Delete that empties the field aborts too
  EXPECT_EQ(f.Text().Utf8(), "");
  EXPECT_EQ(aborted, 2);
  EXPECT_FALSE(f.CancelVisible());
}

TEST_F(SearchFieldTest, ScrollFollowsTypingAndStartsOverWhenTextIsEmptiedOrReplaced) {
  auto& f = F();
  const int visible = f.MaxVisibleChars();
  ASSERT_GT(visible, 3);
  // Five more than fit, so the text has to scroll by exactly five characters.
  const int n = visible + 5;
  for (int i = 0; i < n; ++i) Sim::Key(f, "x");
  EXPECT_EQ(f.SelStart(), n);
  EXPECT_EQ(f.BasePos(), n - visible);  // one step per key once the caret reached the edge
  Sim::Key(f, Keys::Up);
  EXPECT_EQ(f.SelStart(), 0);
  // The caret jumps to 0 at once but the view moves by one character per key, here from 5 to 4.
  // Down then takes it back to 5.
  EXPECT_EQ(f.BasePos(), n - visible - 1);  // catches up by one per key
  Sim::Key(f, Keys::Down);
  EXPECT_EQ(f.BasePos(), n - visible);

  // Escape empties the text: what is typed next is visible at once.
  Sim::Key(f, Keys::Escape);
  EXPECT_EQ(f.BasePos(), 0);
  Sim::Key(f, "a");
  EXPECT_EQ(f.BasePos(), 0);

  for (int i = 0; i < n; ++i) Sim::Key(f, "x");
  ASSERT_GT(f.BasePos(), 0);
  f.SetText("kurz");
  EXPECT_EQ(f.BasePos(), 0);

  // The caret still stands far behind the end of "kurz". The first key brings it back to 4, so the
  // new text follows on and Shift with Up can select everything.
  for (int i = 0; i < n; ++i) Sim::Key(f, "x");
  Sim::Key(f, Keys::Up, Sim::Shift);
  Sim::Key(f, Keys::Backspace);  // the whole text selected and deleted
  EXPECT_EQ(f.Text().Utf8(), "");
  EXPECT_EQ(f.BasePos(), 0);
}

// ---- search menu ---------------------------------------------------------------

TEST_F(SearchFieldTest, StandardMenuWithEmptyHistory) {
  auto& f = F();
  f.SetFocus();
  // The answer must be queued before the click, because the menu opens and closes within it.
  Expect::DismissPopUp();
  Click(15, 15);
  ASSERT_EQ(fw::testing::Recorded::PopUps().size(), 1u);
  const auto& items = fw::testing::Recorded::PopUps().back();
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].path.Utf8(), "No recent searches.");
  EXPECT_FALSE(items[0].enabled);
  EXPECT_EQ(f.LastMenuIndex(), 0);
  EXPECT_TRUE(f.UsesStandardMenu());
  EXPECT_EQ(f.Text().Utf8(), "");
}

TEST_F(SearchFieldTest, StandardMenuOffersRecentSearches) {
  auto& f = F();
  f.SetFocus();
  for (const char* s : {"eins", "zwei", "drei"}) f.AddToHistory(s);
  int changed = 0, begun = 0;
  f.TextChanged = [&](DWSearchField&, const String&) { ++changed; };
  f.BeginSearch = [&](DWSearchField&, const String&) { return ++begun, false; };

  Expect::PopUp("zwei");
  Click(15, 15);
  // The index of the last row, not the number of rows: heading, separator, three searches,
  // separator and the clear row take 0 to 6.
  EXPECT_EQ(f.LastMenuIndex(), 6);
  const char* rows[] = {DWSearchField::kRecentSearches, "-", "drei", "zwei", "eins", "-",
                        DWSearchField::kClearAllSearches};
  for (int i = 0; i <= 6; ++i) EXPECT_EQ(f.MenuRow(i).Utf8(), rows[i]) << i;
  EXPECT_FALSE(f.MenuEnabled(0));
  EXPECT_TRUE(f.MenuEnabled(2));
  EXPECT_TRUE(f.MenuEnabled(6));
  EXPECT_EQ(f.Text().Utf8(), "zwei");
  EXPECT_EQ(f.SelStart(), 4);
  EXPECT_EQ(f.SelLen(), 0);
  EXPECT_TRUE(f.CancelVisible());
  // Picking a recent search fills the field and reports the change, but does not begin a search;
  // the user still has to start it.
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(begun, 0);

  Expect::PopUp(DWSearchField::kClearAllSearches);
  Click(15, 15);
  EXPECT_TRUE(f.Searches.IsEmpty());
  EXPECT_EQ(f.Text().Utf8(), "zwei");  // the text stays
  Expect::DismissPopUp();
  Click(15, 15);
  EXPECT_EQ(fw::testing::Recorded::PopUps().back().size(), 1u);
}

TEST_F(SearchFieldTest, RecentSearchThatReadsLikeAFixedRowIsPutIntoTheField) {
  auto& f = F();
  f.SetFocus();
  f.AddToHistory("andere");
  f.AddToHistory(" Clear all searches... ");
  f.AddToHistory("-");
  f.AddToHistory("A&B");
  Expect::PopUp(" Clear all searches... ");  // the first match: the recent search
  Click(15, 15);
  // The history is untouched, so the pick was resolved by its row and not by its caption, which
  // here reads the same as the row that clears the list.
  EXPECT_EQ(f.Searches.Count(), 4);
  EXPECT_EQ(f.Text().Utf8(), " Clear all searches... ");

  // An ampersand in a menu caption marks a shortcut letter, so the row carries it doubled, while
  // the field must receive the original text with one.
  Expect::PopUp("A&&B");  // shown as "A&B"
  Click(15, 15);
  EXPECT_EQ(f.Text().Utf8(), "A&B");
  // A search "-" is a row, not a separator.
  const auto& items = fw::testing::Recorded::PopUps().back();
  std::vector<std::string> rows;
  for (const auto& item : items) rows.push_back(item.separator ? "(separator)" : item.path.Utf8());
  EXPECT_EQ(rows, (std::vector<std::string>{DWSearchField::kRecentSearches, "(separator)", "A&B", "-",
                                            " Clear all searches... ", "andere", "(separator)",
                                            DWSearchField::kClearAllSearches}));
}

TEST_F(SearchFieldTest, OwnerMenu) {
  auto& f = F();
  f.SetFocus();
  f.AddToHistory("alt");
  std::vector<std::string> actions;
  bool supply = true;
  f.SearchMenuOpened = [&](DWSearchField& s) {
    s.AddRow("Name");
    s.AddSeparator();
    s.AddRow("Ort");
    // The three rows have the indexes 0 to 2. An index outside them must neither fail nor add a
    // row.
    s.SetMenuEnabled(99, false);  // ignored
    s.SetMenuEnabled(-1, false);
    return supply;
  };
  f.Action = [&](DWSearchField&, const String& t) { actions.push_back(t.Utf8()); };
  Expect::PopUp("Ort");
  Click(15, 15);
  EXPECT_EQ(actions, std::vector<std::string>{"Ort"});
  EXPECT_EQ(f.LastMenuIndex(), 2);
  EXPECT_FALSE(f.UsesStandardMenu());
  EXPECT_EQ(f.Searches.Count(), 1);
  EXPECT_FALSE(f.MenuEnabled(99));

  supply = false;  // rows thrown away, standard menu shown
  Expect::PopUp("alt");
  Click(15, 15);
  EXPECT_TRUE(f.UsesStandardMenu());
  // Heading, separator, "alt", separator and the clear row make 0 to 4. Rows left over from the
  // owner's menu would raise this number.
  EXPECT_EQ(f.LastMenuIndex(), 4);
  EXPECT_EQ(f.Text().Utf8(), "alt");
  // Still the single action from the owner's menu: a pick from the standard menu is handled by the
  // field itself.
  EXPECT_EQ(actions.size(), 1u);
}

// ---- mouse ---------------------------------------------------------------------

TEST_F(SearchFieldTest, FirstClickFocusesSecondPlacesTheCaret) {
  auto& f = F();
  w->txtOther().SetFocus();
  Prepare("abcdefgh", 0, 0);
  const int cw = f.CharCellWidth();
  // The middle of the third cell. The caret goes in front of the cell that was hit, so 2.5 cells
  // give position 2.
  const int x = f.TextAreaX() + (5 * cw) / 2;  // 2.5 cells
  Click(x, 15);
  EXPECT_TRUE(f.FieldHasFocus());
  EXPECT_EQ(f.SelStart(), 0);
  Click(x, 15);
  EXPECT_EQ(f.SelStart(), 2);
  // A click far right of the text puts the caret at its end.
  Click(f.TextAreaX() + f.TextAreaWidth() - 1, 15);
  // The click lies many cells beyond the text, so the position is limited to its length of 8.
  EXPECT_EQ(f.SelStart(), 8);
}

TEST_F(SearchFieldTest, DraggingSelectsWithinTheText) {
  auto& f = F();
  f.SetFocus();
  Prepare("abcdefgh", 0, 0);
  const int cw = f.CharCellWidth();
  const int x3 = f.TextAreaX() + 3 * cw + cw / 2;
  // Dragging to the left keeps the start in front: the selection runs from 0 to 3 and its length
  // stays positive.
  Sim::Drag(f, x3, 15, f.TextAreaX() + 1, 15);  // left past the start
  EXPECT_EQ(f.SelStart(), 0);
  EXPECT_EQ(f.SelLen(), 3);
  // Without this pause the next press could count as the second half of a double click.
  fw::Clock::AdvanceMs(2000);
  Sim::Drag(f, x3, 15, f.TextAreaX() + f.TextAreaWidth() - 1, 15);  // right past the end
  EXPECT_EQ(f.SelStart(), 3);
  EXPECT_EQ(f.SelLen(), 5);
}

TEST_F(SearchFieldTest, DoubleClickSelectsTheWord) {
  auto& f = F();
  f.SetFocus();
  Prepare("abc def", 0, 0);
  const int cw = f.CharCellWidth();
  const int inDef = f.TextAreaX() + 5 * cw + cw / 2;  // caret 5, inside "def"
  // Uses Sim::Click directly, since the fixture's Click moves the clock on by two seconds and
  // would keep the pair from being a double click.
  Sim::Click(f, inDef, 15);
  Sim::Click(f, inDef, 15);
  EXPECT_EQ(f.SelStart(), 4);
  EXPECT_EQ(f.SelLen(), 3);
  EXPECT_EQ(f.SelText().Utf8(), "def");
  fw::Clock::AdvanceMs(2000);
  const int afterSpace = f.TextAreaX() + 4 * cw + cw / 2;  // caret 4, right after the blank
  Sim::Click(f, afterSpace, 15);
  Sim::Click(f, afterSpace, 15);
  EXPECT_EQ(f.SelStart(), 4);
  // The character before the caret decides. It is a blank here, so no word is selected although
  // "def" begins right behind the caret.
  EXPECT_EQ(f.SelLen(), 0);
}

TEST_F(SearchFieldTest, CancelButtonPressDragAndRelease) {
  auto& f = F();
  f.SetFocus();
  Sim::Type(f, "abc");
  Sim::Key(f, Keys::Return);
  ASSERT_TRUE(f.CancelVisible());
  int aborted = 0;
  std::string seen;
  f.SearchAborted = [&](DWSearchField& s) {
    ++aborted;
    seen = s.Text().Utf8();
  };
  const int cx = f.Width() - 15, cy = 15;
  std::vector<bool> pressed;
  // The owner's drag handler runs after the field has updated its state, so it can read whether
  // the button looks pressed.
  f.MouseDrag = [&](fw::RectControl&, int, int) { pressed.push_back(f.CancelButtonPressed()); };
  f.Event_MouseDown(cx, cy);
  EXPECT_TRUE(f.CancelButtonPressed());
  // Row 40 is below the field's height of 31, so the button pops up. Moving back onto it before
  // letting go presses it again, and the release counts as a click.
  f.Event_MouseDrag(cx, 40);
  f.Event_MouseDrag(cx, cy);
  EXPECT_EQ(pressed, (std::vector<bool>{false, true}));
  f.Event_MouseUp(cx, cy);
  EXPECT_EQ(aborted, 1);
  EXPECT_EQ(seen, "abc");  // the owner still sees the old text
  EXPECT_EQ(f.Text().Utf8(), "");
  EXPECT_FALSE(f.CancelVisible());
  EXPECT_FALSE(f.CancelButtonPressed());
  EXPECT_EQ(f.BasePos(), 0);
}

TEST_F(SearchFieldTest, HoverOverCancelButton) {
  auto& f = F();
  f.LiveSearch = true;
  Sim::Type(f, "abc");
  ASSERT_TRUE(f.CancelVisible());
  ASSERT_TRUE(f.Searches.IsEmpty());
  f.Event_MouseMove(f.Width() - 15, 15);
  EXPECT_TRUE(f.OverCancelButton());
  // Live searches are not recorded while typing. Moving onto the cancel button saves the text, so
  // that it can still be found in the menu after being cancelled.
  ASSERT_EQ(f.Searches.Count(), 1);
  EXPECT_EQ(f.Searches(0).Utf8(), "abc");
  // The pointer was already over the button, so a second move must not record the text again.
  f.Event_MouseMove(f.Width() - 15, 15);
  EXPECT_EQ(f.Searches.Count(), 1);
  f.Event_MouseMove(50, 15);
  EXPECT_FALSE(f.OverCancelButton());

  f.SetEnabled(false);
  f.Event_MouseMove(f.Width() - 15, 15);
  EXPECT_FALSE(f.OverCancelButton());  // disabled: ignored
}

// ---- painting ------------------------------------------------------------------

TEST_F(SearchFieldTest, PaintsWellStatesAndPulldown) {
  auto& f = F();
  // Normal, unfocused: the normal well's border at the top of the middle.
  auto p = Render();
  // Row 4 at x 100 lies on the well's upper border, away from the icons and the rounded ends. Row
  // 3 just above it belongs to the focus ring.
  EXPECT_EQ(p->Pixel(100, 4), Color::RGB(0x8E, 0x8E, 0x8E));
  EXPECT_EQ(p->Pixel(100, 3), Color::RGB(0xFF, 0xFF, 0xFF));  // masked out
  f.SetFocus();
  p = Render();
  EXPECT_EQ(p->Pixel(100, 4), Color::RGB(0x4A, 0x7F, 0xC8));
  EXPECT_EQ(p->Pixel(100, 3), Color::RGB(0x9C, 0xC2, 0xF0));  // the focus ring
  f.DrawFocusRing = false;
  p = Render();
  // The field still has the focus; without the ring it is drawn with the normal well.
  EXPECT_EQ(p->Pixel(100, 4), Color::RGB(0x8E, 0x8E, 0x8E));
  f.SetEnabled(false);
  p = Render();
  EXPECT_EQ(p->Pixel(100, 4), Color::RGB(0xC8, 0xC8, 0xC8));
  // The pull-down icon is drawn in its disabled cell.
  Color icon = Darkest(*p, 10, 9, 19, 14);
  EXPECT_EQ(icon, Color::RGB(0xB4, 0xB4, 0xB4));
}

TEST_F(SearchFieldTest, PaintsTextPlaceholderAndDisabledColours) {
  auto& f = F();
  const int x = f.TextAreaX(), tw = f.TextAreaWidth();
  f.SetPlaceHolder("Suchen");
  auto p = Render();
  EXPECT_EQ(Darkest(*p, x, 8, tw, 16), Color::RGB(0x70, 0x70, 0x70));
  f.SetEnabled(false);
  p = Render();
  EXPECT_EQ(Darkest(*p, x, 8, tw, 16), Color::RGB(0x68, 0x68, 0x68));
  f.SetText("Hallo");
  p = Render();
  EXPECT_EQ(Darkest(*p, x, 8, tw, 16), Color::RGB(0x38, 0x38, 0x38));
  f.SetEnabled(true);
  p = Render();
  EXPECT_EQ(Darkest(*p, x, 8, tw, 16), Color::RGB(0, 0, 0));
  // Focused and empty: no placeholder; the caret after the first blink.
  f.SetText("");
  f.SetFocus();
  p = Render();
  // White throughout shows that neither the placeholder nor the caret is drawn, since the first
  // blink is still to come.
  EXPECT_EQ(Darkest(*p, x, 8, tw, 16), Color::RGB(0xFF, 0xFF, 0xFF));
  fw::Clock::AdvanceMs(800);
  p = Render();
  EXPECT_EQ(p->Pixel(x + 1, 12), Color::RGB(0, 0, 0));
}

TEST_F(SearchFieldTest, SelectionIsHighlightedWhenFocusedAndGreyOtherwise) {
  auto& f = F();
  const Color hl = DWSearchField::HighlightColor();
  // The grey for an unfocused selection is the plain average of the highlight colour's three
  // components.
  const int v = (hl.Red() + hl.Green() + hl.Blue()) / 3;
  const Color grey = Color::RGB(v, v, v);
  // Pixels of colour c on the top row of the text area.
  auto count = [&](fw::Picture& p, Color c) {
    int n = 0;
    for (int x = f.TextAreaX(); x < f.TextAreaX() + f.TextAreaWidth(); ++x) {
      Color q = p.Pixel(x, 8);
      n += Color::RGB(q.Red(), q.Green(), q.Blue()) == c;
    }
    return n;
  };
  // Blanks leave no glyph pixels behind, so the selection's colour can be counted on its row
  // without text in the way.
  Prepare("a      b", 1, 6);  // six blanks selected
  auto p = Render();
  EXPECT_GT(count(*p, grey), 10);
  EXPECT_EQ(count(*p, hl), 0);
  f.SetFocus();
  Prepare("a      b", 1, 6);
  p = Render();
  EXPECT_GT(count(*p, hl), 10);
  EXPECT_EQ(count(*p, grey), 0);
  // A selection that starts left of the scrolled-in part is drawn from the
  // text area's start and stops at its end.
  f.SetText("");
  for (int i = 0; i < f.MaxVisibleChars() + 10; ++i) Sim::Key(f, " ");
  ASSERT_GT(f.BasePos(), 0);
  // The selection begins at 0, which has scrolled out of view to the left, and covers more
  // characters than fit.
  f.SetSelStart(0);
  f.SetSelLen(fw::Len(f.Text()));
  p = Render();
  EXPECT_EQ(Color::RGB(p->Pixel(f.TextAreaX() + 2, 8).Red(), p->Pixel(f.TextAreaX() + 2, 8).Green(),
                       p->Pixel(f.TextAreaX() + 2, 8).Blue()),
            hl);
  for (int x = f.TextAreaX() + f.TextAreaWidth(); x < f.Width(); ++x) {
    Color q = p->Pixel(x, 8);
    EXPECT_NE(Color::RGB(q.Red(), q.Green(), q.Blue()), hl) << x;
  }
}

TEST_F(SearchFieldTest, PaintFailureIsLoggedAndShownOnceAfterThePaint) {
  auto& f = F();
  f.Paint = [](fw::Canvas&, fw::Graphics&) { throw fw::NilObjectException(); };
  auto p = fw::New<fw::Picture>(f.Width(), f.Height(), 32);
  const auto before = fw::testing::Recorded::Messages().size();
  // A message box inside a paint could set off another paint, so the failure is only noted here
  // and shown once events are processed.
  EXPECT_NO_THROW(f.Event_Paint(*p->Graphics()));  // no box inside the paint
  // A second failure before the box is shown must not lead to a second box.
  EXPECT_NO_THROW(f.Event_Paint(*p->Graphics()));
  EXPECT_EQ(fw::testing::Recorded::Messages().size(), before);
  Expect::Message().Answer(1);
  fw::testing::ProcessEvents();
  EXPECT_EQ(fw::testing::Recorded::Messages().size(), before + 1);
  fw::testing::ProcessEvents();
  EXPECT_EQ(fw::testing::Recorded::Messages().size(), before + 1);
}

TEST_F(SearchFieldTest, NothingCrashesOnOddPositionsOrSizes) {
  auto& f = F();
  f.SetFocus();
  f.SetText("abc");
  f.SetSelStart(-5);
  // From -5 over 100 characters reaches past both ends; reading the selection limits it to the
  // text, giving all of "abc".
  f.SetSelLen(100);
  EXPECT_NO_THROW(Render());
  EXPECT_EQ(f.SelText().Utf8(), "abc");
  f.SetSelStart(50);
  EXPECT_NO_THROW(Render());
  EXPECT_EQ(f.SelText().Utf8(), "");
  Sim::Key(f, Keys::Backspace);  // the selection lies past the end: nothing to delete
  EXPECT_EQ(f.Text().Utf8(), "abc");
  // The key brought the caret back from 50 to the end of the text, which is why "xyz" is added
  // behind "abc" below.
  EXPECT_EQ(f.SelStart(), 3);
  f.SetWidth(0);
  EXPECT_NO_THROW(Render());
  // No character fits into a field without width, but typing must still change the text.
  EXPECT_EQ(f.MaxVisibleChars(), 0);
  Sim::Type(f, "xyz");
  EXPECT_NO_THROW(Render());
  EXPECT_EQ(f.Text().Utf8(), "abcxyz");
  f.Event_MouseDown(0, 0);
  f.Event_MouseDrag(-50, 15);
  f.Event_MouseUp(-50, 15);
  // An index outside the menu's rows answers false or an empty text instead of failing.
  EXPECT_FALSE(f.MenuEnabled(-1));
  EXPECT_EQ(f.MenuRow(7).Utf8(), "");
}

}  // namespace
