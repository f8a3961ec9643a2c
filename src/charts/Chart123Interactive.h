// Chart123Interactive: the hit map of a chart. While a chart draws with the
// map on (InteractiveMode 1 select and highlight, 2 hover; 0 off), each
// element that reacts to the mouse is registered under a text key: its box
// is painted, unblended, into a hidden white picture in a key colour of its
// own, and a half-transparent copy in HighlightColor is kept for the
// highlight. CheckXY reads the one pixel under a point: colour -> key ->
// area.
//
// Key colours step from 200000 by 16 in red, then green, then blue, up to
// F0F0F0 (44 colours); later keys share F0F0F0 and the colour leads to the
// key registered last with it. White, black and 100000 are never key
// colours. A point outside the map, with no map, or on a colour that is no
// key colour finds nothing and leaves ActiveArea as it was; white clears it.
//
// The map has the size of the drawing (twice the canvas's size when the
// canvas smooths); ShowEditObject can draw the highlight at another scale.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "charts/ChartStyle.h"
#include "fw/Color.h"
#include "fw/Object.h"
#include "fw/Ref.h"
#include "fw/String.h"
#include "fw/Variant.h"

namespace fw {
class Graphics;
class Object2D;
class Picture;
class RoundRectShape;
class FigureShape;
class ArcShape;
}  // namespace fw

class Chart123InteractiveArea : public fw::Object {
 public:
  fw::String Key;
  int X = 0, Y = 0, Right = 0, Bottom = 0;
  fw::Variant Value;
  fw::String ToolTip;
  std::vector<fw::Ref<fw::Object2D>> Obj2D;  // highlight copies, in order added
  fw::Color KeyColor;
};

class Chart123Interactive : public fw::Object {
 public:
  Chart123Interactive() { Clear(); }

  int InteractiveMode = 0;
  fw::Ref<Chart123InteractiveArea> ActiveArea;
  // The picture the last drawing with the map on went into (nil when it
  // went straight to a Graphics): where mode 1 draws the highlight at once.
  fw::Ref<fw::Picture> ChartGraphics;
  fw::Color HighlightColor = fw::Color::RGB(0xFF, 0, 0);

  virtual void CreateMap(float width, float height);
  virtual fw::Ref<Chart123InteractiveArea> AddRecArea(const fw::Ref<fw::RoundRectShape>& shape, const fw::String& key,
                                                      const fw::Variant& value);
  virtual fw::Ref<Chart123InteractiveArea> CheckXY(int x, int y);
  // Draws the active area's highlight copies into g, scaled by `scale`
  // about (0, 0) (0.5 shows a map drawn at twice the size).
  virtual void ShowEditObject(fw::Graphics& g, double scale = 1.0);
  virtual fw::Ref<Chart123InteractiveArea> AddArea(const fw::Ref<ThemeStyle>& style, const fw::String& key,
                                                   const fw::Variant& value);
  virtual void Clear();
  virtual fw::Ref<Chart123InteractiveArea> AddArcArea(const fw::Ref<fw::ArcShape>&, int, int, const fw::String&,
                                                      const fw::Variant&) {
    return nullptr;
  }
  virtual fw::Ref<Chart123InteractiveArea> AddShapeArea1(const fw::Ref<fw::FigureShape>& shape, const fw::String& key,
                                                         const fw::Variant& value);

  const fw::Ref<fw::Picture>& Map() const { return mpicMap; }
  fw::Color MapColor() const { return mMapColor; }
  int AreaCount() const { return static_cast<int>(mKeyValue.size()); }

 private:
  fw::Ref<Chart123InteractiveArea> AddKey(const fw::String& key, const fw::Variant& value);
  fw::Ref<Chart123InteractiveArea> Register(const fw::Ref<fw::RoundRectShape>& shape, const fw::String& key,
                                            const fw::Variant& value);

  fw::Ref<fw::Picture> mpicMap;
  std::map<std::string, fw::Ref<Chart123InteractiveArea>> mKeyValue;
  std::map<std::uint32_t, fw::String> mKeyColor;
  fw::Color mMapColor;
};
