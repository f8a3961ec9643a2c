// Listencontrol: a list of database rows (`Liste`) under a search field
// (`dsearch`). Typing in the field selects the first row whose second
// column (the name) begins with the text; Up and Down move the selection and
// show the row's name in the field; Return in the field raises Commandkey
// with 13 and nothing else; Return in the list moves the focus to the field.
//
// This is the first stage of the control: the list's own toolbar, cell
// editing and context menus come later.
#pragma once

#include <cstdint>

#include "fw/ContainerControl.h"
#include "fw/Event.h"
#include "fw/String.h"

namespace fw {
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

  // Empties the list; for three or more comma-separated headings one column
  // per part (a trailing comma adds a last, empty column), the first headed
  // "ID"; `widths` becomes the column-width list as given.
  void AddTitlelist(const fw::String& headings, const fw::String& widths);
  // Lists the `fields` (comma-separated; all when empty) of every row of
  // `table`, followed by `clause` (the program's own SQL text, never user
  // input). Table and field names are quoted. With `checkBoxColumn` column 0
  // is an unticked box and the fields start at column 1. `searchColumn` (an
  // index as text) adds that column's texts to the field's completion words.
  // Failures show "Fehler in der Ladelistenmethode!".
  void LoadListe(const fw::String& table, const fw::String& fields, bool checkBoxColumn, const fw::String& clause,
                 const fw::String& searchColumn);
  // The first cell of the selected row ("" for none); with several selected
  // rows "/" + first cell for each, joined.
  fw::String ReadID() const;
  void Seachfieldfocus();

  fw::Event<void(Listencontrol&)> ListSelect;
  fw::Event<void(Listencontrol&)> ActionNew;
  fw::Event<void(Listencontrol&)> Opening;
  fw::Event<void(Listencontrol&)> Updatet;
  fw::Event<void(Listencontrol&)> Barbuttonpressed;
  fw::Event<void(Listencontrol&, std::int32_t key)> Commandkey;
  fw::Event<void(Listencontrol&, int row, int column)> Cellkeydownenter;

  void Event_Open() override;

  bool dsearch_KeyDown(fw::RectControl& sender, const fw::String& key);
  bool Liste_KeyDown(fw::RectControl& sender, const fw::String& key);
  void Liste_Change(fw::Listbox& sender);

 private:
  void ShowSelectedName();

  fw::String table_;
  fw::String fields_;
};
