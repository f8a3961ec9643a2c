#include "documents/Autocompletebox.h"

#include "fw/Color.h"
#include "fw/Graphics.h"
#include "fw/RecordSet.h"
#include "fw/SQLiteDatabase.h"
#include "fw/Text.h"
#include "fw/Variant.h"
#include "runtime/ZOVShared.h"

Autocompletebox::Autocompletebox() {
  SetColumnCount(4);
  SetColumnWidths("40%,25%,25%,10%");
  SetHasHeading(true);
  SetHeading(0, "Artikel");
  SetHeading(1, "Ohne MwSt");
  SetHeading(2, "Mit MwSt");
  SetHeading(3, "% MwSt.");
  SetDefaultRowHeight(15);
  for (int c = 1; c <= 3; ++c) SetColumnAlignment(c, AlignRight);
}

void Autocompletebox::LoadAutocomplete() {
  if (ZOVShared::InputHelpOff || !ZOVShared::DataDB) return;
  fw::SQLiteDatabase& db = *ZOVShared::DataDB;
  fw::Ref<fw::RecordSet> rs = db.SQLSelect("SELECT Artikel, Code, Preis, Preismit, Mwst FROM Artikel");
  if (!rs || db.Error() || rs->EOF()) return;
  DeleteAllRows();
  words_.clear();
  for (; !rs->EOF(); rs->MoveNext()) {
    const fw::String name = rs->Field("Artikel")->StringValue();
    if (fw::Trim(name).IsEmpty()) continue;
    words_.push_back({name, rs->Field("Preis")->StringValue(), rs->Field("Preismit")->StringValue(),
                      rs->Field("Mwst")->StringValue()});
  }
}

void Autocompletebox::LocateString(const fw::String& text) {
  SetVisible(false);
  DeleteAllRows();
  const fw::String wanted = fw::Lowercase(text);
  const int n = static_cast<int>(text.Length());
  for (const Word& w : words_)
    if (text.IsEmpty() || (static_cast<int>(w.name.Length()) >= n && fw::Lowercase(fw::Left(w.name, n)) == wanted))
      AddRow({w.name, w.net, w.gross, w.rate});
  SetColumnSortDirection(0, SortAscending);
  SetSortedColumn(0);
  Sort();
  SetListIndex(-1);
  SetVisible(true);
}

void Autocompletebox::SelectRow(int row) {
  selText_ = "";
  SetListIndex(row);
  selText_ = Cell(row, 0);
  Autocompletevalue = selText_;
}

void Autocompletebox::Navigate(bool next) {
  int current = -1;
  if (SelCount() == 1) current = ListIndex();
  if (next) {
    if (ListCount() == 0) {
      selText_ = Autocompletevalue = "";
      return;
    }
    SelectRow(current < ListCount() - 1 ? current + 1 : ListCount() - 1);
  } else if (current >= 0) {
    SelectRow(current > 0 ? current - 1 : 0);
  }
}

void Autocompletebox::AddNewWord(const fw::String& name, const fw::String& net, const fw::String& gross,
                                 const fw::String& rate) {
  words_.push_back({name, net, gross, rate});
}

fw::String Autocompletebox::ChosenArticle() const { return ListIndex() < 0 ? fw::String() : Cell(ListIndex(), 0); }

bool Autocompletebox::Event_CellClick(int row, int column, int x, int y) {
  if (fw::Listbox::Event_CellClick(row, column, x, y)) return true;
  if (row < 0 || row >= ListCount()) return false;
  selText_ = Cell(row, 0);
  Autocompletevalue = selText_;
  if (Sourcelistbox) {
    int target = 0;
    while (target < Sourcelistbox->ListCount() && !Sourcelistbox->Selected(target)) ++target;
    if (target < Sourcelistbox->ListCount()) {
      Sourcelistbox->SetCell(target, ArticleColumn, selText_);
      Sourcelistbox->EditCell(target, ArticleColumn);
    }
  }
  Clicked(*this);
  Listautocomplete = false;
  return false;
}

bool Autocompletebox::Event_CellBackgroundPaint(fw::Graphics& g, int row, int column) {
  if (fw::Listbox::Event_CellBackgroundPaint(g, row, column)) return true;
  if (row < 0 || row >= ListCount() || !Selected(row)) return false;
  g.SetForeColor(fw::Color::RGB(0xEA, 0xDD, 0xD9));
  g.FillRect(0, 0, g.Width(), g.Height());
  return true;
}

bool Autocompletebox::SetProperty(const fw::String& name, const fw::Variant& value) {
  if (name == "Listautocomplete") Listautocomplete = value.BooleanValue();
  else if (name == "Autocompletevalue") Autocompletevalue = value.StringValue();
  else return fw::Listbox::SetProperty(name, value);
  return true;
}
