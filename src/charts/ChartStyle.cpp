#include "charts/ChartStyle.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "fw/Exceptions.h"
#include "fw/Format.h"
#include "fw/Graphics.h"
#include "fw/Picture.h"
#include "fw/Shapes.h"

int ChartInt(double v) {
  if (std::isnan(v)) return 0;
  if (v >= static_cast<double>(std::numeric_limits<std::int32_t>::max())) return std::numeric_limits<std::int32_t>::max();
  if (v <= static_cast<double>(std::numeric_limits<std::int32_t>::min())) return std::numeric_limits<std::int32_t>::min();
  return static_cast<int>(std::trunc(v));
}

fw::String ChartValueLabel(double value, bool negative) {
  if (!std::isfinite(value)) value = 0;
  const fw::String digits = fw::Format(std::fabs(value), "#");
  if (negative && value < 0 && digits != "0") return "-" + digits;
  return digits;
}

namespace {

fw::Ref<fw::RoundRectShape> BoxShape(const ThemeStyle& s) {
  auto r = fw::New<fw::RoundRectShape>();
  r->SetX(s.x + s.width / 2.0);
  r->SetY(s.y + s.height / 2.0);
  r->SetWidth(s.width);
  r->SetHeight(s.height);
  r->SetFill(s.FillTransparent);
  r->SetFillColor(s.FillColor);
  r->SetCornerWidth(s.RoundCornerEdges);
  r->SetCornerHeight(s.RoundCornerEdges);
  r->SetBorder(s.BorderTransparent);
  r->SetBorderColor(s.BorderColor);
  r->SetBorderWidth(s.BorderWidth);
  return r;
}

// A horizontal gradient as a one-row picture stretched over the box.
fw::Ref<fw::PixmapShape> GradientShape(const ThemeStyle& s) {
  const int w = std::clamp(ChartInt(std::fabs(s.width)), 1, 4096);
  auto pic = fw::New<fw::Picture>(w, 1, 24);
  const fw::Color a = s.FillColor, b = s.GradientColor;
  for (int i = 0; i < w; ++i) {
    const double t = w == 1 ? 0.0 : static_cast<double>(i) / (w - 1);
    auto mix = [t](int p, int q) { return static_cast<int>(std::lround(p + (q - p) * t)); };
    pic->SetPixel(i, 0, fw::Color::RGB(mix(a.Red(), b.Red()), mix(a.Green(), b.Green()), mix(a.Blue(), b.Blue())));
  }
  auto shape = fw::New<fw::PixmapShape>(pic);
  shape->SetX(s.x + s.width / 2.0);
  shape->SetY(s.y + s.height / 2.0);
  shape->SetWidth(s.width);
  shape->SetHeight(s.height);
  shape->SetFill(s.FillTransparent);
  return shape;
}

}  // namespace

void DrawThemedBox(const fw::Ref<fw::Group2D>& group, const fw::Ref<ThemeStyle>& style) {
  if (!group || !style) throw fw::NilObjectException("DrawThemedBox: nil group or style");
  const ThemeStyle& s = *style;
  switch (s.FillStyle) {
    case 1:
      group->Append(BoxShape(s));
      break;
    case 2:
      group->Append(BoxShape(s));
      group->Append(GradientShape(s));
      break;
    case 3:
    case 4: {
      if (s.Image) {
        auto p = fw::New<fw::PixmapShape>(s.Image);
        p->SetX(s.x + s.width / 2.0);
        p->SetY(s.y + s.height / 2.0);
        p->SetWidth(s.ImageDrawStyle == 1 ? s.Image->Width() : s.width);
        p->SetHeight(s.ImageDrawStyle == 1 ? s.Image->Height() : s.height);
        p->SetFill(s.ImageTransparent);
        group->Append(p);
      }
      if (s.FillStyle == 4) {
        auto r = BoxShape(s);
        r->SetFill(30);
        group->Append(r);
      }
      break;
    }
    default:
      break;
  }
}

void ApplyBorderSpacing(ThemeStyle& s) {
  if (s.BorderSpaceHorz > 0) {
    const float d = s.width * s.BorderSpaceHorz / 100.0f;
    s.width -= d;
    s.x += d / 2.0f;
  }
  if (s.BorderSpaceVert > 0) {
    const float d = s.height * s.BorderSpaceVert / 100.0f;
    s.height -= d;
    s.y += d / 2.0f;
  }
}

void DrawLegendMarker(const fw::Ref<fw::Group2D>& group, int type, fw::Color mark, fw::Color fill, int x, int y,
                      int width, int height, const fw::String&) {
  if (!group) throw fw::NilObjectException("DrawLegendMarker: nil group");
  if (type == 0 || type == 1) {
    fw::Ref<fw::RectShape> r;
    if (type == 1) r = fw::New<fw::RoundRectShape>();
    else r = fw::New<fw::OvalShape>();
    r->SetX(x);
    r->SetY(y);
    r->SetWidth(width);
    r->SetHeight(height);
    r->SetBorderWidth(4);
    r->SetBorder(100);
    r->SetBorderColor(mark);
    r->SetFillColor(fill);
    group->Append(r);
  } else if (type == 3) {
    auto t = fw::New<fw::StringShape>();
    t->SetText("$");
    t->SetBold(true);
    t->SetTextSize(height + height / 3);
    t->SetFillColor(mark);
    t->SetX(x);
    t->SetY(y + height / 2.0);
    group->Append(t);
  }
}

fw::Ref<fw::Picture> DownsamplePicture2x(const fw::Ref<fw::Picture>& picture) {
  if (!picture) return nullptr;
  const int sw = picture->Width(), sh = picture->Height();
  const int w = sw / 2, h = sh / 2;
  if (w <= 0 || h <= 0) return nullptr;
  const std::string src = picture->FlattenedRGB(0, 0, w * 2, h * 2);
  if (src.size() != static_cast<std::size_t>(w) * 2 * h * 2 * 3) return nullptr;
  // A 24-bit bottom-up BMP in memory: one pass, no per-pixel calls.
  const int row = (w * 3 + 3) & ~3;
  const std::uint32_t dataSize = static_cast<std::uint32_t>(row) * static_cast<std::uint32_t>(h);
  std::string bmp(54 + dataSize, '\0');
  auto put32 = [&bmp](std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) bmp[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  bmp[0] = 'B';
  bmp[1] = 'M';
  put32(2, 54 + dataSize);
  put32(10, 54);
  put32(14, 40);
  put32(18, static_cast<std::uint32_t>(w));
  put32(22, static_cast<std::uint32_t>(h));
  bmp[26] = 1;
  bmp[28] = 24;
  put32(34, dataSize);
  const std::size_t srcRow = static_cast<std::size_t>(w) * 2 * 3;
  const auto* s = reinterpret_cast<const unsigned char*>(src.data());
  for (int y = 0; y < h; ++y) {
    const unsigned char* r0 = s + static_cast<std::size_t>(2 * y) * srcRow;
    const unsigned char* r1 = r0 + srcRow;
    char* out = bmp.data() + 54 + static_cast<std::size_t>(h - 1 - y) * row;
    for (int x = 0; x < w; ++x) {
      const std::size_t a = static_cast<std::size_t>(x) * 6;
      for (int c = 0; c < 3; ++c) {
        const unsigned sum = r0[a + c] + r0[a + 3 + c] + r1[a + c] + r1[a + 3 + c];
        out[x * 3 + (2 - c)] = static_cast<char>(sum / 4);  // BMP keeps blue, green, red
      }
    }
  }
  return fw::Picture::FromData(bmp);
}

fw::Color LightenColor(fw::Color c, int shift) {
  const int lo = std::min({c.Red(), c.Green(), c.Blue()});
  const int hi = std::max({c.Red(), c.Green(), c.Blue()});
  shift = std::clamp(shift, -lo, 255 - hi);
  return fw::Color::RGB(c.Red() + shift, c.Green() + shift, c.Blue() + shift);
}
