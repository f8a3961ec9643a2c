// AtomicFile: the one way the layer writes a file.
//
// Begin() creates a temporary file (mode 0600) in the target's folder,
// named ".<name>.tmp-<pid>-XXXXXX" after the writing process, and holds an
// exclusive lock (flock) on it until it is renamed or removed; the caller
// writes through Fd(); Commit() fsyncs it, renames it over the target and
// fsyncs the folder. Only a missing path, a regular file or a link ending at
// one (or at nothing) is replaced: for anything else (a folder, a device, a
// pipe, a socket) Begin fails before any temporary file is made (EISDIR for
// a folder, else ENODEV; the message "<path> ist keine reguläre Datei: nicht
// gespeichert"), and Commit checks again before its rename. Until Commit succeeds the old file is
// untouched; Abort() (also the destructor without Commit) removes the
// temporary file. Every failing call leaves errno-like Error() and a
// message in German naming the path and the step (it is shown to the user
// as it is).
#pragma once

#include <string>
#include <string_view>

namespace fw::io_detail {

class AtomicFile {
 public:
  AtomicFile() = default;
  ~AtomicFile() { Abort(); }
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  // A target that is a symlink is written through (the link stays), unless
  // `throughLink` is false: then the link itself is replaced by the file.
  bool Begin(const std::string& target, bool throughLink = true);
  int Fd() const { return fd_; }
  // The temporary file being written (empty when none is open), for a
  // writer that opens it by name (SQLite). Such a writer must make nothing
  // beside it (no journal): only this file is cleared away after a writer
  // was killed.
  const std::string& TempPath() const { return temp_; }
  // Writes all bytes at the current offset, retrying short writes.
  bool WriteAll(std::string_view bytes);
  bool Commit();
  void Abort();
  // The end of a stream's writing: Commit when `written` (everything reached
  // the temporary file), else Abort. False when the file did not replace the
  // target; `error` then takes Commit's error (an Abort leaves it as is).
  bool Finish(bool written, int& error);

  bool IsOpen() const { return fd_ >= 0; }
  int Error() const { return error_; }
  const std::string& Message() const { return message_; }
  const std::string& Target() const { return target_; }

 private:
  bool Fail(int err, const std::string& what);
  // Whether target_ may be replaced (see Begin); else Error and Message set.
  bool Replaceable();

  std::string target_;
  std::string temp_;
  bool throughLink_ = true;
  int fd_ = -1;
  int error_ = 0;
  std::string message_;
};

// Writes all bytes to fd at offset (pwrite) or at the current offset when
// offset < 0. Returns 0 or the errno.
int WriteFully(int fd, std::string_view bytes, long long offset = -1);

// The folder part of an absolute path ("/" for "/x").
std::string DirName(const std::string& path);

// Removes the temporary files that interrupted writers of `target` left in
// its folder: ".<name>.tmp-<pid>-XXXXXX" that no writer holds locked (where
// the file system has no locks: whose process is gone), also those of such
// a temporary file (".<temporary>.tmp-<pid>-XXXXXX"), and
// ".<name>.tmp-XXXXXX" of older writers that no process holds open and that
// are older than a minute. Those of live writers are never touched.
// Returns how many were removed.
int RemoveStaleTemporaries(const std::string& target);

// The same for every file in `folder` (one reading of it; nothing when it
// cannot be read): every ".<name>.tmp-<pid>-XXXXXX" that no writer holds.
// The older form is left to RemoveStaleTemporaries of its file.
int RemoveStaleTemporariesIn(const std::string& folder);

}  // namespace fw::io_detail
