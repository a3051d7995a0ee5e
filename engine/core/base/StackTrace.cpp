/*
 * Captures return addresses from the current stack and turns them into readable lines.
 * CaptureFrames collects and trims the raw addresses, Describe looks up their symbols and
 * demangles them, and Capture does both at once. Storing frames and describing them later
 * postpones the costlier symbol lookup.
 */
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
    // A line with no name, such as "module(+0x1a)", has nothing to demangle.
    if (end == std::string::npos || end == open + 1) return text;
    const std::string mangled = text.substr(open + 1, end - open - 1);
    int status = 0;
    CharBuffer readable(abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status), &std::free);
    // Names that are not mangled, such as main, fail here and keep the original line.
    if (status != 0 || !readable) return text;
    return text.substr(0, open + 1) + readable.get() + text.substr(end);
}

}  // namespace

// Not inlined, so that its return address marks the caller's frame. Frames before that one
// (this function, and any wrapper a sanitizer puts around backtrace) are dropped.
[[gnu::noinline]] std::vector<void*> StackTrace::CaptureFrames(int skip, int maxFrames) {
    skip = std::max(0, skip);
    maxFrames = std::max(0, maxFrames);
    // Spare room for the leading frames dropped below, so they do not use up the caller's
    // maxFrames. With maxFrames 10 and skip 1, 15 are requested.
    constexpr int kOwnFrames = 4;
    const int wanted = maxFrames + skip + kOwnFrames;
    std::vector<void*> frames(static_cast<size_t>(wanted));
    const int captured = std::max(0, backtrace(frames.data(), wanted));
    frames.resize(static_cast<size_t>(captured));
    const auto caller = std::find(frames.begin(), frames.end(), __builtin_return_address(0));
    // If the return address is not found, just the first frame is dropped, as this function's own.
    size_t first = caller == frames.end() ? std::min<size_t>(1, frames.size()) : caller - frames.begin();
    first = std::min(frames.size(), first + static_cast<size_t>(skip));
    frames.erase(frames.begin(), frames.begin() + static_cast<std::ptrdiff_t>(first));
    if (frames.size() > static_cast<size_t>(maxFrames)) frames.resize(static_cast<size_t>(maxFrames));
    return frames;
}

std::string StackTrace::Describe(const std::vector<void*>& frames) {
    std::string text;
    if (frames.empty()) return text;
    const int count = static_cast<int>(frames.size());
    // backtrace_symbols puts the pointers and strings in one malloc block, so freeing the array
    // frees them all.
    std::unique_ptr<char*, decltype(&std::free)> names(backtrace_symbols(frames.data(), count), &std::free);
    if (!names) return text;
    for (int i = 0; i < count; ++i) text.append(DemangleLine(names.get()[i])).append("\n");
    return text;
}

[[gnu::noinline]] std::string StackTrace::Capture(int skip, int maxFrames) {
    // The extra skip drops Capture's own frame, which is where CaptureFrames returns to. This
    // relies on Capture not being inlined.
    return Describe(CaptureFrames(std::max(0, skip) + 1, maxFrames));
}

}  // namespace engine
