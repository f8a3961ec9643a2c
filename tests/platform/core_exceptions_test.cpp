// Exceptions: the stack taken where one is made names its functions (also
// those the program does not export) with their source files and lines.
#include <gtest/gtest.h>

#include <string>

#include "fw/Exceptions.h"

namespace {

[[gnu::noinline]] void ThrowFromAHelperOfThisFile() { throw fw::NilObjectException("nil"); }

TEST(ExceptionStack, NamesFunctionsFilesAndLines) {
  try {
    ThrowFromAHelperOfThisFile();
    FAIL() << "no exception";
  } catch (const fw::RuntimeException& e) {
    const std::string stack = e.Stack().Utf8();
    // The exception's constructor may be inlined into the thrower: its line
    // is then the header's.
    EXPECT_NE(stack.find("ThrowFromAHelperOfThisFile() ("), std::string::npos) << stack;
    EXPECT_NE(stack.find("NamesFunctionsFilesAndLines_Test::TestBody() (core_exceptions_test.cpp:"), std::string::npos)
        << stack;
    // Asked again, the same text.
    EXPECT_EQ(e.Stack().Utf8(), stack);
    // A copy keeps the stack.
    fw::RuntimeException copy = e;
    EXPECT_EQ(copy.Stack().Utf8(), stack);
  }
}

}  // namespace
