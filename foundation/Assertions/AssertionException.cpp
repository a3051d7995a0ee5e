/*
 * Stores raw frame addresses at construction and leaves the costlier conversion to text until
 * StackTrace is first called.
 */
#include "foundation/Assertions/AssertionException.h"

#include <execinfo.h>

#include <cstdlib>
#include <memory>

namespace Modules::Trellon::Assertions {

AssertionException::AssertionException(const std::string& message) : engine::Exception(message) {
    void* frames[64];
    const int count = backtrace(frames, 64);
    // The first frame is this constructor.
    if (count > 1) frames_.assign(frames + 1, frames + count);
}

const std::string& AssertionException::StackTrace() const {
    if (isTraceWritten_) return stacktrace;
    // Set before the work, so an empty capture or failed symbol lookup is not retried and later
    // calls return the same text.
    isTraceWritten_ = true;
    if (frames_.empty()) return stacktrace;
    // backtrace_symbols returns a single malloc block holding both pointers and strings, so one
    // free releases everything.
    std::unique_ptr<char*, void (*)(void*)> symbols(backtrace_symbols(frames_.data(), static_cast<int>(frames_.size())),
                                                    std::free);
    if (!symbols) return stacktrace;
    for (size_t i = 0; i < frames_.size(); ++i) stacktrace += std::string(symbols.get()[i]) + "\n";
    return stacktrace;
}

}  // namespace Modules::Trellon::Assertions
