// Control routines shared by the control library: fixed colours, the system
// font, Return/Enter/Tab in edit fields, the edit context menu and finding a
// control by name. Main thread only.
#pragma once

#include <cstdint>

#include "fw/Color.h"
#include "fw/String.h"

namespace fw {
class Graphics;
class RectControl;
class TextEdit;
class Window;
}  // namespace fw

// Text size given to the library's controls (-1 at start: read as 0, the
// platform's default size).
extern std::int32_t TextSizeDefault;
std::int32_t DefaultTextSize();

fw::Color ColorDisabledBack();          // EBEBEB
fw::Color ColorToggleOn();              // 255, 199, 60
fw::Color ColorGrayPercent(int percent);  // 0 white, 100 black, < 0 the grey 96
fw::Color ColorHandleFill();            // FEFEFE
fw::Color ColorAlertRed();              // 225, 0, 0
fw::Color ColorSelectedText();          // black
fw::Color ColorSelectedBackInactive();  // white
fw::Color ColorSelectedTextInactive();  // black
fw::Color ColorInfoBack();              // FFFFE1

// The control of the window with this name (case ignored), the one with the
// lowest index; nullptr for a nil window or no match.
// The background of an unselected list row `w` x `h` as the program's lists
// paint it: without alternating colours a light cell with a pink bottom and
// an olive left line, with them every even row in the alternate colour.
void PaintPlainRowBackground(fw::Graphics& g, int w, int h, int row);

fw::RectControl* FindControlByName(fw::Window* window, const fw::String& name);
// Text fields, text areas and lists get the font "System" and
// DefaultTextSize; other controls are left alone.
void ApplySystemFont(fw::RectControl* control);
// Shows the edit menu (cut, copy, paste, delete, select all) at the mouse
// and carries out the chosen item. Always false, so that the click is not
// claimed.
bool BuildEditContextMenu(fw::TextEdit* field);
