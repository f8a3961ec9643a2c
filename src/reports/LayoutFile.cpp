/*
 * Passes layout files through fw::ReadRegularFile under one size limit and turns its error number
 * into the user's message or a yes/no answer.
 */
#include "reports/LayoutFile.h"

#include <cerrno>
#include <cstring>
#include <string>

#include "fw/FolderItem.h"
#include "fw/SafeFile.h"

namespace kdf {

namespace {

constexpr std::string_view kHeader = "[report";

fw::String Why(int err) {
  switch (err) {
    case 0: return fw::String();
    // A folder and a device get the same message, because for the user both are simply no regular
    // file.
    case EISDIR:
    case ENODEV: return "Die Datei ist keine reguläre Datei.";
    // Shifting by 20 turns bytes into MiB: 33554432 >> 20 is 32.
    case EFBIG: return "Die Datei ist größer als " + fw::String(std::to_string(kFileLimit >> 20)) + " MiB.";
    default: return fw::String(std::strerror(err));
  }
}

}  // namespace

fw::String ReadLayoutFile(const fw::FolderItem& file, fw::Bytes& bytes) {
  return Why(fw::ReadRegularFile(file, kFileLimit, bytes));
}

bool BeginsAsLayout(std::string_view bytes) {
  if (bytes.size() < kHeader.size()) return false;
  for (std::size_t i = 0; i < kHeader.size(); ++i) {
    char c = bytes[i];
    // Folds ASCII letters only, whatever the locale.
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != kHeader[i]) return false;
  }
  return true;
}

bool IsLayoutFile(const fw::FolderItem& file) {
  fw::Bytes head;
  return fw::ReadRegularFile(file, kFileLimit, head, static_cast<std::int64_t>(kHeader.size())) == 0 &&
         BeginsAsLayout(head);
}

}  // namespace kdf
