// fw::TextInputStream: reads a text file line by line.
//
// Lines end at CR LF, LF or CR (mixed freely); ReadLine returns the line
// without its end. Bytes are decoded with Encoding (UTF-8 by default, where
// a leading byte-order mark is skipped and invalid bytes become U+FFFD).
// Encodings must be ASCII-compatible (UTF-8, cp1252, Mac Roman, Latin-1 ...):
// line ends are found on the bytes. Set the encoding before reading.
// ReadAll returns the rest of the file with its line ends unchanged.
#pragma once

#include <cstdio>

// <stdio.h> defines EOF as a macro, which would break the member EOF().
// Taken out once stdio.h is in (its include guard keeps it out later).
#undef EOF

#include <cstdint>
#include <memory>

#include "fw/Encoding.h"
#include "fw/Object.h"
#include "fw/Ref.h"
#include "fw/String.h"

namespace fw {

class FolderItem;

class TextInputStream : public Object {
 public:
  // nil when the file cannot be opened; sets f.LastErrorCode.
  static Ref<TextInputStream> Open(const FolderItem& f);

  ~TextInputStream();
  TextInputStream(const TextInputStream&) = delete;
  TextInputStream& operator=(const TextInputStream&) = delete;

  // Nil means UTF-8.
  fw::Encoding Encoding() const;
  void SetEncoding(fw::Encoding enc);

  String ReadLine();
  String ReadAll();
  // True when no byte is left (after the last line, also one without end).
  bool EOF();
  void Close();
  int LastErrorCode() const;

  struct Impl;
  explicit TextInputStream(std::unique_ptr<Impl> d);

 private:
  String Decode(std::string_view bytes) const;
  bool SkipsBom() const;
  std::unique_ptr<Impl> d;
};

}  // namespace fw
