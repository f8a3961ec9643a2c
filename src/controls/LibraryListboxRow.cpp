/*
 * Draws one row into the surface it is given and hands mouse events on to the row's button. The
 * text decides the kind on each call, so changing it changes the row at once. Painting an ordinary
 * row also places its button, and the button's hit test uses that place, so a row must be painted
 * before mouse positions mean anything to it.
 */
#include "controls/LibraryListboxRow.h"

#include <algorithm>

#include "common/TextConversions.h"
#include "controls/LibraryListboxRowButton.h"
#include "fw/Color.h"
#include "fw/Graphics.h"
#include "fw/Picture.h"

LibraryListboxRow::LibraryListboxRow(const fw::String& t) : text(t) {}
LibraryListboxRow::~LibraryListboxRow() = default;

bool LibraryListboxRow::IsSeparator() const { return text.Exact("-"); }
bool LibraryListboxRow::IsHeader() const { return TextStartsWith(text, "#"); }

void LibraryListboxRow::Paint(fw::Graphics& g) {
  const int W = g.Width();
  const int H = g.Height();
  // Rows lower than 14 pixels still get a font of at least 1 pixel.
  g.SetTextSize(std::max(1, H - 13));

  if (IsSeparator()) {
    g.SetForeColor(fw::Color::RGB(29, 29, 29));
    g.DrawLine(10, H / 2, W - 20, H / 2);
    g.SetForeColor(fw::Color::RGB(204, 204, 204));
    g.DrawLine(10, H / 2 + 1, W - 20, H / 2 + 1);
    return;
  }

  if (IsHeader()) {
    fw::String shown = TextAfter(text, "#", false);
    g.SetBold(false);
    const int ascent = g.TextAscent();
    const int wrap = std::max(1, W - 12);
    // The darker copy sits one pixel below the lighter one drawn over it, which gives the text an
    // engraved look. The order matters: the later copy must stay on top.
    g.SetForeColor(fw::Color::RGB(102, 102, 102));
    g.DrawString(shown, 12, static_cast<int>((H + ascent) / 2.0 + 1), wrap, true);
    g.SetForeColor(fw::Color::RGB(204, 153, 153));
    g.DrawString(shown, 12, static_cast<int>((H + ascent) / 2.0), wrap, true);
    return;
  }

  int tx = 6;
  int margin = 12;
  if (rowPicture && rowPicture->Width() > 0 && rowPicture->Height() > 0) {
    const int pw = rowPicture->Width();
    const int ph = rowPicture->Height();
    // The smaller ratio keeps the proportions and may also enlarge. A 32 x 32 picture in a 200 x
    // 18 row gets min(6.25, 0.5625), so it is drawn 18 x 18 and the text starts at x 28.
    const double t = std::min(static_cast<double>(W) / pw, static_cast<double>(H) / ph);
    const int dw = static_cast<int>(pw * t);
    const int dh = static_cast<int>(ph * t);
    g.DrawPicture(rowPicture, 6, 2, dw, dh, 0, 0, pw, ph);
    tx = static_cast<int>(pw * t + 10);
    margin = static_cast<int>(pw * t + 16);
  }
  g.SetForeColor(fw::Color::RGB(204, 204, 204));
  const int y = static_cast<int>((H + g.TextAscent()) / 2.0 - 1);
  if (!button) {
    g.DrawString(text, tx, y, std::max(1, W - margin), true);
    return;
  }
  // The button's width is kept free even while it is hidden, so selecting the row does not rewrap
  // its text. With width 200, a 16-pixel button and no picture, the text spans 6 to 178 and the
  // button starts at 179.
  g.DrawString(text, tx, y, std::max(1, W - button->width() - margin), true);
  if (selected || button->visibleWhenNotSelected) {
    button->x = W - button->width() - 5;
    button->y = static_cast<int>((H - button->height()) / 2.0);
    button->paint(g);
  }
}

bool LibraryListboxRow::MouseDown(int x, int y) {
  if (IsSeparator()) return true;
  return button ? button->mouseDown(x, y) : false;
}

// The look changes only when the pointer crosses the button's edge, which mouseMove reports. It
// clears the pressed flag on leaving but does not set it on return, so mouseDrag must follow to
// press the button again.
bool LibraryListboxRow::MouseDrag(int x, int y) {
  if (!button) return false;
  if (button->mouseMove(x, y)) {
    button->mouseDrag(x, y);
    return true;
  }
  return false;
}

bool LibraryListboxRow::MouseUp(int x, int y) { return button ? button->mouseUp(x, y) : false; }

bool LibraryListboxRow::MouseMove(int x, int y) { return button ? button->mouseMove(x, y) : false; }
