/*
 * Keeps the call stack of a failed assertion and turns it into text on demand. The constructor
 * stores bare return addresses; the costlier symbol lookup waits for the first StackTrace call,
 * whose result is then kept.
 */
#include "util/Assertions/AssertionException.h"

#include <execinfo.h>

#include <cstdlib>
#include <memory>

namespace Assertions {

AssertionException::AssertionException(const std::string& message) : engine::Exception(message) {
    constexpr int maxFrames = 48;
    void* raw[maxFrames];
    const int captured = backtrace(raw, maxFrames);
    // When all 48 slots are filled, 47 addresses are kept and the outermost callers beyond them
    // are cut off.
    for (int i = 1; i < captured; ++i) frames.push_back(raw[i]);  // frame 0 is this constructor
}

const std::string& AssertionException::StackTrace() const {
    // A flag marks the read because the text itself can be empty, when there are no frames or no
    // symbols.
    if (!isStacktraceRead) {
        stacktrace = ExceptionExtensions::GetStackTraceWithoutHiddenMethods(*this);
        isStacktraceRead = true;
    }
    return stacktrace;
}

std::string ExceptionExtensions::GetStackTraceWithoutHiddenMethods(const AssertionException& error) {
    std::string text;
    if (error.frames.empty()) return text;
    const int count = static_cast<int>(error.frames.size());
    // backtrace_symbols returns the array and its strings in one malloc block, so a single free of
    // the array releases both.
    std::unique_ptr<char*, decltype(&std::free)> names(backtrace_symbols(error.frames.data(), count), &std::free);
    if (!names) return text;
    for (int i = 0; i < count; ++i) text.append(names.get()[i]).append("\n");
    return text;
}

}  // namespace Assertions
