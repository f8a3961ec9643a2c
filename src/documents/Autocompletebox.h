// Autocompletebox: the article autocomplete box of the central view's rows
// list, a container of a framed rectangle (`Rectangle1`) holding the option
// list (`optionList`: name, net and gross price as amounts with the
// configured decimals, and the VAT rate as `Artikel` stores it) and the link "Aktualisieren" (`labLink1`), which reads the
// articles again.
//
// The box keeps every article name of table `Artikel` in memory with its
// net price, gross price and VAT rate (LoadAutocomplete), lists those whose
// name begins with the typed text in any case, sorted by name (Filter,
// Cancelfilter), and lets the user choose one with the arrow keys (Navigate,
// the chosen name in `Autocompletevalue`) or a click, which writes the name
// straight into the article cell of the first selected row of
// `Sourcelistbox` and raises Clicked.
//
// Filtering works on the words held, never on the database: the names are
// kept sorted once per load, a text that only grows the previous one
// searches the previous matches alone, and the option list is filled in
// order in one pass, or left as it is when the growing text keeps the same
// words listed.
//
// `Listautocomplete` is true while the box serves the cell being typed;
// `ArticleColumn` is the article column of `Sourcelistbox` (set by the view
// for its list mode). The box and its list never take the focus. Main
// thread only.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "fw/ContainerControl.h"
#include "fw/Color.h"
#include "fw/Event.h"
#include "fw/String.h"

class labLink;

namespace fw {
class Graphics;
class Listbox;
class Rectangle;
}  // namespace fw

class Autocompletebox : public fw::ContainerControl {
 public:
  Autocompletebox();
  ~Autocompletebox() override;

  fw::String Autocompletevalue;
  bool Listautocomplete = false;
  fw::Listbox* Sourcelistbox = nullptr;
  int ArticleColumn = 3;

  fw::Rectangle& Rectangle1() const;
  fw::Listbox& optionList() const;
  labLink& labLink1() const;

  // Reads the articles again (not while the input help is off; an empty
  // table keeps the words held) and empties the list until the next Filter.
  void LoadAutocomplete();
  // The same, done when the words are first needed (a box that is never
  // used reads nothing).
  void LoadAutocompleteWhenNeeded() { loadPending_ = true; }
  // Lists the articles whose name begins with `text`, any case.
  void Filter(const fw::String& text) { LocateString(text); }
  // Lists every article.
  void Cancelfilter() { LocateString(fw::String()); }
  // Selects the next (or previous) entry, never wrapping, and makes its
  // name the chosen value.
  void Navigate(bool next);
  // Places the box under the cell (row, column) of `list` - above it when
  // the box's parent has no room below - and never over it; moved left as
  // far as needed to stay inside the parent.
  void HangUnder(const fw::Listbox& list, int row, int column);
  // An article stored meanwhile, offered from the next Filter on.
  void AddNewWord(const fw::String& name, const fw::String& net, const fw::String& gross, const fw::String& rate);
  std::size_t WordCount();

  fw::Event<void(Autocompletebox&)> Clicked;

  bool SetProperty(const fw::String& name, const fw::Variant& value) override;
  void Event_Open() override;

  // Handlers of the box's own controls.
  void Rectangle1_Open(fw::Rectangle& sender);
  void optionList_Open(fw::Listbox& sender);
  bool optionList_CellBackgroundPaint(fw::Listbox& sender, fw::Graphics& g, int row, int column);
  bool optionList_CellClick(fw::Listbox& sender, int row, int column, int x, int y);
  bool labLink1_OnClick(labLink& sender);

 private:
  struct Word {
    fw::String name, net, gross, rate;
    std::string folded;  // the name lower-cased, for the prefix test
    bool ascii = false;  // name and folded name are plain ASCII of equal length
  };
  void LocateString(const fw::String& text);
  void SelectRow(int row);
  static Word MakeWord(const fw::String& name, const fw::String& net, const fw::String& gross,
                       const fw::String& rate);
  // Whether word `w` begins with the text whose lower-cased form is
  // `wanted` (`length` code points; `asciiWanted` when plain ASCII of that
  // length).
  static bool Matches(const Word& w, const std::string& wanted, std::size_t length, bool asciiWanted);
  void Sorted();  // order_ after a change of the words
  void EnsureLoaded();  // a load asked for when needed, done now

  std::vector<Word> words_;
  bool loadPending_ = false;
  std::vector<int> order_;    // indexes of words_ in the list's order of names
  bool orderStale_ = true;
  // The last listing: its lower-cased text and the words it listed, in order.
  std::string lastWanted_;
  bool lastValid_ = false;
  std::vector<int> listed_;
  fw::String selText_;
  fw::Color selectioncolor_;
};
