/*
 * Gives a report its own copy of the shared state it works from (key, list query, read connection)
 * and holds the helpers that resolve bracketed field names in texts. SolveFields finds the names
 * and asks a callback for their values; ReportFieldKey picks out names that refer to the report
 * itself.
 */
#include "printing/ReportSource.h"

#include <string>

#include "fw/SQLiteDatabase.h"
#include "printing/CReport_Invoice.h"
#include "printing/CReport_List.h"
#include "printing/CReport_Sheet.h"
#include "runtime/PickedID.h"
#include "runtime/ZOVShared.h"

// Null when no database is connected or no read connection opens. The busy timeout is carried over
// so that a report waits for a lock as long as the main connection does.
fw::Ref<fw::SQLiteDatabase> OpenReportConnection() {
  if (!ZOVShared::DataDB || !ZOVShared::DataDB->IsConnected()) return nullptr;
  fw::Ref<fw::SQLiteDatabase> db = ZOVShared::DataDB->OpenReadConnection();
  if (db) db->SetBusyTimeout(ZOVShared::DataDB->BusyTimeout());
  return db;
}

ReportSource ReportSource::Take() {
  ReportSource s;
  s.pickedID = ZOVShared::PickedID;
  s.query = ListReportSQL;
  s.db = OpenReportConnection();
  return s;
}

// With "Nr. [ID] [[x]" the callback is asked for "ID", "[[" becomes a single "[", and "x]" passes
// as plain text. Inserted values are not searched for brackets again.
fw::String SolveFields(const fw::String& text, const std::function<fw::String(const fw::String&)>& field) {
  const std::string t = text.Utf8();
  if (t.find('[') == std::string::npos) return text;
  std::string out;
  std::size_t i = 0;
  while (i < t.size()) {
    const std::size_t open = t.find('[', i);
    if (open == std::string::npos) {
      out.append(t, i, std::string::npos);
      break;
    }
    out.append(t, i, open - i);
    if (open + 1 < t.size() && t[open + 1] == '[') {
      out += '[';
      i = open + 2;
      continue;
    }
    const std::size_t close = t.find(']', open + 1);
    if (close == std::string::npos) {
      i = open + 1;  // the lone "[" is dropped
      continue;
    }
    out += field(fw::String(t.substr(open + 1, close - open - 1).c_str())).Utf8();
    i = close + 1;
  }
  return fw::String(out.c_str());
}

// "Report.Name.x" gives the key "Name", in any letter case of "Report"; "report." gives true with
// an empty key. On false, key is left as it was.
bool ReportFieldKey(const fw::String& name, fw::String& key) {
  const std::string n = name.Utf8();
  const std::size_t dot = n.find('.');
  if (dot == std::string::npos || dot != 6) return false;
  std::string head = n.substr(0, 6);
  for (char& c : head) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  if (head != "report") return false;
  const std::size_t next = n.find('.', dot + 1);
  key = fw::String(n.substr(dot + 1, next == std::string::npos ? std::string::npos : next - dot - 1).c_str());
  return true;
}

// A report of any other class has no key to give and yields an empty text.
fw::String ReportRecordID(const CQVRReport& report) {
  if (auto r = dynamic_cast<const CReport_Invoice*>(&report)) return r->PickedID();
  if (auto r = dynamic_cast<const CReport_List*>(&report)) return r->PickedID();
  if (auto r = dynamic_cast<const CReport_Sheet*>(&report)) return r->PickedID();
  return {};
}
