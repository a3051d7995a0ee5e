#pragma once
// The call stack as text, for errors that carry where they were raised (assertions). Frames are
// captured cheaply where the error is made and written out only when someone reads them.
// Symbol names need the executable's symbols exported (-rdynamic); otherwise frames show as
// module and address.
#include <string>
#include <vector>

namespace engine {

class StackTrace {
public:
    // The caller's stack, innermost first; `skip` more frames above the caller are left out.
    static std::vector<void*> CaptureFrames(int skip = 0, int maxFrames = 64);
    // One line per frame, each ending in '\n': "module(function+offset) [address]", with C++
    // names demangled. Empty for no frames.
    static std::string Describe(const std::vector<void*>& frames);
    // CaptureFrames and Describe in one call.
    static std::string Capture(int skip = 0, int maxFrames = 64);
};

}  // namespace engine
