// plist and plistDict: the text dump on the clipboard, lines ended by CR.
#include "fw/Clipboard.h"
#include "fw/Text.h"
#include "prefs/plist.h"

using fw::String;

namespace {

bool IsContainerType(const String& type) { return type == "dict" || type == "array"; }

void Line(std::string& out, int level, const String& text) {
  out.append(static_cast<std::size_t>(level > 0 ? level : 0), '\t');
  out += text.Utf8();
  out += '\r';
}

}  // namespace

// The headers replace whatever the clipboard held, the tree then appends its entries one tab in,
// and the closing tags go on last.
void plist::Dump() {
  std::string out;
  for (const String& line : headers) Line(out, 0, line);
  fw::Clipboard clip;
  clip.SetText(String(out));
  clip.Close();
  if (root) root->Dump(1);
  clip.SetText(clip.Text() + "</dict>\r</plist>\r");
  clip.Close();
}

// Text gathers in a local string and is appended to what the clipboard already holds, so the
// clipboard is the buffer that the nested calls share and the caller must have put the preceding
// lines there first.
void plistDict::Dump(int level) {
  std::string out;
  for (const Entry& e : entries_) {
    if (!isArray) {
      Line(out, level, "<key>" + e.key + "</key>");
      Line(out, level, e.mark >= 0 ? "<search/>" : "<nosearch/>");
    }
    // Secrets stay out of the clipboard.
    String value = IsPasswordKey(e.key) ? String() : BracketsToCode(e.value);
    if (e.type == "data") {
      Line(out, level, "<data>");
      Line(out, level, value);
      Line(out, level, "</data>");
    } else if (IsContainerType(e.type)) {
      String tag = e.type == "dict" ? "dict" : "array";
      // A missing child and an empty one both become a self-closing tag, so the recursion below
      // runs only with a child that has entries.
      if (!e.child || e.child->count() == 0) {
        Line(out, level, "<" + tag + "/>");
      } else {
        Line(out, level, "<" + tag + ">");
        // The child appends to the clipboard itself, so the opening tag and all lines before it
        // must get there first. Clearing the string keeps them from being added again at the end.
        fw::Clipboard clip;
        clip.SetText(clip.Text() + String(out));
        out.clear();
        e.child->Dump(level + 1);
        Line(out, level, "</" + tag + ">");
      }
    } else if (e.type == "boolean") {
      Line(out, level, e.value == "true" ? "<true/>" : "<false/>");
    } else {
      Line(out, level, "<" + e.type + ">" + value + "</" + e.type + ">");
    }
  }
  fw::Clipboard clip;
  clip.SetText(clip.Text() + String(out));
  clip.Close();
}
