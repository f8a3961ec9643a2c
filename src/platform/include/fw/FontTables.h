// fw::FontTables: what a document writer needs to know of an installed
// TrueType/OpenType font: its file, its raw tables and its metrics.
//
// A family and style are matched through fontconfig (the best installed
// match; fontconfig substitutes when the family is missing, so check
// FontFile's name when an exact family matters). The file itself is read with
// FreeType. Nothing here needs a QGuiApplication; every call is safe on any
// thread. Failures give nil, empty or `ok == false`; nothing throws.
#pragma once

#include <array>

#include "fw/Bytes.h"
#include "fw/Ref.h"
#include "fw/String.h"

namespace fw {

class FolderItem;

class FontTables {
 public:
  // Metrics in 1/1000 em (PDF glyph space), rounded.
  struct Metrics {
    bool ok = false;
    int unitsPerEm = 0;        // the font's own design units
    int ascent = 0;            // typographic ascender (positive)
    int descent = 0;           // typographic descender (negative)
    int lineGap = 0;
    int capHeight = 0;         // 0 when the font does not say
    int xHeight = 0;           // 0 when the font does not say
    std::array<int, 4> bbox{}; // xMin, yMin, xMax, yMax
    double italicAngle = 0;    // degrees, negative leaning right
    int stemV = 0;             // estimate from the weight class
    int weight = 400;          // OS/2 usWeightClass
    int avgWidth = 0;
    int maxWidth = 0;
    bool fixedPitch = false;
    bool serif = false;
    bool italic = false;
    bool bold = false;
    String familyName;         // as the font names itself
    String postScriptName;
  };

  // The font file fontconfig picks for family, bold and italic; nil when
  // fontconfig knows no font at all.
  static Ref<FolderItem> FontFile(const String& family, bool bold, bool italic);

  // An installed font file by its file name ("Arial Narrow.ttf"), without
  // fontconfig: first in the user's font folders (SpecialFolder::Fonts(),
  // then ~/.fonts), then in the system's
  // (/usr/local/share/fonts, /usr/share/fonts), each with its subfolders; an
  // exact name before one that differs only in letter case, the first path in
  // sorted order among equals. nil for a name that is empty, holds "/" or is
  // "." or "..", and when no folder holds it.
  static Ref<FolderItem> InstalledFontFile(const String& fileName);

  // A table by its four-letter tag ("head", "hhea", "OS/2", "cmap" ...), as
  // the bytes stored in the file; empty when the font or the table is
  // missing. The first form reads a font file, the second matches first.
  static Bytes Table(const String& fontFile, const String& tag);
  static Bytes Table(const String& family, bool bold, bool italic, const String& tag);

  static Metrics FontMetrics(const String& fontFile);

  // Advance widths in 1/1000 em of the Windows-1252 codes 0 ... 255 (a code
  // the font has no glyph for gets the width of its missing glyph). Empty
  // array (all 0) when the file cannot be read.
  static std::array<int, 256> Widths(const String& fontFile);
};

}  // namespace fw
