// The XML module's contract: reading with its bounds, building, XPath in
// document order, writing back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "fw/Exceptions.h"
#include "fw/Shell.h"
#include "fw/Xml.h"

namespace {

using fw::XmlDocument;
using fw::XmlNode;

std::filesystem::path Temp(const std::string& name) {
  // The process id in the directory name keeps test runs at the same time apart. Each call makes
  // the directory but not the file, so Temp("missing.xml") names a file that is not there.
  const auto dir = std::filesystem::temp_directory_path() / ("xml_doc_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  return dir / name;
}

// The stream is a temporary, so the file is flushed and closed when the statement ends and can be
// read at once.
void Write(const std::filesystem::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

// `levels` elements each inside the one before, the innermost holding `text`.
std::string Nested(int levels, const std::string& text = "") {
  // Nested(2, "x") gives <e><e>x</e></e>.
  std::string out;
  for (int i = 0; i < levels; ++i) out += "<e>";
  out += text;
  for (int i = 0; i < levels; ++i) out += "</e>";
  return out;
}

TEST(XmlDocument, BuildsQueriesInDocumentOrderAndWritesBack) {
  XmlDocument doc;
  ASSERT_TRUE(doc.LoadXml("<theme/>"));
  XmlNode root = doc.DocumentElement();
  root.SetAttribute("name", "t");
  XmlNode a = root.AppendElement("style");
  a.SetAttribute("name", "a");
  XmlNode inner = a.AppendElement("style");
  inner.SetAttribute("name", "inner");
  // b is appended after inner but lies less deep. A walk level by level would give a, b, inner,
  // which the query below tells apart from document order.
  XmlNode b = root.AppendElement("style");
  b.SetAttribute("name", "b");
  XmlNode p = inner.AppendElement("property");
  p.SetAttribute("name", "FillColor");
  p.AppendText("x & <y>");
  // Document order: a, inner, b (not the order of depth).
  const fw::XmlNodeList all = doc.Query("//style");
  ASSERT_EQ(all.Length(), 3);
  EXPECT_EQ(all.Item(0).Attribute("name"), "a");
  EXPECT_EQ(all.Item(1).Attribute("name"), "inner");
  EXPECT_EQ(all.Item(2).Attribute("name"), "b");
  // An index past the end gives a nil node and does not throw.
  EXPECT_TRUE(all.Item(3).IsNil());
  // The predicate looks at direct children only. The property is a grandchild of a, so inner alone
  // matches.
  const fw::XmlNodeList withFill = doc.Query("//style[property/@name = 'FillColor' ]");
  ASSERT_EQ(withFill.Length(), 1);
  EXPECT_EQ(withFill.Item(0), inner);
  EXPECT_EQ(inner.Parent(), a);
  // The document element counts as the top: its parent is nil, not a node for the document.
  EXPECT_TRUE(root.Parent().IsNil());
  EXPECT_EQ(p.Value(), "x & <y>");
  EXPECT_EQ(p.FirstChild().Value(), "x & <y>");
  EXPECT_EQ(root.ChildCount(), 2);
  EXPECT_EQ(root.Child(1), b);
  // Round trip through text.
  XmlDocument again;
  // The text holds & and <, so it comes back unchanged only if writing escapes it and reading
  // undoes that.
  ASSERT_TRUE(again.LoadXml(doc.ToString()));
  EXPECT_EQ(again.Query("//property").Item(0).Value(), "x & <y>");
  // Written through a temporary file, well-formed for xmllint.
  const auto file = Temp("built.xml");
  ASSERT_TRUE(doc.SaveFile(file.string()));
  fw::Shell sh;
  // xmllint exits with 0 for a well-formed file, and --noout keeps it from printing the tree.
  ASSERT_TRUE(sh.Execute("xmllint", {"--noout", fw::String(file.string())}));
  EXPECT_EQ(sh.ErrorCode(), 0) << sh.Result().Utf8();
  std::filesystem::remove_all(file.parent_path());
}

TEST(XmlDocument, RefusedInputKeepsTheDocumentAndSaysWhy) {
  struct Case {
    const char* what;
    std::string text;
  };
  // Well-formed, and 7 bytes over the limit because of its two tags, so its size is the only
  // ground for refusing it.
  const std::string big = "<a>" + std::string(XmlDocument::kDefaultMaxBytes, 'x') + "</a>";
  const Case cases[] = {
      {"malformed", "<theme><style></theme>"},
      {"internal DTD", "<!DOCTYPE t [<!ENTITY e \"boom\">]><t>&e;</t>"},
      {"external entity", "<!DOCTYPE t [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><t>&e;</t>"},
      {"external DTD", "<!DOCTYPE t SYSTEM \"http://127.0.0.1:1/t.dtd\"><t/>"},
      {"too large", big},
      {"empty", ""},
      // Nested deeper than any walk of the tree may go on the stack.
      {"257 levels", Nested(257)},
      {"100000 levels", Nested(100000)},
  };
  for (const Case& c : cases) {
    XmlDocument doc;
    // Each case starts from a loaded document, which shows that a refused text leaves the earlier
    // tree in place, whether it came as a string or from a file.
    ASSERT_TRUE(doc.LoadXml("<keep/>"));
    EXPECT_FALSE(doc.LoadXml(c.text)) << c.what;
    EXPECT_FALSE(doc.ErrorMessage().IsEmpty()) << c.what;
    EXPECT_EQ(doc.DocumentElement().Name(), "keep") << c.what;
    // The same from a file.
    const auto file = Temp("in.xml");
    Write(file, c.text);
    EXPECT_FALSE(doc.LoadFile(file.string())) << c.what;
    EXPECT_EQ(doc.DocumentElement().Name(), "keep") << c.what;
  }
  XmlDocument doc;
  EXPECT_FALSE(doc.LoadFile(Temp("missing.xml").string()));
  // 256 levels is the deepest that is accepted, and one more is refused.
  EXPECT_TRUE(doc.LoadXml(Nested(256)));
  EXPECT_FALSE(doc.LoadXml(Nested(257)));
  EXPECT_EQ(doc.ErrorMessage(), "Das XML-Dokument ist zu tief verschachtelt (mehr als 256 Ebenen).");
  // Text inside the deepest element is one level more.
  EXPECT_TRUE(doc.LoadXml(Nested(255, "x")));
  EXPECT_FALSE(doc.LoadXml(Nested(256, "x")));
  doc.SetMaxDepth(3);
  EXPECT_FALSE(doc.LoadXml(Nested(4)));
  // Depth counts nesting, not elements: a is level 1, b, c and e are level 2, and d is level 3, so
  // five elements fit a limit of 3.
  EXPECT_TRUE(doc.LoadXml("<a><b/><c><d/></c><e/></a>"));
  doc.SetMaxBytes(10);
  // 14 bytes against a limit of 10; the 4 bytes of <a/> fit.
  EXPECT_FALSE(doc.LoadXml("<abcdefghijk/>"));
  EXPECT_TRUE(doc.LoadXml("<a/>"));
  // A load that succeeds clears the message of the refused one before it.
  EXPECT_EQ(doc.ErrorMessage(), "");
  std::filesystem::remove_all(Temp("x").parent_path());
}

TEST(XmlDocument, NilNodesReadEmptyAndRefuseChanges) {
  XmlNode nil;
  EXPECT_TRUE(nil.IsNil());
  EXPECT_EQ(nil.Name(), "");
  EXPECT_EQ(nil.Attribute("name"), "");
  EXPECT_EQ(nil.ChildCount(), 0);
  // Reading from a nil node gives empty values, but a change would have nowhere to go, so it
  // throws.
  EXPECT_THROW(nil.AppendElement("x"), fw::NilObjectException);
  EXPECT_THROW(nil.SetAttribute("a", "b"), fw::NilObjectException);
  XmlDocument doc;
  EXPECT_TRUE(doc.DocumentElement().IsNil());
  ASSERT_TRUE(doc.LoadXml("<a/>"));
  // A malformed XPath expression throws, while refused XML input is reported by a false result and
  // a message.
  EXPECT_THROW(doc.Query("//["), fw::XmlException);
  // A handle keeps its tree after the document moves on.
  XmlNode old = doc.DocumentElement();
  ASSERT_TRUE(doc.LoadXml("<b/>"));
  EXPECT_EQ(old.Name(), "a");
}

}  // namespace
