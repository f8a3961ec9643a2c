// Saveform: the output choice window "Speichern - Drucken" of the express
// delivery note: save and print, save only, print only (each saving choice
// for invoicing or for the account statement only), back to the note, or
// cancel. The answer is left in SaveformChoice for the caller to read after
// the window has closed:
//   0 to 5  the index of the entry selected when confirmed (OK or Return);
//   9       "Abbrechen" (the caller sets 9 before showing the window, so a
//           window closed any other way also reads 9);
//   10      "Zurück" or Escape.
//
// Use (Dokucontrol::Savenewexpress): SaveformChoice = 9; Instance();
// SetRechnung(not account-only); ShowModal(); read SaveformChoice.
//
// Opening preselects "Nur Drucken" when the preference `Printout` is
// "Normal", else the entry of `Latestpref` (1 when unset or outside 0 to
// 5); SetRechnung then replaces that preselection. Up and Down move the
// selection without wrapping, Return confirms, Escape goes back; every key
// is consumed while the window's own controls do not take it (the OK button
// has the focus first). Closing writes the selected index to `Latestpref`,
// whichever way the window closed. Main thread only.
#pragma once

#include <cstdint>

#include "fw/Window.h"

namespace fw {
class Label;
class PopupMenu;
class PushButton;
}  // namespace fw

// The answer of the last Saveform (see above).
inline std::int32_t SaveformChoice = 9;

class Saveform : public fw::Window {
 public:
  Saveform();
  ~Saveform() override;

  // The shared instance: made on first use and again after it closed.
  static Saveform& Instance();

  // Selects entry 0 ("Speichern + Drucken (Für Rechnung)") for invoicing,
  // else entry 1 ("Speichern + Drucken (Ohne Rechnung)").
  void SetRechnung(bool forInvoice);

  fw::Label& Label1() const;
  fw::PopupMenu& cbolist() const;
  fw::PushButton& btCancel() const;
  fw::PushButton& btBack() const;
  fw::PushButton& btOK() const;

  void cbolist_Open(fw::PopupMenu& sender);
  void btOK_Action(fw::PushButton& sender);
  void btCancel_Action(fw::PushButton& sender);
  void btBack_Action(fw::PushButton& sender);

  void Event_Open() override;
  bool Event_KeyDown(const fw::String& key) override;
  void Event_Close() override;

 private:
  void Answer(std::int32_t choice);
};
