// PSButton: a small self-drawn button, 16 pixels of art high, in three
// styles (ButtonStyle):
//   0  push button with a centred caption; Action when pressed and released
//      inside;
//   1  pull-down: the caption is the current choice of a popup menu made
//      from the captions given to Initialize; Change when the choice changes;
//   2  settings button without caption that opens the same kind of menu; its
//      Caption is emptied before the menu shows, so every choice raises
//      Change and a dismissed menu leaves Caption empty.
// Menu entries "-" are separators. An "&" in an entry is shown literally and
// compared as written: choosing the current caption raises no Change. A
// disabled button shows its caption greyed and raises no Action.
#pragma once

#include <vector>

#include "fw/Canvas.h"
#include "fw/Event.h"
#include "fw/Ref.h"
#include "fw/String.h"

namespace fw {
class Picture;
}

class PSButton : public fw::Canvas {
 public:
  PSButton();
  ~PSButton() override;

  const fw::String& Caption() const { return caption_; }
  void SetCaption(const fw::String& caption);
  int ButtonStyle() const { return buttonStyle_; }
  void SetButtonStyle(int style);
  // Offset of the popup menu from the control's bottom-left corner.
  int MenuDX() const { return menuDX_; }
  void SetMenuDX(int dx) { menuDX_ = dx; }
  int MenuDY() const { return menuDY_; }
  void SetMenuDY(int dy) { menuDY_ = dy; }

  // For the menu styles, from the owner's Open handler: keeps the bottom edge
  // and makes the control 16 high (style 2 also 34 wide), splits `captions`
  // at `separator` (an empty `captions` takes the current Caption) and, when
  // Caption is empty, takes the first entry. With no entry at all Caption
  // stays empty.
  void Initialize(const fw::String& captions, const fw::String& separator);
  const std::vector<fw::String>& Captions() const { return captions_; }
  bool IsMouseDown() const { return mouseIsDown_; }

  fw::Event<void(PSButton&)> Action;
  fw::Event<void(PSButton&)> Change;

  void Event_Paint(fw::Graphics& g) override;
  bool Event_MouseDown(int x, int y) override;
  void Event_MouseUp(int x, int y) override;

  bool SetProperty(const fw::String& name, const fw::Variant& value) override;
  bool SetDesignText(const fw::String& text) override;

  // The art, drawn in code once and shared. RoundedRectGraphic: 29 x 32, rows
  // of 16 (normal at y 0, pressed at y 16): left cap 8 wide at x 0, middle
  // column at x 8, arrow end 12 wide at x 9, plain right cap 8 wide at x 21.
  // SettingsGraphic: 34 x 32, pressed state 16 below the normal one.
  static fw::Ref<fw::Picture> RoundedRectGraphic();
  static fw::Ref<fw::Picture> SettingsGraphic();

 private:
  // Shows the menu below the control; true when the choice changed Caption.
  bool MenuItemChanged(int x, int y);

  fw::String caption_;
  int buttonStyle_ = 0;
  int menuDX_ = 0;
  int menuDY_ = 0;
  std::vector<fw::String> captions_;
  bool mouseIsDown_ = false;
};
