// GoogleMaps: builds the requests to the web map service. It makes no
// network access itself.
//
// The service's base address is the preference "MapServiceURL"; without it
// the placeholder kDefaultBase (under .invalid, so nothing is reached until
// it is set). Every query value is encoded: the place form-encoded (blank as
// "+", every other reserved character percent-encoded as UTF-8).
#pragma once

#include <cstdint>

#include "fw/String.h"

class GoogleMaps {
 public:
  static constexpr const char* kDefaultBase = "https://maps.zov.invalid";

  GoogleMaps();
  // The base address in use (no trailing "/"); settable, e.g. for tests.
  fw::String BaseURL;

  // base + "/maps/api/staticmap?center=<place>&zoom=<zoom>&size=<w>x<h>
  // &maptype=<maptype>&sensor=<true|false>"
  fw::String GetMapByAddress(const fw::String& place, std::int32_t zoom, std::int32_t width, std::int32_t height,
                             const fw::String& maptype, bool sensor) const;

  // application/x-www-form-urlencoded form of a text.
  static fw::String FormEncode(const fw::String& text);
};
