// Comuneform: the municipality picker "Gemeindeauswahl". It lists the
// municipalities of "cities.csv" in the data folder's "db" folder, those of
// South Tyrol also under their German names, lets the user find one by
// typing (Return searches the completed name and arms, a second Return takes
// it) or by clicking, shows the static map of the chosen place (fetched from
// the map service, a picture only) and prints it with "Drucken", and
// hands the chosen row back through ZOVShared::ComuneName, ComunePostcode,
// ComunePhonePrefix, ComuneProvince and ComuneCode.
//
// The five results are emptied when the window opens; "OK" without a
// selected row, "Abbrechen" and Escape hand back nothing (ComuneName "").
//
// "cities.csv": UTF-8, lines end at LF, CR or CR LF; line 1 is a heading;
// double quotes are deleted, then the line is split at ";". Fields used
// (trimmed): 3 cadastral code, 4 postcode, 5 Italian name, 6 province,
// 9 telephone prefix. A line with fewer than ten fields (an empty line too)
// is skipped. A missing file shows the download window and "Neu laden"; an
// unreadable one "Kann Datenbank der Gemeinden nicht öffnen!". "Neu laden"
// while the file is still missing says so and where it belongs (it does
// not open the download window again). Main thread.
#pragma once

#include <cstdint>

#include "fw/String.h"
#include "fw/Window.h"
#include "online/GoogleMaps.h"

namespace fw {
class BevelButton;
class Graphics;
class HTMLViewer;
class Listbox;
class PushButton;
class RectControl;
class Slider;
}  // namespace fw
class DWSearchField;
class btnPushButton;
class btnToolButton;

class Comuneform : public fw::Window {
 public:
  Comuneform();
  ~Comuneform() override;

  fw::Listbox& lbGemeinde() const;
  DWSearchField& DWSearchField1() const;
  fw::Slider& sZoom() const;
  btnPushButton& btnOK() const;
  btnPushButton& btnAbbrechen() const;
  btnToolButton& btnDrucken() const;
  fw::BevelButton& btrefresh() const;
  fw::HTMLViewer& ViewIt() const;

  void Loadlist();
  void ShowMap();
  // The German name of a South Tyrol municipality, "" for none (case
  // ignored, no trimming).
  static fw::String Germanname(const fw::String& italian);
  // Takes the selected row (nothing without one) and closes.
  void goon();

  fw::String maptype;
  fw::String mapurl;
  bool fistclick = false;
  GoogleMaps gDirections;

  bool lbGemeinde_CellBackgroundPaint(fw::Listbox& sender, fw::Graphics& g, int row, int column);
  bool lbGemeinde_CellClick(fw::Listbox& sender, int row, int column, int x, int y);
  bool DWSearchField1_BeginSearch(DWSearchField& sender, const fw::String& text);
  bool DWSearchField1_KeyDown(fw::RectControl& sender, const fw::String& key);
  void sZoom_ValueChanged(fw::Slider& sender);
  void btnOK_Action(fw::PushButton& sender);
  void btnAbbrechen_Action(fw::PushButton& sender);
  void btnDrucken_Action(fw::BevelButton& sender);
  void btrefresh_Action(fw::BevelButton& sender);
  void Event_Open() override;
};
