// CSettingsIni: a CSettings store kept in an INI text file; also the container
// of the report layout files (.kdf).
//
// File format: "[section]" header lines, each followed by key=value lines;
// lines may end in CR LF, LF or CR; leading blanks and tabs are ignored;
// empty lines are skipped, ";" comment lines are kept and written back. No
// quoting: the key is everything before the first "=", the value everything
// after it (blanks included); "&#x" hex ";" escapes stand for what a line
// cannot carry as it is (see CSettings::ReadLine).
// With WindowsANSI the file is Windows-1252 with CR LF after every line,
// otherwise Mac OS Roman with LF. WindowsANSI is read when the file is loaded
// and when it is written.
//
// Reading takes only a regular file (a link is followed) of at most
// kReadLimit bytes: a folder, pipe or device, or a larger file, is not read
// (and so not overwritten either).
//
// Writing rewrites the whole file (sections in store order, an empty line
// between sections, items of tag 3 left out) through a temporary file in the
// same folder that replaces the old file only when complete (mode 0600).
// The file is loaded before it is rewritten, so an unloaded store never
// empties it; a file that exists but cannot be read is not overwritten.
// Every section name, key and value reads back as it was saved: line breaks,
// characters the encoding lacks, a key's leading blank or "=" are written as
// escapes; text of the encoding's own characters is written as it is. Every
// failure gives -1 and leaves the file, the store and IsModified as they
// were; LastError says why.
#pragma once

#include <cstdint>

#include "controls/CSettings.h"
#include "fw/Bytes.h"
#include "fw/Ref.h"
#include "fw/String.h"

namespace fw {
class FolderItem;
}

class CSettingsIni : public CSettings {
 public:
  CSettingsIni();
  ~CSettingsIni() override;

  // The largest file read: far above any layout (one of 2,000 elements
  // holds some 700 KB).
  static constexpr std::int64_t kReadLimit = std::int64_t(32) << 20;

  fw::Ref<fw::FolderItem> File() const { return eoFile; }
  // A missing file whose name exists in lower case, else in title case, in
  // the same folder is replaced by that one. Neither loads nor reloads; the
  // writability answer is worked out afresh.
  void SetFile(const fw::Ref<fw::FolderItem>& file);
  // File from a path text (colon, "/" or "\" separated); "" sets no file.
  void SetFilename(const fw::String& path);
  // Sets the file (unless nil) and loads it when nothing was loaded yet.
  void Load(const fw::Ref<fw::FolderItem>& file);

  // The application's default settings file: `name` ("" = the application
  // bundle's name with the extension "ini") in the settings folder that holds
  // it already, else in the folder SettingsFolderCandidates offers, which is
  // made (0700) when missing; the file itself is made by the first Save.
  // No file when no folder can be found. The two flags have no influence.
  void Filename_App(bool flag1, const fw::String& name, bool flag2);

  // False without file, for a read-only file or folder; worked out once per
  // assigned file.
  bool IsWritable() override;

  // As CSettings::Save; a refusal (-9 or -1) leaves its reason, in German,
  // in LastError.
  int Save() override;
  // Why the last Save failed; "" after a successful one (and after -8,
  // nothing to save).
  fw::String LastError() const { return lastError_; }

  // The file's text as a save writes it, from the store as it is (nothing
  // is loaded first); `items` takes the number of item lines.
  fw::Bytes FileBytes(int* items = nullptr);

 protected:
  bool Item_Init() override;
  // Reads the file into the store (adds to what it holds). False for nil or
  // a file that cannot be opened.
  virtual bool File_Load(const fw::Ref<fw::FolderItem>& file);
  // The number of item lines written, or -1.
  int Item_SaveAll() override;
  // Appends the line (already in the file's encoding) and the mode's line end.
  virtual void Item_Save_WriteLine(fw::Bytes& out, const fw::Bytes& line);

  fw::Ref<fw::FolderItem> eoFile;

 private:
  int eiIsWriteable = -1;
  bool readFailed_ = false;  // the file existed but could not be read
  fw::String lastError_;
};
