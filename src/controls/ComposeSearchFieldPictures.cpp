/*
 * Draws the search field's artwork in code and joins colours and masks into finished pictures.
 * ComposeSearchFieldPictures gets the parts from SearchFieldArtwork, which has MakeArtwork draw
 * them and keeps them in a cache, and Compose merges each pair into a new picture. The results go
 * into globals that start out nil, so the call has to come before the first use of them.
 */
#include "controls/ComposeSearchFieldPictures.h"

#include <map>
#include <vector>

#include "fw/Color.h"
#include "fw/Graphics.h"

bool SearchPicturesComposed = false;
fw::Ref<fw::Picture> ComposedSearchPulldown;
fw::Ref<fw::Picture> ComposedSearchWell;
fw::Ref<fw::Picture> ComposedStopIcon;

namespace {

using fw::Color;
using fw::Graphics;
using fw::Picture;
using fw::Ref;

constexpr int kWellWidth = 30;
constexpr int kWellRow = 31;

// One state row of the well: a capsule with its border (and, focused, a
// ring around it). `mask` draws the same outline filled black.
void DrawWellRow(Graphics& g, int state, bool mask) {
  const double y = state * kWellRow;
  g.SetAntiAlias(true);
  if (mask) {
    g.SetForeColor(Color::RGB(0, 0, 0));
    // The focused row's mask has to take in the ring, 27 px high from y + 2, and not just the 23
    // px capsule; otherwise the ring would be masked away.
    if (state == 2) g.FillRoundRect(0, y + 2, kWellWidth, 27, 26, 26);
    else g.FillRoundRect(1, y + 4, kWellWidth - 2, 23, 22, 22);
    return;
  }
  static const Color border[] = {Color::RGB(0xC8, 0xC8, 0xC8), Color::RGB(0x8E, 0x8E, 0x8E),
                                 Color::RGB(0x4A, 0x7F, 0xC8)};
  static const Color fill[] = {Color::RGB(0xF2, 0xF2, 0xF2), Color::RGB(0xFF, 0xFF, 0xFF),
                               Color::RGB(0xFF, 0xFF, 0xFF)};
  if (state == 2) {
    g.SetForeColor(Color::RGB(0x9C, 0xC2, 0xF0));
    g.FillRoundRect(0, y + 2, kWellWidth, 27, 26, 26);
  }
  g.SetForeColor(border[state]);
  // The border is a filled capsule of 28 x 23 with the 26 x 21 fill laid over it, which leaves a 1
  // px edge. Drawn the other way round, the border would cover the fill.
  g.FillRoundRect(1, y + 4, kWellWidth - 2, 23, 22, 22);
  g.SetForeColor(fill[state]);
  g.FillRoundRect(2, y + 5, kWellWidth - 4, 21, 20, 20);
}

// One cell of the pull-down icon: a magnifier and a small arrow.
void DrawPulldownCell(Graphics& g, int state, bool mask) {
  static const Color ink[] = {Color::RGB(0xB4, 0xB4, 0xB4), Color::RGB(0x60, 0x60, 0x60),
                              Color::RGB(0x38, 0x38, 0x38)};
  const double y = state * 14;
  g.SetAntiAlias(true);
  g.SetForeColor(mask ? Color::RGB(0, 0, 0) : ink[state]);
  g.SetPenWidth(2);
  g.SetPenHeight(2);
  g.DrawOval(1, y + 1, 9, 9);
  g.DrawLine(8.5, y + 8.5, 12, y + 12);
  g.SetPenWidth(1);
  g.SetPenHeight(1);
  // The leading 0 is a filler; the coordinate pairs start at index 1: (13, y+5), (18, y+5), (15.5,
  // y+9), a triangle pointing down.
  g.FillPolygon({0, 13, y + 5, 18, y + 5, 15.5, y + 9});
}

// One cell of the stop icon's mask: a round disc, darker (more of the black
// icon showing) when hovered and pressed, with a cross left out.
void DrawStopMaskCell(Graphics& g, int state) {
  // In a mask black shows the picture in full and white hides it, so these greys set the opacity:
  // 0x8C (140 of 255) lets about 45 % through, 0x6A about 58 %, 0x40 about 75 %.
  static const Color disc[] = {Color::RGB(0x8C, 0x8C, 0x8C), Color::RGB(0x6A, 0x6A, 0x6A),
                               Color::RGB(0x40, 0x40, 0x40)};
  const double x = state * 13;
  g.SetAntiAlias(true);
  g.SetForeColor(disc[state]);
  g.FillOval(x, 0, 13, 13);
  g.SetForeColor(Color::RGB(0xFF, 0xFF, 0xFF));
  g.SetPenWidth(2);
  g.SetPenHeight(2);
  g.DrawLine(x + 4, 4, x + 8.5, 8.5);
  g.DrawLine(x + 8.5, 4, x + 4, 8.5);
  g.SetPenWidth(1);
  g.SetPenHeight(1);
}

Ref<Picture> MakeArtwork(const fw::String& name) {
  if (name == "SearchWell" || name == "SearchWellMask") {
    const bool mask = name == "SearchWellMask";
    auto p = fw::New<Picture>(kWellWidth, 3 * kWellRow, 32);
    for (int s = 0; s < 3; ++s) DrawWellRow(*p->Graphics(), s, mask);
    return p;
  }
  if (name == "SearchPulldown" || name == "SearchPulldownMask") {
    const bool mask = name == "SearchPulldownMask";
    auto p = fw::New<Picture>(19, 42, 32);
    for (int s = 0; s < 3; ++s) DrawPulldownCell(*p->Graphics(), s, mask);
    return p;
  }
  if (name == "StopIconMask") {
    auto p = fw::New<Picture>(39, 13, 32);
    for (int s = 0; s < 3; ++s) DrawStopMaskCell(*p->Graphics(), s);
    return p;
  }
  return nullptr;
}

// A new depth-32 picture showing `colours` (or filled black), masked by
// `mask`. Nil when a source is missing.
Ref<Picture> Compose(const Ref<Picture>& colours, const Ref<Picture>& mask) {
  if (!mask) return nullptr;
  // Without colours the mask gives the size, so the stop icon becomes 39 x 13.
  const Ref<Picture>& size = colours ? colours : mask;
  auto p = fw::New<Picture>(size->Width(), size->Height(), 32);
  if (colours) {
    p->Graphics()->DrawPicture(colours, 0, 0);
  } else {
    p->Graphics()->SetForeColor(Color::RGB(0, 0, 0));
    p->Graphics()->FillRect(0, 0, mask->Width(), mask->Height());
  }
  // This mask belongs to `p`, so drawing into it sets the transparency of the picture returned.
  Ref<Picture> m = p->Mask(true);
  if (!m) return nullptr;
  m->Graphics()->DrawPicture(mask, 0, 0);
  return p;
}

}  // namespace

// Callers share the cached picture, so drawing into it would change what later calls get. An
// unknown name is not cached and runs through MakeArtwork each time.
fw::Ref<fw::Picture> SearchFieldArtwork(const fw::String& name) {
  static std::map<std::string, Ref<Picture>> cache;
  auto it = cache.find(name.Utf8());
  if (it != cache.end()) return it->second;
  Ref<Picture> p = MakeArtwork(name);
  if (p) cache[name.Utf8()] = p;
  return p;
}

void ComposeSearchFieldPictures() {
  if (SearchPicturesComposed) return;
  Ref<Picture> pulldown = Compose(SearchFieldArtwork("SearchPulldown"), SearchFieldArtwork("SearchPulldownMask"));
  Ref<Picture> well = Compose(SearchFieldArtwork("SearchWell"), SearchFieldArtwork("SearchWellMask"));
  Ref<Picture> stop = Compose(nullptr, SearchFieldArtwork("StopIconMask"));
  // A nil result leaves its global alone, so a failed attempt does not take away a picture that an
  // earlier one made.
  if (pulldown) ComposedSearchPulldown = pulldown;
  if (well) ComposedSearchWell = well;
  if (stop) ComposedStopIcon = stop;
  SearchPicturesComposed = pulldown && well && stop;
}
