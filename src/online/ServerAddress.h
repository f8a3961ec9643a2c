// The base addresses (scheme and host, perhaps a port) of the maker's
// servers and of the web map service. Each is a preference; without one, or
// with one that is no plain http or https address, the built-in placeholder
// under .invalid is used, so nothing is reached until it is configured. The
// paths below a base stay fixed in the code that uses it.
#pragma once

#include "fw/String.h"

namespace online {

// Preference keys.
inline constexpr const char* kUpdateServerKey = "UpdateServerURL";
inline constexpr const char* kDownloadServerKey = "DownloadServerURL";
inline constexpr const char* kMapServiceKey = "MapServiceURL";

// Placeholders.
inline constexpr const char* kDefaultUpdateServer = "https://update.zov.invalid";
inline constexpr const char* kDefaultMapService = "https://maps.zov.invalid";

// The preference `key` as a base address without a trailing "/", else
// `fallback`. Only "http://" and "https://" addresses with a host and
// nothing after it but a port are taken.
fw::String ServerBase(const char* key, const fw::String& fallback);

// application/x-www-form-urlencoded form of a text: letters, digits and
// "-", "_", ".", "~" stay, a blank becomes "+", every other byte of its
// UTF-8 form becomes "%XX".
fw::String FormEncode(const fw::String& text);

}  // namespace online
