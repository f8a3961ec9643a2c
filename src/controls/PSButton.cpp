/*
 * Paints a small button out of pictures built pixel by pixel in code and turns mouse presses into
 * Action or Change. Event_Paint cuts a shared picture into caps and a stretched middle, with
 * mouseIsDown_ choosing between the normal and the pressed row. A push button waits for the
 * release in Event_MouseUp, while the menu styles run their popup inside Event_MouseDown and are
 * finished when it returns. The menu is built from captions_, so Initialize has to fill that list
 * before a menu style has anything to offer.
 */
#include "controls/PSButton.h"

#include <algorithm>
#include <cmath>

#include "fw/Graphics.h"
#include "fw/MenuItem.h"
#include "fw/Picture.h"
#include "fw/Screen.h"
#include "fw/Text.h"

namespace {

const fw::Color kClear = fw::Color::RGB(255, 255, 255, 255);  // fully transparent

// Whether the pixel centre lies in a rounded box of w x h with corner radius r.
bool InRoundBox(int x, int y, double w, double h, double r) {
  const double px = x + 0.5, py = y + 0.5;
  if (px < 0 || py < 0 || px > w || py > h) return false;
  // Clamping finds the nearest point of the box shrunk by r, so only the corners are cut round.
  // With w = h = 16 and r = 7.5, pixel (0, 0) lies 9.9 from (7.5, 7.5) and is outside, while (0,
  // 7) lies 7 away and is inside. r may be at most half of w and of h, because std::clamp needs
  // its lower bound not above the upper.
  const double cx = std::clamp(px, r, w - r), cy = std::clamp(py, r, h - r);
  return std::hypot(px - cx, py - cy) <= r;
}

// One pixel of a 16-high pill `w` wide, seen at column `x` of it: border,
// a top-to-bottom shade, or transparent outside.
fw::Color PillPixel(int x, int y, int w, bool pressed) {
  if (!InRoundBox(x, y, w, 16, 7.5)) return kClear;
  // The inner box is moved in by 1, is 2 smaller and has a radius 1 less, so both boxes share
  // their corner centres (1 + 6.5 = 7.5) and the border stays one pixel thick round the curve.
  if (!InRoundBox(x - 1, y - 1, w - 2, 14, 6.5)) return fw::Color::RGB(138, 138, 138);
  const int top = pressed ? 196 : 252, bottom = pressed ? 168 : 222;
  // Multiplied before dividing, so the integer steps stay fine: unpressed at y 7 is 252 - 30 * 7 /
  // 15 = 238.
  const int v = top + (bottom - top) * y / 15;
  return fw::Color::RGB(v, v, v);
}

// The slices are taken from pills of different widths, and their offsets must agree with the
// source rectangles in Event_Paint: 8 + 1 + 12 + 8 = 29 columns.
fw::Ref<fw::Picture> MakeRoundedRectGraphic() {
  auto pic = fw::New<fw::Picture>(29, 32, 32);
  for (int row = 0; row < 2; ++row) {
    const bool pressed = row == 1;
    for (int y = 0; y < 16; ++y) {
      const int py = row * 16 + y;
      for (int x = 0; x < 8; ++x) pic->SetPixel(x, py, PillPixel(x, y, 16, pressed));  // left cap
      // Column 8 of a 17-wide pill lies between the rounded ends, so it can be stretched sideways
      // without distortion.
      pic->SetPixel(8, py, PillPixel(8, y, 17, pressed));                             // middle
      for (int x = 0; x < 12; ++x) pic->SetPixel(9 + x, py, PillPixel(12 + x, y, 24, pressed));
      for (int x = 0; x < 8; ++x) pic->SetPixel(21 + x, py, PillPixel(8 + x, y, 16, pressed));
    }
    // The arrow of the pull-down end: a small triangle pointing down.
    const fw::Color ink = fw::Color::RGB(60, 60, 60);
    // Rows 7, 8 and 9 of the cell get 5, 3 and 1 pixels, centred on x 14.
    for (int i = 0; i < 3; ++i)
      for (int x = 12 + i; x <= 16 - i; ++x) pic->SetPixel(x, row * 16 + 7 + i, ink);
  }
  return pic;
}

fw::Ref<fw::Picture> MakeSettingsGraphic() {
  auto pic = fw::New<fw::Picture>(34, 32, 32);
  const fw::Color ink = fw::Color::RGB(60, 60, 60);
  for (int row = 0; row < 2; ++row) {
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 34; ++x) pic->SetPixel(x, row * 16 + y, PillPixel(x, y, 34, row == 1));
    // A cog: a ring with eight teeth, and a small arrow beside it.
    for (int y = 0; y < 16; ++y)
      for (int x = 4; x < 20; ++x) {
        const double dx = x + 0.5 - 12, dy = y + 0.5 - 8, r = std::hypot(dx, dy);
        const double a = std::atan2(dy, dx);
        // A tooth reaches 0.2 radians to both sides of each multiple of 45 degrees. Angle 0 gives
        // 0.2 and is a tooth; 0.39, halfway to the next one, gives 0.59 and is a gap.
        const bool tooth = r <= 5.5 && std::fmod(std::fabs(a) + 0.2, M_PI / 4) < 0.4;
        // Pixels nearer than 2 to the centre keep the pill's shade and form the hole of the cog.
        if ((r >= 2 && r <= 4.2) || (r > 4.2 && tooth)) pic->SetPixel(x, row * 16 + y, ink);
      }
    for (int i = 0; i < 3; ++i)
      for (int x = 22 + i; x <= 26 - i; ++x) pic->SetPixel(x, row * 16 + 7 + i, ink);
  }
  return pic;
}

}  // namespace

PSButton::PSButton() = default;
PSButton::~PSButton() = default;

fw::Ref<fw::Picture> PSButton::RoundedRectGraphic() {
  static fw::Ref<fw::Picture> pic = MakeRoundedRectGraphic();
  return pic;
}

fw::Ref<fw::Picture> PSButton::SettingsGraphic() {
  static fw::Ref<fw::Picture> pic = MakeSettingsGraphic();
  return pic;
}

void PSButton::SetCaption(const fw::String& caption) {
  if (caption_.Exact(caption)) return;
  caption_ = caption;
  Invalidate(false);
}

void PSButton::SetButtonStyle(int style) {
  if (buttonStyle_ == style) return;
  buttonStyle_ = style;
  Invalidate(false);
}

void PSButton::Initialize(const fw::String& captions, const fw::String& separator) {
  // Top must move before the height changes, since it needs the old height: Top 100 and height 22
  // give Top 106, so the bottom stays at 122. A repeated call at height 16 moves nothing.
  SetTop(Top() + Height() - 16);
  SetHeight(16);
  if (buttonStyle_ == 2) SetWidth(34);
  const fw::String text = captions.IsEmpty() ? caption_ : captions;
  // Emptied first, so a later call replaces the entries instead of adding to them.
  captions_.clear();
  // Without a separator the whole text is one entry.
  if (separator.IsEmpty()) {
    if (!text.IsEmpty()) captions_.push_back(text);
  } else {
    for (const fw::String& part : fw::Split(text, separator)) captions_.push_back(part);
  }
  if (caption_.IsEmpty() && !captions_.empty()) SetCaption(captions_.front());
}

void PSButton::Event_Paint(fw::Graphics& g) {
  const int p = mouseIsDown_ ? 16 : 0;
  const int w = Width();
  if (buttonStyle_ == 2) {
    // One state of the art (16 high) stretched over the control.
    fw::Ref<fw::Picture> art = SettingsGraphic();
    g.DrawPicture(art, 0, 0, w, Height(), 0, p, art->Width(), 16);
    return;
  }
  fw::Ref<fw::Picture> art = RoundedRectGraphic();
  g.DrawPicture(art, 0, 0, 8, 16, 0, p, 8, 16);
  // One source column fills the space between the caps; at a width of 16 or less there is none to
  // fill.
  if (w - 16 > 0) g.DrawPicture(art, 8, 0, w - 16, 16, 8, p, 1, 16);
  // The arrow end is 4 wider than a cap and so covers the last 4 pixels of the middle: at width 80
  // the middle fills 8 to 71 and the arrow end starts at 68.
  if (buttonStyle_ == 1) g.DrawPicture(art, w - 12, 0, 12, 16, 9, p, 12, 16);
  else g.DrawPicture(art, w - 8, 0, 8, 16, 21, p, 8, 16);

  g.SetTextFont("SmallSystem");
  g.SetTextSize(0);
  // A disabled button says so: its caption is greyed.
  g.SetForeColor(Enabled() ? fw::Color::RGB(0, 0, 0) : fw::Color::RGB(150, 150, 150));
  if (buttonStyle_ == 0) {
    const int half = static_cast<int>(g.StringWidth(caption_) / 2);
    g.DrawString(caption_, w / 2 - half, 12);
  } else {
    g.DrawString(caption_, 8, 12);
  }
}

bool PSButton::Event_MouseDown(int x, int y) {
  mouseIsDown_ = true;
  Refresh(false);
  if (buttonStyle_ == 0) return true;
  // The popup runs within this call, so the pressed look lasts while the menu is open and is
  // cleared before Change is raised.
  const bool changed = MenuItemChanged(x, y);
  mouseIsDown_ = false;
  Refresh(false);
  if (changed) Change(*this);
  return false;
}

void PSButton::Event_MouseUp(int x, int y) {
  // Cleared wherever the release happens, and before Action, so a handler finds the button up
  // again.
  mouseIsDown_ = false;
  Refresh(false);
  // Every pixel of the control counts, the first column and row included.
  if (buttonStyle_ == 0 && Enabled() && x >= 0 && x < Width() && y >= 0 && y < Height()) Action(*this);
}

bool PSButton::MenuItemChanged(int x, int y) {
  auto root = fw::New<fw::MenuItem>();
  for (const fw::String& entry : captions_) {
    if (entry.Exact("-")) {
      root->Append(fw::New<fw::MenuItem>("-"));
      continue;
    }
    // A menu takes a single "&" as a shortcut mark, so "A & B" is passed as "A && B"; the doubling
    // is undone below before comparing.
    auto item = fw::New<fw::MenuItem>(fw::ReplaceAllExact(entry, "&", "&&"));
    if (buttonStyle_ != 2 && entry == caption_) item->SetChecked(true);
    root->Append(item);
  }
  // Mouse position minus the press point is the control's top-left corner. With the mouse at y
  // 300, a press at y 6 and height 16, the menu opens at 315, 5 below the bottom edge, plus
  // menuDY_.
  const int screenX = fw::MouseX() - x + menuDX_;
  const int screenY = fw::MouseY() - y + Height() + 5 + menuDY_;
  if (buttonStyle_ == 2) SetCaption(fw::String());

  fw::Ref<fw::MenuItem> chosen = root->PopUp(screenX, screenY);
  if (!chosen) {
    mouseIsDown_ = false;
    Refresh(false);
    return false;
  }
  // The item shows the entry with its "&" doubled; compare the entry itself.
  const fw::String text = fw::ReplaceAllExact(chosen->Text(), "&&", "&");
  if (text == caption_) return false;
  SetCaption(text);
  return true;
}

bool PSButton::SetProperty(const fw::String& name, const fw::Variant& value) {
  if (name == "Caption") SetCaption(value.StringValue());
  else if (name == "ButtonStyle") SetButtonStyle(value.IntegerValue());
  else if (name == "MenuDX") SetMenuDX(value.IntegerValue());
  else if (name == "MenuDY") SetMenuDY(value.IntegerValue());
  else return fw::Canvas::SetProperty(name, value);
  return true;
}

bool PSButton::SetDesignText(const fw::String& text) {
  SetCaption(text);
  return true;
}
