// The XML form of the preferences: what the reader takes from a file, the
// lines the writer makes, and values that must survive a save and a load.
#include "fw/Text.h"
#include "prefs/prefs_test_util.h"

using fw::String;
using prefs_test::Files;

namespace {

// Checks the XML text of a plist in both directions. LoadBody puts entries into a file and opens
// it as a plist, and SaveBody saves that plist and returns just the entries from the same file.
// The reader tests compare the resulting tree with expected types and values, the writer tests
// compare exact text. The round-trip tests save, open the file with a second plist and compare the
// contents, so they need reader and writer to agree on escaping.
class PrefsXmlTest : public Files {
 protected:
  // Loads `body` as the entries of the top dict.
  std::unique_ptr<plist> LoadBody(const std::string& body) {
    auto p = std::make_unique<plist>(WritePlist("in.plist", body));
    // EXPECT instead of ASSERT, because a fatal assertion can only be used in a function that
    // returns void. Each body passed in must therefore load without an error.
    EXPECT_FALSE(p->error) << p->errorMessage.Utf8();
    return p;
  }
  // Works only for a plist that came from LoadBody, since the text is read back from in.plist.
  std::string SaveBody(plist& p) {
    EXPECT_TRUE(p.Save());
    std::string all = Read(dir / "in.plist");
    // The first opening tag belongs to the top dict; 7 is the length of "<dict>" plus its newline.
    std::size_t begin = all.find("<dict>\n") + 7;
    // Searched from the end and together with the closing plist tag, so that the end of a nested
    // dict is not taken for the top one.
    std::size_t end = all.rfind("</dict>\n</plist>");
    return all.substr(begin, end - begin);
  }
};

TEST_F(PrefsXmlTest, ReaderTakesEveryFormOfAnEntry) {
  // References are decoded once: "&amp;lt;" gives "&lt;", not "<". Raw CR and CR LF become LF,
  // while "&#13;" stays a CR. White space is dropped from data but kept in strings.
  struct Case {
    const char* name;
    std::string body;
    // The element name as written, so "String" keeps its capital and "foo" is a type too; true and
    // false both give "boolean". A null pointer marks the one case that tests the key, "a><b"
    // instead of "k".
    const char* type;
    std::string value;
  } cases[] = {
      {"key and value on one line", "<key>k</key><integer>465</integer>\n", "integer", "465"},
      {"self-closing string", "<key>k</key>\n<string/>\n", "string", ""},
      {"self-closing integer", "<key>k</key>\n<integer />\n", "integer", ""},
      {"self-closing unknown", "<key>k</key>\n<foo/>\n", "foo", ""},
      {"empty string", "<key>k</key>\n<string></string>\n", "string", ""},
      {"named entities", "<key>k</key><string>&amp;&lt;&gt;&quot;&apos;&AMP;</string>", "string", "&<>\"'&"},
      {"character references", "<key>k</key><string>&#65;&#x42;&#xe4;&#8364;&#13;</string>", "string", "ABä€\r"},
      {"bare ampersands stay", "<key>k</key><string>A & B &foo; &#; &#xZZ;</string>", "string",
       "A & B &foo; &#; &#xZZ;"},
      {"literal entity text", "<key>k</key><string>&amp;lt;</string>", "string", "&lt;"},
      {"CDATA", "<key>k</key><string><![CDATA[<b> & </b>]]></string>", "string", "<b> & </b>"},
      {"comment and PI inside", "<!-- c --><key>k</key>\n<?pi x?>\n<string>a<!-- c -->b</string>\n", "string", "ab"},
      {"multi-line with tabs", "<key>k</key>\n\t<string>one\n\t\ttwo\n</string>\n", "string", "one\n\t\ttwo\n"},
      {"CR LF in a value", "<key>k</key><string>a\r\nb\rc</string>", "string", "a\nb\nc"},
      {"data over lines", "<key>k</key>\n\t<data>\n\tAAEC\n\t/w==\n\t</data>\n", "data", "AAEC/w=="},
      {"indented with blanks", "  <key>k</key>\n    <real>1.5</real>\n", "real", "1.5"},
      {"attributes", "<key>k</key><string lang=\"de\" x='>'>v</string>", "string", "v"},
      {"true", "<key>k</key><true/>", "boolean", "true"},
      {"false", "<key>k</key><false/>", "boolean", "false"},
      {"unknown element", "<key>k</key><foo>bar</foo>", "foo", "bar"},
      {"names in any case", "<Key>k</KEY><String>v</string>", "String", "v"},
      {"second of two wins", "<key>k</key><string>a</string><key>K</key><integer>2</integer>", "integer", "2"},
      {"dict replaced by value", "<key>k</key><dict><key>x</key><string>y</string></dict><key>k</key><string>s</string>",
       "string", "s"},
      {"key with markup", "<key>a&gt;&lt;b</key><string>v</string>", nullptr, "v"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto p = LoadBody(c.body);
    // Also the check for repeated keys: "k" followed by "K" must end as one entry that holds the
    // later value.
    ASSERT_EQ(p->root->count(), 1);
    String key = c.type ? String("k") : String("a><b");
    EXPECT_TRUE(p->root->Key(0) == key) << p->root->Key(0).Utf8();
    if (c.type) {
      EXPECT_EQ(p->root->GetType(key).Utf8(), c.type);
    }
    EXPECT_EQ(p->root->GetValue(key).Utf8(), c.value);
  }
}

TEST_F(PrefsXmlTest, ContainersReadWithTheirElementsInOrder) {
  auto p = LoadBody(
      "\t<key>L</key>\n\t<array>\n\t\t<string>a</string>\n\n\t\t<integer>2</integer>"
      "<string>b</string>\n\t\t<array/>\n\t\t<dict><key>x</key><true/></dict>\n\t</array>\n"
      "\t<key>E</key>\n\t<dict/>\n\t<key>after</key>\n\t<string>z</string>\n");
  ASSERT_EQ(p->root->count(), 3);
  fw::Ref<plistDict> list = p->root->child("L");
  EXPECT_TRUE(list->isArray);
  // Equals the number of elements read; blank lines between them do not count.
  EXPECT_EQ(list->indexOf, 5);
  ASSERT_EQ(list->count(), 5);
  // Array elements are stored under their position as text, which is why GetString("2") below
  // finds the third one.
  const char* keys[] = {"0", "1", "2", "3", "4"};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(list->Key(i).Utf8(), keys[i]);
  EXPECT_EQ(list->GetString("2").Utf8(), "b");
  EXPECT_EQ(list->index(3)->count(), 0);
  EXPECT_TRUE(list->index(4)->GetBoolean("x", false));
  EXPECT_EQ(list->index(4)->parent.Value().get(), list.get());
  EXPECT_EQ(list->index(4)->rootClass(), p.get());
  // The self-closed dict must end at once. If it stayed open, "after" would land inside E and not
  // in the root.
  EXPECT_EQ(p->root->child("E")->count(), 0);
  EXPECT_EQ(p->root->GetString("after").Utf8(), "z");
}

TEST_F(PrefsXmlTest, WriterLaysOutOneItemPerLineWithTabs) {
  // An empty body gives a root without entries, so the text below comes from the setters alone.
  auto p = LoadBody("");
  plistDict& r = *p->root;
  r.SetString("s", "a<b>&c");
  r.SetInteger("i", -15);
  r.SetBoolean("t", true);
  r.SetData("d", "AAEC");
  r.AddChild("e");
  r.AddArray("l");
  r.child("l")->AppendString("x");
  r.child("l")->AppendArray();
  r.child("l")->AppendDict();
  // Position 2 is the dict appended after the string and the empty array. Its entry shows the
  // deepest indentation, three tabs.
  r.child("l")->index(2)->SetDouble("r", 0.5);
  // Entries come out in the order they were added. Empty containers and booleans take a single
  // tag, and data stands on a line of its own at the indentation of its tags.
  EXPECT_EQ(SaveBody(*p),
            "\t<key>s</key>\n\t<string>a&lt;b&gt;&amp;c</string>\n"
            "\t<key>i</key>\n\t<integer>-15</integer>\n"
            "\t<key>t</key>\n\t<true/>\n"
            "\t<key>d</key>\n\t<data>\n\tAAEC\n\t</data>\n"
            "\t<key>e</key>\n\t<dict/>\n"
            "\t<key>l</key>\n\t<array>\n\t\t<string>x</string>\n\t\t<array/>\n"
            "\t\t<dict>\n\t\t\t<key>r</key>\n\t\t\t<real>0.5</real>\n\t\t</dict>\n\t</array>\n");
}

TEST_F(PrefsXmlTest, BooleansAndOddEntriesWriteWithoutFailing) {
  // Loaded rather than set, because a typed setter would not produce an unknown element or an
  // integer without digits. Both are written as a pair of tags with nothing between.
  auto p = LoadBody("<key>u</key><foo/><key>b</key><true/><key>w</key><integer/>");
  EXPECT_EQ(SaveBody(*p),
            "\t<key>u</key>\n\t<foo></foo>\n\t<key>b</key>\n\t<true/>\n\t<key>w</key>\n\t<integer></integer>\n");
}

TEST_F(PrefsXmlTest, AnyValueSurvivesSaveAndLoadExactly) {
  // Each value is one that careless escaping or trimming would change. "cr\rcr\r\n" is an example:
  // the reader turns raw CRs into LF, so the writer has to send them out as references.
  const std::string values[] = {
      "",           " ",           "\tleading tab",  "trailing tab\t", "two\nlines",
      "\n\tindented second\n",     "cr\rcr\r\n",     "&lt;literal&gt;", "&amp; &#65; &foo;",
      "<>&\"'",     "]]> <![CDATA[", "äöü ß € 日本 😀", "  blanks  ",    "</string>",
  };
  auto p = LoadBody("");
  for (std::size_t i = 0; i < std::size(values); ++i) {
    p->root->SetString("k" + fw::Str(static_cast<std::int32_t>(i)), values[i]);
    // The suffix gives even the empty value a usable key, "#key", and keeps these keys apart from
    // "k0", "k1" and so on.
    p->root->SetString(values[i] + "#key", "v");  // keys are escaped too
  }
  p->root->AddArray("arr");
  for (const std::string& v : values) p->root->child("arr")->AppendString(v);
  ASSERT_TRUE(p->Save());
  // No output means that a separate XML parser accepts the file, so reader and writer cannot
  // merely agree on a malformed form.
  EXPECT_EQ(Xmllint(dir / "in.plist"), "");

  plist back(Item("in.plist"));
  ASSERT_FALSE(back.error) << back.errorMessage.Utf8();
  // Comparing the whole text also covers the types and the order of entries, which the lookups
  // below do not.
  EXPECT_EQ(back.ToXml(), p->ToXml());
  for (std::size_t i = 0; i < std::size(values); ++i) {
    SCOPED_TRACE(values[i]);
    EXPECT_EQ(back.root->GetString("k" + fw::Str(static_cast<std::int32_t>(i))).Utf8(), values[i]);
    EXPECT_TRUE(back.root->Exists(values[i] + "#key"));
    EXPECT_EQ(back.root->child("arr")->GetString(fw::Str(static_cast<std::int32_t>(i))).Utf8(), values[i]);
  }
}

// Controls and the non-characters U+FFFE / U+FFFF go out as character
// references: keys that differ only in them stay apart, values stay whole,
// in the text form and through the converter of the binary form.
TEST_F(PrefsXmlTest, ControlCharactersInKeysAndValuesReadBackExactly) {
  const std::string keys[] = {std::string("a\x01"), std::string("a\x02"), std::string("a\x1f"),
                              std::string("a\x7f"), "a\xEF\xBF\xBE", "a\xEF\xBF\xBF", "a\r"};
  // The same checks run on both forms, each starting from a file that already exists in that form
  // with one entry, "x".
  for (const char* form : {"xml", "binary"}) {
    SCOPED_TRACE(form);
    Python({"write", form, (dir / "c.plist").string(), "{'x': 'y'}"});
    {
      // Limited to this block, so the writing plist is gone before the file is opened again.
      plist p(Item("c.plist"));
      ASSERT_FALSE(p.error) << p.errorMessage.Utf8();
      // The value repeats the key and adds one more control character, so an entry that was mixed
      // up with its neighbour is noticed.
      for (const std::string& k : keys) p.root->SetString(k, "v" + k + "\x0b");
      ASSERT_TRUE(p.Save());
    }
    plist back(Item("c.plist"));
    ASSERT_FALSE(back.error) << back.errorMessage.Utf8();
    // Seven keys plus "x". If control characters were dropped, several keys would shrink to "a"
    // and the count would fall.
    EXPECT_EQ(back.root->count(), 8);
    for (const std::string& k : keys)
      EXPECT_EQ(back.root->GetString(k, "missing").Utf8(), "v" + k + "\x0b");
  }
}

// "&" that starts no reference is text, however many there are and however
// long the letters after one run; each is looked at once.
TEST_F(PrefsXmlTest, AmpersandsAndLongEntitiesAreLiteralText) {
  // 1 << 20 is 1,048,576 characters. Searching ahead for a semicolon from each of them would make
  // the load extremely slow.
  const std::string many(1 << 20, '&');
  const std::string longName = "&" + std::string(200, 'a') + ";";
  // U+10FFFF is the last code point and is decoded. 110000 lies beyond it and D800 is a surrogate,
  // so both stay as text. Leading zeros are accepted within limits: "&#00000065;" gives "A", but
  // the longer "&#x000000041;" is left as it is.
  auto p = LoadBody("<key>many</key><string>" + many + "</string>\n<key>long</key><string>" + longName +
                    "&amp;&#x10FFFF;&#x110000;&#xD800;&#00000065;&#x000000041;</string>\n");
  EXPECT_EQ(p->root->GetString("many").Utf8(), many);
  EXPECT_EQ(p->root->GetString("long").Utf8(), longName + "&\xF4\x8F\xBF\xBF&#x110000;&#xD800;A&#x000000041;");
}

// Ampersands pass through both helpers unchanged, so text that already contains "&lt;" would come
// back from the pair as "<". Whoever needs an exact round trip has to escape ampersands as well,
// as the saved "a&lt;b&gt;&amp;c" above shows.
TEST_F(PrefsXmlTest, TextHelpersEncodeOnlyBrackets) {
  EXPECT_EQ(plistDict::BracketsToCode("a<b>&c").Utf8(), "a&lt;b&gt;&c");
  EXPECT_EQ(plistDict::CodeToBrackets("&LT;x&gt;&amp;").Utf8(), "<x>&amp;");
}

}  // namespace
