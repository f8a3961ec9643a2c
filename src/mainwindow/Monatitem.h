// Monatitem: an item of the month menu ("Monat"); its text is "Alle" or a
// month number "01" to "12". Choosing "Alle" sets the main window's working
// month to "0" (all months), any other item to its text's number in two
// digits; then the document list of the current section is reloaded, whose
// SetYear moves the check mark and rewrites the header. Returns false.
//
// Not auto-enabled, for the reason given with Jahrmenuitem.
#pragma once

#include "fw/MenuItem.h"

class Monatitem : public fw::MenuItem {
 public:
  explicit Monatitem(const fw::String& text = {});
  bool Event_Action() override;
};
