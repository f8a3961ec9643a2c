/*
 * Draws an on/off switch from a sprite built in code and flips it when a press is released inside.
 * DrawToggleSwitch does the painting from plain arguments, so it also works without a control;
 * Event_Paint merely passes the control's state to it. The sprite's cell positions appear both in
 * MakeSprite and in DrawToggleSwitch and have to change together.
 */
#include "controls/class_iOS_Button.h"

#include <algorithm>
#include <cmath>

#include "fw/Graphics.h"
#include "fw/Picture.h"

namespace {

// Whether the pixel centre lies in a rounded box of w x h with corner radius r.
bool InRoundBox(double px, double py, double w, double h, double r) {
  if (px < 0 || py < 0 || px > w || py > h) return false;
  // The nearest point of the box shrunk by r decides, which rounds only the corners. r must not
  // exceed half of either side, or std::clamp gets bounds in the wrong order.
  const double cx = std::clamp(px, r, w - r), cy = std::clamp(py, r, h - r);
  return std::hypot(px - cx, py - cy) <= r;
}

// One cell of the sprite: a body with its knob at the end away from the
// caption (on: knob right, off: knob left).
void DrawCell(fw::Picture& pic, int left, int top, bool style, bool on, bool enabled) {
  // 12.5 is half of the 25 height, so the ends become half circles; 4 only softens the corners.
  const double radius = style ? 12.5 : 4.0;
  const fw::Color border = enabled ? fw::Color::RGB(150, 150, 150) : fw::Color::RGB(200, 200, 200);
  const fw::Color fill = on ? (enabled ? fw::Color::RGB(52, 120, 246) : fw::Color::RGB(160, 188, 236))
                            : (enabled ? fw::Color::RGB(230, 230, 230) : fw::Color::RGB(244, 244, 244));
  const fw::Color knob = enabled ? fw::Color::RGB(252, 252, 252) : fw::Color::RGB(250, 250, 250);
  // The knob takes a 25-wide square at one end: 68 - 25 = 43 when on.
  const double knobLeft = on ? 68 - 25 : 0;
  for (int y = 0; y < 25; ++y)
    for (int x = 0; x < 68; ++x) {
      const double px = x + 0.5, py = y + 0.5;
      fw::Color c = fw::Color::RGB(255, 255, 255, 255);
      if (InRoundBox(px, py, 68, 25, radius)) {
        // One pixel in from each side with a radius 1 less, which leaves a one-pixel border.
        c = InRoundBox(px - 1, py - 1, 66, 23, radius - 1) ? fill : border;
        // The knob overwrites the body and has its own one-pixel border. It is 23 wide, so when on
        // it spans 44 to 67 and leaves one column of the body at the right; radius 11.5 makes it a
        // full circle.
        if (InRoundBox(px - knobLeft - 1, py - 1, 23, 23, style ? 11.5 : 3.0))
          c = InRoundBox(px - knobLeft - 2, py - 2, 21, 21, style ? 10.5 : 2.0) ? knob : border;
      }
      pic.SetPixel(left + x, top + y, c);
    }
}

fw::Ref<fw::Picture> MakeSprite() {
  auto pic = fw::New<fw::Picture>(137, 104, 32);
  for (int y = 0; y < 104; ++y)
    for (int x = 0; x < 137; ++x) pic->SetPixel(x, y, fw::Color::RGB(255, 255, 255, 255));
  // Tops are 26 apart, 25 for the cell and one transparent line between neighbours.
  const struct { int top; bool style, on; } rows[] = {
      {1, false, false}, {27, false, true}, {53, true, false}, {79, true, true}};
  for (const auto& r : rows) {
    DrawCell(*pic, 1, r.top, r.style, r.on, true);
    DrawCell(*pic, 70, r.top, r.style, r.on, false);
  }
  return pic;
}

}  // namespace

fw::Ref<fw::Picture> class_iOS_Button::Sprite() {
  // Built at the first call; later calls hand out the same picture, so drawing into it would alter
  // the other switches too.
  static fw::Ref<fw::Picture> sprite = MakeSprite();
  return sprite;
}

void DrawToggleSwitch(fw::Graphics& g, int x, int y, bool style, bool value, bool yesNo, bool enabled) {
  // Size and weight are set before the measuring below, which depends on them.
  g.SetTextSize(14);
  g.SetBold(true);
  const int cellLeft = enabled ? 1 : 70;
  const int cellTop = style ? (value ? 79 : 53) : (value ? 27 : 1);
  const fw::String caption = value ? (yesNo ? "Ja" : "Ein") : (yesNo ? "Nein" : "Aus");
  const fw::Color color = value ? fw::Color::RGB(254, 254, 254) : fw::Color::RGB(80, 80, 80);
  g.DrawPicture(class_iOS_Button::Sprite(), x, y, 68, 25, cellLeft, cellTop, 68, 25);
  g.SetForeColor(color);
  // The column is the middle of the caption, on the side free of the knob. With column 42 and a
  // caption 30 wide, the text starts at x + 27.
  const int column = style ? (value ? 27 : 42) : (value ? 18 : 49);
  const int w = static_cast<int>(g.StringWidth(caption));
  // Centres the line in the 25-high body, then goes down to the baseline: height 17 and ascent 13
  // give y + 4 + 13.
  const int baseline = y + (25 - g.TextHeight()) / 2 + g.TextAscent();
  g.DrawString(caption, x + column - w / 2, baseline);
}

class_iOS_Button::class_iOS_Button() { SetAcceptFocus(false); }
class_iOS_Button::~class_iOS_Button() = default;

void class_iOS_Button::SetValue(bool b) {
  // Setting the same value again costs no repaint.
  if (b == xValue_) return;
  xValue_ = b;
  Refresh(true);
}

void class_iOS_Button::SetStyle(bool b) {
  if (b == xStyle_) return;
  xStyle_ = b;
  Refresh(true);
}

void class_iOS_Button::SetLabelAsYesNo(bool b) {
  if (b == xYesNo_) return;
  xYesNo_ = b;
  Refresh(true);
}

void class_iOS_Button::Event_Paint(fw::Graphics& g) {
  DrawToggleSwitch(g, 0, 0, xStyle_, xValue_, xYesNo_, IsEnabledInTree());
}

bool class_iOS_Button::Event_MouseDown(int, int) { return true; }

void class_iOS_Button::Event_MouseUp(int x, int y) {
  // A release away from the switch takes the click back.
  if (x < 0 || x >= Width() || y < 0 || y >= Height()) return;
  // Flipped directly, since SetValue raises nothing; the event comes last, so its handler reads
  // the new value.
  xValue_ = !xValue_;
  Refresh(true);
  ValueChanged(*this);
}

bool class_iOS_Button::Event_KeyDown(const fw::String&) { return false; }
bool class_iOS_Button::Event_KeyUp(const fw::String&) { return false; }

bool class_iOS_Button::SetProperty(const fw::String& name, const fw::Variant& value) {
  if (name == "Value") SetValue(value.BooleanValue());
  else if (name == "Style") SetStyle(value.BooleanValue());
  else if (name == "LabelAsYesNo") SetLabelAsYesNo(value.BooleanValue());
  else return fw::Canvas::SetProperty(name, value);
  return true;
}
