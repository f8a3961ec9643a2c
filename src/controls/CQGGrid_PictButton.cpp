/*
 * Draws a picture button and turns mouse and focus events into its state. Opening builds an
 * off-screen buffer the size of the normal picture; the mouse handlers then redraw that buffer and
 * ask for a repaint, and painting only puts it on the canvas. A press saves the old state, and the
 * release either restores it or raises Action. Pointer and focus share one ring flag, so whichever
 * event came last decides whether the ring shows.
 */
#include "controls/CQGGrid_PictButton.h"

#include <algorithm>

#include "common/ControlRoutines.h"
#include "fw/Graphics.h"
#include "fw/Picture.h"
#include "common/ColorShades.h"

CQGGrid_PictButton::CQGGrid_PictButton() { SetAcceptFocus(false); }
CQGGrid_PictButton::~CQGGrid_PictButton() = default;

void CQGGrid_PictButton::SetValue(bool v) {
  ebValue_ = v;
  isPressed = v;
  Refresh(true);
}

void CQGGrid_PictButton::Push() { Action(*this); }

fw::Color CQGGrid_PictButton::FaceColor() const {
  if (ButtonType == 1) return AdjustBrightness(ColorToggleOn(), 50, false);
  return fw::Color::RGB(215, 215, 215);
}

// Does nothing until Event_Open has made the buffer. A nil picture or mask leaves what was drawn
// last, so a button without an upPict keeps its normal picture under the pointer.
void CQGGrid_PictButton::Show(const fw::Ref<fw::Picture>& pict, const fw::Ref<fw::Picture>& mask) {
  if (!buffer_) return;
  if (pict) buffer_->Graphics()->DrawPicture(pict, 0, 0);
  if (mask) buffer_->Mask(true)->Graphics()->DrawPicture(mask, 0, 0);
}

void CQGGrid_PictButton::Event_Open() {
  // Handlers run first because this is their last chance to assign normalPict, which fixes the
  // buffer's size for all the pictures.
  Open(*this);
  if (!normalPict) return;  // no size for a buffer: the button shows no picture
  const int w = std::max(1, normalPict->Width()), h = std::max(1, normalPict->Height());
  buffer_ = fw::New<fw::Picture>(w, h, 32);
  // Transparent, so the face colour shows around the picture.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) buffer_->SetPixel(x, y, fw::Color::RGB(255, 255, 255, 255));
  Show(normalPict, normalPictMask);
}

bool CQGGrid_PictButton::Event_MouseDown(int, int) {
  // Both values must be saved before the branches below change them, or a release outside would
  // have nothing to go back to.
  pressedBefore_ = isPressed;
  valueBefore_ = ebValue_;
  if (downPict) Show(downPict, downPictMask);
  if (ButtonType == 0) {
    isPressed = true;
    ebValue_ = true;
  } else {
    isPressed = !isPressed;
    ebValue_ = !ebValue_;
  }
  Refresh(true);
  return true;
}

void CQGGrid_PictButton::Event_MouseUp(int x, int y) {
  // The right and bottom edges are outside: at a width of 20, x counts from 0 to 19.
  const bool inside = x >= 0 && x < Width() && y >= 0 && y < Height();
  if (!inside) {
    // Released elsewhere: the press is taken back and nothing happens.
    isPressed = pressedBefore_;
    ebValue_ = valueBefore_;
    Show(normalPict, normalPictMask);
    Refresh(true);
    return;
  }
  if (ButtonType == 0 && isPressed) isPressed = false;
  Show(upPict, upPictMask);
  Refresh(true);
  // Raised last, so a handler sees the button's state as the release leaves it.
  Action(*this);
}

void CQGGrid_PictButton::Event_MouseEnter() {
  Show(upPict, upPictMask);
  hasFocus_ = true;
  Refresh(true);
}

void CQGGrid_PictButton::Event_MouseExit() {
  Show(normalPict, normalPictMask);
  hasFocus_ = false;
  Refresh(true);
}

void CQGGrid_PictButton::Event_GotFocus() {
  hasFocus_ = true;
  Refresh(true);
}

void CQGGrid_PictButton::Event_LostFocus() {
  hasFocus_ = false;
  Refresh(true);
}

// Paints from back to front: pressed face, picture, frame, ring. The Paint event comes last, so
// handlers draw over everything. A buffer 16 wide on a button 30 wide starts at 15 - 8 = 7.
void CQGGrid_PictButton::Event_Paint(fw::Graphics& g) {
  const double w = g.Width(), h = g.Height();
  if (isPressed) {
    g.SetForeColor(FaceColor());
    g.FillRoundRect(0, 0, w, h, 6, 6);
  }
  if (buffer_) g.DrawPicture(buffer_, Width() / 2.0 - buffer_->Width() / 2.0, Height() / 2.0 - buffer_->Height() / 2.0);
  const bool enabled = IsEnabledInTree();
  g.SetPenWidth(1);
  g.SetPenHeight(1);
  g.SetForeColor(enabled ? fw::Color::RGB(128, 128, 128) : fw::Color::RGB(215, 215, 215));
  g.DrawRoundRect(0, 0, w, h, 6, 6);
  if (hasFocus_ && enabled) {
    g.SetPenWidth(2);
    g.SetPenHeight(2);
    g.SetForeColor(fw::Color::RGB(147, 186, 220));
    g.DrawRoundRect(0, 0, w, h, 6, 6);
    g.SetPenWidth(1);
    g.SetPenHeight(1);
    g.SetForeColor(fw::Color::RGB(206, 219, 230));
    // One pixel further in on each side, hence the size less 2.
    g.DrawRoundRect(1, 1, w - 2, h - 2, 6, 6);
  }
  Paint(*this, g);
}

// Unlike SetValue, these assignments don't repaint. Setting isPressed leaves Value alone, while
// setting Value moves both.
bool CQGGrid_PictButton::SetProperty(const fw::String& name, const fw::Variant& value) {
  if (name == "ButtonType") ButtonType = value.IntegerValue();
  else if (name == "isPressed") isPressed = value.BooleanValue();
  else if (name == "Value") {
    ebValue_ = value.BooleanValue();
    isPressed = ebValue_;
  } else return fw::Canvas::SetProperty(name, value);
  return true;
}
