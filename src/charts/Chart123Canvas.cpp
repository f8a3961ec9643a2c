#include "charts/Chart123Canvas.h"

#include "fw/Color.h"
#include "fw/Graphics.h"
#include "fw/Picture.h"
#include "fw/Text.h"
#include "fw/Variant.h"

void Chart123::Draw(fw::Graphics& g, int w, int h) const {
  g.SetForeColor(fw::Color::RGB(0xFF, 0xFF, 0xFF));
  g.FillRect(0, 0, w, h);
  const double left = 40, bottom = h - 30.0, right = w - 10.0, top = 10;
  if (right <= left || bottom <= top) return;
  g.SetForeColor(fw::Color::RGB(0xDD, 0xDD, 0xDD));
  for (int i = 1; i <= 4; ++i) {
    double y = bottom - (bottom - top) * i / 5.0;
    g.DrawLine(left, y, right, y);
  }
  g.SetForeColor(fw::Color::RGB(0x66, 0x66, 0x66));
  g.DrawLine(left, top, left, bottom);
  g.DrawLine(left, bottom, right, bottom);
  g.DrawString(Title.IsEmpty() ? "Typ " + fw::Str(ChartType) : Title, left + 6, top + 14);
}

Chart123Canvas::Chart123Canvas() = default;
Chart123Canvas::~Chart123Canvas() = default;

void Chart123Canvas::Event_Open() {
  iChart123 = fw::New<Chart123>();
  fw::Canvas::Event_Open();
}

fw::Ref<fw::Picture> Chart123Canvas::Render(int w, int h) const {
  if (w <= 0 || h <= 0 || !iChart123) return nullptr;
  const int scale = AntiAlisis ? 2 : 1;
  auto big = fw::New<fw::Picture>(w * scale, h * scale);
  fw::Ref<fw::Graphics> bg = big->Graphics();
  iChart123->Draw(*bg, w * scale, h * scale);
  if (scale == 1) return big;
  auto pic = fw::New<fw::Picture>(w, h);
  pic->Graphics()->DrawPicture(big, 0, 0, w, h, 0, 0, w * scale, h * scale);
  return pic;
}

void Chart123Canvas::Redraw() { Invalidate(false); }

void Chart123Canvas::Event_Paint(fw::Graphics& g) {
  if (fw::Ref<fw::Picture> p = Render(Width(), Height())) g.DrawPicture(p, 0, 0);
  fw::Canvas::Event_Paint(g);
}

bool Chart123Canvas::SetProperty(const fw::String& name, const fw::Variant& value) {
  if (name == "AntiAlisis") AntiAlisis = value.BooleanValue();
  else return fw::Canvas::SetProperty(name, value);
  return true;
}
