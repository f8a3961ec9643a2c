// The painted parts of the document editor rendered offscreen and read by
// pixels: the rows list's text colours per list mode and its row backgrounds,
// the information canvas and the document header; the frame's small handlers
// (stock indicator, autocomplete box and its timer, quick search, the
// calendar's corner press, printing the user table, the settings window).
#include "documents_view_fixture.h"

#include "calendar/Calendar.h"
#include "controls/ActionBar.h"
#include "controls/Actionbutton.h"
#include "documents/Autocompletebox.h"
#include "fw/Canvas.h"
#include "fw/ComboBox.h"
#include "fw/Graphics.h"
#include "fw/Picture.h"
#include "fw/Timer.h"
#include "fw/testing_print.h"
#include "settings/Settingsform.h"

namespace {

using namespace doctest;

class Painting : public ViewTest {
 protected:
  static int Count(fw::Picture& p, fw::Color c) {
    fw::Graphics& g = *p.Graphics();
    int n = 0;
    for (int y = 0; y < g.Height(); ++y)
      for (int x = 0; x < g.Width(); ++x)
        if (g.Pixel(x, y) == c) ++n;
    return n;
  }
  fw::Ref<fw::Picture> Blank(int w, int h) {
    fw::Ref<fw::Picture> pic = fw::New<fw::Picture>(w, h, 32);
    pic->Graphics()->SetForeColor(fw::Color::RGB(0xFF, 0xFF, 0xFF));
    pic->Graphics()->FillRect(0, 0, w, h);
    return pic;
  }
};

struct ColourCase {
  int mode;
  int column;
  fw::Color colour;
};

class CellColours : public Painting, public ::testing::WithParamInterface<ColourCase> {};

TEST_P(CellColours, TextColourByModeAndColumn) {
  const ColourCase& c = GetParam();
  fw::Listbox& list = Rows();
  View().Typ = c.mode;
  list.SetColumnCount(12);
  list.AddRow(std::vector<String>(12, "8888"));
  fw::Ref<fw::Picture> pic = Blank(60, 20);
  pic->Graphics()->SetTextSize(14);
  EXPECT_TRUE(View().ListRechnungsdetail_CellTextPaint(list, *pic->Graphics(), 0, c.column, 2, 15));
  EXPECT_GT(Count(*pic, c.colour), 0);
}

const fw::Color kGreen = fw::Color::RGB(0x33, 0x66, 0x00), kBlue = fw::Color::RGB(0x00, 0x00, 0x66),
                kRed = fw::Color::RGB(0x66, 0x00, 0x00), kBrown = fw::Color::RGB(0x66, 0x33, 0x00),
                kBlack = fw::Color::RGB(0, 0, 0);

INSTANTIATE_TEST_SUITE_P(Modes, CellColours,
                         ::testing::Values(ColourCase{1, 4, kGreen}, ColourCase{1, 5, kBlue}, ColourCase{1, 9, kRed},
                                           ColourCase{3, 3, kBrown}, ColourCase{1, 8, kBlack},
                                           ColourCase{9999, 6, kGreen}, ColourCase{9999, 11, kRed},
                                           ColourCase{9972, 6, kGreen}, ColourCase{9972, 9, kBlue},
                                           ColourCase{9973, 6, kBlack}, ColourCase{9973, 5, kBlack}));

// The view switch places its second button after the first one's caption
// of the section shown: "Diagramm" of the tables never runs into "Tabelle".
TEST_F(Painting, TheViewSwitchShowsEachCaptionWhole) {
  ActionBar& bar = View().SelectAnsichtBar();
  ASSERT_GE(bar.BarObject.size(), 2u);
  // As at the program's start, where the view is listed before the bar is
  // first painted: the second button is not placed yet.
  bar.BarObject[1]->Left = 0;
  const auto paint = [&] {
    fw::Ref<fw::Picture> pic = Blank(bar.Width(), bar.Height());
    bar.PaintMe(*pic->Graphics());
  };
  for (const char* section : {"Rechnung", "Tabellen", "Kunden Grafiken", "Kalender", "Rechnung"}) {
    SCOPED_TRACE(section);
    View().SelTyp = section;
    View().ShowSelectbarText();
    paint();
    paint();  // a second paint keeps the places
    const Actionbutton& first = *bar.BarObject[0];
    const Actionbutton& second = *bar.BarObject[1];
    auto pic = Blank(bar.Width(), bar.Height());
    pic->Graphics()->SetTextFont("Trebuchet MS");
    pic->Graphics()->SetTextSize(bar.RowTextHeight);
    const int captionEnd = first.Left + 5 + static_cast<int>(pic->Graphics()->StringWidth(first.text));
    EXPECT_GT(second.Left, captionEnd) << first.text.Utf8() << " / " << second.text.Utf8();
    EXPECT_GE(second.Left, first.Left + first.Width);
  }
}

TEST_F(Painting, RowBackgrounds) {
  ShowDocument("Rechnung", FirstOfType("Rechnung"));
  fw::Listbox& list = Rows();
  list.SetListIndex(1);
  auto paint = [&](int row, bool* answer) {
    fw::Ref<fw::Picture> pic = Blank(80, 20);
    *answer = View().ListRechnungsdetail_CellBackgroundPaint(list, *pic->Graphics(), row, 4);
    return pic;
  };
  bool answer = false;
  fw::Ref<fw::Picture> selected = paint(1, &answer);
  EXPECT_TRUE(answer);
  EXPECT_EQ(selected->Graphics()->Pixel(40, 10), ZOVShared::Selectioncolor);
  EXPECT_EQ(selected->Graphics()->Pixel(40, 19), fw::Color::RGB(0xFA, 0x00, 0x1F));
  EXPECT_EQ(selected->Graphics()->Pixel(40, 1), fw::Color::RGB(0xFA, 0x00, 0x1F));
  fw::Ref<fw::Picture> plain = paint(0, &answer);
  EXPECT_FALSE(answer);
  EXPECT_EQ(plain->Graphics()->Pixel(40, 10), fw::Color::RGB(0xF8, 0xF8, 0xF7));
  EXPECT_EQ(plain->Graphics()->Pixel(40, 19), fw::Color::RGB(0xFE, 0xE5, 0xE9));
  EXPECT_EQ(plain->Graphics()->Pixel(1, 10), fw::Color::RGB(0xCC, 0xCC, 0x99));
  ZOVShared::ListboxalternateColor = true;
  fw::Ref<fw::Picture> even = paint(2, &answer), odd = paint(3, &answer);
  EXPECT_EQ(even->Graphics()->Pixel(40, 10), ZOVShared::AlternateColor);
  EXPECT_EQ(odd->Graphics()->Pixel(40, 10), fw::Color::RGB(0xFF, 0xFF, 0xFF));  // nothing drawn
}

TEST_F(Painting, InformationCanvasLines) {
  const int w = 630, h = 153;
  fw::Canvas& canvas = View().InfoCanvas();
  auto paint = [&] {
    fw::Ref<fw::Picture> pic = Blank(w, h);
    View().InfoCanvas_Paint(canvas, *pic->Graphics());
    return pic;
  };
  // No document: only the product name in grey.
  fw::Ref<fw::Picture> none = paint();
  EXPECT_GT(Count(*none, fw::Color::RGB(0xCC, 0xCC, 0xCC)), 0);
  EXPECT_EQ(Count(*none, fw::Color::RGB(0x66, 0x66, 0x66)), 0);
  ShowDocument("Rechnung", FirstOfType("Rechnung"));
  fw::Ref<fw::Picture> invoice = paint();
  EXPECT_EQ(invoice->Graphics()->Pixel(w / 2, 17), fw::Color::RGB(0xEF, 0xB0, 0xBE));
  // The second line's ink lies below the pink line only for an invoice.
  auto inkBelow = [&](fw::Picture& p) {
    int n = 0;
    for (int y = 19; y < 40; ++y)
      for (int x = 0; x < 300; ++x)
        if (p.Graphics()->Pixel(x, y) == fw::Color::RGB(0x66, 0x66, 0x66)) ++n;
    return n;
  };
  EXPECT_GT(inkBelow(*invoice), 0);
  View().CurrentTyp = "Angebot";
  fw::Ref<fw::Picture> offer = paint();
  EXPECT_EQ(inkBelow(*offer), 0);
}

TEST_F(Painting, HeaderIsComposedOffscreen) {
  const int w = 923, h = 120;
  fw::Canvas& canvas = View().Invoiceheader();
  fw::Ref<fw::Picture> empty = Blank(w, h);
  View().Invoiceheader_Paint(canvas, *empty->Graphics());
  EXPECT_EQ(empty->Graphics()->Pixel(5, 50), fw::Color::RGB(0xEC, 0xEC, 0xE6));
  EXPECT_EQ(empty->Graphics()->Pixel(5, 0), fw::Color::RGB(0x97, 0x13, 0x26));
  EXPECT_GT(Count(*empty, fw::Color::RGB(0xCC, 0xCC, 0xCC)), 0);  // the hint
  ShowDocument("Rechnung", FirstOfType("Rechnung"));
  fw::Ref<fw::Picture> shown = Blank(w, h);
  View().Invoiceheader_Paint(canvas, *shown->Graphics());
  EXPECT_GT(Count(*shown, fw::Color::RGB(0x97, 0x13, 0x26)), w);  // frame lines and the client's name
  EXPECT_EQ(shown->Graphics()->Pixel(100, 28), fw::Color::RGB(0xEF, 0xB0, 0xBE));  // name underline
  EXPECT_GT(Count(*shown, fw::Color::RGB(0x99, 0x00, 0x00)), 0);  // type and number
  EXPECT_TRUE(View().FindControl("cbostatus")->Visible());
}

TEST_F(Painting, StockIndicatorAutocompleteAndQuickSearch) {
  ShowDocument("Rechnung", FirstOfType("Rechnung"));
  EXPECT_TRUE(View().cLager().Visible());  // invoices move stock
  Expect::Message({.title = String("Lagerverwaltung deaktivieren")}).Answer(1);
  EXPECT_FALSE(View().cLager_MouseDown(View().cLager(), 2, 2));
  EXPECT_FALSE(View().cLager().Visible());
  ShowDocument("Rechnung", FirstOfType("Rechnung"));
  EXPECT_TRUE(View().cLager().Visible());

  Autocompletebox& box = View().Autolistbox();
  EXPECT_EQ(box.Sourcelistbox, &View().ListRechnungsdetail());
  box.SetVisible(true);
  box.Listautocomplete = true;
  fw::Timer& delay = View().Delay();
  View().Delay_Action(delay);
  EXPECT_FALSE(box.Visible());
  EXPECT_EQ(View().lRow, -1);
  box.SetVisible(true);
  View().Delay_Action(delay);  // not offering: nothing changes
  EXPECT_TRUE(box.Visible());

  fw::TextField& quick = Get<fw::TextField>("sText");
  quick.SetText("abc");
  EXPECT_EQ(View().DokListe().SelCount(), 0);
  EXPECT_TRUE(View().CurrentID.IsEmpty());
  EXPECT_FALSE(View().ViewPanel().Enabled());
}

// Fault: the view took the calendar's place in the page panel for its place
// in the view, so the presses handed to it (the panel is disabled on the
// calendar page, so a press on the calendar comes to the view) missed the
// arrows and the month never changed in the program.
TEST_F(Painting, CalendarCornerPressesAreHandedOn) {
  View().ViewPanel().SetValue(4);
  Calendar& cal = Get<Calendar>("cKalender");
  // The calendar's place in the view's coordinates.
  const int left = View().ViewPanel().Left() + cal.Left(), top = View().ViewPanel().Top() + cal.Top();
  EXPECT_FALSE(View().Event_MouseDown(left, top + 10));  // on the left edge
  EXPECT_TRUE(View().Event_MouseDown(left + 10, top + 10));
  EXPECT_TRUE(View().Event_MouseDown(left + cal.Width(), top + cal.Height()));
  EXPECT_FALSE(View().Event_MouseDown(left + cal.Width() + 1, top + 10));
  // Real presses on the arrows of the calendar page.
  View().ViewPanel().SetEnabled(false);
  cal.SetEnabled(true);
  cal.SetCalendarDate(fw::Date(2015, 3, 1));
  fw::testing::ProcessEvents();
  ASSERT_GT(cal.cellWidth(), 0);  // drawn
  namespace Sim = fw::testing::Sim;
  Sim::Click(cal, 10, 10);
  EXPECT_EQ(cal.CalendarDate().Month(), 2);
  Sim::Click(cal, 7 * cal.cellWidth() - 10, 10);
  Sim::Click(cal, 7 * cal.cellWidth() - 10, 10);
  EXPECT_EQ(cal.CalendarDate().Month(), 4);
  // With the panel enabled the calendar takes the press itself.
  View().ViewPanel().SetEnabled(true);
  Sim::Click(cal, 10, 10);
  EXPECT_EQ(cal.CalendarDate().Month(), 3);
  View().ViewPanel().SetValue(0);
  EXPECT_FALSE(View().Event_MouseDown(left + 10, top + 10));
}

TEST_F(Painting, PrintOnTheTablePageAndSettings) {
  View().ViewPanel().SetValue(8);
  fw::Listbox& table = Get<fw::Listbox>("lbInkasso");
  table.SetColumnCount(5);
  table.AddRow({"1", "2015", "01", "Bargeld", "12,50"});
  const std::string pdf = (folder_ / "table.pdf").string();
  fw::testing::Expect::PageSetup(true);
  fw::testing::Expect::Print(String(pdf));
  View().Dokuheader().SelectButton(4);  // "Drucken"
  const std::optional<std::string> text = testsupport::RunTool({"pdftotext", pdf, "-"});
  ASSERT_TRUE(text.has_value());
  EXPECT_NE(text->find("Bargeld"), std::string::npos);
  EXPECT_EQ(text->find("2015"), std::string::npos);  // columns 0 to 2 are not printed
  bool shown = false;
  ZOVShared::DataFolderPath = String(folder_.string());  // the settings show its database
  Expect::Modal<Settingsform>([&](Settingsform& w) {
    shown = true;
    w.Close();
  });
  View().Dokuheader().SelectButton(7);  // "Einstellungen"
  EXPECT_TRUE(shown);
}

}  // namespace
