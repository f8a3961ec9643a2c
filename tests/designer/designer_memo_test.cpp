// The memo dialog: read-only with only a close button unless writable; it
// reports a change only for a confirmed, writable text that differs beyond
// letter case; Writable falls back, WindowWidth and DialogResult stay.
#include <gtest/gtest.h>

#include <string>

#include "controls/CNamedValues.h"
#include "controls/DialogRoutines.h"
#include "controls/btnPushButton.h"
#include "controls/edtMemoBox.h"
#include "designer/cntBuilder.h"
#include "designer/dlgMemo.h"
#include "designer/wndQVReportDesigner.h"
#include "fw/testing_dialogs.h"
#include "fw/testing.h"

namespace {

namespace Expect = fw::testing::Expect;
namespace Sim = fw::testing::Sim;

// One run of the dialog: how it is opened, what the user does in it, and what Execute and
// dlgMemo::Text give afterwards. The last two are separate because they can disagree: "ALT" over
// "Alt" is stored in Text, yet the result stays false.
struct Case {
  bool writable;
  const char* entered;  // nullptr: the close or cancel button
  bool result;
  const char* textAfter;
};

TEST(MemoDialog, ReportsOnlyConfirmedWritableChangesBeyondLetterCase) {
  fw::testing::Enable();
  DialogValues = fw::New<CNamedValues>();
  const Case cases[] = {
      {false, nullptr, false, "Alt"},
      {true, nullptr, false, "Alt"},
      {true, "Alt", false, "Alt"},
      {true, "ALT", false, "ALT"},
      {true, "Neu", true, "Neu"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entered ? c.entered : "close");
    dlgMemo::Text = "Alt";
    dlgMemo::Writable = c.writable;
    // An arbitrary value that the check after Execute looks for again, so a dialog that leaves its
    // own answer in the shared DialogResult is noticed.
    DialogResult = 7;
    // Emptied for each row, as otherwise the "text" entry confirmed in one row could satisfy the
    // check of the next.
    DialogValues->Clear();
    // The handler has to be registered before Execute, which runs it while the dialog is open.
    // PendingModals() being 0 afterwards shows that the dialog really appeared and the checks
    // inside ran.
    Expect::Modal<dlgMemo>([&](dlgMemo& d) {
      EXPECT_EQ(d.Title().Utf8(), "Titel");
      EXPECT_EQ(d.edtText().Text().Utf8(), "Alt");
      EXPECT_EQ(d.edtText().ReadOnly(), !c.writable);
      EXPECT_EQ(d.btnOK().Visible(), c.writable);
      EXPECT_EQ(d.btnCancel().Caption().Utf8(), c.writable ? "Abbre&chen" : "S&chliessen");
      // With OK hidden, the remaining button moves right from 300 to 410.
      EXPECT_EQ(d.btnCancel().Left(), c.writable ? 300 : 410);
      if (c.entered) {
        d.edtText().SetText(c.entered);
        d.btnOK().Push();
      } else {
        // Code point 27 is Escape, so these rows leave the dialog by key and not by pushing the
        // button.
        Sim::Key(d, fw::String::FromCodePoint(27));
      }
    });
    EXPECT_EQ(dlgMemo::Execute("Titel"), c.result);
    EXPECT_EQ(Expect::PendingModals(), 0);
    EXPECT_EQ(dlgMemo::Text.Utf8(), c.textAfter);
    // Leaving without OK writes no "text" entry, and reading the absent name gives an empty
    // string.
    EXPECT_EQ(DialogValues->ValueOfName("text").StringValue().Utf8(), c.entered ? c.entered : "");
    EXPECT_FALSE(dlgMemo::Writable);
    EXPECT_EQ(DialogResult, 7);
  }
}

TEST(MemoDialog, TakesTheWidthAskedForAndShowsTheLayoutText) {
  fw::testing::Enable();
  for (int width : {0, -5, 700}) {
    SCOPED_TRACE(width);
    dlgMemo::WindowWidth = width;
    dlgMemo::Writable = true;
    // Zero and negative widths fall back to 540. For 700 the text box is 660 wide and the right
    // edge of OK lies at 670, so both follow the window.
    const int shown = width > 0 ? width : 540;
    Expect::Modal<dlgMemo>([&](dlgMemo& d) {
      EXPECT_EQ(d.Width(), shown);
      EXPECT_EQ(d.edtText().Width(), shown - 40);
      EXPECT_EQ(d.btnOK().Left() + d.btnOK().Width(), shown - 30);
      d.btnCancel().Push();
    });
    dlgMemo::Execute("Breite");
    EXPECT_EQ(dlgMemo::WindowWidth, width);
  }
  // WindowWidth survives Execute, so the 700 of the last round would otherwise carry over into the
  // dialogs that follow.
  dlgMemo::WindowWidth = 0;
  // The layout's text, for reading; nothing for an empty one.
  dlgMemo::ShowLayoutText("");
  // Filled inside the handler and compared after it, since the dialog is gone by the time
  // ShowLayoutText returns.
  std::string title, text;
  bool readOnly = false;
  Expect::Modal<dlgMemo>([&](dlgMemo& d) {
    title = d.Title().Utf8();
    text = d.edtText().Text().Utf8();
    readOnly = d.edtText().ReadOnly();
    d.btnCancel().Push();
  });
  dlgMemo::ShowLayoutText("[report]\nname=Rechnung");
  EXPECT_EQ(Expect::PendingModals(), 0);
  EXPECT_EQ(title, "Formular als Text");
  EXPECT_EQ(text, "[report]\nname=Rechnung");
  EXPECT_TRUE(readOnly);
  // OK without the shared list of results: one is made for the text.
  DialogValues = nullptr;
  dlgMemo::Writable = true;
  Expect::Modal<dlgMemo>([&](dlgMemo& d) {
    d.edtText().SetText("Neu");
    d.btnOK().Push();
  });
  EXPECT_TRUE(dlgMemo::Execute("Titel"));
  // An assertion that ends the test, because the next line dereferences DialogValues.
  ASSERT_TRUE(DialogValues);
  EXPECT_EQ(DialogValues->ValueOfName("text").StringValue().Utf8(), "Neu");
}

TEST(MemoDialog, TheDesignerWindowShowsTheLayoutFileTextForReading) {
  fw::testing::Enable();
  wndQVReportDesigner::QVReportDesignerAsWindow = true;
  wndQVReportDesigner::QVReportDesignerAsWindow_OpenFile = "";
  wndQVReportDesigner& w = fw::Shared<wndQVReportDesigner>();
  // Holds a reference of its own, so that w stays valid through Close() and the events processed
  // after it.
  fw::Ref<fw::Object> keep = w.SharedFromThis();
  w.Show();
  fw::testing::ProcessEvents();
  // No layout text: nothing shows.
  w.cntBuilderReport().Report_Text = "";
  EXPECT_TRUE(w._mniRepText_Action());
  w.cntBuilderReport().Report_Text = "[report]\r\nname=Rechnung";
  // Set on purpose: the layout text has to come up read-only and without OK even if Writable was
  // left on. The line break given as "\r\n" is expected back from the text box as "\n".
  dlgMemo::Writable = true;
  std::string title, text;
  bool readOnly = false, ok = true;
  Expect::Modal<dlgMemo>([&](dlgMemo& d) {
    title = d.Title().Utf8();
    text = d.edtText().Text().Utf8();
    readOnly = d.edtText().ReadOnly();
    ok = d.btnOK().Visible();
    d.btnCancel().Push();
  });
  EXPECT_TRUE(w._mniRepText_Action());
  EXPECT_EQ(Expect::PendingModals(), 0);
  EXPECT_EQ(title, "Formular als Text");
  EXPECT_EQ(text, "[report]\nname=Rechnung");
  EXPECT_TRUE(readOnly);
  EXPECT_FALSE(ok);
  w.Close();
  fw::testing::ProcessEvents();
  EXPECT_EQ(Expect::PendingDialogs(), 0);
  // A static flag that outlives this window, so it is put back for the tests that run later.
  wndQVReportDesigner::QVReportDesignerAsWindow = false;
}

}  // namespace
