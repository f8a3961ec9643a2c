/*
 * Tells the user that the named function is not available yet.
 */
#include "mainwindow/ShowNotAvailable.h"

#include "common/MessageBox.h"

void ShowNotAvailable(const fw::String& function) {
  ShowInfoBox(function, "Diese Funktion ist noch nicht verfügbar.", "", nullptr);
}
