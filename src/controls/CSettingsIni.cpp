#include "controls/CSettingsIni.h"

#include <vector>

#include "common/FileDialogs.h"
#include "common/FileNames.h"
#include "common/PathPlaceholders.h"
#include "fw/Encoding.h"
#include "fw/FolderItem.h"
#include "fw/SafeFile.h"
#include "fw/Text.h"

namespace {

fw::Encoding FileEncoding(bool windowsANSI) {
  return windowsANSI ? fw::Encodings::WindowsANSI : fw::Encodings::MacRoman;
}

// The platform's answer, made strict about the place: a folder is no file,
// and a missing file needs an existing folder (root may "write" anywhere).
bool CanWrite(const fw::FolderItem& file) {
  if (file.Exists()) return !file.Directory() && file.IsWriteable();
  auto parent = file.Parent();
  return parent && parent->Directory() && file.IsWriteable();
}

// "REPORT ONE.KDF" -> "Report One.kdf": the words of the name before its
// extension in title case, the extension in lower case.
fw::String TitleCaseName(const fw::String& name) {
  const std::string& s = name.Utf8();
  const std::size_t dot = s.rfind('.');
  if (dot == std::string::npos || dot == 0) return fw::Titlecase(name);
  return fw::Titlecase(fw::String(s.substr(0, dot))) + fw::Lowercase(fw::String(s.substr(dot)));
}

const char* const kNoFile = "Es ist keine Einstellungsdatei angegeben.";

// Why the place cannot take the file: a folder there gives the file layer's
// own refusal.
fw::String NotWritable(const fw::FolderItem& file) {
  if (file.Exists() && file.Directory()) return file.NativePath() + " ist keine reguläre Datei: nicht gespeichert";
  return "Die Einstellungsdatei ist nicht beschreibbar: " + file.NativePath();
}

}  // namespace

CSettingsIni::CSettingsIni() = default;

CSettingsIni::~CSettingsIni() = default;

void CSettingsIni::SetFile(const fw::Ref<fw::FolderItem>& file) {
  fw::Ref<fw::FolderItem> chosen = file;
  if (file && !file->Exists()) {
    if (auto parent = file->Parent()) {
      // Case-sensitive file systems: the name may be stored in another case.
      for (const fw::String& name : {fw::Lowercase(file->Name()), TitleCaseName(file->Name())}) {
        auto other = parent->Child(name);
        if (other && other->Exists()) {
          chosen = other;
          break;
        }
      }
    }
  }
  eiIsWriteable = -1;
  eoFile = chosen;
}

void CSettingsIni::SetFilename(const fw::String& path) { SetFile(PathToFolderItem(path)); }

void CSettingsIni::Load(const fw::Ref<fw::FolderItem>& file) {
  if (file) SetFile(file);
  if (eoFile) Init();
}

void CSettingsIni::Filename_App(bool, const fw::String& name, bool) {
  SetFile(nullptr);
  fw::String fileName = name;
  if (fileName.IsEmpty()) {
    if (auto bundle = MainAppBundle()) fileName = ReplaceExtension(bundle->Name(), "ini");
  }
  if (auto found = SettingsFolder(fileName, false); IsExistingFolder(found)) {
    auto child = found->Child(fileName);
    if (child && child->Exists() && !child->Directory()) {
      SetFile(child);
      return;
    }
  }
  auto folder = SettingsFolderCandidates(true, fw::String(), false);
  if (!folder) return;
  if (!folder->Exists()) folder->CreateAsFolder();  // 0700
  // No permissions are handed out here: Save writes the file with 0600.
  SetFile(folder->Child(fileName));
}

bool CSettingsIni::IsWritable() {
  if (!eoFile) return false;
  if (eiIsWriteable == -1) {
    eiIsWriteable = 1;
    if (eoFile->Locked()) eiIsWriteable = 0;
    if (!CanWrite(*eoFile)) eiIsWriteable = 0;
  }
  return eiIsWriteable == 1;
}

bool CSettingsIni::Item_Init() {
  readFailed_ = false;
  if (!eoFile) return false;
  if (File_Load(eoFile)) return true;
  readFailed_ = eoFile->Exists();
  return false;
}

bool CSettingsIni::File_Load(const fw::Ref<fw::FolderItem>& file) {
  if (!file) return false;
  fw::RemoveStaleTemporaries(*file);
  // Only a regular file within the limit is read (a pipe would block, a
  // device or a huge file would not end).
  fw::Bytes bytes;
  if (fw::ReadRegularFile(*file, kReadLimit, bytes) != 0) return false;
  const fw::Encoding enc = FileEncoding(WindowsANSI());
  fw::String section;
  // Lines end at CR LF, LF or CR; a last line without end counts.
  std::size_t at = 0;
  while (at < bytes.size()) {
    std::size_t end = bytes.find_first_of("\r\n", at);
    if (end == std::string::npos) end = bytes.size();
    ReadLine(enc.Decode(std::string_view(bytes).substr(at, end - at)), section);
    at = end + 1;
    if (end < bytes.size() && bytes[end] == '\r' && at < bytes.size() && bytes[at] == '\n') ++at;
  }
  ReadDone();
  SetIsModified(false);
  return true;
}

void CSettingsIni::Item_Save_WriteLine(fw::Bytes& out, const fw::Bytes& line) {
  out += line;
  out += WindowsANSI() ? "\r\n" : "\n";
}

fw::Bytes CSettingsIni::FileBytes(int* items) {
  std::vector<fw::String> lines;
  int count = 0;
  WriteLines(lines, false, count, LineBreaks::Any);
  const fw::Encoding enc = FileEncoding(WindowsANSI());
  fw::Bytes bytes;
  for (const fw::String& line : lines) Item_Save_WriteLine(bytes, enc.Encode(line));
  if (items) *items = count;
  return bytes;
}

int CSettingsIni::Save() {
  lastError_ = fw::String();
  const int result = CSettings::Save();
  // Refused before anything was read or written: no file, or no place for one.
  if (result == -9) lastError_ = eoFile ? NotWritable(*eoFile) : fw::String(kNoFile);
  return result;
}

int CSettingsIni::Item_SaveAll() {
  lastError_ = fw::String();
  if (!eoFile) {
    lastError_ = kNoFile;
    return -1;
  }
  // Load first: a store that was only added to must not replace the file's
  // content with its own few items.
  Init();
  if (readFailed_) {
    lastError_ =
        "Die Einstellungsdatei konnte nicht gelesen werden und wird nicht überschrieben: " + eoFile->NativePath();
    return -1;
  }
  if (!CanWrite(*eoFile)) {
    lastError_ = NotWritable(*eoFile);
    return -1;
  }
  int items = 0;
  const fw::Bytes bytes = FileBytes(&items);
  fw::String error;
  if (!fw::WriteFileAtomically(*eoFile, bytes, &error)) {
    lastError_ =
        error.IsEmpty() ? "Die Einstellungsdatei konnte nicht geschrieben werden: " + eoFile->NativePath() : error;
    return -1;
  }
  SetIsModified(false);
  return items;
}
