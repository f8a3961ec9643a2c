// fw::Bytes: raw bytes (NUL allowed), as read from or written to a file,
// socket or serial port. Text becomes bytes and back only through an
// encoding (fw/Encoding.h); a String is always valid UTF-8, Bytes need not be.
#pragma once

#include <string>

namespace fw {

using Bytes = std::string;

}  // namespace fw
