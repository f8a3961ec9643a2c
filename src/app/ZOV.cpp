#include "app/ZOV.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "data/DatabaseImportExport.h"
#include "data/DatabaseSchema.h"
#include "windows/Splashscreen.h"
#include "app/introform.h"
#include "common/FolderOperations.h"
#include "common/MailFolder.h"
#include "runtime/MessageBox.h"
#include "kinds/ProgramKinds.h"
#include "fw/Date.h"
#include "fw/MessageDialog.h"
#include "fw/SQLiteDatabase.h"
#include "fw/SelectFolderDialog.h"
#include "fw/SpecialFolder.h"
#include "fw/Text.h"
#include "fw/Window.h"
#include "mail/PECMail.h"
#include "mail/POPMail.h"
#include "mail/Pop3Socket.h"
#include "mail/sendmailpec.h"
#include "mainwindow/Invoiceform.h"
#include "online/wUpdateWindow.h"
#include "prefs/BackupStamp.h"
#include "prefs/plist.h"
#include "prefs/plistDict.h"
#include "registry/Comuneform.h"
#include "registry/Fiscaleform.h"
#include "reports/ReportFileTypes.h"
#include "reports/TemplatesList.h"
#include "settings/SettingsShared.h"
#include "settings/Settingsform.h"

namespace {

const char* const kDatabaseFile = "ZOVDB.rsd";
const char* const kCleanCloseKey = "DatabaseCleanClose";
const char* const kNoConnection = "Keine Herstellung der Verbindung zur Datenbank möglich!";
// How long the end waits for mail sessions still saying QUIT.
constexpr int kMailSessionsEndMs = 5000;

// __DATE__ ("Dec 16 2026") as "2026-12-16".
fw::String CompileDate() {
  static const char* const kMonths = "JanFebMarAprMayJunJulAugSepOctNovDec";
  const char* date = __DATE__;
  char month[4] = {date[0], date[1], date[2], 0};
  const char* found = std::strstr(kMonths, month);
  int m = found ? static_cast<int>(found - kMonths) / 3 + 1 : 1;
  int day = std::atoi(date + 4);
  int year = std::atoi(date + 7);
  char text[48];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, m, day);
  return text;
}

// The shipped templates into `dataFolder`/reports; an empty folder when the
// program ships none. False when the copy failed (nothing is left behind:
// the copy is renamed into place only when complete).
bool InstallShippedReports(const fw::Ref<fw::FolderItem>& dataFolder) {
  fw::Ref<fw::FolderItem> bundle = fw::SpecialFolder::ApplicationBundle();
  fw::Ref<fw::FolderItem> shipped = bundle ? bundle->Child("reports") : nullptr;
  if (shipped && shipped->Exists() && shipped->Directory()) return CopyFolder(shipped, dataFolder);
  fw::Ref<fw::FolderItem> reports = dataFolder->Child("reports");
  reports->CreateAsFolder();
  return reports->Exists();
}

// The shipped data files of the download catalogue (the municipality list,
// the manual) into `dataFolder`/db, each only when it is missing there: a
// file in its place (a newer one downloaded, or the user's own) stays. False
// when a copy failed (each copy is renamed into place only when complete).
bool InstallShippedDataFiles(const fw::Ref<fw::FolderItem>& dataFolder, const TemplatesList& catalogue) {
  fw::Ref<fw::FolderItem> bundle = fw::SpecialFolder::ApplicationBundle();
  fw::Ref<fw::FolderItem> shipped = bundle ? bundle->Child("db") : nullptr;
  if (!shipped || !shipped->Directory()) return true;
  fw::Ref<fw::FolderItem> db = dataFolder->Child("db");
  bool ok = true;
  for (const Singletemplate& entry : catalogue.ReportListClass) {
    if (!entry.Ordner.Exact("db")) continue;
    fw::Ref<fw::FolderItem> file = shipped->Child(entry.Filename);
    if (!file || !file->Exists() || file->Directory()) continue;
    if (!db->Exists()) db->CreateAsFolder();
    if (!db->Directory()) return false;
    fw::Ref<fw::FolderItem> target = db->Child(entry.Filename);
    if (target->Exists()) continue;
    file->CopyFileTo(*target);
    ok = file->LastErrorCode() == 0 && ok;
  }
  return ok;
}

bool SamePath(const fw::Ref<fw::FolderItem>& a, const fw::Ref<fw::FolderItem>& b) {
  return a && b && a->NativePath().Utf8() == b->NativePath().Utf8();
}

// The data folder the preferences name is missing (most likely on a drive
// that is not plugged in). It is never made here: the user tries again,
// chooses another folder or takes the default one, for this run only (the
// preference stays). The folder to use; loops until one is given.
fw::Ref<fw::FolderItem> AskForMissingDataFolder(const fw::Ref<fw::FolderItem>& named,
                                                const fw::Ref<fw::FolderItem>& fallback) {
  const fw::String eol = fw::EndOfLine;
  for (;;) {
    if (named->Exists()) return named;
    fw::MessageDialog box;
    box.SetIcon(fw::MessageDialog::GraphicCaution);
    box.SetTitle("Datenordner");
    box.SetMessage("Der Datenordner aus den Einstellungen fehlt:" + eol + named->NativePath());
    box.SetExplanation("Ist das Laufwerk angeschlossen? Der Ordner wird nicht neu angelegt." + eol +
                       "Sie können es erneut versuchen, einen anderen Ordner wählen oder den Standardordner " +
                       fallback->NativePath() + " verwenden. Die Einstellung bleibt unverändert.");
    box.ActionButton()->SetCaption("&Wiederholen");
    box.AlternateActionButton()->SetCaption("Anderen &Ordner wählen...");
    box.AlternateActionButton()->SetVisible(true);
    box.CancelButton()->SetCaption("&Standardordner verwenden");
    box.CancelButton()->SetVisible(true);
    fw::Ref<fw::MessageDialogButton> pressed = box.ShowModal();
    if (pressed == box.ActionButton()) continue;
    if (pressed == box.AlternateActionButton()) {
      fw::SelectFolderDialog dlg;
      dlg.SetTitle("Datenordner wählen");
      dlg.SetPromptText("Der Ordner mit der Datenbank ZOVDB.rsd");
      dlg.SetInitialDirectory(fw::SpecialFolder::Home());
      fw::Ref<fw::FolderItem> chosen = dlg.ShowModal();
      if (chosen && chosen->Exists() && chosen->Directory()) return chosen;
      continue;
    }
    return fallback;
  }
}

// "<name>.bak-YYYYMMDD-HHMMSS" beside `file` ("-2", "-3" ... when taken).
fw::Ref<fw::FolderItem> AsideName(const fw::FolderItem& file) {
  fw::Ref<fw::FolderItem> folder = file.Parent();
  if (!folder) return nullptr;
  const fw::String base = file.Name() + ".bak-" + BackupStamp(fw::Date());
  for (int n = 1;; ++n) {
    fw::Ref<fw::FolderItem> f = folder->Child(n > 1 ? base + "-" + fw::Str(static_cast<std::int32_t>(n)) : base);
    if (!f) return nullptr;
    if (!f->Exists() && !fw::FolderItem(f->NativePath() + "-journal").Exists()) return f;
  }
}

// A file of the database's name that is not this program's database is
// never opened as one: the box names it and says why; the user keeps it
// aside (renamed beside it, with its journal) and gets a new database, or
// ends the program. Nothing is deleted. True when it was put aside.
bool KeepAsideAfterAsking(const fw::Ref<fw::FolderItem>& dbFile, DatabaseFileState state, const fw::String& finding) {
  const fw::String eol = fw::EndOfLine;
  fw::Ref<fw::FolderItem> aside = AsideName(*dbFile);
  fw::String why;
  switch (state) {
    case DatabaseFileState::Empty: why = "Die Datei ist leer (0 Bytes)."; break;
    case DatabaseFileState::NotADatabase: why = "Die Datei ist keine SQLite-Datenbank."; break;
    case DatabaseFileState::NotOurs:
      why = "Der Datei fehlt die Tabelle \"Database\": sie gehört zu einem anderen Programm.";
      break;
    default: why = "Die Datei ist beschädigt: " + finding; break;
  }
  fw::String explanation = why + eol + eol;
  if (aside)
    explanation += "Sie kann als \"" + aside->Name() + "\" im selben Ordner beiseitegelegt und eine neue Datenbank " +
                   "erstellt werden. Gelöscht wird nichts.";
  const fw::String message =
      "Die Datei ist keine Datenbank von ZOV und wird nicht geöffnet:" + eol + dbFile->NativePath();
  const fw::String keepAside = aside ? fw::String("&Beiseitelegen und neu erstellen") : fw::String();
  if (MessageBox("ZOV Datenbank", 48, message, explanation, keepAside, "B&eenden", false) != 1 || !aside) return false;
  const fw::String journalPath = dbFile->NativePath() + "-journal";
  fw::FolderItem moving(dbFile->NativePath());
  moving.SetName(aside->Name());
  int error = moving.LastErrorCode();
  fw::FolderItem journal(journalPath);
  if (error == 0 && journal.Exists()) {
    journal.SetName(aside->Name() + "-journal");
    error = journal.LastErrorCode();
  }
  if (error != 0) {
    ShowErrorBox("Die Datei kann nicht beiseitegelegt werden (Fehler " + fw::Str(static_cast<std::int32_t>(error)) +
                     "): " + dbFile->NativePath(),
                 "Es wurde nichts gelöscht.", nullptr);
    return false;
  }
  return true;
}

}  // namespace

ZOV::ZOV(int& argc, char** argv) : fw::Application(argc, argv) {
  SetVersion(0, 1, 0);
  SetLongVersion("ZOV 0.1.0");
  SetBuildDate(CompileDate());
  // Task bars and window switchers find the desktop entry and its icon; a
  // box without a title of its own is titled with the entry's name.
  SetDesktopEntry("it.zov.ZOV", "zov", "ZOV");
  // "--quit-when-shown" closes the program as soon as its first window is on
  // screen: a start-up check for scripts and the start-up benchmark.
  // "--new-database" creates a missing database without asking and without
  // the introduction, for unattended first starts.
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "--quit-when-shown") == 0) quitWhenShown_ = true;
    else if (std::strcmp(argv[i], "--new-database") == 0) newDatabaseWithoutAsking_ = true;
  RegisterProgramKinds();
  RegisterMenuHandlers();
  InitReportFileTypes();
}

// Again at the very end, for a file written into the run's mail folder after
// the close (a composer's PDF removed later left its empty folder behind).
ZOV::~ZOV() { RemoveRunsMailFolder(); }

ZOV* ZOV::Instance() { return dynamic_cast<ZOV*>(&fw::App()); }

void ZOV::RegisterMenuHandlers() {
  struct Item {
    const char* name;
    bool (ZOV::*handler)();
  };
  static const Item kItems[] = {
      {"AblageEingabeabbrechen", &ZOV::AblageEingabeabbrechen_Action},
      {"AblageBeenden", &ZOV::AblageBeenden_Action},
      {"ExtrasEinstellungen", &ZOV::ExtrasEinstellungen_Action},
      {"AblageDatensichernunter", &ZOV::AblageDatensichernunter_Action},
      {"AblageImportieren", &ZOV::AblageImportieren_Action},
      {"MailMailempfangen", &ZOV::MailMailempfangen_Action},
      {"ExtrasItalienischeGemeinden", &ZOV::ExtrasItalienischeGemeinden_Action},
      {"ExtrasSteuernummerberechnen", &ZOV::ExtrasSteuernummerberechnen_Action},
      {"pecnew", &ZOV::pecnew_Action},
      {"PECMailPECMailabrufen", &ZOV::PECMailPECMailabrufen_Action},
  };
  for (const Item& item : kItems) {
    auto handler = item.handler;
    AddMenuHandler(item.name, [this, handler] { return (this->*handler)(); });
  }
}

// ---- start-up ------------------------------------------------------------------------------

void ZOV::Progress(int value, bool redraw) {
  progress_ = value;
  // After the splash was closed for the database question, the next step
  // brings up a new one.
  Splashscreen& splash = fw::Shared<Splashscreen>();
  splash_ = splash.SharedFromThis().As<fw::Window>();
  if (!splash.Visible()) splash.Show();
  splash.SetProgress(value);
  if (redraw) splash.Refresh();
}

void ZOV::CloseSplash() {
  if (splash_ && !splash_->IsClosed()) splash_->Close();
  splash_ = nullptr;
}

void ZOV::GiveUp() {
  startFailed_ = true;
  CloseSplash();
  Quit();
}

void ZOV::Event_Open() {
  ResetSharedState();
  MyReports = nullptr;
  startFailed_ = false;
  databaseOpened_ = false;
  progress_ = 0;
  try {
    // 1. Splash screen.
    Progress(10, true);

    // 2.-3. Preferences and the shared settings.
    fw::Ref<fw::FolderItem> prefsFolder = PreferencesFolder();
    if (!EnsureFolder(prefsFolder)) {
      ShowErrorBox("Der Ordner kann nicht angelegt werden: " +
                       (prefsFolder ? prefsFolder->NativePath() : fw::String("?")),
                   "Einstellungen", nullptr);
      GiveUp();
      return;
    }
    Prefs = fw::New<plist>(PreferencesFile(), FallbackPreferencesFile());
    ReadSharedSettings();
    // The settings dialog's size slider acts on the main window's sections.
    SettingsSectionList = [] { return &fw::Shared<Invoiceform>().Auswahl(); };
    Progress(25);

    // 4. Data folder: the one `Datadir` names, else ~/ZOV (made when
    // missing). A folder the preferences name is never made: when it is
    // missing the user chooses.
    fw::Ref<fw::FolderItem> named = FolderFromDatadir(DataFolderPath);
    fw::Ref<fw::FolderItem> fallback = DefaultDataFolder();
    DataFolder = named ? named : fallback;
    if (!DataFolder) throw fw::NilObjectException("Benutzerordner");
    if (named && fallback && !named->Exists() && !SamePath(named, fallback)) {
      CloseSplash();
      DataFolder = AskForMissingDataFolder(named, fallback);
    }
    DataFolderPath = DataFolder->NativePath();
    if (!EnsureFolder(DataFolder)) {
      ShowErrorBox("Der Ordner kann nicht angelegt werden: " + DataFolderPath, "Datenordner", nullptr);
      GiveUp();
      return;
    }
    Progress(40);

    // 5.-6. Connection object and the template catalogue.
    fw::Ref<fw::FolderItem> dbFile = DataFolder->Child(kDatabaseFile);
    DataDB = fw::New<fw::SQLiteDatabase>();
    DataDB->SetDatabaseFile(*dbFile);
    ZOVShared::WatchBusyWaits(*DataDB);
    Progress(45);
    MyReports = fw::New<TemplatesList>();
    MyReports->LoadList();

    // 7.-8. Connect, or create the database on request. A file that is not
    // this program's database is never taken for it.
    bool upgraded = false;
    bool create = false;
    bool keptAside = false;
    bool introduce = false;
    if (dbFile->Exists()) {
      fw::String finding;
      DatabaseFileState state = ConnectExistingDatabase(&finding, CleanCloseStamp());
      if (state == DatabaseFileState::CannotOpen) {
        ShowErrorBox(kNoConnection, "1. Versuch", nullptr);
        DisplaydatabaseError(false);
        GiveUp();
        return;
      }
      if (state != DatabaseFileState::Ok) {
        CloseSplash();
        if (!KeepAsideAfterAsking(dbFile, state, finding)) {
          GiveUp();
          return;
        }
        create = keptAside = true;
      } else {
        Progress(55, true);
      }
    } else {
      create = newDatabaseWithoutAsking_ ||
               AskYesNo("ZOV Datenbank", "Die Datenbank fehlt!",
                        fw::String("So eine neue Datenbank erstellt werden?") + fw::EndOfLine + dbFile->NativePath());
    }
    if (create) {
      CloseSplash();
      // A creation that failed has shown why and left no file behind.
      if (!CreateDatabase()) {
        GiveUp();
        return;
      }
      UpdateOptions options;
      options.afterLastStep = [this] { resetprinter(); };
      Updatedatabase(options);
      upgraded = true;
      introduce = !newDatabaseWithoutAsking_ && !keptAside;
    }
    if (!DataDB->IsConnected() && !DataDB->Connect()) {
      ShowErrorBox(kNoConnection, "2. Versuch", nullptr);
      DisplaydatabaseError(false);
      GiveUp();
      return;
    }
    databaseOpened_ = true;

    // 9. Report templates and the shipped data files. The introduction of a
    // new database comes after them: the download window it opens lists
    // only the files the data folder still lacks.
    CopyReportTemplates();
    CopyShippedDataFiles();
    if (introduce) fw::Shared<introform>().ShowModal();

    // 10. From here the program ends with its last window.
    Progress(65);
    Progress(70, true);
    SetAutoQuit(true);
    Progress(80);

    // 11. Schema upgrade (nothing to do right after a creation). A failed
    // step has been shown; the program goes on with the last completed
    // version and the next start tries again.
    if (!upgraded) {
      UpdateOptions options;
      options.afterLastStep = [this] { resetprinter(); };
      Updatedatabase(options);
    }

    // 12. Start window.
    Zovart = Prefs->root->GetInteger("Zovart", 1);
    Progress(85, true);
    OpenStartWindow();

    // 13.-14.
    Progress(100, true);
    CloseSplash();
    if (Prefs->root->GetBoolean("Autoupdate", false)) fw::Shared<wUpdateWindow>().CheckForUpdate(true);
  } catch (const std::exception& e) {
    // Never a program without a window: say what failed and end.
    fw::String message = fw::String::FromBytes(e.what());
    if (const auto* r = dynamic_cast<const fw::RuntimeException*>(&e)) message = r->Message();
    CloseSplash();
    ShowWarningBox("Fehler im Startvorgang!", message.IsEmpty() ? fw::String("Error") : message,
                   "Wert: " + fw::Str(static_cast<std::int32_t>(progress_)), nullptr);
    GiveUp();
    return;
  }
  if (quitWhenShown_) fw::PostToMain([this] { Quit(); });
}

void ZOV::CopyReportTemplates() {
  try {
    // A copy a killed start left half done is no one's: it goes, and the
    // copy is made whole.
    RemoveInterruptedCopies(DataFolder, "reports");
    // A data folder that has "reports" keeps it as it is, even when empty.
    if (DataFolder->Child("reports")->Exists()) return;
    if (!InstallShippedReports(DataFolder)) throw fw::IOException("reports");
    reportsCopied_ = true;
  } catch (const fw::RuntimeException&) {
    ShowErrorBox("Dateikopierfehler", "Fehler beim Kopieren der Dokumentenvorlagen in das Homeverzeichnis!", nullptr);
  }
}

void ZOV::CopyShippedDataFiles() {
  if (MyReports && DataFolder && !InstallShippedDataFiles(DataFolder, *MyReports))
    ShowErrorBox("Dateikopierfehler", "Fehler beim Kopieren der Gemeindeliste und der Anleitung in den Datenordner!",
                 nullptr);
}

void ZOV::OpenStartWindow() {
  try {
    fw::Window* window = nullptr;
    if (Zovart == 2) window = &fw::Shared<POPMail>();
    else window = &fw::Shared<Invoiceform>();
    window->Show();
    StartWindow = window->SharedFromThis().As<fw::Window>();
  } catch (const fw::RuntimeException&) {
    ShowWarningBox("Fehler im Startvorgang!", "Error", "Load Startform Error!", nullptr);
    CloseSplash();
    StartWindow = nullptr;
    fw::Shared<Invoiceform>().Show();
  }
}

// ---- shutdown ------------------------------------------------------------------------------

void ZOV::Event_Close() {
  // A mailbox closed just before the quit is still ending its session: the
  // messages deleted in it are gone from the server only once it has said
  // QUIT, so the program waits for that (a few seconds at most).
  Pop3Socket::FinishEndedSessions(kMailSessionsEndMs);
  // The run's private folder for mail files goes with what is in it.
  RemoveRunsMailFolder();
  // Start-up ended before there was a database: nothing to close.
  if (!databaseOpened_ || !DataDB) return;
  // A connection an import left closed was not this run's to close: the
  // next start checks the file it finds.
  const bool connected = DataDB->IsConnected();
  DataDB->Close();
  if (connected) RecordCleanClose();
  if (!DataFolder || !DataFolder->Exists()) {
    ShowErrorBox(fw::String("Achtung! Sicherung für Datenbank Fehler!") + fw::EndOfLine + DataFolderPath + "/" +
                     kDatabaseFile,
                 "Fehler", nullptr);
    return;
  }
  if (!DataFolder->Child(kDatabaseFile)->Exists()) fw::MsgBox("Datenbank...");
}

// The database file's stamp at the last clean close (see
// ConnectExistingDatabase): kept in the preferences, which are written at
// every quit anyway.
fw::String ZOV::CleanCloseStamp() const {
  if (!Prefs || !Prefs->root || !Prefs->root->Exists(kCleanCloseKey)) return fw::String();
  return Prefs->root->GetValue(kCleanCloseKey);
}

void ZOV::RecordCleanClose() {
  if (!Prefs || !Prefs->root || !DataFolder) return;
  const fw::String stamp = DatabaseFileStamp(DataFolder->Child(kDatabaseFile)->NativePath());
  if (stamp.IsEmpty() || stamp.Exact(CleanCloseStamp())) return;
  Prefs->root->SetString(kCleanCloseKey, stamp);
  Prefs->Save();
}

void ZOV::Event_OpenDocument(const fw::Ref<fw::FolderItem>&) {}

// ---- report layouts --------------------------------------------------------------------------

void ZOV::resetprinter() {
  fw::Ref<fw::FolderItem> folder = DataFolder ? DataFolder : DefaultDataFolder();
  if (!folder) return;
  fw::Ref<fw::FolderItem> reports = folder->Child("reports");
  // Without templates start-up copies the shipped ones; nothing to renew.
  if (!reports->Exists()) return;
  // This start has just copied the shipped ones (a first start ended before
  // its schema was whole): they are the renewed ones, and the user had none.
  if (reportsCopied_) return;
  if (!AskYesNo("Hinweis", "Die Druckvorlagen sind erneuert worden. Sollen die bisherigen Druckvorlagen ersetzt werden?",
                "Der bisherige Ordner \"reports\" bleibt als Sicherung \"reports.bak-...\" im Datenordner " +
                    folder->NativePath() + " erhalten.",
                nullptr))
    return;
  fw::Ref<fw::FolderItem> backup = BackupReportsFolder(folder);
  if (!backup) {
    ShowErrorBox("Die Druckvorlagen konnten nicht gesichert werden.",
                 reports->NativePath() + " bleibt unverändert.", nullptr);
    return;
  }
  if (!InstallShippedReports(folder))
    ShowErrorBox("Dateikopierfehler", "Fehler beim Kopieren der Dokumentenvorlagen in das Homeverzeichnis!", nullptr);
}

// ---- menu items ------------------------------------------------------------------------------

namespace {

// The main window when it is the open start window (parent of sheets).
fw::Window* OpenMainWindow() {
  fw::Window* w = ZOV::StartWindow.get();
  if (w && w->IsOpen() && dynamic_cast<Invoiceform*>(w)) return w;
  return nullptr;
}

template <class W>
void ShowModalInMainWindow() {
  W& window = fw::Shared<W>();
  if (fw::Window* main = OpenMainWindow()) window.ShowModalWithin(*main);
  else window.ShowModal();
}

}  // namespace

bool ZOV::AblageEingabeabbrechen_Action() {
  // Leaves the main window's full-screen mode.
  if (fw::Window* main = OpenMainWindow()) static_cast<Invoiceform*>(main)->SendESC();
  return true;
}

bool ZOV::AblageBeenden_Action() {
  if (StartWindow && StartWindow->IsOpen()) StartWindow->Close();
  return true;
}

bool ZOV::ExtrasEinstellungen_Action() {
  ShowSettingsDialog();
  return true;
}

bool ZOV::AblageDatensichernunter_Action() {
  Exportieren();
  return false;
}

bool ZOV::AblageImportieren_Action() {
  // The connection stays closed after an import: the program ends as a quit
  // does (its message says it must be started again), once the menu's
  // action is over.
  if (Import()) fw::PostToMain([this] { Quit(); });
  return false;
}

bool ZOV::MailMailempfangen_Action() {
  fw::Shared<POPMail>().ShowModal();
  return true;
}

bool ZOV::ExtrasItalienischeGemeinden_Action() {
  ShowModalInMainWindow<Comuneform>();
  return true;
}

bool ZOV::ExtrasSteuernummerberechnen_Action() {
  ShowModalInMainWindow<Fiscaleform>();
  return true;
}

bool ZOV::pecnew_Action() {
  fw::Shared<sendmailpec>().ShowModal();
  return true;
}

bool ZOV::PECMailPECMailabrufen_Action() {
  fw::Shared<PECMail>().ShowModal();
  return true;
}

// ---- build stage ------------------------------------------------------------------------------

bool ZOV::IsPreVersion() { return StageCode() == 1 || StageCode() == 2; }
bool ZOV::IsTestVersion() { return IsPreVersion(); }
bool ZOV::IsDevVersion() { return StageCode() == 0; }
bool ZOV::Cmd_Refresh(infCommand&) { return false; }
