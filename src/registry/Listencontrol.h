// Listencontrol: the records of one database table in a list (`Liste`) with a
// search field (`dsearch`) under it at the right. Column 0 of every row holds
// the record's ID, column 1 its name.
//
// The owner sets the columns (AddTitlelist), fills the list (LoadListe) and
// learns the choice through ListSelect or ReadID. Typing in the search field
// selects the first row whose name begins with the text; Up and Down move
// through the rows (round, Down past the last row beeps) and show the row's
// name in the field; Return in the field raises Commandkey with 13 and
// nothing else; Return in the list gives the field the focus.
//
// Table and field names come only from the program's own constants: each is
// checked (a letter or "_", then letters, digits, "_"; not sqlite_...) and
// quoted, and a name that fails the check
// loads nothing. The clause is program text too; every value is bound.
//
// The table and field list of the last load are shared by every instance
// (Tabellenname, Feldernamen): Refreshlist and DeleteRow reload with them.
// Main thread only.
#pragma once

#include <cstdint>

#include "fw/ContainerControl.h"
#include "fw/Event.h"
#include "fw/String.h"

namespace fw {
class Graphics;
class Listbox;
class RectControl;
}  // namespace fw

class DWSearchField;

class Listencontrol : public fw::ContainerControl {
 public:
  Listencontrol();
  ~Listencontrol() override;

  fw::Listbox& Liste() const;
  DWSearchField& dsearch() const;

  // The table and field list of the last load with a table, for all instances.
  static inline fw::String Tabellenname;
  static inline fw::String Feldernamen;

  // Empties the list; one column per comma-separated heading (a trailing
  // comma adds an empty last one), column 0 always headed "ID"; `widths`
  // becomes the column widths as given. Exactly two headings leave the list
  // without columns.
  void AddTitlelist(const fw::String& headings, const fw::String& widths);
  // Lists `fields` (comma-separated; all when empty) of every record of
  // `table`, followed by `clause` as given (a leading blank is the caller's).
  // Field k goes to column k - 1 (a check-box column takes the field as its
  // tick); with `checkBoxColumn` column 0 is an unticked box and field k goes
  // to column k. `searchColumn` (a column number as text, "" none) appends
  // that column's texts to the field's completion words. An empty table does
  // nothing. A failing query leaves the list empty and hidden without a
  // message; a query without records leaves it empty and shown. Any other
  // failure shows "Fehler in der Ladelistenmethode!".
  void LoadListe(const fw::String& table, const fw::String& fields, bool checkBoxColumn, const fw::String& clause,
                 const fw::String& searchColumn);
  // Column 0 of the selected row ("" for none or no rows); under multiple
  // selection "/" + column 0 of each selected row, top down ("/12/15").
  fw::String ReadID() const;
  // Column 1 of the first row whose column 0 equals `id`; "" for none.
  fw::String ReadText(const fw::String& id) const;
  // Whether a row's column 1 equals `text`; with `clearSelection` every row
  // is deselected on the way. Never selects a row.
  bool ListfindString(const fw::String& text, bool clearSelection);
  // LoadListe(Tabellenname, Feldernamen, false, "", "").
  void Refreshlist();
  // Asks once ("Wollen Sie den ausgewählten Datensatz wirklich löschen?")
  // and deletes every selected record in one transaction, each ID bound; a
  // refused delete rolls the whole set back and shows the database error.
  // Reloads and raises Updatet after the question was answered yes.
  void DeleteRow();
  void Showfirst();
  void Deselect();
  void Multiselectenable();
  void HideSearch();
  void Showsearch();
  void Seachfieldfocus();
  void DelSearch();

  fw::Event<void(Listencontrol&, const fw::String& id)> ListSelect;
  fw::Event<void(Listencontrol&)> Opening;
  fw::Event<void(Listencontrol&)> Updatet;
  fw::Event<void(Listencontrol&, std::int32_t key)> Commandkey;
  fw::Event<void(Listencontrol&, int row, int column)> Cellkeydownenter;

  void Event_Open() override;

  bool dsearch_KeyDown(fw::RectControl& sender, const fw::String& key);
  bool Liste_KeyDown(fw::RectControl& sender, const fw::String& key);
  void Liste_Change(fw::Listbox& sender);
  bool Liste_CellTextPaint(fw::Listbox& sender, fw::Graphics& g, int row, int column, int x, int y);
  bool Liste_CellBackgroundPaint(fw::Listbox& sender, fw::Graphics& g, int row, int column);

 private:
  void ShowName();
};

// The row background every picker list paints: the selection colour for a
// selected row; with alternating rows the even rows in the alternate colour;
// else F8F8F7 with a pale line under the row and one at the column's left.
void PaintPickerRowBackground(fw::Listbox& list, fw::Graphics& g, int row);
