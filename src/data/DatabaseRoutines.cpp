/*
 * Keeps the running number of each document type in its `Nr` row and creates documents in `Docs`
 * with those numbers. Lookup reads a type's row or makes it, Store writes the number back; neither
 * shows anything, they only return an Outcome. The public routines turn that Outcome into a
 * message box, while InsertNumberedDocument runs both steps in one transaction and holds its box
 * back until the rollback is done. The rest turns numbers into text and back, fills the type
 * popup, and lists distinct `Docs` values, remembered between calls.
 */
#include "data/DatabaseRoutines.h"

#include <cmath>
#include <exception>
#include <limits>
#include <vector>

#include "common/DistinctQuery.h"
#include "data/DatabaseSchema.h"
#include "runtime/ZOVShared.h"
#include "runtime/MessageBox.h"
#include "fw/DatabaseRecord.h"
#include "fw/Exceptions.h"
#include "fw/MessageDialog.h"
#include "fw/PopupMenu.h"
#include "fw/RecordSet.h"
#include "fw/SQLiteDatabase.h"
#include "fw/Text.h"
#include "fw/Transaction.h"

namespace {

const char* const kNumberingFailed = "Fehler in der Nummerierung!";
const char* const kNoTypeRow = "Fehler beim Nummerieren! - Operation wird abgebrochen!";

// ReportedLookup and SaveDocNumber call this inside their try blocks. LoadDocTypePopup and
// InsertNumberedDocument call it outside any, so there a missing database reaches the caller as an
// exception.
fw::SQLiteDatabase& DB() {
  if (!ZOVShared::DataDB) throw fw::NilObjectException("ZOV.DataDB");
  return *ZOVShared::DataDB;
}

// How a numbering step ended; the public routines turn it into their boxes.
enum class Outcome { Ok, DbError, NoRow, Other };

// Points at the caller's own variables. Lookup writes through all three without a check when
// `withDefaults` is set, so they may stay nil only without it.
struct TypeDefaults {
  fw::String* opening = nullptr;  // nil: not asked for
  fw::String* closing = nullptr;
  bool* stock = nullptr;
};

// Lookup and Store share this query, so the number is read and written back by the same rule for
// finding the row.
fw::Ref<fw::RecordSet> SelectTypeRow(fw::SQLiteDatabase& db, const fw::String& type) {
  return db.SQLSelect("SELECT * FROM Nr WHERE Doc = ?", type);
}

// The stored last number plus 1; "" and "0" give 1; a text not starting with
// a number counts as 0. False when the result does not fit.
bool NumberAfter(const fw::String& stored, std::int32_t& next) {
  if (stored.IsEmpty() || stored == fw::String("0")) {
    next = 1;
    return true;
  }
  // The fraction goes before the 1 is added: a stored "12.7" gives 13.
  double v = std::trunc(fw::Val(stored)) + 1;
  // Must come before the cast, since converting a double outside the int32 range is undefined. A
  // stored "2147483647" would give 2147483648 and is refused.
  if (!std::isfinite(v) || v > std::numeric_limits<std::int32_t>::max() ||
      v < std::numeric_limits<std::int32_t>::min())
    return false;
  next = static_cast<std::int32_t>(v);
  return true;
}

// The lookup of NextDocNumber (withDefaults) and NextNumber: reads the row
// or inserts it; reports nothing.
Outcome Lookup(fw::SQLiteDatabase& db, const fw::String& type, bool withDefaults, const TypeDefaults& out,
               std::int32_t& next) {
  next = 0;
  fw::Ref<fw::RecordSet> rs = SelectTypeRow(db, type);
  if (!rs || db.Error()) return Outcome::DbError;
  if (!rs->EOF()) {
    // The outputs are written one by one, so a missing `Lager` column is noticed after both texts
    // were set. Outputs count only together with Outcome::Ok.
    if (withDefaults) {
      fw::Ref<fw::DatabaseField> anrede = rs->Field("Anrede");
      if (!anrede) return Outcome::Other;
      *out.opening = anrede->StringValue();
      fw::Ref<fw::DatabaseField> fustext = rs->Field("Fustext");
      if (!fustext) return Outcome::Other;
      *out.closing = fustext->StringValue();
      fw::Ref<fw::DatabaseField> lager = rs->Field("Lager");
      if (!lager) return Outcome::Other;
      *out.stock = lager->BooleanValue();
    }
    fw::Ref<fw::DatabaseField> nummer = rs->Field("Nummer");
    if (!nummer || !NumberAfter(nummer->StringValue(), next)) return Outcome::Other;
    return Outcome::Ok;
  }
  // Whoever makes the row, invoices and delivery notes move stock from the
  // first document on, and the caller learns the flag the row now holds.
  const bool stock = type == fw::String("Rechnung") || type == fw::String("Lieferschein");
  fw::DatabaseRecord row;
  row.SetColumn("Doc", type);
  // The row holds the last number stored, not the one handed out here: until a Store follows,
  // asking again reads "0" and gives 1 again.
  row.SetColumn("Nummer", "0");
  row.SetBooleanColumn("Lager", stock);
  if (!db.InsertRecord("Nr", row)) return Outcome::DbError;
  if (withDefaults) *out.stock = stock;
  next = 1;
  return Outcome::Ok;
}

// The write of SaveDocNumber; reports nothing.
Outcome Store(fw::SQLiteDatabase& db, const fw::String& number, const fw::String& type, const fw::String& opening,
              const fw::String& closing, bool stock, bool writeStock) {
  fw::Ref<fw::RecordSet> rs = SelectTypeRow(db, type);
  if (!rs || db.Error()) return Outcome::DbError;
  if (rs->EOF()) return Outcome::NoRow;
  if (!rs->Edit()) return Outcome::DbError;
  struct Change {
    const char* column;
    bool wanted;
  };
  for (const Change& c : {Change{"Doc", true}, Change{"Nummer", true}, Change{"Anrede", !opening.IsEmpty()},
                          Change{"Fustext", !closing.IsEmpty()}, Change{"Lager", writeStock}}) {
    // Skipped before the field is looked up, so a missing `Anrede`, `Fustext` or `Lager` column
    // fails the write only when there is something to put in it.
    if (!c.wanted) continue;
    fw::Ref<fw::DatabaseField> f = rs->Field(c.column);
    if (!f) return Outcome::Other;
    fw::String column(c.column);
    // The final else is for `Lager`. A column added to the list above needs its own branch, or it
    // would be given the stock flag.
    if (column == fw::String("Doc")) f->SetStringValue(type);
    else if (column == fw::String("Nummer")) f->SetStringValue(number);
    else if (column == fw::String("Anrede")) f->SetStringValue(opening);
    else if (column == fw::String("Fustext")) f->SetStringValue(closing);
    else f->SetBooleanValue(stock);
  }
  return rs->Update() ? Outcome::Ok : Outcome::DbError;
}

std::int32_t ReportedLookup(const fw::String& type, bool withDefaults, const TypeDefaults& out,
                            int* errorCode = nullptr) {
  // Cleared first, so that each exit other than a database error leaves 0.
  if (errorCode) *errorCode = 0;
  try {
    std::int32_t next = 0;
    switch (Lookup(DB(), type, withDefaults, out, next)) {
      case Outcome::Ok:
        return next;
      case Outcome::DbError:
        // Read before the box: its rollback resets the error state.
        if (errorCode) *errorCode = DB().ErrorCode();
        ZOVShared::DisplaydatabaseError(true);
        return 0;
      default:
        break;
    }
  } catch (const std::exception&) {
  }
  // Reached both by Outcome::Other and by an exception, a missing database included.
  ZOVShared::ShowError("Error", kNumberingFailed);
  return 0;
}

// The failure of a step inside InsertNumberedDocument, shown after the
// rollback so nothing can run inside the open transaction meanwhile.
struct Failure {
  Outcome outcome = Outcome::Ok;
  // Copied while the error is fresh, because the rollback that precedes Show resets the
  // connection's error state.
  int code = 0;
  fw::String message;
  // Outcome::Ok shows nothing; a filler that cancels is recorded that way.
  void Show() const {
    if (outcome == Outcome::DbError)
      ZOVShared::ShowDatabaseError(code, message);
    else if (outcome == Outcome::NoRow)
      fw::MsgBox(kNoTypeRow);
    else if (outcome == Outcome::Other)
      ZOVShared::ShowError("Error", kNumberingFailed);
  }
};

}  // namespace

fw::String SQLQuote(const fw::String& text) { return fw::ReplaceAllExact(text, "'", "''"); }

// The == of fw::String ignores letter case; Exact is the comparison that respects it.
bool IsTrueText(const fw::String& text) { return text == fw::String("true"); }

std::int32_t NextDocNumber(const fw::String& type, fw::String& opening, fw::String& closing, bool& stock) {
  return ReportedLookup(type, true, TypeDefaults{&opening, &closing, &stock});
}

std::int32_t NextNumber(const fw::String& type) { return ReportedLookup(type, false, TypeDefaults{}); }

std::int32_t NextNumber(const fw::String& type, int& errorCode) {
  return ReportedLookup(type, false, TypeDefaults{}, &errorCode);
}

fw::String DocumentNumberText(const fw::String& type, std::int32_t number, std::int32_t year) {
  const fw::String digits = fw::Str(number);
  if (!(type == fw::String("Angebot"))) return digits;
  // Zeros are added on the left up to four characters: year 26 and number 7 give "0026/7".
  fw::String y = fw::Str(year);
  while (fw::Len(y) < 4) y = "0" + y;
  return y + "/" + digits;
}

std::int32_t RunningNumberOf(const fw::String& text) {
  const fw::String t = fw::Trim(text);
  // NthField counts from 1, so the field count is also the index of the last field: "A/2026/7" has
  // 3 fields and the third is "7".
  const int parts = static_cast<int>(fw::CountFields(t, "/"));
  return static_cast<std::int32_t>(fw::Val(parts > 1 ? fw::Trim(fw::NthField(t, "/", parts)) : t));
}

bool SaveDocNumber(const fw::String& number, const fw::String& type, const fw::String& opening,
                   const fw::String& closing, bool stock, bool writeStock) {
  try {
    switch (Store(DB(), number, type, opening, closing, stock, writeStock)) {
      case Outcome::Ok:
        return true;
      case Outcome::DbError:
        ZOVShared::DisplaydatabaseError(true);
        return false;
      case Outcome::NoRow:
        fw::MsgBox(kNoTypeRow);
        return false;
      case Outcome::Other:
        break;
    }
  } catch (const std::exception&) {
  }
  ZOVShared::ShowError("Error", "Fehler in der Nummerierung");
  return false;
}

void LoadDocTypePopup(fw::PopupMenu& popup) {
  fw::SQLiteDatabase& db = DB();
  fw::Ref<fw::RecordSet> rs = db.SQLSelect("Select Distinct Doc from Nr");
  if (!rs || db.Error()) {
    ZOVShared::DisplaydatabaseError(true);
    return;
  }
  for (; !rs->EOF(); rs->MoveNext()) {
    fw::String doc = fw::Trim(rs->IdxField(1)->StringValue());
    if (!doc.IsEmpty()) popup.AddRow(doc);
  }
  // The 5 in the array and loops below is the length of this list and must change with it.
  static const char* const kStandard[] = {"Lieferschein", "Rechnung", "FatturaPA", "Angebot", "Auftrag"};
  bool present[5] = {};
  // The whole popup is searched before anything is added. As == ignores case, an existing
  // "rechnung" keeps "Rechnung" out.
  for (int i = 0; i < popup.ListCount(); ++i)
    for (int k = 0; k < 5; ++k)
      if (popup.List(i) == fw::String(kStandard[k])) present[k] = true;
  for (int k = 0; k < 5; ++k)
    if (!present[k]) popup.AddRow(kStandard[k]);
}

NumberedDocument InsertNumberedDocument(const fw::String& type, std::int32_t number, const DocumentFiller& fill) {
  NumberedDocument doc;
  Failure failure;
  fw::SQLiteDatabase& db = DB();
  // Always gives false, so `return fail(...)` records the reason and ends `run` in one step.
  auto fail = [&](Outcome outcome) {
    failure = {outcome, db.ErrorCode(), db.ErrorMessage()};
    return false;
  };
  {
    // The inner block ends the transaction object's life before the failure box opens.
    fw::Transaction t(db);
    auto run = [&]() -> bool {
      if (fw::Trim(type).IsEmpty()) return fail(Outcome::Other);
      if (!t.Active()) return fail(Outcome::DbError);
      std::int32_t next = 0;
      // Needed even when the caller gives a number: it supplies the defaults and makes a missing
      // row, without which Store would end in NoRow.
      Outcome o = Lookup(db, type, true, TypeDefaults{&doc.opening, &doc.closing, &doc.stock}, next);
      if (o != Outcome::Ok) return fail(o);
      // A stored "-1" leads to 0 here, which would read as "nothing created".
      if (next <= 0) return fail(Outcome::Other);
      // With "12" stored, a `number` of 0 gives 13; a `number` of 50 gives 50, and the type goes
      // on at 51.
      doc.number = number != 0 ? number : next;
      fw::DatabaseRecord row;
      row.SetColumn("Nummer", fw::Str(doc.number));
      row.SetColumn("Doctyp", type);
      if (fill && !fill(doc, row)) return fail(Outcome::Ok);  // the filler showed its reason
      if (!db.InsertRecord("Docs", row)) return fail(Outcome::DbError);
      doc.recordID = db.LastRowID();
      // Stores `doc.number`, which the filler sees only as const, so a `Nummer` it changed in the
      // row does not move the count. The empty texts and false flags leave the type's defaults
      // untouched.
      o = Store(db, fw::Str(doc.number), type, fw::String(), fw::String(), false, false);
      if (o != Outcome::Ok) return fail(o);
      return t.Commit() || fail(Outcome::DbError);
    };
    bool ok = false;
    try {
      ok = run();
    } catch (const std::exception&) {
      failure = {Outcome::Other, 0, fw::String()};
    }
    if (ok) return doc;
    t.Rollback();
  }
  failure.Show();
  // A fresh object, since `doc` may already carry the number and row ID of an insert that was
  // rolled back.
  return NumberedDocument{};
}

bool DistinctDocValues(const fw::String& column, std::vector<fw::String>* values) {
  values->clear();
  if (!ZOVShared::DataDB) return false;
  fw::SQLiteDatabase& db = *ZOVShared::DataDB;
  const bool year = column == fw::String("Jahr");
  if (!year && !(column == fw::String("Doctyp"))) return false;
  struct Read {
    const fw::SQLiteDatabase* db = nullptr;
    fw::String stamp;
    std::int64_t changes = -1;
    std::vector<fw::String> values;
  };
  // Lives as long as the program, one slot per column: 0 for `Jahr`, 1 for `Doctyp`.
  static Read reads[2];
  Read& last = reads[year ? 0 : 1];
  // The file's stamp covers other connections' commits, total_changes()
  // this connection's own (committed or not).
  fw::Ref<fw::RecordSet> changes = db.SQLSelect("SELECT total_changes()");
  if (!changes || db.Error()) return false;
  const std::int64_t changed = changes->IdxField(1)->Int64Value();
  // DatabaseFileStamp gives "" for a path that is no regular file. The text then ends in "|", and
  // the test below refuses to reuse the list.
  const fw::String stamp = db.DatabaseFile() + "|" + DatabaseFileStamp(db.DatabaseFile());
  if (last.db == &db && !fw::EndsWith(stamp, "|") && last.stamp.Exact(stamp) && last.changes == changed) {
    *values = last.values;
    return true;
  }
  // Dropped before the query, so a failed read leaves no old list to be given out later.
  last = Read();
  fw::Ref<fw::RecordSet> rs = db.SQLSelect(OrderedDistinctQuery(db, "Docs", year ? "Jahr" : "Doctyp"));
  if (!rs || db.Error()) return false;
  for (rs->MoveFirst(); !rs->EOF(); rs->MoveNext()) values->push_back(rs->IdxField(1)->StringValue());
  last.db = &db;
  // Stamp and change count were taken before the query, so a change made during the read shows as
  // a difference next time and the list is read again.
  last.stamp = stamp;
  last.changes = changed;
  last.values = *values;
  return true;
}
