// The application object's last resort: an exception nothing caught is
// written to "RuntimeReport.txt", shown in ErrorWindow, and the program ends.
// The report holds the exception, its stack and the live objects' classes,
// nothing of the preferences or the user's data.
#include <vector>

#include "windows/ErrorWindow.h"
#include "app/ZOV.h"
#include "fw/SafeFile.h"
#include "fw/Text.h"
#include "fw/TextArea.h"

namespace {

std::vector<fw::String> StackEntries(const fw::String& stack) {
  std::vector<fw::String> entries;
  std::string line;
  for (char c : stack.Utf8()) {
    if (c == '\n') {
      if (!line.empty()) entries.emplace_back(line);
      line.clear();
    } else if (c != '\r') {
      line += c;
    }
  }
  if (!line.empty()) entries.emplace_back(line);
  return entries;
}

}  // namespace

ZOV::CrashReport ZOV::MakeCrashReport(const fw::RuntimeException& e) {
  const fw::String eol = fw::EndOfLine;
  CrashReport r;
  fw::String head = fw::Str(static_cast<std::int32_t>(e.ErrorNumber())) + e.Message();
  r.fileText = "UnhandledException: " + head + eol + eol;
  r.windowText = head + eol;

  r.fileText += "Stack: " + eol;
  r.windowText += "Stack: " + eol;
  std::vector<fw::String> stack = StackEntries(e.Stack());
  for (std::size_t i = 0; i < stack.size(); ++i) {
    r.fileText += stack[i] + eol;
    r.windowText += stack[i];
    if (i + 1 < stack.size()) r.windowText += eol;
  }
  r.fileText += eol;
  r.windowText += eol;

  fw::String memory = "Memory Used: " + fw::Str(static_cast<std::int64_t>(fw::MemoryUsed())) + " used in heap1";
  r.fileText += memory + eol;
  r.windowText += memory + eol;

  fw::String count = fw::Str(static_cast<std::int32_t>(fw::ObjectCount())) + " objects";
  r.fileText += count + eol;
  r.windowText += count + eol;

  // Counted again: the list may have changed while the lines above were made.
  int n = fw::ObjectCount();
  for (int i = 0; i < n; ++i) {
    fw::String line = fw::Str(static_cast<std::int64_t>(fw::ObjectID(i))) + " " + fw::ObjectClass(i) + " " +
                      fw::Str(static_cast<std::int32_t>(fw::ObjectRefs(i)));
    r.fileText += line + eol;
    r.windowText += line + eol;
  }
  return r;
}

fw::Ref<fw::FolderItem> ZOV::CrashReportFolder() {
  // The data folder in use first: the user finds the report beside the
  // database even when that folder is not the default one.
  for (const fw::Ref<fw::FolderItem>& folder : {DataFolder, DefaultDataFolder()}) {
    if (folder && EnsureFolder(folder) && folder->IsWriteable()) return folder;
  }
  return nullptr;
}

bool ZOV::Event_UnhandledException(fw::RuntimeException& e) {
  CrashReport report = MakeCrashReport(e);
  fw::Ref<fw::FolderItem> folder = CrashReportFolder();
  if (!folder) return false;
  fw::Ref<fw::FolderItem> file = folder->Child("RuntimeReport.txt");
  if (!file || !fw::WriteFileAtomically(*file, report.fileText.Utf8())) return false;

  ErrorWindow& window = fw::Shared<ErrorWindow>();
  window.Get<fw::TextArea>("txtinfo").SetText(report.windowText);
  window.ShowModal();
  Quit();
  return false;
}
