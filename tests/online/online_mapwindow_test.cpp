// The map window against a loopback map server: its layout, "Go", the slider
// and the client page's way in ask for the one map address (place with "ß"
// written back as "ss", blanks as "+", the rest encoded); Return asks for
// nothing; the viewer loads only that address; "Drucken" prints the map.
#include <gtest/gtest.h>

#include <string>

#include "fw/BevelButton.h"
#include "fw/HTMLViewer.h"
#include "fw/PushButton.h"
#include "fw/Slider.h"
#include "fw/TextField.h"
#include "fw/Window.h"
#include "fw/testing_dialogs.h"
#include "fw/testing_print.h"
#include "online/MapWindow.h"
#include "online/ServerAddress.h"
#include "online_fixture.h"
#include "support/HttpsServer.h"
#include "support/MapServer.h"

namespace {

using onlinetest::OnlineTest;
namespace Sim = fw::testing::Sim;
namespace Expect = fw::testing::Expect;

const std::string kQuery = "&size=600x600&maptype=roadmap&sensor=false HTTP/1.1";

TEST_F(OnlineTest, MapWindowStartsEmptyAtZoom14WithItsLayout) {
  MapWindow& w = fw::Shared<MapWindow>();
  EXPECT_EQ(w.Title().Utf8(), "ZOV Maps");
  EXPECT_EQ(w.Width(), 590);
  EXPECT_EQ(w.Height(), 712);
  EXPECT_FALSE(w.Resizeable());
  EXPECT_FALSE(w.MaximizeButton());
  EXPECT_EQ(w.sZoom().Minimum(), 0);
  EXPECT_EQ(w.sZoom().Maximum(), 20);
  EXPECT_EQ(w.sZoom().Value(), 14);
  EXPECT_EQ(w.sZoom().PageStep(), 20);
  EXPECT_FALSE(w.sZoom().LiveScroll());
  EXPECT_TRUE(w.txtDest().Text().IsEmpty());
  EXPECT_TRUE(w.maptype.IsEmpty());
  EXPECT_TRUE(w.mapurl.IsEmpty());
  EXPECT_EQ(w.BevelButton1().Caption().Utf8(), "Go");
  EXPECT_EQ(w.ptprint().Caption().Utf8(), "Drucken");
  EXPECT_EQ(w.ViewIt().Left(), 20);
  EXPECT_EQ(w.ViewIt().Top(), 142);
  EXPECT_EQ(w.ViewIt().Width(), 550);
  w.Close();
}

TEST_F(OnlineTest, GoTheSliderAndTheClientPageAskForTheEncodedPlace) {
  testsupport::MapServer server(dir / "srv");
  ASSERT_TRUE(server.Started());
  SetPref(online::kMapServiceKey, server.Base());
  MapWindow& w = fw::Shared<MapWindow>();
  w.txtDest().SetText("Hauptstraße 5 Köln & Co");
  Sim::Click(w.BevelButton1(), 5, 5);
  EXPECT_EQ(w.txtDest().Text().Utf8(), "Hauptstrasse 5 Köln & Co");
  EXPECT_EQ(w.maptype.Utf8(), "roadmap");
  EXPECT_EQ(w.mapurl.Utf8(), server.Base() +
                                 "/maps/api/staticmap?center=Hauptstrasse+5+K%C3%B6ln+%26+Co&zoom=14&size=600x600"
                                 "&maptype=roadmap&sensor=false");
  EXPECT_TRUE(w.ViewIt().ShownPicture());
  // Return in the field asks for nothing.
  Sim::Key(w.txtDest(), "\r");
  // The slider asks at its new value, also for an edited place; 0 and 20 as they are.
  w.txtDest().SetText("");
  w.sZoom().SetValue(3);
  w.sZoom().SetValue(0);
  w.sZoom().SetValue(20);
  // The client page: place, blank, second line, blank, first line; the zoom the slider shows.
  w.txtDest().SetText(fw::String("Neustadt") + " " + "" + " " + "Kirchweg 1");
  w.ShowMap();
  const auto lines = server.Requests();
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0], "GET /maps/api/staticmap?center=Hauptstrasse+5+K%C3%B6ln+%26+Co&zoom=14" + kQuery);
  EXPECT_EQ(lines[1], "GET /maps/api/staticmap?center=&zoom=3" + kQuery);
  EXPECT_EQ(lines[2], "GET /maps/api/staticmap?center=&zoom=0" + kQuery);
  EXPECT_EQ(lines[3], "GET /maps/api/staticmap?center=&zoom=20" + kQuery);
  EXPECT_EQ(lines[4], "GET /maps/api/staticmap?center=Neustadt++Kirchweg+1&zoom=20" + kQuery);

  // "Drucken" prints the map through the print dialog.
  Expect::Print(fw::String((dir / "map.pdf").string()));
  w.ptprint().Push();
  ASSERT_FALSE(fw::testing::Recorded::Prints().empty());
  EXPECT_TRUE(fw::testing::Recorded::Prints().back().withDialog);
  w.Close();
}

// "Go" never ends in silence: without a place, or when no map comes, a box
// says what is missing; with a map it says nothing.
TEST_F(OnlineTest, GoSaysWhenThereIsNoPlaceOrNoMap) {
  testsupport::MapServer server(dir / "srv");
  ASSERT_TRUE(server.Started());
  testsupport::HttpsServer pages(dir / "pages");
  ASSERT_TRUE(pages.Started());
  pages.Rule("/maps/api/staticmap status 500");
  struct Case {
    std::string base;
    const char* place;
    const char* message;  // nullptr: none
  } cases[] = {
      {server.Base(), "  ", "Kein Ziel eingegeben."},
      {"http://127.0.0.1:9", "Bozen", "Die Karte konnte nicht geladen werden."},
      {pages.Base(), "Bozen", "Die Karte konnte nicht geladen werden."},
      {server.Base(), "Bozen", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.base + " " + c.place);
    SetPref(online::kMapServiceKey, c.base);
    MapWindow& w = fw::Shared<MapWindow>();
    w.txtDest().SetText(c.place);
    const std::size_t before = fw::testing::Recorded::Messages().size();
    if (c.message) Expect::Message({.title = "Fehler", .message = c.message}).Answer(1);
    Sim::Click(w.BevelButton1(), 5, 5);
    EXPECT_EQ(fw::testing::Recorded::Messages().size(), before + (c.message ? 1 : 0));
    EXPECT_EQ(Expect::PendingDialogs(), 0);
    EXPECT_EQ(static_cast<bool>(w.ViewIt().ShownPicture()), c.message == nullptr);
    w.Close();
  }
  EXPECT_EQ(server.Requests().size(), 1u);  // no request for the empty place
}

TEST_F(OnlineTest, TheViewerLoadsOnlyTheMapAddressGiven) {
  testsupport::MapServer elsewhere(dir / "elsewhere");
  testsupport::HttpsServer maps(dir / "maps");
  ASSERT_TRUE(elsewhere.Started());
  ASSERT_TRUE(maps.Started());
  maps.Rule("/maps/api/staticmap redirect " + elsewhere.Base() + "/picture");
  SetPref(online::kMapServiceKey, maps.Base());
  MapWindow& w = fw::Shared<MapWindow>();
  w.txtDest().SetText("Bozen");
  w.ShowMap();
  EXPECT_FALSE(w.ViewIt().ShownPicture());
  EXPECT_EQ(maps.Requests().size(), 1u);
  EXPECT_TRUE(elsewhere.Requests().empty());
  w.Close();
}

}  // namespace
