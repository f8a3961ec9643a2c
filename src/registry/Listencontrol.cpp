/*
 * Shows rows of a database table in a list with a search field below it. The code relies on column
 * 0 holding the ID and column 1 the text that is searched and shown. AddTitlelist sets up the
 * columns and so comes before LoadListe, which runs the query and remembers table and field names
 * for Refreshlist and DeleteRow. Selections, Return in the search field and deletions are passed
 * on through ListSelect, Commandkey and Updatet. Table and field names reach the SQL text only
 * after a check of their characters.
 */
#include "registry/Listencontrol.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "common/ControlRoutines.h"
#include "controls/DWSearchField.h"
#include "fw/FormBuilder.h"
#include "fw/Graphics.h"
#include "fw/Listbox.h"
#include "fw/RecordSet.h"
#include "fw/SQLiteDatabase.h"
#include "fw/System.h"
#include "fw/Text.h"
#include "fw/Transaction.h"
#include "runtime/MessageBox.h"
#include "runtime/ZOVShared.h"
#include "windows/YesNosheet.h"

namespace {

const fw::ControlSpec kControls[] = {
    {"Liste", -1, "Listbox", nullptr, 0, 0, 0, 907, 261, "LTRB", 0, "ID",
     {{"HasHeading", true}, {"DefaultRowHeight", 17}, {"TextSize", 12}, {"ColumnsResizable", false}}},
    {"dsearch", -1, "DWSearchField", nullptr, 0, 613, 273, 294, 22, "RB", 3, nullptr,
     {{"HasCancelButton", true}, {"HasMenu", true}, {"LiveSearch", true}, {"Suppress", false},
      {"DrawFocusRing", false}}},
};

const fw::HandlerSpec kHandlers[] = {
    FW_ON(dsearch, KeyDown, &Listencontrol::dsearch_KeyDown),
    FW_ON(Liste, KeyDown, &Listencontrol::Liste_KeyDown),
    FW_ON(Liste, Change, &Listencontrol::Liste_Change),
    FW_ON(Liste, CellTextPaint, &Listencontrol::Liste_CellTextPaint),
    FW_ON(Liste, CellBackgroundPaint, &Listencontrol::Liste_CellBackgroundPaint),
};

constexpr std::uint32_t kReturn = 13, kUp = 30, kDown = 31;

// A name of the program's own tables and columns: a letter or "_", then
// letters, digits and "_"; never one of SQLite's own.
bool IsPlainName(const fw::String& name) {
  // The empty case needs its own test because all_of is true for an empty text. Bytes outside
  // ASCII fail, so "Ort2" passes while "2Ort" and "Größe" do not.
  const std::string s = name.Utf8();
  if (s.empty() || !fw::IsValidIdentifier(name) || std::isdigit(static_cast<unsigned char>(s[0]))) return false;
  return std::all_of(s.begin(), s.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
  });
}

// The field list as SQL: "*" when empty, else each name checked and quoted.
// Returns false for a name that is no identifier.
bool ColumnsSql(const fw::String& fields, fw::String& out) {
  if (fields.IsEmpty()) {
    out = "*";
    return true;
  }
  out = "";
  // An empty part counts as a wrong name, so "ID,,Name" gives false. out then holds half a list,
  // which LoadListe does not use.
  const int n = fw::CountFields(fields, ",");
  for (int i = 1; i <= n; ++i) {
    const fw::String name = fw::Trim(fw::NthField(fields, ",", i));
    if (!IsPlainName(name)) return false;
    if (i > 1) out += ", ";
    out += fw::QuoteIdentifier(name);
  }
  return true;
}

}  // namespace

// Shared by this list and the municipality picker. A row number outside the list is painted as a
// plain row; the range test keeps Selected from being asked about it.
void PaintPickerRowBackground(fw::Listbox& list, fw::Graphics& g, int row) {
  const bool selected = row >= 0 && row < list.ListCount() && list.Selected(row);
  if (selected) {
    g.SetForeColor(ZOVShared::Selectioncolor);
    g.FillRect(0, 0, g.Width(), g.Height());
  } else {
    PaintPlainRowBackground(g, g.Width(), g.Height(), row);
  }
}

Listencontrol::Listencontrol() {
  SetDesignSize(907, 301);
  fw::BuildForm(*this, kControls, kHandlers);
}

Listencontrol::~Listencontrol() = default;

fw::Listbox& Listencontrol::Liste() const { return Get<fw::Listbox>("Liste"); }
DWSearchField& Listencontrol::dsearch() const { return Get<DWSearchField>("dsearch"); }

void Listencontrol::Event_Open() {
  fw::ContainerControl::Event_Open();
  Opening(*this);
}

void Listencontrol::AddTitlelist(const fw::String& headings, const fw::String& widths) {
  fw::Listbox& list = Liste();
  list.SetInitialValue("");
  list.DeleteAllRows();
  list.SetColumnCount(0);
  const int parts = fw::CountFields(headings, ",");
  if (parts == 2) return;
  list.SetColumnCount(parts);
  // SetHeading counts from 0 and NthField from 1. The first heading is replaced by "ID", so
  // "x,Name,Ort" gives ID, Name, Ort.
  for (int i = 0; i < parts; ++i) list.SetHeading(i, i == 0 ? fw::String("ID") : fw::NthField(headings, ",", i + 1));
  list.SetColumnWidths(widths);
}

void Listencontrol::LoadListe(const fw::String& table, const fw::String& fields, bool checkBoxColumn,
                              const fw::String& clause, const fw::String& searchColumn) {
  if (table.IsEmpty()) return;
  fw::Listbox& list = Liste();
  try {
    list.DeleteAllRows();
    Tabellenname = table;
    Feldernamen = fields;
    fw::String columns;
    fw::Ref<fw::RecordSet> rs;
    // Without a database, or with a name that fails the check, rs stays null and is handled like a
    // failed query. clause is appended as given, so it brings its own keyword, such as WHERE.
    if (ZOVShared::DataDB && IsPlainName(table) && ColumnsSql(fields, columns))
      rs = ZOVShared::DataDB->SQLSelect("SELECT " + columns + " FROM " + fw::QuoteIdentifier(table) + clause);
    list.SetVisible(false);
    list.DeleteAllRows();
    if (!rs) return;  // the query failed: empty and hidden, nothing said
    if (rs->EOF()) {
      list.SetVisible(true);
      rs->Close();
      return;
    }
    const int fieldCount = rs->FieldCount();
    for (; !rs->EOF(); rs->MoveNext()) {
      list.AddRow("");
      const int row = list.LastIndex();
      // A check-box column takes column 0 and moves the fields one to the right: field 1 goes to
      // column 1, otherwise to column 0. IdxField counts from 1.
      if (checkBoxColumn) {
        list.SetCellType(row, 0, fw::Listbox::TypeCheckbox);
        list.SetCellCheck(row, 0, false);
        for (int k = 1; k <= fieldCount; ++k) list.SetCell(row, k, rs->IdxField(k)->StringValue());
      } else {
        for (int k = 1; k <= fieldCount; ++k) {
          if (list.ColumnType(k - 1) == fw::Listbox::TypeCheckbox)
            list.SetCellCheck(row, k - 1, rs->IdxField(k)->BooleanValue());
          else
            list.SetCell(row, k - 1, rs->IdxField(k)->StringValue());
        }
      }
    }
    // Sorts before the words are collected below, so these follow the sorted order.
    if (list.SortedColumn() >= 0) list.Sort();
    list.SetVisible(true);
    rs->Close();
    if (!searchColumn.IsEmpty()) {
      const int column = static_cast<int>(fw::Val(searchColumn));
      DWSearchField& field = dsearch();
      for (int r = 0; r < list.ListCount(); ++r) field.Words.Append(list.Cell(r, column));
    }
  } catch (const std::exception&) {
    ZOVShared::ShowError("Error", "Fehler in der Ladelistenmethode!");
  }
}

// The form of the result depends on the selection type. Single selection gives the bare ID, such
// as "7"; otherwise each selected ID gets a slash in front, so IDs 3 and 7 give "/3/7" and one
// alone "/7". Nothing selected gives an empty text in both.
fw::String Listencontrol::ReadID() const {
  fw::Listbox& list = Liste();
  if (list.ListCount() == 0) return {};
  if (list.SelectionType() == fw::Listbox::SelectionSingle)
    return list.ListIndex() >= 0 ? list.Cell(list.ListIndex(), 0) : fw::String();
  fw::String out;
  for (int r = 0; r < list.ListCount(); ++r)
    if (list.Selected(r)) out += "/" + list.Cell(r, 0);
  return out;
}

fw::String Listencontrol::ReadText(const fw::String& id) const {
  fw::Listbox& list = Liste();
  for (int r = 0; r < list.ListCount(); ++r)
    if (list.Cell(r, 0) == id) return list.Cell(r, 1);
  return {};
}

// With clearSelection the loop runs to the end, since the rows after a match have to be deselected
// as well; without it the first match ends the search. The match is reported but not selected.
bool Listencontrol::ListfindString(const fw::String& text, bool clearSelection) {
  fw::Listbox& list = Liste();
  if (list.ListCount() == 0) return false;
  bool found = false;
  for (int r = 0; r < list.ListCount(); ++r) {
    if (clearSelection) list.SetSelected(r, false);
    if (list.Cell(r, 1) == text) {
      found = true;
      if (!clearSelection) return true;
    }
  }
  return found;
}

// Passes an empty clause, so the reload lists the whole table.
void Listencontrol::Refreshlist() { LoadListe(Tabellenname, Feldernamen, false, "", ""); }

void Listencontrol::DeleteRow() {
  fw::Listbox& list = Liste();
  std::vector<fw::String> ids;
  // The IDs are taken before the question is asked, so the deletion covers the rows selected at
  // the time of the call.
  for (int r = 0; r < list.ListCount(); ++r)
    if (list.Selected(r)) ids.push_back(list.Cell(r, 0));
  if (ids.empty()) return;
  if (Tabellenname.IsEmpty() || !IsPlainName(Tabellenname)) {
    MessageBox("", 0, "Fehler", "Tabellenname fehlt komischerweise....??", "OK", "", false, Window());
    return;
  }
  if (!YesNosheet::Ask("Wollen Sie den ausgewählten Datensatz wirklich löschen?", Window())) return;
  if (ZOVShared::DataDB) {
    fw::SQLiteDatabase& db = *ZOVShared::DataDB;
    bool failed = false;
    {
      fw::Transaction t(db);
      // Without an active transaction nothing is deleted, because a failure halfway could not be
      // undone.
      failed = !t.Active();
      const fw::String sql = "DELETE FROM " + fw::QuoteIdentifier(Tabellenname) + " WHERE ID = ?";
      for (const fw::String& id : ids) {
        // With three IDs and a failure at the second, the third is not tried and the first
        // deletion is rolled back.
        if (failed) break;
        failed = !db.SQLExecute(sql, id) || db.Error();
      }
      if (!failed) failed = !t.Commit();
      // A failure rolls the whole set back here, keeping the error.
    }
    if (failed) ZOVShared::DisplaydatabaseError(false);
  }
  // Reloads after a failure as well, so the list shows what the table holds.
  Refreshlist();
  Updatet(*this);
}

void Listencontrol::Showfirst() {
  if (Liste().ListCount() > 0) Liste().SetListIndex(0);
}

void Listencontrol::Deselect() {
  fw::Listbox& list = Liste();
  for (int r = 0; r < list.ListCount(); ++r) list.SetSelected(r, false);
}

void Listencontrol::Multiselectenable() {
  Liste().SetSelectionType(fw::Listbox::SelectionMultiple);
  Liste().SetHelpTag("Mehrfachauswahl durch gedrückte Commando Taste");
}

void Listencontrol::HideSearch() { dsearch().SetVisible(false); }
void Listencontrol::Showsearch() { dsearch().SetVisible(true); }
void Listencontrol::Seachfieldfocus() { dsearch().SetFocus(); }
void Listencontrol::DelSearch() { dsearch().SetText(""); }

void Listencontrol::ShowName() {
  fw::Listbox& list = Liste();
  if (list.ListIndex() >= 0) dsearch().SetText(fw::RTrim(list.Cell(list.ListIndex(), 1)));
}

bool Listencontrol::dsearch_KeyDown(fw::RectControl&, const fw::String& key) {
  const std::uint32_t code = fw::Asc(key);
  if (code == kReturn) {
    Commandkey(*this, 13);
    return false;
  }
  fw::Listbox& list = Liste();
  const int current = list.ListIndex(), count = list.ListCount();
  // From the first row, or with none selected, Up goes to the last row: with five rows, index 0 or
  // -1 gives 4.
  if (code == kUp) {
    if (current > 0) {
      list.SetListIndex(current - 1);
      ShowName();
    } else if (count == 0) {
      list.SetListIndex(-1);
    } else {
      list.SetListIndex(count == 1 ? 0 : count - 1);
      ShowName();
    }
    return false;
  }
  // Down wraps from the last row to the first with a beep. A single row is handled before that
  // case, so it is selected without one. With none selected, -1 + 1 gives row 0.
  if (code == kDown) {
    if (count == 0) {
      list.SetListIndex(-1);
    } else if (count == 1) {
      list.SetListIndex(0);
      ShowName();
    } else if (current + 1 == count) {
      list.SetListIndex(0);
      ShowName();
      fw::Beep();
    } else {
      list.SetListIndex(current + 1);
      ShowName();
    }
    return false;
  }
  const fw::String text = dsearch().Text();
  // An empty text would be the start of every name and would select the first row.
  if (text.IsEmpty() || count == 0) return false;
  for (int r = 0; r < count; ++r) {
    list.SetSelected(r, false);
    if (fw::StartsWith(list.Cell(r, 1), text)) {
      list.SetSelected(r, true);
      break;
    }
  }
  return false;
}

bool Listencontrol::Liste_KeyDown(fw::RectControl&, const fw::String& key) {
  if (fw::Asc(key) == kReturn) Seachfieldfocus();
  return false;
}

void Listencontrol::Liste_Change(fw::Listbox& list) {
  if (list.ListCount() == 0) return;
  // ReadID may join several IDs with slashes, so the receiver has to expect both forms; an empty
  // text means nothing is selected.
  ListSelect(*this, list.ListIndex() < 0 ? fw::String() : ReadID());
}

bool Listencontrol::Liste_CellTextPaint(fw::Listbox&, fw::Graphics& g, int, int, int, int) {
  g.SetForeColor(fw::Color::RGB(0, 0, 0));
  return false;
}

bool Listencontrol::Liste_CellBackgroundPaint(fw::Listbox& list, fw::Graphics& g, int row, int) {
  PaintPickerRowBackground(list, g, row);
  // Repeats the painter's range test, so a row number past the end returns false without a look at
  // the selection.
  return row >= 0 && row < list.ListCount() && list.Selected(row);
}
