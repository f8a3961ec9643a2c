/*
 * Turns a preference into a server base address, with a fallback, and encodes text for form
 * fields. ServerBase cleans the value before Usable judges it, so a caller can append a path that
 * begins with "/".
 */
#include "online/ServerAddress.h"

#include <string>

#include "fw/Text.h"
#include "prefs/plist.h"
#include "prefs/plistDict.h"
#include "runtime/ZOVShared.h"

namespace online {

namespace {

bool Usable(const std::string& base) {
  std::size_t hostStart = 0;
  if (base.rfind("http://", 0) == 0)
    hostStart = 7;
  else if (base.rfind("https://", 0) == 0)
    hostStart = 8;
  else
    return false;
  if (base.size() <= hostStart) return false;
  for (std::size_t i = hostStart; i < base.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(base[i]);
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                    c == '-' || c == ':' || c == '[' || c == ']';
    if (!ok) return false;
  }
  return true;
}

}  // namespace

fw::String ServerBase(const char* key, const fw::String& fallback) {
  fw::String configured;
  if (ZOVShared::Prefs && ZOVShared::Prefs->root) configured = fw::Trim(ZOVShared::Prefs->root->GetString(key, ""));
  while (fw::EndsWith(configured, "/")) configured = fw::Left(configured, fw::Len(configured) - 1);
  if (configured.IsEmpty() || !Usable(configured.Utf8())) return fallback;
  return configured;
}

fw::String FormEncode(const fw::String& text) {
  static const char* const kHex = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : text.Utf8()) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
        c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else if (c == ' ') {
      out += '+';
    } else {
      out += '%';
      // High four bits first, then the low four: "ü" is the bytes C3 BC and becomes "%C3%BC".
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return fw::String(out);
}

}  // namespace online
