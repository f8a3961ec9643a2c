// The RTF reader and writer behind StyledText::SetRTFData / RTFData.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace fw {
class StyledText;
}

namespace fw::rtf {

// Character style as the reader meets it; names and colours are resolved
// through the tables once the whole text is read.
struct CharStyle {
  int font = -1;        // font number; -1 = none given
  int halfPoints = 24;  // \fs
  int colour = 0;       // \cf index; 0 = automatic (black)
  bool bold = false;
  bool italic = false;
  bool underline = false;
  friend bool operator==(const CharStyle&, const CharStyle&) = default;
};

struct Piece {
  CharStyle style;
  std::string text;  // UTF-8
};

struct Document {
  std::vector<Piece> pieces;    // neighbours differ in style
  std::vector<int> alignments;  // one per paragraph (line ends + 1)
  std::map<int, std::string> fonts;  // number -> name, first entry wins
  std::vector<std::int64_t> colours;  // -1 = automatic, else 0xRRGGBB
  bool accepted = false;              // began with "{\rtf"
};

// Never throws on malformed input; stops at the first fault it cannot read past.
Document Read(std::string_view rtf);

std::string Write(const StyledText& text);

// The name of font number `n` ("System" when the table has none, or an empty one).
std::string FontName(const Document& doc, int n);
// 0xRRGGBB of colour index `n` (black for 0, automatic or a missing entry).
std::uint32_t ColourOf(const Document& doc, int n);

}  // namespace fw::rtf
