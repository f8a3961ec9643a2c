// Actionbutton: one entry of an ActionBar (a tool, a tab or a hint text).
//
// All fields are public: the bar, its painting and the windows read and
// write them directly. Painting settles Left (when 0), Width and Height; until
// an entry's first paint its Width is 0 and the mouse cannot hit it.
// Typ: 1 tool or tab, 2 hint text (never pressed or hovered), 3 tool with
// enabled and marked states; any other value draws only the picture.
#pragma once

#include "fw/Ref.h"
#include "fw/String.h"

namespace fw {
class Graphics;
class Picture;
}  // namespace fw

class Actionbutton {
 public:
  Actionbutton(const fw::String& text, int left, const fw::String& tag, int type);
  virtual ~Actionbutton();

  // Draws the entry with its left edge at px (used when Left is 0); pe says
  // whether the bar's parent control is enabled. Does nothing while hidden.
  virtual void Paint(fw::Graphics& g, int px, bool pe);
  // Kept for subclasses; the bar never calls them.
  virtual bool MouseDrag(int x, int y);
  virtual bool MouseUp(int x, int y);
  virtual bool MouseMove(int x, int y);

  // True when x lies strictly inside the entry's painted span.
  bool Hits(int x) const { return Left < x && x < Left + Width; }

  fw::String text;
  fw::Ref<fw::Picture> rowPicture;
  fw::String tag;
  bool selected = false;
  int Left = 0;
  int Width = 0;
  int Height = 0;
  int TextSize = 0;
  bool Mouseover = false;
  bool Rightsite = false;
  fw::String Tooltip;
  int Typ = 1;
  // False: the entry is neither drawn nor answers the mouse.
  bool Visibile = true;
  bool Marked = false;
  bool Enabled = true;
};
