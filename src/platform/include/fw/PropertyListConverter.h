// fw::PropertyListConverter: property lists between the binary ("bplist00")
// and the XML form, in process.
//
// Either conversion accepts input in either form. On failure (input that is
// not a property list) the result is false, *out is left unchanged and
// *error says why; nothing is thrown.
//
// Binary input is walked first, without recursion, and refused before the
// converter (which recurses) sees it when its containers nest deeper than
// `maxDepth` levels below the top object, when an object contains itself,
// or when it would unfold into more than kMaxObjects objects (shared
// references are written out once per use in the XML form).
#pragma once

#include <string>
#include <string_view>

#include "fw/Bytes.h"
#include "fw/String.h"

namespace fw {

class PropertyListConverter {
 public:
  static constexpr int kDefaultMaxDepth = 256;
  static constexpr long long kMaxObjects = 1 << 20;

  static bool BinaryToXml(std::string_view bytes, Bytes* out, String* error = nullptr,
                          int maxDepth = kDefaultMaxDepth);
  static bool XmlToBinary(std::string_view bytes, Bytes* out, String* error = nullptr);
  // The walk alone: true when binary `bytes` may be handed to the converter.
  static bool CheckBinary(std::string_view bytes, int maxDepth, String* error = nullptr);
  // Whether the bytes start like a binary property list (no full check).
  static bool IsBinary(std::string_view bytes);
};

}  // namespace fw
