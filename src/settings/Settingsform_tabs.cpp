// The settings dialog's tabs at work: numbering, calculation and program
// mode, templates and factory reset, colours and fonts, the firm's logo, the
// data folder and the compaction, the mail servers, the update check.
#include <cmath>
#include <cstdint>
#include <limits>

#include "common/FileTypes.h"
#include "common/FolderOperations.h"
#include "common/ListFillers.h"
#include "common/WindowStyle.h"
#include "controls/FontPopupMenu.h"
#include "controls/ImageWellex.h"
#include "controls/LibraryListbox.h"
#include "controls/PSButton.h"
#include "controls/class_iOS_Button.h"
#include "controls/cntColorPicker.h"
#include "controls/lstPopup.h"
#include "data/DatabaseRoutines.h"
#include "data/DocumentTexts.h"
#include "fw/CheckBox.h"
#include "fw/ComboBox.h"
#include "fw/DragItem.h"
#include "fw/Format.h"
#include "fw/GroupBox.h"
#include "fw/Keyboard.h"
#include "fw/Label.h"
#include "fw/MenuItem.h"
#include "fw/MessageDialog.h"
#include "fw/OpenDialog.h"
#include "fw/Picture.h"
#include "fw/PopupMenu.h"
#include "fw/PushButton.h"
#include "fw/RecordSet.h"
#include "fw/SQLiteDatabase.h"
#include "fw/Slider.h"
#include "fw/SpecialFolder.h"
#include "fw/Text.h"
#include "fw/TextArea.h"
#include "fw/TextField.h"
#include "online/wUpdateWindow.h"
#include "prefs/plist.h"
#include "prefs/plistDict.h"
#include "reports/TemplatesList.h"
#include "runtime/MessageBox.h"
#include "runtime/ZOVShared.h"
#include "settings/SettingsShared.h"
#include "settings/Settingsform.h"

namespace {

// Prefs and its root are dereferenced unchecked, so the preferences must be loaded before the
// dialog uses them. The root is fetched anew on each call: btWerk_Action swaps the store, and a
// kept reference would still point into the old one.
plistDict& P() { return *ZOVShared::Prefs->root; }

// The program modes in the order of the mode popup's rows.
struct Mode {
  const char* caption;
  // This is the number kept under "Zovart", not the row: "Haushalt" is row 3 but mode 55.
  int mode;
  bool tank;           // the receipt printer's group enabled
  bool mitIvaEnabled;  // else disabled and set
  int sammel;          // -1 enabled and kept, 1 disabled and set, 0 disabled and cleared
  bool mitIvaKept;     // disabled with its value kept (mail program)
};
// pArt_Open adds one popup row per entry and pArt_Change uses the row number as an index into this
// table. Entries can therefore be moved or added here alone, as long as nothing else adds rows to
// the popup.
const Mode kModes[] = {
    {"Standart - Rechnungswesen - Anzeige: Preise ohne MwSt.", 1, false, true, -1, false},
    {"Nur Mailprogramm", 2, true, false, 1, true},
    {"Tankstelle - Anzeige: Gesamtbetrag mit MwSt.", 9972, true, false, 1, false},
    {"Haushalt", 55, false, false, 0, false},
    {"Geschäft - Anzeige: Preise mit MwSt.", 3, false, false, 0, false},
};

const char* const kGooglemailHint = "POP muß in Googlemail Webinterface aktiviert werden!!";

// The preset host at `index` of a server box (as the box lists it).
fw::String PresetOf(const fw::ComboBox& box, int index) {
  // An index past the end of the list gives an empty text instead of asking the box for a row it
  // does not have. A negative index is not caught.
  return index < box.ListCount() ? box.List(index) : fw::String();
}

}  // namespace

// ---- shared pieces -------------------------------------------------------------------

std::int32_t WholeNumber(const fw::String& text) {
  // The number is read as a double, held within the 32-bit range and cut towards zero: 2.9 gives 2
  // and -2.9 gives -2.
  const double v = fw::Val(text);
  // NaN is the one value that differs from itself. It has to go first, because it would pass both
  // range tests below and reach the cast.
  if (!(v == v)) return 0;
  // Casting a double that does not fit an int32 is undefined in C++, so the limits are returned
  // directly: 3000000000 gives 2147483647.
  if (v >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
    return std::numeric_limits<std::int32_t>::max();
  if (v <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
    return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(std::trunc(v));
}

// Takes a POSIX path or an old colon path and answers nil for empty or relative text, so callers
// need a fallback of their own.
fw::Ref<fw::FolderItem> FolderOfDataPath(const fw::String& path) {
  const fw::String p = fw::Trim(path);
  if (p.IsEmpty()) return nullptr;
  // The slash is tested before the colon, so a POSIX path with a colon in a name, such as
  // "/data/a:b", is taken as it stands and not converted.
  if (fw::Left(p, 1) == "/") return fw::GetFolderItem(p, fw::FolderItem::PathTypeAbsolute);
  if (fw::InStr(p, ":") > 0) return fw::GetFolderItem(fw::ColonPathToPosix(p), fw::FolderItem::PathTypeAbsolute);
  return nullptr;
}

// A kilobyte counts 1000 bytes here: 1234567 bytes become 1234.567 and are shown with two
// decimals. A nil or missing file counts as 0 bytes.
fw::String SizeTextOf(const fw::Ref<fw::FolderItem>& file) {
  const double bytes = file && file->Exists() ? static_cast<double>(file->Length()) : 0.0;
  return fw::Format(bytes / 1000.0, "###,###.00");
}

// Exactly one ASCII digit is accepted once the blanks are trimmed: " 4 " passes, while "", "12",
// "-1" and "2,5" fail. Typed values from 0 to 9 are valid although the box offers just 2 to 5.
bool IsDecimalPlacesText(const fw::String& text) {
  const std::string t = fw::Trim(text).Utf8();
  return t.size() == 1 && t[0] >= '0' && t[0] <= '9';
}

// Reads the box directly, so a digit typed just now counts even if the focus has not left the
// field. With unusable text the last accepted value in komma_ is used: text "abc" and komma_ "3"
// give 3.
std::int32_t Settingsform::KommaValue() const {
  const fw::String text = cboKomma().Text();
  return WholeNumber(IsDecimalPlacesText(text) ? text : komma_);
}

// ---- tab 1: numbering -------------------------------------------------------------------

void Settingsform::popTyp_Open(fw::RectControl&) {
  LoadPopupDistinct(&popTyp(), "Doctyp", "Docs", false);
  if (popTyp().ListCount() > 0) popTyp().SetListIndex(0);
}

// NextDocNumber returns the number and fills the two texts and the stock flag through its
// reference parameters. Whatever was typed for the previous type and not saved is overwritten.
void Settingsform::popTyp_Change(fw::PopupMenu& sender) {
  fw::String opening, closing;
  bool stock = false;
  const std::int32_t next = NextDocNumber(sender.Text(), opening, closing, stock);
  txNummer().SetText(fw::Str(next));
  txAnrede().SetText(opening);
  txFustext().SetText(closing);
  iosLager().SetValue(stock);
}

void Settingsform::btSave_Action(fw::PushButton&) {
  const std::int32_t shown = WholeNumber(txNummer().Text());
  // The field shows the next number to be given, while the table holds the last one used: 101 on
  // screen is stored as 100. Zero and negative entries are stored unchanged, so 0 does not turn
  // into -1.
  const fw::String number = fw::Str(shown > 0 ? shown - 1 : shown);
  const fw::String type = popTyp().Text();
  fw::SQLiteDatabase& db = *ZOVShared::DataDB;
  // The type's row (the first one the query delivers), then one bound
  // UPDATE of everything the tab shows: an emptied text is stored empty.
  bool ok = false;
  // Fetching the rowid first limits the UPDATE to a single row, even when several rows carry the
  // same Doc.
  fw::Ref<fw::RecordSet> rs = db.SQLSelect("SELECT rowid FROM Nr WHERE Doc = ? LIMIT 1", type);
  if (!rs || db.Error()) {
    ZOVShared::DisplaydatabaseError(true);
  } else if (rs->EOF()) {
    // A type without a row is not inserted. ok stays false, so the general error box at the end
    // follows this message.
    fw::MsgBox("Fehler beim Nummerieren! - Operation wird abgebrochen!");
  } else {
    // The rowid is copied out before the record set is closed; the UPDATE below needs it after the
    // set is gone.
    const std::int64_t id = rs->IdxField(1)->Int64Value();
    rs->Close();
    // The values are bound by position, so their order must follow the six placeholders, with the
    // rowid last.
    ok = db.SQLExecute("UPDATE Nr SET Doc = ?, Nummer = ?, Anrede = ?, Fustext = ?, Lager = ? WHERE rowid = ?", type,
                       number, txAnrede().Text(), txFustext().Text(), iosLager().Value(), id);
    if (!ok) ZOVShared::DisplaydatabaseError(true);
  }
  if (!ok) ShowErrorBox("Fehler", "Fehler beim Setzen der Nummerierung!", nullptr);
}

// Puts standard texts for the chosen type into the two fields. Nothing reaches the database until
// btSave_Action runs, and the type names are compared as literals, so they must match the popup's
// rows.
void Settingsform::PSButton1_Action(PSButton&) {
  const fw::String bank = CompanyHeaderText(true);
  const fw::String type = popTyp().Text();
  const fw::String eol = fw::EndOfLine;
  const fw::String dear = "Sehr geehrte Damen und Herren,";
  const fw::String thanksOrder = "vielen Dank für Ihren Auftrag, den wir gern für Sie ausführten.";
  fw::String head, foot;
  if (type == fw::String("Angebot")) {
    head = dear + eol +
           "vielen Dank für Ihre Anfrage. Über Ihr Interesse an unseren Produkten und unserem Service freuen wir "
           "uns sehr. Gern unterbreiten wir Ihnen unser Angebot." +
           eol + "Mit freundlichen Grüßen";
    foot = "Wir danken für Ihre Anfrage und halten uns an unser Angebot 4 Wochen gebunden";
  } else if (type == fw::String("Rechnung")) {
    head = dear + eol + thanksOrder;
    // This is the one text that uses the bank details fetched at the top.
    foot = "Bitte zahlen Sie den fälligen Rechnungsendbetrag auf unser Konto ein." + eol + bank;
  } else if (type == fw::String("Lieferschein")) {
    head = dear + eol + thanksOrder;
    foot =
        "Wir bedanken uns für Ihren Auftrag. Die Ware bleibt bis zur vollständigen Bezahlung in unserem "
        "Eigentum. Aufträge und Lieferungen erfolgen nur nach unseren Geschäfts-, Lizenz- und "
        "Lieferbedingungen.";
  } else if (type == fw::String("Bestellung")) {
    head = dear + eol +
           "wir bestellen zu günstigsten Händlerkonditionen folgende Produkte lt. unseren Bestellrichtlinien in "
           "allerbester Qualität (bitte geben Sie bei den Lieferungen und Rechnungen unsere Bestellnummer mit an)." +
           eol + "Mit freundlichen Grüßen";
    foot =
        "Aufträge und Lieferungen erfolgen nur nach unseren Geschäfts-, Lizenz- und Lieferbedingungen. Bitte "
        "geben Sie unsere Bestellnummer in den Rechnungen und Lieferscheinen mit an. Sollten Artikel aus dieser "
        "Bestellung nicht lieferbar sein, bitten wir um Auftragsbestätigung mit Bekanntgabe des voraussichtlichen "
        "Liefertermins.";
  }
  // For a type without a branch above, both texts are still empty here, so the two fields are
  // cleared.
  txAnrede().SetText(head);
  txFustext().SetText(foot);
}

void Settingsform::iosLager_Open(fw::RectControl&) { iosLager().SetLabelAsYesNo(true); }

// ---- tab 2: calculation -----------------------------------------------------------------

void Settingsform::cboKomma_Open(fw::RectControl&) {
  for (const char* row : {"2", "3", "4", "5"}) cboKomma().AddRow(row);
}

// A valid entry is normalised and remembered, anything else is replaced by the last good value: "
// 4 " becomes "4", and "12" falls back to komma_. komma_ thus keeps its last valid digit, which
// KommaValue relies on.
void Settingsform::cboKomma_LostFocus(fw::RectControl&) {
  const fw::String text = cboKomma().Text();
  if (IsDecimalPlacesText(text)) komma_ = fw::Str(WholeNumber(text));
  cboKomma().SetText(komma_);
}

// ---- tab 3: program mode, templates, factory reset ------------------------------------------

void Settingsform::SelectMode(int mode) {
  // A stored mode that is not in the table matches no row, and the popup's selection is then left
  // alone.
  for (int row = 0; row < static_cast<int>(std::size(kModes)); ++row)
    if (kModes[row].mode == mode) {
      pArt().SetListIndex(row);
      return;
    }
}

// Also called by btWerk_Action after the reset, which is why the rows are cleared before they are
// added; otherwise each mode would be listed twice.
void Settingsform::pArt_Open(fw::RectControl&) {
  progart_ = P().GetInteger("Zovart", 1);
  pArt().DeleteAllRows();
  for (const Mode& m : kModes) pArt().AddRow(m.caption);
  SelectMode(progart_);
}

void Settingsform::pArt_Change(fw::PopupMenu& sender) {
  Gtank().SetEnabled(false);
  const int row = sender.ListIndex();
  // Without a selected row progart_ and the check boxes keep their state; just the receipt
  // printer's group has been switched off by then.
  if (row < 0 || row >= static_cast<int>(std::size(kModes))) return;
  const Mode& m = kModes[row];
  progart_ = m.mode;
  Gtank().SetEnabled(m.tank);
  chkMitIva().SetEnabled(m.mitIvaEnabled);
  // A locked box is also ticked unless the mode keeps its value. "Haushalt" locks and ticks it,
  // "Nur Mailprogramm" locks it and leaves the user's tick as it was.
  if (!m.mitIvaEnabled && !m.mitIvaKept) chkMitIva().SetValue(true);
  // The sign decides whether the box can be used, the value what a locked box shows: -1 leaves it
  // free, "Tankstelle" with 1 locks it ticked, "Haushalt" with 0 locks it cleared.
  chkSammel().SetEnabled(m.sammel < 0);
  if (m.sammel >= 0) chkSammel().SetValue(m.sammel == 1);
}

void Settingsform::popTemplate_Open(fw::RectControl&) {
  popTemplate().DeleteAllRows();
  // The catalogue of the report templates is fixed: a list of its own gives
  // the same names as the application's.
  TemplatesList catalogue;
  catalogue.LoadList();
  for (const fw::String& name : catalogue.RechnungsList()) popTemplate().AddRow(name);
}

void Settingsform::delReports_Action(fw::PushButton&) {
  if (!AskOkCancel("Achtung wirklich löschen?",
                   "Sollen die Druckvorlagen wirklich gelöscht werden? Sie werden wieder erneut vom Internetserver "
                   "heruntergeladen...",
                   "", nullptr))
    return;
  // With no data folder set, the default one is used; if that is nil as well, reports stays nil
  // and the next check ends the operation.
  fw::Ref<fw::FolderItem> dataFolder = ZOVShared::DataFolder ? ZOVShared::DataFolder : ZOVShared::DefaultDataFolder();
  fw::Ref<fw::FolderItem> reports = dataFolder ? dataFolder->Child("reports") : nullptr;
  if (!reports || !reports->Exists()) {
    ShowErrorBox("Fehlender Ordner", (reports ? reports->NativePath() : fw::String("reports")) + " nicht vorhanden!",
                 nullptr);
    return;
  }
  // The templates are put aside, never deleted: the user's own layouts stay
  // in "reports.bak-<date>" beside the new, empty folder. Moving a link
  // moves the link, never what it points to.
  fw::Ref<fw::FolderItem> aside = BackupReportsFolder(dataFolder);
  // Nil means the old folder could not be moved. Stopping here comes before anything new is
  // created, so success is not reported over templates still in place.
  if (!aside) {
    ShowErrorBox("Die Druckvorlagen konnten nicht entfernt werden!", reports->NativePath(), nullptr);
    return;
  }
  // The child is looked up again because the earlier item was taken before the folder was moved
  // away.
  fw::Ref<fw::FolderItem> fresh = dataFolder->Child("reports");
  fresh->CreateAsFolder();
  // Success is judged by what is on the disk: an entry of that name which is not a folder counts
  // as failure too.
  if (!fresh->Exists() || !fresh->Directory()) {
    ShowErrorBox("Der Ordner für die Druckvorlagen konnte nicht angelegt werden!", fresh->NativePath(), nullptr);
    return;
  }
  ShowInfoBox("Bestätigung!", "Löschvorgang abgeschlossen!", "", nullptr);
}

// Deletes the preferences file, builds a new store, copies its values into the shared settings and
// then refreshes the dialog. The order matters, since each step reads what the one before has set
// up.
void Settingsform::btWerk_Action(fw::PushButton&) {
  if (!AskOkCancel("Achtung wirklich löschen?", "Sollen alle Einstellungen wirklich gelöscht werden?", "", nullptr))
    return;
  try {
    fw::Ref<fw::FolderItem> file = ZOVShared::Prefs ? ZOVShared::Prefs->savePath : nullptr;
    // Thrown just to reach the handler below, so that the different failures end in the same
    // message and leave the method.
    if (!file) throw fw::RuntimeException("the preferences have no file");
    // The fallback is only the program's own copy among its shared files.
    fw::Ref<fw::FolderItem> bundle = fw::SpecialFolder::ApplicationBundle();
    fw::Ref<fw::FolderItem> fallback = bundle ? bundle->Child(file->Name()) : nullptr;
    if (file->Exists()) {
      file->Delete();
      // Delete's outcome is checked by looking for the file again. A file left behind would be
      // read by the new store and bring the old settings back.
      if (file->Exists()) throw fw::RuntimeException("the preferences file cannot be deleted");
    }
    // The shared store is replaced once the new one is fully built. If building it throws, Prefs
    // still holds the previous store and the program can go on with it.
    ZOVShared::Prefs = fw::New<plist>(file, fallback);
  } catch (const std::exception&) {
    ShowErrorBox("Fehler beim Zurücksetzen!", "Achtung Vorgang abgebrochen!", nullptr);
    return;
  }
  // Must come after the swap, so that the values below are read from the new store.
  plistDict& p = P();
  // The rest of the program reads these shared copies and not the store, so they are refreshed
  // here. The second argument is the value taken when the store has no such key.
  ZOVShared::DataFolderPath = p.GetString("Datadir", "");
  ZOVShared::Number3 = p.GetBoolean("Number3", true);
  ZOVShared::Kommas = p.GetInteger("Kommas", 3);
  ZOVShared::Menge3 = p.GetBoolean("Menge3", false);
  ZOVShared::AlternateColor = p.GetColor("AlternateColor", fw::Color::RGB(0xF2, 0xF2, 0xEB));
  ZOVShared::Selectioncolor = p.GetColor("Selectioncolor", fw::Color::RGB(0xEE, 0xE2, 0xDD));
  ZOVShared::Listfontsize = p.GetInteger("Listfontsize", 10);
  ZOVShared::RowheightList = p.GetInteger("RowheightList", 65);
  // An empty or unusable path gives nil and leads to the default folder. The path is then
  // rewritten from the folder really chosen, so that DataFolder and DataFolderPath agree.
  fw::Ref<fw::FolderItem> folder = FolderOfDataPath(ZOVShared::DataFolderPath);
  ZOVShared::DataFolder = folder ? folder : ZOVShared::DefaultDataFolder();
  if (ZOVShared::DataFolder) ZOVShared::DataFolderPath = ZOVShared::DataFolder->NativePath();
  // The mode popup shows the new store's mode, with its rules applied.
  pArt_Open(pArt());
  LoadSettings();
  ShowInfoBox("Bestätigung!", "Werkseinstellung abgeschlossen!", "", nullptr);
}

// ---- tab 4: colours and fonts ------------------------------------------------------------

void Settingsform::sysfontpop_OnCanChange(lstPopup&, const fw::Variant&, const fw::Variant&, bool& allow) {
  ApplyWindowStyle(*this);
  allow = true;
}

// Previews the font in the sample list lbex while the change is being decided, and lets it through
// in any case.
void Settingsform::lfont_OnCanChange(lstPopup& sender, const fw::Variant&, const fw::Variant&, bool& allow) {
  lbex().SetTextFont(sender.Text());
  lbex().Refresh();
  allow = true;
}

void Settingsform::lfontsize_Change(fw::PopupMenu& sender) {
  lbex().SetTextSize(WholeNumber(sender.Text()));
  lbex().Refresh();
}

void Settingsform::Menusize_ValueChanged(fw::Slider& sender) {
  // Both the function and the list it returns may be absent; the slider then has no visible effect
  // outside the dialog.
  if (!SettingsSectionList) return;
  if (LibraryListbox* list = SettingsSectionList()) list->SetRowHeight(sender.Value());
}

// ---- tab 5: the firm and its logo ------------------------------------------------------------

bool Settingsform::txthandel_KeyUp(fw::RectControl&, const fw::String& key) {
  const std::string k = key.Utf8();
  if (k.empty()) return false;
  const unsigned char code = static_cast<unsigned char>(k[0]);
  // Codes 33 to 96 take in digits, punctuation and capital letters: "5" is 53 and passes. Space,
  // control keys and the bytes of non-ASCII characters lie outside.
  if (code > 32 && code < 97) {
    txthandel().SetText(fw::Uppercase(txthandel().Text()));
    // Replacing the text can move the caret, so it is put behind the last character with nothing
    // selected; otherwise further typing could land in the wrong place.
    txthandel().SetSelStart(fw::Len(txthandel().Text()));
    txthandel().SetSelLength(0);
  }
  return false;
}

void Settingsform::Pics_Open(fw::RectControl&) {
  // Both kinds of drop are registered because Pics_DropObject handles picture data as well as
  // image files.
  Pics().AcceptPictureDrop();
  Pics().AcceptFileDrop(ImageFileTypes());
}

// Picture data wins over a file when a drag brings both.
void Settingsform::Pics_DropObject(ImageWellex&, fw::DragItem& item, int) {
  if (item.PictureAvailable()) {
    Pics_DropPicture(item.Picture());
    return;
  }
  if (item.FolderItemAvailable()) Pics_DropFile(item.FolderItem());
}

bool Settingsform::Pics_DropPicture(const fw::Ref<fw::Picture>& picture) {
  if (!picture) return false;
  // Dropped picture data is shown as it is, at its own size.
  Pics().DelPicture();
  Pics().SetImage(picture);
  return true;
}

bool Settingsform::Pics_DropFile(const fw::Ref<fw::FolderItem>& file) {
  // Missing files and folders are turned away before decoding. A file that cannot be read as a
  // picture gives nil below, and the logo already shown stays.
  if (!file || !file->Exists() || file->Directory()) return false;
  fw::Ref<fw::Picture> picture = fw::Picture::Open(*file);
  if (!picture) return false;
  Pics().DrawPicture(picture);
  return true;
}

bool Settingsform::Pics_KeyDown(fw::RectControl&, const fw::String& key) {
  // Code 8 is the backspace key. The test for an empty key must come first, since the first byte
  // is read right after it.
  if (!key.IsEmpty() && key.Utf8()[0] == 8) Pics().DelPicture();
  return false;
}

bool Settingsform::Pics_MouseDown(fw::RectControl&, int, int) {
  if (!fw::IsContextualClick()) return false;
  DelPic(Pics());
  return true;
}

// Despite its name this runs the whole context menu, inserting as well as removing a picture.
void Settingsform::DelPic(ImageWellex& well) {
  fw::MenuItem menu;
  menu.Append(fw::New<fw::MenuItem>("Bild einfügen"));
  menu.Append(fw::New<fw::MenuItem>("-"));
  menu.Append(fw::New<fw::MenuItem>("Bild entfernen"));
  fw::Ref<fw::MenuItem> chosen = menu.PopUp();
  // Nil means the menu was closed without a choice; without this return the picture would be
  // touched at the end.
  if (!chosen) return;
  // The entry is recognised by its caption, so this text and the one appended above must be
  // changed together.
  if (chosen->Text() == fw::String("Bild einfügen")) {
    fw::OpenDialog dialog;
    dialog.SetTitle("Bilddatei auswählen");
    dialog.SetInitialDirectory(fw::SpecialFolder::Documents());
    dialog.SetFilter(ImageFileTypes());
    fw::Ref<fw::FolderItem> file = dialog.ShowModal();
    if (!file) return;
    if (fw::Ref<fw::Picture> picture = fw::Picture::Open(*file)) well.DrawPicture(picture);
    return;
  }
  // Any choice other than inserting ends here, so a further menu entry needs its own branch before
  // this line.
  well.DelPicture();
}

// ---- tab 7: the data folder and the database -------------------------------------------------

void Settingsform::PillButton1_Action(PSButton&) {
  fw::OpenDialog dialog;
  dialog.SetInitialDirectory(fw::SpecialFolder::Home());
  dialog.SetTitle("Bitte die Datebank wählen (.rsd)");
  dialog.SetFilter(DatabaseFileTypes()->Text());
  dialog.SetSuggestedFileName("ZOVDB.rsd");
  fw::Ref<fw::FolderItem> file = dialog.ShowModal();
  if (!file) return;
  // The field shows the chosen file, but what is stored is its folder: for "/data/ZOVDB.rsd" the
  // parent "/data" goes under "Datadir".
  txtPfad().SetText(file->NativePath());
  fw::Ref<fw::FolderItem> parent = file->Parent();
  if (!parent) return;
  // Just the path changes here; DataFolder and the open connection in DataDB stay as they are.
  ZOVShared::DataFolderPath = parent->NativePath();
  SettingsWriter w(P());
  w.Text("Datadir", ZOVShared::DataFolderPath, "Datenbank: Datenbankort");
  ZOVShared::Prefs->Save();
  w.TellRefused();
}

void Settingsform::btVakuum_Open(fw::RectControl&) { btVakuum().SetCaption("Datenbank aufräumen"); }

void Settingsform::btVakuum_Action(PSButton&) {
  // The sizes are those of the file of the open connection, whatever folder
  // the dialog shows.
  fw::SQLiteDatabase& db = *ZOVShared::DataDB;
  const fw::String path = db.DatabaseFile();
  fw::Ref<fw::FolderItem> file = path.IsEmpty() ? nullptr : fw::GetFolderItem(path, fw::FolderItem::PathTypeAbsolute);
  if (!file || !file->Exists() || file->Directory()) {
    lblsize().SetText("Finde Datenbank nicht!");
    fw::MsgBox("Finde Datenbank nicht!");
    return;
  }
  // Taken as text before the vacuum, because the file's size changes with it.
  const fw::String before = SizeTextOf(file);
  // VACUUM cannot run inside a transaction: what the program left open is
  // committed first.
  bool ok = !db.InTransaction() || db.Commit();
  // A failed commit leaves ok false, and the vacuum is then not tried.
  if (ok) ok = db.SQLExecute("vacuum");
  if (!ok) ZOVShared::DisplaydatabaseError(true);
  // The file is looked up again so that the size is that of the file as it is now.
  fw::Ref<fw::FolderItem> after = fw::GetFolderItem(path, fw::FolderItem::PathTypeAbsolute);
  const fw::String now = SizeTextOf(after);
  if (ok)
    fw::MsgBox(fw::String("Aufräumung wurde erfolgreich abgeschlossen: ") + fw::EndOfLine +
               "Datenbank zuvor: " + before + " KB" + fw::EndOfLine + "Datenbank jetzt: " + now + " KB");
  // The label is refreshed after a failure too, while the success message needs ok.
  lblsize().SetText("Größe der Datenbank: " + now + " KB");
}

// ---- tabs 8 and 9: the mail servers --------------------------------------------------------

void Settingsform::cbosmtp_LostFocus(fw::RectControl&) {
  const fw::String host = cbosmtp().Text();
  // Rows 1 and 3 of the preset list carry a meaning here, so reordering that list means changing
  // these numbers. Any other host clears the hint.
  lblinfo().SetText(host == PresetOf(cbosmtp(), 1) ? fw::String(kGooglemailHint) : fw::String());
  if (host == PresetOf(cbosmtp(), 3)) txtsport().SetText("587");
}

void Settingsform::cbosmtp1_LostFocus(fw::RectControl&) {
  // Both server boxes share the one hint label, so the box left last decides what it shows.
  lblinfo().SetText(cbosmtp1().Text() == PresetOf(cbosmtp(), 1) ? fw::String(kGooglemailHint) : fw::String());
}

// 465 is the usual port for SMTP over SSL and 25 the plain one. A port typed by hand, or the 587
// set by cbosmtp_LostFocus, is overwritten on each click.
void Settingsform::chkSSL_Action(fw::CheckBox& sender) { txtsport().SetText(sender.Value() ? "465" : "25"); }

// 995 is the standard port for POP3 over SSL, 110 the one without.
void Settingsform::chkSSLpop_Action(fw::CheckBox& sender) { txtpport().SetText(sender.Value() ? "995" : "110"); }

// ---- tab 10: updates ---------------------------------------------------------------------

void Settingsform::btnupdate_Open(fw::RectControl&) { btnupdate().SetStyle(false); }

void Settingsform::PushButton1_Action(fw::PushButton&) {
  // The shared instance is used, so another click brings up the same window and not a second one.
  wUpdateWindow& update = fw::Shared<wUpdateWindow>();
  update.Show();
  update.CheckForUpdate(false);
}
