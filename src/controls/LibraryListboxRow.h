// LibraryListboxRow: one row of the painted source list. Its text gives its
// kind: exactly "-" is a separator line, a text beginning with "#" a section
// header showing the rest, anything else an ordinary row with an optional
// picture and row button.
//
// The list fills the row's surface (background, selection) and then calls
// Paint; mouse positions are the row's own (origin at its top left corner).
// A row without a button answers False to every mouse operation, except a
// separator's MouseDown, which answers True.
#pragma once

#include "fw/Ref.h"
#include "fw/String.h"
#include "fw/Variant.h"

namespace fw {
class Graphics;
class Picture;
}  // namespace fw

class LibraryListboxRowButton;

class LibraryListboxRow {
 public:
  explicit LibraryListboxRow(const fw::String& text);
  virtual ~LibraryListboxRow();

  bool IsSeparator() const;
  bool IsHeader() const;

  virtual void Paint(fw::Graphics& g);
  virtual bool MouseDown(int x, int y);
  virtual bool MouseDrag(int x, int y);
  virtual bool MouseUp(int x, int y);
  virtual bool MouseMove(int x, int y);

  fw::String text;
  fw::Ref<fw::Picture> rowPicture;
  fw::Ref<LibraryListboxRowButton> button;
  fw::Variant tag;
  bool selected = false;
};
