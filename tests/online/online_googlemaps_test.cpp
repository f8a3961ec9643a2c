// The map service client: static-map addresses with every value encoded, the
// route request as the loopback server receives it, and the readers of a
// route answer (the leg's coordinates, totals, steps, instructions).
#include <gtest/gtest.h>

#include <string>

#include "fw/Exceptions.h"
#include "fw/HTMLViewer.h"
#include "online/GoogleMaps.h"
#include "online/ServerAddress.h"
#include "online_fixture.h"
#include "support/HttpsServer.h"

namespace {

using onlinetest::OnlineTest;

// Makes the protected parts reachable.
class Maps : public GoogleMaps {
 public:
  using GoogleMaps::FixString;
  using GoogleMaps::GetExternalParam;
  using GoogleMaps::RidFormatting;
  using GoogleMaps::StripHTMLTags;
  const fw::String& Doc() const { return xxdoc; }
  const fw::String& WaypointsText() const { return Waypoints; }
  const fw::String& MarkersText() const { return Markers; }
  // Puts an answer in place with no request made, so the readers can be tested without a server.
  void SetDoc(const std::string& d) { xxdoc = fw::String(d.c_str()); }
};

// Builds one route step with i worked into its coordinates, line, texts and instruction, so a
// reader that cuts the wrong step shows it: Step(2) starts at 42.0/12.0, ends at 52.0/22.0 and is
// "200 m" long. The duration stands before the distance, which the GetDistance(0) expectation
// relies on. The tags in the instruction are escaped, as text inside XML must be.
std::string Step(int i) {
  const std::string n = std::to_string(i);
  return "<step><travel_mode>DRIVING</travel_mode><start_location><lat>4" + n + ".0</lat><lng>1" + n +
         ".0</lng></start_location><end_location><lat>5" + n + ".0</lat><lng>2" + n +
         ".0</lng></end_location><polyline><points>p" + n + "_a|b@</points></polyline><duration><value>60</value><text>" +
         n + " min</text></duration><html_instructions>Turn &lt;b&gt;left&lt;/b&gt; " + n +
         "</html_instructions><distance><value>100</value><text>" + n + "00 m</text></distance></step>";
}

// The leg's own duration, distance and locations use the same tags as the steps and come after
// them. With three steps, the fourth distance is therefore the leg's total. Moving the totals
// ahead of the steps would break the expectations that count this way.
const std::string kAnswer =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<DirectionsResponse><status>OK</status><route><leg>" + Step(1) +
    Step(2) + Step(3) +
    "<duration><value>1200</value><text>20 mins</text></duration>"
    "<distance><value>12300</value><text>12.3 km</text></distance>"
    "<start_location><lat>46.4983</lat><lng>11.3548</lng></start_location>"
    "<end_location><lat>46.6713</lat><lng>11.1525</lng></end_location>"
    "<start_address>Bozen, Italien</start_address><end_address>Meran, Italien</end_address></leg>"
    "<overview_polyline><points>ov~er|view</points></overview_polyline></route></DirectionsResponse>";

TEST_F(OnlineTest, StaticMapAddressesEncodeEveryValueAndKeepBlanksAsPlus) {
  Maps m;
  // Set by hand, so the expected addresses don't depend on a preference. This test only builds
  // strings and needs no server.
  m.BaseURL = "http://maps.test";
  struct Case {
    const char* place;
    const char* encoded;
  } cases[] = {
      {"Via Roma 1 Neustadt", "Via+Roma+1+Neustadt"},
      {"Straße 5", "Stra%C3%9Fe+5"},
      {"Neustadt / Villanova", "Neustadt+%2F+Villanova"},
      {"A&B#C=D?", "A%26B%23C%3DD%3F"},
      {"1+1", "1%2B1"},
      {"", ""},
  };
  // Encoding works on the UTF-8 bytes, so "ß" becomes the two escapes %C3%9F. As a blank is
  // written "+", a real plus has to become %2B or the two could not be told apart.
  for (const Case& c : cases) {
    EXPECT_EQ(m.GetMapByAddress(c.place, 14, 600, 600, "roadmap", false).Utf8(),
              std::string("http://maps.test/maps/api/staticmap?center=") + c.encoded +
                  "&zoom=14&size=600x600&maptype=roadmap&sensor=false")
        << c.place;
  }
  // Numbers are written as given, the negative width too. The map type is encoded like the place,
  // so its "&x=1" stays part of the value and adds no parameter.
  EXPECT_EQ(m.GetMapByAddress("X", 0, -600, 500, "road map&x=1", true).Utf8(),
            "http://maps.test/maps/api/staticmap?center=X&zoom=0&size=-600x500&maptype=road+map%26x%3D1&sensor=true");
  fw::HTMLViewer viewer;
  EXPECT_EQ(m.GetMapFromHTMLViewer(10, 10, viewer), nullptr);

  // Markers and the route line.
  m.SetDoc(kAnswer);
  // No marker has been added yet, so their place between the map type and the path is empty and
  // two "&" meet. In the overview line "|" is encoded and "~" stays.
  EXPECT_EQ(m.GetFullMap(400, 300, 5, "0xff0000", 12, "roadmap").Utf8(),
            "http://maps.test/maps/api/staticmap?size=400x300&sensor=false&zoom=12&maptype=roadmap&&path=weight:5%7C"
            "color:0xff0000%7Cenc:ov~er%7Cview");
  // The comma between the coordinates stays plain, while the address of the next marker is
  // encoded.
  m.AddMarkerAsLatLong("red", "A", "46.5", "-11.3");
  m.AddMarkerAsAddress("blue", "B", "Kirchweg 1 & 2");
  EXPECT_EQ(m.MarkersText().Utf8(),
            "markers=color:red%7Clabel:A%7C46.5,-11.3&markers=color:blue%7Clabel:B%7CKirchweg+1+%26+2");
  // The last argument picks the step whose line is drawn: 2 gives p2_a|b@, encoded as p2_a%7Cb%40,
  // in place of the overview line used by GetFullMap.
  EXPECT_EQ(m.MapPoint(400, 300, 5, "blue", 12, "roadmap", 2).Utf8(),
            "http://maps.test/maps/api/staticmap?size=400x300&sensor=false&zoom=12&maptype=roadmap&"
            "markers=color:red%7Clabel:A%7C46.5,-11.3&markers=color:blue%7Clabel:B%7CKirchweg+1+%26+2"
            "&path=weight:5%7Ccolor:blue%7Cenc:p2_a%7Cb%40");
  m.ClearMarkers();
  EXPECT_TRUE(m.MarkersText().IsEmpty());

  // Waypoints: values encoded, joined by a plain "|".
  m.AddWayPoint("Altdorf");
  m.AddWayPoint("Neudorf Süd");
  EXPECT_EQ(m.WaypointsText().Utf8(), "Altdorf|Neudorf+S%C3%BCd");
  m.ClearWaypoints();
  EXPECT_TRUE(m.WaypointsText().IsEmpty());
}

TEST_F(OnlineTest, ServerAddressesComeFromThePreferencesOrStayUnderInvalid) {
  // A new object for each check, so that each one sees the preference as it stands at that moment.
  EXPECT_EQ(GoogleMaps().BaseURL.Utf8(), "https://maps.zov.invalid");
  SetPref(online::kMapServiceKey, "http://127.0.0.1:8080/");
  // The final slash is dropped, because the service paths appended to the address begin with one.
  EXPECT_EQ(GoogleMaps().BaseURL.Utf8(), "http://127.0.0.1:8080");
  // A foreign scheme, a path with a query, a missing host and a blank in the host each fall back
  // to the default address.
  for (const char* bad : {"file:///etc", "https://host/path?x", "javascript:x", "http://", "https://a b"}) {
    SetPref(online::kMapServiceKey, bad);
    EXPECT_EQ(GoogleMaps().BaseURL.Utf8(), "https://maps.zov.invalid") << bad;
  }
}

TEST_F(OnlineTest, ReadersCutTheAnswerAndTheLegCoordinatesAreTheLegs) {
  Maps m;
  EXPECT_EQ(m.CountSteps(), 0);  // before any answer
  EXPECT_TRUE(m.GetDistance(1).IsEmpty());
  m.SetDoc(kAnswer);
  EXPECT_EQ(m.CountSteps(), 3);
  EXPECT_EQ(m.GetTravelMode(2).Utf8(), "DRIVING");
  EXPECT_EQ(m.GetStartLocation(2).Utf8(), "<lat>42.0</lat><lng>12.0</lng>");
  EXPECT_EQ(m.GetEndLocation(3).Utf8(), "<lat>53.0</lat><lng>23.0</lng>");
  EXPECT_EQ(m.GetPolyline(1).Utf8(), "p1_a|b@");
  EXPECT_EQ(m.GetDuration(3).Utf8(), "3 min");
  EXPECT_EQ(m.GetDistance(2).Utf8(), "200 m");
  EXPECT_EQ(m.GetDistance(4).Utf8(), "12.3 km");  // the leg's total
  EXPECT_EQ(m.GetDistance(0).Utf8(), "1 min");    // the first <text> before the first <distance>
  EXPECT_TRUE(m.GetDistance(-1).IsEmpty());
  // The entities have to be decoded before tags are stripped: "&lt;b&gt;" only then becomes a tag
  // that can be removed. With false the decoded tags stay.
  EXPECT_EQ(m.GetHTMLInstruction(1, true).Utf8(), "Turn left 1");
  EXPECT_EQ(m.GetHTMLInstruction(1, false).Utf8(), "Turn <b>left</b> 1");
  EXPECT_EQ(m.GetOverviewPolyline().Utf8(), "ov~er|view");
  // The leg's start and end, not the last step's.
  EXPECT_EQ(m.GetExternalParam("start_location", "lat").Utf8(), "46.4983");
  // The steps hold end_location too; taking the last step's would give 23.0 here.
  EXPECT_EQ(m.GetExternalParam("end_location", "lng").Utf8(), "11.1525");

  EXPECT_EQ(Maps::RidFormatting("a+b%41").Utf8(), "a bA");
  // An escape with no hex digits, or one cut off at the end, is left as it stands.
  EXPECT_EQ(Maps::RidFormatting("%zz%4").Utf8(), "%zz%4");
  // Nested tags go completely; stopping at the first ">" would leave "a>c".
  EXPECT_EQ(Maps::StripHTMLTags("a<b<i>>c").Utf8(), "ac");
  // A "<" before a blank and an empty "<>" are no tags, so comparisons in a text survive.
  EXPECT_EQ(Maps::StripHTMLTags("1 < 2 <> 3").Utf8(), "1 < 2 <> 3");
}

TEST_F(OnlineTest, GetXMLNodeSummarisesAndRefusesDtdsAndEntities) {
  Maps m;
  // The line break and blanks between the two persons are not counted as a person.
  EXPECT_EQ(m.GetXMLNode("<people><person><name>Anna</name><age>30</age></person>\n  <person><name>Ben</name>"
                         "<age>4</age></person></people>",
                         "ignored")
                .Utf8(),
            "People: 2\nAnna 30\nBen 4\n");
  // An external entity would pull a local file into the result, so the document is refused with an
  // exception.
  EXPECT_THROW(m.GetXMLNode("<!DOCTYPE x [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><x><y>&e;</y></x>", ""),
               fw::XmlException);
  // Entities built from other entities grow with each level; they are refused as well, even at
  // this small size.
  EXPECT_THROW(m.GetXMLNode("<!DOCTYPE x [<!ENTITY a \"aaaa\"><!ENTITY b \"&a;&a;\">]><x>&b;</x>", ""),
               fw::XmlException);
  EXPECT_THROW(m.GetXMLNode("<x><y></x>", ""), fw::XmlException);
}

TEST_F(OnlineTest, RouteRequestPostsTheWholeQueryAndReadsItsAnswer) {
  testsupport::HttpsServer server(dir / "srv");
  ASSERT_TRUE(server.Started());
  server.Put("/maps/api/directions/xml", kAnswer);
  Maps m;
  m.BaseURL = fw::String(server.Base().c_str());
  m.SetLocation("Via Roma 1", "Neustadt / Villanova");
  m.AddWayPoint("Altdorf");
  m.AddWayPoint("Neudorf Süd");
  m.OptimizeWaypoints = true;
  m.AvoidTolls();
  // The fields are checked straight afterwards without WaitFor: the call returns only when the
  // answer has been read.
  m.RouteDirections();
  EXPECT_EQ(m.TotalDistance.Utf8(), "12.3 km");
  EXPECT_EQ(m.TotalTime.Utf8(), "20 mins");
  EXPECT_EQ(m.StartLatitude.Utf8(), "46.4983");
  EXPECT_EQ(m.StartLongitude.Utf8(), "11.3548");
  EXPECT_EQ(m.EndLatitude.Utf8(), "46.6713");
  EXPECT_EQ(m.EndLongitude.Utf8(), "11.1525");
  EXPECT_EQ(m.StartAddress.Utf8(), "Bozen, Italien");
  EXPECT_EQ(m.EndAddress.Utf8(), "Meran, Italien");
  EXPECT_TRUE(m.StartLocation.IsEmpty());
  // Second request: units and no waypoints; the prefix stays in the property.
  m.ClearWaypoints();
  m.OptimizeWaypoints = false;
  m.SetUnitsToMetric();
  m.AvoidNothing();
  m.AddMarkerAsLatLong("red", "A", "1", "2");
  m.RouteDirections();
  const auto lines = server.Requests();
  // The server logs two lines for each request, the request line and the body, so two requests
  // make four.
  ASSERT_EQ(lines.size(), 4u);
  // Optimizing puts "optimize:true" ahead of the waypoints, and the "|" between them stays plain.
  // Without markers the address ends in "&".
  EXPECT_EQ(lines[0],
            "POST /maps/api/directions/xml?origin=Via+Roma+1&destination=Neustadt+%2F+Villanova&mode=driving"
            "&waypoints=optimize:true|Altdorf|Neudorf+S%C3%BCd&avoid=tolls&units=Imperial&sensor=false& HTTP/1.1");
  // The body is empty because the whole query travels in the address.
  EXPECT_EQ(lines[1], "BODY ");
  // Cleared waypoints and avoidances still send their names with empty values, and the marker
  // follows the last "&".
  EXPECT_EQ(lines[2],
            "POST /maps/api/directions/xml?origin=Via+Roma+1&destination=Neustadt+%2F+Villanova&mode=driving"
            "&waypoints=&avoid=&units=metric&sensor=false&markers=color:red%7Clabel:A%7C1,2 HTTP/1.1");

  // No answer: everything reads empty.
  server.Rule("/maps/api/directions/xml stall");
  // Shortens the wait for the stalled answer to 600 ms, which keeps the test quick.
  m.RouteStallMs = 600;
  m.RouteDirections();
  // The second request had filled these fields, so empty ones show that a failed request keeps
  // nothing of the answer before it.
  EXPECT_TRUE(m.Doc().IsEmpty());
  EXPECT_TRUE(m.TotalDistance.IsEmpty());
  EXPECT_TRUE(m.StartLatitude.IsEmpty());
  EXPECT_TRUE(m.EndAddress.IsEmpty());
  EXPECT_EQ(m.CountSteps(), 0);
}

TEST_F(OnlineTest, ASubclassesReadersAreTheOnesTheTotalsUse) {
  struct OneStep : Maps {
    // One step makes the second distance and start location count as the leg's: "200 m" and 42.0
    // instead of "12.3 km" and 46.4983. The totals thus have to go through the virtual call.
    std::int32_t CountSteps() override { return 1; }
  };
  testsupport::HttpsServer server(dir / "srv");
  ASSERT_TRUE(server.Started());
  server.Put("/maps/api/directions/xml", kAnswer);
  OneStep m;
  m.BaseURL = fw::String(server.Base().c_str());
  // No origin or destination is set; the loopback server answers by path, whatever the query
  // holds.
  m.RouteDirections();
  EXPECT_EQ(m.TotalDistance.Utf8(), "200 m");
  EXPECT_EQ(m.StartLatitude.Utf8(), "42.0");
}

}  // namespace
