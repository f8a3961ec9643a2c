// The central view inside the main window on a real database: its panel
// shows the document editor's bars and rows list beside the record list, the
// chosen section and mode pick the panel's page, the view's handlers are
// bound to the built controls, and its controls start with their texts.
#include "mainwindow_test_util.h"
#include "calendar/Calendar.h"
#include "controls/LibraryListbox.h"
#include "controls/PSButton.h"
#include "documents/Dokucontrol.h"
#include "fw/ComboBox.h"
#include "fw/Label.h"
#include "fw/Listbox.h"
#include "fw/PagePanel.h"
#include "fw/TextField.h"
#include "fw/testing_dialogs.h"
#include "mainwindow/Invoiceform.h"
#include "printing/cntPrintPreview.h"

namespace {

using namespace mwtest;

class DokucontrolView : public MainWindowTest {
 protected:
  fw::RectControl& Ctl(const char* name) const {
    fw::RectControl* c = window_->Doks().FindControl(name);
    if (!c) throw std::runtime_error(std::string("no control ") + name);
    return *c;
  }
};

TEST_F(DokucontrolView, MainWindowShowsTheEditorPageBesideTheRecordList) {
  std::int64_t inv = Doc("Rechnung", ThisYearText(), "03");
  Dokucontrol& doks = Open().Doks();
  fw::testing::ProcessEvents();

  fw::PagePanel& panel = doks.ViewPanel();
  EXPECT_EQ(panel.Value(), 0);
  for (const char* name : {"dokoben", "Invoiceheader", "HeaderBar", "ListRechnungsdetail", "ActionDetail", "DokListe"})
    EXPECT_TRUE(Ctl(name).IsShown()) << name;
  for (const char* name : {"cntReports", "cKalender", "txtKundenID", "cboTyp"})
    EXPECT_FALSE(Ctl(name).IsShown()) << name;
  // The record list keeps the left strip; the panel starts right of it.
  EXPECT_EQ(doks.DokListe().Left() + doks.DokListe().Width(), 238);
  EXPECT_EQ(panel.Left(), 239);
  EXPECT_EQ(Listed(), std::vector<std::string>{std::to_string(inv)});

  // The rows list before any document: set up for the program mode's list
  // (the net-price list), no rows, never sorts.
  fw::Listbox& rows = doks.ListRechnungsdetail();
  EXPECT_EQ(rows.ColumnCount(), 10);
  EXPECT_EQ(rows.Heading(0).Utf8(), "ID");
  EXPECT_EQ(rows.Heading(3).Utf8(), "Artikel");
  EXPECT_EQ(rows.ListCount(), 0);
  ASSERT_TRUE(rows.SortColumn);
  EXPECT_TRUE(rows.SortColumn(rows, 0));
  ASSERT_TRUE(rows.HeaderPressed);
  EXPECT_TRUE(rows.HeaderPressed(rows, 0));
  // Listing a section shows no record: the panel waits disabled.
  EXPECT_FALSE(panel.Enabled());
}

TEST_F(DokucontrolView, SectionsAndModesChooseThePanelPage) {
  const String year = ThisYearText();
  std::int64_t inv = Doc("Rechnung", year, "03");
  std::int64_t note = Doc("Lieferschein", year, "04");
  Dokucontrol& doks = Open().Doks();
  fw::PagePanel& panel = doks.ViewPanel();
  fw::testing::ProcessEvents();

  struct SectionCase {
    const char* section;
    int value;
    const char* shown;                // a control of that page, or none
    std::vector<std::string> listed;  // the record list afterwards
  } cases[] = {
      {"Kalender", 4, "cKalender", {}},
      // The calendar opens in preview mode, which a document list keeps.
      {"Rechnung", 1, "cntReports", {std::to_string(inv)}},
      {"Kunden - Personen", 2, "cnvVerlauf8", {}},
      {"Bericht", 1, "cntReports",
       {"Filter", "This Month Invoice", "Previous Month Invoice", "This Year Invoice", "This Year Invoice client",
        "This Year Invoice nopay", "This Year Invoice pay", "This Year Invoice ok", "Alldocsyear", "This Year Docs",
        "This Year Docsname"}},
      {"Kunden Grafiken", 7, "iChart", {}},
      {"Tabellen", 8, "lbInkasso", {"1"}},  // the table the new database brings
      {"--> Rechnung", 6, "ListDDT", {}},
      {"Artikel und Leistungen", 3, "txtArtikel", {}},
      {"Alle", 0, "HeaderBar", {std::to_string(note), std::to_string(inv)}},
  };
  for (const SectionCase& c : cases) {
    SCOPED_TRACE(c.section);
    window_->Auswahl().Selectrowbyname(c.section);
    EXPECT_EQ(doks.SelTyp.Utf8(), c.section);
    EXPECT_EQ(panel.Value(), c.value);
    fw::testing::ProcessEvents();
    if (c.shown) {
      EXPECT_TRUE(Ctl(c.shown).IsShown());
    }
    EXPECT_EQ(Listed(), c.listed);
  }

  // The view modes: a document list previews on page 2 and edits on page 1,
  // which waits disabled until a record is chosen; a client is previewed as
  // a report too and edited on the client page.
  ChooseMenu(*window_, "AnsichtVorschaumodus");
  EXPECT_EQ(panel.Value(), 1);
  fw::testing::ProcessEvents();
  EXPECT_TRUE(Ctl("cntReports").IsShown());
  ChooseMenu(*window_, "AnsichtBearbeitungsmodus");
  EXPECT_EQ(panel.Value(), 0);
  EXPECT_FALSE(panel.Enabled());
  window_->Auswahl().Selectrowbyname("Kunden - Personen");
  ChooseMenu(*window_, "AnsichtVorschaumodus");
  EXPECT_EQ(panel.Value(), 1);
  ChooseMenu(*window_, "AnsichtBearbeitungsmodus");
  EXPECT_EQ(panel.Value(), 2);
}

// The texts controls show from the start, before any page of theirs was
// shown, and the delivery notes' sum when there is nothing to list.
// The view keeps what its opening read from the preferences: the main
// window, which the view opens within, sets none of it afterwards.
TEST_F(DokucontrolView, TheViewKeepsThePreferencesItOpenedWith) {
  PrepareSettingsDialog();
  ZOVShared::Prefs->root->SetInteger("iva", 10);
  ZOVShared::Prefs->root->SetBoolean("Sammelrechnung", true);
  Dokucontrol& doks = Open().Doks();
  fw::testing::ProcessEvents();
  EXPECT_EQ(doks.SMwst, 10);
  EXPECT_TRUE(doks.Sammelrechnung);
  EXPECT_FALSE(doks.isLoading);
}

TEST_F(DokucontrolView, ControlsStartWithTheirInitialTexts) {
  Dokucontrol& doks = Open().Doks();
  window_->Show();
  fw::testing::ProcessEvents();
  auto texts = [&] {
    EXPECT_EQ(doks.Get<fw::Label>("lbSumme").Text().Utf8(), "0");
    EXPECT_EQ(doks.Get<fw::ComboBox>("CbLanguage").Text().Utf8(), "Deutsch/Italienisch");
    EXPECT_EQ(doks.Get<fw::ComboBox>("cboEttiket").Text().Utf8(), "Ohne");
    EXPECT_EQ(doks.Get<PSButton>("pstyp").Caption().Utf8(), "Alle");
    EXPECT_EQ(doks.Get<PSButton>("psJahr").Caption().Utf8(), "Alle");
  };
  {
    SCOPED_TRACE("opened");
    texts();
  }
  // The delivery-notes page without a client lists nothing: the sum is 0.
  window_->Auswahl().Selectrowbyname("--> Rechnung");
  fw::testing::ProcessEvents();
  EXPECT_EQ(doks.ViewPanel().Value(), 6);
  {
    SCOPED_TRACE("delivery notes to invoice, no client");
    texts();
  }
  // The client page's type chooser keeps "Alle" once its types are read.
  window_->Auswahl().Selectrowbyname("Kunden - Personen");
  ChooseMenu(*window_, "AnsichtBearbeitungsmodus");
  fw::testing::ProcessEvents();
  EXPECT_EQ(doks.Get<PSButton>("pstyp").Caption().Utf8(), "Alle");
  EXPECT_GE(doks.Get<PSButton>("pstyp").Captions().size(), 2u);
}

// A changed client page in the main window: another section, another
// working month and closing the window ask "Änderungen speichern?" first;
// Abbrechen keeps the section, the month, the window and the text typed,
// Nein goes on without storing.
TEST_F(DokucontrolView, LeavingAChangedClientPageAsksFirst) {
  namespace Expect = fw::testing::Expect;
  const std::int64_t anna = Insert("Clients", {{"Name", "Anna Berger"}, {"Adresse2", "2. Stock"}});
  Invoiceform& w = OpenOn("Kunden - Personen");
  Dokucontrol& doks = w.Doks();
  fw::Listbox& records = doks.DokListe();
  ASSERT_EQ(records.ListCount(), 1);
  records.SetListIndex(0);
  fw::TextField& second = doks.Get<fw::TextField>("txtAdresse2");
  ASSERT_EQ(second.Text().Utf8(), "2. Stock");
  second.SetText("3. Stock");
  auto asked = [](int answer) {
    Expect::Message({.title = String("Änderungen speichern?"), .message = String("Der Kunde wurde verändert.")})
        .Answer(answer);
  };
  asked(0);
  w.Auswahl().Selectrowbyname("Alle");
  EXPECT_EQ(doks.SelTyp.Utf8(), "Kunden - Personen");
  EXPECT_EQ(w.Auswahl().List(w.Auswahl().SelectedIndex()).Utf8(), "Kunden - Personen");
  EXPECT_EQ(second.Text().Utf8(), "3. Stock");
  asked(0);
  w.AnsichtMonatangezeigt()->Item(3)->Event_Action();  // a month of the working period's menu
  EXPECT_EQ(w.Monat().Utf8(), "0");
  EXPECT_EQ(second.Text().Utf8(), "3. Stock");
  asked(0);
  w.Close();
  EXPECT_FALSE(w.IsClosed());
  EXPECT_EQ(second.Text().Utf8(), "3. Stock");
  asked(2);
  w.Close();
  EXPECT_TRUE(w.IsClosed());
  EXPECT_EQ(One("SELECT Adresse2 FROM Clients WHERE ID = ?", {anna}).Utf8(), "2. Stock");
}

}  // namespace
