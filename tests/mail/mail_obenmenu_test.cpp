// The mail windows' menu bar: its menus and items, every name found once in
// its menu, one item per key sequence among the items a window can reach,
// and the four mail windows' handlers.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "fw/Application.h"
#include "fw/CredentialStore.h"
#include "fw/MenuItem.h"
#include "fw/TextField.h"
#include "fw/Window.h"
#include "fw/testing.h"
#include "mail/Obenmenu.h"
#include "mail/PECMail.h"
#include "mail/POPMail.h"
#include "mail/sendmail.h"
#include "mail/sendmailpec.h"

namespace {

namespace Sim = fw::testing::Sim;

// Expected item names for each menu, separators included, in the order the menu shows them. The
// map sorts its own keys, so the order of the menus themselves is not held here but in the first
// test's list. A new, moved or renamed item has to be changed here too.
const std::map<std::string, std::vector<std::string>> kMenus = {
    {"FileMenu",
     {"AblageNeu", "AblageDatensatzlöschen", "AblageSichern", "UntitledSeparator2", "AblageEingabeabbrechen",
      "UntitledSeparator7", "AblageDrucken", "AblageKontoauszugdrucken", "AblageLieferscheinA5", "UntitledSeparator4",
      "AblageAlsMailversendenBild", "UntitledSeparator12", "AblageDatensichernunter", "AblageImportieren",
      "UntitledSeparator8", "AblageBildschirmdrucken", "UntitledSeparator1", "AblageBeenden"}},
    {"EditMenu",
     {"EditUndo", "UntitledMenu1", "EditCut", "EditCopy", "EditPaste", "EditClear", "UntitledMenu0", "EditSelectAll"}},
    {"DatenMenu",
     {"DatenNeuerLieferschein", "UntitledSeparator", "goKunden", "goArtikel", "goRechnungen", "goLieferscheine",
      "UntitledSeparator0", "goReport", "UntitledSeparator3", "DatenRechnungsdetails", "UntitledSeparator9",
      "AblageNeuerKunde", "AblageNeuerArtikel", "DatenNeueRechnung"}},
    {"ExtrasMenu",
     {"ExtrasEinstellungen", "sqlBefehl", "UntitledSeparator5", "NaviVor", "NaviZurück", "UntitledSeparator6",
      "ExtrasLieferscheinJahrfiltern", "Lieferscheindown", "UntitledItem1", "ExtrasRechnungenerweitert"}},
    {"MailMenu",
     {"MailMailsenden", "MailMailempfangen", "MailAnhangeinfügen", "MailPDFAnhangzeigen", "UntitledSeparator10",
      "MailMailzurückschreiben", "UntitledSeparator11", "MailMailnachoben", "MailMailnachunten"}},
    {"DruckvorlagenMenu",
     {"DruckvorlagenNeueVorlage", "FormulareFormularbearbeiten", "UntitledSeparator13", "FormulareNormaleRechnung"}},
    {"HilfeMenu", {"HilfeZOVAktualisiserung", "HilfeÜber"}},
};

// Appends every item below m to out, depth first: an item comes before its own children, and m
// itself is not added. out is not cleared, so a caller starts with an empty vector.
void Collect(const fw::Ref<fw::MenuItem>& m, std::vector<fw::Ref<fw::MenuItem>>& out) {
  for (int i = 0; i < m->Count(); ++i) {
    out.push_back(m->Item(i));
    Collect(m->Item(i), out);
  }
}

TEST(Obenmenu, SevenMenusHoldTheirItemsOnceInOrder) {
  fw::testing::Enable();
  fw::Ref<Obenmenu> bar = SharedObenmenu();
  EXPECT_EQ(SharedObenmenu(), bar);  // built once
  ASSERT_EQ(bar->Count(), 7);
  // Position i in this list belongs to position i in the captions below and to the bar's i-th
  // menu, so the three must stay in step.
  const char* const order[] = {"FileMenu", "EditMenu", "DatenMenu", "ExtrasMenu", "MailMenu", "DruckvorlagenMenu",
                               "HilfeMenu"};
  // Compared with Text() as it stands, so the ampersand is part of the expected caption.
  const char* const captions[] = {"&Ablage", "&Bearbeiten", "&Daten", "Extras", "Mail", "Formulare", "Hilfe"};
  std::map<std::string, int> seen;
  for (int i = 0; i < 7; ++i) {
    fw::Ref<fw::MenuItem> menu = bar->Item(i);
    EXPECT_EQ(menu->Name().Utf8(), order[i]);
    EXPECT_EQ(menu->Text().Utf8(), captions[i]);
    // Menu names and item names are counted in one map, so an item named like a menu, or like an
    // item of another menu, is found as well.
    ++seen[menu->Name().Utf8()];
    std::vector<std::string> names;
    for (int k = 0; k < menu->Count(); ++k) {
      names.push_back(menu->Item(k)->Name().Utf8());
      ++seen[menu->Item(k)->Name().Utf8()];
      EXPECT_TRUE(menu->Item(k)->Visible());
      EXPECT_TRUE(menu->Item(k)->AutoEnable());
      EXPECT_FALSE(menu->Item(k)->Checked());
      EXPECT_EQ(menu->Item(k)->Count(), 0);
    }
    // Comparing whole vectors checks order and completeness at once. A menu name that kMenus lacks
    // makes at() throw, which fails the test.
    EXPECT_EQ(names, kMenus.at(order[i]));
  }
  // 65 items (18 + 8 + 14 + 10 + 9 + 4 + 2) and the 7 menus make 72 different names. Separators
  // count too, which is why each carries its own number.
  EXPECT_EQ(seen.size(), 72u);
  for (const auto& [name, n] : seen) EXPECT_EQ(n, 1) << name;
}

TEST(Obenmenu, EachKeySequenceReachesOneItemOfAWindow) {
  fw::testing::Enable();
  std::vector<fw::Ref<fw::MenuItem>> items;
  Collect(SharedObenmenu(), items);
  // Groups item names by key sequence; items without a shortcut stay out, as they would otherwise
  // all meet under one empty key.
  std::map<std::string, std::vector<std::string>> byKeys;
  for (const auto& item : items)
    if (!item->KeyboardShortcut().IsEmpty()) byKeys[item->ShortcutKeys().Utf8()].push_back(item->Name().Utf8());
  for (const auto& [keys, names] : byKeys) {
    if (names.size() == 1) continue;
    // Only the attachment items share a key, and no window binds both.
    EXPECT_EQ(names, (std::vector<std::string>{"MailAnhangeinfügen", "MailPDFAnhangzeigen"})) << keys;
  }
  // This map holds the shortcut as written on the item, such as "Cmd+Z", while the grouping above
  // uses ShortcutKeys().
  std::map<std::string, std::string> keyOf;
  for (const auto& item : items) keyOf[item->Name().Utf8()] = item->KeyboardShortcut().Utf8();
  EXPECT_EQ(keyOf["EditUndo"], "Cmd+Z");
  EXPECT_EQ(keyOf["EditSelectAll"], "Cmd+A");
  EXPECT_NE(keyOf["MailMailsenden"], "Cmd+Z");
  EXPECT_NE(keyOf["AblageNeuerArtikel"], "Cmd+A");
  for (const char* const* list : {sendmail::kMenuItems, sendmailpec::kMenuItems, POPMail::kMenuItems, PECMail::kMenuItems}) {
    std::set<std::string> bound;
    // Each window's list ends with a null pointer, which stops this loop; a list without it would
    // be read past its end.
    for (const char* const* n = list; *n; ++n) bound.insert(*n);
    // This is what makes the shared key above acceptable: a window may bind one of the two
    // attachment items, but not both.
    EXPECT_FALSE(bound.count("MailAnhangeinfügen") && bound.count("MailPDFAnhangzeigen"));
    EXPECT_FALSE(bound.count("AblageNeuerArtikel"));
  }
}

TEST(Obenmenu, MailWindowsShowTheBarAndCmdGReachesTheirAttachmentItem) {
  fw::testing::Enable();
  fw::testing::Credentials::UseMemory();
  // A composer without an account says so when it opens.
  fw::testing::Expect::Message({.message = "Unter Einstellungen bitte die Serverdaten für den SMTP Server eingeben!"})
      .Answer(1);
  // The answer is set up before the window is made, because the message already comes while
  // fw::New runs, before Show().
  auto composer = fw::New<sendmail>();
  // The mail window connects when it opens; without an account it says so.
  fw::testing::Expect::Message({.message = "Maileinstellungen fehlen! Unter Einstellungen eingeben!"}).Answer(1);
  auto box = fw::New<POPMail>();
  EXPECT_EQ(composer->MenuBar(), SharedObenmenu());
  EXPECT_EQ(box->MenuBar(), SharedObenmenu());
  // No text is given, so this message is answered without its wording being checked.
  fw::testing::Expect::Message().Answer(1);
  EXPECT_EQ(fw::New<sendmailpec>()->MenuBar(), SharedObenmenu());
  fw::testing::Expect::Message({.message = "Maileinstellungen fehlen! Unter Einstellungen eingeben!"}).Answer(1);
  EXPECT_EQ(fw::New<PECMail>()->MenuBar(), SharedObenmenu());
  composer->Show();
  fw::testing::ProcessEvents();
  // Cmd+G asks for a file to attach, Cmd+M sends (and says what is missing).
  fw::testing::Expect::OpenFile(nullptr);
  // Control is pressed here for a shortcut the menu writes as "Cmd".
  Sim::Key(*composer, "g", Sim::Control);
  fw::testing::Expect::Message({.message = "Es fehlt der Empfänger!"}).Answer(1);
  Sim::Key(*composer, "m", Sim::Control);
  // The log keeps the chosen items in order. Attaching is logged although no file was picked, and
  // sending although the recipient is missing.
  EXPECT_EQ(composer->menuLog, (std::vector<std::string>{"MailAnhangeinfügen", "MailMailsenden"}));
  box->Show();
  fw::testing::ProcessEvents();
  Sim::Key(*box, "g", Sim::Control);
  // The same key as in the composer, but this window binds the other attachment item, so that one
  // is reached.
  EXPECT_EQ(box->menuLog, (std::vector<std::string>{"MailPDFAnhangzeigen"}));
  composer->Close();
  box->Close();
  // Lets the closing of both windows run through before the credential store is switched back.
  fw::testing::ProcessEvents();
  fw::testing::Credentials::UseSystem();
}

}  // namespace
