/*
 * Describes kinds of files by name and a list of extensions, and finds the kind that fits a file.
 * ExtensionList splits and cleans the text on each call, Matches compares the results with the end
 * of the file name, and FileTypeSet::Match asks its types in order. Only names are compared; the
 * file itself is not opened.
 */
#include "fw/FileType.h"

#include "fw/Exceptions.h"
#include "fw/FolderItem.h"

namespace fw {

FileType::FileType(String name, String extensions, String mimeType)
    : name_(std::move(name)), extensions_(std::move(extensions)), mimeType_(std::move(mimeType)) {}

std::vector<String> FileType::ExtensionList() const {
  std::vector<String> out;
  const std::string& s = extensions_.Utf8();
  std::size_t start = 0;
  // The bound includes the size itself, so an empty text or one ending in ';' yields a last empty
  // piece, which is dropped below. "*.png; .gif;;*" gives png, gif and "*".
  while (start <= s.size()) {
    std::size_t end = s.find(';', start);
    if (end == std::string::npos) end = s.size();
    std::string e = s.substr(start, end - start);
    while (!e.empty() && e.front() == ' ') e.erase(0, 1);
    while (!e.empty() && e.back() == ' ') e.pop_back();
    // "*" (or "*.*") stands for every file.
    if (e == "*" || e == "*.*") {
      out.push_back("*");
      start = end + 1;
      continue;
    }
    while (!e.empty() && (e.front() == ' ' || e.front() == '*' || e.front() == '.')) e.erase(0, 1);
    while (!e.empty() && e.back() == ' ') e.pop_back();
    if (!e.empty()) out.push_back(String(e).Folded());
    start = end + 1;
  }
  return out;
}

bool FileType::Matches(const String& fileName) const {
  // Compared on the folded forms, so "tar.gz" and "Bild.JPG" work too.
  const std::string name = fileName.Folded().Utf8();
  for (const auto& e : ExtensionList()) {
    if (e == "*") {
      if (!name.empty()) return true;
      continue;
    }
    const std::string suffix = "." + e.Utf8();
    // The name must be longer than the suffix: "a.jpg" (5 against 4) fits jpg, but a file named
    // just ".jpg" does not.
    if (name.size() > suffix.size() &&
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
      return true;
  }
  return false;
}

bool FileType::Matches(const FolderItem& file) const { return Matches(file.Name()); }

Ref<FileType> FileTypeSet::Item(int index) const {
  if (index < 0 || index >= Count())
    throw OutOfBoundsException("FileTypeSet.Item(" + std::to_string(index) + ")");
  return types_[static_cast<std::size_t>(index)];
}

// The first fitting type wins, so a "*" type placed early hides those after it.
Ref<FileType> FileTypeSet::Match(const FolderItem& file) const {
  for (const auto& t : types_)
    if (t && t->Matches(file)) return t;
  return nullptr;
}

String FileTypeSet::Text() const {
  String out;
  for (const auto& t : types_)
    if (t) out += t->Text();
  return out;
}

}  // namespace fw
