#pragma once
// An error whose stack trace is taken where it was raised and written once, on first read.
#include <string>
#include <vector>

#include "engine/core/base/Exceptions.h"

namespace Modules::Trellon::Assertions {

class AssertionException : public engine::Exception {
public:
    explicit AssertionException(const std::string& message);
    const char* KindName() const override { return "AssertionException"; }
    // The frames where the error was raised, one per line ("{0}\n" each).
    const std::string& StackTrace() const;

private:
    std::vector<void*> frames_;
    mutable std::string stacktrace;
    mutable bool isTraceWritten_ = false;
};

struct ExceptionExtensions {
    // C++ frames carry no hidden-from-debugger mark, so every captured frame is kept.
    static std::string GetStackTraceWithoutHiddenMethods(const AssertionException& e) { return e.StackTrace(); }
};

}  // namespace Modules::Trellon::Assertions
