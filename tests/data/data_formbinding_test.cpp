// The form binding on a real database in a temporary folder, checked from
// the outside with the sqlite3 shell: save and load round trips per control
// kind, inserting then updating (the new ID comes back and a second save
// updates), clearing by group, the error paths; and the picture well, which
// shows pictures fitted without cropping and stores the picture it was
// given.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "data/DatabaseSchema.h"
#include "data/FormBinding.h"
#include "controls/ImageWellex.h"
#include "runtime/ZOVShared.h"
#include "fw/CheckBox.h"
#include "fw/ComboBox.h"
#include "fw/ContainerControl.h"
#include "fw/FormBuilder.h"
#include "fw/Graphics.h"
#include "fw/Label.h"
#include "fw/PagePanel.h"
#include "fw/Picture.h"
#include "fw/PopupMenu.h"
#include "fw/RecordSet.h"
#include "fw/SQLiteDatabase.h"
#include "fw/Shell.h"
#include "fw/TextArea.h"
#include "fw/TextField.h"
#include "fw/Window.h"
#include "fw/testing.h"
#include "fw/testing_dialogs.h"

namespace fs = std::filesystem;
using fw::String;
namespace Expect = fw::testing::Expect;

namespace {

// A form with controls of the three groups, unbound ones and a label of
// each kind.
class BoundForm : public fw::Window {
 public:
  BoundForm() {
    // The last two digits of a DataField are the group, the rest is the column: "Nummer01" is
    // column Nummer in group 01. Group 01 is saved to Docs and group 03 to Clients. RechnungsID
    // and the last three controls have no DataField and so belong to no group.
    static const fw::ControlSpec kControls[] = {
        {"RechnungsID", -1, "Label", nullptr, 0, 0, 0, 50, 20, "", -1, "", {}},
        {"txtNummer", -1, "TextField", nullptr, 0, 0, 20, 80, 22, "", 0, "", {{"DataField", "Nummer01"}}},
        {"cbozahlart", -1, "ComboBox", nullptr, 0, 0, 50, 80, 22, "", 1, "", {{"DataField", "Zahlart01"}}},
        {"cpagato", -1, "CheckBox", nullptr, 0, 0, 80, 80, 22, "", 2, "bezahlt", {{"DataField", "Bezahlt01"}}},
        {"txtnote", -1, "TextArea", nullptr, 0, 0, 110, 80, 60, "", 3, "", {{"DataField", "notizen01"}}},
        {"KundenID", -1, "Label", nullptr, 0, 100, 0, 50, 20, "", -1, "", {{"DataField", "ID03"}}},
        {"Label80", -1, "Label", nullptr, 0, 100, 20, 50, 20, "", -1, "konto", {{"DataField", "kkonto03"}}},
        {"txtName", -1, "TextField", nullptr, 0, 100, 50, 80, 22, "", 4, "", {{"DataField", "Name03"}}},
        {"cboLand", -1, "ComboBox", nullptr, 0, 100, 80, 80, 22, "", 5, "", {{"DataField", "Land03"}}},
        {"PopupMenu2", -1, "PopupMenu", nullptr, 0, 100, 110, 80, 22, "", 6, "", {{"DataField", "bankart03"}}},
        {"CheckBox2", -1, "CheckBox", nullptr, 0, 100, 140, 80, 22, "", 7, "", {{"DataField", "onlyKonto03"}}},
        {"Pics1", -1, "ImageWellex", nullptr, 0, 200, 0, 100, 50, "", -1, nullptr, {{"DataField", "Pic03"}}},
        {"txtFree", -1, "TextField", nullptr, 0, 300, 0, 80, 22, "", 8, "", {}},
        {"chkFree", -1, "CheckBox", nullptr, 0, 300, 30, 80, 22, "", 9, "", {}},
        {"lblFreeID", -1, "Label", nullptr, 0, 300, 60, 80, 22, "", -1, "x", {}},
    };
    SetWidth(500);
    SetHeight(300);
    fw::BuildForm(*this, kControls);
    // The rows have to exist before a test selects by index; index 1 is "Post" and 2 is "Cassa".
    Get<fw::PopupMenu>("PopupMenu2").AddRows({"Bank", "Post", "Cassa"});
  }
  // Shortcuts that find a control by name; the type asked for must be the one given in the table
  // above.
  fw::TextField& Text(const char* n) { return Get<fw::TextField>(n); }
  fw::CheckBox& Check(const char* n) { return Get<fw::CheckBox>(n); }
  fw::ComboBox& Combo(const char* n) { return Get<fw::ComboBox>(n); }
  fw::Label& Lbl(const char* n) { return Get<fw::Label>(n); }
  fw::PopupMenu& Popup() { return Get<fw::PopupMenu>("PopupMenu2"); }
  ImageWellex& Well() { return Get<ImageWellex>("Pics1"); }
  fw::TextArea& Note() { return Get<fw::TextArea>("txtnote"); }
};

struct BindingTest : ::testing::Test {
  // Kept so that the sqlite3 shell can open the same file.
  fs::path file;
  fw::Ref<BoundForm> form;

  void SetUp() override {
    fw::testing::Enable();
    static int n = 0;
    fs::path folder = fs::path(std::getenv("HOME")) / ("bind" + std::to_string(++n));
    fs::create_directories(folder);
    file = folder / "ZOVDB.rsd";
    ZOVShared::DataDB = fw::New<fw::SQLiteDatabase>(String(file.string()));
    ASSERT_TRUE(CreateDatabase());
    ASSERT_TRUE(Updatedatabase());
    form = fw::New<BoundForm>();
  }
  void TearDown() override {
    // TearDown also runs when a check in SetUp failed before the form was made.
    if (form) form->Close();
    EXPECT_EQ(Expect::PendingDialogs(), 0);
    Expect::ClearDialogs();
    ZOVShared::DataDB = nullptr;
  }

  // Runs the statement in a separate sqlite3 process, which sees committed data only, so a result
  // here also proves that the save was committed. Columns come back separated by "|", and each row
  // ends with a line break, which is why the expected texts do too.
  std::string Sql(const std::string& sql) {
    fw::Shell sh;
    EXPECT_TRUE(sh.Execute("sqlite3", {String(file.string()), String(sql)})) << sh.Result().Utf8();
    return sh.Result().Utf8();
  }
  fw::SQLiteDatabase& db() { return *ZOVShared::DataDB; }
};

TEST_F(BindingTest, GroupOfEachControl) {
  struct Case {
    const char* control;
    const char* group;
  } cases[] = {
      {"txtNummer", "01"}, {"cbozahlart", "01"}, {"cpagato", "01"}, {"txtnote", "01"}, {"KundenID", "03"},
      {"Label80", "03"},   {"PopupMenu2", "03"}, {"Pics1", "03"},   {"txtFree", ""},   {"RechnungsID", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.control);
    EXPECT_EQ(BoundFieldGroup(*form->FindControl(c.control)).Utf8(), c.group);
  }
  // Kinds that are never bound, whatever their code says.
  fw::ImageWell plain;
  // The DataField looks valid, but the plain picture well is not a bindable kind, unlike
  // ImageWellex.
  plain.SetDataField("Pic02");
  EXPECT_EQ(BoundFieldGroup(plain).Utf8(), "");
}

TEST_F(BindingTest, InsertHandsBackTheIdAndTheNextSaveUpdates) {
  form->Text("txtNummer").SetText("R-1");
  form->Note().SetText("erste Zeile\nzweite");
  // A caller with an open transaction: the save must still be committed.
  ASSERT_TRUE(db().BeginTransaction());
  // The label is still empty, so this save inserts, and the returned text is the new row's ID.
  String id = AutoSaveForm("01", "Docs", form->Lbl("RechnungsID").Text(), *form);
  ASSERT_FALSE(id.IsEmpty());
  // The caller's transaction is closed by the save; if it stayed open, the shell query below would
  // not see the row.
  EXPECT_FALSE(db().InTransaction());
  EXPECT_EQ(Sql("SELECT ID, Nummer, notizen FROM Docs"), id.Utf8() + "|R-1|erste Zeile\nzweite\n");
  // The caller has to keep the ID itself: the save returns it but writes it into no label.
  form->Lbl("RechnungsID").SetText(id);

  form->Text("txtNummer").SetText("R-2");
  // The group may be given as "1" or "01".
  EXPECT_EQ(AutoSaveForm("1", "Docs", form->Lbl("RechnungsID").Text(), *form), id);
  // Still one row, now with the new number, so the second save updated and did not insert.
  EXPECT_EQ(Sql("SELECT count(*), max(Nummer) FROM Docs"), "1|R-2\n");

  // Blanks are no ID: a new row.
  String second = AutoSaveForm("01", "Docs", "   ", *form);
  EXPECT_NE(second, id);
  EXPECT_EQ(Sql("SELECT count(*) FROM Docs"), "2\n");
  // An ID with blanks around it is that row.
  form->Text("txtNummer").SetText("R-3");
  EXPECT_EQ(AutoSaveForm("01", "Docs", " " + id + " ", *form).Utf8(), id.Utf8());
  // The first row changed to R-3 while the second kept R-2, so the padded ID reached the right
  // row.
  EXPECT_EQ(Sql("SELECT Nummer FROM Docs ORDER BY ID"), "R-3\nR-2\n");
}

TEST_F(BindingTest, RoundTripOfEveryKind) {
  // Quote, semicolon and comment signs must arrive as plain text, which shows that values are not
  // pasted into the SQL.
  form->Text("txtName").SetText("Rossi; DROP TABLE Clients --'");
  form->Combo("cboLand").SetText("Japan");
  form->Popup().SetListIndex(1);
  form->Check("CheckBox2").SetState(fw::CheckBox::Indeterminate);  // mixed saves true
  // The label is bound to kkonto, yet that column must stay NULL.
  form->Lbl("Label80").SetText("never saved");
  String id = AutoSaveForm("03", "Clients", "", *form);
  ASSERT_FALSE(id.IsEmpty());
  // The popup is stored by its text, "Post" and not 1, and the check box as an integer. The last 1
  // is the result of the IS NULL test on kkonto.
  EXPECT_EQ(Sql("SELECT Name, Land, bankart, onlyKonto, typeof(onlyKonto), kkonto IS NULL FROM Clients"),
            "Rossi; DROP TABLE Clients --'|Japan|Post|1|integer|1\n");
  // The Boolean contract: stored 1 compares equal to 1 and to '1' in SQL.
  EXPECT_EQ(Sql("SELECT count(*) FROM Clients WHERE onlyKonto = 1 AND onlyKonto = '1'"), "1\n");

  // Empties the controls first, so the values checked below can come only from the load. Label80
  // keeps its text even here.
  ClearForm("", *form);
  ASSERT_TRUE(AutoLoadForm("3", "Clients", id, *form));
  EXPECT_EQ(form->Text("txtName").Text().Utf8(), "Rossi; DROP TABLE Clients --'");
  EXPECT_EQ(form->Combo("cboLand").Text().Utf8(), "Japan");
  EXPECT_EQ(form->Popup().ListIndex(), 1);
  EXPECT_TRUE(form->Check("CheckBox2").Value());
  EXPECT_EQ(form->Lbl("KundenID").Text().Utf8(), "");  // labels are never loaded
  EXPECT_EQ(form->Lbl("Label80").Text().Utf8(), "never saved");

  // Unchecking saves false, which loads unchecked.
  form->Check("CheckBox2").SetValue(false);
  AutoSaveForm("03", "Clients", id, *form);
  EXPECT_EQ(Sql("SELECT onlyKonto FROM Clients"), "0\n");
  // Set against the stored value, so the load has to uncheck the box actively.
  form->Check("CheckBox2").SetValue(true);
  ASSERT_TRUE(AutoLoadForm("03", "Clients", id, *form));
  EXPECT_FALSE(form->Check("CheckBox2").Value());
}

TEST_F(BindingTest, CheckBoxesAndPopupsLoadByText) {
  struct Case {
    // Only 1 and the word true, in any case, check the box; 2, "yes", an empty text and NULL leave
    // it unchecked.
    const char* stored;  // SQL literal for onlyKonto and bankart
    bool checked;
    int popupIndex;
  } cases[] = {
      {"'TRUE'", true, -1}, {"'true'", true, -1}, {"'tRuE'", true, -1}, {"1", true, -1},   {"'1'", true, -1},  // numeric affinity: stored as 1
      {"'yes'", false, -1}, {"2", false, -1}, {"''", false, -1},    {"NULL", false, -1},  {"0", false, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    // The popup's column is 'x' in each case. No row has that text, so the expected index is -1
    // throughout.
    Sql("DELETE FROM Clients; INSERT INTO Clients (ID, onlyKonto, bankart) VALUES (7, " + std::string(c.stored) +
        ", 'x')");
    // Starts from the opposite state, and the popup from a selected row, so a load that did
    // nothing would fail.
    form->Check("CheckBox2").SetValue(!c.checked);
    form->Popup().SetListIndex(0);
    ASSERT_TRUE(AutoLoadForm("03", "Clients", "7", *form));
    EXPECT_EQ(form->Check("CheckBox2").Value(), c.checked);
    EXPECT_EQ(form->Popup().ListIndex(), -1);
  }
  // Popup texts are matched regardless of case: "cASSA" selects "Cassa" at index 2.
  Sql("UPDATE Clients SET bankart = 'cASSA'");
  ASSERT_TRUE(AutoLoadForm("03", "Clients", "7", *form));
  EXPECT_EQ(form->Popup().ListIndex(), 2);
}

// An ID that finds no row must not leave the previous client's data on the form, where it could be
// taken for the requested one. The return value is false, and group 03 is emptied including its ID
// label, while group 01 keeps its text.
TEST_F(BindingTest, LoadingNoRowClearsTheGroup) {
  for (const char* id : {"", "  ", "4711", "1 OR 1=1"}) {
    SCOPED_TRACE(id);
    form->Text("txtName").SetText("alt");
    form->Text("txtNummer").SetText("bleibt");
    form->Lbl("KundenID").SetText("5");
    EXPECT_FALSE(AutoLoadForm("03", "Clients", id, *form));
    EXPECT_EQ(form->Text("txtName").Text().Utf8(), "");
    EXPECT_EQ(form->Lbl("KundenID").Text().Utf8(), "");
    EXPECT_EQ(form->Text("txtNummer").Text().Utf8(), "bleibt");
  }
}

TEST_F(BindingTest, ClearFormByGroupAndWhole) {
  // Gives every control that is checked below a non-empty state. It runs again before the second
  // clear, because the first one has already emptied group 03.
  auto fill = [&] {
    form->Lbl("RechnungsID").SetText("9");
    form->Text("txtNummer").SetText("N");
    form->Check("cpagato").SetValue(true);
    form->Note().SetText("x");
    form->Lbl("KundenID").SetText("3");
    form->Lbl("Label80").SetText("konto");
    form->Text("txtName").SetText("Name");
    form->Popup().SetListIndex(0);
    form->Text("txtFree").SetText("frei");
    form->Check("chkFree").SetValue(true);
    form->Lbl("lblFreeID").SetText("x");
    form->Well().DrawPicture(fw::New<fw::Picture>(10, 10));
  };
  fill();
  // Only group 03 is emptied. Of its labels KundenID is cleared but Label80 is not, and controls
  // without a group keep their content.
  ClearForm("3", *form);
  EXPECT_EQ(form->Lbl("KundenID").Text().Utf8(), "");
  EXPECT_EQ(form->Lbl("Label80").Text().Utf8(), "konto");
  EXPECT_EQ(form->Text("txtName").Text().Utf8(), "");
  EXPECT_EQ(form->Popup().ListIndex(), -1);
  EXPECT_TRUE(form->Well().Image().IsNil());
  EXPECT_EQ(form->Text("txtNummer").Text().Utf8(), "N");
  EXPECT_EQ(form->Lbl("RechnungsID").Text().Utf8(), "9");
  EXPECT_EQ(form->Text("txtFree").Text().Utf8(), "frei");

  fill();
  // An empty group means the whole form, including unbound fields. The labels emptied are the ones
  // whose names end in ID; Label80 again keeps its text.
  ClearForm("", *form);
  EXPECT_EQ(form->Lbl("RechnungsID").Text().Utf8(), "");
  EXPECT_EQ(form->Lbl("lblFreeID").Text().Utf8(), "");
  EXPECT_EQ(form->Lbl("Label80").Text().Utf8(), "konto");
  EXPECT_EQ(form->Text("txtNummer").Text().Utf8(), "");
  EXPECT_FALSE(form->Check("cpagato").Value());
  EXPECT_EQ(form->Note().Text().Utf8(), "");
  EXPECT_EQ(form->Text("txtFree").Text().Utf8(), "");
  EXPECT_FALSE(form->Check("chkFree").Value());
  EXPECT_TRUE(form->Well().Image().IsNil());
}

TEST_F(BindingTest, ClearFormRefillsTheValueLists) {
  // Chosen to test the filter: Japan is new, Kanada has blanks to trim, and deutschland, the empty
  // text and "***x" must add no entry.
  Sql("INSERT INTO Clients (Land) VALUES ('Japan'), ('  Kanada  '), ('deutschland'), (''), ('***x')");
  Sql("INSERT INTO Docs (Zahlart) VALUES ('Bitcoin'), ('BAR')");
  form->Combo("cboLand").SetText("Japan");
  ClearForm("", *form);
  fw::ComboBox& land = form->Combo("cboLand");
  EXPECT_EQ(land.Text().Utf8(), "");
  // Sixteen fixed countries at 0 to 15, then Japan and Kanada from the table.
  ASSERT_EQ(land.ListCount(), 18);
  EXPECT_EQ(land.List(0).Utf8(), "Italien");
  EXPECT_EQ(land.List(15).Utf8(), "Ukraine");
  EXPECT_EQ(land.List(16).Utf8(), "Japan");
  EXPECT_EQ(land.List(17).Utf8(), "Kanada");
  fw::ComboBox& pay = form->Combo("cbozahlart");
  // Seventeen fixed entries plus Bitcoin at 17; BAR adds none.
  ASSERT_EQ(pay.ListCount(), 18);
  EXPECT_EQ(pay.List(17).Utf8(), "Bitcoin");
}

// A view (a container) with fields of its own, one on a page of a page
// panel, and a container embedded in it, as the central view embeds the
// print preview: clearing, loading and saving the view leave the embedded
// container's popup and field alone.
class EmbeddedList : public fw::ContainerControl {
 public:
  // txtInner is bound to Name03 just like the view's own txtName, so any mix-up between the two
  // shows in the same column.
  EmbeddedList() {
    static const fw::ControlSpec kControls[] = {
        {"lstZoom", -1, "PopupMenu", nullptr, 0, 0, 0, 80, 22, "", 0, "", {}},
        {"txtInner", -1, "TextField", nullptr, 0, 0, 30, 80, 22, "", 1, "", {{"DataField", "Name03"}}},
    };
    fw::BuildForm(*this, kControls);
    Get<fw::PopupMenu>("lstZoom").AddRows({"ganze Seite", "100 %"});
  }
};

class View : public fw::ContainerControl {
 public:
  // txtName sits inside the page panel, so the binding has to descend into panels to find it.
  View() {
    static const fw::ControlSpec kControls[] = {
        {"Pages", -1, "PagePanel", nullptr, 0, 0, 0, 300, 200, "", 0, nullptr, {{"PanelCount", 2}, {"Value", 0}}},
        {"txtName", -1, "TextField", "Pages", 1, 0, 0, 80, 22, "", 1, "", {{"DataField", "Name03"}}},
        {"cboOwn", -1, "PopupMenu", nullptr, 0, 0, 210, 80, 22, "", 2, "", {}},
    };
    SetWidth(400);
    SetHeight(300);
    fw::BuildForm(*this, kControls);
    Get<fw::PopupMenu>("cboOwn").AddRows({"a", "b"});
  }
};

TEST_F(BindingTest, AViewLeavesTheContainerEmbeddedInItAlone) {
  auto window = fw::New<fw::Window>();
  auto view = fw::New<View>();
  view->EmbedWithin(*window, 0, 0);
  auto inner = fw::New<EmbeddedList>();
  // Embedded in the panel that also holds txtName. The search must therefore enter the panel, yet
  // stop at the container inside it.
  inner->EmbedWithin(view->Get<fw::PagePanel>("Pages"), 100, 100);
  fw::PopupMenu& zoom = inner->Get<fw::PopupMenu>("lstZoom");
  fw::TextField& innerText = inner->Get<fw::TextField>("txtInner");
  // Run before each step, so that values left by the previous one cannot hide a wrong clear.
  auto fill = [&] {
    zoom.SetListIndex(1);
    innerText.SetText("innen");
    view->Get<fw::PopupMenu>("cboOwn").SetListIndex(1);
    view->Get<fw::TextField>("txtName").SetText("Anna");
  };
  fill();
  ClearForm("", *view);
  // The view's own controls are emptied, which proves that the clear ran and did not merely skip
  // everything.
  EXPECT_EQ(view->Get<fw::PopupMenu>("cboOwn").ListIndex(), -1);
  EXPECT_EQ(view->Get<fw::TextField>("txtName").Text().Utf8(), "");
  EXPECT_EQ(zoom.ListIndex(), 1);
  EXPECT_EQ(innerText.Text().Utf8(), "innen");
  fill();
  // The variant that leaves the value lists alone must stop at the same border.
  ClearFormLeavingValueLists("", *view);
  EXPECT_EQ(view->Get<fw::TextField>("txtName").Text().Utf8(), "");
  EXPECT_EQ(zoom.ListIndex(), 1);
  // Saving the view's group stores its own field, not the embedded one's.
  fill();
  // Both fields hold a name at this point; "innen" in the column would mean that the embedded
  // field was saved as well.
  ASSERT_FALSE(AutoSaveForm("03", "Clients", "", *view).IsEmpty());
  EXPECT_EQ(Sql("SELECT Name FROM Clients"), "Anna\n");
  window->Close();
}

TEST_F(BindingTest, MissingColumnsAndVanishedRows) {
  form->Text("txtNummer").SetText("R-1");
  // Saved while all bound columns still exist, so there is a good row for the load and update
  // steps.
  String id = AutoSaveForm("01", "Docs", "", *form);
  ASSERT_FALSE(id.IsEmpty());

  // AddControl returns the general control type; the cast is valid because a TextField was just
  // put in.
  auto& bad = static_cast<fw::TextField&>(form->AddControl(fw::New<fw::TextField>()));
  bad.SetName("txtAlt");
  // Bound to a column that Docs does not have, in the same group as the valid fields.
  bad.SetDataField("Nichtda01");

  // Load: the missing column is reported, the other controls still load.
  form->Text("txtNummer").SetText("");
  // Dialog expectations must be set before the call, since the message appears while the call is
  // running.
  Expect::Message({.message = String("Fehlender Ausdruck! bzw. Falsches Feld im Autoloadbereich")}).Answer(1);
  // Still true: one unknown column is reported but does not count as a failed load.
  EXPECT_TRUE(AutoLoadForm("01", "Docs", id, *form));
  // The last line of the explanation names the control, so the wrong binding can be found.
  EXPECT_EQ(fw::testing::Recorded::Messages().back().explanation.Utf8(),
            "Es könnte die falsche Datenbankversion sein (veraltet!)\ntxtAlt");
  EXPECT_EQ(form->Text("txtNummer").Text().Utf8(), "R-1");

  // Update: stopped before the row is written.
  form->Text("txtNummer").SetText("R-2");
  Expect::Message({.message = String("Ausnahmefehler!! in der Automatischen Speicherroutine")}).Answer(1);
  // An empty text is the sign of a failed save. The query after it shows that R-2 was not written
  // even though its own column is valid.
  EXPECT_TRUE(AutoSaveForm("01", "Docs", id, *form).IsEmpty());
  EXPECT_EQ(Sql("SELECT Nummer FROM Docs"), "R-1\n");

  // Insert: the database refuses the column; no row is added.
  Expect::Message({.title = String("Fehler")}).Answer(1);
  EXPECT_TRUE(AutoSaveForm("01", "Docs", "", *form).IsEmpty());
  // The 1 is SQLite's general error code.
  EXPECT_EQ(fw::testing::Recorded::Messages().back().message.Utf8(), "Database Error: 1");
  EXPECT_EQ(Sql("SELECT count(*) FROM Docs"), "1\n");
  // A refused insert must not leave a transaction open, or later saves would end up inside it.
  EXPECT_FALSE(db().InTransaction());

  // A row deleted meanwhile: reported, and no other row is written.
  bad.SetDataField("");
  Sql("DELETE FROM Docs");
  // A row with another ID stands by to show that the save neither falls back to some other row nor
  // inserts a new one.
  Sql("INSERT INTO Docs (ID, Nummer) VALUES (50, 'fremd')");
  Expect::Message().Answer(1);
  EXPECT_TRUE(AutoSaveForm("01", "Docs", id, *form).IsEmpty());
  EXPECT_EQ(Sql("SELECT ID, Nummer FROM Docs"), "50|fremd\n");

  // A failing select (no such table) is reported; nothing is loaded.
  Expect::Message({.title = String("Fehler")}).Answer(1);
  EXPECT_FALSE(AutoLoadForm("01", "Nichtda", "50", *form));
}

TEST_F(BindingTest, PictureWellStoresThePictureItWasGiven) {
  // Four times the size of the 100 x 50 well in both directions, so the fitted picture fills it
  // exactly.
  auto pic = fw::New<fw::Picture>(400, 200);
  pic->Graphics()->SetForeColor(fw::Color::RGB(200, 0, 0));
  pic->Graphics()->FillRect(0, 0, 400, 200);
  form->Well().DrawPicture(pic);
  ASSERT_EQ(form->Well().Image()->Width(), 100);  // fitted into 100 x 50
  ASSERT_EQ(form->Well().Image()->Height(), 50);

  String id = AutoSaveForm("03", "Clients", "", *form);
  ASSERT_FALSE(id.IsEmpty());
  fw::Ref<fw::RecordSet> rs = db().SQLSelect("SELECT Pic FROM Clients WHERE ID = ?", id);
  ASSERT_TRUE(rs && !rs->EOF());
  // Decodes the column from the database. 400 x 200 proves that the given picture was stored and
  // not the small one on display.
  fw::Ref<fw::Picture> stored = fw::Picture::FromData(rs->Field("Pic")->BlobValue());
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->Width(), 400);
  EXPECT_EQ(stored->Height(), 200);
  // Kept as hex for the comparison below; a second encoding that changed any byte would show, even
  // with the size still 400 x 200.
  std::string bytes = Sql("SELECT hex(Pic) FROM Clients");

  // Loaded and saved again unchanged: the very same bytes.
  ClearForm("03", *form);
  ASSERT_TRUE(AutoLoadForm("03", "Clients", id, *form));
  // The load brings back both sides: the full picture for saving and the fitted one for display.
  EXPECT_EQ(form->Well().GivenPicture()->Width(), 400);
  EXPECT_EQ(form->Well().Image()->Width(), 100);
  EXPECT_EQ(AutoSaveForm("03", "Clients", id, *form), id);
  EXPECT_EQ(Sql("SELECT hex(Pic) FROM Clients"), bytes);

  // A column without a picture leaves the well as it is; an emptied well
  // stores no picture.
  Sql("UPDATE Clients SET Pic = NULL");
  ASSERT_TRUE(AutoLoadForm("03", "Clients", id, *form));
  // The picture from the load before is still there, so an emptied column does not clear the well.
  // A caller who wants it empty has to clear the group first.
  EXPECT_FALSE(form->Well().Image().IsNil());
  // Saving right after removing the picture must write NULL, not an empty blob.
  form->Well().DelPicture();
  AutoSaveForm("03", "Clients", id, *form);
  EXPECT_EQ(Sql("SELECT Pic IS NULL FROM Clients"), "1\n");
}

}  // namespace
