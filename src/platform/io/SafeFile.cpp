#include "fw/SafeFile.h"

#include "fw/FolderItem.h"
#include "io/AtomicFile_p.h"

namespace fw {

bool WriteFileAtomically(const FolderItem& file, std::string_view bytes, String* error) {
  io_detail::AtomicFile out;
  if (out.Begin(file.PosixPath()) && out.WriteAll(bytes) && out.Commit()) {
    if (error) *error = String();
    return true;
  }
  if (error) *error = String::FromBytes(out.Message());
  return false;
}

bool WriteFileAtomically(const String& posixPath, std::string_view bytes, String* error) {
  return WriteFileAtomically(FolderItem(posixPath), bytes, error);
}

int RemoveStaleTemporaries(const FolderItem& file) {
  return io_detail::RemoveStaleTemporaries(file.PosixPath());
}

}  // namespace fw
