// plist: search over the values of the tree.
#include "fw/Text.h"
#include "prefs/plist.h"

using fw::String;

namespace {

bool IsContainerType(const String& type) { return type == "dict" || type == "array"; }

}  // namespace

// --- search ---------------------------------------------------------------------

bool plist::Find(const String& text) {
  // The last hit is dropped before the walk, so a search without a match leaves these fields empty
  // instead of naming the previous entry.
  foundDict = nullptr;
  foundKey = foundValue = foundType = String();
  ClearSearch(root);
  lastSearch = text;
  return ReadStructure(root, text);
}

bool plist::FindNext(const String& text) {
  if (text != lastSearch) ClearSearch(root);
  return ReadStructure(root, text);
}

// Only entries that are not containers have their mark reset, at every depth below the node; a
// null child ends its branch.
void plist::ClearSearch(const fw::Ref<plistDict>& node) {
  if (!node) return;
  for (int i = 0; i < node->count(); ++i) {
    String key = node->Key(i);
    if (IsContainerType(node->GetType(key)))
      ClearSearch(node->child(key));
    else
      node->SetSearched(key, false);
  }
}

// Depth first in entry order; an entry already reported is passed over.
bool plist::ReadStructure(const fw::Ref<plistDict>& node, const String& text) {
  if (!node) return false;
  // Each call starts again at the first entry: the marks, not the cursor, keep the place between
  // calls. With the values "ab", "x", "cab" and the text "ab", the first call reports the first
  // entry, the next one the third, and the one after that returns false.
  node->MoveFirst();
  while (!node->eof) {
    String key = node->CurrentKey();
    if (node->eof) break;
    String type = node->GetType(key);
    if (IsContainerType(type)) {
      // A hit below ends the walk at every level, and foundDict stays the innermost node that
      // holds the entry.
      if (ReadStructure(node->child(key), text)) return true;
    } else {
      String value = node->GetValue(key);
      if (fw::InStr(value, text) > 0 && !node->IsSearched(key)) {
        foundDict = node;
        foundKey = key;
        foundType = type;
        foundValue = value;
        node->SetSearched(key, true);
        return true;
      }
    }
    node->MoveNext();
  }
  return false;
}
