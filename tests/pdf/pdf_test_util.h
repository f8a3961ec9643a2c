// Helpers shared by the PDF writer's tests: a GUI application for text
// measuring, temporary files, saving to bytes and running peer tools.
#pragma once

#include <gtest/gtest.h>

#include "support/ScopedTZ.h"

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "fw/Application.h"
#include "fw/BinaryStream.h"
#include "fw/Clock.h"
#include "fw/Date.h"
#include "fw/FolderItem.h"
#include "fw/Shell.h"
#include "fw/SpecialFolder.h"
#include "pdf/CQVRPDF_File.h"

namespace pdftest {

inline void EnsureApp() { (void)fw::App(); }

// The static is filled by the first call, so the directory is made once per process and a later
// change of HOME has no effect. Without HOME the path is /tmp/pdftests.
inline std::string TempDir() {
  static std::string dir = [] {
    std::string home = std::getenv("HOME") ? std::getenv("HOME") : "/tmp";
    std::string d = home + "/pdftests";
    fw::FolderItem(d).CreateAsFolder();
    return d;
  }();
  return dir;
}

inline fw::Ref<fw::FolderItem> TempFile(const std::string& name) {
  return fw::New<fw::FolderItem>(fw::String(TempDir() + "/" + name));
}

// A file that cannot be opened gives empty bytes, the same result as an empty file.
inline fw::Bytes ReadAll(const fw::FolderItem& f) {
  fw::Ref<fw::BinaryStream> s = fw::BinaryStream::Open(f, false);
  if (!s) return {};
  return s->Read(static_cast<int>(s->Length()));
}

// Saves to a fresh file (no creation date of an earlier file) and reads it back.
inline fw::Bytes SaveBytes(CQVRPDF_File& doc, bool compress, const std::string& name = "") {
  // Unnamed saves become doc1.pdf, doc2.pdf and so on within one process.
  static int counter = 0;
  auto f = TempFile(name.empty() ? "doc" + std::to_string(++counter) + ".pdf" : name);
  if (f->Exists()) f->Delete();
  // A failed save also returns empty bytes, which is why callers assert that the result is not
  // empty before comparing it.
  if (!doc.Save(f, compress, false, false)) return {};
  return ReadAll(*f);
}

struct ToolResult {
  int rc = -1;
  std::string out;
};

inline bool HaveTool(const std::string& name) {
  fw::Shell sh;
  sh.Execute("/usr/bin/which", {fw::String(name)});
  return sh.ErrorCode() == 0;
}

inline ToolResult Tool(const std::string& program, const std::vector<std::string>& args) {
  fw::Shell sh;
  sh.SetTimeOut(60000);
  std::vector<fw::String> a;
  for (const auto& s : args) a.emplace_back(s);
  sh.Execute(fw::String(program), a);
  return {sh.ErrorCode(), sh.Result().Utf8()};
}

using support::ScopedTZ;

// Do not nest these: the destructor clears the override and does not bring back an outer one.
class ScopedClock {
 public:
  explicit ScopedClock(const fw::Date& d) { fw::Clock::SetOverride(d); }
  ~ScopedClock() { fw::Clock::ClearOverride(); }
};

// The search resumes one character after each hit, so overlapping matches count: "aa" occurs twice
// in "aaa".
inline std::size_t Count(const std::string& hay, const std::string& needle) {
  std::size_t n = 0;
  for (std::size_t p = hay.find(needle); p != std::string::npos; p = hay.find(needle, p + 1)) ++n;
  return n;
}

}  // namespace pdftest
