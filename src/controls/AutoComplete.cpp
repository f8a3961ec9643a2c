#include "controls/AutoComplete.h"

#include "fw/Text.h"

AutoComplete::AutoComplete() = default;
AutoComplete::~AutoComplete() = default;

bool AutoComplete::Event_KeyDown(const fw::String& key) {
  Suppress = key.Exact("\b");
  return KeyDown(*this, key);
}

void AutoComplete::Event_TextChange() {
  const fw::String typed = Text();
  if (typed.IsEmpty() || Suppress) return;
  const int n = typed.Length();
  const fw::String wanted = fw::Lowercase(typed);
  for (const fw::String& word : Words) {
    if (word.Length() < n) continue;
    if (!fw::Lowercase(fw::Left(word, n)).Exact(wanted)) continue;
    // Setting the text runs this handler again; that run finds the same word
    // and only moves the selection, which is set to its final value below.
    SetText(word);
    SetSelStart(n);
    SetSelLength(word.Length() - n);
    return;
  }
}
