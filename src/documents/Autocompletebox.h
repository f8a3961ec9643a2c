// Autocompletebox: the article autocomplete box of the central view's rows
// list. It keeps every article name of table `Artikel` in memory with its
// net price, gross price and VAT rate (LoadAutocomplete), lists those whose
// name begins with the typed text, sorted by name (Filter, Cancelfilter),
// and lets the user choose one with the arrow keys (Navigate, the chosen
// name in `Autocompletevalue`) or a click, which writes the name straight
// into the article cell of `Sourcelistbox` and raises Clicked.
//
// `Listautocomplete` is true while the box serves the cell being typed;
// `ArticleColumn` is the article column of `Sourcelistbox` (set by the view
// for its list mode). Main thread only.
#pragma once

#include <vector>

#include "fw/Event.h"
#include "fw/Listbox.h"
#include "fw/String.h"

class Autocompletebox : public fw::Listbox {
 public:
  Autocompletebox();

  fw::Listbox* Sourcelistbox = nullptr;
  bool Listautocomplete = false;
  fw::String Autocompletevalue;
  int ArticleColumn = 3;

  // Reads the articles again (not while the input help is off; an empty
  // table keeps the words held) and empties the list until the next Filter.
  void LoadAutocomplete();
  // Lists the articles whose name begins with `text`, any case.
  void Filter(const fw::String& text) { LocateString(text); }
  // Lists every article.
  void Cancelfilter() { LocateString(fw::String()); }
  // Selects the next (or previous) entry, never wrapping, and makes its
  // name the chosen value.
  void Navigate(bool next);
  // An article stored meanwhile, offered from the next Filter on.
  void AddNewWord(const fw::String& name, const fw::String& net, const fw::String& gross, const fw::String& rate);
  // The article name of the chosen entry ("" for none).
  fw::String ChosenArticle() const;
  std::size_t WordCount() const { return words_.size(); }

  fw::Event<void(Autocompletebox&)> Clicked;

  bool Event_CellClick(int row, int column, int x, int y) override;
  bool Event_CellBackgroundPaint(fw::Graphics& g, int row, int column) override;
  bool SetProperty(const fw::String& name, const fw::Variant& value) override;

 private:
  struct Word {
    fw::String name, net, gross, rate;
  };
  void LocateString(const fw::String& text);
  void SelectRow(int row);
  std::vector<Word> words_;
  fw::String selText_;
};
