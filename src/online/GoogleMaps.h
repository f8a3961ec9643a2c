// GoogleMaps: the client of the web map service. It builds the addresses of
// static map images (centred on a place, or one route's line with markers)
// - the caller hands them to an HTML viewer, which fetches the picture - and
// it asks the service for route directions and reads the XML answer by
// cutting its text at tags. Every value is kept and returned as text.
//
// The service's base address is the preference "MapServiceURL" (see
// online/ServerAddress.h); without it a placeholder under .invalid, so
// nothing is reached until it is set. Every value put into an address is
// form-encoded: a blank becomes "+", every other character but letters,
// digits and "-_.~" is percent-encoded (so "&", "#" or "|" in a place can
// never add a parameter). The "|" that joins waypoints stays plain.
#pragma once

#include <cstdint>

#include "fw/Picture.h"
#include "fw/Ref.h"
#include "fw/String.h"

namespace fw {
class HTMLViewer;
}

class GoogleMaps {
 public:
  GoogleMaps();
  virtual ~GoogleMaps() = default;

  // The base address in use (scheme and host, no trailing "/").
  fw::String BaseURL;
  // The route request ends when no data has come for this long.
  int RouteStallMs = 15000;

  // Public settings and results.
  fw::String gMode = "driving";
  bool UseSensor = false;
  bool OptimizeWaypoints = false;
  fw::String TotalDistance;
  fw::String TotalTime;
  fw::String StartLocation;  // kept for callers; nothing writes it
  fw::String EndLocation;    // likewise
  fw::String StartAddress;
  fw::String EndAddress;
  fw::String StartLatitude;
  fw::String StartLongitude;
  fw::String EndLatitude;
  fw::String EndLongitude;

  // Route settings.
  virtual void SetLocation(const fw::String& origin, const fw::String& destination);
  // Sends the route request (a POST, body empty) and reads the totals,
  // coordinates and addresses of its answer; no answer reads as empty.
  virtual void RouteDirections();
  virtual void ClearWaypoints();
  virtual void AddWayPoint(const fw::String& place);
  virtual void AvoidTolls();
  virtual void AvoidHighways();
  virtual void AvoidNothing();
  virtual void SetUnitsToImperial();
  virtual void SetUnitsToMetric();

  // "People: <children of the root>" and a line per child (the values of
  // its first child's and last child's first children). Throws
  // fw::XmlException for a text the XML reader refuses (also any DTD).
  virtual fw::String GetXMLNode(const fw::String& xml, const fw::String& name);

  // Readers of the last answer; step numbers count from 1.
  virtual std::int32_t CountSteps();
  virtual fw::String GetTravelMode(std::int32_t step);
  virtual fw::String GetStartLocation(std::int32_t step);
  virtual fw::String GetEndLocation(std::int32_t step);
  virtual fw::String GetPolyline(std::int32_t step);
  virtual fw::String GetDuration(std::int32_t step);
  virtual fw::String GetHTMLInstruction(std::int32_t step, bool stripTags);
  virtual fw::String GetDistance(std::int32_t step);

  // Static-map addresses.
  virtual fw::String MapPoint(std::int32_t width, std::int32_t height, std::int32_t pathWeight,
                              const fw::String& pathColor, std::int32_t zoom, const fw::String& maptype,
                              std::int32_t step);
  virtual fw::String GetFullMap(std::int32_t width, std::int32_t height, std::int32_t pathWeight,
                                const fw::String& pathColor, std::int32_t zoom, const fw::String& maptype);
  virtual fw::String GetOverviewPolyline();
  virtual void AddMarkerAsLatLong(const fw::String& color, const fw::String& label, const fw::String& latitude,
                                  const fw::String& longitude);
  virtual void ClearMarkers();
  virtual void AddMarkerAsAddress(const fw::String& color, const fw::String& label, const fw::String& address);
  virtual fw::String GetMapByAddress(const fw::String& place, std::int32_t zoom, std::int32_t width,
                                     std::int32_t height, const fw::String& maptype, bool sensor);
  // application/x-www-form-urlencoded form of a text (online::FormEncode).
  static fw::String FormEncode(const fw::String& text);

  // Always no picture: the viewer is not read.
  virtual fw::Ref<fw::Picture> GetMapFromHTMLViewer(std::int32_t width, std::int32_t height, fw::HTMLViewer& viewer);

 protected:
  // The encoded value (blanks as "+", the rest percent-encoded).
  static fw::String FixString(const fw::String& text);
  // Form decoding: "+" a blank, "%XX" the character XX.
  static fw::String RidFormatting(const fw::String& text);
  // Removes every "<...>" (no "<" or ">" inside), again until none is left.
  static fw::String StripHTMLTags(const fw::String& text);
  void GetStartAddress();
  void GetEndAddress();
  // The inner element `sub` of the route leg's element `tag`.
  fw::String GetExternalParam(const fw::String& tag, const fw::String& sub);

  fw::String Origin;
  fw::String Destination;
  fw::String Waypoints;
  fw::String Avoid;
  fw::String Units = "Imperial";
  fw::String xxdoc;
  fw::String Markers;
};
