// Autocompletebox: the article autocomplete box of the central view's rows
// list. It lists article names, codes and prices (LoadAutocomplete reads
// them from table `Artikel`, optionally only those beginning with a text) and
// raises Clicked when the user chooses an entry.
//
// `Sourcelistbox` is the list it completes for; `Listautocomplete` is true
// while it offers completions; `Autocompletevalue` the text last completed.
#pragma once

#include "fw/Event.h"
#include "fw/Listbox.h"
#include "fw/String.h"

class Autocompletebox : public fw::Listbox {
 public:
  Autocompletebox();

  fw::Listbox* Sourcelistbox = nullptr;
  bool Listautocomplete = false;
  fw::String Autocompletevalue;

  // Fills the box with the articles of the run's database whose name or
  // code begins with `prefix` (all for ""), by name; false when the query
  // fails (the box is then empty).
  bool LoadAutocomplete(const fw::String& prefix = fw::String());
  // Selects the next (or previous) entry and keeps its name as the chosen
  // value.
  void Navigate(bool next);
  // Narrows the box to the articles beginning with `text`; Cancelfilter
  // lists them all again.
  void Filter(const fw::String& text) { LoadAutocomplete(text); }
  void Cancelfilter() { LoadAutocomplete(); }
  // The article name of the chosen entry ("" for none).
  fw::String ChosenArticle() const;

  fw::Event<void(Autocompletebox&)> Clicked;

  bool Event_CellClick(int row, int column, int x, int y) override;
  bool SetProperty(const fw::String& name, const fw::Variant& value) override;
};
