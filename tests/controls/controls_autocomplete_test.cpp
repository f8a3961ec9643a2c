// The completing text field, driven by real key presses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/AutoComplete.h"
#include "fw/Text.h"
#include "fw/Window.h"
#include "fw/testing.h"
#include "support/Keys.h"

namespace {

using fw::String;
namespace Sim = fw::testing::Sim;

// Gives each test a fresh, shown window holding one focused field with three words. The tests send
// keys through Sim or set the text by code, then compare the bracketed form from Shown() and,
// where it matters, the Suppress flag.
class AutoCompleteTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { fw::testing::Enable(); }
  void SetUp() override {
    w = fw::New<fw::Window>();
    w->SetBounds(100, 100, 300, 100);
    w->Show();
    fw::testing::ProcessEvents();
    auto f = fw::New<AutoComplete>();
    f->SetBounds(10, 10, 200, 22);
    f->Words = {"Anna", "Andrea", "Bruno"};
    w->AddControl(f);
    // The local Ref ends with SetUp, so this raw pointer is good only while the window holds the
    // control.
    field = f.get();
    field->SetFocus();
  }
  void TearDown() override { w->Close(); }
  // Text with the selected part in brackets: "A[nna]".
  std::string Shown() const {
    const String t = field->Text();
    const int a = field->SelStart(), n = field->SelLength();
    // SelStart counts from 0 but Mid from 1, hence the a + 1. For "Anna" with a = 1 and n = 3,
    // Left gives "A", this gives "[nna]" and the last Mid starts at 5, past the end.
    const String sel = n ? "[" + fw::Mid(t, a + 1, n) + "]" : String();
    return (fw::Left(t, a) + sel + fw::Mid(t, a + n + 1)).Utf8();
  }

  fw::Ref<fw::Window> w;
  AutoComplete* field = nullptr;
};

// Each step builds on the text the previous one left. "a" and "an" fit both Anna and Andrea and
// are expected to show Anna, which stands first in Words; only "and" moves on to Andrea.
TEST_F(AutoCompleteTest, KeySequences) {
  struct Step {
    const char* key;
    const char* shown;
    bool suppress;
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
  } cases[] = {
      {"typing on narrows the word",
       {{"a", "A[nna]", false}, {"n", "An[na]", false}, {"d", "And[rea]", false}}},
      {"the stored case wins", {{"A", "A[nna]", false}, {"N", "An[na]", false}}},
      {"backspace removes the tail and suppresses",
       {{"a", "A[nna]", false},
        {Keys::Backspace, "A", true},
        {Keys::Backspace, "", true},
        {"b", "B[runo]", false}}},
      {"forward delete completes again", {{"a", "A[nna]", false}, {Keys::Delete, "A[nna]", false}}},
      {"no word begins so", {{"x", "x", false}, {"a", "xa", false}}},
      {"typed past the word", {{"b", "B[runo]", false}, {"r", "Br[uno]", false}, {"x", "Brx", false}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // One field serves all the cases, so each has to start from an empty text.
    field->SetText("");
    for (const Step& s : c.steps) {
      SCOPED_TRACE(s.key);
      Sim::Key(*field, s.key);
      EXPECT_EQ(Shown(), s.shown);
      EXPECT_EQ(field->Suppress, s.suppress);
    }
  }
}

TEST_F(AutoCompleteTest, TextSetByCodeIsCompletedToo) {
  field->SetText("anna");
  EXPECT_EQ(Shown(), "Anna");  // the stored word, caret at its end
  EXPECT_EQ(field->SelStart(), 4);
  field->SetText("");
  EXPECT_EQ(Shown(), "");
  field->Words.clear();
  field->SetText("an");
  EXPECT_EQ(Shown(), "an");
}

TEST_F(AutoCompleteTest, OwnerKeyDownComesFirst) {
  std::vector<std::string> keys;
  field->KeyDown = [&](fw::RectControl&, const String& key) {
    keys.push_back(key.Utf8());
    // Returning true takes the key away from the field: "b" gets through and completes, while "q"
    // leaves the text as it was.
    return key == "q" || key == Keys::Backspace;
  };
  Sim::Type(*field, "bq");
  EXPECT_EQ(Shown(), "B[runo]");  // "q" was taken by the owner
  EXPECT_FALSE(field->Suppress);
  Sim::Key(*field, Keys::Backspace);  // taken too, yet it suppresses
  EXPECT_TRUE(field->Suppress);
  EXPECT_EQ(Shown(), "B[runo]");
  EXPECT_EQ(keys, (std::vector<std::string>{"b", "q", Keys::Backspace}));
}

}  // namespace
