/*
 * Builds the shared menu bar of the mail windows from tables, one per menu. Each row gives an
 * item's Name, text, shortcut and Kind; BuildMenu passes the rows to BuildMenuFromRows together
 * with MakeItem, which picks the item class for the Kind. The constructor runs the builders in the
 * order of the menus, and SharedObenmenu makes the bar on first use and hands out the same one
 * afterwards. Handlers go by the Names, so changing a Name affects other code, while changing a
 * text does not.
 */
#include "mail/Obenmenu.h"

#include "common/MenuTables.h"
#include "fw/Application.h"
#include "fw/MenuItem.h"
#include "fw/Window.h"

namespace {

// The application's quit item: it quits the application itself when chosen,
// before any window's or the application's handler is asked, as the main
// window's does, so that Ctrl+Q ends the program from a composer or a
// mailbox too (each open window may still refuse through CancelClose).
class MailQuitItem : public fw::MenuItem {
 public:
  using fw::MenuItem::MenuItem;
  bool Event_Action() override {
    fw::App().Quit();
    return true;
  }
  // Always enabled: the item quits by itself, whatever handlers exist.
  bool ActsItself() const override { return true; }
};
// The preferences item and the application menu: plain items that mark where
// a platform with an application menu would move them.
class MailPrefsItem : public fw::MenuItem {
 public:
  using fw::MenuItem::MenuItem;
};
class MailApplicationMenu : public fw::MenuItem {
 public:
  using fw::MenuItem::MenuItem;
};

// Decides only the class of an item. Separators are Plain rows whose text is "-".
enum class Kind { Plain, Quit, Prefs };

using ItemRow = MenuRow<Kind>;

// Plain leaves the switch and takes the return below it. A Kind added without a case would end
// there too and silently become a plain item.
fw::Ref<fw::MenuItem> MakeItem(Kind kind) {
  switch (kind) {
    case Kind::Quit: return fw::New<MailQuitItem>();
    case Kind::Prefs: return fw::New<MailPrefsItem>();
    case Kind::Plain: break;
  }
  return fw::New<fw::MenuItem>();
}

// The menu object comes from the caller so that a menu can be of another class, as the help menu
// is. The rows live only until the call ends, so nothing may keep a reference to them.
void BuildMenu(fw::MenuBar& bar, fw::Ref<fw::MenuItem> menu, const char* name, const char* text,
               std::initializer_list<ItemRow> rows) {
  BuildMenuFromRows(bar, menu, name, text, rows, MakeItem);
}

}  // namespace

// The builders are virtual, but during construction the calls reach Obenmenu's own versions, so
// overriding one in a derived class does not change the bar made here.
Obenmenu::Obenmenu() {
  Untitled0();
  Untitled1();
  Untitled2();
  Untitled3();
  Untitled4();
  Untitled5();
  Untitled6();
}

// Separators need unique Names as well, and their numbers run across the whole bar:
// UntitledSeparator0 to UntitledSeparator13 are taken, so a new one can start at 14. The shortcuts
// on P differ only in their modifiers: Cmd+P, Cmd+Option+p and Cmd+Shift+P.
void Obenmenu::Untitled0() {
  BuildMenu(*this, fw::New<fw::MenuItem>(), "FileMenu", "&Ablage",
            {
                {"AblageNeu", "Neuer Datensatz", "Cmd+N", Kind::Plain},
                {"AblageDatensatzlöschen", "Datensatz löschen", "Cmd+L", Kind::Plain},
                {"AblageSichern", "Sichern", "Cmd+S", Kind::Plain},
                {"UntitledSeparator2", "-", "", Kind::Plain},
                {"AblageEingabeabbrechen", "Abbrechen - Zurück", "ESC", Kind::Plain},
                {"UntitledSeparator7", "-", "", Kind::Plain},
                {"AblageDrucken", "Drucken", "Cmd+P", Kind::Plain},
                {"AblageKontoauszugdrucken", "Kontoauszug drucken", "Cmd+u", Kind::Plain},
                {"AblageLieferscheinA5", "Lieferschein auf A5 drucken", "Cmd+Option+p", Kind::Plain},
                {"UntitledSeparator4", "-", "", Kind::Plain},
                {"AblageAlsMailversendenBild", "Als Mail versenden", "Cmd+y", Kind::Plain},
                {"UntitledSeparator12", "-", "", Kind::Plain},
                {"AblageDatensichernunter", "Exportieren", "", Kind::Plain},
                {"AblageImportieren", "Importieren", "", Kind::Plain},
                {"UntitledSeparator8", "-", "", Kind::Plain},
                {"AblageBildschirmdrucken", "Bildschirm drucken", "Cmd+Shift+P", Kind::Plain},
                {"UntitledSeparator1", "-", "", Kind::Plain},
                {"AblageBeenden", "Beenden", "Cmd+Q", Kind::Quit},
            });
}

// EditCut, EditCopy, EditPaste, EditClear and EditSelectAll are the Names BindViewerEditItems
// binds for an HTML view; renaming one here alone would cut it off from the viewer. EditUndo is
// not bound there.
void Obenmenu::Untitled1() {
  BuildMenu(*this, fw::New<fw::MenuItem>(), "EditMenu", "&Bearbeiten",
            {
                {"EditUndo", "&Rückgängig", "Cmd+Z", Kind::Plain},
                {"UntitledMenu1", "-", "", Kind::Plain},
                {"EditCut", "&Ausschneiden", "Cmd+X", Kind::Plain},
                {"EditCopy", "&Kopieren", "Cmd+C", Kind::Plain},
                {"EditPaste", "&Einfügen", "Cmd+V", Kind::Plain},
                {"EditClear", "&Löschen", "", Kind::Plain},
                {"UntitledMenu0", "-", "", Kind::Plain},
                {"EditSelectAll", "&Alles auswählen", "Cmd+A", Kind::Plain},
            });
}

// AblageNeuerKunde and AblageNeuerArtikel stand in this menu despite their prefix, so a Name does
// not tell where its item is. F2 to F8 are each used once, but not in row order: F2 comes after
// F8.
void Obenmenu::Untitled2() {
  BuildMenu(*this, fw::New<fw::MenuItem>(), "DatenMenu", "&Daten",
            {
                {"DatenNeuerLieferschein", "Neuer Lieferschein (Suche)", "F3", Kind::Plain},
                {"UntitledSeparator", "-", "", Kind::Plain},
                {"goKunden", "Kunden", "F4", Kind::Plain},
                {"goArtikel", "Artikel", "F5", Kind::Plain},
                {"goRechnungen", "Rechnungen", "F6", Kind::Plain},
                {"goLieferscheine", "Lieferscheine", "F7", Kind::Plain},
                {"UntitledSeparator0", "-", "", Kind::Plain},
                {"goReport", "Übersicht", "F8", Kind::Plain},
                {"UntitledSeparator3", "-", "", Kind::Plain},
                {"DatenRechnungsdetails", "Rechnungsdetails", "F2", Kind::Plain},
                {"UntitledSeparator9", "-", "", Kind::Plain},
                {"AblageNeuerKunde", "Neuer Kunde", "Cmd+K", Kind::Plain},
                // Cmd+A stays select-all's.
                {"AblageNeuerArtikel", "Neuer Artikel", "Cmd+Shift+A", Kind::Plain},
                {"DatenNeueRechnung", "Neue Rechnung", "Cmd+R", Kind::Plain},
            });
}

// ExtrasEinstellungen is the bar's one Prefs row and so becomes a MailPrefsItem. Shift keeps the
// year filters apart from the mail menu's Cmd+up and Cmd+down; without it two items would share
// each key.
void Obenmenu::Untitled3() {
  BuildMenu(*this, fw::New<fw::MenuItem>(), "ExtrasMenu", "Extras",
            {
                {"ExtrasEinstellungen", "Einstellungen", "", Kind::Prefs},
                {"sqlBefehl", "SQL Befehl absetzen", "", Kind::Plain},
                {"UntitledSeparator5", "-", "", Kind::Plain},
                {"NaviVor", "Reiter vor", "Cmd+right", Kind::Plain},
                {"NaviZurück", "Reiter zurück", "Cmd+LEFT", Kind::Plain},
                {"UntitledSeparator6", "-", "", Kind::Plain},
                {"ExtrasLieferscheinJahrfiltern", "Lieferschein Jahr + filtern", "Cmd+Shift+UP", Kind::Plain},
                {"Lieferscheindown", "Lieferschein Jahr - filtern", "Cmd+Shift+DOWN", Kind::Plain},
                {"UntitledItem1", "-", "", Kind::Plain},
                {"ExtrasRechnungenerweitert", "Rechnungen erweitert", "", Kind::Plain},
            });
}

// Cmd+W answers a mail here, so a window with this bar cannot also use that key for closing
// without a clash.
void Obenmenu::Untitled4() {
  BuildMenu(*this, fw::New<fw::MenuItem>(), "MailMenu", "Mail",
            {
                // Cmd+Z stays undo's.
                {"MailMailsenden", "Mail senden", "Cmd+M", Kind::Plain},
                {"MailMailempfangen", "Mail empfangen", "Cmd+E", Kind::Plain},
                // One of the two is bound per window (composer or mailbox).
                {"MailAnhangeinfügen", "Anhang einfügen", "Cmd+G", Kind::Plain},
                {"MailPDFAnhangzeigen", "PDF Anhang zeigen", "Cmd+G", Kind::Plain},
                {"UntitledSeparator10", "-", "", Kind::Plain},
                {"MailMailzurückschreiben", "Mail antworten", "Cmd+W", Kind::Plain},
                {"UntitledSeparator11", "-", "", Kind::Plain},
                {"MailMailnachoben", "Mail nach oben", "Cmd+up", Kind::Plain},
                {"MailMailnachunten", "Mail nach unten", "Cmd+down", Kind::Plain},
            });
}

// Code that looks for this menu has to use the Name DruckvorlagenMenu, not the shown text. None of
// its items has a shortcut.
void Obenmenu::Untitled5() {
  BuildMenu(*this, fw::New<fw::MenuItem>(), "DruckvorlagenMenu", "Formulare",
            {
                {"DruckvorlagenNeueVorlage", "Formulardesigner", "", Kind::Plain},
                {"FormulareFormularbearbeiten", "Formular bearbeiten", "", Kind::Plain},
                {"UntitledSeparator13", "-", "", Kind::Plain},
                {"FormulareNormaleRechnung", "Normale Rechnung", "", Kind::Plain},
            });
}

// The one menu built as MailApplicationMenu instead of a plain fw::MenuItem. The Name
// HilfeZOVAktualisiserung is spelled differently from the text beside it, and handlers have to use
// it exactly as it stands.
void Obenmenu::Untitled6() {
  BuildMenu(*this, fw::New<MailApplicationMenu>(), "HilfeMenu", "Hilfe",
            {
                {"HilfeZOVAktualisiserung", "ZOV Aktualisierung", "Control+U", Kind::Plain},
                {"HilfeÜber", "Über", "", Kind::Plain},
            });
}

fw::Ref<Obenmenu> SharedObenmenu() {
  static fw::Ref<Obenmenu> shared;
  // The static is assigned only after the constructor has finished, so when building throws it
  // stays empty and the next call tries again. It holds a reference of its own, so the bar lives
  // on when the callers drop theirs.
  if (!shared) shared = fw::New<Obenmenu>();
  return shared;
}
