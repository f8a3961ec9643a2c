// Generator of a filled ZOV database for the benchmarks: the newest schema,
// with clients, articles, documents of all standard types spread over ten
// years, three rows per document and the numbering rows that match them.
// Invoices carry a due date a month after their date, and every fourth
// invoice's rows name the delivery note they came from (number and date), so
// that each list mode of the rows list has its columns filled.
//
//   #include "make_bench_db.h"
//   std::string error;
//   if (!bench::MakeBenchDatabase("/tmp/x/ZOVDB.rsd", 50000, &error)) ...
//
// Header-only so that every *_bench.cpp (each built alone) can use it; the
// program make_bench_db.cpp wraps it for use from the command line. The
// content is deterministic (fixed seed). The target file must not exist.
// Uses ZOVShared::DataDB while it runs and puts the previous one back.
#pragma once

#include <cstdint>
#include <random>
#include <string>

#include "data/DatabaseSchema.h"
#include "runtime/ZOVShared.h"
#include "fw/RecordSet.h"
#include "fw/SQLiteDatabase.h"
#include "fw/Date.h"
#include "fw/System.h"
#include "fw/Text.h"
#include "fw/Transaction.h"

namespace bench {

inline bool MakeBenchDatabase(const std::string& path, int documents = 50000, std::string* error = nullptr) {
  struct Restore {
    fw::Ref<fw::SQLiteDatabase> db = ZOVShared::DataDB;
    ~Restore() {
      ZOVShared::DataDB = db;
      fw::SetBeepHandler(nullptr);
    }
  } restore;
  auto fail = [&](const std::string& what) {
    if (error) *error = what + ": " + (ZOVShared::DataDB ? ZOVShared::DataDB->ErrorMessage().Utf8() : "");
    return false;
  };
  fw::SetBeepHandler([] {});
  ZOVShared::DataDB = fw::New<fw::SQLiteDatabase>(fw::String(path));
  if (!CreateDatabase() || !Updatedatabase()) return fail("schema");
  fw::SQLiteDatabase& db = *ZOVShared::DataDB;

  std::mt19937 rng(4711);
  auto pick = [&rng](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  auto two = [](int n) { return fw::String(n < 10 ? "0" : "") + fw::Str(static_cast<std::int32_t>(n)); };
  const int clients = 500;
  const int articles = 300;

  fw::Transaction t(db);
  if (!t.Active()) return fail("begin");
  for (int c = 1; c <= clients; ++c) {
    fw::String id = fw::Str(static_cast<std::int32_t>(c));
    if (!db.SQLExecute("INSERT INTO Clients (ID, Name, Firma, Adresse, MwStNummer, Zahlungsbedingungen, isClient) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?)",
                       c, "Kunde " + id, "Firma " + id, "Via Roma " + id, "IT0" + id, fw::String("30"), true))
      return fail("clients");
  }
  for (int a = 1; a <= articles; ++a) {
    fw::String id = fw::Str(static_cast<std::int32_t>(a));
    if (!db.SQLExecute("INSERT INTO Artikel (ID, Artikel, Preis, Mwst) VALUES (?, ?, ?, ?)", a, "Artikel " + id,
                       fw::Str(static_cast<std::int32_t>(5 + pick(500))) + ".50", fw::String("22")))
      return fail("articles");
  }

  struct Type {
    const char* name;
    int share;  // of 100
    int last = 0;
  };
  Type types[] = {{"Rechnung", 50}, {"Lieferschein", 20}, {"Angebot", 15}, {"Auftrag", 10}, {"FatturaPA", 5}};
  for (int d = 1; d <= documents; ++d) {
    int roll = pick(100);
    Type* type = &types[0];
    for (Type& ty : types) {
      if (roll < ty.share) {
        type = &ty;
        break;
      }
      roll -= ty.share;
    }
    ++type->last;
    const int year = 2015 + (d - 1) * 10 / documents;
    const int month = 1 + pick(12);
    const int day = 1 + pick(28);
    const int client = 1 + pick(clients);
    fw::String date = two(day) + "." + two(month) + "." + fw::Str(static_cast<std::int32_t>(year));
    fw::String total = fw::Str(static_cast<std::int32_t>(10 + pick(5000))) + ",00";
    const bool invoice =
        fw::String(type->name) == fw::String("Rechnung") || fw::String(type->name) == fw::String("FatturaPA");
    const fw::String due = invoice ? two(day) + "." + two(month % 12 + 1) + "." +
                                         fw::Str(static_cast<std::int32_t>(month == 12 ? year + 1 : year))
                                   : fw::String();
    const bool collective = invoice && d % 4 == 0;
    if (!db.SQLExecute("INSERT INTO Docs (ID, Nummer, KundeID, Kunde, Datum, Doctyp, jahr, monat, Bezahlt, "
                       "gesamtbetrag, totale, Erfasst, Faellig) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                       d, fw::Str(static_cast<std::int32_t>(type->last)), fw::Str(static_cast<std::int32_t>(client)),
                       "Kunde " + fw::Str(static_cast<std::int32_t>(client)), date, fw::String(type->name),
                       fw::Str(static_cast<std::int32_t>(year)), two(month), pick(3) != 0, total, total, date, due))
      return fail("documents");
    for (int r = 0; r < 3; ++r) {
      const int article = 1 + pick(articles);
      if (!db.SQLExecute("INSERT INTO Docentries (RefID, KundeID, Datum, ArtikelID, Artikel, Menge, Einzelpreis, "
                         "Iva, Gesamt, Gesamtinkl, DDT, DDTDatum) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                         fw::Str(static_cast<std::int32_t>(d)), fw::Str(static_cast<std::int32_t>(client)), date,
                         fw::Str(static_cast<std::int32_t>(article)),
                         "Artikel " + fw::Str(static_cast<std::int32_t>(article)),
                         fw::Str(static_cast<std::int32_t>(1 + pick(10))), fw::String("12,50"), fw::String("22"),
                         fw::String("25,00"), fw::String("30,50"),
                         collective ? "L" + fw::Str(static_cast<std::int32_t>(d)) : fw::String(),
                         collective ? date : fw::String()))
        return fail("rows");
    }
  }
  for (const Type& ty : types)
    if (!db.SQLExecute("INSERT INTO Nr (Doc, Nummer, Lager) VALUES (?, ?, ?)", fw::String(ty.name),
                       fw::Str(static_cast<std::int32_t>(ty.last)),
                       fw::String(ty.name) == fw::String("Rechnung") || fw::String(ty.name) == fw::String("Lieferschein")))
      return fail("numbering");
  if (!t.Commit()) return fail("commit");
  db.Close();
  return true;
}


// Variety for the record-list tests, applied to a database MakeBenchDatabase
// made (the file must exist; DataDB is put back as for MakeBenchDatabase):
// - shortMonths: every second document's month stored without its leading
//   zero ("3" beside "03"), as older versions wrote it;
// - userTables: besides "Kassa" the user table "Fahrtenbuch" (listed in
//   Tabellen) with three rows of March 2015;
// - dueAroundDay, dueAroundMonth, dueAroundYear (0: off): the first three
//   unpaid invoices of that year fall due 10 days before, 2 days after and
//   10 days after that day.
struct BenchVariety {
  bool shortMonths = true;
  bool userTables = true;
  int dueAroundDay = 0, dueAroundMonth = 0, dueAroundYear = 0;
};

inline bool AddBenchVariety(const std::string& path, const BenchVariety& variety = {}, std::string* error = nullptr) {
  struct Restore {
    fw::Ref<fw::SQLiteDatabase> db = ZOVShared::DataDB;
    ~Restore() { ZOVShared::DataDB = db; }
  } restore;
  fw::Ref<fw::SQLiteDatabase> db = fw::New<fw::SQLiteDatabase>(fw::String(path));
  auto fail = [&](const std::string& what) {
    if (error) *error = what + ": " + db->ErrorMessage().Utf8();
    return false;
  };
  if (!db->Connect()) return fail("open");
  fw::Transaction t(*db);
  if (!t.Active()) return fail("begin");
  if (variety.shortMonths &&
      !db->SQLExecute("UPDATE Docs SET monat = CAST(CAST(monat AS INTEGER) AS TEXT) "
                      "WHERE ID % 2 = 0 AND monat LIKE '0_'"))
    return fail("months");
  if (variety.userTables) {
    if (!db->SQLExecute("CREATE TABLE Fahrtenbuch (ID Integer PRIMARY KEY, Jahr VarCahr, Monat VarChar, "
                        "Datum VarChar, Fahrtenbuch VarChar)") ||
        !db->SQLExecute("INSERT INTO Tabellen (Name) VALUES ('Fahrtenbuch')"))
      return fail("user tables");
    for (int day = 1; day <= 3; ++day)
      if (!db->SQLExecute("INSERT INTO Fahrtenbuch (Jahr, Monat, Datum, Fahrtenbuch) VALUES ('2015', '03', ?, ?)",
                          fw::String("0") + fw::Str(static_cast<std::int32_t>(day)) + ".03.2015",
                          fw::Str(static_cast<std::int32_t>(day * 10))))
        return fail("user table rows");
  }
  if (variety.dueAroundYear != 0) {
    const int offsets[] = {-10, 2, 10};
    fw::Ref<fw::RecordSet> rs = db->SQLSelect(
        "SELECT ID FROM Docs WHERE Doctyp = 'Rechnung' AND jahr = ? AND Bezahlt = 0 ORDER BY ID LIMIT 3",
        fw::Str(static_cast<std::int32_t>(variety.dueAroundYear)));
    if (!rs) return fail("due dates");
    for (int k = 0; k < 3 && !rs->EOF(); ++k, rs->MoveNext()) {
      fw::Date d(variety.dueAroundYear, variety.dueAroundMonth, 1);
      d.SetDay(variety.dueAroundDay + offsets[k]);
      auto two = [](int n) { return fw::String(n < 10 ? "0" : "") + fw::Str(static_cast<std::int32_t>(n)); };
      const fw::String due = two(d.Day()) + "." + two(d.Month()) + "." + fw::Str(static_cast<std::int32_t>(d.Year()));
      if (!db->SQLExecute("UPDATE Docs SET Faellig = ? WHERE ID = ?", due, rs->IdxField(1)->StringValue()))
        return fail("due dates");
    }
  }
  if (!t.Commit()) return fail("commit");
  db->Close();
  return true;
}

}  // namespace bench
