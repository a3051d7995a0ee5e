#pragma once
// The engine log: info, warning and error lines (rich-text markup passes through as text),
// delivered to every registered sink. The default sink writes to stderr.
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

const char* ToString(LogLevel level);

class ILogSink {
public:
    virtual ~ILogSink() = default;
    virtual void Write(LogLevel level, const std::string& message) = 0;
};

class Log {
public:
    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    // Logs an exception as an error: its kind (when it is an engine exception) and message.
    static void Exception(const std::exception& e);
    static void Write(LogLevel level, std::string_view message);

    static void AddSink(std::shared_ptr<ILogSink> sink);
    static void RemoveSink(const std::shared_ptr<ILogSink>& sink);
    // Turns the stderr sink on or off (tests turn it off to keep their output readable).
    static void SetConsoleEnabled(bool enabled);
    static bool IsConsoleEnabled();
};

// Collects lines for tests; register with CaptureLog (RAII) or Log::AddSink.
class CapturingLogSink : public ILogSink {
public:
    struct Entry {
        LogLevel level;
        std::string message;
    };
    void Write(LogLevel level, const std::string& message) override;
    std::vector<Entry> Entries() const;
    std::vector<std::string> Messages(LogLevel level) const;
    bool Contains(std::string_view text) const;
    size_t Count(LogLevel level) const;
    void Clear();

private:
    mutable std::mutex mutex_;
    std::vector<Entry> entries_;
};

// Registers a capturing sink for its lifetime and silences the console meanwhile.
class CaptureLog {
public:
    CaptureLog();
    ~CaptureLog();
    CaptureLog(const CaptureLog&) = delete;
    CaptureLog& operator=(const CaptureLog&) = delete;
    CapturingLogSink& Sink() { return *sink_; }
    CapturingLogSink* operator->() { return sink_.get(); }

private:
    std::shared_ptr<CapturingLogSink> sink_;
    bool consoleWas_;
};

}  // namespace engine
