// Layer-internal: a library opened when first needed (dlopen) rather than
// loaded at every start, and the functions looked up in it.
#pragma once

#include <dlfcn.h>

namespace fw::detail {

class LateLibrary {
 public:
  // Opened for the rest of the run: its functions are kept in tables that
  // live as long.
  explicit LateLibrary(const char* file) : lib_(::dlopen(file, RTLD_NOW | RTLD_LOCAL)) {}

  // Looks `name` up into `fn` (null when the library or the name is missing).
  template <class F>
  void Bind(F& fn, const char* name) {
    fn = lib_ ? reinterpret_cast<F>(::dlsym(lib_, name)) : nullptr;
    complete_ = complete_ && fn != nullptr;
  }

  // The library opened and every function bound so far was found.
  bool Complete() const { return lib_ != nullptr && complete_; }

 private:
  void* lib_;
  bool complete_ = true;
};

}  // namespace fw::detail
