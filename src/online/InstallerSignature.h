// The check of a downloaded installer: a detached signature ("ZOV.dmg.sig",
// as `openssl dgst -sha256 -sign` writes it, RSA or ECDSA) over the SHA-256
// of the file, verified against the maker's public key - the one key built
// into the program. Nothing of the file is trusted before it passes.
#pragma once

#include <string>

#include "fw/String.h"

namespace online {

// True when `signature` is the maker's signature of the file's SHA-256.
// `why` (when given) says what failed.
bool VerifyInstaller(const fw::String& filePath, const std::string& signature, fw::String* why = nullptr);

}  // namespace online
