// The XML property-list form of a plistDict tree (used by plist only).
//
// The reader is a small XML parser for property lists: tags may stand
// anywhere on their lines, attributes are ignored, comments, processing
// instructions and the document type are skipped, CDATA is taken as text,
// "&amp; &lt; &gt; &quot; &apos;" and numeric references are decoded (a "&"
// that starts none of them is kept, as older files wrote it unescaped), and
// any self-closing element is an empty value. A value's text is taken
// exactly; only "data" drops its white space (base64 wrapping).
//
// The writer puts one key or element per line, indented by tabs, and escapes
// "&", "<", ">" and CR, so every value reads back exactly. Characters that
// XML 1.0 cannot carry at all (controls other than tab, LF and CR) are
// written as U+FFFD.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "fw/String.h"

class plistDict;

class plistReader {
 public:
  // Reads a whole document whose top element is a dict into `root` (which
  // must be held by a Ref). `headers` gets the lines before the top dict's
  // start tag and the line "<dict>". False with `why` set when the text is no
  // property list with a top dict; `root` may then hold a part of it.
  // `rawLineEnds` keeps CR in character data (for the converter's output,
  // which writes CR unescaped); files are read with XML's LF normalisation.
  static bool Parse(std::string_view text, plistDict& root, std::vector<fw::String>& headers,
                    fw::String* why, bool rawLineEnds = false);
};

class plistWriter {
 public:
  // The entries of `node` at `level` tabs.
  static void Write(const plistDict& node, int level, std::string& out);
  static std::string Escape(const fw::String& text);
};
