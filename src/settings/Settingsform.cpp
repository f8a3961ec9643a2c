// The settings dialog: the window, its opening and closing, loading and
// saving the settings. The tabs' own handlers are in Settingsform_tabs.cpp,
// the control tables in Settingsform_form.cpp.
#include "settings/Settingsform.h"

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
std::vector<fw::ControlSpec> Controls();
std::span<const fw::HandlerSpec> Handlers();
}  // namespace settings_form

namespace {

plistDict& P() { return *ZOVShared::Prefs->root; }

// The accounts whose passwords the dialog shows, with their fields.
struct PasswordField {
  const char* key;
  fw::TextField& (Settingsform::*field)() const;
};
const PasswordField kPasswords[] = {
    {"pass", &Settingsform::txtpass},
    {"pass1", &Settingsform::txtpass1},
    {"passpec", &Settingsform::txtpass3},
};

}  // namespace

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

#define ZOV_SETTINGS_ACCESSOR(Kind, Name) \
  Kind& Settingsform::Name() const { return Get<Kind>(#Name); }
ZOV_SETTINGS_CONTROLS(ZOV_SETTINGS_ACCESSOR)
#undef ZOV_SETTINGS_ACCESSOR

fw::String Settingsform::SizeText() const { return SizeTextOf(Datafile); }

void Settingsform::Event_Open() {
  // 1. The database file in the data folder of this run.
  fw::Ref<fw::FolderItem> folder = FolderOfDataPath(ZOVShared::DataFolderPath);
  if (!folder) throw fw::RuntimeException("the data folder path names no folder: " + ZOVShared::DataFolderPath);
  Datafile = folder->Child("ZOVDB.rsd");
  // 2. The version of the open connection.
  if (!ZOVShared::DataDB) throw fw::RuntimeException("no database connection");
  const fw::String version = GetDBVersion();
  if (version.IsEmpty()) throw fw::RuntimeException("the database version cannot be read");
  lblDB().SetText("Datenbankversion: " + version);
  // 3, 4. Size and path.
  if (Datafile) {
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

void Settingsform::bOK_Action(fw::PushButton&) {
  Saving();
  Close();
}

void Settingsform::bCancel_Action(fw::PushButton&) { Close(); }

// ---- loading --------------------------------------------------------------------------

void Settingsform::LoadSettings() {
  ApplyWindowStyle(*this);
  plistDict& p = P();
  const fw::String printout = p.GetString("Printout", "Serial");
  const fw::String cut = p.GetString("Cut", "66");
  progart_ = p.GetInteger("Zovart", 1);
  if (progart_ == 0) Gtank().SetEnabled(false);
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
  cPapier().SetValue(!cut.Exact("66"));
  if (printout == fw::String("Serial"))
    r1().SetValue(true);
  else
    r2().SetValue(true);
  LoadPasswords();

  // The fonts.
  sysfontpop().init();
  SelectPopupText(&sysfontpop(), p.GetString("Systemfont", "System"));
  lfont().init();
  SelectPopupText(&lfont(), p.GetString("ListDoksFont", "Arial"));

  // The firm's row.
  if (fw::Ref<fw::RecordSet> rs = ZOVShared::DataDB->SQLSelect("Select * from Firma")) {
    if (!rs->EOF()) {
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
      if (fw::Ref<fw::DatabaseField> pic = rs->Field("Pic"); pic && !pic->IsNull()) Pics().LoadData(pic->BlobValue());
    }
    rs->Close();
  } else {
    fw::Log("settings dialog: the firm's row cannot be read: " + ZOVShared::DataDB->ErrorMessage(), 1);
  }

  FillSerialPorts();
}

void Settingsform::LoadPasswords() {
  for (const PasswordField& pw : kPasswords) {
    bool failed = false;
    (this->*pw.field)().SetText(ReadMailPassword(pw.key, &failed));
    // A password still in the preferences moves into the store now.
    if (!failed) MovePasswordOutOfPreferences(pw.key);
  }
}

void Settingsform::FillSerialPorts() {
  fw::PopupMenu& box = cboSerial();
  try {
    plistDict& p = P();
    const fw::String stored = p.GetString("Serialport", "");
    const fw::String storedPath = p.Exists(kSerialPortPathKey) ? p.GetString(kSerialPortPathKey, "") : fw::String();
    box.DeleteAllRows();
    const std::vector<fw::SerialPortInfo> ports = fw::SerialPortList();
    if (ports.empty()) return;
    for (const fw::SerialPortInfo& port : ports) box.AddRow(port.name, fw::Variant(port.path));
    box.SetListIndex(0);
    if (stored.IsEmpty()) return;
    // The device stored beside the index wins when it is still listed
    // elsewhere: the list may have changed since it was chosen.
    if (!storedPath.IsEmpty()) {
      for (int i = 0; i < box.ListCount(); ++i)
        if (box.RowTag(i).StringValue().Exact(storedPath)) {
          box.SetListIndex(i);
          return;
        }
    }
    box.SetListIndex(WholeNumber(stored));
  } catch (const std::exception& e) {
    fw::Log(fw::String("settings dialog: the serial ports: ") + e.what(), 1);
    box.SetEnabled(false);
  }
}

// ---- saving ---------------------------------------------------------------------------

void Settingsform::Saving() {
  plistDict& p = P();
  // 1, 2, 3. The sections and pages follow the program mode as the program
  // starts: a changed one is said to need a new start.
  const bool modeChanged = p.GetInteger("Zovart", 1) != progart_;
  p.SetInteger("zovart", progart_);
  ZOVShared::Zovart = progart_;
  const std::int32_t rows = WholeNumber(txrows().Text());
  p.SetInteger("Listrows", rows < 1 ? 24 : rows);
  if (cboSerial().ListIndex() >= 0) {
    p.SetString("Serialport", fw::Str(static_cast<std::int32_t>(cboSerial().ListIndex())));
    p.SetString(kSerialPortPathKey, cboSerial().RowTag(cboSerial().ListIndex()).StringValue());
  }
  // 4 to 21, the passwords at their places.
  // The servers whose password was not stored, as the user knows them.
  std::vector<fw::String> failedAccounts;
  // Only a password there was to store is reported as not stored: an empty
  // field without a keyring has lost nothing.
  auto password = [&](const char* key, const fw::TextField& field, const char* server) {
    if (!StoreMailPassword(key, field.Text()) && !field.Text().IsEmpty()) failedAccounts.push_back(server);
  };
  p.SetString("smtpserver", cbosmtp().Text());
  p.SetString("popserver", cbopop().Text());
  p.SetString("user", txtuser().Text());
  password("pass", txtpass(), "den POP Server");
  p.SetString("user1", txtuser1().Text());
  password("pass1", txtpass1(), "den SMTP Server");
  p.SetString("address", txtmy().Text());
  p.SetString("smtpport", txtsport().Text());
  p.SetString("popport", txtpport().Text());
  p.SetBoolean("Password", chkPass().Value());
  p.SetString("smtppec", cbosmtp1().Text());
  p.SetString("poppec", cbopop1().Text());
  p.SetString("userpec", txtuser3().Text());
  password("passpec", txtpass3(), "den PEC Server");
  p.SetString("adresspec", txtmypec().Text());
  p.SetString("smtpportpec", txtsport1().Text());
  p.SetString("popportpec", txtpport1().Text());
  p.SetBoolean("Passwordpec", chkPasspec().Value());
  // 22 to 38.
  const std::int32_t decimals = KommaValue();
  p.SetBoolean("MitIVA", chkMitIva().Value());
  p.SetBoolean("Sammelrechnung", chkSammel().Value());
  p.SetInteger("Kommas", decimals);
  p.SetInteger("iva", WholeNumber(txtmwst().Text()));
  p.SetBoolean("Menge3", chkMenge().Value());
  p.SetBoolean("Noauto", chknoauto().Value());
  p.SetColor("AlternateColor", cAlt().ColorValue());
  p.SetColor("Selectioncolor", cSel().ColorValue());
  if (lfont().ListIndex() >= 0) p.SetString("ListDoksFont", lfont().Text());
  if (sysfontpop().ListIndex() >= 0) p.SetString("Systemfont", sysfontpop().Text());
  // Without a chosen row the size and the height keep what they were.
  if (lfontsize().ListIndex() >= 0) p.SetInteger("Listfontsize", WholeNumber(lfontsize().Text()));
  p.SetInteger("Leftmenusize", Menusize().Value());
  if (pHeight().ListIndex() >= 0) p.SetInteger("RowheightList", WholeNumber(pHeight().Text()));
  p.SetBoolean("SSLsmtp", chkSSL().Value());
  p.SetBoolean("SSLpop", chkSSLpop().Value());
  p.SetBoolean("Autoupdate", btnupdate().Value());
  p.SetString("StartReportR", popTemplate().Text());
  // The run's copies.
  if (lfontsize().ListIndex() >= 0) ZOVShared::Listfontsize = WholeNumber(lfontsize().Text());
  if (lfont().ListIndex() >= 0) ZOVShared::DocListFont = lfont().Text();
  if (pHeight().ListIndex() >= 0) ZOVShared::RowheightList = WholeNumber(pHeight().Text());
  ZOVShared::AlternateColor = cAlt().ColorValue();
  ZOVShared::Selectioncolor = cSel().ColorValue();
  ZOVShared::InputHelpOff = chknoauto().Value();
  ZOVShared::Kommas = decimals;
  // 39, 40.
  p.SetString("Cut", cPapier().Value() ? "65" : "66");
  p.SetString("Printout", r1().Value() ? "Serial" : "Normal");
  ZOVShared::Prefs->Save();

  if (modeChanged)
    ShowInfoBox("Programmbetriebsart", "Die geänderte Programmbetriebsart gilt erst nach einem Neustart des Programms.",
                "Bitte das Programm beenden und wieder starten.", nullptr);
  if (!failedAccounts.empty()) {
    fw::String accounts;
    for (std::size_t i = 0; i < failedAccounts.size(); ++i)
      accounts += fw::String(i == 0 ? "" : i + 1 == failedAccounts.size() ? " und " : ", ") + failedAccounts[i];
    ShowErrorBox("Die Passwörter konnten nicht im Schlüsselbund gespeichert werden (für " + accounts + ").",
                 MailPasswordError() + fw::EndOfLine +
                     "Die übrigen Einstellungen sind gespeichert; die Passwörter wurden nirgends sonst abgelegt.",
                 nullptr);
  }
  SaveFirm();
}

void Settingsform::SaveFirm() {
  fw::SQLiteDatabase* db = ZOVShared::DataDB.get();
  bool ok = false;
  if (db) {
    struct Column {
      const char* name;
      fw::String value;
    };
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
        if (logo.empty())
          row.SetNullColumn("Pic");
        else
          row.SetBlobColumn("Pic", logo);
        ok = db->InsertRecord("Firma", row);
      } else if (rs->Edit()) {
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
        ok = ok && pic && rs->Update();
      }
      rs->Close();
    }
    // The row is stored for good: a transaction left open by someone else
    // is committed with it.
    if (ok && db->InTransaction()) ok = db->Commit();
    if (!ok) fw::Log("settings dialog: the firm's row: " + db->ErrorMessage(), 0);
  }
  if (!ok) fw::MsgBox("Fehler beim Speichern der Firmendaten!");
}
