// Shared by the fuzz targets: what a target does when a check fails.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

namespace zov_fuzz {

// Stops the run with the reason; libFuzzer keeps the input as a crash.
[[noreturn]] inline void Fail(const char* what, const std::string& detail = std::string()) {
  std::fprintf(stderr, "fuzz check failed: %s\n%s\n", what, detail.c_str());
  std::abort();
}

}  // namespace zov_fuzz
