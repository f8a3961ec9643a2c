#include "documents/Autocompletebox.h"

#include "fw/Window.h"

#include <algorithm>
#include <cstring>

#include "common/AmountTexts.h"
#include "controls/labLink.h"
#include "fw/FormBuilder.h"
#include "fw/Graphics.h"
#include "fw/Listbox.h"
#include "fw/RecordSet.h"
#include "fw/Rectangle.h"
#include "fw/SQLiteDatabase.h"
#include "fw/Text.h"
#include "fw/Variant.h"
#include "fw/Window.h"
#include "runtime/ZOVShared.h"

namespace {

const fw::ControlSpec kControls[] = {
    {"Rectangle1", -1, "Rectangle", nullptr, 0, 0, -2, 436, 130, "LTRB", -1, nullptr,
     {{"FillColor", fw::Color::RGB(0xF3, 0xF3, 0xEC)},
      {"BorderWidth", 2},
      {"TopLeftColor", fw::Color::RGB(0x37, 0x11, 0x19)},
      {"BottomRightColor", fw::Color::RGB(0x37, 0x11, 0x19)}}},
    {"optionList", -1, "Listbox", "Rectangle1", 0, 1, 0, 432, 112, "LTRB", -1,
     "Artikel\tOhne MwSt\tMit MwSt\t% MwSt.",
     {{"ColumnCount", 4},
      {"ColumnWidths", "40%,25%,25%,10%"},
      {"HasHeading", true},
      {"TextFont", "SmallSystem"},
      {"DefaultRowHeight", 15},
      {"SelectionType", 0},
      {"TabStop", false},
      {"AcceptFocus", false},
      {"UseFocusRing", false},
      {"ScrollBarHorizontal", false},
      {"AutoHideScrollbars", true},
      {"GridLinesHorizontal", fw::Listbox::GridNone},
      {"GridLinesVertical", fw::Listbox::GridThinSolid},
      {"ColumnsResizable", false},
      {"HelpTag", "Mit AUF - AB den Eintrag wählen und mit EINGABE bestätigen. "}}},
    {"labLink1", -1, "labLink", "Rectangle1", 0, 343, 108, 87, 20, "RB", -1, "Aktualisieren",
     {{"Formatted", true},
      {"TextAlign", 2},
      {"TextColor", fw::Color::RGB(0x99, 0x99, 0x99)},
      {"TextFont", "System"},
      {"TextSize", 9},
      {"Transparent", true},
      {"Selectable", false}}},
};

const fw::HandlerSpec kHandlers[] = {
    FW_ON(Rectangle1, Open, &Autocompletebox::Rectangle1_Open),
    FW_ON(optionList, Open, &Autocompletebox::optionList_Open),
    FW_ON(optionList, CellBackgroundPaint, &Autocompletebox::optionList_CellBackgroundPaint),
    FW_ON(optionList, CellClick, &Autocompletebox::optionList_CellClick),
    FW_ON(labLink1, OnClick, &Autocompletebox::labLink1_OnClick),
};

bool IsAscii(const std::string& s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// A control's top left corner in its window's content area (geometry is
// parent-relative: a list on a page of the view is placed within the page).
void CornerInWindow(const fw::RectControl& control, int& x, int& y) {
  x = y = 0;
  for (const fw::RectControl* c = &control; c; c = c->Parent()) {
    x += c->Left();
    y += c->Top();
  }
}

}  // namespace

void Autocompletebox::HangUnder(const fw::Listbox& list, int row, int column) {
  int listX = 0, listY = 0, parentX = 0, parentY = 0;
  CornerInWindow(list, listX, listY);
  const fw::RectControl* parent = Parent();
  if (parent) CornerInWindow(*parent, parentX, parentY);
  int cellLeft = listX - parentX;
  for (int c = 0; c < column && c < list.ColumnCount(); ++c) cellLeft += list.Column(c).WidthActual();
  const int rowHeight = list.DefaultRowHeight();
  const int heading = list.HasHeading() ? list.HeaderHeight() : 0;
  const int cellTop = listY - parentY + heading + (row - list.ScrollPosition()) * rowHeight;
  const int cellBottom = cellTop + rowHeight;
  const fw::Window* window = Window();
  const int areaWidth = parent ? parent->Width() : window ? window->Width() : cellLeft + Width();
  const int areaHeight = parent ? parent->Height() : window ? window->Height() : cellBottom + Height();
  int top = cellBottom;
  if (top + Height() > areaHeight && cellTop - Height() >= 0) top = cellTop - Height();
  SetTop(top);
  SetLeft(std::max(0, std::min(cellLeft, areaWidth - Width())));
}

Autocompletebox::Autocompletebox() {
  SetDesignSize(435, 130);
  SetTransparent(true);
  SetAcceptFocus(false);
  SetTabStop(false);
  fw::BuildForm(*this, kControls, kHandlers);
}

Autocompletebox::~Autocompletebox() = default;

fw::Rectangle& Autocompletebox::Rectangle1() const { return Get<fw::Rectangle>("Rectangle1"); }
fw::Listbox& Autocompletebox::optionList() const { return Get<fw::Listbox>("optionList"); }
labLink& Autocompletebox::labLink1() const { return Get<labLink>("labLink1"); }

// ---- the words ---------------------------------------------------------------------------

Autocompletebox::Word Autocompletebox::MakeWord(const fw::String& name, const fw::String& net,
                                                const fw::String& gross, const fw::String& rate) {
  // The prices as amounts with the configured decimals, whatever text the
  // table or the caller holds ("14.883999999999999" shows as 14,88).
  Word w{name, FormatAmountText(net, true), FormatAmountText(gross, true), rate, fw::Lowercase(name).Utf8(), false};
  const std::string bytes = name.Utf8();
  w.ascii = IsAscii(bytes) && w.folded.size() == bytes.size();
  return w;
}

void Autocompletebox::LoadAutocomplete() {
  loadPending_ = false;
  if (ZOVShared::InputHelpOff || !ZOVShared::DataDB) return;
  fw::SQLiteDatabase& db = *ZOVShared::DataDB;
  fw::Ref<fw::RecordSet> rs = db.SQLSelect("Select Artikel,Code,Preis,Preismit, Mwst from Artikel");
  if (!rs || db.Error() || rs->EOF()) return;
  optionList().DeleteAllRows();
  words_.clear();
  for (; !rs->EOF(); rs->MoveNext()) {
    const fw::String name = rs->Field("Artikel")->StringValue();
    if (fw::Trim(name).IsEmpty()) continue;
    words_.push_back(MakeWord(name, rs->Field("Preis")->StringValue(), rs->Field("Preismit")->StringValue(),
                              rs->Field("Mwst")->StringValue()));
  }
  orderStale_ = true;
  lastValid_ = false;
}

void Autocompletebox::EnsureLoaded() {
  if (loadPending_) LoadAutocomplete();
}

std::size_t Autocompletebox::WordCount() {
  EnsureLoaded();
  return words_.size();
}

void Autocompletebox::AddNewWord(const fw::String& name, const fw::String& net, const fw::String& gross,
                                 const fw::String& rate) {
  EnsureLoaded();
  words_.push_back(MakeWord(name, net, gross, rate));
  orderStale_ = true;
  lastValid_ = false;
}

// The words in the order the option list sorts its names: ascending in the
// platform's text order, equal names in the order they were read.
void Autocompletebox::Sorted() {
  if (!orderStale_) return;
  order_.resize(words_.size());
  for (std::size_t i = 0; i < order_.size(); ++i) order_[i] = static_cast<int>(i);
  std::stable_sort(order_.begin(), order_.end(),
                   [&](int a, int b) { return words_[a].name.CompareFolded(words_[b].name) < 0; });
  orderStale_ = false;
}

bool Autocompletebox::Matches(const Word& w, const std::string& wanted, std::size_t length, bool asciiWanted) {
  if (length == 0) return true;
  if (w.ascii && asciiWanted)
    return w.folded.size() >= length && std::memcmp(w.folded.data(), wanted.data(), length) == 0;
  if (w.ascii) return false;  // a plain name lower-cases to plain letters only
  return w.name.Length() >= length && fw::Lowercase(fw::Left(w.name, static_cast<int>(length))).Utf8() == wanted;
}

// Fills the option list with the words whose name begins with `text` (all
// for ""), in the list's sort order, nothing selected. A text that grows the
// last one searches only what the last listing held.
void Autocompletebox::LocateString(const fw::String& text) {
  fw::Listbox& list = optionList();
  EnsureLoaded();
  Sorted();
  const std::string wanted = fw::Lowercase(text).Utf8();
  const std::size_t length = text.Length();
  const bool asciiWanted = IsAscii(wanted) && wanted.size() == length;
  const bool narrowing = lastValid_ && asciiWanted && wanted.size() >= lastWanted_.size() &&
                         wanted.compare(0, lastWanted_.size(), lastWanted_) == 0;
  std::vector<int> matched;
  const std::vector<int>& candidates = narrowing ? listed_ : order_;
  matched.reserve(candidates.size());
  for (int i : candidates)
    if (Matches(words_[i], wanted, length, asciiWanted)) matched.push_back(i);

  if (narrowing && matched.size() == listed_.size() && list.ListCount() == static_cast<int>(listed_.size()) &&
      list.SortedColumn() == 0 && list.ColumnSortDirection(0) == fw::Listbox::SortAscending) {
    // The same words as listed, still in the name order (no heading was
    // clicked since): the rows stay, only the choice goes.
    list.SetListIndex(-1);
    lastWanted_ = wanted;
    return;
  }
  list.SetVisible(false);
  list.DeleteAllRows();
  for (int i : matched) {
    const Word& w = words_[i];
    list.AddRow({w.name, w.net, w.gross, w.rate});
  }
  // The rows stand in the sort order already: the list only records it.
  list.SetColumnSortDirection(0, fw::Listbox::SortAscending);
  list.SetSortedColumn(0);
  list.SetListIndex(-1);
  list.SetVisible(true);
  listed_ = std::move(matched);
  lastWanted_ = asciiWanted ? wanted : std::string();
  lastValid_ = asciiWanted;
}

// ---- choosing ------------------------------------------------------------------------------

void Autocompletebox::SelectRow(int row) {
  fw::Listbox& list = optionList();
  selText_ = "";
  list.SetListIndex(row);
  selText_ = list.Cell(row, 0);
  Autocompletevalue = selText_;
}

void Autocompletebox::Navigate(bool next) {
  fw::Listbox& list = optionList();
  int current = -1;
  if (list.SelCount() == 1) current = list.ListIndex();
  if (next) {
    if (list.ListCount() == 0) {
      selText_ = Autocompletevalue = "";
      return;
    }
    SelectRow(current < list.ListCount() - 1 ? current + 1 : list.ListCount() - 1);
  } else if (current >= 0) {
    SelectRow(current > 0 ? current - 1 : 0);
  }
}

// ---- handlers --------------------------------------------------------------------------------

// The link keeps the small grey look of the box (a link sets its own font
// when it opens).
void Autocompletebox::Event_Open() {
  labLink1().SetTextFont("System");
  labLink1().SetTextSize(9);
  fw::ContainerControl::Event_Open();
}

void Autocompletebox::Rectangle1_Open(fw::Rectangle&) {}

void Autocompletebox::optionList_Open(fw::Listbox& sender) {
  for (int c = 1; c <= 3; ++c) sender.SetColumnAlignment(c, fw::Listbox::AlignRight);
  selectioncolor_ = fw::Color::RGB(0xEA, 0xDD, 0xD9);
}

bool Autocompletebox::optionList_CellBackgroundPaint(fw::Listbox& sender, fw::Graphics& g, int row, int) {
  if (row < 0 || row >= sender.ListCount() || !sender.Selected(row)) return false;
  g.SetForeColor(selectioncolor_);
  g.FillRect(0, 0, g.Width(), g.Height());
  return true;
}

// A click on any column of an entry takes its name: into the chosen value
// and the article cell of the source list's row being edited (else its first
// selected row), which is opened for editing; Clicked then lets the view
// choose it as Return does. The list's own click (selecting the row) follows.
bool Autocompletebox::optionList_CellClick(fw::Listbox& sender, int row, int, int, int) {
  if (row < 0 || row >= sender.ListCount()) return false;
  selText_ = sender.Cell(row, 0);
  Autocompletevalue = selText_;
  if (Sourcelistbox) {
    fw::Listbox& rows = *Sourcelistbox;
    int target = rows.IsEditing() ? rows.EditRow() : 0;
    if (!rows.IsEditing())
      while (target < rows.ListCount() && !rows.Selected(target)) ++target;
    if (target >= 0 && target < rows.ListCount()) {
      rows.SetCell(target, ArticleColumn, selText_);
      if (!rows.IsEditing() || rows.EditColumn() != ArticleColumn) rows.EditCell(target, ArticleColumn);
    }
  }
  Clicked(*this);
  Listautocomplete = false;
  return false;
}

// "Aktualisieren": the articles read again; the link opens no address.
bool Autocompletebox::labLink1_OnClick(labLink&) {
  LoadAutocomplete();
  return true;
}

bool Autocompletebox::SetProperty(const fw::String& name, const fw::Variant& value) {
  if (name == "Listautocomplete") Listautocomplete = value.BooleanValue();
  else if (name == "Autocompletevalue") Autocompletevalue = value.StringValue();
  else if (name == "UseFocusRing") return true;  // neither the box nor its list ever shows one
  else return fw::ContainerControl::SetProperty(name, value);
  return true;
}
