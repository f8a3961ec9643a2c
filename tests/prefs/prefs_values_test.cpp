// Typed values by key: getters that store their default, setters that keep a
// key's type, the error state in the owning file, child nodes.
#include <functional>

#include "fw/Date.h"
#include "fw/Text.h"
#include "prefs/prefs_test_util.h"

using fw::String;
using prefs_test::Files;

namespace {

// Checks how typed entries of a plistDict are read and written, and what each access leaves in the
// error state of the plist that owns it. SetUp opens a store and fills it with seven entries
// through Reset. The tables then run small lambdas against its root and compare the returned text,
// the entry's type and Error(). Nodes report into their owning plist, so an error has to be
// checked before the next access changes it. The last test uses a node that has no owner and must
// leave this store's error state alone.
class PrefsValuesTest : public Files {
 protected:
  void SetUp() override {
    // The base class goes first because Reset already asks it for the item of v.plist.
    Files::SetUp();
    Reset();
  }
  // A fresh store with one entry of each kind and a clear error state.
  void Reset() {
    // Assigning here drops the previous store, so a test may call Reset between cases to get back
    // to the same seven entries.
    p = std::make_unique<plist>(Item("v.plist"));
    // Has to follow the line above: until then r still refers to the root of the previous store.
    r = p->root;
    r->SetString("smtpport", "465");
    r->SetInteger("Kommas", 2);
    r->SetDate("When", fw::Date(2024, 3, 5, 9, 7, 3));
    r->SetBoolean("Menge3", true);
    r->SetString("truetext", "true");
    r->AddChild("WindowPos");
    r->AddArray("List");
    // Cleared last, so that nothing recorded while opening or filling the store shows up in a
    // test's first Error().
    p->error = false;
    p->errorMessage = "";
  }
  // Folds flag and message into one string to compare. A message left over from an earlier access
  // does not count while the flag is false.
  std::string Error() const { return p->error ? p->errorMessage.Utf8() : std::string(); }

  std::unique_ptr<plist> p;
  fw::Ref<plistDict> r;
};

TEST_F(PrefsValuesTest, GettersReadEveryStoredTypeOrGiveTheirFallback) {
  // These three raise the count from seven to ten. "12abc" is there to show that a leading number
  // is not enough: the whole text must convert.
  r->SetString("word", "abc");
  r->SetString("partnumber", "12abc");
  r->SetReal("half", 2.5);
  // The wording of an error depends on the getter as well as the entry. A dict read as integer or
  // date is an "Illegal Type", read as boolean a "Type Mismatch", and read as string a key that
  // "does not exist". GetBoolean does not convert text either, so the string "true" yields the
  // fallback.
  struct Case {
    const char* name;
    // Results are turned into text so that one table can hold getters of different return types; a
    // boolean becomes "1" or "0".
    std::function<std::string(plistDict&)> get;
    std::string result;
    std::string error;
  } cases[] = {
      {"integer from a string", [](plistDict& n) { return std::to_string(n.GetInteger("smtpport", 25)); }, "465", ""},
      {"integer of other case", [](plistDict& n) { return std::to_string(n.GetInteger("KOMMAS", 3)); }, "2", ""},
      // An entry that does not convert gives the caller's default.
      {"integer of a date", [](plistDict& n) { return std::to_string(n.GetInteger("When", 3)); }, "3",
       "Type Mismatch: When is a date"},
      {"integer of a dict", [](plistDict& n) { return std::to_string(n.GetInteger("WindowPos", 3)); }, "3",
       "Illegal Type: WindowPos is a dict"},
      {"integer of a text", [](plistDict& n) { return std::to_string(n.GetInteger("word", 3)); }, "3",
       "Type Mismatch: word is a string"},
      {"integer of a part number", [](plistDict& n) { return std::to_string(n.GetInteger("partnumber", 3)); },
       "3", "Type Mismatch: partnumber is a string"},
      {"integer of a real", [](plistDict& n) { return std::to_string(n.GetInteger("half", 3)); }, "2", ""},
      {"double of an array", [](plistDict& n) { return fw::Str(n.GetDouble("List", 3)).Utf8(); }, "3",
       "Illegal Type: List is a array"},
      {"double of a text", [](plistDict& n) { return fw::Str(n.GetDouble("word", 0.5)).Utf8(); }, "0.5",
       "Type Mismatch: word is a string"},
      {"real of a date", [](plistDict& n) { return fw::Str(n.GetReal("When", 3)).Utf8(); }, "3",
       "Type Mismatch: When is a date"},
      {"double of an integer", [](plistDict& n) { return fw::Str(n.GetDouble("Kommas", 3)).Utf8(); }, "2", ""},
      {"boolean", [](plistDict& n) { return std::to_string(n.GetBoolean("Menge3", false)); }, "1", ""},
      {"boolean of a string", [](plistDict& n) { return std::to_string(n.GetBoolean("truetext", false)); }, "0",
       "Type Mismatch: truetext is a string"},
      {"boolean of a dict", [](plistDict& n) { return std::to_string(n.GetBoolean("WindowPos", true)); }, "1",
       "Type Mismatch: WindowPos is a dict"},
      {"string of an integer", [](plistDict& n) { return n.GetString("Kommas", "x").Utf8(); }, "2", ""},
      {"string of a dict", [](plistDict& n) { return n.GetString("WindowPos", "x").Utf8(); }, "x",
       "Key WindowPos does not exist"},
      {"data of a date", [](plistDict& n) { return n.GetData("When", "x").Utf8(); }, "2024-03-05T09:07:03Z", ""},
      {"date of a dict",
       [](plistDict& n) { return PlistDateText(*n.GetDate("WindowPos", fw::Date(2001, 2, 3))).Utf8(); },
       "2001-02-03T00:00:00Z", "Illegal Type: WindowPos is a dict"},
      {"date of a text", [](plistDict& n) { return PlistDateText(*n.GetDate("word", fw::Date(2001, 2, 3))).Utf8(); },
       "2001-02-03T00:00:00Z", "Could not create date object from word(abc)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The message of the previous case is still there. After "integer of a part number" has
    // failed, "integer of a real" expects no error, which holds only if the getter cleaned up
    // before returning 2 for 2.5.
    p->error = true;  // every getter that reads a value clears it first
    EXPECT_EQ(c.get(*r), c.result);
    EXPECT_EQ(Error(), c.error);
  }
  EXPECT_EQ(r->count(), 10);  // nothing was added by reading existing keys
}

TEST_F(PrefsValuesTest, MissingKeysStoreTheDefaultWithTheGettersType) {
  struct Case {
    const char* key;
    std::function<std::string(plistDict&)> get;
    std::string result;
    // Type of the entry the getter creates. GetReal and GetDouble both make a "real", while
    // GetData makes a "string", not a "data" entry.
    const char* type;
    // Text form of the new entry, which can differ from the result: the boolean returns as "1" but
    // is stored as "true".
    std::string stored;
  } cases[] = {
      {"a", [](plistDict& n) { return std::to_string(n.GetInteger("a", 2)); }, "2", "integer", "2"},
      {"b", [](plistDict& n) { return fw::Str(n.GetDouble("b", 0.25)).Utf8(); }, "0.25", "real", "0.25"},
      {"c", [](plistDict& n) { return fw::Str(n.GetReal("c", -1e20)).Utf8(); }, "-1e+20", "real", "-1e+20"},
      {"d", [](plistDict& n) { return std::to_string(n.GetBoolean("d")); }, "1", "boolean", "true"},
      {"e", [](plistDict& n) { return n.GetString("e", "System").Utf8(); }, "System", "string", "System"},
      {"f", [](plistDict& n) { return n.GetData("f", "AAEC").Utf8(); }, "AAEC", "string", "AAEC"},
      {"g", [](plistDict& n) { return n.GetValue("g", "v").Utf8(); }, "v", "string", "v"},
      {"h", [](plistDict& n) { return PlistDateText(*n.GetDate("h", fw::Date(999, 1, 2, 3, 4, 5))).Utf8(); },
       "0999-01-02T03:04:05Z", "date", "0999-01-02T03:04:05Z"},
      {"i", [](plistDict& n) { return std::to_string(n.GetInteger("i", -7)); }, "-7", "integer", "-7"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    // Must run before the checks below, because this read is what creates the entry they look at.
    EXPECT_EQ(c.get(*r), c.result);
    EXPECT_EQ(r->GetType(c.key).Utf8(), c.type);
    EXPECT_EQ(r->GetValue(c.key).Utf8(), c.stored);
    EXPECT_TRUE(r->HasSearchMark(c.key));
  }
  // The first reading site fixes the value.
  EXPECT_EQ(r->GetInteger("a", 3), 2);
  // An assertion, since the file is worth reading only after a successful save. The default that
  // was merely read must now be in it.
  ASSERT_TRUE(p->Save());
  EXPECT_NE(Read(dir / "v.plist").find("<key>a</key>\n\t<integer>2</integer>"), std::string::npos);
}

// A setter refuses an entry of another type, returns false and leaves the old value. SetData over
// a string is an exception: smtpport turns into "data". SetInteger rounds where GetInteger cut the
// fraction off, so 2.5 is stored as 3, and -0.4 becomes "0" without a sign.
TEST_F(PrefsValuesTest, SettersKeepTheTypeOfAnExistingEntry) {
  struct Case {
    const char* name;
    std::function<bool(plistDict&)> set;
    const char* key;
    const char* type;
    // Expected text after the call, also when it was refused: "465" is still there after
    // SetInteger with 25.
    std::string value;
    std::string error;
  } cases[] = {
      {"integer over string", [](plistDict& n) { return n.SetInteger("smtpport", 25); }, "smtpport", "string", "465",
       "Type Mismatch: smtpport is a string"},
      {"string over integer", [](plistDict& n) { return n.SetString("Kommas", "3"); }, "Kommas", "integer", "2",
       "Type Mismatch: Kommas is a integer"},
      {"boolean over dict", [](plistDict& n) { return n.SetBoolean("WindowPos", true); }, "WindowPos", "dict", "",
       "Type Mismatch: WindowPos is a dict"},
      {"data over dict", [](plistDict& n) { return n.SetData("WindowPos", "x"); }, "WindowPos", "dict", "",
       "Type Mismatch: WindowPos is a dict"},
      {"data over string", [](plistDict& n) { return n.SetData("smtpport", "AAEC"); }, "smtpport", "data", "AAEC", ""},
      {"integer other case", [](plistDict& n) { return n.SetInteger("kommas", 3); }, "Kommas", "integer", "3", ""},
      {"integer rounds", [](plistDict& n) { return n.SetInteger("x", 2.5); }, "x", "integer", "3", ""},
      {"integer negative", [](plistDict& n) { return n.SetInteger("x", -15.0); }, "x", "integer", "-15", ""},
      {"integer small negative", [](plistDict& n) { return n.SetInteger("x", -0.4); }, "x", "integer", "0", ""},
      {"real", [](plistDict& n) { return n.SetReal("x", 0.1); }, "x", "real", "0.1", ""},
      // A writer that must store its value lets the setter replace a scalar.
      {"string over integer, type accepted",
       [](plistDict& n) {
         // Has to come before the setter. Without it the same SetString is refused, as in the
         // second case of the table.
         n.AcceptType("Kommas", "string");
         return n.SetString("Kommas", "3");
       },
       "Kommas", "string", "3", ""},
      {"integer over string, type accepted",
       [](plistDict& n) {
         n.AcceptType("smtpport", "integer");
         return n.SetInteger("smtpport", 2571);
       },
       "smtpport", "integer", "2571", ""},
      {"boolean over dict, type accepted",
       [](plistDict& n) {
         // Acceptance covers scalars only. WindowPos stays a dict, so its children cannot be lost
         // to a boolean.
         n.AcceptType("WindowPos", "boolean");
         return n.SetBoolean("WindowPos", true);
       },
       "WindowPos", "dict", "", "Type Mismatch: WindowPos is a dict"},
      {"date fields", [](plistDict& n) { return n.SetDate("x", fw::Date(2024, 12, 31, 23, 59, 58)); }, "x", "date",
       "2024-12-31T23:59:58Z", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Cases change types and values, so each one needs the original entries again.
    Reset();
    p->error = true;
    // The return value and the error state must agree: true exactly when no error is expected.
    EXPECT_EQ(c.set(*r), c.error.empty());
    EXPECT_EQ(Error(), c.error);
    EXPECT_EQ(r->GetType(c.key).Utf8(), c.type);
    // A dict has no text of its own to compare, so its type alone is checked.
    if (std::string(c.type) != "dict") {
      EXPECT_EQ(r->GetValue(c.key).Utf8(), c.value);
    }
    // Only "x" is a new key and makes eight entries. Writing "kommas" must hit the existing
    // "Kommas" and leave seven.
    EXPECT_EQ(r->count(), std::string(c.key) == "x" ? 8 : 7);
  }
}

TEST_F(PrefsValuesTest, DatesReadBackFromTheirText) {
  // Missing parts of the time count as zero and single digits are accepted, so "2024-3-5T9:7"
  // reads as 09:07:00. A day the month does not have is rejected, not carried over: February 30
  // does not become March 1.
  struct Case {
    const char* text;
    const char* read;  // nullptr: no date
  } cases[] = {
      {"2024-03-05T09:07:03Z", "2024-03-05T09:07:03Z"},
      {"2024-03-05t09:07:03z", "2024-03-05T09:07:03Z"},
      {"2024-03-05", "2024-03-05T00:00:00Z"},
      {"2024-3-5T9:7", "2024-03-05T09:07:00Z"},
      {"2024-02-30T01:00:00Z", nullptr},
      {"yesterday", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    r->SetData("d", c.text);  // any scalar is read as a date text
    fw::Ref<fw::Date> d = r->GetDate("d", fw::Date(2000, 1, 1));
    // Holds for the unreadable texts too. The caller gets a date object either way and learns of
    // the failure only through the error state.
    ASSERT_TRUE(d);
    if (c.read) {
      EXPECT_EQ(PlistDateText(*d).Utf8(), c.read);
      EXPECT_FALSE(p->error);
    } else {
      EXPECT_EQ(Error(), "Could not create date object from d(" + std::string(c.text) + ")");
    }
  }
}

TEST_F(PrefsValuesTest, ChildrenAreMadeOnceAndLookedUpIgnoringCase) {
  r->AddChild("WindowPos");
  EXPECT_EQ(Error(), "Child exists: WindowPos already exists");
  // The name collides although case and kind differ from the existing dict. The message quotes the
  // spelling passed in, not the stored one.
  EXPECT_FALSE(r->AddArray("windowpos"));
  EXPECT_EQ(Error(), "Array exists: windowpos already exists");
  fw::Ref<plistDict> w = r->child("WINDOWPOS");
  // The node keeps the spelling it was created with, whatever spelling finds it.
  EXPECT_EQ(w->name.Utf8(), "WindowPos");
  EXPECT_EQ(w->parent.Value().get(), r.get());
  EXPECT_EQ(w->rootClass(), p.get());
  EXPECT_FALSE(w->isArray);

  // Looking up a missing child creates it as a dict, so child() also writes to the tree.
  fw::Ref<plistDict> made = r->child("New");
  EXPECT_EQ(r->GetType("new").Utf8(), "dict");
  // The same node, not an equal one; otherwise writes through one reference would be missing from
  // the other.
  EXPECT_EQ(made.get(), r->child("new").get());

  // A scalar key has no child: the lookup ends, and writes go nowhere.
  fw::Ref<plistDict> loose = r->child("smtpport");
  // Never null here, so a chain such as child("smtpport")->SetString(...) does not crash; the
  // error state is the only sign that it leads nowhere.
  ASSERT_TRUE(loose);
  EXPECT_EQ(Error(), "Child exists: smtpport already exists");
  loose->SetString("x", "y");
  EXPECT_EQ(r->GetValue("smtpport").Utf8(), "465");
  // Entry 0 is the scalar smtpport. Unlike child(), index() gives null for it, so its result needs
  // a check.
  EXPECT_EQ(r->index(0).get(), nullptr);
}

TEST_F(PrefsValuesTest, AFreeNodeWorksAndRecordsNothing) {
  fw::Ref<plistDict> n = fw::New<plistDict>();
  n->SetInteger("a", 1);
  // Refused because "a" is an integer, and with no owner there is nowhere to report it. The next
  // line still reads 1.
  n->SetString("a", "x");
  EXPECT_EQ(n->GetInteger("a"), 1);
  EXPECT_EQ(n->GetString("b", "d").Utf8(), "d");
  n->AddChild("c");
  n->child("c")->SetBoolean("z", true);
  EXPECT_TRUE(n->child("c")->GetBoolean("z", false));
  EXPECT_EQ(n->rootClass(), nullptr);
  // The fixture's store has no link to the free node, so the refused write above must not show
  // here.
  EXPECT_FALSE(p->error);
}

}  // namespace
