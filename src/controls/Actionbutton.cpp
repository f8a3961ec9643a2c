/*
 * Draws one entry and settles its place while doing so. Paint works out the coordinates from text,
 * picture and side, then picks the look by Typ and state, draws the picture, and finally stores
 * the Width and Height. Hits and the bar's layout depend on the stored span, so a change to the
 * measuring also moves the clickable area.
 */
#include "controls/Actionbutton.h"

#include <algorithm>

#include "fw/Color.h"
#include "fw/Graphics.h"
#include "fw/Picture.h"

namespace {

fw::Color Rgb(std::uint32_t v) { return fw::Color(v & 0xFFFFFFu); }

}  // namespace

Actionbutton::Actionbutton(const fw::String& text_, int left, const fw::String& tag_, int type)
    : text(text_), tag(tag_), Left(left), Typ(type) {}

Actionbutton::~Actionbutton() = default;

bool Actionbutton::MouseDrag(int, int) { return false; }
bool Actionbutton::MouseUp(int, int) { return false; }
bool Actionbutton::MouseMove(int, int) { return false; }

void Actionbutton::Paint(fw::Graphics& g, int px, bool pe) {
  if (!Visibile) return;
  const int gh = g.Height();
  const int m = static_cast<int>(gh / 2.0 + 1);
  // A Left of 0 means not yet placed. Once set it is kept, so later paints ignore px.
  if (px > 0 && Left == 0) Left = px;
  // A bar too low for a caption still gets a measurable font.
  if (TextSize == 0) g.SetTextSize(std::max(1, gh - 11));
  const int fh = g.TextHeight() + 5;
  int cw = static_cast<int>(g.StringWidth(text));
  int tx = Left;
  if (Rightsite) {
    // Worked out anew on each paint, so the entry follows the bar's right edge: in 400 pixels a
    // text of 60 starts at 320.
    Left = g.Width() - cw - 20;
    tx = Left;
  }
  int qx = 0;
  if (rowPicture) {
    int pw = rowPicture->Width();
    if (Rightsite) {
      // For that text and a picture 16 wide, the picture goes to 301, Left to 298 and cw to 84.
      qx = tx - pw - 3;
      cw = cw + pw + 8;
      Left = qx - 3;
    } else {
      // Only the text moves right: with Left 10 and a picture of 16, the picture is at 13 and the
      // text starts from 31. Left stays, so the picture is clickable too.
      qx = tx + 3;
      cw = cw + pw + 8;
      tx = tx + pw + 5;
    }
  }
  const int ft = static_cast<int>(m - fh / 2.0);

  auto caption = [&](std::uint32_t colour, int dx, int dy) {
    g.SetForeColor(Rgb(colour));
    g.DrawString(text, tx + dx, m + dy, 0, false);
  };
  auto face = [&](std::uint32_t colour, int left) {
    g.SetForeColor(Rgb(colour));
    g.FillRoundRect(left - 2, ft, cw + 13, fh, 18, 18);
  };

  switch (Typ) {
    case 1:
      if (Mouseover) {
        face(0x666666, tx);
        caption(0x333333, 6, 5);
        caption(0xFFFFFF, 5, 4);
      } else if (selected) {
        face(pe ? 0x939393 : 0xCCCCCC, tx);
        caption(0x333333, 6, 5);
        caption(0xFFFFFF, 5, 4);
      } else {
        caption(0xCCCCCC, 6, 5);
        caption(pe ? 0x330000 : 0x999999, 5, 4);
      }
      break;
    case 2:
      g.SetTextSize(g.TextSize() - 2);
      caption(0xCCCCCC, 6, 6);
      caption(0x663333, 5, 4);
      break;
    case 3: {
      // Both the entry and the bar's parent must be enabled; otherwise hover and selection are not
      // shown.
      const bool live = Enabled && pe;
      if (Mouseover && live) {
        face(0x666666, Left);
        g.SetForeColor(Rgb(0x7B1112));
        g.DrawRoundRect(Left - 2, ft, cw + 13, fh, 18, 18);
        caption(0x333333, 6, 5);
        caption(0xFFFFFF, 5, 4);
      } else if (selected && live) {
        face(0x999999, Left);
        caption(0x333333, 6, 5);
        caption(0xFFFFFF, 5, 4);
      } else if (live) {
        caption(0x000000, 6, 5);
        caption(0xCCCCCC, 5, 4);
      } else {
        caption(0x6B6B6B, 5, 4);
      }
      // The pale selection mark would cover the caption; the face shows the
      // selection, so only the outline of a marked entry is drawn here.
      if (Marked && !Mouseover && !selected && live) {
        g.SetForeColor(Rgb(0xA3A3A3));
        g.DrawRoundRect(Left, ft, cw + 10, fh, 18, 18);
      }
      break;
    }
    default:
      break;
  }

  if (rowPicture) {
    g.DrawPicture(rowPicture, qx, static_cast<int>(gh / 2.0 - rowPicture->Height() / 2.0));
  }
  // cw already includes the picture, so the span that Hits tests covers both.
  Width = cw + 16;
  Height = fh;
}
