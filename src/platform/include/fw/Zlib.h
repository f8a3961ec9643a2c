// fw::Zlib: in-memory compression in the zlib format (RFC 1950: two header
// bytes, deflate data, Adler-32), as PDF's /FlateDecode filter reads it.
#pragma once

#include <string_view>

#include "fw/Bytes.h"

namespace fw {

class Zlib {
 public:
  // The zlib stream of `data` at the default level. Empty for empty input
  // and on any failure (no memory, an error of zlib); never throws.
  static Bytes Compress(std::string_view data);
  // The bytes a zlib stream inflates to; empty for a malformed stream.
  // For tests and readers; never throws.
  static Bytes Decompress(std::string_view data);
  // Whether the zlib stream `data` inflates to exactly `expected`; inflates
  // piecewise and stops at the first difference, without holding the whole
  // result. False for a malformed stream; never throws.
  static bool DecompressesTo(std::string_view data, std::string_view expected);
};

}  // namespace fw
