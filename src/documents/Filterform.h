// Filterform: the document filter dialog "ZOV - Filterkriterien". The user
// narrows the documents down by year, month, document type, paid state,
// issue date, due date and amount, all joined by AND or by OR; "Filter"
// builds the query (CalcFilter) into ListReportSQL and closes, "Abbrechen"
// and the close box empty ListReportSQL and close. Empty fields count for
// nothing; every opening starts with fresh lists and empty fields.
//
// The query is kept structured (FilterQuery): the columns of `Docs` to read
// (PrevSel) and the conditions as a SearchQuery, so every value is bound
// and every column name comes from the program. Texts are compared as they
// stand (a date or an amount matches only as stored); the month matches
// stored as "3" or "03", and "Ja" selects the paid documents (Bezahlt 1),
// "Nein" the others (0).
//
// Use: Filterform& f = Filterform::Instance(); f.PrevSel = {...};
// f.ShowModal(); read ListReportSQL. Main thread only.
#pragma once

#include <vector>

#include "data/FilterQuery.h"
#include "fw/Ref.h"
#include "fw/String.h"
#include "fw/Window.h"

namespace fw {
class PopupMenu;
class PushButton;
class RectControl;
class TextField;
}  // namespace fw

class Filterform : public fw::Window {
 public:
  Filterform();
  ~Filterform() override;

  // The shared instance: made on first use and again after it closed.
  static Filterform& Instance();

  // The columns of the base query; empty: every column of `Docs`.
  std::vector<fw::String> PrevSel;
  // When set, only the documents of this client (`KundeID`).
  fw::String ClientID;

  fw::PopupMenu& popJahr() const;
  fw::PopupMenu& cboTyp() const;
  fw::PopupMenu& popBezahlt() const;
  fw::PopupMenu& popMonat() const;
  fw::PopupMenu& cboKlausel() const;
  fw::TextField& txDatum() const;
  fw::TextField& txFDatum() const;
  fw::TextField& txBetrag() const;
  fw::PushButton& btOK() const;
  fw::PushButton& btCancel() const;

  // The criteria chosen, as ListReportSQL (empty without any); runs the
  // query once and tells the user when it finds nothing.
  void CalcFilter();

  void btOK_Action(fw::PushButton& sender);
  void btCancel_Action(fw::PushButton& sender);
  // A press in a date field picks its date below the field.
  bool txDatum_MouseDown(fw::RectControl& sender, int x, int y);
  bool txFDatum_MouseDown(fw::RectControl& sender, int x, int y);
  void Event_Open() override;
  void Event_Close() override;

 private:
  void PickDate(fw::TextField& field);
  // Set by the two buttons; a close without them is a cancel.
  bool decided_ = false;
};
