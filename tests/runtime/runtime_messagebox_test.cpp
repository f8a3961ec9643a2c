// Message boxes answered through the test seam: icon, title, captions in the
// order first, second, cancel, which button Return and Escape press, the
// result codes and the cursor around the box.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/MessageBox.h"
#include "fw/Application.h"
#include "fw/MessageDialog.h"
#include "fw/testing.h"
#include "fw/testing_dialogs.h"

namespace {

using fw::testing::Expect::Message;
using fw::testing::Recorded::Messages;

// Opens message boxes that the test seam answers in place of a user, then checks what was shown
// and what the call returned. An answer has to be queued with Message() before the box is opened,
// because the call blocks until it is answered and a box nobody expected throws. Each box leaves a
// record in Messages(), in order of opening, until ClearDialogs empties the list. Button roles are
// also read from a dialog that is set up but not shown, and compared with the recorded ones.
std::vector<std::string> Captions(const fw::testing::RecordedMessage& m) {
  std::vector<std::string> out;
  for (const auto& c : m.captions) out.push_back(c.Utf8());
  return out;
}

class MessageBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fw::testing::Enable();
    fw::testing::Expect::ClearDialogs();
    // The cursor belongs to the application object and outlives a test, so each one starts from a
    // known value.
    fw::App().SetMouseCursor(fw::MouseCursor::Nil);
  }
  // An answer still queued means that an expected box did not open.
  void TearDown() override { EXPECT_EQ(fw::testing::Expect::PendingDialogs(), 0); }
};

TEST_F(MessageBoxTest, WrappersShowTheirIconTitleAndButtons) {
  // A field given here must match the box, while an empty Message() accepts any. ShowErrorBox
  // takes no title, so "Fehler" has to come from the wrapper itself.
  Message({.title = "Fehler"}).Answer(1);
  ShowErrorBox("Datei fehlt", "Die Datei x wurde nicht gefunden.");
  Message().Answer(1);
  ShowWarningBox("Achtung", "Warnung", "");
  Message().Answer(1);
  ShowInfoBox("Info", "Hinweis", "mehr");

  ASSERT_EQ(Messages().size(), 3u);
  const auto& err = Messages()[0];
  EXPECT_EQ(err.icon, fw::MessageDialog::GraphicStop);
  EXPECT_EQ(err.title.Utf8(), "Fehler");
  EXPECT_EQ(err.message.Utf8(), "Datei fehlt");
  EXPECT_EQ(err.explanation.Utf8(), "Die Datei x wurde nicht gefunden.");
  EXPECT_EQ(Captions(err), (std::vector<std::string>{"&OK"}));
  EXPECT_EQ(Messages()[1].icon, fw::MessageDialog::GraphicCaution);
  EXPECT_EQ(Messages()[1].title.Utf8(), "Achtung");
  EXPECT_EQ(Captions(Messages()[1]), (std::vector<std::string>{"&OK"}));
  EXPECT_EQ(Messages()[2].icon, fw::MessageDialog::GraphicNote);
}

TEST_F(MessageBoxTest, QuestionsAndTheirAnswers) {
  Message().Answer("&Ja");
  EXPECT_TRUE(AskYesNo("Frage", "Löschen?", ""));
  Message().Answer("&Nein");
  EXPECT_FALSE(AskYesNo("Frage", "Löschen?", ""));
  // Answer 0 stands for Escape even though this box has no cancel button; it must count as no.
  Message().Answer(0);  // Escape
  EXPECT_FALSE(AskYesNo("Frage", "Löschen?", ""));
  // Captions are matched without their ampersand: "OK" finds "&OK" and "Abbrechen" finds
  // "Abbre&chen".
  Message().Answer("OK");
  EXPECT_TRUE(AskOkCancel("T", "Weiter?", ""));
  Message().Answer("Abbrechen");
  EXPECT_FALSE(AskOkCancel("T", "Weiter?", ""));
  Message().Answer("&Ja");
  EXPECT_EQ(AskYesNoCancel("T", "Sichern?", ""), 1);
  Message().Answer("Nein");
  // With three buttons the result is a number, 1 yes, 2 no and 0 cancel, so no and cancel stay
  // apart.
  EXPECT_EQ(AskYesNoCancel("T", "Sichern?", ""), 2);
  Message().Answer(0);
  EXPECT_EQ(AskYesNoCancel("T", "Sichern?", ""), 0);

  ASSERT_EQ(Messages().size(), 8u);
  EXPECT_EQ(Messages()[0].icon, fw::MessageDialog::GraphicQuestion);
  EXPECT_EQ(Captions(Messages()[0]), (std::vector<std::string>{"&Ja", "&Nein"}));
  // Index 3 is the first OK/Cancel box, after three yes/no boxes; index 5 is the first with three
  // buttons.
  EXPECT_EQ(Messages()[3].icon, fw::MessageDialog::GraphicNote);
  EXPECT_EQ(Captions(Messages()[3]), (std::vector<std::string>{"&OK", "Abbre&chen"}));
  EXPECT_EQ(Captions(Messages()[5]), (std::vector<std::string>{"&Ja", "Nein", "Abbre&chen"}));
}

// Buttons as set up: visible captions in order, and which one Return
// (default) and Escape (cancel) press: 1 first, 2 second, 3 cancel, 0 none.
struct Layout {
  const char* name;
  const char* first;
  const char* second;
  bool cancel;
  std::vector<std::string> captions;
  int defaultButton;
  int escapeButton;
  std::vector<std::pair<int, int>> answers;  // seam answer -> result
};

int RoleOf(fw::MessageDialog& d, bool wantDefault) {
  auto has = [&](const fw::Ref<fw::MessageDialogButton>& b) {
    // A hidden button may still carry the default or cancel flag, so only visible ones count;
    // otherwise a role could be reported that nobody can see.
    return b->Visible() && (wantDefault ? b->Default() : b->Cancel());
  };
  if (has(d.ActionButton())) return 1;
  if (has(d.AlternateActionButton())) return 2;
  if (has(d.CancelButton())) return 3;
  return 0;
}

TEST_F(MessageBoxTest, ButtonLayouts) {
  // A lone second caption moves to the first button but still returns 2. A leading colon makes the
  // second button the default and is not shown. "ja" with cancel becomes a Ja/Nein pair whose Nein
  // is the cancel button and returns 0. Retry/Ignore leaves the default on cancel. Without
  // captions a single button remains that returns 0. Of two alternatives split by a bar, the first
  // is shown.
  const Layout layouts[] = {
      {"only second", "", "Nein", false, {"Nein"}, 1, 1, {{1, 2}}},
      {"nein ja cancel", "Nein", "Ja", true, {"Nein", "Ja", "Abbre&chen"}, 1, 3, {{1, 1}, {2, 2}, {0, 0}}},
      {"second default", "OK", ":Abbrechen", false, {"&OK", "Abbrechen"}, 2, 0, {{1, 1}, {2, 2}}},
      {"lower-case ja", "ja", "", true, {"&Ja", "&Nein"}, 1, 3, {{1, 1}, {0, 0}}},
      {"ok lower case", "ok", "", false, {"&OK"}, 1, 1, {{1, 1}}},
      {"retry ignore", "Wiederholen", "Ignorieren", true, {"Wiederholen", "Ignorieren", "Abbre&chen"}, 3, 3,
       {{1, 1}, {2, 2}, {0, 0}}},
      {"no captions", "", "", false, {"Cancel"}, 1, 1, {{1, 0}}},
      {"no captions with cancel", "", "", true, {"Abbre&chen"}, 1, 1, {{1, 0}}},
      {"two alternatives", "E&insetzen|E&infügen", "", false, {"E&insetzen"}, 1, 1, {{1, 1}}},
  };
  for (const auto& l : layouts) {
    // This dialog is filled but not shown, which lets the roles be read from its buttons directly;
    // the boxes in the loop below really run.
    fw::MessageDialog d;
    SetUpMessageBox(d, "T", 48, "m", "", l.first, l.second, l.cancel);
    EXPECT_EQ(RoleOf(d, true), l.defaultButton) << l.name;
    EXPECT_EQ(RoleOf(d, false), l.escapeButton) << l.name;
    for (const auto& [answer, result] : l.answers) {
      // Empties the records as well, so that index 0 is the box of this round and the count below
      // is 1.
      fw::testing::Expect::ClearDialogs();
      Message().Answer(answer);
      EXPECT_EQ(MessageBox("T", 48, "m", "", l.first, l.second, l.cancel), result) << l.name;
      ASSERT_EQ(Messages().size(), 1u);
      EXPECT_EQ(Captions(Messages()[0]), l.captions) << l.name;
      // The seam records the same roles as the answers that press them.
      const auto answerOf = [](int role) { return role == 0 ? -1 : role == 3 ? 0 : role; };
      // Roles and seam answers are numbered differently: cancel is role 3 but answer 0, and no
      // button is role 0 but answer -1. For "second default" Return is therefore 2 and Escape -1.
      EXPECT_EQ(Messages()[0].defaultAnswer, answerOf(l.defaultButton)) << l.name;
      EXPECT_EQ(Messages()[0].escapeAnswer, answerOf(l.escapeButton)) << l.name;
    }
  }
}

TEST_F(MessageBoxTest, TextsGoThroughPlatformCaptionAndIconCodes) {
  Message().Answer(1);
  // Title, message and explanation are each split at the bar and the first part is used. The icon
  // code 99 matches no icon, so the box has none.
  MessageBox("Titel|Title", 99, "Text|Other", "Mehr|More", "OK", "", false);
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0].title.Utf8(), "Titel");
  EXPECT_EQ(Messages()[0].message.Utf8(), "Text");
  EXPECT_EQ(Messages()[0].explanation.Utf8(), "Mehr");
  EXPECT_EQ(Messages()[0].icon, fw::MessageDialog::GraphicNone);

  // The application object offers no name, so an empty title stays empty.
  Message().Answer(1);
  ShowWarningBox("", "m", "");
  // Index 1, because the record of the first box is still in the list.
  EXPECT_EQ(Messages()[1].title.Utf8(), "");
}

TEST_F(MessageBoxTest, CallerCursorComesBack) {
  fw::App().SetMouseCursor(fw::MouseCursor::Wait);
  Message().Answer(1);
  ShowInfoBox("T", "m", "");
  EXPECT_EQ(fw::App().Cursor(), fw::MouseCursor::Wait);

  // A second starting value shows that the box restores what it found instead of setting a fixed
  // cursor.
  fw::App().SetMouseCursor(fw::MouseCursor::Nil);
  Message().Answer(1);
  ShowInfoBox("T", "m", "");
  EXPECT_EQ(fw::App().Cursor(), fw::MouseCursor::Nil);

  // Also when the box ends in an error (here: nobody expected it).
  fw::App().SetMouseCursor(fw::MouseCursor::Wait);
  // No answer is queued, so the seam throws out of the call; the cursor has to be put back while
  // the exception passes through.
  EXPECT_THROW(ShowInfoBox("T", "unerwartet", ""), fw::testing::UnexpectedModal);
  EXPECT_EQ(fw::App().Cursor(), fw::MouseCursor::Wait);
  // Tests with another fixture do not run this SetUp and would otherwise inherit the wait cursor.
  fw::App().SetMouseCursor(fw::MouseCursor::Nil);
}

}  // namespace
