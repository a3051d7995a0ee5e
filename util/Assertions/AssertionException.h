#pragma once
// The error the Assert checks raise. Its stack trace is captured where it was raised and written
// out on first read only.
#include <string>
#include <vector>

#include "engine/core/base/Exceptions.h"

namespace Assertions {

class AssertionException : public engine::Exception {
public:
    explicit AssertionException(const std::string& message);
    const char* KindName() const override { return "AssertionException"; }
    const std::string& StackTrace() const;

private:
    friend struct ExceptionExtensions;
    std::vector<void*> frames;
    mutable std::string stacktrace;
    mutable bool isStacktraceRead = false;
};

struct ExceptionExtensions {
    // One line per captured frame ("{0}\n" each). C++ frames carry no hidden-from-debugger mark,
    // so none is left out.
    static std::string GetStackTraceWithoutHiddenMethods(const AssertionException& error);
};

}  // namespace Assertions
