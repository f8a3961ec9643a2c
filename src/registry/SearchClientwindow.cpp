/*
 * Fills a list window from one table and turns typing, clicks and arrow keys into a picked record
 * ID. The constructor builds the form from a control table and binds handlers shared by both
 * windows; Event_Open then reads the records through the query and field names kept in source_.
 * After that dsearch_KeyDown, lbName_CellClick and ShowName write ZOVShared::PickedID, which is
 * the window's result, so code that closes the window must leave the intended value there. The
 * client and article windows differ in their Source and in one header picture.
 */
#include "registry/SearchClientwindow.h"

#include "common/TextConversions.h"
#include "common/WindowStyle.h"
#include "controls/DWSearchField.h"
#include "controls/kListPhonesBook.h"
#include "fw/Application.h"
#include "fw/Canvas.h"
#include "fw/FormBuilder.h"
#include "fw/MouseCursor.h"
#include "fw/PushButton.h"
#include "fw/RecordSet.h"
#include "fw/SQLiteDatabase.h"
#include "fw/Slider.h"
#include "fw/System.h"
#include "fw/Text.h"
#include "fw/Timer.h"
#include "registry/Listencontrol.h"
#include "runtime/PickedID.h"
#include "runtime/ZOVShared.h"

namespace {

#define SEARCH_CONTROLS_HEAD                                                                                      \
  {"cnvVerlauf1", -1, "ActionBar", nullptr, 0, 0, 0, 698, 64, "LTR", -1, nullptr,                                 \
   {{"HeaderText", ""}, {"Border", true}, {"Resizeable", false}, {"HeaderCenter", false}, {"NextX", 5},         \
    {"ActionBar", false}, {"Typ", 0}, {"HeaderTextHeight", 12}, {"RowTextHeight", 0}, {"Flat", false}}}

// Column 1 has width 0: it carries the record ID, which the handlers read with Cell(row, 1),
// without showing it. The timer has Mode 0 and stays idle until Slider1_ValueChanged starts it.
// The first string of an entry is the name used by the accessors' Get calls and by kHandlers, so a
// rename has to be made in all three places.
#define SEARCH_CONTROLS_TAIL                                                                                      \
  {"Slider1", -1, "Slider", nullptr, 0, 648, 93, 22, 225, "LTB", 0, nullptr,                                      \
   {{"Minimum", 0}, {"Maximum", 25}, {"Value", 0}, {"LineStep", 1}, {"PageStep", 1}, {"LiveScroll", true},       \
    {"HelpTag", "Springt direkt zum Anfangsbuchstaben"}}},                                                        \
      {"lbName", -1, "kListPhonesBook", nullptr, 0, 20, 93, 616, 225, "LTB", 1, "Name",                           \
       {{"ColumnCount", 2}, {"ColumnWidths", "100%,0"}, {"HasHeading", false}, {"SelectionType", 0}}},           \
      {"sTimer", -1, "Timer", nullptr, 0, 0, 0, 0, 0, "", -1, nullptr, {{"Mode", 0}, {"Period", 500}}},           \
      {"dsearch", -1, "DWSearchField", nullptr, 0, 20, 330, 294, 22, "RB", 2, "",                                 \
       {{"HasCancelButton", true}, {"HasMenu", true}, {"DrawFocusRing", false}, {"LiveSearch", true},            \
        {"Suppress", false}}},                                                                                    \
      {"PushButton1", -1, "PushButton", nullptr, 0, 525, 341, 111, 20, "RB", 3, "OK", {{"Default", true}}},      \
      {"Canvas1", -1, "Canvas", nullptr, 0, 571, 93, 68, 225, "LTB", -1, nullptr,                                  \
       {{"Transparent", true}, {"DoubleBuffer", true}}}

// The picture canvas is the one control the article form lacks. It has no accessor and no handler,
// which lets both forms use the same handler table.
const fw::ControlSpec kClientControls[] = {
    SEARCH_CONTROLS_HEAD,
    {"Canvas2", -1, "Canvas", nullptr, 0, 632, 6, 54, 52, "LT", -1, nullptr, {{"Backdrop", "users.png"}}},
    SEARCH_CONTROLS_TAIL,
};

const fw::ControlSpec kArtikelControls[] = {
    SEARCH_CONTROLS_HEAD,
    SEARCH_CONTROLS_TAIL,
};

const fw::HandlerSpec kHandlers[] = {
    FW_ON(Slider1, ValueChanged, &SearchRecordwindow::Slider1_ValueChanged),
    FW_ON(lbName, ObjectParam, &SearchRecordwindow::lbName_ObjectParam),
    FW_ON(lbName, CellClick, &SearchRecordwindow::lbName_CellClick),
    FW_ON(lbName, CellBackgroundPaint, &SearchRecordwindow::lbName_CellBackgroundPaint),
    FW_ON(sTimer, Action, &SearchRecordwindow::sTimer_Action),
    FW_ON(dsearch, KeyDown, &SearchRecordwindow::dsearch_KeyDown),
    FW_ON(dsearch, BeginSearch, &SearchRecordwindow::dsearch_BeginSearch),
    FW_ON(PushButton1, Action, &SearchRecordwindow::PushButton1_Action),
};

// The name part of a row text "Name - Adresse": before the first "-",
// trailing blanks removed.
fw::String NamePart(const fw::String& text) { return fw::RTrim(TextBefore(text, "-", false)); }

// Record rows are appended with at least the three characters of " - ", so even a record with
// empty fields is not taken for a letter row.
bool IsLetterRow(const fw::String& text) { return fw::Len(text) == 1; }

}  // namespace

// `source` is copied, but its strings are plain pointers: they must live as long as the window, as
// the literals passed by the two subclasses do.
SearchRecordwindow::SearchRecordwindow(const Source& source, bool withHeaderPicture) : source_(source) {
  SetTitle("Suche");
  SetWidth(698);
  SetHeight(404);
  SetMinWidth(64);
  SetMinHeight(64);
  SetResizeable(true);
  SetFrame(1);
  SetVisible(false);
  if (withHeaderPicture) {
    fw::BuildForm(*this, kClientControls, kHandlers);
  } else {
    fw::BuildForm(*this, kArtikelControls, kHandlers);
  }
}

SearchRecordwindow::~SearchRecordwindow() = default;

SearchClientwindow::SearchClientwindow()
    : SearchRecordwindow({"Select * from Clients", "Name", "Adresse", false}, true) {}

SearchArtikelwindow::SearchArtikelwindow()
    : SearchRecordwindow({"Select * from Artikel", "Artikel", "Beschreibung", true}, false) {}

kListPhonesBook& SearchRecordwindow::lbName() const { return Get<kListPhonesBook>("lbName"); }
fw::Slider& SearchRecordwindow::Slider1() const { return Get<fw::Slider>("Slider1"); }
fw::Canvas& SearchRecordwindow::Canvas1() const { return Get<fw::Canvas>("Canvas1"); }
fw::Timer& SearchRecordwindow::sTimer() const { return Get<fw::Timer>("sTimer"); }
DWSearchField& SearchRecordwindow::dsearch() const { return Get<DWSearchField>("dsearch"); }
fw::PushButton& SearchRecordwindow::PushButton1() const { return Get<fw::PushButton>("PushButton1"); }

void SearchRecordwindow::Event_Open() {
  // A pick of an earlier window is no pick of this one.
  ZOVShared::PickedID = "";
  kListPhonesBook& list = lbName();
  fw::Ref<fw::RecordSet> rs;
  if (ZOVShared::DataDB) rs = ZOVShared::DataDB->SQLSelect(source_.query);
  // No database, no record set and an empty table all end here with an empty list; PickedID is
  // already cleared, so no old ID is left over.
  if (!rs || rs->EOF()) {
    list.DeleteAllRows();
    return;
  }
  // Paired with SetVisible(true) after the loop: a return added between the two would leave the
  // list hidden.
  if (source_.hideWhileFilling) list.SetVisible(false);
  DWSearchField& field = dsearch();
  // A column missing from the result gives an empty text, so the row is still listed.
  auto text = [&](const char* name) {
    fw::Ref<fw::DatabaseField> f = rs->Field(name);
    return f ? f->StringValue() : fw::String();
  };
  for (; !rs->EOF(); rs->MoveNext()) {
    const fw::String name = text(source_.nameField);
    // A row reads like "Abel - Kiel" with ID "12" beside it. The name has to come first, because
    // the type-ahead compares with the start of this text.
    list.AppendRow(name + " - " + text(source_.detailField), text("ID"));
    field.Words.Append(name);
  }
  if (source_.hideWhileFilling) list.SetVisible(true);
  // With no row selected (-1) the first Down lands on row 0 and the first Up on the last row.
  list.SetListIndex(-1);
  if (ZOVShared::Prefs) ApplyWindowStyle(*this);
  fw::App().SetMouseCursor(fw::MouseCursor::StandardPointer);
  field.SetFocus();
}

void SearchRecordwindow::Slider1_ValueChanged(fw::Slider& sender) {
  fw::Timer& timer = sTimer();
  // Going through Mode 0 starts the period afresh, so the large letter stays while the slider
  // keeps moving and goes half a second after its last change.
  timer.SetMode(0);
  timer.SetMode(1);
  Canvas1().SetVisible(true);
  lbName().FindLabel(sender.Value());
}

void SearchRecordwindow::lbName_ObjectParam(kListPhonesBook& sender) {
  sender.sliderbar = &Slider1();
  sender.C1 = &Canvas1();
}

bool SearchRecordwindow::lbName_CellClick(fw::Listbox& sender, int row, int, int, int) {
  // Row 0, letter rows and positions outside the list are no records: they return true and leave
  // PickedID and the field as they were.
  if (row <= 0 || row >= sender.ListCount()) return true;
  const fw::String text = sender.Cell(row, 0);
  if (IsLetterRow(text)) return true;
  ZOVShared::PickedID = sender.Cell(row, 1);
  dsearch().SetText(NamePart(text));
  return false;
}

bool SearchRecordwindow::lbName_CellBackgroundPaint(fw::Listbox& sender, fw::Graphics& g, int row, int) {
  PaintPickerRowBackground(sender, g, row);
  return true;
}

void SearchRecordwindow::sTimer_Action(fw::Timer&) { Canvas1().SetVisible(false); }

bool SearchRecordwindow::dsearch_KeyDown(fw::RectControl&, const fw::String& key) {
  kListPhonesBook& list = lbName();
  // Noted before the search, which deselects rows; Down and Up below count from the row that was
  // selected when the key arrived.
  const int noted = list.ListIndex();
  const fw::String text = dsearch().Text();
  const std::uint32_t code = fw::Asc(key);
  // Rows are tried top down and deselected on the way, so one hit leaves one row selected above
  // the rest. A hit ends the key here, so it does not also move the selection; without one the key
  // goes on to the arrow handling.
  if (!text.IsEmpty() && !FoundID) {
    if (list.ListCount() == 0) return false;
    bool found = false;
    for (int r = 0; r < list.ListCount() && !found; ++r) {
      list.SetSelected(r, false);
      if (fw::StartsWith(list.Cell(r, 0), text)) {
        list.SetSelected(r, true);
        ID = list.Cell(r, 1);
        ZOVShared::PickedID = ID;
        FoundID = true;
        found = true;
      }
    }
    if (found) return false;
  } else if (text.IsEmpty()) {
    // An emptied field withdraws the pick and lets the next text search again.
    FoundID = false;
    ZOVShared::PickedID = "";
    ID = "";
  } else if (code == 13) {
    // Reached only with text in the field and a row found by an earlier key, since the key that
    // finds a row has already returned.
    Close();
    return false;
  }
  const int count = list.ListCount();
  if (code == 31) {
    if (count >= 2) {
      // With 5 rows, Down goes from row 4 to row 0 with a beep.
      if (noted + 1 == count) {
        list.SetListIndex(0);
        fw::Beep();
      } else {
        list.SetListIndex(noted + 1);
      }
      ShowName();
    } else if (count == 1) {
      list.SetListIndex(0);
      ShowName();
    } else {
      list.SetListIndex(-1);
    }
  } else if (code == 30) {
    // From row 0 or no selection, Up goes to the last row without a beep: with 5 rows, to row 4.
    if (noted > 0) {
      if (list.ListIndex() >= 1) {
        list.SetListIndex(noted - 1);
        ShowName();
      }
    } else if (count >= 2) {
      list.SetListIndex(count - 1);
      ShowName();
    } else if (count == 1) {
      list.SetListIndex(0);
      ShowName();
    } else {
      list.SetListIndex(-1);
    }
  }
  return false;
}

bool SearchRecordwindow::dsearch_BeginSearch(DWSearchField&, const fw::String&) { return false; }

// Closes with whatever PickedID holds at that moment, which is empty when nothing was picked.
void SearchRecordwindow::PushButton1_Action(fw::PushButton&) { Close(); }

bool SearchRecordwindow::Event_KeyDown(const fw::String& key) {
  // PickedID is cleared before Close so that the opener finds no pick. Other keys go to the base
  // class.
  if (key == fw::Chr(27)) {
    ZOVShared::PickedID = "";
    Close();
    return true;
  }
  return fw::Window::Event_KeyDown(key);
}

void SearchRecordwindow::ShowName() {
  kListPhonesBook& list = lbName();
  const int row = list.ListIndex();
  if (row < 0) return;
  const fw::String text = list.Cell(row, 0);
  ID = list.Cell(row, 1);
  if (IsLetterRow(text)) return;
  ZOVShared::PickedID = ID;
  dsearch().SetText(NamePart(text));
}
