// The names in a folder, sorted (hidden ones too): for tests of what a
// write leaves beside its file.
#pragma once

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace support {

inline std::vector<std::string> FolderEntries(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace support
