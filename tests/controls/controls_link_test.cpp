// labLink: which addresses reach the desktop's URL opener, the error box for
// everything else (also when opening fails or throws), the owner's OnClick,
// the URL/text rules and the context menu.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "controls/controls_library_util.h"
#include "controls/labLink.h"
#include "fw/Clipboard.h"
#include "fw/Application.h"
#include "fw/FormBuilder.h"
#include "fw/System.h"
#include "fw/Window.h"
#include "fw/testing.h"

namespace {

using fw::String;
namespace Sim = fw::testing::Sim;
namespace Expect = fw::testing::Expect;

// Drives one labLink in a small window by simulated clicks, with the desktop's URL opener replaced
// by a recorder. A click first runs the window's Clicked handler and goes on to the opener unless
// that handler returns true; what reaches the opener lands in the fixture's opened list. Expected
// boxes and menu choices have to be queued before the click that brings them up. The fixture's
// flags decide how the opener answers, so a test sets them before it clicks.
class LinkWindow : public fw::Window {
 public:
  LinkWindow() {
    SetWidth(300);
    SetHeight(100);
    static const fw::ControlSpec kControls[] = {
        {"lnk", -1, "labLink", nullptr, 0, 10, 10, 200, 20, "", -1, "", {}},
    };
    static const fw::HandlerSpec kHandlers[] = {
        FW_ON(lnk, OnClick, &LinkWindow::Clicked),
    };
    fw::BuildForm(*this, kControls, kHandlers);
  }
  labLink& lnk() { return Get<labLink>("lnk"); }
  // True tells the label that the owner has dealt with the click, so no address is opened; the
  // count goes up either way.
  bool Clicked(labLink&) {
    ++clicks;
    return takeOver;
  }
  int clicks = 0;
  bool takeOver = false;
};

class LinkTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { controls_test::SetUpLibrary(); }
  void SetUp() override {
    // The lambda holds this, so the opener must be taken out again before the fixture goes;
    // TearDown does that.
    fw::SetUrlOpener([this](const String& url) {
      opened.push_back(url.Utf8());
      if (throwOnOpen) throw std::runtime_error("no handler");
      return openerAnswer;
    });
    w = fw::New<LinkWindow>();
    w->Show();
    fw::testing::ProcessEvents();
  }
  void TearDown() override {
    w->Close();
    fw::SetUrlOpener(nullptr);
    // An answer still queued here means that an expected box never came up.
    EXPECT_EQ(Expect::PendingModals(), 0);
  }
  fw::Ref<LinkWindow> w;
  std::vector<std::string> opened;
  bool openerAnswer = true;
  bool throwOnOpen = false;
};

TEST_F(LinkTest, OnlyWebAndMailAddressesAreOpened) {
  struct Case {
    const char* address;
    const char* opens;  // nullptr: an error box, nothing opened
  } cases[] = {
      {"http://www.example.com/", "http://www.example.com/"},
      {"https://example.com/a?b=c", "https://example.com/a?b=c"},
      {"HTTPS://EXAMPLE.COM", "HTTPS://EXAMPLE.COM"},
      {"mailto:info@example.com", "mailto:info@example.com"},
      {"www.example.com", "http://www.example.com"},
      {"WWW.example.com", "http://WWW.example.com"},
      {"file:///etc/passwd", nullptr},
      {"javascript:alert(1)", nullptr},
      {"ftp://example.com", nullptr},
      {"smb://server/share", nullptr},
      {"/usr/bin/xterm", nullptr},
      {"Aktualisieren", nullptr},
      {"http://example.com/\nfile:///x", nullptr},
  };
  for (const Case& c : cases) {
    opened.clear();
    labLink& l = w->lnk();
    // An empty text makes the label behave like a new one: SetURL then fills the text with the
    // address.
    l.SetText("");
    l.SetURL(c.address);
    if (!c.opens) Expect::Message({.title = String("Fehler")}).Answer(1);
    Sim::Click(l, 5, 5);
    if (c.opens) EXPECT_EQ(opened, (std::vector<std::string>{c.opens})) << c.address;
    else EXPECT_TRUE(opened.empty()) << c.address;
    EXPECT_EQ(Expect::PendingModals(), 0) << c.address;
  }
  // The handler runs for refused addresses as well, so all 13 cases count, not just the 6 that
  // open something.
  EXPECT_EQ(w->clicks, static_cast<int>(std::size(cases)));
}

TEST_F(LinkTest, AFailureToOpenShowsAnErrorBoxNotACrash) {
  labLink& l = w->lnk();
  l.SetURL("https://example.com");
  openerAnswer = false;
  Expect::Message({.title = String("Fehler")}).Answer(1);
  Sim::Click(l, 5, 5);
  // openerAnswer is still false, but the throw comes before the return, so this click takes the
  // exception path.
  throwOnOpen = true;
  Expect::Message({.title = String("Fehler")}).Answer(1);
  Sim::Click(l, 5, 5);
  // Both attempts count, because the opener records the address before it throws or returns false.
  EXPECT_EQ(opened.size(), 2u);
  EXPECT_FALSE(fw::testing::TakeUnhandled());
}

TEST_F(LinkTest, ShowsThePointingFingerAndLeavesTheApplicationsCursorAlone) {
  labLink& l = w->lnk();
  l.SetURL("https://example.com");
  EXPECT_EQ(fw::testing::CursorAt(l, 5, 5), fw::MouseCursor::FingerPointer);
  // While the address opens the label shows the wait cursor; a wait cursor
  // the caller set for the whole application stays afterwards.
  fw::MouseCursor during = fw::MouseCursor::Nil;
  // Takes the place of the fixture's recorder, so that the label's cursor can be read while the
  // address is being opened.
  fw::SetUrlOpener([&](const String&) {
    during = l.MouseCursor();
    return true;
  });
  fw::App().SetMouseCursor(fw::MouseCursor::Wait);
  Sim::Click(l, 5, 5);
  EXPECT_EQ(during, fw::MouseCursor::Wait);
  EXPECT_EQ(fw::App().Cursor(), fw::MouseCursor::Wait);
  // Lifts the application's cursor so that the label's own shows again; the finger proves that the
  // label took its wait cursor back.
  fw::App().SetMouseCursor(fw::MouseCursor::Nil);
  EXPECT_EQ(fw::testing::CursorAt(l, 5, 5), fw::MouseCursor::FingerPointer);
}

TEST_F(LinkTest, OwnerMayTakeTheClickOver) {
  labLink& l = w->lnk();
  l.SetURL("https://example.com");
  w->takeOver = true;
  Sim::Click(l, 5, 5);
  EXPECT_TRUE(opened.empty());
  EXPECT_EQ(w->clicks, 1);
}

TEST_F(LinkTest, UrlAndTextRules) {
  labLink& l = w->lnk();
  EXPECT_EQ(l.URL().Utf8(), "");
  l.SetURL("https://a.example");
  EXPECT_EQ(l.Text().Utf8(), "https://a.example");
  EXPECT_EQ(l.HelpTag().Utf8(), "https://a.example");
  // The text still equals the old address, so it moves along with the new one; a text of the
  // caller's own, as below, stays.
  l.SetURL("https://b.example");
  EXPECT_EQ(l.Text().Utf8(), "https://b.example");
  l.SetText("Unsere Seite");
  l.SetURL("https://c.example");
  EXPECT_EQ(l.Text().Utf8(), "Unsere Seite");
  EXPECT_EQ(l.URL().Utf8(), "https://c.example");
  // An empty text opens nothing, whatever the address.
  l.SetText("");
  l.OpenURL();
  EXPECT_TRUE(opened.empty());
}

TEST_F(LinkTest, ContextMenuCopiesTheAddress) {
  labLink& l = w->lnk();
  l.SetText("Unsere Seite");
  l.SetURL("https://c.example");
  Expect::PopUp("Kopieren");
  // The right click opens the menu and does not run the OnClick handler, which is why clicks stays
  // 0.
  Sim::Click(l, 5, 5, /*right=*/true);
  EXPECT_EQ(fw::Clipboard().Text().Utf8(), "https://c.example");
  EXPECT_EQ(w->clicks, 0);
  Expect::PopUp("Aufrufen");
  Sim::Click(l, 5, 5, /*right=*/true);
  EXPECT_EQ(opened, (std::vector<std::string>{"https://c.example"}));
}

}  // namespace
