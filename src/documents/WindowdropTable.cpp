/*
 * Lays out the column removal window and hands the chosen column to DropUserTableColumn. The
 * caller's Table and the text selected in pColumn go in, and the outcome comes back in Removed.
 * The window itself runs no SQL; the checks and the transaction lie behind that one call.
 */
#include "documents/WindowdropTable.h"

#include "common/WindowStyle.h"
#include "controls/ActionBar.h"
#include "documents/UserTables.h"
#include "fw/FormBuilder.h"
#include "fw/Label.h"
#include "fw/PopupMenu.h"
#include "fw/PushButton.h"
#include "fw/SQLiteDatabase.h"
#include "runtime/MessageBox.h"
#include "runtime/ZOVShared.h"

namespace {

// pColumn has no InitialValue, as its rows come from the caller. The bar is 574 wide, the same as
// the window's starting width.
const fw::ControlSpec kControls[] = {
    {"ActionBar1", -1, "ActionBar", nullptr, 0, 0, 0, 574, 41, "LTR", -1, nullptr,
     {{"HeaderText", "Spalte löschen"},
      {"HeaderCenter", true},
      {"Border", true},
      {"Flat", true},
      {"Resizeable", false},
      {"HeaderTextHeight", 12},
      {"RowTextHeight", 0},
      {"Typ", 1},
      {"NextX", 5},
      {"ActionBar", true}}},
    {"Label1", -1, "Label", nullptr, 0, 30, 99, 179, 20, "LB", -1, "Spalte auswählen", {}},
    {"pColumn", -1, "PopupMenu", nullptr, 0, 30, 121, 203, 20, "LB", 0, nullptr, {}},
    {"PushButton1", -1, "PushButton", nullptr, 0, 305, 122, 110, 20, "LB", 1, "Löschen", {}},
    {"PushButton2", -1, "PushButton", nullptr, 0, 427, 122, 117, 20, "LB", 2, "Abbrechen", {{"Cancel", true}}},
};

// Only the two buttons have handlers; choosing another column does nothing until "Löschen" is
// pressed.
const fw::HandlerSpec kHandlers[] = {
    FW_ON(PushButton1, Action, &WindowdropTable::PushButton1_Action),
    FW_ON(PushButton2, Action, &WindowdropTable::PushButton2_Action),
};

}  // namespace

WindowdropTable::WindowdropTable() {
  SetTitle("Spalte löschen");
  SetFrame(8);
  SetWidth(574);
  SetHeight(203);
  SetMinWidth(64);
  SetMinHeight(64);
  SetMaxWidth(32000);
  SetMaxHeight(32000);
  SetResizeable(true);
  SetMinimizeButton(true);
  SetMaximizeButton(false);
  fw::BuildForm(*this, kControls, kHandlers);
}

WindowdropTable::~WindowdropTable() = default;

WindowdropTable& WindowdropTable::Instance() { return fw::Shared<WindowdropTable>(); }

ActionBar& WindowdropTable::ActionBar1() const { return Get<ActionBar>("ActionBar1"); }
fw::Label& WindowdropTable::Label1() const { return Get<fw::Label>("Label1"); }
fw::PopupMenu& WindowdropTable::pColumn() const { return Get<fw::PopupMenu>("pColumn"); }
fw::PushButton& WindowdropTable::PushButton1() const { return Get<fw::PushButton>("PushButton1"); }
fw::PushButton& WindowdropTable::PushButton2() const { return Get<fw::PushButton>("PushButton2"); }

void WindowdropTable::Event_Open() {
  ApplyWindowStyle(*this);
  fw::Window::Event_Open();
}

// The question comes before the check for a chosen column, so it is asked even when the list has
// no selection.
void WindowdropTable::PushButton1_Action(fw::PushButton&) {
  if (!AskOkCancel("Achtung unwiederruflicher Löschvorgang!", "Wollen sie wirklich die ausgewählte Spalte löschen?",
                   "")) {
    Close();
    return;
  }
  // The entry's text is used as the column name, so the rows must hold the bare names;
  // DropUserTableColumn refuses a text that matches no user column.
  const fw::String column = pColumn().Text();
  if (column.IsEmpty()) return;  // nothing chosen: the window stays
  // Without an open database Removed keeps its value, false from the start, and the window still
  // closes. A refused or failed removal gives false as well.
  if (ZOVShared::DataDB) Removed = DropUserTableColumn(*ZOVShared::DataDB, Table, column);
  Close();
}

void WindowdropTable::PushButton2_Action(fw::PushButton&) { Close(); }
