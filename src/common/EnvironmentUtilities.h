// Environment, clipboard and cursor utilities: small calls between the
// program and the system. They keep no state of their own.
#pragma once

#include "fw/String.h"

// The application's mouse cursor becomes the wait cursor.
void ShowWaitCursor();
// The arrow, then no application cursor at all (windows decide again).
void ShowArrowCursor();

// ShortVersion "." MinorVersion, then "." BugVersion when either flag is set,
// then "." NonReleaseVersion with `withNonRelease`.
fw::String AppVersionText(bool withBug, bool withNonRelease);
// The application object's infApp name when it has one, else the display
// name of the application's folder (AppBundle); "" when there is none.
fw::String ApplicationTitle();

// The clipboard's text; "" when it holds none (a picture, for example).
fw::String ClipboardPasteSelection();
// The text becomes the clipboard's only content.
void ClipboardCopySelection(const fw::String& text);

// $USERNAME, else $USER; "" when neither is set.
fw::String CurrentUserName();
// $COMPUTERNAME trimmed, else $HOSTNAME before its first ".", else the system
// host name (gethostname, no shell) before its first "."; "" on any failure.
fw::String ComputerName();

// Opens the address in the browser: "www..." gets "http://" first. Only
// http, https and mailto addresses are handed to the desktop's URL handler;
// anything else (or a failure to open) shows an error box. Returns true when
// the address was handed over and taken.
bool OpenWebAddress(const fw::String& address);
