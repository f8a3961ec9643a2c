// ZOV: the application object and the state shared by the whole run.
//
// Event_Open brings the program up: splash screen, preferences, the shared
// settings, the data folder, the database "ZOVDB.rsd" (created on request,
// then upgraded), the report templates copied from the shipped files, and
// the start window. A data folder the preferences name is never created:
// when it is missing the user tries again, chooses another folder or takes
// ~/ZOV for this run. A file that is not this program's database is never
// opened as one: the user keeps it aside (renamed, nothing deleted) and
// gets a new database, or ends the program. Any failure on the way is shown and ends the program;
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
#include "runtime/ZOVShared.h"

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
  // The run's shared state lives in runtime/ZOVShared.h; these are its
  // names on the application object.
  static inline fw::Ref<plist>& Prefs = ZOVShared::Prefs;
  static inline fw::Ref<fw::SQLiteDatabase>& DataDB = ZOVShared::DataDB;
  // The catalogue of the downloadable report templates and data files.
  fw::Ref<TemplatesList> MyReports;
  static inline fw::Ref<fw::FolderItem>& DataFolder = ZOVShared::DataFolder;
  static inline fw::String& DataFolderPath = ZOVShared::DataFolderPath;
  static inline int& Kommas = ZOVShared::Kommas;
  static inline bool& Menge3 = ZOVShared::Menge3;
  static inline int& Zovart = ZOVShared::Zovart;
  // The window start-up opened (nil when it had to fall back).
  static inline fw::Ref<fw::Window> StartWindow;

  // Reads the shared settings from Prefs (their defaults without it).
  static void ReadSharedSettings() { ZOVShared::ReadSharedSettings(); }
  static void LoadNumberSettings() { ZOVShared::LoadNumberSettings(); }
  // All shared values back to their defaults, Prefs and DataDB nil, no
  // start window.
  static void ResetSharedState();

  static void ShowError(const fw::String& explanation, const fw::String& message) {
    ZOVShared::ShowError(explanation, message);
  }
  static void DisplaydatabaseError(bool rollback) { ZOVShared::DisplaydatabaseError(rollback); }

  // ---- folders -----------------------------------------------------------------
  // "ZOV" in the user's home folder.
  static fw::Ref<fw::FolderItem> DefaultDataFolder() { return ZOVShared::DefaultDataFolder(); }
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
  // folder (start-up copies the shipped ones then), when this start has
  // just copied the shipped ones (an upgrade finished after a first start
  // was interrupted), or on "Nein".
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
  // Step 9: the shipped templates into the data folder's "reports"; what a
  // copy that was interrupted left is removed first.
  void CopyReportTemplates();
  // Step 9 too: the shipped municipality list and manual into the data
  // folder's "db", each only when it is missing there.
  void CopyShippedDataFiles();
  fw::String CleanCloseStamp() const;
  void RecordCleanClose();
  // Step 12: the window of the program mode.
  void OpenStartWindow();
  // Ends start-up after a failure: the program quits.
  void GiveUp();

  fw::Ref<fw::Window> splash_;
  bool quitWhenShown_ = false;
  bool newDatabaseWithoutAsking_ = false;
  bool startFailed_ = false;
  bool databaseOpened_ = false;
  bool reportsCopied_ = false;  // this start put the shipped templates in place
  int progress_ = 0;
};
