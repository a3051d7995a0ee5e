/*
 * Plays back a timed list of input events as if a device had produced them. Parse turns script
 * lines of the form time, command, arguments into events; Load does the same for a file, and Add
 * appends events from code. Poll then hands out the events whose time has come, measured from the
 * first poll. It walks the list once from front to back, so the times must never decrease: Parse
 * refuses a line that would break this, and Add moves the time up.
 */
#include "engine/input/ScriptedInputDevice.h"

#include <sstream>

#include "engine/core/base/Log.h"
#include "engine/core/base/Time.h"
#include "engine/core/text/NumberParse.h"
#include "engine/platform/files/Files.h"

namespace engine::input {

namespace {

// Splits on blanks, but the last word allowed takes the rest of the line with its inner blanks: "1
// text a b" with a maximum of 3 gives "1", "text" and "a b". The views point into the caller's
// line.
std::vector<std::string_view> Words(std::string_view line, size_t maxWords) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < line.size() && words.size() < maxWords) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        if (i >= line.size()) break;
        if (words.size() + 1 == maxWords) {  // the rest of the line
            size_t end = line.size();
            while (end > i && (line[end - 1] == ' ' || line[end - 1] == '\t' || line[end - 1] == '\r')) --end;
            words.push_back(line.substr(i, end - i));
            break;
        }
        const size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
        words.push_back(line.substr(start, i - start));
    }
    return words;
}

std::string Quoted(std::string_view what, std::string_view value) {
    std::string out(what);
    out.append(" '").append(value).append("'");
    return out;
}

bool Number(std::string_view text, float& out) {
    return TryParseFloat(text, out);
}

}  // namespace

std::shared_ptr<ScriptedInputDevice> ScriptedInputDevice::Parse(std::string_view script, std::string_view source) {
    auto device = std::make_shared<ScriptedInputDevice>();
    int lineNumber = 0;
    size_t pos = 0;
    // The bound includes script.size(), so an empty last line is still visited; the view may be
    // cut there, and pos then moves past the end.
    while (pos <= script.size()) {
        const size_t end = std::min(script.find('\n', pos), script.size());
        std::string_view line = script.substr(pos, end - pos);
        pos = end + 1;
        ++lineNumber;
        const size_t hash = line.find('#');
        // The second word here is the whole remainder; it serves to show whether a command is
        // present. With no '#', substr takes the full line.
        const std::vector<std::string_view> head = Words(line.substr(0, hash), 2);
        if (head.empty()) {
            if (end == script.size()) break;
            continue;
        }
        // Counts and logs the error but does not leave the iteration, so each use must be followed
        // by continue.
        auto fail = [&](std::string_view why) {
            ++device->errors_;
            std::ostringstream m;
            m << "Input script '" << source << "' line " << lineNumber << ": " << why << "; line skipped";
            Log::Error(m.str());
        };
        double time = 0.0;
        if (!TryParseDouble(head[0], time) || time < 0.0) {
            fail(Quoted("bad time", head[0]));
            continue;
        }
        if (head.size() < 2) {
            fail("no command");
            continue;
        }
        const std::vector<std::string_view> w = Words(line.substr(0, hash), head[1] == "text" ? 3 : 5);
        const std::string_view cmd = w[1];
        InputEvent e;
        if (cmd == "text") {
            // The text runs to the end of the line, '#' included.
            const std::vector<std::string_view> full = Words(line, 3);
            e.kind = InputEvent::Kind::Text;
            e.text = full.size() > 2 ? std::string(full[2]) : std::string();
        } else if (cmd == "down" || cmd == "move" || cmd == "up" || cmd == "scroll") {
            float x = 0.f, y = 0.f;
            // Up to five words were split off, so a surplus argument makes the size 5 and the line
            // is refused instead of being cut short.
            if (w.size() != 4 || !Number(w[2], x) || !Number(w[3], y)) {
                fail(Quoted("two numbers expected after", cmd));
                continue;
            }
            if (cmd == "scroll") {
                e.kind = InputEvent::Kind::Scroll;
                e.scrollDelta = {x, y};
            } else {
                e.kind = cmd == "down" ? InputEvent::Kind::PointerDown
                         : cmd == "up" ? InputEvent::Kind::PointerUp
                                       : InputEvent::Kind::PointerMove;
                e.position = {x, y};
            }
        } else if (cmd == "key_down" || cmd == "key_up") {
            // Names that KeyCodeFromName does not know, "None" among them, end up as an unknown
            // key.
            const auto key = w.size() == 3 ? KeyCodeFromName(w[2]) : std::nullopt;
            if (!key) {
                fail(Quoted("unknown key", w.size() > 2 ? w[2] : std::string_view()));
                continue;
            }
            e.kind = cmd == "key_down" ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
            e.key = *key;
        } else {
            fail(Quoted("unknown command", cmd));
            continue;
        }
        // Equal times are allowed and keep their script order. A refused line is not stored, so it
        // does not affect the check for the next one.
        if (!device->events_.empty() && time < device->events_.back().time) {
            fail("time goes back");
            continue;
        }
        device->events_.push_back({time, std::move(e)});
    }
    return device;
}

// Null means the file could not be read; a readable script gives a device even if some of its
// lines were skipped.
std::shared_ptr<ScriptedInputDevice> ScriptedInputDevice::Load(const std::string& path) {
    const auto text = platform::Files::ReadAllText(path);
    if (!text) {
        Log::Error("Input script '" + path + "' cannot be read");
        return nullptr;
    }
    return Parse(*text, path);
}

void ScriptedInputDevice::Add(double time, InputEvent event) {
    // With a last event at 2.0, adding one at 1.5 stores it at 2.0. It lands behind next_, so it
    // is still played even if playback has passed that time.
    if (!events_.empty() && time < events_.back().time) time = events_.back().time;
    events_.push_back({time, std::move(event)});
}

void ScriptedInputDevice::Poll(std::vector<InputEvent>& out) {
    const double now = Time::UnscaledElapsed();
    // The clock starts at the first poll, not at construction, so time spent loading does not use
    // up the script.
    if (!started_) {
        started_ = true;
        start_ = now;
    }
    // A small tolerance so that a frame landing on an event's time (in float steps) plays it.
    const double played = now - start_ + 1e-6;
    while (next_ < events_.size() && events_[next_].time <= played) out.push_back(events_[next_++].event);
}

}  // namespace engine::input
