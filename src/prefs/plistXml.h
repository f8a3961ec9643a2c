// The XML property-list form of a plistDict tree (used by plist only).
//
// The reader is a small XML parser for property lists: tags may stand
// anywhere on their lines, attributes are ignored, comments, processing
// instructions and the document type are skipped, CDATA is taken as text,
// "&amp; &lt; &gt; &quot; &apos;" and numeric references are decoded (a "&"
// that starts none of them within the length of the longest reference is
// kept, as older files wrote it unescaped), and any self-closing element is
// an empty value. A value's text is taken exactly; only "data" drops its
// white space (base64 wrapping). The bytes are read in the encoding the XML
// declaration names (UTF-8, UTF-16 with a byte order mark, ISO-8859-1,
// windows-1252, US-ASCII); bytes that are not valid in it, or an encoding
// of another name, make the file unreadable: nothing is guessed or replaced.
//
// The writer puts one key or element per line, indented by tabs, and escapes
// "&", "<", ">" and CR, and writes the controls other than tab and LF and the
// non-characters U+FFFE and U+FFFF as character references, so every key and
// value reads back exactly as it was (such references go beyond XML 1.0, but
// the reader and the converter take them). Encode gives the file the form it
// was read in; a character that form lacks becomes a character reference.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "fw/String.h"

class plistDict;

// The byte form of a preferences file: its encoding and byte order mark.
struct plistTextForm {
  enum Kind { UTF8, UTF16LE, UTF16BE, Latin1, Windows1252, ASCII };
  Kind kind = UTF8;
  bool bom = false;  // UTF-8 only: the file starts with EF BB BF
};

class plistReader {
 public:
  // Containers nested below the top dict that a file may hold; deeper ones
  // make it unreadable (in either form).
  static constexpr int kMaxDepth = 256;

  // The text of a file as UTF-8, from the encoding its byte order mark or
  // XML declaration names. False with `why` set for an unknown encoding or
  // bytes that are not valid in it.
  static bool ToUtf8(std::string_view bytes, std::string* utf8, plistTextForm* form, fw::String* why);

  // Reads a whole document whose top element is a dict into `root` (which
  // must be held by a Ref). `headers` gets the lines before the top dict's
  // start tag and the line "<dict>". False with `why` set when the text is no
  // property list with a top dict; `root` may then hold a part of it.
  // `rawLineEnds` keeps CR in character data (for the converter's output,
  // which writes CR unescaped); files are read with XML's LF normalisation.
  // The bytes go through ToUtf8 first; `form` (when given) gets their form.
  static bool Parse(std::string_view text, plistDict& root, std::vector<fw::String>& headers,
                    fw::String* why, bool rawLineEnds = false, plistTextForm* form = nullptr);
};

class plistWriter {
 public:
  // The entries of `node` at `level` tabs.
  static void Write(const plistDict& node, int level, std::string& out);
  static std::string Escape(const fw::String& text);
  // UTF-8 text (as Write makes it) in the byte form of a file.
  static std::string Encode(std::string_view utf8, const plistTextForm& form);
  // The written document as the converter to the binary form takes it: it
  // has no way to carry U+0000, so those characters are left out.
  static std::string ForBinary(std::string xml);
};
