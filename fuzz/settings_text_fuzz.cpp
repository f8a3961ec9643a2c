// The INI file and the text-stream stores on any text. The first byte picks
// the store and the mode; the rest is the file or the stream. Whatever is
// read must save, and the saved text must read back to the same items.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

#include "controls/CSettingsIni.h"
#include "controls/CSettingsStream.h"
#include "fuzz_common.h"
#include "fw/FolderItem.h"

namespace {

using Items = std::vector<std::pair<std::string, std::vector<std::pair<std::string, std::string>>>>;

Items Snapshot(CSettings& s) {
  Items out;
  const int n = s.Section_Count();
  for (int i = 0; i < n; ++i) {
    const fw::String name = s.Section_Name(i);
    auto list = s.Section_Find(name);
    std::vector<std::pair<std::string, std::string>> items;
    for (int k = 0; list && k < list->Count(); ++k)
      items.emplace_back(list->Name(k).Utf8(), list->Value(k).StringValue().Utf8());
    out.emplace_back(name.Utf8(), std::move(items));
  }
  return out;
}

std::string Show(const Items& items) {
  std::string out;
  for (const auto& [section, list] : items) {
    out += "[" + section + "]\n";
    for (const auto& [k, v] : list) out += "  " + k + " = " + v + "\n";
  }
  return out;
}

// A folder of this run, removed at exit (the name outlives static objects).
const std::string& Folder() {
  static const std::string& dir = *new std::string([] {
    // Saves are fsynced: a memory file system keeps the runs fast.
    const char* tmp = std::getenv("TMPDIR");
    std::string base = tmp && *tmp ? tmp : access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    std::string t = base + "/zov-fuzz-XXXXXX";
    if (!mkdtemp(t.data())) zov_fuzz::Fail("no temporary folder");
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(Folder(), ec);
    });
    return t;
  }());
  return dir;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void CheckIni(const std::string& text, bool ansi) {
  const std::string path = Folder() + "/s.ini";
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
  auto s = fw::New<CSettingsIni>();
  s->SetWindowsANSI(ansi);
  s->SetFile(fw::New<fw::FolderItem>(fw::String(path)));
  const Items before = Snapshot(*s);
  s->SetIsModified(true);
  if (s->Save() < 0) zov_fuzz::Fail("an INI file that was read cannot be saved", s->LastError().Utf8());
  auto back = fw::New<CSettingsIni>();
  back->SetWindowsANSI(ansi);
  back->SetFile(fw::New<fw::FolderItem>(fw::String(path)));
  const Items after = Snapshot(*back);
  if (after != before)
    zov_fuzz::Fail("an INI file reads back changed", Show(before) + "----\n" + Show(after) + "----\n" + ReadFile(path));
}

void CheckStream(const std::string& text, bool ansi) {
  CSettingsStream s;
  s.SetWindowsANSI(ansi);
  s.SetStream(text);
  const Items before = Snapshot(s);
  s.SetIsModified(true);
  if (s.Save() < 0) zov_fuzz::Fail("a stream that was read cannot be saved", s.LastError().Utf8());
  CSettingsStream back;
  back.SetWindowsANSI(ansi);
  back.SetStream(s.Stream());
  const Items after = Snapshot(back);
  if (after != before)
    zov_fuzz::Fail("a stream reads back changed", Show(before) + "----\n" + Show(after) + "----\n" + s.Stream());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  const bool ansi = (data[0] & 1) != 0;
  if (data[0] & 2) CheckStream(text, ansi);
  else CheckIni(text, ansi);
  return 0;
}
