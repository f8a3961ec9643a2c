// Settingsform: the settings dialog "Einstellungen", a tab panel of ten tabs
// ("Nummerierung", "Berechnung", "Grundeinstellung", "Farben - Schrift",
// "Firma", "Drucker", "Datenbank", "Mail", "PEC", "Updates") above the
// buttons "Abbrechen" and "OK" and an information line.
//
// One shared instance (fw::Shared<Settingsform>()), built afresh for every
// opening; openers go through ShowSettingsDialog, which reports a dialog
// that cannot be built or opened. Opening shows the database's version,
// size and path and loads every setting (LoadSettings); OK stores them
// (Saving) and closes. Escape presses OK, the dialog's cancel button, so it
// saves once and closes; Return presses nothing. Abbrechen closes without
// storing. The tabs' own buttons (storing a numbering, choosing the data
// folder, compacting the database, putting the report templates aside, the
// factory reset, the update check) act at once.
//
// Passwords live in the system's credential store only (common/
// MailAccounts.h); a password still in the preferences moves there when the
// dialog loads.
#pragma once

#include <cstdint>

#include "fw/Color.h"
#include "fw/FolderItem.h"
#include "fw/Ref.h"
#include "fw/String.h"
#include "fw/Window.h"

namespace fw {
class CheckBox;
class DragItem;
class ComboBox;
class Canvas;
class GroupBox;
class Label;
class Line;
class Picture;
class PopupMenu;
class PushButton;
class RadioButton;
class Rectangle;
class RectControl;
class Slider;
class TabPanel;
class TextArea;
class TextField;
class Variant;
}  // namespace fw
class FontPopupMenu;
class ImageWellex;
class PSButton;
class class_iOS_Button;
class cntColorPicker;
class labDescription;
class lstPopup;

// Shows the settings dialog modally. An error while it is built, opened or
// shown is reported as the error box "Load Settingsform" (explanation
// "Error"); nothing reaches the caller.
void ShowSettingsDialog();

class Settingsform : public fw::Window {
 public:
  Settingsform();
  ~Settingsform() override;

  // The database file "ZOVDB.rsd" in the data folder named by the shared
  // data-folder path when the dialog opened (nil when that path names no
  // folder).
  fw::Ref<fw::FolderItem> Datafile;

  // The program mode being edited (1, 2, 9972, 55, 3 or whatever the
  // preferences held).
  int Progart() const { return progart_; }

  // ---- controls, by name, in the order of creation ----------------------------------
#define ZOV_SETTINGS_CONTROLS(X)                                                                        \
  X(fw::TabPanel, TabPanel1) X(fw::GroupBox, Gtank) X(fw::RadioButton, r1) X(fw::RadioButton, r2)       \
  X(fw::Label, Label5) X(fw::Label, Label6) X(fw::Label, Label7) X(fw::PopupMenu, cboSerial)            \
  X(fw::CheckBox, cPapier) X(fw::GroupBox, GroupBox2) X(fw::Label, Label1) X(fw::TextField, txtfirma)   \
  X(fw::Label, Label2) X(fw::TextField, txtadresse) X(fw::TextField, txtadresse2)                       \
  X(fw::TextField, txttel) X(fw::Label, Label3) X(fw::Label, Label4) X(fw::Label, Label8)               \
  X(fw::TextField, txtemail) X(fw::Label, Label9) X(fw::Label, Label10) X(fw::TextField, txtiva)        \
  X(fw::Label, Label11) X(fw::TextField, txtsteuer) X(fw::Label, Label12) X(fw::TextField, txthandel)   \
  X(fw::TextArea, txtbank) X(ImageWellex, Pics) X(labDescription, labDescription2)                      \
  X(fw::TextField, txtadresse3) X(fw::Label, Label24) X(fw::TextField, txtWeb) X(fw::Label, Label54)    \
  X(fw::GroupBox, GroupBox3) X(fw::TextField, txtPfad) X(PSButton, PillButton1)                         \
  X(fw::GroupBox, GroupBox4) X(PSButton, btVakuum) X(fw::Label, Label13) X(fw::Label, lblsize)          \
  X(fw::Label, lblDB) X(fw::GroupBox, GroupBox5) X(fw::Label, Label15) X(fw::ComboBox, cbosmtp)         \
  X(fw::Label, Label16) X(fw::ComboBox, cbopop) X(fw::Label, Label17) X(fw::TextField, txtuser)         \
  X(fw::Label, Label18) X(fw::TextField, txtpass) X(fw::Label, Label19) X(fw::TextField, txtmy)         \
  X(fw::Label, Label20) X(fw::TextField, txtsport) X(fw::Label, Label21) X(fw::TextField, txtpport)     \
  X(fw::CheckBox, chkPass) X(fw::CheckBox, chkSSL) X(fw::Label, Label41) X(fw::TextField, txtuser1)     \
  X(fw::TextField, txtpass1) X(fw::Label, Label42) X(fw::Canvas, Canvas1) X(fw::CheckBox, chkSSLpop)    \
  X(fw::Label, Label22) X(fw::GroupBox, GroupBox6) X(fw::Label, Label23) X(fw::TextField, txrows)       \
  X(labDescription, labDescription1) X(labDescription, labDescription15)                                \
  X(labDescription, labDescription5) X(fw::PopupMenu, popTyp) X(fw::Label, Label26)                     \
  X(fw::Label, Label27) X(fw::TextField, txNummer) X(fw::PushButton, btSave)                            \
  X(labDescription, labDescription6) X(fw::Line, Line1) X(fw::PopupMenu, pArt) X(fw::Label, Label28)    \
  X(cntColorPicker, cAlt) X(fw::Label, Label29) X(cntColorPicker, cSel)                                 \
  X(labDescription, labDescription9) X(labDescription, labDescription10) X(fw::Label, Label30)          \
  X(FontPopupMenu, lfont) X(fw::Rectangle, Rectangle1) X(fw::Label, lbex) X(fw::PopupMenu, lfontsize)   \
  X(labDescription, labDescription11) X(labDescription, labDescription12) X(fw::Label, Label32)         \
  X(fw::Slider, Menusize) X(labDescription, labDescription13) X(fw::PopupMenu, pHeight)                 \
  X(labDescription, labDescription14) X(fw::PushButton, delReports) X(labDescription, labDescription16) \
  X(fw::Label, labDescription17) X(fw::Label, Label34) X(class_iOS_Button, btnupdate)                   \
  X(labDescription, labDescription18) X(fw::PushButton, PushButton1) X(labDescription, labDescription7) \
  X(fw::CheckBox, chknoauto) X(labDescription, labDescription19) X(fw::CheckBox, chkSammel)             \
  X(labDescription, labDescription3) X(fw::CheckBox, chkMitIva) X(fw::CheckBox, chkMenge)               \
  X(labDescription, labDescription20) X(fw::ComboBox, cboKomma) X(fw::Label, Label36)                   \
  X(fw::Label, Label35) X(fw::TextField, txtmwst) X(fw::Label, Label37) X(fw::TextArea, txAnrede)       \
  X(fw::TextArea, txFustext) X(fw::Label, Label38) X(fw::Label, Label39) X(PSButton, PSButton1)         \
  X(labDescription, labDescription21) X(class_iOS_Button, iosLager) X(fw::Label, Label43)               \
  X(labDescription, labDescription22) X(fw::PushButton, btWerk) X(labDescription, labDescription23)     \
  X(fw::GroupBox, GroupBox7) X(fw::Label, Label44) X(fw::ComboBox, cbosmtp1) X(fw::Label, Label45)      \
  X(fw::ComboBox, cbopop1) X(fw::Label, Label40) X(fw::TextField, txtmypec) X(fw::Label, Label48)       \
  X(fw::TextField, txtsport1) X(fw::Label, Label49) X(fw::TextField, txtpport1)                         \
  X(fw::CheckBox, chkPasspec) X(fw::CheckBox, chkSSL1) X(fw::Label, Label50) X(fw::TextField, txtuser3) \
  X(fw::TextField, txtpass3) X(fw::Label, Label51) X(fw::Canvas, Canvas2) X(fw::CheckBox, chkSSLpop1)   \
  X(fw::Label, Label52) X(fw::PopupMenu, popTemplate) X(fw::Label, Label53)                             \
  X(FontPopupMenu, sysfontpop) X(labDescription, labDescription24) X(fw::PushButton, bOK)               \
  X(fw::PushButton, bCancel) X(fw::Label, lblinfo)
#define ZOV_SETTINGS_ACCESSOR(Kind, Name) Kind& Name() const;
  ZOV_SETTINGS_CONTROLS(ZOV_SETTINGS_ACCESSOR)
#undef ZOV_SETTINGS_ACCESSOR

  // ---- handlers -------------------------------------------------------------------
  bool txthandel_KeyUp(fw::RectControl& sender, const fw::String& key);
  void Pics_Open(fw::RectControl& sender);
  void Pics_DropObject(ImageWellex& sender, fw::DragItem& item, int action);
  bool Pics_KeyDown(fw::RectControl& sender, const fw::String& key);
  bool Pics_MouseDown(fw::RectControl& sender, int x, int y);
  void PillButton1_Action(PSButton& sender);
  void btVakuum_Open(fw::RectControl& sender);
  void btVakuum_Action(PSButton& sender);
  void cbosmtp_LostFocus(fw::RectControl& sender);
  void chkSSL_Action(fw::CheckBox& sender);
  void chkSSLpop_Action(fw::CheckBox& sender);
  void popTyp_Open(fw::RectControl& sender);
  void popTyp_Change(fw::PopupMenu& sender);
  void btSave_Action(fw::PushButton& sender);
  void pArt_Open(fw::RectControl& sender);
  void pArt_Change(fw::PopupMenu& sender);
  void lfont_OnCanChange(lstPopup& sender, const fw::Variant& oldValue, const fw::Variant& newValue, bool& allow);
  void lfontsize_Change(fw::PopupMenu& sender);
  void Menusize_ValueChanged(fw::Slider& sender);
  void delReports_Action(fw::PushButton& sender);
  void btnupdate_Open(fw::RectControl& sender);
  void PushButton1_Action(fw::PushButton& sender);
  void cboKomma_LostFocus(fw::RectControl& sender);
  void cboKomma_Open(fw::RectControl& sender);
  void PSButton1_Action(PSButton& sender);
  void iosLager_Open(fw::RectControl& sender);
  void btWerk_Action(fw::PushButton& sender);
  void cbosmtp1_LostFocus(fw::RectControl& sender);
  void popTemplate_Open(fw::RectControl& sender);
  void sysfontpop_OnCanChange(lstPopup& sender, const fw::Variant& oldValue, const fw::Variant& newValue,
                              bool& allow);
  void bOK_Action(fw::PushButton& sender);
  void bCancel_Action(fw::PushButton& sender);

  // The logo well's drop: the code the well runs for a dropped picture
  // (shown and kept at its own size) and for a dropped file (read as a
  // picture and handed to DrawPicture; a file that gives no picture leaves
  // the well as it was). Picture data wins when the drop offers both. True
  // when the well took a picture.
  bool Pics_DropPicture(const fw::Ref<fw::Picture>& picture);
  bool Pics_DropFile(const fw::Ref<fw::FolderItem>& file);
  // The logo well's context menu: "Bild einfügen", "Bild entfernen".
  void DelPic(ImageWellex& well);

  // The window's own events.
  void Event_Open() override;
  bool Event_KeyDown(const fw::String& key) override;

 private:
  void LoadSettings();
  void Saving();
  // The three passwords from the credential store (one left in the
  // preferences moves there).
  void LoadPasswords();
  // The firm's row: the first row of "Firma" updated, or one inserted.
  void SaveFirm();
  // The serial ports (emptied first), the stored one chosen; an error
  // disables the popup.
  void FillSerialPorts();
  // Chooses the mode popup's row of a mode (none for an unknown mode).
  void SelectMode(int mode);
  fw::String SizeText() const;
  // The decimal places shown, or the last accepted ones when the box holds
  // anything but a whole number from 0 to 9.
  std::int32_t KommaValue() const;

  int progart_ = 1;
  fw::String komma_ = "2";  // the last accepted text of cboKomma
};
