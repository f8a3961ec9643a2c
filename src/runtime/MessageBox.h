// Message boxes: the one modal box every window warns, informs and asks
// through, and the wrappers for the common cases.
//
// MessageBox returns 1 when the first button was pressed, 2 for the second
// button (also for the first one when only a second caption was given: it is
// then shown in the first position), 0 for the cancel button, Escape, or a box
// shown without any caption. Icon codes: 16 stop, 32 question, 48 caution,
// 64 note, anything else none. A second caption that begins with ":" makes the
// second button the default one. A box showing one button (a notice) has it
// pressed by Return and by Escape. Every text goes through PlatformCaption.
// While the box is open the arrow pointer is shown; the caller's cursor is
// back when the call returns. A parent that is absent or hidden gives an
// application-modal box. Main thread only; blocks until a button is pressed.
#pragma once

#include "fw/String.h"

namespace fw {
class Window;
class MessageDialog;
}  // namespace fw

// The part before the first "|" ("E&insetzen|E&infügen" -> "E&insetzen").
fw::String PlatformCaption(const fw::String& text);

int MessageBox(const fw::String& title, int iconCode, const fw::String& message,
               const fw::String& explanation, const fw::String& firstCaption,
               const fw::String& secondCaption, bool showCancel, fw::Window* parent = nullptr);

// "Fehler", stop icon, one button "&OK".
void ShowErrorBox(const fw::String& message, const fw::String& explanation,
                  fw::Window* parent = nullptr);
// Caution icon, one button "&OK".
void ShowWarningBox(const fw::String& title, const fw::String& message,
                    const fw::String& explanation, fw::Window* parent = nullptr);
// Note icon, one button "&OK".
void ShowInfoBox(const fw::String& title, const fw::String& message, const fw::String& explanation,
                 fw::Window* parent = nullptr);
// "&Ja" and the cancel button "&Nein": true for "&Ja" only (Escape is false).
bool AskYesNo(const fw::String& title, const fw::String& message, const fw::String& explanation,
              fw::Window* parent = nullptr);
// As AskYesNo, but Return presses "&Nein" too: for a question whose "&Ja"
// loses the user's work.
bool AskYesNoDefaultNo(const fw::String& title, const fw::String& message,
                       const fw::String& explanation, fw::Window* parent = nullptr);
// "&OK" and "Abbre&chen": true for "&OK".
bool AskOkCancel(const fw::String& title, const fw::String& message,
                 const fw::String& explanation, fw::Window* parent = nullptr);
// "&Ja", "Nein", "Abbre&chen": 1, 2 or 0 (also Escape).
int AskYesNoCancel(const fw::String& title, const fw::String& message,
                   const fw::String& explanation, fw::Window* parent = nullptr);

// How MessageBox sets up its dialog (buttons, captions, default and Escape
// roles, icon and texts) without showing it. Returns true when the second
// caption was moved into the first position. Exposed for tests.
bool SetUpMessageBox(fw::MessageDialog& dialog, const fw::String& title, int iconCode,
                     const fw::String& message, const fw::String& explanation,
                     const fw::String& firstCaption, const fw::String& secondCaption,
                     bool showCancel);
