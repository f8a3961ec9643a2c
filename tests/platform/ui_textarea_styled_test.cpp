// TextArea style runs: the text stays as it is, runs read back and reach the
// widget as character formats, a text change drops them before TextChange,
// and styling raises no TextChange.
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <string>
#include <vector>

#include "fw/Fonts.h"
#include "fw/StyledText.h"
#include "fw/TextArea.h"
#include "fw/Window.h"
#include "fw/testing.h"
#include "ui/Control_p.h"
#include "support/ShownWindowTest.h"

namespace {

struct Style {
  const char* font;
  double size;
  bool bold;
  fw::Color color;
};

fw::StyleRun MakeRun(const std::string& text, const Style& s) {
  fw::StyleRun r;
  r.SetText(text);
  r.SetFont(s.font);
  r.SetSize(s.size);
  r.SetBold(s.bold);
  r.SetTextColor(s.color);
  return r;
}

const Style kHead{"Trebuchet MS", 13, true, fw::Color::RGB(0x80, 0, 0)};
const Style kBody{"Arial", 11, false, fw::Color::RGB(0x19, 0x19, 0x19)};

// "Name\r\nStreet\nTown": head, body, and the last line without a run.
fw::Ref<fw::StyledText> Sample() {
  auto st = fw::New<fw::StyledText>();
  st->AppendStyleRun(MakeRun("Name", kHead));
  st->AppendStyleRun(MakeRun("\r\nStreet\n", kBody));
  fw::StyleRun rest;
  rest.SetText("Town");
  st->AppendStyleRun(rest);
  return st;
}

QPlainTextEdit* Edit(const fw::TextArea& a) { return qobject_cast<QPlainTextEdit*>(a.Internals().widget.data()); }

// The character format at a code-unit position of the widget's text.
QTextCharFormat FormatAt(const fw::TextArea& a, int pos) {
  QTextCursor c(Edit(a)->document());
  c.setPosition(pos + 1);
  return c.charFormat();
}

void ExpectHeadOnWidget(const fw::TextArea& a) {
  QTextCharFormat f = FormatAt(a, 0);
  EXPECT_TRUE(f.font().bold());
  EXPECT_EQ(f.font().pixelSize(), 13);
  EXPECT_EQ(f.font().family().toStdString(), fw::Fonts::Resolve("Trebuchet MS").Utf8());
  EXPECT_EQ(f.foreground().color(), QColor(0x80, 0, 0));
  QTextCharFormat body = FormatAt(a, 6);  // "Street"
  EXPECT_FALSE(body.font().bold());
  EXPECT_EQ(body.font().pixelSize(), 11);
  EXPECT_EQ(body.font().family().toStdString(), fw::Fonts::Resolve("Arial").Utf8());
}

class StyledAreaTest : public support::ShownWindowTest<> {
 protected:
  fw::TextArea& AddArea(bool styled) {
    auto a = fw::New<fw::TextArea>();
    a->SetBounds(10, 10, 300, 120);
    a->SetStyled(styled);
    a->TextChange = [this](fw::TextEdit&) { ++changes; };
    return static_cast<fw::TextArea&>(w->AddControl(a));
  }
  int changes = 0;
};

TEST_F(StyledAreaTest, StylingKeepsTheTextRaisesNothingAndReadsBack) {
  auto& a = AddArea(true);
  a.SetText("Name\nStreet\nTown");
  ASSERT_EQ(changes, 1);
  a.SetStyledText(*Sample());
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(a.Text().Utf8(), "Name\nStreet\nTown");
  EXPECT_EQ(Edit(a)->toPlainText().toStdString(), "Name\nStreet\nTown");

  auto back = a.StyledText();
  ASSERT_EQ(back->StyleRunCount(), 3);
  EXPECT_EQ(back->StyleRun(0)->Text().Utf8(), "Name");
  EXPECT_EQ(back->StyleRun(0)->Font().Utf8(), "Trebuchet MS");
  EXPECT_EQ(back->StyleRun(0)->Size(), 13);
  EXPECT_TRUE(back->StyleRun(0)->Bold());
  EXPECT_EQ(back->StyleRun(0)->TextColor(), kHead.color);
  EXPECT_EQ(back->StyleRun(1)->Text().Utf8(), "\nStreet\n");
  EXPECT_EQ(back->StyleRun(1)->Size(), 11);
  EXPECT_FALSE(back->StyleRun(1)->Bold());
  EXPECT_EQ(back->StyleRun(2)->Text().Utf8(), "Town");
  EXPECT_EQ(back->Text().Utf8(), a.Text().Utf8());
  ExpectHeadOnWidget(a);
}

TEST_F(StyledAreaTest, RunsSetBeforeTheWidgetExistsAreShownWhenItIsMade) {
  auto a = fw::New<fw::TextArea>();
  a->SetBounds(10, 10, 300, 120);
  a->SetStyled(true);
  a->SetStyledText(*Sample());  // sets the text as well
  EXPECT_EQ(a->Text().Utf8(), "Name\nStreet\nTown");
  auto& shown = static_cast<fw::TextArea&>(w->AddControl(a));
  fw::testing::ProcessEvents();
  ASSERT_NE(Edit(shown), nullptr);
  ExpectHeadOnWidget(shown);
}

TEST_F(StyledAreaTest, ATextChangeDropsTheRunsSoTheHandlerRestylesOnce) {
  auto& a = AddArea(true);
  a.SetStyledText(*Sample());
  changes = 0;
  std::vector<int> runsSeen;
  a.TextChange = [&](fw::TextEdit&) {
    ++changes;
    runsSeen.push_back(a.StyledText()->StyleRunCount());
    auto st = fw::New<fw::StyledText>();
    st->AppendStyleRun(MakeRun(a.Text().Utf8(), kHead));
    a.SetStyledText(*st);  // same text: styles only, no new TextChange
  };
  a.SetText("Other\nline");  // from code
  EXPECT_EQ(changes, 1);
  QTextCursor c(Edit(a)->document());  // typed: the widget's own edit
  c.movePosition(QTextCursor::End);
  c.insertText("s");
  fw::testing::ProcessEvents();
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(a.Text().Utf8(), "Other\nlines");
  // Each change came to the handler without the old runs (one run of the
  // box's own look), and the handler's styling holds.
  EXPECT_EQ(runsSeen, (std::vector<int>{1, 1}));
  auto back = a.StyledText();
  ASSERT_EQ(back->StyleRunCount(), 1);
  EXPECT_TRUE(back->StyleRun(0)->Bold());
  EXPECT_TRUE(FormatAt(a, 9).font().bold());
}

TEST_F(StyledAreaTest, WithStyledOffOnlyTheTextIsTaken) {
  auto& a = AddArea(false);
  a.SetTextFont("Arial");
  a.SetTextSize(10);
  a.SetStyledText(*Sample());
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(a.Text().Utf8(), "Name\nStreet\nTown");
  auto back = a.StyledText();
  ASSERT_EQ(back->StyleRunCount(), 1);
  EXPECT_EQ(back->StyleRun(0)->Font().Utf8(), "Arial");
  EXPECT_EQ(back->StyleRun(0)->Size(), 10);
  EXPECT_FALSE(back->StyleRun(0)->Bold());
  EXPECT_FALSE(FormatAt(a, 0).font().bold());
  // Turning styling off drops runs set while it was on.
  a.SetStyled(true);
  a.SetStyledText(*Sample());
  EXPECT_EQ(a.StyledText()->StyleRunCount(), 3);
  a.SetStyled(false);
  EXPECT_EQ(a.StyledText()->StyleRunCount(), 1);
  EXPECT_FALSE(FormatAt(a, 0).font().bold());
}

}  // namespace
