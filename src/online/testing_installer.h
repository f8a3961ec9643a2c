// Test seam of the installer check: a test signs its installers with a key
// of its own and puts that key's public half in place of the maker's ("" puts
// the maker's back). Tests only; the program never includes this header.
#pragma once

#include <string>

namespace online::testing {

void SetInstallerKey(const std::string& publicKeyPem);

}  // namespace online::testing
