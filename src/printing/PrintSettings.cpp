#include "printing/PrintSettings.h"

#include "fw/BinaryStream.h"
#include "fw/Log.h"
#include "fw/PrinterSetup.h"
#include "fw/SafeFile.h"
#include "fw/SpecialFolder.h"
#include "fw/Utf8.h"
#include "runtime/ZOVShared.h"

namespace PrintSettings {

namespace {

// The folder "ZOV" of the home folder, made when it is missing.
fw::Ref<fw::FolderItem> SettingsFolder() {
  fw::Ref<fw::FolderItem> folder = ZOVShared::DefaultDataFolder();
  if (folder && !folder->Exists()) folder->CreateAsFolder();
  return folder;
}

// The file's content, or "" when it cannot be read or is over the bound.
fw::String ReadBounded(const fw::FolderItem& file) {
  if (file.Directory() || file.Length() > kMaxPrintSettingsBytes) return "";
  fw::Ref<fw::BinaryStream> in = fw::BinaryStream::Open(file);
  if (!in) return "";
  // One byte more than allowed tells a file that grew since Length.
  fw::Bytes bytes = in->Read(static_cast<int>(kMaxPrintSettingsBytes) + 1);
  in->Close();
  if (static_cast<std::int64_t>(bytes.size()) > kMaxPrintSettingsBytes) return "";
  if (!fw::utf8::IsValid(bytes)) return "";
  return fw::String(std::move(bytes));
}

}  // namespace

fw::Ref<fw::FolderItem> PrintSettingsFile() {
  fw::Ref<fw::FolderItem> folder = ZOVShared::DefaultDataFolder();
  return folder ? folder->Child("Printing") : nullptr;
}

bool IsSetupString(const fw::String& s) {
  if (s.IsEmpty()) return false;
  fw::PrinterSetup setup;
  setup.SetSetupString(s);
  // A string the setup cannot read leaves it as it was; one it reads comes
  // back byte for byte.
  return setup.SetupString().Utf8() == s.Utf8();
}

bool SavePrintSettings() {
  fw::Ref<fw::FolderItem> folder = SettingsFolder();
  fw::Ref<fw::FolderItem> file = folder ? folder->Child("Printing") : nullptr;
  fw::String error;
  if (file && fw::WriteFileAtomically(*file, PrinterSetupString.Utf8(), &error)) return true;
  fw::Log("The printer settings were not saved: " + (file ? error : fw::String("no home folder")));
  return false;
}

void LoadPrintSettings() {
  fw::Ref<fw::FolderItem> folder = SettingsFolder();
  fw::Ref<fw::FolderItem> file = folder ? folder->Child("Printing") : nullptr;
  if (!file) return;
  if (file->Exists()) {
    const bool empty = !file->Directory() && file->Length() == 0;
    fw::String content = ReadBounded(*file);
    if (IsSetupString(content)) {
      PrinterSetupString = content;
    } else if (!empty && IsSetupString(PrinterSetupString)) {
      // A damaged file: the setup confirmed in this run replaces it.
      fw::Log("The printer settings file is damaged; it is written again from the setup in use");
      SavePrintSettings();
    } else {
      PrinterSetupString = "";
    }
  } else if (!PrinterSetupString.IsEmpty()) {
    SavePrintSettings();
  }
}

}  // namespace PrintSettings
