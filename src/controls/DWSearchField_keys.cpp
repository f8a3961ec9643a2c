// DWSearchField: keyboard editing and completion.
#include <algorithm>

#include "controls/DWSearchField.h"
#include "controls/DWSearchField_p.h"
#include "fw/Keyboard.h"
#include "fw/Text.h"

using fw::String;
using searchfield::Prefix;
using searchfield::Suffix;

namespace {

constexpr char32_t kEnter = 3, kBackspace = 8, kLineFeed = 10, kReturn = 13, kEscape = 27,
                   kLeft = 28, kRight = 29, kUp = 30, kDown = 31, kDelete = 127;

char32_t FirstCode(const String& k) {
  if (k.IsEmpty()) return 0;
  return fw::Asc(k);
}

}  // namespace

bool DWSearchField::Event_KeyDown(const String& k) {
  // Command combinations are menu shortcuts (Copy, Paste ...), not text.
  if (fw::Keyboard::AsyncCommandKey()) return false;
  fw::Ref<fw::Object> keep = SharedFromThis();

  const char32_t code = FirstCode(k);
  Suppress = code == kBackspace && !Suppress;
  if (pText.IsEmpty()) Suppress = false;

  bool handled = false;
  bool selectionMoved = false;
  const bool shift = fw::Keyboard::AsyncShiftKey();

  // Removes the selection (or, without one, the character before/after the
  // caret), then tells the owner like any other edit.
  auto deleteAndReport = [&](bool forward) {
    if (pSelLen > 0) {
      pText = Prefix(pText, pSelStart) + Suffix(pText, pSelStart + pSelLen);
      pSelLen = 0;
    } else if (forward) {
      pText = Prefix(pText, pSelStart) + Suffix(pText, pSelStart + 1);
    } else {
      pText = Prefix(pText, pSelStart - 1) + Suffix(pText, pSelStart);
      pSelStart -= 1;
    }
    if (LiveSearch && pText.IsEmpty()) cancelVisible = false;
    TextChanged(*this, pText);
    if (LiveSearch) NewSearch(fw::Trim(pText));
  };

  switch (code) {
    case kReturn:
    case kLineFeed:
    case kEnter:
      NewSearch(fw::Trim(pText));
      handled = true;
      break;
    case kBackspace:
      deleteAndReport(false);
      handled = true;
      break;
    case kDelete:
      deleteAndReport(true);
      handled = true;
      break;
    case kUp:
      if (shift) {
        pSelLen = pSelStart;
        pSelStart = 0;
      } else {
        pSelStart = 0;
        pSelLen = 0;
      }
      handled = selectionMoved = true;
      break;
    case kDown:
      if (shift) {
        pSelLen = fw::Len(pText) - pSelStart;
      } else {
        pSelStart = fw::Len(pText);
        pSelLen = 0;
      }
      handled = selectionMoved = true;
      break;
    case kEscape:
      // An empty field has nothing to clear: the key goes on to the window,
      // whose cancel button closes a dialog as the user expects.
      handled = !pText.IsEmpty();
      pText = String();
      SearchAborted(*this);
      selectionMoved = true;
      break;
    case kLeft:
      pSelStart -= 1;
      pSelLen = shift ? pSelLen + 1 : 0;
      handled = selectionMoved = true;
      break;
    case kRight:
      if (shift) {
        pSelLen += 1;
      } else {
        pSelStart += 1;
        pSelLen = 0;
      }
      handled = selectionMoved = true;
      break;
    default:
      if (code >= 32) {
        const int start = std::clamp(pSelStart, 0, fw::Len(pText));
        pText = Prefix(pText, start) + k + Suffix(pText, start + std::max(0, pSelLen));
        pSelLen = 0;
        // The caret goes behind everything inserted (a key may carry more
        // than one character, e.g. a composed one).
        pSelStart = start + fw::Len(k);
        TextChanged(*this, pText);
        if (LiveSearch) NewSearch(fw::Trim(pText));
        handled = true;
      }
      break;
  }

  // Bring caret and selection into the text.
  const int len = fw::Len(pText);
  pSelStart = std::clamp(pSelStart, 0, len);
  pSelLen = std::clamp(pSelLen, 0, len - pSelStart);

  // Scroll by at most one character per key; an emptied text starts over.
  if (pText.IsEmpty()) {
    basePos = 0;
  } else {
    if (pSelStart < basePos) basePos = std::max(0, basePos - 1);
    const int visible = MaxVisibleChars();
    if (visible <= pSelStart) basePos = std::min(len - visible, basePos + 1);
    basePos = std::clamp(basePos, 0, len);
  }

  if (selectionMoved) SelChanged(*this);
  Update();
  TextChanging();
  fw::Canvas::Event_KeyDown(k);
  return handled;
}

void DWSearchField::TextChanging() {
  if (pText.IsEmpty() || Suppress) return;
  if (!wordCache) wordCache = std::make_unique<WordCache>();
  WordCache& c = *wordCache;
  // Words is public and may change at any time: rebuild the lower-case copies
  // only when it really did.
  const auto& words = Words.Std();
  bool stale = c.words.size() != words.size();
  for (std::size_t i = 0; !stale && i < words.size(); ++i) stale = !c.words[i].Exact(words[i]);
  if (stale) {
    c.words = words;
    c.lower.clear();
    c.lower.reserve(words.size());
    for (const String& w : words) c.lower.push_back(fw::Lowercase(w).Utf8());
  }

  // The first entry that begins with the text, unless an entry equals the
  // text in full: that one wins wherever it stands, so a whole name typed
  // ("Meran") is never completed into a longer one listed before it
  // ("Merana").
  const int n = fw::Len(pText);
  const std::string t = fw::Lowercase(pText).Utf8();
  std::size_t found = c.lower.size();
  for (std::size_t i = 0; i < c.lower.size(); ++i) {
    if (c.lower[i].compare(0, t.size(), t) != 0) continue;
    if (found == c.lower.size()) found = i;
    if (c.lower[i].size() == t.size()) {
      found = i;
      break;
    }
  }
  if (found == c.lower.size()) return;
  const String w = c.words[found];
  SetText(w);
  SetSelStart(n);
  SetSelLen(std::max(0, fw::Len(w) - n));
}
