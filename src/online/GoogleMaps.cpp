/*
 * Joins text into request addresses for route directions and static map images, and picks values
 * out of the XML answer by cutting it at tags rather than parsing it. Places, waypoints and
 * markers gather in members already encoded, so the address builders can append them as they are.
 * RouteDirections stores the answer in xxdoc and fills the totals, coordinates and addresses from
 * it. The step readers and the two route maps cut that same text, so they need an earlier
 * RouteDirections. GetXMLNode stands apart: it parses the text it is given with the XML reader.
 */
#include "online/GoogleMaps.h"

#include "fw/Exceptions.h"
#include "fw/Http.h"
#include "fw/Text.h"
#include "fw/Xml.h"
#include "online/ServerAddress.h"

namespace {

// Piece k of a text cut at a marker (case ignored): what lies between its
// (k-1)-th and k-th occurrence; empty beyond the last and below 1.
fw::String Piece(const fw::String& text, const fw::String& marker, std::int32_t k) {
  // A reader asked for step -1 arrives here with k = 0 and gets the empty text.
  if (k < 1) return fw::String();
  return fw::NthField(text, marker, k);
}

fw::String Num(std::int32_t v) { return fw::Str(v); }

}  // namespace

// The preference is read once, here; an object already built keeps its BaseURL when the preference
// changes later.
GoogleMaps::GoogleMaps() : BaseURL(online::ServerBase(online::kMapServiceKey, online::kDefaultMapService)) {}

fw::String GoogleMaps::FixString(const fw::String& text) { return online::FormEncode(text); }
fw::String GoogleMaps::FormEncode(const fw::String& text) { return online::FormEncode(text); }

// Decodes in one pass over the UTF-8 bytes: "a%20b+c" becomes "a b c", while "5%" and "%zz" stay
// as they are.
fw::String GoogleMaps::RidFormatting(const fw::String& text) {
  const std::string s = text.Utf8();
  std::string out;
  auto hex = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '+') {
      out += ' ';
    } else if (s[i] == '%' && i + 2 < s.size() && hex(s[i + 1]) >= 0 && hex(s[i + 2]) >= 0) {
      out += fw::Chr(static_cast<std::uint32_t>(hex(s[i + 1]) * 16 + hex(s[i + 2]))).Utf8();
      // Together with the loop's own step this passes the percent sign and both digits.
      i += 2;
    } else {
      out += s[i];  // also a "%" without two hexadecimal digits after it
    }
  }
  return fw::String(out);
}

// Works in passes, because removing one tag can join the text around it into another: "<<b>i>x"
// becomes "<i>x" in the first pass and "x" in the second; the third changes nothing and ends the
// loop.
fw::String GoogleMaps::StripHTMLTags(const fw::String& text) {
  std::string s = text.Utf8();
  for (;;) {
    std::string out;
    bool changed = false;
    std::size_t i = 0;
    while (i < s.size()) {
      if (s[i] == '<') {
        std::size_t j = i + 1;
        while (j < s.size() && s[j] != '<' && s[j] != '>') ++j;
        // An empty pair "<>" is kept, and so is a "<" that meets another "<" or the end of the
        // text before any ">".
        if (j < s.size() && s[j] == '>' && j > i + 1) {
          i = j + 1;
          changed = true;
          continue;
        }
      }
      out += s[i++];
    }
    s = out;
    // Each pass that removes something shortens the text, so the loop must end.
    if (!changed) break;
  }
  return fw::String(s);
}

void GoogleMaps::SetLocation(const fw::String& origin, const fw::String& destination) {
  Origin = FixString(origin);
  Destination = FixString(destination);
}

void GoogleMaps::ClearWaypoints() { Waypoints = fw::String(); }

void GoogleMaps::AddWayPoint(const fw::String& place) {
  // Each place is encoded before it is joined, so a "|" inside a place cannot be taken for the
  // separator.
  Waypoints = Waypoints.IsEmpty() ? FixString(place) : Waypoints + "|" + FixString(place);
}

void GoogleMaps::AvoidTolls() { Avoid = "tolls"; }
void GoogleMaps::AvoidHighways() { Avoid = "highways"; }
void GoogleMaps::AvoidNothing() { Avoid = fw::String(); }
void GoogleMaps::SetUnitsToImperial() { Units = "imperial"; }
void GoogleMaps::SetUnitsToMetric() { Units = "metric"; }

void GoogleMaps::RouteDirections() {
  const fw::String sensor = UseSensor ? "true" : "false";
  if (OptimizeWaypoints) Waypoints = "optimize:true|" + Waypoints;
  const fw::String url = BaseURL + "/maps/api/directions/xml?" + "origin=" + Origin + "&destination=" + Destination +
                         "&mode=" + FixString(gMode) + "&waypoints=" + Waypoints + "&avoid=" + Avoid +
                         "&units=" + Units + "&sensor=" + sensor + "&" + Markers;
  fw::HttpClient client;
  client.TimeoutMs = 0;
  client.StallMs = RouteStallMs;
  const fw::HttpResponse answer = client.Post(url);
  // Whatever body came, an error page too, is the answer; none reads empty.
  xxdoc = answer.Error == fw::HttpError::None ? fw::String::FromBytes(answer.Body) : fw::String();
  // Each step carries its own distance and duration, and the leg's totals come after those of its
  // steps. For one leg of three steps the total is therefore the fourth distance.
  TotalDistance = GetDistance(CountSteps() + 1);
  TotalTime = GetDuration(CountSteps() + 1);
  StartLatitude = GetExternalParam("start_location", "lat");
  StartLongitude = GetExternalParam("start_location", "lng");
  EndLatitude = GetExternalParam("end_location", "lat");
  EndLongitude = GetExternalParam("end_location", "lng");
  GetStartAddress();
  GetEndAddress();
}

fw::String GoogleMaps::GetXMLNode(const fw::String& xml, const fw::String&) {
  fw::XmlDocument doc;
  if (!doc.LoadXml(xml)) throw fw::XmlException(doc.ErrorMessage());
  const fw::XmlNode root = doc.DocumentElement();
  const int n = root.ChildCount();
  fw::String out = "People: " + fw::Str(static_cast<std::int32_t>(n)) + "\n";
  for (int i = 0; i < n; ++i) {
    const fw::XmlNode child = root.Child(i);
    // The value sits one level below the element, in its text node. A root with one child holding
    // the elements "x" and "y" gives "People: 1" and the line "x y".
    const fw::XmlNode first = child.FirstChild().FirstChild();
    const fw::XmlNode last = child.Child(child.ChildCount() - 1).FirstChild();
    out += first.Value() + " " + last.Value() + "\n";
  }
  return out;
}

std::int32_t GoogleMaps::CountSteps() {
  // The count is of pieces, one more than the tags found: three steps make four pieces. The test
  // keeps a count of 0 from turning into -1.
  const int fields = fw::CountFields(xxdoc, "<step>");
  return fields > 0 ? fields - 1 : 0;
}

fw::String GoogleMaps::GetTravelMode(std::int32_t n) {
  // Piece 1 is what precedes the first opening tag, so step n is piece n + 1. A step past the last
  // reads empty; step 0 would return the text ahead of the first tag, so callers count from 1.
  return Piece(Piece(xxdoc, "<travel_mode>", n + 1), "</travel_mode>", 1);
}

fw::String GoogleMaps::GetStartLocation(std::int32_t n) {
  // Only the outer element is cut away; the latitude and longitude elements inside stay in the
  // result.
  return Piece(Piece(xxdoc, "<start_location>", n + 1), "</start_location>", 1);
}

fw::String GoogleMaps::GetEndLocation(std::int32_t n) {
  return Piece(Piece(xxdoc, "<end_location>", n + 1), "</end_location>", 1);
}

fw::String GoogleMaps::GetPolyline(std::int32_t n) {
  // The marker includes the "<", so the overview polyline's tag does not match and cannot shift
  // the step count.
  return Piece(Piece(Piece(xxdoc, "<polyline>", n + 1), "<points>", 2), "</points>", 1);
}

fw::String GoogleMaps::GetDuration(std::int32_t n) {
  // Cutting at the closing tag before looking for the text element keeps the search inside this
  // duration; otherwise one without a text would return that of a later element.
  return Piece(Piece(Piece(Piece(xxdoc, "<duration>", n + 1), "</duration>", 1), "<text>", 2), "</text>", 1);
}

fw::String GoogleMaps::GetDistance(std::int32_t n) {
  return Piece(Piece(Piece(Piece(xxdoc, "<distance>", n + 1), "</distance>", 1), "<text>", 2), "</text>", 1);
}

fw::String GoogleMaps::GetHTMLInstruction(std::int32_t n, bool stripTags) {
  fw::String s = Piece(xxdoc, "<html_instructions>", n + 1);
  // The instruction's own tags arrive escaped and must become real ones before StripHTMLTags can
  // find them: "Turn &lt;b&gt;left&lt;/b&gt;" ends as "Turn left". Other entities stay escaped.
  s = fw::ReplaceAll(s, "&lt;", "<");
  s = fw::ReplaceAll(s, "&gt;", ">");
  s = Piece(s, "</html_instructions>", 1);
  return stripTags ? StripHTMLTags(s) : s;
}

fw::String GoogleMaps::GetOverviewPolyline() {
  return Piece(Piece(Piece(xxdoc, "<overview_polyline>", 2), "<points>", 2), "</points>", 1);
}

void GoogleMaps::GetStartAddress() { StartAddress = Piece(Piece(xxdoc, "<start_address>", 2), "</start_address>", 1); }

void GoogleMaps::GetEndAddress() { EndAddress = Piece(Piece(xxdoc, "<end_address>", 2), "</end_address>", 1); }

fw::String GoogleMaps::GetExternalParam(const fw::String& tag, const fw::String& sub) {
  // The route's leg: the element after as many as there are steps, read as
  // the totals read theirs.
  const std::int32_t leg = CountSteps() + 1;
  fw::String s = Piece(xxdoc, "<" + tag + ">", leg + 1);
  s = Piece(s, "</" + tag + ">", 1);
  s = Piece(s, "<" + sub + ">", 2);
  return Piece(s, "</" + sub + ">", 1);
}

fw::String GoogleMaps::MapPoint(std::int32_t width, std::int32_t height, std::int32_t pathWeight,
                                const fw::String& pathColor, std::int32_t zoom, const fw::String& maptype,
                                std::int32_t step) {
  // Empty when the step does not exist or no answer is held. The points are encoded below because
  // an encoded polyline may itself contain characters such as "|" or "?".
  const fw::String point = GetPolyline(step);
  return BaseURL + "/maps/api/staticmap?size=" + Num(width) + "x" + Num(height) + "&sensor=false&zoom=" + Num(zoom) +
         "&maptype=" + FixString(maptype) + "&" + Markers + "&path=weight:" + Num(pathWeight) + "%7Ccolor:" +
         FixString(pathColor) + "%7Cenc:" + FixString(point);
}

fw::String GoogleMaps::GetFullMap(std::int32_t width, std::int32_t height, std::int32_t pathWeight,
                                  const fw::String& pathColor, std::int32_t zoom, const fw::String& maptype) {
  const fw::String point = GetOverviewPolyline();
  return BaseURL + "/maps/api/staticmap?size=" + Num(width) + "x" + Num(height) + "&sensor=false&zoom=" + Num(zoom) +
         "&maptype=" + FixString(maptype) + "&" + Markers + "&path=weight:" + Num(pathWeight) + "%7Ccolor:" +
         FixString(pathColor) + "%7Cenc:" + FixString(point);
}

void GoogleMaps::AddMarkerAsLatLong(const fw::String& color, const fw::String& label, const fw::String& latitude,
                                    const fw::String& longitude) {
  // The "%7C" is an encoded "|" between the marker's parts, and the comma between the coordinates
  // stays plain: "markers=color:red%7Clabel:A%7C48.1,11.6".
  const fw::String m = "markers=color:" + FixString(color) + "%7Clabel:" + FixString(label) + "%7C" +
                       FixString(latitude) + "," + FixString(longitude);
  // No leading "&" for the first marker, since the address builders put one before Markers.
  // Markers pile up across requests until ClearMarkers.
  Markers = Markers.IsEmpty() ? m : Markers + "&" + m;
}

void GoogleMaps::ClearMarkers() { Markers = fw::String(); }

void GoogleMaps::AddMarkerAsAddress(const fw::String& color, const fw::String& label, const fw::String& address) {
  const fw::String m =
      "markers=color:" + FixString(color) + "%7Clabel:" + FixString(label) + "%7C" + FixString(address);
  Markers = Markers.IsEmpty() ? m : Markers + "&" + m;
}

fw::String GoogleMaps::GetMapByAddress(const fw::String& place, std::int32_t zoom, std::int32_t width,
                                       std::int32_t height, const fw::String& maptype, bool sensor) {
  return BaseURL + "/maps/api/staticmap?center=" + FixString(place) + "&zoom=" + Num(zoom) + "&size=" + Num(width) +
         "x" + Num(height) + "&maptype=" + FixString(maptype) + "&sensor=" + (sensor ? "true" : "false");
}

fw::Ref<fw::Picture> GoogleMaps::GetMapFromHTMLViewer(std::int32_t, std::int32_t, fw::HTMLViewer&) { return nullptr; }
