// Layout files (.kdf) as every reader of them takes them: the engine, the
// designer's loader and open, the template download. A layout is untrusted
// input: only a regular file (a link is followed) of at most kFileLimit
// bytes is read, and a pipe, device or folder is never opened for reading;
// it is a layout when its first line begins with "[report" (letter case
// ignored, nothing before the bracket).
#pragma once

#include <cstdint>
#include <string_view>

#include "controls/CSettingsIni.h"
#include "fw/Bytes.h"
#include "fw/String.h"

namespace fw {
class FolderItem;
}

namespace kdf {

// Far above any real layout (one of 2,000 elements holds some 700 KB).
inline constexpr std::int64_t kFileLimit = CSettingsIni::kReadLimit;

// Reads the whole file into `bytes`; "" when it was read, else why not in
// the user's words ("Die Datei ist keine reguläre Datei.", "Die Datei ist
// größer als 32 MiB." or the system's reason). Nothing beyond the limit is
// read.
fw::String ReadLayoutFile(const fw::FolderItem& file, fw::Bytes& bytes);
// Whether the bytes begin as a layout: their first line begins with "[report".
bool BeginsAsLayout(std::string_view bytes);
// A regular file within the limit that begins as a layout (only its first
// bytes are read).
bool IsLayoutFile(const fw::FolderItem& file);

}  // namespace kdf
