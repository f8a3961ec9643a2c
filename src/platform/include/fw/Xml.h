// XML documents: read, built, queried with XPath and written back as text.
//
// An XmlDocument owns its tree; XmlNode and XmlNodeList are handles into it
// that keep the document alive. A nil node (IsNil) stands for "none": every
// accessor on it gives an empty result and every change on it throws
// NilObjectException.
//
// Reading is bounded and closed to the outside: a document with a DOCTYPE
// (so any DTD or entity declaration) is refused, nothing is ever fetched or
// expanded beyond the five predefined entities and character references, and
// a text or file larger than MaxBytes (4 MB unless set) is refused unread,
// and one whose nodes nest deeper than MaxDepth levels (256 unless set; the
// document element is level 1) is refused once read, so no walk over a
// document's tree can run out of stack. A refused or malformed text leaves
// the document as it was and returns false with ErrorMessage set ("" after
// a success).
//
// Query(xpath) returns the matching nodes in document order. Query texts are
// for fixed expressions: values found by name are compared by walking the
// tree (Children, Attribute), never by pasting them into a query.
// Element names are exact (XML is case-sensitive); callers that want
// case-blind names compare with fw::String's ==.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "fw/Object.h"
#include "fw/String.h"

namespace fw {

namespace detail {
struct XmlDocData;
}

class XmlNodeList;

class XmlNode {
 public:
  enum class Type { Nil, Element, Text, Other };
  XmlNode() = default;

  bool IsNil() const { return node_ == nullptr; }
  explicit operator bool() const { return node_ != nullptr; }
  Type NodeType() const;
  // Element name ("" for text nodes).
  String Name() const;
  // A text node's text; for an element the text of its first child that is
  // a text node ("" without one).
  String Value() const;
  void SetValue(const String& text);

  String Attribute(const String& name) const;  // "" when absent
  bool HasAttribute(const String& name) const;
  void SetAttribute(const String& name, const String& value);

  XmlNode Parent() const;  // nil for the document element
  XmlNode FirstChild() const;
  XmlNode NextSibling() const;
  int ChildCount() const;
  XmlNode Child(int i) const;  // 0-based; nil outside

  // A new element or text node appended as the last child of this element.
  XmlNode AppendElement(const String& name);
  XmlNode AppendText(const String& text);

  // XPath relative to this node, results in document order.
  XmlNodeList Query(const String& xpath) const;

  friend bool operator==(const XmlNode& a, const XmlNode& b) { return a.node_ == b.node_; }

 private:
  friend class XmlDocument;
  friend class XmlNodeList;
  XmlNode(std::shared_ptr<detail::XmlDocData> doc, void* node) : doc_(std::move(doc)), node_(node) {}
  void Check() const;
  std::shared_ptr<detail::XmlDocData> doc_;
  void* node_ = nullptr;
};

class XmlNodeList {
 public:
  int Length() const { return static_cast<int>(nodes_.size()); }
  XmlNode Item(int i) const;  // 0-based; nil outside

 private:
  friend class XmlNode;
  friend class XmlDocument;
  std::shared_ptr<detail::XmlDocData> doc_;
  std::vector<void*> nodes_;
};

class XmlDocument : public Object {
 public:
  static constexpr std::size_t kDefaultMaxBytes = 4u << 20;
  static constexpr std::size_t kDefaultMaxDepth = 256;

  XmlDocument();
  ~XmlDocument() override;

  // Replaces the whole document by the parsed text; false (document kept)
  // when the text is refused or malformed.
  bool LoadXml(const String& text);
  bool LoadFile(const String& path);
  const String& ErrorMessage() const;
  std::size_t MaxBytes() const;
  void SetMaxBytes(std::size_t bytes);
  std::size_t MaxDepth() const;
  void SetMaxDepth(std::size_t levels);

  XmlNode DocumentElement() const;  // nil when empty
  XmlNodeList Query(const String& xpath) const;
  // The document as text (UTF-8, indented, with an XML declaration).
  String ToString() const;
  // Written through SafeFile's temporary-and-rename; false on failure.
  bool SaveFile(const String& path) const;

 private:
  std::shared_ptr<detail::XmlDocData> d_;
  String error_;
  std::size_t maxBytes_ = kDefaultMaxBytes;
  std::size_t maxDepth_ = kDefaultMaxDepth;
};

}  // namespace fw
