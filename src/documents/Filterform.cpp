/*
 * Lets the user choose criteria for `Docs` and leaves the resulting query in the shared
 * ListReportSQL, which the caller reads once the window has closed. The control and handler tables
 * build the window, and opening it fills the lists from the database. The filter button turns the
 * choices into a query and tries it out; cancelling or closing the window empties the shared
 * query. A flag set by both buttons tells the close event whether the result has been settled.
 */
#include "documents/Filterform.h"

#include "calendar/ShowDatePicker.h"
#include "common/EnvironmentUtilities.h"
#include "common/ListFillers.h"
#include "common/WindowStyle.h"
#include "fw/Date.h"
#include "fw/FormBuilder.h"
#include "fw/PopupMenu.h"
#include "fw/PushButton.h"
#include "fw/RecordSet.h"
#include "fw/SQLiteDatabase.h"
#include "fw/Text.h"
#include "fw/TextField.h"
#include "runtime/MessageBox.h"
#include "runtime/ZOVShared.h"

namespace {

// The names here are the keys the accessors and the handler table use, so a rename has to be made
// in all of them. The row order of two menus matters as well: CalcFilter tests popBezahlt for row
// 1 (Ja) and row 2 (Nein), and takes cboKlausel row 0 as AND and row 1 as OR.
const fw::ControlSpec kControls[] = {
    {"cnvVerlauf1", -1, "ActionBar", nullptr, 0, 0, 52, 681, 20, "LTR", -1, nullptr,
     {{"HeaderText", ""}, {"Typ", 1}, {"NextX", 5}, {"HeaderTextHeight", 12}, {"Flat", false}, {"Border", false},
      {"Resizeable", false}, {"ActionBar", false}}},
    {"Label1", -1, "Label", nullptr, 0, 30, 84, 146, 20, "LT", -1, "Jahr", {}},
    {"popJahr", -1, "PopupMenu", nullptr, 0, 196, 84, 124, 20, "LT", 0, nullptr, {}},
    {"Label2", -1, "Label", nullptr, 0, 30, 116, 100, 20, "LT", -1, "Dokumenttyp", {}},
    {"cboTyp", -1, "PopupMenu", nullptr, 0, 196, 116, 216, 20, "LT", 1, nullptr, {}},
    {"Label3", -1, "Label", nullptr, 0, 30, 190, 146, 20, "LT", -1, "Bezahltstatus", {}},
    {"popBezahlt", -1, "PopupMenu", nullptr, 0, 196, 190, 124, 20, "LT", 2, nullptr,
     {{"InitialValue", "\nJa\nNein"}, {"ListIndex", 0}}},
    {"cnvVerlauf2", -1, "ActionBar", nullptr, 0, 0, 154, 681, 20, "LTR", -1, nullptr,
     {{"HeaderText", ""}, {"Typ", 1}, {"NextX", 5}, {"HeaderTextHeight", 12}, {"Flat", false}, {"Border", false},
      {"Resizeable", false}, {"ActionBar", false}}},
    {"btOK", -1, "PushButton", nullptr, 0, 566, 448, 95, 20, "RB", 3, "Filter", {{"Default", true}}},
    {"btCancel", -1, "PushButton", nullptr, 0, 440, 448, 114, 20, "RB", 4, "Abbrechen", {{"Cancel", true}}},
    {"Label4", -1, "Label", nullptr, 0, 30, 241, 146, 20, "LT", -1, "Ausstellungsdatum", {}},
    {"txDatum", -1, "TextField", nullptr, 0, 196, 239, 106, 22, "LT", 5, "", {}},
    {"Label5", -1, "Label", nullptr, 0, 30, 275, 146, 20, "LT", -1, "Fälligkeitsdatum", {}},
    {"txFDatum", -1, "TextField", nullptr, 0, 196, 275, 106, 22, "LT", 6, "", {}},
    {"Label6", -1, "Label", nullptr, 0, 30, 315, 146, 20, "LT", -1, "Gesamtbetrag", {}},
    {"txBetrag", -1, "TextField", nullptr, 0, 196, 315, 106, 22, "LT", 7, "", {{"Alignment", 3}}},
    {"labDescription1", -1, "labDescription", nullptr, 0, 30, 448, 305, 20, "LB", -1,
     "Leere Felder werden nicht beachtet!", {{"Multiline", true}}},
    {"Label7", -1, "Label", nullptr, 0, 347, 84, 65, 20, "LT", -1, "Monat", {}},
    {"popMonat", -1, "PopupMenu", nullptr, 0, 418, 84, 80, 20, "LT", 8, nullptr, {}},
    {"Label8", -1, "Label", nullptr, 0, 30, 389, 146, 20, "LT", -1, "Übereinstimmung", {}},
    {"cboKlausel", -1, "PopupMenu", nullptr, 0, 196, 389, 302, 20, "LT", 9, nullptr,
     {{"InitialValue", "Alle Werte verbinden (AND)\nNur einzelne Werte (OR)"}, {"ListIndex", 0}}},
    {"labDescription2", -1, "labDescription", nullptr, 0, 30, 14, 621, 33, "LT", -1,
     "Durch die Auswahl bestimmter Filterkriterien wird die Ausgabeliste auf diese Auswahl beschränkt.",
     {{"Multiline", true}}},
};

// The menus have no handlers: their choices are read when CalcFilter runs, not when they change.
const fw::HandlerSpec kHandlers[] = {
    FW_ON(btOK, Action, &Filterform::btOK_Action),
    FW_ON(btCancel, Action, &Filterform::btCancel_Action),
    FW_ON(txDatum, MouseDown, &Filterform::txDatum_MouseDown),
    FW_ON(txFDatum, MouseDown, &Filterform::txFDatum_MouseDown),
};

// The selected row's text; "" without a selection.
fw::String Chosen(const fw::PopupMenu& p) { return p.ListIndex() < 0 ? fw::String() : p.Text(); }

}  // namespace

// ---- the window --------------------------------------------------------------------

Filterform::Filterform() {
  SetTitle("ZOV - Filterkriterien");
  SetFrame(8);  // a sheet: modal within its parent when shown within one
  SetWidth(681);
  SetHeight(488);
  SetResizeable(true);
  SetMinimizeButton(true);
  SetMaximizeButton(false);
  SetVisible(false);
  // The accessors look controls up by name, so they can be used only after this call.
  fw::BuildForm(*this, kControls, kHandlers);
}

Filterform::~Filterform() = default;

Filterform& Filterform::Instance() { return fw::Shared<Filterform>(); }

fw::PopupMenu& Filterform::popJahr() const { return Get<fw::PopupMenu>("popJahr"); }
fw::PopupMenu& Filterform::cboTyp() const { return Get<fw::PopupMenu>("cboTyp"); }
fw::PopupMenu& Filterform::popBezahlt() const { return Get<fw::PopupMenu>("popBezahlt"); }
fw::PopupMenu& Filterform::popMonat() const { return Get<fw::PopupMenu>("popMonat"); }
fw::PopupMenu& Filterform::cboKlausel() const { return Get<fw::PopupMenu>("cboKlausel"); }
fw::TextField& Filterform::txDatum() const { return Get<fw::TextField>("txDatum"); }
fw::TextField& Filterform::txFDatum() const { return Get<fw::TextField>("txFDatum"); }
fw::TextField& Filterform::txBetrag() const { return Get<fw::TextField>("txBetrag"); }
fw::PushButton& Filterform::btOK() const { return Get<fw::PushButton>("btOK"); }
fw::PushButton& Filterform::btCancel() const { return Get<fw::PushButton>("btCancel"); }

void Filterform::Event_Open() {
  // The stored types, an empty row (no criterion) chosen.
  fw::PopupMenu& types = cboTyp();
  // Fills the list with the distinct types found in `Docs`. The empty row is added after that and
  // selected by its position as the last one.
  LoadPopupDistinct(&types, "DocTyp", "Docs", false);
  types.AddRow("");
  types.SetListIndex(types.ListCount() - 1);
  fw::PopupMenu& months = popMonat();
  months.DeleteAllRows();
  for (int m = 1; m <= 12; ++m) months.AddRow(fw::Str(m));
  months.AddSeparator();
  months.AddRow("");
  // The empty row after the separator is the last one. While it is selected, Chosen gives an empty
  // text and the month adds no condition.
  months.SetListIndex(months.ListCount() - 1);
  // The stored years and an empty row chosen; with none stored, this year
  // alone and nothing chosen.
  fw::PopupMenu& years = popJahr();
  LoadPopupDistinct(&years, "Jahr", "Docs", false);
  if (years.ListCount() > 0) {
    years.AddRow("");
    years.SetListIndex(years.ListCount() - 1);
  } else {
    years.AddRow(fw::Str(fw::Date().Year()));
    // With -1 selected, Chosen returns an empty text, so the one year offered doesn't filter until
    // the user picks it.
    years.SetListIndex(-1);
  }
  if (ZOVShared::Prefs) ApplyWindowStyle(*this);
  ShowArrowCursor();
  fw::Window::Event_Open();
}

void Filterform::Event_Close() {
  // Reached with decided_ still false when the window is closed by neither button. Without this,
  // the caller would read the query of an earlier filter as the new result.
  if (!decided_) ListReportSQL.Clear();
  fw::Window::Event_Close();
}

void Filterform::CalcFilter() {
  fw::String month = Chosen(popMonat());
  // Pads "3" to "03"; "12" and the empty text stay as they are.
  if (fw::Len(month) == 1) month = "0" + month;
  FilterQuery q;
  q.columns = PrevSel;
  SearchQuery& w = q.where;
  using C = SearchQuery::Column;
  // Anything but the OR row, including no selection, joins the conditions with AND.
  w.SetConnector(cboKlausel().ListIndex() >= 1 ? SearchQuery::Connector::Or : SearchQuery::Connector::And);
  w.Add(C::KundeID, ClientID);
  w.Add(C::Doctyp, Chosen(cboTyp()));
  w.Add(C::Jahr, Chosen(popJahr()));
  // The month as a number: stored as "3" or as "03", it matches alike.
  w.AddMonth(month);
  w.Add(C::Totale, txBetrag().Text());
  w.AddDate(C::Datum, txDatum().Text());
  w.AddDate(C::Faellig, txFDatum().Text());
  // "Ja": paid (Bezahlt 1), "Nein": not paid (0), as the client page lists them.
  if (popBezahlt().ListIndex() == 1) w.AddNumber(C::Bezahlt, 1);
  // Row 0, the empty one, adds neither condition, so the paid state is left out of the query.
  if (popBezahlt().ListIndex() == 2) w.AddNumber(C::Bezahlt, 0);
  // With no criteria the shared query is emptied rather than left alone, as it may still hold the
  // filter of an earlier run.
  if (q.IsEmpty()) {
    ListReportSQL.Clear();
    return;
  }
  // Stored before the trial run, so the caller gets the query even when it finds nothing or no
  // database is open.
  ListReportSQL = q;
  if (ZOVShared::DataDB) {
    // The rows are used only to see whether there are any; the caller receives the query, not this
    // result. A null result shows no message, so a failed query isn't reported as an empty one.
    fw::Ref<fw::RecordSet> rs = q.Run(*ZOVShared::DataDB);
    if (rs && rs->EOF())
      ShowInfoBox("Filter", "Es wurden keine zutreffenden Datensätze gefunden!",
                  "Legen sie neue Filterkriterien fest", this);
  }
  // The search is over: the standard pointer, never a wait cursor left on.
  ShowArrowCursor();
}

void Filterform::btOK_Action(fw::PushButton&) {
  // Both this and the flag have to come before Close: Event_Close empties ListReportSQL as long as
  // decided_ is false.
  CalcFilter();
  decided_ = true;
  Close();
}

void Filterform::btCancel_Action(fw::PushButton&) {
  ListReportSQL.Clear();
  decided_ = true;
  Close();
}

void Filterform::PickDate(fw::TextField& field) {
  // The picker opens at the field's lower left corner, the window's position added to the field's.
  // With the window at 100, 50 the field txDatum (196, 239, height 22) gives 296, 311. An empty
  // result leaves the date already in the field.
  const fw::String picked = ShowDatePicker(Left() + field.Left(), Top() + field.Top() + field.Height());
  if (!picked.IsEmpty()) field.SetText(picked);
}

bool Filterform::txDatum_MouseDown(fw::RectControl&, int, int) {
  PickDate(txDatum());
  return true;
}

bool Filterform::txFDatum_MouseDown(fw::RectControl&, int, int) {
  PickDate(txFDatum());
  return true;
}
