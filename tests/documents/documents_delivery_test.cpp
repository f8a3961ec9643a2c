// The delivery-notes-to-invoice page's list: a client's delivery notes of
// the chosen month and year, the month found by its number whether stored
// as "3" (the express page) or "03" (the editor), only the notes for
// invoicing while the box is ticked; all selected, their sum below. Under
// de_DE, on a real database typed in with the sqlite3 shell.
#include "documents_delivery_fixture.h"

#include "controls/PSButton.h"
#include "fw/CheckBox.h"
#include "fw/Graphics.h"
#include "fw/Picture.h"
#include "fw/Label.h"
#include "fw/PopupMenu.h"
#include "fw/PushButton.h"

namespace doctest {
namespace {

class DeliveryListTest : public DeliveryTest {
 protected:
  void SetUp() override {
    DeliveryTest::SetUp();
    Note(5001, 9101, "3", "1", "10,00");
    Note(5002, 9101, "03", "1", "20,50");
    Note(5003, 9101, "3", "0", "5,25");
    Note(5004, 9101, "3", "", "1,00");
    Note(5005, 9101, "4", "1", "7,00");
    Note(5006, 9102, "3", "1", "8,00");
    Note(5007, 9101, "3", "1", "9,00", {}, "2026", "Rechnung");
    Note(5008, 9101, "03", "1", "3,00", {}, "2025");
    Note(5009, 9101, "13", "1", "4,00");
  }
  std::string Sum() const { return Get<fw::Label>("lbSumme").Text().Utf8(); }
};

struct ListCase {
  const char* name;
  int client;  // 0: none chosen
  int month;   // 0: none
  const char* year;
  bool forInvoiceOnly;
  const char* listed;
  const char* sum;
};

class DeliveryLists : public DeliveryListTest, public ::testing::WithParamInterface<ListCase> {};

TEST_P(DeliveryLists, ListsTheClientsNotesOfTheMonth) {
  const ListCase& c = GetParam();
  Choose(c.client ? c.client : 9101);
  if (!c.client) View().CurrentID = "";
  ChooseMonth(c.month, c.year);
  Get<fw::CheckBox>("chkonlyinvoice").SetValue(c.forInvoiceOnly);
  View().LoadDDTList();
  EXPECT_EQ(Listed(), c.listed);
  EXPECT_EQ(Sum(), c.sum);
  EXPECT_EQ(Notes().Enabled(), *c.listed != 0);
  EXPECT_EQ(Notes().SelCount(), Notes().ListCount()) << "every listed note selected";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DeliveryLists,
    ::testing::Values(ListCase{"march_for_invoice", 9101, 3, "2026", true, "5001,5002", "30,50"},
                      ListCase{"march_all", 9101, 3, "2026", false, "5001,5002,5003,5004", "36,75"},
                      ListCase{"april", 9101, 4, "2026", true, "5005", "7,00"},
                      ListCase{"other_year", 9101, 3, "2025", true, "5008", "3,00"},
                      ListCase{"other_client", 9102, 3, "2026", true, "5006", "8,00"},
                      // Before a client is chosen the sum reads "0"; a listing
                      // that finds no note leaves it empty.
                      ListCase{"nothing_in_the_month", 9103, 3, "2026", false, "", ""},
                      ListCase{"notes_only_in_another_month", 9102, 4, "2026", false, "", ""},
                      ListCase{"no_client", 0, 3, "2026", false, "", "0"},
                      ListCase{"no_month", 9101, 0, "2026", false, "", ""},
                      ListCase{"no_year", 9101, 3, "", false, "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The sum as the page opens (no client chosen) reads "0"; a client whose
// notes lie only in another month lists nothing and leaves it empty; a
// client with notes shows their sum; the page opened again reads "0".
TEST_F(DeliveryListTest, TheSumReadsZeroAsThePageOpensAndIsEmptyWhenNothingIsFound) {
  View().LoadDoks("", false, {});
  EXPECT_EQ(View().CurrentID, "");
  EXPECT_EQ(Sum(), "0");
  View().LoadDoks("9102", false, {});
  ChooseMonth(4, "2026");
  View().LoadDDTList();
  EXPECT_EQ(Listed(), "");
  EXPECT_EQ(Sum(), "");
  ChooseMonth(3, "2026");
  View().LoadDDTList();
  EXPECT_EQ(Sum(), "8,00");
  View().LoadDoks("", false, {});
  EXPECT_EQ(Sum(), "0");
}

// The cells as stored, the sum of every listed note whatever is selected,
// and the page's own changes reloading the list.
TEST_F(DeliveryListTest, CellsSelectionAndReloads) {
  Choose(9101);
  ASSERT_EQ(Listed(), "5001,5002");
  const std::vector<std::string> cells = {Notes().Cell(1, 0).Utf8(), Notes().Cell(1, 1).Utf8(),
                                          Notes().Cell(1, 2).Utf8(), Notes().Cell(1, 3).Utf8(),
                                          Notes().Cell(1, 4).Utf8(), Notes().Cell(1, 5).Utf8()};
  EXPECT_EQ(cells, (std::vector<std::string>{"5002", "2", "9101", "08.03.2026", "Lieferschein", "20,50"}));
  View().pSelectnone_Action(Get<PSButton>("pSelectnone"));
  EXPECT_EQ(Notes().SelCount(), 0);
  EXPECT_EQ(Sum(), "30,50");
  View().pSelectall_Action(Get<PSButton>("pSelectall"));
  EXPECT_EQ(Notes().SelCount(), 2);
  // The box, the month and the year each list again.
  fw::CheckBox& box = Get<fw::CheckBox>("chkonlyinvoice");
  box.SetValue(false);
  View().chkonlyinvoice_Action(box);
  EXPECT_EQ(Listed(), "5001,5002,5003,5004");
  fw::PopupMenu& months = Get<fw::PopupMenu>("cboMonat");
  months.SetListIndex(3);
  View().cboMonat_Change(months);
  EXPECT_EQ(Listed(), "5005");
  ChooseMonth(3, "2025");
  View().cboJahr_Change(Get<fw::PopupMenu>("cboJahr"));
  EXPECT_EQ(Listed(), "5008");
}

// The month popup names the months with the program's own abbreviations
// under every locale ("Mär", neither the short dates' "Mrz" nor the
// locale's "mar"), and a month chosen by its name lists the notes stored
// with its number ("3" and "03").
class DeliveryMonthNames : public DeliveryListTest, public ::testing::WithParamInterface<const char*> {
 protected:
  void BeforeOpen() override { ASSERT_TRUE(fw::Locale::Override(GetParam())); }
};

TEST_P(DeliveryMonthNames, AreTheProgramsOwnWhateverTheLocale) {
  Choose(9101);
  fw::PopupMenu& months = Get<fw::PopupMenu>("cboMonat");
  std::string names;
  for (int i = 0; i < months.ListCount(); ++i) names += (i ? "," : "") + months.List(i).Utf8();
  EXPECT_EQ(names, "Jan,Feb,Mär,Apr,Mai,Jun,Jul,Aug,Sep,Okt,Nov,Dez");
  months.SetListIndex(3);
  View().cboMonat_Change(months);
  int march = -1;
  for (int i = 0; i < months.ListCount(); ++i)
    if (months.List(i).Exact("Mär")) march = i;
  ASSERT_GE(march, 0);
  months.SetListIndex(march);
  View().cboMonat_Change(months);
  EXPECT_EQ(months.Text().Utf8(), "Mär");
  EXPECT_EQ(Listed(), "5001,5002");
  EXPECT_EQ(Shell("SELECT group_concat(monat) FROM Docs WHERE ID BETWEEN 5001 AND 5005"), "3,03,3,3,4");
}

INSTANTIATE_TEST_SUITE_P(Locales, DeliveryMonthNames,
                         ::testing::Values("de_DE.UTF-8", "it_IT.UTF-8", "C.UTF-8"), [](const auto& info) {
                           std::string name = info.param;
                           for (char& ch : name)
                             if (ch == '.' || ch == '-') ch = '_';
                           return name;
                         });

// Listing the clients gives the page its first choices again: the box
// ticked, the current month and year.
TEST_F(DeliveryListTest, ListingTheClientsResetsThePage) {
  FixToday();
  Choose(9101);
  Get<fw::CheckBox>("chkonlyinvoice").SetValue(false);
  View().LoadDoks("9101", false, {});
  EXPECT_TRUE(Get<fw::CheckBox>("chkonlyinvoice").Value());
  EXPECT_EQ(Get<fw::PopupMenu>("cboMonat").ListIndex(), fw::Date().Month() - 1);
  EXPECT_EQ(Get<fw::PopupMenu>("cboJahr").Text(), fw::Str(fw::Date().Year()));
}

// The list paints every cell itself: a selected row in the selection
// colour; else, with alternating colours, the even rows in the alternate
// colour and the odd ones not at all; without, a light cell with its lines.
TEST_F(DeliveryListTest, CellsPaintTheirOwnBackground) {
  Choose(9101);
  Get<fw::CheckBox>("chkonlyinvoice").SetValue(false);
  View().LoadDDTList();
  ASSERT_EQ(Notes().ListCount(), 4);
  Notes().SetSelected(1, false);
  Notes().SetSelected(2, false);
  const fw::Color white = fw::Color::RGB(0xFF, 0xFF, 0xFF);
  auto paint = [&](int row) {
    fw::Ref<fw::Picture> pic = fw::New<fw::Picture>(60, 20, 32);
    pic->Graphics()->SetForeColor(white);
    pic->Graphics()->FillRect(0, 0, 60, 20);
    EXPECT_TRUE(View().ListDDT_CellBackgroundPaint(Notes(), *pic->Graphics(), row, 1));
    return pic;
  };
  ZOVShared::ListboxalternateColor = true;
  EXPECT_EQ(paint(0)->Graphics()->Pixel(30, 10), ZOVShared::Selectioncolor);
  EXPECT_EQ(paint(1)->Graphics()->Pixel(30, 10), white);
  EXPECT_EQ(paint(2)->Graphics()->Pixel(30, 10), ZOVShared::AlternateColor);
  ZOVShared::ListboxalternateColor = false;
  fw::Ref<fw::Picture> plain = paint(1);
  EXPECT_EQ(plain->Graphics()->Pixel(30, 10), fw::Color::RGB(0xF8, 0xF8, 0xF7));
  EXPECT_EQ(plain->Graphics()->Pixel(30, 19), fw::Color::RGB(0xFE, 0xE5, 0xE9));
  EXPECT_EQ(plain->Graphics()->Pixel(1, 10), fw::Color::RGB(0xCC, 0xCC, 0x99));
}

// Choosing another client in the record list lists that client's notes.
TEST_F(DeliveryListTest, ChoosingAClientListsItsNotes) {
  Choose(9101);
  EXPECT_EQ(Listed(), "5001,5002");
  View().DokListe().SetListIndex(1);  // Berg Holz
  EXPECT_EQ(View().CurrentID, String("9102"));
  EXPECT_EQ(Listed(), "5006");
  EXPECT_EQ(Sum(), "8,00");
}

// The view opened before any document of this year existed (a fresh
// database): a delivery note made since in the document editor (month in two
// digits, `forinvoice` empty) is listed once the section is chosen again and
// the box is unticked; the buttons with nothing to do say why.
TEST_F(DeliveryListTest, NotesMadeAfterTheWindowOpenedAreListed) {
  FixToday();
  const fw::Date today;
  const std::string year = std::to_string(today.Year());
  const std::string month = (today.Month() < 10 ? "0" : "") + std::to_string(today.Month());
  ASSERT_EQ(Shell("INSERT INTO Docs (ID, Nummer, KundeID, Datum, Doctyp, jahr, monat, totale) VALUES "
                  "(5100, '1', '9103', '01.01.2000', 'Lieferschein', '" + year + "', '" + month + "', '12,50');"),
            "");
  Recount();
  View().LoadDoks("9103", false, {});
  EXPECT_EQ(Get<fw::PopupMenu>("cboJahr").Text().Utf8(), year);
  EXPECT_EQ(Listed(), "") << "the box ticked lists only the notes marked for invoicing";
  Expect::Message({.message = String("Keine Rechnung erstellt: es ist kein Lieferschein ausgewählt im ") +
                              Get<fw::PopupMenu>("cboMonat").Text() + " " + String(year) +
                              ", die für Rechnung markiert sind (\"Lieferscheine für Rechnung\")."})
      .Answer(1);
  View().btCreateI_Action(Get<fw::PushButton>("btCreateI"));
  Expect::Message({.message = String("Keine Rechnung erstellt: kein Kunde hat Lieferscheine im ") +
                              Get<fw::PopupMenu>("cboMonat").Text() + " " + String(year) +
                              ", die für Rechnung markiert sind (\"Lieferscheine für Rechnung\")."})
      .Answer(1);
  View().btnAlleKunden_Action(Get<fw::PushButton>("btnAlleKunden"));
  EXPECT_EQ(NewDocs(), "0");
  View().LoadDoks("9103", false, {});
  Get<fw::CheckBox>("chkonlyinvoice").SetValue(false);
  View().LoadDDTList();
  EXPECT_EQ(Listed(), "5100");
  EXPECT_EQ(Sum(), "12,50");
  View().btCreateI_Action(Get<fw::PushButton>("btCreateI"));
  EXPECT_EQ(NewDocs(), "1");
  EXPECT_EQ(Shell("SELECT Nummer || '|' || KundeID FROM Docs WHERE Doctyp = 'Rechnung' AND KundeID = '9103'"), "42|9103");
}

}  // namespace
}  // namespace doctest
