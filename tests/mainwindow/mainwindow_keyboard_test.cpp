// The main window from the keyboard alone: Tab reaches the section list,
// which shows that it has the focus; the arrow keys choose a section, and
// Ctrl+N on a document type then opens the new-document dialog where the
// search's section only warned.
#include "controls/LibraryListbox.h"
#include "controls/LibraryListboxList.h"
#include "fw/Graphics.h"
#include "fw/Picture.h"
#include "fw/testing_dialogs.h"
#include "mainwindow/Invoiceform.h"
#include "mainwindow/NewClient.h"
#include "mainwindow_test_util.h"

namespace {

using namespace mwtest;
namespace Expect = fw::testing::Expect;
namespace Sim = fw::testing::Sim;

class Keyboard : public MainWindowTest {
 protected:
  Invoiceform& Shown() {
    Insert("Clients", {{"Name", "Anna Berger"}, {"Adresse", "Bozen"}});
    Invoiceform& w = Open();
    w.Show();
    fw::testing::ProcessEvents();
    return w;
  }
  std::string Section(Invoiceform& w) const { return w.Auswahl().List(w.Auswahl().SelectedIndex()).Utf8(); }
  // The light grey pixels the section list shows (its focus frame).
  static int LightPixels(LibraryListboxList& list) {
    auto pic = fw::New<fw::Picture>(list.Width(), list.Height(), 32);
    list.PaintList(*pic->Graphics());
    int n = 0;
    for (int y = 0; y < pic->Height(); ++y)
      for (int x = 0; x < pic->Width(); ++x)
        if (pic->Pixel(x, y) == fw::Color::RGB(220, 220, 220)) ++n;
    return n;
  }
};

TEST_F(Keyboard, TabReachesTheSectionListWhoseArrowsChooseASectionForCtrlN) {
  Invoiceform& w = Shown();
  w.Auswahl().Selectrowbyname("Suche");
  w.Doks().DokListe().SetFocus();
  fw::testing::ProcessEvents();
  // The search's section is no document type: Ctrl+N only warns.
  Expect::Message({.title = String("Achtung!")}).Answer(1);
  Sim::Key(w, "n", Sim::Control);
  EXPECT_EQ(Expect::PendingDialogs(), 0);

  LibraryListboxList& list = w.Auswahl().LibraryList();
  const int unfocused = LightPixels(list);
  for (int i = 0; i < 10 && w.Focus() != &list; ++i) Sim::Key(w, "\t");
  ASSERT_EQ(w.Focus(), &list) << "Tab does not reach the section list";
  EXPECT_GT(LightPixels(list), unfocused + 100) << "the section list shows no focus";

  // Up from "Suche" over the separator to "Kalender" ... up to "Rechnung".
  const char* const up = "\x1e";
  Sim::Key(w, up);
  Sim::Key(w, up);
  EXPECT_EQ(Section(w), "Kalender");
  while (Section(w) != "Rechnung" && w.Auswahl().SelectedIndex() > 0) Sim::Key(w, up);
  EXPECT_EQ(Section(w), "Rechnung");
  EXPECT_EQ(w.Doks().SelTyp.Utf8(), "Rechnung");
  EXPECT_EQ(w.Focus(), &list);
  Sim::Key(w, "\x1f");
  EXPECT_EQ(Section(w), "FatturaPA");
  Sim::Key(w, up);

  std::string offered;
  Expect::Modal<NewClient>([&](NewClient& d) {
    offered = "shown";
    d.Close();
  });
  Sim::Key(w, "n", Sim::Control);
  EXPECT_EQ(offered, "shown");
  EXPECT_EQ(Expect::PendingModals(), 0);

  // Leaving the list takes its frame away.
  Sim::Key(w, "\t");
  EXPECT_NE(w.Focus(), &list);
  EXPECT_EQ(LightPixels(list), unfocused);
}

// In the express-note mode the arrows walk on over "Expresslieferschein":
// its page, which puts the focus into its client search as it shows, leaves
// it in the list while the list has it.
TEST_F(Keyboard, ArrowsWalkOverTheExpressNoteKeepingTheFocusInTheList) {
  ZOVShared::Zovart = 9972;
  struct Reset {
    ~Reset() { ZOVShared::Zovart = 1; }
  } reset;
  Invoiceform& w = Shown();
  LibraryListboxList& list = w.Auswahl().LibraryList();
  w.Auswahl().Selectrowbyname("Tabellen");
  list.SetFocus();
  fw::testing::ProcessEvents();
  ASSERT_EQ(w.Focus(), &list);
  const char* const down = "\x1f";
  const char* const up = "\x1e";
  Sim::Key(w, down);
  fw::testing::ProcessEvents();
  EXPECT_EQ(Section(w), "Expresslieferschein");
  EXPECT_EQ(w.Doks().SelTyp.Utf8(), "Expresslieferschein");
  EXPECT_EQ(w.Focus(), &list);
  Sim::Key(w, down);
  fw::testing::ProcessEvents();
  EXPECT_EQ(Section(w), "--> Rechnung");
  Sim::Key(w, up);
  Sim::Key(w, up);
  fw::testing::ProcessEvents();
  EXPECT_EQ(Section(w), "Tabellen");
  EXPECT_EQ(w.Focus(), &list);
  w.Close();
}

}  // namespace
