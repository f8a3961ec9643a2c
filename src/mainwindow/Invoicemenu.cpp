/*
 * Builds the main window's menu bar from literal tables, one row per item with its name, caption,
 * shortcut and kind. The constructor runs the seven builders in turn; each hands a new top-level
 * menu and its rows to BuildMenu, which passes them on with MakeItem as the maker of the items.
 * The names are the link to the main window: AddMenuHandlers binds by the same strings and the
 * accessors of Invoiceform search for them, so a name changed here has to change there too.
 */
#include "mainwindow/Invoicemenu.h"

#include "common/MenuTables.h"
#include "mainwindow/MenuItemKinds.h"

namespace {

// The kind picks the class of an item and must agree with the one listed in ZOV_MAINWINDOW_ITEMS.
// If mEinstellungen were Plain here, its accessor would find the item, fail the cast to
// PrefsMenuItem and throw.
enum class Kind { Plain, Quit, Prefs, Apple };

using ItemRow = MenuRow<Kind>;

fw::Ref<fw::MenuItem> MakeItem(Kind kind) {
  switch (kind) {
    case Kind::Quit: return fw::New<QuitMenuItem>();
    case Kind::Prefs: return fw::New<PrefsMenuItem>();
    case Kind::Apple: return fw::New<AppleMenuItem>();
    // Plain leaves the switch for the return below, which also gives an item for a value outside
    // the enumeration.
    case Kind::Plain: break;
  }
  return fw::New<fw::MenuItem>();
}

void BuildMenu(fw::MenuBar& bar, fw::Ref<fw::MenuItem> menu, const char* name, const char* text,
               std::initializer_list<ItemRow> rows) {
  BuildMenuFromRows(bar, menu, name, text, rows, MakeItem);
}

}  // namespace

Invoicemenu::Invoicemenu() {
  // Calls made in a constructor reach this class's own builders although they are virtual: an
  // override in a derived class would not run here.
  Untitled0();
  Untitled1();
  Untitled2();
  Untitled3();
  Untitled4();
  Untitled5();
  Untitled6();
}

// FileQuit quits the application by itself, so its row needs the Quit kind and no entry among the
// bound handlers.
void Invoicemenu::Untitled0() {
  BuildMenu(*this, fw::New<fw::MenuItem>(), "FileMenu", "&Ablage",
            {
                {"AblageNeu", "Neu", "Cmd+N", Kind::Plain},
                {"UntitledSeparator", "-", "", Kind::Plain},
                {"AblageSichern", "Sichern", "Cmd+S", Kind::Plain},
                // "Drucken" keeps Cmd+P; one key must not name two commands.
                {"AblageSichernalsPDF", "Sichern als PDF", "Cmd+Shift+S", Kind::Plain},
                {"AblagePDFalsMailversenden", "PDF in Mail versenden", "Cmd+M", Kind::Plain},
                {"UntitledSeparator0", "-", "", Kind::Plain},
                {"AblageLöschen", "Löschen", "Cmd+D", Kind::Plain},
                {"UntitledSeparator1", "-", "", Kind::Plain},
                {"AblageDrucken", "Drucken", "Cmd+P", Kind::Plain},
                {"UntitledSeparator3", "-", "", Kind::Plain},
                {"AblageDatensichernunter", "Datenbank exportieren", "", Kind::Plain},
                {"Ablageimportieren", "Datenbank importieren", "", Kind::Plain},
                {"UntitledSeparator4", "-", "", Kind::Plain},
                {"FileQuit", "&Fenster schließen", "Cmd+Q", Kind::Quit},
            });
}

// The caption "Löschen" also stands in the "&Ablage" menu; the names EditClear and AblageLöschen
// keep the two apart.
void Invoicemenu::Untitled1() {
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

// The last two rows are parents of the year and month items. The handlers bound to these two names
// only return false; the period is changed by the sub-items themselves.
void Invoicemenu::Untitled2() {
  BuildMenu(*this, fw::New<fw::MenuItem>(), "AnsichtMenu", "Ansicht",
            {
                {"AnsichtVorschaumodus", "Vorschaumodus", "", Kind::Plain},
                {"AnsichtBearbeitungsmodus", "Bearbeitungsmodus", "", Kind::Plain},
                {"UntitledSeparator2", "-", "", Kind::Plain},
                {"AnsichtVollbildmodus", "Vollbildmodus", "Cmd+Control+F", Kind::Plain},
                {"UntitledSeparator8", "-", "", Kind::Plain},
                {"ArbeitsjahrMenu", "Arbeitsjahr", "", Kind::Plain},
                {"AnsichtMonatangezeigt", "Monat", "", Kind::Plain},
            });
}

void Invoicemenu::Untitled3() {
  BuildMenu(*this, fw::New<fw::MenuItem>(), "ExtrasMenu", "Extras",
            {
                {"ExtrasFormularbearbeiten", "Angezeigtes Formular bearbeiten", "", Kind::Plain},
                {"ExtrasFormulardesigner", "Formulardesigner", "", Kind::Plain},
                {"UntitledSeparator7", "-", "", Kind::Plain},
                {"ExtrasGoogleMaps", "Google Maps", "Cmd+Option+G", Kind::Plain},
                {"ExtrasItalienischeGemeinden", "Italienische Gemeinden", "", Kind::Plain},
                {"ExtrasSteuernummerberechnen", "Steuernummer berechnen", "", Kind::Plain},
                {"UntitledSeparator6", "-", "", Kind::Plain},
                {"mEinstellungen", "Einstellungen", "", Kind::Prefs},
            });
}

void Invoicemenu::Untitled4() {
  BuildMenu(*this, fw::New<fw::MenuItem>(), "MailMenu", "Mail",
            {
                {"MailNeuesMail", "Neues Mail", "Cmd+B", Kind::Plain},
                {"UntitledSeparator5", "-", "", Kind::Plain},
                {"MailMailslesen", "Mails lesen", "Cmd+L", Kind::Plain},
            });
}

void Invoicemenu::Untitled5() {
  BuildMenu(*this, fw::New<fw::MenuItem>(), "pecmenu", "PEC Mail",
            {
                {"pecnew", "Neu PEC Mail", "Cmd+Shift+P", Kind::Plain},
                {"UntitledSeparator9", "-", "", Kind::Plain},
                {"PECMailPECMailabrufen", "PEC Mail abrufen", "Cmd+Shift+W", Kind::Plain},
            });
}

// The menu itself is an ApplicationMenuItem, because the accessor HilfeMenu asks for that class
// and would throw on a plain item.
void Invoicemenu::Untitled6() {
  BuildMenu(*this, fw::New<ApplicationMenuItem>(), "HilfeMenu", "Hilfe",
            {
                {"HilfeÜberZOV", "Über ZOV", "", Kind::Apple},
                {"Anleitung", "Anleitung", "", Kind::Apple},
                {"HilfeVorhandeneDateienkontrollieren", "Fehlende Dateien downloaden", "", Kind::Apple},
                {"HilfeAktualisierung", "ZOV - Aktualisierung", "", Kind::Apple},
            });
}

// If building throws, the pointer is still nil and the next call builds again from the start.
fw::Ref<Invoicemenu> SharedInvoicemenu() {
  static fw::Ref<Invoicemenu> shared;
  // Stored only once built completely, so a failure leaves nothing behind.
  if (!shared) shared = fw::New<Invoicemenu>();
  return shared;
}
