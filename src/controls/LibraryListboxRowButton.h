// LibraryListboxRowButton: the small picture button at the right end of a
// source-list row. One image is seen through one of three masks: normal,
// pointer over it, pressed. The row places it (x, y) on every paint in which
// it is drawn; the list turns a release over it into RowButtonAction.
//
// Coordinates are the row's. The hit test includes both ends, so it reaches
// one pixel beyond the picture's right and bottom edges. A button without an
// image is never drawn or hit; a missing mask shows the image unmasked.
#pragma once

#include "fw/Ref.h"

namespace fw {
class Graphics;
class Picture;
}  // namespace fw

class LibraryListboxRowButton {
 public:
  LibraryListboxRowButton(fw::Ref<fw::Picture> image, fw::Ref<fw::Picture> normalMask,
                          fw::Ref<fw::Picture> downMask, fw::Ref<fw::Picture> overMask);
  virtual ~LibraryListboxRowButton();

  // A ready-made 16 x 16 button (a disc with an arrow), drawn in code.
  static fw::Ref<LibraryListboxRowButton> Standard();

  // Draws at (x, y) in the look of the state (pressed, over, normal).
  virtual void paint(fw::Graphics& g);
  // True when the release hit the button; clears the pressed and over flags.
  virtual bool mouseUp(int x, int y);
  // True when the press hit the button (the pressed flag follows).
  virtual bool mouseDown(int x, int y);
  virtual bool mouseDrag(int x, int y);
  // True when the over flag changed; leaving also ends a press.
  virtual bool mouseMove(int x, int y);

  int width() const;
  int height() const;
  bool IsPressed() const { return clicked; }
  bool IsOver() const { return toggle; }

  int x = 0;
  int y = 0;
  bool visible = true;
  bool visibleWhenNotSelected = false;

 private:
  bool hit(int px, int py) const;

  fw::Ref<fw::Picture> imgData;
  fw::Ref<fw::Picture> normalMask;
  fw::Ref<fw::Picture> overMask;
  fw::Ref<fw::Picture> pic;
  bool toggle = false;
  fw::Ref<fw::Picture> downMask;
  bool clicked = false;
};
