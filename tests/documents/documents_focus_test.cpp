// Keyboard walks through the central view's pages: Tab and Shift+Tab,
// pressed with the layer's key simulation, move the focus through a group of
// fields in the order the view's pages give them - top-down on the client
// and article pages, bottom-up in the dunning days, the bank data and the
// margin calculator, right to left in the reminder dates - passing over
// labels, bars and disabled fields, and leaving hidden pages out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "documents_shown_view.h"
#include "documents/Dokucontrol.h"
#include "fw/FormBuilder.h"
#include "fw/PagePanel.h"
#include "fw/TextField.h"
#include "fw/Window.h"
#include "fw/testing.h"
#include "support/Keys.h"

namespace {

namespace Sim = fw::testing::Sim;

class Focus : public ::testing::Test {
 protected:
  void SetUp() override {
    fw::testing::Enable();
    ShowViewInWindow(window_, view_);
  }
  void TearDown() override {
    window_->Close();
    fw::testing::ProcessEvents();
    view_ = nullptr;
  }

  std::string Focused() const {
    fw::RectControl* f = window_->Focus();
    return f ? f->Name().Utf8() : "<none>";
  }

  // Presses the key once per expected name and gives where the focus went.
  std::vector<std::string> Walk(const std::string& start, size_t steps, int modifiers) {
    fw::RectControl* c = view_->FindControl(start);
    if (!c) return {"<no control " + start + ">"};
    c->SetFocus();
    fw::testing::ProcessEvents();
    std::vector<std::string> seen = {Focused()};
    for (size_t i = 0; i < steps; ++i) {
      Sim::Key(*window_, Keys::Tab, modifiers);
      fw::testing::ProcessEvents();
      seen.push_back(Focused());
    }
    return seen;
  }

  fw::Ref<fw::Window> window_;
  fw::Ref<Dokucontrol> view_;
};

struct WalkCase {
  const char* group;
  bool backwards;    // Shift+Tab walks the same fields in reverse
  int page;          // of the view panel, 1 to 9
  const char* panel; // the inner page panel shown, or nullptr
  int subPage;       // its page, 1 to n
  std::vector<std::string> order;
};

std::vector<WalkCase> Cases() {
  return {
      // txtCodeKunde and the salutation before it: see below.
      {"client's name and address, top-down", true, 3, nullptr, 0,
       {"txtName", "txtAdresse1", "txtAdresse2", "txtOrt", "cboLand", "CbLanguage",
        "cboEttiket", "txtHandy", "txtTelefon", "txtFax", "txtMailadress", "txtPEC", "cboKategorie", "cboBranche",
        "cboUeberFirma"}},
      {"client's details, the dunning days upwards", true, 3, "PanelClient", 1,
       {"chkLieferant", "CheckBox2", "txtMwSt", "txtSteuernummer", "TextField25", "TextField27", "TextField26",
        "TextField8", "TextField7", "CheckBox1", "VorlagePOP"}},
      {"client's bank data, from the bottom row upwards", true, 3, "PanelClient", 4,
       {"TextField31", "TextField30", "PopupMenu2"}},
      {"client's FatturaPA codes", true, 3, "PanelClient", 6,
       {"TextField40", "TextField41", "TextField42", "TextField43", "TextField44", "TextField45", "TextField46"}},
      {"article's own fields, then into its panel", true, 4, "Panelartikel", 1,
       {"txtCodeArtikel", "txtArtikel", "txtArtikel1", "txtAbeschreibung", "ComboBox1", "cboartikelkat",
        "cboUndercategrie", "TextField16", "txtAPreis", "txtAIva", "txtAPreisinkl", "ComboBox3", "txtStrich"}},
      {"article's stock, the position before row and line", true, 4, "Panelartikel", 1,
       {"txtStrich", "TextField18", "chkLager", "chkTreibstoff", "cboLagerort", "TextField21", "TextField19",
        "TextField20"}},
      {"margin calculator, bottom row upwards, disabled fields passed over", true, 4, "Panelartikel", 2,
       {"vk3", "vk2", "txmwstproz", "txnetto", "txmargeproz", "txmarge", "txaufschlag", "txek"}},
      {"payment page, reminders from the third to the first", true, 1, "DokuBotton", 2,
       {"txtscadenza", "txtpagato", "cbozahlart", "txM3", "txM2", "txM1"}},
      {"order data, from the bottom upwards", true, 1, "DokuBotton", 3,
       {"txtpagato11", "txtpagato1", "cboMitarbeiter", "TextField36", "TextField33", "TextField34", "TextField38",
        "TextField37", "cbobesteller"}},
      {"chart choices", true, 8, nullptr, 0, {"pTyp", "pJahr", "cMonat", "pArt"}},
  };
}

TEST_F(Focus, TabAndShiftTabFollowThePagesOrder) {
  for (const WalkCase& c : Cases()) {
    SCOPED_TRACE(c.group);
    view_->ViewPanel().SetValue(c.page - 1);
    if (c.panel) view_->Get<fw::PagePanel>(c.panel).SetValue(c.subPage - 1);
    fw::testing::ProcessEvents();
    EXPECT_EQ(Walk(c.order.front(), c.order.size() - 1, Sim::None), c.order);
    if (!c.backwards) continue;
    const std::vector<std::string> back(c.order.rbegin(), c.order.rend());
    EXPECT_EQ(Walk(back.front(), back.size() - 1, Sim::Shift), back);
  }
}

// Group boxes are walked at their place among their siblings: the margin
// page's net/gross box (tab 37) after the calculator, the express page's
// client search (in GroupBox5, tab 1) before the entry's fields (in
// Groupnew, tab 2), which go by their own tab indexes.
TEST_F(Focus, WalksAcrossGroupBoxesAndBackIntoTheSalutation) {
  view_->ViewPanel().SetValue(3);
  view_->Panelartikel().SetValue(1);
  fw::testing::ProcessEvents();
  EXPECT_EQ(Walk("txek", 1, Sim::None), (std::vector<std::string>{"txek", "rnetto"}));
  EXPECT_EQ(Walk("rnetto", 1, Sim::Shift), (std::vector<std::string>{"rnetto", "txek"}));

  view_->ViewPanel().SetValue(5);
  view_->Get<fw::RectControl>("Groupnew").SetEnabled(true);
  // A date, as the client's take-over writes it: leaving the field checks it.
  view_->Get<fw::TextField>("txtDatenew").SetText("05.03.2026");
  fw::testing::ProcessEvents();
  const std::vector<std::string> express = {"dSearch", "txtDatenew", "txtTimenew", "txtNummer", "cboFahrzeug",
                                            "txtCodesuche", "cboArtikel", "txtGesamt", "txtIva"};
  EXPECT_EQ(Walk("dSearch", express.size() - 1, Sim::None), express);
  const std::vector<std::string> back(express.rbegin(), express.rend());
  EXPECT_EQ(Walk(back.front(), back.size() - 1, Sim::Shift), back);

  // The client's code field is no trap: Tab and Shift+Tab walk through it
  // in both directions, and FocusPrevious leaves it for the salutation.
  view_->ViewPanel().SetValue(2);
  fw::testing::ProcessEvents();
  EXPECT_EQ(Walk("cboAnrede", 2, Sim::None), (std::vector<std::string>{"cboAnrede", "txtCodeKunde", "txtName"}));
  EXPECT_EQ(Walk("txtName", 2, Sim::Shift), (std::vector<std::string>{"txtName", "txtCodeKunde", "cboAnrede"}));
  view_->FindControl("txtCodeKunde")->SetFocus();
  window_->FocusPrevious();
  EXPECT_EQ(Focused(), "cboAnrede");
}

}  // namespace
