// The document header's number field, the payment, due and reminder dates
// with the paid box, the header bar's date and client changes and the
// transport and notes fields, on a shown document of a generated database;
// what is stored checked with the sqlite3 shell.
#include "documents_view_fixture.h"

#include "calendar/ShowDatePicker.h"
#include "calendar/frmCalendar.h"
#include "common/DateTexts.h"
#include "fw/ComboBox.h"
#include "fw/Label.h"
#include "fw/Locale.h"
#include "fw/MenuItem.h"
#include "fw/PushButton.h"
#include "fw/StyledText.h"
#include "fw/TextArea.h"

namespace {

using namespace doctest;

// Every test starts from a shown document of type "Rechnung". Expected values are then compared on
// two sides: what the view's controls show, and what Column reads back from the database, so a
// change made only on screen can be told from a stored one.
class Dates : public ViewTest {
 protected:
  // The base set-up has to run first, since finding a document and showing it both need the opened
  // view and its database.
  void SetUp() override {
    ViewTest::SetUp();
    id_ = FirstOfType("Rechnung");
    ShowDocument("Rechnung", id_);
  }
  // The argument is pasted into the SELECT as it stands, so an expression such as "Bezahlt || '|'
  // || bezahltam" works as well as a column name. The result is text, which is why numbers are
  // compared as "0" or "17".
  std::string Column(const char* column) {
    return Shell(std::string("SELECT ") + column + " FROM Docs WHERE ID = " + id_.Utf8());
  }
  fw::TextField& Field(const char* name) { return Get<fw::TextField>(name); }
  // Goes through DateToText so that the expected text follows the date format in force. The tests
  // that compare with it call FixToday first.
  static String Today() { return DateToText(fw::New<fw::Date>()); }
  String id_;
};

// ---- number field ---------------------------------------------------------------------------

TEST_F(Dates, ANumberLeftWithoutReturnIsPutBack) {
  fw::TextField& number = View().txtnummero();
  const String shown = number.Text();
  View().HeaderBar().SelectButton(2);  // "Nummer ändern"
  EXPECT_TRUE(number.Visible());
  number.SetText("999");
  // The handler is called directly, as if the focus had left the field without Return being
  // pressed. The field must then hide and show the earlier number again.
  View().txtnummero_LostFocus(number);
  EXPECT_FALSE(number.Visible());
  EXPECT_EQ(number.Text(), shown);
  View().SaveButton();  // a later header save keeps the shown number
  EXPECT_EQ(Column("Nummer"), shown.Utf8());
}

TEST_F(Dates, AConfirmedNumberIsSavedAndMayBecomeTheRunningNumber) {
  fw::TextField& number = View().txtnummero();
  View().HeaderBar().SelectButton(2);
  number.SetText("2024/17");
  // The answer has to be registered before the key is sent, because the question comes up inside
  // the key handler.
  Expect::Message({.title = String("Nummerierung geändert")}).Answer("&Ja");
  EXPECT_TRUE(View().txtnummero_KeyDown(number, "\r"));
  // From "2024/17" the number 17 is offered as the running number. Answering yes writes 17 to the
  // Nr table, while the document itself keeps the whole text.
  EXPECT_NE(fw::testing::Recorded::Messages().back().message.Utf8().find("Nummer  '17' als"), std::string::npos);
  EXPECT_EQ(Shell("SELECT Nummer FROM Nr WHERE Doc = 'Rechnung'"), "17");
  EXPECT_EQ(Column("Nummer"), "2024/17");
  EXPECT_FALSE(number.Visible());
  // Answering no keeps the running number; "/5" reads as 0. (The list was
  // rebuilt without a selection: the document is chosen again.)
  ShowDocument("Rechnung", id_);
  View().HeaderBar().SelectButton(2);
  number.SetText("/5");
  // The answer decides only about the running number: after "&Nein" Nr still holds 17, yet the
  // document's own number is stored as "/5".
  Expect::Message({.title = String("Nummerierung geändert")}).Answer("&Nein");
  View().txtnummero_KeyDown(number, "\r");
  EXPECT_NE(fw::testing::Recorded::Messages().back().message.Utf8().find("'0'"), std::string::npos);
  EXPECT_EQ(Shell("SELECT Nummer FROM Nr WHERE Doc = 'Rechnung'"), "17");
  EXPECT_EQ(Column("Nummer"), "/5");
  // A paid document's number takes no key.
  View().cpagato().SetValue(true);
  // True means the key counts as handled, so the character never reaches the field.
  EXPECT_TRUE(View().txtnummero_KeyDown(number, "1"));
}

// ---- paid box ---------------------------------------------------------------------------------

TEST_F(Dates, CheckingThePaidBoxSavesAtOnceWithoutTheLockQuestion) {
  FixToday();
  // The row is changed behind the view's back, so the document must be shown again before the box
  // reflects it. With bezahltam emptied, a date found later can only come from the click.
  Shell("UPDATE Docs SET Bezahlt = 0, bezahltam = '' WHERE ID = " + id_.Utf8());
  ShowDocument("Rechnung", id_);
  fw::CheckBox& box = View().cpagato();
  ASSERT_FALSE(box.Value());
  Sim::Click(box, 5, 8);
  EXPECT_TRUE(box.Value());
  EXPECT_EQ(View().txtpagato().Text(), Today());
  EXPECT_EQ(Column("Bezahlt || '|' || bezahltam"), "1|" + Today().Utf8());
  EXPECT_EQ(Expect::PendingDialogs(), 0);
}

// The answer is the caption of the button pressed. The stored value is a string because it is
// compared with the shell's text output.
struct UnlockCase {
  const char* answer;
  bool checkedAfter;
  const char* stored;
};

class Unlock : public Dates, public ::testing::WithParamInterface<UnlockCase> {};

TEST_P(Unlock, UncheckingAsksTheLockQuestionFirst) {
  // A fixed past date is used so that it would be noticed if unchecking replaced it with today's
  // date or cleared it.
  Shell("UPDATE Docs SET Bezahlt = 1, bezahltam = '02.02.2015' WHERE ID = " + id_.Utf8());
  ShowDocument("Rechnung", id_);
  fw::CheckBox& box = View().cpagato();
  ASSERT_TRUE(box.Value());
  Expect::Message({.title = String("Achtung!")}).Answer(GetParam().answer);
  Sim::Click(box, 5, 8);
  EXPECT_EQ(fw::testing::Recorded::Messages().back().message,
            "Das Dokument steht unter Schreibschutz! Ingorieren?\nOK speichert die Änderungen");
  EXPECT_EQ(box.Value(), GetParam().checkedAfter);
  EXPECT_EQ(Column("Bezahlt"), GetParam().stored);
  // The paid-on date stays in the database under both answers, also when Bezahlt goes to 0.
  EXPECT_EQ(Column("bezahltam"), "02.02.2015");
}

// The captions double as test name suffixes, so they must be unique and consist of characters
// GoogleTest accepts in names.
INSTANTIATE_TEST_SUITE_P(Answers, Unlock,
                         ::testing::Values(UnlockCase{"OK", false, "0"}, UnlockCase{"Abbrechen", true, "1"}),
                         [](const auto& info) { return std::string(info.param.answer); });

TEST_F(Dates, LeavingThePaidOnDateSetsTheBoxWithoutSaving) {
  Shell("UPDATE Docs SET Bezahlt = 0, bezahltam = '' WHERE ID = " + id_.Utf8());
  ShowDocument("Rechnung", id_);
  fw::TextField& paid = View().txtpagato();
  // Read day first: "3.4.2015" becomes 3 April 2015 and is rewritten in the full form of
  // DateToText.
  paid.SetText("3.4.2015");
  View().txtpagato_LostFocus(paid);
  EXPECT_TRUE(View().cpagato().Value());
  EXPECT_EQ(paid.Text(), DateToText(fw::New<fw::Date>(2015, 4, 3)));
  // Unlike a click on the box, leaving the date field changes the box on screen only; the column
  // keeps its 0 until the header is saved.
  EXPECT_EQ(Column("Bezahlt"), "0");
  paid.SetText("");
  View().txtpagato_LostFocus(paid);
  EXPECT_FALSE(View().cpagato().Value());
}

TEST_F(Dates, MarginFieldsAreNotDateFields) {
  // These names begin like the paid-on date field's, but the fields hold plain numbers. If they
  // were handled as dates, "12,5" would be rewritten or bring up the warning about an invalid
  // date.
  for (const char* name : {"txtpagato1", "txtpagato11"}) {
    SCOPED_TRACE(name);
    fw::TextField& f = Field(name);
    View().DokuBotton().SetValue(f.TabPanelIndex() - 1);  // the page holding it, as its selector shows it
    f.SetText("12,5");
    f.SetFocus();
    // The right arrow is the key that fills an empty date field with today, so it is tried here on
    // a field that must not react.
    Sim::Key(f, fw::Chr(29));
    // The page with the due date has to be shown before the focus can move there, since a control
    // on a hidden page takes none. The events are then processed so that the focus change has
    // taken effect before the checks.
    View().DokuBotton().SetValue(View().txtscadenza().TabPanelIndex() - 1);
    View().txtscadenza().SetFocus();
    fw::testing::ProcessEvents();
    EXPECT_EQ(f.Text(), "12,5");
    EXPECT_EQ(View().cpagato().Value(), Column("Bezahlt") == "1");
  }
  EXPECT_EQ(Expect::PendingDialogs(), 0);
}

// ---- due and reminder dates -----------------------------------------------------------------

struct DateKeyCase {
  const char* field;
  // A String and not a character pointer, because the arrow keys are built with fw::Chr: 29 is
  // right, 30 up and 31 down.
  String key;
  const char* focus;  // afterwards; "" the field itself
};

class DateKeys : public Dates, public ::testing::WithParamInterface<DateKeyCase> {};

TEST_P(DateKeys, KeysMoveOnWithinTheBottomPages) {
  const DateKeyCase& c = GetParam();
  View().DokuBotton().SetValue(1);
  fw::TextField& f = Field(c.field);
  f.SetText("01.02.2015");
  // The field name picks the handler. It is wrapped in std::string because comparing two character
  // pointers would compare addresses and not the text.
  const bool handled = std::string(c.field) == "txtscadenza" ? View().txtscadenza_KeyDown(f, c.key)
                                                             : View().txtpagato_KeyDown(f, c.key);
  EXPECT_TRUE(handled);
  EXPECT_EQ(f.Text(), "01.02.2015");  // the right arrow leaves a filled field
  if (*c.focus) {
    // Comparing the focus with IsShown covers both outcomes: a shown target must have received the
    // focus, a hidden one must not have it.
    fw::RectControl* target = View().FindControl(c.focus);
    EXPECT_EQ(target->HasFocus(), target->IsShown());  // hidden pages take no focus
  }
  // Moving on by key must not turn the page that was chosen above.
  EXPECT_EQ(View().DokuBotton().Value(), 1);
}

INSTANTIATE_TEST_SUITE_P(Keys, DateKeys,
                         ::testing::Values(DateKeyCase{"txtscadenza", "\r", "txtpagato"},
                                           DateKeyCase{"txtscadenza", fw::Chr(31), "txtpagato"},
                                           DateKeyCase{"txtscadenza", fw::Chr(30), "txtnummero"},
                                           DateKeyCase{"txtpagato", "\r", "cboGrund"},
                                           DateKeyCase{"txtpagato", fw::Chr(30), "txtscadenza"},
                                           DateKeyCase{"txtpagato", fw::Chr(29), ""}));

TEST_F(Dates, DueDateRightArrowRemindersAndHelpTags) {
  FixToday();
  fw::TextField& due = View().txtscadenza();
  due.SetText("");
  // Emptying the text is enough to hide the reminder controls; no handler has to be called. Once
  // the right arrow fills in a date they show again.
  for (const char* name : {"lMl", "txM1", "txM2", "txM3", "btnMahnung"})
    EXPECT_FALSE(View().FindControl(name)->Visible()) << name;
  EXPECT_TRUE(View().txtscadenza_KeyDown(due, fw::Chr(29)));
  EXPECT_EQ(due.Text(), Today());
  for (const char* name : {"lMl", "txM1", "txM2", "txM3", "btnMahnung"})
    EXPECT_TRUE(View().FindControl(name)->Visible()) << name;
  // Tab is reported as not handled, so the usual move to the next control is left to the
  // framework.
  EXPECT_FALSE(View().txtscadenza_KeyDown(due, "\t"));
  // Help tags.
  fw::TextField& paid = View().txtpagato();
  paid.SetText("");
  // The help tag has three outcomes, tried in turn: a fixed label for an empty field, the long
  // date for a readable one, and an empty tag for text that is no date.
  View().txtpagato_MouseEnter(paid);
  EXPECT_EQ(paid.HelpTag(), "Bezahldatum");
  paid.SetText("05.01.2026");
  View().txtpagato_MouseEnter(paid);
  EXPECT_EQ(paid.HelpTag(), fw::Date(2026, 1, 5).LongDate());
  paid.SetText("99.99.");  // no date
  View().txtpagato_MouseEnter(paid);
  EXPECT_EQ(paid.HelpTag(), "");
  // A bad date is replaced by today after the warning.
  due.SetText("99.99.");
  Expect::Message({.title = String("Datum nicht gültig!")}).Answer(1);
  View().txtscadenza_LostFocus(due);
  EXPECT_EQ(due.Text(), Today());
  // Reminder dates are checked on leaving too.
  fw::TextField& m1 = Field("txM1");
  m1.SetText("7.3.2015");
  View().txM1_LostFocus(m1);
  EXPECT_EQ(m1.Text(), DateToText(fw::New<fw::Date>(2015, 3, 7)));
}

TEST_F(Dates, AContextualClickPicksTheDueDateUnderTheField) {
  FixToday();
  View().DokuBotton().SetValue(1);
  fw::testing::ProcessEvents();
  fw::TextField& due = View().txtscadenza();
  due.SetText("");
  // Starting at -1 makes the position checks below fail if the calendar never opens and the
  // callback is not run.
  int left = -1, top = -1;
  // The callback plays the user inside the modal calendar. It must be registered before the click,
  // because the pick is already in the field when the click returns.
  Expect::Modal<frmCalendar>([&](frmCalendar& w) {
    left = w.Left();
    top = w.Top();
    w.txtDatum().SetText("24.12.2015");
    w.btnOK_Action(w.Get<fw::PushButton>("btnOK"));
  });
  Sim::ContextClick(due, 5, 5);
  EXPECT_EQ(due.Text(), DateToText(fw::New<fw::Date>(2015, 12, 24)));
  EXPECT_EQ(left, window_->Left() + View().Left() + 267);
  // Adding the field's height to its top puts the calendar directly below it, so the field stays
  // visible while a date is picked.
  EXPECT_EQ(top, window_->Top() + View().Top() + 514 + due.Height());
  // A paid-on date picked changes the paid box only when the field is left.
  const bool paidBefore = View().cpagato().Value();
  View().txtpagato().SetText("");
  Expect::Modal<frmCalendar>([&](frmCalendar& w) {
    w.txtDatum().SetText("01.12.2015");
    w.btnOK_Action(w.Get<fw::PushButton>("btnOK"));
  });
  Sim::ContextClick(View().txtpagato(), 5, 5);
  EXPECT_EQ(View().txtpagato().Text(), DateToText(fw::New<fw::Date>(2015, 12, 1)));
  EXPECT_EQ(View().cpagato().Value(), paidBefore);
  // Puts the stored date back, so that the cancelled pick below can be compared with a known text.
  View().txtpagato().SetText(One("SELECT bezahltam FROM Docs WHERE ID = ?", {id_}));
  // A cancelled pick leaves the field; a plain click opens nothing.
  Expect::Modal<frmCalendar>([&](frmCalendar& w) { w.btnCancel_Action(w.Get<fw::PushButton>("btnCancel")); });
  Sim::ContextClick(View().txtpagato(), 5, 5);
  EXPECT_EQ(View().txtpagato().Text(), One("SELECT bezahltam FROM Docs WHERE ID = ?", {id_}));
  Sim::Click(due, 5, 5);
  EXPECT_EQ(fw::testing::Expect::PendingModals(), 0);
  // The reminder dates pick the same way.
  Expect::Modal<frmCalendar>([&](frmCalendar& w) {
    w.txtDatum().SetText("02.01.2016");
    w.btnOK_Action(w.Get<fw::PushButton>("btnOK"));
  });
  Sim::ContextClick(Field("txM2"), 5, 5);
  EXPECT_EQ(Field("txM2").Text(), DateToText(fw::New<fw::Date>(2016, 1, 2)));
}

class DateLocales : public Dates, public ::testing::WithParamInterface<const char*> {
 protected:
  // The locale is overridden through a static call outside the fixture, so it has to be reset here
  // or the tests that follow would run under it.
  void TearDown() override {
    fw::Locale::Reset();
    Dates::TearDown();
  }
};

TEST_P(DateLocales, DatesAreWrittenWithTheSystemsSeparatorAndReadDayFirst) {
  ASSERT_TRUE(fw::Locale::Override(GetParam()));
  // Shown again after the override so that the document's dates are written under the new locale.
  ShowDocument("Rechnung", id_);
  const String sep = DisplayDateSeparator();
  fw::TextField& due = View().txtscadenza();
  due.SetText("");
  View().txtscadenza_KeyDown(due, fw::Chr(29));
  EXPECT_EQ(due.Text(), DateToText(fw::New<fw::Date>()));
  // Day comes first under en_US too: 5, 3, 2015 is 5 March and not 3 May, and is padded to 05 and
  // 03. The text is also stored with the locale's separator.
  due.SetText("5" + sep + "3" + sep + "2015");
  View().txtscadenza_LostFocus(due);
  EXPECT_EQ(due.Text(), "05" + sep + "03" + sep + "2015");
  View().SaveButton();
  EXPECT_EQ(Column("Faellig"), ("05" + sep + "03" + sep + "2015").Utf8());
  // The information line shows it as stored.
  EXPECT_EQ(View().txtscadenza().Text(), "05" + sep + "03" + sep + "2015");
}

// Only the first five characters, such as "de_DE", go into the test name, since GoogleTest does
// not accept the dot and hyphen that follow.
INSTANTIATE_TEST_SUITE_P(Locales, DateLocales, ::testing::Values("de_DE.UTF-8", "en_US.UTF-8"),
                         [](const auto& info) { return std::string(info.param).substr(0, 5); });

// ---- header bar ------------------------------------------------------------------------------

TEST_F(Dates, DateChangeSavesDateMonthAndYearThenTellsToReload) {
  // Read beforehand to show that changing the document's date leaves its due date alone.
  const std::string due = Column("Faellig");
  Expect::Modal<frmCalendar>([&](frmCalendar& w) {
    w.txtDatum().SetText("09.11.2016");
    w.btnOK_Action(w.Get<fw::PushButton>("btnOK"));
  });
  Expect::Message({.title = String("Datumänderung")}).Answer(1);
  View().HeaderBar().SelectButton(1);
  EXPECT_EQ(Column("Datum || '|' || monat || '|' || jahr"),
            DateToText(fw::New<fw::Date>(2016, 11, 9)).Utf8() + "|11|2016");
  EXPECT_EQ(Column("Faellig"), due);
  // The picked date is still available after the calendar has closed.
  ASSERT_TRUE(PickedDate);
  EXPECT_EQ(PickedDate->Year(), 2016);
}

TEST_F(Dates, HeaderBarDoesNothingForAPaidDocument) {
  View().HeaderBar().SelectButton(0);
  // While the document is unpaid, button 0 asks for a chooser, recorded as false; the carrier
  // menu's request is recorded as true.
  EXPECT_EQ(window_->choosers, std::vector<bool>{false});
  View().cpagato().SetValue(true);
  // Each button leaves its own trace if it acts: 0 would add a second chooser, 1 would open the
  // calendar and 2 would show the number field. None of these may happen while the box is checked.
  for (int i = 0; i < 3; ++i) View().HeaderBar().SelectButton(i);
  EXPECT_EQ(window_->choosers.size(), 1u);
  EXPECT_FALSE(View().txtnummero().Visible());
  EXPECT_EQ(fw::testing::Expect::PendingModals(), 0);
}

// ---- transport and notes ---------------------------------------------------------------------

TEST_F(Dates, CarrierBlockFollowsTheTransportText) {
  fw::ComboBox& by = Get<fw::ComboBox>("cboDurch");
  // Free text counts as well as the list's wording: "carriers" shows the block, while the sender's
  // entry and an empty text hide it.
  struct Case {
    const char* text;
    bool shown;
  } cases[] = {{"Frächter - Vettore", true}, {"Absender - Mittente", false}, {"carriers", true}, {"", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    by.SetText(c.text);
    EXPECT_EQ(View().txtfraechter().Visible(), c.shown);
    EXPECT_EQ(View().FindControl("lbF")->Visible(), c.shown);
  }
}

TEST_F(Dates, TransportStartByKeyAndMenu) {
  fw::TextField& start = Field("txtiniziotrasporto");
  // Half an hour before midnight on the last day of June, so that adding one hour must carry over
  // into the next day and month: 30 June 23:30 becomes 1 July 00:30.
  fw::Clock::SetOverride(fw::Date(2015, 6, 30, 23, 30, 0));
  start.SetText("");
  // The key fills the field and yet returns false, unlike the right arrow in the due date.
  EXPECT_FALSE(View().txtiniziotrasporto_KeyDown(start, fw::Chr(29)));
  fw::Date now;
  EXPECT_EQ(start.Text(), now.ShortDate() + " " + now.ShortTime());
  fw::Ref<fw::MenuItem> menu = fw::New<fw::MenuItem>();
  ASSERT_TRUE(View().txtiniziotrasporto_ConstructContextualMenu(start, *menu, 0, 0));
  ASSERT_EQ(menu->Count(), 3);
  EXPECT_TRUE(View().txtiniziotrasporto_ContextualMenuAction(start, *menu->Item(2)));
  fw::Date later(2015, 7, 1, 0, 30, 0);
  // The menu writes another form than the key: the abbreviated date and two spaces before the
  // time, where the key writes the short date and one space.
  EXPECT_EQ(start.Text(), later.AbbreviatedDate() + "  " + later.ShortTime());
  // Locked: keys swallowed, no menu.
  View().cpagato().SetValue(true);
  start.SetText("");
  EXPECT_TRUE(View().txtiniziotrasporto_KeyDown(start, fw::Chr(29)));
  EXPECT_EQ(start.Text(), "");
  fw::Ref<fw::MenuItem> none = fw::New<fw::MenuItem>();
  EXPECT_FALSE(View().txtiniziotrasporto_ConstructContextualMenu(start, *none, 0, 0));
  EXPECT_EQ(none->Count(), 0);
}

TEST_F(Dates, ReturnInTheNotesSavesTheHeader) {
  fw::TextArea& notes = Get<fw::TextArea>("txtnote");
  notes.SetText("Lieferung am Montag");
  // Return counts as handled, so it saves the header and does not add a line break to the notes.
  EXPECT_TRUE(View().txtnote_KeyDown(notes, "\r"));
  EXPECT_EQ(Column("notizen"), "Lieferung am Montag");
  // Paid: the lock question comes first; "Abbrechen" saves nothing.
  View().cpagato().SetValue(true);
  notes.SetText("geändert");
  Expect::Message({.title = String("Achtung!")}).Answer("Abbrechen");
  EXPECT_TRUE(View().txtnote_KeyDown(notes, "\r"));
  EXPECT_EQ(Column("notizen"), "Lieferung am Montag");
}

TEST_F(Dates, CarrierMenuOpensTheChooserOrEmptiesTheCarrier) {
  fw::TextArea& carrier = View().txtfraechter();
  fw::Ref<fw::MenuItem> menu = fw::New<fw::MenuItem>();
  ASSERT_TRUE(View().txtfraechter_ConstructContextualMenu(carrier, *menu, 0, 0));
  ASSERT_EQ(menu->Count(), 2);
  View().txtfraechter_ContextualMenuAction(carrier, *menu->Item(0));
  EXPECT_EQ(window_->choosers, std::vector<bool>{true});
  // Plays the chooser's reply: the address text passed here has to arrive in the carrier field
  // unchanged, including its empty last lines.
  View().NewDocument("3", "Spedition Alpin\nVia 1\n\n", true, false, 0, nullptr, "");
  EXPECT_EQ(carrier.Text(), "Spedition Alpin\nVia 1\n\n");
  View().txtfraechter_ContextualMenuAction(carrier, *menu->Item(1));
  EXPECT_EQ(carrier.Text(), "");
}

// The carrier's lines as the box shows them: name, second line, the rest.
void ExpectCarrierRuns(const fw::TextArea& carrier, const std::vector<std::string>& lines) {
  struct Look {
    fw::String font;
    double size;
    bool bold;
    fw::Color color;
  };
  const Look looks[] = {{"Trebuchet MS", 13, true, fw::Color(0x800000)},
                        {"Arial", 11, false, fw::Color(0x191919)},
                        {carrier.TextFont(), 10, false, fw::Color(0x4C4C4C)}};
  fw::Ref<fw::StyledText> st = carrier.StyledText();
  // Must stop here on a difference, because the loop below indexes the expected lines by run
  // number.
  ASSERT_EQ(st->StyleRunCount(), int(lines.size()));
  for (int i = 0; i < st->StyleRunCount(); ++i) {
    SCOPED_TRACE(i);
    // Runs from the third on share the last look: index 2 gives 2, and 5 would give 2 as well.
    const Look& want = looks[std::min(i, 2)];
    fw::Ref<fw::StyleRun> run = st->StyleRun(i);
    EXPECT_EQ(run->Text().Utf8(), lines[i]);
    EXPECT_EQ(run->Font(), want.font);
    EXPECT_EQ(run->Size(), want.size);
    EXPECT_EQ(run->Bold(), want.bold);
    EXPECT_EQ(run->TextColor(), want.color);
  }
  EXPECT_EQ(st->Text(), carrier.Text());
}

TEST_F(Dates, TheCarrierIsStyledByLineAndKeepsItsText) {
  const String stored = "Spedition Alpin\nVia Roma 1\n39100 Bozen";
  // Bound parameters carry the line breaks as they are, with no quoting to build into the
  // statement.
  ASSERT_TRUE(ZOVShared::DataDB->SQLExecute("UPDATE Docs SET fraechter = ? WHERE ID = ?", stored, id_));
  ShowDocument("Rechnung", id_);
  fw::TextArea& carrier = View().txtfraechter();
  ASSERT_EQ(carrier.Text(), stored);
  ExpectCarrierRuns(carrier, {"Spedition Alpin\n", "Via Roma 1\n", "39100 Bozen"});
  // Saved and shown again, many times: the same text, the same lines.
  fw::TextArea& notes = Get<fw::TextArea>("txtnote");
  // Repeated because a single round could hide a slow drift, such as a line break added or lost on
  // each save. Return in the notes serves as the header save.
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(View().txtnote_KeyDown(notes, "\r"));
    EXPECT_EQ(Column("fraechter"), stored.Utf8());
    ShowDocument("Rechnung", id_);
    EXPECT_EQ(carrier.Text(), stored);
  }
  ExpectCarrierRuns(carrier, {"Spedition Alpin\n", "Via Roma 1\n", "39100 Bozen"});
  // A chosen carrier with two empty address lines is styled anew; the empty
  // last line has no characters to style.
  View().NewDocument("3", "Trans AG\nHauptstr. 5\n\n", true, false, 0, nullptr, "");
  EXPECT_EQ(carrier.Text(), "Trans AG\nHauptstr. 5\n\n");
  ExpectCarrierRuns(carrier, {"Trans AG\n", "Hauptstr. 5\n", "\n"});
  // Emptied: nothing to style.
  carrier.SetText("");
  EXPECT_EQ(carrier.StyledText()->StyleRunCount(), 0);
}

}  // namespace
