// The client page's own work on a real database: the municipality picker
// fills the town and (only into an empty field) the dialling prefix, the map
// window receives the client's address, and the tax-code calculator's code
// is taken over once.
#include <fstream>

#include "controls/PSButton.h"
#include "controls/btnPushButton.h"
#include "documents_view_fixture.h"
#include "fw/BevelButton.h"
#include "fw/HTMLViewer.h"
#include "fw/Listbox.h"
#include "fw/PushButton.h"
#include "online/MapWindow.h"
#include "registry/Comuneform.h"
#include "registry/Fiscaleform.h"
#include "runtime/PickedID.h"

namespace doctest {
namespace {

class ClientPage : public ViewTest {
 protected:
  void BeforeOpen() override {
    // The municipality list lives in the data folder's "db" folder.
    fs::create_directories(folder_ / "db");
    std::ofstream(folder_ / "db" / "cities.csv", std::ios::binary)
        << "heading\n"
        << "x;y;z;A952;39100;Bolzano;BZ;a;b;0471\n"
        << "x;y;z;Z999;;Senzapostleitzahl;XX;a;b;0999\n";
    ZOVShared::DataFolder = fw::GetFolderItem(String(folder_.string()));
    ZOVShared::DataFolderPath = String(folder_.string());
    ZOVShared::ComuneName = ZOVShared::CodiceFiscaleResult = "";
  }
  void TearDown() override {
    fw::Shared<MapWindow>().Close();
    ViewTest::TearDown();
  }
  fw::TextField& Field(const char* name) const { return Get<fw::TextField>(name); }
  // The municipality picker answered with the row of that name (nullptr: Cancel).
  void PickMunicipality(const char* name) {
    Expect::Modal<Comuneform>([name](Comuneform& c) {
      if (!name) {
        c.btnAbbrechen().Push();
        return;
      }
      fw::Listbox& list = c.lbGemeinde();
      for (int r = 0; r < list.ListCount(); ++r)
        if (list.Cell(r, 0).Exact(name)) list.SetListIndex(r);
      c.btnOK().Push();
    });
    View().btsearch_Action(Get<fw::BevelButton>("btsearch"));
  }
};

TEST_F(ClientPage, MunicipalityFillsTheTownAndAnEmptyPhoneOnly) {
  struct Case {
    const char* what;
    const char* phoneBefore;
    const char* place;  // nullptr: cancelled
    const char* town;   // expected
    const char* phone;  // expected
  };
  const Case cases[] = {
      {"empty phone gets the prefix", "", "Bolzano", "39100 Bolzano (BZ)", "0471"},
      {"a prefix typed earlier stays", "0471", "Bolzano", "39100 Bolzano (BZ)", "0471"},
      {"any other text stays", "333 123", "Bolzano", "39100 Bolzano (BZ)", "333 123"},
      {"no postcode: the town begins with a blank", "", "Senzapostleitzahl", " Senzapostleitzahl (XX)", "0999"},
      {"cancel after a choice changes nothing", "x", nullptr, "earlier town", "x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Field("txtOrt").SetText("earlier town");
    Field("txtTelefon").SetText(c.phoneBefore);
    PickMunicipality(c.place);
    EXPECT_EQ(Field("txtOrt").Text().Utf8(), c.town);
    EXPECT_EQ(Field("txtTelefon").Text().Utf8(), c.phone);
  }
}

TEST_F(ClientPage, TheMapWindowIsHandedTheClientsAddress) {
  struct Case {
    const char *town, *second, *first, *handed;
  };
  const Case cases[] = {
      {"39100 Bolzano (BZ)", "2. Stock", "Via Roma 1", "39100 Bolzano (BZ) 2. Stock Via Roma 1"},
      {"39100 Bolzano (BZ)", "", "Hauptstraße 5", "39100 Bolzano (BZ)  Hauptstraße 5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.handed);
    Field("txtOrt").SetText(c.town);
    Field("txtAdresse2").SetText(c.second);
    Field("txtAdresse1").SetText(c.first);
    View().PSButton5_Action(Get<PSButton>("PSButton5"));
    MapWindow& map = fw::Shared<MapWindow>();
    EXPECT_TRUE(map.Visible());
    // The field shows what was asked for: "ß" written back as "ss".
    EXPECT_EQ(map.txtDest().Text().Utf8(), fw::ReplaceAllExact(c.handed, "ß", "ss").Utf8());
    // The request names the address form-encoded, "ß" asked for as "ss".
    EXPECT_NE(map.mapurl.Utf8().find("center=" + GoogleMaps::FormEncode(fw::ReplaceAllExact(c.handed, "ß", "ss")).Utf8()),
              std::string::npos)
        << map.mapurl.Utf8();
    EXPECT_NE(map.mapurl.Utf8().find("size=600x600"), std::string::npos);
  }
}

TEST_F(ClientPage, TheTaxCodeIsTakenOverOnceAndThenForgotten) {
  Field("txtSteuernummer").SetText("old");
  // Computed in the calculator and closed: taken over, the shared result emptied.
  Expect::Modal<Fiscaleform>([](Fiscaleform& f) {
    ZOVShared::CodiceFiscaleResult = "RSSMRA80A01H501U";
    f.btclose().Push();
  });
  View().btfiscale_Action(Get<fw::BevelButton>("btfiscale"));
  EXPECT_EQ(Field("txtSteuernummer").Text().Utf8(), "RSSMRA80A01H501U");
  EXPECT_EQ(ZOVShared::CodiceFiscaleResult.Utf8(), "");
  // Opened again and closed without computing: the field stays.
  Field("txtSteuernummer").SetText("typed");
  Expect::Modal<Fiscaleform>([](Fiscaleform& f) { f.btclose().Push(); });
  View().btfiscale_Action(Get<fw::BevelButton>("btfiscale"));
  EXPECT_EQ(Field("txtSteuernummer").Text().Utf8(), "typed");
}

}  // namespace
}  // namespace doctest
