// kListPhonesBook: a list of names filed under letter header rows, like a
// phone book, with a jump slider (0 = "A" ... 25 = "Z") and a canvas that
// shows the current letter in large type.
//
// Rows: a header holds its letter in column 0 with cell tag -1; an entry
// holds its title-cased name in column 0 and its key in column 1. Loadinit
// (run by the list's Open) makes the headers "A" to "Z" and then "#", which
// collects names that begin with a digit or another sign (and empty names),
// so no name is ever dropped. Letters with diacritics file under their base
// letter (Ä under A, Ł under L); leading blanks are ignored.
//
// The list takes its Open and Change events itself: the owner fills the list
// after Open and sets `sliderbar` and `C1` in its ObjectParam handler.
#pragma once

#include "fw/Event.h"
#include "fw/Listbox.h"
#include "fw/Ref.h"
#include "fw/String.h"

namespace fw {
class Canvas;
class Picture;
class Slider;
}  // namespace fw

class kListPhonesBook : public fw::Listbox {
 public:
  // Header index of "#": after the 26 letters.
  static constexpr int kOtherIndex = 26;

  kListPhonesBook();
  ~kListPhonesBook() override;

  // Both may be left unset; they are not owned.
  fw::Slider* sliderbar = nullptr;
  fw::Canvas* C1 = nullptr;
  // The letter picture last drawn for C1 (also its backdrop).
  fw::Ref<fw::Picture> P1;

  // Inserts `text` (blanks trimmed, title case) directly below its header,
  // keyed by `key`, and selects it (Change runs). Needs Loadinit first;
  // without the headers nothing is inserted.
  void AppendRow(const fw::String& text, const fw::String& key);
  // Selects the header of letter `index` (0 "A" .. 25 "Z", 26 "#") and draws
  // the letter on C1. Other indexes do nothing.
  void FindLabel(int index);
  // Empties the list, builds the headers and raises ObjectParam.
  void Loadinit();

  // The header index a name files under: 0..25 for A..Z, kOtherIndex else.
  static int LetterIndexOf(const fw::String& text);
  // The header text of an index ("A".."Z", "#"); "" out of range.
  static fw::String LetterAt(int index);
  // Whether `row` is a header row; false for rows out of range.
  bool IsHeader(int row) const;

  fw::Event<void(kListPhonesBook&)> ObjectParam;

  void Event_Open() override;
  void Event_Change() override;
  bool Event_CellTextPaint(fw::Graphics& g, int row, int column, int x, int y) override;

 private:
  int alignmentOffset0_ = 0;
};
