#include "fw/Exceptions.h"

#include <cxxabi.h>
#include <elfutils/libdwfl.h>
#include <execinfo.h>
#include <unistd.h>

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "core/LateLibrary_p.h"

namespace fw {

namespace {

constexpr int kMaxFrames = 48;

// libdw is opened when a stack is first named: a run without such an
// error never loads it.
struct DwApi {
  bool ok = false;
  decltype(&::dwfl_addrmodule) addrmodule = nullptr;
  decltype(&::dwfl_module_info) module_info = nullptr;
  decltype(&::dwfl_module_addrname) module_addrname = nullptr;
  decltype(&::dwfl_module_getsrc) module_getsrc = nullptr;
  decltype(&::dwfl_lineinfo) lineinfo = nullptr;
  decltype(&::dwfl_linux_proc_find_elf) linux_proc_find_elf = nullptr;
  decltype(&::dwfl_standard_find_debuginfo) standard_find_debuginfo = nullptr;
  decltype(&::dwfl_begin) begin = nullptr;
  decltype(&::dwfl_report_begin) report_begin = nullptr;
  decltype(&::dwfl_linux_proc_report) linux_proc_report = nullptr;
  decltype(&::dwfl_report_end) report_end = nullptr;
};

const DwApi& Dw() {
  static const DwApi api = [] {
    DwApi api;
    detail::LateLibrary lib("libdw.so.1");
    lib.Bind(api.addrmodule, "dwfl_addrmodule");
    lib.Bind(api.module_info, "dwfl_module_info");
    lib.Bind(api.module_addrname, "dwfl_module_addrname");
    lib.Bind(api.module_getsrc, "dwfl_module_getsrc");
    lib.Bind(api.lineinfo, "dwfl_lineinfo");
    lib.Bind(api.linux_proc_find_elf, "dwfl_linux_proc_find_elf");
    lib.Bind(api.standard_find_debuginfo, "dwfl_standard_find_debuginfo");
    lib.Bind(api.begin, "dwfl_begin");
    lib.Bind(api.report_begin, "dwfl_report_begin");
    lib.Bind(api.linux_proc_report, "dwfl_linux_proc_report");
    lib.Bind(api.report_end, "dwfl_report_end");
    api.ok = lib.Complete();
    return api;
  }();
  return api;
}

// The modules of this process as libdwfl sees them, made once: function
// names come from the symbol tables (also of functions that are not
// exported), files and lines from the debug information when present.
class Symbols {
 public:
  static Symbols& Get() {
    static auto* s = new Symbols();
    return *s;
  }

  std::string Describe(std::uintptr_t pc, bool returnAddress) {
    std::lock_guard<std::mutex> lock(mutex_);
    // A return address lies after the call: look up the call itself.
    const Dwarf_Addr at = returnAddress && pc > 0 ? pc - 1 : pc;
    Dwfl_Module* mod = dwfl_ ? Dw().addrmodule(dwfl_, at) : nullptr;
    if (!mod && dwfl_) {
      Report();  // a library loaded since (a plugin)
      mod = Dw().addrmodule(dwfl_, at);
    }
    char where[64];
    std::snprintf(where, sizeof where, "0x%" PRIxPTR, pc);
    if (!mod) return where;
    Dwarf_Addr start = 0;
    const char* path = Dw().module_info(mod, nullptr, &start, nullptr, nullptr, nullptr, nullptr, nullptr);
    std::string module = path ? path : "?";
    if (const size_t slash = module.rfind('/'); slash != std::string::npos) module.erase(0, slash + 1);
    std::snprintf(where, sizeof where, "+0x%" PRIx64, static_cast<std::uint64_t>(pc - start));
    std::string out;
    if (const char* name = Dw().module_addrname(mod, at)) {
      out = Demangle(name);
    } else {
      out = "?";
    }
    if (Dwfl_Line* line = Dw().module_getsrc(mod, at)) {
      int lineNo = 0;
      if (const char* file = Dw().lineinfo(line, nullptr, &lineNo, nullptr, nullptr, nullptr)) {
        const char* base = std::strrchr(file, '/');
        out += " (" + std::string(base ? base + 1 : file) + ":" + std::to_string(lineNo) + ")";
      }
    }
    return out + " [" + module + where + "]";
  }

 private:
  Symbols() {
    if (!Dw().ok) return;  // addresses only
    callbacks_.find_elf = Dw().linux_proc_find_elf;
    callbacks_.find_debuginfo = Dw().standard_find_debuginfo;
    callbacks_.debuginfo_path = &debuginfoPath_;
    dwfl_ = Dw().begin(&callbacks_);
    if (dwfl_) Report();
  }

  void Report() {
    Dw().report_begin(dwfl_);
    Dw().linux_proc_report(dwfl_, getpid());
    Dw().report_end(dwfl_, nullptr, nullptr);
  }

  static std::string Demangle(const char* name) {
    int status = 0;
    char* plain = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    if (status != 0 || !plain) return name;
    std::string out = plain;
    std::free(plain);
    return out;
  }

  std::mutex mutex_;
  char* debuginfoPath_ = nullptr;
  Dwfl_Callbacks callbacks_{};
  Dwfl* dwfl_ = nullptr;
};

}  // namespace

RuntimeException::RuntimeException(String message, int errorNumber)
    : message_(std::move(message)), errorNumber_(errorNumber) {
  // Only the addresses now: naming them is left to the first Stack() call,
  // so an exception that is caught and handled costs no look-up.
  void* frames[kMaxFrames];
  const int n = backtrace(frames, kMaxFrames);
  // Skip the constructor itself.
  if (n > 1) frames_.assign(frames + 1, frames + n);
}

const String& RuntimeException::Stack() const {
  if (named_) return stack_;
  named_ = true;
  std::string out;
  for (size_t i = 0; i < frames_.size(); ++i) {
    out += Symbols::Get().Describe(reinterpret_cast<std::uintptr_t>(frames_[i]), true);
    out += '\n';
  }
  stack_ = String::FromBytes(out);
  return stack_;
}

}  // namespace fw
