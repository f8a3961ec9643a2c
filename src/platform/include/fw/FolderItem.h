// fw::FolderItem: a reference to a file or folder that need not exist.
//
// An item holds one absolute POSIX path (lexically normalised, no trailing
// "/" except for "/" itself). Nothing is opened or cached except the sorted
// child listing, which is re-read whenever the folder changes.
//
// Errors: operations that can fail set LastErrorCode to the errno of the
// failure (ENOENT, ENOTDIR, EEXIST, ENOTEMPTY, EISDIR ...) and to 0 on
// success; they never throw. Create/Open calls return nil on failure.
//
// Every file the layer writes goes to a temporary file in the same folder and
// is renamed over the target when complete (see fw/SafeFile.h), so a failed
// write never leaves a half-written target. New folders get mode 0700, new
// files 0600.
//
// The colon form of a path (old layout files and the program's path texts):
//
//   <volume>:<folder>:...:<name>      a trailing ":" marks a folder
//
//   - The root volume's name is empty: ":home:u:x" is "/home/u/x",
//     ":home:u:" is "/home/u/", ":" is "/".
//   - Any other volume name V is the mounted volume "/media/V":
//     "Stick:a" is "/media/Stick/a", "Stick:" is "/media/Stick/".
//   - A "/" inside a colon-form name is a ":" in the POSIX name and back
//     (":tmp:a/b" is "/tmp/a:b").
//   - "", ".", ".." are not names: a colon text holding one (":a::b") is not
//     a path and converts to "".
// GetFolderItem reads a text as the colon form when it does not begin with
// "/" and holds a ":".
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "fw/Object.h"
#include "fw/Ref.h"
#include "fw/String.h"

namespace fw {

class Date;
class TextInputStream;
class TextOutputStream;
class BinaryStream;

class FolderItem : public Object {
 public:
  // How GetFolderItem and the path getters read and write a path text.
  enum PathType {
    PathTypeAbsolute = 0,  // POSIX path or colon form
    PathTypeShell = 1,     // POSIX path with shell backslash escapes
    PathTypeURL = 2,       // file:// URL, percent-encoded
    PathTypeNative = 3,    // same as PathTypeAbsolute
  };

  // A relative path is taken from the current directory.
  explicit FolderItem(const String& posixPath);

  // The last path component; "" for "/".
  String Name() const;
  // Renames the item inside its folder; an existing item of that name is
  // not replaced (EEXIST). The item then refers to the new name.
  void SetName(const String& name);
  // The name as shown to the user: the name, "/" for the root.
  String DisplayName() const;

  bool Exists() const;     // also true for a broken symlink
  bool Directory() const;  // follows symlinks
  bool IsWriteable() const;  // for a missing item: its folder is writeable
  bool Locked() const { return false; }
  bool Visible() const;    // false for names beginning with "."
  // Bytes of a file (through symlinks); 0 for folders and missing items.
  std::int64_t Length() const;
  // Birth time where the file system records it, else nil.
  Ref<Date> CreationDate() const;
  // nil when the item does not exist.
  Ref<Date> ModificationDate() const;

  // nil at "/".
  Ref<FolderItem> Parent() const;
  // The item `name` inside this folder (need not exist). nil for "", ".",
  // ".." and names holding "/".
  Ref<FolderItem> Child(const String& name) const;

  // Children, excluding "." and "..", sorted by name ignoring case (then
  // byte order). Count is 0 for a file or missing folder. Item(i) and
  // TrueItem(i) are 1-based and nil out of range; Item follows a symlink to
  // its target (a broken link is returned as itself), TrueItem never does.
  int Count() const;
  Ref<FolderItem> Item(int index) const;
  Ref<FolderItem> TrueItem(int index) const;

  // mkdir with mode 0700. EEXIST when something is there already.
  void CreateAsFolder();
  // Removes a file or symlink, or a folder only when it is empty
  // (ENOTEMPTY otherwise). Never follows a symlink.
  void Delete();
  // Copies to dest, replacing a file there; when dest is an existing folder
  // the copy goes into it under this item's name. A folder is copied with
  // its whole tree, symlinks inside copied as symlinks; an existing target
  // folder is merged into. The copy of a file gets the owner's permission
  // bits of the source (at least 0600), never group/other bits.
  void CopyFileTo(const FolderItem& dest);
  // Moves to dest (into it when dest is an existing folder), replacing a
  // file there; across file systems by copy and delete. On success the item
  // refers to the new place.
  void MoveFileTo(const FolderItem& dest);
  // Opens the item with the desktop's handler (through fw::SetUrlOpener).
  bool Launch(bool activate = true) const;

  // POSIX mode bits (07777); -1 when missing.
  int Permissions() const;
  void SetPermissions(int mode);

  // errno of the last failing call on this item, 0 after a success.
  int LastErrorCode() const { return lastError_; }

  String NativePath() const { return path_; }
  String AbsolutePath() const { return path_; }
  // The path with every character a POSIX shell would interpret escaped by
  // "\" (for display and copy-paste only; the layer never runs a shell).
  String ShellPath() const;
  // "file://" URL, percent-encoded; a folder's ends with "/".
  String URLPath() const;
  // The colon form (see above); a folder's ends with ":".
  String ColonPath() const;
  // The path as the given PathType writes it.
  String Path(int pathType) const;

  // Text files: encoding UTF-8 unless set on the stream. Create replaces.
  Ref<TextOutputStream> CreateTextFile();
  Ref<TextOutputStream> AppendToTextFile();
  Ref<TextInputStream> OpenAsTextFile();
  // `type` is informational (a FileType name); the file is created empty.
  Ref<BinaryStream> CreateBinaryFile(const String& type = String());
  Ref<BinaryStream> OpenAsBinaryFile(bool write = false);

  const std::string& PosixPath() const { return path_; }

 private:
  friend class TextInputStream;
  friend class TextOutputStream;
  friend class BinaryStream;
  struct Listing;
  const Listing& Children() const;
  bool SetError(int err) const { lastError_ = err; return err == 0; }

  std::string path_;
  mutable int lastError_ = 0;
  mutable std::shared_ptr<Listing> listing_;
};

// The item for a path text (see PathType); nil when the text is empty or not
// a readable path of that type (a malformed colon text, a non-file URL).
Ref<FolderItem> GetFolderItem(const String& path,
                              int pathType = FolderItem::PathTypeNative);
// A new, empty, uniquely named file in the temporary folder (mode 0600).
Ref<FolderItem> GetTemporaryFolderItem();

// The colon rule both ways (see above). Texts that are not an absolute path
// of the source form give "".
String ColonPathToPosix(const String& colonPath);
String PosixToColonPath(const String& posixPath);

}  // namespace fw
