// The designer's layout loader on any bytes, as the designer meets a file:
// the bytes are written to a layout file and read by LoadReportForDesigner
// into the designer's own element classes (at the measuring resolution, as
// the designer opens a file). It must not crash, hang or grow beyond what
// the file holds: no more pages than the file has sections, and no page
// more elements.
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "designer/ReportLoader.h"
#include "fuzz_common.h"
#include "fw/Application.h"
#include "fw/FolderItem.h"
#include "fw/Log.h"
#include "fw/String.h"
#include "reports/ReportObjects.h"
#include "reports/modPrintingGlobals.h"

namespace {

// Element classes and texts need the application object (without a
// display: offscreen). Made once and kept for the run; the loader's
// progress lines go nowhere.
void EnsureApplication() {
  static const fw::Application* app = [] {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    fw::SetLogSink([](const fw::String&) {});
    return new fw::Application();
  }();
  (void)app;
}

// The folder of the run's layout file, removed when the run ends.
std::string& Folder() {
  static std::string folder;
  return folder;
}

// The layout file of the run, in a folder of its own.
const std::string& LayoutPath() {
  static const std::string path = [] {
    const char* tmp = std::getenv("TMPDIR");
    Folder() = std::string(tmp && *tmp ? tmp : "/tmp") + "/zov-fuzz-designer-XXXXXX";
    if (!::mkdtemp(Folder().data())) zov_fuzz::Fail("no folder for the layout file");
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(Folder(), ec);
    });
    return Folder() + "/Fuzz.kdf";
  }();
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  EnsureApplication();
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  {
    std::ofstream out(LayoutPath(), std::ios::binary | std::ios::trunc);
    out << bytes;
    if (!out) zov_fuzz::Fail("the layout file could not be written");
  }
  modPrintingGlobals::ResolutionScope building(288);
  fw::Ref<CQVRReport> report = LoadReportForDesigner(fw::GetFolderItem(fw::String(LayoutPath())), true);
  if (!report) return 0;
  const auto sections = static_cast<std::int64_t>(std::count(bytes.begin(), bytes.end(), '['));
  const std::int32_t pages = report->Page_Count();
  if (pages > sections)
    zov_fuzz::Fail("more pages than the layout has sections",
                   std::to_string(pages) + " pages, " + std::to_string(sections) + " sections");
  for (std::int32_t p = 1; p <= pages; ++p) {
    const auto page = report->Page_Get(p);
    if (page && page->Element_Count() > sections)
      zov_fuzz::Fail("a page with more elements than the layout has sections",
                     "page " + std::to_string(p) + ": " + std::to_string(page->Element_Count()) + " elements");
  }
  return 0;
}
