#include "engine/core/base/StackTrace.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace engine {
namespace {

using CharBuffer = std::unique_ptr<char, decltype(&std::free)>;

// "module(_ZN6engine3FooEv+0x1a) [0x...]" with the mangled name replaced by its readable form.
std::string DemangleLine(const char* line) {
    std::string text(line);
    const auto open = text.find('(');
    if (open == std::string::npos) return text;
    const auto end = text.find_first_of("+)", open + 1);
    if (end == std::string::npos || end == open + 1) return text;
    const std::string mangled = text.substr(open + 1, end - open - 1);
    int status = 0;
    CharBuffer readable(abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status), &std::free);
    if (status != 0 || !readable) return text;
    return text.substr(0, open + 1) + readable.get() + text.substr(end);
}

}  // namespace

// Not inlined, so that frame 0 is always this function and `skip` counts from the caller.
[[gnu::noinline]] std::vector<void*> StackTrace::CaptureFrames(int skip, int maxFrames) {
    const int wanted = std::max(0, maxFrames) + std::max(0, skip) + 1;
    std::vector<void*> frames(static_cast<size_t>(wanted));
    const int captured = backtrace(frames.data(), wanted);
    frames.resize(static_cast<size_t>(std::max(0, captured)));
    const size_t drop = std::min(frames.size(), static_cast<size_t>(std::max(0, skip) + 1));
    frames.erase(frames.begin(), frames.begin() + static_cast<std::ptrdiff_t>(drop));
    if (frames.size() > static_cast<size_t>(std::max(0, maxFrames))) frames.resize(static_cast<size_t>(maxFrames));
    return frames;
}

std::string StackTrace::Describe(const std::vector<void*>& frames) {
    std::string text;
    if (frames.empty()) return text;
    const int count = static_cast<int>(frames.size());
    std::unique_ptr<char*, decltype(&std::free)> names(backtrace_symbols(frames.data(), count), &std::free);
    if (!names) return text;
    for (int i = 0; i < count; ++i) text.append(DemangleLine(names.get()[i])).append("\n");
    return text;
}

[[gnu::noinline]] std::string StackTrace::Capture(int skip, int maxFrames) {
    return Describe(CaptureFrames(std::max(0, skip) + 1, maxFrames));
}

}  // namespace engine
