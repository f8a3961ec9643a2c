// How much this process has read so far: the bytes of every read call of
// all its threads (/proc/self/io "rchar"). A test that must not read a file
// (past its first bytes) compares the count before and after the code under
// test with a file far larger than everything else it may read.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace support {

inline std::int64_t BytesReadByThisProcess() {
  std::ifstream io("/proc/self/io");
  std::string key;
  std::int64_t value = -1;
  while (io >> key >> value)
    if (key == "rchar:") return value;
  return -1;
}

// A sparse file of `size` bytes that begins with `head` (its holes read as
// zero bytes and take no room on disk).
inline void MakeSparseFile(const std::filesystem::path& path, const std::string& head, std::uintmax_t size) {
  std::ofstream(path, std::ios::binary) << head;
  std::filesystem::resize_file(path, size);
}

}  // namespace support
