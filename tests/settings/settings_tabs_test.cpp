// The tabs at work: numbering and default texts, program modes, the invoice
// templates, putting the report templates aside, the factory reset, the
// compaction of the database, the mail servers' rules, fonts, colours and
// the section list's row height, the chamber field, the logo's menu and the
// update check.
#include <sys/stat.h>

#include "controls/FontPopupMenu.h"
#include "controls/ImageWellex.h"
#include "controls/LibraryListbox.h"
#include "controls/PSButton.h"
#include "controls/class_iOS_Button.h"
#include "controls/cntColorPicker.h"
#include "controls/cnvRectangleFilled.h"
#include "fw/CheckBox.h"
#include "fw/ComboBox.h"
#include "fw/Fonts.h"
#include "fw/Graphics.h"
#include "fw/GroupBox.h"
#include "fw/Label.h"
#include "fw/Locale.h"
#include "fw/Picture.h"
#include "fw/PopupMenu.h"
#include "fw/PushButton.h"
#include "fw/Slider.h"
#include "fw/TabPanel.h"
#include "fw/TextArea.h"
#include "fw/TextField.h"
#include "online/wUpdateWindow.h"
#include "settings_fixture.h"

namespace settingstest {
namespace {

using Tabs = SettingsTest;

// Adds a document of the given type with the number 1. The tests call it before Open(), because
// the type popup offers only the types of documents that exist. The ASSERT inside leaves this
// helper alone: on a failed insert the calling test still runs on.
void AddDoc(const char* type) {
  ASSERT_TRUE(ZOVShared::DataDB->SQLExecute("INSERT INTO Docs (Doctyp, Nummer) VALUES (?, '1')", type));
}

// The Nr row keeps the last number used and the field shows the next one, so a stored 41 appears
// as 42 and saving 42 writes 41 again. Pushing the save button repeatedly in one open window must
// keep hitting the row of the type chosen in the popup.
TEST_F(Tabs, TheNumberingShowsTheNextNumberAndStoresTheShownTextsEmptyOnesIncluded) {
  OpenPrefs();
  AddDoc("Rechnung");
  AddDoc("Auftrag");
  // Both rows go first: "Rechnung" then gets known values, while "Auftrag" stays without a row, so
  // that choosing it further down has to create one.
  ASSERT_TRUE(DB().SQLExecute("DELETE FROM Nr WHERE Doc IN ('Rechnung', 'Auftrag')"));
  ASSERT_TRUE(
      DB().SQLExecute("INSERT INTO Nr (Doc, Nummer, Anrede, Fustext, Lager) VALUES ('Rechnung', '41', 'Kopf', "
                      "'Fuss', 1)"));
  auto w = Open();
  ASSERT_EQ(w->popTyp().ListCount(), 2);  // only the types of existing documents
  // The popup's order is not assumed. With exactly two entries, "Rechnung" is at 0 or else at 1.
  w->popTyp().SetListIndex(w->popTyp().List(0) == String("Rechnung") ? 0 : 1);
  EXPECT_EQ(w->txNummer().Text().Utf8(), "42");
  EXPECT_EQ(w->txAnrede().Text().Utf8(), "Kopf");
  EXPECT_TRUE(w->iosLager().Value());
  // What is stored is the shown number less one: 100 gives 99 and 1 gives 0. 0, an empty field and
  // plain text all end at 0, while -5 is written as it is and does not become -6.
  const struct {
    const char* shown;
    const char* stored;
  } numbers[] = {{"42", "41"}, {"100", "99"}, {"1", "0"}, {"0", "0"}, {"", "0"}, {"abc", "0"}, {"-5", "-5"}};
  for (const auto& n : numbers) {
    w->txNummer().SetText(n.shown);
    w->btSave().Push();
    EXPECT_EQ(Sql("SELECT Nummer FROM Nr WHERE Doc = 'Rechnung'"), n.stored) << n.shown;
  }
  // A cleared header and footer are stored empty, the switch as shown.
  w->txAnrede().SetText("");
  w->txFustext().SetText("");
  w->iosLager().SetValue(false);
  w->txNummer().SetText("42");
  w->btSave().Push();
  // In SQLite, joining with || yields NULL as soon as one part is NULL. "41|||0" can therefore
  // only come out if header and footer are empty strings.
  EXPECT_EQ(Sql("SELECT Nummer || '|' || Anrede || '|' || Fustext || '|' || Lager FROM Nr WHERE Doc = 'Rechnung'"),
            "41|||0");
  // "Auftrag" had no row: choosing it made one, starting at 1, no stock.
  w->popTyp().SetListIndex(w->popTyp().List(0) == String("Auftrag") ? 0 : 1);
  EXPECT_EQ(w->txNummer().Text().Utf8(), "1");
  EXPECT_FALSE(w->iosLager().Value());
  EXPECT_EQ(Sql("SELECT Nummer FROM Nr WHERE Doc = 'Auftrag'"), "0");
  // A type whose row went away meanwhile: both messages, nothing stored.
  ASSERT_TRUE(DB().SQLExecute("DELETE FROM Nr WHERE Doc = 'Auftrag'"));
  // Both answers are queued before the push, since that one push raises both messages. The
  // explanation checked afterwards belongs to the second, which is the last one recorded.
  Expect::Message({.message = String("Fehler beim Nummerieren! - Operation wird abgebrochen!")}).Answer(1);
  Expect::Message({.title = String("Fehler"), .message = String("Fehler")}).Answer(1);
  w->btSave().Push();
  EXPECT_EQ(Recorded::Messages().back().explanation.Utf8(), "Fehler beim Setzen der Nummerierung!");
  // Saving does not bring the deleted row back; only choosing the type creates one.
  EXPECT_EQ(Sql("SELECT count(*) FROM Nr WHERE Doc = 'Auftrag'"), "0");
  w->Close();
}

TEST_F(Tabs, TheTemplateButtonFillsTheTextsOfTheChosenType) {
  OpenPrefs();
  // The bank text comes from the company record and ends up as the last line of the invoice
  // footer, below the request for payment.
  ASSERT_TRUE(DB().SQLExecute("UPDATE Firma SET Bank = ?", "IBAN DE00"));
  for (const char* type : {"rechnung", "Angebot", "Lieferschein", "Bestellung", "FatturaPA"}) AddDoc(type);
  auto w = Open();
  // Selects the entry that matches exactly and then calls the button's handler directly. A type
  // that is not in the list would leave the selection alone, and the handler would run for the
  // type chosen before.
  auto choose = [&](const char* type) {
    for (int i = 0; i < w->popTyp().ListCount(); ++i)
      if (w->popTyp().List(i).Exact(type)) w->popTyp().SetListIndex(i);
    w->PSButton1_Action(w->PSButton1());
  };
  choose("rechnung");  // any letter case
  EXPECT_EQ(w->txAnrede().Text().Utf8(),
            "Sehr geehrte Damen und Herren,\nvielen Dank für Ihren Auftrag, den wir gern für Sie ausführten.");
  EXPECT_EQ(w->txFustext().Text().Utf8(),
            "Bitte zahlen Sie den fälligen Rechnungsendbetrag auf unser Konto ein.\nIBAN DE00");
  choose("Angebot");
  EXPECT_EQ(w->txFustext().Text().Utf8(),
            "Wir danken für Ihre Anfrage und halten uns an unser Angebot 4 Wochen gebunden");
  EXPECT_NE(w->txAnrede().Text().Utf8().find("\nMit freundlichen Grüßen"), std::string::npos);
  choose("Bestellung");
  EXPECT_NE(w->txAnrede().Text().Utf8().find("allerbester Qualität"), std::string::npos);
  choose("FatturaPA");
  // The header still held the order text from the step before, so an empty field here shows that
  // the button overwrites old text even when the type's template is blank.
  EXPECT_EQ(w->txAnrede().Text().Utf8(), "");
  EXPECT_EQ(w->txFustext().Text().Utf8(), "");
  w->Close();
}

TEST_F(Tabs, TheProgramModesSetTheirRowsRulesAndTheTemplatesListTheInvoices) {
  // Each stored mode with the row it selects and the controls it enables. The stored value is not
  // the row: 55 is row 3 and 3 is row 4. 7 and 0 belong to no row and leave the popup at -1.
  const struct {
    int stored;
    int row;
    bool tank, mitIvaEnabled, sammelEnabled;
  } modes[] = {{1, 0, false, true, true},    {2, 1, true, false, false},  {9972, 2, true, false, false},
               {55, 3, false, false, false}, {3, 4, false, false, false}, {7, -1, true, true, true},
               {0, -1, false, true, true}};
  for (const auto& m : modes) {
    // Both switches are stored as off, so a mode that forced one of them on while the window opens
    // would be noticed.
    WritePrefs("<key>Zovart</key><integer>" + std::to_string(m.stored) +
               "</integer><key>MitIVA</key><false/><key>Sammelrechnung</key><false/>\n");
    auto w = Open();
    EXPECT_EQ(w->pArt().ListIndex(), m.row) << m.stored;
    EXPECT_EQ(w->Gtank().Enabled(), m.tank) << m.stored;
    EXPECT_EQ(w->chkMitIva().Enabled(), m.mitIvaEnabled) << m.stored;
    EXPECT_EQ(w->chkSammel().Enabled(), m.sammelEnabled) << m.stored;
    // Opening shows the stored values; only a choice forces them.
    EXPECT_FALSE(w->chkMitIva().Value());
    EXPECT_FALSE(w->chkSammel().Value());
    w->bOK().Push();
    // OK writes back the mode that was read, even without a selected row: 7 stays 7 and does not
    // turn into something derived from -1.
    EXPECT_EQ(PlistValue("Zovart"), std::to_string(m.stored));
  }
  // The loop's last pass stored mode 0, so this window starts with no row selected. The choices
  // that follow build on each other, because a switch forced on by one mode is still on when the
  // next is chosen.
  auto w = Open();
  w->pArt().SetListIndex(3);  // "Haushalt"
  EXPECT_EQ(w->Progart(), 55);
  EXPECT_TRUE(w->chkMitIva().Value());
  EXPECT_FALSE(w->chkSammel().Value());
  EXPECT_FALSE(w->Gtank().Enabled());
  w->pArt().SetListIndex(0);
  EXPECT_TRUE(w->chkMitIva().Enabled());
  // Going back to row 0 unlocks the box but does not restore its earlier state: it was off when
  // the window opened and stays on after row 3 forced it.
  EXPECT_TRUE(w->chkMitIva().Value());
  w->pArt().SetListIndex(1);  // "Nur Mailprogramm"
  EXPECT_TRUE(w->Gtank().Enabled());
  EXPECT_TRUE(w->chkSammel().Value());
  EXPECT_TRUE(w->chkMitIva().Value());
  // The invoice templates, in the catalogue's order.
  std::vector<std::string> names;
  for (int i = 0; i < w->popTemplate().ListCount(); ++i) names.push_back(w->popTemplate().List(i).Utf8());
  EXPECT_EQ(names, (std::vector<std::string>{"Rechnung", "Rechnung grün", "Rechnung rot", "Rechnung blau",
                                             "Rechnung Style", "Rechnung einfach", "Rechnung eco", "Sammelrechnung",
                                             "Sammelrechnung grün", "Sammelrechnung eco", "Rechnung Körperschaften",
                                             "Sammelrechnung Körperschaften"}));
  w->Close();
}

// A changed program mode takes effect at the next start, and saving it says
// so; saving the same mode again says nothing.
TEST_F(Tabs, SavingAChangedProgramModeSaysItTakesEffectAtTheNextStart) {
  WritePrefs("<key>Zovart</key><integer>1</integer>\n");
  auto w = Open();
  w->pArt().SetListIndex(2);  // "Tankstelle - Anzeige: Gesamtbetrag mit MwSt."
  Expect::Message({.title = String("Programmbetriebsart")}).Answer(1);
  // The count is taken after the choice in the popup and before OK, so the one additional message
  // must come from saving.
  const std::size_t before = Recorded::Messages().size();
  w->bOK().Push();
  ASSERT_EQ(Recorded::Messages().size(), before + 1);
  EXPECT_EQ(Recorded::Messages().back().message.Utf8(),
            "Die geänderte Programmbetriebsart gilt erst nach einem Neustart des Programms.");
  EXPECT_EQ(PlistValue("Zovart"), "9972");
  // The new window reads 9972 back. Saving it unchanged must leave the message count where it was,
  // at before + 1.
  w = Open();
  w->bOK().Push();
  EXPECT_EQ(Recorded::Messages().size(), before + 1);
  EXPECT_EQ(Expect::PendingDialogs(), 0);
}

// "Deleting" here means that the whole folder is moved to a sibling named reports.bak-... and an
// empty reports folder takes its place. The user's own layouts therefore survive in the moved
// folder.
TEST_F(Tabs, DeletingTheTemplatesPutsTheReportsFolderAsideWithoutFollowingLinks) {
  OpenPrefs();
  const fs::path reports = data_ / "reports";
  const fs::path outside = base_ / "outside";
  fs::create_directories(reports / "nested");
  fs::create_directories(outside);
  std::ofstream(reports / "nested" / "mine.kdf") << "own layout";
  std::ofstream(outside / "keep.txt") << "keep";
  // A link to a folder outside the data folder. It has to travel as a link: a recursive delete or
  // copy that went through it would touch keep.txt or duplicate the foreign folder.
  fs::create_directory_symlink(outside, reports / "link");
  auto w = Open();
  // Abbrechen in the question: nothing happens.
  Expect::Message({.title = String("Achtung wirklich löschen?")}).Answer(0);
  w->delReports().Push();
  EXPECT_TRUE(fs::exists(reports / "nested" / "mine.kdf"));
  Expect::Message({.title = String("Achtung wirklich löschen?")}).Answer(1);
  Expect::Message({.title = String("Bestätigung!"), .message = String("Löschvorgang abgeschlossen!")}).Answer(1);
  w->delReports().Push();
  EXPECT_TRUE(fs::is_directory(reports));
  EXPECT_TRUE(fs::is_empty(reports));
  EXPECT_TRUE(fs::exists(outside / "keep.txt"));  // the link's target untouched
  int asides = 0;
  // Counts the entries whose name starts with the prefix; rfind with position 0 matches at the
  // beginning only. One is expected although the button was pushed twice, as the first question
  // was answered with Abbrechen.
  for (const auto& e : fs::directory_iterator(data_))
    if (e.path().filename().string().rfind("reports.bak-", 0) == 0) {
      ++asides;
      EXPECT_TRUE(fs::exists(e.path() / "nested" / "mine.kdf"));
      // is_symlink looks at the entry itself and not at its target, so a folder copied in place of
      // the link would fail here.
      EXPECT_TRUE(fs::is_symlink(e.path() / "link"));
    }
  EXPECT_EQ(asides, 1);
  // The folder missing: the error, never the confirmation.
  fs::remove_all(reports);
  Expect::Message({.title = String("Achtung wirklich löschen?")}).Answer(1);
  Expect::Message({.title = String("Fehler"), .message = String("Fehlender Ordner")}).Answer(1);
  w->delReports().Push();
  EXPECT_EQ(Recorded::Messages().back().explanation.Utf8(), reports.string() + " nicht vorhanden!");
  // A move that fails (the data folder cannot take the moved folder): shown.
  fs::create_directories(reports);
  ::chmod(data_.c_str(), 0500);
  // Mode 0500 takes the write permission from the data folder, so an entry in it cannot be
  // renamed. Root is not bound by the mode bits, the move would succeed, and this part is left out
  // for it. The permission is given back afterwards.
  if (::access((data_ / "x").c_str(), F_OK) != 0 && ::geteuid() != 0) {
    Expect::Message({.title = String("Achtung wirklich löschen?")}).Answer(1);
    Expect::Message({.title = String("Fehler")}).Answer(1);
    w->delReports().Push();
    EXPECT_NE(Recorded::Messages().back().message.Utf8(), "Löschvorgang abgeschlossen!");
  }
  ::chmod(data_.c_str(), 0700);
  w->Close();
}

TEST_F(Tabs, TheFactoryResetStartsAFreshStoreShowsItsModeAndFillsThePortsOnce) {
  WritePrefs(
      "<key>Zovart</key><integer>55</integer><key>Kommas</key><integer>5</integer>"
      "<key>Datadir</key><string>/nowhere/else</string>\n");
  // Two ports are set before the window opens. The popup shows two on opening and must still show
  // two after the reset, which would be four if the reset filled the list a second time.
  fw::testing::SerialPorts::Set({{"ttyS0", "/dev/ttyS0"}, {"ttyS1", "/dev/ttyS1"}});
  // A preferences file of the same name in the working folder is never the
  // fallback.
  const fs::path cwd = fs::current_path();
  fs::current_path(base_);
  // The 7 differs both from the stored 5 and from the default 3, so the value seen after the reset
  // tells which source it came from.
  std::ofstream(base_ / "it.zov.ZOV.plist")
      << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
         "<key>Kommas</key><integer>7</integer>\n</dict>\n</plist>\n";
  auto w = Open();
  EXPECT_EQ(w->pArt().ListIndex(), 3);
  EXPECT_EQ(w->cboSerial().ListCount(), 2);
  Expect::Message({.title = String("Achtung wirklich löschen?")}).Answer(1);
  Expect::Message({.message = String("Werkseinstellung abgeschlossen!")}).Answer(1);
  w->btWerk().Push();
  // The reset removes the preferences file, and the defaults live in memory until OK writes them.
  // That is why the last check finds Kommas in the file again, now as 3.
  EXPECT_FALSE(PrefsFileExists());
  EXPECT_EQ(w->pArt().ListIndex(), 0);
  EXPECT_EQ(w->Progart(), 1);
  EXPECT_FALSE(w->Gtank().Enabled());
  EXPECT_EQ(w->cboSerial().ListCount(), 2);
  EXPECT_EQ(w->cboKomma().Text().Utf8(), "3");
  EXPECT_EQ(ZOVShared::Kommas, 3);
  EXPECT_EQ(ZOVShared::RowheightList, 65);
  EXPECT_EQ(ZOVShared::AlternateColor, fw::Color::RGB(0xF2, 0xF2, 0xEB));
  EXPECT_EQ(ZOVShared::DataFolderPath.Utf8(), (fs::path(std::getenv("HOME")) / "ZOV").string());
  // The fallback is never taken from the working folder.
  EXPECT_FALSE(ZOVShared::Prefs->org);
  // The working folder belongs to the whole process, so it is put back before the test goes on.
  fs::current_path(cwd);
  w->bOK().Push();
  EXPECT_EQ(PlistValue("Kommas"), "3");
}

TEST_F(Tabs, CompactingMeasuresTheOpenFileRunsOutsideATransactionAndReportsALock) {
  OpenPrefs();
  // The "C" locale gives a decimal point, which the expected text built with snprintf below relies
  // on.
  fw::Locale::Override("C");
  ASSERT_TRUE(DB().SQLExecute("CREATE TABLE Blobs (b BLOB)"));
  const std::string blob(64 * 1024, 'x');
  // 32 blobs of 65,536 bytes make 2,097,152 bytes, just above the limit asserted below. Deleting
  // the rows only marks their pages as free, so the file keeps its size until it is compacted.
  for (int i = 0; i < 32; ++i) ASSERT_TRUE(DB().SQLExecute("INSERT INTO Blobs VALUES (?)", fw::String(blob)));
  ASSERT_TRUE(DB().SQLExecute("DELETE FROM Blobs"));
  const auto before = fs::file_size(data_ / "ZOVDB.rsd");
  ASSERT_GT(before, 2000000u);
  auto w = Open();
  // A transaction left open does not stop it.
  ASSERT_TRUE(DB().BeginTransaction());
  // No title or text is required here, so the message is answered whatever it says; its text is
  // checked from the recording afterwards.
  Expect::Message().Answer(1);
  // SQLite refuses VACUUM while a transaction is open on the same connection. The smaller file
  // below shows that the open transaction was ended before the compaction ran.
  w->btVakuum().Action(w->btVakuum());
  const auto after = fs::file_size(data_ / "ZOVDB.rsd");
  EXPECT_LT(after, before / 4);
  const std::string summary = Recorded::Messages().back().message.Utf8();
  EXPECT_NE(summary.find("Aufräumung wurde erfolgreich abgeschlossen: "), std::string::npos);
  char expected[64];
  // Kilobytes are counted with 1000, not 1024: a file of 20,480 bytes would read "20.48 KB".
  std::snprintf(expected, sizeof expected, "Datenbank jetzt: %.2f KB", static_cast<double>(after) / 1000.0);
  EXPECT_NE(summary.find(expected), std::string::npos) << summary;
  // The prefix "Datenbank jetzt: " is 17 characters long, so expected + 17 points at the bare
  // size, the same figure the label must show.
  EXPECT_EQ(w->lblsize().Text().Utf8(), std::string("Größe der Datenbank: ") + (expected + 17));

  // Another connection holds a lock: the database is said to be in use by
  // another program, no summary.
  fw::SQLiteDatabase other(String((data_ / "ZOVDB.rsd").string()));
  ASSERT_TRUE(other.Connect());
  ASSERT_TRUE(other.BeginTransaction());
  // A plain BEGIN takes no lock in SQLite; the write does. Without this insert the compaction
  // might find the database free.
  ASSERT_TRUE(other.SQLExecute("INSERT INTO Database (Version) VALUES ('x')"));
  // A short waiting time lets the locked attempt give up quickly instead of holding up the test.
  DB().SetBusyTimeout(50);
  Expect::Message({.title = String("Datenbank belegt"),
                   .message = String("Die Datenbank wird gerade von einem anderen Programm verwendet.")})
      .Answer(1);
  w->btVakuum().Action(w->btVakuum());
  EXPECT_EQ(Recorded::Messages().back().title.Utf8(), "Datenbank belegt");
  // Releases the lock, which the next compaction needs in order to succeed.
  other.Rollback();

  // The dialog shows another folder: the open connection's file still counts.
  const fs::path elsewhere = base_ / "elsewhere";
  fs::create_directories(elsewhere);
  // Only the path changes, while the connection stays on the file in data_. A compaction that
  // looked for its file under the new path would find none in this empty folder.
  ZOVShared::DataFolderPath = String(elsewhere.string());
  w = Open();
  Expect::Message().Answer(1);
  w->btVakuum().Action(w->btVakuum());
  EXPECT_NE(Recorded::Messages().back().message.Utf8().find("erfolgreich"), std::string::npos);
  // No file behind the connection: said so.
  ZOVShared::DataDB = fw::New<fw::SQLiteDatabase>();
  Expect::Message({.message = String("Finde Datenbank nicht!")}).Answer(1);
  w->btVakuum().Action(w->btVakuum());
  EXPECT_EQ(w->lblsize().Text().Utf8(), "Finde Datenbank nicht!");
  w->Close();
  fw::Locale::Reset();
}

TEST_F(Tabs, ChoosingAnotherDatabaseStoresItsFolderAtOnce) {
  OpenPrefs();
  const fs::path other = base_ / "other";
  fs::create_directories(other);
  // The content is no database at all. Choosing the file takes only its path, so the folder is
  // stored all the same.
  std::ofstream(other / "Kopie.rsd") << "x";
  auto w = Open();
  // nullptr plays the user cancelling the file dialog: the path shown must stay as it was.
  Expect::OpenFile(nullptr);
  w->PillButton1().Action(w->PillButton1());
  EXPECT_EQ(w->txtPfad().Text().Utf8(), (data_ / "ZOVDB.rsd").string());
  Expect::OpenFile(String((other / "Kopie.rsd").string()));
  w->PillButton1().Action(w->PillButton1());
  EXPECT_EQ(Recorded::FileDialogs().back().title.Utf8(), "Bitte die Datebank wählen (.rsd)");
  EXPECT_EQ(Recorded::FileDialogs().back().suggestedName.Utf8(), "ZOVDB.rsd");
  EXPECT_EQ(w->txtPfad().Text().Utf8(), (other / "Kopie.rsd").string());
  w->bCancel().Push();  // Abbrechen undoes nothing
  // The value was already written when the file was chosen, so Abbrechen comes too late to matter.
  // Datadir holds the folder without the file name; PlistValue puts strings in single quotes and
  // leaves numbers bare.
  EXPECT_EQ(PlistValue("Datadir"), "'" + other.string() + "'");
  EXPECT_EQ(ZOVShared::DataFolderPath.Utf8(), other.string());
}

TEST_F(Tabs, TheMailServersGiveTheirHintsAndPortsWhenLeftAndTheSslBoxesForTheUserOnly) {
  OpenPrefs();
  auto w = Open();
  const String google = w->cbosmtp().List(1);
  const String fourth = w->cbosmtp().List(3);
  // The comparison ignores letter case, but not a trailing blank: the same name with a blank
  // behind it no longer matches, and the hint is cleared.
  w->cbosmtp().SetText(fw::Uppercase(google));
  w->cbosmtp_LostFocus(w->cbosmtp());
  EXPECT_EQ(w->lblinfo().Text().Utf8(), "POP muß in Googlemail Webinterface aktiviert werden!!");
  w->cbosmtp().SetText(google + " ");
  w->cbosmtp_LostFocus(w->cbosmtp());
  EXPECT_EQ(w->lblinfo().Text().Utf8(), "");
  w->txtsport().SetText("465");
  w->cbosmtp().SetText(fourth);
  w->cbosmtp_LostFocus(w->cbosmtp());
  EXPECT_EQ(w->txtsport().Text().Utf8(), "587");
  // The first server has no port of its own, so the 587 set by the one before stays. Leaving the
  // box does not go back to the earlier 465.
  w->cbosmtp().SetText(w->cbosmtp().List(0));
  w->cbosmtp_LostFocus(w->cbosmtp());
  EXPECT_EQ(w->txtsport().Text().Utf8(), "587");
  // The certified account: the same hint, no port rule.
  w->cbosmtp1().SetText(google);
  w->cbosmtp1_LostFocus(w->cbosmtp1());
  EXPECT_EQ(w->lblinfo().Text().Utf8(), "POP muß in Googlemail Webinterface aktiviert werden!!");
  EXPECT_EQ(w->txtsport1().Text().Utf8(), "465");
  // SSL by the user's click; set from code it applies nothing.
  w->Show();
  // The Mail tab has index 7. The simulated clicks need the window shown and this panel in front.
  w->TabPanel1().SetValue(7);
  w->chkSSL().SetValue(true);
  EXPECT_EQ(w->txtsport().Text().Utf8(), "587");
  // Switched off again from code, so that the first click turns it on (465) and the second turns
  // it off (25).
  w->chkSSL().SetValue(false);
  // 2525 is a port that none of the rules sets, so the 995 and 110 below can only come from the
  // clicks on the POP box.
  w->txtpport().SetText("2525");
  Sim::Click(w->chkSSL(), 5, 5);
  EXPECT_EQ(w->txtsport().Text().Utf8(), "465");
  Sim::Click(w->chkSSL(), 5, 5);
  EXPECT_EQ(w->txtsport().Text().Utf8(), "25");
  Sim::Click(w->chkSSLpop(), 5, 5);
  EXPECT_EQ(w->txtpport().Text().Utf8(), "995");
  Sim::Click(w->chkSSLpop(), 5, 5);
  EXPECT_EQ(w->txtpport().Text().Utf8(), "110");
  // Leaving the box with the focus runs the rule.
  w->cbosmtp().SetText(google);
  w->cbosmtp().SetFocus();
  w->txtmy().SetFocus();
  // The pending events are run first, so that the loss of focus has reached the box before the
  // hint is read.
  fw::testing::ProcessEvents();
  EXPECT_EQ(w->lblinfo().Text().Utf8(), "POP muß in Googlemail Webinterface aktiviert werden!!");
  w->Close();
}

TEST_F(Tabs, FontsColoursAndTheSectionListActAtOnceAndStoreOnOk) {
  WritePrefs("<key>Systemfont</key><string>DejaVu Sans</string><key>Leftmenusize</key><integer>26</integer>\n");
  auto sections = fw::New<LibraryListbox>();
  // The dialog gets the list whose rows it resizes through this hook. The hook returns a raw
  // pointer; the local variable keeps the list alive.
  SettingsSectionList = [&] { return sections.get(); };
  auto w = Open();
  EXPECT_EQ(w->sysfontpop().Text().Utf8(), "DejaVu Sans");
  // The list font and size on the sample line.
  w->lfontsize().SetListIndex(4);
  EXPECT_EQ(w->lbex().TextSize(), 12);
  // The font is looked up by name, since its position depends on the fonts installed.
  for (int i = 0; i < w->lfont().ListCount(); ++i)
    if (w->lfont().List(i) == String("Liberation Serif")) w->lfont().SetListIndex(i);
  EXPECT_EQ(w->lbex().TextFont().Utf8(), "Liberation Serif");
  EXPECT_EQ(fw::Fonts::Resolve(w->lbex().TextFont()).Utf8(), "Liberation Serif");
  // The slider moves the section list's rows while it moves.
  w->Menusize().SetValue(32);
  EXPECT_EQ(sections->RowHeight(), 32);
  // The colour picker's own dialog.
  w->Show();
  w->TabPanel1().SetValue(3);
  Expect::Color(fw::Color::RGB(0xAA, 0xBB, 0xCC));
  Sim::Click(w->cAlt().Rectangle1(), 10, 10);  // the swatch
  EXPECT_EQ(w->cAlt().ColorValue(), fw::Color::RGB(0xAA, 0xBB, 0xCC));
  // The dialog starts from the colour in use. Picking a new one changes the picker only; the
  // shared value was not yet replaced, because OK had not been pushed.
  EXPECT_EQ(Recorded::ColorDialogs().back().initial, ZOVShared::AlternateColor);
  w->bOK().Push();
  const PlistValues file = ReadPlist();
  EXPECT_EQ(file["AlternateColor"], "'AABBCC'");
  EXPECT_EQ(file["ListDoksFont"], "'Liberation Serif'");
  EXPECT_EQ(file["Listfontsize"], "12");
  EXPECT_EQ(file["Leftmenusize"], "32");
  EXPECT_EQ(file["Systemfont"], "'DejaVu Sans'");
  EXPECT_EQ(ZOVShared::DocListFont.Utf8(), "Liberation Serif");
}

TEST_F(Tabs, TheChamberFieldTurnsCapitalOnTheKeysOfItsRangeAndTheLogoMenuInsertsAndRemoves) {
  OpenPrefs();
  auto w = Open();
  w->Show();
  w->TabPanel1().SetValue(4);
  Sim::Type(w->txthandel(), "abc");
  EXPECT_EQ(w->txthandel().Text().Utf8(), "abc");
  Sim::Type(w->txthandel(), " ");
  EXPECT_EQ(w->txthandel().Text().Utf8(), "abc ");
  // Letters and the blank leave the text alone, but the digit turns the whole text into capitals,
  // including what was typed before it.
  Sim::Type(w->txthandel(), "1");
  EXPECT_EQ(w->txthandel().Text().Utf8(), "ABC 1");
  // Replacing the text must not move the cursor: it stays behind the fifth character of "ABC 1",
  // so typing can go on at the end.
  EXPECT_EQ(w->txthandel().SelStart(), 5);
  // The well's menu: insert a TIFF from a file, then remove it.
  auto pic = fw::New<fw::Picture>(100, 80, 32);
  pic->Graphics()->SetForeColor(fw::Color::RGB(255, 0, 0));
  pic->Graphics()->FillRect(0, 0, 100, 80);
  const fs::path tiff = base_ / "logo.tif";
  ASSERT_TRUE(pic->Save(String(tiff.string()), fw::Picture::Format::TIFF));
  // Two answers for one action: the menu item chosen first, then the file that the dialog opened
  // by this item returns.
  Expect::PopUp("Bild einfügen");
  Expect::OpenFile(String(tiff.string()));
  w->DelPic(w->Pics());
  EXPECT_EQ(Recorded::FileDialogs().back().title.Utf8(), "Bilddatei auswählen");
  ASSERT_TRUE(w->Pics().GivenPicture());
  EXPECT_EQ(w->Pics().GivenPicture()->Width(), 100);
  const auto& items = Recorded::PopUps().back();
  // The menu has three items: insert, a separator and remove.
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].path.Utf8(), "Bild einfügen");
  EXPECT_TRUE(items[1].separator);
  Expect::PopUp("Bild entfernen");
  // This time the menu is opened by a real context click, which covers the way from the mouse to
  // the handler that was called directly above.
  Sim::ContextClick(w->Pics(), 20, 20);
  EXPECT_FALSE(w->Pics().GivenPicture());
  // A primary click opens no menu; dropped picture data stays at its size.
  Sim::Click(w->Pics(), 20, 20);
  EXPECT_TRUE(w->Pics_DropPicture(fw::New<fw::Picture>(1000, 400, 32)));
  EXPECT_EQ(w->Pics().Image()->Width(), 1000);
  // A file that does not exist is refused, and the picture dropped before it, 1000 wide, stays in
  // the well.
  EXPECT_FALSE(
      w->Pics_DropFile(fw::GetFolderItem(String((base_ / "none.png").string()), fw::FolderItem::PathTypeAbsolute)));
  EXPECT_EQ(w->Pics().GivenPicture()->Width(), 1000);
  w->Close();
}

TEST_F(Tabs, TheUpdateButtonChecksAtOnceWhateverTheSwitch) {
  OpenPrefs();
  auto w = Open();
  // No update server is set: the check says it was not reached.
  Expect::Message({.title = "Fehler", .message = "Update-Server nicht erreichbar!"}).Answer(1);
  w->PushButton1().Push();
  // The update window appears even though the server was not reached. It is a shared window, so
  // the test closes it itself.
  EXPECT_TRUE(fw::Shared<wUpdateWindow>().Visible());
  fw::Shared<wUpdateWindow>().Close();
  // The switch is stored by OK only.
  w->btnupdate().SetValue(true);
  w->bCancel().Push();
  // The default is false as well, so this holds whether the key is missing or stored as off; only
  // a switch stored despite Abbrechen would fail.
  EXPECT_EQ(Root().GetBoolean("Autoupdate", false), false);
}

}  // namespace
}  // namespace settingstest
