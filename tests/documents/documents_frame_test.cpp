// The central view's frame on a generated database: its open and close with
// the preferences (read back by Python's plistlib), the zoom index clamped to
// the preview's steps; the record list's rows, key tag and painting, the
// three-day due rule at a fixed clock; the toolbar, the view-mode bar, the
// hidden document date and the bottom page selector.
#include "documents_view_fixture.h"

#include "common/DateTexts.h"
#include "fw/Graphics.h"
#include "fw/Picture.h"
#include "fw/PopupMenu.h"
#include "controls/DWSearchField.h"
#include "controls/lstPopup.h"
#include "printing/cntPrintPreview.h"

namespace {

using namespace doctest;

// Carries the tests that take the view as the fixture opens it. HouseholdMode and ZoomPrefs below
// derive from ViewTest themselves, because the mode or preference they set has to be in place
// before the view opens.
class Frame : public ViewTest {};

TEST_F(Frame, FirstOpenStoresTheDefaultsAndCloseWritesItsThreeKeys) {
  plistDict& p = *ZOVShared::Prefs->root;
  // Each fallback handed to a getter differs from the expected value, so a key that was not stored
  // fails here instead of passing by its fallback: iva would read 0, not 22.
  EXPECT_FALSE(p.GetBoolean("MitIVA", true));
  EXPECT_FALSE(p.GetBoolean("Sammelrechnung", true));
  EXPECT_EQ(p.GetString("ListDoksFont", "x"), "Arial");
  EXPECT_TRUE(p.GetBoolean("AutoSave", false));
  EXPECT_FALSE(p.GetBoolean("Noauto", true));
  EXPECT_EQ(p.GetInteger("iva", 0), 22);
  EXPECT_EQ(p.GetInteger("zoom", 0), 3);
  EXPECT_EQ(View().SMwst, 22);
  EXPECT_TRUE(View().AutoSave);
  EXPECT_FALSE(View().isLoading);
  EXPECT_EQ(View().Typ, 1);  // the program mode
  EXPECT_EQ(View().cntReports().lstZoom().ListIndex(), 3);
  // Edit mode chosen in the view bar.
  ActionBar& bar = View().SelectAnsichtBar();
  ASSERT_EQ(bar.BarObject.size(), 2u);
  EXPECT_FALSE(bar.BarObject[0]->selected);
  EXPECT_TRUE(bar.BarObject[1]->selected);

  // Both values are moved away from what the first open stored (true and 3), so the "False 4" read
  // back below can only come from the close.
  View().AutoSave = false;
  View().cntReports().lstZoom().SetListIndex(4);
  window_->Close();
  // Close is checked through the file, so the preferences must be saved before Python opens
  // prefsPath_.
  ASSERT_TRUE(ZOVShared::Prefs->Save());
  const std::optional<std::string> out = testsupport::RunTool(
      {"python3", "-c",
       "import plistlib,sys\nd=plistlib.load(open(sys.argv[1],'rb'))\n"
       "print(d['Doklistewidth'], d['AutoSave'], d['zoom'])",
       prefsPath_});
  ASSERT_TRUE(out.has_value());
  // Python prints a plist boolean as False and an integer as 0, so this also pins the type
  // AutoSave is written with.
  EXPECT_EQ(*out, "238 False 4\n");
}

class HouseholdMode : public ViewTest {
 protected:
  void BeforeOpen() override { ZOVShared::Zovart = 55; }
};

TEST_F(HouseholdMode, TypIsTheProgramModeAndOpeningRaisesNoAlarm) {
  EXPECT_EQ(View().Typ, 55);
  // Checked before the provoked error below, so that the last recorded message there is surely the
  // one LoadDetailgrid raised.
  EXPECT_TRUE(fw::testing::Recorded::Messages().empty());
  // A direct set-up for a mode without list says so.
  Expect::Message({.title = String("Fehler")}).Answer(1);
  View().LoadDetailgrid();
  EXPECT_EQ(fw::testing::Recorded::Messages().back().message,
            "Schwerwiegender Fehler beim Laden der Posten in der Erstellung der Tabelle!");
}

struct ZoomCase {
  int stored, shown;
};

class ZoomPrefs : public ViewTest, public ::testing::WithParamInterface<ZoomCase> {
 protected:
  // The stored index has to be in the preferences before the view opens, since the test only reads
  // the list afterwards and triggers no reload.
  void BeforeOpen() override { ZOVShared::Prefs->root->SetInteger("zoom", GetParam().stored); }
};

TEST_P(ZoomPrefs, ZoomIndexIsClampedToThePreviewsSteps) {
  EXPECT_EQ(View().cntReports().lstZoom().ListIndex(), GetParam().shown);
}

// An index outside the steps falls back to 3, the default, and not to the nearest end: 5 shows 3
// rather than 4, and -1 shows 3 rather than 0.
INSTANTIATE_TEST_SUITE_P(Indexes, ZoomPrefs,
                         ::testing::Values(ZoomCase{0, 0}, ZoomCase{4, 4}, ZoomCase{5, 3}, ZoomCase{10, 3},
                                           ZoomCase{-1, 3}));

TEST_F(Frame, RecordListRowsKeepTheirKeyAlsoAsATag) {
  // A client name and a number holding "@" shift no field.
  ZOVShared::DataDB->SQLExecute("UPDATE Clients SET Name = 'Rossi @ Figli', Code = 'R@1' WHERE ID = 1");
  View().SelTyp = "Kunden - Personen";
  // The first argument is the ID of the record to select; the Current... fields are then filled
  // from that row. SelTyp has to be set first, as it decides which list is loaded.
  View().LoadDoks("1", false, {});
  EXPECT_EQ(View().CurrentID, "1");
  EXPECT_EQ(View().CurrentName, "Rossi @ Figli");
  EXPECT_EQ(View().CurrentNr, " R@1 ");
  EXPECT_EQ(View().CurrentTyp, "Kunden - Personen");
  fw::Listbox& list = View().DokListe();
  // Splitting this text at "@" would give six parts instead of four, with " R" as the number and
  // "1 " as the name. The fields checked above must therefore come from a key kept apart from the
  // text.
  EXPECT_EQ(list.Cell(list.ListIndex(), 2), "1 @Kunden - Personen@ R@1 @Rossi @ Figli");  // cell 2 keeps its text
  EXPECT_EQ(list.Cell(list.ListIndex(), 3), "Rossi @ Figli");

  const String id = FirstOfType("Rechnung");
  ZOVShared::DataDB->SQLExecute("UPDATE Docs SET Nummer = '7@8' WHERE ID = ?", id);
  ShowDocument("Rechnung", id);
  EXPECT_EQ(View().CurrentNr, "7@8");
  // For a document the key's name is its date, where a client has its name; its number also comes
  // without the blanks put around a client's.
  EXPECT_EQ(View().CurrentName, One("SELECT Datum FROM Docs WHERE ID = ?", {id}));
  // The report catalogue: eleven lists, the key's kind "Report".
  View().SelTyp = "Bericht";
  View().LoadDoks("", false, {});
  // Stops the test on a wrong count, because the last row is read by its fixed index 10 below.
  ASSERT_EQ(list.ListCount(), 11);
  EXPECT_EQ(list.Cell(0, 2), "Filter @Report@  @ ");
  EXPECT_EQ(list.Cell(10, 0), "Alle Dokumente dieses Jahres");
}

TEST_F(Frame, DueRuleAtTheMomentOfLoading) {
  const String id = FirstOfType("Rechnung");
  ZOVShared::DataDB->SQLExecute("UPDATE Docs SET Bezahlt = 0, Faellig = '20.06.2015' WHERE ID = ?", id);
  const double due = fw::Date(2015, 6, 20).TotalSeconds();
  auto statusAt = [&](double now) {
    // The clock is set before the list loads, since the mark is worked out during loading and
    // stays in cell 3 as text.
    fw::Clock::SetOverride(now);
    View().SelTyp = "Rechnung";
    View().LoadDoks(id, false, {});
    fw::Listbox& list = View().DokListe();
    return list.Cell(list.ListIndex(), 3);
  };
  // The document list compares with the moment itself; the due list looks
  // three days ahead.
  EXPECT_EQ(statusAt(due), "NoPay");
  EXPECT_EQ(statusAt(due + 1), "OutPay");
  // 259200 seconds are three days, so this moment lies one second inside the due list's window.
  // "NoPay" shows that the document list does not look ahead; "OutPay" starts one second after the
  // due moment, not at it.
  EXPECT_EQ(statusAt(due - 259200 + 1), "NoPay");
  ZOVShared::DataDB->SQLExecute("UPDATE Docs SET Bezahlt = 1 WHERE ID = ?", id);
  EXPECT_EQ(statusAt(due), "Pay");
  ZOVShared::DataDB->SQLExecute("UPDATE Docs SET Bezahlt = 0, Faellig = 'kein Datum' WHERE ID = ?", id);
  EXPECT_EQ(statusAt(due), "");
  // An offer never carries a mark.
  const String offer = One("SELECT max(ID) FROM Docs WHERE jahr = '2015'");
  // The clock still stands at 20.06.2015 from the last statusAt, so this date is long past and an
  // unpaid invoice would show "OutPay". The empty cell thus comes from the type.
  ZOVShared::DataDB->SQLExecute("UPDATE Docs SET Doctyp = 'Angebot', Faellig = '01.01.2015' WHERE ID = ?", offer);
  View().SelTyp = "Angebot";
  View().LoadDoks(offer, false, {});
  EXPECT_EQ(View().DokListe().Cell(View().DokListe().ListIndex(), 3), "");
}

TEST_F(Frame, RecordListPaintsItsRows) {
  View().SelTyp = "Rechnung";
  View().LoadDoks(FirstOfType("Rechnung"), false, {});
  fw::Listbox& list = View().DokListe();
  const int sel = list.ListIndex();
  // Any row but the selected one will do; the list needs at least two rows for this.
  const int other = sel == 0 ? 1 : 0;
  const int w = 238, h = 60;
  auto background = [&](int row) {
    fw::Ref<fw::Picture> pic = fw::New<fw::Picture>(w, h, 32);
    // The paint handler is called directly on a picture of one cell's size, so the pixels can be
    // read without a window being drawn.
    View().DokListe_CellBackgroundPaint(list, *pic->Graphics(), row, 0);
    return pic;
  };
  // The last background is for a row index past the end of the list, as when the empty area under
  // the rows is painted: it keeps the left strip but gets no separator.
  fw::Ref<fw::Picture> s = background(sel), o = background(other), below = background(list.ListCount() + 2);
  EXPECT_EQ(s->Graphics()->Pixel(3, 30), fw::Color::RGB(0x98, 0x12, 0x26));
  EXPECT_EQ(s->Graphics()->Pixel(100, 30), fw::Color::RGB(0xFF, 0xFF, 0xE1));
  EXPECT_EQ(s->Graphics()->Pixel(w - 1, 30), fw::Color::RGB(0x98, 0x12, 0x26));
  EXPECT_EQ(o->Graphics()->Pixel(3, 30), fw::Color::RGB(0xEB, 0xEB, 0xE3));
  EXPECT_EQ(o->Graphics()->Pixel(100, h - 1), fw::Color::RGB(0xEF, 0xB0, 0xBE));
  EXPECT_EQ(below->Graphics()->Pixel(100, h - 1), fw::Color::RGB(0xFF, 0xFF, 0xFF));  // no separator
  EXPECT_EQ(below->Graphics()->Pixel(3, h - 1), fw::Color::RGB(0xEB, 0xEB, 0xE3));

  // Text: the title's coloured copy one pixel left of and above the white
  // one; an unkeyed row only gets the white copy.
  auto text = [&](int row) {
    fw::Ref<fw::Picture> pic = fw::New<fw::Picture>(w, h, 32);
    fw::Graphics& g = *pic->Graphics();
    g.SetForeColor(fw::Color::RGB(0x10, 0x20, 0x30));
    // The ground is filled with a colour that none of the counts look for, so every counted pixel
    // comes from the text.
    g.FillRect(0, 0, w, h);
    EXPECT_TRUE(View().DokListe_CellTextPaint(list, g, row, 0, 0, 0));
    return pic;
  };
  auto count = [&](fw::Picture& p, fw::Color c) {
    // Only exact matches count. Smoothed glyph edges blend with the ground and drop out, which is
    // why the checks ask for more than zero and not for a fixed number.
    int n = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if (p.Graphics()->Pixel(x, y) == c) ++n;
    return n;
  };
  fw::Ref<fw::Picture> unselected = text(other);
  EXPECT_GT(count(*unselected, fw::Color::RGB(0x66, 0x33, 0x33)), 0);  // an invoice's title
  EXPECT_GT(count(*unselected, fw::Color::RGB(0x66, 0x66, 0x66)), 0);  // detail lines
  // A row added this way has a title but no record key, unlike the rows LoadDoks makes.
  list.AddRow("Liste");
  fw::Ref<fw::Picture> bare = text(list.ListCount() - 1);
  EXPECT_GT(count(*bare, fw::Color::RGB(0xFF, 0xFF, 0xFF)), 0);
  EXPECT_EQ(count(*bare, fw::Color::RGB(0x66, 0x66, 0x66)), 0);
  EXPECT_FALSE(View().DokListe_CellTextPaint(list, *unselected->Graphics(), other, 1, 0, 0));
}

TEST_F(Frame, ExpressViewHandsTheChosenClientOverAfterTheSelection) {
  // With the clock fixed, the delay of the hand-over runs only through AdvanceMs and can be
  // checked to the millisecond.
  fw::Clock::SetOverride(fw::Date(2015, 3, 3, 10, 0, 0));
  View().SelTyp = "Expresslieferschein";
  View().LoadDoks("", false, {});
  fw::Listbox& list = View().DokListe();
  ASSERT_GT(list.ListCount(), 1);
  EXPECT_FALSE(View().DokListe_MouseDown(list, 5, 5));
  list.SetListIndex(1);
  DWSearchField& search = Get<DWSearchField>("dSearch");
  EXPECT_TRUE(search.Text().IsEmpty());
  // The hand-over comes 200 ms after the selection: at 199 ms the search field is still empty, one
  // more millisecond fills it.
  fw::Clock::AdvanceMs(199);
  EXPECT_TRUE(search.Text().IsEmpty());
  fw::Clock::AdvanceMs(1);
  const Dokucontrol::RecordKey key = View().RowKey(1);
  EXPECT_EQ(search.Text(), key.name);
  EXPECT_EQ(search.SelStart(), static_cast<int>(key.name.Length()));
  // The key's id can carry a padding blank, as in "1 @Kunden" above, so it is trimmed before it is
  // compared with the field.
  EXPECT_EQ(Get<fw::TextField>("txKundeID").Text(), fw::Trim(key.id));
  EXPECT_EQ(View().Kundeid, fw::Trim(key.id));
  // While the express page fills its form, a selection change shows nothing.
  View().Updating = true;
  // Kept before the selection moves from row 1 to row 0; the same ID afterwards shows that the
  // change was ignored.
  const String shown = View().CurrentID;
  list.SetListIndex(0);
  EXPECT_EQ(View().CurrentID, shown);
}

TEST_F(Frame, ToolbarAndViewModeBar) {
  ActionBar& bar = View().Dokuheader();
  std::vector<std::string> keys;
  for (const auto& b : bar.BarObject) keys.push_back(b->tag.Utf8());
  // The order matters beyond the look: the checks below reach the buttons by index, 1 for New, 5
  // for PDF and 7 for Options.
  EXPECT_EQ(keys, (std::vector<std::string>{"Search", "New", "Save", "Delete", "Print", "PDF", "MailPDF", "Options"}));
  EXPECT_EQ(bar.BarObject[1]->Left, 238);
  EXPECT_TRUE(bar.BarObject[1]->Marked);
  EXPECT_TRUE(bar.BarObject[7]->Rightsite);
  for (const auto& b : bar.BarObject) EXPECT_EQ(b->TextSize, 15);
  View().SelTyp = "Rechnung";
  View().LoadDoks("", false, {});
  View().Setheader(false);
  EXPECT_FALSE(bar.BarObject[5]->Visibile);  // PDF only in preview mode
  // Preview and edit mode.
  ActionBar& modes = View().SelectAnsichtBar();
  // Button and page numbers run opposite here: button 0 (preview) shows page 1 of the panel,
  // button 1 (edit) shows page 0.
  modes.SelectButton(0);
  EXPECT_TRUE(bar.BarObject[5]->Visibile);
  EXPECT_EQ(View().ViewPanel().Value(), 1);
  EXPECT_TRUE(modes.BarObject[0]->selected);
  modes.SelectButton(1);
  EXPECT_EQ(View().ViewPanel().Value(), 0);
  EXPECT_TRUE(modes.BarObject[1]->selected);
  EXPECT_FALSE(modes.BarObject[0]->selected);
}

TEST_F(Frame, HiddenDocumentDate) {
  // Today is fixed first, because the expected texts are built from a new date after the field has
  // been filled and must name the same day.
  FixToday();
  fw::TextField& date = View().txtdata();
  date.SetText("");
  EXPECT_TRUE(View().txtdata_KeyDown(date, fw::Chr(29)));
  EXPECT_EQ(date.Text(), DateToText(fw::New<fw::Date>()));
  date.SetText("31.02.");  // no date
  // The answer is queued before the focus leaves, since the message comes up inside
  // txtdata_LostFocus. After it the field falls back to today and txtAnno takes today's year.
  Expect::Message({.title = String("Datum nicht gültig!")}).Answer(1);
  View().txtdata_LostFocus(date);
  EXPECT_EQ(fw::testing::Recorded::Messages().back().explanation, "Datum 31.02.");
  fw::Date today;
  EXPECT_EQ(date.Text(), DateToText(fw::New<fw::Date>()));
  EXPECT_EQ(Get<fw::TextField>("txtAnno").Text(), fw::Str(today.Year()));
  // While paid no key reaches the field.
  View().cpagato().SetValue(true);
  date.SetText("");
  // The handler returns true here as it does for the unpaid document, so only the field staying
  // empty tells the two cases apart.
  EXPECT_TRUE(View().txtdata_KeyDown(date, fw::Chr(29)));
  EXPECT_EQ(date.Text(), "");
}

TEST_F(Frame, BottomPageSelector) {
  ActionBar& bar = View().SelectBar();
  ASSERT_EQ(bar.BarObject.size(), 7u);
  EXPECT_TRUE(bar.BarObject[0]->selected);
  for (const auto& b : bar.BarObject) EXPECT_EQ(b->TextSize, 13);
  bar.SelectButton(3);
  // In this bar the button's index is also the page's index, unlike in the view-mode bar.
  EXPECT_EQ(View().DokuBotton().Value(), 3);
  // Counting over the whole bar proves that the first button, selected at the start, was released
  // when button 3 was chosen.
  int selected = 0;
  for (const auto& b : bar.BarObject) selected += b->selected ? 1 : 0;
  EXPECT_EQ(selected, 1);
  EXPECT_TRUE(bar.BarObject[3]->selected);
  // Another document keeps the page.
  ShowDocument("Rechnung", FirstOfType("Rechnung"));
  EXPECT_EQ(View().DokuBotton().Value(), 3);
  bar.SelectButton(6);
  EXPECT_EQ(View().DokuBotton().Value(), 6);
}

}  // namespace
