#pragma once
// The game's logging facade. It is silent: every call returns at once and prints nothing, so the
// many informational lines of the kit never reach the player's log. Lines that must be seen go to
// engine::Log instead.
#include <string_view>

class CustomDebug {
public:
    // The build symbol under which the facade would produce output; this game never defines it.
    static constexpr std::string_view DEFINE_DEBUG = "DEBUG_TARGET";
    static constexpr bool Enable() { return false; }

    // Any message of any type, with or without a context object.
    template <class... Args>
    static void Log(const Args&...) {}
    template <class... Args>
    static void LogWarning(const Args&...) {}
    template <class... Args>
    static void LogError(const Args&...) {}
    template <class... Args>
    static void LogFormat(const Args&...) {}
    template <class... Args>
    static void LogWarningFormat(const Args&...) {}
    template <class... Args>
    static void LogErrorFormat(const Args&...) {}
};
