// Typing into the central view's fields with the key simulation: a field
// with a length limit keeps its first characters, a masked date or time
// field takes digits only and shows the system's separators (German here),
// a capitals or small-letters field changes the case of what is typed, and
// a read-only field keeps its text.
#include <gtest/gtest.h>

#include <string>

#include "documents_shown_view.h"
#include "documents/Dokucontrol.h"
#include "fw/FormBuilder.h"
#include "fw/Locale.h"
#include "fw/PagePanel.h"
#include "fw/TextField.h"
#include "fw/Window.h"
#include "fw/testing.h"

namespace {

class Typing : public ::testing::Test {
 protected:
  void SetUp() override {
    fw::testing::Enable();
    ASSERT_TRUE(fw::Locale::Override("de_DE.UTF-8"));
    ShowViewInWindow(window_, view_);
    // The express entry opens once a client is chosen.
    view_->Get<fw::RectControl>("Groupnew").SetEnabled(true);
  }
  void TearDown() override {
    window_->Close();
    fw::testing::ProcessEvents();
    view_ = nullptr;
  }

  fw::Ref<fw::Window> window_;
  fw::Ref<Dokucontrol> view_;
};

struct TypeCase {
  const char* field;
  int page;           // of the view panel
  const char* panel;  // inner page panel, or nullptr
  int subPage;
  const char* typed;
  const char* text;   // what the field then holds
};

const std::string k60 = "Autofficina Rossi & Figli S.n.c. di Mario Rossi e Luigi Bianchi";

TEST_F(Typing, FieldsKeepWhatTheirLimitMaskAndCaseLet) {
  const TypeCase cases[] = {
      // At most N characters: the first N stay.
      {"txtName", 3, nullptr, 0, k60.c_str(), "Autofficina Rossi & Figli S.n.c. di Mario Rossi e "},
      {"txtHandy", 3, nullptr, 0, "+39 333 123 4567 / 0471", "+39 333 123 4567 / 0"},
      {"TextField27", 3, "PanelClient", 1, "1200", "120"},
      {"TextField44", 3, "PanelClient", 6, "CUP-ABCDEFGHIJKLMNO", "CUP-ABCDEFGHIJK"},
      {"txtAIva", 4, nullptr, 0, "22,505", "22,5"},
      {"txtIva", 6, nullptr, 0, "225", "22"},
      {"TextField50", 1, "DokuBotton", 4, "12345,678", "12345,6"},
      // Masks: digits only, the date and time separators of the system.
      {"txtDatenew", 6, nullptr, 0, "15032024", "15.03.2024"},
      {"txtDatenew", 6, nullptr, 0, "1a5b0x3", "15.03"},
      {"txtTimenew", 6, nullptr, 0, "093045", "09:30"},
      {"txtscadenza", 1, "DokuBotton", 2, "311220259", "31.12.2025"},
      {"txM3", 1, "DokuBotton", 2, "01.02.2025", "01.02.2025"},
      // Capitals and small letters, any length.
      {"txtMwSt", 3, "PanelClient", 1, "it01234567890", "IT01234567890"},
      {"txtSteuernummer", 3, "PanelClient", 1, "rssmra80a01a952f", "RSSMRA80A01A952F"},
      {"txtMailadress", 3, nullptr, 0, "Mario.Rossi@Example.ORG", "mario.rossi@example.org"},
      // Read-only: the entry date of an article is the program's.
      {"txtDateArtikel", 4, "Panelartikel", 1, "01012025", ""},
  };
  // Leaving the express date with the part of a date typed last checks it:
  // its message box is answered.
  fw::testing::Expect::Message().Answer(1);
  for (const TypeCase& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " typed '" + c.typed + "'");
    view_->ViewPanel().SetValue(c.page - 1);
    if (c.panel) view_->Get<fw::PagePanel>(c.panel).SetValue(c.subPage - 1);
    fw::testing::ProcessEvents();
    auto& f = view_->Get<fw::TextField>(c.field);
    ASSERT_TRUE(f.IsShown());
    f.SetFocus();
    f.SelectAll();
    fw::testing::Sim::Type(f, c.typed);
    EXPECT_EQ(f.Text().Utf8(), c.text);
  }
}

// The article page's rate and the margin page's rate show one value: what
// is typed into either, within its limit, is what the other holds.
TEST_F(Typing, RateTypedIntoEitherFieldIsCutOnceAndShownInBoth) {
  view_->ViewPanel().SetValue(3);
  fw::testing::ProcessEvents();
  view_->txtAIva().SetFocus();
  fw::testing::Sim::Type(view_->txtAIva(), "10,005");
  EXPECT_EQ(view_->txtAIva().Text().Utf8(), "10,0");
  EXPECT_EQ(view_->txmwstproz().Text().Utf8(), "10,0");
  view_->Panelartikel().SetValue(1);
  fw::testing::ProcessEvents();
  view_->txmwstproz().SetFocus();
  view_->txmwstproz().SelectAll();
  fw::testing::Sim::Type(view_->txmwstproz(), "4");
  EXPECT_EQ(view_->txtAIva().Text().Utf8(), "4");
}

}  // namespace
