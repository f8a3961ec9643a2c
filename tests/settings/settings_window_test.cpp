// The settings dialog's window: its frame, ten tabs and 156 controls with
// their creation values, the database lines filled on opening, OK, Abbrechen,
// Escape and Return, and the openers' report of a dialog that cannot open.
#include <map>

#include "controls/FontPopupMenu.h"
#include "controls/ImageWellex.h"
#include "controls/class_iOS_Button.h"
#include "controls/cntColorPicker.h"
#include "controls/labDescription.h"
#include "fw/CheckBox.h"
#include "fw/ComboBox.h"
#include "fw/Label.h"
#include "fw/Locale.h"
#include "fw/PopupMenu.h"
#include "fw/PushButton.h"
#include "fw/Slider.h"
#include "fw/TabPanel.h"
#include "fw/TextArea.h"
#include "fw/TextField.h"
#include "settings_fixture.h"

namespace settingstest {
namespace {

using WindowTest = SettingsTest;

std::vector<std::string> Rows(const fw::PopupMenu& p) {
  std::vector<std::string> out;
  for (int i = 0; i < p.ListCount(); ++i) out.push_back(p.List(i).Utf8());
  return out;
}

TEST_F(WindowTest, TheWindowHasItsFrameTenTabsAndTheControlsWithTheirCreationValues) {
  // The creation values, seen before any preference is read: an empty
  // preferences store is loaded with its defaults, so the ones LoadSettings
  // leaves alone are checked here.
  auto w = Open();
  EXPECT_EQ(w->Title().Utf8(), "Einstellungen");
  EXPECT_EQ(w->Width(), 901);
  EXPECT_EQ(w->Height(), 603);
  EXPECT_EQ(w->MinWidth(), 64);
  EXPECT_EQ(w->MaxHeight(), 32000);
  EXPECT_TRUE(w->Resizeable());
  EXPECT_FALSE(w->MaximizeButton());
  // 156 of the form, and the swatch and button inside each of the two colour pickers.
  EXPECT_EQ(w->ControlCount(), 160);
  const std::vector<std::string> tabs = {"Nummerierung", "Berechnung", "Grundeinstellung", "Farben - Schrift",
                                         "Firma",        "Drucker",    "Datenbank",        "Mail",
                                         "PEC",          "Updates"};
  ASSERT_EQ(w->TabPanel1().PanelCount(), 10);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(w->TabPanel1().Caption(i).Utf8(), tabs[size_t(i)]);
  EXPECT_EQ(w->TabPanel1().Value(), 0);
  // OK is the cancel button (Escape), nothing is the default (Return).
  EXPECT_EQ(w->CancelButton(), &w->bOK());
  EXPECT_EQ(w->DefaultButton(), nullptr);
  EXPECT_EQ(w->lblinfo().Text().Utf8(), "");
  // Texts exactly as written, trailing blanks and misspellings included.
  EXPECT_EQ(w->Label32().Text().Utf8(), "Hauptmenu links - Größe ");
  EXPECT_EQ(w->labDescription21().Text().Utf8(),
            "Kopf- und Fuszeile werden - falls eingegeben jedem Dokument hinzugefügt! \rBei jedem Dokument kann die "
            "Kopf- und Fuszeile nochmals individuell angepasst werden.\rKopfzeilen dürfen maximal 6 Zeilen ausmachen!");
  EXPECT_EQ(w->Label19().Text().Utf8(), "Absendeeradresse");
  EXPECT_EQ(w->Label23().Text().Utf8().rfind("Falls im Formualrdesigner", 0), 0u);
  EXPECT_EQ(w->labDescription20().Text().Utf8(),
            "Bei der Berechnung mit/ohne Mwst werden foldende Kommastellen für die Genauigkeit verwendet.");
  EXPECT_EQ(w->chkSSL().Caption().Utf8(), "SSL v3");
  EXPECT_EQ(w->bCancel().Caption().Utf8(), "Abbrechen");
  // Rows of the fixed popups and the combo box.
  EXPECT_EQ(Rows(w->lfontsize()), (std::vector<std::string>{"8", "9", "10", "11", "12", "13", "14"}));
  EXPECT_EQ(w->pHeight().ListCount(), 16);
  EXPECT_EQ(w->pHeight().List(15).Utf8(), "70");
  EXPECT_EQ(Rows(w->cboKomma()), (std::vector<std::string>{"2", "3", "4", "5"}));
  EXPECT_EQ(w->cbosmtp().ListCount(), 4);
  EXPECT_EQ(w->cbosmtp1().ListCount(), 1);
  EXPECT_EQ(w->Menusize().Minimum(), 25);
  EXPECT_EQ(w->Menusize().Maximum(), 32);
  // The switches: "Ja"/"Nein" for the stock, the second look for updates.
  EXPECT_TRUE(w->iosLager().LabelAsYesNo());
  EXPECT_FALSE(w->btnupdate().Style());
  EXPECT_FALSE(w->lfont().Visible());
  EXPECT_TRUE(w->chkSSL1().Value());
  EXPECT_FALSE(w->chkSSL1().Enabled());
  EXPECT_TRUE(w->txtpass().Password());
  EXPECT_EQ(w->txrows().LimitText(), 2);
  // The plain label among the grey descriptions.
  EXPECT_EQ(dynamic_cast<labDescription*>(&w->labDescription17()), nullptr);
  EXPECT_EQ(w->labDescription17().TextColor(), fw::Color::RGB(0x0F, 0x2C, 0x80));
  w->Close();
}

TEST_F(WindowTest, OpeningShowsTheVersionSizeAndPathOfTheDatabaseFile) {
  // A file of 1,536,000 bytes: 1536 KB with the divisor 1000.
  fw::Locale::Override("C");
  DB().Close();
  fs::resize_file(data_ / "ZOVDB.rsd", 1536000);
  ASSERT_TRUE(DB().Connect());
  auto w = Open();
  EXPECT_EQ(w->lblDB().Text().Utf8(), "Datenbankversion: " + GetDBVersion().Utf8());
  EXPECT_EQ(w->lblsize().Text().Utf8(), "Größe der Datenbank: 1536.00 KB");
  EXPECT_EQ(w->txtPfad().Text().Utf8(), (data_ / "ZOVDB.rsd").string());
  w->Close();
  ASSERT_TRUE(fw::Locale::Override("de_DE.UTF-8"));
  w = Open();
  EXPECT_EQ(w->lblsize().Text().Utf8(), "Größe der Datenbank: 1.536,00 KB");
  w->Close();
  fw::Locale::Reset();

  // The file missing from the data folder: the path and the version stay.
  const fs::path other = base_ / "other";
  fs::create_directories(other);
  ZOVShared::DataFolderPath = String(other.string());
  w = Open();
  EXPECT_EQ(w->lblsize().Text().Utf8(), "Finde Datenbank nicht!");
  EXPECT_EQ(w->txtPfad().Text().Utf8(), (other / "ZOVDB.rsd").string());
  EXPECT_EQ(w->lblDB().Text().Utf8().rfind("Datenbankversion: ", 0), 0u);
  w->Close();
}

TEST_F(WindowTest, OkSavesAndClosesAbbrechenClosesOnlyEscapeSavesOnceAndReturnPressesNothing) {
  WritePrefs("<key>iva</key><integer>22</integer>\n");
  Expect::Modal<Settingsform>([](Settingsform& w) {
    EXPECT_EQ(w.TabPanel1().Value(), 0);
    w.TabPanel1().SetValue(3);
    w.txtmwst().SetText("10");
    w.bCancel().Push();
  });
  ShowSettingsDialog();
  EXPECT_EQ(PlistValue("iva"), "22");
  EXPECT_EQ(Root().GetInteger("iva", 0), 22);

  // Return in a text field: no button, the dialog stays open.
  Expect::Modal<Settingsform>([](Settingsform& w) {
    EXPECT_EQ(w.TabPanel1().Value(), 0);  // a new window: the first tab again
    w.TabPanel1().SetValue(1);
    w.txtmwst().SetText("19");
    Sim::Key(w.txtmwst(), "\r");
    EXPECT_TRUE(w.IsOpen());
    // Escape: OK's action, one save, and the window closes.
    Sim::Key(w.txtmwst(), String("\x1b"));
    EXPECT_TRUE(w.IsClosed());
  });
  ShowSettingsDialog();
  EXPECT_EQ(PlistValue("iva"), "19");

  Expect::Modal<Settingsform>([](Settingsform& w) {
    EXPECT_EQ(w.txtmwst().Text().Utf8(), "19");
    w.txtmwst().SetText("7");
    w.bOK().Push();
  });
  ShowSettingsDialog();
  EXPECT_EQ(PlistValue("iva"), "7");
}

TEST_F(WindowTest, ResizingKeepsThePanelsDistancesMovesTheButtonsAndLeavesTheInformationLine) {
  auto w = Open();
  w->Show();
  w->TabPanel1().SetValue(4);
  const int pics = w->Pics().Top();
  w->SetWidth(1001);
  w->SetHeight(703);
  EXPECT_EQ(w->TabPanel1().Width(), 965);
  EXPECT_EQ(w->TabPanel1().Height(), 620);
  EXPECT_EQ(w->bOK().Left(), 860);
  EXPECT_EQ(w->bOK().Top(), 657);
  EXPECT_EQ(w->bCancel().Left(), 727);
  EXPECT_EQ(w->lblinfo().Top(), 557);
  EXPECT_EQ(w->lblinfo().Left(), 29);
  EXPECT_EQ(w->Pics().Top(), pics + 100);  // the logo well follows the bottom edge
  w->Close();
}

TEST_F(WindowTest, AbbrechenStoresNothingButTheQuantityFlagFollowsTheStoredValueOnOpening) {
  WritePrefs("<key>Menge3</key><true/><key>iva</key><integer>22</integer>\n");
  ZOVShared::Menge3 = false;
  auto w = Open();
  EXPECT_TRUE(ZOVShared::Menge3);
  w->chkMenge().SetValue(false);
  w->txtfirma().SetText("Neu");
  w->cboKomma().SetText("5");
  w->bCancel().Push();
  EXPECT_TRUE(ZOVShared::Menge3);
  EXPECT_EQ(ZOVShared::Kommas, 2);
  EXPECT_TRUE(Root().GetBoolean("Menge3", false));
  EXPECT_EQ(Sql("SELECT ifnull(Firma, '') FROM Firma"), "");
  // The next opening reads everything again.
  w = Open();
  EXPECT_TRUE(w->chkMenge().Value());
  EXPECT_EQ(w->txtfirma().Text().Utf8(), "");
  w->Close();
}

TEST_F(WindowTest, ADialogThatCannotOpenIsReportedByItsOpener) {
  // The data folder's path names no folder: "Load Settingsform".
  OpenPrefs();
  ZOVShared::DataFolderPath = "";
  Expect::Message({.title = String("Fehler"), .message = String("Load Settingsform")}).Answer(1);
  ShowSettingsDialog();
  EXPECT_EQ(Recorded::Messages().back().explanation.Utf8(), "Error");
  // So does a database whose version cannot be read.
  ZOVShared::DataFolderPath = String(data_.string());
  ASSERT_TRUE(DB().SQLExecute("DROP TABLE Database"));
  Expect::Message({.title = String("Fehler"), .message = String("Load Settingsform")}).Answer(1);
  ShowSettingsDialog();
}

}  // namespace
}  // namespace settingstest
