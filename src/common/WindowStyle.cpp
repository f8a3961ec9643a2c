/*
 * Gives windows and containers a common background colour, sets the preferred font on their text
 * controls, and keeps a window's bounds in the preferences. All of it needs ZOVShared::Prefs to be
 * set up first. Styling lets exceptions reach the caller, while the two size functions turn
 * framework exceptions into an error message.
 */
#include "common/WindowStyle.h"

#include "runtime/ZOVShared.h"
#include "prefs/plist.h"
#include "fw/ComboBox.h"
#include "fw/ContainerControl.h"
#include "fw/Exceptions.h"
#include "fw/Label.h"
#include "fw/PopupMenu.h"
#include "fw/TextArea.h"
#include "fw/TextField.h"
#include "fw/Window.h"

namespace {

const fw::Color kBackColor = fw::Color::RGB(0xEC, 0xEC, 0xE6);

// The chosen font, "" for the system font.
fw::String ChosenFont() {
  fw::String font = ZOVShared::Prefs->root->GetString("Systemfont", "System");
  return font == "System" ? fw::String() : font;
}

template <class Owner>
void ApplyFont(Owner& owner) {
  fw::String font = ChosenFont();
  if (font.IsEmpty()) return;
  // Only controls that exist at this moment get the font, so style the window after adding its
  // controls.
  for (int i = 0; i < owner.ControlCount(); ++i) {
    fw::RectControl& c = owner.Control(i);
    // ComboBox is a PopupMenu.
    if (c.IsA<fw::TextField>() || c.IsA<fw::Label>() || c.IsA<fw::TextArea>() || c.IsA<fw::PopupMenu>())
      c.SetTextFont(font);
  }
}

}  // namespace

void ApplyWindowStyle(fw::Window& window) {
  window.SetBackColor(kBackColor);
  window.SetHasBackColor(true);
  ApplyFont(window);
}

void ApplyWindowStyle(fw::ContainerControl& container) {
  container.SetBackColor(kBackColor);
  container.SetHasBackColor(true);
  ApplyFont(container);
}

void SaveWindowSize(fw::Window* window) {
  try {
    // The throw lands in the catch below, so a null window ends in the same message as a failed
    // store.
    if (!window) throw fw::NilObjectException("window");
    ZOVShared::Prefs->root->SetWindow(window->Title(), *window);
    // A failed save is reported by the preferences themselves.
    ZOVShared::Prefs->Save();
  } catch (const fw::RuntimeException&) {
    ZOVShared::ShowError("Error", "Saving Sizing values from form");
  }
}

void LoadWindowSize(fw::Window* window) {
  try {
    if (!window) throw fw::NilObjectException("window");
    ZOVShared::Prefs->root->GetWindow(window->Title(), *window);
    // The limits differ: a top of 9 becomes 1 and 10 stays, while a left of 0 to 9 stays and only
    // a negative one is moved.
    if (window->Top() < 10) window->SetTop(1);
    if (window->Left() < 0) window->SetLeft(1);
  } catch (const fw::RuntimeException&) {
    ZOVShared::ShowError("Error", "Loading Sizing values from form");
  }
}
