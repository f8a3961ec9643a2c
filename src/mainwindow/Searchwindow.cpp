/*
 * Builds the document search dialog from a table of controls, fills its lists from the database
 * and turns the user's clicks and keys into a selected client. A client can be found by typing, by
 * arrow key, by click or by the slider, and the paths that pick one store its key in
 * ZOVShared::PickedID. The filter itself takes the client from the selected list row, not from
 * PickedID, so selection and key have to move together. Event_Open must have filled the lists
 * before SearchID or a search can find anything. The search button then runs CalcFilter, executes
 * SearchSQL and closes the window only on a hit.
 */
#include "mainwindow/Searchwindow.h"

#include "runtime/PickedID.h"
#include "runtime/ZOVShared.h"
#include "calendar/ShowDatePicker.h"
#include "common/ListFillers.h"
#include "runtime/MessageBox.h"
#include "common/TextConversions.h"
#include "common/WindowStyle.h"
#include "controls/ActionBar.h"
#include "controls/DWSearchField.h"
#include "controls/kListPhonesBook.h"
#include "fw/Application.h"
#include "fw/Canvas.h"
#include "fw/FormBuilder.h"
#include "fw/PopupMenu.h"
#include "fw/PushButton.h"
#include "fw/RecordSet.h"
#include "fw/SQLiteDatabase.h"
#include "fw/Slider.h"
#include "fw/System.h"
#include "fw/Text.h"
#include "fw/TextField.h"
#include "fw/Timer.h"
#include "data/SearchQuery.h"

namespace {

// The accessors below look each control up by the name given here and cast it to a fixed type, so
// a renamed or retyped row needs the same change in its accessor and in kHandlers. The second
// column of lbName has width 0: it holds the client's key, which the code reads but the user does
// not see.
const fw::ControlSpec kControls[] = {
    {"cnvVerlauf1", -1, "ActionBar", nullptr, 0, 0, 0, 868, 48, "LTR", -1, nullptr,
     {{"HeaderText", "Suchfilter zusammenstellen"}, {"HeaderTextHeight", 15}, {"HeaderCenter", true}, {"Border", true}}},
    {"lbName", -1, "kListPhonesBook", nullptr, 0, 30, 60, 571, 116, "LTB", 0, nullptr,
     {{"ColumnCount", 2}, {"ColumnWidths", "100%,0"}, {"HasHeading", false}, {"SelectionType", 0}}},
    {"Canvas1", -1, "Canvas", nullptr, 0, 520, 60, 81, 116, "LTB", -1, nullptr,
     {{"Transparent", true}, {"DoubleBuffer", true}, {"Visible", false}}},
    {"Slider1", -1, "Slider", nullptr, 0, 610, 60, 22, 116, "LTB", 15, nullptr,
     {{"Minimum", 0}, {"Maximum", 25}, {"Value", 0}, {"LineStep", 1}, {"PageStep", 1}, {"LiveScroll", true}}},
    {"lblName", -1, "Label", nullptr, 0, 36, 188, 146, 22, "LB", -1, "Name", {{"TextAlign", 3}}},
    {"dsearch", -1, "DWSearchField", nullptr, 0, 187, 188, 281, 22, "RB", 16, nullptr,
     {{"LiveSearch", true}, {"HasMenu", true}, {"HasCancelButton", true}, {"DrawFocusRing", false}}},
    {"lblJahr", -1, "Label", nullptr, 0, 36, 234, 146, 24, "LB", -1, "Jahr", {{"TextAlign", 3}}},
    {"popJahr", -1, "PopupMenu", nullptr, 0, 188, 235, 124, 21, "LB", 1, nullptr, {}},
    {"lblMonat", -1, "Label", nullptr, 0, 331, 235, 53, 24, "LB", -1, "Monat", {{"TextAlign", 3}}},
    {"popMonat", -1, "PopupMenu", nullptr, 0, 389, 236, 80, 21, "LB", 8, nullptr, {}},
    {"lblDocid", -1, "Label", nullptr, 0, 512, 236, 95, 24, "LB", -1, "Dokument ID", {{"TextAlign", 3}}},
    {"txDocid", -1, "TextField", nullptr, 0, 613, 237, 107, 23, "LB", 14, "",
     {{"HelpTag", "Barcode auf dem Dokument"}}},
    {"lblTyp", -1, "Label", nullptr, 0, 30, 269, 152, 24, "LB", -1, "Dokumenttyp", {{"TextAlign", 3}}},
    {"cboTyp", -1, "PopupMenu", nullptr, 0, 187, 270, 177, 21, "LB", 2, nullptr, {}},
    {"lblStatus", -1, "Label", nullptr, 0, 379, 269, 55, 24, "LB", -1, "Status", {{"TextAlign", 3}}},
    {"popStatus", -1, "PopupMenu", nullptr, 0, 441, 270, 157, 21, "LB", 9, nullptr, {}},
    {"cnvVerlauf2", -1, "ActionBar", nullptr, 0, 0, 306, 868, 22, "LRB", -1, nullptr,
     {{"HeaderText", ""}, {"Flat", true}, {"HeaderTextHeight", 12}, {"Border", false}}},
    {"lblTransport", -1, "Label", nullptr, 0, 36, 341, 146, 24, "LB", -1, "Transport durch", {{"TextAlign", 3}}},
    {"popTransport", -1, "PopupMenu", nullptr, 0, 188, 342, 177, 21, "LB", 3, nullptr, {}},
    {"lblBesteller", -1, "Label", nullptr, 0, 389, 341, 113, 24, "LB", -1, "Besteller", {{"TextAlign", 3}}},
    {"popBesteller", -1, "PopupMenu", nullptr, 0, 506, 342, 177, 21, "LB", 12, nullptr, {}},
    {"lblZahlart", -1, "Label", nullptr, 0, 43, 373, 139, 24, "LB", -1, "Zahlungsart", {{"TextAlign", 3}}},
    {"popZahlart", -1, "PopupMenu", nullptr, 0, 188, 374, 177, 21, "LB", 4, nullptr, {}},
    {"lblMitarbeiter", -1, "Label", nullptr, 0, 387, 373, 113, 24, "LB", -1, "Mitarbeiter", {{"TextAlign", 3}}},
    {"popMitarbeiter", -1, "PopupMenu", nullptr, 0, 506, 374, 177, 21, "LB", 13, nullptr, {}},
    {"labDescription2", -1, "labDescription", nullptr, 0, 644, 449, 204, 123, "LTB", -1,
     "Dieses Dialogfeld ermöglich die Auswahl bestimmter Dokumente durch die Festlegung diverser Kriterien wie "
     "Name - Jahr - Monat - Status usw.\n",
     {{"Multiline", true}}},
    {"lblDatum", -1, "Label", nullptr, 0, 36, 462, 146, 24, "LB", -1, "Ausstellungsdatum", {{"TextAlign", 3}}},
    {"txDatum", -1, "TextField", nullptr, 0, 188, 463, 106, 24, "LB", 5, "", {}},
    {"lblFDatum", -1, "Label", nullptr, 0, 316, 462, 118, 24, "LB", -1, "Fälligkeitsdatum", {{"TextAlign", 3}}},
    {"txFDatum", -1, "TextField", nullptr, 0, 441, 463, 106, 24, "LB", 10, "", {}},
    {"lblBetrag", -1, "Label", nullptr, 0, 36, 496, 146, 24, "LB", -1, "Gesamtbetrag", {{"TextAlign", 3}}},
    {"txBetrag", -1, "TextField", nullptr, 0, 188, 496, 106, 24, "LB", 6, "", {{"Alignment", 3}}},
    {"lblBezahlt", -1, "Label", nullptr, 0, 311, 496, 118, 24, "LB", -1, "Bezahltstatus", {{"TextAlign", 3}}},
    {"popBezahlt", -1, "PopupMenu", nullptr, 0, 441, 497, 106, 23, "LB", 11, nullptr, {}},
    {"lblKlausel", -1, "Label", nullptr, 0, 37, 537, 146, 24, "LB", -1, "Übereinstimmung", {{"TextAlign", 3}}},
    {"cboKlausel", -1, "PopupMenu", nullptr, 0, 188, 538, 302, 21, "LB", 7, nullptr, {}},
    {"sTimer", -1, "Timer", nullptr, 0, 0, 0, 0, 0, "", -1, nullptr, {{"Mode", 0}, {"Period", 500}}},
    {"btCancel", -1, "PushButton", nullptr, 0, 609, 596, 114, 20, "RB", 18, "Abbrechen", {{"Cancel", true}}},
    {"btOK", -1, "PushButton", nullptr, 0, 742, 596, 106, 20, "RB", 17, "Suche/Filter", {{"Default", true}}},
};

// Ties control events to methods of the window; the control names must match those in kControls.
const fw::HandlerSpec kHandlers[] = {
    FW_ON(lbName, ObjectParam, &Searchwindow::lbName_ObjectParam),
    FW_ON(dsearch, KeyDown, &Searchwindow::dsearch_KeyDown),
    FW_ON(lbName, CellClick, &Searchwindow::lbName_CellClick),
    FW_ON(Slider1, ValueChanged, &Searchwindow::Slider1_ValueChanged),
    FW_ON(sTimer, Action, &Searchwindow::sTimer_Action),
    FW_ON(txDatum, MouseDown, &Searchwindow::txDatum_MouseDown),
    FW_ON(txFDatum, MouseDown, &Searchwindow::txFDatum_MouseDown),
    FW_ON(btOK, Action, &Searchwindow::btOK_Action),
    FW_ON(btCancel, Action, &Searchwindow::btCancel_Action),
};


// The client part of a list text "Name - Adresse": before the first "-",
// trailing blanks removed.
fw::String NamePart(const fw::String& text) { return fw::RTrim(TextBefore(text, "-", false)); }

}  // namespace

// The window starts hidden, and the caller shows it. The layout counts on this size: btOK ends at
// 742 + 106 = 848, 20 short of the width 868.
Searchwindow::Searchwindow() {
  SetTitle("ZOV - Suche");
  SetWidth(868);
  SetHeight(646);
  SetMinWidth(64);
  SetMinHeight(466);
  SetResizeable(true);
  SetFrame(1);
  SetVisible(false);
  fw::BuildForm(*this, kControls, kHandlers);
}

Searchwindow::~Searchwindow() = default;

kListPhonesBook& Searchwindow::lbName() const { return Get<kListPhonesBook>("lbName"); }
fw::Canvas& Searchwindow::Canvas1() const { return Get<fw::Canvas>("Canvas1"); }
fw::Slider& Searchwindow::Slider1() const { return Get<fw::Slider>("Slider1"); }
DWSearchField& Searchwindow::dsearch() const { return Get<DWSearchField>("dsearch"); }
fw::PopupMenu& Searchwindow::popJahr() const { return Get<fw::PopupMenu>("popJahr"); }
fw::PopupMenu& Searchwindow::popMonat() const { return Get<fw::PopupMenu>("popMonat"); }
fw::TextField& Searchwindow::txDocid() const { return Get<fw::TextField>("txDocid"); }
fw::PopupMenu& Searchwindow::cboTyp() const { return Get<fw::PopupMenu>("cboTyp"); }
fw::PopupMenu& Searchwindow::popStatus() const { return Get<fw::PopupMenu>("popStatus"); }
fw::PopupMenu& Searchwindow::popTransport() const { return Get<fw::PopupMenu>("popTransport"); }
fw::PopupMenu& Searchwindow::popBesteller() const { return Get<fw::PopupMenu>("popBesteller"); }
fw::PopupMenu& Searchwindow::popZahlart() const { return Get<fw::PopupMenu>("popZahlart"); }
fw::PopupMenu& Searchwindow::popMitarbeiter() const { return Get<fw::PopupMenu>("popMitarbeiter"); }
fw::TextField& Searchwindow::txDatum() const { return Get<fw::TextField>("txDatum"); }
fw::TextField& Searchwindow::txFDatum() const { return Get<fw::TextField>("txFDatum"); }
fw::TextField& Searchwindow::txBetrag() const { return Get<fw::TextField>("txBetrag"); }
fw::PopupMenu& Searchwindow::popBezahlt() const { return Get<fw::PopupMenu>("popBezahlt"); }
fw::PopupMenu& Searchwindow::cboKlausel() const { return Get<fw::PopupMenu>("cboKlausel"); }
fw::Timer& Searchwindow::sTimer() const { return Get<fw::Timer>("sTimer"); }

// The paid state and the connector have fixed rows and are filled even without a database;
// everything after the check needs one. CalcFilter reads both by row index, so the order of their
// rows is part of the filter's meaning.
void Searchwindow::Event_Open() {
  popBezahlt().AddRows({"", "Ja", "Nein"});
  popBezahlt().SetListIndex(0);
  cboKlausel().AddRows({"Alle Werte verbinden (AND)", "Nur einzelne Werte (OR)"});
  cboKlausel().SetListIndex(0);
  txDocid().SetTextColor(fw::Color::RGB(0x66, 0x33, 0x00));
  if (!ZOVShared::DataDB) return;

  LoadPopupDistinct(&cboTyp(), "DocTyp", "Docs", true);
  fw::PopupMenu& months = popMonat();
  // Rows 0 to 11 hold the months, row 12 the separator and row 13 the blank entry. ListCount() - 1
  // = 13 therefore preselects the blank, which means no month filter.
  months.DeleteAllRows();
  for (int m = 1; m <= 12; ++m) months.AddRow(fw::Str(m));
  months.AddSeparator();
  months.AddRow("");
  months.SetListIndex(months.ListCount() - 1);
  LoadPopupDistinct(&popTransport(), "Transportdurch", "Docs", true);
  LoadPopupDistinct(&popStatus(), "Etikett", "Docs", true);
  LoadPopupDistinct(&popJahr(), "Jahr", "Docs", true);
  LoadPopupDistinct(&popBesteller(), "Besteller", "Docs", true);
  LoadPopupDistinct(&popMitarbeiter(), "Mitarbeiter", "Docs", true);
  LoadPopupDistinct(&popZahlart(), "Zahlart", "Docs", true);

  fw::SQLiteDatabase& db = *ZOVShared::DataDB;
  fw::Ref<fw::RecordSet> rs = db.SQLSelect("Select * from Clients");
  kListPhonesBook& list = lbName();
  // A failing client query is shown as an empty list.
  if (rs && !db.Error() && rs->RecordCount() > 0) {
    // Hidden while it fills, so that the list is not redrawn for each client.
    list.SetVisible(false);
    DWSearchField& field = dsearch();
    for (; !rs->EOF(); rs->MoveNext()) {
      const fw::String name = rs->Field("Name")->StringValue();
      // The visible text and the key go into the same row; Cell(row, 1) gives the key back
      // wherever a client is picked. NamePart later relies on the name standing before the dash.
      list.AppendRow(name + " - " + rs->Field("Adresse")->StringValue(), rs->Field("ID")->StringValue());
      field.Words.Append(name);
    }
    list.SetVisible(true);
    // Nothing is selected at the start, so a search without a pick carries no client condition.
    list.SetListIndex(-1);
    if (ZOVShared::Prefs) ApplyWindowStyle(*this);
    fw::App().SetMouseCursor(fw::MouseCursor::StandardPointer);
  } else {
    list.DeleteAllRows();
  }
}

// Hands the list the slider and canvas it works with; both are controls of this window and live as
// long as it does.
void Searchwindow::lbName_ObjectParam(kListPhonesBook& sender) {
  sender.sliderbar = &Slider1();
  sender.C1 = &Canvas1();
}

// Does two jobs in turn: it looks for the typed text among the clients, then moves the selection
// for the arrow keys. It returns false on every path, so the key still reaches the search field.
bool Searchwindow::dsearch_KeyDown(fw::RectControl&, const fw::String& key) {
  kListPhonesBook& list = lbName();
  // Remembered before the search below can clear the selection; the arrow steps count from this
  // row.
  const int entry = list.ListIndex();
  const fw::String text = dsearch().Text();
  const std::uint32_t code = fw::Asc(key);
  // Searches only until the first match. While FoundID is set the text is left alone, otherwise an
  // arrow key would jump back to the first match instead of moving on from it.
  if (!text.IsEmpty() && !FoundID) {
    if (list.ListCount() == 0) return false;
    list.SetListIndex(-1);
    for (int r = 0; r < list.ListCount(); ++r) {
      // The first row beginning with the text wins: "Mei" selects "Meier - Köln" if no earlier row
      // begins that way. Returning at once means that the key which finds a client does not also
      // move the selection.
      if (fw::StartsWith(list.Cell(r, 0), text)) {
        list.SetListIndex(r);
        ZOVShared::PickedID = list.Cell(r, 1);
        FoundID = true;
        return false;
      }
    }
  }
  // An empty field drops the earlier pick and lets the next text search again.
  if (text.IsEmpty()) {
    FoundID = false;
    ZOVShared::PickedID = "";
  }
  const int count = list.ListCount();
  // Code 30 moves up: row 4 goes to row 3, while row 0 or no selection goes to the last row.
  if (code == 30) {
    if (entry > 0) {
      // Asked again because a search without a match has just set the selection to -1; in that
      // case the key moves nothing.
      if (list.ListIndex() > 0) {
        list.SetListIndex(entry - 1);
        ShowName();
      }
    } else if (count > 0) {
      list.SetListIndex(count - 1);
      ShowName();
    }
  } else if (code == 31) {
    // Code 31 moves down. With 10 rows, row 3 goes to 4, no selection (-1) goes to 0, and row 9
    // wraps to 0 with a beep to mark the end.
    if (count >= 2) {
      if (entry >= count - 1) {
        list.SetListIndex(0);
        fw::Beep();
      } else {
        list.SetListIndex(entry + 1);
      }
      ShowName();
    } else if (count == 1) {
      list.SetListIndex(0);
      ShowName();
    }
  }
  return false;
}

// Carries the selected row over to PickedID and the search field. On a letter header or with no
// selection both keep their earlier values, so stepping across a header does not lose the last
// client.
void Searchwindow::ShowName() {
  kListPhonesBook& list = lbName();
  const int row = list.ListIndex();
  if (row < 0) return;
  const fw::String text = list.Cell(row, 0);
  if (fw::Len(text) == 1) return;  // a letter header
  ZOVShared::PickedID = list.Cell(row, 1);
  dsearch().SetText(NamePart(text));
}

// Returns true for clicks that pick nothing: row 0, places outside the rows and one-character
// letter headers. False lets the list go on and select the clicked row, which CalcFilter reads
// later.
bool Searchwindow::lbName_CellClick(fw::Listbox& sender, int row, int, int, int) {
  if (row <= 0 || row >= sender.ListCount()) return true;
  const fw::String text = sender.Cell(row, 0);
  if (fw::Len(text) == 1) return true;
  ZOVShared::PickedID = sender.Cell(row, 1);
  dsearch().SetText(NamePart(text));
  return false;
}

// Header rows are skipped because they stand for no client. The rows must be loaded already; on an
// empty list the loop finds nothing and the list is simply enabled.
void Searchwindow::SearchID(const fw::String& id) {
  kListPhonesBook& list = lbName();
  for (int r = 0; r < list.ListCount(); ++r) {
    if (!list.IsHeader(r) && list.Cell(r, 1).Exact(id)) {
      list.SetListIndex(r);
      // With the client fixed by the caller, the list and its slider must not offer another one.
      list.SetEnabled(false);
      Slider1().SetVisible(false);
      return;
    }
  }
  list.SetEnabled(true);
}

// Shows the canvas while the slider moves. Stopping and restarting the timer begins the 500 ms
// anew with each change, so the canvas goes 500 ms after the last movement, not after the first.
void Searchwindow::Slider1_ValueChanged(fw::Slider& sender) {
  fw::Timer& timer = sTimer();
  timer.SetMode(0);
  timer.SetPeriod(500);
  timer.SetMode(1);
  Canvas1().SetVisible(true);
  lbName().FindLabel(sender.Value());
}

void Searchwindow::sTimer_Action(fw::Timer&) { Canvas1().SetVisible(false); }

// Opens the picker at the field's lower left corner, in screen coordinates: with the window at
// (100, 50) and the field at (188, 463), 24 high, that is (288, 537). An empty answer keeps the
// date already in the field.
void Searchwindow::PickDate(fw::TextField& field) {
  fw::String picked = ShowDatePicker(Left() + field.Left(), Top() + field.Top() + field.Height());
  if (!picked.IsEmpty()) field.SetText(picked);
}

// Returning true consumes the click, so the mouse opens the picker instead of placing the cursor
// in the field.
bool Searchwindow::txDatum_MouseDown(fw::RectControl&, int, int) {
  PickDate(txDatum());
  return true;
}

bool Searchwindow::txFDatum_MouseDown(fw::RectControl&, int, int) {
  PickDate(txFDatum());
  return true;
}

// CalcFilter must come first, since Run works on the shared SearchSQL that it fills. Both messages
// return before Close, so the user can change the filter and try again.
void Searchwindow::btOK_Action(fw::PushButton&) {
  CalcFilter();
  fw::Ref<fw::RecordSet> rs;
  if (ZOVShared::DataDB) rs = SearchSQL.Run(*ZOVShared::DataDB);
  // Covers a missing database as well as a Run that gives no record set.
  if (!rs) {
    ShowErrorBox("Wählen Sie irgendeinen Filter aus!", "Fehler", nullptr);
    return;
  }
  // The query ran but matched no document. SearchSQL keeps it until the next search replaces it or
  // Cancel clears it.
  if (rs->EOF()) {
    ShowErrorBox("Ihre Auswahl liefert keine Ergebnisse!", "Definieren sie neue Suchkriterien!", nullptr);
    return;
  }
  Close();
}

void Searchwindow::btCancel_Action(fw::PushButton&) {
  // Callers read SearchSQL after the dialog, so it has to be emptied here, or they would take up
  // an earlier query.
  SearchSQL.Clear();
  Close();
}
