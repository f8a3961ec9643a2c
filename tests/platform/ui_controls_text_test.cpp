// TextField / TextArea: TextChange contract, masks, LimitText, Format, keys.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <string>
#include <vector>

#include "fw/FormBuilder.h"
#include "fw/Locale.h"
#include "fw/TextArea.h"
#include "fw/TextField.h"
#include "fw/Window.h"
#include "fw/testing.h"
#include "support/Keys.h"
#include "support/ShownWindowTest.h"

namespace {

// Types, pastes and sets text in TextField and TextArea and checks the text that results, the
// selection and how often TextChange came. Sim goes the way of the user through keys, setters go
// the way of code, and several tests run both against the same rule. The plain fields come from
// the window's table, while the mask tests add a field of their own to the open window through
// MaskedField. Tests whose result depends on separators override the locale before they type.
class TextWindow : public fw::Window {
 public:
  TextWindow() {
    SetWidth(400);
    SetHeight(300);
    static const fw::ControlSpec kControls[] = {
        {"txtA", -1, "TextField", nullptr, 0, 10, 10, 200, 22, "LT", 0, "", {}},
        {"txtB", -1, "TextField", nullptr, 0, 10, 40, 200, 22, "LT", 1, "start", {{"LimitText", 3}}},
        {"txtArea", -1, "TextArea", nullptr, 0, 10, 70, 200, 100, "LT", 2, "", {}},
    };
    fw::BuildForm(*this, kControls);
  }
  fw::TextField& txtA() { return Get<fw::TextField>("txtA"); }
  fw::TextField& txtB() { return Get<fw::TextField>("txtB"); }
  fw::TextArea& txtArea() { return Get<fw::TextArea>("txtArea"); }
};

class TextTest : public support::ShownWindowTest<TextWindow> {
 protected:
  void TearDown() override {
    ShownWindowTest::TearDown();
    // The locale override is not tied to the window, so it is taken back here and the next test
    // starts without it.
    fw::Locale::Reset();
  }
  // A fresh field with this mask, added to the open window.
  fw::TextField& MaskedField(const char* mask) {
    // The field gets its mask before it joins the window. Callers go on using the returned
    // reference when f is gone, so they rely on the window to keep the control. In a loop the
    // earlier fields stay in the window at the same bounds.
    auto f = fw::New<fw::TextField>();
    f->SetBounds(10, 200, 200, 22);
    f->SetMask(mask);
    return static_cast<fw::TextField&>(w->AddControl(f));
  }
};

TEST_F(TextTest, TextChangeOncePerRealChangeFromCodeAndUser) {
  auto& f = w->txtA();
  std::vector<std::string> seen;
  f.TextChange = [&](fw::TextEdit& s) { seen.push_back(s.Text().Utf8()); };
  f.SetText("abc");
  f.SetText("abc");   // equal: nothing
  f.SetText("ABC");   // differs in case only: a real change
  EXPECT_EQ(seen, (std::vector<std::string>{"abc", "ABC"}));
  seen.clear();
  // Puts the caret behind "ABC", so that the typed letters are appended.
  f.SetSelStart(3);
  fw::testing::Sim::Type(f, "de");
  EXPECT_EQ(seen, (std::vector<std::string>{"ABCd", "ABCde"}));
  seen.clear();
  f.SelectAll();
  f.SetSelText("ABCde");  // replaces by the same text: no change
  EXPECT_TRUE(seen.empty());
  f.SetSelStart(1);
  f.SetSelLength(2);
  EXPECT_EQ(f.SelText().Utf8(), "BC");
  f.SetSelText("x");
  EXPECT_EQ(f.Text().Utf8(), "Axde");
  // The caret ends up behind the inserted text: start 1 plus one character.
  EXPECT_EQ(f.SelStart(), 2);
  // Replacing two characters by one is a single change, not a deletion followed by an insertion.
  EXPECT_EQ(seen, (std::vector<std::string>{"Axde"}));
}

TEST_F(TextTest, ReentrantSetInsideTextChangeKeepsFinalTextAndSelection) {
  auto& f = w->txtA();
  int calls = 0;
  f.TextChange = [&](fw::TextEdit& s) {
    ++calls;
    // Keeps the text upper case; the inner set raises TextChange again.
    std::string t = s.Text().Utf8(), up = t;
    // toupper takes values in the range of unsigned char; a negative char passed as it is would be
    // undefined behaviour.
    for (auto& ch : up) ch = char(toupper(static_cast<unsigned char>(ch)));
    // This ends the recursion: in the inner call the text is upper case already and nothing is
    // set.
    if (t != up) {
      s.SetText(up);
      s.SetSelStart(0);
      s.SetSelLength(1);
    }
  };
  f.SetText("ab");
  EXPECT_EQ(f.Text().Utf8(), "AB");
  // One call for "ab" and a nested one for "AB".
  EXPECT_EQ(calls, 2);
  calls = 0;
  f.SetSelStart(2);
  fw::testing::Sim::Type(f, "c");  // from the user: the same rule
  EXPECT_EQ(f.Text().Utf8(), "ABC");
  EXPECT_EQ(calls, 2);
  // The selection made inside the handler has to outlast the rest of the key handling, which would
  // otherwise leave the caret behind the typed letter.
  EXPECT_EQ(f.SelStart(), 0);
  EXPECT_EQ(f.SelLength(), 1);
  // The widget shows the same selection: typing replaces the "A".
  calls = 0;
  fw::testing::Sim::Type(f, "Z");
  EXPECT_EQ(f.Text().Utf8(), "ZBC");
}

// The locale is set before the field is made, typed goes in key by key, and text is what the field
// must read afterwards.
struct MaskCase {
  const char* locale;
  const char* mask;
  const char* typed;
  const char* text;
};

TEST_F(TextTest, MaskTable) {
  // The "/" in a mask comes out as the date separator of the locale, "." for de_DE. Separators are
  // filled in when a character behind them arrives: "010" gives "01.0", while "12" still ends
  // without one. A separator that is typed in its place is accepted and not doubled.
  const MaskCase cases[] = {
      {"de_DE.UTF-8", "##/##/####", "01022024", "01.02.2024"},
      {"de_DE.UTF-8", "##/##/####", "01.02.2024", "01.02.2024"},
      {"de_DE.UTF-8", "##/##/####", "0102202499", "01.02.2024"},  // past the end: dropped
      {"de_DE.UTF-8", "##/##/####", "1a2", "12"},                 // letters refused by "#"
      {"de_DE.UTF-8", "##/##/####", "010", "01.0"},
      {"en_US.UTF-8", "##/##/####", "12312024", "12/31/2024"},
      {"de_DE.UTF-8", "99/99/9999", "09121980", "09.12.1980"},     // "9" is a digit like "#"
      {"en_US.UTF-8", "99/99/9999", "0a9x12", "09/12"},
      {"it_IT.UTF-8", "##:##", "0930", "09:30"},
      {"de_DE.UTF-8", "##.##.####", "31122025", "31.12.2025"},
      {"de_DE.UTF-8", "(###) ###", "1234", "(123) 4"},
      {"de_DE.UTF-8", ">", "de12Abc", "DE12ABC"},                 // any length
      {"de_DE.UTF-8", "<", "MaIL.De", "mail.de"},
      {"de_DE.UTF-8", "", "aB1", "aB1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.locale) + " mask '" + c.mask + "' typed '" + c.typed + "'");
    ASSERT_TRUE(fw::Locale::Override(c.locale));
    auto& f = MaskedField(c.mask);
    EXPECT_EQ(f.Text().Utf8(), "");  // an untouched masked field reads ""
    fw::testing::Sim::Type(f, c.typed);
    EXPECT_EQ(f.Text().Utf8(), c.text);
  }
}

TEST_F(TextTest, MaskedFieldEmptiedByTheUserReadsEmpty) {
  fw::Locale::Override("de_DE.UTF-8");
  auto& f = MaskedField("##/##/####");
  int changes = 0;
  f.TextChange = [&](fw::TextEdit&) { ++changes; };
  fw::testing::Sim::Type(f, "123");
  EXPECT_EQ(f.Text().Utf8(), "12.3");
  // "12.3" has four characters, so the separator takes a Backspace of its own.
  for (int i = 0; i < 4; ++i) fw::testing::Sim::Key(f, Keys::Backspace);
  EXPECT_EQ(f.Text().Utf8(), "");
  // Three typed digits and four deletions.
  EXPECT_EQ(changes, 7);
  // Pasting goes through the mask too.
  QApplication::clipboard()->setText("24-12-2025 x");
  f.Paste();
  // The digits are kept, the dashes give way to the separators of the mask, and what comes after
  // the last position is dropped.
  EXPECT_EQ(f.Text().Utf8(), "24.12.2025");
}

TEST_F(TextTest, AFieldWithDigitPositionsButNoDigitReadsEmpty) {
  fw::Locale::Override("de_DE.UTF-8");
  // Two things must come together for an empty reading: a mask with digit positions and a text
  // without a digit. "01.02.2024" has digits and reads in full; "  .  ." without a mask reads as
  // it was set.
  struct Case {
    const char* mask;
    const char* set;   // set by code
    const char* reads;
  } cases[] = {
      {"##/##/####", "  .  .    ", ""},   // only the separators
      {"##/##/####", "..", ""},
      {"##/##/####", "01.02.2024", "01.02.2024"},
      {"##:##", " : ", ""},
      {"<", "abc", "abc"},               // no digit positions: letters stay
      {">", "", ""},
      {"", "  .  .", "  .  ."},          // no mask: as set
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.mask) + " '" + c.set + "'");
    auto& f = MaskedField(c.mask);
    f.SetText(c.set);
    EXPECT_EQ(f.Text().Utf8(), c.reads);
  }
}

TEST_F(TextTest, LimitTextCapsTypingCodeAndPaste) {
  auto& f = w->txtB();  // table: LimitText 3, text "start"
  EXPECT_EQ(f.LimitText(), 3);
  // The limit also cuts the text the table itself gives, and it keeps the beginning.
  EXPECT_EQ(f.Text().Utf8(), "sta");
  int changes = 0;
  f.TextChange = [&](fw::TextEdit&) { ++changes; };
  f.SetText("");
  fw::testing::Sim::Type(f, "abcdef");
  EXPECT_EQ(f.Text().Utf8(), "abc");
  // The letters d, e and f found no room and raised nothing.
  EXPECT_EQ(changes, 4);  // "" + a, b, c
  f.SetText("wxyz");
  EXPECT_EQ(f.Text().Utf8(), "wxy");
  f.SetSelStart(1);
  f.SetSelLength(1);
  QApplication::clipboard()->setText("12345");
  f.Paste();  // room for one character in place of the selection
  EXPECT_EQ(f.Text().Utf8(), "w1y");
  // 0 means no limit: the three characters of "w1y" and the four typed ones make seven.
  f.SetLimitText(0);
  fw::testing::Sim::Type(f, "long");
  EXPECT_EQ(f.Text().Utf8().size(), 7u);
}

TEST_F(TextTest, KeyDownSeesTheKeyBeforeTheFieldAndCanConsumeIt) {
  auto& f = w->txtA();
  std::vector<std::string> before;
  f.KeyDown = [&](fw::RectControl& c, const fw::String& key) {
    before.push_back(static_cast<fw::TextField&>(c).Text().Utf8());
    // True consumes the key, so the "x" never gets into the text.
    return key == "x";
  };
  fw::testing::Sim::Type(f, "axb");
  EXPECT_EQ(f.Text().Utf8(), "ab");
  // The handler runs before the key takes effect, so the first entry is empty. The third is still
  // "a" because the "x" was consumed.
  EXPECT_EQ(before, (std::vector<std::string>{"", "a", "a"}));
}

TEST_F(TextTest, TextAreaTakesReturnAndNormalisesLineEnds) {
  auto& a = w->txtArea();
  // CR LF counts as one line end and a lone CR as another; both read back as LF.
  a.SetText("one\r\ntwo\rthree");
  EXPECT_EQ(a.Text().Utf8(), "one\ntwo\nthree");
  int changes = 0;
  a.TextChange = [&](fw::TextEdit&) { ++changes; };
  a.SetText("one\ntwo\nthree");  // the same after normalising
  EXPECT_EQ(changes, 0);
  // Position 3 is right behind "one", so Return adds an empty line there.
  a.SetSelStart(3);
  fw::testing::Sim::Key(a, Keys::Return);
  EXPECT_EQ(a.Text().Utf8(), "one\n\ntwo\nthree");
  EXPECT_EQ(changes, 1);
  // A one-line field leaves Return to the window.
  auto& f = w->txtA();
  f.SetText("x");
  fw::testing::Sim::Key(f, Keys::Return);
  EXPECT_EQ(f.Text().Utf8(), "x");
  a.SetMask(">");
  // Emptied first, so that the reading below comes from typing through the mask alone.
  a.SetText("");
  fw::testing::Sim::Type(a, "ab");
  EXPECT_EQ(a.Text().Utf8(), "AB");
}

TEST_F(TextTest, FormatAppliesOnFocusLoss) {
  // The comma typed below is the decimal separator only in a locale such as this one.
  fw::Locale::Override("de_DE.UTF-8");
  auto& f = w->txtA();
  f.SetFormat("#,##0.00");
  f.SetFocus();
  fw::testing::Sim::Type(f, "1234,5");
  // While the field has the focus, the text stays as typed.
  EXPECT_EQ(f.Text().Utf8(), "1234,5");
  w->txtArea().SetFocus();
  // In the format the comma stands for grouping and the point for decimals; the output uses the
  // signs of the locale, so 1234,5 becomes 1.234,50.
  EXPECT_EQ(f.Text().Utf8(), "1.234,50");
}

TEST_F(TextTest, CopyCutPastePlainText) {
  auto& f = w->txtA();
  f.SetText("hello world");
  f.SetSelStart(0);
  f.SetSelLength(5);
  f.Cut();
  EXPECT_EQ(f.Text().Utf8(), " world");
  EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "hello");
  // 6 is the length of " world" with its leading space, so the paste goes to the end.
  f.SetSelStart(6);
  f.Paste();
  EXPECT_EQ(f.Text().Utf8(), " worldhello");
  f.SetReadOnly(true);
  // The clipboard still holds "hello", so a paste that got through would show as a second one.
  f.Paste();
  EXPECT_EQ(f.Text().Utf8(), " worldhello");
}

}  // namespace
