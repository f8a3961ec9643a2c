/*
 * Writes chart themes as XML and reads their styles back into ThemeStyle records. CreateTheme,
 * CreateStyle and SetProperty build the document, with ValueText turning values into text; the two
 * built-in themes are made through the same calls. SetThemeStyle goes the other way: FindStyle
 * locates the element, and Store parses each property's text into its field. A new document comes
 * in through NewDocument, which resets the fallback state along with it. Creating a top-level
 * style or looking one up needs a document in place, or Root throws.
 */
#include "charts/Chart123Theme.h"

#include <cstdint>
#include <functional>
#include <cstdlib>
#include <string>

#include "fw/Exceptions.h"
#include "fw/Text.h"

namespace {

// The order is fixed, since callers pass positions: 4 is FillColor, 5 FillTransparent and 13
// GradientColor. kLastPropertyIndex must stay the index of the last entry.
const char* const kPropertyNames[] = {"Align",         "BorderColor",   "BorderTransparent", "BorderWidth",
                                      "FillColor",     "FillTransparent", "FontBold",        "FontColor",
                                      "FontItalic",    "FontName",      "FontSize",          "FontUnderline",
                                      "Gradient",      "GradientColor", "Image",             "ImageTransparent",
                                      "RoundCornerEdges", "Text",       "TextFormat",        "TextRotation",
                                      "Shadow"};

fw::String ColorText(fw::Color c) {
  static const char* hex = "0123456789ABCDEF";
  std::string s = "&h";
  const std::uint32_t v = c.ToUInt32();
  // Starts at the top four bits and always writes eight digits, so 0x00D1E8F9 becomes "&h00D1E8F9"
  // with its leading zeros.
  for (int i = 7; i >= 0; --i) s += hex[(v >> (4 * i)) & 0xF];
  return fw::String(s);
}

fw::Color ReadColor(const fw::String& text) {
  std::string s = fw::Trim(text).Utf8();
  int base = 10;
  // The prefix counts only when something follows it; a bare "&h" stays in base 10, fails to parse
  // and gives the default colour.
  if (s.size() > 2 && s[0] == '&' && (s[1] == 'h' || s[1] == 'H')) {
    s = s.substr(2);
    base = 16;
  } else if (!s.empty() && s[0] == '#') {
    s = s.substr(1);
    base = 16;
  }
  if (s.empty()) return fw::Color();
  char* end = nullptr;
  const unsigned long long v = std::strtoull(s.c_str(), &end, base);
  // strtoull stops at the first character it cannot read. Anything left over rejects the whole
  // text, so "12px" gives the default colour and not 12.
  if (!end || *end != '\0') return fw::Color();
  return fw::Color(static_cast<std::uint32_t>(v));
}

int ReadInt(const fw::String& text) { return static_cast<int>(ChartInt(fw::Val(text))); }

bool ReadBool(const fw::String& text) {
  const fw::String t = fw::Trim(text);
  return t == "true" || t == "1";  // case-blind
}

bool IsStyle(const fw::XmlNode& n) { return n.NodeType() == fw::XmlNode::Type::Element && n.Name() == "style"; }

// Stores one property's text in the record; unknown names and "Image"
// change nothing.
void Store(ThemeStyle& r, const fw::String& name, const fw::String& text) {
  // Fields that no property names keep what the record already held, which lets an inner style
  // override just part of its outer one. "Visible" is read here but has no index in
  // kPropertyNames, so it can be set by name only.
  if (name == "Align") r.Align = ReadInt(text);
  else if (name == "BorderColor") r.BorderColor = ReadColor(text);
  else if (name == "BorderTransparent") r.BorderTransparent = ReadInt(text);
  else if (name == "BorderWidth") r.BorderWidth = ReadInt(text);
  else if (name == "FillColor") r.FillColor = ReadColor(text);
  else if (name == "FillTransparent") r.FillTransparent = ReadInt(text);
  else if (name == "FontBold") r.fontbold = ReadBool(text);
  else if (name == "FontColor") r.fontcolor = ReadColor(text);
  else if (name == "FontItalic") r.fontitalic = ReadBool(text);
  else if (name == "FontName") r.fontname = text;
  else if (name == "FontSize") r.fontsize = ReadInt(text);
  else if (name == "FontUnderline") r.fontunderline = ReadBool(text);
  else if (name == "Gradient") r.Gradient = ReadBool(text);
  else if (name == "GradientColor") r.GradientColor = ReadColor(text);
  else if (name == "ImageTransparent") r.ImageTransparent = ReadInt(text);
  else if (name == "RoundCornerEdges") r.RoundCornerEdges = ReadInt(text);
  else if (name == "Text") r.Text = text;
  else if (name == "TextFormat") r.TextFormat = text;
  else if (name == "TextRotation") r.TextRotation = ReadInt(text);
  else if (name == "Shadow") r.Shadow = ReadBool(text);
  else if (name == "Visible") r.Visible = ReadBool(text);
}

// Goes depth first in document order, handing each element to visit before its children; text and
// other node kinds are skipped.
void Walk(const fw::XmlNode& n, const std::function<bool(const fw::XmlNode&)>& visit) {
  for (fw::XmlNode c = n.FirstChild(); c; c = c.NextSibling()) {
    if (c.NodeType() != fw::XmlNode::Type::Element) continue;
    if (!visit(c)) return;
    Walk(c, visit);
  }
}

}  // namespace

fw::String Chart123Theme::GetPropertyName(int index) {
  // An index out of range gives an empty name. SetProperty still writes such a property, but Store
  // matches no field for it, so it has no effect when read.
  if (index < 0 || index > kLastPropertyIndex) return {};
  return kPropertyNames[index];
}

fw::String Chart123Theme::ValueText(const fw::Variant& value) {
  switch (value.Type()) {
    case fw::Variant::Kind::Color: return ColorText(value.ColorValue());
    case fw::Variant::Kind::Boolean: return value.BooleanValue() ? "True" : "False";
    case fw::Variant::Kind::Object:
    case fw::Variant::Kind::Nil: return {};
    default: return value.StringValue();
  }
}

// Throws without a document, but returns an empty node for a document that has no element;
// CreateStyle turns that into an exception, FindStyle into "not found".
fw::XmlNode Chart123Theme::Root() const {
  if (!domTheme) throw fw::NilObjectException("the chart theme has no document");
  return domTheme->DocumentElement();
}

void Chart123Theme::NewDocument(const fw::Ref<fw::XmlDocument>& doc) {
  domTheme = doc;
  // The fallback list belongs to the document it was gathered from.
  fallback_.clear();
  fallbackGathered_ = false;
  styleNotFoundCount_ = 0;
}

fw::Ref<fw::XmlDocument> Chart123Theme::CreateTheme(const fw::String& name) {
  auto doc = fw::New<fw::XmlDocument>();
  doc->LoadXml("<theme/>");
  doc->DocumentElement().SetAttribute("name", name);
  NewDocument(doc);
  ThemeName = name;
  return doc;
}

fw::XmlNode Chart123Theme::CreateStyle(const fw::String& name, const fw::XmlNode& parent) {
  // An empty parent puts the style directly under the document element. With a style as parent,
  // the new one takes on the parent's properties when it is read.
  fw::XmlNode p = parent ? parent : Root();
  if (!p) throw fw::NilObjectException("the chart theme has no theme element");
  fw::XmlNode style = p.AppendElement("style");
  style.SetAttribute("name", name);
  return style;
}

void Chart123Theme::SetProperty(const fw::XmlNode& style, const fw::String& name, const fw::Variant& value) {
  if (!domTheme) throw fw::NilObjectException("the chart theme has no document");
  if (!style) throw fw::NilObjectException("no style to set a property on");
  fw::XmlNode property = fw::XmlNode(style).AppendElement("property");
  property.SetAttribute("name", name);
  property.AppendText(ValueText(value));
}

void Chart123Theme::SetProperty(const fw::XmlNode& style, int index, const fw::Variant& value) {
  SetProperty(style, GetPropertyName(index), value);
}

void Chart123Theme::SetThemeStyle(const fw::XmlNode& style, const fw::Ref<ThemeStyle>& record) {
  if (!style) throw fw::NilObjectException("no style to read");
  const fw::XmlNode parent = style.Parent();
  // The recursion climbs to the outermost style before anything is stored, so the inner style's
  // values are written last and win. For "row1" inside "rowdata", the transparency of rowdata is
  // stored first, then the colours of row1.
  if (parent && IsStyle(parent)) SetThemeStyle(parent, record);
  if (!IsStyle(style)) return;
  for (fw::XmlNode c = style.FirstChild(); c; c = c.NextSibling()) {
    // Styles nested inside this one are passed over; they never feed into their parent.
    if (c.NodeType() != fw::XmlNode::Type::Element || !(c.Name() == "property")) continue;
    // Checked only once a property turns up, so a nil record passes for a style chain without
    // properties.
    if (!record) throw fw::NilObjectException("no style record to fill");
    // Just the first child node's value is used. A property without children reads as empty text,
    // which still overwrites the field.
    const fw::XmlNode first = c.FirstChild();
    Store(*record, c.Attribute("name"), first ? first.Value() : fw::String());
  }
}

// An empty node, which tests false, means that no style matches or that the document has no
// element.
fw::XmlNode Chart123Theme::FindStyle(const fw::String& name) const {
  fw::XmlNode found;
  const fw::XmlNode root = Root();
  if (!root) return found;
  auto visit = [&](const fw::XmlNode& n) {
    if (IsStyle(n) && n.Attribute("name").Exact(name)) {
      found = n;
      return false;
    }
    return true;
  };
  // The document element itself counts as well when it is a style.
  if (!visit(root)) return found;
  Walk(root, visit);
  return found;
}

fw::XmlNode Chart123Theme::GetStyle(const fw::String& name) const { return FindStyle(name); }

// Each miss in a row takes the next fallback style, and a hit sends the turn back to the first.
// With three fallback styles, four misses take numbers 0, 1, 2 and 0 again. If there is no
// fallback style, the record stays unchanged.
void Chart123Theme::SetThemeStyle(const fw::String& name, const fw::Ref<ThemeStyle>& record) {
  if (const fw::XmlNode style = FindStyle(name)) {
    SetThemeStyle(style, record);
    styleNotFoundCount_ = 0;
    return;
  }
  // Gathered once, at the first miss, so styles added to the same document later do not join the
  // list. In the default theme it holds the twelve row styles but not rowdata, which has no fill
  // colour of its own. domTheme cannot be nil here, as FindStyle would already have thrown.
  if (!fallbackGathered_) {
    // Every style with a property named "FillColor", in document order.
    const fw::XmlNodeList list = domTheme->Query("//style[property/@name = '" + GetPropertyName(4) + "']");
    for (int i = 0; i < list.Length(); ++i) fallback_.push_back(list.Item(i));
    fallbackGathered_ = true;
  }
  if (!fallback_.empty()) {
    if (styleNotFoundCount_ >= static_cast<int>(fallback_.size())) styleNotFoundCount_ = 0;
    SetThemeStyle(fallback_[static_cast<std::size_t>(styleNotFoundCount_)], record);
  }
  ++styleNotFoundCount_;
}

void Chart123Theme::LoadThemeXML(const fw::Ref<fw::XmlDocument>& document) {
  // Handing in the document already in place keeps its fallback list and the turn reached. Passing
  // nil instead removes the document, and later look-ups throw.
  if (document.get() == domTheme.get()) return;
  NewDocument(document);
}

bool Chart123Theme::LoadThemeXML(const fw::String& file) {
  // Parsing goes into a separate document, so a failure cannot disturb the current one. Loading
  // the same file again counts as a new document and resets the fallback state.
  auto doc = fw::New<fw::XmlDocument>();
  if (!doc->LoadFile(file)) {
    lastError_ = doc->ErrorMessage();
    return false;
  }
  lastError_ = "";
  LoadThemeXML(doc);
  return true;
}

void Chart123Theme::SetDefaultTheme() {
  CreateTheme("default");
  const fw::XmlNode rowdata = CreateStyle("rowdata", fw::XmlNode());
  // Set once on the outer style; the rows are created inside it and pick it up when read.
  SetProperty(rowdata, 5, 100);
  // Each pair holds a row's fill colour and its gradient colour, written below as properties 4 and
  // 13.
  static const std::uint32_t kColours[12][2] = {
      {0xD1E8F9, 0x718CA1}, {0xFADB7B, 0xA58111}, {0xBDD771, 0x5A7800}, {0xFFC199, 0xA55C2D},
      {0x73C1C1, 0x005C5C}, {0xE89999, 0x8B2D2D}, {0xC098C0, 0x5D2E5D}, {0xA3BC88, 0x395618},
      {0xD4CF72, 0x756F02}, {0x73C1E8, 0x005C8B}, {0xC9777A, 0x660508}, {0xCBBCDB, 0x68577B}};
  for (int i = 0; i < 12; ++i) {
    const fw::XmlNode row = CreateStyle("row" + fw::Str(i + 1), rowdata);
    SetProperty(row, 4, fw::Color(kColours[i][0]));
    SetProperty(row, 13, fw::Color(kColours[i][1]));
  }
}

void Chart123Theme::SetBlueTheme() {
  CreateTheme("Blue");
  const fw::XmlNode rowdata = CreateStyle("rowdata", fw::XmlNode());
  SetProperty(rowdata, 5, 100);
  static const std::uint32_t kFills[4] = {0x175A8E, 0x1D6CA7, 0x2F83C3, 0x4C93CB};
  for (int i = 0; i < 4; ++i) {
    const fw::XmlNode row = CreateStyle("row" + fw::Str(i + 1), rowdata);
    SetProperty(row, 4, fw::Color(kFills[i]));
    // LightenColor limits the shift by the smallest channel. 0x4C93CB takes the full -60 and gives
    // 0x10578F, while 0x175A8E has red 23, so it moves by only -23 and gives 0x004377.
    SetProperty(row, 13, LightenColor(fw::Color(kFills[i]), -60));
  }
}
