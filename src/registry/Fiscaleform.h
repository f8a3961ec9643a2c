// Fiscaleform: the tax-code calculator "Berechnung Steuernummer". First
// name, surname and birth date are typed, the birth municipality is chosen
// in the municipality picker ("Suchen"), the sex with "Mann"/"Frau";
// "Berechne" shows the code and stores it in ZOVShared::CodiceFiscaleResult.
//
// "Berechne" while a field is empty, or the municipality's code is shorter
// than four characters (none chosen), says what is missing and computes
// nothing. The birth date is read as DD/MM/YYYY
// (the mask's separator, whatever the locale); a date that does not exist
// (31/02/1980) is "Datum falsch!" and changes nothing. Main thread only.
#pragma once

#include "fw/Window.h"

namespace fw {
class PushButton;
class RadioButton;
class TextField;
}  // namespace fw

class Fiscaleform : public fw::Window {
 public:
  Fiscaleform();
  ~Fiscaleform() override;

  fw::TextField& txtVorname() const;
  fw::TextField& txtNachname() const;
  fw::TextField& txtgeb() const;
  fw::TextField& txtort() const;
  fw::TextField& txtgemeinde() const;
  fw::TextField& txtnummer() const;
  fw::PushButton& btsearch() const;
  fw::PushButton& btcalc() const;
  fw::PushButton& btclose() const;
  fw::RadioButton& chkMann() const;
  fw::RadioButton& chkFrau() const;

  void btsearch_Action(fw::PushButton& sender);
  void btcalc_Action(fw::PushButton& sender);
  void btclose_Action(fw::PushButton& sender);
  void Event_Open() override;
};
