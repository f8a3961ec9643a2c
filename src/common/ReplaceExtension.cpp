/*
 * Cuts the name at its last dot and appends the new extension: "a.tar.gz" with ".zip" gives
 * "a.tar.zip", ".ini" with "txt" gives ".txt".
 */
#include "common/ReplaceExtension.h"

#include <string>

fw::String ReplaceExtension(const fw::String& fileName, const fw::String& newExtension) {
  const std::string& name = fileName.Utf8();
  if (name.empty()) return {};
  std::string ext = newExtension.Utf8();
  if (!ext.empty() && ext[0] == '.') ext.erase(0, 1);
  std::size_t dot = name.rfind('.');
  std::string base = dot == std::string::npos ? name : name.substr(0, dot);
  return fw::String(ext.empty() ? base : base + "." + ext);
}
