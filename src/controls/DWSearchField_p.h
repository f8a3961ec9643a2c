// Text helpers shared by the search field's source files. Positions count
// characters; out-of-range positions give empty or whole texts, never fail.
#pragma once

#include <string>
#include <vector>

#include "controls/DWSearchField.h"
#include "fw/String.h"

// Lower-case copies of Words for the completion, rebuilt when Words changes.
struct DWSearchField::WordCache {
  std::vector<fw::String> words;   // the Words seen at the last rebuild
  std::vector<std::string> lower;  // their lower-case UTF-8
};

namespace searchfield {

// The first p characters (empty for p <= 0).
fw::String Prefix(const fw::String& s, int p);
// The characters from position p on (the whole text for p <= 0).
fw::String Suffix(const fw::String& s, int p);
// `count` characters from position `from` (0-based).
fw::String Chars(const fw::String& s, int from, int count);

}  // namespace searchfield
