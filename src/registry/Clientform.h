// Clientform: the client chooser "Kundenliste". The caller calls LoadData
// (true: only the clients whose IsManufactur is 0, the supplier choice),
// shows the window modally and reads ZOVShared::PickedClientID afterwards.
//
// A row click or a search (Return or Enter in the field; the first row whose
// name begins with the text) chooses a client; Return closes the window when
// a client is chosen, "OK" too (else "Bitte Auswahl treffen!"). "Abbrechen",
// Escape and the close box empty PickedClientID, so a cancelled window never
// hands back a choice. Main thread only.
#pragma once

#include "fw/String.h"
#include "fw/Window.h"

namespace fw {
class Graphics;
class Listbox;
class PushButton;
class RectControl;
}  // namespace fw
class DWSearchField;

class Clientform : public fw::Window {
 public:
  Clientform();
  ~Clientform() override;

  fw::Listbox& Listekunden() const;
  DWSearchField& sfield() const;
  fw::PushButton& btnOK() const;
  fw::PushButton& btncancel() const;

  void LoadData(bool manufacture);
  bool Manufacture = false;

  bool Listekunden_CellClick(fw::Listbox& sender, int row, int column, int x, int y);
  bool Listekunden_CellBackgroundPaint(fw::Listbox& sender, fw::Graphics& g, int row, int column);
  bool sfield_BeginSearch(DWSearchField& sender, const fw::String& text);
  void sfield_Open(fw::RectControl& sender);
  bool sfield_KeyDown(fw::RectControl& sender, const fw::String& key);
  void btnOK_Action(fw::PushButton& sender);
  void btncancel_Action(fw::PushButton& sender);
  void Event_Open() override;
  void Event_Close() override;

 private:
  bool confirmed_ = false;
};
