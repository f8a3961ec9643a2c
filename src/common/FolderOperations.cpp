/*
 * Copies, deletes and sets aside folders in such a way that an interrupted copy can be recognised
 * and cleared. A folder not yet at the destination is copied under a name from TemporaryName and
 * renamed when complete, so half a copy does not carry the real name. RemoveInterruptedCopies
 * finds leftovers by the same pattern and removes them through DeleteFolder, which also clears up
 * after a failed copy. IsLink is asked before any descent, because Directory can be true for a
 * link as well.
 */
#include "common/FolderOperations.h"

#include "prefs/BackupStamp.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <system_error>
#include <vector>

#include "fw/Date.h"

namespace {

bool IsLink(const fw::FolderItem& item) {
  // The error code form does not throw; a failed check counts as no link.
  std::error_code ec;
  return std::filesystem::is_symlink(item.PosixPath(), ec);
}

// TemporaryName and IsTemporaryName must agree on this mark and on the eight digits of %08x:
// "Daten" becomes, for example, ".Daten.copy-0012ab9f".
constexpr const char* kCopyMark = ".copy-";
constexpr std::size_t kCopyDigits = 8;

fw::String TemporaryName(const fw::String& name) {
  static std::mt19937 rng{std::random_device{}()};
  char buf[32];
  std::snprintf(buf, sizeof buf, "%s%08x", kCopyMark, static_cast<unsigned>(rng()));
  return "." + name + buf;
}

// True for a name TemporaryName gives `name`.
bool IsTemporaryName(const std::string& candidate, const std::string& name) {
  const std::string prefix = "." + name + kCopyMark;
  if (candidate.size() != prefix.size() + kCopyDigits || candidate.compare(0, prefix.size(), prefix) != 0)
    return false;
  for (std::size_t i = prefix.size(); i < candidate.size(); ++i)
    if (!std::isxdigit(static_cast<unsigned char>(candidate[i]))) return false;
  return true;
}

}  // namespace

bool CopyFolder(const fw::Ref<fw::FolderItem>& source, const fw::Ref<fw::FolderItem>& destination) {
  if (!source || !destination || !source->Exists() || !destination->Directory()) return false;
  if (IsLink(*source)) {
    if (source->Directory()) return false;  // a link to a folder is not followed
    source->CopyFileTo(*destination);
    return source->LastErrorCode() == 0;
  }
  if (!source->Directory()) {
    source->CopyFileTo(*destination);
    return source->LastErrorCode() == 0;
  }
  fw::Ref<fw::FolderItem> target = destination->Child(source->Name());
  if (!target) return false;
  if (target->Exists()) {
    if (!target->Directory() || IsLink(*target)) return false;
    bool ok = true;
    for (int i = 1; i <= source->Count(); ++i) {
      fw::Ref<fw::FolderItem> item = source->TrueItem(i);
      if (!item) continue;
      // Passed over without counting as a failure, whereas the same link given as the source
      // itself returns false.
      if (IsLink(*item) && item->Directory()) continue;
      // The call stands before &&, so the remaining items are still copied after one has failed.
      ok = CopyFolder(item, target) && ok;
    }
    return ok;
  }
  // A new folder: copied whole under a temporary name (links inside stay
  // links), then renamed.
  fw::Ref<fw::FolderItem> temp = destination->Child(TemporaryName(source->Name()));
  if (!temp) return false;
  source->CopyFileTo(*temp);
  if (source->LastErrorCode() == 0) {
    temp->SetName(source->Name());
    if (temp->LastErrorCode() == 0) return true;
  }
  // Reached when the copy or the rename failed; true makes DeleteFolder clear as much as it can.
  if (temp->Exists()) DeleteFolder(temp, true);
  return false;
}

bool RemoveInterruptedCopies(const fw::Ref<fw::FolderItem>& destination, const fw::String& name) {
  if (!destination || !destination->Directory()) return true;
  // Collected before deleting, since removing items during the walk would shift the positions
  // TrueItem counts by.
  std::vector<fw::Ref<fw::FolderItem>> left;
  for (int i = 1; i <= destination->Count(); ++i) {
    fw::Ref<fw::FolderItem> item = destination->TrueItem(i);
    if (item && IsTemporaryName(item->Name().Utf8(), name.Utf8()) && item->Directory() && !IsLink(*item))
      left.push_back(item);
  }
  bool ok = true;
  for (const auto& item : left) ok = DeleteFolder(item, true) == 0 && ok;
  return ok;
}

std::int32_t DeleteFolder(const fw::Ref<fw::FolderItem>& folder, bool continueOnError) {
  // A missing folder gives 0, the same as a deleted one.
  if (!folder || !folder->Exists()) return 0;
  if (IsLink(*folder) || !folder->Directory()) {
    folder->Delete();
    return folder->LastErrorCode();
  }
  std::vector<fw::Ref<fw::FolderItem>> files, folders;
  for (int i = 1; i <= folder->Count(); ++i) {
    fw::Ref<fw::FolderItem> item = folder->TrueItem(i);
    if (!item) continue;
    // A link is removed as a file, never descended into.
    if (item->Directory() && !IsLink(*item)) folders.push_back(item);
    else files.push_back(item);
  }
  std::int32_t firstError = 0;
  for (const auto& f : files) {
    f->Delete();
    if (int err = f->LastErrorCode(); err != 0) {
      if (!continueOnError) return err;
      if (firstError == 0) firstError = err;
    }
  }
  for (const auto& sub : folders) {
    if (std::int32_t err = DeleteFolder(sub, continueOnError); err != 0) {
      if (!continueOnError) return err;
      if (firstError == 0) firstError = err;
    }
  }
  // After a failure below, the folder still holds something and is not tried; the caller gets the
  // first error code, not the last.
  if (firstError != 0) return firstError;
  folder->Delete();
  return folder->LastErrorCode();
}

fw::Ref<fw::FolderItem> BackupReportsFolder(const fw::Ref<fw::FolderItem>& dataFolder) {
  if (!dataFolder) return nullptr;
  fw::Ref<fw::FolderItem> reports = dataFolder->Child("reports");
  if (!reports || !reports->Exists()) return nullptr;
  fw::Ref<fw::FolderItem> target = dataFolder->Child("reports.bak-" + BackupStamp(fw::Date()));
  // An item already standing under the stamped name is left as it is, and nothing is moved.
  if (!target || target->Exists()) return nullptr;
  // A move, not a copy: after success "reports" is gone from the data folder and its content is
  // found under the returned item.
  reports->MoveFileTo(*target);
  if (reports->LastErrorCode() != 0) return nullptr;
  return target;
}
