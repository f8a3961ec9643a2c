/*
 * Reads, queries, edits and writes XML through pugixml. A load parses into a fresh tree, checks it
 * and only then swaps it in, so a failed load keeps the previous document. Node handles and query
 * lists pair raw node pointers with a shared pointer to their tree, which keeps it alive after the
 * document has loaded another. Failed loads return false and set error_, while edits through a nil
 * node and bad XPath throw.
 */
#include "fw/Xml.h"

#include <sys/stat.h>

#include <fstream>
#include <pugixml.hpp>
#include <sstream>

#include "fw/Exceptions.h"
#include "fw/SafeFile.h"

namespace fw {

namespace detail {
struct XmlDocData {
  pugi::xml_document doc;
};
}  // namespace detail

namespace {

// N and P convert between the stored void pointer and pugixml's handle; neither owns the node.
pugi::xml_node N(void* p) { return pugi::xml_node(static_cast<pugi::xml_node_struct*>(p)); }
void* P(pugi::xml_node n) { return n.internal_object(); }

// Parsing keeps the DOCTYPE node only so that its presence can be refused;
// pugixml itself never loads a DTD or expands an entity of one.
constexpr unsigned kParseOptions = pugi::parse_default | pugi::parse_doctype;

// The top level is enough: pugixml itself fails the parse on a DOCTYPE inside an element.
bool HasDoctype(const pugi::xml_document& doc) {
  for (pugi::xml_node n = doc.first_child(); n; n = n.next_sibling())
    if (n.type() == pugi::node_doctype) return true;
  return false;
}

// Whether nodes lie more than `limit` levels deep (the document element is
// level 1, its children level 2 ...), found without recursion.
bool DeeperThan(const pugi::xml_document& doc, std::size_t limit) {
  // depth is always the level of n. Text counts as a level too: with limit 1, <a>x</a> is refused,
  // because the text x is at level 2.
  std::size_t depth = 1;
  pugi::xml_node n = doc.first_child();
  while (n) {
    if (depth > limit) return true;
    if (pugi::xml_node child = n.first_child()) {
      n = child;
      ++depth;
      continue;
    }
    // At the end of a branch, climb to the nearest ancestor with a next sibling. Reaching the
    // document itself means every node was visited.
    while (!n.next_sibling()) {
      n = n.parent();
      --depth;
      if (!n || n == doc) return false;
    }
    n = n.next_sibling();
  }
  return false;
}

// What a parsed text is refused for ("" when it is taken).
String Refusal(const pugi::xml_document& doc, std::size_t maxDepth) {
  if (HasDoctype(doc)) return "XML-Dokumente mit DOCTYPE (DTD, Entitäten) werden nicht gelesen.";
  if (DeeperThan(doc, maxDepth))
    return "Das XML-Dokument ist zu tief verschachtelt (mehr als " + String(std::to_string(maxDepth)) +
           " Ebenen).";
  return {};
}

}  // namespace

// ---- XmlNode ------------------------------------------------------------------------

void XmlNode::Check() const {
  if (!node_) throw NilObjectException("XML node is nil");
}

// CDATA and plain text are both Text, so callers need not tell them apart.
XmlNode::Type XmlNode::NodeType() const {
  if (!node_) return Type::Nil;
  switch (N(node_).type()) {
    case pugi::node_element: return Type::Element;
    case pugi::node_pcdata:
    case pugi::node_cdata: return Type::Text;
    default: return Type::Other;
  }
}

String XmlNode::Name() const { return node_ ? String(N(node_).name()) : String(); }

String XmlNode::Value() const {
  if (!node_) return {};
  pugi::xml_node n = N(node_);
  // An element's value is its first direct text child only: <a>x<b/>y</a> gives "x", and
  // <a><b>x</b></a> gives an empty string.
  if (n.type() == pugi::node_element) {
    for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling())
      if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) return String(c.value());
    return {};
  }
  return String(n.value());
}

void XmlNode::SetValue(const String& text) {
  Check();
  pugi::xml_node n = N(node_);
  if (n.type() == pugi::node_element) {
    // Replaces the first text child, or appends one when there is none; child elements and later
    // texts stay.
    n.text().set(text.Utf8().c_str());
  } else {
    n.set_value(text.Utf8().c_str());
  }
}

String XmlNode::Attribute(const String& name) const {
  if (!node_) return {};
  // A missing attribute reads as empty, like one with an empty value; HasAttribute tells them
  // apart.
  return String(N(node_).attribute(name.Utf8().c_str()).value());
}

bool XmlNode::HasAttribute(const String& name) const {
  return node_ && N(node_).attribute(name.Utf8().c_str());
}

void XmlNode::SetAttribute(const String& name, const String& value) {
  Check();
  pugi::xml_node n = N(node_);
  pugi::xml_attribute a = n.attribute(name.Utf8().c_str());
  if (!a) a = n.append_attribute(name.Utf8().c_str());
  a.set_value(value.Utf8().c_str());
}

XmlNode XmlNode::Parent() const {
  if (!node_) return {};
  pugi::xml_node p = N(node_).parent();
  // The document node is not handed out, so the top element's parent is nil.
  if (!p || p.type() == pugi::node_document) return {};
  return XmlNode(doc_, P(p));
}

XmlNode XmlNode::FirstChild() const {
  if (!node_) return {};
  pugi::xml_node c = N(node_).first_child();
  return c ? XmlNode(doc_, P(c)) : XmlNode();
}

XmlNode XmlNode::NextSibling() const {
  if (!node_) return {};
  pugi::xml_node c = N(node_).next_sibling();
  return c ? XmlNode(doc_, P(c)) : XmlNode();
}

int XmlNode::ChildCount() const {
  if (!node_) return 0;
  int n = 0;
  for (pugi::xml_node c = N(node_).first_child(); c; c = c.next_sibling()) ++n;
  return n;
}

// Counts from the first child on each call, text nodes included, so a loop over all children is
// cheaper with FirstChild and NextSibling.
XmlNode XmlNode::Child(int i) const {
  if (!node_ || i < 0) return {};
  for (pugi::xml_node c = N(node_).first_child(); c; c = c.next_sibling())
    if (i-- == 0) return XmlNode(doc_, P(c));
  return {};
}

XmlNode XmlNode::AppendElement(const String& name) {
  Check();
  pugi::xml_node c = N(node_).append_child(name.Utf8().c_str());
  // pugixml returns an empty node when the parent cannot have children, such as a text node.
  if (!c) throw XmlException("cannot add an element here");
  return XmlNode(doc_, P(c));
}

XmlNode XmlNode::AppendText(const String& text) {
  Check();
  pugi::xml_node c = N(node_).append_child(pugi::node_pcdata);
  if (!c) throw XmlException("cannot add a text here");
  c.set_value(text.Utf8().c_str());
  return XmlNode(doc_, P(c));
}

namespace {
// Appends the hits to out; the callers set the list's doc_ themselves, without which the pointers
// would not keep their tree alive.
XmlNodeList Select(const std::shared_ptr<detail::XmlDocData>& doc, pugi::xml_node from, const String& xpath,
                   std::vector<void*>& out) {
  pugi::xpath_node_set set;
  try {
    set = from.select_nodes(xpath.Utf8().c_str());
  } catch (const pugi::xpath_exception& e) {
    throw XmlException(String("XPath: ") + e.what());
  }
  // pugixml does not promise an order for the set it returns.
  set.sort(false);  // document order
  for (const pugi::xpath_node& x : set)
    if (x.node()) out.push_back(P(x.node()));
  (void)doc;
  return {};
}
}  // namespace

XmlNodeList XmlNode::Query(const String& xpath) const {
  Check();
  XmlNodeList list;
  list.doc_ = doc_;
  Select(doc_, N(node_), xpath, list.nodes_);
  return list;
}

XmlNode XmlNodeList::Item(int i) const {
  // An index out of range gives a nil node instead of throwing.
  if (i < 0 || i >= Length()) return {};
  return XmlNode(doc_, nodes_[static_cast<std::size_t>(i)]);
}

// ---- XmlDocument --------------------------------------------------------------------

XmlDocument::XmlDocument() : d_(std::make_shared<detail::XmlDocData>()) {}
XmlDocument::~XmlDocument() = default;

const String& XmlDocument::ErrorMessage() const { return error_; }
std::size_t XmlDocument::MaxBytes() const { return maxBytes_; }
void XmlDocument::SetMaxBytes(std::size_t bytes) { maxBytes_ = bytes; }
std::size_t XmlDocument::MaxDepth() const { return maxDepth_; }
void XmlDocument::SetMaxDepth(std::size_t levels) { maxDepth_ = levels; }

bool XmlDocument::LoadXml(const String& text) {
  const std::string& bytes = text.Utf8();
  if (bytes.size() > maxBytes_) {
    error_ = "Das XML-Dokument ist zu groß (" + String(std::to_string(bytes.size())) + " Bytes).";
    return false;
  }
  auto fresh = std::make_shared<detail::XmlDocData>();
  // The encoding is fixed because the text is UTF-8 already, whatever its XML declaration says.
  pugi::xml_parse_result r = fresh->doc.load_buffer(bytes.data(), bytes.size(), kParseOptions, pugi::encoding_utf8);
  if (!r) {
    error_ = String("XML-Fehler bei Byte ") + String(std::to_string(r.offset)) + ": " + r.description();
    return false;
  }
  if (String why = Refusal(fresh->doc, maxDepth_); !why.IsEmpty()) {
    error_ = why;
    return false;
  }
  // Handles into the old tree keep the old tree; the document moves on.
  d_ = std::move(fresh);
  error_ = "";
  return true;
}

bool XmlDocument::LoadFile(const String& path) {
  struct stat st {};
  // Checked before opening, since opening a pipe could block.
  if (::stat(path.Utf8().c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
    error_ = "Die Datei " + path + " kann nicht gelesen werden.";
    return false;
  }
  if (static_cast<std::size_t>(st.st_size) > maxBytes_) {
    error_ = "Das XML-Dokument ist zu groß (" + String(std::to_string(st.st_size)) + " Bytes).";
    return false;
  }
  std::ifstream in(path.Utf8(), std::ios::binary);
  if (!in) {
    error_ = "Die Datei " + path + " kann nicht gelesen werden.";
    return false;
  }
  std::string bytes;
  // Asks for one byte more than the limit, so a file that grew since stat is noticed: with a limit
  // of 10, reading 11 bytes means refusal.
  bytes.resize(maxBytes_ + 1);
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // A shorter file ends the read early, which is normal; gcount gives the real length.
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  if (bytes.size() > maxBytes_) {
    error_ = "Das XML-Dokument ist zu groß.";
    return false;
  }
  auto fresh = std::make_shared<detail::XmlDocData>();
  // Unlike LoadXml, pugixml detects the encoding here from the byte order mark or declaration.
  pugi::xml_parse_result r = fresh->doc.load_buffer(bytes.data(), bytes.size(), kParseOptions);
  if (!r) {
    error_ = String("XML-Fehler bei Byte ") + String(std::to_string(r.offset)) + ": " + r.description();
    return false;
  }
  if (String why = Refusal(fresh->doc, maxDepth_); !why.IsEmpty()) {
    error_ = why;
    return false;
  }
  d_ = std::move(fresh);
  error_ = "";
  return true;
}

XmlNode XmlDocument::DocumentElement() const {
  // Nil until a document with an element was loaded.
  pugi::xml_node e = d_->doc.document_element();
  return e ? XmlNode(d_, P(e)) : XmlNode();
}

XmlNodeList XmlDocument::Query(const String& xpath) const {
  XmlNodeList list;
  list.doc_ = d_;
  Select(d_, d_->doc, xpath, list.nodes_);
  return list;
}

String XmlDocument::ToString() const {
  std::ostringstream out;
  // Parsing drops the XML declaration; pugixml writes a new one here.
  d_->doc.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
  return String(out.str());
}

// A failed write is told only by the result; error_ stays as it was.
bool XmlDocument::SaveFile(const String& path) const {
  return WriteFileAtomically(path, ToString().Utf8());
}

}  // namespace fw
