// Filterform: the document filter window "ZOV - Filterkriterien". The user
// picks a year, month, document type and paid state and may type a date, a
// due date, an amount and a client number, joined by "Und" or "Oder"; OK
// builds the query (CalcFilter) and closes, "Abbrechen" empties ListReportSQL
// and closes.
//
// The query is kept structured (FilterQuery): the columns of `Docs` to read
// (the base, PrevSel) and the conditions as a SearchQuery, so every value is
// bound and every column name comes from the program, checked and quoted.
// Nothing typed ever becomes SQL text.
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
class RadioButton;
class RecordSet;
class SQLiteDatabase;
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

  fw::PopupMenu& pJahr() const;
  fw::PopupMenu& pMonat() const;
  fw::PopupMenu& pTyp() const;
  fw::PopupMenu& pBezahlt() const;
  fw::TextField& txtDatum() const;
  fw::TextField& txtFaellig() const;
  fw::TextField& txtBetrag() const;
  fw::TextField& txtKunde() const;
  fw::RadioButton& rUnd() const;
  fw::RadioButton& rOder() const;
  fw::PushButton& btOK() const;
  fw::PushButton& btCancel() const;

  // The criteria chosen, as ListReportSQL; runs it and tells the user when it
  // finds nothing.
  void CalcFilter();

  void btOK_Action(fw::PushButton& sender);
  void btCancel_Action(fw::PushButton& sender);
  void Event_Open() override;
};
