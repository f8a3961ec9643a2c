// Small PNG files made in a test: one colour, with a stated resolution (a
// pHYs chunk in dots per metre) or none.
#pragma once

#include <cstdint>
#include <string>

#include "fw/Zlib.h"

namespace support {

inline std::uint32_t Crc32(const std::string& bytes) {
  std::uint32_t c = 0xFFFFFFFFu;
  for (unsigned char b : bytes) {
    c ^= b;
    for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
  }
  return c ^ 0xFFFFFFFFu;
}

inline std::string Be32(std::uint32_t v) {
  return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
}

inline std::string PngChunk(const std::string& type, const std::string& data) {
  return Be32(static_cast<std::uint32_t>(data.size())) + type + data + Be32(Crc32(type + data));
}

// A width x height RGB picture of one colour; dpi 0 writes no resolution.
inline std::string MakePng(int width, int height, int dpi, unsigned char r = 200, unsigned char g = 30,
                           unsigned char b = 30) {
  std::string raw;
  for (int y = 0; y < height; ++y) {
    raw += '\0';
    for (int x = 0; x < width; ++x) raw += {static_cast<char>(r), static_cast<char>(g), static_cast<char>(b)};
  }
  std::string ihdr = Be32(static_cast<std::uint32_t>(width)) + Be32(static_cast<std::uint32_t>(height));
  ihdr += {8, 2, 0, 0, 0};
  std::string png("\x89PNG\r\n\x1a\n", 8);
  png += PngChunk("IHDR", ihdr);
  if (dpi > 0) {
    const auto dpm = static_cast<std::uint32_t>(dpi / 0.0254 + 0.5);
    png += PngChunk("pHYs", Be32(dpm) + Be32(dpm) + std::string(1, '\1'));
  }
  png += PngChunk("IDAT", fw::Zlib::Compress(raw));
  png += PngChunk("IEND", "");
  return png;
}

}  // namespace support
