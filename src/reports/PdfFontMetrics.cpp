/*
 * Supplies ready-made PDF font dictionary text, character widths and descriptor entries, for three
 * font families in four styles each. Family tells whether a name is one of the three, and StyleOf
 * turns a family with its bold and italic flags into a table row, whose two numbers pick a widths
 * text and a descriptor. Those numbers count from 1, while the arrays behind them count from 0.
 * The texts are built on first use and kept until the program ends, so references to them stay
 * valid.
 */
#include "reports/PdfFontMetrics.h"

#include <array>
#include <string>

namespace PdfFontMetrics {

namespace {

#include "reports/PdfFontWidths.inc"

// The codes 30 to 35 of each widths text.
constexpr int kHead[9][6] = {
    {750, 750, 280, 280, 360, 600},     {750, 750, 277, 295, 309, 720},     {1001, 1001, 334, 334, 501, 661},
    {751, 751, 334, 334, 501, 661},     {1000, 1000, 333, 333, 500, 660},   {750, 750, 333, 333, 500, 660},
    {778, 778, 228, 273, 389, 456},     {228, 228, 228, 273, 389, 456},     {228, 228, 228, 228, 291, 456},
};
// Entry i continues row i of kHead, so both tables must keep the same order. Each array needs at
// least 220 values, for the codes 36 to 255.
constexpr const int* kTail[9] = {kW1, kW2, kW3, kW4, kW5, kW6, kW7, kW8, kW9};

// Joins 6 head and 220 tail values into 226 numbers, one for each code from 30 to 255 as kFontData
// announces. The width of code c stands at position c - 30: code 65 is at 35, which is
// kTail[i][29]. Dropping or adding a value would shift the width of every later code.
fw::String MakeWidths(int i) {
  std::string t = "[";
  for (int k = 0; k < 6; ++k) t += std::to_string(kHead[i][k]) + " ";
  for (int k = 0; k < 220; ++k) t += std::to_string(kTail[i][k]) + (k < 219 ? " " : "");
  return fw::String(t + " ]");
}

// The static local is filled once, at the first call, and later calls only hand out the same nine
// strings.
const std::array<fw::String, 9>& AllWidths() {
  static const std::array<fw::String, 9> all = [] {
    std::array<fw::String, 9> a;
    for (int i = 0; i < 9; ++i) a[static_cast<std::size_t>(i)] = MakeWidths(i);
    return a;
  }();
  return all;
}

// Takes n from 1 to 12 and does not check it; the numbers come from kRows. The strings therefore
// have to stay in the order those rows count on, four to a family. Entries 9 to 12 carry a
// /FontName, 1 to 8 do not.
const fw::String& Descriptor(int n) {
  static const std::array<fw::String, 12> d = {
      "/FontStretch /Normal /Ascent 1005 /CapHeight 718 /Descent -220 /Flags 262176 /ItalicAngle -10 /StemV 126 "
      "/MissingWidth 485 /FontWeight 700 /XHeight 531 /FontBBox [-196 -307 1218 1122 ] /AvgWidth 485 /MaxWidth "
      "1414 /Leading 226 /FontFamily (Century Gothic,BoldItalic)",
      "/FontStretch /Normal /Ascent 1005 /CapHeight 718 /Descent -220 /Flags 262176 /ItalicAngle 0 /StemV 134 "
      "/MissingWidth 485 /FontWeight 700 /XHeight 531 /FontBBox [-115 -307 1260 1122 ] /AvgWidth 485 /MaxWidth "
      "1375 /Leading 212 /FontFamily (Century Gothic,Bold)",
      "/FontStretch /Normal /Ascent 1005 /CapHeight 718 /Descent -220 /Flags 32 /ItalicAngle -10 /StemV 65 "
      "/MissingWidth 486 /FontWeight 400 /XHeight 531 /FontBBox [-192 -307 1172 1060 ] /AvgWidth 486 /MaxWidth "
      "1365 /Leading 191 /FontFamily (Century Gothic,Italic)",
      "/FontStretch /Normal /Ascent 1005 /CapHeight 718 /Descent -220 /Flags 32 /ItalicAngle 0 /StemV 0 "
      "/MissingWidth 486 /FontWeight 400 /XHeight 531 /FontBBox [-169 -307 1152 1060 ] /AvgWidth 486 /MaxWidth "
      "1322 /Leading 191 /FontFamily (Century Gothic)",
      "/FontStretch /Normal /Ascent 1100 /CapHeight 718 /Descent -309 /Flags 262176 /ItalicAngle -10 /StemV 195 "
      "/MissingWidth 552 /FontWeight 500 /XHeight 535 /FontBBox [-254 -212 1433 975 ] /AvgWidth 553 /MaxWidth "
      "1688 /Leading 411 /FontFamily (Arial Black,BoldItalic)",
      "/FontStretch /Normal /Ascent 1100 /CapHeight 718 /Descent -309 /Flags 262176 /ItalicAngle 0 /StemV 200 "
      "/MissingWidth 553 /FontWeight 700 /XHeight 515 /FontBBox [-194 -307 1688 1083 ] /AvgWidth 553 /MaxWidth "
      "1882 /Leading 411 /FontFamily (Arial Black,Bold)",
      "/FontStretch /Normal /Ascent 1100 /CapHeight 718 /Descent -309 /Flags 32 /ItalicAngle -10 /StemV 195 "
      "/MissingWidth 552 /FontWeight 400 /XHeight 535 /FontBBox [-254 -212 1433 975 ] /AvgWidth 552 /MaxWidth "
      "1687 /Leading 411 /FontFamily (Arial Black,Italic)",
      "/FontStretch /Normal /Ascent 1100 /CapHeight 718 /Descent -309 /Flags 32 /ItalicAngle 0 /StemV 200 "
      "/MissingWidth 552 /FontWeight 400 /XHeight 515 /FontBBox [-194 -307 1688 1083 ] /AvgWidth 552 /MaxWidth "
      "1881 /Leading 411 /FontFamily (Arial Black)",
      "/FontBBox [-204 -307 1000 1107 ]/FontName/ArialNarrow-BoldItalic/Flags 96/StemV 113.083008/CapHeight "
      "718/XHeight 470/Ascent 935/Descent -211/ItalicAngle -10/FontFamily (Arial Narrow) /FontStretch "
      "/Condensed /FontWeight 900/AvgWidth 392/MaxWidth 1203/Leading 148/MissingWidth 392",
      "/FontBBox [-137 -307 1000 1109 ]/FontName/ArialNarrow-Bold/Flags 32/StemV 112/CapHeight 718/XHeight "
      "470/Ascent 935/Descent -211/ItalicAngle 0/FontFamily (Arial Narrow) /FontStretch /Condensed /FontWeight "
      "900/AvgWidth 392/MaxWidth 1137/Leading 143/MissingWidth 392",
      "/FontBBox [-214 -307 1000 1048 ]/FontName /ArialNarrow-Italic/Flags 96/StemV 71.405006/CapHeight "
      "718/XHeight 470/Ascent 935/Descent -211/ItalicAngle -10/FontFamily (Arial Narrow) /FontStretch "
      "/Condensed /FontWeight 600/AvgWidth 362/MaxWidth 1214/Leading 125/MissingWidth 362",
      "/FontBBox [-182 -307 1000 1086 ]/FontName/ArialNarrow/Flags 32/StemV 72/CapHeight 718/XHeight "
      "470/Ascent 935/Descent -211/ItalicAngle 0/FontFamily (Arial Narrow)/FontStretch /Condensed /FontWeight "
      "600/AvgWidth 362/MaxWidth 1182/Leading 132/MissingWidth 362",
  };
  return d[static_cast<std::size_t>(n - 1)];
}

// Both numbers count from 1. Two styles may share a widths text, as the first two rows do, yet
// each has its own descriptor. An empty file means that no font file is named for the style.
struct Row {
  int widths, descriptor;
  const char* file;
};

// Per family: bold and italic, bold, italic, regular.
constexpr Row kRows[3][4] = {
    {{1, 1, "GOTHICBI.TTF"}, {1, 2, "GOTHICB.TTF"}, {2, 3, "GOTHICI.TTF"}, {2, 4, "GOTHIC.TTF"}},
    {{3, 5, ""}, {4, 6, ""}, {5, 7, ""}, {6, 8, "Arial Black.ttf"}},
    {{7, 9, "Arial Narrow Bold Italic.ttf"},
     {8, 10, "Arial Narrow Bold.ttf"},
     {9, 11, "Arial Narrow Italic.ttf"},
     {9, 12, "Arial Narrow.ttf"}},
};

// The position in this list is the first index into kRows, so the two must be reordered together.
constexpr const char* kFamilies[3] = {"Century Gothic", "Arial Black", "Arial Narrow"};

}  // namespace

// The 30 and 255 must match the number of values MakeWidths writes.
const char* const kFontData = "/Subtype /TrueType /FirstChar 30 /LastChar 255";

// Gives back the table's own spelling, or an empty string when the name matches no family.
fw::String Family(const fw::String& name) {
  for (const char* f : kFamilies)
    if (name == fw::String(f)) return fw::String(f);
  return fw::String();
}

// An unknown or empty family falls back to index 2, the last one, so callers that need to tell
// must ask Family first. For "Arial Black" with bold alone, fam is 1 and style is 1, which gives
// the row {4, 6, ""}: widths text 4, descriptor 6 and no file.
Style StyleOf(const fw::String& family, bool bold, bool italic) {
  int fam = 2;
  for (int i = 0; i < 3; ++i)
    if (family == fw::String(kFamilies[i])) fam = i;
  // The numbers follow the column order of kRows; both flags are tested first, since either one
  // alone would also match.
  const int style = bold && italic ? 0 : bold ? 1 : italic ? 2 : 3;
  const Row& r = kRows[fam][style];
  return Style{WidthsText(r.widths), Descriptor(r.descriptor), r.file};
}

const fw::String& WidthsText(int n) {
  // Any number outside 1 to 9 gets text 9, which keeps the index below within the array.
  if (n < 1 || n > 9) n = 9;
  return AllWidths()[static_cast<std::size_t>(n - 1)];
}

}  // namespace PdfFontMetrics
