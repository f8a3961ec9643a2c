#include "registry/Listencontrol.h"

#include "runtime/ZOVShared.h"
#include "controls/DWSearchField.h"
#include "fw/FormBuilder.h"
#include "fw/Listbox.h"
#include "fw/RecordSet.h"
#include "fw/SQLiteDatabase.h"
#include "fw/Text.h"

namespace {

const fw::ControlSpec kControls[] = {
    {"dsearch", -1, "DWSearchField", nullptr, 0, 0, 0, 300, 31, "LT", 0, nullptr, {}},
    {"Liste", -1, "Listbox", nullptr, 0, 0, 40, 814, 272, "LTRB", 1, nullptr, {{"HasHeading", true}}},
};

const fw::HandlerSpec kHandlers[] = {
    FW_ON(dsearch, KeyDown, &Listencontrol::dsearch_KeyDown),
    FW_ON(Liste, KeyDown, &Listencontrol::Liste_KeyDown),
    FW_ON(Liste, Change, &Listencontrol::Liste_Change),
};

constexpr std::uint32_t kReturn = 13, kEnter = 3, kUp = 30, kDown = 31;

}  // namespace

Listencontrol::Listencontrol() {
  SetDesignSize(814, 312);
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
  list.DeleteAllRows();
  const int parts = fw::CountFields(headings, ",");
  if (parts >= 3) {
    list.SetColumnCount(parts);
    for (int i = 0; i < parts; ++i) list.SetHeading(i, i == 0 ? fw::String("ID") : fw::NthField(headings, ",", i + 1));
  }
  list.SetColumnWidths(widths);
}

void Listencontrol::LoadListe(const fw::String& table, const fw::String& fields, bool checkBoxColumn,
                              const fw::String& clause, const fw::String& searchColumn) {
  if (table.IsEmpty()) return;
  try {
    table_ = table;
    fields_ = fields;
    fw::String columns = "*";
    if (!fw::Trim(fields).IsEmpty()) {
      columns = "";
      for (int i = 1; i <= fw::CountFields(fields, ","); ++i) {
        if (i > 1) columns += ", ";
        columns += fw::QuoteIdentifier(fw::Trim(fw::NthField(fields, ",", i)));
      }
    }
    fw::String sql = "SELECT " + columns + " FROM " + fw::QuoteIdentifier(table);
    if (!clause.IsEmpty()) sql += " " + clause;
    fw::SQLiteDatabase& db = *ZOVShared::DataDB;
    fw::Ref<fw::RecordSet> rs = db.SQLSelect(sql);
    if (!rs || db.Error()) throw fw::IOException(db.ErrorMessage());
    fw::Listbox& list = Liste();
    const int first = checkBoxColumn ? 1 : 0;
    if (list.ColumnCount() < rs->FieldCount() + first) list.SetColumnCount(rs->FieldCount() + first);
    for (; !rs->EOF(); rs->MoveNext()) {
      std::vector<fw::String> cells(static_cast<size_t>(list.ColumnCount()));
      for (int f = 1; f <= rs->FieldCount(); ++f) cells[static_cast<size_t>(f - 1 + first)] = rs->IdxField(f)->StringValue();
      list.AddRow(cells);
      if (checkBoxColumn) {
        list.SetCellType(list.LastIndex(), 0, 2);
        list.SetCellCheck(list.LastIndex(), 0, false);
      }
    }
    if (list.SortedColumn() >= 0) list.Sort();
    if (!searchColumn.IsEmpty()) {
      const int column = static_cast<int>(fw::Val(searchColumn));
      DWSearchField& field = dsearch();
      for (int r = 0; r < list.ListCount(); ++r)
        if (column >= 0 && column < list.ColumnCount()) field.Words.Append(list.Cell(r, column));
    }
  } catch (const std::exception&) {
    ZOVShared::ShowError("", "Fehler in der Ladelistenmethode!");
  }
}

fw::String Listencontrol::ReadID() const {
  fw::Listbox& list = Liste();
  if (list.ListCount() == 0) return {};
  if (list.SelectionType() == 0) return list.ListIndex() >= 0 ? list.Cell(list.ListIndex(), 0) : fw::String();
  fw::String out;
  for (int r = 0; r < list.ListCount(); ++r)
    if (list.Selected(r)) out += "/" + list.Cell(r, 0);
  return out;
}

void Listencontrol::Seachfieldfocus() { dsearch().SetFocus(); }

void Listencontrol::ShowSelectedName() {
  fw::Listbox& list = Liste();
  if (list.ListIndex() >= 0 && list.ColumnCount() > 1) dsearch().SetText(list.Cell(list.ListIndex(), 1));
}

bool Listencontrol::dsearch_KeyDown(fw::RectControl&, const fw::String& key) {
  const std::uint32_t code = fw::Asc(key);
  fw::Listbox& list = Liste();
  if (code == kReturn || code == kEnter) {
    Commandkey(*this, 13);
    return true;
  }
  if (code == kUp || code == kDown) {
    if (list.ListCount() == 0) return true;
    int row = list.ListIndex() + (code == kDown ? 1 : -1);
    row = std::max(0, std::min(row, list.ListCount() - 1));
    list.SetListIndex(row);
    ShowSelectedName();
    return true;
  }
  const fw::String text = dsearch().Text();
  if (text.IsEmpty() || list.ColumnCount() < 2) return false;
  for (int r = 0; r < list.ListCount(); ++r) {
    if (fw::StartsWith(list.Cell(r, 1), text)) {
      list.SetListIndex(r);
      break;
    }
  }
  return false;
}

bool Listencontrol::Liste_KeyDown(fw::RectControl&, const fw::String& key) {
  const std::uint32_t code = fw::Asc(key);
  if (code == kReturn || code == kEnter) {
    Seachfieldfocus();
    return true;
  }
  return false;
}

void Listencontrol::Liste_Change(fw::Listbox&) { ListSelect(*this); }
