/*
 * Collects conditions on columns of Docs and turns them into SQL text with placeholders plus a
 * matching list of values. The Add functions drop or convert input before it becomes a condition,
 * so the text builders need no checks of their own. ConditionText and Values walk the same list
 * separately and must agree on how many placeholders each kind of test has. Run joins the two, and
 * FilterQuery uses them for statements of its own.
 */
#include "data/SearchQuery.h"

#include "common/DateTexts.h"
#include "fw/RecordSet.h"
#include "fw/SQLiteDatabase.h"
#include "fw/Text.h"

SearchQuery SearchSQL;

const char* SearchQuery::ColumnName(Column column) {
  switch (column) {
    case Column::KundeID: return "KundeID";
    case Column::ID: return "ID";
    case Column::Doctyp: return "Doctyp";
    case Column::Jahr: return "Jahr";
    case Column::Monat: return "Monat";
    case Column::Etikett: return "Etikett";
    case Column::Totale: return "Totale";
    case Column::Datum: return "Datum";
    case Column::Faellig: return "Faellig";
    case Column::Bezahlt: return "Bezahlt";
    case Column::Besteller: return "Besteller";
    case Column::Zahlart: return "Zahlart";
    case Column::Mitarbeiter: return "Mitarbeiter";
    case Column::Transportdurch: return "Transportdurch";
    case Column::Bezahltam: return "bezahltam";
  }
  return "ID";
}

void SearchQuery::Add(Column column, const fw::Variant& value) {
  if (value.Type() == fw::Variant::Kind::Nil) return;
  if (value.Type() == fw::Variant::Kind::String && value.StringValue().IsEmpty()) return;
  conditions_.push_back({column, value});
}

void SearchQuery::AddNumber(Column column, std::int64_t number) {
  conditions_.push_back({column, fw::Variant(number), true});
}

void SearchQuery::AddMonth(const fw::String& month) {
  const std::string t = fw::Trim(month).Utf8();
  // At most two digits are taken, so "003" is refused and `m` cannot overflow. "03" gives 0 * 10 +
  // 3 = 3, the same as "3".
  if (t.empty() || t.size() > 2) return;
  int m = 0;
  for (char c : t) {
    if (c < '0' || c > '9') return;
    m = m * 10 + (c - '0');
  }
  if (m < 1 || m > 12) return;
  AddNumber(Column::Monat, m);
}

void SearchQuery::AddDate(Column column, const fw::String& text) {
  std::vector<fw::String> forms = StoredDateForms(text);
  // No forms means the text was not read as a date; Add then compares it as it stands and drops it
  // when empty.
  if (forms.empty()) return Add(column, text);
  // The members are initialised from left to right, so forms.front() is copied before `forms` is
  // moved away. That first form is what operator== compares later.
  conditions_.push_back({column, fw::Variant(forms.front()), false, Test::SameDay, std::move(forms)});
}

void SearchQuery::AddFilled(Column column) { conditions_.push_back({column, fw::Variant(), false, Test::Filled}); }

void SearchQuery::AddBlank(Column column) { conditions_.push_back({column, fw::Variant(), false, Test::Blank}); }

void SearchQuery::Clear() {
  conditions_.clear();
  connector_ = Connector::And;
  newestFirst_ = false;
}

// The conditions are joined without brackets. Anything appended to an OR list with AND would
// therefore bind to the last condition only.
fw::String SearchQuery::ConditionText() const {
  fw::String out;
  const char* joint = connector_ == Connector::And ? " AND " : " OR ";
  for (size_t i = 0; i < conditions_.size(); ++i) {
    if (i > 0) out += joint;
    const Condition& c = conditions_[i];
    const fw::String column = ColumnName(c.column);
    if (c.test == Test::Filled) out += "COALESCE(" + column + ", '') <> ''";
    else if (c.test == Test::Blank) out += "COALESCE(" + column + ", '') = ''";
    else if (c.test == Test::SameDay) {
      fw::String marks;
      // Three forms give "?, ?, ?", one mark for each value that Values adds.
      for (size_t k = 0; k < c.values.size(); ++k) marks += k ? ", ?" : "?";
      out += column + " IN (" + marks + ")";
    }
    else out += c.numeric ? "CAST(" + column + " AS INTEGER) = ?" : column + " = ?";
  }
  return out;
}

fw::String SearchQuery::Statement() const {
  if (IsEmpty()) return {};
  fw::String sql = "SELECT * FROM Docs WHERE " + ConditionText();
  if (newestFirst_) sql += " ORDER BY ID DESC";
  return sql;
}

// An Equals condition, a Filled one and a date with three forms give 1 + 0 + 3 = 4 values. A new
// kind of test has to be added both here and in ConditionText, or later values would be bound to
// the wrong marks.
std::vector<fw::Variant> SearchQuery::Values() const {
  std::vector<fw::Variant> out;
  out.reserve(conditions_.size());
  for (const Condition& c : conditions_) {
    if (c.test == Test::Equals) out.push_back(c.value);
    if (c.test == Test::SameDay)
      for (const fw::String& form : c.values) out.push_back(form);
  }
  return out;
}

fw::Ref<fw::RecordSet> SearchQuery::Run(fw::SQLiteDatabase& db) const {
  if (IsEmpty()) return nullptr;
  fw::Ref<fw::RecordSet> rs = db.SQLSelect(Statement(), Values());
  if (db.Error()) return nullptr;
  return rs;
}

bool operator==(const SearchQuery& a, const SearchQuery& b) {
  // Comparing the statements covers columns, tests, connector and order in one step, leaving only
  // the values for the loop. Two empty queries are equal whatever their connector, as both
  // statements are "".
  if (!a.Statement().Exact(b.Statement()) || a.conditions_.size() != b.conditions_.size()) return false;
  for (size_t i = 0; i < a.conditions_.size(); ++i) {
    const fw::Variant& x = a.conditions_[i].value;
    const fw::Variant& y = b.conditions_[i].value;
    if (x.Type() != y.Type() || !x.StringValue().Exact(y.StringValue())) return false;
  }
  return true;
}
