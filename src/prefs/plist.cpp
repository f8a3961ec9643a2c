// plist: loading and saving the preferences file.
#include "prefs/plist.h"

#include <cstdint>
#include <cstdio>

#include "fw/Bytes.h"
#include "fw/Date.h"
#include "fw/MessageDialog.h"
#include "fw/PropertyListConverter.h"
#include "fw/SafeFile.h"
#include "fw/Text.h"
#include "prefs/BackupStamp.h"
#include "prefs/plistXml.h"

using fw::String;

namespace {

const char* const kStandardHeaders[] = {
    R"(<?xml version="1.0" encoding="UTF-8"?>)",
    R"(<!DOCTYPE plist PUBLIC "-//Apple Computer//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">)",
    R"(<plist version="1.0">)",
    "<dict>",
};

// The largest preferences file read: far above any the program writes.
constexpr std::int64_t kReadLimit = std::int64_t(64) << 20;

// The whole file, through the layer's reader of regular files: a folder,
// a pipe, a device or a socket there (also at a link's end) is not read,
// and never waited on.
bool ReadWholeFile(const fw::FolderItem& f, std::string* out, std::int64_t limit = kReadLimit) {
  std::string bytes;
  if (fw::ReadRegularFile(f, limit, bytes) != 0) return false;
  *out = std::move(bytes);
  return true;
}

}  // namespace

bool IsPasswordKey(const String& key) {
  return fw::StartsWith(key, "pass") || fw::InStr(key, "password") > 0 ||
         fw::InStr(key, "passwort") > 0 || fw::InStr(key, "kennwort") > 0;
}

plist::plist(const fw::Ref<fw::FolderItem>& file, const fw::Ref<fw::FolderItem>& fallback)
    : owner_(std::make_shared<plistOwner>()) {
  owner_->file = this;
  Load(file, fallback);
}

plist::plist(const fw::Ref<fw::FolderItem>& file) : plist(file, nullptr) {}

plist::~plist() { owner_->file = nullptr; }  // nodes still held elsewhere go quiet

void plist::StartFresh() {
  headers.assign(std::begin(kStandardHeaders), std::end(kStandardHeaders));
  root = fw::New<plistDict>();
  root->name = "root";
  root->Attach(owner_);
}

// The next free "<name>.bak-<stamp>[-n]" beside the file; nil when none is.
fw::Ref<fw::FolderItem> plist::BackupItem(const fw::FolderItem& source) const {
  const String stamp = BackupStamp(fw::Date());
  fw::Ref<fw::FolderItem> folder = source.Parent();
  for (int n = 1; folder && n < 100; ++n) {
    String name = source.Name() + ".bak-" + stamp + (n > 1 ? "-" + fw::Str(n) : String());
    fw::Ref<fw::FolderItem> copy = folder->Child(name);
    if (copy && !copy->Exists()) return copy;
  }
  return nullptr;
}

void plist::Load(const fw::Ref<fw::FolderItem>& file, const fw::Ref<fw::FolderItem>& fallback) {
  savePath = file;
  org = nullptr;
  isBinary = false;
  saveBinary_ = false;
  mustNotOverwrite_ = false;
  form_ = plistTextForm();
  backup = nullptr;
  readProblem_ = String();
  StartFresh();

  if (file) fw::RemoveStaleTemporaries(*file);
  fw::Ref<fw::FolderItem> source = file;
  if ((!file || !file->Exists()) && fallback) source = fallback;
  if (!source || !source->Exists()) {
    error = true;
    errorMessage = (source ? source->NativePath() : String()) + " does not exist";
    return;
  }
  const bool own = file && source->NativePath().Exact(file->NativePath());

  std::string bytes;
  if (!ReadWholeFile(*source, &bytes)) {
    // Something unreadable is in the way (a folder, a pipe, a socket, a file
    // without read permission): it is moved aside whole, so the store can
    // start fresh.
    error = true;
    errorMessage = "Could not read " + source->NativePath();
    if (!own) return;
    fw::Ref<fw::FolderItem> aside = BackupItem(*source);
    if (aside && std::rename(source->PosixPath().c_str(), aside->PosixPath().c_str()) == 0) {
      backup = aside;
    } else {
      mustNotOverwrite_ = true;
    }
    TellUnreadable(*source);
    return;
  }
  org = source;

  String why;
  bool ok = true;
  const bool binary = fw::PropertyListConverter::IsBinary(bytes);
  std::string xml;
  if (binary) {
    // Checked for depth before the converter (which recurses) sees it.
    ok = fw::PropertyListConverter::BinaryToXml(bytes, &xml, &why, plistReader::kMaxDepth);
  }
  if (ok) {
    std::vector<String> read;
    lastSize_ = bytes.size();
    fw::Ref<plistDict> node = fw::New<plistDict>();
    node->name = "root";
    plistTextForm form;
    ok = plistReader::Parse(binary ? std::string_view(xml) : std::string_view(bytes), *node, read, &why,
                            binary, &form);
    if (ok) {
      isBinary = binary;
      saveBinary_ = binary && own;
      if (!binary) form_ = form;
      headers = std::move(read);
      root = node;
      root->Attach(owner_);
      return;
    }
  }

  // Not a property list: the store starts fresh, and the user's own file is
  // copied aside first (its own bytes), since the next Save replaces it.
  error = true;
  errorMessage = "Not a plist file";
  readProblem_ = why;
  if (!own) return;
  fw::Ref<fw::FolderItem> copy = BackupItem(*source);
  if (copy && fw::WriteFileAtomically(*copy, bytes)) {
    backup = copy;
  } else {
    mustNotOverwrite_ = true;
  }
  TellUnreadable(*source);
}

void plist::TellUnreadable(const fw::FolderItem& source) {
  String explanation;
  if (backup) {
    explanation = "Die Datei wurde unverändert als " + backup->NativePath() +
                  " aufbewahrt. Das Programm beginnt mit neuen Einstellungen.";
  } else {
    explanation = "Die Datei " + source.NativePath() +
                  " bleibt unverändert liegen; geänderte Einstellungen können nicht gespeichert werden.";
  }
  if (!readProblem_.IsEmpty()) explanation += " (" + readProblem_ + ")";
  // The warning box of the common dialogs: caution icon, one button.
  fw::MessageDialog box;
  box.SetIcon(fw::MessageDialog::IconForCode(48));
  box.SetTitle("Einstellungen");
  box.SetMessage("Die Einstellungen konnten nicht gelesen werden.");
  box.SetExplanation(explanation);
  box.ShowModal();
}

std::string plist::ToXml() const {
  std::string out;
  out.reserve(lastSize_ + 4096);
  for (const String& line : headers) {
    out += line.Utf8();
    out += '\n';
  }
  if (root) plistWriter::Write(*root, 1, out);
  out += "</dict>\n</plist>\n";
  return out;
}

void plist::ReportSaveFailure(const String& detail) {
  error = true;
  errorMessage = "Die Einstellungen konnten nicht gespeichert werden.";
  // The error box of the common dialogs: title "Fehler", stop icon.
  fw::MessageDialog box;
  box.SetIcon(fw::MessageDialog::IconForCode(16));
  box.SetTitle("Fehler");
  box.SetMessage("Die Einstellungen konnten nicht gespeichert werden.");
  box.SetExplanation((savePath ? savePath->NativePath() + ": " : String()) + detail);
  box.ShowModal();
}

bool plist::Save(bool cleanup) {
  if (!savePath) {
    ReportSaveFailure("Es ist keine Datei angegeben.");
    return false;
  }
  if (mustNotOverwrite_) {
    ReportSaveFailure("Die unlesbare Datei konnte nicht beiseitegelegt werden und bleibt unverändert liegen.");
    return false;
  }
  std::string bytes = ToXml();
  lastSize_ = bytes.size();
  // Plain UTF-8 is written as it was made.
  if (!saveBinary_ && (form_.kind != plistTextForm::UTF8 || form_.bom)) bytes = plistWriter::Encode(bytes, form_);
  if (saveBinary_) {
    fw::Bytes binary;
    String why;
    if (!fw::PropertyListConverter::XmlToBinary(plistWriter::ForBinary(bytes), &binary, &why)) {
      ReportSaveFailure(why);
      return false;
    }
    bytes = std::move(binary);
  }
  // A file that holds these very bytes already is left alone: the program
  // saves at every quit, and an unchanged file needs no rewrite and no fsync.
  std::string current;
  if (ReadWholeFile(*savePath, &current, static_cast<std::int64_t>(bytes.size())) && current == bytes) {
    if (cleanup) Cleanup();
    return true;
  }
  String why;
  if (!fw::WriteFileAtomically(*savePath, bytes, &why)) {
    ReportSaveFailure(why);
    return false;
  }
  if (cleanup) Cleanup();
  return true;
}

void plist::Cleanup() {}
