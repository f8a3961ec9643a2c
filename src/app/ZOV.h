// ZOV: the application object and the state shared by the whole run.
//
// Event_Open brings the program up: splash screen, preferences, the shared
// settings, the data folder, the database "ZOVDB.rsd" (created on request,
// then upgraded), the report templates copied from the shipped files, and
// the start window. Any failure on the way is shown and ends the program;
// it never keeps running without a window. Event_Close closes the database.
// An exception nothing caught ends in a crash report (ZOV_crash.cpp).
//
// The static members are the program's shared state. They hold their
// defaults until start-up reads the preferences; main thread only.
#pragma once

#include "fw/Application.h"
#include "fw/Color.h"
#include "fw/FolderItem.h"
#include "fw/Ref.h"
#include "fw/String.h"

class plist;
class TemplatesList;
class infCommand;
namespace fw {
class SQLiteDatabase;
class Window;
}  // namespace fw

class ZOV : public fw::Application {
 public:
  // Options: "--quit-when-shown" quits once the start window is shown (start
  // checks, benchmark); "--new-database" makes a missing database without
  // asking and without the introduction (unattended first starts).
  ZOV(int& argc, char** argv);
  ~ZOV() override;

  // The running application object (nullptr when the program made none,
  // as in the tests of single parts).
  static ZOV* Instance();

  // ---- shared for the whole run ----------------------------------------------
  // The preferences file; settings are read and written through its root.
  static inline fw::Ref<plist> Prefs;
  // The one connection to "ZOVDB.rsd" in the data folder.
  static inline fw::Ref<fw::SQLiteDatabase> DataDB;
  // The catalogue of the downloadable report templates and data files.
  fw::Ref<TemplatesList> MyReports;

  // The data folder in use and its path. The settings dialog may set the
  // path to another folder; the folder itself stays until the next start.
  static inline fw::Ref<fw::FolderItem> DataFolder;
  static inline fw::String DataFolderPath;
  // Decimal places of amounts; quantities with three decimals.
  static inline int Kommas = 2;
  static inline bool Menge3 = false;
  // Look of the lists.
  static inline bool ListboxalternateColor = false;
  static inline fw::Color AlternateColor = fw::Color::RGB(0xFA, 0xFB, 0xF4);
  static inline fw::Color Selectioncolor = fw::Color::RGB(0xEE, 0xE2, 0xDD);
  static inline int Listfontsize = 10;
  static inline int RowheightList = 60;
  // Program mode: 2 mail program only; every other value the invoicing.
  static inline int Zovart = 1;
  // The window start-up opened (nil when it had to fall back).
  static inline fw::Ref<fw::Window> StartWindow;

  // Reads the shared settings above from Prefs (their defaults without it).
  static void ReadSharedSettings();
  // Only Kommas and Menge3 (for callers that need just the number settings).
  static void LoadNumberSettings();
  // All shared values back to their defaults, Prefs and DataDB nil.
  static void ResetSharedState();

  // "Fehler" box with `message` and `explanation` below ("Error" when empty).
  static void ShowError(const fw::String& explanation, const fw::String& message);
  // When DataDB reports an error: "Database Error: <code>" with SQLite's
  // message, then a rollback when `rollback` is set. Else nothing.
  static void DisplaydatabaseError(bool rollback);

  // ---- folders -----------------------------------------------------------------
  // "ZOV" in the user's home folder.
  static fw::Ref<fw::FolderItem> DefaultDataFolder();
  // The program's folder under the system's preferences folder.
  static fw::Ref<fw::FolderItem> PreferencesFolder();
  // The preferences file and its shipped fallback.
  static fw::Ref<fw::FolderItem> PreferencesFile();
  static fw::Ref<fw::FolderItem> FallbackPreferencesFile();
  // The data folder a `Datadir` preference names: an absolute POSIX path
  // ("/srv/zov") or a colon path (":srv:zov:"); nil for anything else,
  // which start-up replaces by the default folder.
  static fw::Ref<fw::FolderItem> FolderFromDatadir(const fw::String& datadir);
  // Creates `folder` and missing parents (0700). False when it is no folder.
  static bool EnsureFolder(const fw::Ref<fw::FolderItem>& folder);

  // ---- events --------------------------------------------------------------------
  void Event_Open() override;
  void Event_Close() override;
  // Writes the crash report, shows it in ErrorWindow and quits. Never
  // marks the exception handled.
  bool Event_UnhandledException(fw::RuntimeException& e) override;
  // Files handed to the program are ignored.
  void Event_OpenDocument(const fw::Ref<fw::FolderItem>& item);

  // ---- menu items the windows leave to the application (true = handled) ----------
  bool AblageEingabeabbrechen_Action();
  bool AblageBeenden_Action();
  bool ExtrasEinstellungen_Action();
  bool AblageDatensichernunter_Action();
  bool AblageImportieren_Action();
  bool MailMailempfangen_Action();
  bool ExtrasItalienischeGemeinden_Action();
  bool ExtrasSteuernummerberechnen_Action();
  bool pecnew_Action();
  bool PECMailPECMailabrufen_Action();

  // Build stage: development 0, alpha 1, beta 2, final 3.
  virtual bool IsTestVersion();
  virtual bool IsPreVersion();
  virtual bool IsDevVersion();
  // The designer's tool bar reports each command here; nothing to do.
  virtual bool Cmd_Refresh(infCommand& command);

  // Renewed report layouts after the last schema step: asks, then moves the
  // data folder's "reports" to "reports.bak-YYYYMMDD-HHMMSS" and puts the
  // shipped templates in a fresh "reports". Nothing without a "reports"
  // folder (start-up copies the shipped ones then) or on "Nein".
  virtual void resetprinter();

  // ---- start-up result ------------------------------------------------------------------
  // The splash screen's progress when start-up stopped or ended.
  int StartProgress() const { return progress_; }
  // True when start-up gave up (the program then quits): main's exit code.
  bool StartFailed() const { return startFailed_; }

  // The crash report for `e`: the file's text and the window's text.
  struct CrashReport {
    fw::String fileText;
    fw::String windowText;
  };
  static CrashReport MakeCrashReport(const fw::RuntimeException& e);
  // The folder the crash report goes to: the data folder in use, else the
  // default data folder (created when missing). Nil when it cannot be made.
  static fw::Ref<fw::FolderItem> CrashReportFolder();

 protected:
  // Sets the splash screen's progress (showing a new splash when the last
  // one was closed). Virtual so that a subclass can follow the start.
  virtual void Progress(int value, bool redraw = false);

 private:
  void RegisterMenuHandlers();
  void CloseSplash();
  // Step 9: the shipped templates into the data folder's "reports".
  void CopyReportTemplates();
  // Step 12: the window of the program mode.
  void OpenStartWindow();
  // Ends start-up after a failure: the program quits.
  void GiveUp();

  fw::Ref<fw::Window> splash_;
  bool quitWhenShown_ = false;
  bool newDatabaseWithoutAsking_ = false;
  bool startFailed_ = false;
  bool databaseOpened_ = false;
  int progress_ = 0;
};
