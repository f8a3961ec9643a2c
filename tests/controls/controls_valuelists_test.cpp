// CNamedValues and CListedValues: order, case-blind lookups, the remembered
// lookup after edits, and the extra columns travelling with their names.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "controls/CListedValues.h"
#include "controls/CNamedValues.h"
#include "fw/Exceptions.h"

using fw::New;
using fw::Ref;
using fw::String;
using fw::Variant;

namespace {

// "name=value;name=value" of a list, values as text.
std::string Dump(CNamedValues& l) {
  // Entries appear in list order, so one string comparison checks names, values, order and count
  // together. An entry without a value shows as "b=".
  std::string s;
  for (int i = 0; i < l.Count(); ++i) {
    if (i) s += ";";
    s += l.Name(i).Utf8() + "=" + l.Value(i).StringValue().Utf8();
  }
  return s;
}

Ref<CNamedValues> Make(const std::vector<String>& lines) { return New<CNamedValues>(lines); }

// One row of the table: the list is built from start, act changes it, then the dump and one lookup
// are checked. A position of -1 expects the name to be gone.
struct Case {
  const char* name;
  std::vector<String> start;
  std::function<void(CNamedValues&)> act;
  const char* expected;   // Dump after act
  const char* lookup;     // name to look up afterwards ("" = none)
  int expectedPos;
};

class ValueListTable : public ::testing::TestWithParam<Case> {};

TEST_P(ValueListTable, Behaves) {
  const Case& c = GetParam();
  auto l = Make(c.start);
  c.act(*l);
  EXPECT_EQ(Dump(*l), c.expected);
  // Tests the first character, so an empty lookup text skips the check.
  if (*c.lookup) EXPECT_EQ(l->PosOfName(c.lookup), c.expectedPos);
}

// In the first case "c=x=y" becomes name c with value "x=y", and the empty line still makes an
// entry with empty name and value. That gives four entries, and looking up "C" finds position 2.
const Case kCases[] = {
    {"LinesSplitAtFirstEquals", {"a=1", "b", "c=x=y", ""}, [](CNamedValues&) {},
     "a=1;b=;c=x=y;=", "C", 2},
    {"UniqueAppendIgnoresCase", {"A=1"}, [](CNamedValues& l) { l.Append("a", 2, true); }, "A=1", "a", 0},
    {"DuplicateAppendLookupSeesFirst", {"A=1"}, [](CNamedValues& l) { l.Append("a", 2, false); },
     "A=1;a=2", "a", 0},
    {"RenameForgetsRememberedLookup", {"x=1", "z=2"},
     [](CNamedValues& l) {
       // Asked twice so that the answer is remembered before the rename; a stale memory would
       // still report x at 0 afterwards.
       EXPECT_EQ(l.PosOfName("x"), 0);
       EXPECT_EQ(l.PosOfName("x"), 0);
       l.SetName(0, "y");
     },
     "y=1;z=2", "x", -1},
    {"DeleteBeforeRememberedMovesIt", {"a=1", "b=2", "c=3"},
     [](CNamedValues& l) {
       // Remembers c at 2. Deleting position 0 shifts it to 1, which the final lookup must report.
       EXPECT_EQ(l.PosOfName("c"), 2);
       l.Delete(0);
     },
     "b=2;c=3", "c", 1},
    {"DeleteOfLastKeepsEarlierDuplicate", {"a=1", "b=2", "a=3"},
     [](CNamedValues& l) {
       // Remembers the first a. Deleting the duplicate at 2 must leave that answer alone, deleting
       // position 0 must drop it, and then no a is left.
       EXPECT_EQ(l.PosOfName("a"), 0);
       l.Delete(2);
       l.Delete(0);
     },
     "b=2", "a", -1},
    {"DeleteOfFirstFindsLaterDuplicate", {"a=1", "b=2", "A=3"}, [](CNamedValues& l) { l.DeleteByName("a"); },
     "b=2;A=3", "a", 1},
    {"NegativeDeleteIgnored", {"a=1"}, [](CNamedValues& l) { l.Delete(-1); }, "a=1", "", 0},
    {"ChangeWithoutAddLeavesMissing", {"a=1"}, [](CNamedValues& l) { l.Change("k", 5, false); }, "a=1", "k", -1},
    {"ChangeWithAddAppends", {"a=1"}, [](CNamedValues& l) { l.Change("k", 5, true); }, "a=1;k=5", "k", 1},
    {"ChangeReplacesFirst", {"a=1", "a=2"}, [](CNamedValues& l) { l.Change("A", 9, false); }, "a=9;a=2", "a", 0},
    {"AppendValuesClearUnique", {"q=0"},
     [](CNamedValues& l) { l.AppendValues(Make({"a=1", "b=2", "A=3"}), true, true); }, "a=1;b=2", "b", 1},
    {"AppendValuesKeepsAndAdds", {"q=0"},
     [](CNamedValues& l) { l.AppendValues(Make({"a=1", "q=2"}), false, false); }, "q=0;a=1;q=2", "q", 0},
    {"AppendValuesNilOther", {"q=0"}, [](CNamedValues& l) { l.AppendValues(nullptr, false, true); }, "q=0", "q", 0},
    {"DeleteByNameMissing", {"a=1"}, [](CNamedValues& l) { l.DeleteByName("zz"); }, "a=1", "a", 0},
    {"SortByNameCaseBlind", {"b=2", "C=3", "a=1"},
     [](CNamedValues& l) {
       // Remembers a at 2 before the sort moves it to 0.
       EXPECT_EQ(l.PosOfName("a"), 2);
       l.SortByName();
     },
     "a=1;b=2;C=3", "a", 0},
    {"ClearEmptiesAndForgets", {"a=1"},
     [](CNamedValues& l) {
       // The result is not needed; the call only makes the list remember a, so that Clear has
       // something to forget.
       l.PosOfName("a");
       l.Clear();
       l.Append("b", 1, true);
     },
     "b=1", "a", -1},
};

// The case names become part of the test names, so they must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, ValueListTable, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Negative positions answer empty or null, which lets the -1 of a failed lookup be passed on.
// Positions from Count upwards throw, so 0 already throws on an empty list.
TEST(CNamedValues, EmptyListAndNegativePositions) {
  CNamedValues l;
  EXPECT_EQ(l.Count(), 0);
  EXPECT_EQ(l.Last(), -1);
  EXPECT_TRUE(l.Name(-1).IsEmpty());
  EXPECT_TRUE(l.Value(-1).IsNull());
  EXPECT_TRUE(l.ValueOfName("x").IsNull());
  EXPECT_THROW(l.Name(0), fw::OutOfBoundsException);
  EXPECT_THROW(l.SetValue(0, 1), fw::OutOfBoundsException);
}

// Unlike a name lookup, which answers the first match, this one answers the last: 5 stands at 0
// and 2, and 2 is returned. A null value is not found.
TEST(CNamedValues, PosOfValueAnswersHighestMatch) {
  CNamedValues l;
  l.Append("a", 5, false);
  l.Append("b", 7, false);
  l.Append("c", 5, false);
  EXPECT_EQ(l.PosOfValue(5), 2);
  EXPECT_EQ(l.PosOfValue(8), -1);
  EXPECT_EQ(l.PosOfValue(Variant()), -1);
}

TEST(CNamedValues, MoveReplacesInOtherAndRemovesHere) {
  auto here = Make({"k=1", "m=2"});
  auto other = Make({"K=old", "z=3"});
  here->Move(other, "k");
  EXPECT_EQ(Dump(*here), "m=2");
  // The target entry takes the new value but keeps its place and its own spelling, "K".
  EXPECT_EQ(Dump(*other), "K=1;z=3");
  // Without a target, or with an unknown name, nothing may be removed here.
  here->Move(nullptr, "m");
  here->Move(other, "missing");
  EXPECT_EQ(Dump(*here), "m=2");
  // Moving into the list itself must not lose the entry.
  here->Move(here, "m");
  EXPECT_EQ(Dump(*here), "m=2");
}

TEST(CNamedValues, AppendValuesFromItselfDoublesOnce) {
  auto l = Make({"a=1", "b=2"});
  // The source grows while it is being read, so the number of entries to copy must be fixed
  // beforehand: 2 become 4, and the loop ends.
  l->AppendValues(l, false, false);
  EXPECT_EQ(Dump(*l), "a=1;b=2;a=1;b=2");
}

TEST(CNamedValues, ObjectValuesAreSharedAndReleasedWithEntry) {
  auto section = New<CListedValues>();
  // Observes the object without keeping it alive.
  std::weak_ptr<CListedValues> watch = section.Shared();
  {
    CNamedValues l;
    l.Append("s", section, false);
    EXPECT_EQ(l.Value(0).ObjectValue().get(), section.get());
    // Drops the test's own reference; from here on the list's entry alone keeps the object.
    section = nullptr;
    EXPECT_FALSE(watch.expired());
    l.Delete(0);
    EXPECT_TRUE(watch.expired());
  }
}

TEST(CNamedValues, ManyNamesLookups) {
  CNamedValues l;
  for (int i = 0; i < 1000; ++i) l.Append(String("Name" + std::to_string(i)), i, true);
  // Steps of 37 run from 0 to 999, so both ends of the list are looked up, in the other case.
  for (int i = 0; i < 1000; i += 37) EXPECT_EQ(l.PosOfName(String("NAME" + std::to_string(i))), i);
  l.Delete(500);
  // Deleting position 500 moves every later name down by one, so name999 goes from 999 to 998.
  EXPECT_EQ(l.PosOfName("name999"), 998);
  EXPECT_EQ(l.PosOfName("name500"), -1);
}

// Appends that know nothing of the extra columns must still add a slot to each, otherwise the
// columns would drift out of step with the names.
TEST(CListedValues, InheritedAppendsGiveEmptyColumns) {
  CListedValues l({"a=1", "b"});
  l.Append("c", 3, false);
  l.Change("d", 4, true);
  for (int i = 0; i < l.Count(); ++i) {
    EXPECT_EQ(l.Tag(i), 0) << i;
    EXPECT_TRUE(l.Text(i).IsEmpty()) << i;
    EXPECT_TRUE(l.Variant(i).IsNull()) << i;
  }
  auto other = New<CListedValues>();
  auto src = Make({"m=1"});
  src->Move(other, "m");
  EXPECT_EQ(other->Tag(0), 0);
  // The list holds positions 0 to 3, so 4 is the first one past the end.
  EXPECT_THROW(l.Tag(4), fw::OutOfBoundsException);
}

TEST(CListedValues, SortsCarryEveryColumn) {
  CListedValues l;
  l.Append("b", 2, String("vb"), "z-text", 20, false);
  l.Append("a", 1, String("va"), "y-text", 10, false);
  l.Append("c", 3, String("vc"), "X-text", 30, false);
  l.Append("a", 9, Variant(), "w", 99, true);  // present: nothing added
  EXPECT_EQ(l.Count(), 3);
  // Looked up before sorting so that a position is remembered. Sorting by text gives X, y, z and
  // thus c, a, b: a stays at 1 while c moves from 2 to 0.
  EXPECT_EQ(l.PosOfName("a"), 1);
  l.SortByText();
  EXPECT_EQ(Dump(l), "c=3;a=1;b=2");
  EXPECT_EQ(l.PosOfName("a"), 1);
  EXPECT_EQ(l.PosOfName("c"), 0);
  EXPECT_EQ(l.Tag(0), 30);
  EXPECT_EQ(l.Variant(0).StringValue().Utf8(), "vc");
  EXPECT_EQ(l.Text(2).Utf8(), "z-text");
  l.SortByName();
  EXPECT_EQ(Dump(l), "a=1;b=2;c=3");
  EXPECT_EQ(l.Tag(2), 30);
  EXPECT_EQ(l.Text(0).Utf8(), "y-text");
  // The columns must lose their first slot as well; b with tag 20 then moves up to 0.
  l.Delete(0);
  EXPECT_EQ(l.Tag(0), 20);
  EXPECT_EQ(l.Text(0).Utf8(), "z-text");
  l.DeleteByName("nothing");
  EXPECT_EQ(l.Count(), 2);
  l.Clear();
  EXPECT_EQ(l.Count(), 0);
  // A tag of 0 shows that Clear emptied the columns too; a leftover slot would hand the new entry
  // the 20 of the old one.
  l.Append("n", 1, false);
  EXPECT_EQ(l.Tag(0), 0);
}

}  // namespace
