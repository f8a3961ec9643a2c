// fw::TextOutputStream: writes a text file.
//
// Text is encoded with Encoding (UTF-8 by default, no byte-order mark) and
// written unchanged otherwise: Write adds nothing, WriteLine adds "\n".
// The file is built in a temporary file in the same folder and replaces the
// target on Close (or destruction), so a failed write leaves the old file;
// Append starts that temporary file as a copy of the current content.
#pragma once

#include <memory>
#include <string_view>

#include "fw/Encoding.h"
#include "fw/Object.h"
#include "fw/Ref.h"
#include "fw/String.h"

namespace fw {

class FolderItem;

class TextOutputStream : public Object {
 public:
  // nil on failure (missing folder, a folder in the way ...); sets
  // f.LastErrorCode. Create replaces an existing file; Append creates a
  // missing one.
  static Ref<TextOutputStream> Create(const FolderItem& f);
  static Ref<TextOutputStream> Append(const FolderItem& f);

  ~TextOutputStream();
  TextOutputStream(const TextOutputStream&) = delete;
  TextOutputStream& operator=(const TextOutputStream&) = delete;

  // Nil means UTF-8.
  fw::Encoding Encoding() const;
  void SetEncoding(fw::Encoding enc);

  bool Write(const String& text);
  bool WriteLine(const String& text = String());
  // Commits the file; false when any write or the replacement failed (the
  // old file then stays). Safe to call twice.
  bool Close();
  int LastErrorCode() const;

  struct Impl;
  explicit TextOutputStream(std::unique_ptr<Impl> d);

 private:
  bool WriteBytes(std::string_view bytes);
  std::unique_ptr<Impl> d;
};

}  // namespace fw
