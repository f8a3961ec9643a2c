// Buttons, check box, tab pages, labels and the list field of the library:
// opening looks, change vetoes, completion and key mapping.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "controls/advTabPages.h"
#include "controls/btnPushButton.h"
#include "controls/chkCheckBox.h"
#include "controls/controls_library_util.h"
#include "controls/edtList.h"
#include "controls/labDescription.h"
#include "controls/labLabel.h"
#include "fw/FormBuilder.h"
#include "fw/Window.h"

namespace {

using fw::String;
namespace Sim = fw::testing::Sim;

// A form whose handlers both steer and record. The tests set allowChk, flipInChange and
// throwInChange before they touch a control, then read asked, chkChanges and pages to see which
// events were raised and in what order.
class ButtonsWindow : public fw::Window {
 public:
  ButtonsWindow() {
    SetWidth(500);
    SetHeight(400);
    // The values are picked to show what opening changes: three buttons of height 24, 23 and 25,
    // of which only the first is expected to end at another height, and two labels that both ask
    // for TextSize 14 and are both expected to lose it.
    static const fw::ControlSpec kControls[] = {
        {"btn24", -1, "btnPushButton", nullptr, 0, 10, 10, 80, 24, "", 0, "A", {}},
        {"btn23", -1, "btnPushButton", nullptr, 0, 100, 10, 80, 23, "", 1, "B", {}},
        {"btn25", -1, "btnPushButton", nullptr, 0, 190, 10, 80, 25, "", 2, "C", {}},
        {"chk", -1, "chkCheckBox", nullptr, 0, 10, 50, 120, 20, "", 3, "Haken", {}},
        {"tabs", -1, "advTabPages", nullptr, 0, 10, 80, 300, 150, "", 4, "Eins\tZwei\tDrei", {}},
        {"cbo", -1, "edtList", nullptr, 0, 10, 250, 150, 22, "", 5, nullptr, {}},
        {"lblDesc", -1, "labDescription", nullptr, 0, 10, 290, 150, 20, "", -1, "grau", {{"TextSize", 14}}},
        {"lbl", -1, "labLabel", nullptr, 0, 10, 320, 150, 20, "", -1, "Label", {{"TextSize", 14}}},
    };
    static const fw::HandlerSpec kHandlers[] = {
        FW_ON(chk, OnCanChange, &ButtonsWindow::ChkCanChange),
        FW_ON(chk, OnChange, &ButtonsWindow::ChkChange),
        FW_ON(tabs, OnCanChange, &ButtonsWindow::TabCanChange),
        FW_ON(tabs, OnPageChanged, &ButtonsWindow::TabChanged),
    };
    fw::BuildForm(*this, kControls, kHandlers);
  }
  void ChkCanChange(chkCheckBox&, bool last, bool value, bool& allow) {
    // Two digits, the last value and then the proposed one: "01" is a box about to go from off to
    // on.
    asked.push_back(std::string(last ? "1" : "0") + (value ? "1" : "0"));
    allow = allowChk;
  }
  void ChkChange(chkCheckBox& c) {
    // Counted before the flip and the throw below, so a call that ends in an exception is counted
    // too.
    ++chkChanges;
    // Calls back into the box while its own OnChange is still running.
    if (flipInChange) c.SetValue(!c.Value());
    if (throwInChange) throw std::runtime_error("handler");
  }
  // Page 2, the third tab, is the one page refused.
  void TabCanChange(advTabPages&, int32_t, int32_t next, bool& allow) { allow = next != 2; }
  void TabChanged(advTabPages&, int32_t page) { pages.push_back(page); }

  std::vector<std::string> asked;
  bool allowChk = true, flipInChange = false, throwInChange = false;
  int chkChanges = 0;
  std::vector<int> pages;
};

class ButtonsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { controls_test::SetUpLibrary(); }
  void SetUp() override {
    w = fw::New<ButtonsWindow>();
    w->Show();
    fw::testing::ProcessEvents();
  }
  void TearDown() override { w->Close(); }
  fw::Ref<ButtonsWindow> w;
};

TEST_F(ButtonsTest, OpeningLooks) {
  // Only a height of exactly 24 becomes 20; the neighbours 23 and 25 show that it is no range.
  EXPECT_EQ(w->Get<btnPushButton>("btn24").Height(), 20);
  EXPECT_EQ(w->Get<btnPushButton>("btn23").Height(), 23);
  EXPECT_EQ(w->Get<btnPushButton>("btn25").Height(), 25);
  auto& desc = w->Get<labDescription>("lblDesc");
  EXPECT_EQ(desc.TextColor(), fw::Color::RGB(128, 128, 128));
  EXPECT_EQ(desc.TextSize(), 10);
  auto& lbl = w->Get<labLabel>("lbl");
  EXPECT_EQ(lbl.TextSize(), 0);
  EXPECT_EQ(lbl.TextFont().Utf8(), "System");
}

TEST_F(ButtonsTest, CheckBoxVeto) {
  auto& chk = w->Get<chkCheckBox>("chk");
  Sim::Click(chk, 5, 5);
  EXPECT_TRUE(chk.Value());
  // One click asks twice. The first question comes before the value has moved, so it reads "00";
  // the second carries the real change.
  EXPECT_EQ(w->asked, (std::vector<std::string>{"00", "01"}));  // MouseDown, then Action
  EXPECT_EQ(w->chkChanges, 1);

  w->allowChk = false;
  w->asked.clear();
  Sim::Click(chk, 5, 5);  // swallowed at MouseDown
  EXPECT_TRUE(chk.Value());
  chk.SetValue(false);  // a change by code is set back
  EXPECT_TRUE(chk.Value());
  // Neither the swallowed click nor the value set back raised OnChange, so the count is still the
  // 1 from the first click.
  EXPECT_EQ(w->chkChanges, 1);

  // A change made while OnChange runs is answered with the last value.
  w->allowChk = true;
  w->flipInChange = true;
  // The box is on here. Going off raises OnChange, whose handler asks for on again, and both Value
  // and LastValue must end on.
  chk.SetValue(false);
  EXPECT_TRUE(chk.Value());
  EXPECT_TRUE(chk.LastValue());

  // A throwing OnChange leaves the box consistent.
  w->flipInChange = false;
  w->throwInChange = true;
  // The exception reaches the caller, yet LastValue has already taken the new value. The
  // SetValue(true) further down shows that the box still accepts changes afterwards.
  EXPECT_THROW(chk.SetValue(false), std::runtime_error);
  EXPECT_FALSE(chk.LastValue());
  w->throwInChange = false;
  chk.SetValue(true);
  EXPECT_TRUE(chk.Value());

  // Through the plain check box, by value or by state, the same rules hold.
  fw::CheckBox& plain = chk;
  w->allowChk = false;
  w->asked.clear();
  plain.SetValue(false);
  EXPECT_TRUE(chk.Value());
  // The third state is put to the handler as value false, so it is recorded as "10" just like the
  // plain SetValue(false) before it.
  plain.SetState(fw::CheckBox::Indeterminate);
  EXPECT_EQ(chk.State(), fw::CheckBox::Checked);
  EXPECT_EQ(w->asked, (std::vector<std::string>{"10", "10"}));
  w->allowChk = true;
  // The flip and the throw above raised the counter too, so the check is on the difference and not
  // on a total.
  const int changes = w->chkChanges;
  plain.SetValue(false);
  EXPECT_FALSE(chk.Value());
  EXPECT_FALSE(chk.LastValue());
  EXPECT_EQ(w->chkChanges, changes + 1);
}

TEST_F(ButtonsTest, TabPagesVeto) {
  auto& tabs = w->Get<advTabPages>("tabs");
  tabs.SetValue(1);
  EXPECT_EQ(tabs.Value(), 1);
  tabs.SetValue(2);  // refused
  EXPECT_EQ(tabs.Value(), 1);
  EXPECT_EQ(tabs.LastValue(), 1);
  // Only the page that was really reached is reported; the refused 2 leaves no entry.
  EXPECT_EQ(w->pages, (std::vector<int>{1}));
}

TEST_F(ButtonsTest, ListFieldCompletesOnlyAUniqueMatch) {
  auto& cbo = w->Get<edtList>("cbo");
  // Both entries begin with "g", so the first key completes nothing. "ge" fits only Genügend,
  // which then replaces the typed text in its stored spelling, with the caret after the two typed
  // letters and the rest selected.
  cbo.AddItems("Genügend,Gut", ",", false);
  cbo.SetFocus();
  Sim::Type(cbo, "g");
  EXPECT_EQ(cbo.Text().Utf8(), "g");
  Sim::Type(cbo, "e");
  EXPECT_EQ(cbo.Text().Utf8(), "Genügend");
  EXPECT_EQ(cbo.SelStart(), 2);
  EXPECT_EQ(cbo.SelText().Utf8(), "nügend");
}

TEST_F(ButtonsTest, ListFieldKeyMapping) {
  struct Case {
    const char* entries;
    const char* key;
    // What Map_Key must return: usually a whole entry, but the key itself where none fits, as with
    // "u", "7" or "4". Of Apfel and Ast the later one is expected, and for the two Klasse entries
    // the letter after the shared beginning decides.
    const char* mapped;
  } cases[] = {
      {"sehr gut,gut,befriedigend,genügend,nicht genügend", "g", "gut"},
      {"sehr gut,gut,befriedigend,genügend,nicht genügend", "e", "genügend"},
      {"sehr gut,gut,befriedigend,genügend,nicht genügend", "s", "sehr gut"},
      {"sehr gut,gut,befriedigend,genügend,nicht genügend", "n", "nicht genügend"},
      {"sehr gut,gut,befriedigend,genügend,nicht genügend", "u", "u"},
      {"sehr gut,gut,befriedigend,genügend,nicht genügend", "7", "7"},
      {"I,II,III,IV", "0", " "},
      {"I,II,III,IV", "3", "III"},
      {"I,II,III,IV", "4", "4"},
      {"Apfel,Ast", "a", "Ast"},
      {"Äther,Ärger", "a", "ä"},
      {"Öl", "o", "Öl"},
      {"Klasse Alpha,Klasse Beta", "b", "Klasse Beta"},
  };
  for (const Case& c : cases) {
    // A new list for each case, so that entries of earlier rows cannot influence the mapping.
    auto l = fw::New<edtList>();
    l->AddItems(c.entries, ",", true);
    EXPECT_EQ(l->Map_Key(c.key).Utf8(), c.mapped) << c.entries << " / " << c.key;
  }
  auto l = fw::New<edtList>();
  l->AddItems("a,b,a", ",", false);
  // The second "a" is not added again, which leaves two rows.
  EXPECT_EQ(l->ListCount(), 2);
  // The search ignores case: "A" finds the "a" in row 0.
  EXPECT_EQ(l->ListFind("A"), 0);
  // An empty beginning fits every entry, so both are counted.
  EXPECT_EQ(l->Text_CountLeft(""), 2);
}

}  // namespace
