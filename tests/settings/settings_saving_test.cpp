// Loading and saving the settings: the defaults of an empty store, a round
// trip of every key through the preferences file (read back with plistlib),
// the run's shared state, the firm's row (read back with sqlite3), the
// passwords in the credential store only, and the mended edge cases.
#include "controls/FontPopupMenu.h"
#include "controls/ImageWellex.h"
#include "controls/class_iOS_Button.h"
#include "controls/cntColorPicker.h"
#include "fw/CheckBox.h"
#include "fw/ComboBox.h"
#include "fw/GroupBox.h"
#include "fw/Label.h"
#include "fw/Picture.h"
#include "fw/PopupMenu.h"
#include "fw/PushButton.h"
#include "fw/RadioButton.h"
#include "fw/Slider.h"
#include "fw/TabPanel.h"
#include "fw/TextArea.h"
#include "fw/TextField.h"
#include "fw/testing_dragdrop.h"
#include "settings_fixture.h"

namespace settingstest {
namespace {

using Saving = SettingsTest;
namespace Credentials = fw::testing::Credentials;

std::string Secret(const char* account) {
  auto it = Credentials::MemoryItems().find({"ZOV", account});
  return it == Credentials::MemoryItems().end() ? "<none>" : it->second.Utf8();
}

TEST_F(Saving, AnEmptyStoreShowsTheDefaultsOfTheLoading) {
  OpenPrefs();
  auto w = Open();
  EXPECT_EQ(w->txrows().Text().Utf8(), "24");
  EXPECT_EQ(w->cboKomma().Text().Utf8(), "3");
  EXPECT_EQ(w->txtmwst().Text().Utf8(), "22");
  EXPECT_EQ(w->Menusize().Value(), 26);
  EXPECT_EQ(w->txtpport().Text().Utf8(), "110");
  EXPECT_EQ(w->txtsport().Text().Utf8(), "25");
  EXPECT_EQ(w->txtsport1().Text().Utf8(), "465");
  EXPECT_EQ(w->txtpport1().Text().Utf8(), "995");
  EXPECT_EQ(w->cbosmtp().Text().Utf8(), "");    // the stored (empty) server replaces the preset
  EXPECT_EQ(w->popTemplate().ListIndex(), -1);  // "Invoicesimple" is no template
  EXPECT_TRUE(w->r1().Value());
  EXPECT_FALSE(w->cPapier().Value());
  EXPECT_FALSE(w->btnupdate().Value());
  EXPECT_FALSE(w->chkSSL().Value());
  EXPECT_EQ(w->lfontsize().Text().Utf8(), "10");
  EXPECT_EQ(w->pHeight().Text().Utf8(), "60");  // the run's copy, not the stored key
  EXPECT_EQ(w->Progart(), 1);
  EXPECT_EQ(w->cAlt().ColorValue(), ZOVShared::AlternateColor);
  // "System" names no installed font: no row; "Arial" is one.
  EXPECT_EQ(w->sysfontpop().ListIndex(), -1);
  EXPECT_EQ(w->lfont().Text().Utf8(), "Arial");
  EXPECT_GT(w->sysfontpop().ListCount(), 3);
  // The getters added the keys with their defaults.
  EXPECT_EQ(Root().GetInteger("Kommas", 0), 3);
  w->Close();
}

TEST_F(Saving, EveryKeyMakesTheRoundTripThroughThePreferencesFile) {
  WritePrefs(
      "<key>Printout</key><string>Normal</string>\n"
      "<key>Cut</key><string>65</string>\n"
      "<key>Zovart</key><integer>9972</integer>\n"
      "<key>Listrows</key><integer>30</integer>\n"
      "<key>smtpserver</key><string>smtp.example.org</string>\n"
      "<key>Kommas</key><integer>4</integer>\n"
      "<key>iva</key><integer>19</integer>\n"
      "<key>Menge3</key><true/>\n"
      "<key>Noauto</key><true/>\n"
      "<key>Autoupdate</key><true/>\n"
      "<key>SSLsmtp</key><true/>\n"
      "<key>smtpport</key><string>587</string>\n"
      "<key>Leftmenusize</key><integer>30</integer>\n"
      "<key>StartReportR</key><string>Rechnung blau</string>\n"
      "<key>ListDoksFont</key><string>DejaVu Sans</string>\n");
  ZOVShared::Listfontsize = 12;
  ZOVShared::RowheightList = 62;
  auto w = Open();
  EXPECT_TRUE(w->r2().Value());
  EXPECT_TRUE(w->cPapier().Value());
  EXPECT_EQ(w->Progart(), 9972);
  EXPECT_EQ(w->pArt().Text().Utf8(), "Tankstelle - Anzeige: Gesamtbetrag mit MwSt.");
  EXPECT_EQ(w->txrows().Text().Utf8(), "30");
  EXPECT_EQ(w->cbosmtp().Text().Utf8(), "smtp.example.org");
  EXPECT_EQ(w->cboKomma().Text().Utf8(), "4");
  EXPECT_TRUE(ZOVShared::Menge3);  // the flag follows the box when the dialog loads
  EXPECT_TRUE(w->btnupdate().Value());
  // The stored SSL flag applies no port rule.
  EXPECT_TRUE(w->chkSSL().Value());
  EXPECT_EQ(w->txtsport().Text().Utf8(), "587");
  EXPECT_EQ(w->Menusize().Value(), 30);
  EXPECT_EQ(w->popTemplate().Text().Utf8(), "Rechnung blau");
  EXPECT_EQ(w->lfontsize().Text().Utf8(), "12");
  EXPECT_EQ(w->pHeight().Text().Utf8(), "62");
  EXPECT_EQ(w->lfont().Text().Utf8(), "DejaVu Sans");

  w->txtuser().SetText("anna");
  w->cboKomma().SetText("5");
  w->chkMenge().SetValue(false);
  w->lfontsize().SetListIndex(4);  // 12
  w->pHeight().SetListIndex(15);   // 70
  w->cAlt().SetColorValue(fw::Color::RGB(0x12, 0x34, 0x56));
  w->r1().SetValue(true);
  w->cPapier().SetValue(false);
  w->bOK().Push();
  const PlistValues file = ReadPlist();
  EXPECT_EQ(file["Zovart"], "9972");
  EXPECT_EQ(file["Listrows"], "30");
  EXPECT_EQ(file["user"], "'anna'");
  EXPECT_EQ(file["Kommas"], "5");
  EXPECT_EQ(file["iva"], "19");
  EXPECT_EQ(file["Menge3"], "False");
  EXPECT_EQ(file["AlternateColor"], "'123456'");
  EXPECT_EQ(file["Listfontsize"], "12");
  EXPECT_EQ(file["RowheightList"], "70");
  EXPECT_EQ(file["Cut"], "'66'");
  EXPECT_EQ(file["Printout"], "'Serial'");
  EXPECT_EQ(file["StartReportR"], "'Rechnung blau'");
  EXPECT_EQ(file["Autoupdate"], "True");
  EXPECT_EQ(file["ListDoksFont"], "'DejaVu Sans'");
  EXPECT_EQ(file["Systemfont"], "'System'");  // no font chosen: the key keeps its value
  // The run's copies; Menge3 waits for the next opening.
  EXPECT_EQ(ZOVShared::Kommas, 5);
  EXPECT_EQ(ZOVShared::Zovart, 9972);
  EXPECT_EQ(ZOVShared::RowheightList, 70);
  EXPECT_EQ(ZOVShared::AlternateColor, fw::Color::RGB(0x12, 0x34, 0x56));
  EXPECT_TRUE(ZOVShared::InputHelpOff);
  EXPECT_EQ(ZOVShared::DocListFont.Utf8(), "DejaVu Sans");
  EXPECT_TRUE(ZOVShared::Menge3);
}

// The mail windows of an earlier version stored the ports they read as
// numbers, which the dialog's text could not replace: OK said nothing and
// the old port stayed. What is typed and confirmed is stored now, as text,
// and a second saving stores it again.
TEST_F(Saving, TypedPortsReplaceThePortsAnEarlierVersionStoredAsNumbers) {
  WritePrefs(
      "<key>popport</key><integer>995</integer>\n"
      "<key>smtpport</key><integer>465</integer>\n"
      "<key>popportpec</key><integer>995</integer>\n"
      "<key>smtpportpec</key><integer>465</integer>\n");
  const struct {
    fw::TextField& (Settingsform::*field)() const;
    const char* key;
    const char* shown;
  } ports[] = {{&Settingsform::txtsport, "smtpport", "465"},
               {&Settingsform::txtpport, "popport", "995"},
               {&Settingsform::txtsport1, "smtpportpec", "465"},
               {&Settingsform::txtpport1, "popportpec", "995"}};
  for (const char* typed : {"257", "2573"}) {
    SCOPED_TRACE(typed);
    auto w = Open();
    int n = 0;
    for (const auto& port : ports) {
      if (typed == std::string("257")) EXPECT_EQ(((*w).*port.field)().Text().Utf8(), port.shown) << port.key;
      ((*w).*port.field)().SetText(String(typed) + std::to_string(++n));
    }
    const std::size_t shown = Recorded::Messages().size();
    w->bOK().Push();
    EXPECT_EQ(Recorded::Messages().size(), shown);  // nothing to tell
    const PlistValues file = ReadPlist();
    n = 0;
    for (const auto& port : ports)
      EXPECT_EQ(file[port.key], "'" + std::string(typed) + std::to_string(++n) + "'") << port.key;
  }
}

// A setting the file cannot take (its key holds a group of entries, as a
// damaged file may) is named in a message; the others are stored.
TEST_F(Saving, ASettingThatCannotBeStoredIsNamedAndTheOthersAreStored) {
  WritePrefs(
      "<key>smtpport</key><dict><key>x</key><string>1</string></dict>\n"
      "<key>Kommas</key><array><integer>2</integer></array>\n");
  auto w = Open();
  w->txtsport().SetText("2571");
  w->txtpport().SetText("2573");
  w->txtuser().SetText("anna");
  Expect::Message({.title = String("Fehler"), .message = String("Einige Einstellungen konnten nicht gespeichert werden:")})
      .Answer(1);
  w->bOK().Push();
  EXPECT_EQ(Expect::PendingDialogs(), 0);
  EXPECT_EQ(Recorded::Messages().back().explanation.Utf8(),
            "Mail: Port (SMTP)\nBerechnung: Einzelpreis Kommastellen\n"
            "Die Einstellungsdatei enthält dort einen Eintrag anderer Art. Die übrigen Einstellungen sind gespeichert.");
  const PlistValues file = ReadPlist();
  EXPECT_EQ(file["smtpport"], "{'x': '1'}");  // left as it was
  EXPECT_EQ(file["Kommas"], "[2]");
  EXPECT_EQ(file["popport"], "'2573'");
  EXPECT_EQ(file["user"], "'anna'");
}

// The SMTP and POP3 SSL boxes are read and stored each under its own key:
// set to opposite values, each keeps its own.
TEST_F(Saving, TheTwoSslBoxesKeepTheirOwnValues) {
  for (const bool smtp : {true, false}) {
    SCOPED_TRACE(smtp ? "SMTP with SSL" : "POP3 with SSL");
    WritePrefs(std::string("<key>SSLsmtp</key>") + (smtp ? "<true/>" : "<false/>") + "\n<key>SSLpop</key>" +
               (smtp ? "<false/>" : "<true/>") + "\n");
    auto w = Open();
    EXPECT_EQ(w->chkSSL().Value(), smtp);
    EXPECT_EQ(w->chkSSLpop().Value(), !smtp);
    // Turned round in the dialog and saved.
    w->chkSSL().SetValue(!smtp);
    w->chkSSLpop().SetValue(smtp);
    w->bOK().Push();
    const PlistValues file = ReadPlist();
    EXPECT_EQ(file["SSLsmtp"], smtp ? "False" : "True");
    EXPECT_EQ(file["SSLpop"], smtp ? "True" : "False");
  }
}

TEST_F(Saving, ASizeOrHeightWithoutAChosenRowKeepsItsValueAndRowsBelowOneBecome24) {
  WritePrefs("<key>Listfontsize</key><integer>16</integer><key>RowheightList</key><integer>80</integer>\n");
  ZOVShared::Listfontsize = 16;
  ZOVShared::RowheightList = 80;
  const struct {
    const char* typed;
    const char* stored;
  } rows[] = {{"", "24"}, {"0", "24"}, {"ab", "24"}, {"-3", "24"}, {"5", "5"}, {"99", "99"}};
  for (const auto& c : rows) {
    auto w = Open();
    EXPECT_EQ(w->lfontsize().ListIndex(), -1);
    EXPECT_EQ(w->pHeight().ListIndex(), -1);
    w->txrows().SetText(c.typed);
    w->bOK().Push();
    const PlistValues file = ReadPlist();
    EXPECT_EQ(file["Listrows"], c.stored) << c.typed;
    EXPECT_EQ(file["Listfontsize"], "16");
    EXPECT_EQ(file["RowheightList"], "80");
    EXPECT_EQ(ZOVShared::Listfontsize, 16);
    EXPECT_EQ(ZOVShared::RowheightList, 80);
  }
}

TEST_F(Saving, TheDecimalPlacesTakeOnlyOneDigitAndOtherTextPutsThePreviousValueBack) {
  WritePrefs("<key>Kommas</key><integer>3</integer>\n");
  auto w = Open();
  const struct {
    const char* typed;
    const char* shown;
  } cases[] = {{"4", "4"},  {"x", "4"},   {"2.5", "4"}, {"3,5", "4"}, {"12", "4"},
               {"-1", "4"}, {" 7 ", "7"}, {"", "7"},    {"0", "0"}};
  for (const auto& c : cases) {
    w->cboKomma().SetText(c.typed);
    w->cboKomma_LostFocus(w->cboKomma());
    EXPECT_EQ(w->cboKomma().Text().Utf8(), c.shown) << c.typed;
  }
  EXPECT_EQ(w->cboKomma().ListCount(), 4);
  // Saving without leaving the box (Escape) takes the last accepted value.
  w->cboKomma().SetText("9");
  w->cboKomma_LostFocus(w->cboKomma());
  w->cboKomma().SetText("zehn");
  w->bOK().Push();
  EXPECT_EQ(PlistValue("Kommas"), "9");
  EXPECT_EQ(ZOVShared::Kommas, 9);
}

TEST_F(Saving, TheFirmsRowIsInsertedOrUpdatedBoundAndAFailureIsShownAfterThePreferences) {
  OpenPrefs();
  // The database's own first row is updated: a name with quotes stays as typed.
  auto w = Open();
  w->txtfirma().SetText("O'Brien \"&\" Söhne; DROP TABLE Firma");
  w->txtbank().SetText("IBAN IT60\nBIC X");
  w->txtWeb().SetText("www.example.org");
  w->Show();
  w->TabPanel1().SetValue(4);
  Sim::Type(w->txtiva(), "it123");
  w->bOK().Push();
  EXPECT_EQ(Sql("SELECT count(*) FROM Firma"), "1");
  EXPECT_EQ(Sql("SELECT Firma FROM Firma"), "O'Brien \"&\" Söhne; DROP TABLE Firma");
  EXPECT_EQ(Sql("SELECT Bank FROM Firma"), "IBAN IT60\nBIC X");
  EXPECT_EQ(Sql("SELECT Web FROM Firma"), "www.example.org");
  EXPECT_EQ(Sql("SELECT iva FROM Firma"), "IT123");  // the field's capitals mask

  // An empty table: one row is inserted.
  ASSERT_TRUE(DB().SQLExecute("DELETE FROM Firma"));
  w = Open();
  EXPECT_EQ(w->txtfirma().Text().Utf8(), "");
  w->txtfirma().SetText("Neu GmbH");
  w->bOK().Push();
  EXPECT_EQ(Sql("SELECT count(*) || ':' || Firma FROM Firma"), "1:Neu GmbH");

  // The table gone: the message, the preferences written before it.
  w = Open();
  ASSERT_TRUE(DB().SQLExecute("DROP TABLE Firma"));
  w->txtmwst().SetText("8");
  Expect::Message({.message = String("Fehler beim Speichern der Firmendaten!")}).Answer(1);
  w->bOK().Push();
  EXPECT_TRUE(w->IsClosed());
  EXPECT_EQ(PlistValue("iva"), "8");
}

TEST_F(Saving, PasswordsLiveInTheCredentialStoreOnlyAndOneInThePreferencesMovesThereOnLoading) {
  WritePrefs("<key>pass</key><string>alt-geheim</string>\n<key>user</key><string>u</string>\n");
  ASSERT_TRUE(fw::CredentialStore::Set("ZOV", "pass1", "smtp-geheim"));
  auto w = Open();
  EXPECT_EQ(w->txtpass().Text().Utf8(), "alt-geheim");
  EXPECT_EQ(w->txtpass1().Text().Utf8(), "smtp-geheim");
  EXPECT_EQ(w->txtpass3().Text().Utf8(), "");
  // Moved on loading: in the store, out of the file.
  EXPECT_EQ(Secret("pass"), "alt-geheim");
  EXPECT_EQ(PlistValue("pass"), "<missing>");
  w->txtpass().SetText("neu");
  w->txtpass1().SetText("");
  w->txtpass3().SetText("pec 123");
  w->bOK().Push();
  EXPECT_EQ(Secret("pass"), "neu");
  EXPECT_EQ(Secret("pass1"), "");  // an empty field stores an empty password
  EXPECT_EQ(Secret("passpec"), "pec 123");
  const PlistValues file = ReadPlist();
  for (const char* key : {"pass", "pass1", "passpec"}) EXPECT_EQ(file[key], "<missing>") << key;
  std::ifstream in(prefsFile_);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text.find("pec 123"), std::string::npos);
}

TEST_F(Saving, WithoutACredentialStoreAMessageSaysSoTheRestIsSavedAndNoPasswordIsWrittenElsewhere) {
  WritePrefs("<key>pass</key><string>alt</string>\n");
  Credentials::UseUnavailable();
  auto w = Open();
  // Shown from where it still is; it stays there, nothing new is written.
  EXPECT_EQ(w->txtpass().Text().Utf8(), "alt");
  w->txtpass().SetText("neu");
  w->txtpass3().SetText("pec");
  w->txtuser().SetText("anna");
  Expect::Message({.title = String("Fehler")}).Answer(1);
  w->bOK().Push();
  // The passwords named as the user knows them, no internal name.
  EXPECT_EQ(Recorded::Messages().back().message.Utf8(),
            "Die Passwörter konnten nicht im Schlüsselbund gespeichert werden (für den POP Server und den PEC "
            "Server).");
  EXPECT_EQ(PlistValue("user"), "'anna'");
  EXPECT_EQ(PlistValue("pass"), "'alt'");
  EXPECT_EQ(PlistValue("passpec"), "<missing>");
  std::ifstream in(prefsFile_);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text.find("neu"), std::string::npos);
}

// No password typed, no keyring running: OK saves without a word, every
// time it is pressed.
TEST_F(Saving, WithoutACredentialStoreAndWithoutPasswordsOKSaysNothing) {
  OpenPrefs();
  Credentials::UseUnavailable();
  for (int press = 0; press < 2; ++press) {
    SCOPED_TRACE(press);
    auto w = Open();
    for (fw::TextField* f : {&w->txtpass(), &w->txtpass1(), &w->txtpass3()}) ASSERT_EQ(f->Text().Utf8(), "");
    w->txtuser().SetText(press == 0 ? "anna" : "berta");
    const std::size_t shown = Recorded::Messages().size();
    w->bOK().Push();
    EXPECT_EQ(Recorded::Messages().size(), shown);
    EXPECT_EQ(Expect::PendingDialogs(), 0);
    EXPECT_EQ(PlistValue("user"), press == 0 ? "'anna'" : "'berta'");
  }
}

TEST_F(Saving, TheSerialPortIsStoredByIndexWithItsDevicePathBesideIt) {
  OpenPrefs();
  // No port: no rows, the key keeps its value.
  Root().SetString("Serialport", "1");
  auto w = Open();
  EXPECT_EQ(w->cboSerial().ListCount(), 0);
  EXPECT_TRUE(w->cboSerial().Enabled());
  w->bOK().Push();
  EXPECT_EQ(PlistValue("Serialport"), "'1'");
  EXPECT_EQ(PlistValue("SerialportPath"), "<missing>");

  // Three ports and "2": the third, stored with its device.
  fw::testing::SerialPorts::Set({{"ttyS0", "/dev/ttyS0"}, {"ttyUSB0", "/dev/ttyUSB0"}, {"ttyUSB1", "/dev/ttyUSB1"}});
  Root().SetString("Serialport", "2");
  w = Open();
  EXPECT_EQ(w->cboSerial().ListIndex(), 2);
  w->bOK().Push();
  EXPECT_EQ(PlistValue("Serialport"), "'2'");
  EXPECT_EQ(PlistValue("SerialportPath"), "'/dev/ttyUSB1'");

  // The list changed: the stored device is found at its new place.
  fw::testing::SerialPorts::Set(
      {{"ttyUSB1", "/dev/ttyUSB1"}, {"ttyUSB2", "/dev/ttyUSB2"}, {"ttyUSB3", "/dev/ttyUSB3"}});
  w = Open();
  EXPECT_EQ(w->cboSerial().ListIndex(), 0);
  w->Close();

  // Empty: the first port.
  Root().SetString("Serialport", "");
  Root().Remove("SerialportPath");
  w = Open();
  EXPECT_EQ(w->cboSerial().ListIndex(), 0);
  // An index beyond the rows disables the popup.
  Root().SetString("Serialport", "7");
  w = Open();
  EXPECT_FALSE(w->cboSerial().Enabled());
  w->Close();
}

TEST_F(Saving, TheLogoIsStoredAtItsOwnSizeAsJpegFlattenedOnWhite) {
  OpenPrefs();
  // A transparent PNG of 1000 x 400, dropped as a file: shown reduced,
  // stored whole.
  auto pic = fw::New<fw::Picture>(1000, 400, 32);
  for (int y = 0; y < 400; ++y)
    for (int x = 0; x < 1000; ++x)
      pic->SetPixel(x, y, x < 500 ? fw::Color::RGB(0, 0, 255) : fw::Color::RGB(0, 0, 0, 255));
  const fs::path png = base_ / "logo.png";
  ASSERT_TRUE(pic->Save(String(png.string()), fw::Picture::Format::PNG));
  auto w = Open();
  // Dropped through the platform on the well of the firm's tab.
  w->TabPanel1().SetValue(4);
  fw::DragItem item;
  item.SetFolderItem(fw::GetFolderItem(String(png.string()), fw::FolderItem::PathTypeAbsolute));
  EXPECT_NE(fw::testing::Sim::Drop(w->Pics(), 10, 10, item), fw::DragItem::ActionNone);
  ASSERT_TRUE(w->Pics().Image());
  EXPECT_EQ(w->Pics().Image()->Width(), 165);
  w->bOK().Push();
  fw::Ref<fw::RecordSet> rs = DB().SQLSelect("SELECT Pic FROM Firma");
  ASSERT_TRUE(rs && !rs->EOF());
  const fw::Bytes stored = rs->IdxField(1)->BlobValue();
  ASSERT_GE(stored.size(), 3u);
  EXPECT_EQ(static_cast<unsigned char>(stored[0]), 0xFF);  // JPEG
  fw::Ref<fw::Picture> back = fw::Picture::FromData(stored);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->Width(), 1000);
  EXPECT_EQ(back->Height(), 400);
  const fw::Color white = back->Pixel(900, 200);
  EXPECT_GT(white.Red(), 240);
  EXPECT_GT(white.Blue(), 240);
  // Opening and OK again leaves it as it was.
  w = Open();
  w->bOK().Push();
  rs = DB().SQLSelect("SELECT Pic FROM Firma");
  EXPECT_EQ(rs->IdxField(1)->BlobValue(), stored);
  // A JPEG taller than wide, dropped as a file: stored at its own size.
  auto tall = fw::New<fw::Picture>(400, 1000, 32);
  const fs::path jpeg = base_ / "tall.jpg";
  ASSERT_TRUE(tall->Save(String(jpeg.string()), fw::Picture::Format::JPEG));
  w = Open();
  ASSERT_TRUE(w->Pics_DropFile(fw::GetFolderItem(String(jpeg.string()), fw::FolderItem::PathTypeAbsolute)));
  EXPECT_EQ(w->Pics().Image()->Height(), 151);
  w->bOK().Push();
  rs = DB().SQLSelect("SELECT Pic FROM Firma");
  back = fw::Picture::FromData(rs->IdxField(1)->BlobValue());
  ASSERT_TRUE(back);
  EXPECT_EQ(back->Width(), 400);
  EXPECT_EQ(back->Height(), 1000);
  // Backspace empties the well; OK removes the stored logo.
  w = Open();
  w->Pics_KeyDown(w->Pics(), String("\x08"));
  EXPECT_FALSE(w->Pics().GivenPicture());
  w->bOK().Push();
  EXPECT_EQ(Sql("SELECT Pic IS NULL FROM Firma"), "1");
}

}  // namespace
}  // namespace settingstest
