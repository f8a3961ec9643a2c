// The main window on a real database: the section list, the working year and
// month through the header popups and the menus, the menu bar's structure
// and the dispatch of its items by name.
#include "windows/Aboutform.h"
#include "controls/ActionBar.h"
#include "mail/POPMail.h"
#include "controls/LibraryListbox.h"
#include "documents/Dokucontrol.h"
#include "fw/PagePanel.h"
#include "fw/Label.h"
#include "fw/Listbox.h"
#include "fw/testing_dialogs.h"
#include "mainwindow/Invoiceform.h"
#include "mainwindow/Invoicemenu.h"
#include "mail/sendmail.h"
#include "mainwindow/MenuItemKinds.h"
#include "mainwindow_test_util.h"
#include "online/Downloadform.h"
#include "online/MapWindow.h"
#include "online/wUpdateWindow.h"
#include "settings/Settingsform.h"

namespace {

using namespace mwtest;
namespace Expect = fw::testing::Expect;
namespace Recorded = fw::testing::Recorded;

class MainWindow : public MainWindowTest {
 protected:
  void Press(const char* tag) { window_->LHeader_PressButton(window_->LHeader(), "", tag, 0); }
};

TEST_F(MainWindow, OpensWithSectionsCurrentYearAllMonthsAndItsDocuments) {
  const String year = ThisYearText();
  std::int64_t a = Doc("Rechnung", year, "01");
  std::int64_t b = Doc("Lieferschein", year, "05");
  Doc("Rechnung", "2001", "01");
  Insert("Nr", {{"Doc", "Strom"}, {"Nummer", "3"}});
  Invoiceform& w = Open();

  EXPECT_EQ(w.Title().Utf8(), "ZOV - Rechungswesen");
  std::vector<std::string> rows;
  for (int i = 0; i < w.Auswahl().ListCount(); ++i) rows.push_back(w.Auswahl().List(i).Utf8());
  const std::vector<std::string> expected = {
      "#Dokumente", "Alle", "Strom", "Lieferschein", "Rechnung", "FatturaPA", "Angebot", "Auftrag", "#Erweitert",
      "Tabellen", "--> Rechnung", "#Stammdaten", "Kunden - Personen", "Artikel und Leistungen", "#Übersicht",
      "Kunden Grafiken", "Artikel Grafiken", "Bericht", "#Fälligkeiten - Kalender", "Fälligkeiten", "Kalender", "-",
      "Suche"};
  EXPECT_EQ(rows, expected);
  EXPECT_TRUE(w.Auswahl().Visible());
  EXPECT_EQ(w.Auswahl().List(w.Auswahl().SelectedIndex()).Utf8(), "Alle");
  EXPECT_EQ(w.Jahr(), ThisYear());
  EXPECT_EQ(w.Monat().Utf8(), "0");
  EXPECT_EQ(Caption(0), "Arbeitsjahr: " + year.Utf8());
  EXPECT_EQ(Caption(1), "Monat: Alle");
  EXPECT_EQ(w.Doks().Typ, 1);
  EXPECT_EQ(Listed(), (std::vector<std::string>{S(b), S(a)}));  // newest first
  // The year menu: the current year checked first; the month menu: "Alle" checked.
  fw::Ref<fw::MenuItem> years = w.ArbeitsjahrMenu();
  ASSERT_EQ(years->Count(), 2);
  EXPECT_EQ(years->Item(0)->Text().Utf8(), year.Utf8());
  EXPECT_TRUE(years->Item(0)->Checked());
  EXPECT_EQ(years->Item(1)->Text().Utf8(), "2001");
  fw::Ref<fw::MenuItem> months = w.AnsichtMonatangezeigt();
  ASSERT_EQ(months->Count(), 13);
  EXPECT_TRUE(months->Item(0)->Checked());
  EXPECT_EQ(months->Item(3)->Text().Utf8(), "03");
}

TEST_F(MainWindow, SectionsListTheirDocumentsYearRowsAndTheSearchSection) {
  const String year = ThisYearText();
  std::int64_t inv = Doc("Rechnung", year, "02");
  std::int64_t note = Doc("Lieferschein", year, "02");
  std::int64_t old = Doc("Rechnung", "2023", "02");
  std::int64_t zero = Doc("0000", year, "02");
  Insert("Nr", {{"Doc", "2023"}, {"Nummer", "1"}});
  Insert("Nr", {{"Doc", "0000"}, {"Nummer", "1"}});
  Invoiceform& w = Open();

  w.Auswahl().Selectrowbyname("Rechnung");
  EXPECT_EQ(w.Doks().SelTyp.Utf8(), "Rechnung");
  EXPECT_EQ(Listed(), std::vector<std::string>{S(inv)});
  w.Auswahl().Selectrowbyname("Lieferschein");
  EXPECT_EQ(Listed(), std::vector<std::string>{S(note)});

  // Nothing searched yet: "Suche" lists nothing.
  w.Auswahl().Selectrowbyname("Suche");
  EXPECT_TRUE(Listed().empty());

  // A four-character numeric row is a year: every document of it, and the
  // query stays for "Suche".
  w.Auswahl().Selectrowbyname("2023");
  EXPECT_EQ(Listed(), std::vector<std::string>{S(old)});
  w.Auswahl().Selectrowbyname("Alle");
  w.Auswahl().Selectrowbyname("Suche");
  EXPECT_EQ(Listed(), std::vector<std::string>{S(old)});

  // "0000" is an ordinary section (a type), not a year.
  w.Auswahl().Selectrowbyname("0000");
  EXPECT_EQ(Listed(), std::vector<std::string>{S(zero)});

  // A section with a page of its own lists nothing and shows its page.
  w.Auswahl().Selectrowbyname("Kalender");
  EXPECT_TRUE(Listed().empty());
  EXPECT_EQ(w.Doks().ViewPanel().Value(), 4);
}

TEST_F(MainWindow, YearPopupListsYearsOnceAndDismissingChangesNothing) {
  const String year = ThisYearText();
  Doc("Rechnung", year, "01");
  std::int64_t old = Doc("Rechnung", "2020", "01");
  Doc("Rechnung", "", "01");
  Doc("Rechnung", "2020", "03");
  Invoiceform& w = Open();
  w.Auswahl().Selectrowbyname("Rechnung");

  Expect::PopUp("2020");
  Press("Jahr");
  ASSERT_FALSE(Recorded::PopUps().empty());
  std::vector<std::string> offered;
  for (const auto& item : Recorded::PopUps().back())
    if (item.path != String("-")) offered.push_back(item.path.Utf8());
  EXPECT_EQ(offered, (std::vector<std::string>{year.Utf8(), "2020"}));
  EXPECT_EQ(w.Jahr(), 2020);
  EXPECT_EQ(Caption(0), "Arbeitsjahr: 2020");
  EXPECT_EQ(w.Doks().SelTyp.Utf8(), "Rechnung");  // the section stays
  EXPECT_EQ(Listed().size(), 2u);
  EXPECT_TRUE(w.ArbeitsjahrMenu()->Item(1)->Checked());

  // Dismissed: neither the year nor the list changes (a reload would show
  // the document added meanwhile).
  Doc("Rechnung", "2020", "04");
  Expect::DismissPopUp();
  Press("Jahr");
  EXPECT_EQ(w.Jahr(), 2020);
  EXPECT_EQ(Listed().size(), 2u);
  (void)old;
}

TEST_F(MainWindow, MonthPopupSetsTwoDigitsAllIsZeroAndDismissingChangesNothing) {
  const String year = ThisYearText();
  std::int64_t march = Doc("Rechnung", year, "03");
  Doc("Rechnung", year, "11");
  Invoiceform& w = Open();

  struct Case {
    const char* choice;  // nullptr: dismissed
    const char* month;
    const char* caption;
    size_t listed;
  };
  const Case cases[] = {
      {"3", "03", "Monat: März", 1},
      {"11", "11", "Monat: November", 1},
      {"Alle", "0", "Monat: Alle", 2},
      {"3", "03", "Monat: März", 1},
      {nullptr, "03", "Monat: März", 1},  // dismissed: stays on March
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.choice ? c.choice : "dismissed");
    if (!c.choice) Doc("Rechnung", year, "03");  // only a reload would list it
    if (c.choice)
      Expect::PopUp(c.choice);
    else
      Expect::DismissPopUp();
    Press("Monat");
    EXPECT_EQ(w.Monat().Utf8(), c.month);
    EXPECT_EQ(Caption(1), c.caption);
    EXPECT_EQ(Listed().size(), c.listed);
  }
  EXPECT_EQ(Listed().front(), S(march));
  // The month menu follows: "03" checked, "Alle" not.
  EXPECT_TRUE(w.AnsichtMonatangezeigt()->Item(3)->Checked());
  EXPECT_FALSE(w.AnsichtMonatangezeigt()->Item(0)->Checked());
  // An unknown tag does nothing.
  Press("Anderes");
  EXPECT_EQ(w.Monat().Utf8(), "03");
}

TEST_F(MainWindow, YearAndMonthMenusSetThePeriodLikeThePopups) {
  const String year = ThisYearText();
  Doc("Rechnung", "2019", "07");
  Doc("Rechnung", year, "07");
  Invoiceform& w = Open();
  EXPECT_TRUE(ChooseMenu(w, "AnsichtMonatangezeigt") == false);  // the parent does nothing
  // The items act by themselves and report the command as not handled.
  EXPECT_FALSE(w.ArbeitsjahrMenu()->Item(1)->Event_Action());
  EXPECT_EQ(w.Jahr(), 2019);
  EXPECT_EQ(Listed().size(), 1u);
  EXPECT_FALSE(w.AnsichtMonatangezeigt()->Item(7)->Event_Action());
  EXPECT_EQ(w.Monat().Utf8(), "07");
  EXPECT_EQ(Caption(1), "Monat: Juli");
  EXPECT_FALSE(w.AnsichtMonatangezeigt()->Item(0)->Event_Action());
  EXPECT_EQ(w.Monat().Utf8(), "0");
  EXPECT_EQ(Invoiceform::MonthFromCaption("Alle").Utf8(), "0");
  EXPECT_EQ(Invoiceform::MonthFromCaption("9").Utf8(), "09");
}

TEST(MainWindowMenuBar, HasSevenMenusWithTheirItemsNamesKindsAndShortcuts) {
  fw::testing::Enable();
  fw::Ref<Invoicemenu> bar = SharedInvoicemenu();
  EXPECT_EQ(bar.get(), SharedInvoicemenu().get());
  const std::pair<const char*, int> menus[] = {{"&Ablage", 14}, {"&Bearbeiten", 8}, {"Ansicht", 7}, {"Extras", 8},
                                               {"Mail", 3},       {"PEC Mail", 3},    {"Hilfe", 4}};
  ASSERT_EQ(bar->Count(), 7);
  int separators = 0;
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(bar->Item(i)->Text().Utf8(), menus[i].first);
    EXPECT_EQ(bar->Item(i)->Count(), menus[i].second);
    for (int k = 0; k < bar->Item(i)->Count(); ++k) {
      fw::Ref<fw::MenuItem> item = bar->Item(i)->Item(k);
      EXPECT_TRUE(item->Visible() && item->AutoEnable());
      if (item->IsSeparator()) ++separators;
    }
  }
  EXPECT_EQ(separators, 13);
  // "Drucken" keeps Cmd+P; "Sichern als PDF" has a key of its own.
  EXPECT_EQ(bar->FindItem("AblageSichernalsPDF")->KeyboardShortcut().Utf8(), "Cmd+Shift+S");
  EXPECT_EQ(bar->FindItem("AblageDrucken")->KeyboardShortcut().Utf8(), "Cmd+P");
  EXPECT_EQ(bar->FindItem("FileQuit")->Text().Utf8(), "&Fenster schließen");
  EXPECT_TRUE(bar->FindItem("FileQuit").IsA<QuitMenuItem>());
  EXPECT_TRUE(bar->FindItem("mEinstellungen").IsA<PrefsMenuItem>());
  EXPECT_TRUE(bar->FindItem("HilfeMenu").IsA<ApplicationMenuItem>());
  EXPECT_TRUE(bar->FindItem("Anleitung").IsA<AppleMenuItem>());
  EXPECT_EQ(bar->FindItem("AblageLöschen")->KeyboardShortcut().Utf8(), "Cmd+D");
  EXPECT_EQ(bar->FindItem("EditClear")->KeyboardShortcut().Utf8(), "");
}

TEST_F(MainWindow, EveryAccessorFindsItsItemAndHandlersAreBoundByName) {
  Invoiceform& w = Open();
  int found = 0;
#define COUNT_ITEM(Kind, Name) found += w.Name() ? 1 : 0;
  ZOV_MAINWINDOW_ITEMS(COUNT_ITEM)
#undef COUNT_ITEM
  EXPECT_EQ(found, 54);
  for (const char* name : {"HilfeÜberZOV", "AblageNeu", "AblageLöschen", "AblageSichern", "AblageDrucken",
                           "AblageSichernalsPDF", "AblagePDFalsMailversenden", "AnsichtBearbeitungsmodus",
                           "AnsichtVorschaumodus", "AnsichtVollbildmodus", "MailNeuesMail", "MailMailslesen",
                           "ExtrasFormulardesigner", "ExtrasFormularbearbeiten", "mEinstellungen",
                           "HilfeAktualisierung", "HilfeVorhandeneDateienkontrollieren", "ExtrasGoogleMaps",
                           "ArbeitsjahrMenu", "AnsichtMonatangezeigt", "Anleitung"})
    EXPECT_TRUE(w.HasMenuHandler(name)) << name;
  EXPECT_FALSE(w.HasMenuHandler("Ablageimportieren"));
  // Binding to a window of another class is a program error.
  fw::Window other;
  EXPECT_THROW(w.AddMenuHandlers(other), fw::IllegalCastException);
}

TEST_F(MainWindow, ItemsOpenTheirWindowsAndApplicationItemsPassThrough) {
  Invoiceform& w = Open();
  // Saving in the calendar without a chosen document saves nothing and
  // says nothing.
  w.Auswahl().Selectrowbyname("Kalender");
  const size_t shown = fw::testing::Recorded::Messages().size();
  EXPECT_TRUE(ChooseMenu(w, "AblageSichern"));
  EXPECT_EQ(fw::testing::Recorded::Messages().size(), shown);
  // Windows of their own open modally.
  int opened = 0;
  Expect::Message({.message = "Unter Einstellungen bitte die Serverdaten für den SMTP Server eingeben!"}).Answer(1);
  Expect::Modal<sendmail>([&](sendmail& mail) {
    ++opened;
    mail.Close();
  });
  EXPECT_TRUE(ChooseMenu(w, "MailNeuesMail"));
  PrepareSettingsDialog();
  Expect::Modal<Settingsform>([&](Settingsform& settings) {
    ++opened;
    settings.Close();
  });
  EXPECT_TRUE(ChooseMenu(w, "mEinstellungen"));
  Expect::Modal<Aboutform>([&](Aboutform& about) {
    ++opened;
    about.Close();
  });
  EXPECT_TRUE(ChooseMenu(w, "HilfeÜberZOV"));
  Expect::Message({.message = "Maileinstellungen fehlen! Unter Einstellungen eingeben!"}).Answer(1);
  Expect::Modal<POPMail>([&](POPMail& mail) {
    ++opened;
    mail.Close();
  });
  EXPECT_TRUE(ChooseMenu(w, "MailMailslesen"));
  EXPECT_EQ(opened, 4);
  // The others open beside the main window, one instance each. No update
  // server is set: the check says it was not reached.
  Expect::Message({.title = "Fehler", .message = "Update-Server nicht erreichbar!"}).Answer(1);
  EXPECT_TRUE(ChooseMenu(w, "HilfeAktualisierung"));
  EXPECT_TRUE(ChooseMenu(w, "HilfeVorhandeneDateienkontrollieren"));
  EXPECT_TRUE(ChooseMenu(w, "ExtrasGoogleMaps"));
  EXPECT_TRUE(ChooseMenu(w, "ExtrasGoogleMaps"));
  int update = 0, download = 0, map = 0;
  for (int i = 0; i < fw::WindowCount(); ++i) {
    fw::Window* x = fw::WindowAt(i);
    update += dynamic_cast<wUpdateWindow*>(x) && x->Visible() ? 1 : 0;
    download += dynamic_cast<Downloadform*>(x) && x->Visible() ? 1 : 0;
    map += dynamic_cast<MapWindow*>(x) && x->Visible() ? 1 : 0;
  }
  EXPECT_EQ(update, 1);
  EXPECT_EQ(download, 1);
  EXPECT_EQ(map, 1);

  // Items the window binds nothing to reach the application's handler of
  // that name, letter case ignored.
  int imports = 0;
  fw::App().AddMenuHandler("AblageImportieren", [&] {
    ++imports;
    return true;
  });
  EXPECT_TRUE(ChooseMenu(w, "Ablageimportieren"));
  EXPECT_EQ(imports, 1);
  // The parents of the year and month menus pass on and do nothing.
  EXPECT_FALSE(ChooseMenu(w, "ArbeitsjahrMenu"));
}

TEST_F(MainWindow, ViewModesEnableTheirItemsAndFullScreenToggles) {
  Invoiceform& w = Open();
  ChooseMenu(w, "AnsichtVorschaumodus");
  w.Event_EnableMenuItems();
  EXPECT_FALSE(w.AblageSichern()->Enabled());
  EXPECT_FALSE(w.AblageLöschen()->Enabled());
  for (auto item : {w.AblageSichernalsPDF(), w.AblagePDFalsMailversenden(), w.AblageDrucken(), w.ExtrasFormularbearbeiten()})
    EXPECT_TRUE(item->Enabled());
  ChooseMenu(w, "AnsichtBearbeitungsmodus");
  w.Event_EnableMenuItems();
  EXPECT_TRUE(w.AblageSichern()->Enabled());
  EXPECT_TRUE(w.AblageLöschen()->Enabled());
  for (auto item : {w.AblageSichernalsPDF(), w.AblagePDFalsMailversenden(), w.AblageDrucken(), w.ExtrasFormularbearbeiten()})
    EXPECT_FALSE(item->Enabled());

  EXPECT_TRUE(w.MenuBarVisible());
  ChooseMenu(w, "AnsichtVollbildmodus");
  EXPECT_FALSE(w.MenuBarVisible());
  w.SendESC();
  EXPECT_TRUE(w.MenuBarVisible());
  ChooseMenu(w, "AnsichtVollbildmodus");
  ChooseMenu(w, "AnsichtVollbildmodus");
  EXPECT_TRUE(w.MenuBarVisible());
}

}  // namespace
