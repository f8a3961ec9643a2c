// Invoiceform: the main window "ZOV - Rechungswesen". Left: the header bar
// `LHeader` with the working year and month and the section list `Auswahl`;
// right: the document workspace `Doks`. The window owns the working period
// of the whole program (`Jahr`, `Monat`), which the workspace reads whenever
// it lists or creates documents; the period is not stored between runs.
//
// Made like every window through fw::New / fw::Shared; building it binds its
// menu handlers, creates the controls and runs Event_Open, which fills the
// section list, sets the current year and all months and selects "Alle".
// Without a database connection the window still opens: the sections show
// the standard document types and the workspace lists nothing.
//
// Menu items are reached by name through the accessors below; a missing
// item gives nil, a window without a bar or an item of another kind throws
// (a program error). Main thread only.
//
// Opening keeps the stored bounds on the first screen's available area (a
// window off the right or bottom edge is pulled back in, like one off the
// left or top). Closing writes the preferences file once, after every
// control - the central view with its own keys included - has closed: the
// last control of the form, `PrefsSaver`, stores the bounds and saves.
// (Controls added to the window after it opened close after it; the view
// writes its keys in its own Close, never the file.)
#pragma once

#include <cstdint>

#include "documents/DocumentHost.h"
#include "fw/Ref.h"
#include "fw/String.h"
#include "fw/Window.h"

namespace fw {
class ComboBox;
class MenuItem;
class RectControl;
class TextField;
}  // namespace fw

class ActionBar;
class AppleMenuItem;
class ApplicationMenuItem;
class Dokucontrol;
class LibraryListbox;
class PrefsMenuItem;
class QuitMenuItem;

class Invoiceform : public fw::Window, public DocumentHost {
 public:
  Invoiceform();
  ~Invoiceform() override;

  // The main window that is open now (the last one made), nullptr when none.
  static Invoiceform* Current();
  // Current(), else the shared instance made now.
  static Invoiceform& Instance();

  // ---- working period --------------------------------------------------------
  // Working year; the current year once the window has opened.
  std::int32_t Jahr() const override { return jahr_; }
  void SetJahr(std::int32_t year) { jahr_ = year; }
  // Working month: "0" all months, else "01" .. "12".
  const fw::String& Monat() const override { return monat_; }
  void SetMonat(const fw::String& month) { monat_ = month; }
  // The working month a month caption stands for: "0" for "Alle" (and for
  // anything that is no month), else the number in two digits ("3" -> "03").
  static fw::String MonthFromCaption(const fw::String& caption);

  // ---- form building ---------------------------------------------------------
  virtual void Layout();
  virtual void CreateControls();
  virtual void _CreateControls0();

  // ---- controls ----------------------------------------------------------------
  LibraryListbox& Auswahl() const;
  Dokucontrol& Doks() const;
  fw::TextField& EditField1() const;
  fw::ComboBox& cboTyp() const;
  fw::ComboBox& cboJahr() const;
  ActionBar& LHeader() const;
  // Invisible; created last, so it closes after every other control.
  fw::RectControl& PrefsSaver() const;

  // ---- control handlers ----------------------------------------------------------
  void Auswahl_Change(LibraryListbox& sender);
  void Auswahl_Resized(LibraryListbox& sender, int delta);
  void Auswahl_RowButtonAction(LibraryListbox& sender, int row);
  void Auswahl_Open(LibraryListbox& sender);
  void Auswahl_HeaderClick(LibraryListbox& sender);
  void LHeader_Open(ActionBar& sender);
  void LHeader_PressButton(ActionBar& sender, const fw::String& caption, const fw::String& tag, int index);
  // Stores the window's bounds and writes the preferences file.
  void PrefsSaver_Close(fw::RectControl& sender);

  // True for a section text of exactly four ASCII digits that is not "0000":
  // the section lists every document of that year.
  static bool IsYearSection(const fw::String& section);

  // ---- menu items, by name -------------------------------------------------------
#define ZOV_MAINWINDOW_ITEMS(X)                                                                       \
  X(ApplicationMenuItem, HilfeMenu)                                                                   \
  X(AppleMenuItem, HilfeAktualisierung) X(AppleMenuItem, HilfeVorhandeneDateienkontrollieren)        \
  X(AppleMenuItem, Anleitung) X(AppleMenuItem, HilfeÜberZOV)                                          \
  X(fw::MenuItem, pecmenu) X(fw::MenuItem, PECMailPECMailabrufen) X(fw::MenuItem, UntitledSeparator9) \
  X(fw::MenuItem, pecnew) X(fw::MenuItem, MailMenu) X(fw::MenuItem, MailMailslesen)                   \
  X(fw::MenuItem, UntitledSeparator5) X(fw::MenuItem, MailNeuesMail) X(fw::MenuItem, ExtrasMenu)      \
  X(PrefsMenuItem, mEinstellungen) X(fw::MenuItem, UntitledSeparator6)                                \
  X(fw::MenuItem, ExtrasSteuernummerberechnen) X(fw::MenuItem, ExtrasItalienischeGemeinden)           \
  X(fw::MenuItem, ExtrasGoogleMaps) X(fw::MenuItem, UntitledSeparator7)                               \
  X(fw::MenuItem, ExtrasFormulardesigner) X(fw::MenuItem, ExtrasFormularbearbeiten)                   \
  X(fw::MenuItem, AnsichtMenu) X(fw::MenuItem, AnsichtMonatangezeigt) X(fw::MenuItem, ArbeitsjahrMenu) \
  X(fw::MenuItem, UntitledSeparator8) X(fw::MenuItem, AnsichtVollbildmodus)                           \
  X(fw::MenuItem, UntitledSeparator2) X(fw::MenuItem, AnsichtBearbeitungsmodus)                       \
  X(fw::MenuItem, AnsichtVorschaumodus) X(fw::MenuItem, EditMenu) X(fw::MenuItem, EditSelectAll)      \
  X(fw::MenuItem, UntitledMenu0) X(fw::MenuItem, EditClear) X(fw::MenuItem, EditPaste)                \
  X(fw::MenuItem, EditCopy) X(fw::MenuItem, EditCut) X(fw::MenuItem, UntitledMenu1)                   \
  X(fw::MenuItem, EditUndo) X(fw::MenuItem, FileMenu) X(QuitMenuItem, FileQuit)                       \
  X(fw::MenuItem, UntitledSeparator4) X(fw::MenuItem, Ablageimportieren)                              \
  X(fw::MenuItem, AblageDatensichernunter) X(fw::MenuItem, UntitledSeparator3)                        \
  X(fw::MenuItem, AblageDrucken) X(fw::MenuItem, UntitledSeparator1) X(fw::MenuItem, AblageLöschen)   \
  X(fw::MenuItem, UntitledSeparator0) X(fw::MenuItem, AblagePDFalsMailversenden)                      \
  X(fw::MenuItem, AblageSichernalsPDF) X(fw::MenuItem, AblageSichern) X(fw::MenuItem, UntitledSeparator) \
  X(fw::MenuItem, AblageNeu)
#define ZOV_MAINWINDOW_ITEM_ACCESSOR(Kind, Name) virtual fw::Ref<Kind> Name() const;
  ZOV_MAINWINDOW_ITEMS(ZOV_MAINWINDOW_ITEM_ACCESSOR)
#undef ZOV_MAINWINDOW_ITEM_ACCESSOR

  // Binds the 21 menu handlers of the main window given (which must be an
  // Invoiceform) under their item names. Called once while the window is made.
  virtual void AddMenuHandlers(fw::Window& window);

  // ---- window events and menu handlers -----------------------------------------
  void Event_Open() override;
  bool Event_CancelClose(bool appQuitting) override;
  void Event_Close() override;
  void Event_Resized() override;
  void Event_EnableMenuItems() override;
  virtual bool _HilfeÜberZOV_Action();
  virtual bool _AblageNeu_Action();
  virtual bool _AblageLöschen_Action();
  virtual bool _AblageSichern_Action();
  virtual bool _AblageDrucken_Action();
  virtual bool _AblageSichernalsPDF_Action();
  virtual bool _AblagePDFalsMailversenden_Action();
  virtual bool _AnsichtBearbeitungsmodus_Action();
  virtual bool _AnsichtVorschaumodus_Action();
  virtual bool _AnsichtVollbildmodus_Action();
  virtual bool _MailNeuesMail_Action();
  virtual bool _MailMailslesen_Action();
  virtual bool _ExtrasFormulardesigner_Action();
  virtual bool _ExtrasFormularbearbeiten_Action();
  virtual bool _mEinstellungen_Action();
  virtual bool _HilfeAktualisierung_Action();
  virtual bool _HilfeVorhandeneDateienkontrollieren_Action();
  virtual bool _ExtrasGoogleMaps_Action();
  virtual bool _ArbeitsjahrMenu_Action();
  virtual bool _AnsichtMonatangezeigt_Action();
  virtual bool _Anleitung_Action();

  // ---- further methods ---------------------------------------------------------
  virtual void Addbagdes(std::int32_t count);
  virtual void SendESC();
  static void NSWindowDelegateEvent();
  // Rebuilds the section list: captions, "Alle", the document types (table
  // Nr, then the standard ones), the fixed sections; "Expresslieferschein"
  // only in program mode 9972. Row height from "Leftmenusize" (25).
  virtual void LoadSource();
  // The same; the argument is not read (kept for callers that pass the
  // type just made).
  void LoadSource(const fw::String& type) override;
  // Shows the working period: check marks of the year and month menus and
  // the two header captions.
  void SetYear() override;

  // ---- the central view's host -----------------------------------------------
  void SelectSection(const fw::String& name) override;
  // NewClient with the type chosen and NewDoc set.
  void ShowNewDocumentDialog(const fw::String& type) override;
  // The shared Searchwindow, modal.
  void ShowSearchDialog() override;
  void ShowSearchDialogFor(const fw::String& clientID) override;
  void ShowClientChooser(bool carrier) override;

 private:
  template <class T>
  fw::Ref<T> MenuItemNamed(const char* name) const;
  template <class T>
  T& Own(const char* name) const;
  // Builds the year and month submenus for the current year.
  void BuildPeriodMenus();
  // Keeps the bounds on the first screen's available area.
  void FitOnScreen();
  // Preview mode of the central view (its first view button selected).
  bool PreviewMode() const;

  std::int32_t jahr_ = 0;
  fw::String monat_ = "0";
  bool restoringSection_ = false;  // the section list's row is put back
};
