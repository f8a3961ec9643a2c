/*
 * Turns a ThemeStyle into shapes appended to a group, next to helpers for labels, whole numbers
 * and halved pictures. DrawThemedBox builds one centred rectangle from the style and appends it, a
 * picture, or both; for a gradient it passes that same rectangle to FillShapeGradient, which reads
 * the geometry back from the shape. Later shapes cover earlier ones, so the order of the Append
 * calls matters. ApplyBorderSpacing alters the style itself and must run before the drawing that
 * should show it. No state is kept between calls.
 */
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
  // NaN fails both comparisons below and would reach the cast, which is undefined for it and for
  // values outside the int range; hence the tests come first.
  if (std::isnan(v)) return 0;
  if (v >= static_cast<double>(std::numeric_limits<std::int32_t>::max())) return std::numeric_limits<std::int32_t>::max();
  if (v <= static_cast<double>(std::numeric_limits<std::int32_t>::min())) return std::numeric_limits<std::int32_t>::min();
  return static_cast<int>(std::trunc(v));
}

fw::String ChartValueLabel(double value, bool negative) {
  if (!std::isfinite(value)) value = 0;
  // The absolute value is formatted and the sign added afterwards, so the digits decide: -0.4
  // gives "0" and gets no minus. Without `negative`, -5 reads "5".
  const fw::String digits = fw::Format(std::fabs(value), "#");
  if (negative && value < 0 && digits != "0") return "-" + digits;
  return digits;
}

namespace {

fw::Ref<fw::RoundRectShape> BoxShape(const ThemeStyle& s) {
  auto r = fw::New<fw::RoundRectShape>();
  // The shape is placed by its centre: x 10 with width 40 gives X 30.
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

}  // namespace

void DrawThemedBox(const fw::Ref<fw::Group2D>& group, const fw::Ref<ThemeStyle>& style) {
  if (!group || !style) throw fw::NilObjectException("DrawThemedBox: nil group or style");
  const ThemeStyle& s = *style;
  auto box = BoxShape(s);
  switch (s.FillStyle) {
    case 1:
      group->Append(box);
      break;
    case 2:
      // The box goes in first so that the strips cover its fill; they are computed from the box,
      // whose border and corners come from the style.
      group->Append(box);
      FillShapeGradient(group, s.FillColor, s.GradientColor, box, 0);
      break;
    case 3:
    case 4: {
      // Without a picture even style 4 appends nothing, since the tinted box is added further down
      // in this case.
      if (!s.Image) break;
      auto p = fw::New<fw::PixmapShape>(s.Image);
      p->SetX(box->X());
      p->SetY(box->Y());
      p->SetBorder(s.BorderTransparent);
      p->SetBorderColor(s.BorderColor);
      p->SetBorderWidth(s.BorderWidth);
      p->SetWidth(s.width);
      p->SetHeight(s.height);
      p->SetFill(s.ImageTransparent);
      // Only the size and source change here; X and Y stay, so a picture of its own size is still
      // centred on the box and may reach beyond it.
      if (s.ImageDrawStyle == 1) {
        p->SetWidth(s.Image->Width());
        p->SetHeight(s.Image->Height());
        p->SetSourceTop(0);
        p->SetSourceLeft(0);
        p->SetSourceWidth(s.Image->Width());
        p->SetSourceHeight(s.Image->Height());
      }
      group->Append(p);
      if (s.FillStyle == 4) {
        // Changes this one shape after it was built from the style; the style's FillTransparent
        // stays as it is.
        box->SetFill(30);
        group->Append(box);
      }
      break;
    }
    default:
      break;
  }
}

void FillShapeGradient(const fw::Ref<fw::Group2D>& group, fw::Color first, fw::Color second,
                       const fw::Ref<fw::RoundRectShape>& shape, int direction) {
  if (!group || !shape) throw fw::NilObjectException("FillShapeGradient: nil group or shape");
  const fw::RoundRectShape& r = *shape;
  const float left = static_cast<float>(r.X() - r.Width() / 2);
  const float top = static_cast<float>((r.Y() - r.Height() / 2) + r.BorderWidth() / 2);
  const float iw = static_cast<float>(r.Width() - r.BorderWidth());
  // With Y 50, Height 20 and BorderWidth 2, top is 41 and ih is 17: the loop runs over rows 41 to
  // 58, and i from 0 to 17, so the last step equals ih.
  const float ih = static_cast<float>(r.Height() - r.BorderWidth() - 1);
  if (!std::isfinite(left) || !std::isfinite(top) || !std::isfinite(iw) || !std::isfinite(ih)) return;
  int i = 0;
  if (direction == 0) {
    const float last = top + ih;
    // Keeps f well inside the int range, so that ++f cannot overflow and the loop ends.
    if (top <= -2.0e9f || last >= 2.0e9f) return;
    for (int f = ChartInt(top); f <= last; ++f, ++i)
      group->Append(GradientStrip(GradientStep(first, second, i, ih), left, static_cast<float>(f), left + iw,
                                  static_cast<float>(f)));
  } else if (direction == 1) {
    const float last = left + iw;
    if (left <= -2.0e9f || last >= 2.0e9f) return;
    // f is the position in pixels and i the step of the blend; both advance together, but i starts
    // at 0 wherever the shape lies.
    for (int f = ChartInt(left); f <= last; ++f, ++i)
      group->Append(GradientStrip(GradientStep(first, second, i, iw), static_cast<float>(f), top, static_cast<float>(f),
                                  top + ih));
  }
}

void ApplyBorderSpacing(ThemeStyle& s) {
  if (s.BorderSpaceHorz > 0) {
    // Taken from the current width, so a second call shrinks the box again. Width 200 at 2 percent
    // loses 4 and x moves by 2.
    const float d = static_cast<float>(s.width * (s.BorderSpaceHorz / 100.0));
    s.width -= d;
    s.x += d / 2.0f;
  }
  if (s.BorderSpaceVert > 0) {
    const float d = static_cast<float>(s.height * (s.BorderSpaceVert / 100.0));
    s.height -= d;
    s.y += d / 2.0f;
  }
}

fw::Ref<fw::Picture> DownsamplePicture2x(const fw::Ref<fw::Picture>& picture) {
  if (!picture) return nullptr;
  const int sw = picture->Width(), sh = picture->Height();
  // An odd last column or row is left out: a width of 5 gives 2, and source columns 0 to 3 are
  // read.
  const int w = sw / 2, h = sh / 2;
  if (w <= 0 || h <= 0) return nullptr;
  if (picture->Depth() == 32 || picture->HasMask() || picture->Transparent() != 0) {
    // The pixels as they are, whatever they carry above their colour bits.
    auto half = fw::New<fw::Picture>(w, h, 32);
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const fw::Color p[4] = {picture->Pixel(2 * x, 2 * y), picture->Pixel(2 * x + 1, 2 * y),
                                picture->Pixel(2 * x, 2 * y + 1), picture->Pixel(2 * x + 1, 2 * y + 1)};
        // Summed before dividing, so the remainder is dropped once: 10, 11, 11, 11 make 43 and
        // give 10.
        const int r = (p[0].Red() + p[1].Red() + p[2].Red() + p[3].Red()) / 4;
        const int g = (p[0].Green() + p[1].Green() + p[2].Green() + p[3].Green()) / 4;
        const int b = (p[0].Blue() + p[1].Blue() + p[2].Blue() + p[3].Blue()) / 4;
        half->SetPixel(x, y, fw::Color::RGB(r, g, b));
      }
    }
    return half;
  }
  // An opaque picture: read in one pass and built as one in-memory BMP.
  const std::string src = picture->FlattenedRGB(0, 0, w * 2, h * 2);
  // The loops below read through a raw pointer without further checks, so the buffer must hold
  // exactly three bytes for each pixel asked for.
  if (src.size() != static_cast<std::size_t>(w) * 2 * h * 2 * 3) return nullptr;
  // A 24-bit bottom-up BMP in memory: one pass, no per-pixel calls.
  const int row = (w * 3 + 3) & ~3;
  // BMP rows are padded to a multiple of four bytes: w 5 needs 15 bytes and takes 16, so with h 3
  // the data is 48 bytes.
  const std::uint32_t dataSize = static_cast<std::uint32_t>(row) * static_cast<std::uint32_t>(h);
  // The 54 bytes are the 14-byte file header and the 40-byte info header. Zero filling also
  // supplies the row padding and the header fields not set below, among them compression 0 for
  // plain pixels.
  std::string bmp(54 + dataSize, '\0');
  // BMP numbers are little-endian; writing byte by byte gives that order on any host.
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
  // One plane and 24 bits per pixel are two-byte fields; their high bytes are already zero.
  bmp[26] = 1;
  bmp[28] = 24;
  put32(34, dataSize);
  const std::size_t srcRow = static_cast<std::size_t>(w) * 2 * 3;
  const auto* s = reinterpret_cast<const unsigned char*>(src.data());
  for (int y = 0; y < h; ++y) {
    const unsigned char* r0 = s + static_cast<std::size_t>(2 * y) * srcRow;
    const unsigned char* r1 = r0 + srcRow;
    // The top row of the result goes last in the data, because a positive height in the header
    // means bottom-up rows.
    char* out = bmp.data() + 54 + static_cast<std::size_t>(h - 1 - y) * row;
    for (int x = 0; x < w; ++x) {
      // Each result pixel spans two source pixels of three bytes, so a + 3 is the right-hand
      // neighbour and r1 the row beneath.
      const std::size_t a = static_cast<std::size_t>(x) * 6;
      for (int c = 0; c < 3; ++c) {
        const unsigned sum = r0[a + c] + r0[a + 3 + c] + r1[a + c] + r1[a + 3 + c];
        out[x * 3 + (2 - c)] = static_cast<char>(sum / 4);  // BMP keeps blue, green, red
      }
    }
  }
  return fw::Picture::FromData(bmp);
}

