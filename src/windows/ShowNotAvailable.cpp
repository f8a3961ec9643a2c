/*
 * Passes the given command name and a fixed sentence to ShowInfoBox, without a parent window.
 */
#include "windows/ShowNotAvailable.h"

#include "runtime/MessageBox.h"

void ShowNotAvailable(const fw::String& function) {
  ShowInfoBox(function, "Diese Funktion ist noch nicht verfügbar.", "", nullptr);
}
