// The main window's frame on a real database and a real preferences file in
// the test's HOME: stored bounds restored, corrected to the screen and
// stored again once on closing (after the central view's own keys); the
// control table as the form builder lays it out; the central view's
// controls inside the window and clear of each other at every size; the
// section list; the opening's guard.
#include <algorithm>
#include <map>
#include <span>

#include "controls/ActionBar.h"
#include "controls/LibraryListbox.h"
#include "documents/Dokucontrol.h"
#include "documents/Dokucontrol_form.h"
#include "fw/FormBuilder.h"
#include "fw/ComboBox.h"
#include "fw/Listbox.h"
#include "fw/TextField.h"
#include "fw/testing_dialogs.h"
#include "fw/testing_windows.h"
#include "mainwindow/Invoiceform.h"
#include "mainwindow/MenuItemKinds.h"
#include "mainwindow_test_util.h"
#include "prefs/plist.h"

namespace {

using namespace mwtest;
namespace Expect = fw::testing::Expect;
namespace Recorded = fw::testing::Recorded;

const char* const kTitle = "ZOV - Rechungswesen";

struct Bounds {
  int left, top, width, height;
};

class Frame : public MainWindowTest {
 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    static int counter = 0;
    prefsFile_ = folder_ / ("prefs" + std::to_string(++counter) + ".plist");
    LoadPrefs();
    fw::testing::Screens::Set({{2560, 1440}});
  }
  void TearDown() override {
    DatabaseTest::TearDown();
    fw::testing::Screens::Clear();
    ZOVShared::Prefs = nullptr;
    ZOVShared::Zovart = 1;
  }

  // Reads the preferences file afresh, as a new start of the program does.
  void LoadPrefs() {
    ZOVShared::Prefs = fw::New<plist>(fw::New<fw::FolderItem>(String(prefsFile_.string())));
  }
  // Puts bounds into the preferences as an earlier run would have left them.
  static void StoreBounds(const Bounds& b) {
    fw::Ref<plistDict> entry = ZOVShared::Prefs->root->child(kTitle);
    entry->SetString("windowName", kTitle);
    fw::Ref<plistDict> pos = entry->child("WindowPos");
    pos->SetInteger("left", b.left);
    pos->SetInteger("top", b.top);
    pos->SetInteger("width", b.width);
    pos->SetInteger("height", b.height);
  }
  // The bounds stored in the file on disk.
  Bounds StoredBounds() const {
    plist file(fw::New<fw::FolderItem>(String(prefsFile_.string())));
    fw::Ref<plistDict> pos = file.root->child(kTitle)->child("WindowPos");
    return {pos->GetInteger("left", -1), pos->GetInteger("top", -1), pos->GetInteger("width", -1),
            pos->GetInteger("height", -1)};
  }
  static Bounds Of(const fw::Window& w) { return {w.Left(), w.Top(), w.Width(), w.Height()}; }
  static Bounds Of(const fw::RectControl& c) { return {c.Left(), c.Top(), c.Width(), c.Height()}; }
  std::vector<std::string> Sections() const {
    std::vector<std::string> rows;
    for (int i = 0; i < window_->Auswahl().ListCount(); ++i) rows.push_back(window_->Auswahl().List(i).Utf8());
    return rows;
  }

  fs::path prefsFile_;
};

void ExpectBounds(const Bounds& got, const Bounds& want) {
  EXPECT_EQ(got.left, want.left);
  EXPECT_EQ(got.top, want.top);
  EXPECT_EQ(got.width, want.width);
  EXPECT_EQ(got.height, want.height);
}

TEST_F(Frame, FirstStartOpensAtTheDesignSizeAndStoresItOnClosing) {
  Invoiceform& w = Open();
  EXPECT_EQ(w.Width(), 1399);
  EXPECT_EQ(w.Height(), 700);
  EXPECT_EQ(w.MinWidth(), 1399);
  EXPECT_EQ(w.MinHeight(), 700);
  EXPECT_EQ(w.MaxWidth(), 2800);
  EXPECT_EQ(w.MaxHeight(), 2000);
  EXPECT_TRUE(w.Resizeable());
  // Opening stores the design bounds in memory only.
  EXPECT_FALSE(fs::exists(prefsFile_));
  EXPECT_TRUE(ZOVShared::Prefs->root->Exists(kTitle));
  const Bounds opened = Of(w);
  w.Close();
  ExpectBounds(StoredBounds(), opened);
}

TEST_F(Frame, BoundsSurviveARestart) {
  Invoiceform& w = Open();
  w.SetBounds(140, 120, 1500, 820);
  const Bounds moved = Of(w);
  w.Close();
  ExpectBounds(StoredBounds(), moved);

  LoadPrefs();  // the next start reads the file
  Invoiceform& again = Open();
  ExpectBounds(Of(again), moved);
}

TEST_F(Frame, StoredBoundsAreFittedToTheScreensAvailableArea) {
  struct Case {
    const char* what;
    fw::testing::Screens::Size screen;
    Bounds stored, opened;
  };
  const Case cases[] = {
      {"as stored", {2560, 1440}, {100, 50, 1500, 800}, {100, 50, 1500, 800}},
      {"top below 10 and left below 0", {1920, 1080}, {-200, 5, 1399, 700}, {1, 1, 1399, 700}},
      {"top below 0", {1920, 1080}, {10, -30, 1399, 700}, {10, 1, 1399, 700}},
      {"below the minimum size", {1920, 1080}, {10, 20, 1000, 500}, {10, 20, 1399, 700}},
      {"the screen wins over the minimum", {1280, 800}, {0, 20, 1399, 700}, {0, 20, 1280, 700}},
      {"higher than the screen", {1920, 1080}, {0, 20, 1500, 1300}, {0, 0, 1500, 1080}},
      // Off the right or bottom edge: pulled back in.
      {"off the right edge", {1920, 1080}, {3000, 100, 1399, 700}, {521, 100, 1399, 700}},
      {"off the bottom edge", {1920, 1080}, {100, 2000, 1399, 700}, {100, 380, 1399, 700}},
      {"partly off both", {1920, 1080}, {600, 500, 1500, 800}, {420, 280, 1500, 800}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fw::testing::Screens::Set({c.screen});
    LoadPrefs();
    StoreBounds(c.stored);
    Invoiceform& w = Open();
    w.Show();
    fw::testing::ProcessEvents();
    // Shown, the layer moves the window just far enough for its frame and
    // menu bar to lie inside the screen as well, keeping the size.
    const fw::testing::ScreenRect frame = fw::testing::OuterFrame(w);
    const int above = w.Top() - frame.top, before = w.Left() - frame.left;
    const int after = frame.width - w.Width() - before, below = frame.height - w.Height() - above;
    Bounds fitted = c.opened;
    fitted.left = std::max(before, std::min(fitted.left, c.screen.width - after - fitted.width));
    fitted.top = std::max(above, std::min(fitted.top, c.screen.height - below - fitted.height));
    ExpectBounds(Of(w), fitted);
    EXPECT_GE(frame.left, 0);
    EXPECT_GE(frame.top, 0);
    EXPECT_GT(above, 0);  // the menu bar is above the content
    w.Close();
  }
}

TEST_F(Frame, FullScreenModeAndBackKeepTheBoundsThatAreStored) {
  Invoiceform& w = Open();
  w.SetBounds(30, 60, 1450, 760);
  w.Show();
  fw::testing::ProcessEvents();
  const Bounds placed = Of(w);
  for (int i = 0; i < 2; ++i) {
    // The menu bar goes and comes back (Escape ends the full-screen mode).
    w.SetMenuBarVisible(false);
    fw::testing::ProcessEvents();
    ExpectBounds(Of(w), placed);
    w.SendESC();
    fw::testing::ProcessEvents();
    ExpectBounds(Of(w), placed);
  }
  w.Close();
  ExpectBounds(StoredBounds(), placed);
}

TEST_F(Frame, ClosingWritesThePreferencesOnceAfterTheViewsOwnKeys) {
  Invoiceform& w = Open();
  w.SetBounds(30, 40, 1450, 760);
  bool viewClosed = false;
  bool fileWrittenBefore = true;
  w.Doks().Close = [&](fw::RectControl&) {
    // The view's close comes first: nothing has been written yet.
    viewClosed = true;
    fileWrittenBefore = fs::exists(prefsFile_);
    ZOVShared::Prefs->root->SetInteger("Doklistewidth", 321);
    ZOVShared::Prefs->root->SetBoolean("AutoSave", false);
    ZOVShared::Prefs->root->SetInteger("zoom", 4);
  };
  w.Close();
  ASSERT_TRUE(viewClosed);
  EXPECT_FALSE(fileWrittenBefore);
  plist file(fw::New<fw::FolderItem>(String(prefsFile_.string())));
  EXPECT_EQ(file.root->GetInteger("Doklistewidth", -1), 321);
  EXPECT_FALSE(file.root->GetBoolean("AutoSave", true));
  EXPECT_EQ(file.root->GetInteger("zoom", -1), 4);
  ExpectBounds(StoredBounds(), {30, 40, 1450, 760});
}

TEST_F(Frame, CmdQQuitsAndWritesThePreferencesAsClosingDoes) {
  Invoiceform& w = Open();
  w.SetBounds(30, 40, 1450, 760);
  w.Show();
  fw::testing::ProcessEvents();
  // Whatever has the focus and whatever handlers exist, the quit item is on.
  fw::testing::Sim::Key(w.EditField1(), "q", fw::testing::Sim::Control);
  EXPECT_TRUE(w.FileQuit()->Enabled());
  EXPECT_TRUE(w.IsClosed());
  EXPECT_EQ(fw::WindowCount(), 0);
  ExpectBounds(StoredBounds(), {30, 40, 1450, 760});
}

TEST_F(Frame, ControlsFollowTheirAnchorsAndKeepTheTablesTabOrder) {
  Invoiceform& w = Open();
  w.SetBounds(0, 0, 1399, 700);
  fw::testing::ProcessEvents();
  ExpectBounds(Of(w.LHeader()), {0, 0, 235, 40});
  ExpectBounds(Of(w.Auswahl()), {0, 40, 235, 660});
  ExpectBounds(Of(w.Doks()), {235, 0, 1164, 700});

  w.SetBounds(0, 0, 1700, 950);
  fw::testing::ProcessEvents();
  ExpectBounds(Of(w.LHeader()), {0, 0, 235, 40});    // left, top
  ExpectBounds(Of(w.Auswahl()), {0, 40, 235, 910});  // left, top, bottom
  ExpectBounds(Of(w.Doks()), {235, 0, 1465, 950});   // all four edges
  ExpectBounds(Of(w.cboTyp()), {-92, -18, 80, 20});  // left, top, out of sight
  EXPECT_FALSE(w.cboTyp().Visible());

  const std::pair<fw::RectControl*, int> tabs[] = {{&w.Doks(), 3},    {&w.EditField1(), 4}, {&w.cboTyp(), 5},
                                                   {&w.cboJahr(), 6}, {&w.Auswahl(), 7},    {&w.LHeader(), 8}};
  for (const auto& [control, tab] : tabs) EXPECT_EQ(control->TabIndex(), tab) << control->Name().Utf8();
  // The window's own controls, not the view's of the same name.
  EXPECT_EQ(w.cboTyp().Parent(), nullptr);
  EXPECT_NE(&w.cboTyp(), &w.Doks().cboTyp());
  // One round of Tab from the out-of-sight text field: the section list
  // takes the focus, the invisible combo boxes never do.
  w.EditField1().SetFocus();
  std::vector<fw::RectControl*> round;
  for (int i = 0; i < 200; ++i) {
    w.FocusNext();
    if (w.Focus() == &w.EditField1() || !w.Focus()) break;
    round.push_back(w.Focus());
  }
  EXPECT_EQ(w.Focus(), &w.EditField1());
  auto within = [&](const fw::RectControl& top) {
    return std::any_of(round.begin(), round.end(), [&](fw::RectControl* c) {
      for (; c; c = c->Parent())
        if (c == &top) return true;
      return false;
    });
  };
  EXPECT_TRUE(within(w.Auswahl()));
  EXPECT_TRUE(within(w.Doks()));
  EXPECT_FALSE(within(w.cboTyp()));
  EXPECT_FALSE(within(w.cboJahr()));
  EXPECT_EQ(w.PrefsSaver().TabIndex(), -1);
  EXPECT_FALSE(w.PrefsSaver().Visible());
}

TEST_F(Frame, SectionListFollowsTheProgramModeAndTheRowHeight) {
  struct Case {
    int zovart;
    int leftmenusize;  // 0: key absent
    size_t rows;
    int rowHeight;
  };
  const Case cases[] = {{1, 0, 22, 25}, {9972, 40, 23, 40}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.zovart);
    LoadPrefs();
    ZOVShared::Zovart = c.zovart;
    if (c.leftmenusize) ZOVShared::Prefs->root->SetInteger("Leftmenusize", c.leftmenusize);
    Invoiceform& w = Open();
    const std::vector<std::string> rows = Sections();
    EXPECT_EQ(rows.size(), c.rows);
    const bool express = std::find(rows.begin(), rows.end(), "Expresslieferschein") != rows.end();
    EXPECT_EQ(express, c.zovart == 9972);
    if (express) {
      auto at = std::find(rows.begin(), rows.end(), "Expresslieferschein");
      EXPECT_EQ(*(at - 1), "Tabellen");
      EXPECT_EQ(*(at + 1), "--> Rechnung");
    }
    EXPECT_EQ(w.Auswahl().RowHeight(), c.rowHeight);
    w.Close();
  }
}

TEST_F(Frame, OnlyFourDigitSectionsAreYearsAndReachTheQueryBound) {
  std::int64_t y2023 = Doc("Rechnung", "2023", "02");
  std::int64_t quoted = Doc("20'3", ThisYearText(), "02");
  std::int64_t mixed = Doc("12ab", ThisYearText(), "02");
  Doc("Rechnung", "0000", "02");
  for (const char* type : {"2023", "20'3", "12ab", "0000"}) Insert("Nr", {{"Doc", type}, {"Nummer", "1"}});
  Invoiceform& w = Open();

  struct Case {
    const char* section;
    std::vector<std::string> listed;
  };
  const Case cases[] = {
      {"2023", {std::to_string(y2023)}},   // every document of the year
      {"20'3", {std::to_string(quoted)}},  // a type: its documents of the working year
      {"12ab", {std::to_string(mixed)}},
      {"0000", {}},  // no year: an ordinary section
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.section);
    w.Auswahl().Selectrowbyname(c.section);
    EXPECT_EQ(w.Doks().SelTyp.Utf8(), c.section);
    EXPECT_EQ(Listed(), c.listed);
    EXPECT_FALSE(DB().Error()) << DB().ErrorMessage().Utf8();
  }
  EXPECT_TRUE(Invoiceform::IsYearSection("2023"));
  for (const char* no : {"0000", "202", "20234", "12ab", "20'3", "２０２３", ""})
    EXPECT_FALSE(Invoiceform::IsYearSection(no)) << no;
}

TEST_F(Frame, AFailingYearQueryEndsTheOpeningWithOneErrorBox) {
  ASSERT_TRUE(DB().SQLExecute("DROP TABLE Docs"));
  Expect::Message({.title = String("Fehler"), .message = String("Error")}).Answer(1);
  Invoiceform& w = Open();
  EXPECT_EQ(Recorded::Messages().back().explanation.Utf8(), "Error on the Load Event of the Invoiceform");
  // Done so far stays; the rest is skipped.
  EXPECT_TRUE(w.Auswahl().Visible());
  ASSERT_EQ(w.ArbeitsjahrMenu()->Count(), 1);
  EXPECT_EQ(w.ArbeitsjahrMenu()->Item(0)->Text().Utf8(), ThisYearText().Utf8());
  EXPECT_EQ(w.AnsichtMonatangezeigt()->Count(), 0);
  EXPECT_EQ(w.LHeader().BarObject.at(0)->text.Utf8(), "Arbeitsjahr - aktuell");
  EXPECT_EQ(w.Auswahl().SelectedIndex(), -1);
  EXPECT_TRUE(w.IsOpen());
}

}  // namespace

namespace {

// A rectangle in the central view's coordinates.
struct Box {
  int left, top, right, bottom;
  bool Inside(const Box& outer) const {
    return left >= outer.left && top >= outer.top && right <= outer.right && bottom <= outer.bottom;
  }
  bool Overlaps(const Box& o) const { return left < o.right && o.left < right && top < o.bottom && o.top < bottom; }
};

std::ostream& operator<<(std::ostream& out, const Box& b) {
  return out << b.left << "," << b.top << " to " << b.right << "," << b.bottom;
}

// One control of the view's form: where the tables put it, and the control.
struct Placed {
  std::string key, parent;
  int page;
  Box design;
  fw::RectControl* control;
};

bool ShownByDesign(const fw::ControlSpec& row) {
  for (const fw::Prop& p : row.props)
    if (std::string(p.name) == "Visible" && !p.value.ToVariant().BooleanValue()) return false;
  return true;
}

std::string KeyOf(const char* name, int index) {
  return index < 0 ? std::string(name) : std::string(name) + "(" + std::to_string(index) + ")";
}

// The control's place in the view's coordinates.
Box Where(const fw::RectControl& c, const fw::RectControl& view) {
  int left = c.Left(), top = c.Top();
  for (const fw::RectControl* p = c.Parent(); p && p != &view; p = p->Parent()) {
    left += p->Left();
    top += p->Top();
  }
  return {left, top, left + c.Width(), top + c.Height()};
}

}  // namespace

// On a 1440 x 900 screen the main window opens at its design size; there,
// and after it grew and shrank within its limits, every control of the
// central view that the form shows lies inside the window (and inside its
// parent where the form puts it there), and no two controls on one page of
// one parent that stand apart in the form overlap.
TEST_F(Frame, CentralViewsControlsStayInsideAndApartAtEverySize) {
  fw::testing::Screens::Set({{1440, 900}});
  Invoiceform& w = Open();
  w.Show();
  fw::testing::ProcessEvents();
  ASSERT_EQ(w.Width(), 1399);
  ASSERT_EQ(w.Height(), 700);
  Dokucontrol& view = w.Doks();

  std::vector<Placed> placed;
  std::map<std::string, Box> designOf;
  for (int step = 0; step < kDokucontrolSteps; ++step) {
    for (const fw::ControlSpec& row : DokucontrolFormStep(step)) {
      const Box design{row.left, row.top, row.left + row.width, row.top + row.height};
      designOf[KeyOf(row.name, row.index)] = design;
      if (!ShownByDesign(row)) continue;
      fw::RectControl* c = view.FindControl(row.name, row.index);
      ASSERT_NE(c, nullptr) << row.name;
      placed.push_back({KeyOf(row.name, row.index), row.parent ? row.parent : "", row.page, design, c});
    }
  }
  ASSERT_GT(placed.size(), 300u);
  const Box viewDesign{0, 0, kDokucontrolDesignWidth, kDokucontrolDesignHeight};

  struct Size {
    const char* what;
    int width, height;
  } sizes[] = {{"start", 1399, 700},   {"grown to the screen", 1440, 860}, {"grown large", 2400, 1400},
               {"shrunk a little", 1420, 760}, {"shrunk to the minimum", 1399, 700}};
  for (const Size& size : sizes) {
    SCOPED_TRACE(size.what);
    if (std::string(size.what) != "start") w.SetBounds(0, 0, size.width, size.height);
    fw::testing::ProcessEvents();
    ASSERT_EQ(w.Width(), size.width);
    ASSERT_EQ(w.Height(), size.height);
    // The view fills the window right of the section list.
    const Box window{-view.Left(), -view.Top(), w.Width() - view.Left(), w.Height() - view.Top()};
    std::map<std::string, Box> now;
    for (const Placed& p : placed) now[p.key] = Where(*p.control, view);
    for (const Placed& p : placed) {
      const Box& at = now[p.key];
      if (p.design.Inside(viewDesign)) EXPECT_TRUE(at.Inside(window)) << p.key << " at " << at << " leaves the window";
      if (!p.parent.empty() && now.count(p.parent) && p.design.Inside(designOf[p.parent]))
        EXPECT_TRUE(at.Inside(now[p.parent])) << p.key << " at " << at << " leaves " << p.parent << " at "
                                              << now[p.parent];
    }
    for (std::size_t i = 0; i < placed.size(); ++i) {
      for (std::size_t j = i + 1; j < placed.size(); ++j) {
        const Placed &a = placed[i], &b = placed[j];
        if (a.parent != b.parent || a.page != b.page || a.design.Overlaps(b.design)) continue;
        EXPECT_FALSE(now[a.key].Overlaps(now[b.key]))
            << a.key << " at " << now[a.key] << " covers " << b.key << " at " << now[b.key];
      }
    }
  }
}
