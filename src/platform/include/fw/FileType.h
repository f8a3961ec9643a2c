// fw::FileType and fw::FileTypeSet: named file kinds for file dialogs and
// drop targets.
//
// Extensions is a ";"-separated list; each entry may carry a leading "." or
// "*." ("pdf;.PDF;*.pdf" all name the same extension). Matching ignores case.
// MacType and MacCreator are kept as given and otherwise unused.
// The text form, used as a dialog filter, is each type's Name followed by
// ";": a type alone gives "PDF;", a set "Database;PDF;".
#pragma once

#include <vector>

#include "fw/Object.h"
#include "fw/Ref.h"
#include "fw/String.h"

namespace fw {

class FolderItem;

class FileType : public Object {
 public:
  FileType() = default;
  FileType(String name, String extensions, String mimeType = String());

  const String& Name() const { return name_; }
  void SetName(const String& v) { name_ = v; }
  const String& Extensions() const { return extensions_; }
  void SetExtensions(const String& v) { extensions_ = v; }
  const String& MimeType() const { return mimeType_; }
  void SetMimeType(const String& v) { mimeType_ = v; }
  const String& MacType() const { return macType_; }
  void SetMacType(const String& v) { macType_ = v; }
  const String& MacCreator() const { return macCreator_; }
  void SetMacCreator(const String& v) { macCreator_ = v; }

  // The extensions without dots, lower case, empty entries dropped.
  std::vector<String> ExtensionList() const;
  // True when the file name ends in "." plus one of the extensions.
  bool Matches(const String& fileName) const;
  bool Matches(const FolderItem& file) const;
  String Text() const { return name_ + ";"; }

 private:
  String name_, extensions_, mimeType_, macType_, macCreator_;
};

class FileTypeSet {
 public:
  FileTypeSet() = default;
  FileTypeSet(std::initializer_list<Ref<FileType>> types) : types_(types) {}

  void Add(Ref<FileType> type) { types_.push_back(std::move(type)); }
  int Count() const { return static_cast<int>(types_.size()); }
  // 0-based; OutOfBoundsException outside 0 ... Count - 1.
  Ref<FileType> Item(int index) const;
  // The first type matching the file, nil when none does.
  Ref<FileType> Match(const FolderItem& file) const;
  bool Matches(const FolderItem& file) const { return static_cast<bool>(Match(file)); }
  String Text() const;

 private:
  std::vector<Ref<FileType>> types_;
};

}  // namespace fw
