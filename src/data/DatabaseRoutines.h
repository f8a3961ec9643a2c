// Shared database routines: the running numbers of the document types (table
// `Nr`, one row per type), the list of document types, and two small text
// helpers. All work on ZOVShared::DataDB with bound values. Main thread only.
//
// A type's row is found by SQL equality of `Doc` with the type (case
// matters); with several rows of one type the first delivered is used. A
// type's row is made, with `Nummer` "0", the first time a number is asked
// for it, so every type starts at 1. A number counts as given only once it
// is stored (SaveDocNumber or InsertNumberedDocument).
//
// New documents should be numbered through InsertNumberedDocument: it takes
// the number, inserts the document and stores the number in one transaction,
// so a failure anywhere leaves neither a document nor a used number.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "fw/String.h"

namespace fw {
class DatabaseRecord;
class PopupMenu;
}  // namespace fw

// The text with every "'" doubled. For showing or storing SQL text only:
// statements bind their values and never splice quoted text in.
fw::String SQLQuote(const fw::String& text);

// True exactly for "true" in any letter case (no trimming).
bool IsTrueText(const fw::String& text);

// The type's next number (1 for a new row or a stored "" or "0", else the
// leading number of the stored `Nummer` plus 1) and, from an existing row,
// its `Anrede`, `Fustext` and `Lager` into the outputs. A missing row is
// inserted with `Lager` true for "Rechnung" and "Lieferschein" (case
// ignored), else false; the stock output then gets that flag, the texts are
// left alone. Changes nothing else and commits nothing.
// 0 on failure: a database error is shown with rollback, any other failure
// (a missing column, a number that does not fit) as "Fehler in der
// Nummerierung!". A 0 is never a number: callers must stop on it.
std::int32_t NextDocNumber(const fw::String& type, fw::String& opening, fw::String& closing, bool& stock);

// NextDocNumber without the outputs; a row it inserts gets `Doc`, `Nummer`
// "0" and the same `Lager` default.
std::int32_t NextNumber(const fw::String& type);
// The same; when it gives 0 for a database error (shown as above), SQLite's
// code of that error goes into `errorCode` (another program holding the
// database: ZOVShared::IsDatabaseBusy), else 0.
std::int32_t NextNumber(const fw::String& type, int& errorCode);

// The number text a document of `type` is stored with: for "Angebot" the
// four-digit year, "/" and the number ("2026/7"), else the number alone.
fw::String DocumentNumberText(const fw::String& type, std::int32_t number, std::int32_t year);
// The running number in such a text: the part after its last "/"
// ("2026/7" gives 7), else the text's number; 0 for no number.
std::int32_t RunningNumberOf(const fw::String& text);

// Stores `number` as the type's last number in its existing row; `opening`
// and `closing` only when not empty, `stock` only when `writeStock`. A type
// without a row: "Fehler beim Nummerieren! - Operation wird abgebrochen!",
// nothing inserted. False on any failure (database errors shown with
// rollback, others as "Fehler in der Nummerierung"). Commits nothing.
bool SaveDocNumber(const fw::String& number, const fw::String& type, const fw::String& opening,
                   const fw::String& closing, bool stock, bool writeStock);

// Appends the distinct trimmed non-empty `Nr.Doc` values in the order the
// query delivers them, then whichever of "Lieferschein", "Rechnung",
// "FatturaPA", "Angebot", "Auftrag" the popup (old rows included) lacks.
// Neither empties the popup nor changes its selection. On a database error
// the popup is left as it was (error shown with rollback).
void LoadDocTypePopup(fw::PopupMenu& popup);

// The distinct values of the column `Jahr` or `Doctyp` of `Docs` (any other
// name gives false), each once in the order of the first document holding
// it, empty ones included.
// Several year and type lists fill at once when the main window opens: a
// list read once is given again while the database file and this
// connection's changes are the same. False (with DataDB's error) when the
// query fails; false without a database.
bool DistinctDocValues(const fw::String& column, std::vector<fw::String>* values);

// A document numbered and inserted by InsertNumberedDocument.
struct NumberedDocument {
  std::int32_t number = 0;    // 0: nothing was created
  std::int64_t recordID = 0;  // Docs.ID of the new row
  fw::String opening;         // the type's default texts and stock flag
  fw::String closing;
  bool stock = false;
};

// Completes the new `Docs` row; gets the number and the type's defaults.
// Returning false cancels the whole creation (the filler shows its reason).
using DocumentFiller = std::function<bool(const NumberedDocument& doc, fw::DatabaseRecord& row)>;

// In one transaction: the type's next number (or `number` when not 0, which
// then becomes the type's last number), the row filled by `fill` (given
// `Nummer` = the number and `Doctyp` = the type beforehand, which it may
// change) inserted into `Docs`, and the number stored as the type's last.
// Commits on success. On any failure everything is rolled back (also a
// numbering row made for a new type), the failure is shown, and the result
// has number 0. `type` must not be empty; DataDB must have no open
// transaction.
NumberedDocument InsertNumberedDocument(const fw::String& type, std::int32_t number, const DocumentFiller& fill);
