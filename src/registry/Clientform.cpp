/*
 * Builds a client picker from a control table and a handler table and passes the choice on through
 * the shared ZOVShared::PickedClientID. LoadData fills the list and gives the search field its
 * words. Row clicks and searches only write the ID; Return and the OK button set confirmed_ and
 * close. Event_Open empties the ID at the start, and Event_Close empties it again unless
 * confirmed_ is set, so each way of closing passes through the same test.
 */
#include "registry/Clientform.h"

#include "common/ListFillers.h"
#include "common/TextConversions.h"
#include "common/WindowStyle.h"
#include "controls/DWSearchField.h"
#include "fw/FormBuilder.h"
#include "fw/Listbox.h"
#include "fw/PushButton.h"
#include "fw/Text.h"
#include "registry/Listencontrol.h"
#include "runtime/MessageBox.h"
#include "runtime/PickedID.h"
#include "runtime/ZOVShared.h"

namespace {

// The list's columns must keep the order of the fields LoadData asks for: the handlers read cell 0
// as the ID and cell 1 as the name. The control names are also the keys used by the accessors and
// kHandlers, so a rename has to be made in all three places.
const fw::ControlSpec kControls[] = {
    {"cnvVerlauf1", -1, "ActionBar", nullptr, 0, 0, 0, 820, 56, "LTR", -1, nullptr,
     {{"HeaderText", "Suche"}, {"HeaderCenter", true}, {"Border", true}, {"NextX", 5}, {"HeaderTextHeight", 15},
      {"RowTextHeight", 0}, {"Typ", 0}, {"ActionBar", false}, {"Resizeable", false}, {"Flat", false}}},
    {"Listekunden", -1, "Listbox", nullptr, 0, 25, 68, 775, 212, "LTRB", 0, "ID\tName\tAdresse\tHandy\tCode",
     {{"ColumnCount", 5}, {"ColumnWidths", "30,,220,90,0"}, {"HasHeading", true}, {"SelectionType", 0},
      {"ColumnsResizable", false}}},
    {"sfield", -1, "DWSearchField", nullptr, 0, 25, 292, 363, 28, "LB", 1, "",
     {{"HelpTag", "Name eingeben und mit Eingabe bestätigen"}, {"LiveSearch", true}, {"DrawFocusRing", false},
      {"HasCancelButton", true}, {"HasMenu", false}, {"Suppress", false}}},
    {"btnOK", -1, "PushButton", nullptr, 0, 575, 300, 102, 20, "RB", 2, "OK", {}},
    {"btncancel", -1, "PushButton", nullptr, 0, 689, 300, 111, 20, "RB", 3, "Abbrechen", {{"Cancel", true}}},
};

const fw::HandlerSpec kHandlers[] = {
    FW_ON(Listekunden, CellClick, &Clientform::Listekunden_CellClick),
    FW_ON(Listekunden, CellBackgroundPaint, &Clientform::Listekunden_CellBackgroundPaint),
    FW_ON(sfield, BeginSearch, &Clientform::sfield_BeginSearch),
    FW_ON(sfield, Open, &Clientform::sfield_Open),
    FW_ON(sfield, KeyDown, &Clientform::sfield_KeyDown),
    FW_ON(btnOK, Action, &Clientform::btnOK_Action),
    FW_ON(btncancel, Action, &Clientform::btncancel_Action),
};

}  // namespace

Clientform::Clientform() {
  SetTitle("Kundenliste");
  SetWidth(820);
  SetHeight(340);
  SetResizeable(true);
  SetFrame(1);
  SetVisible(false);
  fw::BuildForm(*this, kControls, kHandlers);
}

Clientform::~Clientform() = default;

fw::Listbox& Clientform::Listekunden() const { return Get<fw::Listbox>("Listekunden"); }
DWSearchField& Clientform::sfield() const { return Get<DWSearchField>("sfield"); }
fw::PushButton& Clientform::btnOK() const { return Get<fw::PushButton>("btnOK"); }
fw::PushButton& Clientform::btncancel() const { return Get<fw::PushButton>("btncancel"); }

void Clientform::Event_Open() {
  // Removes a choice left by an earlier use of the shared variable, which would otherwise let
  // Return or OK confirm a client nobody picked here.
  ZOVShared::PickedClientID = "";
  if (ZOVShared::Prefs) ApplyWindowStyle(*this);
}

void Clientform::Event_Close() {
  // Only Return and "OK" hand back a choice.
  if (!confirmed_) ZOVShared::PickedClientID = "";
  fw::Window::Event_Close();
}

void Clientform::sfield_Open(fw::RectControl&) { sfield().SetPlaceHolder("Name..."); }

void Clientform::LoadData(bool manufacture) {
  fw::Listbox& list = Listekunden();
  // Without a database the list isn't filled, but the window still works and can be cancelled.
  if (ZOVShared::DataDB)
    LoadListboxData("Clients", "ID,Name,Adresse,Handy,Code", &list, "", false,
                    manufacture ? " Where IsManufactur = 0" : "");
  Manufacture = manufacture;
  DWSearchField& field = sfield();
  for (int r = 0; r < list.ListCount(); ++r) field.Words.Append(list.Cell(r, 1));
  field.SetFocus();
}

bool Clientform::Listekunden_CellClick(fw::Listbox& sender, int row, int, int, int) {
  // Clicks outside the data rows are ignored and leave the current choice alone.
  if (row < 0 || row >= sender.ListCount()) return false;
  ZOVShared::PickedClientID = sender.Cell(row, 0);
  sfield().SetText(sender.Cell(row, 1));
  // Puts the focus in the field, whose KeyDown handler confirms the clicked row on Return.
  sfield().SetFocus();
  return false;
}

bool Clientform::Listekunden_CellBackgroundPaint(fw::Listbox& sender, fw::Graphics& g, int row, int) {
  PaintPickerRowBackground(sender, g, row);
  return true;
}

bool Clientform::sfield_BeginSearch(DWSearchField&, const fw::String& text) {
  fw::Listbox& list = Listekunden();
  for (int r = 0; r < list.ListCount(); ++r) {
    // The first match in list order wins. If no name fits, the earlier row and ID stay.
    if (TextStartsWith(list.Cell(r, 1), text)) {
      list.SetListIndex(r);
      ZOVShared::PickedClientID = list.Cell(r, 0);
      break;
    }
  }
  return false;
}

bool Clientform::sfield_KeyDown(fw::RectControl&, const fw::String& key) {
  if (!ZOVShared::PickedClientID.IsEmpty() && fw::Asc(key) == 13) {
    // Set before Close, because Event_Close discards the ID while this is false.
    confirmed_ = true;
    Close();
  }
  return false;
}

void Clientform::btnOK_Action(fw::PushButton&) {
  if (ZOVShared::PickedClientID.IsEmpty()) {
    ShowInfoBox("Achtung", "Bitte Auswahl treffen!", "", nullptr);
    return;
  }
  confirmed_ = true;
  Close();
}

// Leaves confirmed_ false, so Event_Close empties the ID.
void Clientform::btncancel_Action(fw::PushButton&) { Close(); }
