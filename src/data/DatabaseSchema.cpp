#include "data/DatabaseSchema.h"

#include <sys/stat.h>

#include <algorithm>
#include <exception>
#include <initializer_list>
#include <utility>
#include <vector>

#include "data/DatabaseImportExport.h"
#include "runtime/ZOVShared.h"
#include "runtime/MessageBox.h"
#include "fw/DatabaseRecord.h"
#include "fw/Exceptions.h"
#include "fw/Log.h"
#include "fw/FolderItem.h"
#include "fw/MessageDialog.h"
#include "fw/RecordSet.h"
#include "fw/SQLiteDatabase.h"
#include "fw/System.h"
#include "fw/Text.h"
#include "fw/Transaction.h"

fw::String DBVersion;

namespace {

using Names = std::initializer_list<const char*>;

// A run of columns that share one declared type.
struct Columns {
  const char* type;
  Names names;
};

// "CREATE TABLE name (col type, col type, ..., key)".
fw::String CreateTable(const char* table, std::initializer_list<Columns> groups, const char* key) {
  fw::String sql = fw::String("CREATE TABLE ") + table + " (";
  bool first = true;
  for (const Columns& g : groups)
    for (const char* name : g.names) {
      sql += fw::String(first ? "" : ", ") + name + " " + g.type;
      first = false;
    }
  if (*key) sql += fw::String(", ") + key;
  return sql + ");";
}

// One ALTER TABLE per added column, in the given order.
void AddColumns(std::vector<fw::String>& out, const char* table, std::initializer_list<Columns> groups) {
  for (const Columns& g : groups)
    for (const char* name : g.names)
      out.push_back(fw::String("ALTER TABLE ") + table + " ADD COLUMN " + name + " " + g.type);
}

// The base schema of version 1.0, in creation order. The version and the
// first Firma row are inserted with bound values after these.
std::vector<fw::String> BaseSchema() {
  return {
      CreateTable("Artikel",
                  {{"Integer", {"ID"}},
                   {"VarChar", {"Artikel", "ArtikelI", "BarCode", "Beschreibung", "Code", "Preis", "Mwst", "Data",
                                "Bemerkung"}},
                   {"Boolean", {"Mark", "NoLager", "isTreibstoff"}},
                   {"Binary", {"Pic"}},
                   {"VarChar", {"Lager", "Preismit", "Var1", "Var2", "Var3", "Var4", "Var5"}}},
                  "PRIMARY KEY(ID)"),
      CreateTable("Clients",
                  {{"Integer", {"ID"}},
                   {"VarChar", {"Name", "Adresse", "Adresse2", "Firma", "Telefon", "Handy", "Steuernummer",
                                "MwStNummer"}},
                   {"Date", {"Datum"}},
                   {"VarChar", {"Language", "Bemerkungen", "Zahlungsbedingungen", "Code"}},
                   {"Boolean", {"No"}},
                   {"VarChar", {"Data"}},
                   {"Binary", {"Pic"}},
                   {"VarChar", {"Fax", "Mail", "Var1", "Var2", "Var3", "Var4", "Var5", "Adresse3"}},
                   {"Boolean", {"isTreibstoff"}}},
                  "PRIMARY KEY(ID)"),
      "CREATE TABLE Database (ID INTEGER PRIMARY KEY, Version TEXT);",
      CreateTable("Docentries",
                  {{"Integer", {"ID"}},
                   {"VarChar", {"RefID", "KundeID"}},
                   {"Boolean", {"noLager", "isTreibstoff"}},
                   {"VarChar", {"Datum", "Rabatt", "ArtikelID", "Artikel", "Menge", "Einzelpreis", "Iva", "Preisinkl",
                                "Gesamt", "Gesamtinkl", "DDT", "DDTDatum", "DDTFahrzeug", "DDTKM", "Var1", "Var2",
                                "Var3", "Var4", "Var5"}}},
                  "PRIMARY KEY(ID)"),
      CreateTable("Docs",
                  {{"TEXT", {"fraechter"}},
                   {"Integer PRIMARY KEY", {"ID"}},
                   {"VarChar", {"Nummer", "KundeID", "Kunde", "Datum", "Faellig", "PIVA", "STRNummer",
                                "Transportgrund", "Transportdurch", "Beginntransport", "grundbetrag1", "grundbetrag2",
                                "grundbetrag3", "ivasatz1", "ivasatz2", "ivasatz3", "iva1", "iva2", "iva3",
                                "gesamtivabetrag", "gesamtbetrag", "totale", "spesen", "Doctyp"}},
                   {"Boolean", {"Bezahlt"}},
                   {"VarChar", {"gedrucktam", "bezahltam", "notizen", "jahr", "monat", "Mahnung1", "Mahnung2",
                                "Mahnung3", "Printet"}}},
                  ""),
      CreateTable("Firma",
                  {{"Integer", {"ID"}},
                   {"VarChar", {"Firma", "Name", "Adresse"}},
                   {"Binary", {"Pic"}},
                   {"VarChar", {"Adresse2", "Ort", "Bank", "Tel", "Pass", "Email", "Var1", "Var2", "Var3", "iva",
                                "steuer", "handel"}}},
                  "PRIMARY KEY(ID)"),
      CreateTable("Lieferscheine",
                  {{"Integer", {"ID"}},
                   {"VarChar", {"Nummer", "Kunde", "KundeID", "Datum"}},
                   {"Integer", {"Jahr", "Monat"}},
                   {"VarChar", {"ArtikelID", "Artikel", "Menge", "Preis", "IVA", "Betrag", "Fahrzeug", "Kilometer",
                                "Preismit", "Gesamt", "Zeit", "Notizen", "Var1", "Var2", "Var3", "Var4", "Var5"}},
                   {"Boolean", {"Bo1", "Bo2", "Bo3", "isRechnung", "isTreibstoff"}}},
                  "PRIMARY KEY(ID)"),
      "CREATE TABLE Nr(ID Integer, Doc VarChar, Nummer VarChar, Var1 VarChar, PRIMARY KEY(ID));",
      "CREATE UNIQUE INDEX Artikelname ON Artikel(Artikel ASC);",
      "CREATE INDEX Name ON Clients(Name ASC);",
  };
}

struct Step {
  const char* from;
  const char* to;
  std::vector<fw::String> statements;
};

const std::vector<Step>& Chain() {
  static const std::vector<Step> chain = [] {
    std::vector<Step> s;
    auto step = [&s](const char* from, const char* to) -> std::vector<fw::String>& {
      s.push_back({from, to, {}});
      return s.back().statements;
    };
    {
      auto& st = step("1.0", "1.1");
      AddColumns(st, "Firma", {{"VarChar", {"Adresse3"}}});
      AddColumns(st, "Clients", {{"VarChar", {"Ziel"}}});
    }
    {
      auto& st = step("1.1", "1.2");
      AddColumns(st, "Docs", {{"VarChar", {"forinvoice"}}});
      AddColumns(st, "Docentries", {{"VarChar", {"forinvoice"}}});
    }
    AddColumns(step("1.2", "1.3"), "Docs",
               {{"VarChar", {"summe1", "summe2", "summe3", "ivasumme1", "ivasumme2", "ivasumme3"}}});
    step("1.3", "1.4") = {"Update Docs SET KundeID = Trim(KundeID)", "Update Docentries SET KundeID = Trim(KundeID)"};
    AddColumns(step("1.4", "1.5"), "Docs", {{"VarChar", {"Coltype"}}});
    {
      auto& st = step("1.5", "1.6");
      AddColumns(st, "Artikel",
                 {{"VarChar", {"Categorie", "Categorie2", "minlager", "leinkauf", "Lagerort", "Lagerortreihe",
                               "Lagerortzeile", "Lagerortposition", "Lieferanten", "maxskonto", "akonto", "atyp",
                               "einheit", "Art", "Lieferant", "Bestellnr", "Hersteller", "Herstellernr", "Marge",
                               "Vk1", "Vk2", "Vk3", "Vk1b", "Vk2b", "Vk3b", "Ek", "Aufschlag", "Aufwand", "Netto",
                               "Brutto", "IVA"}}});
      AddColumns(st, "Clients",
                 {{"VarChar", {"Typ", "Anrede", "Land"}},
                  {"Boolean", {"IsManufactur", "isClient", "onlykonto"}},
                  {"VarChar", {"mahn1", "mahn2", "mahn3", "kskonto", "kkonto", "kontoart", "sachkonto",
                               "bankinhaber", "bankart", "bankiban", "Etikett", "Kategorie", "Branche", "Kontakt"}}});
      AddColumns(st, "Docs",
                 {{"VarChar", {"Zahlart", "Bestelldatum", "Bestellnummer", "Erfasst", "Anschreiben", "Fustext",
                               "Gewicht", "Volumen", "Etikett", "Marge", "Margeprozent", "Anzeigeart", "KundeRabatt",
                               "Intern", "Besteller", "Mitarbeiter", "Gedruckt"}}});
      AddColumns(st, "Nr", {{"VarChar", {"Anrede", "Fustext"}}, {"Boolean", {"Lager"}}});
      st.push_back("Update Nr SET Lager = 'true' WHERE Doc = 'Rechnung'");
      st.push_back("Update Nr SET Lager = 'true' WHERE Doc = 'Lieferschein'");
      st.push_back("CREATE TABLE Prices(ID Integer, ArtikelID VarChar, Datum VarChar, Preis VarChar, PRIMARY KEY(ID));");
    }
    // OR IGNORE: when the table was there already, so may its first row be;
    // a step that can never complete would block the chain for good.
    step("1.6", "1.7") = {"CREATE TABLE Tabellen (ID INTEGER PRIMARY KEY, Name TEXT);",
                          "INSERT OR IGNORE INTO Tabellen VALUES(1,'Kassa');"};
    {
      auto& st = step("1.7", "1.8");
      st.push_back(
          "CREATE TABLE Kassa(ID Integer, Jahr VarCahr, Monat VarChar, Datum VarChar, Cassa VarChar, PRIMARY KEY(ID));");
      AddColumns(st, "Clients",
                 {{"VarChar", {"PEC"}},
                  {"Boolean", {"FatturaPA"}},
                  {"VarChar", {"Template", "Koerperschaftcodex", "Landcodex", "Nationcodex", "EORI", "CUP", "CIG",
                               "Patente"}}});
      AddColumns(st, "Docs", {{"VarChar", {"ColliTotale", "Geinheit", "Lordo", "Netto", "Ritiro"}}});
    }
    AddColumns(step("1.8", "1.9"), "Firma", {{"VarChar", {"Web"}}});
    return s;
  }();
  return chain;
}

fw::SQLiteDatabase& DB() {
  if (!ZOVShared::DataDB) throw fw::NilObjectException("ZOV.DataDB");
  return *ZOVShared::DataDB;
}

// The error of the last call, kept across a rollback.
struct DbFailure {
  int code = 0;
  fw::String message;
  static DbFailure Of(const fw::SQLiteDatabase& db) { return {db.ErrorCode(), db.ErrorMessage()}; }
  void Show() const { ZOVShared::ShowDatabaseError(code, message); }
};

// Reads the first row's version; an empty table gets the row "1.0".
bool ReadVersion(fw::SQLiteDatabase& db, fw::String& version) {
  fw::Ref<fw::RecordSet> rs = db.SQLSelect("Select * from Database");
  if (!rs) return false;
  if (rs->EOF()) {
    fw::DatabaseRecord row;
    row.SetColumn("Version", "1.0");
    db.InsertRecord("Database", row);  // kept quiet: the chain starts at 1.0 either way
    version = "1.0";
    return true;
  }
  fw::Ref<fw::DatabaseField> f = rs->Field("Version");
  if (!f) return false;
  version = f->StringValue();
  return true;
}

// Stores the version in the first row without ending the change.
bool WriteVersion(fw::SQLiteDatabase& db, const fw::String& version) {
  fw::Ref<fw::RecordSet> rs = db.SQLSelect("SELECT ID FROM Database ORDER BY rowid LIMIT 1");
  if (!rs) return false;
  if (rs->EOF()) {
    fw::DatabaseRecord row;
    row.SetColumn("Version", version);
    return db.InsertRecord("Database", row);
  }
  return db.SQLExecute("UPDATE Database SET Version = ? WHERE ID = ?", version, rs->IdxField(1)->Int64Value());
}

// SQLite's texts for a change that is in place already.
bool AlreadyDone(const fw::String& message) {
  return fw::InStr(message, "duplicate column name") > 0 || fw::InStr(message, "already exists") > 0;
}

void ShowChainStopped() {
  ShowErrorBox("Achtung beim aktualisieren der Datenbank ist ein Fehler aufgetreten!",
               "Aktualisierung der Datenbank fehlgeschlagen!", nullptr);
}

// One step and its version in one transaction. Shows a failure itself.
bool RunStep(fw::SQLiteDatabase& db, const Step& step) {
  fw::Transaction t(db);
  if (!t.Active()) {
    DbFailure::Of(db).Show();
    return false;
  }
  for (const fw::String& sql : step.statements) {
    if (db.SQLExecute(sql) || AlreadyDone(db.ErrorMessage())) continue;
    DbFailure failure = DbFailure::Of(db);
    t.Rollback();  // before the box: nothing may run inside this step meanwhile
    failure.Show();
    return false;
  }
  if (!WriteVersion(db, step.to) || !t.Commit()) {
    DbFailure failure = DbFailure::Of(db);
    t.Rollback();
    failure.Show();
    return false;
  }
  return true;
}

detail::CreationObserver& Observer() {
  static detail::CreationObserver observer;
  return observer;
}

void Reached(const char* point) {
  if (Observer()) Observer()(point);
}

// Removes a database file this module made, with its journal.
void RemoveDatabaseFile(const fw::String& path) {
  for (const fw::String& p : {path, path + "-journal"}) {
    fw::FolderItem f(p);
    if (f.Exists() && !f.Directory()) f.Delete();
  }
}

void ShowCreationFailed(const fw::String& reason) {
  fw::MsgBox(fw::String("Fehler beim Erstellen der Datenbank!") + fw::EndOfLine + reason);
}

// The base schema, the version "1.0" and the first Firma row in one
// transaction on the connected `db`. "" when committed, else why not.
fw::String WriteBaseSchema(fw::SQLiteDatabase& db) {
  try {
    fw::Transaction t(db);
    bool ok = t.Active();
    for (const fw::String& sql : BaseSchema()) {
      if (!ok) break;
      ok = db.SQLExecute(sql);
    }
    if (ok) ok = db.SQLExecute("INSERT INTO Database (ID, Version) VALUES (?, ?)", 1, fw::String("1.0"));
    if (ok) ok = db.SQLExecute("INSERT INTO Firma (ID) VALUES (?)", 1);
    if (ok) Reached("schema");
    if (ok) ok = t.Commit();
    if (ok) return fw::String();
    fw::String failure = db.ErrorMessage();
    return failure.IsEmpty() ? fw::String("?") : failure;
  } catch (const std::exception& e) {
    fw::String failure = fw::String::FromBytes(e.what());
    return failure.IsEmpty() ? fw::String("?") : failure;
  }
}

}  // namespace

fw::String NewDatabaseTempName(const fw::String& name) { return "." + name + ".new"; }

bool CreateDatabase() {
  fw::SQLiteDatabase& db = DB();
  const fw::String path = db.DatabaseFile();
  if (path.IsEmpty() || fw::FolderItem(path).Exists()) {
    fw::MsgBox(fw::String("Database Error") + fw::EndOfLine + fw::EndOfLine +
               "Die Datenbank existiert bereits und wird nicht neu erstellt: " + path);
    return false;
  }
  const fw::FolderItem target(path);
  fw::Ref<fw::FolderItem> folder = target.Parent();
  fw::Ref<fw::FolderItem> temp = folder ? folder->Child(NewDatabaseTempName(target.Name())) : nullptr;
  if (!temp) {
    ShowCreationFailed(path);
    return false;
  }
  const fw::String tempPath = temp->NativePath();
  // A journal without its database would be rolled back into the new file.
  const fw::String journal = path + "-journal";
  if (fw::FolderItem(journal).Exists()) {
    db.Close();
    ShowCreationFailed("Neben der fehlenden Datenbank liegt noch ein Journal; es bleibt unverändert: " + journal);
    return false;
  }
  // What a killed creation left (only files: anything else is not ours).
  RemoveDatabaseFile(tempPath);

  db.SetDatabaseFile(tempPath);
  if (!db.CreateDatabaseFile()) {
    fw::String reason = db.ErrorMessage();
    db.Close();
    RemoveDatabaseFile(tempPath);
    db.SetDatabaseFile(path);
    fw::MsgBox(fw::String("Database Error") + fw::EndOfLine + fw::EndOfLine +
               "There was an error when creating the database. Fehler beim Erstellen der Datenbank!" + fw::EndOfLine +
               reason);
    return false;
  }
  Reached("created");
  fw::String failure = WriteBaseSchema(db);
  if (failure.IsEmpty()) Reached("committed");
  // Closed before the rename, so no journal is left to the temporary name.
  db.Close();
  if (failure.IsEmpty() && fw::FolderItem(tempPath + "-journal").Exists())
    failure = "Das Journal der neuen Datenbank ist nicht abgeschlossen: " + tempPath + "-journal";
  if (failure.IsEmpty()) {
    Reached("closed");
    temp->SetName(target.Name());  // never replaces a file made meanwhile
    if (temp->LastErrorCode() != 0)
      failure = "Die neue Datenbank kann nicht an ihren Platz gebracht werden (Fehler " +
                fw::Str(static_cast<std::int32_t>(temp->LastErrorCode())) + "): " + path;
  }
  db.SetDatabaseFile(path);
  if (!failure.IsEmpty()) {
    RemoveDatabaseFile(tempPath);
    ShowCreationFailed(failure);
    return false;
  }
  Reached("renamed");
  // The file is whole and in place; a failed connection is the caller's to report.
  return db.Connect();
}

fw::String DatabaseFileStamp(const fw::String& path) {
  struct stat st {};
  if (path.IsEmpty() || ::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return fw::String();
  const long long mtime = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
  return fw::String(std::to_string(static_cast<long long>(st.st_size)) + ":" + std::to_string(mtime) + ":" +
                    std::to_string(static_cast<unsigned long long>(st.st_dev)) + ":" +
                    std::to_string(static_cast<unsigned long long>(st.st_ino)));
}

DatabaseFileState ConnectExistingDatabase(fw::String* finding, const fw::String& closedSound) {
  fw::SQLiteDatabase& db = DB();
  auto result = [&](DatabaseFileState state, const fw::String& text) {
    if (finding) *finding = text;
    if (state != DatabaseFileState::Ok && state != DatabaseFileState::CannotOpen) db.Close();
    return state;
  };
  fw::FolderItem file(db.DatabaseFile());
  if (file.Exists() && !file.Directory() && file.Length() == 0) return result(DatabaseFileState::Empty, fw::String());
  // A journal beside the file means the last run did not end its writing:
  // the stamp is then not to be trusted.
  const fw::String soundStamp = fw::FolderItem(file.NativePath() + "-journal").Exists()
                                    ? fw::String()
                                    : DatabaseFileStamp(file.NativePath());
  if (!db.Connect()) {
    // 26: not a database; 11: its first page is damaged.
    if (db.ErrorCode() == 26 || db.ErrorCode() == 11) return result(DatabaseFileState::NotADatabase, db.ErrorMessage());
    return result(DatabaseFileState::CannotOpen, db.ErrorMessage());
  }
  // What imports killed while they kept the database left beside their
  // backups (the file's own temporaries went as the connection opened).
  RemoveKilledBackupCopies(file);
  fw::Ref<fw::RecordSet> tables =
      db.SQLSelect("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE",
                   fw::String("Database"));
  if (!tables) return result(DatabaseFileState::NotADatabase, db.ErrorMessage());
  if (tables->IdxField(1)->IntegerValue() == 0) return result(DatabaseFileState::NotOurs, fw::String());
  // Taken before anything of this run could write: the file as the last
  // clean close left it needs no second reading of every page.
  if (!closedSound.IsEmpty() && closedSound.Exact(soundStamp)) return result(DatabaseFileState::Ok, fw::String());
  fw::Ref<fw::RecordSet> check = db.SQLSelect("PRAGMA quick_check(1)");
  if (!check) {
    // Damage severe enough to stop the check itself.
    if (db.ErrorCode() == 11 || db.ErrorCode() == 26) return result(DatabaseFileState::Damaged, db.ErrorMessage());
    return result(DatabaseFileState::CannotOpen, db.ErrorMessage());
  }
  fw::String first = check->EOF() ? fw::String() : check->IdxField(1)->StringValue();
  const fw::String header = fw::String("*** in database main ***") + "\n";
  if (fw::Left(first, fw::Len(header)) == header) first = fw::Mid(first, fw::Len(header) + 1);
  if (!(first == fw::String("ok"))) return result(DatabaseFileState::Damaged, first);
  return result(DatabaseFileState::Ok, fw::String());
}

// Indexes the program's own lists need, kept outside the version chain:
// they change no table, other programs reading the file ignore them, and a
// file that cannot take them (read-only, full disk) still works, only
// slower. Made once; later starts find them in place with one look at the
// schema and run nothing.
void EnsureLookupIndexes(fw::SQLiteDatabase& db) {
  struct Index {
    const char* name;
    const char* sql;
  };
  static const Index kIndexes[] = {
      // The year menus and the record list of a year read Docs by Jahr.
      {"DocsJahr", "CREATE INDEX IF NOT EXISTS \"DocsJahr\" ON Docs(Jahr)"},
      // The type menus read every distinct Doctyp.
      {"DocsDoctyp", "CREATE INDEX IF NOT EXISTS \"DocsDoctyp\" ON Docs(Doctyp)"},
      // The value lists of the document form, filled each time a list of
      // documents loads.
      {"DocsTransportgrund", "CREATE INDEX IF NOT EXISTS \"DocsTransportgrund\" ON Docs(Transportgrund)"},
      {"DocsZahlart", "CREATE INDEX IF NOT EXISTS \"DocsZahlart\" ON Docs(Zahlart)"},
      {"DocsEtikett", "CREATE INDEX IF NOT EXISTS \"DocsEtikett\" ON Docs(Etikett)"},
      {"DocsBesteller", "CREATE INDEX IF NOT EXISTS \"DocsBesteller\" ON Docs(Besteller)"},
      {"DocsMitarbeiter", "CREATE INDEX IF NOT EXISTS \"DocsMitarbeiter\" ON Docs(Mitarbeiter)"},
      // A document's rows, read by its ID (the rows list, the collective
      // invoices' copies of every note's rows).
      {"DocentriesRefID", "CREATE INDEX IF NOT EXISTS \"DocentriesRefID\" ON Docentries(RefID)"},
      // The invoice rows made from a delivery note, found by the note's ID
      // (the delivery-notes page marks the notes already invoiced).
      {"DocentriesDDT", "CREATE INDEX IF NOT EXISTS \"DocentriesDDT\" ON Docentries(DDT)"},
      // A client's documents of a type (the delivery notes to invoice of
      // each client in turn, the client's statement).
      {"DocsKundeID", "CREATE INDEX IF NOT EXISTS \"DocsKundeID\" ON Docs(KundeID, Doctyp)"},
  };
  // The names in place; a schema that cannot be read leaves every statement
  // to find out for itself.
  std::vector<fw::String> present;
  if (fw::Ref<fw::RecordSet> rs = db.SQLSelect("SELECT name FROM sqlite_master WHERE type = 'index'")) {
    for (; !rs->EOF(); rs->MoveNext()) present.push_back(rs->IdxField(1)->StringValue());
  }
  for (const Index& index : kIndexes) {
    if (std::find(present.begin(), present.end(), fw::String(index.name)) != present.end()) continue;
    if (!db.SQLExecute(index.sql)) fw::Log(fw::String("Index not made: ") + db.ErrorMessage());
  }
}

namespace {

// The names a query gives in its first column, in order.
std::vector<fw::String> ColumnOne(fw::SQLiteDatabase& db, const fw::String& sql, const fw::String& argument) {
  std::vector<fw::String> names;
  fw::Ref<fw::RecordSet> rs = argument.IsEmpty() ? db.SQLSelect(sql) : db.SQLSelect(sql, argument);
  for (; rs && !rs->EOF(); rs->MoveNext()) names.push_back(rs->IdxField(1)->StringValue());
  return names;
}

const char* const kTables = "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY rowid";
const char* const kColumns = "SELECT name FROM pragma_table_info(?)";

// The tables of a database at `version` with their columns: the base schema
// and the chain's steps up to that version (all of them for a version
// outside the chain), built in memory. Empty when it cannot be built.
std::vector<std::pair<fw::String, std::vector<fw::String>>> SchemaAt(const fw::String& version) {
  fw::SQLiteDatabase model(":memory:");
  if (!model.Connect()) return {};
  for (const fw::String& sql : BaseSchema())
    if (!model.SQLExecute(sql)) return {};
  const std::vector<Step>& chain = Chain();
  const bool known =
      version == fw::String(chain.front().from) ||
      std::any_of(chain.begin(), chain.end(), [&](const Step& s) { return version == fw::String(s.to); });
  fw::String v = chain.front().from;
  for (const Step& step : chain) {
    if (known && v == version) break;
    if (v != fw::String(step.from)) continue;
    for (const fw::String& sql : step.statements)
      if (!model.SQLExecute(sql)) return {};
    v = step.to;
  }
  std::vector<std::pair<fw::String, std::vector<fw::String>>> tables;
  for (const fw::String& table : ColumnOne(model, kTables, fw::String()))
    tables.emplace_back(table, ColumnOne(model, kColumns, table));
  return tables;
}

}  // namespace

fw::String MissingSchemaPart(fw::SQLiteDatabase& db) {
  fw::String version;
  if (fw::Ref<fw::RecordSet> rs = db.SQLSelect("SELECT Version FROM Database ORDER BY rowid LIMIT 1"))
    version = rs->EOF() ? fw::String("1.0") : rs->IdxField(1)->StringValue();
  const auto tables = SchemaAt(version);
  if (tables.empty()) return "Database";  // nothing to compare with: taken as lacking all
  // Names compare as SQLite compares them: case ignored. A view of a
  // table's name is no table.
  const std::vector<fw::String> present = ColumnOne(db, kTables, fw::String());
  for (const auto& [table, columns] : tables) {
    if (std::find(present.begin(), present.end(), table) == present.end()) return table;
    const std::vector<fw::String> there = ColumnOne(db, kColumns, table);
    for (const fw::String& column : columns)
      if (std::find(there.begin(), there.end(), column) == there.end()) return table + "." + column;
  }
  return fw::String();
}

namespace detail {
void SetCreationObserver(CreationObserver observer) { Observer() = std::move(observer); }
}  // namespace detail

bool Updatedatabase(const UpdateOptions& options) {
  try {
    fw::SQLiteDatabase& db = DB();
    fw::String v;
    if (!ReadVersion(db, v)) {
      if (db.Error()) DbFailure::Of(db).Show();
      ShowChainStopped();
      return false;
    }
    DBVersion = v;
    const std::vector<Step>& chain = Chain();
    for (const Step& step : chain) {
      if (!options.upTo.IsEmpty() && v == options.upTo) break;
      if (v != fw::String(step.from)) continue;
      if (!RunStep(db, step)) {
        ShowChainStopped();
        return false;
      }
      v = step.to;
      DBVersion = v;
      fw::Beep();
      if (&step == &chain.back()) {
        if (options.afterLastStep) options.afterLastStep();
        fw::Beep();
      }
    }
    if (v == fw::String(chain.back().to)) EnsureLookupIndexes(db);
    return true;
  } catch (const std::exception&) {
    if (ZOVShared::DataDB) ZOVShared::DataDB->Rollback();
    ShowChainStopped();
    return false;
  }
}

bool Updatecommand(const fw::String& statement) {
  bool ok = DB().SQLExecute(statement);
  ZOVShared::DisplaydatabaseError(true);
  return ok;
}

fw::String GetDBVersion() {
  fw::String v;
  if (!ReadVersion(DB(), v)) return fw::String();
  DBVersion = v;
  return v;
}

bool SetDBVersion(const fw::String& version) {
  WriteVersion(DB(), version);
  return CheckDBError();
}

bool CheckDBError() {
  fw::SQLiteDatabase& db = DB();
  if (!db.Error() && db.Commit()) return true;
  ZOVShared::DisplaydatabaseError(true);
  return false;
}
