// Color: 32-bit 0xAARRGGBB where alpha 0 is opaque (the framework's
// convention, the inverse of Qt's), with RGB and HSV access.
#pragma once

#include <cstdint>
#include <functional>

namespace fw {

class Color {
 public:
  constexpr Color() = default;
  constexpr explicit Color(std::uint32_t argb) : v_(argb) {}
  static constexpr Color RGB(int r, int g, int b, int alpha = 0) {
    return Color((static_cast<std::uint32_t>(alpha & 0xFF) << 24) |
                 (static_cast<std::uint32_t>(r & 0xFF) << 16) |
                 (static_cast<std::uint32_t>(g & 0xFF) << 8) |
                 static_cast<std::uint32_t>(b & 0xFF));
  }
  // h, s, v in 0..1.
  static Color HSV(double h, double s, double v, int alpha = 0);

  constexpr int Red() const { return (v_ >> 16) & 0xFF; }
  constexpr int Green() const { return (v_ >> 8) & 0xFF; }
  constexpr int Blue() const { return v_ & 0xFF; }
  constexpr int Alpha() const { return (v_ >> 24) & 0xFF; }  // 0 = opaque
  double Hue() const;
  double Saturation() const;
  double Value() const;
  constexpr std::uint32_t ToUInt32() const { return v_; }

  friend constexpr bool operator==(Color a, Color b) { return a.v_ == b.v_; }
  friend constexpr bool operator!=(Color a, Color b) { return a.v_ != b.v_; }

 private:
  std::uint32_t v_ = 0;  // black, opaque
};

}  // namespace fw

template <>
struct std::hash<fw::Color> {
  std::size_t operator()(fw::Color c) const noexcept { return std::hash<std::uint32_t>()(c.ToUInt32()); }
};
