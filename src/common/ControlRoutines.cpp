/*
 * Supplies small helpers for controls: a shared text size, fixed colours, a list row painter, a
 * lookup by name and the edit menu. The text size lives in a global that DefaultTextSize settles
 * and ApplySystemFont passes on to controls. The row painter reads its mode and alternate colour
 * from ZOVShared on every call, so a changed setting shows at the next paint. The edit menu reads
 * the field's state, shows the items and runs the chosen one before it returns.
 */
#include "common/ControlRoutines.h"

#include <cmath>

#include "common/TextUtilities.h"
#include "runtime/MessageBox.h"
#include "runtime/ZOVShared.h"
#include "fw/Clipboard.h"
#include "fw/Exceptions.h"
#include "fw/Graphics.h"
#include "fw/Keyboard.h"
#include "fw/Listbox.h"
#include "fw/MenuItem.h"
#include "fw/PushButton.h"
#include "fw/TextArea.h"
#include "fw/TextEdit.h"
#include "fw/Text.h"
#include "fw/Window.h"

std::int32_t TextSizeDefault = -1;

std::int32_t DefaultTextSize() {
  // Any negative value, not only -1, is replaced in the global itself, so code that reads
  // TextSizeDefault directly sees 0 after the first call.
  if (TextSizeDefault < 0) TextSizeDefault = 0;
  return TextSizeDefault;
}

void PaintPlainRowBackground(fw::Graphics& g, int w, int h, int row) {
  if (!ZOVShared::ListboxalternateColor) {
    g.SetForeColor(fw::Color::RGB(0xF8, 0xF8, 0xF7));
    g.FillRect(0, 0, w, h);
    g.SetForeColor(fw::Color::RGB(0xFE, 0xE5, 0xE9));
    g.DrawLine(1, h - 1, w - 2, h - 1);
    g.SetForeColor(fw::Color::RGB(0xCC, 0xCC, 0x99));
    g.DrawLine(1, 1, 1, h);
  } else if (row % 2 == 0) {
    // Row 0 counts as even and gets the colour; for odd rows nothing is drawn, so whatever is
    // already there stays.
    g.SetForeColor(ZOVShared::AlternateColor);
    g.FillRect(0, 0, w, h);
  }
}

fw::Color ColorDisabledBack() { return fw::Color::RGB(235, 235, 235); }
fw::Color ColorToggleOn() { return fw::Color::RGB(255, 199, 60); }
fw::Color ColorGrayPercent(int percent) {
  if (percent < 0) return fw::Color::RGB(96, 96, 96);
  // Each percent takes 2.55 off white: 20 gives 80 * 2.55 = 204. Above 100 the result turns
  // negative and is held at 0.
  int v = static_cast<int>(std::lround((100 - percent) * 2.55));
  if (v < 0) v = 0;
  return fw::Color::RGB(v, v, v);
}
fw::Color ColorHandleFill() { return fw::Color::RGB(254, 254, 254); }
fw::Color ColorAlertRed() { return fw::Color::RGB(225, 0, 0); }
fw::Color ColorSelectedText() { return fw::Color::RGB(0, 0, 0); }
fw::Color ColorSelectedBackInactive() { return fw::Color::RGB(255, 255, 255); }
fw::Color ColorSelectedTextInactive() { return fw::Color::RGB(0, 0, 0); }
fw::Color ColorInfoBack() { return fw::Color::RGB(255, 255, 225); }

fw::RectControl* FindControlByName(fw::Window* window, const fw::String& name) {
  if (!window) return nullptr;
  for (int i = 0; i < window->ControlCount(); ++i) {
    fw::RectControl& c = window->Control(i);
    if (c.Name() == name) return &c;
  }
  return nullptr;
}

void ApplySystemFont(fw::RectControl* control) {
  if (!control) return;
  if (control->IsA<fw::TextEdit>() || control->IsA<fw::Listbox>()) {
    control->SetTextFont("System");
    control->SetTextSize(DefaultTextSize());
  }
}

bool BuildEditContextMenu(fw::TextEdit* field) {
  if (!field) return false;
  bool editable = !field->ReadOnly();
  bool hasSelection = field->SelLength() > 0;
  bool clipboardText = true;
  try {
    fw::Clipboard clip;
    clipboardText = clip.TextAvailable();
  } catch (const fw::RuntimeException&) {
    clipboardText = true;  // cannot tell: offer the paste
  }
  fw::Ref<fw::MenuItem> menu = fw::New<fw::MenuItem>();
  auto add = [&](const fw::String& caption, const fw::String& name, bool enabled) {
    fw::Ref<fw::MenuItem> item = fw::New<fw::MenuItem>(caption);
    // The name, not the German caption, identifies the chosen item after the menu closes, so the
    // names here and in the comparisons below must match.
    item->SetName(name);
    item->SetEnabled(enabled);
    menu->Append(item);
  };
  add("&Ausschneiden", "edit_cut", editable && hasSelection);
  add("&Kopieren", "edit_copy", hasSelection);
  add(PlatformCaption("E&insetzen|E&infügen"), "edit_paste", editable && clipboardText);
  add("&Löschen", "edit_del", editable && hasSelection);
  add("-", "", true);
  add("&Alles markieren", "edit_selall", true);

  fw::Ref<fw::MenuItem> chosen = menu->PopUp();
  if (!chosen) return false;
  fw::String name = chosen->Name();
  if (name == "edit_cut") {
    // Copy must come first, because the next line removes the selected text.
    field->Copy();
    field->SetSelText(fw::String());
  } else if (name == "edit_copy") {
    field->Copy();
  } else if (name == "edit_paste") {
    field->Paste();
  } else if (name == "edit_del") {
    field->SetSelText(fw::String());
  } else if (name == "edit_selall") {
    field->SelectAll();
  }
  return false;
}
