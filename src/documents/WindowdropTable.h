// WindowdropTable: the window "Spalte löschen" that removes one of the user's
// own columns, with all its values, from a user table. The caller sets
// `Table`, appends the removable columns to `pColumn` and shows the window
// modally; it reloads what it shows afterwards, whatever happened.
//
// "Löschen" asks "Wollen sie wirklich die ausgewählte Spalte löschen?": Cancel
// closes the window unchanged; OK with no column chosen leaves it open; OK
// with a column rebuilds the table without it (DropUserTableColumn: one
// transaction, rolled back at the first failure, which is shown) and closes
// the window. "Abbrechen", Escape and the close button close it unchanged.
//
// Use: WindowdropTable& w = WindowdropTable::Instance(); w.Table = name;
// w.pColumn().AddRow(...); w.ShowModal(); read Removed. Main thread only.
#pragma once

#include "fw/String.h"
#include "fw/Window.h"

namespace fw {
class Label;
class PopupMenu;
class PushButton;
}  // namespace fw

class ActionBar;

class WindowdropTable : public fw::Window {
 public:
  WindowdropTable();
  ~WindowdropTable() override;

  // The shared instance: made on first use and again after it closed, so
  // every opening starts with no columns and an empty Table.
  static WindowdropTable& Instance();

  // The user table a column is removed from, named as in the database.
  fw::String Table;
  // True once the chosen column was removed.
  bool Removed = false;

  ActionBar& ActionBar1() const;
  fw::Label& Label1() const;
  fw::PopupMenu& pColumn() const;
  fw::PushButton& PushButton1() const;
  fw::PushButton& PushButton2() const;

  void PushButton1_Action(fw::PushButton& sender);
  void PushButton2_Action(fw::PushButton& sender);

  void Event_Open() override;
};
