// The report document viewer and its preview window: pages, drawing, zoom,
// scrolling, printing and the JPEG export.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "controls/btnPushButton.h"
#include "fw/Canvas.h"
#include "fw/FolderItem.h"
#include "fw/FormBuilder.h"
#include "fw/Graphics.h"
#include "fw/Picture.h"
#include "fw/PopupMenu.h"
#include "fw/PrintCommand.h"
#include "fw/ReportDocument.h"
#include "fw/ScrollBar.h"
#include "fw/Slider.h"
#include "fw/Text.h"
#include "fw/Window.h"
#include "fw/testing.h"
#include "fw/testing_dialogs.h"
#include "fw/testing_print.h"
#include "prefs/plist.h"
#include "prefs/plistDict.h"
#include "printing/PrintSettings.h"
#include "printing/Previewform.h"
#include "printing/ReportViewer.h"
#include "runtime/ZOVShared.h"
#include "support/RunTool.h"

namespace fs = std::filesystem;
using fw::Color;
namespace Expect = fw::testing::Expect;
namespace Recorded = fw::testing::Recorded;

namespace {

// Well inside the limits of IsRed, so that the colour is still recognised after scaling, JPEG
// compression or rendering from a PDF.
const Color kRed = Color::RGB(220, 0, 0);

// A page picture filled with one colour.
fw::Ref<fw::Picture> PagePicture(int width, int height, Color fill = kRed) {
  auto pic = fw::New<fw::Picture>(width, height);
  pic->Graphics()->SetForeColor(fill);
  pic->Graphics()->FillRect(0, 0, width, height);
  return pic;
}

fw::Ref<fw::ReportDocument> Document(int pages, int width = 600, int height = 800) {
  auto doc = fw::New<fw::ReportDocument>();
  for (int i = 0; i < pages; ++i) doc->AppendPage(PagePicture(width, height));
  return doc;
}

// Takes a range rather than the exact colour, because pixels at a scaled edge and in a compressed
// picture differ a little from the original.
bool IsRed(Color c) { return c.Red() > 150 && c.Green() < 90 && c.Blue() < 90; }

// The box of red pixels in a picture: left, top, right, bottom (inclusive).
struct Box {
  // A left of -1 means that no red was found. Width and Height of such a box give -1 - (-1) + 1 =
  // 1 and not 0, so test left before using them.
  int left = -1, top = -1, right = -1, bottom = -1;
  int Width() const { return right - left + 1; }
  int Height() const { return bottom - top + 1; }
};
Box RedBox(const fw::Picture& pic) {
  Box b;
  // Rows are read from top to bottom: the first red pixel fixes top, and bottom follows to the
  // last row with red. Left and right are the extremes over all rows, so separate red areas end up
  // in one box.
  for (int y = 0; y < pic.Height(); ++y)
    for (int x = 0; x < pic.Width(); ++x) {
      if (!IsRed(pic.Pixel(x, y))) continue;
      if (b.left < 0 || x < b.left) b.left = x;
      if (b.top < 0) b.top = y;
      b.right = std::max(b.right, x);
      b.bottom = y;
    }
  return b;
}

class Viewer : public ::testing::Test {
 protected:
  void SetUp() override {
    fw::testing::Enable();
    Expect::ClearDialogs();
    home = std::getenv("HOME");
    // The stored print settings are under this folder, so a page setup kept by an earlier test
    // would otherwise be loaded again.
    fs::remove_all(home / "ZOV");
    // Empty means that no page setup is stored, which makes the first printing ask for one.
    PrintSettings::PrinterSetupString = "";
  }
  void TearDown() override {
    // Closing stores the zoom in the preferences, so the window is closed and its events are run
    // before Prefs is dropped below.
    if (window && !window->IsClosed()) window->Close();
    fw::testing::ProcessEvents();
    ZOVShared::Prefs = nullptr;
    PrintSettings::PrinterSetupString = "";
    // Each dialog a test announces must have been shown; one left over means that the viewer never
    // asked.
    EXPECT_EQ(Expect::PendingDialogs(), 0);
    Expect::ClearDialogs();
  }
  // A viewer of its design size in a plain window (its canvas 568 high).
  ReportViewer& Show() {
    // A second call replaces window and viewer, and with them what an earlier returned reference
    // points to. Close the old window first, as the zoom test does.
    window = fw::New<fw::Window>();
    window->SetWidth(600);
    window->SetHeight(666);
    fw::BuildForm(*window, {});
    viewer = fw::New<ReportViewer>();
    viewer->EmbedWithin(*window, 0, 0);
    window->Show();
    // Runs the pending events, so that the viewer is open and laid out before a test reads its
    // controls.
    fw::testing::ProcessEvents();
    return *viewer;
  }
  // Call it before Show, because the viewer takes its zoom from the preferences when it opens.
  // TearDown sets Prefs back to null.
  void UsePrefs() {
    ZOVShared::Prefs = fw::New<plist>(fw::GetFolderItem(fw::String((home / "prefs.plist").string())));
  }

  fs::path home;
  fw::Ref<fw::Window> window;
  fw::Ref<ReportViewer> viewer;
};

TEST_F(Viewer, DrawsThePageFittedToTheCanvasHeightAndEnlargedByTheZoom) {
  const struct {
    // The longer side is fitted to 568 and the other follows: 600 x 800 gives 600 * 568 / 800 =
    // 426 wide, and 800 x 600 the reverse. Each zoom step adds a tenth of that size: step 5 gives
    // 568 * 1.5 = 852, step 10 doubles it to 1136.
    int w, h, zoom, drawnW, drawnH;
  } cases[] = {
      {600, 800, 0, 426, 568}, {600, 800, 5, 639, 852}, {600, 800, 10, 852, 1136},
      {800, 600, 0, 568, 426}, {500, 500, 0, 568, 568},
  };
  ReportViewer& v = Show();
  ASSERT_EQ(v.Canvas1().Height(), 568);
  for (const auto& c : cases) {
    const ReportViewer::DrawnRect r = ReportViewer::PageRect(c.w, c.h, 568, c.zoom);
    EXPECT_EQ(r.left, 25);
    EXPECT_EQ(r.top, 20);
    EXPECT_EQ(r.width, c.drawnW) << c.w << "x" << c.h << " zoom " << c.zoom;
    EXPECT_EQ(r.height, c.drawnH) << c.w << "x" << c.h << " zoom " << c.zoom;
  }

  // Painted: the 600 x 800 page at zoom 0 covers 426 x 568 from (25, 20);
  // scrolled by 80 picture rows it moves up by 80 x 568 / 800 pixels.
  v.SetDocument(Document(1, 600, 800));
  // At 700 rows the picture is higher than the 20 + 568 the page needs, so the box isn't cut off
  // at the bottom.
  auto canvas = fw::New<fw::Picture>(v.Canvas1().Width(), 700);
  v.Canvas1_Paint(v.Canvas1(), *canvas->Graphics());
  Box b = RedBox(*canvas);
  EXPECT_EQ(b.left, 25);
  EXPECT_EQ(b.top, 20);
  EXPECT_NEAR(b.Width(), 426, 1);
  EXPECT_NEAR(b.Height(), 568, 1);
  v.ScrollBar1().SetValue(80);
  canvas = fw::New<fw::Picture>(v.Canvas1().Width(), 700);
  v.Canvas1_Paint(v.Canvas1(), *canvas->Graphics());
  // In whole numbers 80 * 568 / 800 is 56, so 512 rows of red remain. The tolerance of 1 covers
  // the rounding.
  EXPECT_NEAR(RedBox(*canvas).Height(), 568 - 80 * 568 / 800, 1);
  EXPECT_EQ(canvas->Pixel(0, 0), Color::RGB(0x66, 0x66, 0x66));  // the frame
}

// "Drucken" where no printer is set up: the print dialog (it offers a
// file), after the page setup where none is stored; where no dialog can be
// shown either, the message that there is no printer, and no page setup.
TEST_F(Viewer, PrintingWithoutAPrinterShowsThePrintDialogOrSaysThereIsNone) {
  ReportViewer& v = Show();
  auto doc = fw::New<fw::ReportDocument>();
  doc->AppendPage(PagePicture(600, 800));
  v.SetDocument(doc);
  // Without an argument no dialog can be shown either; with true, below, there is still no printer
  // but the print dialog is available.
  Expect::NoPrinter();
  Expect::Message({.message = fw::String(fw::kNoPrinterMessage)}).Answer(1);
  v.Printme();
  EXPECT_EQ(Expect::PendingDialogs(), 0);
  EXPECT_EQ(Recorded::Messages().size(), 1u);
  EXPECT_TRUE(Recorded::PageSetups().empty());
  EXPECT_TRUE(Recorded::Prints().empty());
  EXPECT_TRUE(PrintSettings::PrinterSetupString.IsEmpty());

  Expect::ClearDialogs();
  Expect::NoPrinter(true);
  Expect::PageSetup(true);
  Expect::Print(fw::String((home / "file.pdf").string()));
  v.Printme();
  ASSERT_EQ(Recorded::Prints().size(), 1u);
  EXPECT_TRUE(Recorded::Prints()[0].withDialog);
  EXPECT_FALSE(PrintSettings::PrinterSetupString.IsEmpty());
  // No page setup is announced this time, because the first printing stored one; the count of page
  // setups below stays at 1.
  Expect::Print(fw::String((home / "again.pdf").string()));
  v.Printme();  // the page setup kept
  ASSERT_EQ(Recorded::Prints().size(), 2u);
  EXPECT_TRUE(Recorded::Prints()[1].withDialog);
  EXPECT_EQ(Recorded::PageSetups().size(), 1u);
  EXPECT_EQ(Expect::PendingDialogs(), 0);
  Expect::ClearDialogs();
}

TEST_F(Viewer, PagesFromThePopupAndFromBackAndForward) {
  ReportViewer& v = Show();
  // Without a document the four calls must return before any dialog. One that opened would not
  // have been announced by this test.
  v.back();  // no document: nothing
  v.Forward();
  v.Printme();  // would ask for a page setup
  v.SavePic();  // would ask for a folder
  EXPECT_EQ(v.CurrentPage(), 0);

  auto doc = fw::New<fw::ReportDocument>();
  // The heights cover the three cases of the scroll bar: a little higher than the canvas of 568,
  // far higher, and lower.
  for (int h : {800, 3000, 300}) doc->AppendPage(PagePicture(600, h));
  v.SetDocument(doc);
  fw::PopupMenu& popup = v.pPage();
  ASSERT_EQ(popup.ListCount(), 3);
  EXPECT_EQ(popup.List(0).Utf8(), "Seite: 1 von 3");
  EXPECT_EQ(popup.List(2).Utf8(), "Seite: 3 von 3");
  EXPECT_EQ(popup.ListIndex(), 0);
  EXPECT_EQ(v.CurrentPage(), 1);
  EXPECT_EQ(v.Seiten, 3);
  // The range is the picture's height less the canvas height, here 800 - 568 = 232 picture rows.
  EXPECT_EQ(v.ScrollBar1().Maximum(), 800 - 568);

  v.back();
  EXPECT_EQ(v.CurrentPage(), 1);
  // Scrolled down first, so that the 0 expected after Forward shows that a page change goes back
  // to the top.
  v.ScrollBar1().SetValue(100);
  v.Forward();
  EXPECT_EQ(v.CurrentPage(), 2);
  EXPECT_EQ(popup.ListIndex(), 1);
  EXPECT_EQ(v.ScrollBar1().Value(), 0);
  EXPECT_EQ(v.ScrollBar1().Maximum(), 3000 - 568);

  // A page lower than the canvas has nothing to scroll.
  popup.SetListIndex(2);  // as the user picks "Seite: 3 von 3"
  EXPECT_EQ(v.CurrentPage(), 3);
  // 300 - 568 would be negative, so the range stops at 0.
  EXPECT_EQ(v.ScrollBar1().Maximum(), 0);
  EXPECT_EQ(v.ScrollBar1().Value(), 0);
  // On the last page Forward stays where it is, as back does on the first.
  v.Forward();
  EXPECT_EQ(v.CurrentPage(), 3);

  v.SetDocument(fw::New<fw::ReportDocument>());  // no pages: none shown
  EXPECT_EQ(popup.ListCount(), 0);
  EXPECT_EQ(v.CurrentPage(), 0);
  v.Forward();
  v.Printme();
  v.SavePic();
}

// "Zoom" is shared with the workspace's zoom step: each takes it into its
// own range.
TEST_F(Viewer, ZoomIsTheStoredValueInTheSlidersRangeAndIsStoredAtClosing) {
  UsePrefs();
  const struct {
    int stored, shown;
  } cases[] = {{7, 7}, {0, 0}, {10, 10}, {37, 10}, {-4, 0}};
  // The slider goes from 0 to 10: a stored 37 shows as 10 and -4 as 0, and closing writes back the
  // value shown, not the one read.
  for (const auto& c : cases) {
    ZOVShared::Prefs->root->SetInteger("zoom", c.stored);
    ReportViewer& v = Show();
    EXPECT_EQ(v.slZoom().Value(), c.shown) << c.stored;
    window->Close();
    fw::testing::ProcessEvents();
    // The default of -1 is outside the slider's range, so an entry that wasn't written can't pass
    // for a stored value.
    EXPECT_EQ(ZOVShared::Prefs->root->GetInteger("Zoom", -1), c.shown) << c.stored;
  }
  ReportViewer& v = Show();
  v.slZoom().SetValue(4);
  window->Close();
  fw::testing::ProcessEvents();
  // A second plist reads the file itself, which shows that the value was saved and not just
  // changed in memory.
  plist reread(fw::GetFolderItem(fw::String((home / "prefs.plist").string())));  // saved at closing
  EXPECT_EQ(reread.root->GetInteger("Zoom", -1), 4);
}

TEST_F(Viewer, PrintingAsksForThePageSetupOnceAndFitsEachPageIntoThePrintableArea) {
  ReportViewer& v = Show();
  auto doc = fw::New<fw::ReportDocument>();
  // Two extreme shapes: one page is limited by the sheet's height, the other by its width.
  doc->AppendPage(PagePicture(200, 1000));  // tall and narrow
  doc->AppendPage(PagePicture(1000, 200));  // wide and low
  v.SetDocument(doc);

  Expect::PageSetup(false);  // cancelled: nothing printed, nothing stored
  v.Printme();
  EXPECT_TRUE(PrintSettings::PrinterSetupString.IsEmpty());
  EXPECT_FALSE(fs::exists(home / "ZOV" / "Printing"));

  const std::string pdf = (home / "viewer.pdf").string();
  Expect::PageSetup(true, [](fw::PrinterSetup& s) { s.SetMargins(36, 36, 36, 36); });
  Expect::Print(fw::String(pdf));
  v.Printme();
  ASSERT_FALSE(PrintSettings::PrinterSetupString.IsEmpty());
  // Emptied, so that the setup found after LoadPrintSettings can have come only from the stored
  // file.
  PrintSettings::PrinterSetupString = "";
  PrintSettings::LoadPrintSettings();  // stored for the next run
  EXPECT_FALSE(PrintSettings::PrinterSetupString.IsEmpty());

  const size_t setups = Recorded::PageSetups().size();
  Expect::Print(fw::String((home / "again.pdf").string()));
  v.Printme();  // no dialog this time
  EXPECT_EQ(Recorded::PageSetups().size(), setups);
  // Printing goes through all pages but leaves the viewer on the one it showed.
  EXPECT_EQ(v.CurrentPage(), 1);

  // The checks above need no tools and have run by now. The skip leaves out just the look into the
  // PDF.
  if (!testsupport::HaveTool("pdfinfo") || !testsupport::HaveTool("pdftoppm")) GTEST_SKIP() << "poppler-utils missing";
  const auto info = testsupport::RunTool({"pdfinfo", pdf});
  ASSERT_TRUE(info);
  EXPECT_NE(info->find("Pages:           2"), std::string::npos) << *info;
  // Each page at 20 dpi: the picture keeps its proportions (1 : 5) and stays
  // on the sheet inside the margins (half an inch, 10 pixels).
  const struct {
    int page;
    bool tall;
  } pages[] = {{1, true}, {2, false}};
  for (const auto& p : pages) {
    const std::string out = (home / ("page" + std::to_string(p.page))).string();
    // Renders one page into one file; with -singlefile the name gets no page number, just ".png".
    ASSERT_TRUE(testsupport::RunTool({"pdftoppm", "-r", "20", "-png", "-singlefile", "-f", std::to_string(p.page), "-l",
                                      std::to_string(p.page), pdf, out}));
    fw::Ref<fw::Picture> sheet = fw::Picture::Open(fw::String(out + ".png"));
    ASSERT_TRUE(sheet);
    const Box b = RedBox(*sheet);
    ASSERT_GE(b.left, 0) << "page " << p.page;
    // Short side over long side for both shapes, so 200 / 1000 = 0.2 is right for either page. At
    // 20 dpi the sides are small, hence the tolerance.
    const double ratio = p.tall ? double(b.Width()) / b.Height() : double(b.Height()) / b.Width();
    EXPECT_NEAR(ratio, 0.2, 0.03) << "page " << p.page;
    // The margin is 36 points, 10 pixels at 20 dpi; one pixel less is allowed for rounding, here
    // and at the other edges.
    EXPECT_GE(b.left, 9);
    EXPECT_GE(b.top, 9);
    EXPECT_LE(b.right, sheet->Width() - 10);
    EXPECT_LE(b.bottom, sheet->Height() - 10);
    // The two margins take 20 pixels of the long side, so the picture may fall at most about 10
    // pixels short of the printable length.
    EXPECT_GT(p.tall ? b.Height() : b.Width(), (p.tall ? sheet->Height() : sheet->Width()) - 30);  // fills it
  }
}

TEST_F(Viewer, ExportWritesEachPageAsAJpegFileAndStopsWhereTheUserSaysNo) {
  ReportViewer& v = Show();
  auto doc = fw::New<fw::ReportDocument>();
  // Each page has its own width, 60 to 71, so the width of file i, 59 + i, shows that it holds
  // page i.
  for (int i = 0; i < 12; ++i) doc->AppendPage(PagePicture(60 + i, 80));
  v.SetDocument(doc);

  const fs::path out = home / "export";
  fs::create_directories(out);
  // The null stands for a cancelled dialog, after which no file may be written.
  Expect::SelectFolder(nullptr);  // cancelled
  v.SavePic();
  EXPECT_TRUE(fs::is_empty(out));

  Expect::SelectFolder(fw::String(out.string()));
  v.SavePic();
  ASSERT_FALSE(Recorded::FileDialogs().empty());
  EXPECT_EQ(Recorded::FileDialogs().back().title.Utf8(), "Wählen Sie den Ordner für den Export");
  EXPECT_EQ(Recorded::FileDialogs().back().suggestedName.Utf8(), "Doc");
  for (int i = 1; i <= 12; ++i) {
    fw::Ref<fw::Picture> pic = fw::Picture::Open(fw::String((out / (std::to_string(i) + "doc.jpg")).string()));
    ASSERT_TRUE(pic) << i;
    EXPECT_EQ(pic->Width(), 59 + i);
    EXPECT_TRUE(IsRed(pic->Pixel(30, 40))) << i;
  }
  // The numbers have no leading zero, even with more than nine pages.
  EXPECT_FALSE(fs::exists(out / "01doc.jpg"));

  // A file chosen in the dialog: its folder. 1doc.jpg is replaced, the
  // answer No at 2doc.jpg ends the export.
  const fs::path other = home / "other";
  fs::create_directories(other);
  std::ofstream(other / "1doc.jpg") << "old";
  std::ofstream(other / "2doc.jpg") << "old";
  Expect::SelectFolder(fw::String((other / "1doc.jpg").string()));
  // The answers are used in order: Ja belongs to page 1 and Nein to page 2. Page 3 must not be
  // reached, so no third question is announced.
  Expect::Message({.message = fw::String("Datei existiert bereits! Löschen?")}).Answer("Ja");
  Expect::Message({.message = fw::String("Datei existiert bereits! Löschen?")}).Answer("Nein");
  v.SavePic();
  // The old content was plain text, which can't be opened as a picture; a result here means that
  // the page has replaced it.
  EXPECT_TRUE(fw::Picture::Open(fw::String((other / "1doc.jpg").string())));
  std::ifstream kept(other / "2doc.jpg");
  std::string text;
  kept >> text;
  EXPECT_EQ(text, "old");
  EXPECT_FALSE(fs::exists(other / "3doc.jpg"));

  // A page that cannot be written is reported, and the export goes on.
  const fs::path third = home / "third";
  // The name is taken by a folder, so the viewer asks as for a file. After Ja the page still can't
  // be saved, which brings the error message for this one page.
  fs::create_directories(third / "3doc.jpg");  // a folder in the way
  Expect::SelectFolder(fw::String(third.string()));
  Expect::Message({.message = fw::String("Datei existiert bereits! Löschen?")}).Answer("Ja");
  Expect::Message({.message = fw::String("Fehler beim Speichern!")}).Answer(1);
  v.SavePic();
  EXPECT_TRUE(fs::exists(third / "12doc.jpg"));
  EXPECT_TRUE(fs::is_directory(third / "3doc.jpg"));
}

class Preview : public Viewer {
 protected:
  Previewform& Open(int screenHeight = 1000) {
    // The screen is set before the window is made, because the window limits its height to it when
    // it opens.
    fw::testing::Screens::Set({{1400, screenHeight}});
    Previewform& w = fw::Shared<Previewform>();
    // Two pages for turning, each 3000 high so that there is plenty to scroll.
    w.ReportViewer1().SetDocument(Document(2, 600, 3000));
    w.Show();
    fw::testing::ProcessEvents();
    return w;
  }
  void TearDown() override {
    // Counts down because closing a window can take it out of the list; the indices still to come
    // stay valid.
    for (int i = fw::WindowCount() - 1; i >= 0; --i)
      if (auto* p = dynamic_cast<Previewform*>(fw::WindowAt(i))) p->Close();
    fw::testing::ProcessEvents();
    fw::testing::Screens::Clear();
    // Comes last, since it checks that no announced dialog is left, and the windows closed above
    // could still have asked for one.
    Viewer::TearDown();
  }
};

TEST_F(Preview, KeysTurnAndScrollThePagePrintAndClose) {
  Previewform& w = Open();
  // Without this reference the window could be gone once it closes, and the IsClosed check at the
  // end would read a deleted object.
  fw::Ref<fw::Object> keep = w.SharedFromThis();  // Escape closes it in the event loop below
  EXPECT_EQ(w.Title().Utf8(), "ZOV Druckvorschau");
  ReportViewer& v = w.ReportViewer1();
  fw::ScrollBar& bar = v.ScrollBar1();
  const int max = bar.Maximum();
  ASSERT_GT(max, 200);
  // The arrow keys move the page by 5 picture rows and stop at the ends: 3 - 5 gives 0, and max -
  // 2 + 5 gives max.
  const struct {
    int from;
    const char* key;
    int to;
  } scrolls[] = {{3, "\x1e", 0}, {100, "\x1f", 105}, {max - 2, "\x1f", max}, {100, "\x1e", 95}};
  // Set to a value other than 0 first, so that a key that moved the slider in either direction
  // would be noticed.
  v.slZoom().SetValue(3);
  for (const auto& s : scrolls) {
    bar.SetValue(s.from);
    EXPECT_FALSE(w.Event_KeyDown(s.key));
    EXPECT_EQ(bar.Value(), s.to) << s.from;
  }
  EXPECT_EQ(v.slZoom().Value(), 3);  // the arrows never zoom

  w.Event_KeyDown("\x1d");
  EXPECT_EQ(v.CurrentPage(), 2);
  w.Event_KeyDown("\x1c");
  EXPECT_EQ(v.CurrentPage(), 1);

  // A stored page setup keeps the Return key from asking for one; the print itself is the one
  // dialog announced.
  PrintSettings::PrinterSetupString = fw::PrinterSetup().SetupString();
  Expect::Print(fw::String((home / "keys.pdf").string()));
  w.Event_KeyDown("\r");  // prints; the window stays
  EXPECT_FALSE(w.IsClosed());

  // Sent through the window like a real key press, not straight to the handler as above. The
  // closing is finished in the event loop.
  fw::testing::Sim::Key(w, "\x1b");
  fw::testing::ProcessEvents();
  EXPECT_TRUE(w.IsClosed());

  // The shared window is made again after it was closed, so a second preview doesn't get the
  // closed one.
  Previewform& again = Open();  // a fresh window
  fw::Ref<fw::Object> keepAgain = again.SharedFromThis();
  EXPECT_FALSE(again.IsClosed());
  fw::testing::Sim::Click(again.btnPushButton1(), 5, 5);
  fw::testing::ProcessEvents();
  EXPECT_TRUE(again.IsClosed());
}

TEST_F(Preview, OpensNoHigherThanTheScreen) {
  const struct {
    // 705 is the window's own height. A screen of 1000 leaves it alone and one of 702 cuts it to
    // 702, while the width stays 918.
    int screen, height;
  } cases[] = {{1000, 705}, {702, 702}};
  for (const auto& c : cases) {
    Previewform& w = Open(c.screen);
    EXPECT_EQ(w.Height(), c.height) << c.screen;
    EXPECT_EQ(w.Width(), 918);
    // Closed before the next case, so that Open makes a new window which measures the new screen.
    w.Close();
    fw::testing::ProcessEvents();
  }
}

}  // namespace
