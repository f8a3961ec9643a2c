// The document editor on a generated database: a document listed, shown with
// its rows and totals, a row cell edited with real keys and clicks and saved;
// the cell keys of the rows list; the paid lock; moving rows from the context
// menu (IDs stay, contents trade); the settings menu of the row bar (grid
// lines, deleting all rows with the totals cleared); the totals canvas
// painted at its measured positions.
#include "documents_view_fixture.h"

#include "common/AmountTexts.h"
#include "common/DateTexts.h"
#include <functional>

#include "fw/Canvas.h"
#include "fw/Format.h"
#include "fw/Graphics.h"
#include "fw/MenuItem.h"
#include "fw/Picture.h"

namespace {

using namespace doctest;

class Editor : public ViewTest {
 protected:
  // The control-local point inside a cell of the rows list.
  void ClickCell(int row, int column) {
    fw::Listbox& list = Rows();
    int x = 0;
    for (int c = 0; c < column; ++c) x += list.Column(c).WidthActual();
    const int y = list.HeaderHeight() + row * list.DefaultRowHeight() + list.DefaultRowHeight() / 2;
    Sim::Click(list, x + 5, y);
    fw::testing::ProcessEvents();
  }
  void ContextClickRow(int row) {
    fw::Listbox& list = Rows();
    Sim::ContextClick(list, list.Column(3).WidthActual() / 2,
                      list.HeaderHeight() + row * list.DefaultRowHeight() + 5);
    fw::testing::ProcessEvents();
  }
  void Open(const char* type = "Rechnung") {
    id_ = FirstOfType(type);
    ShowDocument(type, id_);
  }
  std::string RowIDs() { return Shell("SELECT group_concat(ID) FROM Docentries WHERE RefID = '" + id_.Utf8() + "'"); }
  String id_;
};

TEST_F(Editor, ADocumentIsListedShownEditedAndSaved) {
  Open();
  // The record list: four cells per row, the key also as the row's tag.
  fw::Listbox& list = View().DokListe();
  ASSERT_GT(list.ListCount(), 0);
  const int row = list.ListIndex();
  const Dokucontrol::RecordKey key = View().RowKey(row);
  EXPECT_EQ(key.id, id_);
  EXPECT_EQ(key.kind, "Rechnung");
  EXPECT_EQ(list.Cell(row, 2), key.id + "@" + key.kind + "@" + key.number + "@" + key.name);
  // The stored date in the running system's form.
  EXPECT_EQ(list.Cell(row, 0), One("SELECT Nummer || ' - ' || Doctyp || ' - ' FROM Docs WHERE ID = ?", {id_}) +
                                   ShownDate(One("SELECT Datum FROM Docs WHERE ID = ?", {id_})));
  EXPECT_EQ(list.Cell(row, 1), One("SELECT Kunde FROM Docs WHERE ID = ?", {id_}) + "\n");
  EXPECT_EQ(View().CurrentTyp, "Rechnung");
  EXPECT_TRUE(View().ViewPanel().Enabled());

  // Page 1 holds its header and its three rows in the net-price list.
  EXPECT_EQ(View().ViewPanel().Value(), 0);
  EXPECT_EQ(View().Typ, 1);
  EXPECT_EQ(View().txtRID().Text(), id_);
  EXPECT_EQ(View().txtnummero().Text(), One("SELECT Nummer FROM Docs WHERE ID = ?", {id_}));
  ASSERT_EQ(Rows().ListCount(), 3);
  EXPECT_EQ(Rows().Heading(3), "Artikel");
  EXPECT_EQ(Rows().Cell(0, 0), One("SELECT min(ID) FROM Docentries WHERE RefID = ?", {id_}));
  ASSERT_EQ(View().mIVA.size(), 5u);
  EXPECT_EQ(View().mIVA[1], "22");
  EXPECT_FALSE(View().mSume.IsEmpty());

  // A click opens the quantity; typed keys and Return compute and store the row.
  ClickCell(0, 4);
  ASSERT_TRUE(Rows().IsEditing());
  EXPECT_EQ(Rows().EditColumn(), 4);
  EXPECT_FALSE(Rows().EditorBorder());
  EXPECT_EQ(Rows().EditorTextColor(), fw::Color::RGB(0xCC, 0, 0));
  Sim::Type(Rows(), "4");
  Sim::Key(Rows(), "\r");
  fw::testing::ProcessEvents();
  EXPECT_EQ(Rows().EditColumn(), 5);  // on to the unit price; the row is computed, not stored
  const String net = FormatAmount(4 * fw::CDbl(Rows().Cell(0, 5)), false, false);
  EXPECT_EQ(Rows().Cell(0, 8), net);
  const std::string rowID = Rows().Cell(0, 0).Utf8();
  const std::string stored = Shell("SELECT Menge || '|' || Gesamt FROM Docentries WHERE ID = " + rowID);
  EXPECT_NE(stored, FormatQuantity(4).Utf8() + "|" + net.Utf8());
  // Return through price and discount; Return in the rate commits the row.
  Sim::Key(Rows(), "\r");
  Sim::Key(Rows(), "\r");
  ASSERT_EQ(Rows().EditColumn(), 7);
  Sim::Key(Rows(), "\r");
  fw::testing::ProcessEvents();
  EXPECT_EQ(Rows().EditRow(), 1);
  EXPECT_EQ(Rows().EditColumn(), 3);
  EXPECT_EQ(Shell("SELECT Menge || '|' || Gesamt FROM Docentries WHERE ID = " + rowID),
            FormatQuantity(4).Utf8() + "|" + net.Utf8());
  EXPECT_EQ(Shell("SELECT totale FROM Docs WHERE ID = " + id_.Utf8()), View().mSume.Utf8());

  // The due date is typed and the header saved from the toolbar.
  Sim::Key(Rows(), fw::Chr(27));
  fw::TextField& due = View().txtscadenza();
  View().SelectBar_PressButton(View().SelectBar(), "", "", due.TabPanelIndex() - 1);  // "Fälligkeiten"
  FixToday();
  due.SetText("");
  Sim::Key(due, fw::Chr(29));
  const String today = due.Text();
  ASSERT_EQ(today, DateToText(fw::New<fw::Date>()));
  View().Dokuheader().SelectButton(2);  // "Datensatz speichern"
  EXPECT_EQ(Shell("SELECT Faellig FROM Docs WHERE ID = " + id_.Utf8()), today.Utf8());
  EXPECT_EQ(View().CurrentID, id_);  // the rebuilt list shows it again
}

struct CellKeyCase {
  const char* name;
  String key;
  int modifiers;
  int editRow, editColumn;  // afterwards (-1: closed)
};

class CellKeys : public Editor, public ::testing::WithParamInterface<CellKeyCase> {};

TEST_P(CellKeys, KeysOfAnEditedCell) {
  const CellKeyCase& c = GetParam();
  Open();
  ClickCell(1, 5);
  ASSERT_EQ(Rows().EditColumn(), 5);
  Sim::Key(Rows(), c.key, c.modifiers);
  fw::testing::ProcessEvents();
  EXPECT_EQ(Rows().EditRow(), c.editRow);
  EXPECT_EQ(Rows().EditColumn(), c.editColumn);
}

const CellKeyCase kCellKeys[] = {
    {"TabStaysInTheCell", "\t", 0, 1, 5},
    {"ShiftTabStaysInTheCell", "\t", Sim::Shift, 1, 5},
    {"LeftMovesLeft", fw::Chr(28), 0, 1, 4},
    {"RightMovesRight", fw::Chr(29), 0, 1, 6},
    {"ReturnMovesRight", "\r", 0, 1, 6},
    {"UpMovesToTheRowAbove", fw::Chr(30), 0, 0, 5},
    {"DownMovesToTheRowBelow", fw::Chr(31), 0, 2, 5},
    {"EscapeCloses", fw::Chr(27), 0, -1, -1},
    {"ALetterIsTyped", "x", 0, 1, 5},
    {"ControlReturnIsTheCellsOwn", "\r", Sim::Control, -1, -1},  // not the list mode's: commits only
};

INSTANTIATE_TEST_SUITE_P(Keys, CellKeys, ::testing::ValuesIn(kCellKeys),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Editor, ANewRowIsTypedAndStoredAndAnEmptyRateGetsTheDefault) {
  Open();
  Expect::PopUp("Neuer Eintrag");
  ContextClickRow(0);
  ASSERT_EQ(Rows().ListCount(), 4);
  EXPECT_EQ(Rows().EditRow(), 3);
  EXPECT_EQ(Rows().EditColumn(), 3);
  Sim::Type(Rows(), "Kabel");
  Sim::Key(Rows(), "\r");
  Sim::Type(Rows(), "2");
  Sim::Key(Rows(), "\r");
  Sim::Type(Rows(), "3");
  Sim::Key(Rows(), "\r");
  Sim::Key(Rows(), "\r");  // no discount
  // The empty rate gets the default and is selected: typing replaces it.
  ASSERT_EQ(Rows().EditColumn(), 7);
  EXPECT_EQ(Rows().Cell(3, 7), "22");
  EXPECT_EQ(Rows().EditSelLength(), 2);
  Sim::Type(Rows(), "10");
  Sim::Key(Rows(), "\r");
  const std::string id = Rows().Cell(3, 0).Utf8();
  ASSERT_FALSE(id.empty());
  EXPECT_EQ(Shell("SELECT Artikel || '|' || Menge || '|' || Iva || '|' || Gesamt || '|' || RefID FROM Docentries "
                  "WHERE ID = " + id),
            "Kabel|" + FormatQuantity(2).Utf8() + "|10|" + FormatAmount(6, false, false).Utf8() + "|" + id_.Utf8());
  // Two rates now: the split has a second slot.
  EXPECT_EQ(View().mIVA[2], "10");
  // The new article is made and named by the row; the commit opened a next row.
  EXPECT_EQ(Shell("SELECT ArtikelID FROM Docentries WHERE ID = " + id),
            Shell("SELECT ID FROM Artikel WHERE Artikel = 'Kabel'"));
  ASSERT_EQ(Rows().ListCount(), 5);
  EXPECT_EQ(Rows().EditRow(), 4);
  // A paid document gets no new row.
  View().cpagato().SetValue(true);
  View().AddListrow();
  EXPECT_EQ(Rows().ListCount(), 5);
}

TEST_F(Editor, APaidDocumentTakesNoClickNoKeyAndNoMove) {
  Open();
  ClickCell(0, 3);
  ASSERT_TRUE(Rows().IsEditing());
  // A row already open when the lock comes: its keys are swallowed.
  View().cpagato().SetValue(true);
  const String before = Rows().Cell(0, 3);
  Sim::Key(Rows(), "z");
  Sim::Key(Rows(), "\r");
  EXPECT_EQ(Rows().Cell(0, 3), before);
  EXPECT_TRUE(Rows().IsEditing());
  Sim::Key(Rows(), fw::Chr(27));
  // Clicks are swallowed: no edit, no selection.
  Rows().SetListIndex(-1);
  ClickCell(2, 4);
  EXPECT_FALSE(Rows().IsEditing());
  EXPECT_EQ(Rows().ListIndex(), -1);
  // "nach Unten verschieben" and "Alles neu berechnen" change nothing.
  Shell("UPDATE Docentries SET Gesamt = '999' WHERE RefID = '" + id_.Utf8() + "'");
  Rows().SetListIndex(0);
  Expect::PopUp("nach Unten verschieben");
  ContextClickRow(0);
  Expect::PopUp("Alles neu berechnen");
  View().ActionDetail().SelectButton(2);
  EXPECT_EQ(Shell("SELECT count(*) FROM Docentries WHERE Gesamt = '999'"), "3");
}

TEST_F(Editor, MovingARowTradesContentsAndKeepsTheIDs) {
  Open();
  const std::string ids = RowIDs();
  const String first = Rows().Cell(0, 3), second = Rows().Cell(1, 3);
  Rows().SetListIndex(0);
  Expect::PopUp("nach Unten verschieben");
  ContextClickRow(0);
  EXPECT_EQ(Rows().ListIndex(), 1);
  EXPECT_EQ(Rows().Cell(1, 3), first);
  EXPECT_EQ(RowIDs(), ids);
  const std::string row0 = Rows().Cell(0, 0).Utf8(), row1 = Rows().Cell(1, 0).Utf8();
  EXPECT_EQ(Shell("SELECT Artikel FROM Docentries WHERE ID = " + row0), second.Utf8());
  EXPECT_EQ(Shell("SELECT Artikel FROM Docentries WHERE ID = " + row1), first.Utf8());
  // The first row cannot go up; with no selection both moves are disabled.
  Rows().SetListIndex(0);
  Expect::PopUp("nach Oben verschieben");
  ContextClickRow(0);
  EXPECT_EQ(Shell("SELECT Artikel FROM Docentries WHERE ID = " + row0), second.Utf8());
  Rows().SetListIndex(-1);
  Expect::DismissPopUp();
  View().ListRechnungsdetail_ConstructContextualMenu(Rows(), *fw::New<fw::MenuItem>(), 0, 0);
  fw::Ref<fw::MenuItem> menu = fw::New<fw::MenuItem>();
  View().ListRechnungsdetail_ConstructContextualMenu(Rows(), *menu, 0, 0);
  ASSERT_EQ(menu->Count(), 5);
  EXPECT_TRUE(menu->Item(0)->Enabled());
  EXPECT_FALSE(menu->Item(3)->Enabled());
  EXPECT_FALSE(menu->Item(4)->Enabled());
  Expect::ClearDialogs();
}

TEST_F(Editor, HorizontalLinesMenuShowsWhatTheListDraws) {
  Open();
  EXPECT_EQ(Rows().GridLinesHorizontal(), fw::Listbox::GridNone);
  Expect::PopUp("Horizontale Linien anzeigen");
  View().ActionDetail().SelectButton(2);
  const auto& shown = fw::testing::Recorded::PopUps().back();
  bool found = false;
  for (const auto& item : shown)
    if (item.path == "Horizontale Linien anzeigen") {
      found = true;
      EXPECT_FALSE(item.checked);  // no preference stored: the list's own default
    }
  EXPECT_TRUE(found);
  EXPECT_TRUE(ZOVShared::Prefs->root->GetBoolean("Hori", false));
  EXPECT_EQ(Rows().GridLinesHorizontal(), fw::Listbox::GridThinDotted);
}

struct ToggleCase {
  const char* item;
  std::function<bool(Dokucontrol&)> state;
  const char* pref;  // stored at once ("" none)
};

class SettingsToggles : public Editor, public ::testing::WithParamInterface<ToggleCase> {};

TEST_P(SettingsToggles, ChoosingAnItemInvertsItsState) {
  const ToggleCase& c = GetParam();
  Open();
  const bool before = c.state(View());
  Expect::PopUp(c.item);
  View().ActionDetail().SelectButton(2);
  EXPECT_EQ(c.state(View()), !before);
  if (*c.pref) {
    EXPECT_EQ(ZOVShared::Prefs->root->GetBoolean(c.pref, before), !before);
  }
}

const ToggleCase kToggles[] = {
    {"Automatisches einfügen und speichern der Artikel deaktivieren", [](Dokucontrol& v) { return v.AutoSave; }, ""},
    {"Eingabehilfe anzeigen", [](Dokucontrol&) { return ZOVShared::InputHelpOff; }, "Noauto"},
    {"Alternierende Farben", [](Dokucontrol&) { return ZOVShared::ListboxalternateColor; }, "ListboxalternateColor"},
    {"Vertikale Linien anzeigen", [](Dokucontrol&) { return ZOVShared::Prefs->root->GetBoolean("Verti", true); },
     "Verti"},
};

INSTANTIATE_TEST_SUITE_P(Items, SettingsToggles, ::testing::ValuesIn(kToggles),
                         [](const auto& info) { return "Item" + std::to_string(info.index); });

TEST_F(Editor, DeletingAllRowsLeavesZeroTotals) {
  Open();
  ASSERT_NE(Shell("SELECT totale FROM Docs WHERE ID = " + id_.Utf8()), FormatAmount(0, false, false).Utf8());
  Expect::PopUp("Alle Posten löschen!");
  Expect::Message({.title = String("Achtung Löschvorgang!")}).Answer(1);
  View().ActionDetail().SelectButton(2);
  EXPECT_EQ(Rows().ListCount(), 0);
  EXPECT_EQ(Shell("SELECT count(*) FROM Docentries WHERE RefID = '" + id_.Utf8() + "'"), "0");
  const std::string zero = FormatAmount(0, false, false).Utf8();
  EXPECT_EQ(Shell("SELECT totale || '|' || gesamtbetrag || '|' || gesamtivabetrag || '|' || ivasatz1 || '|' || "
                  "grundbetrag1 FROM Docs WHERE ID = " + id_.Utf8()),
            zero + "|" + zero + "|" + zero + "||");
  EXPECT_TRUE(View().mSume.IsEmpty());
  // Asked again with nothing left: nothing happens.
  Expect::PopUp("Alle Posten löschen!");
  Expect::Message({.title = String("Achtung Löschvorgang!")}).Answer(1);
  View().ActionDetail().SelectButton(2);
  EXPECT_EQ(Expect::PendingDialogs(), 0);
}

TEST_F(Editor, DeletingAllRowsOfAPaidDocumentAsksNothing) {
  Open();
  View().cpagato().SetValue(true);
  Expect::PopUp("Alle Posten löschen!");
  View().ActionDetail().SelectButton(2);
  EXPECT_EQ(Shell("SELECT count(*) FROM Docentries WHERE RefID = '" + id_.Utf8() + "'"), "3");
  EXPECT_EQ(Expect::PendingDialogs(), 0);
}

TEST_F(Editor, TotalsCanvasPaintsAtItsMeasuredColumns) {
  fw::Canvas& canvas = View().CanvasSumme();
  const int w = 229, h = 109;
  auto paint = [&] {
    fw::Ref<fw::Picture> pic = fw::New<fw::Picture>(w, h, 32);
    fw::Graphics& g = *pic->Graphics();
    g.SetForeColor(fw::Color::RGB(0xFF, 0xFF, 0xFF));
    g.FillRect(0, 0, w, h);
    View().CanvasSumme_Paint(canvas, g);
    return pic;
  };
  // Before any document: panel and dividers, no row lines.
  fw::Ref<fw::Picture> empty = paint();
  EXPECT_EQ(empty->Graphics()->Pixel(100, 44), fw::Color::RGB(0xEC, 0xEC, 0xE6));
  Open();
  fw::Ref<fw::Picture> pic = paint();
  fw::Graphics& g = *pic->Graphics();
  EXPECT_EQ(g.Pixel(100, 44), fw::Color::RGB(0xFF, 0xCC, 0xCC));  // row lines at 44, 63, 82
  EXPECT_EQ(g.Pixel(100, 63), fw::Color::RGB(0xFF, 0xCC, 0xCC));
  EXPECT_EQ(g.Pixel(100, 82), fw::Color::RGB(0xFF, 0xCC, 0xCC));
  EXPECT_EQ(g.Pixel(w / 2, 21), fw::Color::RGB(0x99, 0x99, 0x99));
  // The dividers stand 10 pixels left of the measured headings.
  g.SetTextFont("Verdana");
  g.SetTextSize(10);
  g.SetBold(false);
  const int x3 = w - 8 - static_cast<int>(g.StringWidth("Gesamtbetrag"));
  const int x2 = x3 - 16 - static_cast<int>(g.StringWidth("MwSt"));
  EXPECT_EQ(g.Pixel(x3 - 10, 36), fw::Color::RGB(0x99, 0x99, 0x99));
  EXPECT_EQ(g.Pixel(x2 - 10, 36), fw::Color::RGB(0x99, 0x99, 0x99));
  EXPECT_EQ(g.Pixel(x3 - 12, 36), fw::Color::RGB(0xEC, 0xEC, 0xE6));
  // The total's text ends at W - 10: something is drawn just left of it.
  bool ink = false;
  for (int x = w - 20; x < w - 10; ++x)
    for (int y = h - 17; y < h - 5; ++y)
      if (g.Pixel(x, y) != fw::Color::RGB(0xEB, 0xDE, 0xDB)) ink = true;
  EXPECT_TRUE(ink);
}

struct ModeCase {
  const char* name;
  int zovart;
  bool collective;   // preference Sammelrechnung
  const char* type;  // of the shown document
  int mode;
  int columns;
  const char* heading5;
  bool deliveryShown;  // "L. Nr." has a width
};

class ListModes : public Editor, public ::testing::WithParamInterface<ModeCase> {
 protected:
  void BeforeOpen() override {
    ZOVShared::Zovart = GetParam().zovart;
    ZOVShared::Prefs->root->SetBoolean("Sammelrechnung", GetParam().collective);
  }
};

TEST_P(ListModes, TheDocumentTypeAndProgramModeChooseTheList) {
  const ModeCase& c = GetParam();
  // A collective invoice (its rows name their delivery notes) of that type.
  id_ = One("SELECT min(ID) FROM Docs WHERE jahr = '2015' AND ID % 4 = 0 AND Doctyp = 'Rechnung'");
  Shell("UPDATE Docs SET Doctyp = '" + std::string(c.type) + "' WHERE ID = " + id_.Utf8());
  ShowDocument(c.type, id_);
  EXPECT_EQ(View().Typ, c.mode);
  ASSERT_EQ(Rows().ColumnCount(), c.columns);
  EXPECT_EQ(Rows().Heading(5), c.heading5);
  ASSERT_EQ(Rows().ListCount(), 3);
  const Dokucontrol::RowColumns cols = Dokucontrol::ColumnsOf(c.mode);
  if (cols.lnr >= 0) {
    EXPECT_EQ(Rows().Cell(0, cols.lnr), "L" + id_);
    EXPECT_EQ(Rows().Column(cols.lnr).WidthActual() > 0, c.deliveryShown);
  }
  EXPECT_EQ(Rows().Cell(0, cols.mwst), "22");
  // Every row computed and saved again keeps its amounts' shape.
  View().RecalcList();
  EXPECT_EQ(Shell("SELECT count(*) FROM Docentries WHERE RefID = '" + id_.Utf8() + "' AND Gesamt <> ''"), "3");
  ASSERT_EQ(View().mIVA.size(), 5u);
  EXPECT_EQ(View().mIVA[1], "22");
}

const ModeCase kModes[] = {
    {"NetPrices", 1, false, "Rechnung", 1, 10, "Einzelpreis", false},
    {"Collective", 1, true, "Rechnung", 9999, 12, "Artikel", true},
    {"CollectiveIsForInvoicesOnly", 1, true, "Lieferschein", 1, 10, "Einzelpreis", false},
    {"Shop", 3, false, "Rechnung", 3, 10, "Einzelpreis", false},
    {"FillingStationInvoice", 9972, false, "FatturaPA", 9972, 11, "Artikel", true},
    {"FillingStationOther", 9972, false, "Lieferschein", 9973, 11, "Artikel", false},
};

INSTANTIATE_TEST_SUITE_P(Modes, ListModes, ::testing::ValuesIn(kModes),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
