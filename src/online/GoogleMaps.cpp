#include "online/GoogleMaps.h"

#include "fw/Text.h"
#include "prefs/plist.h"
#include "prefs/plistDict.h"
#include "runtime/ZOVShared.h"

GoogleMaps::GoogleMaps() : BaseURL(kDefaultBase) {
  if (ZOVShared::Prefs && ZOVShared::Prefs->root) {
    const fw::String configured = fw::Trim(ZOVShared::Prefs->root->GetString("MapServiceURL", ""));
    if (!configured.IsEmpty()) BaseURL = configured;
  }
  while (fw::EndsWith(BaseURL, "/")) BaseURL = fw::Left(BaseURL, fw::Len(BaseURL) - 1);
}

fw::String GoogleMaps::FormEncode(const fw::String& text) {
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
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return fw::String(out);
}

fw::String GoogleMaps::GetMapByAddress(const fw::String& place, std::int32_t zoom, std::int32_t width,
                                       std::int32_t height, const fw::String& maptype, bool sensor) const {
  return BaseURL + "/maps/api/staticmap?center=" + FormEncode(place) + "&zoom=" + fw::Str(zoom) +
         "&size=" + fw::Str(width) + "x" + fw::Str(height) + "&maptype=" + FormEncode(maptype) +
         "&sensor=" + (sensor ? "true" : "false");
}
