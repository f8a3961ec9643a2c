// The database list control on a real database: loading, columns, keys in the
// search field, reading the choice, deleting after a confirmation.
#include "controls/DWSearchField.h"
#include "fw/FormBuilder.h"
#include "fw/Label.h"
#include "fw/Listbox.h"
#include "fw/PushButton.h"
#include "fw/Text.h"
#include "registry/Listencontrol.h"
#include "registry_test_util.h"
#include "windows/YesNosheet.h"

namespace {

namespace Expect = fw::testing::Expect;
namespace Sim = fw::testing::Sim;
using fw::String;

// The window holds a single Listencontrol. Its name "Controlneu" is the key by which Host::L()
// looks it up, so the two have to change together.
const fw::ControlSpec kHost[] = {
    {"Controlneu", -1, "Listencontrol", nullptr, 0, 29, 150, 814, 312, "LTRB", 0, nullptr, {}},
};

class Host : public fw::Window {
 public:
  Host() {
    SetWidth(870);
    SetHeight(500);
    fw::BuildForm(*this, kHost);
  }
  Listencontrol& L() const { return Get<Listencontrol>("Controlneu"); }
};

// Each test gets a fresh window with its own list control over the base fixture's records. The
// expectations count on Clients holding the IDs 12 to 16 in that order, so row 0 is 12 and row 4
// is 16.
class ListControl : public regtest::RegistryTest {
 protected:
  // Tabellenname and Feldernamen are static and outlive a test's window. They are emptied before
  // the control is created, so no test starts with the table an earlier one loaded.
  void SetUp() override {
    RegistryTest::SetUp();
    Listencontrol::Tabellenname = "";
    Listencontrol::Feldernamen = "";
    host = fw::New<Host>();
    host->Show();
  }
  // The window is let go while the base fixture is still set up, since its control works on that
  // fixture's database.
  void TearDown() override {
    host = nullptr;
    RegistryTest::TearDown();
  }
  Listencontrol& L() { return host->L(); }
  // The title list ends in a comma, which makes a sixth column with an empty heading after the
  // five fields. The widths "40,,,100,50,0" therefore have six entries too, the last giving that
  // extra column the width 0.
  void LoadClients(const char* clause = "") {
    L().AddTitlelist("ID,Name,Adresse,Handy,Code,", "40,,,100,50,0");
    L().LoadListe("Clients", "ID,Name,Adresse,Handy,Code", false, clause, "1");
  }
  std::vector<std::string> Column(int c) {
    std::vector<std::string> out;
    for (int r = 0; r < L().Liste().ListCount(); ++r) out.push_back(L().Liste().Cell(r, c).Utf8());
    return out;
  }
  // Gives -1 when no row is selected.
  int Selected() { return L().Liste().ListIndex(); }
  fw::Ref<Host> host;
};

using V = std::vector<std::string>;

TEST_F(ListControl, TitlesAndLoadingFillColumnsAndCompletionWords) {
  LoadClients();
  fw::Listbox& list = L().Liste();
  ASSERT_EQ(list.ColumnCount(), 6);
  EXPECT_EQ(list.Heading(0).Utf8(), "ID");
  EXPECT_EQ(list.Heading(4).Utf8(), "Code");
  EXPECT_EQ(list.Heading(5).Utf8(), "");
  EXPECT_EQ(list.ColumnWidths().Utf8(), "40,,,100,50,0");
  EXPECT_EQ(Column(0), (V{"12", "13", "14", "15", "16"}));
  EXPECT_EQ(Column(1), (V{"Meier", "Adler", "MEIER Hans", "Zorn-Berger", "Locked"}));
  EXPECT_EQ(Column(4), (V{"M1", "A1", "M2", "Z1", "L1"}));
  EXPECT_TRUE(list.Visible());
  EXPECT_EQ(L().dsearch().Words.Count(), 5);
  EXPECT_EQ(Listencontrol::Tabellenname.Utf8(), "Clients");
  EXPECT_EQ(Listencontrol::Feldernamen.Utf8(), "ID,Name,Adresse,Handy,Code");
  // A clause of the program's own, with its leading blank; completion words only grow.
  L().LoadListe("Clients", "ID,Name", false, " WHERE IsManufactur = 0", "1");
  // 13 and 14 drop out because their IsManufactur is set.
  EXPECT_EQ(Column(0), (V{"12", "15", "16"}));
  // Loading again does not clear the words: the five of the first load stay and the three rows add
  // three more, 5 + 3 = 8.
  EXPECT_EQ(L().dsearch().Words.Count(), 8);
  // All fields.
  L().LoadListe("Artikel", "", false, "", "");
  EXPECT_EQ(Column(1), (V{"Schraube", "Mutter"}));
  EXPECT_EQ(L().Liste().Cell(0, 2).Utf8(), "M6 verzinkt");
}

TEST_F(ListControl, TitleEdgeCases) {
  L().AddTitlelist("Nummer,Name,Ort", "10,,");
  EXPECT_EQ(L().Liste().ColumnCount(), 3);
  // The first heading reads "ID" whatever the title list says, here "Nummer".
  EXPECT_EQ(L().Liste().Heading(0).Utf8(), "ID");
  L().AddTitlelist("ID,Name", "10,");
  // Two titles give no columns at all, whereas three are enough above. Tests that load only two
  // fields therefore still pass three titles.
  EXPECT_EQ(L().Liste().ColumnCount(), 0);
}

TEST_F(ListControl, EmptyTableFailingQueryNoRecordsAndRefusedNames) {
  LoadClients();
  L().LoadListe("", "ID", false, "", "1");  // nothing changes
  EXPECT_EQ(L().Liste().ListCount(), 5);
  EXPECT_EQ(Listencontrol::Tabellenname.Utf8(), "Clients");

  int selects = 0;
  L().ListSelect.Bind([&](Listencontrol&, const String&) { ++selects; });
  // No such table: empty, hidden, no message (an unexpected box would throw).
  L().LoadListe("NoSuchTable", "ID,Name", false, "", "");
  EXPECT_EQ(L().Liste().ListCount(), 0);
  EXPECT_FALSE(L().Liste().Visible());
  // The table name is remembered even though its query failed, unlike the empty name above, which
  // leaves the old one in place.
  EXPECT_EQ(Listencontrol::Tabellenname.Utf8(), "NoSuchTable");
  // A name that is no identifier never reaches the database.
  L().LoadListe("Clients", "ID,Name FROM Clients; DROP TABLE Artikel; --", false, "", "");
  EXPECT_EQ(L().Liste().ListCount(), 0);
  // This is a well-formed name of a table SQLite does have, yet the list stays empty.
  L().LoadListe("sqlite_master", "name", false, "", "");
  EXPECT_EQ(L().Liste().ListCount(), 0);
  // Both articles are still there, so the DROP TABLE inside the field list was not run.
  EXPECT_EQ(Shell("SELECT count(*) FROM Artikel"), "2");
  // No records: empty and shown, no ListSelect.
  L().LoadListe("Clients", "ID,Name", false, " WHERE ID < 0", "");
  EXPECT_EQ(L().Liste().ListCount(), 0);
  EXPECT_TRUE(L().Liste().Visible());
  // With no rows, neither selecting the first nor deselecting may raise ListSelect; the count at
  // the end covers these calls as well as the loads.
  L().Showfirst();
  L().Deselect();
  EXPECT_EQ(L().ReadID().Utf8(), "");
  EXPECT_EQ(L().ReadText("12").Utf8(), "");
  EXPECT_FALSE(L().ListfindString("Meier", true));
  EXPECT_EQ(selects, 0);
}

TEST_F(ListControl, RefreshBeforeAnyLoadDoesNothing) {
  // The row added by hand is the marker: a reload would have cleared it.
  L().Liste().AddRow("x");
  L().Refreshlist();
  EXPECT_EQ(L().Liste().ListCount(), 1);
}

TEST_F(ListControl, CheckBoxModeShiftsTheFields) {
  L().AddTitlelist("ID,x,Name", "");
  // The third argument puts a check box in column 0 and moves each field one column to the right:
  // ID to column 1, Name to column 2. Two fields thus need three titles.
  L().LoadListe("Clients", "ID,Name", true, " WHERE ID = 12", "");
  ASSERT_EQ(L().Liste().ListCount(), 1);
  EXPECT_EQ(L().Liste().CellType(0, 0), fw::Listbox::TypeCheckbox);
  EXPECT_FALSE(L().Liste().CellCheck(0, 0));
  EXPECT_EQ(L().Liste().Cell(0, 1).Utf8(), "12");
  EXPECT_EQ(L().Liste().Cell(0, 2).Utf8(), "Meier");
  // A check-box column takes the field's truth.
  L().AddTitlelist("ID,Name,Hersteller", "");
  // The column type has to be set after the titles and before the load, because the load fills the
  // cells according to it.
  L().Liste().SetColumnType(2, fw::Listbox::TypeCheckbox);
  L().LoadListe("Clients", "ID,Name,IsManufactur", false, "", "");
  EXPECT_FALSE(L().Liste().CellCheck(0, 2));
  EXPECT_TRUE(L().Liste().CellCheck(1, 2));
}

TEST_F(ListControl, ArrowKeysWrapReturnIsHandedOnTypingSelects) {
  LoadClients();
  DWSearchField& f = L().dsearch();
  std::vector<int> commands;
  L().Commandkey.Bind([&](Listencontrol&, std::int32_t k) { commands.push_back(k); });
  std::vector<std::string> picks;
  L().ListSelect.Bind([&](Listencontrol&, const String& id) { picks.push_back(id.Utf8()); });

  L().Seachfieldfocus();
  Sim::Key(f, fw::Chr(31));  // Down with nothing selected: row 0
  EXPECT_EQ(Selected(), 0);
  EXPECT_EQ(f.Text().Utf8(), "Meier");
  Sim::Key(f, fw::Chr(30));  // Up on the first row: the last, no sound
  EXPECT_EQ(Selected(), 4);
  EXPECT_EQ(beeps, 0);
  Sim::Key(f, fw::Chr(31));  // Down on the last row: the first, with a beep
  EXPECT_EQ(Selected(), 0);
  EXPECT_EQ(beeps, 1);
  EXPECT_EQ(picks.back(), "12");

  Sim::Key(f, "\r");
  EXPECT_EQ(commands, (std::vector<int>{13}));
  EXPECT_EQ(Selected(), 0);

  // Typing selects the first row whose name begins with the text, any case.
  f.SetText("");
  // Redim(-1) empties the completion words, so the field holds just what is typed.
  f.Words.Redim(-1);
  // Rows 0 (Meier) and 2 (MEIER Hans) both begin with this; the upper one wins.
  Sim::Type(f, "mei");
  EXPECT_EQ(Selected(), 0);
  f.SetText("");
  Sim::Type(f, "meier h");
  EXPECT_EQ(Selected(), 2);
  EXPECT_FALSE(L().Liste().Selected(0));
  Sim::Type(f, "x");  // no row begins with it: none selected
  EXPECT_EQ(Selected(), -1);
  EXPECT_EQ(f.Text().Utf8(), "meier hx");
}

TEST_F(ListControl, ArrowKeysOnOneRowAndNoRows) {
  L().AddTitlelist("ID,Name,Ort", "");
  L().LoadListe("Clients", "ID,Name", false, " WHERE ID = 13", "");
  for (const char* key : {"\x1e", "\x1f"}) {
    // Clearing the selection makes both keys start from the same state. Down from no selection is
    // not a wrap, hence no beep at the end.
    L().Liste().SetListIndex(-1);
    Sim::Key(L().dsearch(), key);
    EXPECT_EQ(Selected(), 0);
  }
  L().LoadListe("Clients", "ID,Name", false, " WHERE ID < 0", "");
  for (const char* key : {"\x1e", "\x1f"}) {
    Sim::Key(L().dsearch(), key);
    EXPECT_EQ(Selected(), -1);
  }
  EXPECT_EQ(beeps, 0);
}

TEST_F(ListControl, ReadingTheChoice) {
  LoadClients();
  EXPECT_EQ(L().ReadID().Utf8(), "");
  L().Liste().SetListIndex(3);
  EXPECT_EQ(L().ReadID().Utf8(), "15");
  EXPECT_EQ(L().ReadText("15").Utf8(), "Zorn-Berger");
  EXPECT_TRUE(L().ListfindString("zorn-berger", false));
  EXPECT_EQ(Selected(), 3);  // without the flag the selection stays
  EXPECT_TRUE(L().ListfindString("Adler", true));
  // With the flag, a hit clears the selection; it does not move to Adler's row 1.
  EXPECT_EQ(Selected(), -1);
  L().Multiselectenable();
  EXPECT_EQ(L().Liste().HelpTag().Utf8(), "Mehrfachauswahl durch gedrückte Commando Taste");
  EXPECT_EQ(L().ReadID().Utf8(), "");
  L().Liste().SetSelected(0, true);
  L().Liste().SetSelected(3, true);
  // With multiple selection each ID has a slash before it, in row order; a single choice above
  // came back as plain "15".
  EXPECT_EQ(L().ReadID().Utf8(), "/12/15");
}

TEST_F(ListControl, DeleteAsksOnceAndDeletesEverySelectedRecordTogether) {
  LoadClients();
  int updates = 0;
  L().Updatet.Bind([&](Listencontrol&) { ++updates; });
  // No dialog is expected yet, so a question here would fail the test.
  L().DeleteRow();  // nothing selected: nothing asked
  // Answer no: nothing deleted, nothing raised.
  L().Liste().SetListIndex(0);
  // The answer is registered before DeleteRow, which opens the dialog and waits for it.
  Expect::Modal<YesNosheet>([](YesNosheet& s) {
    EXPECT_EQ(s.Textfeld().Text().Utf8(), "Wollen Sie den ausgewählten Datensatz wirklich löschen?");
    s.btnNein().Push();
  });
  L().DeleteRow();
  EXPECT_EQ(Shell("SELECT count(*) FROM Clients"), "5");
  EXPECT_EQ(updates, 0);
  // Several rows, one question, one transaction.
  L().Multiselectenable();
  L().Liste().SetSelected(0, true);
  L().Liste().SetSelected(3, true);
  // One answer for two selected rows: a second question would find none.
  Expect::Modal<YesNosheet>([](YesNosheet& s) { s.btnYes().Push(); });
  L().DeleteRow();
  EXPECT_EQ(Shell("SELECT group_concat(ID) FROM Clients"), "13,14,16");
  EXPECT_EQ(updates, 1);
  EXPECT_EQ(Column(0), (V{"13", "14", "16"}));
}

TEST_F(ListControl, RefusedDeleteRollsTheWholeSetBackShowsTheErrorAndReloads) {
  LoadClients();
  int updates = 0;
  L().Updatet.Bind([&](Listencontrol&) { ++updates; });
  L().Multiselectenable();
  L().Liste().SetSelected(0, true);  // 12
  L().Liste().SetSelected(4, true);  // 16, locked by a trigger
  Expect::Modal<YesNosheet>([](YesNosheet& s) { s.btnYes().Push(); });
  Expect::Message({.title = String("Fehler")}).Answer(1);
  L().DeleteRow();
  // Record 12 could have been deleted by itself, but it comes back because 16 was refused in the
  // same transaction.
  EXPECT_EQ(Shell("SELECT count(*) FROM Clients"), "5");
  const auto& shown = fw::testing::Recorded::Messages().back();
  EXPECT_EQ(shown.message.Utf8().rfind("Database Error: ", 0), 0u);
  EXPECT_NE(shown.explanation.Utf8().find("record is locked"), std::string::npos);
  // Updatet is raised after a failed delete too, unlike after the answer no.
  EXPECT_EQ(updates, 1);
  EXPECT_EQ(L().Liste().ListCount(), 5);
  // The connection is usable afterwards (no transaction left open).
  EXPECT_TRUE(ZOVShared::DataDB->SQLExecute("DELETE FROM Clients WHERE ID = ?", 13));
  EXPECT_EQ(Shell("SELECT count(*) FROM Clients"), "4");
}

TEST_F(ListControl, ReturnInTheListGoesToTheSearchField) {
  LoadClients();
  // The focus starts in the list, so finding it in the search field afterwards is the work of the
  // Return key.
  L().Liste().SetFocus();
  Sim::Key(L().Liste(), "\r");
  EXPECT_EQ(host->Focus(), static_cast<fw::RectControl*>(&L().dsearch()));
}

}  // namespace
