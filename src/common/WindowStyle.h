// The common look of the program's windows and the saved place of the main
// window. They reach the settings through ZOVShared::Prefs. Main thread.
#pragma once

namespace fw {
class ContainerControl;
class Window;
}  // namespace fw

// Background ECECE6; when the preference "Systemfont" (stored as "System"
// when missing) names another font than "System", that font on every text
// field, label, text area, combo box and popup menu. Without preferences it
// throws NilObjectException after setting the background.
void ApplyWindowStyle(fw::Window& window);
void ApplyWindowStyle(fw::ContainerControl& container);
// Stores the window's title and bounds under its title and saves the
// preferences; any failure shows "Saving Sizing values from form".
void SaveWindowSize(fw::Window* window);
// Restores title and bounds stored under the window's title (storing the
// present ones when there are none, in memory only); a top below 10 becomes
// 1, a left below 0 becomes 1. Any failure shows "Loading Sizing values
// from form". Never writes the file.
void LoadWindowSize(fw::Window* window);
