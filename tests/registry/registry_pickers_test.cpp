// The pickers on a real database and "cities.csv": search windows, client
// chooser, municipality list and picker, tax-code window.
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "controls/DWSearchField.h"
#include "controls/btnPushButton.h"
#include "controls/btnToolButton.h"
#include "controls/kListPhonesBook.h"
#include "fw/BevelButton.h"
#include "fw/HTMLViewer.h"
#include "fw/Listbox.h"
#include "fw/PushButton.h"
#include "fw/RadioButton.h"
#include "fw/Slider.h"
#include "fw/SpecialFolder.h"
#include "fw/Text.h"
#include "fw/TextField.h"
#include "online/Downloadform.h"
#include "online/GoogleMaps.h"
#include "registry/Clientform.h"
#include "registry/Comuneform.h"
#include "registry/Fiscaleform.h"
#include "registry/SearchClientwindow.h"
#include "registry_test_util.h"
#include "runtime/PickedID.h"
#include "platform/draw/Printer_p.h"
#include "support/MapServer.h"

namespace {

namespace Expect = fw::testing::Expect;
namespace Sim = fw::testing::Sim;
using fw::String;
namespace fs = std::filesystem;

class Pickers : public regtest::RegistryTest {
 protected:
  void SetUp() override {
    RegistryTest::SetUp();
    ZOVShared::PickedID = ZOVShared::PickedClientID = ZOVShared::ComuneName = ZOVShared::CodiceFiscaleResult = "";
  }
  void PutCities(const std::string& bytes) {
    fs::create_directories(folder / "db");
    std::ofstream(folder / "db" / "cities.csv", std::ios::binary) << bytes;
  }
  static int Row(fw::Listbox& list, const char* text, int column = 0) {
    for (int r = 0; r < list.ListCount(); ++r)
      if (list.Cell(r, column).Exact(text)) return r;
    return -1;
  }
  static std::string Line(const char* code, const char* plz, const char* name, const char* prov, const char* pre) {
    return std::string("x;y;z;") + code + ";" + plz + ";" + name + ";" + prov + ";a;b;" + pre;
  }
};

TEST_F(Pickers, SearchWindowForgetsEarlierPicksAndTypesAhead) {
  ZOVShared::PickedID = "99";  // left by an earlier pick, e.g. the document search
  fw::Ref<SearchClientwindow> w = fw::New<SearchClientwindow>();
  EXPECT_EQ(ZOVShared::PickedID.Utf8(), "");
  kListPhonesBook& list = w->lbName();
  EXPECT_EQ(list.ListIndex(), -1);
  const int meier = Row(list, "Meier - Bozen");
  ASSERT_GT(meier, 0);
  // Under a letter, rows stand in the reverse of the query's order.
  EXPECT_LT(Row(list, "Meier Hans - Brixen"), meier);
  // A click on a letter row changes nothing; on a record row it picks.
  EXPECT_TRUE(w->lbName_CellClick(list, 0, 0, 1, 1));
  EXPECT_FALSE(w->lbName_CellClick(list, Row(list, "Zorn-Berger - Lana"), 0, 1, 1));
  EXPECT_EQ(ZOVShared::PickedID.Utf8(), "15");
  EXPECT_EQ(w->dsearch().Text().Utf8(), "Zorn");
  // Escape empties the field and the pick; typing finds the first row.
  Sim::Key(w->dsearch(), "\x1b");
  EXPECT_EQ(ZOVShared::PickedID.Utf8(), "");
  Sim::Type(w->dsearch(), "a");
  EXPECT_TRUE(w->FoundID);
  EXPECT_EQ(ZOVShared::PickedID.Utf8(), "13");
  Sim::Key(w->dsearch(), "\r");
  EXPECT_TRUE(w->IsClosed());
  EXPECT_EQ(ZOVShared::PickedID.Utf8(), "13");
}

// Escape empties a filled search field first; in the empty field it closes
// the window without a pick, as "Abbrechen" does elsewhere.
TEST_F(Pickers, EscapeInTheEmptySearchFieldClosesTheSearchWithoutAPick) {
  for (bool clients : {true, false}) {
    SCOPED_TRACE(clients ? "clients" : "articles");
    fw::Ref<SearchRecordwindow> w;
    if (clients) w = fw::New<SearchClientwindow>();
    else w = fw::New<SearchArtikelwindow>();
    w->Show();
    fw::testing::ProcessEvents();
    Sim::Type(w->dsearch(), clients ? "Z" : "S");
    EXPECT_FALSE(ZOVShared::PickedID.IsEmpty());
    Sim::Key(w->dsearch(), "\x1b");
    EXPECT_EQ(w->dsearch().Text().Utf8(), "");
    EXPECT_FALSE(w->IsClosed());
    Sim::Key(w->dsearch(), "\x1b");
    EXPECT_TRUE(w->IsClosed());
    EXPECT_EQ(ZOVShared::PickedID.Utf8(), "");
    fw::testing::ProcessEvents();
  }
}

TEST_F(Pickers, ArticleWindowAndEmptyTable) {
  fw::Ref<SearchArtikelwindow> w = fw::New<SearchArtikelwindow>();
  EXPECT_GE(Row(w->lbName(), "Schraube - M6 Verzinkt"), 0);
  EXPECT_TRUE(w->lbName().Visible());
  ASSERT_TRUE(ZOVShared::DataDB->SQLExecute("DELETE FROM Artikel"));
  fw::Ref<SearchArtikelwindow> empty = fw::New<SearchArtikelwindow>();
  EXPECT_EQ(empty->lbName().ListCount(), 0);
  Sim::Key(empty->dsearch(), fw::Chr(31));
  EXPECT_EQ(empty->lbName().ListIndex(), -1);
}

TEST_F(Pickers, ClientChooserListsSuppliersAndCancelHandsBackNothing) {
  struct Case {
    const char* way;
    std::function<void(Clientform&)> act;
    const char* picked;
  } cases[] = {
      {"Return after a search", [](Clientform& c) { Sim::Type(c.sfield(), "z"); Sim::Key(c.sfield(), "\r"); }, "15"},
      {"OK after a click", [](Clientform& c) {
         c.Listekunden_CellClick(c.Listekunden(), 0, 1, 1, 1);
         c.btnOK().Push();
       }, "12"},
      {"Abbrechen after a click", [](Clientform& c) {
         c.Listekunden_CellClick(c.Listekunden(), 0, 1, 1, 1);
         c.btncancel().Push();
       }, ""},
      {"close box after a search", [](Clientform& c) {
         Sim::Type(c.sfield(), "l");
         Sim::Key(c.sfield(), "\x03");  // Enter searches and chooses but does not close
         EXPECT_EQ(ZOVShared::PickedClientID.Utf8(), "16");
         c.Close();
       }, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.way);
    fw::Ref<Clientform> w = fw::New<Clientform>();
    w->LoadData(true);
    std::vector<std::string> ids;
    for (int r = 0; r < w->Listekunden().ListCount(); ++r) ids.push_back(w->Listekunden().Cell(r, 0).Utf8());
    EXPECT_EQ(ids, (std::vector<std::string>{"12", "15", "16"}));  // IsManufactur 1 and NULL left out
    c.act(*w);
    EXPECT_TRUE(w->IsClosed());
    EXPECT_EQ(ZOVShared::PickedClientID.Utf8(), c.picked);
  }
  // "OK" without a choice asks for one and stays open.
  fw::Ref<Clientform> w = fw::New<Clientform>();
  w->LoadData(false);
  EXPECT_EQ(w->Listekunden().ListCount(), 5);
  Expect::Message({.title = String("Achtung"), .message = String("Bitte Auswahl treffen!")}).Answer(1);
  w->btnOK().Push();
  EXPECT_FALSE(w->IsClosed());
}

TEST_F(Pickers, MunicipalityFileLineEndsQuotesShortLinesAndGermanNames) {
  const std::string lines[] = {
      "heading;that;is;dropped;0;Bolzano;BZ;a;b;0471",
      Line("A952", "39100", "Bolzano", "BZ", "0471"),
      "",  // an empty line is skipped
      "\"x\";\"y\";\"z\";\"H501\";\"00100\";\"Roma\";\"RM\";\"a\";\"b\";\"06\"",
      "short;line;only",
      Line(" E398 ", " 39043 ", " Valdaora ", "bz", " 0474 "),
      Line("F132", "39020", "MONGUELFO", "Bz", "0474"),
      Line("A952", "39100", "Bolzano", "TN", "0461"),  // another province: no German row
      Line("X000", "1", "Bolzano ", "BZ", "1"),         // trimmed: still found
      "x;y;z;C1;2;Semi\";\"colon;BZ;a;b;9",             // a ";" in quotes splits too
  };
  for (const char* eol : {"\n", "\r", "\r\n"}) {
    SCOPED_TRACE(eol[0] == '\n' ? "LF" : eol[1] ? "CR LF" : "CR");
    std::string file;
    for (const std::string& l : lines) file += l + eol;
    PutCities(file);
    fw::Ref<Comuneform> w = fw::New<Comuneform>();
    fw::Listbox& list = w->lbGemeinde();
    std::vector<std::string> names;
    for (int r = 0; r < list.ListCount(); ++r) names.push_back(list.Cell(r, 0).Utf8());
    EXPECT_EQ(names, (std::vector<std::string>{"Bozen", "Bolzano", "Roma", "Olang", "Valdaora", "Welsberg",
                                               "MONGUELFO", "Bolzano", "Bozen", "Bolzano", "Semi"}));
    EXPECT_EQ(list.Cell(4, 4).Utf8(), "E398");
    EXPECT_EQ(list.Cell(4, 1).Utf8(), "39043");
    EXPECT_EQ(list.Cell(2, 4).Utf8(), "H501");
    EXPECT_EQ(list.ColumnCount(), 4);
    // Each heading shows whole ("Provinz Cod" was "ovinz Co"), the name
    // keeps the most room.
    for (int c = 0; c < 4; ++c) EXPECT_LE(list.HeadingWidth(c), list.Column(c).WidthActual()) << c;
    // ... with room after it: "Provinz Cod" ended at the list's edge, as if cut.
    for (int c = 1; c < 4; ++c) EXPECT_GE(list.Column(c).WidthActual() - list.HeadingWidth(c), 10) << c;
    EXPECT_GE(list.Column(0).WidthActual(), 250);
    EXPECT_GE(list.Column(1).WidthActual(), 70);
    EXPECT_EQ(w->DWSearchField1().Words.Count(), 11);
    w->Close();
  }
  EXPECT_EQ(Comuneform::Germanname("vldaora").Utf8(), "Olang");  // the table's own spelling stays
  EXPECT_EQ(Comuneform::Germanname(" Bolzano").Utf8(), "");
  EXPECT_EQ(Comuneform::Germanname("").Utf8(), "");
}

// The municipality list the program ships (share/db, made by
// tools/make_cities_csv.py): a file every reader of it takes (UTF-8, LF line
// ends, no empty line, no NUL, ten fields a line) and, read by the picker,
// every Italian municipality once with its cadastral code and postcode, the
// large towns of South Tyrol also under their German names.
TEST_F(Pickers, TheShippedMunicipalityList) {
  const fs::path shipped = fs::path(fw::SpecialFolder::ApplicationBundle()->NativePath().Utf8()) / "db" / "cities.csv";
  std::ifstream in(shipped, std::ios::binary);
  ASSERT_TRUE(in) << shipped;
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_TRUE(String::FromBytes(bytes).Utf8() == bytes);  // valid UTF-8 as it stands
  EXPECT_EQ(bytes.find('\0'), std::string::npos);
  EXPECT_EQ(bytes.find('\r'), std::string::npos);
  EXPECT_EQ(bytes.find("\n\n"), std::string::npos);
  ASSERT_FALSE(bytes.empty());
  EXPECT_EQ(bytes.back(), '\n');
  EXPECT_EQ(bytes.find('"'), std::string::npos);
  std::istringstream lines(bytes);
  std::string line;
  std::getline(lines, line);
  EXPECT_EQ(line, "Istat;Regione;Provincia;Codice catastale;CAP;Comune;Sigla;Zona;Popolazione;Prefisso");
  const std::regex row("[0-9]{6};[^;]+;[^;]+;[A-Z][0-9]{3};[0-9]{5};[^;]+;[A-Z]{2};[^;]*;[0-9]*;");
  int data = 0, bz = 0;
  std::set<std::string> codes;
  for (; std::getline(lines, line); ++data) {
    EXPECT_TRUE(std::regex_match(line, row)) << line;
    codes.insert(fw::NthField(String::FromBytes(line), ";", 4).Utf8());
    if (fw::NthField(String::FromBytes(line), ";", 7) == String("BZ")) ++bz;
  }
  EXPECT_EQ(data, 7904);
  EXPECT_EQ(codes.size(), 7904u);  // no cadastral code twice
  EXPECT_EQ(bz, 116);

  fs::create_directories(folder / "db");
  fs::copy_file(shipped, folder / "db" / "cities.csv", fs::copy_options::overwrite_existing);
  fw::Ref<Comuneform> w = fw::New<Comuneform>();
  fw::Listbox& list = w->lbGemeinde();
  // Every municipality of South Tyrol but six has a German name in the
  // program's table (Aldino, Badia, Gais, Lana, Plaus and Valle Aurina have none).
  EXPECT_EQ(list.ListCount(), 7904 + 110);
  EXPECT_EQ(w->DWSearchField1().Words.Count(), 7904 + 110);
  struct Expected {
    const char *name, *postcode, *code;
  } rows[] = {{"Meran", "39012", "F132"},  {"Merano", "39012", "F132"}, {"Bozen", "39100", "A952"},
              {"Bolzano", "39100", "A952"}, {"Eppan", "39057", "A332"},  {"Roma", "00118", "H501"},
              {"Milano", "20121", "F205"}};
  for (const Expected& e : rows) {
    SCOPED_TRACE(e.name);
    const int r = Row(list, e.name);
    ASSERT_GE(r, 0);
    EXPECT_EQ(list.Cell(r, 1).Utf8(), e.postcode);
    EXPECT_EQ(list.Cell(r, 2).Utf8(), "");  // the source has no telephone prefixes
    EXPECT_EQ(list.Cell(r, 4).Utf8(), e.code);
  }
  EXPECT_EQ(Row(list, "Meran") + 1, Row(list, "Merano"));
  EXPECT_EQ(list.Cell(Row(list, "Meran"), 3).Utf8(), "BZ");
  w->Close();
}

// Faults: Latin-1 bytes showed as replacement characters, a line of empty
// fields made an empty row, and a NUL byte cut a name short without a word.
TEST_F(Pickers, MunicipalityFileInLatin1WithEmptyFieldsOrANul) {
  PutCities("\xEF\xBB\xBFheading\r\n" + Line("D571", "39050", "Fi\xE8 allo Sciliar", "BZ", "0471") + "\r\n" +
            ";;;;;;;;;\r\n \"\" ; ;\t;;;;;;;\r\n" + Line("E829", "39040", "Magr\xC3\xA9 s.S.d.V.", "BZ", "0471") +
            "\r\n" + Line("H501", "00100", "Citt\xE0", "RM", "06") + "\r\n");
  fw::Ref<Comuneform> w = fw::New<Comuneform>();
  fw::Listbox& list = w->lbGemeinde();
  std::vector<std::string> names;
  for (int r = 0; r < list.ListCount(); ++r) names.push_back(list.Cell(r, 0).Utf8());
  EXPECT_EQ(names, (std::vector<std::string>{"V\xC3\xB6ls am Schlern", "Fi\xC3\xA8 allo Sciliar", "Margreid a.d.W.",
                                             "Magr\xC3\xA9 s.S.d.V.", "Citt\xC3\xA0"}));
  EXPECT_EQ(w->DWSearchField1().Words.Count(), 5);
  w->Close();

  // A NUL byte in line 3: the file is refused with its line, the list stays empty.
  PutCities("heading\n" + Line("H501", "00100", "Roma", "RM", "06") + "\n" +
            Line("F205", "20100", "Mil", "MI", "02") + std::string("\0ano", 4) + "\n");
  Expect::Message({.title = String("Fehler"), .message = String("Kann Datenbank der Gemeinden nicht öffnen!")})
      .Answer(1);
  fw::Ref<Comuneform> w2 = fw::New<Comuneform>();
  EXPECT_EQ(w2->lbGemeinde().ListCount(), 0);
  EXPECT_TRUE(w2->lbGemeinde().Visible());
  ASSERT_FALSE(fw::testing::Recorded::Messages().empty());
  EXPECT_EQ(fw::testing::Recorded::Messages().back().explanation.Utf8(),
            "Die Datei \"cities.csv\" enthält in Zeile 3 ein NUL-Zeichen.");
  w2->Close();
}

TEST_F(Pickers, MissingAndUnreadableMunicipalityFile) {
  Expect::Modal<Downloadform>([](Downloadform& d) { d.Close(); });
  fw::Ref<Comuneform> w = fw::New<Comuneform>();
  EXPECT_TRUE(fs::is_directory(folder / "db"));
  EXPECT_TRUE(w->btrefresh().Visible());
  EXPECT_EQ(w->lbGemeinde().ListCount(), 0);
  PutCities("h\n" + Line("H501", "00100", "Roma", "RM", "06") + "\n");
  w->btrefresh_Action(w->btrefresh());
  EXPECT_EQ(w->lbGemeinde().ListCount(), 1);
  w->btrefresh_Action(w->btrefresh());  // a second reload repeats no row and no word
  EXPECT_EQ(w->lbGemeinde().ListCount(), 1);
  EXPECT_EQ(w->DWSearchField1().Words.Count(), 1);
  w->Close();
  // "Neu laden" while the file is still missing says so; it does not open
  // the download window again (which sent the user round in a circle).
  fs::remove(folder / "db" / "cities.csv");
  Expect::Modal<Downloadform>([](Downloadform& d) { d.Close(); });
  fw::Ref<Comuneform> again = fw::New<Comuneform>();
  Expect::Message({.title = String("Fehler"), .message = String("Die Liste der Gemeinden fehlt noch.")}).Answer(1);
  Sim::Click(again->btrefresh(), 5, 5);
  EXPECT_EQ(Expect::PendingDialogs(), 0);
  EXPECT_NE(fw::testing::Recorded::Messages().back().explanation.Utf8().find("cities.csv"), std::string::npos);
  EXPECT_EQ(again->lbGemeinde().ListCount(), 0);
  again->Close();
  // A file that cannot be read: without read permission (for root, who
  // reads every file, a folder of that name).
  if (::geteuid() == 0) {
    fs::remove(folder / "db" / "cities.csv");
    fs::create_directory(folder / "db" / "cities.csv");
  } else {
    ::chmod((folder / "db" / "cities.csv").c_str(), 0);
  }
  Expect::Message({.title = String("Fehler"), .message = String("Kann Datenbank der Gemeinden nicht öffnen!")})
      .Answer(1);
  fw::Ref<Comuneform> w2 = fw::New<Comuneform>();
  EXPECT_EQ(w2->lbGemeinde().ListCount(), 0);
  EXPECT_TRUE(w2->lbGemeinde().Visible());
}

// The picker opens with the focus in its search field: a town typed at once
// is completed there, and two Returns take it.
TEST_F(Pickers, MunicipalityPickerOpensWithTheFocusInItsSearchField) {
  PutCities("h\n" + Line("A952", "39100", "Bolzano", "BZ", "0471") + "\n" + Line("H501", "00100", "Roma", "RM", "06") +
            "\n");
  bool checked = false;
  Expect::Modal<Comuneform>([&](Comuneform& c) {
    checked = true;
    c.gDirections.BaseURL = "http://127.0.0.1:9";
    EXPECT_EQ(c.Focus(), static_cast<fw::RectControl*>(&c.DWSearchField1()));
    for (const char* key : {"b", "o", "l", "z"}) Sim::Key(c, key);
    EXPECT_EQ(c.DWSearchField1().Text().Utf8(), "Bolzano");
    Sim::Key(c, "\r");
    Sim::Key(c, "\r");
    EXPECT_TRUE(c.IsClosed());
  });
  fw::New<Comuneform>()->ShowModal();
  EXPECT_TRUE(checked);
  EXPECT_EQ(ZOVShared::ComuneName.Utf8(), "Bolzano");
}

TEST_F(Pickers, MunicipalityPickerSearchArmsTakesAndCancels) {
  PutCities("h\n" + Line("A952", "39100", "Bolzano", "BZ", "0471") + "\n" + Line("F132", "39035", "Straß", "BZ", "0474") +
            "\n");
  ZOVShared::ComuneName = "Old";
  fw::Ref<Comuneform> w = fw::New<Comuneform>();
  EXPECT_EQ(ZOVShared::ComuneName.Utf8(), "");  // emptied on opening
  // "OK" with no row selected hands back nothing and closes.
  w->btnOK().Push();
  EXPECT_TRUE(w->IsClosed());
  EXPECT_EQ(ZOVShared::ComuneName.Utf8(), "");

  w = fw::New<Comuneform>();
  w->gDirections.BaseURL = "http://127.0.0.1:9";
  DWSearchField& f = w->DWSearchField1();
  Sim::Type(f, "bolz");
  EXPECT_EQ(f.Text().Utf8(), "Bolzano");  // completed
  Sim::Key(f, "\r");                      // searches and arms
  EXPECT_EQ(w->lbGemeinde().ListIndex(), 1);
  EXPECT_EQ(w->mapurl.Utf8(),
            "http://127.0.0.1:9/maps/api/staticmap?center=Bolzano&zoom=13&size=500x500&maptype=roadmap&sensor=false");
  EXPECT_FALSE(w->IsClosed());
  Sim::Key(f, "\r");  // takes
  EXPECT_TRUE(w->IsClosed());
  EXPECT_EQ(ZOVShared::ComuneName.Utf8(), "Bolzano");
  EXPECT_EQ(ZOVShared::ComuneCode.Utf8(), "A952");
  EXPECT_EQ(ZOVShared::ComunePhonePrefix.Utf8(), "0471");

  w = fw::New<Comuneform>();
  w->lbGemeinde_CellClick(w->lbGemeinde(), 2, 0, 1, 1);
  EXPECT_NE(w->mapurl.Utf8().find("center=Strass&"), std::string::npos);
  w->btnAbbrechen().Push();
  EXPECT_EQ(ZOVShared::ComuneName.Utf8(), "");
}

TEST_F(Pickers, MunicipalityPickerShowsAndPrintsTheFetchedMap) {
  PutCities("h\n" + Line("A952", "39100", "Bolzano", "BZ", "0471") + "\n" + Line("F132", "39035", "Straß", "BZ", "0474") +
            "\n" + Line("D571", "39050", "Fiè allo Sciliar", "BZ", "0471") + "\n");
  testsupport::MapServer server(folder / "mapserver");
  ASSERT_TRUE(server.Started());
  fw::Ref<Comuneform> w = fw::New<Comuneform>();
  w->gDirections.BaseURL = String(server.Base().c_str());
  EXPECT_FALSE(w->ViewIt().ShownPicture());
  w->lbGemeinde_CellClick(w->lbGemeinde(), Row(w->lbGemeinde(), "Fiè allo Sciliar"), 0, 1, 1);
  ASSERT_TRUE(w->ViewIt().ShownPicture()) << w->ViewIt().ErrorMessage().Utf8();
  EXPECT_EQ(w->ViewIt().ShownPicture()->Width(), 40);
  w->sZoom().SetValue(15);  // a new zoom fetches again
  w->lbGemeinde_CellClick(w->lbGemeinde(), Row(w->lbGemeinde(), "Straß"), 0, 1, 1);
  const std::vector<std::string> expected = {
      "GET /maps/api/staticmap?center=Fi%C3%A8+allo+Sciliar&zoom=13&size=500x500&maptype=roadmap&sensor=false HTTP/1.1",
      "GET /maps/api/staticmap?center=Fi%C3%A8+allo+Sciliar&zoom=15&size=500x500&maptype=roadmap&sensor=false HTTP/1.1",
      "GET /maps/api/staticmap?center=Strass&zoom=15&size=500x500&maptype=roadmap&sensor=false HTTP/1.1"};
  EXPECT_EQ(server.Requests(), expected);

  if (!testsupport::HaveTool("pdfinfo")) GTEST_SKIP() << "pdfinfo missing";
  const std::string pdf = (folder / "map.pdf").string();
  fw::detail::SetPrintHook([&](fw::PrinterSetup& s, bool) -> fw::Ref<fw::Graphics> {
    return fw::detail::OpenPdfPrinter(s, String(pdf.c_str()));
  });
  Sim::Click(w->btnDrucken(), 10, 10);
  fw::detail::SetPrintHook({});
  const auto info = testsupport::RunTool({"pdfinfo", pdf});
  ASSERT_TRUE(info.has_value());
  EXPECT_TRUE(std::regex_search(*info, std::regex("\nPages: +1\n"))) << *info;
  w->btnAbbrechen().Push();
}

TEST(MapAddress, EveryQueryValueIsEncoded) {
  GoogleMaps g;
  EXPECT_EQ(g.BaseURL.Utf8(), "https://maps.zov.invalid");
  g.BaseURL = "http://h";
  EXPECT_EQ(g.GetMapByAddress("Cornedo all'Isarco & Co=1?#", 20, 500, 400, "roadmap", true).Utf8(),
            "http://h/maps/api/staticmap?center=Cornedo+all%27Isarco+%26+Co%3D1%3F%23&zoom=20&size=500x400"
            "&maptype=roadmap&sensor=true");
  EXPECT_EQ(GoogleMaps::FormEncode("Fiè").Utf8(), "Fi%C3%A8");
}

TEST_F(Pickers, TaxWindowPicksAMunicipalityAndComputes) {
  PutCities("h\n" + Line("H501", "00100", "Roma", "RM", "06") + "\n" + Line("X1", "1", "Kurz", "RM", "1") + "\n");
  fw::Ref<Fiscaleform> w = fw::New<Fiscaleform>();
  // Everything empty: what is missing is said, nothing computed.
  Expect::Message({.title = String("Fehler"),
                   .message = String("Für die Steuernummer fehlt: Vorname, Nachname, Geburtsdatum, Geburtsort.")})
      .Answer(1);
  w->btcalc().Push();
  EXPECT_EQ(fw::testing::Recorded::Messages().back().explanation.Utf8(), "Den Geburtsort wählen Sie mit \"Suchen\".");
  EXPECT_EQ(w->txtnummer().Text().Utf8(), "");
  Sim::Type(w->txtVorname(), "mario");
  Sim::Type(w->txtNachname(), "rossi");
  EXPECT_EQ(w->txtVorname().Text().Utf8(), "MARIO");
  Sim::Type(w->txtgeb(), "01011980");
  EXPECT_EQ(fw::Len(w->txtgeb().Text()), 10) << w->txtgeb().Text().Utf8();
  // No municipality yet: the birthplace is missing.
  Expect::Message({.title = String("Fehler"), .message = String("Für die Steuernummer fehlt: Geburtsort.")}).Answer(1);
  w->btcalc().Push();
  EXPECT_EQ(w->txtnummer().Text().Utf8(), "");
  EXPECT_EQ(Expect::PendingDialogs(), 0);
  Expect::Modal<Comuneform>([](Comuneform& c) {
    c.lbGemeinde().SetListIndex(0);
    c.btnOK().Push();
  });
  w->btsearch().Push();
  EXPECT_EQ(w->txtgemeinde().Text().Utf8(), "Roma");
  EXPECT_EQ(w->txtort().Text().Utf8(), "H501");
  w->btcalc().Push();
  EXPECT_EQ(w->txtnummer().Text().Utf8(), "RSSMRA80A01H501U");
  EXPECT_EQ(ZOVShared::CodiceFiscaleResult.Utf8(), "RSSMRA80A01H501U");
  w->chkFrau().SetValue(true);
  w->btcalc().Push();
  EXPECT_EQ(ZOVShared::CodiceFiscaleResult.Utf8(), "RSSMRA80A41H501Y");
  // A cancelled picker keeps the place.
  Expect::Modal<Comuneform>([](Comuneform& c) { c.btnAbbrechen().Push(); });
  w->btsearch().Push();
  EXPECT_EQ(w->txtort().Text().Utf8(), "H501");
  // An impossible date is "Datum falsch!" and changes nothing.
  w->txtgeb().SetText("31/02/1980");
  Expect::Message({.title = String("Fehler"), .message = String("Datum falsch!")}).Answer(1);
  w->btcalc().Push();
  EXPECT_EQ(ZOVShared::CodiceFiscaleResult.Utf8(), "RSSMRA80A41H501Y");
  // Day first whatever the locale; a short code computes nothing and says
  // that the birthplace is missing.
  w->txtgeb().SetText("02/01/1980");
  w->btcalc().Push();
  EXPECT_EQ(ZOVShared::CodiceFiscaleResult.Utf8().substr(6, 5), "80A42");
  w->txtort().SetText("H50");
  w->txtgeb().SetText("03/01/1980");
  Expect::Message({.title = String("Fehler"), .message = String("Für die Steuernummer fehlt: Geburtsort.")}).Answer(1);
  w->btcalc().Push();
  EXPECT_EQ(ZOVShared::CodiceFiscaleResult.Utf8().substr(6, 5), "80A42");
  w->Show();
  EXPECT_EQ(w->CancelButton(), &w->btclose());
  Sim::Key(*w, "\x1b");  // Escape closes like "OK"
  EXPECT_TRUE(w->IsClosed());
}

}  // namespace
