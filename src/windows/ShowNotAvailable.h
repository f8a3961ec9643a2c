// ShowNotAvailable: the note for a command whose window is not part of the
// program yet: an information box titled with the command's name that says
// "Diese Funktion ist noch nicht verfügbar." Main thread; blocks until closed.
#pragma once

#include "fw/String.h"

void ShowNotAvailable(const fw::String& function);
