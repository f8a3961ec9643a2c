#include "common/CreateFileRetry.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace {
std::atomic<int> gDelayMs{200};
}

void SetCreateFileRetryDelayForTesting(int ms) { gDelayMs = ms < 0 ? 0 : ms; }

fw::Ref<fw::BinaryStream> CreateFileRetry(const fw::Ref<fw::FolderItem>& file, const fw::String& /*type*/) {
  if (!file) return nullptr;
  // A hidden item (a dot name) cannot be made visible without renaming it
  // on this system, so it is created under its own name.
  for (int attempt = 1; attempt <= 5; ++attempt) {
    if (fw::Ref<fw::BinaryStream> s = file->CreateBinaryFile(fw::String())) return s;
    std::this_thread::sleep_for(std::chrono::milliseconds(gDelayMs.load() * attempt));
    // Only a file may be cleared away: a folder in its place is someone's
    // data and stays, so the attempts fail.
    if (file->Exists() && !file->Directory()) file->Delete();
  }
  return nullptr;
}
