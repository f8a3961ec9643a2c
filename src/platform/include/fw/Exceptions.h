// Run-time errors of the framework.
//
// Every framework run-time error derives from RuntimeException, which keeps an
// error number, a message and the stack captured where it was thrown. Program
// errors that are not run-time errors derive from std::exception only.
// No exception crosses the event loop: the layer's guarded dispatch hands an
// escaping one to Application::UnhandledException.
#pragma once

#include <exception>
#include <string>
#include <vector>

#include "fw/String.h"

namespace fw {

class RuntimeException : public std::exception {
 public:
  explicit RuntimeException(String message = {}, int errorNumber = 0);
  const char* what() const noexcept override { return message_.c_str(); }

  int ErrorNumber() const { return errorNumber_; }
  const String& Message() const { return message_; }
  void SetMessage(String m) { message_ = std::move(m); }
  // Frames at the point of construction, one per line (may be empty), each
  // naming its function, and its source file and line where the program's
  // debug information tells them: "Fn(int) (File.cpp:12) [zov+0x8896a]".
  // The addresses are taken at construction and named on the first call.
  const String& Stack() const;
  // The class name as the crash report shows it ("NilObjectException").
  virtual const char* ClassName() const { return "RuntimeException"; }

 private:
  String message_;
  int errorNumber_;
  std::vector<void*> frames_;
  mutable String stack_;
  mutable bool named_ = false;
};

#define FW_DECLARE_EXCEPTION(Name)                                        \
  class Name : public RuntimeException {                                  \
   public:                                                                \
    explicit Name(String message = {}, int errorNumber = 0)               \
        : RuntimeException(std::move(message), errorNumber) {}            \
    const char* ClassName() const override { return #Name; }              \
  };

FW_DECLARE_EXCEPTION(NilObjectException)
FW_DECLARE_EXCEPTION(OutOfBoundsException)
FW_DECLARE_EXCEPTION(KeyNotFoundException)
FW_DECLARE_EXCEPTION(TypeMismatchException)
FW_DECLARE_EXCEPTION(IllegalCastException)
FW_DECLARE_EXCEPTION(UnsupportedFormatException)
FW_DECLARE_EXCEPTION(OutOfMemoryException)
FW_DECLARE_EXCEPTION(RegExException)
FW_DECLARE_EXCEPTION(XmlException)
FW_DECLARE_EXCEPTION(IOException)
FW_DECLARE_EXCEPTION(ShellNotAvailableException)
FW_DECLARE_EXCEPTION(InvalidParentException)
FW_DECLARE_EXCEPTION(StackOverflowException)
FW_DECLARE_EXCEPTION(EndException)

#undef FW_DECLARE_EXCEPTION

}  // namespace fw
