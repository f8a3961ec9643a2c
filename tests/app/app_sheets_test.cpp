// The small windows: the confirmation sheet, the text input window and the
// first-run introduction, driven through the test seam. Every way out of
// the sheet and the input window is covered, the window's own close button
// included (it must answer "Nein" / hand back nothing).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "windows/Inputwindow.h"
#include "runtime/PickedID.h"
#include "windows/YesNosheet.h"
#include "runtime/ZOVShared.h"
#include "app/introform.h"
#include "controls/ActionBar.h"
#include "controls/labDescription.h"
#include "fw/FolderItem.h"
#include "fw/Label.h"
#include "fw/PushButton.h"
#include "fw/TextField.h"
#include "fw/testing.h"
#include "fw/testing_dialogs.h"
#include "online/Downloadform.h"
#include "prefs/plist.h"
#include "support/Keys.h"

namespace fs = std::filesystem;
using fw::String;
namespace Expect = fw::testing::Expect;
namespace Sim = fw::testing::Sim;

namespace {

// Drives the modal windows as a user would: a test queues a handler with Expect::Modal, then calls
// Ask, AskTableName, AskColumnName or ShowModal, and the handler is given the window to type,
// press or close. Results are read afterwards from the return value and from the statics
// Fensterstatus and PickedID, which outlive the window. Where a press raises a message box, its
// answer has to be queued before that press. TearDown fails a test that left a handler or an
// answer unused.
struct SheetsTest : ::testing::Test {
  void SetUp() override {
    fw::testing::Enable();
    // The windows take the common look, which reads the preferences.
    fs::path file = fs::path(std::getenv("HOME")) / "sheets.plist";
    ZOVShared::Prefs = fw::New<plist>(fw::New<fw::FolderItem>(String(file.string())));
  }
  void TearDown() override {
    // Counted before the Clear calls below, which would otherwise hide a window or box that was
    // expected and did not come.
    EXPECT_EQ(Expect::PendingModals(), 0);
    EXPECT_EQ(Expect::PendingDialogs(), 0);
    Expect::ClearModals();
    Expect::ClearDialogs();
    ZOVShared::Prefs = nullptr;
  }
};

// ---- confirmation sheet ---------------------------------------------------------------------

// First in this file: nothing has answered yet in this run.
TEST_F(SheetsTest, SheetAnswerIsNoBeforeAnyAnswer) { EXPECT_EQ(YesNosheet::Fensterstatus, 0); }

TEST_F(SheetsTest, SheetAsBuilt) {
  YesNosheet& s = YesNosheet::Instance();
  EXPECT_EQ(s.Title().Utf8(), "ZOV - Achtung!");
  EXPECT_EQ(s.Frame(), 8);
  EXPECT_EQ(s.Width(), 464);
  EXPECT_EQ(s.Height(), 172);
  EXPECT_TRUE(s.Resizeable());
  EXPECT_EQ(s.Textfeld().Text().Utf8(), "Sicher");
  EXPECT_EQ(s.btnYes().Caption().Utf8(), "Ja");
  EXPECT_EQ(s.btnNein().Caption().Utf8(), "Nein");
  EXPECT_EQ(s.DefaultButton(), &s.btnYes());
  EXPECT_EQ(s.CancelButton(), &s.btnNein());
  // The tab order runs against the layout: "Ja" comes first although "Nein" stands to its left, at
  // 120 against 257.
  EXPECT_EQ(s.btnYes().TabIndex(), 1);
  EXPECT_EQ(s.btnNein().TabIndex(), 2);
  EXPECT_EQ(s.btnNein().Left(), 120);
  EXPECT_EQ(s.btnYes().Left(), 257);
  EXPECT_TRUE(s.HasBackColor());  // the common look, applied on open
  s.Close();
}

TEST_F(SheetsTest, EveryWayOutOfTheSheetSetsTheAnswer) {
  struct Case {
    const char* way;
    std::function<void(YesNosheet&)> act;
    int answer;
  } cases[] = {
      {"Return", [](YesNosheet& w) { Sim::Key(w, Keys::Return); }, 1},
      {"Escape", [](YesNosheet& w) { Sim::Key(w, Keys::Escape); }, 2},
      {"click Ja", [](YesNosheet& w) { Sim::Click(w.btnYes(), 5, 5); }, 1},
      {"click Nein", [](YesNosheet& w) { Sim::Click(w.btnNein(), 5, 5); }, 2},
      {"Ja again", [](YesNosheet& w) { w.btnYes().Push(); }, 1},
      // After a "Ja", the close button must not leave that "Ja" standing.
      {"close button", [](YesNosheet& w) { w.Close(); }, 2},
  };
  // The rows share the static Fensterstatus and run in order. "Ja again" has to stay directly
  // before "close button": after a "Nein", the 2 left standing would pass for the close button's
  // own answer.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.way);
    String shown;
    // The text is copied out while the sheet is open, because act ends it; the comparison waits
    // until Ask has returned.
    Expect::Modal<YesNosheet>([&](YesNosheet& w) {
      shown = w.Textfeld().Text();
      c.act(w);
    });
    bool yes = YesNosheet::Ask("Wollen Sie den ausgewählten Datensatz wirklich löschen?");
    EXPECT_EQ(shown.Utf8(), "Wollen Sie den ausgewählten Datensatz wirklich löschen?");
    EXPECT_EQ(YesNosheet::Fensterstatus, c.answer);
    EXPECT_EQ(yes, c.answer == 1);
  }
}

TEST_F(SheetsTest, EachUseStartsFromANewSheet) {
  // The question stays only for the sheet it was put in.
  Expect::Modal<YesNosheet>([](YesNosheet& w) { w.btnYes().Push(); });
  EXPECT_TRUE(YesNosheet::Ask("Erste Frage?"));
  YesNosheet& next = YesNosheet::Instance();
  EXPECT_EQ(next.Textfeld().Text().Utf8(), "Sicher");
  // Shown within a window, as the list control does.
  auto parent = fw::New<fw::Window>();
  // Ask is bypassed here: the caller puts the question into the instance itself and takes the
  // answer from Fensterstatus.
  next.Textfeld().SetText("Zweite Frage?");
  Expect::Modal<YesNosheet>([](YesNosheet& w) { w.btnNein().Push(); });
  next.ShowModalWithin(*parent);
  EXPECT_EQ(YesNosheet::Fensterstatus, 2);
  parent->Close();
}

// ---- text input window ----------------------------------------------------------------------

TEST_F(SheetsTest, InputCleaning) {
  // The rows fix the order of the steps. Two blanks give "_": the first is replaced, then the one
  // left at the end is trimmed. Trimming before replacing would turn " Kasse" into "Kasse" instead
  // of "_Kasse". Tabs and line ends are dropped wherever they stand, without becoming "_".
  struct Case {
    const char* typed;
    const char* cleaned;
  } cases[] = {
      {"Meine Tabelle", "Meine_Tabelle"},
      {"eins zwei drei", "eins_zwei drei"},  // only the first blank
      {" Kasse", "_Kasse"},
      {"Kasse ", "Kasse_"},
      {"  ", "_"},
      {"", ""},
      {"\t\n", ""},
      {"Ta\tbelle\n", "Tabelle"},
      {"Geld!$'", "Geld!$'"},
      {"Übersicht", "Uebersicht"},
      {"Leergut Rückgabe", "Leergut_Rueckgabe"},
      {"Straße", "Strasse"},
      {"Città è più", "Citta_e piu"},
      {"Ørsted", "rsted"},  // a letter without a spelling of its own is dropped
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    String out = Inputwindow::CleanInput(c.typed);
    EXPECT_EQ(out.Utf8(), c.cleaned);
    // Read as unsigned, the bytes of a multi-byte UTF-8 letter are 0x80 or more, so one that
    // slipped through breaks the upper bound.
    for (unsigned char ch : out.Utf8()) EXPECT_TRUE(ch >= 0x20 && ch <= 0x7E);
  }
}

TEST_F(SheetsTest, SafeNamesForUserTablesAndColumns) {
  // Both checks want a letter first and refuse quotes, semicolons and "!". The table check also
  // refuses blanks, the prefix "sqlite_" and the program's own table names, the last two without
  // regard to case. Own names are compared whole: "Docs" is refused, "DocsX" is taken.
  struct Case {
    const char* name;
    bool table, column;
  } cases[] = {
      {"Kasse2", true, true},
      {"Meine_Tabelle", true, true},
      {"a", true, true},
      {"_Kasse", false, false},
      {"2Kasse", false, false},
      {"Kasse_", true, true},
      // A column may have a name of several words (the first blank came
      // through as "_"); a table may not.
      {"eins_zwei drei", false, true},
      {"Bar_Geld Kasse", false, true},
      {"Bar Geld", false, true},
      {" Bar", false, false},
      {"Geld!", false, false},
      {"x\"y", false, false},
      {"a;DROP", false, false},
      {"sqlite_master", false, true},
      {"SQLITE_x", false, true},
      {"Docs", false, true},
      {"docs", false, true},
      {"FIRMA", false, true},
      {"Tabellen", false, true},
      {"Database", false, true},
      {"DocsX", true, true},
      {"", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The names go in uncleaned, so "Bar Geld" is judged with its blank; through the window it
    // would arrive as "Bar_Geld".
    EXPECT_EQ(Inputwindow::IsAllowedTableName(c.name), c.table);
    EXPECT_EQ(Inputwindow::IsAllowedColumnName(c.name), c.column);
  }
}

TEST_F(SheetsTest, InputAsBuiltAndForANewColumn) {
  Inputwindow& w = Inputwindow::Instance();
  EXPECT_EQ(w.Title().Utf8(), "Eingabe");
  EXPECT_EQ(w.Width(), 567);
  EXPECT_EQ(w.Height(), 281);
  EXPECT_EQ(w.Headerbar().HeaderText().Utf8(), "Neu zu anlegenden Tabellenname eingeben");
  EXPECT_EQ(w.Label1().Text().Utf8(), "Tabellenname");
  EXPECT_TRUE(w.labDescription1().Visible());
  EXPECT_EQ(w.DefaultButton(), &w.PushButton1());
  EXPECT_EQ(w.CancelButton(), &w.PushButton2());
  EXPECT_FALSE(w.NewColumn());
  // This reference keeps the first window alive after it closes. Without it, reading w further
  // down could touch a destroyed object, and the new window might get the same address, which
  // would upset the comparison of the two.
  fw::Ref<fw::Object> first = w.SharedFromThis();  // to look at it once closed

  // The handler sees the column texts although the window was built with the table texts, so
  // AskColumnName changes them before it shows the window.
  Expect::Modal<Inputwindow>([](Inputwindow& in) {
    EXPECT_EQ(in.Headerbar().HeaderText().Utf8(), "Neuen Spaltennamen eingeben");
    EXPECT_EQ(in.Label1().Text().Utf8(), "Spaltennamen eingeben");
    EXPECT_FALSE(in.labDescription1().Visible());
    Sim::Type(in.txName(), "Betrag netto");
    Expect::Message({.title = String("Spaltenname"), .message = String("Die Spalte erhält den Namen \"Betrag_netto\".")})
        .Answer(1);
    Sim::Key(in, Keys::Return);
  });
  // This call takes over the instance opened at the top of the test, which is why w is closed
  // later without a Close of its own.
  EXPECT_EQ(Inputwindow::AskColumnName().Utf8(), "Betrag_netto");
  // A column of three words is taken, its first blank as "_".
  Expect::Modal<Inputwindow>([](Inputwindow& in) {
    EXPECT_EQ(in.labDescription2().Text().Utf8(), "Keine Umlaute (ä,ö usw.) und keine Sonderzeichen (!\"§$ usw.).");
    Sim::Type(in.txName(), "Bar Geld Kasse");
    Expect::Message({.title = String("Spaltenname")}).Answer(1);
    Sim::Key(in, Keys::Return);
    EXPECT_TRUE(in.IsClosed());
  });
  EXPECT_EQ(Inputwindow::AskColumnName().Utf8(), "Bar_Geld Kasse");

  // The next use shows the texts as built and an empty line.
  EXPECT_TRUE(w.IsClosed());
  Inputwindow& again = Inputwindow::Instance();
  EXPECT_NE(&again, &w);
  EXPECT_FALSE(again.IsClosed());
  EXPECT_EQ(again.Headerbar().HeaderText().Utf8(), "Neu zu anlegenden Tabellenname eingeben");
  EXPECT_EQ(again.Label1().Text().Utf8(), "Tabellenname");
  EXPECT_TRUE(again.labDescription1().Visible());
  EXPECT_EQ(again.txName().Text().Utf8(), "");
  again.Close();
}

TEST_F(SheetsTest, EveryWayOutOfTheInputWindow) {
  // picked is what both AskTableName and PickedID must hold, "" meaning nothing chosen. "Neue
  // Kasse" needs a box because cleaning changes it, "Lager2" does not. A lone tab cleans to "" and
  // ends like the empty line, with no box.
  struct Case {
    const char* way;
    std::function<void(Inputwindow&)> act;
    const char* picked;
  } cases[] = {
      {"OK by Return",
       [](Inputwindow& w) {
         Sim::Type(w.txName(), "Neue Kasse");
         Expect::Message({.title = String("Tabellenname")}).Answer(1);
         Sim::Key(w, Keys::Return);
       },
       "Neue_Kasse"},
      {"OK by click", [](Inputwindow& w) { w.txName().SetText("Lager2"); Sim::Click(w.PushButton1(), 5, 5); },
       "Lager2"},
      {"Abbrechen by Escape", [](Inputwindow& w) { Sim::Type(w.txName(), "Kasse"); Sim::Key(w, Keys::Escape); }, ""},
      {"Abbrechen by click", [](Inputwindow& w) { w.txName().SetText("Kasse"); w.PushButton2().Push(); }, ""},
      {"close button", [](Inputwindow& w) { w.txName().SetText("Kasse"); w.Close(); }, ""},
      {"empty line", [](Inputwindow& w) { w.PushButton1().Push(); }, ""},
      {"tabs only", [](Inputwindow& w) { w.txName().SetText("\t"); w.PushButton1().Push(); }, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.way);
    // A value left from before makes the "" cases count: PickedID has to be emptied, not merely
    // left unset.
    ZOVShared::PickedID = "from before";
    Expect::Modal<Inputwindow>(c.act);
    EXPECT_EQ(Inputwindow::AskTableName().Utf8(), c.picked);
    EXPECT_EQ(ZOVShared::PickedID.Utf8(), c.picked);
  }
}

// A name the cleaning changes is told before it is used: "Abbrechen" keeps
// the window open with the text typed, OK takes the name told; a name kept
// as typed is taken without a question.
TEST_F(SheetsTest, AChangedNameIsToldBeforeItIsUsed) {
  Expect::Modal<Inputwindow>([](Inputwindow& w) {
    w.txName().SetText("Leergut Rückgabe");
    Expect::Message({.title = String("Tabellenname"),
                     .message = String("Die Tabelle erhält den Namen \"Leergut_Rueckgabe\".")})
        .Answer(0);
    w.PushButton1().Push();
    EXPECT_FALSE(w.IsClosed());
    EXPECT_EQ(w.txName().Text().Utf8(), "Leergut Rückgabe");
    // The name reaches PickedID only after the box is answered with OK; turning it down leaves the
    // line as typed and nothing picked.
    EXPECT_EQ(ZOVShared::PickedID.Utf8(), "");
    Expect::Message({.title = String("Tabellenname")}).Answer(1);
    w.PushButton1().Push();
    EXPECT_TRUE(w.IsClosed());
  });
  EXPECT_EQ(Inputwindow::AskTableName().Utf8(), "Leergut_Rueckgabe");
  // Taken as a starting count, because the two boxes above are already recorded; an unchanged name
  // must add none.
  const size_t told = fw::testing::Recorded::Messages().size();
  Expect::Modal<Inputwindow>([](Inputwindow& w) {
    w.txName().SetText("Leergut");
    w.PushButton1().Push();
  });
  EXPECT_EQ(Inputwindow::AskTableName().Utf8(), "Leergut");
  EXPECT_EQ(fw::testing::Recorded::Messages().size(), told);
}

TEST_F(SheetsTest, UnsafeTableNamesAreRefusedUntilCorrected) {
  // Each name breaks a different part of the table rule or breaks it in another place. "x y z"
  // becomes "x_y z" and still holds a blank. Only the refusal box is queued for it, so the check
  // has to come before the box that tells a changed name.
  const char* refused[] = {"Docs", "sqlite_x", "1Tabelle", "Geld!", "a\"b", "x y z"};
  for (const char* name : refused) {
    SCOPED_TRACE(name);
    Expect::Modal<Inputwindow>([&](Inputwindow& w) {
      w.txName().SetText(name);
      Expect::Message({.title = String("Name nicht erlaubt!")}).Answer(1);
      w.PushButton1().Push();
      EXPECT_FALSE(w.IsClosed());  // still open for a correction
      EXPECT_EQ(ZOVShared::PickedID.Utf8(), "");
      // Cleaning leaves "Kasse3" as it is, so this press needs no further answer and closes the
      // window.
      w.txName().SetText("Kasse3");
      w.PushButton1().Push();
      EXPECT_TRUE(w.IsClosed());
    });
    EXPECT_EQ(Inputwindow::AskTableName().Utf8(), "Kasse3");
  }
  // A column may carry a program table's name, never an unsafe one.
  Expect::Modal<Inputwindow>([](Inputwindow& w) {
    w.txName().SetText("Docs");
    w.PushButton1().Push();
  });
  EXPECT_EQ(Inputwindow::AskColumnName().Utf8(), "Docs");
  Expect::Modal<Inputwindow>([](Inputwindow& w) {
    w.txName().SetText("a-b");
    Expect::Message({.title = String("Name nicht erlaubt!")}).Answer(1);
    w.PushButton1().Push();
    // Leaving by "Abbrechen" after a refusal must not hand the refused name back, so the result is
    // empty.
    w.PushButton2().Push();
  });
  EXPECT_EQ(Inputwindow::AskColumnName().Utf8(), "");
}

// ---- introduction -----------------------------------------------------------------------------

int OpenDownloadWindows() {
  // A window may be closed and still listed, so closed ones are left out of the count.
  int n = 0;
  for (int i = 0; i < fw::WindowCount(); ++i)
    if (dynamic_cast<Downloadform*>(fw::WindowAt(i)) && !fw::WindowAt(i)->IsClosed()) ++n;
  return n;
}

void CloseDownloadWindows() {
  // Going from the last index down, a window that leaves the list on Close moves only entries
  // already visited.
  for (int i = fw::WindowCount() - 1; i >= 0; --i)
    if (auto* d = dynamic_cast<Downloadform*>(fw::WindowAt(i))) d->Close();
}

TEST_F(SheetsTest, IntroductionIsCentredAndOkOpensTheDownloads) {
  // The fixed screen makes the centred position certain: (1440 - 778) / 2 = 331.
  fw::testing::Screens::Set({{1440, 900}});
  // A download window left open by another test would spoil the count of exactly one.
  CloseDownloadWindows();
  Expect::Modal<introform>([](introform& w) {
    EXPECT_EQ(w.Title().Utf8(), "Einführung");
    EXPECT_EQ(w.Width(), 778);
    EXPECT_EQ(w.Left(), 331);
    EXPECT_FALSE(w.Resizeable());
    auto& ok = w.Get<fw::PushButton>("PushButton1");
    EXPECT_EQ(ok.Caption().Utf8(), "OK");
    // Its one button is the default: Return presses it, as Space does.
    EXPECT_TRUE(ok.Default());
    EXPECT_FALSE(ok.Cancel());
    EXPECT_NE(w.Get<fw::Label>("Label1").Text().Utf8().find("Einstellungen"), std::string::npos);
    fw::testing::Sim::Key(w, "\r");
    EXPECT_TRUE(w.IsClosed());
  });
  fw::Shared<introform>().ShowModal();
  // The download window is counted after ShowModal has returned, so it has to outlive the
  // introduction that opened it.
  EXPECT_EQ(OpenDownloadWindows(), 1);
  CloseDownloadWindows();
  fw::testing::Screens::Clear();
}

TEST_F(SheetsTest, IntroductionClosedByItsCloseButtonOpensNothing) {
  CloseDownloadWindows();
  // The close button ends the modal run just as OK does; only the missing download window tells
  // the two apart.
  Expect::Modal<introform>([](introform& w) { w.Close(); });
  fw::Shared<introform>().ShowModal();
  EXPECT_EQ(OpenDownloadWindows(), 0);
}

}  // namespace
