#pragma once
// Log lines built with the composite formatter: LogInfoFormat("State: set from {0} to {1}", a, b).
// A malformed format string is a programming error and throws FormatException like Format does.
#include <string_view>

#include "engine/core/base/Log.h"
#include "engine/core/text/Format.h"

namespace engine {

template <class... Args>
void LogInfoFormat(std::string_view format, const Args&... args) {
    Log::Info(Format(format, args...));
}

template <class... Args>
void LogWarningFormat(std::string_view format, const Args&... args) {
    Log::Warning(Format(format, args...));
}

template <class... Args>
void LogErrorFormat(std::string_view format, const Args&... args) {
    Log::Error(Format(format, args...));
}

}  // namespace engine
