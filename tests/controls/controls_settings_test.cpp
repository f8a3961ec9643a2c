// CSettings: paths, lazy loading, tags and the modified flag, and the typed
// accessors' stored text forms. A small in-memory subclass stands in for a
// backing store so loads and item saves can be counted.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "controls/CSettings.h"
#include "fw/Date.h"

using fw::New;
using fw::Ref;
using fw::String;

namespace {

// Saving never writes back to backing, so a reload after Clear brings the original rows again,
// whatever was assigned in between.
class MemStore : public CSettings {
 public:
  // Fill this before the first access that loads. Item_Init reads entries 0 to 2 of each row
  // without checking its length.
  std::vector<std::vector<String>> backing;  // section, key, value
  int loads = 0;
  int saveAlls = 0;
  std::vector<std::string> itemSaves;  // "section/key=value"

  bool IsWritable() override { return true; }
  using CSettings::Init;

 protected:
  bool Item_Init() override {
    ++loads;
    for (auto& row : backing) Item_Add(row[0], row[1], row[2], true);
    // Creating a section marks the store modified, so the flag is reset after the rows are in.
    // Without this a freshly loaded store would look as if it had changes to save.
    SetIsModified(false);
    return true;
  }
  void Item_Save(const String& s, const String& k, const String& v) override {
    itemSaves.push_back(s.Utf8() + "/" + k.Utf8() + "=" + v.Utf8());
  }
  int Item_SaveAll() override {
    ++saveAlls;
    SetIsModified(false);
    int n = 0;
    // The result counts items, so an empty section adds nothing to it.
    for (int i = 0; i < eoSections->Count(); ++i) n += Section_Find(Section_Name(i))->Count();
    return n;
  }
};

// A missing section gives -100 and a missing key -1, so a failed expectation shows which of the
// two was absent.
int TagOf(CSettings& s, const String& section, const String& key) {
  auto list = s.Section_Find(section);
  if (!list) return -100;
  int p = list->PosOfName(key);
  return p < 0 ? -1 : list->Tag(p);
}

// Only the first two "=" split: "a=b=C=d" gives section "a", key "b" and default "C=d". Section
// and key come back in lower case, the default keeps its case.
TEST(CSettingsDecode, SplitsPaths) {
  struct {
    const char* path;
    const char* section;
    const char* key;
    const char* def;
  } rows[] = {
      {"Report=Topic=0", "report", "topic", "0"},
      {"report=name=", "report", "name", ""},
      {"a=b=C=d", "a", "b", "C=d"},
      {"OnlySection", "onlysection", "", ""},
      {"=key", "", "key", ""},
  };
  for (auto& r : rows) {
    // The outputs start non-empty so that an expected "" proves Decode really cleared them.
    String s = "x", k = "x", d = "x";
    ASSERT_TRUE(CSettings::Decode(r.path, s, k, d)) << r.path;
    EXPECT_EQ(s.Utf8(), r.section) << r.path;
    EXPECT_TRUE(s.Exact(r.section)) << r.path;
    EXPECT_EQ(k.Utf8(), r.key) << r.path;
    EXPECT_EQ(d.Utf8(), r.def) << r.path;
  }
  String s = "keep", k, d;
  EXPECT_FALSE(CSettings::Decode("", s, k, d));
  EXPECT_EQ(s.Utf8(), "keep");
}

TEST(CSettings, BaseIsNotWritableWritableNewStoreHasNothingToSave) {
  CSettings base;
  // -9 means the store is not writable, -8 that it is writable but not modified.
  EXPECT_EQ(base.Save(), -9);
  MemStore m;
  EXPECT_EQ(m.Save(), -8);
  EXPECT_EQ(m.loads, 0);  // nothing to save: no reason to load
}

TEST(CSettings, LoadsOnceOnFirstAccessAndAgainAfterClear) {
  MemStore m;
  m.backing = {{"Report", "Name", "x"}};
  EXPECT_EQ(m.loads, 0);
  EXPECT_EQ(m.Section_Name(-1).Utf8(), "");  // Section_Name does not load
  EXPECT_EQ(m.loads, 0);
  EXPECT_EQ(m.Section_Count(), 1);
  EXPECT_EQ(m.AsString("report=name="), "x");
  EXPECT_EQ(m.loads, 1);
  EXPECT_FALSE(m.IsModified());
  // Loaded rows carry TagAdded although the store is unmodified: the tag comes from the tracking
  // argument of Item_Add, not from the modified flag.
  EXPECT_EQ(TagOf(m, "REPORT", "name"), CSettings::TagAdded);
  EXPECT_TRUE(m.Section_Name(0).Exact("Report"));  // stored as read
  m.Clear();
  EXPECT_EQ(m.Section_Count(), 1);
  EXPECT_EQ(m.loads, 2);
}

TEST(CSettings, ReadingMissingItemEntersDefaultWithTag3) {
  MemStore m;
  EXPECT_EQ(m.AsString("report=topic=0").Utf8(), "0");
  EXPECT_TRUE(m.IsModified());  // the section was created
  EXPECT_EQ(TagOf(m, "report", "topic"), CSettings::TagDefault);
  EXPECT_TRUE(m.itemSaves.empty());
  m.SetIsModified(false);
  // The first read entered "0" as the item's value, so the different default in this path is
  // ignored.
  EXPECT_EQ(m.AsString("report=topic=5").Utf8(), "0");  // now present
  EXPECT_FALSE(m.IsModified());
  // A stored empty value is a value.
  m.SetAsString_ByNames("report", "empty", "");
  EXPECT_EQ(m.AsString_ByNames("report", "empty", "dflt").Utf8(), "");
}

TEST(CSettings, ExistsCreatesNothing) {
  MemStore m;
  EXPECT_FALSE(m.Exists("nosec=nokey"));
  EXPECT_FALSE(m.Section_Exists("nosec"));
  EXPECT_FALSE(m.IsModified());
  EXPECT_FALSE(m.Exists(""));
  // Reading, unlike Exists, enters the missing item and with it the section.
  m.AsString("nosec=nokey");
  EXPECT_TRUE(m.Section_Exists("NOSEC"));
}

TEST(CSettings, AssignTracksTagsAndItemSaves) {
  MemStore m;
  m.SetAsString("ReportX=TopicY", "Value");
  ASSERT_EQ(m.Section_Count(), 1);
  EXPECT_TRUE(m.Section_Name(0).Exact("reportx"));
  EXPECT_EQ(TagOf(m, "reportx", "topicy"), CSettings::TagAdded);
  EXPECT_TRUE(m.Section_Find("reportx")->Name(0).Exact("topicy"));
  EXPECT_EQ(m.itemSaves, std::vector<std::string>{"reportx/topicy=Value"});
  m.SetIsModified(false);
  // Assigning an equal value is a no-op: the flag stays clear and Item_Save is not called a second
  // time.
  m.SetAsString("reportx=topicy", "Value");
  EXPECT_FALSE(m.IsModified());
  EXPECT_EQ(m.itemSaves.size(), 1u);
  m.SetAsString("reportx=topicy", "VALUE");  // case counts for values
  EXPECT_TRUE(m.IsModified());
  EXPECT_EQ(TagOf(m, "reportx", "topicy"), CSettings::TagChanged);
  EXPECT_EQ(m.itemSaves.size(), 2u);
  m.SetAsString("", "ignored");
  EXPECT_EQ(m.Section_Count(), 1);
}

TEST(CSettings, SeparatorItemsAndDuplicates) {
  MemStore m;
  // A "-" key with an empty value is a separator and may repeat. With a value, as in section "t"
  // below, it is an ordinary key and the second add finds the first.
  for (int i = 0; i < 3; ++i) m.Item_Add("s", "-", "", true);
  EXPECT_EQ(m.Section_Find("s")->Count(), 3);
  m.Item_Add("t", "-", "x", true);
  m.Item_Add("t", "-", "x", true);
  EXPECT_EQ(m.Section_Find("t")->Count(), 1);
  m.Item_Add("s", "k", "1", false);
  EXPECT_EQ(TagOf(m, "s", "k"), CSettings::TagUntracked);
  // An untracked add replaces the value but leaves the tag at TagUntracked instead of moving it to
  // TagChanged.
  m.Item_Add("s", "k", "2", false);
  EXPECT_EQ(TagOf(m, "s", "k"), CSettings::TagUntracked);
  EXPECT_EQ(m.AsString_ByNames("s", "k", "").Utf8(), "2");
}

TEST(CSettings, SectionAddAndDelete) {
  MemStore m;
  auto a = m.Section_Add("A");
  EXPECT_TRUE(m.IsModified());
  auto again = m.Section_Add("a");
  // Adding a name that exists, compared without case, returns a different list from the one in the
  // store. Use Section_Find to reach the stored section.
  EXPECT_NE(again.get(), a.get());
  EXPECT_EQ(m.Section_Find("A").get(), a.get());
  m.SetIsModified(false);
  m.Section_Delete("nothing");
  EXPECT_FALSE(m.IsModified());
  m.Section_Delete("A");
  EXPECT_TRUE(m.IsModified());
  EXPECT_EQ(m.Section_Count(), 0);
}

TEST(CSettings, SaveOfUnloadedStoreLoadsFirstAndStaysModified) {
  MemStore m;
  m.backing = {{"old", "k", "v"}};
  m.Section_Add("new");  // no load yet
  EXPECT_EQ(m.loads, 0);
  // Item_Init clears the flag during this load, yet the pending change must still be saved. The 1
  // is the item in "old"; "new" is empty.
  EXPECT_EQ(m.Save(), 1);  // the loaded item is part of what is saved
  EXPECT_EQ(m.loads, 1);
  EXPECT_EQ(m.saveAlls, 1);
  EXPECT_TRUE(m.Section_Exists("old"));
  EXPECT_TRUE(m.Section_Exists("new"));
}

// --- typed accessors -----------------------------------------------------------

String Stored(CSettings& s, const String& section, const String& key) {
  // Reads the raw text past the typed accessors; "<missing>" keeps an absent item apart from a
  // stored empty one.
  auto list = s.Section_Find(section);
  int p = list ? list->PosOfName(key) : -1;
  return p < 0 ? String("<missing>") : list->Value(p).StringValue();
}

TEST(CSettingsTyped, StoredForms) {
  MemStore m;
  m.SetAsInteger("t=int", -42);
  m.SetAsDouble("t=dbl", 2);
  m.SetAsFloat("t=flt", 4.75);
  m.SetAsBoolean("t=yes", true);
  m.SetAsBoolean_ByNames("t", "no", false);
  m.SetAsColor("t=col", fw::Color::RGB(255, 128, 0));
  // A date without a time is stored as eight digits; the next one, with a time, gets " 140509"
  // appended.
  m.SetAsDateTime("t=day", New<fw::Date>(2024, 3, 5));
  m.SetAsDateTime("t=time", New<fw::Date>(2024, 3, 5, 14, 5, 9));
  m.SetAsDateTime("t=nil", nullptr);
  // CR LF, a lone CR and a lone LF each become one "%0D%0A", and AsText turns each of these into a
  // single LF.
  m.SetAsText("t=txt", "a\r\nb\rc\nd");
  static const char kRtf[] = "{\\rtf1\r\n\\par x}\n\0y";  // with a NUL inside
  // The explicit length carries the text past the inner NUL and leaves out the literal's
  // terminator. Storing RTF then drops CR, LF and NUL.
  m.SetAsRTF("t=rtf", String(std::string(kRtf, sizeof kRtf - 1)));
  const std::pair<const char*, const char*> want[] = {
      {"int", "-42"},  {"dbl", "2"},        {"flt", "4.75"},          {"yes", "1"},
      {"no", "0"},     {"col", "FF8000"},   {"day", "20240305"},      {"time", "20240305 140509"},
      {"nil", ""},     {"txt", "a%0D%0Ab%0D%0Ac%0D%0Ad"}, {"rtf", "{\\rtf1\\par x}y"},
  };
  for (auto& w : want) EXPECT_EQ(Stored(m, "t", w.first).Utf8(), w.second) << w.first;
  EXPECT_DOUBLE_EQ(m.AsDouble("t=flt"), 4.75);
  EXPECT_DOUBLE_EQ(m.AsFloat("t=dbl"), 2);
  EXPECT_EQ(m.AsText("t=txt").Utf8(), "a\nb\nc\nd");
  EXPECT_EQ(m.AsRTF_ByNames("t", "rtf", "").Utf8(), "{\\rtf1\\par x}y");
  auto t = m.AsDateTime("t=time");
  EXPECT_EQ(t->SQLDateTime().Utf8(), "2024-03-05 14:05:09");
}

TEST(CSettingsTyped, ReadingTextsAndDefaults) {
  MemStore m;
  m.backing = {{"r", "col", "ff8000"}, {"r", "col7", "ff80001"}, {"r", "f", "  FALSE "}, {"r", "no", "no"},
               {"r", "lit", "x%0D%0Ay"}, {"r", "e", ""}};
  EXPECT_EQ(m.AsColor("r=col"), fw::Color::RGB(255, 128, 0));
  // Seven digits are not cut to six: the text is rejected and black comes back.
  EXPECT_EQ(m.AsColor("r=col7"), fw::Color::RGB(0, 0, 0));
  EXPECT_FALSE(m.AsBoolean("r=f"));
  // "no" counts as true, and so does the empty text below; "0" and "false", the latter with blanks
  // and in capitals, read as false.
  EXPECT_TRUE(m.AsBoolean("r=no"));
  EXPECT_EQ(m.AsText_ByNames("r", "lit", "").Utf8(), "x\ny");
  // Missing items: path defaults converted, _ByNames enter the empty text.
  EXPECT_EQ(m.AsInteger("r=topic=0"), 0);
  EXPECT_EQ(Stored(m, "r", "topic").Utf8(), "0");
  EXPECT_EQ(TagOf(m, "r", "topic"), CSettings::TagDefault);
  // The caller gets 7 but the item is entered with empty text, so the typed default is not what
  // the store holds afterwards.
  EXPECT_EQ(m.AsInteger_ByNames("r", "other", 7), 7);
  EXPECT_EQ(Stored(m, "r", "other").Utf8(), "");
  EXPECT_EQ(TagOf(m, "r", "other"), CSettings::TagDefault);
  EXPECT_TRUE(m.AsBoolean("r=b1="));
  EXPECT_FALSE(m.AsBoolean("r=b2=0"));
  EXPECT_FALSE(m.AsBoolean_ByNames("r", "b3", false));
  // On a stored empty text the _ByNames form falls back to the caller's default, while the path
  // form, which has none here, gives 0.
  EXPECT_DOUBLE_EQ(m.AsDouble_ByNames("r", "e", 1.5), 1.5);
  EXPECT_DOUBLE_EQ(m.AsDouble("r=e"), 0);
  // A path default is written in stored form: it is entered unchanged and converted only for the
  // result.
  EXPECT_EQ(m.AsText("r=t2=a%0D%0Ab").Utf8(), "a\nb");
  EXPECT_EQ(Stored(m, "r", "t2").Utf8(), "a%0D%0Ab");
  auto def = New<fw::Date>(2000, 1, 1);
  // The caller's own date object is handed back, not a copy, so a null default gives null. The
  // path form with an empty default returns a date object at zero seconds instead.
  EXPECT_EQ(m.AsDateTime_ByNames("r", "d", def).get(), def.get());
  EXPECT_EQ(m.AsDateTime_ByNames("r", "d2", nullptr), nullptr);
  EXPECT_EQ(m.AsDateTime("r=d3=").get()->TotalSeconds(), 0);
  EXPECT_EQ(m.AsString("").Utf8(), "");
  EXPECT_EQ(m.AsText("").Utf8(), "");
  EXPECT_EQ(m.AsInteger(""), 0);
}

}  // namespace
