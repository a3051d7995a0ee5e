#pragma once
// A device that plays a script of timed pointer and key events on the engine clock, for headless
// runs and tests. The format (one event per line; see engine/input/README.md):
//   <seconds> down|move|up <x> <y>       pointer, screen pixels, origin bottom left
//   <seconds> scroll <dx> <dy>
//   <seconds> key_down|key_up <KeyName>
//   <seconds> text <rest of the line>
// Times count unscaled seconds from the device's first poll and never go back. '#' starts a
// comment. A bad line is logged with its number and skipped.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/IInputDevice.h"

namespace engine::input {

class ScriptedInputDevice : public IInputDevice {
public:
    struct TimedEvent {
        double time = 0.0;
        InputEvent event;
    };

    ScriptedInputDevice() = default;
    explicit ScriptedInputDevice(std::vector<TimedEvent> events) : events_(std::move(events)) {}

    // Reads a script; `source` names it in error logs.
    static std::shared_ptr<ScriptedInputDevice> Parse(std::string_view script, std::string_view source = "script");
    // Null (with an error logged) when the file cannot be read.
    static std::shared_ptr<ScriptedInputDevice> Load(const std::string& path);

    // Appends an event (times before the last are raised to it).
    void Add(double time, InputEvent event);
    const std::vector<TimedEvent>& Events() const { return events_; }
    int ErrorCount() const { return errors_; }
    // Every event has been played.
    bool IsFinished() const { return next_ >= events_.size(); }

    void Poll(std::vector<InputEvent>& out) override;

private:
    std::vector<TimedEvent> events_;
    size_t next_ = 0;
    bool started_ = false;
    double start_ = 0.0;
    int errors_ = 0;
};

}  // namespace engine::input
