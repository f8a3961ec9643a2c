// DWSearchField: painting and the mouse.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <iostream>

#include "controls/ComposeSearchFieldPictures.h"
#include "controls/DWSearchField.h"
#include "controls/DWSearchField_p.h"
#include "fw/Application.h"
#include "fw/Clock.h"
#include "fw/Exceptions.h"
#include "fw/Graphics.h"
#include "fw/MessageDialog.h"
#include "fw/Screen.h"
#include "fw/SystemColors.h"
#include "fw/Text.h"

using fw::Color;
using fw::Graphics;
using fw::String;

namespace {

const Color kBlack = Color::RGB(0, 0, 0);
const Color kGrey = Color::RGB(0x70, 0x70, 0x70);
const Color kPaleGrey = Color::RGB(0xD0, 0xD0, 0xD0);

}  // namespace

Color DWSearchField::HighlightColor() { return fw::HighlightColor(); }

// Averages the three channels, so (48, 96, 144) becomes (96, 96, 96); DrawField uses it for the
// selection of a field without focus.
Color DWSearchField::pGrayScaleColor(Color c) {
  const int v = (c.Red() + c.Green() + c.Blue()) / 3;
  return Color::RGB(v, v, v);
}

// A count of zero or less gives width 0, which the caret drawing relies on when pSelStart lies
// left of basePos.
int DWSearchField::TextWidthOf(fw::Graphics& g, int from, int count) const {
  if (count <= 0) return 0;
  return static_cast<int>(g.StringWidth(searchfield::Chars(pText, from, count)));
}

void DWSearchField::DrawTextString(fw::Graphics& g, const String& text, Color k) {
  String s = text;
  const int visible = MaxVisibleChars();
  if (visible < fw::Len(s)) s = fw::Left(s, visible);
  if (Enabled()) g.SetForeColor(k);
  else g.SetForeColor(Color::HSV(k.Hue(), k.Saturation(), k.Value() / 2));
  // The baseline sits half an ascent below the middle of the text area, less 2 pixels: Y 8, height
  // 16 and ascent 12 give 8 + 8 + 6 - 2 = 20.
  const int y = static_cast<int>(pTextRect_Y + pTextRect_Height / 2 + g.TextAscent() / 2 - 2);
  g.DrawString(s, pTextRect_X + 1, y);
}

void DWSearchField::DrawField(fw::Graphics& g) {
  const int W = g.Width();
  const bool enabled = Enabled();
  const bool focusedLook = hasFocus && DrawFocusRing;
  // The state picks a row in the composed pictures. The well's rows are 31 high (0 disabled, 31
  // normal, 62 focused), the pulldown's 14 high (0, 14, 28).
  const int r = !enabled ? 0 : (focusedLook ? 62 : 31);
  const int c = !enabled ? 0 : (focusedLook ? 28 : 14);

  if (!SearchPicturesComposed) ComposeSearchFieldPictures();
  g.DrawPicture(ComposedSearchWell, 0, 0, 14, 31, 0, r, 14, 31);
  // Both ends keep their 14 pixels and a single source column is stretched between them: at W =
  // 200 it covers 172 pixels. Below W = 28 the width is held at 0.
  g.DrawPicture(ComposedSearchWell, 14, 0, std::max(0, W - 28), 31, 15, r, 1, 31);
  g.DrawPicture(ComposedSearchWell, W - 14, 0, 14, 31, 16, r, 14, 31);
  if (HasMenu) g.DrawPicture(ComposedSearchPulldown, 10, 9, 19, 14, 0, c, 19, 14);
  if (HasCancelButton && cancelVisible) {
    // Pressed wins over hovered; the three icon states lie side by side, 13 pixels apart.
    const int s = cancelButtonPressed ? 26 : (overCancelButton ? 13 : 0);
    g.DrawPicture(ComposedStopIcon, W - 22, 9, 13, 13, s, 0, 13, 13);
  }

  // The text area and the font must be set before anything below is measured or drawn. The hit
  // tests read the same pTextRect_ fields.
  UpdateTextRectData();
  ApplyFont(g);

  // The caret stands after the characters from the first visible one; one
  // left of the visible part is drawn at the start.
  auto drawCaret = [&] {
    const int d = TextWidthOf(g, basePos, pSelStart - basePos) + 1;
    g.DrawLine(pTextRect_X + d, pTextRect_Y, pTextRect_X + d, pTextRect_Y + pTextRect_Height - 1);
  };

  if (!pText.IsEmpty() && enabled) {
    if (pSelLen > 0) {
      g.SetForeColor(hasFocus ? HighlightColor() : pGrayScaleColor(HighlightColor()));
      // Only the visible part of the selection, and never past the text area.
      const int from = std::max(pSelStart, basePos);
      // With basePos 5, pSelStart 3 and pSelLen 6, from is 5 and count 4. A selection that ends
      // before basePos gives no positive count and is not drawn.
      const int count = pSelStart + pSelLen - from;
      if (count > 0) {
        const int a = TextWidthOf(g, basePos, from - basePos) + 2;
        const int b = std::min(TextWidthOf(g, from, count), std::max(0, pTextRect_Width - a));
        if (b > 0) g.FillRect(pTextRect_X + a, pTextRect_Y, b, pTextRect_Height);
      }
    }
    // Drawn after the selection's rectangle, which would otherwise cover the text.
    DrawTextString(g, searchfield::Suffix(pText, basePos), kBlack);
    if (pSelLen == 0 && privateShowCariot) drawCaret();
  } else if (!pText.IsEmpty()) {
    DrawTextString(g, searchfield::Suffix(pText, basePos), kGrey);
  } else if (hasFocus) {
    if (privateShowCariot) drawCaret();
  } else {
    DrawTextString(g, placeHolderText, enabled ? kGrey : kPaleGrey);
  }
}

void DWSearchField::PaintFailed(const char* what) {
  std::cerr << "DWSearchField " << Name().Utf8() << ": paint failed: " << what << std::endl;
  if (paintFailureShown) return;
  paintFailureShown = true;
  // Never a modal box inside a paint: tell the user once, afterwards.
  std::weak_ptr<fw::Object> weak = weak_from_this();
  // Copied because what may point into the exception or a temporary string, both gone by the time
  // the posted function runs.
  String detail = what;
  fw::PostToMain([weak, detail] {
    if (weak.expired()) return;
    fw::MsgBox("Das Suchfeld konnte nicht gezeichnet werden.\n" + detail);
  });
}

void DWSearchField::Event_Paint(fw::Graphics& g) {
  // The owner's Paint handler runs inside the same net: a failure is logged
  // and shown later, never by a box opened in the middle of a paint.
  try {
    DrawField(g);
    fw::Canvas::Event_Paint(g);
  } catch (const fw::RuntimeException& e) {
    PaintFailed(e.Message().IsEmpty() ? e.ClassName() : e.Message().c_str());
  } catch (const std::exception& e) {
    PaintFailed(e.what());
  }
}

// ---- hit tests ---------------------------------------------------------------

bool DWSearchField::IsTextClick(int x, int y) const {
  return x > pTextRect_X && x < pTextRect_X + pTextRect_Width && y > 8 && y < 24;
}

bool DWSearchField::IsMenuClick(int x, int y) const {
  return HasMenu && x > 8 && x < pTextRect_X && y > 5 && y < 26;
}

// Not a pure query: in live mode a hit also writes to the history, and the move, down, drag and up
// handlers all call it. At W = 200 the hit area is x 178 to 192, y 10 to 20.
bool DWSearchField::IsCancelClick(int x, int y) {
  if (!HasCancelButton || !cancelVisible) return false;
  const int W = Width();
  const bool hit = x > W - 23 && x < W - 7 && y > 9 && y < 21;
  // In live mode no Return ends a search: reaching for the cancel button
  // records it.
  if (hit && LiveSearch) AddToHistory(pText);
  return hit;
}

// ---- mouse ---------------------------------------------------------------------

void DWSearchField::Event_MouseMove(int x, int y) {
  if (!Enabled()) return;
  if (HasCancelButton && cancelVisible) {
    const bool h = IsCancelClick(x, y);
    if (h != overCancelButton) {
      overCancelButton = h;
      Update();
    }
  }
  fw::Canvas::Event_MouseMove(x, y);
}

bool DWSearchField::Event_MouseDown(int x, int y) {
  // Holds a reference so that the field outlives this method even if the menu or a handler
  // releases it.
  fw::Ref<fw::Object> keep = SharedFromThis();
  if (hasFocus) {
    if (IsMenuClick(x, y)) {
      SetFocus();
      Update();
      ShowMenu();
    }
    if (IsCancelClick(x, y)) {
      cancelButtonPressed = true;
      Update();
    }
    if (IsTextClick(x, y)) {
      const int cell = std::max(1, pTextRect_TextWidth);
      pSelLen = 0;
      downX = x;
      // Treats the text as cells of equal width: with cell 8, text area at 30, x 55 and basePos 4,
      // floor(25 / 8) + 4 gives position 7. A click behind the text is clamped to its end.
      const int pos = static_cast<int>(std::floor(static_cast<double>(x - pTextRect_X) / cell)) + basePos;
      pSelStart = std::clamp(pos, 0, fw::Len(pText));
      // Stays fixed as the anchor while Event_MouseDrag extends the selection to either side.
      pSelRightmost = pSelStart;
      Update();
    }
  } else {
    SetFocus();
  }
  fw::Canvas::Event_MouseDown(x, y);
  return true;
}

void DWSearchField::Event_MouseDrag(int x, int y) {
  if (IsTextClick(x, y)) {
    const int cell = std::max(1, pTextRect_TextWidth);
    const int len = fw::Len(pText);
    if (x < downX) {
      // Leftwards a partly crossed cell counts, rightwards only a full one. From anchor 7 with
      // cell 8, 15 pixels left select 5 to 7, and 17 pixels right select 7 to 9.
      const int back = static_cast<int>(std::ceil(static_cast<double>(downX - x) / cell));
      pSelStart = std::max(0, pSelRightmost - back);
      pSelLen = pSelRightmost - pSelStart;
    } else {
      pSelStart = pSelRightmost;
      const int n = static_cast<int>(std::floor(static_cast<double>(x - downX) / cell));
      pSelLen = std::clamp(n, 0, std::max(0, len - pSelStart));
    }
    Update();
  } else {
    const bool h = IsCancelClick(x, y);
    if (h && !cancelButtonPressed) {
      cancelButtonPressed = true;
      Update();
    } else if (!h && cancelButtonPressed) {
      cancelButtonPressed = false;
      Update();
    }
  }
  fw::Canvas::Event_MouseDrag(x, y);
}

void DWSearchField::Event_MouseUp(int x, int y) {
  fw::Ref<fw::Object> keep = SharedFromThis();
  if (IsCancelClick(x, y)) {
    // Raised before the text is cleared, so the field still holds the aborted search while the
    // handlers run.
    SearchAborted(*this);
    pText = String();
    pSelStart = 0;
    pSelLen = 0;
    basePos = 0;
    cancelVisible = false;
    cancelButtonPressed = false;
    Update();
  }
  const std::int64_t t = fw::Ticks();
  // A double click is measured from release to release, at most 5 pixels apart on each axis. Since
  // the last click is stored every time, a quick third click selects the word again.
  if (t - lastClickTicks <= fw::DoubleClickTime() && std::abs(x - lastClickX) <= 5 &&
      std::abs(y - lastClickY) <= 5) {
    pSelectWord();
    Update();
  }
  lastClickTicks = t;
  lastClickX = x;
  lastClickY = y;
  fw::Canvas::Event_MouseUp(x, y);
}

// Selects the word around the caret, with only spaces as borders. In "foo bar baz" with the caret
// at 5, the start moves back to 4 and i runs on to 8, just behind the space, so the length is 8 -
// 4 - 1 = 3.
void DWSearchField::pSelectWord() {
  const int p = pSelStart;
  const int len = fw::Len(pText);
  auto charBefore = [&](int pos) { return searchfield::Chars(pText, pos - 1, 1); };
  pSelStart = std::clamp(pSelStart, 0, len);
  while (pSelStart > 0 && !charBefore(pSelStart).Exact(" ")) --pSelStart;
  // May run to len + 1, so that the last word, which has no space after it, gets its full length
  // from the same subtraction.
  int i = std::max(0, p);
  while (i <= len && (i == 0 || !charBefore(i).Exact(" "))) ++i;
  SetSelLen(std::max(0, i - pSelStart - 1));
  Update();
}
