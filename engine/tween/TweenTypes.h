#pragma once
// Small value types shared by tweens, sequences and the manager: loop and update kinds,
// rotation modes and the id a tween can be found and stopped by.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <variant>

namespace engine::tween {

// Restart: every cycle runs start to end. Yoyo: every other cycle runs back. Incremental: every
// cycle starts where the last ended (sequences treat it as Restart).
enum class LoopType : uint8_t { Restart, Yoyo, Incremental };

// Normal: in the frame's tween phase, after updates. Late: after late updates.
enum class UpdateType : uint8_t { Normal, Late };

// How a rotation tween reaches its Euler end. Shortest: the short way on each axis.
// Beyond360: the raw difference, so 720 turns twice. WorldAxisAdd / LocalAxisAdd: the end is an
// amount added about the world or the local axes.
enum class RotateMode { Shortest, Beyond360, WorldAxisAdd, LocalAxisAdd };

// An id to find tweens by: an object (a screen, a component), a string or an integer.
class TweenId {
public:
    TweenId() = default;
    TweenId(const void* object) : value_(object) {}
    TweenId(std::string text) : value_(std::move(text)) {}
    TweenId(const char* text) : value_(std::string(text ? text : "")) {}
    TweenId(int number) : value_(static_cast<int64_t>(number)) {}
    TweenId(int64_t number) : value_(number) {}

    bool IsNone() const { return std::holds_alternative<std::monostate>(value_); }
    // The object, when the id is one; else null.
    const void* Object() const {
        auto p = std::get_if<const void*>(&value_);
        return p ? *p : nullptr;
    }
    friend bool operator==(const TweenId&, const TweenId&) = default;
    // The hash an id of this object has, without making the id.
    static size_t HashOf(const void* object) { return std::hash<const void*>{}(object) ^ 0x1; }
    // Spelled out per alternative, and HashOf for objects with no id made: g++ 12 at -O1 (the
    // sanitizer build) warns falsely that a destroyed temporary id's string may be uninitialized.
    size_t Hash() const {
        if (auto p = std::get_if<const void*>(&value_)) return HashOf(*p);
        if (auto s = std::get_if<std::string>(&value_)) return std::hash<std::string>{}(*s) ^ 0x2;
        if (auto n = std::get_if<int64_t>(&value_)) return std::hash<int64_t>{}(*n) ^ 0x3;
        return 0;
    }

private:
    std::variant<std::monostate, const void*, std::string, int64_t> value_;
};

}  // namespace engine::tween
