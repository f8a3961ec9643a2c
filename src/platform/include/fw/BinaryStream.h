// fw::BinaryStream: byte-exact reading and writing of a file.
//
// Writing goes to a temporary file in the target's folder that replaces the
// target on Close (or destruction): until then the old file is unchanged and
// other readers never see a half-written file. Open(f, true) starts the
// temporary file as a copy of the current content. Positions are byte
// offsets from the start of the file (the PDF writer's xref offsets).
//
// Create/Open return nil on failure and set f.LastErrorCode (errno). A
// failed write sets LastErrorCode on the stream; Close then discards the
// temporary file, leaves the target as it was and returns false.
#pragma once

#include <cstdio>

// <stdio.h> defines EOF as a macro, which would break the member EOF().
// Taken out once stdio.h is in (its include guard keeps it out later).
#undef EOF

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "fw/Bytes.h"
#include "fw/Object.h"
#include "fw/Ref.h"

namespace fw {

class FolderItem;

class BinaryStream : public Object {
 public:
  // A new, empty file. With overwrite false an existing file is an error
  // (EEXIST); an existing folder always is (EISDIR).
  static Ref<BinaryStream> Create(const FolderItem& f, bool overwrite = true);
  // An existing file, read-only or (write = true) for reading and writing.
  static Ref<BinaryStream> Open(const FolderItem& f, bool write = false);

  ~BinaryStream();
  BinaryStream(const BinaryStream&) = delete;
  BinaryStream& operator=(const BinaryStream&) = delete;

  // Up to count bytes from Position; fewer at the end of the file.
  Bytes Read(int count);
  // Writes at Position, overwriting or extending; false on failure.
  bool Write(std::string_view bytes);

  std::int64_t Position() const;
  // Positions past the end are allowed; a write there fills the gap with 0.
  void SetPosition(std::int64_t pos);
  std::int64_t Length() const;
  bool EOF() const { return Position() >= Length(); }

  // Makes the written content the file's. Safe to call twice; false when a
  // write or the replacement failed.
  bool Close();
  bool IsWriteable() const;
  int LastErrorCode() const;

  struct Impl;
  explicit BinaryStream(std::unique_ptr<Impl> d);

 private:
  std::unique_ptr<Impl> d;
};

}  // namespace fw
