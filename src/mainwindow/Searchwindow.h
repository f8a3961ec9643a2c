// Searchwindow: the document search dialog "ZOV - Suche". The user picks a
// client from the letter-grouped client list and any of the filters (type,
// year, month, status, carrier, orderer, employee, payment type, dates,
// amount, paid state), joined by AND or OR. The search button builds the
// query (CalcFilter) into the shared SearchSQL, runs it and closes only when
// it finds documents; the cancel button empties SearchSQL; the window's close
// button changes nothing shared. The chosen client's key goes to
// ZOVShared::PickedID.
//
// Callers take the shared instance and show it modally, then read SearchSQL.
#pragma once

#include "fw/String.h"
#include "fw/Window.h"

namespace fw {
class Canvas;
class Listbox;
class PopupMenu;
class PushButton;
class RectControl;
class Slider;
class TextField;
class Timer;
}  // namespace fw

class DWSearchField;
class kListPhonesBook;

class Searchwindow : public fw::Window {
 public:
  Searchwindow();
  ~Searchwindow() override;

  // Set while a type-ahead match is selected; typing then searches no more
  // until a key leaves the name field empty.
  bool FoundID = false;

  // ---- controls ------------------------------------------------------------------
  kListPhonesBook& lbName() const;
  fw::Canvas& Canvas1() const;
  fw::Slider& Slider1() const;
  DWSearchField& dsearch() const;
  fw::PopupMenu& popJahr() const;
  fw::PopupMenu& popMonat() const;
  fw::TextField& txDocid() const;
  fw::PopupMenu& cboTyp() const;
  fw::PopupMenu& popStatus() const;
  fw::PopupMenu& popTransport() const;
  fw::PopupMenu& popBesteller() const;
  fw::PopupMenu& popZahlart() const;
  fw::PopupMenu& popMitarbeiter() const;
  fw::TextField& txDatum() const;
  fw::TextField& txFDatum() const;
  fw::TextField& txBetrag() const;
  fw::PopupMenu& popBezahlt() const;
  fw::PopupMenu& cboKlausel() const;
  fw::Timer& sTimer() const;

  // Preselects the client keyed `id` and locks the list (the slider hides);
  // an unknown key leaves the list usable with nothing selected.
  void SearchID(const fw::String& id);

  // ---- handlers --------------------------------------------------------------------
  void Event_Open() override;
  void lbName_ObjectParam(kListPhonesBook& sender);
  bool dsearch_KeyDown(fw::RectControl& sender, const fw::String& key);
  bool lbName_CellClick(fw::Listbox& sender, int row, int column, int x, int y);
  void Slider1_ValueChanged(fw::Slider& sender);
  void sTimer_Action(fw::Timer& sender);
  bool txDatum_MouseDown(fw::RectControl& sender, int x, int y);
  bool txFDatum_MouseDown(fw::RectControl& sender, int x, int y);
  void btOK_Action(fw::PushButton& sender);
  void btCancel_Action(fw::PushButton& sender);

  // ---- the filter ------------------------------------------------------------------
  // Reads the controls into the query; replaces SearchSQL when at least one
  // condition was chosen, else leaves it as it was.
  void CalcFilter();

 private:
  void ShowName();
  void PickDate(fw::TextField& field);
};
