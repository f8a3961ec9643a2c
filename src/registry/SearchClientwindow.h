// The twin search windows "Suche": SearchClientwindow picks a client from
// Clients, SearchArtikelwindow an article from Artikel. Each lists every
// record under letter rows (kListPhonesBook), with a letter slider that jumps
// to a letter and shows it large for half a second, and a search field with
// completion and type-ahead.
//
// The chosen record's ID goes to ZOVShared::PickedID. The window empties it
// when it opens, so a pick made earlier (here or in the document search)
// never counts as this one's. Type-ahead searches on every key until a row
// is found; then Return closes the window with it; Escape closes it without
// one. Arrow keys in the field
// move through the rows (Down past the last row beeps). Main thread only.
#pragma once

#include <cstdint>

#include "fw/String.h"
#include "fw/Window.h"

namespace fw {
class Canvas;
class Graphics;
class Listbox;
class PushButton;
class RectControl;
class Slider;
class Timer;
}  // namespace fw
class DWSearchField;
class kListPhonesBook;

class SearchRecordwindow : public fw::Window {
 public:
  ~SearchRecordwindow() override;

  kListPhonesBook& lbName() const;
  fw::Slider& Slider1() const;
  fw::Canvas& Canvas1() const;
  fw::Timer& sTimer() const;
  DWSearchField& dsearch() const;
  fw::PushButton& PushButton1() const;

  // The ID of the row last found or moved to.
  fw::String ID;
  // The type-ahead has found a row; further keys do not search again.
  bool FoundID = false;

  void Slider1_ValueChanged(fw::Slider& sender);
  void lbName_ObjectParam(kListPhonesBook& sender);
  bool lbName_CellClick(fw::Listbox& sender, int row, int column, int x, int y);
  bool lbName_CellBackgroundPaint(fw::Listbox& sender, fw::Graphics& g, int row, int column);
  void sTimer_Action(fw::Timer& sender);
  bool dsearch_KeyDown(fw::RectControl& sender, const fw::String& key);
  bool dsearch_BeginSearch(DWSearchField& sender, const fw::String& text);
  void PushButton1_Action(fw::PushButton& sender);
  void Event_Open() override;
  // Escape with the search field empty (a filled one empties itself
  // first): the window closes without a pick.
  bool Event_KeyDown(const fw::String& key) override;

 protected:
  struct Source {
    const char* query;       // program text
    const char* nameField;   // record text before " - ", and the completion word
    const char* detailField; // record text after " - "
    bool hideWhileFilling;
  };
  SearchRecordwindow(const Source& source, bool withHeaderPicture);

 private:
  void ShowName();
  Source source_;
};

class SearchClientwindow : public SearchRecordwindow {
 public:
  SearchClientwindow();
};

class SearchArtikelwindow : public SearchRecordwindow {
 public:
  SearchArtikelwindow();
};
