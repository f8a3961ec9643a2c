#include "fw/PropertyListConverter.h"

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <plist/plist.h>

namespace fw {

namespace {

enum class Form { Xml, Binary };

bool Convert(std::string_view in, Form to, Bytes* out, String* error) {
  auto fail = [error](const char* why) {
    if (error) *error = why;
    return false;
  };
  if (in.empty()) return fail("empty property list");
  if (in.size() > std::numeric_limits<std::uint32_t>::max())
    return fail("property list too large");
  plist_t root = nullptr;
  plist_from_memory(in.data(), static_cast<std::uint32_t>(in.size()), &root);
  if (!root) return fail("not a property list");
  char* data = nullptr;
  std::uint32_t length = 0;
  if (to == Form::Xml) plist_to_xml(root, &data, &length);
  else plist_to_bin(root, &data, &length);
  plist_free(root);
  if (!data || length == 0) {
    if (data) free(data);
    return fail("property list could not be written");
  }
  Bytes result(data, length);
  if (to == Form::Xml) plist_to_xml_free(data);
  else plist_to_bin_free(data);
  if (out) *out = std::move(result);
  if (error) *error = String();
  return true;
}

}  // namespace

bool PropertyListConverter::BinaryToXml(std::string_view bytes, Bytes* out, String* error) {
  return Convert(bytes, Form::Xml, out, error);
}

bool PropertyListConverter::XmlToBinary(std::string_view bytes, Bytes* out, String* error) {
  return Convert(bytes, Form::Binary, out, error);
}

bool PropertyListConverter::IsBinary(std::string_view bytes) {
  return bytes.size() >= 8 && bytes.substr(0, 6) == "bplist";
}

}  // namespace fw
