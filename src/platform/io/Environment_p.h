// The process environment as the layer's file code reads it: a variable's
// text (empty when unset) and the user's home folder ($HOME, else the
// password database's entry, else "/").
#pragma once

#include <string>

namespace fw::io_detail {

std::string EnvText(const char* name);
std::string HomePath();

}  // namespace fw::io_detail
