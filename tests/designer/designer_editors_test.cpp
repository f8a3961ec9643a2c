// The text and condition editors: a value set from code raises nothing;
// typing commits nothing until the field is left or Return is pressed, and
// only a real change is reported (letter case counts for texts, not for
// conditions); Tab is handed to the owner; the dialogs start from the
// right text and only a confirmed change replaces the field's content.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/CQGGrid_PictButton.h"
#include "controls/btnPushButton.h"
#include "controls/edtField.h"
#include "controls/edtMemoBox.h"
#include "controls/labDescription.h"
#include "controls/labLabel.h"
#include "designer/cntBool_Value.h"
#include "designer/cntTextedit.h"
#include "designer/dlgBuilder_ConditionEdit.h"
#include "designer/dlgBuilder_TextEdit.h"
#include "designer/edtField_RD.h"
#include "fw/FormBuilder.h"
#include "fw/Picture.h"
#include "fw/Window.h"
#include "fw/testing.h"

namespace {

namespace Expect = fw::testing::Expect;
namespace Sim = fw::testing::Sim;

class EditorsWindow : public fw::Window {
 public:
  EditorsWindow() {
    SetWidth(400);
    SetHeight(300);
    static const fw::ControlSpec kControls[] = {
        {"te", -1, "cntTextedit", nullptr, 0, 10, 10, 200, 60, "LT", 0, nullptr, {}},
        {"cond", -1, "cntBool_Value", nullptr, 0, 10, 80, 200, 20, "LT", 1, nullptr, {}},
        {"other", -1, "edtField", nullptr, 0, 10, 120, 80, 22, "LT", 2, nullptr, {}},
    };
    static const fw::HandlerSpec kHandlers[] = {
        FW_ON(te, TextChanged, &EditorsWindow::te_TextChanged),
        FW_ON(te, onKeyDown, &EditorsWindow::te_onKeyDown),
        FW_ON(te, GotFocus, &EditorsWindow::te_GotFocus),
        FW_ON(te, Open, &EditorsWindow::te_Open),
        FW_ON(cond, onChanged, &EditorsWindow::cond_onChanged),
        FW_ON(cond, onKeyDown, &EditorsWindow::cond_onKeyDown),
        FW_ON(cond, onGotFocus, &EditorsWindow::cond_onGotFocus),
    };
    fw::BuildForm(*this, kControls, kHandlers);
  }
  void te_TextChanged(cntTextedit& s) { log.push_back("text:" + s.Text().Utf8()); }
  void te_onKeyDown(cntTextedit&, const fw::String& key) { log.push_back("tekey:" + std::to_string(fw::Asc(key))); }
  void te_GotFocus(cntTextedit&) { log.push_back("tefocus"); }
  void te_Open(cntTextedit& s) {
    log.push_back("teopen");
    s.btnTextEdit_HelpTag("Text in separaten Fenster editieren...");
  }
  void cond_onChanged(cntBool_Value& s) {
    log.push_back("cond:" + s.BooleanAsText().Utf8() + (s.edtValue().HasFocus() ? " (focused)" : ""));
  }
  void cond_onKeyDown(cntBool_Value& s, const fw::String& key) {
    log.push_back("condkey:" + std::to_string(fw::Asc(key)) + ":" + s.edtValue().Text().Utf8());
  }
  void cond_onGotFocus(cntBool_Value&) { log.push_back("condfocus"); }

  cntTextedit& Te() const { return Get<cntTextedit>("te"); }
  cntBool_Value& Cond() const { return Get<cntBool_Value>("cond"); }
  fw::RectControl& Other() const { return Get<fw::RectControl>("other"); }
  std::vector<std::string> Take() {
    std::vector<std::string> out;
    out.swap(log);
    return out;
  }
  std::vector<std::string> log;
};

using Log = std::vector<std::string>;

void Leave(EditorsWindow& w) {
  w.Other().SetFocus();
  fw::testing::ProcessEvents();
}

TEST(TextEditor, CommitsOnLeavingAndReturnAndReportsOnlyExactChanges) {
  fw::testing::Enable();
  auto w = fw::New<EditorsWindow>();
  w->Show();
  cntTextedit& te = w->Te();
  edtArea_RD& field = te.edtField1();
  ASSERT_FALSE(w->log.empty());
  EXPECT_EQ(w->log.front(), "teopen");
  Leave(*w);
  w->Take();
  EXPECT_FALSE(field.ShowHelptag);
  EXPECT_EQ(te.btnTextEdit().HelpTag().Utf8(), "Text in separaten Fenster editieren...");
  EXPECT_TRUE(te.btnTextEdit().normalPict);
  EXPECT_TRUE(te.btnTextEdit().normalPictMask);
  EXPECT_TRUE(te.btnFieldInsert().normalPict);
  EXPECT_TRUE(te.btnFieldInsert().normalPictMask);

  // Loading raises nothing, nor does leaving without typing.
  te.SetText("Rechnung");
  EXPECT_EQ(field.Text().Utf8(), "Rechnung");
  field.SetFocus();
  Leave(*w);
  EXPECT_EQ(w->Take(), (Log{"tefocus"}));

  // Typing commits nothing until the field is left.
  field.SetFocus();
  field.SetSelStart(field.Text().Length());
  Sim::Type(field, "en");
  EXPECT_EQ(te.Text().Utf8(), "Rechnung");
  Leave(*w);
  EXPECT_EQ(w->Take(), (Log{"tefocus", "text:Rechnungen"}));
  // Letter case alone is a change.
  field.SetFocus();
  field.SelectAll();
  Sim::Type(field, "RECHNUNGEN");
  Leave(*w);
  EXPECT_EQ(w->Take(), (Log{"tefocus", "text:RECHNUNGEN"}));

  // Return commits the text before its line break, which the next commit
  // takes; Tab types nothing and goes to the owner; letters, Return and
  // Enter never do.
  te.SetText("");
  field.SetFocus();
  Sim::Type(field, "A");
  Sim::Key(field, "\r");
  EXPECT_EQ(field.Text().Utf8(), "A\n");
  EXPECT_EQ(te.Text().Utf8(), "A");
  Sim::Type(field, "b");
  Sim::Key(field, fw::String::FromCodePoint(3));
  Sim::Key(field, "\t");
  EXPECT_EQ(field.Text().Utf8(), "A\nb\n");
  EXPECT_TRUE(field.HasFocus());
  Leave(*w);
  EXPECT_EQ(w->Take(), (Log{"tefocus", "text:A", "text:A\nb", "tekey:9", "text:A\nb\n"}));
  w->Close();
}

TEST(TextEditor, TheTextDialogStartsFromTheTypingAndOnlyAConfirmedChangeCounts) {
  fw::testing::Enable();
  auto w = fw::New<EditorsWindow>();
  w->Show();
  cntTextedit& te = w->Te();
  edtArea_RD& field = te.edtField1();
  te.SetDomain("adresse");
  w->Take();

  struct Case {
    const char* committed;  // the editor's text
    const char* typed;      // typing in the focused field first ("" none, unfocused)
    const char* handedIn;   // what the dialog shows
    const char* entered;    // what the user leaves there (nullptr: Cancel)
    const char* fieldAfter;
    const char* textAfter;
    Log events;
  };
  const Case cases[] = {
      // A new element's text is handed over empty; OK without typing is no change.
      {"Textblock", "", "", "", "Textblock", "Textblock", {}},
      {"TEXTBLOCK", "", "", "", "TEXTBLOCK", "TEXTBLOCK", {}},
      {"Alt", "", "Alt", "Neu", "Neu", "Neu", {"text:Neu"}},
      {"Alt", "", "Alt", "ALT", "ALT", "ALT", {"text:ALT"}},
      {"Alt", "", "Alt", "Alt", "Alt", "Alt", {}},
      // Uncommitted typing: the dialog starts from it; OK with a change
      // replaces it, Cancel leaves it in the field, uncommitted.
      {"Alt", "Getippt", "Getippt", "Fertig", "Fertig", "Fertig", {"text:Fertig"}},
      {"Alt", "Getippt", "Getippt", nullptr, "Getippt", "Alt", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.committed) + " / " + c.typed);
    te.SetText(c.committed);
    if (*c.typed) {
      field.SetFocus();
      field.SelectAll();
      Sim::Type(field, c.typed);
    } else {
      w->Other().SetFocus();
    }
    w->Take();
    std::string shown;
    bool readOnly = true;
    Expect::Modal<dlgBuilder_TextEdit>([&](dlgBuilder_TextEdit& d) {
      shown = d.edtText().Text().Utf8();
      readOnly = d.edtText().ReadOnly();
      EXPECT_EQ(d.Title().Utf8(), "Text ändern");
      EXPECT_EQ(d.Domain().Utf8(), "adresse");
      EXPECT_FALSE(d.btnAction().Visible());
      if (c.entered) {
        d.edtText().SetText(c.entered);
        d.btnOK().Push();
      } else {
        d.btnCancel().Push();
      }
    });
    te.btnTextEdit_Push();
    EXPECT_EQ(Expect::PendingModals(), 0);
    EXPECT_EQ(shown, c.handedIn);
    EXPECT_FALSE(readOnly);
    EXPECT_FALSE(dlgBuilder_TextEdit::Writable);
    EXPECT_EQ(field.Text().Utf8(), c.fieldAfter);
    EXPECT_EQ(te.Text().Utf8(), c.textAfter);
    Log events;
    for (const std::string& e : w->Take())
      if (e != "tefocus") events.push_back(e);
    EXPECT_EQ(events, c.events);
  }
  // Whatever the domain, the field-insert button stays hidden.
  for (const char* domain : {"", "none", "adresse"}) {
    te.SetDomain(domain);
    te.SetWidth(te.Width() + 10);
    EXPECT_FALSE(te.btnFieldInsert().Visible()) << domain;
  }
  w->Close();
}

TEST(TextDialog, ShowsTheTextReadOnlyUnlessWritableAndReportsOnlyWritableChanges) {
  fw::testing::Enable();
  auto parent = fw::New<EditorsWindow>();
  parent->Show();
  dlgBuilder_TextEdit::Text = "Inhalt";
  dlgBuilder_TextEdit::WindowWidth = 700;
  Expect::Modal<dlgBuilder_TextEdit>([](dlgBuilder_TextEdit& d) {
    EXPECT_TRUE(d.edtText().ReadOnly());
    EXPECT_EQ(d.Width(), 700);
    d.edtText().SetText("anders");
    d.btnOK().Push();
  });
  EXPECT_FALSE(dlgBuilder_TextEdit::Execute("Text", parent.get()));
  EXPECT_NE(dlgBuilder_TextEdit::Instance().Width(), 700);
  dlgBuilder_TextEdit::WindowWidth = 0;
  parent->Close();
}

TEST(ConditionEditor, CommitsOnReturnAndLeavingAndIgnoresLetterCase) {
  fw::testing::Enable();
  auto w = fw::New<EditorsWindow>();
  w->Show();
  cntBool_Value& cond = w->Cond();
  edtField_RD& field = cond.edtValue();
  EXPECT_TRUE(cond.btnChange().normalPict);
  EXPECT_TRUE(cond.btnChange().normalPictMask);
  cond.btnChange_Helptag("Bedingung erstellen...");
  EXPECT_EQ(cond.btnChange().HelpTag().Utf8(), "Bedingung erstellen...");
  w->Take();

  // Loading raises nothing, nor does leaving without typing.
  cond.SetBooleanAsText("ja");
  EXPECT_EQ(field.Text().Utf8(), "ja");
  cond.SetFocusOnText();
  EXPECT_EQ(field.SelLength(), 2);
  Leave(*w);
  EXPECT_EQ(w->Take(), (Log{"condfocus"}));
  // Capitals alone are no change: the committed text keeps its case.
  cond.SetFocusOnText();
  Sim::Type(cond.edtValue(), "JA");
  Leave(*w);
  EXPECT_EQ(cond.BooleanAsText().Utf8(), "ja");
  EXPECT_EQ(w->Take(), (Log{"condfocus", "condkey:74:ja", "condkey:65:J"}));
  // Every key goes to the owner before the field takes it; Return commits
  // once, before the focus moves on, and the focus loss finds no change.
  cond.SetFocusOnText();
  Sim::Type(field, "1");
  Sim::Key(field, "\r");
  EXPECT_FALSE(field.HasFocus());
  fw::testing::ProcessEvents();
  EXPECT_EQ(cond.BooleanAsText().Utf8(), "1");
  EXPECT_EQ(w->Take(), (Log{"condfocus", "condkey:49:JA", "condkey:13:1", "cond:1 (focused)"}));
  // Tab moves on too, after the owner heard of it.
  cond.SetFocusOnText();
  Sim::Type(field, "0");
  Sim::Key(field, "\t");
  EXPECT_FALSE(field.HasFocus());
  EXPECT_EQ(w->Take(), (Log{"condfocus", "condkey:48:1", "condkey:9:0", "cond:0"}));
  w->Close();
}

TEST(ConditionEditor, TheDialogStartsFromTheCommittedTextAndIgnoresLetterCase) {
  fw::testing::Enable();
  auto w = fw::New<EditorsWindow>();
  w->Show();
  cntBool_Value& cond = w->Cond();
  edtField_RD& field = cond.edtValue();
  cond.Field_Domain = "klasse";
  struct Case {
    const char* typed;    // uncommitted typing ("" none)
    const char* entered;  // nullptr: Cancel
    const char* fieldAfter;
    const char* textAfter;
    Log events;
  };
  const Case cases[] = {
      {"", "[adresse.ort] = \"Bozen\"", "[adresse.ort] = \"Bozen\"", "[adresse.ort] = \"Bozen\"",
       {"cond:[adresse.ort] = \"Bozen\""}},
      {"", "JA", "ja", "ja", {}},
      {"getippt", "nein", "nein", "nein", {"cond:nein (focused)"}},
      {"getippt", nullptr, "getippt", "ja", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entered ? c.entered : "cancel");
    cond.SetBooleanAsText("ja");
    if (*c.typed) {
      cond.SetFocusOnText();
      Sim::Type(field, c.typed);
    }
    w->Take();
    std::string shown;
    Expect::Modal<dlgBuilder_ConditionEdit>([&](dlgBuilder_ConditionEdit& d) {
      shown = d.edtField1().Text().Utf8();
      EXPECT_EQ(d.Title().Utf8(), "Bedingung definieren...");
      EXPECT_FALSE(d.btnAction().Visible());
      EXPECT_FALSE(d.labHint().Visible());
      if (c.entered) {
        d.edtField1().SetText(c.entered);
        d.btnOK().Push();
      } else {
        d.btnCancel().Push();
      }
    });
    cond.btnChange().Push();
    EXPECT_EQ(Expect::PendingModals(), 0);
    EXPECT_EQ(shown, "ja");
    EXPECT_EQ(dlgBuilder_ConditionEdit::Domain.Utf8(), "klasse");
    EXPECT_EQ(field.Text().Utf8(), c.fieldAfter);
    EXPECT_EQ(cond.BooleanAsText().Utf8(), c.textAfter);
    Log events;
    for (const std::string& e : w->Take())
      if (e.rfind("cond:", 0) == 0) events.push_back(e);
    EXPECT_EQ(events, c.events);
    Leave(*w);
  }
  w->Close();
}

}  // namespace
