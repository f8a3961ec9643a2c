// The settings dialog: the window, its opening and closing, loading and
// saving the settings. The tabs' own handlers are in Settingsform_tabs.cpp,
// the control tables in Settingsform_form.cpp.
#include "settings/Settingsform.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <limits>
#include <span>
#include <vector>

#include "common/ListFillers.h"
#include "common/MailAccounts.h"
#include "common/WindowStyle.h"
#include "controls/FontPopupMenu.h"
#include "controls/ImageWellex.h"
#include "controls/PSButton.h"
#include "controls/class_iOS_Button.h"
#include "controls/cntColorPicker.h"
#include "controls/labDescription.h"
#include "data/DatabaseSchema.h"
#include "fw/Canvas.h"
#include "fw/CheckBox.h"
#include "fw/ComboBox.h"
#include "fw/DatabaseRecord.h"
#include "fw/Exceptions.h"
#include "fw/FormBuilder.h"
#include "fw/Format.h"
#include "fw/GroupBox.h"
#include "fw/Label.h"
#include "fw/Line.h"
#include "fw/Log.h"
#include "fw/MessageDialog.h"
#include "fw/PopupMenu.h"
#include "fw/PushButton.h"
#include "fw/RadioButton.h"
#include "fw/RecordSet.h"
#include "fw/Rectangle.h"
#include "fw/SQLiteDatabase.h"
#include "fw/Serial.h"
#include "fw/Slider.h"
#include "fw/TabPanel.h"
#include "fw/Text.h"
#include "fw/TextArea.h"
#include "fw/TextField.h"
#include "prefs/plist.h"
#include "prefs/plistDict.h"
#include "runtime/MessageBox.h"
#include "runtime/ZOVShared.h"
#include "settings/SettingsShared.h"

namespace settings_form {
// The control table and the handler table of the window. The constructor hands both to BuildForm,
// and the accessors further down find the finished controls by name, so a control renamed in the
// table must be renamed in the accessor list as well.
std::vector<fw::ControlSpec> Controls();
std::span<const fw::HandlerSpec> Handlers();
}  // namespace settings_form

namespace {

// The root of the preferences, fetched anew at each call. Prefs is dereferenced without a test, so
// the caller must run between start-up, which fills it, and ResetSharedState, which sets it to
// nil.
plistDict& P() { return *ZOVShared::Prefs->root; }

// The accounts whose passwords the dialog shows, with their fields.
struct PasswordField {
  // The name of the password in the password store. Saving passes the same three names to
  // StoreMailPassword, so both places must change together.
  const char* key;
  // The accessor of the field, not the field itself: the table is built before any window exists,
  // and LoadPasswords applies the accessor to its own window.
  fw::TextField& (Settingsform::*field)() const;
};
const PasswordField kPasswords[] = {
    {"pass", &Settingsform::txtpass},
    {"pass1", &Settingsform::txtpass1},
    {"passpec", &Settingsform::txtpass3},
};

}  // namespace

// Runs the one shared window modally. A RuntimeException, such as those Event_Open throws when the
// folder, the connection or the version is missing, is logged with its text, while the user sees
// only the short box. Exceptions of other types pass through to the caller.
void ShowSettingsDialog() {
  try {
    fw::Shared<Settingsform>().ShowModal();
  } catch (const fw::RuntimeException& e) {
    fw::Log("settings dialog: " + e.Message(), 0);
    ZOVShared::ShowError("Error", "Load Settingsform");
  }
}

// ---- the window ---------------------------------------------------------------------

Settingsform::Settingsform() {
  SetTitle("Einstellungen");
  SetWidth(901);
  SetHeight(603);
  SetMinWidth(64);
  SetMinHeight(64);
  SetMaxWidth(32000);
  SetMaxHeight(32000);
  SetFrame(8);
  SetPlacement(0);
  SetResizeable(true);
  SetMinimizeButton(true);
  SetMaximizeButton(false);
  SetHasBackColor(false);
  SetBackColor(fw::Color::RGB(0xFF, 0xFF, 0xFF));
  const std::vector<fw::ControlSpec> controls = settings_form::Controls();
  fw::BuildForm(*this, controls, settings_form::Handlers());
}

Settingsform::~Settingsform() = default;

// Defines one accessor for each entry of the control list. The entry (fw::TextField, txtpass), for
// example, becomes a method txtpass() that returns Get<fw::TextField>("txtpass"). The name is
// turned into the lookup text, so a wrong name or kind is not noticed by the compiler but only
// when the accessor is called.
#define ZOV_SETTINGS_ACCESSOR(Kind, Name) \
  Kind& Settingsform::Name() const { return Get<Kind>(#Name); }
ZOV_SETTINGS_CONTROLS(ZOV_SETTINGS_ACCESSOR)
#undef ZOV_SETTINGS_ACCESSOR

fw::String Settingsform::SizeText() const { return SizeTextOf(Datafile); }

// Checks what the dialog cannot work without, shows the database's version, size and path, and
// loads the settings last. Each check throws before LoadSettings runs, so the fields are not
// filled when the folder, the connection or the version is missing. A missing database file is no
// such case: it only changes the label.
void Settingsform::Event_Open() {
  // 1. The database file in the data folder of this run.
  fw::Ref<fw::FolderItem> folder = FolderOfDataPath(ZOVShared::DataFolderPath);
  if (!folder) throw fw::RuntimeException("the data folder path names no folder: " + ZOVShared::DataFolderPath);
  // Child may give nil, which is why the size and path below are shown only after a test.
  Datafile = folder->Child("ZOVDB.rsd");
  // 2. The version of the open connection.
  if (!ZOVShared::DataDB) throw fw::RuntimeException("no database connection");
  const fw::String version = GetDBVersion();
  if (version.IsEmpty()) throw fw::RuntimeException("the database version cannot be read");
  lblDB().SetText("Datenbankversion: " + version);
  // 3, 4. Size and path.
  if (Datafile) {
    // The size is asked for only when the file exists. It counts in thousands of bytes, so a file
    // of 2,500,000 bytes shows as 2500 KB with two decimals and the locale's marks.
    lblsize().SetText(Datafile->Exists() ? "Größe der Datenbank: " + SizeText() + " KB"
                                         : fw::String("Finde Datenbank nicht!"));
    txtPfad().SetText(Datafile->NativePath());
  } else {
    lblsize().SetText("Finde Datenbank nicht!");
  }
  // 5.
  LoadSettings();
}

bool Settingsform::Event_KeyDown(const fw::String&) {
  // Escape reaches OK, the window's cancel button, which saves once and
  // closes; nothing is consumed here.
  return false;
}

// Saving shows its own messages and returns nothing, so the window closes even when a password, a
// setting or the firm's row could not be stored.
void Settingsform::bOK_Action(fw::PushButton&) {
  Saving();
  Close();
}

// Drops what was typed in the fields. Passwords that LoadPasswords moved out of the preferences on
// opening stay moved.
void Settingsform::bCancel_Action(fw::PushButton&) { Close(); }

// ---- loading --------------------------------------------------------------------------

void Settingsform::LoadSettings() {
  ApplyWindowStyle(*this);
  plistDict& p = P();
  const fw::String printout = p.GetString("Printout", "Serial");
  const fw::String cut = p.GetString("Cut", "66");
  // The mode is held in progart_ rather than in a control. Saving compares it with the stored
  // value to decide whether to ask for a new start.
  progart_ = p.GetInteger("Zovart", 1);
  if (progart_ == 0) Gtank().SetEnabled(false);
  // Here and below, the second argument is what the field shows when the preferences lack the key.
  // OK then stores that shown value, so a default can become a stored setting without the user
  // touching it.
  txrows().SetText(fw::Str(p.GetInteger("Listrows", 24)));
  cbosmtp().SetText(p.GetString("smtpserver", ""));
  cbopop().SetText(p.GetString("popserver", ""));
  txtuser().SetText(p.GetString("user", ""));
  txtuser1().SetText(p.GetString("user1", ""));
  txtpport().SetText(p.GetString("popport", "110"));
  txtsport().SetText(p.GetString("smtpport", "25"));
  chkPass().SetValue(p.GetBoolean("Password", false));
  chkMitIva().SetValue(p.GetBoolean("MitIVA", false));
  chkSammel().SetValue(p.GetBoolean("Sammelrechnung", false));
  cboKomma().SetText(fw::Str(p.GetInteger("Kommas", 3)));
  komma_ = cboKomma().Text();
  txtmwst().SetText(fw::Str(p.GetInteger("iva", 22)));
  chkMenge().SetValue(p.GetBoolean("Menge3", false));
  chknoauto().SetValue(p.GetBoolean("Noauto", false));
  btnupdate().SetValue(p.GetBoolean("Autoupdate", false));
  chkSSL().SetValue(p.GetBoolean("SSLsmtp", false));
  chkSSLpop().SetValue(p.GetBoolean("SSLpop", false));
  // Font size, row height and the two colours come from the run's shared copies, not from the
  // preferences, so the dialog shows what the lists use now.
  SelectPopupText(&lfontsize(), fw::Str(ZOVShared::Listfontsize));
  SelectPopupText(&pHeight(), fw::Str(ZOVShared::RowheightList));
  SelectPopupText(&popTemplate(), p.GetString("StartReportR", "Invoicesimple"));
  Menusize().SetValue(p.GetInteger("Leftmenusize", 26));
  cbosmtp1().SetText(p.GetString("smtppec", ""));
  cbopop1().SetText(p.GetString("poppec", ""));
  txtuser3().SetText(p.GetString("userpec", ""));
  txtmypec().SetText(p.GetString("adresspec", ""));
  txtsport1().SetText(p.GetString("smtpportpec", "465"));
  txtpport1().SetText(p.GetString("popportpec", "995"));
  cAlt().SetColorValue(ZOVShared::AlternateColor);
  cSel().SetColorValue(ZOVShared::Selectioncolor);
  ZOVShared::Menge3 = chkMenge().Value();
  txtmy().SetText(p.GetString("address", ""));
  // Only the exact text "66", also the default, leaves the box clear; any other stored value ticks
  // it. Saving writes "65" for a ticked box and "66" for a clear one.
  cPapier().SetValue(!cut.Exact("66"));
  if (printout == fw::String("Serial"))
    r1().SetValue(true);
  else
    r2().SetValue(true);
  LoadPasswords();

  // The fonts.
  sysfontpop().init();
  // The selection comes after init(), since it looks for the name among the menu's rows. Saving
  // writes a font only when a row is chosen.
  SelectPopupText(&sysfontpop(), p.GetString("Systemfont", "System"));
  lfont().init();
  SelectPopupText(&lfont(), p.GetString("ListDoksFont", "Arial"));

  // The firm's row.
  if (fw::Ref<fw::RecordSet> rs = ZOVShared::DataDB->SQLSelect("Select * from Firma")) {
    // With no row in the table the fields stay as they are, and SaveFirm inserts the first row on
    // OK.
    if (!rs->EOF()) {
      // A column the table lacks reads as empty text here, whereas SaveFirm treats it as a
      // failure.
      auto text = [&](const char* column) {
        fw::Ref<fw::DatabaseField> f = rs->Field(column);
        return f ? f->StringValue() : fw::String();
      };
      txtfirma().SetText(text("Firma"));
      txtadresse().SetText(text("Adresse"));
      txtadresse2().SetText(text("Adresse2"));
      txtadresse3().SetText(text("Adresse3"));
      txtbank().SetText(text("Bank"));
      txttel().SetText(text("Tel"));
      txtemail().SetText(text("Email"));
      txtiva().SetText(text("iva"));
      txtsteuer().SetText(text("steuer"));
      txthandel().SetText(text("handel"));
      txtWeb().SetText(text("web"));
      // A null Pic means that no logo is stored; SaveFirm writes null in turn when the image is
      // empty.
      if (fw::Ref<fw::DatabaseField> pic = rs->Field("Pic"); pic && !pic->IsNull()) Pics().LoadData(pic->BlobValue());
    }
    rs->Close();
  } else {
    // A failed query is only logged, and the dialog opens with the firm's fields unfilled.
    fw::Log("settings dialog: the firm's row cannot be read: " + ZOVShared::DataDB->ErrorMessage(), 1);
  }

  FillSerialPorts();
}

// Fills the password fields through the table above. The failed flag decides about the move: after
// a failed read the password stays in the preferences, since that may be the only copy left.
void Settingsform::LoadPasswords() {
  for (const PasswordField& pw : kPasswords) {
    bool failed = false;
    (this->*pw.field)().SetText(ReadMailPassword(pw.key, &failed));
    // A password still in the preferences moves into the store now.
    if (!failed) MovePasswordOutOfPreferences(pw.key);
  }
}

// Lists the ports and selects the stored one, first by device path, then by index. When reading
// the preferences or listing the ports throws, the box is disabled and the rest of the dialog
// remains usable.
void Settingsform::FillSerialPorts() {
  fw::PopupMenu& box = cboSerial();
  try {
    plistDict& p = P();
    const fw::String stored = p.GetString("Serialport", "");
    const fw::String storedPath = p.Exists(kSerialPortPathKey) ? p.GetString(kSerialPortPathKey, "") : fw::String();
    box.DeleteAllRows();
    const std::vector<fw::SerialPortInfo> ports = fw::SerialPortList();
    // Without ports the box stays empty, and Saving writes the port only when a row is chosen.
    if (ports.empty()) return;
    // The row shows the port's name and carries its device path as the tag. Both the search below
    // and Saving rely on that tag.
    for (const fw::SerialPortInfo& port : ports) box.AddRow(port.name, fw::Variant(port.path));
    // The first port is the choice when none is stored, so OK will store it.
    box.SetListIndex(0);
    if (stored.IsEmpty()) return;
    // The device stored beside the index wins when it is still listed
    // elsewhere: the list may have changed since it was chosen.
    if (!storedPath.IsEmpty()) {
      // If index "1" was stored with a path that now stands in row 2, this loop selects row 2 and
      // the index is ignored.
      for (int i = 0; i < box.ListCount(); ++i)
        if (box.RowTag(i).StringValue().Exact(storedPath)) {
          box.SetListIndex(i);
          return;
        }
    }
    // Reached when no path is stored or the stored one is no longer listed. The index counts from
    // 0, so "2" means the third row.
    box.SetListIndex(WholeNumber(stored));
  } catch (const std::exception& e) {
    fw::Log(fw::String("settings dialog: the serial ports: ") + e.what(), 1);
    box.SetEnabled(false);
  }
}

// ---- saving ---------------------------------------------------------------------------

void SettingsWriter::Note(bool stored, const char* shownAs) {
  // One setting may be written under two keys: it is named once.
  if (!stored && std::find(refused_.begin(), refused_.end(), fw::String(shownAs)) == refused_.end())
    refused_.push_back(shownAs);
}

// AcceptType must come before the write: it readies the key for a string when it holds a value of
// another type, which the write would otherwise refuse. The result goes to Note, so a refusal is
// collected and does not stop the saving. The three methods below work the same way.
void SettingsWriter::Text(const char* key, const fw::String& value, const char* shownAs) {
  prefs_.AcceptType(key, "string");
  Note(prefs_.SetString(key, value), shownAs);
}

void SettingsWriter::Number(const char* key, std::int32_t value, const char* shownAs) {
  prefs_.AcceptType(key, "integer");
  Note(prefs_.SetInteger(key, value), shownAs);
}

void SettingsWriter::Flag(const char* key, bool value, const char* shownAs) {
  prefs_.AcceptType(key, "boolean");
  Note(prefs_.SetBoolean(key, value), shownAs);
}

// Colours are kept in the preferences as strings, hence the type named here.
void SettingsWriter::Colour(const char* key, fw::Color value, const char* shownAs) {
  prefs_.AcceptType(key, "string");
  Note(prefs_.SetColor(key, value), shownAs);
}

// Shows one box for all refusals, one name per line. Note has already removed repeats, so a serial
// port refused under both of its keys counts as one and gets the singular wording.
void SettingsWriter::TellRefused() const {
  if (refused_.empty()) return;
  fw::String names;
  for (const fw::String& name : refused_) names += name + fw::EndOfLine;
  ShowErrorBox(refused_.size() == 1 ? "Eine Einstellung konnte nicht gespeichert werden:"
                                    : "Einige Einstellungen konnten nicht gespeichert werden:",
               names + "Die Einstellungsdatei enthält dort einen Eintrag anderer Art. Die übrigen Einstellungen sind gespeichert.",
               nullptr);
}

// Writes the preferences, the passwords and the run's copies, saves the preferences file, then
// reports what failed, and stores the firm's row last. Nothing here ends the saving early:
// failures are gathered in failedAccounts and in the writer and told together afterwards.
void Settingsform::Saving() {
  plistDict& p = P();
  SettingsWriter w(p);
  // 1, 2, 3. The sections and pages follow the program mode as the program
  // starts: a changed one is said to need a new start.
  const bool modeChanged = p.GetInteger("Zovart", 1) != progart_;
  w.Number("zovart", progart_, "Grundeinstellung: Programmbetriebsart");
  ZOVShared::Zovart = progart_;
  const std::int32_t rows = WholeNumber(txrows().Text());
  // Anything below 1 becomes 24. An empty field reads as 0 and so gives 24, as does "-5", while
  // "30" stays 30.
  w.Number("Listrows", rows < 1 ? 24 : rows, "Drucker: Zeilenanzahl pro Seite");
  // Index and device path are written as a pair from the same row, because FillSerialPorts reads
  // them together. Without a chosen row both keys keep what they hold.
  if (cboSerial().ListIndex() >= 0) {
    w.Text("Serialport", fw::Str(static_cast<std::int32_t>(cboSerial().ListIndex())), "Drucker: Serieller Anschluss des Druckers");
    w.Text(kSerialPortPathKey, cboSerial().RowTag(cboSerial().ListIndex()).StringValue(),
           "Drucker: Serieller Anschluss des Druckers");
  }
  // 4 to 21, the passwords at their places.
  // The servers whose password was not stored, as the user knows them.
  std::vector<fw::String> failedAccounts;
  // Only a password there was to store is reported as not stored: an empty
  // field without a keyring has lost nothing.
  auto password = [&](const char* key, const fw::TextField& field, const char* server) {
    // The store is called first and for an empty field too; the test for emptiness only decides
    // whether a failure is reported.
    if (!StoreMailPassword(key, field.Text()) && !field.Text().IsEmpty()) failedAccounts.push_back(server);
  };
  w.Text("smtpserver", cbosmtp().Text(), "Mail: SMTP Server");
  w.Text("popserver", cbopop().Text(), "Mail: POP Server");
  w.Text("user", txtuser().Text(), "Mail: Benutzername (POP)");
  password("pass", txtpass(), "den POP Server");
  w.Text("user1", txtuser1().Text(), "Mail: Benutzername (SMTP)");
  password("pass1", txtpass1(), "den SMTP Server");
  w.Text("address", txtmy().Text(), "Mail: Absendeeradresse");
  w.Text("smtpport", txtsport().Text(), "Mail: Port (SMTP)");
  w.Text("popport", txtpport().Text(), "Mail: Port (POP)");
  w.Flag("Password", chkPass().Value(), "Mail: Passwort muß beim Empfang immer eingegeben werden");
  w.Text("smtppec", cbosmtp1().Text(), "PEC: SMTP Server");
  w.Text("poppec", cbopop1().Text(), "PEC: POP Server");
  w.Text("userpec", txtuser3().Text(), "PEC: Benutzername");
  password("passpec", txtpass3(), "den PEC Server");
  w.Text("adresspec", txtmypec().Text(), "PEC: Absendeeradresse");
  w.Text("smtpportpec", txtsport1().Text(), "PEC: Port (SMTP)");
  w.Text("popportpec", txtpport1().Text(), "PEC: Port (POP)");
  w.Flag("Passwordpec", chkPasspec().Value(), "PEC: Passwort muß beim Empfang immer eingegeben werden");
  // 22 to 38.
  const std::int32_t decimals = KommaValue();
  w.Flag("MitIVA", chkMitIva().Value(), "Berechnung: Bei Betragseingabe ist der Betrag mit MwSt.");
  w.Flag("Sammelrechnung", chkSammel().Value(), "Berechnung: Sammelrechnungen mit Lieferschein Nr. und Datum verwenden");
  w.Number("Kommas", decimals, "Berechnung: Einzelpreis Kommastellen");
  // Only whole rates are stored: "22,5" gives 22, and an empty field gives 0.
  w.Number("iva", WholeNumber(txtmwst().Text()), "Berechnung: Standart MwSt. Satz");
  w.Flag("Menge3", chkMenge().Value(), "Berechnung: Menge mit 3 Kommastellen");
  w.Flag("Noauto", chknoauto().Value(), "Berechnung: Eingabehilfe deaktivieren");
  w.Colour("AlternateColor", cAlt().ColorValue(), "Farben - Schrift: Alternierende Farbe in Listen");
  w.Colour("Selectioncolor", cSel().ColorValue(), "Farben - Schrift: Farbe der Auswahl");
  if (lfont().ListIndex() >= 0) w.Text("ListDoksFont", lfont().Text(), "Farben - Schrift: Schriftart für Liste");
  if (sysfontpop().ListIndex() >= 0) w.Text("Systemfont", sysfontpop().Text(), "Farben - Schrift: Programmfont ZOV");
  // Without a chosen row the size and the height keep what they were.
  if (lfontsize().ListIndex() >= 0)
    w.Number("Listfontsize", WholeNumber(lfontsize().Text()), "Farben - Schrift: Schriftgröße");
  w.Number("Leftmenusize", Menusize().Value(), "Farben - Schrift: Hauptmenu links - Größe");
  if (pHeight().ListIndex() >= 0)
    w.Number("RowheightList", WholeNumber(pHeight().Text()), "Farben - Schrift: Zeilenhöhe");
  w.Flag("SSLsmtp", chkSSL().Value(), "Mail: SSL v3 (SMTP)");
  w.Flag("SSLpop", chkSSLpop().Value(), "Mail: SSL v3 (POP)");
  w.Flag("Autoupdate", btnupdate().Value(), "Updates: Automatisches Programmupdate");
  w.Text("StartReportR", popTemplate().Text(), "Grundeinstellung: Standart Druckvorlage für Rechnung");
  // The run's copies.
  if (lfontsize().ListIndex() >= 0) ZOVShared::Listfontsize = WholeNumber(lfontsize().Text());
  // The run's copies follow the same conditions as the stored keys, so the two agree when no row
  // is chosen.
  if (lfont().ListIndex() >= 0) ZOVShared::DocListFont = lfont().Text();
  if (pHeight().ListIndex() >= 0) ZOVShared::RowheightList = WholeNumber(pHeight().Text());
  ZOVShared::AlternateColor = cAlt().ColorValue();
  ZOVShared::Selectioncolor = cSel().ColorValue();
  ZOVShared::InputHelpOff = chknoauto().Value();
  // The same value that was stored under "Kommas", taken once from KommaValue, so the preference
  // and the run's copy cannot differ.
  ZOVShared::Kommas = decimals;
  // 39, 40.
  w.Text("Cut", cPapier().Value() ? "65" : "66", "Drucker: Papier ganz abtrennen");
  // LoadSettings selects r1 for "Serial" and r2 for any other text, so "Normal" comes back as r2.
  w.Text("Printout", r1().Value() ? "Serial" : "Normal", "Drucker: Über seriellen POS Drucker drucken");
  // The file is saved once, after the last write and before the first message box, so it does not
  // wait for the user to answer.
  ZOVShared::Prefs->Save();

  if (modeChanged)
    ShowInfoBox("Programmbetriebsart", "Die geänderte Programmbetriebsart gilt erst nach einem Neustart des Programms.",
                "Bitte das Programm beenden und wieder starten.", nullptr);
  if (!failedAccounts.empty()) {
    fw::String accounts;
    // Joins the names as a German list. Three failures give "den POP Server, den SMTP Server und
    // den PEC Server", two are joined by " und " alone, and a single one stands without any mark.
    for (std::size_t i = 0; i < failedAccounts.size(); ++i)
      accounts += fw::String(i == 0 ? "" : i + 1 == failedAccounts.size() ? " und " : ", ") + failedAccounts[i];
    ShowErrorBox("Die Passwörter konnten nicht im Schlüsselbund gespeichert werden (für " + accounts + ").",
                 MailPasswordError() + fw::EndOfLine +
                     "Die übrigen Einstellungen sind gespeichert; die Passwörter wurden nirgends sonst abgelegt.",
                 nullptr);
  }
  w.TellRefused();
  SaveFirm();
}

// Inserts the firm's row into an empty table, otherwise edits the first row found. The result
// starts as false, so a missing connection, a failed query and a refused edit all end in the
// message at the bottom.
void Settingsform::SaveFirm() {
  fw::SQLiteDatabase* db = ZOVShared::DataDB.get();
  bool ok = false;
  if (db) {
    struct Column {
      const char* name;
      fw::String value;
    };
    // One list serves both the insert and the update, so a new text column needs adding only here
    // and in LoadSettings. The logo is handled apart because it is a blob.
    const Column columns[] = {
        {"Firma", txtfirma().Text()},       {"Adresse", txtadresse().Text()}, {"Adresse2", txtadresse2().Text()},
        {"Adresse3", txtadresse3().Text()}, {"Email", txtemail().Text()},     {"Tel", txttel().Text()},
        {"Bank", txtbank().Text()},         {"handel", txthandel().Text()},   {"iva", txtiva().Text()},
        {"steuer", txtsteuer().Text()},     {"web", txtWeb().Text()},
    };
    const fw::Bytes logo = Pics().SavedData();
    fw::Ref<fw::RecordSet> rs = db->SQLSelect("Select * from Firma");
    if (rs && !db->Error()) {
      if (rs->EOF()) {
        fw::DatabaseRecord row;
        for (const Column& c : columns) row.SetColumn(c.name, c.value);
        // No logo is stored as null rather than as an empty blob, which is what LoadSettings tests
        // for.
        if (logo.empty())
          row.SetNullColumn("Pic");
        else
          row.SetBlobColumn("Pic", logo);
        ok = db->InsertRecord("Firma", row);
      } else if (rs->Edit()) {
        // Success is assumed until a column turns out to be missing. The loop then stops, and
        // Update below is not reached.
        ok = true;
        for (const Column& c : columns) {
          fw::Ref<fw::DatabaseField> f = rs->Field(c.name);
          if (!f) {
            ok = false;
            break;
          }
          f->SetStringValue(c.value);
        }
        fw::Ref<fw::DatabaseField> pic = rs->Field("Pic");
        if (ok && pic) {
          if (logo.empty())
            pic->SetNull();
          else
            pic->SetBlobValue(logo);
        }
        // The order of the conditions matters: Update runs only when every text column and Pic
        // were found, so a half-filled edit is not written.
        ok = ok && pic && rs->Update();
      }
      rs->Close();
    }
    // The row is stored for good: a transaction left open by someone else
    // is committed with it.
    if (ok && db->InTransaction()) ok = db->Commit();
    // The database's own message goes to the log only; the user gets the general box below.
    // Without a connection there is nothing to log, and only the box appears.
    if (!ok) fw::Log("settings dialog: the firm's row: " + db->ErrorMessage(), 0);
  }
  if (!ok) fw::MsgBox("Fehler beim Speichern der Firmendaten!");
}
