/*
 * Builds the address blocks and letterheads that documents and reports print, looks up the logo,
 * and matches an invoice row to its delivery note. Each function fetches one row through
 * FirstRowOn, with FirmRow and FirstRow as short forms of it, reads columns by name through Col
 * and joins them with kEol. Because a nil row stands for no connection, a failed query and no
 * match alike, each function needs only one check before it picks its fallback. Nothing is cached
 * between calls, so a changed client or firm row shows in the next text built.
 */
#include "data/DocumentTexts.h"

#include <cstdint>
#include <string>
#include <vector>

#include "common/DateTexts.h"
#include "runtime/ZOVShared.h"
#include "fw/Date.h"
#include "fw/Picture.h"
#include "fw/RecordSet.h"
#include "fw/SQLiteDatabase.h"
#include "fw/Text.h"

namespace {

const fw::String kEol = fw::EndOfLine;

// The first row of a select, or nil for none (also when the query failed:
// these texts never report, their callers print what they get).
template <class... Args>
fw::Ref<fw::RecordSet> FirstRowOn(fw::SQLiteDatabase* db, const fw::String& sql, const Args&... values) {
  if (!db) return nullptr;
  fw::Ref<fw::RecordSet> rs = db->SQLSelect(sql, values...);
  if (!rs || rs->EOF()) return nullptr;
  return rs;
}

template <class... Args>
fw::Ref<fw::RecordSet> FirstRow(const fw::String& sql, const Args&... values) {
  return FirstRowOn(ZOVShared::DataDB.get(), sql, values...);
}

// The select has no ORDER BY, so with several rows in the table the one SQLite delivers first is
// used.
fw::Ref<fw::RecordSet> FirmRow(fw::SQLiteDatabase* db) { return FirstRowOn(db, "Select * from Firma"); }
fw::Ref<fw::RecordSet> FirmRow() { return FirmRow(ZOVShared::DataDB.get()); }

// A column of the current row as text; a missing column reads as "" (the
// web address arrived with a later schema version).
fw::String Col(const fw::RecordSet& rs, const char* name) {
  fw::Ref<fw::DatabaseField> f = rs.Field(name);
  return f ? f->StringValue() : fw::String();
}

// Doesn't trim: a column holding only blanks counts as filled. Callers that want blanks to count
// as empty trim first.
bool Filled(const fw::String& s) { return !s.IsEmpty(); }

}  // namespace

fw::String ClientAddressBlock(const fw::String& clientID, bool vatOnly, bool taxCodeOnly) {
  return ClientAddressBlock(ZOVShared::DataDB.get(), clientID, vatOnly, taxCodeOnly);
}

fw::String ClientAddressBlock(fw::SQLiteDatabase* db, const fw::String& clientID, bool vatOnly, bool taxCodeOnly) {
  // Only a truly empty ID ends here. An ID of blanks goes on to the query, is trimmed to an empty
  // text there and normally ends as kClientNotFound.
  if (clientID.IsEmpty()) return "";
  fw::Ref<fw::RecordSet> rs = FirstRowOn(db, "SELECT * FROM Clients WHERE ID = ?", fw::Trim(clientID));
  if (!rs) return kClientNotFound;
  // Tested before taxCodeOnly, so the VAT number wins when both flags are set.
  if (vatOnly) return Col(*rs, "MwStNummer");
  if (taxCodeOnly) return Col(*rs, "Steuernummer");

  fw::String destination = Col(*rs, "Ziel");
  fw::String out;
  if (fw::Trim(destination).IsEmpty()) out += kEol + kEol + kEol + kEol + kEol;
  out += Col(*rs, "Name") + kEol;
  out += Col(*rs, "Adresse") + kEol;
  out += Col(*rs, "Adresse2") + kEol;
  out += Col(*rs, "Adresse3") + kEol;
  if (Filled(destination)) out += kEol + "Bestimmungsort - Luogo di Destinatzione" + kEol + destination;
  return out;
}

fw::String DocumentAddressBlock(fw::SQLiteDatabase* db, const fw::String& clientID, const fw::String& storedText) {
  // Both flags are false so that the fallback is the full block from the client's present row, not
  // a single number.
  if (fw::Trim(storedText).IsEmpty()) return ClientAddressBlock(db, clientID, false, false);
  fw::String destination;
  if (!fw::Trim(clientID).IsEmpty()) {
    if (fw::Ref<fw::RecordSet> rs = FirstRowOn(db, "SELECT * FROM Clients WHERE ID = ?", fw::Trim(clientID)))
      destination = Col(*rs, "Ziel");
  }
  // The lines as stored (the new-document dialog joins four with line
  // ends, an express note ends each with one), at least four.
  std::vector<fw::String> lines;
  // Line ends are made uniform first because Split looks for one separator only. Four lines that
  // each end with a line end split into five pieces, the last one empty.
  for (const fw::String& line : fw::Split(fw::ReplaceLineEndings(storedText, kEol), kEol)) lines.push_back(line);
  // Drops that fifth, empty piece; "A", "B", "C" with a closing line end give exactly four pieces
  // and stay as they are. Two lines are padded to four below, so what follows the address keeps
  // its position.
  if (lines.size() > 4 && lines.back().IsEmpty()) lines.pop_back();
  while (lines.size() < 4) lines.emplace_back();
  // One flag decides both the leading empty lines and the destination part, so exactly one of the
  // two is printed.
  const bool toDestination = Filled(fw::Trim(destination));
  fw::String out;
  if (!toDestination) out += kEol + kEol + kEol + kEol + kEol;
  for (const fw::String& line : lines) out += line + kEol;
  if (toDestination) out += kEol + "Bestimmungsort - Luogo di Destinatzione" + kEol + destination;
  return out;
}

fw::String ClientAddressLines(std::int32_t clientID) {
  fw::Ref<fw::RecordSet> rs = FirstRow("SELECT * FROM Clients WHERE ID = ?", fw::Str(clientID));
  if (!rs) return kClientNotFound;
  return Col(*rs, "Name") + kEol + Col(*rs, "Adresse") + kEol + Col(*rs, "Adresse2") + kEol + Col(*rs, "Adresse3") +
         kEol;
}

fw::String CompanyHeaderText(bool bankOnly) {
  fw::Ref<fw::RecordSet> rs = FirmRow();
  if (!rs) return "";
  if (bankOnly) return Col(*rs, "Bank");

  fw::String out;
  fw::String firm = Col(*rs, "Firma");
  if (Filled(firm)) out += firm + kEol;
  out += Col(*rs, "Name") + kEol;
  out += Col(*rs, "Adresse") + kEol;
  out += Col(*rs, "Adresse2") + kEol;
  // The second line end makes the empty line after the address. A telephone adds one more in front
  // of itself, so two empty lines precede it.
  out += Col(*rs, "Adresse3") + kEol + kEol;
  fw::String tel = Col(*rs, "Tel");
  if (Filled(tel)) out += kEol + tel + kEol;
  fw::String mail = Col(*rs, "Email");
  if (Filled(mail)) out += kEol + "E-Mail " + mail + kEol;
  out += "MwSt. - I.V.A. " + Col(*rs, "iva") + kEol;
  fw::String chamber = Col(*rs, "handel");
  if (Filled(chamber)) out += "Handelsk. - C. d. Commercio " + chamber;
  return out;
}

fw::String CompanyLetterheadForReport(fw::String& firmName, fw::String& addressText, fw::String& bankText,
                                      fw::String& contactText) {
  return CompanyLetterheadForReport(ZOVShared::DataDB.get(), firmName, addressText, bankText, contactText);
}

fw::String CompanyLetterheadForReport(fw::SQLiteDatabase* db, fw::String& firmName, fw::String& addressText,
                                      fw::String& bankText, fw::String& contactText) {
  fw::Ref<fw::RecordSet> rs = FirmRow(db);
  // The result is an empty text with or without a firm row, so a caller can't tell the cases apart
  // by it; outputs should be initialised before the call.
  if (!rs) return "";
  firmName = Col(*rs, "Firma");

  fw::String address = Col(*rs, "Adresse") + kEol + Col(*rs, "Adresse2") + kEol + Col(*rs, "Adresse3") + kEol;
  fw::String tel = Col(*rs, "Tel");
  if (Filled(tel)) address += "Tel. " + tel + kEol;
  addressText = address;

  fw::String contact;
  fw::String mail = Col(*rs, "Email");
  if (Filled(mail)) contact += "E-Mail " + mail + kEol;
  contact += "MwSt. - I.V.A. " + Col(*rs, "iva") + kEol;
  contact += "St. Nr. - Cod. fisc. " + Col(*rs, "steuer") + kEol;
  fw::String chamber = Col(*rs, "handel");
  if (Filled(chamber)) contact += "Handelsk. - C. d. Commercio " + chamber;
  fw::String web = Col(*rs, "web");
  // The chamber entry has no line end, so the web address brings its own in front. Without a
  // chamber entry the text already ends with a line end, and an empty line then precedes the web
  // address.
  if (Filled(web)) contact += kEol + web;
  contactText = contact;

  bankText = Col(*rs, "Bank");
  return "";
}

fw::String CompanyLetterheadForDocument(fw::String& firmName, fw::String& letterheadText, fw::String& bankText) {
  fw::Ref<fw::RecordSet> rs = FirmRow();
  if (!rs) return "";
  firmName = Col(*rs, "Firma");

  fw::String text = Col(*rs, "Adresse") + kEol + Col(*rs, "Adresse2") + kEol + Col(*rs, "Adresse3") + kEol;
  fw::String tel = Col(*rs, "Tel");
  if (Filled(tel)) text += "Tel. " + tel + kEol;
  fw::String mail = Col(*rs, "Email");
  // The leading line end sets the e-mail apart from the address lines, which share this one text;
  // the report variant needs none because its contact text is separate.
  if (Filled(mail)) text += kEol + "E-Mail " + mail + kEol;
  text += "MwSt. - I.V.A. " + Col(*rs, "iva") + kEol;
  text += "St. Nr. - Cod. fisc. " + Col(*rs, "steuer") + kEol;
  fw::String chamber = Col(*rs, "handel");
  if (Filled(chamber)) text += "Handelsk. - C. d. Commercio " + chamber;
  letterheadText = text;

  bankText = Col(*rs, "Bank");
  return "";
}

fw::Ref<fw::Picture> CompanyLogo() { return CompanyLogo(ZOVShared::DataDB.get()); }

fw::Ref<fw::Picture> CompanyLogo(fw::SQLiteDatabase* db) {
  // The query and the decoding are both inside the try, so a damaged picture costs the document
  // its logo and not the whole print.
  try {
    fw::Ref<fw::RecordSet> rs = FirmRow(db);
    if (!rs) return nullptr;
    fw::Ref<fw::DatabaseField> pic = rs->Field("Pic");
    if (!pic || pic->IsNull()) return nullptr;
    fw::Bytes data = pic->BlobValue();
    if (data.empty()) return nullptr;
    return fw::Picture::FromData(data);
  } catch (const std::exception&) {
    return nullptr;
  }
}

bool CitedDeliveryNote(fw::SQLiteDatabase& db, const fw::String& clientID, const fw::String& ddt,
                       const fw::String& ddtDate, fw::String& number, fw::String& date) {
  const std::string id = fw::Trim(ddt).Utf8();
  // Eighteen digits are at most 999999999999999999, which fits a signed 64-bit integer, so stoll
  // below can't throw. Signs, inner blanks and letters are refused, as such a text is no record
  // ID.
  if (id.empty() || id.size() > 18 || id.find_first_not_of("0123456789") != std::string::npos) return false;
  fw::Ref<fw::RecordSet> note = FirstRowOn(&db, "SELECT Nummer, Datum, KundeID, Doctyp FROM Docs WHERE ID = ?",
                                           static_cast<std::int64_t>(std::stoll(id)));
  if (db.Error() || !note) return false;
  // IDs are compared as texts after trimming, so "07" doesn't match "7"; the document type matches
  // in any letter case.
  if (!fw::Lowercase(fw::Trim(Col(*note, "Doctyp"))).Exact("lieferschein") ||
      !fw::Trim(Col(*note, "KundeID")).Exact(fw::Trim(clientID)))
    return false;
  // The same day, whichever separators either text was written with.
  const fw::String rowDate = fw::Trim(ddtDate), noteDate = fw::Trim(Col(*note, "Datum"));
  const fw::Ref<fw::Date> a = StoredDate(rowDate), b = StoredDate(noteDate);
  // Equal texts pass without being parsed, even two empty ones. Different texts need both dates
  // readable and the same compact form, so an unreadable date on either side means no citation.
  if (!rowDate.Exact(noteDate) && !(a && b && DateToCompactText(a).Exact(DateToCompactText(b)))) return false;
  // The outputs are written only after every check has passed, so on false the caller still has
  // the values it put in.
  number = Col(*note, "Nummer");
  date = Col(*note, "Datum");
  return true;
}
