// The layout reader on any bytes: a report is built from the layout (as a
// print or preview builds it, every condition judged with the layout's own
// texts) and must not crash, hang or grow beyond what the file holds: it
// has no more pages than the file has sections, and no page more elements.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz_common.h"
#include "fw/Application.h"
#include "fw/Bytes.h"
#include "fw/String.h"
#include "reports/CQVRReport_Form.h"
#include "reports/ReportObjects.h"

namespace {

// Texts are measured with the system's fonts, which need the application
// object (without a display: offscreen). Made once and kept for the run.
void EnsureApplication() {
  static const fw::Application* app = [] {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    return new fw::Application();
  }();
  (void)app;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  EnsureApplication();
  const fw::Bytes bytes(reinterpret_cast<const char*>(data), size);
  CQVRReport_FormKDF report(fw::String(), nullptr);
  if (!report.LoadStreamBytes(bytes)) return 0;
  report.Execute();
  // Every section begins with "[": their number bounds what may be built.
  const auto sections = static_cast<std::int64_t>(std::count(bytes.begin(), bytes.end(), '['));
  const std::int32_t pages = report.Page_Count();
  if (pages > sections)
    zov_fuzz::Fail("more pages than the layout has sections",
                   std::to_string(pages) + " pages, " + std::to_string(sections) + " sections");
  for (std::int32_t p = 1; p <= pages; ++p) {
    const auto page = report.Page_Get(p);
    if (page && page->Element_Count() > sections)
      zov_fuzz::Fail("a page with more elements than the layout has sections",
                     "page " + std::to_string(p) + ": " + std::to_string(page->Element_Count()) + " elements");
  }
  return 0;
}
