// Jahrmenuitem: an item of the year menu ("Arbeitsjahr"); its text is a year
// as written in Docs.Jahr. Choosing it makes the text's leading number the
// main window's working year (0 for a text without one) and reloads the
// document list of the current section, whose SetYear moves the check mark
// and rewrites the header. Returns false, as the item is its own handler.
//
// The item acts by itself rather than through a handler bound by name, so
// it is not auto-enabled (the layer would disable it for lack of one).
#pragma once

#include "fw/MenuItem.h"

class Jahrmenuitem : public fw::MenuItem {
 public:
  explicit Jahrmenuitem(const fw::String& text = {});
  bool Event_Action() override;
};
