/*
 * Delivers each log line to stderr, when the console is on, and then to the registered sinks in
 * the order they were added. The level helpers and the exception formatter all end in Write, which
 * takes what it needs from the shared state under a mutex. The capturing sink stores lines under a
 * mutex of its own, and CaptureLog registers one for a scope.
 */
#include "engine/core/base/Log.h"

#include <algorithm>
#include <iostream>

#include "engine/core/base/Exceptions.h"

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::vector<std::shared_ptr<ILogSink>> sinks;
    bool console = true;
};

LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

const char* ToString(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "Info";
        case LogLevel::Warning:
            return "Warning";
        case LogLevel::Error:
            return "Error";
    }
    // Reached only by a value outside the enum, such as one made by a cast.
    return "Info";
}

void Log::Write(LogLevel level, std::string_view message) {
    // Sinks are copied so that they run without the lock: a sink may then log or change the sink
    // list without deadlock. The copied pointers keep a sink alive if it is removed meanwhile,
    // though it may still get this line. Several threads can call one sink at once, so a sink must
    // guard its own data.
    std::vector<std::shared_ptr<ILogSink>> sinks;
    bool console;
    {
        std::lock_guard lock(State().mutex);
        sinks = State().sinks;
        console = State().console;
    }
    const std::string text(message);
    if (console) {
        std::cerr << '[' << ToString(level) << "] " << text << '\n';
    }
    for (auto& sink : sinks) sink->Write(level, text);
}

void Log::Info(std::string_view message) {
    Write(LogLevel::Info, message);
}
void Log::Warning(std::string_view message) {
    Write(LogLevel::Warning, message);
}
void Log::Error(std::string_view message) {
    Write(LogLevel::Error, message);
}

void Log::Exception(const std::exception& e) {
    // Engine exceptions give their kind, message and one indented line per fact, in key order:
    // "FormatException: bad value", then "  row = 3". Others get the plain prefix "Exception: ".
    if (auto* ee = dynamic_cast<const engine::Exception*>(&e)) {
        std::string text = std::string(ee->KindName()) + ": " + ee->what();
        for (const auto& [k, v] : ee->Data()) text += "\n  " + k + " = " + v;
        Write(LogLevel::Error, text);
    } else {
        Write(LogLevel::Error, std::string("Exception: ") + e.what());
    }
}

void Log::AddSink(std::shared_ptr<ILogSink> sink) {
    std::lock_guard lock(State().mutex);
    State().sinks.push_back(std::move(sink));
}

void Log::RemoveSink(const std::shared_ptr<ILogSink>& sink) {
    std::lock_guard lock(State().mutex);
    auto& sinks = State().sinks;
    // Drops every registration of this sink; one added twice would otherwise keep receiving lines.
    // An unknown sink changes nothing.
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
}

void Log::SetConsoleEnabled(bool enabled) {
    std::lock_guard lock(State().mutex);
    State().console = enabled;
}

bool Log::IsConsoleEnabled() {
    std::lock_guard lock(State().mutex);
    return State().console;
}

void CapturingLogSink::Write(LogLevel level, const std::string& message) {
    std::lock_guard lock(mutex_);
    entries_.push_back({level, message});
}

std::vector<CapturingLogSink::Entry> CapturingLogSink::Entries() const {
    std::lock_guard lock(mutex_);
    // Returns a copy, so the caller can walk it while other threads keep logging.
    return entries_;
}

std::vector<std::string> CapturingLogSink::Messages(LogLevel level) const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    for (const auto& e : entries_)
        if (e.level == level) out.push_back(e.message);
    return out;
}

bool CapturingLogSink::Contains(std::string_view text) const {
    std::lock_guard lock(mutex_);
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& e) { return e.message.find(text) != std::string::npos; });
}

size_t CapturingLogSink::Count(LogLevel level) const {
    std::lock_guard lock(mutex_);
    return static_cast<size_t>(
        std::count_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.level == level; }));
}

void CapturingLogSink::Clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
}

// The console setting is saved before it is switched off. A nested capture saves false and
// restores false, so the console stays silent until the outer one ends. The outer sink also
// receives lines logged inside the inner scope.
CaptureLog::CaptureLog() : sink_(std::make_shared<CapturingLogSink>()), consoleWas_(Log::IsConsoleEnabled()) {
    Log::SetConsoleEnabled(false);
    Log::AddSink(sink_);
}

CaptureLog::~CaptureLog() {
    Log::RemoveSink(sink_);
    Log::SetConsoleEnabled(consoleWas_);
}

}  // namespace engine
