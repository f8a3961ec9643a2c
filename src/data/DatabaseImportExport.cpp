#include "data/DatabaseImportExport.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <limits>
#include <string>
#include <system_error>

#include "runtime/ZOVShared.h"
#include "common/FileTypes.h"
#include "data/DatabaseSchema.h"
#include "runtime/MessageBox.h"
#include "fw/Date.h"
#include "fw/FolderItem.h"
#include "fw/MessageDialog.h"
#include "fw/OpenDialog.h"
#include "fw/RecordSet.h"
#include "fw/SQLiteDatabase.h"
#include "fw/SafeFile.h"
#include "fw/SelectFolderDialog.h"
#include "fw/SpecialFolder.h"
#include "fw/Text.h"

namespace {

const char* const kFileName = "ZOVDB.rsd";

detail::ImportCopy& CopyHook() {
  static detail::ImportCopy hook;
  return hook;
}

bool Ask(const fw::String& message) { return AskYesNo(fw::String(), message, fw::String(), nullptr); }

// The database in use, nil when there is none.
fw::Ref<fw::FolderItem> DatabaseFile() {
  if (!ZOVShared::DataDB || ZOVShared::DataDB->DatabaseFile().IsEmpty()) return nullptr;
  return fw::New<fw::FolderItem>(ZOVShared::DataDB->DatabaseFile());
}

// A read-only connection to `path`; nil when it is no database.
fw::Ref<fw::SQLiteDatabase> OpenReadOnly(const fw::String& path) {
  fw::SQLiteDatabase probe(path);
  return probe.OpenReadConnection();
}

// Online copy of the database in use into `target`: through the open
// connection when there is one, else from the file itself. `why` (when
// given) takes the reason of a failure.
bool CopyDatabaseTo(const fw::FolderItem& dbFile, const fw::String& target, fw::String* why = nullptr) {
  fw::SQLiteDatabase& db = *ZOVShared::DataDB;
  fw::Ref<fw::SQLiteDatabase> reader = db.IsConnected() ? nullptr : OpenReadOnly(dbFile.NativePath());
  fw::SQLiteDatabase* from = db.IsConnected() ? &db : reader.get();
  if (from && from->BackupTo(target)) return true;
  if (why) *why = from ? from->ErrorMessage() : db.ErrorMessage();
  return false;
}

// True when both paths reach one file: through links, hard links or
// another spelling of the path.
bool SameFile(const fw::String& a, const fw::String& b) {
  std::error_code ec;
  bool same = std::filesystem::equivalent(std::filesystem::path(a.Utf8()), std::filesystem::path(b.Utf8()), ec);
  return !ec && same;
}

fw::String NoRegularFile(const fw::FolderItem& chosen) {
  return fw::String("Die gewählte Datei ist keine reguläre Datei und wird nicht importiert!") + fw::EndOfLine +
         chosen.NativePath();
}

// The folder "Backup" beside the database file, where the import keeps the
// database it replaces; nil when the file has no folder.
fw::Ref<fw::FolderItem> BackupFolder(const fw::FolderItem& dbFile) {
  fw::Ref<fw::FolderItem> parent = dbFile.Parent();
  return parent ? parent->Child("Backup") : nullptr;
}

fw::String TwoDigits(int n) { return (n < 10 ? "0" : "") + fw::Str(static_cast<std::int32_t>(n)); }

// "ZOVDB-YYYY-MM-DD_HH-MM-SS.rsd" in `folder`, with "-2", "-3" ... when that
// name is taken (two imports in one second), so no backup is ever replaced.
fw::Ref<fw::FolderItem> NewBackupFile(const fw::FolderItem& folder) {
  fw::Date now;
  fw::String stamp = fw::Str(static_cast<std::int32_t>(now.Year())) + "-" + TwoDigits(now.Month()) + "-" +
                     TwoDigits(now.Day()) + "_" + TwoDigits(now.Hour()) + "-" + TwoDigits(now.Minute()) + "-" +
                     TwoDigits(now.Second());
  for (int n = 1;; ++n) {
    fw::String name = "ZOVDB-" + stamp + (n > 1 ? "-" + fw::Str(static_cast<std::int32_t>(n)) : fw::String()) + ".rsd";
    fw::Ref<fw::FolderItem> f = folder.Child(name);
    if (f && !f->Exists()) return f;
  }
}

// Puts the backup back in place of the database file and reconnects. The
// backup is always copied back: a copy that failed late may have left a
// sound file that is neither the old database nor the chosen one. False
// when the database could not be brought back.
bool RestoreAfterFailedImport(const fw::FolderItem& dbFile, const fw::Ref<fw::FolderItem>& backup) {
  fw::SQLiteDatabase& db = *ZOVShared::DataDB;
  if (backup) {
    fw::Ref<fw::SQLiteDatabase> saved = OpenReadOnly(backup->NativePath());
    if (!saved || !saved->BackupTo(dbFile.NativePath())) return false;
  }
  return db.Connect();
}

// Whether `path` is a file the import may open at all: a regular file, also
// at a link's end. Asked of the layer's reader of regular files, which
// opens nothing else (SQLite's open of a pipe would wait for ever).
ImportCheck CheckImportFileKind(const fw::String& path) {
  std::string none;
  switch (fw::ReadRegularFile(fw::FolderItem(path), std::numeric_limits<std::int64_t>::max(), none, 0)) {
    case 0:
      return ImportCheck::Ok;
    case ENOENT:
    case EISDIR:
      return ImportCheck::Missing;
    case ENODEV:
      return ImportCheck::NotARegularFile;
    default:
      return ImportCheck::NotADatabase;
  }
}

}  // namespace

void RemoveKilledBackupCopies(const fw::FolderItem& dbFile) {
  // Each backup has a name of its own: no later write of that name would
  // clear what a killed copy into it left.
  if (fw::Ref<fw::FolderItem> folder = BackupFolder(dbFile)) fw::RemoveStaleTemporariesIn(*folder);
}

namespace detail {
void SetImportCopy(ImportCopy copy) { CopyHook() = std::move(copy); }
}  // namespace detail

ImportCheck CheckImportFile(const fw::String& path) {
  if (ImportCheck kind = CheckImportFileKind(path); kind != ImportCheck::Ok) return kind;
  fw::Ref<fw::SQLiteDatabase> db = OpenReadOnly(path);
  if (!db) return ImportCheck::NotADatabase;
  fw::Ref<fw::RecordSet> rs =
      db->SQLSelect("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE",
                    fw::String("Database"));
  if (!rs) return ImportCheck::NotADatabase;  // a file whose schema cannot be read
  if (rs->IdxField(1)->IntegerValue() == 0) return ImportCheck::NoVersionTable;
  if (!MissingSchemaPart(*db).IsEmpty()) return ImportCheck::MissingTables;
  if (db->IntegrityCheck() != fw::String("ok")) return ImportCheck::Damaged;
  return ImportCheck::Ok;
}

void Exportieren() {
  fw::Ref<fw::FolderItem> dbFile = DatabaseFile();
  if (!dbFile || !dbFile->Exists()) {
    fw::MsgBox("Finde die Datenbank im Verzeichnis nicht!");
    return;
  }
  fw::SelectFolderDialog dlg;
  dlg.SetTitle("Datenbank nach ... exportieren");
  dlg.SetPromptText("Geben Sie den Ort an, wo die Datenbank gespeichert werden soll!");
  dlg.SetActionButtonCaption("Exportieren");
  dlg.SetCancelButtonCaption("Abbrechen");
  fw::Ref<fw::FolderItem> folder = dlg.ShowModal();
  if (!folder) return;
  fw::Ref<fw::FolderItem> target = folder->Child(kFileName);
  if (target && SameFile(target->NativePath(), dbFile->NativePath())) {
    fw::MsgBox(fw::String("Die Datenbank kann nicht auf sich selbst exportiert werden!") + fw::EndOfLine +
               target->NativePath() + fw::EndOfLine +
               "ist die Datenbank, die gerade verwendet wird. Bitte einen anderen Ordner wählen.");
    return;
  }
  if (target && target->Exists() && !Ask("Die Datei existiert bereits! Überschreiben?")) return;
  bool ok = false;
  fw::String why;
  try {
    ok = target && CopyDatabaseTo(*dbFile, target->NativePath(), &why);
  } catch (const std::exception&) {
    ok = false;
  }
  if (!ok) {
    // Why, when it is told (a pipe or a folder in the file's place is
    // refused untouched, saying so).
    fw::MsgBox("Fehler beim Exportieren der Datenbank!" + (why.IsEmpty() ? fw::String() : fw::EndOfLine + why));
    return;
  }
  fw::MsgBox("Datenbank nach: " + folder->NativePath() + fw::EndOfLine + "kopiert!");
}

bool Import() {
  const fw::String eol = fw::EndOfLine;
  const fw::String cannotUndo = "Es ist nicht möglich die Löschung rückgängig zu machen!";
  const fw::String goOn = "Wollen Sie trotzdem fortfahren?";
  if (!Ask("Achtung, wenn eine Datenbank importiert wird, wird die bisherige Datenbank gelöscht!" + eol + cannotUndo +
           eol + goOn))
    return false;
  if (!Ask("Achtung, Nur weitermachen wenn sie wissen was sie tung!" + eol + cannotUndo + eol + goOn)) return false;

  fw::OpenDialog dlg;
  dlg.SetTitle("Bitte die Datebank wählen (.rsd)");
  dlg.SetFilter(DatabaseFileTypes()->Text());
  dlg.SetSuggestedFileName(kFileName);
  dlg.SetInitialDirectory(fw::SpecialFolder::Home());
  fw::Ref<fw::FolderItem> chosen = dlg.ShowModal();
  if (!chosen) return false;

  fw::Ref<fw::FolderItem> dbFile = DatabaseFile();
  if (!dbFile) {
    fw::MsgBox("Datenbank auf diesem Computer fehlt!");
    return false;
  }
  // The database in use, also through a link: refused before any question.
  if (SameFile(chosen->NativePath(), dbFile->NativePath())) {
    fw::String message = "Die gewählte Datei ist die Datenbank, die gerade verwendet wird!";
    if (chosen->NativePath().Utf8() != dbFile->NativePath().Utf8())
      message += eol + chosen->NativePath() + eol + "führt zu" + eol + dbFile->NativePath();
    fw::MsgBox(message);
    return false;
  }
  switch (CheckImportFile(chosen->NativePath())) {
    case ImportCheck::Missing:
      fw::MsgBox("Importdatenbank fehlt!");
      return false;
    case ImportCheck::NotADatabase:
      fw::MsgBox("Die gewählte Datei ist keine Datenbank!" + eol + chosen->NativePath());
      return false;
    case ImportCheck::NotARegularFile:
      fw::MsgBox(NoRegularFile(*chosen));
      return false;
    case ImportCheck::NoVersionTable:
    case ImportCheck::MissingTables:
      fw::MsgBox("Die gewählte Datei ist keine ZOV-Datenbank!" + eol + chosen->NativePath());
      return false;
    case ImportCheck::Damaged:
      fw::MsgBox("Die gewählte Datenbank ist beschädigt und wird nicht importiert!" + eol + chosen->NativePath());
      return false;
    case ImportCheck::Ok:
      break;
  }
  if (!Ask("Wollen Sie die bestehende Datenbank mit der von" + eol + chosen->NativePath() + eol +
           "überschreiben? Achtung!"))
    return false;

  // What the name leads to may have changed while the question was open.
  if (CheckImportFileKind(chosen->NativePath()) != ImportCheck::Ok) {
    fw::MsgBox(NoRegularFile(*chosen));
    return false;
  }

  fw::SQLiteDatabase& db = *ZOVShared::DataDB;
  // 1. The database in use, kept before anything changes.
  fw::Ref<fw::FolderItem> backup;
  if (dbFile->Exists()) {
    bool saved = false;
    try {
      fw::Ref<fw::FolderItem> folder = BackupFolder(*dbFile);
      if (!folder->Exists()) folder->CreateAsFolder();
      if (folder->Directory()) {
        RemoveKilledBackupCopies(*dbFile);
        backup = NewBackupFile(*folder);
        saved = CopyDatabaseTo(*dbFile, backup->NativePath());
      }
    } catch (const std::exception&) {
      saved = false;
    }
    if (!saved) {
      fw::MsgBox("Fehler beim Sichern der bisherigen Datenbank!" + eol + "Der Import wurde abgebrochen.");
      return false;
    }
  } else {
    fw::MsgBox("Datenbank auf diesem Computer fehlt!");
  }

  // 2. The chosen file in place of the closed database.
  db.Close();
  bool copied = false;
  try {
    // A journal left beside the old file would be played into the new one.
    if (!fw::FolderItem(dbFile->NativePath() + "-journal").Exists()) {
      fw::Ref<fw::SQLiteDatabase> source = OpenReadOnly(chosen->NativePath());
      if (source) {
        copied = CopyHook() ? CopyHook()(*source, dbFile->NativePath())
                            : source->BackupTo(dbFile->NativePath());
      }
    }
  } catch (const std::exception&) {
    copied = false;
  }

  // 3. Outcome.
  if (copied) {
    fw::MsgBox("Datenbank importiert!" + eol +
               (backup ? "Die bisherige Datenbank liegt gesichert in: " + backup->NativePath() + eol : fw::String()) +
               "Das Programm muß neu gestartet werden!");
    return true;
  }
  bool restored = false;
  try {
    restored = RestoreAfterFailedImport(*dbFile, backup);
  } catch (const std::exception&) {
    restored = false;
  }
  if (restored)
    fw::MsgBox("Fehler beim Importieren der Datenbank!" + eol + "Die bisherige Datenbank wird weiter verwendet.");
  else
    fw::MsgBox("Fehler beim Importieren der Datenbank!" + eol +
               "Die bisherige Datenbank liegt gesichert in: " + (backup ? backup->NativePath() : fw::String("-")));
  return !db.IsConnected();
}
