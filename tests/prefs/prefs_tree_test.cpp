// The tree as a whole: arrays and the key cursor, key paths, moving and
// copying, the search, and the text dump.
#include "fw/Clipboard.h"
#include "fw/Date.h"
#include "fw/Text.h"
#include "fw/testing.h"
#include "prefs/prefs_test_util.h"

using fw::String;
using prefs_test::Files;

namespace {

// Tests the tree of nodes, mostly in memory and without saving. Each test starts from an empty
// root r that belongs to the plist p; p also records the last error, which set-up clears because
// the missing file has already set one. A test builds entries, often through Array, acts on them,
// and compares the outcome with Shape, which turns a node and all below it into one line, so that
// order, types and keys are checked together. Error gives the recorded message, or an empty text.
// The last test needs no tree and checks which key names count as passwords.
class PrefsTreeTest : public Files {
 protected:
  void SetUp() override {
    Files::SetUp();
    p = std::make_unique<plist>(Item("t.plist"));
    r = p->root;
    p->error = false;
  }
  std::string Error() const { return p->error ? p->errorMessage.Utf8() : std::string(); }
  // "key=type:value" per entry, children in braces.
  static std::string Shape(plistDict& n) {
    std::string out;
    for (int i = 0; i < n.count(); ++i) {
      String k = n.Key(i);
      String t = n.GetType(k);
      out += (i ? " " : "") + k.Utf8() + "=";
      // Containers are followed down and bracketed by kind, so an empty array shows as [] and an
      // empty dict as {}; anything else shows its type and value.
      if (t == "dict" || t == "array")
        out += (t == "array" ? "[" : "{") + Shape(*n.child(k)) + (t == "array" ? "]" : "}");
      else
        out += t.Utf8() + ":" + n.GetValue(k).Utf8();
    }
    return out;
  }
  fw::Ref<plistDict> Array(const char* key, std::initializer_list<const char*> items) {
    r->AddArray(key);
    fw::Ref<plistDict> a = r->child(key);
    for (const char* s : items) {
      // "{}" stands for an empty dict in the list of items; any other text becomes a string
      // element.
      if (String(s) == "{}")
        a->AppendDict();
      else
        a->AppendString(s);
    }
    return a;
  }

  std::unique_ptr<plist> p;
  fw::Ref<plistDict> r;
};

TEST_F(PrefsTreeTest, AppendsStoreEachTypeUnderTheNextIndex) {
  fw::Ref<plistDict> a = Array("L", {});
  a->AppendInteger(-5);
  a->AppendBoolean(false);
  a->AppendDouble(2.5);
  a->AppendData("AAEC");
  a->AppendDate(fw::Date(2024, 3, 5, 9, 7, 3));
  a->AppendArray();
  a->AppendDict();
  // indexOf is the index last given out: seven appends, numbered from 0, end at 6.
  EXPECT_EQ(a->indexOf, 6);
  EXPECT_EQ(Shape(*a), "0=integer:-5 1=boolean:false 2=real:2.5 3=data:AAEC 4=date:2024-03-05T09:07:03Z 5=[] 6={}");
  fw::Ref<plistDict> d = a->child("6");
  EXPECT_EQ(d->name.Utf8(), "6");
  // The node knows its parent without owning it, so the reference is resolved first and then
  // compared by identity.
  EXPECT_EQ(d->parent.Value().get(), a.get());
  EXPECT_FALSE(d->isArray);
  EXPECT_TRUE(a->index(5)->isArray);
  EXPECT_FALSE(a->HasSearchMark("0"));

  // A named key in an array node: appends skip every taken number.
  a->SetString("8", "named");
  a->AppendString("x");
  a->AppendString("y");
  EXPECT_EQ(a->GetValue("8").Utf8(), "named");
  EXPECT_EQ(a->GetValue("9").Utf8(), "x");
  EXPECT_EQ(a->GetValue("10").Utf8(), "y");

  // The root is a dict, so the append is refused and the count stays at 1, the array L.
  r->AppendString("no");
  EXPECT_EQ(Error(), "root is not an array");
  EXPECT_EQ(r->count(), 1);
}

// Removal from an array moves the later elements down by one. With a, b, c and index 1 removed, c
// goes from key 2 to key 1.
TEST_F(PrefsTreeTest, RemoveKeepsElementsInOrderWithoutGaps) {
  struct Case {
    const char* name;
    std::initializer_list<const char*> items;
    std::function<void(plistDict&)> remove;
    std::string shape;
    std::string error;
  } cases[] = {
      {"middle by number", {"a", "b", "c"}, [](plistDict& a) { a.Remove(1); }, "0=string:a 1=string:c", ""},
      {"middle by text", {"a", "b", "c"}, [](plistDict& a) { a.Remove(String("1")); }, "0=string:a 1=string:c", ""},
      {"first of four", {"a", "b", "c", "d"}, [](plistDict& a) { a.Remove(0); },
       "0=string:b 1=string:c 2=string:d", ""},
      {"a dict", {"a", "{}", "c"}, [](plistDict& a) { a.Remove(1); }, "0=string:a 1=string:c", ""},
      {"before a dict", {"{}", "{}"}, [](plistDict& a) { a.index(1)->SetString("k", "second"); a.Remove(0); },
       "0={k=string:second}", ""},
      {"past the end", {"a", "b", "c"}, [](plistDict& a) { a.Remove(3); }, "0=string:a 1=string:b 2=string:c",
       "Subscript out of range"},
      {"negative", {"a"}, [](plistDict& a) { a.Remove(-1); }, "0=string:a", "Subscript out of range"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the array of the round before. In the first round there is none, and removing a
    // missing key records no error.
    r->Remove(String("L"));
    fw::Ref<plistDict> a = Array("L", c.items);
    c.remove(*a);
    EXPECT_EQ(Error(), c.error);
    EXPECT_EQ(Shape(*a), c.shape);
    // A dict that moved down must also carry its new key as its name, or its path would point to
    // the wrong element. In the case "before a dict" the name changes from 1 to 0.
    if (a->count() && a->GetType("0") == "dict") {
      EXPECT_EQ(a->child("0")->name.Utf8(), "0");
    }
  }
  // The order survives the file.
  r->Remove(String("L"));
  Array("L", {"a", "b", "c", "d"})->Remove(0);
  ASSERT_TRUE(p->Save());
  // Read from disk by a new plist, so the renumbered keys are checked after a save and a load.
  plist back(Item("t.plist"));
  EXPECT_EQ(Shape(*back.root), "L=[0=string:b 1=string:c 2=string:d]");
}

// Nodes of every size, small ones searched by a scan and large ones through
// an index: a model of the entries in order checks every key after each
// change, with keys written in another case than they were stored.
TEST_F(PrefsTreeTest, EveryKeyIsFoundInNodesOfAnySizeAfterChanges) {
  // A plain list in insertion order, searched from the front: slow, but simple enough to be
  // trusted as the measure for the node.
  std::vector<std::pair<std::string, std::string>> model;  // lower-case key, value
  auto find = [&](const std::string& key) {
    return std::find_if(model.begin(), model.end(), [&](const auto& e) { return e.first == key; });
  };
  auto check = [&](int step) {
    SCOPED_TRACE("step " + std::to_string(step));
    ASSERT_EQ(r->count(), static_cast<int>(model.size()));
    for (std::size_t i = 0; i < model.size(); ++i) {
      // The node may keep the key in the case it was written in, so it is folded before it is
      // compared with the lower-case model.
      ASSERT_EQ(r->Key(static_cast<int>(i)).Folded().Utf8(), model[i].first);
      // Looked up in capitals, although about half of the writes used small letters.
      String upper = fw::Uppercase(String(model[i].first));
      ASSERT_TRUE(r->Exists(upper));
      ASSERT_EQ(r->GetValue(upper).Utf8(), model[i].second);
    }
    EXPECT_FALSE(r->Exists("k-missing"));
  };
  // A fixed start value makes each run take the same 600 steps, so a failure can be repeated.
  unsigned seed = 7;
  // Unsigned arithmetic wraps round by definition. The low eight bits are shifted out because in a
  // generator of this kind they repeat after very few steps.
  auto next = [&seed](unsigned n) { seed = seed * 1103515245u + 12345u; return (seed >> 8) % n; };
  for (int step = 0; step < 600; ++step) {
    // The first half draws from 120 keys, so the node grows large; the second half stays with k0
    // to k39 and so overwrites and removes the same keys far more often.
    const std::string key = "k" + std::to_string(next(step < 300 ? 120 : 40));
    // About one step in four removes, and the key may well be absent; that must change nothing and
    // record no error.
    if (next(4) == 0) {
      r->Remove(String(key));
      if (auto it = find(key); it != model.end()) model.erase(it);
    } else {
      const std::string value = "v" + std::to_string(step);
      r->SetString(next(2) ? fw::Uppercase(String(key)) : String(key), value);
      // An overwritten entry keeps its place, a new one goes to the end. A key that was removed
      // and set again therefore moves to the end.
      if (auto it = find(key); it != model.end()) it->second = value;
      else model.emplace_back(key, value);
    }
    // Checking is costly, so it is done every 20 steps, and besides whenever the node has 8 or 9
    // entries.
    if (step % 20 == 0 || model.size() == 8 || model.size() == 9) check(step);
  }
  check(600);
  EXPECT_EQ(Error(), "");

  // A long array keeps its element keys through removals.
  std::initializer_list<const char*> items = {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l"};
  fw::Ref<plistDict> a = Array("L", items);
  a->Remove(0);
  // After the first removal b stands at 0 and g at 5, so this takes out g and leaves the ten
  // letters below.
  a->Remove(5);
  ASSERT_EQ(a->count(), 10);
  const char* left = "bcdefhijkl";
  for (int i = 0; i < 10; ++i) EXPECT_EQ(a->GetString(fw::Str(i)).Utf8(), std::string(1, left[i])) << i;
  // Ten elements end at key 9; the old last keys must be gone as well as shifted.
  EXPECT_FALSE(a->Exists("10"));
}

TEST_F(PrefsTreeTest, RemoveOnADictTakesKeysEvenWhenNumeric) {
  r->SetString("2020", "year");
  r->SetString("k", "v");
  r->AddChild("d");
  // A number means a position in an array, so on a dict it is refused, even though a key with
  // these digits exists.
  r->Remove(2020);
  EXPECT_EQ(Error(), "root is not an array");
  r->Remove(String("2020"));
  // Keys are matched without regard to case, so this removes "d".
  r->Remove(String("D"));
  // A missing key is passed over; the remaining entry is untouched.
  r->Remove(String("missing"));
  EXPECT_EQ(Shape(*r), "k=string:v");
}

TEST_F(PrefsTreeTest, CursorWalksTheKeysOfOneNode) {
  r->SetString("a", "1");
  r->SetString("b", "2");
  r->SetString("c", "3");
  r->MoveFirst();
  EXPECT_EQ(r->CurrentKey().Utf8(), "a");
  r->MoveNext();
  r->MoveNext();
  EXPECT_EQ(r->CurrentKey().Utf8(), "c");
  // Stepping past the last key sets eof and puts the cursor back on the first, so a loop has to
  // test eof and not the key.
  r->MoveNext();
  EXPECT_TRUE(r->eof);
  EXPECT_EQ(r->currentIndex, 0);
  EXPECT_EQ(r->CurrentKey().Utf8(), "a");
  r->MoveLast();
  EXPECT_EQ(r->CurrentKey().Utf8(), "c");

  fw::Ref<plistDict> empty = r->child("e");
  empty->MoveLast();
  // Checked before CurrentKey is called, because that call moves the cursor of an empty node from
  // -1 to 0 and leaves eof set.
  EXPECT_EQ(empty->currentIndex, -1);
  EXPECT_EQ(empty->CurrentKey().Utf8(), "");
  EXPECT_TRUE(empty->eof);
  EXPECT_EQ(empty->currentIndex, 0);
}

TEST_F(PrefsTreeTest, AbsolutePathNamesTheWayFromTheTop) {
  Array("L", {"a", "b", "{}"});
  // A child whose name is "root" in another case leaves no trace in the path: the result below is
  // :root:B, without a part for it.
  fw::Ref<plistDict> b = r->child("Root")->child("B");
  // A node with no parent starts the path with its own name.
  fw::Ref<plistDict> loose = fw::New<plistDict>();
  loose->name = "x";
  EXPECT_EQ(r->AbsolutePath().Utf8(), ":root");
  EXPECT_EQ(r->child("L")->index(2)->AbsolutePath().Utf8(), ":root:L:2");
  EXPECT_EQ(b->AbsolutePath().Utf8(), ":root:B");
  EXPECT_EQ(loose->AbsolutePath().Utf8(), ":x");
}

TEST_F(PrefsTreeTest, MoveAndCopyCarryEntriesDeeply) {
  fw::Ref<plistDict> A = r->child("A");
  fw::Ref<plistDict> B = r->child("B");
  A->SetString("s", "text");
  A->SetInteger("n", 7);
  // Looks like a number but is data; the zeros in front must survive the copy.
  A->SetData("zeros", "007");
  A->child("tree")->child("inner")->SetBoolean("f", true);
  A->child("tree")->AddArray("arr");
  A->child("tree")->child("arr")->AppendString("x");
  A->child("tree")->child("arr")->AppendDict();
  A->child("tree")->AddChild("empty");

  A->Copy("s", B);
  // Moves under a new name: n leaves A and appears in B as "renamed", still an integer.
  A->Move("n", B, true, "renamed");
  A->Copy("tree", B);
  EXPECT_EQ(Error(), "");
  EXPECT_EQ(Shape(*A), "s=string:text zeros=data:007 tree={inner={f=boolean:true} arr=[0=string:x 1={}] empty={}}");
  EXPECT_EQ(Shape(*B), "s=string:text renamed=integer:7 tree={inner={f=boolean:true} arr=[0=string:x 1={}] empty={}}");
  // Changes the copy only. If the two trees shared a node, the next check on A would fail.
  B->child("tree")->child("inner")->SetBoolean("f", false);
  EXPECT_TRUE(A->child("tree")->child("inner")->GetBoolean("f", false));
  // Nodes made by copying must know their plist too, since errors are recorded there.
  EXPECT_EQ(B->child("tree")->rootClass(), p.get());

  // Into an array: the next element, whatever the name.
  fw::Ref<plistDict> L = Array("L", {"a"});
  // In an array the given key is dropped: the tree becomes element 1 and the string after it
  // element 2.
  A->Copy("tree", L);
  A->Copy("s", L);
  EXPECT_EQ(L->count(), 3);
  EXPECT_EQ(Shape(*L->child("1")), Shape(*A->child("tree")));
  EXPECT_EQ(L->GetValue("2").Utf8(), "text");
}

TEST_F(PrefsTreeTest, MoveNeverLosesItsSource) {
  fw::Ref<plistDict> A = r->child("A");
  fw::Ref<plistDict> B = r->child("B");
  A->SetString("s", "text");
  A->SetString("2020", "year");
  A->child("box")->SetString("k", "v");
  // B gets an integer and a string under names that A uses for a string and a dict, so that both
  // moves below are refused by the destination.
  B->SetInteger("s", 1);
  B->SetString("box", "scalar");
  r->SetString("x", "y");
  struct Case {
    const char* name;
    std::function<void()> act;
    std::string error;
  } cases[] = {
      {"type refused", [&] { A->Move("s", B); }, "Type Mismatch: s is a integer"},
      {"container onto a scalar", [&] { A->Move("box", B); }, "Child exists: box already exists"},
      {"into itself", [&] { r->Move("A", A->child("box")); }, "Destination lies inside A"},
      {"onto itself", [&] { A->Move("s", A); }, "Source and destination are the same: s"},
      {"no destination", [&] { A->Move("s", nullptr); }, "Destination is nil"},
      {"no source", [&] { A->Move("none", B); }, "Source does not exist."},
      {"rename to a taken key", [&] { r->Rename("x", "A"); }, "Key A already exists."},
      {"rename in another case", [&] { r->Rename("x", "X"); }, "Key X already exists."},
  };
  // Taken once for all cases, because each of them has to leave the whole tree as it was, source
  // and destination alike.
  const std::string before = Shape(*r);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.act();
    EXPECT_EQ(Error(), c.error);
    EXPECT_EQ(Shape(*r), before);
  }
  // A numeric key leaves a dict node for good.
  A->Move("2020", B);
  EXPECT_FALSE(A->Exists("2020"));
  EXPECT_EQ(B->GetValue("2020").Utf8(), "year");
}

TEST_F(PrefsTreeTest, RenameMovesWithinTheNode) {
  r->SetString("Zoom", "1");
  r->Rename("Zoom", "Scale");
  EXPECT_EQ(Shape(*r), "Scale=string:1");
  fw::Ref<plistDict> a = Array("L", {"a", "b", "c"});
  // Renaming in an array ignores the new name: the element goes to the end and the others move
  // down, so a, b, c becomes b, c, a.
  a->Rename("0", "anything");
  EXPECT_EQ(Shape(*a), "0=string:b 1=string:c 2=string:a");
}

// The search goes through the entries in stored order and enters a container when it meets it, so
// the match inside L comes before the root's own popserver, which was added later.
TEST_F(PrefsTreeTest, SearchReportsEachMatchingValueOnce) {
  r->SetString("smtpserver", "mail.Example.com");
  r->child("empty");
  r->SetInteger("port", 25);
  Array("L", {"only-here", "{}"})->index(1)->SetString("popserver", "pop.example.com");
  r->SetString("popserver", "example.org");

  EXPECT_TRUE(p->Find("EXAMPLE"));
  EXPECT_EQ(p->foundKey.Utf8(), "smtpserver");
  EXPECT_EQ(p->foundDict.get(), r.get());
  EXPECT_EQ(p->foundType.Utf8(), "string");
  // Goes on from the last match, although the text is written in another case than in the call to
  // Find.
  EXPECT_TRUE(p->FindNext("example"));
  EXPECT_EQ(p->foundKey.Utf8(), "popserver");
  EXPECT_EQ(p->foundDict->AbsolutePath().Utf8(), ":root:L:1");
  EXPECT_TRUE(p->FindNext("example"));
  EXPECT_EQ(p->foundValue.Utf8(), "example.org");
  EXPECT_FALSE(p->FindNext("example"));
  // A FindNext without a result leaves the last match in the fields, whereas a failed Find,
  // further down, empties them.
  EXPECT_EQ(p->foundValue.Utf8(), "example.org");

  // Storing an entry again lets it be found again.
  r->SetString("smtpserver", "smtp.example.com");
  EXPECT_TRUE(p->FindNext("example"));
  EXPECT_EQ(p->foundValue.Utf8(), "smtp.example.com");

  // Another text starts over every time; an array's key is its index.
  EXPECT_TRUE(p->FindNext("ONLY-here"));
  EXPECT_EQ(p->foundKey.Utf8(), "0");
  // Gives the same element again instead of going on behind it.
  EXPECT_TRUE(p->FindNext("only-here"));
  EXPECT_EQ(p->foundKey.Utf8(), "0");

  EXPECT_FALSE(p->Find("nowhere"));
  EXPECT_EQ(p->foundDict.get(), nullptr);
  EXPECT_EQ(p->foundKey.Utf8(), "");
  // Numbers are searched by their text, so the integer 25 is found too.
  EXPECT_TRUE(p->Find("25"));
  EXPECT_EQ(p->foundType.Utf8(), "integer");
}

TEST_F(PrefsTreeTest, DumpPutsTheDocumentOnTheClipboard) {
  fw::testing::Enable();
  plist fresh(WritePlist("d.plist",
                         "\t<key>s</key>\n\t<string>a&lt;b</string>\n"
                         "\t<key>L</key>\n\t<array>\n\t\t<string>a</string>\n\t\t<string>b</string>\n\t</array>\n"
                         "\t<key>e</key>\n\t<dict/>\n\t<key>B</key>\n\t<true/>\n\t<key>d</key>\n\t<data>\n\tAAEC\n\t</data>\n"
                         "\t<key>pass</key>\n\t<string>geheim</string>\n"
                         "\t<key>x</key>\n\t<dict>\n\t\t<key>y</key>\n\t\t<dict>\n\t\t\t<key>z</key>\n"
                         "\t\t\t<integer>1</integer>\n\t\t</dict>\n\t</dict>\n"));
  // Stored after loading, so it is the one entry that the dump shows as still open to the search;
  // those from the file show as not.
  fresh.root->SetString("new", "v");
  fresh.Dump();
  // The dump ends its lines with a carriage return, unlike the file, so the head is spelled out
  // here again.
  const std::string head =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r"
      "<!DOCTYPE plist PUBLIC \"-//Apple Computer//DTD PLIST 1.0//EN\" "
      "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\r<plist version=\"1.0\">\r<dict>\r";
  // The value of "pass" is left out of the dump, while its key and the empty string element
  // remain.
  EXPECT_EQ(fw::Clipboard().Text().Utf8(),
            head +
                "\t<key>s</key>\r\t<nosearch/>\r\t<string>a&lt;b</string>\r"
                "\t<key>L</key>\r\t<nosearch/>\r\t<array>\r\t\t<string>a</string>\r\t\t<string>b</string>\r\t</array>\r"
                "\t<key>e</key>\r\t<nosearch/>\r\t<dict/>\r"
                "\t<key>B</key>\r\t<nosearch/>\r\t<true/>\r"
                "\t<key>d</key>\r\t<nosearch/>\r\t<data>\r\tAAEC\r\t</data>\r"
                "\t<key>pass</key>\r\t<nosearch/>\r\t<string></string>\r"
                "\t<key>x</key>\r\t<nosearch/>\r\t<dict>\r\t\t<key>y</key>\r\t\t<nosearch/>\r\t\t<dict>\r"
                "\t\t\t<key>z</key>\r\t\t\t<nosearch/>\r\t\t\t<integer>1</integer>\r\t\t</dict>\r\t</dict>\r"
                "\t<key>new</key>\r\t<search/>\r\t<string>v</string>\r"
                "</dict>\r</plist>\r");
  // The seven loaded entries and the new one: dumping has neither added nor removed any.
  EXPECT_EQ(fresh.root->count(), 8);

  fw::Clipboard().SetText("before\r");
  // The dump of a single node is added to what the clipboard holds. It has the entries of x
  // without a dict tag round them, and with 0 they start at the left margin.
  fresh.root->child("x")->Dump(0);
  EXPECT_EQ(fw::Clipboard().Text().Utf8(),
            "before\r<key>y</key>\r<nosearch/>\r<dict>\r\t<key>z</key>\r\t<nosearch/>\r\t<integer>1</integer>\r</dict>\r");
}

TEST(PrefsPasswordKeys, KeysThatNameAPassword) {
  for (const char* k : {"pass", "passpec", "Password", "smtpPassword", "Passwort", "Kennwort"})
    EXPECT_TRUE(IsPasswordKey(k)) << k;
  // "Anpassen" and "compass" contain "pass" in the middle or at the end, which must not be enough,
  // or ordinary settings would lose their value in a dump.
  for (const char* k : {"Anpassen", "user", "userpec", "compass"}) EXPECT_FALSE(IsPasswordKey(k)) << k;
}

}  // namespace
