#include "controls/cntColorPicker.h"

#include <cstdlib>

#include "fw/ColorDialog.h"
#include "fw/Graphics.h"
#include "fw/Picture.h"

cntColorPicker::cntColorPicker() { AcceptPictureDrop(); }
cntColorPicker::~cntColorPicker() = default;

void cntColorPicker::SetColorValue(fw::Color c) {
  if (c == color_) return;
  color_ = c;
  Refresh(true);
}

bool cntColorPicker::ChooseColor() {
  fw::Color c = color_;
  if (!fw::SelectColor(c, "Farbe wählen")) return false;
  color_ = c;
  Refresh(true);
  DataChanged(*this);
  return true;
}

bool cntColorPicker::DropPicture(const fw::Ref<fw::Picture>& picture) {
  if (!picture || picture->Width() <= 0 || picture->Height() <= 0 || !IsEnabledInTree()) return false;
  const fw::Color c = picture->Pixel(picture->Width() / 2, picture->Height() / 2);
  color_ = fw::Color::RGB(c.Red(), c.Green(), c.Blue());
  Refresh(true);
  DataChanged(*this);
  return true;
}

fw::Ref<fw::Picture> cntColorPicker::DragPicture() const {
  auto pic = fw::New<fw::Picture>(32, 32, 32);
  fw::Ref<fw::Graphics> g = pic->Graphics();
  g->SetForeColor(color_);
  g->FillRect(0, 0, 32, 32);
  return pic;
}

void cntColorPicker::Event_Paint(fw::Graphics& g) {
  const int w = Width(), h = Height();
  const int swatch = w - kButtonWidth;
  const bool enabled = IsEnabledInTree();
  if (swatch > 2) {
    g.SetForeColor(color_);
    g.FillRect(1, 1, swatch - 2, h - 2);
    g.SetForeColor(enabled ? fw::Color::RGB(120, 120, 120) : fw::Color::RGB(190, 190, 190));
    g.DrawRect(0, 0, swatch - 1, h);
  }
  // The button: a small raised face with three dots.
  g.SetForeColor(fw::Color::RGB(236, 236, 236));
  g.FillRect(swatch, 0, kButtonWidth, h);
  g.SetForeColor(enabled ? fw::Color::RGB(120, 120, 120) : fw::Color::RGB(190, 190, 190));
  g.DrawRect(swatch, 0, kButtonWidth, h);
  g.SetForeColor(enabled ? fw::Color::RGB(40, 40, 40) : fw::Color::RGB(170, 170, 170));
  for (int i = 0; i < 3; ++i) g.FillRect(swatch + 5 + i * 4, h / 2 - 1, 2, 2);
}

bool cntColorPicker::Event_MouseDown(int x, int y) {
  if (!IsEnabledInTree()) return false;
  pressed_ = true;
  dragged_ = false;
  pressX_ = x;
  pressY_ = y;
  return true;
}

void cntColorPicker::Event_MouseDrag(int x, int y) {
  if (!pressed_ || dragged_) return;
  // Only a press on the swatch starts a drag; the button is for clicking.
  if (pressX_ >= Width() - kButtonWidth) return;
  if (std::abs(x - pressX_) <= 3 && std::abs(y - pressY_) <= 3) return;
  dragged_ = true;
  fw::Ref<fw::Picture> picture = DragPicture();
  DragStarted(*this, picture);
  fw::DragItem drag(*this, Left(), Top(), Width(), Height(), picture);
  drag.SetPicture(picture);
  drag.Drag();
}

void cntColorPicker::Event_DropObject(fw::DragItem& item, int action) {
  fw::DropTarget::Event_DropObject(item, action);
  if (item.PictureAvailable()) DropPicture(item.Picture());
}

void cntColorPicker::Event_MouseUp(int x, int y) {
  const bool click = pressed_ && !dragged_;
  pressed_ = false;
  dragged_ = false;
  if (!click || x < 0 || y < 0 || x >= Width() || y >= Height()) return;
  ChooseColor();
}

bool cntColorPicker::SetProperty(const fw::String& name, const fw::Variant& value) {
  if (name == "ColorValue")
    SetColorValue(value.ColorValue());
  else if (name == "HasBackColor")
    SetHasBackColor(value.BooleanValue());
  else
    return fw::Canvas::SetProperty(name, value);
  return true;
}
