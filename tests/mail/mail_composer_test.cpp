// The two mail composers as windows: their forms and the resizable one's
// anchors, the keys between the fields, the recipient completion from the
// clients' addresses, the attachment by drop and by the file dialog, which
// menu items send at once and which ask first, Ctrl+Q's quit, and the
// open-composer flag.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "controls/ActionBar.h"
#include "controls/AutoComplete.h"
#include "fw/Canvas.h"
#include "fw/Clipboard.h"
#include "fw/DragItem.h"
#include "fw/CredentialStore.h"
#include "fw/FolderItem.h"
#include "fw/Label.h"
#include "fw/ProgressBar.h"
#include "fw/PushButton.h"
#include "fw/SQLiteDatabase.h"
#include "fw/System.h"
#include "fw/TextArea.h"
#include "fw/TextField.h"
#include "fw/Window.h"
#include "fw/testing.h"
#include "fw/testing_dragdrop.h"
#include "mail/MailWindows.h"
#include "mail/sendmail.h"
#include "mail/sendmailpec.h"
#include "prefs/plist.h"
#include "prefs/plistDict.h"
#include "runtime/ZOVShared.h"
#include "support/CloseAllWindows.h"
#include "support/TempFolderTest.h"

namespace {

using fw::String;
namespace Expect = fw::testing::Expect;
namespace Sim = fw::testing::Sim;

const char* const kWarning = "Unter Einstellungen bitte die Serverdaten für den SMTP Server eingeben!";
const char* const kWarningPec = "Unter Einstellungen bitte die Serverdaten für den SMTP PEC Server eingeben!";
const char* const kAsk = "Soll das Mail jetzt gesendet werden?";
const char* const kNoRecipient = "Es fehlt der Empfänger!";

class Composer : public support::TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    fw::testing::Enable();
    fw::testing::Credentials::UseMemory();
    ZOVShared::Prefs = fw::New<plist>(At("prefs.plist"));
    ComposerOpen = false;
  }
  void TearDown() override {
    for (auto& w : held)
      if (!w->IsClosed()) w->Close();
    support::CloseAllWindowsAndCheckSeam();
    held.clear();
    ZOVShared::DataDB = nullptr;
    ZOVShared::Prefs = nullptr;
    fw::testing::Credentials::UseSystem();
    TempFolderTest::TearDown();
  }
  // A database whose Clients hold these mail addresses (nullptr: NULL).
  void Clients(std::initializer_list<const char*> mails) {
    ZOVShared::DataDB = fw::New<fw::SQLiteDatabase>(String((root / "db.sqlite").string()));
    ASSERT_TRUE(ZOVShared::DataDB->CreateDatabaseFile());
    ASSERT_TRUE(ZOVShared::DataDB->SQLExecute("CREATE TABLE Clients (ID INTEGER PRIMARY KEY, Mail TEXT)"));
    for (const char* m : mails)
      ASSERT_TRUE(m ? ZOVShared::DataDB->SQLExecute("INSERT INTO Clients (Mail) VALUES (?)", String(m))
                    : ZOVShared::DataDB->SQLExecute("INSERT INTO Clients (Mail) VALUES (NULL)"));
  }
  // The shared composer, shown (no account: it warns once when it opens).
  template <class W>
  W& Open(bool warns = true) {
    if (warns) Expect::Message({.message = String(std::is_same_v<W, sendmail> ? kWarning : kWarningPec)}).Answer(1);
    W& w = fw::Shared<W>();
    held.push_back(w.SharedFromThis().template As<fw::Window>());
    w.Show();
    fw::testing::ProcessEvents();
    return w;
  }
  fw::Ref<fw::DragItem> Files(std::initializer_list<std::string> names) {
    auto item = fw::New<fw::DragItem>();
    bool first = true;
    for (const std::string& n : names) {
      Put(n, "x");
      if (!first) item->AddItem();
      item->SetFolderItem(At(n));
      first = false;
    }
    return item;
  }
  std::vector<fw::Ref<fw::Window>> held;
};

struct Place {
  const char* control;
  int left, top, width, height;
};

TEST_F(Composer, BothFormsHoldTheirControlsWhereTheyBelong) {
  const struct {
    bool pec;
    const char* title;
    int width, height;
    bool resizable;
    std::vector<Place> places;
  } forms[] = {
      {false, "Mail", 1035, 642, true,
       {{"txtan", 115, 120, 303, 22}, {"subjectFld", 115, 158, 303, 22}, {"txtBody", 115, 193, 684, 294},
        {"fileFld", 115, 511, 684, 22}, {"mailbar", 115, 570, 592, 20}, {"btnClose", 747, 570, 115, 20},
        {"btclose", 874, 570, 120, 20}, {"Canvas1", 874, 122, 128, 134}, {"lbtext", 480, 123, 306, 20}}},
      {true, "PEC MAIL", 989, 648, false,
       {{"txtan", 115, 120, 303, 22}, {"txtBody", 115, 193, 620, 240}, {"fileFld", 115, 457, 620, 22},
        {"mailbar", 115, 507, 620, 20}, {"btnClose", 722, 591, 115, 20}, {"btclose", 849, 591, 120, 20},
        {"Canvas1", 841, 108, 128, 134}, {"Label8", 115, 591, 685, 37}}},
  };
  for (const auto& f : forms) {
    SCOPED_TRACE(f.title);
    MailComposer& w = f.pec ? static_cast<MailComposer&>(Open<sendmailpec>()) : Open<sendmail>();
    EXPECT_EQ(w.Title().Utf8(), f.title);
    EXPECT_EQ(w.Width(), f.width);
    EXPECT_EQ(w.Height(), f.height);
    EXPECT_EQ(w.Resizeable(), f.resizable);
    EXPECT_FALSE(w.MaximizeButton());
    for (const Place& p : f.places) {
      SCOPED_TRACE(p.control);
      fw::RectControl* c = w.FindControl(p.control);
      ASSERT_TRUE(c);
      EXPECT_EQ(c->Left(), p.left);
      EXPECT_EQ(c->Top(), p.top);
      EXPECT_EQ(c->Width(), p.width);
      EXPECT_EQ(c->Height(), p.height);
    }
    // The sender field sits in the header band; the attachment field is
    // read-only; no button is pressed by Return, Escape cancels.
    EXPECT_EQ(w.fromAddressFld().Parent(), &w.HeaderBar());
    EXPECT_TRUE(w.fileFld().ReadOnly());
    EXPECT_EQ(w.DefaultButton(), nullptr);
    EXPECT_EQ(w.CancelButton(), &w.btnClose());
    EXPECT_FALSE(w.mailbar().Visible());
    EXPECT_EQ(w.mailbar().Maximum(), 0);
    EXPECT_EQ(w.Label1().Text().Utf8(), "Anhänge per Drag and Drop in das obere Feld ziehen oder CTRL+G");
    EXPECT_EQ(w.FindControl("lbtext") != nullptr, !f.pec);
    EXPECT_EQ(w.FindControl("Label8") != nullptr, f.pec);
    EXPECT_EQ(w.Focus(), &w.txtBody());
    w.Close();
    fw::testing::ProcessEvents();
  }
}

TEST_F(Composer, EnlargingTheOrdinaryComposerWidensTheBodyAndKeepsTheButtonsAtTheBottomRight) {
  sendmail& w = Open<sendmail>();
  w.SetWidth(1035 + 200);
  w.SetHeight(642 + 100);
  fw::testing::ProcessEvents();
  const std::vector<Place> places = {
      {"cnvVerlauf1", 0, 1, 1235, 96},      {"txtan", 115, 120, 303, 22},   {"txtBody", 115, 193, 884, 394},
      {"fileFld", 115, 611, 884, 22},       {"Label7", 20, 611, 83, 20},    {"Label1", 115, 637, 533, 12},
      {"mailbar", 115, 670, 792, 20},       {"btnClose", 947, 670, 115, 20}, {"btclose", 1074, 670, 120, 20},
      {"Canvas1", 874, 122, 128, 134},      {"subjectFld", 115, 158, 303, 22},
  };
  for (const Place& p : places) {
    SCOPED_TRACE(p.control);
    fw::RectControl& c = *w.FindControl(p.control);
    EXPECT_EQ(c.Left(), p.left);
    EXPECT_EQ(c.Top(), p.top);
    EXPECT_EQ(c.Width(), p.width);
    EXPECT_EQ(c.Height(), p.height);
  }
}

TEST_F(Composer, ArrowsAndReturnMoveBetweenTheFields) {
  sendmail& w = Open<sendmail>();
  const String up = fw::Chr(30), down = fw::Chr(31);
  struct Row {
    fw::RectControl* from;
    String key;
    fw::RectControl* to;  // the focus afterwards
  };
  const Row rows[] = {
      {&w.fromAddressFld(), down, &w.txtan()},  {&w.fromAddressFld(), "\r", &w.fromAddressFld()},
      {&w.txtan(), down, &w.subjectFld()},      {&w.txtan(), "\r", &w.subjectFld()},
      {&w.txtan(), up, &w.fromAddressFld()},    {&w.subjectFld(), down, &w.txtBody()},
      {&w.subjectFld(), "\r", &w.txtBody()},    {&w.subjectFld(), up, &w.txtan()},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.from->Name().Utf8() + " " + std::to_string(fw::Asc(r.key)));
    Sim::Key(*r.from, r.key);
    EXPECT_EQ(w.Focus(), r.to);
  }
  EXPECT_EQ(w.fromAddressFld().Text().Utf8(), "");  // Return typed nothing there
  // Up in the body moves the caret until it stands at the very start.
  w.txtBody().SetText("eins\nzwei");
  w.txtBody().SetSelStart(7);
  Sim::Key(w.txtBody(), up);
  EXPECT_EQ(w.Focus(), &w.txtBody());
  EXPECT_LT(w.txtBody().SelStart(), 5);  // on the first line
  w.txtBody().SetSelStart(0);
  Sim::Key(w.txtBody(), up);
  EXPECT_EQ(w.Focus(), &w.subjectFld());
  // Return in the body breaks the line; it never sends.
  w.txtBody().SetText("");
  Sim::Type(w.txtBody(), "a");
  Sim::Key(w.txtBody(), "\r");
  EXPECT_EQ(w.txtBody().Text().Utf8(), "a\n");
  EXPECT_TRUE(w.IsOpen());
}

TEST_F(Composer, TheRecipientIsCompletedFromTheClientsAddressesInTheirRowOrder) {
  Clients({"Zora@example.it", "", nullptr, "ANNA@example.org", "anna.b@example.it", "ANNA@example.org"});
  sendmail& w = Open<sendmail>();
  EXPECT_EQ(w.txtan().Words, (std::vector<String>{"Zora@example.it", "ANNA@example.org", "anna.b@example.it",
                                                  "ANNA@example.org"}));
  EXPECT_FALSE(w.txtan().AcceptTabs());
  Sim::Type(w.txtan(), "an");
  EXPECT_EQ(w.txtan().Text().Utf8(), "ANNA@example.org");
  EXPECT_EQ(w.txtan().SelStart(), 2);
  EXPECT_EQ(w.txtan().SelLength(), 14);
  // Backspace takes the proposal away and proposes nothing until the next key.
  Sim::Key(w.txtan(), "\b");
  EXPECT_EQ(w.txtan().Text().Utf8(), "AN");
  Sim::Type(w.txtan(), "na.");
  EXPECT_EQ(w.txtan().Text().Utf8(), "anna.b@example.it");
  Sim::Key(w.txtan(), "\r");  // the proposal stays, the focus moves on
  EXPECT_EQ(w.txtan().Text().Utf8(), "anna.b@example.it");
  EXPECT_EQ(w.Focus(), &w.subjectFld());
  // A second address after a comma is not completed; the subject never is.
  w.txtan().SetText("");
  Sim::Type(w.txtan(), "x@y.it, zo");
  EXPECT_EQ(w.txtan().Text().Utf8(), "x@y.it, zo");
  Sim::Type(w.subjectFld(), "an");
  EXPECT_EQ(w.subjectFld().Text().Utf8(), "an");
  EXPECT_TRUE(w.subjectFld().Words.empty());
}

TEST_F(Composer, WithoutClientsTheComposerOpensWithoutCompletion) {
  // No database, then one without the table: the list stays empty.
  EXPECT_TRUE(Open<sendmail>().txtan().Words.empty());
  fw::Shared<sendmail>().Close();
  fw::testing::ProcessEvents();
  ZOVShared::DataDB = fw::New<fw::SQLiteDatabase>(String((root / "empty.sqlite").string()));
  ASSERT_TRUE(ZOVShared::DataDB->CreateDatabaseFile());
  EXPECT_TRUE(Open<sendmailpec>().txtan().Words.empty());
}

TEST_F(Composer, ADroppedFileBecomesTheAttachmentAndTheNextDropReplacesIt) {
  for (bool pec : {false, true}) {
    SCOPED_TRACE(pec ? "PEC" : "Mail");
    MailComposer& w = pec ? static_cast<MailComposer&>(Open<sendmailpec>()) : Open<sendmail>();
    // Of three files the first; any file, also one without an extension.
    EXPECT_NE(Sim::Drop(w.fileFld(), 10, 10, *Files({"Rechnung.pdf", "b.txt", "c"})), fw::DragItem::ActionNone);
    EXPECT_EQ(w.fileFld().Text().Utf8(), (root / "Rechnung.pdf").string());
    Sim::Drop(w.txtBody(), 30, 30, *Files({"README"}));
    EXPECT_EQ(w.fileFld().Text().Utf8(), (root / "README").string());
    EXPECT_EQ(w.txtBody().Text().Utf8(), "");  // the body takes no path
    // Dragged text is no file: nothing changes.
    auto text = fw::New<fw::DragItem>();
    text->SetText("/etc/passwd");
    EXPECT_EQ(Sim::Drop(w.fileFld(), 10, 10, *text), fw::DragItem::ActionNone);
    EXPECT_EQ(w.fileFld().Text().Utf8(), (root / "README").string());
    // Typing does not change the attachment.
    Sim::Type(w.fileFld(), "x");
    EXPECT_EQ(w.fileFld().Text().Utf8(), (root / "README").string());
    w.Close();
    fw::testing::ProcessEvents();
  }
}

TEST_F(Composer, AnhangEinfuegenAsksForAFileFromTheHomeFolder) {
  sendmail& w = Open<sendmail>();
  Put("Angebot.odt", "x");
  Expect::OpenFile(String((root / "Angebot.odt").string()));
  Sim::Key(w, "g", Sim::Control);
  EXPECT_EQ(w.fileFld().Text().Utf8(), (root / "Angebot.odt").string());
  const auto& dialog = fw::testing::Recorded::FileDialogs().back();
  EXPECT_EQ(dialog.kind, 0);
  EXPECT_EQ(dialog.title.Utf8(), "Datei zum Mail hinzufügen");
  EXPECT_EQ(dialog.filter.Utf8(), "");
  EXPECT_EQ(dialog.folder.Utf8(), std::string(std::getenv("HOME")));
  // Cancelled: the attachment stays.
  Expect::OpenFile(nullptr);
  EXPECT_FALSE(w.InvokeMenuHandler("MailAnhangeinfügen"));  // goes on to the application
  EXPECT_EQ(w.fileFld().Text().Utf8(), (root / "Angebot.odt").string());
}

TEST_F(Composer, SichernAsksBeforeSendingAndNeinSendsNothing) {
  // The send routine's first check shows whether it ran.
  const struct {
    const char* item;
    bool asks;
  } items[] = {{"AblageSichern", true}, {"MailMailsenden", false}};
  for (bool pec : {false, true}) {
    MailComposer& w = pec ? static_cast<MailComposer&>(Open<sendmailpec>()) : Open<sendmail>();
    for (const auto& it : items) {
      SCOPED_TRACE(std::string(pec ? "PEC " : "Mail ") + it.item);
      const std::size_t before = fw::testing::Recorded::Messages().size();
      if (it.asks) {
        Expect::Message({.message = String(kAsk)}).Answer("&Nein");
        EXPECT_TRUE(w.InvokeMenuHandler(it.item));
        EXPECT_EQ(fw::testing::Recorded::Messages().size(), before + 1);  // the question only
        EXPECT_TRUE(w.IsOpen());
        Expect::Message({.message = String(kAsk)}).Answer("&Ja");
      }
      Expect::Message({.message = String(kNoRecipient)}).Answer(1);
      EXPECT_TRUE(w.InvokeMenuHandler(it.item));
      EXPECT_EQ(w.Focus(), &w.txtan());
      EXPECT_TRUE(w.IsOpen());
    }
    // "Senden" sends at once, without a question.
    Expect::Message({.message = String(kNoRecipient)}).Answer(1);
    w.btclose().Push();
    w.Close();
    fw::testing::ProcessEvents();
  }
}

TEST_F(Composer, AbbrechenClosesWithoutAQuestionAndTheFlagFollowsBothComposers) {
  sendmail& mail = Open<sendmail>();
  sendmailpec& pec = Open<sendmailpec>();
  EXPECT_TRUE(ComposerOpen);
  EXPECT_EQ(sendmail::OpenComposer(), &mail);
  EXPECT_EQ(sendmailpec::OpenComposer(), &pec);
  mail.txtBody().SetText("Entwurf");
  mail.btnClose().Push();
  fw::testing::ProcessEvents();
  EXPECT_FALSE(mail.IsOpen());
  EXPECT_EQ(sendmail::OpenComposer(), nullptr);
  EXPECT_TRUE(ComposerOpen);  // the certified composer is still open
  Sim::Key(pec, fw::Chr(27));  // Escape: "Abbrechen"
  fw::testing::ProcessEvents();
  EXPECT_FALSE(pec.IsOpen());
  EXPECT_FALSE(ComposerOpen);
  // The next one is a fresh window with empty fields.
  sendmail& again = Open<sendmail>();
  EXPECT_NE(&again, &mail);
  EXPECT_EQ(again.txtBody().Text().Utf8(), "");
}

TEST_F(Composer, WithoutACredentialStoreTheComposerAsksForThePasswordWhenItSends) {
  fw::testing::Credentials::UseUnavailable();
  ZOVShared::Prefs->root->SetString("smtpserver", "127.0.0.1");
  ZOVShared::Prefs->root->SetString("user1", "anna");
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    sendmail& w = Open<sendmail>(false);  // server and user set: no warning
    Expect::Modal<Passform>([](Passform& p) {
      EXPECT_EQ(p.TextField1().Text().Utf8(), "");
      Sim::Type(p.TextField1(), "geheim 1");
      p.btok().Push();
    });
    Expect::Message({.message = String(kNoRecipient)}).Answer(1);
    w.btclose().Push();
    EXPECT_EQ(w.pass1.Utf8(), "geheim 1");
    // Asked once per window: the next sending uses it.
    Expect::Message({.message = String(kNoRecipient)}).Answer(1);
    w.btclose().Push();
    w.Close();
    fw::testing::ProcessEvents();
  }
  // Written nowhere.
  ASSERT_TRUE(ZOVShared::Prefs->Save());
  EXPECT_EQ(Get("prefs.plist").find("geheim"), std::string::npos);
  EXPECT_TRUE(fw::testing::Credentials::MemoryItems().empty());
}

// The composer's ports: on a store without them it leaves their defaults as
// text, the type the settings dialog stores them with (a number there would
// refuse the ports typed later); ports stored as numbers, as earlier versions
// left them, and as text are read alike.
TEST_F(Composer, ThePortsAreTheTextTheSettingsDialogKeepsAndNumbersAreReadToo) {
  sendmail& w = Open<sendmail>();
  EXPECT_EQ(w.smtp, 25);
  EXPECT_EQ(w.pop, 110);
  plistDict& p = *ZOVShared::Prefs->root;
  for (const char* key : {"smtpport", "popport"}) EXPECT_EQ(p.GetType(key).Utf8(), "string") << key;
  EXPECT_EQ(p.GetValue("smtpport").Utf8(), "25");
  w.Close();
  fw::testing::ProcessEvents();
  p.Remove("smtpport");
  p.SetInteger("smtpport", 2571);
  p.SetString("popport", "2573");
  sendmail& again = Open<sendmail>();
  EXPECT_EQ(again.smtp, 2571);
  EXPECT_EQ(again.pop, 2573);
}

// The warning names server data only when the settings lack them (server or
// user); a password the credential store does not give is asked for when
// the mail is sent, as it is without a store.
TEST_F(Composer, TheServerDataWarningComesOnlyWhenServerOrUserIsMissing) {
  const struct {
    const char* server;
    const char* user;
    bool storeAvailable;
    bool warns;
  } cases[] = {
      {"127.0.0.1", "anna", false, false}, {"127.0.0.1", "anna", true, false}, {"", "anna", true, true},
      {"127.0.0.1", "", true, true},       {"  ", "anna", false, true},
  };
  for (bool pec : {false, true}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(pec ? "PEC " : "Mail ") + "'" + c.server + "' '" + c.user + "'" +
                   (c.storeAvailable ? " store" : " no store"));
      if (c.storeAvailable) fw::testing::Credentials::UseMemory();
      else fw::testing::Credentials::UseUnavailable();
      ZOVShared::Prefs->root->SetString(pec ? "smtppec" : "smtpserver", c.server);
      ZOVShared::Prefs->root->SetString(pec ? "userpec" : "user1", c.user);
      MailComposer& w = pec ? static_cast<MailComposer&>(Open<sendmailpec>(c.warns)) : Open<sendmail>(c.warns);
      EXPECT_EQ(Expect::PendingDialogs(), 0);
      if (!c.warns) {
        // Sending asks for the password first.
        Expect::Modal<Passform>([](Passform& p) {
          Sim::Type(p.TextField1(), "geheim");
          p.btok().Push();
        });
        Expect::Message({.message = String(kNoRecipient)}).Answer(1);
        w.btclose().Push();
        EXPECT_EQ(w.pass1.Utf8(), "geheim");
        EXPECT_EQ(fw::testing::Expect::PendingModals(), 0);
      }
      w.Close();
      fw::testing::ProcessEvents();
    }
  }
  // A cancelled password prompt sends nothing (no check speaks).
  fw::testing::Credentials::UseMemory();
  ZOVShared::Prefs->root->SetString("smtpserver", "127.0.0.1");
  ZOVShared::Prefs->root->SetString("user1", "anna");
  sendmail& w = Open<sendmail>(false);
  Expect::Modal<Passform>([](Passform& p) { p.btCancel().Push(); });
  const std::size_t before = fw::testing::Recorded::Messages().size();
  w.btclose().Push();
  EXPECT_EQ(fw::testing::Recorded::Messages().size(), before);
  EXPECT_TRUE(w.pass1.IsEmpty());
}

// "Abbrechen", Escape and the item "Abbrechen - Zurück" close a composer;
// where the user typed into its fields they ask first, and "Nein" keeps it
// open with what was typed. A composer nobody typed into closes at once.
TEST_F(Composer, AbbrechenAndEscapeAskFirstWhereTypedTextWouldBeLost) {
  enum class How { Button, Escape, MenuItem };
  for (bool pec : {false, true}) {
    for (How how : {How::Button, How::Escape, How::MenuItem}) {
      SCOPED_TRACE(std::string(pec ? "PEC " : "Mail ") + std::to_string(static_cast<int>(how)));
      auto cancel = [&](MailComposer& w) {
        switch (how) {
          case How::Button: w.btnClose().Push(); break;
          case How::Escape: Sim::Key(w, fw::Chr(27)); break;
          case How::MenuItem: w.InvokeMenuHandler("AblageEingabeabbrechen"); break;
        }
        fw::testing::ProcessEvents();
      };
      MailComposer& w = pec ? static_cast<MailComposer&>(Open<sendmailpec>()) : Open<sendmail>();
      w.txtBody().SetText("Rechnung als PDF Datei beigelegt!");  // as the opener fills it
      w.txtBody().SetFocus();
      Sim::Type(w.txtBody(), "Gruss");
      Expect::Message({.message = String("Soll das Mail verworfen werden?")}).Answer("&Nein");
      cancel(w);
      // Return and Escape both keep the mail: "Nein" is the default.
      EXPECT_EQ(fw::testing::Recorded::Messages().back().defaultAnswer, 0);
      EXPECT_EQ(fw::testing::Recorded::Messages().back().escapeAnswer, 0);
      EXPECT_TRUE(w.IsOpen());
      EXPECT_NE(w.txtBody().Text().Utf8().find("Gruss"), std::string::npos);
      Expect::Message({.message = String("Soll das Mail verworfen werden?")}).Answer("&Ja");
      cancel(w);
      EXPECT_FALSE(w.IsOpen());
      MailComposer& fresh = pec ? static_cast<MailComposer&>(Open<sendmailpec>()) : Open<sendmail>();
      fresh.txtan().SetText("anna@example.com");
      cancel(fresh);  // nothing typed: no question
      EXPECT_FALSE(fresh.IsOpen());
      EXPECT_EQ(Expect::PendingDialogs(), 0);
    }
  }
}

// Ctrl+Q ("Beenden") in a composer quits the program as everywhere else: the
// composer and the windows behind it close. Where the user typed it asks
// once; "Nein" keeps the mail and every window open, "Ja" lets the quit go
// on. Text the opener put in is not typed: no question; text pasted with
// Ctrl+V is.
TEST_F(Composer, CtrlQQuitsAndAsksOnlyWhereTypedTextWouldBeLost) {
  const String question("Soll das Mail verworfen werden?");
  enum class Input { None, Keys, Paste };
  for (bool pec : {false, true}) {
    for (Input input : {Input::None, Input::Keys, Input::Paste}) {
      SCOPED_TRACE(std::string(pec ? "PEC " : "Mail ") + std::to_string(static_cast<int>(input)));
      const bool typed = input != Input::None;
      auto behind = fw::New<fw::Window>();
      behind->Show();
      MailComposer& w = pec ? static_cast<MailComposer&>(Open<sendmailpec>()) : Open<sendmail>();
      w.txtan().SetText("anna@example.com");  // as the opener fills them
      w.txtBody().SetText("Rechnung als PDF Datei beigelegt!");
      w.txtBody().SetFocus();
      if (typed) {
        if (input == Input::Keys) {
          Sim::Type(w.txtBody(), "Gruss");
        } else {
          fw::Clipboard().SetText("Gruss");
          Sim::Key(w.txtBody(), "v", Sim::Control);
        }
        Expect::Message({.message = question}).Answer("&Nein");
        Sim::Key(w, "q", Sim::Control);
        fw::testing::ProcessEvents();
        EXPECT_TRUE(w.IsOpen());
        EXPECT_TRUE(behind->IsOpen());
        EXPECT_NE(w.txtBody().Text().Utf8().find("Gruss"), std::string::npos);
        Expect::Message({.message = question}).Answer("&Ja");
      }
      const std::size_t before = fw::testing::Recorded::Messages().size();
      Sim::Key(w, "q", Sim::Control);
      fw::testing::ProcessEvents();
      EXPECT_FALSE(w.IsOpen());
      EXPECT_FALSE(behind->IsOpen());
      EXPECT_EQ(fw::testing::Recorded::Messages().size(), before + (typed ? 1 : 0));  // asked once at most
      EXPECT_EQ(Expect::PendingDialogs(), 0);
      EXPECT_EQ(fw::WindowCount(), 0);
    }
  }
}

// No control lies over a button of either composer (a label drawn above
// "Abbrechen" took its clicks).
TEST_F(Composer, NoControlLiesOverAButton) {
  for (bool pec : {false, true}) {
    SCOPED_TRACE(pec ? "PEC" : "Mail");
    MailComposer& w = pec ? static_cast<MailComposer&>(Open<sendmailpec>()) : Open<sendmail>();
    for (int b = 0; b < w.ControlCount(); ++b) {
      auto* button = dynamic_cast<fw::PushButton*>(&w.Control(b));
      if (!button) continue;
      for (int c = b + 1; c < w.ControlCount(); ++c) {
        fw::RectControl& over = w.Control(c);
        if (over.Parent() != button->Parent() || over.Width() <= 0 || over.Height() <= 0) continue;
        const bool apart = over.Left() >= button->Left() + button->Width() ||
                           button->Left() >= over.Left() + over.Width() ||
                           over.Top() >= button->Top() + button->Height() ||
                           button->Top() >= over.Top() + over.Height();
        EXPECT_TRUE(apart) << over.Name().Utf8() << " lies over " << button->Name().Utf8();
      }
    }
    w.Close();
    fw::testing::ProcessEvents();
  }
}

}  // namespace
