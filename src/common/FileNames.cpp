/*
 * Takes apart, cleans and compares file names and path texts, and turns path texts into folder
 * items. The text routines return new texts and leave the disk alone; DeleteFolderTree is the one
 * that changes it. Splitting goes through NormalizePathSeparators first, so the last ":" ends the
 * folder part whichever separator was written. Positions count from 1, and 0 means not found.
 */
#include "common/FileNames.h"

#include <filesystem>
#include <system_error>

#include "common/FileDialogs.h"
#include "common/TextUtilities.h"
#include "fw/SpecialFolder.h"
#include "fw/Text.h"

fw::String FileExtension(const fw::String& fileName) {
  // "Rechnung.pdf" gives the tail "g.pdf", a point at 2 and "pdf"; "x.config" gives "onfig" and so
  // no extension.
  fw::String tail = fw::Right(fileName, 5);
  int dot = LastPosOf(tail, ".");
  if (dot == 0) return {};
  return fw::Trim(fw::Lowercase(fw::Mid(tail, dot + 1)));
}

fw::String ReplaceExtension(const fw::String& fileName, const fw::String& newExtension) {
  fw::String name = fw::RTrim(fileName);
  if (name.IsEmpty()) return {};
  fw::String ext = fw::StartsWith(newExtension, ".") ? fw::Mid(newExtension, 2) : newExtension;
  fw::String old = FileExtension(name);
  if (old.IsEmpty()) {
    if (!ext.IsEmpty() && !fw::EndsWith(name, ".")) name += ".";
  } else {
    // Only the old extension's letters are cut, and the point stays for the new one: "a.pdf"
    // becomes "a.". RTrim drops a blank that stood after the point, which FileExtension had
    // trimmed off its result.
    name = fw::RTrim(fw::Left(name, name.Length() - old.Length()));
  }
  if (ext.IsEmpty() && fw::EndsWith(name, ".")) name = fw::Left(name, name.Length() - 1);
  return name + ext;
}

fw::String SafeFileName(const fw::String& text) {
  fw::String t = Transliterate(fw::Trim(text), true);
  static const char* const kReplace[][2] = {{"/", "-"}, {"\\", "-"}, {":", "-"}, {";", "_"}, {"#", "_"},
                                            {"?", "_"}, {"*", "_"},  {"|", "_"}, {">", "-"}, {"<", "-"}};
  for (const auto& r : kReplace) t = fw::ReplaceAllExact(t, r[0], r[1]);
  return t;
}

fw::String SafePathComponent(const fw::String& text) {
  std::string out;
  const fw::String t = fw::Trim(text);
  const int n = fw::Len(t);
  for (int i = 1; i <= n; ++i) {
    const fw::String c = fw::Mid(t, i, 1);
    const std::uint32_t cp = fw::Asc(c);
    std::string ch;
    if (cp == '/' || cp == '\\' || cp == ':')
      ch = "-";
    else if (cp < 0x20 || cp == 0x7F || (cp >= 0x80 && cp < 0xA0))
      ch = "_";
    else
      ch = c.Utf8();
    // The limit is tested before the character is added, so a two-byte "ä" after 199 bytes ends
    // the name at 199 instead of being split.
    if (out.size() + ch.size() > static_cast<std::size_t>(kMaxPathComponentBytes)) break;
    out += ch;
  }
  // Trimmed again because the cut can leave a blank at the end.
  fw::String name = fw::Trim(fw::String(out));
  if (name.Exact(".") || name.Exact("..")) return {};
  return name;
}

fw::String NormalizePathSeparators(const fw::String& path) {
  return fw::ReplaceAllExact(fw::ReplaceAllExact(path, "\\", ":"), "/", ":");
}

fw::String NormalizePathText(const fw::String& path, bool toColons) {
  if (fw::Trim(path).IsEmpty()) return {};
  fw::String t = toColons ? NormalizePathSeparators(path) : path;
  if (t.Length() > 3) {
    fw::String last = fw::Right(t, 1);
    if (last.Exact(":") || last.Exact("/") || last.Exact("\\")) return fw::Left(t, t.Length() - 1);
  }
  return t;
}

bool PathsDiffer(const fw::String& a, const fw::String& b) {
  // With false the separators stay as written: ":a:b" and "/a/b" count as different.
  return !fw::Lowercase(NormalizePathText(a, false)).Exact(fw::Lowercase(NormalizePathText(b, false)));
}

fw::String PathParent(const fw::String& path) {
  if (path.IsEmpty()) return {};
  fw::String t = NormalizePathSeparators(path);
  int p = LastPosOf(t, ":");
  return p == 0 ? fw::String() : fw::Left(t, p - 1);
}

void SplitPath(const fw::String& path, fw::String& folder, fw::String& name) {
  folder = fw::String();
  name = fw::String();
  if (path.IsEmpty()) return;
  fw::String t = NormalizePathSeparators(path);
  int p = LastPosOf(t, ":");
  if (p == 0) {
    name = t;
  } else if (p == t.Length()) {
    folder = t;
  } else {
    folder = fw::Left(t, p - 1);
    name = fw::Mid(t, p + 1);
  }
}

fw::String ReplacePathPlaceholder(const fw::String& text, const fw::String& placeholder,
                                  const fw::Ref<fw::FolderItem>& folder) {
  if (!folder || fw::InStr(text, placeholder) == 0) return text;
  fw::String path = NormalizePathText(FolderItemPathText(folder), false);
  // NormalizePathText leaves the three characters of "C:\" alone, so the separator is dropped here
  // and "C:" is inserted.
  if (path.Length() == 3 && fw::Right(path, 2).Exact(":\\")) path = fw::Left(path, 2);
  int p = fw::InStr(text, placeholder);
  return fw::Left(text, p - 1) + path + fw::Mid(text, p + placeholder.Length());
}

fw::Ref<fw::FolderItem> PathToFolderItem(const fw::String& path) {
  if (path.IsEmpty()) return nullptr;
  fw::String folder, name;
  SplitPath(path, folder, name);
  // SplitPath gives ":home:u" for ":home:u:x" but ":home:u:" for a folder text; here both get the
  // closing ":" of a folder.
  if (!folder.IsEmpty() && !fw::EndsWith(folder, ":")) folder += ":";
  fw::Ref<fw::FolderItem> dir = folder.IsEmpty() ? nullptr : fw::GetFolderItem(folder);
  if (name.IsEmpty()) return dir;
  if (dir) return dir->Child(name);
  return fw::GetFolderItem(folder + name);
}

bool DeleteFolderTree(const fw::Ref<fw::FolderItem>& item) {
  if (!item || !item->Exists()) return false;
  std::error_code ec;
  bool link = std::filesystem::is_symlink(item->PosixPath(), ec);
  if (!link && item->Directory()) {
    // Backwards, so that removing an item does not move the positions still to be visited.
    for (int i = item->Count(); i >= 1; --i) {
      fw::Ref<fw::FolderItem> child = item->TrueItem(i);
      if (child && child->Exists() && !DeleteFolderTree(child)) return false;
    }
    // Items the loop passed over still count here, and a folder that is not empty is not tried.
    if (item->Count() > 0) return false;
  }
  DeleteFileRetry(item);
  return !item->Exists();
}

// The folder of the program's shipped files stands where the application
// bundle stood.
fw::Ref<fw::FolderItem> AppBundle() { return fw::SpecialFolder::ApplicationBundle(); }
