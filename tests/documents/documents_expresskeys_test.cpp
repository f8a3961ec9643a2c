// The express page's keys: where Return and the arrows move the focus and
// which keys the fields consume, the checks when the date and number fields
// are left, and the client search field's arrows (wrapping round) and its
// search by the beginning of the name. Under de_DE.
#include "documents_view_fixture.h"

#include "controls/DWSearchField.h"
#include "fw/ComboBox.h"
#include "fw/GroupBox.h"
#include "fw/Locale.h"

namespace doctest {
namespace {

const String kUp = fw::Chr(30);
const String kDown = fw::Chr(31);

class ExpressKeysTest : public ViewTest {
 protected:
  void BeforeOpen() override { ASSERT_TRUE(fw::Locale::Override("de_DE.UTF-8")); }
  void SetUp() override {
    ViewTest::SetUp();
    fw::SetBeepHandler([this] { ++beeps_; });
    // Three clients only, so the list's ends are known.
    ASSERT_EQ(Shell("DELETE FROM Clients;"
                    "INSERT INTO Clients (ID, Name) VALUES (1, 'Anna Berg'), (2, 'Mair Josef'), (3, 'Marta Weg');"),
              "");
    View().SelTyp = "Expresslieferschein";
    View().LoadDoks("", false, {});
    ASSERT_EQ(View().DokListe().ListCount(), 3);
    Get<fw::GroupBox>("Groupnew").SetEnabled(true);
    Get<fw::TextField>("txtDatenew").SetText("05.03.2026");
    Get<fw::TextField>("txtNummer").SetText("120");
    Get<fw::TextField>("txtGesamt").SetText("61");
    Get<fw::TextField>("txtPreisinkl").SetText("1,22");
    Get<fw::TextField>("txtM").SetText("50");
  }
  void TearDown() override {
    fw::Locale::Reset();
    ViewTest::TearDown();
  }
  fw::RectControl* Focus() const { return window_->Focus(); }
  fw::RectControl* Control(const char* name) const { return &Get<fw::RectControl>(name); }
  DWSearchField& Search() const { return Get<DWSearchField>("dSearch"); }
  int Selected() const { return View().DokListe().ListIndex(); }
  int beeps_ = 0;
};

struct KeyCase {
  const char* name;
  const char* field;
  const char* key;    // "up", "down" or the key itself
  bool consumed;
  const char* focus;  // where the focus is afterwards
  bool quantityEmptied;
};

class ExpressFieldKeys : public ExpressKeysTest, public ::testing::WithParamInterface<KeyCase> {};

// The handler's answer (consumed or not), then the same key as the user
// presses it: where the focus goes and whether the quantity was emptied.
TEST_P(ExpressFieldKeys, MoveAndConsumeAsTheFieldWants) {
  const KeyCase& c = GetParam();
  const String key = std::string(c.key) == "up" ? kUp : std::string(c.key) == "down" ? kDown : String(c.key);
  fw::RectControl& field = Get<fw::RectControl>(c.field);
  field.SetFocus();
  fw::testing::ProcessEvents();
  bool consumed = false;
  if (auto* text = dynamic_cast<fw::TextField*>(&field)) {
    const String name = c.field;
    if (name == "txtDatenew") consumed = View().txtDatenew_KeyDown(*text, key);
    else if (name == "txtTimenew") consumed = View().txtTimenew_KeyDown(*text, key);
    else if (name == "txtNummer") consumed = View().txtNummer_KeyDown(*text, key);
    else if (name == "txtCodesuche") consumed = View().txtCodesuche_KeyDown(*text, key);
    else if (name == "txtGesamt") consumed = View().txtGesamt_KeyDown(*text, key);
    else if (name == "txtIva") consumed = View().txtIva_KeyDown(*text, key);
    else if (name == "txtPreisinkl") consumed = View().txtPreisinkl_KeyDown(*text, key);
  } else {
    consumed = View().cboFahrzeug_KeyDown(Get<fw::ComboBox>("cboFahrzeug"), key);
  }
  fw::testing::ProcessEvents();
  EXPECT_EQ(consumed, c.consumed);
  EXPECT_EQ(Focus(), Control(c.focus)) << "focus on " << (Focus() ? Focus()->Name().Utf8() : "nothing");
  EXPECT_EQ(Get<fw::TextField>("txtM").Text().IsEmpty(), c.quantityEmptied);
}

INSTANTIATE_TEST_SUITE_P(
    Fields, ExpressFieldKeys,
    ::testing::Values(KeyCase{"date_return", "txtDatenew", "\r", true, "txtTimenew", false},
                      KeyCase{"date_up_is_the_fields", "txtDatenew", "up", false, "txtDatenew", false},
                      KeyCase{"date_down", "txtDatenew", "down", true, "txtTimenew", false},
                      KeyCase{"time_return", "txtTimenew", "\r", true, "txtNummer", false},
                      KeyCase{"time_up", "txtTimenew", "up", true, "txtDatenew", false},
                      KeyCase{"number_return", "txtNummer", "\r", true, "cboFahrzeug", false},
                      KeyCase{"number_up", "txtNummer", "up", true, "txtTimenew", false},
                      KeyCase{"number_letter", "txtNummer", "a", false, "txtNummer", false},
                      KeyCase{"vehicle_return_skips_to_code", "cboFahrzeug", "\r", true, "txtCodesuche", false},
                      KeyCase{"vehicle_down_is_the_lists", "cboFahrzeug", "down", false, "cboFahrzeug", false},
                      KeyCase{"code_up", "txtCodesuche", "up", true, "cboFahrzeug", false},
                      KeyCase{"code_letter", "txtCodesuche", "x", false, "txtCodesuche", false},
                      KeyCase{"amount_up_keeps_quantity", "txtGesamt", "up", true, "cboArtikel", false},
                      KeyCase{"amount_down_moves_and_empties", "txtGesamt", "down", false, "txtIva", true},
                      KeyCase{"amount_digit_empties", "txtGesamt", "6", false, "txtGesamt", true},
                      KeyCase{"rate_return", "txtIva", "\r", true, "txtPreisinkl", false},
                      KeyCase{"rate_up", "txtIva", "up", true, "txtGesamt", false},
                      KeyCase{"price_down", "txtPreisinkl", "down", true, "txtM", false},
                      KeyCase{"price_digit_empties", "txtPreisinkl", "1", false, "txtPreisinkl", true}),
    [](const auto& info) { return std::string(info.param.name); });

// Typing into an empty price with an empty amount keeps the quantity.
TEST_F(ExpressKeysTest, PriceTypedIntoEmptyFieldsKeepsTheQuantity) {
  Get<fw::TextField>("txtGesamt").SetText("");
  fw::TextField& price = Get<fw::TextField>("txtPreisinkl");
  price.SetText("");
  EXPECT_FALSE(View().txtPreisinkl_KeyDown(price, "1"));
  EXPECT_EQ(Get<fw::TextField>("txtM").Text(), String("50"));
}

struct LeaveCase {
  const char* name;
  const char* field;
  const char* typed;
  const char* kept;  // the text afterwards
  bool message;
};

class ExpressLeave : public ExpressKeysTest, public ::testing::WithParamInterface<LeaveCase> {};

// Leaving the field by Return, as the clerk does: the check runs once the
// focus has gone.
TEST_P(ExpressLeave, ChecksWhenTheFieldIsLeft) {
  const LeaveCase& c = GetParam();
  fw::TextField& field = Get<fw::TextField>(c.field);
  field.SetText(c.typed);
  if (c.message) Expect::Message().Answer(1);
  Sim::Key(field, "\r");
  fw::testing::ProcessEvents();
  EXPECT_NE(Focus(), &field);
  EXPECT_EQ(field.Text().Utf8(), c.kept);
  const auto& messages = fw::testing::Recorded::Messages();
  ASSERT_EQ(messages.size(), c.message ? 1u : 0u);
  if (c.message) {
    EXPECT_EQ(messages.back().message.Utf8(), "Das eigegebene Datum ist nicht gültig!");
    EXPECT_EQ(messages.back().explanation.Utf8(), "Eingabefehler!");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Fields, ExpressLeave,
    ::testing::Values(LeaveCase{"date_ok", "txtDatenew", "05.03.2026", "05.03.2026", false},
                      LeaveCase{"date_no_day", "txtDatenew", "31.02.2026", "", true},
                      LeaveCase{"date_empty", "txtDatenew", "", "", true},
                      LeaveCase{"number_ok", "txtNummer", " 120 ", " 120 ", false},
                      LeaveCase{"number_with_letters_after", "txtNummer", "12a", "12a", false},
                      LeaveCase{"number_zero", "txtNummer", "0", "", false},
                      LeaveCase{"number_zeros", "txtNummer", "000", "", false},
                      LeaveCase{"number_none", "txtNummer", "abc", "", false}),
    [](const auto& info) { return std::string(info.param.name); });

// The arrows in the search field walk the client list and wrap round: Up
// from the first row (or from none) to the last, Down from the last to the
// first with a beep.
TEST_F(ExpressKeysTest, SearchFieldArrowsWrapRound) {
  View().DokListe().SetListIndex(-1);
  Sim::Key(Search(), kUp);
  EXPECT_EQ(Selected(), 2);
  Sim::Key(Search(), kUp);
  EXPECT_EQ(Selected(), 1);
  Sim::Key(Search(), kDown);
  EXPECT_EQ(Selected(), 2);
  EXPECT_EQ(beeps_, 0);
  Sim::Key(Search(), kDown);
  EXPECT_EQ(Selected(), 0);
  EXPECT_EQ(beeps_, 1);
  Sim::Key(Search(), kUp);
  EXPECT_EQ(Selected(), 2);
  EXPECT_EQ(beeps_, 1);
  // From none, Down takes the first.
  View().DokListe().SetListIndex(-1);
  Sim::Key(Search(), kDown);
  EXPECT_EQ(Selected(), 0);
}

TEST_F(ExpressKeysTest, SearchFieldArrowsWithOneOrNoClient) {
  ASSERT_EQ(Shell("DELETE FROM Clients WHERE ID > 1"), "");
  View().LoadDoks("", false, {});
  Sim::Key(Search(), kUp);
  EXPECT_EQ(Selected(), 0);
  Sim::Key(Search(), kDown);
  EXPECT_EQ(Selected(), 0);
  EXPECT_EQ(beeps_, 0);
  View().DokListe().DeleteAllRows();
  Sim::Key(Search(), kDown);
  EXPECT_EQ(Selected(), -1);
  Sim::Key(Search(), kUp);
  EXPECT_EQ(Selected(), -1);
}

// Typing selects the first client whose name begins with the text, in
// either case; a text no name begins with selects none; Escape empties the
// text and keeps the selection.
TEST_F(ExpressKeysTest, TypingSearchesTheBeginningOfTheName) {
  Sim::Key(Search(), "m");
  EXPECT_EQ(Selected(), 1);  // Mair Josef, the first beginning with m
  Sim::Key(Search(), "A");  // the field completes the name it begins
  EXPECT_TRUE(fw::StartsWith(Search().Text(), "ma"));
  EXPECT_EQ(Selected(), 1);
  Sim::Key(Search(), "r");
  Sim::Key(Search(), "t");
  EXPECT_EQ(Selected(), 2);  // Marta Weg
  EXPECT_EQ(View().CurrentID, String("3"));
  Sim::Key(Search(), String(fw::Chr(27)));
  EXPECT_EQ(Search().Text(), String(""));
  EXPECT_EQ(Selected(), 2);
  Sim::Key(Search(), "x");
  EXPECT_EQ(Selected(), -1);
  EXPECT_EQ(View().DokListe().SelCount(), 0);
  // Backspace searches again with what is left.
  Sim::Key(Search(), String(fw::Chr(8)));
  Sim::Key(Search(), "a");
  EXPECT_EQ(Selected(), 0);
}

}  // namespace
}  // namespace doctest
