// fw::PropertyListConverter: property lists between the binary ("bplist00")
// and the XML form, in process.
//
// Either conversion accepts input in either form. On failure (input that is
// not a property list) the result is false, *out is left unchanged and
// *error says why; nothing is thrown.
#pragma once

#include <string>
#include <string_view>

#include "fw/Bytes.h"
#include "fw/String.h"

namespace fw {

class PropertyListConverter {
 public:
  static bool BinaryToXml(std::string_view bytes, Bytes* out, String* error = nullptr);
  static bool XmlToBinary(std::string_view bytes, Bytes* out, String* error = nullptr);
  // Whether the bytes start like a binary property list (no full check).
  static bool IsBinary(std::string_view bytes);
};

}  // namespace fw
