// Inputwindow: the window "Eingabe" that asks for one name - of a new user
// table (as built) or of a new column of a user table (PrepareNewColumn) -
// and hands it back in ZOVShared::PickedID.
//
// OK cleans the typed text: its first blank becomes "_", the German umlauts,
// "ß" and the accented vowels of Italian are spelled in ASCII ("ü" -> "ue",
// "à" -> "a"), then StripNonASCII (ASCII only, trimmed, only characters 0x20
// to 0x7E). A text that cleans to nothing is handed back as "" (as
// Abbrechen does) and closes the window. A name the cleaning changed is
// told first ("Die Tabelle erhält den Namen ..."): OK takes it, Abbrechen
// keeps the window open for another one.
// Any other name must be a safe SQL name before the window closes: letters,
// digits and "_", starting with a letter (a column name may hold blanks
// too: it only ever reaches a statement quoted); a table name moreover must not
// start with "sqlite_" nor be one of the program's own tables (case
// ignored). A name that breaks these rules is refused with "Name nicht
// erlaubt!" and the window stays open for a correction. Whether a user table
// of that name exists already is the caller's check. Abbrechen (Escape) and
// the window's own close button hand back "".
//
// Use: take Instance(), optionally PrepareNewColumn(), ShowModal(), read
// ZOVShared::PickedID. AskTableName/AskColumnName do all of it.
#pragma once

#include <vector>

#include "fw/String.h"
#include "fw/Window.h"

namespace fw {
class Label;
class PushButton;
class TextField;
}  // namespace fw
class ActionBar;
class labDescription;

class Inputwindow : public fw::Window {
 public:
  Inputwindow();
  ~Inputwindow() override;

  // The shared instance: made on first use and again after it closed, with
  // the texts as built and an empty input line.
  static Inputwindow& Instance();
  // Show the window (as built / for a new column) and return PickedID.
  static fw::String AskTableName();
  static fw::String AskColumnName();

  // The cleaning of OK: first blank to "_", umlauts and accents spelled in
  // ASCII, then StripNonASCII.
  static fw::String CleanInput(const fw::String& typed);
  // The program's own tables, which no user table may be named after.
  static const std::vector<fw::String>& ProgramTables();
  // The rules a cleaned, non-empty name must meet (see above).
  static bool IsAllowedTableName(const fw::String& name);
  static bool IsAllowedColumnName(const fw::String& name);
  // The rule a refused column name is told.
  static constexpr const char* kColumnRule =
      "Erlaubt sind nur Buchstaben (ohne Umlaute), Ziffern, Leerzeichen und \"_\", am Anfang ein Buchstabe.";

  // Mode: the name is a column name (set by PrepareNewColumn; false as
  // built, for a new user table).
  bool NewColumn() const { return newColumn_; }
  void SetNewColumn(bool v) { newColumn_ = v; }
  // Header "Neuen Spaltennamen eingeben", the uniqueness hint hidden, label
  // "Spaltennamen eingeben", and the column mode.
  void PrepareNewColumn();

  ActionBar& Headerbar() const;
  fw::TextField& txName() const;
  fw::PushButton& PushButton1() const;
  fw::PushButton& PushButton2() const;
  labDescription& labDescription1() const;
  fw::Label& Label1() const;
  labDescription& labDescription2() const;

  void PushButton1_Action(fw::PushButton& sender);
  void PushButton2_Action(fw::PushButton& sender);

  void Event_Open() override;
  void Event_Close() override;

 private:
  bool newColumn_ = false;
  bool answered_ = false;
};
