// The firm's and the clients' texts that documents and reports print: the
// client's address block, the firm's letterheads and its logo.
//
// Everything reads through ZOVShared::DataDB (values bound) and writes
// nothing. Lines are joined with fw::EndOfLine; an empty column still gives
// its line end (an empty line), NULL reads as "". The firm's data is the
// first row of `Firma`. A failing query is treated like a missing row and
// shows nothing: callers always get a text (or no logo). Main thread only;
// the overloads that take a connection read through it instead (a report
// build reads through its own read connection on its worker thread).
#pragma once

#include <cstdint>

#include "fw/Ref.h"
#include "fw/String.h"

namespace fw {
class Picture;
class SQLiteDatabase;
}  // namespace fw

// The text put where a client's address would stand when there is no client.
inline constexpr const char* kClientNotFound = "Error not found!";

// For the `Clients` row with ID = clientID (blanks trimmed): its VAT number
// (`MwStNummer`) with vatOnly, else its tax code (`Steuernummer`) with
// taxCodeOnly, else the address block: without a destination (`Ziel`,
// trimmed, empty) five empty lines, then Name, Adresse, Adresse2, Adresse3
// each with a line end; with a destination those four lines, an empty line,
// "Bestimmungsort - Luogo di Destinatzione" and the destination as stored.
// "" for an empty ID; kClientNotFound when no row has it.
fw::String ClientAddressBlock(const fw::String& clientID, bool vatOnly, bool taxCodeOnly);
fw::String ClientAddressBlock(fw::SQLiteDatabase* db, const fw::String& clientID, bool vatOnly, bool taxCodeOnly);

// The address block of a document as it was made: the client text the
// document stores (`Docs.Kunde`: the name and address lines, at least four,
// a last empty one beyond the fourth dropped), each line with a line end,
// in place of the client's Name and address lines; the empty
// lines before it and the destination as ClientAddressBlock gives them, the
// destination read from the client's row (none when the row is gone). A
// document that stores no client text gets ClientAddressBlock's block.
fw::String DocumentAddressBlock(fw::SQLiteDatabase* db, const fw::String& clientID, const fw::String& storedText);

// Name, Adresse, Adresse2 and Adresse3 of the client, each with a line end;
// kClientNotFound when no row has the ID.
fw::String ClientAddressLines(std::int32_t clientID);

// The firm's header text: Firma (only when not empty), Name, the three
// address lines and an empty line, the telephone after an empty line,
// "E-Mail " after an empty line, "MwSt. - I.V.A. " and "Handelsk. - C. d.
// Commercio " (only when not empty, no line end). With bankOnly the bank
// text `Bank` alone. "" without a firm row.
fw::String CompanyHeaderText(bool bankOnly);

// The four letterhead parts of the printed reports: the firm's name, the
// address lines with a "Tel. " line, the bank text and the contact text
// ("E-Mail ", VAT, "St. Nr. - Cod. fisc. ", chamber of commerce, web
// address). Without a firm row the outputs are left as they are. Returns "".
fw::String CompanyLetterheadForReport(fw::String& firmName, fw::String& addressText, fw::String& bankText,
                                      fw::String& contactText);
fw::String CompanyLetterheadForReport(fw::SQLiteDatabase* db, fw::String& firmName, fw::String& addressText,
                                      fw::String& bankText, fw::String& contactText);

// The letterhead of a new document: the firm's name, the address lines with
// telephone, e-mail (after an empty line), VAT, tax code and chamber of
// commerce in one text, and the bank text. Without a firm row the outputs are
// left as they are. Returns "".
fw::String CompanyLetterheadForDocument(fw::String& firmName, fw::String& letterheadText, fw::String& bankText);

// The firm's logo (`Firma.Pic`); nil when there is none or it cannot be
// decoded. Never reports anything.
fw::Ref<fw::Picture> CompanyLogo();
fw::Ref<fw::Picture> CompanyLogo(fw::SQLiteDatabase* db);

// The delivery note a row of a document cites. A collective invoice's row
// keeps the note's record ID in `DDT` and the note's date in `DDTDatum`: the
// row cites the note where `DDT` is the ID of a delivery note of the
// document's client (`clientID`, blanks trimmed) and `DDTDatum` is that
// note's day, whichever of ".", "/" or "-" either was written with. Gives
// the note's own number and its date as stored; false for a row that cites
// none (a number typed into the row is kept and shown as typed).
bool CitedDeliveryNote(fw::SQLiteDatabase& db, const fw::String& clientID, const fw::String& ddt,
                       const fw::String& ddtDate, fw::String& number, fw::String& date);
