// Modal dialogs of the report kit and their standard button row.
//
// ShowDialog prepares a dialog while it is hidden (wait cursor, centring over
// the parent, movable-modal frame, the standard buttons, its infDialog Load),
// shows it modally and keeps it on OpenDialogs while it is up. The dialog
// hands its outcome back through DialogResult (1 = confirmed) and
// DialogValues. Main thread only; dialogs may nest.
#pragma once

#include <cstdint>
#include <vector>

#include "fw/Ref.h"
#include "fw/String.h"

class CNamedValues;
namespace fw {
class PushButton;
class Window;
}  // namespace fw

extern std::int32_t DialogResult;
extern std::int32_t DialogParam;
// Created by the report designer's window when it opens.
extern fw::Ref<CNamedValues> DialogValues;
// The dialogs being shown by ShowDialog, innermost last.
extern std::vector<fw::Window*> OpenDialogs;

// DialogResult = 0; nothing more for nil. A Load below 0 closes the window
// unshown. Errors of the preparation or of showing reach the caller, with
// the cursor restored and the stack entry removed.
void ShowDialog(fw::Window* window, std::int32_t param, fw::Window* parent);
// The last entry of OpenDialogs; nullptr when none is open.
fw::Window* TopDialog();
// Places btnnext, btnprevious, btnok, btncancel, btnapply from the right and
// btnaction, btnuser, (btncancel beside btnprevious), btnpermissions from the
// left, 13 px above the bottom edge, with the standard captions; btncancel
// becomes "&Fertig" without btnok and btnnext, and the Escape button.
void LayoutDialogButtons(fw::Window& window);
void PlaceDialogButton(fw::PushButton* button, bool rightToLeft, int& x, int bottom,
                       const fw::String& caption);
// Without btnnext: btncancel becomes "S&chliessen" at the right, btnok and
// btnapply are hidden.
void LayoutCloseButtons(fw::Window& window);
// "Ja" / "Nein" question box: true only for "Ja".
bool ConfirmYesNo(const fw::String& message);
