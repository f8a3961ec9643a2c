/*
 * Registers chart elements in an off-screen colour map and resolves mouse points against it.
 * AddRecArea, AddArea and AddShapeArea1 each build a rounded rectangle, which Register paints into
 * the map and keeps as a highlight copy. CheckXY goes back from pixel to area through mKeyColor
 * and mKeyValue and leaves the result in ActiveArea, the only area ShowEditObject draws. CreateMap
 * does not touch the key tables, so Clear has to come first for a fresh drawing; otherwise known
 * keys keep their old copies and gain more.
 */
#include "charts/Chart123Interactive.h"

#include "fw/Graphics.h"
#include "fw/Picture.h"
#include "fw/Shapes.h"

void Chart123Interactive::Clear() {
  ActiveArea = nullptr;
  mpicMap = nullptr;
  mKeyColor.clear();
  mKeyValue.clear();
  // AddKey steps the colour before storing it, so this start value is never handed out and the
  // first key gets red 32.
  mMapColor = fw::Color::RGB(16, 0, 0);
}

void Chart123Interactive::CreateMap(float width, float height) {
  const int w = ChartInt(width), h = ChartInt(height);
  // Dropped before the size check, so a size of 0 or less leaves no map rather than the old one;
  // the Add methods then return nil.
  mpicMap = nullptr;
  if (w <= 0 || h <= 0) return;
  mpicMap = fw::New<fw::Picture>(w, h, 32);
  mpicMap->Graphics()->SetAntiAlias(false);  // key colours must reach the map unblended
}

fw::Ref<Chart123InteractiveArea> Chart123Interactive::AddKey(const fw::String& key, const fw::Variant& value) {
  int r = mMapColor.Red(), g = mMapColor.Green(), b = mMapColor.Blue();
  // 224 is the last value that passes the 238 test and it becomes 240, so no channel reaches 255
  // and white stays free to mean background.
  if (r <= 238) r += 16, g = 0, b = 0;
  else if (g <= 238) g += 16, b = 0;
  else if (b <= 238) b += 16;
  mMapColor = fw::Color::RGB(r, g, b);
  mKeyColor[mMapColor.ToUInt32()] = key;
  auto area = fw::New<Chart123InteractiveArea>();
  area->Value = value;
  area->Key = key;
  area->KeyColor = mMapColor;
  mKeyValue[key.Utf8()] = area;
  return area;
}

fw::Ref<Chart123InteractiveArea> Chart123Interactive::Register(const fw::Ref<fw::RoundRectShape>& r,
                                                               const fw::String& key, const fw::Variant& value) {
  // A key seen before reuses its area: the new box gets the same colour and joins the same
  // highlight, and the first Value is kept.
  auto it = mKeyValue.find(key.Utf8());
  fw::Ref<Chart123InteractiveArea> area = it != mKeyValue.end() ? it->second : AddKey(key, value);
  r->SetBorder(100);
  r->SetFill(100);
  r->SetFillColor(area->KeyColor);
  r->SetBorderColor(area->KeyColor);
  mpicMap->Graphics()->DrawObject(r, 0, 0);
  // The same shape object now becomes the highlight copy, so this restyling must follow the
  // drawing into the map.
  r->SetBorder(50);
  r->SetFill(50);
  r->SetFillColor(HighlightColor);
  r->SetBorderColor(fw::Color::RGB(0, 0, 0));
  area->Obj2D.push_back(r);
  return area;
}

fw::Ref<Chart123InteractiveArea> Chart123Interactive::AddRecArea(const fw::Ref<fw::RoundRectShape>& shape,
                                                                 const fw::String& key, const fw::Variant& value) {
  if (!mpicMap || !shape) return nullptr;
  // A copy is made because Register recolours the shape it is given.
  auto r = fw::New<fw::RoundRectShape>();
  r->SetX(shape->X());
  r->SetY(shape->Y());
  r->SetWidth(shape->Width());
  r->SetHeight(shape->Height());
  r->SetCornerWidth(shape->CornerWidth());
  r->SetCornerHeight(shape->CornerHeight());
  r->SetBorderWidth(shape->BorderWidth());
  return Register(r, key, value);
}

fw::Ref<Chart123InteractiveArea> Chart123Interactive::AddArea(const fw::Ref<ThemeStyle>& style, const fw::String& key,
                                                              const fw::Variant& value) {
  if (!mpicMap || !style) return nullptr;
  auto r = fw::New<fw::RoundRectShape>();
  // The style holds the left and top edge, the shape its centre: x 10 with width 40 gives 30.
  r->SetX(style->x + style->width / 2.0);
  r->SetY(style->y + style->height / 2.0);
  r->SetWidth(style->width);
  r->SetHeight(style->height);
  r->SetCornerWidth(style->RoundCornerEdges);
  r->SetCornerHeight(style->RoundCornerEdges);
  r->SetBorderWidth(style->BorderWidth);
  return Register(r, key, value);
}

fw::Ref<Chart123InteractiveArea> Chart123Interactive::AddShapeArea1(const fw::Ref<fw::FigureShape>& shape,
                                                                    const fw::String& key, const fw::Variant& value) {
  if (!mpicMap || !shape) return nullptr;
  auto r = fw::New<fw::RoundRectShape>();
  r->SetX(shape->X());
  r->SetY(shape->Y());
  r->SetBorderWidth(shape->BorderWidth());
  return Register(r, key, value);
}

fw::Ref<Chart123InteractiveArea> Chart123Interactive::CheckXY(int x, int y) {
  if (!mpicMap || x < 0 || y < 0 || x >= mpicMap->Width() || y >= mpicMap->Height()) return nullptr;
  const fw::Color c = mpicMap->Pixel(x, y);
  // The top byte is masked off so that the value can match the keys stored by AddKey.
  const std::uint32_t rgb = c.ToUInt32() & 0xFFFFFF;
  if (rgb == 0xFFFFFF) {
    ActiveArea = nullptr;
    return nullptr;
  }
  auto kc = mKeyColor.find(rgb);
  if (kc == mKeyColor.end() || kc->second.IsEmpty()) return nullptr;
  auto it = mKeyValue.find(kc->second.Utf8());
  if (it == mKeyValue.end()) return nullptr;
  ActiveArea = it->second;
  if (InteractiveMode == 1 && ChartGraphics) ShowEditObject(*ChartGraphics->Graphics());
  return ActiveArea;
}

void Chart123Interactive::ShowEditObject(fw::Graphics& g, double scale) {
  if (!ActiveArea) return;
  if (scale == 1.0) {
    for (const auto& shape : ActiveArea->Obj2D) g.DrawObject(shape, 0, 0);
    return;
  }
  // The group scales positions and sizes together: at 0.5 a box centred on 200 is drawn at 100,
  // half as wide.
  auto group = fw::New<fw::Group2D>();
  for (const auto& shape : ActiveArea->Obj2D) group->Append(shape);
  group->SetScale(scale);
  g.DrawObject(group, 0, 0);
}
